/*
 * Repeats a question until the answer is accepted or left blank. ask() adds the whole-number rule
 * to the caller's refusal, askText() supplies the input and message boxes, and askUntil() runs the
 * loop.
 */
#include "platform/core/WholeNumberPrompt.h"

#include "platform/core/Prompts.h"
#include "platform/core/TypedValue.h"

std::optional<WholeNumberPrompt::Answer> WholeNumberPrompt::ask(const QString &prompt, const QString &title,
                                                                const QString &defaultText, const Refusal &refusal)
{
    const auto answer = askText(prompt, title, defaultText, [&](const QString &text) {
        const std::optional<int64_t> number = TypedValue::Whole(text);
        // The refusal runs even when the text is no number, so that its own message is shown
        // before the general one below.
        const QString refused = refusal(text, number);
        // A text that is no whole number is never taken, whatever the refusal says.
        return refused.isEmpty() && !number ? QStringLiteral("\"%1\" is not a whole number.").arg(text) : refused;
    });
    if (!answer)
        return std::nullopt;
    // The text is read a second time here; the dereference holds because the refusal above turns
    // away each text that TypedValue::Whole cannot read.
    return Answer{*answer, *TypedValue::Whole(*answer)};
}

std::optional<QString> WholeNumberPrompt::askUntil(const std::function<QString()> &input,
                                                   const std::function<QString(const QString &)> &refusal,
                                                   const std::function<void(const QString &)> &tell)
{
    for (;;) {
        const QString answer = input();
        // Blank answers leave before the refusal is asked, so it need not handle them. The
        // trimming is only for this test: an accepted answer keeps its outer spaces.
        if (answer.trimmed().isEmpty())
            return std::nullopt;
        const QString refused = refusal(answer);
        if (refused.isEmpty())
            return answer;
        tell(refused);
    }
}

std::optional<QString> WholeNumberPrompt::askText(const QString &prompt, const QString &title,
                                                  const QString &defaultText,
                                                  const std::function<QString(const QString &)> &refusal)
{
    return askUntil([&] { return Prompts::input(prompt, title, defaultText); }, refusal,
                    [&](const QString &why) { Prompts::message(why, title, PromptButtons::Ok, PromptIcon::Exclamation); });
}
