/*
 * A printer name here is one string with two meanings: a print queue's own name, or a prefix
 * followed by a folder path. The constructor builds the dialog and fills the list through
 * Form_Load; Command2_Click turns the chosen entry into such a string and puts it in
 * TicketPrintState. The static functions build that string, take the folder back out of it and
 * find a free file name in the folder.
 */
#include "printing/frmPrintPreferences.h"

#include "platform/ScreenPlace.h"
#include "platform/core/Prompts.h"
#include "printing/core/TicketPrintState.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Written by pdfPrinterName and cut off again by pdfFolderOf; a name made with another prefix
// would be read as a queue.
const QString PdfPrefix = QStringLiteral("pdf:");
}

frmPrintPreferences::frmPrintPreferences(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ticket Printer Settings"));
    setModal(true);
    lblAssign = new QLabel(QStringLiteral("Assign this ticket to printer:"), this);
    cboPrinterList = new QComboBox(this);
    cboPrinterList->setObjectName(QStringLiteral("cboPrinterList"));
    Command2 = new QPushButton(QStringLiteral("OK"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblAssign);
    layout->addWidget(cboPrinterList);
    layout->addWidget(Command2, 0, Qt::AlignRight);
    connect(Command2, &QPushButton::clicked, this, &frmPrintPreferences::Command2_Click);
    Form_Load();
    // As wide as its title and its longest printer name.
    cboPrinterList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ScreenPlace::fitTitle(*this);
}

QString frmPrintPreferences::pdfFileEntry() { return QStringLiteral("PDF file..."); }

QString frmPrintPreferences::pdfPrinterName(const QString &folder) { return PdfPrefix + folder; }

QString frmPrintPreferences::pdfFolderOf(const QString &printerName)
{
    if (!printerName.startsWith(PdfPrefix))
        return {};
    // "pdf:C:/Tickets" gives "C:/Tickets", and so does "pdf:C:/Tickets/a.pdf" unless a.pdf is
    // itself a folder.
    const QString path = printerName.mid(PdfPrefix.size());
    // A setting of an earlier version names one PDF file: its folder takes the prints.
    return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) && !QFileInfo(path).isDir()
               ? QFileInfo(path).absolutePath()
               : path;
}

QString frmPrintPreferences::pdfFileFor(const QString &folder, const QString &docName)
{
    const QDir dir(folder);
    QString file = dir.filePath(docName + QStringLiteral(".pdf"));
    // With "Ticket7.pdf" and "Ticket7 (2).pdf" present, copy reaches 3. The file is not created
    // here, so the name stays free only until something is written to it.
    for (int copy = 2; QFileInfo::exists(file); ++copy)
        file = dir.filePath(QStringLiteral("%1 (%2).pdf").arg(docName).arg(copy));
    return file;
}

void frmPrintPreferences::Form_Load()
{
    cboPrinterList->clear();
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    cboPrinterList->addItems(printers);
    if (printers.isEmpty())
        lblAssign->setText(QStringLiteral("This machine has no printer. Assign this ticket to a PDF file:"));
    // Added after the queues, so the list is never empty and index 0 is the first queue or, with
    // none, this entry.
    cboPrinterList->addItem(pdfFileEntry());
    cboPrinterList->setCurrentIndex(0);
}

void frmPrintPreferences::Command2_Click()
{
    QString name = cboPrinterList->currentText();
    if (name == pdfFileEntry()) {
        const QString folder = Prompts::folder(QStringLiteral("Print tickets into PDF files in the folder"), QString());
        // Returning before the assignment below keeps the shared printer name unchanged.
        if (folder.isEmpty())
            return; // the chooser stays open
        name = pdfPrinterName(folder);
    }
    TicketPrintState::instance().TicketPrinterName = name;
    accept();
}
