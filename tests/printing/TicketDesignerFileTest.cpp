// The designer's file commands (Load, Save, TestPrint, the layout's printer, Close), and a
// ticket designed from nothing, saved, read back and printed through the CUPS queue.
#include "DesignerFixture.h"

#include "platform/SettingsStore.h"
#include "printing/core/TicketPrintState.h"
#include "printing/frmPrintPreferences.h"
#include "support/FullDisk.h"
#include "support/WindowInput.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>

namespace {

// Save and Load refuse a file name without a usable number with this same message.
const QString NoNumber = QStringLiteral("You must structure the print ticket filename with a suffixed numeric value.");

// Fields are parted by "||" and records end in "|*|". The label numbered 0 is the template with
// caption "x"; label 1, "Filed", is the only one a user would see, so a load gives two labels in
// the model.
const QByteArray OneLabelLayout =
    "FORM||0||0||6000||3000||From file||16777215|*|I||0||0||0||0||0||1|||*|"
    "L||0||495||10935||0||1095||255||DejaVu Sans||8.25||0||0||0||0||x||16777215||0||1|*|\r\n"
    "L||1||300||300||0||2000||300||DejaVu Sans||10||0||0||0||0||Filed||16777215||0||0|*|\r\n\r\n";

class DesignerFiles : public DesignerFixture {
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        // Layout 9 is the starting point: a refused Save or Load must leave this number, and the
        // first Save proposes tickform9.frm.
        open(9);
    }
};

} // namespace

TEST_F(DesignerFiles, SaveNamesTheLayoutByTheDigitsOfItsFileAndRefusesOtherNames)
{
    ScriptedPrompts prompts;
    addLabel("1500", "750", "1500", "300");
    // The first two names have no digits, and the third has a number too large for a 32-bit int
    // (over 2147483647). The last has a good number but a folder that does not exist, so it gets a
    // message of its own.
    const struct {
        QString chosen;
        QString message;
    } refused[] = {
        {folder.file("ticketlayout_metadata.frm"), NoNumber},
        {folder.file("layout.frm"), NoNumber},
        {folder.file("tickform99999999999.frm"), NoNumber},
        {folder.file("missing/tickform4.frm"),
         "Error selecting file.\nThe folder " + folder.file("missing") + " does not exist; nothing was saved."},
    };
    for (const auto &r : refused) {
        // Forgets the earlier round, so that first() below is this round's file dialog and not an
        // old one.
        prompts.clear();
        // Answers are given in the order the prompts come: the file dialog first, then the message
        // that refuses it.
        prompts.choose(r.chosen).ok();
        click(tools->Command2);
        EXPECT_EQ(prompts.seen().first().kind, PromptKind::SaveFile);
        EXPECT_EQ(prompts.seen().first().defaultText, QStringLiteral("tickform9.frm")); // the layout's own
        EXPECT_EQ(prompts.seen().first().filter, QStringLiteral("Ticket Files(*.frm)|*.frm|All Files(*.*)|*.*"));
        EXPECT_EQ(prompts.texts().last(), r.message);
        EXPECT_FALSE(QFile::exists(r.chosen)) << r.chosen.toStdString();
        EXPECT_EQ(form->lTicketID, 9);
        // Neither a refused nor a completed Save may move the working directory to the folder that
        // was chosen.
        EXPECT_EQ(QDir::currentPath(), folder.path());
    }

    // Cancel: nothing at all.
    prompts.clear();
    // An empty file name stands for Cancel in the file dialog.
    prompts.choose(QString());
    click(tools->Command2);
    // The dialog is the only prompt: cancelling brings no message after it.
    EXPECT_EQ(prompts.seen().size(), 1);

    prompts.choose(folder.file("tickform12.frm")).ok();
    click(tools->Command2);
    // The number comes from the digits in the name, so saving as tickform12.frm turns layout 9
    // into layout 12.
    EXPECT_EQ(form->lTicketID, 12);
    EXPECT_EQ(prompts.texts().last(), "Ticket " + folder.file("tickform12.frm") + " saved.");
    EXPECT_TRUE(QFile::exists(folder.file("tickform12.frm")));
    EXPECT_FALSE(form->hasUnsavedChanges());
    EXPECT_EQ(QDir::currentPath(), folder.path());

    // The next Save proposes the file the layout now has.
    prompts.clear();
    prompts.choose(QString());
    click(tools->Command2);
    EXPECT_EQ(prompts.seen().first().defaultText, QStringLiteral("tickform12.frm"));
}

TEST_F(DesignerFiles, SaveRefusesATextTheFileCannotHoldNamingItAndKeepsTheLayoutAsItWas)
{
    ScriptedPrompts prompts;
    const int a = addLabel("1500", "750", "1500", "300");
    const int t = addTextbox("1500", "3000", "1500", "300");
    // The form's caption is typed on tab 3, while the data box's format is typed on tab 1. The
    // test has to switch tabs before it types in either.
    showTab(3);
    // Written after a "||" this text would give "||*|Plant 2", which holds the record end "|*|"
    // and would cut the form's record short.
    type(tools->Text1, "*|Plant 2");
    caption(a, "Net||Gross");
    showTab(1);
    WindowInput::click(box(t));
    // The closing bar would run into the separator as "0.00|||". Split at the first "||", the
    // format would lose its bar and the next field would gain one.
    type(tools->txtFormat, "0.00|");
    const QString path = folder.file("tickform12.frm");
    const QString rule = QStringLiteral(": a text may not be \"*\", hold \"||\" or \"|*|\", start with \"*|\" or end in \"|\" or \"|*\".");

    // Each save names the first text in the way; mended, the next.
    const struct {
        QString problem;
        std::function<void()> mend;
    } steps[] = {
        {"The form's caption holds \"*|Plant 2\"", [&] { showTab(3); type(tools->Text1, "Plant 2"); }},
        {"Label 1's caption holds \"Net||Gross\"", [&] { caption(a, "Net | Gross"); }},
        {"Data box 1's format holds \"0.00|\"", [&] {
             showTab(1);
             WindowInput::click(box(t));
             type(tools->txtFormat, "0.00");
         }},
    };
    for (const auto &s : steps) {
        prompts.clear();
        prompts.choose(path).ok();
        click(tools->Command2);
        EXPECT_EQ(prompts.texts().last(), "Ticket " + path + " was not saved.\n" + s.problem + rule);
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(form->lTicketID, 9); // still the layout it was
        EXPECT_TRUE(form->hasUnsavedChanges());
        // Mended only after the checks, which need the refused text still in place.
        s.mend();
    }

    prompts.clear();
    prompts.choose(path).ok();
    click(tools->Command2);
    EXPECT_EQ(prompts.texts().last(), "Ticket " + path + " saved.");
    EXPECT_EQ(form->lTicketID, 12);
    // Reads the raw bytes, to see that the mended texts stand whole between their separators in
    // the file itself.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(saved.startsWith("FORM||0||0||")) << saved.constData();
    EXPECT_TRUE(saved.contains("||Plant 2||")) << saved.constData();
    EXPECT_TRUE(saved.contains("||Net | Gross||")) << saved.constData();
    EXPECT_TRUE(saved.contains("||0.00||")) << saved.constData();
}

TEST_F(DesignerFiles, SaveRefusesADataBoxFormatThatCannotBePrintedAndSaysWhy)
{
    ScriptedPrompts prompts;
    const int t = addTextbox("1500", "3000", "1500", "300");
    // The format box works on the selected data box, so the box is clicked before typing.
    WindowInput::click(box(t));
    // "M" can be read as part of a date, so the message names "o" as the first letter that cannot.
    type(tools->txtFormat, "Money");
    const QString path = folder.file("tickform12.frm");
    prompts.choose(path).ok();
    click(tools->Command2);
    EXPECT_EQ(prompts.texts().last(),
              "Ticket " + path + " was not saved.\nData box 1's format \"Money\" cannot be printed: the letter \"o\" "
              "is no part of a date or time: put literal text in double quotes, or use a named format such as "
              "Currency or Short Date.");
    EXPECT_FALSE(QFile::exists(path));

    // A named format, or the letters quoted, is taken.
    WindowInput::click(box(t));
    // Currency also has letters that are no part of a date, but it is taken as a whole, as the
    // name of a format.
    type(tools->txtFormat, "Currency");
    prompts.clear();
    prompts.choose(path).ok();
    click(tools->Command2);
    EXPECT_EQ(prompts.texts().last(), "Ticket " + path + " saved.");
}

TEST_F(DesignerFiles, SaveRefusesACaptionOrFormatOfOneStarWhichWouldEndItsRecord)
{
    ScriptedPrompts prompts;
    const int a = addLabel("1500", "750", "1500", "300");
    const int t = addTextbox("1500", "3000", "1500", "300");
    // Between its separators a lone star is written "||*||", which contains the record end "|*|".
    // The same holds for the format below.
    caption(a, "*");
    WindowInput::click(box(t));
    type(tools->txtFormat, "*");
    const QString path = folder.file("tickform12.frm");
    prompts.choose(path).ok();
    click(tools->Command2);
    EXPECT_TRUE(prompts.texts().last().startsWith("Ticket " + path + " was not saved.\nLabel 1's caption holds \"*\""))
        << prompts.texts().last().toStdString();
    EXPECT_FALSE(QFile::exists(path));

    // Two stars give "||**||", where no "|*|" appears, so the label now passes and Save goes on to
    // refuse the data box's format.
    caption(a, "**");
    prompts.choose(path).ok();
    click(tools->Command2);
    EXPECT_TRUE(prompts.texts().last().startsWith("Ticket " + path + " was not saved.\nData box 1's format holds \"*\""))
        << prompts.texts().last().toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(DesignerFiles, SaveOnAFullDiskKeepsTheOldFileAndTheChangesAndSaysWhy)
{
    ScriptedPrompts prompts;
    // The folder that the small file system is put on; it has to exist first.
    ASSERT_TRUE(QDir(folder.path()).mkdir("disk"));
    FullDisk disk(folder.file("disk"));
    // Where such a file system cannot be had, the test is skipped and not failed, as there is then
    // no full disk to try.
    if (!disk.available())
        GTEST_SKIP() << "a small file system cannot be mounted here";
    QDir::setCurrent(folder.path());
    const QString path = folder.file("disk/tickform12.frm");
    const int a = addLabel("1500", "750", "1500", "300");
    caption(a, "Before");
    prompts.choose(path).ok();
    click(tools->Command2);
    // The rest of the test needs an old file on the disk, so a failure here ends it.
    ASSERT_EQ(prompts.texts().last(), "Ticket " + path + " saved.");
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The old file's bytes, compared after the failed save to show that it was neither emptied nor
    // half overwritten.
    const QByteArray before = saved.readAll();
    saved.close();

    caption(a, "After");
    // Filled only after the first save and the new caption, so that the second save is the one
    // that finds no room.
    ASSERT_TRUE(disk.fill());
    prompts.choose(path).ok();
    click(tools->Command2);
    EXPECT_EQ(prompts.texts().last(), "Ticket " + path + " was not saved.\nNo space left on device");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
    saved.close();
    // The layout must still count as changed, or closing or loading could drop the new caption
    // without a question.
    EXPECT_TRUE(form->hasUnsavedChanges());

    // With room again, the same Save succeeds without retyping anything, and the new caption
    // reaches the file.
    disk.empty();
    prompts.choose(path).ok();
    click(tools->Command2);
    EXPECT_EQ(prompts.texts().last(), "Ticket " + path + " saved.");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("||After||"));
}

TEST_F(DesignerFiles, LoadReplacesTheLayoutOnScreenAfterAskingAboutItsChanges)
{
    ScriptedPrompts prompts;
    // The number is taken from the name alone: ticket3.txt is layout 3 although it does not end in
    // .frm.
    folder.write("ticket3.txt", OneLabelLayout);
    // The same content under a name without digits, so that a refusal can only be due to the name.
    folder.write("layout.frm", OneLabelLayout);
    SettingsStore::save("DAVUVAVA", "Printers", "3", "somewhere");
    addLabel("1500", "750", "1500", "300");
    addLabel("4500", "750", "1500", "300");

    prompts.choose(folder.file("layout.frm")).ok();
    click(tools->Command7);
    EXPECT_EQ(prompts.seen().first().filter, QStringLiteral("Ticket Files(*.frm)|*.frm|All Files(*.*)|*.*"));
    EXPECT_EQ(prompts.texts().last(), NoNumber);
    // The template and the two labels just added: the refused file has replaced nothing.
    EXPECT_EQ(form->model.labels.size(), 3u);

    // Unsaved changes: No keeps them.
    prompts.clear();
    prompts.choose(folder.file("ticket3.txt")).no();
    click(tools->Command7);
    EXPECT_EQ(prompts.texts().last(), "The ticket layout on screen has changes that are not saved.\nLoad "
                                          + folder.file("ticket3.txt") + " in its place and drop them?");
    EXPECT_EQ(form->model.labels.size(), 3u);
    EXPECT_EQ(form->lTicketID, 9);

    // Yes drops the changes. The number, the labels and the form's caption must then all come from
    // the file.
    prompts.choose(folder.file("ticket3.txt")).yes();
    click(tools->Command7);
    EXPECT_EQ(form->lTicketID, 3);
    ASSERT_EQ(form->model.labels.size(), 2u); // the template and "Filed", nothing of before
    EXPECT_EQ(form->model.labels.at(1).caption, QStringLiteral("Filed"));
    EXPECT_NE(label(1), nullptr);
    // Label 2 was on screen before the load. The file has no such label, so its widget must be
    // gone as well as its entry in the model.
    EXPECT_EQ(label(2), nullptr);
    // Marks on the old labels must not carry over to the new ones that take their numbers.
    EXPECT_EQ(form->markedCount(), 0);
    EXPECT_EQ(tools->Text1->text(), QStringLiteral("From file"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("From file"));
    EXPECT_FALSE(form->hasUnsavedChanges());

    // Read again without changes: no question, and nothing doubles.
    prompts.choose(folder.file("ticket3.txt"));
    // No answer is prepared beyond the file name, since a layout without changes is replaced
    // without a question.
    click(tools->Command7);
    EXPECT_EQ(form->model.labels.size(), 2u);
    EXPECT_EQ(QDir::currentPath(), folder.path());
}

TEST_F(DesignerFiles, LoadOfAFileThatCannotBeReadKeepsTheLayoutOnScreen)
{
    ScriptedPrompts prompts;
    addLabel("1500", "750", "1500", "300");
    // Marks the new label as saved, so that Load goes straight to reading the file and does not
    // ask about changes first.
    form->setSaved();
    // This file was never written; its name has a good number, so reading it is what fails.
    prompts.choose(folder.file("tickform4.frm")).ok();
    click(tools->Command7);
    EXPECT_EQ(prompts.texts().last(), "Can't find Ticket Form " + folder.file("tickform4.frm") + " to print ");
    EXPECT_EQ(form->model.labels.size(), 2u);
    EXPECT_NE(label(1), nullptr);
    EXPECT_EQ(form->lTicketID, 9);
}

TEST_F(DesignerFiles, CloseAsksFirstAndNoKeepsBothWindows)
{
    ScriptedPrompts prompts;
    addLabel("1500", "750", "1500", "300");
    prompts.no();
    click(tools->Command3);
    EXPECT_EQ(prompts.texts(), QStringList{"Are you sure you want to close the ticket designer ?"});
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(tools->isVisible());
    EXPECT_EQ(form->model.labels.size(), 2u);

    // The tool window's own close button asks the same.
    prompts.no();
    // Closing the window by itself must go through the same question, or the tool window could
    // vanish and leave the layout without it.
    tools->close();
    EXPECT_TRUE(tools->isVisible());

    prompts.yes();
    click(tools->Command3);
    // The windows are not yet gone when the click returns. The test waits until the pointer to the
    // form turns null, and the one to the tool window must then be null too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }));
    EXPECT_TRUE(tools.isNull());
}

TEST_F(DesignerFiles, TestPrintWantsANumberedLayout)
{
    ScriptedPrompts prompts;
    // A number of -1 stands for a layout that was never saved. It has no key to keep a printer
    // under, so both commands refuse.
    form->lTicketID = -1;
    prompts.ok().ok();
    click(tools->Command10);
    click(tools->cmdPrinter);
    EXPECT_EQ(prompts.texts(), (QStringList{"Please save this ticket first before test printing.",
                                            "Please save this ticket first: its printer is kept by its number."}));
}

// Unlike DesignerFiles, this fixture opens no layout in SetUp. Each test opens the number whose
// printer it is about.
class DesignerPrints : public DesignerFixture {
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        ASSERT_TRUE(QPrinterInfo::printerInfo(PdfQueue).printerName() == PdfQueue)
            << "no print queue " << PdfQueue.toStdString() << ": run scripts/cups-pdf-queue";
    }

    // TestPrint under a job name of its own; the words on the page the queue printed (none when
    // nothing came within 30 s).
    QStringList testPrint(const QString &job)
    {
        // The name must be set before the click, since the PDF is looked up by it afterwards.
        form->docName = uniqueJobName(job);
        click(tools->Command10);
        const QString pdf = waitForQueuePdf(form->docName);
        QStringList words;
        for (const PdfWord &w : pdfWords(pdf))
            words << w.text;
        QFile::remove(pdf);
        return words;
    }
};

TEST_F(DesignerPrints, TestPrintUsesThePrinterOfTheLayoutOnScreenAndThePrinterCanBeChanged)
{
    ScriptedPrompts prompts;
    // Starts with a stopped queue, so that the later print can only succeed if the change of
    // printer was really kept.
    SettingsStore::save("DAVUVAVA", "Printers", "7", "davuvava-pdf-stopped");
    open(7);
    // The printer read last belongs to another layout.
    TicketPrintState::instance().TicketPrinterName = QStringLiteral("elsewhere");

    // Layout 7's printer is changed from the tool window.
    onChooser([](frmPrintPreferences *chooser) {
        chooser->cboPrinterList->setCurrentIndex(chooser->cboPrinterList->findText(PdfQueue));
        WindowInput::click(chooser->Command2);
    });
    click(tools->cmdPrinter);
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(SettingsStore::get("DAVUVAVA", "Printers", "7"), PdfQueue);

    addLabel("1440", "720", "2880", "360");
    caption(1, "TESTPRINT");
    // Set wrong once more after the change, so that the check after the print shows TestPrint
    // looking up layout 7's own printer and not using the last one read.
    TicketPrintState::instance().TicketPrinterName = QStringLiteral("elsewhere");
    form->docName = uniqueJobName(QStringLiteral("testprint"));
    click(tools->Command10);
    EXPECT_EQ(TicketPrintState::instance().TicketPrinterName, PdfQueue);
    const QString pdf = waitForQueuePdf(form->docName);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF from the queue within 30 s";
    const QList<PdfWord> words = pdfWords(pdf);
    // Only the caption may print: neither the template's "x" nor anything of the designer's own
    // screen.
    ASSERT_EQ(words.size(), 1);
    EXPECT_EQ(words[0].text, QStringLiteral("TESTPRINT"));
    EXPECT_NEAR(words[0].box.left(), 1440 / 20.0, 1.0);
    QFile::remove(pdf);
    EXPECT_EQ(QDir::currentPath(), folder.path());
}

TEST_F(DesignerPrints, TicketDesignedFromNothingIsSavedReadBackAndPrintsEachValueWhereItWasPlaced)
{
    ScriptedPrompts prompts;
    open(2);
    const int number = addLabel("720", "720", "1800", "300");
    caption(number, "Ticket No:");
    const int net = addLabel("720", "1440", "1800", "300");
    caption(net, "Net tons:");

    // Positions are in twips: one column at 2880, with rows at 720, 1080 and 1440. The empty
    // format prints the value as it is given.
    const struct {
        int field;
        const char *x, *y, *format;
    } boxes[] = {{7, "2880", "720", ""}, {40, "2880", "1080", "#,##0"}, {129, "2880", "1440", "0.00"}};
    for (const auto &b : boxes) {
        const int k = addTextbox(b.x, b.y, "2160", "300");
        bindField(k, b.field);
        WindowInput::click(box(k));
        type(tools->txtFormat, b.format);
    }
    // Binding a box to a field also sets its text to the field's name; box 2 holds field 40.
    EXPECT_EQ(form->model.textBoxes.at(2).text, QStringLiteral("SalesGross"));

    prompts.choose(folder.file("tickform2.frm")).ok();
    click(tools->Command2);
    EXPECT_EQ(prompts.texts().last(), "Ticket " + folder.file("tickform2.frm") + " saved.");
    prompts.yes();
    click(tools->Command3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }));

    // A fresh designer reads it back.
    SettingsStore::save("DAVUVAVA", "Printers", "2", PdfQueue);
    // Opened under another number, so that the 2 checked below can only come from the file's name.
    open(5);
    prompts.choose(folder.file("tickform2.frm"));
    click(tools->Command7);
    ASSERT_EQ(form->lTicketID, 2);
    // The template counts as well: two labels make three entries, and three data boxes make four.
    ASSERT_EQ(form->model.labels.size(), 3u);
    EXPECT_EQ(form->model.labels.at(1).caption, QStringLiteral("Ticket No:"));
    EXPECT_EQ(form->model.labels.at(2).top, 1440);
    ASSERT_EQ(form->model.textBoxes.size(), 4u);
    const QString names[] = {"SalesTicket", "SalesGross", "NetInTons"};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(form->model.textBoxes.at(k).fieldNumber, QString::number(boxes[k - 1].field));
        EXPECT_EQ(form->model.textBoxes.at(k).format, QString::fromLatin1(boxes[k - 1].format));
        EXPECT_EQ(form->model.textBoxes.at(k).text, names[k - 1]);
        // A pixel is 15 twips on screen: 2880 / 15 = 192 and 720 / 15 = 48, with rows 360 / 15 =
        // 24 pixels apart and boxes of 144 by 20.
        EXPECT_EQ(box(k)->geometry(), QRect(192, 48 + (k - 1) * 24, 144, 20));
    }

    // A ticket on it through the CUPS queue.
    QStringList values(300);
    // A field's value stands one place below its number: field 7 at 6, field 40 at 39 and field
    // 129 at 128.
    values[6] = QStringLiteral("1234");
    values[39] = QStringLiteral("80000");
    values[128] = QStringLiteral("26.5");
    TicketLayout ticket;
    ticket.lTicketID = 2;
    ticket.fieldTexts = values;
    ticket.docName = uniqueJobName(QStringLiteral("designed"));
    ASSERT_TRUE(ticket.Form_Load());
    const QString pdf = waitForQueuePdf(ticket.docName);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF from the queue within 30 s";
    const QList<PdfWord> words = pdfWords(pdf);
    // Each word's top left corner, in points (twips / 20), within a point of where it was put.
    const struct {
        const char *text;
        // A left of -1 means not checked, because the second word of a label starts wherever the
        // first one ends. The rest follow from the twips: 2880 / 20 = 144 and 1080 / 20 = 54.
        double left, top;
    } expected[] = {{"Ticket", 36, 36}, {"No:", -1, 36},  {"Net", 36, 72},     {"tons:", -1, 72},
                    {"1234", 144, 36},  {"80,000", 144, 54}, {"26.50", 144, 72}};
    // Four label words and three values. The exact count shows that nothing else was printed, such
    // as a template or a field's name.
    ASSERT_EQ(words.size(), std::size(expected));
    for (const auto &e : expected) {
        const auto w = std::find_if(words.begin(), words.end(), [&](const PdfWord &w) { return w.text == e.text; });
        ASSERT_NE(w, words.end()) << e.text;
        if (e.left >= 0)
            EXPECT_NEAR(w->box.left(), e.left, 1.0) << e.text;
        EXPECT_GE(w->box.top(), e.top - 1.0) << e.text;
        // The boxes are 300 twips high, which is 15 points; one more point is allowed for
        // rounding.
        EXPECT_LE(w->box.bottom(), e.top + 15 + 1.0) << e.text;
    }
    QFile::remove(pdf);
}

TEST_F(DesignerPrints, TestPrintOfALayoutWithoutAPrinterAsksForOneAndKeepsIt)
{
    ScriptedPrompts prompts;
    open(5); // no printer is kept for layout 5
    addLabel("1440", "720", "2880", "360");
    caption(1, "FIRSTPRINT");
    const QString firstTime =
        QStringLiteral("This is the first time printing with this ticket, please set default printer to be used.");

    // The chooser closed with Escape: no printer, nothing printed, nothing kept.
    prompts.ok().ok();
    // Closes the chooser without a choice, so the second OK prepared above answers the message
    // that the layout has no printer.
    onChooser([](frmPrintPreferences *chooser) { WindowInput::key(chooser, Qt::Key_Escape); });
    click(tools->Command10);
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(prompts.texts(),
              (QStringList{firstTime, "The ticket was not printed: ticket layout 5 has no printer."}));
    // Nothing may be kept after Escape, or the next TestPrint would not ask again.
    EXPECT_EQ(SettingsStore::get("DAVUVAVA", "Printers", "5"), QString());

    // Asked again; the queue chosen is kept for layout 5 and the ticket prints on it.
    prompts.clear();
    prompts.ok();
    // The flag stays set from the first chooser, so it is cleared to show that a second one really
    // came up.
    chooserShown = false;
    onChooser([](frmPrintPreferences *chooser) {
        chooser->cboPrinterList->setCurrentIndex(chooser->cboPrinterList->findText(PdfQueue));
        WindowInput::click(chooser->Command2);
    });
    EXPECT_EQ(testPrint(QStringLiteral("firstprint")), QStringList{"FIRSTPRINT"});
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(prompts.texts(), QStringList{firstTime});
    EXPECT_EQ(SettingsStore::get("DAVUVAVA", "Printers", "5"), PdfQueue);
    EXPECT_EQ(TicketPrintState::instance().TicketPrinterName, PdfQueue);

    // Kept: the next TestPrint asks nothing.
    prompts.clear();
    chooserShown = false;
    // The job has a new name but the page still reads FIRSTPRINT, since the job name only serves
    // to find the PDF.
    EXPECT_EQ(testPrint(QStringLiteral("secondprint")), QStringList{"FIRSTPRINT"});
    EXPECT_FALSE(chooserShown);
    EXPECT_TRUE(prompts.texts().isEmpty());
}
