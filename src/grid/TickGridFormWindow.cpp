// The File Maintenance window around the grid: its control panel, menus and pop-up menu, the
// keys it handles before its controls, going to a record, tool tips and the preferences kept
// in the "FileMnt" options file.
#include "grid/TickGridForm.h"

#include "grid/CustomEditor.h"
#include "grid/FMMisc.h"
#include "grid/FileMaintTools.h"
#include "grid/FileTools.h"
#include "grid/GridTableModel.h"
#include "platform/core/TypedValue.h"
#include "platform/FileLookup.h"
#include "platform/ScreenColours.h"
#include "platform/core/Prompts.h"
#include "platform/core/VbNumbers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// The options file holds a switch as the word that isTrue reads back, so the two must keep the
// same spelling.
QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
// Blanks around the word and its letter case do not matter; every other text, an empty one or "1"
// included, counts as off.
bool isTrue(const QString &text) { return text.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0; }

// The item starts checked, and LoadSaveOptions offers that state as the default, so a preference
// not yet in the options file stays on.
QAction *checkedItem(QMenu *menu, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    item->setCheckable(true);
    item->setChecked(true);
    return item;
}

// The button goes to the end of the row, so the order of the calls is the order of the buttons
// from left to right.
QPushButton *panelButton(const char *name, const QString &caption, const QString &tip, QWidget *parent, QHBoxLayout *row)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

// Undo, Redo, their menu actions, the delete question's action, the "Section" menu, the menu bar
// and m_layout are used here without being made here, so they must exist before this runs.
// LayoutPanels and LoadSaveOptions in turn use the menu items made here.
void TickGridForm::createWindowControls()
{
    // Control panel. Every menu and button of the window has a key of its own, whichever find
    // panel shows: Undo, Redo, Find, Exit and the panels' Close have Ctrl+Z, Ctrl+Y, Ctrl+F,
    // Escape and Ctrl+F and no letter, so that the letters go round the others.
    frmCtrlPanel = new QFrame(this);
    frmCtrlPanel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto *row = new QHBoxLayout(frmCtrlPanel);
    row->setContentsMargins(4, 4, 4, 4);
    cmdGoTo = panelButton("cmdGoTo", QStringLiteral("&Go To"), QStringLiteral("Go To a certain record immediately"), frmCtrlPanel, row);
    cmdAddRec = panelButton("cmdAddRec", QStringLiteral("&Add"), QStringLiteral("Add another record."), frmCtrlPanel, row);
    cmdDupRec = panelButton("cmdDupRec", QStringLiteral("Du&plicate"),
                            QStringLiteral("Add a record and copy the selected record information into it."), frmCtrlPanel, row);
    cmdChange = panelButton("cmdChange", QStringLiteral("&Change"),
                            QStringLiteral("Press this to change the information in the selected record."), frmCtrlPanel, row);
    cmdDelRec = panelButton("cmdDelRec", QStringLiteral("&Delete"), QStringLiteral("Delete the selected record."), frmCtrlPanel, row);
    // These two buttons exist already and are only moved into the panel. Qt hides a widget when it
    // gets a new parent, which is why the loop shows each of them again.
    cmdUndo->setParent(frmCtrlPanel);
    cmdRedo->setParent(frmCtrlPanel);
    for (QPushButton *b : {cmdUndo, cmdRedo}) {
        b->setAutoDefault(false);
        row->addWidget(b);
        b->show();
    }
    cmdFind = panelButton("cmdFind", QStringLiteral("Find"), QStringLiteral("Search for a specific word in a record"), frmCtrlPanel, row);
    cmdExit = panelButton("cmdExit", QStringLiteral("Exit"), QString(), frmCtrlPanel, row);
    cmdTest = panelButton("cmdTest", QStringLiteral("Edits"), QString(), frmCtrlPanel, row);
    chkPurgeEdits = new QCheckBox(QStringLiteral("Kill"), frmCtrlPanel);
    row->addWidget(chkPurgeEdits);
    // Both stay hidden until Ctrl+F2 shows them in Form_KeyDown.
    cmdTest->hide();
    chkPurgeEdits->hide();
    // Index 0 puts the panel above what the layout holds already; the centring keeps it at its own
    // width instead of stretching it across the window.
    m_layout->insertWidget(0, frmCtrlPanel, 0, Qt::AlignHCenter);

    connect(cmdGoTo, &QPushButton::clicked, this, &TickGridForm::cmdGoTo_Click);
    // Add and Duplicate share one method, told apart by its argument. The lambdas supply it,
    // because the signal's own argument is the button's checked state.
    connect(cmdAddRec, &QPushButton::clicked, this, [this] { cmdAddRec_Click(false); });
    connect(cmdDupRec, &QPushButton::clicked, this, [this] { cmdAddRec_Click(true); });
    connect(cmdChange, &QPushButton::clicked, this, &TickGridForm::cmdChange_Click);
    connect(cmdDelRec, &QPushButton::clicked, this, &TickGridForm::cmdDelRec_Click);
    connect(cmdFind, &QPushButton::clicked, this, &TickGridForm::cmdFind_Click);
    connect(cmdExit, &QPushButton::clicked, this, &TickGridForm::cmdExit_Click);

    // Menus, in menu-bar order. "GridClick" and "SatusMenu" are never shown on the bar.
    FileMaintTools &tools = FileMaintTools::instance();
    QMenu *mnuFile = new QMenu(QStringLiteral("&File"), this);
    connect(mnuFile->addAction(QStringLiteral("&Exit")), &QAction::triggered, this, &TickGridForm::cmdExit_Click);
    mnuGridClick = new QMenu(QStringLiteral("GridClick"), this);
    // MouseCol is read when the item is chosen, not when the menu is built; eventFilter sets it
    // just before it pops the menu up.
    connect(mnuGridClick->addAction(QStringLiteral("Get &Help on this Field")), &QAction::triggered, this,
            [this, &tools] { tools.ShowFieldHelp(*this, MouseCol); });
    connect(mnuGridClick->addAction(QStringLiteral("View &Notes on this Field")), &QAction::triggered, this,
            [this, &tools] { tools.ShowNotes(*this, MouseCol); });
    QMenu *mnuEdit = new QMenu(QStringLiteral("&Edit Record"), this);
    // The record commands click the panel's buttons instead of calling the methods, so an item
    // does nothing while its button is disabled.
    connect(mnuEdit->addAction(QStringLiteral("&Add Record")), &QAction::triggered, cmdAddRec, &QPushButton::click);
    connect(mnuEdit->addAction(QStringLiteral("Du&plicate Record")), &QAction::triggered, cmdDupRec, &QPushButton::click);
    connect(mnuEdit->addAction(QStringLiteral("&Change Record")), &QAction::triggered, cmdChange, &QPushButton::click);
    connect(mnuEdit->addAction(QStringLiteral("&Delete Record")), &QAction::triggered, cmdDelRec, &QPushButton::click);
    mnuEdit->addSeparator();
    // The same action objects serve the menu and the keys in Form_KeyDown, so one enabled state
    // holds for both.
    mnuEdit->addAction(mnuUndo);
    mnuEdit->addAction(mnuRedo);
    QMenu *mnuSearch = new QMenu(QStringLiteral("&Search"), this);
    mnuFind = mnuSearch->addAction(QStringLiteral("&Find"));
    mnuFind->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    connect(mnuFind, &QAction::triggered, this, &TickGridForm::cmdFind_Click);
    mnuGoto = mnuSearch->addMenu(QStringLiteral("&GoTo..."));
    mnuTop = mnuGoto->addAction(QStringLiteral("&Top Of Records"));
    mnuTop->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    mnuGoNum = mnuGoto->addAction(QStringLiteral("&A Specific Record Number"));
    mnuGoNum->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    mnuBottom = mnuGoto->addAction(QStringLiteral("&Bottom of Records"));
    mnuBottom->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    // Top and Bottom take the same path as Ctrl+Home and Ctrl+End, so that the grid's own key
    // handling does the moving.
    connect(mnuTop, &QAction::triggered, this, [this] { Form_KeyDown(Qt::Key_Home, Qt::ControlModifier, false); });
    connect(mnuGoNum, &QAction::triggered, this, &TickGridForm::mnuGoNum_Click);
    connect(mnuBottom, &QAction::triggered, this, [this] { Form_KeyDown(Qt::Key_End, Qt::ControlModifier, false); });
    QMenu *mnuView = new QMenu(QStringLiteral("&View"), this);
    connect(mnuView->addAction(QStringLiteral("&Edit Log")), &QAction::triggered, this, &TickGridForm::mnuViewLog_Click);
    connect(mnuView->addAction(QStringLiteral("&Command Line Parameters")), &QAction::triggered, this,
            &TickGridForm::mnuCommand_Click);
    connect(mnuView->addAction(QStringLiteral("&IMG File")), &QAction::triggered, this, &TickGridForm::mnuViewIMG_Click);
    connect(mnuView->addAction(QStringLiteral("&RLF File")), &QAction::triggered, this, &TickGridForm::mnuViewRLF_Click);
    mnuView->addSeparator();
    mnuViewStatus = checkedItem(mnuView, QStringLiteral("&Status Bar"));
    connect(mnuViewStatus, &QAction::triggered, this, &TickGridForm::mnuViewStatus_Click);
    QMenu *mnuPrefs = new QMenu(QStringLiteral("P&references"), this);
    connect(mnuPrefs->addAction(QStringLiteral("&Grid Options...")), &QAction::triggered, this, &TickGridForm::mnuOpts_Click);
    mnuPrefs->addSeparator();
    mnuPrefs->addAction(mnuAskDel);
    mnuTips = checkedItem(mnuPrefs, QStringLiteral("&Show Tooltips (Little PopUp help tags)"));
    // Qt emits triggered when the user picks the item, not on setChecked, so LoadSaveOptions has
    // to apply the tips and the scroll tracking itself after it sets the checks.
    connect(mnuTips, &QAction::triggered, this, [this] { SetFormTips(this); });
    mnuTrackScroll = checkedItem(mnuPrefs, QStringLiteral("&Smooth Scrolling"));
    connect(mnuTrackScroll, &QAction::triggered, this, [this](bool on) {
        if (grid)
            grid->verticalScrollBar()->setTracking(on);
    });
    mnuPrefs->addSeparator();
    connect(mnuPrefs->addAction(QStringLiteral("Select &Editor")), &QAction::triggered, this, [] { CustomEditor::SelectEditor(); });
    QMenu *mnuHelp = new QMenu(QStringLiteral("&Help"), this);
    connect(mnuHelp->addAction(QStringLiteral("&General Program Help")), &QAction::triggered, this,
            [this, &tools] { tools.ShowGeneralHelp(*this); });
    connect(mnuHelp->addAction(QStringLiteral("&Field Explanations")), &QAction::triggered, this, [this, &tools] { tools.ShowFieldHelp(*this, 0); });
    connect(mnuHelp->addAction(QStringLiteral("&User Notes")), &QAction::triggered, this, [this, &tools] { tools.ShowNotes(*this, 0); });
    mnuHelp->addSeparator();
    connect(mnuHelp->addAction(QStringLiteral("&About")), &QAction::triggered, this, [this, &tools] { tools.ShowAbout(*this); });
    mnuStatus = new QMenu(QStringLiteral("SatusMenu"), this);

    // The "Section" menu was made first; the others go round it in their order.
    menuBar->insertMenu(mnuSectionMain->menuAction(), mnuFile);
    // Each menu goes directly before "Section", so the calls stand in bar order: File, GridClick,
    // Edit Record, Search, View, then Section.
    menuBar->insertMenu(mnuSectionMain->menuAction(), mnuGridClick);
    menuBar->insertMenu(mnuSectionMain->menuAction(), mnuEdit);
    menuBar->insertMenu(mnuSectionMain->menuAction(), mnuSearch);
    menuBar->insertMenu(mnuSectionMain->menuAction(), mnuView);
    // These are appended, so they come after "Section".
    for (QMenu *menu : {mnuPrefs, mnuHelp, mnuStatus})
        menuBar->addMenu(menu);
    // The desktop's cell colour is the starting value, which stays in force when the options file
    // names no colour.
    BackColor = ScreenColours::number(palette().color(QPalette::Base));
}

// Must run after createWindowControls, which makes both menus. Hiding the menu's action takes it
// off the bar, while popup can still open the menu at the mouse.
void TickGridForm::InitWindowControls()
{
    mnuGridClick->menuAction()->setVisible(false);
    mnuStatus->menuAction()->setVisible(false);
}

// ---- Layout ----

void TickGridForm::LayoutPanels()
{
    // A minimized window is left as it is, and timerLoad is not started for it either.
    if (isMinimized())
        return;
    picStatus->setVisible(mnuViewStatus->isChecked());
    if (grid && Cols() > 0) {
        // Never wider than the columns need (plus 105 twips); the row centres it.
        int needed = twipsToPixels(105) + grid->frameWidth() * 2;
        // With a frame of 1 pixel, columns of 100 and 60 and 7 pixels for the 105 twips (at 96
        // dots per inch), needed is 7 + 2 + 160 = 169; a visible scroll bar of 17 makes it 186.
        for (int c = 0; c < Cols(); ++c)
            needed += grid->columnWidth(c);
        if (grid->verticalScrollBar()->isVisible())
            needed += grid->verticalScrollBar()->sizeHint().width();
        // A maximum and not a fixed width: in a narrower window the grid still shrinks and scrolls
        // sideways.
        grid->setMaximumWidth(needed);
        // The scroll bars follow the new size once the layout has placed the grid.
        QTimer::singleShot(0, grid, &QTableView::doItemsLayout);
    }
    // Started on every layout that is not skipped, also when there is no grid or it has no
    // columns.
    timerLoad->start();
}

// ---- Keys ----

bool TickGridForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // Events of other windows, such as dialogs and open menus, pass untouched, as does a key that
    // Form_KeyDown is itself sending to the grid. Without the m_forwarding test that key would
    // come back to Form_KeyDown and be sent again without end.
    if (!widget || widget->window() != this || !isVisible() || m_forwarding)
        return QWidget::eventFilter(watched, event);
    // Both are tested because a table view gets its keys on the view itself and its mouse events
    // on the viewport inside it.
    const bool onGrid = grid && (watched == grid || watched == grid->viewport());
    switch (event->type()) {
    case QEvent::KeyPress: {
        // A key press goes to the window's focus widget (the window itself when none has the
        // focus); one that control does not take climbs to its parents, each seen here again.
        // The window handles the key once, where it arrives first.
        if (watched != (focusWidget() ? focusWidget() : this))
            break;
        auto *key = static_cast<QKeyEvent *>(event);
        // The window's keys come first. A key it returns false for, such as a comma or Delete on
        // the grid, goes on to the tests below and then to the control.
        if (Form_KeyDown(key->key(), key->modifiers(), onGrid))
            return true;
        // Enter in the find text presses Find Next. The focus may be reported on the combo box or
        // on the line edit inside it, so both count.
        if ((watched == cmbFind || watched == cmbFind->lineEdit()) &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            cmdFindNext->click();
            return true;
        }
        // Delete on the grid gets here because Form_KeyDown leaves it alone when the grid has it.
        // Both keys are used up, so the view does not act on them as well.
        if (onGrid && (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Space)) {
            grid_KeyDown(key->key());
            return true;
        }
        break;
    }
    case QEvent::KeyRelease:
        if (watched == grid)
            gridKeyUp();
        break;
    case QEvent::MouseButtonPress:
        if (onGrid) {
            // The leftmost column is noted at the press and put back at the release, so a sideways
            // scroll caused by the click, as when a half-visible column is picked, does not last.
            SaveCol = LeftCol();
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                MouseX = mouse->position().toPoint().x();
                // GetMouseCol works from MouseX, so MouseX is set first, and both before the menu
                // opens. The press ends here and does not change the grid's selection.
                MouseCol = GetMouseCol();
                mnuGridClick->popup(mouse->globalPosition().toPoint());
                return true;
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        if (onGrid) {
            SetLeftCol(SaveCol);
            // The filter sees the release before the grid does. The zero timer runs gridClicked
            // once the grid has handled it and the selection is final.
            QTimer::singleShot(0, this, &TickGridForm::gridClicked);
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (onGrid && watched == grid->viewport()) {
            // A double click changes the record through the same command as the button; the view
            // does not get it and so does not start an editor of its own.
            cmdChange_Click();
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (onGrid && watched == grid->viewport()) {
            MouseX = static_cast<QMouseEvent *>(event)->position().toPoint().x();
            const int c = grid->columnAt(MouseX);
            // The tip names the column under the mouse and is replaced on every move; beyond the
            // last column columnAt gives -1 and the tip is emptied.
            grid->viewport()->setToolTip(c >= 0 ? ColName(c) : QString());
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// The result tells the caller whether the key is used up: true stops it, false lets it go on to
// the control with the focus. gridHasIt matters for Delete alone.
bool TickGridForm::Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift, bool gridHasIt)
{
    // Until there is a grid no key is taken here, not even Escape.
    if (!grid)
        return false;
    // The key is made anew and delivered at once: sendEvent returns after the grid has handled it,
    // so m_forwarding is set for just that long. The focus moves to the grid and stays there.
    const auto sendToGrid = [this](int key, Qt::KeyboardModifiers mods) {
        grid->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, mods);
        m_forwarding = true; // the grid's own handling, not previewed again
        QCoreApplication::sendEvent(grid, &press);
        m_forwarding = false;
        timerCaption->start();
    };
    // Each case in this branch returns, so a key held with Ctrl never reaches the plain keys
    // below: Ctrl+Escape does not exit and Ctrl+F3 is no quick search.
    if (Shift & Qt::ControlModifier) {
        switch (KeyCode) {
        case Qt::Key_Home:
        case Qt::Key_End:
            // The grid moves its current cell before GoToRow runs.
            sendToGrid(KeyCode, Qt::ControlModifier);
            GoToRow(0);
            return true;
        case Qt::Key_F2:
            cmdTest->show();
            chkPurgeEdits->show();
            return true;
        case Qt::Key_Z:
        case Qt::Key_Y:
            // The window's Undo and Redo, wherever its focus is: a text box's own undo does not
            // take them (reached here when a box keeps the key from the menu's shortcut).
            if (Shift & (Qt::ShiftModifier | Qt::AltModifier))
                return false;
            // The key is used up even when the action is disabled, so with nothing to undo a text
            // box does not start undoing its own typing.
            if (QAction *edit = KeyCode == Qt::Key_Z ? mnuUndo : mnuRedo; edit->isEnabled())
                edit->trigger();
            return true;
        default:
            return false;
        }
    }
    switch (KeyCode) {
    case Qt::Key_Escape:
        cmdExit->click(); // Exit is the window's cancel button
        return true;
    case Qt::Key_Comma:
        // Six columns to the left, stopping at the first: from column 4, 4 - 6 = -2 becomes 0.
        SetLeftCol(std::max(0, LeftCol() - 6));
        return false; // the character still reaches the control that has the focus
    case Qt::Key_Period:
        // Six columns to the right, stopping at the last: with 20 columns, 16 + 6 = 22 becomes 19.
        // With no columns the result is -1, which SetLeftCol ignores.
        SetLeftCol(std::min(Cols() - 1, LeftCol() + 6));
        return false;
    case Qt::Key_Delete:
        // One key, one action: Delete deletes the record and is then done, also in a find text.
        if (!gridHasIt) {
            // When the grid has the key, false is returned below and eventFilter calls
            // grid_KeyDown instead, so each press deletes once.
            grid_KeyDown(KeyCode);
            return true;
        }
        return false;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The modifiers are dropped, so Shift with Page Down moves the row without stretching the
        // selection.
        sendToGrid(KeyCode, Qt::NoModifier);
        GoToRow(0);
        return true;
    default:
        // Qt's key is turned into the number the quick searches are listed under: F1 gives 112, F3
        // gives 114 and F12 gives 123. The key is used up even when no search is set for it.
        if (KeyCode >= Qt::Key_F1 && KeyCode <= Qt::Key_F12) {
            HandleFindKeys(112 + (KeyCode - Qt::Key_F1), Shift);
            return true;
        }
        return false;
    }
}

// Reached from eventFilter for the grid's own keys and from Form_KeyDown for a Delete pressed
// elsewhere in the window; Space comes from the grid alone.
void TickGridForm::grid_KeyDown(int KeyCode)
{
    if (KeyCode == Qt::Key_Delete)
        cmdDelRec_Click();
    else if (KeyCode == Qt::Key_Space)
        GoToRow(0);
}

void TickGridForm::gridKeyUp()
{
    if (!grid)
        return;
    // A selection stretched over more rows collapses to the whole row where it ends; a click or
    // a key within one row leaves the current column where it is.
    const QModelIndex current = grid->currentIndex();
    const QItemSelection selection = grid->selectionModel()->selection();
    // True when every selected range lies in the current row, and also for an empty selection,
    // which therefore moves nothing.
    const bool oneRow = std::all_of(selection.cbegin(), selection.cend(), [&](const QItemSelectionRange &range) {
        return range.top() == current.row() && range.bottom() == current.row();
    });
    // The model counts rows from 0 and GoToRow from 1: a selection over model rows 3 to 6 that
    // ends at 6 goes to row 7.
    if (current.isValid() && !oneRow)
        GoToRow(current.row() + 1);
    timerCaption->start();
}

void TickGridForm::gridClicked()
{
    // This runs from a timer after the click, so the grid is tested again.
    if (!grid)
        return;
    gridKeyUp();
    // A click ends a run of advanced searches; a key does not.
    SearchCancelled();
}

// columnAt gives -1 when no column lies at the left edge; that and a missing grid both count as
// column 0, so callers always get a number they can reckon with.
int TickGridForm::LeftCol() const { return grid ? std::max(0, grid->columnAt(0)) : 0; }

void TickGridForm::SetLeftCol(int col)
{
    // A column out of range is ignored, not moved to the nearest one; callers that step by several
    // columns limit the number themselves.
    if (!grid || col < 0 || col >= Cols())
        return;
    QScrollBar *bar = grid->horizontalScrollBar();
    // The scroll bar counts columns in one mode and pixels in the other. With columns of 50, 60
    // and 70 pixels in their first order, column 3 is value 3 by item and 180 by pixel.
    if (grid->horizontalScrollMode() == QAbstractItemView::ScrollPerItem)
        bar->setValue(grid->horizontalHeader()->visualIndex(col));
    else
        bar->setValue(grid->horizontalHeader()->sectionPosition(col));
}

int TickGridForm::GetMouseCol() const
{
    if (!grid)
        return 0;
    const int c = grid->columnAt(MouseX);
    // A mouse to the right of the last column counts as column 0.
    return c < 0 ? 0 : c;
}

// ---- Quick-search keys ----

void TickGridForm::AddSearch(int KeyCode, int FieldNumber, const QString &FindText, int TypeIndex)
{
    // The place in cmbFields is one more than the column number, so column 4 is kept as 5. That is
    // why HandleFindKeys allows a FieldIndex up to and including Cols().
    SearchKeys.append({KeyCode, ColNumberFromField(QString::number(FieldNumber)) + 1, FindText, TypeIndex});
}

void TickGridForm::HandleFindKeys(int KeyCode, Qt::KeyboardModifiers Shift)
{
    // Shift makes a separate set of keys: F3 is 114 and Shift+F3 is 214.
    if (Shift & Qt::ShiftModifier)
        KeyCode += 100;
    // Entry 0 is passed over. The loop does not stop at a match, so when several entries share a
    // key each is applied in turn and the last one stays in the panel.
    for (qsizetype i = 1; i < SearchKeys.size(); ++i) {
        const SearchKey &key = SearchKeys[i];
        // A type outside 1 .. 5 or a field the list lacks is no quick search.
        if (key.KeyCode != KeyCode || key.TypeIndex < 1 || key.TypeIndex > 5 || key.FieldIndex < 0 ||
            key.FieldIndex > Cols())
            continue;
        if (!FindPanelOpen())
            cmdFind_Click();
        optSimSearch->setChecked(true);
        // setChecked does not emit clicked, so the button's handler is called by hand.
        optSimSearch_Click();
        cmbFields->setCurrentIndex(key.FieldIndex);
        cmbFind->setEditText(key.FindText);
        // Types run from 1 to 5 and the list from 0 to 4.
        cmbSearchType->setCurrentIndex(key.TypeIndex - 1);
        // The text is left selected with the focus on it, so typing replaces it and Enter goes on
        // to Find Next.
        cmbFind->lineEdit()->selectAll();
        cmbFind->setFocus();
    }
}

// ---- Going to a record ----

void TickGridForm::cmdGoTo_Click() { mnuGoto->popup(cmdGoTo->mapToGlobal(QPoint(0, cmdGoTo->height()))); }

void TickGridForm::mnuGoNum_Click()
{
    // ValidRows is brought up to date with the added and deleted edits first, because the question
    // quotes it as the upper limit. A number beyond it is turned down later, by GoToRecordNumber.
    UpdateValidRows(EditCount(QStringLiteral("A")), EditCount(QStringLiteral("D")));
    const QString answer = Prompts::input(QStringLiteral("Choose a record number (between 1 and ") +
                                              QString::number(ValidRows) + QStringLiteral(") to jump to."),
                                          QStringLiteral("GoTo Record"));
    // A record number is a whole number typed whole; any other answer goes nowhere, with a word.
    if (const QString words = TypedValue::Refusal({TypedValue::Kind::Number, 0}, answer); !words.isEmpty())
        TypedValue::Tell(TypedValue::Quoted(QStringLiteral("Record number"), answer, words));
    else if (!answer.trimmed().isEmpty())
        GoToRecordNumber(answer.trimmed().toInt());
    timerCaption->start();
}

// RecNum is a place among the rows that show, not a number stored with the record. With rows 2 and
// 3 hidden, 4 goes to row 6, since the rows counted are 1, 4, 5 and 6. Zero, a negative number or
// one past the end matches nothing and brings the message.
void TickGridForm::GoToRecordNumber(qint32 RecNum)
{
    qint32 counter = 0;
    for (int r = 1; r < Rows(); ++r) {
        if (RowHidden(r))
            continue;
        if (++counter == RecNum) {
            GoToRow(r);
            return;
        }
    }
    Prompts::message(QStringLiteral("That Row was not Found"), QStringLiteral("Row Does Not Exist"));
}

// ---- Commands of the menus ----

void TickGridForm::cmdExit_Click()
{
    // The window disappears before the saving starts. close then leads to closeEvent, where
    // Form_QueryUnload saves the edits and refuses the close, so the window stays hidden and is
    // not closed.
    hide();
    close();
}

void TickGridForm::mnuCommand_Click()
{
    Prompts::message(QStringLiteral("No Command Input to this Program"), QStringLiteral("Command Line Arguments"),
                     PromptButtons::Ok, PromptIcon::Information);
}

void TickGridForm::mnuViewLog_Click()
{
    const QString log = DatExt(QStringLiteral("log"), QString());
    const QString temp = QStringLiteral("temp.log");
    // QFile::copy does not overwrite, so a copy left from an earlier viewing has to go first.
    if (QFile::exists(temp))
        QFile::remove(temp);
    // The log, the screen file and the layout are found whatever the letter case of their names.
    if (FileTools::FileExists(log))
        QFile::copy(FileLookup::resolvePath(log), temp);
    // Edits not yet saved are added to the copy alone: for a path other than the data file's own
    // log, appendToEditLog writes neither the data file nor that log and keeps the edits pending.
    if (EditCount(QString()) > 0)
        WriteEditLog(temp);
    if (QFile::exists(temp))
        FileMaintTools::instance().ReadLog(*this, log);
    else
        Prompts::message(QStringLiteral("Either this record file has not been Edited or the Edit log has been cleared."),
                         QStringLiteral("No Edit History"), PromptButtons::Ok, PromptIcon::Information);
}

void TickGridForm::mnuViewIMG_Click()
{
    if (FileTools::FileExists(imgFile))
        CustomEditor::RunEditor(FileLookup::resolvePath(imgFile), 3);
    else
        Prompts::message(QStringLiteral("The IMG file was not found.\r\nAttempted Path: ") + imgFile,
                         QStringLiteral("File Not Found"), PromptButtons::Ok, PromptIcon::Exclamation);
}

void TickGridForm::mnuViewRLF_Click() { CustomEditor::RunEditor(FileLookup::resolvePath(layoutFile), 1); }

// Qt has flipped the item's check before this runs, and LayoutPanels reads it from there.
void TickGridForm::mnuViewStatus_Click() { LayoutPanels(); }

void TickGridForm::mnuOpts_Click()
{
    // The settings in force are written before the options window opens, so the reading afterwards
    // brings back what the file then holds and does not undo a change made since the last save.
    LoadSaveOptions(false);
    FileMaintTools::instance().ShowGridOptions(*this);
    LoadSaveOptions(true);
    LayoutPanels();
}

// ---- Tool tips and preferences ----

void TickGridForm::SetFormTips(QWidget *F) const
{
    const bool on = mnuTips->isChecked();
    for (QAbstractButton *control : F->findChildren<QAbstractButton *>()) {
        // Tool buttons and radio buttons keep their tips whatever the preference.
        if (!qobject_cast<QPushButton *>(control) && !qobject_cast<QCheckBox *>(control))
            continue;
        if (on) {
            // A tip that is showing is not overwritten; only an empty one is filled from the "Tag"
            // property.
            if (control->toolTip().isEmpty())
                control->setToolTip(control->property("Tag").toString());
        } else {
            control->setProperty("Tag", control->toolTip());
            control->setToolTip(QString());
        }
    }
}

void TickGridForm::setBackColor(qint32 colour)
{
    // The colour of the grid's cells, as the Grid Options sample shows it; the menus and panels
    // keep the desktop's colours.
    BackColor = colour;
    // The number is kept even without a grid, so LoadSaveOptions can still save it.
    if (!grid)
        return;
    // A copy of the grid's palette is changed, so its other colours stay as they are.
    QPalette p = grid->palette();
    p.setColor(QPalette::Base, ScreenColours::colour(colour, palette()));
    grid->setPalette(p);
}

// Each value is read with the present one as its default, so an option missing from the file
// changes nothing.
void TickGridForm::LoadSaveOptions(bool Load)
{
    const CINIOpts opts = FMMisc::GetFileMntOpts();
    const QString prefs = QStringLiteral("Prefs");
    const QString gridOpts = QStringLiteral("GridOpts");
    // One table serves reading and writing, so a key cannot differ between the two.
    const std::pair<const char *, QAction *> checks[] = {
        {"ScrollTrack", mnuTrackScroll}, {"ViewStatus", mnuViewStatus}, {"AskDelete", mnuAskDel}, {"ToolTips", mnuTips}};
    if (Load) {
        for (const auto &[key, item] : checks)
            item->setChecked(isTrue(opts.GetOpt(prefs, QLatin1String(key), boolText(item->isChecked()))));
        if (grid)
            grid->verticalScrollBar()->setTracking(mnuTrackScroll->isChecked());
        SetFormTips(this);
        GridLinesValue = VbNumbers::wholeOf(opts.GetOpt(gridOpts, QStringLiteral("CellLines"), QString::number(GridLinesValue)));
        GridLinesFixed = VbNumbers::wholeOf(opts.GetOpt(gridOpts, QStringLiteral("FixedLines"), QString::number(GridLinesFixed)));
        // Zero hides the lines between the cells; any other number shows them.
        if (grid)
            grid->setShowGrid(GridLinesValue != 0);
        setBackColor(VbNumbers::wholeOf(opts.GetOpt(gridOpts, QStringLiteral("BackColor"), QString::number(BackColor))));
        const double size = VbNumbers::val(opts.GetOpt(gridOpts, QStringLiteral("FontSize"),
                                                      VbNumbers::generalText(m_gridFont.pointSizeF())));
        // A size of 0 or less, or of 200 and more, leaves the font alone. That covers a font set
        // in pixels, for which Qt gives a point size of -1.
        if (size > 0 && size < 200) {
            m_gridFont.setPointSizeF(size);
            if (grid)
                grid->setFont(m_gridFont);
        }
    } else {
        for (const auto &[key, item] : checks)
            opts.SetOpt(prefs, QLatin1String(key), boolText(item->isChecked()));
        opts.SetOpt(gridOpts, QStringLiteral("CellLines"), QString::number(GridLinesValue));
        opts.SetOpt(gridOpts, QStringLiteral("FixedLines"), QString::number(GridLinesFixed));
        opts.SetOpt(gridOpts, QStringLiteral("BackColor"), QString::number(BackColor));
        opts.SetOpt(gridOpts, QStringLiteral("FontSize"), VbNumbers::generalText(m_gridFont.pointSizeF()));
    }
    // Done after reading and after writing alike; on reading it follows the font, so the widths
    // are set with the new size in place.
    SetColumnWidths();
}

// Needs a grid and the control panel, and tests for neither.
void TickGridForm::sizeToColumns()
{
    const QRect screen = this->screen()->availableGeometry();
    int columns = 0;
    for (int c = 0; c < Cols(); ++c)
        columns += grid->columnWidth(c);
    const int chrome = grid->verticalScrollBar()->sizeHint().width() + 40;
    const int panel = frmCtrlPanel->sizeHint().width() + 20;
    // The widest of the columns, the panel and 640 wins, but the screen has the last word: columns
    // of 900 with 57 for the scroll bar and margin give 957, which becomes 780 on a screen 800
    // wide.
    const int width = std::min(screen.width() - 20, std::max({columns + chrome, panel, 640}));
    // Room for 28 rows of the default height, before the screen's limit is applied.
    const int rowsHigh = grid->verticalHeader()->defaultSectionSize() * 28;
    const int height = std::min(screen.height() - 60,
                                menuBar->sizeHint().height() + frmCtrlPanel->sizeHint().height() +
                                    grid->horizontalHeader()->sizeHint().height() + rowsHigh + picStatus->sizeHint().height() + 40);
    // The least height of 300 is applied after the screen's limit and so holds even on a very low
    // screen.
    resize(width, std::max(height, 300));
    // Called after the resize, so the grid's greatest width is set again for the window's new
    // size.
    LayoutPanels();
}
