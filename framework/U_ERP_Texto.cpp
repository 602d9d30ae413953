#include "U_ERP_Texto.h"

#include "Exceptions.h"
#include "Strings.h"

namespace {

// The digits of the text as a number of `largura` digits (leading zeros of the text do not
// count; digits beyond `largura` dropped), with `mascara`'s "9"s replaced by them in order.
QString FormataDocumento(const QString &texto, int largura, const QString &mascara)
{
    QString digitos;
    for (QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos.append(c);
    }
    if (digitos.isEmpty())
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(texto));
    while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    digitos = digitos.rightJustified(largura, QLatin1Char('0')).left(largura);
    QString resultado;
    int i = 0;
    for (QChar c : mascara)
        resultado.append(c == QLatin1Char('9') ? digitos.at(i++) : c);
    return resultado;
}

}  // namespace

QString SubstituiTexto(const QString &texto, const QString &antigo, const QString &novo)
{
    if (antigo.isEmpty())
        return texto;
    QString resultado = texto;
    return resultado.replace(antigo, novo, Qt::CaseSensitive);
}

QString JuntaLinhas(const QString &texto)
{
    // Lines end at "\r\n", "\n" or "\r"; a final line break adds no empty line.
    if (!texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r')))
        return Trim(texto);  // one line: the joining below gives the line trimmed
    QString normalizado = texto;
    normalizado.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (normalizado.endsWith(QLatin1Char('\n')))
        normalizado.chop(1);
    QStringList partes;
    for (const QString &linha : normalizado.split(QLatin1Char('\n')))
        partes.append(Trim(linha));
    return Trim(partes.join(QLatin1Char(' ')));
}

QStringList SeparaTexto(const QString &texto, const QString &delimitadores)
{
    QString limpo = texto;
    limpo.remove(QLatin1Char('\r'));
    limpo.remove(QLatin1Char('\n'));
    if (limpo.isEmpty())
        return {};
    QStringList partes;
    QString atual;
    for (QChar c : limpo) {
        if (delimitadores.contains(c)) {
            partes.append(atual);
            atual.clear();
        } else {
            atual.append(c);
        }
    }
    partes.append(atual);
    return partes;
}

QString RemoveCaracteresInvalidos(const QString &texto)
{
    static const QString invalidos = QStringLiteral("!:<>?Çç");
    QString resultado;
    for (QChar c : texto) {
        if (!invalidos.contains(c))
            resultado.append(c);
    }
    return resultado;
}

QString NomeArquivoValido(const QString &texto)
{
    static const QString proibidos = QStringLiteral("\\/:*?\"<>|");
    QString resultado = texto;
    for (QChar &c : resultado) {
        if (proibidos.contains(c))
            c = QLatin1Char('-');
    }
    return resultado;
}

QString FormataCNPJ(QString &cnpj)
{
    cnpj = FormataDocumento(cnpj, 14, QStringLiteral("99.999.999/9999-99"));
    return cnpj;
}

QString FormataCPF(QString &cpf)
{
    cpf = FormataDocumento(cpf, 11, QStringLiteral("999.999.999-99"));
    return cpf;
}

QString FormataCpfCnpj(const QString &documento)
{
    QString digitos;
    for (const QChar c : documento)
        if (c.isDigit())
            digitos += c;
    if (digitos.size() == 14)
        return FormataCNPJ(digitos);
    if (digitos.size() == 11)
        return FormataCPF(digitos);
    return documento.trimmed();
}

QString MesExtenso(int mes)
{
    static const char *const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",
                                        "Maio",    "Junho",     "Julho",    "Agosto",
                                        "Setembro", "Outubro",  "Novembro", "Dezembro"};
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromUtf8(nomes[mes - 1]);
}
