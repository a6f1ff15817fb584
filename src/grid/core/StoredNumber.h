#pragma once
#include <QStringView>

// The stored form of a number field, checked before its value is trusted.
namespace StoredNumber {

// Whether a stored number field holds a number: blanks, an optional sign, digits with at most
// one point, blanks. The last digit may be written as its negative letter ("p" to "y" for
// 0 to 9). A blank field reads as 0.
bool Reads(QStringView field);

} // namespace StoredNumber
