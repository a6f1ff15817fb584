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
    QString general;
    for (const QString &line : HelpText::WithLineFeeds(body).split(u'\n'))
        if (!line.startsWith(u'*'))
            general += line + QLatin1Char('\n');
    const QString built = general + HelpText::FieldLine(field) + QStringLiteral("\r\n") + body + QStringLiteral("\r\n") +
                          HelpText::FieldLine(field + QStringLiteral("x")) + QStringLiteral("\r\n") + file;
    FUZZ_CHECK(HelpText::GeneralHelp(built) == general, built);
    // The block runs to the body's first "*#" line.
    QString shown;
    for (const QString &line : HelpText::WithLineFeeds(body).split(u'\n')) {
        if (line.startsWith(QLatin1String("*#")))
            break;
        if (!line.startsWith(u'*'))
            shown += line + QLatin1Char('\n');
    }
    const std::optional<QString> found = HelpText::FieldHelp(built, QLatin1Char(' ') + field);
    FUZZ_CHECK(found.has_value(), built);
    FUZZ_CHECK(*found == shown, built + QStringLiteral("\n-- gives --\n") + *found);
    return 0;
}
