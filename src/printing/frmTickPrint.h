#pragma once
#include "printing/core/SalesRecord.h"
#include "printing/core/TicketFieldDictionary.h"
#include "printing/core/TicketPrintSources.h"
#include "printing/core/TicketReview.h"
#include "ticketing/core/TicketValues.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TickGridForm;
class TicketLayout;

// The review window, the last step of a ticket: the ticket in progress laid out in boxes for the
// weigh master to check. Recalculate takes a typed price or add-on and re-prices the ticket, and
// the boxes show the result at once; Save and Print saves the ticket as an added row of the sales
// table and prints it once on ticket layout 2. The window stays open after printing; Cancel hides
// it.
class frmTickPrint : public QWidget {
    Q_OBJECT
public:
    explicit frmTickPrint(QWidget *parent = nullptr);
    ~frmTickPrint() override;

    // The one review window of the program run, created on first use.
    static frmTickPrint *instance();

    // Price & Preview: shows the window (without waiting) on the ticket in progress, with the
    // sources of its printed fields and the sales table the ticket is saved into. The boxes show
    // this ticket every time.
    void ShowTicket(TicketValues &ticket, const TicketPrintSources &sources, TickGridForm *salesGrid);
    // Save to Print Later: saves the ticket in progress into the sales table without printing it
    // (Reprint prints it later); false when it was not saved (the weigh master was told).
    bool SaveForLater(TicketValues &ticket, const TicketPrintSources &sources, TickGridForm *salesGrid);
    // Reprint a Ticket: prints the saved ticket of row `row` of the sales table as it stands in
    // the table; false when nothing printed.
    bool Reprint(TickGridForm &salesGrid, int row, const TicketPrintSources &sources);

    // The money chain of the ticket in progress, run by Recalculate before the sales record is
    // re-priced (the ticketing window, which owns the zone and tax group tables, sets it); false
    // stops the recalculation. Not set: the ticket's amounts are re-priced from its rates only.
    std::function<bool()> FigureSalesTotal;

    // Fills the boxes from the ticket values (every time the window is shown, and after
    // Recalculate).
    void Form_Load();
    // Prints the ticket held in the sales record on layout 2 (nothing prints when Ctrl is held:
    // the designer would open). True when it printed.
    bool PrintTicketOnly();

    // The price letters of the price box into PriceState.
    void CheckFixedPrice();
    // Add-on 3 from the text of its box; add-on 4 from none.
    void ProcessAddon();
    void InputAddon4();

    void CmdRecalc_Click();
    void CmdSavePrint_Click();
    void cmdCancel_Click();

    // The sales record of the ticket saved last (or being reprinted) and its field values.
    SalesRecord Sales;
    TicketFieldDictionary Fields;
    // Recalculate's tax base, the add-on mode of the add-on operations.
    int64_t WorkAmount = 0;
    TicketReview::AddonMode AddonMode = TicketReview::AddonMode::None;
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
    void TakeTicket(TicketValues &ticket, const TicketPrintSources &sources, TickGridForm *salesGrid);
    // Fills the sales record from the ticket values and saves it; false when it was not saved.
    bool SaveTicket();
    // The row of the sales table holding a ticket of the record's site and number; 0 when none.
    int RowOfTicketNumber() const;
    // The typed price and add-on taken into the ticket; false when one was refused.
    bool TakeTypedEntries();
    TicketReview::PriceEntrySources PriceSources() const;

    TicketValues *m_ticket = nullptr;
    TicketPrintSources m_sources;
    QPointer<TickGridForm> m_salesGrid;
    // The row this window saved a ticket into last (0: none): saving that ticket again changes
    // its row instead of adding one.
    int m_savedRow = 0;
    // The texts the price and add-on 3 boxes were given, to see whether they were typed over.
    QString m_shownPrice;
    QString m_shownMisc3;
    TicketLayout *m_layout = nullptr;
    QScrollArea *m_boxes = nullptr;
};
