// The ticket layout file: any text read into a layout; a layout the file can hold is written,
// read into a new layout and written again, and the two texts are the same to the byte.
#include "printing/core/TicketLayoutFile.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::start();
    const QString text = FuzzSupport::text(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    TicketLayoutModel layout;
    const TicketLayoutFile::ReadResult read = TicketLayoutFile::read(text, layout);
    FUZZ_CHECK(layout.textBoxCount() <= TicketLayoutModel::MaxTextBoxes, QString::number(layout.textBoxCount()));
    FUZZ_CHECK(read.refusedTextBoxes >= 0, QString::number(read.refusedTextBoxes));
    FUZZ_CHECK(layout.labels.count(0) == 1 && layout.textBoxes.count(0) == 1,
               QStringLiteral("a layout keeps its templates"));
    if (!TicketLayoutFile::unwritable(layout, QStringLiteral("fuzz.frm")).isEmpty())
        return 0;
    const QString written = TicketLayoutFile::write(layout);
    TicketLayoutModel again;
    const TicketLayoutFile::ReadResult readAgain = TicketLayoutFile::read(written, again);
    FUZZ_CHECK(readAgain.refusedTextBoxes == 0, QString::number(readAgain.refusedTextBoxes));
    FUZZ_CHECK(again.labels.size() == layout.labels.size() && again.textBoxes.size() == layout.textBoxes.size(),
               written);
    const QString rewritten = TicketLayoutFile::write(again);
    FUZZ_CHECK(rewritten == written, written + QStringLiteral("\n-- read back and written as --\n") + rewritten);
    return 0;
}
