// A filled ticket printed on the demo plant's layout through the CUPS queue that writes PDF
// files, read back with pdftotext and pdftoppm.
#include "PrintingFixture.h"

#include "platform/SettingsStore.h"
#include "printing/TicketLayout.h"
#include "printing/core/TicketPrintState.h"
#include "printing/frmPrintPreferences.h"
#include "support/WindowInput.h"

#include <QComboBox>
#include <QFile>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>

namespace {

// The ticket: field number, value, and the text the layout prints for it.
struct Field {
    // Field numbers count from 1, so ticketValues() keeps field 7 at index 6. A Place finds its
    // expected text by this same number.
    int number;
    // The raw text handed to the layout, before its format is applied: 46368 prints as 12/12/26,
    // 1435 as 14:35 and 33125 cents as 331.25.
    const char *value;
    const char *printed;
};
const Field ticket[] = {
    {77, "Riverside Sand & Gravel", "Riverside Sand & Gravel"},
    {145, "1200 Quarry Road", "1200 Quarry Road"},
    {146, "Millbrook, OH 45011", "Millbrook, OH 45011"},
    {147, "(555) 010-2000", "(555) 010-2000"},
    {7, "1234", "1234"},
    {3, "46368", "12/12/26"},
    {51, "1435", "14:35"},
    {8, "T17", "T17"},
    {20, "Acme Paving", "Acme Paving"},
    {24, "Main Street Resurfacing", "Main Street Resurfacing"},
    {25, "57 Limestone", "57 Limestone"},
    {40, "80000", "80,000"},
    {41, "26990", "26,990"},
    {42, "53010", "53,010"},
    {127, "40", "40.00"},
    {128, "13.5", "13.50"},
    {129, "26.5", "26.50"},
    {62, "(S)", "(S)"},
    {60, "(M)", "(M)"},
    // Money is in whole cents.
    {28, "1250", "12.50"},
    {29, "33125", "331.25"},
    {31, "0", "0.00"},
    {134, "125", "1.25"},
    {82, "0", "0.00"},
    {135, "500", "5.00"},
    {136, "-75", "-0.75"},
    {66, "100000", "1,000.00"},
    {30, "2319", "23.19"},
    {32, "1234567", "12,345.67"},
    {75, "Pat Jones", "Pat Jones"},
};

// Where the demo layout puts each field (twips: left, top, width, height) and how it aligns.
struct Place {
    int number;
    // In twips, 1440 to the inch and 20 to the point. Field 7 runs from 9720 to 9720 + 1800 =
    // 11520 twips, so its right edge is at 576 points.
    double left, top, width, height;
    char align; // 'L' or 'R'
};
// Neighbouring rows touch: field 145 ends at 800 + 270 = 1070, where field 146 begins. A text
// printed one row off therefore falls in its neighbour's box and fails both comparisons.
const Place places[] = {
    {77, 720, 360, 6480, 420, 'L'},    {145, 720, 800, 6480, 270, 'L'},   {146, 720, 1070, 6480, 270, 'L'},
    {147, 720, 1340, 6480, 270, 'L'},  {7, 9720, 800, 1800, 270, 'R'},    {3, 9720, 1070, 1800, 270, 'R'},
    {51, 9720, 1340, 1800, 270, 'R'},  {8, 2160, 1880, 5760, 270, 'L'},   {20, 2160, 2150, 5760, 270, 'L'},
    {24, 2160, 2420, 5760, 270, 'L'},  {25, 2160, 2690, 5760, 270, 'L'},  {40, 2880, 3440, 2160, 270, 'R'},
    {41, 2880, 3710, 2160, 270, 'R'},  {42, 2880, 3980, 2160, 270, 'R'},  {127, 5040, 3440, 1800, 270, 'R'},
    {128, 5040, 3710, 1800, 270, 'R'}, {129, 5040, 3980, 1800, 270, 'R'}, {62, 7020, 3440, 1440, 270, 'L'},
    {60, 7020, 3710, 1440, 270, 'L'},  {28, 9000, 4520, 2520, 270, 'R'},  {29, 9000, 4790, 2520, 270, 'R'},
    {31, 9000, 5060, 2520, 270, 'R'},  {134, 9000, 5330, 2520, 270, 'R'}, {82, 9000, 5600, 2520, 270, 'R'},
    {135, 9000, 5870, 2520, 270, 'R'}, {136, 9000, 6140, 2520, 270, 'R'}, {66, 9000, 6410, 2520, 270, 'R'},
    {30, 9000, 6680, 2520, 270, 'R'},  {32, 9000, 6950, 2520, 270, 'R'},
    {75, 2520, 4520, 3600, 270, 'L'},
};

QStringList ticketValues()
{
    // Starts as 300 empty strings, so a field that the table above does not list is passed on as
    // an empty text.
    QStringList values(300);
    for (const Field &f : ticket)
        values[f.number - 1] = QString::fromUtf8(f.value);
    return values;
}

class TicketCupsPrint : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        // A fatal failure inside a helper only returns from that helper. This wrapper makes SetUp
        // return too, and the test body is then not run without its queue or layout.
        ASSERT_NO_FATAL_FAILURE(UseQueueAndDemoLayout());
    }
};

} // namespace

TEST_F(TicketCupsPrint, FilledTicketPrintsEveryFieldWhereTheLayoutPutsIt)
{
    ScriptedPrompts prompts;
    prompts.ok(); // the first-time message
    // Set before Form_Load, because the chooser comes up while that call is still running. The
    // callback picks the PDF queue and confirms it.
    onChooser([](frmPrintPreferences *chooser) {
        chooser->cboPrinterList->setCurrentIndex(chooser->cboPrinterList->findText(PdfQueue));
        WindowInput::click(chooser->Command2);
    });

    TicketLayout form;
    // The layout number is also the key its printer is kept under, hence the "2" looked up in the
    // settings below.
    form.lTicketID = 2;
    form.fieldTexts = ticketValues();
    // The PDF is found by its job name, so the name must differ from that of any earlier run.
    form.docName = uniqueJobName(QStringLiteral("ticket"));
    ASSERT_TRUE(form.Form_Load());
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(prompts.texts(),
              QStringList{"This is the first time printing with this ticket, please set default printer to be used."});
    EXPECT_EQ(SettingsStore::get("DAVUVAVA", "Printers", "2"), PdfQueue);

    // The queue works after Form_Load has returned, so the test has to wait for the file. An empty
    // path means that none came in time.
    const QString pdf = waitForQueuePdf(form.docName);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF from the queue within 30 s";
    const QList<PdfWord> words = pdfWords(pdf);
    ASSERT_FALSE(words.isEmpty());

    // Field 40, for example, gives a box at 2880 / 20 = 144 and 3440 / 20 = 172 points, 108 wide
    // and 13.5 high. Its right edge is then at 252 points.
    for (const Place &p : places) {
        // Points are twips / 20; the words of a field are those whose middle lies in its box.
        const QRectF box(p.left / 20, p.top / 20, p.width / 20, p.height / 20);
        QStringList text;
        // The rectangle around the field's words together, so that a value of several words is
        // measured as one.
        QRectF ink;
        for (const PdfWord &w : words)
            if (box.contains(w.box.center())) {
                text << w.text;
                ink = ink.isNull() ? w.box : ink.united(w.box);
            }
        QString expected;
        for (const Field &f : ticket)
            if (f.number == p.number)
                expected = QString::fromUtf8(f.printed);
        EXPECT_EQ(text.join(' '), expected) << "field " << p.number;
        // Only the edge the text is aligned to is compared. The other edge depends on how wide the
        // font draws the value.
        if (p.align == 'L')
            EXPECT_NEAR(ink.left(), box.left(), 1.0) << "field " << p.number;
        else
            EXPECT_NEAR(ink.right(), box.right(), 1.0) << "field " << p.number;
        EXPECT_GE(ink.top(), box.top() - 1.0) << "field " << p.number;
        EXPECT_LE(ink.bottom(), box.bottom() + 1.0) << "field " << p.number;
    }

    // The centred label stands in the middle of its box; no template "x" prints anywhere.
    QRectF thanks;
    for (const PdfWord &w : words) {
        EXPECT_NE(w.text, QStringLiteral("x"));
        if (w.text == QStringLiteral("Thank") || w.text == QStringLiteral("business"))
            thanks = thanks.isNull() ? w.box : thanks.united(w.box);
    }
    // The middle of the box is 720 + 5400 = 6120 twips, or 306 points. It is compared with the
    // middle of the rectangle spanning the two words found above.
    EXPECT_NEAR(thanks.center().x(), (720 + 10800 / 2) / 20.0, 1.0);

    // The opaque black rule under the weights (720, 4340, 10800 x 30 twips) fills its rectangle:
    // at 144 dots per inch, x 72 to 1152 and y 434 to 437.
    const QImage page = pdfPage(pdf);
    ASSERT_FALSE(page.isNull());
    // One pixel is 10 twips here, so the rule covers the three rows 434 to 436 and 435 is the
    // middle one. The columns are near both ends and at the centre.
    for (const int x : {75, 600, 1148})
        EXPECT_LT(qGray(page.pixel(x, 435)), 64) << x;
    // Row 428 lies between the weights, whose boxes end at 425, and the rule at 434. Column 1160
    // is 8 pixels past the rule's right end. Both must still be paper.
    EXPECT_GT(qGray(page.pixel(600, 428)), 200);
    EXPECT_GT(qGray(page.pixel(1160, 435)), 200);
    // Set this variable to any text to keep the printed page for a look at it.
    if (qEnvironmentVariableIsEmpty("DAVUVAVA_KEEP_PDF"))
        QFile::remove(pdf);
}

TEST_F(TicketCupsPrint, LayoutKeepsItsPrinterAndPrintsWithoutAsking)
{
    // With a printer already kept for layout 2, Form_Load has no reason to show the first-time
    // message or the chooser.
    SettingsStore::save("DAVUVAVA", "Printers", "2", PdfQueue);
    ScriptedPrompts prompts; // nothing may be asked
    TicketLayout form;
    form.lTicketID = 2;
    form.fieldTexts = ticketValues();
    form.docName = uniqueJobName(QStringLiteral("again"));
    ASSERT_TRUE(form.Form_Load());
    EXPECT_EQ(TicketPrintState::instance().TicketPrinterName, PdfQueue);
    const QString pdf = waitForQueuePdf(form.docName);
    ASSERT_FALSE(pdf.isEmpty());
    QFile::remove(pdf);
}

TEST_F(TicketCupsPrint, StoppedOrRefusingQueueIsReported)
{
    const struct {
        const char *queue;
        const char *problem;
    } cases[] = {{"davuvava-pdf-stopped", "The printer \"davuvava-pdf-stopped\" is stopped."},
                 {"davuvava-pdf-rejecting", "The printer \"davuvava-pdf-rejecting\" does not accept jobs."}};
    for (const auto &c : cases) {
        // The queue must exist, or the test would meet the report of a missing printer instead of
        // a stopped or refusing one.
        ASSERT_FALSE(QPrinterInfo::printerInfo(c.queue).isNull()) << "run scripts/cups-pdf-queue";
        SettingsStore::save("DAVUVAVA", "Printers", "2", c.queue);
        // New for each queue, so that the count of one message below belongs to this queue alone.
        ScriptedPrompts prompts;
        prompts.no();
        TicketLayout form;
        form.lTicketID = 2;
        form.fieldTexts = ticketValues();
        EXPECT_FALSE(form.Form_Load()) << c.queue;
        ASSERT_EQ(prompts.texts().size(), 1);
        // Only the beginning is compared; the rest of the message, which is answered with No, is
        // left open.
        EXPECT_TRUE(prompts.texts()[0].startsWith(QString::fromUtf8(c.problem) + " The ticket was not printed."))
            << prompts.texts()[0].toStdString();
    }
}
