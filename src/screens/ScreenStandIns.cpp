/*
 * Imitates the tab strip, picture view and list button with standard Qt widgets, each wrapped in a
 * layout. Callers count tabs and choices from 1, while the tab bar and the lists inside count from
 * 0, so the methods convert between them. User actions surface as the TabChange and
 * SelectionChange signals.
 */
#include "screens/ScreenStandIns.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// Sets both roles because buttons paint from Button and other widgets from Window.
void paintBack(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Button, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
void paintText(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}
} // namespace

StandInTabControl::StandInTabControl(QWidget *parent) : QWidget(parent), m_bar(new QTabBar(this))
{
    // Added before the connection below: the first tab becomes current and would otherwise emit
    // TabChange during construction.
    m_bar->addTab(QStringLiteral("Tab 1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addStretch();
    connect(m_bar, &QTabBar::currentChanged, this, [this] {
        bool cancel = false;
        emit TabChange(cancel);
    });
}
void StandInTabControl::SetBackColor(const QColor &colour) { paintBack(this, colour); }
void StandInTabControl::SetForeColor(const QColor &colour) { paintText(this, colour); }
int StandInTabControl::SelectedTab() const { return m_bar->currentIndex() + 1; }
void StandInTabControl::SetSelectedTab(int value)
{
    // A number outside 1 to Tabs() leaves the selection as it is.
    if (value >= 1 && value <= Tabs())
        m_bar->setCurrentIndex(value - 1);
}
QString StandInTabControl::TabCaption(int TabNum) const
{
    // -1 stands for the current tab; other numbers are converted, so 3 reads index 2. Qt returns
    // an empty string for an index out of range.
    return m_bar->tabText(TabNum == -1 ? m_bar->currentIndex() : TabNum - 1);
}
void StandInTabControl::SetTabCaption(const QString &text, int TabNum)
{
    m_bar->setTabText(TabNum == -1 ? m_bar->currentIndex() : TabNum - 1, text);
}
int StandInTabControl::Tabs() const { return m_bar->count(); }
void StandInTabControl::SetTabs(int value)
{
    // At least one tab remains, even for 0 or a negative count.
    value = std::max(value, 1);
    // Tabs go from the end, so the ones kept hold their numbers and captions. Growing from 2 to 4
    // adds "Tab 3" and "Tab 4".
    while (m_bar->count() > value)
        m_bar->removeTab(m_bar->count() - 1);
    while (m_bar->count() < value)
        m_bar->addTab(QStringLiteral("Tab %1").arg(m_bar->count() + 1));
}

StandInPicView::StandInPicView(QWidget *parent)
    : QWidget(parent), m_check(new QCheckBox(this)), m_picture(new QLabel(this))
{
    m_check->setChecked(true);
    m_check->hide();
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_check);
    layout->addWidget(m_picture, 1);
}
void StandInPicView::SetBackColor(const QColor &colour) { paintBack(this, colour); }
void StandInPicView::SetForeColor(const QColor &colour) { paintText(this, colour); }
void StandInPicView::SetBorderStyle(int style) { m_picture->setFrameShape(style ? QFrame::Box : QFrame::NoFrame); }
bool StandInPicView::LoadFile(const QString &name)
{
    // Loaded into a local first, so a failure returns with the picture and name untouched. An
    // empty name skips the load and shows the null pixmap.
    QPixmap picture;
    if (!name.isEmpty() && !picture.load(name))
        return false;
    m_picture->setPixmap(picture);
    m_FileName = name;
    return true;
}
void StandInPicView::SetHasCheck(bool on)
{
    m_HasCheck = on;
    m_check->setVisible(on);
}
int StandInPicView::Value() const { return m_check->isChecked() ? 1 : 0; }
// Only 1 checks the box; any other value clears it.
void StandInPicView::SetValue(int value) { m_check->setChecked(value == 1); }
QString StandInPicView::Caption() const { return m_check->text(); }
void StandInPicView::SetCaption(const QString &text) { m_check->setText(text); }

StandInListButton::StandInListButton(QWidget *parent) : QWidget(parent), m_button(new QPushButton(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
}
// Appends to both lists, keeping a choice and its output at the same index as long as outputs are
// not added separately.
void StandInListButton::AddChoice(const QString &Choice, const QString &OutputVal)
{
    m_choices.append(Choice);
    m_outputs.append(OutputVal);
}
void StandInListButton::GetOutput(QStringList &SelOutputList) const
{
    // Adds to the caller's list without clearing it and skips numbers out of range: with three
    // outputs, a selection of 2 and 5 adds only the second output.
    for (int n : m_selection)
        if (n >= 1 && n <= m_outputs.size())
            SelOutputList.append(m_outputs[n - 1]);
}
void StandInListButton::SetBackColor(const QColor &colour) { paintBack(m_button, colour); }
QString StandInListButton::Caption() const { return m_button->text(); }
void StandInListButton::SetCaption(const QString &text) { m_button->setText(text); }
void StandInListButton::AddOutput(const QString &Output, int Index)
{
    // The default of -1, or an index at or past the end, appends; otherwise later outputs move up
    // by one. The choices are not touched, so the two counts can differ.
    if (Index < 0 || Index >= m_outputs.size())
        m_outputs.append(Output);
    else
        m_outputs.insert(Index, Output);
}
void StandInListButton::choose(const QList<int> &selection)
{
    // Stored before the signal so that handlers reading Selection or GetOutput see the new choice.
    m_selection = selection;
    emit SelectionChange();
}
