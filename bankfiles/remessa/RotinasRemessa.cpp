#include "remessa/U_RemessaPagamento.h"
#include "remessa/RotinasLeiaute.h"

#include <algorithm>

#include "Exceptions.h"
#include "Format.h"
#include "Rotinas.h"
#include "Strings.h"

QString ArquivoRemessa;
double QuantidadeDetalhes = 0;
int ErroRemessa = 0;
qint64 ExecucaoRemessa = 0;
QString ProgramaRemessa;

QString CompletaZerosEsquerda(const QString &texto, int n)
{
    if (texto.size() >= n)
        return texto;
    // One text of the final size: the zeros, then the text.
    QString r(n, QChar(u'0'));
    std::copy(texto.cbegin(), texto.cend(), r.begin() + (n - texto.size()));
    return r;
}

QString CompletaEspacosDireita(const QString &texto, int n)
{
    if (texto.size() >= n)
        return texto;
    QString r(n, QChar(u' '));
    std::copy(texto.cbegin(), texto.cend(), r.begin());
    return r;
}

QString FormataNumero8(const QString &texto)
{
    QString d = SomenteNumeros(texto);
    while (d.size() > 1 && d.startsWith(QChar(u'0')))
        d.remove(0, 1);
    return CompletaZerosEsquerda(d.isEmpty() ? QStringLiteral("0") : d, 8);
}

int CalculaDVCodigoBarras(const QString &codigoBarras)
{
    QString c = Copy(Trim(codigoBarras), 1, 44);
    c += QString(44 - c.size(), QChar(u'0'));
    int soma = 0;
    int peso = 2;
    for (int pos = 44; pos >= 1; --pos) {
        if (pos == 5)
            continue;
        const QChar ch = c.at(pos - 1);
        const int digito = (ch >= u'0' && ch <= u'9') ? ch.unicode() - u'0' : 0;
        soma += digito * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
}

int FatorVencimento(const QDate &vencimento)
{
    const qint64 dias = QDate(1997, 10, 7).daysTo(vencimento);
    if (dias < 1000 || dias > 9999)  // FEBRABAN: the factor restarts at 1000 after 9999
        return int(((dias - 1000) % 9000 + 9000) % 9000 + 1000);
    return int(dias);
}

// ---- File check ----

namespace {

struct Esperado {
    int comprimento = 0;      // every line; 0: none accepted
    bool citibank = false;    // PAY 600 / TRL 100
};

Esperado comprimentoEsperado(int b, const QString &l)
{
    static const QString c240 = QStringLiteral("CNAB 240"), c500 = QStringLiteral("CNAB 500");
    if (b == 1) return {240};
    if (b == 237 && l == c500) return {500};
    if (b == 237 && l == c240) return {240};
    if (b == 341 || b == 356 || b == 399) return {240};
    if (b == 409) return {320};
    if (b == 33 || b == 756) return {240};
    if (l == c240) return {240};
    if (b == 745) return {0, true};
    if (l == QLatin1String("CNAB 320")) return {320};
    if (l == QLatin1String("CNAB 400")) return {400};
    if (l == c500) return {500};
    if (l == QLatin1String("CNAB 600")) return {600};
    return {0};
}

// Columns col..col+len-1 (1-based) of a line read as an integer; EConvertError when not one.
qint64 coluna(const QByteArray &linha, int col, int len)
{
    const QString s = Copy(QString::fromLatin1(linha), col, len);
    return StrToInt64(s);
}

}  // namespace

QStringList VerificaLinhasRemessa(const QList<QByteArray> &linhas, int b, const QString &l,
                                  const ContagemRemessa &c)
{
    QStringList msgs;
    const Esperado e = comprimentoEsperado(b, l);
    const bool cnab240Banco = b == 1 || b == 341 || b == 356 || b == 399 ||
                              (b == 237 && l == QLatin1String("CNAB 240"));
    const bool pagfor500 = b == 237 && l == QLatin1String("CNAB 500");

    // Length pass.
    for (int i = 0; i < linhas.size(); ++i) {
        const QByteArray &ln = linhas[i];
        int esperado = e.comprimento;
        if (e.citibank) {
            if (ln.startsWith("PAY")) esperado = 600;
            else if (ln.startsWith("TRL")) esperado = 100;
            else continue;
        }
        if (ln.size() != esperado) {
            msgs << QStringLiteral("Arquivo com erro na linha %1 (Tamanho inválido).\rTente gerá-lo novamente!").arg(i + 1);
            break;
        }
    }

    // Header pass.
    const QByteArray h1 = linhas.value(0), h2 = linhas.value(1);
    if (cnab240Banco) {
        if (coluna(h1, 1, 3) != b || coluna(h1, 8, 1) != 0) {
            msgs << QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!");
            return msgs;
        }
        if (coluna(h2, 1, 3) != b || coluna(h2, 8, 1) != 1) {
            msgs << QStringLiteral("Problemas com o Header do Lote, tente gerá-lo novamente!");
            return msgs;
        }
    } else if (pagfor500) {
        if (coluna(h1, 1, 1) != 0 || coluna(h1, 495, 6) != 1) {
            msgs << QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!");
            return msgs;
        }
    } else if (b == 409) {
        if (coluna(h1, 1, 1) != 0 || coluna(h1, 315, 6) != 1) {
            msgs << QStringLiteral("Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!");
            return msgs;
        }
    }

    // Trailer pass.
    const int n = int(linhas.size());
    const QByteArray last = linhas.value(n - 1);
    const QString faltaTrailer = QStringLiteral("Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!");
    const QString faltaLinhas = QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!");
    if (b == 1 || b == 399) {
        if (coluna(last, 8, 1) != 9) msgs << faltaTrailer;
    } else if (cnab240Banco) {
        if (coluna(last, 8, 1) != 9)
            msgs << QStringLiteral("Problemas com o registro Trailler(linha %1)! Tente gerá-lo novamente!").arg(n - 1);
    } else if (pagfor500) {
        if (coluna(last, 1, 1) != 9) msgs << faltaTrailer;
        else if (coluna(last, 495, 6) != n) msgs << faltaLinhas;
    } else if (b == 409) {
        if (coluna(last, 1, 1) != 9)
            msgs << QStringLiteral("Problemas com o registro Trailler(linha %1)! Tente gerá-lo novamente!").arg(n);
        else if (coluna(last, 315, 6) != n) msgs << faltaLinhas;
    } else if (b == 745) {
        if (!last.startsWith("TRL"))
            msgs << QStringLiteral("Problemas com o registro Trailler(linha %1)! Tente gerá-lo novamente!").arg(n - 1);
        else if (n - 1 != coluna(last, 4, 15)) msgs << faltaLinhas;  // one PAY line per payment, then the TRL
    }

    // Count pass.
    const QString qtdeTitulos = QStringLiteral("A quantidade de títulos que deveriam ser enviados ao banco,\rnão confere com a quantidade gerada!");
    const double d = c.quantidadeDetalhes;
    if (b == 1) {
        if (c.registrosGerados - c.registrosControle != d)
            msgs << QStringLiteral("A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,\rnão confere com a quantidade gerada!");
    } else if (cnab240Banco) {
        if (c.registrosGerados - c.registrosControle != d) msgs << qtdeTitulos;
    } else if (pagfor500) {
        if (n - 2 != d) msgs << qtdeTitulos;
    } else if (b == 409) {
        if (c.registrosGerados + c.registrosControle != d) msgs << qtdeTitulos;
    }

    // Total pass: both amounts as two-decimal text (FormatFloat "0.00").
    if (FormatFloat(QStringLiteral("0.00"), c.valorGerado) != FormatFloat(QStringLiteral("0.00"), c.valorPagamento))
        msgs << QStringLiteral("O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!");
    return msgs;
}

QString NomePuroRemessa(const QDate &hoje, int remessa)
{
    return QStringLiteral("PG") + hoje.toString(QStringLiteral("ddMM")) +
           CompletaZerosEsquerda(QString::number(remessa), 2);
}

namespace bankfiles::remessa::leiaute {

QString textoInteiro(const LinhaDados &r, const Coluna &coluna, QStringView antes)
{
    const std::optional<qint64> v = r.inteiroGuardado(coluna);
    if (!v || *v < 0)
        return antes.toString() + r.texto(coluna);
    char16_t digitos[20];
    int inicio = 20;
    qint64 n = *v;
    do {
        digitos[--inicio] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    QString t;
    t.reserve(antes.size() + (20 - inicio));
    t.append(antes).append(QStringView(digitos + inicio, 20 - inicio));
    return t;
}

}  // namespace bankfiles::remessa::leiaute
