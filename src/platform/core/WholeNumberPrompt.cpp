#include "platform/core/WholeNumberPrompt.h"

#include "platform/core/Prompts.h"
#include "platform/core/TypedValue.h"

std::optional<WholeNumberPrompt::Answer> WholeNumberPrompt::ask(const QString &prompt, const QString &title,
                                                                const QString &defaultText, const Refusal &refusal)
{
    for (;;) {
        const QString answer = Prompts::input(prompt, title, defaultText);
        if (answer.trimmed().isEmpty())
            return std::nullopt;
        const std::optional<int64_t> number = TypedValue::Whole(answer);
        const QString refused = refusal(answer, number);
        if (refused.isEmpty() && number)
            return Answer{answer, *number};
        Prompts::message(refused, title, PromptButtons::Ok, PromptIcon::Exclamation);
    }
}
