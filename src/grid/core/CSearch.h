#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class QTextStream;

// One condition of the advanced find panel: one column, read as a word, a number or a date,
// must match a value, lie in a range or match one of a list of values. A condition not set up
// yet has SearchType -1 and Field -1 and matches nothing.
class CSearch {
public:
    // SearchType: 0 word, 1 numeric, 2 date. Options: 0 single value, 1 range, 2 list.
    // Info1: the comparison within the type:
    //   word:    0 beginning with, 1 beginning any word with, 2 containing, 3 equal to (blanks
    //            around either text ignored)
    //   numeric: 0 equal, 1 greater, 2 less, 3 greater or equal, 4 less or equal
    //   date:    0 before, 1 after, 2 equal
    qint16 SearchType = -1;
    qint16 Field = -1;
    qint16 Options = 0;
    QString txt1;
    QString txt2;
    qint16 Info1 = 0;
    QStringList List;

    // True when the cell text meets the condition. Words ignore case; numbers are the texts'
    // leading numbers (none counts as 0); "00/00/00" and "99/99/99" stand for the lowest and
    // highest dates, and a text that is no date matches no date comparison.
    bool Eval(const QString &gridText);
    // The condition as one line: its fields separated by character 11, the list between
    // "<List>" and "</List>".
    QString ParamString() const;
    // Sets the condition from one line of `in` written by ParamString (list items are added
    // to those already held). A line without the six fixed fields, or with a number that is
    // not a 16-bit integer, is refused: false, and the condition is left as it was.
    bool Read(QTextStream &in);

    // Why a value typed for a condition of the search type is none: a numeric comparison's
    // values are numbers and a date search's dates (the markers "00/00/00" and "99/99/99"
    // included); empty when it is one, and for any word.
    static QString ValueRefusal(int searchType, QStringView typed);
    // A value taken for a condition of the search type as it is compared: a date typed M/D/YY
    // or MMDDYY as the grid shows dates (MM/DD/YY); any other value as typed.
    static QString TakenValue(int searchType, QStringView typed);

private:
    bool EvalWord() const;
    bool EvalNumeric() const;
    bool EvalDate();
    bool MatchWord(const QString &P) const;
    bool CompareNumber(const QString &P) const;
    bool CompareDate(const QString &P) const;
    QString m_value; // the cell text of the evaluation in progress
    // The date of a range's bound, worked out again only when the bound's text changes: a pass
    // over many rows reads each bound once.
    struct BoundDate {
        bool known = false;
        QString text;
        std::optional<qint64> date;
    };
    std::optional<qint64> boundDate(QString &text, BoundDate &bound);
    BoundDate m_low, m_high;
};
