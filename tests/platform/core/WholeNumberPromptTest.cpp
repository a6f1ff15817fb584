/*
 * Plays a user against WholeNumberPrompt::ask: the replies are queued first, ask then takes them
 * one by one, and the recorded prompts tell what was shown. The check oneDigit returns an empty
 * string to take a number, or the words to show before the question comes again.
 */
#include "platform/core/WholeNumberPrompt.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {
// Takes the numbers 1 to 9 only.
QString oneDigit(const QString &text, std::optional<int64_t> number)
{
    if (!number)
        return QStringLiteral("\"%1\" is no number.").arg(text);
    return *number >= 1 && *number <= 9 ? QString() : QStringLiteral("%1 is not 1 to 9.").arg(*number);
}
} // namespace

TEST(WholeNumberPrompt, AskedAgainUntilANumberIsTakenAndTheTextKeptAsTyped)
{
    ScriptedPrompts prompts;
    prompts.type("two").ok().type("12").ok().type(" 7 ");
    const auto answer = WholeNumberPrompt::ask("Digit?", "Digits", "1", oneDigit);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->number, 7);
    EXPECT_EQ(answer->text, " 7 ");
    EXPECT_EQ(prompts.texts(), (QStringList{"Digit?", "\"two\" is no number.", "Digit?", "12 is not 1 to 9.", "Digit?"}));
    EXPECT_EQ(prompts.seen()[1].title, "Digits");
    EXPECT_EQ(prompts.seen()[1].icon, PromptIcon::Exclamation);
}

TEST(WholeNumberPrompt, CancelOrABlankAnswerGivesNothing)
{
    ScriptedPrompts prompts;
    prompts.cancel().type("   ");
    EXPECT_FALSE(WholeNumberPrompt::ask("Digit?", "Digits", "", oneDigit));
    EXPECT_FALSE(WholeNumberPrompt::ask("Digit?", "Digits", "", oneDigit));
    // One prompt for each call: a blank ends the asking like Cancel, without reaching oneDigit,
    // whose refusal would have shown a message more.
    EXPECT_EQ(prompts.seen().size(), 2);
}
