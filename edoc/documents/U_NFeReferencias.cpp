// The NF-e's referenced documents (one "Nref" part per document, in the order of the layout's
// list of sources) and the export fields of an item.
#include "U_NFe.h"
#include "U_NFe_p.h"
#include "U_TX2.h"

#include "TQuery.h"

#include <QList>
#include <QStringList>

namespace edoc {

using nfe::Consulta;
using nfe::Fecha;

namespace {

// Referenced documents cancelled or refused are left out wherever their situation is read.
const QString Vivo = QStringLiteral("NOT IN ('C', 'R')");

// A field of a referenced document: its older name, written in layout 2, and its newer one.
struct Campo {
    // Both names are string literals that Colunas puts after AS, so each one becomes the column
    // name of a result set. The pair is alternative spellings of one value: for a given invoice at
    // most one of the two columns is filled.
    const char *b, *ba;
    // Both are raw SQL pasted into a CASE, not bound values, so they may only name aliases that
    // the surrounding query declares. Colunas puts condicao after an AND without parentheses of
    // its own; a condition containing OR must therefore bring its own, or the OR would escape the
    // layout test.
    QString condicao, valor;
};

// The columns of `campos` in the layout's order, each older name beside its newer one; a column
// is filled only in its layout and only when its condition holds.
QStringList Colunas(const QList<Campo> &campos)
{
    // Looks only at the first character of the trimmed version: '2.00' is layout 2, '3.10' and
    // '4.00' are not. The outer parentheses are needed because the result is compared again with
    // true or false. A null version makes both comparisons null, so neither name is filled. The
    // alias p must be erp_nfe.parametros in each query that uses these columns.
    const QString layout2 = QStringLiteral("(substr(trim(p.versao_xml), 1, 1) = '2')");
    // One Campo gives two columns. For {"cUF_B15", "cUF_BA04", papel, uf} the first pass writes
    // the test "= true" under cUF_B15, the second "= false" under cUF_BA04. With version '4.00'
    // the layout test is false, so only cUF_BA04 can hold the state code and cUF_B15 stays null.
    // The five arguments are replaced in one pass, so a percent sign inside a condition or value
    // is not taken for a marker.
    QStringList colunas;
    for (const Campo &c : campos)
        for (const bool ba : {false, true})
            colunas << QStringLiteral("       CASE WHEN %1 = %2 AND %3 THEN %4 END AS %5")
                           .arg(layout2, ba ? QStringLiteral("false") : QStringLiteral("true"), c.condicao, c.valor,
                                QLatin1String(ba ? c.ba : c.b));
    // The elements carry no commas and no SELECT: the caller joins them with ",\n" and may first
    // append columns that do not depend on the layout.
    return colunas;
}

// 1. An incoming invoice that complements another incoming invoice of the same supplier: that
//    invoice by its key; without a key, a complementary invoice names the paper invoice (model 01
//    or 1A) and an adjustment the producer's invoice, by their fields.
QString SqlComplementoEntrada()
{
    // The inner query finds the complemented entry by supplier, number and series, leaving out the
    // entry itself, and settles how it is named. The key of its linked invoice wins over the key
    // on the entry. Without a key, finalidade 2 with model 01 or 1A sets papel and finalidade 3
    // sets produtor, so the two are never both true. A row with neither key nor flag is dropped.
    // The coalesce to ' ' around each situation matters: null NOT IN (...) is null and would lose
    // the row, also when the LEFT JOIN found no linked invoice.
    return QStringLiteral(
        "SELECT NULL::text AS refNFe_B13, NULL::text AS cUF_B15, NULL::text AS AAMM_B16, NULL::text AS CNPJ_B17,\n"
        "       NULL::text AS mod_B18, NULL::text AS serie_B19, NULL::text AS nNF_B20,\n"
        "       k.chave AS refNFe_BA02,\n"
        "       CASE WHEN k.papel THEN k.cuf END AS cUF_BA04,\n"
        "       CASE WHEN k.papel THEN k.aamm END AS AAMM_BA05,\n"
        "       CASE WHEN k.papel THEN k.doc END AS CNPJ_BA06,\n"
        "       CASE WHEN k.papel THEN '01' END AS mod_BA07,\n"
        "       CASE WHEN k.papel THEN CASE WHEN k.serie ~ '^[0-9]+$' THEN k.serie ELSE '0' END END AS serie_BA08,\n"
        "       CASE WHEN k.papel THEN k.numero END AS nNF_BA09,\n"
        "       CASE WHEN k.produtor THEN k.cuf END AS cUF_BA11,\n"
        "       CASE WHEN k.produtor THEN k.aamm END AS AAMM_BA12,\n"
        "       CASE WHEN k.produtor AND length(k.doc) > 11 THEN k.doc END AS CNPJ_BA13,\n"
        "       CASE WHEN k.produtor AND length(k.doc) <= 11 THEN k.doc END AS CPF_BA14,\n"
        "       CASE WHEN k.produtor THEN k.ie END AS IE_BA15,\n"
        "       CASE WHEN k.produtor THEN '04' END AS mod_BA16,\n"
        "       CASE WHEN k.produtor THEN k.serie END AS serie_BA17,\n"
        "       CASE WHEN k.produtor THEN k.numero END AS nNF_BA18,\n"
        "       NULL::text AS refCTe_BA19, NULL::text AS refECF_BA20, NULL::text AS mod_BA21, NULL::text AS nECF_BA22,\n"
        "       NULL::text AS nCOO_BA23,\n"
        "       k.sequencial_nota_entrada AS chave\n"
        "  FROM (SELECT c.sequencial_nota_entrada,\n"
        "               coalesce(cf.chave_acesso, c.chave_acesso) AS chave,\n"
        "               coalesce(cf.chave_acesso, c.chave_acesso) IS NULL AND n.finalidade = 2\n"
        "                 AND m.codigo IN ('01', '1A') AS papel,\n"
        "               coalesce(cf.chave_acesso, c.chave_acesso) IS NULL AND n.finalidade = 3 AS produtor,\n"
        "               lpad(es.codigo_orgao_sefaz::text, 2, '0') AS cuf,\n"
        "               to_char(c.data_emissao, 'YYMM') AS aamm,\n"
        "               regexp_replace(coalesce(nullif(trim(f.cgc), ''), f.cpf), '[^0-9]', '', 'g') AS doc,\n"
        "               coalesce(nullif(regexp_replace(f.inscricao_estadual, '[^0-9]', '', 'g'), ''), 'ISENTO') AS ie,\n"
        "               trim(c.serie) AS serie, c.nota_entrada::text AS numero\n"
        "          FROM erp_nfe.nota_fiscal n\n"
        "          JOIN erp_mat.nota_entrada ne ON ne.sequencial_nota_entrada = n.sequencial_nota\n"
        "          JOIN erp_mat.nota_entrada c ON c.codigo_fornecedor = ne.codigo_fornecedor\n"
        "                                     AND c.nota_entrada = ne.nota_complemento AND c.serie = ne.serie_complemento\n"
        "                                     AND c.sequencial_nota_entrada <> ne.sequencial_nota_entrada\n"
        "          LEFT JOIN erp_nfe.nota_fiscal cf ON cf.id_nota_fiscal = c.id_nota_fiscal\n"
        "          LEFT JOIN erp_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = c.id_modelo_documento_efd\n"
        "          LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = ne.codigo_fornecedor\n"
        "          LEFT JOIN erp_mat.estado es ON es.uf = f.uf\n"
        "         WHERE n.id_nota_fiscal = :ID_NOTA AND n.tipo_documento = 0\n"
        "           AND coalesce(c.situacao, ' ') %1 AND coalesce(cf.situacao, ' ') %1) k\n"
        " WHERE k.chave IS NOT NULL OR k.papel OR k.produtor\n"
        " ORDER BY k.sequencial_nota_entrada").arg(Vivo);
}

// 2. A normal outgoing invoice of an indirect export: the entry invoices its goods came from,
//    through its order's containers or through its items' export lines; only closed or
//    authorised entry invoices, each key once.
QString SqlExportacaoIndireta()
{
    // Three routes lead to the entry invoices, and UNION merges them: the containers of the
    // outgoing note's order, the export lines of the order items (origem 'F'), and those of the
    // service items (origem 'A', where the category must also be an indirect export). The outer
    // GROUP BY is still needed, since two entries with different ids may carry the same key and
    // would otherwise each give a Nref. The finalidade and tipo_documento tests are repeated in
    // each branch; a new branch needs them too.
    return QStringLiteral(
        "SELECT ne.chave_acesso AS refNFe_BA02, ne.chave_acesso AS chave\n"
        "  FROM erp_mat.nota_entrada ne\n"
        " WHERE ne.situacao IN ('F', 'A') AND ne.chave_acesso IS NOT NULL\n"
        "   AND ne.sequencial_nota_entrada IN (\n"
        "       SELECT ce.sequencial_nota_entrada\n"
        "         FROM erp_nfe.nota_fiscal n\n"
        "         JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = n.sequencial_nota\n"
        "         JOIN erp_ven.container c ON c.sequencial_pedido = ns.sequencial_pedido\n"
        "         JOIN erp_ven.container_export_indireta ce ON ce.id_container = c.id_container\n"
        "        WHERE n.id_nota_fiscal = :ID_NOTA AND n.tipo_documento = 1 AND n.finalidade = 1\n"
        "       UNION\n"
        "       SELECT e.sequencial_nota_entrada\n"
        "         FROM erp_nfe.nota_fiscal n\n"
        "         JOIN erp_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal\n"
        "         JOIN erp_ven.item_pedido_exportacao e ON e.sequencial_item_pedido = i.sequencial_item_pedido\n"
        "        WHERE n.id_nota_fiscal = :ID_NOTA AND n.tipo_documento = 1 AND n.finalidade = 1 AND n.origem = 'F'\n"
        "          AND i.sequencial_item_pedido IS NOT NULL\n"
        "       UNION\n"
        "       SELECT x.sequencial_nota_entrada\n"
        "         FROM erp_nfe.nota_fiscal n\n"
        "         JOIN erp_ven.categoria_pedido c ON c.sequencial_categoria_pedido = n.categoria\n"
        "         JOIN erp_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal\n"
        "         JOIN erp_mat.item_nota_exportacao x ON x.sequencial_item_nota_servico = i.sequencial_item_nota_servico\n"
        "        WHERE n.id_nota_fiscal = :ID_NOTA AND n.tipo_documento = 1 AND n.finalidade = 1 AND n.origem = 'A'\n"
        "          AND i.sequencial_item_nota_servico IS NOT NULL\n"
        "          AND c.sub_operacao = 'EXP' AND c.venda_exportacao_indireta = 1)\n"
        " GROUP BY ne.chave_acesso\n"
        " ORDER BY ne.chave_acesso");
}

// 3. The documents a return invoice returns, and those a complementary or adjustment invoice
//    lists: by key (a CT-e in refCTe), a paper invoice by its fields as model 01, a producer's
//    invoice by its producer fields.
QString SqlDevolucao()
{
    // True when the document can be named by its key. Each term yields true or false even on null
    // columns (IS DISTINCT FROM, coalesce, IS NOT NULL), which is what lets the next two
    // conditions negate it: a term that became null would make both the test and its NOT fail, and
    // the document would come out with no fields. Model 01 and especie 'NFP' go by their fields
    // even if a key is stored.
    const QString chave = QStringLiteral("(d.modelo IS DISTINCT FROM '01' AND coalesce(d.especie, '') <> 'NFP' AND d.chave_acesso IS NOT NULL)");
    // Together with the key test and the producer test this splits the rows into three groups with
    // no overlap. A document without a key whose especie is null counts as paper: the coalesce
    // turns null into '', which differs from 'NFP'.
    const QString papel = QStringLiteral("(NOT %1 AND coalesce(d.especie, '') <> 'NFP')").arg(chave);
    const QString produtor = QStringLiteral("(NOT %1 AND coalesce(d.especie, '') = 'NFP')").arg(chave);
    // The state of the document, or the invoice's destination state when it has none. The code is
    // text padded to two digits, as the key itself begins with two digits for the state.
    const QString uf = QStringLiteral("lpad(erp.codigo_uf_ibge(coalesce(d.uf, n.dest_uf))::text, 2, '0')");
    // Two digits of the year, then two of the month: an issue date in March 2024 gives '2403'.
    const QString aamm = QStringLiteral("to_char(d.data_emissao, 'YYMM')");
    const QString doc = QStringLiteral("regexp_replace(d.documento, '[^0-9]', '', 'g')");
    // The registration is reduced to its digits. If none are left, or it is null, nullif and
    // coalesce turn it into 'ISENTO', so a registration typed as 'isento' or '-' ends the same
    // way.
    const QString ie = QStringLiteral("coalesce(nullif(regexp_replace(d.inscricao_estadual, '[^0-9]', '', 'g'), ''), 'ISENTO')");
    // A series is kept only when it consists of digits: '12' stays '12', while 'A', '1A', an empty
    // one and a null one become '0' (a null match is not true, so ELSE applies).
    const QString serieNum = QStringLiteral("CASE WHEN d.serie ~ '^[0-9]+$' THEN d.serie ELSE '0' END");
    // Fifteen fields give thirty columns. The paper and the producer versions of a field are
    // separate entries because their tags differ in both layouts, and the conditions keep one
    // document from filling both groups. For the producer's document number, a missing tipo_pessoa
    // is read as 'J', so exactly one of CNPJ and CPF is chosen.
    QStringList colunas = Colunas({
        {"refNFe_B13", "refNFe_BA02", chave + QStringLiteral(" AND d.modelo IS DISTINCT FROM '57'"), QStringLiteral("d.chave_acesso")},
        {"cUF_B15", "cUF_BA04", papel, uf},
        {"cUF_B20b", "cUF_BA11", produtor, uf},
        {"AAMM_B16", "AAMM_BA05", papel, aamm},
        {"AAMM_B20c", "AAMM_BA12", produtor, aamm},
        {"CNPJ_B17", "CNPJ_BA06", papel, doc},
        {"CNPJ_B20d", "CNPJ_BA13", produtor + QStringLiteral(" AND coalesce(d.tipo_pessoa, 'J') <> 'F'"), doc},
        {"CPF_B20e", "CPF_BA14", produtor + QStringLiteral(" AND d.tipo_pessoa = 'F'"), doc},
        {"IE_B20f", "IE_BA15", produtor, ie},
        {"mod_B18", "mod_BA07", papel, QStringLiteral("'01'")},
        {"mod_B20g", "mod_BA16", produtor, QStringLiteral("'04'")},
        {"serie_B19", "serie_BA08", papel, serieNum},
        {"serie_B20h", "serie_BA17", produtor, serieNum},
        {"nNF_B20", "nNF_BA09", papel, QStringLiteral("d.numero::text")},
        {"nNF_B20ha", "nNF_BA18", produtor, QStringLiteral("d.numero::text")},
    });
    // A CT-e (model 57) goes by its key in a tag of its own. It is appended outside Colunas
    // because it has a single name and no layout test. The refNFe entry above excludes model 57,
    // so the same key is not written under both tags.
    colunas << QStringLiteral("       CASE WHEN %1 AND d.modelo = '57' THEN d.chave_acesso END AS refCTe_BA19").arg(chave);
    // Joining parametros serves to reach versao_xml, which the generated columns read as p. Model
    // '2D' is left out here and read by SqlECF instead. %1 receives the joined column list and %2
    // the situation test; both go in through one arg call, so the text of the columns is not
    // searched for markers.
    return QStringLiteral(
        "SELECT\n%1,\n       d.id_nota_fiscal_devolucao AS chave\n"
        "  FROM erp_nfe.nota_fiscal_devolucao d\n"
        "  JOIN erp_nfe.nota_fiscal n ON n.id_nota_fiscal = d.id_nota_fiscal\n"
        "  JOIN erp_nfe.parametros p ON p.codigo_empresa = n.codigo_empresa\n"
        " WHERE d.id_nota_fiscal = :ID_NOTA AND n.finalidade IN (2, 3, 4) AND coalesce(d.modelo, '') <> '2D'\n"
        "   AND coalesce(d.situacao, ' ') %2\n"
        " ORDER BY d.id_nota_fiscal_devolucao").arg(colunas.join(QStringLiteral(",\n")), Vivo);
}

// 4. An incoming invoice: the NF-e of the outgoing invoices it relates to, unless that invoice is
//    already referenced as a returned one.
QString SqlEntradaDocumentos()
{
    // Positions 21 and 22 of an access key hold the document model, so the substr test admits NF-e
    // (55) and turns away NFC-e (65); a null key fails it as well. The NOT EXISTS keeps out keys
    // listed in nota_fiscal_devolucao, the table SqlDevolucao reads, which would otherwise
    // reference the same invoice twice.
    return QStringLiteral(
        "SELECT s.chave_acesso AS refNFe_BA02, d.id_nota_entrada_documentos AS chave\n"
        "  FROM erp_nfe.nota_fiscal n\n"
        "  JOIN erp_mat.nota_entrada_documentos d ON d.sequencial_nota_entrada = n.sequencial_nota\n"
        "  JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = d.nota_saida_relacionada\n"
        "  JOIN erp_nfe.nota_fiscal s ON s.id_nota_fiscal = ns.id_nota_fiscal\n"
        " WHERE n.id_nota_fiscal = :ID_NOTA AND n.tipo_documento = 0\n"
        "   AND substr(s.chave_acesso, 21, 2) = '55' AND coalesce(s.situacao, ' ') %1\n"
        "   AND NOT EXISTS (SELECT 1 FROM erp_nfe.nota_fiscal_devolucao r\n"
        "                    WHERE r.id_nota_fiscal = n.id_nota_fiscal AND r.chave_acesso = s.chave_acesso)\n"
        " ORDER BY d.id_nota_entrada_documentos").arg(Vivo);
}

// 5. An outgoing invoice: the documents it lists, and for a batch export the remittance invoices
//    of its items' export lines.
QString SqlSaidaDocumentos()
{
    return QStringLiteral(
        "SELECT x.chave_acesso AS refNFe_BA02, x.chave\n"
        "  FROM (SELECT coalesce(r.chave_acesso, d.chave_acesso) AS chave_acesso, 1 AS fonte,\n"
        "               d.id_nota_saida_documentos AS chave\n"
        "          FROM erp_nfe.nota_fiscal n\n"
        "          JOIN erp_mat.nota_saida_documentos d ON d.sequencial_nota_saida = n.sequencial_nota\n"
        "          LEFT JOIN erp_nfe.nota_fiscal r ON r.id_nota_fiscal = d.id_nota_fiscal_referenciada\n"
        "         WHERE n.id_nota_fiscal = :ID_NOTA AND n.tipo_documento = 1 AND coalesce(r.situacao, ' ') %1\n"
        "        UNION ALL\n"
        "        SELECT rs.chave_acesso, 2, min(e.id)\n"
        "          FROM erp_nfe.nota_fiscal n\n"
        "          JOIN erp_ven.categoria_pedido c ON c.sequencial_categoria_pedido = n.categoria\n"
        "          JOIN erp_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal\n"
        "          JOIN (SELECT e.sequencial_item_pedido, NULL::bigint AS sequencial_item_nota_servico,\n"
        "                       e.sequencial_nota_saida, e.id_item_pedido_exportacao AS id\n"
        "                  FROM erp_ven.item_pedido_exportacao e\n"
        "                UNION ALL\n"
        "                SELECT NULL, x.sequencial_item_nota_servico, x.sequencial_nota_saida, x.id_item_nota_exportacao\n"
        "                  FROM erp_mat.item_nota_exportacao x) e\n"
        "            ON e.sequencial_item_pedido = i.sequencial_item_pedido\n"
        "            OR e.sequencial_item_nota_servico = i.sequencial_item_nota_servico\n"
        "          JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = e.sequencial_nota_saida\n"
        "          JOIN erp_nfe.nota_fiscal rs ON rs.id_nota_fiscal = ns.id_nota_fiscal\n"
        "         WHERE n.id_nota_fiscal = :ID_NOTA AND n.tipo_documento = 1 AND c.venda_exportacao_lote = 1\n"
        "           AND rs.chave_acesso IS NOT NULL AND coalesce(rs.situacao, ' ') %1\n"
        "         GROUP BY rs.chave_acesso) x\n"
        " WHERE x.chave_acesso IS NOT NULL\n"
        " ORDER BY x.fonte, x.chave").arg(Vivo);
}

// 6. The fiscal coupons of a fiscal printer a return invoice returns (not in layout 2).
QString SqlECF()
{
    // The layout is tested in WHERE rather than through Colunas, since these tags have no older
    // name: in layout 2, or with a null version, the query gives no rows. The printer number is
    // padded to three digits, so series '5' becomes '005'.
    return QStringLiteral(
        "SELECT d.modelo AS mod_BA21, lpad(d.serie, 3, '0') AS nECF_BA22, d.numero::text AS nCOO_BA23,\n"
        "       d.id_nota_fiscal_devolucao AS chave\n"
        "  FROM erp_nfe.nota_fiscal_devolucao d\n"
        "  JOIN erp_nfe.nota_fiscal n ON n.id_nota_fiscal = d.id_nota_fiscal\n"
        "  JOIN erp_nfe.parametros p ON p.codigo_empresa = n.codigo_empresa\n"
        " WHERE d.id_nota_fiscal = :ID_NOTA AND n.finalidade = 4 AND d.modelo IN ('2D', '2B')\n"
        "   AND substr(trim(p.versao_xml), 1, 1) <> '2'\n"
        " ORDER BY d.id_nota_fiscal_devolucao");
}

// 7. A return invoice: the NFC-e or CF-e SAT it returns.
QString SqlCupom()
{
    // The coupon is reached through the outgoing note's id_cupom, so there is no list to put in
    // order and no ORDER BY. A coupon without a key is skipped, because this query has no columns
    // to name one by its fields.
    return QStringLiteral(
        "SELECT cp.chave_acesso AS refNFe_BA02, cp.id_cupom AS chave\n"
        "  FROM erp_nfe.nota_fiscal n\n"
        "  JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = n.sequencial_nota\n"
        "  JOIN erp_pdv.cupom cp ON cp.id_cupom = ns.id_cupom\n"
        " WHERE n.id_nota_fiscal = :ID_NOTA AND n.tipo_documento = 1 AND n.finalidade = 4\n"
        "   AND cp.codigo_modelo_documento IN ('65', '59') AND cp.chave_acesso IS NOT NULL\n"
        "   AND coalesce(cp.situacao, ' ') %1").arg(Vivo);
}

// 8. The producers' invoices of the invoice's cattle receipts and those typed on its documents: by
//    key when they have one, else by their fields.
QString SqlNotasProdutor()
{
    // Every generated column hangs on this test, so a producer's invoice with a key leaves all its
    // field columns null and is named by the key alone. This differs from SqlDevolucao, where
    // especie 'NFP' goes by its fields even with a key.
    const QString campos = QStringLiteral("(x.chave_acesso IS NULL)");
    const QString doc = QStringLiteral("x.documento");
    // The kind of person is read from the length of the number, which assumes digits only: 11
    // digits go to CPF, 14 to CNPJ, and a null number fills neither. Model id 6 is written as '04'
    // whatever its own code is; another model keeps its code, or becomes '04' when it has none.
    QStringList colunas = Colunas({
        {"cUF_B20b", "cUF_BA11", campos, QStringLiteral("lpad(x.codigo_uf::text, 2, '0')")},
        {"AAMM_B20c", "AAMM_BA12", campos, QStringLiteral("to_char(x.data_emissao, 'YYMM')")},
        {"CNPJ_B20d", "CNPJ_BA13", campos + QStringLiteral(" AND length(x.documento) > 11"), doc},
        {"CPF_B20e", "CPF_BA14", campos + QStringLiteral(" AND length(x.documento) <= 11"), doc},
        {"IE_B20f", "IE_BA15", campos, QStringLiteral("coalesce(nullif(x.inscricao, ''), 'ISENTO')")},
        {"mod_B20g", "mod_BA16", campos,
         QStringLiteral("CASE WHEN x.id_modelo = 6 THEN '04' ELSE coalesce(x.modelo, '04') END")},
        {"serie_B20h", "serie_BA17", campos, QStringLiteral("trim(x.serie)")},
        {"nNF_B20ha", "nNF_BA18", campos, QStringLiteral("x.numero::text")},
    });
    // Appended without a layout test, so the key comes out under this one name in layout 2 as
    // well.
    colunas << QStringLiteral("       x.chave_acesso AS REFNFE_BA02");
    // Both halves of the UNION ALL must list the same nine data columns in the same order,
    // followed by fonte and chave, because the second half is matched by position. For a typed
    // document the farm's CNPJ and state come first, and the entity's number and state stand in
    // when they are missing; the LEFT JOINs keep the document when farm, postcode or city is not
    // found. The joins to n and p after the subquery add no data of their own: they bring in
    // versao_xml for the generated columns.
    return QStringLiteral(
        "SELECT\n%1,\n       x.chave\n"
        "  FROM (SELECT v.chave_acesso, v.codigo_uf, v.data_emissao, v.documento, v.inscricao_produtor AS inscricao,\n"
        "               v.id_modelo_documento_efd AS id_modelo, v.modelo, v.serie, v.numero,\n"
        "               1 AS fonte, v.id_nota_fiscal_produtor AS chave\n"
        "          FROM erp_nfe.vw_nota_fiscal_produtor2 v\n"
        "         WHERE v.id_nota_fiscal = :ID_NOTA\n"
        "        UNION ALL\n"
        "        SELECT d.np_chave_acesso,\n"
        "               erp.codigo_uf_ibge(coalesce(cpr.uf, cen.uf)),\n"
        "               d.np_data_emissao,\n"
        "               coalesce(nullif(regexp_replace(pr.cnpj, '[^0-9]', '', 'g'), ''),\n"
        "                        regexp_replace(e.cpf_cnpj, '[^0-9]', '', 'g')),\n"
        "               regexp_replace(pr.inscricao_produtor, '[^0-9]', '', 'g'),\n"
        "               d.np_modelo_documento_fiscal, m.codigo, d.np_serie, d.np_numero_nota_fiscal_produtor,\n"
        "               2, d.id_nota_entrada_documentos\n"
        "          FROM erp_nfe.nota_fiscal nf\n"
        "          JOIN erp_mat.nota_entrada_documentos d ON d.sequencial_nota_entrada = nf.sequencial_nota AND d.tipo = 'P'\n"
        "          LEFT JOIN erp_pec.propriedade_rural pr ON pr.id_propriedade = d.np_id_propriedade_rural\n"
        "          LEFT JOIN erp_fin.cep c1 ON c1.cep = pr.cep\n"
        "          LEFT JOIN erp_fin.cidade cpr ON cpr.id_cidade = c1.codigo_cidade\n"
        "          LEFT JOIN erp_ven.entidade e ON e.id_entidade = d.np_id_entidade\n"
        "          LEFT JOIN erp_fin.cep c2 ON c2.cep = e.cep\n"
        "          LEFT JOIN erp_fin.cidade cen ON cen.id_cidade = c2.codigo_cidade\n"
        "          LEFT JOIN erp_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = d.np_modelo_documento_fiscal\n"
        "         WHERE nf.id_nota_fiscal = :ID_NOTA AND nf.tipo_documento = 0) x\n"
        "  JOIN erp_nfe.nota_fiscal n ON n.id_nota_fiscal = :ID_NOTA\n"
        "  JOIN erp_nfe.parametros p ON p.codigo_empresa = n.codigo_empresa\n"
        " ORDER BY x.fonte, x.chave").arg(colunas.join(QStringLiteral(",\n")));
}

// 9. An incoming invoice bringing goods back: the indirect-export entry invoices tied to the
//    containers of the order the goods come back from (by its occurrence report or by the
//    outgoing invoices it relates to), each key once.
QString SqlDevolucaoExportIndireta()
{
    // The inner UNION collects the orders: that of the occurrence report on the entry, and those
    // of the outgoing notes the entry lists. Their containers lead to the indirect-export entries.
    // For example, two related notes of order 50 give order 50 once, and an entry key tied to two
    // of its containers still comes out once through the IN and the GROUP BY.
    return QStringLiteral(
        "SELECT ne.chave_acesso AS refNFe_BA02, ne.chave_acesso AS chave\n"
        "  FROM erp_mat.nota_entrada ne\n"
        " WHERE ne.chave_acesso IS NOT NULL\n"
        "   AND ne.sequencial_nota_entrada IN (\n"
        "       SELECT ce.sequencial_nota_entrada\n"
        "         FROM erp_nfe.nota_fiscal n\n"
        "         JOIN erp_mat.nota_entrada ent ON ent.sequencial_nota_entrada = n.sequencial_nota\n"
        "         JOIN erp_ven.container c ON c.sequencial_pedido IN (\n"
        "              SELECT b.sequencial_pedido FROM erp_ven.boletim_ocorrencia_dev b\n"
        "               WHERE b.id_boletim_ocorrencia_dev = ent.id_boletim_ocorrencia_dev\n"
        "              UNION\n"
        "              SELECT s.sequencial_pedido FROM erp_mat.nota_entrada_documentos d\n"
        "                JOIN erp_mat.nota_saida s ON s.sequencial_nota_saida = d.nota_saida_relacionada\n"
        "               WHERE d.sequencial_nota_entrada = ent.sequencial_nota_entrada)\n"
        "         JOIN erp_ven.container_export_indireta ce ON ce.id_container = c.id_container\n"
        "        WHERE n.id_nota_fiscal = :ID_NOTA AND n.tipo_documento = 0)\n"
        " GROUP BY ne.chave_acesso\n"
        " ORDER BY ne.chave_acesso");
}

}  // namespace

// Builds the nine queries for one invoice without opening them; gerarReferenciasNFeTX2 opens each
// when its turn comes. The caller shares ownership through the returned pointers.
std::vector<std::shared_ptr<TQuery>> nfe::ConsultasReferencias(int idNota)
{
    // The order of this table is the order of the Nref parts in the TX2, so moving an entry
    // changes the document. Each statement refers to the invoice as :ID_NOTA and filters by it; a
    // new source has to do the same, and has to name its columns after the tags it fills.
    const struct {
        const char *nome;
        QString sql;
    } consultas[] = {
        {"Q_TagsNFeRefComplementoEntrada", SqlComplementoEntrada()},
        {"Q_nfRef_Exportacao_indireta", SqlExportacaoIndireta()},
        {"Q_TagsNFeRefDevolucao", SqlDevolucao()},
        {"Q_TagsNFeRefEntradaDocumentos", SqlEntradaDocumentos()},
        {"Q_TagsNFeRefSaidaDocumentos", SqlSaidaDocumentos()},
        {"Q_TagsNFeRefECF", SqlECF()},
        {"Q_TagsNFeRefCupom", SqlCupom()},
        {"Q_TagsNFeRefNotasProdutor", SqlNotasProdutor()},
        {"Q_TagsNFeRefDevolucaoExportIndireta", SqlDevolucaoExportIndireta()},
    };
    std::vector<std::shared_ptr<TQuery>> r;
    for (const auto &c : consultas)
        r.push_back(nfe::ConsultaDaNota(QLatin1String(c.nome), c.sql, idNota));
    return r;
}

// Appends to lista and leaves what is already there. Sources that do not apply need no test here:
// their own WHERE clauses on tipo_documento and finalidade return no rows, and a source with no
// rows writes nothing, not even an empty part.
void TEscritorNFe::gerarReferenciasNFeTX2(QStringList &lista, int idNota)
{
    // The vector is a temporary that the range-for keeps alive until the loop ends, so the
    // reference q stays valid through each pass.
    for (const auto &q : nfe::ConsultasReferencias(idNota)) {
        Fecha f{*q};
        q->Open();
        for (; !q->Eof(); q->Next()) {
            // The part is opened and saved inside the row loop, so each row becomes a Nref of its
            // own. Three returned invoices give three INCLUIRPARTE/SALVARPARTE pairs, with the
            // tags of one row between each pair.
            lista << QStringLiteral("INCLUIRPARTE=Nref");
            gerarTags(lista, *q);
            lista << QStringLiteral("SALVARPARTE=Nref");
        }
    }
}

void TEscritorNFe::gerarExportacaoItemNFeTX2(QStringList &lista, int idItemNota)
{
    // The container product of the order item this item bills: its drawback act, in an export
    // group of its own. The group's indirect-export part needs the registration, the exported
    // invoice's key and the quantity together; the container product has no key and no quantity,
    // so its registration alone is not sent (the indirect-export parts carry theirs).
    auto q = Consulta(QStringLiteral("Q_TagsNFeItemExportacao"), QStringLiteral(
        "SELECT nullif(trim(cp.numero_drawback), '') AS nDraw_I51, cp.id_container_produto AS chave\n"
        "  FROM erp_nfe.item_nota i\n"
        "  JOIN erp_ven.container_produto cp ON cp.sequencial_item_pedido = i.sequencial_item_pedido\n"
        " WHERE i.id_item_nota = :ID_ITEM_NOTA\n"
        " ORDER BY cp.id_container_produto\n"
        " LIMIT 1"));
    // The parameter has to be set before Open, which runs the query with it.
    q->ParamByName(QStringLiteral("ID_ITEM_NOTA"))->SetAsInteger(idItemNota);
    Fecha f{*q};
    q->Open();
    // IsEmpty is asked first, so the field is read only when there is a row. A blank drawback
    // number has already become null through trim and nullif and leaves here too. Both exits come
    // before the first line is added, so lista never gets a detExport part without an act. The
    // LIMIT 1 has by then picked the product with the lowest id, and only that one is considered.
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("NDRAW_I51"))->IsNull())
        return;
    lista << QStringLiteral("INCLUIRPARTE=detExport");
    gerarTags(lista, *q);
    lista << QStringLiteral("SALVARPARTE=detExport");
}

}  // namespace edoc
