#pragma once
// The one seam through which the program asks the user anything: message boxes, input boxes,
// yes/no questions and the file, font and colour dialogs. Rules without widgets ask through it
// too. The program installs the Qt dialogs (PromptDialogs) as the default answerer at its start;
// a test installs a PromptAnswerer that records each prompt and returns queued answers.
#include <QString>
#include <QStringList>

enum class PromptKind { Message, Input, OpenFile, SaveFile, Folder, Font, Colour };

// Message box buttons and icons, with the numbers of the original message box styles.
enum class PromptButtons { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class PromptIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class PromptAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct PromptRequest {
    PromptKind kind = PromptKind::Message;
    QString text;            // the message or input prompt
    QString title;           // window caption
    PromptButtons buttons = PromptButtons::Ok;
    PromptIcon icon = PromptIcon::None;
    QString defaultText;     // input box default, dialog start folder or file, the current
                             // font (QFont::toString) or colour ("#rrggbb")
    QString filter;          // file dialogs: "desc|pattern|desc|pattern"
};

struct PromptReply {
    PromptAnswer answer = PromptAnswer::Ok;
    QString text;            // input box text, chosen file ("" = cancelled)
    QString font;            // font dialog: the chosen font (QFont::toString)
    QString colour;          // colour dialog: the chosen colour ("#rrggbb")
    bool accepted = true;    // font and colour dialogs
};

class PromptAnswerer {
public:
    virtual ~PromptAnswerer() = default;
    virtual PromptReply answer(const PromptRequest &request) = 0;
};

class Prompts {
public:
    // Message box; returns the button pressed.
    static PromptAnswer message(const QString &text, const QString &title = QString(),
                                PromptButtons buttons = PromptButtons::Ok,
                                PromptIcon icon = PromptIcon::None);
    // Input box; Cancel returns the empty text.
    static QString input(const QString &prompt, const QString &title = QString(),
                         const QString &defaultText = QString());
    // Yes/No message box; true for Yes.
    static bool yesNo(const QString &text, const QString &title = QString(),
                      PromptIcon icon = PromptIcon::Question);
    // File dialogs; filter is "desc|pattern|desc|pattern". The empty text when cancelled.
    static QString openFile(const QString &title, const QString &startFolder, const QString &filter);
    static QString saveFile(const QString &title, const QString &startFile, const QString &filter);
    // Folder dialog; the empty text when cancelled.
    static QString folder(const QString &title, const QString &startFolder);
    // Installs an answerer for every later prompt (nullptr goes back to the default answerer).
    static void setAnswerer(PromptAnswerer *answerer);
    static PromptAnswerer *answerer();
    // The answerer used while none is installed: the program's dialogs. Without one, every
    // prompt answers Cancel with the empty text.
    static void setDefaultAnswerer(PromptAnswerer *answerer);
    // Title used when a caller gives none.
    static QString defaultTitle();

    // Asks the installed answerer, else the default one.
    static PromptReply ask(const PromptRequest &request);
};
