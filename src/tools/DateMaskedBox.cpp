/*
 * The event filter notes the key before the box handles it, and the text change that follows hands
 * that key, the text and the caret to the mask, whose result is written back.
 */
#include "tools/DateMaskedBox.h"

#include "platform/core/DateEntryMask.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

DateMaskedBox::DateMaskedBox(QLineEdit *box, std::function<bool()> takesDate)
    : QObject(box)
    , m_box(box)
    , m_takesDate(std::move(takesDate))
    , m_lastKey(DateEntryMask::NoKey)
{
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, &DateMaskedBox::mask);
}

void DateMaskedBox::mask()
{
    // The setText below raises textChanged and so calls this method again; the flag ends that
    // inner call before it masks the text twice.
    if (m_masking)
        return;
    if (m_takesDate()) {
        const DateEntryMask::Masked masked = DateEntryMask::Apply(m_box->text(), m_box->cursorPosition(), m_lastKey);
        m_masking = true;
        m_box->setText(masked.text);
        m_box->setCursorPosition(masked.caret);
        m_masking = false;
    }
    // A key counts for one change only, so a later change made by code is not masked as that key's
    // work.
    m_lastKey = DateEntryMask::NoKey;
}

bool DateMaskedBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        m_lastKey = static_cast<QKeyEvent *>(event)->key();
    if (event->type() == QEvent::MouseButtonRelease && m_takesDate()) {
        const QString text = m_box->text();
        if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }))
            m_box->setCursorPosition(0);
    }
    return QObject::eventFilter(watched, event);
}
