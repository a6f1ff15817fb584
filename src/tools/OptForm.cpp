/*
 * Edits the grid's look on a working copy, m_sample, and draws a small sample table from it. The
 * handlers change their part of m_sample and call applySample, so the table shows what OK would
 * store. LoadOptions fills m_sample from the "GridOpts" settings, taking the values of a fresh
 * GridOptions where a setting is unusable, and cmdOK_Click writes it back under the same names.
 * Nothing is stored before OK, so Cancel has nothing to undo.
 */
#include "tools/OptForm.h"

#include "grid/FMMisc.h"
#include "grid/TickGridForm.h"
#include "platform/core/TypedValue.h"
#include "platform/ScreenColours.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString section = QStringLiteral("GridOpts");
// The position in this list is the value stored and also the index into the style tables of
// headingStyle and applySample: "Inset" is 2 in all of them. A change of order must be made in
// each.
const QStringList lineKinds = {QStringLiteral("None"), QStringLiteral("Flat"), QStringLiteral("Inset"),
                               QStringLiteral("Raised")};
const QStringList sampleWords = {
    QStringLiteral("Gravel"), QStringLiteral("Sand"),  QStringLiteral("Stone"), QStringLiteral("Rock"),
    QStringLiteral("Truck"),  QStringLiteral("Load"),  QStringLiteral("Scale"), QStringLiteral("Ton"),
    QStringLiteral("Yard"),   QStringLiteral("Pit"),   QStringLiteral("Mix"),   QStringLiteral("Fill"),
    QStringLiteral("Base"),   QStringLiteral("Chip"),  QStringLiteral("Dust"),  QStringLiteral("Rip"),
    QStringLiteral("Slag")};
constexpr int extraWidth = 10; // 150 twips

// The result is used as an index into tables of four styles, so only 0 to 3 may pass: " 2 " gives
// 2, while "4", "-1" and "abc" give the fallback.
int lineValue(const QString &text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= 0 && v <= 3 ? v : fallback;
}

// Sample cells in the style of the chosen lines; the heading's lines are drawn by its sections.
QString headingStyle(int lines)
{
    // Kind 3 gives a border of "1px outset", and kind 0 gives "0px none". The kind is not checked
    // here; it must already be 0 to 3.
    static const char *styles[] = {"none", "solid", "inset", "outset"};
    return QStringLiteral("QHeaderView::section { border: %1 %2 palette(mid); padding: 2px; }")
        .arg(lines == 0 ? QStringLiteral("0px") : QStringLiteral("1px"))
        .arg(QLatin1String(styles[lines]));
}
} // namespace

OptForm::OptForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OptForm"));
    setWindowTitle(QStringLiteral("Grid Options"));

    grdSample = new QTableWidget(4, 4, this);
    grdSample->setObjectName(QStringLiteral("grdSample"));
    grdSample->setHorizontalHeaderLabels({QStringLiteral("Heading 1"), QStringLiteral("Heading 2"),
                                          QStringLiteral("Column3"), QStringLiteral("Column 4")});
    grdSample->verticalHeader()->hide();
    grdSample->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSample->setSelectionMode(QAbstractItemView::NoSelection);
    grdSample->setFocusPolicy(Qt::NoFocus);

    cmbCell = new QComboBox(this);
    cmbCell->setObjectName(QStringLiteral("cmbCell"));
    cmbCell->addItems(lineKinds);
    cmbFixed = new QComboBox(this);
    cmbFixed->setObjectName(QStringLiteral("cmbFixed"));
    cmbFixed->addItems(lineKinds);

    auto *swatches = new QHBoxLayout;
    for (int i = 0; i < int(GridOptions::Swatches.size()); ++i) {
        auto *swatch = new QLabel(this);
        swatch->setObjectName(QStringLiteral("lblColor%1").arg(i));
        swatch->setFixedSize(20, 20);
        swatch->setFrameShape(QFrame::Box);
        // A label does not paint its own background by default; without this the Window colour set
        // below would not show.
        swatch->setAutoFillBackground(true);
        QPalette p = swatch->palette();
        p.setColor(QPalette::Window, ScreenColours::colour(GridOptions::Swatches[i], palette()));
        swatch->setPalette(p);
        // A QLabel has no clicked signal, so the dialog watches its mouse events. The swatch's
        // position in lblColor is what eventFilter passes on as the colour's index.
        swatch->installEventFilter(this);
        lblColor.append(swatch);
        swatches->addWidget(swatch);
    }
    swatches->addStretch();

    txtFontSize = new QLineEdit(this);
    txtFontSize->setObjectName(QStringLiteral("txtFontSize"));
    txtFontSize->setMaximumWidth(70);
    cmdBigger = new QPushButton(QStringLiteral("bigger"), this);
    cmdSmaller = new QPushButton(QStringLiteral("smaller"), this);
    cmdDefaults = new QPushButton(QStringLiteral("Reset to &Defaults"), this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setToolTip(QStringLiteral("Accept the Changes and Exit"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setToolTip(QStringLiteral("Exit without saving the changes"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the font size
    // box would then press one of them.
    for (QPushButton *b : {cmdBigger, cmdSmaller, cmdDefaults, cmdOK, cmdCancel})
        b->setAutoDefault(false);

    auto *choices = new QGridLayout;
    choices->addWidget(new QLabel(QStringLiteral("Cell Grid Lines:"), this), 0, 0);
    choices->addWidget(cmbCell, 0, 1);
    choices->addWidget(new QLabel(QStringLiteral("Heading Grid Lines:"), this), 1, 0);
    choices->addWidget(cmbFixed, 1, 1);
    choices->addWidget(new QLabel(QStringLiteral("Color:"), this), 2, 0);
    choices->addLayout(swatches, 2, 1);
    auto *font = new QHBoxLayout;
    font->addWidget(txtFontSize);
    font->addWidget(cmdBigger);
    font->addWidget(cmdSmaller);
    font->addStretch();
    choices->addWidget(new QLabel(QStringLiteral("Font Size:"), this), 3, 0);
    choices->addLayout(font, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdDefaults);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdSample);
    layout->addLayout(choices);
    layout->addLayout(buttons);

    // Loading needs all the controls above and comes before the connections, so setting the lists
    // and the size does not run the handlers; LoadOptions draws the sample once itself.
    Form_Load();
    connect(cmbCell, &QComboBox::currentIndexChanged, this, &OptForm::cmbCell_Click);
    connect(cmbFixed, &QComboBox::currentIndexChanged, this, &OptForm::cmbFixed_Click);
    connect(txtFontSize, &QLineEdit::textChanged, this, &OptForm::txtFontSize_Change);
    connect(cmdBigger, &QPushButton::clicked, this, &OptForm::cmdBigger_Click);
    connect(cmdSmaller, &QPushButton::clicked, this, &OptForm::cmdSmaller_Click);
    connect(cmdDefaults, &QPushButton::clicked, this, &OptForm::cmdDefaults_Click);
    connect(cmdOK, &QPushButton::clicked, this, &OptForm::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &OptForm::cmdCancel_Click);
}

void OptForm::Form_Load()
{
    setFont(grdSample->font());
    const QFontMetrics metrics(font());
    for (int i = 0; i < 16; ++i) {
        // The words fill the table row by row: word 6 goes to row 1, column 2.
        const int row = i / 4, col = i % 4;
        grdSample->setItem(row, col, new QTableWidgetItem(sampleWords[i]));
        if (row == 0)
            grdSample->setColumnWidth(col, metrics.horizontalAdvance(sampleWords[i]) + extraWidth);
    }
    // The buttons' tool tips follow the opening window's "Show Tooltips" choice.
    if (const auto *owner = qobject_cast<const TickGridForm *>(parentWidget()))
        owner->SetFormTips(this);
    // This comes last because applySample fits the columns to their contents, so the words must
    // already be in the cells.
    LoadOptions();
}

void OptForm::LoadOptions()
{
    const CINIOpts opts = FMMisc::GetFileMntOpts();
    const GridOptions design;
    m_sample.CellLines = lineValue(opts.GetOpt(section, QStringLiteral("CellLines"), QString::number(design.CellLines)),
                                   design.CellLines);
    m_sample.FixedLines = lineValue(opts.GetOpt(section, QStringLiteral("FixedLines"), QString::number(design.FixedLines)),
                                    design.FixedLines);
    bool ok = false;
    const qint32 colour = opts.GetOpt(section, QStringLiteral("BackColor"), QString::number(design.BackColor)).trimmed().toInt(&ok);
    // A stored colour that is not a whole number falls back to the default; one that is gets used
    // as it stands.
    m_sample.BackColor = ok ? colour : design.BackColor;
    const QString size = opts.GetOpt(section, QStringLiteral("FontSize"), GridOptions::FontSizeText(design.FontSize));
    m_sample.FontSize = GridOptions::UsableFontSize(size).value_or(design.FontSize);
    cmbCell->setCurrentIndex(m_sample.CellLines);
    cmbFixed->setCurrentIndex(m_sample.FixedLines);
    txtFontSize->setText(GridOptions::FontSizeText(m_sample.FontSize));
    applySample();
}

void OptForm::applySample()
{
    // Qt's table grid has no inset or raised lines, so the sample stands in dotted lines for kind
    // 2 and dashed ones for kind 3. The index stays in range because lineValue and the four-entry
    // list allow only 0 to 3.
    static const Qt::PenStyle cellStyles[] = {Qt::NoPen, Qt::SolidLine, Qt::DotLine, Qt::DashLine};
    grdSample->setShowGrid(m_sample.CellLines != 0);
    grdSample->setGridStyle(cellStyles[m_sample.CellLines]);
    grdSample->horizontalHeader()->setStyleSheet(headingStyle(m_sample.FixedLines));
    QPalette p = grdSample->palette();
    p.setColor(QPalette::Base, ScreenColours::colour(m_sample.BackColor, palette()));
    grdSample->setPalette(p);
    QFont f = grdSample->font();
    f.setPointSizeF(m_sample.FontSize);
    grdSample->setFont(f);
    // The sample words stay whole at any size.
    grdSample->resizeColumnsToContents();
    grdSample->resizeRowsToContents();
}

void OptForm::cmbCell_Click()
{
    // A combo box with no selection reports -1, which would index before the start of the style
    // table; it is taken as 0, no lines.
    m_sample.CellLines = std::max(0, cmbCell->currentIndex());
    applySample();
}

void OptForm::cmbFixed_Click()
{
    m_sample.FixedLines = std::max(0, cmbFixed->currentIndex());
    applySample();
}

void OptForm::lblColor_Click(int Index)
{
    // One swatch is built for each entry of GridOptions::Swatches, in the same order, so the
    // label's index is also the colour's.
    m_sample.BackColor = GridOptions::Swatches[Index];
    applySample();
}

void OptForm::txtFontSize_Change()
{
    // While the text is no usable size, as can happen halfway through typing, the sample and
    // m_sample keep the last usable one. The text itself is left alone so that typing can go on.
    if (const std::optional<double> size = GridOptions::UsableFontSize(txtFontSize->text())) {
        m_sample.FontSize = *size;
        applySample();
    }
}

void OptForm::cmdBigger_Click()
{
    // Only the text is set here; its change signal runs txtFontSize_Change, which updates m_sample
    // and the sample. Without a result the box stays as it was.
    if (const std::optional<QString> text = GridOptions::Bigger(txtFontSize->text()))
        txtFontSize->setText(*text);
}

void OptForm::cmdSmaller_Click()
{
    if (const std::optional<QString> text = GridOptions::Smaller(txtFontSize->text()))
        txtFontSize->setText(*text);
}

void OptForm::cmdDefaults_Click()
{
    const GridOptions defaults;
    cmbCell->setCurrentIndex(defaults.CellLines);
    cmbFixed->setCurrentIndex(defaults.FixedLines);
    // The lists and the size box pass their defaults on through their change signals, but no
    // control holds the colour, so it is set directly and drawn by the call below. The settings
    // themselves stay unchanged until OK.
    m_sample.BackColor = defaults.BackColor;
    applySample();
    txtFontSize->setText(GridOptions::FontSizeText(defaults.FontSize));
}

void OptForm::cmdOK_Click()
{
    // The size saved is the size shown: a text that is no usable size is refused, and the
    // window stays on it.
    if (!GridOptions::UsableFontSize(txtFontSize->text())) {
        TypedValue::Tell(TypedValue::Quoted(QStringLiteral("Font Size"), txtFontSize->text(),
                                            QStringLiteral("is not a font size: type a number of points above 4")));
        txtFontSize->setFocus();
        return;
    }
    const CINIOpts opts = FMMisc::GetFileMntOpts();
    opts.SetOpt(section, QStringLiteral("CellLines"), QString::number(m_sample.CellLines));
    opts.SetOpt(section, QStringLiteral("FixedLines"), QString::number(m_sample.FixedLines));
    opts.SetOpt(section, QStringLiteral("BackColor"), QString::number(m_sample.BackColor));
    // The text passed the check above, so txtFontSize_Change or LoadOptions has already put that
    // size in m_sample.
    opts.SetOpt(section, QStringLiteral("FontSize"), GridOptions::FontSizeText(m_sample.FontSize));
    accept();
}

void OptForm::cmdCancel_Click() { reject(); }

bool OptForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // Anything that is not a label casts to null, which is not in the list, so the index is -1
        // and the event goes on to the base class.
        const int index = lblColor.indexOf(qobject_cast<QLabel *>(watched));
        if (index >= 0 && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            lblColor_Click(index);
            // The click has been dealt with, so the label does not get the release as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
