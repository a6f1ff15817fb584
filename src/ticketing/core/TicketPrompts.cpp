#include "ticketing/core/TicketPrompts.h"

#include "platform/core/TypedValue.h"
#include "platform/core/VbDates.h"
#include "platform/core/WholeNumberPrompt.h"

#include <limits>

namespace TicketPrompts {

std::optional<int32_t> AskWholeNumber(const QString &prompt, const QString &title, const TypedValue::Field &field,
                                      const QString &defaultText)
{
    const auto answer = WholeNumberPrompt::ask(
        prompt, title, defaultText, [&](const QString &text, std::optional<int64_t> number) {
            if (!number || *number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max())
                return QStringLiteral("\"") + text.trimmed() +
                       QStringLiteral("\" is not a whole number. Please type a whole number, or Cancel.");
            // A weight or a count is not below 0, and fits where it is kept.
            const QString why = TypedValue::Refusal(field, text);
            return why.isEmpty() ? QString() : TypedValue::AskAgain(QString(), text.trimmed(), why);
        });
    return answer ? std::optional<int32_t>(int32_t(answer->number)) : std::nullopt;
}

std::optional<QDate> ReadDate(const QString &text)
{
    // The one reading of a typed date, as every date box reads it.
    const std::optional<QString> date = TypedValue::MonthDayYear(text.trimmed());
    return date ? VbDates::parse(*date) : std::nullopt;
}

std::optional<QDate> AskDate(const QString &prompt, const QString &title)
{
    // A date is read as every date box reads it; the empty date is no expiry date.
    const TypedValue::Field date{TypedValue::Kind::Date};
    const auto answer = WholeNumberPrompt::askText(prompt, title, QString(), [&](const QString &text) {
        const QString why = ReadDate(text) ? TypedValue::Refusal(date, text) : TypedValue::Refusal(date, u"x");
        return why.isEmpty() ? QString() : TypedValue::AskAgain(QString(), text.trimmed(), why);
    });
    return answer ? ReadDate(*answer) : std::nullopt;
}

} // namespace TicketPrompts
