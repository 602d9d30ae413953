/*
 * Builds the TX2 text of one stored invoice as a list of "NAME=value" lines between INCLUIR and
 * SALVAR. gerarNFeTX2 drives the work: it reads what the header's parameters need, sends the
 * document's independent queries to the server in one round, then writes header, references,
 * billing, items, payment and e-mail in that order and stores the text on the invoice row. The
 * helpers that return a query give the same statement to that early round and to the method that
 * opens it later. Header amounts arrive formatted by the SQL, while most item values arrive as
 * stored and are rounded here. The header and item queries belong to the writer and are reused
 * from invoice to invoice, so their parameters must be set again before each opening. The free
 * functions at the end read single values of an invoice and need no writer.
 */
#include "U_NFe.h"
#include "U_NFe_p.h"

#include "U_CSRT.h"
#include "U_TX2.h"

#include "DateTime.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_AmbienteNFe.h"
#include "U_ERP_Sessao.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>

#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace edoc {

namespace {

// Amounts with two decimals, rates and quantities with four, as the NF-e writes them
// ("1234.50", "0.0825"): the rounded number's own text, which the server writes far faster than
// a format mask.
QString D2(const QString &e) { return QStringLiteral("round((%1)::numeric, 2)::text").arg(e); }
// The argument is SQL source pasted between parentheses, so a whole expression such as a
// subtraction is rounded as one. The scale is kept in the text: a rate of 12 gives '12.0000'. A
// null expression stays null, so callers that need a zero put a coalesce inside or a CASE around
// it.
QString D4(const QString &e) { return QStringLiteral("round((%1)::numeric, 4)::text").arg(e); }

using nfe::Consulta;
using nfe::ConsultaDaNota;
using nfe::Fecha;

// The technical note `nota` at `versao` is in force today (the server's date) for the invoice.
QString Vigente(const QString &nota, const QString &versao)
{
    // The note goes in as quoted text and the version as a bare number, so versao must read as an
    // SQL numeric literal such as 1.10. The condition needs a row called x in scope and the
    // AMBIENTE parameter bound. When the function gives no date the comparison is null, and a CASE
    // treats that as not in force.
    return QStringLiteral("(erp_pdv.datavigencianotatecnica('%1', x.codigo_empresa, x.modelo, %2, :AMBIENTE) "
                          "<= localtimestamp)")
        .arg(nota, versao);
}

}  // namespace

// Only the context is stored here. The statements are created and prepared at their first use, so
// building a writer does not touch the database.
TEscritorNFe::TEscritorNFe(TContextoNFe contexto) : m_ctx(std::move(contexto)) {}

// The log callback is optional: without one the text is dropped and the work goes on just the
// same.
void TEscritorNFe::Log(const QString &texto, const QColor &cor) const
{
    if (m_ctx.exibirLog)
        m_ctx.exibirLog(texto, cor);
}

// Reduces the context's environment label to its first letter in upper case: " homologacao" gives
// "H" and a blank label gives "P". The header and item queries both take their AMBIENTE from here.
// gerarPagamentoNFeTX2 works out its own letter, because it may also ask the service when the
// label is blank.
QString TEscritorNFe::LetraAmbiente() const
{
    const QString t = m_ctx.ambiente.trimmed();
    return t.isEmpty() ? QStringLiteral("P") : t.left(1).toUpper();
}

// The order of the concatenation matters: the secret comes first, the access key second. The
// Base64 is made from the 20 raw bytes of the SHA-1 and not from their hexadecimal text, so the
// result has 28 characters.
QString TEscritorNFe::HashCSRT(const QString &csrt, const QString &chave)
{
    return QString::fromLatin1(QCryptographicHash::hash((csrt + chave).toUtf8(), QCryptographicHash::Sha1).toBase64());
}

// ---------------------------------------------------------------------------------------------
// Header

QString TEscritorNFe::SqlTagsNFe()
{
    // x: the invoice with its issuer, the issuer's parameters, the recipient's client row and the
    // derived indicators; the select list is the header's fields in the layout's order.
    const QString semNota = QStringLiteral("(x.base_icms IS NULL OR (x.regime_tributario = 1 AND :EXISTECST900 = 0))");
    // Used for vFCP_W04h, which becomes '0' for a final consumer in another state whose
    // dest_ind_ie is 9. A null dest_ind_ie keeps the condition from being true, and the CASE then
    // falls through to the computed amount.
    const QString fcpSuprimido = QStringLiteral("(x.ind_final = 1 AND x.dest_ind_ie = 9 AND x.id_dest = 2)");
    // Holds back the carrier's name, registration and address when it has no document, unless its
    // state is 'EX'. Both sides go through coalesce, so the condition is never null and its
    // negation in the select list can be relied on to be true or false.
    const QString transpSemDoc = QStringLiteral("(coalesce(trim(x.transp_documento), '') = '' AND coalesce(x.transp_uf, '') <> 'EX')");
    // Decides whether vehicle and trailer data are sent. With NAO_ENVIA_TRANSP at 0 they go for a
    // foreign recipient, a recipient in the issuer's state, or the 3.x layout; with another value
    // they go only when state and municipality both match the issuer's. With 0 and a 4.x layout,
    // an issuer in SP and a recipient in RJ give no plates, while both in SP do.
    const QString placas = QStringLiteral(
        "((:NAO_ENVIA_TRANSP = 0 AND (x.dest_uf = 'EX' OR x.dest_uf = x.emit_uf OR x.v3))"
        " OR (:NAO_ENVIA_TRANSP <> 0 AND x.dest_uf = x.emit_uf AND x.dest_codigo_municipio = x.emit_municipio))");
    // The trailer: the second trailer of the load list of the invoice's outgoing note, else its
    // first (those of the master load list for a transhipment); an invoice outside any load list
    // keeps its own. Without a trailer there is no trailer group (an empty plate is refused).
    const QString reboque = QStringLiteral(
        "nullif(translate(upper(CASE WHEN x.reboque_do_romaneio THEN x.reboque_romaneio ELSE x.placa_reboque END), '- .', ''), '')");
    // A template for a whole column expression: the column's name replaces %1 in both places with
    // one arg call. A null column becomes '0' while a stored zero becomes '0.00', so the two cases
    // still look different in the text.
    const QString total = QStringLiteral("CASE WHEN x.%1 IS NULL THEN '0' ELSE ") + D2(QStringLiteral("x.%1")) + QStringLiteral(" END");
    // The issuer and its parameters are inner joins: without either, or with visualizar other than
    // 1, the query gives no row and gerarNFeTX2 stops for lack of an access key. The client, model
    // and load list are optional. id_dest is 3 for a recipient in 'EX', 1 for one in the issuer's
    // state and 2 otherwise. A TP_AMB of 0 becomes null, so no environment value is invented. The
    // lateral's LIMIT 1 keeps an invoice with several outgoing notes at one header row.
    QString s = QStringLiteral(
        "WITH x AS (\n"
        "  SELECT n.*, coalesce(rb.reboque_do_romaneio, false) AS reboque_do_romaneio, rb.reboque_romaneio,\n"
        "         e.uf AS emit_uf, e.codigo_municipio_ibge AS emit_municipio, coalesce(e.regime_tributario, 3) AS regime_tributario,\n"
        "         coalesce(e.tipo_pessoa, 'J') AS emit_tipo_pessoa, regexp_replace(e.cnpj, '[^0-9]', '', 'g') AS emit_documento,\n"
        "         e.razao_social AS emit_nome, e.nome_fantasia AS emit_fantasia, e.endereco AS emit_logradouro,\n"
        "         e.numero AS emit_numero, e.complemento AS emit_complemento, e.bairro AS emit_bairro, e.cidade AS emit_cidade,\n"
        "         regexp_replace(e.cep, '[^0-9]', '', 'g') AS emit_cep, regexp_replace(e.fone, '[^0-9]', '', 'g') AS emit_fone,\n"
        "         regexp_replace(e.inscricao_estadual, '[^0-9]', '', 'g') AS emit_ie, e.inscricao_estadual_st AS emit_iest,\n"
        "         trim(p.versao_xml) AS versao_xml, nullif(CAST(:TP_AMB AS integer), 0) AS identificacao_ambiente_nfe,\n"
        "         p.versao_procedimento, p.envia_hash_resp_tecnico,\n"
        "         p.id_csrt_resp_tecnico, p.resp_tecnico_cnpj, p.resp_tecnico_contato, p.resp_tecnico_email, p.resp_tecnico_fone,\n"
        "         substr(trim(p.versao_xml), 1, 1) = '3' AS v3, coalesce(md.codigo, '55') AS modelo, c.email AS cliente_email,\n"
        "         CASE WHEN n.dest_uf = 'EX' THEN 3 WHEN n.dest_uf = e.uf THEN 1 ELSE 2 END AS id_dest,\n"
        "         CASE WHEN coalesce(c.consumidor_final, 0) = 1 OR coalesce(n.valor_icms_inter_uf_destino, 0) > 0\n"
        "                   OR coalesce(trim(n.dest_ie), '') = '' OR n.dest_ind_ie IN (9, 2) THEN 1 ELSE 0 END AS ind_final,\n"
        "         CASE WHEN n.finalidade IN (2, 3) THEN 0 ELSE 9 END AS ind_pres\n"
        "    FROM erp_nfe.vw_nfe2 n\n"
        "    JOIN erp_fis.empresa e ON e.codigo_empresa = n.codigo_empresa\n"
        "    JOIN erp_nfe.parametros p ON p.codigo_empresa = n.codigo_empresa\n"
        "    LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente\n"
        "    LEFT JOIN erp_fis.modelo_documento_efd md ON md.id_modelo_documento_efd = n.id_modelo_documento_efd\n"
        "    LEFT JOIN LATERAL (\n"
        "      SELECT true AS reboque_do_romaneio,\n"
        "             CASE WHEN coalesce(r.transbordo_carga, 0) <> 0 AND m.sequencial_romaneio IS NOT NULL\n"
        "                  THEN coalesce(nullif(trim(m.placa_carreta2), ''), nullif(trim(m.placa_carreta), ''))\n"
        "                  ELSE coalesce(nullif(trim(r.placa_carreta2), ''), nullif(trim(r.placa_carreta), '')) END AS reboque_romaneio\n"
        "        FROM erp_mat.nota_saida ns\n"
        "        JOIN erp_ven.romaneio r ON r.sequencial_romaneio = ns.sequencial_romaneio\n"
        "        LEFT JOIN erp_ven.romaneio m ON m.sequencial_romaneio = r.sequencial_romaneio_mestre\n"
        "       WHERE ns.id_nota_fiscal = n.id_nota_fiscal\n"
        "       ORDER BY ns.sequencial_nota_saida LIMIT 1) rb ON true\n"
        "   WHERE n.id_nota_fiscal = :ID_NOTA AND n.visualizar = 1)\n"
        "SELECT x.versao_xml AS versao_A02,\n"
        "       'NFe' || x.chave_acesso AS ID_A03,\n"
        "       erp.codigo_uf_ibge(x.emit_uf)::text AS cUF_B02,\n"
        "       coalesce(x.senha_chave_acesso, x.id_nota_fiscal::text) AS cNF_B03,\n"
        "       x.natureza_operacao AS natOp_B04,\n"
        "       CASE WHEN x.v3 THEN x.forma_pagamento::text END AS indPag_B05,\n"
        "       x.modelo AS mod_B06,\n"
        "       x.serie AS serie_B07,\n"
        "       x.numero_documento::text AS nNF_B08,\n"
        "       NULL::text AS dEmi_B09,\n"
        "       x.data_emissaoh AS dhEmi_B09,\n"
        "       NULL::text AS dSaiEnt_B10,\n"
        "       x.data_saida_entradah AS dhSaiEnt_B10,\n"
        "       NULL::text AS hSaiEnt_B10a,\n"
        "       x.tipo_documento::text AS tpNF_B11,\n"
        "       x.emit_municipio AS cMunFG_B12,\n"
        "       '1' AS tpImp_B21,\n"
        "       x.forma_emissao::text AS tpEmis_B22,\n"
        "       right(x.chave_acesso, 1) AS cDV_B23,\n"
        "       x.identificacao_ambiente_nfe::text AS tpAmb_B24,\n"
        "       x.finalidade::text AS finNFe_B25,\n"
        "       x.ind_final::text AS indFinal_B25a,\n"
        "       x.ind_pres::text AS indPres_B25b,\n"
        "       CASE WHEN (%1 OR (x.v3 AND %2)) AND x.ind_pres = 9\n"
        "            THEN CASE WHEN x.tipo_documento = 1 THEN coalesce(x.utiliza_intermediador, 0)::text ELSE '0' END END AS indIntermed_b25c,\n"
        "       '0' AS procEmi_B26,\n"
        "       x.versao_procedimento AS verProc_B27,\n"
        "       CASE WHEN x.forma_emissao <> 1 THEN erp_nfe.data_hora_nfe(x.data_contingencia::timestamp) END AS dhCont_B28,\n"
        "       CASE WHEN x.forma_emissao <> 1 THEN x.justificativa_contingencia END AS xJust_B29,\n"
        "       CASE WHEN x.emit_tipo_pessoa <> 'F' THEN x.emit_documento END AS CNPJ_C02,\n"
        "       CASE WHEN x.emit_tipo_pessoa = 'F' THEN x.emit_documento END AS CPF_C02a,\n"
        "       x.emit_nome AS xNome_C03, x.emit_fantasia AS xFant_C04, x.emit_logradouro AS xLgr_C06, x.emit_numero AS nro_C07,\n"
        "       x.emit_complemento AS xCpl_C08, x.emit_bairro AS xBairro_C09, x.emit_municipio AS cMun_C10, x.emit_cidade AS xMun_C11,\n"
        "       x.emit_uf AS UF_C12, x.emit_cep AS CEP_C13, '1058' AS cPais_C14, 'BRASIL' AS xPais_C15, x.emit_fone AS fone_C16,\n"
        "       x.emit_ie AS IE_C17, x.emit_iest AS IEST_C18, x.regime_tributario::text AS CRT_C21,\n"
        // A foreign recipient is identified by idEstrangeiro alone (the layout's choice between
        // CNPJ, CPF and idEstrangeiro); a recipient without any document is refused before.
        "       CASE WHEN x.dest_uf = 'EX' THEN NULL\n"
        "            WHEN length(trim(x.dest_documento)) = 14 THEN trim(x.dest_documento) END AS CNPJ_E02,\n"
        "       CASE WHEN x.dest_uf <> 'EX' AND length(trim(x.dest_documento)) BETWEEN 1 AND 13 THEN trim(x.dest_documento) END AS CPF_E03,\n"
        "       CASE WHEN x.dest_uf = 'EX' THEN coalesce(trim(x.dest_documento), ' ') END AS idEstrangeiro_E03a,\n"
        "       CASE WHEN x.identificacao_ambiente_nfe = 2 THEN 'NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'\n"
        "            ELSE x.nome_dest END AS xNome_E04,\n"
        "       x.dest_ind_ie::text AS indIEDest_E16a,\n"
        "       x.dest_logradouro AS xLgr_E06, x.dest_numero AS nro_E07, x.dest_complemento AS xCpl_E08, x.dest_bairro AS xBairro_E09,\n"
        "       x.dest_codigo_municipio AS cMun_E10, x.dest_municipio AS xMun_E11, x.dest_uf AS UF_E12, x.dest_cep AS CEP_E13,\n"
        "       x.dest_codigo_pais AS cPais_E14, x.dest_pais AS xPais_E15, x.dest_fone AS fone_E16,\n"
        "       CASE WHEN coalesce(trim(x.dest_ie), '') <> '' AND coalesce(x.dest_ind_ie, 1) NOT IN (9, 2) THEN trim(x.dest_ie) END AS IE_E17,\n"
        "       nullif(trim(x.dest_suframa), '') AS ISUF_E18,\n"
        "       substr(trim(x.cliente_email), 1, 60) AS email_E19,\n")
                    .arg(Vigente(QStringLiteral("2020.006"), QStringLiteral("1.10")),
                         Vigente(QStringLiteral("2020.006"), QStringLiteral("1.00")));
    // Base and value of the ICMS use the same test, so they drop to '0' together: either there is
    // no base, or the issuer has regime 1 and the invoice has no item of CST 900. That last fact
    // comes in as a parameter, read beforehand by gerarNFeTX2.
    s += QStringLiteral("       CASE WHEN %1 THEN '0' ELSE %2 END AS vBC_W03,\n").arg(semNota, D2(QStringLiteral("x.base_icms")));
    // The 3.x layout takes the ICMS total as stored; the other subtracts the FCP, which has its
    // own total in vFCP_W04h. With valor_icms 200.00 and valor_fcp 20.00 the field is '200.00' in
    // 3.x and '180.00' otherwise.
    s += QStringLiteral("       CASE WHEN %1 THEN '0' WHEN x.v3 THEN %2 ELSE %3 END AS vICMS_W04,\n")
             .arg(semNota, D2(QStringLiteral("x.valor_icms")), D2(QStringLiteral("x.valor_icms - coalesce(x.valor_fcp, 0)")));
    // The coalesce is inside the rounding, so an invoice without relief sends '0.00' here and not
    // a null.
    s += QStringLiteral("       %1 AS vICMSDeson_W04a,\n").arg(D2(QStringLiteral("coalesce(x.valor_icms_desonerado, 0)")));
    s += QStringLiteral("       %1 AS vBCST_W05,\n").arg(total.arg(QStringLiteral("base_icms_st")));
    // The same split for the substitution: outside the 3.x layout both FCP parts are taken out,
    // since they go in the two fields that follow. For 150.00 with 10.00 of FCP and 5.00 of
    // retained FCP the field is '135.00'.
    s += QStringLiteral("       CASE WHEN x.valor_icms_st IS NULL THEN '0' WHEN x.v3 THEN %1 ELSE %2 END AS vST_W06,\n")
             .arg(D2(QStringLiteral("x.valor_icms_st")),
                  D2(QStringLiteral("x.valor_icms_st - coalesce(x.valor_fcp_st, 0) - coalesce(x.valor_fcp_st_ret, 0)")));
    // NOT x.v3 is true only when a version is set and does not begin with 3. Without a version it
    // is null, so this field and the others under the same test come out null, while a plain CASE
    // WHEN x.v3 takes its ELSE branch.
    s += QStringLiteral("       CASE WHEN NOT x.v3 THEN %1 END AS vFCPST_W06a,\n").arg(D2(QStringLiteral("coalesce(x.valor_fcp_st, 0)")));
    s += QStringLiteral("       CASE WHEN NOT x.v3 THEN %1 END AS vFCPSTRet_W06b,\n").arg(D2(QStringLiteral("coalesce(x.valor_fcp_st_ret, 0)")));
    // The order of the pairs is the order of the columns, so a new field has to be put at its
    // place in the layout and not at the end. All of them share the null rule of `total`.
    for (const auto &[coluna, campo] : {std::pair{"valor_produtos", "vProd_W07"}, {"valor_frete", "vFrete_W08"},
                                       {"valor_seguro", "vSeg_W09"}, {"valor_desconto", "vDesc_W10"}, {"valor_ii", "vII_W11"},
                                       {"valor_ipi", "vIPI_W12"}})
        s += QStringLiteral("       %1 AS %2,\n").arg(total.arg(QLatin1String(coluna)), QLatin1String(campo));
    // A constant zero that exists only outside the 3.x layout. Its place between the IPI and PIS
    // totals is why the simple totals are written by two loops and not one.
    s += QStringLiteral("       CASE WHEN NOT x.v3 THEN '0.00' END AS vIPIDevol_W12a,\n");
    for (const auto &[coluna, campo] : {std::pair{"valor_pis", "vPIS_W13"}, {"valor_cofins", "vCOFINS_W14"},
                                       {"valor_outros", "vOutro_W15"}, {"valor_total", "vNF_W16"},
                                       {"valor_tot_trib", "vTotTrib_W16a"}})
        s += QStringLiteral("       %1 AS %2,\n").arg(total.arg(QLatin1String(coluna)), QLatin1String(campo));
    // A document of 14 characters goes as CNPJ and one of 1 to 13 as CPF; a carrier in 'EX' gets
    // neither but keeps its name and address. The state of a plate goes only with the plate
    // itself. The trailer's plate loses hyphens, spaces and dots, so 'abc-1d23' becomes 'ABC1D23',
    // and one made of nothing else becomes null. Its state is then looked up with the cleaned
    // plate.
    s += QStringLiteral(
             "       x.modalidade_frete::text AS modFrete_X02,\n"
             "       CASE WHEN coalesce(x.transp_uf, '') <> 'EX' AND length(trim(x.transp_documento)) = 14 THEN trim(x.transp_documento) END AS CNPJ_X04,\n"
             "       CASE WHEN coalesce(x.transp_uf, '') <> 'EX' AND length(trim(x.transp_documento)) BETWEEN 1 AND 13 THEN trim(x.transp_documento) END AS CPF_X05,\n"
             "       CASE WHEN NOT %1 THEN x.transp_nome END AS xNome_X06,\n"
             "       CASE WHEN NOT %1 THEN x.transp_ie END AS IE_X07,\n"
             "       CASE WHEN NOT %1 THEN x.transp_endereco END AS xEnder_X08,\n"
             "       CASE WHEN NOT %1 THEN x.transp_municipio END AS xMun_X09,\n"
             "       CASE WHEN NOT %1 THEN x.transp_uf END AS UF_X10,\n"
             "       CASE WHEN %2 THEN x.placa END AS placa_X19,\n"
             "       CASE WHEN %2 AND x.placa IS NOT NULL THEN x.uf_placa END AS UF_X20,\n"
             "       CASE WHEN %2 THEN x.rntc END AS RNTC_X21,\n"
             "       CASE WHEN %2 THEN %3 END AS placa_X23,\n"
             "       CASE WHEN %2 AND %3 IS NOT NULL THEN erp_fro.pkg_equipamento__uf_placa(%3) END AS UF_X24,\n")
             .arg(transpSemDoc, placas, reboque);
    // The three destination-state totals appear together, when valor_icms_inter_uf_destino is
    // above zero, with nulls among them written as '0.00'. Weights keep three decimals, so 12.5
    // gives '12.500'. An empty IMPRESSORA_EDOC becomes null. vFCP_W04h is the amount that
    // vICMS_W04 has subtracted.
    s += QStringLiteral(
             "       to_char(x.quantidade_volumes, 'FM999999999990') AS qVol_X27,\n"
             "       x.especie_volumes AS esp_X28,\n"
             "       x.marca_volumes AS marca_X29,\n"
             "       to_char(x.peso_liquido, 'FM999999999990.000') AS pesoL_X31,\n"
             "       to_char(x.peso_bruto, 'FM999999999990.000') AS pesoB_X32,\n"
             "       x.numero_lacre AS nLacre_X34,\n"
             "       x.informacoes_complementares AS infCpl_Z03,\n"
             "       nullif(:IMPRESSORA_EDOC, '') AS impressora,\n"
             "       x.id_dest::text AS idDest_B11a,\n"
             "       CASE WHEN coalesce(x.valor_icms_inter_uf_destino, 0) > 0 THEN %1 END AS vFCPUFDest_W04c,\n"
             "       CASE WHEN coalesce(x.valor_icms_inter_uf_destino, 0) > 0 THEN %2 END AS vICMSUFDest_W04e,\n"
             "       CASE WHEN coalesce(x.valor_icms_inter_uf_destino, 0) > 0 THEN %3 END AS vICMSUFRemet_W04g,\n"
             "       CASE WHEN x.v3 THEN NULL WHEN %4 THEN '0' ELSE %5 END AS vFCP_W04h,\n")
             .arg(D2(QStringLiteral("coalesce(x.valor_fcp_uf_destino, 0)")),
                  D2(QStringLiteral("coalesce(x.valor_icms_inter_uf_destino, 0)")),
                  D2(QStringLiteral("coalesce(x.valor_icms_uf_remetente, 0)")), fcpSuprimido,
                  D2(QStringLiteral("coalesce(x.valor_fcp, 0)")));
    // A non-zero ret_valor opens all six fields of the retained transport tax at once, so the
    // group is either offered whole or not at all. The CSRT id loses its leading zeros before it
    // is padded to two digits: '000001' becomes '1' and then '01', and an id made of zeros or a
    // missing one becomes '00'. Id and hash share the same conditions, so a missing hash takes the
    // id away as well.
    s += QStringLiteral(
             "       CASE WHEN coalesce(x.ret_valor, 0) <> 0 THEN %1 END AS vServ_X12,\n"
             "       CASE WHEN coalesce(x.ret_valor, 0) <> 0 THEN %2 END AS vBCRet_X13,\n"
             "       CASE WHEN coalesce(x.ret_valor, 0) <> 0 THEN %3 END AS pICMSRet_X14,\n"
             "       CASE WHEN coalesce(x.ret_valor, 0) <> 0 THEN %4 END AS vICMSRet_X15,\n"
             "       CASE WHEN coalesce(x.ret_valor, 0) <> 0 THEN x.ret_cfop END AS CFOP_X16,\n"
             "       CASE WHEN coalesce(x.ret_valor, 0) <> 0 THEN x.emit_municipio END AS cMunFG_X17,\n"
             "       CASE WHEN NOT x.v3 THEN x.resp_tecnico_cnpj END AS CNPJ_ZD02,\n"
             "       CASE WHEN NOT x.v3 THEN x.resp_tecnico_contato END AS XCONTATO_ZD04,\n"
             "       CASE WHEN NOT x.v3 THEN x.resp_tecnico_email END AS EMAIL_ZD05,\n"
             "       CASE WHEN NOT x.v3 THEN x.resp_tecnico_fone END AS FONE_ZD06,\n"
             // The CSRT's id goes only with its hash, two digits in this layout.
             "       CASE WHEN NOT x.v3 AND x.envia_hash_resp_tecnico = 1 AND %5 AND nullif(:HASHCSRT, '') IS NOT NULL\n"
             "            THEN lpad(coalesce(nullif(ltrim(trim(x.id_csrt_resp_tecnico), '0'), ''), '0'), 2, '0') END AS idCSRT_ZD08,\n"
             "       CASE WHEN NOT x.v3 AND x.envia_hash_resp_tecnico = 1 AND %5 THEN nullif(:HASHCSRT, '') END AS hashCSRT_ZD09,\n"
             "       x.id_nota_fiscal AS id_nota\n"
             "  FROM x")
             .arg(D2(QStringLiteral("x.ret_valor_servico")), D2(QStringLiteral("x.ret_base")),
                  D4(QStringLiteral("x.ret_aliquota")), D2(QStringLiteral("x.ret_valor")),
                  Vigente(QStringLiteral("2020.005"), QStringLiteral("1.20")));
    // Nothing in the text depends on the invoice: whatever varies is a column or a parameter. This
    // is what lets TagsNFe prepare it once and reuse it.
    return s;
}

// ---------------------------------------------------------------------------------------------
// Items

TQuery &TEscritorNFe::TagsNFe()
{
    // On the first call the query is created, each of its seven parameters gets a placeholder of
    // the right type, and the statement is prepared. gerarNFeTX2 replaces all seven before it
    // opens the query. A parameter added to the SQL must be added in both places, or a reused
    // statement would carry the value of the invoice before.
    if (!m_tagsNFe) {
        m_tagsNFe = std::make_shared<TQuery>(QStringLiteral("Q_TagsNFe"));
        m_tagsNFe->SQL.SetText(SqlTagsNFe());
        m_tagsNFe->ParamByName(QStringLiteral("ID_NOTA"))->SetAsInteger(0);
        m_tagsNFe->ParamByName(QStringLiteral("EXISTECST900"))->SetAsInteger(0);
        m_tagsNFe->ParamByName(QStringLiteral("IMPRESSORA_EDOC"))->SetAsString(QStringLiteral("-"));
        m_tagsNFe->ParamByName(QStringLiteral("NAO_ENVIA_TRANSP"))->SetAsInteger(0);
        m_tagsNFe->ParamByName(QStringLiteral("AMBIENTE"))->SetAsString(QStringLiteral("P"));
        m_tagsNFe->ParamByName(QStringLiteral("HASHCSRT"))->SetAsString(QStringLiteral("-"));
        m_tagsNFe->ParamByName(QStringLiteral("TP_AMB"))->SetAsInteger(0);
        m_tagsNFe->Prepare();
    }
    return *m_tagsNFe;
}

// Same pattern as TagsNFe. The reference returned is to the one item query the writer owns, so
// only one reading of items can be under way at a time.
TQuery &TEscritorNFe::TagsNFeItem()
{
    if (!m_tagsNFeItem) {
        m_tagsNFeItem = std::make_shared<TQuery>(QStringLiteral("Q_TagsNFeItem"));
        // SELECT * makes the function's column order matter: ValoresItem first looks for each
        // column at its place in ERP_COLUNAS_ITEM, and goes by name when it finds another there.
        m_tagsNFeItem->SQL.SetText(QStringLiteral(
            "SELECT * FROM erp_nfe.tx2_itens_nfe(:ID_NOTA_FISCAL, :AMBIENTE)"));
        // As in the header, these are typed placeholders for Prepare. ItensNFe puts the real
        // invoice and environment letter in.
        m_tagsNFeItem->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(0);
        m_tagsNFeItem->ParamByName(QStringLiteral("AMBIENTE"))->SetAsString(QStringLiteral("P"));
        m_tagsNFeItem->Prepare();
    }
    return *m_tagsNFeItem;
}

namespace {

// Import declarations belong to incoming invoices only: the invoice's direction (0 incoming).
std::shared_ptr<TQuery> ConsultaTipoDocumento(int idNota)
{
    // ConsultaDaNota binds the invoice's id to ID_NOTA unless another parameter name is given;
    // here the statement calls it ID, hence the last argument.
    return ConsultaDaNota(QStringLiteral("Q_TipoDocumentoNFe"),
                          QStringLiteral("SELECT tipo_documento FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = :ID"), idNota,
                          QStringLiteral("ID"));
}

// Whether any item of the invoice may have export parts (1) or none may (0): when none may, no
// item is asked for them.
std::shared_ptr<TQuery> ConsultaExisteExportacao(int idNota)
{
    // A coarse filter that must stay at least as wide as the queries behind it. Drawback acts and
    // export lines are reached through the item's own number, its order item or its service-note
    // item, and container entries through an outgoing 'EXP' category, so those are the conditions
    // tested here. A new source in gerarDetExportNFeTX2 that fits none of them would be skipped
    // for the whole invoice until it is added here.
    return ConsultaDaNota(QStringLiteral("Q_ExisteExportacaoItem"), QStringLiteral(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM erp_nfe.item_nota i\n"
        "                         WHERE i.id_nota_fiscal = :ID AND (i.numero_drawback IS NOT NULL\n"
        "                               OR i.sequencial_item_pedido IS NOT NULL OR i.sequencial_item_nota_servico IS NOT NULL))\n"
        "              OR EXISTS (SELECT 1 FROM erp_nfe.nota_fiscal n\n"
        "                           JOIN erp_ven.categoria_pedido c ON c.sequencial_categoria_pedido = n.categoria\n"
        "                          WHERE n.id_nota_fiscal = :ID AND n.tipo_documento = 1 AND c.sub_operacao = 'EXP'\n"
        "                            AND EXISTS (SELECT 1 FROM erp_nfe.item_nota i WHERE i.id_nota_fiscal = n.id_nota_fiscal))\n"
        "            THEN 1 ELSE 0 END"), idNota, QStringLiteral("ID"));
}

}  // namespace

// Binds the shared item query to an invoice without opening it. gerarNFeTX2 calls it to send the
// query ahead and EscreveItens calls it again before Open; both calls set the same two values for
// the same invoice.
TQuery &TEscritorNFe::ItensNFe(int idNota)
{
    TQuery &q = TagsNFeItem();
    q.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(idNota);
    q.ParamByName(QStringLiteral("AMBIENTE"))->SetAsString(LetraAmbiente());
    return q;
}

namespace {

// The columns of erp_nfe.tx2_itens_nfe.
#define ERP_COLUNAS_ITEM(X) \
    X(id_item_nota) X(v3) X(barra) X(codigo_produto) X(cean) X(codigo_barras) X(xprod) X(ncm) \
    X(cest) X(cbenef) X(cfop) X(ucom) X(tipo_devolucao) X(caixa) X(quantidade) X(quantidade_comercial) \
    X(qcom_caixa) X(valor_unitario) X(valor_unitario_comercial) X(vuncom_caixa) X(vprod) X(ceantrib) \
    X(cbarratrib) X(unidade_tributavel) X(quantidade_tributavel) X(valor_unitario_tributavel) \
    X(valor_frete) X(valor_seguro) X(valor_desconto) X(valor_outros) X(ind_tot) X(info_adicional) X(sn) \
    X(origem) X(cst) X(mod_bc) X(csosn) X(icms_proprio) X(base_icms) X(picms) X(vicms) X(fcp) \
    X(base_fcp) X(aliquota_fcp) X(valor_fcp) X(st_proprio) X(base_fcp_st) X(aliquota_fcp_st) \
    X(valor_fcp_st) X(retido) X(aliquota_st_consumidor) X(valor_icms_substituto) X(base_fcp_st_ret) \
    X(aliquota_fcp_st_ret) X(valor_fcp_st_ret) X(desonerado) X(valor_icms_desonerado) X(st) X(mod_bc_st) \
    X(mva_st) X(base_icms_st) X(valor_icms_st) X(picmsst) X(vicmsst) X(predbc) X(predbcst) X(motdesicms) \
    X(diferido) X(valor_icms_operacao) X(percentual_diferimento) X(valor_icms_diferido) \
    X(base_st_retido) X(valor_st_retido) X(aliquota_credito_sn) X(valor_credito_sn) X(cenq) X(cst_ipi) \
    X(tag_ipi) X(base_ipi) X(aliquota_ipi) X(valor_ipi) X(ii) X(base_ii) X(despesas_aduaneiras) \
    X(valor_ii) X(valor_iof) X(cst_pis) X(base_pis) X(aliquota_pis) X(valor_pis) X(valiqprod_pis) \
    X(cst_cofins) X(base_cofins) X(aliquota_cofins) X(valor_cofins) X(valiqprod_cofins) \
    X(valor_tot_trib) X(anp) X(ufcons) X(codigo_anp) X(descricao_anp) X(nrecopi) X(difal) \
    X(base_uf_dest) X(valor_fcp_uf_dest) X(perc_fcp_uf_dest) X(aliquota_interna_uf_dest) \
    X(aliquota_interestadual) X(perc_partilha) X(valor_icms_uf_dest) X(valor_icms_uf_remet) X(xped) \
    X(item_pedido_cliente)

// The rows of erp_nfe.tx2_itens_nfe: each value of the current row as the server sent it (UTF-8;
// a null view for a null), read when first asked for and kept until the next row.
class ValoresItem {
    // The list macro expands to one constant a column, starting at zero, and kColunas ends up as
    // their count. The arrays and the bitset below are sized by it, so a column added to the list
    // needs no other change here.
    enum Coluna {
#define ERP_ENUM(n) k_##n,
        ERP_COLUNAS_ITEM(ERP_ENUM)
#undef ERP_ENUM
        kColunas
    };

public:
    // Needs a query that is already open, since it looks at the fields of the result. The object
    // keeps pointers to those fields and does not own them, so the query must outlive it.
    explicit ValoresItem(const TQuery &q)
    {
        // The function's columns come in this order: each is taken at its place when its name is
        // there, by its name otherwise.
        const int n = q.FieldCount();
        // Counts places in the macro's list, not fields found. When the server's function gains a
        // column in the middle, the later ones no longer match at their place and are found by
        // name.
        int i = 0;
// Expanded once for each listed column. The bound i < n is tested before the field is touched, so
// a result with fewer columns than the list goes to the lookup by name and not past the end.
#define ERP_CAMPO(nome)                                                                              \
        m_campos[std::size_t(i)] = i < n && q.Fields[i]->FieldName().compare(QLatin1StringView(#nome), \
                                                                            Qt::CaseInsensitive) == 0 \
                                       ? q.Fields[i]                                                 \
                                       : q.FieldByName(QStringLiteral(#nome));                       \
        ++i;
        ERP_COLUNAS_ITEM(ERP_CAMPO)
#undef ERP_CAMPO
    }
    // The query has moved to another row.
    void novaLinha() { m_lidos.reset(); }

// Makes one accessor a column, so c.ncm() is the NCM of the current row. The view points into the
// row's data or into m_copias and must not be kept once the query moves on.
#define ERP_VALOR(n) QByteArrayView n() const { return valor(k_##n); }
    ERP_COLUNAS_ITEM(ERP_VALOR)
#undef ERP_VALOR

private:
    QByteArrayView valor(Coluna c) const
    {
        // The bit, and not the view, says whether a column has been read. A null is therefore
        // remembered too and is not fetched a second time.
        if (!m_lidos.test(c)) {
            const TField *f = m_campos[c];
            if (!f->FetchedUtf8(m_valores[c])) {  // a value the program has set: its text
                // The view needs bytes that stay alive, and m_copias holds them. A null field is
                // stored as a null QByteArray, whose view is null as well, so the null test of the
                // line writers still works.
                m_copias[c] = f->IsNull() ? QByteArray() : f->AsBytes();
                m_valores[c] = m_copias[c];
            }
            m_lidos.set(c);
        }
        return m_valores[c];
    }
    // Pointers borrowed from the query, filled once by the constructor and valid for all its rows.
    std::array<const TField *, kColunas> m_campos{};
    // Mutable, as are the copies and the bits, because reading a value through a const object
    // fills the cache. An entry has meaning only while its bit in m_lidos is set.
    mutable std::array<QByteArrayView, kColunas> m_valores{};
    mutable std::array<QByteArray, kColunas> m_copias{};
    mutable std::bitset<kColunas> m_lidos;
};

// The field lines of one item, a null value not written.
class LinhasItem {
public:
    // Keeps a reference to the caller's list and appends to it, so the order of the calls is the
    // order of the lines. The list must outlive this object.
    explicit LinhasItem(QStringList &lista) : m_lista(lista) {}

    static bool nulo(QByteArrayView v) { return v.isNull(); }
    // Booleans come as the server's text, "t" or "f". A null is neither, so sim and nao are not
    // opposites of each other and a flag without a value switches off the branches of both.
    static bool sim(QByteArrayView v) { return v == "t"; }
    static bool nao(QByteArrayView v) { return v == "f"; }
    // Equal to one of `valores` (a null is none of them).
    static bool em(QByteArrayView v, std::initializer_list<const char *> valores)
    {
        // Needed before the comparisons, because a null view compares equal to an empty one.
        // foraDe repeats the null test for the opposite answer, so a null is neither inside nor
        // outside a list.
        if (v.isNull())
            return false;
        for (const char *x : valores)
            if (v == x)
                return true;
        return false;
    }
    // Not null and none of `valores`.
    static bool foraDe(QByteArrayView v, std::initializer_list<const char *> valores) { return !v.isNull() && !em(v, valores); }
    // The value rounded; a null string for a null.
    static QString arredondado(QByteArrayView v, int casas)
    {
        // The null QString is a signal to linha, which writes no line for it.
        return v.isNull() ? QString() : edoc::ArredondaDecimal(v, casas);
    }
    // The value rounded, zero for a null.
    static QString arredondadoOuZero(QByteArrayView v, int casas)
    {
        // For fields that must go with their group even when nothing is stored: a null becomes a
        // zero with the requested decimals, as in "0.00" for two.
        return edoc::ArredondaDecimal(v.isNull() ? QByteArrayView("0") : v, casas);
    }

    void linha(QLatin1StringView nome, const QString &valor)
    {
        // Only a null string is left out. An empty one that is not null still writes "NAME=" with
        // nothing after the sign.
        if (valor.isNull())
            return;
        QString l;
        // Room for name, sign and value is reserved at once, so the three appends need no further
        // allocation.
        l.reserve(nome.size() + 1 + valor.size());
        l.append(nome).append(QLatin1Char('=')).append(valor);
        m_lista.append(std::move(l));
    }
    // "NAME=" and the UTF-8 value, made one string at once: a value in ASCII (nearly every one)
    // widened straight into the line, any other decoded.
    void linha(QLatin1StringView nome, QByteArrayView valor)
    {
        // Sized as if each byte were one character, which is true for ASCII: "CFOP_I08", the sign
        // and "5102" make 8 + 1 + 4 = 13. UTF-8 text with other characters has more bytes than
        // characters, so that string is discarded and the line is decoded anew below. A null view
        // is not tested here and would give an empty value; the callers that may have one test it
        // first.
        QString l(nome.size() + 1 + valor.size(), Qt::Uninitialized);
        char16_t *d = reinterpret_cast<char16_t *>(l.data());
        // The result is not looked at, so field names must be plain ASCII.
        Alarga(d, nome.data(), nome.size());
        d[nome.size()] = u'=';
        if (Alarga(d + nome.size() + 1, valor.data(), valor.size())) {
            m_lista.append(std::move(l));
            return;
        }
        // Name, sign and value are joined as bytes so that a single decoding produces the line. Up
        // to 256 bytes stay on the stack.
        QVarLengthArray<char, 256> u;
        u.append(nome.data(), nome.size());
        u.append('=');
        u.append(valor.data(), valor.size());
        m_lista.append(QString::fromUtf8(u.data(), u.size()));
    }
    // Latin-1 characters copied as UTF-16; false when one is not ASCII (the bytes are then UTF-8
    // of something else).
    static bool Alarga(char16_t *d, const char *s, qsizetype n)
    {
        // Counts the characters done. It is shared by both loops: with 13 characters the block
        // loop takes 8 and the loop after it the other 5. Where SSE2 is not available the second
        // loop does them all.
        qsizetype k = 0;
        unsigned char todos = 0;
#if defined(__SSE2__)
        // Eight at a time: each byte beside a zero byte.
        for (; k + 8 <= n; k += 8) {
            // Loads exactly eight bytes into the low half and zeroes the high half, so nothing
            // past the block is read. Interleaving with zeros turns the byte 0x41 into the 16-bit
            // unit 0x0041.
            const __m128i oito = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(s + k));
            // The mask collects the top bit of each byte, and a set one means a byte outside
            // ASCII. The target is then only partly written, so a caller that gets false must
            // discard or rewrite it.
            if (_mm_movemask_epi8(oito) != 0)
                return false;
            _mm_storeu_si128(reinterpret_cast<__m128i *>(d + k), _mm_unpacklo_epi8(oito, _mm_setzero_si128()));
        }
#endif
        // ORs the bytes together and tests the top bit once after the loop. An empty input leaves
        // the accumulator at zero and returns true, which is right for an empty value.
        for (; k < n; ++k) {
            todos |= static_cast<unsigned char>(s[k]);
            d[k] = static_cast<unsigned char>(s[k]);
        }
        return todos < 0x80;
    }
    // The value as the server sent it (numbers, codes, texts it has formatted).
    void texto(QLatin1StringView nome, QByteArrayView v)
    {
        // Unlike valor, this applies no trimming and no line-break rule, so it suits values whose
        // text the server has built and not free text typed by users.
        if (!v.isNull())
            linha(nome, v);
    }
    // A stored text, as the field lines write every value: as it came when it is one line whose
    // ends are printable ASCII (nothing to trim), else by the field lines' rule.
    void valor(QLatin1StringView nome, QByteArrayView v)
    {
        // A null writes no line at all, whereas an empty text goes through the quick path and
        // writes "NAME=".
        if (v.isNull())
            return;
        // The cast matters: where char is signed, a byte of 0x80 or more would be negative and
        // would compare as less than a space.
        const auto limpa = [](char ch) { return static_cast<unsigned char>(ch) > ' ' && static_cast<unsigned char>(ch) < 0x80; };
        // The empty test comes first because front and back need at least one byte. Only the ends
        // and line breaks matter: "AÇO 10" begins and ends in ASCII and goes straight to linha,
        // while " AÇO" goes through ValorTX2. A line break inside would otherwise split one field
        // over two lines.
        if (v.isEmpty() || (limpa(v.front()) && limpa(v.back()) && !std::memchr(v.data(), '\n', std::size_t(v.size()))
                            && !std::memchr(v.data(), '\r', std::size_t(v.size()))))
            linha(nome, v);
        else
            linha(nome, edoc::ValorTX2(QString::fromUtf8(v)));
    }
    // Does the work of arredondado followed by linha without the string between them: the number
    // is rounded into a buffer on the stack and widened directly into the line. The result of the
    // last Alarga is checked because the input is not guaranteed to be a number.
    void numero(QLatin1StringView nome, QByteArrayView v, int casas)
    {
        if (v.isNull())
            return;
        QVarLengthArray<char, 256> n;
        edoc::AcrescentaArredondado(n, v, casas);
        QString l(nome.size() + 1 + n.size(), Qt::Uninitialized);
        char16_t *d = reinterpret_cast<char16_t *>(l.data());
        Alarga(d, nome.data(), nome.size());
        d[nome.size()] = u'=';
        if (!Alarga(d + nome.size() + 1, n.data(), n.size()))  // not a number: its bytes as Latin-1
            for (qsizetype k = 0; k < n.size(); ++k)
                d[nome.size() + 1 + k] = static_cast<unsigned char>(n[k]);
        m_lista.append(std::move(l));
    }
    // Only when it is not zero once rounded.
    void naoZero(QLatin1StringView nome, QByteArrayView v, int casas)
    {
        // A rounded zero consists of zeros and one point, so its count of zeros plus one equals
        // its length: "0.00" has 3 + 1 = 4 and is left out. "0.50" has 2 + 1 = 3 against 4 and
        // "10.00" has 3 + 1 = 4 against 5, so both are written. An amount of 0.004 rounds to zero
        // first and goes the same way as a stored zero.
        const QString r = arredondado(v, casas);
        if (!r.isNull() && r.count(QLatin1Char('0')) + 1 != r.size())
            linha(nome, r);
    }

private:
    // A reference and not a copy: the lines land directly in the document or in the separate item
    // list of gerarNFeTX2.
    QStringList &m_lista;
};

// The lines of PIS or COFINS (the two taxes' groups have the same fields under their own names:
// situation, base, rate, value, quantity base, value a unit): base and rate unless the situation
// is 03, 04 or 06 to 09, the value unless 04 or 06 to 09, the quantity and the value a unit for
// situation 03.
void LinhasContribuicao(LinhasItem &l, const std::array<QLatin1StringView, 6> &nomes, QByteArrayView cst,
                        QByteArrayView base, QByteArrayView aliquota, QByteArrayView valor, QByteArrayView quantidade,
                        QByteArrayView valorUnidade)
{
    // Three independent tests give the combinations. Situation 01 writes base, rate and value; 03
    // writes value, quantity and value a unit; 06 writes nothing but itself. A null situation
    // writes nothing at all, because valor skips it and foraDe and em are both false for a null.
    l.valor(nomes[0], cst);
    if (LinhasItem::foraDe(cst, {"03", "04", "06", "07", "08", "09"})) {
        l.numero(nomes[1], base, 2);
        l.numero(nomes[2], aliquota, 4);
    }
    if (LinhasItem::foraDe(cst, {"04", "06", "07", "08", "09"}))
        l.numero(nomes[3], valor, 2);
    if (LinhasItem::em(cst, {"03"})) {
        l.numero(nomes[4], quantidade, 4);
        l.texto(nomes[5], valorUnidade);
    }
}

// The item's lines: product, ICMS with its substitution, relief, deferral and FCP parts, Simples
// Nacional credit, IPI, import tax, PIS, COFINS, fuel, RECOPI, interstate destination share and
// the customer's order. v3: the layout of version 3; neither v3 nor its opposite when no version
// is set (neither layout's own fields then). nItem: the item's number, its place in the invoice.
void EscreveLinhasItem(LinhasItem &l, const ValoresItem &c, QByteArrayView nItem)
{
    using L = LinhasItem;
    using N = QLatin1StringView;
    // Two separate flags, because a row without a version sets neither. Fields in an else branch
    // of v3 are still written in that case, while those under v4 are not.
    const bool v3 = L::sim(c.v3()), v4 = L::nao(c.v3());
    // With tipo_devolucao "V" the commercial and taxable quantities are sent as 0. The unit values
    // and the product's total are still written from their columns.
    const bool devolucaoValor = L::em(c.tipo_devolucao(), {"V"});
    // In this case quantity and unit value come from two columns that the server has already
    // formatted, which is why they go through texto and not through numero.
    const bool caixa = L::sim(c.caixa());
    // One flag for both bar code fields, so the commercial and the taxable code are offered
    // together.
    const bool barra = L::sim(c.barra());
    // product
    l.texto(N("NITEM_H02"), nItem);
    l.valor(N("CPROD_I02"), c.codigo_produto());
    l.valor(N("CEAN_I03"), c.cean());
    if (barra)
        l.valor(N("CBARRA_I03A"), c.codigo_barras());
    l.valor(N("XPROD_I04"), c.xprod());
    l.valor(N("NCM_I05"), c.ncm());
    l.valor(N("CEST_I05C"), c.cest());
    if (v4) {
        // The scale indicator goes only with a CEST that has something other than spaces; a null
        // or empty one gives an empty range and no line. Calling cest() for begin and again for
        // end is sound because both calls return the same cached view.
        if (std::any_of(c.cest().begin(), c.cest().end(), [](char ch) { return ch != ' '; }))
            l.linha(N("INDESCALA_I05D"), QByteArrayView("S"));
        l.valor(N("CBENEF_I05F"), c.cbenef());
    }
    l.valor(N("CFOP_I08"), c.cfop());
    l.valor(N("UCOM_I09"), c.ucom());
    // The order of the tests is the priority: a value-only return beats the layout, and the 3.x
    // layout beats the box quantity. An item with tipo_devolucao "V" and caixa set therefore sends
    // 0 and not qcom_caixa.
    if (devolucaoValor)
        l.linha(N("QCOM_I10"), QByteArrayView("0"));
    else if (v3)
        l.numero(N("QCOM_I10"), c.quantidade(), 4);
    else if (caixa)
        l.texto(N("QCOM_I10"), c.qcom_caixa());
    else
        l.numero(N("QCOM_I10"), c.quantidade_comercial(), 4);
    // Chosen by the same layout and box tests as the quantity, so that the two describe the same
    // unit. Unit values keep ten decimals where quantities keep four.
    if (v3)
        l.numero(N("VUNCOM_I10A"), c.valor_unitario(), 10);
    else if (caixa)
        l.texto(N("VUNCOM_I10A"), c.vuncom_caixa());
    else
        l.numero(N("VUNCOM_I10A"), c.valor_unitario_comercial(), 10);
    l.texto(N("VPROD_I11"), c.vprod());
    l.valor(N("CEANTRIB_I12"), c.ceantrib());
    // The codes are written after their GTIN counterparts, here after cEANTrib, under the flag
    // used for the first one.
    if (barra)
        l.valor(N("CBARRATRIB_I12A"), c.cbarratrib());
    l.valor(N("UTRIB_I13"), c.unidade_tributavel());
    // Follows the commercial quantity: when that one is forced to 0 this one is too, whatever
    // quantidade_tributavel holds.
    if (devolucaoValor)
        l.linha(N("QTRIB_I14"), QByteArrayView("0"));
    else
        l.numero(N("QTRIB_I14"), c.quantidade_tributavel(), 4);
    // Written for a value-only return as well, since the test above covers the quantity alone.
    l.numero(N("VUNTRIB_I14A"), c.valor_unitario_tributavel(), 10);
    // freight, insurance, discount and other expenses only when there are any (the layout
    // refuses a zero in these fields)
    l.naoZero(N("VFRETE_I15"), c.valor_frete(), 2);
    l.naoZero(N("VSEG_I16"), c.valor_seguro(), 2);
    l.naoZero(N("VDESC_I17"), c.valor_desconto(), 2);
    l.naoZero(N("VOUTRO_I17A"), c.valor_outros(), 2);
    // Sent as the server gives it; a null leaves the field out.
    l.texto(N("INDTOT_I17B"), c.ind_tot());
    l.valor(N("INFADPROD_V01"), c.info_adicional());
    // ICMS
    const bool sn = L::sim(c.sn());
    // The origin is forced to 0 when the sn flag is set and when the stored origin is 9. In the
    // remaining cases it goes as it came, and a null origin writes no line.
    if (sn || L::em(c.origem(), {"9"}))
        l.linha(N("ORIG_N11"), QByteArrayView("0"));
    else
        l.texto(N("ORIG_N11"), c.origem());
    // The CST is held back when sn is set, but the tests further down still look at the column
    // itself, so it keeps steering which groups are written.
    if (!sn)
        l.valor(N("CST_N12"), c.cst());
    // Two conditions must hold: a CST that is present and outside the list, and either no CSOSN or
    // 900. CST 00 without a CSOSN sends the mode, CST 60 does not, and neither does CST 00
    // together with CSOSN 102.
    if (L::foraDe(c.cst(), {"30", "40", "41", "50", "60"}) && (L::nulo(c.csosn()) || L::em(c.csosn(), {"900"})))
        l.texto(N("MODBC_N13"), c.mod_bc());
    // Whether the item has its own ICMS is decided by the server's function. Within the group a
    // null column still drops its own line.
    if (L::sim(c.icms_proprio())) {
        l.numero(N("VBC_N15"), c.base_icms(), 2);
        l.numero(N("PICMS_N16"), c.picms(), 4);
        l.numero(N("VICMS_N17"), c.vicms(), 2);
    }
    // The two lists differ by CST 00, which sends the FCP rate and value but not their base. A CST
    // outside both lists writes nothing even though the flag is set.
    if (L::sim(c.fcp())) {
        if (L::em(c.cst(), {"10", "20", "51", "70", "90"}))
            l.numero(N("VBCFCP_N17A"), c.base_fcp(), 2);
        if (L::em(c.cst(), {"00", "10", "20", "51", "70", "90"})) {
            l.numero(N("PFCP_N17B"), c.aliquota_fcp(), 4);
            l.numero(N("VFCP_N17C"), c.valor_fcp(), 2);
        }
    }
    // These three belong to the layout that separates the FCP of the substitution, so they need v4
    // besides the server's flag.
    if (v4 && L::sim(c.st_proprio())) {
        l.numero(N("VBCFCPST_N23A"), c.base_fcp_st(), 2);
        l.numero(N("PFCPST_N23B"), c.aliquota_fcp_st(), 4);
        l.numero(N("VFCPST_N23D"), c.valor_fcp_st(), 2);
    }
    // CST 60: the retained base, the consumer's rate and the retained value go together, or none
    const bool cst60 = L::em(c.cst(), {"60"});
    // Read once because it is used in two places: here for the consumer's rate, and after the
    // deferral for the retained base and value. Both must see the same answer for the group to be
    // complete.
    const bool retido = L::sim(c.retido());
    if (v4 && cst60) {
        if (retido) {
            // Rounded with zero for a null, unlike the substitute's value on the next line, which
            // is left out when it is null. The rate may not be missing while the retained base and
            // value are sent.
            l.linha(N("PST_N26A"), L::arredondadoOuZero(c.aliquota_st_consumidor(), 4));
            l.numero(N("VICMSSUBSTITUTO_N26B"), c.valor_icms_substituto(), 2);
        }
        // These do not depend on retido: an item of CST 60 sends whichever of the three retained
        // FCP values are not null.
        l.numero(N("VBCFCPSTRET_N27A"), c.base_fcp_st_ret(), 2);
        l.numero(N("PFCPSTRET_N27B"), c.aliquota_fcp_st_ret(), 4);
        l.numero(N("VFCPSTRET_N27D"), c.valor_fcp_st_ret(), 2);
    }
    // the relief: the groups of the layout that carry vICMSDeson also carry its reason
    if (v4 && L::sim(c.desonerado()))
        l.numero(N("VICMSDESON_N28A"), c.valor_icms_desonerado(), 2);
    // Inside the group each part has its own condition: the added-value margin goes with mode 4
    // only, and base and rate only when there is a substitution amount.
    if (L::sim(c.st())) {
        l.texto(N("MODBCST_N18"), c.mod_bc_st());
        if (L::em(c.mod_bc_st(), {"4"}))
            l.numero(N("PMVAST_N19"), c.mva_st(), 4);
        // valor_icms_st serves here as a test and is not written. The amount sent is the column
        // vicmsst, a different one despite the similar name.
        if (!L::nulo(c.valor_icms_st())) {
            l.numero(N("VBCST_N21"), c.base_icms_st(), 2);
            l.numero(N("PICMSST_N22"), c.picmsst(), 4);
        }
        l.numero(N("VICMSST_N23"), c.vicmsst(), 2);
    }
    // The reductions and the reason for the relief have no flag of their own: the server's
    // function gives a null when they do not apply, and texto then writes nothing.
    l.texto(N("PREDBC_N14"), c.predbc());
    l.texto(N("PREDBCST_N20"), c.predbcst());
    l.texto(N("MOTDESICMS_N28"), c.motdesicms());
    // In the deferral group the deferred value is filled with zero when it is null, so it goes
    // whenever the flag is set. The operation's value and the percentage are left out when they
    // are null.
    if (L::sim(c.diferido())) {
        l.numero(N("VICMSOP_N16A"), c.valor_icms_operacao(), 2);
        l.numero(N("PDIF_N16B"), c.percentual_diferimento(), 4);
        l.linha(N("VICMSDIF_N16C"), L::arredondadoOuZero(c.valor_icms_diferido(), 2));
    }
    // Not limited to one layout, unlike the consumer's rate above, so an item of the 3.x layout
    // sends these two as well. Nulls become zeros to keep the pair whole.
    if (cst60 && retido) {
        l.linha(N("VBCSTRET_N26"), L::arredondadoOuZero(c.base_st_retido(), 2));
        l.linha(N("VICMSSTRET_N27"), L::arredondadoOuZero(c.valor_st_retido(), 2));
    }
    // The 3.x layout has the relief under another field name, N27A in place of N28A, and here
    // without the desonerado flag. The flags v3 and v4 cannot both be true, so an item gets at
    // most one of the two.
    if (v3)
        l.numero(N("VICMSDESON_N27A"), c.valor_icms_desonerado(), 2);
    // Written whenever the column has a value, without looking at sn; the null test inside valor
    // decides.
    l.valor(N("CSOSN_N12A"), c.csosn());
    // For 101 and 201 the credit's rate and value are required, so nulls become zeros. For 900 the
    // credit is optional and zeros are left out. With a null rate, 101 sends a rate of zero while
    // 900 sends no line for it.
    if (L::em(c.csosn(), {"101", "201", "900"})) {
        if (L::em(c.csosn(), {"900"})) {
            l.naoZero(N("PCREDSN_N29"), c.aliquota_credito_sn(), 4);
            l.naoZero(N("VCREDICMSSN_N30"), c.valor_credito_sn(), 2);
        } else {
            l.linha(N("PCREDSN_N29"), L::arredondadoOuZero(c.aliquota_credito_sn(), 4));
            l.linha(N("VCREDICMSSN_N30"), L::arredondadoOuZero(c.valor_credito_sn(), 2));
        }
    }
    // IPI and import tax
    l.valor(N("CENQ_O06"), c.cenq());
    l.valor(N("CST_O09"), c.cst_ipi());
    // The classification code and the situation go for any item that has them, while base, rate
    // and value need tag_ipi to be 07.
    if (L::em(c.tag_ipi(), {"07"})) {
        l.numero(N("VBC_O10"), c.base_ipi(), 2);
        l.numero(N("PIPI_O13"), c.aliquota_ipi(), 4);
        l.numero(N("VIPI_O14"), c.valor_ipi(), 2);
    }
    // The flag opens the import tax group, and each of its four amounts still needs a value of its
    // own to be written.
    if (L::sim(c.ii())) {
        l.numero(N("VBC_P02"), c.base_ii(), 2);
        l.numero(N("VDESPADU_P03"), c.despesas_aduaneiras(), 2);
        l.numero(N("VII_P04"), c.valor_ii(), 2);
        l.numero(N("VIOF_P05"), c.valor_iof(), 2);
    }
    // PIS and COFINS
    LinhasContribuicao(l, {N("CST_Q06"), N("VBC_Q07"), N("PPIS_Q08"), N("VPIS_Q09"), N("QBCPROD_Q10"), N("VALIQPROD_Q11")},
                       c.cst_pis(), c.base_pis(), c.aliquota_pis(), c.valor_pis(), c.quantidade(), c.valiqprod_pis());
    // The names are ordered by role and not by field code: the value (S11) stands before the
    // quantity (S09), because LinhasContribuicao picks them by position. Both contributions take
    // the quantity from the same column, c.quantidade().
    LinhasContribuicao(l, {N("CST_S06"), N("VBC_S07"), N("PCOFINS_S08"), N("VCOFINS_S11"), N("QBCPROD_S09"),
                           N("VALIQPROD_S10")},
                       c.cst_cofins(), c.base_cofins(), c.aliquota_cofins(), c.valor_cofins(), c.quantidade(), c.valiqprod_cofins());
    // taxes' total, fuel, RECOPI, interstate destination share, the customer's order
    if (L::nulo(c.valor_tot_trib()))
        l.linha(N("VTOTTRIB_M02"), QByteArrayView("0"));
    else
        l.numero(N("VTOTTRIB_M02"), c.valor_tot_trib(), 2);
    // The consumption state, code and description of the fuel go under one flag from the server.
    // The code is sent untouched and the other two pass through the text rule.
    if (L::sim(c.anp())) {
        l.valor(N("UFCONS_LA06"), c.ufcons());
        l.texto(N("CPRODANP_LA02"), c.codigo_anp());
        l.valor(N("DESCANP_LA03"), c.descricao_anp());
    }
    // No flag here: an item without the number has a null, and that alone leaves the line out.
    l.valor(N("NRECOPI_LB01"), c.nrecopi());
    if (L::sim(c.difal())) {
        l.numero(N("VBCUFDEST_NA03"), c.base_uf_dest(), 2);
        // The FCP base is sent only when the FCP value is still above zero after rounding: 0.004
        // becomes "0.00" and leaves it out. There is no separate column for it, so it repeats
        // base_uf_dest.
        if (v4 && L::arredondadoOuZero(c.valor_fcp_uf_dest(), 2) != QLatin1String("0.00"))
            l.numero(N("VBCFCPUFDEST_NA04"), c.base_uf_dest(), 2);
        l.numero(N("PFCPUFDEST_NA05"), c.perc_fcp_uf_dest(), 4);
        l.numero(N("PICMSUFDEST_NA07"), c.aliquota_interna_uf_dest(), 4);
        // The interstate rate takes two decimals, while the other percentages of this group take
        // four.
        l.numero(N("PICMSINTER_NA09"), c.aliquota_interestadual(), 2);
        l.numero(N("PICMSINTERPART_NA11"), c.perc_partilha(), 4);
        l.numero(N("VFCPUFDEST_NA13"), c.valor_fcp_uf_dest(), 2);
        l.numero(N("VICMSUFDEST_NA15"), c.valor_icms_uf_dest(), 2);
        l.numero(N("VICMSUFREMET_NA17"), c.valor_icms_uf_remet(), 2);
    }
    l.valor(N("XPED_I60"), c.xped());
    // the customer's item (else the item's number) in six digits: padded with zeros on the
    // left, a longer one cut to its first six characters
    const QByteArrayView item = c.item_pedido_cliente().isNull() ? nItem : c.item_pedido_cliente();
    // nItem is never null when EscreveItens calls, so an item without a customer's reference falls
    // back to its place in the invoice: the seventh sends "000007".
    if (!item.isNull()) {
        // The cut comes before the padding: "12345678" becomes "123456" and "12" becomes "000012".
        // An empty reference that is not null counts as present and gives six zeros.
        QString n = QString::fromLatin1(item.first(qMin<qsizetype>(item.size(), 6)));
        l.linha(N("NITEMPED_I61"), n.rightJustified(6, QLatin1Char('0')));
    }
}

}  // namespace


// Answers two questions for the whole invoice so that EscreveItens can skip the per-item queries
// that cannot find anything. gerarNFeTX2 calls it as the item rows arrive, or just before writing
// the items if that did not happen.
TEscritorNFe::TPartesItens TEscritorNFe::LePartesItens(int idNota)
{
    TPartesItens partes;
    const auto exporta = ConsultaExisteExportacao(idNota);
    exporta->Open();
    // The statement is a bare CASE over EXISTS, so it gives one row for any id, and reading the
    // first field needs no test for an empty result.
    partes.exportacao = exporta->Fields[0]->AsInteger() > 0;
    exporta->Close();
    const auto tipo = ConsultaTipoDocumento(idNota);
    tipo->Open();
    // Unknown counts as incoming: with no row or a null direction the declarations are asked for.
    // gerarDINFeTX2 checks the direction again in its own query, so the wide answer costs queries
    // but adds no lines.
    partes.importacao = tipo->IsEmpty() || tipo->Fields[0]->IsNull() || tipo->Fields[0]->AsInteger() == 0;
    tipo->Close();
    return partes;
}

// Writes one INCLUIRITEM to SALVARITEM block for each row into whichever list it is given, the
// document or the separate one of gerarNFeTX2. With both parts false it runs no statement besides
// the item query, which is why that case can be handled while the other queries are still
// arriving.
void TEscritorNFe::EscreveItens(QStringList &lista, int idNota, TPartesItens partes)
{
    // Each item's values come from the server (erp_nfe.tx2_itens_nfe) as stored; its field lines
    // are written here.
    const bool importacao = partes.importacao, exportacao = partes.exportacao;
    TQuery *q = &ItensNFe(idNota);
    // Set up before Open, so its scope covers the opening and the whole loop, including an
    // exception thrown by any of the item's parts.
    Fecha fecha{*q};
    q->Open();
    LinhasItem linhas(lista);
    // Must come after Open, because the constructor matches the columns against the fields of the
    // result.
    ValoresItem valores(*q);
    // Looked up once, not in each turn of the loop; the field follows the query's current row.
    const TField *campoItem = q->FieldByName(QStringLiteral("id_item_nota"));
    // Only a hint that avoids growing the list again and again. More lines than that are still
    // appended correctly.
    lista.reserve(lista.size() + q->RecordCount() * 64);  // an item writes some fifty lines
    // The items come in item order: each one's number is its place.
    char numero[24];
    // The counter starts at 1 and moves together with the query, so numbers have no gaps and do
    // not depend on id_item_nota.
    for (qint64 n = 1; !q->Eof(); q->Next(), ++n) {
        lista << QStringLiteral("INCLUIRITEM");
        // Must run before any column of the new row is read. Otherwise the cached views of the
        // previous row would be written as this item's values.
        valores.novaLinha();
        // A signed 64-bit number needs at most 20 characters, so 24 always suffice and the error
        // code is not examined. The text is not terminated, and its length comes from the returned
        // pointer.
        const auto fim = std::to_chars(numero, numero + sizeof numero, n).ptr;
        EscreveLinhasItem(linhas, valores, QByteArrayView(numero, fim - numero));
        const int item = campoItem->AsInteger();
        // The parts are written after the item's own fields and before SALVARITEM, which is what
        // ties them to this item. They run statements of their own while the item query is still
        // open.
        if (importacao)
            gerarDINFeTX2(lista, item);
        if (exportacao) {
            gerarExportacaoItemNFeTX2(lista, item);
            gerarDetExportNFeTX2(lista, item);
        }
        lista << QStringLiteral("SALVARITEM");
    }
}

// Writes the import declaration of an item with its additions nested inside. Without a usable
// declaration nothing is written, not even the additions.
void TEscritorNFe::gerarDINFeTX2(QStringList &lista, int idItemNota)
{
    // Rows need an incoming invoice and a declaration number that is not blank. The third party's
    // state and document are given only when tipo_intermedio is not 1. The freight surcharge
    // appears only for via_transporte 1, where missing expenses become '0.00'.
    auto q = Consulta(QStringLiteral("Q_TagsNFeItemDI"), QStringLiteral(
        "SELECT trim(d.numero_di) AS nDI_I19,\n"
        "       to_char(d.data_desembaraco, 'YYYY-MM-DD') AS dDI_I20,\n"
        "       d.local_desembaraco AS xLocDesemb_I21,\n"
        "       d.uf_desembaraco AS UFDesemb_I22,\n"
        "       to_char(d.data_desembaraco, 'YYYY-MM-DD') AS dDesemb_I23,\n"
        "       CASE WHEN d.tipo_intermedio <> 1 THEN d.uf_terceiro END AS ufTerceiro_I23e,\n"
        "       d.via_transporte::text AS tpViaTransp_I23a,\n"
        "       CASE WHEN d.via_transporte = 1 THEN to_char(coalesce(d.despesas_aduaneiras, 0), 'FM999999999999990.00') END AS vAFRMM_I23b,\n"
        "       d.tipo_intermedio::text AS tpIntermedio_I23c,\n"
        "       CASE WHEN d.tipo_intermedio <> 1 THEN d.documento_terceiro END AS cnpj_I23d,\n"
        "       d.codigo_exportador AS cExportador_I24,\n"
        "       d.id_item_nota\n"
        "  FROM erp_nfe.item_nota_di d\n"
        "  JOIN erp_nfe.item_nota i ON i.id_item_nota = d.id_item_nota\n"
        "  JOIN erp_nfe.nota_fiscal n ON n.id_nota_fiscal = i.id_nota_fiscal\n"
        " WHERE d.id_item_nota = :ID_ITEM_NOTA AND n.tipo_documento = 0 AND coalesce(trim(d.numero_di), '') <> ''"));
    q->ParamByName(QStringLiteral("ID_ITEM_NOTA"))->SetAsInteger(idItemNota);
    Fecha f{*q};
    q->Open();
    // Leaves before INCLUIRPARTE, so an item without a declaration does not get an empty DI part.
    if (q->IsEmpty())
        return;
    lista << QStringLiteral("INCLUIRPARTE=DI");
    gerarTags(lista, *q);
    // Called between the declaration's fields and SALVARPARTE=DI on purpose: the ADI parts have to
    // lie inside the declaration they belong to.
    gerarAdicoesNFeTX2(lista, idItemNota);
    lista << QStringLiteral("SALVARPARTE=DI");
}

// Each addition becomes a part of its own. It does not check the invoice's direction;
// gerarDINFeTX2 has done so before calling.
void TEscritorNFe::gerarAdicoesNFeTX2(QStringList &lista, int idItemNota)
{
    // The sequence is counted within the item in the order of the addition numbers: additions 3
    // and 7 get sequence 1 and 2. A discount of zero or null is not offered.
    auto q = Consulta(QStringLiteral("Q_TagsNFeItemAdicao"), QStringLiteral(
        "SELECT a.numero_adicao::text AS nAdicao_I26,\n"
        "       row_number() OVER (ORDER BY a.numero_adicao)::text AS nSeqAdic_I27,\n"
        "       a.codigo_fabricante AS cFabricante_I28,\n"
        "       CASE WHEN coalesce(a.desconto, 0) <> 0 THEN to_char(a.desconto, 'FM999999999999990.00') END AS vDescDI_I29,\n"
        "       a.numero_drawback AS nDraw_I29a,\n"
        "       0 AS chave\n"
        "  FROM erp_nfe.item_nota_adicao a\n"
        " WHERE a.id_item_nota = :ID_ITEM_NOTA\n"
        " ORDER BY a.numero_adicao"));
    q->ParamByName(QStringLiteral("ID_ITEM_NOTA"))->SetAsInteger(idItemNota);
    Fecha f{*q};
    q->Open();
    for (; !q->Eof(); q->Next()) {
        lista << QStringLiteral("INCLUIRPARTE=ADI");
        gerarTags(lista, *q);
        lista << QStringLiteral("SALVARPARTE=ADI");
    }
}

// Combines up to three sources in one result, sorted by source and then by key, so that the same
// invoice gives the same order each time. The first two exclude each other, since they ask for
// origem 'A' and 'F'. For the containers, a quantity of 10 over three entries gives shares of
// 3.3333, and the first takes 10 - 2 x 3.3333 = 3.3334, so they add up to 10 again.
void TEscritorNFe::gerarDetExportNFeTX2(QStringList &lista, int idItemNota)
{
    // For an outgoing invoice of an export category: the export lines of the item's order item
    // (the entry invoice the goods came from in an indirect export, the remittance in a batch
    // export), then the entry invoices tied to the indirect-export containers of the order (for a
    // return invoice, of the returned invoice's order, when the returned invoice has the item's
    // product), the item's quantity shared evenly over them: each share truncated to four
    // decimals, what the truncation leaves over on the first. The registration travels only with
    // the key and the quantity: the layout's indirect-export group needs all three.
    auto q = Consulta(QStringLiteral("Q_DetExportIndireta"), QStringLiteral(
        "SELECT x.nRE_I53, x.chNFe_I54, x.qExport_I55, x.chave\n"
        "  FROM (SELECT substr(trim(x.numero_re), 1, 12) AS nRE_I53,\n"
        "               CASE WHEN c.venda_exportacao_indireta = 1 THEN ne.chave_acesso ELSE nfs.chave_acesso END AS chNFe_I54,\n"
        "               to_char(x.quantidade_exportada, 'FM99999999990.0000') AS qExport_I55,\n"
        "               0 AS fonte, x.id_item_nota_exportacao AS chave\n"
        "          FROM erp_nfe.item_nota i\n"
        "          JOIN erp_nfe.nota_fiscal n ON n.id_nota_fiscal = i.id_nota_fiscal\n"
        "          JOIN erp_nfe.parametros p ON p.codigo_empresa = n.codigo_empresa\n"
        "          JOIN erp_ven.categoria_pedido c ON c.sequencial_categoria_pedido = n.categoria\n"
        "          JOIN erp_mat.item_nota_exportacao x ON x.sequencial_item_nota_servico = i.sequencial_item_nota_servico\n"
        "          LEFT JOIN erp_mat.nota_entrada ne ON ne.sequencial_nota_entrada = x.sequencial_nota_entrada\n"
        "          LEFT JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = x.sequencial_nota_saida\n"
        "          LEFT JOIN erp_nfe.nota_fiscal nfs ON nfs.id_nota_fiscal = ns.id_nota_fiscal\n"
        "         WHERE i.id_item_nota = :ID_ITEM_NOTA AND n.tipo_documento = 1 AND n.origem = 'A' AND c.sub_operacao = 'EXP'\n"
        "           AND (c.venda_exportacao_indireta = 1 OR c.venda_exportacao_lote = 1)\n"
        "           AND substr(trim(p.versao_xml), 1, 1) <> '2'\n"
        "        UNION ALL\n"
        "        SELECT substr(trim(e.numero_re), 1, 12) AS nRE_I53,\n"
        "               CASE WHEN c.venda_exportacao_indireta = 1 THEN ne.chave_acesso ELSE nfs.chave_acesso END AS chNFe_I54,\n"
        "               to_char(e.quantidade_exportada, 'FM99999999990.0000') AS qExport_I55,\n"
        "               1 AS fonte, e.id_item_pedido_exportacao AS chave\n"
        "          FROM erp_nfe.item_nota i\n"
        "          JOIN erp_nfe.nota_fiscal n ON n.id_nota_fiscal = i.id_nota_fiscal\n"
        "          JOIN erp_nfe.parametros p ON p.codigo_empresa = n.codigo_empresa\n"
        "          JOIN erp_ven.categoria_pedido c ON c.sequencial_categoria_pedido = n.categoria\n"
        "          JOIN erp_ven.item_pedido_exportacao e ON e.sequencial_item_pedido = i.sequencial_item_pedido\n"
        "          LEFT JOIN erp_mat.nota_entrada ne ON ne.sequencial_nota_entrada = e.sequencial_nota_entrada\n"
        "          LEFT JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = e.sequencial_nota_saida\n"
        "          LEFT JOIN erp_nfe.nota_fiscal nfs ON nfs.id_nota_fiscal = ns.id_nota_fiscal\n"
        "         WHERE i.id_item_nota = :ID_ITEM_NOTA AND n.tipo_documento = 1 AND n.origem = 'F' AND c.sub_operacao = 'EXP'\n"
        "           AND (c.venda_exportacao_indireta = 1 OR c.venda_exportacao_lote = 1)\n"
        "           AND substr(trim(p.versao_xml), 1, 1) <> '2'\n"
        "        UNION ALL\n"
        "        SELECT lpad(substr(coalesce(trim(k.registro_exportacao), ''), 1, 12), 12, '0'),\n"
        "               k.chave_acesso,\n"
        "               to_char(CASE WHEN k.n = 1 THEN k.quantidade - (k.total - 1) * trunc(k.quantidade / k.total, 4)\n"
        "                            ELSE trunc(k.quantidade / k.total, 4) END, 'FM99999999990.0000'),\n"
        "               2, k.n\n"
        "          FROM (SELECT ct.registro_exportacao, ne.chave_acesso,\n"
        "                       coalesce(i.quantidade_tributavel, i.quantidade) AS quantidade,\n"
        "                       row_number() OVER (ORDER BY ce.id_container_export_indireta) AS n,\n"
        "                       count(*) OVER () AS total\n"
        "                  FROM erp_nfe.item_nota i\n"
        "                  JOIN erp_nfe.nota_fiscal n ON n.id_nota_fiscal = i.id_nota_fiscal\n"
        "                  JOIN erp_ven.categoria_pedido c ON c.sequencial_categoria_pedido = n.categoria\n"
        "                  JOIN erp_ven.container ct ON ct.exportacao_indireta = 1 AND ct.sequencial_pedido IN (\n"
        "                       SELECT ns.sequencial_pedido FROM erp_mat.nota_saida ns\n"
        "                        WHERE ns.sequencial_nota_saida = n.sequencial_nota AND c.venda_exportacao_indireta = 1\n"
        "                       UNION\n"
        "                       SELECT rs.sequencial_pedido\n"
        "                         FROM erp_nfe.nota_fiscal_devolucao d\n"
        "                         JOIN erp_nfe.nota_fiscal r ON r.chave_acesso = d.chave_acesso AND r.tipo_documento = 1\n"
        "                         JOIN erp_mat.nota_saida rs ON rs.sequencial_nota_saida = r.sequencial_nota\n"
        "                        WHERE d.id_nota_fiscal = n.id_nota_fiscal AND n.finalidade = 4\n"
        "                          AND EXISTS (SELECT 1 FROM erp_nfe.item_nota ri WHERE ri.id_nota_fiscal = r.id_nota_fiscal\n"
        "                                         AND ri.sequencial_produto = i.sequencial_produto))\n"
        "                  JOIN erp_ven.container_export_indireta ce ON ce.id_container = ct.id_container\n"
        "                  JOIN erp_mat.nota_entrada ne ON ne.sequencial_nota_entrada = ce.sequencial_nota_entrada\n"
        "                 WHERE i.id_item_nota = :ID_ITEM_NOTA AND n.tipo_documento = 1 AND c.sub_operacao = 'EXP') k) x\n"
        " ORDER BY x.fonte, x.chave"));
    q->ParamByName(QStringLiteral("ID_ITEM_NOTA"))->SetAsInteger(idItemNota);
    // The drawback act of the stand-alone invoice line, else of the order item, else the one the
    // NF-e item carries.
    auto drawback = Consulta(QStringLiteral("Q_buscaDrawBack"), QStringLiteral(
        "SELECT coalesce(s.numero_drawnback, ip.numero_drawnback, i.numero_drawback)\n"
        "  FROM erp_nfe.item_nota i\n"
        "  LEFT JOIN erp_mat.item_nota_servico s ON s.sequencial_item_nota_servico = i.sequencial_item_nota_servico\n"
        "  LEFT JOIN erp_ven.item_pedido ip ON ip.sequencial_item_pedido = i.sequencial_item_pedido\n"
        " WHERE i.id_item_nota = :ID_ITEM_NOTA"));
    // Bound separately because the drawback act is a statement of its own: it may exist for an
    // item that has no export line.
    drawback->ParamByName(QStringLiteral("ID_ITEM_NOTA"))->SetAsInteger(idItemNota);
    // Both guards are set before either query is opened, so the early return and any exception
    // leave through the same cleanup.
    Fecha f1{*q}, f2{*drawback};
    drawback->Open();
    // Kept as text before the export rows are opened, since the same act is repeated in each
    // detExport part below.
    const QString numeroDrawback = drawback->IsEmpty() ? QString() : drawback->Fields[0]->AsString();
    q->Open();
    // Without export rows the act alone still makes a detExport part, one without the nested
    // ExportInd. With neither rows nor an act the item gets no part at all.
    if (q->IsEmpty()) {
        if (!numeroDrawback.isEmpty())
            lista << QStringLiteral("INCLUIRPARTE=detExport") << QStringLiteral("nDraw_I51=") + numeroDrawback
                  << QStringLiteral("SALVARPARTE=detExport");
        return;
    }
    for (; !q->Eof(); q->Next()) {
        // A row without the key or the quantity would make an incomplete group, so it is passed
        // over before any line is written for it. The key can be missing because the notes it
        // comes from are outer joins.
        if (q->FieldByName(QStringLiteral("CHNFE_I54"))->IsNull() || q->FieldByName(QStringLiteral("QEXPORT_I55"))->IsNull())
            continue;
        lista << QStringLiteral("INCLUIRPARTE=detExport");
        if (!numeroDrawback.isEmpty())
            lista << QStringLiteral("nDraw_I51=") + numeroDrawback;
        // ExportInd is nested inside detExport, so the two closing lines must come in reverse
        // order of the opening ones.
        lista << QStringLiteral("INCLUIRPARTE=ExportInd");
        gerarTags(lista, *q);
        lista << QStringLiteral("SALVARPARTE=ExportInd") << QStringLiteral("SALVARPARTE=detExport");
    }
}

// ---------------------------------------------------------------------------------------------
// References, billing, XML-download parties, payment, e-mail

namespace {

// The invoice's bill (its first instalment with a value) and its instalments; the discount is
// sent in the homologation environment of the company's NF-e parameters, and always since the
// layout made it required.
std::shared_ptr<TQuery> ConsultaFatura(int idNota)
{
    // The row filter is the one ConsultaDuplicatas uses, an instalment value above zero, so a bill
    // exists exactly when at least one instalment does. The view gives the amounts as text, which
    // is why the discount is compared with '0.00' and not with a number.
    return ConsultaDaNota(QStringLiteral("Q_TagsNFeFatura"), QStringLiteral(
        "SELECT f.numero_fatura AS nFat_Y03, f.valor_original AS vOrig_Y04,\n"
        "       CASE WHEN (SELECT p.identificacao_ambiente_nfe FROM erp_nfe.parametros p\n"
        "                    JOIN erp_nfe.nota_fiscal n ON n.codigo_empresa = p.codigo_empresa\n"
        "                   WHERE n.id_nota_fiscal = :ID_NOTA) = 2\n"
        "                 OR current_date >= DATE '2018-09-03' OR f.valor_desconto <> '0.00'\n"
        "            THEN coalesce(f.valor_desconto, '0.00') END AS vDesc_Y05,\n"
        "       f.valor_liquido AS vLiq_Y06, f.id_nota_fiscal\n"
        "  FROM erp_nfe.vw_fatura2 f\n"
        " WHERE f.id_nota_fiscal = :ID_NOTA AND f.valor_parcela > 0\n"
        " ORDER BY f.numero_parcela\n"
        " LIMIT 1"), idNota);
}

std::shared_ptr<TQuery> ConsultaDuplicatas(int idNota)
{
    // The instalments are numbered anew from 001 and not with their stored number. If instalments
    // 2 and 5 are the ones with a value, they go out as '001' and '002'.
    return ConsultaDaNota(QStringLiteral("Q_TagsNFeDuplicatas"), QStringLiteral(
        "SELECT lpad(row_number() OVER (ORDER BY f.numero_parcela)::text, 3, '0') AS nDup_Y08,\n"
        "       f.data_vencimento AS dVenc_Y09, f.valor_duplicata AS vDup_Y10, f.id_nota_fiscal\n"
        "  FROM erp_nfe.vw_fatura2 f\n"
        " WHERE f.id_nota_fiscal = :ID_NOTA AND f.valor_parcela > 0\n"
        " ORDER BY f.numero_parcela"), idNota);
}

}  // namespace

// Writes the bill first and then each instalment, all in INCLUIRCOBRANCA blocks of the same kind.
// Only the fields inside tell a bill from an instalment.
void TEscritorNFe::gerarCobrancaNFeTX2(QStringList &lista, int idNota)
{
    const auto fatura = ConsultaFatura(idNota);
    Fecha f1{*fatura};
    fatura->Open();
    // No bill means no instalment with a value, as both queries share the filter, so the second
    // one need not be opened.
    if (fatura->IsEmpty())
        return;
    lista << QStringLiteral("INCLUIRCOBRANCA");
    gerarTags(lista, *fatura);
    lista << QStringLiteral("SALVARCOBRANCA");

    // The query helper is called only here, but gerarNFeTX2 has already sent the same statement
    // ahead for this invoice.
    const auto dup = ConsultaDuplicatas(idNota);
    Fecha f2{*dup};
    dup->Open();
    for (; !dup->Eof(); dup->Next()) {
        lista << QStringLiteral("INCLUIRCOBRANCA");
        gerarTags(lista, *dup);
        lista << QStringLiteral("SALVARCOBRANCA");
    }
}

namespace {

// The invoice's foreign-trade row: state and place of embarkation (the older names stay empty).
std::shared_ptr<TQuery> ConsultaExportacao(int idNota)
{
    // The first two columns are typed nulls that hold the older field names; the values go under
    // the two names after them.
    return ConsultaDaNota(QStringLiteral("Q_TagsNFeExportacao"), QStringLiteral(
        "SELECT NULL::text AS UFEmbarq_ZA02, NULL::text AS xLocEmbarq_ZA03,\n"
        "       c.uf_embarque AS UFSaidaPais_ZA02, c.local_embarque AS xLocExporta_ZA03, 0 AS chave\n"
        "  FROM erp_nfe.vw_comercio_exterior2 c\n"
        " WHERE c.id_nota_fiscal = :ID_NOTA"), idNota);
}

}  // namespace

// These are fields of the invoice itself, so no part is opened around them. gerarNFeTX2 calls this
// before the items, while the header is still being written.
void TEscritorNFe::gerarExportacaoNFeTX2(QStringList &lista, int idNota)
{
    const auto q = ConsultaExportacao(idNota);
    Fecha f{*q};
    q->Open();
    if (!q->IsEmpty())
        gerarTags(lista, *q);
}

namespace {

// The first taxpayer observation whose text is not empty: the order's own for a billed
// invoice; the incentive map of the early-slaughter programme of an incoming invoice with such
// animals; the value of the containers an outgoing invoice covers, when the company sends it.
// The map is looked up for the invoice's own entry only (OFFSET 0 keeps the test of an empty
// text from being pushed down to every incoming invoice of the table).
std::shared_ptr<TQuery> ConsultaObservacaoContribuinte(int idNota)
{
    // The column chave is the priority. An order with its own text wins over the container value
    // even when both apply, because 1 sorts before 3. A source whose text is null or empty drops
    // out before the sort, so the next one can take its place. A new source needs a chave that
    // says where it ranks.
    return ConsultaDaNota(QStringLiteral("Q_ObsCont"), QStringLiteral(
        "SELECT x.xCampo_Z05, x.xTexto_Z06, x.chave\n"
        "  FROM (SELECT 'Filial' AS xCampo_Z05, trim(pd.obs_cont) AS xTexto_Z06, 1 AS chave\n"
        "          FROM erp_nfe.nota_fiscal n\n"
        "          JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = n.sequencial_nota\n"
        "          JOIN erp_ven.pedido pd ON pd.sequencial_pedido = ns.sequencial_pedido\n"
        "         WHERE n.id_nota_fiscal = :ID_NOTA AND n.origem = 'F'\n"
        "        UNION ALL\n"
        "        (SELECT 'Precoce_MS', trim(erp_pec.pkg_acerto__numero_mapa_incentivo_precoce(ne.sequencial_nota_entrada)), 2\n"
        "           FROM erp_nfe.nota_fiscal n\n"
        "           JOIN erp_mat.nota_entrada ne ON ne.sequencial_nota_entrada = n.sequencial_nota\n"
        "          WHERE n.id_nota_fiscal = :ID_NOTA AND n.tipo_documento = 0\n"
        "            AND EXISTS (SELECT 1 FROM erp_mat.item_entrada ie\n"
        "                         WHERE ie.sequencial_nota_entrada = ne.sequencial_nota_entrada AND ie.incentivo_precoce = 1)\n"
        "         OFFSET 0)\n"
        "        UNION ALL\n"
        "        SELECT 'ValorContainer', to_char(ns.valor_cobertura_container, 'FM9999999999990.00'), 3\n"
        "          FROM erp_nfe.nota_fiscal n\n"
        "          JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = n.sequencial_nota\n"
        "          JOIN erp_ven.parametros_exportacao pe ON pe.codigo_empresa = n.codigo_empresa\n"
        "         WHERE n.id_nota_fiscal = :ID_NOTA AND n.tipo_documento = 1 AND pe.inclui_valor_container_xml = 1\n"
        "           AND ns.valor_cobertura_container > 0) x\n"
        " WHERE coalesce(x.xTexto_Z06, '') <> ''\n"
        " ORDER BY x.chave\n"
        " LIMIT 1"), idNota);
}

}  // namespace

// Writes at most one observation, since the query ends in LIMIT 1, and nothing when no source has
// a text.
void TEscritorNFe::gerarObservacaoContribuinteNFeTX2(QStringList &lista, int idNota)
{
    const auto q = ConsultaObservacaoContribuinte(idNota);
    Fecha f{*q};
    q->Open();
    if (!q->IsEmpty())
        gerarTags(lista, *q);
}

namespace {

std::shared_ptr<TQuery> ConsultaAutorizadosXml(int idNota)
{
    // The length after trimming chooses the field: 14 characters go as CNPJ and fewer as CPF. The
    // other column is null in the same row, so a party does not carry both.
    return ConsultaDaNota(QStringLiteral("Q_TagsNFeAutorizaXML"), QStringLiteral(
        "SELECT CASE WHEN length(trim(a.documento)) = 14 THEN trim(a.documento) END AS CNPJ_GA02,\n"
        "       CASE WHEN length(trim(a.documento)) < 14 THEN trim(a.documento) END AS CPF_GA03,\n"
        "       0 AS chave\n"
        "  FROM erp_nfe.nota_fiscal_autoriza_xml a\n"
        " WHERE a.id_nota_fiscal = :ID_NOTA\n"
        " ORDER BY a.documento"), idNota);
}

}  // namespace

// One AUTXML part for each party on the invoice, in the order of their documents. An invoice
// without any leaves no trace in the text.
void TEscritorNFe::gerarAutorizadosXmlNFeTX2(QStringList &lista, int idNota)
{
    const auto q = ConsultaAutorizadosXml(idNota);
    Fecha f{*q};
    q->Open();
    for (; !q->Eof(); q->Next()) {
        lista << QStringLiteral("INCLUIRPARTE=AUTXML");
        gerarTags(lista, *q);
        lista << QStringLiteral("SALVARPARTE=AUTXML");
    }
}

namespace {

// A fragment of SQL and not a complete statement: it needs a row called h with the column bandeira
// in scope, which the card query provides. Case and outer spaces do not matter, so ' visa ' gives
// '01'. A null or unlisted brand gives '99'.
const char *const kBandeiras =
    "CASE upper(trim(h.bandeira)) WHEN 'VISA' THEN '01' WHEN 'MASTERCARD' THEN '02' WHEN 'AMERICAN EXPRESS' THEN '03'\n"
    "  WHEN 'SOROCRED' THEN '04' WHEN 'DINERS CLUB' THEN '05' WHEN 'ELO' THEN '06' WHEN 'HIPERCARD' THEN '07'\n"
    "  WHEN 'AURA' THEN '08' WHEN 'CABAL' THEN '09' WHEN 'ALELO' THEN '10' WHEN 'BANES CARD' THEN '11'\n"
    "  WHEN 'CALCARD' THEN '12' WHEN 'CREDZ' THEN '13' WHEN 'DISCOVER' THEN '14' WHEN 'GOODCARD' THEN '15'\n"
    "  WHEN 'GREENCARD' THEN '16' WHEN 'HIPER' THEN '17' WHEN 'JCB' THEN '18' WHEN 'MAIS' THEN '19'\n"
    "  WHEN 'MAXVAN' THEN '20' WHEN 'POLICARD' THEN '21' WHEN 'REDECOMPRAS' THEN '22' WHEN 'SODEXO' THEN '23'\n"
    "  WHEN 'VALECARD' THEN '24' WHEN 'VEROCHEQUE' THEN '25' WHEN 'VR' THEN '26' WHEN 'TICKET' THEN '27' ELSE '99' END";

// The invoice with its company, model, the outgoing note's order and collection kind.
const char *const kNotaPagamento =
    "  FROM erp_nfe.nota_fiscal n\n"
    "  LEFT JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = n.sequencial_nota\n"
    "  LEFT JOIN erp_ven.pedido pd ON pd.sequencial_pedido = ns.sequencial_pedido\n"
    "  LEFT JOIN erp_fin.especie_cobranca ec ON ec.id_especie_cobranca = pd.id_especie_cobranca\n";

// From when the payment-means note is in force for the invoice's company and model in the
// environment `letra`, and the server's date and time.
std::shared_ptr<TQuery> ConsultaVigenciaMeiosPagamento(int idNota, const QString &letra)
{
    // The two columns are read by position: the date the note comes into force and the server's
    // time. clock_timestamp is the real time of the reading, whereas localtimestamp stands still
    // from the start of the transaction.
    const auto q = ConsultaDaNota(QStringLiteral("Q_VigenciaMeiosPagamento"), QStringLiteral(
        "SELECT erp_pdv.datavigencianotatecnica('2020.006', n.codigo_empresa, coalesce(m.codigo, '55'), 1.00, :AMBIENTE),\n"
        "       date_trunc('second', clock_timestamp())::timestamp\n"
        "  FROM erp_nfe.nota_fiscal n\n"
        "  LEFT JOIN erp_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = n.id_modelo_documento_efd\n"
        " WHERE n.id_nota_fiscal = :ID"), idNota, QStringLiteral("ID"));
    // The letter is a parameter because the payment's environment may come from the service and
    // not from the context's label.
    q->ParamByName(QStringLiteral("AMBIENTE"))->SetAsString(letra);
    return q;
}

// The payment part of an invoice without card payment (not in the 3.x layout).
std::shared_ptr<TQuery> ConsultaPartePagamento()
{
    // For finalidade 1 the stored means wins; without one, an outgoing invoice takes it from the
    // collection kind and falls back to 99. Finalidade 3 and 4 force 90, and the others take the
    // stored means or 90. The amount is the total only for finalidade 1 with a stored means other
    // than 90. An outgoing invoice with kind 'CH', no stored means and a total of 1500 gives means
    // 02 and '1500.00'. The caller binds the six parameters.
    return Consulta(QStringLiteral("Q_ParteNFe"), QStringLiteral(
        "SELECT pg.tpag AS TPAG_YA02,\n"
        // "Outros" (99) always goes with its description; the other means once the note's
        // version with the description is in force.
        "       CASE WHEN pg.tpag = '99'\n"
        "            THEN left(coalesce(nullif(trim(n.desc_meio_pagamento_sefaz), ''), nullif(trim(ec.descricao), ''), 'Outros'), 60)\n"
        "            WHEN erp_pdv.datavigencianotatecnica('2020.006', :EMPRESA, :MODELO_DOC, 1.20, :AMBIENTE) <= localtimestamp\n"
        "            THEN n.desc_meio_pagamento_sefaz END AS XPAG_YA02A,\n"
        "       CASE WHEN coalesce(n.finalidade, 1) = 1 AND coalesce(n.forma_pgto_sefaz, '') <> '90'\n"
        "            THEN to_char(coalesce(n.valor_total, 0), 'FM999999999999990.00') ELSE '0.00' END AS VPAG_YA03,\n"
        "       CASE WHEN n.tipo_documento = 0 THEN NULL\n"
        "            WHEN n.forma_pgto_sefaz IN ('03', '04') OR :ENVIOU_B25C = '1' THEN '1' END AS TPINTEGRA_YA04a,\n"
        "       CASE WHEN erp_pdv.datavigencianotatecnica('2020.006', :EMPRESA, :MODELO_DOC, 1.10, :AMBIENTE) <= localtimestamp\n"
        "             AND n.tipo_documento = 1 AND :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED END AS CNPJ_YA05,\n"
        "       n.id_nota_fiscal AS ID_NOTA_FISCAL\n") + QLatin1String(kNotaPagamento) + QStringLiteral(
        "  CROSS JOIN LATERAL (\n"
        "    SELECT CASE WHEN coalesce(n.finalidade, 1) = 1 THEN\n"
        "                  CASE WHEN n.tipo_documento = 0 THEN coalesce(n.forma_pgto_sefaz, '99')\n"
        "                       ELSE coalesce(n.forma_pgto_sefaz, CASE ec.tipo WHEN 'AV' THEN '01' WHEN 'CH' THEN '02' WHEN 'CA' THEN '05'\n"
        "                                                                   WHEN 'CO' THEN '15' ELSE '99' END) END\n"
        "                WHEN n.finalidade IN (3, 4) THEN '90'\n"
        "                ELSE coalesce(n.forma_pgto_sefaz, '90') END AS tpag) pg\n"
        "  JOIN erp_nfe.parametros p ON p.codigo_empresa = n.codigo_empresa\n"
        " WHERE n.id_nota_fiscal = :ID_NOTA_FISCAL AND substr(trim(p.versao_xml), 1, 1) <> '3'"));
}

// The invoice's model, company, direction and its category's intermediary, in one reading.
std::shared_ptr<TQuery> ConsultaNotaPagamento(int idNota)
{
    // The columns have no names to rely on and are read by position 0 to 4 in
    // gerarPagamentoNFeTX2, so their order must not change.
    return ConsultaDaNota(QStringLiteral("Q_NotaPagamento"), QStringLiteral(
        "SELECT coalesce(m.codigo, '55'), n.codigo_empresa, coalesce(n.tipo_documento, 0), c.cnpj_intermediador,\n"
        "       c.identificacao_perfil\n"
        "  FROM erp_nfe.nota_fiscal n\n"
        "  LEFT JOIN erp_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = n.id_modelo_documento_efd\n"
        "  LEFT JOIN erp_ven.categoria_pedido c ON c.sequencial_categoria_pedido = n.categoria\n"
        " WHERE n.id_nota_fiscal = :ID"), idNota, QStringLiteral("ID"));
}

// The codes depend on the date of the note; verificaMeio refuses them before that date or when no
// date is registered. They are compared as text, as the query delivers them.
bool EhMeioFuturo(const QString &tpag)
{
    return tpag == QLatin1String("16") || tpag == QLatin1String("17") || tpag == QLatin1String("18")
        || tpag == QLatin1String("19");
}

}  // namespace

// Runs after the header and the items are in the list, because it reads the intermediary indicator
// back from the lines already written and may remove that line. Card and other payments exclude
// each other: the card branch returns before the second one starts. The checks that can abort come
// before the first payment line of either branch.
void TEscritorNFe::gerarPagamentoNFeTX2(QStringList &lista, int idNota)
{
    // 1. The intermediary indicator sent in the header (the lines before the first item).
    QString enviou = QStringLiteral("0");
    // Remembers where the indicator stands so that the line can be removed later; -1 means the
    // header did not send it.
    int linhaIntermed = -1;
    // Stops at the first INCLUIRITEM because the indicator is a header field, which also avoids
    // walking through the lines of a long invoice.
    for (int k = 0; k < lista.size(); ++k) {
        const QString &l = lista.at(k);
        if (l == QLatin1String("INCLUIRITEM"))
            break;
        // The comparison ignores case, since the column's alias in the header query is not written
        // in capitals.
        if (l.startsWith(QLatin1String("INDINTERMED_B25C="), Qt::CaseInsensitive)) {
            linhaIntermed = k;
            bool ok = false;
            // The prefix with its equals sign has 17 characters, so mid(17) is the value. Only a
            // value that reads as the number 1 counts; "0", an empty value or other text leaves
            // the indicator at "0".
            if (l.mid(17).trimmed().toInt(&ok) == 1 && ok)
                enviou = QStringLiteral("1");
        }
    }
    // 2. The environment: the console's label, else the service's status.
    QString ambiente = m_ctx.ambiente.trimmed();
    // The service is asked only when the label is blank and a callback is set. An empty answer
    // falls through to "P". The full text is kept besides its letter because the warning message
    // shows it.
    if (ambiente.isEmpty() && m_ctx.ambienteServico)
        ambiente = m_ctx.ambienteServico().trimmed();
    if (ambiente.isEmpty())
        ambiente = QStringLiteral("P");
    const QString letra = ambiente.left(1).toUpper();
    TQuery &nota = *ConsultaNotaPagamento(idNota);
    nota.Open();
    // An invoice that is not found gets neutral values: model 55, company 0 and not outgoing, and
    // the last of these alone keeps the YB block out.
    const bool achou = !nota.IsEmpty();
    const QString modelo = achou ? nota.Fields[0]->AsString() : QStringLiteral("55");
    const int empresa = achou ? nota.Fields[1]->AsInteger() : 0;
    const bool saida = achou && nota.Fields[2]->AsInteger() == 1;
    const QString cnpjIntermed = achou ? nota.Fields[3]->AsString() : QString();
    const QString perfil = achou ? nota.Fields[4]->AsString() : QString();
    nota.Close();
    // 3. The date of the payment-means note (null: not registered); today is the server's date.
    QVariant dataNota;
    QDate hoje, data;
    // Binds the six parameters that the card query and the other payment query have in common. It
    // captures by reference, so a second call picks up whatever `enviou` holds by then.
    const auto parametros = [&](TQuery &q) {
        q.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(idNota);
        q.ParamByName(QStringLiteral("ENVIOU_B25C"))->SetAsString(enviou);
        q.ParamByName(QStringLiteral("CNPJ_INTERMED"))->SetAsString(cnpjIntermed);
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
        q.ParamByName(QStringLiteral("MODELO_DOC"))->SetAsString(modelo);
        q.ParamByName(QStringLiteral("AMBIENTE"))->SetAsString(letra);
    };
    // Looks at the first column, so the payment means must stay the first one in both queries. It
    // also depends on dataNota, hoje and data and may be called only after they are filled in. An
    // empty result passes, which is the case for the 3.x layout.
    const auto verificaMeio = [&](TQuery &q) {
        if (!q.IsEmpty() && EhMeioFuturo(q.Fields[0]->AsString()) && (dataNota.isNull() || hoje < data)) {
            Log(QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia ")
                    + (dataNota.isNull() ? QString() : data.toString(QStringLiteral("dd/MM/yyyy"))) + QStringLiteral(" para o ambiente de ")
                    + ambiente + QStringLiteral("."),
                Qt::red);
            // Optional, like the log. It runs before the exception, since nothing after the throw
            // is reached.
            if (m_ctx.setarSituacaoNFeDigitacao)
                m_ctx.setarSituacaoNFeDigitacao(idNota);
            // EAbort ends the whole generation: gerarNFeTX2 does not catch it, so neither SALVAR
            // nor the storing of the text takes place.
            throw EAbort();
        }
    };
    auto yb = Consulta(QStringLiteral("Q_Parte_YB"), QStringLiteral(
        "SELECT CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED END AS CNPJ_YB02,\n"
        "       CASE WHEN :ENVIOU_B25C = '1' THEN :ID_PERFIL END AS idCadIntTran_YB03,\n"
        "       0 AS chave"));
    // Sets the parameters again before opening, because the branch without card may have lowered
    // `enviou` to "0" in the meantime.
    const auto abreYB = [&] {
        yb->ParamByName(QStringLiteral("ENVIOU_B25C"))->SetAsString(enviou);
        yb->ParamByName(QStringLiteral("CNPJ_INTERMED"))->SetAsString(cnpjIntermed);
        yb->ParamByName(QStringLiteral("ID_PERFIL"))->SetAsString(perfil);
        yb->Open();
    };
    // Writes from the open query, so abreYB has to come first. The statement has no FROM and gives
    // one row whatever the values are, which means the decision to write the block lies with the
    // callers.
    const auto blocoYB = [&] {
        lista << QStringLiteral("INCLUIRPARTE=YB");
        gerarTags(lista, *yb);
        lista << QStringLiteral("SALVARPARTE=YB");
    };
    Fecha fyb{*yb};

    {
        const auto vigencia = ConsultaVigenciaMeiosPagamento(idNota, letra);
        Fecha fv{*vigencia};
        vigencia->Open();
        // A missing date leaves dataNota null, and the tests below take that as a note that is not
        // registered.
        if (!vigencia->IsEmpty() && !vigencia->Fields[0]->IsNull())
            dataNota = DateTimeToQDateTime(vigencia->Fields[0]->AsDateTime());
        // Today comes from the server and not from the workstation's clock. Without a row for the
        // invoice the server is asked separately.
        hoje = DateTimeToQDateTime(vigencia->IsEmpty() ? DataHoraServidor() : vigencia->Fields[1]->AsDateTime()).date();
    }
    // A null dataNota gives an invalid date here, so each comparison with data is preceded by a
    // test of dataNota.
    data = dataNota.toDateTime().date();
    // Without a card payment the intermediary goes only once the note is in force.
    const QDate limite(2021, 1, 1);
    // Uses the same condition as the branch without card further down. The value is needed early
    // because the queries are sent ahead with it, and it has to equal what that branch binds
    // later. With an indicator of "1" and a note that begins tomorrow it is "0".
    const QString enviouSemCartao = dataNota.isNull() || data <= limite || hoje < data ? QStringLiteral("0") : enviou;

    // 4. Card payment: the order's latest card transaction; asked together with the blocks of a
    // payment without card.
    auto cartao = Consulta(QStringLiteral("Q_TagsNFePagamentoCartao"), QStringLiteral(
        "SELECT coalesce(n.forma_pgto_sefaz, '03') AS TPAG_YA02,\n"
        "       CASE WHEN coalesce(n.forma_pgto_sefaz, '03') = '99'\n"
        "            THEN left(coalesce(nullif(trim(n.desc_meio_pagamento_sefaz), ''), 'Outros'), 60) END AS xPag_YA02a,\n"
        "       to_char(coalesce(n.valor_total, 0), 'FM999999999999990.00') AS VPAG_YA03,\n"
        "       CASE WHEN n.tipo_documento = 0 THEN NULL ELSE '1' END AS TPINTEGRA_YA04A,\n"
        "       CASE WHEN erp_pdv.datavigencianotatecnica('2020.006', :EMPRESA, :MODELO_DOC, 1.10, :AMBIENTE) <= localtimestamp\n"
        "            THEN CASE WHEN n.tipo_documento = 1 THEN CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED ELSE ec.cnpj_credenciadora END END\n"
        "            ELSE ec.cnpj_credenciadora END AS CNPJ_YA05,\n"
        "       ") + QLatin1String(kBandeiras) + QStringLiteral(" AS TBAND_YA06,\n"
        "       h.codigo_autorizacao AS CAUT_YA07,\n"
        "       '0.00' AS VTROCO_YA09,\n"
        "       n.id_nota_fiscal\n") + QLatin1String(kNotaPagamento) + QStringLiteral(
        "  JOIN LATERAL (SELECT * FROM erp_ven.historico_transacao_cartao hc WHERE hc.sequencial_pedido = pd.sequencial_pedido\n"
        "                 ORDER BY hc.data DESC NULLS LAST, hc.id_historico_transacao_cartao DESC LIMIT 1) h ON true\n"
        " WHERE n.id_nota_fiscal = :ID_NOTA_FISCAL AND ec.tipo = 'CT' AND ec.cnpj_credenciadora IS NOT NULL"));
    // The card query gives a row only when the collection kind is 'CT', it has an accrediting
    // company and the order has a transaction. The transaction with the latest date is taken,
    // undated ones last, and the higher id decides a tie.
    parametros(*cartao);
    const auto parte = ConsultaPartePagamento();
    parametros(*parte);
    // Has to follow the common binding, which has just set this parameter to the plain indicator.
    parte->ParamByName(QStringLiteral("ENVIOU_B25C"))->SetAsString(enviouSemCartao);
    yb->ParamByName(QStringLiteral("ENVIOU_B25C"))->SetAsString(enviouSemCartao);
    yb->ParamByName(QStringLiteral("CNPJ_INTERMED"))->SetAsString(cnpjIntermed);
    yb->ParamByName(QStringLiteral("ID_PERFIL"))->SetAsString(perfil);
    // Declared at method level so that it lives through every Open below and not just through the
    // call to Run.
    TRunAhead adiante;
    // All three are sent at once although only one kind of payment will be used, which saves a
    // second round trip when there is no card. The result of the branch not taken is simply not
    // read.
    adiante.Run({cartao.get(), parte.get(), yb.get()});
    Fecha fc{*cartao};
    cartao->Open();
    if (!cartao->IsEmpty()) {
        // Comes before the first line is appended, so a refused payment means leaves no
        // half-written part.
        verificaMeio(*cartao);
        abreYB();
        for (; !cartao->Eof(); cartao->Next()) {
            lista << QStringLiteral("INCLUIRPARTE=YA");
            gerarTags(lista, *cartao);
            lista << QStringLiteral("SALVARPARTE=YA");
        }
        // The card branch has not lowered the indicator, so whether the note is in force must be
        // tested here. The block needs an outgoing invoice, the indicator at 1 and a date that has
        // been reached.
        if (enviou == QLatin1String("1") && saida && !dataNota.isNull() && hoje >= data)
            blocoYB();
        return;
    }

    // Without a card payment.
    if (dataNota.isNull() || data <= limite || hoje < data) {
        // The header has already sent the indicator, and it may not stay when the note does not
        // apply. The position found at the start is still valid because nothing has been added or
        // taken out since then on this path.
        if (linhaIntermed >= 0)
            lista.removeAt(linhaIntermed);
        // Reaches the two queries through the bindings below, and also keeps the final YB block
        // from being written.
        enviou = QStringLiteral("0");
    }
    // Binds again with the final indicator, over the value set for the early round.
    parametros(*parte);
    Fecha fp{*parte};
    parte->Open();
    verificaMeio(*parte);
    abreYB();
    // Gives no row in the 3.x layout, so neither a payment part nor an error results there.
    for (; !parte->Eof(); parte->Next()) {
        lista << QStringLiteral("INCLUIRPARTE=YA");
        gerarTags(lista, *parte);
        lista << QStringLiteral("SALVARPARTE=YA");
    }
    // No date test is needed here, unlike in the card branch: a note that is not in force has
    // already set the indicator to "0".
    if (enviou == QLatin1String("1") && saida)
        blocoYB();
}

namespace {

// The invoice's recipient (D) and carrier (T) billing e-mails, and its number.
std::shared_ptr<TQuery> ConsultaEmails(int idNota)
{
    // Both halves join the same table of addresses, once through the recipient and once through
    // the carrier, and take only those of type 'FA'. Sorting by id within a role fixes the order
    // in which the addresses are joined later.
    return ConsultaDaNota(QStringLiteral("Q_EmailsNFe"), QStringLiteral(
        "SELECT papel, email FROM (\n"
        "  SELECT 'D' AS papel, m.email, m.id_entidade_email FROM erp_nfe.nota_fiscal n\n"
        "    JOIN erp_ven.entidade_email m ON m.id_entidade = n.id_entidade_dest AND m.tipo_mail = 'FA'\n"
        "   WHERE n.id_nota_fiscal = :ID_NOTA\n"
        "  UNION ALL\n"
        "  SELECT 'T', m.email, m.id_entidade_email FROM erp_nfe.nota_fiscal n\n"
        "    JOIN erp_ven.entidade_email m ON m.id_entidade = n.id_entidade_transp AND m.tipo_mail = 'FA'\n"
        "   WHERE n.id_nota_fiscal = :ID_NOTA) e\n"
        " ORDER BY papel, id_entidade_email"), idNota);
}

std::shared_ptr<TQuery> ConsultaNumeroNFe(int idNota)
{
    return ConsultaDaNota(QStringLiteral("Q_NumeroNFe"),
                          QStringLiteral("SELECT numero_documento FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = :ID"), idNota,
                          QStringLiteral("ID"));
}

}  // namespace

// Gathers addresses by role and joins each group with commas, so two addresses "a" and "b" of the
// recipient become "a,b". A role without addresses gives an empty text, which gerarEmailNFeTX2
// tests.
TEscritorNFe::TEmails TEscritorNFe::buscaEmailsNFe(int idNota)
{
    TEmails r;
    const auto q = ConsultaEmails(idNota);
    Fecha f{*q};
    q->Open();
    QStringList dest, transp;
    // The conditional chooses the list to append to: role D goes to the recipient's and any other
    // role to the carrier's. Each address is trimmed before joining.
    for (; !q->Eof(); q->Next())
        (q->Fields[0]->AsString() == QLatin1String("D") ? dest : transp) << q->Fields[1]->AsString().trimmed();
    r.destinatario = dest.join(QLatin1Char(','));
    r.transportadora = transp.join(QLatin1Char(','));
    const auto n = ConsultaNumeroNFe(idNota);
    Fecha fn{*n};
    n->Open();
    r.numero = n->Fields[0]->AsString();
    return r;
}

// With both roles present the recipient is addressed and the carrier gets the copy. When only one
// has an address it becomes the addressee, so a lone carrier is not put in the copy field of a
// message to nobody. Without any address no e-mail line is written at all.
void TEscritorNFe::gerarEmailNFeTX2(TNFe &nfe)
{
    const TEmails e = buscaEmailsNFe(nfe.id_nota);
    const QString d = e.destinatario.trimmed();
    const QString t = e.transportadora.trimmed();
    if (!d.isEmpty() && !t.isEmpty()) {
        nfe.NFe << QStringLiteral("EmailDestinatario=") + d << QStringLiteral("EmailCCo=") + t;
    } else if (!d.isEmpty() || !t.isEmpty()) {
        nfe.NFe << QStringLiteral("EmailDestinatario=") + (d.isEmpty() ? t : d);
    }
    // Subject, text and the PDF option have no use without an addressee, so they hang on the same
    // test as the addresses.
    if (!d.isEmpty() || !t.isEmpty()) {
        nfe.NFe << QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA : ") + e.numero
                << QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ")
                << QStringLiteral("AnexaPDF=1");
    }
}

// ---------------------------------------------------------------------------------------------
// Checks and storage

void TEscritorNFe::validaRegraTransportadora(int idNota)
{
    // The rule itself lives in the server's function, which reports a breach as a database error.
    // That error is turned into an Exception with a heading before its message, and other kinds of
    // exception pass through unchanged.
    try {
        TQuery q(QStringLiteral("Q_ValidaRegraTransportadora"));
        q.SQL.SetText(QStringLiteral("SELECT erp_nfe.pkg_nota_fiscal__validaregratransportadora(:ID)"));
        q.ParamByName(QStringLiteral("ID"))->SetAsInteger(idNota);
        q.ExecSQL();
    } catch (const EDatabaseError &e) {
        throw Exception(QStringLiteral("Problemas na Validação\r") + e.Message());
    }
}

// Applies to incoming invoices only; any other direction returns before logging or reading.
void TEscritorNFe::validaCategoriaNotaEntrada(int tpNF, int idNota)
{
    if (tpNF != 0)
        return;
    Log(QStringLiteral("Validando Categoria da Nota de Entrada"));
    TQuery q(QStringLiteral("Q_CategoriaNotaEntrada"));
    // The query looks for the offence and not for approval: a row is a category of an 'ES' invoice
    // that does not update the stock and has no movement type for cancellation. No row means that
    // the invoice passes.
    q.SQL.SetText(QStringLiteral(
        "SELECT c.sequencial_categoria_entrada, c.descricao\n"
        "  FROM erp_nfe.nota_fiscal n\n"
        "  JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.categoria\n"
        " WHERE n.id_nota_fiscal = :ID AND n.origem = 'ES' AND c.atualiza_estoque_entrada = 'N'\n"
        "   AND c.tipo_movimentacao_cancelamento IS NULL"));
    q.ParamByName(QStringLiteral("ID"))->SetAsInteger(idNota);
    q.Open();
    if (!q.IsEmpty()) {
        // The message names the category as code and description, for instance "12-COMPRA", so
        // that the user knows which one to complete.
        const QString texto = q.Fields[0]->AsString() + QLatin1Char('-') + q.Fields[1]->AsString();
        q.Close();
        throw Exception(QStringLiteral("Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de "
                                       "Estorno(Saída) na Categoria da Nota!\rCategoria de Entrada: ") + texto);
    }
    q.Close();
    Log(QStringLiteral("Categoria da Nota de Entrada Validada!!"));
}

void TEscritorNFe::validaSeriePessoaFisica(int serie, bool pessoaFisica)
{
    // Both limits belong to the permitted range: for a natural person 920 and 969 pass while 919
    // and 970 are refused. An issuer of the other kind is not tested.
    if (pessoaFisica && (serie < 920 || serie > 969))
        throw Exception(QStringLiteral("Atenção! Série %1 não permitida para emitente Pessoa Física. Para este tipo de "
                                       "emitente utilize série entre 920 e 969").arg(serie));
}

// Called last by gerarNFeTX2, after SALVAR, so the stored text is the complete document. Only
// errors of the Exception family are swallowed here.
void TEscritorNFe::gravaArquivoTX2NFe(const TNFe &nfe)
{
    // A failure to store never stops the send (a failed statement leaves the caller's
    // transaction usable, as every statement of the data layer does).
    try {
        // The writer's own statement when one is at work (prepared after its first run).
        const auto q = nfe::Consulta(QStringLiteral("Q_GravaArquivoTX2"), QStringLiteral(
            "UPDATE erp_nfe.nota_fiscal SET arquivo_tx2 = convert_from(:ARQUIVO, 'UTF8') WHERE id_nota_fiscal = :ID"));
        // The text goes as its UTF-8 bytes, encoded line by line (no joined copy of a large document).
        TParam *arquivo = q->ParamByName(QStringLiteral("ARQUIVO"));
        // The server turns the bytes into text with convert_from, so they have to be UTF-8, which
        // is what TextoTX2Utf8 supplies.
        arquivo->SetAsBytes(TextoTX2Utf8(nfe.NFe));
        q->ParamByName(QStringLiteral("ID"))->SetAsInteger(nfe.id_nota);
        // The kept statement lets go of the document's bytes after its run.
        const auto solta = qScopeGuard([arquivo] { arquivo->SetAsBytes(QByteArray()); });
        q->ExecSQL();
    } catch (const Exception &) {
    }
}

// ---------------------------------------------------------------------------------------------
// The document

void TEscritorNFe::gerarNFeTX2(TNFe &nfe)
{
    // Starts a fresh list and clears the key, so a TNFe that has been used before carries nothing
    // over. The caller must have set id_nota, which is read but not changed here.
    nfe.NFe = QStringList{QStringLiteral("INCLUIR")};
    nfe.chave_acesso.clear();
    const int id = nfe.id_nota;
    // Made once and kept by the writer, so the second invoice finds the statements of the first.
    if (!m_consultas)
        m_consultas = std::make_shared<nfe::ConsultasPreparadas>();
    // Holds for the rest of the method. While it is alive, the query helpers hand out the writer's
    // own statements, which is how a query sent ahead is the one opened later.
    const nfe::UsaConsultas consultas(*m_consultas);

    // What the header's parameters need, in one reading: an item of CST 900, the company's sales
    // parameters (no row: 0 and a legal person) and the key for the technical responsible's hash.
    const auto pre = Consulta(QStringLiteral("Q_ParametrosTagsNFe"), QStringLiteral(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM erp_nfe.item_nota i WHERE i.id_nota_fiscal = n.id_nota_fiscal\n"
        "                         AND trim(i.cst_icms) = '900') THEN 1 ELSE 0 END AS existe_cst900,\n"
        "       coalesce(v.nao_enviar_transp_op_intermun, 0) AS nao_envia_transp, v.tipo_pessoa,\n"
        "       trim(n.chave_acesso) AS chave_acesso,\n"
        "       coalesce(p.envia_hash_resp_tecnico, 0) = 1 AND substr(trim(p.versao_xml), 1, 1) <> '3' AS envia_hash,\n"
        "       n.codigo_empresa\n"
        "  FROM erp_nfe.nota_fiscal n\n"
        "  LEFT JOIN erp_ven.parametros v ON v.codigo_empresa = n.codigo_empresa\n"
        "  LEFT JOIN erp_nfe.parametros p ON p.codigo_empresa = n.codigo_empresa\n"
        " WHERE n.id_nota_fiscal = :ID"));
    pre->ParamByName(QStringLiteral("ID"))->SetAsInteger(id);
    pre->Open();
    // These defaults stand in for an invoice that is not found. The method does not stop here; the
    // missing access key stops it after the header has been opened.
    const int existeCST900 = pre->IsEmpty() ? 0 : pre->Fields[0]->AsInteger();
    const int naoEnviaTransp = pre->IsEmpty() ? 0 : pre->Fields[1]->AsInteger();
    // Taken from the sales parameters, whereas the choice between CNPJ and CPF in the header uses
    // the company's own tipo_pessoa. This one serves only the check of the series.
    const bool pessoaFisica = !pre->IsEmpty() && pre->Fields[2]->AsString() == QLatin1String("F");
    const QString chaveLida = pre->IsEmpty() ? QString() : pre->Fields[3]->AsString();
    const bool enviaHash = !pre->IsEmpty() && pre->Fields[4]->AsBoolean();
    const qint64 empresa = pre->IsEmpty() ? 0 : pre->Fields[5]->AsLargeInt();
    pre->Close();
    // The environment (tpAmb) as the emitter's parameters hold it; without it the document goes
    // without one, and the log says what is missing.
    const AmbienteNFe ambiente = LeAmbienteNFe(empresa, OrigemAmbienteNFe::ParametrosNFe);
    // The warning is limited to companies with utilizaNFe at 1. A missing environment does not
    // stop the document.
    if (ambiente.utilizaNFe == 1 && !ambiente.Informado())
        Log(MensagemAmbienteNFeAusente(empresa, OrigemAmbienteNFe::ParametrosNFe, false), Qt::red);
    // Logs only when the hash is due and the secret is missing. The document goes on, without the
    // hash and its id.
    if (enviaHash && m_ctx.csrt.isEmpty() && m_ctx.exibirLog)
        m_ctx.exibirLog(MensagemSemCSRT(QStringLiteral("a NF-e")), Qt::red);

    TQuery *q = &TagsNFe();
    // From here on all seven parameters of the shared header query are replaced, including those
    // that end up empty, because the values of the previous invoice are still in them.
    q->ParamByName(QStringLiteral("ID_NOTA"))->SetAsInteger(id);
    q->ParamByName(QStringLiteral("EXISTECST900"))->SetAsInteger(existeCST900);
    q->ParamByName(QStringLiteral("IMPRESSORA_EDOC"))->SetAsString(m_ctx.impressora);
    q->ParamByName(QStringLiteral("NAO_ENVIA_TRANSP"))->SetAsInteger(naoEnviaTransp);
    q->ParamByName(QStringLiteral("AMBIENTE"))->SetAsString(LetraAmbiente());
    // A missing environment arrives as 0, which the query turns into null, so the field has no
    // value rather than a wrong one.
    q->ParamByName(QStringLiteral("TP_AMB"))->SetAsInteger(ambiente.ambiente);
    // An empty text stands for no hash, and the query makes it null. The hash needs the access key
    // as well as the secret, which is why the key is read before the header.
    q->ParamByName(QStringLiteral("HASHCSRT"))->SetAsString(
        m_ctx.csrt.isEmpty() || chaveLida.isEmpty() ? QString() : HashCSRT(m_ctx.csrt, chaveLida));
    // Every reading of the document that needs no other's answer, asked of the server at once
    // (each block then takes its rows at its own Open). The items' parts and rows come first:
    // their lines are written as soon as the rows are in, while the server reads the rest, and
    // join the document in their place. Items that need statements of their own (import
    // declarations, export parts) are written in their place, once the session is free.
    const auto exporta = ConsultaExisteExportacao(id), tipo = ConsultaTipoDocumento(id);
    // The parts are read as the items' rows arrive, with the session still in the round trip:
    // prepared beforehand, as the items' own query is (once a writer).
    for (TQuery *partes : {exporta.get(), tipo.get()})
        PrepareForReuse(*partes);
    // The vector shares ownership of the queries, which keeps them alive until the end of the
    // method, after the blocks that open them.
    std::vector<std::shared_ptr<TQuery>> blocos = nfe::ConsultasReferencias(id);
    for (auto &c : {ConsultaFatura(id), ConsultaDuplicatas(id), ConsultaExportacao(id), ConsultaObservacaoContribuinte(id),
                    ConsultaAutorizadosXml(id), ConsultaNotaPagamento(id)})
        blocos.push_back(c);
    // With a blank label the environment letter would have to come from the service, so this query
    // is left to gerarPagamentoNFeTX2. With a label, LetraAmbiente gives the same letter as that
    // method works out.
    if (!m_ctx.ambiente.trimmed().isEmpty())  // the payment's environment, without asking the service
        blocos.push_back(ConsultaVigenciaMeiosPagamento(id, LetraAmbiente()));
    blocos.push_back(ConsultaEmails(id));
    blocos.push_back(ConsultaNumeroNFe(id));
    // The same query object that EscreveItens will open, now bound to this invoice.
    TQuery *itensNota = &ItensNFe(id);
    // The order is deliberate: the two questions about parts, then the items, then the header and
    // the blocks. The callback reads the first three as soon as they are in.
    std::vector<TQuery *> adiantadas{exporta.get(), tipo.get(), itensNota, q};
    for (const auto &c : blocos)
        adiantadas.push_back(c.get());
    // Empty until the callback has read the parts, so the later code can tell whether it still has
    // to ask.
    std::optional<TPartesItens> partes;
    QStringList itens;
    // True once the callback has taken over the writing of the items. It is set before the writing
    // starts, so after a failure midway it is also true, and falhaItens then decides.
    bool itensEscritos = false;
    std::exception_ptr falhaItens;  // raised in the items' place, after the checks before them
    TRunAhead adiante;
    // The callback runs once the item rows have arrived. Items that need no statement of their own
    // are written there into a separate list, because the header has not been written yet. An
    // exception is stored and not let out, so that Run can finish with the remaining queries.
    adiante.Run(adiantadas, itensNota, [&] {
        try {
            partes = LePartesItens(id);
            if (!partes->importacao && !partes->exportacao) {
                itensEscritos = true;
                EscreveItens(itens, id, *partes);
            }
        } catch (...) {
            falhaItens = std::current_exception();
        }
    });
    {
        Fecha f{*q};
        q->Open();
        // The column holds 'NFe' followed by the 44 characters of the key, so the prefix of three
        // is skipped.
        nfe.chave_acesso = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("ID_A03"))->AsString().mid(3, 44);
        // This also catches an invoice for which the header query gives no row, for example
        // because its company has no parameters.
        if (nfe.chave_acesso.trimmed().isEmpty())
            throw Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
        for (; !q->Eof(); q->Next()) {
            // The checks come before gerarTags and stop the document with an exception, so no
            // header line is written for an invoice that fails one of them.
            validaCategoriaNotaEntrada(q->FieldByName(QStringLiteral("TPNF_B11"))->AsInteger(), id);
            bool ok = false;
            // The series is stored as text and may have spaces around it: " 1 " is accepted as 1,
            // while "A1" raises the conversion error.
            const int serie = q->FieldByName(QStringLiteral("SERIE_B07"))->AsString().trimmed().toInt(&ok);
            if (!ok)
                throw EConvertError(QStringLiteral("'%1' is not a valid integer value")
                                        .arg(q->FieldByName(QStringLiteral("SERIE_B07"))->AsString()));
            validaSeriePessoaFisica(serie, pessoaFisica);
            // The layout identifies the recipient by CNPJ, CPF or a foreign id: one is needed.
            if (q->FieldByName(QStringLiteral("CNPJ_E02"))->IsNull() && q->FieldByName(QStringLiteral("CPF_E03"))->IsNull()
                && q->FieldByName(QStringLiteral("IDESTRANGEIRO_E03A"))->IsNull())
                throw Exception(QStringLiteral("Atenção! O destinatário da NF-e %1 não tem CNPJ nem CPF. Informe o documento "
                                               "do destinatário para prosseguir!")
                                    .arg(q->FieldByName(QStringLiteral("NNF_B08"))->AsString()));
            // Header fields first, then the blocks that hang on the invoice and not on an item.
            // They open queries that were sent ahead, so their order here fixes the order of the
            // text and not that of the reading.
            gerarTags(nfe.NFe, *q);
            gerarReferenciasNFeTX2(nfe.NFe, id);
            gerarCobrancaNFeTX2(nfe.NFe, id);
            gerarExportacaoNFeTX2(nfe.NFe, id);
            gerarObservacaoContribuinteNFeTX2(nfe.NFe, id);
            gerarAutorizadosXmlNFeTX2(nfe.NFe, id);
        }
    }
    // Puts the prepared items at their place behind the header and its blocks. After a failure
    // this list may be incomplete, but the exception rethrown next ends the document.
    if (itensEscritos)
        nfe.NFe.append(std::move(itens));
    // Raised this late so that a failed header check, which the user can act on, is reported ahead
    // of an error in the items.
    if (falhaItens)
        std::rethrow_exception(falhaItens);
    // Reached with items that have import or export parts, whose own statements can run now that
    // the early round is over. The parts already read are reused, and asked for only if the
    // callback did not get to them.
    if (!itensEscritos)
        EscreveItens(nfe.NFe, id, partes ? *partes : LePartesItens(id));
    // Must come after the header lines are in the list, since it looks for the intermediary
    // indicator among them and may take it out.
    gerarPagamentoNFeTX2(nfe.NFe, id);
    gerarEmailNFeTX2(nfe);
    // Closes the INCLUIR of the first line. The stored text and the list returned to the caller
    // are the same from here on.
    nfe.NFe << QStringLiteral("SALVAR");
    gravaArquivoTX2NFe(nfe);
}

// ---------------------------------------------------------------------------------------------
// Invoice lookups

namespace {

// Common reader of the lookups below: the statement must have a parameter called ID, and only the
// first column of the first row counts. No row and a null value give the same null QVariant, and
// anything else comes back as text.
QVariant Valor(const QString &sql, int idNota)
{
    const auto q = nfe::Consulta(QStringLiteral("Q_ConsultaNFe"), sql);
    q->ParamByName(QStringLiteral("ID"))->SetAsInteger(idNota);
    Fecha f{*q};
    q->Open();
    return q->IsEmpty() || q->Fields[0]->IsNull() ? QVariant() : QVariant(q->Fields[0]->AsString());
}

}  // namespace

// Falls back to model 55 both for an invoice without a model and for one that does not exist, the
// same default the queries above use.
QString modeloDocumentoNFe(int idNota)
{
    const QVariant v = Valor(QStringLiteral(
        "SELECT m.codigo FROM erp_nfe.nota_fiscal n LEFT JOIN erp_fis.modelo_documento_efd m\n"
        "    ON m.id_modelo_documento_efd = n.id_modelo_documento_efd WHERE n.id_nota_fiscal = :ID"), idNota);
    return v.isNull() ? QStringLiteral("55") : v.toString();
}

// A null QVariant converts to 0, which is also the code for an incoming invoice. A caller that
// must tell an unknown invoice from an incoming one cannot do it with this result.
int tipoDocumentoNFe(int idNota)
{
    return Valor(QStringLiteral("SELECT tipo_documento FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = :ID"), idNota).toInt();
}

// Returns 0 when the invoice does not exist or has no company.
int empresaNFe(int idNota)
{
    return Valor(QStringLiteral("SELECT codigo_empresa FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = :ID"), idNota).toInt();
}

// The category is an inner join, so an invoice without one gives an empty text, just like a
// category without an intermediary.
QString cnpjIntermediadorNFe(int idNota)
{
    return Valor(QStringLiteral("SELECT c.cnpj_intermediador FROM erp_nfe.nota_fiscal n JOIN erp_ven.categoria_pedido c\n"
                                "    ON c.sequencial_categoria_pedido = n.categoria WHERE n.id_nota_fiscal = :ID"), idNota).toString();
}

// Same route and same empty result as cnpjIntermediadorNFe, for the profile identification kept
// beside it in the category.
QString perfilCategoriaNFe(int idNota)
{
    return Valor(QStringLiteral("SELECT c.identificacao_perfil FROM erp_nfe.nota_fiscal n JOIN erp_ven.categoria_pedido c\n"
                                "    ON c.sequencial_categoria_pedido = n.categoria WHERE n.id_nota_fiscal = :ID"), idNota).toString();
}

}  // namespace edoc
