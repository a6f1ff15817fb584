#pragma once
#include "tools/core/GridOptions.h"

#include <QColor>
#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Grid Options": the grid lines of the cells and of the heading, the background colour and the
// font size of the File Maintenance grids, tried on a sample grid and saved in the section
// "GridOpts" of the "FileMnt" options file when the user presses OK.
class OptForm : public QDialog {
    Q_OBJECT
public:
    explicit OptForm(QWidget *parent = nullptr);

    void cmbCell_Click();
    void cmbFixed_Click();
    void lblColor_Click(int Index);
    void txtFontSize_Change();
    void cmdBigger_Click();
    void cmdSmaller_Click();
    void cmdDefaults_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // What the sample grid shows now.
    const GridOptions &Sample() const { return m_sample; }

    QTableWidget *grdSample = nullptr;
    QComboBox *cmbCell = nullptr;
    QComboBox *cmbFixed = nullptr;
    QList<QLabel *> lblColor;
    QLineEdit *txtFontSize = nullptr;
    QPushButton *cmdBigger = nullptr;
    QPushButton *cmdSmaller = nullptr;
    QPushButton *cmdDefaults = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void LoadOptions();
    void applySample();

    GridOptions m_sample;
};
