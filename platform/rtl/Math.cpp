#include "Math.h"

#include "DecimalForm_p.h"
#include "Exceptions.h"

#include <algorithm>
#include <cmath>

using namespace rtl_detail;

namespace {

qint64 decimalToInt64(const Decimal &d)
{
    if (d.isZero())
        return 0;
    if (d.exponent > 19)
        throw EInvalidOp();
    // |value| < 10^19 here; accumulate as unsigned and check the signed range.
    quint64 magnitude = 0;
    for (int i = 0; i < d.exponent; ++i) {
        const int digit = i < int(d.digits.size()) ? d.digits[size_t(i)] - '0' : 0;
        if (magnitude > (UINT64_MAX - quint64(digit)) / 10)
            throw EInvalidOp();
        magnitude = magnitude * 10 + quint64(digit);
    }
    const quint64 limit = d.negative ? quint64(INT64_MAX) + 1 : quint64(INT64_MAX);
    if (magnitude > limit)
        throw EInvalidOp();
    return d.negative ? qint64(0 - magnitude) : qint64(magnitude);
}

double roundToDigits(double value, int digits, Tie tie)
{
    if (!std::isfinite(value))
        return value;
    Decimal d = decimalForm(value);
    roundDecimals(d, -digits, tie);
    return toDouble(d);
}

}  // namespace

qint64 Round(double value)
{
    if (!std::isfinite(value))
        throw EInvalidOp();
    // The 15-digit form is within 5e-15 * |value| of the value: away from a half, both round
    // the same way and the binary value decides.
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15 && std::fabs(magnitude - std::floor(magnitude) - 0.5) > magnitude * 1e-14)
        return qint64(std::nearbyint(value));
    Decimal d = decimalForm(value);
    roundDecimals(d, 0, Tie::ToEven);
    return decimalToInt64(d);
}

qint64 Trunc(double value)
{
    if (!std::isfinite(value) || value >= 9223372036854775808.0 || value < -9223372036854775808.0)
        throw EInvalidOp();
    return qint64(value);
}

double Int(double value) { return std::trunc(value); }

double Frac(double value) { return value - std::trunc(value); }

double RoundTo(double value, int digits) { return roundToDigits(value, digits, Tie::ToEven); }

double SimpleRoundTo(double value, int digits) { return roundToDigits(value, digits, Tie::AwayFromZero); }

bool SameValue(double a, double b, double epsilon)
{
    constexpr double resolution = 1e-12;
    if (epsilon == 0)
        epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * resolution, resolution);
    if (a > b)
        return a - b <= epsilon;
    return b - a <= epsilon;
}

bool IsZero(double value, double epsilon)
{
    return std::fabs(value) <= (epsilon == 0 ? 1e-12 : epsilon);
}

int Sign(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }
