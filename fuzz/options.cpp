// Options files: read, written again value by value, read again: the same values.
#include "grid/CINIOpts.h"
#include "support/FuzzSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {
// The section names of an options file, as its reader takes them: "[" name "]".
QStringList sectionsOf(const QString &text)
{
    QStringList names;
    QSet<QString> seen;
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        line = line.trimmed();
        if (!line.startsWith(u'['))
            continue;
        const qsizetype close = line.indexOf(u']');
        // Without a "]" the length is -1 and the name runs to the end of the line; "[ Main ]x"
        // gives "Main".
        const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
        // Case is ignored and the first spelling kept, so "[A]" followed by "[a]" is walked once,
        // as "A".
        if (!seen.contains(name.toLower())) {
            seen.insert(name.toLower());
            names.append(name);
        }
    }
    return names;
}
} // namespace

// Each named entry read through one object is written to a second file and over itself in the
// first, and read back after each write. The entry list taken before a section's writes is the
// reference for the check after them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::start();
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    FuzzSupport::writeFile(QStringLiteral("fuzz.ini"), bytes, true);
    // One process runs many inputs, so entries copied for an earlier one would otherwise still be
    // in the file.
    QFile::remove(CINIOpts::GetWinDir() + QStringLiteral("/copy.ini"));
    CINIOpts file, copy;
    file.setINIFilePath(QStringLiteral("fuzz.ini"));
    copy.setINIFilePath(QStringLiteral("copy.ini"));
    // Getting this default back means a listed entry could not be found by its name.
    const QString none = QStringLiteral("\x01none");
    for (const QString &section : sectionsOf(FuzzSupport::text(bytes))) {
        const QList<QStringList> entries = file.GetAllOpts(section, false, false);
        FUZZ_CHECK(file.GetNumOpts(section) == entries.size(), section);
        for (const QStringList &entry : entries) {
            FUZZ_CHECK(entry.size() == 2, section);
            // An entry with a blank name still counts in the totals but is not copied.
            if (entry[0].trimmed().isEmpty())
                continue;
            const QString value = file.GetOpt(section, entry[0], none);
            FUZZ_CHECK(value != none, section + QLatin1Char('/') + entry[0]);
            copy.SetOpt(section, entry[0], value);
            FUZZ_CHECK(copy.GetOpt(section, entry[0], none) == value,
                       section + QLatin1Char('/') + entry[0] + QStringLiteral(" = ") + value + QStringLiteral(" -> ") +
                           copy.GetOpt(section, entry[0], none));
            // Writing a value over itself changes nothing.
            file.SetOpt(section, entry[0], value);
            FUZZ_CHECK(file.GetOpt(section, entry[0], none) == value, section + QLatin1Char('/') + entry[0]);
        }
        // Blank-named entries are compared here too, and a write that added, dropped or reordered
        // entries fails even when each value read back correctly.
        FUZZ_CHECK(file.GetAllOpts(section, false, false) == entries, section);
    }
    return 0;
}
