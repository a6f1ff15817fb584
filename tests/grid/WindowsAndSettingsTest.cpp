/*
 * Exercises settings, window placement, topmost windows and outline drawing against the real Qt
 * application object. The settings and placement tests write text into SettingsStore and read it
 * back, through the code under test or directly, so each uses its own section or window name.
 * Positions are stored in twips and compared in pixels, at 15 twips per pixel. The outline tests
 * paint into an off-screen image and read single pixels, with a palette that gives each edge shade
 * its own colour.
 */
#include "grid/Outlines.h"
#include "grid/RegOpts.h"
#include "grid/TopMost.h"
#include "grid/WindowPos.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

// The application name is passed by reference: an empty one is filled in by the call, on saving
// and on reading alike, so both calls reach the same stored value.
TEST(RegOpts, EmptyApplicationNameBecomesTheExecutableName)
{
    QString app;
    RegOpts::SaveRegSetting("Editor", "Path", "/usr/bin/ed", app);
    EXPECT_EQ(app, SettingsStore::executableName());
    EXPECT_EQ(SettingsStore::get("davuvava", "Editor", "Path"), "/usr/bin/ed");

    QString other;
    EXPECT_EQ(RegOpts::GetRegSetting("Editor", "Path", "none", other), "/usr/bin/ed");
    EXPECT_EQ(other, "davuvava");

    // The same section and key under another application name is a separate entry: the last read
    // below, which names no application, still finds the first path.
    RegOpts::SaveRegSetting("Editor", "Path", "vi", "QUV");
    EXPECT_EQ(RegOpts::GetRegSetting("Editor", "Path", "notepad", "QUV"), "vi");
    EXPECT_EQ(RegOpts::GetRegSetting("Editor", "Missing", "notepad", "QUV"), "notepad");
    EXPECT_EQ(RegOpts::GetRegSetting("Editor", "Path"), "/usr/bin/ed");
}

// 123 pixels times 15 is 1845 twips and 45 times 15 is 675; the object name forms the key.
TEST(WindowPos, SavesTwipsAndRestoresThem)
{
    ASSERT_EQ(QApplication::primaryScreen()->logicalDotsPerInch(), 96.0) << "the figures assume 15 twips per pixel";
    QWidget w;
    w.setObjectName("frmReplace");
    w.resize(200, 100);
    w.move(123, 45);
    WindowPos::SaveWindowPos(w);
    EXPECT_EQ(SettingsStore::get("davuvava", "WindowPos", "frmReplace Left"), "1845");
    EXPECT_EQ(SettingsStore::get("davuvava", "WindowPos", "frmReplace Top"), "675");

    // Moved away first, so that the position checked can only come from the store.
    w.move(0, 0);
    WindowPos::RestoreWindowPos(w);
    EXPECT_EQ(w.pos(), QPoint(123, 45));

    // Fractions of a twip as a single-precision text may stand in the store.
    SettingsStore::save("davuvava", "WindowPos", "frmReplace Left", "1234.5");
    // 1234.5 / 15 is 82.3, which lands on pixel 82; Top still holds 675 from the save above.
    WindowPos::RestoreWindowPos(w);
    EXPECT_EQ(w.pos(), QPoint(82, 45));
}

TEST(WindowPos, NeverSavedWindowIsCentred)
{
    QWidget w;
    w.setObjectName("frmNeverSaved");
    // Odd sizes leave a half pixel on an even screen, so the rounding shows: 299.5 goes to the
    // even 300.
    w.resize(201, 101);
    WindowPos::RestoreWindowPos(w);
    const QSize screen = w.screen()->geometry().size();
    // Two halves in twips: (800 * 15) / 2 - (201 * 15) / 2 = 4492.5 twips, 299.5 pixels.
    EXPECT_EQ(w.pos(), QPoint(static_cast<int>(std::nearbyint((screen.width() - 201) / 2.0)),
                              static_cast<int>(std::nearbyint((screen.height() - 101) / 2.0))));
}

// A place saved on a larger screen, or a window grown since its place was saved, opens wholly on
// the screen: moved as little as it takes, and made smaller where it is larger than the screen. A
// place far beyond any screen is read without overflow.
TEST(WindowPos, ARestoredWindowStandsWhollyOnTheScreen)
{
    // QRect::right() and bottom() are the last pixels inside, so a window 200 wide that touches
    // the right edge starts at right() - 199.
    const QRect room = QApplication::primaryScreen()->availableGeometry();
    const auto twips = [](int pixels) { return QString::number(pixels * 15); };
    // left and top are the stored texts in twips, placed is the expected rectangle in pixels:
    // "450" and "600" give 30 and 40.
    const struct {
        const char *name;
        QSize size;
        QString left, top;
        QRect placed;
    } cases[] = {
        {"where it fits", {200, 100}, "450", "600", {30, 40, 200, 100}},
        {"right of and below the screen", {200, 100}, twips(room.right() - 50), twips(room.bottom() - 50),
         {room.right() - 199, room.bottom() - 99, 200, 100}},
        {"left of and above the screen", {200, 100}, "-4500", "-600", {room.left(), room.top(), 200, 100}},
        {"taller than the screen", {200, room.height() + 100}, "150", "150", {10, room.top(), 200, room.height()}},
        {"beyond 32 bits", {200, 100}, "1000000000000", "-45000000000000000000000000000000000000000",
         {room.right() - 199, room.top(), 200, 100}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget w;
        // Every case uses the same name, so both keys are overwritten before each restore.
        w.setObjectName("frmOnScreen");
        w.resize(c.size);
        SettingsStore::save("davuvava", "WindowPos", "frmOnScreen Left", c.left);
        SettingsStore::save("davuvava", "WindowPos", "frmOnScreen Top", c.top);
        WindowPos::RestoreWindowPos(w);
        EXPECT_EQ(QRect(w.pos(), w.size()), c.placed);
    }
}

TEST(TopMost, StaysWhereItIs)
{
    QWidget shown;
    shown.setGeometry(40, 50, 300, 200);
    shown.show();
    const QRect before = shown.geometry();
    // Qt hides a visible widget when its window flags change, so it has to be shown again at its
    // old geometry; a hidden one must stay hidden.
    TopMost::MakeTopMost(shown);
    EXPECT_TRUE(shown.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(shown.isVisible());
    EXPECT_EQ(shown.geometry(), before);

    QWidget hidden;
    TopMost::MakeTopMost(hidden);
    EXPECT_TRUE(hidden.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(hidden.isVisible());
}

namespace {
// A canvas at 96 DPI (15 twips per pixel) and a palette whose edge colours differ.
struct Canvas {
    // The palette belongs to the whole application, so the old one is kept here and put back by
    // the destructor. Where two canvases live in one test, the later is destroyed first and the
    // original palette returns last.
    Canvas() : image(40, 40, QImage::Format_RGB32), old(QGuiApplication::palette())
    {
        // 3780 dots per metre times 0.0254 is 96 DPI.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.fill(Qt::gray);
        QPalette pal = old;
        pal.setColor(QPalette::Light, Qt::white);
        pal.setColor(QPalette::Midlight, Qt::yellow);
        pal.setColor(QPalette::Dark, Qt::blue);
        pal.setColor(QPalette::Shadow, Qt::black);
        QGuiApplication::setPalette(pal);
    }
    ~Canvas() { QGuiApplication::setPalette(old); }
    void draw(int left, int top, int width, int height, int edge, int flags)
    {
        // The painter ends with this call, before any pixel is read or the resolution changed.
        QPainter p(&image);
        Outlines::DrawOutline(p, left, top, width, height, edge, flags);
    }
    QColor at(int x, int y) const { return image.pixelColor(x, y); }
    QImage image;
    QPalette old;
};
} // namespace

// Each edge is two rings one pixel wide: the outer on pixels 10 and 29, the inner on 11 and 28.
// Samples are taken halfway along a side, clear of the corners, and just outside and in the
// middle, where the gray must remain. Etched combines a sunken outer ring with a raised inner one.
TEST(Outlines, RaisedAndSunkenRings)
{
    const struct {
        int edge;
        QColor outerTopLeft, innerTopLeft, innerBottomRight, outerBottomRight;
    } cases[] = {
        {Outlines::EdgeRaised, Qt::yellow, Qt::white, Qt::blue, Qt::black},
        {Outlines::EdgeSunken, Qt::blue, Qt::black, Qt::yellow, Qt::white},
        {Outlines::EdgeEtched, Qt::blue, Qt::white, Qt::blue, Qt::white},
    };
    for (const auto &c : cases) {
        Canvas canvas;
        // Twips 150..450 are pixels 10..30, the right and bottom edges exclusive.
        canvas.draw(150, 150, 300, 300, c.edge, Outlines::SidesAll);
        EXPECT_EQ(canvas.at(10, 20), c.outerTopLeft) << c.edge;
        EXPECT_EQ(canvas.at(20, 10), c.outerTopLeft) << c.edge;
        EXPECT_EQ(canvas.at(11, 20), c.innerTopLeft) << c.edge;
        EXPECT_EQ(canvas.at(28, 20), c.innerBottomRight) << c.edge;
        EXPECT_EQ(canvas.at(29, 20), c.outerBottomRight) << c.edge;
        EXPECT_EQ(canvas.at(20, 29), c.outerBottomRight) << c.edge;
        EXPECT_EQ(canvas.at(9, 20), QColor(Qt::gray)) << c.edge;
        EXPECT_EQ(canvas.at(30, 20), QColor(Qt::gray)) << c.edge;
        EXPECT_EQ(canvas.at(20, 20), QColor(Qt::gray)) << c.edge;
    }
}

TEST(Outlines, OnlyTheGivenSidesAndHalfPixelsToEven)
{
    Canvas canvas;
    // One side still gets both its rings, while the top and right stay gray.
    canvas.draw(150, 150, 300, 300, Outlines::EdgeRaised, Outlines::SideLeft);
    EXPECT_EQ(canvas.at(10, 20), QColor(Qt::yellow));
    EXPECT_EQ(canvas.at(11, 20), QColor(Qt::white));
    EXPECT_EQ(canvas.at(20, 10), QColor(Qt::gray));
    EXPECT_EQ(canvas.at(29, 20), QColor(Qt::gray));

    // At 144 DPI (10 twips per pixel) 25 twips is 2.5 pixels and 225 twips 22.5: both go to
    // the even pixel, 2 and 22 (the right edge exclusive).
    Canvas halves;
    // Replaces the constructor's resolution before drawing: 5669 times 0.0254 is 144 DPI.
    halves.image.setDotsPerMeterX(5669);
    halves.image.setDotsPerMeterY(5669);
    // The right edge is 25 + 200 = 225 twips, so the last pixel drawn is 21. RaisedOuter draws a
    // single ring, which leaves pixel 3 gray.
    halves.draw(25, 150, 200, 100, Outlines::RaisedOuter, Outlines::SidesAll);
    EXPECT_EQ(halves.at(1, 20), QColor(Qt::gray));
    EXPECT_EQ(halves.at(2, 20), QColor(Qt::yellow));
    EXPECT_EQ(halves.at(3, 20), QColor(Qt::gray));
    EXPECT_EQ(halves.at(21, 20), QColor(Qt::black));
    EXPECT_EQ(halves.at(22, 20), QColor(Qt::gray));
}
