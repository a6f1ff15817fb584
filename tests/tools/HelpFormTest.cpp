/*
 * Drives the help window of a grid form through real key presses and clicks, and checks both what
 * it shows and what it leaves on disk. Each test first puts a help file, and where needed a notes
 * file, in the fixture's folder, because the window reads them as it opens. Edits go through two
 * stages: a button ends editing inside the window, and closing the window writes the file. Answers
 * to message boxes must be queued in `prompts` before the action that raises them. The later tests
 * make the write fail and check that neither the old file nor the typed text is lost.
 */
#include "ToolsFixture.h"

#include "support/FullDisk.h"
#include "support/WindowInput.h"
#include "tools/HelpForm.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {
// Lines before the first "*#" are the general help, and "*#NAME" opens the block for the field
// NAME. Any other line starting with "*" is hidden but does not end the block it stands in.
const QByteArray helpText = "*How to use this file\r\n"
                            "Tool records: one per tool.\r\n"
                            "*a remark nobody should see\r\n"
                            "Codes are six digits.\r\n"
                            "*#CODE\r\n"
                            "The tool's code.\r\n"
                            "*#NAME\r\n"
                            "What the tool is called.\r\n"
                            "*not shown either\r\n"
                            "Up to fourteen letters.\r\n";

class HelpFormTest : public ToolsFixture {
protected:
    void TearDown() override
    {
        // Several tests end with the window still open. It was made for the fixture's grid, so it
        // goes before the base class tears down; after a normal close the pointer is null and the
        // delete does nothing.
        delete HelpForm::current();
        ToolsFixture::TearDown();
    }
    HelpForm *open()
    {
        HelpForm *form = HelpForm::For(&grid);
        EXPECT_NE(form, nullptr);
        return form;
    }
    // Chooses a field in a list as the user does, from the keyboard.
    static void choose(QComboBox *list, int index)
    {
        list->setFocus();
        // Each key press moves one entry, so the window sees every field on the way. The index
        // must exist in the list and the list must be enabled, or the loop never ends.
        while (list->currentIndex() < index)
            WindowInput::key(list, Qt::Key_Down);
        while (list->currentIndex() > index)
            WindowInput::key(list, Qt::Key_Up);
    }
    static void type(QPlainTextEdit *box, const QString &text)
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // The first line replaces what the box held; later lines are added after it, each
            // behind a Return.
            if (i == 0)
                WindowInput::retype(box, lines[i]);
            else {
                WindowInput::key(box, Qt::Key_Return);
                WindowInput::keys(box, lines[i]);
            }
        }
    }
    void closeWindow(HelpForm *form)
    {
        WindowInput::click(form->cmdDone);
        // The window may go only once events have run, so this waits for it. Tests read the notes
        // file after this call, when the write at close is over.
        EXPECT_TRUE(QTest::qWaitFor([] { return HelpForm::current() == nullptr; }));
    }
};
} // namespace

TEST_F(HelpFormTest, GeneralAndFieldHelpShowOnlyTheShownLines)
{
    folder.write("stftool.hlp", helpText);
    HelpForm *form = open();
    form->ShowGeneralHelp();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("File Maintenance Help"));
    EXPECT_EQ(form->tabHelp->currentIndex(), 0);
    EXPECT_EQ(form->txtGeneral->toPlainText(), QStringLiteral("Tool records: one per tool.\nCodes are six digits.\n"));

    // Fields count from 0 in the grid's column order: CODE 0, NAME 1, RATE 2.
    form->ShowFieldHelp(1);
    EXPECT_EQ(form->tabHelp->currentIndex(), 1);
    EXPECT_EQ(form->cmbFields->currentText(), QStringLiteral("NAME"));
    // Both lines belong to NAME: the hidden "*not shown either" between them is skipped without
    // closing the block.
    EXPECT_EQ(form->txtDesc->toPlainText(), QStringLiteral("What the tool is called.\nUp to fourteen letters.\n"));
    choose(form->cmbFields, 2); // RATE has no block
    EXPECT_EQ(form->txtDesc->toPlainText(), QStringLiteral("There is no help available for this field.\n"));
    choose(form->cmbFields, 0);
    EXPECT_EQ(form->txtDesc->toPlainText(), QStringLiteral("The tool's code.\n"));
    EXPECT_TRUE(prompts.seen().isEmpty());
    closeWindow(form);
    EXPECT_FALSE(QFileInfo::exists(folder.file("stftool.usr"))); // nothing to write
}

TEST_F(HelpFormTest, AHelpFileStartingWithAFieldBlockKeepsTheNoHelpText)
{
    folder.write("stftool.hlp", "*#CODE\r\nThe tool's code.\r\n");
    HelpForm *form = open();
    form->ShowGeneralHelp();
    // No line comes before "*#CODE", so the general text is empty and the standard sentence stands
    // in for it.
    EXPECT_EQ(form->txtGeneral->toPlainText(), QStringLiteral("There is no help available for this record set.\n"));
    EXPECT_EQ(form->txtDesc->toPlainText(), QStringLiteral("The tool's code.\n"));
}

TEST_F(HelpFormTest, AMissingHelpFileIsReportedWhenAFieldIsChosen)
{
    // Two messages need two answers: one for field 0, chosen during loading, and one for field 2
    // below. The checks look at the second, at index 1.
    prompts.ok().ok();
    HelpForm *form = open(); // the list chooses its first field while the window loads
    form->ShowFieldHelp(2);
    const QString path = QStringLiteral("stftool.hlp"); // as the grid form names its data file
    ASSERT_EQ(prompts.seen().size(), 2);
    EXPECT_EQ(prompts.seen()[1].text, QStringLiteral("The Help File for these records was not found.\n") + path +
                                          QStringLiteral(" not found."));
    EXPECT_EQ(prompts.seen()[1].title, QStringLiteral("Help file not found."));
    EXPECT_EQ(prompts.seen()[1].icon, PromptIcon::Information);
    EXPECT_EQ(form->txtDesc->toPlainText(), QStringLiteral("There is no help available for this field.\n"));
}

TEST_F(HelpFormTest, GeneralNotesAloneShowOnTheNotesTab)
{
    folder.write("stftool.hlp", helpText);
    const QByteArray notes = "Check the codes\r\nevery spring.";
    folder.write("stftool.usr", notes);
    HelpForm *form = open();
    // The argument is a field index, not a tab: the notes tab is index 2 whichever field is asked
    // for.
    form->ShowNotes(1);
    EXPECT_EQ(form->tabHelp->currentIndex(), 2);
    EXPECT_EQ(form->txtUserGen->toPlainText(), QStringLiteral("Check the codes\nevery spring."));
    for (int c = 0; c < 3; ++c) {
        choose(form->cmbUserFields, c);
        EXPECT_EQ(form->txtUserField->toPlainText(), QStringLiteral("There are no notes for this field."));
    }
    closeWindow(form);
    EXPECT_EQ(folder.read("stftool.usr"), notes); // unchanged notes are not written again
}

TEST_F(HelpFormTest, EditedNotesAreWrittenAtClose)
{
    folder.write("stftool.hlp", helpText);
    folder.write("stftool.usr", "Old general\r\n*#RATE\r\nRate note");
    HelpForm *form = open();
    form->ShowNotes(0);
    EXPECT_TRUE(form->txtUserGen->isReadOnly());
    // The same button starts and ends editing, its caption changing from "Edit" to "OK" and back.
    // Pressing OK keeps the text in the window only; the file changes at close.
    WindowInput::click(form->cmdUserGen);
    EXPECT_EQ(form->cmdUserGen->text(), QStringLiteral("OK"));
    EXPECT_FALSE(form->txtUserGen->isReadOnly());
    type(form->txtUserGen, QStringLiteral("New general"));
    WindowInput::click(form->cmdUserGen);
    EXPECT_EQ(form->cmdUserGen->text(), QStringLiteral("Edit"));
    EXPECT_TRUE(form->txtUserGen->isReadOnly());

    // A first note for NAME, with a line that begins with "*".
    choose(form->cmbUserFields, 1);
    WindowInput::click(form->cmdUserField);
    // The field list is locked during an edit, so the text being typed cannot end up under another
    // field.
    EXPECT_FALSE(form->cmbUserFields->isEnabled());
    EXPECT_EQ(form->txtUserField->toPlainText(), QString()); // the no-notes text is not a note
    type(form->txtUserField, QStringLiteral("Names\n*in capitals"));
    WindowInput::click(form->cmdUserField);
    EXPECT_TRUE(form->cmbUserFields->isEnabled());
    closeWindow(form);
    // RATE keeps its place from the old file and NAME's new block follows it, although NAME is the
    // earlier column. CODE has no note and gets no block. The line "*in capitals" is stored with a
    // backslash in front, since a bare "*" at the start of a line has a meaning of its own in the
    // file.
    EXPECT_EQ(folder.read("stftool.usr"),
              QByteArray("New general\r\n*#RATE\r\nRate note\r\n*#NAME\r\nNames\r\n\\*in capitals"));

    // Read back: the starred line is in NAME's note, and no block came of it.
    form = open();
    form->ShowNotes(1);
    EXPECT_EQ(form->txtUserField->toPlainText(), QStringLiteral("Names\n*in capitals"));
    choose(form->cmbUserFields, 2);
    EXPECT_EQ(form->txtUserField->toPlainText(), QStringLiteral("Rate note"));
}

TEST_F(HelpFormTest, ClosingWhileEditingAsksAboutTheUnsavedNotes)
{
    folder.write("stftool.hlp", helpText);
    HelpForm *form = open();
    form->ShowNotes(0);
    WindowInput::click(form->cmdUserGen);
    type(form->txtUserGen, QStringLiteral("Kept"));

    // Cancel must leave everything as it was: the window open, the edit still in progress and no
    // file made.
    prompts.answer(PromptAnswer::Cancel);
    WindowInput::click(form->cmdDone);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text,
              QStringLiteral("You did not press 'OK' to save the notes you edited.\nWould you like to save them?"));
    EXPECT_EQ(prompts.seen()[0].title, QStringLiteral("You have unsaved notes."));
    EXPECT_EQ(prompts.seen()[0].buttons, PromptButtons::YesNoCancel);
    EXPECT_EQ(prompts.seen()[0].icon, PromptIcon::Question);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(QFileInfo::exists(folder.file("stftool.usr")));

    // Yes saves the text in the box even though OK was never pressed.
    prompts.yes();
    closeWindow(form);
    EXPECT_EQ(folder.read("stftool.usr"), QByteArray("Kept"));
}

TEST_F(HelpFormTest, NoAtTheQuestionClosesWithoutTheEdits)
{
    folder.write("stftool.hlp", helpText);
    folder.write("stftool.usr", "Before");
    HelpForm *form = open();
    form->ShowNotes(0);
    WindowInput::click(form->cmdUserGen);
    type(form->txtUserGen, QStringLiteral("Thrown away"));
    prompts.no();
    closeWindow(form);
    EXPECT_EQ(folder.read("stftool.usr"), QByteArray("Before"));
}

TEST_F(HelpFormTest, NotesThatCannotBeWrittenAreNeitherLostNorReportedAsSaved)
{
    folder.write("stftool.hlp", helpText);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("stftool.usr"))); // no file can take its place
    HelpForm *form = open();
    form->ShowNotes(0);
    WindowInput::click(form->cmdUserGen);
    type(form->txtUserGen, QStringLiteral("Precious"));
    // OK ends the edit first, so the one question at close is about the failed save and not about
    // unsaved notes.
    WindowInput::click(form->cmdUserGen);

    prompts.no(); // keep the window open
    WindowInput::click(form->cmdDone);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_TRUE(prompts.seen()[0].text.startsWith(QStringLiteral("The notes could not be saved in ")));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->txtUserGen->toPlainText(), QStringLiteral("Precious"));

    // Closing tries the save again and fails again, so a second answer is needed. Here Yes means
    // close and No means stay.
    prompts.yes(); // close without them, as the user chose
    closeWindow(form);
}

TEST_F(HelpFormTest, OnAFullDiskTheOldNotesStayWholeAndTheWindowAsksBeforeClosing)
{
    // Set up before any file is written, so that the help and notes files lie on the small file
    // system.
    FullDisk disk(folder.path());
    if (!disk.available())
        GTEST_SKIP() << "a small file system cannot be mounted here";
    folder.write("stftool.hlp", helpText);
    const QByteArray oldNotes = "Weighed every spring.\r\n*#CODE\r\nSix digits.\r\n";
    folder.write("stftool.usr", oldNotes);
    HelpForm *form = open();
    form->ShowNotes(0);
    WindowInput::click(form->cmdUserGen);
    type(form->txtUserGen, QStringLiteral("Precious"));
    WindowInput::click(form->cmdUserGen);
    // Filled only now, because the old notes had to be written while there was still room.
    ASSERT_TRUE(disk.fill());

    prompts.no(); // keep the window open
    WindowInput::click(form->cmdDone);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_TRUE(prompts.seen()[0].text.startsWith(QStringLiteral("The notes could not be saved in ")));
    EXPECT_TRUE(prompts.seen()[0].text.contains(QStringLiteral("No space left on device")));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->txtUserGen->toPlainText(), QStringLiteral("Precious"));
    // The old notes must survive byte for byte, so a save may not empty the old file before the
    // new text is completely written.
    EXPECT_EQ(folder.read("stftool.usr"), oldNotes);

    // With space again the notes are saved as the window closes.
    disk.empty();
    // No answer is queued, as a save that succeeds asks nothing. The text typed before the failure
    // is still held and needs no second edit.
    closeWindow(form);
    // Only the general part is replaced. CODE's block keeps its text and the line break that ended
    // the old file.
    EXPECT_EQ(folder.read("stftool.usr"), "Precious\r\n*#CODE\r\nSix digits.\r\n");
}
