/*
 * Lets the user edit the ticket layout held by a TicketLayout form, through four tabs and a row of
 * file and printer buttons. The form's model is the one copy of the layout: handlers write to it
 * and then call layoutChanged, while the show methods copy it back into the widgets. Colour and
 * alignment changes go to the marked labels or to all of them, and sizes go to the single selected
 * control. Loading and saving take the layout number from the file name, and the printer is looked
 * up by that number.
 */
#include "printing/frmControlWindow.h"

#include "platform/PromptDialogs.h"
#include "platform/core/TypedValue.h"
#include "printing/TicketLayout.h"
#include "printing/TicketLayoutRenderer.h"
#include "printing/TicketLayoutStore.h"
#include "printing/TicketPrinters.h"
#include "printing/TicketPrinting.h"
#include "printing/core/TicketLayoutNumber.h"
#include "printing/core/TicketPrintState.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

const QString TicketFilter = QStringLiteral("Ticket Files(*.frm)|*.frm|All Files(*.*)|*.*");
const QString NoLayoutNumber = QStringLiteral("You must structure the print ticket filename with a suffixed numeric value.");
// Largest place or size a layout holds: 100 inches, as the layout file reader takes.
constexpr double MaxTwips = 144000;
// Dynamic property that keeps a swatch's raw colour number. The palette holds only the converted
// colour, from which a system colour number could not be read back.
const char *const ColourProperty = "colourNumber";

// The button has no parent yet; the layout it is later put in gives it one, and with it an owner.
// The same holds for the boxes and swatches made below.
QPushButton *button(const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

QLineEdit *box(const QString &name)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setMaximumWidth(90);
    return e;
}

QLabel *swatch(const QString &name)
{
    auto *l = new QLabel;
    l->setObjectName(name);
    l->setFixedSize(48, 20);
    l->setFrameShape(QFrame::Box);
    // Without this the label would not paint the Window colour that setSwatch puts in its palette.
    l->setAutoFillBackground(true);
    return l;
}

// Keeps the number and the painted colour in step; setting only the palette would leave
// swatchColour returning the old number.
void setSwatch(QLabel *swatch, qint32 colour)
{
    swatch->setProperty(ColourProperty, colour);
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, TicketLayoutRenderer::colour(colour));
    swatch->setPalette(p);
}

// Packs red into the lowest byte and blue into the third, as the layout's colour numbers have it:
// pure blue (0, 0, 255) gives 0xFF0000, or 16711680. Transparency is dropped.
qint32 colourNumber(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

QWidget *row(std::initializer_list<QWidget *> widgets)
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    // A nested widget would otherwise add its own margins and stand indented from its neighbours.
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget *x : widgets)
        l->addWidget(x);
    // Takes up the spare width so that the widgets stay together at the left.
    l->addStretch();
    return w;
}

// All the edits share one type, so the compiler will not notice a swapped order: height, width, X,
// Y.
QGroupBox *sizeFrame(const QString &title, QLineEdit *height, QLineEdit *width, QLineEdit *x, QLineEdit *y,
                     QPushButton *apply)
{
    auto *frame = new QGroupBox(title);
    auto *form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Height:"), height);
    form->addRow(QStringLiteral("Width:"), width);
    form->addRow(QStringLiteral("X:"), x);
    form->addRow(QStringLiteral("Y:"), y);
    form->addRow(apply);
    return frame;
}

// One radio button of the group chosen, or none.
void setChoice(std::initializer_list<QRadioButton *> group, const QRadioButton *chosen)
{
    for (QRadioButton *r : group) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted while the state is set; otherwise "none chosen" could not be shown. setChecked
        // does not emit clicked, so the handlers do not run.
        r->setAutoExclusive(false);
        r->setChecked(r == chosen);
        r->setAutoExclusive(true);
    }
}

// A place or size typed in a box, as twips: a number with at most two decimals, within the
// 100 inches a layout holds.
const TypedValue::Field Twips{TypedValue::Kind::Number, 2};

// One box for readTwips to read. `name` is the word used in the message, and `size` tells a height
// or width, which may not be negative, from a place, which may.
struct TwipsBox {
    QLineEdit *box;
    const char *name;
    bool size;
    float current; // what the control has: the box shows it again when its text is refused
};

// Writes two decimals, then cuts trailing zeros and a bare point: 14.5 goes from "14.50" to
// "14.5", and 100 from "100.00" to "100". The point stops the cutting, so the zeros of a whole
// number stay.
QString twipsText(float v)
{
    QString t = QString::number(v, 'f', Twips.decimals);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}

// The numbers of the boxes, or none after saying which box holds no place or size; that box
// shows again what its control has.
std::optional<std::vector<float>> readTwips(const QString &what, std::initializer_list<TwipsBox> boxes)
{
    // Values come back in the order of `boxes`, and callers pick them out by position. Reading
    // stops at the first refused box, so a caller gets all the numbers or none.
    std::vector<float> out;
    for (const TwipsBox &b : boxes) {
        const QString typed = b.box->text();
        // Words from the field's own check come first; the range is looked at only when there are
        // none. A size of -1 is refused while a place of -1 is taken, and 144000 is the last value
        // allowed for both.
        QString words = TypedValue::Refusal(Twips, typed);
        const std::optional<double> v = TypedValue::Amount(Twips, typed);
        if (words.isEmpty() && (!v || *v > MaxTwips || *v < (b.size ? 0 : -MaxTwips)))
            words = QStringLiteral("is not a %1 in twips (%2 to %3)")
                        .arg(b.size ? QStringLiteral("size") : QStringLiteral("place"))
                        .arg(b.size ? 0 : -MaxTwips)
                        .arg(MaxTwips);
        if (!words.isEmpty()) {
            Prompts::message(QStringLiteral("%1 %2 \"%3\" %4; nothing was applied.")
                                 .arg(what, QString::fromLatin1(b.name), typed, words),
                             QString(), PromptButtons::Ok, PromptIcon::Exclamation);
            // Only the refused box is put back; the others keep what was typed, so the user can
            // correct one entry and apply again.
            b.box->setText(twipsText(b.current));
            return std::nullopt;
        }
        out.push_back(static_cast<float>(*v));
    }
    // The boxes show what is taken ("14.00" is 14).
    auto taken = out.begin();
    for (const TwipsBox &b : boxes)
        b.box->setText(twipsText(*taken++));
    return out;
}

} // namespace

// Having the form as parent makes this a tool window that stays with the form and is destroyed
// with it. The form's model must already hold its template label, since Form_Load reads it from
// here.
frmControlWindow::frmControlWindow(TicketLayout *form) : QWidget(form, Qt::Tool), m_form(form)
{
    setObjectName(QStringLiteral("frmControlWindow"));
    setWindowTitle(QStringLiteral("Control Window"));
    SSTab1 = new QTabWidget;
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(labelTab(), QStringLiteral("Label"));
    SSTab1->addTab(textboxTab(), QStringLiteral("Textbox"));
    SSTab1->addTab(fontTab(), QStringLiteral("Font"));
    SSTab1->addTab(miscTab(), QStringLiteral("Misc"));

    Command7 = button(QStringLiteral("Command7"), QStringLiteral("Load"));
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("Save"));
    Command10 = button(QStringLiteral("Command10"), QStringLiteral("TestPrint"));
    cmdPrinter = button(QStringLiteral("cmdPrinter"), QStringLiteral("Printer..."));
    cmdPrinter->setToolTip(QStringLiteral("Choose the printer this ticket layout prints on."));
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("Close"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command7, Command2, Command10, cmdPrinter, Command3})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);

    connect(Command7, &QPushButton::clicked, this, &frmControlWindow::Command7_Click);
    connect(Command2, &QPushButton::clicked, this, &frmControlWindow::Command2_Click);
    connect(Command10, &QPushButton::clicked, this, &frmControlWindow::Command10_Click);
    connect(cmdPrinter, &QPushButton::clicked, this, &frmControlWindow::cmdPrinter_Click);
    connect(Command3, &QPushButton::clicked, this, &frmControlWindow::Command3_Click);
    // Must come after the tabs are built, because it writes to widgets that the tab functions
    // create.
    Form_Load();
}

// Builds the Label page, keeps its widgets in members for the handlers, and returns the page
// without a parent for the tab widget to take over.
QWidget *frmControlWindow::labelTab()
{
    Command5 = button(QStringLiteral("Command5"), QStringLiteral("Add New Label"));
    Command12 = button(QStringLiteral("Command12"), QStringLiteral("Select All Labels"));
    Command13 = button(QStringLiteral("Command13"), QStringLiteral("Deselect All Labels"));
    auto *alignment = new QGroupBox(QStringLiteral("Label Alignment"));
    auto *al = new QVBoxLayout(alignment);
    Option1 = new QRadioButton(QStringLiteral("Left"));
    Option2 = new QRadioButton(QStringLiteral("Center"));
    Option3 = new QRadioButton(QStringLiteral("Right"));
    // The two sets of radio buttons need separate group boxes: automatic exclusivity works among
    // buttons of one parent, so in a shared box choosing a transparency would clear the alignment.
    auto *style = new QGroupBox(QStringLiteral("Label Transparency"));
    auto *sl = new QVBoxLayout(style);
    Option4 = new QRadioButton(QStringLiteral("Transparent"));
    Option5 = new QRadioButton(QStringLiteral("Opaque"));
    const std::pair<QRadioButton *, const char *> options[] = {
        {Option1, "Option1"}, {Option2, "Option2"}, {Option3, "Option3"}, {Option4, "Option4"}, {Option5, "Option5"}};
    for (const auto &[o, name] : options)
        o->setObjectName(QString::fromLatin1(name));
    for (QRadioButton *o : {Option1, Option2, Option3})
        al->addWidget(o);
    for (QRadioButton *o : {Option4, Option5})
        sl->addWidget(o);
    Command11 = button(QStringLiteral("Command11"), QStringLiteral("Set Label Backcolor"));
    lblBackcolor = swatch(QStringLiteral("lblBackcolor"));
    txtLabelHeight = box(QStringLiteral("txtLabelHeight"));
    txtLabelWidth = box(QStringLiteral("txtLabelWidth"));
    txtLabelX = box(QStringLiteral("txtLabelX"));
    txtLabelY = box(QStringLiteral("txtLabelY"));
    Command15 = button(QStringLiteral("Command15"), QStringLiteral("Apply"));

    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(Command5, 0, 0);
    grid->addWidget(Command12, 1, 0);
    grid->addWidget(Command13, 2, 0);
    grid->addWidget(alignment, 3, 0);
    grid->addWidget(style, 4, 0);
    grid->addWidget(Command11, 5, 0);
    grid->addWidget(row({new QLabel(QStringLiteral("Currently:")), lblBackcolor}), 6, 0);
    // Spans the seven rows of the first column, held at the top so that it does not stretch with
    // them.
    grid->addWidget(sizeFrame(QStringLiteral("Label Size"), txtLabelHeight, txtLabelWidth, txtLabelX, txtLabelY,
                              Command15),
                    0, 1, 7, 1, Qt::AlignTop);
    grid->setRowStretch(7, 1);

    connect(Command5, &QPushButton::clicked, this, &frmControlWindow::Command5_Click);
    connect(Command12, &QPushButton::clicked, this, &frmControlWindow::Command12_Click);
    connect(Command13, &QPushButton::clicked, this, &frmControlWindow::Command13_Click);
    // Connected to clicked rather than toggled, so only the user's choice changes labels.
    // ShowLabelSelection can set the buttons without writing back to the model.
    connect(Option1, &QRadioButton::clicked, this, [this] { Alignment_Click(AlignLeft); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Alignment_Click(AlignCentre); });
    connect(Option3, &QRadioButton::clicked, this, [this] { Alignment_Click(AlignRight); });
    connect(Option4, &QRadioButton::clicked, this, [this] { BackStyle_Click(0); });
    connect(Option5, &QRadioButton::clicked, this, [this] { BackStyle_Click(1); });
    connect(Command11, &QPushButton::clicked, this, &frmControlWindow::Command11_Click);
    connect(Command15, &QPushButton::clicked, this, &frmControlWindow::Command15_Click);
    return page;
}

// Builds the Textbox page. Its boxes are filled by ShowTextboxProperties and read back by
// Command16_Click, while the format is taken as it is typed.
QWidget *frmControlWindow::textboxTab()
{
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("Add New Textbox"));
    txtTextHeight = box(QStringLiteral("txtTextHeight"));
    txtTextWidth = box(QStringLiteral("txtTextWidth"));
    txtTextLeft = box(QStringLiteral("txtTextLeft"));
    txtTextTop = box(QStringLiteral("txtTextTop"));
    Command16 = button(QStringLiteral("Command16"), QStringLiteral("Apply"));
    txtFormat = new QLineEdit;
    txtFormat->setObjectName(QStringLiteral("txtFormat"));
    txtFormat->setToolTip(QStringLiteral("Numeric format for printing, such as ##.### or ###"));
    auto *format = new QGroupBox(QStringLiteral("Format"));
    (new QVBoxLayout(format))->addWidget(txtFormat);

    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(Command4, 0, 0, Qt::AlignTop);
    grid->addWidget(format, 1, 0, Qt::AlignTop);
    grid->addWidget(sizeFrame(QStringLiteral("Textbox Size"), txtTextHeight, txtTextWidth, txtTextLeft, txtTextTop,
                              Command16),
                    0, 1, 3, 1, Qt::AlignTop);
    grid->setRowStretch(2, 1);
    connect(Command4, &QPushButton::clicked, this, &frmControlWindow::Command4_Click);
    connect(Command16, &QPushButton::clicked, this, &frmControlWindow::Command16_Click);
    // textEdited reports typing only. With textChanged, showing another data box's format would
    // count as an edit and be written to the model.
    connect(txtFormat, &QLineEdit::textEdited, this, &frmControlWindow::txtFormat_Change);
    return page;
}

// Builds the Font page. The name and the swatch beside the buttons are first filled from the
// template label by Form_Load.
QWidget *frmControlWindow::fontTab()
{
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Set Font"));
    lblFont = new QLabel;
    lblFont->setObjectName(QStringLiteral("lblFont"));
    Command9 = button(QStringLiteral("Command9"), QStringLiteral("Set Font Forecolor"));
    lblFontColor = swatch(QStringLiteral("lblFontColor"));
    auto *frame = new QGroupBox(QStringLiteral("Font Settings"));
    auto *fl = new QVBoxLayout(frame);
    fl->addWidget(row({Command1}));
    fl->addWidget(row({new QLabel(QStringLiteral("Currently:")), lblFont}));
    fl->addWidget(row({Command9}));
    fl->addWidget(row({new QLabel(QStringLiteral("Currently:")), lblFontColor}));
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->addWidget(frame);
    l->addStretch();
    connect(Command1, &QPushButton::clicked, this, &frmControlWindow::Command1_Click);
    connect(Command9, &QPushButton::clicked, this, &frmControlWindow::Command9_Click);
    return page;
}

// Builds the Misc page for the form's caption and colour, the Apply to All switch and the picture.
// The switch is read by targetLabels, so it also governs commands on the other tabs.
QWidget *frmControlWindow::miscTab()
{
    Text1 = new QLineEdit;
    Text1->setObjectName(QStringLiteral("Text1"));
    Command8 = button(QStringLiteral("Command8"), QStringLiteral("Set Form Color"));
    lblFormColor = swatch(QStringLiteral("lblFormColor"));
    chkApplyToAll = new QCheckBox(QStringLiteral("Apply to All"));
    chkApplyToAll->setObjectName(QStringLiteral("chkApplyToAll"));
    chkApplyToAll->setToolTip(QStringLiteral(
        "This will group all controls together when a single change is made.  If the change is only respective to "
        "one type of control then it only applies to a group of that type of control."));
    Command6 = button(QStringLiteral("Command6"), QStringLiteral("Set Image"));
    chkImageStretch = new QCheckBox(QStringLiteral("Stretch"));
    chkImageStretch->setObjectName(QStringLiteral("chkImageStretch"));
    chkImageVisible = new QCheckBox(QStringLiteral("Visible"));
    chkImageVisible->setObjectName(QStringLiteral("chkImageVisible"));
    txtImageHeight = box(QStringLiteral("txtImageHeight"));
    txtImageWidth = box(QStringLiteral("txtImageWidth"));
    txtImageLeft = box(QStringLiteral("txtImageLeft"));
    txtImageTop = box(QStringLiteral("txtImageTop"));
    Command17 = button(QStringLiteral("Command17"), QStringLiteral("Apply"));

    auto *image = new QGroupBox(QStringLiteral("Image"));
    auto *il = new QGridLayout(image);
    il->addWidget(Command6, 0, 0);
    il->addWidget(chkImageStretch, 1, 0);
    il->addWidget(chkImageVisible, 2, 0);
    auto *sizes = new QFormLayout;
    sizes->addRow(QStringLiteral("Height:"), txtImageHeight);
    sizes->addRow(QStringLiteral("Width:"), txtImageWidth);
    sizes->addRow(QStringLiteral("X:"), txtImageLeft);
    sizes->addRow(QStringLiteral("Y:"), txtImageTop);
    sizes->addRow(Command17);
    // Spans all four rows of the first column, the last of which is the stretch row set below.
    il->addLayout(sizes, 0, 1, 4, 1);
    il->setRowStretch(3, 1);

    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->addWidget(new QLabel(QStringLiteral("Form Caption:")));
    l->addWidget(Text1);
    l->addWidget(row({Command8, new QLabel(QStringLiteral("Currently:")), lblFormColor}));
    l->addWidget(chkApplyToAll);
    l->addWidget(image);
    l->addStretch();
    // As with the format box, textEdited keeps the setText in showLayout from marking a freshly
    // loaded layout as changed.
    connect(Text1, &QLineEdit::textEdited, this, &frmControlWindow::Text1_Change);
    connect(Command8, &QPushButton::clicked, this, &frmControlWindow::Command8_Click);
    connect(Command6, &QPushButton::clicked, this, &frmControlWindow::Command6_Click);
    // clicked is not emitted by setChecked, so showLayout can set both check boxes without running
    // these handlers.
    connect(chkImageStretch, &QCheckBox::clicked, this, &frmControlWindow::chkImageStretch_Click);
    connect(chkImageVisible, &QCheckBox::clicked, this, &frmControlWindow::chkImageVisible_Click);
    connect(Command17, &QPushButton::clicked, this, &frmControlWindow::Command17_Click);
    return page;
}

// Puts starting values in the widgets from the form and the template label, with no label
// selected. at(0) throws if the template is missing, so index 0 must stay in the map.
void frmControlWindow::Form_Load()
{
    const LayoutLabel &templ = m_form->model.labels.at(0);
    lblFont->setText(templ.font.name);
    setSwatch(lblFormColor, m_form->model.form.backColor);
    setSwatch(lblFontColor, templ.foreColor);
    // 16777215 is 0xFFFFFF, white, the same colour that Command11_Click offers first.
    setSwatch(lblBackcolor, 16777215);
    ShowLabelSelection(nullptr);
    // The image boxes show the picture's place and size from the start, as Apply takes them.
    showPictureBoxes();
}

// Reads the number that setSwatch stored; a swatch never set gives 0, which is black.
qint32 frmControlWindow::swatchColour(const QLabel *swatch) { return swatch->property(ColourProperty).toInt(); }

bool frmControlWindow::applyToAll() const { return chkApplyToAll->isChecked(); }

// Collects the labels a change applies to: all of them with Apply to All, else the marked ones.
// The template at index 0 is treated like the rest, so with Apply to All later labels copied from
// it take the change too. The pointers lead into the model's map and must not be kept after a
// label is deleted or the layout is replaced.
std::vector<LayoutLabel *> frmControlWindow::targetLabels()
{
    std::vector<LayoutLabel *> out;
    for (auto &[i, l] : m_form->model.labels)
        if (applyToAll() || m_form->isMarked(i))
            out.push_back(&l);
    return out;
}

// Shows one label's place, size, alignment and transparency. A null label means no selection: the
// boxes are emptied and disabled, and neither radio group shows a choice.
void frmControlWindow::ShowLabelSelection(const LayoutLabel *label)
{
    const std::pair<QLineEdit *, float> boxes[] = {{txtLabelX, label ? label->left : 0},
                                                   {txtLabelY, label ? label->top : 0},
                                                   {txtLabelWidth, label ? label->width : 0},
                                                   {txtLabelHeight, label ? label->height : 0}};
    for (const auto &[b, v] : boxes) {
        b->setText(label ? twipsText(v) : QString());
        b->setEnabled(label != nullptr);
    }
    // -1 matches no alignment, so setChoice is given no button and clears the group. Buttons are
    // matched by value and not by position, as the centre button is second on the page while
    // AlignCentre is 2 and AlignRight is 1.
    const int a = label ? label->alignment : -1;
    setChoice({Option1, Option2, Option3}, a == AlignLeft ? Option1 : a == AlignCentre ? Option2 : a == AlignRight ? Option3 : nullptr);
    const int s = label ? label->backStyle : -1;
    setChoice({Option4, Option5}, s == 0 ? Option4 : s == 1 ? Option5 : nullptr);
}

// Shows the format, size and place of one data box. An index the model does not hold leaves the
// widgets as they are.
void frmControlWindow::ShowTextboxProperties(int index)
{
    const auto it = m_form->model.textBoxes.find(index);
    if (it == m_form->model.textBoxes.end())
        return;
    const LayoutTextBox &t = it->second;
    txtFormat->setText(t.format);
    txtTextHeight->setText(twipsText(t.height));
    txtTextWidth->setText(twipsText(t.width));
    txtTextTop->setText(twipsText(t.top));
    txtTextLeft->setText(twipsText(t.left));
}

// Brings the form and picture widgets in line with a newly loaded layout. The label selection is
// cleared because its values came from the layout that was replaced.
void frmControlWindow::showLayout()
{
    setSwatch(lblFormColor, m_form->model.form.backColor);
    Text1->setText(m_form->model.form.caption);
    chkImageStretch->setChecked(m_form->model.picture.stretch);
    chkImageVisible->setChecked(m_form->model.picture.visible);
    showPictureBoxes();
    ShowLabelSelection(nullptr);
}

// Overwrites whatever is typed in the four image boxes, so numbers not yet applied are lost.
void frmControlWindow::showPictureBoxes()
{
    const LayoutPicture &p = m_form->model.picture;
    txtImageHeight->setText(twipsText(p.height));
    txtImageWidth->setText(twipsText(p.width));
    txtImageTop->setText(twipsText(p.top));
    txtImageLeft->setText(twipsText(p.left));
}

// `colour` carries the starting colour in and the choice out. On false the callers return without
// changing anything.
bool frmControlWindow::chooseColour(QColor &colour) { return PromptDialogs::chooseColour(colour, QStringLiteral("Color")); }

// ---------------------------------------------------------------- Label and Textbox tabs

void frmControlWindow::Command5_Click() { m_form->CreateNewLabel(); }

void frmControlWindow::Command4_Click() { m_form->CreateNewTextbox(); }

// Goes through every index in the model, the template's 0 included.
void frmControlWindow::Command12_Click()
{
    for (const auto &[i, l] : m_form->model.labels)
        m_form->setMarked(i, true);
}

void frmControlWindow::Command13_Click()
{
    for (const auto &[i, l] : m_form->model.labels)
        m_form->setMarked(i, false);
}

// The form is told once, after the last label is set, and not for each label.
void frmControlWindow::Alignment_Click(int alignment)
{
    for (LayoutLabel *l : targetLabels())
        l->alignment = alignment;
    m_form->layoutChanged();
}

// `backStyle` is stored as given; labelTab passes 0 for Option4 and 1 for Option5.
void frmControlWindow::BackStyle_Click(int backStyle)
{
    for (LayoutLabel *l : targetLabels())
        l->backStyle = backStyle;
    m_form->layoutChanged();
}

void frmControlWindow::Command11_Click()
{
    QColor chosen = Qt::white;
    if (!chooseColour(chosen))
        return;
    for (LayoutLabel *l : targetLabels())
        l->backColor = colourNumber(chosen);
    // The swatch follows the choice even when no label was marked to take it.
    setSwatch(lblBackcolor, colourNumber(chosen));
    m_form->layoutChanged();
}

// The braces must keep the order height, width, X, Y, as applyPlace unpacks them by position.
void frmControlWindow::Command15_Click()
{
    applyPlace(m_form->model.labels, m_form->designer.SelectedLabelIndex, QStringLiteral("Label"),
               {txtLabelHeight, txtLabelWidth, txtLabelX, txtLabelY});
}

// Same order as for labels; here the left box is X and the top box is Y.
void frmControlWindow::Command16_Click()
{
    applyPlace(m_form->model.textBoxes, m_form->designer.SelectedTextboxIndex, QStringLiteral("Data box"),
               {txtTextHeight, txtTextWidth, txtTextLeft, txtTextTop});
}

// Serves labels and data boxes alike: it needs only a map from index to something with left, top,
// width and height. The control is written after all four boxes have passed, so a refused entry
// cannot leave it half changed.
template <typename Controls>
void frmControlWindow::applyPlace(Controls &controls, int index, const QString &kind,
                                  std::array<QLineEdit *, 4> heightWidthXY)
{
    // Index 0 is the template, which is not placed through these boxes, so 0 and below count as
    // nothing selected.
    if (index <= 0)
        return;
    // The selected index may outlive its control, so it is looked up on each click.
    const auto it = controls.find(index);
    if (it == controls.end()) {
        Prompts::message(QStringLiteral("%1 %2 was deleted; nothing was applied.").arg(kind).arg(index), QString(),
                         PromptButtons::Ok, PromptIcon::Exclamation);
        return;
    }
    const auto [h, w, x, y] = heightWidthXY;
    auto &c = it->second;
    // The present values go along so that a refused box can show its control's value again.
    const auto v = readTwips(QStringLiteral("The %1's").arg(kind.toLower()), {{h, "Height", true, c.height},
                                                                            {w, "Width", true, c.width},
                                                                            {x, "X", false, c.left},
                                                                            {y, "Y", false, c.top}});
    if (!v)
        return;
    // The positions follow the list handed to readTwips above; the two must be changed together.
    c.height = (*v)[0];
    c.width = (*v)[1];
    c.left = (*v)[2];
    c.top = (*v)[3];
    m_form->layoutChanged();
}

// Runs on each edit, so the model also holds a format that is only half typed.
void frmControlWindow::txtFormat_Change()
{
    const auto it = m_form->model.textBoxes.find(m_form->designer.SelectedTextboxIndex);
    if (it == m_form->model.textBoxes.end() || it->first == 0)
        return; // no data box selected, or it was deleted
    it->second.format = txtFormat->text();
    m_form->layoutChanged();
}

// ---------------------------------------------------------------- Font and Misc tabs

void frmControlWindow::Command1_Click()
{
    // The dialog opens with the template label's font, whichever labels are marked.
    const LayoutFont &preset = m_form->model.labels.at(0).font;
    QFont font(preset.name);
    font.setPointSizeF(preset.size);
    font.setBold(preset.bold);
    font.setItalic(preset.italic);
    font.setUnderline(preset.underline);
    font.setStrikeOut(preset.strikeout);
    if (!PromptDialogs::chooseFont(font, QStringLiteral("Font")))
        return;
    // Copied out field by field, because the model keeps its own plain font record and not a
    // QFont.
    LayoutFont chosen;
    chosen.name = font.family();
    chosen.size = static_cast<float>(font.pointSizeF());
    chosen.bold = font.bold();
    chosen.italic = font.italic();
    chosen.underline = font.underline();
    chosen.strikeout = font.strikeOut();
    // The font goes to all labels and data boxes, whatever is marked and whether or not Apply to
    // All is set. Both templates are included, so controls copied from them later have it as well.
    for (auto &[i, l] : m_form->model.labels)
        l.font = chosen;
    for (auto &[i, t] : m_form->model.textBoxes)
        t.font = chosen;
    lblFont->setText(chosen.name);
    m_form->layoutChanged();
}

void frmControlWindow::Command9_Click()
{
    QColor chosen = Qt::black;
    if (!chooseColour(chosen))
        return;
    // Only labels are changed, as data boxes have no text colour of their own in the model.
    for (LayoutLabel *l : targetLabels())
        l->foreColor = colourNumber(chosen);
    m_form->layoutChanged();
}

// The form's title bar follows the caption letter by letter as it is typed.
void frmControlWindow::Text1_Change()
{
    m_form->model.form.caption = Text1->text();
    m_form->setWindowTitle(Text1->text());
    m_form->layoutChanged();
}

void frmControlWindow::Command8_Click()
{
    // The stored number may stand for a system colour, so the renderer turns it into a real one
    // for the dialog to start from. The choice is stored as a plain colour and replaces the system
    // colour.
    QColor chosen = TicketLayoutRenderer::colour(m_form->model.form.backColor);
    if (!chooseColour(chosen))
        return;
    setSwatch(lblFormColor, colourNumber(chosen));
    m_form->model.form.backColor = colourNumber(chosen);
    m_form->layoutChanged();
}

void frmControlWindow::Command6_Click()
{
    const QString path = Prompts::openFile(QStringLiteral("Set Image"), QDir::currentPath(),
                                           QStringLiteral("All Files(*.*)|*.*"));
    if (path.isEmpty())
        return;
    // The picture shows from where it was chosen; the layout keeps its bare name, which
    // printing looks up in the program's folder.
    if (!m_form->showPicture(path)) {
        Prompts::message(QStringLiteral("The picture %1 cannot be loaded; nothing was changed.").arg(path), QString(),
                         PromptButtons::Ok, PromptIcon::Exclamation);
        return;
    }
    // From here the picture is known to load; until then the model has not been touched, which is
    // what the message above promises.
    LayoutPicture &p = m_form->model.picture;
    p.file = QFileInfo(path).fileName();
    // The shared printing state names the layout's picture too, so it has to change together with
    // the model.
    TicketPrintState::instance().TicketImageFile = p.file;
    p.visible = true;
    // Without stretch the layout takes the picture's own size, rounded to whole twips; with it the
    // size already set is kept. The size is read from the form's picture, so showPicture must have
    // run first.
    if (!p.stretch) {
        const QSizeF natural = TicketLayoutRenderer::naturalSize(m_form->picture);
        p.width = static_cast<float>(std::round(natural.width()));
        p.height = static_cast<float>(std::round(natural.height()));
    }
    // Needed because the size may just have changed; otherwise the next Apply would put the old
    // numbers back.
    showPictureBoxes();
    chkImageVisible->setChecked(true);
    m_form->layoutChanged();
}

// Changes only the flag and leaves the picture's width and height as they are. The image boxes are
// filled again from the model, which drops numbers typed but not applied.
void frmControlWindow::chkImageStretch_Click()
{
    LayoutPicture &p = m_form->model.picture;
    p.stretch = chkImageStretch->isChecked();
    showPictureBoxes();
    chkImageStretch->setChecked(p.stretch);
    chkImageVisible->setChecked(p.visible);
    m_form->layoutChanged();
}

void frmControlWindow::chkImageVisible_Click()
{
    m_form->model.picture.visible = chkImageVisible->isChecked();
    m_form->layoutChanged();
}

// Works as applyPlace does, but on the layout's one picture, so there is no selection to look up.
void frmControlWindow::Command17_Click()
{
    LayoutPicture &p = m_form->model.picture;
    const auto v = readTwips(QStringLiteral("The image's"), {{txtImageHeight, "Height", true, p.height},
                                                             {txtImageWidth, "Width", true, p.width},
                                                             {txtImageTop, "Y", false, p.top},
                                                             {txtImageLeft, "X", false, p.left}});
    if (!v)
        return;
    // Y is listed before X here, so element 2 is the top, while in applyPlace element 2 is the
    // left.
    p.height = (*v)[0];
    p.width = (*v)[1];
    p.top = (*v)[2];
    p.left = (*v)[3];
    m_form->layoutChanged();
}

// ---------------------------------------------------------------- file commands

void frmControlWindow::Command7_Click()
{
    const QString path = Prompts::openFile(QStringLiteral("Load"), QDir::currentPath(), TicketFilter);
    if (path.isEmpty())
        return;
    // The number is checked before the question about unsaved changes, so the user is not asked to
    // drop work for a file that would then be refused.
    const std::optional<qint32> layout = TicketLayoutNumber::of(path);
    if (!layout) {
        Prompts::message(NoLayoutNumber);
        return;
    }
    if (m_form->hasUnsavedChanges()
        && !Prompts::yesNo(QStringLiteral("The ticket layout on screen has changes that are not saved.\n"
                                          "Load %1 in its place and drop them?")
                               .arg(path)))
        return;
    // The widgets are filled again only when the layout was replaced; otherwise they go on showing
    // the one on screen.
    if (m_form->replaceLayout(path, *layout))
        showLayout();
}

void frmControlWindow::Command2_Click()
{
    // The layout's own file is proposed: a name without a layout number would be refused.
    const QString proposed = m_form->lTicketID >= 0 ? m_form->layoutFileName() : QStringLiteral("tickform2.frm");
    const QString path = Prompts::saveFile(QStringLiteral("Save"), proposed, TicketFilter);
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    // Checked before saving so that a wrong folder gets its own message.
    if (!file.absoluteDir().exists()) {
        Prompts::message(QStringLiteral("Error selecting file.\nThe folder %1 does not exist; nothing was saved.")
                             .arg(QDir::toNativeSeparators(file.absolutePath())),
                         QString(), PromptButtons::Ok, PromptIcon::Exclamation);
        return;
    }
    // Checked again on the name chosen, which may differ from the one proposed.
    const std::optional<qint32> layout = TicketLayoutNumber::of(path);
    if (!layout) {
        Prompts::message(NoLayoutNumber);
        return;
    }
    QString error;
    if (!TicketLayoutStore::save(path, m_form->model, &error)) {
        Prompts::message(QStringLiteral("Ticket %1 was not saved.\n%2").arg(path, error), QString(),
                         PromptButtons::Ok, PromptIcon::Exclamation);
        return; // the layout on screen keeps its number: no file holds it under the new one
    }
    // The number is taken over only once the file is written. Saving layout 2 as "tickform12.frm"
    // makes it layout 12, and from then on its printer is looked up under 12.
    m_form->lTicketID = *layout;
    // Comes after a successful save only; marking it earlier would let Command7_Click drop changes
    // that no file holds.
    m_form->setSaved();
    Prompts::message(QStringLiteral("Ticket ") + path + QStringLiteral(" saved."));
}

// A number of -1 means the layout has none yet, and without one no printer can be looked up for
// it.
void frmControlWindow::Command10_Click()
{
    if (m_form->lTicketID == -1) {
        Prompts::message(QStringLiteral("Please save this ticket first before test printing."));
        return;
    }
    // The printer of the layout on screen, asked for when it has none yet.
    TicketPrinters::readForLayout(m_form->lTicketID, m_form);
    // Must follow the printer lookup, so that the test uses this layout's printer and not that of
    // a layout read before.
    PrintTicketLayout(*m_form);
}

void frmControlWindow::cmdPrinter_Click()
{
    if (m_form->lTicketID == -1) {
        Prompts::message(QStringLiteral("Please save this ticket first: its printer is kept by its number."));
        return;
    }
    // The shared name is refreshed from what was stored, so printing sees the new printer at once.
    // When nothing was changed it stays as it is.
    if (TicketPrinters::change(m_form->lTicketID, m_form))
        TicketPrintState::instance().TicketPrinterName = TicketPrinters::stored(m_form->lTicketID);
}

// Closes both this window and the form after one question. The window's own close button ends up
// here too, through closeEvent.
void frmControlWindow::Command3_Click()
{
    if (!Prompts::yesNo(QStringLiteral("Are you sure you want to close the ticket designer ?")))
        return;
    // Must be set before close(), which calls closeEvent; without it that event would be ignored
    // and the question asked again.
    m_closing = true;
    close();
    m_form->close();
}

void frmControlWindow::closeEvent(QCloseEvent *event)
{
    // The window's own close button asks as Close does.
    if (m_closing) {
        // Reached through Command3_Click, where the user has already agreed.
        event->accept();
        return;
    }
    // This event is refused first, as the answer is not known yet. On yes, Command3_Click calls
    // close() again and that second event is accepted above; on no, the window simply stays open.
    event->ignore();
    Command3_Click();
}
