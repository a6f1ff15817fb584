// Reading a layout into the ticket layout form, the printer of each layout, and what printing
// reports when it cannot print.
#include "PrintingFixture.h"

#include "platform/SettingsStore.h"
#include "printing/TicketLayout.h"
#include "printing/TicketLayoutStore.h"
#include "printing/TicketPrinters.h"
#include "printing/core/TicketLayoutFile.h"
#include "printing/core/TicketPrintState.h"
#include "printing/frmPrintPreferences.h"
#include "support/WindowInput.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace {

const QByteArray SmallLayout =
    "FORM||0||0||5000||3000||Small||16777215|*|I||100||100||600||300||1||1|||*|"
    "L||0||495||10935||0||1095||255||DejaVu Sans||8.25||0||0||0||0||x||16777215||0||1|*|\r\n"
    "L||1||100||500||0||2000||300||DejaVu Sans||10||0||0||0||0||Ticket:||16777215||0||0|*|\r\n"
    "T||1||2200||500||1||1500||300||DejaVu Sans||10||0||0||0||0||16777215||#,##0||7|*|\r\n\r\n";

QString printerSetting(const char *layout) { return SettingsStore::get("DAVUVAVA", "Printers", layout); }

class TicketLayoutForm : public PrintingFixture {
protected:
    TicketLayout form;
    void SetUp() override
    {
        PrintingFixture::SetUp();
        form.lTicketID = 2;
        QStringList values(300);
        values[6] = QStringLiteral("12345");
        form.fieldTexts = values;
    }
};

} // namespace

TEST_F(TicketLayoutForm, MissingLayoutFileIsReportedAndNothingPrints)
{
    ScriptedPrompts prompts;
    prompts.ok();
    form.lTicketID = 5;
    EXPECT_FALSE(form.Form_Load());
    EXPECT_EQ(prompts.texts(), QStringList{"Can't find Ticket Form tickform5.frm to print "});
    EXPECT_EQ(printerSetting("5"), QString());
}

TEST_F(TicketLayoutForm, LayoutIsReadWithItsTemplateAndFilledWithTheTicket)
{
    folder.write("tickform2.frm", SmallLayout);
    SettingsStore::save("DAVUVAVA", "Printers", "2", "somewhere");
    ScriptedPrompts prompts;
    ASSERT_TRUE(form.LoadTicket(QString()));
    EXPECT_EQ(TicketPrintState::instance().TicketPrinterName, QStringLiteral("somewhere"));
    EXPECT_EQ(form.model.labels.size(), 2u); // the template and "Ticket:"
    EXPECT_EQ(form.model.labels.at(1).caption, QStringLiteral("Ticket:"));
    EXPECT_EQ(form.model.textBoxes.at(1).text, QStringLiteral("12,345"));
    EXPECT_EQ(form.model.form.caption, QStringLiteral("Small"));

    // Design mode shows the field's name.
    TicketLayout design;
    design.lTicketID = 2;
    design.bEditMode = true;
    QStringList names(300);
    names[6] = QStringLiteral("SalesTicket");
    design.fieldTexts = names;
    ASSERT_TRUE(design.LoadTicket(QString()));
    EXPECT_EQ(design.model.textBoxes.at(1).text, QStringLiteral("SalesTicket"));
}

TEST_F(TicketLayoutForm, ClosingTheChooserStoresNothingAndTheTicketIsNotPrinted)
{
    folder.write("tickform2.frm", SmallLayout);
    ScriptedPrompts prompts;
    prompts.ok().ok();
    onChooser([](frmPrintPreferences *chooser) { chooser->close(); });
    EXPECT_FALSE(form.Form_Load());
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(prompts.texts(),
              (QStringList{"This is the first time printing with this ticket, please set default printer to be used.",
                           "The ticket was not printed: ticket layout 2 has no printer."}));
    EXPECT_TRUE(SettingsStore::get("DAVUVAVA", "Printers", "2", "unset") == QStringLiteral("unset"));

    // The next read asks again.
    chooserShown = false;
    prompts.clear();
    prompts.ok();
    onChooser([](frmPrintPreferences *chooser) { chooser->reject(); });
    TicketLayout again;
    again.lTicketID = 2;
    ASSERT_TRUE(again.LoadTicket(QString()));
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(prompts.texts().value(0),
              "This is the first time printing with this ticket, please set default printer to be used.");
}

TEST_F(TicketLayoutForm, PrinterThatIsNotThereIsReportedAndAnotherCanBeChosen)
{
    folder.write("tickform2.frm", SmallLayout);
    SettingsStore::save("DAVUVAVA", "Printers", "2", "Front Office Printer");
    const QString pdfFolder = folder.file("tickets");
    ASSERT_TRUE(QDir().mkpath(pdfFolder));

    // No: nothing prints, the setting stays.
    {
        ScriptedPrompts prompts;
        prompts.no();
        EXPECT_FALSE(form.Form_Load());
        ASSERT_EQ(prompts.texts().size(), 1);
        EXPECT_TRUE(prompts.texts()[0].startsWith(
            "The printer \"Front Office Printer\" is not on this machine. The ticket was not printed."));
        EXPECT_EQ(prompts.seen()[0].buttons, PromptButtons::YesNo);
        EXPECT_EQ(printerSetting("2"), QStringLiteral("Front Office Printer"));
    }
    // Yes: the chooser; a PDF folder chosen there takes the ticket and becomes the layout's printer.
    ScriptedPrompts prompts;
    prompts.yes().choose(pdfFolder);
    onChooser([](frmPrintPreferences *chooser) {
        QComboBox *list = chooser->cboPrinterList;
        list->setCurrentIndex(list->findText(frmPrintPreferences::pdfFileEntry()));
        WindowInput::click(chooser->Command2);
    });
    TicketLayout second;
    second.lTicketID = 2;
    second.fieldTexts = form.fieldTexts;
    second.docName = QStringLiteral("Ticket12345");
    EXPECT_TRUE(second.Form_Load());
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(prompts.seen().value(1).kind, PromptKind::Folder);
    EXPECT_EQ(printerSetting("2"), frmPrintPreferences::pdfPrinterName(pdfFolder));
    const QList<PdfWord> words = pdfWords(pdfFolder + "/Ticket12345.pdf");
    QStringList texts;
    for (const PdfWord &w : words)
        texts << w.text;
    EXPECT_EQ(texts, (QStringList{"Ticket:", "12,345"}));
}

TEST_F(TicketLayoutForm, PrinterOfALayoutCanBeChangedLater)
{
    SettingsStore::save("DAVUVAVA", "Printers", "2", "Old Printer");
    ScriptedPrompts prompts;
    prompts.choose(folder.path());
    onChooser([](frmPrintPreferences *chooser) {
        chooser->cboPrinterList->setCurrentIndex(chooser->cboPrinterList->findText(frmPrintPreferences::pdfFileEntry()));
        WindowInput::click(chooser->Command2);
    });
    EXPECT_TRUE(TicketPrinters::change(2));
    EXPECT_EQ(printerSetting("2"), frmPrintPreferences::pdfPrinterName(folder.path()));

    // Closed without OK: the setting stays.
    onChooser([](frmPrintPreferences *chooser) { chooser->close(); });
    EXPECT_FALSE(TicketPrinters::change(2));
    EXPECT_EQ(printerSetting("2"), frmPrintPreferences::pdfPrinterName(folder.path()));
}

TEST_F(TicketLayoutForm, EachPrintIntoThePdfFolderIsAFileOfItsOwnNamedByTheTicket)
{
    folder.write("tickform2.frm", SmallLayout);
    const QString pdfFolder = folder.file("tickets");
    ASSERT_TRUE(QDir().mkpath(pdfFolder));
    SettingsStore::save("DAVUVAVA", "Printers", "2", frmPrintPreferences::pdfPrinterName(pdfFolder));
    ScriptedPrompts prompts;
    // Ticket 10451, ticket 10452, then 10451 again (a reprint): none replaces an earlier file.
    const struct {
        const char *ticket, *file, *printed;
    } prints[] = {{"10451", "Ticket10451.pdf", "10,451"},
                  {"10452", "Ticket10452.pdf", "10,452"},
                  {"10451", "Ticket10451 (2).pdf", "10,451"}};
    for (const auto &p : prints) {
        TicketLayout ticket;
        ticket.lTicketID = 2;
        QStringList values(300);
        values[6] = QString::fromLatin1(p.ticket);
        ticket.fieldTexts = values;
        ticket.docName = QStringLiteral("Ticket") + QString::fromLatin1(p.ticket);
        ASSERT_TRUE(ticket.Form_Load()) << p.file;
    }
    EXPECT_EQ(QDir(pdfFolder).entryList(QDir::Files, QDir::Name),
              (QStringList{"Ticket10451 (2).pdf", "Ticket10451.pdf", "Ticket10452.pdf"}));
    for (const auto &p : prints) {
        QStringList texts;
        for (const PdfWord &w : pdfWords(pdfFolder + "/" + p.file))
            texts << w.text;
        EXPECT_EQ(texts, (QStringList{"Ticket:", QString::fromLatin1(p.printed)})) << p.file;
    }
    EXPECT_TRUE(prompts.seen().isEmpty());

    // A setting that names one PDF file prints beside it; a folder that is gone is reported.
    SettingsStore::save("DAVUVAVA", "Printers", "2", frmPrintPreferences::pdfPrinterName(pdfFolder + "/all.pdf"));
    TicketLayout beside;
    beside.lTicketID = 2;
    beside.docName = QStringLiteral("Ticket10453");
    ASSERT_TRUE(beside.Form_Load());
    EXPECT_TRUE(QFile::exists(pdfFolder + "/Ticket10453.pdf"));
    SettingsStore::save("DAVUVAVA", "Printers", "2", frmPrintPreferences::pdfPrinterName(folder.file("gone")));
    prompts.no();
    TicketLayout gone;
    gone.lTicketID = 2;
    EXPECT_FALSE(gone.Form_Load());
    EXPECT_TRUE(prompts.texts().value(0).startsWith("The PDF folder \"" + folder.file("gone") + "\" is not there."))
        << prompts.texts().join(" | ").toStdString();
}

TEST_F(TicketLayoutForm, PrintedTicketLeftOnTheScreenClosesWithEscape)
{
    folder.write("tickform2.frm", SmallLayout);
    SettingsStore::save("DAVUVAVA", "Printers", "2", "somewhere");
    ScriptedPrompts prompts;
    ASSERT_TRUE(form.LoadTicket(QString()));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Small"));
    WindowInput::key(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(TicketLayoutForm, PictureThatCannotBeLoadedIsReported)
{
    SettingsStore::save("DAVUVAVA", "Printers", "2", "somewhere");
    QByteArray layout = SmallLayout;
    layout.replace("||1||1|||*|", "||1||1||C:\\pictures\\logo.png|*|");
    folder.write("tickform2.frm", layout);
    {
        ScriptedPrompts prompts;
        prompts.ok();
        ASSERT_TRUE(form.LoadTicket(QString()));
        EXPECT_EQ(prompts.texts(),
                  QStringList{"The picture C:\\pictures\\logo.png of Ticket Form tickform2.frm cannot be loaded from "
                              "the program's folder; the ticket prints without it."});
        EXPECT_TRUE(form.picture.isNull());
    }
    // A picture in the program's folder loads without a word.
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(folder.file("logo.png")));
    layout.replace("C:\\pictures\\logo.png", "logo.png");
    folder.write("tickform2.frm", layout);
    ScriptedPrompts prompts;
    TicketLayout second;
    second.lTicketID = 2;
    ASSERT_TRUE(second.LoadTicket(QString()));
    EXPECT_EQ(second.picture.size(), QSize(20, 10));
    EXPECT_EQ(TicketPrintState::instance().TicketImageFile, QStringLiteral("logo.png"));
}

TEST_F(TicketLayoutForm, SavingReplacesTheFileWholeOrNotAtAll)
{
    const QString path = folder.write("tickform3.frm", SmallLayout);
    TicketLayoutModel m;
    TicketLayoutFile::read(QString::fromLatin1(SmallLayout), m);
    m.labels.at(1).caption = QStringLiteral("Net || tons");
    QString error;
    EXPECT_FALSE(TicketLayoutStore::save(path, m, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Label 1's caption holds \"Net || tons\""))) << error.toStdString();
    EXPECT_EQ(folder.read("tickform3.frm"), SmallLayout);

    EXPECT_FALSE(TicketLayoutStore::save(folder.file("no such folder/tickform3.frm"), m, &error));
    EXPECT_FALSE(error.isEmpty());

    m.labels.at(1).caption = QStringLiteral("Net tons \u20ac");
    ASSERT_TRUE(TicketLayoutStore::save(path, m, &error)) << error.toStdString();
    QByteArray expected = SmallLayout;
    expected.replace("Ticket:", "Net tons \x80");
    EXPECT_EQ(folder.read("tickform3.frm"), expected);
}

TEST_F(TicketLayoutForm, DataBoxesPastThe500thAreLeftOutWithAWord)
{
    SettingsStore::save("DAVUVAVA", "Printers", "2", "somewhere");
    QByteArray layout = "FORM||0||0||5000||3000||Many||16777215|*|";
    for (int i = 1; i <= 501; ++i)
        layout += "T||" + QByteArray::number(i) + "||0||0||0||100||100||DejaVu Sans||8||0||0||0||0||0||||7|*|\r\n";
    folder.write("tickform2.frm", layout);
    ScriptedPrompts prompts;
    prompts.ok();
    ASSERT_TRUE(form.LoadTicket(QString()));
    EXPECT_EQ(form.model.textBoxCount(), 500);
    EXPECT_EQ(prompts.texts(),
              QStringList{"Ticket Form tickform2.frm holds more than 500 data boxes; those past the 500th (1) are left out."});
}
