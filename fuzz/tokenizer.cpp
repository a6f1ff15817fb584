// The definition-line tokenizer and the small text helpers beside it.
#include "grid/StringParser.h"
#include "support/FuzzSupport.h"

using namespace StringParser;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> p = FuzzSupport::parts(data, size, 4);
    const QString line = FuzzSupport::text(p[0]);
    const QString pairs = FuzzSupport::text(p[1].left(8));
    const QString find = FuzzSupport::text(p[2].left(8));
    const QString with = FuzzSupport::text(p[3].left(8));

    // Every character of a token comes from the line.
    for (const QString &token : ParseTokens(line, pairs.isEmpty() ? QStringLiteral("\"\"[]{}") : pairs))
        for (const QChar c : token)
            FUZZ_CHECK(line.contains(c), line + QStringLiteral(" | ") + token);
    if (!pairs.isEmpty())
        SplitQuoted(line, pairs[0], pairs.size() > 1 ? pairs[1] : pairs[0]);

    // Repeated replacement ends; a shorter replacement leaves no search text behind.
    QString replaced = line;
    ReplaceRepeated(replaced, find, with);
    if (!find.isEmpty() && with.size() < find.size())
        FUZZ_CHECK(!replaced.contains(find), line + QStringLiteral(" | ") + find + QStringLiteral(" | ") + with);

    // Cutting at a delimiter keeps every character.
    QString left, right;
    SplitAtDelimiter(line, left, right, find);
    if (!find.isEmpty() && line.contains(find))
        FUZZ_CHECK(left + find + right == line, line + QStringLiteral(" | ") + find);

    // Padding gives the width asked for.
    const int width = p[2].isEmpty() ? 0 : static_cast<uint8_t>(p[2][0]);
    const QString padded = PadString(line, width, with, width % 2 == 0, true);
    FUZZ_CHECK(with.isEmpty() || padded.size() == width, line + QStringLiteral(" to ") + QString::number(width));
    QString trimmed = line;
    TrimLeadingChar(trimmed, pairs.isEmpty() ? QChar(u' ') : pairs[0]);
    MaxValue(line, find);
    MinValue(line, with);
    return 0;
}
