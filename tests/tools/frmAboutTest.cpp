/*
 * Opens the About window over the fixture's grid and follows it from its labels, through the help
 * it opens, to its closing.
 */
#include "ToolsFixture.h"

#include "tools/HelpForm.h"
#include "tools/frmAbout.h"
#include "support/WindowInput.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

TEST_F(ToolsFixture, AboutNamesTheProgramAndItsVersionAndOpensTheHelp)
{
    // Written before the Help button is clicked, as the help window's text is compared with it;
    // the CR LF comes back as a single line feed.
    folder.write("stftool.hlp", "General help\r\n");
    frmAbout *about = frmAbout::ShowFor(&grid);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About DAVUVAVA"));
    EXPECT_EQ(about->lblTitle->text(), QStringLiteral("DAVUVAVA"));
    EXPECT_EQ(about->lblVersion->text(), QStringLiteral("Version 1.0.0"));
    EXPECT_FALSE(about->lblDescription->text().isEmpty());
    EXPECT_EQ(frmAbout::ShowFor(&grid), about); // one window

    WindowInput::click(about->cmdHelp);
    ASSERT_NE(HelpForm::current(), nullptr);
    EXPECT_TRUE(HelpForm::current()->isVisible());
    EXPECT_EQ(HelpForm::current()->txtGeneral->toPlainText(), QStringLiteral("General help\n"));
    delete HelpForm::current();

    QPointer<frmAbout> closing(about); // OK closes it, and a closed About window deletes itself
    WindowInput::click(about->cmdOK);
    EXPECT_TRUE(closing.isNull() || !closing->isVisible());
    // The pointer is null if the window is already gone, and deleting null does nothing.
    delete closing.data();
}
