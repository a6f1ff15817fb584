#pragma once
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// What a person types into a field is taken only when the whole text is a value the field can
// hold; it is never read as its leading number. Every place where a value is typed for a field
// (the record entry screens, the replace prompt, the replacements of the search set-up, the
// ticketing and review windows, the number prompts) asks here. Stored files are read as they
// always were: this is for typed text only.
namespace TypedValue {

enum class Kind {
    Text,   // any text (its length is the field's business)
    Number, // a number with an optional sign; with decimals, at most `decimals` that are not 0,
            // and without, no decimal point at all (Amount gives the number of one taken)
    Date,   // M/D/YY, MM/DD/YY or MMDDYY, a real date; all zeros, or the slashes alone, is the
            // empty date
    Weight, // a whole number of pounds: digits only
    Count,  // a whole number, not below 0: digits only
    Money,  // whole cents, not below 0: digits only
    Price,  // whole cents, then one of the price letters L, E, Z, C, then I (freight included)
    Fee,    // cents a ton, whole cents then L (a fixed amount), or a percent of the material then %;
            // four decimals at most
    Rate,   // whole cents, then L (a lump), then I or C (freight included)
    Addon,  // a price's add-on: whole cents a ton, then L (a fixed amount) or M (cents a metric
            // ton), or a whole percent of the material then %
    Discount, // a zone's discount: whole cents off its rate, or a percent of the rate then L;
              // four decimals at most
    Code,   // letters and digits
};

struct Field {
    Kind kind = Kind::Text;
    int decimals = 0; // Number: the decimals the field stores
    int width = 0;    // the most digits (characters for Text and Code) the field holds; 0: any
};

// The field kind of a column: a truck's weights (tare, previous tare, state tare, gross, maximum
// gross, ticket gross) take whole pounds, a ticket number (the sales ticket's, the one a truck
// keeps) a count, a price's add-ons (add-on 1 and 2 of the job prices) an add-on, a zone's rates
// (its rate and hauler rate) a haul rate and its discount a discount, whatever their layout says;
// otherwise dates, numbers and text by the layout.
Field FieldOf(QStringView dataFile, QStringView fieldName, bool date, bool numeric, int decimals);

// Why the typed text is no value of the field, as words that follow the quoted text ("is not a
// number"); empty when it is one. Blank is taken: it is every field's empty value.
QString Refusal(const Field &field, QStringView typed);

// What a refusal says of a text typed into a box or field: BOX: "typed" words.
QString Quoted(const QString &box, QStringView typed, const QString &words);

// Tells the person (title "Value Out of Range") that a value is refused, as Quoted says it; the
// message ends "It is not taken."
void Tell(const QString &refusal);

// A date typed (a text the Date kind takes) as MM/DD/YY: a month or a day of one digit, typed so
// or left so by a date box's mask ("1 /31/27"), gets its 0, and six digits their slashes; the
// empty date "00/00/00" stays. Nothing for any other text, a blank date box included.
std::optional<QString> MonthDayYear(QStringView typed);

// What a prompt says of an answer it refuses (why: the words of Refusal), before it asks again:
// NAME "typed" words. Please type it again, or Cancel. (without the name when it is empty).
QString AskAgain(const QString &name, QStringView typed, const QString &why);

// What a prompt that asks for a value of the field says of an answer: AskAgain's words when the
// field refuses it; empty when it takes it.
QString RefusedAnswer(const QString &name, const Field &field, const QString &answer);

// Asks with an input box until the answer is empty or blank (Cancel: nothing) or a value of the
// field; a refused answer is explained (AskAgain, under the prompt's title) and asked again.
std::optional<QString> Ask(const QString &prompt, const QString &title, const QString &defaultText, const QString &name,
                           const Field &field);

// What was typed into a date box whose mask shows it as MM/DD/YY with blanks in the parts not
// filled: the characters typed, without the mask's slashes and blanks ("abc" for "ab/c /  ").
// Any other text, a date filled in included, as it is.
QString DateTyped(QStringView boxText);

// A weight's text as whole pounds: digits, blanks around them; nothing for any other text and
// for a blank one, and nothing beyond 32 bits.
std::optional<int32_t> Pounds(QStringView text);

// A whole number typed: an optional sign and digits, blanks around them, of the 64-bit range;
// nothing for any other text.
std::optional<int64_t> Whole(QStringView text);

// The number of a typed count or amount the field takes (Count, Money, Price, Fee, Rate, Addon,
// Discount: its
// letters aside); nothing when the field refuses the text or it is blank.
std::optional<double> Amount(const Field &field, QStringView typed);

} // namespace TypedValue
