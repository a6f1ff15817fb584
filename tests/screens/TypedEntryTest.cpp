// What is typed on the record entry screen, opened from the File Maintenance window on a field's
// cell as Change opens it, is saved as typed or refused: the demo plant's truck and pricing
// screens with every case of the typed-value table, judged by the data file after Exit.
#include "DemoScreenFixture.h"

#include "screens/ImgParser.h"
#include "support/TypedEntryCases.h"
#include "support/WhileShown.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

using namespace TypedEntryCases;

class TypedEntry : public DemoScreenFixture {
protected:
    // The screen just shown has put the focus in its field (after its show): typing goes where
    // the test clicks from then on.
    bool settled()
    {
        return QTest::qWaitFor([&] {
            QWidget *f = QApplication::focusWidget();
            return f && screen.isAncestorOf(f) && qobject_cast<QLineEdit *>(f);
        });
    }
    // Each case on its own record (case n on grid row n): the field's cell clicked, Change, the
    // text typed over the field, Tab, Done; a screen left open by a refusal is cancelled.
    void typeEach(const char *dat, const char *layout, int recordLength, std::span<const TypedEntryCase> cases)
    {
        const QByteArray before = folder.read(QLatin1String(dat));
        ASSERT_NO_FATAL_FAILURE(openGrid(dat, layout, recordLength));
        for (int n = 1; n <= int(cases.size()); ++n) {
            const TypedEntryCase &c = cases[n - 1];
            SCOPED_TRACE(QStringLiteral("record %1, \"%2\"").arg(n).arg(QLatin1String(c.typed)).toStdString());
            ASSERT_EQ(g.FileRow(n), n);
            const QString had = g.TextMatrix(n, c.column);
            QTableView *view = g.view();
            const QModelIndex cell = view->model()->index(n - 1, c.column);
            view->scrollTo(cell);
            WindowInput::click(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
            if (c.why)
                prompts.ok();
            QString shownAfter;
            whenShown(screen, [&] {
                auto *box = qobject_cast<QLineEdit *>(screen.IRead()->GetField(QString::number(g.ColFieldNumber(c.column))));
                ASSERT_TRUE(box);
                ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }));
                // Auto Tab off: every character goes into the one field (a preference another
                // run may have left on).
                screen.findChild<QCheckBox *>(QStringLiteral("chkAutoTab"))->setChecked(false);
                WindowInput::key(box, Qt::Key_A, Qt::ControlModifier);
                WindowInput::key(box, Qt::Key_Backspace);
                WindowInput::keys(box, QLatin1String(c.typed));
                WindowInput::key(box, Qt::Key_Tab);
                WindowInput::click(screen.findChild<QPushButton *>(QStringLiteral("cmdOK")));
                shownAfter = box->text().trimmed();
                if (screen.isVisible())
                    WindowInput::click(screen.findChild<QPushButton *>(QStringLiteral("cmdCancel")));
            });
            WindowInput::click(g.cmdChange);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.isVisible(); }));
            if (c.why) {
                ASSERT_EQ(prompts.seen().size(), 1);
                EXPECT_EQ(prompts.seen()[0].title, "Value Out of Range");
                EXPECT_EQ(prompts.seen()[0].text, g.ColName(c.column).trimmed() + ": \"" +
                                                      QLatin1String(c.typed) + "\" " +
                                                      QLatin1String(c.why) + ". It is not taken.");
                EXPECT_EQ(shownAfter, had.trimmed()) << "the field does not show the value it had";
                EXPECT_EQ(g.TextMatrix(n, c.column), had);
            } else {
                EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
            }
            prompts.clear();
        }
        WindowInput::click(g.cmdExit);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !g.isVisible(); }));
        EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
        const QByteArray after = folder.read(QLatin1String(dat));
        for (int n = 1; n <= int(cases.size()); ++n) {
            const TypedEntryCase &c = cases[n - 1];
            const QByteArray expected = c.why ? storedField(before, recordLength, n, c) : QByteArray(c.stored);
            EXPECT_EQ(storedField(after, recordLength, n, c), expected) << "record " << n << ", \"" << c.typed << "\"";
        }
    }
};

TEST_F(TypedEntry, TheTruckScreenSavesWhatIsTypedOrRefusesIt) { typeEach("stfTruck.dat", "stdTruck.rlf", 552, trucks); }

TEST_F(TypedEntry, ThePricingScreenSavesWhatIsTypedOrRefusesIt) { typeEach("stfjpd.dat", "stdjpd.rlf", 856, prices); }

// A date its field cannot take, typed last and left by Done, Next or Prior, or by Done on an
// added truck, is refused with a message quoting what was typed, and the screen stays on that
// field: nothing of the record is saved, the screen does not move on, no truck is added. Cancel
// then leaves the file as it was.
TEST_F(TypedEntry, ADateRefusedAsTheScreenIsLeftKeepsTheScreenOnIt)
{
    const QByteArray before = folder.read(QStringLiteral("stfTruck.dat"));
    ASSERT_NO_FATAL_FAILURE(openGrid("stfTruck.dat", "stdTruck.rlf", 552));
    const int rows = g.Rows();
    const struct {
        int row; // 0: an addition
        const char *typed;
        const char *button;
    } cases[] = {
        {10, "13/45/26", "cmdOK"}, {1, "abc", "cmdNext"}, {0, "abc", "cmdOK"}, {3, "02/30/27", "cmdPrior"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("row %1, \"%2\"").arg(c.row).arg(QLatin1String(c.typed)).toStdString());
        prompts.ok();
        bool stayed = false, onDate = false;
        int rowAfter = -1;
        whenShown(screen, [&] {
            auto *axles = qobject_cast<QLineEdit *>(screen.IRead()->GetField(QStringLiteral("24")));
            auto *date = qobject_cast<QLineEdit *>(screen.IRead()->GetField(QStringLiteral("59")));
            ASSERT_TRUE(axles && date);
            ASSERT_TRUE(settled());
            screen.findChild<QCheckBox *>(QStringLiteral("chkAutoTab"))->setChecked(false);
            if (c.row == 0)
                WindowInput::retype(screen.IRead()->GetField(QStringLiteral("4")), QStringLiteral("NEW9"));
            WindowInput::retype(axles, QStringLiteral("8"));
            WindowInput::retype(date, QLatin1String(c.typed));
            WindowInput::click(screen.findChild<QPushButton *>(QLatin1String(c.button)));
            stayed = screen.isVisible();
            onDate = QTest::qWaitFor([&] { return QApplication::focusWidget() == date; });
            rowAfter = g.Row();
            if (screen.isVisible())
                WindowInput::click(screen.findChild<QPushButton *>(QStringLiteral("cmdCancel")));
        });
        if (c.row == 0) {
            WindowInput::click(g.cmdAddRec);
        } else {
            g.SetRow(c.row);
            WindowInput::click(g.cmdChange);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.isVisible(); }));
        EXPECT_TRUE(stayed);
        EXPECT_TRUE(onDate) << "the focus is not on the date refused";
        if (c.row != 0)
            EXPECT_EQ(rowAfter, c.row);
        ASSERT_EQ(prompts.seen().size(), 1);
        EXPECT_EQ(prompts.seen()[0].text, "WC EXPIRES: \"" + QLatin1String(c.typed) +
                                              "\" is not a date. Type the month, the day and the year: 12/31/27 or "
                                              "123127. It is not taken.");
        EXPECT_EQ(g.Rows(), rows);
        prompts.clear();
    }
    WindowInput::click(g.cmdExit);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !g.isVisible(); }));
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("stfTruck.dat")), before);
}

// The number of a ticket added by hand in the sales window is a whole number, as the ticketing
// window numbers tickets; a number with anything else is refused by name, and the screen stays
// until one is typed.
TEST_F(TypedEntry, AnAddedTicketsNumberIsAWholeNumber)
{
    const QByteArray before = folder.read(QStringLiteral("stfsales.dat"));
    ASSERT_NO_FATAL_FAILURE(openGrid("stfsales.dat", "stdsales.rlf", 1056));
    prompts.acceptAllMessages();
    const struct {
        const char *typed, *why;
    } cases[] = {{"7b", "is not a number"},
                 {"10460.00", "is not a whole number"},
                 {"-10460", "is below 0"},
                 {"123456789", "is longer than its 8 characters"},
                 {"10460", nullptr}};
    QStringList stayed;
    whenShown(screen, [&] {
        ASSERT_TRUE(settled());
        QWidget *ticket = screen.IRead()->GetField(QStringLiteral("5"));
        for (const auto &c : cases) {
            WindowInput::retype(ticket, QLatin1String(c.typed));
            WindowInput::click(screen.findChild<QPushButton *>(QStringLiteral("cmdOK")));
            if (screen.isVisible())
                stayed << QLatin1String(c.typed);
        }
        if (screen.isVisible())
            WindowInput::click(screen.findChild<QPushButton *>(QStringLiteral("cmdCancel")));
    });
    WindowInput::click(g.cmdAddRec);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.isVisible(); }));
    QStringList said, refused;
    for (const auto &c : cases)
        if (c.why) {
            refused << QLatin1String(c.typed);
            said << "TICKET: \"" + QLatin1String(c.typed) + "\" " + QLatin1String(c.why) + ". It is not taken.";
        }
    EXPECT_EQ(stayed, refused);
    EXPECT_EQ(prompts.texts(), said);
    prompts.clear();
    WindowInput::click(g.cmdExit);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !g.isVisible(); }));
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
    const QByteArray after = folder.read(QStringLiteral("stfsales.dat"));
    ASSERT_EQ(after.size(), before.size() + 1056);
    EXPECT_EQ(after.mid(fieldAt(1056, 6, 14), 8), "10460   "); // the sixth record, its TICKET
}


// Every field box of a record entry screen, found on the screen itself, tried with the table of
// typed texts: each is reached as a user reaches it (its folder's tab, then a click on it), typed
// over, and left by Done. A text a field of any kind but text cannot take whole is refused by a
// message naming the field and the text, the screen staying with the field as it was; a text field
// keeps what is typed. Then the data file holds the last value each field took, and nothing else
// moved. Only line edits take free text: the screen's drop-down lists and check boxes offer their
// choices and are left out here. The fields a saved ticket keeps, which Change shows read-only,
// take typing on an added ticket and refuse there whatever would change them.
class FieldWalk : public DemoScreenFixture {
protected:
    struct Field {
        int order, col;
    };

    // The field boxes of the screen, in the order of their field numbers, that are shown (a field
    // the screen hides holds a column the user does not type) and are no multi-choice list; split
    // into those that take typing and those the screen keeps as they are (disabled or read-only).
    struct Boxes {
        std::vector<Field> typed, kept;
    };
    Boxes fieldsShown()
    {
        Boxes boxes;
        for (QLineEdit *box : screen.findChildren<QLineEdit *>()) {
            const QString tag = box->property("Tag").toString();
            if (box->isHidden() || qobject_cast<QComboBox *>(box->parentWidget()) || tag.isEmpty() ||
                screen.IRead()->GetField(tag) != box)
                continue;
            int col = -1;
            for (int c = 0; c <= g.GetLastCol(); ++c)
                if (QString::number(g.ColFieldNumber(c)) == tag)
                    col = c;
            EXPECT_GE(col, 0) << "field " << tag.toStdString() << " has no column";
            if (col < 0)
                continue;
            const bool kept = box->isReadOnly() || !box->isEnabled() || box->focusPolicy() == Qt::NoFocus;
            (kept ? boxes.kept : boxes.typed).push_back({tag.toInt(), col});
        }
        for (std::vector<Field> *fields : {&boxes.typed, &boxes.kept})
            std::sort(fields->begin(), fields->end(), [](const Field &a, const Field &b) { return a.order < b.order; });
        return boxes;
    }

    // How a field takes what is typed: a date, a number, a weight (whole pounds, kept as text or
    // as a number), a count (a whole number kept as text), an add-on (whole cents or a whole
    // percent, with its letter, kept as text), or text.
    enum class Kind { Date, Number, Weight, Count, Addon, Text };
    Kind kindOf(int col) const
    {
        const QString name = g.ColName(col).trimmed();
        if (g.IsDate(col))
            return Kind::Date;
        if (weights.contains(name))
            return Kind::Weight;
        if (counts.contains(name))
            return Kind::Count;
        if (addons.contains(name))
            return Kind::Addon;
        return g.ColIsNumeric(col) ? Kind::Number : Kind::Text;
    }

    // The table's texts for the field, with its kind's too-long and fitting values (and a weight
    // or count below 0, or an add-on's own wrong forms); the fitting value last, so that it is
    // what the file keeps. All but the last two are refused by any field but text.
    QStringList textsFor(int col) const
    {
        const int width = g.ReadLength(col);
        QStringList texts = {"ab", "7b", "14x25", "1.2.3", "- 5", "14.00"};
        switch (kindOf(col)) {
        case Kind::Date:
            texts << "12/31/2027" << "" << "12/31/27";
            break;
        case Kind::Number:
            texts << QString(width + 1, u'9') << "" << "7";
            break;
        case Kind::Count:
            texts << "-5" << QString(width + 1, u'9') << "" << "10460";
            break;
        case Kind::Weight:
            texts << "-5" << QString(width + 1, u'9') << "" << "20640";
            break;
        case Kind::Addon:
            texts << "1.5%" << "-25L" << "25X" << "12345678L" << "" << "25L";
            break;
        case Kind::Text:
            texts << QString(width + 1, u'X') << "" << QStringLiteral("PO-7781").left(width);
            break;
        }
        return texts;
    }

    // The fields of the file that hold a weight (in whole pounds), a count and an add-on.
    QStringList weights, counts, addons;

    // Opens the screen by `open` and runs `act` on it; a screen left open is cancelled.
    void onScreen(const std::function<void()> &open, const std::function<void()> &act)
    {
        whenShown(screen, [&] {
            screen.findChild<QCheckBox *>(QStringLiteral("chkAutoTab"))->setChecked(false);
            act();
            if (screen.isVisible())
                WindowInput::click(screen.findChild<QPushButton *>(QStringLiteral("cmdCancel")));
        });
        open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.isVisible(); }));
    }

    // Each field's texts typed on the screen `open` shows; the texts refused keep the screen and
    // the next is typed on it. Where `kept` is given, the fields are ones the record keeps as they
    // are: every text but the blank (the field as it is) is refused, by the field's kind or by
    // those words after the field's name.
    void typeTexts(const std::vector<Field> &fields, const std::function<void()> &open, const char *kept = nullptr)
    {
        for (const Field &f : fields) {
            const QString name = g.ColName(f.col).trimmed();
            QStringList texts = textsFor(f.col);
            if (kept)
                texts.removeAll(QString());
            const Kind kind = kindOf(f.col);
            int next = 0;
            while (next < texts.size()) {
                const int from = next;
                ASSERT_NO_FATAL_FAILURE(onScreen(open, [&] {
                    auto *box = qobject_cast<QLineEdit *>(screen.IRead()->GetField(QString::number(f.order)));
                    ASSERT_TRUE(box);
                    const int row = g.Row();
                    for (; next < texts.size() && screen.isVisible(); ++next) {
                        const QString &typed = texts[next];
                        SCOPED_TRACE((name + ": \"" + typed + "\"").toStdString());
                        ASSERT_NO_FATAL_FAILURE(showFolderOf(box));
                        WindowInput::click(box);
                        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }))
                            << "the click did not give the field the focus; it went to "
                            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                            : "nothing");
                        const QString had = g.TextMatrix(row, f.col);
                        prompts.clear();
                        WindowInput::key(box, Qt::Key_A, Qt::ControlModifier);
                        WindowInput::key(box, Qt::Key_Backspace);
                        WindowInput::keys(box, typed);
                        WindowInput::click(screen.findChild<QPushButton *>(QStringLiteral("cmdOK")));
                        // A text field refuses only what is longer than it; any other field
                        // refuses all but the blank and the fitting value (the demo's numbers
                        // are whole).
                        const bool refusable = kept || kind != Kind::Text || typed.size() > g.ReadLength(f.col);
                        const bool mustRefuse = kept || (refusable && next < texts.size() - 2);
                        if (screen.isVisible()) {
                            ASSERT_EQ(prompts.seen().size(), 1) << "the screen stayed without a word";
                            EXPECT_EQ(prompts.seen()[0].title, "Value Out of Range");
                            // A date is quoted as typed, less the blanks of its mask.
                            const QString quoted = kind == Kind::Date ? QString(typed).remove(u' ') : typed;
                            const QString &said = prompts.seen()[0].text;
                            EXPECT_TRUE(said.startsWith(name + ": \"" + quoted + "\" ") ||
                                        (kept && said == name + QLatin1String(kept) + ". It is not taken."))
                                << said.toStdString();
                            EXPECT_TRUE(refusable) << "a text field refused what it holds: " << said.toStdString();
                            EXPECT_EQ(box->text().trimmed(), had.trimmed()) << "the field does not show its value";
                            EXPECT_EQ(g.TextMatrix(row, f.col), had);
                        } else {
                            EXPECT_FALSE(mustRefuse) << "taken";
                            EXPECT_EQ(prompts.seen().size(), 0) << prompts.texts().join(" | ").toStdString();
                            // Taken whole: the cell shows it as typed (text in capitals, as the
                            // file holds it), a blank number as 0 and a blank date as 00/00/00.
                            const QString shown = !typed.isEmpty()        ? typed.toUpper()
                                                  : g.ColIsNumeric(f.col) ? QStringLiteral("0")
                                                  : kind == Kind::Date    ? QStringLiteral("00/00/00")
                                                                          : QString();
                            EXPECT_EQ(g.TextMatrix(row, f.col).trimmed(), shown);
                        }
                    }
                }));
                ASSERT_GT(next, from);
            }
        }
    }

    // The fitting value of the field as the file stores it: a date as MMDDYY, a number with its
    // leading zeros, a text, a weight or an add-on padded with blanks.
    QByteArray storedFit(const Field &f) const
    {
        const int width = g.ReadLength(f.col);
        const QByteArray last = textsFor(f.col).last().toLatin1();
        return kindOf(f.col) == Kind::Date ? QByteArray("123127")
               : g.ColIsNumeric(f.col)     ? last.rightJustified(width, '0')
                                           : last.leftJustified(width, ' ');
    }

    // Walks the screen of the file: every field typed on Change of record 1 (at least `atLeast`
    // of them). The fields Change shows but keeps, other than the record's key, are named by
    // `kept`; they are walked on an added record, where they refuse with `keptWords`.
    void walk(const char *dat, const char *layout, int recordLength, int atLeast, const QStringList &kept = {},
              const char *keptWords = nullptr)
    {
        const QByteArray before = folder.read(QLatin1String(dat));
        ASSERT_NO_FATAL_FAILURE(openGrid(dat, layout, recordLength));
        prompts.acceptAllMessages();
        const auto change = [&] {
            g.SetRow(1);
            WindowInput::click(g.cmdChange);
        };
        Boxes boxes;
        onScreen(change, [&] { boxes = fieldsShown(); });
        ASSERT_GE(int(boxes.typed.size()), atLeast);
        std::vector<Field> keptFields;
        QStringList keptNames;
        for (const Field &f : boxes.kept)
            if (!g.IsKeyField(f.col)) {
                keptFields.push_back(f);
                keptNames << g.ColName(f.col).trimmed();
            }
        EXPECT_EQ(keptNames, kept);
        ASSERT_NO_FATAL_FAILURE(typeTexts(boxes.typed, change));
        ASSERT_NO_FATAL_FAILURE(typeTexts(keptFields, [&] { WindowInput::click(g.cmdAddRec); }, keptWords));
        prompts.clear();
        WindowInput::click(g.cmdExit);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !g.isVisible(); }));
        EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();

        // The file: each field walked holds its fitting value, every other byte is as it was
        // (no record was added).
        QByteArray expected = before;
        const QByteArray after = folder.read(QLatin1String(dat));
        ASSERT_EQ(after.size(), before.size());
        for (const Field &f : boxes.typed) {
            const qsizetype at = fieldAt(recordLength, 1, g.ReadStart(f.col));
            const QByteArray stored = after.mid(at, g.ReadLength(f.col));
            EXPECT_EQ(stored, storedFit(f)) << g.ColName(f.col).toStdString();
            expected.replace(at, stored.size(), stored);
        }
        EXPECT_EQ(after, expected) << "a byte of the file moved that no field walked holds";
    }
};

TEST_F(FieldWalk, EveryTruckFieldTakesTheWholeTextOrRefusesIt)
{
    weights = {"TARE", "PREV TARE", "STATE TARE", "GROSS", "MAX GROSS", "TICKET GROSS"};
    counts = {"TICKET NO"};
    walk("stfTruck.dat", "stdTruck.rlf", 552, 10);
}

TEST_F(FieldWalk, EveryPricingFieldTakesTheWholeTextOrRefusesIt)
{
    addons = {"ADDON 2"};
    walk("stfjpd.dat", "stdjpd.rlf", 856, 3);
}

TEST_F(FieldWalk, EveryCustomerFieldTakesTheWholeTextOrRefusesIt) { walk("stfcust.dat", "stdcust.rlf", 300, 10); }

TEST_F(FieldWalk, EveryJobFieldTakesTheWholeTextOrRefusesIt) { walk("stfJob.dat", "stdJob.rlf", 1016, 20); }

TEST_F(FieldWalk, EveryProductFieldTakesTheWholeTextOrRefusesIt) { walk("stfpd.dat", "stdpd.rlf", 732, 15); }

// A saved ticket keeps its money and what it is worked from: Change shows those fields read-only,
// and on an added ticket they refuse any value.
TEST_F(FieldWalk, EverySalesFieldTakesTheWholeTextOrRefusesIt)
{
    weights = {"GROSS", "TARE", "NET"};
    walk("stfsales.dat", "stdsales.rlf", 1056, 20,
         {"CUSTOMER", "PRODUCT", "PRICE", "TAX", "AMOUNT", "TRUCK RATE", "FREIGHT TOTAL",
          "TRUCK MIN TONS", "MISC 1", "MISC 2", "MISC 3", "MISC 4", "MISC 5", "TOTAL ALL", "VENDOR RATE",
          "FREIGHT VENDOR", "TAX RATE", "DISCOUNT", "GROSS", "TARE", "NET", "TONS QTY", "UM", "TONNES", "JOB",
          "PALLET QTY", "QUANTITY", "FREIGHT SURCHARGE"},
         " of a saved ticket is not changed here: its price, weights and amounts stay as it was priced and printed");
}
