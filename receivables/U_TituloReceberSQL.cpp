#include "U_TituloReceberSQL.h"

#include "DateTime.h"
#include "Exceptions.h"
#include "Format.h"
#include "Strings.h"
#include "TQuery.h"
#include "TStringList.h"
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

// The title's commitment and title species rows (the "não informado" entry, code 0, when the
// title's own does not exist) and its agent's row.
#define ERP_EMPENHO_TITULO "coalesce((SELECT x FROM erp_ger.empenho x WHERE x.codigo_empenho = t.codigo_empenho)," \
    " (SELECT x FROM erp_ger.empenho x WHERE x.codigo_empenho = 0))"
#define ERP_ESPECIE_TITULO "coalesce((SELECT x FROM erp_fin.especie_titulo x" \
    " WHERE x.sequencial_especie_titulo = t.sequencial_especie_titulo)," \
    " (SELECT x FROM erp_fin.especie_titulo x WHERE x.sequencial_especie_titulo = 0))"
#define ERP_AGENTE_TITULO "(SELECT x FROM erp_fin.representante x" \
    " WHERE t.codigo_representante IS NOT NULL AND x.codigo_representante = t.codigo_representante)"
// A typed criterion on the commitment, the species or the agent looks the codes up once (hashed
// lists) instead of reading each title's row: the title's own code when it exists, else the
// "não informado" entry's (0), is one of the codes whose column matches.
#define ERP_CRITERIO_COM_NAO_INFORMADO(tabela, chave, coluna, parametro) \
    "(CASE WHEN t." chave " IN (SELECT x." chave " FROM " tabela " x) THEN t." chave " ELSE 0 END)" \
    " IN (SELECT x." chave " FROM " tabela " x WHERE x." coluna " == " parametro ")"
// A typed criterion on the invoice number starts from the invoices whose number matches
// (erp_mat.nota_saida_numero_nota) and keeps the titles for which such an invoice is the first
// one (the title's invoice of lowest key among those that exist, as the list shows it), then reads
// those titles by key, instead of looking up every title's first invoice. The titles' keys are
// a fenced subquery (OFFSET 0), one relation for the planner: as several, the statement had
// more than it orders together and the per-title lookups ran for every title before the
// criterion. A title without an existing invoice has no number and matches no operator.
#define ERP_CRITERIO_NOTA \
    "t.sequencial_titulo_receber IN (SELECT f.sequencial_titulo_receber FROM (SELECT rt.sequencial_titulo_receber" \
    " FROM erp_mat.nota_saida n" \
    " JOIN erp_fin.relacionamento_titulo_receber rt ON rt.sequencial_nota_saida = n.sequencial_nota_saida" \
    " WHERE n.numero_nota == :nota_saida AND NOT EXISTS (SELECT FROM erp_fin.relacionamento_titulo_receber r2" \
    " JOIN erp_mat.nota_saida n2 ON n2.sequencial_nota_saida = r2.sequencial_nota_saida" \
    " WHERE r2.sequencial_titulo_receber = rt.sequencial_titulo_receber" \
    " AND r2.sequencial_nota_saida < rt.sequencial_nota_saida) OFFSET 0) f)"

// The condition of each typed criterion, its operator still "==".
const char *const kCondicoes[18] = {
    "t.numero_titulo == :NUMERO_TITULO",
    "t.sequencial_titulo_receber == :CHAVE",
    ERP_CRITERIO_COM_NAO_INFORMADO("erp_fin.especie_titulo", "sequencial_especie_titulo", "codigo_especie", ":CODIGO_ESPECIE"),
    "t.numero_titulo_banco == :NUMERO_TITULO_BANCO",
    "t.codigo_cliente IN (SELECT x.codigo_cliente FROM erp_fin.cliente x WHERE x.razao_social == :FAVORECIDO)",
    "t.codigo_cliente IN (SELECT x.codigo_cliente FROM erp_fin.cliente x WHERE x.nome_fantazia == :NOME_FANTAZIA)",
    ERP_CRITERIO_NOTA,
    "t.data_emissao == :DATA_EMISSAO",
    "t.data_vencimento == :DATA_VENCIMENTO",
    "t.data_vencimento_original == :DATA_VENCIMENTO_ORIGINAL",
    "date_trunc('day', t.data_baixa) == :DATA_BAIXA",
    "t.valor == :VALOR",
    "t.codigo_representante IN (SELECT x.codigo_representante FROM erp_fin.representante x WHERE x.razao_social == :AGENTE)",
    ERP_CRITERIO_COM_NAO_INFORMADO("erp_ger.empenho", "codigo_empenho", "descricao", ":EMPENHO"),
    "t.sequencial_bordero == :BORDERO",
    "t.codigo_cliente::text == :CODIGO_CLIENTE",
    "(k.nf).numero_invoice == :NUMERO_INVOICE",
    "(k.nf).id_ordem_venda == :NUMERO_ORDEM_VENDA",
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
      << "       substr(coalesce(k.razao_social_cliente, kc.descricao_empenho), 1, 40) AS descricao_titulo,"
      << "       substr(coalesce(k.razao_social_cliente, kc.descricao_empenho), 1, 40) AS favorecido,"
      << "       coalesce(t.valor, 0) - coalesce(t.valor_recebido, 0) AS valor_liquido,"
      << "       e.razao_social AS razao_social_empresa, "
      // The local company's name is never null, so a missing local company falls back to the
      // title's company.
      << "       coalesce(kc.razao_social_empresa_local, e.razao_social) AS razao_social_empresa_origem,"
      << "       e.cnpj AS empresa_cnpj, e.razao_social AS empresa_razao_social, e.endereco AS empresa_endereco,"
      << "       e.cep AS empresa_cep, e.uf AS empresa_uf, e.cidade AS empresa_cidade,"
      << "       kc.descricao_empenho,"
      << "       kc.codigo_especie, kc.descricao_especie_titulo,"
      << "       k.razao_social_cliente, k.id_entidade, k.cliente_cnpj,"
      << "       k.nome_fantazia, k.cidade_cliente,"
      << "       k.emitente,"
      << "       (k.r).razao_social AS razao_social_representante,"
      << "       k.descricao_objeto_custo,"
      << "       (k.ec).tipo AS tipo_cobranca, (k.ec).descricao AS descricao_especie_cobranca,"
      << "       ix.descricao_indice, ix.mascara, ix.cifra,"
      << "       (k.cc).numero_conta, (k.cc).nome AS nome_conta_corrente,"
      << "       (k.ccr).numero_conta AS numero_conta_corres, (k.ccr).nome AS nome_conta_corres,"
      << "       k.nome_banco, k.nome_banco_correspondente,"
      << "       (k.nf).numero_nota AS nota_saida, (k.nf).especie AS especie_nota, (k.nf).serie AS serie_nota,"
      << "       (k.nf).numero_invoice, (k.nf).id_ordem_venda::numeric AS numero_ordem_venda,"
      << "       ix.cotacao_dia,"
      << "       to_char(t.data_emissao, 'DD/MM/YYYY') || ' - ' || to_char(k.emissao, 'FM9990D00000') AS cotacao_emissao,"
      << "       coalesce(nullif(ix.hoje, 0), ix.ontem) AS cotacao_hoje,"
      << "       CASE WHEN t.origem = 'F' AND t.valor_cambio_faturamento IS NOT NULL THEN t.valor_cambio_faturamento"
      << "            ELSE k.emissao END AS valor_cambio,"
      << "       CASE WHEN t.codigo_indice IS DISTINCT FROM k.moeda_nacional"
      << "            THEN round(coalesce(t.valor, 0) * coalesce(CASE WHEN t.origem = 'F' AND t.valor_cambio_faturamento IS NOT NULL"
      << "                 THEN t.valor_cambio_faturamento ELSE k.emissao END, 0), 2)"
      << "            ELSE t.valor END AS valor_convertido,"
      << "       t.valor AS valor_total_convertido,"
      << "       coalesce(k.cancelado, 0) AS valor_cancelado,"
      << "       k.liquidado_agora AS valor_recebido_grid,"
      << "       k.aberto + k.encargos AS valor_atualizado,"
      << "       k.aberto AS valor_aberto,"
      << "       round((k.aberto + k.encargos)"
      << "             / coalesce(nullif(coalesce(k.emissao_ou_hoje, 0), 0), 1), 2) AS valor_atualizado_dolar,"
      << "       round(k.aberto / coalesce(nullif(coalesce(k.emissao_ou_hoje, 0), 0), 1), 2) AS valor_aberto_dolar,"
      << "       CASE t.situacao_aprovacao WHEN 'P' THEN 'Pendente' WHEN 'N' THEN 'Aguardando Aprovação'"
      << "            WHEN 'R' THEN 'Reprovado' ELSE 'Aprovado' END::varchar(30) AS descricao_situacao_aprovacao,"
      << "       coalesce(t.situacao_aprovacao, 'A')::varchar(1) AS situacao_aprova,"
      << "       CASE WHEN t.situacao_aprovacao IS NULL THEN t.data_criacao WHEN t.situacao_aprovacao = 'P' THEN NULL"
      << "            ELSE t.data_aprovacao END AS data_aprova,"
      << "       CASE WHEN t.situacao_aprovacao IS NULL THEN t.usuario_criacao WHEN t.situacao_aprovacao = 'P' THEN NULL"
      << "            ELSE t.usuario_aprovacao END AS usuario_aprova,"
      << "       coalesce(t.retornado_carteira_cobranca, 0) AS retornado_carteira_cobranc,"
      << "       k.qtde_inconsistencias, k.qtde_boletos,"
      << "       CASE WHEN k.qtde_inconsistencias = 0 AND k.qtde_boletos > 0 THEN 'Sim' ELSE 'Não' END::varchar(3) AS gerado,"
      << "       k.cifra_moeda_nacional,"
      << "       k.descricao_tipo_baixa,"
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
      // The permitted companies are read once, as a list: written as a join, the planner took the
      // permission function for a filter that leaves one title of all and planned the rest for it.
      << "  JOIN erp_fis.empresa e ON e.codigo_empresa = t.codigo_empresa"
      << "   AND e.codigo_empresa = ANY (ARRAY(SELECT p.codigo_empresa FROM erp.empresas_permitidas p))"
      // Every other name and amount of a title is read by its key in a subquery of a fenced
      // lateral (OFFSET 0), planned once and run once per title: as joins, each one more
      // relation for the planner to order at every opening, their planning took longer than
      // their reading. A lookup that gives several columns reads the whole row once. What
      // depends only on the title's commitment, species and local company (kc), or only on its
      // index (ix: the index and today's and yesterday's quotations), is a lateral of its own,
      // which the server keeps by those codes (Memoize) and reads once for all the titles that
      // share them. A commitment or title species that does not exist (a writer's slip) does
      // not hide the title: it shows as the completing trigger would have made it, with the
      // "não informado" entries (code 0), for the clerk to correct; without either the title is
      // not listed. A code left empty reads nothing.
      // The columns of those rows are taken out there too, once for each set of codes; today's
      // date is formatted once an opening.
      << "  CROSS JOIN LATERAL (SELECT (kk.em).descricao AS descricao_empenho, (kk.et).codigo_especie,"
      << "         (kk.et).descricao AS descricao_especie_titulo, kk.razao_social_empresa_local,"
      << "         kk.em IS NULL OR kk.et IS NULL AS sem_cadastro"
      << "    FROM (SELECT"
      << "         " ERP_EMPENHO_TITULO " AS em,"
      << "         " ERP_ESPECIE_TITULO " AS et,"
      << "         (SELECT x.razao_social FROM erp_fis.empresa x WHERE x.codigo_empresa = t.codigo_empresa_local)"
      << "           AS razao_social_empresa_local"
      << "          OFFSET 0) kk"
      << "    OFFSET 0) kc"
      << "  LEFT JOIN LATERAL (SELECT (ii.i).descricao AS descricao_indice, (ii.i).mascara, (ii.i).cifra, ii.hoje, ii.ontem,"
      << "         (SELECT to_char(:HOJE::timestamp, 'DD/MM/YYYY')) || ' - ' || to_char(ii.hoje, 'FM9990D00000') AS cotacao_dia"
      << "    FROM (SELECT (SELECT x FROM erp_fin.indice x WHERE x.codigo_indice = t.codigo_indice) AS i,"
      << "         coalesce((SELECT v.valor FROM erp_fin.cotacao_indice v WHERE v.codigo_indice = t.codigo_indice"
      << "                     AND v.data <= :HOJE::timestamp ORDER BY v.data DESC LIMIT 1), 0) AS hoje,"
      << "         coalesce((SELECT v.valor FROM erp_fin.cotacao_indice v WHERE v.codigo_indice = t.codigo_indice"
      << "                     AND v.data <= :HOJE::timestamp - interval '1 day' ORDER BY v.data DESC LIMIT 1), 0) AS ontem"
      << "          OFFSET 0) ii"
      << "    OFFSET 0) ix ON true"
      // The amounts of erp_fin.pkg_titulo_receber (valor_liquidado, valor_aberto,
      // valor_atualizado, valor_cancelado) and erp_fin.valor_indice, written out so that the
      // list reads each title's settlements and quotations once (the package functions keep
      // the same rules; a test compares both). The settlements are the invoice-style ones and
      // the receipts through a bank movement or by cheque; only the first kind can be a
      // cancellation. Fine and interest of the days late by the package's rule (a weekend due
      // date moves to Monday). The quotations of the title's index: today's, yesterday's and
      // that of its issue (today's when it has no issue date).
      << "  CROSS JOIN LATERAL (SELECT k2.*, (k2.devidos).multa + (k2.devidos).mora AS encargos"
      // The charges read in FROM, so that the rule is worked out in this statement's plan.
      << "    FROM (SELECT k3.*, ROW(d.multa, d.mora)::erp_fin.encargos_devidos AS devidos"
      << "    FROM (SELECT k1.*,"
      << "            k1.cl_razao_social AS razao_social_cliente, k1.cl_id_entidade AS id_entidade, k1.cl_cgc AS cliente_cnpj,"
      << "            k1.cl_nome_fantazia AS nome_fantazia,"
      // The client's town, by its postal code.
      << "            CASE WHEN k1.cl_cep IS NOT NULL THEN (SELECT ci.descricao FROM erp_fin.cep ce"
      << "              JOIN erp_fin.cidade ci ON ci.codigo = ce.codigo_cidade"
      << "              WHERE ce.cep = k1.cl_cep ORDER BY ci.id_cidade LIMIT 1) END AS cidade_cliente,"
      << "            greatest(coalesce(t.valor, 0) - coalesce(k1.liquidado[1],"
      << "              CASE WHEN t.data_baixa <= :HOJE::timestamp THEN coalesce(t.valor_recebido, t.valor, 0) END, 0), 0) AS aberto,"
      << "            coalesce(k1.liquidado[2],"
      << "              CASE WHEN t.data_baixa <= localtimestamp(0) THEN coalesce(t.valor_recebido, t.valor, 0) END, 0) AS liquidado_agora,"
      << "            k1.liquidado[3] AS cancelado,"
      << "            CASE WHEN t.data_emissao IS NULL THEN ix.hoje ELSE k1.emissao END AS emissao_ou_hoje"
      << "       FROM (SELECT"
      << "         cl.razao_social AS cl_razao_social, cl.id_entidade AS cl_id_entidade, cl.cgc AS cl_cgc,"
      << "         cl.nome_fantazia AS cl_nome_fantazia, cl.cep AS cl_cep,"
      << "         " ERP_AGENTE_TITULO " AS r,"
      // The title's first outgoing invoice (of lowest key among those that exist) with its species
      // and series, and the export invoice of its order's container (the link's order, else the
      // invoice's) with the invoice's sales order. The first invoice is found first, in the
      // links' index by title and invoice (no sort), and only its order's container is looked up,
      // only when it has an order: as a join of every link to its container before the first was
      // taken, each title ran two sorts and a container scan.
      << "         (SELECT coalesce(CASE WHEN f.pedido IS NOT NULL THEN"
      << "                   (SELECT ROW(f.numero_nota, f.especie, f.serie, i.numero_invoice, i.id_ordem_venda)"
      << "                           ::erp_fin.tipo_nota_titulo_receber"
      << "                      FROM erp_ven.container c"
      << "                      JOIN erp_ven.invoice i ON i.id_invoice = c.id_invoice"
      << "                     WHERE c.sequencial_pedido = f.pedido"
      << "                     ORDER BY c.id_container LIMIT 1) END,"
      << "                   ROW(f.numero_nota, f.especie, f.serie, NULL, NULL)::erp_fin.tipo_nota_titulo_receber)"
      << "            FROM (SELECT n.numero_nota, n.especie, n.serie,"
      << "                         coalesce(rt.sequencial_pedido, n.sequencial_pedido) AS pedido"
      << "                    FROM erp_fin.relacionamento_titulo_receber rt"
      << "                    JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = rt.sequencial_nota_saida"
      << "                   WHERE rt.sequencial_titulo_receber = t.sequencial_titulo_receber"
      << "                   ORDER BY rt.sequencial_nota_saida LIMIT 1) f) AS nf,"
      << "         (SELECT x.razao_social FROM erp_fin.cliente x"
      << "           WHERE t.codigo_cliente_emitente IS NOT NULL AND x.codigo_cliente = t.codigo_cliente_emitente) AS emitente,"
      << "         (SELECT x.descricao FROM erp_ger.objeto_custo x"
      << "           WHERE t.codigo_objeto_custo IS NOT NULL AND x.codigo_objeto_custo = t.codigo_objeto_custo) AS descricao_objeto_custo,"
      << "         (SELECT x FROM erp_fin.especie_cobranca x"
      << "           WHERE t.id_especie_cobranca IS NOT NULL AND x.id_especie_cobranca = t.id_especie_cobranca) AS ec,"
      << "         (SELECT x FROM erp_fin.conta_corrente x"
      << "           WHERE t.sequencial_conta_corrente IS NOT NULL AND x.sequencial_conta_corrente = t.sequencial_conta_corrente) AS cc,"
      << "         (SELECT x FROM erp_fin.conta_corrente x"
      << "           WHERE t.seq_conta_correspondente IS NOT NULL AND x.sequencial_conta_corrente = t.seq_conta_correspondente) AS ccr,"
      << "         (SELECT x.nome FROM erp_fin.banco x"
      << "           WHERE t.codigo_banco IS NOT NULL AND x.codigo_banco = t.codigo_banco) AS nome_banco,"
      << "         (SELECT x.nome FROM erp_fin.banco x"
      << "           WHERE t.banco_correspondente IS NOT NULL AND x.codigo_banco = t.banco_correspondente) AS nome_banco_correspondente,"
      << "         (SELECT x.descricao FROM erp_fin.tipo_baixa x"
      << "           WHERE t.codigo_tipo_baixa IS NOT NULL AND x.codigo_tipo_baixa = t.codigo_tipo_baixa) AS descricao_tipo_baixa,"
      // The configuration has one row (erp.config_erp_uma_linha): read once an opening.
      << "         (SELECT c.moeda_nacional FROM erp.config_erp c) AS moeda_nacional,"
      << "         (SELECT x.cifra FROM erp_fin.indice x WHERE x.codigo_indice = (SELECT c.moeda_nacional FROM erp.config_erp c))"
      << "           AS cifra_moeda_nacional,"
      << "         (SELECT count(*) FROM erp_fin.titulo_receb_inconsistencia x"
      << "           WHERE x.sequencial_titulo_receber = t.sequencial_titulo_receber) AS qtde_inconsistencias,"
      << "         (SELECT count(*) FROM erp_fin.titulo_receber_boleto x"
      << "           WHERE x.sequencial_titulo_receber = t.sequencial_titulo_receber) AS qtde_boletos,"
      << "         ls.liquidado, ls.liquidacoes,"
      << "         coalesce((SELECT v.valor FROM erp_fin.cotacao_indice v WHERE v.codigo_indice = t.codigo_indice"
      << "                     AND v.data <= t.data_emissao ORDER BY v.data DESC LIMIT 1), 0) AS emissao"
      // One read of the title's settlements gives both: settled up to HOJE, settled up to now and
      // cancelled; and the settlements as the fine and interest rule reads them (as
      // erp_fin.pkg_titulo_receber__liquidacoes: date, part of the face, additions paid).
      << "       FROM (SELECT ARRAY[sum(s.valor) FILTER (WHERE s.data <= :HOJE::timestamp),"
      << "                          sum(s.valor) FILTER (WHERE s.data <= localtimestamp(0)),"
      << "                          sum(s.valor) FILTER (WHERE s.cancela)] AS liquidado,"
      << "                    coalesce(array_agg(ROW(coalesce(s.data::date, DATE '1900-01-01'), s.valor, s.encargos)"
      << "                                       ::erp_fin.liquidacao_encargos), '{}') AS liquidacoes"
      << "               FROM (SELECT coalesce(r.valor, 0) AS valor, r.data, b.tipo = 'N' AS cancela,"
      << "                            coalesce(r.acrescimo, coalesce(r.acrescimo1, 0) + coalesce(r.acrescimo2, 0)) AS encargos"
      << "                       FROM erp_fin.recebimento_fatura r"
      << "                       LEFT JOIN erp_fin.tipo_baixa b ON b.codigo_tipo_baixa = r.codigo_tipo_baixa"
      << "                      WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber"
      << "                     UNION ALL"
      << "                     SELECT coalesce(r.valor_bruto, 0), r.data, false, coalesce(r.acrescimo1, 0) + coalesce(r.acrescimo2, 0)"
      << "                       FROM erp_fin.recebimento_titulo r"
      << "                      WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber"
      << "                     UNION ALL"
      << "                     SELECT coalesce(r.valor_bruto, 0), r.data, false, coalesce(r.acrescimo1, 0) + coalesce(r.acrescimo2, 0)"
      << "                       FROM erp_fin.recebimento_titulo_cheque r"
      << "                      WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber) s) ls"
      // The client's columns the list shows, read by key beside the settlements: as the whole row
      // of a subquery, each title built the client's row of every column and took five of them out.
      << "       LEFT JOIN LATERAL (SELECT x.razao_social, x.id_entidade, x.cgc, x.nome_fantazia, x.cep"
      << "            FROM erp_fin.cliente x WHERE x.codigo_cliente = t.codigo_cliente) cl ON true"
      << "          OFFSET 0) k1"
      << "       OFFSET 0) k3"
      << "       CROSS JOIN LATERAL erp_fin.pkg_titulo_receber__encargos(t.data_baixa, t.valor, t.multa, t.mora_diaria,"
      << "           t.codigo_empresa_local, t.data_vencimento, :HOJE::timestamp, k3.liquidacoes) d"
      << "       OFFSET 0) k2"
      << "    OFFSET 0) k"
      << " WHERE NOT kc.sem_cadastro";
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
    // The text is worked out as lines apart and given to the query once: each text a query is
    // given is read again for its parameters, four times an opening before. Every parameter is
    // named outside the blocks too, so none loses its value on the way.
    TStringList texto;
    texto.SetText(HabilitaCriteriosTexto(q.SQL.Text(), BlocosCriterios(), false));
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
    texto.SetText(HabilitaCriteriosTexto(texto.Text(), ligar, true));
    auto substitui = [&texto](const QString &bloco, const QString &op) {
        QStringList linhas = texto.Text().split('\n');
        bool mudou = false;
        for (QString &linha : linhas)
            if (linha.contains(bloco + "(")) {
                linha.replace("==", op);
                mudou = true;
            }
        if (mudou)
            texto.SetText(linhas.join('\n'));
    };
    try {
        if (!opChave.isEmpty())
            substitui(QStringLiteral("CRITERIO-01"), opChave);
        if (!blocoTipado.isEmpty() && blocoTipado != QLatin1String("CRITERIO-01"))
            substitui(blocoTipado, OperadorSQL(operador));
        else if (blocoTipado == QLatin1String("CRITERIO-01") && opChave.isEmpty())
            substitui(blocoTipado, OperadorSQL(operador));
    } catch (...) {
        // An operator outside the lists leaves the blocks switched, as the query holds them.
        q.SQL.SetText(texto.Text());
        throw;
    }
    q.SQL.SetText(texto.Text());
}

}  // namespace receivables
