#pragma once

// Puts the tool windows behind the File Maintenance window's entries for them: the search and
// replace set-up and the replace prompt, the edit-log viewer, the help window with the user's
// notes, the grid options dialog and the About window.
namespace ToolEntries {
void Install();
} // namespace ToolEntries
