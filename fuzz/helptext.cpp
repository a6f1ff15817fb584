// The help file: any text and field name give shown help without comment lines or carriage
// returns, and a block opened for the field is found again with the text it holds.
#include "support/FuzzSupport.h"
#include "tools/core/HelpText.h"

namespace {
void checkShown(const QString &help)
{
    FUZZ_CHECK(!help.contains(u'\r'), help);
    FUZZ_CHECK(help.isEmpty() || help.endsWith(u'\n'), help);
    for (const QString &line : help.split(u'\n'))
        FUZZ_CHECK(!line.startsWith(u'*'), help);
}

// The lines of `text` that are not comments, each followed by a line break; with `toBlock`,
// only those before the first line that opens a block.
QString shownOf(const QString &text, bool toBlock)
{
    QString shown;
    for (const QString &line : HelpText::WithLineFeeds(text).split(u'\n')) {
        if (toBlock && line.startsWith(QLatin1String("*#")))
            break;
        if (!line.startsWith(u'*'))
            shown += line + QLatin1Char('\n');
    }
    return shown;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::start();
    const QList<QByteArray> parts = FuzzSupport::parts(data, size, 3);
    const QString file = FuzzSupport::text(parts.value(0));
    const QString field = FuzzSupport::text(parts.value(1));
    const QString body = FuzzSupport::text(parts.value(2));
    checkShown(HelpText::GeneralHelp(file));
    if (const std::optional<QString> help = HelpText::FieldHelp(file, field))
        checkShown(*help);
    if (field.contains(u'\n') || field.contains(u'\r'))
        return 0;
    // A file of general help, then the field's block, then the rest of the input.
    const QString general = shownOf(body, false);
    const QString built = general + HelpText::FieldLine(field) + QStringLiteral("\r\n") + body + QStringLiteral("\r\n") +
                          HelpText::FieldLine(field + QStringLiteral("x")) + QStringLiteral("\r\n") + file;
    FUZZ_CHECK(HelpText::GeneralHelp(built) == general, built);
    // The block runs to the body's first "*#" line.
    const QString shown = shownOf(body, true);
    const std::optional<QString> found = HelpText::FieldHelp(built, QLatin1Char(' ') + field);
    FUZZ_CHECK(found.has_value(), built);
    FUZZ_CHECK(*found == shown, built + QStringLiteral("\n-- gives --\n") + *found);
    return 0;
}
