/*
 * Joins a QTabBar strip and a framed label into one control whose tab numbers start at 1, while
 * the strip counts from 0. m_SelectedTab leads and the strip follows: a pick on the strip arrives
 * in TabBar_Change and goes through SetSelectedTab, as a host's call does, so that TabChange is
 * raised in one place before RefreshTabs sets the strip. Code here that adds, removes or selects
 * tabs blocks the strip's signals first, or its own change would come back as a user's pick. Mouse
 * events of both children pass through eventFilter, which raises the mouse signals and colours
 * captions.
 */
#include "screens/TabControl.h"

#include "screens/MouseCodes.h"
#include "screens/ScreenTwips.h"
#include "screens/core/ControlError.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>

TabControl::TabControl(QWidget *parent) : QWidget(parent)
{
    m_tabBar = new QTabBar(this);
    m_tabBar->setObjectName(QStringLiteral("picTab"));
    m_tabBar->setUsesScrollButtons(true);
    m_tabBar->setExpanding(false);
    m_tabBar->setElideMode(Qt::ElideNone);
    m_tabBar->setDrawBase(false);
    // Without tracking, moves arrive only while a button is down, and captions would not light up
    // under a bare pointer.
    m_tabBar->setMouseTracking(true);
    m_tabBar->setFocusPolicy(Qt::StrongFocus); // a click on a tab gives it the focus
    m_tabBar->installEventFilter(this);
    cmdMain = new QLabel(this);
    cmdMain->setObjectName(QStringLiteral("cmdMain"));
    cmdMain->setFrameStyle(QFrame::Panel | QFrame::Raised);
    cmdMain->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdMain->setAutoFillBackground(true);
    cmdMain->setMouseTracking(true);
    cmdMain->installEventFilter(this);
    m_ForeColor = palette().color(QPalette::ButtonText);
    m_TextHLColor = palette().color(QPalette::Highlight);
    SetBackColor(palette().color(QPalette::Button));

    // The tabs are built once, from the tab list.
    for (const QString &caption : m_TabList.split(QLatin1Char(';')))
        AddTab(caption);
    // From here on the number is never 0 again, which RefreshTabs and SetSelectedTab need to do
    // their work. The signal is connected only after the strip shows tab 1.
    m_SelectedTab = 1;
    RefreshTabs();
    connect(m_tabBar, &QTabBar::currentChanged, this, &TabControl::TabBar_Change);
    resize(300, 200);
}

QColor TabControl::BackColor() const { return cmdMain->palette().color(QPalette::Window); }

// The colour goes to the body, the strip and the control itself, so that the bare area beside the
// tabs matches. BackColor reads it back from the body.
void TabControl::SetBackColor(const QColor &colour)
{
    QPalette p = cmdMain->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Button, colour);
    cmdMain->setPalette(p);
    m_tabBar->setPalette(p);
    QPalette own = palette();
    own.setColor(QPalette::Window, colour);
    setPalette(own);
}

void TabControl::SetForeColor(const QColor &colour)
{
    m_ForeColor = colour;
    for (int i = 0; i < m_tabBar->count(); ++i)
        m_tabBar->setTabTextColor(i, colour);
}

QFont TabControl::Font() const { return m_tabBar->font(); }

void TabControl::SetFont(const QFont &font)
{
    m_tabBar->setFont(font);
    RefreshTabs();
    LayoutControl();
}

QPixmap TabControl::Picture() const { return cmdMain->pixmap(); }

void TabControl::SetPicture(const QPixmap &picture) { cmdMain->setPixmap(picture); }

void TabControl::SetSelectedTab(int value)
{
    // 0 stands for a control still being built.
    if (m_SelectedTab == 0)
        return;
    if (validTab(value)) {
        const int old = m_SelectedTab;
        // Stored before the signal, so that a host reading SelectedTab in its handler sees the new
        // tab; a refusal puts the old number back.
        m_SelectedTab = value;
        if (old != value) {
            bool Cancel = false;
            emit TabChange(Cancel);
            if (Cancel)
                m_SelectedTab = old;
        }
    }
    // Runs for a refused or invalid number too: after a refused click the strip already shows the
    // new tab and has to be turned back.
    RefreshTabs();
}

// The user picked a tab on the strip (mouse, keys or wheel): the same as setting SelectedTab,
// so the host may refuse it and the strip then shows the previous tab again.
void TabControl::TabBar_Change(int index)
{
    // Index 2 with tab 3 selected is already in step and needs nothing.
    if (index + 1 != m_SelectedTab)
        SetSelectedTab(index + 1);
}

int TabControl::border() const { return TwipsToPixels(*this, 30); }

// With the control at x 10, the body at 0 and a border of 2, the client area starts at 12. The
// position is right only after LayoutControl has placed the body.
int TabControl::ClientLeft() const { return x() + cmdMain->x() + border(); }
int TabControl::ClientTop() const { return y() + cmdMain->y() + border(); }
int TabControl::ClientWidth() const { return width() - 2 * border(); }
// Taken from the body, not the control, because the tab row uses up part of the control's height.
int TabControl::ClientHeight() const { return cmdMain->height() - 2 * border(); }

QString TabControl::TabCaption(int TabNum) const
{
    if (TabNum == -1)
        TabNum = m_SelectedTab;
    return validTab(TabNum) ? m_tabBar->tabText(TabNum - 1) : QString();
}

void TabControl::SetTabCaption(const QString &text, int TabNum)
{
    if (TabNum == -1)
        TabNum = m_SelectedTab;
    if (!validTab(TabNum))
        return;
    m_tabBar->setTabText(TabNum - 1, text);
    RefreshTabs();
    LayoutControl();
}

QRect TabControl::faceRect(int TabNum) const
{
    const int tab = validTab(TabNum) ? TabNum : m_SelectedTab;
    const QRect r = m_tabBar->tabRect(tab - 1);
    const int b = border();
    // tabRect is relative to the strip, so both offsets are added. A tab at (60, 0) sized 50 by
    // 24, in a control at (10, 20) with a border of 2, gives left 72, top 22, width 46 and height
    // 20.
    return r.translated(pos() + m_tabBar->pos()).adjusted(b, b, -b, -b);
}

int TabControl::TabWidth(int TabNum) const { return faceRect(TabNum).width(); }
int TabControl::TabHeight(int TabNum) const { return faceRect(TabNum).height(); }
int TabControl::TabTop(int TabNum) const { return faceRect(TabNum).top(); }
int TabControl::TabLeft(int TabNum) const { return faceRect(TabNum).left(); }

int TabControl::Tabs() const { return m_tabBar->count(); }

void TabControl::SetTabs(int value)
{
    if (value < 0)
        throw ControlError{380, QStringLiteral("TabCtl"), QStringLiteral("Invalid property value")};
    value = qMax(value, 1);
    {
        // Removing the current tab makes the strip choose another and signal it; blocked, no
        // TabChange reaches the host.
        const QSignalBlocker quiet(m_tabBar);
        while (m_tabBar->count() > value)
            m_tabBar->removeTab(m_tabBar->count() - 1);
    }
    // With two tabs and a value of 4 this adds "Tab 3" and "Tab 4".
    while (m_tabBar->count() < value)
        AddTab(QStringLiteral("Tab %1").arg(m_tabBar->count() + 1));
    // Must come before RefreshTabs, which would otherwise ask the strip for a tab that is gone.
    if (m_SelectedTab > value)
        m_SelectedTab = 1;
    RefreshTabs();
    m_TabList = JoinTabCaptions();
    LayoutControl();
}

void TabControl::SetTabNameList(const QString &list)
{
    const QStringList pieces = list.split(QLatin1Char(';'));
    for (int k = 0; k < pieces.size() && k < Tabs(); ++k)
        m_tabBar->setTabText(k, pieces[k]);
    // Read back from the strip, not copied from the argument: "A;B;C" on two tabs is kept as
    // "A;B", and "A" on two tabs keeps the second caption.
    m_TabList = JoinTabCaptions();
    RefreshTabs();
}

QString TabControl::TabInfo(int TabNum) const
{
    if (!validTab(TabNum))
        throw ControlError{42677, QStringLiteral("TabCtl"),
                           QStringLiteral("Tab Number %1 does not exist.").arg(TabNum)};
    return m_tabBar->tabData(TabNum - 1).toString();
}

void TabControl::SetTabInfo(int TabNum, const QString &info)
{
    if (!validTab(TabNum))
        throw ControlError{42678, QStringLiteral("TabCtl"),
                           QStringLiteral("Tab Number %1 does not exist.").arg(TabNum)};
    m_tabBar->setTabData(TabNum - 1, info);
}

void TabControl::AddTab(const QString &caption)
{
    // The first tab added to an empty strip becomes current and would signal that. The callers see
    // to the selection, m_TabList and the layout.
    const QSignalBlocker quiet(m_tabBar);
    const int index = m_tabBar->addTab(caption);
    m_tabBar->setTabData(index, QString());
    m_tabBar->setTabTextColor(index, m_ForeColor);
}

// Shows the selected tab raised and in view.
void TabControl::RefreshTabs()
{
    if (m_SelectedTab < 1)
        return;
    const QSignalBlocker quiet(m_tabBar);
    m_tabBar->setCurrentIndex(m_SelectedTab - 1);
}

void TabControl::LayoutControl()
{
    // The body starts under the tab row's lowest pixels, so that the selected tab, drawn over
    // it, joins the body.
    const int rowHeight = m_tabBar->sizeHint().height();
    m_tabBar->setGeometry(0, 0, width(), rowHeight);
    // With a row of 24 pixels and a border of 2 the body starts at 22, and a control 200 high
    // leaves it 178. qMax keeps the height from going negative in a control lower than its row.
    const int bodyTop = rowHeight - border();
    cmdMain->setGeometry(0, bodyTop, width(), qMax(0, height() - bodyTop));
    cmdMain->setLineWidth(border());
    // The body was created after the strip and so lies above it until the strip is raised.
    m_tabBar->raise();
}

void TabControl::HoverTab(int tab)
{
    // The range is checked because SetTabs may have removed the tab last highlighted.
    if (m_HotTab != tab && m_HotTab >= 1 && m_HotTab <= Tabs())
        m_tabBar->setTabTextColor(m_HotTab - 1, m_ForeColor);
    // Compares colours, not m_HotTab, which UnhoverTabs leaves as it is: a mouse returning to the
    // same tab lights it again, and further moves over it set nothing.
    if (m_HighlightText && m_tabBar->tabTextColor(tab - 1) != m_TextHLColor)
        m_tabBar->setTabTextColor(tab - 1, m_TextHLColor);
    m_HotTab = tab;
}

void TabControl::UnhoverTabs()
{
    if (m_HotTab >= 1 && m_HotTab <= Tabs() && m_tabBar->tabTextColor(m_HotTab - 1) != m_ForeColor)
        m_tabBar->setTabTextColor(m_HotTab - 1, m_ForeColor);
}

// Only watches: each path ends in the base filter, which returns false, so the strip still gets
// the event afterwards. That is why MouseDown precedes the TabChange of the same click.
bool TabControl::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == cmdMain && type == QEvent::MouseMove) {
        for (int i = 0; i < m_tabBar->count(); ++i)
            m_tabBar->setTabTextColor(i, m_ForeColor);
        return QWidget::eventFilter(watched, event);
    }
    // Off the tab row (onto a page the host laid over the body, say) is as off the tabs.
    if (watched == m_tabBar && type == QEvent::Leave)
        UnhoverTabs();
    // Past this test the event is one of three mouse types, which the cast below relies on.
    if (watched != m_tabBar ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return QWidget::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint at = mouse->position().toPoint();
    const int index = m_tabBar->tabAt(at);
    if (index < 0) {
        if (type == QEvent::MouseMove)
            UnhoverTabs(); // the bare strip beside the tabs
        return QWidget::eventFilter(watched, event);
    }
    const QPoint inTab = at - m_tabBar->tabRect(index).topLeft();
    const int shift = MouseShiftCode(mouse->modifiers());
    if (type == QEvent::MouseButtonPress)
        emit MouseDown(MouseButtonCode(mouse->button()), shift, inTab.x(), inTab.y());
    else if (type == QEvent::MouseMove) {
        // A move event has no single button that caused it, so the buttons held down are reported
        // instead.
        emit MouseMove(MouseButtonCode(mouse->buttons()), shift, inTab.x(), inTab.y());
        HoverTab(index + 1);
    }
    else
        emit MouseUp(MouseButtonCode(mouse->button()), shift, inTab.x(), inTab.y());
    return QWidget::eventFilter(watched, event);
}

void TabControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutControl();
}

QString TabControl::JoinTabCaptions() const
{
    QStringList captions;
    for (int i = 0; i < m_tabBar->count(); ++i)
        captions << m_tabBar->tabText(i);
    return captions.join(QLatin1Char(';'));
}
