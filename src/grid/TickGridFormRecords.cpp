// The record commands of the grid: change, add, duplicate, delete and restore, and the row
// validity rules they step by.
#include "grid/TickGridForm.h"

#include "grid/FileTools.h"
#include "grid/GridShared.h"
#include "grid/GridTableModel.h"
#include "grid/RecordEntryScreen.h"
#include "platform/core/Prompts.h"
#include "startup/core/SiteValues.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>

void TickGridForm::SetupChangeScreen(const QString &imgFile, const QString &layoutFile)
{
    Q_UNUSED(layoutFile);
    // The screen's search lines give the quick-search keys again as it loads.
    SearchKeys = QList<SearchKey>(1);
    m_loadOnly.clear(); // the screen's load-only window may ask again
    // The caption loses the titles of the screen loaded before; the screen's own come back.
    const QString caption = windowTitle();
    const qsizetype titles = caption.lastIndexOf(ScreenTitles);
    if (!ScreenTitles.isEmpty() && titles >= 0)
        setWindowTitle(caption.left(titles) + caption.mid(titles + ScreenTitles.size()));
    ScreenTitles.clear();
    RecordEntryScreen *screen = RecordEntryScreen::current();
    if (!screen)
        return;
    screen->oFormUse = this;
    if (FileTools::FileExists(imgFile))
        screen->LoadImage(imgFile);
}

void TickGridForm::AddScreenTitle(const QString &title)
{
    const QString added = QStringLiteral(":  ") + title;
    const QString caption = windowTitle();
    // Before the counter, when the caption shows one.
    const QString counter = StartCaption + ScreenTitles + QString(25, QLatin1Char(' ')) + QStringLiteral("[Record: ");
    const qsizetype at = !StartCaption.isEmpty() && caption.startsWith(counter) ? StartCaption.size() + ScreenTitles.size()
                                                                                : caption.size();
    ScreenTitles += added;
    setWindowTitle(caption.left(at) + added + caption.mid(at));
}

void TickGridForm::ChangeRow(bool JustAdded, const QString &NewCaption)
{
    const int row = Row();
    // Row 0 or a hidden row: no record is selected.
    if (row == 0 || RowHidden(row) || m_changeShowing)
        return;
    RecordEntryScreen *screen = RecordEntryScreen::current();
    if (screen)
        screen->oFormUse = this;
    if (!screen || !FileTools::FileExists(imgFile))
        return;
    completeRow(row); // the screen shows every field, so a row read in part is read in full
    m_changeShowing = true;
    QPointer<TickGridForm> self(this);
    screen->LoadRow(JustAdded, NewCaption, Col());
    if (self)
        m_changeShowing = false;
}

bool TickGridForm::ScreenFileMissing(const QString &refused) const
{
    if (FileTools::FileExists(imgFile))
        return false;
    Prompts::message(refused + QStringLiteral(": the screen file ") + imgFile +
                         QStringLiteral(" is missing from the plant's folder."),
                     QStringLiteral("Screen Missing"), PromptButtons::Ok, PromptIcon::Exclamation);
    return true;
}

void TickGridForm::cmdChange_Click()
{
    if (ScreenFileMissing(QStringLiteral("The record cannot be changed")))
        return;
    if (RecordEntryScreen *screen = RecordEntryScreen::current())
        screen->oFormUse = this;
    ChangeRow(false, QString());
}

void TickGridForm::cmdAddRec_Click(bool Duplicate)
{
    // A record added without its screen would be written as it was made: blank, or a copy.
    if (!ScreenFileMissing(Duplicate ? QStringLiteral("The record cannot be duplicated")
                                     : QStringLiteral("No record can be added")))
        CopyRow(Duplicate);
}

void TickGridForm::CopyRow(bool Duplicate, qint32 row)
{
    Q_UNUSED(row);
    if (Cols() == 0)
        return;
    const int source = Rows() > 1 && !RowHidden(Row()) ? Row() : 0;
    if (Duplicate && source > 0)
        completeRow(source);
    SetRows(Rows() + 1);
    const int added = Rows() - 1;
    std::vector<QString> cells(Cols());
    cells[0] = QStringLiteral(" ");
    if (Duplicate) {
        for (int c = 0; source > 0 && c < Cols(); ++c)
            cells[c] = TextMatrix(source, c);
    } else {
        GridShared &shared = GridShared::instance();
        const SiteValues &site = SiteValues::shared();
        // A code handed over for an addition fills the next addition to its own file only.
        const bool handed = IsDataFile(shared.NewRecordFile);
        const QString values[] = {QString::number(site.CompanyNumber), QString::number(site.PlantNumber),
                                  handed ? shared.NewRecordCode : QString(), handed ? shared.NewRecordSubCode : QString()};
        for (int c = 1; c <= 4 && c < Cols(); ++c)
            cells[c] = values[c - 1];
        shared.HandOverNewRecord(QString(), QString());
    }
    m_model->SetRowCells(added, 0, cells.data(), Cols());
    GoToRow(added);
    QPointer<TickGridForm> self(this);
    ChangeRow(true, QStringLiteral("Enter or Change Additional Information"));
    // Cancelling the screen removed the new row; otherwise the addition is recorded, also when
    // the screen has moved on to another record since. A copy no screen was shown for is not
    // kept where the file may not hold it twice.
    if (!self || added >= Rows())
        return;
    QStringList kept;
    for (int c = 0; c < Cols(); ++c)
        kept << TextMatrix(added, c);
    if (TellRefused(RowRefusal(added, kept))) {
        RemoveItem(added);
        GoToRow(source);
        return;
    }
    AddEditedRow(added, QStringLiteral("A"));
}

qint32 TickGridForm::nextRow(qint32 Start, int Move)
{
    if (Start < 0)
        Start = Row();
    if (Move == 1 || Move == -1) {
        // Hidden rows are passed over at once, however many there are.
        if (Start + Move < 1 || Start + Move >= Rows())
            return Start + Move;
        return m_model->NextShownRow(Start, Move);
    }
    qint32 r = Start + Move;
    if (Move == 0)
        return r;
    while (!RowIsValid(r) && r < Rows() && r >= 1)
        r += Move;
    return r;
}

bool TickGridForm::RowIsValid(qint32 row) const { return row >= 0 && row < Rows() && !RowHidden(row); }

bool TickGridForm::RowNotDeleted(qint32 row) const { return !RowHidden(row); }

void TickGridForm::cmdDelRec_Click()
{
    GoToRow(0);
    ConfirmDelete();
}

void TickGridForm::ConfirmDelete()
{
    const int row = Row();
    if (row == 0 || RowHidden(row))
        return;
    if (mnuAskDel->isChecked() &&
        Prompts::message(QStringLiteral("Are You Sure you want to delete this record?"), QStringLiteral("Delete Record?"),
                         PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes)
        return;
    DeleteRow(0, false);
}

void TickGridForm::DeleteRow(qint32 row, bool dontRecord)
{
    if (row != 0)
        SetRow(row);
    const int current = Row();
    if (current < 1)
        return;
    if (!dontRecord)
        AddEditedRow(current, QStringLiteral("D")); // the texts are taken while the row shows
    SetRowHeight(current, 0);
    GoToRow(nextRow(current, 1));
    LoadShowing();
}

void TickGridForm::RestoreRow(qint32 row)
{
    SetRow(row);
    SetRowHeight(row, RowHeight(0));
    GoToRow(0);
}

void TickGridForm::RemoveItem(int row)
{
    if (row >= 1 && row == Rows() - 1 && FileRow(row) == 0)
        SetRows(row);
}
