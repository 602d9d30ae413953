#pragma once
// Typed reading of one row of the host's queries (batch, parameters, lotes, items), so that the
// remittance writers convert each column once and compute with integer amounts. A row comes
// either from a TQuery (the current record) or, in tests and benchmarks, from a map of values.
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

class TDataSet;
class TField;

namespace bankfiles {

// Amounts are kept in ten-thousandths of a real (the value times 10000), exactly as the
// database's numeric columns hold them.
using Decimos4 = qint64;

// Cents of an amount in ten-thousandths, rounded half away from zero (as the two-decimal
// formatting of the original rounds).
qint64 centavosDe(Decimos4 valor);

// A column a writer reads, named once where it is read (ERP_COLUNA("nome")): each row type finds
// the column's place in its source at the first reading and reads it there from then on, so a
// file of many items looks each of its columns up by name once, not once an item.
class Coluna {
public:
    explicit Coluna(QString nome);
    Coluna(const Coluna &) = delete;
    Coluna &operator=(const Coluna &) = delete;
    const QString &nome() const { return m_nome; }
    int id() const { return m_id; }  // 0, 1, 2... in the order the columns were first named

private:
    QString m_nome;
    int m_id;
};

// The column of that literal name, one object for the place it is written at.
#define ERP_COLUNA(c)                                                   \
    ([]() -> const ::bankfiles::Coluna & {                              \
        static const ::bankfiles::Coluna coluna_{QStringLiteral(c)};    \
        return coluna_;                                                 \
    }())

class LinhaDados {
public:
    virtual ~LinhaDados() = default;
    virtual bool nulo(const Coluna &coluna) const = 0;
    // The column as text: numbers without grouping and with "." before decimals; "" for Null.
    virtual QString texto(const Coluna &coluna) const = 0;
    // The column as an amount (0 for Null); EConvertError when not a number.
    virtual Decimos4 valor(const Coluna &coluna) const = 0;
    // The column as a date (none for Null); EConvertError when not a date.
    virtual std::optional<QDate> data(const Coluna &coluna) const = 0;
    qint64 inteiro(const Coluna &coluna) const { return valor(coluna) / 10000; }  // valor(...) without its fraction
    // Whether the row's source has the column (a map row: every column, a missing key reads as
    // Null). Asked of a column the host's queries may not carry, instead of a read that raises.
    virtual bool tem(const Coluna &coluna) const = 0;
    // The column's value where the row keeps it as a whole number (an integer column, a map's
    // int), whose text is its digits; none for Null, a text or any other kind of value.
    virtual std::optional<qint64> inteiroGuardado(const Coluna &coluna) const = 0;

    // The same by a name looked up at every call (columns chosen at run time).
    virtual bool nulo(const QString &coluna) const = 0;
    virtual QString texto(const QString &coluna) const = 0;
    virtual Decimos4 valor(const QString &coluna) const = 0;
    virtual std::optional<QDate> data(const QString &coluna) const = 0;
    qint64 inteiro(const QString &coluna) const { return valor(coluna) / 10000; }
};

// The current record of a dataset (column names case-insensitive). The field of each column is
// found at its first reading and kept: the dataset's fields stay the same while the row reads
// them (a dataset reopened with other columns is read through a new row).
class LinhaDataSet : public LinhaDados {
public:
    explicit LinhaDataSet(const TDataSet &ds) : m_ds(ds) {}
    bool nulo(const Coluna &coluna) const override;
    QString texto(const Coluna &coluna) const override;
    Decimos4 valor(const Coluna &coluna) const override;
    std::optional<QDate> data(const Coluna &coluna) const override;
    bool tem(const Coluna &coluna) const override;
    std::optional<qint64> inteiroGuardado(const Coluna &coluna) const override;
    bool nulo(const QString &coluna) const override;
    QString texto(const QString &coluna) const override;
    Decimos4 valor(const QString &coluna) const override;
    std::optional<QDate> data(const QString &coluna) const override;
    // How many times a column read through a Coluna was looked up by its name in the dataset.
    int buscasDeCampos() const { return m_buscas; }

private:
    const TField *campo(const Coluna &coluna) const;  // raises as FieldByName when absent
    const TDataSet &m_ds;
    mutable std::vector<const TField *> m_campos;  // by the column's id; null: not read yet
    mutable std::vector<bool> m_ausentes;          // by the column's id: tem() found none
    mutable int m_buscas = 0;
};

// A map of values (keys compared case-insensitively): numbers as int/double/text "123.45",
// dates as QDate/QDateTime or "yyyy-MM-dd". A missing key reads as Null.
// Like the rows of one query, the rows made one after another from maps of the same names share
// one set of columns, where each column's position is found once; a row keeps only its values,
// by position. A row and its copies are read by one thread at a time.
class LinhaMapa : public LinhaDados {
public:
    LinhaMapa();
    explicit LinhaMapa(const QVariantMap &valores);
    void set(const QString &coluna, const QVariant &valor);
    bool nulo(const Coluna &coluna) const override;
    QString texto(const Coluna &coluna) const override;
    Decimos4 valor(const Coluna &coluna) const override;
    std::optional<QDate> data(const Coluna &coluna) const override;
    bool tem(const Coluna &) const override { return true; }
    std::optional<qint64> inteiroGuardado(const Coluna &coluna) const override;
    bool nulo(const QString &coluna) const override;
    QString texto(const QString &coluna) const override;
    Decimos4 valor(const QString &coluna) const override;
    std::optional<QDate> data(const QString &coluna) const override;

    struct Colunas;
    // Whether two rows share their set of columns (as the rows of one query do).
    bool mesmasColunas(const LinhaMapa &outra) const { return m_colunas == outra.m_colunas; }
    // How many times the names of this row's set of columns were looked up by a Coluna (once a
    // column, however many rows read it).
    int buscasDeColunas() const;

private:
    const QVariant *busca(const Coluna &coluna) const;   // null when the row has no such column
    const QVariant *busca(const QString &coluna) const;
    std::shared_ptr<const Colunas> m_colunas;
    QList<QVariant> m_valores;  // by the position of its column
};

// "123.4567" / "-0,5" / "12" to ten-thousandths, rounding further decimals half away from zero;
// EConvertError naming the text when it is not a number.
Decimos4 decimalDeTexto(const QString &texto);

}  // namespace bankfiles
