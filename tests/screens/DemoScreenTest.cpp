// A small record screen made of the four controls, as a screen definition would build it: a
// tab strip with a page laid over its client rectangle, a picture view and a list button on
// the page, and the list button's chooser. Set DAVUVAVA_SCREENSHOT to a file name to keep a
// picture of it.
#include "screens/ListButton.h"
#include "screens/PicView.h"
#include "screens/TabControl.h"
#include "screens/frmListDlg.h"
#include "support/TempFolder.h"
#include "support/WindowInput.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString truckPicture(const TempFolder &folder)
{
    QImage image(180, 110, QImage::Format_RGB32);
    image.fill(QColor(200, 225, 245));
    QPainter p(&image);
    p.fillRect(0, 80, 180, 30, QColor(120, 120, 110));
    p.setBrush(QColor(230, 170, 30));
    p.drawRect(20, 35, 95, 45);
    p.drawRect(115, 50, 40, 30);
    p.setBrush(Qt::black);
    for (int x : {40, 95, 140})
        p.drawEllipse(QPoint(x, 82), 11, 11);
    p.end();
    const QString path = folder.file("truck.bmp");
    image.save(path);
    return path;
}

} // namespace

TEST(DemoScreen, TheFourControlsTogether)
{
    TempFolder folder;
    QWidget screen;
    screen.setWindowTitle("Trucks");
    screen.resize(560, 330);
    TabControl tabMain(&screen);
    tabMain.setGeometry(8, 8, 544, 314);
    tabMain.SetTabs(3);
    tabMain.SetTabNameList("General;Tare and Limits;Photo");

    // The page container lies on the strip's client rectangle.
    QWidget frmContain(&screen);
    frmContain.setGeometry(tabMain.ClientLeft(), tabMain.ClientTop(), tabMain.ClientWidth(), tabMain.ClientHeight());
    QLabel lblTruck("Truck:", &frmContain);
    lblTruck.move(12, 14);
    QLineEdit txtTruck("T104", &frmContain);
    txtTruck.setGeometry(90, 10, 80, 24);
    QLabel lblProducts("Products:", &frmContain);
    lblProducts.move(12, 54);
    ListButton lstMulti(&frmContain);
    lstMulti.setGeometry(90, 48, 140, 28);
    lstMulti.SetCaption("Products...");
    for (const char *line : {"01 Sand", "02 Gravel", "03 Stone", "04 Fill"}) {
        const QString text = QString::fromLatin1(line);
        lstMulti.AddOutput(text.left(2));
        lstMulti.AddItem(text.mid(3));
    }
    PicView picImage(&frmContain);
    picImage.setGeometry(300, 10, 200, 120);
    picImage.SetCaption("Photo");
    picImage.SetHasCheck(true);
    picImage.SetChangeMenu(true);
    picImage.SetFileName(truckPicture(folder));
    screen.show();
    frmContain.raise();

    const QRect body(tabMain.body()->mapTo(&screen, QPoint(0, 0)), tabMain.body()->size());
    EXPECT_TRUE(body.contains(frmContain.geometry())) << "the page lies inside the body";
    EXPECT_TRUE(frmContain.geometry().contains(picImage.geometry().translated(frmContain.pos())));
    EXPECT_TRUE(picImage.chkMain->isVisible());
    EXPECT_EQ(picImage.picMain->geometry(), QRect(0, picImage.chkMain->height(), 200, 120));

    // The chooser as the list button opens it, with two entries chosen.
    frmListDlg chooser;
    chooser.SetMultiSelect(false);
    chooser.SetChoiceList(QStringList({"Sand", "Gravel", "Stone", "Fill"}), 0);
    chooser.SetSelectedList({2});
    chooser.setWindowTitle(lstMulti.Caption());
    chooser.SetInfo(lstMulti.Info());
    chooser.setWindowModality(Qt::ApplicationModal);
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chooser));
    WindowInput::click(chooser.List1->viewport(), Qt::LeftButton, {}, chooser.List1->visualItemRect(chooser.List1->item(3)).center());
    WindowInput::click(chooser.cmdAdd);
    EXPECT_EQ(chooser.Selection(), QList<int>({2, 4}));

    const QPixmap left = screen.grab();
    const QPixmap right = chooser.grab();
    QImage shot(left.width() + right.width() + 10, qMax(left.height(), right.height()), QImage::Format_RGB32);
    shot.fill(Qt::darkGray);
    QPainter p(&shot);
    p.drawPixmap(0, 0, left);
    p.drawPixmap(left.width() + 10, 0, right);
    p.end();
    if (const QByteArray target = qgetenv("DAVUVAVA_SCREENSHOT"); !target.isEmpty())
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(target)));
}
