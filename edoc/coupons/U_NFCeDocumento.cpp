// The TX2 document of a coupon: header, totals, items, payments with the intermediary, the
// printer line and the e-mail lines, every field from a tag query on the point-of-sale schema.
#include "U_NFCe.h"
#include "U_NFCe_p.h"

#include "DateTime.h"
#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_TX2.h"

#include <QRegularExpression>
#include <QTextEdit>

namespace edoc {

namespace cupom {


// Wraps a SQL expression in the document's number format with two decimals. The inner parentheses
// matter: callers pass sums such as a + b, and without them the cast to numeric would bind to the
// last term only.
QString F2(const QString &e) { return QStringLiteral("erp_pdv.format_valor_nfce((%1)::numeric, 2)").arg(e); }
QString F4(const QString &e) { return QStringLiteral("erp_pdv.format_valor_nfce((%1)::numeric, 4)").arg(e); }

// The three-digit ICMS situations (origin digit and situation) the item and totals rules test.
QString Lista(const QStringList &codigos)
{
    // Turns codes into a quoted, comma-separated SQL list: 101 and 102 become '101','102', ready
    // to stand inside IN (...). Codes are quoted as they stand, so they must hold no apostrophe,
    // and an empty list would give IN (), which PostgreSQL rejects.
    QStringList q;
    for (const QString &c : codigos)
        q << QLatin1Char('\'') + c + QLatin1Char('\'');
    return q.join(QLatin1Char(','));
}
// Gives the full set of codes by reference to one static list that is split on the first call.
// Callers that need a subset must work on a copy, as CstRegular does, because a change here would
// reach every later query.
const QStringList &CstTodos()
{
    static const QStringList l = QStringLiteral(
        "000 010 020 030 040 041 050 051 060 070 090 100 101 102 110 120 130 140 141 150 151 160 170 190 200 201 202 "
        "210 220 230 240 241 250 251 260 270 290 500 900").split(QLatin1Char(' '));
    return l;
}
// All codes except the six that are written as CSOSN. The codes removed here are the same six as
// in kCstSimples, so an item gets either CST_N12 or CSOSN_N12A and not both: '060' gives CST 60,
// while '102' gives CSOSN 102. A code added to one place must be added to the other.
QString CstRegular()
{
    QStringList l = CstTodos();
    for (const char *c : {"101", "102", "201", "202", "500", "900"})
        l.removeAll(QLatin1String(c));
    return Lista(l);
}
// These lists are ready-made SQL text for IN (...), so the quotes and commas are part of the
// value. kCstBase serves both the item fields and the totals. Changing it moves VBC_N15 and
// VICMS_N17 together with VBC_W03 and VICMS_W04, which keeps the totals equal to the sum of the
// lines for the same codes.
const char *const kCstBase = "'000','010','020','051','070','090','100','110','120','151','170','190','200','210',"
                             "'220','251','270','290','900'";
const char *const kCstSTItens = "'010','030','070','110','130','170','190','201','202','210','230','270','290','900'";
const char *const kCstSTTotais = "'010','030','070','090','110','130','170','190','201','202','210','230','270','290','900'";
const char *const kCstReducao = "'020','051','070','090','120','151','170','190','220','251','270','290','900'";
const char *const kCstSimples = "'101','102','201','202','500','900'";
const char *const kCstSimplesCredito = "'101','201','900'";
// Decides which items may show a relief amount (vICMSDeson_N28a). The reason field beside it uses
// the separate list built by CstMotivoDesoneracao, so the two have to be looked at together when a
// code is added.
const char *const kCstDesoneracao = "'020','030','040','041','050','070','090','120','130','140','141','150','170','190',"
                                    "'220','230','240','241','250','270','290'";
// Combines the origin digits 0 to 8 with four situations, which gives 36 codes: '030', '040',
// '041', '051', '130' and so on up to '851'.
QString CstMotivoDesoneracao()
{
    QStringList l;
    for (int origem = 0; origem <= 8; ++origem)
        for (const char *s : {"30", "40", "41", "51"})
            l << QString::number(origem) + QLatin1String(s);
    return Lista(l);
}

// A phone as the document writes it: blank null, else its digits left-padded with zeros to 12
// (a longer number cut to its first 12), from the second digit.
QString Fone(const QString &e)
{
    // The result has 11 characters whatever the length of the stored number. Ten digits such as
    // 1122223333 are padded to 001122223333 and leave as 01122223333; with eleven digits only the
    // padding zero is dropped. The expression is inserted twice, once for the blank test and once
    // for the value.
    return QStringLiteral("CASE WHEN trim(coalesce(%1, '')) = '' THEN NULL "
                          "ELSE substr(lpad(erp_pdv.so_numero(%1), 12, '0'), 2) END").arg(e);
}

// The technical note `nota` at `versao` is in force on the server's date for the coupon.
QString Vigente(const QString &nota, const QString &versao)
{
    // The inner date comes from the database, and the outer coalesce turns an unknown date into
    // "not in force" instead of null. The clock is cut to midnight, so a note dated at midnight
    // counts from the start of that day. Any query that embeds this text must bind EMPRESA,
    // MODELO_DOC and AMBIENTE. A null model is taken as 65. The version is inserted as a bare
    // number, the note as a quoted string.
    return QStringLiteral("coalesce(erp_pdv.datavigencianotatecnica('%1', CAST(:EMPRESA AS numeric), "
                          "coalesce(CAST(:MODELO_DOC AS varchar), '65'), %2, CAST(:AMBIENTE AS varchar)) "
                          "<= date_trunc('day', localtimestamp), false)")
        .arg(nota, versao);
}

// Prepares a query on the given connection but does not open it: the caller binds the parameters,
// opens, reads and closes. The unique_ptr frees the query when the caller's scope ends.
std::unique_ptr<TQuery> Consulta(const QString &base, const QString &nome, const QString &sql)
{
    auto q = std::make_unique<TQuery>(nome);
    q->SetDatabaseName(base);
    q->SQL.SetText(sql);
    return q;
}

}  // namespace cupom

using namespace cupom;

// Builds the header query, one row per coupon. The column aliases become the field names of the
// document, so renaming an alias changes the document, and NULL stands for a field that does not
// apply to this kind or version. The CTE x works out the switches once (nfce, v34, anonimo,
// homologacao, v110) and the fields below only test them.
QString SqlTagsNFCe()
{
    // x: the coupon with its parameters and the kind and version switches.
    QString s = QStringLiteral(
        "WITH x AS (\n"
        "  SELECT c.*, CAST(:PTIPO_ENVIO AS varchar) AS tipo, CAST(:PTIPO_ENVIO AS varchar) = 'NFCE' AS nfce,\n"
        "         CAST(:PVERSAO_XML_NFE AS varchar) IN ('3.10', '4.00') AS v34,\n"
        "         CAST(:PVERSAO_XML AS varchar) AS vnfce, CAST(:PVERSAO_XML_NFE AS varchar) AS vnfe,\n"
        "         c.cpf = '00000000000' AS anonimo, pn.identificacao_ambiente_nfce = 2 AS homologacao,\n"
        "         coalesce(nullif(trim(c.inscricao_estadual), ''), trim(cli.inscricao_estadual)) AS ie_dest,\n"
        "         %1 AS v110\n"
        "    FROM erp_pdv.cupom c\n"
        "    JOIN erp_pdv.parametros pn ON pn.codigo_empresa = c.codigo_empresa\n"
        "    LEFT JOIN erp_pdv.entidade cli ON cli.id_entidade = c.codigo_cliente\n"
        "   WHERE c.id_cupom = CAST(:P_ID_CUPOM AS bigint))\n")
                    .arg(Vigente(QStringLiteral("2020.006"), QStringLiteral("1.10")));
    // NATOP_B04 takes the operation nature with the largest summed item value, ties going to the
    // lowest code: 5102 with 30.00 + 20.00 wins over 5405 with 45.00. Series and number come from
    // different columns for the two kinds. At most one of DHEMI_B09 and DEMI_B09 is filled, as
    // their conditions exclude each other. indIntermed_b25c is read back later by
    // gerarPagamentosNFCeTX2, which may remove its line, so the alias must keep matching the name
    // searched for there.
    s += QStringLiteral(
        "SELECT x.tipo || x.chave_acesso AS ID_A03,\n"
        "       CASE WHEN x.tipo = 'NFE' THEN pn.versao_xml ELSE pn.versao_xml_nfce END AS VERSAO_A02,\n"
        "       substr(e.codigo_municipio_ibge, 1, 2) AS CUF_B02,\n"
        "       coalesce(x.senha_chave_acesso, x.id_cupom::text) AS CNF_B03,\n"
        "       (SELECT substr(n.codigo_natureza_operacao || ' ' || n.descricao, 1, 60)\n"
        "          FROM erp_pdv.cupom_item ci JOIN erp_pdv.natureza_operacao n ON n.codigo_natureza_operacao = ci.codigo_natureza_operacao\n"
        "         WHERE ci.id_cupom = x.id_cupom\n"
        "         GROUP BY n.codigo_natureza_operacao, n.descricao\n"
        "         ORDER BY sum(ci.valor_total) DESC, n.codigo_natureza_operacao LIMIT 1) AS NATOP_B04,\n"
        "       CASE WHEN x.vnfe = '3.10' THEN erp_pdv.retorna_forma_pgto_nfce(x.id_cupom) END AS INDPAG_B05,\n"
        "       x.codigo_modelo_documento AS MOD_B06,\n"
        "       NULL::text AS MOD_B06,\n"
        "       CASE WHEN x.nfce THEN x.serie ELSE x.serie_nfe END AS SERIE_B07,\n"
        "       CASE WHEN x.nfce THEN x.numero_cupom ELSE x.numero_documento END::text AS NNF_B08,\n"
        "       CASE WHEN x.nfce OR x.v34 THEN erp_pdv.format_date_nfce(x.data_emissao) END AS DHEMI_B09,\n"
        "       CASE WHEN NOT (x.nfce OR x.v34) THEN to_char(x.data_emissao, 'YYYY-MM-DD') || 'T'\n"
        "            || to_char(x.data_emissao, 'HH24:MI:SS') END AS DEMI_B09,\n"
        "       '1' AS TPNF_B11,\n"
        "       CASE WHEN x.nfce OR x.v34 THEN '1' END AS IDDEST_B11A,\n"
        "       e.codigo_municipio_ibge AS CMUNFG_B12,\n"
        "       CASE WHEN x.nfce THEN '4' ELSE '1' END AS TPIMP_B21,\n"
        "       x.tipo_emissao_nfce::text AS TPEMIS_B22,\n"
        "       substr(x.chave_acesso, 44, 1) AS CDV_B23,\n"
        "       pn.identificacao_ambiente_nfce::text AS TPAMB_B24,\n"
        "       '1' AS FINNFE_B25,\n"
        "       CASE WHEN x.nfce OR x.v34 THEN '1' END AS INDFINAL_B25A,\n"
        "       CASE WHEN x.nfce OR x.v34 THEN '1' END AS INDPRES_B25B,\n"
        "       CASE WHEN x.v110 AND (x.nfce OR x.v34) THEN coalesce(catp.utiliza_intermediador, 0)::text END AS indIntermed_b25c,\n"
        "       '0' AS PROCEMI_B26,\n"
        "       '0' AS VERPROC_B27,\n"
        "       lpad(erp_pdv.so_numero(e.cgc), 14, '0') AS CNPJ_C02,\n"
        "       e.razao_social AS XNOME_C03,\n"
        "       e.nome_fantasia AS XFANT_C04,\n"
        "       trim(e.endereco) AS XLGR_C06,\n"
        "       coalesce(nullif(trim(e.numero), ''), 'SN') AS NRO_C07,\n"
        "       NULL::text AS XCPL_C08,\n"
        "       trim(e.bairro) AS XBAIRRO_C09,\n"
        "       e.codigo_municipio_ibge AS CMUN_C10,\n"
        "       trim(e.municipio) AS XMUN_C11,\n"
        "       e.uf AS UF_C12,\n"
        "       replace(e.cep, '-', '') AS CEP_C13,\n"
        "       '1058' AS CPAIS_C14,\n"
        "       'BRASIL' AS XPAIS_C15,\n");
    s += QStringLiteral("       %1 AS FONE_C16,\n").arg(Fone(QStringLiteral("e.fone")));
    // The length of the coupon's cpf column decides the kind of document number: 14 characters go
    // to CNPJ_E02, fewer to CPF_E03, and a client in state EX gets neither. A sale without a
    // linked client still passes the EX test because of the coalesce. The address fields depend on
    // NOT x.anonimo; a null cpf makes that condition null, which CASE treats as not met, so they
    // stay empty then too.
    s += QStringLiteral(
        "       nullif(erp_pdv.so_numero(e.inscricao_estadual), '') AS IE_C17,\n"
        "       e.regime_tributario::text AS CRT_C21,\n"
        "       CASE WHEN length(x.cpf) = 14 AND NOT x.anonimo AND coalesce(cli.uf, '') <> 'EX' THEN x.cpf END AS CNPJ_E02,\n"
        "       CASE WHEN coalesce(cli.uf, '') <> 'EX' AND length(x.cpf) < 14 AND NOT x.anonimo THEN x.cpf END AS CPF_E03,\n"
        "       CASE WHEN x.anonimo THEN NULL\n"
        "            WHEN x.homologacao THEN 'NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'\n"
        "            ELSE cli.razao_social END AS XNOME_E04,\n"
        "       CASE WHEN NOT x.anonimo THEN trim(cli.endereco) END AS XLGR_E06,\n"
        "       CASE WHEN NOT x.anonimo THEN coalesce(nullif(trim(cli.numero), ''), 'S/N') END AS NRO_E07,\n"
        "       NULL::text AS XCPL_E08,\n"
        "       CASE WHEN NOT x.anonimo THEN cli.bairro END AS XBAIRRO_E09,\n"
        "       CASE WHEN NOT x.anonimo THEN cli.codigo_municipio_ibge END AS CMUN_E10,\n"
        "       CASE WHEN NOT x.anonimo THEN initcap(trim(cli.municipio)) END AS XMUN_E11,\n"
        "       CASE WHEN NOT x.anonimo THEN cli.uf END AS UF_E12,\n"
        "       CASE WHEN NOT x.anonimo THEN replace(cli.cep, '-', '') END AS CEP_E13,\n"
        "       CASE WHEN NOT x.anonimo THEN '1058' END AS CPAIS_E14,\n"
        "       CASE WHEN NOT x.anonimo THEN 'BRASIL' END AS XPAIS_E15,\n");
    s += QStringLiteral("       CASE WHEN NOT x.anonimo THEN %1 END AS FONE_E16,\n").arg(Fone(QStringLiteral("cli.fone")));
    // ie_dest is the coupon's own state registration, or the client's when that is blank. The
    // order of the WHEN branches matters for INDIEDEST_E16A: the person type and the
    // non-contributor flag are tested before the registration, so a non-contributor without
    // registration gets 9 and not 2. For an NF-e of 3.10 or 4.00, a contributor registered as
    // "Isento" gets no IE_E17 and indicator 2; one with a number gets its digits and indicator 1.
    s += QStringLiteral(
        "       CASE WHEN x.nfce THEN NULL\n"
        "            WHEN x.v34 THEN CASE WHEN upper(coalesce(x.ie_dest, '')) IN ('', 'ISENTO', 'ISENTA') THEN NULL\n"
        "                                 ELSE nullif(erp_pdv.so_numero(x.ie_dest), '') END\n"
        "            ELSE x.ie_dest END AS IE_E17,\n"
        "       CASE WHEN x.nfce THEN CASE WHEN x.vnfce = '3.00' THEN NULL ELSE '9' END\n"
        "            WHEN x.v34 THEN CASE WHEN cli.tipo_pessoa IN ('E', 'F') OR cli.nao_contribuinte_icms = 1 THEN '9'\n"
        "                                 WHEN upper(coalesce(x.ie_dest, '')) IN ('', 'ISENTO', 'ISENTA') THEN '2'\n"
        "                                 ELSE '1' END END AS INDIEDEST_E16A,\n"
        "       CASE WHEN NOT x.anonimo THEN nullif(trim(cli.suframa), '') END AS ISUF_E18,\n"
        "       x.observacoes AS INFCPL_Z03,\n");
    // The relief is summed in a scalar subquery because the header has one row per coupon; joining
    // the items here would repeat the header for each of them. The inner coalesce gives zero
    // instead of null for a coupon whose items carry no relief.
    s += QStringLiteral(
             "       CASE WHEN x.nfce AND x.vnfce <> '3.10' THEN %1 END AS VICMSDESON_W04A,\n"
             "       CASE WHEN x.vnfce = '3.10' THEN NULL ELSE '0.00' END AS VFCP_W04H,\n")
             .arg(F2(QStringLiteral("(SELECT coalesce(sum(ci.valor_desoneracao_beneficio), 0) FROM erp_pdv.cupom_item ci "
                                    "WHERE ci.id_cupom = x.id_cupom)")));
    // The joins decide whether there is a header at all. Client and order category are optional,
    // so a coupon without them keeps its row. Parameters and company are required: if either is
    // missing the query returns nothing and gerarNFCeTX2 stops with the same message as for an
    // unknown coupon.
    s += QStringLiteral(
        "       pn.cnpj_resp_tecnico AS CNPJ_ZD02,\n"
        "       pn.nome_resp_tecnico AS XCONTATO_ZD04,\n"
        "       pn.email_resp_tecnico AS EMAIL_ZD05,\n"
        "       pn.fone_resp_tecnico AS FONE_ZD06,\n"
        "       x.id_cupom AS ID_CUPOM\n"
        "  FROM x\n"
        "  JOIN erp_pdv.parametros pn ON pn.codigo_empresa = x.codigo_empresa\n"
        "  JOIN erp_pdv.empresa e ON e.codigo_empresa = x.codigo_empresa\n"
        "  LEFT JOIN erp_pdv.entidade cli ON cli.id_entidade = x.codigo_cliente\n"
        "  LEFT JOIN erp_pdv.categoria_pedido catp ON catp.sequencial_categoria_pedido = x.sequencial_categoria_pedido");
    return s;
}

// Builds the totals query, one row per coupon with the item columns summed. Because of the GROUP
// BY a coupon without items gives no row at all, not a row of zeros, and the caller tests for
// that. The tax regime is in the grouping only so that the base rule can read it.
QString SqlTagsNFCeTotais()
{
    // The inner coalesce counts a null column as 0 for its item, the outer one covers a sum with
    // nothing to add. Without them a null would pass through the additions in VNF_W16 and empty
    // the whole total.
    const auto soma = [](const QString &e) { return QStringLiteral("coalesce(sum(coalesce(%1, 0)), 0)").arg(e); };
    // Sums only the items whose trimmed code is in the list. When no item matches, the filtered
    // sum is null and the outer coalesce makes it 0.
    const auto somaSe = [](const QString &e, const char *lista) {
        return QStringLiteral("coalesce(sum(coalesce(%1, 0)) FILTER (WHERE trim(i.icms_cst) IN (%2)), 0)")
            .arg(e, QLatin1String(lista));
    };
    // A fixed zero for the fields that version 3.10 of the NF-e does not carry; under 3.10 they
    // are null. It depends on the NF-e version parameter even when the coupon is sent as an NFC-e.
    const QString semFcp = QStringLiteral("CASE WHEN CAST(:PVERSAO_XML_NFE AS varchar) = '3.10' THEN NULL ELSE '0.00' END");
    // VBC_W03 is 0.00 when no item has a base, or when the company has regime 1 and no item has
    // code 900; so a regime 1 coupon with only '102' items shows 0.00 even if bases are stored.
    // VNF_W16 is gross value less both discounts, plus ST, both surcharges and IPI: 100.00 - 5.00
    // + 8.00 + 2.00 gives 105.00. ICMS, PIS and COFINS are not added to it. A new component has to
    // be entered in that sum by hand.
    return QStringLiteral(
               "SELECT CASE WHEN %1 = 0 OR (e.regime_tributario = 1 AND CAST(:PEXISTECST900 AS integer) = 0) THEN '0.00'\n"
               "            ELSE %2 END AS VBC_W03,\n"
               "       %3 AS VICMS_W04,\n"
               "       %4 AS VBCST_W05,\n"
               "       %5 AS VST_W06,\n"
               "       %6 AS VFCPST_W06A,\n"
               "       %6 AS VFCPSTRET_W06B,\n")
               .arg(soma(QStringLiteral("i.icms_base_calculo")),
                    F2(somaSe(QStringLiteral("i.icms_base_calculo"), kCstBase)),
                    F2(somaSe(QStringLiteral("i.icms_valor"), kCstBase)),
                    F2(somaSe(QStringLiteral("i.icms_st_base_calculo"), kCstSTTotais)),
                    F2(soma(QStringLiteral("i.icms_st_valor"))), semFcp)
        + QStringLiteral(
              "       %1 AS VPROD_W07,\n"
              "       '0.00' AS VII_W11,\n"
              "       %2 AS VIPI_W12,\n"
              "       %3 AS VIPIDEVOL_W12A,\n"
              "       %4 AS VPIS_W13,\n"
              "       %5 AS VCOFINS_W14,\n"
              "       %6 AS VOUTRO_W15,\n"
              "       %7 AS VDESC_W10,\n"
              "       %8 AS VNF_W16,\n")
              .arg(F2(soma(QStringLiteral("i.valor_bruto"))), F2(soma(QStringLiteral("i.ipi_valor"))), semFcp,
                   F2(soma(QStringLiteral("i.pis_valor"))), F2(soma(QStringLiteral("i.cofins_valor"))),
                   F2(soma(QStringLiteral("i.valor_acrescimo")) + QStringLiteral(" + ") + soma(QStringLiteral("i.valor_acrescimo_venda"))),
                   F2(soma(QStringLiteral("i.valor_desconto")) + QStringLiteral(" + ") + soma(QStringLiteral("i.valor_desconto_venda"))),
                   F2(soma(QStringLiteral("i.valor_bruto")) + QStringLiteral(" - ") + soma(QStringLiteral("i.valor_desconto"))
                      + QStringLiteral(" - ") + soma(QStringLiteral("i.valor_desconto_venda")) + QStringLiteral(" + ")
                      + soma(QStringLiteral("i.icms_st_valor")) + QStringLiteral(" + ") + soma(QStringLiteral("i.valor_acrescimo"))
                      + QStringLiteral(" + ") + soma(QStringLiteral("i.valor_acrescimo_venda")) + QStringLiteral(" + ")
                      + soma(QStringLiteral("i.ipi_valor"))))
        + QStringLiteral(
              "       %1 AS vTotTrib_W16a,\n"
              "       %2 AS vICMSDeson_W04a,\n"
              "       %3 AS VFCP_W04H,\n"
              "       '0.00' AS VFRETE_W08,\n"
              "       '0.00' AS VSEG_W09,\n"
              "       '9' AS MODFRETE_X02,\n"
              "       i.id_cupom AS ID_CUPOM\n"
              "  FROM erp_pdv.cupom_item i\n"
              "  JOIN erp_pdv.cupom c ON c.id_cupom = i.id_cupom\n"
              "  JOIN erp_pdv.empresa e ON e.codigo_empresa = c.codigo_empresa\n"
              " WHERE i.id_cupom = CAST(:P_ID_CUPOM AS bigint)\n"
              " GROUP BY i.id_cupom, e.regime_tributario")
              .arg(F2(soma(QStringLiteral("CASE WHEN i.valor_aproximado_tributos > 0 THEN i.valor_aproximado_tributos "
                                          "ELSE i.valor_total_tributos END"))),
                   F2(soma(QStringLiteral("i.valor_desoneracao_beneficio"))), semFcp);
}

// Builds the item query, one row per item in document order. As in the header query the aliases
// are the field names and NULL marks a field that does not apply. Conditions used by several
// columns are built once as text and inserted by number, so base, rate and value of a tax appear
// or disappear together.
QString SqlTagsNFCeItem()
{
    const auto em = [](const QString &lista) { return QStringLiteral("i.cst IN (%1)").arg(lista); };
    const QString base = em(QLatin1String(kCstBase));
    const QString st = em(QLatin1String(kCstSTItens));
    // The PIS and COFINS rules: base and rate for 01, 02 and any code outside the usual list;
    // the value also for 03; quantity and value for 03.
    const auto contribuicao = [](const QString &cst) {
        // The first text guards base and rate, the second the value. Code 01 passes both, 03 only
        // the second, 04 neither, and a code such as 49, which is not in the list, passes both. A
        // null code passes neither, since the comparisons yield null.
        return std::pair<QString, QString>(
            QStringLiteral("(%1 IN ('01', '02') OR %1 NOT IN ('01', '02', '03', '04', '06', '07', '08', '09'))").arg(cst),
            QStringLiteral("(%1 IN ('01', '02', '03') OR %1 NOT IN ('01', '02', '03', '04', '06', '07', '08', '09'))").arg(cst));
    };
    const auto [pisBase, pisValor] = contribuicao(QStringLiteral("i.pcst"));
    const auto [cofBase, cofValor] = contribuicao(QStringLiteral("i.ccst"));
    // Items are numbered by insertion sequence and then by key, so the numbers stay the same on
    // every build. In the test environment the description of the item with the lowest sequence is
    // replaced by the fixed notice. The layout switch v3 follows the coupon's own tipo_nota.
    // NCM_I05 loses its dots and is padded to eight digits, 101.21.00 becoming 01012100, while the
    // value 99 is kept as it is; CEST_I05c is padded to seven in the same way.
    QString s = QStringLiteral(
        "WITH i AS (\n"
        "  SELECT ci.*, trim(ci.icms_cst) AS cst, trim(ci.pis_cst) AS pcst, trim(ci.cofins_cst) AS ccst,\n"
        "         row_number() OVER (ORDER BY ci.sequencial_ins, ci.id_cupom_item) AS n,\n"
        "         ci.sequencial_ins = min(ci.sequencial_ins) OVER () AS primeiro,\n"
        "         substr(CASE WHEN c.tipo_nota = 'NFE' THEN pn.versao_xml ELSE pn.versao_xml_nfce END, 1, 1) = '3' AS v3,\n"
        "         pn.identificacao_ambiente_nfce = 2 AS homologacao, c.tipo_nota\n"
        "    FROM erp_pdv.cupom_item ci\n"
        "    JOIN erp_pdv.cupom c ON c.id_cupom = ci.id_cupom\n"
        "    JOIN erp_pdv.parametros pn ON pn.codigo_empresa = c.codigo_empresa\n"
        "   WHERE ci.id_cupom = CAST(:P_ID_CUPOM AS bigint))\n"
        "SELECT i.n::text AS NITEM_H02,\n"
        "       CASE WHEN i.v3 THEN ' ' ELSE i.codigo_barra END AS CEAN_I03,\n"
        "       i.codigo_produto AS CPROD_I02,\n"
        "       CASE WHEN i.homologacao AND i.primeiro THEN 'NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'\n"
        "            ELSE i.descricao_produto END AS XPROD_I04,\n"
        "       CASE WHEN i.ncm = '99' THEN '99' ELSE lpad(replace(i.ncm, '.', ''), 8, '0') END AS NCM_I05,\n"
        "       lpad(replace(i.cest, '.', ''), 7, '0') AS CEST_I05c,\n"
        "       NULL::text AS indEscala_I05d,\n"
        "       NULL::text AS CNPJFab_I05e,\n"
        "       CASE WHEN NOT i.v3 THEN i.codigo_beneficio_icms END AS cBenef_I05f,\n"
        "       NULL::text AS EXTIPI_I06,\n"
        "       i.codigo_natureza_operacao::text AS CFOP_I08,\n"
        "       i.unidade AS UCOM_I09,\n");
    // Commercial and taxable unit share the same quantity and price, so both pairs use the same
    // placeholders and cannot drift apart. VPROD_I11 is the stored gross value, not a product
    // worked out here, so it agrees with the sum in VPROD_W07.
    s += QStringLiteral(
             "       %1 AS QCOM_I10,\n"
             "       %2 AS VUNCOM_I10A,\n"
             "       %3 AS VPROD_I11,\n"
             "       CASE WHEN NOT i.v3 THEN i.codigo_barra END AS cEANTrib_I12,\n"
             "       i.unidade AS UTRIB_I13,\n"
             "       %1 AS QTRIB_I14,\n"
             "       %2 AS VUNTRIB_I14A,\n")
             .arg(F4(QStringLiteral("i.quantidade")), F2(QStringLiteral("i.valor_unitario")), F2(QStringLiteral("i.valor_bruto")));
    // CST_N12 drops the origin digit: '060' gives 60. Origin 9 is written as 0 in ORIG_N11. A code
    // outside CstTodos gets neither origin nor situation. VBC_N15, PICMS_N16 and VICMS_N17 hang on
    // the one condition over kCstBase.
    s += QStringLiteral(
             "       CASE WHEN i.cst IN (%1) THEN CASE WHEN i.origem = 9 THEN '0' ELSE i.origem::text END END AS ORIG_N11,\n"
             "       CASE WHEN i.cst IN (%2) THEN substr(i.cst, 2, 2) END AS CST_N12,\n"
             "       CASE WHEN %3 THEN i.origem::text END AS MODBC_N13,\n"
             "       CASE WHEN %3 THEN %4 END AS VBC_N15,\n"
             "       CASE WHEN %3 THEN %5 END AS PICMS_N16,\n"
             "       CASE WHEN %3 THEN %6 END AS VICMS_N17,\n")
             .arg(Lista(CstTodos()), CstRegular(), base, F2(QStringLiteral("i.icms_base_calculo")),
                  F2(QStringLiteral("i.icms_aliquota")), F2(QStringLiteral("i.icms_valor")));
    // Columns with no source in the coupon tables. They are kept as typed nulls so that the row
    // still has every field name. Each ends with a comma, so this block cannot become the last one
    // before FROM.
    for (const char *campo : {"vBCFCP_N17a", "pFCP_N17b", "vFCP_N17c", "vBCFCPST_N23a", "pFCPST_N23b", "vFCPST_N23d",
                              "pST_N26a", "vICMSSubstituto_N26b", "vBCFCPSTRet_N27a", "pFCPSTRet_N27b", "vFCPSTRet_N27d"})
        s += QStringLiteral("       NULL::text AS %1,\n").arg(QLatin1String(campo));
    // There are two ways to a reason in MOTDESICMS_N28: a code from CstMotivoDesoneracao with a
    // relief amount present, or any code when benefit, relief and modality are all filled in. Both
    // are closed under layout 3. The amount itself needs a code from kCstDesoneracao and a value
    // above zero.
    s += QStringLiteral(
             "       CASE WHEN NOT i.v3 AND i.cst IN (%1) AND i.valor_desoneracao_beneficio > 0 THEN %2 END AS vICMSDeson_N28a,\n"
             "       CASE WHEN NOT i.v3 AND ((i.cst IN (%3) AND i.valor_desoneracao_beneficio IS NOT NULL)\n"
             "                               OR (i.codigo_beneficio_icms IS NOT NULL AND i.valor_desoneracao_beneficio IS NOT NULL\n"
             "                                   AND i.icms_modalidade IS NOT NULL))\n"
             "            THEN i.icms_modalidade::text END AS MOTDESICMS_N28,\n")
             .arg(QLatin1String(kCstDesoneracao), F2(QStringLiteral("i.valor_desoneracao_beneficio")), CstMotivoDesoneracao());
    // The Simples codes are written whole in CSOSN_N12A, without cutting the origin digit. nullif
    // turns a zero reduction or credit into null, so the field is left empty instead of showing 0.
    // trim_scale drops trailing zeros: a stored 2.5600 is written as 2.56, unlike the fields that
    // go through F2.
    s += QStringLiteral(
             "       CASE WHEN %1 THEN i.icms_modalidade::text END AS MODBCST_N18,\n"
             "       CASE WHEN i.cst IN ('201', '202') THEN %2 END AS PMVAST_N19,\n"
             "       CASE WHEN %1 THEN %3 END AS VBCST_N21,\n"
             "       CASE WHEN %1 THEN %4 END AS PICMSST_N22,\n"
             "       CASE WHEN %1 THEN %5 END AS VICMSST_N23,\n"
             "       CASE WHEN i.cst IN (%6) THEN %7 END AS PREDBC_N14,\n"
             "       CASE WHEN i.cst IN (%8) THEN i.cst END AS CSOSN_N12A,\n"
             "       CASE WHEN i.cst IN (%9) THEN trim_scale(nullif(i.icms_aliquota, 0))::text END AS PCREDSN_N29,\n"
             "       CASE WHEN i.cst IN (%9) THEN trim_scale(nullif(i.icms_valor, 0))::text END AS VCREDICMSSN_N30,\n")
             .arg(st, F2(QStringLiteral("i.icms_st_margem_lucro")), F2(QStringLiteral("i.icms_st_base_calculo")),
                  F2(QStringLiteral("i.icms_aliquota")), F2(QStringLiteral("i.icms_st_valor")), QLatin1String(kCstReducao),
                  F2(QStringLiteral("nullif(i.icms_aliquota_reducao, 0)")), QLatin1String(kCstSimples),
                  QLatin1String(kCstSimplesCredito));
    // The IPI fields exist only for a coupon issued as an invoice. A null tipo_nota also leaves
    // them empty, as the comparison is then null. The situation code needs a positive IPI value
    // and is cut from the second character, '050' giving 50.
    s += QStringLiteral(
             "       CASE WHEN i.tipo_nota <> 'NFCE' THEN '999' END AS CENQ_O06,\n"
             "       CASE WHEN i.tipo_nota <> 'NFCE' AND i.ipi_valor > 0 THEN substr(i.ipi_cst, 2, 2) END AS CST_O09,\n"
             "       CASE WHEN i.tipo_nota <> 'NFCE' THEN %1 END AS vBC_O10,\n"
             "       CASE WHEN i.tipo_nota <> 'NFCE' THEN %2 END AS pIPI_O13,\n"
             "       CASE WHEN i.tipo_nota <> 'NFCE' THEN %3 END AS vIPI_O14,\n")
             .arg(F2(QStringLiteral("i.ipi_base_calculo")), F2(QStringLiteral("i.ipi_aliquota")), F2(QStringLiteral("i.ipi_valor")));
    // The code is written as stored, but the conditions test its trimmed copy, so padding in the
    // column does not change which fields appear. The quantity field belongs to code 03 only and
    // has its trailing zeros removed: 2.5000 gives 2.5.
    s += QStringLiteral(
             "       i.pis_cst AS CST_Q06,\n"
             "       CASE WHEN %1 THEN %3 END AS VBC_Q07,\n"
             "       CASE WHEN %1 THEN %4 END AS PPIS_Q08,\n"
             "       CASE WHEN %2 THEN %5 END AS VPIS_Q09,\n"
             "       CASE WHEN i.pcst = '03' THEN trim_scale(i.quantidade)::text END AS QBCPROD_Q10,\n"
             "       CASE WHEN i.pcst = '03' THEN %5 END AS VALIQPROD_Q11,\n")
             .arg(pisBase, pisValor, F2(QStringLiteral("i.pis_base_calculo")), F2(QStringLiteral("i.pis_aliquota")),
                  F2(QStringLiteral("i.pis_valor")));
    // Uses the second pair of conditions, built from the COFINS code, so PIS and COFINS of one
    // item may follow different branches when their codes differ.
    s += QStringLiteral(
             "       i.cofins_cst AS CST_S06,\n"
             "       CASE WHEN %1 THEN %3 END AS VBC_S07,\n"
             "       CASE WHEN %1 THEN %4 END AS PCOFINS_S08,\n"
             "       CASE WHEN %2 THEN %5 END AS VCOFINS_S11,\n"
             "       CASE WHEN i.ccst = '03' THEN %6 END AS QBCPROD_S09,\n"
             "       CASE WHEN i.ccst = '03' THEN %5 END AS VALIQPROD_S10,\n")
             .arg(cofBase, cofValor, F2(QStringLiteral("i.cofins_base_calculo")), F2(QStringLiteral("i.cofins_aliquota")),
                  F2(QStringLiteral("i.cofins_valor")), F2(QStringLiteral("i.quantidade")));
    // Discount and surcharge each join the item's own part and its share of the sale: 1.50 and
    // 0.50 give 2.00. When the two parts add up to zero the field is null. vTotTrib_M02 uses the
    // same choice between approximate and total taxes as vTotTrib_W16a in the totals; change both
    // or the lines no longer add up to the total. The final ORDER BY makes the rows come in the
    // order of NITEM_H02.
    s += QStringLiteral(
             "       CASE WHEN coalesce(i.valor_desconto, 0) + coalesce(i.valor_desconto_venda, 0) <> 0 THEN %1 END AS VDESC_I17,\n"
             "       CASE WHEN coalesce(i.valor_acrescimo, 0) + coalesce(i.valor_acrescimo_venda, 0) <> 0 THEN %2 END AS VOUTRO_I17A,\n"
             "       '1' AS INDTOT_I17B,\n"
             "       %3 AS vTotTrib_M02,\n"
             "       i.id_cupom_item AS ID_CUPOM_ITEM\n"
             "  FROM i\n"
             " ORDER BY i.n")
             .arg(F2(QStringLiteral("coalesce(i.valor_desconto, 0) + coalesce(i.valor_desconto_venda, 0)")),
                  F2(QStringLiteral("coalesce(i.valor_acrescimo, 0) + coalesce(i.valor_acrescimo_venda, 0)")),
                  F2(QStringLiteral("CASE WHEN i.valor_aproximado_tributos > 0 THEN i.valor_aproximado_tributos "
                                    "ELSE i.valor_total_tributos END")));
    return s;
}

// Builds the payment query, one row per receipt. Receipts of origin T come first, as group 1, and
// only while they pass the tef condition, so a cancelled card payment drops out. Origin M or null
// forms group 2. The two halves of the UNION ALL must keep the same columns in the same order.
QString SqlParteNFCe()
{
    // r: the TEF receipts (a sale operation and no cancellation), then the manual ones.
    const QString tef = QStringLiteral(
        "EXISTS (SELECT 1 FROM erp_pdv.tef_operacao t WHERE t.id_cupom_recebimento = r.id_cupom_recebimento AND t.tipo_operacao = 'CRT')\n"
        "      AND NOT EXISTS (SELECT 1 FROM erp_pdv.tef_operacao t WHERE t.id_cupom_recebimento = r.id_cupom_recebimento "
        "AND t.tipo_operacao = 'CNC')");
    // Becomes one CASE expression that maps the card name to a brand code, with 99 for a name that
    // matches nothing.
    QString bandeira = QStringLiteral("CASE");
    // The first matching pattern wins, so the order is part of the rule. The text of code 06 is
    // contained in that of code 10, and the text of code 17 in that of code 07; the longer one
    // must therefore stand first. Patterns must be in capitals, because the name is upper-cased in
    // the query before the comparison. A new short pattern belongs after any longer one that
    // contains it.
    const QList<QPair<const char *, const char *>> bandeiras = {
        {"%VISA%", "01"}, {"%MASTERCARD%", "02"}, {"%AMERICAN%EXPRESS%", "03"}, {"%SOROCRED%", "04"},
        {"%DINERS%CLUB%", "05"}, {"%ALELO%", "10"}, {"%ELO%", "06"}, {"%HIPERCARD%", "07"}, {"%AURA%", "08"},
        {"%CABAL%", "09"}, {"%BANES CARD%", "11"}, {"%CALCARD%", "12"}, {"%CREDZ%", "13"}, {"%DISCOVER%", "14"},
        {"%GOODCARD%", "15"}, {"%GREENCARD%", "16"}, {"%HIPER%", "17"}, {"%JCB%", "18"}, {"%MAIS%", "19"},
        {"%MAXVAN%", "20"}, {"%POLICARD%", "21"}, {"%REDECOMPRAS%", "22"}, {"%SODEXO%", "23"}, {"%VALECARD%", "24"},
        {"%VEROCHEQUE%", "25"}, {"%VR%", "26"}, {"%TICKET%", "27"}};
    // Both values go in through one arg call, which replaces the placeholders in a single pass.
    // The percent signs of the pattern are thus not taken for placeholders.
    for (const auto &b : bandeiras)
        bandeira += QStringLiteral(" WHEN r.bandeira LIKE '%1' THEN '%2'").arg(QLatin1String(b.first), QLatin1String(b.second));
    bandeira += QStringLiteral(" ELSE '99' END");
    // Outside layout 3 a cash payment (code 01) is written with the change added back: a receipt
    // of 87.50 with change of 12.50 gives vPag_YA03 100.00 and vTroco_YA09 12.50. tpIntegra_YA04a
    // is 1 for group 1, 2 for manual receipts with code 03 or 04, and null otherwise. CNPJ_YA05
    // prefers the intermediary passed in by the caller; without one, only group 1 looks up the
    // card operator's entity, first by the receipt's own operator and then by network and name.
    return QStringLiteral(
               "WITH c AS (\n"
               "  SELECT c.*, substr(CAST(:PVERSAO_XML AS varchar), 1, 1) = '3' AS v3, %1 AS v110, %2 AS v120,\n"
               "         CAST(:ENVIOU_B25C AS varchar) = '1' AS intermediador\n"
               "    FROM erp_pdv.cupom c WHERE c.id_cupom = CAST(:P_ID_CUPOM AS bigint)),\n"
               "r AS (\n"
               "  SELECT 1 AS grupo, r.*, fp.codigo_forma_pgto_sefaz AS codigo, fp.descricao AS forma,\n"
               "         upper(coalesce(co.descricao, r.nome_adm_cartao, '')) AS bandeira, co.id_entidade AS entidade_operadora\n"
               "    FROM erp_pdv.cupom_recebimento r\n"
               "    JOIN erp_pdv.forma_pagamento fp ON fp.id_forma_pagamento = r.id_forma_pagamento\n"
               "    LEFT JOIN erp_pdv.cartao_operadora co ON co.id_cartao_operadora = r.id_cartao_operadora\n"
               "   WHERE r.id_cupom = CAST(:P_ID_CUPOM AS bigint) AND r.origem = 'T'\n"
               "     AND %3\n"
               "  UNION ALL\n"
               "  SELECT 2, r.*, fp.codigo_forma_pgto_sefaz, fp.descricao, NULL, NULL\n"
               "    FROM erp_pdv.cupom_recebimento r\n"
               "    JOIN erp_pdv.forma_pagamento fp ON fp.id_forma_pagamento = r.id_forma_pagamento\n"
               "   WHERE r.id_cupom = CAST(:P_ID_CUPOM AS bigint) AND coalesce(r.origem, 'M') = 'M')\n")
               .arg(Vigente(QStringLiteral("2020.006"), QStringLiteral("1.10")),
                    Vigente(QStringLiteral("2020.006"), QStringLiteral("1.20")), tef)
        + QStringLiteral(
              "SELECT r.codigo AS tPag_YA02,\n"
              "       CASE WHEN c.v120 AND r.codigo = '99' THEN coalesce(c.desc_meio_pagamento_sefaz, r.forma) END AS xPag_YA02a,\n"
              "       %1 AS vPag_YA03,\n"
              "       CASE WHEN r.grupo = 1 THEN '1' WHEN r.codigo IN ('03', '04') THEN '2' END AS tpIntegra_YA04a,\n"
              "       CASE WHEN c.v110 AND c.intermediador THEN CAST(:CNPJ_INTERMED AS varchar)\n"
              "            WHEN c.v110 AND r.grupo = 1 THEN\n"
              "              (SELECT en.cpf_cnpj FROM erp_pdv.entidade en WHERE en.id_entidade = coalesce(r.entidade_operadora,\n"
              "                 (SELECT max(co2.id_entidade) FROM erp_pdv.cartao_operadora co2\n"
              "                   WHERE co2.rede = r.rede_cartao AND co2.descricao LIKE '%' || r.nome_adm_cartao || '%'),\n"
              "                 (SELECT max(co3.id_cartao_operadora) FROM erp_pdv.cartao_operadora co3 WHERE co3.rede = r.rede_cartao)))\n"
              "       END AS CNPJ_YA05,\n"
              "       CASE WHEN r.grupo = 1 THEN %2 END AS tBand_YA06,\n"
              "       CASE WHEN r.grupo = 1 THEN r.protocolo_autorizacao END AS cAut_YA07,\n"
              "       CASE WHEN NOT c.v3 AND r.codigo = '01' THEN %3 END AS vTroco_YA09,\n"
              "       r.id_cupom_recebimento AS ID_CUPOM_RECEBIMENTO\n"
              "  FROM r CROSS JOIN c\n"
              " ORDER BY r.grupo, r.id_cupom_recebimento")
              .arg(F2(QStringLiteral("CASE WHEN NOT c.v3 AND r.codigo = '01' THEN r.valor + coalesce(c.valor_troco, 0) "
                                     "ELSE r.valor END")),
                   bandeira, F2(QStringLiteral("coalesce(c.valor_troco, 0)")));
}

// Fills cupom.NFCe from the coupon in id_NFCe; both that key and TipoEnvio must be set beforehand,
// and any earlier text is replaced. The header has to be written before the payments, because
// gerarPagamentosNFCeTX2 searches the list for the intermediary line. If the coupon is missing, or
// the payment check stops the build, the list is left half filled and must not be sent.
void TCupomEDoc::gerarNFCeTX2(TNFCe &cupom, QTextEdit *mmFita)
{
    // 1. The environment code of the tag queries.
    const QString ambiente = Ambiente();
    // The database function for the technical notes takes the environment as a single letter, so
    // only the first character of the label is passed on.
    const QString letra = ambiente.left(1);
    // 2.
    cupom.NFCe = QStringList{QStringLiteral("INCLUIR")};
    // A reference, not a copy: each line appended below, also by the other generators, lands
    // directly in the caller's coupon.
    QStringList &lista = cupom.NFCe;
    const double id = cupom.id_NFCe;
    // Every kind other than teNFCE is written with the NF-e rules here, including TeCFE. The text
    // is compared literally in the header query and is also the prefix of ID_A03.
    const QString tipo = cupom.TipoEnvio == TTipoEnvioNFCe::teNFCE ? QStringLiteral("NFCE") : QStringLiteral("NFE");
    const QString versaoNFCe = Parametro(QStringLiteral("VERSAO_XML_NFCE"));
    const QString versaoNFe = Parametro(QStringLiteral("VERSAO_XML"));

    // 3. Company, model and whether an item has CST 900.
    const double empresa = empresaCupom(id);
    const QString modelo = modeloDocumentoCupom(id);
    auto cst900 = Consulta(ConexaoPDV, QStringLiteral("Q_existeCST900_NFCe"),
                           QStringLiteral("SELECT max(id_cupom_item) AS existe FROM erp_pdv.cupom_item "
                                          "WHERE id_cupom = :P_ID_CUPOM AND trim(icms_cst) = '900'"));
    cst900->ParamByName(QStringLiteral("P_ID_CUPOM"))->SetAsLargeInt(qint64(id));
    cst900->Open();
    // max() returns a row even when no item has the code, with null in it, so the null test is
    // what decides and not the end-of-data test.
    const bool existeCst900 = !cst900->Eof() && !cst900->FieldByName(QStringLiteral("EXISTE"))->IsNull();
    cst900->Close();

    // 4. and 5. Header and totals.
    auto tags = Consulta(ConexaoPDV, QStringLiteral("Q_TagsNFCe"), SqlTagsNFCe());
    // Closes the header query on every way out, including the exceptions thrown below. It is
    // declared after the query and so is destroyed before it, while the reference is still valid.
    struct Fecha {
        TQuery &q;
        ~Fecha() { q.Close(); }
    } fecha{*tags};
    // Keys travel through this interface as double and are turned into 64-bit integers for the
    // bigint parameter. This is exact up to 2^53.
    tags->ParamByName(QStringLiteral("P_ID_CUPOM"))->SetAsLargeInt(qint64(id));
    // The two version parameters are easy to swap: PVERSAO_XML takes the NFC-e version, from
    // column VERSAO_XML_NFCE, and PVERSAO_XML_NFE takes the NF-e version, from column VERSAO_XML.
    // Both are bound for either kind, since some fields of an NFC-e test the NF-e version.
    tags->ParamByName(QStringLiteral("PVERSAO_XML"))->SetAsString(versaoNFCe);
    tags->ParamByName(QStringLiteral("PVERSAO_XML_NFE"))->SetAsString(versaoNFe);
    tags->ParamByName(QStringLiteral("PTIPO_ENVIO"))->SetAsString(tipo);
    tags->ParamByName(QStringLiteral("AMBIENTE"))->SetAsString(letra);
    tags->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    tags->ParamByName(QStringLiteral("MODELO_DOC"))->SetAsString(modelo);
    tags->Open();
    // No row means that the coupon does not exist or that its company lacks parameters. Without
    // this stop the text would be built from nothing but the frame lines.
    if (tags->Eof())
        throw Exception(QStringLiteral("Cupom %1 não encontrado!").arg(qint64(id)));
    auto totais = Consulta(ConexaoPDV, QStringLiteral("Q_TagsNFCe_Soma_Totais"), SqlTagsNFCeTotais());
    totais->ParamByName(QStringLiteral("P_ID_CUPOM"))->SetAsLargeInt(qint64(id));
    totais->ParamByName(QStringLiteral("PVERSAO_XML_NFE"))->SetAsString(versaoNFe);
    totais->ParamByName(QStringLiteral("PEXISTECST900"))->SetAsInteger(existeCst900 ? 1 : 0);
    totais->Open();
    gerarTags(lista, *tags);
    // A coupon without items has no totals row, and its text then simply lacks the totals fields.
    if (!totais->Eof())
        gerarTags(lista, *totais);
    totais->Close();

    // 6. and 7. Items and payments.
    gerarItensNFCeTX2(lista, mmFita, id);
    // An NF-e carries the payment part only in version 4.00. An NFC-e has it in every version.
    if (cupom.TipoEnvio == TTipoEnvioNFCe::teNFCE
        || (cupom.TipoEnvio == TTipoEnvioNFCe::TeNFE && versaoNFe == QLatin1String("4.00")))
        gerarPagamentosNFCeTX2(lista, id);

    // 8. The printer on which the service prints the coupon.
    const QString impressora = Parametro(QStringLiteral("NFCE_IMPRESSORA"));
    // The printer line needs three things at once: an NFC-e, printing form E and a printer name in
    // the parameters. Otherwise the text names no printer.
    if (cupom.TipoEnvio == TTipoEnvioNFCe::teNFCE && Parametro(QStringLiteral("FORMA_IMPRESSAO")) == QLatin1String("E")
        && !impressora.isEmpty())
        lista << QStringLiteral("Impressora=") + impressora;

    // 9. to 11.
    gerarEmailNFCeTX2(lista, mmFita, cupom.TipoEnvio, id);
    // Ends the document block opened by INCLUIR. The change amount for version 3.10 is appended
    // after it, outside the block, so new document fields have to go above this line.
    lista << QStringLiteral("SALVAR");
    if (versaoNFe == QLatin1String("3.10")) {
        auto extra = Consulta(ConexaoPDV, QStringLiteral("Q_TagsNFCeExtra"),
                              QStringLiteral("SELECT erp_pdv.format_valor_nfce(valor_troco, 2) AS VALORTROCO, id_cupom "
                                             "FROM erp_pdv.cupom WHERE id_cupom = :P_ID_CUPOM"));
        extra->ParamByName(QStringLiteral("P_ID_CUPOM"))->SetAsLargeInt(qint64(id));
        extra->Open();
        if (!extra->Eof())
            gerarTags(lista, *extra);
        extra->Close();
    }
}

// Writes each item as its own block between INCLUIRITEM and SALVARITEM, in the order the query
// numbers them. A coupon without items adds nothing.
void TCupomEDoc::gerarItensNFCeTX2(QStringList &lista, QTextEdit *, double idCupom)
{
    auto itens = Consulta(ConexaoPDV, QStringLiteral("Q_TagsNFCeItem"), SqlTagsNFCeItem());
    itens->ParamByName(QStringLiteral("P_ID_CUPOM"))->SetAsLargeInt(qint64(idCupom));
    itens->Open();
    for (; !itens->Eof(); itens->Next()) {
        lista << QStringLiteral("INCLUIRITEM");
        gerarTags(lista, *itens);
        lista << QStringLiteral("SALVARITEM");
    }
    itens->Close();
}

// Adds one YA part per payment and, when an intermediary applies, one YB part. It also works
// backwards on the list: the header's intermediary line is removed while the technical note is not
// in force. It therefore needs the header in the list and must run once per document.
void TCupomEDoc::gerarPagamentosNFCeTX2(QStringList &lista, double idCupom)
{
    // 1. The intermediary flag, from the header line already written.
    QString enviou = QStringLiteral("0");
    // -1 means that the header has no intermediary line, in which case there is nothing to remove
    // later.
    int linhaIntermediador = -1;
    for (int i = 0; i < lista.size(); ++i) {
        const QString &l = lista.at(i);
        const int igual = l.indexOf(QLatin1Char('='));
        // The comparison ignores case because the alias in the header query is spelled differently
        // and PostgreSQL folds unquoted aliases to lower case. Frame lines such as INCLUIR have no
        // equals sign and are skipped by the test on its position.
        if (igual > 0 && l.left(igual).compare(QLatin1String("indIntermed_B25c"), Qt::CaseInsensitive) == 0) {
            linhaIntermediador = i;
            bool ok = false;
            if (l.mid(igual + 1).trimmed().toInt(&ok) == 1 && ok)
                enviou = QStringLiteral("1");
        }
    }
    // 2. The order category (main database) and the environment.
    const double categoria = categoriaPedidoCupom(idCupom);
    QString ambiente = Ambiente();
    // With no environment label the production letter is used, so the note's date is always asked
    // for with a letter.
    if (ambiente.isEmpty())
        ambiente = QStringLiteral("P");
    const QString letra = ambiente.left(1);
    const double empresa = empresaCupom(idCupom);
    const QString modelo = modeloDocumentoCupom(idCupom);

    // 3. Technical note 2020.006 version 1.00 on the database server's clock.
    auto nota = Consulta(ConexaoPDV, QStringLiteral("Q_VigenciaNota"),
                         QStringLiteral("SELECT erp_pdv.datavigencianotatecnica('2020.006', :EMPRESA, :MODELO_DOC, 1.00, :AMBIENTE) AS vigencia, "
                                        "LOCALTIMESTAMP(0) AS agora"));
    nota->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    nota->ParamByName(QStringLiteral("MODELO_DOC"))->SetAsString(modelo.isEmpty() ? QStringLiteral("65") : modelo);
    nota->ParamByName(QStringLiteral("AMBIENTE"))->SetAsString(letra);
    nota->Open();
    const bool temVigencia = !nota->FieldByName(QStringLiteral("VIGENCIA"))->IsNull();
    const TDateTime vigencia = temVigencia ? nota->FieldByName(QStringLiteral("VIGENCIA"))->AsDateTime() : TDateTime();
    const TDateTime agora = nota->FieldByName(QStringLiteral("AGORA"))->AsDateTime();
    nota->Close();
    // The note counts only with a date later than 1 January 2021 that has been reached. With a
    // date of 5 April 2021 at midnight, the evening of 4 April is still outside and the next day
    // is inside. A null date is never in force.
    const bool emVigor = temVigencia && vigencia > EncodeDate(2021, 1, 1) && agora >= vigencia;
    // Line and flag have to go together. With the flag left at 1, the payments would still carry
    // the intermediary's CNPJ and the YB part would follow, with no indicator in the header. This
    // must come before the flag is bound to the payment query.
    if (!emVigor && linhaIntermediador >= 0) {
        lista.removeAt(linhaIntermediador);
        enviou = QStringLiteral("0");
    }

    // 4.
    const QString cnpjIntermediador = cnpjIntermediadorCategoria(categoria);
    auto parte = Consulta(ConexaoPDV, QStringLiteral("Q_ParteNFCe"), SqlParteNFCe());
    parte->ParamByName(QStringLiteral("P_ID_CUPOM"))->SetAsLargeInt(qint64(idCupom));
    parte->ParamByName(QStringLiteral("PVERSAO_XML"))->SetAsString(Parametro(QStringLiteral("VERSAO_XML_NFCE")));
    // This is the flag after the check above, not the value first read from the header. It makes
    // the query put the intermediary's CNPJ on the payments.
    parte->ParamByName(QStringLiteral("ENVIOU_B25C"))->SetAsString(enviou);
    parte->ParamByName(QStringLiteral("CNPJ_INTERMED"))->SetAsString(cnpjIntermediador);
    parte->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    parte->ParamByName(QStringLiteral("MODELO_DOC"))->SetAsString(modelo);
    parte->ParamByName(QStringLiteral("AMBIENTE"))->SetAsString(letra);
    parte->Open();
    // The query must also be closed when the check below leaves through Abort, which never reaches
    // the end of the function.
    struct Fecha {
        TQuery &q;
        ~Fecha() { q.Close(); }
    } fecha{*parte};

    // 5. The payment means 16 to 19 are valid only from the note's effective date (the server's
    // clock decides, as for every business date).
    if (!parte->Eof()) {
        // Reads the row on which the query was opened without moving on, so the loop that writes
        // the payments still begins with it.
        const QString tpag = parte->FieldByName(QStringLiteral("TPAG_YA02"))->AsString();
        // When no date is known these codes are refused as well, and the message then shows no
        // date. The test uses the raw date and not emVigor, so the 2021 limit plays no part here.
        if ((tpag == QLatin1String("16") || tpag == QLatin1String("17") || tpag == QLatin1String("18")
             || tpag == QLatin1String("19"))
            && (!temVigencia || agora < vigencia)) {
            // The user is told before the build stops, since Abort carries no text of its own.
            // Header and items are already in the list by then.
            m_console->exibirLog(QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia %1 para o ambiente de %2.")
                                    .arg(temVigencia ? FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), vigencia) : QString(), ambiente),
                                 clRed);
            Abort();
        }
    }
    // 6.
    for (; !parte->Eof(); parte->Next()) {
        lista << QStringLiteral("INCLUIRPARTE=YA");
        gerarTags(lista, *parte);
        lista << QStringLiteral("SALVARPARTE=YA");
    }
    // 7. The intermediary part (main database).
    if (enviou == QLatin1String("1")) {
        TQuery yb(QStringLiteral("Q_Parte_YB"));
        // A SELECT without a table turns the parameters into one row, so that gerarTags can write
        // them under their aliases like any other field.
        yb.SQL.SetText(QStringLiteral(
            "SELECT CASE WHEN CAST(:ENVIOU_B25C AS varchar) = '1' THEN CAST(:CNPJ_INTERMED AS varchar) END AS CNPJ_YB02,\n"
            "       CASE WHEN CAST(:ENVIOU_B25C AS varchar) = '1' THEN CAST(:ID_PERFIL AS varchar) END AS idCadIntTran_YB03,\n"
            "       'FIXO' AS CHAVE"));
        yb.ParamByName(QStringLiteral("ENVIOU_B25C"))->SetAsString(enviou);
        yb.ParamByName(QStringLiteral("CNPJ_INTERMED"))->SetAsString(cnpjIntermediador);
        yb.ParamByName(QStringLiteral("ID_PERFIL"))->SetAsString(perfilIntermediadorCategoria(categoria));
        yb.Open();
        if (!yb.Eof()) {
            lista << QStringLiteral("INCLUIRPARTE=YB");
            gerarTags(lista, yb);
            lista << QStringLiteral("SALVARPARTE=YB");
        }
        yb.Close();
    }
}

// Adds the recipient and the mail texts for the service. A coupon with a blank address gets none
// of these lines, not even the attachment flag. The address is only trimmed for the test and is
// written as stored.
void TCupomEDoc::gerarEmailNFCeTX2(QStringList &lista, QTextEdit *, TTipoEnvioNFCe tipo, double idCupom)
{
    auto q = Consulta(ConexaoPDV, QStringLiteral("Q_EmailCupom"),
                      QStringLiteral("SELECT email FROM erp_pdv.cupom WHERE id_cupom = :P_ID_CUPOM"));
    q->ParamByName(QStringLiteral("P_ID_CUPOM"))->SetAsLargeInt(qint64(idCupom));
    q->Open();
    const QString email = q->Eof() ? QString() : q->FieldByName(QStringLiteral("EMAIL"))->AsString();
    q->Close();
    if (email.trimmed().isEmpty())
        return;
    lista << QStringLiteral("EmailDestinatario=") + email;
    if (tipo == TTipoEnvioNFCe::teNFCE) {
        lista << QStringLiteral("Assunto= Você recebeu uma NFC-e!") << QStringLiteral("Texto=Segue em anexo o XML e o PDF da NFC-e");
    } else {
        lista << QStringLiteral("Assunto= Você recebeu uma NF-e!") << QStringLiteral("Texto=Segue em anexo o XML e o PDF da NF-e");
    }
    lista << QStringLiteral("AnexaPDF=1");
}

namespace {

// Reads the first column of the first row on the given connection. Without a row the result is an
// invalid QVariant, which the callers turn into 0 or an empty text; they cannot tell a missing
// coupon from an empty column.
QVariant ValorCupom(const QString &base, const QString &sql, double id)
{
    auto q = cupom::Consulta(base, QStringLiteral("Q_Cupom"), sql);
    q->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    q->Open();
    const QVariant v = q->Eof() ? QVariant() : q->Fields[0]->Value();
    q->Close();
    return v;
}

// The same reading for the main connection: no DatabaseName is set, so the query runs on the
// default one. Moving a lookup between the two helpers changes the database that answers.
QVariant ValorPrincipal(const QString &sql, double id)
{
    TQuery q(QStringLiteral("Q_Categoria"));
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    q.Open();
    const QVariant v = q.Eof() ? QVariant() : q.Fields[0]->Value();
    q.Close();
    return v;
}

}  // namespace

// Gives 0 for an unknown coupon. The result is bound as EMPRESA for the note dates, so it must
// come from the same coupon as the rest of the document.
double TCupomEDoc::empresaCupom(double idCupom) const
{
    return ValorCupom(ConexaoPDV, QStringLiteral("SELECT codigo_empresa FROM erp_pdv.cupom WHERE id_cupom = :ID"), idCupom)
        .toDouble();
}

// The inner join makes the result empty when the coupon has no document model, as well as when it
// does not exist. gerarPagamentosNFCeTX2 replaces an empty model by 65 when it asks for the note's
// date.
QString TCupomEDoc::modeloDocumentoCupom(double idCupom) const
{
    return ValorCupom(ConexaoPDV,
                      QStringLiteral("SELECT m.codigo FROM erp_pdv.cupom c JOIN erp_pdv.modelo_documento_efd m "
                                     "ON m.id_modelo_documento_efd = c.id_modelo_documento_efd WHERE c.id_cupom = :ID"),
                      idCupom)
        .toString();
}

// Looks the coupon up on the main connection, not on the point of sale's, as the category is then
// used for lookups there. A coupon not found there, or one without a category, gives 0.
double TCupomEDoc::categoriaPedidoCupom(double idCupom) const
{
    return ValorPrincipal(QStringLiteral("SELECT sequencial_categoria_pedido FROM erp_pdv.cupom WHERE id_cupom = :ID"), idCupom)
        .toDouble();
}

// Empty when the category is unknown or has no intermediary. The caller fetches it whether or not
// the flag is set, and the payment query uses it only when the flag is 1.
QString TCupomEDoc::cnpjIntermediadorCategoria(double categoria) const
{
    return ValorPrincipal(QStringLiteral("SELECT cnpj_intermediador FROM erp_pdv.categoria_pedido "
                                         "WHERE sequencial_categoria_pedido = :ID"),
                          categoria)
        .toString();
}

// Fetched only for the YB part, where it becomes idCadIntTran_YB03. An unknown category gives an
// empty text.
QString TCupomEDoc::perfilIntermediadorCategoria(double categoria) const
{
    return ValorPrincipal(QStringLiteral("SELECT identificacao_perfil FROM erp_pdv.categoria_pedido "
                                         "WHERE sequencial_categoria_pedido = :ID"),
                          categoria)
        .toString();
}

}  // namespace edoc
