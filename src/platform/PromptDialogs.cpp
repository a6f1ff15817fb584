#include "platform/PromptDialogs.h"

#include "platform/ScreenPlace.h"
#include "platform/TypedDialogBoxes.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

#include <cstdlib>
#include <memory>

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

// The family's own name of its face nearest the font's weight and slant, upright faces of
// normal width first ("Book" is the upright face of DejaVu Sans): the font dialog lists faces
// by these names, and one it cannot match it replaces with another face, oblique perhaps.
// Empty when the family has no face of the font's slant.
QString styleNameOf(const QFont &font)
{
    const QString family = font.family();
    QString nearest;
    int nearestScore = 0;
    for (const QString &style : QFontDatabase::styles(family)) {
        const QFont face = QFontDatabase::font(family, style, 10);
        if ((face.style() != QFont::StyleNormal) != font.italic())
            continue;
        const int stretch = face.stretch() == QFont::AnyStretch ? QFont::Unstretched : face.stretch();
        const int score = std::abs(int(face.weight()) - int(font.weight())) + 10 * std::abs(stretch - QFont::Unstretched);
        if (nearest.isEmpty() || score < nearestScore) {
            nearest = style;
            nearestScore = score;
        }
    }
    return nearest;
}

// A Qt dialog of its own kind (never the desktop's), whose typed boxes are judged whole before
// it is accepted: a refusal keeps it open.
template <typename Dialog> class WholeTypedDialog : public Dialog {
public:
    explicit WholeTypedDialog(QWidget *parent) : Dialog(parent) { this->setOption(Dialog::DontUseNativeDialog); }
    TypedDialogBoxes *boxes = nullptr;

    void done(int result) override
    {
        if (result == QDialog::Accepted && boxes && !boxes->taken())
            return;
        Dialog::done(result);
    }
};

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
        if (const QString style = styleNameOf(current); !style.isEmpty())
            current.setStyleName(style);
        WholeTypedDialog<QFontDialog> dialog(activeParent());
        dialog.setWindowTitle(r.title);
        dialog.setCurrentFont(current);
        dialog.boxes = new TypedDialogBoxes(dialog, QString());
        // The dialog shows the nearest face and size it lists: OK on that, unchanged, gives the
        // font asked for back as it came.
        const QFont shown = dialog.currentFont();
        reply.accepted = dialog.exec() == QDialog::Accepted;
        if (reply.accepted)
            reply.font = dialog.selectedFont() == shown ? r.defaultText : dialog.selectedFont().toString();
        return reply;
    }
    case PromptKind::Colour: {
        WholeTypedDialog<QColorDialog> dialog(activeParent());
        dialog.setWindowTitle(r.title);
        dialog.setCurrentColor(QColor::fromString(r.defaultText));
        // A box refused puts back the colour the dialog showed when it was entered.
        const auto shown = std::make_shared<QColor>();
        dialog.boxes = new TypedDialogBoxes(
            dialog, QStringLiteral("is not a colour: type # and six hexadecimal digits, such as #ff8000"),
            [&dialog, shown] { *shown = dialog.currentColor(); }, [&dialog, shown] { dialog.setCurrentColor(*shown); });
        reply.accepted = dialog.exec() == QDialog::Accepted && dialog.selectedColor().isValid();
        if (reply.accepted)
            reply.colour = dialog.selectedColor().name();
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
