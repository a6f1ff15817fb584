#pragma once
#include <QString>

// The external text editor: chosen by the user, kept in the settings store (application "QUV",
// section "Editor", key "Path"), started on a file without waiting for it.
namespace CustomEditor {

// The editor used when none was chosen: the first text editor found on the search path.
QString DefaultEditor();
// Asks for the editor's command and stores it; a command not found on the search path is
// stored only when the user says so; Cancel stores nothing.
void SelectEditor();
// Starts the editor on FileName. The command is split into its program and arguments as a
// shell would, without starting a shell; the file is passed as one more argument, blanks and
// all. A failure to start is reported. The window style is the desktop's business here.
void RunEditor(const QString &FileName, int WindowStyle = 1);

} // namespace CustomEditor
