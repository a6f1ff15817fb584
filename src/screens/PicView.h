#pragma once
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;

// A picture loaded from a file, shown at its own size from the top left and clipped, under an
// optional check box whose check shows or collapses it. With ChangeMenu on, the right mouse
// button on the picture opens a menu to choose another picture file or to see the file's name.
// When the check box is hidden it is always checked; an unchecked box is always shown.
// Measures are in pixels.
class PicView : public QWidget {
    Q_OBJECT
public:
    explicit PicView(QWidget *parent = nullptr);

    QColor ForeColor() const;
    void SetForeColor(const QColor &colour);
    QColor BackColor() const;
    void SetBackColor(const QColor &colour);
    QFont Font() const;
    void SetFont(const QFont &font);
    // 0 no border, 1 a single line around the picture.
    int BorderStyle() const;
    void SetBorderStyle(int style);
    // On: the picture box takes the size of its picture.
    bool AutoSize() const { return m_AutoSize; }
    void SetAutoSize(bool on);
    QPixmap Picture() const;
    void SetPicture(const QPixmap &picture);

    QString FileName() const { return m_FileName; }
    // Loads and shows the named picture ("" shows none). A file that is missing or not a
    // picture this program reads (Windows metafiles among them) raises ControlError and leaves
    // the picture and FileName as they were.
    void SetFileName(const QString &name);
    qint32 Order() const { return m_Order; }
    void SetOrder(qint32 order) { m_Order = order; }
    qint32 PadLength() const { return m_PadLength; }
    void SetPadLength(qint32 length) { m_PadLength = length; }
    bool HasCheck() const { return m_HasCheck; }
    void SetHasCheck(bool on);
    // The check box: 0 unchecked (the picture collapsed), 1 checked, 2 grayed.
    int Value() const;
    void SetValue(int value);
    QString Caption() const;
    void SetCaption(const QString &text);
    bool ChangeMenu() const { return m_ChangeMenu; }
    void SetChangeMenu(bool on) { m_ChangeMenu = on; }

    // Menu items.
    void mnuChange_Click();
    void mnuView_Click();

    QCheckBox *chkMain = nullptr;
    QLabel *picMain = nullptr;
    QMenu *mnuMain = nullptr;
    QAction *mnuChange = nullptr;
    QAction *mnuView = nullptr;

signals:
    // The check box changed what is shown: the host may move what lies below.
    void ShowChange();
    // Mouse over the picture (Y in the control's own coordinates) or over the check box.
    void MouseDown(int Button, int Shift, int X, int Y);
    void MouseMove(int Button, int Shift, int X, int Y);
    void MouseUp(int Button, int Shift, int X, int Y);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chkMain_Click();
    void ArrangeParts();
    void fitPictureBox();
    int GetPartsWidth() const;
    int pictureTop() const;

    // The size the parts were last arranged to: a resize to it is the control's own and
    // leaves the picture box alone; any other comes from the host and sizes the picture box.
    QSize m_arrangedSize;
    QString m_FileName;
    qint32 m_Order = 0;
    qint32 m_PadLength = 0;
    bool m_HasCheck = false;
    bool m_ChangeMenu = false;
    bool m_AutoSize = false;
};
