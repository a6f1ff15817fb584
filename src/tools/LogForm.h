#pragma once
#include <QString>
#include <QWidget>

class QFrame;
class QPushButton;
class QTableWidget;
class TickGridForm;

// The edit history of a grid form's data file: one row per added, deleted or replaced record
// and two rows (before, after) per changed one, the record's values spread over the file's
// columns. It reads a private copy of the file's edit log with the grid form's edits not yet
// logged added, so the log itself is only ever deleted: by "Clear History", once Ctrl+F2 has
// made it available and the user has confirmed. Not modal; a window of the grid form's own that
// closes with it.
class LogForm : public QWidget {
    Q_OBJECT
public:
    // Opens a viewer on `owner`'s edit log ("stfTruck.log" beside "stfTruck.dat").
    static LogForm *ShowFor(TickGridForm *owner);

    // The viewer for `owner`'s file, a window of `owner`'s; it reads `owner` only while ReadLog
    // reads the log.
    explicit LogForm(TickGridForm *owner);
    // Shows the history of the log File (with the owner's unlogged edits); a log that cannot be
    // read is reported and the window closes.
    void ReadLog(const QString &File);

    void cmdClear_Click();
    void cmdClose_Click();

    // The grid's text; row 0 is the title row.
    QString TextMatrix(int row, int col) const;
    int Rows() const;
    int Cols() const;
    int LeftCol() const;
    void SetLeftCol(int col);

    QTableWidget *grid = nullptr;
    QFrame *frmControls = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdClear = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The log with the owner's unlogged edits, read from a private copy; none when neither
    // exists or it cannot be read (`error` says why).
    std::optional<QString> readCopy(const QString &File, QString &error) const;
    void showError(const QString &description);
    void widen(int col, const QString &text);

    TickGridForm *m_owner = nullptr; // used while the log is read
    int m_lastCol = -1;              // the owner's last column
    QString m_file;
};
