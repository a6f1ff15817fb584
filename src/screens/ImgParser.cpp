/*
 * Turns the text of a screen definition into live Qt controls on a host widget, then reads and
 * writes those controls by order number. The reader parses the text into objects; each goes
 * through build, which creates the control, gives it its looks and places it, and the field map
 * then leads from order numbers to controls. Facts a control has no room for, such as the data
 * values behind a list, are stored as added info under the control's array name, index and a
 * descriptor. InitObjects must have measured the host before anything is placed, because positions
 * are counted in character cells. Data values are kept beside the controls, so a value comes back
 * as it was given while its control is unchanged.
 */
#include "screens/ImgParser.h"

#include "platform/Cp1252.h"
#include "platform/ScreenColours.h"
#include "platform/core/Prompts.h"
#include "platform/core/WholeFile.h"
#include "screens/ScreenControls.h"
#include "screens/core/ControlError.h"
#include "screens/core/ScreenValues.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// Joins the data values of a list into one added-info text; a data value must not contain this
// character, or it would split into two entries.
constexpr QChar kListSeparator = QChar(11);
constexpr int kNoMaxLength = 32767; // a line edit's "no limit"

QColor toQColor(const ScreenColour &c) { return ScreenColours::colour(qint32(c.value)); }

// A drop-down shows its text and its choices whole: its list drops down as wide as its longest
// choice, and the box widens to the text it shows as far as its page has room to its right,
// short of the next control there.
void fitDropDown(QComboBox &combo)
{
    const QFontMetrics metrics(combo.font());
    int longest = 0;
    for (int i = 0; i < combo.count(); ++i)
        longest = std::max(longest, metrics.horizontalAdvance(combo.itemText(i)));
    QAbstractItemView *view = combo.view();
    // The frame on both sides, a scroll bar and some spare pixels are added, so that a scroll bar
    // does not cover the end of the longest choice.
    view->setMinimumWidth(longest + 2 * view->frameWidth() + combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
    QWidget *page = combo.parentWidget();
    if (!page)
        return;
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    // The width left for text once the style has taken its share for the arrow and frame.
    const int field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo).width();
    const QString text = combo.currentIndex() < 0 ? combo.placeholderText() : combo.currentText();
    // A box 100 wide with a text field of 76 spends 24 on arrow and frame; a text of 90 then needs
    // 24 + 90 + 2 = 116.
    const int needed = combo.width() - field + metrics.horizontalAdvance(text) + 2;
    if (needed <= combo.width())
        return;
    int limit = page->width();
    // The band right of the box's middle: controls of the rows above and below that only touch its
    // edges leave it its room.
    const QRect right(combo.geometry().right() + 1, combo.y() + combo.height() / 4, page->width(), combo.height() / 2);
    // Hidden neighbours take no room. With the box at 50 and the next control at 160, the limit
    // becomes 156, so the box that needs 116 gets 106.
    for (QWidget *other : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (other != &combo && !other->isHidden() && other->x() > combo.geometry().right() && other->geometry().intersects(right))
            limit = std::min(limit, other->x() - 4);
    // The outer maximum keeps the box from shrinking when a neighbour or the page edge is already
    // closer than its present width.
    combo.resize(std::max(combo.width(), std::min(needed, limit - combo.x())), combo.height());
}

// The text of a caption or text box, the same as data and as display value.
std::optional<QString> textOf(QWidget *X)
{
    if (auto *b = qobject_cast<QAbstractButton *>(X))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(X))
        return l->text();
    if (auto *e = qobject_cast<QLineEdit *>(X))
        return e->text();
    if (auto *e = qobject_cast<QPlainTextEdit *>(X))
        return e->toPlainText();
    // Nothing, not an empty text: valueOf must tell a control without any text from one whose text
    // is empty, and goes on to lists and pages for the former.
    return std::nullopt;
}

// Changes one role in a copy of the control's palette and sets it back, so colours given earlier
// to other roles stay.
void paint(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

} // namespace

// The style hint and the fixed pitch steer Qt to another typewriter face where Courier New is not
// installed, so that characters keep one width.
QFont ScreenFieldFont()
{
    QFont font(QStringLiteral("Courier New"), 12);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

ImgParser::ImgParser(QObject *parent) : QObject(parent) {}

// Sets the host and the measures that place and GetPadWidth calculate with. Without a host the
// design mode is still passed on, but the measures stay as they were.
void ImgParser::InitObjects(QWidget *Container, QWidget *F, bool Design)
{
    m_host = F;
    m_design = Design;
    m_reader.SetDesign(Design);
    // The pages are the host's own named frames; a container handed over is one of them.
    Q_UNUSED(Container);
    if (!F)
        return;
    const QFontMetricsF metrics(F->font());
    // A twip is 1/1440 inch: at 96 dots per inch a pixel is 15 twips, so an X that is 10 pixels
    // wide makes a cell of 150 twips.
    m_twipsPerPixelX = 1440.0 / F->logicalDpiX();
    m_twipsPerPixelY = 1440.0 / F->logicalDpiY();
    m_cellWidth = metrics.horizontalAdvance(QLatin1Char('X')) * m_twipsPerPixelX;
    m_cellHeight = metrics.height() * m_twipsPerPixelY;
}

// Parsing goes on after a failed read was told, so the host and the cell measures are set in that
// case too.
void ImgParser::ParseFile(const QString &imgFile, QWidget *F, bool Design)
{
    QByteArray bytes;
    QString error;
    if (WholeFile::read(imgFile, bytes, &error) != WholeFile::Read::Done)
        Prompts::message(QStringLiteral("Error: %1\r\nAttempting to load %2").arg(error, imgFile),
                         QStringLiteral("Error Opening IMG File."), PromptButtons::Ok, PromptIcon::Critical);
    const QString text = Cp1252::decode(bytes);
    // The screen opens with every fault of its file in one box.
    QString faults;
    // The handler writes to a local text, so the connection must end with this parse; left in
    // place, the next IMGError would write to a text that is gone.
    const auto connection = connect(this, &ImgParser::IMGError, this, [&faults](const QString &m) { faults = m; });
    ParseString(text, F, Design);
    disconnect(connection);
    if (!faults.isEmpty() && !m_stopped)
        Prompts::message(QStringLiteral("The screen definition file %1 has these faults:\r\n\r\n%2")
                             .arg(QFileInfo(imgFile).fileName(), faults),
                         QStringLiteral("Screen Definition File"), PromptButtons::Ok, PromptIcon::Exclamation);
}

void ImgParser::ParseString(const QString &imgString, QWidget *F, bool Design)
{
    InitObjects(nullptr, F, Design);
    // Objects before this mark belong to an earlier parse and have had their turn; building them
    // again would double their controls.
    const std::size_t first = m_reader.result().objects.size();
    m_reader.ParseText(imgString);
    buildFrom(first);
    if (m_stopped)
        return; // the screen is released unfinished
    applyTabOrder();
    // Captions are lifted above the other controls, since a box or field built later on the same
    // spot would cover them.
    for (auto it = m_elements.cbegin(); it != m_elements.cend(); ++it)
        if (it.value().array == QLatin1String("lblText"))
            it.key()->raise();
    const QString messages = MessageText();
    if (!messages.isEmpty())
        emit IMGError(messages);
}

// Joins the reader's faults with those found while building, such as missing pictures, in line
// order. The sort is stable, so for one line the reader's messages stay ahead of the build's.
QString ImgParser::MessageText() const
{
    QList<ScreenMessage> all = m_reader.result().messages;
    all += m_extraMessages;
    std::stable_sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.line < b.line; });
    // The parsed screen is borrowed for its formatting; it carries nothing but the messages.
    ParsedScreen text;
    text.messages = all;
    return text.messageText();
}

// Builds the reader's objects from position `first` on, then takes over field numbers and key
// actions. A stop on the way leaves both of these as they were.
void ImgParser::buildFrom(std::size_t first)
{
    const ParsedScreen &r = m_reader.result();
    // An object's line may show a window (the load-only window), which may end the screen.
    for (std::size_t i = first; i < r.objects.size(); ++i) {
        // Objects that make no control, such as a title, store a null. This keeps m_built in step
        // with the reader's objects: the field table, the tab order and CreateObject look controls
        // up by that position.
        m_built.push_back(build(r.objects[i]));
        if (m_stopped)
            return;
    }
    // Comes after the loop because the table refers to positions in m_built, which must be filled
    // first.
    for (const auto &[order, index] : r.fields)
        m_fields[order] = m_built[std::size_t(index)];
    for (const auto &[key, action] : r.keyActions)
        SetKeyAction(key, action);
}

// Makes the control of one object, or passes a title, search or load-only line on as a signal and
// returns null. The steps run in a fixed order: create, register, fill the list, give the looks,
// place, show.
QWidget *ImgParser::build(const ScreenObject &o)
{
    switch (o.kind) {
    case ScreenObjectKind::Title:
        emit AddTitle(o.text);
        return nullptr;
    case ScreenObjectKind::Search:
        emit AddSearch(o.text);
        return nullptr;
    case ScreenObjectKind::LoadOnly:
        emit AddLoadOnly(o.text);
        return nullptr;
    case ScreenObjectKind::Folder:
        // A page takes the attributes of its line; it keeps its size unless given one.
        openFolder(o);
        applyLooks(Page(o.page), o);
        if (o.complete && (o.col || o.row || o.width || o.height))
            place(Page(o.page), o);
        return Page(o.page);
    default: break;
    }
    if (!m_host)
        return nullptr;
    // Folder settings describe the one tab strip instead of a new control. The strip is not
    // entered in m_elements, so SetAddedInfo on it stores nothing.
    QWidget *w = o.kind == ScreenObjectKind::FolderSettings ? TabStrip() : create(o, Page(o.page));
    if (o.kind != ScreenObjectKind::FolderSettings) {
        w->hide(); // shown once placed
        // Indexes count from 0 for each array name: the third txtField has index 2 and the object
        // name txtField2. The count is not lowered when a control is unloaded, so a new control
        // does not take over an old one's added-info key.
        const int index = m_arrayCounts.value(o.arrayName);
        m_arrayCounts[o.arrayName] = index + 1;
        m_elements.insert(w, {o.arrayName, index});
        w->setObjectName(o.arrayName + QString::number(index));
        // A control from a later line lies above those from earlier lines where they overlap.
        w->raise();
    }
    if (o.hidden)
        SetAddedInfo(w, QStringLiteral("Hide"), QStringLiteral("1"));
    // The list entries come before the attributes.
    if (auto *list = qobject_cast<ScreenListButton *>(w)) {
        for (const ScreenListEntry &e : o.entries)
            list->AddChoice(e.shown, e.value);
    } else if (!o.entries.isEmpty()) {
        QStringList values;
        for (const ScreenListEntry &e : o.entries)
            values.append(e.value);
        // The control itself gets just the shown texts; the data values go into added info in the
        // same order, so an entry's index finds its data value.
        SetAddedInfo(w, QStringLiteral("List"), values.join(kListSeparator));
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            for (const ScreenListEntry &e : o.entries)
                combo->addItem(e.shown);
            // The first entry is selected before the looks are applied because a display value
            // there renames the selected entry of a cmbList; with none selected it would be
            // dropped.
            combo->setCurrentIndex(0);
        } else if (auto *box = qobject_cast<QListWidget *>(w)) {
            for (const ScreenListEntry &e : o.entries)
                box->addItem(e.shown);
            box->setCurrentRow(0);
        }
    }
    applyLooks(w, o);
    // An object whose definition is incomplete is still made and registered, but stays hidden and
    // without a position.
    if (o.complete) {
        place(w, o);
        if (o.kind == ScreenObjectKind::FolderSettings)
            w->hide();
        else if (!o.hidden)
            w->show();
    }
    return w;
}

// Chooses the Qt class by the object's kind; the page becomes the parent and so owns the control.
// Kinds without a case of their own become push buttons.
QWidget *ImgParser::create(const ScreenObject &o, QWidget *page)
{
    switch (o.kind) {
    case ScreenObjectKind::Label: return new QLabel(page);
    case ScreenObjectKind::Field:
        if (o.arrayName == QLatin1String("txtField"))
            return new QLineEdit(page);
        else {
            auto *edit = new QPlainTextEdit(page);
            // The letters in the array name choose the scroll bars: a name ending in HV gets both
            // and does not wrap, while one with a V that ends in neither H nor HV gets just the
            // vertical bar and wraps at the control's width.
            const bool v = o.arrayName.contains(u'V'), h = o.arrayName.endsWith(u'H') || o.arrayName.endsWith(QLatin1String("HV"));
            edit->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            edit->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            edit->setLineWrapMode(h ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
            return edit;
        }
    case ScreenObjectKind::Check: return new QCheckBox(page);
    case ScreenObjectKind::DropDown: return new QComboBox(page);
    case ScreenObjectKind::ListBox: return new QListWidget(page);
    case ScreenObjectKind::Box: {
        auto *box = new QFrame(page);
        box->setFrameShape(QFrame::Box);
        return box;
    }
    case ScreenObjectKind::Picture: return ScreenControls::createPicView(page);
    case ScreenObjectKind::ListButton: return ScreenControls::createListButton(page);
    default: return new QPushButton(page);
    }
}

// Opens the page of a folder line and gives it a captioned tab. Page 0 is the ground on which the
// other pages and the strip lie, so it has no tab.
void ImgParser::openFolder(const ScreenObject &o)
{
    if (o.page == 0)
        return;
    auto *strip = static_cast<ScreenTabStrip *>(TabStrip());
    strip->show();
    QWidget *page = Page(o.page);
    page->show();
    strip->SetTabs(o.page);
    strip->SetTabCaption(o.text, o.page);
}

// Finds a page by its object name, frmTab3 for page 3, and makes it on first use. A page other
// than 0 asks for page 0 as its parent, which is made on the way if need be; page 0 itself hangs
// on the host, which ends the recursion.
QWidget *ImgParser::Page(int n)
{
    if (!m_host)
        return nullptr;
    const QString name = QStringLiteral("frmTab%1").arg(n);
    if (auto *page = m_host->findChild<QWidget *>(name))
        return page;
    auto *page = new QWidget(n == 0 ? m_host.data() : Page(0));
    page->setObjectName(name);
    // Registered like a control, so that a page can carry added info and GetValue can answer with
    // its number.
    m_elements.insert(page, {QStringLiteral("frmTab"), n});
    if (n == 0)
        page->resize(m_host->size());
    return page;
}

// The host has one strip, found by name after its first use. It starts hidden, and openFolder
// shows it once a folder needs a tab.
QWidget *ImgParser::TabStrip()
{
    if (!m_host)
        return nullptr;
    if (auto *strip = m_host->findChild<ScreenTabStrip *>(QStringLiteral("tabMain")))
        return strip;
    auto *strip = ScreenControls::createTabStrip(Page(0));
    strip->setObjectName(QStringLiteral("tabMain"));
    strip->hide();
    return strip;
}

void ImgParser::applyLooks(QWidget *w, const ScreenObject &o)
{
    // Set as a display value: it becomes the caption of a check box or list button and the text of
    // a field. Nothing is kept for GetValue, so a later read looks at the control itself.
    if (o.value)
        SetValue(w, ScreenValues::ExpandMacros(*o.value, ProgramFolder, QDateTime::currentDateTime()), false);
    // The order number travels with the control; OrderExists checks it and UnloadObject uses it to
    // find the entry in the field map.
    if (o.order)
        w->setProperty("Tag", QString::number(*o.order));
    if (!o.checkVal.isEmpty())
        SetAddedInfo(w, QStringLiteral("CheckVal"), o.checkVal);
    if (auto *check = qobject_cast<QCheckBox *>(w); check && o.checked)
        check->setChecked(true);
    if (auto *pic = qobject_cast<ScreenPicView *>(w)) {
        if (o.hasCheck)
            pic->SetHasCheck(true);
        if (o.checked)
            pic->SetValue(1);
        if (o.noChange)
            pic->SetChangeMenu(false);
        if (o.borderStyle)
            pic->SetBorderStyle(*o.borderStyle);
    }
    // The pad width is stored as a help context number, in the list button itself or as a property
    // on other controls. valueOf pads with it and GetPadWidth reports it for a cmbList.
    if (o.padWidth) {
        if (auto *list = qobject_cast<ScreenListButton *>(w))
            list->SetHelpContextID(*o.padWidth);
        else
            w->setProperty("HelpContextID", *o.padWidth);
    }
    if (auto *box = qobject_cast<QFrame *>(w); box && o.kind == ScreenObjectKind::Box) {
        if (o.borderWidth)
            box->setLineWidth(*o.borderWidth);
        if (o.borderStyle && *o.borderStyle == 0)
            box->setFrameShape(QFrame::NoFrame);
    }
    // Colours are passed as hexadecimal text, 255 as ff, so that the build and later calls share
    // SetColor and its translation.
    const auto setColour = [&](const std::optional<ScreenColour> &c, int ct) {
        if (c)
            SetColor(w, c->transparent ? QStringLiteral("FFFFFFFF") : QString::number(c->value, 16), ct);
    };
    setColour(o.backColour, 0);
    setColour(o.foreColour, 1);
    setColour(o.borderColour, 2);
    if (auto *list = qobject_cast<ScreenListButton *>(w); list && o.info)
        list->SetInfo(*o.info);
    // Starts from the control's present font, so whatever the line leaves out is inherited.
    // Underline, italic and bold can be turned on here but not off.
    if (o.fontName || o.fontSize || o.underline || o.italic || o.bold) {
        QFont font = w->font();
        if (o.fontName)
            font.setFamily(*o.fontName);
        if (o.fontSize)
            font.setPointSizeF(*o.fontSize);
        font.setUnderline(font.underline() || o.underline);
        font.setItalic(font.italic() || o.italic);
        font.setBold(font.bold() || o.bold);
        w->setFont(font);
    }
    if (o.toolTip)
        w->setToolTip(*o.toolTip);
    // Empty values are not stored, because GetAddedInfo answers with an empty text for a missing
    // entry anyway.
    const std::pair<const char *, QString> infos[] = {
        {"DblClick", o.dblClick ? QStringLiteral("1") : QString()}, {"Name", o.name}, {"Action", o.action},
        {"Moveable", o.moveable ? QStringLiteral("1") : QString()}};
    for (const auto &[desc, value] : infos)
        if (!value.isEmpty())
            SetAddedInfo(w, QLatin1String(desc), value);
    if (o.whatsThis)
        w->setProperty("WhatsThisHelpID", 1);
    if (o.picture) {
        const auto *pic = qobject_cast<ScreenPicView *>(w);
        // A picture view must really load the file; for other controls it is enough that the file
        // exists. The load is not tried for a missing file.
        const bool loaded = QFileInfo(*o.picture).isFile() &&
                            (!pic || ScreenControls::loadPicture(const_cast<ScreenPicView *>(pic), *o.picture));
        if (!loaded) {
            // The fault carries the object's line, so MessageText can sort it among the reader's
            // own faults.
            m_extraMessages.append({o.line, QStringLiteral("Picture (%1) was not found.").arg(*o.picture)});
        } else {
            SetAddedInfo(w, QStringLiteral("Picture"), *o.picture);
            if (auto *button = qobject_cast<QPushButton *>(w))
                button->setIcon(QIcon(*o.picture));
        }
    }
    if (o.mousePointer || o.mouseIcon) {
        if (o.mouseIcon)
            SetAddedInfo(w, QStringLiteral("MouseIcon"), *o.mouseIcon);
        // A given icon wins; a mouse pointer setting without one gives the pointing hand, whatever
        // its value.
        w->setCursor(o.mouseIcon ? QCursor(QPixmap(*o.mouseIcon)) : QCursor(Qt::PointingHandCursor));
    }
}

void ImgParser::place(QWidget *w, const ScreenObject &o)
{
    // Sizes not given (or 0) are the control's present size in cells; a caption is as wide as
    // its text. A text field is 100 twips wider than its cells and, given a height, 50 twips
    // taller; a one-line field without one is as high as its font needs, so that fields a line
    // and a half apart do not cover each other.
    if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w))
        w->adjustSize();
    const bool heightGiven = o.height.value_or(0) > 0;
    const int naturalHeight = qobject_cast<QLineEdit *>(w) ? w->sizeHint().height() : w->height();
    // A control 80 pixels wide, at 15 twips per pixel and 150 twips per cell, counts as 1200 / 150
    // = 8 cells.
    const double widthCells = o.width.value_or(0) > 0 ? *o.width : w->width() * m_twipsPerPixelX / m_cellWidth;
    const double heightCells = heightGiven ? *o.height : naturalHeight * m_twipsPerPixelY / m_cellHeight;
    QRectF twips(o.col.value_or(0) * m_cellWidth, o.row.value_or(0) * m_cellHeight, widthCells * m_cellWidth,
                 heightCells * m_cellHeight);
    // A field of 10 cells of 150 twips becomes 1500 + 100 = 1600 twips, or 107 pixels at 15 twips
    // each. A multi-line field gets the extra 50 in height even when no height was given.
    if (o.kind == ScreenObjectKind::Field)
        twips.adjust(0, 0, 100, heightGiven || !qobject_cast<QLineEdit *>(w) ? 50 : 0);
    // The style's own height replaces any height from the line.
    if (o.kind == ScreenObjectKind::DropDown)
        twips.setHeight(w->sizeHint().height() * m_twipsPerPixelY);
    // The unrounded size is kept for GetPadWidth. With cells of 144 twips, a one-cell field is 244
    // twips but 16 pixels, or 240 twips; less the 100 extra that would count as no cell at all.
    m_twips[w] = twips;
    w->setGeometry(int(std::lround(twips.x() / m_twipsPerPixelX)), int(std::lround(twips.y() / m_twipsPerPixelY)),
                   int(std::lround(twips.width() / m_twipsPerPixelX)),
                   int(std::lround(twips.height() / m_twipsPerPixelY)));
}

// Qt links two controls at a time, so the chain is laid pair by pair. CreateObject lays it again
// to fit in a new control.
void ImgParser::applyTabOrder()
{
    const QList<QWidget *> order = TabOrder();
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QList<QWidget *> ImgParser::TabOrder() const
{
    QList<QWidget *> order;
    // The reader gives positions in m_built; those without a control are passed over, as a null
    // cannot be linked.
    for (int index : m_reader.result().tabOrder)
        if (QWidget *w = m_built[std::size_t(index)])
            order.append(w);
    return order;
}

// Collects faults met while values are read or set. They are kept apart from the build's faults,
// so MessageText does not show them; line -1 marks that no line of the definition is meant.
void ImgParser::addMessage(int line, const QString &text)
{
    m_lateMessages += QStringLiteral("Line %1: \t%2\r\n").arg(line).arg(text);
}

// An unknown number gives null, which the functions that take an order number rely on to do
// nothing or answer empty.
QWidget *ImgParser::field(qint32 orderNum) const { return m_fields.value(orderNum); }
QWidget *ImgParser::IMGObj(qint32 orderNum) const { return field(orderNum); }

QWidget *ImgParser::GetField(const QString &orderNum) const
{
    // A blank text is turned away here, whatever OrderNumber makes of it.
    const auto n = ScreenValues::OrderNumber(orderNum);
    return n && !orderNum.trimmed().isEmpty() ? field(*n) : nullptr;
}

// Stricter than field(): the control found must also carry this number in its Tag, so a number
// mapped to a control tagged otherwise does not count.
bool ImgParser::OrderExists(qint32 orderNum) const
{
    QWidget *w = field(orderNum);
    return w && w->property("Tag").toString() == QString::number(orderNum);
}

void ImgParser::SetAddedInfo(QWidget *C, const QString &Desc, const QString &Value)
{
    const auto e = m_elements.constFind(C);
    if (e == m_elements.cend())
        return;
    // The key runs the three parts together: the data values of the first cmbList are under
    // cmbList0List.
    m_addedInfo[e->array + QString::number(e->index) + Desc] = Value;
}

// Besides answering, this adds a descriptor to m_descriptors when it is not there yet;
// UnloadObject goes through that list to remove a control's entries.
QString ImgParser::GetAddedInfo(QWidget *C, const QString &Desc)
{
    if (!m_descriptors.contains(Desc, Qt::CaseInsensitive))
        m_descriptors.append(Desc);
    const auto e = m_elements.constFind(C);
    return e == m_elements.cend() ? QString() : m_addedInfo.value(e->array + QString::number(e->index) + Desc);
}

QString ImgParser::UnTranslateColor(quint32 Col) { return ScreenValues::UnTranslateColor(Col); }

QString ImgParser::typeName(QWidget *X) const
{
    return X ? QString::fromLatin1(X->metaObject()->className()) : QStringLiteral("Nothing");
}

QStringList ImgParser::listValues(QWidget *L)
{
    const QString stored = GetAddedInfo(L, QStringLiteral("List"));
    // Splitting an empty text would give one empty entry, so a control without stored values is
    // answered separately.
    return stored.isEmpty() ? QStringList() : stored.split(kListSeparator);
}

// What the user can change of a control, to tell whether the control still shows the data
// value it was given.
QString ImgParser::rawState(QWidget *X) const
{
    if (auto *c = qobject_cast<QCheckBox *>(X))
        return QString::number(c->checkState());
    if (auto *c = qobject_cast<QComboBox *>(X))
        return QString::number(c->currentIndex()) + c->currentText();
    if (auto *l = qobject_cast<QListWidget *>(X))
        return QString::number(l->currentRow());
    if (auto *b = qobject_cast<ScreenListButton *>(X)) {
        // Selected numbers each end in a comma and the unlisted texts follow: choices 1 and 4 with
        // an unlisted X give 1,4,X.
        QString s;
        for (int n : b->Selection())
            s += QString::number(n) + u',';
        return s + b->Unlisted().join(u',');
    }
    if (auto *p = qobject_cast<ScreenPicView *>(X))
        return p->FileName();
    return textOf(X).value_or(QString());
}

// Gives back the data value last set as long as the control still shows what it showed then;
// otherwise the value is worked out anew. A drop-down given a 7 that is not among its entries has
// nothing selected, yet reads as 7 and not as empty until the user picks an entry.
QString ImgParser::GetValue(QWidget *X, bool DataValue)
{
    if (DataValue) {
        const auto kept = m_kept.constFind(X);
        if (kept != m_kept.cend() && kept->snapshot == rawState(X))
            return kept->data;
    }
    return valueOf(X, DataValue);
}

QString ImgParser::valueOf(QWidget *X, bool DataValue)
{
    const QString array = m_elements.value(X).array;
    if (auto *c = qobject_cast<QCheckBox *>(X)) {
        if (!DataValue)
            return c->text();
        const QString checkVal = GetAddedInfo(X, QStringLiteral("CheckVal"));
        // The box's state goes in as 1 or 0 and comes out in the form CheckVal asks for.
        const auto text = ScreenValues::CheckConvert(c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), checkVal);
        return text.value_or(QString());
    }
    if (auto *b = qobject_cast<ScreenListButton *>(X)) {
        return DataValue ? b->Lists().OutputText(b->Selection(), b->HelpContextID()) : b->Caption();
    }
    if (auto *p = qobject_cast<ScreenPicView *>(X))
        return DataValue ? p->FileName() : p->Caption();
    // Must come after check boxes: they are buttons to Qt as well, and would answer with their
    // caption instead of their state.
    if (const auto text = textOf(X))
        return *text;
    const bool arrayList = array == QLatin1String("cmbList") || array == QLatin1String("lstList");
    auto *combo = qobject_cast<QComboBox *>(X);
    auto *box = qobject_cast<QListWidget *>(X);
    if (arrayList && (combo || box)) {
        const int selected = combo ? combo->currentIndex() : box->currentRow();
        if (selected < 0)
            return QString();
        if (!DataValue)
            return combo ? combo->currentText() : box->item(selected)->text();
        // The selected index finds the data value stored for that entry; an index past the stored
        // values gives an empty text, which is padded like any other.
        return ScreenValues::Pad(listValues(X).value(selected), X->property("HelpContextID").toInt());
    }
    // A drop-down outside the list arrays answers with its first entry, whichever one is selected.
    if (combo)
        return combo->itemText(0);
    if (array == QLatin1String("frmTab"))
        return QString::number(m_elements.value(X).index);
    addMessage(-1, QStringLiteral("Unable to Get value : ") + typeName(X));
    return QString();
}

void ImgParser::SetValue(QWidget *X, const QString &Value, bool DataValue)
{
    if (!X)
        return;
    // The earlier data value no longer holds, whichever way the control is changed now. A new one
    // is kept at the end, once the control shows it, because the snapshot must match the finished
    // state.
    m_kept.remove(X);
    const QString array = m_elements.value(X).array;
    if (auto *c = qobject_cast<QCheckBox *>(X)) {
        if (!DataValue) {
            c->setText(Value);
            return;
        }
        const QString checkVal = GetAddedInfo(X, QStringLiteral("CheckVal"));
        const auto converted = ScreenValues::CheckConvert(Value, checkVal);
        if (!converted)
            addMessage(-1, ScreenValues::CheckValMessage(Value, checkVal));
        // A value that cannot be converted leaves the box unchecked with a message, but it is
        // still kept below, so GetValue returns it until the box is changed.
        c->setChecked(converted && converted->trimmed() == QLatin1String("1"));
    } else if (auto *b = qobject_cast<ScreenListButton *>(X)) {
        // The caption names the button; a record's value is its selection.
        if (!DataValue) {
            b->SetCaption(Value);
            return;
        }
        QStringList unlisted;
        const QList<int> selection = b->Lists().SelectionOf(Value, b->HelpContextID(), &unlisted);
        b->ShowSelection(selection, unlisted);
    } else if (auto *p = qobject_cast<ScreenPicView *>(X)) {
        if (!DataValue) {
            p->SetCaption(Value);
            return;
        }
        // The value is kept below whether or not the picture loads, so GetValue returns it while
        // the view's file name stays the same.
        ScreenControls::loadPicture(p, Value);
    } else if (auto *b = qobject_cast<QAbstractButton *>(X)) {
        // Buttons and labels return without keeping a value: their text is the same as data and as
        // display, so reading the control is enough.
        b->setText(Value);
        return;
    } else if (auto *l = qobject_cast<QLabel *>(X)) {
        l->setText(Value);
        return;
    } else if (auto *e = qobject_cast<QLineEdit *>(X)) {
        e->setText(Value);
    } else if (auto *e = qobject_cast<QPlainTextEdit *>(X)) {
        e->setPlainText(Value);
    } else if (auto *strip = qobject_cast<ScreenTabStrip *>(X)) {
        strip->SetSelectedTab(Value.toInt());
        return;
    } else if (auto *combo = qobject_cast<QComboBox *>(X);
               combo && array != QLatin1String("cmbList") && array != QLatin1String("lstList")) {
        addMessage(-1, QStringLiteral("Unable to set value : ") + typeName(X));
        return;
    } else if (auto *box = qobject_cast<QListWidget *>(X);
               box && array != QLatin1String("cmbList") && array != QLatin1String("lstList")) {
        if (box->count() > 0)
            box->item(0)->setText(Value);
        return;
    } else if (combo || qobject_cast<QListWidget *>(X)) {
        auto *list = qobject_cast<QListWidget *>(X);
        const int selected = combo ? combo->currentIndex() : list->currentRow();
        if (!DataValue) {
            // A display value renames the selected entry; the data value stored for it is
            // untouched.
            if (selected >= 0) {
                if (combo)
                    combo->setItemText(selected, Value);
                else
                    list->item(selected)->setText(Value);
            }
            return;
        }
        // A value that is none of the entries selects none: a drop-down shows the value itself,
        // marked, and the value is given back as it came until the user chooses an entry.
        const int found = ScreenValues::FindEntry(listValues(X), Value);
        if (combo) {
            combo->setCurrentIndex(found);
            // Qt shows the placeholder just while no entry is selected, so it can carry the
            // unlisted value without adding an entry. A listed value clears the text left by an
            // earlier one.
            combo->setPlaceholderText(found < 0 ? ScreenValues::NotInListText(Value) : QString());
            // Comes after the placeholder is set, since that may be the text the box must fit.
            fitDropDown(*combo);
        } else {
            list->setCurrentRow(found);
        }
    } else {
        addMessage(-1, QStringLiteral("Unable to set value : ") + typeName(X));
        return;
    }
    if (DataValue)
        m_kept.insert(X, {Value, rawState(X)});
}

// Part 0 is the background, 1 the text and 2 the border. A colour text that cannot be translated
// changes nothing.
void ImgParser::SetColor(QWidget *X, const QString &Color, int ct)
{
    if (!X)
        return;
    const auto colour = ScreenValues::TranslateColor(Color);
    if (!colour)
        return;
    // Transparency concerns the control's background, whichever part was named in the call.
    if (colour->transparent) {
        X->setAutoFillBackground(false);
        X->setAttribute(Qt::WA_TranslucentBackground);
        return;
    }
    const QColor c = toQColor(*colour);
    if (ct == 0) {
        if (auto *strip = qobject_cast<ScreenTabStrip *>(X))
            strip->SetBackColor(c);
        else if (auto *pic = qobject_cast<ScreenPicView *>(X))
            pic->SetBackColor(c);
        else if (auto *list = qobject_cast<ScreenListButton *>(X))
            list->SetBackColor(c);
        else {
            // Qt controls take their background from different roles: text fields from Base,
            // buttons from Button, plain widgets from Window. Setting the three covers them alike.
            paint(X, QPalette::Window, c);
            paint(X, QPalette::Base, c);
            paint(X, QPalette::Button, c);
            // Labels and pages do not paint their window colour by themselves, so the new colour
            // would stay unseen without this.
            X->setAutoFillBackground(true);
        }
    } else if (ct == 1) {
        paint(X, QPalette::WindowText, c);
        paint(X, QPalette::Text, c);
        paint(X, QPalette::ButtonText, c);
    } else if (ct == 2) {
        paint(X, QPalette::Dark, c);
        paint(X, QPalette::Shadow, c);
    }
}

// Changes the data value behind an entry and leaves the shown text alone; a negative index is
// ignored.
void ImgParser::SetListDataValue(QWidget *L, int ListIndex, const QString &value)
{
    if (ListIndex < 0)
        return;
    if (auto *b = qobject_cast<ScreenListButton *>(L)) {
        try {
            b->SetOutputList(ListIndex, value);
        } catch (const ControlError &) {
            b->AddOutput(value); // at or past the end
        }
        return;
    }
    QStringList values = listValues(L);
    // Gaps are filled with empty values: setting index 4 in a list of two adds three, and the
    // fifth then takes the value.
    while (values.size() <= ListIndex)
        values.append(QString());
    values[ListIndex] = value;
    SetAddedInfo(L, QStringLiteral("List"), values.join(kListSeparator));
}

// An index outside the list gives an empty text for both sorts of list; the list button reports it
// by throwing, which is caught here.
QString ImgParser::ListDataValue(QWidget *L, int ListIndex)
{
    if (auto *b = qobject_cast<ScreenListButton *>(L)) {
        try {
            return b->OutputList(ListIndex);
        } catch (const ControlError &) {
            return QString();
        }
    }
    return listValues(L).value(ListIndex);
}

QString ImgParser::GetFieldValue(qint32 orderNum, bool DataValue)
{
    QWidget *w = field(orderNum);
    return w ? GetValue(w, DataValue) : QString();
}

void ImgParser::SetFieldValue(qint32 orderNum, const QString &Value, bool DataValue)
{
    if (QWidget *w = field(orderNum))
        SetValue(w, Value, DataValue);
}

void ImgParser::SetFocusField(qint32 orderNum)
{
    if (QWidget *w = field(orderNum))
        w->setFocus();
}

void ImgParser::SetFieldEnabled(qint32 orderNum, bool Enabled)
{
    if (QWidget *w = field(orderNum))
        w->setEnabled(Enabled);
}

void ImgParser::SetFieldColor(qint32 orderNum, const QString &Color, int ct)
{
    // An unknown order number arrives in SetColor as null and is ignored there.
    SetColor(field(orderNum), Color, ct);
}

// Just the number is given up: the control stays on its page and keeps its value. UnloadField
// deletes it.
void ImgParser::RemField(qint32 orderNum) { m_fields.remove(orderNum); }

void ImgParser::UnloadField(qint32 orderNum)
{
    if (QWidget *w = field(orderNum))
        UnloadObject(w);
}

// Clears the records held under the control's address before deleting it, since a control made
// later could get the same address and would inherit them.
void ImgParser::UnloadObject(QWidget *X)
{
    if (!X)
        return;
    // The number comes from the Tag, so the map entry is also found when the caller has nothing
    // but the control.
    if (const auto n = ScreenValues::OrderNumber(X->property("Tag").toString()))
        m_fields.remove(*n);
    if (const auto e = m_elements.constFind(X); e != m_elements.cend()) {
        for (const QString &desc : std::as_const(m_descriptors))
            m_addedInfo.remove(e->array + QString::number(e->index) + desc);
    }
    m_elements.remove(X);
    m_kept.remove(X);
    m_twips.remove(X);
    delete X;
}

// Adds to a screen already set up: the host and cell measures of the last InitObjects are used. A
// negative index from the reader means there is no object to return.
QWidget *ImgParser::CreateObject(const QString &imgStr)
{
    const std::size_t first = m_reader.result().objects.size();
    const int index = m_reader.ParseObject(imgStr);
    buildFrom(first);
    applyTabOrder();
    return index < 0 ? nullptr : m_built[std::size_t(index)].data();
}

int ImgParser::GetFieldPadLength(qint32 orderNum) const
{
    QWidget *w = field(orderNum);
    return w ? GetPadWidth(w) : 0;
}

// Tells how many characters the control holds. A cell width of 0 means the host was not measured
// yet, and dividing by it must be avoided.
int ImgParser::GetPadWidth(QWidget *X) const
{
    if (!X || m_cellWidth <= 0)
        return 0;
    const QString array = m_elements.value(X).array;
    const double width = m_twips.contains(X) ? m_twips.value(X).width() : X->width() * m_twipsPerPixelX;
    if (array.contains(QLatin1String("txtField"))) {
        const auto *edit = qobject_cast<QLineEdit *>(X);
        if (edit && edit->maxLength() != kNoMaxLength)
            return edit->maxLength();
        // Takes off the 100 twips that place added: (1600 - 100) / 150 gives back the 10 cells of
        // the definition. Part of a cell is cut off.
        return int((width - 100) / m_cellWidth);
    }
    if (qobject_cast<QCheckBox *>(X))
        return 1;
    if (array == QLatin1String("cmbList"))
        return X->property("HelpContextID").toInt();
    return int(width / m_cellWidth);
}

// Each key code has one entry. A repeated code gets the new action in its old position, so the
// numbering of KeyPressCode stays the same.
void ImgParser::SetKeyAction(const QString &KeyCode, const QString &Action)
{
    for (auto &stored : m_keyActions)
        if (stored.first == KeyCode) {
            stored.second = Action;
            return;
        }
    m_keyActions.append({KeyCode, Action});
}

QString ImgParser::GetKeyAction(const QString &KeyCode) const
{
    for (const auto &stored : m_keyActions)
        if (stored.first == KeyCode)
            return stored.second;
    return QString();
}

void ImgParser::RemKeyPress(const QString &KeyCode)
{
    // Codes after the removed one move down a number in KeyPressCode, so a caller removing several
    // should count from the end.
    m_keyActions.removeIf([&](const auto &stored) { return stored.first == KeyCode; });
}

// Codes are numbered from 1; a number outside the list gives an empty text.
QString ImgParser::KeyPressCode(int I) const { return m_keyActions.value(I - 1).first; }
