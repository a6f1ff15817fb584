/*
 * Shows an edit log by copying it to a temporary file, having the grid form add its pending edits
 * to that copy, parsing the result and filling a read-only table. ReadLog drives these steps and
 * shows the window at the end; a failure on the way goes to showError, which closes it instead.
 * The table keeps its titles in the header and counts data rows from 0, whereas TextMatrix and
 * Rows count the titles as row 0, so code moving between the two must shift by one.
 */
#include "tools/LogForm.h"

#include "grid/FMMisc.h"
#include "grid/TickGridForm.h"
#include "platform/Cp1252.h"
#include "platform/FileLookup.h"
#include "platform/ScreenPlace.h"
#include "platform/core/Prompts.h"
#include "tools/ToolWindow.h"
#include "tools/core/EditLogText.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int extraWidth = 10; // 150 twips
constexpr int scrollStep = 6;

QString kindText(const QString &kind)
{
    static const QList<QPair<QString, QString>> kinds = {
        {QStringLiteral("A"), QStringLiteral("Add")},
        {QStringLiteral("D"), QStringLiteral("Delete")},
        {QStringLiteral("R"), QStringLiteral("Replace")}};
    // The letter matches in either case, so "d" gives "Delete"; an unknown letter gives an empty
    // text and the row is still listed.
    for (const auto &[letter, text] : kinds) {
        if (kind.compare(letter, Qt::CaseInsensitive) == 0)
            return text;
    }
    return QString();
}
} // namespace

LogForm *LogForm::ShowFor(TickGridForm *owner)
{
    auto *form = new LogForm(owner);
    // ReadLog shows the window, not the constructor. After a failed read the pointer returned is
    // to a window about to close and delete itself, so a caller must not hold on to it.
    form->ReadLog(owner->DatExt(QStringLiteral("log"), QString()));
    return form;
}

LogForm::LogForm(TickGridForm *owner) : QWidget(owner, Qt::Window), m_owner(owner)
{
    if (owner)
        ToolWindow::CloseWithOwner(*this, *owner);
    setObjectName(QStringLiteral("LogForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Edit History"));

    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    grid->setFont(courier);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Scrolling per item makes the scroll bar's value a column number instead of pixels, which
    // LeftCol, SetLeftCol and the scrolling keys count on.
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    grid->setFocusPolicy(Qt::NoFocus); // keys go to the window first

    frmControls = new QFrame(this);
    frmControls->setObjectName(QStringLiteral("frmControls"));
    cmdClose = new QPushButton(QStringLiteral("&Close   [ESC]"), frmControls);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClear = new QPushButton(QStringLiteral("Clear &History"), frmControls);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdClear->setEnabled(false);
    auto *buttons = new QHBoxLayout(frmControls);
    buttons->addWidget(cmdClose);
    buttons->addStretch();
    buttons->addWidget(cmdClear);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    layout->addWidget(frmControls);
    resize(900, 500);

    connect(cmdClose, &QPushButton::clicked, this, &LogForm::cmdClose_Click);
    connect(cmdClear, &QPushButton::clicked, this, &LogForm::cmdClear_Click);
    FMMisc::GetFileMntOpts().LoadWindowRect(*this);
}

std::optional<QString> LogForm::readCopy(const QString &File, QString &error) const
{
    // The temporary file is removed when `copy` goes out of scope, so each return from here cleans
    // it up.
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/davuvava-log-XXXXXX"));
    QFile log(FileLookup::resolvePath(File));
    const bool logExists = log.exists();
    // The order of the tests matters: the log is opened only if it exists, because a missing log
    // is no error while there may be pending edits to show. The flush puts the bytes in the file
    // before it is opened again by name.
    if (!copy.open() || (logExists && (!log.open(QIODevice::ReadOnly) || copy.write(log.readAll()) < 0)) ||
        !copy.flush()) {
        error = logExists ? log.errorString() : copy.errorString();
        return std::nullopt;
    }
    // Closing releases the file for the grid form to write to; a QTemporaryFile keeps its name and
    // stays on disk until it is destroyed.
    copy.close();
    // The edits not logged yet are added to the copy, so the history is complete.
    if (m_owner && !m_owner->WriteEditLog(copy.fileName())) {
        error = QStringLiteral("The edits not logged yet could not be added.");
        return std::nullopt;
    }
    QFile written(copy.fileName());
    // An empty copy counts as a failure: with no log and no pending edits there is no history to
    // show.
    if (!written.open(QIODevice::ReadOnly) || written.size() == 0) {
        error = logExists ? written.errorString() : QStringLiteral("No edits have been logged for this file.");
        return std::nullopt;
    }
    return Cp1252::decode(written.readAll());
}

void LogForm::ReadLog(const QString &File)
{
    m_file = File;
    setWindowTitle(QStringLiteral("Edit History: ") + File);
    QString error;
    const std::optional<QString> text = readCopy(File, error);
    if (!text) {
        showError(error);
        return;
    }
    const EditLogText log = EditLogText::Parse(*text);
    // Beyond this point the window needs nothing of the grid form, which may close first.
    const int lastCol = m_lastCol = m_owner ? m_owner->GetLastCol() : -1;
    grid->setRowCount(int(log.GridRows() - 1));
    // Three leading columns hold the number, date and kind, followed by lastCol + 1 fields: a last
    // column of 4 gives 8. Without an owner lastCol is -1 and just the three remain.
    grid->setColumnCount(lastCol + 4);
    QStringList titles = {QString(), QStringLiteral("Date"), QStringLiteral("Type Of Edit   ")};
    for (int c = 0; c <= lastCol; ++c)
        titles.append(m_owner->ColName(c));
    grid->setHorizontalHeaderLabels(titles);
    grid->resizeColumnsToContents();

    // Rows are passed counting from 1, below the titles, so row 1 lands in table row 0. The table
    // takes ownership of each item.
    auto put = [this](int row, int col, const QString &text) { grid->setItem(row - 1, col, new QTableWidgetItem(text)); };
    int row = 1;
    for (qsizetype n = 0; n < log.Entries.size(); ++n) {
        const EditLogEntry &e = log.Entries[n];
        // The log keeps a change as the row after it, then the record as it was.
        const QList<QPair<QString, const QStringList *>> rows =
            e.IsChange() ? QList<QPair<QString, const QStringList *>>{{QStringLiteral("Changed From"), &e.Before},
                                                                       {QStringLiteral("Changed To"), &e.Values}}
                         : QList<QPair<QString, const QStringList *>>{{kindText(e.Kind), &e.Values}};
        // Both rows of a change carry the same entry number: an added record followed by a changed
        // one gives rows numbered 1, 2, 2.
        for (const auto &[kind, values] : rows) {
            put(row, 0, QString::number(n + 1));
            put(row, 1, e.When);
            put(row, 2, kind);
            for (int c = 0; c <= lastCol; ++c) {
                const QString value = EditLogEntry::Value(*values, c);
                put(row, c + 3, value);
                // The field columns are fitted to their titles and the first entry only, while the
                // number and date columns are fitted to each entry.
                if (n == 0)
                    widen(c + 3, value);
            }
            ++row;
        }
        widen(0, QString::number(n + 1));
        widen(1, e.When);
    }
    // A window already on screen stays where the user has put it when another log is read into it.
    if (!isVisible())
        ScreenPlace::placeNear(*this, parentWidget());
    show();
    if (grid->rowCount() > 0)
        grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, grid->columnCount() - 1), true);
}

void LogForm::widen(int col, const QString &text)
{
    const int width = grid->fontMetrics().horizontalAdvance(text) + extraWidth;
    // Columns only grow here, so a short value does not undo the width already given to the title
    // or a longer value.
    if (grid->columnWidth(col) < width)
        grid->setColumnWidth(col, width);
}

void LogForm::showError(const QString &description)
{
    Prompts::message(QStringLiteral("There was an error reading the change log. ") + description +
                         QStringLiteral("\nPlease contact QUV.\n\nPath:   ") + m_file,
                     QStringLiteral("Log File Error"), PromptButtons::Ok, PromptIcon::Critical);
    // The close waits for the event loop, so ReadLog and ShowFor return before it happens.
    QTimer::singleShot(0, this, &QWidget::close);
}

void LogForm::cmdClear_Click()
{
    const QString path = FileLookup::resolvePath(m_file);
    if (QFile::exists(path)) {
        if (!Prompts::yesNo(QStringLiteral("Delete the edit history of this file for good?\n") + m_file,
                            QStringLiteral("Clear History")))
            return;
        if (!QFile::remove(path)) {
            Prompts::message(QStringLiteral("The edit history could not be deleted: ") + m_file,
                             QStringLiteral("Clear History"), PromptButtons::Ok, PromptIcon::Exclamation);
            return;
        }
    }
    // This also runs when there is no log on disk and the rows came from pending edits alone.
    // Those edits stay with the grid form, since the rows are only copies of them.
    grid->setRowCount(0);
    cmdClear->setEnabled(false);
}

void LogForm::cmdClose_Click() { close(); }

QString LogForm::TextMatrix(int row, int col) const
{
    if (row == 0) {
        const QTableWidgetItem *title = grid->horizontalHeaderItem(col);
        return title ? title->text() : QString();
    }
    const QTableWidgetItem *cell = grid->item(row - 1, col);
    return cell ? cell->text() : QString();
}

int LogForm::Rows() const { return grid->rowCount() + 1; }
int LogForm::Cols() const { return grid->columnCount(); }
int LogForm::LeftCol() const { return grid->horizontalScrollBar()->value(); }
void LogForm::SetLeftCol(int col) { grid->horizontalScrollBar()->setValue(col); }

void LogForm::keyPressEvent(QKeyEvent *event)
{
    // Comma and period move six columns. Going left stops at column 1: from 4, the step to -2
    // becomes 1. Going right stops at m_lastCol but never moves back: with a last column of 10, 8
    // becomes 10 and 12 stays 12.
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::ControlModifier)
        cmdClear->setEnabled(true);
    else if (event->key() == Qt::Key_Comma)
        SetLeftCol(std::max(1, LeftCol() - scrollStep));
    else if (event->key() == Qt::Key_Period)
        SetLeftCol(std::max(LeftCol(), std::min(m_lastCol, LeftCol() + scrollStep)));
    else if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void LogForm::closeEvent(QCloseEvent *event)
{
    FMMisc::GetFileMntOpts().SaveWindowRect(*this);
    event->accept();
}
