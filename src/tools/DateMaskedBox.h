#pragma once
#include <QObject>

#include <functional>

class QLineEdit;

// The date entry mask put on a text box of the tool windows whose field may be a date: while the
// box takes a date, each change of its text comes out as the mask makes it of the key that made
// it, and a click into a date not begun puts the caret at its first digit (past the end of the
// blank mask the digits typed would be lost). Owned by the box.
class DateMaskedBox : public QObject {
public:
    // `takesDate` tells whether the box takes a date now: its field may change while it is shown.
    DateMaskedBox(QLineEdit *box, std::function<bool()> takesDate);

    // Masks the box's text now, when it has come to take a date (no key made this change).
    void mask();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_box;
    std::function<bool()> m_takesDate;
    int m_lastKey;
    bool m_masking = false;
};
