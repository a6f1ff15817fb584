#include "grid/FieldLayout.h"

#include "platform/core/VbNumbers.h"

#include <algorithm>

namespace {
// The stored integer of a "D<digit>..." code carries Val(text after the D) decimals.
int impliedDecimals(const QString &code)
{
    if (code.size() < 2 || code[0].toUpper() != u'D' || !code[1].isDigit())
        return 0;
    // More decimals than an int64 can scale are meaningless for a field of a record.
    return std::clamp(static_cast<int>(VbNumbers::val(QStringView(code).mid(1))), 0, 18);
}

// n from "Z<n>": the character after the first Z, 0 when it is not a digit or missing.
int zDecimals(const QString &code)
{
    const qsizetype z = code.indexOf(QLatin1Char('Z'), 0, Qt::CaseInsensitive);
    if (z < 0)
        return -1;
    if (z + 1 < code.size() && code[z + 1] >= u'0' && code[z + 1] <= u'9')
        return code[z + 1].unicode() - u'0';
    return 0;
}
} // namespace

QString FieldLayout::MakeFormatString(const QString &DispFmt)
{
    if (DispFmt.contains(QLatin1String("DATE"), Qt::CaseInsensitive))
        return QStringLiteral("MM/DD/YY");
    const int n = zDecimals(DispFmt);
    if (n < 0)
        return QString();
    return n == 0 ? QStringLiteral("#####0") : QStringLiteral("####0.") + QString(n, QLatin1Char('0'));
}

void FieldLayout::deriveFromTypeCode()
{
    FormatString = MakeFormatString(TypeCode);
    DateColumn = TypeCode.contains(QLatin1String("DATE"), Qt::CaseInsensitive);
    YearFirst = TypeCode.compare(QLatin1String("RDATE"), Qt::CaseInsensitive) == 0;
    ImpliedDecimals = impliedDecimals(TypeCode);
    DisplayDecimals = DateColumn ? -1 : std::max(-1, zDecimals(TypeCode));
    if (TypeCode.contains(QLatin1String("LJ"), Qt::CaseInsensitive))
        AlignLeft = true;
    else if (TypeCode.contains(QLatin1String("RJ"), Qt::CaseInsensitive))
        AlignLeft = false;
    else
        AlignLeft = !IsNumeric;
}
