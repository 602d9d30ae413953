#include "U_ExportacaoProdutosExpedidos.h"

#include "Buttons.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "TransferenciaCaixas.h"
#include "U_NumEdit.h"
#include "U_PesquisaGlobal2.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <algorithm>
#include <memory>

QPointer<TF_ExportacaoProdutosExpedidos> F_ExportacaoProdutosExpedidos;

using namespace devolucao;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

const char *const kPerguntaSelecionadas =
    "Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?";
const char *const kPerguntaTodas =
    "Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?";

bool Confirma(const char *pergunta)
{
    return MessageBox(U(pergunta), U(".:: Confirmação ::."), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

[[noreturn]] void Erro(const QString &texto)
{
    MessageDlg(texto, mtError, TMsgDlgButtons{mbOK});
    Abort();
}

TDBGrid *Grade(QWidget *pai, const QString &nome, TDataSource *ds)
{
    auto *g = new TDBGrid(pai, nome);
    g->SetDataSource(ds);
    g->SetOptions(g->Options() << dgRowSelect << dgMultiSelect);
    g->AddColumn(QStringLiteral("NUMERO_CAIXA"), U("Número Caixa"));
    g->AddColumn(QStringLiteral("PRODUTO"), QStringLiteral("Produto"));
    g->AddColumn(QStringLiteral("DATA_PRODUCAO"), U("Data Produção"));
    g->AddColumn(QStringLiteral("PESO"), QStringLiteral("Peso"))->DisplayFormat = QStringLiteral("##,###,##0.0");
    g->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"));
    g->AddColumn(QStringLiteral("CODIGO_SIF"), QStringLiteral("SIF"));
    g->AddColumn(QStringLiteral("ID_ITEM_PEDIDO_LOTE"), QStringLiteral("Seq Item Lote"));
    return g;
}

// The item of an order with a product code (0: any item) on one site: its description and key.
struct ItemPedido {
    bool achado = false;
    QString descricao;
    double item = 0;
};

ItemPedido LeItem(const QString &banco, double pedido, double codigo, bool juncaoExterna)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(banco);
    q->SQL.SetText(juncaoExterna
        ? QStringLiteral("SELECT x.nome AS descricao, x.sequencial_item_pedido FROM erp_ven.pedido p\n"
                         "  LEFT JOIN (SELECT i.sequencial_pedido, i.sequencial_item_pedido, r.nome FROM erp_ven.item_pedido i\n"
                         "               JOIN erp_ven.produto r ON r.sequencial_produto = i.sequencial_produto\n"
                         "              WHERE CAST(:codigo AS bigint) = 0 OR r.codigo_produto = CAST(:codigo AS bigint)::text) x\n"
                         "    ON x.sequencial_pedido = p.sequencial_pedido\n"
                         " WHERE p.sequencial_pedido = :pedido\n"
                         " ORDER BY x.sequencial_item_pedido LIMIT 1")
        : QStringLiteral("SELECT r.nome AS descricao, i.sequencial_item_pedido FROM erp_ven.item_pedido i\n"
                         "  JOIN erp_ven.produto r ON r.sequencial_produto = i.sequencial_produto\n"
                         " WHERE i.sequencial_pedido = :pedido\n"
                         "   AND (CAST(:codigo AS bigint) = 0 OR r.codigo_produto = CAST(:codigo AS bigint)::text)\n"
                         " ORDER BY i.sequencial_item_pedido LIMIT 1"));
    q->ParamByName(QStringLiteral("pedido"))->SetAsFloat(pedido);
    q->ParamByName(QStringLiteral("codigo"))->SetAsFloat(codigo);
    q->Open();
    ItemPedido r;
    if (!q->IsEmpty()) {
        r.achado = true;
        r.descricao = q->FieldByName(QStringLiteral("descricao"))->AsString();
        r.item = q->FieldByName(QStringLiteral("sequencial_item_pedido"))->AsFloat();
    }
    return r;
}

// Runs the word-search lookup; the chosen first column goes into `campo` and its exit runs.
void Pesquisa(TNumEdit *campo, const QString &sql, const TValoresParametros &parametros)
{
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch, parametros);
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    campo->SetValue(escolhido.toDouble());
    if (campo->OnExit)
        campo->OnExit(campo);
}

}  // namespace

TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(QObject *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_ExportacaoProdutosExpedidos"));
    SetCaption(U("Exportação de Produtos Expedidos"));
    resize(1200, 640);

    Q_Origem = new TQuery(QStringLiteral("Q_Origem"));
    Q_Destino = new TQuery(QStringLiteral("Q_Destino"));
    DS_Origem = new TDataSource(Q_Origem);
    DS_Destino = new TDataSource(Q_Destino);
    for (TQuery *q : {Q_Origem, Q_Destino}) {
        q->AfterOpen = [this](TDataSet *) { AtualizarBotoesTransferencia(); };
        q->AfterScroll = [this](TDataSet *) { AtualizarBotoesTransferencia(); };
    }

    auto monta = [this](TGroupBox *&gb, const QString &titulo, TNumEdit *&pedido, TSpeedButton *&psqPedido,
                        TLabel *&lblPedido, TNumEdit *&item, TSpeedButton *&psqItem, TLabel *&lblItem,
                        TDBGrid *&grade, TDataSource *ds, const QString &sufixo, const QString &nomePedido,
                        const QString &nomeItem, const QString &nomeLblItem, const QString &nomePsqItem) {
        gb = new TGroupBox(this, QStringLiteral("gb") + sufixo, titulo);
        auto *lay = new QGridLayout(gb);
        pedido = new TNumEdit(gb, nomePedido);
        psqPedido = new TSpeedButton(gb, QStringLiteral("btnPsqPed") + sufixo, QStringLiteral("..."));
        lblPedido = new TLabel(gb, QStringLiteral("lblPedido") + sufixo, QStringLiteral("-"));
        item = new TNumEdit(gb, nomeItem);
        psqItem = new TSpeedButton(gb, nomePsqItem, QStringLiteral("..."));
        lblItem = new TLabel(gb, nomeLblItem, U("<Todos>"));
        grade = Grade(gb, QStringLiteral("cxGrid") + sufixo, ds);
        lay->addWidget(new TLabel(gb, {}, QStringLiteral("Pedido")), 0, 0);
        lay->addWidget(pedido, 0, 1);
        lay->addWidget(psqPedido, 0, 2);
        lay->addWidget(lblPedido, 0, 3);
        lay->addWidget(new TLabel(gb, {}, QStringLiteral("Item")), 1, 0);
        lay->addWidget(item, 1, 1);
        lay->addWidget(psqItem, 1, 2);
        lay->addWidget(lblItem, 1, 3);
        lay->addWidget(grade, 2, 0, 1, 4);
        lay->setColumnStretch(3, 1);
        for (TNumEdit *campo : {pedido, item}) {
            TSpeedButton *botao = campo == pedido ? psqPedido : psqItem;
            campo->OnKeyDown = [botao](TObject *, WORD &key, TShiftState) {
                if (key == 114) {  // F3
                    key = 0;
                    botao->Click();
                }
            };
        }
    };
    monta(gbOrigem, QStringLiteral(" Origem "), nedtPedOrigem, btnPsqPedOrigem, lblPedidoOrigem, Edt_ItemOrigem,
          b_item_origem, lb_ItemOrigem, cxGridOrigem, DS_Origem, QStringLiteral("Origem"),
          QStringLiteral("nedtPedOrigem"), QStringLiteral("Edt_ItemOrigem"), QStringLiteral("lb_ItemOrigem"),
          QStringLiteral("b_item_origem"));
    monta(gbDestino, QStringLiteral(" Destino "), nedtPedDestino, btnPsqPedDestino, lblPedidoDestino, Edt_ItemDestino,
          b_item_destino, Lb_ItemDestino, cxGridDestino, DS_Destino, QStringLiteral("Destino"),
          QStringLiteral("nedtPedDestino"), QStringLiteral("Edt_ItemDestino"), QStringLiteral("Lb_ItemDestino"),
          QStringLiteral("b_item_destino"));

    pnlBotoes = new TPanel(this, QStringLiteral("pnlBotoes"));
    auto *colunas = new QVBoxLayout(pnlBotoes);
    btnOrigemDestino = new TSpeedButton(pnlBotoes, QStringLiteral("btnOrigemDestino"), QStringLiteral(">"));
    btnOrigemDestinoTodos = new TSpeedButton(pnlBotoes, QStringLiteral("btnOrigemDestinoTodos"), QStringLiteral(">>"));
    btnDestinoOrigem = new TSpeedButton(pnlBotoes, QStringLiteral("btnDestinoOrigem"), QStringLiteral("<"));
    btnDestinoOrigemTodos = new TSpeedButton(pnlBotoes, QStringLiteral("btnDestinoOrigemTodos"), QStringLiteral("<<"));
    btnOrigemDestino->setToolTip(QStringLiteral("Insere o registro selecionado"));
    btnOrigemDestinoTodos->setToolTip(QStringLiteral("Insere todos registros"));
    btnDestinoOrigem->setToolTip(QStringLiteral("Retorna o registro selecionado"));
    btnDestinoOrigemTodos->setToolTip(QStringLiteral("Retorna todos registros"));
    colunas->addStretch();
    for (TSpeedButton *b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos})
        colunas->addWidget(b);
    colunas->addStretch();

    auto *corpo = new QHBoxLayout;
    corpo->addWidget(gbOrigem, 1);
    corpo->addWidget(pnlBotoes);
    corpo->addWidget(gbDestino, 1);
    ClientLayout()->addLayout(corpo, 1);

    nedtPedOrigem->OnExit = Handler(this, &TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit);
    nedtPedDestino->OnExit = Handler(this, &TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit);
    Edt_ItemOrigem->OnExit = Handler(this, &TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit);
    Edt_ItemDestino->OnExit = Handler(this, &TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit);
    btnPsqPedOrigem->OnClick = Handler(this, &TF_ExportacaoProdutosExpedidos::btnPsqPedOrigemClick);
    btnPsqPedDestino->OnClick = Handler(this, &TF_ExportacaoProdutosExpedidos::btnPsqPedDestinoClick);
    b_item_origem->OnClick = Handler(this, &TF_ExportacaoProdutosExpedidos::b_item_origemClick);
    b_item_destino->OnClick = Handler(this, &TF_ExportacaoProdutosExpedidos::b_item_destinoClick);
    btnOrigemDestino->OnClick = Handler(this, &TF_ExportacaoProdutosExpedidos::btnOrigemDestinoClick);
    btnOrigemDestinoTodos->OnClick = Handler(this, &TF_ExportacaoProdutosExpedidos::btnOrigemDestinoTodosClick);
    btnDestinoOrigem->OnClick = Handler(this, &TF_ExportacaoProdutosExpedidos::btnDestinoOrigemClick);
    btnDestinoOrigemTodos->OnClick = Handler(this, &TF_ExportacaoProdutosExpedidos::btnDestinoOrigemTodosClick);
    OnClose = Handler(this, &TF_ExportacaoProdutosExpedidos::FormClose);
}

TF_ExportacaoProdutosExpedidos::~TF_ExportacaoProdutosExpedidos()
{
    delete DS_Origem;
    delete DS_Destino;
    delete Q_Origem;
    delete Q_Destino;
}

void TF_ExportacaoProdutosExpedidos::AtualizarBotoesTransferencia()
{
    const bool origemAberta = Q_Origem->Active(), destinoAberto = Q_Destino->Active();
    const bool origemComCaixas = origemAberta && !Q_Origem->IsEmpty();
    const bool destinoComCaixas = destinoAberto && !Q_Destino->IsEmpty();
    btnOrigemDestino->SetEnabled(origemComCaixas && destinoAberto);
    btnOrigemDestinoTodos->SetEnabled(origemComCaixas && destinoAberto);
    btnDestinoOrigem->SetEnabled(destinoComCaixas && origemAberta);
    btnDestinoOrigemTodos->SetEnabled(destinoComCaixas && origemAberta);
}

void TF_ExportacaoProdutosExpedidos::AbreGrade(TQuery *q, double pedido, double codigoProduto, const QString &link)
{
    q->Close();
    ResolvePendentesSiteCentralSePossivel();  // a killed move's leftover settled before the boxes show
    q->SetDatabaseName(BancoDoLink(link));
    q->SQL.SetText(SqlCaixasDoPedido());
    q->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    q->ParamByName(QStringLiteral("codigo_produto"))->SetAsFloat(codigoProduto);
    q->Open();
}

void TF_ExportacaoProdutosExpedidos::ReabreGrades()
{
    for (TQuery *q : {Q_Origem, Q_Destino})
        if (q->Active()) {
            q->Close();
            q->Open();
        }
    AtualizarBotoesTransferencia();
}

void TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit(TObject *)
{
    const double pedido = nedtPedOrigem->Value();
    if (pedido > 0 && pedido != pedidoOrigemAntigo) {
        Q_Origem->Close();
        link_PedidoOrigem.clear();
        QString cliente;
        // A returned order has been invoiced: the goods-return wizard moves its boxes as well.
        link_PedidoOrigem = LocalizaPedido(pedido, executandoCancelamentoNFe || executandoDevolucao, false, &cliente);
        if (link_PedidoOrigem.isEmpty()) {
            lblPedidoOrigem->SetCaption(QString());
            MessageDlg(U("Pedido Inexistente ou já Faturado!"), mtError, TMsgDlgButtons{mbOK});
            if (isVisible())
                nedtPedOrigem->SetFocus();
            Abort();
        }
        lblPedidoOrigem->SetCaption(cliente);
    } else if (pedido <= 0) {
        lblPedidoOrigem->SetCaption(QStringLiteral("-"));
    }
    pedidoOrigemAntigo = pedido;
}

void TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit(TObject *)
{
    const double pedido = nedtPedDestino->Value();
    if (pedido > 0 && pedido != pedidoDestinoAntigo) {
        Q_Destino->Close();
        link_PedidoDestino.clear();
        QString cliente;
        link_PedidoDestino = LocalizaPedido(pedido, false, true, &cliente);
        if (link_PedidoDestino.isEmpty()) {
            lblPedidoDestino->SetCaption(QString());
            MessageDlg(U("Pedido Inexistente, Cancelado ou já Faturado!"), mtError, TMsgDlgButtons{mbOK});
            if (isVisible())
                nedtPedDestino->SetFocus();
            Abort();
        }
        lblPedidoDestino->SetCaption(cliente);
    } else if (pedido <= 0) {
        lblPedidoDestino->SetCaption(QStringLiteral("-"));
    }
    if (pedido > 0 && pedido == nedtPedOrigem->Value())
        Erro(U("Pedido de Origem e Destino iguais, verifique!"));
    pedidoDestinoAntigo = pedido;
}

void TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit(TObject *)
{
    const double pedido = nedtPedOrigem->Value();
    if (pedido <= 0)
        return;
    const double codigo = Edt_ItemOrigem->Value();
    QString link = kLinkLocal;
    ItemPedido item = LeItem(BancoDoLink(kLinkLocal), pedido, codigo, false);
    if (!item.achado && !SiteCentral().isEmpty()) {
        link = kLinkRemoto;
        item = LeItem(BancoDoLink(kLinkRemoto), pedido, codigo, false);
    }
    auto recusa = [this](const char *texto) {
        lb_ItemOrigem->SetCaption(QString());
        MessageDlg(U(texto), mtError, TMsgDlgButtons{mbOK});
        if (isVisible())
            Edt_ItemOrigem->SetFocus();
        Abort();
    };
    if (!item.achado)
        recusa("Item Pedido inexistente!");
    if (codigo > 0) {
        lb_ItemOrigem->SetCaption(item.descricao);
        nSeqItemPedidoOrigem = item.item;
    } else {
        if (PedidoComComposto(pedido, link))
            recusa("O Pedido Origem possui itens com produto composto! É necessário transferir item a item!");
        if (PedidoComSimilar(pedido, link))
            recusa("O Pedido Origem possui itens com produto similar! É necessário transferir item a item!");
        lb_ItemOrigem->SetCaption(U("<Todos>"));
        nSeqItemPedidoOrigem = 0;
    }
    AbreGrade(Q_Origem, pedido, codigo, link);
    if (isVisible() && nedtPedDestino->Enabled())
        nedtPedDestino->SetFocus();
}

void TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit(TObject *)
{
    const double pedido = nedtPedDestino->Value();
    if (pedido <= 0)
        return;
    const double codigo = Edt_ItemDestino->Value();
    QString link = kLinkLocal;
    ItemPedido item = LeItem(BancoDoLink(kLinkLocal), pedido, codigo, true);
    if (!item.achado && !SiteCentral().isEmpty()) {
        link = kLinkRemoto;
        item = LeItem(BancoDoLink(kLinkRemoto), pedido, codigo, false);
        if (!item.achado) {
            Lb_ItemDestino->SetCaption(QString());
            MessageDlg(U("Item Pedido inexistente!"), mtError, TMsgDlgButtons{mbOK});
            if (isVisible())
                Edt_ItemDestino->SetFocus();
            Abort();
        }
    }
    if (codigo > 0) {
        Lb_ItemDestino->SetCaption(item.descricao);
        nSeqItemPedidoDestino = item.item;
    } else {
        Lb_ItemDestino->SetCaption(U("<Todos>"));
        nSeqItemPedidoDestino = 0;
    }
    AbreGrade(Q_Destino, pedido, codigo, link);
}

void TF_ExportacaoProdutosExpedidos::btnPsqPedOrigemClick(TObject *)
{
    if (isVisible())
        nedtPedOrigem->SetFocus();
    Pesquisa(nedtPedOrigem,
             U("SELECT p.sequencial_pedido AS \"Pedido\", p.numero_pedido AS \"Nr. Pedido\",\n"
               "       p.data_emissao AS \"Data Emissão\", c.razao_social AS \"Cliente\"\n"
               "  FROM erp_ven.pedido p JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
               " WHERE (p.situacao <> 'F' OR CAST(:CANCELAMENTO AS integer) = 1)"),
             {{QStringLiteral("CANCELAMENTO"), executandoCancelamentoNFe ? 1 : 0}});
}

void TF_ExportacaoProdutosExpedidos::btnPsqPedDestinoClick(TObject *)
{
    if (isVisible())
        nedtPedDestino->SetFocus();
    Pesquisa(nedtPedDestino,
             U("SELECT p.sequencial_pedido AS \"Pedido\", p.data_emissao AS \"Data Emissão\",\n"
               "       c.razao_social AS \"Cliente\"\n"
               "  FROM erp_ven.pedido p JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
               " WHERE p.situacao <> 'F'"),
             {});
}

namespace {
const char *const kSqlProdutosDoPedido =
    "SELECT CAST(r.codigo_produto AS bigint) AS \"Produto\", r.nome AS \"Descrição\"\n"
    "  FROM erp_ven.item_pedido i JOIN erp_ven.produto r ON r.sequencial_produto = i.sequencial_produto\n"
    " WHERE i.sequencial_pedido = :PEDIDO AND r.codigo_produto ~ '^[0-9]+$'";
}

void TF_ExportacaoProdutosExpedidos::b_item_origemClick(TObject *)
{
    if (isVisible())
        Edt_ItemOrigem->SetFocus();
    Pesquisa(Edt_ItemOrigem, U(kSqlProdutosDoPedido), {{QStringLiteral("PEDIDO"), nedtPedOrigem->Value()}});
}

void TF_ExportacaoProdutosExpedidos::b_item_destinoClick(TObject *)
{
    if (isVisible())
        Edt_ItemDestino->SetFocus();
    Pesquisa(Edt_ItemDestino, U(kSqlProdutosDoPedido), {{QStringLiteral("PEDIDO"), nedtPedDestino->Value()}});
}

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoClick(TObject *)
{
    nTodos = 0;
    if (!Confirma(kPerguntaSelecionadas))
        return;
    TransferirCaixasPedido(cxGridOrigem, false, nSeqItemPedidoDestino, nedtPedDestino->Value(), nedtPedOrigem->Value(),
                           link_PedidoOrigem, link_PedidoDestino);
}

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoTodosClick(TObject *)
{
    nTodos = 1;
    if (!executandoCancelamentoNFe && !Confirma(kPerguntaTodas))
        return;
    TransferirCaixasPedido(cxGridOrigem, true, nSeqItemPedidoDestino, nedtPedDestino->Value(), nedtPedOrigem->Value(),
                           link_PedidoOrigem, link_PedidoDestino);
}

void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemClick(TObject *)
{
    nTodos = 0;
    if (!Confirma(kPerguntaSelecionadas))
        return;
    TransferirCaixasPedido(cxGridDestino, false, nSeqItemPedidoOrigem, nedtPedOrigem->Value(), nedtPedDestino->Value(),
                           link_PedidoDestino, link_PedidoOrigem);
}

void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemTodosClick(TObject *)
{
    nTodos = 2;
    if (!executandoCancelamentoNFe && !Confirma(kPerguntaTodas))
        return;
    TransferirCaixasPedido(cxGridDestino, true, nSeqItemPedidoOrigem, nedtPedOrigem->Value(), nedtPedDestino->Value(),
                           link_PedidoDestino, link_PedidoOrigem);
}

void TF_ExportacaoProdutosExpedidos::TransferirCaixasPedido(TDBGrid *fonte, bool todos, double itemAlvo,
                                                            double pedidoAlvo, double pedidoFonte,
                                                            const QString &linkFonte, const QString &linkAlvo)
{
    TQuery *q = fonte == cxGridOrigem ? Q_Origem : Q_Destino;
    if (!q->Active() || q->IsEmpty()) {
        if (!vDesfazerTransferenciaPedido)
            Erro(U("Nenhum Registro encontrado para transferir !"));
        return;
    }
    if (Edt_ItemOrigem->Value() != 0 && Edt_ItemDestino->Value() == 0)
        Erro(U("Selecione o item de destino!"));

    // The chosen rows, in the order the user picked them.
    QList<int> linhas;
    if (todos) {
        for (int i = 0; i < q->RecordCount(); ++i)
            linhas << i + 1;
    } else if (QItemSelectionModel *sel = fonte->selectionModel()) {
        for (const QModelIndex &i : sel->selectedRows())
            linhas << i.row() + 1;
    }
    QList<Caixa> caixas;
    for (int recNo : linhas) {
        q->SetRecNo(recNo);
        Caixa c;
        c.idItemPedidoLote = q->FieldByName(QStringLiteral("ID_ITEM_PEDIDO_LOTE"))->AsLargeInt();
        c.sequencialItemPedido = q->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsLargeInt();
        c.numeroCaixa = q->FieldByName(QStringLiteral("NUMERO_CAIXA"))->AsString();
        c.produtoExpedido = q->FieldByName(QStringLiteral("PRODUTO_EXPEDIDO"))->AsLargeInt();
        c.produto = q->FieldByName(QStringLiteral("PRODUTO"))->AsString();
        caixas << c;
    }

    Movimento m;
    m.pedidoOrigem = pedidoFonte;
    m.pedidoDestino = pedidoAlvo;
    m.linkOrigem = linkFonte;
    m.linkDestino = linkAlvo;
    m.itemDestino = itemAlvo;
    m.devolucao = executandoDevolucao;
    m.cancelamento = executandoCancelamentoNFe;
    ResultadoMovimento r;
    try {
        r = devolucao::TransferirCaixasPedido(m, caixas);
    } catch (const Exception &e) {
        ReabreGrades();
        Erro(e.Message());
    }
    ReabreGrades();
    fonte->clearSelection();
    if (!r.produtosFaltantes.isEmpty())
        MessageDlg(r.produtosFaltantes, mtInformation, TMsgDlgButtons{mbOK});
}

void TF_ExportacaoProdutosExpedidos::DefineHabilitacao(bool habilitado)
{
    for (TControlBase *c : std::initializer_list<TControlBase *>{
             nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino, gbOrigem, gbDestino, pnlBotoes,
             btnDestinoOrigemTodos, btnDestinoOrigem, btnOrigemDestinoTodos, b_item_origem, b_item_destino})
        c->SetEnabled(habilitado);
    btnPsqPedOrigem->SetEnabled(false);
    btnPsqPedDestino->SetEnabled(false);
}

void TF_ExportacaoProdutosExpedidos::FormShow(TObject *Sender)
{
    TF_Single_Form::FormShow(Sender);
    for (TSpeedButton *b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos})
        b->SetEnabled(false);
    if (nedtPedOrigem->Value() > 0) {
        nedtPedOrigemExit(nedtPedOrigem);
        nedtPedOrigem->SetEnabled(false);
    }
    if (nedtPedDestino->Value() > 0) {
        nedtPedDestinoExit(nedtPedDestino);
        nedtPedDestino->SetEnabled(false);
    }
    if (!executandoCancelamentoNFe || vDesfazerTransferenciaPedido)
        return;
    if (!vSimilarComposicao) {
        Edt_ItemOrigem->SetEnabled(true);
        Edt_ItemOrigemExit(Edt_ItemOrigem);
        Edt_ItemDestino->SetEnabled(true);
        Edt_ItemDestinoExit(Edt_ItemDestino);
        btnOrigemDestinoTodos->SetEnabled(true);
        if (Q_Origem->Active() && !Q_Origem->IsEmpty())
            btnOrigemDestinoTodosClick(btnOrigemDestinoTodos);
    }
    DefineHabilitacao(vSimilarComposicao);
}

void TF_ExportacaoProdutosExpedidos::FormClose(TObject *, TCloseAction &)
{
    vFinalizadaTransferencia = false;
    const double origem = nedtPedOrigem->Value();
    if (!executandoCancelamentoNFe || origem <= 0)
        return;
    const QString link = link_PedidoOrigem.isEmpty() ? LocalizaPedido(origem, true, false) : link_PedidoOrigem;
    vFinalizadaTransferencia = TransferenciaFinalizada(origem, link, vSimilarComposicao);
}

void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double AOrigem, double ADestino)
{
    if (AOrigem == 0 || ADestino == 0)
        return;
    executandoCancelamentoNFe = true;
    nedtPedOrigem->SetValue(AOrigem);
    nedtPedDestino->SetValue(ADestino);
    Edt_ItemOrigem->SetValue(0);
    Edt_ItemDestino->SetValue(0);
    vSimilarComposicao = PedidoComCompostoOuSimilar(AOrigem, LocalizaPedido(AOrigem, true, false));
    if (!vDesfazerTransferenciaPedido)
        ShowModal();
}

bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino)
{
    if (AOrigem == 0 || ADestino == 0)
        return true;
    vDesfazerTransferenciaPedido = true;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    SetarPedidoOrigemDestino(AOrigem, ADestino);
    QString erro, faltantes;
    const bool ok = DesfazerTransferencia(AOrigem, ADestino, &erro, &faltantes);
    if (!ok)
        MessageDlg(erro, mtError, TMsgDlgButtons{mbOK});
    else if (!faltantes.isEmpty())
        MessageDlg(faltantes, mtInformation, TMsgDlgButtons{mbOK});
    return ok;
}
