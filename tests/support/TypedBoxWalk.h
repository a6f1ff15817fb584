#pragma once
// The boxes of a window that a person types into, found in the window itself, and what a walk
// over them checks of each typed text: kept, or refused by a message that names the box and
// quotes the text. A box the walk has no kind for fails it, so a new box is walked as soon as
// it is given one.
#include "support/TypedEntryCases.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include <map>

namespace TypedBoxWalk {

// Every text box of the window itself (not of the windows it owns), by object name: line edits
// (a combo box's own edit aside), editable combo boxes, spin boxes, plain and rich text boxes.
// Boxes hidden or read-only now count too: a panel opened later, or a box unlocked by a button,
// is typed into all the same. `readOnly` tells which of them take no typing now.
inline std::map<QString, QWidget *> boxesOf(const QWidget &window)
{
    std::map<QString, QWidget *> boxes;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (w->window() != &window)
            continue;
        const auto *combo = qobject_cast<QComboBox *>(w);
        const bool typed = (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget())) ||
                           (combo && combo->isEditable()) || qobject_cast<QAbstractSpinBox *>(w) ||
                           qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w);
        if (typed)
            boxes[w->objectName()] = w;
    }
    return boxes;
}

inline bool readOnly(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(box))
        return rich->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(box))
        return spin->isReadOnly();
    return false;
}

inline QStringList namesOf(const std::map<QString, QWidget *> &boxes)
{
    QStringList names;
    for (const auto &[name, box] : boxes)
        names << name;
    return names;
}

// The refusal of the typed text among the texts of the prompts: the message quoting it; empty
// when none does.
inline QString refusalOf(const QStringList &said, const QString &typed)
{
    for (const QString &text : said)
        if (text.contains(QStringLiteral("\"%1\"").arg(typed)) && text.endsWith(QLatin1String("It is not taken.")))
            return text;
    return QString();
}

// The refusal the box must give text n of the table under its kind: `box: "typed" words. It is
// not taken.`; empty when the text is taken. A box whose width is not its kind's takes the kind's
// too-long text.
inline QString expectedRefusal(const QString &box, const TypedEntryCases::BoxKindCase &kind, int n, bool kindWidth = true)
{
    if (!kind.why[n] || (n == TypedEntryCases::tooLong && !kindWidth))
        return QString();
    return box + QStringLiteral(": \"") + TypedEntryCases::typedText(kind, n) + QStringLiteral("\" ") +
           QLatin1String(kind.why[n]) + QStringLiteral(". It is not taken.");
}

} // namespace TypedBoxWalk
