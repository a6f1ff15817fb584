// The user notes file: any text is read and written back to the same notes; notes set for the
// data file and for a field, written and read again, are the texts set, with every line
// (one beginning with "*" too) in its own note; a field's block is found in notes exactly when
// the help file's rule finds it in the same text.
#include "support/FuzzSupport.h"
#include "tools/core/HelpText.h"
#include "tools/core/UserNotes.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::start();
    const QList<QByteArray> parts = FuzzSupport::parts(data, size, 4);
    const QString file = FuzzSupport::text(parts.value(0));
    const QString field = FuzzSupport::text(parts.value(1));
    const QString general = FuzzSupport::text(parts.value(2));
    const QString note = FuzzSupport::text(parts.value(3));
    UserNotes notes = UserNotes::FromFileText(file);
    const UserNotes reread = UserNotes::FromFileText(notes.FileText());
    FUZZ_CHECK(reread.General() == notes.General(), file);
    FUZZ_CHECK(reread.FieldNote(field) == notes.FieldNote(field), file);
    FUZZ_CHECK(!notes.FileText().contains(QRegularExpression(QStringLiteral("\r(?!\n)|(?<!\r)\n"))), file);
    // Notes find a field's block by the help file's rule.
    FUZZ_CHECK(notes.FieldNote(field).has_value() == HelpText::FieldHelp(file, field).has_value(), file);
    if (field.contains(u'\n') || field.contains(u'\r'))
        return 0;
    notes.SetGeneral(general);
    notes.SetFieldNote(field, note);
    const UserNotes saved = UserNotes::FromFileText(notes.FileText());
    FUZZ_CHECK(saved.General() == HelpText::WithLineFeeds(general), notes.FileText());
    FUZZ_CHECK(saved.FieldNote(field) == HelpText::WithLineFeeds(note), notes.FileText());
    FUZZ_CHECK(saved.FieldNote(QLatin1Char(' ') + field + QLatin1Char(' ')) == saved.FieldNote(field), notes.FileText());
    return 0;
}
