#pragma once
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TickGridForm;

// The "Replace" prompt of a replace pass: it shows a cell's current text and the text proposed
// for it and waits, without a modal loop and kept above other windows, for the user's decision.
// The rest of the program goes on running while it waits. One prompt is open at a time.
class frmReplace : public QWidget {
    Q_OBJECT
public:
    // The answer while the user has not decided, and the answer that leaves the cell alone.
    static const QString NoChange;  // "#nullChange#"
    static const QString NoReplace; // "#nullRep#"

    // Shows the prompt for the cell at Row, Col and waits for the user: the text of the "With"
    // box for "&Replace" (possibly changed or emptied by the user), "#nullRep#" for
    // "Do &Not Replace", "&Cancel Search" and the window's close box. `FieldName` labels the
    // field (its column number when empty); a date field's "With" box takes dates as every date
    // box does. When `CancelSearch` is given it tells whether the user asked to stop the whole
    // pass. The prompt is a window of `opener`, the File Maintenance window whose pass asks:
    // shown in front of it and usable while it is modal; when that window closes the prompt
    // answers as "&Cancel Search".
    static QString GetReplacement(qint32 Row, qint32 Col, const QString &Old, const QString &Default,
                                  const QString &FieldName = QString(), bool *CancelSearch = nullptr,
                                  TickGridForm *opener = nullptr);
    // The prompt now waiting for an answer, if any.
    static frmReplace *Showing();

    void cmdReplace_Click();
    void cmdNoReplace_Click();
    void cmdCancel_Click();
    void cmdFindNext_Click();

    QLabel *lblField = nullptr;
    QLineEdit *txtOld = nullptr;
    QLineEdit *txtRep = nullptr;
    QPushButton *cmdReplace = nullptr;
    QPushButton *cmdNoReplace = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdFindNext = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    explicit frmReplace(QWidget *opener);
    void answer(const QString &text);

    QString m_answer = NoChange;
    qint32 m_col = 0;
    bool m_dateColumn = false; // the field is a date: its text takes the date entry mask
    bool m_cancelSearch = false;
    bool m_closing = false;
};
