/*
 * Puts questions to the user and returns the answers. The message, input and file functions each
 * fill a PromptRequest and pass it to ask, which hands it to the installed answerer or, when there
 * is none, opens a Qt dialog. The font and colour functions make the same choice themselves,
 * because their Qt dialogs start from the caller's current value. The installed answerer is the
 * one piece of shared state, and it is read anew at each question.
 */
#include "platform/Prompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {
// Not owned: nothing here deletes it, so the object must live as long as it is installed. Null
// brings the Qt dialogs back.
PromptAnswerer *installedAnswerer = nullptr;

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget *activeParent() { return QApplication::activeWindow(); }

// "Text files|*.txt|All files|*.*" becomes the Qt filter list "Text files (*.txt);;All files (*)".
QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are taken two at a time, a description and its patterns, and a last part without a
    // partner is dropped. "Logs|*.log;*.txt" gives "Logs (*.log *.txt)"; an empty filter gives an
    // empty list.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        pattern.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        out << QStringLiteral("%1 (%2)").arg(parts[i], pattern);
    }
    return out.join(QStringLiteral(";;"));
}

PromptReply showMessage(const PromptRequest &r)
{
    QMessageBox box(activeParent());
    box.setWindowTitle(r.title);
    box.setText(r.text);
    switch (r.icon) {
    case PromptIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case PromptIcon::Question: box.setIcon(QMessageBox::Question); break;
    case PromptIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case PromptIcon::Information: box.setIcon(QMessageBox::Information); break;
    case PromptIcon::None: break;
    }
    struct Choice { QMessageBox::StandardButton button; PromptAnswer answer; };
    // The order of the rows matters: the last one supplies the answer when the pressed button
    // matches none, so the choice that declines belongs at the end of a set such as Yes and No.
    std::vector<Choice> choices;
    switch (r.buttons) {
    case PromptButtons::Ok: choices = {{QMessageBox::Ok, PromptAnswer::Ok}}; break;
    case PromptButtons::OkCancel: choices = {{QMessageBox::Ok, PromptAnswer::Ok}, {QMessageBox::Cancel, PromptAnswer::Cancel}}; break;
    case PromptButtons::AbortRetryIgnore: choices = {{QMessageBox::Abort, PromptAnswer::Abort}, {QMessageBox::Retry, PromptAnswer::Retry}, {QMessageBox::Ignore, PromptAnswer::Ignore}}; break;
    case PromptButtons::YesNoCancel: choices = {{QMessageBox::Yes, PromptAnswer::Yes}, {QMessageBox::No, PromptAnswer::No}, {QMessageBox::Cancel, PromptAnswer::Cancel}}; break;
    case PromptButtons::YesNo: choices = {{QMessageBox::Yes, PromptAnswer::Yes}, {QMessageBox::No, PromptAnswer::No}}; break;
    case PromptButtons::RetryCancel: choices = {{QMessageBox::Retry, PromptAnswer::Retry}, {QMessageBox::Cancel, PromptAnswer::Cancel}}; break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice &c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    // exec blocks until the box is closed and returns the value of the standard button, which is
    // looked up in the same rows that built the box.
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    PromptReply reply;
    // Closing the box counts as its escape button: Cancel, No or the only button.
    reply.answer = choices.back().answer;
    for (const Choice &c : choices)
        if (c.button == pressed)
            reply.answer = c.answer;
    return reply;
}

// Cancelling is told by the answer, not by the text: OK on an empty line also gives an empty text,
// but leaves the answer at its initial value.
PromptReply showInput(const PromptRequest &r)
{
    bool ok = false;
    PromptReply reply;
    reply.text = QInputDialog::getText(activeParent(), r.title, r.text, QLineEdit::Normal,
                                       r.defaultText, &ok);
    if (!ok) {
        reply.text.clear();
        reply.answer = PromptAnswer::Cancel;
    }
    return reply;
}
} // namespace

void Prompts::setAnswerer(PromptAnswerer *answerer) { installedAnswerer = answerer; }
PromptAnswerer *Prompts::answerer() { return installedAnswerer; }

QString Prompts::defaultTitle()
{
    return QCoreApplication::applicationName().isEmpty() ? QStringLiteral("DAVUVAVA")
                                                         : QCoreApplication::applicationName();
}

PromptReply Prompts::ask(const PromptRequest &request)
{
    // A copy, since the title may have to be filled in. This is done before the answerer is asked,
    // so it sees the same title the Qt dialog would show. File, font and colour requests keep an
    // empty title.
    PromptRequest r = request;
    if (r.title.isEmpty() && (r.kind == PromptKind::Message || r.kind == PromptKind::Input))
        r.title = defaultTitle();
    if (installedAnswerer)
        return installedAnswerer->answer(r);
    PromptReply reply;
    switch (r.kind) {
    case PromptKind::Message: return showMessage(r);
    case PromptKind::Input: return showInput(r);
    case PromptKind::OpenFile:
        reply.text = QFileDialog::getOpenFileName(activeParent(), r.title, r.defaultText, qtFilter(r.filter));
        return reply;
    case PromptKind::SaveFile:
        reply.text = QFileDialog::getSaveFileName(activeParent(), r.title, r.defaultText, qtFilter(r.filter));
        return reply;
    // Without an answerer, these two kinds return a reply with its initial values, and no dialog
    // opens.
    case PromptKind::Font:
    case PromptKind::Colour:
        break; // handled by their own members, which need the current value
    }
    return reply;
}

PromptAnswer Prompts::message(const QString &text, const QString &title, PromptButtons buttons,
                              PromptIcon icon)
{
    PromptRequest r;
    r.kind = PromptKind::Message;
    r.text = text;
    r.title = title;
    r.buttons = buttons;
    r.icon = icon;
    return ask(r).answer;
}

// Cancel and an empty entry both come back as an empty string; a caller that must tell them apart
// has to use ask and look at the answer.
QString Prompts::input(const QString &prompt, const QString &title, const QString &defaultText)
{
    PromptRequest r;
    r.kind = PromptKind::Input;
    r.text = prompt;
    r.title = title;
    r.defaultText = defaultText;
    const PromptReply reply = ask(r);
    return reply.answer == PromptAnswer::Cancel ? QString() : reply.text;
}

// Only Yes gives true; No and closing the box both give false.
bool Prompts::yesNo(const QString &text, const QString &title, PromptIcon icon)
{
    return message(text, title, PromptButtons::YesNo, icon) == PromptAnswer::Yes;
}

// The start folder travels in defaultText, which the file dialog takes as its starting place.
// Cancelling the Qt dialog gives an empty string.
QString Prompts::openFile(const QString &title, const QString &startFolder, const QString &filter)
{
    PromptRequest r;
    r.kind = PromptKind::OpenFile;
    r.title = title;
    r.defaultText = startFolder;
    r.filter = filter;
    return ask(r).text;
}

// Here defaultText may hold a file name as well as a folder, and the dialog then proposes that
// name.
QString Prompts::saveFile(const QString &title, const QString &startFile, const QString &filter)
{
    PromptRequest r;
    r.kind = PromptKind::SaveFile;
    r.title = title;
    r.defaultText = startFile;
    r.filter = filter;
    return ask(r).text;
}

// The caller's font is written only when the choice is accepted, so after false it still holds its
// old value.
bool Prompts::chooseFont(QFont &font, const QString &title)
{
    if (installedAnswerer) {
        PromptRequest r;
        r.kind = PromptKind::Font;
        r.title = title;
        const PromptReply reply = installedAnswerer->answer(r);
        if (reply.accepted)
            font = reply.font;
        return reply.accepted;
    }
    // The font is both the dialog's starting value and, through chosen, its result; ok alone tells
    // a cancelled dialog from one accepted unchanged.
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, activeParent(), title);
    if (ok)
        font = chosen;
    return ok;
}

bool Prompts::chooseColour(QColor &colour, const QString &title)
{
    if (installedAnswerer) {
        PromptRequest r;
        r.kind = PromptKind::Colour;
        r.title = title;
        const PromptReply reply = installedAnswerer->answer(r);
        if (reply.accepted)
            colour = reply.colour;
        return reply.accepted;
    }
    const QColor chosen = QColorDialog::getColor(colour, activeParent(), title);
    // The colour dialog has no ok flag: it reports cancelling as an invalid colour. Testing this
    // before the assignment keeps the caller's colour intact.
    if (!chosen.isValid())
        return false;
    colour = chosen;
    return true;
}
