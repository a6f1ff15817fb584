#pragma once
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class TickGridForm;

// The About window of the File Maintenance window: the program's title, version and
// description, and the way into the help window of the grid form that showed it. One window
// at a time, not modal; a window of the grid form's own that closes with it.
class frmAbout : public QWidget {
    Q_OBJECT
public:
    // Shows the About window for `owner` (the one already open, brought to the front, or a new
    // one).
    static frmAbout *ShowFor(TickGridForm *owner);

    void cmdOK_Click();
    void cmdSysInfo_Click(); // "Program Help"

    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDescription = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdHelp = nullptr;

private:
    explicit frmAbout(TickGridForm *owner);
    void Form_Load();
    QPointer<TickGridForm> m_owner;
};
