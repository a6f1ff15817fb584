/*
 * Detaches the validators from a dialog's spin boxes and validated line edits and judges their
 * whole text through an event filter instead. The constructor lists the boxes with their limits;
 * eventFilter tracks the current one in m_current, keeps its text on entry and calls taken when it
 * is left or Enter is pressed. taken asks refusal for words, where empty means accepted; otherwise
 * it shows them and puts the earlier contents back.
 */
#include "platform/TypedDialogBoxes.h"

#include "platform/core/TypedValue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QValidator>

namespace {

// The caption of the box's label ("&Red:" is "Red").
QString nameOf(const QDialog &dialog, const QWidget *box)
{
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        if (label->buddy() == box) {
            QString name = label->text().remove(u'&').trimmed();
            if (name.endsWith(u':'))
                name.chop(1);
            return name;
        }
    return box->objectName();
}

} // namespace

// The dialog owns this object. Boxes, captions and ranges are read once here, so they must be set
// up before; a box added later is not watched.
TypedDialogBoxes::TypedDialogBoxes(QDialog &dialog, const QString &codeWords, std::function<void()> entered,
                                   std::function<void()> restore)
    : QObject(&dialog), m_codeWords(codeWords), m_entered(std::move(entered)), m_restore(std::move(restore))
{
    for (QSpinBox *spin : dialog.findChildren<QSpinBox *>())
        if (auto *edit = spin->findChild<QLineEdit *>())
            m_boxes.push_back({spin, edit, nameOf(dialog, spin), nullptr, spin->minimum(), spin->maximum()});
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
        const QValidator *validator = edit->validator();
        // The search also reaches the line edit inside a spin box, which the loop above has
        // already listed with the spin box as its owner.
        if (!validator || qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
            continue;
        Box box{edit, edit, nameOf(dialog, edit)};
        if (const auto *range = qobject_cast<const QIntValidator *>(validator)) {
            box.min = range->bottom();
            box.max = range->top();
        } else {
            // The pointer is still used after setValidator(nullptr) below, which detaches the
            // validator without deleting it; it must outlive the judging.
            box.validator = validator;
        }
        m_boxes.push_back(box);
    }
    // From here on m_boxes must not change: boxOf and m_current hold addresses of its elements.
    for (const Box &box : m_boxes) {
        // The box keeps every character typed; its text is judged whole when it is left.
        box.edit->setValidator(nullptr);
        box.owner->installEventFilter(this);
    }
}

const TypedDialogBoxes::Box *TypedDialogBoxes::boxOf(QObject *watched) const
{
    for (const Box &box : m_boxes)
        if (box.owner == watched)
            return &box;
    return nullptr;
}

QString TypedDialogBoxes::refusal(const Box &box) const
{
    QString typed = box.edit->text();
    if (box.validator) {
        int at = 0;
        return box.validator->validate(typed, at) == QValidator::Acceptable ? QString() : m_codeWords;
    }
    const TypedValue::Field whole{TypedValue::Kind::Number, 0};
    if (const QString words = TypedValue::Refusal(whole, typed); !words.isEmpty())
        return words;
    const std::optional<double> number = TypedValue::Amount(whole, typed);
    // Both bounds belong to the range: in a box of 0 to 255, 255 passes, while 300, if Refusal
    // finds nothing against it, fails here.
    if (!number || *number < box.min || *number > box.max)
        return QStringLiteral("is not a whole number from %1 to %2").arg(box.min).arg(box.max);
    return QString();
}

bool TypedDialogBoxes::taken()
{
    if (!m_current || m_judging)
        return true;
    const QString words = refusal(*m_current);
    if (words.isEmpty())
        return true;
    // Stays set until the old contents are back, because the message can move the focus and
    // re-enter eventFilter: a nested taken then returns true at once, and m_enteredText is not
    // overwritten.
    m_judging = true;
    const QString typed = m_current->edit->text();
    TypedValue::Tell(TypedValue::Quoted(m_current->name, typed, words));
    if (m_restore)
        m_restore();
    else
        m_current->edit->setText(m_enteredText);
    m_judging = false;
    return false;
}

bool TypedDialogBoxes::eventFilter(QObject *watched, QEvent *event)
{
    const Box *box = boxOf(watched);
    if (!box)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Coming back from a message or another window is no new entry.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (m_judging || (m_current == box && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)))
            break;
        m_current = box;
        m_enteredText = box->edit->text();
        if (m_entered)
            m_entered();
        break;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        // OK clicked judges the box as the dialog is accepted (and stays open on a refusal);
        // Cancel drops what was typed.
        const QWidget *next = QApplication::focusWidget();
        if (reason == Qt::MouseFocusReason && next && qobject_cast<const QAbstractButton *>(next)
            && qobject_cast<QDialogButtonBox *>(next->parentWidget()))
            break;
        // Set again because FocusIn does not set it while a judgement runs. The result of taken is
        // not used: a refusal restores the contents but does not hold the focus here.
        m_current = box;
        taken();
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_current = box;
            if (!taken())
                return true; // the box is refused; the dialog is not accepted
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
