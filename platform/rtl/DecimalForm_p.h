#pragma once
// Private to the run-time library: the decimal form of a double, on which rounding and number
// formatting decide (so that 2.675 is the 2.675 a person reads, not 2.67499999999999982...).
#include <string>

namespace rtl_detail {

enum class Tie { AwayFromZero, ToEven };

// value = (negative ? -1 : 1) * 0.<digits> * 10^exponent. digits holds no leading or trailing
// zeros; an empty digits is zero (exponent 0).
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
};

// The value to 15 significant digits (correctly rounded from the binary value). From 1e15 up,
// where 15 digits would drop integer digits, the shortest text that reads back (up to 17 digits).
Decimal decimalForm(double value);
// The value to `precision` significant digits (1..17), correctly rounded.
Decimal decimalDigits(double value, int precision);
// Keeps `decimals` digits after the point (negative: rounds to tens, hundreds...).
void roundDecimals(Decimal &d, int decimals, Tie tie);
// Keeps `count` significant digits.
void roundSignificant(Decimal &d, int count, Tie tie);
// The exact value raw / 10^scale (Currency: scale 4).
Decimal fromScaled(long long raw, int scale);
// The nearest double.
double toDouble(const Decimal &d);

}  // namespace rtl_detail
