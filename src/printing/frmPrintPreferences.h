#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The printer chooser of a ticket layout: the machine's print queues by name, and a folder of
// PDF files (one per print) for a machine that has no printer. OK leaves the choice in the shared printer name; closing
// the window any other way leaves it as it was.
class frmPrintPreferences : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintPreferences(QWidget *parent = nullptr);

    // The entry that prints into PDF files, in a folder chosen when OK is pressed.
    static QString pdfFileEntry();
    // A printer name that stands for a folder of PDF files, and the folder it names ("" when it
    // is a queue).
    static QString pdfPrinterName(const QString &folder);
    static QString pdfFolderOf(const QString &printerName);
    // The PDF file of a print in the folder: the print's name and ".pdf" ("Ticket10451.pdf"), or,
    // when that file is there already, the first of "Ticket10451 (2).pdf", "(3)", ... that is
    // not: no print replaces an earlier one.
    static QString pdfFileFor(const QString &folder, const QString &docName);

    QComboBox *cboPrinterList = nullptr;
    QLabel *lblAssign = nullptr;
    QPushButton *Command2 = nullptr;

    void Form_Load();
    void Command2_Click();
};
