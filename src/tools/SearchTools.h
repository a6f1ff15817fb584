#pragma once

// Puts the search and replace set-up window and the replace prompt behind the File Maintenance
// window's entries for them (its "&Search Setup" and "&Replace Setup" buttons, its replace pass).
namespace SearchTools {
void Install();
} // namespace SearchTools
