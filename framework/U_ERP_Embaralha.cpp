#include "U_ERP_Embaralha.h"

#include <QRandomGenerator>
#include <QSettings>

#include "Exceptions.h"

namespace {

// Installation default of the key suffix (47 characters). An installation that must read what
// another one wrote sets the same value in its settings.
QString ChavePadrao()
{
    return QStringLiteral("Brm#7qLx2Vd9@kPz4Tn!8wHc3Rf$6yJm1Gs%5bNe0Ua&Qo2");
}

QString ChaveCompleta(const QString &chave)
{
    return chave + ChaveInternaEmbaralha();
}

int CodigoChave(const QString &chave, int &posicao)
{
    posicao = (posicao + 1) % int(chave.size());
    return chave.at(posicao).unicode() & 0xFF;
}

QString Hex2(int valor)
{
    return QStringLiteral("%1").arg(valor, 2, 16, QLatin1Char('0')).toUpper();
}

int LePar(const QString &texto, qsizetype indice)
{
    int valor = 0;
    for (QChar c : QStringView(texto).mid(indice, 2)) {
        const int digito = QStringView(u"0123456789ABCDEF").indexOf(c.toUpper());
        if (digito < 0)
            throw EConvertError(
                QStringLiteral("'$%1' is not a valid integer value").arg(texto.mid(indice, 2)));
        valor = valor * 16 + digito;
    }
    return valor;
}

QString Desembaralha(const QString &texto, const QString &chave)
{
    if (texto.isEmpty() || texto.size() % 2 != 0)
        throw EConvertError(QStringLiteral("Texto embaralhado inválido"));
    const QString k = ChaveCompleta(chave);
    int posicao = -1;
    int anterior = LePar(texto, 0);
    QString resultado;
    for (qsizetype i = 2; i < texto.size(); i += 2) {
        const int valor = LePar(texto, i);
        const int d = valor ^ CodigoChave(k, posicao);
        resultado += QChar(char16_t(anterior < d ? d - anterior : d - anterior + 255));
        anterior = valor;
    }
    return resultado;
}

}  // namespace

QString ChaveInternaEmbaralha()
{
    const QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    const QString valor =
        settings.value(QStringLiteral("Embaralhamento/ChaveInterna")).toString();
    return valor.isEmpty() ? ChavePadrao() : valor;
}

QString erp::detail::EmbaralhaComInicio(const QString &texto, const QString &chave, int inicio)
{
    const QString k = ChaveCompleta(chave);
    int posicao = -1;
    int r = inicio & 0xFF;
    QString resultado = Hex2(r);
    for (QChar c : texto) {
        r = ((r + int(c.unicode())) % 255) ^ CodigoChave(k, posicao);
        resultado += Hex2(r);
    }
    return resultado;
}

QString EmbaralhaTexto(const QString &modo, const QString &texto, const QString &chave)
{
    if (modo == QLatin1String("E"))
        return erp::detail::EmbaralhaComInicio(texto, chave,
                                               int(QRandomGenerator::global()->bounded(256)));
    if (modo == QLatin1String("D"))
        return Desembaralha(texto, chave);
    return {};
}
