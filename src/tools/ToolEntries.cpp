/*
 * Connects the File Maintenance window to its tool windows by assigning functions to the shared
 * FileMaintTools instance. Each function passes on the grid form it is called with, so no state is
 * kept here and running Install again assigns the same functions.
 */
#include "tools/ToolEntries.h"

#include "grid/FileMaintTools.h"
#include "grid/TickGridForm.h"
#include "tools/AdvSearch.h"
#include "tools/HelpForm.h"
#include "tools/LogForm.h"
#include "tools/OptForm.h"
#include "tools/frmAbout.h"
#include "tools/frmReplace.h"

namespace ToolEntries {

void Install()
{
    FileMaintTools &tools = FileMaintTools::instance();
    tools.ShowSearch = [](TickGridForm &form) { AdvSearch::ShowSearch(form); };
    tools.ShowReplace = [](TickGridForm &form) { AdvSearch::ShowReplace(form); };
    tools.GetReplacement = [](TickGridForm &form, qint32 Row, int Col, const QString &Old, const QString &Default,
                              bool &CancelSearch) {
        return frmReplace::GetReplacement(Row, Col, Old, Default, form.ColName(Col).trimmed(), &CancelSearch, &form);
    };
    // The viewer reads the form's own log with its edits not yet logged.
    tools.ReadLog = [](TickGridForm &form, const QString &) { LogForm::ShowFor(&form); };
    // For can give no help window; the request then does nothing further.
    tools.ShowFieldHelp = [](TickGridForm &form, int Col) {
        if (HelpForm *help = HelpForm::For(&form))
            help->ShowFieldHelp(Col);
    };
    tools.ShowGeneralHelp = [](TickGridForm &form) {
        if (HelpForm *help = HelpForm::For(&form))
            help->ShowGeneralHelp();
    };
    tools.ShowNotes = [](TickGridForm &form, int Col) {
        if (HelpForm *help = HelpForm::For(&form))
            help->ShowNotes(Col);
    };
    // The dialog lives on the stack: exec holds this call until it closes, and it is gone before
    // its parent form could delete it as a child.
    tools.ShowGridOptions = [](TickGridForm &form) {
        OptForm dialog(&form);
        dialog.exec();
    };
    tools.ShowAbout = [](TickGridForm &form) { frmAbout::ShowFor(&form); };
}

} // namespace ToolEntries
