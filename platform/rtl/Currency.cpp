#include "Currency.h"

#include "DecimalForm_p.h"
#include "Exceptions.h"

#include <cmath>

using namespace rtl_detail;

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw EInvalidOp();
    Decimal d = decimalForm(value);
    roundDecimals(d, 4, Tie::AwayFromZero);
    if (d.isZero())
        return {};
    const int scaledDigits = d.exponent + 4;  // digits of the raw count
    if (scaledDigits > 19)
        throw EOverflow();
    quint64 magnitude = 0;
    for (int i = 0; i < scaledDigits; ++i) {
        const quint64 digit = i < int(d.digits.size()) ? quint64(d.digits[size_t(i)] - '0') : 0;
        if (magnitude > (UINT64_MAX - digit) / 10)
            throw EOverflow();
        magnitude = magnitude * 10 + digit;
    }
    if (magnitude > quint64(INT64_MAX))
        throw EOverflow();
    return fromRaw(d.negative ? -qint64(magnitude) : qint64(magnitude));
}

void Currency::estouro() { throw EOverflow(); }

qint64 Currency::cents() const
{
    const qint64 whole = m_raw / 100;
    const qint64 rest = m_raw % 100;  // same sign as m_raw
    const qint64 absRest = rest < 0 ? -rest : rest;
    if (absRest > 50 || (absRest == 50 && whole % 2 != 0))
        return whole + (m_raw < 0 ? -1 : 1);
    return whole;
}

Currency Currency::operator*(double factor) const { return fromDouble(toDouble() * factor); }

Currency Currency::operator/(double divisor) const
{
    if (divisor == 0)
        throw EInvalidOp();
    return fromDouble(toDouble() / divisor);
}
