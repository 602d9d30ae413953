/*
 * Prints payment vouchers for the payable titles of one incoming invoice. One query gathers
 * everything a voucher shows, each row becomes a ProtocoloTitulo, and those are turned into text
 * lines only while a page is being drawn. Two vouchers share a page, in the order the query
 * returns them, so the sort decides which ones are paired. With no titles a warning takes the
 * place of the preview.
 */
#include "ProtocoloPagamento.h"
#include "RelatorioLinhas.h"

#include "DateTime.h"
#include "Dialogs.h"
#include "Format.h"
#include "Forms.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Relatorio_Default.h"

#include <QPageSize>
#include <QPainter>

namespace notaentrada {

namespace {

// The second section of the format puts negative values in parentheses instead of showing a minus
// sign.
QString Valor(Currency v) { return FormatCurr(QStringLiteral("#,0.00;(#,0.00)"), v); }
QString Data(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}  // namespace

// Returns one entry per row of the query, ordered by due date and then by title key, so titles due
// on the same day keep a fixed order. The list is empty when the invoice does not exist, because
// the invoice is an inner join.
QList<ProtocoloTitulo> LeProtocolo(TDatabase *db, qint64 nota)
{
    TQuery q;
    q.SetDatabaseName(db->DatabaseName());
    // The first branch takes the invoice's own titles that have no vencimentos_nota row, the
    // second those linked to it there; the NOT EXISTS keeps a title from coming through both. A
    // null origem counts as 'M', since a bare comparison with 'A' would drop it. Column names of
    // the union come from the first branch, so the alias valor_titulo is needed only there. The
    // CNPJ is reduced to digits and padded to 14: 1234567000189 becomes 01.234.567/0001-89. The
    // payee is the supplier unless codigo_favorecido is set, and banco_fav is empty when the
    // payee's bank code is null, empty or '0'.
    q.SQL.SetText(QStringLiteral(
        "WITH titulos AS (\n"
        "  SELECT t.*, t.valor AS valor_titulo FROM erp_fin.titulo_pagar t\n"
        "   WHERE t.sequencial_nota_entrada = :N AND coalesce(t.origem, 'M') <> 'A'\n"
        "     AND NOT EXISTS (SELECT 1 FROM erp_mat.vencimentos_nota vn WHERE vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar)\n"
        "  UNION ALL\n"
        "  SELECT t.*, t.valor FROM erp_mat.vencimentos_nota vn\n"
        "    JOIN erp_fin.titulo_pagar t ON t.sequencial_titulo_pagar = vn.sequencial_titulo_pagar\n"
        "   WHERE vn.sequencial_nota_entrada = :N AND coalesce(t.origem, 'M') <> 'A')\n"
        "SELECT t.sequencial_titulo_pagar, e.codigo_especie, t.numero_titulo, t.data_vencimento::date AS data_vencimento,\n"
        "       t.data_emissao::date AS data_emissao, t.codigo_empresa, t.codigo_empresa_local, t.codigo_banco,\n"
        "       t.numero_titulo_banco, t.valor_titulo, t.observacao,\n"
        "       regexp_replace(lpad(regexp_replace(coalesce(f.cgc, ''), '\\D', '', 'g'), 14, '0'),\n"
        "                      '(\\d{2})(\\d{3})(\\d{3})(\\d{4})(\\d{2})', '\\1.\\2.\\3/\\4-\\5') AS cnpj_fornecedor,\n"
        " f.codigo_fornecedor || ' - ' || f.razao_social AS razao_social,\n"
        "       f.nome_fantasia, coalesce(f.endereco, '') || ', ' || coalesce(f.numero, '') AS endereco1,\n"
        "       'CEP ' || coalesce(f.cep, '') || ' - ' || coalesce(f.bairro, '') || ' - ' || coalesce(f.cidade, '') || ' - '\n"
        "         || coalesce(f.uf, '') AS endereco2,\n"
        "       n.especie, n.nota_entrada, n.data_entrada::date AS data_entrada, n.valor_total,\n"
        "       c.sequencial_categoria_entrada || ' - ' || c.descricao AS categoria,\n"
        "       fav.razao_social AS nome_vendedor_fav,\n"
        "       CASE WHEN coalesce(nullif(fav.codigo_banco, ''), '0') = '0' THEN ''\n"
        "            ELSE fav.codigo_banco || ' - ' || coalesce(b.nome, '') END AS banco_fav,\n"
        "       fav.codigo_agencia, fav.digito_agencia, fav.conta_corrente_fornecedor, fav.digito_conta_corrente\n"
        "  FROM titulos t\n"
        "  JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = :N\n"
        "  LEFT JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada\n"
        "  LEFT JOIN erp_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo\n"
        "  LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor\n"
        "  LEFT JOIN erp_mat.fornecedor fav ON fav.codigo_fornecedor = coalesce(t.codigo_favorecido, t.codigo_fornecedor)\n"
        "  LEFT JOIN erp_fin.banco b ON b.codigo_banco::text = fav.codigo_banco\n"
        " ORDER BY t.data_vencimento, t.sequencial_titulo_pagar"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q.Open();
    QList<ProtocoloTitulo> r;
    auto s = [&q](const char *c) { return q.FieldByName(QString::fromLatin1(c))->AsString(); };
    auto d = [&q](const char *c) {
        TField *f = q.FieldByName(QString::fromLatin1(c));
        // A null date becomes an invalid QDate, which Data later prints as empty text.
        return f->IsNull() ? QDate() : DateTimeToQDate(f->AsDateTime());
    };
    for (; !q.Eof(); q.Next()) {
        ProtocoloTitulo t;
        t.chave = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsLargeInt();
        t.especieTitulo = s("CODIGO_ESPECIE");
        t.titulo = s("NUMERO_TITULO");
        t.vencimento = d("DATA_VENCIMENTO");
        t.emissao = d("DATA_EMISSAO");
        t.empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
        t.empresaLocal = q.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->AsLargeInt();
        t.banco = s("CODIGO_BANCO");
        t.numeroBoleto = s("NUMERO_TITULO_BANCO");
        t.valorTitulo = q.FieldByName(QStringLiteral("VALOR_TITULO"))->AsCurrency();
        t.observacao = s("OBSERVACAO");
        t.cnpjFornecedor = s("CNPJ_FORNECEDOR");
        t.razaoSocial = s("RAZAO_SOCIAL");
        t.fantasia = s("NOME_FANTASIA");
        t.endereco1 = s("ENDERECO1");
        t.endereco2 = s("ENDERECO2");
        t.especieNota = s("ESPECIE");
        t.notaEntrada = s("NOTA_ENTRADA");
        t.entradaNota = d("DATA_ENTRADA");
        t.valorNota = q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsCurrency();
        t.categoria = s("CATEGORIA");
        t.vendedorFav = s("NOME_VENDEDOR_FAV");
        t.bancoFav = s("BANCO_FAV");
        t.agenciaFav = s("CODIGO_AGENCIA");
        t.digitoAgenciaFav = s("DIGITO_AGENCIA");
        t.contaFav = s("CONTA_CORRENTE_FORNECEDOR");
        t.digitoContaFav = s("DIGITO_CONTA_CORRENTE");
        r << t;
    }
    return r;
}

// The first line must stay the title and the last two the signature rule and its captions, because
// DesenhaPagina picks font and spacing by these positions. Optional lines may only be added
// between them. The result has 13 to 16 lines, depending on the trade name, the seller and the
// payee's bank.
QStringList LinhasProtocolo(const ProtocoloTitulo &t)
{
    QStringList l;
    l << QStringLiteral("Protocolo de Pagamento");
    l << QStringLiteral("Vencimento: ") + Data(t.vencimento) + QStringLiteral("    Chave: ") + QString::number(t.chave);
    l << QStringLiteral("CNPJ: ") + t.cnpjFornecedor;
    l << QStringLiteral("Fornecedor: ") + t.razaoSocial;
    if (!t.fantasia.isEmpty())
        l << t.fantasia;
    l << t.endereco1 << t.endereco2;
    l << QStringLiteral("Emissão: ") + Data(t.emissao) + QStringLiteral("    Empresa: ") + QString::number(t.empresa) +
             QStringLiteral("    Empresa Local ") + QString::number(t.empresaLocal);
    l << QStringLiteral("Banco: ") + t.banco + QStringLiteral("    ") + t.especieTitulo + QStringLiteral(" ") + t.titulo +
             QStringLiteral("    Número Boleto: ") + t.numeroBoleto + QStringLiteral("    Valor: ") + Valor(t.valorTitulo);
    l << QStringLiteral("Nota Entrada: ") + t.especieNota + QStringLiteral(" ") + t.notaEntrada +
             QStringLiteral("    Data Entrada: ") + Data(t.entradaNota);
    l << QStringLiteral("Categoria: ") + t.categoria + QStringLiteral("    Valor Nota: ") + Valor(t.valorNota);
    l << QStringLiteral("Observações: ") + t.observacao;
    if (!t.vendedorFav.isEmpty())
        l << QStringLiteral("Vendedor: ") + t.vendedorFav;
    // The bank name decides for the whole region: without it, agency and account are left out even
    // if they are filled.
    if (!t.bancoFav.isEmpty())
        l << QStringLiteral("Banco: ") + t.bancoFav + QStringLiteral("    Agência: ") + t.agenciaFav +
                 QStringLiteral("    Dígito: ") + t.digitoAgenciaFav + QStringLiteral("    Conta: ") + t.contaFav +
                 QStringLiteral("    Dígito: ") + t.digitoContaFav;
    // The gaps are made of spaces to set each caption near its rule, so both strings have to be
    // changed together.
    l << QStringLiteral("______________________    ______________________    ______________________");
    l << QStringLiteral("Recepção                  Conferência               Autorização");
    return l;
}

// Each page gets the same layout. The drawing code counts its coordinates from the paper's edge,
// so a margin set here would be added to the one it already applies.
QPageLayout TProtocoloPagamento::LayoutPagina(int)
{
    // A4 portrait, 6.35 mm margins (part of the drawing).
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// Pages count from 0 and page n holds titles 2n and 2n + 1. With three titles, page 1 draws index
// 2 and stops at index 3, leaving its lower half blank.
void TProtocoloPagamento::DesenhaPagina(QPainter &p, int pagina)
{
    const int margem = 24;  // 6.35 mm at 96 per inch
    p.setFont(erp::relatorio::FonteRelatorio(12, false));
    for (int i = 0; i < 2; ++i) {
        const int indice = pagina * 2 + i;
        if (indice >= m_titulos.size())
            break;
        // The vouchers start 540 units apart: the first baseline is at 44, the second at 584, with
        // the separator at 554. The width 794 is A4's 210 mm at 96 per inch.
        int y = margem + 20 + i * 540;
        if (i == 1)
            p.drawLine(margem, y - 30, 794 - margem, y - 30);  // the separator above the second voucher
        const QStringList linhas = LinhasProtocolo(m_titulos[indice]);
        for (int l = 0; l < linhas.size(); ++l) {
            p.setFont(erp::relatorio::FonteRelatorio(l == 0 ? 16 : 12, l == 0));
            p.drawText(margem + 10, y, linhas[l]);
            // The step is added after drawing, so it sets the gap to the following line: 30 below
            // the title, 22 between body lines and 40 between the signature rule and its captions.
            // The longest voucher, 16 lines, has its rule at 360 and its captions at 400, above
            // the separator at 554. Further lines or larger steps must keep within that space.
            y += l == 0 ? 30 : (l >= linhas.size() - 2 ? 40 : 22);
        }
    }
}

void ImprimeProtocoloPagamento(TDatabase *db, qint64 nota)
{
    QList<ProtocoloTitulo> titulos = LeProtocolo(db, nota);
    // Zero titles would give a report of (0 + 1) / 2 = 0 pages, so it is not opened at all.
    if (titulos.isEmpty()) {
        MessageDlg(QStringLiteral("Não existe Protocolo a ser impresso!"), mtWarning, {mbOK});
        return;
    }
    // The list is moved into the report, so titulos must not be used after this line. The report
    // itself lives only until this function returns.
    TProtocoloPagamento relatorio(std::move(titulos));
    VisualizaRelatorio(relatorio);
}

}  // namespace notaentrada
