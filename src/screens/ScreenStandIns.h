#pragma once
// Stand-ins for the custom screen controls (tab strip, picture view, list button) while the
// real controls are being built: the same member names for what the screen parser uses, and
// nothing else. ScreenControls.h names the classes the parser creates; pointing it at the real
// controls removes this file.
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabBar;

class StandInTabControl : public QWidget {
    Q_OBJECT
public:
    explicit StandInTabControl(QWidget *parent = nullptr);
    void SetBackColor(const QColor &colour);
    void SetForeColor(const QColor &colour);
    void SetFont(const QFont &font) { setFont(font); }
    int SelectedTab() const;
    void SetSelectedTab(int value);
    QString TabCaption(int TabNum = -1) const;
    void SetTabCaption(const QString &text, int TabNum = -1);
    int Tabs() const;
    void SetTabs(int value);
signals:
    void TabChange(bool &Cancel);
private:
    QTabBar *m_bar;
};

class StandInPicView : public QWidget {
    Q_OBJECT
public:
    explicit StandInPicView(QWidget *parent = nullptr);
    void SetBackColor(const QColor &colour);
    void SetForeColor(const QColor &colour);
    void SetFont(const QFont &font) { setFont(font); }
    void SetBorderStyle(int style);
    QString FileName() const { return m_FileName; }
    // A file that is no picture leaves the picture and FileName as they were; false then.
    bool LoadFile(const QString &name);
    bool HasCheck() const { return m_HasCheck; }
    void SetHasCheck(bool on);
    int Value() const;
    void SetValue(int value);
    QString Caption() const;
    void SetCaption(const QString &text);
    bool ChangeMenu() const { return m_ChangeMenu; }
    void SetChangeMenu(bool on) { m_ChangeMenu = on; }
private:
    QCheckBox *m_check;
    QLabel *m_picture;
    QString m_FileName;
    bool m_HasCheck = false;
    bool m_ChangeMenu = false;
};

class StandInListButton : public QWidget {
    Q_OBJECT
public:
    explicit StandInListButton(QWidget *parent = nullptr);
    void AddChoice(const QString &Choice, const QString &OutputVal);
    void GetOutput(QStringList &SelOutputList) const;
    void SetBackColor(const QColor &colour);
    void SetFont(const QFont &font) { setFont(font); }
    QString Caption() const;
    void SetCaption(const QString &text);
    int ListCount() const { return int(m_choices.size()); }
    QString Info() const { return m_Info; }
    void SetInfo(const QString &text) { m_Info = text; }
    int HelpContextID() const { return m_HelpContextID; }
    void SetHelpContextID(int id) { m_HelpContextID = id; }
    void AddOutput(const QString &Output, int Index = -1);
    QString OutputList(int Index) const { return m_outputs.value(Index); }
    void SetOutputList(int Index, const QString &Text) { m_outputs[Index] = Text; }
    int OutputCount() const { return int(m_outputs.size()); }
    const QList<int> &Selection() const { return m_selection; }
    // The user's choice (the chooser of the real control).
    void choose(const QList<int> &selection);
signals:
    void SelectionChange();
private:
    QPushButton *m_button;
    QStringList m_choices, m_outputs;
    QList<int> m_selection;
    QString m_Info;
    int m_HelpContextID = 0;
};
