#pragma once
#include "printing/core/TicketDesignerState.h"
#include "printing/core/TicketLayoutModel.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <map>
#include <set>

class QComboBox;
class QLineEdit;
class TicketLayoutControl;
class frmControlWindow;

// The ticket layout form. In print mode it is the printed ticket: it reads "tickform<N>.frm" of
// its layout number, fills its data boxes from the ticket's field texts and prints itself on the
// layout's printer. In design mode it is the designer's drawing surface, with the tool window
// ("Control Window") beside it: labels and data boxes are added, selected, marked, moved with
// Shift and the mouse or the arrows, made taller with Ctrl and the mouse, captioned in place,
// bound to a ticket field and deleted.
class TicketLayout : public QWidget {
    Q_OBJECT
public:
    explicit TicketLayout(QWidget *parent = nullptr);
    ~TicketLayout() override;

    // Opens layout `layout` in design mode with its tool window: its file is read when there is
    // one, else the designer starts empty. The form deletes itself when closed.
    static TicketLayout *openDesigner(int layout, QWidget *parent = nullptr);

    int lTicketID = 0;       // the layout number; -1 reads nothing
    bool bEditMode = false;  // design mode (field names) or print mode (field values)

    // One text per ticket field, field n at position n - 1: the values in print mode, the names
    // in design mode. Set before the layout is read.
    QStringList fieldTexts;
    // The print job's name (letters, digits, "_" and "-").
    QString docName = QStringLiteral("Ticket");

    TicketLayoutModel model;
    QImage picture;

    // Print mode: reads the layout of lTicketID and prints it; true when the ticket printed.
    // Design mode: fills the field chooser and shows the form with its tool window.
    bool Form_Load();
    // Adds the layout file's controls ("" = "tickform" & lTicketID & ".frm"), reads the
    // layout's printer and fills the data boxes; false when no file was read.
    bool LoadTicket(const QString &sFid);
    // Design mode: the layout of the file in place of the one on screen (layout number
    // `layout`); the one on screen stays when the file cannot be read.
    bool replaceLayout(const QString &path, int layout);

    // The layout file name of the layout number.
    QString layoutFileName() const;

    // ---- design mode ----
    TicketDesignerState designer;
    frmControlWindow *toolWindow() const;
    QLineEdit *txtEdit = nullptr;       // the caption editor
    QComboBox *cboPrintFields = nullptr; // the field chooser
    QLineEdit *txtDummy = nullptr;      // takes the focus to end an edit

    TicketLayoutControl *labelControl(int index) const;
    TicketLayoutControl *textboxControl(int index) const;
    bool isMarked(int label) const { return m_marked.count(label) > 0; }
    void setMarked(int label, bool marked);
    int markedCount() const { return static_cast<int>(m_marked.size()); }
    // Whether the layout changed since it was read or saved.
    bool hasUnsavedChanges() const { return m_changed; }
    void setSaved() { m_changed = false; }
    // After any change of the layout: the form and its controls show it again.
    void layoutChanged();
    // The layout's picture from a file (the designer's Set Image); false when it cannot be read.
    bool showPicture(const QString &path);

    // The original shift state of modifiers: 1 Shift, 2 Ctrl, 4 Alt.
    static int shiftState(Qt::KeyboardModifiers modifiers);
    float twipsPerPixel() const;

    void CreateNewLabel();
    void CreateNewTextbox();
    void ValidateChanges();
    // Asks "Delete this Textbox Control ? " and removes the data box on Yes.
    void DeleteTextbox(int index);

    // Event procedures of the controls (called by the controls with their index).
    void lblPrototype_Click(int index);
    void lblPrototype_DblClick(int index);
    void TxtPrototype_Click(int index, bool altClick);
    void TxtPrototype_DblClick(int index);
    void TxtPrototype_KeyDown(int index, int shift);
    void TxtPrototype_KeyUp(int keyCode);
    void Control_MouseDown(TicketLayoutControl *control, int shift, QPointF pos);
    void Control_MouseMove(TicketLayoutControl *control, QPointF pos);
    void Control_MouseUp(TicketLayoutControl *control, QPointF pos);
    // Ends a Shift-drag of the control at `pos` (in the control); false when none was under way.
    bool Control_Drop(TicketLayoutControl *control, QPointF pos);
    void Form_Click();
    // Key preview: true when the key was taken.
    bool Form_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void txtEdit_DblClick();
    void cboPrintFields_Click(int position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the designer's controls are there (design mode, once loaded).
    bool designing() const { return txtEdit != nullptr; }
    void loadPicture(const QString &layoutName);
    void sizeToLayout();
    void buildDesigner();
    void syncControls();
    void showLabelSelection(int index);
    void endCaptionEdit(bool ask);
    void DropControl(TicketLayoutControl *source, float left, float top);
    QPointF toTwips(QPointF pixels) const { return pixels * twipsPerPixel(); }

    QPointer<frmControlWindow> m_tools;
    std::map<int, TicketLayoutControl *> m_labels, m_boxes;
    std::set<int> m_marked;
    bool m_changed = false;
    TicketLayoutControl *m_dragging = nullptr;
    QRectF m_dragOutline;  // pixels
    bool m_endingEdit = false;
    bool m_sizing = false;
};
