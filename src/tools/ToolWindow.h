#pragma once
#include <functional>

class QWidget;
class TickGridForm;

// The tool windows are windows of the grid form that opens them (made with it as their parent):
// they show in front of its window and stay usable while it is shown modal. None outlives the
// File Maintenance window it works for.
namespace ToolWindow {

// Once the grid form's window has closed, runs `closing`, or closes the tool window when none
// is given.
void CloseWithOwner(QWidget &window, TickGridForm &owner, std::function<void()> closing = {});

} // namespace ToolWindow
