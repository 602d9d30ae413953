#pragma once
// Rounding with the original's semantics.
#include <QtGlobal>

// Round to the nearest integer, ties to even (Round(2.5) == 2, Round(3.5) == 4), decided on the
// value's decimal form so that 0.125 * 100 ties as 12.5.
qint64 Round(double value);
qint64 Trunc(double value);  // towards zero
double Frac(double value);   // value - Trunc(value)
double Int(double value);
// RoundTo(value, -2): ties to even at 10^digits, on the decimal form (RoundTo(0.125, -2) == 0.12).
double RoundTo(double value, int digits);
// SimpleRoundTo(value, -2): ties away from zero (SimpleRoundTo(0.125, -2) == 0.13).
double SimpleRoundTo(double value, int digits);
// Compares with a tolerance scaled to the values (as Math.SameValue with epsilon 0).
bool SameValue(double a, double b, double epsilon = 0);
int Sign(double value);
