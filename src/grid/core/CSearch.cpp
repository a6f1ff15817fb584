/*
 * Tests a grid cell's text against one search condition, and turns the condition into a line of
 * text and back. Eval puts the cell text in m_value, where the private matchers read it, then
 * branches on SearchType; each branch goes by Options to a single value, a range or a list. Info1
 * picks the comparison for single values and list items, while a range is inclusive at both ends
 * and ignores it. Date ranges keep their parsed bounds between calls, so evaluating changes the
 * object.
 */
#include "grid/core/CSearch.h"

#include "platform/core/TypedValue.h"
#include "platform/core/VbDates.h"
#include "platform/core/VbNumbers.h"

#include <QTextStream>

#include <optional>

namespace {
constexpr QChar fieldMark(11);

// A date text as a day count; the markers stand for the lowest and highest dates. The marker
// is replaced in the text itself.
std::optional<qint64> toDate(QString &text)
{
    // Neither marker is a calendar date, so it is swapped for a real one before parsing.
    if (text.compare(QLatin1String("00/00/00"), Qt::CaseInsensitive) == 0)
        text = QStringLiteral("01/01/100");
    else if (text.compare(QLatin1String("99/99/99"), Qt::CaseInsensitive) == 0)
        text = QStringLiteral("12/31/2099");
    const auto date = VbDates::parse(QStringView(text).trimmed());
    if (!date)
        return std::nullopt;
    return VbDates::serial(*date);
}

// Works on a copy, so a marker in the cell text or in a compared value stays as it was written.
std::optional<qint64> dateOf(const QString &text)
{
    QString copy = text;
    return toDate(copy);
}
} // namespace

QString CSearch::ValueRefusal(int searchType, QStringView typed)
{
    if (searchType == 1)
        return TypedValue::Refusal({TypedValue::Kind::Number, 9}, typed);
    // The upper marker skips the date check, with blanks around it ignored.
    if (searchType == 2 && typed.trimmed().compare(QLatin1String("99/99/99"), Qt::CaseInsensitive) != 0)
        return TypedValue::Refusal({TypedValue::Kind::Date, 0}, typed);
    return QString();
}

QString CSearch::TakenValue(int searchType, QStringView typed)
{
    if (searchType != 2)
        return typed.toString(); // a word's blanks are part of it
    // A text that MonthDayYear does not convert comes back with the outer blanks it was typed
    // with.
    return TypedValue::MonthDayYear(typed.trimmed()).value_or(typed.toString());
}

bool CSearch::Eval(const QString &gridText)
{
    m_value = gridText;
    switch (SearchType) {
    case 0:
        return EvalWord();
    case 1:
        return EvalNumeric();
    case 2:
        return EvalDate();
    default:
        return false;
    }
}

bool CSearch::MatchWord(const QString &P) const
{
    const bool begins = m_value.startsWith(P, Qt::CaseInsensitive);
    switch (Info1) {
    case 0:
        return begins;
    case 1:
        // Only a space starts a new word here: "red" matches "old red barn" through " red", but
        // not "old-red barn".
        return begins || m_value.contains(QLatin1Char(' ') + P, Qt::CaseInsensitive);
    case 2:
        return m_value.contains(P, Qt::CaseInsensitive);
    case 3:
        return m_value.trimmed().compare(P.trimmed(), Qt::CaseInsensitive) == 0;
    default:
        return false;
    }
}

bool CSearch::EvalWord() const
{
    switch (Options) {
    case 0:
        return MatchWord(txt1);
    case 1:
        // Whole texts are compared, not beginnings: with the upper bound "M", the cell "m" is in
        // range but "Ma" sorts after it and is out.
        return m_value.compare(txt1, Qt::CaseInsensitive) >= 0 && m_value.compare(txt2, Qt::CaseInsensitive) <= 0;
    case 2:
        for (const QString &item : List)
            if (MatchWord(item))
                return true;
        return false;
    default:
        return false;
    }
}

bool CSearch::CompareNumber(const QString &P) const
{
    const double v = VbNumbers::val(m_value);
    const double p = VbNumbers::val(P);
    switch (Info1) {
    case 0:
        return v == p;
    case 1:
        return v > p;
    case 2:
        return v < p;
    case 3:
        return v >= p;
    case 4:
        return v <= p;
    default:
        return false;
    }
}

bool CSearch::EvalNumeric() const
{
    switch (Options) {
    case 0:
        return CompareNumber(txt1);
    case 1: {
        const double v = VbNumbers::val(m_value);
        // Bounds given in the wrong order, such as 9 to 5, match nothing.
        return VbNumbers::val(txt1) <= v && v <= VbNumbers::val(txt2);
    }
    case 2:
        for (const QString &item : List)
            if (CompareNumber(item))
                return true;
        return false;
    default:
        return false;
    }
}

bool CSearch::CompareDate(const QString &P) const
{
    const auto v = dateOf(m_value);
    const auto p = dateOf(P);
    if (!v || !p)
        return false;
    switch (Info1) {
    case 0:
        return *v < *p;
    case 1:
        return *v > *p;
    case 2:
        return *v == *p;
    default:
        return false;
    }
}

std::optional<qint64> CSearch::boundDate(QString &text, BoundDate &bound)
{
    // toDate may rewrite a marker in the condition's own text, so the text is remembered after
    // that call; remembered before, "00/00/00" would differ from "01/01/100" on the next row and
    // be parsed again. A bound that is no date is remembered too.
    if (!bound.known || text != bound.text) {
        bound.date = toDate(text);
        bound.text = text;
        bound.known = true;
    }
    return bound.date;
}

bool CSearch::EvalDate()
{
    switch (Options) {
    case 0:
        return CompareDate(txt1);
    case 1: {
        const auto v = dateOf(m_value);
        const auto low = boundDate(txt1, m_low);
        const auto high = boundDate(txt2, m_high);
        return v && low && high && *low <= *v && *v <= *high;
    }
    case 2:
        for (const QString &item : List)
            if (CompareDate(item))
                return true;
        return false;
    default:
        return false;
    }
}

QString CSearch::ParamString() const
{
    // Read finds the fields by position: four numbers at 0 to 3, the texts at 4 and 5, "<List>" at
    // 6, items from 7.
    QStringList fields = {QString::number(SearchType), QString::number(Field), QString::number(Options),
                          QString::number(Info1), txt1, txt2, QStringLiteral("<List>")};
    fields += List;
    fields.append(QStringLiteral("</List>"));
    return fields.join(fieldMark);
}

bool CSearch::Read(QTextStream &in)
{
    if (in.atEnd())
        return false;
    const QStringList fields = in.readLine().split(fieldMark);
    if (fields.size() < 6)
        return false;
    // The numbers are gathered here first, so that a bad one leaves no member half changed.
    qint16 numbers[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<int16_t> n = VbNumbers::toInt16(VbNumbers::val(fields[i]));
        if (!n)
            return false;
        numbers[i] = *n;
    }
    SearchType = numbers[0];
    Field = numbers[1];
    Options = numbers[2];
    Info1 = numbers[3];
    txt1 = fields[4];
    txt2 = fields[5];
    // Stops before the last field, the closing "</List>": two items make ten fields, and 7 and 8
    // are taken. An empty list makes eight fields and adds nothing.
    for (qsizetype i = 7; i + 1 < fields.size(); ++i)
        List.append(fields[i]);
    return true;
}
