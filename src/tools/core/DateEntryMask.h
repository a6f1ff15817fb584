#pragma once
#include <QString>

// The date entry mask of the search and replace boxes: whatever is typed comes out as
// "MM/DD/YY", the digits shifted past the slashes as they are typed (a date typed with its
// slashes, 12/31/27, as well as without). Nothing typed is dropped: a year typed with four
// digits stays in the box.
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

// The box's text and caret (0-based) after a change, given the key pressed before it (NoKey
// when none was).
Masked Apply(const QString &text, int caret, int lastKey);

} // namespace DateEntryMask
