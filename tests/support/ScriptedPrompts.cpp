/*
 * Stands in as the program's prompt answerer while a test runs, handing out queued replies first
 * in, first out. The test queues replies before it triggers the prompts; each prompt is recorded,
 * then takes the front reply if there is one. The destructor puts back the earlier answerer and
 * checks that the queue is used up.
 */
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

// The earlier answerer is saved before this one replaces it, so nested objects must end in reverse
// order.
ScriptedPrompts::ScriptedPrompts() : m_previous(Prompts::answerer()) { Prompts::setAnswerer(this); }

ScriptedPrompts::~ScriptedPrompts()
{
    Prompts::setAnswerer(m_previous);
    EXPECT_TRUE(m_queue.empty()) << m_queue.size() << " scripted answer(s) never asked for";
}

ScriptedPrompts &ScriptedPrompts::answer(PromptAnswer a)
{
    PromptReply r;
    r.answer = a;
    // Only Cancel clears accepted; a No still counts as accepted.
    r.accepted = a != PromptAnswer::Cancel;
    m_queue.push_back(r);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::type(const QString &text)
{
    PromptReply r;
    r.answer = PromptAnswer::Ok;
    r.text = text;
    m_queue.push_back(r);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::cancel() { return answer(PromptAnswer::Cancel); }

ScriptedPrompts &ScriptedPrompts::choose(const QString &file) { return type(file); }

ScriptedPrompts &ScriptedPrompts::chooseFont(const QFont &font)
{
    PromptReply r;
    r.font = font;
    m_queue.push_back(r);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::chooseColour(const QColor &colour)
{
    PromptReply r;
    r.colour = colour;
    m_queue.push_back(r);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::acceptAllMessages(bool on)
{
    m_acceptAll = on;
    return *this;
}

PromptReply ScriptedPrompts::answer(const PromptRequest &request)
{
    m_seen.append(request);
    // Queued replies win over accept-all: with one No queued, the first message gets No and the
    // next gets Yes or Ok.
    if (m_acceptAll && request.kind == PromptKind::Message && m_queue.empty()) {
        PromptReply r;
        r.answer = request.buttons == PromptButtons::YesNo || request.buttons == PromptButtons::YesNoCancel
                       ? PromptAnswer::Yes
                       : PromptAnswer::Ok;
        return r;
    }
    if (m_queue.empty()) {
        ADD_FAILURE() << "Unexpected prompt: \"" << request.text.toStdString() << "\" titled \""
                      << request.title.toStdString() << "\"";
        PromptReply r;
        r.answer = PromptAnswer::Cancel;
        r.accepted = false;
        return r;
    }
    PromptReply r = m_queue.front();
    m_queue.pop_front();
    return r;
}

QStringList ScriptedPrompts::texts() const
{
    QStringList out;
    for (const PromptRequest &r : m_seen)
        out << r.text;
    return out;
}
