/*
 * Lays out and previews the delivery orders of the invoices whose keys stand in key list 0. The
 * entry points open the query, wrap it in a report object and hand that to the preview window,
 * which gets pages through the TRelatorio interface. The report walks the rows once to cut them
 * into page ranges, one group per load list, and later draws a page by moving the query back to
 * the first row of its range. Report and caller share one query and its cursor, so the query must
 * stay open and alive until the preview ends. The cutting relies on the statement's order by load
 * list: rows of one list have to be adjacent.
 */
#include "U_Ordem_Entrega.h"

#include "DateTime.h"
#include "Forms.h"
#include "Format.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Texto.h"

#include <QPageSize>
#include <QPointer>
#include <QRegularExpression>
#include <QPainter>

namespace notas {

namespace {
// One row per item of the invoices of key list 0.
const char *const kSqlOrdemEntrega =
    "/*PRG#4492*/ SELECT e.razao_social AS razao_social_empresa, e.cnpj AS cnpj_empresa,\n"
    " e.inscricao_estadual AS inscricao_estadual_empresa, e.fone AS fone_empresa, e.fax AS fax_empresa,\n"
    " trim(coalesce(e.endereco, '') || ', ' || coalesce(e.numero, ''), ', ') AS endereco_empresa, e.cep AS cep_empresa,\n"
    " e.cidade AS cidade_empresa, e.uf AS uf_empresa,\n"
    " r.sequencial_romaneio, r.data_saida, r.placa_veiculo,\n"
    " cl.razao_social AS razao_social_cliente, cl.fone AS fone_cliente, cl.cgc AS cnpj_cliente,\n"
    " cl.inscricao_estadual AS inscricao_estadual_cliente,\n"
    " CASE WHEN pr.id_propriedade_rural IS NULL THEN trim(coalesce(cl.endereco, '') || ' ' || coalesce(cl.numero, ''))\n"
    "   ELSE pr.endereco END AS endereco_entrega,\n"
    " CASE WHEN pr.id_propriedade_rural IS NULL THEN cl.cep ELSE pr.cep END AS cep_entrega,\n"
    " CASE WHEN pr.id_propriedade_rural IS NULL THEN cl.cidade ELSE pr.cidade END AS cidade_entrega,\n"
    " CASE WHEN pr.id_propriedade_rural IS NULL THEN cl.uf ELSE pr.uf END AS uf_entrega,\n"
    " pr.complemento AS itinerario,\n"
    " t.sequencial_transportadora AS codigo_transportadora, t.razao_social AS nome_transportadora,\n"
    " t.endereco AS endereco_transportadora, t.cidade AS cidade_transportadora, t.uf AS uf_transportadora,\n"
    " r.codigo_motorista, coalesce(m.nome, r.nome_motorista) AS nome_motorista, m.cpf AS cpf_motorista,\n"
    " n.nota_saida, p.nome AS descricao_produto, coalesce(u.descricao, p.codigo_unidade_medida) AS descricao_unidade,\n"
    " i.quantidade, erp_agr.quantidade_adquirir(i.sequencial_produto, i.quantidade) AS quantidade_convertida,\n"
    " em.descricao AS embalagem,\n"
    " coalesce(e.cidade, '') || ', ' || to_char(localtimestamp, 'FMDD') || ' de ' ||\n"
    "   (ARRAY['janeiro', 'fevereiro', 'março', 'abril', 'maio', 'junho', 'julho', 'agosto', 'setembro', 'outubro',\n"
    "          'novembro', 'dezembro'])[extract(month FROM localtimestamp)::int] || ' de ' || to_char(localtimestamp, 'YYYY')\n"
    "   AS data_extenso,\n"
    " left(erp_ven.pkg_item_pedido_lote__volumes(i.sequencial_item_pedido, p.codigo_material), 50) AS volumes\n"
    "FROM erp_mat.nota_saida n\n"
    "JOIN erp_ven.item_saida_produto i ON i.sequencial_nota_saida = n.sequencial_nota_saida\n"
    "LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto\n"
    "LEFT JOIN erp_mat.unidade_medida u ON u.codigo_unidade_medida = p.codigo_unidade_medida\n"
    "LEFT JOIN erp_ven.embalagem em ON em.sequencial_embalagem = p.sequencial_embalagem\n"
    "LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = n.codigo_empresa\n"
    "LEFT JOIN erp_ven.romaneio r ON r.sequencial_romaneio = n.sequencial_romaneio\n"
    "LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = n.codigo_cliente\n"
    "LEFT JOIN erp_coop.propriedade_rural pr ON pr.id_propriedade_rural = n.id_propriedade_rural\n"
    "LEFT JOIN erp_ven.transportadora t ON t.sequencial_transportadora = coalesce(n.sequencial_transportadora, r.sequencial_transportadora)\n"
    "LEFT JOIN erp_rh.funcionario m ON m.codigo_funcionario = r.codigo_motorista\n"
    "WHERE n.sequencial_nota_saida IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)\n"
    "ORDER BY r.sequencial_romaneio, n.nota_saida, p.nome";

// The tallest page opens and closes a load list: the column titles stand at y 264, row 30 at 264 +
// 30 × 18 = 804 and the last line of the closing block at 990. Each row added here pushes that
// block 18 units further down.
constexpr int kLinhasPorPagina = 30;
constexpr int kEsquerda = 38, kDireita = 756;
// Reads an accented literal as UTF-8. The fromLatin1 used for field names would turn the two bytes
// of "º" into two characters.
QString U(const char *s) { return QString::fromUtf8(s); }
}  // namespace

// Keeps a reference, not a copy: the query has to outlive the report, and drawing moves the
// caller's cursor. No row is read here; the page list is built at the first question about pages.
TRelatorioOrdemEntrega::TRelatorioOrdemEntrega(TQuery &ordem) : m_ordem(ordem)
{
    // The company logo, loaded once; without one (or when it cannot be read) the page has none.
    try {
        m_logo = LogotipoEmpresa();
    } catch (...) {
        m_logo.reset();
    }
}

// Pages: each load list starts a page; its rows fill pages of kLinhasPorPagina; its last page
// also holds the closing block.
void TRelatorioOrdemEntrega::Prepara()
{
    m_paginas.clear();
    // A closed query counts as zero rows, so the loop is skipped and the page list stays empty.
    const int n = m_ordem.Active() ? m_ordem.RecordCount() : 0;
    int inicio = 0;
    m_ordem.First();
    for (int i = 0; i < n; ++i, m_ordem.Next()) {
        const QVariant romaneio = m_ordem.FieldByName(QStringLiteral("sequencial_romaneio"))->AsVariant();
        bool fim = i == n - 1;
        // A group ends where the next row carries another load list. The look-ahead steps one row
        // on and Prior steps back, which keeps the cursor on row i; without the step back the
        // loop's own Next would skip rows.
        if (!fim) {
            m_ordem.Next();
            fim = m_ordem.FieldByName(QStringLiteral("sequencial_romaneio"))->AsVariant() != romaneio;
            m_ordem.Prior();
        }
        if (!fim)
            continue;
        // With 65 rows from row 0 the pages are 0-29, 30-59 and 60-64; only the first opens the
        // group and only the last closes it, as 60 + 30 > 64. Exactly 30 rows give one page that
        // does both, with no empty page after it.
        for (int p = inicio; p <= i; p += kLinhasPorPagina)
            m_paginas << Pagina{p, std::min(i, p + kLinhasPorPagina - 1), p == inicio, p + kLinhasPorPagina > i};
        inicio = i + 1;
    }
    // A flag of its own, since an empty page list is a valid result and must not cause a new walk
    // at each call. Rows changed in the query afterwards do not alter the pages.
    m_preparado = true;
}

int TRelatorioOrdemEntrega::QuantidadePaginas()
{
    if (!m_preparado)
        Prepara();
    // An empty query still counts as one page. DesenhaPagina finds no range for index 0 then and
    // leaves that page blank.
    return std::max(1, int(m_paginas.size()));
}

QPageLayout TRelatorioOrdemEntrega::LayoutPagina(int)
{
    // No page margins: the drawing places everything by its own coordinates, starting at x 38.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

void TRelatorioOrdemEntrega::DesenhaPagina(QPainter &painter, int pagina)
{
    if (!m_preparado)
        Prepara();
    if (pagina < 0 || pagina >= m_paginas.size())
        return;
    Desenha(painter, m_paginas.at(pagina));
}

// Draws one range of rows and leaves the cursor wherever the last read put it. It does not depend
// on where the cursor stood before, so pages may be drawn in any order and more than once.
void TRelatorioOrdemEntrega::Desenha(QPainter &painter, const Pagina &p)
{
    // Reads the row the cursor is on at the moment of the call, so the same helper serves the
    // header, the items and the closing block.
    auto campo = [&](const char *c) { return m_ordem.FieldByName(QString::fromLatin1(c))->AsString(); };
    auto documento = [&](const char *c) { return FormataCpfCnpj(campo(c)); };
    auto data = [&](const char *c) {
        TField *f = m_ordem.FieldByName(QString::fromLatin1(c));
        // A null date prints as nothing instead of being converted to some day.
        return f->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
    };
    QFont fonte(QStringLiteral("Arial"));
    // Sizes are in pixels, the unit of the coordinates below; point sizes would vary with the
    // device's resolution. The painter keeps its own copy of the font, hence setFont after each
    // change.
    auto usa = [&](int tamanho, bool negrito) {
        fonte.setPixelSize(tamanho);
        fonte.setBold(negrito);
        painter.setFont(fonte);
    };
    // Pagina counts rows from 0, SetRecNo from 1.
    m_ordem.SetRecNo(p.primeira + 1);
    // Page header: the company and the load list.
    if (m_logo && !m_logo->isNull())
        painter.drawImage(QRect(kEsquerda, 20, 110, 45), *m_logo);
    usa(20, true);
    painter.drawText(QRect(0, 22, 794, 28), Qt::AlignHCenter, QStringLiteral("Ordem de Entrega"));
    usa(12, true);
    painter.drawText(600, 40, U("Nº ") + campo("sequencial_romaneio"));
    painter.drawText(600, 58, QStringLiteral("Data ") + data("data_saida"));
    painter.drawText(kEsquerda, 90, campo("razao_social_empresa"));
    usa(11, false);
    // The arg call with several strings fills the markers in one pass, so a "%2" inside a name or
    // address stays plain text.
    painter.drawText(kEsquerda, 108, QStringLiteral("CNPJ: %1   Insc.Est.: %2   Fone: %3   Fax: %4")
                                         .arg(documento("cnpj_empresa"), campo("inscricao_estadual_empresa"), campo("fone_empresa"),
                                              campo("fax_empresa")));
    painter.drawText(kEsquerda, 124, QStringLiteral("End.: %1   Cep: %2   Cidade: %3   UF: %4")
                                         .arg(campo("endereco_empresa"), campo("cep_empresa"), campo("cidade_empresa"),
                                              campo("uf_empresa")));
    painter.drawLine(kEsquerda, 132, kDireita, 132);
    int y = 152;
    // The cursor is still on the first row of the load list here, and client, delivery place,
    // carrier and driver are taken from it. Continuation pages skip the block and start their
    // items higher, from y 152.
    if (p.abreGrupo) {
        painter.drawText(kEsquerda, y, QStringLiteral("Cliente: %1").arg(campo("razao_social_cliente")));
        painter.drawText(520, y, QStringLiteral("Fone: %1").arg(campo("fone_cliente")));
        y += 16;
        painter.drawText(kEsquerda, y, U("Endereço: %1 - %2 - %3/%4")
                                           .arg(campo("endereco_entrega"), campo("cep_entrega"), campo("cidade_entrega"),
                                                campo("uf_entrega")));
        y += 16;
        painter.drawText(kEsquerda, y, QStringLiteral("CNPJ: %1   Insc.Est.: %2").arg(documento("cnpj_cliente"), campo("inscricao_estadual_cliente")));
        y += 16;
        painter.drawText(kEsquerda, y, QStringLiteral("Transportador: %1 - %2   %3 - %4/%5")
                                           .arg(campo("codigo_transportadora"), campo("nome_transportadora"),
                                                campo("endereco_transportadora"), campo("cidade_transportadora"),
                                                campo("uf_transportadora")));
        y += 16;
        painter.drawText(kEsquerda, y, QStringLiteral("Motorista: %1 - %2   CPF: %3   Placa: %4")
                                           .arg(campo("codigo_motorista"), campo("nome_motorista"), campo("cpf_motorista"),
                                                campo("placa_veiculo")));
        y += 16;
        painter.drawText(kEsquerda, y, U("Itinerário: %1").arg(campo("itinerario")));
        y += 12;
        painter.drawLine(kEsquerda, y, kDireita, y);
        y += 20;
    }
    // The items.
    usa(11, true);
    // Holds y by reference, so each call writes on the current line. The quantity needs a
    // rectangle to be right-aligned; it starts 13 above y because a rectangle is placed by its top
    // and the other texts by their baseline.
    auto colunas = [&](const QString &nota, const QString &produto, const QString &unidade, const QString &quantidade,
                       const QString &volumes) {
        painter.drawText(kEsquerda, y, nota);
        painter.drawText(110, y, produto);
        painter.drawText(430, y, unidade);
        painter.drawText(QRect(520, y - 13, 90, 16), Qt::AlignRight, quantidade);
        painter.drawText(630, y, volumes);
    };
    colunas(QStringLiteral("Nota"), QStringLiteral("Produto"), QStringLiteral("Unidade"), QStringLiteral("Quantidade"),
            QStringLiteral("Volumes"));
    usa(11, false);
    // Ends with the cursor one row past the page, perhaps on the next load list. That is why the
    // closing block below first returns to the page's last row: otherwise it could name another
    // client.
    for (int i = p.primeira; i <= p.ultima; ++i, m_ordem.Next()) {
        y += 18;
        // The pattern has no decimals: 1200 prints as 1.200, and a fraction is rounded to a whole
        // number.
        colunas(campo("nota_saida"), campo("descricao_produto"), campo("descricao_unidade"),
                FormatFloat(QStringLiteral("#,0;-#,0"), m_ordem.FieldByName(QStringLiteral("quantidade"))->AsFloat()),
                campo("volumes"));
    }
    if (!p.fechaGrupo)
        return;
    // The closing block of the load list.
    m_ordem.SetRecNo(p.ultima + 1);
    y += 40;
    painter.drawText(kEsquerda, y, campo("data_extenso"));
    y += 28;
    painter.drawText(QRect(kEsquerda, y - 13, kDireita - kEsquerda, 40), Qt::TextWordWrap,
                     U("Declaro para os devidos fins, que retirei os produtos acima discriminados em perfeito estado e condições de uso."));
    y += 70;
    painter.drawLine(kEsquerda, y, 360, y);
    painter.drawLine(430, y, kDireita, y);
    y += 16;
    painter.drawText(kEsquerda, y, U("Responsável pela Entrega"));
    y += 16;
    painter.drawText(kEsquerda, y, campo("razao_social_empresa"));
    painter.drawText(430, y, campo("razao_social_cliente"));
    y += 16;
    painter.drawText(kEsquerda, y, QStringLiteral("CNPJ: ") + documento("cnpj_empresa"));
    painter.drawText(430, y, QStringLiteral("CNPJ: ") + documento("cnpj_cliente"));
}

QString SqlOrdemEntrega() { return QString::fromUtf8(kSqlOrdemEntrega); }

// The guards are destroyed in reverse order of declaration: the form is freed first, then the
// report goes, and the query is closed last, so nothing is torn down while something else still
// uses it. This holds for exceptions too.
void MostraOrdemEntrega(TQuery &ordem)
{
    // Closing first makes Open run the statement again, so an already open query shows the
    // invoices now in the key list.
    ordem.Close();
    ordem.Open();
    struct Fecha {
        TQuery &q;
        ~Fecha() { q.Close(); }
    } fecha{ordem};
    TRelatorioOrdemEntrega relatorio(ordem);
    // The QPointer turns null when the form is destroyed elsewhere, which lets Libera skip a
    // second Free.
    QPointer<TF_Preview> preview = CreateForm<TF_Preview>(Application);
    struct Libera {
        QPointer<TF_Preview> &p;
        ~Libera()
        {
            if (p)
                p->Free();
        }
    } libera{preview};
    preview->Execute(&relatorio);
}

// The caller has to put the invoice keys in key list 0 beforehand; nothing here fills it, and an
// empty list gives a blank order.
void MostraOrdemEntrega()
{
    TQuery ordem(QStringLiteral("Q_Ordem_Carregamento"));
    ordem.SQL.SetText(SqlOrdemEntrega());
    MostraOrdemEntrega(ordem);
}

}  // namespace notas
