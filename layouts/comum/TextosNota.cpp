/*
 * Builds invoice wording as plain strings and leaves placing and printing them to the caller; the
 * two functions keep no state and do not depend on each other.
 */
#include "TextosNota.h"

#include "Celulas.h"
#include "Format.h"

namespace saida {

QStringList ServicoTransporte(double frete, double percentual, double aliquota, bool comBase)
{
    auto valor = [](double v) { return AlinhaDireita(FormatFloat(QStringLiteral("#,###,##0.00"), v), 12); };
    QStringList linhas{QStringLiteral("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"),
                       QStringLiteral("VALOR DA PRESTACAO R$        ") + valor(frete)};
    if (comBase) {
        // Both rates are percentages: a freight of 1000 with percentual 80 and aliquota 12 gives a
        // base of 800 and 96 to retain. The tax uses the unrounded base.
        const double base = percentual * frete / 100;
        linhas << QStringLiteral("BASE DE CALCULO    R$        ") + valor(base)
               << QStringLiteral("ICMS A SER RETIDO  R$        ") + valor(aliquota * base / 100);
    }
    return linhas;
}

QString LinhaTitulo(const QString &numeroFormulario, const QString &numeroTitulo, const QString &vencimento,
                    const QString &valor)
{
    // Only the first hyphen splits: "4521-2-A" gives "2-A", and "4521" stays whole.
    const qsizetype traco = numeroTitulo.indexOf(QLatin1Char('-'));
    return QStringLiteral("Titulo : ") + numeroFormulario + QLatin1Char('-') + (traco < 0 ? numeroTitulo : numeroTitulo.mid(traco + 1)) +
           QStringLiteral("  VENC : ") + vencimento + QStringLiteral(" Valor : ") + valor;
}

}  // namespace saida
