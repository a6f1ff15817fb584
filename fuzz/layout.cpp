// The record layout file read into a column table.
#include "grid/ColumnTable.h"
#include "support/FuzzSupport.h"

// The first input byte picks the record length and the remaining bytes become the layout file. The
// table's answer, the end-of-program state and the column count must agree, so a failed read
// leaves no columns for the loop to visit.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::start();
    if (size < 1)
        return 0;
    // Lengths run from 2 to 4082 in steps of 16: a first byte of 5 gives 82.
    const int32_t recLen = 2 + 16 * data[0];
    FuzzSupport::writeFile(QStringLiteral("fuzz.rlf"), QByteArray(reinterpret_cast<const char *>(data) + 1, size - 1));
    ColumnTable table;
    const bool read = table.ReadLayoutFile(QStringLiteral("fuzz.rlf"), recLen);
    const bool ended = FuzzSupport::programEnded();
    FUZZ_CHECK(read != ended, QStringLiteral("a table that failed must end the program, and only then"));
    FUZZ_CHECK(read == (table.ColumnCount() > 0), QString::number(table.ColumnCount()));
    for (int c = 0; c < table.ColumnCount(); ++c) {
        const FieldLayout &f = table.column(c);
        // Every field lies inside the record.
        FUZZ_CHECK(f.Start >= 1 && qint64(f.Start) + f.Length - 1 <= recLen,
                   f.Name + QStringLiteral(" at ") + QString::number(f.Start) + QStringLiteral(" length ") +
                       QString::number(f.Length));
        // A field number finds a column with that number.
        const int found = table.ColNumberFromField(QString::number(f.FieldNumber));
        // Columns may share a field number: the lookup may give an earlier column than c, never a
        // later one.
        FUZZ_CHECK(found >= 0 && found <= c && table.ColFieldNumber(found) == f.FieldNumber, f.Name);
    }
    return 0;
}
