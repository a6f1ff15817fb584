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
        g.LoadProgGrid(QLatin1String(dat), QLatin1String(layout), recordLength);
        g.SetupChangeScreen(g.DatExt(QStringLiteral("img"), QStringLiteral("i")), QLatin1String(layout));
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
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
    g.LoadProgGrid(QStringLiteral("stfTruck.dat"), QStringLiteral("stdTruck.rlf"), 552);
    g.SetupChangeScreen(g.DatExt(QStringLiteral("img"), QStringLiteral("i")), QStringLiteral("stdTruck.rlf"));
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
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


// Every field box of a record entry screen, found on the screen itself, tried with the table of
// typed texts: each is reached as a user reaches it (its folder's tab, then a click on it), typed
// over, and left by Done. A text a number, date or weight field cannot take whole is refused by a
// message naming the field and the text, the screen staying with the field as it was; a text field
// keeps what is typed. Then the data file holds the last value each field took, and nothing else
// moved. Only line edits take free text: the screen's drop-down lists and check boxes offer their
// choices and are left out here.
class FieldWalk : public DemoScreenFixture {
protected:
    struct Field {
        int order, col;
    };

    // The field boxes of the screen that take typing, in the order of their field numbers: shown,
    // enabled and editable (a record's key is not, on Change; a field the screen hides holds a
    // column the user does not type). The multi-choice lists take no free text either.
    std::vector<Field> fieldsShown()
    {
        std::vector<Field> fields;
        for (QLineEdit *box : screen.findChildren<QLineEdit *>()) {
            const QString tag = box->property("Tag").toString();
            if (box->isReadOnly() || !box->isEnabled() || box->isHidden() || box->focusPolicy() == Qt::NoFocus ||
                qobject_cast<QComboBox *>(box->parentWidget()) || tag.isEmpty() || screen.IRead()->GetField(tag) != box)
                continue;
            int col = -1;
            for (int c = 0; c <= g.GetLastCol(); ++c)
                if (QString::number(g.ColFieldNumber(c)) == tag)
                    col = c;
            EXPECT_GE(col, 0) << "field " << tag.toStdString() << " has no column";
            if (col >= 0)
                fields.push_back({tag.toInt(), col});
        }
        std::sort(fields.begin(), fields.end(), [](const Field &a, const Field &b) { return a.order < b.order; });
        return fields;
    }

    // How a field takes what is typed: a date, a number, a weight kept as text,
    // or text.
    enum class Kind { Date, Number, Weight, Text };
    Kind kindOf(int col) const
    {
        if (g.IsDate(col))
            return Kind::Date;
        if (g.ColIsNumeric(col))
            return Kind::Number;
        return weights.contains(g.ColName(col).trimmed()) ? Kind::Weight : Kind::Text;
    }

    // The table's texts for the field, with its kind's too-long and fitting
    // values; the fitting value last, so that it is what the file keeps.
    QStringList textsFor(int col) const
    {
        const int width = g.ReadLength(col);
        QString tooLong, fits;
        switch (kindOf(col)) {
        case Kind::Date:
            tooLong = QStringLiteral("12/31/2027"), fits = QStringLiteral("12/31/27");
            break;
        case Kind::Number:
            tooLong = QString(width + 1, u'9'), fits = QStringLiteral("7");
            break;
        case Kind::Weight:
            tooLong = QString(width + 1, u'9'), fits = QStringLiteral("20640");
            break;
        case Kind::Text:
            tooLong = QString(width + 1, u'X'), fits = QStringLiteral("PO-7781").left(width);
            break;
        }
        return {"ab", "7b", "14x25", "1.2.3", "- 5", "14.00", tooLong, "", fits};
    }

    // The text fields of the demo's files that hold a weight (in whole pounds).
    QStringList weights;

    // Opens the screen on row 1 by Change and runs `act` on it; a screen left
    // open is cancelled.
    void onScreen(const std::function<void()> &act)
    {
        whenShown(screen, [&] {
            screen.findChild<QCheckBox *>(QStringLiteral("chkAutoTab"))->setChecked(false);
            act();
            if (screen.isVisible())
                WindowInput::click(screen.findChild<QPushButton *>(QStringLiteral("cmdCancel")));
        });
        g.SetRow(1);
        WindowInput::click(g.cmdChange);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.isVisible(); }));
    }

    void walk(const char *dat, const char *layout, int recordLength, int atLeast)
    {
        const QByteArray before = folder.read(QLatin1String(dat));
        g.LoadProgGrid(QLatin1String(dat), QLatin1String(layout), recordLength);
        g.SetupChangeScreen(g.DatExt(QStringLiteral("img"), QStringLiteral("i")), QLatin1String(layout));
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        prompts.acceptAllMessages();
        std::vector<Field> fields;
        onScreen([&] { fields = fieldsShown(); });
        ASSERT_GE(int(fields.size()), atLeast);
        for (const Field &f : fields) {
            const QString name = g.ColName(f.col).trimmed();
            const QStringList texts = textsFor(f.col);
            int next = 0;
            while (next < texts.size()) {
                const int from = next;
                ASSERT_NO_FATAL_FAILURE(onScreen([&] {
                    auto *box = qobject_cast<QLineEdit *>(screen.IRead()->GetField(QString::number(f.order)));
                    ASSERT_TRUE(box);
                    // Texts refused keep the screen: the next is typed on it.
                    for (; next < texts.size() && screen.isVisible(); ++next) {
                        const QString &typed = texts[next];
                        SCOPED_TRACE((name + ": \"" + typed + "\"").toStdString());
                        ASSERT_NO_FATAL_FAILURE(showFolderOf(box));
                        WindowInput::click(box);
                        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }))
                            << "the click did not give the field the focus; it went to "
                            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                            : "nothing");
                        const QString had = g.TextMatrix(1, f.col);
                        prompts.clear();
                        WindowInput::key(box, Qt::Key_A, Qt::ControlModifier);
                        WindowInput::key(box, Qt::Key_Backspace);
                        WindowInput::keys(box, typed);
                        WindowInput::click(screen.findChild<QPushButton *>(QStringLiteral("cmdOK")));
                        // A text field refuses only what is longer than it; any other field
                        // refuses all but the blank and the fitting value (the demo's
                        // numbers are whole).
                        const Kind kind = kindOf(f.col);
                        const bool refusable = kind != Kind::Text || typed.size() > g.ReadLength(f.col);
                        const bool mustRefuse = refusable && next < 7;
                        if (screen.isVisible()) {
                            ASSERT_EQ(prompts.seen().size(), 1) << "the screen stayed without a word";
                            EXPECT_EQ(prompts.seen()[0].title, "Value Out of Range");
                            // A date is quoted as typed, less the blanks of its mask.
                            const QString quoted = kind == Kind::Date ? QString(typed).remove(u' ') : typed;
                            EXPECT_TRUE(prompts.seen()[0].text.startsWith(name + ": \"" + quoted + "\" "))
                                << prompts.seen()[0].text.toStdString();
                            EXPECT_TRUE(refusable)
                                << "a text field refused what it holds: " << prompts.seen()[0].text.toStdString();
                            EXPECT_EQ(box->text().trimmed(), had.trimmed()) << "the field does not show its value";
                            EXPECT_EQ(g.TextMatrix(1, f.col), had);
                        } else {
                            EXPECT_FALSE(mustRefuse) << "taken";
                            EXPECT_EQ(prompts.seen().size(), 0) << prompts.texts().join(" | ").toStdString();
                            // Taken whole: the cell shows it as typed (text in capitals, as
                            // the file holds it), a blank number as 0 and a blank date as
                            // 00/00/00.
                            const QString shown = !typed.isEmpty()       ? typed.toUpper()
                                                  : kind == Kind::Number ? QStringLiteral("0")
                                                  : kind == Kind::Date   ? QStringLiteral("00/00/00")
                                                                         : QString();
                            EXPECT_EQ(g.TextMatrix(1, f.col).trimmed(), shown);
                        }
                    }
                }));
                ASSERT_GT(next, from);
            }
        }
        prompts.clear();
        WindowInput::click(g.cmdExit);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !g.isVisible(); }));
        EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();

        // The file: each field walked holds its fitting value, every other byte is
        // as it was.
        QByteArray expected = before;
        const QByteArray after = folder.read(QLatin1String(dat));
        ASSERT_EQ(after.size(), before.size());
        for (const Field &f : fields) {
            const qsizetype at = fieldAt(recordLength, 1, g.ReadStart(f.col));
            const QByteArray stored = after.mid(at, g.ReadLength(f.col));
            const QString name = g.ColName(f.col).trimmed();
            // The fitting values as the file stores them: a date as MMDDYY, a number
            // with its leading zeros, a text or a weight padded with blanks.
            const int width = g.ReadLength(f.col);
            const QByteArray fits = kindOf(f.col) == Kind::Date ? QByteArray("123127")
                                    : kindOf(f.col) == Kind::Number
                                        ? QByteArray(width - 1, '0') + '7'
                                        : textsFor(f.col).last().toLatin1().leftJustified(width, ' ');
            EXPECT_EQ(stored, fits) << name.toStdString();
            expected.replace(at, stored.size(), stored);
        }
        EXPECT_EQ(after, expected) << "a byte of the file moved that no field walked holds";
    }
};

TEST_F(FieldWalk, EveryTruckFieldTakesTheWholeTextOrRefusesIt)
{
    weights = {"TARE", "PREV TARE"};
    walk("stfTruck.dat", "stdTruck.rlf", 552, 10);
}

TEST_F(FieldWalk, EveryPricingFieldTakesTheWholeTextOrRefusesIt) { walk("stfjpd.dat", "stdjpd.rlf", 856, 3); }
