#pragma once
#include <QString>

#include <map>
#include <optional>

// A ticket layout as its file holds it: the form, one picture, labels (fixed texts) and data
// boxes (one ticket field each). Positions and sizes are twips (1/1440 inch) as read, kept in
// single precision so that a layout is written back exactly as it was read. Labels and data
// boxes are kept by index; index 0 of each is the template every new control is copied from.
// Colours are 32-bit colour numbers: 0x00BBGGRR, or a system colour with the high bit set.

struct LayoutFont {
    QString name = QStringLiteral("DejaVu Sans");
    float size = 8.25f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

enum LayoutAlignment { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };

struct LayoutForm {
    float left = 0, top = 0;
    float width = 12360, height = 8535;     // the window; its client area is smaller
    QString caption = QStringLiteral("TicketLayout");
    qint32 backColor = qint32(0x8000000F);  // button face

    // The client area that prints: the window less its frame and caption bar.
    static constexpr float FrameWidth = 120;
    static constexpr float FrameHeight = 405;
    float clientWidth() const { return width - FrameWidth; }
    float clientHeight() const { return height - FrameHeight; }
};

struct LayoutPicture {
    float left = 0, top = 0, width = 0, height = 0;
    bool stretch = false;
    bool visible = true;
    QString file;      // relative to the program's folder; may be empty
};

struct LayoutLabel {
    float left = 495, top = 10935, width = 1095, height = 255;
    int alignment = AlignLeft;
    LayoutFont font;
    QString caption = QStringLiteral("x");
    qint32 backColor = 16777215;
    qint32 foreColor = 0;
    int backStyle = 1; // 0 transparent, 1 opaque
};

struct LayoutTextBox {
    float left = 1980, top = 10890, width = 915, height = 285;
    int alignment = AlignLeft;
    LayoutFont font;
    qint32 backColor = 16777215;
    QString format;       // display format of the value; empty = none
    QString fieldNumber;  // 1-based ticket field number as text; may be empty
    QString text = QStringLiteral(" ");
};

class TicketLayoutModel {
public:
    static constexpr int MaxTextBoxes = 500;

    TicketLayoutModel();

    LayoutForm form;
    LayoutPicture picture;
    std::map<int, LayoutLabel> labels;       // 0 = the template
    std::map<int, LayoutTextBox> textBoxes;  // 0 = the template

    // The lowest index from 1 upward that holds no control, else one past the highest.
    static int nextIndex(const auto &controls)
    {
        int i = 1;
        while (controls.count(i))
            ++i;
        return i;
    }
    // A new label or data box copied from its template; the data box is refused (nullopt) when
    // the layout already has its 500.
    int addLabel();
    std::optional<int> addTextBox();
    int textBoxCount() const { return static_cast<int>(textBoxes.size()) - 1; }
};
