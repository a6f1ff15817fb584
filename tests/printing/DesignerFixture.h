#pragma once
// The ticket layout designer opened on a layout of its own, with its tool window, and the
// hand's moves on them: tabs, buttons and boxes of the tool window, clicks, drags and keys on
// the form's labels and data boxes. The tests run at 96 dots per inch: 15 twips to the pixel.
#include "PrintingFixture.h"

#include "printing/TicketLayout.h"
#include "printing/TicketLayoutControl.h"
#include "printing/frmControlWindow.h"

#include <QPointer>

class QAbstractButton;
class QLineEdit;

class DesignerFixture : public PrintingFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the designer on layout `layout` (its file is read when the folder holds it).
    void open(int layout);

    void showTab(int index);
    void click(QAbstractButton *button);
    void type(QLineEdit *box, const QString &text);
    void typePlace(std::initializer_list<QLineEdit *> boxes, std::initializer_list<QString> texts);
    // A key as the user presses it: to the widget of the form that has the focus.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A press, a move and a release of the mouse at points in the widget's own coordinates,
    // through its window (a drag may end outside the widget: the widget pressed keeps the mouse).
    static void press(QWidget *w, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    static void move(QWidget *w, QPoint pos);
    static void release(QWidget *w, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    TicketLayoutControl *label(int index) const { return form->labelControl(index); }
    TicketLayoutControl *box(int index) const { return form->textboxControl(index); }
    // Adds a label (Label tab) and puts it at a place and size through Apply; its index.
    int addLabel(const QString &x, const QString &y, const QString &width, const QString &height);
    int addTextbox(const QString &x, const QString &y, const QString &width, const QString &height);
    // Binds a data box to a ticket field through the field chooser (double-click, then the list).
    void bindField(int box, int field);
    // Gives a label its caption through the caption editor (double-click, type, Enter, Yes).
    void caption(int label, const QString &text);

    QPointer<TicketLayout> form;
    QPointer<frmControlWindow> tools;
};
