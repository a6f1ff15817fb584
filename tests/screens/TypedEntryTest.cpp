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
                                                      QLatin1String(c.boxed ? c.boxed : c.typed) + "\" " +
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
