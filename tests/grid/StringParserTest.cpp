/*
 * Runs small text helpers over literal inputs and compares the results with written-out answers.
 * The larger groups are tables whose rows stand alone, and a failing row prints its own input. The
 * later tests pass one variable through several calls, so their steps depend on the order in which
 * they stand.
 */
#include "grid/StringParser.h"

#include <gtest/gtest.h>

using namespace StringParser;

namespace {
// Read two characters at a time, as opener and closer. The order counts too, since the pair listed
// first is matched first.
const QString kPairs = QStringLiteral("\"\"[]{}");
const QString kAnglePairs = QStringLiteral("\"\"[]{}<>");
} // namespace

TEST(StringParser, ParseTokensTable)
{
    // Spaces, tabs and "=" separate tokens, and "Name = Value" shows that a mixed run counts as
    // one separator. A separator at either end of the line yields an empty token there, but a
    // blank after a closing quote does not. An empty pair is an empty token beside other text, yet
    // a line holding nothing else gives an empty list.
    const struct {
        const char *line;
        QString pairs;
        QStringList tokens;
    } cases[] = {
        {"Name=Value", kPairs, {"Name", "Value"}},
        {"Name = Value", kPairs, {"Name", "Value"}},
        {"x=y=z", kPairs, {"x", "y", "z"}},
        {"a  b", kPairs, {"a", "b"}},
        {"  a b  ", kPairs, {"", "a", "b", ""}},
        {"\ta\tb", kPairs, {"", "a", "b"}},
        {"a=", kPairs, {"a", ""}},
        {"a \"b c\" d", kPairs, {"a", "b c", "d"}},
        {"a\"b c\"d", kPairs, {"a", "b c", "d"}},
        {"\"abc\" \"def\"", kPairs, {"abc", "def"}},
        {"\"a\"\"b\"", kPairs, {"a", "b"}},
        {"a \"b\" ", kPairs, {"a", "b"}},
        {"a \"\" b", kPairs, {"a", "", "b"}},
        {"a \"\"", kPairs, {"a", ""}},
        {"\"\" b", kPairs, {"", "b"}},
        {"\"\"", kPairs, {}},
        {"", kPairs, {}},
        {"Text={x y} Next", kPairs, {"Text", "x y", "Next"}},
        {"\"a [b] c\"", kPairs, {"a [b] c"}},
        {"[a \"b c\" d]", kPairs, {"a \"b c\" d"}},
        // The double-quote pair is marked first and hides the "]".
        {"x [a \"b] c\"", kPairs, {"x", "[a", "b] c"}},
        {"a \"b", kPairs, {"a", "\"b"}},
        {"<a b> c", kPairs, {"<a", "b>", "c"}},
        {"<a b> c", kAnglePairs, {"a b", "c"}},
        {"a <b \"c d\"> e", kAnglePairs, {"a", "b \"c d\"", "e"}},
        // Without pairs the line is split at its separators only.
        {"a \"b c\"", QString(), {"a", "\"b", "c\""}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseTokens(QString::fromLatin1(c.line), c.pairs), c.tokens)
            << "line <" << c.line << "> pairs <" << c.pairs.toStdString() << ">";
}

TEST(StringParser, ParseTokensKeepsCharactersThatOnceServedAsMarks)
{
    // Control characters 1, 3, 4 and 5 are ordinary text here.
    const QString line = QStringLiteral("a\x01" "b \"c\x03 d\" \x04\x05");
    // The literals are broken after \x01 because a following "b" would be read as another hex
    // digit of the escape.
    EXPECT_EQ(ParseTokens(line, kPairs),
              (QStringList{"a\x01" "b", "c\x03 d", "\x04\x05"}));
}

TEST(StringParser, SplitQuotedTable)
{
    // Text outside the delimiters is dropped. The first closer ends a part, so "<a<b> c>" gives
    // "a<b". An empty part is kept except at the very start, and an opener without a closer yields
    // nothing.
    const struct {
        const char *line;
        QStringList parts;
    } cases[] = {
        {"x <a> y <b c>", {"a", "b c"}},
        {"<a> <> <b>", {"a", "", "b"}},
        {"<> <a>", {"a"}},
        {"<a<b> c>", {"a<b"}},
        {"<a> <>", {"a", ""}},
        {"a <b c", {}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitQuoted(QString::fromLatin1(c.line), '<', '>'), c.parts) << c.line;
}

TEST(StringParser, ReplaceHelpers)
{
    QString t = QStringLiteral("aXbxc");
    ReplaceInPlace(t, "x", "-");
    EXPECT_EQ(t, "aXb-c");
    ReplaceInPlace(t, "x", "+", Qt::CaseInsensitive);
    EXPECT_EQ(t, "a+b-c");
    // An empty search text must leave the string as it is.
    ReplaceInPlace(t, "", "!");
    EXPECT_EQ(t, "a+b-c");

    t = QStringLiteral("a,,,,,b,,c");
    // Five commas need several passes: 5, 3, 2, then 1.
    ReplaceRepeated(t, ",,", ",");
    EXPECT_EQ(t, "a,b,c");
    // A replacement that is not shorter than the search text would never end: one pass only,
    // whether or not it holds the search text ("008" grew by two characters a pass).
    const struct {
        // "abab" covers equal lengths: its result "baba" still holds "ab", so repeating would swap
        // the letters again.
        const char *text, *find, *with, *expected;
    } onePass[] = {
        {"aa", "a", "aa", "aaaa"},
        {"008", "08", "8800", "08800"},
        {"abab", "ab", "ba", "baba"},
    };
    for (const auto &c : onePass) {
        t = QString::fromLatin1(c.text);
        ReplaceRepeated(t, c.find, c.with);
        EXPECT_EQ(t, c.expected) << c.text << " " << c.find << " " << c.with;
    }

    t = QStringLiteral("\t\tx\ty");
    TrimLeadingChar(t, '\t');
    EXPECT_EQ(t, "x\ty");
    t = QStringLiteral("\t\t");
    TrimLeadingChar(t, '\t');
    EXPECT_EQ(t, "");
}

TEST(StringParser, SplitAtDelimiter)
{
    // The preset "old" shows whether the call wrote to the right part or left it alone.
    QString left, right = QStringLiteral("old");
    SplitAtDelimiter("a=b=c", left, right, "=");
    EXPECT_EQ(left, "a");
    EXPECT_EQ(right, "b=c");

    right = QStringLiteral("old");
    SplitAtDelimiter("abc", left, right, "=");
    EXPECT_EQ(left, "abc");
    EXPECT_EQ(right, "old");

    // One variable as the text and the left part.
    QString text = QStringLiteral("key:=value");
    // The right part must be cut out before the left part overwrites the shared variable, or
    // "value" would be lost.
    SplitAtDelimiter(text, text, right, ":=");
    EXPECT_EQ(text, "key");
    EXPECT_EQ(right, "value");
}

TEST(StringParser, PadMaxMinAndBackslash)
{
    // The first flag pads on the right, the second cuts text that is too long. Just the first
    // character of the fill text is used.
    EXPECT_EQ(PadString("ab", 4, ".", true, false), "ab..");
    EXPECT_EQ(PadString("ab", 4, ".", false, false), "..ab");
    EXPECT_EQ(PadString("ab", 4, ".-", true, false), "ab..");
    EXPECT_EQ(PadString("abcdef", 4, ".", true, true), "abcd");
    EXPECT_EQ(PadString("abcdef", 4, ".", true, false), "abcdef");
    EXPECT_EQ(PadString("ab", 4, "", true, false), "ab");
    EXPECT_EQ(PadString("ab", -1, ".", true, true), "");

    // Equal numbers return the first argument, in its own spelling. "x" ranks above -1 and below
    // 5, which fits a value of 0.
    EXPECT_EQ(MaxValue("5", "5.0"), "5");
    EXPECT_EQ(MaxValue("5", "12abc"), "12abc");
    EXPECT_EQ(MaxValue("x", "-1"), "x");
    EXPECT_EQ(MinValue("5", "5.0"), "5");
    EXPECT_EQ(MinValue("5", "x"), "x");

    EXPECT_EQ(AddBackslash(""), "/");
    EXPECT_EQ(AddBackslash("/data"), "/data/");
    EXPECT_EQ(AddBackslash("/data/"), "/data/");
    EXPECT_EQ(AddBackslash("C:\\Data\\"), "C:\\Data\\");
}
