#include "screens/core/EntryRules.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace EntryRules {

void DateMaskEdit(QString &text, int &caret, int lastKey)
{
    int p = caret;
    if ((p == 2 || p == 5) && lastKey != -1) {
        if (lastKey == 8) {
            if (p - 1 < text.size())
                text[p - 1] = QLatin1Char(' ');
            --p;
        } else if (lastKey != 46) {
            ++p; // over the slash
        }
    }
    QString s = text.leftJustified(8, QLatin1Char(' '), true);
    s.remove(QLatin1Char('/'));
    // The blanks of the padding stay: the next digit typed takes the place of one of them.
    text = s.left(2) + QLatin1Char('/') + s.mid(2, 2) + QLatin1Char('/') + s.mid(4, 4);
    caret = std::clamp(p, 0, int(text.size()));
}

bool FieldChanged(bool numeric, const QString &screenValue, const QString &cellText)
{
    if (numeric) {
        bool okScreen = false, okCell = false;
        const double a = screenValue.trimmed().toDouble(&okScreen);
        const double b = cellText.trimmed().toDouble(&okCell);
        const bool blankScreen = screenValue.trimmed().isEmpty(), blankCell = cellText.trimmed().isEmpty();
        if ((okScreen || blankScreen) && (okCell || blankCell))
            return (okScreen ? a : 0.0) != (okCell ? b : 0.0);
        return screenValue.trimmed() != cellText.trimmed();
    }
    return screenValue != cellText;
}

namespace {
// The tokens after `from`, each followed by a blank, for as long as the token before holds no
// double quote at its second character or later; `next` is set to the last token taken.
QString gather(const QStringList &tokens, int from, int &next)
{
    QString text;
    int i = from;
    while (tokens[i].indexOf(QLatin1Char('"'), 1) < 1 && i + 1 < tokens.size())
        text += tokens[++i] + QLatin1Char(' ');
    next = i;
    return text;
}

int number(const QString &token) { return int(std::trunc(token.trimmed().toDouble())); }
} // namespace

SearchKey ParseSearch(const QString &Params)
{
    SearchKey key;
    bool shift = false;
    const QStringList tokens = Params.split(QLatin1Char(' '));
    for (int i = 0; i < tokens.size(); ++i) {
        const QString &t = tokens[i];
        switch (t.isEmpty() ? 0 : t.at(0).toUpper().unicode()) {
        case 'S': shift = true; break;
        case 'O': key.order = number(tokens.value(++i)); break;
        case 'F': key.keyCode = number(t.mid(1)) + 111; break;
        case 'V': {
            const QString text = gather(tokens, i, i);
            // The opening quote, the closing quote and the trailing blank go.
            key.caption = text.size() >= 3 ? text.mid(1, text.size() - 3) : QString();
            break;
        }
        case 'T': key.type = number(tokens.value(++i)); break;
        default: break;
        }
    }
    if (shift)
        key.keyCode += 100;
    return key;
}

LoadOnlyLine ParseLoadOnly(const QString &Param)
{
    LoadOnlyLine line;
    const QStringList tokens = Param.split(QLatin1Char(' '));
    for (int i = 0; i < tokens.size(); ++i) {
        const QString &t = tokens[i];
        switch (t.isEmpty() ? 0 : t.at(0).toUpper().unicode()) {
        case 'O': {
            const int n = number(tokens.value(++i));
            if (line.columns.size() < 3)
                line.columns.append(n - 1);
            break;
        }
        case 'I':
            line.info = gather(tokens, i, i).remove(QLatin1Char('"'));
            line.hasInfo = true;
            break;
        case 'T':
            line.caption = gather(tokens, i, i).remove(QLatin1Char('"'));
            line.hasCaption = true;
            break;
        default: break;
        }
    }
    return line;
}

int PageTopFor(const ScrollState &s, int value)
{
    if (s.max <= 0)
        return 0;
    return -int(std::lround(double(value) / s.max * (s.pageHeight - s.visibleHeight)));
}

int ScrollValueToShow(const ScrollState &s, int controlTop, int controlHeight)
{
    int value = s.value;
    const int step = 3 * s.smallChange;
    int direction = 0; // never turns back: a step too large for the view stops instead
    while (step > 0) {
        const int top = controlTop + PageTopFor(s, value);
        int next = value;
        if (top < 0) {
            if (direction > 0)
                break;
            next = std::max(value - step, 0);
            direction = -1;
        } else if (top + controlHeight > s.visibleHeight) {
            if (direction < 0)
                break;
            next = std::min(value + step, s.max);
            // A control taller than the view keeps its top in view.
            if (controlHeight > s.visibleHeight && controlTop + PageTopFor(s, next) < 0)
                break;
            direction = 1;
        }
        if (next == value)
            break;
        value = next;
    }
    return value;
}

} // namespace EntryRules
