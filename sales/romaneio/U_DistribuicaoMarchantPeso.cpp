#include "U_DistribuicaoMarchantPeso.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_DistribuicaoMarchant.h"
#include "U_DistribuicaoMarchantDetalhePeso.h"
#include "U_ERP_Consultas.h"
#include "U_FaturamentoPublico.h"
#include "U_PesquisaGlobal2.h"

#include <QGridLayout>

QPointer<TF_DistribuicaoMarchantPeso> F_DistribuicaoMarchantPeso;

namespace romaneio {

const char *const SqlProdutoDistribuirPeso = R"(/*PRG#8768*/
WITH item AS (
  SELECT i.sequencial_produto, coalesce(i.quantidade_faturar, 0) AS quantidade, i.valor_unitario,
         (SELECT coalesce(sum(l.peso), 0) FROM erp_ven.item_pedido_lote l
           WHERE l.sequencial_item_pedido = i.sequencial_item_pedido
             AND CASE WHEN pr.romaneio_composicao = 1
                      THEN l.sequencial_produto IN (SELECT c.sequencial_produto_filho FROM erp_ven.composicao c
                                                     WHERE c.sequencial_produto = i.sequencial_produto)
                      ELSE coalesce(l.sequencial_produto, i.sequencial_produto) = i.sequencial_produto END) AS peso
    FROM erp_ven.item_pedido i
    JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
   WHERE i.sequencial_pedido = :SEQUENCIAL_PEDIDO
), pedido AS (
  SELECT sequencial_produto, sum(quantidade) AS quantidade, max(valor_unitario) AS valor_unitario, sum(peso) AS peso
    FROM item GROUP BY sequencial_produto
), distribuido AS (
  SELECT di.sequencial_produto, sum(coalesce(di.quantidade, 0)) AS quantidade, sum(coalesce(di.peso_marchant, 0)) AS peso
    FROM erp_ven.distribuicao_marchant d
    JOIN erp_ven.distribuicao_marchant_item di ON di.id_distribuicao_marchant = d.id_distribuicao_marchant
   WHERE d.sequencial_pedido = :SEQUENCIAL_PEDIDO
   GROUP BY di.sequencial_produto
), saldo AS (
  SELECT p.sequencial_produto, p.valor_unitario, p.quantidade AS quantidade_distribuicao, p.peso AS peso_distribuicao,
         p.quantidade - coalesce(d.quantidade, 0) AS quantidade, p.peso - coalesce(d.peso, 0) AS peso_a_distribuir
    FROM pedido p LEFT JOIN distribuido d ON d.sequencial_produto = p.sequencial_produto
)
SELECT s.sequencial_produto, pr.codigo_produto, pr.nome AS descricao, pr.codigo_unidade_medida AS unidade, s.valor_unitario,
       s.quantidade, s.quantidade_distribuicao, s.peso_distribuicao, s.peso_a_distribuir,
       coalesce(pr.peso_bruto, 0) AS peso_medio_produto,
       s.peso_distribuicao / CASE WHEN trunc(s.quantidade_distribuicao) = 0 THEN 1 ELSE s.quantidade_distribuicao END
         AS peso_medio_embarcado,
       s.peso_a_distribuir / CASE WHEN trunc(s.quantidade) = 0 THEN 1 ELSE s.quantidade END AS peso_medio_distribuir
  FROM saldo s JOIN erp_ven.produto pr ON pr.sequencial_produto = s.sequencial_produto
 WHERE s.quantidade <> 0
 ORDER BY pr.codigo_produto)";

// Clients served by an agent of the order's client and not blocked (the latest entry of the
// latest day is not a block).
const char *const SqlClientesDistribuicaoPeso = R"(SELECT e.codigo_entidade AS "Código", c.nome_fantazia AS "Fantasia", c.razao_social AS "Razão Social",
       e.cpf_cnpj AS "CNPJ", c.codigo_cliente
  FROM erp_ven.entidade e
  JOIN erp_fin.cliente c ON c.id_entidade = e.id_entidade
 WHERE EXISTS (SELECT 1 FROM erp_fin.cliente_representante cr
                 JOIN erp_fin.cliente_representante cp ON cp.codigo_representante = cr.codigo_representante
                                                       AND cp.data_exclusao IS NULL
                 JOIN erp_ven.pedido p ON p.codigo_cliente = cp.codigo_cliente
                WHERE cr.codigo_cliente = c.codigo_cliente AND cr.data_exclusao IS NULL
                  AND p.sequencial_pedido = :SEQUENCIAL_PEDIDO)
   AND coalesce((SELECT h.tipo FROM erp_fin.historico_bloqueio_cliente h WHERE h.codigo_cliente = c.codigo_cliente
                  ORDER BY h.data DESC, h.id_historico_bloqueio DESC LIMIT 1), 'D') <> 'B')";

bool ClienteDoRepresentanteDoCliente(qint64 sequencialPedido, qint64 codigoEntidade)
{
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(SqlClientesDistribuicaoPeso) + QStringLiteral(" AND e.codigo_entidade = :CODIGO_ENTIDADE"));
    q.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(sequencialPedido);
    q.ParamByName("CODIGO_ENTIDADE")->SetAsLargeInt(codigoEntidade);
    q.Open();
    return !q.IsEmpty();
}

bool EspecieCobrancaConfigurada(qint64 idEspecieCobranca)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT 1 FROM erp_fin.especie_cobranca ec WHERE ec.id_especie_cobranca = :ID"
        "   AND (coalesce(ec.tipo, '') <> 'CO' OR EXISTS (SELECT 1 FROM erp_fin.conta_corrente_especie ce"
        "                                                  WHERE ce.id_especie_cobranca = ec.id_especie_cobranca))"));
    q.ParamByName("ID")->SetAsLargeInt(idEspecieCobranca);
    q.Open();
    return !q.IsEmpty();
}

}  // namespace romaneio

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
qint64 Numero(TEdit *e) { return e->Text().trimmed().toLongLong(); }
}  // namespace

TF_DistribuicaoMarchantPeso::TF_DistribuicaoMarchantPeso(QObject *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_DistribuicaoMarchantPeso"));
    SetCaption(U("Distribuição"));
    b_executa = new TSpeedButton(ToolBar1, QStringLiteral("b_executa"), QStringLiteral("&Atualiza"));
    b_desfaz = new TSpeedButton(ToolBar1, QStringLiteral("b_desfaz"), U("&Desfazer Distribuição"));
    b_adiciona = new TSpeedButton(ToolBar1, QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"));
    b_modifica = new TSpeedButton(ToolBar1, QStringLiteral("b_modifica"), QStringLiteral("&Modifica"));
    b_exclui = new TSpeedButton(ToolBar1, QStringLiteral("b_exclui"), QStringLiteral("&Exclui"));
    b_executa->OnClick = Handler(this, &TF_DistribuicaoMarchantPeso::b_executaClick);
    b_desfaz->OnClick = Handler(this, &TF_DistribuicaoMarchantPeso::b_desfazClick);
    b_adiciona->OnClick = Handler(this, &TF_DistribuicaoMarchantPeso::b_adicionaClick);
    b_modifica->OnClick = Handler(this, &TF_DistribuicaoMarchantPeso::b_modificaClick);
    b_exclui->OnClick = Handler(this, &TF_DistribuicaoMarchantPeso::b_excluiClick);

    auto *painel = new QWidget(this);
    auto *g = new QGridLayout(painel);
    auto linha = [&](int l, const QString &rotulo, const char *edit, const char *label, const char *botao, TEdit **e, TLabel **lb,
                     TSpeedButton **b) {
        g->addWidget(new TLabel(painel, {}, rotulo), l, 0);
        *e = new TEdit(painel, QString::fromLatin1(edit));
        *lb = new TLabel(painel, QString::fromLatin1(label));
        *b = new TSpeedButton(painel, QString::fromLatin1(botao), QStringLiteral("..."));
        (*e)->SetLookupButton(*b);
        g->addWidget(*e, l, 1);
        g->addWidget(*b, l, 2);
        g->addWidget(*lb, l, 4);
    };
    linha(0, QStringLiteral("Cliente"), "Edit_Cliente", "Label_Cliente", "b_cliente", &Edit_Cliente, &Label_Cliente, &b_cliente);
    linha(1, U("Cond. Pagamento"), "Edit_Condicao", "Label_Condicao", "b_Condicao", &Edit_Condicao, &Label_Condicao, &b_Condicao);
    linha(2, U("Espécie Cobrança"), "Edit_Especie", "Label_especie", "b_especie", &Edit_Especie, &Label_especie, &b_especie);
    b_cliente->OnClick = Handler(this, &TF_DistribuicaoMarchantPeso::b_clienteClick);
    b_Condicao->OnClick = Handler(this, &TF_DistribuicaoMarchantPeso::b_CondicaoClick);
    b_especie->OnClick = Handler(this, &TF_DistribuicaoMarchantPeso::b_especieClick);
    Label_Distribuicao = new TLabel(painel, QStringLiteral("Label_Distribuicao"), U("Distribuição"));
    Edit_Distribuicao = new TEdit(painel, QStringLiteral("Edit_Distribuicao"));
    b_distribuicao = new TSpeedButton(painel, QStringLiteral("b_distribuicao"), QStringLiteral("..."));
    g->addWidget(Label_Distribuicao, 3, 0);
    g->addWidget(Edit_Distribuicao, 3, 1);
    g->addWidget(b_distribuicao, 3, 2);
    RadioGroup1 = new TRadioGroup(painel, QStringLiteral("RadioGroup1"), U("Distribuição por peso:"));
    RadioGroup1->Items->Add(U("Peso Médio Produto"));
    RadioGroup1->Items->Add(U("Peso Médio Embarcado"));
    RadioGroup1->Items->Add(U("Peso Médio Distribuído"));
    RadioGroup1->SetItemIndex(0);
    RadioGroup1->setToolTip(U("Peso médio produto = Peso médio no cadastro do produto - Peso médio embarcado = Peso total do "
                              "produto / quantidade - Peso Médio Distribuído = Peso que falta distribuir do romaneio / pela "
                              "quantidade restante"));
    g->addWidget(RadioGroup1, 0, 5, 4, 1);
    Edit_Distribuicao->SetLookupButton(b_distribuicao);
    b_distribuicao->OnClick = Handler(this, &TF_DistribuicaoMarchantPeso::b_distribuicaoClick);
    ClientLayout()->addWidget(painel);
    Edit_Cliente->OnExit = Handler(this, &TF_DistribuicaoMarchantPeso::Edit_ClienteExit);
    Edit_Condicao->OnExit = Handler(this, &TF_DistribuicaoMarchantPeso::Edit_CondicaoExit);
    Edit_Especie->OnExit = Handler(this, &TF_DistribuicaoMarchantPeso::Edit_EspecieExit);
    Edit_Distribuicao->OnExit = Handler(this, &TF_DistribuicaoMarchantPeso::Edit_DistribuicaoExit);

    Q_Pedido = new TQuery(QStringLiteral("Q_Pedido"));
    Q_Pedido->SQL.SetText(QStringLiteral(
        "SELECT /*PRG#8768*/ pe.numero_pedido, pe.sequencial_pedido, pe.codigo_cliente, cp.codigo_condicao_pagamento, cp.descricao"
        "  FROM erp_ven.pedido pe LEFT JOIN erp_ven.condicao_pagamento cp"
        "    ON cp.sequencial_condicao_pagamento = pe.sequencial_condicao_pagamento"
        " WHERE pe.sequencial_romaneio = :SEQUENCIAL_ROMANEIO ORDER BY pe.sequencial_pedido"));
    Q_Produto = new TQuery(QStringLiteral("Q_Produto"));
    Q_Produto->SQL.SetText(QString::fromUtf8(romaneio::SqlProdutoDistribuirPeso));
    Q_ItemDistribuicao = new TQuery(QStringLiteral("Q_ItemDistribuicao"));
    Q_ItemDistribuicao->SQL.SetText(QStringLiteral(
        "SELECT /*PRG#8768*/ i.id_distribuicao_marchant_item, i.id_distribuicao_marchant, i.sequencial_produto, i.quantidade,"
        "       i.valor_unitario, i.peso_marchant, p.codigo_produto, p.nome AS descricao, p.codigo_unidade_medida"
        "  FROM erp_ven.distribuicao_marchant_item i LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
        " WHERE i.id_distribuicao_marchant = :ID_DISTRIBUICAO_MARCHANT ORDER BY i.id_distribuicao_marchant_item"));
    Upd_ItemDistribuicao = new TUpdateSQL();
    Upd_ItemDistribuicao->SQL(ukInsert).SetText(QStringLiteral(
        "INSERT INTO erp_ven.distribuicao_marchant_item (id_distribuicao_marchant_item, id_distribuicao_marchant,"
        " sequencial_produto, quantidade, valor_unitario, peso_marchant) VALUES (:ID_DISTRIBUICAO_MARCHANT_ITEM,"
        " :ID_DISTRIBUICAO_MARCHANT, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :VALOR_UNITARIO, :PESO_MARCHANT)"));
    Upd_ItemDistribuicao->SQL(ukModify).SetText(QStringLiteral(
        "UPDATE erp_ven.distribuicao_marchant_item SET sequencial_produto = :SEQUENCIAL_PRODUTO, quantidade = :QUANTIDADE,"
        " valor_unitario = :VALOR_UNITARIO, peso_marchant = :PESO_MARCHANT"
        " WHERE id_distribuicao_marchant_item = :OLD_ID_DISTRIBUICAO_MARCHANT_ITEM"));
    Upd_ItemDistribuicao->SQL(ukDelete).SetText(QStringLiteral(
        "DELETE FROM erp_ven.distribuicao_marchant_item WHERE id_distribuicao_marchant_item = :OLD_ID_DISTRIBUICAO_MARCHANT_ITEM"
        "   AND id_distribuicao_marchant = :OLD_ID_DISTRIBUICAO_MARCHANT"));
    Q_ItemDistribuicao->SetCachedUpdates(true);
    Q_ItemDistribuicao->SetUpdateObject(Upd_ItemDistribuicao);
    Q_ItemDistribuicao->OnNewRecord = [this](TDataSet *d) {
        d->FieldByName("ID_DISTRIBUICAO_MARCHANT_ITEM")
            ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_ven.sq_distribuicao_marchant_item")));
        d->FieldByName("ID_DISTRIBUICAO_MARCHANT")->SetAsLargeInt(qint64(sequencial_distribuicao));
        d->FieldByName("PESO_MARCHANT")->SetAsFloat(0);
    };
    Q_ItemDistribuicao->AfterPost = [this](TDataSet *) { AbreProdutos(); };
    DS_Produto = new TDataSource(Q_Produto);
    DS_ItemDistribuicao = new TDataSource(Q_ItemDistribuicao);
    GridProduto = new TDBGrid(this, QStringLiteral("GridProduto"));
    GridProduto->SetDataSource(DS_Produto);
    GridProduto->SetReadOnly(true);
    GridProduto->AddColumn(QStringLiteral("CODIGO_PRODUTO"), U("Código"));
    GridProduto->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Produto"));
    GridProduto->AddColumn(QStringLiteral("UNIDADE"), QStringLiteral("Unidade"));
    GridProduto->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"))->DisplayFormat = QStringLiteral("0.##");
    GridProduto->AddColumn(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Vlr Unit"))->DisplayFormat = QStringLiteral(",0.00");
    GridProduto->AddColumn(QStringLiteral("PESO_A_DISTRIBUIR"), QStringLiteral("Peso a Distribuir"))->DisplayFormat = QStringLiteral(",0.00");
    GridProduto->AddColumn(QStringLiteral("PESO_MEDIO_PRODUTO"), QStringLiteral("Produto"))->DisplayFormat = QStringLiteral(",0.00");
    GridProduto->AddColumn(QStringLiteral("PESO_MEDIO_EMBARCADO"), QStringLiteral("Embarcado"))->DisplayFormat = QStringLiteral(",0.00");
    GridProduto->AddColumn(QStringLiteral("PESO_MEDIO_DISTRIBUIR"), U("Distribuído"))->DisplayFormat = QStringLiteral(",0.00");
    GridItem = new TDBGrid(this, QStringLiteral("GridItem"));
    GridItem->SetDataSource(DS_ItemDistribuicao);
    GridItem->SetReadOnly(true);
    GridItem->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"));
    GridItem->AddColumn(QStringLiteral("DESCRICAO"), U("Descrição"));
    GridItem->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"))->DisplayFormat = QStringLiteral(",0.000");
    GridItem->AddColumn(QStringLiteral("VALOR_UNITARIO"), U("Valor Unitário"))->DisplayFormat = QStringLiteral("###,##0.00");
    GridItem->AddColumn(QStringLiteral("PESO_MARCHANT"), QStringLiteral("Peso"))->DisplayFormat = QStringLiteral("##,##0.000");
    GridItem->OnDblClick = Handler(this, &TF_DistribuicaoMarchantPeso::b_modificaClick);
    ClientLayout()->addWidget(GridProduto, 1);
    ClientLayout()->addWidget(GridItem, 1);
    F_Detalhe = new TF_DistribuicaoMarchantDetalhePeso(this, DS_ItemDistribuicao);
    F_Detalhe->DoCreate();
}

TF_DistribuicaoMarchantPeso::~TF_DistribuicaoMarchantPeso()
{
    delete F_Detalhe.data();
    GridProduto->SetDataSource(nullptr);
    GridItem->SetDataSource(nullptr);
    delete DS_Produto;
    delete DS_ItemDistribuicao;
    delete Q_Pedido;
    delete Q_Produto;
    delete Q_ItemDistribuicao;
    delete Upd_ItemDistribuicao;
}

qint64 TF_DistribuicaoMarchantPeso::Pedido() const
{
    return Q_Pedido->Active() && !Q_Pedido->IsEmpty() ? Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt() : 0;
}

qint64 TF_DistribuicaoMarchantPeso::ClienteAtual() const
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT c.codigo_cliente FROM erp_fin.cliente c JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade"
                                 " WHERE e.codigo_entidade = :CODIGO_ENTIDADE ORDER BY 1 LIMIT 1"));
    q.ParamByName("CODIGO_ENTIDADE")->SetAsLargeInt(Numero(Edit_Cliente));
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName("CODIGO_CLIENTE")->AsLargeInt();
}

void TF_DistribuicaoMarchantPeso::FormShow(TObject *Sender)
{
    TF_Single_Form::FormShow(Sender);
    for (TLabel *l : {Label_Cliente, Label_Condicao, Label_especie})
        l->SetCaption(QString());
    b_desfaz->SetEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{Label_Distribuicao, Edit_Distribuicao, b_distribuicao})
        w->setVisible(false);
    Edit_Condicao->SetText(QStringLiteral("0"));
    Edit_Especie->SetText(QStringLiteral("0"));
    Edit_Distribuicao->SetText(QStringLiteral("0"));
    Q_Pedido->Close();
    romaneio::Faturamento *desk = romaneio::F_Faturamento();
    Q_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(
        desk && desk->Q_Romaneio ? desk->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsLargeInt() : 0);
    Q_Pedido->Open();
    AbreProdutos();
    AbreItens();
    if (Edit_Cliente->CanFocus())
        Edit_Cliente->SetFocus();
}

void TF_DistribuicaoMarchantPeso::AbreProdutos()
{
    Q_Produto->Close();
    Q_Produto->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(Pedido());
    Q_Produto->Open();
    b_adiciona->SetEnabled(!Q_Produto->IsEmpty());
}

void TF_DistribuicaoMarchantPeso::AbreItens()
{
    Q_ItemDistribuicao->Close();
    Q_ItemDistribuicao->ParamByName("ID_DISTRIBUICAO_MARCHANT")->SetAsLargeInt(qint64(sequencial_distribuicao));
    Q_ItemDistribuicao->Open();
}

void TF_DistribuicaoMarchantPeso::Edit_ClienteExit(TObject *)
{
    Edit_Distribuicao->SetText(QStringLiteral("0"));
    AbreProdutos();
    if (!romaneio::ClienteDoRepresentanteDoCliente(Pedido(), Numero(Edit_Cliente))) {
        Label_Cliente->SetCaption(QString());
        MessageDlg(QStringLiteral("Cliente bloqueado!"), mtInformation, {mbOK});
        if (Edit_Cliente->CanFocus())
            Edit_Cliente->SetFocus();
        Abort();
    }
    const qint64 cliente = ClienteAtual();
    Label_Cliente->SetCaption(
        RetornaCampo(QStringLiteral("erp_fin.cliente"), QStringLiteral("razao_social"), QStringLiteral("codigo_cliente"), cliente)
            .toString());
    TQuery d;
    d.SQL.SetText(QStringLiteral(
        "SELECT d.id_distribuicao_marchant, d.id_especie_cobranca, cp.sequencial_condicao_pagamento, cp.codigo_condicao_pagamento,"
        "       cp.descricao"
        "  FROM erp_ven.distribuicao_marchant d"
        "  LEFT JOIN erp_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = d.sequencial_condicao_pagamento"
        " WHERE d.sequencial_pedido = :P AND d.codigo_cliente = :C ORDER BY 1 LIMIT 1"));
    d.ParamByName("P")->SetAsLargeInt(Pedido());
    d.ParamByName("C")->SetAsLargeInt(cliente);
    d.Open();
    const bool existe = !d.IsEmpty();
    if (existe) {
        if (!d.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->IsNull()) {
            Edit_Condicao->SetText(d.FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsString());
            Label_Condicao->SetCaption(d.FieldByName("DESCRICAO")->AsString());
            sequencial_condicao = d.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat();
        }
        sequencial_distribuicao = d.FieldByName("ID_DISTRIBUICAO_MARCHANT")->AsFloat();
        Edit_Distribuicao->SetText(QString::number(qint64(sequencial_distribuicao)));
    } else {
        Label_Condicao->SetCaption(QString());
        sequencial_distribuicao = 0;
    }
    for (QWidget *w : std::initializer_list<QWidget *>{Label_Distribuicao, Edit_Distribuicao, b_distribuicao})
        w->setVisible(existe);
    b_desfaz->SetEnabled(existe);
    AbreItens();
}

void TF_DistribuicaoMarchantPeso::Edit_CondicaoExit(TObject *)
{
    const QString codigo = Edit_Condicao->Text().trimmed();
    if (codigo.isEmpty() || codigo == QStringLiteral("0"))
        return;
    sequencial_condicao = RetornaCampo(QStringLiteral("erp_ven.condicao_pagamento"), QStringLiteral("sequencial_condicao_pagamento"),
                                       QStringLiteral("codigo_condicao_pagamento"), codigo)
                              .toDouble();
    const qint64 cliente = ClienteAtual();
    if (cliente == 0) {
        MessageDlg(QStringLiteral("Por favor Informe um cliente!"), mtInformation, {mbOK});
        Abort();
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT cp.descricao FROM erp_ven.condicao_pagamento cp"
        "  JOIN erp_fin.condicao_situacao cs ON cs.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento"
        "  JOIN erp_fin.cliente c ON c.codigo_situacao_cliente = cs.codigo_situacao_cliente"
        " WHERE c.codigo_cliente = :C AND cp.codigo_condicao_pagamento = :CODIGO"));
    q.ParamByName("C")->SetAsLargeInt(cliente);
    q.ParamByName("CODIGO")->SetAsString(codigo);
    q.Open();
    if (q.IsEmpty()) {
        Label_Condicao->SetCaption(QString());
        MessageDlg(U("Condição de Pagamento inexistente ou não permitida para este cliente ! "), mtInformation, {mbOK});
        if (Edit_Condicao->CanFocus())
            Edit_Condicao->SetFocus();
        Abort();
    }
    Label_Condicao->SetCaption(q.FieldByNumber(1)->AsString());
}

void TF_DistribuicaoMarchantPeso::Edit_EspecieExit(TObject *)
{
    const qint64 especie = Numero(Edit_Especie);
    if (especie == 0) {
        Label_especie->SetCaption(QString());
        return;
    }
    Label_especie->SetCaption(
        RetornaCampo(QStringLiteral("erp_fin.especie_cobranca"), QStringLiteral("descricao"), QStringLiteral("id_especie_cobranca"), especie)
            .toString());
}

void TF_DistribuicaoMarchantPeso::Edit_DistribuicaoExit(TObject *)
{
    if (Numero(Edit_Distribuicao) != 0)
        b_desfaz->SetEnabled(true);
}

void TF_DistribuicaoMarchantPeso::b_executaClick(TObject *)
{
    if (Numero(Edit_Cliente) == 0) {
        MessageDlg(QStringLiteral("Informe um Cliente !"), mtInformation, {mbOK});
        Abort();
    }
    AbreProdutos();
    sequencial_distribuicao = double(Numero(Edit_Distribuicao));
    AbreItens();
    b_desfaz->SetEnabled(!Q_ItemDistribuicao->IsEmpty());
}

void TF_DistribuicaoMarchantPeso::Grava()
{
    const qint64 especie = Numero(Edit_Especie);
    if (especie != 0 && !romaneio::EspecieCobrancaConfigurada(especie)) {
        MessageDlg(U("Espécie de Cobrança não configurada no Cadastro de Conta Corrente por Espécie de Cobrança! Verifique! "),
                   mtInformation, {mbOK});
        if (Edit_Especie->CanFocus())
            Edit_Especie->SetFocus();
        Abort();
    }
    const QString codigoCondicao = Edit_Condicao->Text().trimmed();
    const QVariant condicao = codigoCondicao.isEmpty() || codigoCondicao == QStringLiteral("0")
                                  ? QVariant()
                                  : RetornaCampo(QStringLiteral("erp_ven.condicao_pagamento"),
                                                 QStringLiteral("sequencial_condicao_pagamento"),
                                                 QStringLiteral("codigo_condicao_pagamento"), codigoCondicao);
    const bool existente = Edit_Distribuicao->isVisible() && Numero(Edit_Distribuicao) != 0;
    const qint64 id = existente ? Numero(Edit_Distribuicao) : ProximoSequencial(QStringLiteral("erp_ven.sq_distribuicao_marchant"));
    TTransactionScope t(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    TQuery w;
    if (existente)
        w.SQL.SetText(QStringLiteral(
            "UPDATE erp_ven.distribuicao_marchant SET codigo_cliente = :CODIGO_CLIENTE, sequencial_pedido = :SEQUENCIAL_PEDIDO,"
            " sequencial_condicao_pagamento = :CONDICAO, id_especie_cobranca = :ESPECIE WHERE id_distribuicao_marchant = :ID"));
    else
        w.SQL.SetText(QStringLiteral(
            "INSERT INTO erp_ven.distribuicao_marchant (id_distribuicao_marchant, codigo_cliente, sequencial_pedido,"
            " sequencial_condicao_pagamento, id_especie_cobranca) VALUES (:ID, :CODIGO_CLIENTE, :SEQUENCIAL_PEDIDO, :CONDICAO, :ESPECIE)"));
    w.ParamByName("ID")->SetAsLargeInt(id);
    w.ParamByName("CODIGO_CLIENTE")->SetAsLargeInt(ClienteAtual());
    w.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(Pedido());
    w.ParamByName("CONDICAO")->SetAsVariant(condicao);
    if (especie != 0)
        w.ParamByName("ESPECIE")->SetAsLargeInt(especie);
    else
        w.ParamByName("ESPECIE")->SetAsVariant(QVariant());
    w.ExecSQL();
    t.Commit();
    sequencial_distribuicao = double(id);
    sequencial_condicao = condicao.toDouble();
    Edit_Distribuicao->SetText(QString::number(id));
}

void TF_DistribuicaoMarchantPeso::VerificaItens()
{
    if (!Q_ItemDistribuicao->IsEmpty())
        return;
    MessageDlg(U("A distribuição de código ") + Edit_Distribuicao->Text().trimmed() + U(" não possue itens. Verifique."),
               mtInformation, {mbOK});
    QWidget *foco = Edit_Distribuicao->isVisible() ? static_cast<QWidget *>(Edit_Distribuicao) : Edit_Cliente;
    if (foco->isEnabled() && foco->isVisible())
        foco->setFocus();
    AbreProdutos();
    Abort();
}

void TF_DistribuicaoMarchantPeso::b_adicionaClick(TObject *)
{
    Grava();
    quantidade = 0;
    AbreItens();
    F_Detalhe->NovoRegistro(Q_ItemDistribuicao);
    AbreProdutos();
    AbreItens();
    if (Edit_Cliente->CanFocus())
        Edit_Cliente->SetFocus();
    VerificaItens();
}

void TF_DistribuicaoMarchantPeso::b_modificaClick(TObject *)
{
    if (!Q_ItemDistribuicao->Active() || Q_ItemDistribuicao->IsEmpty())
        return;
    const qint64 atual = Q_ItemDistribuicao->FieldByName("ID_DISTRIBUICAO_MARCHANT_ITEM")->AsLargeInt();
    Grava();
    AbreItens();
    Q_ItemDistribuicao->Locate(QStringLiteral("ID_DISTRIBUICAO_MARCHANT_ITEM"), atual);
    quantidade = Q_ItemDistribuicao->FieldByName("QUANTIDADE")->AsFloat();
    F_Detalhe->AlteraRegistro(Q_ItemDistribuicao);
    quantidade = 0;
    AbreProdutos();
    VerificaItens();
}

void TF_DistribuicaoMarchantPeso::b_excluiClick(TObject *)
{
    if (!Q_ItemDistribuicao->Active() || Q_ItemDistribuicao->IsEmpty())
        return;
    const qint64 atual = Q_ItemDistribuicao->FieldByName("ID_DISTRIBUICAO_MARCHANT_ITEM")->AsLargeInt();
    Grava();
    AbreItens();
    Q_ItemDistribuicao->Locate(QStringLiteral("ID_DISTRIBUICAO_MARCHANT_ITEM"), atual);
    F_Detalhe->ExcluiRegistro(Q_ItemDistribuicao);
    AbreProdutos();
    VerificaItens();
}

void TF_DistribuicaoMarchantPeso::b_desfazClick(TObject *)
{
    const QString numero = Edit_Distribuicao->Text().trimmed();
    if (MessageDlg(U("Deseja desfazer a Distribuição ") + numero + QStringLiteral(" ?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    romaneio::DesfazDistribuicao(numero.toLongLong());
    Edit_Distribuicao->SetText(QStringLiteral("0"));
    sequencial_distribuicao = 0;
    AbreProdutos();
    AbreItens();
    b_desfaz->SetEnabled(false);
}

void TF_DistribuicaoMarchantPeso::B_SairClick(TObject *Sender)
{
    AbreProdutos();
    if (!Q_Produto->IsEmpty()
        && MessageDlg(U("Não foram distribuídos todos os itens deste Pedido. Deseja sair? "), mtInformation, mbYesNo) != mrYes) {
        if (Edit_Cliente->CanFocus())
            Edit_Cliente->SetFocus();
        return;
    }
    TQuery vazios;
    vazios.SQL.SetText(QStringLiteral(
        "SELECT count(*) FROM erp_ven.distribuicao_marchant d WHERE d.sequencial_pedido = :P AND NOT EXISTS"
        " (SELECT 1 FROM erp_ven.distribuicao_marchant_item i WHERE i.id_distribuicao_marchant = d.id_distribuicao_marchant)"));
    vazios.ParamByName("P")->SetAsLargeInt(Pedido());
    vazios.Open();
    if (vazios.FieldByNumber(1)->AsInteger() > 0) {
        MessageDlg(U("Não é permitido distribuição sem itens. As distribuições sem itens serão excluídas."), mtInformation, {mbOK});
        TTransactionScope t(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
        romaneio::ExcluiDistribuicoesSemItens(Pedido());
        t.Commit();
    }
    TF_Single_Form::B_SairClick(Sender);
}

namespace {

// Runs the word-search lookup; the chosen first column goes into `edit` and its exit runs.
void Pesquisa(TEdit *edit, const QString &sql, const TValoresParametros &parametros)
{
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch, parametros);
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    edit->SetText(escolhido.toString());
    if (edit->OnExit)
        edit->OnExit(edit);
}

}  // namespace

void TF_DistribuicaoMarchantPeso::b_clienteClick(TObject *)
{
    Pesquisa(Edit_Cliente,
             QStringLiteral("SELECT \"Código\", \"Fantasia\", \"Razão Social\", \"CNPJ\" FROM (")
                 + QString::fromUtf8(romaneio::SqlClientesDistribuicaoPeso) + QStringLiteral(") c ORDER BY 2"),
             {{QStringLiteral("SEQUENCIAL_PEDIDO"), Pedido()}});
}

void TF_DistribuicaoMarchantPeso::b_CondicaoClick(TObject *)
{
    Pesquisa(Edit_Condicao,
             QStringLiteral("SELECT cp.codigo_condicao_pagamento AS \"Código\", cp.descricao AS \"Descrição\""
                            "  FROM erp_ven.condicao_pagamento cp"
                            "  JOIN erp_fin.condicao_situacao cs ON cs.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento"
                            "  JOIN erp_fin.cliente c ON c.codigo_situacao_cliente = cs.codigo_situacao_cliente"
                            " WHERE c.codigo_cliente = :CODIGO_CLIENTE ORDER BY 2"),
             {{QStringLiteral("CODIGO_CLIENTE"), ClienteAtual()}});
}

void TF_DistribuicaoMarchantPeso::b_especieClick(TObject *)
{
    Pesquisa(Edit_Especie,
             QStringLiteral("SELECT id_especie_cobranca AS \"Código\", descricao AS \"Descrição\" FROM erp_fin.especie_cobranca"
                            " ORDER BY 2"),
             {});
}

void TF_DistribuicaoMarchantPeso::b_distribuicaoClick(TObject *)
{
    Pesquisa(Edit_Distribuicao,
             QStringLiteral("SELECT d.id_distribuicao_marchant AS \"Código Distribuição\", d.codigo_cliente AS \"Código_Cliente\","
                            "       c.razao_social AS \"Razão Social\""
                            "  FROM erp_ven.distribuicao_marchant d LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = d.codigo_cliente"
                            " WHERE d.sequencial_pedido = :SEQUENCIAL_PEDIDO AND d.codigo_cliente = :CODIGO_CLIENTE ORDER BY 1"),
             {{QStringLiteral("SEQUENCIAL_PEDIDO"), Pedido()}, {QStringLiteral("CODIGO_CLIENTE"), ClienteAtual()}});
}
