#include "U_Faturamento_Detalhe.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Forms.h"
#include "Handlers.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Adiciona_Pedido_Romaneio.h"
#include "U_ERP_Consultas.h"
#include "U_FaturamentoPublico.h"

#include <QVBoxLayout>

QPointer<TF_Faturamento_Detalhe> F_Faturamento_Detalhe;
QPointer<TF_Faturamento_Consulta_Pedidos> F_Faturamento_Consulta_Pedidos;

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
}  // namespace

TF_Faturamento_Detalhe::TF_Faturamento_Detalhe(QObject *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_Faturamento_Detalhe"));
    SetCaption(QStringLiteral("Detalhe do Romaneio"));
    b_volta_expedicao = new TSpeedButton(ToolBar1, QStringLiteral("b_volta_expedicao"), U("&Voltar para Expedição"));
    b_volta_expedicao->SetHint(U("Continuar Expedição"));
    b_volta_expedicao->OnClick = Handler(this, &TF_Faturamento_Detalhe::b_volta_expedicaoClick);
    Q_Pedido = new TQuery(QStringLiteral("Q_Pedido"));
    Q_Pedido->SQL.SetText(QStringLiteral(
        "SELECT p.sequencial_romaneio, p.numero_pedido, p.sequencial_pedido, p.ordem_carregamento, p.data_emissao,"
        "       p.data_chegada, p.codigo_cliente, c.razao_social AS razao_social_cliente, p.codigo_representante,"
        "       r.razao_social AS razao_social_representante, p.situacao, p.expedido,"
        "       CASE p.situacao WHEN 'A' THEN 'ABERTO' WHEN 'E' THEN 'EXPEDIDO' WHEN 'F' THEN 'FATURADO'"
        "                       WHEN 'C' THEN 'CANCELADO' END AS situacao_pedido"
        "  FROM erp_ven.pedido p"
        "  JOIN erp_ven.romaneio ro ON ro.sequencial_romaneio = p.sequencial_romaneio"
        "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente"
        "  LEFT JOIN erp_fin.representante r ON r.codigo_representante = p.codigo_representante"
        " WHERE coalesce(ro.sequencial_romaneio_mestre, ro.sequencial_romaneio) = :SEQUENCIAL_ROMANEIO"
        " ORDER BY p.ordem_carregamento, p.sequencial_romaneio, p.sequencial_pedido"));
    Q_Pedido->AfterScroll = [this](TDataSet *d) { Q_PedidoAfterScroll(d); };
    DS_Pedido = new TDataSource(Q_Pedido);
    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Pedido);
    for (const auto &[campo, titulo] : QList<std::pair<const char *, const char *>>{
             {"SEQUENCIAL_ROMANEIO", "Romaneio"}, {"NUMERO_PEDIDO", "Número Pedido"}, {"ORDEM_CARREGAMENTO", "Sequência"},
             {"DATA_EMISSAO", "Data Emissão"}, {"DATA_CHEGADA", "Data Chegada"}, {"CODIGO_CLIENTE", "Cliente"},
             {"RAZAO_SOCIAL_CLIENTE", "Razão Social"}, {"CODIGO_REPRESENTANTE", "Agente"},
             {"RAZAO_SOCIAL_REPRESENTANTE", "Razão Social"}, {"SITUACAO_PEDIDO", "Situação"}})
        DBGrid1->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    ClientLayout()->addWidget(DBGrid1, 1);
}

TF_Faturamento_Detalhe::~TF_Faturamento_Detalhe()
{
    delete DS_Pedido;
    delete Q_Pedido;
}

void TF_Faturamento_Detalhe::FormShow(TObject *Sender)
{
    TF_Single_Form::FormShow(Sender);
    v_forma_faturamento = RetornaConfiguracao(QStringLiteral("forma_faturamento")).toString();
    b_volta_expedicao->setVisible(v_forma_faturamento == QStringLiteral("P"));
    Q_PedidoAfterScroll(Q_Pedido);
}

void TF_Faturamento_Detalhe::Q_PedidoAfterScroll(TDataSet *)
{
    if (!b_volta_expedicao->isVisibleTo(this) || !Q_Pedido->Active())
        return;
    b_volta_expedicao->SetEnabled(!Q_Pedido->IsEmpty() && Q_Pedido->FieldByName("SITUACAO")->AsString() != QStringLiteral("C")
                                  && Q_Pedido->FieldByName("EXPEDIDO")->AsInteger() != 0);
}

void TF_Faturamento_Detalhe::b_volta_expedicaoClick(TObject *)
{
    const qint64 pedido = Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
    if (!romaneio::VoltaParaExpedicao(pedido))
        return;
    Q_Pedido->Close();
    Q_Pedido->Open();
    Q_Pedido->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
    Q_PedidoAfterScroll(Q_Pedido);
}

TF_Faturamento_Consulta_Pedidos::TF_Faturamento_Consulta_Pedidos(QObject *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_Faturamento_Consulta_Pedidos"));
    SetCaption(QStringLiteral("Pedidos"));
    B_Sair->SetHint(QStringLiteral("Sair"));
    b_faturar = new TSpeedButton(ToolBar1, QStringLiteral("b_faturar"), QStringLiteral("&Faturar"));
    b_faturar->SetHint(QStringLiteral("Faturar Romaneio e gerar as Notas Fiscais"));
    b_faturar->OnClick = Handler(this, &TF_Faturamento_Consulta_Pedidos::b_faturarClick);
    Q_Pedidos = new TQuery(QStringLiteral("Q_Pedidos"));
    Q_Pedidos->SQL.SetText(QStringLiteral(
        "SELECT 1 AS sel, p.sequencial_pedido, p.sequencial_categoria_pedido, p.data_emissao, p.codigo_cliente, c.razao_social,"
        "       CASE p.situacao WHEN 'P' THEN 'Pendente' WHEN 'A' THEN 'Aprovado' WHEN 'F' THEN 'Faturado'"
        "                       WHEN 'C' THEN 'Cancelado' WHEN 'R' THEN 'Reprovado' END AS situacao,"
        "       r.razao_social AS agente"
        "  FROM erp_ven.pedido p"
        "  JOIN erp_ven.romaneio ro ON ro.sequencial_romaneio = p.sequencial_romaneio"
        "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente"
        "  LEFT JOIN erp_fin.representante r ON r.codigo_representante = p.codigo_representante"
        " WHERE coalesce(ro.sequencial_romaneio_mestre, ro.sequencial_romaneio) = :SEQUENCIAL_ROMANEIO"
        " ORDER BY p.sequencial_pedido"));
    DS_Pedidos = new TDataSource(Q_Pedidos);
    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Pedidos);
    for (const auto &[campo, titulo] : QList<std::pair<const char *, const char *>>{
             {"SEQUENCIAL_PEDIDO", "Pedidos"}, {"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria"}, {"CODIGO_CLIENTE", "Cliente"},
             {"RAZAO_SOCIAL", "Razão Social"}, {"DATA_EMISSAO", "Emissão"}, {"AGENTE", "Agente"}, {"SITUACAO", "Situação"}})
        DBGrid1->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo))->ReadOnly = true;
    ClientLayout()->addWidget(DBGrid1, 1);
}

TF_Faturamento_Consulta_Pedidos::~TF_Faturamento_Consulta_Pedidos()
{
    delete DS_Pedidos;
    delete Q_Pedidos;
}

void TF_Faturamento_Consulta_Pedidos::b_faturarClick(TObject *)
{
    romaneio::Faturamento *desk = romaneio::F_Faturamento();
    // Whether the run billed or stopped, the list is read again and the screen closes.
    try {
        if (desk && desk->faturar)
            desk->faturar();
    } catch (...) {
        Q_Pedidos->Close();
        Q_Pedidos->Open();
        B_Sair->Click();
        throw;
    }
    Q_Pedidos->Close();
    Q_Pedidos->Open();
    B_Sair->Click();
}
