#include "U_DigitacaoPedidoDetalhe.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DialogService.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Math.h"
#include "Menus.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_CheckoutCartao.h"
#include "U_CortesProdutos.h"
#include "U_LiberacaoTelaPedido.h"
#include "U_RedesLojas.h"
#include "U_RefaturamentoBoletim.h"
#include "U_DigitacaoPedidoDetalheProduto.h"
#include "U_LiberacaoPrecoDetalhe.h"
#include "U_Login_Confirmacao.h"
#include "U_MotivoSintegra.h"
#include "U_DigitacaoPedido.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QPalette>
#include <QPixmap>
#include <QThread>

#include <cmath>
#include <exception>

TF_DigitacaoPedidoDetalhe *F_DigitacaoPedidoDetalhe = nullptr;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

const char *const SqlItemPedido = R"(SELECT /*PRG#270*/ y.*,
       CASE WHEN :CALCULA_MINIMO = 1 THEN
         (SELECT m.preco_minimo FROM erp_ven.pkg_tabela_preco__ppl_tabela_preco(
                 y.sequencial_tabela_preco, y.sequencial_produto, pd.codigo_empresa, pd.codigo_cliente,
                 pd.sequencial_condicao_pagamento, pd.data_emissao, y.sequencial_linha, pd.sequencial_regiao_venda,
                 pd.codigo_representante, pd.id_especie_cobranca, pd.id_secao_comercial, 0,
                 CASE WHEN :QTDE_MIX::numeric > 0 THEN greatest(:QTDE_MIX::numeric, y.total_quantidade_item) ELSE y.quantidade_item_fator END,
                 y.sequencial_item_pedido, y.id_campanha_fifo) m)
         ELSE 0 END AS preco_minimo
  FROM (
SELECT x.*,
       (row_number() OVER (ORDER BY x.sequencial_item_pedido)) - 1 AS num_linha,
       sum(CASE WHEN coalesce(x.rotulo, ' ') <> 'CANCELADO' THEN x.valor_total ELSE 0 END) OVER ()
         AS valor_total_geral_pedido,
       sum(CASE WHEN coalesce(x.rotulo, ' ') <> 'CANCELADO' THEN x.quantidade_item_fator ELSE 0 END) OVER ()
         AS total_quantidade_item
  FROM (
SELECT i.sequencial_item_pedido, i.sequencial_produto, i.sequencial_pedido,
       round(i.quantidade, 3) AS quantidade, round(i.quantidade_original, 3) AS quantidade_original,
       i.valor_unitario, i.valor_unitario_tabela, i.acrescimo_financeiro, i.desconto, i.data_validade,
       i.modo_embarque, i.preco_custo, i.expedido AS expedido_item, i.rotulo, i.peso_minimo_expedicao,
       i.comissao, i.sequencial_produto_faturamento, i.unidade_medida_faturamento,
       i.permite_carregar_producao_dia, i.quantidade_expedido, i.quantidade_peso, i.quantidade_peso_bruto,
       coalesce(i.quantidade_corte, 0) AS quantidade_corte, coalesce(i.desativar_contrato, 0) AS desativar_contrato,
       i.quantidade_faturamento, i.valor_unitario_faturamento, i.id_ordem_venda, i.id_destino_abate,
       i.limite_credito_cliente, i.peso_minimo_negociado, i.valor_unitario_minimo,
       coalesce(i.trava_qtde_item_refaturado, 0) AS trava_qtde_item_refaturado, i.codigo_item_pedido_cliente,
       i.codigo_produto_cliente, i.quantidade_auxiliar, i.observacao, i.peso_medio_estoque, i.numero_drawnback,
       coalesce(i.id_campanha_fifo, 0) AS id_campanha_fifo,
       coalesce(i.sequencial_tabela_preco, pd.sequencial_tabela_preco) AS sequencial_tabela_preco,
       p.codigo_produto, p.nome, p.sequencial_linha, p.tipo_classificacao, p.quantidade_embalagem,
       coalesce(p.codigo_unidade_peso, p.codigo_unidade_medida) AS codigo_unidade_medida,
       CASE WHEN coalesce(p.codigo_unidade_peso, p.codigo_unidade_medida) = 'KG' THEN p.peso_liquido
            ELSE p.peso_liquido / nullif(p.quantidade_embalagem, 0) END AS peso_bruto,
       pf.codigo_produto AS codigo_produto_faturamento, pf.nome AS nome_produto_faturamento,
       CASE i.tipo_unidade_medida WHEN 'U' THEN 'UN' WHEN 'P' THEN 'KG' END::varchar(2) AS tipo_unidade_medida,
       (SELECT count(*) FROM erp_ven.item_pedido_lote l
         WHERE l.sequencial_item_pedido = i.sequencial_item_pedido)::integer AS expedido,
       coalesce(i.peso_medio_estoque, p.peso_liquido) AS peso_medio,
       round(erp_ven.valor_item_pedido(i, p, coalesce(cfg.codigo_pais_empresa = 5860
             AND cfg.moeda_estrangeira1 = :V_INDICE_DOLAR::integer, false)), 2) AS valor_total,
       CASE WHEN i.expedido = 1 AND i.quantidade_peso > 0 THEN i.quantidade_peso
            WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade * coalesce(i.peso_medio_estoque, p.peso_liquido, 0)
            ELSE i.quantidade END AS peso_item,
       CASE WHEN i.expedido = 1 THEN coalesce(nullif(i.quantidade_expedido, 0), i.quantidade)
            WHEN i.tipo_unidade_medida = 'U' THEN coalesce(i.quantidade, 1)
            ELSE greatest(1, coalesce(i.quantidade / nullif(coalesce(i.peso_medio_estoque, p.peso_liquido, 0), 0), 1))
       END AS quantidade_item,
       erp_ven.pkg_item_preco__calcula_fator(coalesce(i.sequencial_tabela_preco, pd.sequencial_tabela_preco),
         i.sequencial_produto,
         CASE WHEN i.expedido = 1 THEN coalesce(nullif(i.quantidade_expedido, 0), i.quantidade)
              WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade
              ELSE i.quantidade / nullif(coalesce(i.peso_medio_estoque, p.peso_liquido, 0), 0) END)
         AS quantidade_item_fator,
       t.numero_tabela, t.descricao AS descricao_tabela,
       (SELECT o.descricao FROM erp_ven.ordem_venda o WHERE o.id_ordem_venda = i.id_ordem_venda) AS desc_ordem_venda,
       (SELECT d.descricao FROM erp_pec.destino_abate d WHERE d.id_destino_abate = i.id_destino_abate)
         AS descricao_destino_abate,
       (SELECT c.descricao FROM erp_ven.campanha_fifo c WHERE c.id_campanha_fifo = i.id_campanha_fifo)
         AS descricao_campanha
  FROM erp_ven.item_pedido i
  JOIN erp_ven.pedido pd ON pd.sequencial_pedido = i.sequencial_pedido
  LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto
  LEFT JOIN erp_ven.produto pf ON pf.sequencial_produto = i.sequencial_produto_faturamento
  LEFT JOIN erp_ven.tabela_preco t
         ON t.sequencial_tabela_preco = coalesce(i.sequencial_tabela_preco, pd.sequencial_tabela_preco)
  LEFT JOIN LATERAL (SELECT c.codigo_pais_empresa, c.moeda_estrangeira1 FROM erp.config_erp c LIMIT 1) cfg ON true
 WHERE i.sequencial_item_pedido > 0 AND i.sequencial_pedido = :SEQUENCIAL_PEDIDO) x) y
  JOIN erp_ven.pedido pd ON pd.sequencial_pedido = y.sequencial_pedido
 ORDER BY y.sequencial_item_pedido)";

const char *const SqlInsereItem = R"(INSERT INTO erp_ven.item_pedido /*PRG#270*/
  (sequencial_item_pedido, sequencial_produto, sequencial_pedido, quantidade, valor_unitario, valor_unitario_tabela,
   acrescimo_financeiro, desconto, tipo_unidade_medida, modo_embarque, preco_custo, expedido, peso_minimo_expedicao,
   comissao, quantidade_original, permite_carregar_producao_dia, peso_bruto, sequencial_produto_faturamento,
   unidade_medida_faturamento, quantidade_faturamento, valor_unitario_faturamento, desativar_contrato, id_ordem_venda,
   limite_credito_cliente, id_destino_abate, peso_minimo_negociado, valor_unitario_minimo, codigo_item_pedido_cliente,
   codigo_produto_cliente, quantidade_auxiliar, observacao, peso_medio_estoque, numero_drawnback, id_campanha_fifo,
   sequencial_tabela_preco, quantidade_expedido, quantidade_peso, quantidade_peso_bruto)
VALUES (:SEQUENCIAL_ITEM_PEDIDO, :SEQUENCIAL_PRODUTO, :SEQUENCIAL_PEDIDO, :QUANTIDADE, :VALOR_UNITARIO,
   :VALOR_UNITARIO_TABELA, coalesce(:ACRESCIMO_FINANCEIRO, 0), :DESCONTO, :TIPO_UNIDADE_MEDIDA, :MODO_EMBARQUE,
   :PRECO_CUSTO, coalesce(:EXPEDIDO_ITEM, 0), :PESO_MINIMO_EXPEDICAO, :COMISSAO, :QUANTIDADE,
   :PERMITE_CARREGAR_PRODUCAO_DIA, :PESO_BRUTO, :SEQUENCIAL_PRODUTO_FATURAMENTO, :UNIDADE_MEDIDA_FATURAMENTO,
   :QUANTIDADE_FATURAMENTO, :VALOR_UNITARIO_FATURAMENTO, coalesce(:DESATIVAR_CONTRATO, 0), :ID_ORDEM_VENDA,
   :LIMITE_CREDITO_CLIENTE, :ID_DESTINO_ABATE, :PESO_MINIMO_NEGOCIADO, :VALOR_UNITARIO_MINIMO,
   :CODIGO_ITEM_PEDIDO_CLIENTE, :CODIGO_PRODUTO_CLIENTE, :QUANTIDADE_AUXILIAR, :OBSERVACAO, :PESO_MEDIO_ESTOQUE,
   :NUMERO_DRAWNBACK, nullif(:ID_CAMPANHA_FIFO, 0), :SEQUENCIAL_TABELA_PRECO, :QUANTIDADE_EXPEDIDO,
   :QUANTIDADE_PESO, :QUANTIDADE_PESO_BRUTO))";

const char *const SqlAlteraItem = R"(UPDATE erp_ven.item_pedido /*PRG#270*/
   SET sequencial_produto = :SEQUENCIAL_PRODUTO, quantidade = :QUANTIDADE, valor_unitario = :VALOR_UNITARIO,
       valor_unitario_tabela = :VALOR_UNITARIO_TABELA, acrescimo_financeiro = coalesce(:ACRESCIMO_FINANCEIRO, 0),
       desconto = :DESCONTO, tipo_unidade_medida = :TIPO_UNIDADE_MEDIDA, modo_embarque = :MODO_EMBARQUE,
       preco_custo = :PRECO_CUSTO, expedido = coalesce(:EXPEDIDO_ITEM, 0),
       peso_minimo_expedicao = :PESO_MINIMO_EXPEDICAO, permite_carregar_producao_dia = :PERMITE_CARREGAR_PRODUCAO_DIA,
       peso_bruto = :PESO_BRUTO, sequencial_produto_faturamento = :SEQUENCIAL_PRODUTO_FATURAMENTO,
       unidade_medida_faturamento = :UNIDADE_MEDIDA_FATURAMENTO, quantidade_faturamento = :QUANTIDADE_FATURAMENTO,
       valor_unitario_faturamento = :VALOR_UNITARIO_FATURAMENTO, desativar_contrato = coalesce(:DESATIVAR_CONTRATO, 0),
       id_ordem_venda = :ID_ORDEM_VENDA, limite_credito_cliente = :LIMITE_CREDITO_CLIENTE,
       id_destino_abate = :ID_DESTINO_ABATE, peso_minimo_negociado = :PESO_MINIMO_NEGOCIADO,
       valor_unitario_minimo = :VALOR_UNITARIO_MINIMO, codigo_item_pedido_cliente = :CODIGO_ITEM_PEDIDO_CLIENTE,
       codigo_produto_cliente = :CODIGO_PRODUTO_CLIENTE, quantidade_auxiliar = :QUANTIDADE_AUXILIAR,
       observacao = :OBSERVACAO, peso_medio_estoque = :PESO_MEDIO_ESTOQUE, numero_drawnback = :NUMERO_DRAWNBACK,
       sequencial_tabela_preco = :SEQUENCIAL_TABELA_PRECO, data_validade = :DATA_VALIDADE,
       quantidade_peso_bruto = :QUANTIDADE_PESO_BRUTO, quantidade_expedido = :QUANTIDADE_EXPEDIDO,
       quantidade_peso = :QUANTIDADE_PESO
 WHERE sequencial_item_pedido = :OLD_SEQUENCIAL_ITEM_PEDIDO)";

const char *const SqlBuscaSituacao = R"(SELECT coalesce(pd.fechado, 0) AS fechado, pd.situacao,
       coalesce(par.corte_automatico_pedido, 0) AS corte_automatico_pedido,
       (SELECT count(*) FROM erp_mat.nota_saida n WHERE n.sequencial_pedido = pd.sequencial_pedido)::integer
         AS nota_saida,
       0 AS v_pedido_plataforma, x.valor_total,
       coalesce((SELECT r.pedido_minimo FROM erp_fin.especie_cobranca_repres r
                  WHERE r.codigo_representante = pd.codigo_representante
                    AND r.id_especie_cobranca = pd.id_especie_cobranca), 0) AS pedido_minimo,
       x.quantia_itens, x.count_expedido, x.quantidade_peso, x.quantidade_expedido,
       CASE WHEN t.tipo_qtde_negociada = 'P' AND t.variacao_unidade_vendida = 1 THEN 1
            WHEN t.variacao_unidade_vendida = 0 OR (t.tipo_qtde_negociada <> 'P' AND t.variacao_unidade_vendida = 1)
            THEN 0 END AS pedido_mix,
       pd.situacao_sintegra, pd.sequencial_romaneio, coalesce(pd.desconto_especial, 0) AS desconto_especial
  FROM erp_ven.pedido pd
  JOIN erp_ven.tabela_preco t ON t.sequencial_tabela_preco = pd.sequencial_tabela_preco
  LEFT JOIN erp_ven.parametros par ON par.codigo_empresa = pd.codigo_empresa
 CROSS JOIN LATERAL (
       SELECT coalesce(sum(round(erp_ven.valor_item_pedido(i, p), 2)), 0) AS valor_total,
              count(i.sequencial_item_pedido)::integer AS quantia_itens,
              (count(*) FILTER (WHERE i.expedido = 1))::integer AS count_expedido,
              coalesce(sum(i.quantidade_peso), 0) AS quantidade_peso,
              coalesce(sum(i.quantidade_expedido), 0) AS quantidade_expedido
         FROM erp_ven.item_pedido i
         LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto
        WHERE i.sequencial_pedido = pd.sequencial_pedido) x
 WHERE pd.sequencial_pedido = :SEQUENCIAL_PEDIDO AND pd.sequencial_pedido > 0)";

// The live credit picture of a client.
const char *const SqlCreditoCliente = R"(SELECT
       upper(translate(btrim(c.inscricao_estadual), '.-/', '')) AS inscricao_estadual, c.uf, c.tipo_pessoa,
       c.codigo_cliente, c.forma_analise_credito, s.descricao AS descricao_situacao,
       c.bloqueio_limite AS bloqueio_limite_cliente, coalesce(c.limite_pedido, 0) AS valor_limite_pedido,
       coalesce((SELECT m.limite_pedido FROM erp_fin.cliente m WHERE m.cgc = c.cgc_matriz LIMIT 1), 0)
         AS valor_limite_pedido_rede,
       x.credito AS valor_credito_total, x.credito * coalesce(cat.tolerancia, 0) / 100 AS valor_tolerancia_ctg,
       x.debito AS valor_debito_financeiro, x.pendentes AS valor_debito_pedidos_pendentes,
       x.pendentes AS valor_debito_ped_exibicao, x.debito + x.pendentes AS valor_debito_total,
       x.credito + x.credito * coalesce(cat.tolerancia, 0) / 100 - x.debito - x.pendentes AS valor_disponivel,
       x.credito + x.credito * coalesce(cat.tolerancia, 0) / 100 - x.debito - x.pendentes AS valor_disponivel_exibicao,
       substr(erp_ven.pkg_pedido__vencimento_titulos(:data_entrega, :sequencial_condicao_pagamento,
                                                     :codigo_empresa), 1, 100) AS vencimentos,
       ' '::varchar(200) AS observacao_atualizacao, 1 AS situacao_atualizacao
  FROM erp_fin.cliente c
 CROSS JOIN LATERAL (SELECT erp_fin.pkg_cliente__limite_credito(c.codigo_cliente) AS credito,
                            erp_fin.pkg_cliente__valor_debito(c.codigo_cliente) AS debito,
                            erp_fin.pkg_cliente__pedidos_pendentes(c.codigo_cliente, 0, 0) AS pendentes) x
  LEFT JOIN erp_fin.situacao_cliente s ON s.codigo_situacao_cliente = c.codigo_situacao_cliente
  LEFT JOIN erp_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = :sequencial_categoria_pedido
 WHERE c.codigo_cliente = :CODIGO_CLIENTE)";

// The credit picture from the replicated credit history: the client's latest history row (the
// highest key of the latest update day), the value of this order taken out of the total debit.
// Without a history row every figure is 0 and the note says the limit is out of date.
const char *const SqlCreditoClienteRPL = R"(SELECT
       upper(translate(btrim(c.inscricao_estadual), '.-/', '')) AS inscricao_estadual, c.uf, c.tipo_pessoa,
       c.codigo_cliente, c.forma_analise_credito, s.descricao AS descricao_situacao,
       c.bloqueio_limite AS bloqueio_limite_cliente, coalesce(c.limite_pedido, 0) AS valor_limite_pedido,
       coalesce((SELECT m.limite_pedido FROM erp_fin.cliente m WHERE m.cgc = c.cgc_matriz LIMIT 1), 0)
         AS valor_limite_pedido_rede,
       coalesce(h.valor_credito_total, 0) AS valor_credito_total,
       coalesce(h.valor_credito_total, 0) * coalesce(cat.tolerancia, 0) / 100 AS valor_tolerancia_ctg,
       coalesce(h.valor_debito_financeiro, 0) AS valor_debito_financeiro,
       coalesce(h.valor_debito_pedidos_pendentes, 0) AS valor_debito_pedidos_pendentes,
       coalesce(h.valor_debito_pedidos_pendentes, 0) AS valor_debito_ped_exibicao,
       coalesce(h.valor_debito_total, 0) - coalesce((
         SELECT sum(CASE WHEN i.expedido = 1 THEN
                      CASE WHEN i.tipo_unidade_medida = 'U' THEN
                             CASE WHEN p.codigo_unidade_medida = 'KG'
                                  THEN coalesce(nullif(i.quantidade_peso, 0), i.quantidade * p.peso_liquido)
                                  ELSE coalesce(nullif(i.quantidade_expedido, 0), i.quantidade) END
                           ELSE coalesce(nullif(i.quantidade_peso, 0), i.quantidade) END
                    ELSE CASE WHEN i.tipo_unidade_medida = 'U' AND p.codigo_unidade_medida = 'KG'
                              THEN i.quantidade * p.peso_liquido ELSE i.quantidade END
                    END * i.valor_unitario)
           FROM erp_ven.pedido pd
           JOIN erp_ven.item_pedido i ON i.sequencial_pedido = pd.sequencial_pedido
           LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto
          WHERE pd.sequencial_pedido = :sequencial_pedido AND pd.codigo_cliente = c.codigo_cliente), 0)
         AS valor_debito_total,
       coalesce(h.valor_disponivel, 0) + coalesce(h.valor_credito_total, 0) * coalesce(cat.tolerancia, 0) / 100
         AS valor_disponivel,
       coalesce(h.valor_disponivel, 0) + coalesce(h.valor_credito_total, 0) * coalesce(cat.tolerancia, 0) / 100
         AS valor_disponivel_exibicao,
       substr(erp_ven.pkg_pedido__vencimento_titulos(:data_entrega, :sequencial_condicao_pagamento,
                                                     :codigo_empresa), 1, 100) AS vencimentos,
       CASE WHEN h.id_historico_limite_credito IS NULL THEN 'LIMITE DESATUALIZADO!!!'
            ELSE h.observacao_atualizacao END::varchar(200) AS observacao_atualizacao,
       coalesce(h.situacao_atualizacao, 0) AS situacao_atualizacao
  FROM erp_fin.cliente c
  LEFT JOIN LATERAL (SELECT * FROM erp_ven.historico_limite_credito_rpl hh
                      WHERE hh.codigo_cliente = c.codigo_cliente
                      ORDER BY hh.data_atualizacao DESC NULLS LAST, hh.id_historico_limite_credito DESC
                      LIMIT 1) h ON true
  LEFT JOIN erp_fin.situacao_cliente s ON s.codigo_situacao_cliente = c.codigo_situacao_cliente
  LEFT JOIN erp_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = :sequencial_categoria_pedido
 WHERE c.codigo_cliente = :CODIGO_CLIENTE)";

const char *const SqlPedidosDia = R"(SELECT coalesce(sum(round(erp_ven.valor_item_pedido(i, p), 2)), 0) AS valor_total
  FROM erp_ven.pedido pd
  JOIN erp_ven.item_pedido i ON i.sequencial_pedido = pd.sequencial_pedido
  LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto
 WHERE pd.sequencial_pedido <> :P_SEQUENCIAL_PEDIDO
   AND coalesce(pd.situacao, ' ') <> 'C'
   AND pd.data_emissao >= :P_DATA_EMISSAO::timestamp
   AND pd.data_emissao < :P_DATA_EMISSAO::timestamp + interval '1 day'
   AND CASE WHEN coalesce(:LIMITE_REDE::numeric, 0) > 0 THEN
              pd.codigo_cliente IN (SELECT r.codigo_cliente
                                      FROM erp_fin.cliente c
                                      JOIN erp_fin.cliente r ON (r.cgc_matriz = c.cgc_matriz AND r.cgc <> c.cgc_matriz)
                                                             OR r.cgc = c.cgc_matriz
                                                             OR r.codigo_cliente = c.codigo_cliente
                                     WHERE c.codigo_cliente = :P_CODIGO_CLIENTE)
            ELSE pd.codigo_cliente = :P_CODIGO_CLIENTE END)";

TQuery *NovaQuery(QObject *, const QString &nome, const QString &sql)
{
    auto *q = new TQuery(nome);
    q->SQL.SetText(sql);
    return q;
}

// A number read from the text of the average label: the decimal comma, thousands dots removed.
double NumeroDoTexto(QString texto)
{
    texto = texto.trimmed();
    texto.remove('.');
    texto.replace(',', '.');
    bool ok = false;
    const double v = texto.toDouble(&ok);
    return ok ? v : 0;
}

}  // namespace

// ---- creation ------------------------------------------------------------------------------------

TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(QObject *AOwner) : TF_DetailGrid5(AOwner)
{
    SetName(QStringLiteral("F_DigitacaoPedidoDetalhe"));
    SetCaption(QStringLiteral("Detalhe Pedido"));
    InstalaEditorItem(*this);
    InstalaLiberacaoPreco();
    TDataSource *ds = F_DigitacaoPedido ? F_DigitacaoPedido->DS_MainTable : nullptr;

    B_FecharPedido = new TSpeedButton(ToolBar1, QStringLiteral("B_FecharPedido"), QStringLiteral("&Fechar"));
    B_FecharPedido->SetHint(QStringLiteral("Fechar Pedido"));
    B_FecharPedido->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick);

    auto *cabecalho = new TPanel(this, QStringLiteral("Panel_Cabecalho"));
    // Two rows: the order, its client and agent and the delivery date; then the commercial terms.
    auto *lv = new QVBoxLayout(cabecalho);
    auto *lc = new QHBoxLayout;
    auto *lt = new QHBoxLayout;
    lv->addLayout(lc);
    lv->addLayout(lt);
    lblNumeroPedido = new TLabel(cabecalho, QStringLiteral("lblNumeroPedido"));
    txtSituacaoPedido = new TLabel(cabecalho, QStringLiteral("txtSituacaoPedido"));
    DBEdit4 = new TDBEdit(cabecalho, QStringLiteral("DBEdit4"));
    DBEdit4->SetDataSource(ds);
    DBEdit4->SetDataField(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"));
    B_Cliente = new TSpeedButton(cabecalho, QStringLiteral("B_Cliente"));
    DBEdit1 = new TDBEdit(cabecalho, QStringLiteral("DBEdit1"));
    DBEdit1->SetDataSource(ds);
    DBEdit1->SetDataField(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"));
    DBEdit4->OnEnter = Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit4Enter);
    DBEdit4->OnExit = Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit4Exit);
    DBEdit1->OnExit = Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit1Exit);
    DBEdit3 = new TDBEdit(cabecalho, QStringLiteral("DBEdit3"));
    DBEdit3->SetDataSource(ds);
    DBEdit3->SetDataField(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    DBEdit3->OnExit = Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit3Exit);
    DBEdit5 = new TDBEdit(cabecalho, QStringLiteral("DBEdit5"));
    DBEdit5->SetDataSource(ds);
    DBEdit5->SetDataField(QStringLiteral("NUMERO_TABELA"));
    DBEdit5->OnExit = Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit5Exit);
    DBEdit6 = new TDBEdit(cabecalho, QStringLiteral("DBEdit6"));
    DBEdit6->SetDataSource(ds);
    DBEdit6->SetDataField(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"));
    DBEdit6->OnExit = Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit6Exit);
    DBEdit11 = new TDBEdit(cabecalho, QStringLiteral("DBEdit11"));
    DBEdit11->SetDataSource(ds);
    DBEdit11->SetDataField(QStringLiteral("ID_ESPECIE_COBRANCA"));
    DBEdit11->OnExit = Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit11Exit);
    b_representante = new TSpeedButton(cabecalho, QStringLiteral("b_representante"));
    CheckBox1 = new TCheckBox(cabecalho, QStringLiteral("CheckBox1"), QStringLiteral("Data Entrega"));
    CheckBox1->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::CheckBox1Click);
    AdrockDBDateTimeEdit1 = new TDBDateEdit(cabecalho, QStringLiteral("AdrockDBDateTimeEdit1"));
    AdrockDBDateTimeEdit1->SetDataSource(ds);
    AdrockDBDateTimeEdit1->SetDataField(QStringLiteral("DATA_ENTREGA"));
    pnlNotaDevolucao = new TPanel(cabecalho, QStringLiteral("pnlNotaDevolucao"));
    // Each coded field of the header with its caption before it (its lookup button follows it).
    const auto rotulo = [cabecalho](const char *nome, const char *texto, QWidget *campo) {
        auto *l = new TLabel(cabecalho, QString::fromLatin1(nome), QString::fromUtf8(texto));
        l->SetFocusControl(campo);
        return l;
    };
    for (QWidget *w : std::initializer_list<QWidget *>{
             lblNumeroPedido, txtSituacaoPedido, rotulo("lblCliente", "Cliente", DBEdit4), DBEdit4, B_Cliente,
             rotulo("lblAgente", "Agente", DBEdit1), DBEdit1, b_representante, CheckBox1, AdrockDBDateTimeEdit1,
             pnlNotaDevolucao})
        lc->addWidget(w);
    for (QWidget *w : std::initializer_list<QWidget *>{
             rotulo("lblCategoria", "Categoria", DBEdit3), DBEdit3, rotulo("lblTabelaPreco", "Tabela Preço", DBEdit5), DBEdit5,
             rotulo("lblCondicaoPagamento", "Condição Pagamento", DBEdit6), DBEdit6,
             rotulo("lblEspecieCobranca", "Espécie Cobrança", DBEdit11), DBEdit11})
        lt->addWidget(w);
    lt->addStretch();
    ClientLayout()->addWidget(cabecalho);

    gbSituacaoCliente = new TGroupBox(this, QStringLiteral("gbSituacaoCliente"), QStringLiteral("Situação do Cliente "));
    auto *lg = new QVBoxLayout(gbSituacaoCliente);
    lblLimitePedido = new TLabel(gbSituacaoCliente, QStringLiteral("lblLimitePedido"), QStringLiteral("Limite p/ Pedido"));
    lblValorLimitePedido = new TLabel(gbSituacaoCliente, QStringLiteral("lblValorLimitePedido"));
    lblValorCredito = new TLabel(gbSituacaoCliente, QStringLiteral("lblValorCredito"));
    lblValorDebito = new TLabel(gbSituacaoCliente, QStringLiteral("lblValorDebito"));
    lblValorPendentes = new TLabel(gbSituacaoCliente, QStringLiteral("lblValorPendentes"));
    lblValorDisponivel = new TLabel(gbSituacaoCliente, QStringLiteral("lblValorDisponivel"));
    DS_Credito_Cliente = new TDataSource(nullptr);
    dbObsAtualizacaoLimiteCredito = new TDBMemo(gbSituacaoCliente, QStringLiteral("dbObsAtualizacaoLimiteCredito"));
    dbObsAtualizacaoLimiteCredito->SetDataSource(DS_Credito_Cliente);
    dbObsAtualizacaoLimiteCredito->SetDataField(QStringLiteral("OBSERVACAO_ATUALIZACAO"));
    dbObsAtualizacaoLimiteCredito->SetReadOnly(true);
    dbObsAtualizacaoLimiteCredito->SetVisible(false);
    btnAtualizaLimiteCredito = new TSpeedButton(gbSituacaoCliente, QStringLiteral("btnAtualizaLimiteCredito"));
    btnAtualizaLimiteCredito->SetHint(U("Atualizar Situação do Cliente"));
    btnAtualizaLimiteCredito->SetVisible(false);
    btnAtualizaLimiteCredito->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick);
    B_SolicitaCredito = new TSpeedButton(gbSituacaoCliente, QStringLiteral("B_SolicitaCredito"), U("Solicitar &Crédito"));
    B_SolicitaCredito->SetVisible(false);
    B_SolicitaCredito->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick);
    lg->addWidget(B_SolicitaCredito);
    Q_ValidaBotaoSolicitaCredito = new TQuery(QStringLiteral("Q_ValidaBotaoSolicitaCredito"));
    Q_ValidaBotaoSolicitaCredito->SQL.SetText(QStringLiteral(
        "SELECT p.ativar_controle_anali_credito, pac.solicitar_credito"
        "  FROM erp_ven.parametros p JOIN erp_ven.permissao_analise_credito pac ON pac.codigo_empresa = p.codigo_empresa"
        " WHERE p.codigo_empresa = :CODIGO_EMPRESA AND upper(pac.usuario) = upper(session_user)"));
    pnlLogoAnaliseCredito = new TPanel(gbSituacaoCliente, QStringLiteral("pnlLogoAnaliseCredito"));
    imgLogoAnaliseCredito = new TLabel(pnlLogoAnaliseCredito, QStringLiteral("imgLogoAnaliseCredito"));
    (new QHBoxLayout(pnlLogoAnaliseCredito))->addWidget(imgLogoAnaliseCredito);
    pnlLogoAnaliseCredito->SetVisible(false);
    lg->addWidget(pnlLogoAnaliseCredito);
    Q_LogoAnaliseCredito = new TQuery(QStringLiteral("Q_LogoAnaliseCredito"));
    Q_LogoAnaliseCredito->SQL.SetText(QStringLiteral(
        "SELECT t.id_tipo_analise_credito, t.supplier_logotipo FROM erp_fin.tipo_analise_credito t"
        " JOIN erp_fin.cliente c ON c.forma_analise_credito = t.id_tipo_analise_credito"
        " WHERE c.codigo_cliente = :CODIGO_CLIENTE AND c.forma_analise_credito = 2"));
    pnlSituacaoPagamento = new TPanel(gbSituacaoCliente, QStringLiteral("pnlSituacaoPagamento"));
    lblSituacaoPagamento = new TLabel(pnlSituacaoPagamento, QStringLiteral("lblSituacaoPagamento"));
    btnSituacaoPagamento = new TSpeedButton(pnlSituacaoPagamento, QStringLiteral("btnSituacaoPagamento"), U("Histórico"));
    btnSituacaoPagamento->SetHint(U("Consultar Histórico das Transações de Pagamento"));
    btnSituacaoPagamento->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick);
    {
        // The caption, the payment situation and, beside it, the button of its history.
        auto *lp = new QHBoxLayout(pnlSituacaoPagamento);
        lp->setContentsMargins(0, 0, 0, 0);
        lp->addWidget(new TLabel(pnlSituacaoPagamento, QStringLiteral("lblTituloSituacaoPagamento"),
                                 U("Situação Pagamento")));
        lp->addWidget(lblSituacaoPagamento, 1);
        lp->addWidget(btnSituacaoPagamento);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{lblLimitePedido, lblValorLimitePedido, lblValorCredito,
                                                       lblValorDebito, lblValorPendentes, lblValorDisponivel,
                                                       dbObsAtualizacaoLimiteCredito, btnAtualizaLimiteCredito,
                                                       pnlSituacaoPagamento})
        lg->addWidget(w);
    gbConsultaSefaz = new TGroupBox(this, QStringLiteral("gbConsultaSefaz"), QStringLiteral("Situação Cliente Sefaz"));
    txtSituacaoConsultaSefaz = new TLabel(gbConsultaSefaz, QStringLiteral("txtSituacaoConsultaSefaz"));
    btnHabilitaPedido = new TSpeedButton(gbConsultaSefaz, QStringLiteral("btnHabilitaPedido"), QStringLiteral("&Habilitar Pedido"));
    btnHabilitaPedido->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick);
    ClientLayout()->addWidget(gbSituacaoCliente);
    ClientLayout()->addWidget(gbConsultaSefaz);

    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    Tab_Produto = new TTabSheet(PageControl1, QStringLiteral("Tab_Produto"), QStringLiteral("&Produtos"));
    auto *lp = new QVBoxLayout(Tab_Produto);
    cxGridItens = new TDBGrid(Tab_Produto, QStringLiteral("cxGridItens"));
    cxGridItens->SetReadOnly(true);
    Panel2 = new TPanel(Tab_Produto, QStringLiteral("Panel2"));
    auto *lb = new QHBoxLayout(Panel2);
    B_Adiciona = new TSpeedButton(Panel2, QStringLiteral("B_Adiciona"), QStringLiteral("Inclui Itens Pedido"));
    B_Altera = new TSpeedButton(Panel2, QStringLiteral("B_Altera"), QStringLiteral("Altera Itens Pedido"));
    B_Exclui = new TSpeedButton(Panel2, QStringLiteral("B_Exclui"), QStringLiteral("Exclui Itens Pedido"));
    btnListaCortesProdutos = new TSpeedButton(Panel2, QStringLiteral("btnListaCortesProdutos"),
                                              QStringLiteral("Lista de Cortes de Produtos"));
    btnCortarProdutoPedido = new TSpeedButton(Panel2, QStringLiteral("btnCortarProdutoPedido"),
                                              QStringLiteral("Cortar Produto do Pedido"));
    btnLiberarPrecoVenda = new TSpeedButton(Panel2, QStringLiteral("btnLiberarPrecoVenda"),
                                            U("Liberar Preço de Venda"));
    btnLiberarPrecoVenda->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick);
    for (QWidget *w : std::initializer_list<QWidget *>{B_Adiciona, B_Altera, B_Exclui, btnListaCortesProdutos,
                                                       btnCortarProdutoPedido, btnLiberarPrecoVenda})
        lb->addWidget(w);
    B_Adiciona->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::B_AdicionaClick);
    B_Altera->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::B_AlteraClick);
    B_Exclui->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::B_ExcluiClick);
    btnCortarProdutoPedido->SetHint(QStringLiteral("Cortar Produto do Pedido"));
    btnCortarProdutoPedido->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick);
    btnListaCortesProdutos->SetHint(QStringLiteral("Lista de Cortes de Produtos"));
    btnListaCortesProdutos->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick);
    gbQuantidadePrevista = new TGroupBox(Tab_Produto, QStringLiteral("gbQuantidadePrevista"),
                                         QStringLiteral("Quantidade Negociada Por Pedido (Mix de Produtos)"));
    auto *lq = new QHBoxLayout(gbQuantidadePrevista);
    edtQuantidadePrevista = new TDBEdit(gbQuantidadePrevista, QStringLiteral("edtQuantidadePrevista"));
    edtQuantidadePrevista->SetDataSource(ds);
    edtQuantidadePrevista->SetDataField(QStringLiteral("QUANTIDADE_PREVISTA"));
    btnCalcular = new TSpeedButton(gbQuantidadePrevista, QStringLiteral("btnCalcular"), QStringLiteral("&Calcular"));
    btnCalcular->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::btnCalcularClick);
    edtQuantidadePrevista->OnExit = Handler(this, &TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit);
    lq->addWidget(edtQuantidadePrevista);
    lq->addWidget(btnCalcular);
    ckbDistribuicaoRede = new TCheckBox(Tab_Produto, QStringLiteral("ckbDistribuicaoRede"), U("Distribuição Rede"));
    ckbDistribuicaoRede->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick);
    pnlMensagemGrid = new TPanel(Tab_Produto, QStringLiteral("pnlMensagemGrid"));
    new TLabel(pnlMensagemGrid, QStringLiteral("lblMensagemGrid"),
               U("* Preço unitário venda menor que o preço mínimo permitido"));
    pnlMensagemGrid->SetVisible(false);
    for (QWidget *w : std::initializer_list<QWidget *>{cxGridItens, Panel2, gbQuantidadePrevista, ckbDistribuicaoRede,
                                                       pnlMensagemGrid})
        lp->addWidget(w);

    Tab_LocalEntrega = new TTabSheet(PageControl1, QStringLiteral("Tab_LocalEntrega"), QStringLiteral("&Entrega"));
    auto *le = new QVBoxLayout(Tab_LocalEntrega);
    DBEdit12 = new TDBEdit(Tab_LocalEntrega, QStringLiteral("DBEdit12"));
    DBEdit12->SetDataSource(ds);
    DBEdit12->SetDataField(QStringLiteral("PEDIDO_CLIENTE"));
    le->addWidget(DBEdit12);
    CriaAbaDescontos();
    tabRemessaContaOrdem = new TTabSheet(PageControl1, QStringLiteral("tabRemessaContaOrdem"),
                                         QStringLiteral("Remessa por Conta e Ordem"));
    tabDistribuicaoRede = new TTabSheet(PageControl1, QStringLiteral("tabDistribuicaoRede"), U("Distribuição Rede"));
    auto *ld = new QVBoxLayout(tabDistribuicaoRede);
    cxGridDistribuicaoRede = new TDBGrid(tabDistribuicaoRede, QStringLiteral("cxGridDistribuicaoRede"));
    btnDestinos = new TSpeedButton(tabDistribuicaoRede, QStringLiteral("btnDestinos"), QStringLiteral("Destinos"));
    btnDestinos->SetHint(U("Adicionar Clientes Distribuição"));
    btnDestinos->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::btnDestinosClick);
    ld->addWidget(cxGridDistribuicaoRede);
    ld->addWidget(btnDestinos);
    tabComissao = new TTabSheet(PageControl1, QStringLiteral("tabComissao"), U("Comissão"));
    auto *lcom = new QVBoxLayout(tabComissao);
    cxGridComissao = new TDBGrid(tabComissao, QStringLiteral("cxGridComissao"));
    cxGridComissao->SetReadOnly(true);
    lcom->addWidget(cxGridComissao);
    ClientLayout()->addWidget(PageControl1, 1);
    PageControl1->OnChange = Handler(this, &TF_DigitacaoPedidoDetalhe::PageControl1Change);
    CriaCabecalhoEntrega();
    CriaCabecalhoPesquisa();

    // Queries.
    Q_ItemComissao = NovaQuery(this, QStringLiteral("Q_ItemComissao"), QStringLiteral(
        "SELECT c.data_criacao, c.data AS data_liberacao, e.nome, c.operacao, c.documento,"
        "       c.sequencial_titulo_liberacao, c.valor_base, c.aliquota_comissao, c.valor AS valor_comissao,"
        "       sum(CASE WHEN c.operacao = 'C' THEN c.valor ELSE -c.valor END) OVER () AS valor_comissao_total"
        "  FROM erp_fin.conta_corrente_agente c"
        "  JOIN erp_fin.especie_comissao e ON e.id_especie_comissao = c.id_especie_comissao"
        " WHERE c.sequencial_pedido = :sequencial_pedido"
        " ORDER BY c.data_criacao, c.id_conta_corrente_agente"));
    Q_ItemComissao->SetCachedUpdates(true);
    DS_ItemComissao = new TDataSource(Q_ItemComissao);
    cxGridComissao->SetDataSource(DS_ItemComissao);
    cxGridComissao->AddColumn(QStringLiteral("DATA_CRIACAO"), U("Criação"));
    cxGridComissao->AddColumn(QStringLiteral("DATA_LIBERACAO"), U("Liberação"));
    cxGridComissao->AddColumn(QStringLiteral("NOME"), U("Espécie"));
    cxGridComissao->AddColumn(QStringLiteral("OPERACAO"), U("Operação"));
    cxGridComissao->AddColumn(QStringLiteral("DOCUMENTO"), U("Documento"));
    cxGridComissao->AddColumn(QStringLiteral("SEQUENCIAL_TITULO_LIBERACAO"), U("Título Liberação"));
    cxGridComissao->AddColumn(QStringLiteral("VALOR_BASE"), U("Base"));
    cxGridComissao->AddColumn(QStringLiteral("ALIQUOTA_COMISSAO"), U("Alíquota"));
    cxGridComissao->AddColumn(QStringLiteral("VALOR_COMISSAO"), U("Comissão"));
    Q_Item_Pedido = NovaQuery(this, QStringLiteral("Q_Item_Pedido"), QString::fromUtf8(SqlItemPedido));
    UpdQ_Item_Pedido = new TUpdateSQL();
    UpdQ_Item_Pedido->SQL(ukInsert).SetText(QString::fromUtf8(SqlInsereItem));
    UpdQ_Item_Pedido->SQL(ukModify).SetText(QString::fromUtf8(SqlAlteraItem));
    UpdQ_Item_Pedido->SQL(ukDelete).SetText(
        QStringLiteral("DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    Q_Item_Pedido->SetCachedUpdates(true);
    Q_Item_Pedido->SetUpdateObject(UpdQ_Item_Pedido);
    Q_Item_Pedido->BeforeInsert = [this](TDataSet *d) { Q_Item_PedidoBeforeInsert(d); };
    Q_Item_Pedido->OnNewRecord = [this](TDataSet *d) { Q_Item_PedidoAfterInsert(d); };
    Q_Item_Pedido->BeforePost = [this](TDataSet *d) { Q_Item_PedidoBeforePost(d); };
    Q_Item_Pedido->AfterPost = [this](TDataSet *d) { Q_Item_PedidoAfterPost(d); };
    Q_Item_Pedido->BeforeDelete = [this](TDataSet *d) { Q_Item_PedidoBeforeDelete(d); };
    Q_Item_Pedido->AfterDelete = [this](TDataSet *d) { Q_Item_PedidoAfterDelete(d); };
    Q_Item_Pedido->AfterScroll = [this](TDataSet *d) { Q_Item_PedidoAfterScroll(d); };
    DS_Item_Pedido = new TDataSource(Q_Item_Pedido);
    cxGridItens->SetDataSource(DS_Item_Pedido);
    // Cancelled items red, wholly cut ones green; for users who may release prices, a row priced
    // below its minimum red.
    cxGridItens->OnGetCellColors = [this](TObject *, int row, TColumn *, TColor &, TColor &fonte) {
        fonte = CorLinhaItem(row, fonte);
    };
    cxGridItens->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"));
    cxGridItens->AddColumn(QStringLiteral("NOME"), U("Descrição"));
    cxGridItens->AddColumn(QStringLiteral("QUANTIDADE_ITEM_FATOR"), U("Nº Itens"))->Hint =
        U("Base de calculo para variação de preços por unidade vendida");
    cxGridItens->AddColumn(QStringLiteral("QUANTIDADE_ITEM"), QStringLiteral("Quantidade"));
    cxGridItens->AddColumn(QStringLiteral("PESO_ITEM"), QStringLiteral("Peso"));
    cxGridItens->AddColumn(QStringLiteral("TIPO_UNIDADE_MEDIDA"), QStringLiteral("Und"));
    cxGridItens->AddColumn(QStringLiteral("VALOR_UNITARIO"), U("Unitário"));
    cxGridItens->AddColumn(QStringLiteral("PRECO_MINIMO"), U("Preço Mínimo"));
    cxGridItens->AddColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Total"));
    cxGridItens->AddColumn(QStringLiteral("QUANTIDADE_ORIGINAL"), QStringLiteral("Qtde Original"));
    cxGridItens->AddColumn(QStringLiteral("NUMERO_TABELA"), U("Código"));
    cxGridItens->AddColumn(QStringLiteral("DESCRICAO_TABELA"), U("Tabela de Preço"));

    Q_Peso = NovaQuery(this, QStringLiteral("Q_Peso"), QStringLiteral(
        "SELECT coalesce(sum(CASE WHEN i.tipo_unidade_medida = 'P' THEN i.quantidade"
        " ELSE i.quantidade * CASE WHEN coalesce(p.codigo_unidade_peso, p.codigo_unidade_medida) = 'KG'"
        " THEN p.peso_liquido ELSE p.peso_liquido / nullif(p.quantidade_embalagem, 0) END END), 0) AS peso_bruto"
        " FROM erp_ven.item_pedido i LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
        " WHERE i.sequencial_pedido = :sequencial_pedido AND coalesce(i.rotulo, ' ') <> 'CANCELADO'"));
    Q_Cliente = NovaQuery(this, QStringLiteral("Q_Cliente"), QStringLiteral(
        "SELECT e.id_entidade, c.cgc_matriz, c.tipo_limite_pedido, c.codigo_cliente, c.uf,"
        " erp_fin.pkg_cliente__retorna_nome_cliente(c.codigo_cliente, :CODIGO_EMPRESA) AS nome,"
        " c.exige_inf_pedido_compra_xml,"
        " (SELECT count(*) FROM erp_ven.secao_comercial_cliente sc WHERE sc.codigo_cliente = c.codigo_cliente)::integer AS tem_secao,"
        " coalesce(c.ignorar_limite_credito_matriz, 0) AS ignorar_limite_credito_matriz"
        " FROM erp_ven.entidade e LEFT JOIN erp_fin.cliente c ON c.id_entidade = e.id_entidade"
        " WHERE e.codigo_entidade = :CODIGO_ENTIDADE"));
    Q_Categoria = NovaQuery(this, QStringLiteral("Q_Categoria"), QStringLiteral(
        "SELECT bloqueio_por_limite, necessita_aprovacao, utiliza_cota_estoque, informar_qtde_aux_mov_estoque"
        " FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = :SEQUENCIAL_CATEGORIA_PEDIDO"));
    Q_EspecieCobranca = NovaQuery(this, QStringLiteral("Q_EspecieCobranca"), QStringLiteral(
        "SELECT tipo, tipo_integracao_api FROM erp_fin.especie_cobranca WHERE id_especie_cobranca = :ID_ESPECIE_COBRANCA"));
    Q_Credito_Cliente = NovaQuery(this, QStringLiteral("Q_Credito_Cliente"), QString::fromUtf8(SqlCreditoCliente));
    DS_Credito_Cliente->SetDataSet(Q_Credito_Cliente);
    Q_Pedidos_Dia = NovaQuery(this, QStringLiteral("Q_Pedidos_Dia"), QString::fromUtf8(SqlPedidosDia));
    Q_BuscaSituacao = NovaQuery(this, QStringLiteral("Q_BuscaSituacao"), QString::fromUtf8(SqlBuscaSituacao));
    Q_PPL_TABELA_PRECO = NovaQuery(this, QStringLiteral("Q_PPL_TABELA_PRECO"), QStringLiteral(
        "SELECT * FROM erp_ven.pkg_tabela_preco__ppl_tabela_preco(:SEQ_TABELA_PRECO, :SEQ_PRODUTO, :CODIGO_EMPRESA,"
        " :CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA,"
        " :CODIGO_REPRESENTANTE, :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO, :QUANTIDADE_PREVISTA,"
        " :SEQUENCIAL_ITEM_PEDIDO, :ID_CAMPANHA_FIFO)"));
    Q_ItemDistribuicaoRede = NovaQuery(this, QStringLiteral("Q_ItemDistribuicaoRede"), {});
    {
        QStringList cols, quantidades, soma, mod;
        for (int n = 1; n <= 50; ++n) {
            cols << QStringLiteral("d.codigo_cliente_%1").arg(n) << QStringLiteral("d.quantidade_%1").arg(n)
                 << QStringLiteral("c%1.nome_fantazia AS nome_fantasia_%1").arg(n);
            soma << QStringLiteral("coalesce(d.quantidade_%1, 0)").arg(n);
            mod << QStringLiteral("quantidade_%1 = :QUANTIDADE_%1").arg(n);
        }
        QString joins;
        for (int n = 1; n <= 50; ++n)
            joins += QStringLiteral(" LEFT JOIN erp_fin.cliente c%1 ON c%1.codigo_cliente = d.codigo_cliente_%1").arg(n);
        Q_ItemDistribuicaoRede->SQL.SetText(
            QStringLiteral("SELECT d.id_pedido_distribuicao_rede, i.sequencial_item_pedido, %1, (%2) AS total_distribuido,"
                           " p.codigo_produto, p.nome AS descricao, round(i.quantidade, 3) AS quantidade,"
                           " CASE i.tipo_unidade_medida WHEN 'U' THEN 'UN' WHEN 'P' THEN 'KG' END::varchar(2)"
                           " AS tipo_unidade_medida"
                           " FROM erp_ven.item_pedido i"
                           " LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
                           " LEFT JOIN erp_ven.pedido_distribuicao_rede d ON d.sequencial_item_pedido = i.sequencial_item_pedido"
                           "%3 WHERE i.sequencial_pedido = :SEQUENCIAL_PEDIDO ORDER BY i.sequencial_item_pedido")
                .arg(cols.join(", "), soma.join(" + "), joins));
        UPD_ItemDistribuicaoRede = new TUpdateSQL();
        UPD_ItemDistribuicaoRede->SQL(ukModify).SetText(
            QStringLiteral("UPDATE erp_ven.pedido_distribuicao_rede SET %1"
                           " WHERE id_pedido_distribuicao_rede = :OLD_ID_PEDIDO_DISTRIBUICAO_REDE")
                .arg(mod.join(", ")));
        Q_ItemDistribuicaoRede->SetCachedUpdates(true);
        Q_ItemDistribuicaoRede->SetUpdateObject(UPD_ItemDistribuicaoRede);
        Q_ItemDistribuicaoRede->BeforePost = [this](TDataSet *d) { Q_ItemDistribuicaoRedeBeforePost(d); };
        Q_ItemDistribuicaoRede->AfterPost = [this](TDataSet *d) { Q_ItemDistribuicaoRedeAfterPost(d); };
        DS_ItemDistribuicaoRede = new TDataSource(Q_ItemDistribuicaoRede);
        cxGridDistribuicaoRede->SetDataSource(DS_ItemDistribuicaoRede);
    }
    Q_LocalizaColuna = NovaQuery(this, QStringLiteral("Q_LocalizaColuna"), {});
    {
        QStringList partes;
        for (int n = 1; n <= 50; ++n)
            partes << QStringLiteral("(SELECT %1 AS coluna, d.codigo_cliente_%1 AS codigo_cliente"
                                     " FROM erp_ven.pedido_distribuicao_rede d JOIN erp_ven.item_pedido i"
                                     " ON i.sequencial_item_pedido = d.sequencial_item_pedido"
                                     " WHERE i.sequencial_pedido = :SEQUENCIAL_PEDIDO AND d.codigo_cliente_%1 IS NOT NULL"
                                     " ORDER BY d.id_pedido_distribuicao_rede LIMIT 1)")
                          .arg(n);
        Q_LocalizaColuna->SQL.SetText(partes.join(QStringLiteral(" UNION ALL ")));
    }
    Q_Execucao = new TQuery(QStringLiteral("Q_Execucao"));
    Q_IncluirItemRefaturamento = NovaQuery(this, QStringLiteral("Q_IncluirItemRefaturamento"), QStringLiteral(
        "SELECT sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, valor_unitario,"
        " tipo_unidade_medida, modo_embarque, permite_carregar_producao_dia, expedido, unidade_medida_faturamento,"
        " valor_unitario_faturamento, quantidade_faturamento, sequencial_produto_faturamento, valor_unitario_tabela,"
        " quantidade_expedido, quantidade_peso, quantidade_peso_bruto, trava_qtde_item_refaturado"
        " FROM erp_ven.item_pedido WHERE sequencial_pedido = :P_SEQUENCIAL_PEDIDO ORDER BY sequencial_item_pedido"));
    UpdQ_Item_Refaturado = new TUpdateSQL();
    UpdQ_Item_Refaturado->SQL(ukInsert).SetText(QStringLiteral(
        "INSERT INTO erp_ven.item_pedido /*PRG# 8339*/ (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
        " quantidade, quantidade_original, valor_unitario, tipo_unidade_medida, modo_embarque,"
        " permite_carregar_producao_dia, expedido, unidade_medida_faturamento, valor_unitario_faturamento,"
        " quantidade_faturamento, sequencial_produto_faturamento, valor_unitario_tabela, quantidade_expedido,"
        " quantidade_peso, quantidade_peso_bruto, trava_qtde_item_refaturado)"
        " VALUES (:SEQUENCIAL_ITEM_PEDIDO, :SEQUENCIAL_PEDIDO, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :QUANTIDADE,"
        " :VALOR_UNITARIO, :TIPO_UNIDADE_MEDIDA, :MODO_EMBARQUE, :PERMITE_CARREGAR_PRODUCAO_DIA, 1,"
        " :UNIDADE_MEDIDA_FATURAMENTO, :VALOR_UNITARIO_FATURAMENTO, :QUANTIDADE_FATURAMENTO,"
        " :SEQUENCIAL_PRODUTO_FATURAMENTO, :VALOR_UNITARIO_TABELA, round(:QUANTIDADE_EXPEDIDO::numeric),"
        " :QUANTIDADE_PESO, :QUANTIDADE_PESO_BRUTO, coalesce(:TRAVA_QTDE_ITEM_REFATURADO, 0))"));
    Q_IncluirItemRefaturamento->SetCachedUpdates(true);
    Q_IncluirItemRefaturamento->SetUpdateObject(UpdQ_Item_Refaturado);
    Q_IncluirItemRefaturamento->BeforePost = [this](TDataSet *d) { Q_IncluirItemRefaturamentoBeforePost(d); };
    Q_IncluirItemRefaturamento->AfterPost = [this](TDataSet *d) { Q_IncluirItemRefaturamentoAfterPost(d); };
    Q_HistoricoReentrega = NovaQuery(this, QStringLiteral("Q_HistoricoReentrega"), QStringLiteral(
        "SELECT c.sequencial_pedido, c.sequencial_romaneio_reentrega AS romaneio, b.id_boletim_ocorrencia_dev,"
        " b.codigo_motivo_devolucao_venda, m.descricao,"
        " b.codigo_motivo_devolucao_venda || ' - ' || m.descricao AS motivo_ocorrencia, b.observacao, c.usuario, c.data"
        " FROM erp_ven.boletim_ocorrencia_dev b"
        " JOIN erp_ven.controle_pedido_entregas c ON c.id_boletim_ocorrencia_dev = b.id_boletim_ocorrencia_dev"
        " AND c.sequencial_pedido = b.sequencial_pedido"
        " LEFT JOIN erp_ven.motivo_devolucao_venda m ON m.codigo_motivo_devolucao_venda = b.codigo_motivo_devolucao_venda"
        " WHERE b.operacao = 'R' AND b.sequencial_pedido = :sequencial_pedido"
        " ORDER BY c.data DESC, b.id_boletim_ocorrencia_dev"));
    gbAdicionaItensBO = new TGroupBox(Tab_Produto, QStringLiteral("gbAdicionaItensBO"));
    {
        auto *lbo = new QHBoxLayout(gbAdicionaItensBO);
        B_AdicionaItens = new TSpeedButton(gbAdicionaItensBO, QStringLiteral("B_AdicionaItens"),
                                           U("Inclui Produto do Boletim de Ocorrência"));
        B_AdicionaItens->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::B_AdicionaItensClick);
        lbo->addWidget(B_AdicionaItens);
        b_Composicao = new TSpeedButton(gbAdicionaItensBO, QStringLiteral("b_Composicao"), U("Inclui Produto Composição"));
        b_Composicao->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::b_ComposicaoClick);
        lbo->addWidget(b_Composicao);
        Tab_Produto->layout()->addWidget(gbAdicionaItensBO);
    }
    Q_boletim_ocorrencia_dev_item = NovaQuery(this, QStringLiteral("Q_boletim_ocorrencia_dev_item"), QStringLiteral(
        "SELECT /*PRG# 8339*/ bi.sequencial_produto, b.operacao, b.id_boletim_ocorrencia_dev, sum(bi.peso) AS peso_bo,"
        " max(bi.valor_unitario) AS valor_unitario_bo, sum(bi.quantidade) AS quantidade_bo,"
        " coalesce(max(bi.codigo_unidade_medida), 'KG') AS codigo_unidade_medida_bo,"
        " coalesce(max(ip.tipo_unidade_medida), 'P') AS tipo_unidade_medida,"
        " max(ip.unidade_medida_faturamento) AS unidade_medida_faturamento,"
        " max(ip.quantidade_faturamento) AS quantidade_faturamento,"
        " coalesce(max(ip.valor_unitario), max(bi.valor_unitario)) AS valor_unitario,"
        " max(ip.valor_unitario_faturamento) AS valor_unitario_faturamento,"
        " max(ip.valor_unitario_tabela) AS valor_unitario_tabela,"
        " max(ip.sequencial_produto_faturamento) AS sequencial_produto_faturamento,"
        " coalesce(max(par.rastreabilidade_refaturamento), 0) AS rastreabilidade_refaturamento,"
        " bi.cliente_destino_refaturamento, max(ip.modo_embarque) AS modo_embarque"
        " FROM erp_ven.boletim_ocorrencia_dev_item bi"
        " JOIN erp_ven.boletim_ocorrencia_dev b ON b.id_boletim_ocorrencia_dev = bi.id_boletim_ocorrencia_dev"
        " LEFT JOIN erp_ven.item_pedido ip ON ip.sequencial_item_pedido = bi.sequencial_item_pedido"
        " LEFT JOIN erp_ven.pedido op ON op.sequencial_pedido = b.sequencial_pedido"
        " LEFT JOIN erp_ven.parametros par ON par.codigo_empresa = op.codigo_empresa"
        " WHERE b.id_boletim_ocorrencia_dev = :BOLETIM"
        " AND coalesce(bi.cliente_destino_refaturamento, :CLIENTE_REFATURAMENTO) = :CLIENTE_REFATURAMENTO"
        " GROUP BY bi.sequencial_produto, b.operacao, b.id_boletim_ocorrencia_dev, bi.cliente_destino_refaturamento"
        " ORDER BY bi.sequencial_produto"));
    TbS_HistoricoReentrega = new TTabSheet(PageControl1, QStringLiteral("TbS_HistoricoReentrega"), U("Histórico Reentrega"));
    {
        auto *lh = new QVBoxLayout(TbS_HistoricoReentrega);
        auto *grade = new TDBGrid(TbS_HistoricoReentrega, QStringLiteral("cxGridHistoricoReentrega"));
        grade->SetDataSource(new TDataSource(Q_HistoricoReentrega));
        grade->SetReadOnly(true);
        grade->AddColumn(QStringLiteral("ROMANEIO"), QStringLiteral("Romaneio"));
        grade->AddColumn(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), U("Boletim Ocorrência"));
        grade->AddColumn(QStringLiteral("MOTIVO_OCORRENCIA"), QStringLiteral("Motivo"));
        grade->AddColumn(QStringLiteral("OBSERVACAO"), U("Observação"));
        grade->AddColumn(QStringLiteral("USUARIO"), U("Usuário"));
        grade->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"));
        lh->addWidget(grade);
    }

    OnCloseQuery = Handler(this, &TF_DigitacaoPedidoDetalhe::FormCloseQuery);
    if (!F_DigitacaoPedidoDetalhe)
        F_DigitacaoPedidoDetalhe = this;
}

TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe()
{
    DestroiCabecalhoEntrega();
    if (F_DigitacaoPedidoDetalhe == this)
        F_DigitacaoPedidoDetalhe = nullptr;
    delete DS_Item_Pedido;
    delete DS_Credito_Cliente;
    delete DS_ItemDistribuicaoRede;
    delete DS_ItemComissao;
    delete Q_ItemComissao;
    for (TQuery *q : {Q_boletim_ocorrencia_dev_item, Q_IncluirItemRefaturamento, Q_HistoricoReentrega, Q_Item_Pedido, Q_Peso, Q_Cliente, Q_Categoria, Q_EspecieCobranca, Q_Credito_Cliente,
                      Q_Pedidos_Dia, Q_BuscaSituacao, Q_PPL_TABELA_PRECO, Q_ItemDistribuicaoRede, Q_LocalizaColuna,
                      Q_Execucao})
        delete q;
    delete UpdQ_Item_Pedido;
    delete UPD_ItemDistribuicaoRede;
    delete UpdQ_Item_Refaturado;
}

// ---- small helpers ----------------------------------------------------------------------------

TQuery *TF_DigitacaoPedidoDetalhe::M() const { return F_DigitacaoPedido->MainTable; }

QString TF_DigitacaoPedidoDetalhe::Origem() const { return F_DigitacaoPedido->origem; }

bool TF_DigitacaoPedidoDetalhe::EmEdicaoPedido() const
{
    return M()->State() == dsEdit || M()->State() == dsInsert;
}

void TF_DigitacaoPedidoDetalhe::GravaEMantemEdicao()
{
    if (EmEdicaoPedido()) {
        MainTable = M();
        Grava();
        M()->Edit();
    }
}

void TF_DigitacaoPedidoDetalhe::AbreItens()
{
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(M()->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
    // The minimum price of each row, for tables whose prices vary with the units sold, at the
    // order's planned quantity for a mix order (each row's own count otherwise); none once the
    // order is closed.
    const bool minimos = M()->FieldByName("VARIACAO_UNIDADE_VENDIDA")->AsInteger() > 0
                         && M()->FieldByName("FECHADO")->AsInteger() == 0;
    Q_Item_Pedido->ParamByName("CALCULA_MINIMO")->SetAsInteger(minimos ? 1 : 0);
    Q_Item_Pedido->ParamByName("QTDE_MIX")->SetAsFloat(
        F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto ? M()->FieldByName("QUANTIDADE_PREVISTA")->AsFloat() : 0);
    // Orders priced in the first foreign currency of a company in country 5860 keep the item
    // quantities to 3 decimals in their values and show the totals with 3 decimals.
    const bool pais5860 = RetornaConfiguracao(QStringLiteral("codigo_pais_empresa")).toInt() == 5860;
    if (!pais5860)
        codigoIndiceTabelaPreco = 0;
    Q_Item_Pedido->ParamByName("V_INDICE_DOLAR")->SetAsInteger(int(codigoIndiceTabelaPreco));
    Q_Item_Pedido->Open();
    Q_Item_Pedido->FieldByName("PRECO_MINIMO")->SetDisplayFormat(QStringLiteral("###,##0.0000"));
    const bool estrangeira = pais5860 && codigoIndiceTabelaPreco != 0
                             && RetornaConfiguracao(QStringLiteral("moeda_estrangeira1")).toDouble() == codigoIndiceTabelaPreco;
    Q_Item_Pedido->FieldByName("VALOR_TOTAL")->SetDisplayFormat(estrangeira ? QStringLiteral("###,###0.000")
                                                                             : QStringLiteral("#,###,###,##0.00"));
    Q_Item_Pedido->FieldByName("VALOR_TOTAL_GERAL_PEDIDO")->SetDisplayFormat(estrangeira ? QStringLiteral("###,##0.000")
                                                                                          : QStringLiteral("###,##0.00"));
    if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto && EmEdicaoPedido()) {
        const double total = Q_Item_Pedido->IsEmpty() ? 0 : Q_Item_Pedido->FieldByName("TOTAL_QUANTIDADE_ITEM")->AsFloat();
        M()->FieldByName("RESTANTE_MIX_PRODUTO")->SetAsFloat(
            std::max<double>(0, double(Round(M()->FieldByName("QUANTIDADE_PREVISTA")->AsFloat() - total))));
    }
    if (minimos)
        AtualizaMensagemGrid();
    Q_Peso->Close();
    Q_Peso->ParamByName("sequencial_pedido")->SetAsLargeInt(M()->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
    Q_Peso->Open();
}

void TF_DigitacaoPedidoDetalhe::AbreCliente()
{
    Q_Cliente->Close();
    Q_Cliente->ParamByName("CODIGO_ENTIDADE")->SetAsLargeInt(M()->FieldByName("CODIGO_ENTIDADE_CLIENTE")->AsLargeInt());
    Q_Cliente->ParamByName("CODIGO_EMPRESA")->SetAsLargeInt(M()->FieldByName("CODIGO_EMPRESA")->AsLargeInt());
    Q_Cliente->Open();
    // A client with commercial sections takes its price table from the section.
    if (EmEdicaoPedido() && Panel_Secao) {
        const bool temSecao = !Q_Cliente->IsEmpty() && Q_Cliente->FieldByName("TEM_SECAO")->AsInteger() > 0;
        Panel_Secao->SetVisible(temSecao);
        if (M()->State() == dsInsert) {
            DBEdit5->SetEnabled(!temSecao);
            B_TabelaPreco->SetEnabled(!temSecao);
        }
    }
}

void TF_DigitacaoPedidoDetalhe::GravaPendentesItens(TQuery *q)
{
    if (!q->UpdatesPending())
        return;
    TTransactionScope transacao(q->Database());
    q->ApplyUpdates();
    transacao.Commit();
    q->CommitUpdates();
}

bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ(double categoriaPedido)
{
    if (categoriaPedido == 0)
        return true;
    const QVariant v = RetornaCampo(QStringLiteral("erp_ven.categoria_pedido"),
                                    QStringLiteral("coalesce(consulta_sit_cliente_sefaz, 1)"),
                                    QStringLiteral("sequencial_categoria_pedido"), qint64(categoriaPedido));
    return !v.isNull() && v.toInt() == 1;
}

void TF_DigitacaoPedidoDetalhe::HabilitaDataEntrega()
{
    if (CheckBox1->Checked()) {
        AdrockDBDateTimeEdit1->SetEnabled(true);
        AdrockDBDateTimeEdit1->SetColor(clWindow);
    } else {
        if (EmEdicaoPedido() && !M()->FieldByName("DATA_ENTREGA")->IsNull())
            M()->FieldByName("DATA_ENTREGA")->Clear();
        AdrockDBDateTimeEdit1->SetColor(clMenu);
    }
}

void TF_DigitacaoPedidoDetalhe::CheckBox1Click(TObject *)
{
    HabilitaDataEntrega();
    AtualizaCreditoCliente();
}

bool TF_DigitacaoPedidoDetalhe::PossuiPedidosDistribuicao()
{
    if (!M()->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull() || M()->FieldByName("DISTRIBUICAO_REDE")->AsInteger() != 1)
        return false;
    return !RetornaCampo(QStringLiteral("erp_ven.pedido"), QStringLiteral("1"),
                         QStringLiteral("sequencial_pedido_origem"),
                         M()->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt())
                .isNull();
}

void TF_DigitacaoPedidoDetalhe::VerificaOrdemTransferencia(double sequencialPedido)
{
    v_gerado_automatico_ordem_transferencia =
        !RetornaCampo(QStringLiteral("erp_pcp.ordem_transferencia"), QStringLiteral("1"),
                      QStringLiteral("transf_sequencial_pedido"), qint64(sequencialPedido))
             .isNull();
}

void TF_DigitacaoPedidoDetalhe::BloqueiaPedidoTransferencia()
{
    if (!v_gerado_automatico_ordem_transferencia)
        return;
    HabilitaEdicao(this, false);
    B_Sair->SetEnabled(true);
    MessageDlg(U("Pedido Gerado Automaticamente através do processo de Ordem de Transferência. Somente é permitido "
                 "visualizar os dados"),
               mtInformation, {mbOK});
}

double TF_DigitacaoPedidoDetalhe::QuantidadeItensPedido(double seqPedido)
{
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QStringLiteral(
        "SELECT /*PRG#4189*/ count(1) AS qtde FROM erp_ven.item_pedido WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO"));
    Q_Execucao->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(qint64(seqPedido));
    Q_Execucao->Open();
    const double n = Q_Execucao->IsEmpty() ? 0 : Q_Execucao->FieldByName("QTDE")->AsFloat();
    Q_Execucao->Close();
    return n;
}

double TF_DigitacaoPedidoDetalhe::ValorTotalItem()
{
    TQuery *q = Q_Item_Pedido;
    const double qtde = q->FieldByName("QUANTIDADE")->AsFloat();
    const double unit = q->FieldByName("VALOR_UNITARIO")->AsFloat();
    const QString tipo = q->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString();
    const bool porUnidade = tipo == "U" || tipo == "UN";
    const bool kg = q->FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString() == "KG";
    double base = qtde;
    if (q->FieldByName("EXPEDIDO_ITEM")->AsInteger() == 1) {
        const double peso = q->FieldByName("QUANTIDADE_PESO")->AsFloat();
        const double exp = q->FieldByName("QUANTIDADE_EXPEDIDO")->AsFloat();
        if (porUnidade && kg)
            base = peso == 0 ? qtde * (q->FieldByName("PESO_MEDIO_ESTOQUE")->IsNull()
                                           ? q->FieldByName("PESO_BRUTO")->AsFloat()
                                           : q->FieldByName("PESO_MEDIO_ESTOQUE")->AsFloat())
                             : peso;
        else if (porUnidade)
            base = exp == 0 ? qtde : exp;
        else
            base = peso == 0 ? qtde : peso;
    } else if (porUnidade && kg) {
        base = qtde * (q->FieldByName("PESO_MEDIO_ESTOQUE")->IsNull() ? q->FieldByName("PESO_BRUTO")->AsFloat()
                                                                       : q->FieldByName("PESO_MEDIO_ESTOQUE")->AsFloat());
    }
    return pedido::ArredondaCasasDecimais(2, base * unit);
}

// ---- opening (FormShow) and enabling -----------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::FormShow(TObject *Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    MainTable = M();
    TQuery *m = M();
    TQuery *par = F_DigitacaoPedido->Q_Parametros;
    auto parametro = [par](const char *coluna) {
        const QString nome = QString::fromLatin1(coluna).toUpper();
        return par->Active() && !par->IsEmpty() && par->FindField(nome) ? par->FieldByName(nome)->AsInteger()
                   : 0;
    };
    const bool insercao = m->State() == dsInsert;

    ValidaIndiceDolar();
    vExigeInfPedidoCompraXML = 0;
    vExigeInfQtdeAuxiliar = 0;
    GravandoPedido = false;
    permiteFechar = true;
    exibeMensagem = true;
    F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto =
        m->FieldByName("TIPO_QTDE_NEGOCIADA")->AsString() == "P" && m->FieldByName("VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1;
    F_DigitacaoPedido->vQtdeNegociadaPorItem =
        m->FieldByName("TIPO_QTDE_NEGOCIADA")->AsString() == "I" && m->FieldByName("VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1;

    const bool cortes = parametro("corte_automatico_pedido") != 0;
    btnListaCortesProdutos->SetVisible(cortes);
    btnListaCortesProdutos->SetEnabled(cortes);
    btnCortarProdutoPedido->SetVisible(cortes);
    btnCortarProdutoPedido->SetEnabled(cortes);

    OnCommit = [this](bool excluindo) { GravaObservacoesPedido(excluindo); };
    AbreObservacoes();
    // The sales-team panel serves the entry by sales teams only.
    if (QWidget *equipe = findChild<QWidget *>(QStringLiteral("Panel_EquipeVenda")))
        equipe->setVisible(vFiltro_digitacao_pedido() == "E");
    Panel_Secao->SetVisible(false);
    // The export tab of an export category or of a client abroad.
    Tab_Exp->SetTabVisible(m->FieldByName("UF")->AsString() == "EX"
                           || RetornaCampo(QStringLiteral("erp_ven.categoria_pedido"), QStringLiteral("sub_operacao"),
                                           QStringLiteral("sequencial_categoria_pedido"),
                                           m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsLargeInt())
                                      .toString() == "EXP");
    limite_itens_pedido = RetornaConfiguracao(QStringLiteral("limite_itens_pedido")).toInt();
    vUtilizaLimiteCreditoRpl = parametro("utiliza_limite_credito_rpl");
    modifica_item = false;
    QuantidadePrevista_OK = true;

    if (!insercao) {
        vExigeInfQtdeAuxiliar = m->FieldByName("INFORMAR_QTDE_AUX_MOV_ESTOQUE")->AsInteger();
        AbreCliente();
        vcodClienteAntigo = m->FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))->AsFloat();
        vUf_Cliente = Q_Cliente->IsEmpty() ? QString() : Q_Cliente->FieldByName(QStringLiteral("UF"))->AsString();
        lblLimitePedido->SetCaption(!Q_Cliente->IsEmpty() && Q_Cliente->FieldByName("TIPO_LIMITE_PEDIDO")->AsString() == "D"
                                        ? QStringLiteral("Limite p/ Dia")
                                        : QStringLiteral("Limite p/ Pedido"));
        if (!Q_Cliente->IsEmpty())
            vExigeInfPedidoCompraXML = Q_Cliente->FieldByName("EXIGE_INF_PEDIDO_COMPRA_XML")->AsInteger();
        ExibeCreditoRede();
        Visualiza_Descontos();
    }
    // The remittance tab belongs to the categories that issue a remittance note.
    tabRemessaContaOrdem->SetTabVisible(
        !insercao && RetornaCampo(QStringLiteral("erp_ven.categoria_pedido"), QStringLiteral("gerar_nota_remessa"),
                                  QStringLiteral("sequencial_categoria_pedido"),
                                  m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->Value())
                             .toInt() == 1);

    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
    AbreItens();
    sair = false;

    if (!insercao) {
        Q_Execucao->Close();
        Q_Execucao->SQL.SetText(QStringLiteral(
            "SELECT count(*) AS qtde FROM erp_fin.especie_cobranca e JOIN erp_fin.especie_cobranca_cliente ec"
            " ON ec.id_especie_cobranca = e.id_especie_cobranca WHERE ec.codigo_cliente = :CODIGO_CLIENTE"
            " AND erp_fin.pkg_especie_cobranca__especie_cobranca_permitida(e.id_especie_cobranca,"
            " :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1"));
        Q_Execucao->ParamByName("CODIGO_CLIENTE")->SetAsLargeInt(m->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
        Q_Execucao->ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
            ->SetAsLargeInt(m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsLargeInt());
        Q_Execucao->Open();
        especie_pagamento_cliente = Q_Execucao->FieldByName("QTDE")->AsInteger() > 0 ? 1 : 0;
        Q_Execucao->Close();
    }

    CheckBox1->SetChecked(!m->FieldByName("DATA_ENTREGA")->IsNull());
    HabilitaDataEntrega();
    btnHabilitaPedido->SetEnabled(m->FieldByName("SITUACAO_SINTEGRA")->AsString() == "N");
    txtSituacaoConsultaSefaz->SetCaption(m->FieldByName("DESCRICAO_SITUACAO_SINTEGRA")->AsString());

    const bool bo = Origem() == "BO";
    // The report's items can be added only when the editor re-invoices a report.
    gbAdicionaItensBO->SetVisible(bo);
    B_AdicionaItens->SetEnabled(bo && EmEdicaoPedido() && m->FieldByName("SITUACAO_PED")->AsString() != "Faturado");
    b_Composicao->SetEnabled(B_AdicionaItens->isEnabled());
    v_codigo_pais_empresa = RetornaConfiguracao(QStringLiteral("codigo_pais_empresa")).toDouble();
    v_total_itens_nota = RetornaConfiguracao(QStringLiteral("total_itens_nota")).toDouble();
    pnlNotaDevolucao->SetVisible(!insercao && !m->FieldByName("NOTA_DEVOLUCAO")->IsNull());
    Q_Item_Pedido->First();
    (void)bo;

    if (F_DigitacaoPedido->VisualizaPedidoAtivo() || Origem() == "CO") {
        B_Sair->SetEnabled(true);
        Novo1->SetEnabled(false);
        Grava1->SetEnabled(false);
        Adiciona1->SetEnabled(false);
        Exclui1->SetEnabled(false);
    }
    VerificaOrdemTransferencia(m->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
    BloqueiaPedidoTransferencia();
    AtualizaBotaoFecharPedido();
    AtualizaModalidadeFrete();
    dblkModalidadeFreteCloseUp(dblkModalidadeFrete);
    MostraLocalEntrega();
    if (PermiteAlterarPedidoCliente()) {
        DBEdit12->SetReadOnly(false);
        DBEdit12->SetEnabled(true);
    }

    vPERMITE_LIBERAR_PRECO_VENDA =
        RetornaCampo(QStringLiteral("erp_rh.funcionario"), QStringLiteral("coalesce(permite_liberar_preco_venda, 0)"),
                     QStringLiteral("username"), UsuarioAtual())
            .toInt() == 1;
    const bool variacao = m->FieldByName("VARIACAO_UNIDADE_VENDIDA")->AsInteger() > 0;
    if (TColumn *c = cxGridItens->ColumnByFieldName(QStringLiteral("QUANTIDADE_ITEM_FATOR")))
        c->SetVisible(variacao);
    if (TColumn *c = cxGridItens->ColumnByFieldName(QStringLiteral("PRECO_MINIMO")))
        c->SetVisible(variacao);
    btnLiberarPrecoVenda->SetEnabled(B_FecharPedido->Caption() == "&Fechar" && m->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull());
    btnLiberarPrecoVenda->SetVisible(vPERMITE_LIBERAR_PRECO_VENDA);
    if (variacao)
        AtualizaMensagemGrid();

    const bool rede = m->FieldByName("DISTRIBUICAO_REDE")->AsInteger() == 1;
    ckbDistribuicaoRede->SetChecked(rede);
    if (rede) {
        Q_ItemDistribuicaoRede->Close();
        Q_ItemDistribuicaoRede->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
        Q_ItemDistribuicaoRede->Open();
    }
    tabDistribuicaoRede->SetTabVisible(rede);

    HabilitaControlesPedido();
    atualizaCorSituacaoPedido();
    if (Origem() == "CA" || bo)
        ckbDistribuicaoRede->SetEnabled(ckbDistribuicaoRede->isEnabled());
    pnlSituacaoPagamento->SetVisible(m->FieldByName("TIPO_ESPECIE_COBRANCA")->AsString() == "CT");
    lblSituacaoPagamento->SetCaption(m->FieldByName("DESCRICAO_CARTAO_SITUACAO")->AsString());
    lblNumeroPedido->SetCaption(m->FieldByName("NUMERO_PEDIDO")->AsString());
    PageControl1->SetActivePage(Tab_Produto);
    ValidaBotaoSolicitaCredito();
    B_SolicitaCredito->SetHint(B_SolicitaCredito->isEnabled() ? U("Criar Solicitação de Crédito")
                                                              : U("Você não possui permissão para Solicitar Crédito!"));
    // A form shown for the first time starts in the box of its first field; no other box has
    // been entered yet, so no exit runs.
    if (!ActiveControl()) {
        QWidget *caixa = CaixaInicial();
        if (caixa && caixa->isEnabled() && caixa->isVisibleTo(this))
            SetActiveControl(caixa);
    }
    // The re-delivery history, for an order sent out again.
    TbS_HistoricoReentrega->SetTabVisible(false);
    if (m->FieldByName("REENTREGA")->AsInteger() == 1) {
        Q_HistoricoReentrega->Close();
        Q_HistoricoReentrega->ParamByName("sequencial_pedido")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
        Q_HistoricoReentrega->Open();
        TbS_HistoricoReentrega->SetTabVisible(!Q_HistoricoReentrega->IsEmpty());
    }
}

void TF_DigitacaoPedidoDetalhe::FormActivate(TObject *Sender)
{
    TF_DetailGrid5::FormActivate(Sender);
    TQuery *m = M();
    if (m->State() == dsInsert)
        return;
    TQuery *par = F_DigitacaoPedido->Q_Parametros;
    const int busca = par->Active() && !par->IsEmpty() ? par->FieldByName("BUSCA_ESPECIE_COBRANCA_VENDA")->AsInteger() : 0;
    if (busca != 0 || m->FieldByName("ID_ESPECIE_COBRANCA")->IsNull())
        return;
    const qint64 cliente = m->FieldByName("CODIGO_CLIENTE")->AsLargeInt();
    const qint64 especie = m->FieldByName("ID_ESPECIE_COBRANCA")->AsLargeInt();
    const bool clienteTemEspecies =
        !RetornaCampo(QStringLiteral("erp_fin.especie_cobranca_cliente"), QStringLiteral("1"),
                      QStringLiteral("codigo_cliente"), cliente)
             .isNull();
    bool autorizada;
    if (!clienteTemEspecies)
        autorizada = !RetornaCampo(QStringLiteral("erp_fin.especie_cobranca_repres"), QStringLiteral("1"),
                                   QStringLiteral("codigo_representante"),
                                   m->FieldByName("CODIGO_REPRESENTANTE")->AsLargeInt(),
                                   QStringLiteral("id_especie_cobranca = :ESPECIE"), {{"ESPECIE", especie}})
                          .isNull();
    else
        autorizada = !RetornaCampo(QStringLiteral("erp_fin.especie_cobranca_cliente"), QStringLiteral("1"),
                                   QStringLiteral("codigo_cliente"), cliente,
                                   QStringLiteral("id_especie_cobranca = :ESPECIE"), {{"ESPECIE", especie}})
                          .isNull();
    if (!autorizada) {
        MessageDlg(U("Essa Espécie Cobrança não é autorizada para este Cliente!"), mtError, {mbOK});
        Abort();
    }
}

bool TF_DigitacaoPedidoDetalhe::alterarPedido()
{
    TQuery *m = M();
    const QString condicao = m->FieldByName("CONDICAO_PEDIDO")->AsString();
    return m->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull() && m->FieldByName("FECHADO")->AsInteger() != 1
           && m->FieldByName("SITUACAO_PED")->AsString() != "Faturado"
           && !(m->FieldByName("PEDIDO_REFATURADO")->AsInteger() == 1 && Origem() != "BO") && condicao != "FATURADO"
           && !(condicao == "CANCELADO" && !PossuiPedidosDistribuicao()) && (Origem() == "CA" || Origem() == "BO")
           && m->FieldByName("NUMERO_LACRE")->IsNull();
}

void TF_DigitacaoPedidoDetalhe::HabilitaControlesPedido()
{
    // A failure while deciding what may change must not leave an order editable: the form is
    // locked and the user told why.
    try {
        HabilitaControlesPedidoInterno();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        HabilitaEdicao(this, false);
        B_Sair->SetEnabled(true);
        B_Grava->SetEnabled(false);
        B_Novo->SetEnabled(false);
        exibeMensagem = false;
        MessageDlg(U("Não foi possível verificar a situação do pedido; a tela foi bloqueada para alterações.\r")
                       + QString::fromUtf8(e.what()),
                   mtError, {mbOK});
    }
}

void TF_DigitacaoPedidoDetalhe::HabilitaControlesPedidoInterno()
{
    TQuery *m = M();
    const QString origem = Origem();
    if (origem != "CA" && origem != "BO") {
        HabilitaEdicao(this, false);
        B_Sair->SetEnabled(true);
        btnSituacaoPagamento->SetEnabled(true);
        return;
    }
    const QString condicao = m->FieldByName("CONDICAO_PEDIDO")->AsString();
    const bool derivado = !m->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull();
    const bool rede = m->FieldByName("DISTRIBUICAO_REDE")->AsInteger() == 1;
    const bool aberto = m->FieldByName("FECHADO")->AsInteger() != 1 && condicao != "FATURADO" && condicao != "CANCELADO"
                        && (m->FieldByName("PEDIDO_REFATURADO")->AsInteger() != 1 || origem == "BO");
    if (aberto) {
        B_FecharPedido->SetCaption(QStringLiteral("&Fechar"));
        if (!derivado) {
            HabilitaEdicao(this, true);
            HabilitaLocalEntrega();
        }
        if (derivado)
            ckbDistribuicaoRede->SetEnabled(false);
        else if (Q_Cliente->Active() && !Q_Cliente->IsEmpty())
            ckbDistribuicaoRede->SetEnabled(!Q_Cliente->FieldByName("CGC_MATRIZ")->IsNull());
        else
            ckbDistribuicaoRede->SetEnabled(true);
        cxGridDistribuicaoRede->SetReadOnly(!rede);
    } else {
        if (m->FieldByName("FECHADO")->AsInteger() == 1) {
            B_FecharPedido->SetCaption(QStringLiteral("&Reabrir"));
            HabilitaEdicao(this, false);
            cxGridItens->SetEnabled(true);
            btnSituacaoPagamento->SetEnabled(true);
        }
        B_Sair->SetEnabled(true);
        B_FecharPedido->SetEnabled(!((condicao == "CANCELADO" && !rede) || condicao == "FATURADO"));
        exibeMensagem = false;
        const QVariant nfeDigitada = RetornaCampo(
            QStringLiteral("erp_mat.nota_saida n, erp_nfe.nota_fiscal f"), QStringLiteral("1"),
            QStringLiteral("n.sequencial_pedido"), m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt(),
            QStringLiteral("f.id_nota_fiscal = n.id_nota_fiscal AND f.situacao = :SITUACAO"), {{"SITUACAO", "D"}});
        if (!nfeDigitada.isNull()) {
            B_Grava->SetEnabled(true);
            exibeMensagem = true;
        }
        if (rede)
            cxGridDistribuicaoRede->SetReadOnly(true);
        AplicaBotoesItem();
    }
    if (derivado)
        B_FecharPedido->SetEnabled(false);
    // Unlocking the form turns every button on; "&Habilitar Pedido" stays for an order the
    // registry could not check.
    if (m->FieldByName("SITUACAO_SINTEGRA")->AsString() != "N")
        btnHabilitaPedido->SetEnabled(false);
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterScroll(TDataSet *) { AplicaBotoesItem(); }

void TF_DigitacaoPedidoDetalhe::AplicaBotoesItem()
{
    TQuery *m = M();
    if (!m->Active() || !Q_Item_Pedido->Active())
        return;
    auto cortes = [this](bool on) {
        btnListaCortesProdutos->SetEnabled(on && btnListaCortesProdutos->isVisibleTo(this));
        btnCortarProdutoPedido->SetEnabled(on && btnCortarProdutoPedido->isVisibleTo(this));
    };
    const bool semLotes = Q_Item_Pedido->IsEmpty() || Q_Item_Pedido->FieldByName("EXPEDIDO")->AsInteger() <= 0;
    const QString origem = Origem();
    // 1. Closed or derived order: only altering (browsing) stays.
    if (m->FieldByName("FECHADO")->AsInteger() == 1 || !m->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull()) {
        B_Adiciona->SetEnabled(false);
        B_Exclui->SetEnabled(false);
        B_Altera->SetEnabled(true);
        cortes(false);
        return;
    }
    // 2.
    if (RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString() == "METODO_C")
        return;
    auto regra5 = [&] {
        B_Adiciona->SetEnabled(true);
        B_Altera->SetEnabled(true);
        B_Exclui->SetEnabled(semLotes);
        cortes(semLotes);
    };
    const QString condicao = m->FieldByName("CONDICAO_PEDIDO")->AsString();
    const bool refaturado = m->FieldByName("PEDIDO_REFATURADO")->AsInteger() == 1;
    if (RetornaConfiguracao(QStringLiteral("forma_faturamento")).toString() != "R") {
        // 3.
        if (condicao == "FATURADO" || (refaturado && origem != "BO")) {
            B_Adiciona->SetEnabled(false);
            B_Exclui->SetEnabled(false);
            cortes(false);
        } else if (origem != "BO") {
            regra5();
        } else {
            B_Adiciona->SetEnabled(false);
            B_Altera->SetEnabled(true);
            B_Exclui->SetEnabled(true);
            cortes(false);
        }
    } else {
        // 4.
        const QString situacao = m->FieldByName("SITUACAO_PED")->AsString();
        if ((m->FieldByName("NUMERO_LACRE")->IsNull() && origem == "CA")
            || (m->FieldByName("MODO_EMBARQUE")->AsInteger() > 0 && situacao != "Faturado" && !refaturado)) {
            regra5();
        } else if (origem == "BO" && situacao != "Faturado") {
            B_Adiciona->SetEnabled(false);
            B_Altera->SetEnabled(true);
            B_Exclui->SetEnabled(true);
            cortes(false);
        } else {
            B_Altera->SetEnabled(true);
            cortes(true);
        }
    }
    // 6.
    if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto)
        btnCalcular->SetEnabled(!Q_Item_Pedido->IsEmpty());
}

void TF_DigitacaoPedidoDetalhe::atualizaSituacao()
{
    TQuery *m = M();
    Q_BuscaSituacao->Close();
    Q_BuscaSituacao->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
    Q_BuscaSituacao->Open();
    if (EmEdicaoPedido()) {
        pedido::FigurasPedido f;
        if (!Q_BuscaSituacao->IsEmpty()) {
            TQuery *q = Q_BuscaSituacao;
            f.fechado = q->FieldByName("FECHADO")->AsInteger();
            f.situacao = q->FieldByName("SITUACAO")->AsString();
            f.corteAutomatico = q->FieldByName("CORTE_AUTOMATICO_PEDIDO")->AsInteger();
            f.notaSaida = q->FieldByName("NOTA_SAIDA")->AsInteger();
            f.pedidoPlataforma = q->FieldByName("V_PEDIDO_PLATAFORMA")->AsInteger();
            f.valorTotal = q->FieldByName("VALOR_TOTAL")->AsFloat();
            f.pedidoMinimo = q->FieldByName("PEDIDO_MINIMO")->AsFloat();
            f.quantiaItens = q->FieldByName("QUANTIA_ITENS")->AsInteger();
            f.countExpedido = q->FieldByName("COUNT_EXPEDIDO")->AsInteger();
            f.quantidadePeso = q->FieldByName("QUANTIDADE_PESO")->AsFloat();
            f.quantidadeExpedido = q->FieldByName("QUANTIDADE_EXPEDIDO")->AsFloat();
            f.pedidoMix = q->FieldByName("PEDIDO_MIX")->Value();
            f.situacaoSintegra = q->FieldByName("SITUACAO_SINTEGRA")->AsString();
            f.temRomaneio = !q->FieldByName("SEQUENCIAL_ROMANEIO")->IsNull();
            f.descontoEspecial = q->FieldByName("DESCONTO_ESPECIAL")->AsFloat();
            m->FieldByName("SITUACAO_PED")->SetAsString(pedido::SituacaoPed(f));
            m->FieldByName("CONDICAO_PEDIDO")->SetAsString(pedido::CondicaoPedido(f));
        } else {
            m->FieldByName("SITUACAO_PED")->Clear();
            m->FieldByName("CONDICAO_PEDIDO")->Clear();
        }
    }
    atualizaCorSituacaoPedido();
    HabilitaControlesPedido();
}

void TF_DigitacaoPedidoDetalhe::atualizaCorSituacaoPedido()
{
    const QString s = M()->FieldByName("SITUACAO_PED")->AsString();
    txtSituacaoPedido->SetCaption(s);
    txtSituacaoPedido->SetFontColor(pedido::CorSituacaoPedido(s, txtSituacaoPedido->FontColor()));
}

void TF_DigitacaoPedidoDetalhe::AtualizaBotaoFecharPedido()
{
    TQuery *m = M();
    const bool derivado = !m->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull();
    const bool mix = F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto && !derivado;
    gbQuantidadePrevista->SetVisible(mix);
    const bool fechado = m->FieldByName("FECHADO")->AsInteger() == 1;
    if (mix) {
        QuantidadePrevista_OK = m->FieldByName("QUANTIDADE_PREVISTA")->AsFloat() > 0;
        if (!fechado) {
            btnCalcular->SetEnabled(Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty());
            edtQuantidadePrevista->SetColor(clWindow);
        } else {
            btnCalcular->SetEnabled(false);
            edtQuantidadePrevista->SetColor(clBtnFace);
        }
    } else {
        QuantidadePrevista_OK = true;
    }
    B_FecharPedido->SetCaption(fechado ? QStringLiteral("&Reabrir") : QStringLiteral("&Fechar"));
}

void TF_DigitacaoPedidoDetalhe::AtualizaPrecoMinimoGrade()
{
    // The minimum prices come with the items (see AbreItens); read them again.
    if (Q_Item_Pedido->Active() && M()->FieldByName("FECHADO")->AsInteger() == 0
        && M()->FieldByName("VARIACAO_UNIDADE_VENDIDA")->AsInteger() > 0)
        AbreItens();
}

void TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit(TObject *)
{
    if (!F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto)
        return;
    TQuery *m = M();
    if (m->State() == dsBrowse)
        m->Edit();
    const double total = Q_Item_Pedido->IsEmpty() ? 0 : Q_Item_Pedido->FieldByName("TOTAL_QUANTIDADE_ITEM")->AsFloat();
    m->FieldByName("RESTANTE_MIX_PRODUTO")->SetAsFloat(
        std::max<double>(0, double(Round(m->FieldByName("QUANTIDADE_PREVISTA")->AsFloat() - total))));
    QuantidadePrevista_OK = m->FieldByName("QUANTIDADE_PREVISTA")->AsFloat() > 0;
    AtualizaPrecoMinimoGrade();
}

void TF_DigitacaoPedidoDetalhe::btnCalcularClick(TObject *)
{
    if (!btnCalcular->isEnabled())
        return;
    TQuery *m = M();
    if (m->FieldByName("RESTANTE_MIX_PRODUTO")->AsFloat() > 0) {
        if (MessageDlg(U("ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade prevista e "
                         "prosseguir?\r\n(Obs: O Valor Unitário Mínimo será calculado com base na nova quantidade prevista)."),
                       mtConfirmation, {mbYes, mbNo}) != mrYes)
            Abort();
        if (EmEdicaoPedido()) {
            modifica_item = true;
            if (alterarPedido())
                GravaEMantemEdicao();
            const double total = Q_Item_Pedido->FieldByName("TOTAL_QUANTIDADE_ITEM")->AsFloat();
            if (m->State() == dsBrowse)
                m->Edit();
            m->FieldByName("QUANTIDADE_PREVISTA")->SetAsFloat(double(Round(total)));
            m->FieldByName("RESTANTE_MIX_PRODUTO")->SetAsFloat(0);
        }
    }
    if (EmEdicaoPedido()) {
        modifica_item = false;
        if (alterarPedido())
            GravaEMantemEdicao();
    }
    // Every item at the table's minimum price for the quantity negotiated.
    Q_Item_Pedido->CancelUpdates();
    struct Preco {
        qint64 item;
        double minimo, minimoTabela, pesoMinimo;
    };
    QList<Preco> precos;
    for (Q_Item_Pedido->First(); !Q_Item_Pedido->Eof(); Q_Item_Pedido->Next()) {
        TQuery *i = Q_Item_Pedido;
        AbrePrecoTabelaItem(m->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsFloat(), i->FieldByName("SEQUENCIAL_PRODUTO")->AsFloat(),
                            double(F_DigitacaoPedido->CodigoEmpresa), m->FieldByName("CODIGO_CLIENTE")->AsFloat(),
                            m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat(), m->FieldByName("DATA_EMISSAO")->Value(),
                            i->FieldByName("SEQUENCIAL_LINHA")->AsFloat(), m->FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsFloat(),
                            m->FieldByName("CODIGO_REPRESENTANTE")->AsFloat(), m->FieldByName("ID_ESPECIE_COBRANCA")->AsFloat(),
                            m->FieldByName("ID_SECAO_COMERCIAL")->AsFloat(), 0, i->FieldByName("TOTAL_QUANTIDADE_ITEM")->AsFloat(),
                            i->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsFloat(), i->FieldByName("ID_CAMPANHA_FIFO")->AsFloat());
        if (!Q_PPL_TABELA_PRECO->IsEmpty() && Q_PPL_TABELA_PRECO->FieldByName("PRECO_MINIMO")->AsFloat() > 0)
            precos << Preco{i->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt(),
                            Q_PPL_TABELA_PRECO->FieldByName("PRECO_MINIMO")->AsFloat(),
                            Q_PPL_TABELA_PRECO->FieldByName("PRECO_MINIMO_TABELA")->AsFloat(),
                            Q_PPL_TABELA_PRECO->FieldByName("PESO_MINIMO_NEGOCIADO")->AsFloat()};
    }
    {
        TTransactionScope transacao(m->Database());
        for (const Preco &p : precos) {
            Q_Execucao->Close();
            Q_Execucao->SQL.SetText(QStringLiteral(
                "UPDATE erp_ven.item_pedido SET valor_unitario = :MINIMO, peso_minimo_negociado = :PESO,"
                " valor_unitario_tabela = :MINIMO_TABELA, valor_unitario_minimo = :MINIMO WHERE sequencial_item_pedido = :ITEM"));
            Q_Execucao->ParamByName("MINIMO")->SetAsFloat(p.minimo);
            Q_Execucao->ParamByName("PESO")->SetAsFloat(p.pesoMinimo);
            Q_Execucao->ParamByName("MINIMO_TABELA")->SetAsFloat(p.minimoTabela);
            Q_Execucao->ParamByName("ITEM")->SetAsLargeInt(p.item);
            Q_Execucao->ExecSQL();
        }
        transacao.Commit();
    }
    AbreItens();
}

// ---- closing and reopening ---------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick(TObject *Sender)
{
    TQuery *m = M();
    if (B_FecharPedido->Caption() != "&Fechar") {
        ReabrePedido();
    } else {
        if (m->FieldByName("DISTRIBUICAO_REDE")->AsInteger() == 1 && Q_ItemDistribuicaoRede->Active()
            && Q_ItemDistribuicaoRede->State() == dsEdit)
            Q_ItemDistribuicaoRede->Post();
        FechandoPedido = true;
        ValidaPedidoMinimo();
        GeraSuperLinkCartao();
        FechaPedido();
        if (m->FieldByName("FECHADO")->AsInteger() == 1 && Sender == B_FecharPedido) {
            if (m->FieldByName("DISTRIBUICAO_REDE")->AsInteger() == 1) {
                Q_BuscaSituacao->Close();
                Q_BuscaSituacao->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
                Q_BuscaSituacao->Open();
                const QString situacao = Q_BuscaSituacao->IsEmpty() ? QString() : Q_BuscaSituacao->FieldByName("SITUACAO")->AsString();
                if (situacao == "E")
                    MessageDlg(U("Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, sendo que no "
                                 "momento da aprovação a distribuição será gerada automativamente!"),
                               mtWarning, {mbOK});
                else if (situacao == "C")
                    MessageDlg(U("Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado."),
                               mtInformation, {mbOK});
            }
            Close();
        }
    }
    AtualizaBotaoFecharPedido();
    AplicaBotoesItem();
    btnLiberarPrecoVenda->SetEnabled(B_FecharPedido->Caption() == "&Fechar" && m->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull());
    atualizaSituacao();
    if (FEdicaoDoRomaneio)
        B_Novo->SetEnabled(false);
}

void TF_DigitacaoPedidoDetalhe::FechaPedido()
{
    TQuery *m = M();
    MainTable = m;
    if (Q_ItemDistribuicaoRede->Active() && Q_ItemDistribuicaoRede->State() == dsEdit)
        Q_ItemDistribuicaoRede->Post();
    if (!EmEdicaoPedido()) {
        AtualizaPrecoMinimoGrade();
        exibeMensagem = false;
        return;
    }
    if (!CheckBox1->Checked() && !m->FieldByName("DATA_ENTREGA")->IsNull())
        m->FieldByName("DATA_ENTREGA")->Clear();
    Grava();
    m->Edit();
    if (tabRemessaContaOrdem->TabVisible() && m->FieldByName("CODIGO_CLIENTE_REMESSA")->AsFloat() <= 0) {
        MessageDlg(U("Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor verifique."),
                   mtWarning, {mbOK});
        Abort();
    }
    if (Q_Item_Pedido->IsEmpty()) {
        AbreItens();
        if (Q_Item_Pedido->IsEmpty()) {
            MessageDlg(U("Atenção! É Necessário informar os itens do pedido."), mtWarning, {mbOK});
            Abort();
        }
    }
    const bool mix = F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto;
    if (mix && m->FieldByName("QUANTIDADE_PREVISTA")->AsFloat() > Q_Item_Pedido->FieldByName("TOTAL_QUANTIDADE_ITEM")->AsFloat()) {
        MessageDlg(U("Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a Quantidade Prevista "
                     "para realizar o Fechamento do Pedido!"),
                   mtError, {mbOK});
        Abort();
    }
    {
        TTransactionScope transacao(m->Database());
        Q_Execucao->Close();
        Q_Execucao->SQL.SetText(QStringLiteral("SELECT erp_ven.pedido__fechar(:SEQUENCIAL_PEDIDO)"));
        Q_Execucao->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
        Q_Execucao->ExecSQL();
        transacao.Commit();
    }
    if (mix)
        m->FieldByName("QUANTIDADE_PREVISTA")->SetAsFloat(double(Round(Q_Item_Pedido->FieldByName("TOTAL_QUANTIDADE_ITEM")->AsFloat())));
    m->FieldByName("FECHADO")->SetAsInteger(1);
    Grava();
    m->Edit();
    m->FieldByName("FECHADO")->SetAsInteger(1);
    btnCalcular->SetEnabled(false);
    B_FecharPedido->SetCaption(QStringLiteral("&Reabrir"));
    AtualizaPrecoMinimoGrade();
    exibeMensagem = false;
}

void TF_DigitacaoPedidoDetalhe::ReabrePedido()
{
    TQuery *m = M();
    MainTable = m;
    if (EmEdicaoPedido()) {
        const qint64 seq = m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
        if (RetornaCampo(QStringLiteral("erp_rh.funcionario"), QStringLiteral("coalesce(permite_reabrir_pedido, 0)"),
                         QStringLiteral("username"), UsuarioAtual())
                .toInt() != 1) {
            MessageDlg(U("Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"), mtWarning, {mbOK});
            Abort();
        }
        Q_EspecieCobranca->Close();
        Q_EspecieCobranca->ParamByName("ID_ESPECIE_COBRANCA")->SetAsLargeInt(m->FieldByName("ID_ESPECIE_COBRANCA")->AsLargeInt());
        Q_EspecieCobranca->Open();
        if (!Q_EspecieCobranca->IsEmpty() && Q_EspecieCobranca->FieldByName("TIPO")->AsString() == "CT"
            && !m->FieldByName("CARTAO_SITUACAO")->AsString().trimmed().isEmpty()) {
            MessageDlg(U("Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por "
                         "meio de Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora "
                         "do Cartão!"),
                       mtError, {mbOK});
            Abort();
        }
        if (!RetornaCampo(QStringLiteral("erp_pcp.ordem_transferencia"), QStringLiteral("1"),
                          QStringLiteral("transf_sequencial_pedido"), seq)
                 .isNull()) {
            MessageDlg(U("Operação não permitida! O Pedido ") + m->FieldByName("NUMERO_PEDIDO")->AsString()
                           + U(" é proveniente de uma transferência e não pode ser alterado nesta tela."),
                       mtError, {mbOK});
            Abort();
        }
        if (Origem() != "BO") {
            const QVariant lacrado = RetornaCampo(
                QStringLiteral("erp_ven.romaneio"), QStringLiteral("1"), QStringLiteral("sequencial_romaneio"),
                m->FieldByName("SEQUENCIAL_ROMANEIO")->Value(),
                QStringLiteral("placa_veiculo IS NOT NULL AND numero_lacre IS NOT NULL"));
            if (!lacrado.isNull()) {
                MessageDlg(U("Operação não permitida! O Pedido ") + m->FieldByName("NUMERO_PEDIDO")->AsString()
                               + U(" já teve seu romaneio encerrado ao receber o lacre."),
                           mtError, {mbOK});
                Abort();
            }
        }
        const bool desfaz = PossuiPedidosDistribuicao();
        {
            // The reopening and the revalidation flag go to the database together.
            TTransactionScope transacao(m->Database());
            Q_Execucao->Close();
            Q_Execucao->SQL.SetText(QStringLiteral("SELECT erp_ven.pedido__reabrir(:SEQUENCIAL_PEDIDO, :DESFAZ)"));
            Q_Execucao->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(seq);
            Q_Execucao->ParamByName("DESFAZ")->SetAsBoolean(desfaz);
            Q_Execucao->ExecSQL();
            transacao.Commit();
        }
        if (!desfaz && m->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull()) {
            HabilitaEdicao(this, true);
        } else if (!desfaz) {
            AdrockDBDateTimeEdit1->SetEnabled(true);
        }
        if (m->State() == dsBrowse)
            m->Edit();
        m->FieldByName("FECHADO")->SetAsInteger(0);
        // The stored row changed under the cached one: keep the cache in step so the next save
        // writes FECHADO = 0 again instead of an old value.
    }
    btnCalcular->SetEnabled(false);
    B_FecharPedido->SetCaption(QStringLiteral("&Fechar"));
    exibeMensagem = true;
}

void TF_DigitacaoPedidoDetalhe::ValidaFecharAutomatico()
{
    if (Origem() == "BO")
        return;
    TQuery *m = M();
    const QVariant romaneio = RetornaCampo(QStringLiteral("erp_ven.pedido"), QStringLiteral("sequencial_romaneio"),
                                           QStringLiteral("sequencial_pedido"),
                                           m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
    if (B_FecharPedido->Caption() == "&Fechar" && romaneio.toLongLong() > 0) {
        if (!EmEdicaoPedido())
            m->Edit();
        B_FecharPedidoClick(B_FecharPedido);
    }
}

// ---- enabling an order the registry could not check -------------------------------------------

void TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick(TObject *)
{
    TQuery *m = M();
    const QString sintegra = m->FieldByName("SITUACAO_SINTEGRA")->AsString();
    if (sintegra == "B" || sintegra == "H" || sintegra == "F") {
        MessageDlg(U("Não é possivel Habilitar o pedido por que o pedido esta com a situação: ")
                       + txtSituacaoConsultaSefaz->Caption(),
                   mtWarning, {mbOK});
        return;
    }
    if (RetornaCampo(QStringLiteral("erp_rh.funcionario"), QStringLiteral("coalesce(libera_pedido_sem_sintegra, 0)"),
                     QStringLiteral("username"), UsuarioAtual().trimmed())
            .toInt() != 1) {
        MessageDlg(U("Usuário sem permissão para Habilitar o Pedido"), mtWarning, {mbOK});
        Abort();
    }
    QPointer<TF_Login_Confirmacao> login = CreateForm<TF_Login_Confirmacao>(this);
    F_Login_Confirmacao = login;
    QPointer<TF_MotivoSintegra> motivo;
    // A refusal ends the click silently once the dialogs are gone; any other error is shown, so
    // that an order that could not be saved never looks enabled.
    std::exception_ptr erro;
    try {
        login->ShowModal();
        if (!login || !login->conectou) {
            if (login)
                login->Free();
            return;
        }
        motivo = CreateForm<TF_MotivoSintegra>(Application);
        F_MotivoSintegra = motivo;
        try {
            motivo->ShowModal();
            if (motivo && motivo->ok) {
                // The reason is kept first: an order is never enabled without it.
                GravaOcorrenciaCliente(motivo->Memo1->Text(), m->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
                txtSituacaoConsultaSefaz->SetCaption(U("HABILITADO PELO USUÁRIO"));
                if (!EmEdicaoPedido())
                    m->Edit();
                m->FieldByName("SITUACAO_SINTEGRA")->SetAsString(QStringLiteral("F"));
                btnHabilitaPedido->SetEnabled(false);
            }
        } catch (...) {
            erro = std::current_exception();
        }
        // Whether or not a reason was given, the order is saved and stays in edit.
        if (motivo)
            motivo->Release();
        if (!erro) {
            MainTable = m;
            Grava();
            m->Edit();
        }
    } catch (...) {
        erro = std::current_exception();
    }
    if (login)
        login->Free();
    if (erro)
        std::rethrow_exception(erro);
}

void TF_DigitacaoPedidoDetalhe::GravaOcorrenciaCliente(const QString &historico, qint64 cliente)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.ocorrencia_cliente (sequencial_ocorrencia_cliente, codigo_cliente, data, tipo_consulta,"
        " tipo_ocorrencia, historico, data_criacao, usuario)"
        " VALUES (nextval('erp_fin.sq_ocorrencia_cliente'), :CLIENTE, localtimestamp(0), 'O', 0, :HISTORICO,"
        " localtimestamp(0), :USUARIO)"));
    q.ParamByName("CLIENTE")->SetAsLargeInt(cliente);
    q.ParamByName("HISTORICO")->SetAsString(historico);
    q.ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    q.ExecSQL();
}

// ---- saving and leaving ------------------------------------------------------------------------

bool TF_DigitacaoPedidoDetalhe::ValidaPedidoMinimo()
{
    TQuery *m = M();
    qtd_item_expedido = 0;
    exibeMensagem = true;
    if (especie_pagamento_cliente != 0)
        return false;
    qtd_item_expedido = RetornaCampo(QStringLiteral("erp_ven.item_pedido"), QStringLiteral("count(*)"),
                                     QStringLiteral("sequencial_pedido"), m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt(),
                                     QStringLiteral("expedido = 1 AND coalesce(quantidade_expedido, 0) = 0"))
                            .toInt();
    const QVariant minimo = RetornaCampo(QStringLiteral("erp_fin.especie_cobranca_repres"), QStringLiteral("pedido_minimo"),
                                         QStringLiteral("codigo_representante"),
                                         m->FieldByName("CODIGO_REPRESENTANTE")->Value(),
                                         QStringLiteral("id_especie_cobranca = :ESPECIE"),
                                         {{"ESPECIE", m->FieldByName("ID_ESPECIE_COBRANCA")->Value()}});
    const bool semItens = !Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty();
    if ((minimo.isNull() || semItens) && qtd_item_expedido == 0)
        return false;
    const double valor = semItens ? 0 : Q_Item_Pedido->FieldByName("VALOR_TOTAL_GERAL_PEDIDO")->AsFloat();
    if (minimo.toDouble() > valor && qtd_item_expedido == 0 && (GravandoPedido || FechandoPedido)) {
        const QString texto = U("O Valor do pedido está abaixo do valor mínimo ( ")
                              + FormatFloat(QStringLiteral("##,###,##0.00"), minimo.toDouble())
                              + U(" ) para a Espécie Pagamento ( ") + m->FieldByName("ID_ESPECIE_COBRANCA")->AsString()
                              + U(" )!");
        if (!sair) {
            MessageDlg(texto, mtError, {mbOK});
            GravandoPedido = permiteFechar = FechandoPedido = false;
            Abort();
        }
        // Leaving: the user either goes on typing or deletes the items and leaves; the
        // destructive choice says what it does.
        erp::ui::MessageRequest pergunta;
        pergunta.type = mtError;
        pergunta.caption = QStringLiteral("Erro");
        pergunta.text = erp::ui::MessageText(texto + U("\rDeseja continuar digitando o pedido?"));
        pergunta.buttons = {mrOk, mrCancel};
        pergunta.buttonTexts = {QStringLiteral("Continuar digitando"), U("Excluir itens e sair")};
        pergunta.defaultButton = mrOk;
        pergunta.escapeResult = mrOk;
        if (erp::ui::Dialogs().Message(pergunta) != mrCancel) {
            GravandoPedido = sair = permiteFechar = FechandoPedido = false;
            Abort();
        }
        {
            TTransactionScope transacao(m->Database());
            Q_Execucao->Close();
            Q_Execucao->SQL.SetText(QStringLiteral("DELETE FROM erp_ven.item_pedido WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO"));
            Q_Execucao->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
            Q_Execucao->ExecSQL();
            transacao.Commit();
        }
        permiteFechar = true;
        FechandoPedido = false;
        exibeMensagem = false;
        return true;  // the user chose to leave: the close is decided
    }
    if (EmEdicaoPedido() && !sair)
        GravaEMantemEdicao();
    permiteFechar = true;
    exibeMensagem = false;
    return false;  // passed: the remaining checks of a close still run
}

bool TF_DigitacaoPedidoDetalhe::ValidaPedidoCliente()
{
    if (vExigeInfPedidoCompraXML != 1 || !Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty())
        return false;
    const QString numero = M()->FieldByName("PEDIDO_CLIENTE")->AsString().trimmed();
    if (!numero.isEmpty() && numero != "S/N") {
        sair = true;
        permiteFechar = true;
        return false;  // passed: the remaining checks of a close still run
    }
    MessageDlg(U("Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!"), mtError, {mbOK});
    GravandoPedido = sair = permiteFechar = false;
    Abort();
}

void TF_DigitacaoPedidoDetalhe::B_NovoClick(TObject *Sender)
{
    MainTable = M();
    DBEdit1->SetEnabled(true);
    b_representante->SetEnabled(true);
    DBEdit4->SetEnabled(true);
    B_Cliente->SetEnabled(true);
    GravandoPedido = true;
    ValidaPedidoMinimo();
    ValidaPedidoCliente();
    F_DigitacaoPedido->altera = false;
    // The next order starts in the sales team's box (the agent's by sales regions); the box being
    // left runs its exit, which may refuse.
    if (QWidget *caixa = CaixaInicial(); caixa && caixa->isEnabled() && caixa->isVisibleTo(this))
        SetActiveControl(caixa);
    AtualizaBotaoFecharPedido();
    ValidaFecharAutomatico();
    if (M()->FieldByName("SEQUENCIAL_ROMANEIO")->IsNull() && M()->FieldByName("FECHADO")->AsInteger() != 1
        && MessageDlg(QStringLiteral("Fechar o pedido?"), mtConfirmation, {mbYes, mbNo}) == mrYes) {
        GeraSuperLinkCartao();
        FechaPedido();
    }
    TF_DetailGrid5::B_NovoClick(Sender);
    GravandoPedido = false;
    F_DigitacaoPedido->novo = true;
    F_DigitacaoPedido->altera = false;
    vExecutouAtualizacaoLimiteCredCliente = false;
}

void TF_DigitacaoPedidoDetalhe::B_GravaClick(TObject *Sender)
{
    MainTable = M();
    if (Q_ItemDistribuicaoRede->Active() && Q_ItemDistribuicaoRede->State() == dsEdit)
        Q_ItemDistribuicaoRede->Post();
    GravandoPedido = true;
    ValidaPedidoMinimo();
    ValidaPedidoCliente();
    ValidaFecharAutomatico();
    if (ModalResult() != mrNone)
        return;  // closed automatically (the order is on a load list): the form is closing
    if (M()->FieldByName("SEQUENCIAL_ROMANEIO")->IsNull() && M()->FieldByName("FECHADO")->AsInteger() != 1
        && MessageDlg(QStringLiteral("Fechar o pedido?"), mtConfirmation, {mbYes, mbNo}) == mrYes) {
        GeraSuperLinkCartao();
        FechaPedido();
    }
    TF_DetailGrid5::B_GravaClick(Sender);
    GravandoPedido = false;
}

void TF_DigitacaoPedidoDetalhe::B_SairClick(TObject *Sender)
{
    GravandoPedido = false;
    sair = true;
    TF_DetailGrid5::B_SairClick(Sender);
}

void TF_DigitacaoPedidoDetalhe::FormCloseQuery(TObject *, bool &CanClose)
{
    sair = true;
    GravandoPedido = true;
    if (M()->FieldByName("FECHADO")->AsInteger() == 1 || ValidaPedidoMinimo() || ValidaPedidoCliente()) {
        CanClose = permiteFechar;
        return;
    }
    if (Origem() == "BO" && Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty()) {
        if (Q_Item_Pedido->State() != dsBrowse)
            Q_Item_Pedido->Cancel();
        for (Q_Item_Pedido->First(); !Q_Item_Pedido->Eof(); Q_Item_Pedido->Next()) {
            if (Q_Item_Pedido->FieldByName("VALOR_UNITARIO")->AsFloat() > 0)
                continue;
            if (MessageDlg(U("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
                             "Deseja continuar?"),
                           mtConfirmation, {mbYes, mbNo}) == mrYes) {
                const qint64 seq = M()->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
                TTransactionScope transacao(M()->Database());
                for (const char *sql : {"DELETE /*PRG# 8339*/ FROM erp_ven.boletim_pedido_refaturado WHERE sequencial_pedido = :SEQ",
                                        "DELETE /*PRG# 8339*/ FROM erp_ven.item_pedido WHERE sequencial_pedido = :SEQ",
                                        "DELETE /*PRG# 8339*/ FROM erp_ven.pedido WHERE sequencial_pedido = :SEQ"}) {
                    Q_Execucao->Close();
                    Q_Execucao->SQL.SetText(QString::fromLatin1(sql));
                    Q_Execucao->ParamByName("SEQ")->SetAsLargeInt(seq);
                    Q_Execucao->ExecSQL();
                }
                transacao.Commit();
            } else {
                CanClose = false;
            }
            break;
        }
    }
}

void TF_DigitacaoPedidoDetalhe::FormClose(TObject *Sender, TCloseAction &Action)
{
    MainTable = M();
    if (exibeMensagem)
        TF_DetailGrid5::FormClose(Sender, Action);
    if (Action == caNone)
        return;
    ValidaFecharAutomatico();
    if (Origem() == "CA" || Origem() == "BO") {
        sair = true;
        DBEdit1->SetEnabled(true);
        b_representante->SetEnabled(true);
        DBEdit4->SetEnabled(true);
        B_Cliente->SetEnabled(true);
    }
}

// ---- card payment link -------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::GeraSuperLinkCartao()
{
    TQuery *m = M();
    GravaEMantemEdicao();
    Q_EspecieCobranca->Close();
    Q_EspecieCobranca->ParamByName("ID_ESPECIE_COBRANCA")->SetAsLargeInt(m->FieldByName("ID_ESPECIE_COBRANCA")->AsLargeInt());
    Q_EspecieCobranca->Open();
    if (Q_EspecieCobranca->IsEmpty() || Q_EspecieCobranca->FieldByName("TIPO")->AsString() != "CT"
        || Q_EspecieCobranca->FieldByName("TIPO_INTEGRACAO_API")->AsInteger() != 1)
        return;
    try {
        QString json;
        const QString resposta = CriarLinkPagamentoCartao(m->FieldByName("SEQUENCIAL_PEDIDO")->AsString(), json);
        if (resposta != "OK")
            throw Exception(resposta);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(U("Erro ao comunicar com a Cielo \r") + QString::fromUtf8(e.what()));
    }
}

void TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick(TObject *)
{
    ShowHistoricoTransacaoPagamento(this, M()->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
}

// ---- items ---------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_AdicionaClick(TObject *)
{
    if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto) {
        const QString q = edtQuantidadePrevista->Text().trimmed();
        if (q.isEmpty() || q == "0") {
            MessageDlg(U("Por favor Informe a Quantidade Prevista, não pode ser 0"), mtInformation, {mbOK});
            return;
        }
    }
    if (!B_Adiciona->isEnabled())
        return;
    B_Adiciona->SetEnabled(false);  // one item editor at a time
    try {
        modifica_item = false;
        GravaEMantemEdicao();
        Q_Item_Pedido->CancelUpdates();
        if (AbreEditorItem)
            AbreEditorItem(*this, false);
    } catch (...) {
        B_Adiciona->SetEnabled(true);
        AbreItens();
        throw;
    }
    B_Adiciona->SetEnabled(true);
    AbreItens();
    const bool temItens = !Q_Item_Pedido->IsEmpty();
    DBEdit1->SetEnabled(!temItens);
    DBEdit4->SetEnabled(!temItens);
    B_Cliente->SetEnabled(!temItens);
    b_representante->SetEnabled(!temItens);
    realiza_consulta = 0;
}

void TF_DigitacaoPedidoDetalhe::B_AlteraClick(TObject *)
{
    if (Q_Item_Pedido->IsEmpty()) {
        realiza_consulta = 1;
        return;
    }
    realiza_consulta = 0;
    if (!B_Altera->isEnabled())
        return;
    if (EmEdicaoPedido()) {
        modifica_item = true;
        if (alterarPedido())
            GravaEMantemEdicao();
    }
    try {
        if (AbreEditorItem)
            AbreEditorItem(*this, true);
    } catch (...) {
        AbreItens();
        throw;
    }
    AbreItens();
}

void TF_DigitacaoPedidoDetalhe::B_ExcluiClick(TObject *)
{
    if (Q_Item_Pedido->IsEmpty()) {
        realiza_consulta = 1;
        return;
    }
    realiza_consulta = 0;
    if (!B_Exclui->isEnabled())
        return;
    GravaEMantemEdicao();
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) == mrYes) {
        try {
            Q_Item_Pedido->Delete();
        } catch (...) {
            AbreItens();
            throw;
        }
    }
    AbreItens();
    const bool temItens = !Q_Item_Pedido->IsEmpty();
    DBEdit1->SetEnabled(!temItens);
    DBEdit4->SetEnabled(!temItens);
    B_Cliente->SetEnabled(!temItens);
    b_representante->SetEnabled(!temItens);
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeInsert(TDataSet *)
{
    TQuery *m = M();
    if (m->FieldByName("SITUACAO_SINTEGRA")->AsString() == "B") {
        MessageDlg(U("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz"), mtError, {mbOK});
        Abort();
    }
    if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto && m->FieldByName("QUANTIDADE_PREVISTA")->AsFloat() <= 0) {
        MessageDlg(U("Operação não permitida, foi utilizado Tabela de Preço que possui Quantidade Negociada por Pedido (Mix "
                     "de Produtos) e não foi informado a Quantidade Prevista!"),
                   mtError, {mbOK});
        Abort();
    }
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterInsert(TDataSet *)
{
    TQuery *i = Q_Item_Pedido;
    i->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_ven.SQ_ITEM_PEDIDO")));
    i->FieldByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(M()->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
    i->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("U"));
    i->FieldByName("DESCONTO")->SetAsFloat(0);
    i->FieldByName("MODO_EMBARQUE")->SetAsString(
        F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual || pnlNotaDevolucao->isVisibleTo(this) ? QStringLiteral("B")
                                                                                                      : QStringLiteral("L"));
    i->FieldByName("PRECO_CUSTO")->SetAsFloat(0);
    i->FieldByName("DESATIVAR_CONTRATO")->SetAsInteger(0);
    i->FieldByName("EXPEDIDO_ITEM")->SetAsInteger(0);
    i->FieldByName("ID_CAMPANHA_FIFO")->SetAsInteger(0);
    i->FieldByName("PERMITE_CARREGAR_PRODUCAO_DIA")
        ->SetAsInteger(RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString() == "METODO_J" ? 1 : 0);
}

void TF_DigitacaoPedidoDetalhe::RecusaItem(const QString &mensagem, TMsgDlgType tipo, const QString &foco)
{
    MessageDlg(mensagem, tipo, {mbOK});
    if (EditorItem && EditorItem->FocaEditAposMensagem)
        EditorItem->FocaEditAposMensagem(foco);
    Abort();
}

void TF_DigitacaoPedidoDetalhe::AbrePrecoTabelaItem(double tabela, double produto, double empresa, double cliente,
                                                   double condicao, const QVariant &data, double linha, double regiao,
                                                   double representante, double especie, double secao, double peso,
                                                   double quantidadePrevista, double item, double campanhaFifo)
{
    TQuery *q = Q_PPL_TABELA_PRECO;
    q->Close();
    auto inteiro = [q](const char *nome, double v) { q->ParamByName(QString::fromLatin1(nome))->SetAsLargeInt(qint64(v)); };
    inteiro("SEQ_TABELA_PRECO", tabela);
    inteiro("SEQ_PRODUTO", produto);
    inteiro("CODIGO_EMPRESA", empresa);
    inteiro("CODIGO_CLIENTE", cliente);
    inteiro("SEQ_CONDICAO_PAGAMENTO", condicao);
    q->ParamByName("DATA")->SetAsVariant(data);
    inteiro("SEQUENCIAL_LINHA", linha);
    inteiro("SEQUENCIAL_REGIAO_VENDA", regiao);
    inteiro("CODIGO_REPRESENTANTE", representante);
    inteiro("SEQ_ESPECIE_COBRANCA", especie);
    inteiro("ID_SECAO_COMERCIAL", secao);
    q->ParamByName("PESO")->SetAsFloat(peso);
    q->ParamByName("QUANTIDADE_PREVISTA")->SetAsFloat(quantidadePrevista);
    inteiro("SEQUENCIAL_ITEM_PEDIDO", item);
    inteiro("ID_CAMPANHA_FIFO", campanhaFifo);
    q->Open();
}

void TF_DigitacaoPedidoDetalhe::VerificaPrecoMaximo(double precoMaximo, double precoLiberado, double,
                                                    double valorUnitario)
{
    Q_Categoria->Close();
    Q_Categoria->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsLargeInt(M()->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsLargeInt());
    Q_Categoria->Open();
    necessitaAprovacao = !Q_Categoria->IsEmpty() && Q_Categoria->FieldByName("NECESSITA_APROVACAO")->AsString() == "S";
    auto r4 = [](double v) { return pedido::ArredondaCasasDecimais(4, v); };
    if (valorUnitario == 0 || r4(precoMaximo) >= r4(valorUnitario) || Q_Item_Pedido->FieldByName("ID_CAMPANHA_FIFO")->AsFloat() != 0)
        return;
    const double teto = precoLiberado > 0 ? precoLiberado : precoMaximo;
    if (r4(teto) < r4(valorUnitario)) {
        const QString texto = FormatFloat(QStringLiteral("#,##0.0000"), teto);
        if (necessitaAprovacao && RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString() == "METODO_O") {
            MessageDlg(U("O valor máximo permitido é de ") + texto + U(". O Pedido será enviado para Aprovação!"), mtWarning, {mbOK});
        } else {
            MessageDlg(U("O valor máximo permitido é de ") + texto, mtWarning, {mbOK});
            Abort();
        }
    }
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforePost(TDataSet *)
{
    TQuery *i = Q_Item_Pedido;
    TQuery *m = M();
    const bool insercao = i->State() == dsInsert;
    auto f = [i](const char *nome) { return i->FieldByName(QString::fromLatin1(nome)); };
    auto antigo = [i](const char *nome) { return i->FieldByName(QString::fromLatin1(nome))->OldValue(); };
    auto mudou = [&](const char *nome) { return !insercao && f(nome)->Value() != antigo(nome); };
    auto r4 = [](double v) { return pedido::ArredondaCasasDecimais(4, v); };
    auto t4 = [](double v) { return pedido::TruncaCasasDecimais(4, v); };
    TEstadoEditorItem padrao;
    padrao.Quantidade = antigo("QUANTIDADE").toDouble();
    const TEstadoEditorItem &ed = EditorItem ? *EditorItem : padrao;

    // 1. Price table of the item: the order's table is stored as null.
    const qint64 tabelaPedido = m->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsLargeInt();
    if (!f("SEQUENCIAL_TABELA_PRECO")->IsNull() && f("SEQUENCIAL_TABELA_PRECO")->AsLargeInt() == tabelaPedido)
        f("SEQUENCIAL_TABELA_PRECO")->Clear();
    const qint64 t = f("SEQUENCIAL_TABELA_PRECO")->IsNull() ? tabelaPedido : f("SEQUENCIAL_TABELA_PRECO")->AsLargeInt();
    if (!f("SEQUENCIAL_TABELA_PRECO")->IsNull() && ed.validaTabelaPrecoItem)
        ed.validaTabelaPrecoItem();
    // 2. (the average label is read as a number below)
    // 3. Credit figures to be refreshed when the value changes.
    if (insercao || f("VALOR_TOTAL")->Value() != antigo("VALOR_TOTAL"))
        vExecutouAtualizacaoLimiteCredCliente = false;
    // 4. Item count limit.
    if (limite_itens_pedido > 0 && insercao
        && QuantidadeItensPedido(m->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat()) >= limite_itens_pedido)
        RecusaItem(U("Quantidade de itens maior que a quantidade permitida."), mtWarning);
    // 5.
    if (old_sequencial_produto == 0)
        old_sequencial_produto = f("SEQUENCIAL_PRODUTO")->AsFloat();
    // 6. Shipping mode of an item already shipped.
    if (mudou("MODO_EMBARQUE")
        && !RetornaCampo(QStringLiteral("erp_ven.item_pedido_lote"), QStringLiteral("1"),
                         QStringLiteral("sequencial_item_pedido"), f("SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt())
                .isNull()) {
        if (ed.FocaEditAposMensagem)
            ed.FocaEditAposMensagem({});
        throw Exception(U("Existe Expedição efetuada para este item!\rFaça o estorno para poder alterar a \"Forma de "
                          "Expedição\"!"));
    }
    // 7. Quantity.
    const double quantidade = f("QUANTIDADE")->AsFloat();
    if (quantidade <= 0)
        RecusaItem(U("Valor inválido para o campo quantidade.\rValor informado: ") + f("QUANTIDADE")->AsString(), mtWarning);
    // 8. Product line released to the representative.
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QStringLiteral(
        "SELECT 1 FROM erp_ven.produto p JOIN erp_ven.linha_representante l ON l.sequencial_linha = p.sequencial_linha"
        " WHERE l.codigo_representante = :CODIGO_REPRESENTANTE AND p.codigo_produto = :CODIGO_PRODUTO"));
    Q_Execucao->ParamByName("CODIGO_REPRESENTANTE")->SetAsLargeInt(m->FieldByName("CODIGO_REPRESENTANTE")->AsLargeInt());
    Q_Execucao->ParamByName("CODIGO_PRODUTO")->SetAsString(f("CODIGO_PRODUTO")->AsString());
    Q_Execucao->Open();
    const bool linhaLiberada = !Q_Execucao->IsEmpty();
    Q_Execucao->Close();
    if (!linhaLiberada)
        RecusaItem(U("Este produto pertence a uma linha que não está liberada para o agente.\rVerifique as preferências do "
                     "cadastro do agente."),
                   mtWarning);
    // 9. Item count and weight.
    const QString tipoUnidade = f("TIPO_UNIDADE_MEDIDA")->AsString();
    const bool porUnidade = tipoUnidade == "U" || tipoUnidade == "UN";
    double qtdeItem, pesoItem;
    if (!(tipoUnidade == "U")) {
        qtdeItem = ed.MediaQuantidade > 0 ? ed.MediaQuantidade : quantidade;
        pesoItem = quantidade;
    } else {
        qtdeItem = quantidade;
        pesoItem = ed.MediaPeso;
    }
    // 10. Product and net weight.
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QStringLiteral(
        "SELECT p.sequencial_produto, p.peso_liquido, p.sequencial_linha, m.tipo_material FROM erp_ven.produto p"
        " LEFT JOIN erp_mat.material m ON m.codigo_material = p.codigo_material WHERE p.codigo_produto = :CODIGO_PRODUTO"));
    Q_Execucao->ParamByName("CODIGO_PRODUTO")->SetAsString(f("CODIGO_PRODUTO")->AsString());
    Q_Execucao->Open();
    const double pesoLiquido = Q_Execucao->FieldByName("PESO_LIQUIDO")->AsFloat();
    const QString tipoMaterial = Q_Execucao->FieldByName("TIPO_MATERIAL")->AsString();
    if (!Q_Execucao->IsEmpty()) {
        f("SEQUENCIAL_PRODUTO")->SetAsLargeInt(Q_Execucao->FieldByName("SEQUENCIAL_PRODUTO")->AsLargeInt());
        if (sequencial_linha == 0)
            sequencial_linha = Q_Execucao->FieldByName("SEQUENCIAL_LINHA")->AsInteger();
    }
    Q_Execucao->Close();
    if (pesoLiquido <= 0 && tipoMaterial != "S")
        RecusaItem(U("Produto sem Peso Líquido Cadastrado!"), mtWarning);
    // 11. Quantity for the price.
    double q;
    if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto) {
        q = std::max(quantidade, m->FieldByName("QUANTIDADE_PREVISTA")->AsFloat());
    } else if (insercao || mudou("QUANTIDADE")) {
        const double base = (tipoUnidade == "KG" || tipoUnidade == "P") && !ed.lbMedia.isEmpty() ? NumeroDoTexto(ed.lbMedia)
                                                                                                   : quantidade;
        Q_Execucao->Close();
        Q_Execucao->SQL.SetText(QStringLiteral(
            "SELECT erp_ven.pkg_item_preco__calcula_fator(:SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_PRODUTO, :QUANTIDADE)"
            " AS quantidade_fator"));
        Q_Execucao->ParamByName("SEQUENCIAL_TABELA_PRECO")->SetAsLargeInt(t);
        Q_Execucao->ParamByName("SEQUENCIAL_PRODUTO")->SetAsLargeInt(f("SEQUENCIAL_PRODUTO")->AsLargeInt());
        Q_Execucao->ParamByName("QUANTIDADE")->SetAsFloat(base);
        Q_Execucao->Open();
        q = Q_Execucao->FieldByName("QUANTIDADE_FATOR")->AsFloat();
        Q_Execucao->Close();
    } else {
        q = f("QUANTIDADE_ITEM_FATOR")->AsFloat();
    }
    // 12. Price row.
    AbrePrecoTabelaItem(double(t), f("SEQUENCIAL_PRODUTO")->AsFloat(), double(F_DigitacaoPedido->CodigoEmpresa),
                        m->FieldByName("CODIGO_CLIENTE")->AsFloat(), m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat(),
                        m->FieldByName("DATA_EMISSAO")->Value(), sequencial_linha,
                        m->FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsFloat(), m->FieldByName("CODIGO_REPRESENTANTE")->AsFloat(),
                        m->FieldByName("ID_ESPECIE_COBRANCA")->AsFloat(), m->FieldByName("ID_SECAO_COMERCIAL")->AsFloat(), 0,
                        q, f("SEQUENCIAL_ITEM_PEDIDO")->AsFloat(), f("ID_CAMPANHA_FIFO")->AsFloat());
    TQuery *ppl = Q_PPL_TABELA_PRECO;
    auto preco = [ppl](const char *nome) { return ppl->FieldByName(QString::fromLatin1(nome))->AsFloat(); };
    // 13. Sale released on the table.
    if (ppl->IsEmpty() || ppl->FieldByName("VENDA_LIBERADA")->AsInteger() != 1)
        RecusaItem(U("Este produto não está liberado na tabela de preço ! "), mtWarning);
    // 14. FIFO campaign price.
    const bool campanha = f("ID_CAMPANHA_FIFO")->AsFloat() > 0;
    double fifo = 0;
    if (f("CODIGO_PRODUTO")->AsFloat() > 0 && campanha) {
        fifo = preco("PRECO_FIFO");
        if (fifo > 0 && r4(fifo) > r4(f("VALOR_UNITARIO")->AsFloat())) {
            f("QUANTIDADE")->Clear();
            f("VALOR_UNITARIO")->Clear();
            RecusaItem(Format(U("Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ %.4F ) !"),
                              {fifo}),
                       mtWarning);
        }
    }
    // 15. Price band.
    const double unitario = f("VALOR_UNITARIO")->AsFloat();
    auto recusaFaixa = [&](double referencia) {
        RecusaItem(Format(U("Valor unitário não pode ser menor que %.4F !"), {referencia}), mtWarning,
                   QStringLiteral("DBEdit3"));
    };
    TQuery *par = F_DigitacaoPedido->Q_Parametros;
    const int abaixoTabela = par->Active() && !par->IsEmpty() ? par->FieldByName("ITEM_PEDIDO_ABAIXO_TABELA")->AsInteger() : 0;
    if (abaixoTabela != 0) {
        f("VALOR_UNITARIO_TABELA")->SetAsFloat(preco("PRECO_MINIMO_TABELA"));
    } else if (m->FieldByName("CONDICAO_DESCONTO_ACRESCER")->AsInteger() == 1) {
        if (preco("PRECO_LIBERADO") <= 0) {
            if (r4(preco("PRECO_ACORDO")) > r4(t4(unitario)) && !campanha)
                recusaFaixa(r4(preco("PRECO_ACORDO")));
        } else {
            f("PESO_MINIMO_NEGOCIADO")->SetAsFloat(preco("PESO_MINIMO_NEGOCIADO"));
            if (r4(preco("PRECO_LIBERADO")) > r4(t4(unitario)) && !campanha)
                recusaFaixa(r4(preco("PRECO_LIBERADO")));
        }
    } else if (RetornaConfiguracao(QStringLiteral("utiliza_tabela_preco")).toInt() == 1) {
        if (ppl->FieldByName("TABELA_PRECO_BASE")->AsFloat() != 0) {
            if (ppl->FieldByName("SEQUENCIAL_PRODUTO_BASE")->IsNull())
                RecusaItem(U("O Produto ") + f("CODIGO_PRODUTO")->AsString() + U(" não está informado na Tabela Base ")
                               + ppl->FieldByName("NUMERO_TABELA_BASE")->AsString() + U(" .Verifique!"),
                           mtWarning, QStringLiteral("Codigo_Produto"));
            if (r4(preco("PRECO_BASE")) > r4(t4(unitario))) {
                if (preco("PRECO_LIBERADO") <= 0) {
                    if (preco("PRECO_PROMOCAO") > 0 && r4(preco("PRECO_PROMOCAO")) > r4(unitario) && !campanha)
                        recusaFaixa(r4(preco("PRECO_PROMOCAO")));
                    if (r4(preco("PRECO_TABELA")) > r4(t4(unitario)) && !campanha)
                        recusaFaixa(r4(preco("PRECO_TABELA")));
                } else {
                    f("PESO_MINIMO_NEGOCIADO")->SetAsFloat(preco("PESO_MINIMO_NEGOCIADO"));
                    if (r4(t4(preco("PRECO_LIBERADO"))) > r4(t4(unitario)) && !campanha)
                        recusaFaixa(r4(t4(preco("PRECO_LIBERADO"))));
                }
            }
            f("PESO_MINIMO_NEGOCIADO")->SetAsFloat(preco("PESO_MINIMO_NEGOCIADO"));
            f("VALOR_UNITARIO_TABELA")->SetAsFloat(preco("PRECO_MINIMO_TABELA"));
            f("VALOR_UNITARIO_MINIMO")->SetAsFloat(preco("PRECO_MINIMO"));
        } else {
            if (r4(preco("PRECO_MINIMO")) > r4(unitario) && !campanha)
                recusaFaixa(r4(preco("PRECO_MINIMO")));
            f("VALOR_UNITARIO_TABELA")->SetAsFloat(preco("PRECO_MINIMO_TABELA"));
            f("PESO_MINIMO_NEGOCIADO")->SetAsFloat(preco("PESO_MINIMO_NEGOCIADO"));
            f("VALOR_UNITARIO_MINIMO")->SetAsFloat(preco("PRECO_MINIMO"));
        }
        VerificaPrecoMaximo(r4(preco("PRECO_MAXIMO")), r4(preco("PRECO_LIBERADO")), r4(preco("PRECO_TABELA")), r4(unitario));
    }
    // 16. Table price by the commission composition of the representative.
    const QVariant composicao = RetornaCampo(
        QStringLiteral("erp_fin.representante r, erp_fin.tipo_comissao tc"), QStringLiteral("tc.composicao"),
        QStringLiteral("r.codigo_representante"), m->FieldByName("CODIGO_REPRESENTANTE")->Value(),
        QStringLiteral("tc.id_tipo_comissao = r.id_tipo_comissao"));
    if (composicao.toString() == "O") {
        if (RetornaConfiguracao(QStringLiteral("valor_unitario_tabela_preco")).toString() == "T") {
            Q_Execucao->Close();
            Q_Execucao->SQL.SetText(QStringLiteral(
                "SELECT erp_ven.pkg_tabela_preco__valor_unitario_tabela(:SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_PRODUTO,"
                " :SEQUENCIAL_LINHA, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_CLIENTE, :SEQUENCIAL_REGIAO_VENDA) AS valor_tabela"));
            Q_Execucao->ParamByName("SEQUENCIAL_TABELA_PRECO")->SetAsLargeInt(t);
            Q_Execucao->ParamByName("SEQUENCIAL_PRODUTO")->SetAsLargeInt(f("SEQUENCIAL_PRODUTO")->AsLargeInt());
            Q_Execucao->ParamByName("SEQUENCIAL_LINHA")->SetAsLargeInt(sequencial_linha);
            Q_Execucao->ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsLargeInt());
            Q_Execucao->ParamByName("CODIGO_CLIENTE")->SetAsLargeInt(m->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
            Q_Execucao->ParamByName("SEQUENCIAL_REGIAO_VENDA")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsLargeInt());
            Q_Execucao->Open();
            f("VALOR_UNITARIO_TABELA")->SetAsFloat(Q_Execucao->FieldByName("VALOR_TABELA")->AsFloat());
            Q_Execucao->Close();
        } else {
            f("VALOR_UNITARIO_TABELA")->SetAsFloat(preco("PRECO_MINIMO_TABELA"));
        }
    }
    // 17. Value being added to the order.
    double p = insercao ? f("VALOR_TOTAL")->AsFloat() : f("VALOR_TOTAL")->AsFloat() - antigo("VALOR_TOTAL").toDouble();
    p = pedido::ArredondaCasasDecimais(2, p);
    // 18. Credit, order and day limits.
    if (insercao || p > 0)
        VerificaLimitesCliente(p);
    // 20. Product on the table.
    if (RetornaCampo(QStringLiteral("erp_ven.item_preco"), QStringLiteral("1"), QStringLiteral("sequencial_produto"),
                     f("SEQUENCIAL_PRODUTO")->AsLargeInt(), QStringLiteral("sequencial_tabela_preco = :TABELA"),
                     {{"TABELA", t}})
            .isNull())
        RecusaItem(U("Este produto não pertence à esta tabela! "), mtWarning);
    // 21. Shipped state as stored.
    if (Origem() != "BO") {
        Q_Execucao->Close();
        Q_Execucao->SQL.SetText(QStringLiteral(
            "SELECT i.expedido, i.quantidade_expedido, i.quantidade_peso, count(l.sequencial_item_pedido) AS lotes"
            " FROM erp_ven.item_pedido i LEFT JOIN erp_ven.item_pedido_lote l ON l.sequencial_item_pedido = i.sequencial_item_pedido"
            " WHERE i.sequencial_item_pedido = :ITEM GROUP BY i.expedido, i.quantidade_expedido, i.quantidade_peso"));
        Q_Execucao->ParamByName("ITEM")->SetAsLargeInt(f("SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt());
        Q_Execucao->Open();
        if (!Q_Execucao->IsEmpty() && Q_Execucao->FieldByName("LOTES")->AsInteger() > 0) {
            f("QUANTIDADE_EXPEDIDO")->SetAsVariant(Q_Execucao->FieldByName("QUANTIDADE_EXPEDIDO")->Value());
            f("QUANTIDADE_PESO")->SetAsVariant(Q_Execucao->FieldByName("QUANTIDADE_PESO")->Value());
            f("EXPEDIDO_ITEM")->SetAsVariant(Q_Execucao->FieldByName("EXPEDIDO")->Value());
        } else {
            f("QUANTIDADE_EXPEDIDO")->SetAsFloat(0);
            f("QUANTIDADE_PESO")->SetAsFloat(0);
            f("EXPEDIDO_ITEM")->SetAsInteger(0);
        }
        Q_Execucao->Close();
    }
    // 22, 23. Shipped flag.
    if (quantidade > ed.Quantidade)
        f("EXPEDIDO_ITEM")->SetAsInteger(0);
    if (!F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual) {
        if (f("MODO_EMBARQUE")->AsString() == "B")
            f("EXPEDIDO_ITEM")->SetAsInteger(1);
        else if (f("MODO_EMBARQUE")->AsString() == "L" && f("QUANTIDADE_EXPEDIDO")->AsFloat() == 0
                 && f("QUANTIDADE_PESO")->AsFloat() == 0)
            f("EXPEDIDO_ITEM")->SetAsInteger(0);
    }
    // 24. Unit price: the campaign price, else the price cut to 4 decimals.
    if (f("VALOR_UNITARIO")->AsFloat() < fifo && campanha)
        f("VALOR_UNITARIO")->SetAsFloat(fifo);
    else
        f("VALOR_UNITARIO")->SetAsFloat(t4(f("VALOR_UNITARIO")->AsFloat()));
    // 25.
    if (f("VALOR_UNITARIO")->AsFloat() == 0)
        RecusaItem(U("O item está com o valor unitário zerado. Verifique!"), mtError, QStringLiteral("DBEdit3"));
    // 26. Billing product.
    if (f("CODIGO_PRODUTO_FATURAMENTO")->IsNull() || f("CODIGO_PRODUTO_FATURAMENTO")->AsString().isEmpty())
        f("SEQUENCIAL_PRODUTO_FATURAMENTO")->Clear();
    else
        f("SEQUENCIAL_PRODUTO_FATURAMENTO")
            ->SetAsVariant(RetornaCampo(QStringLiteral("erp_ven.produto"), QStringLiteral("sequencial_produto"),
                                        QStringLiteral("codigo_produto"), f("CODIGO_PRODUTO_FATURAMENTO")->AsString()));
    // 28.
    if (ed.vVisualizaCriterioFat == 1 && !f("UNIDADE_MEDIDA_FATURAMENTO")->AsString().isEmpty()
        && f("UNIDADE_MEDIDA_FATURAMENTO")->AsString() == ed.vUnidadeMedida)
        RecusaItem(U("A unidade de medida do critério de faturamento tem que ser diferente da unidade de medida informada no "
                     "folder geral opção \"Tipo de Medida\"."),
                   mtError, QStringLiteral("DBEdit6"));
    // 29, 30.
    if (ed.VerificaExpedicao)
        ed.VerificaExpedicao();
    if (!insercao && Origem() != "BO" && ed.ValidaPermissaoComissao && !ed.ValidaPermissaoComissao())
        Abort();
    // 31. Grouped orders: a grouped order (or the order a grouping produced) keeps its items.
    const bool alterouItem = mudou("SEQUENCIAL_PRODUTO_FATURAMENTO") || mudou("UNIDADE_MEDIDA_FATURAMENTO")
                             || mudou("QUANTIDADE_FATURAMENTO") || mudou("VALOR_UNITARIO_FATURAMENTO")
                             || mudou("SEQUENCIAL_PRODUTO") || mudou("QUANTIDADE")
                             || (mudou("VALOR_UNITARIO") && ed.vVisualizaCriterioFat == 1);
    if (alterouItem && RetornaConfiguracao(QStringLiteral("utiliza_pedido_plataforma")).toString() == "1") {
        const qint64 pedido = m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
        Q_Execucao->Close();
        if (RetornaCampo(QStringLiteral("erp_ven.pedido"), QStringLiteral("pedido_plataforma"),
                         QStringLiteral("sequencial_pedido"), pedido).toInt() == 1) {
            Q_Execucao->SQL.SetText(QStringLiteral(
                "SELECT coalesce((SELECT count(*) FROM erp_ven.distribuicao_pedido d"
                "   JOIN erp_ven.item_distribuicao_pedido i ON i.id_distribuicao_pedido = d.id_distribuicao_pedido"
                "  WHERE i.sequencial_pedido = :PEDIDO), 0) AS tem_distribuicao,"
                " coalesce((SELECT count(*) FROM erp_ven.distribuicao_pedido d"
                "   JOIN erp_ven.item_distribuicao_pedido i ON i.id_distribuicao_pedido = d.id_distribuicao_pedido"
                "   LEFT JOIN erp_mat.nota_saida n ON n.sequencial_pedido = d.sequencial_pedido"
                "  WHERE i.sequencial_pedido = :PEDIDO AND coalesce(n.situacao, 'X') <> 'C'), 0) AS tem_nota"));
            Q_Execucao->ParamByName("PEDIDO")->SetAsLargeInt(pedido);
            Q_Execucao->Open();
            const bool agrupado = Q_Execucao->FieldByName("TEM_DISTRIBUICAO")->AsInteger() != 0
                                  && Q_Execucao->FieldByName("TEM_NOTA")->AsInteger() == 1;
            Q_Execucao->Close();
            if (agrupado) {
                MessageDlg(U("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!"),
                           mtError, {mbOK});
                Abort();
            }
        } else {
            Q_Execucao->SQL.SetText(QStringLiteral(
                "SELECT count(*) AS qtde FROM erp_ven.distribuicao_pedido WHERE sequencial_pedido = :PEDIDO"));
            Q_Execucao->ParamByName("PEDIDO")->SetAsLargeInt(pedido);
            Q_Execucao->Open();
            const bool gerado = Q_Execucao->FieldByName("QTDE")->AsInteger() > 0;
            Q_Execucao->Close();
            if (gerado) {
                MessageDlg(U("Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. É necessário "
                             "Desfazer o Agrupamento para efetuar a alteração!"),
                           mtError, {mbOK});
                Abort();
            }
        }
    }
    // 32. Invoiced order.
    if (RetornaCampo(QStringLiteral("erp_ven.pedido"), QStringLiteral("situacao"), QStringLiteral("sequencial_pedido"),
                     m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt())
            .toString()
        == "F") {
        MessageDlg(U("Alteração não permitida! O Pedido já foi faturado!"), mtError, {mbOK});
        Abort();
    }
    // 34. Items per invoice.
    if (v_codigo_pais_empresa == 5860 && v_total_itens_nota > 0) {
        const double n = RetornaCampo(QStringLiteral("erp_ven.item_pedido"), QStringLiteral("count(1)"),
                                      QStringLiteral("sequencial_pedido"), m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt(),
                                      QStringLiteral("sequencial_item_pedido <> :ITEM"),
                                      {{"ITEM", f("SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt()}})
                             .toDouble()
                         + 1;
        if (n > v_total_itens_nota) {
            MessageDlg(U("Este pedido excedeu o total de ") + QString::number(v_total_itens_nota, 'f', 0)
                           + U(" itens! Por favor, gere um novo pedido! "),
                       mtError, {mbOK});
            Abort();
        }
    }
    // 35. The client's purchase-order references.
    if (vExigeInfPedidoCompraXML == 1) {
        if (f("CODIGO_ITEM_PEDIDO_CLIENTE")->AsFloat() <= 0)
            RecusaItem(U("ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!"), mtWarning,
                       QStringLiteral("edtItemPedidoCliente"));
        if (f("CODIGO_PRODUTO_CLIENTE")->AsString().isEmpty())
            RecusaItem(U("ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!"), mtWarning,
                       QStringLiteral("edtCodigoProdutoCliente"));
    }
    // 36. Auxiliary quantity.
    if (vExigeInfQtdeAuxiliar == 1 && f("MODO_EMBARQUE")->AsString() == "B" && f("QUANTIDADE_AUXILIAR")->AsFloat() <= 0)
        RecusaItem(U("ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!"), mtWarning,
                   QStringLiteral("DBEdit10"));
    // 37, 38. Derived columns and the stored unit code.
    if (tipoUnidade == "P" && ed.xPeso > 0)
        f("PESO_MEDIO_ESTOQUE")->SetAsFloat(ed.xPeso);
    f("QUANTIDADE_ITEM")->SetAsFloat(qtdeItem);
    f("PESO_ITEM")->SetAsFloat(porUnidade ? pesoItem : quantidade);
    if (tipoUnidade == "KG")
        f("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("P"));
    else if (tipoUnidade == "UN")
        f("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("U"));
    // 19. The order total takes the item's value only once every check has passed, so a refused
    // attempt never counts in it.
    if (m->State() == dsBrowse)
        m->Edit();
    m->FieldByName("VALOR_TOTAL")->SetAsFloat(
        pedido::ArredondaCasasDecimais(2, m->FieldByName("VALOR_TOTAL")->AsFloat() + p));
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterPost(TDataSet *)
{
    const double quantidadeGravada = Q_Item_Pedido->FieldByName("QUANTIDADE")->OldValue().toDouble();
    GravaPendentesItens(Q_Item_Pedido);
    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
    TQuery *m = M();
    // Shortages become automatic cuts: the user is told, the item stays as saved.
    TQuery *par = F_DigitacaoPedido->Q_Parametros;
    if (EditorItem && par->Active() && !par->IsEmpty() && par->FieldByName("CORTE_AUTOMATICO_PEDIDO")->AsInteger() == 1
        && Q_Item_Pedido->FieldByName("MODO_EMBARQUE")->AsString() == "L") {
        const bool porUnidade = Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == "U";
        double disponivel = !EditorItem->TemEstoqueVenda ? 0
                            : porUnidade                 ? EditorItem->DisponivelCaixa
                                                         : EditorItem->DisponivelPeso;
        if (modifica_item)
            disponivel += quantidadeGravada;
        if (Q_Item_Pedido->FieldByName("QUANTIDADE")->AsFloat() > disponivel)
            MessageDlg(U("Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de pedidos!"),
                       mtInformation, {mbOK});
    }
    if (m->FieldByName("DISTRIBUICAO_REDE")->AsInteger() == 1) {
        // Every item of a distributed order has its distribution row, with the stores of the
        // order's other rows.
        QStringList colunas, copia;
        for (int n = 1; n <= 50; ++n) {
            colunas << QStringLiteral("codigo_cliente_%1").arg(n);
            copia << QStringLiteral("o.codigo_cliente_%1").arg(n);
        }
        TTransactionScope transacao(m->Database());
        Q_Execucao->Close();
        Q_Execucao->SQL.SetText(
            QStringLiteral("INSERT INTO erp_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, sequencial_item_pedido, %1)"
                           " SELECT nextval('erp_ven.sq_pedido_distribuicao_rede'), :ITEM, %2"
                           " FROM (SELECT 1) x LEFT JOIN LATERAL (SELECT d.* FROM erp_ven.pedido_distribuicao_rede d"
                           " JOIN erp_ven.item_pedido i ON i.sequencial_item_pedido = d.sequencial_item_pedido"
                           " WHERE i.sequencial_pedido = :PEDIDO ORDER BY d.id_pedido_distribuicao_rede LIMIT 1) o ON true"
                           " WHERE NOT EXISTS (SELECT 1 FROM erp_ven.pedido_distribuicao_rede e WHERE e.sequencial_item_pedido = :ITEM)")
                .arg(colunas.join(", "), copia.join(", ")));
        Q_Execucao->ParamByName("ITEM")->SetAsLargeInt(Q_Item_Pedido->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt());
        Q_Execucao->ParamByName("PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
        Q_Execucao->ExecSQL();
        transacao.Commit();
    }
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeDelete(TDataSet *)
{
    TQuery *m = M();
    old_sequencial_produto = Q_Item_Pedido->FieldByName("SEQUENCIAL_PRODUTO")->AsFloat();
    const double valor = Q_Item_Pedido->FieldByName("VALOR_TOTAL")->AsFloat();
    GravaEMantemEdicao();
    if (m->State() == dsBrowse)
        m->Edit();
    m->FieldByName("VALOR_TOTAL")->SetAsFloat(pedido::ArredondaCasasDecimais(2, m->FieldByName("VALOR_TOTAL")->AsFloat() - valor));
    TTransactionScope transacao(m->Database());
    for (const char *tabela : {"erp_ven.item_pedido_exportacao", "erp_ven.pedido_distribuicao_rede"}) {
        Q_Execucao->Close();
        Q_Execucao->SQL.SetText(QStringLiteral("DELETE FROM %1 WHERE sequencial_item_pedido = :ITEM").arg(QString::fromLatin1(tabela)));
        Q_Execucao->ParamByName("ITEM")->SetAsLargeInt(Q_Item_Pedido->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt());
        Q_Execucao->ExecSQL();
    }
    transacao.Commit();
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterDelete(TDataSet *)
{
    GravaPendentesItens(Q_Item_Pedido);
    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
}

// ---- credit, order and day limits ----------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::AtualizaCreditoCliente()
{
    TQuery *m = M();
    Q_Credito_Cliente->Close();
    AbreCliente();
    if (Q_Cliente->IsEmpty())
        return;
    TQuery *c = Q_Credito_Cliente;
    // The live figures, or those of the replicated history, refreshed once per showing.
    const bool replicado = vUtilizaLimiteCreditoRpl.toInt() == 1;
    const QString sql = QString::fromUtf8(replicado ? SqlCreditoClienteRPL : SqlCreditoCliente);
    if (c->SQL.Text() != sql)
        c->SQL.SetText(sql);
    if (replicado && !vExecutouAtualizacaoLimiteCredCliente
        && !m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->AsString().trimmed().isEmpty()) {
        AtualizaHistoricoCredito(Q_Cliente->FieldByName("CODIGO_CLIENTE")->AsLargeInt(),
                                 m->FieldByName("CODIGO_EMPRESA")->AsLargeInt());
        vExecutouAtualizacaoLimiteCredCliente = true;
    }
    c->ParamByName("CODIGO_CLIENTE")->SetAsLargeInt(Q_Cliente->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
    if (replicado)
        c->ParamByName("sequencial_pedido")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
    c->ParamByName("data_entrega")->SetAsVariant(m->FieldByName("DATA_ENTREGA")->Value());
    c->ParamByName("sequencial_condicao_pagamento")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsLargeInt());
    c->ParamByName("codigo_empresa")->SetAsLargeInt(m->FieldByName("CODIGO_EMPRESA")->AsLargeInt());
    c->ParamByName("sequencial_categoria_pedido")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsLargeInt());
    c->Open();
    if (c->IsEmpty())
        return;
    const QString formato = QStringLiteral("#,###,###,##0.00");
    for (const char *campo : {"VALOR_LIMITE_PEDIDO_REDE", "VALOR_LIMITE_PEDIDO", "VALOR_DEBITO_TOTAL", "VALOR_CREDITO_TOTAL",
                              "VALOR_DISPONIVEL", "VALOR_DISPONIVEL_EXIBICAO", "VALOR_DEBITO_FINANCEIRO",
                              "VALOR_TOLERANCIA_CTG", "VALOR_DEBITO_PEDIDOS_PENDENTES", "VALOR_DEBITO_PED_EXIBICAO"})
        c->FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(formato);
    lblValorLimitePedido->SetCaption(c->FieldByName("VALOR_LIMITE_PEDIDO")->DisplayText());
    lblValorCredito->SetCaption(c->FieldByName("VALOR_CREDITO_TOTAL")->DisplayText());
    lblValorDebito->SetCaption(c->FieldByName("VALOR_DEBITO_FINANCEIRO")->DisplayText());
    lblValorPendentes->SetCaption(c->FieldByName("VALOR_DEBITO_PED_EXIBICAO")->DisplayText());
    lblValorDisponivel->SetCaption(c->FieldByName("VALOR_DISPONIVEL_EXIBICAO")->DisplayText());
    lblValorDisponivel->SetFontColor(c->FieldByName("VALOR_DISPONIVEL")->AsFloat() <= 0 ? clRed : clNavy);
    // The note of the replicated figures: red while they could not be refreshed.
    QPalette paleta = dbObsAtualizacaoLimiteCredito->palette();
    paleta.setColor(QPalette::Text, c->FieldByName("SITUACAO_ATUALIZACAO")->AsInteger() != 0 ? Qt::black : Qt::red);
    dbObsAtualizacaoLimiteCredito->setPalette(paleta);
    // A client analysed by the outside credit supplier: no refresh and no request here.
    const bool analiseExterna = c->FieldByName("FORMA_ANALISE_CREDITO")->AsInteger() == 2;
    dbObsAtualizacaoLimiteCredito->SetVisible(replicado && !analiseExterna);
    btnAtualizaLimiteCredito->SetVisible(replicado && !analiseExterna);
    if (analiseExterna)
        B_SolicitaCredito->SetVisible(false);
    else
        ValidaBotaoSolicitaCredito();
    MostraLogoAnaliseCredito(analiseExterna ? c->FieldByName("CODIGO_CLIENTE")->Value() : QVariant());
}

void TF_DigitacaoPedidoDetalhe::MostraLogoAnaliseCredito(const QVariant &cliente)
{
    Q_LogoAnaliseCredito->Close();
    imgLogoAnaliseCredito->setPixmap(QPixmap());
    if (!cliente.isValid() || cliente.isNull()) {
        pnlLogoAnaliseCredito->SetVisible(false);
        return;
    }
    Q_LogoAnaliseCredito->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsVariant(cliente);
    Q_LogoAnaliseCredito->Open();
    QPixmap logo;
    if (!Q_LogoAnaliseCredito->IsEmpty())
        logo.loadFromData(Q_LogoAnaliseCredito->FieldByName(QStringLiteral("SUPPLIER_LOGOTIPO"))->AsBytes());
    imgLogoAnaliseCredito->setPixmap(logo);  // a missing or unreadable picture leaves the panel empty
    pnlLogoAnaliseCredito->SetVisible(true);
}

int TF_DigitacaoPedidoDetalhe::PausaAtualizacaoCreditoMs = 1000;

bool TF_DigitacaoPedidoDetalhe::AtualizaHistoricoCredito(qint64 codigoCliente, qint64 empresa)
{
    // The central site may be busy: three tries, a pause after each failure.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        try {
            TQuery q;
            q.SQL.SetText(QStringLiteral("SELECT erp_ven.atualiza_hist_credito_cliente(:P_CODIGO_CLIENTE, :P_EMPRESA_LOCAL) AS p_atualizou"));
            q.ParamByName(QStringLiteral("P_CODIGO_CLIENTE"))->SetAsLargeInt(codigoCliente);
            q.ParamByName(QStringLiteral("P_EMPRESA_LOCAL"))->SetAsLargeInt(empresa);
            TTransactionScope transacao(q.Database());
            q.Open();
            const bool atualizou = q.FieldByName(QStringLiteral("P_ATUALIZOU"))->AsInteger() == 1;
            q.Close();
            transacao.Commit();
            if (atualizou)
                return true;
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            qWarning("atualiza_hist_credito_cliente: %s", e.what());
            QThread::msleep(static_cast<unsigned long>(PausaAtualizacaoCreditoMs));
        }
    }
    return false;
}

void TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick(TObject *)
{
    if (MessageDlg(U("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?"), mtWarning,
                   {mbYes, mbNo}) != mrYes)
        return;
    if (M()->FieldByName("CODIGO_CLIENTE")->AsString().trimmed().isEmpty()) {
        MessageDlg(U("É necessário informar o cliente para poder atualizar a Situação !!"), mtWarning, {mbOK});
        try {
            if (DBEdit4->CanFocus())
                DBEdit4->SetFocus();
        } catch (...) {
        }
        return;
    }
    if (vExecutouAtualizacaoLimiteCredCliente
        && MessageDlg(U("O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar os dados "
                        "novamente?"),
                      mtWarning, {mbYes, mbNo}) == mrYes)
        vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::ExibeCreditoRede()
{
    const bool rede = Q_Cliente->Active() && !Q_Cliente->IsEmpty() && !Q_Cliente->FieldByName("CGC_MATRIZ")->IsNull()
                      && Q_Cliente->FieldByName("IGNORAR_LIMITE_CREDITO_MATRIZ")->AsInteger() != 1;
    if (rede) {
        ckbDistribuicaoRede->SetEnabled(M()->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull());
    } else {
        if (ckbDistribuicaoRede->Checked())
            ckbDistribuicaoRede->SetChecked(false);
        ckbDistribuicaoRede->SetEnabled(false);
    }
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(double valorPendente, bool atualizaItem)
{
    TQuery *m = M();
    if (m->FieldByName("TIPO_ESPECIE_COBRANCA")->AsString() == "CT")
        return false;
    if (!Q_Credito_Cliente->Active() || vUtilizaLimiteCreditoRpl.toInt() == 0)
        AtualizaCreditoCliente();
    if (!Q_Credito_Cliente->Active() || Q_Credito_Cliente->IsEmpty())
        throw Exception(U("Não foi possível ler o limite de crédito do cliente."));
    const double disponivel = Q_Credito_Cliente->FieldByName("VALOR_DISPONIVEL")->AsFloat();
    if (atualizaItem) {
        if (Q_Item_Pedido->State() != dsEdit && Q_Item_Pedido->State() != dsInsert)
            Q_Item_Pedido->Edit();
        Q_Item_Pedido->FieldByName("LIMITE_CREDITO_CLIENTE")->SetAsFloat(disponivel);
    }
    Q_Categoria->Close();
    Q_Categoria->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsLargeInt());
    Q_Categoria->Open();
    return !Q_Categoria->IsEmpty() && Q_Categoria->FieldByName("BLOQUEIO_POR_LIMITE")->AsInteger() == 1
           && Q_Credito_Cliente->FieldByName("BLOQUEIO_LIMITE_CLIENTE")->AsInteger() == 1
           && pedido::ArredondaCasasDecimais(2, valorPendente) > pedido::ArredondaCasasDecimais(2, disponivel);
}

namespace {
// The limit in force, read from the credit picture; raises when it cannot be read.
double LeLimite(TQuery *credito)
{
    if (!credito->Active() || credito->IsEmpty())
        throw Exception(QStringLiteral("sem situação de crédito do cliente"));
    TField *limite = credito->FieldByName(QStringLiteral("VALOR_LIMITE_PEDIDO"));
    TField *rede = credito->FieldByName(QStringLiteral("VALOR_LIMITE_PEDIDO_REDE"));
    return pedido::LimiteEmVigor(limite->AsFloat(), rede->AsFloat());
}
}  // namespace

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(double valorPendente)
{
    ErroLeituraLimite.clear();
    if (M()->FieldByName("TIPO_ESPECIE_COBRANCA")->AsString() == "CT")
        return false;
    double limite;
    try {
        if (!Q_Credito_Cliente->Active())
            AtualizaCreditoCliente();
        limite = LeLimite(Q_Credito_Cliente);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // A limit that cannot be read holds the order back instead of letting it through.
        ErroLeituraLimite = QString::fromUtf8(e.what());
        return true;
    }
    return pedido::ExcedeLimitePedido(limite, pedido::ArredondaCasasDecimais(2, M()->FieldByName("VALOR_TOTAL")->AsFloat()),
                                      valorPendente);
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteDia(double valorPendente)
{
    ErroLeituraLimite.clear();
    TQuery *m = M();
    double limite, totalDia;
    try {
        if (!Q_Credito_Cliente->Active())
            AtualizaCreditoCliente();
        limite = LeLimite(Q_Credito_Cliente);
        Q_Pedidos_Dia->Close();
        Q_Pedidos_Dia->ParamByName("P_CODIGO_CLIENTE")->SetAsLargeInt(Q_Cliente->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
        Q_Pedidos_Dia->ParamByName("P_SEQUENCIAL_PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
        Q_Pedidos_Dia->ParamByName("P_DATA_EMISSAO")->SetAsVariant(QDateTime(m->FieldByName("DATA_EMISSAO")->Value().toDateTime().date(), QTime(0, 0)));
        Q_Pedidos_Dia->ParamByName("LIMITE_REDE")->SetAsFloat(Q_Credito_Cliente->FieldByName("VALOR_LIMITE_PEDIDO_REDE")->AsFloat());
        Q_Pedidos_Dia->Open();
        totalDia = Q_Pedidos_Dia->FieldByName("VALOR_TOTAL")->AsFloat();
        Q_Pedidos_Dia->Close();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        ErroLeituraLimite = QString::fromUtf8(e.what());
        return true;
    }
    return pedido::ExcedeLimiteDia(limite, totalDia, pedido::ArredondaCasasDecimais(2, m->FieldByName("VALOR_TOTAL")->AsFloat()),
                                   valorPendente);
}

void TF_DigitacaoPedidoDetalhe::VerificaLimitesCliente(double valorPendente)
{
    Q_Credito_Cliente->Close();
    AbreCliente();
    auto recusa = [this](const QString &texto) {
        MessageBox(texto, U(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        if (EditorItem && EditorItem->FocaEditAposMensagem)
            EditorItem->FocaEditAposMensagem({});
        Abort();
    };
    bool excedeCredito;
    try {
        excedeCredito = UltrapassouLimiteCredito(valorPendente, true);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // A credit limit that cannot be read holds the value back.
        recusa(U("Não foi possível ler o limite de Crédito do Cliente ! O valor não pode ser incluído.\r")
               + QString::fromUtf8(e.what()));
    }
    if (excedeCredito)
        recusa(U("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"));
    const bool porDia = !Q_Cliente->IsEmpty() && Q_Cliente->FieldByName("TIPO_LIMITE_PEDIDO")->AsString() == "D";
    const bool excede = porDia ? UltrapassouLimiteDia(valorPendente) : UltrapassouLimitePedido(valorPendente);
    if (excede && !ErroLeituraLimite.isEmpty())
        recusa((porDia ? U("Não foi possível ler o limite por Dia do Cliente ! ") : U("Não foi possível ler o limite por Pedido do Cliente ! "))
               + U("O valor não pode ser incluído.\r") + ErroLeituraLimite);
    if (excede)
        recusa(porDia ? U("Valor do Pedido Ultrapassou o limite por Dia do Cliente !")
                      : U("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));
}

// ---- store-network distribution --------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick(TObject *)
{
    if (!ckbDistribuicaoRede->isEnabled())
        return;
    TQuery *m = M();
    if (EmEdicaoPedido())
        m->FieldByName("DISTRIBUICAO_REDE")->SetAsInteger(ckbDistribuicaoRede->Checked() ? 1 : 0);
    if (ckbDistribuicaoRede->Checked()) {
        tabDistribuicaoRede->SetTabVisible(true);
        Q_ItemDistribuicaoRede->Close();
        Q_ItemDistribuicaoRede->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
        Q_ItemDistribuicaoRede->Open();
    } else {
        Q_ItemDistribuicaoRede->Close();
        tabDistribuicaoRede->SetTabVisible(false);
    }
}

void TF_DigitacaoPedidoDetalhe::PreparaDistribuicaoRede()
{
    TQuery *m = M();
    const qint64 seq = m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
    TTransactionScope transacao(m->Database());
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QStringLiteral(
        "INSERT INTO erp_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, sequencial_item_pedido)"
        " SELECT nextval('erp_ven.sq_pedido_distribuicao_rede'), i.sequencial_item_pedido FROM erp_ven.item_pedido i"
        " WHERE i.sequencial_pedido = :PEDIDO AND NOT EXISTS (SELECT 1 FROM erp_ven.pedido_distribuicao_rede d"
        " WHERE d.sequencial_item_pedido = i.sequencial_item_pedido)"));
    Q_Execucao->ParamByName("PEDIDO")->SetAsLargeInt(seq);
    Q_Execucao->ExecSQL();
    if (m->FieldByName("SITUACAO")->AsString() != "C") {
        Q_LocalizaColuna->Close();
        Q_LocalizaColuna->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(seq);
        Q_LocalizaColuna->Open();
        for (Q_LocalizaColuna->First(); !Q_LocalizaColuna->Eof(); Q_LocalizaColuna->Next()) {
            const int coluna = Q_LocalizaColuna->FieldByName("COLUNA")->AsInteger();
            if (coluna < 1 || coluna > 50)
                continue;
            TQuery alinha;
            alinha.SQL.SetText(QStringLiteral("UPDATE erp_ven.pedido_distribuicao_rede SET codigo_cliente_%1 = :LOJA"
                                              " WHERE sequencial_item_pedido IN (SELECT sequencial_item_pedido"
                                              " FROM erp_ven.item_pedido WHERE sequencial_pedido = :PEDIDO)")
                                   .arg(coluna));
            alinha.ParamByName("LOJA")->SetAsLargeInt(Q_LocalizaColuna->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
            alinha.ParamByName("PEDIDO")->SetAsLargeInt(seq);
            alinha.ExecSQL();
        }
        Q_LocalizaColuna->Close();
    }
    transacao.Commit();
}

void TF_DigitacaoPedidoDetalhe::MontaGridDistribuicaoRede()
{
    PreparaDistribuicaoRede();
    Q_ItemDistribuicaoRede->Close();
    Q_ItemDistribuicaoRede->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(M()->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
    Q_ItemDistribuicaoRede->Open();
    cxGridDistribuicaoRede->ClearColumns();
    cxGridDistribuicaoRede->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"));
    cxGridDistribuicaoRede->AddColumn(QStringLiteral("DESCRICAO"), U("Descrição"));
    cxGridDistribuicaoRede->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"));
    cxGridDistribuicaoRede->AddColumn(QStringLiteral("TIPO_UNIDADE_MEDIDA"), QStringLiteral("Und."));
    cxGridDistribuicaoRede->AddColumn(QStringLiteral("TOTAL_DISTRIBUIDO"), QStringLiteral("Total   Distribuido"));
    if (Q_ItemDistribuicaoRede->IsEmpty())
        return;
    for (int n = 1; n <= 50; ++n) {
        TField *loja = Q_ItemDistribuicaoRede->FieldByName(QStringLiteral("CODIGO_CLIENTE_%1").arg(n));
        if (loja->IsNull())
            continue;
        const QString nome = Q_ItemDistribuicaoRede->FieldByName(QStringLiteral("NOME_FANTASIA_%1").arg(n))->AsString().left(11);
        cxGridDistribuicaoRede->AddColumn(QStringLiteral("QUANTIDADE_%1").arg(n), loja->AsString() + "\n" + nome);
    }
}

double TF_DigitacaoPedidoDetalhe::calculaTotalDistribuido(const QVariant &novoValor, int coluna)
{
    if (!Q_ItemDistribuicaoRede->Active() || Q_ItemDistribuicaoRede->IsEmpty())
        return 0;
    const double novo = novoValor.toString().trimmed().isEmpty() ? 0 : novoValor.toDouble();
    double total = 0;
    for (int n = 1; n <= 50; ++n)
        total += n == coluna ? novo : Q_ItemDistribuicaoRede->FieldByName(QStringLiteral("QUANTIDADE_%1").arg(n))->AsFloat();
    return total;
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeBeforePost(TDataSet *)
{
    const double total = calculaTotalDistribuido(Q_ItemDistribuicaoRede->FieldByName("QUANTIDADE_1")->Value(), 1);
    if (RoundTo(Q_ItemDistribuicaoRede->FieldByName("QUANTIDADE")->AsFloat(), -3) < RoundTo(total, -3)) {
        MessageDlg(U("Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. Por "
                     "favor verifique."),
                   mtError, {mbOK});
        Abort();
    }
    Q_ItemDistribuicaoRede->FieldByName("TOTAL_DISTRIBUIDO")->SetAsFloat(total);
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterPost(TDataSet *) { GravaPendentesItens(Q_ItemDistribuicaoRede); }

void TF_DigitacaoPedidoDetalhe::GravaLojasSelecionadas(const QList<qint64> &adicionadas, const QList<qint64> &removidas)
{
    TQuery *m = M();
    const qint64 seq = m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
    TTransactionScope transacao(m->Database());
    auto executa = [this](const QString &sql, const QVariantMap &valores) {
        Q_Execucao->Close();
        Q_Execucao->SQL.SetText(sql);
        for (auto it = valores.begin(); it != valores.end(); ++it)
            Q_Execucao->ParamByName(it.key())->SetAsVariant(it.value());
        Q_Execucao->ExecSQL();
    };
    const QString itensDoPedido = QStringLiteral(
        "sequencial_item_pedido IN (SELECT sequencial_item_pedido FROM erp_ven.item_pedido WHERE sequencial_pedido = :PEDIDO)");
    // Which stores stand in which column now.
    QMap<int, qint64> colunas;
    Q_LocalizaColuna->Close();
    Q_LocalizaColuna->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(seq);
    Q_LocalizaColuna->Open();
    for (Q_LocalizaColuna->First(); !Q_LocalizaColuna->Eof(); Q_LocalizaColuna->Next())
        colunas[Q_LocalizaColuna->FieldByName("COLUNA")->AsInteger()] = Q_LocalizaColuna->FieldByName("CODIGO_CLIENTE")->AsLargeInt();
    Q_LocalizaColuna->Close();
    for (qint64 loja : removidas) {
        const int coluna = colunas.key(loja, 0);
        colunas.remove(coluna);
    }
    QList<qint64> restantes;
    for (qint64 loja : colunas)
        restantes << loja;
    if (restantes.isEmpty() && adicionadas.isEmpty()) {
        executa(QStringLiteral("DELETE FROM erp_ven.pedido_distribuicao_rede WHERE ") + itensDoPedido, {{"PEDIDO", seq}});
        transacao.Commit();
        return;
    }
    executa(QStringLiteral("INSERT INTO erp_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, sequencial_item_pedido)"
                           " SELECT nextval('erp_ven.sq_pedido_distribuicao_rede'), i.sequencial_item_pedido"
                           " FROM erp_ven.item_pedido i WHERE i.sequencial_pedido = :PEDIDO AND NOT EXISTS"
                           " (SELECT 1 FROM erp_ven.pedido_distribuicao_rede d WHERE d.sequencial_item_pedido = i.sequencial_item_pedido)"),
            {{"PEDIDO", seq}});
    for (qint64 loja : removidas) {
        for (int n = 1; n <= 50; ++n)
            executa(QStringLiteral("UPDATE erp_ven.pedido_distribuicao_rede SET codigo_cliente_%1 = NULL"
                                   " WHERE codigo_cliente_%1 = :LOJA AND %2").arg(n).arg(itensDoPedido),
                    {{"LOJA", loja}, {"PEDIDO", seq}});
    }
    for (qint64 loja : adicionadas) {
        if (colunas.key(loja, 0) != 0)
            continue;
        int livre = 0;
        for (int n = 1; n <= 50 && !livre; ++n)
            if (!colunas.contains(n))
                livre = n;
        if (!livre)
            throw Exception(U("ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique."));
        colunas[livre] = loja;
        executa(QStringLiteral("UPDATE erp_ven.pedido_distribuicao_rede SET codigo_cliente_%1 = :LOJA WHERE %2")
                    .arg(livre).arg(itensDoPedido),
                {{"LOJA", loja}, {"PEDIDO", seq}});
    }
    transacao.Commit();
}

// ---- product cuts ------------------------------------------------------------------------------

bool TF_DigitacaoPedidoDetalhe::PermiteCortarItem(const QString &, double idItem)
{
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QStringLiteral(
        "SELECT p.codigo_produto || ' - ' || p.nome AS produto, count(l.sequencial_item_pedido) AS lotes"
        " FROM erp_ven.item_pedido i JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
        " LEFT JOIN erp_ven.item_pedido_lote l ON l.sequencial_item_pedido = i.sequencial_item_pedido"
        " WHERE i.sequencial_item_pedido = :ITEM GROUP BY p.codigo_produto, p.nome"));
    Q_Execucao->ParamByName("ITEM")->SetAsLargeInt(qint64(idItem));
    Q_Execucao->Open();
    const bool emExpedicao = !Q_Execucao->IsEmpty() && Q_Execucao->FieldByName("LOTES")->AsInteger() > 0;
    const QString produto = Q_Execucao->IsEmpty() ? QString() : Q_Execucao->FieldByName("PRODUTO")->AsString();
    Q_Execucao->Close();
    if (!emExpedicao)
        return true;
    MessageDlg(U("ATENÇÃO: O produto ") + produto
                   + U(" encontra-se em expedição! Não será possível realizar o corte de produtos."),
               mtInformation, {mbOK});
    return false;
}

void TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick(TObject *)
{
    if (!btnCortarProdutoPedido->isEnabled() || Q_Item_Pedido->IsEmpty())
        return;
    if (!PermiteCortarItem(Q_Item_Pedido->FieldByName("NOME")->AsString(),
                           Q_Item_Pedido->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsFloat()))
        return;
    auto *dialogo = CreateForm<TF_DigitacaoPedidoCorteProduto>(this, this);
    try {
        dialogo->ShowModal();
    } catch (...) {
        dialogo->Release();
        AbreItens();
        AtualizaCreditoCliente();
        throw;
    }
    dialogo->Release();
    AbreItens();
    AtualizaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick(TObject *)
{
    if (!btnListaCortesProdutos->isEnabled())
        return;
    auto *lista = CreateForm<TF_DigitacaoPedidoListaCortesProdutos>(this, this);
    try {
        lista->ShowModal();
    } catch (...) {
        lista->Release();
        AbreItens();
        AtualizaCreditoCliente();
        throw;
    }
    lista->Release();
    AbreItens();
    AtualizaCreditoCliente();
}

// ---- re-invoicing items -----------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::Q_IncluirItemRefaturamentoBeforePost(TDataSet *)
{
    TQuery *r = Q_IncluirItemRefaturamento;
    TQuery *m = M();
    const double valor = pedido::ArredondaCasasDecimais(
        2, r->FieldByName("QUANTIDADE")->AsFloat() * r->FieldByName("VALOR_UNITARIO")->AsFloat());
    // A refusal leaves the row for the caller to cancel.
    if (r->State() == dsInsert && valor > 0)
        VerificaLimitesCliente(valor);
    if (m->State() == dsBrowse)
        m->Edit();
    m->FieldByName("VALOR_TOTAL")->SetAsFloat(pedido::ArredondaCasasDecimais(2, m->FieldByName("VALOR_TOTAL")->AsFloat() + valor));
}

void TF_DigitacaoPedidoDetalhe::Q_IncluirItemRefaturamentoAfterPost(TDataSet *) { GravaPendentesItens(Q_IncluirItemRefaturamento); }

void TF_DigitacaoPedidoDetalhe::btnDestinosClick(TObject *)
{
    GravaEMantemEdicao();
    auto *lojas = CreateForm<TF_DigitacaoPedidoDetalhesRedeLojas>(this, this);
    try {
        lojas->ShowModal();
    } catch (...) {
        lojas->Release();
        MontaGridDistribuicaoRede();
        throw;
    }
    lojas->Release();
    MontaGridDistribuicaoRede();
}

void TF_DigitacaoPedidoDetalhe::PageControl1Change(TObject *)
{
    if (PageControl1->ActivePage() == tabDistribuicaoRede)
        MontaGridDistribuicaoRede();
    else if (PageControl1->ActivePage() == tabComissao)
        AbreItemComissao();
}

// The commission entries follow the current item row's order: an order without items shows none.
void TF_DigitacaoPedidoDetalhe::AbreItemComissao()
{
    Q_ItemComissao->Close();
    const bool semItens = !Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty();
    Q_ItemComissao->ParamByName("sequencial_pedido")
        ->SetAsLargeInt(semItens ? 0 : Q_Item_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
    Q_ItemComissao->Open();
    for (const char *campo : {"VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_COMISSAO"})
        Q_ItemComissao->FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral("###,###0.00"));
}

// ---- price-release request ---------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick(TObject *)
{
    if (Q_Item_Pedido->IsEmpty())
        return;
    TQuery *m = M();
    if (m->FieldByName("RESTANTE_MIX_PRODUTO")->AsFloat() > 0) {
        MessageDlg(U("Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero"), mtError,
                   {mbOK});
        Abort();
    }
    TQuery *i = Q_Item_Pedido;
    TLiberacaoTelaPedido r;
    r.CODIGO_CLIENTE = m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->AsFloat();
    r.CODIGO_EMPRESA = m->FieldByName("CODIGO_EMPRESA")->AsFloat();
    r.CODIGO_REPRESENTANTE = m->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->AsFloat();
    r.SEQUENCIAL_TABELA_PRECO = m->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsFloat();
    r.NUMERO_TABELA = m->FieldByName("NUMERO_TABELA")->AsFloat();
    r.CODIGO_PRODUTO = i->FieldByName("CODIGO_PRODUTO")->AsFloat();
    r.PRECO_LIBERADO = i->FieldByName("VALOR_UNITARIO")->AsFloat();
    r.DATA = m->FieldByName("DATA_EMISSAO")->Value().toDate();
    const QString tipo = m->FieldByName("TIPO_QTDE_NEGOCIADA")->AsString();
    r.PESO_MINIMO_LIBERACAO = tipo == "P"   ? m->FieldByName("QUANTIDADE_PREVISTA")->AsFloat()
                              : tipo == "I" ? i->FieldByName("QUANTIDADE_ITEM_FATOR")->AsFloat()
                                            : 0;
    r.SEQUENCIAL_CONDICAO_PAGAMENTO = m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat();
    r.CODIGO_CONDICAO_PAGAMENTO = m->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsString();
    r.SEQUENCIAL_ITEM_PEDIDO = i->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsFloat();
    r.CODIGO_CLIENTE_PEDIDO = m->FieldByName("CODIGO_CLIENTE")->AsFloat();
    r.CODIGO_REPRESENTANTE_PEDIDO = m->FieldByName("CODIGO_REPRESENTANTE")->AsFloat();
    r.SEQUENCIAL_PRODUTO = i->FieldByName("SEQUENCIAL_PRODUTO")->AsFloat();
    r.QUANTIDADE_PREVISTA_PEDIDO = m->FieldByName("QUANTIDADE_PREVISTA")->AsFloat();
    try {
        SolicitaLiberacaoPreco(this, r);
    } catch (...) {
        AbreItens();
        throw;
    }
    AbreItens();
}

void TF_DigitacaoPedidoDetalhe::AtualizaMensagemGrid()
{
    // The note under the grid, for users who may release prices, when a row is priced below its
    // minimum.
    bool abaixo = false;
    if (Q_Item_Pedido->Active() && vPERMITE_LIBERAR_PRECO_VENDA)
        for (int row = 0; row < Q_Item_Pedido->RecordCount(); ++row)
            abaixo = abaixo || Q_Item_Pedido->ValueAt(row, Q_Item_Pedido->FieldByName("VALOR_UNITARIO")).toDouble()
                                   < Q_Item_Pedido->ValueAt(row, Q_Item_Pedido->FieldByName("PRECO_MINIMO")).toDouble();
    pnlMensagemGrid->SetVisible(abaixo);
}

// ---- re-invoicing: the report's items -------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_AdicionaItensClick(TObject *)
{
    TQuery *m = M();
    const qint64 seq = m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
    const bool habilitado = B_AdicionaItens->isEnabled();
    if (habilitado && EmEdicaoPedido()) {
        try {
            MainTable = m;
            Grava();
        } catch (...) {
            return;
        }
        m->Edit();
        if (ContextoRefaturamento) {
            ContextoRefaturamento->Pedido = m;
            try {
                IncluiPedidoRefaturamento(*ContextoRefaturamento, seq, BoletimRefaturamento);
            } catch (const EAbort &) {
                throw;
            } catch (const std::exception &e) {
                DesfazPedidoRefaturamento(*ContextoRefaturamento, seq);
                MessageDlg(U("Não foi possível incluir o pedido. \r") + QString::fromUtf8(e.what()), mtError, {mbOK});
                return;
            }
        }
    }
    const QString sintegra = m->FieldByName("SITUACAO_SINTEGRA")->AsString();
    if (sintegra == "B") {
        MessageDlg(U("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz."), mtError, {mbOK});
        Abort();
    }
    if (sintegra == "N") {
        if (MessageBox(U("Não foi possível consultar o Cliente na Sefaz.\rDeseja continuar a digitação do pedido?\rObs.: Pode "
                         "ocasionar problema ao enviar a nota para a Sefaz caso o cliente tenha restrição."),
                       QString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            Abort();
        if (m->State() == dsBrowse)
            m->Edit();
        m->FieldByName("SITUACAO_SINTEGRA")->SetAsString(QStringLiteral("F"));
    }
    if (!habilitado)
        return;
    TQuery *bi = Q_boletim_ocorrencia_dev_item;
    bi->Close();
    bi->ParamByName("BOLETIM")->SetAsLargeInt(BoletimRefaturamento);
    bi->ParamByName("CLIENTE_REFATURAMENTO")->SetAsLargeInt(m->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
    bi->Open();
    TQuery *r = Q_IncluirItemRefaturamento;
    if (!r->Active()) {
        r->ParamByName("P_SEQUENCIAL_PEDIDO")->SetAsLargeInt(seq);
        r->Open();
    }
    TQuery resto;
    resto.SQL.SetText(QStringLiteral(
        "SELECT * FROM erp_ven.pkg_boletim_pedido_refaturado__quantidaderefaturamento(:BOLETIM, :PRODUTO, 0, :DESTINO)"));
    for (bi->First(); !bi->Eof(); bi->Next()) {
        const qint64 produto = bi->FieldByName("SEQUENCIAL_PRODUTO")->AsLargeInt();
        if (!RetornaCampo(QStringLiteral("erp_ven.item_pedido"), QStringLiteral("sequencial_item_pedido"),
                          QStringLiteral("sequencial_produto"), produto, QStringLiteral("sequencial_pedido = :PEDIDO"),
                          {{"PEDIDO", seq}})
                 .isNull())
            continue;
        resto.Close();
        resto.ParamByName("BOLETIM")->SetAsLargeInt(BoletimRefaturamento);
        resto.ParamByName("PRODUTO")->SetAsLargeInt(produto);
        resto.ParamByName("DESTINO")->SetAsVariant(bi->FieldByName("CLIENTE_DESTINO_REFATURAMENTO")->Value());
        resto.Open();
        const double qtde = resto.FieldByName("P_QUANTIDADE_REFATURAR")->AsFloat();
        const double peso = resto.FieldByName("P_PESO_REFATURAR")->AsFloat();
        if (qtde <= 0 || peso <= 0)
            continue;
        try {
            const bool porPeso = bi->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == "P";
            const bool rastreia = bi->FieldByName("RASTREABILIDADE_REFATURAMENTO")->AsInteger() != 0
                                  && bi->FieldByName("MODO_EMBARQUE")->AsString() != "B";
            r->Insert();
            r->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_ven.SQ_ITEM_PEDIDO")));
            r->FieldByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(seq);
            r->FieldByName("SEQUENCIAL_PRODUTO")->SetAsLargeInt(produto);
            r->FieldByName("QUANTIDADE")->SetAsFloat(porPeso ? peso : qtde);
            r->FieldByName("QUANTIDADE_PESO_BRUTO")->SetAsVariant(resto.FieldByName("P_QTDE_PESO_BRUTO_REFATURA")->Value());
            for (const char *c : {"VALOR_UNITARIO", "TIPO_UNIDADE_MEDIDA", "VALOR_UNITARIO_TABELA", "UNIDADE_MEDIDA_FATURAMENTO",
                                  "VALOR_UNITARIO_FATURAMENTO", "SEQUENCIAL_PRODUTO_FATURAMENTO"})
                r->FieldByName(QString::fromLatin1(c))->SetAsVariant(bi->FieldByName(QString::fromLatin1(c))->Value());
            r->FieldByName("MODO_EMBARQUE")->SetAsString(rastreia ? QStringLiteral("L") : QStringLiteral("B"));
            r->FieldByName("TRAVA_QTDE_ITEM_REFATURADO")->SetAsInteger(rastreia ? 1 : 0);
            r->FieldByName("QUANTIDADE_EXPEDIDO")->SetAsFloat(rastreia ? 0 : qtde);
            r->FieldByName("QUANTIDADE_PESO")->SetAsFloat(rastreia ? 0 : peso);
            if (bi->FieldByName("QUANTIDADE_FATURAMENTO")->IsNull())
                r->FieldByName("QUANTIDADE_FATURAMENTO")->Clear();
            else
                r->FieldByName("QUANTIDADE_FATURAMENTO")->SetAsFloat(bi->FieldByName("CODIGO_UNIDADE_MEDIDA_BO")->AsString() != "KG"
                                                                         ? bi->FieldByName("QUANTIDADE_BO")->AsFloat()
                                                                         : bi->FieldByName("PESO_BO")->AsFloat());
            r->Post();
        } catch (...) {
            if (r->State() != dsBrowse)
                r->Cancel();
            AbreItens();
            break;
        }
    }
    if (!bi->IsEmpty()) {
        bi->First();
        if (bi->FieldByName("RASTREABILIDADE_REFATURAMENTO")->AsInteger() == 0) {
            TTransactionScope transacao(m->Database());
            Q_Execucao->Close();
            Q_Execucao->SQL.SetText(QStringLiteral("UPDATE erp_ven.pedido SET expedido = 1 WHERE sequencial_pedido = :PEDIDO"));
            Q_Execucao->ParamByName("PEDIDO")->SetAsLargeInt(seq);
            Q_Execucao->ExecSQL();
            transacao.Commit();
        }
    }
    AbreItens();
}

TColor TF_DigitacaoPedidoDetalhe::CorLinhaItem(int row, TColor atual)
{
    TQuery *i = Q_Item_Pedido;
    if (!i->Active() || row < 0 || row >= i->RecordCount())
        return atual;
    auto valor = [i, row](const char *campo) { return i->ValueAt(row, i->FieldByName(QString::fromLatin1(campo))); };
    TColor cor = clBlack;
    if (valor("ROTULO").toString() == "CANCELADO")
        cor = clRed;
    else if (valor("QUANTIDADE").toDouble() == 0 && valor("QUANTIDADE_CORTE").toDouble() > 0)
        cor = clGreen;
    const bool editando = (i->State() == dsEdit || i->State() == dsInsert) && row == i->CurrentRow();
    if (vPERMITE_LIBERAR_PRECO_VENDA && !editando && valor("PRECO_MINIMO").isValid()
        && valor("VALOR_UNITARIO").toDouble() < valor("PRECO_MINIMO").toDouble())
        cor = clRed;
    return cor;
}

void TF_DigitacaoPedidoDetalhe::b_ComposicaoClick(TObject *)
{
    if (!b_Composicao->isEnabled() || Q_Item_Pedido->IsEmpty() || Q_Item_Pedido->State() == dsInsert)
        return;
    TQuery *m = M();
    if (EmEdicaoPedido()) {
        GravaEMantemEdicao();
        if (ContextoRefaturamento)
            ContextoRefaturamento->Pedido = m;
    }
    const qint64 produto = Q_Item_Pedido->FieldByName("SEQUENCIAL_PRODUTO")->AsLargeInt();
    QList<qint64> componentes;
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QStringLiteral("SELECT /*PRG# 8339*/ sequencial_produto_filho, quantidade FROM erp_ven.composicao"
                                           " WHERE sequencial_produto = :PRODUTO ORDER BY sequencial_produto_filho"));
    Q_Execucao->ParamByName("PRODUTO")->SetAsLargeInt(produto);
    Q_Execucao->Open();
    for (Q_Execucao->First(); !Q_Execucao->Eof(); Q_Execucao->Next())
        componentes << Q_Execucao->FieldByName("SEQUENCIAL_PRODUTO_FILHO")->AsLargeInt();
    Q_Execucao->Close();
    if (componentes.isEmpty()) {
        MessageDlg(U("Este produto não possui composição!"), mtInformation, {mbOK});
        return;
    }
    // The unit type of the report's current product, or the item's own when no report is open.
    const QString tipo = Q_boletim_ocorrencia_dev_item->Active() && !Q_boletim_ocorrencia_dev_item->IsEmpty()
                             ? Q_boletim_ocorrencia_dev_item->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString()
                             : (Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == "KG" ? QStringLiteral("P")
                                                                                                      : QStringLiteral("U"));
    Q_Item_Pedido->Delete();
    {
        TTransactionScope transacao(m->Database());
        for (qint64 filho : componentes) {
            Q_Execucao->Close();
            Q_Execucao->SQL.SetText(QStringLiteral(
                "INSERT INTO erp_ven.item_pedido /*PRG# 8339*/ (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
                " quantidade, quantidade_original, valor_unitario, tipo_unidade_medida, modo_embarque)"
                " VALUES (nextval('erp_ven.sq_item_pedido'), :PEDIDO, :PRODUTO, 0, 0, 0, :TIPO, 'B')"));
            Q_Execucao->ParamByName("PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
            Q_Execucao->ParamByName("PRODUTO")->SetAsLargeInt(filho);
            Q_Execucao->ParamByName("TIPO")->SetAsString(tipo);
            Q_Execucao->ExecSQL();
        }
        transacao.Commit();
    }
    AbreItens();
}
