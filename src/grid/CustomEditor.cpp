/*
 * Keeps the choice of text editor as one command line in the settings and launches it on a file.
 * Choosing and running both read that choice through storedEditor, which falls back to a search
 * for a known editor while nothing is stored. The fallback itself is written to the settings only
 * when the user confirms it in the prompt.
 */
#include "grid/CustomEditor.h"

#include "grid/DirPaths.h"
#include "grid/RegOpts.h"
#include "platform/core/Prompts.h"

#include <QProcess>
#include <QStringList>

namespace {
const QString kApp = QStringLiteral("QUV");
const QString kSection = QStringLiteral("Editor");
const QString kKey = QStringLiteral("Path");

// The default is an argument, so the search for it runs on every call, even when a command is
// stored.
QString storedEditor() { return RegOpts::GetRegSetting(kSection, kKey, CustomEditor::DefaultEditor(), kApp); }
} // namespace

namespace CustomEditor {

QString DefaultEditor()
{
    static const char *const editors[] = {"gnome-text-editor", "gedit", "kwrite", "kate", "mousepad", "pluma",
                                          "xed", "featherpad", "leafpad", "geany", "xedit"};
    // The order is the preference: with both gedit and kate installed, gedit is returned.
    for (const char *editor : editors)
        if (!DirPaths::FindOnPath(QLatin1String(editor), DirPaths::Normal).isEmpty())
            return QLatin1String(editor);
    return QStringLiteral("xdg-open"); // the desktop's own choice for text files
}

void SelectEditor()
{
    const QString cmd = Prompts::input(QStringLiteral("Type in the Command or path for the editor."),
                                       QStringLiteral("Select Editor"), storedEditor());
    if (cmd.isEmpty())
        return; // cancelled: nothing changes
    // Only the program word is looked up: for "gedit --wait" that is "gedit", while the whole
    // command is what gets stored.
    const QString program = QProcess::splitCommand(cmd).value(0);
    const bool found = !DirPaths::FindOnPath(program, DirPaths::Normal).isEmpty() ||
                       !DirPaths::FindOnPath(program + QStringLiteral(".exe"), DirPaths::Normal).isEmpty();
    if (!found && Prompts::message(QStringLiteral("The selected editor Command was not found. Select this editor anyway?"),
                                   QStringLiteral("Editor not found"), PromptButtons::YesNo,
                                   PromptIcon::Exclamation) == PromptAnswer::No)
        return;
    RegOpts::SaveRegSetting(kSection, kKey, cmd, kApp);
}

void RunEditor(const QString &FileName, int WindowStyle)
{
    Q_UNUSED(WindowStyle);
    const QString editor = storedEditor();
    QStringList arguments = QProcess::splitCommand(editor);
    QProcess process;
    // A blank command splits into nothing and leaves the program unset, which the test below
    // reports as no editor set. takeFirst removes the program, so only its arguments and then the
    // file name are passed on.
    if (!arguments.isEmpty()) {
        process.setProgram(arguments.takeFirst());
        process.setArguments(arguments << FileName);
    }
    if (process.program().isEmpty() || !process.startDetached()) {
        const QString reason = process.program().isEmpty() ? QStringLiteral("No editor is set.") : process.errorString();
        Prompts::message(QStringLiteral("Error: ") + reason + QStringLiteral("\r\nEditor Path: ") + editor,
                         QStringLiteral("Error Running Editor"), PromptButtons::Ok, PromptIcon::Exclamation);
    }
}

} // namespace CustomEditor
