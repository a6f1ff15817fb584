#pragma once
#include <QString>

// The date entry mask of the search and replace boxes: whatever is typed comes out as
// "MM/DD/YY", the digits shifted past the slashes as they are typed (a date typed with its
// slashes, 12/31/27, as well as without). Nothing typed is dropped: a year typed with four
// digits stays in the box.
namespace DateEntryMask {

// Key codes remembered between a key press and the change it makes.
constexpr int NoKey = -1;
constexpr int BackspaceKey = 8;
constexpr int DeleteKey = 46;
constexpr int SlashKey = '/';

struct Masked {
    QString text;
    int caret = 0;
};

// The box's text and caret (0-based) after a change, given the key pressed before it (NoKey
// when none was).
Masked Apply(const QString &text, int caret, int lastKey);

} // namespace DateEntryMask
