#pragma once
// Rounding with the original's semantics, decided on the value's decimal form.
//
// A double computed by the business rules (0.125 * 100, 1.005 * 100, 2.675) is rarely the exact
// decimal a person writes on paper: 1.005 * 100 is 100.49999999999999 in binary. Round, RoundTo
// and SimpleRoundTo therefore decide on the value's decimal form to 15 significant digits
// (correctly rounded from the binary value): 1.005 * 100 reads 100.500000000000 and is a tie.
// Values of 1e15 and more use their shortest text that reads back (up to 17 digits), so no
// integer digit is lost there.
// The binary value is still what Trunc, Int and Frac see, as in the original.
#include <QtGlobal>

// Nearest integer, ties to even, on the decimal form: Round(2.5) == 2, Round(3.5) == 4,
// Round(-2.5) == -2, Round(0.125 * 100) == 12, Round(1.005 * 100) == 100,
// Round(2.675 * 100) == 268. EInvalidOp when the result does not fit in 64 bits (or NaN).
qint64 Round(double value);
// Towards zero, on the binary value, as the original: Trunc(0.29 * 100) == 28 because the
// product is 28.999999999999996. EInvalidOp when out of range.
qint64 Trunc(double value);
double Frac(double value);  // value - Int(value), same sign as value
double Int(double value);   // integral part as a double, towards zero
// RoundTo(value, digits): rounds to a multiple of 10^digits, ties to even on the decimal form
// (RoundTo(0.125, -2) == 0.12, RoundTo(0.375, -2) == 0.38, RoundTo(1234567, 3) ==
// 1235000). The result is the double nearest to the rounded decimal.
double RoundTo(double value, int digits);
// SimpleRoundTo(value, -2): ties away from zero on the decimal form (SimpleRoundTo(0.125, -2) ==
// 0.13, SimpleRoundTo(-0.125, -2) == -0.13, SimpleRoundTo(2.675, -2) == 2.68).
double SimpleRoundTo(double value, int digits = -2);
// Compares with a tolerance. epsilon 0 means the original's default: 1e-12 relative to the
// smaller magnitude, at least 1e-12 absolute.
bool SameValue(double a, double b, double epsilon = 0);
bool IsZero(double value, double epsilon = 0);  // epsilon 0: 1e-12
int Sign(double value);  // -1, 0, 1
