#pragma once
#include <QString>

// The date entry mask of every box a date is typed into (the record entry screens' date fields,
// the date values of the search set-up, the replacement text of a date field, the replace
// prompt's text for a date field): whatever is typed comes out as "MM/DD/YY", the digits
// shifted past the slashes as they are typed. A slash typed ends the month or the day, "1/"
// becoming "01/", and a slash typed where the mask has one is that slash. Nothing typed is
// dropped: a year typed with four digits stays in the box, to be refused as no date rather than
// read as its first two digits.
namespace DateEntryMask {

// Key codes remembered between a key press and the change it makes: Qt's own, so that no
// character typed (a point is 46) is taken for Backspace or Delete.
constexpr int NoKey = -1;
constexpr int BackspaceKey = Qt::Key_Backspace;
constexpr int DeleteKey = Qt::Key_Delete;
constexpr int SlashKey = Qt::Key_Slash;

struct Masked {
    QString text;
    int caret = 0;
};

// The box's text and caret (0-based, the characters before it) after a change, given the key
// pressed before it (NoKey when none was).
Masked Apply(const QString &text, int caret, int lastKey);

} // namespace DateEntryMask
