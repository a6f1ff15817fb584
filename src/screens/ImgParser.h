#pragma once
#include "screens/core/ScreenFileParser.h"
#include "screens/core/ScreenObject.h"

#include <QFont>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariant>

class QWidget;

// The font of a record entry screen's fields, whose "X" is the screen's character cell:
// Courier New 12 pt, or the closest fixed-pitch font of the machine.
QFont ScreenFieldFont();

// Builds the record entry screen of a screen definition file on a host window and gives the
// host its controls by field order number: data values (as the record holds them) and display
// values (as shown), colours, focus, pad widths and the facts kept beside each control.
//
// The host's pages are its child widgets named "frmTab<n>" and its tab strip "tabMain"; those
// missing are made (page 0 on the host, the tab strip on page 0, pages from 1 on page 0).
// Controls are named after their array and index ("txtField3"). Places are worked out in twips
// from the character cell of the host's font, and turned into pixels once per control.
//
// A control keeps the data value it was given and gives it back unchanged until the user (or
// the host through a display value) changes the control, so a screen never rewrites a field
// nobody touched.
class ImgParser : public QObject {
    Q_OBJECT
public:
    explicit ImgParser(QObject *parent = nullptr);

    void InitObjects(QWidget *Container, QWidget *F, bool Design);
    qint32 OrderCount() const { return m_reader.result().orderCount; }
    // Builds the screen of a file (Windows-1252 text); its faults, if any, are shown to the user
    // in one message box after IMGError.
    void ParseFile(const QString &imgFile, QWidget *F, bool Design);
    // Builds the screen of a text; IMGError hands over all its faults once, at the end.
    void ParseString(const QString &imgString, QWidget *F, bool Design);
    // Builds no more objects of the text being parsed: its screen is to be released (a window it
    // showed, the load-only window, was closed with every other window).
    void Stop() { m_stopped = true; }

    QWidget *IMGObj(qint32 orderNum) const; // nullptr when there is none
    void SetAddedInfo(QWidget *C, const QString &Desc, const QString &Value);
    QString GetAddedInfo(QWidget *C, const QString &Desc);
    static QString UnTranslateColor(quint32 Col);
    QString GetValue(QWidget *X, bool DataValue);
    void SetValue(QWidget *X, const QString &Value, bool DataValue);
    void SetColor(QWidget *X, const QString &Color, int ct = 0);
    void SetListDataValue(QWidget *L, int ListIndex, const QString &value);
    QString ListDataValue(QWidget *L, int ListIndex);
    QString GetFieldValue(qint32 orderNum, bool DataValue = true);
    void SetFieldValue(qint32 orderNum, const QString &Value, bool DataValue);
    void SetFocusField(qint32 orderNum);
    void SetFieldEnabled(qint32 orderNum, bool Enabled);
    void SetFieldColor(qint32 orderNum, const QString &Color, int ct = 0);
    void RemField(qint32 orderNum);
    void UnloadField(qint32 orderNum);
    void UnloadObject(QWidget *X);
    QWidget *CreateObject(const QString &imgStr);
    QWidget *GetField(const QString &orderNum) const;
    int GetFieldPadLength(qint32 orderNum) const; // 0 when there is no such field
    int GetPadWidth(QWidget *X) const;
    bool OrderExists(qint32 orderNum) const;
    void SetKeyAction(const QString &KeyCode, const QString &Action);
    QString GetKeyAction(const QString &KeyCode) const;
    void RemKeyPress(const QString &KeyCode);
    QString KeyPressCode(int I) const; // from 1
    int KeyPressCount() const { return int(m_keyActions.size()); }

    // The folder the program runs from, for the "<Path>" macro of shown values.
    QString ProgramFolder;

    // The host's page n (0 the base page), made when missing.
    QWidget *Page(int n);
    QWidget *TabStrip();
    // The screen's controls in their tab order.
    QList<QWidget *> TabOrder() const;
    // All messages of the last parse, as IMGError gave them.
    QString MessageText() const;

signals:
    void AddSearch(const QString &Params);
    // A "title:" line: the text after "title:" and one separator, for the caption of the grid
    // window that opened the screen.
    void AddTitle(const QString &Title);
    void AddLoadOnly(const QString &Param);
    void IMGError(const QString &Messages);

private:
    bool m_stopped = false;
    struct Element {
        QString array;
        int index = 0;
    };
    struct Kept {
        QString data;     // the data value given
        QString snapshot; // the control's state right after it was given
    };
    void buildFrom(std::size_t first);
    QWidget *build(const ScreenObject &o);
    QWidget *create(const ScreenObject &o, QWidget *page);
    void openFolder(const ScreenObject &o);
    void applyLooks(QWidget *w, const ScreenObject &o);
    void place(QWidget *w, const ScreenObject &o);
    void applyTabOrder();
    void addMessage(int line, const QString &text);
    QString rawState(QWidget *X) const;
    QString valueOf(QWidget *X, bool DataValue);
    QString typeName(QWidget *X) const;
    QWidget *field(qint32 orderNum) const;
    QStringList listValues(QWidget *L);

    QPointer<QWidget> m_host;
    bool m_design = false;
    double m_cellWidth = 0, m_cellHeight = 0; // twips
    double m_twipsPerPixelX = 15, m_twipsPerPixelY = 15;
    ScreenFileParser m_reader;
    QList<ScreenMessage> m_extraMessages; // found while building (pictures not found)
    std::vector<QPointer<QWidget>> m_built; // per parsed object
    QMap<qint32, QPointer<QWidget>> m_fields;
    QHash<QWidget *, Element> m_elements;
    QHash<QString, int> m_arrayCounts;
    QHash<QWidget *, QRectF> m_twips;
    QHash<QString, QString> m_addedInfo;
    QStringList m_descriptors;
    QList<QPair<QString, QString>> m_keyActions;
    QHash<QWidget *, Kept> m_kept;
    QString m_lateMessages; // after the parse: line -1, never reported
};
