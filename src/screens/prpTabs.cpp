/*
 * Edits the tab count and captions of a TabControl on a private copy and hands them over only when
 * Apply is pressed. The captions live in m_names behind a placeholder at index 0, so the scroll
 * bar's value is directly the index of the shown caption and its maximum is the tab count; each
 * insertion and removal has to keep both in step. The scroll bar holds the current tab: a number
 * typed in the box is checked and passed to it, and tabScroll_Change then refreshes the number and
 * the caption. SelectionChanged starts a new copy and drops edits not yet applied.
 */
#include "screens/prpTabs.h"

#include "platform/core/Prompts.h"
#include "platform/core/TypedValue.h"
#include "screens/TabControl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

prpTabs::prpTabs(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("prpTabs"));
    setWindowTitle(QStringLiteral("Tabs"));
    txtTab = new QLineEdit(QStringLiteral("1"), this);
    txtTab->setObjectName(QStringLiteral("txtTab"));
    txtTab->setMaximumWidth(50);
    tabScroll = new QScrollBar(Qt::Horizontal, this);
    tabScroll->setObjectName(QStringLiteral("tabScroll"));
    tabScroll->setRange(1, 1);
    tabScroll->setMinimumWidth(80);
    txtCaption = new QLineEdit(this);
    txtCaption->setObjectName(QStringLiteral("txtCaption"));
    cmdInsert = new QPushButton(QStringLiteral("&Insert"), this);
    cmdInsert->setObjectName(QStringLiteral("cmdInsert"));
    cmdRemove = new QPushButton(QStringLiteral("&Remove"), this);
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    cmdApply = new QPushButton(QStringLiteral("&Apply"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdApply->setEnabled(false);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // QDialog would let Enter press an auto-default button; switched off, Enter in the tab box
    // just finishes the number.
    for (QPushButton *b : {cmdInsert, cmdRemove, cmdApply, cmdClose})
        b->setAutoDefault(false);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Tab:"), this), 0, 0);
    fields->addWidget(txtTab, 0, 1);
    fields->addWidget(tabScroll, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("Caption:"), this), 1, 0);
    fields->addWidget(txtCaption, 1, 1, 1, 2);
    auto *tabButtons = new QHBoxLayout;
    tabButtons->addStretch();
    tabButtons->addWidget(cmdInsert);
    tabButtons->addWidget(cmdRemove);
    auto *pageButtons = new QHBoxLayout;
    pageButtons->addStretch();
    pageButtons->addWidget(cmdApply);
    pageButtons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(tabButtons);
    layout->addStretch();
    layout->addLayout(pageButtons);

    connect(tabScroll, &QScrollBar::valueChanged, this, &prpTabs::tabScroll_Change);
    // A tab number is taken whole, when it is entered or the box is left: "12" does not show tab
    // 1 on the way.
    connect(txtTab, &QLineEdit::editingFinished, this, &prpTabs::txtTab_Change);
    // textEdited comes from typing and not from setText, so showing another tab's caption does not
    // count as an edit.
    connect(txtCaption, &QLineEdit::textEdited, this, &prpTabs::txtCaption_Change);
    connect(cmdInsert, &QPushButton::clicked, this, &prpTabs::cmdInsert_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &prpTabs::cmdRemove_Click);
    connect(cmdApply, &QPushButton::clicked, this, &prpTabs::ApplyChanges);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

prpTabs::~prpTabs()
{
    // Closing the page moves the focus out of the tab box: the page being taken down does not
    // read it any more.
    txtTab->blockSignals(true);
}

void prpTabs::SelectionChanged(TabControl *control)
{
    m_control = control;
    // Captions "A;B" become {"1", "A", "B"}, so tab 1 is index 1. With no control the text is
    // "1;", which still splits into two entries: one tab with an empty caption.
    m_names = (QStringLiteral("1;") + (control ? control->TabNameList() : QString())).split(QLatin1Char(';'));
    {
        // The signal is held back because txtTab_Change below refreshes the page once, also when
        // the value was 1 already and valueChanged would not come.
        const QSignalBlocker block(tabScroll);
        tabScroll->setRange(1, int(m_names.size() - 1));
        tabScroll->setValue(1);
    }
    txtTab->setText(QStringLiteral("1"));
    txtTab_Change();
    setChanged(false);
}

// m_control is a QPointer and turns null when the strip is destroyed, so a late Apply does
// nothing.
void prpTabs::ApplyChanges()
{
    if (!m_control)
        return;
    m_control->SetTabs(tabScroll->maximum());
    m_control->SetTabNameList(JoinTabNames());
    setChanged(false);
}

// {"1", "A", "B"} joins to "1;A;B", and mid(2) cuts the placeholder with its separator. This
// relies on the placeholder being one character long.
QString prpTabs::JoinTabNames() const { return m_names.join(QLatin1Char(';')).mid(2); }

void prpTabs::setChanged(bool changed)
{
    m_changed = changed;
    // Without a strip the edits still count in Changed(), but Apply stays disabled.
    cmdApply->setEnabled(changed && m_control);
}

void prpTabs::showNumber()
{
    const QSignalBlocker block(txtTab);
    txtTab->setText(QString::number(tabScroll->value()));
}

void prpTabs::tabScroll_Change()
{
    showNumber();
    txtCaption->setText(m_names.value(tabScroll->value()));
}

void prpTabs::txtTab_Change()
{
    // A copy, because number is a view into it and showNumber overwrites the box before the
    // message quotes the typed text.
    const QString typed = txtTab->text();
    const QStringView number = QStringView(typed).trimmed();
    // Setting the scroll bar to the value it has emits nothing, so the page is refreshed by hand;
    // this also turns " 3 " back into "3".
    if (number == QString::number(tabScroll->value())) {
        tabScroll_Change();
        return;
    }
    // Digits alone name a tab when there is one of that number; any other text is no number.
    const bool digits = !number.isEmpty() && std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool ok = false;
    // A digit string too long for 64 bits leaves ok false and is refused like a number out of
    // range. The range is checked before the cast to int.
    const qlonglong tab = digits ? number.toLongLong(&ok) : 0;
    if (ok && tab >= tabScroll->minimum() && tab <= tabScroll->maximum()) {
        tabScroll->setValue(int(tab));
        return;
    }
    // With five tabs, "9" or an empty box gets the range text; "abc" gets the general refusal for
    // a count.
    const QString words = digits || number.isEmpty()
                              ? QStringLiteral("is not a tab: type a number from %1 to %2")
                                    .arg(tabScroll->minimum())
                                    .arg(tabScroll->maximum())
                              : TypedValue::Refusal({TypedValue::Kind::Count}, number);
    // The valid number goes back before the message, so an editingFinished raised while the
    // message takes the focus finds nothing to refuse.
    showNumber();
    TypedValue::Tell(TypedValue::Quoted(QStringLiteral("Tab"), typed, words));
    txtTab->setFocus();
    txtTab->selectAll();
}

void prpTabs::txtCaption_Change()
{
    // The captions are kept joined by ";": a caption holding one would part into two tabs.
    if (txtCaption->text().contains(QLatin1Char(';'))) {
        const QString typed = txtCaption->text();
        const int caret = txtCaption->cursorPosition();
        txtCaption->setText(m_names.value(tabScroll->value()));
        // One typed ";" put the caret one place further: "A;B" with the caret at 2 returns to "AB"
        // with the caret at 1.
        txtCaption->setCursorPosition(std::min(caret - 1, int(txtCaption->text().size())));
        TypedValue::Tell(TypedValue::Quoted(QStringLiteral("Caption"), typed,
                                            QStringLiteral("is not a caption: \";\" parts the captions of the tabs")));
        return;
    }
    setChanged(true);
    m_names[tabScroll->value()] = txtCaption->text();
}

// The new tab goes before the shown one, except on the last tab, where it goes behind. With three
// tabs and tab 1 shown, the old tab 1 becomes tab 2; with tab 3 shown, a blank tab 4 is appended
// and shown.
void prpTabs::cmdInsert_Click()
{
    setChanged(true);
    tabScroll->setMaximum(tabScroll->maximum() + 1);
    const int shown = tabScroll->value();
    if (shown + 1 == tabScroll->maximum()) {
        // The entry must exist before setValue, whose signal reads the caption at the new index.
        m_names.append(QString());
        tabScroll->setValue(tabScroll->maximum());
        return;
    }
    m_names.insert(shown, QString());
    // The scroll value did not change here, so no signal clears the caption box.
    txtCaption->clear();
}

void prpTabs::cmdRemove_Click()
{
    if (tabScroll->maximum() == 1) {
        Prompts::message(QStringLiteral("Cannot Remove All Tabs."), QString(), PromptButtons::Ok);
        return;
    }
    // A removal always counts as a change, whatever caption takes the removed one's place.
    setChanged(true);
    m_names.removeAt(tabScroll->value());
    {
        // Lowering the maximum also lowers the value when the last tab was shown: removing tab 3
        // of 3 shows tab 2. Otherwise the value stays and the next caption moves into place, so
        // the page is refreshed by hand for both cases.
        const QSignalBlocker block(tabScroll);
        tabScroll->setMaximum(tabScroll->maximum() - 1);
    }
    showNumber();
    txtCaption->setText(m_names.value(tabScroll->value()));
}
