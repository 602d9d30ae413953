#include "U_DevolucaoExportacaoProdutosManual.h"

#include "Buttons.h"
#include "DBGrids.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_NumEdit.h"
#include "U_PesquisaGlobal2.h"

#include <QBoxLayout>

QPointer<TF_DevolucaoExportacaoProdutosManual> F_DevolucaoExportacaoProdutosManual;

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
}  // namespace

TF_DevolucaoExportacaoProdutosManual::TF_DevolucaoExportacaoProdutosManual(QObject *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_DevolucaoExportacaoProdutosManual"));
    SetCaption(U("Exportação dos Produtos Expedidos - Manual"));
    resize(760, 480);

    auto *topo = new QHBoxLayout;
    topo->addWidget(new TLabel(this, {}, QStringLiteral("Pedido")));
    EditPedido = new TNumEdit(this, QStringLiteral("EditPedido"));
    topo->addWidget(EditPedido);
    b_pedido = new TSpeedButton(this, QStringLiteral("b_pedido"), QStringLiteral("..."));
    topo->addWidget(b_pedido);
    Label4 = new TLabel(this, QStringLiteral("Label4"), QStringLiteral("-"));
    topo->addWidget(Label4, 1);
    ClientLayout()->addLayout(topo);

    Q_Item_Pedido.SetName(QStringLiteral("Q_Item_Pedido"));
    Q_Item_Pedido.SQL.SetText(QStringLiteral(
        "SELECT p.codigo_produto, p.nome AS descricao, i.sequencial_item_pedido, i.quantidade_expedido,\n"
        "       i.quantidade_peso, i.quantidade_faturar\n"
        "  FROM erp_ven.item_pedido i JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto\n"
        " WHERE i.sequencial_pedido = :sequencial_pedido\n"
        " ORDER BY p.codigo_produto"));
    Q_Item_Pedido.SetCachedUpdates(true);
    Upd_Item.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_ven.item_pedido SET quantidade_expedido = :QUANTIDADE_EXPEDIDO, quantidade_peso = :QUANTIDADE_PESO,\n"
        "       quantidade_faturar = :QUANTIDADE_EXPEDIDO\n"
        " WHERE sequencial_item_pedido = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    Q_Item_Pedido.SetUpdateObject(&Upd_Item);
    DS_Item_Pedido.SetDataSet(&Q_Item_Pedido);
    // Rows cannot be added here.
    Q_Item_Pedido.AfterInsert = [this](TDataSet *) { Q_Item_Pedido.Cancel(); };
    Q_Item_Pedido.AfterPost = [this](TDataSet *) {
        TTransactionScope transacao(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
        Q_Item_Pedido.ApplyUpdates();
        transacao.Commit();
        Q_Item_Pedido.CommitUpdates();
    };

    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(&DS_Item_Pedido);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_PRODUTO"), U("Código"))->ReadOnly = true;
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Produto"))->ReadOnly = true;
    DBGrid1->AddColumn(QStringLiteral("QUANTIDADE_EXPEDIDO"), QStringLiteral("Quantidade"))->DisplayFormat =
        QStringLiteral(",0.00");
    DBGrid1->AddColumn(QStringLiteral("QUANTIDADE_PESO"), QStringLiteral("Peso"))->DisplayFormat = QStringLiteral(",0.00");
    ClientLayout()->addWidget(DBGrid1, 1);

    EditPedido->OnExit = Handler(this, &TF_DevolucaoExportacaoProdutosManual::EditPedidoExit);
    EditPedido->OnKeyDown = [this](TObject *, WORD &key, TShiftState) {
        if (key == 114) {  // F3
            key = 0;
            b_pedido->Click();
        }
    };
    b_pedido->OnClick = Handler(this, &TF_DevolucaoExportacaoProdutosManual::b_pedidoClick);
    OnClose = Handler(this, &TF_DevolucaoExportacaoProdutosManual::FormClose);
}

TF_DevolucaoExportacaoProdutosManual::~TF_DevolucaoExportacaoProdutosManual()
{
    DBGrid1->SetDataSource(nullptr);
}

void TF_DevolucaoExportacaoProdutosManual::FormShow(TObject *Sender)
{
    TF_Single_Form::FormShow(Sender);
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT p.sequencial_pedido FROM erp_ven.pedido p\n"
        " WHERE p.sequencial_pedido IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)\n"
        " ORDER BY p.sequencial_pedido LIMIT 1"));
    q.Open();
    if (q.IsEmpty()) {
        EditPedido->SetValue(0);
        return;
    }
    EditPedido->SetValue(q.FieldByName(QStringLiteral("sequencial_pedido"))->AsFloat());
    EditPedidoExit(EditPedido);
}

void TF_DevolucaoExportacaoProdutosManual::EditPedidoExit(TObject *)
{
    if (Q_Item_Pedido.Active() && (Q_Item_Pedido.State() == dsEdit || Q_Item_Pedido.State() == dsInsert))
        Q_Item_Pedido.Post();
    const double pedido = EditPedido->Value();
    if (pedido <= 0)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT c.razao_social FROM erp_ven.pedido p JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
        " WHERE p.sequencial_pedido = :pedido"));
    q.ParamByName(QStringLiteral("pedido"))->SetAsFloat(pedido);
    q.Open();
    if (q.IsEmpty())
        return;
    const QString cliente = q.FieldByName(QStringLiteral("razao_social"))->AsString();
    Label4->SetCaption(cliente.isEmpty() ? QStringLiteral("-") : cliente);
    Q_Item_Pedido.Close();
    Q_Item_Pedido.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    Q_Item_Pedido.Open();
}

void TF_DevolucaoExportacaoProdutosManual::b_pedidoClick(TObject *)
{
    EditPedido->SetFocus();
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        U("SELECT p.sequencial_pedido AS \"Pedido\", p.data_emissao AS \"Data Emissão\", c.razao_social AS \"Cliente\"\n"
          "  FROM erp_ven.pedido p JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
          " WHERE p.sequencial_pedido IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)"),
        1, 1, 1, pgWordSearch);
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    EditPedido->SetValue(escolhido.toDouble());
    EditPedidoExit(EditPedido);
}

void TF_DevolucaoExportacaoProdutosManual::FormClose(TObject *, TCloseAction &)
{
    if (Q_Item_Pedido.Active() && Q_Item_Pedido.State() == dsEdit)
        Q_Item_Pedido.Post();
}
