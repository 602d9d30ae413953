#include "U_RegraImpostoEntrada.h"

#include "TQuery.h"

#include <QDateTime>

#include <exception>

// How a lookup picks its rule. The candidates are the category's rules valid on the entry day
// (days compared without their time). Each optional criterion of a candidate is "equal" (its value
// is the caller's) or "open" (empty or 0: any); the candidate counts in the best tier whose
// conditions it meets, and the best tier wins. Within one tier the oldest rule (lowest id) wins,
// so the same data always give the same rule.
//
//   ICMS (origin and destination states always equal)      IPI (the supplier only ranks)
//   tier  nature  framing  classification                  tier  classification  supplier
//    1    equal   equal    equal                            1    equal           equal
//    2    equal   equal    open                             2    equal           any
//    3    equal   open     equal                            3    open            any
//    4    open    equal    equal
//    5    equal   open     open                            PIS/COFINS (framing and supplier
//    6    open    open     equal                            "equal" read an empty value as 0)
//    7    open    equal    open                            tier  classification  framing  supplier
//    8    open    open     open                             1    equal           equal    equal
//                                                           2    equal           equal    open
//                                                           3    equal           open     equal
//                                                           4    equal           any      any
//                                                           5    open            any      any
//
// Every argument is bound once, in the CTE "a"; the statements are the program's own text.

namespace {

const QString kIcms = QStringLiteral(R"(
WITH a AS (SELECT CAST(:CATEGORIA AS integer) AS categoria, CAST(:UF_ORIGEM AS varchar) AS uf_origem,
                  CAST(:UF_DESTINO AS varchar) AS uf_destino, CAST(:NATUREZA AS integer) AS natureza,
                  CAST(:ENQUADRAMENTO AS integer) AS enquadramento,
                  CAST(:CLASSIFICACAO AS bigint) AS classificacao, CAST(:DATA_ENTRADA AS date) AS dia),
c AS (
  SELECT p.*,
         COALESCE(p.natureza_estabelecimento = a.natureza, false)           AS n_igual,
         COALESCE(p.natureza_estabelecimento, 0) = 0                        AS n_aberta,
         COALESCE(p.enquadramento_estabelecimento = a.enquadramento, false) AS e_igual,
         COALESCE(p.enquadramento_estabelecimento, 0) = 0                   AS e_aberto,
         COALESCE(p.id_classificacao_fiscal = a.classificacao, false)       AS c_igual,
         COALESCE(p.id_classificacao_fiscal, 0) = 0                         AS c_aberta
    FROM erp_fis.parametro_imp_ent_icms p, a
   WHERE p.sequencial_categoria_entrada = a.categoria
     AND p.uf_origem = a.uf_origem AND p.uf_destino = a.uf_destino
     AND (p.data_inicial IS NULL OR CAST(p.data_inicial AS date) <= a.dia)
     AND (p.data_final IS NULL OR CAST(p.data_final AS date) >= a.dia)),
t AS (
  SELECT c.*, CASE WHEN n_igual  AND e_igual  AND c_igual  THEN 1
                   WHEN n_igual  AND e_igual  AND c_aberta THEN 2
                   WHEN n_igual  AND e_aberto AND c_igual  THEN 3
                   WHEN n_aberta AND e_igual  AND c_igual  THEN 4
                   WHEN n_igual  AND e_aberto AND c_aberta THEN 5
                   WHEN n_aberta AND e_aberto AND c_igual  THEN 6
                   WHEN n_aberta AND e_igual  AND c_aberta THEN 7
                   WHEN n_aberta AND e_aberto AND c_aberta THEN 8 END AS prioridade
    FROM c)
SELECT id_parametro_imp_ent_icms, sequencial_categoria_entrada, uf_origem, uf_destino,
       natureza_estabelecimento, enquadramento_estabelecimento, data_inicial, data_final,
       codigo_natureza_operacao, codigo_situacao_tributaria, aliquota, aliquota_reducao,
       perc_st_interno, perc_st_mva, perc_st_reducao, aliquota_diferimento,
       usuario_criacao, data_criacao, usuario_alteracao, data_alteracao,
       id_classificacao_fiscal, aliquota_diferencial, credita_icms, credita_icms_st,
       credita_diferencial_aliquota, formato_icms_st_retido, aliquota_origem, aliquota_icms_interno
  FROM t
 WHERE prioridade IS NOT NULL
 ORDER BY prioridade, id_parametro_imp_ent_icms
 LIMIT 1)");

const QString kIpi = QStringLiteral(R"(
WITH a AS (SELECT CAST(:CATEGORIA AS integer) AS categoria, CAST(:CLASSIFICACAO AS bigint) AS classificacao,
                  CAST(:ENTIDADE AS bigint) AS entidade, CAST(:DATA_ENTRADA AS date) AS dia),
t AS (
  SELECT p.*,
         CASE WHEN COALESCE(p.id_classificacao_fiscal = a.classificacao, false)
                   AND COALESCE(p.id_entidade = a.entidade, false) THEN 1
              WHEN COALESCE(p.id_classificacao_fiscal = a.classificacao, false) THEN 2
              WHEN COALESCE(p.id_classificacao_fiscal, 0) = 0 THEN 3 END AS prioridade
    FROM erp_fis.parametro_imp_ent_ipi p, a
   WHERE p.sequencial_categoria_entrada = a.categoria
     AND (p.data_inicial IS NULL OR CAST(p.data_inicial AS date) <= a.dia)
     AND (p.data_final IS NULL OR CAST(p.data_final AS date) >= a.dia))
SELECT id_parametro_imp_ent_ipi, sequencial_categoria_entrada, id_entidade, data_inicial,
       data_final, codigo_situacao_tributaria, aliquota, usuario_criacao, data_criacao,
       usuario_alteracao, data_alteracao, id_classificacao_fiscal, credita_ipi, debita_ipi
  FROM t
 WHERE prioridade IS NOT NULL
 ORDER BY prioridade, id_parametro_imp_ent_ipi
 LIMIT 1)");

const QString kPisCofins = QStringLiteral(R"(
WITH a AS (SELECT CAST(:CATEGORIA AS integer) AS categoria, CAST(:CLASSIFICACAO AS bigint) AS classificacao,
                  CAST(:ENQUADRAMENTO AS integer) AS enquadramento, CAST(:ENTIDADE AS bigint) AS entidade,
                  CAST(:DATA_ENTRADA AS date) AS dia),
c AS (
  SELECT p.*,
         COALESCE(p.id_classificacao_fiscal = a.classificacao, false) AS c_igual,
         COALESCE(p.id_classificacao_fiscal, 0) = 0                   AS c_aberta,
         COALESCE(p.enquadramento_estabelecimento, 0) = a.enquadramento AS e_igual,
         COALESCE(p.enquadramento_estabelecimento, 0) = 0             AS e_aberto,
         COALESCE(p.id_entidade, 0) = a.entidade                      AS f_igual_zero,
         COALESCE(p.id_entidade = a.entidade, false)                  AS f_igual,
         COALESCE(p.id_entidade, 0) = 0                               AS f_aberto
    FROM erp_fis.parametro_imp_ent_piscofins p, a
   WHERE p.sequencial_categoria_entrada = a.categoria
     AND (p.data_inicial IS NULL OR CAST(p.data_inicial AS date) <= a.dia)
     AND (p.data_final IS NULL OR CAST(p.data_final AS date) >= a.dia)),
t AS (
  SELECT c.*, CASE WHEN c_igual AND e_igual AND f_igual_zero THEN 1
                   WHEN c_igual AND e_igual AND f_aberto     THEN 2
                   WHEN c_igual AND e_aberto AND f_igual     THEN 3
                   WHEN c_igual                              THEN 4
                   WHEN c_aberta                             THEN 5 END AS prioridade
    FROM c)
SELECT id_parametro_imp_ent_piscofins, sequencial_categoria_entrada, enquadramento_estabelecimento,
       id_entidade, data_inicial, data_final, codigo_base_credito, codigo_tipo_credito,
       codigo_situacao_tributaria, aliquota_pis, aliquota_cofins, credito_presumido,
       usuario_criacao, data_criacao, usuario_alteracao, data_alteracao,
       id_classificacao_fiscal, credita_pis, credita_cofins
  FROM t
 WHERE prioridade IS NOT NULL
 ORDER BY prioridade, id_parametro_imp_ent_piscofins
 LIMIT 1)");

TRetornaRegra SemRegra() { return TRetornaRegra{0}; }

// The entry day as the server reads it; an empty date (0) binds as 1899-12-30, before every rule.
QString Dia(TDateTime data) { return DateTimeToQDate(data).toString(Qt::ISODate); }

template <typename Preenche>
TRetornaRegra Busca(const QString &nome, const QString &sql, int colunas, Preenche preenche)
{
    // A lookup that cannot run raises its error: a failure is not a missing rule.
    TQuery q(nome);
    q.SQL.SetText(sql);
    preenche(q);
    q.Open();
    if (q.IsEmpty() || q.FieldCount() != colunas)
        return SemRegra();
    TRetornaRegra regra;
    regra.reserve(colunas);
    for (int i = 0; i < colunas; ++i)
        regra.append(q.Fields[i]->Value());
    return regra;
}

}  // namespace

bool ImpostoEntradaAutomatico()
{
    TQuery q(QStringLiteral("Q_ImpostoEntradaAutomatico"));
    q.SQL.SetText(QStringLiteral(
        "SELECT CASE WHEN inicio_imposto_entrada_auto IS NULL THEN 0 ELSE 1 END AS imposto_entrada_automatico"
        "  FROM erp.config_erp LIMIT 1"));
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("imposto_entrada_automatico"))->AsInteger() == 1;
}

QVariant InicioImpostoEntradaAutomatico()
{
    TQuery q(QStringLiteral("Q_InicioImpostoEntradaAutomatico"));
    q.SQL.SetText(QStringLiteral("SELECT inicio_imposto_entrada_auto FROM erp.config_erp LIMIT 1"));
    q.Open();
    if (q.IsEmpty())
        return {};
    return q.Fields[0]->Value();
}

bool ModoImpostoEntradaAutomatico(TDateTime data)
{
    if (!ImpostoEntradaAutomatico())
        return false;
    const QVariant inicio = InicioImpostoEntradaAutomatico();
    if (!inicio.isValid() || inicio.isNull() || data <= 0)
        return false;
    return DateTimeToQDate(data) >= inicio.toDateTime().date();
}

bool RegraEncontrada(const TRetornaRegra &regra)
{
    return !regra.isEmpty() && !regra.first().isNull() && regra.first().toLongLong() > 0;
}

TRetornaRegra BuscaRegraImpostoEntradaICMS(int categoria, const QString &ufOrigem,
                                           const QString &ufDestino, int natureza,
                                           int enquadramento, qint64 classificacaoFiscal,
                                           TDateTime dataEntrada)
{
    return Busca(QStringLiteral("Q_RegraICMS"), kIcms, RegraIcms::Colunas, [&](TQuery &q) {
        q.ParamByName(QStringLiteral("CATEGORIA"))->SetAsInteger(categoria);
        q.ParamByName(QStringLiteral("UF_ORIGEM"))->SetAsString(ufOrigem.trimmed());
        q.ParamByName(QStringLiteral("UF_DESTINO"))->SetAsString(ufDestino.trimmed());
        q.ParamByName(QStringLiteral("NATUREZA"))->SetAsInteger(natureza);
        q.ParamByName(QStringLiteral("ENQUADRAMENTO"))->SetAsInteger(enquadramento);
        q.ParamByName(QStringLiteral("CLASSIFICACAO"))->SetAsLargeInt(classificacaoFiscal);
        q.ParamByName(QStringLiteral("DATA_ENTRADA"))->SetAsString(Dia(dataEntrada));
    });
}

TRetornaRegra BuscaRegraImpostoEntradaIPI(int categoria, qint64 classificacaoFiscal,
                                          qint64 idEntidade, TDateTime dataEntrada)
{
    return Busca(QStringLiteral("Q_RegraIPI"), kIpi, RegraIpi::Colunas, [&](TQuery &q) {
        q.ParamByName(QStringLiteral("CATEGORIA"))->SetAsInteger(categoria);
        q.ParamByName(QStringLiteral("CLASSIFICACAO"))->SetAsLargeInt(classificacaoFiscal);
        q.ParamByName(QStringLiteral("ENTIDADE"))->SetAsLargeInt(idEntidade);
        q.ParamByName(QStringLiteral("DATA_ENTRADA"))->SetAsString(Dia(dataEntrada));
    });
}

TRetornaRegra BuscaRegraImpostoEntradaPISCOFINS(int categoria, qint64 classificacaoFiscal,
                                                int enquadramento, qint64 idEntidade,
                                                TDateTime dataEntrada)
{
    return Busca(QStringLiteral("Q_RegraPISCOFINS"), kPisCofins, RegraPisCofins::Colunas, [&](TQuery &q) {
        q.ParamByName(QStringLiteral("CATEGORIA"))->SetAsInteger(categoria);
        q.ParamByName(QStringLiteral("CLASSIFICACAO"))->SetAsLargeInt(classificacaoFiscal);
        q.ParamByName(QStringLiteral("ENQUADRAMENTO"))->SetAsInteger(enquadramento);
        q.ParamByName(QStringLiteral("ENTIDADE"))->SetAsLargeInt(idEntidade);
        q.ParamByName(QStringLiteral("DATA_ENTRADA"))->SetAsString(Dia(dataEntrada));
    });
}
