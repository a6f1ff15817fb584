#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordEntryOwner;

// Asks, while a record screen is set up, for the values of up to three fields, so that only the
// records holding them are loaded; or all records are loaded, or the program is left.
class frmLoadOnly : public QDialog {
    Q_OBJECT
public:
    explicit frmLoadOnly(RecordEntryOwner &owner, QWidget *parent = nullptr);
    ~frmLoadOnly() override;

    // Fills the window from the rest of a "loadonly:" line and shows it modally.
    static void Show(const QString &Param, RecordEntryOwner &owner);
    void Fill(const QString &Param);

    void cmdOKButton_Click();
    void cmdLoadAll_Click();
    void cmdQuit_Click();

    QLabel *lblField[3];
    QLineEdit *txtValue[3];
    QLabel *lblInfo;
    QFrame *frmWait;
    QPushButton *cmdOKButton, *cmdLoadAll, *cmdQuit;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SaveRestoreValues(bool Restore);
    void unload();

    RecordEntryOwner &m_owner;
    bool m_saved = false;
    QString m_had[3]; // the value boxes' texts as the window opened
};
