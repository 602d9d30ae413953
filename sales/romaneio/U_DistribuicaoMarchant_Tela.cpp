#include "U_DistribuicaoMarchant_Tela.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Forms.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "Exceptions.h"
#include "TUpdateSQL.h"
#include "U_DistribuicaoMarchant.h"
#include "U_DistribuicaoMarchantDetalhe.h"
#include "U_ERP_Consultas.h"
#include "U_FaturamentoPublico.h"
#include "U_PesquisaGlobal2.h"

#include <QGridLayout>
#include <QVBoxLayout>

QPointer<TF_DistribuicaoMarchant> F_DistribuicaoMarchant;

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Word-search lookup; the chosen first column goes into the edit. False when nothing was chosen.
bool Pesquisa(TEdit *edit, const QString &sql, const TValoresParametros &parametros)
{
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch, parametros);
    if (escolhido.isNull() || !escolhido.isValid())
        return false;
    edit->SetText(escolhido.toString());
    return true;
}
}  // namespace

TF_DistribuicaoMarchant::TF_DistribuicaoMarchant(QObject *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_DistribuicaoMarchant"));
    SetCaption(U("Distribuição"));
    b_desfaz = new TSpeedButton(ToolBar1, QStringLiteral("b_desfaz"), U("&Desfazer Distribuição"));
    b_adiciona = new TSpeedButton(ToolBar1, QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"));
    b_modifica = new TSpeedButton(ToolBar1, QStringLiteral("b_modifica"), QStringLiteral("&Modifica"));
    b_exclui = new TSpeedButton(ToolBar1, QStringLiteral("b_exclui"), QStringLiteral("&Exclui"));
    auto *painel = new QWidget(this);
    auto *g = new QGridLayout(painel);
    Edit_Cliente = new TEdit(painel, QStringLiteral("Edit_Cliente"));
    Label_Cliente = new TLabel(painel, QStringLiteral("Label_Cliente"));
    Edit_Condicao = new TEdit(painel, QStringLiteral("Edit_Condicao"));
    Label_Condicao = new TLabel(painel, QStringLiteral("Label_Condicao"));
    Edit_Distribuicao = new TEdit(painel, QStringLiteral("Edit_Distribuicao"));
    g->addWidget(new TLabel(painel, {}, QStringLiteral("Cliente")), 0, 0);
    g->addWidget(Edit_Cliente, 0, 1);
    g->addWidget(Label_Cliente, 0, 2);
    g->addWidget(new TLabel(painel, {}, U("Cond. Pagamento")), 1, 0);
    g->addWidget(Edit_Condicao, 1, 1);
    g->addWidget(Label_Condicao, 1, 2);
    g->addWidget(new TLabel(painel, {}, U("Distribuição")), 2, 0);
    g->addWidget(Edit_Distribuicao, 2, 1);
    b_cliente = new TSpeedButton(painel, QStringLiteral("b_cliente"), QStringLiteral("..."));
    b_Condicao = new TSpeedButton(painel, QStringLiteral("b_Condicao"), QStringLiteral("..."));
    b_distribuicao = new TSpeedButton(painel, QStringLiteral("b_distribuicao"), QStringLiteral("..."));
    g->addWidget(b_cliente, 0, 3);
    g->addWidget(b_Condicao, 1, 3);
    g->addWidget(b_distribuicao, 2, 3);
    Edit_Cliente->SetLookupButton(b_cliente);
    Edit_Condicao->SetLookupButton(b_Condicao);
    Edit_Distribuicao->SetLookupButton(b_distribuicao);
    b_cliente->OnClick = Handler(this, &TF_DistribuicaoMarchant::b_clienteClick);
    b_Condicao->OnClick = Handler(this, &TF_DistribuicaoMarchant::b_CondicaoClick);
    b_distribuicao->OnClick = Handler(this, &TF_DistribuicaoMarchant::b_distribuicaoClick);
    Edit_Cliente->OnExit = [this](TObject *) {
        if (!Edit_ClienteExit())
            Abort();
    };
    Edit_Condicao->OnExit = Handler(this, &TF_DistribuicaoMarchant::Edit_CondicaoExit);
    Edit_Distribuicao->OnExit = Handler(this, &TF_DistribuicaoMarchant::Edit_DistribuicaoExit);
    ClientLayout()->addWidget(painel);

    Q_Pedido = new TQuery(QStringLiteral("Q_Pedido"));
    Q_Pedido->SQL.SetText(QStringLiteral("SELECT pe.numero_pedido, pe.sequencial_pedido, pe.codigo_cliente, pe.codigo_representante,"
                                         " pe.sequencial_condicao_pagamento FROM erp_ven.pedido pe WHERE pe.sequencial_romaneio = :SEQUENCIAL_ROMANEIO"
                                         " ORDER BY pe.sequencial_pedido"));
    Q_Produto = new TQuery(QStringLiteral("Q_Produto"));
    Q_Produto->SQL.SetText(QString::fromUtf8(romaneio::SqlProdutoDistribuir));
    Q_ItemDistribuicao = new TQuery(QStringLiteral("Q_ItemDistribuicao"));
    Q_ItemDistribuicao->SQL.SetText(QStringLiteral(
        "SELECT i.id_distribuicao_marchant_item, i.id_distribuicao_marchant, i.sequencial_produto, i.quantidade, i.valor_unitario,"
        "       p.codigo_produto, p.nome AS descricao"
        "  FROM erp_ven.distribuicao_marchant_item i JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
        " WHERE i.id_distribuicao_marchant = :ID_DISTRIBUICAO_MARCHANT ORDER BY i.id_distribuicao_marchant_item"));
    Upd_ItemDistribuicao = new TUpdateSQL();
    Upd_ItemDistribuicao->SQL(ukInsert).SetText(QStringLiteral(
        "INSERT INTO erp_ven.distribuicao_marchant_item (id_distribuicao_marchant_item, id_distribuicao_marchant,"
        " sequencial_produto, quantidade, valor_unitario) VALUES (:ID_DISTRIBUICAO_MARCHANT_ITEM, :ID_DISTRIBUICAO_MARCHANT,"
        " :SEQUENCIAL_PRODUTO, :QUANTIDADE, :VALOR_UNITARIO)"));
    Upd_ItemDistribuicao->SQL(ukModify).SetText(QStringLiteral(
        "UPDATE erp_ven.distribuicao_marchant_item SET sequencial_produto = :SEQUENCIAL_PRODUTO, quantidade = :QUANTIDADE,"
        " valor_unitario = :VALOR_UNITARIO WHERE id_distribuicao_marchant_item = :OLD_ID_DISTRIBUICAO_MARCHANT_ITEM"));
    Upd_ItemDistribuicao->SQL(ukDelete).SetText(QStringLiteral(
        "DELETE FROM erp_ven.distribuicao_marchant_item WHERE id_distribuicao_marchant_item = :OLD_ID_DISTRIBUICAO_MARCHANT_ITEM"
        "   AND id_distribuicao_marchant = :OLD_ID_DISTRIBUICAO_MARCHANT"));
    Q_ItemDistribuicao->SetCachedUpdates(true);
    Q_ItemDistribuicao->SetUpdateObject(Upd_ItemDistribuicao);
    Q_ItemDistribuicao->OnNewRecord = [this](TDataSet *d) {
        d->FieldByName("ID_DISTRIBUICAO_MARCHANT_ITEM")
            ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_ven.sq_distribuicao_marchant_item")));
        d->FieldByName("ID_DISTRIBUICAO_MARCHANT")->SetAsLargeInt(qint64(sequencial_distribuicao));
    };
    Q_ItemDistribuicao->BeforePost = [](TDataSet *d) {
        if (d->FieldByName("QUANTIDADE")->AsFloat() <= 0) {
            MessageDlg(U("Quantidade Informada deve ser maior que zero!"), mtWarning, {mbOK});
            Abort();
        }
    };
    DS_Produto = new TDataSource(Q_Produto);
    DS_ItemDistribuicao = new TDataSource(Q_ItemDistribuicao);
    GridProduto = new TDBGrid(this, QStringLiteral("GridProduto"));
    GridProduto->SetDataSource(DS_Produto);
    GridItem = new TDBGrid(this, QStringLiteral("GridItem"));
    GridItem->SetDataSource(DS_ItemDistribuicao);
    for (TDBGrid *gr : {GridProduto, GridItem}) {
        gr->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"));
        gr->AddColumn(QStringLiteral("DESCRICAO"), U("Descrição"));
        gr->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"))->DisplayFormat = QStringLiteral(",0.000");
        gr->AddColumn(QStringLiteral("VALOR_UNITARIO"), U("Valor Unitário"))->DisplayFormat = QStringLiteral("###,##0.00");
        ClientLayout()->addWidget(gr, 1);
    }
    b_desfaz->OnClick = Handler(this, &TF_DistribuicaoMarchant::b_desfazClick);
    b_adiciona->OnClick = Handler(this, &TF_DistribuicaoMarchant::b_adicionaClick);
    b_modifica->OnClick = Handler(this, &TF_DistribuicaoMarchant::b_modificaClick);
    GridItem->OnDblClick = Handler(this, &TF_DistribuicaoMarchant::b_modificaClick);
    F_Detalhe = new TF_DistribuicaoMarchantDetalhe(this, DS_ItemDistribuicao);
    F_Detalhe->DoCreate();
    b_exclui->OnClick = Handler(this, &TF_DistribuicaoMarchant::b_excluiClick);
}

TF_DistribuicaoMarchant::~TF_DistribuicaoMarchant()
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

qint64 TF_DistribuicaoMarchant::Pedido() const { return Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt(); }

qint64 TF_DistribuicaoMarchant::ClienteAtual() const
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT c.codigo_cliente FROM erp_fin.cliente c JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade"
                                 " WHERE e.codigo_entidade = :CODIGO_ENTIDADE ORDER BY 1 LIMIT 1"));
    q.ParamByName("CODIGO_ENTIDADE")->SetAsFloat(Edit_Cliente->Text().trimmed().toDouble());
    q.Open();
    return q.FieldByName("CODIGO_CLIENTE")->AsLargeInt();
}

void TF_DistribuicaoMarchant::FormShow(TObject *Sender)
{
    TF_Single_Form::FormShow(Sender);
    Label_Cliente->SetCaption(QString());
    Label_Condicao->SetCaption(QString());
    b_desfaz->SetEnabled(false);
    Q_Pedido->Close();
    Q_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(
        romaneio::F_Faturamento()->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsLargeInt());
    Q_Pedido->Open();
    Edit_Condicao->SetText(QStringLiteral("0"));
    Edit_Distribuicao->SetText(QStringLiteral("0"));
    Atualiza();
}

void TF_DistribuicaoMarchant::Atualiza()
{
    Q_Produto->Close();
    Q_Produto->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(Pedido());
    Q_Produto->Open();
    Q_ItemDistribuicao->Close();
    Q_ItemDistribuicao->ParamByName("ID_DISTRIBUICAO_MARCHANT")->SetAsLargeInt(qint64(sequencial_distribuicao));
    Q_ItemDistribuicao->Open();
    b_desfaz->SetEnabled(!Q_ItemDistribuicao->IsEmpty());
}

bool TF_DistribuicaoMarchant::Edit_ClienteExit()
{
    Edit_Distribuicao->SetText(QStringLiteral("0"));
    const qint64 codigo = Edit_Cliente->Text().trimmed().toLongLong();
    if (codigo <= 0)
        return true;
    if (!romaneio::ClienteDoAgente(Pedido(), codigo)) {
        MessageDlg(U("Cliente bloqueado ou não pertence a este Agente!"), mtError, {mbOK});
        Edit_Cliente->setFocus();
        return false;
    }
    const qint64 cliente = ClienteAtual();
    Label_Cliente->SetCaption(RetornaCampo(QStringLiteral("erp_fin.cliente"), QStringLiteral("nome_fantazia"),
                                           QStringLiteral("codigo_cliente"), cliente).toString());
    TQuery d;
    d.SQL.SetText(QStringLiteral("SELECT d.id_distribuicao_marchant, d.sequencial_condicao_pagamento, cp.codigo_condicao_pagamento,"
                                 "       cp.descricao FROM erp_ven.distribuicao_marchant d"
                                 "  LEFT JOIN erp_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = d.sequencial_condicao_pagamento"
                                 " WHERE d.sequencial_pedido = :P AND d.codigo_cliente = :C ORDER BY 1 LIMIT 1"));
    d.ParamByName("P")->SetAsLargeInt(Pedido());
    d.ParamByName("C")->SetAsLargeInt(cliente);
    d.Open();
    sequencial_distribuicao = d.IsEmpty() ? 0 : d.FieldByName("ID_DISTRIBUICAO_MARCHANT")->AsFloat();
    if (d.IsEmpty()) {
        Edit_Condicao->SetText(QStringLiteral("0"));
        Label_Condicao->SetCaption(QString());
    } else if (!d.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->IsNull()) {
        Edit_Condicao->SetText(d.FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsString());
        Label_Condicao->SetCaption(d.FieldByName("DESCRICAO")->AsString());
        sequencial_condicao = d.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat();
    }
    Edit_Distribuicao->SetText(QString::number(qint64(sequencial_distribuicao)));
    Atualiza();
    return true;
}

void TF_DistribuicaoMarchant::Edit_CondicaoExit(TObject *)
{
    const QString codigo = Edit_Condicao->Text().trimmed();
    if (codigo.isEmpty() || codigo == QStringLiteral("0"))
        return;
    sequencial_condicao = RetornaCampo(QStringLiteral("erp_ven.condicao_pagamento"), QStringLiteral("sequencial_condicao_pagamento"),
                                       QStringLiteral("codigo_condicao_pagamento"), codigo)
                              .toDouble();
    if (Edit_Cliente->Text().trimmed().isEmpty() || Edit_Cliente->Text().trimmed() == QStringLiteral("0")) {
        MessageDlg(QStringLiteral("Por favor Informe um cliente!"), mtWarning, {mbOK});
        Abort();
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT cp.descricao FROM erp_ven.condicao_pagamento cp"
        "  JOIN erp_fin.condicao_situacao cs ON cs.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento"
        "  JOIN erp_fin.cliente c ON c.codigo_situacao_cliente = cs.codigo_situacao_cliente"
        " WHERE c.codigo_cliente = :C AND cp.codigo_condicao_pagamento = :CODIGO"));
    q.ParamByName("C")->SetAsLargeInt(ClienteAtual());
    q.ParamByName("CODIGO")->SetAsString(codigo);
    q.Open();
    if (q.IsEmpty()) {
        Label_Condicao->SetCaption(QString());
        MessageDlg(U("Condição de Pagamento inexistente ou não permitida para este cliente ! "), mtWarning, {mbOK});
        Abort();
    }
    Label_Condicao->SetCaption(q.Fields[0]->AsString());
}

void TF_DistribuicaoMarchant::Edit_DistribuicaoExit(TObject *)
{
    const qint64 numero = Edit_Distribuicao->Text().trimmed().toLongLong();
    if (numero == 0)
        return;
    TQuery d;
    d.SQL.SetText(QStringLiteral(
        "SELECT e.codigo_entidade, c.nome_fantazia, d.sequencial_condicao_pagamento, cp.codigo_condicao_pagamento, cp.descricao"
        "  FROM erp_ven.distribuicao_marchant d"
        "  JOIN erp_fin.cliente c ON c.codigo_cliente = d.codigo_cliente"
        "  LEFT JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade"
        "  LEFT JOIN erp_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = d.sequencial_condicao_pagamento"
        " WHERE d.id_distribuicao_marchant = :D AND d.sequencial_pedido = :P"));
    d.ParamByName("D")->SetAsLargeInt(numero);
    d.ParamByName("P")->SetAsLargeInt(Pedido());
    d.Open();
    if (d.IsEmpty()) {
        MessageDlg(U("Distribuição não Cadastrada. Por Favor Verifique!"), mtWarning, {mbOK});
        Abort();
    }
    Edit_Cliente->SetText(d.Fields[0]->AsString());
    Label_Cliente->SetCaption(d.Fields[1]->AsString());
    Edit_Condicao->SetText(d.Fields[2]->IsNull() ? QStringLiteral("0") : d.Fields[3]->AsString());
    Label_Condicao->SetCaption(d.Fields[4]->AsString());
    sequencial_condicao = d.Fields[2]->AsFloat();
    b_desfaz->SetEnabled(true);
    if (qint64(sequencial_distribuicao) != numero) {
        sequencial_distribuicao = double(numero);
        Atualiza();
    }
}

bool TF_DistribuicaoMarchant::AdicionaItem(const QString &codigoProduto, double quantidade)
{
    if (Edit_Cliente->Text().trimmed().isEmpty() || Edit_Cliente->Text().trimmed() == QStringLiteral("0")) {
        MessageDlg(QStringLiteral("Por favor Informe um cliente!"), mtWarning, {mbOK});
        return false;
    }
    TQuery p;
    p.SQL.SetText(QStringLiteral("SELECT r.sequencial_produto, r.valor_unitario FROM (") + QString::fromUtf8(romaneio::SqlProdutoDistribuir)
                  + QStringLiteral(") r WHERE r.codigo_produto = :CODIGO_PRODUTO"));
    p.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(Pedido());
    p.ParamByName("CODIGO_PRODUTO")->SetAsString(codigoProduto.trimmed());
    p.Open();
    if (p.IsEmpty()) {
        MessageDlg(U("Este produto não consta na lista de produtos ou já foi distribuído ! "), mtWarning, {mbOK});
        return false;
    }
    const qint64 produto = p.FieldByName("SEQUENCIAL_PRODUTO")->AsLargeInt();
    const QString erro = romaneio::ValidaItemDistribuicao(Pedido(), produto, Currency::fromDouble(quantidade), Currency());
    if (!erro.isEmpty()) {
        MessageDlg(erro, mtWarning, {mbOK});
        return false;
    }
    const QVariant condicao = Edit_Condicao->Text().trimmed() == QStringLiteral("0")
                                  ? QVariant()
                                  : RetornaCampo(QStringLiteral("erp_ven.condicao_pagamento"), QStringLiteral("sequencial_condicao_pagamento"),
                                                 QStringLiteral("codigo_condicao_pagamento"), Edit_Condicao->Text().trimmed());
    sequencial_distribuicao = double(romaneio::GravaCabecalhoDistribuicao(Pedido(), ClienteAtual(), condicao));
    romaneio::GravaItemDistribuicao(qint64(sequencial_distribuicao), produto, Currency::fromDouble(quantidade),
                                    p.FieldByName("VALOR_UNITARIO")->AsCurrency());
    Edit_Distribuicao->SetText(QString::number(qint64(sequencial_distribuicao)));
    Atualiza();
    return true;
}

void TF_DistribuicaoMarchant::b_excluiClick(TObject *)
{
    if (!Q_ItemDistribuicao->Active() || Q_ItemDistribuicao->IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("DELETE FROM erp_ven.distribuicao_marchant_item WHERE id_distribuicao_marchant_item = :ID"));
    q.ParamByName("ID")->SetAsLargeInt(Q_ItemDistribuicao->FieldByName("ID_DISTRIBUICAO_MARCHANT_ITEM")->AsLargeInt());
    q.ExecSQL();
    Atualiza();
    if (Q_ItemDistribuicao->IsEmpty()) {
        MessageDlg(U("A distribuição de código ") + Edit_Distribuicao->Text() + U(" não possue itens. Verifique."), mtInformation,
                   {mbOK});
        Edit_Distribuicao->setFocus();
    }
}

void TF_DistribuicaoMarchant::b_desfazClick(TObject *)
{
    const QString numero = Edit_Distribuicao->Text().trimmed();
    if (MessageDlg(U("Deseja desfazer a Distribuição ") + numero + QStringLiteral(" ?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    romaneio::DesfazDistribuicao(numero.toLongLong());
    Edit_Distribuicao->SetText(QStringLiteral("0"));
    sequencial_distribuicao = 0;
    Atualiza();
}

void TF_DistribuicaoMarchant::B_SairClick(TObject *Sender)
{
    Atualiza();
    if (romaneio::RestamItensDistribuir(Pedido())
        && MessageDlg(U("Não foram distribuídos todos os itens deste Pedido. Deseja sair? "), mtInformation, mbYesNo) != mrYes) {
        Edit_Cliente->setFocus();
        return;
    }
    TQuery vazios;
    vazios.SQL.SetText(QStringLiteral(
        "SELECT count(*) FROM erp_ven.distribuicao_marchant d WHERE d.sequencial_pedido = :P AND NOT EXISTS"
        " (SELECT 1 FROM erp_ven.distribuicao_marchant_item i WHERE i.id_distribuicao_marchant = d.id_distribuicao_marchant)"));
    vazios.ParamByName("P")->SetAsLargeInt(Pedido());
    vazios.Open();
    if (vazios.Fields[0]->AsInteger() > 0) {
        MessageDlg(U("Não é permitido distribuição sem itens. As distribuições sem itens serão excluídas."), mtInformation, {mbOK});
        romaneio::ExcluiDistribuicoesSemItens(Pedido());
    }
    TF_Single_Form::B_SairClick(Sender);
}

bool TF_DistribuicaoMarchant::GravaCabecalho()
{
    if (Edit_Cliente->Text().trimmed().isEmpty() || Edit_Cliente->Text().trimmed() == QStringLiteral("0")) {
        MessageDlg(QStringLiteral("Por favor Informe um cliente!"), mtWarning, {mbOK});
        return false;
    }
    const QVariant condicao = Edit_Condicao->Text().trimmed() == QStringLiteral("0")
                                  ? QVariant()
                                  : RetornaCampo(QStringLiteral("erp_ven.condicao_pagamento"), QStringLiteral("sequencial_condicao_pagamento"),
                                                 QStringLiteral("codigo_condicao_pagamento"), Edit_Condicao->Text().trimmed());
    sequencial_distribuicao = double(romaneio::GravaCabecalhoDistribuicao(Pedido(), ClienteAtual(), condicao));
    Edit_Distribuicao->SetText(QString::number(qint64(sequencial_distribuicao)));
    return true;
}

void TF_DistribuicaoMarchant::VerificaItens()
{
    if (!Q_ItemDistribuicao->IsEmpty())
        return;
    MessageDlg(U("A distribuição de código ") + Edit_Distribuicao->Text() + U(" não possue itens. Verifique."), mtInformation, {mbOK});
    Edit_Distribuicao->setFocus();
}

void TF_DistribuicaoMarchant::b_adicionaClick(TObject *)
{
    if (!GravaCabecalho())
        return;
    quantidade = 0;
    Atualiza();
    F_Detalhe->NovoRegistro(Q_ItemDistribuicao);
    Atualiza();
    Edit_Cliente->setFocus();
    VerificaItens();
}

void TF_DistribuicaoMarchant::b_modificaClick(TObject *)
{
    if (!Q_ItemDistribuicao->Active() || Q_ItemDistribuicao->IsEmpty())
        return;
    const qint64 atual = Q_ItemDistribuicao->FieldByName("ID_DISTRIBUICAO_MARCHANT_ITEM")->AsLargeInt();
    if (!GravaCabecalho())
        return;
    Atualiza();
    Q_ItemDistribuicao->Locate(QStringLiteral("ID_DISTRIBUICAO_MARCHANT_ITEM"), atual);
    quantidade = Q_ItemDistribuicao->FieldByName("QUANTIDADE")->AsFloat();
    F_Detalhe->AlteraRegistro(Q_ItemDistribuicao);
    quantidade = 0;
    Atualiza();
    VerificaItens();
}

void TF_DistribuicaoMarchant::b_clienteClick(TObject *)
{
    // The clients of the order's agent that are not blocked (their latest entry is no block).
    if (Pesquisa(Edit_Cliente,
                 QStringLiteral(
                     "SELECT DISTINCT e.codigo_entidade AS \"Código\", e.fantasia AS \"Fantasia\", e.nome AS \"Razão Social\","
                     "       e.cpf_cnpj AS \"CNPJ\""
                     "  FROM erp_ven.entidade e"
                     "  JOIN erp_fin.cliente c ON c.id_entidade = e.id_entidade"
                     "  JOIN erp_fin.cliente_representante cr ON cr.codigo_cliente = c.codigo_cliente AND cr.data_exclusao IS NULL"
                     "  JOIN erp_ven.pedido p ON p.codigo_representante = cr.codigo_representante"
                     " WHERE p.sequencial_pedido = :SEQUENCIAL_PEDIDO"
                     "   AND coalesce((SELECT h.tipo FROM erp_fin.historico_bloqueio_cliente h WHERE h.codigo_cliente = c.codigo_cliente"
                     "                  ORDER BY h.data DESC, h.id_historico_bloqueio DESC LIMIT 1), 'D') <> 'B'"
                     " ORDER BY 2"),
                 {{QStringLiteral("SEQUENCIAL_PEDIDO"), Pedido()}}))
        Edit_ClienteExit();
}

void TF_DistribuicaoMarchant::b_CondicaoClick(TObject *)
{
    if (Edit_Cliente->Text().trimmed().isEmpty() || Edit_Cliente->Text().trimmed() == QStringLiteral("0")) {
        MessageDlg(QStringLiteral("Por favor Informe um cliente!"), mtWarning, {mbOK});
        return;
    }
    Pesquisa(Edit_Condicao,
             QStringLiteral("SELECT cp.codigo_condicao_pagamento AS \"Código\", cp.descricao AS \"Descrição\""
                            "  FROM erp_ven.condicao_pagamento cp"
                            "  JOIN erp_fin.condicao_situacao cs ON cs.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento"
                            "  JOIN erp_fin.cliente c ON c.codigo_situacao_cliente = cs.codigo_situacao_cliente"
                            " WHERE c.codigo_cliente = :CODIGO_CLIENTE ORDER BY 2"),
             {{QStringLiteral("CODIGO_CLIENTE"), ClienteAtual()}});
}

void TF_DistribuicaoMarchant::b_distribuicaoClick(TObject *)
{
    Pesquisa(Edit_Distribuicao,
             QStringLiteral("SELECT d.id_distribuicao_marchant AS \"Código Distribuição\", d.codigo_cliente AS \"Código_Cliente\","
                            "       c.razao_social AS \"Razão Social\", cp.descricao AS \"Cond. Pagamento\""
                            "  FROM erp_ven.distribuicao_marchant d"
                            "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = d.codigo_cliente"
                            "  LEFT JOIN erp_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = d.sequencial_condicao_pagamento"
                            " WHERE d.sequencial_pedido = :SEQUENCIAL_PEDIDO ORDER BY 1"),
             {{QStringLiteral("SEQUENCIAL_PEDIDO"), Pedido()}});
}
