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

// The one loop of every prompt that refuses answers: `input` asks, `refusal` says why an answer
// is not taken (empty: taken), `tell` explains a refused answer before it is asked again. An
// empty or blank answer (Cancel) gives nothing.
std::optional<QString> askUntil(const std::function<QString()> &input,
                                const std::function<QString(const QString &answer)> &refusal,
                                const std::function<void(const QString &why)> &tell);
// askUntil with an input box (prompt, title and default text), a refused answer explained in a
// message box under the prompt's title.
std::optional<QString> askText(const QString &prompt, const QString &title, const QString &defaultText,
                               const std::function<QString(const QString &answer)> &refusal);

} // namespace WholeNumberPrompt
