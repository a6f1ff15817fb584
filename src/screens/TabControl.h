#pragma once
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QTabBar;

// A row of folder tabs over a body. The control holds no pages: it tells its host which tab is
// selected (SelectedTab, from 1), lets the host refuse a change (TabChange), and reports the
// body's inner rectangle (Client*) in the host's coordinates so that the host can lay its own
// page containers over it. A row wider than the control scrolls; the selected tab is always
// brought into view. There is always at least one tab. Measures are in pixels; the inner
// border is 30 twips (2 pixels at 96 DPI).
class TabControl : public QWidget {
    Q_OBJECT
public:
    explicit TabControl(QWidget *parent = nullptr);

    QColor BackColor() const;
    void SetBackColor(const QColor &colour);
    QColor ForeColor() const { return m_ForeColor; }
    void SetForeColor(const QColor &colour);
    QFont Font() const;
    void SetFont(const QFont &font);
    // The picture the body shows, from its top left.
    QPixmap Picture() const;
    void SetPicture(const QPixmap &picture);

    // The caption under the mouse takes TextHLColor while HighlightText is on; it turns back to
    // ForeColor when the mouse moves to another tab, the body or off the tab row. Turning
    // HighlightText off leaves a caption already highlighted as it is.
    bool HighlightText() const { return m_HighlightText; }
    void SetHighlightText(bool on) { m_HighlightText = on; }
    QColor TextHLColor() const { return m_TextHLColor; }
    void SetTextHLColor(const QColor &colour) { m_TextHLColor = colour; }

    int SelectedTab() const { return m_SelectedTab; }
    // A number of an existing tab selects it (TabChange when it differs); any other number
    // keeps the current tab. Either way the selected tab is scrolled into view.
    void SetSelectedTab(int value);

    // The body less its border, in the coordinates of the control's parent.
    int ClientLeft() const;
    int ClientTop() const;
    int ClientWidth() const;
    int ClientHeight() const;

    // TabNum -1 is the selected tab. Reading another number outside 1..Tabs gives ""; setting
    // one changes nothing. Setting does not change TabNameList.
    QString TabCaption(int TabNum = -1) const;
    void SetTabCaption(const QString &text, int TabNum = -1);
    // A tab face less its border, in the parent's coordinates; a number outside 1..Tabs gives
    // the selected tab's.
    int TabWidth(int TabNum) const;
    int TabHeight(int TabNum) const;
    int TabTop(int TabNum) const;
    int TabLeft(int TabNum) const;

    int Tabs() const;
    // Removes tabs past value or adds tabs captioned "Tab n". 0 is taken as 1; a negative count
    // raises ControlError 380 and changes nothing. A selection past the new count becomes tab 1
    // without TabChange.
    void SetTabs(int value);
    // The captions joined by ";" as last set through Tabs or TabNameList.
    QString TabNameList() const { return m_TabList; }
    // Piece k of the ";"-split text captions tab k+1 when it exists; no tab is added or removed.
    void SetTabNameList(const QString &list);

    // A text kept with each tab, "" for a new tab. Outside 1..Tabs reading raises
    // ControlError 42677 and setting 42678, source "TabCtl".
    QString TabInfo(int TabNum) const;
    void SetTabInfo(int TabNum, const QString &info);

    QTabBar *tabBar() const { return m_tabBar; }
    QLabel *body() const { return cmdMain; }

signals:
    // SelectedTab already holds the new number; setting Cancel puts the previous one back.
    void TabChange(bool &Cancel);
    // Mouse over a tab, X and Y relative to that tab; a press comes before the TabChange it
    // causes. Nothing is raised over the body or the bare strip.
    void MouseDown(int Button, int Shift, int X, int Y);
    void MouseMove(int Button, int Shift, int X, int Y);
    void MouseUp(int Button, int Shift, int X, int Y);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void TabBar_Change(int index);
    void HoverTab(int tab);
    void UnhoverTabs();
    void AddTab(const QString &caption);
    void RefreshTabs();
    void LayoutControl();
    QString JoinTabCaptions() const;
    bool validTab(int TabNum) const { return TabNum >= 1 && TabNum <= Tabs(); }
    QRect faceRect(int TabNum) const;
    int border() const;

    QTabBar *m_tabBar = nullptr;
    QLabel *cmdMain = nullptr;
    int m_SelectedTab = 0;
    QString m_TabList = QStringLiteral("Tab 1");
    QColor m_ForeColor;
    bool m_HighlightText = true;
    QColor m_TextHLColor;
    int m_HotTab = 0; // the tab whose caption the mouse last highlighted
};
