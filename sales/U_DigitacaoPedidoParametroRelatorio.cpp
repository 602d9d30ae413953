#include "U_DigitacaoPedidoParametroRelatorio.h"

#include "Buttons.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_DigitacaoPedido.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "TRDprint.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// The orders of key list 2 with what the layouts show of them.
const char *const SqlPedidos = R"(SELECT ped.*, emp.razao_social AS razao_social_empresa, emp.cnpj AS cnpj_empresa,
       ent.fone AS fone_cliente, ped.numero_tabela || ' - ' || ped.descricao_tabela_preco AS tabela_preco,
       ped.codigo_condicao_pagamento || ' - ' || ped.descricao_condicao_pagamento AS condicao_pagamento,
       ped.id_especie_cobranca || ' - ' || ped.descricao_especie_cobranca AS especie_cobranca,
       ped.codigo_representante || ' - ' || ped.razao_social_representante AS representante,
       ped.descricao_categoria_grid AS categoria,
       concat_ws(E'\r\r', CASE WHEN btrim(ped.observacao_pedido) <> '' THEN 'PEDIDO: ' || ped.observacao_pedido END,
                 CASE WHEN btrim(ped.observacao) <> '' THEN 'EXPEDIÇÃO: ' || ped.observacao END,
                 CASE WHEN btrim(ped.observacao_nota) <> '' THEN 'FATURAMENTO: ' || ped.observacao_nota END)
         AS observacoes_concatenadas
  FROM (%1) ped
  JOIN erp_fis.empresa emp ON emp.codigo_empresa = ped.codigo_empresa
  LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = ped.codigo_cliente
  LEFT JOIN erp_ven.entidade ent ON ent.id_entidade = cl.id_entidade
 ORDER BY ped.sequencial_pedido)";

// The items of the listed orders; the item value as the order's value counts it. The "B" model
// adds the ICMS rate of the product's group for the order's category and the client's destination,
// the IPI (when the installation recovers it and the company bears it) over the item value and the
// item's share of a CIF order's freight, and the item total with both.
const char *const SqlItens = R"(SELECT x.*,
       round(x.valor_total * x.aliq_ipi / 100
             + CASE WHEN x.aliq_ipi <> 0 THEN x.frete_item * x.aliq_ipi / 100 ELSE 0 END, 2) AS valor_ipi,
       x.valor_total + round(x.valor_total * x.aliq_ipi / 100
             + CASE WHEN x.aliq_ipi <> 0 THEN x.frete_item * x.aliq_ipi / 100 ELSE 0 END, 2)
         + round(x.frete_item, 2) AS total_item
  FROM (SELECT y.*,
       CASE WHEN y.tipo_frete = 'C' AND sum(y.valor_total) OVER (PARTITION BY y.sequencial_pedido) <> 0
            THEN y.valor_total / sum(y.valor_total) OVER (PARTITION BY y.sequencial_pedido) * y.valor_frete
            ELSE 0 END AS frete_item
  FROM (SELECT i.sequencial_pedido, i.sequencial_item_pedido, p.codigo_produto, p.nome,
       p.codigo_produto || ' ' || p.nome AS cod_nome_produto, coalesce(i.quantidade, 0) AS quantidade,
       i.valor_unitario,
       CASE WHEN i.tipo_unidade_medida = 'U' THEN 'Und' ELSE 'Peso' END AS tipo_unidade,
       CASE WHEN i.tipo_unidade_medida <> 'U' THEN p.codigo_unidade_peso
            WHEN p.tipo_classificacao = 'CCO' THEN 'PC' ELSE 'CX' END AS tipo_unidade_medida_produto,
       CASE WHEN i.tipo_unidade_medida = 'P' THEN coalesce(i.quantidade, 0)
            ELSE coalesce(p.peso_liquido, 0) * coalesce(i.quantidade, 0) END AS peso_liquido,
       CASE WHEN i.tipo_unidade_medida = 'P' THEN coalesce(i.quantidade_peso_bruto, 0)
            ELSE coalesce(p.peso_bruto, 0) * coalesce(i.quantidade, 0) END AS peso_bruto,
       round(erp_ven.valor_item_pedido(i, p), 2) AS valor_total,
       CASE WHEN icms.existe IS TRUE THEN '' ELSE '*' END AS problema_cadastral,
       max(length(split_part(trim_scale(coalesce(i.valor_unitario, 0))::text, '.', 2)))
         OVER (PARTITION BY i.sequencial_pedido) AS qtde_decimal,
       coalesce(icms.aliquota_icms, 0) AS aliq_icms,
       CASE WHEN (SELECT max(cfg.recupera_ipi) FROM erp.config_erp cfg) = 1 AND emp.incide_ipi = 1
            THEN coalesce(cf.aliquota_ipi, 0) ELSE 0 END AS aliq_ipi,
       pd.tipo_frete, coalesce(pd.valor_frete, 0) AS valor_frete
  FROM erp_ven.item_pedido i
  JOIN erp_ven.pedido pd ON pd.sequencial_pedido = i.sequencial_pedido
  JOIN erp_fis.empresa emp ON emp.codigo_empresa = pd.codigo_empresa
  LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto
  LEFT JOIN erp_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = p.id_classificacao_fiscal
  -- The rate row of the product's ICMS group for the order's category and the client's destination;
  -- without one the item is marked as a registry problem.
  LEFT JOIN LATERAL (SELECT true AS existe, g.aliquota_icms FROM erp_ven.item_grupo_icms g
                      WHERE g.sequencial_grupo_icms = p.sequencial_grupo_icms
                        AND g.sequencial_categoria_pedido = pd.sequencial_categoria_pedido
                        AND g.codigo_regiao_uf = (SELECT e.codigo_regiao_uf FROM erp_fin.cliente c
                                                    JOIN erp_mat.estado e ON e.uf = c.uf
                                                   WHERE c.codigo_cliente = pd.codigo_cliente)
                      LIMIT 1) icms ON true
 WHERE i.sequencial_pedido IN (SELECT numero FROM erp.clausula_in WHERE chave = 2)
   AND coalesce(i.rotulo, ' ') <> 'CANCELADO') y) x
 ORDER BY x.sequencial_pedido, x.sequencial_item_pedido)";

QVariantMap Linha(TQuery &q)
{
    QVariantMap m;
    for (int i = 0; i < q.FieldCount(); ++i)
        m.insert(q.Fields[i]->FieldName().toUpper(), q.Fields[i]->Value());
    return m;
}

QString Texto(const QVariantMap &m, const char *c) { return m.value(QString::fromLatin1(c)).toString(); }

QString DataTxt(const QVariantMap &m, const char *c)
{
    const QVariant v = m.value(QString::fromLatin1(c));
    if (v.isNull() || !v.isValid())
        return {};
    return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString Numero(double v, const char *formato) { return FormatFloat(QString::fromLatin1(formato), v); }

QString Cnpj(const QString &cnpj)
{
    const QString d = QString(cnpj).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (d.size() != 14)
        return cnpj;
    return d.mid(0, 2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12, 2);
}

// Geometry of the page (A4 portrait, 1/96 inch).
constexpr int kLargura = 794, kAltura = 1123, kMargem = 38;
constexpr int kTopoCorpo = 90, kFimCorpo = kAltura - 70;
constexpr int kLinha = 16, kLinhaItem = 15;

}  // namespace

namespace pedidos {

std::vector<PedidoImpresso> LePedidos(bool somenteNaoImpressos)
{
    QString lista = TF_DigitacaoPedido::SqlListaPedidos();
    lista.replace(QStringLiteral("/*FILTRO_PEDIDO*/"),
                  QStringLiteral(" AND EXISTS (SELECT 1 FROM ERP.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) "));
    if (somenteNaoImpressos)
        lista.replace(QStringLiteral("/*FILTRO*/"), QStringLiteral(" AND coalesce(ped.impresso, 0) = 0 "));
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(SqlPedidos).arg(lista));
    q.Open();
    std::vector<PedidoImpresso> pedidos;
    std::map<qint64, size_t> indice;
    for (q.First(); !q.Eof(); q.Next()) {
        PedidoImpresso p;
        p.campos = Linha(q);
        indice[q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt()] = pedidos.size();
        pedidos.push_back(std::move(p));
    }
    TQuery it;
    it.SQL.SetText(QString::fromUtf8(SqlItens));
    it.Open();
    for (it.First(); !it.Eof(); it.Next()) {
        auto pos = indice.find(it.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt());
        if (pos != indice.end())
            pedidos[pos->second].itens.push_back({Linha(it)});
    }
    return pedidos;
}

TRelatorioPedidos::TRelatorioPedidos(std::vector<PedidoImpresso> pedidos, Layout layout, Formato formato)
    : m_pedidos(std::move(pedidos)), m_layout(layout), m_formato(formato)
{
}

int TRelatorioPedidos::AlturaCabecalho() const
{
    // Order header lines, then the column titles.
    return (m_layout == Layout::Distribuicao ? 5 : 8) * kLinha + kLinha + 6;
}

int TRelatorioPedidos::AlturaRodape(const PedidoImpresso &p) const
{
    const int linhasObs = int(Texto(p.campos, "OBSERVACOES_CONCATENADAS").split(QLatin1Char('\r')).size());
    return kLinhaItem + 6 + kLinha * (1 + linhasObs) + (m_layout != Layout::Distribuicao && m_divergencia ? kLinha : 0) + 14;
}

void TRelatorioPedidos::Prepara()
{
    if (m_preparado)
        return;
    m_preparado = true;
    m_impressao = FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), DataHoraServidor());
    // The divergence note is decided on the first order, for the whole print.
    m_divergencia = false;
    if (!m_pedidos.empty())
        for (const ItemImpresso &i : m_pedidos.front().itens)
            if (Texto(i.campos, "PROBLEMA_CADASTRAL") == QStringLiteral("*"))
                m_divergencia = true;
    m_paginas.clear();
    m_paginas.emplace_back();
    int y = kTopoCorpo;
    int naPagina = 0;
    for (int n = 0; n < int(m_pedidos.size()); ++n) {
        const PedidoImpresso &p = m_pedidos[size_t(n)];
        const bool novaPagina = !m_paginas.back().empty() &&
                                (m_formato == Formato::UmPorPagina || (m_formato == Formato::DoisPorPagina && naPagina >= 2));
        const int alturaTotal = AlturaCabecalho() + int(p.itens.size()) * kLinhaItem + AlturaRodape(p);
        if (novaPagina || (!m_paginas.back().empty() && y + alturaTotal > kFimCorpo)) {
            m_paginas.emplace_back();
            y = kTopoCorpo;
            naPagina = 0;
        }
        ++naPagina;
        // The order's block, its items going on over the next pages when it does not fit one.
        Trecho t;
        t.pedido = n;
        t.y = y;
        t.cabecalho = true;
        int item = 0;
        int altura = AlturaCabecalho();
        t.primeiroItem = 0;
        while (true) {
            while (item < int(p.itens.size()) && y + altura + kLinhaItem <= kFimCorpo) {
                altura += kLinhaItem;
                ++item;
            }
            t.ultimoItem = item - 1;
            if (item == int(p.itens.size()) && y + altura + AlturaRodape(p) <= kFimCorpo) {
                t.rodape = true;
                m_paginas.back().push_back(t);
                y += altura + AlturaRodape(p);
                break;
            }
            t.rodape = false;
            m_paginas.back().push_back(t);
            m_paginas.emplace_back();
            y = kTopoCorpo;
            t = Trecho{};
            t.pedido = n;
            t.y = y;
            t.cabecalho = false;
            t.primeiroItem = item;
            altura = kLinha + 6;  // the column titles again
        }
    }
}

int TRelatorioPedidos::QuantidadePaginas()
{
    Prepara();
    return int(m_paginas.size());
}

std::vector<int> TRelatorioPedidos::PaginasDosPedidos()
{
    Prepara();
    std::vector<int> paginas(m_pedidos.size(), -1);
    for (int pg = 0; pg < int(m_paginas.size()); ++pg)
        for (const Trecho &t : m_paginas[size_t(pg)])
            if (paginas[size_t(t.pedido)] < 0)
                paginas[size_t(t.pedido)] = pg;
    return paginas;
}

QPageLayout TRelatorioPedidos::LayoutPagina(int)
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

void TRelatorioPedidos::DesenhaPagina(QPainter &painter, int pagina)
{
    Prepara();
    QFont normal = painter.font();
    normal.setFamily(QStringLiteral("Arial"));
    normal.setPixelSize(11);
    QFont titulo = normal;
    titulo.setPixelSize(16);
    titulo.setBold(true);
    // Page header: logo, title, rule.
    if (auto logo = LogotipoEmpresa())
        painter.drawImage(QRect(kMargem, 20, 110, 45), *logo);
    painter.setFont(titulo);
    painter.drawText(QRect(0, 30, kLargura, 24), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Pedidos de Venda"));
    painter.drawLine(kMargem, 72, kLargura - kMargem, 72);
    // Page footer: rule, software, print date, page count.
    painter.setFont(normal);
    painter.drawLine(kMargem, kAltura - 55, kLargura - kMargem, kAltura - 55);
    painter.drawText(kMargem, kAltura - 40, QStringLiteral("BRUMALIS Software"));
    // The "B" model names who typed the order of the page.
    if (m_layout == Layout::ModeloB && pagina >= 0 && pagina < int(m_paginas.size()) && !m_paginas[size_t(pagina)].empty())
        painter.drawText(QRect(kMargem + 150, kAltura - 52, 150, 16), Qt::AlignLeft,
                         QStringLiteral("Usuário: ") +
                             Texto(m_pedidos[size_t(m_paginas[size_t(pagina)].front().pedido)].campos, "USUARIO_DIGITACAO"));
    painter.drawText(QRect(0, kAltura - 52, kLargura, 16), Qt::AlignHCenter, m_impressao);
    painter.drawText(QRect(kMargem, kAltura - 52, kLargura - 2 * kMargem, 16), Qt::AlignRight,
                     QStringLiteral("Página %1 de %2").arg(pagina + 1).arg(m_paginas.size()));
    if (pagina < 0 || pagina >= int(m_paginas.size()))
        return;
    for (const Trecho &t : m_paginas[size_t(pagina)])
        DesenhaTrecho(painter, t);
}

void TRelatorioPedidos::DesenhaTrecho(QPainter &painter, const Trecho &t) const
{
    const PedidoImpresso &p = m_pedidos[size_t(t.pedido)];
    const QVariantMap &c = p.campos;
    QFont normal = painter.font();
    normal.setBold(false);
    normal.setPixelSize(11);
    QFont negrito = normal;
    negrito.setBold(true);
    int y = t.y;
    auto campo = [&](int x, const QString &rotulo, const QString &valor) {
        painter.setFont(negrito);
        painter.drawText(x, y, rotulo);
        const int largura = QFontMetrics(negrito).horizontalAdvance(rotulo + QLatin1Char(' '));
        painter.setFont(normal);
        painter.drawText(x + largura, y, valor);
    };
    const bool modeloB = m_layout == Layout::ModeloB;
    const bool venda = m_layout == Layout::Venda || modeloB;
    if (t.cabecalho) {
        y += kLinha;
        if (venda) {
            campo(kMargem, U("Número Pedido:"), Texto(c, "NUMERO_PEDIDO"));
            campo(280, modeloB ? U("Emissão:") : U("Data Emissão:"), DataTxt(c, "DATA_EMISSAO"));
            campo(520, U("Situação:"), Texto(c, "SITUACAO_PED"));
            y += kLinha;
            campo(kMargem, QStringLiteral("Empresa:"), Texto(c, "RAZAO_SOCIAL_EMPRESA"));
            campo(520, QStringLiteral("CNPJ:"), Cnpj(Texto(c, "CNPJ_EMPRESA")));
            y += kLinha;
            campo(kMargem, QStringLiteral("Cliente:"), Texto(c, "NOME_CLIENTE"));
            campo(520, QStringLiteral("CNPJ:"), Cnpj(Texto(c, "CGC_CLIENTE")));
            y += kLinha;
            campo(kMargem, U("Endereço:"), Texto(c, "ENDERECO_CLIENTE"));
            y += kLinha;
            campo(kMargem, QStringLiteral("Cidade:"), Texto(c, "CIDADE_CLIENTE"));
            campo(350, QStringLiteral("UF:"), Texto(c, "UF"));
            campo(520, QStringLiteral("CEP:"), Texto(c, "CEP_CLIENTE"));
            y += kLinha;
            campo(kMargem, QStringLiteral("Agente:"), Texto(c, "RAZAO_SOCIAL_REPRESENTANTE"));
            campo(350, QStringLiteral("Data Entrega:"), DataTxt(c, "DATA_ENTREGA"));
            y += kLinha;
            campo(kMargem, QStringLiteral("Romaneio:"), Texto(c, "SEQUENCIAL_ROMANEIO"));
            campo(200, modeloB ? QStringLiteral("Ordem Entrega:") : QStringLiteral("Ordem de Entrega:"),
                  Texto(c, "ORDEM_CARREGAMENTO"));
            campo(400, QStringLiteral("Categoria:"), Texto(c, "CATEGORIA"));
            y += kLinha;
            campo(kMargem, modeloB ? U("Tabela de Preço:") : U("Tabela Preço:"), Texto(c, "TABELA_PRECO"));
            campo(280, QStringLiteral("Condição Pgto:"), Texto(c, "CONDICAO_PAGAMENTO"));
            campo(520, U("Espécie Pgto:"), Texto(c, "ESPECIE_COBRANCA"));
        } else {
            QFont grande = negrito;
            grande.setPixelSize(16);
            painter.setFont(grande);
            painter.drawText(kMargem, y, U("Número Pedido: ") + Texto(c, "NUMERO_PEDIDO"));
            y += kLinha;
            campo(kMargem, QStringLiteral("Cliente:"), Texto(c, "NOME_CLIENTE"));
            y += kLinha;
            campo(kMargem, QStringLiteral("Cidade:"), Texto(c, "CIDADE_CLIENTE"));
            campo(350, QStringLiteral("UF:"), Texto(c, "UF"));
            campo(520, QStringLiteral("CEP:"), Texto(c, "CEP_CLIENTE"));
            y += kLinha;
            campo(kMargem, U("Data Emissão:"), DataTxt(c, "DATA_EMISSAO"));
            campo(280, QStringLiteral("Data Entrega:"), DataTxt(c, "DATA_ENTREGA"));
            campo(520, QStringLiteral("Data Embarque:"), DataTxt(c, "DATA_FATURAMENTO"));
            y += kLinha;
        }
    }
    // Item columns: title, x, right-aligned end (0 = left aligned).
    struct Coluna {
        QString titulo;
        int x;
        bool direita;
    };
    const std::vector<Coluna> colunas =
        modeloB ? std::vector<Coluna>{{QStringLiteral("Item"), kMargem, false},
                                      {QStringLiteral("Produto"), 62, false},
                                      {QStringLiteral("Quantidade"), 295, true},
                                      {QString(), 300, false},
                                      {QStringLiteral("Valor Un."), 365, true},
                                      {QStringLiteral("Total Produto"), 430, true},
                                      {QStringLiteral("ICMS (%)"), 475, true},
                                      {QStringLiteral("IPI (%)"), 515, true},
                                      {QStringLiteral("Valor IPI"), 560, true},
                                      {QStringLiteral("Total Item"), 615, true},
                                      {QStringLiteral("Peso Bruto"), 672, true},
                                      {U("Peso Líquido"), 738, true},
                                      {QStringLiteral("Div"), 745, false}}
        : venda ? std::vector<Coluna>{{QStringLiteral("Produto"), kMargem, false},
                                    {U("Descrição"), 100, false},
                                    {QStringLiteral("Quantidade"), 440, true},
                                    {QStringLiteral("Peso"), 510, true},
                                    {QStringLiteral("Un."), 520, false},
                                    {U("Val.Unitário"), 635, true},
                                    {QStringLiteral("Valor Total"), 725, true},
                                    {QStringLiteral("Div"), 735, false}}
              : std::vector<Coluna>{{QStringLiteral("Produto"), kMargem, false},
                                    {U("Descrição"), 120, false},
                                    {QStringLiteral("Qtde. Solicitada"), 640, true},
                                    {QStringLiteral("Unid."), 660, false}};
    auto celula = [&](const Coluna &col, const QString &texto) {
        if (col.direita)
            painter.drawText(QRect(col.x - 150, y - 12, 150, 15), Qt::AlignRight | Qt::AlignBottom, texto);
        else
            painter.drawText(col.x, y, texto);
    };
    y += kLinha + 2;
    if (modeloB) {
        // Thirteen columns across a portrait page: a smaller type for the item table.
        normal.setPixelSize(9);
        negrito.setPixelSize(9);
    }
    painter.setFont(negrito);
    for (const Coluna &col : colunas)
        celula(col, col.titulo);
    painter.drawLine(kMargem, y + 3, kLargura - kMargem, y + 3);
    y += 4;
    painter.setFont(normal);
    const bool quatroCasas = !p.itens.empty() && p.itens.front().campos.value(QStringLiteral("QTDE_DECIMAL")).toInt() >= 3;
    for (int i = t.primeiroItem; i <= t.ultimoItem; ++i) {
        const QVariantMap &it = p.itens[size_t(i)].campos;
        y += kLinhaItem;
        const double qtde = it.value(QStringLiteral("QUANTIDADE")).toDouble();
        auto num = [&](const char *campo, const char *formato) {
            return Numero(it.value(QString::fromLatin1(campo)).toDouble(), formato);
        };
        if (modeloB) {
            celula(colunas[0], QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
            celula(colunas[1], Texto(it, "COD_NOME_PRODUTO").left(40));
            celula(colunas[2], Numero(qtde, "#,0.00;(#,0.00)"));
            celula(colunas[3], Texto(it, "TIPO_UNIDADE"));
            celula(colunas[4], num("VALOR_UNITARIO", quatroCasas ? "#,0.0000" : "#,0.00"));
            celula(colunas[5], num("VALOR_TOTAL", "#,0.00;(#,0.00)"));
            celula(colunas[6], num("ALIQ_ICMS", "#,0.00"));
            celula(colunas[7], num("ALIQ_IPI", "#,0.00"));
            celula(colunas[8], num("VALOR_IPI", "#,0.00;(#,0.00)"));
            celula(colunas[9], num("TOTAL_ITEM", "#,0.00;(#,0.00)"));
            celula(colunas[10], num("PESO_BRUTO", "#,0.000;(#,0.000)"));
            celula(colunas[11], num("PESO_LIQUIDO", "#,0.000;(#,0.000)"));
            celula(colunas[12], Texto(it, "PROBLEMA_CADASTRAL"));
        } else if (venda) {
            celula(colunas[0], Texto(it, "CODIGO_PRODUTO"));
            celula(colunas[1], Texto(it, "NOME").left(50));
            celula(colunas[2], Numero(qtde, "#,0.000;(#,0.000)"));
            celula(colunas[3], Numero(it.value(QStringLiteral("PESO_LIQUIDO")).toDouble(), "#,0.000;(#,0.000)"));
            celula(colunas[4], Texto(it, "TIPO_UNIDADE"));
            celula(colunas[5], Numero(it.value(QStringLiteral("VALOR_UNITARIO")).toDouble(),
                                      quatroCasas ? "#,0.0000" : "#,0.00"));
            celula(colunas[6], Numero(it.value(QStringLiteral("VALOR_TOTAL")).toDouble(), "#,0.00;(#,0.00)"));
            celula(colunas[7], Texto(it, "PROBLEMA_CADASTRAL"));
        } else {
            celula(colunas[0], Texto(it, "CODIGO_PRODUTO"));
            celula(colunas[1], Texto(it, "NOME").left(60));
            celula(colunas[2], Numero(qtde, "#,0.000;(#,0.000)"));
            celula(colunas[3], Texto(it, "TIPO_UNIDADE"));
        }
    }
    if (!t.rodape)
        return;
    double qtde = 0, peso = 0, valor = 0, ipi = 0, totalItem = 0, bruto = 0;
    for (const ItemImpresso &i : p.itens) {
        qtde += i.campos.value(QStringLiteral("QUANTIDADE")).toDouble();
        peso += i.campos.value(QStringLiteral("PESO_LIQUIDO")).toDouble();
        valor += i.campos.value(QStringLiteral("VALOR_TOTAL")).toDouble();
        ipi += i.campos.value(QStringLiteral("VALOR_IPI")).toDouble();
        totalItem += i.campos.value(QStringLiteral("TOTAL_ITEM")).toDouble();
        bruto += i.campos.value(QStringLiteral("PESO_BRUTO")).toDouble();
    }
    painter.drawLine(kMargem, y + 4, kLargura - kMargem, y + 4);
    y += kLinhaItem + 4;
    painter.setFont(negrito);
    celula(colunas[0], QStringLiteral("TOTAL"));
    if (modeloB) {
        celula(colunas[5], Numero(valor, "#,0.00;(#,0.00)"));
        celula(colunas[8], Numero(ipi, "#,0.00;(#,0.00)"));
        celula(colunas[9], Numero(totalItem, "#,0.00;(#,0.00)"));
        celula(colunas[10], Numero(bruto, "#,0.000;(#,0.000)"));
        celula(colunas[11], Numero(peso, "#,0.000;(#,0.000)"));
        normal.setPixelSize(11);
        negrito.setPixelSize(11);
        painter.setFont(negrito);
    } else {
        celula(colunas[2], Numero(qtde, "#,0.000;(#,0.000)"));
    }
    if (venda && !modeloB) {
        celula(colunas[3], Numero(peso, "#,0.000;(#,0.000)"));
        celula(colunas[6], Numero(valor, "#,0.00;(#,0.00)"));
    }
    y += kLinha + 2;
    painter.drawText(kMargem, y, U("Observações"));
    painter.setFont(normal);
    for (const QString &linha : Texto(c, "OBSERVACOES_CONCATENADAS").split(QLatin1Char('\r'))) {
        y += kLinha;
        painter.drawText(kMargem + 10, y, linha);
    }
    if (venda && m_divergencia) {
        y += kLinha;
        painter.drawText(kMargem, y, U("* Divergência: Favor Verificar ! Produto com problemas cadastrais (Ex: Grupo de ICMS)"));
    }
}

void ImprimeMatricial(TRDprint &rd, const std::vector<PedidoImpresso> &pedidos, Formato formato)
{
    const bool dois = formato == Formato::DoisPorPagina;
    const QString regua(80, QLatin1Char('-'));
    auto valor = [](const QVariant &v, const char *formato) { return FormatFloat(QString::fromLatin1(formato), v.toDouble()); };
    int naPagina = 0;
    for (size_t n = 0; n < pedidos.size(); ++n) {
        const QVariantMap &c = pedidos[n].campos;
        if (n > 0 && (!dois || naPagina == 2)) {
            rd.Novapagina();
            naPagina = 0;
        }
        int base = naPagina == 0 ? 1 : 35;
        ++naPagina;
        rd.Imp(base + 1, 2, QStringLiteral("PEDIDO ") + Texto(c, "NUMERO_PEDIDO"));
        rd.ImpD(base + 1, 80, QStringLiteral("DATA ") + DataTxt(c, "DATA_EMISSAO"));
        rd.Imp(base + 2, 1, regua);
        rd.Imp(base + 3, 2, (QStringLiteral("CLIENTE    ") + Texto(c, "CODIGO_CLIENTE") + QStringLiteral(" - ") +
                             Texto(c, "NOME_CLIENTE")).left(49));
        rd.Imp(base + 3, 50, (QStringLiteral("VENDEDOR ") + Texto(c, "NOME_FANTASIA_REPRESENTANTE")).left(40));
        rd.Imp(base + 4, 2, QStringLiteral("ENDERECO   ") + Texto(c, "ENDERECO_CLIENTE"));
        rd.Imp(base + 4, 50, QStringLiteral("BAIRRO   ") + Texto(c, "BAIRRO_CLIENTE"));
        rd.Imp(base + 5, 2, QStringLiteral("CIDADE     ") + Texto(c, "CIDADE_CLIENTE") + QStringLiteral("-") + Texto(c, "UF"));
        rd.Imp(base + 5, 50, QStringLiteral("FONE     ") + Texto(c, "FONE_CLIENTE"));
        rd.Imp(base + 6, 2, QStringLiteral("COND PAGTO ") + Texto(c, "DESCRICAO_CONDICAO_PAGAMENTO") + QStringLiteral(" - ") +
                                Texto(c, "DESCRICAO_ESPECIE_COBRANCA"));
        rd.Imp(base + 7, 1, regua);
        auto titulos = [&](int b) {
            rd.Imp(b + 8, 2, QStringLiteral("PRODUTO"));
            rd.Imp(b + 8, 10, U("DESCRIÇÃO"));
            rd.Imp(b + 8, 52, QStringLiteral("UNID."));
            rd.Imp(b + 8, 60, QStringLiteral("QTDE"));
            rd.ImpD(b + 8, 80, U("UNITÁRIO"));
            rd.Imp(b + 9, 1, regua);
        };
        titulos(base);
        const auto &itens = pedidos[n].itens;
        const bool quatroCasas = !itens.empty() && itens.front().campos.value(QStringLiteral("QTDE_DECIMAL")).toInt() >= 3;
        int linha = base + 10;
        for (const ItemImpresso &item : itens) {
            // The last item line of a block is B+26: B+27 takes the continuation marker and
            // B+28, B+29 the closing lines.
            if (linha > base + 26) {
                rd.ImpD(base + 27, 80, QStringLiteral("**Continua**"));
                rd.Novapagina();
                naPagina = 1;
                base = 1;
                titulos(base);
                linha = base + 11;
            }
            const QVariantMap &i = item.campos;
            rd.Imp(linha, 2, Texto(i, "CODIGO_PRODUTO"));
            rd.Imp(linha, 10, Texto(i, "NOME").left(40));
            rd.Imp(linha, 52, Texto(i, "TIPO_UNIDADE_MEDIDA_PRODUTO"));
            rd.Imp(linha, 60, valor(i.value(QStringLiteral("QUANTIDADE")), ",0.00#"));
            rd.ImpD(linha, 80, valor(i.value(QStringLiteral("VALOR_UNITARIO")), quatroCasas ? ",0.0000#" : ",0.00#"));
            ++linha;
        }
        rd.Imp(base + 28, 3, QStringLiteral("FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA"));
        rd.Imp(base + 29, 3, QStringLiteral("NAO ACEITAREMOS RECLAMACOES POSTERIORES"));
    }
}

}  // namespace pedidos

// ---- the form ----------------------------------------------------------------------------------

TF_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio(QObject *AOwner) : TF_Print_Form5(AOwner)
{
    SetName(QStringLiteral("F_DigitacaoPedidoParametroRelatorio"));
    SetCaption(U("Impressão de Pedidos"));
    auto *empresa = new TLabel(this, QStringLiteral("Label1"), QStringLiteral("Empresa"));
    Label2 = new TLabel(this, QStringLiteral("Label2"));
    RadioGroup1 = new TRadioGroup(this, QStringLiteral("RadioGroup1"), QStringLiteral("Layout"));
    RadioGroup1->Items->Add(QStringLiteral("Venda"));
    RadioGroup1->Items->Add(QStringLiteral("Venda (Matricial)"));
    RadioGroup1->Items->Add(U("Distribuição"));
    RadioGroup1->SetItemIndex(0);
    RadioGroup2 = new TRadioGroup(this, QStringLiteral("RadioGroup2"), U("Formato Página"));
    RadioGroup2->Items->Add(U("Contínuo"));
    RadioGroup2->Items->Add(U("Um por Página"));
    RadioGroup2->Items->Add(U("Dois por Página"));
    RadioGroup2->SetItemIndex(0);
    CheckBox2 = new TCheckBox(this, QStringLiteral("CheckBox2"), U("Somente Pedidos não Impressos"));
    for (QWidget *w : std::initializer_list<QWidget *>{empresa, Label2, RadioGroup1, RadioGroup2, CheckBox2})
        ClientLayout()->addWidget(w);
    RadioGroup1->OnClick = Handler(this, &TF_DigitacaoPedidoParametroRelatorio::RadioGroup1Click);
    RadioGroup2->OnClick = Handler(this, &TF_DigitacaoPedidoParametroRelatorio::RadioGroup2Click);
    B_Visualiza->OnClick = Handler(this, &TF_DigitacaoPedidoParametroRelatorio::B_VisualizaClick);
    B_Imprime->OnClick = Handler(this, &TF_DigitacaoPedidoParametroRelatorio::B_ImprimeClick);
}

TF_DigitacaoPedidoParametroRelatorio::~TF_DigitacaoPedidoParametroRelatorio() = default;

void TF_DigitacaoPedidoParametroRelatorio::FormShow(TObject *Sender)
{
    TF_Print_Form5::FormShow(Sender);
    if (F_DigitacaoPedido)
        Label2->SetCaption(F_DigitacaoPedido->NomeEmpresa());
    TQuery *m = F_DigitacaoPedido ? F_DigitacaoPedido->MainTable : nullptr;
    ModeloB = m && m->Active() && !m->IsEmpty() && m->FindField(QStringLiteral("MODELO_IMPRESSAO_PEDIDO")) &&
              m->FieldByName(QStringLiteral("MODELO_IMPRESSAO_PEDIDO"))->AsString() == QStringLiteral("B");
    if (ModeloB) {
        RadioGroup1->SetItemIndex(0);
        RadioGroup2->SetItemIndex(1);
    }
    RadioGroup1->SetEnabled(!ModeloB);
    RadioGroup2->SetEnabled(!ModeloB);
    CheckBox2->SetEnabled(false);
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup1Click(TObject *)
{
    CheckBox2->SetEnabled(RadioGroup1->ItemIndex() == 2);
    if (RadioGroup1->ItemIndex() == 1)
        RadioGroup2->SetItemIndex(2);
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup2Click(TObject *)
{
    if (RadioGroup1->ItemIndex() == 1 && RadioGroup2->ItemIndex() == 0) {
        MessageDlg(U("Opção não permitida para \"Venda (Matricial)\""), mtInformation, {mbOK});
        RadioGroup2->SetItemIndex(2);
    }
}

void TF_DigitacaoPedidoParametroRelatorio::B_VisualizaClick(TObject *) { Imprime(true); }

void TF_DigitacaoPedidoParametroRelatorio::B_ImprimeClick(TObject *) { Imprime(false); }

void TF_DigitacaoPedidoParametroRelatorio::Imprime(bool visualiza)
{
    if (!ModeloB && RadioGroup1->ItemIndex() == 1) {
        TRDprint rd;
        rd.Impressora = TImpressora::Epson;
        rd.PortaComunicacao = QStringLiteral("LPT1");
        rd.TamanhoQteColunas = 80;
        rd.TamanhoQteLinhas = RadioGroup2->ItemIndex() == 2 ? 66 : 33;
        rd.TamanhoQteLPP = TLPP::Seis;
        rd.FonteTamanhoPadrao = TFonteTamanho::S10cpp;
        rd.Orientacao = TOrientacao::poPortrait;
        rd.TitulodoRelatorio = U("Impressão de Pedidos");
        rd.OpcoesPreview.Preview = visualiza;
        if (!visualiza && !rd.Setup())
            return;
        rd.Abrir();
        pedidos::ImprimeMatricial(rd, pedidos::LePedidos(false), pedidos::Formato(RadioGroup2->ItemIndex()));
        rd.Fechar();
        return;
    }
    const pedidos::Layout layout = LayoutEscolhido();
    pedidos::TRelatorioPedidos relatorio(
        pedidos::LePedidos(layout == pedidos::Layout::Distribuicao && CheckBox2->Checked()), layout,
        pedidos::Formato(RadioGroup2->ItemIndex()));
    if (visualiza)
        Preview(this, &relatorio);
    else
        erp::relatorio::ImprimeComDialogo(relatorio);
}

void TF_DigitacaoPedidoParametroRelatorio::GravaPDF(const QString &arquivo)
{
    const pedidos::Layout layout = LayoutEscolhido();
    pedidos::TRelatorioPedidos relatorio(
        pedidos::LePedidos(layout == pedidos::Layout::Distribuicao && CheckBox2->Checked()), layout,
        pedidos::Formato(RadioGroup2->ItemIndex()));
    erp::relatorio::GravaPDF(relatorio, arquivo);
}

pedidos::Layout TF_DigitacaoPedidoParametroRelatorio::LayoutEscolhido() const
{
    if (ModeloB)
        return pedidos::Layout::ModeloB;
    return RadioGroup1->ItemIndex() == 2 ? pedidos::Layout::Distribuicao : pedidos::Layout::Venda;
}
