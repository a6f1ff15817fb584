/*
 * Builds one shared set of tool entries on first use, each filled with a lambda that shows a
 * message naming its tool. Code elsewhere replaces entries by assigning to them. Since reset
 * assigns a newly constructed object, it brings these same lambdas back.
 */
#include "grid/FileMaintTools.h"

#include "platform/core/Prompts.h"

FileMaintTools &FileMaintTools::instance()
{
    static FileMaintTools tools;
    return tools;
}

void FileMaintTools::NotBuilt(const QString &tool)
{
    Prompts::message(QStringLiteral("The ") + tool + QStringLiteral(" is not built yet."), QStringLiteral("File Maintenance"),
                     PromptButtons::Ok, PromptIcon::Information);
}

FileMaintTools::FileMaintTools()
{
    ShowSearch = [](TickGridForm &) { NotBuilt(QStringLiteral("search and replace set-up")); };
    ShowReplace = [](TickGridForm &) { NotBuilt(QStringLiteral("search and replace set-up")); };
    // This entry has to return a text, so it answers "#nullRep#", which means no replacement, and
    // leaves CancelSearch as the caller set it.
    GetReplacement = [](TickGridForm &, qint32, int, const QString &, const QString &, bool &) {
        NotBuilt(QStringLiteral("replace prompt"));
        return QStringLiteral("#nullRep#");
    };
    ReadLog = [](TickGridForm &, const QString &) { NotBuilt(QStringLiteral("edit-log viewer")); };
    ShowFieldHelp = [](TickGridForm &, int) { NotBuilt(QStringLiteral("help window")); };
    ShowGeneralHelp = [](TickGridForm &) { NotBuilt(QStringLiteral("help window")); };
    ShowNotes = [](TickGridForm &, int) { NotBuilt(QStringLiteral("help window")); };
    ShowGridOptions = [](TickGridForm &) { NotBuilt(QStringLiteral("grid options window")); };
    ShowAbout = [](TickGridForm &) { NotBuilt(QStringLiteral("about window")); };
}
