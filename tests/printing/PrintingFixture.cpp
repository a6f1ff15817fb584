/*
 * Puts the saved printer choices and the print state back to a blank start around each test, then
 * lets tests check real printed output. A test prints under a unique job name, waits for the
 * queue's PDF with that prefix, and reads it back through the poppler command line tools, either
 * as positioned words or as a page image. The job name is the only link between a print request
 * and its file.
 */
#include "PrintingFixture.h"

#include "platform/SettingsStore.h"
#include "printing/core/TicketPrintState.h"
#include "printing/frmPrintPreferences.h"
#include "support/WhileShown.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

void PrintingFixture::SetUp()
{
    // With no printer stored, a layout counts as never printed, so a test that wants no chooser
    // must save one after SetUp.
    for (const QString &layout : {QStringLiteral("2"), QStringLiteral("5")})
        SettingsStore::remove(QStringLiteral("DAVUVAVA"), QStringLiteral("Printers"), layout);
    TicketPrintState::reset();
}

void PrintingFixture::TearDown() { TicketPrintState::reset(); }

void PrintingFixture::UseQueueAndDemoLayout()
{
    // An unknown queue yields a null printer info with an empty name. ASSERT leaves only this
    // function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(QPrinterInfo::printerInfo(PdfQueue).printerName() == PdfQueue)
        << "no print queue " << PdfQueue.toStdString() << ": run scripts/cups-pdf-queue";
    QFile::copy(QStringLiteral(DAVUVAVA_SOURCE_DIR "/demo/tickform2.frm"), folder.file("tickform2.frm"));
}

void PrintingFixture::onChooser(std::function<void(frmPrintPreferences *)> act)
{
    onPrinterChooser(std::move(act), &chooserShown);
}

void onPrinterChooser(std::function<void(frmPrintPreferences *)> act, bool *shown)
{
    // The flag's address is kept until the chooser shows, so it must outlive this call.
    whenModalShows<frmPrintPreferences>(*qApp, [shown, act](frmPrintPreferences *chooser) {
        *shown = true;
        act(chooser);
    });
}

QList<PdfWord> pdfWords(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(5);
        text.replace(QLatin1String("&amp;"), QLatin1String("&"));
        out.append({text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                 QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return out;
}

QString wordsInBox(const QList<PdfWord> &words, double left, double top, double width, double height)
{
    // A point is 20 twips: a box at 9720, 800 sized 1800 x 270 becomes 486, 40 sized 90 x 13.5.
    const QRectF box(left / 20, top / 20, width / 20, height / 20);
    QStringList text;
    for (const PdfWord &w : words)
        if (box.contains(w.box.center()))
            text << w.text;
    return text.join(u' ');
}

QImage pdfPage(const QString &pdf)
{
    const QString base = QDir::temp().filePath(QFileInfo(pdf).completeBaseName() + QStringLiteral("-page"));
    QProcess p;
    // With -singlefile the tool writes exactly base + ".png", without a page number.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, base});
    p.waitForFinished(30000);
    // The constructor reads the whole image, so the file can go right after; a failed load gives a
    // null image.
    QImage page(base + QStringLiteral(".png"));
    QFile::remove(base + QStringLiteral(".png"));
    return page;
}

QString waitForQueuePdf(const QString &job)
{
    QString found;
    const bool complete = QTest::qWaitFor(
        [&] {
            const QFileInfoList files =
                QDir(PdfQueueFolder).entryInfoList({job + QStringLiteral("*.pdf")}, QDir::Files);
            // cups-pdf writes the file first for its owner only; it is complete once all may read it.
            for (const QFileInfo &f : files)
                if (f.permissions() & QFileDevice::ReadOther) {
                    found = f.filePath();
                    return true;
                }
            return false;
        },
        30000);
    return complete ? found : QString();
}

int pdfCount(const QString &job)
{
    // Unlike waitForQueuePdf, this also counts files still being written.
    return QDir(PdfQueueFolder).entryList({job + QStringLiteral("*.pdf")}, QDir::Files).size();
}

QString uniqueJobName(const QString &what)
{
    return QStringLiteral("%1-%2-%3").arg(what).arg(QCoreApplication::applicationPid()).arg(
        QDateTime::currentMSecsSinceEpoch());
}
