// Field conversion both ways: a stored field to its cell text, a cell text (typed or read) to
// the stored field.
#include "grid/FieldConversion.h"
#include "support/FuzzSupport.h"

using namespace FieldConversion;

namespace {
// Numbers of more characters than this reach the faults of issue 13 item 1 (the power of ten
// after many zeros overflows): they are cut until the conversion bounds its digits.
constexpr qsizetype knownWideNumber = 38;

QString describe(const FieldLayout &col, const QString &value)
{
    return QStringLiteral("type \"%1\" numeric %2 length %3: \"%4\"")
        .arg(col.TypeCode)
        .arg(col.IsNumeric)
        .arg(col.Length)
        .arg(value);
}

// What a written field must be: exactly its length, and read and written again, the same.
void checkWritten(const FieldLayout &col, const QString &cell, const QString &written)
{
    FUZZ_CHECK(written.size() == col.Length, describe(col, cell) + QStringLiteral(" -> ") + written);
    // A number with more digits than its field is cut to its leftmost digits, a different
    // number (typed 12345 in a field of three is written 123): not checked until it is refused.
    if (col.IsNumeric && !col.DateColumn && BuildOutputValue(col, cell).size() > col.Length)
        return;
    const std::optional<QString> read = GetDisplayFromFile(col, written);
    if (!read) {
        // Issue 13 item 2: a rounded display of a value near the 32-bit limit is written beyond it.
        FUZZ_CHECK(col.DisplayDecimals >= 0 && col.ImpliedDecimals > col.DisplayDecimals,
                   describe(col, cell) + QStringLiteral(" -> ") + written + QStringLiteral(" does not read"));
        return;
    }
    const QString again = FileOutputValue(col, *read);
    FUZZ_CHECK(again == written, describe(col, cell) + QStringLiteral(" -> ") + written + QStringLiteral(" -> ") +
                                     *read + QStringLiteral(" -> ") + again);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 7)
        return 0;
    FieldLayout col;
    col.IsNumeric = data[0] & 1;
    col.Length = static_cast<int16_t>(1 + data[1] % 60);
    col.TypeCode = FuzzSupport::text(QByteArray(reinterpret_cast<const char *>(data) + 2, 5));
    col.deriveFromTypeCode();
    // Issue 13 item 3: a numeric date field longer than six is written where it is not read.
    if (col.DateColumn && col.IsNumeric && col.Length > 6)
        return 0;
    if (col.IsNumeric && col.Length > knownWideNumber)
        col.Length = knownWideNumber;
    const QList<QByteArray> p = FuzzSupport::parts(data + 7, size - 7, 2);
    QString stored = FuzzSupport::text(p[0]).left(col.Length);
    stored = stored.leftJustified(col.Length, u' ');
    QString typed = FuzzSupport::text(p[1]);
    if (col.IsNumeric)
        typed = typed.left(knownWideNumber);

    // A date field shorter than six characters cannot hold the date it shows: converted, not checked.
    if (col.DateColumn && col.Length < 6) {
        if (const std::optional<QString> cell = GetDisplayFromFile(col, stored))
            FileOutputValue(col, *cell);
        FileOutputValue(col, typed);
        return 0;
    }

    // A stored field: what the grid shows is written back the same.
    if (const std::optional<QString> cell = GetDisplayFromFile(col, stored)) {
        const QString written = FileOutputValue(col, *cell);
        checkWritten(col, *cell, written);
        if (col.DateColumn || (col.IsNumeric && BuildOutputValue(col, *cell).size() <= col.Length)) {
            const std::optional<QString> shown = GetDisplayFromFile(col, written);
            FUZZ_CHECK(!shown || *shown == *cell, describe(col, stored) + QStringLiteral(" shows ") + *cell +
                                                      QStringLiteral(", written ") + written);
        }
        QString number = stored.left(knownWideNumber); // read as a number whatever the column
        NumberValue(col, number);
    }
    // A typed cell: written exactly its length; what the grid then shows is written back the same.
    const QString written = FileOutputValue(col, typed);
    FUZZ_CHECK(written.size() == col.Length, describe(col, typed) + QStringLiteral(" -> ") + written);
    if (const std::optional<QString> shown = GetDisplayFromFile(col, written))
        checkWritten(col, *shown, FileOutputValue(col, *shown));
    FormatDisplayValue(col, typed);
    return 0;
}
