// Field conversion both ways: a stored field to its cell text, a cell text (typed or read) to
// the stored field.
#include "grid/FieldConversion.h"
#include "platform/Cp1252.h"
#include "support/FuzzSupport.h"

using namespace FieldConversion;

namespace {
QString describe(const FieldLayout &col, const QString &value)
{
    return QStringLiteral("type \"%1\" numeric %2 length %3: \"%4\"")
        .arg(col.TypeCode)
        .arg(col.IsNumeric)
        .arg(col.Length)
        .arg(value);
}

// A cell text the field refuses is a number it cannot hold (beyond 32 bits once scaled, or
// more digits than the field has: typed 12345 in a field of three), or a text longer than the
// field (blanks after it aside) or with a character the code page lacks; it is said why.
// Everything else is written.
std::optional<QString> written(const FieldLayout &col, const QString &cell)
{
    const std::optional<QString> out = FileOutputValue(col, cell);
    if (!out) {
        FUZZ_CHECK(!col.DateColumn && !Refusal(col, cell).isEmpty(), describe(col, cell) + QStringLiteral(" refused"));
        if (col.IsNumeric) {
            const std::optional<QString> digits = BuildOutputValue(col, cell.isEmpty() ? QStringLiteral("0") : cell);
            FUZZ_CHECK(!digits || digits->size() > col.Length, describe(col, cell) + QStringLiteral(" refused"));
        } else {
            qsizetype used = cell.size();
            while (used > 0 && cell[used - 1] == u' ')
                --used;
            FUZZ_CHECK(used > col.Length || Cp1252::unencodable(cell) >= 0, describe(col, cell) + QStringLiteral(" refused"));
        }
    } else {
        FUZZ_CHECK(Refusal(col, cell).isEmpty(), describe(col, cell) + QStringLiteral(" written and refused"));
    }
    return out;
}

// What a written field must be: exactly its length, and read and written again, the same.
void checkWritten(const FieldLayout &col, const QString &cell, const QString &out)
{
    FUZZ_CHECK(out.size() == col.Length, describe(col, cell) + QStringLiteral(" -> ") + out);
    const std::optional<QString> read = GetDisplayFromFile(col, out);
    FUZZ_CHECK(read.has_value(), describe(col, cell) + QStringLiteral(" -> ") + out + QStringLiteral(" does not read"));
    const std::optional<QString> again = FileOutputValue(col, *read);
    FUZZ_CHECK(again == out, describe(col, cell) + QStringLiteral(" -> ") + out + QStringLiteral(" -> ") + *read +
                                 QStringLiteral(" -> ") + again.value_or(QStringLiteral("(refused)")));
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
    const QList<QByteArray> p = FuzzSupport::parts(data + 7, size - 7, 2);
    QString stored = FuzzSupport::text(p[0]).left(col.Length);
    stored = stored.leftJustified(col.Length, u' ');
    const QString typed = FuzzSupport::text(p[1]);

    // A date field shorter than six characters cannot hold the date it shows: converted, not checked.
    if (col.DateColumn && col.Length < 6) {
        if (const std::optional<QString> cell = GetDisplayFromFile(col, stored))
            FileOutputValue(col, *cell);
        FileOutputValue(col, typed);
        return 0;
    }

    // A stored field: what the grid shows is written back and shows the same (text upper-cased),
    // or is refused as a number the field cannot hold (a rounded display beyond 32 bits once
    // scaled back).
    if (const std::optional<QString> cell = GetDisplayFromFile(col, stored)) {
        if (const std::optional<QString> out = written(col, *cell)) {
            checkWritten(col, *cell, *out);
            const std::optional<QString> shown = GetDisplayFromFile(col, *out);
            FUZZ_CHECK(!(col.DateColumn || col.IsNumeric) || shown == cell, describe(col, stored) + QStringLiteral(" shows ") + *cell +
                                          QStringLiteral(", written ") + *out);
        }
        QString number = stored; // read as a number whatever the column
        NumberValue(col, number);
    }
    // A typed cell: written exactly its length; what the grid then shows is written back the same.
    if (const std::optional<QString> out = written(col, typed)) {
        FUZZ_CHECK(out->size() == col.Length, describe(col, typed) + QStringLiteral(" -> ") + *out);
        if (const std::optional<QString> shown = GetDisplayFromFile(col, *out))
            if (const std::optional<QString> again = written(col, *shown))
                checkWritten(col, *shown, *again);
    }
    FormatDisplayValue(col, typed);
    return 0;
}
