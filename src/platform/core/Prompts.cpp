/*
 * Turns message, input, file and folder questions into a PromptRequest and sends it through ask(),
 * which hands it to the installed answerer, or else to the default one. Both are plain pointers
 * shared by the whole program and not owned here, so an answerer must stay alive until it is
 * replaced. With neither set, a question comes back as cancelled.
 */
#include "platform/core/Prompts.h"

#include <QCoreApplication>

namespace {
PromptAnswerer *installedAnswerer = nullptr;
PromptAnswerer *defaultAnswerer = nullptr;
} // namespace

void Prompts::setAnswerer(PromptAnswerer *answerer) { installedAnswerer = answerer; }
PromptAnswerer *Prompts::answerer() { return installedAnswerer; }
void Prompts::setDefaultAnswerer(PromptAnswerer *answerer) { defaultAnswerer = answerer; }

QString Prompts::defaultTitle()
{
    return QCoreApplication::applicationName().isEmpty() ? QStringLiteral("DAVUVAVA")
                                                         : QCoreApplication::applicationName();
}

PromptReply Prompts::ask(const PromptRequest &request)
{
    PromptRequest r = request;
    // Font, colour, file and folder requests pass on an empty title as it is.
    if (r.title.isEmpty() && (r.kind == PromptKind::Message || r.kind == PromptKind::Input))
        r.title = defaultTitle();
    if (PromptAnswerer *answerer = installedAnswerer ? installedAnswerer : defaultAnswerer)
        return answerer->answer(r);
    // A fresh PromptReply is an accepted Ok, so both fields must be changed for the caller to see
    // a cancel.
    PromptReply reply;
    reply.answer = PromptAnswer::Cancel;
    reply.accepted = false;
    return reply;
}

PromptAnswer Prompts::message(const QString &text, const QString &title, PromptButtons buttons,
                              PromptIcon icon)
{
    PromptRequest r;
    r.kind = PromptKind::Message;
    r.text = text;
    r.title = title;
    r.buttons = buttons;
    r.icon = icon;
    return ask(r).answer;
}

QString Prompts::input(const QString &prompt, const QString &title, const QString &defaultText)
{
    PromptRequest r;
    r.kind = PromptKind::Input;
    r.text = prompt;
    r.title = title;
    r.defaultText = defaultText;
    const PromptReply reply = ask(r);
    // An Ok with nothing typed is empty too, so isEmpty() doesn't tell it from Cancel.
    return reply.answer == PromptAnswer::Cancel ? QString() : reply.text;
}

bool Prompts::yesNo(const QString &text, const QString &title, PromptIcon icon)
{
    // Cancel, the reply when there is no answerer, counts as No.
    return message(text, title, PromptButtons::YesNo, icon) == PromptAnswer::Yes;
}

namespace {
PromptRequest fileRequest(PromptKind kind, const QString &title, const QString &start, const QString &filter)
{
    PromptRequest r;
    r.kind = kind;
    r.title = title;
    r.defaultText = start;
    r.filter = filter;
    return r;
}
} // namespace

QString Prompts::openFile(const QString &title, const QString &startFolder, const QString &filter)
{
    // Only the text is read, so an answerer must leave it empty on cancel.
    return ask(fileRequest(PromptKind::OpenFile, title, startFolder, filter)).text;
}

QString Prompts::saveFile(const QString &title, const QString &startFile, const QString &filter)
{
    return ask(fileRequest(PromptKind::SaveFile, title, startFile, filter)).text;
}

QString Prompts::folder(const QString &title, const QString &startFolder)
{
    return ask(fileRequest(PromptKind::Folder, title, startFolder, QString())).text;
}
