// The ticket layout, as a weigh master changes it: Ctrl held at Save and Print opens the designer
// on layout 2; a label moved and a data box added through the designer's Control Window, the layout
// saved; the next ticket printed shows both where they were placed.
#include "ProgramRun.h"

#include <QLineEdit>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTabBar>
#include <QTest>

namespace {

// Where pdftotext -bbox puts each word (points from the page's top left corner).
QList<std::pair<QString, QRectF>> pdfWords(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<std::pair<QString, QRectF>> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return out;
}

// The words whose centre lies in a box given in twips (20 to a point).
QString wordsIn(const QList<std::pair<QString, QRectF>> &words, double left, double top, double width, double height)
{
    const QRectF box(left / 20, top / 20, width / 20, height / 20);
    QStringList found;
    for (const auto &[text, place] : words)
        if (box.contains(place.center()))
            found << text;
    return found.join(u' ');
}

void showTab(QWidget *tools, int tab)
{
    auto *tabs = ProgramRun::control<QTabWidget>(tools, "SSTab1");
    WindowInput::click(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
}

} // namespace

class TicketLayoutChange : public ProgramRun {};

TEST_F(TicketLayoutChange, MovedLabelAndAddedDataBoxPrintWhereTheyWerePlaced)
{
    QStringList pdfs;
    const int code = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        typeChoice(control<QComboBox>(w, "ComboTrucks"), "104"); // brings CITYW, W3002, CSAND
        press(control<QPushButton>(w, "CmdWeighIn"));
        press(control<QPushButton>(w, "cmdWeighOut"));
        press(control<QPushButton>(w, "cmdPricePreview"));
        QWidget *review = waitForWindow("frmTickPrint");
        ASSERT_TRUE(review);

        // Ctrl held at Save and Print: the ticket is saved, not printed, and the weigh master is
        // told so; the designer opens on layout 2, with its Control Window. The first use of the
        // layout asks for its printer.
        prompts->ok().ok();
        choosePrinterWhenAsked("davuvava-pdf");
        WindowInput::click(control<QPushButton>(review, "CmdSavePrint"), Qt::LeftButton, Qt::ControlModifier);
        QWidget *tools = waitForWindow("frmControlWindow");
        QWidget *form = waitForWindowWith("cboPrintFields");
        ASSERT_TRUE(tools && form);
        ASSERT_FALSE(prompts->texts().isEmpty());
        EXPECT_EQ(prompts->texts().first(), "Ticket 10451 is saved and was not printed: Ctrl was held down, which opens the "
                                            "ticket layout designer instead. Reprint a Ticket prints it.");

        // The label "Weigh master:" (at 720, 4520) moved down to 720, 6750, below "Received by:".
        showTab(tools, 0);
        // Its number is the one the layout file gives it ("L||<number>||<left>||<top>||...").
        QString weighMaster;
        for (const QByteArray &line : readPlantFile("tickform2.frm").split('\n'))
            if (line.startsWith("L||") && line.contains("||Weigh master:||"))
                weighMaster = QString::fromLatin1(line.split('|').value(2));
        ASSERT_FALSE(weighMaster.isEmpty()) << "no label \"Weigh master:\" in tickform2.frm";
        WindowInput::click(control<QWidget>(form, "lblPrototype_" + weighMaster), Qt::LeftButton, {}, QPoint(4, 4));
        typeOver(control<QLineEdit>(tools, "txtLabelY"), "6750");
        press(control<QPushButton>(tools, "Command15"));

        // A new data box at 720, 7020 (2000 x 270 twips) showing the truck (field 8, SalesTruck).
        showTab(tools, 1);
        const QList<QWidget *> before = form->findChildren<QWidget *>(QRegularExpression("^TxtPrototype_"));
        press(control<QPushButton>(tools, "Command4"));
        QWidget *added = nullptr;
        for (QWidget *box : form->findChildren<QWidget *>(QRegularExpression("^TxtPrototype_")))
            if (!before.contains(box))
                added = box;
        ASSERT_TRUE(added) << "Add New Textbox added no data box";
        WindowInput::click(added, Qt::LeftButton, {}, QPoint(4, 4));
        typeOver(control<QLineEdit>(tools, "txtTextHeight"), "270");
        typeOver(control<QLineEdit>(tools, "txtTextWidth"), "2000");
        typeOver(control<QLineEdit>(tools, "txtTextLeft"), "720");
        typeOver(control<QLineEdit>(tools, "txtTextTop"), "7020");
        press(control<QPushButton>(tools, "Command16"));
        WindowInput::doubleClick(added, QPoint(4, 4));
        pickInDropDown(control<QComboBox>(form, "cboPrintFields"), "8  SalesTruck");

        // Save, under the ticket layout's own name; then Close.
        prompts->acceptAllMessages();
        prompts->choose(plantFile("tickform2.frm"));
        press(control<QPushButton>(tools, "Command2"));
        const QPointer<QWidget> designer(tools);
        press(control<QPushButton>(tools, "Command3"));
        EXPECT_TRUE(waitClosed(designer));
        prompts->acceptAllMessages(false);
        prompts->clear();

        // Ctrl at Save and Print saved the ticket; Reprint a Ticket prints it on the saved layout.
        press(control<QPushButton>(review, "cmdCancel"));
        press(control<QPushButton>(w, "CmdClearScreen"));
        prompts->type("10451");
        press(control<QPushButton>(w, "CmdReprintTicket"));
        EXPECT_EQ(prompts->texts(), QStringList{"Enter Ticket to Reprint"});
        pdfs = waitForPdfs(1);
        press(control<QPushButton>(w, "cmdExit"));
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(pdfs.size(), 1);
    const auto words = pdfWords(pdfs[0]);
    // The moved label at 6750 twips; at 4520 only the weigh master's name is left.
    EXPECT_EQ(wordsIn(words, 720, 6750, 2000, 270), "Weigh master:");
    EXPECT_FALSE(wordsIn(words, 720, 4520, 6000, 270).contains("Weigh master:"));
    // The new data box shows the truck where it was placed.
    EXPECT_EQ(wordsIn(words, 720, 7020, 2000, 270), "104");
}
