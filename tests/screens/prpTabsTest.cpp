/*
 * Drives the tab property page through its real widgets and compares what it shows with the
 * captions of the strip it edits. Edits gather in the page, where JoinTabNames shows them, and
 * reach the TabControl only when Apply is clicked, so the tests read both sides. Each test starts
 * from a strip with three tabs bound to a visible page. Messages are answered by ScriptedPrompts,
 * so an expected message needs its answer queued before the action that raises it.
 */
#include "screens/TabControl.h"
#include "screens/prpTabs.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// The page works on a strip handed to it by pointer. Members are destroyed in reverse order, so
// the page goes before the strip, and the prompts go last.
class TabPage : public ::testing::Test {
protected:
    void SetUp() override { bind("Weigh;Price;Print"); }
    // Can be called again within a test to start over with other captions. The strip must have its
    // tabs and names before SelectionChanged, since that call is what makes the page show them.
    void bind(const char *captions)
    {
        const QStringList list = QString::fromLatin1(captions).split(QLatin1Char(';'));
        // The tab count comes from the same text as the names, so the two agree;
        // "Weigh;Price;Print" gives 3.
        strip.SetTabs(int(list.size()));
        strip.SetTabNameList(QString::fromLatin1(captions));
        page.SelectionChanged(&strip);
        page.show();
    }
    // A number typed into the number box and entered.
    void typeNumber(const QString &text)
    {
        WindowInput::retype(page.txtTab, text);
        WindowInput::key(page.txtTab, Qt::Key_Return);
    }
    // No Return is sent here: the caption is taken as it is typed, unlike the number.
    void typeCaption(const QString &text)
    {
        WindowInput::retype(page.txtCaption, text);
    }
    // The scroll bar counts tabs from 1, so its value is the number of the shown tab and its
    // maximum the number of tabs.
    int shown() const { return page.tabScroll->value(); }
    int count() const { return page.tabScroll->maximum(); }
    // Read from the strip, not the page, so this gives only what has been applied.
    QString captions() const
    {
        QStringList list;
        for (int t = 1; t <= strip.Tabs(); ++t)
            list.append(strip.TabCaption(t));
        return list.join(QLatin1Char(';'));
    }

    ScriptedPrompts prompts;
    TabControl strip;
    prpTabs page;
};
} // namespace

TEST_F(TabPage, TheNumberBoxStepsThroughTheTabsAndRefusesOthers)
{
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Tabs"));
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(page.txtTab->text(), QStringLiteral("1"));
    EXPECT_EQ(page.txtCaption->text(), QStringLiteral("Weigh"));
    EXPECT_FALSE(page.cmdApply->isEnabled());

    typeNumber(QStringLiteral("3"));
    EXPECT_EQ(page.txtCaption->text(), QStringLiteral("Print"));
    // One step back on the scroll bar, from tab 3 to tab 2, must update both boxes.
    page.tabScroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(page.txtTab->text(), QStringLiteral("2"));
    EXPECT_EQ(page.txtCaption->text(), QStringLiteral("Price"));
    // Typed, not yet entered: the page still shows tab 2.
    WindowInput::retype(page.txtTab, QStringLiteral("3"));
    EXPECT_EQ(page.txtCaption->text(), QStringLiteral("Price"));
    WindowInput::key(page.txtTab, Qt::Key_Tab); // leaving the box enters it
    EXPECT_EQ(page.txtCaption->text(), QStringLiteral("Print"));
    EXPECT_TRUE(prompts.seen().isEmpty());
}

// A text that names no tab of the page is refused with a message naming the box and quoting the
// text; the page stays on the tab it showed, whose number the box shows again. The same text
// twice is refused twice.
TEST_F(TabPage, TheNumberBoxRefusesATextThatIsNoTabsNumber)
{
    // Starting on tab 2 makes a wrong jump to either the first or the last tab visible.
    typeNumber(QStringLiteral("2"));
    const QString noTab = QStringLiteral("is not a tab: type a number from 1 to 3");
    // The form of the text is judged before its value: "3.0" is refused as not whole although tab
    // 3 exists, while "4" is well formed and fails only on the range.
    const struct {
        const char *typed;
        QString why;
    } cases[] = {
        {"ab", "is not a number"},
        {"7b", "is not a number"},
        {"14x25", "is not a number"},
        {"1.2.3", "is not a number"},
        {"- 5", "is not a number"},
        {"-5", "is below 0"},
        {"14.00", "is not a whole number"},
        {"3.0", "is not a whole number"},
        {"4", noTab},
        {"0", noTab},
        {"13", noTab}, // not tab 1 on the way
        {"99999999999999999999", noTab},
        {"", noTab},
    };
    prompts.acceptAllMessages();
    for (const auto &c : cases)
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(QStringLiteral("\"%1\", time %2").arg(QLatin1String(c.typed)).arg(time).toStdString());
            // Forgets the messages of the previous entry, so that the count of 1 below belongs to
            // this entry alone.
            prompts.clear();
            typeNumber(QLatin1String(c.typed));
            ASSERT_EQ(prompts.seen().size(), 1);
            EXPECT_EQ(prompts.seen()[0].title, "Value Out of Range");
            EXPECT_EQ(prompts.seen()[0].text, "Tab: \"" + QLatin1String(c.typed) + "\" " + c.why + ". It is not taken.");
            EXPECT_EQ(page.txtTab->text(), QStringLiteral("2"));
            EXPECT_EQ(shown(), 2);
            EXPECT_EQ(page.txtCaption->text(), QStringLiteral("Price"));
            // The focus stays in the box, so the user can type another number at once.
            EXPECT_TRUE(page.txtTab->hasFocus());
        }
    // Refused numbers are not edits, so there is nothing to apply.
    EXPECT_FALSE(page.cmdApply->isEnabled());
}

// A caption holding ";" would part into two tabs when applied: the ";" is refused as it is
// typed, and the rest of what is typed is the caption.
TEST_F(TabPage, ACaptionTakesNoSemicolon)
{
    typeNumber(QStringLiteral("2"));
    // One answer is enough, because only the single ";" raises a message.
    prompts.ok();
    typeCaption(QStringLiteral("Price;Haul"));
    ASSERT_EQ(prompts.seen().size(), 1);
    // The message quotes the text as it would have stood with the ";" added, before "Haul" was
    // typed.
    EXPECT_EQ(prompts.seen()[0].text,
              "Caption: \"Price;\" is not a caption: \";\" parts the captions of the tabs. It is not taken.");
    EXPECT_EQ(page.txtCaption->text(), QStringLiteral("PriceHaul"));
    WindowInput::click(page.cmdApply);
    EXPECT_EQ(strip.Tabs(), 3);
    EXPECT_EQ(captions(), QStringLiteral("Weigh;PriceHaul;Print"));
}

TEST_F(TabPage, InsertPutsAnEmptyTabBeforeTheShownOneAndApplyRenamesTheStrip)
{
    typeNumber(QStringLiteral("2"));
    WindowInput::click(page.cmdInsert);
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(page.txtCaption->text(), QString());
    // The two adjacent semicolons are the new empty tab 2; Price has moved on to tab 3.
    EXPECT_EQ(page.JoinTabNames(), QStringLiteral("Weigh;;Price;Print"));
    typeNumber(QStringLiteral("3"));
    EXPECT_EQ(page.txtCaption->text(), QStringLiteral("Price"));
    EXPECT_EQ(captions(), QStringLiteral("Weigh;Price;Print")); // nothing applied yet

    ASSERT_TRUE(page.cmdApply->isEnabled());
    WindowInput::click(page.cmdApply);
    EXPECT_EQ(strip.Tabs(), 4);
    EXPECT_EQ(captions(), QStringLiteral("Weigh;;Price;Print"));
    EXPECT_FALSE(page.cmdApply->isEnabled());
}

TEST_F(TabPage, InsertOnTheLastTabAddsATabAfterIt)
{
    typeNumber(QStringLiteral("3"));
    WindowInput::click(page.cmdInsert);
    EXPECT_EQ(count(), 4);
    // On tabs before the last, the new tab takes the shown number. Here it goes behind tab 3 and
    // the page moves on to 4.
    EXPECT_EQ(shown(), 4);
    EXPECT_EQ(page.txtTab->text(), QStringLiteral("4"));
    EXPECT_EQ(page.txtCaption->text(), QString());
    typeCaption(QStringLiteral("Haul"));
    WindowInput::click(page.cmdApply);
    EXPECT_EQ(captions(), QStringLiteral("Weigh;Price;Print;Haul"));
}

TEST_F(TabPage, ACaptionCanBeEmptied)
{
    typeNumber(QStringLiteral("2"));
    typeCaption(QString());
    EXPECT_TRUE(page.cmdApply->isEnabled());
    WindowInput::click(page.cmdApply);
    // An empty caption still counts as a tab: the strip keeps three.
    EXPECT_EQ(strip.Tabs(), 3);
    EXPECT_EQ(captions(), QStringLiteral("Weigh;;Print"));
}

TEST_F(TabPage, RemoveKeepsAtLeastOneTab)
{
    bind("Weigh;Price");
    // Tab 1 is shown after binding, so Weigh goes and Price moves up to number 1.
    WindowInput::click(page.cmdRemove);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(page.txtTab->text(), QStringLiteral("1"));
    EXPECT_EQ(page.txtCaption->text(), QStringLiteral("Price"));

    prompts.ok();
    WindowInput::click(page.cmdRemove);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, QStringLiteral("Cannot Remove All Tabs."));
    EXPECT_EQ(prompts.seen()[0].buttons, PromptButtons::Ok);
    // The refused removal leaves the tab in place, and the earlier removal can still be applied.
    EXPECT_EQ(count(), 1);
    WindowInput::click(page.cmdApply);
    EXPECT_EQ(captions(), QStringLiteral("Price"));
}

TEST_F(TabPage, RemovingATabBetweenTwoOfTheSameCaptionCanStillBeApplied)
{
    bind("Load;Load;Load");
    typeNumber(QStringLiteral("2"));
    WindowInput::click(page.cmdRemove);
    // Since the caption text stays the same, Apply has to be enabled by the removal itself, not by
    // a change in the caption box.
    EXPECT_EQ(page.txtCaption->text(), QStringLiteral("Load")); // the caption shown did not change
    ASSERT_TRUE(page.cmdApply->isEnabled());
    WindowInput::click(page.cmdApply);
    EXPECT_EQ(strip.Tabs(), 2);

    // Removing the last tab shows the new last one.
    bind("Weigh;Price;Print");
    typeNumber(QStringLiteral("3"));
    WindowInput::click(page.cmdRemove);
    EXPECT_EQ(page.txtTab->text(), QStringLiteral("2"));
    EXPECT_EQ(page.txtCaption->text(), QStringLiteral("Price"));
}
