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
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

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

