/*
 * Drives a list button the way a user does: a click opens the modal chooser, entries are added
 * there, and the button takes over the selection only when the chooser is confirmed. Because that
 * click blocks until the chooser closes, the work to be done inside it is queued beforehand with
 * whenChooserOpens. The work must close the chooser itself, or the click never returns. The
 * selection holds choice numbers counted from one, while list rows count from zero.
 */
#include "screens/ListButton.h"
#include "screens/frmListDlg.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

void clickRow(QListWidget *list, int row)
{
    WindowInput::click(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Runs `work` on the chooser once it is shown modally.
void whenChooserOpens(const std::function<void(frmListDlg &)> &work)
{
    // The timer fires once the click has started the chooser's event loop. Work may capture locals
    // by reference, since the test is still waiting in that click.
    QTimer::singleShot(0, [work] {
        frmListDlg *dlg = nullptr;
        if (!QTest::qWaitFor([&dlg] {
                dlg = qobject_cast<frmListDlg *>(QApplication::activeModalWidget());
                return dlg != nullptr;
            })) {
            ADD_FAILURE() << "the chooser did not open";
            return;
        }
        work(*dlg);
    });
}

// A list button of four products: output values 01 to 04.
struct Products {
    Products()
    {
        for (const char *line : {"01 Sand", "02 Gravel", "03 Stone", "04 Fill"}) {
            const QString text = QString::fromLatin1(line);
            // "01 Sand" splits into the output value "01" and the item "Sand". Both are added in
            // step, so that they share one position.
            button.AddOutput(text.left(2));
            button.AddItem(text.mid(3));
        }
        button.SetCaption("Products...");
        button.show();
    }
    ListButton button;
    // The spies need the button, so they are declared after it. They already listen while the
    // constructor body fills the button.
    QSignalSpy preShow{&button, &ListButton::PreShow};
    QSignalSpy changed{&button, &ListButton::SelectionChange};
};

} // namespace

TEST(ListButton, ClickBuildsARepeatableOrderedSelection)
{
    Products p;
    bool opened = false;
    whenChooserOpens([&](frmListDlg &dlg) {
        opened = true;
        EXPECT_EQ(p.preShow.count(), 1) << "PreShow comes before the chooser";
        EXPECT_EQ(dlg.windowTitle(), "Products...");
        EXPECT_EQ(dlg.lblInfo->text(), "Please Select items from the first box to add to the second.");
        EXPECT_EQ(dlg.List1->currentRow(), 0) << "a fresh button highlights the first choice";
        clickRow(dlg.List1, 2);
        WindowInput::click(dlg.cmdAdd);
        clickRow(dlg.List1, 0);
        WindowInput::click(dlg.cmdAdd);
        clickRow(dlg.List1, 2);
        WindowInput::click(dlg.cmdAdd);
        WindowInput::key(&dlg, Qt::Key_F12);
    });
    WindowInput::click(p.button.cmdButton);
    EXPECT_TRUE(opened);
    // Three additions but one signal: the button reports the confirmed result, not the steps in
    // the chooser.
    EXPECT_EQ(p.changed.count(), 1);
    EXPECT_EQ(p.button.SelCount(), 3);
    EXPECT_EQ(p.button.Selection(), QList<int>({3, 1, 3}));
    EXPECT_EQ(p.button.SelList(1), "03");
    EXPECT_EQ(p.button.SelList(2), "01");
    // GetOutput appends to the list it is given, so "before" stays in front.
    QStringList outputs{"before"};
    p.button.GetOutput(outputs);
    EXPECT_EQ(outputs, QStringList({"before", "03", "01", "03"}));

    // The next opening shows the selection and highlights the last choice clicked.
    whenChooserOpens([&](frmListDlg &dlg) {
        EXPECT_EQ(dlg.List1->currentRow(), 2);
        EXPECT_EQ(dlg.List2->count(), 3);
        WindowInput::click(dlg.cmdCancel);
    });
    WindowInput::click(p.button.cmdButton);
    EXPECT_EQ(p.preShow.count(), 2);
}

TEST(ListButton, CancelKeepsTheSelection)
{
    Products p;
    p.button.SetMultiSelect(false);
    whenChooserOpens([](frmListDlg &dlg) {
        // No row is clicked first: the choice highlighted on opening is the one added, which gives
        // number 1.
        WindowInput::click(dlg.cmdAdd);
        WindowInput::click(dlg.cmdOK);
    });
    WindowInput::click(p.button.cmdButton);
    ASSERT_EQ(p.button.Selection(), QList<int>({1}));

    whenChooserOpens([](frmListDlg &dlg) {
        EXPECT_EQ(dlg.List1->item(0)->text(), "<USED>") << "single choice: a chosen choice is used";
        clickRow(dlg.List1, 3);
        WindowInput::click(dlg.cmdAdd);
        WindowInput::click(dlg.cmdCancel);
    });
    WindowInput::click(p.button.cmdButton);
    EXPECT_EQ(p.button.Selection(), QList<int>({1}));
    EXPECT_EQ(p.changed.count(), 1);
}

TEST(ListButton, ListDisabledOpensNothing)
{
    Products p;
    p.button.SetListEnabled(false);
    WindowInput::click(p.button.cmdButton);
    // Setting the value is the other way to press the button, and it must respect the disabled
    // list too.
    p.button.SetValue(true);
    EXPECT_EQ(p.preShow.count(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ListButton, ButtonFillsTheControl)
{
    ListButton b;
    b.resize(140, 35);
    b.show();
    EXPECT_EQ(b.cmdButton->geometry(), QRect(0, 0, 140, 35));
}
