/*
 * Readies the printing side of each test once the base window is set up, and clears it before the
 * base teardown.
 */
#include "ReviewWindowFixture.h"

#include "printing/PrintingFixture.h"
#include "printing/core/TicketPrintState.h"

#include <QFile>
#include <QPrinterInfo>

void ReviewWindowTest::SetUp()
{
    TicketingWindow::SetUp();
    // A missing queue ends SetUp here, before the reset and copy.
    ASSERT_TRUE(QPrinterInfo::printerInfo(PdfQueue).printerName() == PdfQueue)
        << "no print queue " << PdfQueue.toStdString() << ": run scripts/cups-pdf-queue";
    TicketPrintState::reset();
    // QFile::copy never overwrites, so a layout already in the folder fails the set-up.
    ASSERT_TRUE(QFile::copy(QStringLiteral(DAVUVAVA_SOURCE_DIR "/demo/tickform2.frm"),
                            folder.file(QStringLiteral("tickform2.frm"))));
}

void ReviewWindowTest::TearDown()
{
    TicketPrintState::reset();
    TicketingWindow::TearDown();
}
