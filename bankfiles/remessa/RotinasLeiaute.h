#pragma once
// Small routines the banks' remittance writers share: column reads by literal name, the name
// forms of the layouts, dates and amounts, the boleto bar code of segment J.
#include <QDate>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

#include "Rotinas.h"
#include "Strings.h"
#include "cnab/Registro.h"
#include "remessa/LinhaDados.h"
#include "remessa/U_RemessaPagamento.h"

namespace bankfiles::remessa::leiaute {

// Columns by literal name (each a Coluna of its own: found once in a row's source).
#define ERP_TXT(r, c) (r).texto(ERP_COLUNA(c))
#define ERP_APARADO(r, c) ::bankfiles::remessa::leiaute::aparado((r).texto(ERP_COLUNA(c)))
#define ERP_VAZIO(r, c) ERP_APARADO(r, c).isEmpty()
#define ERP_CENTS(r, c) centavosDe((r).valor(ERP_COLUNA(c)))

// Trim of a text read for this use alone: the characters up to ' ' cut at both ends, the text
// itself handed on when there is nothing to cut (no copy of a column's text for every read).
inline QString aparado(QString &&s)
{
    const QChar *t = s.constData();
    qsizetype i = 0, n = s.size();
    while (i < n && t[i].unicode() <= ' ')
        ++i;
    while (n > i && t[n - 1].unicode() <= ' ')
        --n;
    if (i == 0 && n == s.size())
        return std::move(s);
    return s.mid(i, n - i);
}

// The same cut as a view of the text, for a comparison (no text made).
inline QStringView aparadoVista(QStringView v)
{
    qsizetype i = 0, n = v.size();
    while (i < n && v[i].unicode() <= ' ')
        ++i;
    while (n > i && v[n - 1].unicode() <= ' ')
        --n;
    return v.sliced(i, n - i);
}

// A modality of two digits as its number (1 for "01", 31 for "31"); -1 for any other text. The
// writers test an item's modality against sets of codes many times an item: compared as
// numbers, with no text compared.
inline int numeroModalidade(const QString &m)
{
    if (m.size() != 2)
        return -1;
    const char16_t a = m[0].unicode(), b = m[1].unicode();
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
        return -1;
    return (a - u'0') * 10 + (b - u'0');
}
// Whether the modality's number is one of the codes (each 0 to 63): em<1, 2, 5>(modalidade),
// the set of codes made when compiling.
template <int... Codigos>
constexpr bool em(int modalidade)
{
    static_assert(((Codigos >= 0 && Codigos < 64) && ...));
    constexpr quint64 conjunto = ((quint64(1) << Codigos) | ...);
    return modalidade >= 0 && modalidade < 64 && ((conjunto >> modalidade) & 1);
}

// Whether the text is one of the (Latin-1) literals; compared in place, character by character
// (a modality is tested against lists of codes many times an item).
inline bool em(const QString &m, std::initializer_list<const char *> lista)
{
    const QChar *t = m.constData();
    const qsizetype n = m.size();
    for (const char *x : lista) {
        qsizetype i = 0;
        while (i < n && x[i] && t[i].unicode() == uchar(x[i]))
            ++i;
        if (i == n && !x[i])
            return true;
    }
    return false;
}

// Copy(v, 1, n) of a text read for this use alone: the text itself when it fits.
inline QString corte(QString &&v, int n)
{
    if (n <= 0 || v.isEmpty())
        return {};
    if (v.size() > n)
        return v.left(n);
    return std::move(v);
}

// Name form: cut to n, upper case (one character for one), without special characters.
inline QString nome(QString v, int n) { return RetiraCaracteresEspeciais(cnab::maiusculas(corte(std::move(v), n))); }
// Special characters removed before the cut, then upper case.
inline QString nomeMapeado(const QString &v, int n) { return cnab::maiusculas(corte(RetiraCaracteresEspeciais(v), n)); }
inline QString digitos(const QString &v, int n) { return Copy(SomenteNumeros(v), 1, n); }
inline QString tipoPessoa(const QString &v) { return Trim(v) == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2"); }

// Letters and digits only, in order.
inline QString letrasDigitos(const QString &v)
{
    QString r;
    for (QChar c : v)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            r += c;
    return r;
}

// Vehicle plate, an alphanumeric field: letters and digits in upper case, first 7 ("abc-1d23"
// reaches the bank as "ABC1D23"; the Mercosul plates carry a letter among the digits).
inline QString placa(const QString &v) { return Copy(letrasDigitos(v).toUpper(), 1, 7); }

// A date's digits in one of the records' orders: the text QDate::toString gives for the format
// ("yyyyMMdd", "ddMMyyyy", "ddMMyy", "yyMMdd"), written without the locale's formatting (a date
// of every record of a file). No date: an empty text.
enum class OrdemData { AAAAMMDD, DDMMAAAA, DDMMAA, AAMMDD };
inline QString digitosData(const QDate &d, OrdemData ordem)
{
    if (!d.isValid())
        return {};
    int ano = 0, mes = 0, dia = 0;
    d.getDate(&ano, &mes, &dia);  // one conversion of the day number
    if (ano < 1 || ano > 9999) {
        static constexpr const char16_t *kFormatos[] = {u"yyyyMMdd", u"ddMMyyyy", u"ddMMyy", u"yyMMdd"};
        return d.toString(QStringView(kFormatos[int(ordem)]));
    }
    char16_t t[8];
    int n = 0;
    const auto dois = [&](int v) {
        t[n++] = char16_t(u'0' + v / 10);
        t[n++] = char16_t(u'0' + v % 10);
    };
    const auto doAno = [&](bool quatro) {
        if (quatro)
            dois(ano / 100);
        dois(ano % 100);
    };
    switch (ordem) {
    case OrdemData::AAAAMMDD: doAno(true), dois(mes), dois(dia); break;
    case OrdemData::DDMMAAAA: dois(dia), dois(mes), doAno(true); break;
    case OrdemData::DDMMAA: dois(dia), dois(mes), doAno(false); break;
    case OrdemData::AAMMDD: doAno(false), dois(mes), dois(dia); break;
    }
    return QString(reinterpret_cast<const QChar *>(t), n);
}

// DDMMYYYY; a null date is the zero date of the original system, 30/12/1899.
inline QString dmaOuZero(const std::optional<QDate> &d)
{
    return d ? digitosData(*d, OrdemData::DDMMAAAA) : QStringLiteral("30121899");
}

// Cents, rounded half away from zero, of an amount in (fractional) ten-thousandths.
inline qint64 centsDe(long double decimos4)
{
    const long double c = decimos4 / 100.0L;
    return qint64(c >= 0 ? c + 0.5L : c - 0.5L);
}

// A column that the host's queries may not carry yet (payment data entered on screens to
// come): a missing column reads as empty.
inline QString opcional(const LinhaDados &r, const Coluna &coluna)
{
    // Asked first: a query without the column reads it as empty at every item with no error
    // raised and caught.
    if (!r.tem(coluna))
        return {};
    try {
        return r.texto(coluna);
    } catch (const Exception &) {
        return {};
    }
}
inline QString opcional(const LinhaDados &r, const QString &coluna)
{
    try {
        return r.texto(coluna);
    } catch (const Exception &) {
        return {};
    }
}

// `antes` and the text of a column of whole numbers (an item's sequence, a key): a value the
// row keeps as a whole non-negative number written from its digits, as its text reads, without
// making a text of the row's value (for a number, the converters' slowest path, once an item);
// any other value (Null, a text, a fraction) as its text.
QString textoInteiro(const LinhaDados &r, const Coluna &coluna, QStringView antes = {});

// The first ten characters of the title number without its first "-" and its first "/".
inline QString numeroDocumento(const QString &numeroTitulo)
{
    QString numero = Copy(numeroTitulo, 1, 10);
    if (const int p = Pos(QStringLiteral("-"), numero); p > 0)
        Delete(numero, p, 1);
    if (const int p = Pos(QStringLiteral("/"), numero); p > 0)
        Delete(numero, p, 1);
    return numero;
}

inline QString dez(qint64 centavos) { return CompletaZerosEsquerda(QString::number(centavos), 10); }

// The boleto bar code of segment J: from its pieces when the document value is known; rebuilt
// (due factor of the original due date, the payment value, the check digit recomputed) when it
// is 0.
inline QString codigoBarrasJ(const LinhaDados &item, qint64 valorBruto)
{
    const QString banco = CompletaZerosEsquerda(ERP_APARADO(item, "codigo_banco_fornecedor"), 3);
    const QString livre =
        CompletaEspacosDireita(cnab::maiusculas(RetiraCaracteresEspeciais(ERP_TXT(item, "campo_livre"))), 25);
    const qint64 valorDocumento = ERP_CENTS(item, "valor_documento");
    if (valorDocumento != 0)
        return banco + QStringLiteral("9") +
               CompletaZerosEsquerda(Copy(ERP_APARADO(item, "digito_codigo_barra"), 1, 1), 1) +
               CompletaZerosEsquerda(ERP_APARADO(item, "fator_vencimento"), 4) + dez(valorDocumento) + livre;
    const auto venc = item.data(ERP_COLUNA("data_vencimento_original"));
    if (!venc)
        throw cnab::ErroCampo(QStringLiteral("A coluna data_vencimento_original está vazia e deveria conter uma data"));
    QString codigo = banco + QStringLiteral("90") + CompletaZerosEsquerda(QString::number(FatorVencimento(*venc)), 4) +
                     dez(valorBruto) + livre;
    codigo.replace(4, 1, QString::number(CalculaDVCodigoBarras(codigo)));  // position 5
    return codigo;
}

// The bar code of segment J of the layouts that rebuild it from the item's own due date: from its
// pieces when the document value is known; otherwise from the due factor of
// `data_vencimento_sem_formato` and the payment value, its check digit recomputed; 44 characters.
inline QString codigoBarrasDoVencimento(const LinhaDados &item, qint64 valorBruto)
{
    const QString banco = CompletaZerosEsquerda(ERP_APARADO(item, "codigo_banco_fornecedor"), 3);
    const QString livre =
        CompletaEspacosDireita(cnab::maiusculas(RetiraCaracteresEspeciais(ERP_TXT(item, "campo_livre"))), 25);
    const qint64 valorDocumento = ERP_CENTS(item, "valor_documento");
    QString codigo;
    if (valorDocumento != 0) {
        codigo = banco + QStringLiteral("9") + CompletaZerosEsquerda(Copy(ERP_APARADO(item, "digito_codigo_barra"), 1, 1), 1) +
                 CompletaZerosEsquerda(ERP_APARADO(item, "fator_vencimento"), 4) + dez(valorDocumento) + livre;
    } else {
        const auto venc = item.data(ERP_COLUNA("data_vencimento_sem_formato"));
        if (!venc)
            throw cnab::ErroCampo(QStringLiteral("A coluna data_vencimento_sem_formato está vazia e deveria conter uma data"));
        codigo = banco + QStringLiteral("90") + CompletaZerosEsquerda(QString::number(FatorVencimento(*venc)), 4) +
                 dez(valorBruto) + livre;
        codigo.replace(4, 1, QString::number(CalculaDVCodigoBarras(codigo)));
    }
    return CompletaZerosEsquerda(cnab::maiusculas(RetiraCaracteresEspeciais(codigo)), 44);
}

// DARF Simples percentage: value / revenue x 10000, rounded half to even, on integer cents.
inline qint64 percentualSimples(qint64 valor, qint64 receita, const QString &item)
{
    if (receita <= 0)
        throw cnab::ErroCampo(QStringLiteral("DARF Simples do item %1: a receita bruta acumulada deve ser maior que zero").arg(item));
    const qint64 num = valor * 10000, q = num / receita, resto = num % receita;
    return (2 * resto > receita || (2 * resto == receita && (q % 2) == 1)) ? q + 1 : q;
}

// The checks the two Bradesco layouts (PAG-FOR and CNAB 240) make of an item's modality and payee:
// the payee's bank, agency and account as the modality needs them (`outroBanco`: the layout's
// codes of a credit in another bank's account), a boleto of Bradesco's own with its wallet and our
// number, a numbered title, a readable bar code. `m` is the item's modality with two digits; the
// messages come in that order and the layout's own checks follow.
inline QStringList confereModalidadeBradesco(const LinhaDados &item, const QString &m,
                                             std::initializer_list<const char *> outroBanco)
{
    QStringList msgs;
    const bool b237 = ERP_APARADO(item, "codigo_banco_fornecedor") == QLatin1String("237");
    const QString contaCompleta =
        QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    const bool faltaConta = ERP_VAZIO(item, "codigo_agencia_fornecedor") || ERP_VAZIO(item, "digito_agencia_fornecedor") ||
                            ERP_VAZIO(item, "conta_corrente") || ERP_VAZIO(item, "digito_conta_corrente");
    if (m.isEmpty())
        msgs << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    if ((em(m, outroBanco) || m == QLatin1String("31")) && ERP_VAZIO(item, "codigo_banco_fornecedor"))
        msgs << QStringLiteral("Código banco fornecedor incorreto!");
    if (m == QLatin1String("31") && b237 && faltaConta)
        msgs << contaCompleta;
    if (m == QLatin1String("02") && (ERP_VAZIO(item, "codigo_agencia_fornecedor") || ERP_VAZIO(item, "digito_agencia_fornecedor")))
        msgs << QStringLiteral("Verifique a Agencia e dígito da Agência!");
    if (em(m, {"01", "05"}) && faltaConta)
        msgs << contaCompleta;
    if (em(m, outroBanco) &&
        (ERP_VAZIO(item, "codigo_agencia_fornecedor") || ERP_VAZIO(item, "conta_corrente") || ERP_VAZIO(item, "digito_conta_corrente")))
        msgs << QStringLiteral("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!");
    if (m == QLatin1String("31") && b237 && ERP_VAZIO(item, "carteira"))
        msgs << QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!");
    if (m == QLatin1String("31") && b237 && ERP_VAZIO(item, "nosso_numero"))
        msgs << QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!");
    const QString tipoDoc = ERP_APARADO(item, "tipo_documento");
    if (ERP_APARADO(item, "tipo") == QLatin1String("D") && m == QLatin1String("01") &&
        (tipoDoc == QLatin1String("01") || tipoDoc == QLatin1String("03"))) {
        qint64 ignorado = 0;
        if (!TryStrToInt64(numeroDocumento(ERP_TXT(item, "numero_titulo")), ignorado))
            msgs << QStringLiteral("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!");
    }
    if (m == QLatin1String("31")) {
        const QString ref = b237 ? ERP_APARADO(item, "nosso_numero") : ERP_APARADO(item, "campo_livre");
        if (ref.size() < 5 || ERP_VAZIO(item, "digito_codigo_barra") || ERP_VAZIO(item, "codigo_indice"))
            msgs << QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
        if (ERP_VAZIO(item, "fator_vencimento"))
            msgs << QStringLiteral("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!");
    }
    return msgs;
}

// What Bradesco refuses of a payee account at Bradesco: an agency or account whose check digit
// does not follow the bank's modulo 11 rule (the rule the payment-data screen computes them with;
// where it gives 0 the bank also prints "P"). One message per wrong digit; a field left empty or
// not a number of at most 7 digits is left to the other checks. `comConta`: the modality carries
// the account, not only the agency.
inline QStringList confereDigitosBradesco(const LinhaDados &item, bool comConta)
{
    QStringList msgs;
    auto confere = [&](const QString &numero, const QString &digito, const char *nomeCampo) {
        QString n = Trim(numero);
        const QString d = Trim(digito).toUpper();
        if (n.isEmpty() || d.isEmpty() || SomenteNumeros(n) != n)
            return;
        while (n.size() > 1 && n.startsWith(u'0'))
            n.remove(0, 1);
        if (n.size() > 7)
            return;
        const QString certo = CalculaDigitoAgenciaConta(n);
        if (d == certo || (certo == QLatin1String("0") && d == QLatin1String("P")))
            return;
        msgs << QStringLiteral("O dígito da %1 %2-%3 não confere com a regra do Bradesco (o dígito é %4)!")
                    .arg(QString::fromUtf8(nomeCampo), Trim(numero), Trim(digito), certo);
    };
    confere(ERP_TXT(item, "codigo_agencia_fornecedor"), ERP_TXT(item, "digito_agencia_fornecedor"), "Agência");
    if (comConta)
        confere(ERP_TXT(item, "conta_corrente"), ERP_TXT(item, "digito_conta_corrente"), "Conta Corrente");
    return msgs;
}

}  // namespace bankfiles::remessa::leiaute
