// The ticket layout file: any text read into a layout; a layout the file can hold is written,
// read into a new layout and written again, and the two texts are the same to the byte. A text
// put in any text place of a layout (form caption, picture file name, label caption, data box
// format) is either refused by name or read back as it was (a format without the blanks around
// it, which the file never keeps), the rest of the layout with it.
#include "printing/core/TicketLayoutFile.h"
#include "support/FuzzSupport.h"

#include <functional>

namespace {
void checkTextPlaces(const TicketLayoutModel &layout, const QString &text)
{
    struct Place {
        const char *name;
        std::function<QString &(TicketLayoutModel &, int, int)> text;
        bool trimmed = false; // kept without the blanks around it
    };
    const Place places[] = {
        {"The form's caption", [](TicketLayoutModel &m, int, int) -> QString & { return m.form.caption; }},
        {"The picture's file name", [](TicketLayoutModel &m, int, int) -> QString & { return m.picture.file; }},
        {"Label", [](TicketLayoutModel &m, int l, int) -> QString & { return m.labels.at(l).caption; }},
        {"Data box", [](TicketLayoutModel &m, int, int t) -> QString & { return m.textBoxes.at(t).format; }, true},
    };
    for (const Place &place : places) {
        TicketLayoutModel m = layout;
        const int label = m.addLabel();
        const std::optional<int> box = m.addTextBox();
        if (!box)
            return;
        place.text(m, label, *box) = text;
        const QString refused = TicketLayoutFile::unwritable(m, QStringLiteral("fuzz.frm"));
        if (!refused.isEmpty()) {
            FUZZ_CHECK(refused.startsWith(QLatin1String(place.name)), refused);
            continue;
        }
        const QString written = TicketLayoutFile::write(m);
        TicketLayoutModel again;
        TicketLayoutFile::read(written, again);
        FUZZ_CHECK(again.labels.size() == m.labels.size() && again.textBoxes.size() == m.textBoxes.size(), written);
        FUZZ_CHECK(place.text(again, label, *box) == (place.trimmed ? text.trimmed() : text), written);
        FUZZ_CHECK(TicketLayoutFile::write(again) == written, written);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::start();
    const QList<QByteArray> parts = FuzzSupport::parts(data, size, 2);
    const QString text = FuzzSupport::text(parts.value(0));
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
    checkTextPlaces(layout, FuzzSupport::text(parts.value(1)));
    return 0;
}
