#include "CodigoBarras.h"

namespace erp::boleto {

namespace {
const QDate kBaseFator(1997, 10, 7);

void exigeDigitos(const QString &texto, int tamanho, const char *oque)
{
    bool ok = texto.size() == tamanho;
    for (QChar c : texto)
        ok = ok && c.isDigit() && c.unicode() < 128;
    if (!ok)
        throw EBoleto(QStringLiteral("%1 inválido: \"%2\" (esperados %3 dígitos)")
                          .arg(QString::fromUtf8(oque), texto)
                          .arg(tamanho));
}
}  // namespace

QString FatorVencimento(const QDate &vencimento)
{
    if (!vencimento.isValid())
        return QStringLiteral("0000");
    qint64 dias = kBaseFator.daysTo(vencimento);
    if (dias < 1000)
        throw EBoleto(QStringLiteral("Data de vencimento sem fator de vencimento válido: %1")
                          .arg(vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
    while (dias > 9999)
        dias -= 9000;
    return QStringLiteral("%1").arg(dias, 4, 10, QLatin1Char('0'));
}

int Modulo10(const QString &digitos)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        int p = digitos.at(i).digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    int r = soma % 10;
    return r == 0 ? 0 : 10 - r;
}

int SomaPesos(const QString &digitos, int pesoMaximo)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos.at(i).digitValue() * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    return soma;
}

int DigitoGeralCodigoBarras(const QString &codigoSemDigito43)
{
    exigeDigitos(codigoSemDigito43, 43, "Código de barras");
    int d = 11 - SomaPesos(codigoSemDigito43, 9) % 11;
    return (d == 0 || d == 10 || d == 11) ? 1 : d;
}

QString MontaCodigoBarras(const QString &banco, const QString &fator, qint64 valorCentavos,
                          const QString &campoLivre)
{
    exigeDigitos(banco, 3, "Código do banco");
    exigeDigitos(fator, 4, "Fator de vencimento");
    exigeDigitos(campoLivre, 25, "Campo livre");
    if (valorCentavos < 0 || valorCentavos > 9999999999LL)
        throw EBoleto(QStringLiteral("Valor do boleto fora do limite do código de barras"));
    const QString valor = QStringLiteral("%1").arg(valorCentavos, 10, 10, QLatin1Char('0'));
    const QString sem = banco + QLatin1Char('9') + fator + valor + campoLivre;
    return sem.left(4) + QString::number(DigitoGeralCodigoBarras(sem)) + sem.mid(4);
}

QString LinhaDigitavel(const QString &codigoBarras)
{
    exigeDigitos(codigoBarras, 44, "Código de barras");
    const QString livre = codigoBarras.mid(19, 25);
    const QString c1 = codigoBarras.left(4) + livre.left(5);
    const QString c2 = livre.mid(5, 10);
    const QString c3 = livre.mid(15, 10);
    return c1 + QString::number(Modulo10(c1)) + c2 + QString::number(Modulo10(c2)) + c3 +
           QString::number(Modulo10(c3)) + codigoBarras.mid(4, 1) + codigoBarras.mid(5, 14);
}

QString LinhaDigitavelParaCodigo(const QString &linha)
{
    QString l;
    for (QChar c : linha)
        if (c.isDigit())
            l += c;
    exigeDigitos(l, 47, "Linha digitável");
    const QString c1 = l.left(9), c2 = l.mid(10, 10), c3 = l.mid(21, 10);
    if (Modulo10(c1) != l.at(9).digitValue() || Modulo10(c2) != l.at(20).digitValue() ||
        Modulo10(c3) != l.at(31).digitValue())
        throw EBoleto(QStringLiteral("Linha digitável com dígito de campo inválido: %1").arg(linha));
    const QString codigo = c1.left(4) + l.mid(32, 1) + l.mid(33, 14) + c1.mid(4) + c2 + c3;
    if (DigitoGeralCodigoBarras(codigo.left(4) + codigo.mid(5)) != codigo.at(4).digitValue())
        throw EBoleto(QStringLiteral("Linha digitável com dígito geral inválido: %1").arg(linha));
    return codigo;
}

QString FormataLinhaDigitavel(const QString &l)
{
    exigeDigitos(l, 47, "Linha digitável");
    return l.left(5) + QLatin1Char('.') + l.mid(5, 5) + QLatin1Char(' ') + l.mid(10, 5) +
           QLatin1Char('.') + l.mid(15, 6) + QLatin1Char(' ') + l.mid(21, 5) + QLatin1Char('.') +
           l.mid(26, 6) + QLatin1Char(' ') + l.mid(32, 1) + QLatin1Char(' ') + l.mid(33);
}

QString Digitos(const QString &texto, int largura, const QString &campo)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit() && c.unicode() < 128)
            d += c;
    if (d.size() > largura)
        throw EBoleto(QStringLiteral("%1 com mais de %2 dígitos: \"%3\"").arg(campo).arg(largura).arg(texto));
    return d.rightJustified(largura, QLatin1Char('0'));
}

}  // namespace erp::boleto
