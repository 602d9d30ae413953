// The conference print of the NF-e handed to the emitter.
#include "U_NFeConferencia.h"

#include "Exceptions.h"
#include "Format.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Texto.h"
#include "U_Relatorio_Default.h"

#include <QPainter>

namespace edoc {

namespace {

// Q_Relatorio: the invoices of key list 2 with the texts the print shows.
const char *const kRelatorio = R"SQL(
SELECT /*PRG #8110*/ V.*,
       CASE WHEN V.TIPO_DOCUMENTO = 0 THEN 2 ELSE 1 END AS TIPO_NOTA,
       lpad(V.ID_NOTA_FISCAL::text, 8, '0') AS NOTA_SAIDA,
       'FONE: ' || coalesce(E.FONE, '') AS FONE_EMITENTE,
       E.CNPJ AS CNPJ_EMITENTE, E.NOME_FANTASIA AS FANTASIA_EMITENTE, E.RAZAO_SOCIAL AS RAZAO_EMITENTE,
       concat_ws(' ', E.CEP, E.CIDADE, E.UF) AS ENDERECO_MUNICIPIO,
       concat_ws(' ', E.ENDERECO, E.NUMERO, E.BAIRRO) AS ENDERECO_REMETENTE,
       V.DEST_LOGRADOURO || ',' || V.DEST_NUMERO AS ENDERECO_DESTINATARIO,
       to_char(localtimestamp, 'HH24:MI') AS HORA_SAIDA,
       CASE V.FORMA_PAGAMENTO WHEN 0 THEN 'PAGAMENTO A VISTA' WHEN 1 THEN 'PAGAMENTO A PRAZO' WHEN 2 THEN 'OUTROS' END
         AS DESCRICAO_FATURAMENTO,
       to_char(V.DATA_EMISSAO, 'DD/MM/YYYY') AS DATA_EMISSAO_NOTA,
       to_char(coalesce(V.DATA_SAIDA_ENTRADA, V.DATA_EMISSAO), 'DD/MM/YYYY') AS DATA_SAIDA_ENTRADA_NOTA,
       CASE V.MODALIDADE_FRETE WHEN 0 THEN 1 WHEN 1 THEN 2 END AS MODALIDADE_FRETES
  FROM ERP_NFE.VW_NFE2 V
  LEFT JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = V.CODIGO_EMPRESA
 WHERE V.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 2)
 ORDER BY V.NUMERO_DOCUMENTO, V.ID_NOTA_FISCAL)SQL";

// Q_RelatorioItens and Q_RelatorioFatura of one invoice.
const char *const kItens = R"SQL(
SELECT /*PRG #8110*/ I.*, I.VALOR_UNITARIO AS VALOR_UNITARIO_NUMERICO
  FROM ERP_NFE.VW_ITEM_NFE2 I WHERE I.ID_NOTA_FISCAL = :NOTA ORDER BY I.NUMERO_ITEM)SQL";
// One row per instalment: title 1234 with instalment 2 reads "1234-2". In PostgreSQL a null on
// either side of || makes the whole NDUP null. DATA_VENCIMENTO arrives as year-first text, so it
// is parsed to a date before being rewritten day first.
const char *const kFatura = R"SQL(
SELECT /*PRG #8110*/ F.NUMERO_FATURA || '-' || F.NUMERO_PARCELA AS NDUP,
       to_char(to_date(F.DATA_VENCIMENTO, 'YYYY-MM-DD'), 'DD/MM/YYYY') AS DATA_VENCIMENTO, F.VALOR_DUPLICATA AS VDUP
  FROM ERP_NFE.VW_FATURA2 F WHERE F.ID_NOTA_FISCAL = :NOTA ORDER BY F.NUMERO_PARCELA)SQL";

// Copies the current row into a map, so the values outlive the cursor's move to the next row. Keys
// are upper-cased because PostgreSQL folds unquoted column names to lower case, while the drawing
// code looks them up in capitals.
QMap<QString, QString> Linha(TQuery &q)
{
    QMap<QString, QString> l;
    // A repeated column name overwrites the earlier one. In kRelatorio and kItens the computed
    // columns follow the V.* or I.*, so a computed column wins over a view column of the same
    // name.
    for (int i = 0; i < q.FieldCount(); ++i)
        l.insert(q.Fields[i]->FieldName().toUpper(), q.Fields[i]->AsString());
    return l;
}

// Turns a column's text into a formatted number with two decimals unless another mask is given.
// Blank text stays blank, so a missing amount prints as an empty cell and not as zero; text that
// does not parse as a number is returned unchanged.
QString Valor(const QString &texto, const char *mascara = "#,##0.00")
{
    if (texto.trimmed().isEmpty())
        return {};
    bool ok = false;
    const double v = QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? FormatFloat(QString::fromLatin1(mascara), v) : texto;
}

constexpr double kLargura = 794, kMargem = 28;

}  // namespace

// Reads everything the print needs in one go: the invoices of key list 2, then the items and
// titles of each. Key list 2 must be filled before construction. m_paginas gets one entry per
// printed page, pairing an index into m_notas with a part number, and stays empty when no invoice
// is found. Drawing later works from these lists alone.
TRelatorioConferenciaNFe::TRelatorioConferenciaNFe()
{
    TQuery Q_Relatorio, Q_RelatorioItens, Q_RelatorioFatura;
    Q_Relatorio.SQL.SetText(QString::fromUtf8(kRelatorio));
    Q_RelatorioItens.SQL.SetText(QString::fromUtf8(kItens));
    Q_RelatorioFatura.SQL.SetText(QString::fromUtf8(kFatura));
    Q_Relatorio.Open();
    for (; !Q_Relatorio.Eof(); Q_Relatorio.Next()) {
        Nota n;
        n.dados = Linha(Q_Relatorio);
        // Both detail queries take the same single parameter, so one loop serves them. They are
        // closed and reopened for each invoice so that the new NOTA takes effect.
        for (TQuery *q : {&Q_RelatorioItens, &Q_RelatorioFatura}) {
            q->Close();
            q->ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(Q_Relatorio.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt());
            q->Open();
            for (; !q->Eof(); q->Next())
                (q == &Q_RelatorioItens ? n.itens : n.fatura) << Linha(*q);
        }
        // Rounds the page count up: if kItensPorPagina were 10, 21 items would give (21 + 9) / 10
        // = 3 pages. The minimum of 1 keeps a page for an invoice without items.
        const int partes = std::max(1, int((n.itens.size() + kItensPorPagina - 1) / kItensPorPagina));
        // m_notas.size() is the index this invoice is about to get, so the pages must be
        // registered before the append below; after it, they would point one invoice too far.
        for (int p = 0; p < partes; ++p)
            m_paginas << qMakePair(int(m_notas.size()), p);
        m_notas << n;
    }
    // The logo is loaded once; without one the print has none.
    try {
        // No logo leaves m_logo null, which DesenhaPagina tests. An exception is swallowed too, so
        // trouble with the logo never stops the print.
        if (auto logo = LogotipoEmpresa())
            m_logo = *logo;
    } catch (...) {
    }
}

// The page number is ignored because each page has the same layout. The paper margins are zero;
// the visible margin comes from kMargem in the drawing coordinates.
QPageLayout TRelatorioConferenciaNFe::LayoutPagina(int)
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

// Draws one page; pagina is a zero-based index into m_paginas and must be in range. Coordinates
// assume a page 794 units wide and 1123 high. Each page of an invoice repeats the header, totals,
// carrier, titles and footer; only the page number and the slice of items differ.
void TRelatorioConferenciaNFe::DesenhaPagina(QPainter &p, int pagina)
{
    using erp::relatorio::FonteRelatorio;
    const Nota &n = m_notas.at(m_paginas.at(pagina).first);
    const int parte = m_paginas.at(pagina).second;
    // A column absent from the row yields an empty string, so a mistyped name prints a blank cell
    // without any error.
    auto d = [&](const char *c) { return n.dados.value(QString::fromLatin1(c)); };
    // 794 less two margins of 28 leaves 738 units, the width each full row of cells adds up to.
    const double w = kLargura - 2 * kMargem;
    // A labelled cell: the caption small above its value.
    auto campo = [&](double x, double y, double largura, const QString &rotulo, const QString &valor) {
        // x counts from the left margin. Each cell is 28 high, so adding 28 to y makes rows touch
        // and adding 34 leaves a gap of 6 before the next section. The call leaves the 9-point
        // font set, so code drawing text directly afterwards must choose its own.
        p.drawRect(QRectF(kMargem + x, y, largura, 28));
        p.setFont(FonteRelatorio(7));
        p.drawText(QRectF(kMargem + x + 2, y + 1, largura - 4, 10), Qt::AlignLeft, rotulo);
        p.setFont(FonteRelatorio(9));
        p.drawText(QRectF(kMargem + x + 2, y + 12, largura - 4, 15), Qt::AlignLeft, valor);
    };
    auto titulo = [&](double y, const QString &t) {
        p.setFont(FonteRelatorio(9, true));
        p.drawText(QRectF(kMargem, y, w, 14), Qt::AlignLeft, t);
    };

    // Page header: the issuer, the number and the kind of invoice.
    p.drawRect(QRectF(kMargem, 20, w, 80));
    // The image is stretched to fill 90 by 60, whatever its own proportions.
    if (!m_logo.isNull())
        p.drawImage(QRectF(kMargem + 4, 24, 90, 60), m_logo);
    p.setFont(FonteRelatorio(11, true));
    p.drawText(QRectF(kMargem + 100, 24, 420, 18), Qt::AlignLeft, d("FANTASIA_EMITENTE"));
    p.setFont(FonteRelatorio(8));
    p.drawText(QRectF(kMargem + 100, 44, 420, 14), Qt::AlignLeft, d("ENDERECO_REMETENTE"));
    p.drawText(QRectF(kMargem + 100, 58, 420, 14), Qt::AlignLeft, d("ENDERECO_MUNICIPIO"));
    p.drawText(QRectF(kMargem + 100, 72, 420, 14), Qt::AlignLeft,
               d("FONE_EMITENTE") + QStringLiteral("   CNPJ: ") + FormataCpfCnpj(d("CNPJ_EMITENTE")));
    // TIPO_NOTA is 2 when TIPO_DOCUMENTO is 0, and 1 for any other value, null included.
    p.drawText(QRectF(kMargem + 530, 24, 200, 14), Qt::AlignLeft, QStringLiteral("Saída: 1   Entrada: 2   [ %1 ]").arg(d("TIPO_NOTA")));
    p.setFont(FonteRelatorio(11, true));
    p.drawText(QRectF(kMargem + 530, 44, 200, 18), Qt::AlignLeft, QStringLiteral("No. ") + d("NUMERO_DOCUMENTO"));
    p.setFont(FonteRelatorio(9));
    p.drawText(QRectF(kMargem + 530, 64, 200, 14), Qt::AlignLeft, QStringLiteral("Série: ") + d("SERIE"));
    // The total repeats the constructor's page formula; change both together, or the printed count
    // will disagree with the pages made.
    p.drawText(QRectF(kMargem + 530, 80, 200, 14), Qt::AlignLeft,
               QStringLiteral("Pág. %1/%2").arg(parte + 1).arg(std::max(1, int((n.itens.size() + kItensPorPagina - 1) / kItensPorPagina))));

    double y = 106;
    titulo(y, QStringLiteral("Destinatário/Remetente"));
    y += 15;
    campo(0, y, 420, QStringLiteral("Nome/Razão Social"), d("NOME_DEST"));
    campo(420, y, 160, QStringLiteral("CNPJ/CPF"), FormataCpfCnpj(d("DEST_DOCUMENTO")));
    campo(580, y, w - 580, QStringLiteral("Data Emissão"), d("DATA_EMISSAO_NOTA"));
    y += 28;
    campo(0, y, 300, QStringLiteral("Endereço"), d("ENDERECO_DESTINATARIO"));
    campo(300, y, 180, QStringLiteral("Bairro"), d("DEST_BAIRRO"));
    campo(480, y, 100, QStringLiteral("CEP"), d("DEST_CEP"));
    // The query falls back to the issue date when the invoice has no exit or entry date.
    campo(580, y, w - 580, QStringLiteral("Data Saída/Entrada"), d("DATA_SAIDA_ENTRADA_NOTA"));
    y += 28;
    campo(0, y, 240, QStringLiteral("Município"), d("DEST_MUNICIPIO"));
    campo(240, y, 130, QStringLiteral("Fone"), d("DEST_FONE"));
    campo(370, y, 50, QStringLiteral("UF"), d("DEST_UF"));
    campo(420, y, 160, QStringLiteral("Inscrição Estadual"), d("DEST_IE"));
    // This is the database clock at the time the constructor ran the query, not a value stored
    // with the invoice.
    campo(580, y, w - 580, QStringLiteral("Hora Saída"), d("HORA_SAIDA"));
    y += 34;

    titulo(y, QStringLiteral("Cálculo do Imposto"));
    y += 15;
    const double c5 = w / 5;
    campo(0, y, c5, QStringLiteral("Base Cálculo ICMS"), Valor(d("BASE_ICMS")));
    campo(c5, y, c5, QStringLiteral("Valor ICMS"), Valor(d("VALOR_ICMS")));
    campo(2 * c5, y, c5, QStringLiteral("Base Cálculo ICMS ST"), Valor(d("BASE_ICMS_ST")));
    campo(3 * c5, y, c5, QStringLiteral("Valor ICMS ST"), Valor(d("VALOR_ICMS_ST")));
    campo(4 * c5, y, c5, QStringLiteral("Valor Total Produtos"), Valor(d("VALOR_PRODUTOS")));
    y += 28;
    // One sixth of the row, 123 units; the volumes row further down uses it again.
    const double c6 = w / 6;
    campo(0, y, c6, QStringLiteral("Valor Frete"), Valor(d("VALOR_FRETE")));
    campo(c6, y, c6, QStringLiteral("Valor Seguro"), Valor(d("VALOR_SEGURO")));
    campo(2 * c6, y, c6, QStringLiteral("Desconto"), Valor(d("VALOR_DESCONTO")));
    campo(3 * c6, y, c6, QStringLiteral("Outras Despesas"), Valor(d("VALOR_OUTROS")));
    campo(4 * c6, y, c6, QStringLiteral("Valor IPI"), Valor(d("VALOR_IPI")));
    campo(5 * c6, y, c6, QStringLiteral("Valor Total Nota"), Valor(d("VALOR_TOTAL")));
    y += 28;
    campo(0, y, 420, QStringLiteral("Faturamento"), d("DESCRICAO_FATURAMENTO"));
    campo(420, y, w - 420, QStringLiteral("Inscrição Estadual Substituto"), QString());
    y += 34;

    titulo(y, QStringLiteral("Transportador / Volumes Transportados"));
    y += 15;
    campo(0, y, 300, QStringLiteral("Razão Social"), d("TRANSP_NOME"));
    // The query shifts the stored code by one: 0 prints "1-Emitente" and 1 prints
    // "2-Destinatario". Any other code becomes null there and leaves the cell blank.
    campo(300, y, 110, QStringLiteral("Frete por Conta"),
          d("MODALIDADE_FRETES") + (d("MODALIDADE_FRETES") == QLatin1String("1")   ? QStringLiteral("-Emitente")
                                    : d("MODALIDADE_FRETES") == QLatin1String("2") ? QStringLiteral("-Destinatario")
                                                                                    : QString()));
    campo(410, y, 90, QStringLiteral("Código ANTT"), d("RNTC"));
    campo(500, y, 80, QStringLiteral("Placa"), d("PLACA"));
    campo(580, y, 30, QStringLiteral("UF"), d("UF_PLACA"));
    campo(610, y, w - 610, QStringLiteral("CNPJ/CPF"), FormataCpfCnpj(d("TRANSP_DOCUMENTO")));
    y += 28;
    campo(0, y, 300, QStringLiteral("Endereço"), d("TRANSP_ENDERECO"));
    campo(300, y, 200, QStringLiteral("Município"), d("TRANSP_MUNICIPIO"));
    campo(500, y, 40, QStringLiteral("UF"), d("TRANSP_UF"));
    campo(540, y, w - 540, QStringLiteral("Inscrição Estadual"), d("TRANSP_IE"));
    y += 28;
    campo(0, y, c6, QStringLiteral("Quantidade"), d("QUANTIDADE_VOLUMES"));
    campo(c6, y, c6, QStringLiteral("Espécie"), d("ESPECIE_VOLUMES"));
    campo(2 * c6, y, c6, QStringLiteral("Marca"), d("MARCA_VOLUMES"));
    campo(3 * c6, y, c6, QStringLiteral("Numeração"), QString());
    campo(4 * c6, y, c6, QStringLiteral("Peso Bruto"), Valor(d("PESO_BRUTO"), "#,##0.000"));
    campo(5 * c6, y, c6, QStringLiteral("Peso Líquido"), Valor(d("PESO_LIQUIDO"), "#,##0.000"));
    y += 34;

    titulo(y, QStringLiteral("Fatura"));
    y += 15;
    p.setFont(FonteRelatorio(8));
    // At most eight titles, in two lines of four. Title i = 5 lands in column 1 of the second
    // line, 184.5 units in and 14 down. Two lines take 28 units, which fits the fixed step of 34
    // below.
    for (int i = 0; i < n.fatura.size() && i < 8; ++i) {
        const TLinha &f = n.fatura.at(i);
        p.drawText(QRectF(kMargem + (i % 4) * (w / 4), y + (i / 4) * 14, w / 4 - 4, 14), Qt::AlignLeft,
                   f.value(QStringLiteral("NDUP")) + QStringLiteral("  ") + f.value(QStringLiteral("DATA_VENCIMENTO"))
                       + QStringLiteral("  ") + Valor(f.value(QStringLiteral("VDUP"))));
    }
    y += 34;

    titulo(y, QStringLiteral("Dados do Produto/Serviço"));
    y += 15;
    struct Coluna {
        const char *titulo, *campo;
        double x, largura;
        int tipo;  // 0 text, 1 amount, 2 four decimals, 3 rate
    };
    // Offsets count from the left margin and the last column ends at 700 + 38 = 738, the full
    // width. Widening one column means shifting those after it.
    const Coluna colunas[] = {
        {"Código", "CODIGO_PRODUTO", 0, 50, 0},      {"Descrição", "DESCRICAO", 52, 170, 0},
        {"NCM/SH", "NCM", 224, 52, 0},               {"CST", "CST_ICMS", 278, 26, 0},
        {"CFOP", "CFOP", 306, 30, 0},                {"Un", "UNIDADE_MEDIDA", 338, 22, 0},
        {"Qtde", "QUANTIDADE", 362, 50, 2},          {"Vlr. Unit.", "VALOR_UNITARIO_NUMERICO", 414, 52, 2},
        {"Vlr. Total", "VALOR_TOTAL", 468, 54, 1},   {"BC ICMS", "BASE_ICMS", 524, 50, 1},
        {"ICMS", "VALOR_ICMS", 576, 42, 1},          {"IPI", "VALOR_IPI", 620, 38, 1},
        {"% ICMS", "ALIQUOTA_ICMS", 660, 38, 3},     {"% IPI", "ALIQUOTA_IPI", 700, 38, 3}};
    p.setFont(FonteRelatorio(7, true));
    for (const Coluna &c : colunas)
        p.drawText(QRectF(kMargem + c.x, y, c.largura, 12), c.tipo ? Qt::AlignRight : Qt::AlignLeft, QString::fromUtf8(c.titulo));
    p.drawLine(QPointF(kMargem, y + 13), QPointF(kMargem + w, y + 13));
    y += 16;
    p.setFont(FonteRelatorio(7));
    // Takes this part's slice: with 10 items per page and 21 items, part 2 draws only index 20.
    // Rows start at y = 501 and step by 14, while the footer starts at 973, so kItensPorPagina
    // must not exceed 33 or rows run into the footer.
    for (int i = parte * kItensPorPagina; i < n.itens.size() && i < (parte + 1) * kItensPorPagina; ++i) {
        const TLinha &it = n.itens.at(i);
        for (const Coluna &c : colunas) {
            const QString v = it.value(QString::fromLatin1(c.campo));
            const QString t = c.tipo == 1 ? Valor(v) : c.tipo == 2 ? Valor(v, "#,##0.0000") : c.tipo == 3 ? Valor(v) : v;
            // Text too wide for its column is cut with an ellipsis so it cannot run into the next
            // one. The width is measured in the painter's current font, so the 7-point font must
            // be set before this loop.
            p.drawText(QRectF(kMargem + c.x, y, c.largura, 12), c.tipo ? Qt::AlignRight : Qt::AlignLeft,
                       p.fontMetrics().elidedText(t, Qt::ElideRight, int(c.largura)));
        }
        y += 14;
    }

    // Group footer: the additional data.
    const double yRodape = 1123 - 150;
    // The footer's position is fixed at 1123 - 150 = 973, independent of how many items were drawn
    // above.
    titulo(yRodape, QStringLiteral("Dados Adicionais"));
    p.drawRect(QRectF(kMargem, yRodape + 15, w * 0.65, 110));
    p.drawRect(QRectF(kMargem + w * 0.65, yRodape + 15, w * 0.35, 110));
    p.setFont(FonteRelatorio(7));
    p.drawText(QRectF(kMargem + 2, yRodape + 16, w * 0.65 - 4, 10), Qt::AlignLeft, QStringLiteral("INFORMAÇÔES COMPLEMENTARES"));
    p.drawText(QRectF(kMargem + w * 0.65 + 2, yRodape + 16, w * 0.35 - 4, 10), Qt::AlignLeft, QStringLiteral("RESERVADO AO FISCO"));
    p.setFont(FonteRelatorio(8));
    p.drawText(QRectF(kMargem + 2, yRodape + 28, w * 0.65 - 4, 95), Qt::AlignLeft | Qt::TextWordWrap,
               d("INFORMACOES_COMPLEMENTARES"));
}

}  // namespace edoc
