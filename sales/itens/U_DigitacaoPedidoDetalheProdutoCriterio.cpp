// The item editor's page "Critério Expedição": the item's shipping criteria (the first one fixes
// their kind: production date, expiry date or lot), the quantity they may add up to, and the
// item's pallet and box reservations with what is still missing.
#include "Buttons.h"
#include "ComCtrls.h"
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
#include "U_DigitacaoPedidoDetalheProduto.h"
#include "U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "U_DigitacaoPedidoDetalheReserva.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

QString Geral(double v) { return QString::number(v, 'g', 15); }

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::CriaPaginaCriterio()
{
    auto *layout = static_cast<QVBoxLayout *>(TabSheet2->layout());
    QWidget *p = TabSheet2;

    auto *fifo = new TGroupBox(p, QStringLiteral("gbFifoFefo"), QStringLiteral(" FIFO / FEFO "));
    auto *gf = new QGridLayout(fifo);
    gf->addWidget(new TLabel(fifo, {}, U("Critério")), 0, 0);
    RBDataProducao = new TRadioButton(fifo, QStringLiteral("RBDataProducao"), U("Data de Produção"));
    RbDataValidade = new TRadioButton(fifo, QStringLiteral("RbDataValidade"), QStringLiteral("Data de Validade"));
    RBDataProducao->SetChecked(true);
    gf->addWidget(RBDataProducao, 0, 1);
    gf->addWidget(RbDataValidade, 0, 2);
    B_Adiciona = new TSpeedButton(fifo, QStringLiteral("B_Adiciona"), QStringLiteral("Inclui Itens Pedido"));
    B_Altera = new TSpeedButton(fifo, QStringLiteral("B_Altera"), QStringLiteral("Altera Itens Pedido"));
    B_Exclui = new TSpeedButton(fifo, QStringLiteral("B_Exclui"), QStringLiteral("Exclui Itens Pedido"));
    gf->addWidget(B_Adiciona, 1, 0);
    gf->addWidget(B_Altera, 1, 1);
    gf->addWidget(B_Exclui, 1, 2);

    Q_CriterioExpedicao = new TQuery(QStringLiteral("Q_CriterioExpedicao"));
    Q_CriterioExpedicao->SQL.SetText(QStringLiteral(
        "SELECT id_criterio_expedicao, sequencial_item_pedido, data_inicial, data_final, quantidade, usuario_criacao,"
        "       coalesce(automatico, 0) AS automatico, numero_lote, criterio"
        "  FROM erp_ven.criterio_expedicao WHERE sequencial_item_pedido = :SEQUENCIAL_ITEM_PEDIDO"
        " ORDER BY id_criterio_expedicao"));
    Upd_CriterioExpedicao = new TUpdateSQL();
    Upd_CriterioExpedicao->SQL(ukInsert).SetText(QStringLiteral(
        "INSERT INTO erp_ven.criterio_expedicao (id_criterio_expedicao, sequencial_item_pedido, data_inicial, data_final,"
        " quantidade, usuario_criacao, numero_lote, criterio) VALUES (:ID_CRITERIO_EXPEDICAO, :SEQUENCIAL_ITEM_PEDIDO,"
        " :DATA_INICIAL, :DATA_FINAL, :QUANTIDADE, :USUARIO_CRIACAO, :NUMERO_LOTE, :CRITERIO)"));
    Upd_CriterioExpedicao->SQL(ukModify).SetText(QStringLiteral(
        "UPDATE erp_ven.criterio_expedicao SET id_criterio_expedicao = :ID_CRITERIO_EXPEDICAO,"
        " sequencial_item_pedido = :SEQUENCIAL_ITEM_PEDIDO, data_inicial = :DATA_INICIAL, data_final = :DATA_FINAL,"
        " quantidade = :QUANTIDADE, usuario_criacao = :USUARIO_CRIACAO, numero_lote = :NUMERO_LOTE, criterio = :CRITERIO"
        " WHERE id_criterio_expedicao = :OLD_ID_CRITERIO_EXPEDICAO"));
    Upd_CriterioExpedicao->SQL(ukDelete).SetText(
        QStringLiteral("DELETE FROM erp_ven.criterio_expedicao WHERE id_criterio_expedicao = :OLD_ID_CRITERIO_EXPEDICAO"));
    Q_CriterioExpedicao->SetCachedUpdates(true);
    Q_CriterioExpedicao->SetUpdateObject(Upd_CriterioExpedicao);
    Q_CriterioExpedicao->OnNewRecord = [this](TDataSet *d) { Q_CriterioExpedicaoAfterInsert(d); };
    Q_CriterioExpedicao->BeforePost = [this](TDataSet *d) { Q_CriterioExpedicaoBeforePost(d); };
    Q_CriterioExpedicao->AfterPost = [this](TDataSet *) { ConfiguraCriterio(); };
    Q_CriterioExpedicao->AfterDelete = [this](TDataSet *) { ConfiguraCriterio(); };
    DS_CriterioExpedicao = new TDataSource(Q_CriterioExpedicao);
    DBGrid1 = new TDBGrid(fifo, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_CriterioExpedicao);
    DBGrid1->AddColumn(QStringLiteral("DATA_INICIAL"), QStringLiteral("Data Inicial"));
    DBGrid1->AddColumn(QStringLiteral("DATA_FINAL"), QStringLiteral("Data Final"));
    DBGrid1->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->OnDblClick = [this](TObject *s) { B_AlteraClick(s); };
    gf->addWidget(DBGrid1, 2, 0, 1, 3);
    layout->addWidget(fifo, 1);

    auto *reservas = new TGroupBox(p, QStringLiteral("gbReservas"), QStringLiteral(" Reservas "));
    auto *gr = new QGridLayout(reservas);
    Q_ReservaPallet = new TQuery(QStringLiteral("Q_ReservaPallet"));
    // One row per reservation and product found on the pallet, with the pallet's quantity of it.
    Q_ReservaPallet->SQL.SetText(QStringLiteral(
        "SELECT r.id_item_reserva_pallet, r.sequencial_item_pedido, r.id_pallet, r.data_reserva, r.usuario_reserva,"
        "       r.id_lote_separacao_leitura, r.data_cancelamento, r.usuario_cancelamento, r.quantidade_reservada,"
        "       c.descricao AS descricao_camara, e.descricao AS descricao_endereco, q.quantidade"
        "  FROM erp_ven.item_reserva_pallet r"
        "  LEFT JOIN erp_pcp.pallet pl ON pl.id_pallet = r.id_pallet"
        "  LEFT JOIN erp_mat.endereco_almoxarifado e ON e.id_endereco_almoxarifado = pl.id_endereco_almoxarifado"
        "  LEFT JOIN erp_mat.camara c ON c.id_camara = e.id_camara"
        "  LEFT JOIN LATERAL (SELECT le.sequencial_produto,"
        "                            sum(CASE WHEN p.forma_movimentacao = 'L' THEN coalesce(le.quantidade, 0) ELSE 1 END) AS quantidade"
        "                       FROM erp_pcp.lote_entrada le JOIN erp_ven.produto p ON p.sequencial_produto = le.sequencial_produto"
        "                      WHERE le.id_pallet = r.id_pallet GROUP BY le.sequencial_produto) q ON true"
        " WHERE r.sequencial_item_pedido = :SEQUENCIAL_ITEM_PEDIDO"
        " ORDER BY r.id_item_reserva_pallet, q.sequencial_produto"));
    DS_ReservaPallet = new TDataSource(Q_ReservaPallet);
    DBGridResrvaPallet = new TDBGrid(reservas, QStringLiteral("DBGridResrvaPallet"));
    DBGridResrvaPallet->SetDataSource(DS_ReservaPallet);
    DBGridResrvaPallet->AddColumn(QStringLiteral("ID_PALLET"), QStringLiteral("Pallet"));
    DBGridResrvaPallet->AddColumn(QStringLiteral("DESCRICAO_CAMARA"), U("Câmara"));
    DBGridResrvaPallet->AddColumn(QStringLiteral("DESCRICAO_ENDERECO"), U("Endereço"));
    DBGridResrvaPallet->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde."));
    DBGridResrvaPallet->AddColumn(QStringLiteral("QUANTIDADE_RESERVADA"), QStringLiteral("Reserva"));
    DBGridResrvaPallet->SetReadOnly(true);
    btnReservaPallet = new TSpeedButton(reservas, QStringLiteral("btnReservaPallet"), QStringLiteral("Reserva Pallet"));
    btnExcluiReservaPallet = new TSpeedButton(reservas, QStringLiteral("btnExcluiReservaPallet"), QStringLiteral("Exclui Pallet"));
    Q_ReservaCaixa = new TQuery(QStringLiteral("Q_ReservaCaixa"));
    // The box's location: its pallet's address, or its own when the pallet has none.
    Q_ReservaCaixa->SQL.SetText(QStringLiteral(
        "SELECT r.id_item_reserva_caixa, r.sequencial_item_pedido, r.id_lote_entrada, r.data_reserva, r.usuario_reserva,"
        "       r.id_lote_separacao_leitura, r.data_cancelamento, r.usuario_cancelamento, le.id_pallet,"
        "       c.descricao AS descricao_camara, e.descricao AS descricao_endereco"
        "  FROM erp_ven.item_reserva_caixa r"
        "  LEFT JOIN erp_pcp.lote_entrada le ON le.id_lote_entrada = r.id_lote_entrada"
        "  LEFT JOIN erp_pcp.pallet pl ON pl.id_pallet = le.id_pallet"
        "  LEFT JOIN erp_mat.endereco_almoxarifado e"
        "         ON e.id_endereco_almoxarifado = coalesce(pl.id_endereco_almoxarifado, le.id_endereco_almoxarifado)"
        "  LEFT JOIN erp_mat.camara c ON c.id_camara = e.id_camara"
        " WHERE r.sequencial_item_pedido = :SEQUENCIAL_ITEM_PEDIDO"
        " ORDER BY r.id_item_reserva_caixa"));
    DS_ReservaCaixa = new TDataSource(Q_ReservaCaixa);
    DBGridReservaCaixas = new TDBGrid(reservas, QStringLiteral("DBGridReservaCaixas"));
    DBGridReservaCaixas->SetDataSource(DS_ReservaCaixa);
    DBGridReservaCaixas->AddColumn(QStringLiteral("ID_LOTE_ENTRADA"), U("Número Caixa"));
    DBGridReservaCaixas->AddColumn(QStringLiteral("ID_PALLET"), QStringLiteral("Pallet"));
    DBGridReservaCaixas->AddColumn(QStringLiteral("DESCRICAO_CAMARA"), U("Câmara"));
    DBGridReservaCaixas->AddColumn(QStringLiteral("DESCRICAO_ENDERECO"), U("Endereço"));
    DBGridReservaCaixas->SetReadOnly(true);
    btnReservaCaixa = new TSpeedButton(reservas, QStringLiteral("btnReservaCaixa"), QStringLiteral("Reserva Caixa"));
    btnExcluiReservaCaixa = new TSpeedButton(reservas, QStringLiteral("btnExcluiReservaCaixa"), QStringLiteral("Exclui Caixa"));
    gr->addWidget(DBGridResrvaPallet, 0, 0);
    gr->addWidget(DBGridReservaCaixas, 0, 1);
    {
        auto *bp = new QHBoxLayout;
        bp->addWidget(btnReservaPallet);
        bp->addWidget(btnExcluiReservaPallet);
        gr->addLayout(bp, 1, 0);
        auto *bc = new QHBoxLayout;
        bc->addWidget(btnReservaCaixa);
        bc->addWidget(btnExcluiReservaCaixa);
        gr->addLayout(bc, 1, 1);
    }
    lblTotalDoITemValor = new TLabel(reservas, QStringLiteral("lblTotalDoITemValor"));
    lblFaltamValor = new TLabel(reservas, QStringLiteral("lblFaltamValor"));
    gr->addWidget(new TLabel(reservas, {}, U("Total do Ítem:")), 2, 0);
    gr->addWidget(lblTotalDoITemValor, 2, 1);
    gr->addWidget(new TLabel(reservas, {}, QStringLiteral("Faltam:")), 3, 0);
    gr->addWidget(lblFaltamValor, 3, 1);
    layout->addWidget(reservas, 1);

    Q_Reserva = new TQuery(QStringLiteral("Q_Reserva"));
    Q_Reserva->SQL.SetText(QStringLiteral(
        "SELECT coalesce((SELECT sum(quantidade_reservada) FROM erp_ven.item_reserva_pallet"
        "                  WHERE sequencial_item_pedido = :SEQUENCIAL_ITEM_PEDIDO), 0)"
        "     + (SELECT count(*) FROM erp_ven.item_reserva_caixa WHERE sequencial_item_pedido = :SEQUENCIAL_ITEM_PEDIDO)"
        "       AS total_reserva"));
    Q_Peso = new TQuery(QStringLiteral("Q_Peso"));
    Q_Peso->SQL.SetText(QStringLiteral(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM erp_ven.composicao c WHERE c.sequencial_produto = :SEQUENCIAL_PRODUTO)"
        "            THEN (SELECT sum(:QUANTIDADE::numeric * coalesce(c.quantidade, 0)) FROM erp_ven.composicao c"
        "                   WHERE c.sequencial_produto = :SEQUENCIAL_PRODUTO)"
        "            ELSE :QUANTIDADE::numeric END AS quantidade"));

    RBDataProducao->OnClick = [this](TObject *) { ConfiguraColunasCriterio(); };
    RbDataValidade->OnClick = [this](TObject *) { ConfiguraColunasCriterio(); };
    B_Adiciona->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::B_AdicionaClick);
    B_Altera->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::B_AlteraClick);
    B_Exclui->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::B_ExcluiClick);
    btnReservaPallet->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnReservaPalletClick);
    btnReservaCaixa->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnReservaCaixaClick);
    btnExcluiReservaPallet->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaPalletClick);
    btnExcluiReservaCaixa->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaCaixaClick);
}

void TF_DigitacaoPedidoDetalheProduto::DestroiPaginaCriterio()
{
    delete DS_CriterioExpedicao;
    delete Q_CriterioExpedicao;
    delete Upd_CriterioExpedicao;
    delete DS_ReservaPallet;
    delete Q_ReservaPallet;
    delete DS_ReservaCaixa;
    delete Q_ReservaCaixa;
    delete Q_Reserva;
    delete Q_Peso;
}

void TF_DigitacaoPedidoDetalheProduto::AtualizaCriterioExpedicao()
{
    Q_CriterioExpedicao->Close();
    Q_CriterioExpedicao->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsVariant(I()->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->Value());
    Q_CriterioExpedicao->Open();
}

void TF_DigitacaoPedidoDetalheProduto::ConfiguraCriterio()
{
    if (Q_CriterioExpedicao->IsEmpty()) {
        RBDataProducao->SetEnabled(true);
        RbDataValidade->SetEnabled(true);
    } else {
        RBDataProducao->SetEnabled(false);
        RbDataValidade->SetEnabled(false);
        const QString criterio = Q_CriterioExpedicao->FieldByName("CRITERIO")->AsString();
        // Exclusive buttons: a lot criterion leaves neither checked.
        RBDataProducao->setAutoExclusive(false);
        RbDataValidade->setAutoExclusive(false);
        RBDataProducao->SetChecked(criterio == QLatin1String("P"));
        RbDataValidade->SetChecked(criterio == QLatin1String("V"));
        RBDataProducao->setAutoExclusive(true);
        RbDataValidade->setAutoExclusive(true);
    }
    ConfiguraColunasCriterio();
}

void TF_DigitacaoPedidoDetalheProduto::ConfiguraColunasCriterio()
{
    const bool datas = RBDataProducao->Checked() || RbDataValidade->Checked();
    DBGrid1->Columns(0)->SetVisible(datas);
    DBGrid1->Columns(1)->SetVisible(datas);
    DBGrid1->Columns(2)->SetVisible(!datas);
    DBGrid1->RefreshColumns();
}

void TF_DigitacaoPedidoDetalheProduto::AtualizaDadosReserva()
{
    const QVariant item = I()->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->Value();
    for (TQuery *q : {Q_ReservaPallet, Q_ReservaCaixa, Q_Reserva}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsVariant(item);
        q->Open();
    }
    const double quantidade = std::round(I()->FieldByName("QUANTIDADE")->AsFloat());
    const double faltam = quantidade - std::round(Q_Reserva->FieldByName("TOTAL_RESERVA")->AsFloat());
    lblFaltamValor->SetCaption(faltam < 1 ? QStringLiteral("0") : FormatFloat(QStringLiteral("00"), faltam));
    lblTotalDoITemValor->SetCaption(FormatFloat(QStringLiteral("00"), quantidade));
}

double TF_DigitacaoPedidoDetalheProduto::QuantidadeCriterio()
{
    // The item's units (0 for an item sold by weight), times the components of a composed product.
    const double unidades = I()->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("U")
                                ? I()->FieldByName("QUANTIDADE")->AsFloat()
                                : 0;
    Q_Peso->Close();
    Q_Peso->ParamByName("SEQUENCIAL_PRODUTO")->SetAsVariant(I()->FieldByName("SEQUENCIAL_PRODUTO")->Value());
    Q_Peso->ParamByName("QUANTIDADE")->SetAsFloat(unidades);
    Q_Peso->Open();
    const double q = Q_Peso->FieldByName("QUANTIDADE")->AsFloat();
    Q_Peso->Close();
    return q;
}

void TF_DigitacaoPedidoDetalheProduto::GravaItemAntes()
{
    if (I()->State() == dsEdit || I()->State() == dsInsert) {
        Grava();
        Altera();
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_AdicionaClick(TObject *)
{
    if (I()->FieldByName("ID_CAMPANHA_FIFO")->AsFloat() != 0) {
        MessageDlg(U("Para a campanha FIFO o critério de Expedição será incluido automaticamente!"), mtWarning, {mbYes});
        return;
    }
    auto *dialogo = CreateForm<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(this, this);
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = dialogo;
    try {
        GravaItemAntes();
        situacao_alteracao = 0;
        quantidade_pedido = QuantidadeCriterio();
        dialogo->NovoRegistro(Q_CriterioExpedicao);
        AtualizaCriterioExpedicao();
    } catch (...) {
        delete dialogo;
        throw;
    }
    delete dialogo;
}

void TF_DigitacaoPedidoDetalheProduto::B_AlteraClick(TObject *)
{
    if (Q_CriterioExpedicao->IsEmpty())
        return;
    if (Q_CriterioExpedicao->FieldByName("AUTOMATICO")->AsInteger() == 1) {
        MessageDlg(U("Critério de Expedição incluido automaticamente, não será possível Alterar !"), mtWarning, {mbYes});
        return;
    }
    auto *dialogo = CreateForm<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(this, this);
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = dialogo;
    try {
        const QVariant criterio = Q_CriterioExpedicao->FieldByName("ID_CRITERIO_EXPEDICAO")->Value();
        GravaItemAntes();
        Q_CriterioExpedicao->Locate(QStringLiteral("ID_CRITERIO_EXPEDICAO"), criterio, 0);
        peso_anterior = std::trunc(Q_CriterioExpedicao->FieldByName("QUANTIDADE")->AsFloat());
        situacao_alteracao = 1;
        quantidade_pedido = QuantidadeCriterio();
        dialogo->AlteraRegistro(Q_CriterioExpedicao);
        AtualizaCriterioExpedicao();
    } catch (...) {
        situacao_alteracao = 0;
        delete dialogo;
        throw;
    }
    situacao_alteracao = 0;
    delete dialogo;
}

void TF_DigitacaoPedidoDetalheProduto::B_ExcluiClick(TObject *)
{
    if (Q_CriterioExpedicao->IsEmpty())
        return;
    if (Q_CriterioExpedicao->FieldByName("AUTOMATICO")->AsInteger() == 1) {
        MessageDlg(U("Critério de Expedição incluido automaticamente, não será possível Excluir !"), mtWarning, {mbYes});
        return;
    }
    auto *dialogo = CreateForm<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(this, this);
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = dialogo;
    try {
        dialogo->ExcluiRegistro(Q_CriterioExpedicao, true, 0);
    } catch (...) {
        AtualizaCriterioExpedicao();
        ConfiguraCriterio();
        delete dialogo;
        throw;
    }
    AtualizaCriterioExpedicao();
    ConfiguraCriterio();
    delete dialogo;
}

void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoAfterInsert(TDataSet *)
{
    Q_CriterioExpedicao->FieldByName("ID_CRITERIO_EXPEDICAO")->SetAsLargeInt(ProximoSequencial(QStringLiteral("Erp_Ven.SQ_Criterio_Expedicao")));
    Q_CriterioExpedicao->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsVariant(I()->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->Value());
}

void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoBeforePost(TDataSet *)
{
    TQuery *c = Q_CriterioExpedicao;
    c->FieldByName("USUARIO_CRIACAO")->SetAsString(UsuarioAtual());
    const bool producao = RBDataProducao->Checked(), validade = RbDataValidade->Checked();
    if (producao || validade) {
        c->FieldByName("NUMERO_LOTE")->Clear();
    } else {
        c->FieldByName("DATA_INICIAL")->Clear();
        c->FieldByName("DATA_FINAL")->Clear();
    }
    c->FieldByName("CRITERIO")->SetAsString(producao ? QStringLiteral("P") : validade ? QStringLiteral("V") : QStringLiteral("L"));
    if (I()->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() != QLatin1String("U"))
        return;
    const double gravado = Valor(QStringLiteral("SELECT coalesce(sum(ce.quantidade), 0) FROM erp_ven.criterio_expedicao ce"
                                                "  JOIN erp_ven.item_pedido i ON i.sequencial_item_pedido = ce.sequencial_item_pedido"
                                                " WHERE ce.sequencial_item_pedido = :ITEM AND i.tipo_unidade_medida IN ('U', 'UN')"),
                                 {{QStringLiteral("ITEM"), I()->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->Value()}})
                               .toDouble();
    const double total = gravado - (situacao_alteracao == 1 ? peso_anterior : 0) + c->FieldByName("QUANTIDADE")->AsFloat();
    if (total > quantidade_pedido) {
        MessageDlg(U("Quantidade do critério(") + Geral(total) + U(") deve ser menor ou igual a quantidade do Pedido(")
                       + Geral(quantidade_pedido) + U(")!!\n\nObs: Aqui é considerado a quantidade da composição do produto."),
                   mtWarning, {mbOK});
        Abort();
    }
}

// The reservation dialogs list the free boxes or pallets of the item's product and refresh the
// totals themselves after reserving.
void TF_DigitacaoPedidoDetalheProduto::btnReservaPalletClick(TObject *)
{
    auto *dialogo = CreateForm<TF_DigitacaoPedidoDetalheReservaPallet>(this, this);
    F_DigitacaoPedidoDetalheReservaPallet = dialogo;
    std::unique_ptr<TF_DigitacaoPedidoDetalheReservaPallet> dono(dialogo);
    dialogo->Pesquisa();
    dialogo->ShowModal();
}

void TF_DigitacaoPedidoDetalheProduto::btnReservaCaixaClick(TObject *)
{
    auto *dialogo = CreateForm<TF_DigitacaoPedidoDetalheReservaCaixa>(this, this);
    F_DigitacaoPedidoDetalheReservaCaixa = dialogo;
    std::unique_ptr<TF_DigitacaoPedidoDetalheReservaCaixa> dono(dialogo);
    dialogo->Pesquisa();
    dialogo->ShowModal();
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaPalletClick(TObject *)
{
    if (Q_ReservaPallet->IsEmpty()
        || MessageDlg(QStringLiteral("Deseja excluir o Pallet da reserva?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("DELETE FROM erp_ven.item_reserva_pallet WHERE id_item_reserva_pallet = :ID"));
    q.ParamByName("ID")->SetAsLargeInt(Q_ReservaPallet->FieldByName("ID_ITEM_RESERVA_PALLET")->AsLargeInt());
    q.ExecSQL();
    AtualizaDadosReserva();
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaCaixaClick(TObject *)
{
    if (Q_ReservaCaixa->IsEmpty()
        || MessageDlg(QStringLiteral("Deseja excluir a Caixa da reserva?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("DELETE FROM erp_ven.item_reserva_caixa WHERE id_item_reserva_caixa = :ID"));
    q.ParamByName("ID")->SetAsLargeInt(Q_ReservaCaixa->FieldByName("ID_ITEM_RESERVA_CAIXA")->AsLargeInt());
    q.ExecSQL();
    AtualizaDadosReserva();
}
