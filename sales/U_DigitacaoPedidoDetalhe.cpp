#include "U_DigitacaoPedidoDetalhe.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DialogService.h"
#include "DigitacaoPedidoDetalheComum.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "Math.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_DigitacaoPedidoDetalheProduto.h"
#include "U_LiberacaoPrecoDetalhe.h"
#include "U_DigitacaoPedido.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_Consultas.h"

#include <QBoxLayout>
#include <QGridLayout>

#include <cmath>
#include <tuple>

TF_DigitacaoPedidoDetalhe *F_DigitacaoPedidoDetalhe = nullptr;

namespace {

using pedidodetalhe::SqlCreditoCliente;
using pedidodetalhe::U;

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
       erp_ven.pkg_item_preco__fator_quantidade(ipf.fator,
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
  LEFT JOIN erp_ven.item_preco ipf
         ON ipf.sequencial_tabela_preco = coalesce(i.sequencial_tabela_preco, pd.sequencial_tabela_preco)
        AND ipf.sequencial_produto = i.sequencial_produto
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
       CASE WHEN pd.pedido_plataforma = 1 AND EXISTS (SELECT 1 FROM erp_ven.item_distribuicao_pedido d
                                                     WHERE d.sequencial_pedido = pd.sequencial_pedido)
            THEN 1 ELSE 0 END AS v_pedido_plataforma, x.valor_total,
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
    {
        // The situation and, beside it, its button, both under the box's caption.
        auto *ls = new QHBoxLayout(gbConsultaSefaz);
        ls->addWidget(txtSituacaoConsultaSefaz, 1);
        ls->addWidget(btnHabilitaPedido);
    }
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
    {
        // the client's own order number and the client's branch, as the invoice writes them
        auto *lc = new QGridLayout;
        int coluna = 0;
        for (auto [destino, nome, campo, rotulo, tamanho] : std::initializer_list<std::tuple<TDBEdit **, const char *, const char *, const char *, int>>{
                 {&DBEdit12, "DBEdit12", "PEDIDO_CLIENTE", "Pedido Cliente", 15},
                 {&DBEdit_FilialCliente, "DBEdit_FilialCliente", "OBS_CONT", "Filial Cliente", 60}}) {
            auto *e = new TDBEdit(Tab_LocalEntrega, QString::fromLatin1(nome));
            e->SetDataSource(ds);
            e->SetDataField(QString::fromLatin1(campo));
            e->setMaxLength(tamanho);
            auto *l = new TLabel(Tab_LocalEntrega, QString::fromLatin1(nome) + QStringLiteral("_Rotulo"), U(rotulo));
            l->SetFocusControl(e);
            lc->addWidget(l, 0, coluna);
            lc->addWidget(e, 1, coluna++);
            *destino = e;
        }
        DBEdit12->SetHint(U("Tamanho máximo de 15 posições - TecnoSpeed"));
        lc->setColumnStretch(1, 1);
        le->addLayout(lc);
    }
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
    // The four observation texts of the order, side by side under the tabs; the invoice-body and
    // billing ones only where the company's parameters show them (AplicaGruposObservacao).
    pnObervacao = new TPanel(this, QStringLiteral("pnObervacao"));
    {
        auto *lo = new QHBoxLayout(pnObervacao);
        lo->setContentsMargins(0, 0, 0, 0);
        for (auto [destino, memo, grupo, nome, rotulo, campo] :
             std::initializer_list<std::tuple<TGroupBox **, TDBMemo **, const char *, const char *, const char *, const char *>>{
                 {&gbObservacaoPedido, &DBMemo5, "gbObservacaoPedido", "DBMemo5", " Observações do Pedido ", "OBSERVACAO_PEDIDO"},
                 {&gbObservacaoCorpoNota, &DBMemo2, "gbObservacaoCorpoNota", "DBMemo2", " Observações do Corpo da Nota  ",
                  "OBSERVACAO_CORPO_NOTA"},
                 {&gbObservacaoExpedicao, &DBMemoExpedicao, "gbObservacaoExpedicao", "DBMemoExpedicao",
                  " Observações de Expedição ", "OBSERVACAO"},
                 {&gbObservacaoFaturamento, &DBMemoFaturamento, "gbObservacaoFaturamento", "DBMemoFaturamento",
                  " Observações Faturamento", "OBSERVACAO_NOTA"}}) {
            auto *g = new TGroupBox(pnObervacao, QString::fromLatin1(grupo), U(rotulo));
            auto *m = new TDBMemo(g, QString::fromLatin1(nome));
            m->SetDataSource(ds);
            m->SetDataField(QString::fromLatin1(campo));
            m->SetMaxLength(2000);
            m->setFixedHeight(m->fontMetrics().lineSpacing() * 3 + 10);
            (new QVBoxLayout(g))->addWidget(m);
            lo->addWidget(g, 1);
            *destino = g;
            *memo = m;
        }
    }
    ClientLayout()->addWidget(pnObervacao);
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
    cxGridItens->AddColumn(QStringLiteral("DATA_VALIDADE"), QStringLiteral("Validade"));
    cxGridItens->AddColumn(QStringLiteral("QUANTIDADE_ITEM_FATOR"), U("Nº Itens"))->Hint =
        U("Base de calculo para variação de preços por unidade vendida");
    cxGridItens->AddColumn(QStringLiteral("QUANTIDADE_ITEM"), QStringLiteral("Quantidade"));
    cxGridItens->AddColumn(QStringLiteral("PESO_ITEM"), QStringLiteral("Peso"));
    cxGridItens->AddColumn(QStringLiteral("TIPO_UNIDADE_MEDIDA"), QStringLiteral("Und"));
    cxGridItens->AddColumn(QStringLiteral("VALOR_UNITARIO"), U("Unitário"));
    cxGridItens->AddColumn(QStringLiteral("PRECO_MINIMO"), U("Preço Mínimo"));
    cxGridItens->AddColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Total"));
    cxGridItens->AddColumn(QStringLiteral("QUANTIDADE_ORIGINAL"), QStringLiteral("Qtde Original"));
    // the units shipped, for a re-invoicing of an occurrence report only
    cxGridItens->AddColumn(QStringLiteral("QUANTIDADE_EXPEDIDO"), QStringLiteral("Unidade"))->SetVisible(false);
    cxGridItens->AddColumn(QStringLiteral("NUMERO_TABELA"), U("Código"));
    cxGridItens->AddColumn(QStringLiteral("DESCRICAO_TABELA"), U("Tabela de Preço"));

    Q_Peso = NovaQuery(this, QStringLiteral("Q_Peso"), QStringLiteral(
        "SELECT erp_ven.calcula_peso_itens_pedido(:sequencial_pedido) AS peso_bruto"));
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
    // The item grid's menu mirrors the item buttons: each entry shows as its button does and
    // acts only while the button is enabled; a double click alters the item.
    PopupMenu5 = new TPopupMenu(this, QStringLiteral("PopupMenu5"));
    for (auto [nome, rotulo, tecla, botao] : std::initializer_list<std::tuple<const char *, const char *, const char *, TSpeedButton *>>{
             {"Adiciona1", "&Adiciona", "Ins", B_Adiciona},
             {"Exclui1", "Exclui", "Ctrl+Del", B_Exclui},
             {"ListaCortes1", "Lista de Cortes de Produtos", nullptr, btnListaCortesProdutos},
             {"CortarProduto1", "Cortar Produto", nullptr, btnCortarProdutoPedido},
             {"IncluirProdutoBO1", "Incluir Produto do Boletim Ocorrência", nullptr, B_AdicionaItens},
             {"IncluirComposicao1", "Incluir Produto Composição", nullptr, b_Composicao}}) {
        TMenuItem *item = PopupMenu5->Add(QString::fromLatin1(nome), U(rotulo),
                                          tecla ? TextToShortCut(QString::fromLatin1(tecla)) : scNone);
        item->OnClick = [botao](TObject *) {
            if (botao->isEnabled() && !botao->isHidden())
                botao->Click();
        };
    }
    PopupMenu5->OnPopup = [this](TObject *) {
        const TSpeedButton *botoes[] = {B_Adiciona, B_Exclui, btnListaCortesProdutos, btnCortarProdutoPedido,
                                        B_AdicionaItens, b_Composicao};
        for (int i = 0; i < PopupMenu5->Items()->Count(); ++i) {
            const bool visivel = botoes[i]->isVisibleTo(botoes[i]->window());
            PopupMenu5->Items()->Items(i)->SetVisible(visivel);
            PopupMenu5->Items()->Items(i)->SetEnabled(botoes[i]->isEnabled());
        }
    };
    cxGridItens->SetPopupMenu(PopupMenu5);
    cxGridItens->OnDblClick = [this](TObject *) {
        if (B_Altera->isEnabled())
            B_Altera->Click();
    };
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
    const bool pais5860 = Configuracao(QStringLiteral("codigo_pais_empresa")).toInt() == 5860;
    if (!pais5860)
        codigoIndiceTabelaPreco = 0;
    Q_Item_Pedido->ParamByName("V_INDICE_DOLAR")->SetAsInteger(int(codigoIndiceTabelaPreco));
    Q_Item_Pedido->Open();
    Q_Item_Pedido->FieldByName("PRECO_MINIMO")->SetDisplayFormat(QStringLiteral("###,##0.0000"));
    for (const char *campo : {"QUANTIDADE", "PESO"})
        if (TField *f = Q_Item_Pedido->FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral("###,##0.000"));
    // The unit price with its cents, and the decimals of a price per kilo beyond them.
    Q_Item_Pedido->FieldByName("VALOR_UNITARIO")->SetDisplayFormat(QStringLiteral("###,##0.00##"));
    const bool estrangeira = pais5860 && codigoIndiceTabelaPreco != 0
                             && Configuracao(QStringLiteral("moeda_estrangeira1")).toDouble() == codigoIndiceTabelaPreco;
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
    const qint64 entidade = M()->FieldByName("CODIGO_ENTIDADE_CLIENTE")->AsLargeInt();
    const qint64 empresa = M()->FieldByName("CODIGO_EMPRESA")->AsLargeInt();
    // While the form is shown the client row is read once: the credit picture it refreshes
    // finds the same client's row open.
    const QString chave = QStringLiteral("%1/%2").arg(entidade).arg(empresa);
    if (!m_abrindo || m_clienteLido != chave || !Q_Cliente->Active()) {
        Q_Cliente->Close();
        Q_Cliente->ParamByName("CODIGO_ENTIDADE")->SetAsLargeInt(entidade);
        Q_Cliente->ParamByName("CODIGO_EMPRESA")->SetAsLargeInt(empresa);
        Q_Cliente->Open();
        if (m_abrindo)
            m_clienteLido = chave;
    }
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
