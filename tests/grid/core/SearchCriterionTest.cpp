// The advanced search's criterion, case by case, without a window.
#include "grid/core/CSearch.h"

#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// Builds a criterion from plain values. The meaning of info1 depends on the type: for a single
// value, 0 is Beginning With for words, Equal to for numbers and Before for dates. Eval is handed
// the cell's text directly, so the field number can stay 0.
CSearch criterion(int type, int options, int info1, const QString &txt1, const QString &txt2 = QString(),
                  const QStringList &list = {})
{
    CSearch c;
    // The casts are made here once, so that the case table can pass plain numbers, among them
    // values outside the valid ones such as type -1 or option 3.
    c.SearchType = static_cast<qint16>(type);
    c.Field = 0;
    c.Options = static_cast<qint16>(options);
    c.Info1 = static_cast<qint16>(info1);
    c.txt1 = txt1;
    c.txt2 = txt2;
    c.List = list;
    return c;
}

// Values for SearchType. A new criterion holds -1 instead, which matches nothing until a type is
// set.
enum { Word = 0, Numeric = 1, Date = 2 };
// Values for Options. List here is the number 2, while c.List is the member that holds the items.
enum { Single = 0, Range = 1, List = 2 };

struct Case {
    const char *name;
    CSearch search;
    QString cell;
    bool matches;
};

} // namespace

// Word searches ignore case. ST begins a word in RED STONE but not in ASTER, where it stands
// inside one. Equal to drops the blanks around both texts, so SAND between blanks matches sand
// followed by blanks. A word range includes its bounds but goes by the whole text: DA sorts after
// D and falls outside B to D. A comparison or option number outside the known ones gives no match,
// and neither does an empty list.
TEST(SearchCriterion, EachKindOfSearchAgainstCellTexts)
{
    // For numbers, 12abc counts as 12 and lies in 10 to 20. An empty cell counts as 0 and so lies
    // in 0 to 5. For dates, 01/01/30 is in 1930 and 12/31/29 in 2029, so the second comes after
    // the first. An upper bound of 99/99/99 still admits 12/31/2099. A list passes over an item
    // that is no date and goes on to the others, but a range with such a bound matches nothing.
    const Case cases[] = {
        // Words: an empty value begins and is contained in every text.
        {"Beginning With, empty value", criterion(Word, Single, 0, ""), "GRAVEL", true},
        {"Beginning With, empty value, empty cell", criterion(Word, Single, 0, ""), "", true},
        {" Containing, empty value", criterion(Word, Single, 2, ""), "SAND", true},
        {"Beginning With GR, any case", criterion(Word, Single, 0, "GR"), "gravel", true},
        {"Beginning With, value longer than the cell", criterion(Word, Single, 0, "GRAVEL"), "GRA", false},
        {"Beginning Any Word With ST: STONE", criterion(Word, Single, 1, "ST"), "STONE", true},
        {"Beginning Any Word With ST: RED STONE", criterion(Word, Single, 1, "ST"), "RED STONE", true},
        {"Beginning Any Word With ST: red stone", criterion(Word, Single, 1, "ST"), "red stone", true},
        {"Beginning Any Word With ST: ASTER", criterion(Word, Single, 1, "ST"), "ASTER", false},
        {" Containing AVE", criterion(Word, Single, 2, "AVE"), "gravel", true},
        {" Containing XY", criterion(Word, Single, 2, "XY"), "gravel", false},
        {" Equal to SAND between blanks: SAND", criterion(Word, Single, 3, "  SAND "), "SAND", true},
        {" Equal to SAND between blanks: sand and blanks", criterion(Word, Single, 3, "  SAND "), "sand     ", true},
        {" Equal to SAND between blanks: SANDY", criterion(Word, Single, 3, "  SAND "), "SANDY", false},
        {"word comparison 4", criterion(Word, Single, 4, ""), "SAND", false},
        {"word range B to D: B", criterion(Word, Range, 0, "B", "D"), "B", true},
        {"word range B to D: d", criterion(Word, Range, 0, "B", "D"), "d", true},
        {"word range B to D: CLAY", criterion(Word, Range, 0, "B", "D"), "CLAY", true},
        {"word range B to D: DA", criterion(Word, Range, 0, "B", "D"), "DA", false},
        {"word range B to D: A", criterion(Word, Range, 0, "B", "D"), "A", false},
        {"word list A, B: b", criterion(Word, List, 3, "", "", {"A", "B"}), "b ", true},
        {"word list A, B: C", criterion(Word, List, 3, "", "", {"A", "B"}), "C", false},
        {"word list, empty", criterion(Word, List, 0, "", "", {}), "A", false},
        {"word option 3", criterion(Word, 3, 0, ""), "A", false},

        // Numbers: the leading number of each text, none counting as 0.
        {"numeric range 10 to 20: 10", criterion(Numeric, Range, 0, "10", "20"), "10", true},
        {"numeric range 10 to 20: 20", criterion(Numeric, Range, 0, "10", "20"), "20", true},
        {"numeric range 10 to 20: 20.01", criterion(Numeric, Range, 0, "10", "20"), "20.01", false},
        {"numeric range 10 to 20: 9", criterion(Numeric, Range, 0, "10", "20"), "9", false},
        {"numeric range 10 to 20: 12abc", criterion(Numeric, Range, 0, "10", "20"), "12abc", true},
        {"numeric range 10 to 20: blanks then 15", criterion(Numeric, Range, 0, "10", "20"), "   15", true},
        {"numeric range 0 to 5: empty cell", criterion(Numeric, Range, 0, "0", "5"), "", true},
        {"numeric Equal to 12: 12.0", criterion(Numeric, Single, 0, "12"), "12.0", true},
        {"numeric Greater Than 5: 6", criterion(Numeric, Single, 1, "5"), "6", true},
        {"numeric Greater Than 5: 5", criterion(Numeric, Single, 1, "5"), "5", false},
        {"numeric Less Than 5: 4.5", criterion(Numeric, Single, 2, "5"), "4.5", true},
        {"numeric Greater Than or Equal To 5: 5", criterion(Numeric, Single, 3, "5"), "5", true},
        {"numeric Less Than or Equal To 5: 6", criterion(Numeric, Single, 4, "5"), "6", false},
        {"numeric comparison 5", criterion(Numeric, Single, 5, "5"), "5", false},
        {"numeric list 3, 7: 7", criterion(Numeric, List, 0, "", "", {"3", "7"}), "7", true},
        {"numeric list, empty", criterion(Numeric, List, 0, "", "", {}), "0", false},

        // Dates: month/day/year, two-digit years 1930-2029.
        {"Before 01/15/24: 01/14/24", criterion(Date, Single, 0, "01/15/24"), "01/14/24", true},
        {"Before 01/15/24: same day", criterion(Date, Single, 0, "01/15/24"), "01/15/24", false},
        {"After 01/15/24: 01/16/24", criterion(Date, Single, 1, "01/15/24"), "01/16/24", true},
        {"Equal to 01/15/2024: 01/15/24", criterion(Date, Single, 2, "01/15/2024"), "01/15/24", true},
        {"Equal to 01/15/24: next day", criterion(Date, Single, 2, "01/15/24"), "01/16/24", false},
        {"Equal to 01/01/1930: 01/01/30", criterion(Date, Single, 2, "01/01/1930"), "01/01/30", true},
        {"After 01/01/30: 12/31/29 is in 2029", criterion(Date, Single, 1, "01/01/30"), "12/31/29", true},
        {"Before 01/01/2000: 12/31/99", criterion(Date, Single, 0, "01/01/2000"), "12/31/99", true},
        {"date range to 99/99/99: 12/31/2099", criterion(Date, Range, 0, "01/01/24", "99/99/99"), "12/31/2099", true},
        {"date range 00/00/00 to 99/99/99: 06/15/24", criterion(Date, Range, 0, "00/00/00", "99/99/99"), "06/15/24", true},
        {"date list: one item no date", criterion(Date, List, 2, "", "", {"SAND", "01/15/24"}), "01/15/24", true},
        {"date list, empty", criterion(Date, List, 2, "", "", {}), "01/15/24", false},
        // A text that is no date matches no date search, whatever the comparison.
        {"empty cell After 00/00/00", criterion(Date, Single, 1, "00/00/00"), "", false},
        {"word cell Before 99/99/99", criterion(Date, Single, 0, "99/99/99"), "SAND", false},
        {"month 13 Before 99/99/99", criterion(Date, Single, 0, "99/99/99"), "13/01/24", false},
        {"empty cell in 00/00/00 to 99/99/99", criterion(Date, Range, 0, "00/00/00", "99/99/99"), "", false},
        {"range bound no date", criterion(Date, Range, 0, "SAND", "99/99/99"), "01/15/24", false},
        {"single value no date", criterion(Date, Single, 0, "soon"), "01/15/24", false},
        {"date list of no dates", criterion(Date, List, 0, "", "", {"x", ""}), "01/15/24", false},
        {"date comparison 3", criterion(Date, Single, 3, "01/15/24"), "01/15/24", false},

        // Not set up, or a type outside the three.
        {"search type -1", criterion(-1, Single, 0, ""), "", false},
        {"search type 3", criterion(3, Single, 0, ""), "", false},
    };
    for (const Case &c : cases) {
        // Eval can change its criterion, as the rewritten low bound in the next test shows, so
        // each constant case is evaluated on a copy.
        CSearch search = c.search;
        EXPECT_EQ(search.Eval(c.cell), c.matches) << c.name << " (cell \"" << c.cell.toStdString() << "\")";
    }
}

// A low bound of 00/00/00 is replaced in txt1 itself by the date it stands for, so whoever reads
// or saves the criterion after an evaluation sees the new text.
TEST(SearchCriterion, DateRangeFromTheLowestMarkerKeepsTheDateItStandsFor)
{
    CSearch search = criterion(Date, Range, 0, "00/00/00", "06/30/24");
    // The year 31 is read as 1931, close to the earliest that two digits can give, so the low
    // bound has to lie below it.
    EXPECT_TRUE(search.Eval("01/01/31"));
    EXPECT_EQ(search.txt1, "01/01/100");
    // The upper bound is already a date and keeps its text.
    EXPECT_EQ(search.txt2, "06/30/24");
    // The upper bound itself belongs to the range; the day after it does not.
    EXPECT_TRUE(search.Eval("06/30/24"));
    EXPECT_FALSE(search.Eval("07/01/24"));
    // Later evaluations start from the rewritten text and must leave it as it is.
    EXPECT_EQ(search.txt1, "01/01/100");
}

TEST(SearchCriterion, ADateRangeChangedBetweenEvaluationsIsReadAgain)
{
    // One criterion kept over passes, as the set-up window keeps it while its bounds are edited.
    CSearch search = criterion(Date, Range, 0, "01/01/24", "01/31/24");
    EXPECT_TRUE(search.Eval("01/15/24"));
    EXPECT_FALSE(search.Eval("02/15/24"));
    // The bounds are plain members assigned from outside, so no call announces the change. Eval
    // has to go by the present texts and not by dates worked out for an earlier call.
    search.txt2 = "02/29/24";
    EXPECT_TRUE(search.Eval("02/15/24"));
    // Raising the low bound must count as well: 01/15/24 was inside at first and is now before the
    // range.
    search.txt1 = "02/01/24";
    EXPECT_FALSE(search.Eval("01/15/24"));
    search.txt1 = "SAND";
    EXPECT_FALSE(search.Eval("02/15/24"));
    // The failure does not stick: once the bound is a date again, the same cell matches again.
    search.txt1 = "02/01/24";
    EXPECT_TRUE(search.Eval("02/15/24"));
}

// A criterion is one line: SearchType, Field, Options, Info1, txt1 and txt2, each followed by
// character 11, and then the list items between <List> and </List>. ParamString writes it, and
// Read takes one such line from the stream.
TEST(SearchCriterion, ParamStringAndReadRoundTrip)
{
    CSearch gravel;
    gravel.SearchType = 0;
    gravel.Field = 3;
    gravel.Options = 0;
    gravel.Info1 = 2;
    gravel.txt1 = "GRAVEL";
    const QString line = gravel.ParamString();
    // The literal is split after some marks because a hex escape takes in each hex digit that
    // follows: \x0b3 would be read as one character. GRAVEL can follow directly, since G is no hex
    // digit.
    EXPECT_EQ(line, QString("0\x0b" "3\x0b" "0\x0b" "2\x0bGRAVEL\x0b\x0b<List>\x0b</List>"));

    // Both lines stand in one stream, so the second Read also shows that the first took its own
    // line and no more.
    QString file = line + "\r\n" + QString("1\x0b" "7\x0b" "2\x0b" "4\x0b\x0b\x0b<List>\x0b" "12\x0b" "15\x0b</List>") + "\r\n";
    QTextStream in(&file);
    CSearch first;
    ASSERT_TRUE(first.Read(in));
    EXPECT_EQ(first.SearchType, 0);
    EXPECT_EQ(first.Field, 3);
    EXPECT_EQ(first.Options, 0);
    EXPECT_EQ(first.Info1, 2);
    EXPECT_EQ(first.txt1, "GRAVEL");
    EXPECT_EQ(first.txt2, "");
    EXPECT_TRUE(first.List.isEmpty());
    EXPECT_EQ(first.ParamString(), line);

    // List items are added after those already held.
    CSearch second;
    // The 9 stays in front of the items read, so start from a new criterion when only the line's
    // own items are wanted.
    second.List = {"9"};
    ASSERT_TRUE(second.Read(in));
    EXPECT_EQ(second.SearchType, 1);
    EXPECT_EQ(second.Field, 7);
    EXPECT_EQ(second.Options, 2);
    EXPECT_EQ(second.Info1, 4);
    EXPECT_EQ(second.List, QStringList({"9", "12", "15"}));
    // Type 1 with option 2 is a numeric list, and 15 is one of the items just read.
    EXPECT_TRUE(second.Eval("15"));
}

TEST(SearchCriterion, ReadRefusesALineWithoutTheSixFixedFields)
{
    // The first line is empty, and the second stops after txt1, one field short.
    for (const QString &line : {QString(), QString("0\x0b" "3\x0b" "0\x0b" "2\x0bGRAVEL")}) {
        QString file = line + "\r\n";
        QTextStream in(&file);
        // Type, comparison and value differ from the short line's 0, 2 and GRAVEL, so a field
        // taken over before the refusal would show below.
        CSearch search = criterion(Numeric, Single, 1, "5");
        EXPECT_FALSE(search.Read(in)) << line.toStdString();
        EXPECT_EQ(search.SearchType, Numeric);
        EXPECT_EQ(search.Options, Single);
        EXPECT_EQ(search.Info1, 1);
        EXPECT_EQ(search.txt1, "5");
    }
    QString empty;
    QTextStream atEnd(&empty);
    CSearch search;
    // The end of the stream is refused in the same way, and the criterion remains not set up.
    EXPECT_FALSE(search.Read(atEnd));
    EXPECT_EQ(search.SearchType, -1);
}
