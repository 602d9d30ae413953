#pragma once
// TExtenso: an amount written out in Portuguese words, as cheques, promissory notes, duplicatas
// and invoices print it. Set Value, read Text.
//
//   123.45     -> "cento e vinte e três reais e quarenta e cinco centavos"
//   1          -> "um real"               1000      -> "mil reais"
//   1000000    -> "um milhão de reais"    2000000   -> "dois milhões de reais"
//   1234.78    -> "mil duzentos e trinta e quatro reais e setenta e oito centavos"
//   0.01       -> "um centavo"            0         -> "zero reais"
//
// Groups of thousands are joined by "e" when the lower group is the last one and is below one
// hundred or a whole hundred ("mil e cem", "dois mil e vinte", "mil e novecentos"), otherwise by
// a blank: Portuguese puts no comma between the classes of a number ("mil novecentos e
// cinquenta", "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete"). "de" comes
// before the currency when the whole part ends in a whole million, billion or trillion.
// The value is taken to the cent (halves to even); a negative amount is written after "menos".
// Amounts of ten trillion or more (where a double no longer holds the cents) raise EConvertError.
//
// With blank currency words (SetMoeda("", "") and SetCentavos("", "")) it writes plain numbers:
// 15 -> "quinze", 2024 -> "dois mil e vinte e quatro".
//
// SetIdioma switches the words of the numbers (the currency words stay the caller's):
//   Spanish   1234.56 -> "mil doscientos treinta y cuatro dólares con cincuenta y seis centavos"
//             groups joined by blanks, "y" only inside the tens, "cien" alone and "ciento" before
//             more, "un" before a currency, "mil" and "millón" ("veintiún dólares", "un millón de
//             dólares"), thousands of millions as "mil millones", 10^12 "billón"; "con" before
//             the cents.
//   English   1234.56 -> "one thousand two hundred thirty-four dollars and fifty-six cents"
//             short scale (thousand, million, billion, trillion), tens joined by "-", "and"
//             before the cents, "minus" for a negative amount.
#include <QString>

enum class TIdiomaExtenso { Portugues, Espanhol, Ingles };

class TExtenso {
public:
    TExtenso() = default;

    TIdiomaExtenso Idioma() const { return m_idioma; }
    void SetIdioma(TIdiomaExtenso idioma) { m_idioma = idioma; }

    double Value() const { return m_valor; }
    void SetValue(double valor) { m_valor = valor; }

    // Currency words, singular and plural: "real", "reais" and "centavo", "centavos" by default.
    void SetMoeda(const QString &singular, const QString &plural);
    void SetCentavos(const QString &singular, const QString &plural);
    const QString &MoedaSingular() const { return m_moedaSingular; }
    const QString &MoedaPlural() const { return m_moedaPlural; }
    const QString &CentavosSingular() const { return m_centavoSingular; }
    const QString &CentavosPlural() const { return m_centavoPlural; }

    // The words of Value, in lower case.
    QString Text() const;

private:
    TIdiomaExtenso m_idioma = TIdiomaExtenso::Portugues;
    double m_valor = 0;
    QString m_moedaSingular = QStringLiteral("real");
    QString m_moedaPlural = QStringLiteral("reais");
    QString m_centavoSingular = QStringLiteral("centavo");
    QString m_centavoPlural = QStringLiteral("centavos");
};
