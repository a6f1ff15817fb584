#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The user's notes about a data file, kept in its notes file ("stfTruck.usr"): the general
// notes first, then one block per field, each opened by a line "*#" and the field's name as its
// record layout gives it; blocks are found by the help file's rule (HelpText::BlockName), and,
// as there, other lines beginning with "*" are remarks that no note shows. A note line of the
// user's that begins with "*" (or with the escape "\") is stored behind a "\" and read back
// without it. Texts use LF line breaks; the file uses CR LF.
class UserNotes {
public:
    UserNotes() : m_blocks(1) {}
    static UserNotes FromFileText(const QString &fileText);
    QString FileText() const;

    QString General() const;
    void SetGeneral(const QString &text);
    // The note of a field, found by name without regard to case or surrounding blanks.
    std::optional<QString> FieldNote(const QString &fieldName) const;
    // A field's first note becomes a new block at the end.
    void SetFieldNote(const QString &fieldName, const QString &text);

    // True once a note was set to a text other than the one it had.
    bool Changed() const { return m_changed; }

private:
    qsizetype fieldBlock(const QString &fieldName) const;
    void setBlock(qsizetype index, const QStringList &block);
    // The file's lines as stored, block by block: block 0 the lines before the first field's
    // block (the general notes), each other block its "*#" line and the lines after it.
    QList<QStringList> m_blocks;
    bool m_changed = false;
};
