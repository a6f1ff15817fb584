#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// One options file, named by its path. The object keeps nothing but the path: every call
// reads or writes the file itself, so two objects for one file see each other's writes.
//
// A path that is a bare file name stands for a file in the configuration folder (GetWinDir).
// Line breaks (CR LF) inside a value are stored as character 11, "#CRLF#", character 11.
class CINIOpts {
public:
    // A new object stands for the default path: the program's folder and title.
    CINIOpts();

    // The value of `key` in `section`, or `defaultValue` when the file, section or key is
    // missing.
    QString GetOpt(const QString &section, const QString &key,
                   const QString &defaultValue = QStringLiteral("0")) const;
    // Writes the value, creating the file, section or entry as needed. A failed write shows
    // the system's error number in a message box and leaves the old file as it was.
    void SetOpt(const QString &section, const QString &key, const QString &value) const;

    // The number of keys in `section`; 0 for a missing or empty section.
    int GetNumOpts(const QString &section) const;
    // One row per key of `section`, in file order: {value} when `valuesOnly`, else {name}
    // when `namesOnly`, else {name, value}. Empty for a missing or empty section.
    QList<QStringList> GetAllOpts(const QString &section, bool valuesOnly, bool namesOnly) const;

    // The path of `fileName` in the configuration folder. An empty `fileName` is first set, in
    // the caller's variable too, to the executable's name followed by ".ini".
    static QString GetWinPath(QString &fileName);
    // The configuration folder, which stands where "the Windows directory" did.
    static QString GetWinDir();

    QString INIFilePath() const { return m_INIFile; }
    // The empty path stands for the default path; any other path is kept exactly as given.
    void setINIFilePath(const QString &path);

    // Windows call these around showing and closing; window positions are not kept in
    // options files (see WindowPos), so they change nothing.
    void SaveWindowRect(const QWidget &) const {}
    void LoadWindowRect(QWidget &, bool leftTopOnly = false, bool allowMinState = false) const
    {
        Q_UNUSED(leftTopOnly);
        Q_UNUSED(allowMinState);
    }

private:
    QString m_INIFile;
};
