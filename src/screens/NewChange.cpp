/*
 * Shows one grid record on a tabbed, scrolling entry screen built from a screen file, and writes
 * the edited values back to the grid. LoadImage must build the screen before LoadRow opens it;
 * LoadRow fills the fields, runs the dialog modally and leaves saving or discarding to the
 * buttons. Values move between the grid owner and the controls through the parser, which finds a
 * control by its column's field number. m_changeMode tells an existing record from one just added,
 * which Cancel removes again. m_busy marks the stretches in which fields are filled or formatted
 * by the code, so that focus changes then do not format them again.
 */
#include "screens/NewChange.h"

#include "grid/GridShared.h"
#include "grid/RecordEntryOwner.h"
#include "grid/RegOpts.h"
#include "grid/TickGridForm.h"
#include "grid/WindowPos.h"
#include "platform/core/DateEntryMask.h"
#include "platform/core/TypedValue.h"
#include "platform/core/Prompts.h"
#include "screens/ImgParser.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenTwips.h"
#include "screens/core/EntryRules.h"
#include "screens/core/ScreenCommands.h"
#include "screens/core/ScreenValues.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QResizeEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>

#include <utility>

namespace {
// One hook shared by every NewChange; it stays empty until setLoadOnlyWindow installs it, and
// IRead_AddLoadOnly does nothing until then.
NewChange::LoadOnlyWindow loadOnlyWindow;

const QString kPrefs = QStringLiteral("ChangeFormPrefs");

QPushButton *button(const char *name, const QString &caption, const QString &tip, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    // QDialog would otherwise let Enter press one of these buttons, while here Enter in a text
    // field moves to the next field.
    b->setAutoDefault(false);
    return b;
}

// The strip's inner rectangle in its parent's coordinates.
template <typename Strip> QRect clientRectOf(Strip *s)
{
    // Being a template lets the branch that does not fit the strip's type be dropped at compile
    // time, so a strip without ClientLeft() and its companions still builds.
    if constexpr (requires { s->ClientLeft(); }) {
        return {s->ClientLeft(), s->ClientTop(), s->ClientWidth(), s->ClientHeight()};
    } else {
        QWidget *strip = s;
        const auto *bar = strip->findChild<QTabBar *>();
        const int top = bar ? bar->sizeHint().height() : 0;
        const QRect r = strip->geometry();
        // With a strip at 0,0 of 760 x 400 and a tab bar 24 high this gives 2,26 and 756 x 372.
        // The sizes stop at 0 for a strip smaller than its bar and border.
        return {r.left() + 2, r.top() + top + 2, std::max(0, r.width() - 4), std::max(0, r.height() - top - 4)};
    }
}
// The cast is unchecked: callers must pass a widget that really is a ScreenTabStrip.
QRect clientRect(QWidget *strip) { return clientRectOf(static_cast<ScreenTabStrip *>(strip)); }

// True for a direct child of a page, not for a widget nested deeper; callers holding an inner
// widget climb its parents first.
bool onPage(const QWidget *w) { return w->parentWidget() && w->parentWidget()->objectName().startsWith(QLatin1String("frmTab")); }
// Skips the six letters of "frmTab": "frmTab12" gives 12, and a name without a number after them
// gives 0.
int pageNumber(const QWidget *page) { return page->objectName().mid(6).toInt(); }
} // namespace

ImgParser *NewChange::IRead() const { return m_IRead; }

void NewChange::setLoadOnlyWindow(LoadOnlyWindow window) { loadOnlyWindow = std::move(window); }

NewChange::NewChange(QWidget *parent) : QDialog(parent), m_body(new QWidget(this))
{
    setObjectName(QStringLiteral("NewChange"));
    setWindowTitle(QStringLiteral("Change a Record"));
    setModal(true);
    resize(760, 520);
    frmCtls = new QFrame(this);
    cmdCancel = button("cmdCancel", QStringLiteral("&Cancel     <ESC>"), QStringLiteral("Nevermind, don't save the changes."), frmCtls);
    const QString accept = QStringLiteral("Accept the Changes you made");
    cmdOK = button("cmdOK", QStringLiteral("&Done"), accept, frmCtls);
    cmdNext = button("cmdNext", QStringLiteral("&Next     >>"), accept, frmCtls);
    cmdPrior = button("cmdPrior", QStringLiteral("<<     &Prior"), accept, frmCtls);
    cmdOpts = button("cmdOpts", QStringLiteral("&Options"), accept, frmCtls);
    auto *row = new QHBoxLayout(frmCtls);
    row->setContentsMargins(6, 4, 6, 4);
    for (QPushButton *b : {cmdOpts, cmdPrior, cmdNext})
        row->addWidget(b);
    row->addStretch();
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, &NewChange::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &NewChange::cmdCancel_Click);
    connect(cmdNext, &QPushButton::clicked, this, &NewChange::cmdNext_Click);
    connect(cmdPrior, &QPushButton::clicked, this, &NewChange::cmdPrior_Click);
    connect(cmdOpts, &QPushButton::clicked, this, &NewChange::cmdOpts_Click);

    picOpts = new QFrame(this);
    picOpts->setFrameShape(QFrame::Panel);
    picOpts->setFrameShadow(QFrame::Raised);
    picOpts->setAutoFillBackground(true);
    auto *opts = new QHBoxLayout(picOpts);
    opts->addWidget(new QLabel(QStringLiteral("Options:"), picOpts));
    chkAutoTab = new QCheckBox(QStringLiteral("Auto Tab"), picOpts);
    chkAutoTab->setToolTip(QStringLiteral("This causes the cursor to automatically jump to the next field when you "
                                          "are at the end of the current one."));
    chkAutoTab->setObjectName(QStringLiteral("chkAutoTab"));
    chkAutoSel = new QCheckBox(QStringLiteral("Auto Select"), picOpts);
    chkAutoSel->setObjectName(QStringLiteral("chkAutoSel"));
    chkAutoSel->setToolTip(QStringLiteral("This causes the text in a field to become highlighted whenever you click "
                                          "on it or tab to it."));
    cmdCloseOpts = button("cmdCloseOpts", QStringLiteral("X"), QString(), picOpts);
    opts->addWidget(chkAutoTab);
    opts->addWidget(chkAutoSel);
    opts->addWidget(cmdCloseOpts);
    connect(cmdCloseOpts, &QPushButton::clicked, this, &NewChange::cmdCloseOpts_Click);
    picOpts->adjustSize();
    picOpts->hide();
    // Comes last because it sets the two check boxes created above and restores the window's
    // position over the default size.
    ApplyFormPrefs(true);
}

NewChange::~NewChange()
{
    // The preferences are read from the check boxes, which still exist here: child widgets are
    // destroyed after this body, in the base class.
    ApplyFormPrefs(false);
    releaseScreen();
}

// Loads or saves the two check boxes and the window position. On loading, a box's present state is
// passed as the default, and stored text that is no number counts as 0, unticked.
void NewChange::ApplyFormPrefs(bool Load)
{
    if (Load) {
        chkAutoTab->setChecked(RegOpts::GetRegSetting(kPrefs, QStringLiteral("AutoTab"),
                                                      chkAutoTab->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))
                                   .toInt() != 0);
        chkAutoSel->setChecked(RegOpts::GetRegSetting(kPrefs, QStringLiteral("AutoSel"),
                                                      chkAutoSel->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))
                                   .toInt() != 0);
        WindowPos::RestoreWindowPos(*this);
    } else {
        RegOpts::SaveRegSetting(kPrefs, QStringLiteral("AutoTab"), chkAutoTab->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        RegOpts::SaveRegSetting(kPrefs, QStringLiteral("AutoSel"), chkAutoSel->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        WindowPos::SaveWindowPos(*this);
    }
}

// Deletes the screen and its parser, or puts that off while ParseFile is still running. In that
// case LoadImage calls this again once the parse has returned, with m_loading off.
void NewChange::releaseScreen()
{
    if (m_loading) {
        // The parser is on the stack (in a window its screen showed): it stops, and the screen
        // goes once the parse has returned.
        m_releaseWhenLoaded = true;
        m_IRead->Stop();
        return;
    }
    // Each screen lives in its own host with its own parser, so a screen loaded later never
    // meets the controls of an earlier one.
    delete m_screen.data();
    delete m_IRead.data();
    // The container and its scroll bar lie inside the deleted screen and went with it, so these
    // pointers must not outlive it; other methods test them for null.
    m_frmContain = nullptr;
    m_VScroll = nullptr;
}

// Finds page n of the loaded screen by name, or null. Page 0 is the base that carries the tab
// strip; the folders count up from 1, and loops over them stop at the first missing number.
QWidget *NewChange::page(int n) const
{
    return m_screen ? m_screen->findChild<QWidget *>(QStringLiteral("frmTab%1").arg(n)) : nullptr;
}

// Answers 0 when there is no screen or no strip, which page() then takes as the base page.
int NewChange::selectedTab() const
{
    auto *strip = m_screen ? m_screen->findChild<ScreenTabStrip *>(QStringLiteral("tabMain")) : nullptr;
    return strip ? strip->SelectedTab() : 0;
}

// Replaces the present screen by the one in imgFile. The order matters: the parse creates the
// pages, the pages then move into a scrolling container, the fields are hooked, and the layout and
// the column check run on the finished screen.
void NewChange::LoadImage(const QString &imgFile)
{
    releaseScreen();
    m_owner = owner();
    // LoadRow compares this with oFormUse to refuse a screen that was loaded for another file.
    m_screenOf = oFormUse;
    m_screen = new QWidget(m_body);
    // Set before the parse so that the controls created on the screen inherit the font.
    m_screen->setFont(ScreenFieldFont());
    m_screen->setGeometry(m_body->rect());
    m_IRead = new ImgParser(this);
    m_IRead->ProgramFolder = QCoreApplication::applicationDirPath();
    connect(m_IRead, &ImgParser::AddTitle, this, [this](const QString &title) {
        if (m_owner)
            m_owner->AddTitle(title);
    });
    connect(m_IRead, &ImgParser::AddSearch, this, &NewChange::IRead_AddSearch);
    connect(m_IRead, &ImgParser::AddLoadOnly, this, &NewChange::IRead_AddLoadOnly);
    // While this is set, a releaseScreen() reached from a handler of the parser only leaves a
    // request, since deleting the parser here would pull it from under its own ParseFile.
    m_loading = true;
    m_IRead->ParseFile(imgFile, m_screen, false);
    m_loading = false;
    // Takes the request and clears it in one step. m_unfinished stays set for LoadRow, which then
    // cancels instead of showing a screen.
    m_unfinished = std::exchange(m_releaseWhenLoaded, false);
    if (m_unfinished) {
        releaseScreen();
        return;
    }
    QWidget *base = page(0);
    m_frmContain = new QWidget(base);
    m_frmContain->setObjectName(QStringLiteral("frmContain"));
    m_frmContain->setAutoFillBackground(true);
    m_VScroll = new QScrollBar(Qt::Vertical, m_frmContain);
    m_VScroll->setObjectName(QStringLiteral("VScroll"));
    m_VScroll->setRange(0, ScrollMax);
    connect(m_VScroll, &QScrollBar::valueChanged, this, &NewChange::scrollTo);
    // Folders move from the base page into the container, so that scrolling a folder shifts it
    // within the container and the strip's tabs stay put. They are still found by name, the
    // container being inside the screen.
    for (int n = 1; QWidget *p = page(n); ++n) {
        p->setParent(m_frmContain);
        p->setAutoFillBackground(true); // in the button face, hiding the pages behind
        p->show();
    }
    if (auto *strip = m_screen->findChild<ScreenTabStrip *>(QStringLiteral("tabMain"))) {
        // Deferred to the event loop so that tabChanged() reads SelectedTab() after the strip has
        // finished emitting the change.
        connect(strip, &ScreenTabStrip::TabChange, this, [this](bool &) { QTimer::singleShot(0, this, &NewChange::tabChanged); });
        if (strip->isHidden())
            m_frmContain->hide();
    }
    hookFields();
    m_screen->show();
    LayoutTabsAndScroll();
    CheckImgAgainstLayout();
}

// Connects the controls of a freshly parsed screen to this dialog. It has to run once per load, as
// the controls are new each time; a second run on the same screen would connect the text handlers
// twice.
void NewChange::hookFields()
{
    for (QLineEdit *field : textFields()) {
        field->installEventFilter(this);
        // textEdited is raised by the user's typing and not by setText(), so filling the fields
        // from the record does not reach txtField_Change.
        connect(field, &QLineEdit::textEdited, this, [this, field] { txtField_Change(field); });
    }
    for (ScreenListButton *list : m_screen->findChildren<ScreenListButton *>())
        list->AcceptSelection = [this, list](const QList<int> &selection) { return listFits(list, selection); };
    for (QWidget *w : m_screen->findChildren<QWidget *>()) {
        if (qobject_cast<QCheckBox *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QPushButton *>(w) ||
            qobject_cast<QListWidget *>(w))
            w->installEventFilter(this);
    }
}

// Decides whether a selection confirmed in a chooser fits its column: an output text of 12
// characters in a column that holds 10 is refused with a message, one of exactly 10 is taken. A
// list whose Tag matches no column has no limit to check and is accepted.
bool NewChange::listFits(ListButton *list, const QList<int> &selection)
{
    const int col = m_owner ? m_owner->ColNumberFromField(list->property("Tag").toString()) : -1;
    if (col < 0)
        return true;
    const int holds = m_owner->ColDisplaySize(col);
    const qsizetype needs = list->Lists().OutputText(selection, list->HelpContextID()).size();
    if (needs <= holds)
        return true;
    Prompts::message(QStringLiteral("%1 holds %2 characters; the %3 choices made need %4. Choose fewer.")
                         .arg(m_owner->ColName(col))
                         .arg(holds)
                         .arg(selection.size())
                         .arg(needs),
                     QStringLiteral("Too Many Choices"), PromptButtons::Ok, PromptIcon::Exclamation);
    return false;
}

// Picks out the line edits named txtField...; line edits inside other controls, such as an
// editable combo box, are passed over.
QList<QLineEdit *> NewChange::textFields() const
{
    QList<QLineEdit *> fields;
    if (!m_screen)
        return fields;
    for (QLineEdit *e : m_screen->findChildren<QLineEdit *>())
        if (e->objectName().startsWith(QLatin1String("txtField")))
            fields.append(e);
    return fields;
}

void NewChange::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    LayoutTabsAndScroll();
}

// Places the button row at the bottom and gives the rest to the screen. It runs on every resize
// and after a load, so it stops early when there is no screen, strip or container yet.
void NewChange::LayoutTabsAndScroll()
{
    const int ctlsHeight = frmCtls->sizeHint().height();
    frmCtls->setGeometry(0, height() - ctlsHeight, width(), ctlsHeight);
    // Leaves a gap of 120 twips above the buttons. At 96 dpi that is 8 pixels, so a window 520
    // high with a 40 pixel button row gives a body of 472.
    m_body->setGeometry(0, 0, width(), height() - ctlsHeight - TwipsToPixels(*this, 120));
    if (!m_screen)
        return;
    m_screen->setGeometry(m_body->rect());
    QWidget *base = page(0);
    base->setGeometry(m_body->rect());
    auto *strip = m_screen->findChild<ScreenTabStrip *>(QStringLiteral("tabMain"));
    if (!strip || !m_frmContain)
        return;
    strip->setGeometry(0, 0, base->width(), base->height());
    // A window not shown yet gets its resize later; the strip's body is needed now.
    QResizeEvent resized(strip->size(), strip->size());
    QCoreApplication::sendEvent(strip, &resized);
    // Needs the strip's new geometry, so it follows the resize event sent above.
    m_frmContain->setGeometry(clientRect(strip));
    const int barWidth = m_VScroll->sizeHint().width();
    m_VScroll->setGeometry(m_frmContain->width() - barWidth, 0, barWidth, m_frmContain->height());
    // Each folder goes back to the top and gives up the scroll bar's width even when the bar is
    // hidden, so its width does not jump between short and long folders.
    for (int n = 1; QWidget *p = page(n); ++n) {
        p->move(0, 0);
        p->resize(m_frmContain->width() - barWidth, p->height());
        SizeTabFrames(p);
    }
    m_frmContain->raise();
    tabChanged();
}

// Makes a page at least as high as the strip's body and high enough for its lowest control. With a
// body of 400 and a margin of 4 it starts from 396; a control ending at 500 raises that to 500,
// and the page becomes 504 high and needs scrolling.
void NewChange::SizeTabFrames(QWidget *p)
{
    auto *strip = m_screen->findChild<ScreenTabStrip *>(QStringLiteral("tabMain"));
    const int margin = TwipsToPixels(*this, 60);
    int h = (strip ? clientRect(strip).height() : 0) - margin;
    // bottom() of a QRect is the last row inside it, hence the 1 added to get the height needed.
    for (QWidget *w : p->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        h = std::max(h, w->geometry().bottom() + 1);
    p->resize(p->width(), h + margin);
}

// Fits the scroll bar to the selected page: hidden, with the page at the top, when all of it is
// visible, otherwise set to the page's present offset.
void NewChange::SetupVScroll()
{
    QWidget *p = page(selectedTab());
    if (!p || !m_VScroll)
        return;
    const int visible = m_VScroll->height();
    if (p->height() <= visible) {
        m_VScroll->setValue(0);
        m_VScroll->hide();
        p->move(0, 0);
        return;
    }
    // Without the blocker, setValue() would call scrollTo() and move the page whose position is
    // being read.
    const QSignalBlocker block(m_VScroll);
    // A page 1000 high in a view of 400, moved up by 300, is 300/600 of the way down, so the bar
    // goes to half of ScrollMax. The division cannot meet zero, as pages no higher than the view
    // returned above.
    m_VScroll->setValue(int(double(-p->y()) / (p->height() - visible) * ScrollMax));
    m_VScroll->show();
    const double span = p->height() + TwipsToPixels(*this, 4000) - visible;
    m_VScroll->setSingleStep(int(ScrollMax / span * TwipsToPixels(*this, 1000)));
    m_VScroll->setPageStep(int(ScrollMax / span * TwipsToPixels(*this, 4000)));
}

// Moves the selected page to match the bar. The limit of 0 keeps the page's top from sinking below
// the container's top edge.
void NewChange::scrollTo(int value)
{
    QWidget *p = page(selectedTab());
    if (!p)
        return;
    EntryRules::ScrollState s{value, m_VScroll->singleStep(), ScrollMax, p->height(), m_VScroll->height()};
    p->move(0, std::min(0, EntryRules::PageTopFor(s, value)));
}

// Scrolls until ctl can be seen, by setting the bar and letting scrollTo() move the page. Since
// scrollTo() works on the selected folder, that folder should be ctl's own. Controls on the base
// page and pages that fit the view need no scrolling.
void NewChange::ScrollToControl(QWidget *ctl)
{
    if (!ctl || !m_VScroll || ctl->parentWidget() == page(0) || !onPage(ctl))
        return;
    QWidget *p = ctl->parentWidget();
    if (p->height() <= m_VScroll->height())
        return;
    EntryRules::ScrollState s{m_VScroll->value(), m_VScroll->singleStep(), ScrollMax, p->height(), m_VScroll->height()};
    m_VScroll->setValue(EntryRules::ScrollValueToShow(s, ctl->y(), ctl->height()));
}

// Brings the folder of the focused control forward and scrolls to it.
void NewChange::EnsureActiveVisible()
{
    QWidget *active = QApplication::focusWidget();
    if (!active || !m_screen || !m_screen->isAncestorOf(active))
        return;
    // The focus may sit on an inner part, such as the push button inside a ListButton; the climb
    // ends at the control that lies directly on a page.
    while (active && !onPage(active))
        active = active->parentWidget();
    if (!active)
        return;
    const int n = pageNumber(active->parentWidget());
    auto *strip = m_screen->findChild<ScreenTabStrip *>(QStringLiteral("tabMain"));
    if (n > 0 && strip && n != strip->SelectedTab())
        strip->SetSelectedTab(n);
    // The strip's own signal reaches tabChanged() later, through the event loop; the direct call
    // sets up the bar for the new page before ScrollToControl() uses it.
    tabChanged();
    ScrollToControl(active);
}

// Brings the selected page to the front and refits the scroll bar, first taking the focus off a
// field on another folder.
void NewChange::tabChanged()
{
    // A folder chosen on the strip (by the mouse wheel, say) takes the focus from a field left
    // on the folder behind it: the strip holds it, as after a click on a tab.
    QWidget *focus = QApplication::focusWidget();
    auto *strip = m_screen ? m_screen->findChild<ScreenTabStrip *>(QStringLiteral("tabMain")) : nullptr;
    if (strip && focus && m_screen->isAncestorOf(focus)) {
        QWidget *p = focus;
        while (p && !onPage(p))
            p = p->parentWidget();
        if (p && pageNumber(p->parentWidget()) > 0 && pageNumber(p->parentWidget()) != selectedTab())
            strip->tabBar()->setFocus(Qt::TabFocusReason);
    }
    // The page of the selected tab lies over the others; the fields of every page stay in the
    // tab order, and a field that gets the focus brings its page forward.
    if (QWidget *p = page(selectedTab()))
        p->raise();
    // The page just raised lies in the same container as the bar and would otherwise be stacked
    // over it.
    if (m_VScroll)
        m_VScroll->raise();
    SetupVScroll();
}

// Reports each grid column without a control directly on a page, and each whose length in the
// screen file differs from the grid's display size. It only informs: the screen stays usable
// afterwards.
void NewChange::CheckImgAgainstLayout()
{
    if (!m_owner || !m_IRead)
        return;
    for (int c = 0; c <= m_owner->GetLastCol(); ++c) {
        const int n = m_owner->ColFieldNumber(c);
        QWidget *ctl = m_IRead->GetField(QString::number(n));
        if (!ctl || !onPage(ctl)) {
            Prompts::message(QStringLiteral("Order ") + QString::number(n) + QStringLiteral(",  ") + m_owner->ColName(c) +
                                 QStringLiteral(",  was defined in the RLF but not in the IMG file."),
                             QStringLiteral("RLF/IMG Inconsistency Error"), PromptButtons::Ok, PromptIcon::Exclamation);
            continue;
        }
        // Lengths are compared for text fields, combo boxes and lists; a check box, for instance,
        // is left out.
        const bool sized = ctl->objectName().startsWith(QLatin1String("txtField")) || qobject_cast<QComboBox *>(ctl) ||
                           qobject_cast<QListWidget *>(ctl);
        const int pad = m_IRead->GetFieldPadLength(n);
        if (sized && pad != m_owner->ColDisplaySize(c))
            Prompts::message(m_owner->ColName(c) + QStringLiteral(" has length ") + QString::number(pad) +
                                 QStringLiteral(" defined in the IMG File, but the RLF defines its display size to be ") +
                                 QString::number(m_owner->ColDisplaySize(c)),
                             QStringLiteral("Inconsistent RLF/IMG Display Size"), PromptButtons::Ok,
                             PromptIcon::Information);
    }
}

void NewChange::IRead_AddSearch(const QString &Params)
{
    const SearchDefinition key = ScreenCommands::ReadSearch(Params);
    if (m_owner)
        m_owner->AddSearch(key.keyCode, key.order, key.caption, key.type);
}

// Called during the parse, so a window opened by the hook can bring about releaseScreen() while
// the parser is still at work.
void NewChange::IRead_AddLoadOnly(const QString &Param)
{
    if (loadOnlyWindow && m_owner)
        loadOnlyWindow(Param, *m_owner);
}

// Opens the screen on the owner's current row and returns when the dialog is closed. JustAdded
// means the row was created for this opening, so every way of giving up, the refusals below
// included, removes it again.
void NewChange::LoadRow(bool JustAdded, const QString &NewCaption, int FocusCol)
{
    m_owner = owner();
    // Each opening has its own caption: an Add's does not stay for the Changes after it.
    setWindowTitle(NewCaption.isEmpty() ? QStringLiteral("Change a Record") : NewCaption);
    m_changeMode = !JustAdded;
    // Kept for showEvent(), which runs inside exec() and has no other way to learn the column.
    m_focusCol = FocusCol;
    if (m_unfinished) {
        // Its windows were closed while it was set up (the program is ending): no screen shows,
        // and a record just added goes, as at Cancel.
        cmdCancel_Click();
        return;
    }
    if (!m_IRead || m_screenOf != oFormUse) {
        // The screen loaded is not this file's (or none is): a window without the file's fields
        // would save a record nobody could fill in. Refused, and a record just added goes.
        Prompts::message(QStringLiteral("This record cannot be shown: the screen of its file is not set up."),
                         QStringLiteral("No Record Screen"), PromptButtons::Ok, PromptIcon::Exclamation);
        cmdCancel_Click();
        return;
    }
    ShowRowValues();
    m_owner->LoadShowing();
    exec();
}

// Fills every control from the owner's current row, sets the key and view-only fields for changing
// or adding, and records what is shown for HasTypedChanges().
void NewChange::ShowRowValues()
{
    m_busy = true;
    const int row = m_owner->Row();
    for (int c = 0; m_IRead && c <= m_owner->GetLastCol(); ++c) {
        QWidget *ctl = m_IRead->GetField(QString::number(m_owner->ColFieldNumber(c)));
        if (!ctl)
            continue;
        QString value = m_owner->TextMatrix(row, c);
        if (!m_changeMode && value.trimmed().isEmpty() && qobject_cast<QCheckBox *>(ctl)) {
            // A record being added holds nothing yet: its check box shows unticked and saves
            // the value its pair names for that, as every other record of the file holds it.
            value = ScreenValues::CheckPair(m_IRead->GetAddedInfo(ctl, QStringLiteral("CheckVal"))).second;
        }
        m_IRead->SetValue(ctl, value, true);
        if (!m_owner->IsKeyField(c) && !m_owner->ColIsViewOnly(c))
            continue;
        // A colour kept from an earlier showing is put back first. Otherwise the yellow of a key
        // field would be read below as its original colour.
        const QString orig = m_IRead->GetAddedInfo(ctl, QStringLiteral("OrigBackColor"));
        if (!orig.isEmpty())
            m_IRead->SetColor(ctl, orig);
        // Key and view-only fields are locked on an existing record and open on one being added,
        // where the key still has to be typed.
        if (m_changeMode) {
            ctl->setEnabled(false);
        } else {
            ctl->setEnabled(true);
            // Red goes into the lowest byte: red 255, green 128, blue 0 makes 0x0080FF.
            const QColor back = ctl->palette().color(ctl->backgroundRole());
            // Kept as the screen file writes colours: hexadecimal 00BBGGRR.
            m_IRead->SetAddedInfo(ctl, QStringLiteral("OrigBackColor"),
                                  ImgParser::UnTranslateColor(quint32(back.red()) | quint32(back.green()) << 8 |
                                                              quint32(back.blue()) << 16));
            if (m_owner->IsKeyField(c))
                m_IRead->SetColor(ctl, QStringLiteral("FFFF")); // yellow
        }
    }
    if (QWidget *p = page(selectedTab()))
        SizeTabFrames(p);
    SetupVScroll();
    // What the record shows before anything is typed (an added record's unticked check boxes
    // included).
    m_shownValues.clear();
    // Read back from the controls instead of the grid, because a control may give its value in
    // another form than the cell and would then look changed though nobody typed.
    for (int c = 0; m_IRead && c <= m_owner->GetLastCol(); ++c)
        m_shownValues << GetFieldText(c);
    m_busy = false;
}

void NewChange::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const int col = m_focusCol;
    // Runs after the show event has been handled, when isVisible() holds for the fields and the
    // focus can be given.
    QTimer::singleShot(0, this, [this, col] { FocusColumn(col); });
}

// Puts the focus on the wanted column's field, or on the first field in the parser's tab order
// that is enabled, visible and reachable by Tab. A col outside 0 to GetLastCol(), such as -1, goes
// straight to that fallback, as do key and view-only columns.
void NewChange::FocusColumn(int col)
{
    if (!m_owner || !m_IRead)
        return;
    const bool column = col >= 0 && col <= m_owner->GetLastCol();
    QWidget *ctl = column ? m_IRead->GetField(QString::number(m_owner->ColFieldNumber(col))) : nullptr;
    if (ctl && !m_owner->IsKeyField(col) && !m_owner->ColIsViewOnly(col) && ctl->isEnabled() && ctl->isVisible()) {
        focusOn(ctl);
        return;
    }
    if (ctl)
        ScrollToControl(ctl);
    // A column whose field cannot take the focus leaves it to the first field that can.
    for (QWidget *w : m_IRead->TabOrder())
        if (w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) {
            focusOn(w);
            return;
        }
}

void NewChange::focusOn(QWidget *ctl)
{
    // A field that has the focus already gets no focus event: its folder is brought forward here.
    ctl->setFocus();
    EnsureActiveVisible();
}

// Gives the column's value as the screen holds it. Callers must have made sure that m_owner is
// set.
QString NewChange::GetFieldText(int col)
{
    const int row = m_owner->Row();
    QWidget *ctl = m_IRead ? m_IRead->GetField(QString::number(m_owner->ColFieldNumber(col))) : nullptr;
    // A column without a control on the screen keeps its cell.
    return ctl ? m_IRead->GetValue(ctl, true) : m_owner->TextMatrix(row, col);
}

// Formats every text field as if it had been left, since the one holding the focus may not have
// had its FocusOut yet. m_busy keeps the event filter from doing the same on top.
void NewChange::FormatAllFields()
{
    m_busy = true;
    for (QLineEdit *field : textFields())
        txtField_LostFocus(field);
    m_busy = false;
}

// Checks all columns, then the record as a whole, and writes to the grid after both have passed,
// so a refusal leaves the row untouched. Returns false when the screen has to stay open.
bool NewChange::SaveRowValues()
{
    FormatAllFields();
    const int row = m_owner->Row();
    bool changed = false;
    for (int c = 0; c <= m_owner->GetLastCol(); ++c) {
        const QString typed = GetFieldText(c);
        const QString cell = m_owner->TextMatrix(row, c);
        // A value typed that its field cannot take whole is refused here: the field shows the
        // record's value again and the screen stays on it. A value as the record holds it stays.
        if (typed.trimmed() != cell.trimmed())
            if (const QString refusal = m_owner->Refusal(c, typed); !refusal.isEmpty()) {
                TypedValue::Tell(refusal);
                if (QWidget *ctl = m_IRead->GetField(QString::number(m_owner->ColFieldNumber(c))))
                    m_IRead->SetValue(ctl, cell, true);
                FocusColumn(c);
                return false;
            }
        // Once true it stays true: one changed column is enough to write back the whole row.
        changed = changed || EntryRules::FieldChanged(m_owner->ColIsNumeric(c), typed, cell);
    }
    // The record as a whole: a copy keeps the values it was given, which the file may already
    // hold on another record.
    QStringList values;
    for (int c = 0; c <= m_owner->GetLastCol(); ++c)
        values << GetFieldText(c);
    if (const QString refusal = m_owner->RowRefusal(values); !refusal.isEmpty()) {
        TypedValue::Tell(refusal);
        return false;
    }
    if (changed) {
        // An existing row is announced before its cells change and listed as edited after; an
        // added row gets neither call here.
        if (m_changeMode)
            m_owner->PreEdit(row, QStringLiteral("C"));
        for (int c = 0; c <= m_owner->GetLastCol(); ++c)
            m_owner->SetTextMatrix(row, c, GetFieldText(c));
        if (m_changeMode)
            m_owner->AddEditedRow(row, QStringLiteral("C"));
    }
    // The record now counts as kept. After an Add followed by Next, a Cancel drops what was typed
    // since and no longer removes a row.
    m_changeMode = true;
    return true;
}

// Normally hides the dialog and keeps the screen for the next LoadRow. When opened from a ticket,
// the screen is released too, and LoadImage has to run before the next opening.
void NewChange::closeScreen()
{
    if (GridShared::instance().OpenedFromTicket)
        Unload();
    else
        done(0);
}

// Ends the dialog if it is showing, stores the preferences and drops the screen. The buttons lie
// outside the screen, so a click on one of them can lead here without deleting the button being
// handled.
void NewChange::Unload()
{
    if (isVisible())
        done(0);
    ApplyFormPrefs(false);
    releaseScreen();
}

// Saves and closes; a refused value keeps the dialog open.
void NewChange::cmdOK_Click()
{
    if (m_owner && !SaveRowValues())
        return;
    closeScreen();
}

// Discards what was typed and closes without asking; the question belongs to cancelAsked().
void NewChange::cmdCancel_Click()
{
    GridShared::instance().EditCancelled = true;
    if (m_owner && !m_changeMode)
        m_owner->RemoveItem(m_owner->Row());
    // Set after the removal so that a second Cancel cannot remove the row that has become current.
    m_changeMode = true;
    closeScreen();
}

// QDialog's own reject() would close at once, without the question and without removing an added
// row.
void NewChange::reject() { cancelAsked(); }

void NewChange::closeEvent(QCloseEvent *event)
{
    // Closing from the title bar is Escape: Cancel, after asking about what was typed.
    event->ignore();
    cancelAsked();
}

// Compares the controls with the values noted by ShowRowValues(). The bound on m_shownValues
// covers a call made before a record has been shown.
bool NewChange::HasTypedChanges()
{
    if (!m_owner || !m_IRead)
        return false;
    for (int c = 0; c <= m_owner->GetLastCol() && c < m_shownValues.size(); ++c)
        if (EntryRules::FieldChanged(m_owner->ColIsNumeric(c), GetFieldText(c), m_shownValues[c]))
            return true;
    return false;
}

void NewChange::cancelAsked()
{
    // One key must not throw away what was typed: Yes saves it as Done does, No discards it as
    // Cancel does, and Cancel stays on the screen.
    if (HasTypedChanges()) {
        const PromptAnswer answer = Prompts::message(
            QStringLiteral("You did not press 'Done' to save the changes you typed.\nWould you like to save them?"),
            QStringLiteral("You have unsaved changes."), PromptButtons::YesNoCancel, PromptIcon::Question);
        if (answer == PromptAnswer::Yes)
            cmdOK_Click();
        // Reached after Yes as well: cmdOK_Click() has then closed the dialog, or kept it open
        // over a refused value, and Cancel must not follow.
        if (answer != PromptAnswer::No)
            return;
    }
    cmdCancel_Click();
}

void NewChange::cmdNext_Click()
{
    // nextRow() gives the row a move would lead to; a result equal to Rows() or above means there
    // is none below.
    if (m_owner->nextRow(1) < m_owner->Rows())
        GotoRow(1);
    else
        Prompts::message(QStringLiteral("You have reached the last record."), QString(), PromptButtons::Ok, PromptIcon::None);
}

void NewChange::cmdPrior_Click()
{
    // Row 0 does not count as a record, so the first record answers with 0 or less here.
    if (m_owner->nextRow(-1) > 0)
        GotoRow(-1);
    else
        Prompts::message(QStringLiteral("You have reached the first record."), QString(), PromptButtons::Ok, PromptIcon::None);
}

// Saves the present record and shows the one a step away. Saving comes before SetRow(), because
// values are read from and written to the owner's current row. A refused save stays on the record.
void NewChange::GotoRow(int Move)
{
    if (m_busy || !SaveRowValues())
        return;
    m_owner->SetRow(m_owner->nextRow(Move));
    // Holds back formatting while SelRow() and the refill run, when the fields still show the old
    // record but Row() is already the new one. ShowRowValues() clears it.
    m_busy = true;
    m_owner->SelRow();
    ShowRowValues();
}

void NewChange::cmdOpts_Click()
{
    // Centred just above the button row: a panel 300 x 40 in a window of 760 x 520 with 40 pixels
    // of buttons goes to 230,432. A window too small for it gets 0 instead of a negative position.
    picOpts->move(std::max(0, (width() - picOpts->width()) / 2), std::max(0, height() - frmCtls->height() - picOpts->height() - 8));
    picOpts->show();
    picOpts->raise();
}

void NewChange::cmdCloseOpts_Click() { picOpts->hide(); }

// Reshapes a date while it is typed; text in other columns is left as it is. Fields whose Tag
// matches no column are ignored.
void NewChange::txtField_Change(QLineEdit *field)
{
    if (m_inChange || !m_owner)
        return;
    const int col = m_owner->ColNumberFromField(field->property("Tag").toString());
    if (col < 0)
        return;
    m_inChange = true;
    int caret = field->cursorPosition();
    // Nothing typed is dropped: a value longer than its field is refused when the field is left.
    QString text = field->text();
    if (m_owner->IsDate(col)) {
        // The mask also needs the key that caused the edit, which txtField_KeyDown stored just
        // before.
        const DateEntryMask::Masked masked = DateEntryMask::Apply(text, caret, m_lastKey);
        text = masked.text;
        caret = masked.caret;
    }
    if (text != field->text()) {
        field->setText(text);
        m_IRead->SetValue(field, text, false);
    }
    // setText() moves the cursor to the end, so the caret is put back afterwards, held within the
    // new length.
    field->setCursorPosition(std::min(caret, int(text.size())));
    m_inChange = false;
    // Used up: an edit that comes without a key press, such as a paste from the menu, must not be
    // taken for the last key.
    m_lastKey = -1;
}

// Handles a key before the field sees it. True swallows the key, false lets the field act on it.
bool NewChange::txtField_KeyDown(QLineEdit *field, int key)
{
    const int col = m_owner ? m_owner->ColNumberFromField(field->property("Tag").toString()) : -1;
    // With no column the size is 9999, which in practice keeps Auto Tab from leaving the field.
    const int size = col >= 0 ? m_owner->ColDisplaySize(col) : 9999;
    m_lastKey = -1;
    switch (key) {
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        if (m_VScroll && m_VScroll->isVisible()) {
            m_VScroll->setFocus();
            m_VScroll->triggerAction(key == Qt::Key_PageDown ? QAbstractSlider::SliderPageStepAdd
                                                             : QAbstractSlider::SliderPageStepSub);
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return true;
    // At the very start of the field, Left steps back to the previous one when Auto Tab is on;
    // elsewhere it moves the cursor as usual.
    case Qt::Key_Left:
        if (field->cursorPosition() == 0 && !field->hasSelectedText() && chkAutoTab->isChecked()) {
            focusPreviousChild();
            return true;
        }
        break;
    case Qt::Key_Backspace:
    // Returns ahead of the Auto Tab test, so deleting at the end of a full field does not jump on.
    case Qt::Key_Delete: m_lastKey = key; return false;
    default: break;
    }
    const bool typing = (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z) ||
                        key == Qt::Key_Right;
    m_lastKey = key;
    // The key replaces a selected text: it goes where the selection starts, and Auto Tab moves
    // on only once the field is full (a whole field selected and retyped keeps its keys).
    const int caret = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
    // In a field of size 10 this holds from caret 9, where the tenth character is typed. The move
    // waits for the event loop so that the character lands in this field first, and is dropped if
    // the focus has gone elsewhere by then.
    if (typing && chkAutoTab->isChecked() && caret >= size - 1)
        QTimer::singleShot(0, this, [this, field] {
            if (field->hasFocus())
                focusNextChild();
        });
    return false;
}

// Rewrites the text the way the column displays it, without touching the grid cell.
// FormatAllFields() calls it directly too, so it must not rely on a real loss of focus.
void NewChange::txtField_LostFocus(QLineEdit *field)
{
    if (!m_owner || !m_IRead)
        return;
    const int col = m_owner->ColNumberFromField(field->property("Tag").toString());
    if (col < 0)
        return;
    const QString typed = m_IRead->GetValue(field, false);
    const QString cell = m_owner->TextMatrix(m_owner->Row(), col);
    // A value its field cannot take, a date included, is left as typed, never shown as a value
    // it is not: saving refuses it and keeps the screen on its field.
    if (typed.trimmed() != cell.trimmed() && !m_owner->Refusal(col, typed).isEmpty())
        return;
    const QString shown = m_owner->FormatDisplay(col, typed);
    if (shown != field->text())
        m_IRead->SetValue(field, shown, false);
}

// Receives the events of the controls hooked by hookFields(). Text fields get key, focus-in and
// focus-out handling; the other controls are just brought into view when focused.
bool NewChange::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (field && event->type() == QEvent::KeyPress)
        return txtField_KeyDown(field, static_cast<QKeyEvent *>(event)->key());
    if (event->type() == QEvent::FocusIn) {
        // Also when the focus comes back with the window: what is typed goes where the eye is.
        EnsureActiveVisible();
        if (field)
            QTimer::singleShot(0, field, [this, field] {
                if (chkAutoSel->isChecked())
                    field->selectAll();
                else
                    field->home(false);
            });
    }
    // Skipped while m_busy is set, since the field's text and the current row may then belong to
    // different records.
    if (field && event->type() == QEvent::FocusOut && !m_busy)
        txtField_LostFocus(field);
    return QDialog::eventFilter(watched, event);
}
