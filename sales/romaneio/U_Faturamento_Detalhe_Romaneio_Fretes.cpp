// The freight tab "Frete" of the load-list closing form: shown only in freight mode (the desk's
// `frete` flag). Manual mode (calcula_frete_automatico 0) computes each order's freight from the
// typed table rate in the database, with the ICMS retained on interstate orders; automatic mode
// takes the rate and expenses from the carrier's freight calculation and computes the freight in
// the database on "Calcular Frete". "Fechar Frete" / "Reabrir Frete" closes and reopens it.
// Per-order rows are written to the order the moment they are posted.
#include "U_Faturamento_Detalhe_Romaneio.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Forms.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_ERP_Sessao.h"
#include "U_FaturamentoPublico.h"
#include "U_Faturamento_Detalhe_Romaneio_Frete.h"
#include "U_FreteRomaneio.h"
#include "U_Login_Confirmacao.h"

#include <QBoxLayout>
#include <QGridLayout>

using romaneio::F_Faturamento;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

const QString FecharFrete = QStringLiteral("Fechar Frete");

// Per-order freight of the automatic mode, with the totals of the load list.
const char *const SqlFretePedidoAutomatico = R"(/*PRG#4407*/
WITH pedidos AS (
  SELECT p.sequencial_pedido, p.numero_pedido, c.razao_social, c.cidade, c.uf, p.valor_frete, p.valor_frete_pagar,
         coalesce(p.rateio_frete, 1) AS rateio_frete, coalesce(p.despesa_adicional, 0) AS despesa_adicional,
         coalesce(p.cobrar_frete_venda, 0) AS habilita_frete_cliente,
         p.frete_base_icms_retencao, p.frete_aliquota_icms_retencao, p.frete_valor_icms_retencao, p.frete_cfop_retencao,
         CASE WHEN c.uf IS DISTINCT FROM e.uf THEN 1 ELSE 0 END AS fora_estado,
         coalesce((SELECT sum(coalesce(i.quantidade_peso_bruto, coalesce(i.quantidade_faturar, 0)))
                     FROM erp_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido), 0) AS peso_bruto
    FROM erp_ven.pedido p
    JOIN erp_ven.romaneio r ON r.sequencial_romaneio = p.sequencial_romaneio
    LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente
    LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = r.codigo_empresa
   WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO
)
SELECT d.*, max(d.habilita_frete_cliente) OVER () AS cobrar_frete_venda, count(*) OVER () AS quantidade_pedido,
       sum(d.peso_bruto) OVER () AS peso_bruto_total, sum(coalesce(d.valor_frete, 0)) OVER () AS valor_frete_total,
       sum(coalesce(d.valor_frete_pagar, 0)) OVER () AS valor_frete_pagar_total,
       sum(d.fora_estado) OVER () AS possui_fora_estado
  FROM pedidos d
 ORDER BY d.sequencial_pedido)";

// The carrier's freight calculation for the load list (company, carrier, delivery sector, vehicle).
const char *const SqlValoresTelaAutomatico = R"(SELECT /*PRG#4407*/
       CASE WHEN c.utiliza_despesas_descarga = 1 THEN round(c.valor_descarga_tonelada / 1000, 2) ELSE 0 END AS valor_descarga,
       CASE WHEN :QUANTIDADE_PEDIDO > coalesce(c.quantidade_entrega, 0) AND :PAGAR_ENTREGA = 1
            THEN round(c.valor_entrega / 1000, 2) ELSE 0 END AS valor_entrega,
       CASE i.tipo_valor WHEN 'F' THEN 'Valor Frete' WHEN 'C' THEN 'Frete Combinado' WHEN 'M' THEN 'Valor Frete (Km)'
            ELSE 'Valor Frete (Kg)' END AS label_frete,
       coalesce((SELECT f.valor FROM erp_ven.preco_frete_destino_frota f
                   JOIN erp_fro.equipamento e ON e.codigo_tipo = f.codigo_tipo
                  WHERE f.id_preco_frete_destino_item = i.id_preco_frete_destino_item
                    AND e.codigo_equipamento = :CODIGO_VEICULO), 0) AS valor_frete,
       c.utiliza_despesas_pedagio, c.utiliza_despesas_seguro, c.utiliza_despesas_descarga, c.utiliza_despesas_adicionais,
       c.permite_alterar_pedagio, c.permite_alterar_seguro, c.permite_alterar_descarga, c.permite_alterar_desp_adicio,
       CASE WHEN c.utiliza_despesas_pedagio = 1 THEN c.valor_pedagio ELSE 0 END AS valor_pedagio,
       CASE WHEN c.utiliza_despesas_seguro = 1 THEN c.valor_seguro ELSE 0 END AS valor_seguro,
       CASE WHEN c.utiliza_despesas_adicionais = 1 THEN c.valor_despesas_adicionais ELSE 0 END AS valor_despesas_adicionais,
       c.valor_descarga_tonelada, c.desconsiderar_capacidade
  FROM erp_ven.transportadora_frete_venda t
  JOIN erp_ven.calculo_frete c ON c.id_calculo_frete = t.id_calculo_frete
  LEFT JOIN erp_ven.preco_frete_destino_item i
    ON i.id_calculo_frete = c.id_calculo_frete AND (i.id_setor_entrega IS NULL OR i.id_setor_entrega = :ID_SETOR_ENTREGA)
 WHERE t.codigo_empresa = :CODIGO_EMPRESA AND t.sequencial_transportadora = :SEQUENCIAL_TRANSPORTADORA
 ORDER BY i.id_setor_entrega NULLS LAST, i.id_preco_frete_destino_item)";

// The freight-table row that applies to the load list: the carrier's calculation, the sector's
// destination price for the vehicle's fleet type, within the km band of the sector's distance.
// The table row of the load list's carrier: a normal load list takes the carrier's freight
// calculation, a transhipment cargo and the owner of transhipment load lists its transhipment
// calculation. The owner's table is the one of its own delivery sector; the others' one of the
// sectors of its clients and of its child load lists' clients (the load list's sector, else the
// client's). A table without sector serves every sector.
const char *const SqlTabelaPreco = R"(WITH rom AS (
  SELECT r.*, coalesce(r.transbordo_carga, 0) = 1 AS carga_transbordo,
         EXISTS (SELECT 1 FROM erp_ven.romaneio f
                  WHERE f.sequencial_romaneio_mestre = r.sequencial_romaneio AND coalesce(f.transbordo_carga, 0) = 1) AS dono_transbordo
    FROM erp_ven.romaneio r WHERE r.sequencial_romaneio = :SEQUENCIAL_ROMANEIO),
setores AS (
  SELECT DISTINCT coalesce(rr.id_setor_entrega, cl.id_setor_entrega) AS id_setor_entrega
    FROM erp_ven.romaneio rr
    JOIN erp_ven.pedido p ON p.sequencial_romaneio = rr.sequencial_romaneio
    JOIN erp_fin.cliente cl ON cl.codigo_cliente = p.codigo_cliente
   WHERE rr.sequencial_romaneio = :SEQUENCIAL_ROMANEIO OR rr.sequencial_romaneio_mestre = :SEQUENCIAL_ROMANEIO),
alternativas AS (
  SELECT t.id_calculo_frete AS id_calculo, false AS proprio, NULL::bigint AS setor_proprio
    FROM rom JOIN erp_ven.transportadora_frete_venda t
      ON t.codigo_empresa = rom.codigo_empresa AND t.sequencial_transportadora = rom.sequencial_transportadora
   WHERE NOT rom.carga_transbordo AND NOT rom.dono_transbordo
  UNION ALL
  SELECT t.id_calculo_transbordo, true, rom.id_setor_entrega
    FROM rom JOIN erp_ven.transportadora_frete_venda t
      ON t.codigo_empresa = rom.codigo_empresa AND t.sequencial_transportadora = rom.sequencial_transportadora
   WHERE rom.dono_transbordo AND NOT rom.carga_transbordo
  UNION ALL
  SELECT t.id_calculo_transbordo, false, NULL::bigint
    FROM rom JOIN erp_ven.transportadora_frete_venda t
      ON t.codigo_empresa = rom.codigo_empresa AND t.sequencial_transportadora = rom.sequencial_transportadora
   WHERE rom.carga_transbordo)
SELECT /*PRG#4407*/
       i.id_preco_frete_destino_item || ' - ' || coalesce(c.descricao, '') AS descricao_tabela, tf.descricao AS descricao_frota,
       i.tipo_valor,
       CASE i.tipo_valor WHEN 'F' THEN 'Valor Fechado' WHEN 'P' THEN 'Peso' WHEN 'C' THEN 'Combinado' WHEN 'K' THEN 'Faixa Kg'
            WHEN 'M' THEN 'Faixa Km' END AS descricao_tipo_valor,
       e.capacidade_carga, tf.capacidade_kg,
       CASE WHEN i.tipo_valor = 'K'
            THEN (SELECT max(k.valor) FROM erp_ven.preco_frete_faixa_kg k
                   WHERE k.id_preco_frete_destino_item = i.id_preco_frete_destino_item
                     AND :PESO_LIQUIDO BETWEEN k.faixa_kg_inicial AND k.faixa_kg_final)
            ELSE fr.valor END AS valor,
       i.fator, i.tipo,
       CASE WHEN fk.faixa_km_inicial < :DISTANCIA_KM
            THEN coalesce(i.valor_bonus_km, 0) * (:DISTANCIA_KM - fk.faixa_km_inicial) ELSE 0 END AS bonus_km,
       CASE WHEN coalesce(i.peso_maximo, 0) > 0 AND i.peso_maximo < :PESO_BRUTO
            THEN coalesce(i.valor_bonus_km_peso, 0) * (:DISTANCIA_KM - fk.faixa_km_inicial) ELSE 0 END AS bonus_peso,
       i.peso_maximo
  FROM rom
  JOIN alternativas a ON true
  JOIN erp_ven.calculo_frete c ON c.id_calculo_frete = a.id_calculo
  JOIN erp_ven.preco_frete_destino_item i
    ON i.id_calculo_frete = c.id_calculo_frete
   AND (i.id_setor_entrega IS NULL
        OR (NOT a.proprio AND i.id_setor_entrega IN (SELECT s.id_setor_entrega FROM setores s))
        OR (a.proprio AND i.id_setor_entrega = a.setor_proprio))
  JOIN erp_fro.equipamento e ON e.codigo_equipamento = rom.codigo_veiculo
  JOIN erp_fro.tipo_frota tf ON tf.codigo_tipo = e.codigo_tipo
  LEFT JOIN erp_ven.preco_frete_destino_frota fr
    ON fr.id_preco_frete_destino_item = i.id_preco_frete_destino_item AND fr.codigo_tipo = e.codigo_tipo
  JOIN erp_ven.preco_frete_faixa_km fk
    ON fk.id_preco_frete_destino_item = i.id_preco_frete_destino_item
   AND :DISTANCIA_KM BETWEEN fk.faixa_km_inicial AND fk.faixa_km_final
 ORDER BY i.id_setor_entrega NULLS LAST, i.id_preco_frete_destino_item)";

TQuery *NovaConsulta(const char *nome, const QString &sql)
{
    auto *q = new TQuery(QLatin1String(nome));
    q->SQL.SetText(sql);
    return q;
}

bool EmEdicao(TDataSet *d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

void ExecutaPacote(const char *rotina, qint64 romaneio)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT erp_ven.pkg_romaneio__%1(:SEQUENCIAL_ROMANEIO)").arg(QLatin1String(rotina)));
    q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(romaneio);
    TTransactionScope t(q.Database());
    q.Open();
    t.Commit();
}

}  // namespace

// ---- creation ----------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::CriaAbaFrete()
{
    TDataSource *ds = F_Faturamento() ? F_Faturamento()->DS_Romaneio : nullptr;
    TBS_frete = new TTabSheet(PageControl1, QStringLiteral("TBS_frete"), QStringLiteral("Frete"));
    auto *lt = new QVBoxLayout(TBS_frete);

    // The freight buttons sit on the tool bar: "Reabrir Frete" works while the tab is locked.
    b_CalcularFrete = new TSpeedButton(ToolBar1, QStringLiteral("b_CalcularFrete"), QStringLiteral("Calcular Frete"));
    b_CalcularFrete->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::b_CalcularFreteClick);
    b_FecharFrete = new TSpeedButton(ToolBar1, QStringLiteral("b_FecharFrete"), FecharFrete);
    b_FecharFrete->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::b_FecharFreteClick);
    b_AlterarFrete = new TSpeedButton(ToolBar1, QStringLiteral("b_AlterarFrete"), QStringLiteral("&Alterar"));
    b_AlterarFrete->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::b_AlterarFreteClick);
    for (TSpeedButton *b : {b_CalcularFrete, b_FecharFrete, b_AlterarFrete})
        b->SetVisible(false);

    pnlValoresFrete = new TPanel(TBS_frete, QStringLiteral("pnlValoresFrete"));
    auto *lv = new QGridLayout(pnlValoresFrete);
    int coluna = 0;
    auto rotulo = [&](const char *nome, const QString &texto) {
        auto *l = new TLabel(pnlValoresFrete, QLatin1String(nome), texto);
        lv->addWidget(l, 1, coluna++);
        return l;
    };
    auto edita = [&](const char *nome, const char *campo, const QString &texto, TLabel **rot = nullptr) {
        auto *l = new TLabel(pnlValoresFrete, QStringLiteral("lbl%1").arg(QLatin1String(nome)), texto);
        if (rot)
            *rot = l;
        lv->addWidget(l, 0, coluna);
        auto *e = new TDBEdit(pnlValoresFrete, QLatin1String(nome));
        e->SetDataSource(ds);
        e->SetDataField(QLatin1String(campo));
        lv->addWidget(e, 1, coluna++);
        return e;
    };
    lblCapacidade = rotulo("lblCapacidade", {});
    lblPesoBruto = rotulo("lblPesoBruto", {});
    lblPesoLiquido = rotulo("lblPesoLiquido", {});
    lblPesoBalancao = rotulo("lblPesoBalancao", {});
    lblDistancia = rotulo("lblDistancia", {});
    edtValorFrete = edita("edtValorFrete", "VALOR_FRETE_TABELA", QStringLiteral("Valor Frete (KG)"), &LbValorFrete);
    LbValorFrete->setObjectName(QStringLiteral("LbValorFrete"));
    edtValorFrete->OnExit = Handler(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit101Exit);
    edtValorDescarga = edita("edtValorDescarga", "VALOR_DESCARGA", QStringLiteral("Valor Descarga"));
    edtValorPedagio = edita("edtValorPedagio", "VALOR_PEDAGIO", U("Valor Pedágio"));
    edtValorSeguro = edita("edtValorSeguro", "VALOR_SEGURO", QStringLiteral("Valor Seguro"));
    edtDespesaAdicional = edita("edtDespesaAdicional", "DESPESA_ADICIONAL_FRETE", QStringLiteral("Desp. Adicional"));
    edtDespesaAdicional->SetReadOnly(true);  // the sum of the orders' extra expenses
    chkPagarEntrega = new TDBCheckBox(pnlValoresFrete, QStringLiteral("chkPagarEntrega"), QStringLiteral("Pagar Taxa No. Entregas"));
    chkPagarEntrega->SetDataSource(ds);
    chkPagarEntrega->SetDataField(QStringLiteral("PAGAR_ENTREGA"));
    chkPagarEntrega->SetValueChecked(QStringLiteral("1"));
    chkPagarEntrega->SetValueUnchecked(QStringLiteral("0"));
    chkPagarEntrega->OnClick = [this](TObject *) {
        if (!m_abrindoFrete && TBS_frete->TabVisible())
            AtualizaValoresTela();
    };
    lv->addWidget(chkPagarEntrega, 0, coluna);
    lblValorEntrega = new TLabel(pnlValoresFrete, QStringLiteral("lblValorEntrega"));
    lv->addWidget(lblValorEntrega, 1, coluna++);
    lblTotalFrete = rotulo("lblTotalFrete", {});
    lt->addWidget(pnlValoresFrete);

    gbTabelaFrete = new TGroupBox(TBS_frete, QStringLiteral("gbTabelaFrete"), QStringLiteral("Tabela Frete"));
    auto *lg = new QHBoxLayout(gbTabelaFrete);
    lblTabelaFrete = new TLabel(gbTabelaFrete, QStringLiteral("lblTabelaFrete"));
    L_PorKm = new TLabel(gbTabelaFrete, QStringLiteral("L_PorKm"));
    lblBonus = new TLabel(gbTabelaFrete, QStringLiteral("lblBonus"));
    lg->addWidget(lblTabelaFrete);
    lg->addWidget(L_PorKm);
    lg->addWidget(lblBonus, 1);
    lt->addWidget(gbTabelaFrete);

    PageControlFrete = new TPageControl(TBS_frete, QStringLiteral("PageControlFrete"));
    TabSheet2 = new TTabSheet(PageControlFrete, QStringLiteral("TabSheet2"), QStringLiteral("Fretes por Pedido"));
    auto *l2 = new QVBoxLayout(TabSheet2);
    cxGrid1 = new TDBGrid(TabSheet2, QStringLiteral("cxGrid1"));
    l2->addWidget(cxGrid1, 1);
    TabFreteAutomatico = new TTabSheet(PageControlFrete, QStringLiteral("TabFreteAutomatico"), QStringLiteral("Fretes por Pedido"));
    auto *l3 = new QVBoxLayout(TabFreteAutomatico);
    cxGrid2 = new TDBGrid(TabFreteAutomatico, QStringLiteral("cxGrid2"));
    l3->addWidget(cxGrid2, 1);
    lt->addWidget(PageControlFrete, 1);
    TBS_frete->SetTabVisible(false);

    // Manual per-order grid.
    Q_PedidoFrete = NovaConsulta("Q_PedidoFrete", QString::fromUtf8(romaneio::SqlPedidoFrete));
    Upd_PedidoFrete = new TUpdateSQL();
    Upd_PedidoFrete->SQL(ukModify).SetText(QStringLiteral(
        "UPDATE /*PRG#4407*/ erp_ven.pedido SET despesa_adicional = :DESPESA_ADICIONAL,"
        " frete_base_icms_retencao = :FRETE_BASE_ICMS_RETENCAO, frete_aliquota_icms_retencao = :FRETE_ALIQUOTA_ICMS_RETENCAO,"
        " frete_valor_icms_retencao = :FRETE_VALOR_ICMS_RETENCAO, frete_cfop_retencao = :FRETE_CFOP_RETENCAO,"
        " frete_valor_servico_retencao = :FRETE_VALOR_SERVICO_RETENCAO, valor_frete = :VALOR_FRETE, rateio_frete = :RATEIO_FRETE"
        " WHERE sequencial_pedido = :OLD_SEQUENCIAL_PEDIDO"));
    Q_PedidoFrete->SetUpdateObject(Upd_PedidoFrete);  // each post is written at once
    DS_PedidoFrete = new TDataSource(Q_PedidoFrete);
    Q_PedidoFrete->AfterOpen = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("VALOR_FRETE"))->SetDisplayFormat(QStringLiteral("#,###,###,##0.0000"));
        d->FieldByName(QStringLiteral("VALOR_FRETE_PAGAR"))->SetDisplayFormat(QStringLiteral("#,###,###,##0.0000"));
        d->FieldByName(QStringLiteral("FRETE_ALIQUOTA_ICMS_RETENCAO"))->SetDisplayFormat(QStringLiteral("#0.00"));
        for (const char *c : {"FRETE_PEDIDO", "DESPESA_ADICIONAL", "FRETE_BASE_ICMS_RETENCAO", "FRETE_VALOR_ICMS_RETENCAO",
                              "PESO_BRUTO", "TOTAL_FRETE_PAGAR"})
            d->FieldByName(QLatin1String(c))->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
        if (!FreteFechado() && !d->IsEmpty())
            SetCampo(QStringLiteral("VALOR_FRETE"), d->FieldByName(QStringLiteral("TOTAL_FRETE_PAGAR"))->AsVariant());
    };
    Q_PedidoFrete->BeforePost = [this](TDataSet *d) {
        oldRateioFreteManual = d->FieldByName(QStringLiteral("RATEIO_FRETE"))->OldValue();
    };
    Q_PedidoFrete->AfterPost = [this](TDataSet *) { Q_PedidoFreteAfterPost(); };
    Q_PedidoFrete->AfterScroll = [this](TDataSet *d) {
        if (TColumn *c = cxGrid1->ColumnByFieldName(QStringLiteral("VALOR_FRETE")))
            c->ReadOnly = d->IsEmpty() || d->FieldByName(QStringLiteral("HABILITA_FRETE_CLIENTE"))->AsInteger() == 0;
    };
    Q_PedidoFrete->AfterInsert = [](TDataSet *d) { d->Cancel(); };  // no rows are added here
    cxGrid1->SetDataSource(DS_PedidoFrete);
    auto somenteLeitura = [](TColumn *c) { c->ReadOnly = true; return c; };
    somenteLeitura(cxGrid1->AddColumn(QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("Pedido")));
    somenteLeitura(cxGrid1->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Cliente")));
    somenteLeitura(cxGrid1->AddColumn(QStringLiteral("CIDADE"), QStringLiteral("Cidade")));
    somenteLeitura(cxGrid1->AddColumn(QStringLiteral("UF"), QStringLiteral("UF")));
    somenteLeitura(cxGrid1->AddColumn(QStringLiteral("PESO_BRUTO"), QStringLiteral("Peso Bruto")));
    cxGrid1->AddColumn(QStringLiteral("DESPESA_ADICIONAL"), QStringLiteral("Despesas Adicionais"));
    TColumn *rateio = cxGrid1->AddColumn(QStringLiteral("RATEIO_FRETE"), QStringLiteral("Rateio Frete"));
    rateio->CheckBox = true;
    rateio->ValueChecked = QStringLiteral("1");
    rateio->ValueUnchecked = QStringLiteral("0");
    somenteLeitura(cxGrid1->AddColumn(QStringLiteral("FRETE_PEDIDO"), QStringLiteral("Frete Pedido")));
    somenteLeitura(cxGrid1->AddColumn(QStringLiteral("VALOR_FRETE_PAGAR"), U("Frete à Pagar Transp.")));
    cxGrid1->AddColumn(QStringLiteral("VALOR_FRETE"), U("Frete à Receber Cliente"));
    cxGrid1->AddColumn(QStringLiteral("FRETE_ALIQUOTA_ICMS_RETENCAO"), U("Alíquota Retenção"));
    cxGrid1->AddColumn(QStringLiteral("FRETE_BASE_ICMS_RETENCAO"), U("Base Retenção ICMS"));
    cxGrid1->AddColumn(QStringLiteral("FRETE_CFOP_RETENCAO"), U("Nat. Operação"));
    somenteLeitura(cxGrid1->AddColumn(QStringLiteral("FRETE_VALOR_ICMS_RETENCAO"), QStringLiteral("Valor ICMS Retido")));
    cxGrid1->OnEnter = [this](TObject *) { cxGrid1Enter(); };
    cxGrid1->OnExit = [this](TObject *) {
        if (EmEdicao(Q_PedidoFrete))
            Q_PedidoFrete->Post();
        AbrePedidoFrete();
    };

    // Automatic per-order grid.
    Q_FretePedidoAutomatico = NovaConsulta("Q_FretePedidoAutomatico", QString::fromUtf8(SqlFretePedidoAutomatico));
    UPD_FretePedidoAutomatico = new TUpdateSQL();
    UPD_FretePedidoAutomatico->SQL(ukModify).SetText(QStringLiteral(
        "UPDATE /*PRG#4407*/ erp_ven.pedido SET valor_frete = :VALOR_FRETE, rateio_frete = :RATEIO_FRETE"
        " WHERE sequencial_pedido = :OLD_SEQUENCIAL_PEDIDO"));
    Q_FretePedidoAutomatico->SetUpdateObject(UPD_FretePedidoAutomatico);
    DS_FretePedidoAutomatico = new TDataSource(Q_FretePedidoAutomatico);
    Q_FretePedidoAutomatico->AfterOpen = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("VALOR_FRETE"))->SetDisplayFormat(QStringLiteral(",0.0000"));
        d->FieldByName(QStringLiteral("FRETE_BASE_ICMS_RETENCAO"))->SetDisplayFormat(QStringLiteral(",0.0000"));
        for (const char *c : {"VALOR_FRETE_PAGAR", "PESO_BRUTO", "VALOR_FRETE_TOTAL", "VALOR_FRETE_PAGAR_TOTAL", "PESO_BRUTO_TOTAL"})
            d->FieldByName(QLatin1String(c))->SetDisplayFormat(QStringLiteral(",0.00"));
        if (!FreteFechado() && !d->IsEmpty())
            SetCampo(QStringLiteral("VALOR_FRETE"), d->FieldByName(QStringLiteral("VALOR_FRETE_PAGAR_TOTAL"))->AsVariant());
    };
    Q_FretePedidoAutomatico->AfterScroll = [this](TDataSet *d) {
        if (TColumn *c = cxGrid2->ColumnByFieldName(QStringLiteral("VALOR_FRETE")))
            c->ReadOnly = d->IsEmpty() || d->FieldByName(QStringLiteral("HABILITA_FRETE_CLIENTE"))->AsInteger() == 0 || FreteFechado();
    };
    Q_FretePedidoAutomatico->AfterInsert = [](TDataSet *d) { d->Cancel(); };
    Q_FretePedidoAutomatico->AfterPost = [this](TDataSet *) { Q_FretePedidoAutomaticoAfterPost(); };
    cxGrid2->SetDataSource(DS_FretePedidoAutomatico);
    somenteLeitura(cxGrid2->AddColumn(QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("Pedido")));
    somenteLeitura(cxGrid2->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Cliente")));
    somenteLeitura(cxGrid2->AddColumn(QStringLiteral("CIDADE"), QStringLiteral("Cidade")));
    somenteLeitura(cxGrid2->AddColumn(QStringLiteral("UF"), QStringLiteral("UF")));
    somenteLeitura(cxGrid2->AddColumn(QStringLiteral("PESO_BRUTO"), QStringLiteral("Peso Bruto")));
    TColumn *rateio2 = cxGrid2->AddColumn(QStringLiteral("RATEIO_FRETE"), QStringLiteral("Rateio Frete"));
    rateio2->CheckBox = true;
    rateio2->ValueChecked = QStringLiteral("1");
    rateio2->ValueUnchecked = QStringLiteral("0");
    somenteLeitura(cxGrid2->AddColumn(QStringLiteral("VALOR_FRETE_PAGAR"), U("Frete à Pagar Transp.")));
    cxGrid2->AddColumn(QStringLiteral("VALOR_FRETE"), U("Frete à Receber Cliente"));

    Q_ValoresTelaAutomatico = NovaConsulta("Q_ValoresTelaAutomatico", QString::fromUtf8(SqlValoresTelaAutomatico));
    Q_VerificaTipoTabelaFrete = NovaConsulta("Q_VerificaTipoTabelaFrete", QStringLiteral(
        "SELECT /*PRG#4407*/ i.tipo_valor FROM erp_ven.romaneio r"
        " JOIN erp_ven.transportadora_frete_venda t ON t.codigo_empresa = r.codigo_empresa"
        "  AND t.sequencial_transportadora = r.sequencial_transportadora"
        " JOIN erp_ven.preco_frete_destino_item i ON i.id_calculo_frete = t.id_calculo_frete"
        "  AND (i.id_setor_entrega IS NULL OR i.id_setor_entrega = r.id_setor_entrega)"
        " WHERE r.sequencial_romaneio = :SEQUENCIAL_ROMANEIO ORDER BY i.id_setor_entrega NULLS LAST, i.id_preco_frete_destino_item"));
    Q_TabelaPreco = NovaConsulta("Q_TabelaPreco", QString::fromUtf8(SqlTabelaPreco));
    Q_Distancia_km = NovaConsulta("Q_Distancia_km", QStringLiteral(
        "SELECT /*PRG#4407*/ distancia_km FROM erp_ven.setor_entrega WHERE codigo_setor_entrega = :CODIGO_SETOR_ENTREGA"));
    Q_ValorFrete = NovaConsulta("Q_ValorFrete", QStringLiteral(
        "SELECT /*PRG#4407*/ valor_frete FROM erp_ven.romaneio WHERE sequencial_romaneio = :SEQUENCIAL_ROMANEIO"));
    Q_PesoBruto = NovaConsulta("Q_PesoBruto", QStringLiteral(
        "SELECT /*PRG#4407*/ coalesce(sum(coalesce(i.quantidade_peso_bruto, coalesce(i.quantidade_faturar, 0))), 0) AS peso_bruto,"
        " coalesce(sum(i.quantidade_peso), 0) AS peso_liquido"
        " FROM erp_ven.item_pedido i JOIN erp_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido"
        " WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO"));
    Q_Funcionario = NovaConsulta("Q_Funcionario", QStringLiteral(
        "SELECT /*PRG#4407*/ permite_fechamento_frete_venda FROM erp_rh.funcionario WHERE username = :USUARIO"));
    ConfirmaSupervisor = [this]() -> QString {
        auto *login = CreateForm<TF_Login_Confirmacao>(this);
        login->ShowModal();
        const QString usuario = login->conectou ? login->current_user : QString();
        login->Release();
        return usuario;
    };
}

// Leaving: after the unsaved-changes question, a per-order row still being typed is written.
void TF_Faturamento_Detalhe_Romaneio::FormClose(TObject *Sender, TCloseAction &Action)
{
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == caNone)
        return;
    if (Q_PedidoFrete->Active() && EmEdicao(Q_PedidoFrete))
        Q_PedidoFrete->Post();
    if (Q_FretePedidoAutomatico->Active() && EmEdicao(Q_FretePedidoAutomatico))
        Q_FretePedidoAutomatico->Post();
}

// ---- state --------------------------------------------------------------------------------------

bool TF_Faturamento_Detalhe_Romaneio::FreteAutomatico() const
{
    return Parametro(QStringLiteral("CALCULA_FRETE_AUTOMATICO")).toInt() != 0;
}

bool TF_Faturamento_Detalhe_Romaneio::FreteFechado() const
{
    return !CampoLinha(QStringLiteral("DATA_FECHAMENTO_FRETE")).isNull();
}

bool TF_Faturamento_Detalhe_Romaneio::DireitoFechamentoFrete() const
{
    Q_Funcionario->Close();
    Q_Funcionario->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual());
    Q_Funcionario->Open();
    return !Q_Funcionario->IsEmpty() && Q_Funcionario->FieldByName(QStringLiteral("PERMITE_FECHAMENTO_FRETE_VENDA"))->AsInteger() == 1;
}

int TF_Faturamento_Detalhe_Romaneio::QuantidadePedidos() const
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT count(*) AS n FROM erp_ven.pedido WHERE sequencial_romaneio = :R"));
    q.ParamByName(QStringLiteral("R"))->SetAsLargeInt(SequencialRomaneio());
    q.Open();
    return q.FieldByName(QStringLiteral("N"))->AsInteger();
}

void TF_Faturamento_Detalhe_Romaneio::GravaEEdita()
{
    TQuery *row = Linha();
    if (!EmEdicao(row))
        return;
    Grava();
    if (row->State() == dsBrowse)
        row->Edit();
}

// ---- show ---------------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::ConfiguraFrete()
{
    const bool frete = F_Faturamento() && F_Faturamento()->frete;
    vReterICMSFrete = false;
    vPermiteAlterarPedagio = vPermiteAlterarSeguro = vPermiteAlterarDescarga = vPermiteAlterarDespAdic = false;
    TBS_frete->SetTabVisible(frete);
    if (!frete) {
        TabSheet2->SetTabVisible(false);
        TabFreteAutomatico->SetTabVisible(false);
        b_CalcularFrete->SetVisible(false);
        b_FecharFrete->SetVisible(false);
        return;
    }
    vCodigoModalidadeFrete = CampoLinha(QStringLiteral("CODIGO_MODALIDADE_FRETE")).toInt();
    m_abrindoFrete = true;
    struct Fim {
        bool &b;
        ~Fim() { b = false; }
    } fim{m_abrindoFrete};
    AbreValoresFrete();
    const bool automatico = FreteAutomatico();
    for (TDBEdit *e : {edtValorFrete, edtValorDescarga, edtValorPedagio, edtValorSeguro}) {
        e->SetReadOnly(automatico);
        e->SetColor(automatico ? clBtnFace : clWindow);
    }
    b_AlterarFrete->SetVisible(automatico);
    b_CalcularFrete->SetVisible(automatico);
    b_FecharFrete->SetVisible(true);
    TabFreteAutomatico->SetTabVisible(automatico);
    TabSheet2->SetTabVisible(!automatico);
    gbTabelaFrete->SetVisible(automatico);
    chkPagarEntrega->SetVisible(automatico);
    lblValorEntrega->SetVisible(automatico);
    if (automatico) {
        AbreFretePedidoAutomatico();
        AtualizaValoresTela();
        HabilitaBotoesFrete();
        CalculaFreteRomaneio();
    } else {
        AbrePedidoFrete();
        vReterICMSFrete = !Q_PedidoFrete->IsEmpty()
                          && Q_PedidoFrete->FieldByName(QStringLiteral("POSSUI_PEDIDO_INTERESTADUAL"))->AsInteger() >= 1
                          && Parametro(QStringLiteral("RETENCAO_ICMS_FRETE")).toInt() == 1
                          && CampoLinha(QStringLiteral("FRETE")).toString() == QLatin1String("E");
        CalculaFreteRomaneio();
        HabilitaBotoesFrete();
        const bool taxa = vCodigoModalidadeFrete == 0 || vCodigoModalidadeFrete == 3;
        edtValorFrete->SetEnabled(taxa);
        edtValorFrete->SetColor(taxa ? clWindow : clMenu);
        for (const char *c : {"FRETE_ALIQUOTA_ICMS_RETENCAO", "FRETE_BASE_ICMS_RETENCAO", "FRETE_CFOP_RETENCAO",
                              "FRETE_VALOR_ICMS_RETENCAO"})
            if (TColumn *col = cxGrid1->ColumnByFieldName(QLatin1String(c)))
                col->SetVisible(vReterICMSFrete);
    }
    PageControl1->SetVisible(true);
}

void TF_Faturamento_Detalhe_Romaneio::AbrePedidoFrete()
{
    Q_PedidoFrete->Close();
    Q_PedidoFrete->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(SequencialRomaneio());
    Q_PedidoFrete->Open();
}

void TF_Faturamento_Detalhe_Romaneio::AbreFretePedidoAutomatico()
{
    Q_FretePedidoAutomatico->Close();
    Q_FretePedidoAutomatico->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(SequencialRomaneio());
    Q_FretePedidoAutomatico->Open();
}

void TF_Faturamento_Detalhe_Romaneio::AbreValoresFrete()
{
    const qint64 romaneio = SequencialRomaneio();
    Q_Distancia_km->Close();
    const QVariant setor = CampoLinha(QStringLiteral("CODIGO_SETOR_ENTREGA"));
    Q_Distancia_km->ParamByName(QStringLiteral("CODIGO_SETOR_ENTREGA"))->SetAsLargeInt(setor.isNull() ? -1 : setor.toLongLong());
    Q_Distancia_km->Open();
    Q_ValorFrete->Close();
    Q_ValorFrete->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(romaneio);
    Q_ValorFrete->Open();
    Q_PesoBruto->Close();
    Q_PesoBruto->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(romaneio);
    Q_PesoBruto->Open();
    const Currency distancia = Q_Distancia_km->IsEmpty() ? Currency() : Q_Distancia_km->FieldByName(QStringLiteral("DISTANCIA_KM"))->AsCurrency();
    lblDistancia->SetCaption(U("Distância Km: %1").arg(FormatFloat(QStringLiteral("#,###,###,##0.00"), distancia.toDouble())));
    lblPesoBruto->SetCaption(QStringLiteral("Peso Bruto Romaneio: %1")
                                 .arg(FormatFloat(QStringLiteral(",0.000"), Q_PesoBruto->FieldByName(QStringLiteral("PESO_BRUTO"))->AsFloat())));
    lblPesoLiquido->SetCaption(QStringLiteral("Peso Liquido Romaneio: %1")
                                   .arg(FormatFloat(QStringLiteral(",0.000"), Q_PesoBruto->FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat())));
    QVariant balancao;
    if (!CampoLinha(QStringLiteral("ID_PESAGEM")).isNull()) {
        TQuery p;
        p.SQL.SetText(QStringLiteral("SELECT peso_liquido FROM erp_pec.pesagem WHERE id_pesagem = :P"));
        p.ParamByName(QStringLiteral("P"))->SetAsLargeInt(CampoLinha(QStringLiteral("ID_PESAGEM")).toLongLong());
        p.Open();
        if (!p.IsEmpty())
            balancao = p.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsVariant();
    }
    lblPesoBalancao->SetCaption(U("Peso Balanção: %1").arg(FormatFloat(QStringLiteral(",0.000"), balancao.toDouble())));
    lblCapacidade->SetCaption(QStringLiteral("Capacidade: %1")
                                  .arg(FormatFloat(QStringLiteral(",0.000"), CampoLinha(QStringLiteral("CAPACIDADE_CARGA")).toDouble())));
    lblTotalFrete->SetCaption(QStringLiteral("Total Frete: %1")
                                  .arg(FormatFloat(QStringLiteral("#,###,###,##0.0000"),
                                                   Q_ValorFrete->IsEmpty() ? 0.0 : Q_ValorFrete->FieldByName(QStringLiteral("VALOR_FRETE"))->AsFloat())));

    // The freight-table box (automatic mode).
    Q_TabelaPreco->Close();
    if (FreteAutomatico() && F_Faturamento() && F_Faturamento()->frete) {
        Q_TabelaPreco->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(romaneio);
        Q_TabelaPreco->ParamByName(QStringLiteral("DISTANCIA_KM"))->SetAsCurrency(distancia);
        Q_TabelaPreco->ParamByName(QStringLiteral("PESO_BRUTO"))->SetAsCurrency(Q_PesoBruto->FieldByName(QStringLiteral("PESO_BRUTO"))->AsCurrency());
        Q_TabelaPreco->ParamByName(QStringLiteral("PESO_LIQUIDO"))->SetAsCurrency(Q_PesoBruto->FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsCurrency());
        Q_TabelaPreco->Open();
    }
    if (!Q_TabelaPreco->Active() || Q_TabelaPreco->IsEmpty()) {
        lblTabelaFrete->SetCaption(QString());
        L_PorKm->SetVisible(false);
        lblBonus->SetVisible(false);
        return;
    }
    TQuery *t = Q_TabelaPreco;
    const QString tipoValor = t->FieldByName(QStringLiteral("TIPO_VALOR"))->AsString();
    const Currency valor = t->FieldByName(QStringLiteral("VALOR"))->AsCurrency();
    const Currency bonusKm = t->FieldByName(QStringLiteral("BONUS_KM"))->AsCurrency();
    const Currency bonusPeso = t->FieldByName(QStringLiteral("BONUS_PESO"))->AsCurrency();
    const double capacidade = CampoLinha(QStringLiteral("CODIGO_VEICULO")).toLongLong() <= 0
                                  ? t->FieldByName(QStringLiteral("CAPACIDADE_KG"))->AsFloat()
                                  : t->FieldByName(QStringLiteral("CAPACIDADE_CARGA"))->AsFloat();
    QString texto = t->FieldByName(QStringLiteral("DESCRICAO_TABELA"))->AsString() + QStringLiteral(" | ")
                    + t->FieldByName(QStringLiteral("DESCRICAO_FROTA"))->AsString() + QStringLiteral(" | ")
                    + QStringLiteral("Capacidade: ") + FormatFloat(QStringLiteral(",0.000"), capacidade);
    if (tipoValor != QLatin1String("FB"))
        texto += QStringLiteral(" | ") + t->FieldByName(QStringLiteral("DESCRICAO_TIPO_VALOR"))->AsString();
    if (tipoValor != QLatin1String("M") && tipoValor != QLatin1String("FB"))
        texto += QStringLiteral(" | Valor: ") + FormatFloat(QStringLiteral("##,###,##0.00"), valor.toDouble());
    lblTabelaFrete->SetCaption(texto);
    const bool porKm = tipoValor == QLatin1String("M");
    L_PorKm->SetVisible(porKm);
    if (porKm) {
        const QString fator = t->FieldByName(QStringLiteral("FATOR"))->AsString();
        const QString tipo = t->FieldByName(QStringLiteral("TIPO"))->AsString();
        L_PorKm->SetCaption(tipo == QLatin1String("R") ? QStringLiteral("- Fator:") + fator + QStringLiteral(" Peso Real(Bruto) qdo acima da capacidade")
                            : tipo == QLatin1String("C") ? QStringLiteral("- Fator:") + fator + QStringLiteral(" Capacidade Frota")
                                                         : QString());
    }
    lblBonus->SetVisible(tipoValor == QLatin1String("FB"));
    if (tipoValor == QLatin1String("FB"))
        lblBonus->SetCaption(U("Valor Fechado: %1 | Bônus KM: %2 | Bônus Peso: %3 | Total Frete: %4")
                                 .arg(FormatFloat(QStringLiteral("##,###,##0.00"), valor.toDouble()),
                                      FormatFloat(QStringLiteral("##,###,##0.00"), bonusKm.toDouble()),
                                      FormatFloat(QStringLiteral("##,###,##0.00"), bonusPeso.toDouble()),
                                      FormatFloat(QStringLiteral("##,###,##0.00"), (valor + bonusKm + bonusPeso).toDouble())));
}

// ---- enabling -----------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::HabilitaBotoesFrete()
{
    if (!(F_Faturamento() && F_Faturamento()->frete))
        return;
    const int modo = Parametro(QStringLiteral("CALCULA_FRETE_AUTOMATICO")).toInt();
    const int modalidade = CampoLinha(QStringLiteral("CODIGO_MODALIDADE_FRETE")).toInt();
    const romaneio::EstadoBotoesFrete e =
        romaneio::HabilitaBotoesFrete(modo, modalidade, DireitoFechamentoFrete(), FreteFechado(), QuantidadePedidos());
    if (!e.alterado)
        return;
    if (modo == 1) {
        b_CalcularFrete->SetEnabled(e.calcular);
        b_AlterarFrete->SetEnabled(e.alterar);
        // The tab's cells stay reachable where the per-order columns may change; the buttons
        // alone say what else is allowed.
        TBS_frete->SetEnabled(e.aba || e.colunasAutomaticasEditaveis || e.rateioEditavel);
        pnlPainelDados->SetEnabled(e.painelGeral);
        if (modalidade == 0 && e.aba)
            AbreValoresFrete();
        if (TColumn *col = cxGrid2->ColumnByFieldName(QStringLiteral("VALOR_FRETE")))
            col->ReadOnly = !e.colunasAutomaticasEditaveis;
        if (TColumn *col = cxGrid2->ColumnByFieldName(QStringLiteral("RATEIO_FRETE")))
            col->ReadOnly = !e.rateioEditavel;
    }
    b_FecharFrete->SetEnabled(e.fechar);
    if (e.fecharVisivel)
        b_FecharFrete->SetVisible(true);
    b_FecharFrete->SetCaption(e.captionFechar);
}

// ---- values and calculation ---------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::AtualizaValoresTela()
{
    vPermiteAlterarPedagio = vPermiteAlterarSeguro = vPermiteAlterarDescarga = vPermiteAlterarDespAdic = false;
    TQuery *row = Linha();
    if (!Q_Parametros->Active() || !row || row->State() != dsEdit || !Q_FretePedidoAutomatico->Active()
        || Parametro(QStringLiteral("CALCULA_FRETE_AUTOMATICO")).toInt() != 1)
        return;
    TQuery *v = Q_ValoresTelaAutomatico;
    v->Close();
    auto inteiro = [this](const char *campo) {
        const QVariant x = CampoLinha(QLatin1String(campo));
        return x.isNull() ? qint64(-1) : x.toLongLong();
    };
    v->ParamByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetAsLargeInt(inteiro("SEQUENCIAL_TRANSPORTADORA"));
    v->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(inteiro("CODIGO_EMPRESA"));
    v->ParamByName(QStringLiteral("ID_SETOR_ENTREGA"))->SetAsLargeInt(inteiro("ID_SETOR_ENTREGA"));
    v->ParamByName(QStringLiteral("CODIGO_VEICULO"))->SetAsLargeInt(inteiro("CODIGO_VEICULO"));
    v->ParamByName(QStringLiteral("PAGAR_ENTREGA"))->SetAsInteger(chkPagarEntrega->Checked() ? 1 : 0);
    v->ParamByName(QStringLiteral("QUANTIDADE_PEDIDO"))
        ->SetAsInteger(Q_FretePedidoAutomatico->IsEmpty() ? 0 : Q_FretePedidoAutomatico->FieldByName(QStringLiteral("QUANTIDADE_PEDIDO"))->AsInteger());
    v->Open();
    if (v->IsEmpty())
        return;
    auto flag = [v](const char *nome) { return v->FieldByName(QLatin1String(nome))->AsInteger() == 1; };
    vPermiteAlterarPedagio = flag("UTILIZA_DESPESAS_PEDAGIO") && flag("PERMITE_ALTERAR_PEDAGIO");
    vPermiteAlterarSeguro = flag("UTILIZA_DESPESAS_SEGURO") && flag("PERMITE_ALTERAR_SEGURO");
    vPermiteAlterarDescarga = flag("UTILIZA_DESPESAS_DESCARGA") && flag("PERMITE_ALTERAR_DESCARGA");
    vPermiteAlterarDespAdic = flag("UTILIZA_DESPESAS_ADICIONAIS") && flag("PERMITE_ALTERAR_DESP_ADICIO");
    LbValorFrete->SetCaption(v->FieldByName(QStringLiteral("LABEL_FRETE"))->AsString());
    lblValorEntrega->SetCaption(FormatFloat(QStringLiteral(",0.00"), v->FieldByName(QStringLiteral("VALOR_ENTREGA"))->AsFloat()));
    if (FreteFechado() || !CampoLinha(QStringLiteral("JUSTIFICATIVA_ALTERACAO_FRETE")).toString().trimmed().isEmpty())
        return;
    SetCampo(QStringLiteral("VALOR_FRETE_TABELA"), v->FieldByName(QStringLiteral("VALOR_FRETE"))->AsVariant());
    SetCampo(QStringLiteral("VALOR_PEDAGIO"), v->FieldByName(QStringLiteral("VALOR_PEDAGIO"))->AsVariant());
    SetCampo(QStringLiteral("VALOR_SEGURO"), v->FieldByName(QStringLiteral("VALOR_SEGURO"))->AsVariant());
    SetCampo(QStringLiteral("DESPESA_ADICIONAL_FRETE"), v->FieldByName(QStringLiteral("VALOR_DESPESAS_ADICIONAIS"))->AsVariant());
    Q_PesoBruto->Close();
    Q_PesoBruto->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(SequencialRomaneio());
    Q_PesoBruto->Open();
    TQuery capacidade;
    capacidade.SQL.SetText(QStringLiteral("SELECT capacidade_carga FROM erp_fro.equipamento WHERE codigo_equipamento = :V"));
    capacidade.ParamByName(QStringLiteral("V"))->SetAsLargeInt(inteiro("CODIGO_VEICULO"));
    capacidade.Open();
    const Currency descarga = v->FieldByName(QStringLiteral("UTILIZA_DESPESAS_DESCARGA"))->AsInteger() == 1
                                  ? v->FieldByName(QStringLiteral("VALOR_DESCARGA_TONELADA"))->AsCurrency()
                                  : Currency();
    SetCampo(QStringLiteral("VALOR_DESCARGA"),
             romaneio::ValorDescarga(descarga, capacidade.IsEmpty() ? Currency() : capacidade.FieldByName(QStringLiteral("CAPACIDADE_CARGA"))->AsCurrency(),
                                     Q_PesoBruto->FieldByName(QStringLiteral("PESO_BRUTO"))->AsCurrency(),
                                     v->FieldByName(QStringLiteral("DESCONSIDERAR_CAPACIDADE"))->AsInteger() == 1)
                 .toDouble());
}

void TF_Faturamento_Detalhe_Romaneio::CalculaFreteRomaneio()
{
    const int modalidade = CampoLinha(QStringLiteral("CODIGO_MODALIDADE_FRETE")).toInt();
    TDBGrid *grade = cxGrid1;
    TQuery *pedidos = Q_PedidoFrete;
    if (FreteAutomatico()) {
        AbreFretePedidoAutomatico();
        grade = cxGrid2;
        pedidos = Q_FretePedidoAutomatico;
    } else {
        const QVariant taxa = CampoLinha(QStringLiteral("VALOR_FRETE_TABELA"));
        if (taxa.isNull() || Currency::fromDouble(taxa.toDouble()) <= Currency()
            || CampoLinha(QStringLiteral("CODIGO_VEICULO")).isNull()) {
            SetCampo(QStringLiteral("VALOR_FRETE"), 0);
            AbrePedidoFrete();
        } else {
            GravaEEdita();
            if (EmEdicao(Q_PedidoFrete))
                Q_PedidoFrete->Post();
            try {
                ExecutaPacote("calcular_frete_manual", SequencialRomaneio());
            } catch (...) {
                AbrePedidoFrete();
                throw;
            }
            AbrePedidoFrete();
        }
    }
    const bool cobra = pedidos->Active() && !pedidos->IsEmpty()
                       && pedidos->FieldByName(QStringLiteral("COBRAR_FRETE_VENDA"))->AsInteger() > 0;
    for (const char *c : {"VALOR_FRETE_PAGAR", "RATEIO_FRETE"})
        if (TColumn *col = grade->ColumnByFieldName(QLatin1String(c)))
            col->SetVisible(modalidade == 0);
    if (TColumn *col = grade->ColumnByFieldName(QStringLiteral("VALOR_FRETE")))
        col->SetVisible(cobra);
    AbreValoresFrete();
}

bool TF_Faturamento_Detalhe_Romaneio::validarFreteContainer() { return romaneio::ValidarFreteContainer(Linha()); }

void TF_Faturamento_Detalhe_Romaneio::DBEdit101Exit(TObject *)
{
    if (F_Faturamento())
        F_Faturamento()->grava_romaneio = false;
    if (!FreteAutomatico()) {
        if (CampoLinha(QStringLiteral("CODIGO_VEICULO")).isNull()) {
            MessageDlg(U("ATENÇÃO! É necessário informar o veículo."), mtWarning, {mbOK});
            Abort();
        }
        validarFreteContainer();
        CalculaFreteRomaneio();
        if (vReterICMSFrete) {
            const Currency aliquotaPadrao = Currency::fromDouble(Parametro(QStringLiteral("RETENCAO_ICMS_FRETE_ALIQUOTA")).toDouble());
            const double cfopPadrao = Parametro(QStringLiteral("RETENCAO_ICMS_FRETE_CFOP")).toDouble();
            romaneio::RetemICMSFreteRomaneio(SequencialRomaneio(), aliquotaPadrao, cfopPadrao);
            AbrePedidoFrete();
        }
    }
    Q_ValorFrete->Close();
    Q_ValorFrete->Open();
    AbreValoresFrete();
}

void TF_Faturamento_Detalhe_Romaneio::cxGrid1Enter()
{
    GravaEEdita();
}

void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteAfterPost()
{
    const qint64 pedido = Q_PedidoFrete->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt();
    const QVariant rateio = Q_PedidoFrete->FieldByName(QStringLiteral("RATEIO_FRETE"))->AsVariant();
    AbrePedidoFrete();
    if (EmEdicao(Linha())) {
        GravaEEdita();
        const Currency total = Q_PedidoFrete->IsEmpty() ? Currency()
                                                        : Q_PedidoFrete->FieldByName(QStringLiteral("DESPESA_ADICIONAL_TOTAL"))->AsCurrency();
        const QVariant atual = CampoLinha(QStringLiteral("DESPESA_ADICIONAL_PEDIDO"));
        if (atual.isNull() || Currency::fromDouble(atual.toDouble()) != total) {
            SetCampo(QStringLiteral("DESPESA_ADICIONAL_PEDIDO"), total.toDouble());
            SetCampo(QStringLiteral("DESPESA_ADICIONAL_FRETE"), total.toDouble());
            CalculaFreteRomaneio();
        } else if (rateio.toInt() != (oldRateioFreteManual.isNull() ? 1 : oldRateioFreteManual.toInt())) {
            CalculaFreteRomaneio();
        }
    }
    AbrePedidoFrete();
    Q_PedidoFrete->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido, {});
}

void TF_Faturamento_Detalhe_Romaneio::Q_FretePedidoAutomaticoAfterPost()
{
    const qint64 pedido = Q_FretePedidoAutomatico->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt();
    AbreFretePedidoAutomatico();
    Q_FretePedidoAutomatico->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido, {});
}

// ---- buttons ------------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::b_CalcularFreteClick(TObject *)
{
    if (MessageDlg(QStringLiteral("Deseja calcular o frete ?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    GravaEEdita();
    Q_VerificaTipoTabelaFrete->Close();
    Q_VerificaTipoTabelaFrete->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(SequencialRomaneio());
    Q_VerificaTipoTabelaFrete->Open();
    if (!Q_VerificaTipoTabelaFrete->IsEmpty()
        && Q_VerificaTipoTabelaFrete->FieldByName(QStringLiteral("TIPO_VALOR"))->AsString() == QLatin1String("K")) {
        MessageDlg(U("ATENÇÃO: Tabela Preço Frete configurada como \"Faixa Kg\". O Frete poderá ser calculado somente no programa "
                     "de Fechamento Frete Venda."),
                   mtError, {mbOK});
        Abort();
    }
    if (FreteFechado()) {
        MessageDlg(U("ATENÇÃO: Este romaneio já foi fechado e não poderá ser recalculado. Para realizar esta operação deverá ser "
                     "desfeito o fechamento do mesmo !"),
                   mtError, {mbOK});
        Abort();
    }
    if (Currency::fromDouble(CampoLinha(QStringLiteral("VALOR_FRETE_TABELA")).toDouble()) == Currency()) {
        MessageDlg(U("ATENÇÃO: Para calcular o frete é necessário informar o ") + LbValorFrete->Caption()
                       + U(", existente no quadro \"Fretes\" !"),
                   mtError, {mbOK});
        Abort();
    }
    validarFreteContainer();
    GravaEEdita();
    if (EmEdicao(Q_FretePedidoAutomatico))
        Q_FretePedidoAutomatico->Post();
    ExecutaPacote("calcular_frete_automatico", SequencialRomaneio());
    AbreFretePedidoAutomatico();
    AbreValoresFrete();
    MessageDlg(QStringLiteral("Frete Calculado !"), mtInformation, {mbOK});
}

void TF_Faturamento_Detalhe_Romaneio::b_FecharFreteClick(TObject *)
{
    if (!romaneio::FechaOuReabreFrete(Linha()))
        return;
    GravaEEdita();
    HabilitaBotoesFrete();
    if (FreteAutomatico())
        AbreFretePedidoAutomatico();
}

void TF_Faturamento_Detalhe_Romaneio::b_AlterarFreteClick(TObject *)
{
    romaneio::AlteraFreteRomaneio(
        this, ConfirmaSupervisor, [this] { GravaEEdita(); },
        [this](TF_Faturamento_Detalhe_Romaneio_Frete *f) {
            f->vPermiteAlterarPedagio = vPermiteAlterarPedagio;
            f->vPermiteAlterarSeguro = vPermiteAlterarSeguro;
            f->vPermiteAlterarDescarga = vPermiteAlterarDescarga;
            f->vPermiteAlterarDespAdic = vPermiteAlterarDespAdic;
            if (Q_ValoresTelaAutomatico->Active() && !Q_ValoresTelaAutomatico->IsEmpty())
                f->labelFrete = Q_ValoresTelaAutomatico->FieldByName(QStringLiteral("LABEL_FRETE"))->AsString();
            f->validarFreteContainer = [this] { validarFreteContainer(); };
        });
    AbreValoresFrete();
}
