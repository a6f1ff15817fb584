#pragma once
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// Asking until a whole number is typed: the one loop behind every input box that wants a number.
namespace WholeNumberPrompt {

struct Answer {
    QString text;   // the answer as typed
    int64_t number; // the number it reads as
};

// What to say to an answer: the empty text takes it; any other text refuses it (shown in a
// message box under the prompt's title, then the question is asked again). `number` is nothing
// when the answer is not a whole number.
using Refusal = std::function<QString(const QString &answer, std::optional<int64_t> number)>;

// Asks with an input box until the answer is empty or blank (Cancel: nothing) or a whole
// number that `refusal` takes.
std::optional<Answer> ask(const QString &prompt, const QString &title, const QString &defaultText,
                          const Refusal &refusal);

} // namespace WholeNumberPrompt
