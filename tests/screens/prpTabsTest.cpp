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
class TabPage : public ::testing::Test {
protected:
    void SetUp() override { bind("Weigh;Price;Print"); }
    void bind(const char *captions)
    {
        const QStringList list = QString::fromLatin1(captions).split(QLatin1Char(';'));
        strip.SetTabs(int(list.size()));
        strip.SetTabNameList(QString::fromLatin1(captions));
        page.SelectionChanged(&strip);
        page.show();
    }
    void typeNumber(const QString &text)
    {
        WindowInput::retype(page.txtTab, text);
    }
    void typeCaption(const QString &text)
    {
        WindowInput::retype(page.txtCaption, text);
    }
    int shown() const { return page.tabScroll->value(); }
    int count() const { return page.tabScroll->maximum(); }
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
    for (const char *bad : {"4", "x", "0"}) {
        typeNumber(QLatin1String(bad));
        EXPECT_EQ(page.txtTab->text(), QStringLiteral("3")) << bad;
        EXPECT_EQ(page.txtCaption->text(), QStringLiteral("Print")) << bad;
    }
    page.tabScroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(page.txtTab->text(), QStringLiteral("2"));
    EXPECT_EQ(page.txtCaption->text(), QStringLiteral("Price"));
}

TEST_F(TabPage, InsertPutsAnEmptyTabBeforeTheShownOneAndApplyRenamesTheStrip)
{
    typeNumber(QStringLiteral("2"));
    WindowInput::click(page.cmdInsert);
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(page.txtCaption->text(), QString());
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
    EXPECT_EQ(strip.Tabs(), 3);
    EXPECT_EQ(captions(), QStringLiteral("Weigh;;Print"));
}

TEST_F(TabPage, RemoveKeepsAtLeastOneTab)
{
    bind("Weigh;Price");
    WindowInput::click(page.cmdRemove);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(page.txtTab->text(), QStringLiteral("1"));
    EXPECT_EQ(page.txtCaption->text(), QStringLiteral("Price"));

    prompts.ok();
    WindowInput::click(page.cmdRemove);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, QStringLiteral("Cannot Remove All Tabs."));
    EXPECT_EQ(prompts.seen()[0].buttons, PromptButtons::Ok);
    EXPECT_EQ(count(), 1);
    WindowInput::click(page.cmdApply);
    EXPECT_EQ(captions(), QStringLiteral("Price"));
}

TEST_F(TabPage, RemovingATabBetweenTwoOfTheSameCaptionCanStillBeApplied)
{
    bind("Load;Load;Load");
    typeNumber(QStringLiteral("2"));
    WindowInput::click(page.cmdRemove);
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
