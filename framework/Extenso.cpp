#include "Extenso.h"

#include <QStringList>

#include <cmath>

#include "Exceptions.h"
#include "Math.h"

namespace {

const char16_t *const Unidades[] = {
    u"zero",  u"um",     u"dois",    u"três",     u"quatro",    u"cinco",    u"seis",
    u"sete",  u"oito",   u"nove",    u"dez",      u"onze",      u"doze",     u"treze",
    u"quatorze", u"quinze", u"dezesseis", u"dezessete", u"dezoito", u"dezenove"};
const char16_t *const Dezenas[] = {u"", u"", u"vinte", u"trinta", u"quarenta", u"cinquenta",
                                   u"sessenta", u"setenta", u"oitenta", u"noventa"};
const char16_t *const Centenas[] = {u"", u"cento", u"duzentos", u"trezentos", u"quatrocentos",
                                    u"quinhentos", u"seiscentos", u"setecentos", u"oitocentos",
                                    u"novecentos"};

// Groups of thousands from the millions up: singular and plural names.
const char16_t *const Escalas[][2] = {{u"milhão", u"milhões"},
                                      {u"bilhão", u"bilhões"},
                                      {u"trilhão", u"trilhões"}};

QString S(const char16_t *texto) { return QString::fromUtf16(texto); }

// 1 to 999.
QString Ate999(int n)
{
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << S(Centenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << S(Dezenas[resto / 10]);
        if (resto % 10)
            partes << S(Unidades[resto % 10]);
    } else if (resto > 0) {
        partes << S(Unidades[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

// Words of a whole number from 1 up to 999 999 999 999 999.
QString Inteiro(qint64 n)
{
    struct Grupo {
        int valor;
        QString texto;
    };
    QList<Grupo> grupos;  // from the highest down, non-zero only
    int ordem[5];
    for (int &g : ordem) {
        g = int(n % 1000);
        n /= 1000;
    }
    for (int k = 4; k >= 0; --k) {
        const int g = ordem[k];
        if (g == 0)
            continue;
        QString texto;
        if (k == 0)
            texto = Ate999(g);
        else if (k == 1)
            texto = g == 1 ? QStringLiteral("mil") : Ate999(g) + QStringLiteral(" mil");
        else
            texto = Ate999(g) + QLatin1Char(' ') + S(Escalas[k - 2][g == 1 ? 0 : 1]);
        grupos.append({g, texto});
    }
    QString resultado;
    for (qsizetype i = 0; i < grupos.size(); ++i) {
        if (i > 0) {
            const bool ultimo = i == grupos.size() - 1;
            const int v = grupos.at(i).valor;
            resultado += (ultimo && (v < 100 || v % 100 == 0)) ? QStringLiteral(" e ")
                                                               : QStringLiteral(", ");
        }
        resultado += grupos.at(i).texto;
    }
    return resultado;
}

QString Junta(const QStringList &partes)
{
    QStringList naoVazias;
    for (const QString &p : partes)
        if (!p.isEmpty())
            naoVazias << p;
    return naoVazias.join(QLatin1Char(' '));
}

}  // namespace

void TExtenso::SetMoeda(const QString &singular, const QString &plural)
{
    m_moedaSingular = singular;
    m_moedaPlural = plural;
}

void TExtenso::SetCentavos(const QString &singular, const QString &plural)
{
    m_centavoSingular = singular;
    m_centavoPlural = plural;
}

QString TExtenso::Text() const
{
    if (!std::isfinite(m_valor) || std::fabs(m_valor) >= 1e13)
        throw EConvertError(QStringLiteral("Valor fora da faixa do extenso: %1").arg(m_valor));
    const qint64 totalCentavos = Round(std::fabs(m_valor) * 100);
    const qint64 inteiro = totalCentavos / 100;
    const int centavos = int(totalCentavos % 100);
    const QString sinal = m_valor < 0 && totalCentavos > 0 ? QStringLiteral("menos ") : QString();

    if (totalCentavos == 0)
        return Junta({QStringLiteral("zero"), m_moedaPlural});

    QString parteInteira;
    if (inteiro > 0) {
        const bool milhoesRedondos = inteiro >= 1000000 && inteiro % 1000000 == 0;
        const QString moeda = inteiro == 1 ? m_moedaSingular : m_moedaPlural;
        parteInteira = Junta({Inteiro(inteiro),
                              milhoesRedondos && !moeda.isEmpty() ? QStringLiteral("de") : QString(),
                              moeda});
    }
    QString parteCentavos;
    if (centavos > 0)
        parteCentavos = Junta({Ate999(centavos),
                               centavos == 1 ? m_centavoSingular : m_centavoPlural});

    if (parteInteira.isEmpty())
        return sinal + parteCentavos;
    if (parteCentavos.isEmpty())
        return sinal + parteInteira;
    return sinal + parteInteira + QStringLiteral(" e ") + parteCentavos;
}
