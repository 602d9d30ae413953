#include "U_DevolucaoDigitacaoPedido.h"
#include "U_AprovacaoTituloPagarDetalhe.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "Format.h"
#include "TField.h"
#include "U_DevolucaoMercadoria.h"
#include "U_DevolucaoMercadoriaAssistente.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_DataSet.h"
#include "U_ERP_Sessao.h"
#include "U_PesquisaGlobal2.h"
#include "ComCtrls.h"
#include "Forms.h"

#include <QBoxLayout>
#include <QFormLayout>

#include <cmath>
#include <initializer_list>
#include <utility>

QPointer<TF_DevolucaoDigitacaoPedido> F_DevolucaoDigitacaoPedido;

using namespace devolucao;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Columns of the item grid.
enum ColunaItem {
    kProduto, kDescricao, kValidade, kQuantidade, kUnidade, kUnitario, kTotal,
    // The billing criterion, shown only for companies that bill by it.
    kUnidadeFaturamento, kQuantidadeFaturamento, kValorFaturamento
};

// Two decimals, halves to the even neighbour.
double R(double x) { return std::nearbyint(x * 100.0) / 100.0; }

TField *F(TDataSet *d, const char *nome) { return d->FieldByName(QString::fromLatin1(nome)); }

QVariant Valor(TDataSet *d, const char *nome)
{
    TField *f = F(d, nome);
    return f->IsNull() ? QVariant() : f->AsVariant();
}

std::unique_ptr<TQuery> Abre(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> parametros)
{
    auto q = std::make_unique<TQuery>();
    q->SQL.SetText(sql);
    for (const auto &[nome, valor] : parametros)
        if (TParam *p = q->Params.FindParam(QString::fromLatin1(nome)))
            p->SetAsVariant(valor);
    q->Open();
    return q;
}

void Executa(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> parametros)
{
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : parametros)
        if (TParam *p = q.Params.FindParam(QString::fromLatin1(nome)))
            p->SetAsVariant(valor);
    q.ExecSQL();
}

[[noreturn]] void RecusaMsg(const QString &texto, TMsgDlgType tipo)
{
    MessageDlg(texto, tipo, TMsgDlgButtons{mbOK}, 0);
    Abort();
}

TDevolucaoMercadoria *Devolucao() { return F_DevolucaoMercadoria; }

// The customer's credit: the same credit figures of the finance package the sales order entry
// shows (limit, debt, orders still pending), the balance without the order being entered.
const char *const kSqlCreditoCliente =
    "SELECT /*PRG #5122*/ x.limite_credito, x.limite_debito,\n"
    "       x.limite_credito - x.limite_debito - x.pedidos_pendentes AS saldo,\n"
    "       coalesce(c.limite_pedido, 0) AS limite_pedido, s.descricao\n"
    "  FROM erp_fin.cliente c\n"
    " CROSS JOIN LATERAL (SELECT coalesce(erp_fin.pkg_cliente__limite_credito(c.codigo_cliente), 0) AS limite_credito,\n"
    "                            coalesce(erp_fin.pkg_cliente__valor_debito(c.codigo_cliente), 0) AS limite_debito,\n"
    "                            coalesce(erp_fin.pkg_cliente__pedidos_pendentes(c.codigo_cliente, :codigo_empresa,\n"
    "                                     :sequencial_pedido), 0) AS pedidos_pendentes) x\n"
    "  LEFT JOIN erp_fin.situacao_cliente s ON s.codigo_situacao_cliente = c.codigo_situacao_cliente\n"
    " WHERE c.codigo_cliente = :CODIGO_CLIENTE";

const char *const kSqlItens =
    "SELECT /*PRG #5122*/ i.sequencial_item_pedido, i.sequencial_produto, i.sequencial_pedido, i.quantidade,\n"
    "       i.valor_unitario, i.valor_unitario_tabela, i.acrescimo_financeiro, i.desconto, i.data_validade,\n"
    "       i.modo_embarque, i.preco_custo, i.expedido AS expedido_item, i.rotulo, i.quantidade_faturamento,\n"
    "       i.unidade_medida_faturamento, i.valor_unitario_faturamento, i.peso_minimo_negociado,\n"
    "       i.valor_unitario_minimo,\n"
    "       CASE i.tipo_unidade_medida WHEN 'U' THEN 'UN' WHEN 'P' THEN 'KG' ELSE i.tipo_unidade_medida END\n"
    "         AS tipo_unidade_medida,\n"
    "       CASE WHEN i.tipo_unidade_medida = 'U' THEN 'UNIDADE' ELSE 'QUILOS' END AS desc_unidade,\n"
    "       p.codigo_produto, p.nome, p.sequencial_linha, p.peso_bruto, p.peso_liquido,\n"
    "       round(CASE WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade * p.peso_liquido * i.valor_unitario\n"
    "                  ELSE i.quantidade * i.valor_unitario END, 2) AS valor_total,\n"
    "       (SELECT count(*) FROM erp_ven.item_pedido_lote l WHERE l.sequencial_item_pedido = i.sequencial_item_pedido\n"
    "           AND l.sequencial_produto = i.sequencial_produto) AS expedido\n"
    "  FROM erp_ven.item_pedido i JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto\n"
    " WHERE i.sequencial_pedido = :SEQUENCIAL_PEDIDO AND i.sequencial_item_pedido > 0\n"
    " ORDER BY i.sequencial_item_pedido";

}  // namespace

TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(QObject *AOwner) : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_DevolucaoDigitacaoPedido"));
    SetCaption(U("Digitação Pedido"));
    resize(1000, 640);

    // Header fields on the left, the customer's credit on the right.
    auto *cabecalho = new QHBoxLayout;
    auto *form = new QFormLayout;
    form->setVerticalSpacing(3);
    cabecalho->addLayout(form, 3);
    auto botaoPesquisa = [&](const char *nome) { return new TSpeedButton(this, QString::fromLatin1(nome), QStringLiteral("...")); };
    auto linha = [&](TDBEdit *e, TSpeedButton *b, TLabel **descricao) {
        auto *h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        e->setMaximumWidth(110);
        h->addWidget(e);
        h->addWidget(b);
        if (descricao) {
            *descricao = new TLabel(this);
            h->addWidget(*descricao, 1);
        } else {
            h->addStretch(1);
        }
        return h;
    };
    auto campo = [&](const char *nome, const char *rotulo, TSpeedButton *b, TLabel **descricao) {
        auto *e = new TDBEdit(this, QString::fromLatin1(nome));
        form->addRow(U(rotulo), linha(e, b, descricao));
        return e;
    };
    auto painel = [&](const char *nome, const char *rotulo, TDBEdit **e, const char *nomeEdit, TSpeedButton *b,
                      TLabel **descricao) {
        auto *p = new TPanel(this, QString::fromLatin1(nome));
        auto *h = new QHBoxLayout(p);
        h->setContentsMargins(0, 0, 0, 0);
        auto *r = new TLabel(this, {}, U(rotulo));
        r->setMinimumWidth(120);
        h->addWidget(r);
        *e = new TDBEdit(this, QString::fromLatin1(nomeEdit));
        h->addLayout(linha(*e, b, descricao), 1);
        form->addRow(p);
        return p;
    };
    SpeedButton1 = botaoPesquisa("SpeedButton1");
    DBEdit2 = campo("DBEdit2", "Empresa", SpeedButton1, &L_Empresa);
    b_Cliente = botaoPesquisa("b_Cliente");
    DBEdit4 = campo("DBEdit4", "Cliente", b_Cliente, &L_Cliente);
    b_representante = botaoPesquisa("b_representante");
    DBEdit1 = campo("DBEdit1", "Agente", b_representante, &L_Representante);
    b_EquipeVenda = botaoPesquisa("b_EquipeVenda");
    Panel_EquipeVenda = painel("Panel_EquipeVenda", "Equipe de Venda", &dbEquipeVenda, "dbEquipeVenda", b_EquipeVenda,
                               &L_EquipeVenda);
    SpeedButton2 = botaoPesquisa("SpeedButton2");
    Panel_RegiaoVenda = painel("Panel_RegiaoVenda", "Região de Venda", &DBEdit7, "DBEdit7", SpeedButton2, &L_Regiao);
    b_secao = botaoPesquisa("b_secao");
    Panel_Secao = painel("Panel_Secao", "Seção", &DBEdit9, "DBEdit9", b_secao, &L_Secao);
    B_Categoria = botaoPesquisa("B_Categoria");
    DBEdit3 = campo("DBEdit3", "Categoria", B_Categoria, &L_Categoria);
    B_TabelaPreco = botaoPesquisa("B_TabelaPreco");
    DBEdit5 = campo("DBEdit5", "Tabela de Preço", B_TabelaPreco, &L_Tabela);
    B_CondicaoPagamento = botaoPesquisa("B_CondicaoPagamento");
    DBEdit6 = campo("DBEdit6", "Condição de Pagamento", B_CondicaoPagamento, &L_Condicao);
    B_EspeciePagamento = botaoPesquisa("B_EspeciePagamento");
    DBEdit11 = campo("DBEdit11", "Espécie de Pagamento", B_EspeciePagamento, &L_Especie);
    {
        auto *h = new QHBoxLayout;
        CheckBox1 = new TCheckBox(this, QStringLiteral("CheckBox1"), QStringLiteral("Data Entrega"));
        DBDateEdit1 = new TDBDateEdit(this, QStringLiteral("DBDateEdit1"));
        DBDateEdit1->setMaximumWidth(110);
        h->addWidget(CheckBox1);
        h->addWidget(DBDateEdit1);
        h->addStretch(1);
        form->addRow(h);
    }

    auto *credito = new TGroupBox(this, QStringLiteral("GroupBox_Credito"), U("Situação do Cliente"));
    {
        auto *f = new QFormLayout(credito);
        auto valor = [&](const char *nome, const char *rotulo) {
            auto *l = new TLabel(this, QString::fromLatin1(nome));
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            f->addRow(U(rotulo), l);
            return l;
        };
        L_LimiteCredito = valor("L_LimiteCredito", "Limite Crédito");
        L_Debito = valor("L_Debito", "Débito");
        L_Saldo = valor("L_Saldo", "Saldo");
        L_LimitePedido = valor("L_LimitePedido", "Limite p/ Pedido");
        L_SituacaoCliente = new TLabel(this, QStringLiteral("L_SituacaoCliente"));
        f->addRow(L_SituacaoCliente);
    }
    cabecalho->addWidget(credito, 1, Qt::AlignTop);
    ClientLayout()->addLayout(cabecalho);

    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    TabProdutos = new TTabSheet(PageControl1, QStringLiteral("TabProdutos"), QStringLiteral("&Produtos"));
    TabObservacoes = new TTabSheet(PageControl1, QStringLiteral("TabObservacoes"), U("&Observações"));
    TabDescontos = new TTabSheet(PageControl1, QStringLiteral("TabDescontos"), QStringLiteral("Descontos"));
    ClientLayout()->addWidget(PageControl1, 1);
    {
        auto *h = new QHBoxLayout(TabObservacoes);
        auto memo = [&](QWidget *m, const QString &titulo) {
            auto *g = new TGroupBox(TabObservacoes, {}, titulo);
            (new QVBoxLayout(g))->addWidget(m);
            h->addWidget(g);
        };
        DBMemo1 = new TDBMemo(this, QStringLiteral("DBMemo1"));
        DBMemo2 = new TDBMemo(this, QStringLiteral("DBMemo2"));
        MemoRomaneio = new TMemo(this, QStringLiteral("MemoRomaneio"));
        memo(DBMemo1, U(" Obs. Expedição "));
        memo(DBMemo2, QStringLiteral(" Obs. Faturamento "));
        memo(MemoRomaneio, QStringLiteral(" Obs. Romaneio "));
    }
    {
        auto *v = new QVBoxLayout(TabDescontos);
        auto desconto = [&](const char *nome, const char *rotulo, QWidget **linhaDesconto) {
            auto *w = new QWidget(TabDescontos);
            auto *h = new QHBoxLayout(w);
            h->setContentsMargins(0, 0, 0, 0);
            auto *r = new TLabel(this, {}, U(rotulo));
            r->setMinimumWidth(140);
            h->addWidget(r);
            auto *e = new TDBEdit(this, QString::fromLatin1(nome));
            e->setMaximumWidth(80);
            h->addWidget(e);
            h->addWidget(new TLabel(this, {}, QStringLiteral("%")));
            h->addStretch(1);
            v->addWidget(w);
            *linhaDesconto = w;
            return e;
        };
        DBEdit_DescontoPromocional = desconto("DBEdit_DescontoPromocional", "Desconto Promocional", &Linha_DescontoPromocional);
        DBEdit_DescontoEspecial = desconto("DBEdit_DescontoEspecial", "Desconto Especial", &Linha_DescontoEspecial);
        DBEdit_DescontoDuplicata = desconto("DBEdit_DescontoDuplicata", "Desconto Financeiro", &Linha_DescontoDuplicata);
        v->addStretch(1);
    }

    auto *produtos = new QVBoxLayout(TabProdutos);
    auto *botoes = new QHBoxLayout;
    b_adiciona = new TSpeedButton(this, QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona Itens"));
    b_Composicao = new TSpeedButton(this, QStringLiteral("b_Composicao"), U("&Composição"));
    b_Composicao->SetHint(U("Inclui Produto Composição"));
    SpeedButton4 = new TSpeedButton(this, QStringLiteral("SpeedButton4"), QStringLiteral("Exclui Item"));
    b_devolucao = new TSpeedButton(this, QStringLiteral("b_devolucao"), U("&Devolução"));
    b_devolucao->setVisible(false);  // only when opened from an order history
    b_devolucao->OnClick = Handler(this, &TF_DevolucaoDigitacaoPedido::b_devolucaoClick);
    L_ValorTotalPedido = new TLabel(this, QStringLiteral("L_ValorTotalPedido"));
    L_PesoTotalPedido = new TLabel(this, QStringLiteral("L_PesoTotalPedido"));
    botoes->addWidget(b_adiciona);
    botoes->addWidget(b_Composicao);
    botoes->addWidget(SpeedButton4);
    botoes->addWidget(b_devolucao);
    botoes->addStretch(1);
    botoes->addWidget(new TLabel(this, {}, QStringLiteral("Valor Total Pedido")));
    botoes->addWidget(L_ValorTotalPedido);
    botoes->addSpacing(16);
    botoes->addWidget(new TLabel(this, {}, QStringLiteral("Peso Total Pedido")));
    botoes->addWidget(L_PesoTotalPedido);

    Q_Item_Pedido.SetName(QStringLiteral("Q_Item_Pedido"));
    Q_Item_Pedido.SQL.SetText(QString::fromUtf8(kSqlItens));
    Q_Item_Pedido.SetCachedUpdates(true);
    UpdQ_Item_Pedido.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_ven.item_pedido SET quantidade = :QUANTIDADE, valor_unitario = :VALOR_UNITARIO,\n"
        "       valor_unitario_tabela = :VALOR_UNITARIO_TABELA, preco_custo = :PRECO_CUSTO,\n"
        "       tipo_unidade_medida = :TIPO_UNIDADE_MEDIDA, valor_unitario_faturamento = :VALOR_UNITARIO_FATURAMENTO,\n"
        "       unidade_medida_faturamento = :UNIDADE_MEDIDA_FATURAMENTO, quantidade_faturamento = :QUANTIDADE_FATURAMENTO,\n"
        "       peso_minimo_negociado = :PESO_MINIMO_NEGOCIADO, valor_unitario_minimo = :VALOR_UNITARIO_MINIMO\n"
        " WHERE sequencial_item_pedido = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    UpdQ_Item_Pedido.DeleteSQL.SetText(
        QStringLiteral("DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    Q_Item_Pedido.SetUpdateObject(&UpdQ_Item_Pedido);
    DS_Item_Pedido.SetDataSet(&Q_Item_Pedido);
    Q_Item_Pedido.AfterInsert = [](TDataSet *) { Abort(); };  // items come only from the return
    Q_Item_Pedido.BeforePost = [this](TDataSet *d) { Q_Item_PedidoBeforePost(d); };
    Q_Item_Pedido.AfterPost = [this](TDataSet *d) { Q_Item_PedidoAfterPost(d); };

    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(&DS_Item_Pedido);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"))->ReadOnly = true;
    DBGrid1->AddColumn(QStringLiteral("NOME"), U("Descrição"))->ReadOnly = true;
    DBGrid1->AddColumn(QStringLiteral("DATA_VALIDADE"), QStringLiteral("Validade"))->ReadOnly = true;
    DBGrid1->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"))->DisplayFormat = QStringLiteral("###,##0.00");
    DBGrid1->AddColumn(QStringLiteral("TIPO_UNIDADE_MEDIDA"), QStringLiteral("Und"))->ReadOnly = true;
    DBGrid1->AddColumn(QStringLiteral("VALOR_UNITARIO"), U("Unitário"))->DisplayFormat = QStringLiteral("###,##0.00");
    auto *total = DBGrid1->AddColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Total"));
    total->ReadOnly = true;
    total->DisplayFormat = QStringLiteral("#,###,###,##0.00");
    DBGrid1->AddColumn(QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO"), QStringLiteral("Unidade Faturamento"));
    DBGrid1->AddColumn(QStringLiteral("QUANTIDADE_FATURAMENTO"), QStringLiteral("Quantidade Faturamento"))->DisplayFormat =
        QStringLiteral("###,##0.00");
    DBGrid1->AddColumn(QStringLiteral("VALOR_UNITARIO_FATURAMENTO"), U("Vr. Unitário Faturamento"))->DisplayFormat =
        QStringLiteral("###,##0.00");
    produtos->addWidget(DBGrid1, 1);
    produtos->addLayout(botoes);

    using W = TF_DevolucaoDigitacaoPedido;
    DBEdit2->OnExit = Handler(this, &W::DBEdit2Exit);
    DBEdit4->OnExit = Handler(this, &W::DBEdit4Exit);
    DBEdit1->OnExit = Handler(this, &W::DBEdit1Exit);
    DBEdit3->OnExit = Handler(this, &W::DBEdit3Exit);
    DBEdit5->OnExit = Handler(this, &W::DBEdit5Exit);
    DBEdit6->OnExit = Handler(this, &W::DBEdit6Exit);
    DBEdit11->OnExit = Handler(this, &W::DBEdit11Exit);
    b_adiciona->OnClick = Handler(this, &W::b_adicionaClick);
    b_Composicao->OnClick = Handler(this, &W::b_ComposicaoClick);
    SpeedButton4->OnClick = Handler(this, &W::SpeedButton4Click);
    DBEdit9->OnExit = Handler(this, &W::DBEdit9Exit);
    dbEquipeVenda->OnExit = Handler(this, &W::dbEquipeVendaExit);
    DBEdit7->OnExit = Handler(this, &W::DBEdit7Exit);
    CheckBox1->OnClick = Handler(this, &W::CheckBox1Click);
    SpeedButton1->OnClick = Handler(this, &W::SpeedButton1Click);
    b_secao->OnClick = Handler(this, &W::b_secaoClick);
    B_Categoria->OnClick = Handler(this, &W::B_CategoriaClick);
    B_TabelaPreco->OnClick = Handler(this, &W::B_TabelaPrecoClick);
    B_CondicaoPagamento->OnClick = Handler(this, &W::B_CondicaoPagamentoClick);
    B_EspeciePagamento->OnClick = Handler(this, &W::B_EspeciePagamentoClick);
    b_Cliente->OnClick = Handler(this, &W::B_ClienteClick);
    b_representante->OnClick = Handler(this, &W::b_representanteClick);
    b_EquipeVenda->OnClick = Handler(this, &W::b_EquipeVendaClick);
    SpeedButton2->OnClick = Handler(this, &W::SpeedButton2Click);
    // F3 in a field clicks its lookup (company, region, section and sales team only while their
    // button is enabled).
    const std::pair<TDBEdit *, TSpeedButton *> pesquisas[] = {
        {DBEdit2, SpeedButton1}, {DBEdit9, b_secao}, {DBEdit3, B_Categoria}, {DBEdit5, B_TabelaPreco},
        {DBEdit6, B_CondicaoPagamento}, {DBEdit11, B_EspeciePagamento}, {DBEdit4, b_Cliente}, {DBEdit1, b_representante},
        {dbEquipeVenda, b_EquipeVenda}, {DBEdit7, SpeedButton2}};
    for (const auto &[edit, botao] : pesquisas) {
        const bool soHabilitado = botao == SpeedButton1 || botao == SpeedButton2 || botao == b_secao || botao == b_EquipeVenda;
        edit->OnKeyDown = [this, edit = edit, botao = botao, soHabilitado](TObject *, WORD &key, TShiftState) {
            if (key == 114) {  // F3
                if (soHabilitado && !botao->Enabled())
                    return;
                key = 0;
                botao->Click();
            } else if (key == 27 && edit == DBEdit4) {  // Esc: on to the representative
                key = 0;
                DBEdit1->SetFocus();
            } else if (key == 13 && edit == DBEdit11) {  // Enter adds the returned items
                key = 0;
                b_adiciona->Click();
            }
        };
    }
    // The grid tells only the column entered: leaving the previous one runs first.
    DBGrid1->OnColEnter = [this](TObject *Sender) {
        const int entrou = DBGrid1->SelectedIndex();
        if (m_colunaAtual >= 0 && m_colunaAtual != entrou)
            DBGrid1ColExit(Sender);
        m_colunaAtual = entrou;
        DBGrid1ColEnter(Sender);
    };
    DBGrid1->OnKeyDown = [this](TObject *Sender, WORD &key, TShiftState shift) { DBGrid1KeyDown(Sender, key, shift); };
    // A character in the read-only "Und" column means only the unit: the grid must not search its
    // rows with it (that would move to another item and post this one).
    DBGrid1->OnKeyPress = [this](TObject *, QChar &ch) {
        if (DBGrid1->SelectedIndex() == kUnidade && ch.isLetterOrNumber())
            ch = QChar();
    };
    Q_Credito_Cliente.SetName(QStringLiteral("Q_Credito_Cliente"));
    Q_Credito_Cliente.SQL.SetText(QString::fromUtf8(kSqlCreditoCliente));
    b_adiciona->SetEnabled(true);  // until it has run
    b_Composicao->SetEnabled(false);
    FirstTabField = DBEdit2;
    efetivado = false;
    Historico_Pedido = false;
}

TF_DevolucaoDigitacaoPedido::~TF_DevolucaoDigitacaoPedido()
{
    DBGrid1->SetDataSource(nullptr);
    for (TDBEdit *e : {DBEdit2, DBEdit9, DBEdit3, DBEdit5, DBEdit6, DBEdit11, DBEdit4, DBEdit1, dbEquipeVenda, DBEdit7,
                       DBEdit_DescontoPromocional, DBEdit_DescontoEspecial, DBEdit_DescontoDuplicata})
        e->SetDataSource(nullptr);
    DBMemo1->SetDataSource(nullptr);
    DBMemo2->SetDataSource(nullptr);
    DBDateEdit1->SetDataSource(nullptr);
}

TQuery *TF_DevolucaoDigitacaoPedido::Pedido() const { return Assistente ? &Assistente->Q_Pedido : nullptr; }

bool TF_DevolucaoDigitacaoPedido::ValidaTabelaPreco()
{
    try {
        const QVariant v = RetornaConfiguracao(QStringLiteral("utiliza_tabela_preco"));
        return !v.isNull() && v.toInt() == 1;
    } catch (const Exception &) {
        return false;
    }
}

void TF_DevolucaoDigitacaoPedido::FormShow(TObject *Sender)
{
    if (!Assistente)
        throw Exception(U("A digitação do pedido de devolução precisa do assistente de devolução."));
    const std::pair<TDBEdit *, const char *> ligacoes[] = {
        {DBEdit2, "CODIGO_EMPRESA"}, {DBEdit9, "ID_SECAO_COMERCIAL"}, {DBEdit3, "SEQUENCIAL_CATEGORIA_PEDIDO"},
        {DBEdit5, "NUMERO_TABELA"}, {DBEdit6, "CODIGO_CONDICAO_PAGAMENTO"}, {DBEdit11, "ID_ESPECIE_COBRANCA"},
        {DBEdit4, "CODIGO_ENTIDADE_CLIENTE"}, {DBEdit1, "CODIGO_ENTIDADE_REPRESENTANTE"},
        {dbEquipeVenda, "CODIGO_EQUIPE_VENDA"}, {DBEdit7, "SEQUENCIAL_REGIAO_VENDA"}};
    for (const auto &[e, campo] : ligacoes) {
        e->SetDataSource(&Assistente->DS_Pedido);
        e->SetDataField(QString::fromLatin1(campo));
    }
    const std::pair<TDBFieldControl *, const char *> outras[] = {
        {DBEdit_DescontoPromocional, "DESCONTO_PROMOCIONAL"}, {DBEdit_DescontoEspecial, "DESCONTO_ESPECIAL"},
        {DBEdit_DescontoDuplicata, "DESCONTO_DUPLICATA"}, {DBMemo1, "OBSERVACAO"}, {DBMemo2, "OBSERVACAO_NOTA"},
        {DBDateEdit1, "DATA_ENTREGA"}};
    for (const auto &[c, campo] : outras) {
        c->SetDataSource(&Assistente->DS_Pedido);
        c->SetDataField(QString::fromLatin1(campo));
    }
    TF_DetailGrid2::FormShow(Sender);
    // The numbering row of a new order is written with the order's insert (the base form's
    // creation installs an empty hook).
    OnCommit = [this](bool excluindo) {
        if (!excluindo && Assistente)
            Assistente->GravaOcorrenciaPedido();
    };
    TQuery *p = Pedido();
    MainTable = p;
    const qint64 empresaDevolucao = Devolucao() ? Devolucao()->codigoEmpresa : F(p, "CODIGO_EMPRESA")->AsLargeInt();
    auto parametro = [](const char *coluna, const QVariant &empresa) {
        return RetornaCampo(QStringLiteral("erp_ven.parametros"), QString::fromLatin1(coluna),
                            QStringLiteral("codigo_empresa"), empresa);
    };
    vFiltroCategoriaVenda = parametro("filtro_categoria_pedido", empresaDevolucao).toInt();
    vFiltro_digitacao_pedido = parametro("filtro_digitacao_pedido", empresaDevolucao).toString();
    Panel_EquipeVenda->setVisible(vFiltro_digitacao_pedido == QLatin1String("E"));
    Panel_RegiaoVenda->setVisible(!Panel_EquipeVenda->isVisibleTo(this));
    tabela_preco_descentralizada = parametro("tabela_preco_descentralizada", Valor(p, "CODIGO_EMPRESA")).toInt();
    LimiteItensPedido = RetornaConfiguracao(QStringLiteral("limite_itens_pedido")).toInt();
    if (p->State() == dsEdit) {
        CheckBox1->SetChecked(!F(p, "DATA_ENTREGA")->IsNull());
        Visualiza_Descontos();
    } else {
        CheckBox1->SetChecked(false);
        TabDescontos->SetTabVisible(false);
    }
    {
        const bool marcado = CheckBox1->Checked();
        DBDateEdit1->SetEnabled(marcado);
        DBDateEdit1->SetColor(marcado ? clWindow : clMenu);
    }
    Panel_Secao->setVisible(Abre(QStringLiteral("SELECT 1 FROM erp_ven.secao_comercial_cliente WHERE codigo_cliente = :c"),
                                 {{"c", Valor(p, "CODIGO_CLIENTE")}})
                                ->RecordCount() > 0);
    AbreCreditoCliente();
    ReabreItens();
    {
        auto q = Abre(QStringLiteral("SELECT visualizar_pedidos, alterar_pedidos FROM erp_rh.funcionario"
                                     " WHERE upper(username) = upper(:usuario)"),
                      {{"usuario", UsuarioAtual()}});
        m_visualizarPedidos = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("visualizar_pedidos"))->AsInteger();
    }
    // The price table is open while the customer has no table of his own.
    const bool tabelaLivre = F(p, "TABELA_CLIENTE")->IsNull();
    DBEdit5->SetReadOnly(!tabelaLivre);
    B_TabelaPreco->SetEnabled(tabelaLivre);
    sair = false;
    const bool condicaoLivre = p->State() == dsInsert || m_visualizarPedidos == 1;
    DBEdit6->SetReadOnly(!condicaoLivre);
    B_CondicaoPagamento->SetEnabled(condicaoLivre);
    b_devolucao->setVisible(Historico_Pedido);
    PageControl1->SetActivePage(TabProdutos);
    {
        auto q = Abre(QStringLiteral("SELECT /*PRG# 271*/ habilita_criterio_faturamento FROM erp_ven.parametros"
                                     " WHERE codigo_empresa = :empresa"),
                      {{"empresa", Valor(p, "CODIGO_EMPRESA")}});
        const bool criterio = !q->IsEmpty() && q->FieldByName(QStringLiteral("habilita_criterio_faturamento"))->AsInteger() == 1;
        for (int c : {kUnidadeFaturamento, kQuantidadeFaturamento, kValorFaturamento})
            DBGrid1->Columns(c)->SetVisible(criterio);
    }
    // Descriptions of the fields already filled (an existing order, or "Novo" after a saved one).
    L_Empresa->SetCaption(F(p, "RAZAO_SOCIAL")->AsString());
    L_Cliente->SetCaption(F(p, "NOME_FANTASIA_CLIENTE")->AsString());
    L_Representante->SetCaption(F(p, "NOME_FANTASIA_REPRESENTANTE")->AsString());
    L_Secao->SetCaption(F(p, "DESCRICAO_SECAO_COMERCIAL")->AsString());
    L_Categoria->SetCaption(F(p, "DESCRICAO_CATEGORIA")->AsString());
    L_Tabela->SetCaption(F(p, "DESCRICAO_TABELA_PRECO")->AsString());
    L_Condicao->SetCaption(F(p, "DESCRICAO_CONDICAO_PAGAMENTO")->AsString());
    L_Especie->SetCaption(F(p, "DESCRICAO_ESPECIE_COBRANCA")->AsString());
    L_EquipeVenda->SetCaption(F(p, "DESCRICAO_EQUIPE_VENDA")->AsString());
    L_Regiao->SetCaption(F(p, "REGIAO_VENDA")->AsString());

    // The connected representative.
    auto rep = Abre(QStringLiteral("SELECT e.codigo_entidade, r.codigo_representante, r.tipo_agente, e.fantasia\n"
                                   "  FROM erp_fin.representante r JOIN erp_ven.entidade e ON e.id_entidade = r.id_entidade\n"
                                   "  JOIN erp_rh.funcionario f ON f.id_entidade = e.id_entidade\n"
                                   " WHERE upper(f.username) = upper(:usuario) LIMIT 1"),
                    {{"usuario", UsuarioAtual()}});
    vRepresentanteDigitando = !rep->IsEmpty();
    vCodigoRepresentanteConectado = vRepresentanteDigitando ? rep->FieldByName(QStringLiteral("codigo_entidade"))->AsFloat() : 0;
    vTipoRepresentante = vRepresentanteDigitando ? rep->FieldByName(QStringLiteral("tipo_agente"))->AsString() : QString();
    if (vRepresentanteDigitando && vFiltro_digitacao_pedido == QLatin1String("E")) {
        if (p->State() == dsInsert) {
            F(p, "CODIGO_ENTIDADE_REPRESENTANTE")->SetAsFloat(vCodigoRepresentanteConectado);
            F(p, "CODIGO_REPRESENTANTE")->SetAsVariant(rep->FieldByName(QStringLiteral("codigo_representante"))->AsVariant());
            F(p, "NOME_FANTASIA_REPRESENTANTE")->SetAsString(rep->FieldByName(QStringLiteral("fantasia"))->AsString());
        }
        const bool livre = vTipoRepresentante == QLatin1String("S") || vTipoRepresentante == QLatin1String("G");
        DBEdit1->SetReadOnly(!livre);
    } else if (!vRepresentanteDigitando) {
        DBEdit1->SetReadOnly(false);
    }
    DBEdit2->SetFocus();
}

void TF_DevolucaoDigitacaoPedido::ReabreItens(qint64 posicionaEm)
{
    Q_Item_Pedido.Close();
    Q_Item_Pedido.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsVariant(Valor(Pedido(), "SEQUENCIAL_PEDIDO"));
    Q_Item_Pedido.Open();
    if (posicionaEm != 0)
        Q_Item_Pedido.Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), posicionaEm);
    AtualizaTotais();
}

void TF_DevolucaoDigitacaoPedido::AtualizaTotais()
{
    // The weight: kilograms as typed, anything else by the product's net weight per unit.
    auto totais = Abre(QStringLiteral(
                           "SELECT /*PRG #5122*/\n"
                           "       round(coalesce(sum(CASE WHEN i.tipo_unidade_medida = 'U'\n"
                           "            THEN i.quantidade * p.peso_liquido * i.valor_unitario\n"
                           "            ELSE i.quantidade * i.valor_unitario END), 0), 2) AS total,\n"
                           "       coalesce(sum(CASE WHEN i.tipo_unidade_medida = 'P' THEN i.quantidade\n"
                           "            ELSE p.peso_liquido * i.quantidade END), 0) AS peso_bruto\n"
                           "  FROM erp_ven.item_pedido i JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto\n"
                           " WHERE i.sequencial_pedido = :pedido"),
                       {{"pedido", Valor(Pedido(), "SEQUENCIAL_PEDIDO")}});
    L_ValorTotalPedido->SetCaption(
        FormatFloat(QStringLiteral("#,###,###,##0.00"), totais->FieldByName(QStringLiteral("total"))->AsFloat()));
    L_PesoTotalPedido->SetCaption(FormatFloat(QStringLiteral(",0.000"), totais->FieldByName(QStringLiteral("peso_bruto"))->AsFloat()));
}

void TF_DevolucaoDigitacaoPedido::GravaCabecalho()
{
    TQuery *p = Pedido();
    if (p->State() != dsEdit && p->State() != dsInsert)
        p->Edit();
    Grava();
    p->Edit();
}

// ---- header fields ------------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::DBEdit2Exit(TObject *)
{
    L_Empresa->SetCaption(RetornaCampo(QStringLiteral("erp_fis.empresa"), QStringLiteral("razao_social"),
                                       QStringLiteral("codigo_empresa"), Valor(Pedido(), "CODIGO_EMPRESA"))
                              .toString());
}

void TF_DevolucaoDigitacaoPedido::DBEdit4Exit(TObject *)
{
    TQuery *p = Pedido();
    if (F(p, "CODIGO_ENTIDADE_CLIENTE")->IsNull() || sair || !RegistroAlterado(p))
        return;
    // The typed entity code gives the customer's key; the checks use keys.
    auto cli = Abre(QStringLiteral("SELECT c.codigo_cliente, e.fantasia, e.id_entidade,\n"
                                   "       (SELECT count(*) FROM erp_ven.secao_comercial_cliente s\n"
                                   "         WHERE s.codigo_cliente = c.codigo_cliente) AS tem_secao\n"
                                   "  FROM erp_ven.entidade e LEFT JOIN erp_fin.cliente c ON c.id_entidade = e.id_entidade\n"
                                   " WHERE e.codigo_entidade = :entidade"),
                    {{"entidade", Valor(p, "CODIGO_ENTIDADE_CLIENTE")}});
    const QVariant cliente = cli->IsEmpty() ? QVariant() : cli->FieldByName(QStringLiteral("codigo_cliente"))->AsVariant();
    if (!Abre(QStringLiteral("SELECT 1 FROM erp_ven.pedido WHERE codigo_cliente = :cliente"
                             " AND trunc(data_emissao) = trunc(localtimestamp(0)) AND sequencial_pedido <> :pedido"),
              {{"cliente", cliente}, {"pedido", Valor(p, "SEQUENCIAL_PEDIDO")}})
             ->IsEmpty() &&
        MessageDlg(U("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"), mtConfirmation,
                   TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes)
        Abort();
    if (!Abre(QStringLiteral("SELECT 1 FROM (SELECT tipo FROM erp_fin.historico_bloqueio_cliente"
                             "  WHERE codigo_cliente = :cliente ORDER BY data DESC, id_historico_bloqueio DESC LIMIT 1) h"
                             " WHERE h.tipo = 'B'"),
              {{"cliente", cliente}})
             ->IsEmpty())
        RecusaMsg(U("Não é possível realizar esta operação com um Cliente Bloqueado!"), mtError);
    if (Abre(QStringLiteral("SELECT 1 FROM erp_fin.cliente_representante WHERE codigo_cliente = :cliente"
                            " AND codigo_representante = :representante"),
             {{"cliente", cliente}, {"representante", Valor(p, "CODIGO_REPRESENTANTE")}})
            ->IsEmpty())
        RecusaMsg(QStringLiteral("Esse Cliente não é desse Representante!"), mtError);
    F(p, "CODIGO_CLIENTE")->SetAsVariant(cliente);
    F(p, "NOME_FANTASIA_CLIENTE")->SetAsString(cli->FieldByName(QStringLiteral("fantasia"))->AsString());
    L_Cliente->SetCaption(cli->FieldByName(QStringLiteral("fantasia"))->AsString());
    auto situacao = Abre(QStringLiteral("SELECT codigo_situacao_cliente, sequencial_tabela_preco FROM erp_fin.cliente"
                                        " WHERE codigo_cliente = :cliente"),
                         {{"cliente", cliente}});
    F(p, "SEQUENCIAL_SITUACAO_CLIENTE")->SetAsVariant(situacao->FieldByName(QStringLiteral("codigo_situacao_cliente"))->AsVariant());
    Visualiza_Descontos();
    AbreCreditoCliente();
    const int temSecao = cli->FieldByName(QStringLiteral("tem_secao"))->AsInteger();
    Panel_Secao->setVisible(temSecao > 0);
    if (temSecao == 0 && F(p, "NUMERO_TABELA")->IsNull()) {
        auto tab = Abre(QStringLiteral("SELECT t.numero_tabela FROM erp_fin.cliente c JOIN erp_ven.tabela_preco t\n"
                                       "  ON t.sequencial_tabela_preco = c.sequencial_tabela_preco\n"
                                       " WHERE c.codigo_cliente = :cliente AND coalesce(t.cancelado, 0) <> 1"),
                        {{"cliente", cliente}});
        if (!tab->IsEmpty()) {
            F(p, "NUMERO_TABELA")->SetAsVariant(tab->FieldByName(QStringLiteral("numero_tabela"))->AsVariant());
            F(p, "TABELA_CLIENTE")->SetAsVariant(situacao->FieldByName(QStringLiteral("sequencial_tabela_preco"))->AsVariant());
            DBEdit5Exit(DBEdit5);
            DBEdit5->SetReadOnly(true);
            B_TabelaPreco->SetEnabled(false);
        } else {
            DBEdit5->SetReadOnly(false);
            B_TabelaPreco->SetEnabled(true);
        }
    }
    if (F(p, "CODIGO_CONDICAO_PAGAMENTO")->IsNull()) {
        auto cond = Abre(QStringLiteral("SELECT cp.codigo_condicao_pagamento, cp.descricao FROM erp_fin.cliente c\n"
                                        "  JOIN erp_fin.condicao_situacao s ON s.codigo_situacao_cliente = c.codigo_situacao_cliente\n"
                                        "  JOIN erp_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = s.sequencial_condicao_pagamento\n"
                                        " WHERE c.codigo_cliente = :cliente"),
                         {{"cliente", cliente}});
        if (cond->RecordCount() == 1) {
            F(p, "CODIGO_CONDICAO_PAGAMENTO")->SetAsVariant(cond->FieldByName(QStringLiteral("codigo_condicao_pagamento"))->AsVariant());
            F(p, "DESCRICAO_CONDICAO_PAGAMENTO")->SetAsString(cond->FieldByName(QStringLiteral("descricao"))->AsString());
            L_Condicao->SetCaption(cond->FieldByName(QStringLiteral("descricao"))->AsString());
        }
    }
    if (F(p, "ID_ESPECIE_COBRANCA")->IsNull()) {
        auto esp = Abre(QStringLiteral("SELECT e.id_especie_cobranca, k.descricao, e.padrao FROM erp_fin.especie_cobranca_cliente e\n"
                                       "  LEFT JOIN erp_fin.especie_cobranca k ON k.id_especie_cobranca = e.id_especie_cobranca\n"
                                       " WHERE e.codigo_cliente = :cliente"),
                        {{"cliente", cliente}});
        especie_pagamento_cliente = !esp->IsEmpty();
        int padroes = 0;
        QVariant id;
        QString descricao;
        for (esp->First(); !esp->Eof(); esp->Next())
            if (esp->FieldByName(QStringLiteral("padrao"))->AsInteger() == 1) {
                ++padroes;
                id = esp->FieldByName(QStringLiteral("id_especie_cobranca"))->AsVariant();
                descricao = esp->FieldByName(QStringLiteral("descricao"))->AsString();
            }
        if (padroes == 1) {
            F(p, "ID_ESPECIE_COBRANCA")->SetAsVariant(id);
            F(p, "DESCRICAO_ESPECIE_COBRANCA")->SetAsString(descricao);
            L_Especie->SetCaption(descricao);
        }
    }
    // On to the customer's section when he has sections, else to the category.
    if (Panel_Secao->isVisible() && DBEdit9->CanFocus())
        DBEdit9->SetFocus();
    else if (DBEdit3->CanFocus())
        DBEdit3->SetFocus();
}

void TF_DevolucaoDigitacaoPedido::DBEdit1Exit(TObject *)
{
    TQuery *p = Pedido();
    if (F(p, "CODIGO_ENTIDADE_REPRESENTANTE")->IsNull() || sair || !RegistroAlterado(p))
        return;
    const QVariant entidade = Valor(p, "CODIGO_ENTIDADE_REPRESENTANTE");
    if (vFiltro_digitacao_pedido == QLatin1String("E")) {
        auto q = Abre(QStringLiteral(
                          "SELECT DISTINCT r.codigo_representante, r.razao_social, r.fantasia AS nome_fantasia\n"
                          "  FROM erp_fin.representante r\n"
                          "  JOIN erp_ven.equipe_venda_membro m ON m.codigo_representante = r.codigo_representante\n"
                          "  JOIN erp_ven.equipe_venda_usuario u ON u.codigo_equipe_venda = m.codigo_equipe_venda\n"
                          " WHERE r.codigo_entidade = :entidade AND u.username = :usuario\n"
                          "   AND (coalesce(:equipe, '') IN ('', '0') OR m.codigo_equipe_venda::text = :equipe)"),
                      {{"entidade", entidade}, {"usuario", UsuarioAtual()}, {"equipe", F(p, "CODIGO_EQUIPE_VENDA")->AsString()}});
        if (q->IsEmpty()) {
            MessageDlg(U("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !"),
                       mtWarning, TMsgDlgButtons{mbOK}, 0);
            if (!vRepresentanteDigitando)
                DBEdit1->SetFocus();
            Abort();
        }
        F(p, "CODIGO_REPRESENTANTE")->SetAsVariant(q->FieldByName(QStringLiteral("codigo_representante"))->AsVariant());
        F(p, "NOME_FANTASIA_REPRESENTANTE")->SetAsString(q->FieldByName(QStringLiteral("nome_fantasia"))->AsString());
    } else if (vFiltro_digitacao_pedido == QLatin1String("R")) {
        auto q = Abre(QStringLiteral("SELECT r.codigo_representante, e.fantasia FROM erp_ven.entidade e\n"
                                     "  JOIN erp_fin.representante r ON r.id_entidade = e.id_entidade\n"
                                     " WHERE e.codigo_entidade = :entidade"),
                      {{"entidade", entidade}});
        F(p, "CODIGO_REPRESENTANTE")->SetAsVariant(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("codigo_representante"))->AsVariant());
        F(p, "NOME_FANTASIA_REPRESENTANTE")->SetAsString(q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("fantasia"))->AsString());
    }
    L_Representante->SetCaption(F(p, "NOME_FANTASIA_REPRESENTANTE")->AsString());
    F(p, "FORMA_PEDIDO")->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.representante"), QStringLiteral("venda_padrao"),
                                                    QStringLiteral("codigo_representante"), Valor(p, "CODIGO_REPRESENTANTE")));
    Visualiza_Descontos();
}

void TF_DevolucaoDigitacaoPedido::DBEdit3Exit(TObject *)
{
    TQuery *p = Pedido();
    if (F(p, "SEQUENCIAL_CATEGORIA_PEDIDO")->AsInteger() == 0 || !RegistroAlterado(p))
        return;
    const QString rep = QStringLiteral("EXISTS (SELECT 1 FROM erp_ven.categoria_pedido_representante r"
                                       " WHERE r.sequencial_categoria_pedido = c.sequencial_categoria_pedido"
                                       " AND r.codigo_representante = :representante)");
    const QString cli = QStringLiteral("EXISTS (SELECT 1 FROM erp_ven.categoria_pedido_cliente k"
                                       " WHERE k.sequencial_categoria_pedido = c.sequencial_categoria_pedido"
                                       " AND k.codigo_cliente = :cliente)");
    const QString condicao = vFiltroCategoriaVenda == 0   ? rep
                             : vFiltroCategoriaVenda == 1 ? cli
                                                          : QStringLiteral("(%1 OR %2)").arg(rep, cli);
    auto q = Abre(QStringLiteral("SELECT c.descricao FROM erp_ven.categoria_pedido c"
                                 " WHERE c.sequencial_categoria_pedido = :categoria AND ") + condicao,
                  {{"categoria", Valor(p, "SEQUENCIAL_CATEGORIA_PEDIDO")},
                   {"representante", Valor(p, "CODIGO_REPRESENTANTE")},
                   {"cliente", Valor(p, "CODIGO_CLIENTE")}});
    if (q->IsEmpty()) {
        MessageDlg(U("Essa Categoria não pertence a este Cliente ou Representante!"), mtWarning, TMsgDlgButtons{mbOK}, 0);
        DBEdit3->SetFocus();
        Abort();
    }
    F(p, "DESCRICAO_CATEGORIA")->SetAsString(q->FieldByName(QStringLiteral("descricao"))->AsString());
    L_Categoria->SetCaption(q->FieldByName(QStringLiteral("descricao"))->AsString());
}

void TF_DevolucaoDigitacaoPedido::DBEdit5Exit(TObject *)
{
    TQuery *p = Pedido();
    if (F(p, "NUMERO_TABELA")->AsInteger() == 0 || !RegistroAlterado(p))
        return;
    if (Abre(QStringLiteral("SELECT 1 FROM erp_ven.tabela_preco t JOIN erp_ven.tabela_preco_representante r\n"
                            "  ON r.sequencial_tabela_preco = t.sequencial_tabela_preco\n"
                            " WHERE t.numero_tabela = :numero AND r.codigo_representante = :representante\n"
                            "   AND (CAST(:por_empresa AS integer) <> 1 OR t.codigo_empresa = :empresa)"),
             {{"numero", Valor(p, "NUMERO_TABELA")},
              {"representante", Valor(p, "CODIGO_REPRESENTANTE")},
              {"por_empresa", tabela_preco_descentralizada},
              {"empresa", Valor(p, "CODIGO_EMPRESA")}})
            ->IsEmpty())
        RecusaMsg(U("Essa Tabela de Preço não pertence a este Representante!"), mtError);
    auto d = Abre(QStringLiteral("SELECT descricao FROM erp_ven.tabela_preco WHERE numero_tabela = :numero"
                                 " AND codigo_empresa = :empresa"),
                  {{"numero", Valor(p, "NUMERO_TABELA")}, {"empresa", Valor(p, "CODIGO_EMPRESA")}});
    F(p, "DESCRICAO_TABELA_PRECO")->SetAsString(d->IsEmpty() ? QString() : d->FieldByName(QStringLiteral("descricao"))->AsString());
    L_Tabela->SetCaption(F(p, "DESCRICAO_TABELA_PRECO")->AsString());
}

void TF_DevolucaoDigitacaoPedido::DBEdit6Exit(TObject *)
{
    TQuery *p = Pedido();
    if (F(p, "CODIGO_CONDICAO_PAGAMENTO")->IsNull())
        return;
    auto q = Abre(QStringLiteral("SELECT cp.descricao FROM erp_ven.condicao_pagamento cp\n"
                                 "  JOIN erp_fin.condicao_situacao s ON s.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento\n"
                                 "  JOIN erp_fin.cliente c ON c.codigo_situacao_cliente = s.codigo_situacao_cliente\n"
                                 " WHERE cp.codigo_condicao_pagamento = :codigo AND c.codigo_cliente = :cliente"),
                  {{"codigo", Valor(p, "CODIGO_CONDICAO_PAGAMENTO")}, {"cliente", Valor(p, "CODIGO_CLIENTE")}});
    if (q->IsEmpty())
        RecusaMsg(U("Esta Condição de Pagamento não é autorizada para este Cliente!"), mtError);
    F(p, "DESCRICAO_CONDICAO_PAGAMENTO")->SetAsString(q->FieldByName(QStringLiteral("descricao"))->AsString());
    L_Condicao->SetCaption(q->FieldByName(QStringLiteral("descricao"))->AsString());
}

void TF_DevolucaoDigitacaoPedido::DBEdit11Exit(TObject *)
{
    TQuery *p = Pedido();
    if (F(p, "ID_ESPECIE_COBRANCA")->AsInteger() == 0 || !RegistroAlterado(p))
        return;
    const bool doCliente = especie_pagamento_cliente;
    auto q = Abre(doCliente ? QStringLiteral("SELECT k.descricao FROM erp_fin.especie_cobranca_cliente e\n"
                                             "  JOIN erp_fin.especie_cobranca k ON k.id_especie_cobranca = e.id_especie_cobranca\n"
                                             " WHERE e.codigo_cliente = :dono AND e.id_especie_cobranca = :especie")
                            : QStringLiteral("SELECT k.descricao FROM erp_fin.especie_cobranca_repres e\n"
                                             "  JOIN erp_fin.especie_cobranca k ON k.id_especie_cobranca = e.id_especie_cobranca\n"
                                             " WHERE e.codigo_representante = :dono AND e.id_especie_cobranca = :especie"),
                  {{"dono", doCliente ? Valor(p, "CODIGO_CLIENTE") : Valor(p, "CODIGO_REPRESENTANTE")},
                   {"especie", Valor(p, "ID_ESPECIE_COBRANCA")}});
    if (q->IsEmpty())
        RecusaMsg(doCliente ? U("Essa Espécie de Pagamento não é autorizada para este Cliente!")
                         : U("Essa Espécie de Pagamento não é desse Representante!"),
               mtError);
    F(p, "DESCRICAO_ESPECIE_COBRANCA")->SetAsString(q->FieldByName(QStringLiteral("descricao"))->AsString());
    L_Especie->SetCaption(q->FieldByName(QStringLiteral("descricao"))->AsString());
}

void TF_DevolucaoDigitacaoPedido::Visualiza_Descontos()
{
    TQuery *p = Pedido();
    auto r = Abre(QStringLiteral("SELECT coalesce(desconto_promocional, 0) AS promocional, coalesce(desconto_concedido, 0) AS"
                                 " concedido, coalesce(desconto_especial, 0) AS especial FROM erp_fin.representante"
                                 " WHERE codigo_representante = :representante"),
                  {{"representante", Valor(p, "CODIGO_REPRESENTANTE")}});
    const int promocional = r->IsEmpty() ? 0 : r->FieldByName(QStringLiteral("promocional"))->AsInteger();
    const int concedido = r->IsEmpty() ? 0 : r->FieldByName(QStringLiteral("concedido"))->AsInteger();
    const int especial = r->IsEmpty() ? 0 : r->FieldByName(QStringLiteral("especial"))->AsInteger();
    const int permite = RetornaCampo(QStringLiteral("erp_fin.cliente"), QStringLiteral("permitir_desconto_especial"),
                                     QStringLiteral("codigo_cliente"), Valor(p, "CODIGO_CLIENTE"))
                            .toInt();
    const bool especialPermitido = permite == 1 && especial == 1;
    if (promocional != 1 && concedido != 1 && !especialPermitido) {
        TabDescontos->SetTabVisible(false);
        return;
    }
    TabDescontos->SetTabVisible(true);
    Linha_DescontoPromocional->setVisible(promocional == 1);
    Linha_DescontoDuplicata->setVisible(concedido == 1);
    Linha_DescontoEspecial->setVisible(especialPermitido);
    // A discount the representative or the customer may not grant is zero.
    if (p->State() != dsEdit && p->State() != dsInsert)
        return;
    if (promocional != 1)
        F(p, "DESCONTO_PROMOCIONAL")->SetAsInteger(0);
    if (concedido != 1)
        F(p, "DESCONTO_DUPLICATA")->SetAsInteger(0);
    if (!especialPermitido)
        F(p, "DESCONTO_ESPECIAL")->SetAsInteger(0);
}

void TF_DevolucaoDigitacaoPedido::AbreCreditoCliente()
{
    TQuery *p = Pedido();
    Q_Credito_Cliente.Close();
    Q_Credito_Cliente.ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsVariant(Valor(p, "CODIGO_CLIENTE"));
    Q_Credito_Cliente.ParamByName(QStringLiteral("codigo_empresa"))->SetAsVariant(Valor(p, "CODIGO_EMPRESA"));
    Q_Credito_Cliente.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsVariant(Valor(p, "SEQUENCIAL_PEDIDO"));
    Q_Credito_Cliente.Open();
    const bool vazio = Q_Credito_Cliente.IsEmpty();
    auto mostra = [&](TLabel *l, const char *coluna) {
        l->SetCaption(vazio ? QString()
                            : FormatFloat(QStringLiteral("#,###,###,##0.00"), F(&Q_Credito_Cliente, coluna)->AsFloat()));
    };
    mostra(L_LimiteCredito, "LIMITE_CREDITO");
    mostra(L_Debito, "LIMITE_DEBITO");
    mostra(L_Saldo, "SALDO");
    mostra(L_LimitePedido, "LIMITE_PEDIDO");
    L_SituacaoCliente->SetCaption(vazio ? QString() : F(&Q_Credito_Cliente, "DESCRICAO")->AsString());
}

// ---- header lookups -------------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::Pesquisa(const QString &sql, int coluna, const QList<QPair<QString, QVariant>> &parametros,
                                           const char *campo, void (TF_DevolucaoDigitacaoPedido::*saida)(TObject *),
                                           TDBEdit *edit)
{
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, coluna, 1, 1, pgWordSearch, parametros);
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    TQuery *p = Pedido();
    if (p->State() != dsEdit && p->State() != dsInsert)
        p->Edit();
    F(p, campo)->SetAsVariant(escolhido);
    (this->*saida)(edit);
}

void TF_DevolucaoDigitacaoPedido::SpeedButton1Click(TObject *)
{
    Pesquisa(U("SELECT codigo_empresa AS \"Código Empresa\",\n"
               "       '(' || erp.codigo_empresa_texto(codigo_empresa) || ') ' || razao_social AS \"Razão Social\"\n"
               "  FROM erp_fis.empresa WHERE erp.permissao_empresa(codigo_empresa) = 1"),
             1, {}, "CODIGO_EMPRESA", &TF_DevolucaoDigitacaoPedido::DBEdit2Exit, DBEdit2);
}

void TF_DevolucaoDigitacaoPedido::b_secaoClick(TObject *)
{
    Pesquisa(U("SELECT s.descricao AS \"Descrição\", s.id_secao_comercial AS \"Código\" FROM erp_ven.secao_comercial s\n"
               " WHERE EXISTS (SELECT 1 FROM erp_ven.secao_comercial_cliente c WHERE c.id_secao_comercial = s.id_secao_comercial\n"
               "                  AND c.codigo_cliente = :CLIENTE)"),
             2, {{QStringLiteral("CLIENTE"), Valor(Pedido(), "CODIGO_CLIENTE")}}, "ID_SECAO_COMERCIAL",
             &TF_DevolucaoDigitacaoPedido::DBEdit9Exit, DBEdit9);
}

void TF_DevolucaoDigitacaoPedido::B_CategoriaClick(TObject *)
{
    TQuery *p = Pedido();
    const QString empresa = QStringLiteral(
        " AND (coalesce(c.permissao_empresa, 0) = 0 OR (c.permissao_empresa = 1 AND EXISTS (SELECT 1 FROM"
        " erp_ven.categoria_pedido_empresa e WHERE e.sequencial_categoria_pedido = c.sequencial_categoria_pedido"
        " AND e.codigo_empresa = :EMPRESA)))");
    const QString colunas = U("c.sequencial_categoria_pedido AS \"Código\", c.descricao AS \"Descrição\","
                              " c.categoria_default AS \"Default\"");
    const QString doRepresentante = QStringLiteral(
        " FROM erp_ven.categoria_pedido c JOIN erp_ven.categoria_pedido_representante r"
        " ON r.sequencial_categoria_pedido = c.sequencial_categoria_pedido WHERE r.codigo_representante = :REPRESENTANTE");
    const QString doCliente = QStringLiteral(
        " FROM erp_ven.categoria_pedido c JOIN erp_ven.categoria_pedido_cliente k"
        " ON k.sequencial_categoria_pedido = c.sequencial_categoria_pedido WHERE k.codigo_cliente = :CLIENTE");
    QString sql;
    switch (vFiltroCategoriaVenda) {
    case 0:
        sql = QStringLiteral("SELECT ") + colunas + doRepresentante + empresa + QStringLiteral(" ORDER BY 3 DESC");
        break;
    case 1:
        sql = QStringLiteral("SELECT ") + colunas + doCliente + empresa + QStringLiteral(" ORDER BY 3 DESC");
        break;
    default:
        // Both lists; mode 2 shows the representative's first.
        sql = QStringLiteral("SELECT DISTINCT * FROM (SELECT ") + colunas + QStringLiteral(", 'R' AS \"Tipo\"") + doRepresentante +
              empresa + QStringLiteral(" UNION SELECT ") + colunas + QStringLiteral(", 'C' AS \"Tipo\"") + doCliente + empresa +
              (vFiltroCategoriaVenda == 2 ? U(") t ORDER BY \"Tipo\" DESC, \"Default\" DESC, \"Código\" DESC")
                                          : U(") t ORDER BY \"Tipo\", \"Default\", \"Código\" DESC"));
        break;
    }
    QList<QPair<QString, QVariant>> parametros{{QStringLiteral("EMPRESA"), Valor(p, "CODIGO_EMPRESA")}};
    if (vFiltroCategoriaVenda != 1)
        parametros << qMakePair(QStringLiteral("REPRESENTANTE"), Valor(p, "CODIGO_REPRESENTANTE"));
    if (vFiltroCategoriaVenda != 0)
        parametros << qMakePair(QStringLiteral("CLIENTE"), Valor(p, "CODIGO_CLIENTE"));
    Pesquisa(sql, 1, parametros, "SEQUENCIAL_CATEGORIA_PEDIDO", &TF_DevolucaoDigitacaoPedido::DBEdit3Exit, DBEdit3);
}

void TF_DevolucaoDigitacaoPedido::B_TabelaPrecoClick(TObject *)
{
    TQuery *p = Pedido();
    Pesquisa(U("SELECT DISTINCT t.descricao AS \"Descrição\", t.numero_tabela AS \"Número\" FROM erp_ven.tabela_preco t\n"
               "  JOIN erp_ven.tabela_preco_representante r ON r.sequencial_tabela_preco = t.sequencial_tabela_preco\n"
               " WHERE r.codigo_representante = :REPRESENTANTE AND coalesce(t.cancelado, 0) <> 1\n"
               "   AND (CAST(:POR_EMPRESA AS integer) <> 1 OR t.codigo_empresa = :EMPRESA)"),
             2,
             {{QStringLiteral("REPRESENTANTE"), Valor(p, "CODIGO_REPRESENTANTE")},
              {QStringLiteral("POR_EMPRESA"), tabela_preco_descentralizada},
              {QStringLiteral("EMPRESA"), Valor(p, "CODIGO_EMPRESA")}},
             "NUMERO_TABELA", &TF_DevolucaoDigitacaoPedido::DBEdit5Exit, DBEdit5);
}

void TF_DevolucaoDigitacaoPedido::B_CondicaoPagamentoClick(TObject *)
{
    Pesquisa(U("SELECT DISTINCT cp.descricao AS \"Descrição\", cp.codigo_condicao_pagamento AS \"Código\"\n"
               "  FROM erp_ven.condicao_pagamento cp\n"
               "  JOIN erp_fin.condicao_situacao s ON s.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento\n"
               "  JOIN erp_fin.cliente c ON c.codigo_situacao_cliente = s.codigo_situacao_cliente\n"
               " WHERE c.codigo_cliente = :CLIENTE"),
             2, {{QStringLiteral("CLIENTE"), Valor(Pedido(), "CODIGO_CLIENTE")}}, "CODIGO_CONDICAO_PAGAMENTO",
             &TF_DevolucaoDigitacaoPedido::DBEdit6Exit, DBEdit6);
}

void TF_DevolucaoDigitacaoPedido::B_EspeciePagamentoClick(TObject *)
{
    TQuery *p = Pedido();
    const QString tipo = U("CASE k.tipo WHEN 'CO' THEN 'Cobrança' WHEN 'CA' THEN 'Carteira' WHEN 'CH' THEN 'Cheque-Pré'"
                           " WHEN 'AV' THEN 'À Vista' ELSE k.tipo END AS \"Tipo\"");
    const QString sql =
        especie_pagamento_cliente
            ? U("SELECT k.descricao AS \"Descrição\", k.id_especie_cobranca AS \"Código\", ") + tipo +
                  QStringLiteral("\n  FROM erp_fin.especie_cobranca_cliente e\n"
                                 "  JOIN erp_fin.especie_cobranca k ON k.id_especie_cobranca = e.id_especie_cobranca\n"
                                 " WHERE e.codigo_cliente = :DONO")
            : U("SELECT k.descricao AS \"Descrição\", k.id_especie_cobranca AS \"Código\", ") + tipo +
                  QStringLiteral("\n  FROM erp_fin.especie_cobranca_repres e\n"
                                 "  JOIN erp_fin.especie_cobranca k ON k.id_especie_cobranca = e.id_especie_cobranca\n"
                                 " WHERE e.codigo_representante = :DONO");
    Pesquisa(sql, 2,
             {{QStringLiteral("DONO"), especie_pagamento_cliente ? Valor(p, "CODIGO_CLIENTE") : Valor(p, "CODIGO_REPRESENTANTE")}},
             "ID_ESPECIE_COBRANCA", &TF_DevolucaoDigitacaoPedido::DBEdit11Exit, DBEdit11);
}

void TF_DevolucaoDigitacaoPedido::B_ClienteClick(TObject *)
{
    TQuery *p = Pedido();
    bool ok = false;
    const qint64 representante = F(p, "CODIGO_REPRESENTANTE")->AsString().trimmed().toLongLong(&ok);
    const bool porRegiao = vFiltro_digitacao_pedido == QLatin1String("R");
    QString sql = U("SELECT DISTINCT e.codigo_entidade AS \"Código\", e.fantasia AS \"Fantasia\", e.nome AS \"Razão Social\",\n"
                    "       e.cpf_cnpj AS \"CNPJ\"\n"
                    "  FROM erp_fin.cliente c JOIN erp_fin.cliente_representante cr ON cr.codigo_cliente = c.codigo_cliente\n"
                    "  JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade\n"
                    " WHERE 1 = 1");
    QList<QPair<QString, QVariant>> parametros;
    if (porRegiao || !F(p, "CODIGO_REPRESENTANTE")->IsNull()) {
        sql += QStringLiteral(" AND cr.codigo_representante = :REPRESENTANTE");
        parametros << qMakePair(QStringLiteral("REPRESENTANTE"), QVariant(ok ? representante : 0));
    }
    if (porRegiao) {
        sql += QStringLiteral(" AND c.sequencial_regiao_venda = :REGIAO");
        parametros << qMakePair(QStringLiteral("REGIAO"), Valor(p, "SEQUENCIAL_REGIAO_VENDA"));
    }
    sql += QStringLiteral(" ORDER BY 2");
    Pesquisa(sql, 1, parametros, "CODIGO_ENTIDADE_CLIENTE", &TF_DevolucaoDigitacaoPedido::DBEdit4Exit, DBEdit4);
}

void TF_DevolucaoDigitacaoPedido::b_representanteClick(TObject *)
{
    TQuery *p = Pedido();
    QString sql;
    QList<QPair<QString, QVariant>> parametros{{QStringLiteral("USUARIO"), UsuarioAtual()}};
    if (vFiltro_digitacao_pedido == QLatin1String("R")) {
        sql = QStringLiteral(
            "SELECT DISTINCT r.codigo_entidade AS \"Código\", r.fantasia AS \"Nome Fantasia\"\n"
            "  FROM erp_fin.representante r\n"
            "  JOIN erp_fin.regiao_representante rr ON rr.codigo_entidade = r.codigo_entidade\n"
            "  JOIN erp_fin.regiao_venda rv ON rv.sequencial_regiao_venda = rr.sequencial_regiao_venda\n"
            " WHERE rr.sequencial_regiao_venda = :REGIAO\n"
            "   AND (CAST(:TODAS AS integer) <> 0 OR EXISTS (SELECT 1 FROM erp_fin.regiao_usuario ru\n"
            "        WHERE ru.sequencial_regiao_venda = rv.sequencial_regiao_venda AND ru.usuario = :USUARIO))");
        parametros << qMakePair(QStringLiteral("REGIAO"), Valor(p, "SEQUENCIAL_REGIAO_VENDA"))
                   << qMakePair(QStringLiteral("TODAS"), QVariant(m_visualizarPedidos));
    } else {
        // The typed sales team restricts the list; it travels as a bound value.
        sql = QStringLiteral(
            "SELECT DISTINCT r.codigo_entidade AS \"Código\", r.fantasia AS \"Nome Fantasia\"\n"
            "  FROM erp_fin.representante r\n"
            "  JOIN erp_ven.equipe_venda_membro m ON m.codigo_representante = r.codigo_representante\n"
            "  JOIN erp_ven.equipe_venda_usuario u ON u.codigo_equipe_venda = m.codigo_equipe_venda\n"
            " WHERE u.username = :USUARIO\n"
            "   AND (CAST(:EQUIPE AS varchar) IN ('', '0') OR m.codigo_equipe_venda::text = CAST(:EQUIPE AS varchar))");
        parametros << qMakePair(QStringLiteral("EQUIPE"), QVariant(F(p, "CODIGO_EQUIPE_VENDA")->AsString().trimmed()));
    }
    Pesquisa(sql, 1, parametros, "CODIGO_ENTIDADE_REPRESENTANTE", &TF_DevolucaoDigitacaoPedido::DBEdit1Exit, DBEdit1);
}

void TF_DevolucaoDigitacaoPedido::b_EquipeVendaClick(TObject *)
{
    Pesquisa(U("SELECT DISTINCT e.codigo_equipe_venda AS \"Código\", e.descricao AS \"Descrição\"\n"
               "  FROM erp_ven.equipe_venda e JOIN erp_ven.equipe_venda_usuario u ON u.codigo_equipe_venda = e.codigo_equipe_venda\n"
               " WHERE u.username = :USUARIO ORDER BY 2"),
             1, {{QStringLiteral("USUARIO"), UsuarioAtual()}}, "CODIGO_EQUIPE_VENDA",
             &TF_DevolucaoDigitacaoPedido::dbEquipeVendaExit, dbEquipeVenda);
}

void TF_DevolucaoDigitacaoPedido::SpeedButton2Click(TObject *)
{
    Pesquisa(U("SELECT r.sequencial_regiao_venda AS \"Código\", r.nome AS \"Nome\" FROM erp_fin.regiao_venda r\n"
               " WHERE CAST(:TODAS AS integer) <> 0 OR EXISTS (SELECT 1 FROM erp_fin.regiao_usuario u\n"
               "       WHERE u.sequencial_regiao_venda = r.sequencial_regiao_venda AND u.usuario = :USUARIO)"),
             1, {{QStringLiteral("TODAS"), m_visualizarPedidos}, {QStringLiteral("USUARIO"), UsuarioAtual()}},
             "SEQUENCIAL_REGIAO_VENDA", &TF_DevolucaoDigitacaoPedido::DBEdit7Exit, DBEdit7);
}

// ---- section, sales team, region, delivery date -----------------------------------------------

void TF_DevolucaoDigitacaoPedido::DBEdit9Exit(TObject *)
{
    TQuery *p = Pedido();
    if (F(p, "ID_SECAO_COMERCIAL")->IsNull() || !RegistroAlterado(p))
        return;
    auto q = Abre(QStringLiteral("SELECT s.descricao, t.numero_tabela, t.descricao AS descricao_tabela\n"
                                 "  FROM erp_ven.secao_comercial_cliente c\n"
                                 "  JOIN erp_ven.secao_comercial s ON s.id_secao_comercial = c.id_secao_comercial\n"
                                 "  LEFT JOIN erp_ven.tabela_preco t ON t.sequencial_tabela_preco = c.sequencial_tabela_preco\n"
                                 " WHERE c.codigo_cliente = :cliente AND c.id_secao_comercial = :secao"),
                  {{"cliente", Valor(p, "CODIGO_CLIENTE")}, {"secao", Valor(p, "ID_SECAO_COMERCIAL")}});
    if (q->IsEmpty())
        return;
    F(p, "DESCRICAO_SECAO_COMERCIAL")->SetAsString(q->FieldByName(QStringLiteral("descricao"))->AsString());
    F(p, "NUMERO_TABELA")->SetAsVariant(q->FieldByName(QStringLiteral("numero_tabela"))->AsVariant());
    F(p, "DESCRICAO_TABELA_PRECO")->SetAsString(q->FieldByName(QStringLiteral("descricao_tabela"))->AsString());
    L_Secao->SetCaption(F(p, "DESCRICAO_SECAO_COMERCIAL")->AsString());
    L_Tabela->SetCaption(F(p, "DESCRICAO_TABELA_PRECO")->AsString());
}

void TF_DevolucaoDigitacaoPedido::dbEquipeVendaExit(TObject *)
{
    TQuery *p = Pedido();
    if (F(p, "CODIGO_EQUIPE_VENDA")->IsNull() || !RegistroAlterado(p))
        return;
    auto q = Abre(QStringLiteral("SELECT e.id_equipe_venda, e.descricao FROM erp_ven.equipe_venda e\n"
                                 "  JOIN erp_ven.equipe_venda_usuario u ON u.codigo_equipe_venda = e.codigo_equipe_venda\n"
                                 " WHERE e.codigo_equipe_venda = :codigo AND u.username = :usuario LIMIT 1"),
                  {{"codigo", Valor(p, "CODIGO_EQUIPE_VENDA")}, {"usuario", UsuarioAtual()}});
    if (q->IsEmpty()) {
        F(p, "DESCRICAO_EQUIPE_VENDA")->Clear();
        F(p, "ID_EQUIPE_VENDA")->Clear();
    } else {
        F(p, "DESCRICAO_EQUIPE_VENDA")->SetAsString(q->FieldByName(QStringLiteral("descricao"))->AsString());
        F(p, "ID_EQUIPE_VENDA")->SetAsVariant(q->FieldByName(QStringLiteral("id_equipe_venda"))->AsVariant());
    }
    L_EquipeVenda->SetCaption(F(p, "DESCRICAO_EQUIPE_VENDA")->AsString());
}

void TF_DevolucaoDigitacaoPedido::DBEdit7Exit(TObject *)
{
    TQuery *p = Pedido();
    if (p->State() != dsEdit && p->State() != dsInsert)
        return;
    const QVariant regiao = Valor(p, "SEQUENCIAL_REGIAO_VENDA");
    if (m_visualizarPedidos != 0) {
        F(p, "REGIAO_VENDA")->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.regiao_venda"), QStringLiteral("nome"),
                                                        QStringLiteral("sequencial_regiao_venda"), regiao));
    } else if (F(p, "SEQUENCIAL_REGIAO_VENDA")->AsInteger() != 0) {
        auto q = Abre(QStringLiteral("SELECT r.nome FROM erp_fin.regiao_venda r JOIN erp_fin.regiao_usuario u\n"
                                     "  ON u.sequencial_regiao_venda = r.sequencial_regiao_venda\n"
                                     " WHERE r.sequencial_regiao_venda = :regiao AND u.usuario = :usuario"),
                      {{"regiao", regiao}, {"usuario", UsuarioAtual()}});
        if (q->IsEmpty()) {
            // Not one of the user's regions: back to the field, without a message.
            F(p, "REGIAO_VENDA")->Clear();
            L_Regiao->SetCaption(QString());
            DBEdit7->SetFocus();
            Abort();
        }
        F(p, "REGIAO_VENDA")->SetAsString(q->FieldByName(QStringLiteral("nome"))->AsString());
    } else {
        F(p, "REGIAO_VENDA")->Clear();
    }
    L_Regiao->SetCaption(F(p, "REGIAO_VENDA")->AsString());
}

void TF_DevolucaoDigitacaoPedido::CheckBox1Click(TObject *)
{
    TQuery *p = Pedido();
    if (CheckBox1->Checked()) {
        DBDateEdit1->SetEnabled(true);
        DBDateEdit1->SetColor(clWindow);
        if (DBDateEdit1->CanFocus())
            DBDateEdit1->SetFocus();
        return;
    }
    if (p && (p->State() == dsEdit || p->State() == dsInsert))
        F(p, "DATA_ENTREGA")->Clear();
    DBDateEdit1->SetEnabled(false);
    DBDateEdit1->SetColor(clMenu);
    TDBEdit *proximo = p && p->State() == dsInsert ? DBEdit1 : DBEdit3;
    if (proximo->CanFocus())
        proximo->SetFocus();
}

// ---- item grid ------------------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::DBGrid1ColEnter(TObject *)
{
    if (Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty() && Q_Item_Pedido.State() == dsBrowse)
        Q_Item_Pedido.Edit();
}

void TF_DevolucaoDigitacaoPedido::DBGrid1ColExit(TObject *)
{
    const int coluna = m_colunaAtual;
    if ((coluna != kUnitario && coluna != kQuantidade) || Q_Item_Pedido.State() != dsEdit)
        return;
    // The same total the item list computes: a unit item (shown "UN") is priced by its weight.
    double total = F(&Q_Item_Pedido, "QUANTIDADE")->AsFloat() * F(&Q_Item_Pedido, "VALOR_UNITARIO")->AsFloat();
    const QString unidade = F(&Q_Item_Pedido, "TIPO_UNIDADE_MEDIDA")->AsString();
    if (unidade == QLatin1String("U") || unidade == QLatin1String("UN"))
        total *= F(&Q_Item_Pedido, "PESO_LIQUIDO")->AsFloat();
    F(&Q_Item_Pedido, "VALOR_TOTAL")->SetAsFloat(R(total));
}

void TF_DevolucaoDigitacaoPedido::DBGrid1KeyDown(TObject *, WORD &Key, TShiftState)
{
    if (DBGrid1->SelectedIndex() != kUnidade)
        return;
    const WORD tecla = Key;
    if (Q_Item_Pedido.State() == dsEdit) {
        switch (QChar(ushort(tecla)).toUpper().unicode()) {
        case 'G':
        case 'K':
        case 'P':
            F(&Q_Item_Pedido, "TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("KG"));
            break;
        case 'N':
        case 'U':
            F(&Q_Item_Pedido, "TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("UN"));
            break;
        default:
            break;
        }
    }
    Application->ProcessMessages();
}

// ---- items ----------------------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::b_adicionaClick(TObject *)
{
    TQuery *p = Pedido();
    TDevolucaoMercadoria *d = Devolucao();
    if (b_adiciona->Enabled() && d) {
        if (p->State() == dsEdit || p->State() == dsInsert) {
            GravaCabecalho();
            Executa(QStringLiteral("INSERT INTO erp_ven.devolucao_pedido_refaturado (id_devolucao_pedido_refaturado,\n"
                                   "       id_devolucao_pedido, sequencial_pedido)\n"
                                   "VALUES (nextval('erp_ven.sq_devolucao_pedido_refaturado'), :id, :pedido)\n"
                                   "ON CONFLICT DO NOTHING"),
                    {{"id", d->idDevolucaoPedido}, {"pedido", Valor(p, "SEQUENCIAL_PEDIDO")}});
        }
        const QVariant pedido = Valor(p, "SEQUENCIAL_PEDIDO");
        for (const ItemDevolvido &i : d->itens) {
            const QVariant permite = RetornaCampo(QStringLiteral("erp_ven.produto"), QStringLiteral("permite_carregar_producao_dia"),
                                                  QStringLiteral("sequencial_produto"), i.sequencialProduto);
            if (!Abre(QStringLiteral("SELECT 1 FROM erp_ven.item_pedido WHERE sequencial_produto = :produto"
                                     " AND sequencial_pedido = :pedido"),
                      {{"produto", i.sequencialProduto}, {"pedido", pedido}})
                     ->IsEmpty())
                continue;  // products already on the order keep their item
            const bool refaturamento = d->tipo == kRefaturamento;
            Executa(QStringLiteral("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido,\n"
                                   "       sequencial_produto, quantidade, valor_unitario, tipo_unidade_medida, modo_embarque,\n"
                                   "       permite_carregar_producao_dia, expedido, unidade_medida_faturamento,\n"
                                   "       valor_unitario_faturamento, quantidade_faturamento, valor_unitario_tabela)\n"
                                   "VALUES (:item, :pedido, :produto, :quantidade, :valor_unitario, :unidade, 'B', :permite, 1,\n"
                                   "        :unidade_faturamento, :valor_faturamento, :quantidade_faturamento, :valor_tabela)"),
                    {{"item", ProximoSequencial(QStringLiteral("ERP_VEN.SQ_ITEM_PEDIDO"))},
                     {"pedido", pedido},
                     {"produto", i.sequencialProduto},
                     {"quantidade", i.tipoUnidadeMedida != QLatin1String("U") ? i.quantidade : i.quantidadeCaixas},
                     {"valor_unitario", i.unidadeMedidaFaturamento.isEmpty() ? 0.0 : i.valorUnitario},
                     {"unidade", i.tipoUnidadeMedida},
                     {"permite", permite},
                     {"unidade_faturamento", i.unidadeMedidaFaturamento},
                     {"valor_faturamento", i.valorUnitarioFaturamento},
                     {"quantidade_faturamento", i.quantidadeFaturamento},
                     {"valor_tabela", refaturamento ? QVariant(i.valorUnitarioTabela) : QVariant()}});
        }
    }
    ReabreItens();
    DBGrid1->SetSelectedIndex(kQuantidade);
    m_colunaAtual = kQuantidade;
    b_adiciona->SetEnabled(false);
    b_Composicao->SetEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::b_ComposicaoClick(TObject *)
{
    if (Q_Item_Pedido.IsEmpty() || Q_Item_Pedido.State() == dsInsert)
        return;
    TQuery *p = Pedido();
    if (p->State() == dsEdit || p->State() == dsInsert)
        GravaCabecalho();
    auto comp = Abre(QStringLiteral("SELECT sequencial_produto_filho, quantidade FROM erp_ven.composicao"
                                    " WHERE sequencial_produto = :produto"),
                     {{"produto", Valor(&Q_Item_Pedido, "SEQUENCIAL_PRODUTO")}});
    if (comp->IsEmpty())
        RecusaMsg(U("Este produto não possui composição!"), mtInformation);
    SpeedButton4Click(SpeedButton4);
    const TDevolucaoMercadoria *d = Devolucao();
    const QString unidade = d && d->itemAtual >= 0 && d->itemAtual < d->itens.size() ? d->itens[d->itemAtual].tipoUnidadeMedida
                                                                                    : QString();
    for (comp->First(); !comp->Eof(); comp->Next()) {
        const QVariant filho = comp->FieldByName(QStringLiteral("sequencial_produto_filho"))->AsVariant();
        Executa(QStringLiteral("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,\n"
                               "       quantidade, valor_unitario, tipo_unidade_medida, modo_embarque, permite_carregar_producao_dia)\n"
                               "VALUES (nextval('erp_ven.sq_item_pedido'), :pedido, :produto, 0, 0, :unidade, 'B',\n"
                               "        (SELECT permite_carregar_producao_dia FROM erp_ven.produto WHERE sequencial_produto = :produto))"),
                {{"pedido", Valor(p, "SEQUENCIAL_PEDIDO")}, {"produto", filho}, {"unidade", unidade}});
    }
    ReabreItens();
}

void TF_DevolucaoDigitacaoPedido::SpeedButton4Click(TObject *)
{
    if (Q_Item_Pedido.IsEmpty())
        return;
    TTransactionScope transacao(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    Q_Item_Pedido.Delete();
    Q_Item_Pedido.ApplyUpdates();
    transacao.Commit();
    Q_Item_Pedido.CommitUpdates();
    AtualizaTotais();  // the deleted item no longer counts
    b_adiciona->SetEnabled(true);
}

// "&Devolução": what the return did to the order-history's title, with this order's items and
// the agent's account of this order.
void TF_DevolucaoDigitacaoPedido::b_devolucaoClick(TObject *)
{
    TQuery *p = Pedido();
    if (!p || !p->Active())
        return;
    QPointer<TF_AprovacaoTituloPagarDetalhe> detalhes = CreateForm<TF_AprovacaoTituloPagarDetalhe>(this);
    F_AprovacaoTituloPagarDetalhe = detalhes;
    try {
        detalhes->titulo_historico = true;
        detalhes->tituloHistorico = tituloHistoricoPedido;
        detalhes->pedidoHistorico = F(p, "SEQUENCIAL_PEDIDO")->AsFloat();
        detalhes->AbreConsultas(detalhes->tituloHistorico, detalhes->pedidoHistorico);
        detalhes->ShowModal();
    } catch (...) {
        if (detalhes)
            detalhes->Release();
        throw;
    }
    if (detalhes)
        detalhes->Release();
}

void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoBeforePost(TDataSet *DataSet)
{
    TQuery *p = Pedido();
    // 1. Unit back to its stored letter.
    TField *und = F(DataSet, "TIPO_UNIDADE_MEDIDA");
    if (und->AsString() == QLatin1String("KG"))
        und->SetAsString(QStringLiteral("P"));
    else if (und->AsString() == QLatin1String("UN"))
        und->SetAsString(QStringLiteral("U"));
    // 2. Item limit: an order already at the limit takes no further post.
    const int itens = Abre(QStringLiteral("SELECT /*PRG#4189*/ count(*) AS n FROM erp_ven.item_pedido WHERE sequencial_pedido = :p"),
                           {{"p", Valor(p, "SEQUENCIAL_PEDIDO")}})
                          ->FieldByName(QStringLiteral("n"))
                          ->AsInteger();
    if (LimiteItensPedido > 0 && itens >= LimiteItensPedido)
        RecusaMsg(QStringLiteral("Quantidade de itens maior que a quantidade permitida."), mtWarning);
    // 3. The product is on the order's price table.
    if (Abre(QStringLiteral("SELECT 1 FROM erp_ven.item_preco WHERE sequencial_produto = :produto"
                            " AND sequencial_tabela_preco = :tabela"),
             {{"produto", Valor(DataSet, "SEQUENCIAL_PRODUTO")}, {"tabela", Valor(p, "SEQUENCIAL_TABELA_PRECO")}})
            ->IsEmpty())
        RecusaMsg(U("Este produto não pertence à esta tabela! "), mtError);
    // 4.
    const QVariant tabelaSalva = Valor(DataSet, "VALOR_UNITARIO_TABELA");
    double pm = 0;
    // 5. Minimum prices.
    if (ValidaTabelaPreco()) {
        auto t = Abre(QStringLiteral("SELECT t.tipo_preco FROM erp_ven.tabela_preco t WHERE t.sequencial_tabela_preco = :tabela"),
                      {{"tabela", Valor(p, "SEQUENCIAL_TABELA_PRECO")}});
        const QString tipoPreco = t->IsEmpty() ? QString() : t->FieldByName(QStringLiteral("tipo_preco"))->AsString();
        Q_UNUSED(tipoPreco);  // no cash condition is configured in this database
        const double quantidade = F(DataSet, "QUANTIDADE")->AsFloat();
        const bool porPeso = und->AsString() == QLatin1String("P");
        auto ppl = Abre(QStringLiteral(
                            "SELECT * FROM erp_ven.pkg_tabela_preco__ppl_tabela_preco(:tabela, :produto, :empresa, :cliente,\n"
                            "       :condicao, :data, :linha, :regiao, :representante, :especie, :secao, :peso, NULL, NULL, NULL)"),
                        {{"tabela", Valor(p, "SEQUENCIAL_TABELA_PRECO")},
                         {"produto", Valor(DataSet, "SEQUENCIAL_PRODUTO")},
                         {"empresa", Valor(p, "CODIGO_EMPRESA")},
                         {"cliente", Valor(p, "CODIGO_CLIENTE")},
                         {"condicao", Valor(p, "SEQUENCIAL_CONDICAO_PAGAMENTO")},
                         {"data", Valor(p, "DATA_EMISSAO")},
                         {"linha", sequencial_linha},
                         {"regiao", Valor(p, "SEQUENCIAL_REGIAO_VENDA")},
                         {"representante", Valor(p, "CODIGO_REPRESENTANTE")},
                         {"especie", Valor(p, "ID_ESPECIE_COBRANCA")},
                         {"secao", Valor(p, "ID_SECAO_COMERCIAL")},
                         {"peso", porPeso ? quantidade : quantidade * F(DataSet, "PESO_BRUTO")->AsFloat()}});
        if (!ppl->IsEmpty()) {
            auto c = [&](const char *n) { return ppl->FieldByName(QString::fromLatin1(n)); };
            pm = c("preco_minimo")->AsFloat();
            const double unitario = R(F(DataSet, "VALOR_UNITARIO")->AsFloat());
            auto recusaPreco = [](double mostrado) {
                RecusaMsg(QStringLiteral("Valor unitário não pode ser menor que %1 !").arg(QString::number(mostrado, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))),
                       mtWarning);
            };
            if (c("tabela_preco_base")->AsLargeInt() != 0) {
                if (c("sequencial_produto_base")->IsNull())
                    RecusaMsg(QStringLiteral("O Produto %1 não está informado na Tabela Base %2 .Verifique!")
                               .arg(F(DataSet, "CODIGO_PRODUTO")->AsString(), c("numero_tabela_base")->AsString()),
                           mtWarning);
                if (R(c("preco_base")->AsFloat()) > unitario) {
                    if (c("preco_liberado")->AsFloat() > 0) {
                        if (R(c("preco_liberado")->AsFloat()) > unitario)
                            recusaPreco(c("preco_liberado")->AsFloat());
                    } else if (R(c("preco_promocao")->AsFloat()) <= 0) {
                        recusaPreco(c("preco_base")->AsFloat());
                    } else if (unitario < R(c("preco_promocao")->AsFloat())) {
                        recusaPreco(c("preco_promocao")->AsFloat());
                    }
                }
            } else if (R(pm) > unitario) {
                recusaPreco(pm);
            }
            F(DataSet, "VALOR_UNITARIO_TABELA")->SetAsFloat(pm);
            F(DataSet, "PESO_MINIMO_NEGOCIADO")->SetAsVariant(c("peso_minimo_negociado")->AsVariant());
            F(DataSet, "VALOR_UNITARIO_MINIMO")->SetAsFloat(pm);
        }
    }
    // 6. A re-invoicing keeps the table price of the return.
    if (Devolucao() && Devolucao()->tipo == kRefaturamento) {
        F(DataSet, "VALOR_UNITARIO_TABELA")->SetAsVariant(tabelaSalva);
        return;
    }
    // 7. Commission composed over the table price.
    auto comissao = Abre(QStringLiteral("SELECT t.composicao FROM erp_fin.tipo_comissao t JOIN erp_fin.representante r"
                                        " ON r.id_tipo_comissao = t.id_tipo_comissao WHERE r.codigo_representante = :r"),
                         {{"r", Valor(p, "CODIGO_REPRESENTANTE")}});
    if (!comissao->IsEmpty() && comissao->FieldByName(QStringLiteral("composicao"))->AsString() == QLatin1String("O")) {
        if (RetornaConfiguracao(QStringLiteral("valor_unitario_tabela_preco")).toString() == QLatin1String("T")) {
            auto v = Abre(QStringLiteral("SELECT erp_ven.pkg_tabela_preco__valor_unitario_tabela(:tabela, :produto, :linha,"
                                         " :condicao, :cliente, :regiao) AS valor_tabela"),
                          {{"tabela", Valor(p, "SEQUENCIAL_TABELA_PRECO")},
                           {"produto", Valor(DataSet, "SEQUENCIAL_PRODUTO")},
                           {"linha", sequencial_linha},
                           {"condicao", Valor(p, "SEQUENCIAL_CONDICAO_PAGAMENTO")},
                           {"cliente", Valor(p, "CODIGO_CLIENTE")},
                           {"regiao", Valor(p, "SEQUENCIAL_REGIAO_VENDA")}});
            F(DataSet, "VALOR_UNITARIO_TABELA")->SetAsVariant(v->FieldByName(QStringLiteral("valor_tabela"))->AsVariant());
        } else {
            F(DataSet, "VALOR_UNITARIO_TABELA")->SetAsFloat(pm);
        }
    }
}

void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterPost(TDataSet *DataSet)
{
    const qint64 item = F(DataSet, "SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt();
    {
        TTransactionScope transacao(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
        Q_Item_Pedido.ApplyUpdates();
        transacao.Commit();
    }
    Q_Item_Pedido.CommitUpdates();
    ReabreItens(item);
}

// ---- saving and closing -------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::B_GravaClick(TObject *)
{
    efetivado = true;
    TQuery *p = Pedido();
    if (p->State() != dsEdit && p->State() != dsInsert)
        p->Edit();
    Grava();
    Close();
}

void TF_DevolucaoDigitacaoPedido::B_NovoClick(TObject *Sender)
{
    // The order typed so far is saved (with the header checks) and a new one starts on the same
    // return; both go on the load list made when the entry closes.
    TQuery *p = Pedido();
    if (p->State() != dsEdit && p->State() != dsInsert)
        p->Edit();
    Grava();
    Novo();
    FormShow(Sender);
    b_adiciona->SetEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::FormClose(TObject *Sender, TCloseAction &Action)
{
    TF_DetailGrid2::FormClose(Sender, Action);
    // The closing rules act only when the form really closes.
    if (Action == caNone || !Assistente)
        return;
    TQuery *p = Pedido();
    const QVariant pedido = Valor(p, "SEQUENCIAL_PEDIDO");
    const double chave = Assistente->pedido;
    if (Q_Item_Pedido.Active() && Q_Item_Pedido.State() == dsEdit)
        Q_Item_Pedido.Post();
    ReabreItens();
    if (Q_Item_Pedido.IsEmpty()) {
        Executa(QStringLiteral("DELETE FROM erp_ven.devolucao_pedido_refaturado WHERE sequencial_pedido = :pedido"
                               " AND id_devolucao_pedido = :id"),
                {{"pedido", chave}, {"id", Devolucao() ? Devolucao()->idDevolucaoPedido : 0.0}});
        Executa(QStringLiteral("DELETE FROM erp_ven.pedido WHERE sequencial_pedido = :pedido"), {{"pedido", chave}});
        return;
    }
    for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof(); Q_Item_Pedido.Next()) {
        if (F(&Q_Item_Pedido, "VALOR_UNITARIO")->AsFloat() > 0)
            continue;
        if (MessageDlg(U("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
                         "Deseja continuar?"),
                       mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes) {
            Action = caNone;
            return;
        }
        Executa(QStringLiteral("DELETE FROM erp_ven.devolucao_pedido_refaturado WHERE sequencial_pedido = :pedido"),
                {{"pedido", pedido}});
        Executa(QStringLiteral("DELETE FROM erp_ven.item_pedido WHERE sequencial_pedido = :pedido"), {{"pedido", pedido}});
        Executa(QStringLiteral("DELETE FROM erp_ven.pedido WHERE sequencial_pedido = :pedido"), {{"pedido", pedido}});
        return;
    }
    if (!efetivado)
        return;
    const qint64 romaneio = ProximoSequencial(QStringLiteral("Erp_Ven.SQ_Romaneio"));
    const TDevolucaoMercadoria *d = Devolucao();
    Executa(QStringLiteral("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, data_saida,\n"
                           "       sequencial_regiao_venda, usuario_visto, observacoes, placa_veiculo, numero_lacre,\n"
                           "       sequencial_transportadora, liberado)\n"
                           "VALUES (:romaneio, :empresa, localtimestamp(0), :saida, :regiao, :usuario, :observacoes, :placa,\n"
                           "        :lacre, :transportadora, 1)"),
            {{"romaneio", romaneio},
             {"empresa", Valor(p, "CODIGO_EMPRESA")},
             {"saida", Valor(p, "DATA_EMISSAO")},
             {"regiao", Valor(p, "SEQUENCIAL_REGIAO_VENDA")},
             {"usuario", UsuarioAtual()},
             {"observacoes", MemoRomaneio->Text()},
             {"placa", d ? d->placaVeiculo : QString()},
             {"lacre", d ? d->numeroLacre : QString()},
             {"transportadora", d && d->sequencialTransportadora != 0 ? QVariant(d->sequencialTransportadora) : QVariant()}});
    Executa(QStringLiteral("UPDATE erp_ven.pedido SET ordem_carregamento = 0, sequencial_romaneio = :romaneio\n"
                           " WHERE sequencial_pedido IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)"),
            {{"romaneio", romaneio}});
}
