#include "U_SQLOrdenacao.h"

#include "TField.h"

const QString MarcadorWhere = QStringLiteral("/* Clausula WHERE */");
const QString MarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");
const QString OrdemAscendente = QStringLiteral(" ASC /* ORDER ASC */");
const QString OrdemDescendente = QStringLiteral(" DESC /* ORDER DESC */");

QString IdentificadorSQL(const QString &nome)
{
    QString dobrado = nome;
    dobrado.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + dobrado + QLatin1Char('"');
}

QString IdentificadorCampo(const TField *campo)
{
    return IdentificadorSQL(campo->ColumnName());
}

namespace {

QString SemQuebraFinal(QString texto)
{
    if (texto.endsWith(QLatin1String("\r\n")))
        texto.chop(2);
    else if (texto.endsWith(QLatin1Char('\n')) || texto.endsWith(QLatin1Char('\r')))
        texto.chop(1);
    return texto;
}

}  // namespace

QString SQLOrdenaGridTitulo(const QString &texto, const QString &coluna)
{
    const QString minusculo = texto.toLower();
    const qsizetype posWhere = minusculo.indexOf(QLatin1String("where"));
    const qsizetype posOrder = minusculo.indexOf(QLatin1String("order by"));
    const qsizetype inicioCriterio = posWhere + 6;  // after "where "
    const qsizetype inicioOrdem = posOrder + 9;     // after "order by "

    QString cabeca = texto, criterio, ordemAntiga;
    if (posWhere >= 0 && posOrder < 0) {
        criterio = SemQuebraFinal(texto.mid(inicioCriterio));
        cabeca = texto.left(posWhere);
    } else if (posWhere < 0 && posOrder >= 0) {
        ordemAntiga = SemQuebraFinal(texto.mid(inicioOrdem));
        cabeca = texto.left(posOrder);
    } else if (posWhere >= 0 && posOrder >= 0) {
        if (posOrder > inicioCriterio)
            criterio = texto.mid(inicioCriterio, posOrder - inicioCriterio);
        ordemAntiga = SemQuebraFinal(texto.mid(inicioOrdem));
        cabeca = texto.left(posWhere);
    }

    QString novo = cabeca;
    if (!criterio.trimmed().isEmpty())
        novo += QLatin1String(" where ") + criterio.trimmed();
    const QString direcao =
        texto.contains(QLatin1String(" order by ") + coluna + OrdemAscendente) ? OrdemDescendente : OrdemAscendente;
    if (ordemAntiga != coluna)
        novo += QLatin1String(" order by ") + coluna + direcao;
    return novo;
}

QString SQLOrdenaTituloClassico(const QString &texto, const QString &coluna, bool alternaDirecao)
{
    QString direcao;
    if (alternaDirecao)
        direcao = texto.contains(QLatin1String("ORDER BY ") + coluna + OrdemAscendente) ? OrdemDescendente
                                                                                      : OrdemAscendente;
    const qsizetype marcador = texto.indexOf(MarcadorOrderBy);
    QString novo = marcador >= 0 ? texto.left(marcador)
                                 : QLatin1String("SELECT * FROM (") + texto + QLatin1String(") X");
    if (!novo.isEmpty() && !novo.endsWith(QLatin1Char('\n')))
        novo += QLatin1Char('\n');
    return novo + MarcadorOrderBy + QLatin1Char('\n') + QLatin1String("ORDER BY ") + coluna + direcao +
           QLatin1Char('\n');
}

int UltimaLinhaComMarcador(const TStringList &sql, const QString &marcador)
{
    for (int i = sql.Count() - 1; i > 0; --i)
        if (sql[i].contains(marcador))
            return i;
    return -1;
}

void SQLOrdenaLinhas(TStringList &sql, const QString &coluna, TRegraMarcadorWhere regra, const QString &direcao)
{
    sql.BeginUpdate();
    const int linhaOrdem = UltimaLinhaComMarcador(sql, MarcadorOrderBy);
    if (linhaOrdem >= 0)
        while (sql.Count() > linhaOrdem)
            sql.Delete(sql.Count() - 1);
    bool poeWhere = false;
    if (regra == TRegraMarcadorWhere::SemMarcadorOrderBy)
        poeWhere = linhaOrdem < 0;
    else
        poeWhere = !sql.Text().contains(MarcadorWhere);
    if (poeWhere)
        sql.Add(MarcadorWhere);
    sql.Add(MarcadorOrderBy);
    sql.Add(QLatin1String("ORDER BY ") + coluna + direcao);
    sql.EndUpdate();
}
