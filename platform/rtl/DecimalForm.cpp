#include "DecimalForm_p.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rtl_detail {

namespace {

void normalize(Decimal &d)
{
    size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    if (first > 0) {
        d.digits.erase(0, first);
        d.exponent -= int(first);
    }
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// Parses "d.ddde[+-]xx" as written by to_chars scientific.
Decimal fromScientific(const char *text, bool negative)
{
    Decimal d;
    d.negative = negative;
    const char *p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits.push_back(*p);
    d.exponent = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
    normalize(d);
    return d;
}

// Drops digits from index `keep` on, rounding the kept ones.
void cut(Decimal &d, int keep, Tie tie)
{
    if (keep >= int(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    const char first = d.digits[size_t(keep)];
    const bool more = int(d.digits.size()) > keep + 1;  // no trailing zeros: anything after is non-zero
    bool up;
    if (first != '5' || more || tie == Tie::AwayFromZero)
        up = first >= '5';
    else
        up = keep > 0 && (d.digits[size_t(keep) - 1] - '0') % 2 == 1;
    d.digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9')
            d.digits[size_t(i--)] = '0';
        if (i >= 0) {
            ++d.digits[size_t(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    normalize(d);
}

}  // namespace

Decimal decimalDigits(double value, int precision)
{
    if (value == 0 || !std::isfinite(value))
        return {};
    char buf[64];
    // to_chars, unlike printf, does not follow the C locale (the application may run under pt_BR).
    auto res = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific,
                             precision - 1);
    *res.ptr = '\0';
    return fromScientific(buf, value < 0);
}

Decimal decimalForm(double value)
{
    if (std::fabs(value) < 1e15)
        return decimalDigits(value, 15);
    if (!std::isfinite(value))
        return {};
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific);
    *res.ptr = '\0';
    return fromScientific(buf, value < 0);
}

void roundDecimals(Decimal &d, int decimals, Tie tie) { cut(d, d.exponent + decimals, tie); }

void roundSignificant(Decimal &d, int count, Tie tie) { cut(d, count, tie); }

Decimal fromScaled(long long raw, int scale)
{
    Decimal d;
    d.negative = raw < 0;
    const unsigned long long magnitude = raw < 0 ? 0ULL - (unsigned long long)raw : (unsigned long long)raw;
    d.digits = std::to_string(magnitude);
    d.exponent = int(d.digits.size()) - scale;
    normalize(d);
    return d;
}

double toDouble(const Decimal &d)
{
    if (d.isZero())
        return 0.0;
    std::string text = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.exponent);
    double out = 0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

}  // namespace rtl_detail
