/*
 * Wraps a push button whose click opens a modal chooser and takes back an ordered selection of
 * choice numbers. A click first raises PreShow so the host can fill the lists, then hands choices,
 * selection and unlisted parts to the chooser; results come back through its signals while exec()
 * runs. Colour, font, caption and icon are read from the inner button itself, so no second copy
 * can drift from what is shown.
 */
#include "screens/ListButton.h"

#include "screens/frmListDlg.h"

#include <QPushButton>

ListButton::ListButton(QWidget *parent) : QWidget(parent)
{
    cmdButton = new QPushButton(this);
    cmdButton->setObjectName(QStringLiteral("cmdButton"));
    connect(cmdButton, &QPushButton::clicked, this, &ListButton::cmdButton_Click);
    setFocusProxy(cmdButton);
    resize(100, 30);
}

QColor ListButton::BackColor() const { return cmdButton->palette().color(QPalette::Button); }

void ListButton::SetBackColor(const QColor &colour)
{
    QPalette p = cmdButton->palette();
    p.setColor(QPalette::Button, colour);
    cmdButton->setPalette(p);
}

QFont ListButton::Font() const { return cmdButton->font(); }

void ListButton::SetFont(const QFont &font) { cmdButton->setFont(font); }

QString ListButton::Caption() const { return cmdButton->text(); }

void ListButton::SetCaption(const QString &text) { cmdButton->setText(text); }

QIcon ListButton::Picture() const { return cmdButton->icon(); }

void ListButton::SetPicture(const QIcon &picture) { cmdButton->setIcon(picture); }

void ListButton::SetValue(bool value)
{
    if (value)
        cmdButton->click();
}

void ListButton::cmdButton_Click()
{
    if (!m_ListEnabled)
        return;
    emit PreShow();
    frmListDlg chooser;
    connect(&chooser, &frmListDlg::ClickChange, this, [this](int position) { m_startPosition = position; });
    // A selection the host refuses leaves the chooser open with the picks made.
    chooser.AcceptSelection = AcceptSelection;
    connect(&chooser, &frmListDlg::SelectionSet, this, [this, &chooser](const QList<int> &selection) {
        // This comparison must come before SetSelection, after which both sides would be equal.
        // Unlisted parts stay when the same selection is confirmed and the chooser still kept
        // them.
        if (selection != m_lists.Selection() || !chooser.UnlistedKept())
            m_unlisted.clear(); // the new selection is the value now
        m_lists.SetSelection(selection);
        emit SelectionChange();
    });
    chooser.SetMultiSelect(m_MultiSelect);
    chooser.SetChoiceList(m_lists.Choices(), m_startPosition);
    chooser.SetSelectedList(m_lists.Selection());
    chooser.SetUnlisted(m_unlisted);
    chooser.setWindowTitle(Caption());
    chooser.SetInfo(m_Info);
    chooser.exec();
}

void ListButton::ShowSelection(const QList<int> &selection, const QStringList &unlisted)
{
    m_lists.SetSelection(selection);
    m_unlisted = unlisted;
    // Choice numbers count from 1, the start position from 0: a selection of 3, 5 opens on
    // position 2, an empty one on 0.
    m_startPosition = selection.isEmpty() ? 0 : selection.first() - 1;
}

void ListButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    cmdButton->resize(size());
}
