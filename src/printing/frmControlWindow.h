#pragma once
#include "printing/core/TicketLayoutModel.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TicketLayout;

// The designer's tool window ("Control Window"): a tool window of the ticket layout form in
// design mode. Its tabs add labels and data boxes and set their alignment, transparency,
// colours, size, place, format and font, the form's caption and colour and the ticket's
// picture; its buttons load, save and test-print the layout, change the layout's printer and
// close the designer. It keeps no layout of its own: every command changes the form's layout.
class frmControlWindow : public QWidget {
    Q_OBJECT
public:
    explicit frmControlWindow(TicketLayout *form);

    // The colour number a swatch shows.
    static qint32 swatchColour(const QLabel *swatch);
    bool applyToAll() const;

    // The form's selection shown: one marked label's place, size, alignment and style (nullptr:
    // no or several marked labels, the boxes emptied and disabled).
    void ShowLabelSelection(const LayoutLabel *label);
    void ShowTextboxProperties(int index);
    // The form's caption, colour and picture shown after a layout was read.
    void showLayout();

    QTabWidget *SSTab1 = nullptr;
    QPushButton *Command10 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command7 = nullptr;
    QPushButton *cmdPrinter = nullptr;
    // Label
    QPushButton *Command5 = nullptr, *Command12 = nullptr, *Command13 = nullptr, *Command11 = nullptr,
                *Command15 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *Option4 = nullptr, *Option5 = nullptr;
    QLabel *lblBackcolor = nullptr;
    QLineEdit *txtLabelHeight = nullptr, *txtLabelWidth = nullptr, *txtLabelX = nullptr, *txtLabelY = nullptr;
    // Textbox
    QPushButton *Command4 = nullptr, *Command16 = nullptr;
    QLineEdit *txtTextHeight = nullptr, *txtTextWidth = nullptr, *txtTextLeft = nullptr, *txtTextTop = nullptr,
              *txtFormat = nullptr;
    // Font
    QPushButton *Command1 = nullptr, *Command9 = nullptr;
    QLabel *lblFont = nullptr, *lblFontColor = nullptr;
    // Misc
    QLineEdit *Text1 = nullptr;
    QPushButton *Command8 = nullptr, *Command6 = nullptr, *Command17 = nullptr;
    QLabel *lblFormColor = nullptr;
    QCheckBox *chkApplyToAll = nullptr, *chkImageStretch = nullptr, *chkImageVisible = nullptr;
    QLineEdit *txtImageHeight = nullptr, *txtImageWidth = nullptr, *txtImageLeft = nullptr, *txtImageTop = nullptr;

    void Form_Load();
    void Command5_Click();
    void Command4_Click();
    void Command12_Click();
    void Command13_Click();
    void Alignment_Click(int alignment);
    void BackStyle_Click(int backStyle);
    void Command11_Click();
    void Command15_Click();
    void Command16_Click();
    void txtFormat_Change();
    void Command1_Click();
    void Command9_Click();
    void Text1_Change();
    void Command8_Click();
    void Command6_Click();
    void chkImageStretch_Click();
    void chkImageVisible_Click();
    void Command17_Click();
    // The file commands
    void Command7_Click();  // Load
    void Command2_Click();  // Save
    void Command10_Click(); // TestPrint
    void Command3_Click();  // Close
    void cmdPrinter_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *labelTab();
    QWidget *textboxTab();
    QWidget *fontTab();
    QWidget *miscTab();
    // The labels a change of alignment, style or colour acts on: the marked ones, or all with
    // "Apply to All".
    std::vector<LayoutLabel *> targetLabels();
    // Apply of the label or data box `index`: its height, width, X and Y from the four boxes.
    template <typename Controls>
    void applyPlace(Controls &controls, int index, const QString &kind, std::array<QLineEdit *, 4> heightWidthXY);
    void showPictureBoxes();
    bool chooseColour(QColor &colour);

    TicketLayout *m_form;
    bool m_closing = false;
};
