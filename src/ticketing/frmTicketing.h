#pragma once
#include "platform/core/TypedValue.h"
#include "printing/core/TicketPrintSources.h"
#include "ticketing/ScaleReading.h"
#include "ticketing/TicketingSalePrompts.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

struct ReviewTables;
class frmTickPrint;
class QComboBox;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class GridScans;
class TickGridForm;
struct SiteKeys;

// The weigh master's main window. It owns the in-memory master tables of the ticket (one hidden
// grid per master file, loaded when the window opens and again at each Clear Screen), the ticket
// screen's controls, the clearing of the screen and of the master records, the buttons that open
// the master files for editing, the ticket change and reprint, today's orders and the choice of
// the scale port. The window's procedures are spread over files by concern:
//   frmTicketing.cpp              controls, Form_Load, the default instance
//   frmTicketingTables.cpp        NewScreen, the grid loaders, Clear Screen and Exit
//   frmTicketingMasterFiles.cpp   master-file buttons, ticket change, reprint, orders, preview
//   frmTicketingControls.cpp      text boxes, FOB/delivered, list keys, paging and validation
class frmTicketing : public QWidget {
    Q_OBJECT
public:
    explicit frmTicketing(QWidget *parent = nullptr);
    ~frmTicketing() override;

    // The one window of the program run; nullptr before it is created and after it is gone.
    static frmTicketing *current();

    // Creation: the load step (date, ticket number, weights), then NewScreen, which shows it.
    void Form_Initialize();
    void Form_Load();

    // Loads the master grids, fills the truck and customer lists, clears the screen and resets
    // the records. A master table whose files are unchanged on disk since it was read is kept
    // as it is, with its pending edits; a table read again takes over the pending edits of the
    // one it replaces, after those were written to the edit log.
    void NewScreen();

    // The loaders: each creates a new hidden grid over its master file, in the current
    // GridLoadMode (GetJPDData, GetTaxGroupData and GetZoneData set it to 1 first).
    void GetProductData();
    void GetJobData();
    void GetCustData();
    void GetTruckData();
    void GetJPDData();
    void GetTaxGroupData();
    void GetZoneData();
    void GetOrdersData();
    void GetSalesData();

    // The site the row scans and lists work with.
    SiteKeys Site() const;
    // The list fillers of the window (choice lists built from the master grids).
    void LoadTruckCombo();
    void LoadCustCombo();
    void LoadJobsCombo();
    void LoadProductsCombo();
    void LoadOrdersCombo();
    // Seeks TicketToFind in the sales grid; SalesRow keeps its value when not found.
    bool FindTicketInGrid();

    // Buttons.
    void CmdClearScreen_Click();
    void cmdExit_Click();
    // Price & Preview: GatherSalesInfo, then the review window on the ticket.
    void cmdPricePreview_Click();
    void CmdViewOrders_Click();
    void CmdDoCustomers_Click();
    void CmdDoJobs_Click();
    void CmdDoTrucks_Click();
    void CmdDoPricing_Click();
    void CmdChangeTicket_Click();
    // The reprint path, run by "Reprint a Ticket".
    void CmdRePrint_Click();
    // "Save to  Print Later (cF4)": saves the priced ticket into the sales table unprinted.
    void cmdCF4_Click();
    // Completes the ticket values from the screen and the loaded records and finds its unit price.
    void GatherSalesInfo();
    // What the printed ticket fields read besides the sales record.
    TicketPrintSources PrintSources() const;
    // The control and option values, the weigh master and the com port of the site.
    TicketPrintSources SiteSources() const;
    // A saved ticket's print sources: the master records of the codes of its sales row (blank
    // when not on file) and the site's values; nothing of the ticket on the screen.
    TicketPrintSources SavedTicketSources(int salesRow) const;
    // The sales table, read hidden with every column when the window has none yet (a ticket
    // saved in this run stays in it).
    void GetSalesTable();
    // The sales file read hidden into `sales`, a table of its own (the window's sales table is read
    // when it is first used); `sales` stays empty when there is no sales file.
    void ReadSalesHidden(TickGridForm &sales);
    // The highest ticket number of the site saved in the sales table `sales`, deleted tickets
    // included (their numbers were used); 0 when there is none.
    qint64 HighestSavedTicket(const TickGridForm &sales) const;
    // The boxes whose text is saved into the sales record (P.O., release, delivery) are checked
    // against the widths of their columns of the sales table `sales`: the delivery box takes no
    // more, a P.O. or release typed longer is refused by name when it is taken.
    void FitTypedBoxes(const TickGridForm &sales);
    // The highest ticket number a truck of the site keeps from a gross-first weigh-in; 0 when none.
    qint64 HighestKeptTicket() const;
    // A ticket was saved into the sales table: the screen's number is used and the next ticket
    // takes the next one. The ticket on the screen, once saved, is not priced or saved again, and
    // its truck's kept gross and ticket number were for this load only.
    void TicketSaved(const QString &ticketNumber);

    // FOB and delivered.
    void OptFOB_Click();
    void OptDelivered_Click();
    // False (the focus stays on the delivered option) when neither FOB nor delivered is on.
    bool OptDelivered_Validate();
    // Turns an option on or off as a user's click would, running its click handler when it
    // comes on; the other FOB/delivered/placed options go off.
    void SetOption(QRadioButton *option, bool on);
    // FOB/delivered restrictions of the truck and the job: a restricted choice is switched to
    // the allowed one, with a message.
    void EditFOB();

    // Text boxes.
    void txtCustPO_LostFocus();
    void txtGrossLb_Click();
    void txtPalletQty_Click();
    void txtReleaseNo_Click();
    void txtDelivery_Click();
    void txtTareLb_Click();
    // Weighing: in (the truck's first weight, kept on the truck) and out (the second weight,
    // net, tons and the quantity; the ticket may then be priced).
    void CmdWeighIn_Click();
    void cmdWeighOut_Click();
    // A new tare t of a truck with a state-certified tare: changed only when confirmed.
    void VerifyCertifiedTare(int32_t tare);
    // Reads one weight for the weighing GettingGross names (scale, demonstration or typed).
    // While the reading waits for the indicator the window refuses input and says the scale is
    // being read; an Exit asked for meanwhile runs once the handler that read has finished.
    int32_t ReadScale();
    // A scale reading is under way.
    bool ReadingScale() const { return m_readingScale; }
    ScaleReading Scale;

    // Net, tons and metric tons from the ticket's gross and tare, and their display; a weighed-out
    // load sold by the ton takes its tons as its quantity. A tare above the gross is reported and
    // leaves the net at 0 (false).
    bool UpdateWeights();

    // The lists: choice, keys and the check when the focus leaves them.
    void ComboComPorts_Click();
    void ComboTrucks_Click();
    void ComboCustomers_Click();
    void ComboJobs_Click();
    // The job in the job list's text taken as the ticket's job. A job `chosen` by the weigh master
    // that is not on file is added, and a closed one is refused with a message; a job the list
    // only shows is taken quietly when it is on file and open. False when the adding of a new job
    // was cancelled: the ticket keeps its job, which the list shows again.
    bool TakeListedJob(bool chosen);
    void ComboProducts_click();
    void ComboKeyDown(QComboBox *list, int KeyCode);
    void ComboKeyUp(QComboBox *list, int KeyCode);
    // False, with the list's prompt put into it, when the list must keep the focus.
    bool ComboTrucks_Validate();
    bool ComboCustomers_Validate();
    bool ComboJobs_Validate();
    bool ComboProducts_Validate();

    // The truck: chosen, typed, added, filled into the screen and written back.
    void InputATruck();
    // Adds the truck on the record entry screen; false when the adding was cancelled (the new row
    // is gone), true with TruckRow on the new row.
    bool TruckAddProcess(const QString &code);
    // Another truck was chosen for the ticket: nothing the first one brought stays; the answer to
    // "Truck has Changed!" says whether the customer, job and product go too.
    void ForgetTruckOfTicket();
    // Copies row TruckRow of the truck table into the truck record.
    void LoadTruckRecord();
    // After the truck file was changed from the Trucks button: the ticket's truck is read again
    // from its row, so that its direction, tare and kept gross count from the next weighing; a
    // ticket not weighed out yet shows the truck's stored weights again.
    void TruckChangedOnItsScreen();
    void EditTruck();
    void FillFromTruck();
    void AssignATruck();
    void CmdAssignTruck_Click();
    void UpdateTicketNo();
    void ReWriteTruck(const QString &code);

    // The customer, job and product.
    void SetupCustomer();
    // Adds the customer on the record entry screen; false when the adding was cancelled, true with
    // CustRow on the new row.
    bool CustAdd(const QString &code);
    // False when the adding was cancelled.
    bool JobAdd(const QString &code);
    void FillAllThings();
    void FillFromJob();
    void CheckZarpZone();
    void FillOSFields();

    // The hidden master grids (the newest instance of each).
    QPointer<TickGridForm> ProductGrid;
    QPointer<TickGridForm> JobGrid;
    QPointer<TickGridForm> CustGrid;
    QPointer<TickGridForm> TruckGrid;
    QPointer<TickGridForm> JPDGrid;
    QPointer<TickGridForm> TaxGroupGrid;
    QPointer<TickGridForm> ZoneGrid;
    QPointer<TickGridForm> OrdersGrid;
    QPointer<TickGridForm> SalesGrid;

    // Window fields.
    int32_t Row = 0; // loop row of the row scans
    QString LastTruck;
    int TruckRow = 0;
    int CustRow = 0;
    int JobRow = 0;
    int ProdRow = 0;
    int JPDRow = 0;
    int TaxGroupRow = 0;
    int ZoneRow = 0;
    int SalesRow = 0;
    int32_t ShowNetTons = 0;
    int32_t ShowGrossTons = 0;
    int32_t ShowTareTons = 0;
    QString ZoneChar1;
    bool WeightPulledFlag = false;
    int32_t PulledWeight = 0;
    bool GettingGross = false;
    bool TonsFlag = false;
    bool Paging = false;

    // Screen files of the masters edited from the window.
    QString TruckImgFile;
    QString CustImgFile;
    QString JobImgFile;
    QString JPDImgFile;
    QString SalesImgFile;

    // Controls.
    QLabel *QUVTitleLabel = nullptr;
    QLabel *lblTicketNo = nullptr;
    QLabel *lblDateLabel = nullptr;
    QLabel *lblComPort = nullptr;
    QComboBox *ComboComPorts = nullptr;
    QComboBox *ComboTrucks = nullptr;
    QComboBox *ComboCustomers = nullptr;
    QComboBox *ComboJobs = nullptr;
    QComboBox *ComboProducts = nullptr;
    QRadioButton *OptFOB = nullptr;
    QRadioButton *OptDelivered = nullptr;
    QRadioButton *optPlaced = nullptr;
    QLineEdit *txtCustPO = nullptr;
    QLineEdit *txtReleaseNo = nullptr;
    QLineEdit *txtDelivery = nullptr;
    QLineEdit *txtGrossLb = nullptr;
    QLineEdit *txtTareLb = nullptr;
    QLineEdit *txtNetLb = nullptr;
    QLineEdit *txtPalletQty = nullptr;
    QLabel *lblGrossTons = nullptr;
    QLabel *lblTareTons = nullptr;
    QLabel *lblNetTons = nullptr;
    QLabel *lblQtyOrdered = nullptr;
    QLabel *lblQtyDelivered = nullptr;
    QLabel *lblQtyRemaining = nullptr;
    QLabel *lblLoadsOrdered = nullptr;
    QLabel *lblQtyOrderedToday = nullptr;
    QLabel *lblQtyDeliveredToday = nullptr;
    QLabel *lblQtyRemainingToday = nullptr;
    QLabel *lblLoadsOrderedToday = nullptr;
    QPushButton *CmdWeighIn = nullptr;
    QPushButton *cmdWeighOut = nullptr;
    QPushButton *CmdAssignTruck = nullptr;
    QPushButton *cmdPricePreview = nullptr;
    QPushButton *CmdClearScreen = nullptr;
    QPushButton *cmdExit = nullptr;
    QPushButton *CmdDoTrucks = nullptr;
    QPushButton *CmdDoCustomers = nullptr;
    QPushButton *CmdDoJobs = nullptr;
    QPushButton *CmdDoPricing = nullptr;
    QPushButton *CmdChangeTicket = nullptr;
    QPushButton *CmdViewOrders = nullptr;
    QPushButton *CmdReprintTicket = nullptr;
    QPushButton *cmdCF4 = nullptr;
    QLabel *lblMessage = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // One master file of the window: its data and layout file, record length and the caption
    // prefix of its grid.
    struct MasterFile {
        const char *datFile;
        const char *layoutFile;
        int recordLength;
        const char *captionPrefix;
    };
    static const MasterFile ProductFile, JobFile, CustFile, TruckFile, JPDFile, TaxGroupFile, ZoneFile,
        OrdersFile, SalesFile;

    // Size and time of the files a table was read from.
    struct FileStamp {
        qint64 datSize = -1;
        QDateTime datTime;
        qint64 layoutSize = -1;
        QDateTime layoutTime;
        friend bool operator==(const FileStamp &, const FileStamp &) = default;
    };
    static FileStamp StampOf(const TickGridForm &grid);

    void createControls();
    void connectControls();
    QComboBox *newList();
    // A new grid in `slot` over the file; the grid it replaces is released.
    void LoadMasterGrid(QPointer<TickGridForm> &slot, const MasterFile &file);
    // NewScreen's reading of a master table: kept while its files are unchanged, otherwise read
    // again by `loader`, which takes over the pending edits of the table it replaces.
    void RenewMasterGrid(QPointer<TickGridForm> &slot, void (frmTicketing::*loader)());
    // Prepares and logs the pending edits of a master grid, under the companion names of the
    // data file, as the ticketing window does when it is done with a grid. False when the log
    // could not be written (the weigh master has been told).
    bool LogMasterEdits(TickGridForm &grid, const QString &datFile);
    // Before a master grid is edited from the window: what is pending is logged, so that the log
    // written afterwards receives the new edit alone. The edit list itself is kept: the table
    // relies on it whenever a row is read again from the file or the table is carried into a
    // fresh read of it, so emptying it would lose the weigh-ins and additions made so far.
    void StartMasterEdits(TickGridForm &grid, const QString &datFile);
    void ReleaseGrid(TickGridForm *grid);
    // The review window, with the sales table loaded and the saved-ticket signal connected.
    frmTickPrint *ReviewWindow();
    // The sales, zone and tax group tables of the site and the found flags of the ticket's job,
    // product and price row: what the review window prices and saves the ticket with.
    ReviewTables ReviewTablesOf() const;
    // The ticket in progress as it is priced and saved: with the number its truck kept, if any.
    TicketValues TicketToSave() const;
    // Each grid of the window saves and logs what its edit log lacks.
    void LogEveryGrid();
    // At Exit every grid logs what its edit log lacks; one that cannot asks the weigh master,
    // naming the file, whether to try again or quit anyway. False when the window went meanwhile.
    bool LogBeforeExit();

    // Adds a record to a master grid on the record entry screen: a new row with the site's
    // company and plant and the codes, handed over in GridShared for this file and this addition
    // only. The new row, or 0 when the adding was cancelled (the row is gone then).
    int AddMasterRecord(TickGridForm *grid, const MasterFile &file, QString &imgFileVariable, const QString &code,
                        const QString &subCode = QString());
    // The four master-file buttons: the record chosen (its code as the list shows it) is changed
    // on its screen; with none, the file is browsed.
    void DoMasterFile(QPointer<TickGridForm> &grid, const MasterFile &file, QString &imgFileVariable,
                      const QString &chosenRecord, int row);
    // A master-file button on the code its list shows: the record `find` finds for it is changed
    // on its screen (with no code, the file is browsed). A code not on file is named and the weigh
    // master asked whether to add it: true when it is to be added.
    bool OpenListedRecord(QPointer<TickGridForm> &grid, const MasterFile &file, QString &imgFileVariable,
                          const QString &code, const QString &what, const std::function<bool(GridScans &, const QString &, int &)> &find);
    void ClearScreenControls();
    // Asks for the truck's insurance and workers' compensation dates that have passed.
    void AskExpiryDates(const QString &insurancePrompt, const QString &compensationPrompt);
    // The message for a closed job; the job is not kept on the ticket.
    void RefuseClosedJob();
    // A weight box's value taken into the ticket; a weight that differs was typed ("M"). Text that
    // is not a weight is refused and the box keeps its weight.
    void TakeTypedWeight(QLineEdit *box, int32_t &weight);
    // A weight typed into the gross or tare box and not taken yet (the focus is still in the box,
    // a weigh button pressed by its key) is taken before the weighing.
    void TakePendingWeights();
    // The ticket was weighed out, is not saved yet and its weights make a ticket: it can be
    // priced and saved.
    bool TicketComplete() const;
    // Ticket `ticketNumber` of this truck was saved: the truck's row no longer keeps that load's
    // gross, gross-first weigh mode and ticket number (a truck keeping another number keeps it).
    void ReleaseKeptLoad(const QString &truckCode, const QString &ticketNumber);
    // After a weighing: a weight typed before it that the weighing replaced is named on the
    // screen with the weight used and where that came from (`grossFrom`, `tareFrom`; empty for a
    // weight the weighing left as it was).
    void TellTypedWeightsReplaced(const QString &grossFrom, const QString &tareFrom);
    void ShowPortChoice();
    // Sets a text box's text as the window's own value (not something the weigh master typed).
    void SetTextBoxValue(QLineEdit *box, const QString &text);
    // Runs the box's click handler on its text.
    void TakeTextBox(QLineEdit *box);
    // Whether the box's text is a value of `field`; if not, the refusal names the box (`name`)
    // and the text, and the box shows the ticket's value `kept` again.
    bool TypedTextTaken(QLineEdit *box, const QString &name, const TypedValue::Field &field, const QString &kept);
    // Tells the weigh master that the text typed into the box or list `name` was not taken, and why.
    static void TellNotTaken(const QString &name, const QString &typed, const QString &why);
    // Finds a code in a master table with a scan of its own, its row into `row`.
    using CodeFinder = std::function<bool(GridScans &scans, const QString &code, int &row)>;
    // Whether `find` finds the code on file.
    static bool CodeFound(const CodeFinder &find, const QString &code);
    // Why a code typed is no code of its file: empty when `find` finds it on file or when it can be
    // a new one (letters and digits, no longer than the file's code column `codeColumn`).
    QString CodeRefusal(const TickGridForm *grid, int codeColumn, const QString &code, const CodeFinder &find);
    // A code typed into a list that CodeRefusal refuses is not taken: the weigh master is told,
    // naming the list (`name`) and quoting the text, and the list shows again what it showed (true).
    bool RefusedListCode(QComboBox *list, const QString &name, const TickGridForm *grid, int codeColumn,
                         const CodeFinder &find);
    // The finders of the lists' tables (a job: one of the ticket's customer).
    CodeFinder TruckFinder();
    CodeFinder CustFinder();
    CodeFinder JobFinder();
    CodeFinder ProductFinder();
    // Asks for the number of a saved ticket until it is one (Cancel: empty).
    QString AskTicketNumber(const QString &prompt, const QString &title);
    // Runs the list's choice procedure, as Enter in the list does.
    void ChooseInList(QComboBox *list);
    // Every box the ticket takes typing from, taken as it shows now, whatever has the focus.
    void TakeTypedBoxes();
    bool ValidateList(QComboBox *list);
    static bool OpensDropDown(const QKeyEvent *key);
    // Input meant for this window while the scale is read: refused (true), an Exit kept for later.
    bool RefuseDuringReading(QObject *watched, QEvent *event);
    void OnFocusChanged(QWidget *old, QWidget *now);

    QHash<const TickGridForm *, FileStamp> m_stamps;
    bool m_readingScale = false;
    // Exit was asked for while the scale was read.
    bool m_exitAfterReading = false;
    bool m_exiting = false; // Exit is closing the windows
    bool m_inNewScreen = false;
    bool m_gridsLogged = false; // this clearing of the screen has logged every grid
    bool m_validating = false;
    // The list whose Enter key went down; its key up chooses.
    QComboBox *m_enterDown = nullptr;
    // Set while EditFOB switches the haul code, so that the switch is not checked again.
    bool m_inEditFOB = false;
    // The ticket on the screen was weighed out: the next one takes the next ticket number.
    bool m_ticketWeighedOut = false;
    // That ticket used the number its truck kept: this one (the screen shows the next free one).
    bool m_numberFromTruck = false;
    QString m_keptTicketNo;
    // The ticket on the screen was saved into the sales table with the screen's number.
    bool m_ticketSaved = false;
    TicketingSalePrompts m_salePrompts;
    // Weights typed into the gross and tare boxes since the weighing that set them.
    std::optional<int32_t> m_typedGross;
    std::optional<int32_t> m_typedTare;
    // Text of each box when its value was last taken, so that an edit is taken once.
    QHash<const QLineEdit *, QString> m_takenText;
    QString m_textBefore; // the text the box being taken held when it was last taken
    // The characters the sales record holds of a P.O. and of a release, the digits of a pallet count.
    int m_poWidth = 0, m_releaseWidth = 0, m_deliveryWidth = 0, m_palletDigits = 0, m_vendorWidth = 0;
};
