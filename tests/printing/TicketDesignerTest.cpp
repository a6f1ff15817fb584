// The ticket layout designer driven by hand: adding, marking, moving, sizing, captioning,
// binding and deleting labels and data boxes on the form, and the tool window's commands.
#include "DesignerFixture.h"

#include "printing/core/TicketPrintState.h"
#include "platform/PromptDialogs.h"
#include "support/WhileShown.h"
#include "support/WindowInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

class Designer : public DesignerFixture {
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        open(9); // no tickform9.frm: the designer starts empty
    }
};

QStringList texts(std::initializer_list<QLineEdit *> boxes)
{
    QStringList out;
    for (QLineEdit *b : boxes)
        out << b->text();
    return out;
}

// Right-clicks `control` as the mouse does (through its window) and, once its menu opens, picks
// the item `caption` with the mouse, or closes the menu with Escape when `caption` is empty.
// The captions the menu offered.
QStringList rightClickMenu(QWidget *control, const QString &caption)
{
    QStringList offered;
    auto *poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, caption, &offered] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions()) {
            offered << a->text();
            if (a->text() == caption)
                chosen = a;
        }
        if (chosen)
            WindowInput::click(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            WindowInput::key(menu, Qt::Key_Escape);
    });
    poll->start();
    QWidget *window = control->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, control->mapTo(window, QPoint(5, 5)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !offered.isEmpty() && !QApplication::activePopupWidget(); }))
        << "no menu opened";
    return offered;
}

} // namespace

TEST_F(Designer, NewLabelTakesItsDefaultsAndTheToolWindowShowsOneMarkedLabelOnly)
{
    ScriptedPrompts prompts;
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(tools->isVisible());
    EXPECT_EQ(tools->windowTitle(), QStringLiteral("Control Window"));
    EXPECT_EQ(form->model.labels.size(), 1u); // the template alone

    showTab(0);
    click(tools->Option4); // Transparent: new labels are transparent
    click(tools->Command5);
    click(tools->Command5);
    ASSERT_EQ(form->model.labels.size(), 3u);
    const LayoutLabel &l = form->model.labels.at(1);
    EXPECT_EQ(l.left, 50);
    EXPECT_EQ(l.top, 50);
    EXPECT_EQ(l.caption, QStringLiteral("New Label"));
    EXPECT_EQ(l.width, 500);
    EXPECT_EQ(l.height, 255); // the template's
    EXPECT_EQ(l.font.name, tools->lblFont->text());
    EXPECT_EQ(l.font.size, 8.25f);
    EXPECT_FALSE(l.font.bold);
    EXPECT_EQ(l.foreColor, 0);
    EXPECT_EQ(l.backColor, 16777215);
    EXPECT_EQ(l.backStyle, 0);

    // The second new label lies on the first: Shift and a drag move it aside, so that the first
    // can be clicked.
    press(label(2), Qt::LeftButton, Qt::ShiftModifier, QPoint(6, 4));
    move(label(2), QPoint(40, 4));
    release(label(2), Qt::LeftButton, Qt::ShiftModifier, QPoint(66, 4));
    ASSERT_EQ(form->childAt(WindowInput::inWindow(label(1), label(1)->rect().center())), label(1));

    // One marked label: its place and size, alignment and style.
    WindowInput::click(label(1));
    EXPECT_TRUE(form->isMarked(1));
    EXPECT_EQ(texts({tools->txtLabelX, tools->txtLabelY, tools->txtLabelWidth, tools->txtLabelHeight}),
              (QStringList{"50", "50", "500", "255"}));
    EXPECT_TRUE(tools->txtLabelX->isEnabled());
    EXPECT_TRUE(tools->Option1->isChecked());
    EXPECT_TRUE(tools->Option4->isChecked());

    // Two marked: empty, disabled boxes and no choice.
    WindowInput::click(label(2));
    EXPECT_EQ(form->markedCount(), 2);
    EXPECT_EQ(texts({tools->txtLabelX, tools->txtLabelY, tools->txtLabelWidth, tools->txtLabelHeight}),
              (QStringList{"", "", "", ""}));
    EXPECT_FALSE(tools->txtLabelHeight->isEnabled());
    for (QRadioButton *o : {tools->Option1, tools->Option2, tools->Option3, tools->Option4, tools->Option5})
        EXPECT_FALSE(o->isChecked()) << o->objectName().toStdString();

    // Alignment and style change the marked labels only.
    click(tools->Option3);
    click(tools->Option5);
    EXPECT_EQ(form->model.labels.at(1).alignment, 1);
    EXPECT_EQ(form->model.labels.at(2).alignment, 1);
    EXPECT_EQ(form->model.labels.at(0).alignment, 0);
    EXPECT_EQ(form->model.labels.at(2).backStyle, 1);

    click(tools->Command13);
    EXPECT_EQ(form->markedCount(), 0);
    click(tools->Command12);
    EXPECT_EQ(form->markedCount(), 3); // the template is marked too
    EXPECT_EQ(form->designer.SelectedLabelIndex, 2);
}

TEST_F(Designer, ShiftDragMovesAndCtrlDragSetsTheHeightToOneAndAHalfTimesTheDrag)
{
    ScriptedPrompts prompts;
    const int a = addLabel("1500", "750", "1500", "300");
    const int b = addLabel("4500", "750", "1500", "300");
    const int t = addTextbox("1500", "3000", "1500", "300");
    ASSERT_EQ(label(a)->geometry(), QRect(100, 50, 100, 20));

    // Taken 6, 4 pixels into the label (90, 60 twips), dropped 60 right and 30 down on the form.
    press(label(a), Qt::LeftButton, Qt::ShiftModifier, QPoint(6, 4));
    EXPECT_TRUE(form->designer.LabelArrowTarget);
    move(label(a), QPoint(40, 20));
    release(label(a), Qt::LeftButton, Qt::ShiftModifier, QPoint(66, 34));
    EXPECT_EQ(form->model.labels.at(a).left, 2400);
    EXPECT_EQ(form->model.labels.at(a).top, 1200);
    EXPECT_FALSE(form->isMarked(a)); // a drag is no click

    // Dropped on another label it moves the same way; dropped on a data box it stays.
    press(label(a), Qt::LeftButton, Qt::ShiftModifier, QPoint(1, 1));
    release(label(a), Qt::LeftButton, Qt::ShiftModifier, QPoint(151, -24)); // on label b
    EXPECT_EQ(form->model.labels.at(a).left, 4650);
    EXPECT_EQ(form->model.labels.at(a).top, 825);
    press(label(a), Qt::LeftButton, Qt::ShiftModifier, QPoint(1, 1));
    release(label(a), Qt::LeftButton, Qt::ShiftModifier, QPoint(-205, 150)); // on the data box
    EXPECT_EQ(form->model.labels.at(a).left, 4650);
    EXPECT_EQ(form->model.labels.at(a).top, 825);
    EXPECT_EQ(form->model.labels.at(b).left, 4500);

    // Ctrl-drag 30 pixels (450 twips) down or up: 675 twips high.
    press(label(b), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 2));
    release(label(b), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 32));
    EXPECT_EQ(form->model.labels.at(b).height, 675);
    press(label(b), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 40));
    release(label(b), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 10));
    EXPECT_EQ(form->model.labels.at(b).height, 675);
    EXPECT_EQ(label(b)->height(), 45);

    // A data box's new height shows in the tool window.
    press(box(t), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 0));
    release(box(t), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 20));
    EXPECT_EQ(form->model.textBoxes.at(t).height, 450);
    EXPECT_EQ(tools->txtTextHeight->text(), QStringLiteral("450"));
}

TEST_F(Designer, ShiftArrowsMoveTenTwipsAndApplyToAllMovesEveryLabel)
{
    ScriptedPrompts prompts;
    const int a = addLabel("1500", "750", "1500", "300");
    const int b = addLabel("4500", "750", "1500", "300");

    WindowInput::click(label(a)); // selects and marks a
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(form->model.labels.at(a).left, 1510);
    EXPECT_EQ(form->model.labels.at(a).top, 770);
    EXPECT_EQ(form->model.labels.at(b).left, 4500);

    // Shift with Ctrl, or an arrow alone, moves nothing.
    key(Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    key(Qt::Key_Right);
    EXPECT_EQ(form->model.labels.at(a).left, 1510);

    showTab(3);
    click(tools->chkApplyToAll);
    ASSERT_TRUE(tools->chkApplyToAll->isChecked());
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(form->model.labels.at(a).left, 1500);
    EXPECT_EQ(form->model.labels.at(b).left, 4490);
    EXPECT_EQ(form->model.labels.at(0).left, 485); // the template too
}

TEST_F(Designer, ShiftArrowsMoveTheDataBoxThatWasShiftPressed)
{
    ScriptedPrompts prompts;
    const int t = addTextbox("1500", "3000", "1500", "300");
    const int u = addTextbox("4500", "3000", "1500", "300");
    WindowInput::click(box(t)); // Shift and the arrows move the box clicked last
    press(box(t), Qt::LeftButton, Qt::ShiftModifier, QPoint(3, 3));
    release(box(t), Qt::LeftButton, Qt::ShiftModifier, QPoint(3, 3));
    ASSERT_TRUE(form->designer.TextboxArrowTarget);
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(form->model.textBoxes.at(t).top, 2990);
    EXPECT_EQ(form->model.textBoxes.at(u).top, 3000);
}

TEST_F(Designer, DeleteRemovesTheSelectedLabelAtOnceAndADataBoxOnlyAfterAsking)
{
    ScriptedPrompts prompts;
    // Nothing selected yet: Delete touches nothing, the template least of all.
    key(Qt::Key_Delete);
    EXPECT_EQ(form->model.labels.size(), 1u);

    const int a = addLabel("1500", "750", "1500", "300");
    const int t = addTextbox("1500", "3000", "1500", "300");

    WindowInput::click(label(a));
    key(Qt::Key_Delete);
    EXPECT_EQ(form->model.labels.count(a), 0u);
    EXPECT_EQ(label(a), nullptr);
    EXPECT_TRUE(prompts.texts().isEmpty());

    // Alt+click, the Delete key in the box: each asks; No keeps the box.
    prompts.no().no().yes();
    WindowInput::click(box(t), Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(form->model.textBoxes.count(t), 1u);
    WindowInput::click(box(t));
    ASSERT_EQ(form->focusWidget(), box(t));
    key(Qt::Key_Delete);
    EXPECT_EQ(form->model.textBoxes.count(t), 1u);
    // Alt held in the box, then a click.
    QTest::keyPress(WindowInput::windowOf(box(t)), Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(form->designer.AltKeyDown);
    WindowInput::click(box(t));
    EXPECT_EQ(form->model.textBoxes.count(t), 0u);
    EXPECT_EQ(box(t), nullptr);
    EXPECT_EQ(prompts.texts(), QStringList(3, "Delete this Textbox Control ? "));
}

TEST_F(Designer, DataBoxRightClickMenuDeletesItAfterAskingAndLabelsHaveNoMenu)
{
    ScriptedPrompts prompts;
    const int a = addLabel("1500", "750", "1500", "300");
    const int t = addTextbox("1500", "3000", "1500", "300");
    const int u = addTextbox("4500", "3000", "1500", "300");

    // Closing the menu asks nothing; No keeps the box.
    EXPECT_EQ(rightClickMenu(box(t), QString()), QStringList{"Delete this Textbox"});
    EXPECT_TRUE(prompts.texts().isEmpty());
    prompts.no();
    rightClickMenu(box(t), QStringLiteral("Delete this Textbox"));
    EXPECT_EQ(prompts.texts(), QStringList{"Delete this Textbox Control ? "});
    EXPECT_EQ(form->model.textBoxes.count(t), 1u);
    ASSERT_NE(box(t), nullptr);

    prompts.clear();
    prompts.yes();
    rightClickMenu(box(t), QStringLiteral("Delete this Textbox"));
    EXPECT_EQ(prompts.texts(), QStringList{"Delete this Textbox Control ? "});
    EXPECT_EQ(form->model.textBoxes.count(t), 0u);
    EXPECT_EQ(box(t), nullptr);
    EXPECT_EQ(form->model.textBoxes.count(u), 1u);
    EXPECT_TRUE(form->hasUnsavedChanges());

    // The designer goes on: the other box still answers its menu.
    prompts.yes();
    rightClickMenu(box(u), QStringLiteral("Delete this Textbox"));
    EXPECT_EQ(form->model.textBoxes.size(), 1u); // the template alone

    // A label opens no menu and stays.
    prompts.clear();
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, label(a)->geometry().center());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(form->model.labels.count(a), 1u);
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(Designer, ApplyWithBadTextOrOnADeletedControlAppliesNothingAndSaysWhy)
{
    ScriptedPrompts prompts;
    const int a = addLabel("1500", "750", "1500", "300");
    const int t = addTextbox("1500", "3000", "1500", "300");

    showTab(0);
    WindowInput::click(label(a));
    type(tools->txtLabelHeight, "600");
    type(tools->txtLabelWidth, "wide");
    prompts.ok();
    click(tools->Command15);
    EXPECT_EQ(form->model.labels.at(a).height, 300);
    EXPECT_EQ(prompts.texts().last(),
              QStringLiteral("The label's Width \"wide\" is not a number; nothing was applied."));

    key(Qt::Key_Delete);
    type(tools->txtLabelWidth, "900");
    prompts.ok();
    click(tools->Command15);
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Label 1 was deleted; nothing was applied."));

    showTab(1);
    WindowInput::click(box(t));
    type(tools->txtTextTop, "-1e9");
    prompts.ok();
    click(tools->Command16);
    EXPECT_EQ(form->model.textBoxes.at(t).top, 3000);
    EXPECT_EQ(prompts.texts().last(),
              QStringLiteral("The data box's Y \"-1e9\" is not a number; nothing was applied."));
    prompts.yes();
    key(Qt::Key_Delete);
    type(tools->txtTextTop, "100");
    prompts.ok();
    click(tools->Command16);
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Data box 1 was deleted; nothing was applied."));
    // Typing a format for the deleted box stores it nowhere.
    type(tools->txtFormat, "0.00");
    EXPECT_EQ(form->model.textBoxes.size(), 1u);
}

TEST_F(Designer, NewDataBoxInTheIndexOfADeletedOneHasNoFormat)
{
    ScriptedPrompts prompts;
    const int t = addTextbox("1500", "3000", "1500", "300");
    type(tools->txtFormat, "#,##0");
    EXPECT_EQ(form->model.textBoxes.at(t).format, QStringLiteral("#,##0"));
    prompts.yes();
    WindowInput::click(box(t), Qt::LeftButton, Qt::AltModifier);
    ASSERT_EQ(form->model.textBoxes.count(t), 0u);

    click(tools->Command4);
    ASSERT_EQ(form->model.textBoxes.count(t), 1u);
    EXPECT_EQ(form->model.textBoxes.at(t).format, QString());
    EXPECT_EQ(form->model.textBoxes.at(t).fieldNumber, QString());
    WindowInput::click(box(t));
    EXPECT_EQ(tools->txtFormat->text(), QString());
}

TEST_F(Designer, The501stDataBoxIsRefusedWithItsMessageAndADeletedBoxMakesRoomAgain)
{
    ScriptedPrompts prompts;
    showTab(1);
    for (int n = 1; n <= 500; ++n) {
        click(tools->Command4);
        // Each new box lies on the ones before: box 7 is dragged aside with Shift, so that it can
        // be clicked later.
        if (n == 7) {
            press(box(7), Qt::LeftButton, Qt::ShiftModifier, QPoint(3, 3));
            move(box(7), QPoint(50, 50));
            release(box(7), Qt::LeftButton, Qt::ShiftModifier, QPoint(103, 103));
            ASSERT_EQ(box(7)->pos(), QPoint(103, 103));
        }
    }
    ASSERT_NE(box(500), nullptr);
    ASSERT_EQ(form->model.textBoxes.size(), 501u); // the template and 500 data boxes
    EXPECT_TRUE(prompts.texts().isEmpty());

    prompts.ok();
    click(tools->Command4);
    EXPECT_EQ(prompts.texts(), QStringList{"A ticket layout holds at most 500 data boxes; no box was added."});
    EXPECT_EQ(form->model.textBoxes.size(), 501u);
    EXPECT_EQ(form->model.textBoxes.count(501), 0u);
    EXPECT_EQ(box(501), nullptr);

    // Data box 7 deleted: the next one added takes its index, and nothing is said.
    prompts.clear();
    prompts.yes();
    WindowInput::click(box(7), Qt::LeftButton, Qt::AltModifier);
    ASSERT_EQ(form->model.textBoxes.count(7), 0u);
    click(tools->Command4);
    EXPECT_EQ(form->model.textBoxes.count(7), 1u);
    EXPECT_NE(box(7), nullptr);
    EXPECT_EQ(form->model.textBoxes.size(), 501u);
    EXPECT_EQ(prompts.texts(), QStringList{"Delete this Textbox Control ? "});
}

TEST_F(Designer, CaptionEditEndsByEnterByDoubleClickAndByLeavingTheEditor)
{
    ScriptedPrompts prompts;
    const int a = addLabel("1500", "750", "1500", "300");

    // Enter asks, and only when the text changed.
    caption(a, "Ticket No:");
    EXPECT_EQ(form->model.labels.at(a).caption, QStringLiteral("Ticket No:"));
    EXPECT_FALSE(form->txtEdit->isVisible());
    EXPECT_FALSE(form->designer.CaptionEditActive);
    WindowInput::doubleClick(label(a));
    EXPECT_EQ(form->txtEdit->geometry(), QRect(100, 48, 100, 20)); // 30 twips above the label
    WindowInput::key(form->txtEdit, Qt::Key_Return);
    EXPECT_FALSE(form->txtEdit->isVisible());

    // A double-click in the editor keeps the text without asking.
    WindowInput::doubleClick(label(a));
    type(form->txtEdit, "Net tons:");
    WindowInput::doubleClick(form->txtEdit);
    EXPECT_EQ(form->model.labels.at(a).caption, QStringLiteral("Net tons:"));
    EXPECT_FALSE(form->txtEdit->isVisible());
    EXPECT_TRUE(prompts.texts().isEmpty());

    // Clicking the form leaves the editor: it asks; No keeps the caption.
    WindowInput::doubleClick(label(a));
    ASSERT_EQ(QApplication::focusWidget(), form->txtEdit);
    type(form->txtEdit, "Gross:");
    prompts.no();
    WindowInput::click(form, Qt::LeftButton, {}, QPoint(600, 400));
    EXPECT_EQ(prompts.texts(), QStringList{"Save changes ?"});
    EXPECT_EQ(form->model.labels.at(a).caption, QStringLiteral("Net tons:"));
    EXPECT_FALSE(form->txtEdit->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form->txtDummy);
}

TEST_F(Designer, FieldChooserBindsTheFieldOfTheChosenEntryNotTheFirstOfItsName)
{
    ScriptedPrompts prompts;
    const int t = addTextbox("1500", "3000", "1500", "300");
    ASSERT_EQ(form->cboPrintFields->count(), 499);
    EXPECT_EQ(form->cboPrintFields->itemText(26), QStringLiteral("27  SalesVendor"));
    EXPECT_EQ(form->cboPrintFields->itemText(46), QStringLiteral("47  SalesVendor"));

    WindowInput::doubleClick(box(t));
    EXPECT_TRUE(form->designer.FieldPickActive);
    EXPECT_FALSE(box(t)->isVisible());
    // Placed on the box, at least 2000 twips wide.
    EXPECT_EQ(form->cboPrintFields->geometry().topLeft(), QPoint(100, 200));
    EXPECT_EQ(form->cboPrintFields->width(), 133);
    // A click on the form leaves the chooser open.
    WindowInput::click(form, Qt::LeftButton, {}, QPoint(600, 400));
    EXPECT_TRUE(form->cboPrintFields->isVisible());
    bindField(t, 47);
    EXPECT_EQ(form->model.textBoxes.at(t).fieldNumber, QStringLiteral("47"));
    EXPECT_EQ(form->model.textBoxes.at(t).text, QStringLiteral("SalesVendor"));
    EXPECT_TRUE(box(t)->isVisible());
    EXPECT_FALSE(form->designer.FieldPickActive);

    // A field without a name binds its number and shows nothing.
    bindField(t, 420);
    EXPECT_EQ(form->model.textBoxes.at(t).fieldNumber, QStringLiteral("420"));
    EXPECT_EQ(form->model.textBoxes.at(t).text, QString());
}

TEST_F(Designer, FontGoesToEveryControlAndColoursToTheMarkedLabelsCancelChangesNothing)
{
    ScriptedPrompts prompts;
    const int a = addLabel("1500", "750", "1500", "300");
    const int b = addLabel("4500", "750", "1500", "300");
    const int t = addTextbox("1500", "3000", "1500", "300");

    showTab(2);
    QFont serif(QStringLiteral("DejaVu Serif"));
    serif.setPointSizeF(12);
    serif.setBold(true);
    prompts.chooseFont(serif);
    click(tools->Command1);
    for (const auto &[i, l] : form->model.labels)
        EXPECT_EQ(l.font.name + QString::number(l.font.size) + (l.font.bold ? "b" : ""), "DejaVu Serif12b") << i;
    EXPECT_EQ(form->model.textBoxes.at(t).font.name, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(form->model.textBoxes.at(0).font.size, 12.0f);
    EXPECT_EQ(tools->lblFont->text(), QStringLiteral("DejaVu Serif"));

    // Colours go to the marked label only; a cancelled dialog changes nothing.
    showTab(0);
    WindowInput::click(label(b));
    prompts.chooseColour(QColor(0, 0, 255)).cancel();
    click(tools->Command11);
    click(tools->Command11);
    EXPECT_EQ(form->model.labels.at(b).backColor, 0xFF0000);
    EXPECT_EQ(form->model.labels.at(a).backColor, 16777215);
    EXPECT_EQ(frmControlWindow::swatchColour(tools->lblBackcolor), 0xFF0000);
    showTab(2);
    prompts.chooseColour(QColor(255, 0, 0));
    click(tools->Command9);
    EXPECT_EQ(form->model.labels.at(b).foreColor, 255);
    EXPECT_EQ(form->model.labels.at(a).foreColor, 0);
    EXPECT_EQ(frmControlWindow::swatchColour(tools->lblFontColor), 0); // the swatch stays

    showTab(3);
    prompts.chooseColour(QColor(0, 128, 0));
    click(tools->Command8);
    EXPECT_EQ(form->model.form.backColor, 0x008000);
    EXPECT_EQ(frmControlWindow::swatchColour(tools->lblFormColor), 0x008000);
    type(tools->Text1, "Plant 2 ticket");
    EXPECT_EQ(form->model.form.caption, QStringLiteral("Plant 2 ticket"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Plant 2 ticket"));
    EXPECT_EQ(QDir::currentPath(), folder.path());
}

TEST_F(Designer, SetImageKeepsTheBareNameAndLeavesTheCurrentFolder)
{
    ScriptedPrompts prompts;
    QDir(folder.path()).mkdir("pictures");
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    logo.setDotsPerMeterX(3780); // 96 dots per inch: 15 twips to the dot
    logo.setDotsPerMeterY(3780);
    ASSERT_TRUE(logo.save(folder.file("pictures/logo.png")));

    showTab(3);
    prompts.choose(folder.file("pictures/logo.png"));
    click(tools->Command6);
    EXPECT_EQ(prompts.seen().last().filter, QStringLiteral("All Files(*.*)|*.*"));
    EXPECT_EQ(form->model.picture.file, QStringLiteral("logo.png"));
    EXPECT_EQ(TicketPrintState::instance().TicketImageFile, QStringLiteral("logo.png"));
    EXPECT_FALSE(form->picture.isNull());
    EXPECT_EQ(texts({tools->txtImageHeight, tools->txtImageWidth, tools->txtImageTop, tools->txtImageLeft}),
              (QStringList{"300", "600", "0", "0"}));
    EXPECT_TRUE(tools->chkImageVisible->isChecked());
    EXPECT_EQ(QDir::currentPath(), folder.path());

    type(tools->txtImageHeight, "900");
    type(tools->txtImageWidth, "1800");
    type(tools->txtImageLeft, "150");
    click(tools->Command17);
    click(tools->chkImageStretch);
    click(tools->chkImageVisible);
    EXPECT_EQ(form->model.picture.height, 900);
    EXPECT_EQ(form->model.picture.width, 1800);
    EXPECT_EQ(form->model.picture.left, 150);
    EXPECT_TRUE(form->model.picture.stretch);
    EXPECT_FALSE(form->model.picture.visible);

    // A file that is no picture changes nothing.
    folder.write("notes.txt", "not a picture");
    prompts.choose(folder.file("notes.txt")).ok();
    click(tools->Command6);
    EXPECT_EQ(form->model.picture.file, QStringLiteral("logo.png"));
}

TEST_F(Designer, ImageApplyRefusesAnyBoxThatIsNoNumberOrANegativeSize)
{
    ScriptedPrompts prompts;
    showTab(3);
    typePlace({tools->txtImageHeight, tools->txtImageWidth, tools->txtImageLeft, tools->txtImageTop},
              {"900", "1800", "150", "75"});
    click(tools->Command17);
    ASSERT_TRUE(prompts.texts().isEmpty());

    const struct {
        QLineEdit *box;
        const char *text;
        const char *message;
    } refused[] = {
        {tools->txtImageHeight, "tall", "The image's Height \"tall\" is not a number; nothing was applied."},
        {tools->txtImageHeight, "-1", "The image's Height \"-1\" is not a size in twips (0 to 144000); nothing was applied."},
        {tools->txtImageWidth, "-600", "The image's Width \"-600\" is not a size in twips (0 to 144000); nothing was applied."},
        {tools->txtImageWidth, "", "The image's Width \"\" is not a size in twips (0 to 144000); nothing was applied."},
        {tools->txtImageWidth, "1e9", "The image's Width \"1e9\" is not a number; nothing was applied."},
        {tools->txtImageLeft, "left", "The image's X \"left\" is not a number; nothing was applied."},
        {tools->txtImageTop, "nan", "The image's Y \"nan\" is not a number; nothing was applied."},
    };
    for (const auto &r : refused) {
        typePlace({tools->txtImageHeight, tools->txtImageWidth, tools->txtImageLeft, tools->txtImageTop},
                  {"300", "600", "30", "45"});
        type(r.box, QString::fromLatin1(r.text));
        prompts.clear();
        prompts.ok();
        click(tools->Command17);
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromLatin1(r.message)}) << r.text;
        // The picture keeps what was applied last, and the other boxes' numbers are not taken.
        EXPECT_EQ(form->model.picture.height, 900) << r.text;
        EXPECT_EQ(form->model.picture.width, 1800) << r.text;
        EXPECT_EQ(form->model.picture.left, 150) << r.text;
        EXPECT_EQ(form->model.picture.top, 75) << r.text;
    }

    // A place may lie left of or above the form; a size of nothing is a size.
    typePlace({tools->txtImageHeight, tools->txtImageWidth, tools->txtImageLeft, tools->txtImageTop},
              {"0", "1200.5", "-300", "-15"});
    prompts.clear();
    click(tools->Command17);
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(form->model.picture.height, 0);
    EXPECT_EQ(form->model.picture.width, 1200.5f);
    EXPECT_EQ(form->model.picture.left, -300);
    EXPECT_EQ(form->model.picture.top, -15);
}

// Set Font opens the font dialog on the layout's font as it is, and OK without a change there
// leaves every label and data box as it was.
TEST_F(Designer, SetFontOpensOnTheLayoutsFontAndOKWithoutAChangeChangesNothing)
{
    addLabel("1500", "750", "1500", "300");
    addTextbox("1500", "3000", "1500", "300");
    const auto fonts = [this] {
        QStringList out;
        for (const auto &[i, l] : form->model.labels)
            out << QStringLiteral("L%1 %2 %3 %4%5").arg(i).arg(l.font.name).arg(l.font.size).arg(l.font.bold).arg(l.font.italic);
        for (const auto &[i, t] : form->model.textBoxes)
            out << QStringLiteral("T%1 %2 %3 %4%5").arg(i).arg(t.font.name).arg(t.font.size).arg(t.font.bold).arg(t.font.italic);
        return out;
    };
    const QStringList before = fonts();
    ASSERT_TRUE(before.first().contains(QLatin1String("DejaVu Sans 8.25 00"))) << before.first().toStdString();
    showTab(2);
    PromptDialogs dialogs;
    Prompts::setAnswerer(&dialogs);
    QFont shown;
    whenModalShows<QFontDialog>(*form, [&](QWidget *modal) {
        auto *dialog = static_cast<QFontDialog *>(modal);
        shown = dialog->currentFont();
        WindowInput::click(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok));
    });
    click(tools->Command1);
    Prompts::setAnswerer(nullptr);
    EXPECT_EQ(shown.family(), "DejaVu Sans");
    EXPECT_FALSE(shown.italic()) << shown.styleName().toStdString();
    EXPECT_FALSE(shown.bold());
    EXPECT_EQ(fonts(), before);
}
