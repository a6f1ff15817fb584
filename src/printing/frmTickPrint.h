#pragma once
#include "grid/TickGridForm.h"
#include "printing/core/SalesColumns.h"
#include "printing/core/SalesRecord.h"
#include "printing/core/TicketFieldDictionary.h"
#include "printing/core/TicketPrintSources.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/SiteKeys.h"
#include "ticketing/core/TicketMoney.h"
#include "ticketing/core/TicketValues.h"

#include <QPointer>
#include <QWidget>

#include <memory>

// The tables the review window prices and saves a ticket with, and whether the ticket's job,
// product and job/product price row were found.
struct ReviewTables {
    TickGridForm *Sales = nullptr;
    TickGridForm *Zones = nullptr;
    TickGridForm *TaxGroups = nullptr;
    SiteKeys Site;
    GridScans Found;
};

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TicketLayout;

// The review window, the last step of a ticket: the ticket laid out in boxes for the weigh master
// to check. The window gathers the money boxes (price, haul rate, zone, fee) and shows the money
// the ticket's one pricing path (TicketMoney) works out of them: at Price & Preview, Recalculate,
// Save to Print Later and Save and Print alike. Save and Print saves the ticket once as an added
// row of the sales table and prints it once on ticket layout 2; a ticket already saved is not
// saved or printed again (Reprint a Ticket prints it). The window stays open after printing;
// Cancel hides it.
class frmTickPrint : public QWidget {
    Q_OBJECT
public:
    explicit frmTickPrint(QWidget *parent = nullptr);
    ~frmTickPrint() override;

    // The one review window of the program run, created on first use.
    static frmTickPrint *instance();

    // Price & Preview: works out the ticket's money and shows the window (without waiting) on the
    // ticket, with the sources of its printed fields and the tables it is priced and saved with.
    // The window keeps its own copy of the ticket: clearing the ticketing window's screen leaves
    // it whole.
    void ShowTicket(const TicketValues &ticket, const TicketPrintSources &sources, const ReviewTables &tables);
    // Save to Print Later: works out the ticket's money as Price & Preview does and saves the
    // ticket into the sales table without printing it (Reprint prints it later); false when it
    // was not saved (the weigh master was told).
    bool SaveForLater(const TicketValues &ticket, const TicketPrintSources &sources, const ReviewTables &tables);
    // Reprint a Ticket: prints the saved ticket of row `row` of the sales table as it stands in
    // the table, with the master records of its codes in `sources`; false when nothing printed.
    bool Reprint(TickGridForm &salesGrid, int row, const TicketPrintSources &sources);

    // Fills the boxes from the ticket values (every time the window is shown, and after
    // Recalculate).
    void Form_Load();
    // Prints the ticket held in the sales record on layout 2 (nothing prints when Ctrl is held:
    // the designer would open). True when it printed.
    bool PrintTicketOnly();

    void CmdRecalc_Click();
    void CmdSavePrint_Click();
    void cmdCancel_Click();

    // The sales record of the ticket saved last (or being reprinted) and its field values.
    SalesRecord Sales;
    TicketFieldDictionary Fields;
    // The print job name of the next print ("" = "Ticket" followed by the ticket number).
    QString NextDocName;
    // The layout form of the latest print (a fresh one for every print).
    TicketLayout *LayoutForm() const { return m_layout; }

    QLabel *txtPrintMsg = nullptr;
    QPushButton *CmdRecalc = nullptr;
    QPushButton *CmdSavePrint = nullptr;
    QPushButton *cmdCancel = nullptr;
    QLabel *lblDate = nullptr;
    QLabel *lblTicket = nullptr;
    QLabel *lblTime = nullptr;
    QLineEdit *txtCustName = nullptr, *txtCust = nullptr, *txtRecordType = nullptr;
    QLineEdit *txtJobNo = nullptr, *txtJobDesc = nullptr;
    QLineEdit *txtProduct = nullptr, *txtProdDesc = nullptr, *txtPO = nullptr, *txtFOB = nullptr;
    QLineEdit *txtPrice = nullptr, *txtIncludeTrucking = nullptr;
    QLineEdit *txtMaterial = nullptr, *txtHauling = nullptr, *txtSalesTax = nullptr, *txtTotal = nullptr;
    QLineEdit *txtHaulRate = nullptr;
    QLineEdit *txtMisc1 = nullptr, *txtMisc2 = nullptr, *txtMisc3 = nullptr, *txtMisc4 = nullptr, *txtMisc5 = nullptr;
    QLineEdit *txtMisc3Amount = nullptr; // the additional fee's amount (txtMisc3 keeps it as typed)
    QLineEdit *txtMisc1Rate = nullptr, *txtMisc2Rate = nullptr, *txtMisc4Rate = nullptr, *txtMisc5Rate = nullptr;
    QLineEdit *txtTaxRate = nullptr, *txtTaxGroup = nullptr, *txtZone = nullptr;
    QLineEdit *txtGross = nullptr, *txtTare = nullptr, *txtNet = nullptr, *txtTons = nullptr, *txtUM = nullptr,
              *txtQty = nullptr;
    QLineEdit *txtOrdered = nullptr, *txtRemain = nullptr, *txtShipped = nullptr, *txtToday = nullptr;
    QLineEdit *txtTruck = nullptr, *txtVendor = nullptr, *txtReleaseNo = nullptr, *txtPalletQty = nullptr;
    QLineEdit *txtDelivery1_2 = nullptr, *txtDelivery3_4 = nullptr;
    QLineEdit *txtWeighMaster = nullptr, *txtDriver = nullptr;

signals:
    // A ticket was saved into the sales table (once per ticket): the next ticket takes the next
    // number.
    void TicketSaved(const QString &ticketNumber);

private:
    void createControls();
    // Sizes the window to its controls (at most its screen) and places it near `window`, wholly
    // on the screen.
    void placeNear(const QWidget *window);
    // Takes the ticket and works out its money with the boxes as they would show it; false when
    // it could not be priced (the weigh master was told).
    bool TakeTicket(const TicketValues &ticket, const TicketPrintSources &sources, const ReviewTables &tables);
    // Works out the money with the entries given; false when they were refused (the weigh master
    // was told, nothing changed).
    bool PriceWith(const MoneyEntries &entries);
    // The money boxes as the weigh master left them.
    MoneyEntries TypedEntries() const;
    // The texts typed in the P.O., release and delivery boxes taken for the ticket, until it is
    // saved; false, with the box and the text named, when a P.O. or release is longer than the
    // sales record holds (none of the texts is taken then).
    bool TakeTypedTexts();
    // Fills the sales record from the ticket and saves it once; false when it was not saved.
    bool SaveTicket();

    std::unique_ptr<TicketMoney> m_money;
    TicketPrintSources m_sources;
    QPointer<TickGridForm> m_salesGrid;
    QPointer<TickGridForm> m_zoneGrid;
    QPointer<TickGridForm> m_taxGroupGrid;
    SiteKeys m_site;
    // The texts the weigh master may type over, as the boxes show them, and the sales columns'
    // widths they are saved within.
    SalesColumns::TypedTexts m_typed;
    SalesColumns::TypedLimits m_limits;
    // The ticket shown was saved into the sales table.
    bool m_saved = false;
    TicketLayout *m_layout = nullptr;
    QScrollArea *m_boxes = nullptr;
};
