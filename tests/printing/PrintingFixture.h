#pragma once
// What the printing tests share: a clean printer setting for each layout, the printer chooser
// answered through its own controls, and the PDF files the print queue writes read back.
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <gtest/gtest.h>

class frmPrintPreferences;

// The CUPS queue that writes PDF files (scripts/cups-pdf-queue) and its output folder.
inline const QString PdfQueue = QStringLiteral("davuvava-pdf");
inline const QString PdfQueueFolder = qEnvironmentVariableIsSet("DAVUVAVA_PDF_DIR")
    ? qEnvironmentVariable("DAVUVAVA_PDF_DIR")
    : QStringLiteral("/var/spool/cups-pdf/davuvava-pdf");

class PrintingFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `act` on the printer chooser once it shows (modally); chooserShown tells whether it did.
    void onChooser(std::function<void(frmPrintPreferences *)> act);
    bool chooserShown = false;

    // Fails unless the PDF queue is there (scripts/test makes it); copies the demo plant's
    // "tickform2.frm" into the test's folder.
    void UseQueueAndDemoLayout();

    TempFolder folder;
};

// Runs `act` on the printer chooser once it shows (modally), setting *shown.
void onPrinterChooser(std::function<void(frmPrintPreferences *)> act, bool *shown);

// A word of a PDF page as pdftotext -bbox gives it, in points from the page's top left corner.
struct PdfWord {
    QString text;
    QRectF box;
};
QList<PdfWord> pdfWords(const QString &pdf);
// The words whose centre lies in a box of the layout (twips from the page's top left corner),
// joined by blanks.
QString wordsInBox(const QList<PdfWord> &words, double left, double top, double width, double height);
// The first page at 144 dots per inch: 10 twips per pixel.
QImage pdfPage(const QString &pdf);
// Waits (at most 30 s) for the queue to finish a PDF file whose name starts with `job`; its path,
// or "" when none came.
QString waitForQueuePdf(const QString &job);
// How many PDF files the queue has made whose names start with `job`.
int pdfCount(const QString &job);
// A job name no other run uses.
QString uniqueJobName(const QString &what);
