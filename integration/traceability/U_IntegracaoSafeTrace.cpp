#include "U_IntegracaoSafeTrace.h"

#include "Controls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "IntegracaoComum.h"
#include "ServicoSafeTrace.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextCursor>
#include <QTextEdit>

namespace safetrace {

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

std::unique_ptr<TQuery> Consulta(const QString &sql, const QVariantMap &parametros)
{
    return integracao::Abre(integracao::kDataBase, sql, parametros);
}

QString T(const TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo))->AsString(); }

// A number made of the text's digits (as the service reads codes and CNPJs); an empty text or one
// that is not a number fails.
qint64 Numero(const QString &texto, const QString &campo)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw Exception(QStringLiteral("%1 inválido: \"%2\"").arg(campo, texto));
    return n;
}

QString Escapa(const QString &texto)
{
    QString r = texto;
    r.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return r;
}

class Escritor {
public:
    Escritor &texto(const char *nome, const QString &valor)
    {
        const QString n = QString::fromLatin1(nome);
        if (valor.isEmpty())
            m_s += QLatin1Char('<') + n + QStringLiteral("/>");
        else
            m_s += QLatin1Char('<') + n + QLatin1Char('>') + Escapa(valor) + QStringLiteral("</") + n + QLatin1Char('>');
        return *this;
    }
    Escritor &inteiro(const char *nome, qint64 valor) { return texto(nome, QString::number(valor)); }
    void abre(const char *nome) { m_s += QLatin1Char('<') + QString::fromLatin1(nome) + QLatin1Char('>'); }
    void fecha(const char *nome) { m_s += QStringLiteral("</") + QString::fromLatin1(nome) + QLatin1Char('>'); }
    void lista(const char *nome, bool vazia, const std::function<void()> &itens)
    {
        if (vazia) {
            m_s += QLatin1Char('<') + QString::fromLatin1(nome) + QStringLiteral("/>");
            return;
        }
        abre(nome);
        itens();
        fecha(nome);
    }
    const QString &resultado() const { return m_s; }

private:
    QString m_s;
};

void Escreve(Escritor &w, const TCaixa &c)
{
    w.abre("caixa");
    w.inteiro("codigoArquivo", c.codigoArquivo)
        .texto("numeroPedido", c.numeroPedido)
        .inteiro("codigoProduto", c.codigoProduto)
        .texto("nomeProduto", c.nomeProduto)
        .texto("pesoLiquidoProduto", c.pesoLiquidoProduto)
        .texto("idCaixa", c.idCaixa)
        .texto("dataDesossa", c.dataDesossa);
    w.abre("loteDesossa");
    w.texto("inter", c.loteDesossa.inter);
    w.fecha("loteDesossa");
    w.texto("sifFrigorifico", c.sifFrigorifico)
        .texto("numeroNota", c.numeroNota)
        .texto("palete", c.palete)
        .inteiro("cnpjDestino", c.cnpjDestino);
    w.fecha("caixa");
}

void Escreve(Escritor &w, const TEntrada &e)
{
    w.abre("entrada");
    w.inteiro("codigoArquivo", e.codigoArquivo)
        .texto("numeroPedido", e.numeroPedido)
        .texto("dataAbate", e.dataAbate)
        .texto("loteAbate", e.loteAbate)
        .texto("sequencialAbateLote", e.sequencialAbateLote)
        .texto("sexo", e.sexo)
        .texto("idBanda", e.idBanda)
        .inteiro("qtdeDentes", e.qtdeDentes)
        .texto("acabamento", e.acabamento)
        .texto("pesoCarcacaQuente", e.pesoCarcacaQuente)
        .texto("dataDesossa", e.dataDesossa)
        .texto("loteDesossa", e.loteDesossa)
        .texto("nomeQuarto", e.nomeQuarto)
        .texto("sifFrigorifico", e.sifFrigorifico)
        .texto("razaosocialFrigorifico", e.razaosocialFrigorifico)
        .texto("ufFrigorifico", e.ufFrigorifico)
        .texto("municipioFrigorifico", e.municipioFrigorifico)
        .inteiro("cnpjFrigorifico", e.cnpjFrigorifico)
        .texto("nomePropriedade", e.nomePropriedade)
        .texto("razaoSocialPropriedade", e.razaoSocialPropriedade)
        .inteiro("cnpjPropriedade", e.cnpjPropriedade)
        .texto("ufPropriedade", e.ufPropriedade)
        .texto("municipioPropriedade", e.municipioPropriedade)
        .texto("latitudePropriedade", e.latitudePropriedade)
        .texto("longitudePropriedade", e.longitudePropriedade)
        .texto("nirfPropriedade", e.nirfPropriedade)
        .texto("CAR", e.CAR)
        .texto("codPropriedade", e.codPropriedade)
        .texto("nfPropriedade", e.nfPropriedade)
        .texto("GTA", e.GTA)
        .texto("sifDesossa", e.sifDesossa);
    w.fecha("entrada");
}

void Escreve(Escritor &w, const TPedido &p)
{
    w.abre("pedido");
    w.texto("tipoProteina", p.tipoProteina)
        .texto("numeroPedido", p.numeroPedido)
        .texto("emailRetorno", p.emailRetorno)
        .texto("sifFrigorifico", p.sifFrigorifico)
        .texto("siglaWebService", p.siglaWebService);
    w.lista("entradas", p.entradas.isEmpty(), [&] {
        for (const TEntrada &e : p.entradas)
            Escreve(w, e);
    });
    w.lista("caixas", p.caixas.isEmpty(), [&] {
        for (const TCaixa &c : p.caixas)
            Escreve(w, c);
    });
    w.fecha("pedido");
}

const QString kDeclaracao = QStringLiteral("<?xml version=\"1.0\"?>");

// The qualifying orders: the company's integration on, and the order's customer, or a customer of
// the same head office, taking part. The send reads the same selection.
const char *const kSqlPedidos = R"SQL(
SELECT P.SEQUENCIAL_PEDIDO, PA.DESTINATARIO_SAFE_TRACE, E.SIF
  FROM ERP_VEN.PEDIDO P
  JOIN ERP_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND PA.INTEGRA_SAFE_TRACE = 1
  JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  JOIN ERP_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
 WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND (:PEDIDO = 0 OR P.SEQUENCIAL_PEDIDO = :PEDIDO)
   AND EXISTS (SELECT 1 FROM ERP_FIN.CLIENTE C2
                WHERE C2.ATIVO_SAFE_TRACE = 1
                  AND (C2.CODIGO_CLIENTE = C.CODIGO_CLIENTE OR COALESCE(C2.CGC_MATRIZ, C2.CGC) = COALESCE(C.CGC_MATRIZ, C.CGC)))
 ORDER BY P.SEQUENCIAL_PEDIDO
)SQL";

// The boxes of an order: the produced lots shipped on its items, with product, customer and
// invoice. Weights in the format "9,990.000".
const char *const kSqlCaixas = R"SQL(
SELECT LE.ID_LOTE_ENTRADA, LE.ID_TABELA_PCP, LE.CODIGO_SIF, LE.ID_ITEM_RECEPCAO_PRODUTO,
       TO_CHAR(LE.DATA_ABATE, 'YYYY-MM-DD') AS DATA_ABATE_LOTE,
       SUBSTR(P.SEQUENCIAL_PEDIDO::text, 1, 10) AS NUMERO_PEDIDO,
       SUBSTR(COALESCE((SELECT MIN(PE.CODIGO_EAN) FROM ERP_VEN.PRODUTO_EAN PE
                    WHERE PE.NATUREZA = 'P' AND PE.CODIGO = PR.CODIGO_PRODUTO AND PE.CODIGO_EMPRESA = P.CODIGO_EMPRESA
                      AND PE.PADRAO = '13'), PR.CODIGO_BARRA), 1, 13) AS CODIGO_PRODUTO,
       SUBSTR(PR.NOME, 1, 25) AS NOME_PRODUTO,
       TRIM(TO_CHAR(IPL.PESO, '9,990.000')) AS PESO_LIQUIDO,
       SUBSTR(LE.NUMERO_CAIXA, 1, 15) AS ID_CAIXA,
       TO_CHAR(LE.DATA_PRODUCAO, 'YYYY-MM-DD HH24:MI:SS') || ' UTC' AS DATA_DESOSSA,
       NS.NOTA_SAIDA, LE.ID_PALLET_EXPEDICAO, ERP.SO_NUMERO(C.CGC) AS CNPJ_DESTINO
  FROM ERP_VEN.PEDIDO P
  JOIN ERP_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
  JOIN ERP_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
  JOIN ERP_PCP.LOTE_ENTRADA LE ON LE.NUMERO_CAIXA = IPL.NUMERO_CAIXA
  JOIN ERP_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
  JOIN ERP_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  LEFT JOIN ERP_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND COALESCE(NS.SITUACAO, ' ') NOT IN ('C', 'R')
 WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO
 ORDER BY IPL.ID_ITEM_PEDIDO_LOTE, LE.ID_LOTE_ENTRADA
)SQL";

// Where the raw material of a box came from when this database records no slaughter: the
// production order of a lot produced here, else the received item.
const char *const kSqlMateriaPrima = R"SQL(
SELECT TO_CHAR(COALESCE(LE.DATA_ABATE, CASE WHEN LE.ID_ITEM_RECEPCAO_PRODUTO IS NULL THEN OP.DATA_ABATE ELSE IR.DATA_ABATE END),
               'YYYY-MM-DD') AS DATA_ABATE,
       CASE WHEN LE.ID_ITEM_RECEPCAO_PRODUTO IS NULL THEN OP.SIF ELSE IR.SIF END AS SIF
  FROM ERP_PCP.LOTE_ENTRADA LE
  LEFT JOIN LATERAL (SELECT O.DATA_ABATE, O.SIF FROM ERP_PCP.ORDEM_PRODUCAO O WHERE O.ID_TABELA_PCP = LE.ID_TABELA_PCP
                      ORDER BY O.ID_ORDEM_PRODUCAO LIMIT 1) OP ON TRUE
  LEFT JOIN ERP_VEN.ITEM_RECEPCAO_PRODUTO IR ON IR.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO
 WHERE LE.ID_LOTE_ENTRADA = :LOTE
)SQL";

// The slaughter records behind the deboning of the boxes' production tables (this database's):
// the weighings of those productions, and, for cuts made from cuts (a weighing without slaughter
// record whose lot an earlier production made), the earlier production's weighings, which then
// give the order number, the deboning and the owner (the purchase order's), with the SIF of the
// current production's lot.
const char *const kSqlEntradas = R"SQL(
WITH PESAGENS AS (
  SELECT TP.ID_TABELA_PCP, TP.CODIGO_FAMILIA, PD.ID_PESAGEM_DESOSSA, PD.DATA_MOVIMENTO, PD.ID_LOTE_ENTRADA,
         CAST(NULL AS varchar) AS SIF_CORTE, FALSE AS DE_CORTE
    FROM ERP_PCP.TABELA_PCP TP
    JOIN ERP_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = TP.ID_TABELA_PCP
    JOIN ERP_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO
   WHERE TP.ID_TABELA_PCP = ANY (string_to_array(:TABELAS, ',')::bigint[])
  UNION ALL
  SELECT TA.ID_TABELA_PCP, TA.CODIGO_FAMILIA, PA.ID_PESAGEM_DESOSSA, PA.DATA_MOVIMENTO, PA.ID_LOTE_ENTRADA,
         LC.CODIGO_SIF, TRUE
    FROM ERP_PCP.TABELA_PCP TP
    JOIN ERP_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = TP.ID_TABELA_PCP
    JOIN ERP_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO AND PD.ID_REGISTRO_ABATE IS NULL
    JOIN ERP_PCP.LOTE_ENTRADA LC ON LC.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA
    JOIN ERP_PCP.TABELA_PCP TA ON TA.ID_TABELA_PCP = LC.ID_TABELA_PCP AND TA.ID_TABELA_PCP <> TP.ID_TABELA_PCP
    JOIN ERP_PCP.ORDEM_PRODUCAO OA ON OA.ID_TABELA_PCP = TA.ID_TABELA_PCP
    JOIN ERP_PEC.PESAGEM_DESOSSA PA ON PA.ID_ORDEM_PRODUCAO = OA.ID_ORDEM_PRODUCAO
   WHERE TP.ID_TABELA_PCP = ANY (string_to_array(:TABELAS, ',')::bigint[])
)
SELECT DISTINCT
       PD.ID_TABELA_PCP AS NUMERO_PEDIDO,
       TO_CHAR(LA.DATA, 'YYYY-MM-DD HH24:MI:SS') || ' UTC' AS DATA_ABATE,
       LA.SEQUENCIA AS LOTE_ABATE, RA.SEQUENCIA_ABATE, RA.SEXO, Q.BANDA AS ID_BANDA, COALESCE(RA.NUMERO_DENTES, 0) AS QTDE_DENTES,
       QC.DESCRICAO AS ACABAMENTO,
       TRIM(TO_CHAR(CASE WHEN Q.BANDA = 1 THEN CP.PESO1 ELSE CP.PESO2 END, '9,990.000')) AS PESO_CARCACA_QUENTE,
       TO_CHAR(PD.DATA_MOVIMENTO, 'YYYY-MM-DD HH24:MI:SS') || ' UTC' AS DATA_DESOSSA,
       PD.ID_PESAGEM_DESOSSA AS LOTE_DESOSSA, F.DESCRICAO AS NOME_QUARTO,
       E.SIF AS SIF_FRIGORIFICO, E.RAZAO_SOCIAL AS RAZAO_SOCIAL_FRIGORIFICO, E.UF AS UF_FRIGORIFICO,
       E.CIDADE AS MUNICIPIO_FRIGORIFICO, ERP.SO_NUMERO(E.CNPJ) AS CNPJ_FRIGORIFICO,
       PR.DESCRICAO AS NOME_PROPRIEDADE,
       CASE WHEN PR.CNPJ IS NULL THEN EN.NOME ELSE PR.DESCRICAO END AS RAZAO_SOCIAL_PROPRIEDADE,
       ERP.SO_NUMERO(COALESCE(PR.CNPJ, EN.CPF_CNPJ)) AS CNPJ_PROPRIEDADE,
       CI.UF AS UF_PROPRIEDADE, CI.DESCRICAO AS MUNICIPIO_PROPRIEDADE, CI.LATITUDE, CI.LONGITUDE,
       PR.NIRF, PR.NUMERO_CAR, PR.ID_PROPRIEDADE,
       (SELECT MAX(NF.NUMERO_NOTA_FISCAL_PRODUTOR) FROM ERP_PEC.RECEBIMENTO_GADO RG
          JOIN ERP_PEC.NOTA_FISCAL_PRODUTOR NF ON NF.ID_RECEBIMENTO_GADO = RG.ID_RECEBIMENTO_GADO
         WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) AS NF_PROPRIEDADE,
       (SELECT MAX(G.NUMERO_GTA) FROM ERP_PEC.RECEBIMENTO_GADO RG
          JOIN ERP_PEC.GTA G ON G.ID_RECEBIMENTO_GADO = RG.ID_RECEBIMENTO_GADO
         WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) AS GTA,
       COALESCE(PD.SIF_CORTE, Q.CODIGO_SIF) AS SIF_DESOSSA,
       (SELECT MAX(GE.DESCRICAO) FROM ERP_PEC.RECEBIMENTO_GADO RG
          JOIN ERP_PEC.GRUPO_ESPECIE GE ON GE.ID_GRUPO_ESPECIE = RG.ID_GRUPO_ESPECIE
         WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) AS TIPO_PROTEINA
  FROM PESAGENS PD
  LEFT JOIN ERP_PCP.FAMILIA F ON F.CODIGO_FAMILIA = PD.CODIGO_FAMILIA
  JOIN ERP_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA
  JOIN ERP_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
  JOIN ERP_PEC.REGISTRO_ABATE RA ON RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE
  LEFT JOIN ERP_PEC.CARCACA_PESAGEM CP ON CP.ID_REGISTRO_ABATE = RA.ID_REGISTRO_ABATE
  LEFT JOIN ERP_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = RA.ID_QUALIDADE_CARCACA
  JOIN ERP_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE
  JOIN ERP_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO
  LEFT JOIN ERP_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE = OC.ID_PROPRIEDADE
  LEFT JOIN ERP_VEN.ENTIDADE EN
    ON EN.ID_ENTIDADE = CASE WHEN PD.DE_CORTE THEN OC.ID_ENTIDADE_PROPRIETARIO ELSE PR.ID_ENTIDADE END
  LEFT JOIN ERP_FIN.CEP CE ON CE.CEP = PR.CEP
  LEFT JOIN ERP_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE
  JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = RA.CODIGO_EMPRESA
 WHERE NOT PD.DE_CORTE OR CI.ID_CIDADE IS NOT NULL
 ORDER BY LOTE_DESOSSA, LOTE_ABATE, RA.SEQUENCIA_ABATE, ID_BANDA
)SQL";

// The slaughter and cattle tables of the entries, which a slaughter site keeps in its own
// database; the production tables (TABELA_PCP, FAMILIA, ORDEM_PRODUCAO, PESAGEM_DESOSSA,
// LOTE_ENTRADA, QUARTEIO) are always this database's.
const char *const kTabelasSiteAbate[] = {
    "ERP_PEC.REGISTRO_ABATE", "ERP_PEC.CARCACA_PESAGEM", "ERP_PEC.QUALIDADE_CARCACA", "ERP_PEC.LOTE_ABATE",
    "ERP_PEC.ORDEM_COMPRA_GADO", "ERP_PEC.PROPRIEDADE_RURAL", "ERP_PEC.RECEBIMENTO_GADO", "ERP_PEC.NOTA_FISCAL_PRODUTOR",
    "ERP_PEC.GTA", "ERP_PEC.GRUPO_ESPECIE", "ERP_VEN.ENTIDADE", "ERP_FIN.CEP", "ERP_FIN.CIDADE", "ERP_FIS.EMPRESA"};

// The link of the slaughter site the boxes' raw material came from: the units (ERP.UNIDADE) of
// the companies that sent the received lots weighed by the boxes' productions (or by the earlier
// productions whose cuts they cut again), as their reception consistency rows name them.
const char *const kSqlLinkSiteAbate = R"SQL(
WITH PESAGENS AS (
  SELECT PD.ID_LOTE_ENTRADA
    FROM ERP_PCP.ORDEM_PRODUCAO OP
    JOIN ERP_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO
   WHERE OP.ID_TABELA_PCP = ANY (string_to_array(:TABELAS, ',')::bigint[])
  UNION
  SELECT PA.ID_LOTE_ENTRADA
    FROM ERP_PCP.ORDEM_PRODUCAO OP
    JOIN ERP_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO AND PD.ID_REGISTRO_ABATE IS NULL
    JOIN ERP_PCP.LOTE_ENTRADA LC ON LC.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA
    JOIN ERP_PCP.ORDEM_PRODUCAO OA ON OA.ID_TABELA_PCP = LC.ID_TABELA_PCP AND OA.ID_TABELA_PCP <> OP.ID_TABELA_PCP
    JOIN ERP_PEC.PESAGEM_DESOSSA PA ON PA.ID_ORDEM_PRODUCAO = OA.ID_ORDEM_PRODUCAO
   WHERE OP.ID_TABELA_PCP = ANY (string_to_array(:TABELAS, ',')::bigint[])
)
SELECT DISTINCT U.DBLINK
  FROM PESAGENS P
  JOIN ERP_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = P.ID_LOTE_ENTRADA
  JOIN ERP_VEN.CONSISTENCIA_ITEM_RECEPCAO CR ON CR.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO
  JOIN ERP.UNIDADE U ON U.CODIGO_EMPRESA = CR.CODIGO_EMPRESA_ORIGEM
 WHERE NULLIF(TRIM(U.DBLINK), '') IS NOT NULL
 ORDER BY 1
 LIMIT 1
)SQL";

// The schema of the slaughter site a link names: the stored name only chooses among the foreign
// servers the administrator defined (looked up in the catalogue, case aside, as a database link's
// name is), and the schema is the one holding that server's imported slaughter and cattle tables.
// The schema's name is taken from the catalogue, quoted, never from the stored text.
QString EsquemaSiteAbate(const QString &link)
{
    const QVariant servidor = integracao::Valor(
        integracao::kDataBase,
        QStringLiteral("SELECT srvname FROM pg_foreign_server WHERE lower(srvname) = lower(trim(:LINK)) ORDER BY srvname LIMIT 1"),
        {{QStringLiteral("LINK"), link}});
    if (servidor.isNull() || servidor.toString().isEmpty())
        throw Exception(U("O link de banco de dados \"%1\" da unidade não corresponde a nenhum servidor externo cadastrado "
                          "no banco (CREATE SERVER ... FOREIGN DATA WRAPPER postgres_fdw).").arg(link.trimmed()));
    QStringList tabelas;
    for (const char *t : kTabelasSiteAbate)
        tabelas << QString::fromLatin1(t).section(QLatin1Char('.'), 1).toLower();
    const QVariant esquema = integracao::Valor(
        integracao::kDataBase,
        QStringLiteral("SELECT quote_ident(n.nspname) FROM pg_foreign_table ft\n"
                       "  JOIN pg_foreign_server s ON s.oid = ft.ftserver\n"
                       "  JOIN pg_class c ON c.oid = ft.ftrelid\n"
                       "  JOIN pg_namespace n ON n.oid = c.relnamespace\n"
                       " WHERE s.srvname = :SERVIDOR AND c.relname = ANY (string_to_array(:TABELAS, ','))\n"
                       " GROUP BY n.nspname HAVING count(DISTINCT c.relname) = :QUANTAS ORDER BY n.nspname LIMIT 1"),
        {{QStringLiteral("SERVIDOR"), servidor}, {QStringLiteral("TABELAS"), tabelas.join(QLatin1Char(','))},
         {QStringLiteral("QUANTAS"), int(tabelas.size())}});
    if (esquema.isNull() || esquema.toString().isEmpty())
        throw Exception(U("As tabelas de abate do servidor externo \"%1\" não foram importadas num esquema próprio "
                          "(IMPORT FOREIGN SCHEMA ... FROM SERVER %1): faltam algumas de %2.")
                            .arg(servidor.toString(), tabelas.join(QStringLiteral(", "))));
    return esquema.toString();
}

// The entries' query read on this database, or with the slaughter and cattle tables of a slaughter
// site's schema (its cut-from-cut rows are this database's own, read by the local query).
QString SqlEntradas(const QString &esquemaSite = {})
{
    QString sql = QString::fromUtf8(kSqlEntradas);
    if (esquemaSite.isEmpty())
        return sql;
    for (const char *t : kTabelasSiteAbate) {
        const QString tabela = QString::fromLatin1(t);
        sql.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(tabela))),
                    esquemaSite + QLatin1Char('.') + tabela.section(QLatin1Char('.'), 1));
    }
    sql.replace(QStringLiteral(" WHERE NOT PD.DE_CORTE OR CI.ID_CIDADE IS NOT NULL"), QStringLiteral(" WHERE NOT PD.DE_CORTE"));
    return sql;
}

}  // namespace

// ---- Document -------------------------------------------------------------------------------------

QString SerializaXMLSafeTrace(const TRomaneio &documento)
{
    Escritor w;
    w.lista("pedidos", documento.pedidos.isEmpty(), [&] {
        for (const TPedido &p : documento.pedidos)
            Escreve(w, p);
    });
    return kDeclaracao + w.resultado();
}

QString SerializaXMLSafeTrace(const TPedido &pedido)
{
    Escritor w;
    Escreve(w, pedido);
    return kDeclaracao + w.resultado();
}

void PreencheRomaneioSafeTrace(TRomaneio &documento, qint64 pedido, qint64 romaneio)
{
    const bool registraAbate =
        integracao::Valor(integracao::kDataBase, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM ERP_PEC.REGISTRO_ABATE LIMIT 1) X"))
            .toInt()
        > 0;
    const auto pedidos = Consulta(QString::fromUtf8(kSqlPedidos),
                                  {{QStringLiteral("ROMANEIO"), romaneio}, {QStringLiteral("PEDIDO"), pedido}});
    for (; !pedidos->Eof(); pedidos->Next()) {
        TPedido p;
        p.numeroPedido = T(*pedidos, "SEQUENCIAL_PEDIDO");
        p.emailRetorno = T(*pedidos, "DESTINATARIO_SAFE_TRACE");
        p.sifFrigorifico = T(*pedidos, "SIF");
        const auto caixas = Consulta(QString::fromUtf8(kSqlCaixas), {{QStringLiteral("PEDIDO"), p.numeroPedido.toLongLong()}});
        QStringList tabelas;
        for (; !caixas->Eof(); caixas->Next()) {
            TCaixa c;
            c.numeroPedido = T(*caixas, "NUMERO_PEDIDO");
            c.codigoProduto = Numero(T(*caixas, "CODIGO_PRODUTO"), U("Código do produto"));
            c.nomeProduto = T(*caixas, "NOME_PRODUTO");
            c.pesoLiquidoProduto = T(*caixas, "PESO_LIQUIDO");
            c.idCaixa = T(*caixas, "ID_CAIXA");
            c.dataDesossa = T(*caixas, "DATA_DESOSSA");
            if (registraAbate) {
                const QString data = T(*caixas, "DATA_ABATE_LOTE");
                c.loteDesossa.inter = data.isEmpty() ? QString() : data + QStringLiteral(" UTC");
                c.sifFrigorifico = T(*caixas, "CODIGO_SIF");
            } else {
                const auto mp = Consulta(QString::fromUtf8(kSqlMateriaPrima),
                                         {{QStringLiteral("LOTE"), caixas->FieldByName(QStringLiteral("ID_LOTE_ENTRADA"))->AsLargeInt()}});
                if (!mp->IsEmpty()) {
                    const QString data = T(*mp, "DATA_ABATE");
                    c.loteDesossa.inter = data.isEmpty() ? QString() : data + QStringLiteral(" UTC");
                    c.sifFrigorifico = T(*mp, "SIF");
                }
            }
            c.numeroNota = T(*caixas, "NOTA_SAIDA");
            c.palete = T(*caixas, "ID_PALLET_EXPEDICAO");
            c.cnpjDestino = Numero(T(*caixas, "CNPJ_DESTINO"), QStringLiteral("CNPJ do cliente"));
            p.caixas.append(c);
            const QString tabela = T(*caixas, "ID_TABELA_PCP");
            if (!tabela.isEmpty() && !tabelas.contains(tabela))
                tabelas.append(tabela);
        }
        if (!p.caixas.isEmpty() && !tabelas.isEmpty()) {
            const QVariantMap lista{{QStringLiteral("TABELAS"), tabelas.join(QLatin1Char(','))}};
            QString sql = SqlEntradas();
            // The slaughter site's records of the received raw material, over its foreign server.
            const QVariant link = integracao::Valor(integracao::kDataBase, QString::fromUtf8(kSqlLinkSiteAbate), lista);
            if (!link.isNull() && !link.toString().trimmed().isEmpty()) {
                const auto semOrdem = [](QString q) { return q.left(q.lastIndexOf(QStringLiteral(" ORDER BY "))); };
                sql = QStringLiteral("SELECT DISTINCT * FROM ((%1) UNION ALL (%2)) U\n"
                                     " ORDER BY LOTE_DESOSSA, LOTE_ABATE, SEQUENCIA_ABATE, ID_BANDA")
                          .arg(semOrdem(sql), semOrdem(SqlEntradas(EsquemaSiteAbate(link.toString()))));
            }
            const auto e = Consulta(sql, lista);
            for (; !e->Eof(); e->Next()) {
                TEntrada x;
                x.numeroPedido = T(*e, "NUMERO_PEDIDO");
                x.dataAbate = T(*e, "DATA_ABATE");
                x.loteAbate = T(*e, "LOTE_ABATE");
                x.sequencialAbateLote = T(*e, "SEQUENCIA_ABATE");
                x.sexo = T(*e, "SEXO");
                x.idBanda = T(*e, "ID_BANDA");
                x.qtdeDentes = e->FieldByName(QStringLiteral("QTDE_DENTES"))->AsInteger();
                x.acabamento = T(*e, "ACABAMENTO");
                x.pesoCarcacaQuente = T(*e, "PESO_CARCACA_QUENTE");
                x.dataDesossa = T(*e, "DATA_DESOSSA");
                x.loteDesossa = T(*e, "LOTE_DESOSSA");
                x.nomeQuarto = T(*e, "NOME_QUARTO");
                x.sifFrigorifico = T(*e, "SIF_FRIGORIFICO");
                x.razaosocialFrigorifico = T(*e, "RAZAO_SOCIAL_FRIGORIFICO");
                x.ufFrigorifico = T(*e, "UF_FRIGORIFICO");
                x.municipioFrigorifico = T(*e, "MUNICIPIO_FRIGORIFICO");
                x.cnpjFrigorifico = Numero(T(*e, "CNPJ_FRIGORIFICO"), QStringLiteral("CNPJ do frigorífico"));
                x.nomePropriedade = T(*e, "NOME_PROPRIEDADE");
                x.razaoSocialPropriedade = T(*e, "RAZAO_SOCIAL_PROPRIEDADE");
                x.cnpjPropriedade = Numero(T(*e, "CNPJ_PROPRIEDADE"), QStringLiteral("CNPJ da propriedade"));
                x.ufPropriedade = T(*e, "UF_PROPRIEDADE");
                x.municipioPropriedade = T(*e, "MUNICIPIO_PROPRIEDADE");
                x.latitudePropriedade = T(*e, "LATITUDE");
                x.longitudePropriedade = T(*e, "LONGITUDE");
                x.nirfPropriedade = T(*e, "NIRF");
                x.CAR = T(*e, "NUMERO_CAR");
                x.codPropriedade = T(*e, "ID_PROPRIEDADE");
                x.nfPropriedade = T(*e, "NF_PROPRIEDADE");
                x.GTA = T(*e, "GTA");
                x.sifDesossa = T(*e, "SIF_DESOSSA");
                p.entradas.append(x);
                p.tipoProteina = T(*e, "TIPO_PROTEINA");
            }
        }
        documento.pedidos.append(p);
    }
}

TRomaneio GeraRomaneioSafeTrace(qint64 pedido, qint64 romaneio)
{
    try {
        TRomaneio r;
        PreencheRomaneioSafeTrace(r, pedido, romaneio);
        return r;
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(U("Erro na geração dos dados de Integração Safe Trace: ") + e.Message());
    }
}

// ---- Storing and sending --------------------------------------------------------------------------

void GravaXMLSafeTrace(const TRomaneio &documento, qint64 romaneio)
{
    QString xml;
    try {
        xml = SerializaXMLSafeTrace(documento);
    } catch (const Exception &e) {
        throw Exception(U("Erro na gravação do XML de Integração Safe Trace - Serialização dos dados - ") + e.Message());
    }
    try {
        const QVariantMap v{{QStringLiteral("ROMANEIO"), romaneio}, {QStringLiteral("XML"), xml}};
        if (integracao::Executa(integracao::kDataBase,
                                QStringLiteral("UPDATE ERP_VEN.SAFETRACE SET XML_REMESSA = :XML, DATA_GERACAO = LOCALTIMESTAMP(0),"
                                               " USUARIO_GERACAO = UPPER(USER) WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                                v)
            == 0)
            integracao::Executa(integracao::kDataBase,
                                QStringLiteral("INSERT INTO ERP_VEN.SAFETRACE (ID_SAFETRACE, SEQUENCIAL_ROMANEIO, XML_REMESSA,"
                                               " DATA_GERACAO, USUARIO_GERACAO, SITUACAO, ENVIADO_MANUAL)"
                                               " VALUES (nextval('erp_ven.sq_safetrace'), :ROMANEIO, :XML, LOCALTIMESTAMP(0),"
                                               " UPPER(USER), 'E', 0)"),
                                v);
        for (const TPedido &p : documento.pedidos) {
            const QVariantMap w{{QStringLiteral("PEDIDO"), p.numeroPedido}, {QStringLiteral("XML"), SerializaXMLSafeTrace(p)}};
            if (integracao::Executa(integracao::kDataBase,
                                    QStringLiteral("UPDATE ERP_VEN.SAFETRACE_PEDIDO SET XML_REMESSA = :XML,"
                                                   " DATA_GERACAO = LOCALTIMESTAMP(0), USUARIO_GERACAO = UPPER(USER)"
                                                   " WHERE SEQUENCIAL_PEDIDO = CAST(:PEDIDO AS bigint)"),
                                    w)
                == 0)
                integracao::Executa(integracao::kDataBase,
                                    QStringLiteral("INSERT INTO ERP_VEN.SAFETRACE_PEDIDO (ID_SAFETRACE_PEDIDO, SEQUENCIAL_PEDIDO,"
                                                   " XML_REMESSA, DATA_GERACAO, USUARIO_GERACAO, SITUACAO, ENVIADO_MANUAL)"
                                                   " VALUES (nextval('erp_ven.sq_safetrace_pedido'), CAST(:PEDIDO AS bigint), :XML,"
                                                   " LOCALTIMESTAMP(0), UPPER(USER), 'E', 0)"),
                                    w);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(U("Erro na gravação do XML de Integração Safe Trace ") + e.Message());
    }
}

QString ChamaDLLSafeTrace(const QString &url, const QString &xml, const QString &usuario, const QString &senha)
{
    const TEnvioXML cliente = ClienteSafeTrace();
    if (!cliente)
        throw Exception(U("DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique."));
    try {
        return cliente(url, xml, usuario, senha);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(U("Falha na comunicação com o WebService Safe Trace ") + e.Message());
    }
}

QString EnviaXMLSafeTrace(const QString &url, const QString &usuario, const QString &senha, qint64 pedido, qint64 romaneio)
{
    // The stored document of a selected order (read on the library's own session, where it was
    // just written).
    const auto q = Consulta(QStringLiteral("SELECT S.XML_REMESSA FROM ERP_VEN.PEDIDO P"
                                           "  JOIN ERP_VEN.SAFETRACE_PEDIDO S ON S.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
                                           " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND P.SEQUENCIAL_PEDIDO = :PEDIDO"
                                           "   AND S.XML_REMESSA IS NOT NULL ORDER BY S.ID_SAFETRACE_PEDIDO"),
                            {{QStringLiteral("ROMANEIO"), romaneio}, {QStringLiteral("PEDIDO"), pedido}});
    if (q->IsEmpty())
        throw Exception(U("Documento de rastreabilidade do pedido %1 não encontrado.").arg(pedido));
    QStringList respostas;
    for (; !q->Eof(); q->Next()) {
        QString texto;
        for (const QString &linha : T(*q, "XML_REMESSA").split(QRegularExpression(QStringLiteral("\r\n|\n"))))
            texto += linha + QStringLiteral("\r\n");
        respostas << ChamaDLLSafeTrace(url, texto, usuario, senha);
    }
    return respostas.join(QStringLiteral(", "));
}

void MarcaEnviadoSafeTrace(const QString &situacao, qint64 romaneio)
{
    integracao::Executa(integracao::kDataBase,
                        QStringLiteral("UPDATE ERP_VEN.SAFETRACE SET SITUACAO = :S, DATA_ENVIO = LOCALTIMESTAMP(0),"
                                       " USUARIO_ENVIO = UPPER(USER) WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                        {{QStringLiteral("S"), situacao}, {QStringLiteral("ROMANEIO"), romaneio}});
}

void MarcaSituacaoSafeTrace(const QString &situacao, qint64 romaneio)
{
    if (situacao == QLatin1String("E")) {
        MarcaEnviadoSafeTrace(situacao, romaneio);
        return;
    }
    integracao::Executa(integracao::kDataBase,
                        QStringLiteral("UPDATE ERP_VEN.SAFETRACE SET SITUACAO = :S WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                        {{QStringLiteral("S"), situacao}, {QStringLiteral("ROMANEIO"), romaneio}});
}

void NotificaFalhaSafeTrace(const QString &destinatario, const QString &texto, int empresa, qint64 idAutoTexto,
                            qint64 romaneio)
{
    try {
        const auto a = Consulta(QStringLiteral("SELECT P.REMETENTE_DEFAULT, P.ID_PROCESSO_NOTIFICACAO, A.ASSUNTO, A.MENSAGEM"
                                               "  FROM ERP.AUTO_TEXTO A"
                                               "  JOIN ERP.PROCESSO_NOTIFICACAO P ON P.ID_PROCESSO_NOTIFICACAO = A.ID_PROCESSO_NOTIFICACAO"
                                               " WHERE A.ID_AUTO_TEXTO = :ID"),
                                {{QStringLiteral("ID"), idAutoTexto}});
        const QVariant idSafeTrace = integracao::Valor(
            integracao::kDataBase, QStringLiteral("SELECT ID_SAFETRACE FROM ERP_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = :R"),
            {{QStringLiteral("R"), romaneio}});
        QString mensagem = a->IsEmpty() ? QString() : T(*a, "MENSAGEM");
        if (mensagem.isEmpty())
            mensagem = U("Falha ao enviar o XML de Integração Safe Trace para o romanenio <SEQUENCIAL_ROMANEIO>.");
        mensagem += texto;
        mensagem.replace(QStringLiteral("<SEQUENCIAL_ROMANEIO>"), QString::number(romaneio), Qt::CaseInsensitive);
        QString assunto = a->IsEmpty() ? QString() : T(*a, "ASSUNTO");
        if (assunto.isEmpty())
            assunto = U("Falha envio/estrutura Integração Safe Trace");
        const qint64 id = ProximoSequencial(QStringLiteral("ERP.SQ_NOTIFICACAO"));
        // Its own transaction on a session of its own: the notice stays whatever happens to the
        // caller's work, and the caller's open work is not committed with it.
        TDatabase *autonoma = TDatabase::DatabaseByName(integracao::kDataBase)->Autonomous();
        TTransactionScope transacao(autonoma);
        integracao::Executa(
            autonoma->DatabaseName(),
            QStringLiteral("INSERT INTO ERP.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO,"
                           " TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)"
                           " VALUES (:ID, :PROCESSO, date_trunc('day', LOCALTIMESTAMP(0)), TRIM(UPPER(USER)), 'E', :REMETENTE,"
                           " :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, 'ERP_VEN.SAFETRACE', :CHAVE, :EMPRESA)"),
            {{QStringLiteral("ID"), id},
             {QStringLiteral("PROCESSO"), a->IsEmpty() ? 0 : a->FieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"))->AsLargeInt()},
             {QStringLiteral("REMETENTE"), a->IsEmpty() ? QString() : T(*a, "REMETENTE_DEFAULT")},
             {QStringLiteral("DESTINATARIO"), destinatario},
             {QStringLiteral("ASSUNTO"), assunto},
             {QStringLiteral("MENSAGEM"), mensagem},
             {QStringLiteral("CHAVE"), idSafeTrace.isNull() ? QVariant(0) : idSafeTrace},
             {QStringLiteral("EMPRESA"), empresa}});
        transacao.Commit();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        MessageDlg(U("Erro ao gerar Notificação. Erro: ") + e.Message(), mtError, {mbOK});
    }
}

// ---- Main run -------------------------------------------------------------------------------------

void EnviaIntegracaoSafeTrace(bool gravar, int empresa, qint64 romaneio)
{
    const auto cfg = Consulta(QStringLiteral("SELECT INTEGRA_SAFE_TRACE, URL_SAFE_TRACE, USUARIO_SAFE_TRACE, SENHA_SAFE_TRACE,"
                                             " DESTINATARIO_SAFE_TRACE, ID_AUTO_TEXTO_SAFE_TRACE"
                                             " FROM ERP_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                              {{QStringLiteral("EMPRESA"), empresa}});
    if (cfg->IsEmpty() || cfg->FieldByName(QStringLiteral("INTEGRA_SAFE_TRACE"))->AsInteger() != 1)
        return;
    const QString url = T(*cfg, "URL_SAFE_TRACE");
    QString usuario = T(*cfg, "USUARIO_SAFE_TRACE");
    QString senha = T(*cfg, "SENHA_SAFE_TRACE");
    const QString destinatario = T(*cfg, "DESTINATARIO_SAFE_TRACE");
    const qint64 idAutoTexto = cfg->FieldByName(QStringLiteral("ID_AUTO_TEXTO_SAFE_TRACE"))->AsLargeInt();
    if (url.isEmpty())
        throw Exception(U("URL do webservice não está parametrizado!"));
    if (usuario.isEmpty())
        throw Exception(U("O Usuário do webservice não está parametrizado!"));
    if (senha.isEmpty())
        throw Exception(U("A Senha do webservice não está parametrizado!"));
    if (destinatario.isEmpty())
        throw Exception(U("O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!"));
    usuario = usuario.trimmed();
    senha = senha.trimmed();

    QList<qint64> pedidos;
    for (auto q = Consulta(QString::fromUtf8(kSqlPedidos), {{QStringLiteral("ROMANEIO"), romaneio}, {QStringLiteral("PEDIDO"), 0}});
         !q->Eof(); q->Next())
        pedidos << q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt();

    QString ultimaResposta;
    TRomaneio carga;  // the load list's document: every order generated in this run
    try {
        for (qint64 pedido : std::as_const(pedidos)) {
            const TRomaneio documento = GeraRomaneioSafeTrace(pedido, romaneio);
            carga.pedidos += documento.pedidos;
            if (gravar)
                GravaXMLSafeTrace(carga, romaneio);
            const QString resposta = EnviaXMLSafeTrace(url, usuario, senha, pedido, romaneio);
            ultimaResposta = resposta;
            if (resposta.toUpper().contains(QLatin1String("FALHA")))
                throw Exception(resposta + QStringLiteral(" Pedido: ") + QString::number(pedido));
            MarcaEnviadoSafeTrace(QStringLiteral("E"), romaneio);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        MarcaSituacaoSafeTrace(QStringLiteral("P"), romaneio);
        NotificaFalhaSafeTrace(destinatario, ultimaResposta, empresa, idAutoTexto, romaneio);
        throw Exception(QStringLiteral("Falha no envio do XML. Erro: ") + e.Message());
    }
}

void AdicionaLogSafeTrace(QTextEdit *log, const QString &texto, TColor cor)
{
    if (!log)
        return;
    integracao::AcrescentaLinhaLog(log, texto, cor);
    Application->ProcessMessages();
}

}  // namespace safetrace
