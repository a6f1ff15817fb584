#pragma once

class QWidget;

// Remembers where a window stood, in the settings store under the executable's name, section
// "WindowPos", keys "<objectName> Left" and "<objectName> Top". Values are twips: 1440 per
// inch at the screen's logical DPI, so 15 twips per pixel at the usual 96 DPI.
namespace WindowPos {

// The place of the window's frame, title bar included: where the window manager put it, or, while
// Qt does not know the window's own frame, its client area's place less the frame of the others.
void SaveWindowPos(const QWidget &f);
// Puts the window's frame where it was saved, a window never saved centred on its screen; moved as
// little as it takes to stand wholly on the screen (a place saved on a larger screen, or a window
// grown since), made smaller first when it is larger than the screen.
void RestoreWindowPos(QWidget &f);

} // namespace WindowPos
