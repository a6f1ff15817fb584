#include "printing/frmPrintPreferences.h"

#include "platform/core/Prompts.h"
#include "printing/core/TicketPrintState.h"

#include <QComboBox>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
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
}

QString frmPrintPreferences::pdfFileEntry() { return QStringLiteral("PDF file..."); }

QString frmPrintPreferences::pdfPrinterName(const QString &file) { return PdfPrefix + file; }

QString frmPrintPreferences::pdfFileOf(const QString &printerName)
{
    return printerName.startsWith(PdfPrefix) ? printerName.mid(PdfPrefix.size()) : QString();
}

void frmPrintPreferences::Form_Load()
{
    cboPrinterList->clear();
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    cboPrinterList->addItems(printers);
    if (printers.isEmpty())
        lblAssign->setText(QStringLiteral("This machine has no printer. Assign this ticket to a PDF file:"));
    cboPrinterList->addItem(pdfFileEntry());
    cboPrinterList->setCurrentIndex(0);
}

void frmPrintPreferences::Command2_Click()
{
    QString name = cboPrinterList->currentText();
    if (name == pdfFileEntry()) {
        const QString file = Prompts::saveFile(QStringLiteral("Print tickets into the PDF file"), QString(),
                                               QStringLiteral("PDF files (*.pdf)|*.pdf"));
        if (file.isEmpty())
            return; // the chooser stays open
        name = pdfPrinterName(file);
    }
    TicketPrintState::instance().TicketPrinterName = name;
    accept();
}
