#pragma once
#include "grid/ColumnTable.h"
#include "grid/EditCue.h"
#include "grid/EditEntry.h"
#include "grid/EditTracker.h"
#include "grid/core/GridCells.h"
#include "grid/core/RecordStore.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class GridTableModel;
class CSearch;
class CReplacement;
class QAction;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QHBoxLayout;
class QFile;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;
class QVBoxLayout;

// The grid form over one fixed-record data file (DAT) described by its record layout file
// (RLF). Hidden, it is the in-memory table of a master file; shown, it is the File Maintenance
// editor. The cells live in a GridTableModel; the table view exists only once the form has
// been shown. A grid that failed to load is left with no columns (Cols() == 0).
class TickGridForm : public QWidget, public GridCells {
    Q_OBJECT
    friend class TickGridEntryOwner;

public:
    explicit TickGridForm(QWidget *parent = nullptr);
    ~TickGridForm() override;

    // --- Cells (row 0 = column names; a row of height 0 is hidden) ---
    int Rows() const override;
    int Cols() const override;
    QString TextMatrix(int row, int col) const override;
    // Writing a cell of a record row reads the row in full first (a row not read yet, or read
    // with its first eleven columns only). A text that changes a text cell is held in capitals,
    // as the data file stores it (a record's own stored field as it is stored).
    void SetTextMatrix(int row, int col, const QString &text) override;
    bool RowHidden(int row) const override;
    void SetRows(int n);
    int RowHeight(int row) const; // twips; 0 for a hidden row
    void SetRowHeight(int row, int height); // 0 hides the row, any other height shows it
    bool RowLoaded(int row) const;          // the row's cells have been written
    int Row() const;                        // the current row
    void SetRow(int row);
    int TopRow() const;                     // first row in view (1 without a view)
    bool RowIsVisible(int row) const;       // false without a view
    GridTableModel *model() const { return m_model; }
    QTableView *view() const { return grid; }

    // --- Column table ---
    int32_t ReadStart(int Col) const { return m_columns.ReadStart(Col); }
    int32_t ReadLength(int Col) const { return m_columns.ReadLength(Col); }
    bool ColIsNumeric(int Col) const { return m_columns.ColIsNumeric(Col); }
    bool IsDate(int Col) const { return m_columns.IsDate(Col); }
    int32_t ColFieldNumber(int Col) const { return m_columns.ColFieldNumber(Col); }
    int ColNumberFromField(const QString &Field) const { return m_columns.ColNumberFromField(Field); }
    bool IsKeyField(int Col) const { return m_columns.IsKeyField(Col); }
    QString ColName(int Col) const { return m_columns.ColName(Col); }
    bool ColIsViewOnly(int Col) const { return m_columns.ColIsViewOnly(Col); }
    int ColDisplaySize(int Col) const { return m_columns.ColDisplaySize(Col); }
    int32_t GetLastCol() const { return m_columns.GetLastCol(); }
    int GetNumCols() const { return m_columns.ColumnCount(); }
    QString GetFormat(int Col) const { return m_columns.GetFormat(Col); }
    double ColWidth(int Col) const; // twips: DisplaySize blanks in the grid font + 120
    double StrWidth(const QString &text) const; // twips in the grid font
    static QString Slice(const QString &Strng, int FromIndx, int ToIndx) { return ColumnTable::Slice(Strng, FromIndx, ToIndx); }
    static QString MakeFormatString(const QString &DispFmt) { return FieldLayout::MakeFormatString(DispFmt); }
    void SetColumnAlignments();
    void SetColumnAlignment(int Col);
    void SetColumnWidths();

    // --- Field conversion (a number beyond 32 bits reports "Error reading in Values" and
    // leaves the grid failed, with no columns) ---
    QString GetDisplayFromFile(int Col, QStringView Value);
    std::optional<QString> FileOutputValue(int Col, const QString &Value) const;
    // "FIELD: "value" is longer than its 12 characters" for a value the column's field cannot
    // hold (FileOutputValue gives none); empty when it can.
    QString FieldRefusal(int Col, const QString &Value) const;
    // The same for a value a person typed: also "FIELD: "7b" is not a number" when the whole
    // text is not a value of the column's kind (TypedValue).
    QString TypedRefusal(int Col, const QString &Value) const;
    // Why a value is not written into a cell of record row Row: a text its field cannot take
    // (TypedRefusal), a change of a column the file keeps as it was saved (KeptColumnRefusal), or
    // a ticket number that another live ticket of the sales file holds (RowRefusal). Row 0 asks
    // of a value for any row, as a replacement of many rows is: a kept column is refused as such.
    QString WriteRefusal(int Row, int Col, const QString &Value);
    // The same for the column alone, as one of many values of the row (the row as a whole is
    // asked of with RowRefusal once it has them all).
    QString ValueRefusal(int Row, int Col, const QString &Value);
    // Why a column is not changed by hand once its record is written: a saved ticket's money and
    // what it is worked from (naming the column); empty for a column that changes.
    QString KeptColumnRefusal(int Col) const;
    // Why record row Row is not written holding `cells` (by column): a ticket number another live
    // row of the sales file (or a record of the file the table does not hold) has. A saved ticket
    // that keeps its number is not asked again.
    QString RowRefusal(int Row, const QStringList &cells);
    // Tells the user (title "Value Out of Range") when a value is refused (WriteRefusal); true
    // when it is.
    bool RefuseValue(int Col, const QString &Value, int Row = 0);
    // Tells the user a refusal (title "Value Out of Range"); false, telling nothing, when it is empty.
    static bool TellRefused(const QString &refusal);
    QString NumberValue(int Col, QString &Value);
    std::optional<QString> BuildOutputValue(int Col, const QString &Value) const;
    QString Padd(int Col, const QString &Value, QChar padWith = QLatin1Char(' '), bool display = false) const;
    QString DisplayDate(int Col, QString &AnyDate, bool ForDisplay) const;

    // --- Loading ---
    // The only way to load. RecordLength may be a number or a number's text. Loading the data
    // file the edit list belongs to again keeps the pending edits and shows them in the new
    // table (added rows after the file's rows); another file starts a new list once the pending
    // edits have been saved and logged as the window's close does.
    void LoadProgGrid(const QString &FileNameToLoad, const QString &RecordLayoutFileName,
                      const QVariant &RecordLength);
    void InitialChanges();
    qint32 FileRows() const;
    qint32 FileRow(qint32 GridRow) const;      // record number of a grid row; 0 when none
    qint64 RecordStart(qint32 IndexedRow) const; // 1-based byte of the row's record data; 0 when none
    // Re-reads the row's record into its cells (columns 0-10 only in GridLoadMode 1). A row
    // without a record (an added row) is left as it is.
    void LoadRecord(int GridRow) override;
    void CompleteRow(int GridRow) override { completeRow(GridRow); }
    // PreEdit, the cells, then AddEditedRow: one change ("C") of the row's record.
    void ChangeRowCells(int GridRow, const QList<std::pair<int, QString>> &cells) override;
    void LoadShowing();
    // RecLen bytes of record number PassRow (its data and the next record's two prefix bytes);
    // blanks when PassRow is not 1..FileRows or for bytes past the end of the file. False when
    // the file could not be read (ReadErrorText says why).
    bool GetDatRecord(qint32 PassRow, QByteArray &InputBuffer) const;
    // The last read error of the data file, with the file's name.
    QString ReadErrorText() const;
    // Companion file name: datFile with extension replaced; thirdChar replaces the name's
    // third character ("stfTruck.dat", "img", "i" -> "stiTruck.img").
    QString DatExt(const QString &extension, const QString &thirdChar) const;
    // Whether `name` names this grid's data file, whatever the folder or letter case it is given in.
    bool IsDataFile(const QString &name) const;
    // Stops every load now running; a load started later is not affected.
    void CancelLoad();

    // --- Row map, filters and sections ---
    void ShowAllRows();
    // Keeps the records of the current view for which matches(position, recordNumber) holds;
    // position is the index in the view (1-based over all sections). False, with the view
    // unchanged, when none matched (after the "Show Matching Records" notice) or when the
    // Cancel Search button was pressed during the scan (without a notice).
    bool ShowMatchingRecords(const std::function<bool(qint32 position, qint32 record)> &matches);
    // The records the next load that shows this window for browsing keeps: those whose columns
    // hold the given values (column, value; compared as the grid shows them, blanks around and
    // letter case aside). Once the browsing window closes the table holds every record again.
    // Set by the record entry screen's load-only window while SetupChangeScreen loads the
    // screen, which first drops any left from before; a load takes them whether it uses them
    // or not, so a table loaded hidden is never narrowed.
    void SetLoadOnly(const QList<QPair<int, QString>> &conditions);
    void ShowSearchProgress(bool show, const QString &message);
    void ReloadGrid();
    void mnuSection_Click(int Index);
    qint32 CurrentRow() const;

    // --- Form state set by loading ---
    QString datFile;
    QString layoutFile;
    QString imgFile;
    qint32 RecLen = 0;
    qint32 PreRecLen = 2;
    qint32 BeginReadFile = 130;
    qint32 rowLimit = 50000;
    int Partitions = 0;
    int CurrentPartition = 0;
    qint32 OriginalRows = 0;
    QString StartCaption;
    // What the record entry screen's "title:" lines add to the caption (":  " before each).
    QString ScreenTitles;
    qint32 StatusMax = 0;
    qint32 FullLength = 1000;

    // --- Controls the loading steps use ---
    QMenuBar *menuBar = nullptr;
    QMenu *mnuSectionMain = nullptr;
    QList<QAction *> mnuSection;
    QFrame *picStatus = nullptr;
    QLabel *lblChanges = nullptr;
    QLabel *lblFileInfo = nullptr;
    QLabel *lblDate = nullptr;
    QGroupBox *frmStatus = nullptr;
    QLabel *lblMessage = nullptr;
    QProgressBar *progressBar = nullptr;
    QTimer *timerCaption = nullptr;
    QTimer *timerLoad = nullptr;
    QTimer *TimerLoadAll = nullptr;
    QTimer *timerStatus = nullptr;

    // ===== Edit list, undo and redo =====
    // Every grid keeps its own list from the start; this empties it (and both undo stacks).
    void InitNewEditManager();
    // Records that a row was changed ("C"), added ("A") or deleted ("D"): after its cells were
    // written for "C" and "A", before it is hidden for "D".
    void AddEditedRow(qint32 GridRow, const QString &TypeOfEdit);
    // Records many rows alike with one status refresh (each row its own undo step).
    void AddEditedRows(const QList<qint32> &GridRows, const QString &TypeOfEdit);
    // Hides or shows many rows in one update of the table (nothing is recorded).
    void SetRowsHidden(const QList<int> &rows, bool hidden);
    // Takes over the pending edits of a grid of the same data file into this grid, newly read
    // from it: added rows are added again, changes laid over the rows of their records and
    // deletions made again. What the edit log has received of each stays received. A record
    // this grid does not show (another section) keeps its edit for when it is shown.
    void CarryEditsFrom(const TickGridForm &from);
    // Keeps the row's text before a change ("C"); the undo of the change restores it.
    void PreEdit(qint32 GridRow, const QString &TypeOfEdit);
    // Active entries of a type (any case); with the empty text, all active entries.
    qint32 EditCount(const QString &EditType) const;
    // Around a reload from the file: added rows lose their grid row, then recorded changes and
    // deletions are put back onto the new rows.
    void SafeLockEdits();
    void CheckEdits();
    // Empties both undo stacks.
    void ResetRedo();
    void UndoEdit();
    void RedoEdit();
    // The list; element 0 is never used.
    const std::vector<EditEntry> &EditList() const { return m_edits; }
    const EditTracker &Tracker() const { return m_tracker; }
    qint32 AddedRecordCount() const { return m_tracker.AddedCount(); }
    // For each column: the character 11 and the cell text; FileRecordText: the stored values.
    QString RowRecordText(qint32 row) const;
    QString FileRecordText(qint32 recordNumber) const;
    std::deque<EditCue> UndoCue;
    std::deque<EditCue> RedoCue;

    // ===== Saving edits and the edit log =====
    // Prepares every active entry in the record-I/O block (outFile is not used).
    void SaveEditedRows(const QString &outFile, const QString &datFile);
    // Appends to the edit log File the entries it has not received: each change, addition and
    // deletion reaches the log once, however often the list is logged (an entry changed again,
    // or undone, is logged again as it now stands). The log is written whole beside the old one
    // and renamed over it. The data file's own log is written together with the data file (the
    // record store, first), after which the entries are part of the file and no longer pending.
    // A file that cannot be written is reported; false then, and the list is kept. A copy written
    // for viewing (another file) leaves the data file alone and the entries owed to the log.
    bool WriteEditLog(const QString &File);
    // Entries the edit log has not received as they now stand.
    bool HasUnloggedEdits() const;
    // What the window's close does with the edits: each active entry prepared, the data file and
    // its log given what the log lacks. False when that failed, or when the table could not be read and so cannot log,
    // or when a record holds a value its field cannot hold (that record is neither written nor
    // logged; the others are): reported to the weigh master, or, with `failure`, described there
    // instead. `valuesDoNotFit` tells a failure of the last kind, which only a corrected edit mends.
    bool SaveAndLogEdits(QString *failure = nullptr, bool *valuesDoNotFit = nullptr);
    // Every grid window of the program, shown or hidden.
    static QList<QPointer<TickGridForm>> OpenGrids();
    // Saves and logs the pending edits of every grid window that has a record layout in hand;
    // run before a fatal error ends the program.
    static void LogEveryOpenGrid();
    // The window's close: saves and logs the edits and hides the window instead of closing it.
    void Form_QueryUnload(bool &Cancel);

    // ===== Record commands =====
    // Empties the quick-search keys, makes this grid the record entry screen's owner and has
    // the screen load imgFile when it exists (its search lines add the keys again).
    void SetupChangeScreen(const QString &imgFile, const QString &layoutFile);
    // A "title:" line of the screen loaded: the caption shows it after the window's own.
    void AddScreenTitle(const QString &title);
    void ChangeRow(bool JustAdded, const QString &NewCaption);
    // Adds a record (company, plant and, when they were handed over for this file, NewRecordCode
    // and NewRecordSubCode in columns 1-4) or a copy of the current one and opens the record
    // entry screen on it. The row argument is not used.
    void CopyRow(bool Duplicate, qint32 row = 0);
    // The next row from Start (the current row when negative) in steps of Move that is not
    // hidden; a result outside 1 .. Rows() - 1 means there is none.
    qint32 nextRow(qint32 Start, int Move);
    bool RowIsValid(qint32 row) const;
    bool RowNotDeleted(qint32 row) const;
    void cmdChange_Click();
    // The Add (or Duplicate) button: without the grid's screen file no record is added.
    void cmdAddRec_Click(bool Duplicate);
    void cmdDelRec_Click();
    // Hides a row (0: the current row), recording it unless dontRecord.
    void DeleteRow(qint32 row, bool dontRecord);
    void RestoreRow(qint32 row);
    // Removes the last row when it has no record (the record entry screen's Cancel of an add).
    void RemoveItem(int row);

    // ===== Members of the window and the search the edits need =====
    void GoToRow(qint32 row);
    int Col() const; // the current column
    void UpdateValidRows(qint32 Adds, qint32 Deletes);
    qint32 ValidRows = 0;
    // The display text of a field of record number Row read straight from the file.
    QString FileText(qint32 Row, int Col) const;

    // --- Status controls the edits keep current (placed by the window) ---
    QPushButton *cmdUndo = nullptr;
    QPushButton *cmdRedo = nullptr;
    QAction *mnuUndo = nullptr;
    QAction *mnuRedo = nullptr;
    QAction *mnuAskDel = nullptr; // checked: ask before deleting

    // ===== The File Maintenance window (controls, menus, keys, preferences) =====
    QFrame *frmCtrlPanel = nullptr;
    QPushButton *cmdGoTo = nullptr;
    QPushButton *cmdExit = nullptr;
    QPushButton *cmdChange = nullptr;
    QPushButton *cmdDelRec = nullptr;
    QPushButton *cmdAddRec = nullptr;
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdDupRec = nullptr;
    QPushButton *cmdTest = nullptr;
    QCheckBox *chkPurgeEdits = nullptr;
    QMenu *mnuGridClick = nullptr;
    QMenu *mnuGoto = nullptr;
    QMenu *mnuStatus = nullptr;
    QAction *mnuFind = nullptr;
    QAction *mnuTop = nullptr;
    QAction *mnuGoNum = nullptr;
    QAction *mnuBottom = nullptr;
    QAction *mnuViewStatus = nullptr;
    QAction *mnuTips = nullptr;
    QAction *mnuTrackScroll = nullptr;
    int MouseCol = 0;
    int MouseX = 0; // pixels from the grid's left edge
    int SaveCol = 0;
    // One quick-search key: F1..F12 are 112..123, plus 100 with Shift; FieldIndex is the
    // column + 1 (0 "All Fields"); TypeIndex 1..5 is the search type.
    struct SearchKey {
        int KeyCode = 0;
        int FieldIndex = 0;
        QString FindText;
        int TypeIndex = 0;
    };
    // Element 0 is never used; emptied when a change screen is set up, whose search lines
    // fill it again; a load of the file keeps it.
    QList<SearchKey> SearchKeys = QList<SearchKey>(1);
    void AddSearch(int KeyCode, int FieldNumber, const QString &FindText, int TypeIndex);
    void HandleFindKeys(int KeyCode, Qt::KeyboardModifiers Shift);
    // Handles a key of the window before its control does; true when the key is used up.
    bool Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift, bool gridHasIt);
    void grid_KeyDown(int KeyCode);
    void GoToRecordNumber(qint32 RecNum);
    int GetMouseCol() const;
    int LeftCol() const;
    void SetLeftCol(int col);
    void LayoutPanels();
    void LoadSaveOptions(bool Load);
    // Tool tips of the buttons and check boxes of F on or off as "Show Tooltips" says.
    void SetFormTips(QWidget *F) const;
    int GridLinesValue = 1;  // 0 none, 1 flat, 2 inset, 3 raised
    int GridLinesFixed = 1;
    qint32 BackColor = 0;    // a colour as a number: blue * 65536 + green * 256 + red
    void cmdExit_Click();
    void cmdGoTo_Click();
    void mnuGoNum_Click();
    void mnuViewLog_Click();
    void mnuViewIMG_Click();
    void mnuViewRLF_Click();
    void mnuViewStatus_Click();
    void mnuOpts_Click();
    void mnuCommand_Click();

    // ===== Find panels =====
    QWidget *findPanel = nullptr;
    QGroupBox *frmFind = nullptr;
    QGroupBox *frmAdvFind = nullptr;
    QRadioButton *optSimSearch = nullptr;
    QRadioButton *optAdvSearch = nullptr;
    QComboBox *cmbSearchType = nullptr;
    QComboBox *cmbFields = nullptr;
    QComboBox *cmbFind = nullptr;
    QPushButton *cmdFindNext = nullptr;
    QPushButton *cmdReload = nullptr;
    QPushButton *cmdShowAll = nullptr;
    QPushButton *cmdGoToTop = nullptr;
    QPushButton *cmdCloseFind = nullptr;
    QPushButton *cmdSetupSearch = nullptr;
    QPushButton *cmdSetupReplace = nullptr;
    QRadioButton *optSearchOnly = nullptr;
    QRadioButton *optSearchReplace = nullptr;
    QCheckBox *chkMatchAll = nullptr;
    QCheckBox *chkPromptRep = nullptr;
    QPushButton *cmdAdvFind = nullptr;
    QPushButton *cmdRepAll = nullptr;
    QPushButton *cmdAdvReload = nullptr;
    QPushButton *cmdAdvShowAll = nullptr;
    QPushButton *cmdAdvGoToTop = nullptr;
    QPushButton *cmdCloseAdvFind = nullptr;
    QPushButton *cmdCancelSearch = nullptr;
    bool FindPanelOpen() const;
    void cmdFind_Click();
    void cmdCloseFind_Click();
    void optSimSearch_Click();
    void optAdvSearch_Click();
    void cmbFields_Click();
    void cmdFindNext_Click();
    void cmdGoToTop_Click();
    void cmdReload_Click();
    void cmdShowAll_Click();
    void cmdAdvFind_Click();
    void cmdRepAll_Click();
    void cmdAdvReload_Click();
    void cmdCancelSearch_Click();
    void EnableShowAll(bool Enable);
    void SearchCancelled();
    // The row a search starts at: the current row itself while it is the first row shown after a
    // load, a filter or Goto Top, else the next row after it that is not hidden.
    qint32 FirstRowToSearch();
    // The first row from rowStart on that meets the advanced conditions, once round the grid
    // within a run of presses; 0 when none.
    qint32 SearchFromRow(qint32 rowStart);
    bool EvalSearch(qint32 Row);
    // The display text of a cell of a grid row: the grid's text when the row is read, else
    // the field read from the record.
    QString CellText(qint32 Row, int Col);
    void ReplaceInRow(qint32 Row);
    void ReplaceAll(bool Prompt);
    QList<std::shared_ptr<CSearch>> &GetSearches();
    QList<std::shared_ptr<CReplacement>> &GetReps();
    std::shared_ptr<CSearch> NextSearch(int searchNum) const;
    std::shared_ptr<CReplacement> NextRep(int RepNum) const;
    int NumSearches() const { return static_cast<int>(m_searches.size()); }
    int NumReps() const { return static_cast<int>(m_reps.size()); }
    void PassSearches(const QList<std::shared_ptr<CSearch>> &Searches);
    void PassReps(const QList<std::shared_ptr<CReplacement>> &Reps);
    qint32 SearchStart = 0;
    qint32 SearchLoops = 0;
    bool CancelSearch = false;
    bool ProcessingRows = false;

signals:
    void windowHidden();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ReadLayoutFile();
    bool OpenDatFile();
    void CloseDatFile();
    void InitRowMap();
    void BuildSectionMenu();
    void dropSectionItems(int keep);
    void LoadAllRows();
    void timerCaption_Timer();
    void timerLoad_Timer();
    void TimerLoadAll_Timer();
    void timerStatus_Timer();

    void resetForLoad();
    void failLoad();
    void parameterError();
    void showModal();
    // Keeps the records that hold the load-only values; false, with every record kept, when
    // none does or a column is not in the layout.
    bool ShowLoadOnlyRecords(const QList<QPair<int, QString>> &conditions);
    QList<QPair<int, QString>> m_loadOnly;
    void createView();
    // A first size that shows every column the screen has room for, and some 28 rows.
    void sizeToColumns();
    void applyHiddenRows();
    int twipsToPixels(double twips) const;
    bool readBytes(qint64 offset, char *into, qint64 length) const;
    bool readRecordBytes(qint64 offset, char *into, qint64 length) const;
    mutable QString m_readError;
    // The value last converted for the file by FileOutputValue: a pass that writes one text into
    // many rows converts it once. Forgotten whenever the columns change.
    struct OutputMemo {
        int col = -1;
        QString value;
        std::optional<QString> field;
    };
    mutable OutputMemo m_outputMemo;
    void setBlockReads(bool on);

    GridTableModel *m_model = nullptr;
    QTableView *grid = nullptr;
    QVBoxLayout *m_layout = nullptr;
    ColumnTable m_columns;
    std::unique_ptr<QFile> m_dat;
    QFont m_gridFont;
    int m_standardRowHeight = 240; // twips
    QList<qint32> RowMap;      // index 0 unused
    QList<qint32> FullRowMap;  // index 0 unused
    QList<qint32> MatchRowMap; // index 0 unused
    qint32 SearchRow = 0;
    int m_row = 0;
    quint64 m_loadGeneration = 0;
    bool m_failed = false;
    // Reused by LoadRecord so that a row costs no allocations beyond its cells.
    QByteArray m_recordBytes;
    // While all rows load, or a replace pass runs, records are read a block at a time.
    bool m_blockReads = false;
    mutable QByteArray m_block;
    mutable qint64 m_blockAt = -1;
    mutable qint64 m_blockFileSize = -1; // the file's size, once asked during the pass
    std::vector<QString> m_cellBuffer;
    QByteArray m_cellChars;
    std::vector<quint32> m_cellEnds;
    // Cells 0 .. count - 1 of the record in m_recordBytes written to the row straight from its
    // bytes; false when a field needs the full conversion.
    bool loadCellsQuickly(int GridRow, int count);

    // ===== Edit list =====
    void createEditControls();
    // Called by LoadRecord after it filled `count` columns of a row.
    void RecordLoaded(int GridRow, int count);
    // Reads the columns a row lacks (not loaded, or loaded with its first eleven columns only)
    // from its record; the columns it has keep their text.
    void completeRow(int row);
    void RefreshEditStatus(int entry);
    // The entry's active state and key, without the refresh of the status controls.
    void refreshEntry(int entry);
    // Text is stored in capitals, so a text cell holds what is written to it in capitals, and
    // the row, its edit log entry and the data file hold the same value: the text a cell of a
    // text column is to hold, unless it is the stored field of `record` (0: none), kept as stored.
    QString heldText(int col, const QString &text, qint32 record) const;
    // The same for every cell of an added row, before its entry is recorded.
    void holdAddedText(qint32 GridRow, EditEntry &entry);
    // True, after telling the weigh master what is refused and why, when the grid's screen file
    // is missing: the record commands have no screen to show the record on.
    bool ScreenFileMissing(const QString &refused) const;
    // Records one row; false when there is no row to record.
    bool recordRow(qint32 GridRow, const QString &TypeOfEdit);
    void showEditStatus();
    // Puts the cells on the row (if any) and makes them the entry's (if any) recorded cells.
    void SetRowCells(int row, int entry, const RowCells &cells);
    // The row the stored record gives: each column's field as the grid shows it.
    RowCells FileRowCells(qint32 recordNumber) const;
    // The same for a record's text.
    RowCells RecordCells(QStringView record) const;
    // A row's cells as the grid read them from the stored record: a cell that writes what the
    // record holds in its field (a text with a blank after it, a number or date typed another
    // way) is the field's text as read.
    RowCells CellsAsRead(const RowCells &cells, qint32 recordNumber) const;
    // Gives take() each column's stored field as the grid shows it, in column order.
    template <typename Take> void storedCells(qint32 recordNumber, Take take) const;
    bool RecordChanged(const EditEntry &entry) const;
    // The same, measured from the entry's StoredText: only the cells that differ from it are
    // converted and compared with the stored record.
    bool changedFromStoredText(const EditEntry &entry, QByteArrayView stored) const;
    // Appends a row for each active added entry from `first` on, in list order, showing its
    // recorded text.
    void restoreAddedRows(size_t first = 1);
    void setEntryRow(int entry, int row);
    int appendEntry(qint32 recordNumber);
    std::vector<EditEntry> m_edits = std::vector<EditEntry>(1);
    EditTracker m_tracker;
    std::vector<int> m_lastEntryAtRow;   // per grid row: the entry last recorded at it, or 0
    mutable QByteArray m_compareBytes;   // the stored record RecordChanged compares with
    RowCells m_preEditCells;             // the cells PreEdit kept of its row
    qint32 m_preEditRow = -1;            // the row m_preEditCells belongs to; -1 when used or none
    qsizetype m_rowsAhead = 0;           // rows a running pass may still record
    std::vector<bool> m_partialRows;     // rows loaded with their first eleven columns only
    QString m_editsFile;                 // the data file (resolved, absolute) the list belongs to

    // ===== Saving =====
    // Writes the entries the log lacks; empty on success, else the reason.
    QString appendToEditLog(const QString &File);
    // The record as it is to be written; `refused` gets "column: value" of each changed cell
    // that its field cannot hold (that field keeps its stored bytes).
    QString BuildEditRecord(const EditEntry &entry, QStringList *refused = nullptr) const;
    // Whether the entry's edit writes column `col` into the stored record `record`: the cell was
    // changed by the edit and the field does not hold it already.
    bool EditChangesField(const EditEntry &entry, int col, QStringView record) const;
    // "Record n, FIELD: "on file" replaced by "entered"" for each field the entry's change writes
    // that the file no longer holds as this grid read it (another program changed it).
    QStringList FieldsChangedOnDisk(const EditEntry &entry) const;
    // The change's record as its save writes it over the stored record `record`, as a record
    // text: the fields the edit changes hold the cells, the others what the file holds.
    QString WrittenRecordText(const EditEntry &entry, QStringView record) const;
    // False when a changed cell cannot be held by its field.
    bool RecordFromRow(const EditEntry &entry, QString &record, QStringList *refused = nullptr) const;
    // The column that marks a deleted record: the field named "... DELETE FLAG", else a
    // one-character first field; -1 when the file has none.
    int DeleteFlagColumn() const;
    // The bytes of the entry's record after its prefix, as the data file is to hold them: a
    // deletion is the stored record with its delete flag set. False, with `refused` told why,
    // when the record cannot be written.
    bool RecordToWrite(const EditEntry &entry, QByteArray &data, QStringList *refused) const;
    // Prepares each active entry in the record-I/O block; "Record 7 (PO: ...)" of each entry left
    // out because a value does not fit its field.
    QStringList PrepareEditedRows(const QString &datFile);
    static QString NotWrittenText(const QString &datFile, const QStringList &notWritten);
    // After the data file and its log received the entries (writes[k] of entries[k]): each is
    // part of the file now, so it is no longer pending nor owed to the log; an added row becomes
    // its appended record, and the row and the entry hold the record as written.
    void EntriesWritten(const std::vector<size_t> &entries, const QList<RecordStore::Write> &writes,
                        const QList<qint64> &records);

    // ===== Stored field texts =====
    // The display text of a stored field; a number too large to show keeps its stored text.
    QString fieldText(int col, QStringView stored) const;
    // The same for a column's field within a whole stored record.
    QString recordFieldText(int col, QStringView record) const;

    // ===== Record commands =====
    void ConfirmDelete();
    bool m_changeShowing = false;

    // ===== Window and find panels =====
    void createWindowControls();
    void createFindPanel();
    void connectGridHandlers();
    void InitWindowControls();
    void gridClicked();
    // The current row selected whole where a selection stretched by the keys ends.
    void gridKeyUp();
    // The first row that is not hidden becomes the current row, and the next search starts at it.
    void showFromTop();
    void fillFieldList();
    void showCancelSearch();
    int searchType() const;
    // The find box's text as the simple search compares it; nothing, told, when the search type
    // compares numbers or dates and the text is none.
    std::optional<QString> typedFind();
    // Selects the found cell; column -1 selects the whole row.
    void selectFound(qint32 row, int col);
    // Position p of the row map as a grid row of the section shown; 0 when it is in another.
    qint32 positionRow(qint32 position) const;
    QString positionText(qint32 position, int col);
    void setBackColor(qint32 colour);
    QHBoxLayout *m_gridRow = nullptr;
    bool m_forwarding = false;         // a key sent on to the grid
    bool m_replacePromptShowing = false;
    qint32 m_searchFromRow = 0; // the row showFromTop made current; 0 once a search has found a row
    QList<std::shared_ptr<CSearch>> m_searches;
    QList<std::shared_ptr<CReplacement>> m_reps;
};
