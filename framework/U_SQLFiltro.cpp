#include "U_SQLFiltro.h"

#include "DateTime.h"
#include "Exceptions.h"
#include "Strings.h"
#include "TDataSet.h"
#include "TField.h"
#include "TParams.h"
#include "U_SQLOrdenacao.h"

#include <QRegularExpression>

// ---- Free filter --------------------------------------------------------------------------------

void VerificaCriterioFiltroLivre(const QString &criterio)
{
    auto recusa = [](const QString &motivo) { throw Exception(QStringLiteral("Critério recusado: ") + motivo); };
    const qsizetype n = criterio.size();
    auto at = [&](qsizetype k) { return k < n ? criterio.at(k) : QChar(); };
    auto letraDeNome = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    int profundidade = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = criterio.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const bool escapes = c == QLatin1Char('\'') && i > 0 &&
                                 (criterio.at(i - 1) == QLatin1Char('E') || criterio.at(i - 1) == QLatin1Char('e')) &&
                                 (i < 2 || !letraDeNome(criterio.at(i - 2)));
            qsizetype e = i + 1;
            bool fechado = false;
            while (e < n) {
                if (escapes && criterio.at(e) == QLatin1Char('\\')) {
                    e += 2;
                    continue;
                }
                if (criterio.at(e) == c) {
                    if (at(e + 1) == c) {
                        e += 2;
                        continue;
                    }
                    fechado = true;
                    break;
                }
                ++e;
            }
            if (!fechado)
                recusa(c == QLatin1Char('"') ? QStringLiteral("um nome entre aspas duplas não foi fechado.")
                                             : QStringLiteral("um texto entre aspas não foi fechado."));
            i = e;
        } else if ((c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-')) ||
                   (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) ||
                   (c == QLatin1Char('*') && at(i + 1) == QLatin1Char('/'))) {
            recusa(QStringLiteral("comentários não são permitidos."));
        } else if (c == QLatin1Char(';')) {
            recusa(QStringLiteral("\";\" não é permitido."));
        } else if (c == QLatin1Char('$')) {
            recusa(QStringLiteral("\"$\" só é permitido dentro de textos entre aspas."));
        } else if (c == QLatin1Char('(')) {
            ++profundidade;
        } else if (c == QLatin1Char(')')) {
            if (--profundidade < 0)
                recusa(QStringLiteral("um \")\" fecha um parêntese que não foi aberto."));
        }
    }
    if (profundidade > 0)
        recusa(QStringLiteral("um \"(\" não foi fechado."));
}

QString CriterioFiltroLivre(const QString &criterio, const QString &condicaoExtra)
{
    const bool temCriterio = !criterio.trimmed().isEmpty();
    if (temCriterio)
        VerificaCriterioFiltroLivre(criterio);
    const bool temExtra = !condicaoExtra.trimmed().isEmpty();
    if (temCriterio && temExtra)
        return QLatin1Char('(') + criterio + QLatin1String(") AND (") + condicaoExtra + QLatin1Char(')');
    if (temCriterio)
        return QLatin1Char('(') + criterio + QLatin1Char(')');
    if (temExtra)
        return QLatin1Char('(') + condicaoExtra + QLatin1Char(')');
    return {};
}

QString OrdemFiltroLivre(const QStringList &entradas, const QStringList &colunas)
{
    static const QRegularExpression nomeSimples(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    static const QLatin1String desc(" desc");
    QStringList partes;
    for (const QString &entrada : entradas) {
        QString nome = entrada.trimmed();
        const bool descendente = nome.endsWith(desc, Qt::CaseInsensitive);
        if (descendente)
            nome.chop(desc.size());
        qsizetype i = colunas.indexOf(nome);
        if (i < 0)
            for (i = 0; i < colunas.size() && colunas[i].compare(nome, Qt::CaseInsensitive) != 0; ++i) {}
        if (i >= colunas.size())
            continue;
        const QString &coluna = colunas[i];
        if (descendente)
            partes << IdentificadorSQL(coluna) + desc;
        else
            partes << (nomeSimples.match(coluna).hasMatch() ? coluna : IdentificadorSQL(coluna));
    }
    if (partes.isEmpty())
        return {};
    return MarcadorOrderBy + QLatin1String(" order by ") + partes.join(QLatin1Char(','));
}

QString SQLFiltroLivre(const QString &sqlPrincipal, const QString &criterio, const QString &ordem)
{
    QString texto = QLatin1String("SELECT * FROM ( ") + sqlPrincipal + QLatin1String(") X");
    if (!criterio.isEmpty())
        texto += QLatin1String(" where ") + criterio;
    return texto + ordem;
}

QString SQLTesteFiltroLivre(const QString &sqlPrincipal, const QString &criterio, const QString &ordem)
{
    QString texto = QLatin1String("SELECT * FROM ( ") + sqlPrincipal + QLatin1String(") X");
    texto += criterio.isEmpty() ? QLatin1String(" where 1 = 0")
                                : QLatin1String(" where ") + criterio + QLatin1String(" and 1 = 0");
    return texto + ordem;
}

bool LiteralFiltroLivre(const TField *campo, const QString &valor, QString &literal)
{
    if (campo->IsStringField()) {
        literal = QuotedStr(valor);
        return true;
    }
    if (campo->IsDateTimeField()) {
        TDateTime data = 0;
        if (!TryStrToDate(valor, data))
            return false;
        literal = QLatin1String("TO_DATE('") + FormatDateTime(QStringLiteral("dd/mm/yyyy"), data) +
                  QLatin1String("', 'DD-MM-YYYY')");
        return true;
    }
    literal = valor;
    return true;
}

QString PadraoLikeFiltroLivre(int opcao, const QString &valor)
{
    const QString v = valor.trimmed();
    switch (opcao) {
    case 1: return QuotedStr(v + QLatin1Char('%'));
    case 3: return QuotedStr(QLatin1Char('%') + v);
    default: return QuotedStr(QLatin1Char('%') + v + QLatin1Char('%'));
    }
}

// ---- Criteria-grid filter ----------------------------------------------------------------------

namespace {

struct TOperadorCriterio {
    const char *nome;
    const char *sql;
};
constexpr TOperadorCriterio kOperadores[] = {
    {"ENTRE", "BETWEEN"},   {"INICIADO", "LIKE"},     {"FINALIZADO", "LIKE"}, {"CONTENDO", "LIKE"},
    {"IGUAL", "="},         {"MAIOR", ">"},           {"MAIOR IGUAL", ">="},  {"MENOR", "<"},
    {"MENOR IGUAL", "<="},  {"DIFERENTE", "<>"},      {"NULO", "IS NULL"},    {"DENTRO", "IN"},
};

QString OperadorSQL(const QString &operador)
{
    for (const TOperadorCriterio &o : kOperadores)
        if (operador == QLatin1String(o.nome))
            return QLatin1String(o.sql);
    return {};
}

// Items of a DENTRO list: separated by commas; an item in single quotes may hold commas ('' is
// a quote).
QStringList ItensDentro(const QString &lista)
{
    QStringList itens;
    QString atual;
    bool emAspas = false;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QChar c = lista[i];
        if (emAspas) {
            if (c == QLatin1Char('\'')) {
                if (i + 1 < lista.size() && lista[i + 1] == QLatin1Char('\'')) {
                    atual += c;
                    ++i;
                } else {
                    emAspas = false;
                }
            } else {
                atual += c;
            }
        } else if (c == QLatin1Char('\'')) {
            emAspas = true;
        } else if (c == QLatin1Char(',')) {
            itens << atual.trimmed();
            atual.clear();
        } else {
            atual += c;
        }
    }
    itens << atual.trimmed();
    return itens;
}

// Gives `param` the value typed for `campo`.
TFalhaCriterio AtribuiValor(const TField *campo, const QString &valor, TParam *param)
{
    if (campo->IsStringField()) {
        param->SetAsString(valor);
        return TFalhaCriterio::Nenhuma;
    }
    if (campo->IsDateTimeField()) {
        TDateTime data = 0;
        if (!TryStrToDate(valor, data))
            return TFalhaCriterio::DataInvalida;
        param->SetAsDate(data);
        return TFalhaCriterio::Nenhuma;
    }
    if (campo->IsNumericField()) {
        try {
            param->SetAsBCD(valor);
        } catch (const EConvertError &) {
            QString comVirgula = valor;
            if (valor.contains(QLatin1Char(',')) || !valor.contains(QLatin1Char('.')))
                return TFalhaCriterio::CriterioInvalido;
            comVirgula.replace(QLatin1Char('.'), QLatin1Char(','));
            try {
                param->SetAsBCD(comVirgula);
            } catch (const EConvertError &) {
                return TFalhaCriterio::CriterioInvalido;
            }
        }
        return TFalhaCriterio::Nenhuma;
    }
    param->SetAsString(valor);
    return TFalhaCriterio::Nenhuma;
}

class NomesParametros {
public:
    NomesParametros(const TParams &existentes, const TParams &novos) : m_existentes(existentes), m_novos(novos) {}
    QString Proximo()
    {
        QString nome;
        do
            nome = QStringLiteral("FILTRO_%1").arg(++m_numero);
        while (m_existentes.FindParam(nome) || m_novos.FindParam(nome));
        return nome;
    }

private:
    const TParams &m_existentes;
    const TParams &m_novos;
    int m_numero = 0;
};

}  // namespace

TFalhaCriterio MontaFiltroCriterios(const TStringList &sqlAtual, const QList<TCriterioFiltro> &criterios,
                                    const TDataSet &consulta, const TParams &parametrosConsulta,
                                    TStringList &sql, TStringList &ordem, TParams &valores)
{
    sql = sqlAtual;
    ordem.Clear();
    valores.Clear();
    const int linhaWhere = UltimaLinhaComMarcador(sqlAtual, MarcadorWhere);
    const int linhaOrdem = UltimaLinhaComMarcador(sqlAtual, MarcadorOrderBy);
    if (linhaOrdem >= 0) {
        for (int i = linhaOrdem; i < sqlAtual.Count(); ++i)
            ordem.Add(sqlAtual[i]);
        while (sql.Count() > linhaOrdem)
            sql.Delete(sql.Count() - 1);
    }
    if (linhaWhere >= 0)
        while (sql.Count() > linhaWhere)
            sql.Delete(sql.Count() - 1);

    NomesParametros nomes(parametrosConsulta, valores);
    for (int i = 0; i < criterios.size(); ++i) {
        const TCriterioFiltro &c = criterios[i];
        QString conector;
        if (i > 0) {
            if (c.conector.trimmed() == QLatin1String("E"))
                conector = QStringLiteral("AND");
            else if (c.conector.trimmed() == QLatin1String("OU"))
                conector = QStringLiteral("OR");
            else
                return TFalhaCriterio::CriterioInvalido;
        }
        const QString operador = c.operador.trimmed();
        const QString operadorSQL = OperadorSQL(operador);
        const TField *campo = consulta.FindField(c.campo.trimmed());
        if (operadorSQL.isEmpty() || !campo || campo->Calculated())
            return TFalhaCriterio::CriterioInvalido;

        auto novoValor = [&](const QString &valor, QString &marcador) {
            const QString nome = nomes.Proximo();
            TParam *p = valores.CreateParam(ftUnknown, nome);
            marcador = QLatin1Char(':') + nome;
            return AtribuiValor(campo, valor, p);
        };

        QString valor;
        if (operador == QLatin1String("DENTRO")) {
            const QString lista = c.valor1.trimmed();
            if (lista.isEmpty())
                return TFalhaCriterio::CriterioInvalido;
            QStringList marcadores;
            for (const QString &item : ItensDentro(lista)) {
                QString marcador;
                if (const TFalhaCriterio f = novoValor(item, marcador); f != TFalhaCriterio::Nenhuma)
                    return f;
                marcadores << marcador;
            }
            valor = QLatin1Char('(') + marcadores.join(QLatin1String(", ")) + QLatin1Char(')');
        } else if (operador != QLatin1String("NULO")) {
            QString v = c.valor1.trimmed();
            if (operador == QLatin1String("INICIADO"))
                v += QLatin1Char('%');
            else if (operador == QLatin1String("FINALIZADO"))
                v.prepend(QLatin1Char('%'));
            else if (operador == QLatin1String("CONTENDO"))
                v = QLatin1Char('%') + v + QLatin1Char('%');
            if (const TFalhaCriterio f = novoValor(v, valor); f != TFalhaCriterio::Nenhuma)
                return f;
            if (operador == QLatin1String("ENTRE")) {
                QString segundo;
                if (const TFalhaCriterio f = novoValor(c.valor2.trimmed(), segundo); f != TFalhaCriterio::Nenhuma)
                    return f;
                valor += QLatin1String(" AND ") + segundo;
            }
        }
        if (i == 0) {
            sql.Add(MarcadorWhere);
            sql.Add(QStringLiteral("WHERE "));
        }
        sql.Add(conector + QLatin1String("  ") + IdentificadorCampo(campo) + QLatin1Char(' ') + operadorSQL +
                QLatin1Char(' ') + valor);
    }
    return TFalhaCriterio::Nenhuma;
}
