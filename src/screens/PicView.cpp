/*
 * Shows a picture file in a label under an optional check box and keeps the control's size in step
 * with both. Changes to the check state run through chkMain_Click, which arranges the parts and
 * then tells the host. Two kinds of resize meet here: ArrangeParts records the size it chooses in
 * m_arrangedSize, and fitPictureBox takes any other size as the host's and stretches the picture
 * box to it. Mouse events on both parts pass through one event filter, which reports them in the
 * control's own coordinates. Loading throws ControlError before any state changes, so a failed
 * load keeps the old picture and name.
 */
#include "screens/PicView.h"

#include "grid/CmnDlg.h"
#include "platform/Prompts.h"
#include "screens/MouseCodes.h"
#include "screens/ScreenTwips.h"
#include "screens/core/ControlError.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace {

// Returns a null pixmap for an empty name and throws for a file it cannot show: 53 when it is
// missing, 481 when it is a metafile or cannot be decoded.
QPixmap loadPicture(const QString &name)
{
    if (name.isEmpty())
        return QPixmap();
    const QString source = QStringLiteral("PicView");
    if (!QFileInfo(name).isFile())
        throw ControlError{53, source, QStringLiteral("File not found: ") + name};
    // Metafiles are told by suffix, before any decoding, so they get their own message rather than
    // the general one.
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("wmf") || suffix == QLatin1String("emf"))
        throw ControlError{481, source, QStringLiteral("Metafile pictures (WMF, EMF) cannot be shown: ") + name};
    QImageReader reader(name);
    const QImage image = reader.read();
    if (image.isNull())
        throw ControlError{481, source, QStringLiteral("Invalid picture: ") + name};
    return QPixmap::fromImage(image);
}

} // namespace

PicView::PicView(QWidget *parent) : QWidget(parent)
{
    chkMain = new QCheckBox(this);
    chkMain->setObjectName(QStringLiteral("chkMain"));
    chkMain->setCheckState(Qt::Checked);
    chkMain->hide();
    picMain = new QLabel(this);
    picMain->setObjectName(QStringLiteral("picMain"));
    picMain->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picMain->setScaledContents(false);
    picMain->setMouseTracking(true);
    picMain->setAutoFillBackground(true);
    SetBorderStyle(1);
    SetCaption(QString());

    mnuMain = new QMenu(QStringLiteral("Main"), this);
    mnuChange = mnuMain->addAction(QStringLiteral("Change &Picture File"));
    mnuView = mnuMain->addAction(QStringLiteral("&View Picture File"));
    connect(mnuChange, &QAction::triggered, this, &PicView::mnuChange_Click);
    connect(mnuView, &QAction::triggered, this, &PicView::mnuView_Click);
    // Connected after the initial check state is set, so construction neither arranges the parts
    // nor emits ShowChange.
    connect(chkMain, &QCheckBox::stateChanged, this, &PicView::chkMain_Click);
    picMain->installEventFilter(this);
    chkMain->installEventFilter(this);
    // m_arrangedSize is still invalid here, so this counts as a host size and the first fit
    // stretches the picture box over it.
    resize(100, 100);
}

QColor PicView::ForeColor() const { return picMain->palette().color(QPalette::WindowText); }

void PicView::SetForeColor(const QColor &colour)
{
    for (QWidget *w : {static_cast<QWidget *>(picMain), static_cast<QWidget *>(chkMain)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, colour);
        w->setPalette(p);
    }
}

QColor PicView::BackColor() const { return picMain->palette().color(QPalette::Window); }

void PicView::SetBackColor(const QColor &colour)
{
    for (QWidget *w : {static_cast<QWidget *>(picMain), static_cast<QWidget *>(chkMain), static_cast<QWidget *>(this)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, colour);
        w->setPalette(p);
    }
    // A plain QWidget does not paint its palette's background unless this is on.
    setAutoFillBackground(true);
}

QFont PicView::Font() const { return picMain->font(); }

void PicView::SetFont(const QFont &font) { picMain->setFont(font); }

int PicView::BorderStyle() const { return picMain->frameShape() == QFrame::NoFrame ? 0 : 1; }

void PicView::SetBorderStyle(int style)
{
    picMain->setFrameStyle(style ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

void PicView::SetAutoSize(bool on)
{
    m_AutoSize = on;
    if (on && !Picture().isNull()) {
        // The frame takes its width on both sides: a 40 by 30 picture in a 1 pixel frame asks for
        // 42 by 32.
        picMain->resize(Picture().size() + QSize(2, 2) * picMain->frameWidth());
        ArrangeParts();
    }
}

QPixmap PicView::Picture() const { return picMain->pixmap(); }

void PicView::SetPicture(const QPixmap &picture)
{
    picMain->setPixmap(picture);
    if (picture.isNull())
        picMain->clear();
    // Applies the current setting again so that an automatic box follows the new picture; with it
    // off, the box keeps its size.
    SetAutoSize(m_AutoSize);
}

void PicView::SetFileName(const QString &name)
{
    // Loads first: if this throws, m_FileName is not reached and still names the picture shown.
    SetPicture(loadPicture(name));
    m_FileName = name;
}

void PicView::SetHasCheck(bool on)
{
    m_HasCheck = on;
    // Hiding an unchecked box would leave the picture collapsed with no way to open it, so that
    // case checks the box instead. The state change then arranges the parts and emits ShowChange,
    // which the direct call does not.
    if (chkMain->checkState() != Qt::Unchecked || on)
        ArrangeParts();
    else
        SetValue(1);
}

int PicView::Value() const
{
    switch (chkMain->checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::PartiallyChecked: return 2;
    case Qt::Checked: break;
    }
    return 1;
}

void PicView::SetValue(int value)
{
    // Must come before the state change, whose signal runs ArrangeParts at once and reads
    // m_HasCheck.
    if (value == 0)
        m_HasCheck = true;
    // Values other than 0 and 2 count as checked. Setting the state the box already has emits
    // nothing, so nothing is arranged.
    chkMain->setCheckState(value == 0 ? Qt::Unchecked : value == 2 ? Qt::PartiallyChecked : Qt::Checked);
}

QString PicView::Caption() const { return chkMain->text(); }

void PicView::SetCaption(const QString &text)
{
    chkMain->setText(text);
    // Leaves room beside the text for the box itself: 360 twips are 24 pixels at 96 DPI.
    const int width = QFontMetrics(picMain->font()).horizontalAdvance(text) + TwipsToPixels(*this, 360);
    chkMain->resize(width, chkMain->sizeHint().height());
}

// The check box was clicked, or its value set.
void PicView::chkMain_Click()
{
    ArrangeParts();
    emit ShowChange();
}

void PicView::ArrangeParts()
{
    // Comes first so that a host size not yet delivered by a resize event reaches the picture box
    // before the control's size is replaced below.
    fitPictureBox();
    picMain->move(0, pictureTop());
    chkMain->setVisible(m_HasCheck);
    // Collapsing does not hide or shrink the picture box; it lies below the check box and is
    // clipped away. With a 60 by 20 check box over a 100 by 80 picture box, the control is 60 by
    // 20 unchecked and 100 by 100 again once checked.
    if (chkMain->checkState() == Qt::Unchecked)
        m_arrangedSize = chkMain->size();
    else
        m_arrangedSize = QSize(GetPartsWidth(), pictureTop() + picMain->height());
    // m_arrangedSize is set before this call, so the resize event it causes finds equal sizes and
    // leaves the picture box alone.
    resize(m_arrangedSize);
}

int PicView::pictureTop() const { return m_HasCheck ? chkMain->height() : 0; }

int PicView::GetPartsWidth() const
{
    return m_HasCheck && chkMain->width() > picMain->width() ? chkMain->width() : picMain->width();
}

// A size the host gave the control (not the one the parts were arranged to) sizes the picture
// box to the rest of the control below its top. Qt tells a hidden widget of a resize only when
// it is shown, so arranging the parts asks this first too.
void PicView::fitPictureBox()
{
    if (size() != m_arrangedSize) {
        // Uses the top from the last arrangement; a control shorter than that top gives a height
        // of 0, not a negative one.
        picMain->setGeometry(0, picMain->y(), width(), qMax(0, height() - picMain->y()));
        m_arrangedSize = size();
    }
}

void PicView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPictureBox();
}

bool PicView::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Other events go straight on; the cast below relies on the three types let through.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const bool onPicture = watched == picMain;
    const int x = mouse->position().toPoint().x();
    // The check box sits at the control's origin, so only picture positions need shifting: 5
    // pixels down a picture whose top is 20 reports 25.
    const int y = mouse->position().toPoint().y() + (onPicture ? picMain->y() : 0);
    const int shift = MouseShiftCode(mouse->modifiers());
    if (type == QEvent::MouseButtonPress) {
        // popup returns without waiting for a choice, so MouseDown is still emitted for the same
        // press.
        if (onPicture && m_ChangeMenu && mouse->button() == Qt::RightButton)
            mnuMain->popup(mouse->globalPosition().toPoint());
        emit MouseDown(MouseButtonCode(mouse->button()), shift, x, y);
    } else if (type == QEvent::MouseMove) {
        if (onPicture)
            picMain->setToolTip(toolTip());
        // A move event has no single button, so the set of buttons held is reported here.
        emit MouseMove(MouseButtonCode(mouse->buttons()), shift, x, y);
    } else {
        emit MouseUp(MouseButtonCode(mouse->button()), shift, x, y);
    }
    // The event is not consumed, so the check box still handles its own clicks.
    return QWidget::eventFilter(watched, event);
}

void PicView::mnuChange_Click()
{
    QString fileName = m_FileName;
    QString filter = QStringLiteral("All Image Files|*.bmp;*.jpg;*.gif;*.ico;*.cur;*.wmf|All Files (*.*)|*.*");
    QString initDir;
    if (!CmnDlg::ShowOpenDialog(fileName, filter, initDir, QStringLiteral("Select a Picture File to Display")))
        return;
    // Called from a Qt signal, through which exceptions must not escape, so a failed load ends in
    // a message.
    try {
        SetFileName(fileName);
    } catch (const ControlError &e) {
        Prompts::message(e.description + QStringLiteral("\nThe picture shown is kept."),
                         QStringLiteral("Change Picture File"), PromptButtons::Ok, PromptIcon::Exclamation);
    }
}

void PicView::mnuView_Click()
{
    const QString text = QStringLiteral("The File Currently Displayed is:\n\n") + m_FileName +
                         QStringLiteral("\n\nWould you like this information to be copied to the windows clipboard?");
    if (Prompts::message(text, QStringLiteral("View Picture File"), PromptButtons::YesNo, PromptIcon::Information) ==
        PromptAnswer::Yes)
        QGuiApplication::clipboard()->setText(m_FileName.trimmed());
}
