// Every box of the ticket designer that takes typing (its tool window and the layout form), found
// in the windows themselves and tried with the one table of typed texts through the window: a
// place or size is taken whole as twips or refused by a message naming the box and quoting the
// text, the box then showing the control's own value again; never read as its leading number. A
// text (caption, format) is kept exactly as typed. Then the saved layout file holds what was taken.
#include "DesignerFixture.h"

#include "printing/TicketLayoutRenderer.h"
#include "printing/frmPrintPreferences.h"

#include "support/TypedBoxWalk.h"
#include "support/TypedEntryCases.h"
#include "platform/PromptDialogs.h"
#include "support/WhileShown.h"
#include "support/WindowInput.h"

#include <QAbstractSpinBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <functional>
#include <map>

namespace {

using TypedEntryCases::notNumber;
using TypedEntryCases::typedTextCount;
using TypedEntryCases::typedTexts;

// A kind of the designer's boxes: for each text of the table, the refusal's words (nullptr:
// taken) and, for a text taken, what the layout then holds (nullptr: the text as typed).
struct DesignerKind {
    const char *kind;
    const char *tooLong, *fits;
    const char *why[typedTextCount];
    const char *taken[typedTextCount];
};

constexpr const char *notSize = "is not a size in twips (0 to 144000)",
                     *notPlace = "is not a place in twips (-144000 to 144000)";
// A caption or format has no width of its own: a long one is kept whole.
constexpr const char *longText = "Weighed on the certified scale of the plant and loaded by the weigh master on duty; "
                                 "the driver signs below for the load as weighed.";

const DesignerKind designerKinds[] = {
    // Twips, with two decimals at most; a size is not below 0, and 144000 twips (100 inches) is
    // the most a layout holds.
    {"size", "1440000", "1440",
     {notNumber, notNumber, notNumber, notNumber, notNumber, nullptr, notSize, nullptr, notSize},
     {nullptr, nullptr, nullptr, nullptr, nullptr, "14", nullptr, "1440", nullptr}},
    {"place", "-1440000", "-720",
     {notNumber, notNumber, notNumber, notNumber, notNumber, nullptr, notPlace, nullptr, notPlace},
     {nullptr, nullptr, nullptr, nullptr, nullptr, "14", nullptr, "-720", nullptr}},
    {"text", longText, "Net Weight", {}, {}},
};

const DesignerKind &kindOf(const char *kind)
{
    for (const DesignerKind &k : designerKinds)
        if (QLatin1String(k.kind) == QLatin1String(kind))
            return k;
    ADD_FAILURE() << "no box kind " << kind;
    return designerKinds[0];
}

QString typedText(const DesignerKind &kind, int n)
{
    using TypedEntryCases::fits, TypedEntryCases::tooLong;
    return QString::fromLatin1(n == tooLong ? kind.tooLong : n == fits ? kind.fits : typedTexts[n]);
}

// The boxes of a Qt dialog that take typing now (line edits, a spin box's own aside, editable
// combo boxes, spin boxes), by the caption of their labels ("&Red:" is "Red"): the dialog leaves
// them unnamed, which TypedBoxWalk::boxesOf keys them by. One with an object name by that name.
std::map<QString, QWidget *> dialogBoxesOf(const QWidget &dialog)
{
    std::map<QString, QWidget *> boxes;
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        const auto *combo = qobject_cast<QComboBox *>(w);
        const bool owned = qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget());
        const bool typed = (qobject_cast<QLineEdit *>(w) && !owned) || (combo && combo->isEditable()) ||
                           qobject_cast<QAbstractSpinBox *>(w);
        if (!typed || TypedBoxWalk::readOnly(w) || !w->isVisibleTo(&dialog))
            continue;
        QString name = w->objectName();
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            if (name.isEmpty() && label->buddy() == w)
                name = label->text().remove(u'&').remove(u':').trimmed();
        EXPECT_FALSE(boxes.count(name)) << "two boxes named \"" << name.toStdString() << "\"";
        boxes[name] = w;
    }
    return boxes;
}

// A box of the designer: the name its refusals give it, its kind, what it sets, what is chosen
// before it is typed into and how it is left.
struct DesignerBox {
    QString name;
    const char *kind;
    std::function<QString()> property;
    std::function<void()> select;
    std::function<void(QLineEdit *)> leave;
};

// The fields of a record of a layout file, by its kind ("FORM", "I", "L", "T") and, for a label or
// data box, its index.
QStringList layoutRecord(const QByteArray &file, const QString &kind, int index = -1)
{
    for (QString record : QString::fromLatin1(file).split(QStringLiteral("|*|"))) {
        record.remove(QStringLiteral("\r\n"));
        const QStringList fields = record.split(QStringLiteral("||"));
        if (fields[0].trimmed() == kind && (index < 0 || fields.value(1) == QString::number(index)))
            return fields;
    }
    ADD_FAILURE() << "no record " << kind.toStdString() << " " << index;
    return QStringList(20);
}

class DesignerTypedBoxes : public DesignerFixture {
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        open(9); // no tickform9.frm: the designer starts empty
    }

    int tabOf(QWidget *box) const
    {
        for (int i = 0; i < tools->SSTab1->count(); ++i)
            if (tools->SSTab1->widget(i)->isAncestorOf(box))
                return i;
        return -1;
    }
};

} // namespace

TEST_F(DesignerTypedBoxes, EveryBoxTakesTheWholeTextOrRefusesItByName)
{
    ScriptedPrompts prompts;
    const int a = addLabel("1500", "750", "1500", "300");
    const int t = addTextbox("1500", "3000", "1500", "300");
    prompts.acceptAllMessages(); // "Save changes ?" of the caption editor, and the refusals
    auto number = [](const float &v) { return [&v] { return QString::number(v); }; };
    LayoutLabel &l = form->model.labels.at(a);
    LayoutTextBox &d = form->model.textBoxes.at(t);
    LayoutPicture &p = form->model.picture;
    const auto selectLabel = [&] {
        if (form->isMarked(a) && form->markedCount() == 1)
            return;
        click(tools->Command13);
        WindowInput::click(label(a));
    };
    const auto selectBox = [&] {
        if (form->designer.SelectedTextboxIndex != t)
            WindowInput::click(box(t));
    };
    const auto nothing = [] {};
    const auto apply = [](QPushButton *button) { return [button](QLineEdit *) { WindowInput::click(button); }; };
    const auto tab = [](QLineEdit *box) { WindowInput::key(box, Qt::Key_Tab); };
    QPushButton *labelApply = tools->Command15, *boxApply = tools->Command16, *imageApply = tools->Command17;
    const std::map<QString, DesignerBox> known = {
        {"txtLabelHeight", {"The label's Height", "size", number(l.height), selectLabel, apply(labelApply)}},
        {"txtLabelWidth", {"The label's Width", "size", number(l.width), selectLabel, apply(labelApply)}},
        {"txtLabelX", {"The label's X", "place", number(l.left), selectLabel, apply(labelApply)}},
        {"txtLabelY", {"The label's Y", "place", number(l.top), selectLabel, apply(labelApply)}},
        {"txtTextHeight", {"The data box's Height", "size", number(d.height), selectBox, apply(boxApply)}},
        {"txtTextWidth", {"The data box's Width", "size", number(d.width), selectBox, apply(boxApply)}},
        {"txtTextLeft", {"The data box's X", "place", number(d.left), selectBox, apply(boxApply)}},
        {"txtTextTop", {"The data box's Y", "place", number(d.top), selectBox, apply(boxApply)}},
        {"txtImageHeight", {"The image's Height", "size", number(p.height), nothing, apply(imageApply)}},
        {"txtImageWidth", {"The image's Width", "size", number(p.width), nothing, apply(imageApply)}},
        {"txtImageLeft", {"The image's X", "place", number(p.left), nothing, apply(imageApply)}},
        {"txtImageTop", {"The image's Y", "place", number(p.top), nothing, apply(imageApply)}},
        {"txtFormat", {"Format", "text", [&] { return d.format; }, selectBox, tab}},
        {"Text1", {"Form Caption", "text", [&] { return form->model.form.caption; }, nothing, tab}},
        // The caption editor opens over the label double-clicked and ends with Enter.
        {"txtEdit",
         {"Caption", "text", [&] { return l.caption; }, [&] { WindowInput::doubleClick(label(a)); },
          [](QLineEdit *box) { WindowInput::key(box, Qt::Key_Return); }}},
    };

    // The boxes of the form and of its tool window, a window of its own; the box that takes the
    // focus off the form to end an edit takes no typing.
    std::map<QString, QWidget *> found;
    for (const QWidget *window : {static_cast<QWidget *>(form), static_cast<QWidget *>(tools)})
        for (const auto &[name, box] : TypedBoxWalk::boxesOf(*window))
            if (name == "txtDummy")
                EXPECT_TRUE(TypedBoxWalk::readOnly(box)) << "txtDummy takes typing";
            else
                found[name] = box;
    QStringList expected;
    for (const auto &[name, box] : known)
        expected << name;
    ASSERT_EQ(TypedBoxWalk::namesOf(found), expected) << "a box that takes typing has no kind here";

    for (const auto &[objectName, widget] : found) {
        auto *box = qobject_cast<QLineEdit *>(widget);
        ASSERT_TRUE(box) << objectName.toStdString();
        const DesignerBox &spec = known.at(objectName);
        const DesignerKind &kind = kindOf(spec.kind);
        if (const int tab = tabOf(box); tab >= 0)
            showTab(tab);
        for (int n = 0; n < typedTextCount; ++n) {
            const QString typed = typedText(kind, n);
            const std::string where = spec.name.toStdString() + " \"" + typed.toStdString() + "\"";
            spec.select();
            const QString property = spec.property(), shown = box->text();
            prompts.clear();
            type(box, typed);
            spec.leave(box);
            QStringList refusals = prompts.texts();
            refusals.removeAll(QStringLiteral("Save changes ?"));
            if (kind.why[n]) {
                EXPECT_EQ(refusals, QStringList{QStringLiteral("%1 \"%2\" %3; nothing was applied.")
                                                    .arg(spec.name, typed, QLatin1String(kind.why[n]))})
                    << where;
                EXPECT_EQ(spec.property(), property) << where;
                EXPECT_EQ(box->text(), shown) << where;
            } else {
                EXPECT_TRUE(refusals.isEmpty()) << where << ": " << refusals.join(" | ").toStdString();
                EXPECT_EQ(spec.property(), kind.taken[n] ? QString::fromLatin1(kind.taken[n]) : typed) << where;
            }
        }
    }

    // The layout file holds what each box took last: the places and sizes typed to fit, the texts
    // left blank.
    const QString path = folder.file("tickform9.frm");
    prompts.clear();
    prompts.acceptAllMessages(false);
    prompts.choose(path).ok();
    click(tools->Command2);
    ASSERT_EQ(prompts.texts().last(), "Ticket " + path + " saved.");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_EQ(layoutRecord(saved, "FORM")[5], "");
    const QStringList image = layoutRecord(saved, "I"), labelRecord = layoutRecord(saved, "L", a),
                      boxRecord = layoutRecord(saved, "T", t);
    // Left, top, width and height.
    EXPECT_EQ(image.mid(1, 4), (QStringList{"-720", "-720", "1440", "1440"}));
    EXPECT_EQ((QStringList{labelRecord[2], labelRecord[3], labelRecord[5], labelRecord[6]}),
              (QStringList{"-720", "-720", "1440", "1440"}));
    EXPECT_EQ(labelRecord[13], "");
    EXPECT_EQ((QStringList{boxRecord[2], boxRecord[3], boxRecord[5], boxRecord[6]}),
              (QStringList{"-720", "-720", "1440", "1440"}));
    EXPECT_EQ(boxRecord[14], "");
}

namespace {

// The font and colour dialogs as the program shows them; every other prompt answered by the script.
class DialogsAndScript : public PromptAnswerer {
public:
    explicit DialogsAndScript(ScriptedPrompts &script) : m_script(script) { Prompts::setAnswerer(this); }
    ~DialogsAndScript() override { Prompts::setAnswerer(&m_script); }
    PromptReply answer(const PromptRequest &r) override
    {
        return r.kind == PromptKind::Font || r.kind == PromptKind::Colour ? m_dialogs.answer(r) : m_script.answer(r);
    }

private:
    ScriptedPrompts &m_script;
    PromptDialogs m_dialogs;
};

} // namespace

namespace {

// The refusal of a dialog's box, as the message says it.
QString refused(const QString &box, const QString &typed, const char *why)
{
    return QStringLiteral("%1: \"%2\" %3. It is not taken.").arg(box, typed, QLatin1String(why));
}

// For each text of the table: the refusal's words of a whole number from `min` to `max`, nullptr
// for the one that fits.
struct WholeBox {
    const char *tooLong, *fits;
    const char *outside; // the words of a number outside the range, and of a blank
};
const char *wholeWhy(const WholeBox &box, int n)
{
    if (n == TypedEntryCases::fits)
        return nullptr;
    if (n == TypedEntryCases::tooLong || n == typedTextCount - 1)
        return box.outside;
    return n == 5 ? "is not a whole number" : notNumber; // "14.00", or a text that is no number
}
QString wholeText(const WholeBox &box, int n)
{
    return QString::fromLatin1(n == TypedEntryCases::tooLong ? box.tooLong
                               : n == TypedEntryCases::fits  ? box.fits
                                                             : typedTexts[n]);
}

QAbstractButton *dialogButton(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->findChild<QDialogButtonBox *>()->button(which);
}

// OK pressed in the dialog; a dialog that stays open fails the test and is cancelled, so that the
// command waiting on it ends.
void pressOk(QWidget *dialog, const std::string &where)
{
    WindowInput::click(dialogButton(dialog, QDialogButtonBox::Ok));
    if (dialog->isVisible()) {
        ADD_FAILURE() << where << ": OK left the dialog open";
        WindowInput::click(dialogButton(dialog, QDialogButtonBox::Cancel));
    }
}

} // namespace

// The font dialog Set Font opens, tried with the table through the dialog: its size takes a whole
// number of points from 1 to 512, which every label and data box then has; any other text is
// refused by name, the size shown before comes back and the dialog stays open, and OK then keeps
// the font as it was. The sample text there is a preview: it stores nothing.
TEST_F(DesignerTypedBoxes, TheFontDialogsSizeTakesAWholeNumberOfPointsOrRefusesIt)
{
    ScriptedPrompts prompts;
    prompts.acceptAllMessages();
    DialogsAndScript dialogs(prompts);
    addLabel("1500", "750", "1500", "300");
    showTab(2);
    const WholeBox size{"5120", "14", "is not a whole number from 1 to 512"};
    for (int n = 0; n < typedTextCount; ++n) {
        const QString typed = wholeText(size, n);
        const std::string where = "Size \"" + typed.toStdString() + "\"";
        const float before = form->model.labels.at(1).font.size;
        QString shownBefore, shownAfter;
        bool stillOpen = false;
        whenModalShows<QFontDialog>(*form, [&](QWidget *dialog) {
            const auto boxes = dialogBoxesOf(*dialog);
            EXPECT_EQ(TypedBoxWalk::namesOf(boxes), (QStringList{"Size", "qt_fontDialog_sampleEdit"}));
            auto *box = qobject_cast<QLineEdit *>(boxes.at("Size"));
            shownBefore = box->text();
            WindowInput::retype(box, typed);
            WindowInput::key(box, Qt::Key_Return);
            stillOpen = dialog->isVisible();
            shownAfter = box->text();
            if (stillOpen)
                pressOk(dialog, where);
        });
        prompts.clear();
        click(tools->Command1);
        if (const char *why = wholeWhy(size, n)) {
            EXPECT_EQ(prompts.texts(), QStringList{refused("Size", typed, why)}) << where;
            EXPECT_TRUE(stillOpen) << where;
            EXPECT_EQ(shownAfter, shownBefore) << where;
            EXPECT_EQ(form->model.labels.at(1).font.size, before) << where;
        } else {
            EXPECT_EQ(prompts.texts(), QStringList{}) << where;
            EXPECT_FALSE(stillOpen) << where;
            EXPECT_EQ(form->model.labels.at(1).font.size, 14.0f) << where;
            EXPECT_EQ(form->model.textBoxes.at(0).font.size, 14.0f) << where;
        }
    }
}

// The colour dialog Set Form Color opens, tried with the table through the dialog: each number
// box takes a whole number of its range when it is left, the HTML box a colour code; any other
// text is refused by name, and the dialog shows again the colour it showed before. OK gives the
// form the colour the dialog then shows.
TEST_F(DesignerTypedBoxes, TheColourDialogsBoxesTakeAWholeNumberOrAColourCodeOrRefuseIt)
{
    ScriptedPrompts prompts;
    prompts.acceptAllMessages();
    DialogsAndScript dialogs(prompts);
    showTab(3);
    const WholeBox component{"2550", "200", "is not a whole number from 0 to 255"},
        hue{"3590", "300", "is not a whole number from 0 to 359"};
    const std::map<QString, const WholeBox *> numbers = {{"Blue", &component}, {"Green", &component}, {"Hue", &hue},
                                                         {"Red", &component},  {"Sat", &component},   {"Val", &component}};
    const char *notColour = "is not a colour: type # and six hexadecimal digits, such as #ff8000";
    const QStringList names{"Blue", "Green", "HTML", "Hue", "Red", "Sat", "Val"};
    for (const QString &name : names) {
        const WholeBox *number = numbers.count(name) ? numbers.at(name) : nullptr;
        for (int n = 0; n < typedTextCount; ++n) {
            // The HTML box's text that is too long and the one that fits.
            const QString typed = number                             ? wholeText(*number, n)
                                  : n == TypedEntryCases::tooLong ? QStringLiteral("#3366990")
                                  : n == TypedEntryCases::fits    ? QStringLiteral("#336699")
                                                                  : QString::fromLatin1(typedTexts[n]);
            const char *why = number ? wholeWhy(*number, n) : n == TypedEntryCases::fits ? nullptr : notColour;
            const std::string where = name.toStdString() + " \"" + typed.toStdString() + "\"";
            QColor shownBefore, shownAfter;
            QString textBefore, textAfter;
            int value = -1;
            whenModalShows<QColorDialog>(*form, [&](QWidget *modal) {
                auto *dialog = static_cast<QColorDialog *>(modal);
                const auto boxes = dialogBoxesOf(*dialog);
                EXPECT_EQ(TypedBoxWalk::namesOf(boxes), names);
                QWidget *box = boxes.at(name);
                auto *edit = qobject_cast<QLineEdit *>(box) ? qobject_cast<QLineEdit *>(box) : box->findChild<QLineEdit *>();
                shownBefore = dialog->currentColor();
                textBefore = edit->text();
                WindowInput::retype(box, typed);
                WindowInput::key(box, Qt::Key_Tab);
                shownAfter = dialog->currentColor();
                textAfter = edit->text();
                if (auto *spin = qobject_cast<QSpinBox *>(box))
                    value = spin->value();
                pressOk(dialog, where);
            });
            prompts.clear();
            click(tools->Command8);
            const QColor taken = TicketLayoutRenderer::colour(form->model.form.backColor);
            if (why) {
                EXPECT_EQ(prompts.texts(), QStringList{refused(name, typed, why)}) << where;
                EXPECT_EQ(textAfter, textBefore) << where;
                EXPECT_EQ(shownAfter, shownBefore) << where;
                EXPECT_EQ(taken, shownBefore) << where; // OK on what the dialog showed before
            } else {
                EXPECT_EQ(prompts.texts(), QStringList{}) << where;
                EXPECT_EQ(taken, shownAfter) << where;
                if (number)
                    EXPECT_EQ(value, typed.toInt()) << where;
                else // #336699: 0x33 red, 0x66 green, 0x99 blue
                    EXPECT_EQ(form->model.form.backColor, 0x996633) << where;
            }
            if (name == "Red" && !why)
                EXPECT_EQ(taken.red(), 200) << where;
            if (name == "Blue" && !why)
                EXPECT_EQ(taken.blue(), 200) << where;
        }
    }
}

// The printer chooser "Printer..." opens takes no typing: its printers are a list to choose from.
TEST_F(DesignerTypedBoxes, ThePrinterChooserTakesNoTyping)
{
    ScriptedPrompts prompts;
    onChooser([](frmPrintPreferences *chooser) {
        EXPECT_EQ(TypedBoxWalk::namesOf(TypedBoxWalk::boxesOf(*chooser)), QStringList{});
        WindowInput::key(chooser, Qt::Key_Escape); // closed without a choice
    });
    click(tools->cmdPrinter);
    EXPECT_TRUE(chooserShown);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(" | ").toStdString();
}
