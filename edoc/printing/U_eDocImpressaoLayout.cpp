// Invoices printed by their category's print layout.
#include "U_eDocImpressaoLayout.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "Extenso.h"
#include "Rotinas.h"
#include "Forms.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Preview.h"
#include "U_RelatorioModelo.h"
#include "U_eDoc.h"
#include "U_eDocValidaNumeroNota.h"

namespace edoc {

namespace {

// The invoice: an outgoing branch and an incoming branch, both for the same invoice id; an
// invoice without items or without recipient gives no row.
const char *const kNotaFiscal = R"SQL(
SELECT 1 AS SEL,
       substr(N.DEST_DOCUMENTO, 1, length(N.DEST_DOCUMENTO) - 1) || '-' || substr(N.DEST_DOCUMENTO, length(N.DEST_DOCUMENTO)) AS CNPJ_CPF_DEST,
       N.DEST_MUNICIPIO AS MUNICIPIO_DEST,
       N.DEST_LOGRADOURO || ', ' || N.DEST_NUMERO AS ENDERECO_DEST,
       to_char(N.VALOR_PRODUTOS, 'FM999999990D00') AS TOTAL_PRODUTOS,
       to_char(N.BASE_ICMS, 'FM999999990D00') AS BASE_CALCULO_ICMS,
       to_char(N.VALOR_ICMS, 'FM999999990D00') AS VALOR_ICMS,
       to_char(N.VALOR_FRETE, 'FM999999990D00') AS VALOR_FRETE,
       to_char(N.VALOR_OUTROS, 'FM999999990D00') AS DESPESAS_ACESSORIAS,
       to_char(N.VALOR_SEGURO, 'FM999999990D00') AS VALOR_SEGURO,
       to_char(N.RET_BASE, 'FM999999990D00') AS TRANSP_BASE_ICMS_RETENCAO,
       to_char(N.RET_VALOR, 'FM999999990D00') AS TRANSP_VALOR_ICMS_RETENCAO,
       to_char(N.RET_ALIQUOTA, 'FM990D00') AS TRANSP_ALIQUOTA_ICMS_RETENCAO,
       to_char(N.PESO_BRUTO, 'FM999990D00') AS PESO_BRUTO,
       to_char(N.PESO_LIQUIDO, 'FM999990D00') AS PESO_LIQUIDO,
       N.*,
       E.CNPJ AS CNPJ_EMIT,
       CASE WHEN N.TIPO_DOCUMENTO = 1 THEN 'Saída' ELSE 'Entrada' END AS TIPO,
       substr(ERP_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) AS SITUACAO_NOTA,
       substr(ERP_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) AS MODO,
       N.NUMERO_PROTOCOLO || ' - ' || to_char(N.DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') AS PROTOCOLO,
       N.NUMERO_PROTOCOLO_CANCELAMENTO || ' - ' || to_char(N.DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') AS PROTOCOLO_CANCELAMENTO,
       CAT.ID_LAYOUT_NOTA_FISCAL, CAT.DESCRICAO AS DESC_CATEGORIA,
       CASE WHEN CP.TIPO_CONDICAO = 0 THEN 'CONTADO' ELSE 'CREDITO' END AS CONDICAO_VENDA,
       CP.SEQUENCIAL_CONDICAO_PAGAMENTO,
       (SELECT max(PC.DIAS) FROM ERP_VEN.PARCELA_CONDICAO PC
         WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO) AS PRAZO,
       CAST(NULL AS varchar) AS VALOR_TOTAL_EXTENSO,
       (SELECT sum(I.VALOR_ICMS) FROM ERP_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND I.ALIQUOTA_ICMS = 5) AS VALOR_IVA_5,
       (SELECT sum(I.VALOR_ICMS) FROM ERP_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND I.ALIQUOTA_ICMS = 10) AS VALOR_IVA_10,
       (SELECT sum(I.VALOR_ICMS) FROM ERP_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND I.ALIQUOTA_ICMS IN (5, 10)) AS VALOR_IVA,
       R.DATA_SAIDA AS DATA_SAIDA_ROMANEIO,
       MV.DESCRICAO AS DESC_MARCA_VEICULO,
       N.TRANSP_NOME AS RAZAO_SOCIAL_TRANSP, N.TRANSP_DOCUMENTO AS CNPJ_TRANSP,
       M.NOME AS NOME_MOTORISTA, EM.RG_INSCRICAO AS RG_MOTORISTA,
       EM.ENDERECO || ', ' || EM.NUMERO || ' - ' || EM.CIDADE AS ENDERECO_MOTORISTA,
       E.ENDERECO || ', ' || E.NUMERO || ' - ' || E.CIDADE AS PONTO_PARTIDA,
       N.DEST_LOGRADOURO || ', ' || N.DEST_NUMERO || ' - ' || N.DEST_MUNICIPIO AS PONTO_CHEGADA,
       'EMBARQUE No.: ' || S.SEQUENCIAL_ROMANEIO || ' Pedido: ' || S.SEQUENCIAL_PEDIDO || ' NF: ' || N.NUMERO_DOCUMENTO AS RODAPE,
       CAST(NULL AS varchar) AS VALOR_TOTAL_EXTENSO_INGLES,
       to_char(N.VALOR_TOTAL - coalesce(OV.VALOR_ADIANTAMENTO, 0), 'FM999999990D00') AS VALOR_LIQUIDO,
       OV.NUMERO_REFERENCIA_FRIGORIFICO, OV.DESCRICAO AS DESC_ORDEM_VENDA,
       to_char(OV.VALOR_ADIANTAMENTO, 'FM999999990D00') AS VALOR_ADIANTAMENTO, OV.NOME_NAVIO,
       OV.CODIGO_INCOTERMS, INC.DESCRICAO AS DESC_INCOTERMS,
       (SELECT CT.NUMERO_CONTAINER FROM ERP_VEN.CONTAINER CT WHERE CT.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO
         ORDER BY CT.ID_CONTAINER LIMIT 1) AS NUMERO_CONTAINER,
       (SELECT IV.NUMERO_INVOICE FROM ERP_VEN.INVOICE IV WHERE IV.ID_ORDEM_VENDA = OV.ID_ORDEM_VENDA
         ORDER BY IV.ID_INVOICE LIMIT 1) AS NUMERO_INVOICE,
       S.OBSERVACOES_CORPO,
       substr(N.NATUREZA_OPERACAO, 1, 4) AS CODIGO_NATUREZA_OPERACAO,
       substr(N.NATUREZA_OPERACAO, 5) AS DESC_NATUREZA_OPERACAO,
       to_char(localtimestamp, 'HH24:MI:SS') AS HORA_EMISSAO,
       N.TRANSP_ENDERECO AS XENDER_TRANS, N.TRANSP_MUNICIPIO AS XMUN_TRANS, N.TRANSP_UF AS UF_TRANS,
       N.TRANSP_IE AS IE_TRANS, N.TRANSP_DOCUMENTO AS CPF_CNPJ_TRANS,
       NULL AS ENTRADA, 'X' AS SAIDA,
       MO.CIFRA AS CIFRA_MOEDA, MO.DESCRICAO AS DESC_MOEDA
  FROM ERP_NFE.NOTA_FISCAL N
  JOIN ERP_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
  JOIN ERP_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA
  LEFT JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO
  LEFT JOIN ERP_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO
  LEFT JOIN ERP_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO
  LEFT JOIN ERP_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
  LEFT JOIN ERP_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = M.ID_ENTIDADE
  LEFT JOIN ERP_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
  LEFT JOIN ERP_FRO.MARCA MV ON MV.CODIGO_MARCA = EQ.CODIGO_MARCA
  LEFT JOIN ERP_VEN.ORDEM_VENDA OV
    ON OV.ID_ORDEM_VENDA = (SELECT IP.ID_ORDEM_VENDA FROM ERP_VEN.ITEM_PEDIDO IP
                             WHERE IP.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO AND IP.ID_ORDEM_VENDA IS NOT NULL
                             ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO LIMIT 1)
  LEFT JOIN ERP_VEN.INCOTERMS INC ON INC.CODIGO_INCOTERMS = OV.CODIGO_INCOTERMS
  LEFT JOIN ERP_FIN.INDICE MO ON MO.CODIGO_INDICE = coalesce(OV.CODIGO_MOEDA, 1)
 WHERE N.TIPO_DOCUMENTO = 1 AND N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
   AND EXISTS (SELECT 1 FROM ERP_NFE.VW_NFE2 V WHERE V.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL)
   AND EXISTS (SELECT 1 FROM ERP_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL)
   AND N.DEST_DOCUMENTO IS NOT NULL
UNION ALL
SELECT 1,
       substr(N.DEST_DOCUMENTO, 1, length(N.DEST_DOCUMENTO) - 1) || '-' || substr(N.DEST_DOCUMENTO, length(N.DEST_DOCUMENTO)),
       N.DEST_MUNICIPIO, N.DEST_LOGRADOURO || ', ' || N.DEST_NUMERO,
       to_char(N.VALOR_PRODUTOS, 'FM999999990D00'), to_char(N.BASE_ICMS, 'FM999999990D00'),
       to_char(N.VALOR_ICMS, 'FM999999990D00'), to_char(N.VALOR_FRETE, 'FM999999990D00'),
       to_char(N.VALOR_OUTROS, 'FM999999990D00'), to_char(N.VALOR_SEGURO, 'FM999999990D00'),
       to_char(N.RET_BASE, 'FM999999990D00'), to_char(N.RET_VALOR, 'FM999999990D00'),
       to_char(N.RET_ALIQUOTA, 'FM990D00'), to_char(N.PESO_BRUTO, 'FM999990D00'), to_char(N.PESO_LIQUIDO, 'FM999990D00'),
       N.*,
       E.CNPJ, 'Entrada',
       substr(ERP_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100), substr(ERP_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100),
       N.NUMERO_PROTOCOLO || ' - ' || to_char(N.DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS'),
       N.NUMERO_PROTOCOLO_CANCELAMENTO || ' - ' || to_char(N.DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS'),
       CAT.ID_LAYOUT_NOTA_FISCAL, CAT.DESCRICAO,
       CASE WHEN CP.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL THEN NULL WHEN CP.TIPO_CONDICAO = 0 THEN 'CONTADO' ELSE 'CREDITO' END,
       CP.SEQUENCIAL_CONDICAO_PAGAMENTO,
       (SELECT max(PC.DIAS) FROM ERP_VEN.PARCELA_CONDICAO PC
         WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO),
       NULL,
       (SELECT sum(I.VALOR_ICMS) FROM ERP_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND I.ALIQUOTA_ICMS = 5),
       (SELECT sum(I.VALOR_ICMS) FROM ERP_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND I.ALIQUOTA_ICMS = 10),
       (SELECT sum(I.VALOR_ICMS) FROM ERP_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND I.ALIQUOTA_ICMS IN (5, 10)),
       NULL, NULL, N.TRANSP_NOME, N.TRANSP_DOCUMENTO, NULL, NULL, NULL,
       E.ENDERECO || ', ' || E.NUMERO || ' - ' || E.CIDADE,
       N.DEST_LOGRADOURO || ', ' || N.DEST_NUMERO || ' - ' || N.DEST_MUNICIPIO,
       'EMBARQUE No.:  Pedido:  NF: ' || N.NUMERO_DOCUMENTO,
       NULL, to_char(N.VALOR_TOTAL, 'FM999999990D00'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
       NULL,
       substr(N.NATUREZA_OPERACAO, 1, 4), substr(N.NATUREZA_OPERACAO, 5),
       to_char(localtimestamp, 'HH24:MI:SS'),
       N.TRANSP_ENDERECO, N.TRANSP_MUNICIPIO, N.TRANSP_UF, N.TRANSP_IE, N.TRANSP_DOCUMENTO,
       'X', NULL,
       MO.CIFRA, MO.DESCRICAO
  FROM ERP_NFE.NOTA_FISCAL N
  JOIN ERP_MAT.NOTA_ENTRADA NE ON NE.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
  JOIN ERP_MAT.CATEGORIA_NOTA_ENTRADA CAT ON CAT.SEQUENCIAL_CATEGORIA_ENTRADA = N.CATEGORIA
  LEFT JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN ERP_FIN.INDICE MO ON MO.CODIGO_INDICE = 1
  -- the order whose goods came back, through the return's occurrence report
  LEFT JOIN ERP_VEN.BOLETIM_OCORRENCIA_DEV B ON B.ID_BOLETIM_OCORRENCIA_DEV = NE.ID_BOLETIM_OCORRENCIA_DEV
  LEFT JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO
  LEFT JOIN ERP_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO
 WHERE N.TIPO_DOCUMENTO = 0 AND N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
   AND EXISTS (SELECT 1 FROM ERP_NFE.VW_NFE2 V WHERE V.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL)
   AND EXISTS (SELECT 1 FROM ERP_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL)
   AND N.DEST_DOCUMENTO IS NOT NULL)SQL";

// The items: for items in KG the pieces are the quantity and the item's quantity the weight.
const char *const kItemNota = R"SQL(
SELECT I.CODIGO_PRODUTO,
       CASE WHEN upper(I.UNIDADE_MEDIDA) = 'KG' THEN coalesce(ISP.QUANTIDADE, 0) ELSE I.QUANTIDADE END AS QUANTIDADE,
       CASE WHEN upper(I.UNIDADE_MEDIDA) = 'KG' THEN I.QUANTIDADE ELSE coalesce(ISP.QUANTIDADE, 0) END AS PESO,
       I.QUANTIDADE AS QUANTIDADECOMERCIAL,
       I.DESCRICAO,
       to_char(I.VALOR_UNITARIO, 'FM999990D00') AS VALOR_UNITARIO,
       CASE WHEN coalesce(I.ALIQUOTA_ICMS, 0) = 0 THEN I.VALOR_TOTAL ELSE 0 END AS BASE_IVA_ISENTAS,
       CASE WHEN I.ALIQUOTA_ICMS = 5 THEN I.VALOR_TOTAL ELSE 0 END AS BASE_IVA_5,
       CASE WHEN I.ALIQUOTA_ICMS = 10 THEN I.VALOR_TOTAL ELSE 0 END AS BASE_IVA_10,
       sum(CASE WHEN coalesce(I.ALIQUOTA_ICMS, 0) = 0 THEN I.VALOR_TOTAL ELSE 0 END) OVER () AS TOTAL_IVA_ISENTAS,
       sum(CASE WHEN I.ALIQUOTA_ICMS = 5 THEN I.VALOR_TOTAL ELSE 0 END) OVER () AS TOTAL_IVA_5,
       sum(CASE WHEN I.ALIQUOTA_ICMS = 10 THEN I.VALOR_TOTAL ELSE 0 END) OVER () AS TOTAL_IVA_10,
       CASE WHEN upper(I.UNIDADE_MEDIDA) = 'KG' THEN coalesce(ISP.QUANTIDADE, 0) ELSE I.QUANTIDADE END || ' UNID. ' || I.DESCRICAO
         || ' ' || replace(to_char(trunc(CASE WHEN upper(I.UNIDADE_MEDIDA) = 'KG' THEN I.QUANTIDADE ELSE coalesce(ISP.QUANTIDADE, 0) END, 2),
                                   'FM999999990.00'), '.', ',') || ' KG.' AS DESC_ITEM,
       I.UNIDADE_MEDIDA,
       to_char(I.VALOR_TOTAL, 'FM999990D00000') AS TOTAL_ITEM,
       I.NCM AS CLASSIFICACAO_FISCAL,
       lpad(coalesce(I.CST_ICMS, ''), 3, '0') AS SITUACAO_TRIBUTARIA,
       to_char(I.VALOR_TOTAL, 'FM999990D00000') AS VALOR_TOTAL_ITEM,
       sum(CASE WHEN upper(I.UNIDADE_MEDIDA) = 'KG' THEN coalesce(ISP.QUANTIDADE, 0) ELSE I.QUANTIDADE END) OVER () AS QUANTIDADE_TOTAL,
       sum(CASE WHEN upper(I.UNIDADE_MEDIDA) = 'KG' THEN I.QUANTIDADE ELSE coalesce(ISP.QUANTIDADE, 0) END) OVER () AS PESO_TOTAL
  FROM ERP_NFE.ITEM_NOTA I
  LEFT JOIN ERP_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL
  LEFT JOIN LATERAL (SELECT X.QUANTIDADE FROM ERP_VEN.ITEM_SAIDA_PRODUTO X
                      WHERE X.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA AND X.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
                      ORDER BY X.ID_ITEM_SAIDA_PRODUTO LIMIT 1) ISP ON TRUE
 WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY I.NUMERO_ITEM)SQL";

// The currency words of an amount in Spanish or English by the currency's symbol; another
// currency is named by its description.
void PalavrasMoeda(TExtenso &e, const QString &cifra, const QString &descricao)
{
    // The language is read from the object, so the caller has to set it before calling this
    // function. Anything other than Spanish gets the English words.
    const bool es = e.Idioma() == TIdiomaExtenso::Espanhol;
    // One known currency: its symbol, the key for its description, then singular and plural of the
    // unit and of the cent, first in Spanish (es, esc) and then in English (en, enc).
    struct Moeda {
        const char *cifra, *nome, *es1, *es2, *esc1, *esc2, *en1, *en2, *enc1, *enc2;
    };
    // The nome entries are compared with a lower-cased word that went through
    // RetiraCaracteresEspeciais, so they are written in lower case without accents. The symbols
    // and words are UTF-8 and must be read with fromUtf8.
    static const Moeda moedas[] = {
        {"R$", "real", "real", "reales", "centavo", "centavos", "real", "reais", "centavo", "centavos"},
        {"US$", "dolar", "dólar", "dólares", "centavo", "centavos", "dollar", "dollars", "cent", "cents"},
        {"€", "euro", "euro", "euros", "céntimo", "céntimos", "euro", "euros", "cent", "cents"},
        {"₲", "guarani", "guaraní", "guaraníes", "céntimo", "céntimos", "guarani", "guaranis", "cent", "cents"},
    };
    // By the symbol, else by the first word of the description ("REAL", "Dólar Americano").
    const QString nome = RetiraCaracteresEspeciais(descricao.trimmed().toLower()).section(QLatin1Char(' '), 0, 0);
    // The name counts only when the symbol is blank. " US$ " matches the second entry after
    // trimming, and an empty symbol with the description "REAL" matches the first. A filled but
    // unlisted symbol matches nothing, even if the description would.
    for (const Moeda &m : moedas)
        if (cifra.trimmed() == QString::fromUtf8(m.cifra) || (cifra.trimmed().isEmpty() && nome == QLatin1String(m.nome))) {
            e.SetMoeda(QString::fromUtf8(es ? m.es1 : m.en1), QString::fromUtf8(es ? m.es2 : m.en2));
            e.SetCentavos(QString::fromUtf8(es ? m.esc1 : m.enc1), QString::fromUtf8(es ? m.esc2 : m.enc2));
            return;
        }
    // No plural is known for an unlisted currency, so the description serves for both numbers:
    // "Libra Esterlina" gives "libra esterlina" for one and for many.
    e.SetMoeda(descricao.trimmed().toLower(), descricao.trimmed().toLower());
    e.SetCentavos(es ? QStringLiteral("centavo") : QStringLiteral("cent"), es ? QStringLiteral("centavos") : QStringLiteral("cents"));
}

// The invoice's total in Spanish and English words, in the currency of its export order (the
// company's first index when it has none).
void TotaisPorExtenso(modelo::TPipeline &nota)
{
    // Gives the index of a column by name, ignoring case, or -1 when it is absent. If a name
    // occurs twice, the first one wins.
    const auto coluna = [&](const char *nome) {
        for (int i = 0; i < nota.colunas.size(); ++i)
            if (nota.colunas.at(i).compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    // The columns are the same for all rows, so these positions are looked up once. A missing
    // column stays -1 and is tested before each use.
    const int total = coluna("VALOR_TOTAL"), cifra = coluna("CIFRA_MOEDA"), descricao = coluna("DESC_MOEDA");
    for (QStringList &linha : nota.linhas) {
        // Stays false when there is no VALOR_TOTAL column or its text is not a number, and the row
        // then keeps the words columns as the query gave them.
        bool ok = false;
        const double valor = total < 0 ? 0 : QString(linha.at(total)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        // Each language has its own column. The query selects both as empty placeholders so that
        // there is a cell to write to; a pipeline lacking one of them is simply skipped for that
        // language.
        for (auto [nomeColuna, idioma] : {std::pair{"VALOR_TOTAL_EXTENSO", TIdiomaExtenso::Espanhol},
                                          std::pair{"VALOR_TOTAL_EXTENSO_INGLES", TIdiomaExtenso::Ingles}}) {
            const int c = coluna(nomeColuna);
            if (c < 0 || !ok)
                continue;
            TExtenso e;
            // The language must come before PalavrasMoeda, which chooses its words by it.
            e.SetIdioma(idioma);
            PalavrasMoeda(e, cifra < 0 ? QString() : linha.at(cifra), descricao < 0 ? QString() : linha.at(descricao));
            e.SetValue(valor);
            // The row is held by reference, so this changes the caller's pipeline.
            linha[c] = e.Text();
        }
    }
}

// Restores the console's selection when it goes out of scope, which covers refusal, cancelling,
// failure and normal completion alike. It holds a reference and a pointer, so the console and the
// query must outlive it.
struct Remarca {
    TF_eDoc &f;
    TQuery *selecao;
    ~Remarca()
    {
        // A destructor is noexcept by default, so an exception leaving it would end the program. A
        // failure to restore the selection is therefore dropped.
        try {
            f.remarcarSelecaoNFe(selecao);
        } catch (...) {
        }
    }
};

}  // namespace

// The two branches exclude each other by TIPO_DOCUMENTO, 1 or 0, so an id is answered by only one
// of them. They are matched by position and only the first has aliases: a new column must go into
// both at the same place. The category is an inner join, so an invoice without a matching one
// gives no row. DEST_DOCUMENTO "12345678" becomes "1234567-8". For outgoing invoices VALOR_LIQUIDO
// deducts the order's advance, so 1000 with an advance of 200 gives 800.00 (or 800,00, by the
// database locale).
QString TImpressaoLayout::SqlNotaFiscal() { return QString::fromUtf8(kNotaFiscal); }
// An item of 120.5 KG with 10 pieces in ITEM_SAIDA_PRODUTO gives QUANTIDADE 10, PESO 120.5 and a
// DESC_ITEM of "10 UNID.", the description and "120,50 KG.". The lateral join takes one row at
// most, so a product with several rows there does not repeat the item. Without such a row the
// missing figure is 0. The totals are window sums and appear in full on each row.
// SITUACAO_TRIBUTARIA is padded to three digits: "60" becomes "060".
QString TImpressaoLayout::SqlItemNota() { return QString::fromUtf8(kItemNota); }

// The query comes from the console and is only passed on here; it is not freed in this class.
void TImpressaoLayout::btnImprimeNotaClick(TObject *) { imprimirNotasPorLayout(m_console.selecionarNFe()); }

bool TImpressaoLayout::validaSelecaoImpressaoLayout(TQuery *selecao)
{
    // The tests on the selection itself come first, so the database is asked only for a selection
    // of acceptable size.
    if (selecao->IsEmpty()) {
        MessageDlg(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "), mtWarning, {mbOK});
        return false;
    }
    // The limit is inclusive: 50 invoices pass and 51 are refused.
    if (selecao->RecordCount() > 50) {
        MessageDlg(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 Notas"), mtWarning, {mbOK});
        return false;
    }
    // The states are read from the table through key list 1, not from the selection's own rows, so
    // that list must hold the same invoices as the query passed in. NVL turns a missing state into
    // a blank, which counts as different from "D"; a plain comparison with null would leave such
    // an invoice out of the count.
    TQuery outras;
    outras.SQL.SetText(QStringLiteral(
        "SELECT COUNT(*) AS QTD FROM ERP_NFE.NOTA_FISCAL\n"
        " WHERE ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 1) AND NVL(SITUACAO, ' ') <> 'D'"));
    outras.Open();
    // A single invoice in another state refuses the whole selection. Since printing changes the
    // state to "A", an invoice already printed is refused here the next time.
    if (outras.FieldByName(QStringLiteral("QTD"))->AsInteger() > 0) {
        MessageDlg(QStringLiteral("Atenção! Somente é permitido imprimir Notas em Digitação!"), mtWarning, {mbOK});
        return false;
    }
    return true;
}

void TImpressaoLayout::AtribuiPropriedadesImpressora() { modelo::SetCustomForm(QStringLiteral("Custom"), 18, 18); }

void TImpressaoLayout::setarSituacaoNFeImpressa(qint64 id_nota_fiscal)
{
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    // The transaction covers one invoice only, so each mark is final before the next invoice
    // starts. Starting it outside the try means that a failed start is not followed by a rollback.
    db->StartTransaction();
    try {
        TQuery q;
        q.SQL.SetText(QStringLiteral("UPDATE ERP_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = :ID"));
        q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id_nota_fiscal);
        q.ExecSQL();
        db->Commit();
    } catch (...) {
        db->Rollback();
        // The error is passed on after the rollback so that the print run stops and logs it,
        // instead of going on with an unmarked invoice.
        throw;
    }
}

void TImpressaoLayout::imprimirNotasPorLayout(TQuery *selecao)
{
    TF_eDoc &f = m_console;
    // Declared before the try and before the first return, so it acts on each way out of the
    // method, and after the handlers below have written their log line.
    Remarca remarca{f, selecao};
    // EAbort is caught ahead of Exception because it derives from it; in the other order a
    // deliberate stop would be logged as an error. Exceptions of other types are not held here and
    // reach the caller.
    try {
        if (!validaSelecaoImpressaoLayout(selecao))
            return;
        // The paper form has to be defined before the first invoice goes to the printer.
        AtribuiPropriedadesImpressora();
        // The confirmation deals with the first invoice only, so the cursor must stand on it when
        // its number is read.
        selecao->First();
        auto *confirma = CreateForm<TF_eDocValidaNumeroNota>(&f);
        // Frees the dialog when the try block is left, whether by cancelling, by an exception or
        // at the end of the run.
        struct Libera {
            TF_eDocValidaNumeroNota *d;
            ~Libera() { d->Free(); }
        } libera{confirma};
        confirma->v_numero_nota = selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsFloat();
        // One confirmation covers the whole run. Any answer but mrOk leaves before printing, with
        // no state changed.
        if (confirma->ShowModal() != mrOk)
            return;
        // Remains empty when the preferences are closed, have no row or name no printer, and goes
        // on to ImprimeSemDialogo in that form.
        QString impressora;
        TQuery *pref = f.Q_UsuarioPreferencias;
        if (pref->Active() && !pref->IsEmpty())
            impressora = pref->FieldByName(QStringLiteral("IMPRESSORA"))->AsString().trimmed();
        // An exception from one invoice ends the loop. If the second of three fails before it is
        // marked, the first stays at "A", and the second and third are still at "D" and can be
        // selected again.
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            imprimeNota(selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt(), impressora);
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        // A failing template, printer or update ends the run; the log keeps the reason.
        f.exibirLog(e.Message(), clRed);
    }
}

void TImpressaoLayout::imprimeNota(qint64 id_nota_fiscal, const QString &impressora)
{
    TQuery nota;
    nota.SQL.SetText(SqlNotaFiscal());
    nota.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsLargeInt(id_nota_fiscal);
    nota.Open();
    TQuery itens;
    itens.SQL.SetText(SqlItemNota());
    itens.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsLargeInt(id_nota_fiscal);
    itens.Open();
    // An invoice without a row and a category without a layout are treated alike: both give no
    // usable id and end in the message below. The category's name is left blank in the first case,
    // as there is no row to read it from.
    const qint64 layout = nota.IsEmpty() ? 0 : nota.FieldByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"))->AsLargeInt();
    if (layout <= 0) {
        MessageDlg(QStringLiteral("Layout não cadastrado na Categoria ")
                       + (nota.IsEmpty() ? QString() : nota.FieldByName(QStringLiteral("DESC_CATEGORIA"))->AsString())
                       + QStringLiteral("! Por favor, verifique!"),
                   mtError, {mbOK});
        // The user has already seen the reason, so a silent EAbort ends the whole run, including
        // the invoices still waiting.
        Abort();
    }
    TQuery ppQ_Reports;
    ppQ_Reports.SQL.SetText(QStringLiteral(
        "SELECT ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT FROM ERP_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL = :ID_LAYOUT_NOTA_FISCAL"));
    ppQ_Reports.ParamByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"))->SetAsLargeInt(layout);
    ppQ_Reports.Open();
    // The category names a layout that has no row in the table. Unlike the case above this is an
    // ordinary exception, so its text, such as "O layout 7 não está cadastrado.", goes to the
    // console's log and not to a dialog.
    if (ppQ_Reports.IsEmpty())
        throw Exception(QStringLiteral("O layout %1 não está cadastrado.").arg(layout));
    // The data is copied into a pipeline so that the amounts in words can be filled in, which the
    // query leaves empty. This must happen before the report receives the pipeline.
    modelo::TPipeline RBpp_NotaFiscal = modelo::TPipeline::DeDataSet(QStringLiteral("RBpp_NotaFiscal"), nota);
    TotaisPorExtenso(RBpp_NotaFiscal);
    // The template is read as raw bytes and decoded as UTF-8, so it must be stored in that
    // encoding. The pipeline names are part of the contract with the stored templates; changing
    // one here would cut the templates off from their data.
    modelo::TRelatorioModelo CurrentReport(ppQ_Reports.FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                                           QString::fromUtf8(ppQ_Reports.FieldByName(QStringLiteral("LAYOUT"))->AsBytes()),
                                           {RBpp_NotaFiscal, modelo::TPipeline::DeDataSet(QStringLiteral("RBpp_ItemNota"), itens)});
    erp::relatorio::ImprimeSemDialogo(CurrentReport, impressora);
    // Marking comes after printing so that a failed print leaves the invoice at "D" and open to
    // another attempt. In the reverse order validaSelecaoImpressaoLayout would refuse it although
    // no paper came out.
    setarSituacaoNFeImpressa(id_nota_fiscal);
}

}  // namespace edoc
