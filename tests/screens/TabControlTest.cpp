/*
 * Drives a TabControl through its setters and through mouse and key input on its tab strip, then
 * checks the count, captions, selection, measures and colours that result. Every test builds its
 * own control, so no state passes from one to the next. Tab numbers given to the control start at
 * 1 while the QTabBar inside it counts from 0, hence the "- 1" in several tabRect calls.
 * ChangeWatch stands in for a host: it hears TabChange, notes the selection at that moment and can
 * refuse it. Tests that click or press keys show the control first.
 */
#include "screens/TabControl.h"
#include "screens/core/ControlError.h"
#include "support/WindowInput.h"

#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Reads the captions one by one rather than through TabNameList, because the two can differ:
// SetTabCaption leaves the list as it was.
QStringList captions(const TabControl &tc)
{
    QStringList out;
    for (int i = 1; i <= tc.Tabs(); ++i)
        out << tc.TabCaption(i);
    return out;
}

// Counts TabChange and can refuse it.
struct ChangeWatch {
    explicit ChangeWatch(TabControl &tc) : tc(tc)
    {
        // The lambda holds `this` and the connection is not tied to the watch, so a watch must
        // stay in place, uncopied, while its control can still raise TabChange.
        QObject::connect(&tc, &TabControl::TabChange, [this](bool &Cancel) {
            // A plain `tc` here would name the constructor's parameter, which the lambda does not
            // capture.
            seen.append(this->tc.SelectedTab());
            // Written on each call, so a test can switch `refuse` between two inputs.
            Cancel = refuse;
        });
    }
    TabControl &tc;
    QList<int> seen; // SelectedTab as each handler saw it
    bool refuse = false;
};

void clickTab(TabControl &tc, int tabNum)
{
    WindowInput::click(tc.tabBar(), Qt::LeftButton, {}, tc.tabBar()->tabRect(tabNum - 1).center());
}

} // namespace

TEST(TabControl, NewControlHasOneSelectedTab)
{
    TabControl tc;
    EXPECT_EQ(tc.Tabs(), 1);
    EXPECT_EQ(tc.SelectedTab(), 1);
    EXPECT_EQ(tc.TabCaption(), "Tab 1");
    EXPECT_EQ(tc.TabNameList(), "Tab 1");
    EXPECT_EQ(tc.TabInfo(1), "");
}

TEST(TabControl, ChangingTheNumberOfTabs)
{
    TabControl tc;
    tc.show();
    ChangeWatch watch(tc);
    tc.SetTabs(3);
    EXPECT_EQ(captions(tc), QStringList({"Tab 1", "Tab 2", "Tab 3"}));
    EXPECT_EQ(tc.TabNameList(), "Tab 1;Tab 2;Tab 3");
    clickTab(tc, 3);
    EXPECT_EQ(tc.SelectedTab(), 3);
    EXPECT_EQ(watch.seen, QList<int>({3}));

    // Fewer tabs than the selected one: tab 1, without TabChange.
    tc.SetTabs(1);
    EXPECT_EQ(tc.Tabs(), 1);
    EXPECT_EQ(tc.SelectedTab(), 1);
    EXPECT_EQ(tc.tabBar()->currentIndex(), 0);
    EXPECT_EQ(watch.seen, QList<int>({3}));

    // Zero raises no error, unlike the negative count below: one tab remains.
    tc.SetTabs(0);
    EXPECT_EQ(tc.Tabs(), 1);
    EXPECT_EQ(tc.TabNameList(), "Tab 1");

    try {
        tc.SetTabs(-1);
        ADD_FAILURE() << "a negative count was taken";
    } catch (const ControlError &e) {
        EXPECT_EQ(e.number, 380);
    }
    EXPECT_EQ(tc.Tabs(), 1);
}

TEST(TabControl, RenamingFromAList)
{
    TabControl three;
    three.SetTabs(3);
    // A list renames from the first tab on and does not change the number of tabs: two names for
    // three tabs leave "Tab 3" as it was, and below, the second name is dropped when there is one
    // tab.
    three.SetTabNameList("A;B");
    EXPECT_EQ(captions(three), QStringList({"A", "B", "Tab 3"}));
    EXPECT_EQ(three.TabNameList(), "A;B;Tab 3");

    TabControl one;
    one.SetTabNameList("A;B");
    EXPECT_EQ(captions(one), QStringList({"A"}));
    EXPECT_EQ(one.TabNameList(), "A");

    // An empty list keeps the one tab, with an empty caption.
    one.SetTabNameList("");
    EXPECT_EQ(one.Tabs(), 1);
    EXPECT_EQ(one.TabCaption(1), "");
    EXPECT_EQ(one.SelectedTab(), 1);
}

TEST(TabControl, CaptionsByNumberNeverReachPastTheTabs)
{
    TabControl tc;
    tc.SetTabs(3);
    tc.SetSelectedTab(2);
    tc.SetTabCaption("Second", 2);
    EXPECT_EQ(tc.TabCaption(2), "Second");
    EXPECT_EQ(tc.TabNameList(), "Tab 1;Tab 2;Tab 3") << "a single caption does not change the list";

    // For reading, -1 means the selected tab, here 2; 0 and 4, just outside the three tabs, give
    // an empty caption and no error.
    EXPECT_EQ(tc.TabCaption(-1), "Second");
    EXPECT_EQ(tc.TabCaption(0), "");
    EXPECT_EQ(tc.TabCaption(4), "");

    // The default number is the selected tab; numbers outside the tabs change nothing.
    tc.SetTabCaption("Selected");
    EXPECT_EQ(tc.TabCaption(2), "Selected");
    tc.SetTabCaption("Nowhere", 0);
    tc.SetTabCaption("Nowhere", 4);
    tc.SetTabCaption("Nowhere", -7);
    EXPECT_EQ(captions(tc), QStringList({"Tab 1", "Selected", "Tab 3"}));
    EXPECT_EQ(tc.tabBar()->count(), 3);
}

TEST(TabControl, TabInfoOutsideTheTabsRaisesTheTabErrors)
{
    TabControl tc;
    tc.SetTabs(2);
    tc.SetTabInfo(2, "second");
    EXPECT_EQ(tc.TabInfo(2), "second");
    EXPECT_EQ(tc.TabInfo(1), "");

    // Just below the first tab, just past the last of two, and negative: here -1 does not mean the
    // selected tab, as it does for TabCaption.
    const struct { int tab; } outside[] = {{0}, {3}, {-1}};
    for (const auto &c : outside) {
        try {
            tc.TabInfo(c.tab);
            ADD_FAILURE() << "read of tab " << c.tab;
        } catch (const ControlError &e) {
            EXPECT_EQ(e.number, 42677);
            EXPECT_EQ(e.source, "TabCtl");
            EXPECT_EQ(e.description, QStringLiteral("Tab Number %1 does not exist.").arg(c.tab));
        }
        try {
            tc.SetTabInfo(c.tab, "x");
            ADD_FAILURE() << "write of tab " << c.tab;
        } catch (const ControlError &e) {
            // Writing has its own error number, one above that for reading; source and description
            // are the same.
            EXPECT_EQ(e.number, 42678);
            EXPECT_EQ(e.source, "TabCtl");
            EXPECT_EQ(e.description, QStringLiteral("Tab Number %1 does not exist.").arg(c.tab));
        }
    }
    EXPECT_EQ(tc.TabInfo(2), "second");
}

TEST(TabControl, HostMayRefuseAChangeByMouseOrKey)
{
    TabControl tc;
    tc.SetTabs(3);
    tc.show();
    ChangeWatch watch(tc);

    watch.refuse = true;
    clickTab(tc, 2);
    EXPECT_EQ(watch.seen, QList<int>({2})) << "the handler sees the new number";
    EXPECT_EQ(tc.SelectedTab(), 1);
    EXPECT_EQ(tc.tabBar()->currentIndex(), 0) << "the strip shows the old tab raised again";

    tc.tabBar()->setFocus(); // as Tab leaves it: a click on a tab gives the strip no focus
    // The refused click must have put the strip back on tab 1, or Right would ask for tab 3 and
    // the list at the end would differ.
    WindowInput::key(tc.tabBar(), Qt::Key_Right);
    EXPECT_EQ(tc.SelectedTab(), 1);
    EXPECT_EQ(tc.tabBar()->currentIndex(), 0);

    watch.refuse = false;
    WindowInput::key(tc.tabBar(), Qt::Key_Right);
    EXPECT_EQ(tc.SelectedTab(), 2);
    EXPECT_EQ(tc.tabBar()->currentIndex(), 1);
    // One entry each for the refused click, the refused key and the accepted key: going back to
    // the old tab raises no further TabChange.
    EXPECT_EQ(watch.seen, QList<int>({2, 2, 2}));
}

TEST(TabControl, PressOnATabRaisesMouseDownBeforeTabChange)
{
    TabControl tc;
    tc.SetTabs(2);
    tc.show();
    QStringList order;
    QList<int> down;
    QObject::connect(&tc, &TabControl::MouseDown, [&](int Button, int Shift, int X, int Y) {
        order << "MouseDown";
        down = {Button, Shift, X, Y};
    });
    QObject::connect(&tc, &TabControl::TabChange, [&](bool &) { order << "TabChange"; });
    const QRect face = tc.tabBar()->tabRect(1);
    // The second tab is pressed because tab 1 is already selected and would raise no TabChange.
    // The point lies 5 right of and 6 below that tab's corner, so X and Y come out as 5 and 6
    // wherever the tab starts.
    WindowInput::click(tc.tabBar(), Qt::LeftButton, Qt::ControlModifier, face.topLeft() + QPoint(5, 6));
    EXPECT_EQ(order, QStringList({"MouseDown", "TabChange"}));
    EXPECT_EQ(down, QList<int>({1, 2, 5, 6})) << "left button, Ctrl, relative to the tab";
    EXPECT_EQ(tc.SelectedTab(), 2);
}

TEST(TabControl, SelectingTheSameOrAMissingTabRaisesNothing)
{
    TabControl tc;
    tc.SetTabs(3);
    ChangeWatch watch(tc);
    tc.SetSelectedTab(2);
    tc.SetSelectedTab(2);
    tc.SetSelectedTab(4);
    tc.SetSelectedTab(0);
    EXPECT_EQ(tc.SelectedTab(), 2);
    // Only the first call raises TabChange, which shows that a selection made in code raises it as
    // a click does.
    EXPECT_EQ(watch.seen, QList<int>({2}));
}

TEST(TabControl, ClientRectangleIsTheBodyLessItsBorderInHostCoordinates)
{
    QWidget host;
    host.resize(500, 400);
    TabControl tc(&host);
    tc.setGeometry(10, 20, 300, 200);
    host.show();
    ASSERT_EQ(tc.logicalDpiX(), 96) << "30 twips are 2 pixels at 96 DPI";
    const QRect body(tc.body()->mapTo(&host, QPoint(0, 0)), tc.body()->size());
    // The border takes 2 pixels on each side: 10 + 2 = 12 from the left, and 300 - 2 * 2 = 296
    // wide.
    EXPECT_EQ(tc.ClientLeft(), 12);
    EXPECT_EQ(tc.ClientWidth(), 296);
    EXPECT_EQ(tc.ClientTop(), body.top() + 2);
    EXPECT_EQ(tc.ClientHeight(), body.height() - 4);
    // QRect::bottom() is the last row inside the rectangle, hence the - 1: 219 for a control that
    // starts at 20 and is 200 high.
    EXPECT_EQ(body.bottom(), 20 + 200 - 1) << "the body reaches the control's foot";
    EXPECT_GT(body.top(), 20) << "the tab row lies above the body";

    tc.SetTabs(2);
    const QRect face(tc.tabBar()->mapTo(&host, tc.tabBar()->tabRect(1).topLeft()), tc.tabBar()->tabRect(1).size());
    EXPECT_EQ(tc.TabLeft(2), face.left() + 2);
    EXPECT_EQ(tc.TabTop(2), face.top() + 2);
    EXPECT_EQ(tc.TabWidth(2), face.width() - 4);
    EXPECT_EQ(tc.TabHeight(2), face.height() - 4);
    // Outside the tabs: the selected tab's measures.
    EXPECT_EQ(tc.TabWidth(0), tc.TabWidth(1));
    EXPECT_EQ(tc.TabLeft(9), tc.TabLeft(1));
}

TEST(TabControl, ManyTabsScrollAndTheSelectedOneComesIntoView)
{
    TabControl tc;
    tc.resize(300, 150);
    tc.show();
    // QTabBar's scroll arrows are QToolButton children, visible only while the tabs do not fit.
    auto scrollShown = [&tc] {
        for (QToolButton *b : tc.tabBar()->findChildren<QToolButton *>())
            if (b->isVisible())
                return true;
        return false;
    };
    EXPECT_FALSE(scrollShown());

    // 400 tabs of some 100 pixels each: a row of about 40000 pixels, far past 32767 twips.
    tc.SetTabs(400);
    QStringList names;
    for (int i = 1; i <= 400; ++i)
        names << QStringLiteral("Folder number %1").arg(i);
    tc.SetTabNameList(names.join(';'));
    EXPECT_TRUE(scrollShown());

    // From the far end back to the start, so the row has to scroll both ways. tabRect allows for
    // the scrolling, so a face within the bar's width is one in view.
    for (int tab : {400, 250, 1}) {
        tc.SetSelectedTab(tab);
        const QRect face = tc.tabBar()->tabRect(tab - 1);
        EXPECT_GE(face.left(), 0) << tab;
        EXPECT_LE(face.right(), tc.tabBar()->width()) << tab;
        EXPECT_EQ(tc.SelectedTab(), tab);
    }

    tc.SetTabs(2);
    // Waiting runs the event loop, so arrows that go only with a later event still count as gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scrollShown(); }));
}

// The caption under the mouse takes the highlight colour; moving on to another tab, onto the
// body or off the tab row gives it its own colour back; with HighlightText off nothing changes.
TEST(TabControl, TheCaptionUnderTheMouseIsHighlighted)
{
    TabControl tc;
    tc.resize(400, 200);
    tc.SetTabs(3);
    tc.SetTabNameList("General;Tare and Weights;Hauling");
    tc.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tc));
    QTabBar *bar = tc.tabBar();
    const QColor fore = tc.ForeColor();
    const QColor hot = tc.TextHLColor();
    // With equal colours the comparisons below would hold without showing anything.
    ASSERT_NE(hot, fore);
    const auto moveTo = [&](QWidget *w, QPoint p) { QTest::mouseMove(WindowInput::windowOf(w), WindowInput::inWindow(w, p)); };
    // Takes the colour of every tab, so a highlight left behind on the previous tab shows up too.
    const auto colours = [&] {
        QList<QColor> out;
        for (int i = 0; i < bar->count(); ++i)
            out << bar->tabTextColor(i);
        return out;
    };

    moveTo(bar, bar->tabRect(0).center());
    EXPECT_EQ(colours(), (QList<QColor>{hot, fore, fore}));
    moveTo(bar, bar->tabRect(1).center());
    EXPECT_EQ(colours(), (QList<QColor>{fore, hot, fore}));
    moveTo(tc.body(), tc.body()->rect().center());
    EXPECT_EQ(colours(), (QList<QColor>{fore, fore, fore}));
    moveTo(bar, bar->tabRect(2).center());
    EXPECT_EQ(colours(), (QList<QColor>{fore, fore, hot}));
    // The bare strip right of the last tab.
    moveTo(bar, QPoint(bar->tabRect(2).right() + 20, bar->tabRect(2).center().y()));
    EXPECT_EQ(colours(), (QList<QColor>{fore, fore, fore}));

    // Set while the mouse is off the tabs; the move to the first tab, which highlighted it at the
    // start, now leaves its colour alone.
    tc.SetHighlightText(false);
    moveTo(bar, bar->tabRect(0).center());
    EXPECT_EQ(colours(), (QList<QColor>{fore, fore, fore}));
}
