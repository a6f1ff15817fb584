/*
 * Drives the ticket layout designer as a user would, by clicks and keys sent to its windows, while
 * indexes and results are read from its model and widgets. open() has to come first, since the
 * other helpers work through the form and tool window it sets. Adding a label or data box shows
 * its tab, adds it, selects it, types its place and applies it. A failed ASSERT ends just the
 * helper it stands in; the calling test runs on.
 */
#include "DesignerFixture.h"
#include "support/WindowInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

void DesignerFixture::SetUp()
{
    PrintingFixture::SetUp();
}

void DesignerFixture::TearDown()
{
    // The form goes before the base fixture is torn down. The QPointer is null if no form was
    // opened or it is already gone, and deleting null does nothing.
    delete form;
    PrintingFixture::TearDown();
}

void DesignerFixture::open(int layout)
{
    form = TicketLayout::openDesigner(layout);
    ASSERT_TRUE(form);
    tools = form->toolWindow();
    ASSERT_TRUE(tools);
    ASSERT_EQ(form->logicalDpiX(), 96);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
}

void DesignerFixture::showTab(int index)
{
    QTabBar *bar = tools->SSTab1->tabBar();
    WindowInput::click(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    ASSERT_EQ(tools->SSTab1->currentIndex(), index);
}

void DesignerFixture::click(QAbstractButton *button)
{
    ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString() << " is not on the tab shown";
    // Near the left end, where a check box or option button has its mark.
    WindowInput::click(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

void DesignerFixture::type(QLineEdit *box, const QString &text)
{
    ASSERT_TRUE(box->isVisible()) << box->objectName().toStdString() << " is not on the tab shown";
    if (QApplication::focusWidget() != box)
        WindowInput::click(box);
    // Selecting everything first makes the text replace what the box held; the Backspace empties
    // it even when the text is empty and no key follows.
    WindowInput::key(box, Qt::Key_A, Qt::ControlModifier);
    WindowInput::key(box, Qt::Key_Backspace);
    WindowInput::keys(box, text);
}

void DesignerFixture::typePlace(std::initializer_list<QLineEdit *> boxes, std::initializer_list<QString> texts)
{
    // The texts pair with the boxes by position and are not counted, so there must be at least one
    // for each box.
    auto text = texts.begin();
    for (QLineEdit *b : boxes)
        type(b, *text++);
}

void DesignerFixture::key(Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    WindowInput::key(form, k, modifiers);
}

int DesignerFixture::addLabel(const QString &x, const QString &y, const QString &width, const QString &height)
{
    showTab(0);
    // Read before the click that adds the label: afterwards it would name the next free index
    // instead of this one.
    const int k = TicketLayoutModel::nextIndex(form->model.labels);
    click(tools->Command5);
    // Marked alone, the label's place and size can be typed.
    click(tools->Command13);
    WindowInput::click(label(k));
    typePlace({tools->txtLabelHeight, tools->txtLabelWidth, tools->txtLabelX, tools->txtLabelY},
              {height, width, x, y});
    click(tools->Command15);
    click(tools->Command13);
    return k;
}

int DesignerFixture::addTextbox(const QString &x, const QString &y, const QString &width, const QString &height)
{
    showTab(1);
    const int k = TicketLayoutModel::nextIndex(form->model.textBoxes);
    click(tools->Command4);
    WindowInput::click(box(k));
    typePlace({tools->txtTextHeight, tools->txtTextWidth, tools->txtTextLeft, tools->txtTextTop},
              {height, width, x, y});
    click(tools->Command16);
    return k;
}

void DesignerFixture::bindField(int index, int field)
{
    // The chooser opens on the box double-clicked (unless it is open on it already).
    if (box(index)->isVisible())
        WindowInput::doubleClick(box(index));
    QComboBox *chooser = form->cboPrintFields;
    ASSERT_TRUE(chooser->isVisible());
    WindowInput::click(chooser);
    QAbstractItemView *list = chooser->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    // Fields count from 1 and the list's rows from 0: field 3 is row 2.
    const QModelIndex item = list->model()->index(field - 1, 0);
    // An item scrolled out of view has its rectangle outside the viewport, where the click would
    // miss it.
    list->scrollTo(item);
    WindowInput::click(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chooser->isVisible(); }));
}

void DesignerFixture::caption(int index, const QString &text)
{
    ScriptedPrompts prompts;
    // Queued before Enter is pressed, as the question is asked while that key is handled.
    prompts.yes(); // "Save changes ?"
    WindowInput::doubleClick(label(index));
    ASSERT_TRUE(form->txtEdit->isVisible());
    type(form->txtEdit, text);
    WindowInput::key(form->txtEdit, Qt::Key_Return);
    EXPECT_EQ(prompts.texts(), QStringList{"Save changes ?"});
}

void DesignerFixture::press(QWidget *w, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos)
{
    QTest::mousePress(WindowInput::windowOf(w), button, modifiers, WindowInput::inWindow(w, pos));
}

void DesignerFixture::move(QWidget *w, QPoint pos)
{
    QTest::mouseMove(WindowInput::windowOf(w), WindowInput::inWindow(w, pos));
}

void DesignerFixture::release(QWidget *w, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos)
{
    QTest::mouseRelease(WindowInput::windowOf(w), button, modifiers, WindowInput::inWindow(w, pos));
}
