/*
 * Fills three entries of the shared FileMaintTools instance with functions that forward to
 * AdvSearch and frmReplace, so the File Maintenance window reaches those windows through the
 * instance.
 */
#include "tools/SearchTools.h"

#include "grid/FileMaintTools.h"
#include "grid/TickGridForm.h"
#include "tools/AdvSearch.h"
#include "tools/frmReplace.h"

namespace SearchTools {

void Install()
{
    FileMaintTools &tools = FileMaintTools::instance();
    tools.ShowSearch = [](TickGridForm &form) { AdvSearch::ShowSearch(form); };
    tools.ShowReplace = [](TickGridForm &form) { AdvSearch::ShowReplace(form); };
    tools.GetReplacement = [](qint32 Row, int Col, const QString &Old, const QString &Default, bool &CancelSearch) {
        return frmReplace::GetReplacement(Row, Col, Old, Default, QString(), &CancelSearch);
    };
}

} // namespace SearchTools
