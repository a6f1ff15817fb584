#include "platform/PromptDialogs.h"

#include "platform/ScreenPlace.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {
QWidget *activeParent() { return QApplication::activeWindow(); }

// "Text files|*.txt|All files|*.*" becomes the Qt filter list "Text files (*.txt);;All files (*)".
QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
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
    // The box is at least as wide as its title, which the title bar would cut otherwise.
    ScreenPlace::fitTitle(box);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    PromptReply reply;
    // Closing the box counts as its escape button: Cancel, No or the only button.
    reply.answer = choices.back().answer;
    for (const Choice &c : choices)
        if (c.button == pressed)
            reply.answer = c.answer;
    return reply;
}

PromptReply showInput(const PromptRequest &r)
{
    QInputDialog dialog(activeParent());
    dialog.setWindowTitle(r.title);
    dialog.setLabelText(r.text);
    dialog.setTextValue(r.defaultText);
    (void)dialog.minimumSizeHint(); // lays the dialog out, for its layout to take the title's room
    ScreenPlace::fitTitle(dialog);
    const bool ok = dialog.exec() == QDialog::Accepted;
    PromptReply reply;
    reply.text = dialog.textValue();
    if (!ok) {
        reply.text.clear();
        reply.answer = PromptAnswer::Cancel;
    }
    return reply;
}
} // namespace

PromptReply PromptDialogs::answer(const PromptRequest &r)
{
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
    case PromptKind::Folder:
        reply.text = QFileDialog::getExistingDirectory(activeParent(), r.title, r.defaultText);
        return reply;
    case PromptKind::Font: {
        QFont current;
        current.fromString(r.defaultText);
        const QFont chosen = QFontDialog::getFont(&reply.accepted, current, activeParent(), r.title);
        if (reply.accepted)
            reply.font = chosen.toString();
        return reply;
    }
    case PromptKind::Colour: {
        const QColor chosen = QColorDialog::getColor(QColor::fromString(r.defaultText), activeParent(), r.title);
        reply.accepted = chosen.isValid();
        if (reply.accepted)
            reply.colour = chosen.name();
        return reply;
    }
    }
    return reply;
}

void PromptDialogs::installAsDefault()
{
    static PromptDialogs dialogs;
    Prompts::setDefaultAnswerer(&dialogs);
}

bool PromptDialogs::chooseFont(QFont &font, const QString &title)
{
    PromptRequest r;
    r.kind = PromptKind::Font;
    r.title = title;
    r.defaultText = font.toString();
    const PromptReply reply = Prompts::ask(r);
    if (reply.accepted)
        font.fromString(reply.font);
    return reply.accepted;
}

bool PromptDialogs::chooseColour(QColor &colour, const QString &title)
{
    PromptRequest r;
    r.kind = PromptKind::Colour;
    r.title = title;
    r.defaultText = colour.name();
    const PromptReply reply = Prompts::ask(r);
    if (reply.accepted)
        colour = QColor::fromString(reply.colour);
    return reply.accepted;
}
