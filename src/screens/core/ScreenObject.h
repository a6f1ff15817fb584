#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

// What one line of a screen definition file asks for, read without creating anything: a
// control to create (with its place, looks and field), a folder page to open, or a command.
// Positions and sizes are in character cells of the field font.
enum class ScreenObjectKind {
    Label,          // "text"
    Field,          // "field", "filler"
    Check,          // "check"
    DropDown,       // "list", "DropDown" (and "ListBox" in design mode)
    ListBox,        // "ListBox"
    Box,            // "box"
    Picture,        // "image"
    ListButton,     // "mlist", "multilist", "multi"
    Button,         // "button"
    Folder,         // "folder", "tab"
    FolderSettings, // "foldersettings:", "folderparams:": the tab strip takes the attributes
    Title,          // "title:": text = the caption's addition
    Search,         // "search": text = the rest of the line
    LoadOnly,       // "loadonly:": text = the rest of the line
};

// A colour of the file: a 24-bit value with blue in the high byte, or transparent.
struct ScreenColour {
    bool transparent = false;
    quint32 value = 0;
    bool operator==(const ScreenColour &) const = default;
};

struct ScreenListEntry {
    QString value; // stored in the record
    QString shown;
    bool operator==(const ScreenListEntry &) const = default;
};

struct ScreenObject {
    int line = 0;          // from 0; every line of the file counts
    ScreenObjectKind kind = ScreenObjectKind::Label;
    QString arrayName;     // lblText, txtField, txtFieldM, txtFieldV, txtFieldH, txtFieldHV, ...
    int page = 0;          // the folder page it goes on; for a folder line the page it opens
    QString text;          // folder title; title, search and load-only text

    // False when the line failed part way: the control exists but is neither placed nor shown.
    bool complete = true;
    bool hidden = false;   // "hide", or a "filler"

    std::optional<double> col, row, width, height;
    std::optional<QString> value;   // "V": the shown value, as written (macros not expanded)
    std::optional<qint32> order;    // "O": the record layout field number
    QString checkVal;               // "OnOff": "on;off"
    bool checked = false;           // "...check" on a check box, "S" on a picture: ticked
    bool hasCheck = false;          // "...check" on a picture: its check box shown
    std::optional<int> padWidth;    // "S"
    bool dblClick = false;
    std::optional<int> borderWidth, borderStyle;
    std::optional<ScreenColour> borderColour, backColour, foreColour;
    bool opaque = false;            // a box given a background colour
    std::optional<QString> info;    // "I": a list button's prompt
    std::optional<QString> fontName;
    std::optional<double> fontSize;
    bool underline = false, italic = false, bold = false;
    std::optional<int> tabPlace;
    std::optional<QString> toolTip;
    bool noChange = false;          // a picture without its change menu
    QString name, action;
    std::optional<QString> picture; // a picture file to load
    bool whatsThis = false, moveable = false;
    std::optional<int> mousePointer;
    std::optional<QString> mouseIcon;
    QList<ScreenListEntry> entries; // list data lines

    bool isControl() const { return kind < ScreenObjectKind::Folder; }
};

struct ScreenMessage {
    int line = 0; // from 0; one past the last line for a list without "end list"
    QString text;
    bool operator==(const ScreenMessage &) const = default;
};

// A whole file read: its objects and commands in line order, every fault as a message, the
// fields by order number, the tab order and the key actions.
struct ParsedScreen {
    std::vector<ScreenObject> objects;
    QList<ScreenMessage> messages;
    // Order number -> index into objects; a later control with the same number replaces.
    std::map<qint32, int> fields;
    qint32 orderCount = 0;
    // Indices into objects, in the tab order (place 1 first; places no control took skipped).
    QList<int> tabOrder;
    // Key -> action, in the order the keys were first stored.
    QList<QPair<QString, QString>> keyActions;

    // "Line n: <tab>message<CR LF>" for every message, as the user sees them.
    QString messageText() const;
};
