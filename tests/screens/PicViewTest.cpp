/*
 * Drives a picture view, a picture label under an optional check box, through its setters and real
 * mouse clicks, and checks size, position, signals and stored state. The first tests follow the
 * layout as the box comes, collapses the view and goes. The middle ones load files and compare
 * name and picture after each failure. The last ones work the right-button menu, where prompts are
 * answered from a script queued before the click that raises them. Each test builds its own view,
 * and pictures are written to a temporary folder.
 */
#include "screens/PicView.h"
#include "screens/core/ControlError.h"
#include "platform/SettingsStore.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WindowInput.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A picture file of the given size, one colour.
QString writePicture(const TempFolder &folder, const QString &name, QSize size, QColor colour = Qt::red)
{
    // The suffix in the name decides the file format, since save is given none.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder.file(name);
    image.save(path);
    return path;
}

// The menu must be on screen before its item rectangles can be clicked. A failed wait leaves only
// this helper, so the calling test runs on.
void clickMenuItem(QMenu *menu, QAction *item)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    WindowInput::click(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

} // namespace

TEST(PicView, UncheckingCollapsesToTheCheckBoxAndCheckingShowsThePicture)
{
    PicView pv;
    pv.resize(120, 90);
    pv.show();
    // The spy starts after show, so the counts below cover only changes made from here on.
    QSignalSpy shown(&pv, &PicView::ShowChange);
    EXPECT_FALSE(pv.HasCheck());
    EXPECT_EQ(pv.Value(), 1) << "a hidden check box is checked";
    EXPECT_EQ(pv.picMain->geometry(), QRect(0, 0, 120, 90));

    // Unchecking a view without a check box shows the box and keeps only it.
    pv.SetCaption("Photo");
    pv.SetValue(0);
    EXPECT_TRUE(pv.HasCheck());
    EXPECT_TRUE(pv.chkMain->isVisible());
    // Collapsed, the view is exactly as large as its box; the 120 by 90 picture size has to
    // survive this for the next step.
    EXPECT_EQ(pv.size(), pv.chkMain->size());
    EXPECT_EQ(shown.count(), 1);

    // The user checks it: picture under the box, as wide as the wider part.
    WindowInput::click(pv.chkMain, Qt::LeftButton, {}, QPoint(8, pv.chkMain->height() / 2));
    EXPECT_EQ(pv.Value(), 1);
    EXPECT_EQ(shown.count(), 2);
    const int boxHeight = pv.chkMain->height();
    EXPECT_EQ(pv.picMain->y(), boxHeight);
    // The picture comes back at its old height of 90, pushed down by the height of the box.
    EXPECT_EQ(pv.height(), boxHeight + 90);
    EXPECT_EQ(pv.width(), qMax(120, pv.chkMain->width()));

    // A caption wider than the picture makes the view as wide as the box.
    pv.SetCaption("A caption much wider than the little picture under it");
    pv.SetHasCheck(true);
    EXPECT_EQ(pv.width(), pv.chkMain->width());
    EXPECT_GT(pv.chkMain->width(), 120);

    // Unchecked and the box taken away: it is checked again, the picture at the top.
    pv.SetValue(0);
    // The count was 2, so the new caption, the repeated SetHasCheck(true) and this uncheck
    // together raised one signal.
    EXPECT_EQ(shown.count(), 3);
    // Without a box the user could not bring the picture back, so taking it away checks the view
    // again, and that counts as a change.
    pv.SetHasCheck(false);
    EXPECT_EQ(pv.Value(), 1);
    EXPECT_EQ(shown.count(), 4);
    EXPECT_FALSE(pv.chkMain->isVisible());
    EXPECT_EQ(pv.picMain->y(), 0);
    EXPECT_EQ(pv.height(), 90);
}

// Before the first show no child widget reports itself visible, so the layout must come out right
// without relying on that; showing the view afterwards must not move the picture.
TEST(PicView, SizeGivenBeforeShowingIsKeptWhenTheCheckBoxComes)
{
    // A screen sizes its views before it shows them.
    PicView pv;
    pv.resize(50, 40);
    pv.SetCaption("Photo");
    pv.SetHasCheck(true);
    const int boxHeight = pv.chkMain->height();
    EXPECT_EQ(pv.picMain->geometry(), QRect(0, boxHeight, 50, 40));
    EXPECT_EQ(pv.size(), QSize(qMax(50, pv.chkMain->width()), boxHeight + 40));
    pv.show();
    EXPECT_EQ(pv.picMain->geometry(), QRect(0, boxHeight, 50, 40));
}

TEST(PicView, CaptionWidthIsTheTextAndAQuarterInch)
{
    PicView pv;
    // A twip is 1/1440 inch, so 360 of them make 24 pixels only at this resolution; at another one
    // the fixed 24 below would not hold.
    ASSERT_EQ(pv.logicalDpiX(), 96) << "360 twips are 24 pixels at 96 DPI";
    pv.SetCaption("Truck photo");
    EXPECT_EQ(pv.chkMain->width(), QFontMetrics(pv.Font()).horizontalAdvance("Truck photo") + 24);
    EXPECT_EQ(pv.Caption(), "Truck photo");
}

TEST(PicView, PicturesLoadUnscaledAndAFailedLoadKeepsTheOldOne)
{
    TempFolder folder;
    PicView pv;
    pv.resize(50, 40);
    pv.show();
    const QString big = writePicture(folder, "big.bmp", QSize(200, 150));
    pv.SetFileName(big);
    EXPECT_EQ(pv.FileName(), big);
    EXPECT_EQ(pv.Picture().size(), QSize(200, 150)) << "never scaled";
    EXPECT_EQ(pv.picMain->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(pv.picMain->size(), QSize(50, 40)) << "clipped by the box";

    const QString metafile = folder.write("logo.wmf", QByteArray("\xD7\xCD\xC6\x9A", 4) + QByteArray(40, '\0'));
    const QString garbage = folder.write("broken.jpg", "not a picture at all");
    // A missing file has its own error number; the two files that exist but cannot be read as
    // pictures share the other.
    const struct { QString name; int number; } failures[] = {
        {folder.file("missing.bmp"), 53},
        {metafile, 481},
        {garbage, 481},
    };
    for (const auto &f : failures) {
        try {
            pv.SetFileName(f.name);
            // Reached only when the load returns without throwing.
            ADD_FAILURE() << f.name.toStdString() << " loaded";
        } catch (const ControlError &e) {
            EXPECT_EQ(e.number, f.number) << f.name.toStdString();
            EXPECT_TRUE(e.description.contains(f.name));
        }
        // Name and picture are checked as a pair after each failure: neither may change without
        // the other.
        EXPECT_EQ(pv.FileName(), big);
        EXPECT_EQ(pv.Picture().size(), QSize(200, 150));
    }

    pv.SetAutoSize(true);
    // The contents rectangle leaves out any frame of the label, so the label itself may be larger
    // than the picture; the view, having no check box here, takes the label's size.
    EXPECT_EQ(pv.picMain->contentsRect().size(), QSize(200, 150));
    EXPECT_EQ(pv.size(), pv.picMain->size());

    pv.SetFileName("");
    EXPECT_TRUE(pv.Picture().isNull());
    EXPECT_EQ(pv.FileName(), "");
}

TEST(PicView, RightButtonOpensTheMenuOnlyWithChangeMenu)
{
    PicView pv;
    pv.resize(100, 80);
    pv.SetCaption("Photo");
    pv.SetHasCheck(true);
    pv.show();
    QSignalSpy down(&pv, &PicView::MouseDown);

    // The click point is in the label's coordinates. With a box 20 pixels high, Y 10 would be
    // reported as 30.
    WindowInput::click(pv.picMain, Qt::RightButton, {}, QPoint(5, 10));
    EXPECT_FALSE(pv.mnuMain->isVisible());
    ASSERT_EQ(down.count(), 1);
    // Button 2 (right), no shift, Y in the view's own coordinates: below the check box.
    EXPECT_EQ(down[0], QVariantList({2, 0, 5, 10 + pv.chkMain->height()}));

    pv.SetChangeMenu(true);
    WindowInput::click(pv.picMain, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 10));
    EXPECT_TRUE(pv.mnuMain->isVisible());
    // Shift turns the second argument from 0 to 1; the press is still signalled when the menu
    // opens.
    EXPECT_EQ(down[1], QVariantList({2, 1, 5, 10 + pv.chkMain->height()}));
    pv.mnuMain->hide();
}

TEST(PicView, ChangePictureFileRemembersTheFolderAndReportsAFailedLoad)
{
    TempFolder folder;
    ScriptedPrompts prompts;
    PicView pv;
    pv.resize(100, 80);
    pv.SetChangeMenu(true);
    pv.show();
    const QString first = writePicture(folder, "first.bmp", QSize(30, 20));
    const QString second = writePicture(folder, "second.bmp", QSize(60, 10), Qt::blue);
    pv.SetFileName(first);

    // The answer is queued first because the dialog asks for it while the menu click is being
    // handled.
    prompts.choose(second);
    WindowInput::click(pv.picMain, Qt::RightButton, {}, QPoint(5, 5));
    clickMenuItem(pv.mnuMain, pv.mnuChange);
    ASSERT_EQ(prompts.seen().size(), 1);
    const PromptRequest dialog = prompts.seen()[0];
    EXPECT_EQ(dialog.kind, PromptKind::OpenFile);
    EXPECT_EQ(dialog.title, "Select a Picture File to Display");
    EXPECT_EQ(dialog.filter, "All Image Files|*.bmp;*.jpg;*.gif;*.ico;*.cur;*.wmf|All Files (*.*)|*.*");
    EXPECT_EQ(dialog.defaultText, first) << "the dialog starts at the file shown";
    EXPECT_EQ(pv.FileName(), second);
    EXPECT_EQ(pv.Picture().size(), QSize(60, 10));
    // The folder is stored under the dialog's title as its key.
    EXPECT_EQ(SettingsStore::get("davuvava", "LastPath", "Select a Picture File to Display"), folder.path());

    // A chosen file that does not load is reported; the picture and its name stay.
    const QString broken = folder.write("broken.gif", "GIF? no");
    // Two answers: the file for the dialog, then OK for the message about the failed load.
    prompts.choose(broken).ok();
    WindowInput::click(pv.picMain, Qt::RightButton, {}, QPoint(5, 5));
    clickMenuItem(pv.mnuMain, pv.mnuChange);
    // The list of prompts runs on through the test: one from the first change, then this dialog
    // and its message, which is element 2.
    ASSERT_EQ(prompts.seen().size(), 3);
    EXPECT_EQ(prompts.seen()[2].title, "Change Picture File");
    EXPECT_TRUE(prompts.seen()[2].text.contains(broken));
    EXPECT_EQ(pv.FileName(), second);
    EXPECT_EQ(pv.Picture().size(), QSize(60, 10));

    // Cancelling the dialog changes nothing.
    prompts.cancel();
    WindowInput::click(pv.picMain, Qt::RightButton, {}, QPoint(5, 5));
    clickMenuItem(pv.mnuMain, pv.mnuChange);
    EXPECT_EQ(pv.FileName(), second);
}

TEST(PicView, ViewPictureFileOffersTheNameForTheClipboard)
{
    ScriptedPrompts prompts;
    PicView pv;
    pv.SetChangeMenu(true);
    pv.show();
    // Known text put there first shows whether the answer made the view write to the clipboard.
    QGuiApplication::clipboard()->setText("before");

    prompts.yes();
    WindowInput::click(pv.picMain, Qt::RightButton, {}, QPoint(5, 5));
    clickMenuItem(pv.mnuMain, pv.mnuView);
    ASSERT_EQ(prompts.seen().size(), 1);
    // No file was loaded, so nothing stands between the line breaks where the name would go.
    EXPECT_EQ(prompts.seen()[0].text, "The File Currently Displayed is:\n\n\n\n"
                                      "Would you like this information to be copied to the windows clipboard?");
    EXPECT_EQ(prompts.seen()[0].title, "View Picture File");
    EXPECT_EQ(prompts.seen()[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(prompts.seen()[0].icon, PromptIcon::Information);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");

    QGuiApplication::clipboard()->setText("kept");
    prompts.no();
    WindowInput::click(pv.picMain, Qt::RightButton, {}, QPoint(5, 5));
    clickMenuItem(pv.mnuMain, pv.mnuView);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}
