// The external editor and the file search.
#include "grid/CFileSearch.h"
#include "grid/CustomEditor.h"
#include "grid/RegOpts.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// An editor that writes each argument it gets on a line of its own into args.txt.
QString writeEditor(const TempFolder &folder)
{
    // Both the script's own name and, in the test below, the file it is given contain a blank. The
    // quoted "$@" keeps each argument whole, so one line in args.txt stands for exactly one
    // argument.
    const QString path = folder.write("my editor.sh", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" +
                                                          folder.file("args.txt").toUtf8() + "\"\n");
    // Adds the owner's execute bit to the permissions already set, because the script is started
    // by its path as a program.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}
} // namespace

TEST(ExternalEditor, TheQuestionItsNoItsYesAndCancel)
{
    TempFolder folder;
    RegOpts::SaveRegSetting("Editor", "Path", "sh", "QUV");
    ScriptedPrompts prompts;
    // Two answers are queued in the order they are asked for: the typed command, then No to the
    // question that follows because it is not found.
    prompts.type("no-such-editor-here").no();
    CustomEditor::SelectEditor();
    ASSERT_EQ(prompts.seen().size(), 2);
    EXPECT_EQ(prompts.seen()[0].text, "Type in the Command or path for the editor.");
    EXPECT_EQ(prompts.seen()[0].defaultText, "sh");
    EXPECT_EQ(prompts.seen()[1].text, "The selected editor Command was not found. Select this editor anyway?");
    EXPECT_EQ(prompts.seen()[1].title, "Editor not found");
    // After No the setting still holds the value saved at the start, not the typed one.
    EXPECT_EQ(RegOpts::GetRegSetting("Editor", "Path", "", "QUV"), "sh");
    prompts.type("no-such-editor-here").yes();
    CustomEditor::SelectEditor();
    EXPECT_EQ(RegOpts::GetRegSetting("Editor", "Path", "", "QUV"), "no-such-editor-here");
    prompts.cancel();
    CustomEditor::SelectEditor();
    EXPECT_EQ(RegOpts::GetRegSetting("Editor", "Path", "", "QUV"), "no-such-editor-here");
    // An editor on the search path is taken without a question.
    prompts.type("sh");
    CustomEditor::SelectEditor();
    EXPECT_EQ(RegOpts::GetRegSetting("Editor", "Path", "", "QUV"), "sh");
}

TEST(ExternalEditor, APathWithBlanksReachesTheEditorAsOneArgument)
{
    TempFolder folder;
    const QString editor = writeEditor(folder);
    // The quotes are stored as part of the setting, so the blank in "my editor.sh" does not end
    // the program's path.
    RegOpts::SaveRegSetting("Editor", "Path", "\"" + editor + "\"", "QUV");
    const QString file = folder.write("stdtruck layout.rlf", "x");
    ScriptedPrompts prompts; // no error
    CustomEditor::RunEditor(file, 1);
    // The editor runs as a process of its own, so its output is awaited for up to 5 seconds; a
    // file not yet there has size 0.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(folder.file("args.txt")).size() > 0; }, 5000));
    // Split at its blank, the name would give two lines, the second "layout.rlf".
    EXPECT_EQ(folder.read("args.txt"), file.toUtf8() + "\n");

    RegOpts::SaveRegSetting("Editor", "Path", "/no/such/editor", "QUV");
    prompts.ok();
    CustomEditor::RunEditor(file, 1);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_TRUE(prompts.seen()[0].text.startsWith("Error: "));
    EXPECT_TRUE(prompts.seen()[0].text.endsWith("\r\nEditor Path: /no/such/editor"));
    EXPECT_EQ(prompts.seen()[0].title, "Error Running Editor");
}

TEST(FileSearch, DepthFirstAccumulatingAndWithoutSubFoldersOnRequest)
{
    TempFolder folder;
    QDir(folder.path()).mkpath("b/inner");
    QDir(folder.path()).mkpath("a.old");
    folder.write("one.dat", "");
    folder.write("two.txt", "");
    folder.write("a.old/three.dat", "");
    folder.write("b/four.DAT", "");
    folder.write("b/inner/five.dat", "");
    const QString base = folder.path();

    CFileSearch search;
    search.StartSearch("*.xyz", base);
    EXPECT_EQ(search.ReturnList(), "");
    // The empty folder reuses the one from the search before. Files of a folder come before those
    // of its subfolders, "a.old" is entered despite its dot, and four.DAT matches in spite of its
    // case.
    search.StartSearch("*.dat", "");
    EXPECT_EQ(search.ReturnList(), base + "/one.dat|" + base + "/a.old/three.dat|" + base + "/b/four.DAT|" + base +
                                       "/b/inner/five.dat");
    search.StartSearch("*.txt", "");
    // The same object keeps its earlier finds, so two.txt is appended after five.dat.
    EXPECT_TRUE(search.ReturnList().endsWith("five.dat|" + base + "/two.txt"));

    CFileSearch flat;
    flat.NoRecurseDirectories = true;
    flat.StartSearch("*.dat", base);
    EXPECT_EQ(flat.ReturnList(), base + "/one.dat");
}
