#pragma once
#include <QWidget>

class TicketLayout;

// A label or data box of the ticket layout form in design mode: it lies over the drawn control
// and hands its mouse and key events to the form's event procedures of that control array.
// A data box takes the focus when clicked, as a text box does; a label does not.
class TicketLayoutControl : public QWidget {
    Q_OBJECT
public:
    enum Kind { Label, TextBox };
    TicketLayoutControl(TicketLayout *form, Kind kind, int index);

    const Kind kind;
    const int index;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    TicketLayout *m_form;
    bool m_pressed = false;
    bool m_afterDoubleClick = false;
};
