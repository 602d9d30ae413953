#include "U_TituloReceberSQL.h"

#include "DateTime.h"
#include "Exceptions.h"
#include "Format.h"
#include "Strings.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_ERP_ClausulaIn.h"

namespace receivables {

const std::array<CriterioCampo, 18> kCriterios = {{
    {"Numero Titulo", "NUMERO_TITULO", TipoCriterio::Texto},
    {"Chave", "CHAVE", TipoCriterio::Numero},
    {"Codigo Especie", "CODIGO_ESPECIE", TipoCriterio::Texto},
    {"Numero Titulo Banco", "NUMERO_TITULO_BANCO", TipoCriterio::Texto},
    {"Favorecido", "FAVORECIDO", TipoCriterio::Texto},
    {"Nome Fantasia Cliente", "NOME_FANTAZIA", TipoCriterio::Texto},
    {"Nota Saida", "nota_saida", TipoCriterio::Numero},
    {"Data Emissao", "DATA_EMISSAO", TipoCriterio::Data},
    {"Data Vencimento", "DATA_VENCIMENTO", TipoCriterio::Data},
    {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", TipoCriterio::Data},
    {"Data Baixa", "DATA_BAIXA", TipoCriterio::Data},
    {"Valor", "VALOR", TipoCriterio::Numero},
    {"Agente", "AGENTE", TipoCriterio::Texto},
    {"Conta Contabil - Empenho", "EMPENHO", TipoCriterio::Texto},
    {"Borderô", "BORDERO", TipoCriterio::NumeroOuZero},
    {"Código Cliente", "CODIGO_CLIENTE", TipoCriterio::Texto},
    {"Invoice", "NUMERO_INVOICE", TipoCriterio::Texto},
    {"Ordem Venda", "NUMERO_ORDEM_VENDA", TipoCriterio::NumeroOuZero},
}};

namespace {

// The condition of each typed criterion, its operator still "==".
const char *const kCondicoes[18] = {
    "t.numero_titulo == :NUMERO_TITULO",
    "t.sequencial_titulo_receber == :CHAVE",
    "et.codigo_especie == :CODIGO_ESPECIE",
    "t.numero_titulo_banco == :NUMERO_TITULO_BANCO",
    "cl.razao_social == :FAVORECIDO",
    "cl.nome_fantazia == :NOME_FANTAZIA",
    "ns.numero_nota == :nota_saida",
    "t.data_emissao == :DATA_EMISSAO",
    "t.data_vencimento == :DATA_VENCIMENTO",
    "t.data_vencimento_original == :DATA_VENCIMENTO_ORIGINAL",
    "date_trunc('day', t.data_baixa) == :DATA_BAIXA",
    "t.valor == :VALOR",
    "r.razao_social == :AGENTE",
    "em.descricao == :EMPENHO",
    "t.sequencial_bordero == :BORDERO",
    "t.codigo_cliente::text == :CODIGO_CLIENTE",
    "NULL::varchar == :NUMERO_INVOICE",
    "NULL::numeric == :NUMERO_ORDEM_VENDA",
};

QString Bloco(const QString &nome, const QString &condicao)
{
    return QStringLiteral("   /*%1(I)*/ AND %2 /*%1(F)*/").arg(nome, condicao);
}

}  // namespace

QStringList BlocosCriterios()
{
    QStringList nomes{"CRITERIO-A", "CRITERIO-B", "CRITERIO-C", "CRITERIO-D", "CRITERIO-F",
                      "CRITERIO-U", "CRITERIO-E"};
    for (int i = 0; i < 18; ++i)
        nomes << QStringLiteral("CRITERIO-%1").arg(i, 2, 10, QChar('0'));
    return nomes;
}

QString SqlTituloReceber()
{
    QStringList l;
    l << "SELECT /*PRG #4049*/ t.*,"
      << "       0 AS \"check\","
      << "       t.sequencial_titulo_receber AS chave,"
      << "       substr(coalesce(cl.razao_social, em.descricao), 1, 40) AS descricao_titulo,"
      << "       substr(coalesce(cl.razao_social, em.descricao), 1, 40) AS favorecido,"
      << "       coalesce(t.valor, 0) - coalesce(t.valor_recebido, 0) AS valor_liquido,"
      << "       e.razao_social AS razao_social_empresa, "
      // A lookup that gives one column and that no criterion filters on is a subquery of its own
      // (a key read per row, no row when the code is missing or null, as the outer join gave) rather
      // than one more join: each join is one more relation the planner orders at every opening.
      // The local company's name is never null, so a missing local company falls back to the
      // title's company.
      << "       coalesce((SELECT elt.razao_social FROM erp_fis.empresa elt WHERE elt.codigo_empresa = t.codigo_empresa_local),"
      << "                e.razao_social) AS razao_social_empresa_origem,"
      << "       e.cnpj AS empresa_cnpj, e.razao_social AS empresa_razao_social, e.endereco AS empresa_endereco,"
      << "       e.cep AS empresa_cep, e.uf AS empresa_uf, e.cidade AS empresa_cidade,"
      << "       em.descricao AS descricao_empenho,"
      << "       et.codigo_especie, et.descricao AS descricao_especie_titulo,"
      << "       cl.razao_social AS razao_social_cliente, cl.id_entidade, cl.cgc AS cliente_cnpj,"
      << "       cl.nome_fantazia, NULL::varchar AS cidade_cliente,"
      << "       (SELECT ce.razao_social FROM erp_fin.cliente ce WHERE ce.codigo_cliente = t.codigo_cliente_emitente) AS emitente,"
      << "       r.razao_social AS razao_social_representante,"
      << "       (SELECT oc.descricao FROM erp_ger.objeto_custo oc WHERE oc.codigo_objeto_custo = t.codigo_objeto_custo)"
      << "         AS descricao_objeto_custo,"
      << "       ec.tipo AS tipo_cobranca, ec.descricao AS descricao_especie_cobranca,"
      << "       i.descricao AS descricao_indice, i.mascara, i.cifra,"
      << "       cc.numero_conta, cc.nome AS nome_conta_corrente,"
      << "       ccr.numero_conta AS numero_conta_corres, ccr.nome AS nome_conta_corres,"
      << "       (SELECT b.nome FROM erp_fin.banco b WHERE b.codigo_banco = t.codigo_banco) AS nome_banco,"
      << "       (SELECT bc.nome FROM erp_fin.banco bc WHERE bc.codigo_banco = t.banco_correspondente) AS nome_banco_correspondente,"
      << "       ns.numero_nota AS nota_saida, NULL::varchar AS especie_nota, NULL::varchar AS serie_nota,"
      << "       NULL::varchar AS numero_invoice, NULL::numeric AS numero_ordem_venda,"
      << "       to_char(:HOJE::timestamp, 'DD/MM/YYYY') || ' - ' || to_char(ix.hoje, 'FM9990D00000') AS cotacao_dia,"
      << "       to_char(t.data_emissao, 'DD/MM/YYYY') || ' - ' || to_char(ix.emissao, 'FM9990D00000') AS cotacao_emissao,"
      << "       coalesce(nullif(ix.hoje, 0), ix.ontem) AS cotacao_hoje,"
      << "       CASE WHEN t.origem = 'F' AND t.valor_cambio_faturamento IS NOT NULL THEN t.valor_cambio_faturamento"
      << "            ELSE ix.emissao END AS valor_cambio,"
      << "       CASE WHEN t.codigo_indice IS DISTINCT FROM cfg.moeda_nacional"
      << "            THEN round(coalesce(t.valor, 0) * coalesce(CASE WHEN t.origem = 'F' AND t.valor_cambio_faturamento IS NOT NULL"
      << "                 THEN t.valor_cambio_faturamento ELSE ix.emissao END, 0), 2)"
      << "            ELSE t.valor END AS valor_convertido,"
      << "       t.valor AS valor_total_convertido,"
      << "       coalesce(rf.cancelado, 0) AS valor_cancelado,"
      << "       va.liquidado_agora AS valor_recebido_grid,"
      << "       va.aberto + va.encargos AS valor_atualizado,"
      << "       va.aberto AS valor_aberto,"
      << "       round((va.aberto + va.encargos)"
      << "             / coalesce(nullif(coalesce(ix.emissao_ou_hoje, 0), 0), 1), 2) AS valor_atualizado_dolar,"
      << "       round(va.aberto / coalesce(nullif(coalesce(ix.emissao_ou_hoje, 0), 0), 1), 2) AS valor_aberto_dolar,"
      << "       CASE t.situacao_aprovacao WHEN 'P' THEN 'Pendente' WHEN 'N' THEN 'Aguardando Aprovação'"
      << "            WHEN 'R' THEN 'Reprovado' ELSE 'Aprovado' END::varchar(30) AS descricao_situacao_aprovacao,"
      << "       coalesce(t.situacao_aprovacao, 'A')::varchar(1) AS situacao_aprova,"
      << "       CASE WHEN t.situacao_aprovacao IS NULL THEN t.data_criacao WHEN t.situacao_aprovacao = 'P' THEN NULL"
      << "            ELSE t.data_aprovacao END AS data_aprova,"
      << "       CASE WHEN t.situacao_aprovacao IS NULL THEN t.usuario_criacao WHEN t.situacao_aprovacao = 'P' THEN NULL"
      << "            ELSE t.usuario_aprovacao END AS usuario_aprova,"
      << "       coalesce(t.retornado_carteira_cobranca, 0) AS retornado_carteira_cobranc,"
      << "       qi.qtde AS qtde_inconsistencias, qb.qtde AS qtde_boletos,"
      << "       CASE WHEN qi.qtde = 0 AND qb.qtde > 0 THEN 'Sim' ELSE 'Não' END::varchar(3) AS gerado,"
      << "       (SELECT imn.cifra FROM erp_fin.indice imn WHERE imn.codigo_indice = cfg.moeda_nacional) AS cifra_moeda_nacional,"
      << "       (SELECT tb.descricao FROM erp_fin.tipo_baixa tb WHERE tb.codigo_tipo_baixa = t.codigo_tipo_baixa)"
      << "         AS descricao_tipo_baixa,"
      << "       CAST(:ABERTO AS varchar(1)) AS p_aberto, CAST(:VENCIDO AS varchar(1)) AS p_vencido,"
      << "       CAST(:LIQUIDADO AS varchar(1)) AS p_liquidado, CAST(:CHAVE AS numeric) AS p_chave,"
      << "       CAST(:EMPRESA AS numeric) AS p_empresa, CAST(:USUARIO AS varchar) AS p_usuario,"
      << "       CAST(:NUMERO_TITULO AS varchar) AS p_numero_titulo, CAST(:CODIGO_ESPECIE AS varchar) AS p_codigo_especie,"
      << "       CAST(:NUMERO_TITULO_BANCO AS varchar) AS p_numero_titulo_banco, CAST(:FAVORECIDO AS varchar) AS p_favorecido,"
      << "       CAST(:NOME_FANTAZIA AS varchar) AS p_nome_fantazia, CAST(:nota_saida AS numeric) AS p_nota_saida,"
      << "       CAST(:DATA_EMISSAO AS timestamp) AS p_data_emissao, CAST(:DATA_VENCIMENTO AS timestamp) AS p_data_vencimento,"
      << "       CAST(:DATA_VENCIMENTO_ORIGINAL AS timestamp) AS p_data_vencimento_original,"
      << "       CAST(:DATA_BAIXA AS timestamp) AS p_data_baixa, CAST(:VALOR AS numeric) AS p_valor,"
      << "       CAST(:AGENTE AS varchar) AS p_agente, CAST(:EMPENHO AS varchar) AS p_empenho,"
      << "       CAST(:BORDERO AS numeric) AS p_bordero, CAST(:CODIGO_CLIENTE AS varchar) AS p_codigo_cliente,"
      << "       CAST(:NUMERO_INVOICE AS varchar) AS p_numero_invoice, CAST(:NUMERO_ORDEM_VENDA AS numeric) AS p_numero_ordem_venda"
      << "  FROM erp_fin.titulo_receber t"
      << "  JOIN erp_fis.empresa e ON e.codigo_empresa = t.codigo_empresa"
      << "   AND e.codigo_empresa IN (SELECT p.codigo_empresa FROM erp.empresas_permitidas p)"
      // A local company, commitment or title species that does not exist (a writer's slip) does not
      // hide the title: it shows as the completing trigger would have made it, the title's company
      // and the "não informado" entries (code 0), for the clerk to correct.
      << "  LEFT JOIN erp_ger.empenho emt ON emt.codigo_empenho = t.codigo_empenho"
      << "  JOIN erp_ger.empenho em ON em.codigo_empenho = coalesce(emt.codigo_empenho, 0)"
      << "  LEFT JOIN erp_fin.especie_titulo ett ON ett.sequencial_especie_titulo = t.sequencial_especie_titulo"
      << "  JOIN erp_fin.especie_titulo et ON et.sequencial_especie_titulo = coalesce(ett.sequencial_especie_titulo, 0)"
      << "  LEFT JOIN erp.config_erp cfg ON true"
      << "  LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = t.codigo_cliente"
      << "  LEFT JOIN erp_fin.representante r ON r.codigo_representante = t.codigo_representante"
      << "  LEFT JOIN erp_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca"
      << "  LEFT JOIN erp_fin.indice i ON i.codigo_indice = t.codigo_indice"
      << "  LEFT JOIN erp_fin.conta_corrente cc ON cc.sequencial_conta_corrente = t.sequencial_conta_corrente"
      << "  LEFT JOIN erp_fin.conta_corrente ccr ON ccr.sequencial_conta_corrente = t.seq_conta_correspondente"
      << "  LEFT JOIN LATERAL (SELECT n.numero_nota FROM erp_fin.relacionamento_titulo_receber rt"
      << "                       JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = rt.sequencial_nota_saida"
      << "                      WHERE rt.sequencial_titulo_receber = t.sequencial_titulo_receber"
      << "                      ORDER BY rt.sequencial_nota_saida LIMIT 1) ns ON true"
      << "  CROSS JOIN LATERAL (SELECT count(*) AS qtde FROM erp_fin.titulo_receb_inconsistencia x"
      << "                      WHERE x.sequencial_titulo_receber = t.sequencial_titulo_receber) qi"
      << "  CROSS JOIN LATERAL (SELECT count(*) AS qtde FROM erp_fin.titulo_receber_boleto x"
      << "                      WHERE x.sequencial_titulo_receber = t.sequencial_titulo_receber) qb"
      // The amounts of erp_fin.pkg_titulo_receber (valor_liquidado, valor_aberto,
      // valor_atualizado, valor_cancelado) and erp_fin.valor_indice, written out so that the
      // list reads each title's settlements and quotations once (the package functions keep
      // the same rules; a test compares both).
      // The settlements are the invoice-style ones and the receipts through a bank movement or by
      // cheque; only the first kind can be a cancellation.
      << "  CROSS JOIN LATERAL (SELECT sum(s.valor) FILTER (WHERE s.data <= :HOJE::timestamp) AS liquidado_hoje,"
      << "                             sum(s.valor) FILTER (WHERE s.data <= localtimestamp(0)) AS liquidado_agora,"
      << "                             sum(s.valor) FILTER (WHERE s.cancela) AS cancelado"
      << "                        FROM (SELECT coalesce(r.valor, 0) AS valor, r.data, b.tipo = 'N' AS cancela"
      << "                                FROM erp_fin.recebimento_fatura r"
      << "                                LEFT JOIN erp_fin.tipo_baixa b ON b.codigo_tipo_baixa = r.codigo_tipo_baixa"
      << "                               WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber"
      << "                              UNION ALL"
      << "                              SELECT coalesce(r.valor_bruto, 0), r.data, false FROM erp_fin.recebimento_titulo r"
      << "                               WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber"
      << "                              UNION ALL"
      << "                              SELECT coalesce(r.valor_bruto, 0), r.data, false FROM erp_fin.recebimento_titulo_cheque r"
      << "                               WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber) s) rf"
      << "  CROSS JOIN LATERAL (SELECT greatest(coalesce(t.valor, 0) - coalesce(rf.liquidado_hoje,"
      << "                               CASE WHEN t.data_baixa <= :HOJE::timestamp THEN coalesce(t.valor_recebido, t.valor, 0) END, 0), 0) AS aberto,"
      << "                             coalesce(rf.liquidado_agora,"
      << "                               CASE WHEN t.data_baixa <= localtimestamp(0) THEN coalesce(t.valor_recebido, t.valor, 0) END, 0) AS liquidado_agora) va0"
      // fine and interest of the days late, by the package's rule (a weekend due date moves to Monday)
      << "  CROSS JOIN LATERAL (SELECT va0.aberto, va0.liquidado_agora,"
      << "                             erp_fin.pkg_titulo_receber__multa_atraso(va0.aberto, t.multa, t.codigo_empresa_local,"
      << "                               t.data_vencimento, :HOJE::timestamp)"
      << "                             + erp_fin.pkg_titulo_receber__mora_atraso(va0.aberto, t.mora_diaria, t.codigo_empresa_local,"
      << "                               t.data_vencimento, :HOJE::timestamp) AS encargos) va"
      // The quotations of the title's index: today's, yesterday's and that of its issue (today's
      // when it has no issue date). OFFSET 0 keeps them one lookup each per title: pulled up
      // into the select list, each use of a column would run its own lookup.
      << "  CROSS JOIN LATERAL (SELECT q.hoje, q.ontem, q.emissao,"
      << "                             CASE WHEN t.data_emissao IS NULL THEN q.hoje ELSE q.emissao END AS emissao_ou_hoje"
      << "                        FROM (SELECT coalesce((SELECT v.valor FROM erp_fin.cotacao_indice v WHERE v.codigo_indice = t.codigo_indice"
      << "                                AND v.data <= :HOJE::timestamp ORDER BY v.data DESC LIMIT 1), 0) AS hoje,"
      << "                             coalesce((SELECT v.valor FROM erp_fin.cotacao_indice v WHERE v.codigo_indice = t.codigo_indice"
      << "                                AND v.data <= :HOJE::timestamp - interval '1 day' ORDER BY v.data DESC LIMIT 1), 0) AS ontem,"
      << "                             coalesce((SELECT v.valor FROM erp_fin.cotacao_indice v WHERE v.codigo_indice = t.codigo_indice"
      << "                                AND v.data <= t.data_emissao ORDER BY v.data DESC LIMIT 1), 0) AS emissao"
      << "                              OFFSET 0) q) ix"
      << " WHERE 1 = 1";
    l << Bloco("CRITERIO-A", "t.data_baixa IS NULL");
    l << Bloco("CRITERIO-B", "t.data_vencimento >= :HOJE");
    l << Bloco("CRITERIO-C", "t.data_vencimento < :HOJE");
    l << Bloco("CRITERIO-D", "t.data_baixa > TIMESTAMP '1500-01-01'");
    l << Bloco("CRITERIO-F", "(t.data_vencimento >= :HOJE OR t.data_baixa > TIMESTAMP '1500-01-01')");
    l << Bloco("CRITERIO-U", "t.usuario_criacao = :USUARIO");
    l << Bloco("CRITERIO-E", "t.codigo_empresa = :EMPRESA");
    for (int i = 0; i < 18; ++i)
        l << Bloco(QStringLiteral("CRITERIO-%1").arg(i, 2, 10, QChar('0')), QString::fromUtf8(kCondicoes[i]));
    l << "/* Clausula ORDER BY */"
      << " ORDER BY t.data_vencimento, t.sequencial_titulo_receber";
    return l.join('\n');
}

namespace {

// Columns written by insert and modify, with their conversions.
struct Coluna {
    const char *nome;
    enum { Texto, Numero, ZeroSeNulo, Dia, DataHora } tipo;
    bool modifica;  // also in the modify statement
};

const Coluna kColunas[] = {
    {"SEQUENCIAL_COBRANCA", Coluna::Numero, true},
    {"SEQUENCIAL_NOTA_SAIDA", Coluna::Numero, true},
    {"SEQUENCIAL_TRANSPORTADORA", Coluna::Numero, true},
    {"CODIGO_EMPENHO", Coluna::Numero, true},
    {"CODIGO_CLIENTE", Coluna::Numero, true},
    {"SEQUENCIAL_ESPECIE_TITULO", Coluna::Numero, true},
    {"CODIGO_TIPO_BAIXA", Coluna::Numero, true},
    {"CODIGO_REPRESENTANTE", Coluna::Numero, true},
    {"CODIGO_EMPRESA", Coluna::Numero, true},
    {"SEQUENCIAL_TITULO_ANTERIOR", Coluna::Numero, true},
    {"SEQUENCIAL_BORDERO", Coluna::Numero, true},
    {"DATA_EMISSAO", Coluna::Dia, true},
    {"DATA_VENCIMENTO_ORIGINAL", Coluna::Dia, true},
    {"DATA_VENCIMENTO", Coluna::Dia, true},
    {"VALOR", Coluna::ZeroSeNulo, true},
    {"NUMERO_TITULO", Coluna::Texto, true},
    {"MULTA", Coluna::ZeroSeNulo, true},
    {"MORA_DIARIA", Coluna::ZeroSeNulo, true},
    {"DESCONTO", Coluna::ZeroSeNulo, true},
    {"DATA_DESCONTO", Coluna::Dia, true},
    {"DATA_BAIXA", Coluna::DataHora, false},
    {"VALOR_RECEBIDO", Coluna::ZeroSeNulo, true},
    {"ORIGEM", Coluna::Texto, true},
    {"JUSTIFICATIVA", Coluna::Texto, true},
    {"USUARIO_BAIXA", Coluna::Texto, true},
    {"COMISSAO", Coluna::ZeroSeNulo, true},
    {"TERMO_RESPONSABILIDADE", Coluna::ZeroSeNulo, true},
    {"USUARIO_REABERTURA", Coluna::Texto, true},
    {"DATA_REABERTURA", Coluna::DataHora, true},
    {"DATA_COMISSAO", Coluna::DataHora, true},
    {"ABATIMENTO", Coluna::ZeroSeNulo, false},
    {"DESPESAS", Coluna::ZeroSeNulo, true},
    {"NUMERO_COBRANCA", Coluna::ZeroSeNulo, true},
    {"NUMERO_RECNO_DATAFLEX", Coluna::Texto, true},
    {"CODIGO_REPRESENTANTE_BAIXA", Coluna::Numero, true},
    {"SEQUENCIAL_AD", Coluna::Numero, true},
    {"CODIGO_INDICE", Coluna::Numero, true},
    {"CODIGO_BANCO", Coluna::Numero, true},
    {"DATA_LUCRO_PERDA", Coluna::Dia, true},
    {"CODIGO_INDICE_LUCRO_PERDA", Coluna::Numero, true},
    {"VALOR_LUCRO_PERDA", Coluna::ZeroSeNulo, true},
    {"ID_CONTRATO", Coluna::Numero, false},
    {"ID_ESPECIE_COBRANCA", Coluna::Numero, true},
    {"CODIGO_EMPRESA_LOCAL", Coluna::Numero, true},
    {"OBSERVACAO", Coluna::Texto, true},
    {"CODIGO_CLIENTE_EMITENTE", Coluna::Numero, true},
    {"CODIGO_OBJETO_CUSTO", Coluna::Numero, true},
    {"SEQUENCIAL_CONTA_CORRENTE", Coluna::Numero, true},
    {"SEQ_CONTA_CORRESPONDENTE", Coluna::Numero, true},
    {"BANCO_CORRESPONDENTE", Coluna::Numero, true},
    {"DATA_FECHAMENTO_CAMBIO", Coluna::DataHora, true},
    {"VALOR_FECHAMENTO_CAMBIO", Coluna::ZeroSeNulo, true},
    {"SEQUENCIAL_ROMANEIO", Coluna::Numero, false},
};

QString Valor(const Coluna &c)
{
    const QString p = QStringLiteral(":") + QString::fromLatin1(c.nome);
    switch (c.tipo) {
    case Coluna::Texto: return QStringLiteral("CAST(%1 AS varchar)").arg(p);
    case Coluna::Numero: return QStringLiteral("CAST(%1 AS numeric)").arg(p);
    case Coluna::ZeroSeNulo: return QStringLiteral("coalesce(CAST(%1 AS numeric), 0)").arg(p);
    case Coluna::Dia: return QStringLiteral("trunc(CAST(%1 AS timestamp))").arg(p);
    case Coluna::DataHora: return QStringLiteral("CAST(%1 AS timestamp)").arg(p);
    }
    return p;
}

}  // namespace

void PreparaUpdTituloReceber(TUpdateSQL &upd)
{
    QStringList colunas{"SEQUENCIAL_TITULO_RECEBER"}, valores{"CAST(:CHAVE AS numeric)"}, sets;
    for (const Coluna &c : kColunas) {
        colunas << QString::fromLatin1(c.nome);
        valores << Valor(c);
        if (c.modifica)
            sets << QStringLiteral("       %1 = %2").arg(QString::fromLatin1(c.nome), Valor(c));
    }
    colunas << "MANUAL";
    valores << "CASE WHEN CAST(:ORIGEM AS varchar) = 'D' THEN 1 ELSE 0 END";
    upd.InsertSQL.SetText(QStringLiteral("INSERT /*PRG #4049*/ INTO erp_fin.titulo_receber (%1)\nVALUES (%2)")
                              .arg(colunas.join(", "), valores.join(", ")));
    upd.ModifySQL.SetText(QStringLiteral("UPDATE /*PRG #4049*/ erp_fin.titulo_receber SET\n%1\n"
                                         " WHERE sequencial_titulo_receber = CAST(:OLD_CHAVE AS numeric)")
                              .arg(sets.join(",\n")));
    upd.DeleteSQL.SetText(QStringLiteral("DELETE /*PRG #4049*/ FROM erp_fin.titulo_receber"
                                         " WHERE sequencial_titulo_receber = CAST(:OLD_CHAVE AS numeric)"));
}

QStringList BlocosSituacao(const QString &aberto, const QString &liquidado, const QString &vencido)
{
    const QString k = aberto + liquidado + vencido;
    if (k == "SNN") return {"CRITERIO-A", "CRITERIO-B"};
    if (k == "SSN") return {"CRITERIO-F"};
    if (k == "SNS") return {"CRITERIO-A"};
    if (k == "NSN") return {"CRITERIO-D"};
    if (k == "NSS") return {"CRITERIO-C"};
    if (k == "NNS") return {"CRITERIO-A", "CRITERIO-C"};
    return {};
}

QStringList OperadoresCampo(int indice)
{
    static const QList<int> numericos{1, 6, 7, 8, 9, 10, 11, 14, 17};
    if (numericos.contains(indice))
        return {"=", "<", "<=", ">", ">=", "<>"};
    return {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
}

QString OperadorSQL(const QString &operador)
{
    if (operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado")
        return QStringLiteral("LIKE");
    static const QStringList simples{"=", "<", "<=", ">", ">=", "<>"};
    if (simples.contains(operador))
        return operador;
    throw Exception(QStringLiteral("Operador inválido: %1").arg(operador));
}

QVariant ValorCriterio(int indice, const QString &operador, const QString &texto, int caixa)
{
    const CriterioCampo &c = kCriterios.at(size_t(indice));
    QString v = caixa == 0 ? texto.toUpper() : caixa == 1 ? texto.toLower() : texto;
    v = Trim(v);
    switch (c.tipo) {
    case TipoCriterio::Numero: return StrToFloat(v);
    case TipoCriterio::NumeroOuZero: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? d : 0.0;
    }
    case TipoCriterio::Data: return DateTimeToQDateTime(StrToDate(v));
    case TipoCriterio::Texto: break;
    }
    if (operador == "Contendo")
        return QStringLiteral("%") + v + QStringLiteral("%");
    if (operador == "Iniciado")
        return v + QStringLiteral("%");
    if (operador == "Finalizado")
        return QStringLiteral("%") + v;
    return v;
}

void AplicaCriterios(TQuery &q, bool somenteProprios, qint64 empresa, qint64 chave,
                     const QString &aberto, const QString &liquidado, const QString &vencido,
                     int indice, const QString &operador)
{
    HabilitaCriteriosSQL(&q, BlocosCriterios(), false);
    QStringList ligar;
    if (somenteProprios)
        ligar << "CRITERIO-U";
    if (empresa != 0)
        ligar << "CRITERIO-E";
    QString opChave;
    if (chave != 0) {
        ligar << "CRITERIO-01";
        opChave = "=";
    } else {
        ligar << BlocosSituacao(aberto, liquidado, vencido);
    }
    QString blocoTipado;
    if (indice >= 0) {
        blocoTipado = QStringLiteral("CRITERIO-%1").arg(indice, 2, 10, QChar('0'));
        ligar << blocoTipado;
    }
    HabilitaCriteriosSQL(&q, ligar, true);
    auto substitui = [&q](const QString &bloco, const QString &op) {
        QStringList linhas = q.SQL.Text().split('\n');
        bool mudou = false;
        for (QString &linha : linhas)
            if (linha.contains(bloco + "(")) {
                linha.replace("==", op);
                mudou = true;
            }
        if (mudou)
            q.SQL.SetText(linhas.join('\n'));
    };
    if (!opChave.isEmpty())
        substitui(QStringLiteral("CRITERIO-01"), opChave);
    if (!blocoTipado.isEmpty() && blocoTipado != QLatin1String("CRITERIO-01"))
        substitui(blocoTipado, OperadorSQL(operador));
    else if (blocoTipado == QLatin1String("CRITERIO-01") && opChave.isEmpty())
        substitui(blocoTipado, OperadorSQL(operador));
}

}  // namespace receivables
