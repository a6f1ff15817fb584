#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The printer chooser of a ticket layout: the machine's print queues by name, and a PDF file
// for a machine that has no printer. OK leaves the choice in the shared printer name; closing
// the window any other way leaves it as it was.
class frmPrintPreferences : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintPreferences(QWidget *parent = nullptr);

    // The entry that prints into a PDF file chosen when OK is pressed.
    static QString pdfFileEntry();
    // A printer name that stands for a PDF file, and the file it names ("" when it is a queue).
    static QString pdfPrinterName(const QString &file);
    static QString pdfFileOf(const QString &printerName);

    QComboBox *cboPrinterList = nullptr;
    QLabel *lblAssign = nullptr;
    QPushButton *Command2 = nullptr;

    void Form_Load();
    void Command2_Click();
};
