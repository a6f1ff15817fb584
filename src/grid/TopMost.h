#pragma once

class QWidget;

namespace TopMost {

// Keeps the window above all windows that are not themselves kept on top, without moving,
// sizing, showing or hiding it.
void MakeTopMost(QWidget &window);

} // namespace TopMost
