#pragma once
// A prompt answerer for tests: every prompt is recorded; answers come from a queue. A prompt
// that finds the queue empty fails the test at once and is answered with Cancel, so nothing
// hangs waiting for a user.
#include "platform/Prompts.h"

#include <QList>
#include <deque>

class ScriptedPrompts : public PromptAnswerer {
public:
    ScriptedPrompts();   // installs itself
    ~ScriptedPrompts() override; // removes itself and fails on answers never used

    // Queue answers, in the order the prompts will come.
    ScriptedPrompts &answer(PromptAnswer a);
    ScriptedPrompts &type(const QString &text);   // an input box answered with text (OK)
    ScriptedPrompts &cancel();                    // Cancel (input box: empty text)
    ScriptedPrompts &choose(const QString &file); // a file dialog answered with a file
    ScriptedPrompts &chooseFont(const QFont &font);     // a font dialog answered with a font
    ScriptedPrompts &chooseColour(const QColor &colour); // a colour dialog answered with a colour
    ScriptedPrompts &yes() { return answer(PromptAnswer::Yes); }
    ScriptedPrompts &no() { return answer(PromptAnswer::No); }
    ScriptedPrompts &ok() { return answer(PromptAnswer::Ok); }
    // Answer every message box with its first button from now on (input boxes still need answers).
    ScriptedPrompts &acceptAllMessages(bool on = true);

    PromptReply answer(const PromptRequest &request) override;

    const QList<PromptRequest> &seen() const { return m_seen; }
    QStringList texts() const;          // the text of every prompt seen, in order
    void clear() { m_seen.clear(); }
    int pending() const { return static_cast<int>(m_queue.size()); }

private:
    std::deque<PromptReply> m_queue;
    QList<PromptRequest> m_seen;
    PromptAnswerer *m_previous = nullptr;
    bool m_acceptAll = false;
};
