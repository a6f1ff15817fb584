/*
 * Reads a record layout file into a table of columns and finds columns by index or field number.
 * ReadLayoutFile empties the table, decodes each line and hands it to AnalyzeLayout, which cuts
 * out fixed positions with Slice, checks them and appends one column. Problems travel as
 * LayoutError: a bad start or end position costs only its own line, while any other error empties
 * the table and ends the program.
 */
#include "grid/ColumnTable.h"

#include "grid/LayoutError.h"
#include "platform/Cp1252.h"
#include "platform/FileLookup.h"
#include "platform/ProgramEnd.h"
#include "platform/core/Prompts.h"
#include "platform/core/VbNumbers.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {
// Lives as long as the program, because column() returns a reference to it for an index out of
// range.
const FieldLayout emptyColumn;

// A whole number from layout text: blanks around it are allowed and a fraction rounds halves
// to even; anything else (a blank field too) is a type mismatch, a value out of range an overflow.
int32_t wholeNumber(QStringView text, int32_t lowest, int32_t highest, const QString &source)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    double value = 0;
    // Zero while reading the whole part, then the weight of the next decimal digit. For "-2.5" the
    // value goes 2, then 2 + 5 * 0.1, and the negated 2.5 rounds to -2. A second point finds scale
    // set and stops the loop.
    double scale = 0;
    bool digits = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give
        // nonsense.
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
            if (scale == 0) {
                value = value * 10 + (c.unicode() - u'0');
            } else {
                value += (c.unicode() - u'0') * scale;
                scale /= 10;
            }
        } else if (c == u'.' && scale == 0) {
            scale = 0.1;
        } else {
            break;
        }
    }
    // Text left over, as in "12A", is refused as a whole rather than read as 12.
    if (!digits || i != t.size())
        throw LayoutError{13, source, QStringLiteral("Type mismatch")};
    const double r = VbNumbers::roundHalfEven(negative ? -value : value);
    // The range is tested on the double, since casting one that does not fit is undefined.
    if (r < lowest || r > highest)
        throw LayoutError{6, source, QStringLiteral("Overflow")};
    return static_cast<int32_t>(r);
}

bool isY(const QString &s) { return s.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0; }

void report(const LayoutError &e, const QString &layoutFile)
{
    Prompts::message(QStringLiteral("Error Reading Layout File: ") + e.description + QStringLiteral("\n\nPath: ") +
                         layoutFile,
                     QStringLiteral("Error Loading Layout File"), PromptButtons::Ok, PromptIcon::Critical);
}
} // namespace

// Positions count from 1 and both ends are included: 2 to 4 of "ABCDE" is "BCD". A range running
// past the end gives what is there.
QString ColumnTable::Slice(const QString &Strng, int FromIndx, int ToIndx)
{
    if (FromIndx < 1 || ToIndx < FromIndx || FromIndx > Strng.size())
        return QString();
    return Strng.mid(FromIndx - 1, ToIndx - FromIndx + 1);
}

const FieldLayout &ColumnTable::column(int col) const
{
    return col >= 0 && col < m_columns.size() ? m_columns[col] : emptyColumn;
}

void ColumnTable::clear()
{
    // Both go together, since m_fieldColumns holds indices into m_columns.
    m_columns.clear();
    m_fieldColumns.clear();
}

bool ColumnTable::AnalyzeLayout(const QString &colStr, int32_t FieldLimit)
{
    // A line shorter than 80 characters gives an empty slice here and is passed by like one
    // without the Y. Everything below may throw, but the table is touched only at the end, so a
    // refused line leaves nothing behind.
    if (!isY(Slice(colStr, 80, 80)))
        return false;
    const QString source = QStringLiteral("AnalyzeLayout");
    constexpr int32_t i16min = std::numeric_limits<int16_t>::min();
    constexpr int32_t i16max = std::numeric_limits<int16_t>::max();
    FieldLayout f;
    const auto number = VbNumbers::toInt16(VbNumbers::val(Slice(colStr, 1, 4)));
    if (!number)
        throw LayoutError{6, source, QStringLiteral("Overflow")};
    f.FieldNumber = *number;
    f.Name = Slice(colStr, 5, 34).trimmed();
    f.IsNumeric = Slice(colStr, 35, 35) == QLatin1String("9");
    f.ViewOnly = isY(Slice(colStr, 78, 78));
    f.IsKey = Slice(colStr, 79, 79) != QLatin1String(" ");
    f.Start = wholeNumber(Slice(colStr, 81, 86), std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max(), source);
    if (f.Start < 1)
        throw LayoutError{1001, source, f.Name + QStringLiteral(" has an invalid start position of ") +
                                            QString::number(f.Start)};
    f.Length = static_cast<int16_t>(wholeNumber(Slice(colStr, 87, 90), i16min, i16max, source));
    // Computed in 64 bits so that a large start cannot overflow. Start 10 with length 5 ends at
    // 14, which fits a record of 14 but not of 13.
    const qint64 end = qint64(f.Start) + f.Length - 1;
    if (end > FieldLimit)
        throw LayoutError{1002, source,
                          f.Name + QStringLiteral(" has an invalid start position or Input size. Field ends at ") +
                              QString::number(end) + QStringLiteral(", which is greater than the record size of ") +
                              QString::number(FieldLimit) + QLatin1Char('.')};
    f.DisplaySize = static_cast<int16_t>(wholeNumber(Slice(colStr, 96, 99), i16min, i16max, source));
    f.TypeCode = Slice(colStr, 100, 104);
    f.deriveFromTypeCode();
    if (!m_fieldColumns.contains(f.FieldNumber)) // a repeated field number: the first column keeps it
        m_fieldColumns.insert(f.FieldNumber, static_cast<int>(m_columns.size()));
    m_columns.append(f);
    return true;
}

bool ColumnTable::ReadLayoutFile(const QString &layoutFile, int32_t recLen)
{
    clear();
    try {
        QList<QByteArray> lines;
        const QString path = FileLookup::resolvePath(layoutFile);
        const WholeFile::Read read = Cp1252::readLines(path, lines);
        if (read == WholeFile::Read::TooLarge)
            throw LayoutError{75, QStringLiteral("ReadLayoutFile"), WholeFile::tooLargeText(path)};
        if (read != WholeFile::Read::Done)
            throw LayoutError{75, QStringLiteral("ReadLayoutFile"), QStringLiteral("Path/File access error")};
        for (const QByteArray &line : lines) {
            try {
                AnalyzeLayout(Cp1252::decode(line), recLen);
            } catch (const LayoutError &e) {
                // These two are reported and reading goes on with the next line; the others are
                // thrown on to the outer handler.
                if (e.number != 1001 && e.number != 1002)
                    throw;
                report(e, layoutFile);
            }
        }
        // Also reached when each line was skipped or refused, not just for an empty file.
        if (m_columns.isEmpty())
            throw LayoutError{3, QStringLiteral("ReadLayoutFile"), QStringLiteral("No Columns Defined.")};
    } catch (const LayoutError &e) {
        report(e, layoutFile);
        clear();
        // The installed handler may return, as the fuzz one does, so the table is already empty
        // and false is returned to the caller.
        ProgramEnd::endProgram(1);
        return false;
    }
    return true;
}

int ColumnTable::ColNumberFromField(const QString &Field) const
{
    const double v = VbNumbers::val(Field);
    // A fraction or a number too large for a field number matches no column; the test also keeps
    // the cast below in range.
    if (v != std::floor(v) || std::abs(v) > std::numeric_limits<int16_t>::max())
        return -1;
    return m_fieldColumns.value(static_cast<int>(v), -1);
}
