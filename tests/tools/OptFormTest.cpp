/*
 * Drives the grid options dialog by clicks and typing and checks that three things agree: the text
 * in its boxes, its sample grid, and what lands in the options INI file. The fixture deletes that
 * file and then builds a dialog, so a test that wants stored values must write them first and
 * build a second dialog of its own. Each test that sends input shows its dialog beforehand,
 * because clicks and keys go through the window. Stored values are read back through the shared
 * options object and compared as text.
 */
#include "grid/FMMisc.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowInput.h"
#include "tools/OptForm.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include <gtest/gtest.h>

namespace {
const QString section = QStringLiteral("GridOpts");

class OptFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(optionsPath()); // every test starts from the design values
        // Built after the removal, since a dialog picks up the stored options when it is
        // constructed.
        form = std::make_unique<OptForm>();
    }
    static QString optionsPath() { return FMMisc::GetFileMntOpts().INIFilePath(); }
    // A key that was never written reads as "missing", which keeps it apart from one stored empty.
    static QString option(const char *key) { return FMMisc::GetFileMntOpts().GetOpt(section, QLatin1String(key), QStringLiteral("missing")); }
    static QByteArray optionsBytes()
    {
        QFile f(optionsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("no file");
    }
    void typeSize(const QString &text)
    {
        WindowInput::retype(form->txtFontSize, text);
    }
    // Shows the options window as the program does, modal (it runs it with exec()), so that the
    // clicks and keys reach it through its window.
    static void open(OptForm &options)
    {
        options.setWindowModality(Qt::ApplicationModal);
        options.show();
        options.activateWindow();
        // A failed ASSERT leaves only this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&options));
    }
    double sampleSize() const { return form->grdSample->font().pointSizeF(); }

    ScriptedPrompts prompts;
    std::unique_ptr<OptForm> form;
};
} // namespace

TEST_F(OptFormTest, BiggerAndSmallerStepTheFontSizeByOne)
{
    struct Case {
        const char *start;
        // A pointer to member, so the table names a button without a dialog; the loop applies it
        // to the form.
        QPushButton *OptForm::*button;
        const char *result;
    } cases[] = {
        {"6", &OptForm::cmdSmaller, "5"},
        {"5", &OptForm::cmdSmaller, "5"},   // not below 5
        {"72", &OptForm::cmdBigger, "73"},
        {"9.5", &OptForm::cmdBigger, "10.5"},
        {"big", &OptForm::cmdBigger, "big"}, // no number, no change
    };
    ASSERT_NO_FATAL_FAILURE(open(*form));
    for (const Case &c : cases) {
        typeSize(QLatin1String(c.start));
        WindowInput::click((*form).*c.button);
        EXPECT_EQ(form->txtFontSize->text(), QLatin1String(c.result)) << c.start;
    }
    // The last row, "big", never reaches the sample: it still has the 10.5 that the row before
    // made from 9.5.
    EXPECT_DOUBLE_EQ(sampleSize(), 10.5);
}

TEST_F(OptFormTest, OnlyASizeAboveFourReachesTheSample)
{
    EXPECT_DOUBLE_EQ(sampleSize(), 11.25); // the design value, nothing stored yet
    EXPECT_EQ(form->txtFontSize->text(), QStringLiteral("11.25"));
    ASSERT_NO_FATAL_FAILURE(open(*form));
    // Exactly 4 is outside the range, so the sample keeps 11.25 while the box shows 4; 4.5 is then
    // taken.
    typeSize(QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(sampleSize(), 11.25);
    typeSize(QStringLiteral("4.5"));
    EXPECT_DOUBLE_EQ(sampleSize(), 4.5);
    EXPECT_DOUBLE_EQ(form->Sample().FontSize, 4.5);
}

TEST_F(OptFormTest, ResetToDefaultsAndOkStoresTheDefaults)
{
    ASSERT_NO_FATAL_FAILURE(open(*form));
    // Every setting is moved off its default first, so that the reset has something to undo in
    // each.
    form->cmbCell->setCurrentIndex(3);
    form->cmbFixed->setCurrentIndex(0);
    WindowInput::click(form->lblColor[1]);
    // Red sits in the low byte of the colour number, so pure red is 0xFF.
    EXPECT_EQ(form->Sample().BackColor, 0xFF);
    EXPECT_TRUE(form->grdSample->showGrid());
    typeSize(QStringLiteral("20"));

    WindowInput::click(form->cmdDefaults);
    EXPECT_EQ(form->cmbCell->currentText(), QStringLiteral("None"));
    EXPECT_FALSE(form->grdSample->showGrid());
    EXPECT_EQ(form->cmbFixed->currentText(), QStringLiteral("Inset"));
    EXPECT_EQ(form->txtFontSize->text(), QStringLiteral("11.25"));
    WindowInput::click(form->cmdOK);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The two line styles are stored as list positions, not captions: None is 0 and Inset is 2.
    EXPECT_EQ(option("CellLines"), QStringLiteral("0"));
    EXPECT_EQ(option("FixedLines"), QStringLiteral("2"));
    // A system colour has the top bit set and is written as a signed 32-bit decimal: 0x80000005
    // becomes -2147483643.
    EXPECT_EQ(option("BackColor"), QStringLiteral("-2147483643"));
    EXPECT_EQ(option("FontSize"), QStringLiteral("11.25"));
}

TEST_F(OptFormTest, StoredOptionsAreShownAndCancelLeavesThemAlone)
{
    const CINIOpts opts = FMMisc::GetFileMntOpts();
    opts.SetOpt(section, QStringLiteral("CellLines"), QStringLiteral("1"));
    opts.SetOpt(section, QStringLiteral("FixedLines"), QStringLiteral("3"));
    opts.SetOpt(section, QStringLiteral("BackColor"), QStringLiteral("65535"));
    opts.SetOpt(section, QStringLiteral("FontSize"), QStringLiteral("9.3333"));
    // Taken after the four writes and before the second dialog exists, so a write at construction,
    // on a change or at Cancel would show up.
    const QByteArray before = optionsBytes();

    // The fixture's form was built while no options were stored, so a new one is needed to show
    // these.
    OptForm stored;
    EXPECT_EQ(stored.cmbCell->currentText(), QStringLiteral("Flat"));
    EXPECT_EQ(stored.cmbFixed->currentText(), QStringLiteral("Raised"));
    EXPECT_EQ(stored.Sample().BackColor, 0xFFFF);
    // 65535 is 0x00FFFF: red 255 in the low byte, green 255 in the next, blue 0.
    EXPECT_EQ(stored.grdSample->palette().color(QPalette::Base), QColor(255, 255, 0)); // yellow
    EXPECT_EQ(stored.txtFontSize->text(), QStringLiteral("9.3333"));

    ASSERT_NO_FATAL_FAILURE(open(stored));
    stored.cmbCell->setCurrentIndex(2);
    WindowInput::click(stored.lblColor[2]);
    // The sample follows a swatch at once, before OK or Cancel.
    EXPECT_EQ(stored.grdSample->palette().color(QPalette::Base), QColor(0, 0, 255)); // blue
    WindowInput::click(stored.cmdSmaller);
    WindowInput::click(stored.cmdCancel);
    EXPECT_EQ(stored.result(), QDialog::Rejected);
    EXPECT_EQ(optionsBytes(), before);
}

TEST_F(OptFormTest, ASwatchAndAFractionalSizeAreStoredAsNumbers)
{
    ASSERT_NO_FATAL_FAILURE(open(*form));
    WindowInput::click(form->lblColor[9]); // the system's active title bar
    typeSize(QStringLiteral("10.123456"));
    WindowInput::click(form->cmdOK);
    EXPECT_EQ(option("BackColor"), QStringLiteral("-2147483646"));
    // The size is rounded, not cut: 10.123456 gives 10.1235, where cutting would give 10.1234.
    EXPECT_EQ(option("FontSize"), QStringLiteral("10.1235"));
}

// A font size text that is not one whole number of points above 4 is refused at OK with a
// message naming the box, and the window stays open with nothing stored; a size typed then is
// stored as typed.
TEST_F(OptFormTest, AFontSizeThatIsNoUsableSizeIsRefusedAtOk)
{
    ASSERT_NO_FATAL_FAILURE(open(*form));
    // Several of these begin with a usable number, so reading only the leading digits would
    // wrongly take "14x25" as 14 or "9 pt" as 9. "4" is the excluded limit.
    for (const char *typed : {"14x25", "ab", "7b", "1.2.3", "- 5", "-5", "4", "9 pt", ""}) {
        SCOPED_TRACE(typed);
        typeSize(QLatin1String(typed));
        // The answer is lined up before the click that raises the message.
        prompts.ok();
        WindowInput::click(form->cmdOK);
        EXPECT_EQ(prompts.texts(), QStringList{"Font Size: \"" + QLatin1String(typed) +
                                               "\" is not a font size: type a number of points above 4. It is not "
                                               "taken."});
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(option("FontSize"), "missing");
        // Cleared each round, so that the next comparison sees one message and the final check
        // sees none.
        prompts.clear();
    }
    typeSize(QStringLiteral("14.00"));
    WindowInput::click(form->cmdOK);
    EXPECT_TRUE(prompts.seen().isEmpty());
    // The text passes through a number on its way to the file, so "14.00" comes back as "14".
    EXPECT_EQ(option("FontSize"), "14");
}
