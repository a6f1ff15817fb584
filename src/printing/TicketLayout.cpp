/*
 * Loads a ticket layout into a model, then either prints it or opens it for editing on a form of
 * the ticket's size. The model holds positions in twips and is the one truth: the editing code
 * changes it and calls layoutChanged(), which brings the child controls into line and repaints.
 * Mouse and key events reach the form through those controls and the event filter, and the
 * designer state carries the selection, drag, resize and edit in progress from one event to the
 * next. The layout number and edit mode must be set before Form_Load(), which branches on them.
 */
#include "printing/TicketLayout.h"

#include "platform/FileLookup.h"
#include "platform/ScreenPlace.h"
#include "platform/core/Prompts.h"
#include "printing/TicketLayoutControl.h"
#include "printing/TicketLayoutRenderer.h"
#include "printing/TicketLayoutStore.h"
#include "printing/TicketPrinters.h"
#include "printing/TicketPrinting.h"
#include "printing/core/TicketFieldDictionary.h"
#include "printing/core/TicketLayoutFile.h"
#include "printing/core/TicketLayoutText.h"
#include "printing/core/TicketPrintState.h"
#include "printing/frmControlWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

namespace {
// Where the caption editor, the field chooser and the focus taker wait off the form (twips).
constexpr int OffForm = 18000;
// In twips, like the model. At 96 dpi a pixel is 15 twips, so one step is two thirds of a pixel;
// the model adds up the fractions that the control's rounded place does not show.
constexpr float ArrowStep = 10;
const qint32 Yellow = 65535;
const qint32 White = 16777215;
} // namespace

TicketLayout::TicketLayout(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(model.form.caption);
}

TicketLayout::~TicketLayout() = default;

frmControlWindow *TicketLayout::toolWindow() const { return m_tools; }

// The form deletes itself when closed, so the returned pointer is good only until then.
TicketLayout *TicketLayout::openDesigner(int layout, QWidget *parent)
{
    auto *form = new TicketLayout(parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->lTicketID = layout;
    form->bEditMode = true;
    form->Form_Load();
    // The file is looked for first, so that a layout without one opens as an empty form instead of
    // with LoadTicket()'s "Can't find" message. setSaved() comes after the load because loading
    // ends in layoutChanged(), which marks the layout as changed.
    if (QFileInfo(FileLookup::resolvePath(form->layoutFileName())).isFile() && form->LoadTicket(QString())) {
        form->setSaved();
        form->m_tools->showLayout();
    }
    return form;
}

QString TicketLayout::layoutFileName() const { return QStringLiteral("tickform%1.frm").arg(lTicketID); }

// The result tells of success only when printing: true means loaded and printed. In design mode it
// is false on each path, even when the designer has opened.
bool TicketLayout::Form_Load()
{
    if (!bEditMode)
        return LoadTicket(QString()) && PrintTicketLayout(*this);
    if (m_tools)
        return false; // the designer is open already
    // The field texts must be in place before a layout is loaded, because LoadTicket() hands them
    // to TicketLayoutText::fill(). The chooser is filled from the same dictionary, and its
    // positions later serve as indexes into these texts.
    TicketFieldDictionary dictionary;
    dictionary.InitTicketFieldNames();
    fieldTexts = QStringList(dictionary.TicketFieldNames.begin(), dictionary.TicketFieldNames.end());
    buildDesigner();
    cboPrintFields->clear();
    cboPrintFields->addItems(dictionary.chooserItems());
    // Setting the index in code does not emit activated(), so cboPrintFields_Click() does not run
    // here.
    cboPrintFields->setCurrentIndex(0);
    // Over the window that opens it and on the screen; the form keeps the ticket's size.
    sizeToLayout();
    ScreenPlace::placeNear(*this, ScreenPlace::opener(this));
    // Sizing again gives the form the layout's size whatever the placing did to it.
    sizeToLayout();
    show();
    txtDummy->setFocus();
    m_tools = new frmControlWindow(this);
    // Beside the form where the screen has room, else as near it as the screen allows.
    m_tools->adjustSize();
    const QRect form = geometry().marginsAdded(ScreenPlace::frameMargins(*this));
    ScreenPlace::placeInRoom(*m_tools, QPoint(form.right() + 8, form.top()), this);
    m_tools->show();
    // In front of the window that opened them, which would hide them otherwise.
    raise();
    m_tools->raise();
    m_tools->activateWindow();
    return false;
}

// Reads a layout by name, or the file of the current number when the name is empty (number 3 gives
// tickform3.frm). The early returns leave the model as it was; once the text has been read the
// load counts as done, even if surplus data boxes or the picture had to be left out.
bool TicketLayout::LoadTicket(const QString &sFid)
{
    if (lTicketID == -1)
        return false;
    const QString name = sFid.isEmpty() ? layoutFileName() : sFid;
    const QString path = FileLookup::resolvePath(name);
    QString text;
    // Anything that is not a regular file, a missing one or a folder, is counted as unreadable and
    // ends in the same message.
    const WholeFile::Read found =
        QFileInfo(path).isFile() ? TicketLayoutStore::readText(path, text) : WholeFile::Read::Unreadable;
    if (found == WholeFile::Read::TooLarge) {
        Prompts::message(WholeFile::tooLargeText(path), QStringLiteral("Ticket Form"), PromptButtons::Ok,
                         PromptIcon::Exclamation);
        return false;
    }
    if (found != WholeFile::Read::Done) {
        Prompts::message(QStringLiteral("Can't find Ticket Form ") + name + QStringLiteral(" to print "));
        return false;
    }
    // This goes by lTicketID and not by the file name, so the number must already be that of the
    // layout being loaded.
    TicketPrinters::readForLayout(lTicketID, this);

    const TicketLayoutFile::ReadResult read = TicketLayoutFile::read(text, model);
    if (read.refusedTextBoxes > 0)
        Prompts::message(QStringLiteral("Ticket Form %1 holds more than %2 data boxes; those past the %2th (%3) are left out.")
                             .arg(name)
                             .arg(TicketLayoutModel::MaxTextBoxes)
                             .arg(read.refusedTextBoxes),
                         QString(), PromptButtons::Ok, PromptIcon::Exclamation);
    TicketPrintState::instance().TicketImageFile = model.picture.file;
    // The picture's name comes from the model just read, so this cannot move above the read.
    loadPicture(name);
    TicketLayoutText::fill(model, fieldTexts, bEditMode);

    setWindowTitle(model.form.caption);
    sizeToLayout();
    layoutChanged();
    return true;
}

// Swaps in another layout, or puts model, picture and number back when it cannot be loaded. The
// model is emptied first so that nothing of the old layout is left under the new one, and the
// number is set first because LoadTicket() uses it for the printers and for an empty path.
bool TicketLayout::replaceLayout(const QString &path, int layout)
{
    const TicketLayoutModel before = model;
    const QImage beforePicture = picture;
    const int beforeID = lTicketID;
    model = TicketLayoutModel();
    lTicketID = layout;
    if (!LoadTicket(path)) {
        model = before;
        picture = beforePicture;
        lTicketID = beforeID;
        layoutChanged();
        return false;
    }
    // Marks and designer state refer to labels and boxes by index; kept, they would point at
    // unrelated items of the new layout.
    m_marked.clear();
    designer = TicketDesignerState();
    syncControls();
    // LoadTicket() marked the layout as changed through layoutChanged(); a layout fresh from its
    // file is not.
    m_changed = false;
    return true;
}

void TicketLayout::sizeToLayout()
{
    // While this is set, resizeEvent() does not take the new size for the user's own and write the
    // rounded pixels back into the model.
    m_sizing = true;
    resize(qRound(model.form.clientWidth() / twipsPerPixel()), qRound(model.form.clientHeight() / twipsPerPixel()));
    m_sizing = false;
}

void TicketLayout::loadPicture(const QString &layoutName)
{
    picture = QImage();
    const QString file = model.picture.file;
    if (file.trimmed().isEmpty())
        return;
    // Pictures are kept in the program's folder, whatever folder they were chosen from.
    const QString path = FileLookup::resolvePath(QDir::currentPath() + QLatin1Char('/') + file);
    if (!picture.load(path))
        Prompts::message(QStringLiteral("The picture %1 of Ticket Form %2 cannot be loaded from the program's folder; "
                                        "the ticket prints without it.")
                             .arg(file, layoutName),
                         QString(), PromptButtons::Ok, PromptIcon::Exclamation);
}

bool TicketLayout::showPicture(const QString &path)
{
    // Loading into a local image keeps the present picture when the file cannot be read. The
    // picture name in the model is not touched and no repaint is asked for.
    QImage image;
    if (!image.load(path))
        return false;
    picture = image;
    return true;
}

// An inch has 1440 twips: 96 dpi gives 15 twips to a pixel, 144 dpi gives 10.
float TicketLayout::twipsPerPixel() const { return 1440.0f / logicalDpiX(); }

// Packs the modifiers into bits: Shift 1, Ctrl 2, Alt 4. Shift with Ctrl gives 3, so a caller that
// compares with 1 accepts Shift alone.
int TicketLayout::shiftState(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
           | (modifiers & Qt::AltModifier ? 4 : 0);
}

void TicketLayout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal scale = 1.0 / twipsPerPixel();
    painter.save();
    // The renderer draws in twips under this scale; the drag outline is kept in pixels and is
    // drawn after the scale has been taken off again.
    painter.scale(scale, scale);
    TicketLayoutRenderer::render(painter, model, picture);
    painter.restore();
    if (!m_dragOutline.isNull()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(m_dragOutline);
    }
}

void TicketLayout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!designing() || m_sizing)
        return;
    // A designer who makes the form larger or smaller changes the ticket's size.
    const float w = width() * twipsPerPixel(), h = height() * twipsPerPixel();
    // Differences under one pixel are only rounding. At 96 dpi a client width of 5005 twips
    // becomes 334 pixels, which read back as 5010; without the threshold that would count as an
    // edit.
    if (std::abs(w - model.form.clientWidth()) >= twipsPerPixel()
        || std::abs(h - model.form.clientHeight()) >= twipsPerPixel()) {
        // The model stores the size with its frame, while the widget's size is the client area, so
        // the frame is added back.
        model.form.width = w + LayoutForm::FrameWidth;
        model.form.height = h + LayoutForm::FrameHeight;
        layoutChanged();
    }
}

// ---------------------------------------------------------------- design mode

void TicketLayout::buildDesigner()
{
    // The editing widgets are made once; a second call would leave two sets on the form.
    if (txtEdit)
        return;
    const float tpp = twipsPerPixel();
    txtEdit = new QLineEdit(this);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->setGeometry(qRound(OffForm / tpp), qRound(OffForm / tpp), qRound(1365 / tpp), qRound(345 / tpp));
    txtEdit->hide();
    txtEdit->installEventFilter(this);
    cboPrintFields = new QComboBox(this);
    cboPrintFields->setObjectName(QStringLiteral("cboPrintFields"));
    cboPrintFields->setGeometry(qRound(OffForm / tpp), qRound(OffForm / tpp), qRound(1905 / tpp),
                                cboPrintFields->sizeHint().height());
    cboPrintFields->hide();
    cboPrintFields->installEventFilter(this);
    connect(cboPrintFields, &QComboBox::activated, this, &TicketLayout::cboPrintFields_Click);
    txtDummy = new QLineEdit(this);
    txtDummy->setObjectName(QStringLiteral("txtDummy"));
    // It lies off the form: what is typed while it has the focus goes nowhere.
    txtDummy->setReadOnly(true);
    txtDummy->move(qRound(15610 / tpp), qRound(18690 / tpp));
    txtDummy->installEventFilter(this);
}

// Gives null for label 0, the template, because syncControls() makes no control for it.
TicketLayoutControl *TicketLayout::labelControl(int index) const
{
    const auto it = m_labels.find(index);
    return it == m_labels.end() ? nullptr : it->second;
}

TicketLayoutControl *TicketLayout::textboxControl(int index) const
{
    const auto it = m_boxes.find(index);
    return it == m_boxes.end() ? nullptr : it->second;
}

void TicketLayout::setMarked(int label, bool marked)
{
    if (marked && model.labels.count(label))
        m_marked.insert(label);
    else
        m_marked.erase(label);
    if (TicketLayoutControl *c = labelControl(label))
        c->update();
}

// Every edit of the model ends here, after its last field is set: the controls take their geometry
// from the model at this moment.
void TicketLayout::layoutChanged()
{
    m_changed = true;
    syncControls();
    update();
}

// Matches the child controls to the model by index: those whose item is gone are removed, missing
// ones are made, and each is put at its item's place. The model is not changed.
void TicketLayout::syncControls()
{
    if (!designing())
        return;
    const float tpp = twipsPerPixel();
    auto sync = [&](auto &controls, const auto &items, TicketLayoutControl::Kind kind) {
        for (auto it = controls.begin(); it != controls.end();) {
            if (items.count(it->first)) {
                ++it;
            } else {
                // The control may be the one whose event deletes it (its menu, its click, its
                // key): it goes once that event is over.
                it->second->hide();
                it->second->deleteLater();
                it = controls.erase(it);
            }
        }
        for (const auto &[index, item] : items) {
            if (index == 0)
                continue; // the templates lie below the form and are never touched there
            // A reference into the map, so that a control made below is stored under its index at
            // once.
            TicketLayoutControl *&c = controls[index];
            if (!c) {
                c = new TicketLayoutControl(this, kind, index);
                c->installEventFilter(this);
                c->show();
            }
            c->setGeometry(QRectF(item.left / tpp, item.top / tpp, item.width / tpp, item.height / tpp).toRect());
        }
    };
    sync(m_labels, model.labels, TicketLayoutControl::Label);
    sync(m_boxes, model.textBoxes, TicketLayoutControl::TextBox);
    // Marks of deleted labels are dropped, or markedCount() would still count them and a single
    // marked label would not be seen as single.
    for (auto it = m_marked.begin(); it != m_marked.end();)
        it = model.labels.count(*it) ? std::next(it) : m_marked.erase(it);
    // The box whose field is being chosen stays hidden under the chooser, even if its control was
    // made in this very pass.
    if (designer.FieldPickActive)
        if (TicketLayoutControl *c = textboxControl(designer.SelectedTextboxIndex))
            c->hide();
    // New child widgets are stacked on top of older ones, so the caption editor and the chooser
    // are brought to the front again.
    txtEdit->raise();
    cboPrintFields->raise();
}

void TicketLayout::CreateNewLabel()
{
    const int k = model.addLabel();
    LayoutLabel &l = model.labels[k];
    l.top = 50;
    l.left = 50;
    l.caption = QStringLiteral("New Label");
    l.width = 500;
    l.font.bold = l.font.italic = l.font.strikeout = l.font.underline = false;
    // Without the tool window the label keeps the font name, colours and back style that
    // addLabel() gave it.
    if (m_tools) {
        l.font.name = m_tools->lblFont->text();
        l.foreColor = m_tools->swatchColour(m_tools->lblFontColor);
        l.backColor = m_tools->swatchColour(m_tools->lblBackcolor);
        l.backStyle = m_tools->Option4->isChecked() ? 0 : 1;
    }
    layoutChanged();
}

void TicketLayout::CreateNewTextbox()
{
    // No index comes back when the layout is full; the model is then left alone and the user is
    // told the limit.
    const std::optional<int> k = model.addTextBox();
    if (!k) {
        Prompts::message(QStringLiteral("A ticket layout holds at most %1 data boxes; no box was added.")
                             .arg(TicketLayoutModel::MaxTextBoxes),
                         QString(), PromptButtons::Ok, PromptIcon::Exclamation);
        return;
    }
    LayoutTextBox &t = model.textBoxes[*k];
    t.top = 50;
    t.left = 50;
    t.text.clear();
    t.width = 1500;
    t.font.bold = t.font.italic = t.font.strikeout = t.font.underline = false;
    if (m_tools)
        t.font.name = m_tools->lblFont->text();
    layoutChanged();
}

void TicketLayout::lblPrototype_Click(int index)
{
    designer.TextboxArrowTarget = false;
    designer.LabelArrowTarget = true;
    designer.SelectedLabelIndex = index;
    if (designer.CaptionEditActive)
        txtDummy->setFocus();
    // A click toggles the mark, so a second click on the same label takes it off while the label
    // stays the selected one.
    setMarked(index, !isMarked(index));
    showLabelSelection(index);
    // With the focus on txtDummy, the next keys pass through eventFilter() to Form_KeyDown(), and
    // its being read-only keeps them from being typed anywhere.
    txtDummy->setFocus();
}

void TicketLayout::showLabelSelection(int index)
{
    if (!m_tools)
        return;
    const auto it = model.labels.find(index);
    // The tool window gets a label only when exactly one is marked; with none or several it gets
    // null. The pointer leads into the model and ends with the label.
    m_tools->ShowLabelSelection(markedCount() == 1 && it != model.labels.end() ? &it->second : nullptr);
}

void TicketLayout::TxtPrototype_Click(int index, bool altClick)
{
    designer.SelectedTextboxIndex = index;
    if (m_tools)
        m_tools->ShowTextboxProperties(index);
    // Alt counts whether it was noted by an earlier key press or comes with the click itself.
    if (designer.AltKeyDown || altClick)
        DeleteTextbox(index);
}

void TicketLayout::DeleteTextbox(int index)
{
    // Box 0 is the template and is not deleted. Both tests come before the question, so that the
    // user is not asked about a box that cannot go.
    if (!model.textBoxes.count(index) || index == 0)
        return;
    if (!Prompts::yesNo(QStringLiteral("Delete this Textbox Control ? ")))
        return;
    designer.AltKeyDown = false;
    model.textBoxes.erase(index); // its format goes with it
    layoutChanged();
}

void TicketLayout::TxtPrototype_KeyDown(int, int shift)
{
    if (shift == 4)
        designer.AltKeyDown = true;
}

void TicketLayout::TxtPrototype_KeyUp(int keyCode)
{
    if (keyCode == Qt::Key_Alt)
        designer.AltKeyDown = false;
}

void TicketLayout::TxtPrototype_DblClick(int index)
{
    const auto it = model.textBoxes.find(index);
    if (it == model.textBoxes.end())
        return;
    designer.SelectedTextboxIndex = index;
    designer.FieldPickActive = true;
    const LayoutTextBox &t = it->second;
    const float tpp = twipsPerPixel();
    // The chooser is at least 2000 twips wide, so that field names can be read over a narrow box:
    // one of 1500 gets 2000, which is 133 pixels at 96 dpi.
    const float width = t.width >= 2000 ? t.width : 2000;
    cboPrintFields->setGeometry(qRound(t.left / tpp), qRound(t.top / tpp), qRound(width / tpp),
                                cboPrintFields->sizeHint().height());
    if (TicketLayoutControl *c = textboxControl(index))
        c->hide();
    cboPrintFields->show();
    cboPrintFields->raise();
}

void TicketLayout::cboPrintFields_Click(int position)
{
    if (!designer.FieldPickActive)
        return;
    cboPrintFields->hide();
    // Cleared before layoutChanged(), because syncControls() hides the selected box for as long as
    // a pick is active.
    designer.FieldPickActive = false;
    const int index = designer.SelectedTextboxIndex;
    if (TicketLayoutControl *c = textboxControl(index))
        c->show();
    const auto it = model.textBoxes.find(index);
    if (it == model.textBoxes.end())
        return;
    // Field numbers start at 1 and list positions at 0: the first entry is stored as "1" and takes
    // its text from fieldTexts[0]. A position past the end of the texts gives an empty text.
    it->second.fieldNumber = QString::number(position + 1);
    it->second.text = fieldTexts.value(position);
    layoutChanged();
}

void TicketLayout::Control_MouseDown(TicketLayoutControl *control, int shift, QPointF pos)
{
    const bool label = control->kind == TicketLayoutControl::Label;
    const QPointF at = toTwips(pos);
    // Shift alone starts a drag and Ctrl alone a resize; other combinations do nothing here. The
    // grab point is kept in twips inside the control, so that the drop can work out where its
    // corner belongs.
    if (shift == 1) {
        (label ? designer.LabelArrowTarget : designer.TextboxArrowTarget) = true;
        designer.DragGrabX = static_cast<float>(at.x());
        designer.DragGrabY = static_cast<float>(at.y());
        m_dragging = control;
    } else if (shift == 2) {
        (label ? designer.LabelResizing : designer.TextboxResizing) = true;
        (label ? designer.LabelResizeStartY : designer.TextboxResizeStartY) = qRound(at.y());
    }
}

void TicketLayout::Control_MouseMove(TicketLayoutControl *control, QPointF pos)
{
    if (m_dragging != control)
        return;
    const QPointF inForm = control->mapTo(this, pos.toPoint());
    // Only the outline follows the mouse; the model keeps the old place until the drop. The grab
    // point goes back to pixels here because the outline is drawn unscaled.
    const QPointF grab(designer.DragGrabX / twipsPerPixel(), designer.DragGrabY / twipsPerPixel());
    m_dragOutline = QRectF(inForm - grab, control->size());
    update();
}

// False means that this control was not being dragged. True means that the drag is over, even when
// the control stays where it was.
bool TicketLayout::Control_Drop(TicketLayoutControl *control, QPointF pos)
{
    if (m_dragging != control)
        return false;
    m_dragging = nullptr;
    m_dragOutline = QRectF();
    update();
    const QPoint inForm = control->mapTo(this, pos.toPoint());
    if (!rect().contains(inForm))
        return true; // dropped off the form
    // What lies under the drop, the dragged control itself not counted: the form, a label, or
    // something else, where it does not move.
    QWidget *target = childAt(inForm);
    // childAt() passes over widgets that are transparent for the mouse, so the second look finds
    // what lies beneath the dragged control. The attribute is taken off at once, or the control
    // would get no more clicks.
    while (target == control) {
        control->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        target = childAt(inForm);
        control->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    auto *over = qobject_cast<TicketLayoutControl *>(target);
    if (target && !(over && over->kind == TicketLayoutControl::Label))
        return true;
    // On the form X, Y are the form's; on a label the label's place plus X, Y inside it: the
    // same point of the form.
    const QPointF at = toTwips(inForm);
    // The corner is the drop point less the grab point: grabbed at (150, 75) and dropped at (1500,
    // 900), the control goes to (1350, 825).
    DropControl(control, static_cast<float>(at.x()) - designer.DragGrabX,
                static_cast<float>(at.y()) - designer.DragGrabY);
    return true;
}

void TicketLayout::DropControl(TicketLayoutControl *source, float left, float top)
{
    if (source->kind == TicketLayoutControl::Label) {
        const auto it = model.labels.find(source->index);
        if (it == model.labels.end())
            return;
        it->second.left = left;
        it->second.top = top;
    } else {
        const auto it = model.textBoxes.find(source->index);
        if (it == model.textBoxes.end())
            return;
        it->second.left = left;
        it->second.top = top;
    }
    // This changes only the stacking of the widgets, not the order in the model; layoutChanged()
    // then lifts the editor and the chooser above it again.
    source->raise();
    layoutChanged();
}

void TicketLayout::Control_MouseUp(TicketLayoutControl *control, QPointF pos)
{
    const bool label = control->kind == TicketLayoutControl::Label;
    (label ? designer.LabelArrowTarget : designer.TextboxArrowTarget) = false;
    // A reference, so that clearing it below ends the resize in the designer state itself.
    bool &resizing = label ? designer.LabelResizing : designer.TextboxResizing;
    if (!resizing)
        return;
    resizing = false;
    const int start = label ? designer.LabelResizeStartY : designer.TextboxResizeStartY;
    // The new height is one and a half times the distance dragged, up or down alike, whatever the
    // old height: from 100 to 300 twips gives 300. The width does not change.
    const float height = 1.5f * std::abs(static_cast<float>(toTwips(pos).y()) - start);
    if (label) {
        if (auto it = model.labels.find(control->index); it != model.labels.end())
            it->second.height = height;
    } else if (auto it = model.textBoxes.find(control->index); it != model.textBoxes.end()) {
        it->second.height = height;
    }
    layoutChanged();
    if (!label && m_tools)
        m_tools->ShowTextboxProperties(control->index);
}

void TicketLayout::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (designing())
        Form_Click();
}

void TicketLayout::Form_Click()
{
    // Moving the focus is what ends a caption edit: txtEdit loses it, and eventFilter() answers
    // that event with ValidateChanges().
    if (designer.CaptionEditActive || designer.FieldPickActive)
        txtDummy->setFocus();
}

void TicketLayout::keyPressEvent(QKeyEvent *event)
{
    // The printed ticket left on the screen closes with Escape.
    if (!designing() && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else if (!designing() || !Form_KeyDown(event->key(), event->modifiers()))
        QWidget::keyPressEvent(event);
}

// True means that the key is used up and must not reach the control that has the focus. During a
// caption edit Delete is left to the editor, where it removes a character.
bool TicketLayout::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Delete && !designer.CaptionEditActive) {
        // A data box that has the focus asks before it goes; else the selected label goes.
        if (auto *box = qobject_cast<TicketLayoutControl *>(focusWidget());
            box && box->kind == TicketLayoutControl::TextBox) {
            DeleteTextbox(box->index);
            return true;
        }
        // Label 0, the template, is not erased. The key counts as used even when there was nothing
        // to delete.
        const int i = designer.SelectedLabelIndex;
        if (i > 0 && model.labels.erase(i))
            layoutChanged();
        return true;
    }
    float dx = 0, dy = 0;
    switch (key) {
    case Qt::Key_Left: dx = -ArrowStep; break;
    case Qt::Key_Right: dx = ArrowStep; break;
    case Qt::Key_Up: dy = -ArrowStep; break;
    case Qt::Key_Down: dy = ArrowStep; break;
    default: return false;
    }
    // Arrows from the numeric pad carry an extra modifier, which is removed before the test. Shift
    // with an arrow then gives 1 and moves items; Ctrl and Shift together give 3 and are refused.
    if (shiftState(modifiers & ~Qt::KeypadModifier) != 1)
        return false;
    const bool all = m_tools && m_tools->applyToAll();
    // Labels come first if both targets are set. Marked labels move along with the selected one;
    // data boxes have no marks, so only the selected box or all of them move.
    if (designer.LabelArrowTarget) {
        for (auto &[i, l] : model.labels)
            if (i == designer.SelectedLabelIndex || all || isMarked(i)) {
                l.left += dx;
                l.top += dy;
            }
    } else if (designer.TextboxArrowTarget) {
        for (auto &[i, t] : model.textBoxes)
            if (i == designer.SelectedTextboxIndex || all) {
                t.left += dx;
                t.top += dy;
            }
    } else {
        return false;
    }
    layoutChanged();
    return true;
}

void TicketLayout::lblPrototype_DblClick(int index)
{
    const auto it = model.labels.find(index);
    if (it == model.labels.end())
        return;
    const LayoutLabel &l = it->second;
    const float tpp = twipsPerPixel();
    // The editor lies over the label, 30 twips higher, which is 2 pixels at 96 dpi.
    txtEdit->setGeometry(QRectF(l.left / tpp, (l.top - 30) / tpp, l.width / tpp, l.height / tpp).toRect());
    txtEdit->setText(l.caption);
    txtEdit->setAlignment(l.alignment == AlignRight    ? Qt::AlignRight
                          : l.alignment == AlignCentre ? Qt::AlignHCenter
                                                       : Qt::AlignLeft);
    // eventFilter() heeds Enter and the loss of focus only while this is set, and endCaptionEdit()
    // finds the label to change through the selected index set below.
    designer.CaptionEditActive = true;
    txtEdit->show();
    txtEdit->raise();
    designer.SelectedLabelIndex = index;
    txtEdit->setFocus();
}

void TicketLayout::txtEdit_DblClick() { endCaptionEdit(false); }

void TicketLayout::ValidateChanges() { endCaptionEdit(true); }

// Ends the edit and stores a changed caption, after a question if `ask` is set. An answer of no
// drops the typed text, and an unchanged caption raises no question.
void TicketLayout::endCaptionEdit(bool ask)
{
    // The question, the event processing and the focus change below can each make the editor lose
    // the focus, which calls this method again; the flag stops that second run.
    if (m_endingEdit || !designer.CaptionEditActive)
        return;
    m_endingEdit = true;
    txtEdit->setStyleSheet(QStringLiteral("background: %1").arg(TicketLayoutRenderer::colour(Yellow).name()));
    // Painted at once, so that the editor is already yellow when the question appears.
    txtEdit->repaint();
    QApplication::processEvents();
    const auto it = model.labels.find(designer.SelectedLabelIndex);
    const QString text = txtEdit->text();
    if (it != model.labels.end() && it->second.caption != text
        && (!ask || Prompts::yesNo(QStringLiteral("Save changes ?")))) {
        it->second.caption = text;
        layoutChanged();
    }
    txtEdit->setStyleSheet(QStringLiteral("background: %1").arg(TicketLayoutRenderer::colour(White).name()));
    // Cleared before the editor is hidden, so that the focus it loses then is not taken for the
    // end of another edit.
    designer.CaptionEditActive = false;
    txtEdit->hide();
    txtDummy->setFocus();
    m_endingEdit = false;
}

bool TicketLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (!designing())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter is handled before Form_KeyDown() and goes no further, so the editor itself does
        // not see it.
        if (watched == txtEdit && designer.CaptionEditActive
            && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            ValidateChanges();
            return true;
        }
        // The form sees the keys before its controls.
        if (Form_KeyDown(key->key(), key->modifiers()))
            return true;
    } else if (watched == txtEdit && event->type() == QEvent::MouseButtonDblClick) {
        txtEdit_DblClick();
        return true;
    } else if (watched == txtEdit && event->type() == QEvent::FocusOut && designer.CaptionEditActive) {
        // Leaving the editor for another control of the form ends the edit; going to another
        // window (a question, the tool window) does not.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ValidateChanges();
    }
    return QWidget::eventFilter(watched, event);
}
