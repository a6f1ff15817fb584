#include "screens/ImgParser.h"

#include "grid/ColumnTable.h"
#include "grid/FileTools.h"
#include "support/ScriptedPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {
const QString kDemo = QStringLiteral(DAVUVAVA_SOURCE_DIR "/demo/");

struct DemoScreen {
    const char *dat, *layout;
    int recordLength;
};
const DemoScreen demoScreens[] = {
    {"stfTruck.dat", "stdTruck.rlf", 552}, {"stfcust.dat", "stdcust.rlf", 300}, {"stfJob.dat", "stdJob.rlf", 1016},
    {"stfpd.dat", "stdpd.rlf", 732},       {"stfjpd.dat", "stdjpd.rlf", 856},   {"stfsales.dat", "stdsales.rlf", 1056},
};
} // namespace

// Each screen file of the demo plant builds without a fault, and every field of its record
// layout has its control; text fields and lists are as wide as the layout's display size.
TEST(DemoPlantScreens, EachScreenFileParsesCleanlyAndAgreesWithItsLayout)
{
    for (const DemoScreen &d : demoScreens) {
        const QString img = FileTools::CompanionName(kDemo + QLatin1String(d.dat), QStringLiteral("img"), QStringLiteral("i"));
        SCOPED_TRACE(img.toStdString());
        ASSERT_TRUE(QFileInfo(img).isFile());
        ScriptedPrompts prompts; // a fault would be a message box
        QWidget host;
        host.setFont(ScreenFieldFont());
        ImgParser parser;
        QSignalSpy errors(&parser, &ImgParser::IMGError);
        QStringList searches, loadOnly;
        QObject::connect(&parser, &ImgParser::AddSearch, [&](const QString &p) { searches << p; });
        QObject::connect(&parser, &ImgParser::AddLoadOnly, [&](const QString &p) { loadOnly << p; });
        parser.ParseFile(img, &host, false);
        EXPECT_EQ(errors.count(), 0) << parser.MessageText().toStdString();
        EXPECT_FALSE(searches.isEmpty());
        // Only the sales file grows large enough to ask which records to load.
        EXPECT_EQ(loadOnly.size(), QLatin1String(d.dat) == QLatin1String("stfsales.dat") ? 1 : 0);

        ColumnTable layout;
        ASSERT_TRUE(layout.ReadLayoutFile(kDemo + QLatin1String(d.layout), d.recordLength));
        int lists = 0, checks = 0;
        for (int c = 0; c < layout.ColumnCount(); ++c) {
            const int n = layout.ColFieldNumber(c);
            QWidget *w = parser.GetField(QString::number(n));
            ASSERT_TRUE(w) << "field " << n << " " << layout.ColName(c).toStdString();
            EXPECT_EQ(w->property("Tag").toString(), QString::number(n));
            lists += qobject_cast<QComboBox *>(w) != nullptr;
            checks += qobject_cast<QCheckBox *>(w) != nullptr;
            if (w->objectName().startsWith(QLatin1String("txtField")) || qobject_cast<QComboBox *>(w))
                EXPECT_EQ(parser.GetFieldPadLength(n), layout.ColDisplaySize(c)) << layout.ColName(c).toStdString();
        }
        EXPECT_EQ(parser.OrderCount(), layout.ColFieldNumber(layout.GetLastCol()));
        EXPECT_GT(lists + checks, 0);
    }
}
