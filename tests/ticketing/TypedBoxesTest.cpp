// Every box of the ticketing and review windows that takes typing, found in the window itself and
// tried with the one table of typed texts through the window: a text is kept exactly as typed or
// refused by a message naming the box and the text, the box then showing what it showed before;
// never read as its leading number. Then what the ticket and the saved row hold.
#include "MoneyWindowFixture.h"

#include "grid/FakeEntryScreen.h"
#include "grid/TickGridForm.h"
#include "printing/frmTickPrint.h"
#include "startup/TicketingMain.h"
#include "support/TypedEntryCases.h"
#include "support/WindowInput.h"
#include "ticketing/core/TicketInProgress.h"
#include "ticketing/frmTicketing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <map>

namespace {

using namespace TypedEntryCases;

TicketValues &ticket() { return TicketInProgress::shared().Ticket; }

// A box that takes typing: the name its refusals use, and the kind of value it takes. A box whose
// width is not its kind's (the delivery boxes) takes the kind's too-long text.
struct TypedBox {
    const char *name;
    const char *kind;
    bool kindWidth = true;
};

const BoxKindCase &kindOf(const char *kind)
{
    if (const BoxKindCase *k = boxKind(kind))
        return *k;
    ADD_FAILURE() << "no box kind " << kind;
    return boxKinds[0];
}

// A list of the ticketing window that takes a typed code: the name its refusals use, the width of
// the code column of its master file, a code on file that is not the ticket's, the code the ticket
// holds, and whether a code not on file is offered as a new record (the product list asks for a
// product from the list instead).
struct TypedList {
    const char *name;
    int width;
    const char *onFile;
    QString TicketInProgress::*current;
    bool addsNew = true;
};

// The boxes of the window that take typing: every line edit that is editable, enabled and takes
// the focus, and every editable list shown, by its object name.
std::map<QString, QWidget *> typedBoxesOf(const QWidget &window)
{
    std::map<QString, QWidget *> boxes;
    for (QLineEdit *box : window.findChildren<QLineEdit *>())
        if (!box->isReadOnly() && box->isEnabled() && box->focusPolicy() != Qt::NoFocus &&
            !qobject_cast<QComboBox *>(box->parentWidget()))
            boxes[box->objectName()] = box;
    for (QComboBox *list : window.findChildren<QComboBox *>())
        if (list->isEditable() && list->isEnabled() && list->isVisibleTo(&window))
            boxes[list->objectName()] = list;
    return boxes;
}

class TypedBoxes : public MoneyWindow {
protected:
    // Types each text of the table into each box found in `window` and takes it with `take`;
    // each box must be one of `known`, each list one of `lists` (walked by walkLists).
    void walk(QWidget &window, const std::map<QString, TypedBox> &known, const std::function<void(QLineEdit *)> &take,
              const std::map<QString, TypedList> &lists = {})
    {
        const auto found = typedBoxesOf(window);
        QStringList names;
        for (const auto &[name, box] : found)
            names << name;
        QStringList expected;
        for (const auto &[name, box] : known)
            expected << name;
        for (const auto &[name, list] : lists)
            expected << name;
        expected.sort();
        ASSERT_EQ(names, expected) << "a box that takes typing has no kind here";
        for (const auto &[objectName, widget] : found) {
            auto *box = qobject_cast<QLineEdit *>(widget);
            if (!box)
                continue;
            const TypedBox &spec = known.at(objectName);
            const BoxKindCase &kind = kindOf(spec.kind);
            for (int n = 0; n < typedTextCount; ++n) {
                const QString typed = typedText(kind, n);
                const QString before = box->text();
                const bool mustRefuse = kind.why[n] && (n != tooLong || spec.kindWidth);
                prompts.clear();
                replaceText(box, typed);
                take(box);
                const std::string where = std::string(spec.name) + " \"" + typed.toStdString() + "\"";
                const QString refusal = refusalOf(typed);
                if (!refusal.isEmpty()) {
                    EXPECT_TRUE(refusal.contains(QLatin1String(spec.name), Qt::CaseInsensitive)) << where;
                    EXPECT_EQ(box->text(), before) << where;
                } else {
                    EXPECT_FALSE(mustRefuse) << where << ": taken; " << prompts.texts().join(" | ").toStdString();
                    if (!typed.trimmed().isEmpty()) // a blank amount shows as the 0 it is
                        EXPECT_EQ(box->text(), typed) << where;
                }
                if (mustRefuse)
                    EXPECT_TRUE(refusal.contains(QLatin1String(kind.why[n]))) << where << ": " << refusal.toStdString();
            }
            // No box of these windows holds 200 characters: a text that long is refused by the
            // box's name, never cut to what the box holds.
            if (QLatin1String(kind.kind) == QLatin1String("text")) {
                const QString typed(200, u'X');
                const QString before = box->text();
                prompts.clear();
                replaceText(box, typed);
                take(box);
                const QString refusal = refusalOf(typed);
                EXPECT_TRUE(refusal.contains(QLatin1String(spec.name), Qt::CaseInsensitive) &&
                            refusal.contains(QLatin1String("is longer than its")))
                    << spec.name << ": " << prompts.texts().join(" | ").toStdString();
                EXPECT_EQ(box->text(), before) << spec.name;
            }
        }
    }

    // The refusal among the prompts seen that quotes the typed text; empty when none does.
    QString refusalOf(const QString &typed) const
    {
        QString refusal;
        for (const QString &text : prompts.texts())
            if (text.contains(QStringLiteral("\"%1\"").arg(typed)) && !typed.isEmpty())
                refusal = text;
        return refusal;
    }

    // Types each text of the table into each list of `lists` through the window, as a code, and
    // leaves the list by Enter or by Tab, turn about: a code on file is the ticket's, a code not on
    // file is offered as a new record (its screen cancelled here) or the product list asks for a
    // product, and any other text is refused by a message naming the list and quoting the text,
    // the list then showing what it showed before and the ticket keeping its code.
    void walkLists(QWidget &window, const std::map<QString, TypedList> &lists, FakeEntryScreen &screen)
    {
        const BoxKindCase &code = kindOf("code");
        for (const auto &[objectName, spec] : lists) {
            auto *list = window.findChild<QComboBox *>(objectName);
            ASSERT_TRUE(list) << objectName.toStdString();
            for (int n = 0; n < typedTextCount; ++n) {
                const QString typed = n == tooLong ? QString(spec.width + 1, u'X')
                                      : n == fits  ? QString::fromLatin1(spec.onFile)
                                                   : typedText(code, n);
                const QString why = n == tooLong ? QStringLiteral("is longer than its %1 characters").arg(spec.width)
                                                 : QString::fromLatin1(code.why[n]);
                const bool offered = spec.addsNew && why.isEmpty() && n != fits && !typed.isEmpty();
                const QString before = list->currentText();
                const QString held = TicketInProgress::shared().*spec.current;
                const qsizetype screens = screen.shown.size();
                if (offered)
                    screen.cancel();
                prompts.clear();
                WindowInput::click(list);
                WindowInput::key(list, Qt::Key_A, Qt::ControlModifier);
                WindowInput::key(list, Qt::Key_Backspace);
                WindowInput::keys(list, typed);
                WindowInput::key(list, n % 2 ? Qt::Key_Tab : Qt::Key_Return);
                const std::string where = std::string(spec.name) + " \"" + typed.toStdString() + "\"";
                const QString refusal = refusalOf(typed);
                const QString &now = TicketInProgress::shared().*spec.current;
                if (!why.isEmpty()) {
                    EXPECT_TRUE(refusal.startsWith(QStringLiteral("%1 \"%2\" %3").arg(spec.name, typed, why)))
                        << where << ": " << prompts.texts().join(" | ").toStdString();
                    EXPECT_EQ(list->currentText(), before) << where;
                    EXPECT_EQ(now, held) << where;
                } else if (n == fits) {
                    EXPECT_TRUE(refusal.isEmpty()) << where << ": " << refusal.toStdString();
                    EXPECT_EQ(now, typed) << where;
                    EXPECT_TRUE(list->currentText().startsWith(typed)) << where << ": " << list->currentText().toStdString();
                } else {
                    // Not on file, or blank: as the list does with a code it has not got.
                    EXPECT_TRUE(refusal.isEmpty()) << where << ": " << refusal.toStdString();
                    EXPECT_EQ(now, held) << where;
                    EXPECT_EQ(screen.shown.size(), screens + (offered ? 1 : 0)) << where;
                    EXPECT_EQ(list->currentText(), spec.addsNew ? before : QStringLiteral("Select Product from List"))
                        << where;
                }
            }
        }
    }
};

} // namespace

TEST_F(TypedBoxes, EveryReviewBoxTakesTheWholeTextOrRefusesItByName)
{
    addPlant(Job{});
    writePlant();
    open();
    prompts.acceptAllMessages();
    frmTickPrint *review = weighAndPrice(true);
    const std::map<QString, TypedBox> known = {
        {"txtPrice", {"Price", "price"}},
        {"txtHaulRate", {"Haul Rate", "rate"}},
        {"txtZone", {"Zone", "code"}},
        {"txtMisc3", {"Additional Fee", "fee"}},
        {"txtPO", {"P.O.", "text"}},
        {"txtReleaseNo", {"Release No.", "text"}},
        {"txtDelivery1_2", {"Delivery", "text", false}},
        {"txtDelivery3_4", {"Delivery", "text", false}},
    };
    walk(*review, known, [&](QLineEdit *) { WindowInput::click(review->CmdRecalc); });

    // The ticket keeps what its boxes were left with: a P.O. typed last is saved as typed, and the
    // saved row holds the money the boxes show.
    replaceText(review->txtPO, QStringLiteral("PO-7781"));
    frmTicketing &w = *window;
    const int rows = w.SalesGrid->Rows();
    const QString total = review->txtTotal->text();
    prompts.clear();
    WindowInput::click(review->CmdSavePrint);
    ASSERT_EQ(w.SalesGrid->Rows(), rows + 1) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(w.SalesGrid->TextMatrix(rows, 9).trimmed(), "PO-7781");
    EXPECT_EQ(w.SalesGrid->TextMatrix(rows, 34), total);
}

TEST_F(TypedBoxes, EveryTicketingBoxTakesTheWholeTextOrRefusesItByName)
{
    addPlant(Job{});
    writePlant();
    open([](TicketingMain &tm) { tm.Control.EnviroFeeOn = QStringLiteral("Y"); });
    prompts.acceptAllMessages();
    weighOut(true);
    frmTicketing &w = *window;
    const std::map<QString, TypedBox> known = {
        {"txtCustPO", {"Customer P.O.", "text"}},
        {"txtReleaseNo", {"Trailer/Driver/Release#", "text"}},
        {"txtDelivery", {"Delivery", "text", false}},
        {"txtGrossLb", {"Gross", "weight"}},
        {"txtTareLb", {"Tare", "weight"}},
        {"txtPalletQty", {"Pallets", "count"}},
    };
    // The code columns of the master files: trucks and customers 10 characters, jobs and products 12.
    const std::map<QString, TypedList> lists = {
        {"ComboTrucks", {"Truck", 10, "104", &TicketInProgress::CurTruck}},
        {"ComboCustomers", {"Customer", 10, "STATE", &TicketInProgress::CurCust}},
        {"ComboJobs", {"Job", 12, "S9002", &TicketInProgress::CurJob}},
        {"ComboProducts", {"Product", 12, "BASE", &TicketInProgress::CurProduct, false}},
    };
    walk(w, known, [&](QLineEdit *box) { WindowInput::key(box, Qt::Key_Tab); }, lists);

    // What the boxes were left with is the ticket's: blank boxes, the weights of the last taken.
    EXPECT_EQ(ticket().TicketPO, "");
    EXPECT_EQ(ticket().TicketPalletQty, 0);
    EXPECT_EQ(ticket().TicketGross, 79540);

    for (const char *screenFile : {"stiTruck.img", "sticust.img", "stiJob.img"})
        folder.write(QString::fromLatin1(screenFile), QByteArray());
    FakeEntryScreen screen;
    walkLists(w, lists, screen);
}

// A P.O. typed and not left (no Tab) is the ticket's when it is priced by the keys: the review
// shows it and the saved row holds it.
TEST_F(TypedBoxes, APoTypedWithoutLeavingTheBoxIsTheTickets)
{
    addPlant(Job{});
    writePlant();
    open();
    weighOut(true);
    frmTicketing &w = *window;
    WindowInput::retype(w.txtCustPO, QStringLiteral("PO-7781"));
    ASSERT_EQ(QApplication::focusWidget(), w.txtCustPO);
    WindowInput::key(w.txtCustPO, Qt::Key_P, Qt::AltModifier);
    frmTickPrint *review = frmTickPrint::instance();
    ASSERT_TRUE(QTest::qWaitFor([&] { return review->isVisible(); }));
    EXPECT_EQ(review->txtPO->text(), "PO-7781");
    EXPECT_EQ(ticket().TicketPO, "PO-7781");
}

// Pallets are counted: a fraction or a count with text after it is refused by name, never rounded
// or read as its leading digits, and the ticket keeps its count.
TEST_F(TypedBoxes, PalletsAreAWholeCount)
{
    addPlant(Job{});
    writePlant();
    open([](TicketingMain &tm) { tm.Control.EnviroFeeOn = QStringLiteral("Y"); });
    weighOut(false);
    frmTicketing &w = *window;
    const struct {
        const char *typed;
        int pallets;
        const char *refusal;
    } cases[] = {
        {"3", 3, nullptr},
        {"3.5", 3, "Pallets \"3.5\" is not a whole number; it was not taken."},
        {"7b", 3, "Pallets \"7b\" is not a number; it was not taken."},
        {"1x5", 3, "Pallets \"1x5\" is not a number; it was not taken."},
        {"", 0, nullptr},
    };
    for (const auto &c : cases) {
        prompts.clear();
        if (c.refusal)
            prompts.ok();
        WindowInput::retype(w.txtPalletQty, QString::fromLatin1(c.typed));
        WindowInput::key(w.txtPalletQty, Qt::Key_Tab);
        EXPECT_EQ(prompts.texts(), c.refusal ? QStringList{c.refusal} : QStringList{}) << c.typed;
        EXPECT_EQ(ticket().TicketPalletQty, c.pallets) << c.typed;
    }
}

// A P.O. or release longer than the sales record holds is refused with the width, never cut.
TEST_F(TypedBoxes, APoOrReleaseLongerThanTheRecordIsRefusedNotCut)
{
    addPlant(Job{});
    writePlant();
    open();
    weighOut(false);
    frmTicketing &w = *window;
    prompts.ok().ok();
    WindowInput::retype(w.txtCustPO, QStringLiteral("PO12345678901234"));
    WindowInput::key(w.txtCustPO, Qt::Key_Tab);
    WindowInput::retype(w.txtReleaseNo, QStringLiteral("R123456789012"));
    WindowInput::key(w.txtReleaseNo, Qt::Key_Tab);
    EXPECT_EQ(prompts.texts(),
              (QStringList{"Customer P.O. \"PO12345678901234\" is longer than its 12 characters; it was not taken.",
                           "Trailer/Driver/Release# \"R123456789012\" is longer than its 12 characters; it was not "
                           "taken."}));
    EXPECT_EQ(ticket().TicketPO, "");
    EXPECT_EQ(w.txtCustPO->text(), "");

    // The review's boxes alike: refused at Recalculate, the box as it was.
    frmTickPrint *review = pricePreview();
    prompts.clear();
    prompts.ok();
    replaceText(review->txtPO, QStringLiteral("PO1234567890X"));
    WindowInput::click(review->CmdRecalc);
    EXPECT_EQ(prompts.texts(),
              QStringList{"P.O. \"PO1234567890X\" is longer than its 12 characters; it was not taken."});
    EXPECT_EQ(review->txtPO->text(), "");
}

// Typing into a list that shows its prompt replaces the prompt, wherever the click put the cursor.
TEST_F(TypedBoxes, TypingIntoAListsPromptReplacesIt)
{
    writePlant();
    open();
    frmTicketing &w = *window;
    showActive();
    ASSERT_EQ(w.ComboTrucks->currentText(), "Enter a Truck Code or Select from List");
    WindowInput::click(w.ComboTrucks);
    WindowInput::click(w.ComboTrucks); // a second click leaves the cursor where it clicked
    WindowInput::keys(w.ComboTrucks, QStringLiteral("101"));
    EXPECT_EQ(w.ComboTrucks->currentText(), "101");
    WindowInput::key(w.ComboTrucks, Qt::Key_Return);
    EXPECT_EQ(TicketInProgress::shared().CurTruck, "101");
}

// A gross the sales record cannot hold (7 digits) is refused where it is typed; a ticket whose
// money the record cannot hold is reported as not saved, prints nothing, stays open to be
// corrected, and is then saved once under its number.
TEST_F(TypedBoxes, ATicketTheSalesRecordCannotHoldIsRefusedAndSavedOnceCorrected)
{
    Job dear;
    dear.price = QStringLiteral("9999");
    addPlant(dear);
    writePlant();
    open();
    weighOut(false);
    frmTicketing &w = *window;
    const auto saved = [&] {
        int rows = 0;
        for (int r = 1; r < w.SalesGrid->Rows(); ++r)
            if (!w.SalesGrid->RowHidden(r) && w.SalesGrid->TextMatrix(r, 4).trimmed() == "10451")
                ++rows;
        return rows;
    };
    prompts.ok();
    WindowInput::retype(w.txtGrossLb, QStringLiteral("79540000"));
    WindowInput::key(w.txtGrossLb, Qt::Key_Tab);
    EXPECT_EQ(prompts.texts(),
              QStringList{"Gross \"79540000\" is too large: a weight here holds 7 digits. The weight stays 79540 lb."});
    EXPECT_EQ(ticket().TicketGross, 79540);

    // 9999999 - 23500 = 9976499 lb at 99.99 a ton: 9976499 x 9999 / 2000 = 49877507, beyond the
    // 7 digits of the record's AMOUNT.
    prompts.clear();
    WindowInput::retype(w.txtGrossLb, QStringLiteral("9999999"));
    WindowInput::key(w.txtGrossLb, Qt::Key_Tab);
    ASSERT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
    frmTickPrint *review = pricePreview();
    prompts.ok();
    WindowInput::click(review->CmdSavePrint);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, "Ticket Not Saved");
    EXPECT_TRUE(prompts.seen()[0].text.startsWith("Ticket 10451 was not saved or printed:")) << prompts.texts()[0].toStdString();
    EXPECT_EQ(saved(), 0);
    EXPECT_TRUE(w.cmdPricePreview->isEnabled());

    // Corrected on the ticketing window: 63500 - 23500 = 40000 lb, 40000 x 9999 / 2000 = 199980.
    prompts.clear();
    WindowInput::click(review->cmdCancel);
    WindowInput::retype(w.txtGrossLb, QStringLiteral("63500"));
    WindowInput::key(w.txtGrossLb, Qt::Key_Tab);
    review = pricePreview();
    EXPECT_EQ(review->txtMaterial->text(), "199980");
    const QString printed = saveAndPrint(review, QStringLiteral("corrected"));
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
    EXPECT_TRUE(printed.contains("1,999.80")) << printed.toStdString();
    EXPECT_EQ(saved(), 1);
    EXPECT_EQ(folder.read(QStringLiteral("stfsales.dat")).count("10451"), 1);
}
