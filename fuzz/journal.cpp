// Journals read by the start of the program: any bytes at all, or the journal of a real save cut
// short, with bytes changed, cut or added by the input. The start must not crash or read out of
// bounds, must never change a file by a journal it did not apply, and must leave no journal
// behind unless it names a file it could not settle.
#include "grid/core/RecordStore.h"
#include "support/FuzzSupport.h"

#include <QDir>
#include <QFile>

namespace {
constexpr int recLen = 24; // CR LF and 22 bytes of data
constexpr int header = 16;


// A data file of four records and a log of two saves.
const QByteArray dataBytes = QByteArray(header, 'H') + "\r\nRECORD ONE            \r\nRECORD TWO            "
                                                       "\r\nRECORD THREE          \r\nRECORD FOUR           ";
const QByteArray logBytes = "~4                  \r\nC|1|1/2/2025 8:00:00 AM|0|\x0bONE|\x0bONE\r\n"
                            "C|2|1/2/2025 8:00:00 AM|0|\x0bTWO|\x0bTWO\r\n";

// The journal a save of record 3 and an addition leaves when it ends after its data file.
QByteArray cutSave()
{
    RecordStore store(QStringLiteral("stffuzzj.dat"), header, recLen);
    QList<qint64> numbers;
    const QString error =
        store.Begin({{3, QByteArray("CHANGED THREE         ")}, {0, QByteArray("ADDED FIVE            ")}},
                    {QStringLiteral("stffuzzj.log"), "~7                  \r\n", "C|3|...\r\nA|0|...\r\n"}, &numbers);
    FUZZ_CHECK(error.isEmpty(), error);
    return FuzzSupport::readFile(QStringLiteral("stffuzzj.jnl"));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::start();
    // The files live in memory where the system offers it: every save syncs its files.
    FuzzSupport::workInMemory("journal");
    for (const QString &name : QDir::current().entryList(QDir::Files))
        QFile::remove(name);
    FuzzSupport::writeFile(QStringLiteral("stffuzzj.dat"), dataBytes);
    FuzzSupport::writeFile(QStringLiteral("stffuzzj.log"), logBytes);

    // The first byte chooses: odd, the input is the journal; even, the input's byte pairs
    // change a real journal (place, value), a place past its end cutting it there.
    QByteArray journal;
    if (size > 0 && data[0] % 2 == 1) {
        journal = QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size) - 1);
    } else {
        journal = cutSave();
        for (size_t i = 1; i + 1 < size; i += 2) {
            const qsizetype at = qsizetype(data[i]) * 7 % (journal.size() + 16);
            if (at < journal.size())
                journal[at] = char(data[i + 1]);
            else
                journal.truncate(qsizetype(data[i + 1]) * journal.size() / 256);
        }
    }
    FuzzSupport::writeFile(QStringLiteral("stffuzzj.jnl"), journal);
    const QByteArray dataBefore = FuzzSupport::readFile(QStringLiteral("stffuzzj.dat"));
    const QByteArray logBefore = FuzzSupport::readFile(QStringLiteral("stffuzzj.log"));

    const RecordStore::Settled settled = RecordStore::RecoverFolder(QDir::currentPath());
    const QString told = settled.reports.join(QLatin1Char('\n')) + settled.problems.join(QLatin1Char('\n'));
    FUZZ_CHECK(settled.problems.isEmpty() != QFile::exists(QStringLiteral("stffuzzj.jnl")), told);
    if (!settled.reports.filter(QStringLiteral("not applied")).isEmpty()) {
        FUZZ_CHECK(FuzzSupport::readFile(QStringLiteral("stffuzzj.dat")) == dataBefore, told);
        FUZZ_CHECK(FuzzSupport::readFile(QStringLiteral("stffuzzj.log")) == logBefore, told);
    }
    // Whatever was put back or kept, the start after it finds nothing more to do.
    if (settled.problems.isEmpty()) {
        const RecordStore::Settled again = RecordStore::RecoverFolder(QDir::currentPath());
        FUZZ_CHECK(again.problems.isEmpty() && again.reports.isEmpty(), again.reports.join(QLatin1Char('\n')));
    }
    return 0;
}
