#pragma once
// Typed reading of one row of the host's queries (batch, parameters, lotes, items), so that the
// remittance writers convert each column once and compute with integer amounts. A row comes
// either from a TQuery (the current record) or, in tests and benchmarks, from a map of values.
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <optional>

class TDataSet;

namespace bankfiles {

// Amounts are kept in ten-thousandths of a real (the value times 10000), exactly as the
// database's numeric columns hold them.
using Decimos4 = qint64;

// Cents of an amount in ten-thousandths, rounded half away from zero (as the two-decimal
// formatting of the original rounds).
qint64 centavosDe(Decimos4 valor);

class LinhaDados {
public:
    virtual ~LinhaDados() = default;
    virtual bool nulo(const QString &coluna) const = 0;
    // The column as text: numbers without grouping and with "." before decimals; "" for Null.
    virtual QString texto(const QString &coluna) const = 0;
    // The column as an amount (0 for Null); EConvertError when not a number.
    virtual Decimos4 valor(const QString &coluna) const = 0;
    // The column as a date (none for Null); EConvertError when not a date.
    virtual std::optional<QDate> data(const QString &coluna) const = 0;
    qint64 inteiro(const QString &coluna) const;  // valor(...) without its fraction
};

// The current record of a dataset (column names case-insensitive).
class LinhaDataSet : public LinhaDados {
public:
    explicit LinhaDataSet(const TDataSet &ds) : m_ds(ds) {}
    bool nulo(const QString &coluna) const override;
    QString texto(const QString &coluna) const override;
    Decimos4 valor(const QString &coluna) const override;
    std::optional<QDate> data(const QString &coluna) const override;

private:
    const TDataSet &m_ds;
};

// A map of values (keys compared case-insensitively): numbers as int/double/text "123.45",
// dates as QDate/QDateTime or "yyyy-MM-dd". A missing key reads as Null.
class LinhaMapa : public LinhaDados {
public:
    LinhaMapa() = default;
    explicit LinhaMapa(const QVariantMap &valores);
    void set(const QString &coluna, const QVariant &valor) { m_valores.insert(coluna.toLower(), valor); }
    bool nulo(const QString &coluna) const override;
    QString texto(const QString &coluna) const override;
    Decimos4 valor(const QString &coluna) const override;
    std::optional<QDate> data(const QString &coluna) const override;

private:
    const QVariant *busca(const QString &coluna) const;  // null when the row has no such column
    QHash<QString, QVariant> m_valores;  // keys in lower case
};

// "123.4567" / "-0,5" / "12" to ten-thousandths, rounding further decimals half away from zero;
// EConvertError naming the text when it is not a number.
Decimos4 decimalDeTexto(const QString &texto);

}  // namespace bankfiles
