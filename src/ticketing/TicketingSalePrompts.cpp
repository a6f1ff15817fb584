/*
 * Passes the sale assembly's notices and questions on to Prompts; a notice offers only an OK
 * button.
 */
#include "ticketing/TicketingSalePrompts.h"

#include "platform/core/Prompts.h"

void TicketingSalePrompts::Notice(const QString &text, const QString &title)
{
    Prompts::message(text, title, PromptButtons::Ok);
}

QString TicketingSalePrompts::Input(const QString &prompt, const QString &title, const QString &defaultText)
{
    return Prompts::input(prompt, title, defaultText);
}
