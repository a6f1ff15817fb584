#pragma once
#include <QString>

// The open-file dialog that remembers, per dialog title, the folder of the last file chosen
// (settings store of the executable's name, section "LastPath", key = the title).
namespace CmnDlg {

// Shows the open-file dialog through the prompt seam. Filter is "desc|pattern|desc|pattern";
// every "%" in it becomes "All Files (*.*)|*.*" (in the caller's variable too). An empty
// InitDir becomes the remembered folder of this title, or the program's folder. The dialog
// starts at FileName when it has a folder part, else at FileName inside InitDir.
// True when the user chose a file: FileName is then that file and its folder is remembered
// under the title. False on cancel, with FileName and the remembered folder unchanged.
// The current folder is never changed.
bool ShowOpenDialog(QString &FileName, QString &Filter, QString &InitDir, const QString &Title);

} // namespace CmnDlg
