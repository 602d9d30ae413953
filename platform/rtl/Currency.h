#pragma once
// Currency: fixed-point money with four decimals, stored as an integer count of 1/10000, as the
// original's Currency type. Sums of amounts never drift; conversions from double round half
// away from zero at the fourth decimal, on the value's decimal form (as Round does), and raise
// EOverflow beyond +-922337203685477.5807 (EInvalidOp for NaN/infinities).
#include <QString>
#include <QtGlobal>
#include <compare>

class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 raw) { Currency c; c.m_raw = raw; return c; }
    static Currency fromDouble(double value);
    static constexpr Currency fromCents(qint64 cents) { return fromRaw(cents * 100); }
    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / 10000.0; }
    // Amount in cents rounded half to even at the second decimal (as Round(value * 100)):
    // 0.1250 -> 12, 0.1350 -> 14, -0.1250 -> -12.
    qint64 cents() const;
    // Multiplication and division by a factor (a quantity, a rate), rounded as fromDouble.
    Currency operator*(double factor) const;
    Currency operator/(double divisor) const;
    constexpr auto operator<=>(const Currency &) const = default;
    // Sums and differences past the range raise EOverflow, as the conversions do.
    constexpr Currency operator+(Currency o) const
    {
        qint64 r = 0;
        if (__builtin_add_overflow(m_raw, o.m_raw, &r))
            estouro();
        return fromRaw(r);
    }
    constexpr Currency operator-(Currency o) const
    {
        qint64 r = 0;
        if (__builtin_sub_overflow(m_raw, o.m_raw, &r))
            estouro();
        return fromRaw(r);
    }
    constexpr Currency operator-() const
    {
        qint64 r = 0;
        if (__builtin_sub_overflow(qint64(0), m_raw, &r))
            estouro();
        return fromRaw(r);
    }
    Currency &operator+=(Currency o) { return *this = *this + o; }
    Currency &operator-=(Currency o) { return *this = *this - o; }

private:
    [[noreturn]] static void estouro();
    qint64 m_raw = 0;
};
