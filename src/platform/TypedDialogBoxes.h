#pragma once
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QDialog;
class QLineEdit;
class QValidator;

// The number and code boxes of a Qt dialog (its spin boxes, its line edits with a validator) drop
// the characters their own check refuses as they are typed: "14x25" in a box of 0 to 255 becomes
// 142. Here each such box keeps what is typed, and the whole text is judged when the box is left
// (Enter, Tab, a click elsewhere in the dialog) or the dialog is accepted: a number is a whole
// number in the box's range, another box's text must be whole what its validator takes. A text
// not taken is refused by the box's name and quoted, and the dialog shows again what it showed
// when the box was entered.
class TypedDialogBoxes : public QObject {
public:
    // `codeWords` say what a validated box that takes no number holds ("is not a colour: ...");
    // `entered` is called as a box is entered, `restore` after a refusal, to put back what the
    // dialog showed then (without them the box's own text is put back).
    TypedDialogBoxes(QDialog &dialog, const QString &codeWords, std::function<void()> entered = {},
                     std::function<void()> restore = {});

    // Judges the box typed into last; false after saying why it is not taken.
    bool taken();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Box {
        QWidget *owner;  // the spin box, or the line edit itself
        QLineEdit *edit;
        QString name;    // its label's caption
        const QValidator *validator = nullptr; // a box that takes no number: what it takes
        int min = 0, max = 0;
    };
    const Box *boxOf(QObject *watched) const;
    QString refusal(const Box &box) const;

    QString m_codeWords;
    std::function<void()> m_entered, m_restore;
    std::vector<Box> m_boxes;
    const Box *m_current = nullptr;
    QString m_enteredText;
    bool m_judging = false;
};
