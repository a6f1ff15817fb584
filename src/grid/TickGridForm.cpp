/*
 * Shows a data file of fixed-length records as a table, one row per record under a heading row,
 * and checks typed values against the file's layout. LoadProgGrid settles pending edits, reads the
 * layout and opens the file; a row map then ties grid rows to record numbers, and filters and
 * sections work through that map. LoadShowing reads the rows in view and LoadAllRows the whole
 * section, letting events run between slices of work. A load generation, the failed flag and a
 * guarded pointer to the form tell a running load when to stop.
 */
#include "grid/TickGridForm.h"

#include "grid/EventSlice.h"
#include "grid/FieldConversion.h"
#include "grid/FileTools.h"
#include "grid/GridShared.h"
#include "grid/GridTableModel.h"
#include "grid/WindowPos.h"
#include "platform/core/TypedValue.h"
#include "platform/Cp1252.h"
#include "platform/FileLookup.h"
#include "platform/ProgramEnd.h"
#include "platform/core/Prompts.h"
#include "platform/core/VbNumbers.h"
#include "printing/core/SalesColumns.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <unistd.h>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
// Falls back to 96 dots per inch when there is no screen, so the twip conversions, which divide by
// this value, still give a result.
double screenDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

// The owner becomes the timer's parent and deletes it, so the form keeps plain pointers and frees
// none of them.
QTimer *makeTimer(QObject *owner, int interval, bool singleShot)
{
    auto *t = new QTimer(owner);
    t->setInterval(interval);
    t->setSingleShot(singleShot);
    return t;
}

// A data file name as one path whichever way it was written (folder, case, links).
QString absoluteDataPath(const QString &name)
{
    const QFileInfo info(FileLookup::resolvePath(name));
    // The canonical path is empty for a file that does not exist; the absolute path then stands
    // in, so missing files can still be compared by name.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QLabel *sunkenLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}
} // namespace

TickGridForm::TickGridForm(QWidget *parent) : QWidget(parent), m_model(new GridTableModel(this))
{
    // Whatever fatal error ends the program, the pending edits of every table reach their logs.
    static const bool logsBeforeTheEnd = [] {
        // The static initialiser runs once however many forms are made, so the step is registered
        // a single time for the whole program.
        ProgramEnd::addFinalStep(&TickGridForm::LogEveryOpenGrid);
        return true;
    }();
    Q_UNUSED(logsBeforeTheEnd);
    setWindowTitle(QStringLiteral("File Maintenance"));
    m_gridFont = QFont(QStringLiteral("Courier New"));
    m_gridFont.setPointSizeF(11.25);
    // Row heights are kept in twips, 1440 to the inch: a font 17 pixels high at 96 dots per inch
    // gives (17 + 4) * 1440 / 96 = 315.
    m_standardRowHeight = static_cast<int>(std::lround((QFontMetricsF(m_gridFont).height() + 4) * 1440.0 / screenDpi()));

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(4, 4, 4, 4);
    menuBar = new QMenuBar(this);
    mnuSectionMain = menuBar->addMenu(QStringLiteral("Section"));
    mnuSection.append(mnuSectionMain->addAction(QStringLiteral("Section &1")));
    connect(mnuSection[0], &QAction::triggered, this, [this] { mnuSection_Click(0); });
    mnuSectionMain->menuAction()->setVisible(false);
    m_layout->setMenuBar(menuBar);

    frmStatus = new QGroupBox(QStringLiteral("Please Wait"), this);
    auto *statusLayout = new QVBoxLayout(frmStatus);
    lblMessage = new QLabel(QStringLiteral("Searching Records..."), frmStatus);
    progressBar = new QProgressBar(frmStatus);
    progressBar->setRange(0, FullLength);
    progressBar->setTextVisible(false);
    statusLayout->addWidget(lblMessage);
    statusLayout->addWidget(progressBar);
    frmStatus->hide();
    m_layout->addWidget(frmStatus);

    picStatus = new QFrame(this);
    auto *barLayout = new QHBoxLayout(picStatus);
    barLayout->setContentsMargins(0, 0, 0, 0);
    lblChanges = sunkenLabel(QStringLiteral("Changes: 0"), picStatus);
    lblFileInfo = sunkenLabel(QStringLiteral("File"), picStatus);
    lblDate = sunkenLabel(QStringLiteral("Row#"), picStatus);
    barLayout->addWidget(lblChanges);
    barLayout->addWidget(lblFileInfo, 1);
    barLayout->addWidget(lblDate);
    m_layout->addWidget(picStatus);

    timerCaption = makeTimer(this, 1, true);
    timerLoad = makeTimer(this, 1, true);
    TimerLoadAll = makeTimer(this, 1, true);
    timerStatus = makeTimer(this, 1000, false);
    connect(timerCaption, &QTimer::timeout, this, &TickGridForm::timerCaption_Timer);
    connect(timerLoad, &QTimer::timeout, this, &TickGridForm::timerLoad_Timer);
    connect(TimerLoadAll, &QTimer::timeout, this, &TickGridForm::TimerLoadAll_Timer);
    connect(timerStatus, &QTimer::timeout, this, &TickGridForm::timerStatus_Timer);
    // The timer fires once control is back in the event loop; LoadShowing does nothing if there is
    // still no view, or just the heading row, by then.
    timerLoad->start();
    createEditControls();
    createWindowControls();
    createFindPanel();
    m_gridRow = new QHBoxLayout;
    // The two stretches centre the grid. createView inserts it between them at index 1 with a
    // stretch of 1000 against 1 and 1, so it gets nearly the whole width.
    m_gridRow->addStretch(1);
    m_gridRow->addStretch(1);
    m_layout->insertLayout(m_layout->indexOf(findPanel) + 1, m_gridRow, 1);
}

TickGridForm::~TickGridForm() { CancelLoad(); }

// ---- Cells ----

int TickGridForm::Rows() const { return m_model->Rows(); }
int TickGridForm::Cols() const { return m_model->Cols(); }
QString TickGridForm::TextMatrix(int row, int col) const { return m_model->TextMatrix(row, col); }
void TickGridForm::SetTextMatrix(int row, int col, const QString &text)
{
    // A record row is read in full before any of its cells changes: columns not yet read must
    // neither be logged as blanks nor overwrite what a caller writes.
    if (row >= 1 && row < Rows()) {
        completeRow(row);
        if (col >= 0 && col < Cols() && !m_model->Cells(row).cellEquals(col, text)) {
            // A changed text goes through heldText with the row's record number, which is 0 for an
            // added row; an unchanged text skips that step and is set as it is.
            m_model->SetTextMatrix(row, col, heldText(col, text, FileRow(row)));
            return;
        }
    }
    m_model->SetTextMatrix(row, col, text);
}
bool TickGridForm::RowHidden(int row) const { return m_model->RowHidden(row); }
void TickGridForm::SetRows(int n) { m_model->SetRows(n); }
bool TickGridForm::RowLoaded(int row) const { return m_model->RowLoaded(row); }

int TickGridForm::RowHeight(int row) const { return RowHidden(row) ? 0 : m_standardRowHeight; }

// Heights are not stored: 0 hides the row, and whatever other value is given shows it at the
// standard height.
void TickGridForm::SetRowHeight(int row, int height) { m_model->SetRowHidden(row, height == 0); }

int TickGridForm::Row() const
{
    // The view's current index wins over m_row, which serves while there is no view. View rows
    // count from 0 and grid rows from 1, because grid row 0 is the heading, so view row 4 is grid
    // row 5.
    int row = m_row;
    if (grid && grid->currentIndex().isValid())
        row = grid->currentIndex().row() + 1;
    // With a heading row and records the current row is never the heading.
    return Rows() >= 2 ? std::clamp(row, 1, Rows() - 1) : 0;
}

void TickGridForm::SetRow(int row)
{
    // Kept even without a view, so that createView can move to this row once the table is made.
    m_row = row;
    if (grid && row >= 1 && row < Rows())
        grid->setCurrentIndex(m_model->index(row - 1, std::max(0, grid->currentIndex().column())));
}

// rowAt gives -1 when no row lies at the top edge; adding 1 makes that 0, which is raised to the
// first record row.
int TickGridForm::TopRow() const { return grid ? std::max(1, grid->rowAt(0) + 1) : 1; }

bool TickGridForm::RowIsVisible(int row) const
{
    if (!grid || row < 1 || row >= Rows())
        return false;
    // When the rows end above the bottom edge rowAt gives -1, and the last row of the table is
    // then taken as the bottom one.
    const int below = grid->rowAt(grid->viewport()->height() - 1);
    const int bottom = below < 0 ? Rows() - 1 : below + 1;
    return row >= TopRow() && row <= bottom;
}

// ---- Column table ----

double TickGridForm::StrWidth(const QString &text) const
{
    return QFontMetricsF(m_gridFont).horizontalAdvance(text) * 1440.0 / screenDpi();
}

double TickGridForm::ColWidth(int Col) const
{
    // The width is that of as many blanks as the column displays, plus a margin of 120 twips,
    // which is 8 pixels at 96 dots per inch.
    return StrWidth(QString(std::max(0, ColDisplaySize(Col)), QLatin1Char(' '))) + 120;
}

int TickGridForm::twipsToPixels(double twips) const
{
    return static_cast<int>(std::lround(twips * screenDpi() / 1440.0));
}

void TickGridForm::SetColumnAlignment(int Col)
{
    const Qt::Alignment side = m_columns.column(Col).AlignLeft ? Qt::AlignLeft : Qt::AlignRight;
    m_model->SetColumnAlignment(Col, side | Qt::AlignTop);
}

void TickGridForm::SetColumnAlignments()
{
    for (int c = 0; c < m_columns.ColumnCount(); ++c)
        SetColumnAlignment(c);
}

void TickGridForm::SetColumnWidths()
{
    if (!grid)
        return; // a hidden grid has no view to size; widths are worked out when it is shown
    // A column is never narrower than its heading.
    const QFontMetrics heading(grid->horizontalHeader()->font());
    for (int c = 0; c < Cols(); ++c)
        grid->setColumnWidth(c, std::max(twipsToPixels(std::round(ColWidth(c))),
                                         heading.horizontalAdvance(ColName(c)) + 12));
}

bool TickGridForm::ReadLayoutFile()
{
    m_model->SetCols(0);
    // The remembered conversion belongs to the old layout; if kept, it could answer for a
    // different field under the same column number.
    m_outputMemo = {};
    if (!m_columns.ReadLayoutFile(layoutFile, RecLen))
        return false;
    m_model->SetCols(m_columns.ColumnCount());
    for (int c = 0; c < m_columns.ColumnCount(); ++c)
        m_model->SetTextMatrix(0, c, m_columns.ColName(c));
    SetColumnWidths();
    return true;
}

// ---- Field conversion ----

QString TickGridForm::GetDisplayFromFile(int Col, QStringView Value)
{
    if (auto text = FieldConversion::GetDisplayFromFile(m_columns.column(Col), Value))
        return *text;
    // NumberValue takes its text by reference, so it needs a named copy rather than the view.
    QString number = Value.toString();
    return NumberValue(Col, number); // reports the number and leaves the grid failed
}

QString TickGridForm::NumberValue(int Col, QString &Value)
{
    if (auto number = FieldConversion::NumberValue(m_columns.column(Col), Value))
        return *number;
    Prompts::message(QStringLiteral("There was an error displaying a record in field ") + ColName(Col) +
                         QStringLiteral("\nThe Input Value was ") + Value +
                         QStringLiteral(". This resulted in an error: Overflow\n"
                                        "This was probably caused by invalid Command line arguments or RLF file."),
                     QStringLiteral("Error reading in Values"), PromptButtons::Ok, PromptIcon::Critical);
    // This clears the column table, so the heading has to be used in the message before it, and
    // callers must stop working on the row they were filling.
    failLoad();
    return QString();
}

std::optional<QString> TickGridForm::FileOutputValue(int Col, const QString &Value) const
{
    // One result is remembered, for the last column and value, because ValueRefusal asks for the
    // same conversion again right after FieldRefusal has made it. The memo must be cleared
    // whenever the layout changes.
    if (Col != m_outputMemo.col || Value != m_outputMemo.value)
        m_outputMemo = {Col, Value, FieldConversion::FileOutputValue(m_columns.column(Col), Value)};
    return m_outputMemo.field;
}

QString TickGridForm::FieldRefusal(int Col, const QString &Value) const
{
    if (FileOutputValue(Col, Value))
        return QString();
    return TypedValue::Quoted(ColName(Col).trimmed(), Value, FieldConversion::Refusal(m_columns.column(Col), Value));
}

QString TickGridForm::TypedRefusal(int Col, const QString &Value) const
{
    const FieldLayout &c = m_columns.column(Col);
    // The rules for typed text are asked first and the test against the file's field follows when
    // they raise nothing, so the user is given one reason at a time.
    const QString words = TypedValue::Refusal(
        TypedValue::FieldOf(datFile, c.Name, c.DateColumn, c.IsNumeric, c.ImpliedDecimals), Value);
    if (words.isEmpty())
        return FieldRefusal(Col, Value);
    // A date is quoted as it was typed, not as its box's mask shows it.
    return TypedValue::Quoted(ColName(Col).trimmed(), c.DateColumn ? TypedValue::DateTyped(Value) : Value, words);
}

QString TickGridForm::KeptColumnRefusal(int Col) const
{
    return SalesColumns::IsSalesFile(datFile) ? SalesColumns::KeptColumnRefusal(Col, ColName(Col)) : QString();
}

QString TickGridForm::ValueRefusal(int Row, int Col, const QString &Value)
{
    if (QString refusal = TypedRefusal(Col, Value); !refusal.isEmpty())
        return refusal;
    // A row outside the records, such as 0, has no stored value to compare with, so the rule for
    // kept columns applies directly.
    if (Row < 1 || Row >= Rows())
        return KeptColumnRefusal(Col);
    // A value as the record holds it changes nothing.
    if (FileOutputValue(Col, Value) == FileOutputValue(Col, CellText(Row, Col)))
        return QString();
    return KeptColumnRefusal(Col);
}

QString TickGridForm::WriteRefusal(int Row, int Col, const QString &Value)
{
    if (QString refusal = ValueRefusal(Row, Col, Value); !refusal.isEmpty() || Row < 1 || Row >= Rows() ||
                                                         !SalesColumns::IsSalesFile(datFile))
        return refusal;
    // The ticket check needs a whole row, so the row is put together as it would stand after the
    // change, with the new value in place of the old cell.
    QStringList cells;
    for (int c = 0; c < Cols(); ++c)
        cells << (c == Col ? Value : CellText(Row, c));
    return RowRefusal(Row, cells);
}

QString TickGridForm::RowRefusal(int Row, const QStringList &cells)
{
    using namespace SalesColumns;
    // A row too short to reach the ticket column has no key to compare, and reading its cells
    // below would run past the list.
    if (!IsSalesFile(datFile) || cells.size() <= TicketColumn)
        return QString();
    // The key is made from company, plant and ticket together, so rows are compared by all three
    // and not by the ticket number alone.
    const QString key = TicketKey(cells[CompanyColumn], cells[PlantColumn], cells[TicketColumn]);
    const auto keyOf = [&](qint32 row) {
        return TicketKey(CellText(row, CompanyColumn), CellText(row, PlantColumn), CellText(row, TicketColumn));
    };
    // A saved ticket that keeps its number is not asked again.
    if (key.isEmpty() || (FileRow(Row) != 0 && key == keyOf(Row)))
        return QString();
    // A D in column 0, in either case and with or without blanks round it, marks a deleted record,
    // whose number no longer counts as taken.
    const auto deleted = [](const QString &mark) { return mark.trimmed().compare(u"D", Qt::CaseInsensitive) == 0; };
    // The table's other live rows, and the file's records the table does not hold (another
    // section, or left out of the view).
    QSet<qint32> held;
    // Hidden and deleted rows go into held as well, before they are judged, so the scan of the
    // file below skips their records. A ticket number changed in the table but not yet saved
    // therefore counts by its new value and not by the one still in the file.
    for (qint32 r = 1; r < Rows(); ++r) {
        held.insert(FileRow(r));
        if (r != Row && !RowHidden(r) && !deleted(CellText(r, 0)) && keyOf(r) == key)
            return TicketTakenRefusal(cells[TicketColumn]);
    }
    // Reached when no other live row of the table has the key. The test of held comes first in the
    // condition, so records the table covers are skipped without being read from the file.
    for (qint32 record = 1, records = FileRows(); record <= records; ++record)
        if (!held.contains(record) && !deleted(FileText(record, 0)) &&
            TicketKey(FileText(record, CompanyColumn), FileText(record, PlantColumn), FileText(record, TicketColumn)) == key)
            return TicketTakenRefusal(cells[TicketColumn]);
    return QString();
}

bool TickGridForm::RefuseValue(int Col, const QString &Value, int Row)
{
    return TellRefused(WriteRefusal(Row, Col, Value));
}

// True means the value was refused and the user has been told, so a caller needs no message of its
// own.
bool TickGridForm::TellRefused(const QString &refusal)
{
    if (refusal.isEmpty())
        return false;
    TypedValue::Tell(refusal);
    return true;
}

std::optional<QString> TickGridForm::BuildOutputValue(int Col, const QString &Value) const
{
    return FieldConversion::BuildOutputValue(m_columns.column(Col), Value);
}

QString TickGridForm::Padd(int Col, const QString &Value, QChar padWith, bool display) const
{
    return FieldConversion::Padd(m_columns.column(Col), Value, padWith, display);
}

QString TickGridForm::DisplayDate(int Col, QString &AnyDate, bool ForDisplay) const
{
    return FieldConversion::DisplayDate(m_columns.column(Col), AnyDate, ForDisplay);
}

// ---- Loading ----

void TickGridForm::LoadProgGrid(const QString &FileNameToLoad, const QString &RecordLayoutFileName,
                                const QVariant &RecordLength)
{
    // The edit list belongs to one data file. Loading that file again keeps the pending edits
    // and shows them in the new table; another file starts a list of its own, once the pending
    // edits have been saved and logged as the window's close would (the old table is still
    // needed for that).
    const QList<QPair<int, QString>> loadOnly = std::exchange(m_loadOnly, {});
    const QString dataFile = absoluteDataPath(FileNameToLoad);
    const bool keepEdits = dataFile == m_editsFile;
    if (!keepEdits) {
        if (!SaveAndLogEdits())
            Prompts::message(QStringLiteral("The edits of ") + datFile +
                                 QStringLiteral(" could not be logged and are given up, as ") + FileNameToLoad +
                                 QStringLiteral(" is loaded in their place."),
                             QStringLiteral("Edit Log"), PromptButtons::Ok, PromptIcon::Critical);
        InitNewEditManager();
        // Set before the file is known to be readable, so a second try after a failure counts as
        // loading the same file again and keeps its edits.
        m_editsFile = dataFile;
    } else if (HasUnloggedEdits()) {
        // Logged while the table in hand can still build them, so that a file that cannot be read
        // again loses nothing.
        SaveAndLogEdits();
    }
    // Must come after the edits are saved, as it closes the old data file and clears the columns
    // that the edits are built from.
    resetForLoad();
    // RecLen includes these two prefix bytes, but they hold no field of the layout: with RecLen
    // 100 a record has 98 bytes of data.
    PreRecLen = 2;
    const QString baseName = QFileInfo(FileLookup::normalSeparators(FileNameToLoad)).fileName();
    // The offset of the first record's data, just past its prefix. The records themselves begin
    // PreRecLen bytes earlier, so at byte 128 in an ordinary file and at byte 0 in the one named
    // here.
    BeginReadFile = baseName.compare(QLatin1String("stfcf.dat"), Qt::CaseInsensitive) == 0 ? 2 : 130;

    // The length may come as text or as a number. Text that is no number leaves isNumber false,
    // which ends in parameterError below.
    bool isNumber = false;
    const double length = RecordLength.typeId() == QMetaType::QString
                              ? RecordLength.toString().trimmed().toDouble(&isNumber)
                              : RecordLength.toDouble(&isNumber);
    const auto recLen = isNumber ? VbNumbers::toInt32(length) : std::nullopt;
    // A record must hold more than its two prefix bytes.
    if (!recLen || *recLen <= PreRecLen) {
        parameterError();
        return;
    }
    RecLen = *recLen;
    layoutFile = RecordLayoutFileName;
    if (!FileTools::FileExists(layoutFile)) {
        Prompts::message(QStringLiteral("Layout file not found. Cannot continue.\nLayout file Specified: ") + layoutFile,
                         QString(), PromptButtons::Ok, PromptIcon::Critical);
        failLoad();
        return;
    }
    // The new name is taken over just now, because saving the old edits and the message about them
    // still need the old one.
    datFile = FileNameToLoad;
    if (!FileTools::FileExists(datFile)) {
        Prompts::message(QStringLiteral("Dat file not found. Cannot continue.\nDat File Specified: ") + datFile,
                         QString(), PromptButtons::Ok, PromptIcon::Critical);
        failLoad();
        return;
    }
    imgFile = DatExt(QStringLiteral("img"), QStringLiteral("i"));
    if (!ReadLayoutFile()) {
        failLoad();
        return;
    }
    // The greatest number of file rows in one section. FileRow, RecordStart and BuildSectionMenu
    // must use the same limit to turn a section and a row into a record.
    rowLimit = 50000;

    InitialChanges();
    setObjectName(QStringLiteral("FileMaintenance ") + baseName.toLower());
    LoadSaveOptions(true);
    SetColumnAlignments();
    if (!OpenDatFile())
        return;
    // Slot 0 stands for the heading, so grid row 1 is index 1. For an empty file InitRowMap
    // returns early and this slot is all the map holds.
    RowMap = {0};
    // timerCaption adds ScreenTitles behind StartCaption again, so a title that already ends with
    // it is cut first, or the words would appear twice.
    StartCaption = windowTitle();
    if (StartCaption.endsWith(ScreenTitles))
        StartCaption.chop(ScreenTitles.size());
    InitRowMap();
    BuildSectionMenu();
    GoToRow(0);
    // Counts the heading and the file's rows in this section, so it has to be taken before
    // restoreAddedRows puts further rows after them.
    OriginalRows = Rows();
    if (keepEdits) {
        // As a reload does: added rows come back after the file's rows, changes and deletions
        // go back onto the rows of their records (rows read later take their change as they
        // are read). Undo items named rows of the table just replaced.
        ResetRedo();
        SafeLockEdits();
        restoreAddedRows();
        CheckEdits();
    }
    // Hiding a deleted row moved the current row; the table still opens at its top.
    showFromTop();
    TimerLoadAll->start();
    timerCaption->start();

    const GridShared &shared = GridShared::instance();
    // Showing the window and waiting in its loop let events run in which the form may be deleted,
    // so self is tested before a member is touched again.
    QPointer<TickGridForm> self(this);
    if (shared.ShowGridsOnLoad) {
        show();
    } else if (shared.GridLoadMode == 0) {
        // Browsed with the records the load-only window asked for; whole again for the tables'
        // other users once the window closes.
        const bool narrowed = !loadOnly.isEmpty() && ShowLoadOnlyRecords(loadOnly);
        if (self)
            showModal();
        if (self && narrowed)
            ShowAllRows();
    }
    // Loads the rows before control goes back to the caller. The handler stops its timer first, so
    // a shot still pending does not load them a second time.
    if (self && !m_failed)
        TimerLoadAll_Timer();
}

void TickGridForm::showModal()
{
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    connect(this, &TickGridForm::windowHidden, &loop, &QEventLoop::quit);
    // A window hidden again by now would send no further windowHidden, and the loop would not end,
    // so visibility is tested before waiting.
    if (isVisible())
        loop.exec();
}

void TickGridForm::parameterError()
{
    // The first argument is the program itself, so it is left out of the parameters shown.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    Prompts::message(commandLine + QStringLiteral("\nThese parameters were not included or were invalid.\n\n"
                                                  "The File Maintenance Program was executed using the following "
                                                  "parameters:\n\n") +
                         commandLine,
                     QStringLiteral("Invalid or Missing Parameters"), PromptButtons::Ok, PromptIcon::Critical);
    failLoad();
}

void TickGridForm::resetForLoad()
{
    // A load still further down the stack is told to stop before the file, the columns and the
    // rows it works with are taken away.
    CancelLoad();
    CloseDatFile();
    for (QTimer *t : {timerCaption, TimerLoadAll, timerStatus})
        t->stop();
    // timerCaption puts this record counter into the title. It is cut off here so that the next
    // load does not take it into StartCaption; the text must match what the timer writes.
    const QString counter = StartCaption + ScreenTitles + QString(25, QLatin1Char(' ')) + QStringLiteral("[Record: ");
    if (!StartCaption.isEmpty() && windowTitle().startsWith(counter))
        setWindowTitle(StartCaption + ScreenTitles);
    m_columns.clear();
    m_outputMemo = {};
    // Row 0 is the heading, so an empty table still has one row.
    m_model->SetRows(1);
    m_model->SetCols(0);
    RowMap = {0};
    FullRowMap = {0};
    MatchRowMap = {0};
    Partitions = 0;
    CurrentPartition = 0;
    // The first item, made in the constructor, stays; BuildSectionMenu adds the others again when
    // a file needs them.
    dropSectionItems(1);
    mnuSectionMain->menuAction()->setVisible(false);
    m_row = 0;
    m_failed = false;
}

void TickGridForm::failLoad()
{
    resetForLoad();
    // resetForLoad clears this flag, so it has to be set afterwards.
    m_failed = true;
    if (EditCount(QString()) > 0 || HasUnloggedEdits()) {
        // The file of the edit list could not be read again: the list stays for a later load.
        Prompts::message(QStringLiteral("The data file ") + datFile +
                             QStringLiteral(" could not be read again. Its pending edits are kept") +
                             (HasUnloggedEdits() ? QStringLiteral(" and are written to its edit log once the file can "
                                                                  "be read.")
                                                 : QStringLiteral("; its edit log holds them.")),
                         QStringLiteral("Edits Kept"), PromptButtons::Ok, PromptIcon::Exclamation);
    }
    frmStatus->hide();
    // Hiding sends windowHidden, which ends the loop in showModal, so a failed load does not leave
    // the caller waiting for a closed window.
    if (isVisible())
        hide();
}

void TickGridForm::InitialChanges()
{
    InitWindowControls();
    FullLength = progressBar->maximum();
    mnuSectionMain->menuAction()->setVisible(false);
    lblFileInfo->setText(QStringLiteral("File: ") + datFile + QStringLiteral("      (Layout: ") + layoutFile +
                         QLatin1Char(')'));
    lblDate->setText(QStringLiteral("Date: ") + QDate::currentDate().toString(QStringLiteral("MM/dd/yy")));
}

bool TickGridForm::OpenDatFile()
{
    m_dat = std::make_unique<QFile>(FileLookup::resolvePath(datFile));
    // Records are read by pread on the file handle, so a buffer inside QFile would play no part.
    if (!m_dat->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        Prompts::message(QStringLiteral("The data file could not be opened: ") + datFile + QLatin1Char('\n') +
                             m_dat->errorString(),
                         QStringLiteral("Error Reading Data File."), PromptButtons::Ok, PromptIcon::Critical);
        failLoad();
        return false;
    }
    const qint64 fileLength = m_dat->size();
    const qint64 header = BeginReadFile - PreRecLen;
    // With 128 header bytes and RecLen 100, a file of 1128 bytes holds exactly 10 records. At 1150
    // bytes 22 are left over, so the message shows 10.22 and loading goes on.
    if ((fileLength - header) % RecLen != 0) {
        const QString quotient = VbNumbers::formatNumber(double(fileLength - header) / RecLen, QStringLiteral("0.##"));
        Prompts::message(QStringLiteral("This DAT file contains a non-integral number of records.\n\n"
                                        "Check for possible file corruption or bad record size.\n"
                                        "Program will continue, however be aware of anomalies.\n\n"
                                        "Calculation: \n"
                                        "(Length of File - indexing length) / true record length\n(") +
                             QString::number(fileLength) + QStringLiteral(" - ") + QString::number(header) +
                             QStringLiteral(") / ") + QString::number(RecLen) + QStringLiteral(" = ") + quotient +
                             QStringLiteral(" records calculated."),
                         QStringLiteral("Non-Integral number of Records"), PromptButtons::Ok, PromptIcon::Information);
    }
    if (fileLength < header) {
        Prompts::message(QStringLiteral("Incorrect File Length Parameter. File size is less than the indexing length."),
                         QStringLiteral("Error Reading Data File."), PromptButtons::Ok, PromptIcon::Critical);
        failLoad();
        return false;
    }
    // Rows are counted in 32 bits, the heading row included.
    constexpr qint64 mostRecords = std::numeric_limits<qint32>::max() - 1;
    // Half a record is added before the division so that a partial last record is rounded to the
    // nearest whole one, much as FileRows does.
    if ((fileLength - header + RecLen / 2) / RecLen > mostRecords) {
        Prompts::message(QStringLiteral("This DAT file holds more records than can be loaded (at most ") +
                             QString::number(mostRecords) + QStringLiteral(" records).\nDat File Specified: ") +
                             datFile,
                         QStringLiteral("Error Reading Data File."), PromptButtons::Ok, PromptIcon::Critical);
        failLoad();
        return false;
    }
    return true;
}

void TickGridForm::CloseDatFile() { m_dat.reset(); }

qint32 TickGridForm::FileRows() const
{
    // Without an open file there are no records, and the test of RecLen keeps the division below
    // from a zero length.
    if (!m_dat || RecLen <= 0)
        return 0;
    // During a block-read pass the file is not written, so its size is asked for once.
    if (m_blockReads && m_blockFileSize < 0)
        m_blockFileSize = m_dat->size();
    const qint64 size = m_blockReads ? m_blockFileSize : m_dat->size();
    // Header bytes are taken off, then the count is rounded with halves going to the even number:
    // 10.22 gives 10, 10.5 gives 10 and 10.6 gives 11. A partial record that is counted is filled
    // up with blanks when it is read.
    const double count = double(size - BeginReadFile + PreRecLen) / RecLen;
    // The file may have grown since it was opened; the count never leaves 32 bits.
    constexpr double most = std::numeric_limits<qint32>::max() - 1;
    return static_cast<qint32>(std::clamp(VbNumbers::roundHalfEven(count), 0.0, most));
}

qint32 TickGridForm::FileRow(qint32 GridRow) const
{
    // 0 means that the row has no record. In a full section the added rows come after row
    // rowLimit; without this test they would be taken for the first records of the next section.
    if (GridRow < 1 || GridRow > rowLimit)
        return 0;
    // In the second section CurrentPartition is 1, so with a limit of 50000 its grid row 3 is
    // index 50003 of the map. Added rows in the last section lie past the end of the map and give
    // 0.
    const qint64 index = qint64(CurrentPartition) * rowLimit + GridRow;
    return index < RowMap.size() ? RowMap[index] : 0;
}

qint64 TickGridForm::RecordStart(qint32 IndexedRow) const
{
    const qint64 index = Partitions != 0 ? qint64(CurrentPartition) * rowLimit + IndexedRow : IndexedRow;
    if (index < 1 || index >= RowMap.size())
        return 0;
    // A position counted from 1, so LoadRecord takes 1 off before reading, and 0 is free to mean
    // no record. Record 3 with RecLen 100 and BeginReadFile 130 gives 2 * 100 + 130 + 1 = 331.
    return qint64(RowMap[index] - 1) * RecLen + BeginReadFile + 1;
}

bool TickGridForm::readBytes(qint64 offset, char *into, qint64 length) const
{
    qint64 got = 0;
    if (m_dat) {
        // pread takes its own offset and leaves the file position alone, so a read made by an
        // event between two others does not disturb them.
        got = ::pread(m_dat->handle(), into, length, offset);
        if (got < 0) {
            m_readError = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
    }
    // Bytes past the end of the file (a partial last record) read as blanks.
    std::fill(into + got, into + length, ' ');
    return true;
}

bool TickGridForm::readRecordBytes(qint64 offset, char *into, qint64 length) const
{
    if (!m_blockReads)
        return readBytes(offset, into, length); // one positioned read
    // Loading every row: records are read a block at a time.
    if (offset < m_blockAt || offset + length > m_blockAt + m_block.size()) {
        constexpr qint64 blockSize = 256 * 1024;
        // The block begins at the record asked for and reaches forward, which suits the rising
        // order of LoadAllRows: with RecLen 100 one read of 262144 bytes serves about 2600
        // records. A record longer than the block size still fits, as the larger of the two is
        // taken.
        m_block.resize(std::max<qint64>(blockSize, length));
        m_blockAt = -1;
        if (!readBytes(offset, m_block.data(), m_block.size()))
            return false;
        m_blockAt = offset;
    }
    std::memcpy(into, m_block.constData() + (offset - m_blockAt), length);
    return true;
}

QString TickGridForm::ReadErrorText() const
{
    return QStringLiteral("The data file ") + datFile + QStringLiteral(" could not be read: ") + m_readError;
}

void TickGridForm::setBlockReads(bool on)
{
    m_blockReads = on;
    // Position, file size and block are dropped when switching on as well as off, because the file
    // may have changed during the events in between.
    m_blockAt = -1;
    m_blockFileSize = -1;
    m_block = QByteArray();
}

void TickGridForm::LoadRecord(int GridRow)
{
    if (GridRow < 1 || GridRow >= Rows() || FileRow(GridRow) == 0 || !m_dat)
        return; // an added row has no record to read
    const qint64 start = RecordStart(GridRow);
    if (start < 1)
        return;
    // Room for the data without the prefix, as RecordStart already points past those bytes.
    m_recordBytes.resize(RecLen - PreRecLen);
    if (!readRecordBytes(start - 1, m_recordBytes.data(), m_recordBytes.size())) {
        // Never shown as blank cells: the table is given up, as for a value that cannot be read.
        Prompts::message(ReadErrorText(), QStringLiteral("Error Reading Data File."), PromptButtons::Ok,
                         PromptIcon::Critical);
        failLoad();
        return;
    }
    // In mode 1 at most 11 columns are filled here, so code that needs the later ones must
    // complete the row first.
    const int count = GridShared::instance().GridLoadMode == 1 ? std::min(11, Cols()) : Cols();
    // The quick way sets the cells straight from the bytes. It gives up before it has touched the
    // model when a column cannot be shown that way, so the slower way below can start the row
    // afresh.
    if (loadCellsQuickly(GridRow, count)) {
        RecordLoaded(GridRow, count); // a pending change is laid over the stored values again
        return;
    }
    // Only the bytes of the columns being filled are decoded (a table of eleven columns uses a
    // small part of a long record).
    qsizetype used = 0;
    for (int c = 0; c < count; ++c) {
        const FieldLayout &field = m_columns.column(c);
        // Start counts from 1: a field with Start 5 and Length 3 takes the fifth to seventh bytes,
        // so 5 - 1 + 3 = 7 bytes must be decoded.
        used = std::max<qsizetype>(used, field.Start - 1 + std::max<int>(0, field.Length));
    }
    const QString record = Cp1252::decode(QByteArrayView(m_recordBytes).first(std::min(used, m_recordBytes.size())));
    m_cellBuffer.resize(count);
    for (int c = 0; c < count; ++c) {
        const FieldLayout &field = m_columns.column(c);
        const QStringView text = QStringView(record).mid(field.Start - 1, std::max<int>(0, field.Length));
        auto display = FieldConversion::GetDisplayFromFile(field, text);
        if (!display) {
            GetDisplayFromFile(c, text); // reports the number and leaves the grid failed
            return;
        }
        m_cellBuffer[c] = std::move(*display);
    }
    // The row is set in one go after its columns have been converted. A failure above has already
    // emptied the table, so the row would no longer be there to write to.
    m_model->SetRowCells(GridRow, 0, m_cellBuffer.data(), count);
    RecordLoaded(GridRow, count); // a pending change is laid over the stored values again
}

bool TickGridForm::loadCellsQuickly(int GridRow, int count)
{
    const qsizetype size = m_recordBytes.size();
    // The texts of a row stand one behind the other in a single buffer, and this list holds where
    // each ends: texts of 3, 0 and 5 characters give 3, 3 and 8.
    m_cellEnds.resize(count);
    quint32 used = 0;
    for (int c = 0; c < count; ++c) {
        const FieldLayout &field = m_columns.column(c);
        // A field that runs past the record is cut and one that starts past it becomes empty, so
        // the slice stays inside the bytes read.
        const qsizetype at = std::min<qsizetype>(field.Start - 1, size);
        const qsizetype length = std::clamp<qsizetype>(field.Length, 0, size - at);
        const qsizetype room = used + std::max<qsizetype>(length, FieldConversion::maxNumberChars);
        if (m_cellChars.size() < room)
            m_cellChars.resize(room);
        // The address is worked out after the resize, which may have moved the buffer. Room was
        // kept for the longer of the field and maxNumberChars, since a number can take more
        // characters shown than stored.
        const int n = FieldConversion::DisplayChars(field, QByteArrayView(m_recordBytes).sliced(at, length),
                                                    m_cellChars.data() + used);
        if (n < 0)
            return false;
        used += static_cast<quint32>(n);
        m_cellEnds[c] = used;
    }
    m_model->SetRowLatin1(GridRow, m_cellChars.constData(), m_cellEnds.data(), count);
    return true;
}

void TickGridForm::LoadAllRows()
{
    if (Rows() <= 1)
        return;
    // Starting a load supersedes any load still running further down the stack.
    const quint64 generation = ++m_loadGeneration;
    QPointer<TickGridForm> self(this);
    QElapsedTimer slice;
    slice.start();
    setBlockReads(true);
    // Rows() is asked again on each round, because events and a failed read can change the size of
    // the table while the loop runs.
    for (int r = 1; r < Rows(); ++r) {
        LoadRecord(r);
        if (slice.elapsed() >= EventSlice::sliceMs) {
            // Rows loaded by events (scrolling, a single LoadRecord) read the file itself.
            setBlockReads(false);
            QCoreApplication::processEvents();
            // The events just handled may have destroyed the form, so this comes before a member
            // is used. A newer load or a failed one leaves the form alive and is noticed by the
            // test after the slice.
            if (!self)
                return;
            setBlockReads(true);
            slice.restart();
        }
        if (m_loadGeneration != generation || m_failed)
            break;
    }
    setBlockReads(false);
}

// A running LoadAllRows compares this number with the one it began with and stops at its next
// test; nothing waits for it here.
void TickGridForm::CancelLoad() { ++m_loadGeneration; }

void TickGridForm::LoadShowing()
{
    if (!grid || Rows() <= 1)
        return;
    // Goes from the top row in view to the last one visible, looking one row ahead to see whether
    // to go on. m_failed ends the loop when a read has emptied the table.
    for (int r = TopRow(); r < Rows() && !m_failed; ++r) {
        if (!RowLoaded(r))
            LoadRecord(r);
        if (!RowIsVisible(r + 1))
            break;
    }
}

bool TickGridForm::GetDatRecord(qint32 PassRow, QByteArray &InputBuffer) const
{
    // A record number outside the file leaves the blanks and still counts as success; false means
    // that a read failed. The bytes begin past the prefix, so field positions count as they do in
    // LoadRecord.
    InputBuffer.fill(' ', std::max(0, RecLen)); // a caller's buffer is reused
    if (PassRow >= 1 && PassRow <= FileRows())
        return readRecordBytes(qint64(PassRow - 1) * RecLen + BeginReadFile, InputBuffer.data(), RecLen);
    return true;
}

QString TickGridForm::DatExt(const QString &extension, const QString &thirdChar) const
{
    return FileTools::CompanionName(datFile, extension, thirdChar);
}

bool TickGridForm::IsDataFile(const QString &name) const
{
    // An empty name matches nothing, even while no file is loaded; without these tests two empty
    // names would be compared as paths.
    return !name.isEmpty() && !datFile.isEmpty() && absoluteDataPath(name) == absoluteDataPath(datFile);
}

// ---- Row map, filters and sections ----

void TickGridForm::InitRowMap()
{
    const qint32 count = FileRows();
    if (count == 0)
        return;
    // One slot more than there are records, with slot 0 for the heading: 3 records give 0, 1, 2,
    // 3.
    FullRowMap.resize(count + 1);
    for (qint32 i = 0; i <= count; ++i)
        FullRowMap[i] = i;
    // Filters narrow RowMap alone. FullRowMap keeps the file's whole order, from which ShowAllRows
    // brings the view back.
    RowMap = FullRowMap;
}

void TickGridForm::BuildSectionMenu()
{
    const qint32 records = static_cast<qint32>(RowMap.size()) - 1;
    if (records <= rowLimit) {
        Partitions = 0;
        CurrentPartition = 0;
        SetRows(records + 1);
    } else {
        // Partitions is the index of the last section, one less than their number: 120000 records
        // with a limit of 50000 give (120000 + 49999) / 50000 - 1 = 2, so three sections.
        Partitions = (records + rowLimit - 1) / rowLimit - 1;
        dropSectionItems(Partitions + 1);
        // A filter can leave fewer sections than the one shown.
        CurrentPartition = std::clamp(CurrentPartition, 0, Partitions);
        for (int i = 0; i <= Partitions; ++i) {
            if (i == mnuSection.size()) {
                mnuSection.append(mnuSectionMain->addAction(QString()));
                // The index is captured by value, because the loop variable is gone by the time
                // the item is clicked.
                connect(mnuSection[i], &QAction::triggered, this, [this, i] { mnuSection_Click(i); });
            }
            const qint64 last = i == Partitions ? records : qint64(i + 1) * rowLimit;
            mnuSection[i]->setText(QStringLiteral("Section ") + QString::number(i + 1) + QStringLiteral(" [Records ") +
                                   QString::number(qint64(i) * rowLimit + 1) + QStringLiteral(" to ") +
                                   QString::number(last) + QLatin1Char(']'));
        }
        // The last section takes what is left: of 120000 records in sections of 50000 that is
        // 120000 - 2 * 50000 = 20000. The heading is added on the next line.
        const qint32 inSection = CurrentPartition < Partitions ? rowLimit : records - Partitions * rowLimit;
        SetRows(inSection + 1);
    }
    mnuSectionMain->menuAction()->setVisible(Partitions != 0);
}

void TickGridForm::dropSectionItems(int keep)
{
    while (mnuSection.size() > keep) {
        QAction *item = mnuSection.takeLast();
        mnuSectionMain->removeAction(item);
        item->deleteLater(); // it may be the item whose click is being handled
    }
}

void TickGridForm::ShowAllRows()
{
    RowMap = FullRowMap;
    ReloadGrid();
}

bool TickGridForm::ShowMatchingRecords(const std::function<bool(qint32, qint32)> &matches)
{
    // The search goes through the rows now in the view and not the whole file, so one filter
    // narrows another until ShowAllRows. It works on a copy, which stays the same if events change
    // RowMap meanwhile.
    const QList<qint32> view = RowMap;
    MatchRowMap = {0};
    MatchRowMap.reserve(view.size());
    ShowSearchProgress(true, QString());
    showCancelSearch();
    EventSlice slice(this);
    // SearchRow is a member so that timerStatus_Timer can turn it into the progress shown while
    // this loop runs.
    for (SearchRow = 1; SearchRow < view.size(); ++SearchRow) {
        if (!slice.tick())
            return false;
        if (CancelSearch) {
            // Cancelled: nothing is filtered, the rows shown stay as they were.
            CancelSearch = false;
            MatchRowMap = {0};
            cmdCancelSearch->hide();
            ShowSearchProgress(false, QString());
            return false;
        }
        if (matches(SearchRow, view[SearchRow]))
            MatchRowMap.append(view[SearchRow]);
    }
    cmdCancelSearch->hide();
    // Slot 0 alone means that nothing matched; RowMap has not been touched, so the rows shown stay
    // as they were.
    if (MatchRowMap.size() == 1) {
        ShowSearchProgress(false, QString());
        Prompts::message(QStringLiteral("No records matching that search were found."),
                         QStringLiteral("Show Matching Records"), PromptButtons::Ok, PromptIcon::Information);
        return false;
    }
    RowMap = MatchRowMap;
    MatchRowMap = {0};
    ReloadGrid();
    return true;
}

// Kept until the next LoadProgGrid, which takes the conditions out, so they narrow one load and
// not the ones after it.
void TickGridForm::SetLoadOnly(const QList<QPair<int, QString>> &conditions) { m_loadOnly = conditions; }

bool TickGridForm::ShowLoadOnlyRecords(const QList<QPair<int, QString>> &conditions)
{
    // The columns are checked before the scan, as a number outside the layout has no field to
    // compare; false leaves the table unfiltered.
    for (const auto &condition : conditions)
        if (condition.first < 0 || condition.first >= Cols())
            return false;
    // Each record is judged by its stored fields, whatever part of it the grid has read; one
    // buffer serves the whole scan.
    QByteArray bytes;
    return ShowMatchingRecords([this, &conditions, &bytes](qint32, qint32 record) {
        // A record that cannot be read counts as not matching, and the scan goes on.
        if (!GetDatRecord(record, bytes))
            return false;
        // The conditions must all hold. Case and blanks round the values make no difference, so a
        // stored "ab " matches a wanted "AB".
        for (const auto &[col, value] : conditions) {
            const QString shown = fieldText(col, Cp1252::decode(bytes.mid(ReadStart(col) - 1, std::max<int>(0, ReadLength(col)))));
            if (shown.trimmed().compare(value.trimmed(), Qt::CaseInsensitive) != 0)
                return false;
        }
        return true;
    });
}

void TickGridForm::ShowSearchProgress(bool show, const QString &message)
{
    if (show) {
        lblMessage->setText(message.isEmpty() ? QStringLiteral("Searching Records...") : message);
        StatusMax = static_cast<qint32>(RowMap.size()) - 1;
        progressBar->setValue(0);
        frmStatus->setVisible(true);
        frmStatus->raise();
        // The longer the search, the less often the bar is brought up to date: 3000 rows give 200
        // milliseconds, with limits of 1 and 1200.
        timerStatus->setInterval(std::clamp(StatusMax / 15, 1, 1200));
        timerStatus->start();
    } else {
        timerStatus->stop();
        progressBar->setValue(FullLength);
    }
    // Events run before the panel is hidden, which gives the full bar a chance to be painted.
    QCoreApplication::processEvents();
    if (!show)
        frmStatus->hide();
}

void TickGridForm::ReloadGrid()
{
    ResetRedo();
    SafeLockEdits();
    // The table is cut down to its heading first, so that cells of the old view do not stay in
    // rows that now stand for other records.
    SetRows(1);
    BuildSectionMenu();
    // The records added and not saved yet stay in view after the rows of the file, whatever the
    // filter: they are pending, and only shown rows can be changed or deleted again.
    restoreAddedRows();
    // A load of the old view must not go on with the new map. The timers start the new load once
    // control is back in the event loop, after the edits and the top row have been put in place.
    CancelLoad();
    timerLoad->start();
    TimerLoadAll->start();
    CheckEdits();
    showFromTop();
    ShowSearchProgress(false, QString());
    timerCaption->start();
}

void TickGridForm::mnuSection_Click(int Index)
{
    ShowSearchProgress(true, QStringLiteral("Loading Records"));
    // Must change before ReloadGrid, which works out the number of rows and their records from it.
    CurrentPartition = Index;
    ReloadGrid();
    ShowSearchProgress(false, QString());
}

qint32 TickGridForm::CurrentRow() const
{
    const int row = Row();
    // The row's place among the rows shown (hidden rows are not counted).
    const qint32 place = row >= 1 ? m_model->ShownRowsUpTo(row - 1) + 1 : row;
    // With two hidden rows above grid row 10 the place is 8, and in the second section of 50000
    // rows the answer is 50008.
    return place + CurrentPartition * rowLimit;
}

// ---- Timers ----

void TickGridForm::timerCaption_Timer()
{
    timerCaption->stop();
    setWindowTitle(StartCaption + ScreenTitles + QString(25, QLatin1Char(' ')) + QStringLiteral("[Record: ") +
                   QString::number(CurrentRow()) + QStringLiteral(" out of ") + QString::number(Rows() - 1) +
                   QLatin1Char(']'));
}

void TickGridForm::timerLoad_Timer()
{
    timerLoad->stop();
    LoadShowing();
}

void TickGridForm::TimerLoadAll_Timer()
{
    TimerLoadAll->stop();
    LoadAllRows();
}

void TickGridForm::timerStatus_Timer()
{
    // A hidden window has no progress to show, and a StatusMax of 0 would be a division by zero
    // below.
    if (!isVisible() || StatusMax <= 0)
        return;
    // Divided as floating point, since whole numbers would give 0 until the search reached its
    // last row.
    progressBar->setValue(static_cast<int>(double(SearchRow) / StatusMax * FullLength));
    QCoreApplication::processEvents();
}

// ---- The view, made when the form is first shown ----

void TickGridForm::showEvent(QShowEvent *event)
{
    // The view is made once, at the first show; later shows keep it. Until then the model holds
    // the cells and hidden rows without it.
    if (!grid) {
        createView();
        sizeToColumns();
        // Where it was left, but never partly off the screen: a larger font or screen then
        // may have left it too low, too far right or too large.
        WindowPos::RestoreWindowPos(*this);
        // The window opens with its keys going to the records, not to a button.
        grid->show();
        grid->setFocus();
    }
    // The filter covers the whole application while the window is shown, and hideEvent takes it
    // off again, so a hidden window filters no events.
    qApp->installEventFilter(this);
    QWidget::showEvent(event);
}

void TickGridForm::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    if (grid)
        WindowPos::SaveWindowPos(*this);
    QWidget::hideEvent(event);
    // Sent last, after the position has been saved, because it ends the loop that showModal waits
    // in.
    emit windowHidden();
}

void TickGridForm::createView()
{
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setFont(m_gridFont);
    grid->setModel(m_model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(twipsToPixels(m_standardRowHeight));
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_gridRow->insertWidget(1, grid, 1000);
    SetColumnWidths();
    // Rows may have been hidden in the model before the view existed; the signals connected below
    // report just the later changes.
    applyHiddenRows();
    // Grid rows count the heading and view rows do not, hence row - 1.
    connect(m_model, &GridTableModel::rowHiddenChanged, grid,
            [this](int row, bool hidden) { grid->setRowHidden(row - 1, hidden); });
    connect(m_model, &GridTableModel::rowsHiddenChanged, grid, [this](const QList<int> &rows, bool hidden) {
        // With updates off the view hides each row without working out the rows' places.
        grid->setUpdatesEnabled(false);
        for (const int row : rows)
            grid->setRowHidden(row - 1, hidden);
        grid->setUpdatesEnabled(true);
    });
    // After a reset the widths and hidden rows have to be given to the view again, from the layout
    // and the model.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        SetColumnWidths();
        applyHiddenRows();
    });
    // Rows that scroll into view are read at once, without waiting for LoadAllRows to reach them.
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &TickGridForm::LoadShowing);
    // Each move starts the one-shot timer again, so a quick run of moves leads to one new caption
    // instead of many.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, timerCaption, qOverload<>(&QTimer::start));
    grid->verticalScrollBar()->setTracking(mnuTrackScroll->isChecked());
    grid->setShowGrid(GridLinesValue != 0);
    setBackColor(BackColor);
    if (m_row >= 1)
        SetRow(m_row);
}

void TickGridForm::applyHiddenRows()
{
    const QList<int> hidden = m_model->HiddenRows();
    // With nothing to hide, the view is left alone, as switching its updates off and on would
    // bring a repaint for no change.
    if (hidden.isEmpty())
        return;
    grid->setUpdatesEnabled(false);
    for (int row : hidden)
        grid->setRowHidden(row - 1, true);
    grid->setUpdatesEnabled(true);
}
