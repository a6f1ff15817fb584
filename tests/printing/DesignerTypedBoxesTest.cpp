// Every box of the ticket designer that takes typing (its tool window and the layout form), found
// in the windows themselves and tried with the one table of typed texts through the window: a
// place or size is taken whole as twips or refused by a message naming the box and quoting the
// text, the box then showing the control's own value again; never read as its leading number. A
// text (caption, format) is kept exactly as typed. Then the saved layout file holds what was taken.
#include "DesignerFixture.h"

#include "support/TypedEntryCases.h"
#include "support/WindowInput.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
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

// The boxes of a window that take typing, by object name: every line edit that is not read-only
// (one inside a combo box or spin box counted as its owner), every editable combo box and every
// spin box; hidden ones too (the caption editor shows only while it is used).
std::map<QString, QWidget *> typedBoxesOf(const QWidget &window)
{
    std::map<QString, QWidget *> boxes;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        const auto *edit = qobject_cast<QLineEdit *>(w);
        const auto *combo = qobject_cast<QComboBox *>(w);
        const bool owned = qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget());
        if ((edit && !edit->isReadOnly() && !owned) || (combo && combo->isEditable()) || qobject_cast<QAbstractSpinBox *>(w))
            boxes[w->objectName().isEmpty() ? QStringLiteral("(a %1 without a name)").arg(w->metaObject()->className())
                                            : w->objectName()] = w;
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

    const auto found = typedBoxesOf(*form); // the tool window is the form's
    QStringList names, expected;
    for (const auto &[name, box] : found)
        names << name;
    for (const auto &[name, box] : known)
        expected << name;
    ASSERT_EQ(names, expected) << "a box that takes typing has no kind here";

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
