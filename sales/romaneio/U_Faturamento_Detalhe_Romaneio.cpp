#include "U_Faturamento_Detalhe_Romaneio.h"
#include "U_FaturamentoRemessaFormacaoLote.h"
#include "U_Faturamento_Detalhe_Romaneio_Remessa.h"
#include "U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "U_Faturamento_Detalhe_RomaneioValePedagio.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "UiTypes.h"
#include "Handlers.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_ArquivosRomaneio.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_ERP_Validacoes.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5.h"
#include "U_FaturamentoPublico.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QThread>
#include <QFile>

#include <cmath>
#include <tuple>

TF_Faturamento_Detalhe_Romaneio *F_Faturamento_Detalhe_Romaneio = nullptr;

using romaneio::F_Faturamento;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

const QString Fechar = QStringLiteral("&Fechar Romaneio");
const QString Reabrir = QStringLiteral("&Reabrir Romaneio");
const QString Importar = QStringLiteral("&Importar");
const QString DesfazerImportar = QStringLiteral("Desfazer &Importar");

// Bulk-loaded items, and warehouse items (the order's or the load list's shipping place), of the
// active orders of the load list.
const char *const SqlItemPedido = R"(SELECT /*PRG#4407*/ x.*,
       round(sum(x.valor_item_pedido_fechamento) OVER (PARTITION BY x.selecao, x.sequencial_pedido), 2) AS valor_total_pedido_fechamento,
       round(sum(x.valor_item_pedido_fechamento) OVER (PARTITION BY x.selecao), 2) AS valor_total,
       sum(coalesce(x.quantidade_peso, 0)) OVER (PARTITION BY x.selecao) AS quantidade_quilos,
       sum(coalesce(x.quantidade_peso_bruto, 0)) OVER (PARTITION BY x.selecao) AS quantidade_quilos_bruto
  FROM (
SELECT CASE WHEN i.modo_embarque = 'B' THEN 1 ELSE 2 END AS selecao,
       p.sequencial_pedido, p.sequencial_categoria_pedido, p.data_emissao, p.numero_pedido, p.codigo_cliente,
       p.codigo_empresa, i.sequencial_item_pedido, i.sequencial_produto, pr.codigo_produto, pr.nome AS descricao,
       i.expedido, coalesce(i.quantidade_expedido, 0) AS quantidade_expedido, i.quantidade_peso, i.quantidade_peso_bruto,
       i.quantidade_faturar, i.tipo_unidade_medida, i.valor_unitario,
       round(CASE WHEN i.tipo_unidade_medida = 'U' AND coalesce(pr.codigo_unidade_peso, pr.codigo_unidade_medida) = 'KG'
                    THEN coalesce(nullif(i.quantidade_peso, 0), i.quantidade * pr.peso_liquido)
                  WHEN i.tipo_unidade_medida = 'U' THEN coalesce(nullif(i.quantidade_expedido, 0), i.quantidade)
                  ELSE coalesce(nullif(i.quantidade_peso, 0), i.quantidade) END * i.valor_unitario, 2) AS valor_item_pedido_fechamento,
       c.cgc_matriz, coalesce(pr.codigo_unidade_peso, pr.codigo_unidade_medida) AS codigo_unidade_medida,
       pr.inf_peso_bruto_fecha_romaneio, i.numero_lote_produto, coalesce(c.ignorar_limite_credito_matriz, 0) AS ignorar_limite_credito_matriz,
       p.numero_pedido || ' - ' || c.razao_social AS descricao_pedido, coalesce(i.cancelado, 0) AS cancelado, i.rotulo,
       pr.peso_liquido, i.quantidade_original, i.modo_embarque, i.quantidade
  FROM erp_ven.item_pedido i
  JOIN erp_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido AND p.situacao = 'A'
  JOIN erp_ven.romaneio r ON r.sequencial_romaneio = p.sequencial_romaneio
  JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente
 WHERE p.sequencial_romaneio = :sequencial_romaneio
   AND (i.modo_embarque = 'B' OR p.local_expedicao = 'A' OR r.local_expedicao IN ('M', 'A'))
) x ORDER BY x.sequencial_pedido, x.codigo_produto)";

// The client's credit situation computed live.
const char *const SqlCreditoCliente = R"(SELECT /*PRG#4407*/ x.*,
       x.valor_debito_financeiro + x.valor_debito_pedidos_pendentes AS valor_debito_total,
       x.valor_credito_total + x.valor_tolerancia_ctg - x.valor_debito_financeiro - x.valor_debito_pedidos_pendentes AS valor_disponivel,
       x.valor_credito_total + x.valor_tolerancia_ctg - x.valor_debito_financeiro - x.valor_debito_ped_exibicao AS valor_disponivel_exibicao,
       CAST(NULL AS varchar) AS observacao_atualizacao, 1 AS situacao_atualizacao
  FROM (SELECT erp_fin.pkg_cliente__limite_credito(c.codigo_cliente) AS valor_credito_total,
               erp_fin.pkg_cliente__valor_debito(c.codigo_cliente) AS valor_debito_financeiro,
               erp_fin.pkg_cliente__pedidos_pendentes(c.codigo_cliente, 0, 0) AS valor_debito_pedidos_pendentes,
               erp_fin.pkg_cliente__pedidos_pendentes(c.codigo_cliente, 0, 0) AS valor_debito_ped_exibicao,
               coalesce(c.limite_credito, 0) * coalesce(cp.tolerancia, 0) / 100 AS valor_tolerancia_ctg,
               coalesce(c.limite_pedido, 0) AS valor_limite_pedido,
               coalesce((SELECT m.limite_pedido FROM erp_fin.cliente m WHERE m.cgc = c.cgc_matriz LIMIT 1), 0) AS valor_limite_pedido_rede,
               c.bloqueio_limite AS bloqueio_limite_cliente, c.uf
          FROM erp_fin.cliente c
          LEFT JOIN erp_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = :sequencial_categoria_pedido
         WHERE c.codigo_cliente = :CODIGO_CLIENTE) x)";

// The same figures from the client's latest replicated history, the order being viewed taken out
// of the debit.
const char *const SqlCreditoClienteRPL = R"(SELECT /*PRG#4407*/
       coalesce(h.valor_credito_total, 0) AS valor_credito_total, coalesce(h.valor_debito_financeiro, 0) AS valor_debito_financeiro,
       coalesce(h.valor_debito_pedidos_pendentes, 0) AS valor_debito_pedidos_pendentes,
       coalesce(h.valor_debito_pedidos_pendentes, 0) AS valor_debito_ped_exibicao,
       coalesce(c.limite_credito, 0) * coalesce(cp.tolerancia, 0) / 100 AS valor_tolerancia_ctg,
       coalesce(c.limite_pedido, 0) AS valor_limite_pedido,
       coalesce((SELECT m.limite_pedido FROM erp_fin.cliente m WHERE m.cgc = c.cgc_matriz LIMIT 1), 0) AS valor_limite_pedido_rede,
       c.bloqueio_limite AS bloqueio_limite_cliente, c.uf,
       coalesce(h.valor_debito_total, 0) - coalesce((SELECT sum(round(CASE WHEN i.expedido = 1 THEN
                 CASE WHEN i.tipo_unidade_medida = 'U' THEN coalesce(nullif(i.quantidade_expedido, 0), i.quantidade)
                      ELSE coalesce(nullif(i.quantidade_peso, 0), i.quantidade) END ELSE i.quantidade END * i.valor_unitario, 2))
            FROM erp_ven.item_pedido i WHERE i.sequencial_pedido = :sequencial_pedido), 0) AS valor_debito_total,
       coalesce(h.valor_disponivel, 0) + coalesce(c.limite_credito, 0) * coalesce(cp.tolerancia, 0) / 100 AS valor_disponivel,
       coalesce(h.valor_disponivel, 0) + coalesce(c.limite_credito, 0) * coalesce(cp.tolerancia, 0) / 100 AS valor_disponivel_exibicao,
       coalesce(h.observacao_atualizacao, 'LIMITE DESATUALIZADO!!!') AS observacao_atualizacao,
       coalesce(h.situacao_atualizacao, 0) AS situacao_atualizacao
  FROM erp_fin.cliente c
  LEFT JOIN erp_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = :sequencial_categoria_pedido
  LEFT JOIN LATERAL (SELECT * FROM erp_ven.historico_limite_credito_rpl r WHERE r.codigo_cliente = c.codigo_cliente
                      ORDER BY r.data_atualizacao DESC NULLS LAST, r.id_historico_limite_credito DESC LIMIT 1) h ON true
 WHERE c.codigo_cliente = :CODIGO_CLIENTE)";

const char *const SqlAlteraItem = R"(UPDATE /*PRG#4407*/ erp_ven.item_pedido
   SET quantidade_expedido = :QUANTIDADE_EXPEDIDO, quantidade_peso = :QUANTIDADE_PESO,
       quantidade_faturar = :QUANTIDADE_EXPEDIDO, quantidade_peso_bruto = :QUANTIDADE_PESO_BRUTO,
       expedido = coalesce(:EXPEDIDO, 1), numero_lote_produto = :NUMERO_LOTE_PRODUTO, cancelado = :CANCELADO,
       rotulo = :ROTULO, quantidade = :QUANTIDADE
 WHERE sequencial_item_pedido = :OLD_SEQUENCIAL_ITEM_PEDIDO)";

TQuery *NovaQuery(const QString &nome, const QString &sql)
{
    auto *q = new TQuery(nome);
    q->SQL.SetText(sql);
    return q;
}

double Arredonda(double v, int casas = 2)
{
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f;
}

}  // namespace

// ---- creation ----------------------------------------------------------------------------------

TF_Faturamento_Detalhe_Romaneio::TF_Faturamento_Detalhe_Romaneio(QObject *AOwner) : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_Faturamento_Detalhe_Romaneio"));
    SetCaption(QStringLiteral("Detalhes Romaneio"));
    TDataSource *ds = F_Faturamento() ? F_Faturamento()->DS_Romaneio : nullptr;
    B_Novo->SetVisible(false);
    B_Novo->SetEnabled(false);
    Novo1->SetVisible(false);
    Novo1->SetEnabled(false);

    btnEncerrar = new TSpeedButton(ToolBar1, QStringLiteral("btnEncerrar"), Fechar);
    btnEncerrar->SetHint(QStringLiteral("Encerrar / Reabrir Encerramento do Frete"));
    btnEncerrar->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::btnEncerrarClick);
    b_ImportaPesos = new TSpeedButton(ToolBar1, QStringLiteral("b_ImportaPesos"), QStringLiteral("Importar Pesos"));
    b_ImportaPesos->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::b_ImportaPesosClick);
    CheckBox1 = new TCheckBox(ToolBar1, QStringLiteral("CheckBox1"), QStringLiteral("Importar Pesos"));
    CheckBox1->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::CheckBox1Click);
    Label3 = new TLabel(ToolBar1, QStringLiteral("Label3"));

    pnlPainelDados = new TPanel(this, QStringLiteral("pnlPainelDados"));
    // The general data fit the screen: the transport fields in a grid of four per row, then the
    // plate and freight modality, then hooks and pallets, container and delivery sector; the
    // client's credit box on the right.
    auto *ld = new QHBoxLayout(pnlPainelDados);
    auto *esquerda = new QVBoxLayout;
    auto *linhaInferior = new QHBoxLayout;
    ld->addLayout(esquerda, 1);
    Panel1 = new TPanel(pnlPainelDados, QStringLiteral("Panel1"));
    Panel2 = new TPanel(pnlPainelDados, QStringLiteral("Panel2"));
    Panel5 = new TPanel(pnlPainelDados, QStringLiteral("Panel5"));
    pnlPlacaVeiculo = new TPanel(pnlPainelDados, QStringLiteral("pnlPlacaVeiculo"));
    esquerda->addWidget(Panel1);
    esquerda->addWidget(pnlPlacaVeiculo);
    esquerda->addLayout(linhaInferior);
    linhaInferior->addWidget(Panel2);
    linhaInferior->addWidget(Panel5);
    auto *l1 = new QGridLayout(Panel1);
    // In a grid each field is one cell (label, box and its lookup buttons); in a row they follow.
    auto edita = [&](QWidget *pai, QLayout *l, const char *nome, const char *campo, const QString &rotulo) {
        QWidget *dono = pai;
        QLayout *destino = l;
        if (auto *grade = qobject_cast<QGridLayout *>(l)) {
            dono = new QWidget(pai);
            dono->setObjectName(QStringLiteral("cel%1").arg(QLatin1String(nome)));
            auto *h = new QHBoxLayout(dono);
            h->setContentsMargins(0, 0, 0, 0);
            const int n = grade->count();
            grade->addWidget(dono, n / 4, n % 4);
            destino = h;
        }
        auto *rotuloCampo = new TLabel(dono, QStringLiteral("lbl%1").arg(QLatin1String(nome)), rotulo);
        destino->addWidget(rotuloCampo);
        auto *e = new TDBEdit(dono, QLatin1String(nome));
        e->SetDataSource(ds);
        e->SetDataField(QLatin1String(campo));
        e->Tag = 99;
        destino->addWidget(e);
        if (dono != pai)
            rotuloCampo->setMinimumWidth(rotuloCampo->sizeHint().width());
        return e;
    };
    DBEdit2 = edita(Panel1, l1, "DBEdit2", "SEQUENCIAL_TRANSPORTADORA", QStringLiteral("Transportadora"));
    DBEdit2->OnExit = Handler(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit2Exit);
    edtPedidoCTe = edita(Panel1, l1, "edtPedidoCTe", "ID_CTE_PEDIDO", QStringLiteral("Pedido CT-e"));
    lblPedidoCTe = Panel1->findChild<TLabel *>(QStringLiteral("lbledtPedidoCTe"));
    edtPedidoCTe->OnExit = Handler(this, &TF_Faturamento_Detalhe_Romaneio::edtPedidoCTeExit);
    DBEdit7 = edita(Panel1, l1, "DBEdit7", "CODIGO_VEICULO", U("Veículo"));
    DBEdit7->OnExit = Handler(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit7Exit);
    DBEdit8 = edita(Panel1, l1, "DBEdit8", "CODIGO_MOTORISTA", QStringLiteral("Motorista"));
    DBEdit8->OnExit = Handler(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit8Exit);
    DBEdit9 = edita(Panel1, l1, "DBEdit9", "CODIGO_ENTREGADOR", QStringLiteral("Entregador 1"));
    DBEdit9->OnExit = Handler(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit9Exit);
    DBE_Entregador2 = edita(Panel1, l1, "DBE_Entregador2", "CODIGO_ENTREGADOR2", QStringLiteral("Entregador 2"));
    DBE_Entregador2->OnExit = Handler(this, &TF_Faturamento_Detalhe_Romaneio::DBE_Entregador2Exit);
    DBEdit16 = edita(Panel1, l1, "DBEdit16", "SELO_FISCAL_NUMERO", QStringLiteral("Selo Fiscal"));
    DBEdit19 = edita(Panel1, l1, "DBEdit19", "SELO_FISCAL_DIGITO", QString());
    DBEdit20 = edita(Panel1, l1, "DBEdit20", "SELO_FISCAL_SERIE", U("Série"));
    auto *l5 = new QHBoxLayout(Panel5);
    DBEdit11 = edita(Panel5, l5, "DBEdit11", "NUMERO_CONTAINER", QStringLiteral("Número Container"));
    DBEdit12 = edita(Panel5, l5, "DBEdit12", "NUMERO_LACRE_AGENCIA", U("Lacre Agência"));
    // Lookups (button or F3): carrier, CT-e order, vehicle, driver and deliverers.
    auto classica = [](const QString &sql) {
        return [sql]() -> QVariant {
            if (!F_PesquisaGlobal)
                F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(Application);
            F_PesquisaGlobal->Query->SQL.SetText(sql);
            F_PesquisaGlobal->ResultField = 2;
            F_PesquisaGlobal->WordSearch = true;
            return F_PesquisaGlobal->Open();
        };
    };
    const QString funcionarios = QStringLiteral(
        "SELECT /*PRG#4407*/ f.nome AS \"Nome\", f.codigo_funcionario AS \"Código\" FROM erp_rh.funcionario f"
        " JOIN erp_ven.entidade e ON e.id_entidade = f.id_entidade WHERE upper(f.nome) LIKE :WordSearch ORDER BY f.nome");
    b_transportadora = Pesquisa(Panel1, l1, "b_transportadora", DBEdit2, classica(QStringLiteral(
        "SELECT /*PRG#4407*/ t.razao_social AS \"Razão Social\", t.sequencial_transportadora AS \"Código\""
        " FROM erp_ven.transportadora t JOIN erp_ven.entidade e ON e.id_entidade = t.id_entidade"
        " WHERE upper(t.razao_social) LIKE :WordSearch ORDER BY t.razao_social")));
    btnPesquisaPedidoCTe = new TSpeedButton(edtPedidoCTe->parentWidget(), QStringLiteral("btnPesquisaPedidoCTe"), QStringLiteral("..."));
    edtPedidoCTe->parentWidget()->layout()->addWidget(btnPesquisaPedidoCTe);
    edtPedidoCTe->SetLookupButton(btnPesquisaPedidoCTe);
    btnPesquisaPedidoCTe->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::btnPesquisaPedidoCTeClick);
    b_veiculo = Pesquisa(Panel1, l1, "b_veiculo", DBEdit7, [this]() -> QVariant {
        if (!F_PesquisaGlobal5)
            F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
        return F_PesquisaGlobal5->Open(U(
            "SELECT /*PRG#4407*/ DISTINCT substr(e.descricao, 1, 30) AS \"Descrição\", e.codigo_equipamento AS \"Código\","
            " replace(e.numero_placa, '-', ' ') AS \"Placa\", f.nome AS \"Motorista\","
            " CASE WHEN e.condicao_equipamento = 'P' THEN 'Próprio' ELSE 'Terceiro' END AS \"Transporte\""
            " FROM erp_fro.equipamento e LEFT JOIN erp_ven.parametro_equipamento pe ON pe.codigo_equipamento = e.codigo_equipamento"
            " LEFT JOIN erp_rh.funcionario f ON f.codigo_funcionario = pe.codigo_motorista WHERE e.ativo_inativo = 'A'"),
            2, 1, 1, pgWordSearch);
    });
    b_motorista = Pesquisa(Panel1, l1, "b_motorista", DBEdit8, classica(funcionarios));
    b_entregador = Pesquisa(Panel1, l1, "b_entregador", DBEdit9, classica(funcionarios));
    b_entregador2 = Pesquisa(Panel1, l1, "b_entregador2", DBE_Entregador2, classica(funcionarios));
    auto *l2 = new QHBoxLayout(Panel2);
    DBEdit4 = edita(Panel2, l2, "DBEdit4", "QUANTIDADE_GANCHO", QStringLiteral("Qtde. Ganchos"));
    DBEdit5 = edita(Panel2, l2, "DBEdit5", "QUANTIDADE_PALLET", QStringLiteral("Qtde. Pallet"));
    DBEdit13 = edita(Panel1, l1, "DBEdit13", "ID_PESAGEM", QStringLiteral("Pesagem"));
    DBEdit13->OnExit = Handler(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit13Exit);
    btn_pesagem = new TSpeedButton(DBEdit13->parentWidget(), QStringLiteral("btn_pesagem"), QStringLiteral("..."));
    DBEdit13->parentWidget()->layout()->addWidget(btn_pesagem);
    DBEdit13->SetLookupButton(btn_pesagem);
    btn_pesagem->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::btn_pesagemClick);
    btnObterPeso = new TSpeedButton(DBEdit13->parentWidget(), QStringLiteral("btnObterPeso"), QStringLiteral("Obter Peso"));
    btnObterPeso->SetHint(U("Obter Peso Líquido da Pesagem Balanção informada"));
    btnObterPeso->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::btnObterPesoClick);
    DBEdit13->parentWidget()->layout()->addWidget(btnObterPeso);
    DBEditLacre = edita(Panel1, l1, "DBEditLacre", "NUMERO_LACRE", QStringLiteral("Lacre"));
    DBEditHorarioLacre = edita(Panel1, l1, "DBEditHorarioLacre", "HORARIO_LACRE", U("Horário"));
    // The plate and its state on one row, the freight modality and the carrier's operation on the
    // next, so that the form fits the screen's width.
    auto *lpv = new QVBoxLayout(pnlPlacaVeiculo);
    auto *lp = new QHBoxLayout;
    auto *lp2 = new QHBoxLayout;
    lpv->addLayout(lp);
    lpv->addLayout(lp2);
    DBEditPlaca = edita(pnlPlacaVeiculo, lp, "DBEditPlaca", "PLACA_VEICULO", QStringLiteral("Placa"));
    // A whole plate shows ("ABC-1D23").
    DBEditPlaca->setMinimumWidth(DBEditPlaca->fontMetrics().horizontalAdvance(QStringLiteral("MMM-9M99")) + 16);
    lp->addWidget(new TLabel(pnlPlacaVeiculo, QStringLiteral("lblcmbUF"), QStringLiteral("UF")));
    cmbUF = new TDBComboBox(pnlPlacaVeiculo, QStringLiteral("cmbUF"));
    cmbUF->SetDataSource(ds);
    cmbUF->SetDataField(QStringLiteral("UF_PLACA"));
    cmbUF->Tag = 99;
    lp->addWidget(cmbUF);
    lp->addStretch(1);
    Q_UF = NovaQuery(QStringLiteral("Q_UF"), QStringLiteral(
        "SELECT '' AS uf UNION ALL (SELECT uf FROM erp_mat.estado WHERE uf <> '.' ORDER BY uf)"));
    // Layouts up to version 3 know the modalities 0 to 4 and 9 only.
    Q_ModalidadePadrao = NovaQuery(QStringLiteral("Q_ModalidadePadrao"), QStringLiteral(
        "SELECT codigo_modalidade_frete, substr(codigo_modalidade_frete || ' - ' || descricao, 1, 120) AS descricao"
        "  FROM erp_fis.modalidade_frete_nfe"
        " WHERE (codigo_modalidade_frete IN (0, 1, 2, 3, 4, 9)"
        "        OR coalesce(substr(CAST(:VERSAO_XML_NFE AS varchar), 1, 1), '0') ~ '^[4-9]$')"
        " ORDER BY codigo_modalidade_frete"));
    lp2->addWidget(new TLabel(pnlPlacaVeiculo, QStringLiteral("lbldblkModalidadeFrete"), QStringLiteral("Modalidade Frete")));
    dblkModalidadeFrete = new TDBLookupComboBox(pnlPlacaVeiculo, QStringLiteral("dblkModalidadeFrete"));
    dblkModalidadeFrete->SetListSource(new TDataSource(Q_ModalidadePadrao));
    dblkModalidadeFrete->SetKeyField(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    dblkModalidadeFrete->SetListField(QStringLiteral("DESCRICAO"));
    dblkModalidadeFrete->SetDataSource(ds);
    dblkModalidadeFrete->SetDataField(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    dblkModalidadeFrete->Tag = 99;
    // Long descriptions scroll in the list instead of widening the form.
    dblkModalidadeFrete->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    dblkModalidadeFrete->setMinimumContentsLength(28);
    lp2->addWidget(dblkModalidadeFrete);
    Q_TIpoOperacaoTransportadora = NovaQuery(QStringLiteral("Q_TIpoOperacaoTransportadora"), QStringLiteral(
        "SELECT id_tipo_operacao_transp, codigo_integracao_multicte || ' - ' || descricao AS descricao"
        "  FROM erp_ven.tipo_operacao_transp ORDER BY codigo_integracao_multicte"));
    lblTipoOperacaoTransportadora = new TLabel(pnlPlacaVeiculo, QStringLiteral("lblTipoOperacaoTransportadora"), U("Tipo Operação"));
    lp2->addWidget(lblTipoOperacaoTransportadora);
    cmbTipoOperacaoTransportadora = new TDBLookupComboBox(pnlPlacaVeiculo, QStringLiteral("cmbTipoOperacaoTransportadora"));
    cmbTipoOperacaoTransportadora->SetListSource(new TDataSource(Q_TIpoOperacaoTransportadora));
    cmbTipoOperacaoTransportadora->SetKeyField(QStringLiteral("ID_TIPO_OPERACAO_TRANSP"));
    cmbTipoOperacaoTransportadora->SetListField(QStringLiteral("DESCRICAO"));
    cmbTipoOperacaoTransportadora->SetDataSource(ds);
    cmbTipoOperacaoTransportadora->SetDataField(QStringLiteral("ID_TIPO_OPERACAO_TRANSP"));
    cmbTipoOperacaoTransportadora->Tag = 99;
    cmbTipoOperacaoTransportadora->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbTipoOperacaoTransportadora->setMinimumContentsLength(24);
    lp2->addWidget(cmbTipoOperacaoTransportadora);
    lp2->addStretch(1);
    // The delivery sector on a row of its own, below hooks, pallets and container.
    PanelSetorEntrega = new TPanel(pnlPainelDados, QStringLiteral("PanelSetorEntrega"));
    esquerda->addWidget(PanelSetorEntrega);
    auto *ls = new QHBoxLayout(PanelSetorEntrega);
    DBEdit15 = edita(PanelSetorEntrega, ls, "DBEdit15", "CODIGO_SETOR_ENTREGA", QStringLiteral("Setor Entrega"));
    DBEdit15->OnExit = Handler(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit15Exit);
    b_setor_entrega = Pesquisa(PanelSetorEntrega, ls, "b_setor_entrega", DBEdit15, classica(QStringLiteral(
        "SELECT /*PRG #4407*/ s.descricao AS \"Descrição\", s.codigo_setor_entrega AS \"Código\""
        " FROM erp_ven.setor_entrega s WHERE upper(s.descricao) LIKE :WordSearch ORDER BY s.descricao")));
    auto *descricaoSetor = new TDBText(PanelSetorEntrega, QStringLiteral("DBTextSetorEntrega"));
    descricaoSetor->SetDataSource(ds);
    descricaoSetor->SetDataField(QStringLiteral("DESCRICAO_SETOR_ENTREGA"));
    ls->addWidget(descricaoSetor, 1);
    ClientLayout()->addWidget(pnlPainelDados);

    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    TabPedidoSemLeitor = new TTabSheet(PageControl1, QStringLiteral("TabPedidoSemLeitor"), QStringLiteral("Pedidos Sem Leitor"));
    auto *li = new QVBoxLayout(TabPedidoSemLeitor);
    grdItens = new TDBGrid(TabPedidoSemLeitor, QStringLiteral("grdFamiliaGrupoDBTableView1"));
    li->addWidget(grdItens, 1);
    lblValorTotal = new TLabel(TabPedidoSemLeitor, QStringLiteral("lblValorTotal"));
    li->addWidget(lblValorTotal);
    TabPedidoSemLeitorValdrino = new TTabSheet(PageControl1, QStringLiteral("TabPedidoSemLeitorValdrino"), QStringLiteral("Pedido Sem Leitor"));
    auto *lv = new QVBoxLayout(TabPedidoSemLeitorValdrino);
    dbgItensSemLeitorValdrino = new TDBGrid(TabPedidoSemLeitorValdrino, QStringLiteral("dbgItensSemLeitorValdrino"));
    lv->addWidget(dbgItensSemLeitorValdrino, 1);
    {
        // the load list's totals under the grid: ordered and shipped, units and weight
        auto *lt = new QGridLayout;
        lt->addWidget(new TLabel(TabPedidoSemLeitorValdrino, {}, QStringLiteral("Total")), 0, 0, 2, 1);
        lt->addWidget(new TLabel(TabPedidoSemLeitorValdrino, {}, QStringLiteral("Und")), 0, 1);
        lt->addWidget(new TLabel(TabPedidoSemLeitorValdrino, {}, QStringLiteral("Peso")), 0, 2);
        int i = 0;
        for (auto [destino, nome, dica] : std::initializer_list<std::tuple<TLabel **, const char *, const char *>>{
                 {&lblTotalPedidoUnd, "lblTotalPedidoUnd", "Total Pedido Unidade"},
                 {&lblTotalExpedidoUnd, "lblTotalExpedidoUnd", "Total Expedido Unidade"},
                 {&lblTotalPedidoPeso, "lblTotalPedidoPeso", "Total Pedido Peso"},
                 {&lblTotalExpedidoPeso, "lblTotalExpedidoPeso", "Total Expedido Peso"}}) {
            *destino = new TLabel(TabPedidoSemLeitorValdrino, QString::fromLatin1(nome));
            (*destino)->SetHint(QString::fromUtf8(dica));
            lt->addWidget(*destino, 1 + i % 2, 1 + i / 2);
            ++i;
        }
        lt->setColumnStretch(3, 1);
        lv->addLayout(lt);
    }
    TabSheet3 = new TTabSheet(PageControl1, QStringLiteral("TabSheet3"), U("Certificado Sanitário Nacional"));
    auto *lc = new QVBoxLayout(TabSheet3);
    auto *pc = new TPanel(TabSheet3, QStringLiteral("pnlCertificado"));
    auto *lpc = new QHBoxLayout(pc);
    btn_Adiciona = new TSpeedButton(pc, QStringLiteral("btn_Adiciona"), QStringLiteral("Adiciona"));
    btn_excluir = new TSpeedButton(pc, QStringLiteral("btn_excluir"), QStringLiteral("Exclui"));
    btn_Adiciona->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::btn_AdicionaClick);
    btn_excluir->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::btn_excluirClick);
    lpc->addWidget(btn_Adiciona);
    lpc->addWidget(btn_excluir);
    lc->addWidget(pc);
    DBGrid2 = new TDBGrid(TabSheet3, QStringLiteral("DBGrid2"));
    lc->addWidget(DBGrid2, 1);
    tabRemessaFormacaoLote = new TTabSheet(PageControl1, QStringLiteral("tabRemessaFormacaoLote"), U("Remessa Formação Lote"));
    {
        auto *lr = new QVBoxLayout(tabRemessaFormacaoLote);
        auto *pr = new TPanel(tabRemessaFormacaoLote, QStringLiteral("pnlRemessaFormacaoLote"));
        auto *lpr = new QHBoxLayout(pr);
        btnInserirRemessaFormacaoLote = new TSpeedButton(pr, QStringLiteral("btnInserirRemessaFormacaoLote"), QStringLiteral("Inclui"));
        btnInserirRemessaFormacaoLote->SetHint(U("Inclui Remessa Formação Lote"));
        btnInserirRemessaFormacaoLote->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::btnInserirRemessaFormacaoLoteClick);
        btnExcluirRemessaFormacaoLote = new TSpeedButton(pr, QStringLiteral("btnExcluirRemessaFormacaoLote"), QStringLiteral("Exclui"));
        btnExcluirRemessaFormacaoLote->SetHint(U("Exclui Remessa Formação Lote"));
        btnExcluirRemessaFormacaoLote->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::btnExcluirRemessaFormacaoLoteClick);
        lpr->addWidget(btnInserirRemessaFormacaoLote);
        lpr->addWidget(btnExcluirRemessaFormacaoLote);
        lpr->addStretch(1);
        lr->addWidget(pr);
        RemessaFormacaoLote = new romaneio::RemessaFormacaoLoteRomaneio();
        QObject::connect(this, &QObject::destroyed, [links = RemessaFormacaoLote] { delete links; });
        grdRemessaFormacao = new TDBGrid(tabRemessaFormacaoLote, QStringLiteral("grdRemessaFormacao"));
        grdRemessaFormacao->SetDataSource(RemessaFormacaoLote->DS_ItemPedidoExportacao);
        grdRemessaFormacao->SetReadOnly(true);
        grdRemessaFormacao->AddColumn(QStringLiteral("QUEBRA_1_PEDIDO"), QStringLiteral("Pedido:"));
        grdRemessaFormacao->AddColumn(QStringLiteral("GRUPO_2_NOTA"), QStringLiteral("NFe"));
        grdRemessaFormacao->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"));
        grdRemessaFormacao->AddColumn(QStringLiteral("DESCRICAO_PRODUTO"), U("Descrição"));
        grdRemessaFormacao->AddColumn(QStringLiteral("QUANTIDADE_ENVIADA"), QStringLiteral("Qtde Enviada"));
        grdRemessaFormacao->AddColumn(QStringLiteral("QUANTIDADE_EXPORTADA"), QStringLiteral("Qtde Exportada"));
        grdRemessaFormacao->AddColumn(QStringLiteral("NUMERO_RE"), U("Número RE"));
        lr->addWidget(grdRemessaFormacao, 1);
    }
    TabExpedicaoArmazem = new TTabSheet(PageControl1, QStringLiteral("TabExpedicaoArmazem"), U("Expedição Armazém"));
    auto *la = new QVBoxLayout(TabExpedicaoArmazem);
    auto *pa = new TPanel(TabExpedicaoArmazem, QStringLiteral("pnlArmazem"));
    auto *lpa = new QHBoxLayout(pa);
    DBEditNotaRetorno = edita(pa, lpa, "DBEditNotaRetorno", "SEQUENCIAL_NOTA_ENTRADA", QStringLiteral("Nota Retorno"));
    DBEditNotaRetorno->Tag = 0;
    DBEditNotaRetorno->OnExit = Handler(this, &TF_Faturamento_Detalhe_Romaneio::DBEditNotaRetornoExit);
    SpeedButton1 = new TSpeedButton(pa, QStringLiteral("SpeedButton1"), QStringLiteral("..."));
    lpa->addWidget(SpeedButton1);
    DBEditNotaRetorno->SetLookupButton(SpeedButton1);
    SpeedButton1->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::SpeedButton1Click);
    B_importar = new TSpeedButton(pa, QStringLiteral("B_importar"), Importar);
    B_importar->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::B_importarClick);
    B_Detalhes = new TSpeedButton(pa, QStringLiteral("B_Detalhes"), QStringLiteral("&Detalhes"));
    B_Detalhes->OnClick = [this](TObject *) {
        auto *d = new TF_Faturamento_Detalhe_Romaneio_Remessa(this);
        d->Abre(SequencialRomaneio());
        d->ShowModal();
        d->Free();
    };
    lpa->addWidget(B_importar);
    lpa->addWidget(B_Detalhes);
    la->addWidget(pa);
    PageControlArmazem = new TPageControl(TabExpedicaoArmazem, QStringLiteral("PageControlArmazem"));
    TabPedidoArmazenagem = new TTabSheet(PageControlArmazem, QStringLiteral("TabPedidoArmazenagem"), QStringLiteral("Pedidos"));
    TabInconsistencias = new TTabSheet(PageControlArmazem, QStringLiteral("TabInconsistencias"), U("Inconsistências"));
    auto *lin = new QVBoxLayout(TabInconsistencias);
    grdInconsistencias = new TDBGrid(TabInconsistencias, QStringLiteral("grdInconsistencias"));
    lin->addWidget(grdInconsistencias);
    la->addWidget(PageControlArmazem, 1);
    CriaAbaFrete();
    CriaAbaTransporte();
    ClientLayout()->addWidget(PageControl1, 1);

    // Queries.
    Q_Parametros = NovaQuery(QStringLiteral("Q_Parametros"), QStringLiteral(
        "SELECT /*PRG#4407*/ p.*, nullif(trim(e.codigo_pais), '')::integer AS codigo_pais FROM erp_ven.parametros p"
        " LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = p.codigo_empresa"
        " WHERE p.codigo_empresa = :codigo_empresa"));
    Q_Item_Pedido = NovaQuery(QStringLiteral("Q_Item_Pedido"), QString::fromUtf8(SqlItemPedido));
    Upd_Item_Pedido = new TUpdateSQL();
    Upd_Item_Pedido->SQL(ukModify).SetText(QString::fromUtf8(SqlAlteraItem));
    Q_Item_Pedido->SetCachedUpdates(true);
    Q_Item_Pedido->SetUpdateObject(Upd_Item_Pedido);
    Q_Item_Pedido->AfterOpen = [this](TDataSet *) {
        for (const char *c : {"QUANTIDADE_PESO", "QUANTIDADE_PESO_BRUTO", "QUANTIDADE_QUILOS", "QUANTIDADE_QUILOS_BRUTO"})
            Q_Item_Pedido->FieldByName(QLatin1String(c))->SetDisplayFormat(QStringLiteral(",0.000"));
        Q_Item_Pedido->FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO"))->SetDisplayFormat(QStringLiteral(",0.00"));
        // "Em Falta" ticked or cleared in the grid.
        Q_Item_Pedido->FieldByName(QStringLiteral("CANCELADO"))->OnChange = [this](TField *f) {
            if (!m_marcando)
                MarcaEmFalta(f->AsInteger() != 0);
        };
        AtualizaTotalItens();
    };
    // No rows are inserted from the grid.
    Q_Item_Pedido->AfterInsert = [this](TDataSet *) { Q_Item_Pedido->Cancel(); };
    Q_Item_Pedido->BeforePost = [this](TDataSet *) { Q_Item_PedidoBeforePost(); };
    Q_Item_Pedido->AfterPost = [this](TDataSet *) { Q_Item_PedidoAfterPost(); };
    Q_Item_Pedido->AfterScroll = [this](TDataSet *) { AjustaEdicaoItens(); };
    DS_Item_Pedido = new TDataSource(Q_Item_Pedido);
    grdItens->SetDataSource(DS_Item_Pedido);
    grdItens->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"))->ReadOnly = true;
    grdItens->AddColumn(QStringLiteral("DESCRICAO"), U("Descrição"))->ReadOnly = true;
    TColumn *emFalta = grdItens->AddColumn(QStringLiteral("CANCELADO"), QStringLiteral("Em Falta"));
    emFalta->CheckBox = true;
    emFalta->ValueChecked = QStringLiteral("1");
    emFalta->ValueUnchecked = QStringLiteral("0");
    grdItens->AddColumn(QStringLiteral("NUMERO_LOTE_PRODUTO"), QStringLiteral("Nr. Lote"));
    grdItens->AddColumn(QStringLiteral("QUANTIDADE_EXPEDIDO"), QStringLiteral("Quantidade"));
    grdItens->AddColumn(QStringLiteral("QUANTIDADE_PESO"), QStringLiteral("Peso"));
    grdItens->AddColumn(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("Und"))->ReadOnly = true;
    grdItens->AddColumn(QStringLiteral("QUANTIDADE_PESO_BRUTO"), QStringLiteral("Peso Bruto"));

    Q_TotalItem = NovaQuery(QStringLiteral("Q_TotalItem"), QStringLiteral(
        "SELECT /*PRG#4407*/ coalesce(sum(round(CASE WHEN coalesce(pr.codigo_unidade_peso, pr.codigo_unidade_medida) = 'KG'"
        " THEN coalesce(i.quantidade_peso, 0) ELSE coalesce(i.quantidade_expedido, 0) END * i.valor_unitario, 2)), 0) AS valor_total,"
        " coalesce(sum(i.quantidade_peso), 0) AS quantidade_quilos, coalesce(sum(i.quantidade_peso_bruto), 0) AS quantidade_quilos_bruto"
        " FROM erp_ven.item_pedido i JOIN erp_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido AND p.situacao = 'A'"
        " JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto"
        " WHERE p.sequencial_romaneio = :sequencial_romaneio AND i.modo_embarque = 'B'"));
    GroupBox4 = new TGroupBox(pnlPainelDados, QStringLiteral("GroupBox4"), U("Situação do Cliente "));
    ld->addWidget(GroupBox4);
    auto *lg = new QGridLayout(GroupBox4);
    Q_Credito_Cliente = NovaQuery(QStringLiteral("Q_Credito_Cliente"), QString::fromUtf8(SqlCreditoCliente));
    DsQ_Credito_Cliente = new TDataSource(Q_Credito_Cliente);
    int linhaBox = 0;
    auto valor = [&](const QString &rotulo, const char *nome, const char *campo) {
        auto *r = new TLabel(GroupBox4, QStringLiteral("lbl%1").arg(QLatin1String(nome)), rotulo);
        auto *t = new TDBText(GroupBox4, QLatin1String(nome));
        t->SetDataSource(DsQ_Credito_Cliente);
        t->SetDataField(QLatin1String(campo));
        lg->addWidget(r, linhaBox, 0);
        lg->addWidget(t, linhaBox++, 1);
        return std::make_pair(r, t);
    };
    txtLimiteCredito = valor(U("Limite Crédito"), "txtLimiteCredito", "VALOR_CREDITO_TOTAL").second;
    txtTolerancia = valor(U("Tolerância Categ."), "txtTolerancia", "VALOR_TOLERANCIA_CTG").second;
    txtDebito = valor(U("Débito"), "txtDebito", "VALOR_DEBITO_FINANCEIRO").second;
    txtPendentes = valor(QStringLiteral("Pedidos Pendentes"), "txtPendentes", "VALOR_DEBITO_PED_EXIBICAO").second;
    txtSaldo = valor(QStringLiteral("Saldo"), "txtSaldo", "VALOR_DISPONIVEL_EXIBICAO").second;
    auto limite = valor(QStringLiteral("Limite p/ Pedido"), "txtLimitePedido", "VALOR_LIMITE_PEDIDO");
    Label20 = limite.first;
    Label20->SetName(QStringLiteral("Label20"));
    txtLimitePedido = limite.second;
    txtLimitePedidoRede = new TDBText(GroupBox4, QStringLiteral("txtLimitePedidoRede"));
    txtLimitePedidoRede->SetDataSource(DsQ_Credito_Cliente);
    txtLimitePedidoRede->SetDataField(QStringLiteral("VALOR_LIMITE_PEDIDO_REDE"));
    lg->addWidget(txtLimitePedidoRede, linhaBox - 1, 2);
    Q_Credito_Cliente->AfterOpen = [this](TDataSet *) {
        for (const char *c : {"VALOR_CREDITO_TOTAL", "VALOR_TOLERANCIA_CTG", "VALOR_DEBITO_FINANCEIRO", "VALOR_DEBITO_PED_EXIBICAO",
                              "VALOR_DISPONIVEL_EXIBICAO", "VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE"})
            Q_Credito_Cliente->FieldByName(QLatin1String(c))->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    };
    Q_Categoria = NovaQuery(QStringLiteral("Q_Categoria"), QStringLiteral(
        "SELECT /*PRG#270*/ bloqueio_por_limite FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = :sequencial_categoria_pedido"));
    Q_Cliente = NovaQuery(QStringLiteral("Q_Cliente"), QStringLiteral(
        "SELECT e.tipo_entidade, c.tipo_limite_pedido, p.sequencial_pedido FROM erp_ven.pedido p"
        " JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente LEFT JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade"
        " WHERE p.sequencial_romaneio = :sequencial_romaneio ORDER BY p.sequencial_pedido"));
    Q_Pedidos_Dia = NovaQuery(QStringLiteral("Q_Pedidos_Dia"), QStringLiteral(
        "SELECT coalesce(sum(round(CASE WHEN i.expedido = 1 THEN"
        "   CASE WHEN i.tipo_unidade_medida = 'U' THEN coalesce(nullif(i.quantidade_expedido, 0), i.quantidade)"
        "        ELSE coalesce(nullif(i.quantidade_peso, 0), i.quantidade) END"
        "   ELSE i.quantidade END * i.valor_unitario, 2)), 0) AS valor_total"
        "  FROM erp_ven.pedido p JOIN erp_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido"
        " WHERE p.codigo_cliente = :P_CODIGO_CLIENTE AND p.sequencial_pedido <> :P_SEQUENCIAL_PEDIDO"
        "   AND p.data_emissao >= :P_DATA_EMISSAO AND p.data_emissao < CAST(:P_DATA_EMISSAO AS timestamp) + interval '1 day'"
        "   AND p.situacao <> 'C' AND coalesce(i.rotulo, ' ') <> 'CANCELADO'"));

    Q_Certificado = NovaQuery(QStringLiteral("Q_Certificado"), QStringLiteral(
        "SELECT /*PRG#4407*/ * FROM erp_ven.romaneio_certificado WHERE sequencial_romaneio = :SEQUENCIAL_ROMANEIO"
        " ORDER BY id_romaneio_certificado"));
    UpdateSQLCertificado = new TUpdateSQL();
    UpdateSQLCertificado->SQL(ukInsert).SetText(QStringLiteral(
        "INSERT INTO erp_ven.romaneio_certificado (id_romaneio_certificado, sequencial_romaneio, certificado_sanitario_nacional)"
        " VALUES (:ID_ROMANEIO_CERTIFICADO, :SEQUENCIAL_ROMANEIO, :CERTIFICADO_SANITARIO_NACIONAL)"));
    UpdateSQLCertificado->SQL(ukModify).SetText(QStringLiteral(
        "UPDATE erp_ven.romaneio_certificado SET id_romaneio_certificado = :ID_ROMANEIO_CERTIFICADO,"
        " sequencial_romaneio = :SEQUENCIAL_ROMANEIO, certificado_sanitario_nacional = :CERTIFICADO_SANITARIO_NACIONAL"
        " WHERE id_romaneio_certificado = :OLD_ID_ROMANEIO_CERTIFICADO"));
    UpdateSQLCertificado->SQL(ukDelete).SetText(QStringLiteral(
        "DELETE FROM erp_ven.romaneio_certificado WHERE id_romaneio_certificado = :OLD_ID_ROMANEIO_CERTIFICADO"
        " AND sequencial_romaneio = :OLD_SEQUENCIAL_ROMANEIO"));
    Q_Certificado->SetCachedUpdates(true);
    Q_Certificado->SetUpdateObject(UpdateSQLCertificado);
    Q_Certificado->OnNewRecord = [this](TDataSet *) {
        Q_Certificado->FieldByName(QStringLiteral("ID_ROMANEIO_CERTIFICADO"))->SetAsLargeInt(ProximoSequencial(QStringLiteral("ERP_VEN.SQ_ROMANEIO_CERTIFICADO")));
        Q_Certificado->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(SequencialRomaneio());
    };
    Q_Certificado->BeforePost = [this](TDataSet *) { Q_CertificadoBeforePost(); };
    auto grava = [](TQuery *q) {
        {
            TTransactionScope t(q->Database());
            q->ApplyUpdates();
            t.Commit();
        }
        q->CommitUpdates();
    };
    Q_Certificado->AfterPost = [this, grava](TDataSet *) { grava(Q_Certificado); };
    Q_Certificado->AfterDelete = [this, grava](TDataSet *) { grava(Q_Certificado); };
    DBGrid2->SetDataSource(new TDataSource(Q_Certificado));
    DBGrid2->AddColumn(QStringLiteral("CERTIFICADO_SANITARIO_NACIONAL"), QStringLiteral("CSN"));

    Q_ItensSemLeitorValdrino = NovaQuery(QStringLiteral("Q_ItensSemLeitorValdrino"), QStringLiteral(
        "SELECT x.*, x.peso_expedido + x.peso_embalagem AS peso_bruto FROM ("
        " SELECT i.sequencial_pedido, i.sequencial_item_pedido, pr.codigo_produto, pr.nome AS descricao_produto, i.tipo_unidade_medida,"
        "        CASE i.tipo_unidade_medida WHEN 'P' THEN 'KG' WHEN 'U' THEN 'PC' WHEN 'L' THEN 'LT' ELSE '-' END AS descricao_tipo_unidade_medida,"
        "        i.quantidade AS quantidade_pedido, i.expedido, coalesce(i.quantidade_expedido, 0) AS quantidade_expedida,"
        "        coalesce(i.quantidade_peso, 0) AS peso_expedido, coalesce(i.quantidade_expedido * e.peso, 0) AS peso_embalagem"
        "   FROM erp_ven.item_pedido i JOIN erp_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido"
        "   JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto"
        "   LEFT JOIN erp_ven.embalagem e ON e.sequencial_embalagem = pr.sequencial_embalagem"
        "  WHERE p.sequencial_romaneio = :sequencial_romaneio AND i.modo_embarque = 'B') x ORDER BY x.sequencial_item_pedido"));
    Q_ItensSemLeitorValdrino->SetCachedUpdates(true);  // written by its own statement on each post
    Q_ItensSemLeitorValdrino->BeforeInsert = [](TDataSet *) { Abort(); };
    Q_ItensSemLeitorValdrino->BeforePost = [this](TDataSet *) { Q_ItensSemLeitorValdrinoBeforePost(); };
    Q_ItensSemLeitorValdrino->AfterPost = [this](TDataSet *) { Q_ItensSemLeitorValdrinoAfterPost(); };
    dbgItensSemLeitorValdrino->SetDataSource(new TDataSource(Q_ItensSemLeitorValdrino));
    for (auto [campo, titulo, editavel] : {std::tuple{"SEQUENCIAL_PEDIDO", "Pedido", false}, {"CODIGO_PRODUTO", "Produto", false},
                                          {"DESCRICAO_PRODUTO", "Descrição", false}, {"DESCRICAO_TIPO_UNIDADE_MEDIDA", "Und.", false},
                                          {"QUANTIDADE_PEDIDO", "Qtd. Pedido", false}, {"PESO_BRUTO", "Expedido (Kg)", true},
                                          {"QUANTIDADE_EXPEDIDA", "Quantidade", true}, {"PESO_EMBALAGEM", "Peso Embalagem", false}})
        dbgItensSemLeitorValdrino->AddColumn(QLatin1String(campo), QString::fromUtf8(titulo))->ReadOnly = !editavel;
    Q_TotalItensValdrino = NovaQuery(QStringLiteral("Q_TotalItensValdrino"), QStringLiteral(
        "SELECT coalesce(sum(CASE WHEN i.tipo_unidade_medida = 'P' THEN i.quantidade END), 0) AS quantidade_pedido_peso,"
        " coalesce(sum(CASE WHEN i.tipo_unidade_medida <> 'P' THEN i.quantidade END), 0) AS quantidade_pedido_und,"
        " coalesce((SELECT sum(l.peso) FROM erp_ven.item_pedido_lote l JOIN erp_ven.item_pedido j ON j.sequencial_item_pedido = l.sequencial_item_pedido"
        "   JOIN erp_ven.pedido q ON q.sequencial_pedido = j.sequencial_pedido WHERE q.sequencial_romaneio = :SEQUENCIAL_ROMANEIO), 0) AS quantidade_expedido_peso,"
        " coalesce((SELECT sum(l.quantidade) FROM erp_ven.item_pedido_lote l JOIN erp_ven.item_pedido j ON j.sequencial_item_pedido = l.sequencial_item_pedido"
        "   JOIN erp_ven.pedido q ON q.sequencial_pedido = j.sequencial_pedido WHERE q.sequencial_romaneio = :SEQUENCIAL_ROMANEIO), 0) AS quantidade_expedido_und"
        " FROM erp_ven.item_pedido i JOIN erp_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO"));

    Q_Romaneio = NovaQuery(QStringLiteral("Q_Romaneio"), QStringLiteral(
        "SELECT arquivo_importado FROM erp_ven.romaneio WHERE sequencial_romaneio = :sequencial_romaneio"));
    Q_Inconsistencias = NovaQuery(QStringLiteral("Q_Inconsistencias"), QStringLiteral(
        "SELECT id_romaneio_divergencia, tipo, descricao FROM erp_ven.romaneio_divergencia"
        " WHERE sequencial_romaneio = :sequencial_romaneio ORDER BY id_romaneio_divergencia"));
    Q_InconsistenciasObrigatorias = NovaQuery(QStringLiteral("Q_InconsistenciasObrigatorias"), QStringLiteral(
        "SELECT id_romaneio_divergencia, tipo, descricao FROM erp_ven.romaneio_divergencia"
        " WHERE sequencial_romaneio = :sequencial_romaneio AND tipo = 'O' ORDER BY id_romaneio_divergencia"));
    auto *dsInc = new TDataSource(Q_Inconsistencias);
    grdInconsistencias->SetDataSource(dsInc);
    grdInconsistencias->AddColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"));
    grdInconsistencias->AddColumn(QStringLiteral("DESCRICAO"), U("Descrição"));
    grdInconsistencias->SetReadOnly(true);

    F_Faturamento_Detalhe_Romaneio = this;
}

// ---- helpers ----------------------------------------------------------------------------------

TQuery *TF_Faturamento_Detalhe_Romaneio::Linha() const
{
    if (MainTable)
        return MainTable;
    return F_Faturamento() ? F_Faturamento()->Q_Romaneio : nullptr;
}

qint64 TF_Faturamento_Detalhe_Romaneio::SequencialRomaneio() const
{
    return Linha()->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
}

void TF_Faturamento_Detalhe_Romaneio::AbreListas()
{
    Q_UF->Close();
    Q_UF->Open();
    cmbUF->Items->Clear();
    for (Q_UF->First(); !Q_UF->Eof(); Q_UF->Next())
        cmbUF->Items->Add(Q_UF->FieldByName(QStringLiteral("UF"))->AsString());
    Q_ModalidadePadrao->Close();
    const QVariant versao = Parametro(QStringLiteral("VERSAO_XML_NFE"));
    Q_ModalidadePadrao->ParamByName(QStringLiteral("VERSAO_XML_NFE"))
        ->SetAsString(versao.isNull() ? QStringLiteral("3.10") : versao.toString());
    Q_ModalidadePadrao->Open();
    if (CampoLinha(QStringLiteral("CODIGO_MODALIDADE_FRETE")).isNull() && !Q_ModalidadePadrao->IsEmpty() && Linha()
        && Linha()->FindField(QStringLiteral("CODIGO_MODALIDADE_FRETE")))
        SetCampo(QStringLiteral("CODIGO_MODALIDADE_FRETE"),
                 Q_ModalidadePadrao->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->AsVariant());
}

void TF_Faturamento_Detalhe_Romaneio::ConfiguraTipoOperacaoTransportadora()
{
    const bool multiCte = Parametro(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE")).toInt() == 1;
    Q_TIpoOperacaoTransportadora->Close();
    if (multiCte)
        Q_TIpoOperacaoTransportadora->Open();
    lblTipoOperacaoTransportadora->SetVisible(multiCte);
    cmbTipoOperacaoTransportadora->SetVisible(multiCte);
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit15Exit(TObject *)
{
    TQuery *row = Linha();
    if (!row || (row->State() != dsEdit && row->State() != dsInsert))
        return;
    TQuery setor;
    setor.SQL.SetText(QStringLiteral("SELECT /*PRG#4407*/ descricao, id_setor_entrega FROM erp_ven.setor_entrega"
                                     " WHERE codigo_setor_entrega = :CODIGO"));
    const QVariant codigo = CampoLinha(QStringLiteral("CODIGO_SETOR_ENTREGA"));
    setor.ParamByName(QStringLiteral("CODIGO"))->SetAsLargeInt(codigo.isNull() ? -1 : codigo.toLongLong());
    setor.Open();
    SetCampo(QStringLiteral("DESCRICAO_SETOR_ENTREGA"),
             setor.IsEmpty() ? QVariant() : setor.FieldByName(QStringLiteral("DESCRICAO"))->AsVariant());
    SetCampo(QStringLiteral("ID_SETOR_ENTREGA"),
             setor.IsEmpty() ? QVariant() : setor.FieldByName(QStringLiteral("ID_SETOR_ENTREGA"))->AsVariant());
    AtualizaValoresTela();
}

QVariant TF_Faturamento_Detalhe_Romaneio::CampoLinha(const QString &nome) const
{
    TField *f = Linha() ? Linha()->FindField(nome) : nullptr;
    return f && !f->IsNull() ? f->AsVariant() : QVariant();
}

QVariant TF_Faturamento_Detalhe_Romaneio::Parametro(const QString &nome) const
{
    if (Q_Parametros->Active())
        if (TField *f = Q_Parametros->FindField(nome); f && !Q_Parametros->Eof())
            return f->AsVariant();
    if (F_Faturamento() && F_Faturamento()->Q_Parametros && F_Faturamento()->Q_Parametros->Active())
        if (TField *f = F_Faturamento()->Q_Parametros->FindField(nome))
            return f->AsVariant();
    return {};
}

void TF_Faturamento_Detalhe_Romaneio::AbreItens()
{
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsLargeInt(SequencialRomaneio());
    Q_Item_Pedido->Open();
    AjustaEdicaoItens();
}

void TF_Faturamento_Detalhe_Romaneio::AtualizaTotalItens()
{
    Q_TotalItem->Close();
    Q_TotalItem->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsLargeInt(SequencialRomaneio());
    Q_TotalItem->Open();
    lblValorTotal->SetCaption(QStringLiteral("Valor Total %1").arg(Q_TotalItem->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 0, 'f', 2));
}

// Quantity, weight and "Em Falta" together: a short item is read-only; the others editable while
// the load list is open.
void TF_Faturamento_Detalhe_Romaneio::AjustaEdicaoItens()
{
    // The head office's limit for a network client, unless the client ignores it.
    if (Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty()) {
        const bool rede = !Q_Item_Pedido->FieldByName(QStringLiteral("CGC_MATRIZ"))->AsString().trimmed().isEmpty()
                          && Q_Item_Pedido->FieldByName(QStringLiteral("IGNORAR_LIMITE_CREDITO_MATRIZ"))->AsInteger() != 1;
        txtLimitePedidoRede->SetVisible(rede);
        txtLimitePedido->SetVisible(!rede);
    }
    bool editavel = btnEncerrar->Caption() != Reabrir;
    if (Q_Item_Pedido->Active() && !Q_Item_Pedido->Eof()
        && Q_Item_Pedido->FieldByName(QStringLiteral("CANCELADO"))->AsInteger() == 1)
        editavel = false;
    for (int i = 0; i < grdItens->ColumnCount(); ++i) {
        TColumn *c = grdItens->Columns(i);
        if (c->FieldName == QLatin1String("QUANTIDADE_EXPEDIDO") || c->FieldName == QLatin1String("QUANTIDADE_PESO"))
            c->ReadOnly = !editavel;
        if (c->FieldName == QLatin1String("CANCELADO"))
            c->ReadOnly = btnEncerrar->Caption() == Reabrir;
    }
}

// ---- show ---------------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::FormShow(TObject *Sender)
{
    if (F_Faturamento() && F_Faturamento()->AtivaTimer)
        F_Faturamento()->AtivaTimer(false);
    FirstTabField = DBEdit13;
    PageControl1->SetActivePageIndex(0);
    TF_DetailGrid2::FormShow(Sender);

    const bool comNotas = CampoLinha(QStringLiteral("NOTAS_FISCAIS")).toInt() > 0;
    for (TPanel *p : {Panel1, Panel2, Panel5})
        p->SetEnabled(!comNotas);

    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(CampoLinha(QStringLiteral("CODIGO_EMPRESA")).toInt());
    Q_Parametros->Open();

    const bool comPesagem = !CampoLinha(QStringLiteral("ID_PESAGEM")).isNull();
    DBEditPlaca->SetEnabled(!comPesagem);
    cmbUF->SetEnabled(!comPesagem);
    if (comPesagem && CampoLinha(QStringLiteral("PLACA_VEICULO")).isNull())
        DBEdit13Exit(DBEdit13);

    // Closing mode: the ordered quantities and weights become the shipped ones where nothing was
    // typed yet.
    if (!(F_Faturamento() && F_Faturamento()->frete) && Parametro(QStringLiteral("IMPORTA_PESOS_PEDIDO")).toInt() == 1) {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "UPDATE /*PRG#4407*/ erp_ven.item_pedido i"
            "   SET quantidade_expedido = CASE WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade ELSE 1 END,"
            "       quantidade_peso = coalesce(CASE WHEN i.tipo_unidade_medida = 'U' THEN pr.peso_liquido * i.quantidade ELSE i.quantidade END, 0),"
            "       quantidade_peso_bruto = erp_ven.peso_bruto_produto(i.sequencial_produto,"
            "           coalesce(CASE WHEN i.tipo_unidade_medida = 'U' THEN pr.peso_liquido * i.quantidade ELSE i.quantidade END, 0), 0,"
            "           CASE WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade ELSE 1 END),"
            "       expedido = 1"
            "  FROM erp_ven.pedido p, erp_ven.produto pr"
            " WHERE p.sequencial_pedido = i.sequencial_pedido AND pr.sequencial_produto = i.sequencial_produto"
            "   AND p.sequencial_romaneio = :R AND i.modo_embarque = 'B'"
            "   AND coalesce(i.quantidade_peso, 0) = 0 AND coalesce(i.quantidade_expedido, 0) = 0"));
        q.ParamByName(QStringLiteral("R"))->SetAsLargeInt(SequencialRomaneio());
        TTransactionScope t(q.Database());
        q.ExecSQL();
        q.SQL.SetText(QStringLiteral(
            "UPDATE erp_ven.pedido p SET expedido = 1 WHERE p.sequencial_romaneio = :R"
            "   AND NOT EXISTS (SELECT 1 FROM erp_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido AND i.expedido = 0)"));
        q.ParamByName(QStringLiteral("R"))->SetAsLargeInt(SequencialRomaneio());
        q.ExecSQL();
        t.Commit();
    }

    vExecutouAtualizacaoLimiteCredCliente = false;
    try {
        TQuery rpl;
        rpl.SQL.SetText(QStringLiteral("SELECT utiliza_limite_credito_rpl FROM erp_ven.parametros WHERE codigo_empresa = :E"));
        rpl.ParamByName(QStringLiteral("E"))->SetAsVariant(EmpresaAtual());
        rpl.Open();
        vUtilizaLimiteCreditoRpl = rpl.IsEmpty() ? 0 : rpl.FieldByName(QStringLiteral("UTILIZA_LIMITE_CREDITO_RPL"))->AsInteger();
    } catch (const std::exception &) {
        vUtilizaLimiteCreditoRpl = 0;
    }
    Q_Cliente->Close();
    Q_Cliente->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsLargeInt(SequencialRomaneio());
    Q_Cliente->Open();
    // Export load list: a company abroad or a foreign client.
    const QVariant paisEmpresa = Parametro(QStringLiteral("CODIGO_PAIS"));
    v_pedido_exportacao = paisEmpresa.isValid() && !paisEmpresa.isNull() && paisEmpresa.toInt() != 55;
    for (Q_Cliente->First(); !Q_Cliente->Eof(); Q_Cliente->Next())
        if (Q_Cliente->FieldByName(QStringLiteral("TIPO_ENTIDADE"))->AsString() == QLatin1String("E"))
            v_pedido_exportacao = true;
    Q_Cliente->First();
    AjustaMascarasPlaca();
    if (TColumn *lote = grdItens->ColumnByFieldName(QStringLiteral("NUMERO_LOTE_PRODUTO"))) {
        lote->ReadOnly = !v_pedido_exportacao;
        lote->SetVisible(Parametro(QStringLiteral("INF_NUMERO_LOTE_PRODUTO")).toInt() == 1);
    }
    if (!Q_Cliente->IsEmpty()) {
        const QString tipo = Q_Cliente->FieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->AsString();
        if (tipo == QLatin1String("P"))
            Label20->SetCaption(QStringLiteral("Limite p/ Pedido"));
        else if (tipo == QLatin1String("D"))
            Label20->SetCaption(QStringLiteral("Limite p/ Dia"));
    }
    GroupBox4->SetVisible(!(F_Faturamento() && F_Faturamento()->frete));

    AbreItens();
    AtualizaCreditoCliente();
    const bool temItens = !Q_Item_Pedido->IsEmpty();
    CheckBox1->SetVisible(temItens);
    b_ImportaPesos->SetVisible(temItens);
    CheckBox1Click(CheckBox1);

    const QString local = CampoLinha(QStringLiteral("LOCAL_EXPEDICAO")).toString();
    TabExpedicaoArmazem->SetTabVisible(local == QLatin1String("A") || local == QLatin1String("M"));
    B_importar->SetEnabled(!F_Faturamento() || F_Faturamento()->cbPendentes);
    AtualizaSituacaoImportacao();

    const bool frete = F_Faturamento() && F_Faturamento()->frete;
    if (!frete)
        vRamoAtividade = RamoAtividadeEmpresa(CampoLinha(QStringLiteral("CODIGO_EMPRESA")).toLongLong());
    bool bulk = false;
    for (Q_Item_Pedido->First(); !Q_Item_Pedido->Eof(); Q_Item_Pedido->Next())
        bulk = bulk || Q_Item_Pedido->FieldByName(QStringLiteral("MODO_EMBARQUE"))->AsString() == QLatin1String("B");
    Q_Item_Pedido->First();
    const bool outr = vRamoAtividade == QLatin1String("OUTR");
    TabPedidoSemLeitor->SetTabVisible(bulk && !outr);
    TabPedidoSemLeitorValdrino->SetTabVisible(bulk && outr);
    if (bulk)
        GroupBox4->SetVisible(true);

    Q_Certificado->Close();
    Q_Certificado->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(SequencialRomaneio());
    Q_Certificado->Open();
    TabSheet3->SetTabVisible(Parametro(QStringLiteral("UTILIZA_CONTROLE_CSN")).toInt() == 1 && !frete);
    DBEditCarregamento->SetVisible(TabSheet3->TabVisible());
    LabelCarregamento->SetVisible(TabSheet3->TabVisible());
    const bool remessaLote = romaneio::RomaneioVendaExportacaoLote(SequencialRomaneio());
    tabRemessaFormacaoLote->SetTabVisible(remessaLote);
    if (remessaLote)
        RemessaFormacaoLote->Abre(SequencialRomaneio());

    TTabSheet *primeira = nullptr;
    for (TTabSheet *t : {TabPedidoSemLeitor, TabPedidoSemLeitorValdrino, TabSheet3, TabExpedicaoArmazem})
        if (!primeira && t->TabVisible())
            primeira = t;
    if (primeira)
        PageControl1->SetActivePage(primeira);
    PageControl1->SetVisible(primeira != nullptr);
    if (TabPedidoSemLeitorValdrino->TabVisible())
        AbreItensValdrino();

    // Container: the panel shows when an order of the load list has one (the first goes into the
    // row) or the installation's country asks for it.
    TQuery container;
    container.SQL.SetText(QStringLiteral(
        "SELECT /*PRG#4407*/ c.numero_container FROM erp_ven.container c JOIN erp_ven.pedido p ON p.sequencial_pedido = c.sequencial_pedido"
        " WHERE p.sequencial_romaneio = :R ORDER BY c.id_container"));
    container.ParamByName(QStringLiteral("R"))->SetAsLargeInt(SequencialRomaneio());
    container.Open();
    TQuery pais;
    pais.SQL.SetText(QStringLiteral("SELECT codigo_pais_empresa FROM erp.config_erp LIMIT 1"));
    pais.Open();
    const bool comContainer = !container.IsEmpty() || (!pais.IsEmpty() && pais.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsString() == QLatin1String("5860"));
    Panel5->SetVisible(comContainer);
    if (!container.IsEmpty()
        && CampoLinha(QStringLiteral("NUMERO_CONTAINER")) != container.FieldByName(QStringLiteral("NUMERO_CONTAINER"))->AsVariant())
        SetCampo(QStringLiteral("NUMERO_CONTAINER"), container.FieldByName(QStringLiteral("NUMERO_CONTAINER"))->AsVariant());
    const bool selo = Parametro(QStringLiteral("UTILIZA_SELO_FISCAL")).toInt() == 1;
    for (TDBEdit *e : {DBEdit16, DBEdit19, DBEdit20})
        e->SetVisible(selo);
    for (const char *n : {"lblDBEdit16", "lblDBEdit20"})
        if (auto *l = Panel1->findChild<TLabel *>(QLatin1String(n)))
            l->SetVisible(selo);

    vCodigoVeiculoOld = CampoLinha(QStringLiteral("CODIGO_VEICULO"));
    // Hook and pallet counts by the user's rights.
    TQuery permissao;
    permissao.SQL.SetText(QStringLiteral(
        "SELECT permite_inf_qtde_ganchos_roman, permite_inf_qtde_pallet_roman FROM erp_rh.funcionario"
        " WHERE trim(username) = trim(:usuario)"));
    permissao.ParamByName(QStringLiteral("usuario"))->SetAsString(UsuarioAtual());
    permissao.Open();
    const bool ganchos = !permissao.IsEmpty() && permissao.FieldByName(QStringLiteral("PERMITE_INF_QTDE_GANCHOS_ROMAN"))->AsInteger() != 0;
    const bool pallets = !permissao.IsEmpty() && permissao.FieldByName(QStringLiteral("PERMITE_INF_QTDE_PALLET_ROMAN"))->AsInteger() != 0;
    DBEdit4->SetEnabled(ganchos);
    DBEdit4->SetColor(ganchos ? clWindow : clBtnFace);
    DBEdit5->SetEnabled(pallets);
    DBEdit5->SetColor(pallets ? clWindow : clBtnFace);
    DBEdit2Exit(DBEdit2);
    AbreListas();
    ConfiguraTipoOperacaoTransportadora();
    PanelSetorEntrega->SetVisible(F_Faturamento() && F_Faturamento()->frete
                                  && Parametro(QStringLiteral("CALCULA_FRETE_AUTOMATICO")).toInt() == 1);

    btnEncerrar->SetEnabled(CampoLinha(QStringLiteral("DATA_FATURAMENTO")).isNull());
    AjustaSituacaoFechamento(CampoLinha(QStringLiteral("NUMERO_LACRE")).toString());
    ConfiguraFrete();
    if (TBS_frete->TabVisible() && !primeira)
        PageControl1->SetActivePage(TBS_frete);
    // Without a page of items the window holds its data panel only, measured once every panel
    // above has shown or hidden (the container and delivery-sector rows hide last): no empty band
    // where the pages or a hidden row would be.
    if (!PageControl1->isVisibleTo(this) && layout()) {
        // Height the window keeps beyond its contents goes below them, not between the tool bar
        // and the data panel (a spacer that yields to the pages when they show).
        if (auto *l = qobject_cast<QBoxLayout *>(pnlPainelDados->parentWidget()->layout())) {
            QLayoutItem *ultimo = l->count() ? l->itemAt(l->count() - 1) : nullptr;
            if (!ultimo || !ultimo->spacerItem())
                l->addStretch(0);
        }
        // The rows just hidden counted out of the data panel's hint, then the window's.
        for (QLayout *l : pnlPainelDados->findChildren<QLayout *>())
            l->invalidate();
        pnlPainelDados->updateGeometry();
        layout()->invalidate();
        layout()->activate();
        // A window of fixed size (set when it was placed, with the pages still counted) takes the
        // height of its contents as its fixed height.
        const int altura = sizeHint().height();
        if (minimumHeight() == maximumHeight())
            setFixedHeight(altura);
        else
            resize(width(), altura);
    }
}

void TF_Faturamento_Detalhe_Romaneio::AjustaSituacaoFechamento(const QString &numeroLacre)
{
    const bool fechado = !numeroLacre.trimmed().isEmpty();
    for (QWidget *w : {static_cast<QWidget *>(pnlPainelDados), static_cast<QWidget *>(TabExpedicaoArmazem)})
        HabilitaEdicaoPorTag(w, !fechado, 99);
    btnEncerrar->SetCaption(fechado ? Reabrir : Fechar);
    AjustaEdicaoItens();
}

// ---- items ----------------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::MarcaEmFalta(bool emFalta)
{
    TQuery *q = Q_Item_Pedido;
    m_marcando = true;
    struct Fim {
        bool &b;
        ~Fim() { b = false; }
    } fim{m_marcando};
    if (!emFalta) {
        q->Edit();
        q->FieldByName(QStringLiteral("CANCELADO"))->SetAsInteger(0);
        q->FieldByName(QStringLiteral("ROTULO"))->Clear();
        q->FieldByName(QStringLiteral("EXPEDIDO"))->SetAsInteger(0);
        q->FieldByName(QStringLiteral("QUANTIDADE_FATURAR"))->SetAsVariant(q->FieldByName(QStringLiteral("QUANTIDADE_ORIGINAL"))->AsVariant());
        q->FieldByName(QStringLiteral("QUANTIDADE"))->SetAsVariant(q->FieldByName(QStringLiteral("QUANTIDADE_ORIGINAL"))->AsVariant());
    } else {
        q->Edit();
        q->FieldByName(QStringLiteral("CANCELADO"))->SetAsInteger(1);
        for (const char *c : {"QUANTIDADE_FATURAR", "QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO", "QUANTIDADE"})
            q->FieldByName(QLatin1String(c))->SetAsFloat(0);
        q->FieldByName(QStringLiteral("EXPEDIDO"))->SetAsInteger(1);
        q->FieldByName(QStringLiteral("ROTULO"))->SetAsString(QStringLiteral("CANCELADO"));
    }
    AjustaEdicaoItens();
}

void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoBeforePost()
{
    TQuery *q = Q_Item_Pedido;
    // The gross weight follows the net weight, unless the product's is typed or the load list is
    // an export one (their gross weights come from the exporter).
    if (!v_pedido_exportacao && q->FieldByName(QStringLiteral("INF_PESO_BRUTO_FECHA_ROMANEIO"))->AsInteger() == 0) {
        TQuery p;
        p.SQL.SetText(QStringLiteral("SELECT /*PRG#4407*/ erp_ven.peso_bruto_produto(:sequencial_produto, :peso,"
                                     " :quantidade_peca, :quantidade_caixa) AS peso_bruto"));
        p.ParamByName(QStringLiteral("sequencial_produto"))->SetAsLargeInt(q->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsLargeInt());
        p.ParamByName(QStringLiteral("peso"))->SetAsFloat(q->FieldByName(QStringLiteral("QUANTIDADE_PESO"))->AsFloat());
        p.ParamByName(QStringLiteral("quantidade_peca"))->SetAsFloat(0);
        p.ParamByName(QStringLiteral("quantidade_caixa"))->SetAsFloat(q->FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO"))->AsFloat());
        p.Open();
        q->FieldByName(QStringLiteral("QUANTIDADE_PESO_BRUTO"))->SetAsVariant(p.FieldByName(QStringLiteral("PESO_BRUTO"))->AsVariant());
    }
    const bool unidade = q->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("U")
                         && q->FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->AsString() != QLatin1String("KG");
    const double v = q->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat()
                     * q->FieldByName(unidade ? QStringLiteral("QUANTIDADE_EXPEDIDO") : QStringLiteral("QUANTIDADE_PESO"))->AsFloat();
    // The order's total from the database, then this item's change on it.
    TQuery total;
    total.SQL.SetText(QStringLiteral(
        "SELECT coalesce(sum(round(CASE WHEN i.tipo_unidade_medida = 'U' AND coalesce(pr.codigo_unidade_peso, pr.codigo_unidade_medida) = 'KG'"
        "   THEN coalesce(nullif(i.quantidade_peso, 0), i.quantidade * pr.peso_liquido)"
        "   WHEN i.tipo_unidade_medida = 'U' THEN coalesce(nullif(i.quantidade_expedido, 0), i.quantidade)"
        "   ELSE coalesce(nullif(i.quantidade_peso, 0), i.quantidade) END * i.valor_unitario, 2)), 0) AS total"
        " FROM erp_ven.item_pedido i JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto"
        " WHERE i.sequencial_pedido = :P"));
    total.ParamByName(QStringLiteral("P"))->SetAsLargeInt(q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt());
    total.Open();
    const double totalAntes = total.FieldByName(QStringLiteral("TOTAL"))->AsFloat();
    const double itemAntes = q->FieldByName(QStringLiteral("VALOR_ITEM_PEDIDO_FECHAMENTO"))->OldValue().toDouble();
    if (v > 0)
        q->FieldByName(QStringLiteral("VALOR_ITEM_PEDIDO_FECHAMENTO"))->SetAsFloat(Arredonda(v));
    const double totalDepois = totalAntes + v - itemAntes;
    q->FieldByName(QStringLiteral("VALOR_TOTAL_PEDIDO_FECHAMENTO"))->SetAsFloat(totalDepois);
    const double pendente = Arredonda(totalDepois - totalAntes);
    if (m_encerrando || pendente <= 0)
        return;  // a lower value, or the closing's own marks, never meet the limits

    Q_Credito_Cliente->Close();
    Q_Cliente->Close();
    Q_Cliente->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsLargeInt(SequencialRomaneio());
    Q_Cliente->Open();
    const QString tipo = Q_Cliente->IsEmpty() ? QString() : Q_Cliente->FieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->AsString();
    if (tipo == QLatin1String("P"))
        Label20->SetCaption(QStringLiteral("Limite p/ Pedido"));
    else if (tipo == QLatin1String("D"))
        Label20->SetCaption(QStringLiteral("Limite p/ Dia"));
    if (UltrapassouLimiteCreditoRomaneio(pendente)) {
        Application->MessageBox(U("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"), U(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        Abort();
    }
    if (tipo != QLatin1String("D")) {
        if (UltrapassouLimitePedido()) {
            Application->MessageBox(U("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"), U(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
            Abort();
        }
    } else if (UltrapassouLimiteDia(pendente)) {
        Application->MessageBox(U("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"), U(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        Abort();
    }
}

void TF_Faturamento_Detalhe_Romaneio::AtualizaCreditoCliente()
{
    Q_Credito_Cliente->Close();
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty())
        return;
    const qint64 cliente = Q_Item_Pedido->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt();
    TQuery existe;
    existe.SQL.SetText(QStringLiteral("SELECT 1 FROM erp_fin.cliente WHERE codigo_cliente = :C"));
    existe.ParamByName(QStringLiteral("C"))->SetAsLargeInt(cliente);
    existe.Open();
    if (existe.IsEmpty())
        return;
    const bool rpl = vUtilizaLimiteCreditoRpl.toInt() == 1;
    Q_Credito_Cliente->SQL.SetText(QString::fromUtf8(rpl ? SqlCreditoClienteRPL : SqlCreditoCliente));
    if (rpl && !vExecutouAtualizacaoLimiteCredCliente) {
        // The replicated history is refreshed once per client: three tries, a second apart; a
        // failure leaves the history as it is.
        TQuery atualiza;
        atualiza.SQL.SetText(QStringLiteral("SELECT erp_ven.atualiza_hist_credito_cliente(:P_CODIGO_CLIENTE, :P_EMPRESA_LOCAL) AS p_atualizou"));
        atualiza.ParamByName(QStringLiteral("P_CODIGO_CLIENTE"))->SetAsLargeInt(cliente);
        atualiza.ParamByName(QStringLiteral("P_EMPRESA_LOCAL"))->SetAsInteger(Q_Item_Pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
        for (int tentativa = 0; tentativa < 3; ++tentativa) {
            try {
                TTransactionScope t(atualiza.Database());
                atualiza.Close();
                atualiza.Open();
                const bool atualizou = atualiza.FieldByName(QStringLiteral("P_ATUALIZOU"))->AsInteger() == 1;
                t.Commit();
                if (atualizou)
                    break;
            } catch (const std::exception &) {
                QThread::msleep(1000);
            }
        }
        vExecutouAtualizacaoLimiteCredCliente = true;
    }
    Q_Credito_Cliente->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsLargeInt(cliente);
    Q_Credito_Cliente->ParamByName(QStringLiteral("sequencial_categoria_pedido"))->SetAsLargeInt(
        Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsLargeInt());
    if (TParam *p = Q_Credito_Cliente->Params.FindParam(QStringLiteral("sequencial_pedido")))
        p->SetAsLargeInt(Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt());
    Q_Credito_Cliente->Open();
}

bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimiteCreditoRomaneio(double pendente)
{
    if (!Q_Credito_Cliente->Active() || vUtilizaLimiteCreditoRpl.toInt() == 0)
        AtualizaCreditoCliente();
    if (!Q_Credito_Cliente->Active() || Q_Credito_Cliente->IsEmpty())
        return false;
    const double disponivel = Q_Credito_Cliente->FieldByName(QStringLiteral("VALOR_DISPONIVEL"))->AsFloat();
    Q_Categoria->Close();
    Q_Categoria->ParamByName(QStringLiteral("sequencial_categoria_pedido"))->SetAsLargeInt(
        Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsLargeInt());
    Q_Categoria->Open();
    return !Q_Categoria->IsEmpty() && Q_Categoria->FieldByName(QStringLiteral("BLOQUEIO_POR_LIMITE"))->AsInteger() == 1
           && Q_Credito_Cliente->FieldByName(QStringLiteral("BLOQUEIO_LIMITE_CLIENTE"))->AsInteger() == 1 && pendente > disponivel;
}

namespace {
double LimitePedido(TQuery *credito)
{
    try {
        return credito->Active() && !credito->IsEmpty() ? credito->FieldByName(QStringLiteral("VALOR_LIMITE_PEDIDO"))->AsFloat() : 0;
    } catch (const std::exception &) {
        return 0;
    }
}
}  // namespace

bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimitePedido()
{
    if (!Q_Credito_Cliente->Active())
        AtualizaCreditoCliente();
    const double limite = LimitePedido(Q_Credito_Cliente);
    return limite > 0 && Q_Item_Pedido->FieldByName(QStringLiteral("VALOR_TOTAL_PEDIDO_FECHAMENTO"))->AsFloat() > limite;
}

// The day's other orders plus this order, against the day limit; a client already over it is
// refused as well.
bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimiteDia(double pendente)
{
    if (!Q_Credito_Cliente->Active())
        AtualizaCreditoCliente();
    const double limite = LimitePedido(Q_Credito_Cliente);
    if (limite <= 0)
        return false;
    Q_Pedidos_Dia->Close();
    Q_Pedidos_Dia->ParamByName(QStringLiteral("P_CODIGO_CLIENTE"))->SetAsLargeInt(Q_Item_Pedido->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt());
    Q_Pedidos_Dia->ParamByName(QStringLiteral("P_SEQUENCIAL_PEDIDO"))->SetAsLargeInt(Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt());
    Q_Pedidos_Dia->ParamByName(QStringLiteral("P_DATA_EMISSAO"))->SetAsVariant(
        QDateTime(Q_Item_Pedido->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsVariant().toDateTime().date(), QTime(0, 0)));
    Q_Pedidos_Dia->Open();
    const double dia = Q_Pedidos_Dia->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
    const double pedido = Q_Item_Pedido->FieldByName(QStringLiteral("VALOR_TOTAL_PEDIDO_FECHAMENTO"))->AsFloat();
    (void)pendente;
    return dia + pedido > limite;
}

void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoAfterPost()
{
    if (m_encerrando)
        return;  // written with the row by the closing or reopening
    {
        TTransactionScope t(Q_Item_Pedido->Database());
        Q_Item_Pedido->ApplyUpdates();
        t.Commit();
    }
    Q_Item_Pedido->CommitUpdates();
    AtualizaTotalItens();
    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
}

// ---- closing and reopening ----------------------------------------------------------------------------

bool TF_Faturamento_Detalhe_Romaneio::ChecaTrafegus()
{
    if (Parametro(QStringLiteral("LAYOUT_INTEGRACAO")).toString() != QLatin1String("T"))
        return true;
    // Whether the route planner left a route for the trip, read by the load list's key: the
    // route itself is not part of the desk's rows (the search lists thousands of load lists).
    TQuery rota;
    rota.SQL.SetText(QStringLiteral("SELECT /*PRG#4407*/ count(*) FROM erp_ven.romaneio"
                                    " WHERE sequencial_romaneio = :R AND polyline_roteirizador <> ''"));
    rota.ParamByName(QStringLiteral("R"))->SetAsLargeInt(SequencialRomaneio());
    rota.Open();
    if (rota.Fields[0]->AsInteger() == 0)
        return true;
    if (CampoLinha(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).isNull()) {
        MessageDlg(U("Atenção! É Necessário selecionar a Transportadora para a utilização do Monitoramento de Viagens Trafegus!"),
                   mtWarning, {mbOK});
        return false;
    }
    if (CampoLinha(QStringLiteral("CODIGO_MOTORISTA")).isNull()) {
        MessageDlg(U("Atenção! É Necessário selecionar o Motorista para a utilização do Monitoramento de Viagens Trafegus!"),
                   mtWarning, {mbOK});
        return false;
    }
    return true;
}

void TF_Faturamento_Detalhe_Romaneio::btnEncerrarClick(TObject *)
{
    if (F_Faturamento())
        F_Faturamento()->grava_romaneio = true;
    if (btnEncerrar->Caption() == Reabrir)
        Reabre();
    else
        Fecha();
    AjustaSituacaoFechamento(CampoLinha(QStringLiteral("NUMERO_LACRE")).toString());
}

void TF_Faturamento_Detalhe_Romaneio::GravaEncerramento(const QList<QPair<QString, QVariant>> &restaura)
{
    TQuery *row = Linha();
    TTransactionScope t(Q_Item_Pedido->Database());
    try {
        Q_Item_Pedido->ApplyUpdates();
        if (row->State() == dsEdit || row->State() == dsInsert)
            row->Post();
        row->ApplyUpdates();
        t.Commit();
    } catch (...) {
        t.Rollback();
        m_encerrando = false;
        Q_Item_Pedido->CancelUpdates();
        if (row->State() != dsEdit && row->State() != dsInsert)
            row->Edit();
        for (const auto &[campo, valor] : restaura)
            row->FieldByName(campo)->SetAsVariant(valor);
        throw;
    }
    m_encerrando = false;
    Q_Item_Pedido->CommitUpdates();
    row->CommitUpdates();
    row->Edit();
    AtualizaTotalItens();
}

void TF_Faturamento_Detalhe_Romaneio::Reabre()
{
    if (MessageDlg(QStringLiteral("Deseja reabrir o romaneio? "), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TQuery faturado;
    faturado.SQL.SetText(QStringLiteral("SELECT 1 FROM erp_ven.pedido WHERE sequencial_romaneio = :R"
                                        " AND data_faturamento IS NOT NULL LIMIT 1"));
    faturado.ParamByName(QStringLiteral("R"))->SetAsLargeInt(SequencialRomaneio());
    faturado.Open();
    if (!faturado.IsEmpty()) {
        MessageDlg(U("Atenção romaneio já faturado! Não é permitido desfazer o encerramento!"), mtError, {mbOK});
        Abort();
    }
    TQuery *row = Linha();
    if (row->State() != dsEdit)
        row->Edit();
    QList<QPair<QString, QVariant>> restaura;
    for (const char *c : {"DATA_LIBERACAO_FATURAMENTO", "USUARIO_LIBERACAO_FATURAMENTO", "NUMERO_LACRE"}) {
        restaura << qMakePair(QString::fromLatin1(c), row->FieldByName(QLatin1String(c))->AsVariant());
        row->FieldByName(QLatin1String(c))->Clear();
    }
    if (Q_Item_Pedido->State() == dsEdit)
        Q_Item_Pedido->Post();
    m_encerrando = true;
    try {
        for (Q_Item_Pedido->First(); !Q_Item_Pedido->Eof(); Q_Item_Pedido->Next()) {
            Q_Item_Pedido->Edit();
            if (Q_Item_Pedido->FieldByName(QStringLiteral("CANCELADO"))->AsInteger() == 1
                && Q_Item_Pedido->FieldByName(QStringLiteral("MODO_EMBARQUE"))->AsString() == QLatin1String("B")) {
                Q_Item_Pedido->FieldByName(QStringLiteral("ROTULO"))->Clear();
                Q_Item_Pedido->FieldByName(QStringLiteral("QUANTIDADE"))->SetAsVariant(
                    Q_Item_Pedido->FieldByName(QStringLiteral("QUANTIDADE_ORIGINAL"))->AsVariant());
            }
            Q_Item_Pedido->FieldByName(QStringLiteral("EXPEDIDO"))->SetAsInteger(0);
            Q_Item_Pedido->Post();
        }
    } catch (...) {
        m_encerrando = false;
        Q_Item_Pedido->CancelUpdates();
        for (const auto &[campo, valor] : restaura)
            row->FieldByName(campo)->SetAsVariant(valor);
        throw;
    }
    GravaEncerramento(restaura);
}

void TF_Faturamento_Detalhe_Romaneio::Fecha()
{
    if (MessageDlg(QStringLiteral("Deseja fechar o Romaneio? "), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    ExecutaOnExit();  // a seal still being typed reaches the row
    TQuery *row = Linha();
    if (CampoLinha(QStringLiteral("NUMERO_LACRE")).toString().trimmed().isEmpty()) {
        MessageDlg(U("Atenção! É necessário informar o número do lacre!"), mtError, {mbOK});
        Abort();
    }
    if (!ChecaTrafegus())
        Abort();
    // The desk's freight rule, with the modality as it stands now.
    if (romaneio::Faturamento *desk = F_Faturamento()) {
        const int modalidade = CampoLinha(QStringLiteral("CODIGO_MODALIDADE_FRETE")).toInt();
        desk->frete = (Parametro(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO")).toInt() == 1 && modalidade == 0)
                      || (modalidade == 3 && desk->cobrarFreteCliente);
        if (desk->frete && CampoLinha(QStringLiteral("DATA_FECHAMENTO_FRETE")).isNull()) {
            MessageDlg(U("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!"), mtWarning, {mbOK});
            Abort();
        }
    }
    if (Q_Item_Pedido->State() == dsEdit)
        Q_Item_Pedido->Post();

    // Every item checked before anything changes.
    const bool consistePeso = Parametro(QStringLiteral("CONSISTE_EXPED_PESO_LIQUIDO")).toInt() == 1;
    TQuery *q = Q_Item_Pedido;
    for (q->First(); !q->Eof(); q->Next()) {
        const QString produto = q->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString() + QStringLiteral(" - ")
                                + q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        const bool curto = q->FieldByName(QStringLiteral("CANCELADO"))->AsInteger() == 1;
        const double peso = q->FieldByName(QStringLiteral("QUANTIDADE_PESO"))->AsFloat();
        const double qtde = q->FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO"))->AsFloat();
        if (!curto && peso == 0) {
            MessageDlg(U("Atenção! Informe o Peso para o Produto ") + produto, mtError, {mbOK});
            Abort();
        }
        if (!curto && qtde == 0) {
            MessageDlg(U("Atenção! Informe a Quantidade para o Produto ") + produto, mtError, {mbOK});
            Abort();
        }
        if (consistePeso) {
            const double liquido = q->FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat();
            if (liquido == 0) {
                MessageDlg(U("Atenção! Informe o Peso Líquido para o Produto ") + produto, mtError, {mbOK});
                Abort();
            }
            const double prevista = peso / liquido;
            if (std::fabs(qtde - prevista) > 1) {
                MessageDlg(U("Atenção! Quantidade x Peso divergente. Pedido: ") + q->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString()
                               + QStringLiteral(", Produto ") + produto + QStringLiteral(". Quantidade Prevista ")
                               + QString::number(qint64(std::round(prevista + 0.4999))) + QStringLiteral(" quantidade informada ")
                               + QString::number(Arredonda(qtde)),
                           mtError, {mbOK});
                Abort();
            }
        }
    }

    if (row->State() != dsEdit)
        row->Edit();
    QList<QPair<QString, QVariant>> restaura;
    for (const char *c : {"DATA_LIBERACAO_FATURAMENTO", "USUARIO_LIBERACAO_FATURAMENTO"})
        restaura << qMakePair(QString::fromLatin1(c), row->FieldByName(QLatin1String(c))->AsVariant());
    m_encerrando = true;
    try {
        for (q->First(); !q->Eof(); q->Next()) {
            const bool curto = q->FieldByName(QStringLiteral("CANCELADO"))->AsInteger() == 1;
            if (curto) {
                q->Edit();
                q->FieldByName(QStringLiteral("ROTULO"))->SetAsString(QStringLiteral("CANCELADO"));
                q->FieldByName(QStringLiteral("EXPEDIDO"))->SetAsInteger(1);
                q->FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(0);
                q->Post();
            } else if (q->FieldByName(QStringLiteral("MODO_EMBARQUE"))->AsString() == QLatin1String("B")
                       && q->FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO"))->AsFloat() > 0) {
                q->Edit();
                q->FieldByName(QStringLiteral("EXPEDIDO"))->SetAsInteger(1);
                q->Post();
            }
        }
        row->FieldByName(QStringLiteral("DATA_LIBERACAO_FATURAMENTO"))->SetAsDateTime(DataHoraServidor());
        row->FieldByName(QStringLiteral("USUARIO_LIBERACAO_FATURAMENTO"))->SetAsString(UsuarioAtual());
    } catch (...) {
        m_encerrando = false;
        Q_Item_Pedido->CancelUpdates();
        throw;
    }
    GravaEncerramento(restaura);
}

void TF_Faturamento_Detalhe_Romaneio::B_GravaClick(TObject *Sender)
{
    if (!ChecaTrafegus())
        Abort();
    // Freight by the sender (or own transport): driver, vehicle and carrier are required.
    const QString modalidade = CampoLinha(QStringLiteral("CODIGO_MODALIDADE_FRETE")).toString().left(1);
    if (Parametro(QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO")).toInt() == 1
        && (modalidade == QLatin1String("0") || modalidade == QLatin1String("3"))
        && (CampoLinha(QStringLiteral("CODIGO_MOTORISTA")).toLongLong() == 0 || CampoLinha(QStringLiteral("CODIGO_VEICULO")).toLongLong() == 0
            || CampoLinha(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).toLongLong() == 0)) {
        Application->MessageBox(U("Atenção!\nO Frete deste Romaneio está configurado como \"Emitente \"\nNeste caso, os campos, Motorista, "
                                  "Veículo e Transportadora são Obrigatórios. Verifique!"),
                                QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        Abort();
    }
    if (F_Faturamento())
        F_Faturamento()->grava_romaneio = true;
    // An empty certificate row goes, a typed one is written.
    if (Q_Certificado->Active() && (Q_Certificado->State() == dsInsert || Q_Certificado->State() == dsEdit)) {
        if (Q_Certificado->FieldByName(QStringLiteral("CERTIFICADO_SANITARIO_NACIONAL"))->AsString().trimmed().isEmpty())
            Q_Certificado->Cancel();
        else
            Q_Certificado->Post();
    }
    if (TabPedidoSemLeitor->TabVisible() && Q_Item_Pedido->State() == dsEdit)
        Q_Item_Pedido->Post();
    if (TabPedidoSemLeitorValdrino->TabVisible() && PageControl1->ActivePage() == TabPedidoSemLeitorValdrino) {
        if (Q_ItensSemLeitorValdrino->State() == dsEdit)
            Q_ItensSemLeitorValdrino->Post();
        RegravaItensSemLeitorValdrino();
    }
    TF_DetailGrid2::B_GravaClick(Sender);
}

// ---- weighing and weight import ----------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::DBEdit13Exit(TObject *)
{
    TQuery *row = Linha();
    if (CampoLinha(QStringLiteral("ID_PESAGEM")).isNull()) {
        DBEditPlaca->SetEnabled(true);
        cmbUF->SetEnabled(true);
        return;
    }
    const qint64 pesagem = CampoLinha(QStringLiteral("ID_PESAGEM")).toLongLong();
    QString mensagens;
    ValidaPesagem(mensagens, SequencialRomaneio(), pesagem);
    if (!mensagens.isEmpty()) {
        MessageDlg(mensagens, mtWarning, {mbOK});
        if (DBEdit13->CanFocus())
            DBEdit13->SetFocus();
        return;
    }
    TQuery p;
    p.SQL.SetText(QStringLiteral("SELECT placa, uf_placa FROM erp_pec.pesagem WHERE id_pesagem = :id AND coalesce(cancelado, 0) = 0"));
    p.ParamByName(QStringLiteral("id"))->SetAsLargeInt(pesagem);
    p.Open();
    if (p.IsEmpty()) {
        MessageDlg(U("Id da Pesagem não localizado! Verifique as Pesagens efetuadas no Balanção!"), mtWarning, {mbOK});
        Abort();
    }
    if (row->State() != dsEdit && row->State() != dsInsert)
        row->Edit();
    row->FieldByName(QStringLiteral("PLACA_VEICULO"))->SetAsVariant(p.FieldByName(QStringLiteral("PLACA"))->AsVariant());
    row->FieldByName(QStringLiteral("UF_PLACA"))->SetAsVariant(p.FieldByName(QStringLiteral("UF_PLACA"))->AsVariant());
    DBEditPlaca->SetEnabled(CampoLinha(QStringLiteral("PLACA_VEICULO")).toString().isEmpty());
    cmbUF->SetEnabled(CampoLinha(QStringLiteral("UF_PLACA")).toString().isEmpty());
}

// The company's tared weighings not cancelled, created today or on the three days before (day
// parts compared, so that today's weighings are offered), newest first.
void TF_Faturamento_Detalhe_Romaneio::btn_pesagemClick(TObject *)
{
    if (DBEdit13->CanFocus())
        DBEdit13->SetFocus();
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        U("SELECT /*PRG #7918*/ p.placa AS \"Placa\", p.uf_placa AS \"UF\", p.id_pesagem AS \"Pesagem\","
          " p.data_tara AS \"Data Pesagem Tara\", p.observacao AS \"Observação\" FROM erp_pec.pesagem p"
          " WHERE p.codigo_empresa = :CODIGO_EMPRESA AND p.tara > 0 AND coalesce(p.cancelado, 0) = 0"
          "   AND p.data_criacao >= current_date - 3 AND p.data_criacao < current_date + 1"
          " ORDER BY p.data_criacao DESC, p.id_pesagem DESC"),
        3, 1, 1, pgWordSearch, {}, {{QStringLiteral("CODIGO_EMPRESA"), CampoLinha(QStringLiteral("CODIGO_EMPRESA"))}});
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    SetCampo(QStringLiteral("ID_PESAGEM"), escolhido);
    DBEdit13Exit(DBEdit13);
}

void TF_Faturamento_Detalhe_Romaneio::btnObterPesoClick(TObject *)
{
    if (Q_Item_Pedido->IsEmpty())
        return;
    if (CampoLinha(QStringLiteral("ID_PESAGEM")).isNull()) {
        MessageDlg(U("Atenção: É necessário informar uma pesagem para poder obter o peso correspondente. Por favor verifique!"),
                   mtError, {mbOK});
        if (DBEdit13->CanFocus())
            DBEdit13->SetFocus();
        return;
    }
    TQuery p;
    p.SQL.SetText(QStringLiteral("SELECT peso_liquido FROM erp_pec.pesagem WHERE id_pesagem = :id"));
    p.ParamByName(QStringLiteral("id"))->SetAsLargeInt(CampoLinha(QStringLiteral("ID_PESAGEM")).toLongLong());
    p.Open();
    if (p.IsEmpty()) {
        MessageDlg(U("Atenção: A Pesagem informada não foi localizada. Por favor verifique!"), mtError, {mbOK});
        if (DBEdit13->CanFocus())
            DBEdit13->SetFocus();
        return;
    }
    Q_Item_Pedido->Edit();
    Q_Item_Pedido->FieldByName(QStringLiteral("QUANTIDADE_PESO"))->SetAsVariant(p.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsVariant());
}

void TF_Faturamento_Detalhe_Romaneio::CheckBox1Click(TObject *)
{
    grdItens->SetReadOnly(CheckBox1->Checked());
    b_ImportaPesos->SetEnabled(CheckBox1->Checked());
}

void TF_Faturamento_Detalhe_Romaneio::b_ImportaPesosClick(TObject *)
{
    auto status = [this](const QString &t) { Label3->SetCaption(t); };
    try {
        romaneio::ImportaPesosRomaneio(SequencialRomaneio(), romaneio::PastaArquivosPesos(), status);
    } catch (const romaneio::ArquivoInvalido &e) {
        if (Label3->Caption() != QLatin1String("Erro na Busca de Arquivos..."))
            Label3->SetCaption(QString());
        MessageDlg(e.Erro().Mensagem(), mtError, {mbOK});
        Abort();
    }
    Label3->SetCaption(QString());
    AbreItens();
}

// ---- warehouse shipment -------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::AtualizaSituacaoImportacao()
{
    Q_Romaneio->Close();
    Q_Romaneio->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsLargeInt(SequencialRomaneio());
    Q_Romaneio->Open();
    const bool importado = !Q_Romaneio->IsEmpty() && !Q_Romaneio->FieldByName(QStringLiteral("ARQUIVO_IMPORTADO"))->IsNull();
    B_importar->SetCaption(importado ? DesfazerImportar : Importar);
    bool inconsistencias = false, obrigatorias = false;
    if (importado) {
        for (TQuery *q : {Q_Inconsistencias, Q_InconsistenciasObrigatorias}) {
            q->Close();
            q->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsLargeInt(SequencialRomaneio());
            q->Open();
        }
        inconsistencias = !Q_Inconsistencias->IsEmpty();
        obrigatorias = !Q_InconsistenciasObrigatorias->IsEmpty();
    }
    TabInconsistencias->SetTabVisible(inconsistencias);
    B_Detalhes->SetEnabled(importado && !inconsistencias && !obrigatorias);
    DBEditNotaRetorno->SetEnabled(!importado);
    SpeedButton1->SetEnabled(!importado);
}

// Incoming invoices of the supplier that administers the load list's export warehouse, not yet
// the return note of any load list.
void TF_Faturamento_Detalhe_Romaneio::SpeedButton1Click(TObject *)
{
    if (DBEditNotaRetorno->CanFocus())
        DBEditNotaRetorno->SetFocus();
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhida = F_PesquisaGlobal5->Open(
        U("SELECT ne.nota_entrada AS \"Numero Nota\", ne.sequencial_nota_entrada AS \"Chave         \","
          " ne.data_emissao AS \"Data Emissão\""
          " FROM erp_mat.nota_entrada ne"
          " JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = ne.codigo_fornecedor"
          " JOIN erp_ven.armazem_exportacao a ON a.id_entidade = f.id_entidade"
          " WHERE a.id_armazem_exportacao = :ID_ARMAZEM_EXPORTACAO"
          "   AND NOT EXISTS (SELECT 1 FROM erp_ven.romaneio r WHERE r.sequencial_nota_entrada = ne.sequencial_nota_entrada)"
          " ORDER BY ne.data_emissao DESC, ne.nota_entrada DESC"),
        2, 1, 1, pgWordSearch, {},
        {{QStringLiteral("ID_ARMAZEM_EXPORTACAO"), CampoLinha(QStringLiteral("ID_ARMAZEM_EXPORTACAO"))}});
    if (escolhida.isNull() || !escolhida.isValid())
        return;
    SetCampo(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), escolhida);
    DBEditNotaRetornoExit(DBEditNotaRetorno);
}

void TF_Faturamento_Detalhe_Romaneio::DBEditNotaRetornoExit(TObject *)
{
    TQuery n;
    n.SQL.SetText(QStringLiteral("SELECT nota_entrada, data_emissao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = :S"));
    n.ParamByName(QStringLiteral("S"))->SetAsLargeInt(CampoLinha(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toLongLong());
    n.Open();
    const QVariant numero = n.IsEmpty() ? QVariant() : n.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsVariant();
    const QVariant emissao = n.IsEmpty() ? QVariant() : n.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsVariant();
    if (CampoLinha(QStringLiteral("NOTA_ENTRADA")) != numero)
        SetCampo(QStringLiteral("NOTA_ENTRADA"), numero);
    if (CampoLinha(QStringLiteral("DATA_EMISSAO")) != emissao)
        SetCampo(QStringLiteral("DATA_EMISSAO"), emissao);
}

void TF_Faturamento_Detalhe_Romaneio::B_importarClick(TObject *)
{
    TQuery *row = Linha();
    if (row->State() == dsEdit) {
        Grava();
        row->Edit();
    }
    if (CampoLinha(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).isNull()) {
        MessageDlg(U("É necessário informar a Nota de Retorno! "), mtError, {mbOK});
        Abort();
    }
    if (B_importar->Caption() == DesfazerImportar) {
        romaneio::DesfazImportacaoRetorno(SequencialRomaneio());
        AtualizaSituacaoImportacao();
    } else {
        const QList<romaneio::CampoLayout> layout = romaneio::LayoutRetornoArmazem(CampoLinha(QStringLiteral("ID_ARMAZEM_EXPORTACAO")).toLongLong());
        if (layout.isEmpty()) {
            MessageDlg(U("É necessário Configurar o Layout Arquivo Retorno Recepção Física no Cadastro do Armazém ! "), mtError, {mbOK});
            Abort();
        }
        TOpenDialog dlg(this);
        if (dlg.Execute()) {
            QFile f(dlg.FileName);
            if (!f.open(QIODevice::ReadOnly)) {
                MessageDlg(U("Arquivo: (%1) não pôde ser lido: %2").arg(dlg.FileName, f.errorString()), mtError, {mbOK});
                Abort();
            }
            romaneio::ResultadoRetorno r;
            try {
                r = romaneio::ImportaRetornoArmazem(SequencialRomaneio(), dlg.FileName, f.readAll(), layout);
            } catch (const romaneio::ArquivoInvalido &e) {
                MessageDlg(e.Erro().Mensagem(), mtError, {mbOK});
                AtualizaSituacaoImportacao();
                Abort();
            }
            AtualizaSituacaoImportacao();
            if (r.obrigatorias > 0)
                MessageDlg(U("O Arquivo possui inconsistências. Por favor, verifique! "), mtInformation, {mbOK});
            else
                MessageDlg(QStringLiteral("Arquivo Importado com Sucesso! "), mtInformation, {mbOK});
        }
    }
    AbreItens();
}

// ---- certificates -----------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::btn_AdicionaClick(TObject *)
{
    Q_Certificado->Append();
    if (DBGrid2->CanFocus())
        DBGrid2->SetFocus();
}

void TF_Faturamento_Detalhe_Romaneio::Q_CertificadoBeforePost()
{
    if (Q_Certificado->FieldByName(QStringLiteral("CERTIFICADO_SANITARIO_NACIONAL"))->AsString().trimmed().isEmpty()) {
        Q_Certificado->Cancel();
        Abort();
    }
}

void TF_Faturamento_Detalhe_Romaneio::btn_excluirClick(TObject *)
{
    if (Q_Certificado->IsEmpty()) {
        Application->MessageBox(U("Não existe nenhum registro para ser excluído!"), U(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        return;
    }
    Q_Certificado->Delete();
}

// ---- customer-specific bulk items ---------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::AbreItensValdrino()
{
    Q_ItensSemLeitorValdrino->Close();
    Q_ItensSemLeitorValdrino->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsLargeInt(SequencialRomaneio());
    Q_ItensSemLeitorValdrino->Open();
    for (const char *c : {"PESO_BRUTO", "PESO_EXPEDIDO", "PESO_EMBALAGEM"})
        Q_ItensSemLeitorValdrino->FieldByName(QLatin1String(c))->SetDisplayFormat(QStringLiteral(",0.000"));
    Q_ItensSemLeitorValdrino->FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDA"))->SetDisplayFormat(QStringLiteral(",0"));
    Q_TotalItensValdrino->Close();
    Q_TotalItensValdrino->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(SequencialRomaneio());
    Q_TotalItensValdrino->Open();
    MostraTotaisValdrino();
}

void TF_Faturamento_Detalhe_Romaneio::MostraTotaisValdrino()
{
    for (auto [rotulo, campo, formato] : std::initializer_list<std::tuple<TLabel *, const char *, const char *>>{
             {lblTotalPedidoUnd, "QUANTIDADE_PEDIDO_UND", ",0"}, {lblTotalExpedidoUnd, "QUANTIDADE_EXPEDIDO_UND", ",0.000"},
             {lblTotalPedidoPeso, "QUANTIDADE_PEDIDO_PESO", ",0.00"}, {lblTotalExpedidoPeso, "QUANTIDADE_EXPEDIDO_PESO", ",0.000"}})
        rotulo->SetCaption(Q_TotalItensValdrino->Active() && !Q_TotalItensValdrino->IsEmpty()
                               ? FormatFloat(QString::fromLatin1(formato),
                                             Q_TotalItensValdrino->FieldByName(QString::fromLatin1(campo))->AsFloat())
                               : QString());
}

void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorValdrinoBeforePost()
{
    TQuery *q = Q_ItensSemLeitorValdrino;
    const double bruto = q->FieldByName(QStringLiteral("PESO_BRUTO"))->AsFloat();
    const double qtde = q->FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDA"))->AsFloat();
    q->FieldByName(QStringLiteral("PESO_EXPEDIDO"))->SetAsFloat(bruto);
    if (qtde <= 0) {
        MessageDlg(U("Atenção! Quantidade não pode ser menor ou igual a zero. Por favor, verifique!"), mtWarning, {mbOK});
        Abort();
    }
    TQuery emb;
    emb.SQL.SetText(QStringLiteral(
        "SELECT coalesce(:quantidade * e.peso, 0) AS peso FROM erp_ven.item_pedido i"
        " JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
        " LEFT JOIN erp_ven.embalagem e ON e.sequencial_embalagem = p.sequencial_embalagem"
        " WHERE i.sequencial_item_pedido = :item"));
    emb.ParamByName(QStringLiteral("quantidade"))->SetAsFloat(qtde);
    emb.ParamByName(QStringLiteral("item"))->SetAsLargeInt(q->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsLargeInt());
    emb.Open();
    const double embalagem = emb.IsEmpty() ? 0 : emb.FieldByName(QStringLiteral("PESO"))->AsFloat();
    q->FieldByName(QStringLiteral("PESO_EMBALAGEM"))->SetAsFloat(embalagem);
    TQuery upd;
    upd.SQL.SetText(QStringLiteral(
        "UPDATE erp_ven.item_pedido SET quantidade_peso = :PESO, quantidade_expedido = :QTDE, quantidade_faturar = :QTDE,"
        " quantidade_peso_bruto = :BRUTO WHERE sequencial_item_pedido = :ITEM"));
    upd.ParamByName(QStringLiteral("PESO"))->SetAsFloat(bruto == 0 ? qtde : bruto - embalagem);
    upd.ParamByName(QStringLiteral("QTDE"))->SetAsFloat(qtde);
    upd.ParamByName(QStringLiteral("BRUTO"))->SetAsFloat(bruto == 0 ? qtde : bruto);
    upd.ParamByName(QStringLiteral("ITEM"))->SetAsLargeInt(q->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsLargeInt());
    TTransactionScope t(upd.Database());
    upd.ExecSQL();
    t.Commit();
}

void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorValdrinoAfterPost()
{
    // The order counts as shipped once every bulk item of it is.
    TQuery ped;
    ped.SQL.SetText(QStringLiteral(
        "UPDATE erp_ven.pedido p SET expedido = CASE WHEN v.total <= v.total_expedido THEN 1 ELSE 0 END"
        "  FROM (SELECT count(1) AS total, sum(CASE WHEN i.expedido = 1 THEN 1 ELSE 0 END) AS total_expedido"
        "          FROM erp_ven.item_pedido i WHERE i.sequencial_pedido = :P AND i.modo_embarque = 'B') v"
        " WHERE p.sequencial_pedido = :P"));
    ped.ParamByName(QStringLiteral("P"))->SetAsLargeInt(Q_ItensSemLeitorValdrino->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt());
    {
        TTransactionScope t(ped.Database());
        ped.ExecSQL();
        t.Commit();
    }
    Q_ItensSemLeitorValdrino->CommitUpdates();
    Q_TotalItensValdrino->Close();
    Q_TotalItensValdrino->Open();
    MostraTotaisValdrino();
}

void TF_Faturamento_Detalhe_Romaneio::RegravaItensSemLeitorValdrino()
{
    AbreItensValdrino();
    for (Q_ItensSemLeitorValdrino->First(); !Q_ItensSemLeitorValdrino->Eof(); Q_ItensSemLeitorValdrino->Next()) {
        Q_ItensSemLeitorValdrino->Edit();
        Q_ItensSemLeitorValdrino->Post();
    }
    Q_TotalItensValdrino->First();
}

// ---- transport data -----------------------------------------------------------------------------------

QString TF_Faturamento_Detalhe_Romaneio::MascaraPlaca(const QString &uf)
{
    static const QStringList ufs = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                    "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    return ufs.contains(uf.trimmed().toUpper()) ? QStringLiteral("lll 9a99") : QStringLiteral("lll9a99");
}

void TF_Faturamento_Detalhe_Romaneio::SetCampo(const QString &nome, const QVariant &valor)
{
    TQuery *row = Linha();
    TField *f = row->FindField(nome);
    if (!f)
        return;
    if (row->State() != dsEdit && row->State() != dsInsert)
        row->Edit();
    f->SetAsVariant(valor);
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit2Exit(TObject *)
{
    bool cte = false;
    const QVariant codigo = CampoLinha(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    QVariant nome;
    if (!codigo.isNull()) {
        TQuery t;
        t.SQL.SetText(QStringLiteral("SELECT razao_social, gerar_conhecimento_transporte, id_entidade FROM erp_ven.transportadora"
                                     " WHERE sequencial_transportadora = :C"));
        t.ParamByName(QStringLiteral("C"))->SetAsVariant(codigo);
        t.Open();
        if (!t.IsEmpty()) {
            nome = t.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsVariant();
            SetCampo(QStringLiteral("RAZAO_SOCIAL"), nome);
            if (EntidadeAtiva(t.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsLargeInt()) != 1) {
                MessageDlg(U("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "), mtError, {mbOK});
                Abort();
            }
            cte = t.FieldByName(QStringLiteral("GERAR_CONHECIMENTO_TRANSPORTE"))->AsInteger() == 1;
        }
    }
    if (nome.isNull()) {
        if (!CampoLinha(QStringLiteral("RAZAO_SOCIAL")).isNull())
            SetCampo(QStringLiteral("RAZAO_SOCIAL"), QVariant());
        if (!CampoLinha(QStringLiteral("ID_CTE_PEDIDO")).isNull())
            SetCampo(QStringLiteral("ID_CTE_PEDIDO"), QVariant());
    }
    edtPedidoCTe->SetVisible(cte);
    if (lblPedidoCTe)
        lblPedidoCTe->SetVisible(cte);
    AtualizaAbaTransporte();
    AtualizaValoresTela();
}

TSpeedButton *TF_Faturamento_Detalhe_Romaneio::Pesquisa(QWidget *pai, QLayout *l, const char *nome, TDBEdit *edit,
                                                        std::function<QVariant()> abre)
{
    // Beside its box when the box has a cell of its own.
    if (edit->parentWidget() != pai && edit->parentWidget()->layout()) {
        pai = edit->parentWidget();
        l = pai->layout();
    }
    auto *b = new TSpeedButton(pai, QLatin1String(nome), QStringLiteral("..."));
    b->Tag = 99;
    l->addWidget(b);
    edit->SetLookupButton(b);
    b->OnClick = [this, edit, abre](TObject *) {
        if (edit->CanFocus())
            edit->SetFocus();
        const QVariant escolhido = abre();
        if (escolhido.isNull() || !escolhido.isValid())
            return;
        SetCampo(edit->DataField(), escolhido);
        if (edit->OnExit)
            edit->OnExit(edit);
    };
    return b;
}

void TF_Faturamento_Detalhe_Romaneio::btnPesquisaPedidoCTeClick(TObject *)
{
    if (edtPedidoCTe->CanFocus())
        edtPedidoCTe->SetFocus();
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT c.id_cte_pedido AS \"Pedido\", c.data_emissao AS \"Data Emissao\", e.nome AS \"Emitente\","
                       " erp_fis.pkg_cte_pedido__saldo_pedido_cte(c.id_cte_pedido) AS \"Saldo Pedido\""
                       " FROM erp_fis.cte_pedido c JOIN erp_ven.transportadora t ON t.id_entidade = c.id_emitente"
                       " LEFT JOIN erp_ven.entidade e ON e.id_entidade = c.id_emitente"
                       " WHERE c.codigo_empresa = :CODIGO_EMPRESA AND t.sequencial_transportadora = :TRANSPORTADORA"
                       "   AND c.situacao IN ('P', 'A') AND erp_fis.pkg_cte_pedido__saldo_pedido_cte(c.id_cte_pedido) > 0"
                       " ORDER BY c.id_cte_pedido"),
        1, 1, 1, pgWordSearch, {},
        {{QStringLiteral("CODIGO_EMPRESA"), CampoLinha(QStringLiteral("CODIGO_EMPRESA")).toLongLong()},
         {QStringLiteral("TRANSPORTADORA"), CampoLinha(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).toLongLong()}});
    SetCampo(QStringLiteral("ID_CTE_PEDIDO"), escolhido.isValid() ? escolhido : QVariant());
    if (!escolhido.isNull() && escolhido.isValid())
        edtPedidoCTeExit(edtPedidoCTe);
}

void TF_Faturamento_Detalhe_Romaneio::edtPedidoCTeExit(TObject *)
{
    const QVariant pedido = CampoLinha(QStringLiteral("ID_CTE_PEDIDO"));
    if (pedido.isNull())
        return;
    TQuery c;
    c.SQL.SetText(QStringLiteral(
        "SELECT c.situacao, (SELECT t.sequencial_transportadora FROM erp_ven.transportadora t WHERE t.id_entidade = c.id_emitente"
        "  ORDER BY t.sequencial_transportadora LIMIT 1) AS transportadora,"
        " erp_fis.pkg_cte_pedido__saldo_pedido_cte(c.id_cte_pedido) AS saldo"
        " FROM erp_fis.cte_pedido c WHERE c.id_cte_pedido = :P"));
    c.ParamByName(QStringLiteral("P"))->SetAsVariant(pedido);
    c.Open();
    auto recusa = [this](const char *texto) {
        MessageDlg(U(texto), mtWarning, {mbOK});
        if (edtPedidoCTe->CanFocus())
            edtPedidoCTe->SetFocus();
        Abort();
    };
    if (c.IsEmpty())
        recusa("Atenção! Pedido CT-e não cadastrado.");
    if (c.FieldByName(QStringLiteral("TRANSPORTADORA"))->AsLargeInt() != CampoLinha(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).toLongLong())
        recusa("Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.");
    const QString situacao = c.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    if (situacao == QLatin1String("F"))
        recusa("Atenção! O Pedido CT-e informado já está Fechado.");
    if (situacao == QLatin1String("C"))
        recusa("Atenção! O Pedido CT-e informado foi Cancelado.");
    if (c.FieldByName(QStringLiteral("SALDO"))->AsFloat() <= 0)
        recusa("Atenção! O Saldo do Pedido CT-e deve ser maior que zero.");
}

void TF_Faturamento_Detalhe_Romaneio::ChecaFuncionario(const char *codigo, const char *nome, const QString &mensagem)
{
    const QVariant c = CampoLinha(QLatin1String(codigo));
    QVariant n;
    bool ativo = true;
    if (!c.isNull()) {
        TQuery f;
        f.SQL.SetText(QStringLiteral("SELECT nome, id_entidade FROM erp_rh.funcionario WHERE codigo_funcionario = :C"));
        f.ParamByName(QStringLiteral("C"))->SetAsVariant(c);
        f.Open();
        if (!f.IsEmpty()) {
            n = f.FieldByName(QStringLiteral("NOME"))->AsVariant();
            ativo = EntidadeAtiva(f.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsLargeInt()) == 1;
        }
    }
    if (CampoLinha(QLatin1String(nome)) != n)
        SetCampo(QLatin1String(nome), n);
    if (!n.isNull() && !ativo) {
        MessageDlg(mensagem, mtError, {mbOK});
        Abort();
    }
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit8Exit(TObject *)
{
    ChecaFuncionario("CODIGO_MOTORISTA", "MOTORISTA_NOME",
                     U("Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit9Exit(TObject *)
{
    ChecaFuncionario("CODIGO_ENTREGADOR", "ENTREGADOR_NOME",
                     U("Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
}

void TF_Faturamento_Detalhe_Romaneio::DBE_Entregador2Exit(TObject *)
{
    ChecaFuncionario("CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2",
                     U("Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit7Exit(TObject *)
{
    const QVariant codigo = CampoLinha(QStringLiteral("CODIGO_VEICULO"));
    if (codigo.isNull()) {
        if (!CampoLinha(QStringLiteral("VEICULO_DESCRICAO")).isNull())
            SetCampo(QStringLiteral("VEICULO_DESCRICAO"), QVariant());
        AtualizaValoresTela();
        return;
    }
    if (codigo != vCodigoVeiculoOld) {
        vCodigoVeiculoOld = codigo;
        TQuery e;
        e.SQL.SetText(QStringLiteral("SELECT substr(descricao, 1, 30) AS descricao, capacidade_carga, ativo_inativo"
                                     " FROM erp_fro.equipamento WHERE codigo_equipamento = :C"));
        e.ParamByName(QStringLiteral("C"))->SetAsVariant(codigo);
        e.Open();
        if (e.IsEmpty()) {
            MessageDlg(U("Atenção! Veículo não localizado. Verifique!"), mtWarning, {mbOK});
            Abort();
        }
        if (e.FieldByName(QStringLiteral("ATIVO_INATIVO"))->AsString() != QLatin1String("A")) {
            MessageDlg(U("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"), mtWarning, {mbOK});
            Abort();
        }
        SetCampo(QStringLiteral("VEICULO_DESCRICAO"), e.FieldByName(QStringLiteral("DESCRICAO"))->AsVariant());
        SetCampo(QStringLiteral("CAPACIDADE_CARGA"), e.FieldByName(QStringLiteral("CAPACIDADE_CARGA"))->AsVariant());
        lblCapacidade->SetCaption(QStringLiteral("Capacidade: %1").arg(e.FieldByName(QStringLiteral("CAPACIDADE_CARGA"))->AsString()));
        if (F_Faturamento() && F_Faturamento()->frete)
            DBEdit101Exit(edtValorFrete);
        if (DBEdit8->CanFocus())
            DBEdit8->SetFocus();
    }
    // Driver and deliverer proposed from the vehicle's parameters while both are empty.
    if (CampoLinha(QStringLiteral("CODIGO_MOTORISTA")).isNull() && CampoLinha(QStringLiteral("CODIGO_ENTREGADOR")).isNull()) {
        TQuery p;
        p.SQL.SetText(QStringLiteral(
            "SELECT pe.codigo_motorista, pe.codigo_entregador, coalesce(e.placa_carreta, e.numero_placa) AS placa"
            " FROM erp_fro.equipamento e LEFT JOIN erp_ven.parametro_equipamento pe ON pe.codigo_equipamento = e.codigo_equipamento"
            " WHERE e.codigo_equipamento = :C"));
        p.ParamByName(QStringLiteral("C"))->SetAsVariant(codigo);
        p.Open();
        const QVariant motorista = p.IsEmpty() ? QVariant() : p.FieldByName(QStringLiteral("CODIGO_MOTORISTA"))->AsVariant();
        const QVariant entregador = p.IsEmpty() ? QVariant() : p.FieldByName(QStringLiteral("CODIGO_ENTREGADOR"))->AsVariant();
        SetCampo(QStringLiteral("CODIGO_MOTORISTA"), motorista);
        SetCampo(QStringLiteral("CODIGO_ENTREGADOR"), entregador);
        DBEdit8Exit(DBEdit8);
        DBEdit9Exit(DBEdit9);
        if (CampoLinha(QStringLiteral("PLACA_VEICULO")).toString().isEmpty() && !p.IsEmpty())
            SetCampo(QStringLiteral("PLACA_VEICULO"), p.FieldByName(QStringLiteral("PLACA"))->AsVariant());
    }
    AtualizaValoresTela();
}

void TF_Faturamento_Detalhe_Romaneio::btnInserirRemessaFormacaoLoteClick(TObject *)
{
    RemessaFormacaoLote->Abre(SequencialRomaneio());
    RemessaFormacaoLote->Inclui(this);
}

void TF_Faturamento_Detalhe_Romaneio::btnExcluirRemessaFormacaoLoteClick(TObject *)
{
    RemessaFormacaoLote->Exclui(this);
}
