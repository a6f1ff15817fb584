#include "screens/ImgParser.h"
#include "screens/ScreenControls.h"
#include "screens/core/ScreenValues.h"

#include "grid/ColumnTable.h"
#include "grid/FileTools.h"
#include "support/ScriptedPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QSet>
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

namespace {
// The codes the ticketing and pricing rules read in a field shown by a list or a check box of
// a demo screen ("" where a rule reads a blank field its own way).
struct RuleCodes {
    int order;
    QStringList codes;
};
struct ScreenCodes {
    DemoScreen screen;
    std::vector<RuleCodes> fields;
};
const ScreenCodes screenCodes[] = {
    {demoScreens[0],
     {{54, {}},              // truck type: only its first letter, into the zone
      {26, {"G", "T"}},      // weigh mode: G gross first, set back to T
      {35, {"I", "O"}},      // direction
      {28, {"S", "A"}},      // FOB restricted: S FOB only, A delivered only
      {9, {"M", "S"}},       // tare typed by hand or from the scale
      {19, {"Y"}},           // state certified
      {33, {"Y"}},           // FOB preset
      {74, {"Y"}}}},         // ticket kept
    {demoScreens[1],
     {{5, {"PAID", "CASH", "COD"}}, // pay type
      {27, {}},                     // when invoiced
      {31, {"Y"}},                  // charge
      {20, {"M"}},                  // metric tickets
      {36, {"N"}},                  // show time back: N hides it
      {37, {}}}},                   // own description
    {demoScreens[2],
     {{10, {"C"}},                  // status: C closed
      {31, {}},                     // contract type
      {135, {}},                    // direction
      {9, {"S", "A"}},              // FOB restricted
      {104, {"Y", "J"}},            // zone mode
      {32, {"G", "Y", "B", ""}},    // tax code: blank takes the plant's default
      {11, {"Y"}},                  // truck delivery
      {45, {"L"}},                  // freight lump: the zone's L
      {48, {"Y"}},                  // surcharge
      {51, {}},                     // hauler
      {52, {}},                     // no hauler
      {41, {}},                     // minimum tons
      {33, {"Y"}},                  // tax freight
      {99, {"M"}}}},                // metric tickets
    {demoScreens[3],
     {{6, {"TN", "T", "TO", "", "LB", "EA", "CY"}}, // unit: tons (blank too), pounds, each, yards
      {15, {"L", "Y"}},                              // lump
      {58, {"N"}}}},                                 // taxable: N exempt
    {demoScreens[4],
     {{26, {"L", "A", "M", "Z", "F", "Y"}}, // price type
      {24, {"Y", "A", "C"}},                // trucking included
      {19, {}},                             // add-on 1: an amount and its kind
      {28, {"L"}},                          // lump
      {25, {"Y"}}}},                        // zero price is fine
    {demoScreens[5],
     {{11, {"Y", "O", "P", "D", "M"}}, // FOB or delivered
      {106, {"M", "S"}}}},             // weight typed by hand
};

// The values a field holds in the records of a data file, blanks around taken off.
QSet<QString> dataCodes(const QString &datFile, const ColumnTable &layout, int col)
{
    QFile file(datFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    lines.removeFirst(); // the header
    QSet<QString> codes;
    for (const QByteArray &line : std::as_const(lines))
        if (line.size() > 1)
            codes.insert(QString::fromLatin1(line.mid(layout.ReadStart(col) - 1, layout.ReadLength(col))).trimmed());
    return codes;
}
} // namespace

// Every list of a demo screen offers exactly the codes its field holds in the demo data and the
// codes the rules read; a check box's pair holds them all; a list button offers every value its
// field holds.
TEST(DemoPlantScreens, ListsAndCheckBoxesOfferTheCodesOfTheDataAndTheRules)
{
    for (const ScreenCodes &s : screenCodes) {
        const DemoScreen &d = s.screen;
        const QString img = FileTools::CompanionName(kDemo + QLatin1String(d.dat), QStringLiteral("img"), QStringLiteral("i"));
        SCOPED_TRACE(img.toStdString());
        ScriptedPrompts prompts;
        QWidget host;
        host.setFont(ScreenFieldFont());
        ImgParser parser;
        parser.ParseFile(img, &host, false);
        ColumnTable layout;
        ASSERT_TRUE(layout.ReadLayoutFile(kDemo + QLatin1String(d.layout), d.recordLength));

        QSet<int> checked;
        for (const RuleCodes &f : s.fields) {
            SCOPED_TRACE(f.order);
            checked.insert(f.order);
            QWidget *w = parser.GetField(QString::number(f.order));
            ASSERT_TRUE(w);
            const int col = layout.ColNumberFromField(QString::number(f.order));
            const QSet<QString> held = dataCodes(kDemo + QLatin1String(d.dat), layout, col);
            QSet<QString> wanted = held;
            for (const QString &code : f.codes)
                wanted.insert(code);
            QSet<QString> offered;
            if (auto *list = qobject_cast<QComboBox *>(w)) {
                for (int i = 0; i < list->count(); ++i)
                    offered.insert(parser.ListDataValue(w, i).trimmed());
                EXPECT_EQ(offered, wanted);
            } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
                const auto [on, off] = ScreenValues::CheckPair(parser.GetAddedInfo(w, QStringLiteral("CheckVal")));
                offered = {on.trimmed(), off.trimmed()};
                EXPECT_TRUE(offered.contains(wanted)) << QStringList(offered.values()).join(',').toStdString();
            } else if (auto *button = qobject_cast<ScreenListButton *>(w)) {
                for (int i = 0; i < button->Lists().OutputCount(); ++i)
                    offered.insert(button->OutputList(i).trimmed());
                wanted.remove(QString()); // no add-on: nothing chosen
                EXPECT_TRUE(offered.contains(wanted)) << QStringList(offered.values()).join(',').toStdString();
            } else {
                ADD_FAILURE() << "field " << f.order << " is no list or check box";
            }
        }
        // Every list and check box of the screen is in the table.
        for (QWidget *w : host.findChildren<QWidget *>()) {
            const bool choice = qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w) ||
                                qobject_cast<ScreenListButton *>(w);
            if (choice && !w->property("Tag").toString().isEmpty())
                EXPECT_TRUE(checked.contains(w->property("Tag").toInt())) << w->objectName().toStdString();
        }
    }
}
