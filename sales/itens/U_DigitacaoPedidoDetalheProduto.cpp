#include "U_DigitacaoPedidoDetalheProduto.h"
#include "U_DigitacaoPedidoDetalheProdutoComum.h"
#include "U_PesquisaGlobal5.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "DateTime.h"
#include "Format.h"
#include "Forms.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_DigitacaoPedido.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_ERP_Validacoes.h"
#include "U_PedidoRegras.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

TF_DigitacaoPedidoDetalheProduto *F_DigitacaoPedidoDetalheProduto = nullptr;

using itens::Campo;
using itens::Foca;
using itens::Texto;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// A number read from a label's text (decimal comma, thousands dots); 0 when it is none.
double NumeroDoTexto(QString texto, bool *ok = nullptr)
{
    texto = texto.trimmed();
    texto.remove('.');
    texto.replace(',', '.');
    bool lido = false;
    const double v = texto.toDouble(&lido);
    if (ok)
        *ok = lido;
    return lido ? v : 0;
}

double R4(double v) { return pedido::ArredondaCasasDecimais(4, v); }

}  // namespace

// ---- creation ------------------------------------------------------------------------------------

TF_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto(QObject *AOwner, TF_DigitacaoPedidoDetalhe *pedido)
    : TF_DetailGrid5(AOwner), m_pedido(pedido)
{
    SetName(QStringLiteral("F_DigitacaoPedidoDetalheProduto"));
    SetCaption(QStringLiteral("Detalhe Itens"));
    TDataSource *ds = pedido->DS_Item_Pedido;

    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    TabSheet1 = new TTabSheet(PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("Geral"));
    TabSheet2 = new TTabSheet(PageControl1, QStringLiteral("TabSheet2"), U("Critério Expedição"));
    TabSheet3 = new TTabSheet(PageControl1, QStringLiteral("TabSheet3"), U("Critério Faturamento"));
    tabObs = new TTabSheet(PageControl1, QStringLiteral("tabObs"), U("Observação"));
    TabSheetExport = new TTabSheet(PageControl1, QStringLiteral("TabSheetExport"), U("Exportação"));
    ClientLayout()->addWidget(PageControl1, 1);

    // "Geral"
    auto *g = new QGridLayout(TabSheet1);
    QWidget *p = TabSheet1;
    int l = 0;
    Codigo_Produto = Campo(p, QStringLiteral("Codigo_Produto"), ds, QStringLiteral("CODIGO_PRODUTO"));
    B_Produto = new TSpeedButton(p, QStringLiteral("B_Produto"), QStringLiteral("..."));
    Codigo_Produto->SetLookupButton(B_Produto);
    DBText1 = Texto(p, QStringLiteral("DBText1"), ds, QStringLiteral("NOME"));
    g->addWidget(new TLabel(p, {}, QStringLiteral("Produto")), l, 0);
    g->addWidget(Codigo_Produto, l, 1);
    g->addWidget(B_Produto, l, 2);
    g->addWidget(DBText1, l++, 3, 1, 3);
    DBEdit2 = Campo(p, QStringLiteral("DBEdit2"), ds, QStringLiteral("QUANTIDADE"));
    DBText5 = new TLabel(p, QStringLiteral("DBText5"));
    g->addWidget(new TLabel(p, {}, QStringLiteral("Quantidade")), l, 0);
    g->addWidget(DBEdit2, l, 1);
    g->addWidget(DBText5, l++, 2);
    AdrockDBRadioGroup2 = new TDBRadioGroup(p, QStringLiteral("AdrockDBRadioGroup2"), U("Forma de Expedição"));
    AdrockDBRadioGroup2->Items->Assign(QStringList{QStringLiteral("Leitor"), QStringLiteral("Manual")});
    AdrockDBRadioGroup2->Values->Assign(QStringList{QStringLiteral("L"), QStringLiteral("B")});
    AdrockDBRadioGroup2->SetDataSource(ds);
    AdrockDBRadioGroup2->SetDataField(QStringLiteral("MODO_EMBARQUE"));
    dbRgTipoUnidadeMedida = new TDBRadioGroup(p, QStringLiteral("dbRgTipoUnidadeMedida"), QStringLiteral("Tipo de Medida"));
    dbRgTipoUnidadeMedida->Items->Assign(QStringList{QStringLiteral("Unidade"), QStringLiteral("Quilos")});
    dbRgTipoUnidadeMedida->Values->Assign(QStringList{QStringLiteral("U"), QStringLiteral("P")});
    dbRgTipoUnidadeMedida->SetDataSource(ds);
    dbRgTipoUnidadeMedida->SetDataField(QStringLiteral("TIPO_UNIDADE_MEDIDA"));
    g->addWidget(AdrockDBRadioGroup2, l, 0, 1, 2);
    g->addWidget(dbRgTipoUnidadeMedida, l++, 2, 1, 2);

    Q_Estoque_venda = new TQuery(QStringLiteral("Q_Estoque_venda"));
    DS_Estoque_venda = new TDataSource(Q_Estoque_venda);
    gbEstoqueVirtual = new TGroupBox(p, QStringLiteral("gbEstoqueVirtual"), QStringLiteral("Estoque Comercial"));
    auto *ge = new QHBoxLayout(gbEstoqueVirtual);
    lblEstoqueCaixa = Texto(gbEstoqueVirtual, QStringLiteral("lblEstoqueCaixa"), DS_Estoque_venda, QStringLiteral("DISPONIVEL_CAIXA"));
    lblEstoquePeso = Texto(gbEstoqueVirtual, QStringLiteral("lblEstoquePeso"), DS_Estoque_venda, QStringLiteral("DISPONIVEL_PESO"));
    lblEstoqueUnidade = Texto(gbEstoqueVirtual, QStringLiteral("lblEstoqueUnidade"), DS_Estoque_venda, QStringLiteral("UNIDADE_MEDIDA"));
    btnAtualizaEstoque = new TSpeedButton(gbEstoqueVirtual, QStringLiteral("btnAtualizaEstoque"), QStringLiteral("Atualizar"));
    ge->addWidget(new TLabel(gbEstoqueVirtual, {}, QStringLiteral("Volumes")));
    ge->addWidget(lblEstoqueCaixa);
    ge->addWidget(new TLabel(gbEstoqueVirtual, {}, QStringLiteral("Quantidade")));
    ge->addWidget(lblEstoquePeso);
    ge->addWidget(lblEstoqueUnidade);
    ge->addWidget(btnAtualizaEstoque);
    g->addWidget(gbEstoqueVirtual, l++, 0, 1, 6);

    Q_Disponibilidade = new TQuery(QStringLiteral("Q_Disponibilidade"));
    DS_Disponibilidade = new TDataSource(Q_Disponibilidade);
    gbEstoqueDisponibilidade = new TGroupBox(p, QStringLiteral("gbEstoqueDisponibilidade"), QStringLiteral("Estoque Vendas (Cota)"));
    auto *gd = new QHBoxLayout(gbEstoqueDisponibilidade);
    lblDisponivel = Texto(gbEstoqueDisponibilidade, QStringLiteral("lblDisponivel"), DS_Disponibilidade, QStringLiteral("DISPONIVEL"));
    lblDisponivelPeso = Texto(gbEstoqueDisponibilidade, QStringLiteral("lblDisponivelPeso"), DS_Disponibilidade, QStringLiteral("DISPONIVEL_PESO"));
    lblDisponivelUnidade = Texto(gbEstoqueDisponibilidade, QStringLiteral("lblDisponivelUnidade"), DS_Disponibilidade, QStringLiteral("UNIDADE_MEDIDA"));
    SpeedButton1 = new TSpeedButton(gbEstoqueDisponibilidade, QStringLiteral("SpeedButton1"), QStringLiteral("Atualizar"));
    gd->addWidget(new TLabel(gbEstoqueDisponibilidade, {}, QStringLiteral("Volumes")));
    gd->addWidget(lblDisponivel);
    gd->addWidget(new TLabel(gbEstoqueDisponibilidade, {}, QStringLiteral("Quantidade")));
    gd->addWidget(lblDisponivelPeso);
    gd->addWidget(lblDisponivelUnidade);
    gd->addWidget(SpeedButton1);
    g->addWidget(gbEstoqueDisponibilidade, l++, 0, 1, 6);

    pnlRefaturamento = new TPanel(p, QStringLiteral("pnlRefaturamento"));
    auto *gr = new QHBoxLayout(pnlRefaturamento);
    edtQtdeExpedido = Campo(pnlRefaturamento, QStringLiteral("edtQtdeExpedido"), ds, QStringLiteral("QUANTIDADE_EXPEDIDO"));
    gr->addWidget(new TLabel(pnlRefaturamento, {}, QStringLiteral("Unidade")));
    gr->addWidget(edtQtdeExpedido);
    pnlRefaturamento->SetVisible(false);
    g->addWidget(pnlRefaturamento, l++, 0, 1, 6);

    DBEdit3 = Campo(p, QStringLiteral("DBEdit3"), ds, QStringLiteral("VALOR_UNITARIO"));
    DBEdit1 = Campo(p, QStringLiteral("DBEdit1"), ds, QStringLiteral("COMISSAO"));
    Label9 = new TLabel(p, QStringLiteral("Label9"), U("Comissão"));
    Label12 = new TLabel(p, QStringLiteral("Label12"), QStringLiteral("%"));
    g->addWidget(new TLabel(p, {}, U("Unitário")), l, 0);
    g->addWidget(DBEdit3, l, 1);
    g->addWidget(Label9, l, 2);
    g->addWidget(DBEdit1, l, 3);
    g->addWidget(Label12, l++, 4);
    DBText3 = Texto(p, QStringLiteral("DBText3"), ds, QStringLiteral("VALOR_TOTAL"));
    DBText4 = Texto(p, QStringLiteral("DBText4"), ds, QStringLiteral("VALOR_TOTAL_GERAL_PEDIDO"));
    g->addWidget(new TLabel(p, {}, QStringLiteral("Total do Item")), l, 0);
    g->addWidget(DBText3, l, 1);
    g->addWidget(new TLabel(p, {}, QStringLiteral("Total do Pedido")), l, 2);
    g->addWidget(DBText4, l++, 3);
    lbDescMedia = new TLabel(p, QStringLiteral("lbDescMedia"), U("Peso Médio :"));
    lbMedia = new TLabel(p, QStringLiteral("lbMedia"));
    lb_descricao_preco = new TLabel(p, QStringLiteral("lb_descricao_preco"));
    g->addWidget(lbDescMedia, l, 0);
    g->addWidget(lbMedia, l, 1);
    g->addWidget(lb_descricao_preco, l++, 2, 1, 4);

    pnlItemPedidoQtdeAuxiliar = new TPanel(p, QStringLiteral("pnlItemPedidoQtdeAuxiliar"));
    auto *ga = new QHBoxLayout(pnlItemPedidoQtdeAuxiliar);
    DBEdit10 = Campo(pnlItemPedidoQtdeAuxiliar, QStringLiteral("DBEdit10"), ds, QStringLiteral("QUANTIDADE_AUXILIAR"));
    ga->addWidget(new TLabel(pnlItemPedidoQtdeAuxiliar, {}, QStringLiteral("Quantidade Auxiliar")));
    ga->addWidget(DBEdit10);
    g->addWidget(pnlItemPedidoQtdeAuxiliar, l++, 0, 1, 6);

    PnlItemPedidoCampanhaFIFO = new TPanel(p, QStringLiteral("PnlItemPedidoCampanhaFIFO"));
    auto *gf = new QHBoxLayout(PnlItemPedidoCampanhaFIFO);
    edtI_CamanhaFIFO = Campo(PnlItemPedidoCampanhaFIFO, QStringLiteral("edtI_CamanhaFIFO"), ds, QStringLiteral("ID_CAMPANHA_FIFO"));
    gf->addWidget(new TLabel(PnlItemPedidoCampanhaFIFO, {}, QStringLiteral("Campanha")));
    gf->addWidget(edtI_CamanhaFIFO);
    g->addWidget(PnlItemPedidoCampanhaFIFO, l++, 0, 1, 6);
    CriaCampanhaFIFO();

    pnlProdutoCliente = new TPanel(p, QStringLiteral("pnlProdutoCliente"));
    auto *gc = new QHBoxLayout(pnlProdutoCliente);
    edtItemPedidoCliente = Campo(pnlProdutoCliente, QStringLiteral("edtItemPedidoCliente"), ds, QStringLiteral("CODIGO_ITEM_PEDIDO_CLIENTE"));
    edtCodigoProdutoCliente = Campo(pnlProdutoCliente, QStringLiteral("edtCodigoProdutoCliente"), ds, QStringLiteral("CODIGO_PRODUTO_CLIENTE"));
    gc->addWidget(new TLabel(pnlProdutoCliente, {}, QStringLiteral("Item Pedido Cliente")));
    gc->addWidget(edtItemPedidoCliente);
    gc->addWidget(new TLabel(pnlProdutoCliente, {}, U("Código Produto Cliente")));
    gc->addWidget(edtCodigoProdutoCliente);
    g->addWidget(pnlProdutoCliente, l++, 0, 1, 6);

    pnlTabelaPreco = new TPanel(p, QStringLiteral("pnlTabelaPreco"));
    Q_TabelaPreco = new TQuery(QStringLiteral("Q_TabelaPreco"));
    DS_TabelaPreco = new TDataSource(Q_TabelaPreco);
    cmbTabelaPreco = new TDBLookupComboBox(pnlTabelaPreco, QStringLiteral("cmbTabelaPreco"));
    cmbTabelaPreco->SetListSource(DS_TabelaPreco);
    cmbTabelaPreco->SetKeyField(QStringLiteral("SEQUENCIAL_TABELA_PRECO"));
    cmbTabelaPreco->SetListField(QStringLiteral("DESCRICAO"));
    cmbTabelaPreco->SetDataSource(ds);
    cmbTabelaPreco->SetDataField(QStringLiteral("SEQUENCIAL_TABELA_PRECO"));
    {
        auto *gt = new QHBoxLayout(pnlTabelaPreco);
        gt->addWidget(new TLabel(pnlTabelaPreco, {}, U("Tabela Preço")));
        gt->addWidget(cmbTabelaPreco);
    }
    g->addWidget(pnlTabelaPreco, l++, 0, 1, 6);

    // "Critério Expedição": the upper panel.
    new QVBoxLayout(TabSheet2);
    pnlDesativarValidacaoOrdemVenda = new TPanel(TabSheet2, QStringLiteral("pnlDesativarValidacaoOrdemVenda"));
    CriaPainelCriterio();
    CriaPaginaCriterio();
    CriaPaginaExportacao();

    // "Critério Faturamento"
    auto *gb = new QGridLayout(TabSheet3);
    p = TabSheet3;
    DBEdit4 = Campo(p, QStringLiteral("DBEdit4"), ds, QStringLiteral("CODIGO_PRODUTO_FATURAMENTO"));
    DBEdit6 = Campo(p, QStringLiteral("DBEdit6"), ds, QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO"));
    DBEdit6->SetCharCase(ecUpperCase);
    DBEdit7 = Campo(p, QStringLiteral("DBEdit7"), ds, QStringLiteral("QUANTIDADE_FATURAMENTO"));
    DBEdit8 = Campo(p, QStringLiteral("DBEdit8"), ds, QStringLiteral("VALOR_UNITARIO_FATURAMENTO"));
    DBText8 = new TLabel(p, QStringLiteral("DBText8"));
    gb->addWidget(new TLabel(p, {}, U("Produto Faturamento")), 0, 0);
    gb->addWidget(DBEdit4, 0, 1);
    b_DescFaturamento = new TSpeedButton(p, QStringLiteral("b_DescFaturamento"), QStringLiteral("..."));
    DBEdit4->SetLookupButton(b_DescFaturamento);
    gb->addWidget(b_DescFaturamento, 0, 2);
    gb->addWidget(new TLabel(p, {}, U("Código Unidade Medida")), 1, 0);
    gb->addWidget(DBEdit6, 1, 1);
    gb->addWidget(new TLabel(p, {}, U("Quantidade Faturamento")), 2, 0);
    gb->addWidget(DBEdit7, 2, 1);
    gb->addWidget(new TLabel(p, {}, U("Valor Unitário Faturamento")), 3, 0);
    gb->addWidget(DBEdit8, 3, 1);
    gb->addWidget(new TLabel(p, {}, QStringLiteral("Total Pedido")), 4, 0);
    gb->addWidget(DBText8, 4, 1);
    CriaUnidadeFaturamento();

    auto *go = new QVBoxLayout(tabObs);
    DBMemo1 = new TDBMemo(tabObs, QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(ds);
    DBMemo1->SetDataField(QStringLiteral("OBSERVACAO"));
    go->addWidget(DBMemo1);

    FirstTabField = Codigo_Produto;

    Codigo_Produto->OnEnter = Handler(this, &TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoEnter);
    Codigo_Produto->OnExit = Handler(this, &TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit);
    // Choosing a row of the list closes it up: that is the close-up of the table combo.
    cmbTabelaPreco->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoCloseUp);
    cmbTabelaPreco->OnExit = Handler(this, &TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoExit);
    B_Produto->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick);
    b_DescFaturamento->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick);
    for (TDBEdit *q : {DBEdit2, edtQtdeExpedido, DBEdit10}) {
        q->OnEnter = Handler(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit2Enter);
        q->OnExit = Handler(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit2Exit);
    }
    DBEdit3->OnExit = Handler(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit);
    DBEdit1->OnExit = Handler(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit);
    dbRgTipoUnidadeMedida->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaClick);
    dbRgTipoUnidadeMedida->OnExit = Handler(this, &TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit);
    AdrockDBRadioGroup2->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::AdrockDBRadioGroup2Click);
    btnAtualizaEstoque->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnAtualizaEstoqueClick);
    SpeedButton1->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::SpeedButton1Click);
    auto faturamento = [this](TObject *) { CalculaValorFaturamento(); };
    DBEdit7->OnExit = faturamento;
    DBEdit8->OnExit = faturamento;

    Q_Parametro_Funcionario = new TQuery(QStringLiteral("Q_Parametro_Funcionario"));
    Q_Parametro_Funcionario->SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 271*/ permite_visualizar_comissao, modo_alteracao_comissao, permite_desativar_validacao,"
        " visualiza_criterio_expedicao FROM erp_rh.funcionario WHERE upper(username) = upper(session_user) LIMIT 1"));
    Q_Comissao = new TQuery(QStringLiteral("Q_Comissao"));
    Q_Comissao->SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 271*/ (SELECT c.utiliza_comissao_pedido FROM erp.config_erp c LIMIT 1) AS utiliza_comissao_pedido,"
        " r.id_tipo_comissao, t.composicao, coalesce(pa.altera_comissao_item_pedido, 0) AS altera_comissao_item_pedido"
        "  FROM erp_ven.pedido pd"
        "  JOIN erp_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = pd.sequencial_categoria_pedido"
        "  LEFT JOIN erp_fin.representante r ON r.codigo_representante = pd.codigo_representante"
        "  LEFT JOIN erp_fin.tipo_comissao t ON t.id_tipo_comissao = r.id_tipo_comissao"
        "  LEFT JOIN erp_ven.parametros pa ON pa.codigo_empresa = pd.codigo_empresa"
        " WHERE pd.sequencial_pedido = :SEQUENCIAL_PEDIDO"));
    Q_Execucao = new TQuery(QStringLiteral("Q_Execucao"));
}

TF_DigitacaoPedidoDetalheProduto::~TF_DigitacaoPedidoDetalheProduto()
{
    delete DS_Estoque_venda;
    delete Q_Estoque_venda;
    delete DS_Disponibilidade;
    delete Q_Disponibilidade;
    delete DS_TabelaPreco;
    delete Q_TabelaPreco;
    delete Q_Parametro_Funcionario;
    delete Q_Comissao;
    delete Q_Execucao;
    DestroiPaginaCriterio();
    DestroiPaginaExportacao();
}

TQuery *TF_DigitacaoPedidoDetalheProduto::I() const { return m_pedido->Q_Item_Pedido; }
TQuery *TF_DigitacaoPedidoDetalheProduto::M() const { return F_DigitacaoPedido->MainTable; }
bool TF_DigitacaoPedidoDetalheProduto::Inserindo() const { return I()->State() == dsInsert; }
bool TF_DigitacaoPedidoDetalheProduto::Editando() const { return I()->State() == dsEdit; }

QVariant TF_DigitacaoPedidoDetalheProduto::Valor(const QString &sql, const QVariantMap &parametros)
{
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        Q_Execucao->ParamByName(it.key())->SetAsVariant(it.value());
    Q_Execucao->Open();
    const QVariant v = Q_Execucao->IsEmpty() ? QVariant() : Q_Execucao->FieldByNumber(1)->Value();
    Q_Execucao->Close();
    return v;
}

void TF_DigitacaoPedidoDetalheProduto::AtualizaEstado()
{
    Estado.lbMedia = lbMedia->Caption();
    Estado.TemEstoqueVenda = Q_Estoque_venda->Active() && !Q_Estoque_venda->IsEmpty();
    Estado.DisponivelPeso = Estado.TemEstoqueVenda ? Q_Estoque_venda->FieldByName("DISPONIVEL_PESO")->AsFloat() : 0;
    Estado.DisponivelCaixa = Estado.TemEstoqueVenda ? Q_Estoque_venda->FieldByName("DISPONIVEL_CAIXA")->AsFloat() : 0;
}

// ---- showing -------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::FormShow(TObject *Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    TQuery *i = I();
    TQuery *m = M();
    auto f = [i](const char *nome) { return i->FieldByName(QString::fromLatin1(nome)); };

    // Price table of the item: its own in the multi-table mode (a new item starts on the order's).
    vMultiTabelaAppPedido = RetornaConfiguracao(QStringLiteral("MULTI_TABELA_APP_PEDIDO")).toInt() == 1;
    pnlTabelaPreco->SetVisible(vMultiTabelaAppPedido);
    const double tabelaPedido = m->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsFloat();
    if (vMultiTabelaAppPedido) {
        AbreTabelasPrecoItem();
        if (Inserindo()) {
            // A new item starts on the order's table, when the list offers it.
            f("SEQUENCIAL_TABELA_PRECO")->SetAsFloat(tabelaPedido);
            if (Q_TabelaPreco->Locate(QStringLiteral("SEQUENCIAL_TABELA_PRECO"), qint64(tabelaPedido)))
                f("SEQUENCIAL_TABELA_PRECO")->SetAsVariant(Q_TabelaPreco->FieldByName("SEQUENCIAL_TABELA_PRECO")->Value());
        } else if (!f("SEQUENCIAL_TABELA_PRECO")->IsNull()) {
            Q_TabelaPreco->Locate(QStringLiteral("SEQUENCIAL_TABELA_PRECO"), f("SEQUENCIAL_TABELA_PRECO")->Value());
        }
        cmbTabelaPreco->SetEnabled(Inserindo());
        cmbTabelaPreco->SetKeyValue(f("SEQUENCIAL_TABELA_PRECO")->Value());
        vSequencialTabelaPreco = f("SEQUENCIAL_TABELA_PRECO")->IsNull() ? tabelaPedido : f("SEQUENCIAL_TABELA_PRECO")->AsFloat();
    } else {
        vSequencialTabelaPreco = tabelaPedido;
    }

    // Default warehouse of the company, when it is one of the company's warehouses.
    Codigo_Almoxarifado = Valor(QStringLiteral(
        "SELECT /*PRG# 271*/ p.almoxarifado_padrao FROM erp_ven.parametros p"
        " WHERE p.almoxarifado_padrao IN (SELECT a.codigo_almoxarifado FROM erp_mat.v_almoxarifado a"
        "                                  WHERE a.codigo_empresa = :CODIGO_EMPRESA)"
        " ORDER BY p.codigo_empresa LIMIT 1"),
        {{QStringLiteral("CODIGO_EMPRESA"), m->FieldByName("CODIGO_EMPRESA")->Value()}}).toDouble();

    Old_produto = f("CODIGO_PRODUTO")->AsString();
    m_pedido->old_sequencial_produto = f("SEQUENCIAL_PRODUTO")->AsFloat();
    sequencial_produto = f("SEQUENCIAL_PRODUTO")->AsFloat();
    PageControl1->SetActivePage(TabSheet1);
    AlteraPreco = PermiteAlterarPreco(vSequencialTabelaPreco);

    // Items stored with the old unit codes.
    if (Editando()) {
        if (f("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("UN"))
            f("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("U"));
        else if (f("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("KG"))
            f("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("P"));
    }
    CalculaPesoMedio();

    // Locks by the state of the order.
    const bool manual = F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual;
    if (m->FieldByName("FECHADO")->AsInteger() == 1 || !m->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull()) {
        for (TControlBase *c : std::initializer_list<TControlBase *>{Codigo_Produto, dbRgTipoUnidadeMedida,
                                                                     AdrockDBRadioGroup2, B_Produto, DBEdit2, DBEdit3})
            c->SetEnabled(false);
        pnlRefaturamento->SetVisible(false);
    } else if (!Valor(QStringLiteral("SELECT /*PRG# 271*/ 1 FROM erp_ven.devolucao_pedido d"
                                     "  JOIN erp_ven.devolucao_pedido_refaturado r ON r.id_devolucao_pedido = d.id_devolucao_pedido"
                                     " WHERE r.sequencial_pedido = :PEDIDO LIMIT 1"),
                      {{QStringLiteral("PEDIDO"), m->FieldByName("SEQUENCIAL_PEDIDO")->Value()}})
                    .isNull()) {
        // A re-invoicing order keeps the returned products; a locked item keeps its quantity too.
        for (TControlBase *c : std::initializer_list<TControlBase *>{Codigo_Produto, B_Produto, dbRgTipoUnidadeMedida,
                                                                     AdrockDBRadioGroup2})
            c->SetEnabled(false);
        pnlRefaturamento->SetVisible(f("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("P"));
        const bool travada = f("TRAVA_QTDE_ITEM_REFATURADO")->AsInteger() == 1;
        DBEdit2->SetEnabled(!travada);
        edtQtdeExpedido->SetEnabled(!travada);
    } else {
        for (TControlBase *c : std::initializer_list<TControlBase *>{Codigo_Produto, dbRgTipoUnidadeMedida, B_Produto, DBEdit2})
            c->SetEnabled(true);
        AdrockDBRadioGroup2->SetEnabled(!manual);
        pnlRefaturamento->SetVisible(false);
    }
    if (Editando())
        Estado.Quantidade = f("QUANTIDADE")->AsFloat();

    // Commission: hidden until the user's rights show it.
    DBEdit1->SetVisible(false);
    Label9->SetVisible(false);
    Label12->SetVisible(false);
    Q_Parametro_Funcionario->Close();
    Q_Parametro_Funcionario->Open();
    auto parametro = [this](const char *nome) {
        return Q_Parametro_Funcionario->IsEmpty() ? 0 : Q_Parametro_Funcionario->FieldByName(QString::fromLatin1(nome))->AsInteger();
    };
    if (Editando()) {
        Q_Comissao->Close();
        Q_Comissao->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
        Q_Comissao->Open();
        if (!Q_Comissao->IsEmpty() && Q_Comissao->FieldByName("ALTERA_COMISSAO_ITEM_PEDIDO")->AsInteger() == 1
            && parametro("PERMITE_VISUALIZAR_COMISSAO") == 1) {
            DBEdit1->SetVisible(true);
            Label9->SetVisible(true);
            Label12->SetVisible(true);
        }
    }
    pnlDesativarValidacaoOrdemVenda->SetVisible(parametro("PERMITE_DESATIVAR_VALIDACAO") == 1);
    TabSheet1->SetTabVisible(true);
    TabSheet2->SetTabVisible(parametro("VISUALIZA_CRITERIO_EXPEDICAO") == 1);

    Estado.vVisualizaCriterioFat = F_DigitacaoPedido->Q_Parametros->Active() && !F_DigitacaoPedido->Q_Parametros->IsEmpty()
                                       ? F_DigitacaoPedido->Q_Parametros->FieldByName("HABILITA_CRITERIO_FATURAMENTO")->AsInteger()
                                       : 0;
    TabSheet3->SetTabVisible(Estado.vVisualizaCriterioFat == 1);

    lb_descricao_preco->SetCaption({});
    if (Inserindo())
        Estado.vUnidadeMedida = QStringLiteral("UN");
    else
        Estado.vUnidadeMedida = f("TIPO_UNIDADE_MEDIDA")->AsString() != QLatin1String("U") ? QStringLiteral("KG") : QStringLiteral("UN");

    // The commercial stock box (items loaded by the reader only).
    gbEstoqueVirtual->SetVisible(Inserindo() || f("MODO_EMBARQUE")->AsString() == QLatin1String("L"));
    Q_Disponibilidade->Close();
    if (!Inserindo())
        AbreDisponibilidade(f("SEQUENCIAL_PRODUTO")->AsLargeInt());
    if (Inserindo()) {
        Q_Estoque_venda->Close();
    } else {
        Estoque_Vendas(f("CODIGO_PRODUTO")->AsString());
        f("QUANTIDADE")->SetDisplayFormat(QStringLiteral("###,###,##0.000"));
    }

    // An existing item cannot change product.
    if (Editando()) {
        for (TControlBase *c : std::initializer_list<TControlBase *>{AdrockDBRadioGroup2, dbRgTipoUnidadeMedida, Codigo_Produto, B_Produto})
            c->SetEnabled(false);
    } else {
        for (TControlBase *c : std::initializer_list<TControlBase *>{dbRgTipoUnidadeMedida, Codigo_Produto, B_Produto})
            c->SetEnabled(true);
        AdrockDBRadioGroup2->SetEnabled(!manual);
    }

    Gravou = false;
    pnlProdutoCliente->SetVisible(m_pedido->vExigeInfPedidoCompraXML == 1);
    pnlItemPedidoQtdeAuxiliar->SetVisible(m_pedido->vExigeInfQtdeAuxiliar == 1 && f("MODO_EMBARQUE")->AsString() == QLatin1String("B"));
    ConfiguraEdicaoPedido();

    // Destination market for carcass cuts; a shipped item keeps its criterion.
    MostraDestinoAbate(f("TIPO_CLASSIFICACAO")->AsString() == QLatin1String("CCO"));
    {
        const bool livre = f("EXPEDIDO")->AsInteger() <= 0;
        for (TControlBase *c : std::initializer_list<TControlBase *>{DBCheckBox1, Label18, DBEdit9, b_OrdemVenda, DBText9, Label28,
                                                                     dbedtDestinoAbate, btnDestinoAbate, DBText15, B_Adiciona,
                                                                     B_Altera, B_Exclui})
            c->SetEnabled(livre);
    }

    // FIFO campaign: price and campaign locked.
    PnlItemPedidoCampanhaFIFO->SetVisible(false);
    edtI_CamanhaFIFO->SetEnabled(true);
    B_Campanha->SetEnabled(true);
    if (f("ID_CAMPANHA_FIFO")->AsFloat() > 0) {
        edtI_CamanhaFIFO->SetEnabled(false);
        B_Campanha->SetEnabled(false);
        DBEdit3->SetEnabled(false);
        if (m->FieldByName("FECHADO")->AsInteger() == 1)
            DBEdit2->SetEnabled(false);
        PnlItemPedidoCampanhaFIFO->SetVisible(true);
    }
    HabilitaFormaExpedicao();
    if (manual)
        AdrockDBRadioGroup2->SetEnabled(false);
    AtualizaCriterioExpedicao();
    ConfiguraCriterio();
    AtualizaDadosReserva();
    ConfiguraExportacao();
    AtualizaEstado();
    if (Editando() && DBEdit2->Enabled())
        Foca(DBEdit2);
    else if (Codigo_Produto->Enabled())
        Foca(Codigo_Produto);
}

void TF_DigitacaoPedidoDetalheProduto::ConfiguraEdicaoPedido()
{
    const bool altera = m_pedido->alterarPedido();
    HabilitaEdicao(TabSheet2, altera);
    HabilitaEdicao(TabSheet3, altera);
    HabilitaEdicao(Panel_ToolBar, altera);
    HabilitaEdicao(tabObs, altera);
    B_Sair->SetEnabled(true);
    if (m_pedido->pnlNotaDevolucao->isVisibleTo(m_pedido))
        AdrockDBRadioGroup2->SetEnabled(false);
}

bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarPreco(double tabela)
{
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 271*/ coalesce(tt.permitir_alterar_preco, 1) AS permitir_alterar_preco"
        "  FROM erp_ven.tabela_preco t LEFT JOIN erp_ven.tipo_tabela tt ON tt.id_tipo_tabela = t.id_tipo_tabela"
        " WHERE t.sequencial_tabela_preco = :TABELA"));
    Q_Execucao->ParamByName("TABELA")->SetAsLargeInt(qint64(tabela));
    Q_Execucao->Open();
    const bool permite = Q_Execucao->IsEmpty() || Q_Execucao->FieldByName("PERMITIR_ALTERAR_PRECO")->AsInteger() == 1;
    Q_Execucao->Close();
    return permite;
}

bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarFormaExpedicao()
{
    const QVariant empresa = M()->FieldByName("CODIGO_EMPRESA")->Value();
    const QVariant bloqueia = Valor(QStringLiteral(
        "SELECT /*PRG# 271*/ bloqueia_forma_expedicao FROM erp_ven.parametros WHERE codigo_empresa = :EMPRESA"),
        {{QStringLiteral("EMPRESA"), empresa}});
    if (bloqueia.toInt() == 1)
        return !Valor(QStringLiteral("SELECT /*PRG# 271*/ 1 FROM erp_ven.usuario_forma_expedicao"
                                     " WHERE upper(usuario) = upper(session_user) AND codigo_empresa = :EMPRESA"),
                      {{QStringLiteral("EMPRESA"), empresa}})
                    .isNull();
    const TField *doPedido = M()->FindField(QStringLiteral("BLOQUEIA_FORMA_EXPEDICAO"));
    return !doPedido || doPedido->AsInteger() == 0;
}

void TF_DigitacaoPedidoDetalheProduto::HabilitaFormaExpedicao()
{
    if (F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual)
        AdrockDBRadioGroup2->SetEnabled(false);
    else if (!PermiteAlterarFormaExpedicao())
        AdrockDBRadioGroup2->SetEnabled(false);
}

void TF_DigitacaoPedidoDetalheProduto::FocaEditAposMensagem()
{
    if (Inserindo())
        Foca(Codigo_Produto);
    else if (Editando())
        Foca(DBEdit2);
}

// ---- stock ---------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::Estoque_Vendas(const QString &produto)
{
    if (!gbEstoqueVirtual->Visible())
        return;
    TQuery *m = M();
    Q_Estoque_venda->Close();
    Q_Estoque_venda->SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 271*/ s.qtde_disponivel_producao AS disponivel_caixa, s.peso_disponivel_producao AS disponivel_peso,"
        "       coalesce(p.codigo_unidade_peso, p.codigo_unidade_medida) AS unidade_medida"
        "  FROM erp_ven.produto p"
        "  JOIN erp_mat.pkg_saldo_estoque__ppl_saldo_disponivel(:CODIGO_EMPRESA, :CODIGO_ALMOXARIFADO::bigint,"
        "         p.codigo_material, current_date::timestamp, :DATA_EMBARQUE) s ON true"
        " WHERE p.codigo_produto = :CODIGO_PRODUTO"
        "   AND (SELECT coalesce(c.versao_estoque_comercial, 1) FROM erp.config_erp c LIMIT 1) = 1"));
    QVariant embarque = m->FieldByName("DATA_EMBARQUE")->Value();
    if (embarque.isNull())
        embarque = m->FieldByName("DATA_ENTREGA")->Value();
    if (embarque.isNull())
        embarque = QDateTime(DateTimeToQDate(DataHoraServidor()), QTime(0, 0));
    Q_Estoque_venda->ParamByName("CODIGO_EMPRESA")->SetAsLargeInt(m->FieldByName("CODIGO_EMPRESA")->AsLargeInt());
    Q_Estoque_venda->ParamByName("CODIGO_ALMOXARIFADO")->SetAsString(QString::number(qint64(Codigo_Almoxarifado)));
    Q_Estoque_venda->ParamByName("DATA_EMBARQUE")->SetAsVariant(embarque);
    Q_Estoque_venda->ParamByName("CODIGO_PRODUTO")->SetAsString(produto);
    Q_Estoque_venda->Open();
    Q_Estoque_venda->FieldByName("DISPONIVEL_CAIXA")->SetDisplayFormat(QStringLiteral(",0.000"));
    Q_Estoque_venda->FieldByName("DISPONIVEL_PESO")->SetDisplayFormat(QStringLiteral(",0.000"));
    AtualizaEstado();
}

// The sales quota of a product for the order's company, region, sector and issue day (and the
// item's FIFO campaign), in the product's volumes and weight.
void TF_DigitacaoPedidoDetalheProduto::AbreDisponibilidade(qint64 sequencialProduto)
{
    TQuery *m = M();
    Q_Disponibilidade->Close();
    Q_Disponibilidade->SQL.SetText(QStringLiteral(
        "SELECT d.disponivel, d.disponivel * coalesce(p.peso_liquido, 0) AS disponivel_peso,"
        "       coalesce(p.codigo_unidade_peso, p.codigo_unidade_medida) AS unidade_medida"
        "  FROM erp_ven.produto p"
        "  CROSS JOIN LATERAL (SELECT erp_ven.pkg_disponibilidade_produto__estoque_disponivel_cota(:P_CODIGO_EMPRESA,"
        "         :P_SEQUENCIAL_PRODUTO, :P_SEQUENCIAL_REGIAO_VENDA, :P_SEQUENCIAL_SETOR_VENDA, :P_DATA,"
        "         :P_ID_CAMPANHA_FIFO) AS disponivel) d"
        " WHERE p.sequencial_produto = :P_SEQUENCIAL_PRODUTO"));
    auto valor = [m](const char *c) {
        TField *fd = m->FindField(QString::fromLatin1(c));
        return fd ? fd->Value() : QVariant();
    };
    Q_Disponibilidade->ParamByName("P_CODIGO_EMPRESA")->SetAsVariant(valor("CODIGO_EMPRESA"));
    Q_Disponibilidade->ParamByName("P_SEQUENCIAL_PRODUTO")->SetAsLargeInt(sequencialProduto);
    Q_Disponibilidade->ParamByName("P_SEQUENCIAL_REGIAO_VENDA")->SetAsVariant(valor("SEQUENCIAL_REGIAO_VENDA"));
    Q_Disponibilidade->ParamByName("P_SEQUENCIAL_SETOR_VENDA")->SetAsVariant(valor("SEQUENCIAL_SETOR_VENDA"));
    Q_Disponibilidade->ParamByName("P_DATA")->SetAsVariant(valor("DATA_EMISSAO"));
    Q_Disponibilidade->ParamByName("P_ID_CAMPANHA_FIFO")->SetAsVariant(I()->FieldByName("ID_CAMPANHA_FIFO")->Value());
    Q_Disponibilidade->Open();
    Q_Disponibilidade->FieldByName("DISPONIVEL")->SetDisplayFormat(QStringLiteral(",0.000"));
    Q_Disponibilidade->FieldByName("DISPONIVEL_PESO")->SetDisplayFormat(QStringLiteral(",0.000"));
}

void TF_DigitacaoPedidoDetalheProduto::SpeedButton1Click(TObject *)
{
    if (!Q_Disponibilidade->SQL.Text().isEmpty()) {
        Q_Disponibilidade->Close();
        Q_Disponibilidade->Open();
    }
}

void TF_DigitacaoPedidoDetalheProduto::btnAtualizaEstoqueClick(TObject *)
{
    if (!I()->FieldByName("CODIGO_PRODUTO")->AsString().trimmed().isEmpty())
        Estoque_Vendas(I()->FieldByName("CODIGO_PRODUTO")->AsString());
    else if (Q_Estoque_venda->Active()) {
        Q_Estoque_venda->Close();
        Q_Estoque_venda->Open();
    }
}

// ---- product -------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoEnter(TObject *)
{
    Old_produto = I()->FieldByName("CODIGO_PRODUTO")->AsString();
    DBEdit3->SetEnabled(true);
}

void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit(TObject *)
{
    TQuery *i = I();
    TQuery *m = M();
    auto f = [i](const char *nome) { return i->FieldByName(QString::fromLatin1(nome)); };
    Q_Disponibilidade->Close();
    const QString produto = f("CODIGO_PRODUTO")->AsString().trimmed();
    if (!produto.isEmpty()) {
        New_produto = f("CODIGO_PRODUTO")->AsString();
        const bool devolucao = !m->FieldByName("NOTA_DEVOLUCAO")->IsNull() && m->FieldByName("NOTA_DEVOLUCAO")->AsFloat() > 0;
        // The product must have a price on the item's table (of the order's condition when the
        // order is priced by condition; among the goods returned when the order returns goods).
        QString sql = QStringLiteral(
            "SELECT /*PRG# 271*/ 1 FROM erp_ven.item_preco ip JOIN erp_ven.produto p ON p.sequencial_produto = ip.sequencial_produto"
            " WHERE ip.sequencial_tabela_preco = :TABELA AND p.codigo_produto = :PRODUTO");
        QVariantMap par{{QStringLiteral("TABELA"), qint64(vSequencialTabelaPreco)}, {QStringLiteral("PRODUTO"), produto}};
        if (devolucao) {
            sql += QStringLiteral(" AND p.codigo_material IN (SELECT e.codigo_material FROM erp_mat.item_entrada e"
                                  " WHERE e.sequencial_nota_entrada = :NOTA)");
            par.insert(QStringLiteral("NOTA"), m->FieldByName("NOTA_DEVOLUCAO")->Value());
        }
        if (Valor(sql, par).isNull()) {
            f("CODIGO_PRODUTO")->Clear();
            f("NOME")->Clear();
            Foca(Codigo_Produto);
            MessageDlg(U("Este produto não pertence à tabela de preço selecionada ! "), mtWarning, {mbOK});
            Abort();
        }
        Q_Execucao->Close();
        Q_Execucao->SQL.SetText(QStringLiteral(
            "SELECT /*PRG# 271*/ p.sequencial_produto, p.nome, p.sequencial_linha, p.tipo_unidade_expedicao,"
            "       coalesce(p.codigo_unidade_peso, p.codigo_unidade_medida) AS unidade, p.codigo_material,"
            "       p.forma_expedicao_padrao, p.permite_carregar_producao_dia, p.tipo_classificacao, m.tipo_material"
            "  FROM erp_ven.produto p LEFT JOIN erp_mat.material m ON m.codigo_material = p.codigo_material"
            " WHERE p.codigo_produto = :PRODUTO"));
        Q_Execucao->ParamByName("PRODUTO")->SetAsString(produto);
        Q_Execucao->Open();
        auto pr = [this](const char *nome) { return Q_Execucao->FieldByName(QString::fromLatin1(nome))->Value(); };
        const QVariant seq = pr("SEQUENCIAL_PRODUTO"), nome = pr("NOME"), linha = pr("SEQUENCIAL_LINHA"),
                       tipoExpedicao = pr("TIPO_UNIDADE_EXPEDICAO"), unidade = pr("UNIDADE"), material = pr("CODIGO_MATERIAL"),
                       formaPadrao = pr("FORMA_EXPEDICAO_PADRAO"), carregaDia = pr("PERMITE_CARREGAR_PRODUCAO_DIA"),
                       tipoMaterial = pr("TIPO_MATERIAL"), classificacao = pr("TIPO_CLASSIFICACAO");
        Q_Execucao->Close();

        // Product data of a new item whose product changed.
        if (Inserindo() && New_produto != Old_produto && m->FieldByName("NOTA_DEVOLUCAO")->IsNull()) {
            if (!tipoExpedicao.isNull())
                f("TIPO_UNIDADE_MEDIDA")->SetAsVariant(tipoExpedicao);
            f("CODIGO_UNIDADE_MEDIDA")->SetAsVariant(unidade);
            if (tipoMaterial.toString() == QLatin1String("S") || F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual) {
                AdrockDBRadioGroup2->SetEnabled(false);
                f("MODO_EMBARQUE")->SetAsString(QStringLiteral("B"));
            } else {
                f("MODO_EMBARQUE")->SetAsString(formaPadrao.toString() == QLatin1String("L") ? QStringLiteral("L")
                                                                                              : QStringLiteral("B"));
            }
        }
        // The product's line must be released to the representative.
        const QVariant liberada = Valor(QStringLiteral(
            "SELECT /*PRG# 271*/ 1 FROM erp_ven.linha_representante WHERE sequencial_linha = :LINHA"
            " AND codigo_representante = :REPRESENTANTE"),
            {{QStringLiteral("LINHA"), linha}, {QStringLiteral("REPRESENTANTE"), M()->FieldByName("CODIGO_REPRESENTANTE")->Value()}});
        if (liberada.isNull()) {
            MessageDlg(U("Este produto pertence a uma linha que não está liberada para o agente.\rVerifique as "
                         "preferências do cadastro do agente."),
                       mtWarning, {mbOK});
            f("CODIGO_PRODUTO")->Clear();
            Foca(Codigo_Produto);
            return;
        }
        if (Old_produto != f("CODIGO_PRODUTO")->AsString()) {
            f("PERMITE_CARREGAR_PRODUCAO_DIA")->SetAsVariant(carregaDia);
            const bool cortes = classificacao.toString() == QLatin1String("CCO");
            MostraDestinoAbate(cortes);
            if (!cortes) {
                f("ID_DESTINO_ABATE")->Clear();
                f("DESCRICAO_DESTINO_ABATE")->Clear();
            }
        }
        f("NOME")->SetAsVariant(nome);
        // A material whose latest blocking row blocks it.
        const QVariant bloqueio = Valor(QStringLiteral(
            "SELECT /*PRG# 271*/ tipo FROM erp_mat.historico_bloqueio_material WHERE codigo_material = :MATERIAL"
            " ORDER BY data DESC, id_historico DESC LIMIT 1"),
            {{QStringLiteral("MATERIAL"), material}});
        if (bloqueio.toString() == QLatin1String("B")) {
            MessageDlg(U("Não é possível realizar esta operação com um material bloqueado"), mtWarning, {mbOK});
            Foca(Codigo_Produto);
            Abort();
        }
        if (!linha.isNull())
            m_pedido->sequencial_linha = linha.toInt();
        sequencial_produto = seq.toDouble();
        if (!seq.isNull())
            AbreDisponibilidade(seq.toLongLong());
        f("SEQUENCIAL_PRODUTO")->SetAsVariant(seq);

        // Price.
        if (F_DigitacaoPedido->vQtdeNegociadaPorItem) {
            f("VALOR_UNITARIO")->SetAsFloat(RetornaPrecoTabela(produto));
        } else if (Inserindo()) {
            if (m_pedido->vExigeInfQtdeAuxiliar == 1)
                f("CODIGO_UNIDADE_MEDIDA")->SetAsVariant(unidade);
            if (!(AlteraPreco && m->FieldByName("CONDICAO_DESCONTO_ACRESCER")->AsInteger() != 1))
                f("VALOR_UNITARIO")->SetAsFloat(RetornaPrecoTabela(produto));
        } else if (Editando()) {
            if (f("CODIGO_PRODUTO")->Value() != f("CODIGO_PRODUTO")->OldValue()
                || (f("VALOR_UNITARIO")->IsNull()
                    && (!AlteraPreco || m->FieldByName("CONDICAO_DESCONTO_ACRESCER")->AsInteger() == 1)))
                f("VALOR_UNITARIO")->SetAsFloat(RetornaPrecoTabela(produto));
        }
    }
    ComissaoNaTrocaDeProduto();
    if (!produto.isEmpty()) {
        Estoque_Vendas(produto);
        // The client's own product code used before.
        if (m_pedido->vExigeInfPedidoCompraXML == 1 && f("CODIGO_PRODUTO_CLIENTE")->AsString().isEmpty()) {
            const QVariant anterior = Valor(QStringLiteral(
                "SELECT /*PRG# 271*/ i.codigo_produto_cliente FROM erp_ven.item_pedido i"
                "  JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
                "  JOIN erp_ven.pedido pd ON pd.sequencial_pedido = i.sequencial_pedido"
                " WHERE p.codigo_produto = :PRODUTO AND pd.codigo_cliente = :CLIENTE AND pd.codigo_empresa = :EMPRESA"
                "   AND pd.sequencial_pedido <> :PEDIDO AND i.codigo_produto_cliente IS NOT NULL"
                " ORDER BY pd.sequencial_pedido DESC, i.sequencial_item_pedido DESC LIMIT 1"),
                {{QStringLiteral("PRODUTO"), produto}, {QStringLiteral("CLIENTE"), m->FieldByName("CODIGO_CLIENTE")->Value()},
                 {QStringLiteral("EMPRESA"), m->FieldByName("CODIGO_EMPRESA")->Value()},
                 {QStringLiteral("PEDIDO"), m->FieldByName("SEQUENCIAL_PEDIDO")->Value()}});
            if (!anterior.isNull())
                f("CODIGO_PRODUTO_CLIENTE")->SetAsVariant(anterior);
        }
    }
    OfereceCampanhaFIFO();
    HabilitaFormaExpedicao();
    AtualizaEstado();
}

void TF_DigitacaoPedidoDetalheProduto::AdrockDBRadioGroup2Click(TObject *)
{
    const bool manual = I()->FieldByName("MODO_EMBARQUE")->AsString() == QLatin1String("B");
    if (manual && F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual) {
        AdrockDBRadioGroup2->SetEnabled(false);
        return;
    }
    pnlItemPedidoQtdeAuxiliar->SetVisible(manual && m_pedido->vExigeInfQtdeAuxiliar == 1);
}

// ---- commission ----------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::ComissaoNaTrocaDeProduto()
{
    TQuery *i = I();
    Q_Comissao->Close();
    Q_Comissao->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(M()->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
    Q_Comissao->Open();
    const int visualiza = Q_Parametro_Funcionario->Active() && !Q_Parametro_Funcionario->IsEmpty()
                              ? Q_Parametro_Funcionario->FieldByName("PERMITE_VISUALIZAR_COMISSAO")->AsInteger()
                              : 0;
    if (Q_Comissao->IsEmpty() || Q_Comissao->FieldByName("ALTERA_COMISSAO_ITEM_PEDIDO")->AsInteger() != 1 || visualiza != 1)
        return;
    const QVariant comissao = Valor(QStringLiteral(
        "SELECT /*PRG# 271*/ erp_ven.pkg_pedido__comissao(:PEDIDO, p.sequencial_produto, :TABELA) AS comissao"
        "  FROM erp_ven.produto p WHERE p.codigo_produto = :PRODUTO"),
        {{QStringLiteral("PEDIDO"), M()->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt()},
         {QStringLiteral("TABELA"), i->FieldByName("SEQUENCIAL_TABELA_PRECO")->Value()},
         {QStringLiteral("PRODUTO"), i->FieldByName("CODIGO_PRODUTO")->AsString()}});
    if (Q_Comissao->FieldByName("UTILIZA_COMISSAO_PEDIDO")->AsInteger() == 0 && !Q_Comissao->FieldByName("ID_TIPO_COMISSAO")->IsNull()
        && Q_Comissao->FieldByName("COMPOSICAO")->AsString() != QLatin1String("R") && comissao.isNull()) {
        MessageDlg(U("Verifique a configuração do Tipo de Comissão do Agente: !"), mtWarning, {mbOK});
        Foca(Codigo_Produto);
        Abort();
    }
    if (i->State() != dsEdit && i->State() != dsInsert)
        i->Edit();
    if (Inserindo() || i->FieldByName("COMISSAO")->IsNull())
        i->FieldByName("COMISSAO")->SetAsVariant(comissao);
    OldComissao = comissao.toDouble();
    DBEdit1->SetVisible(true);
    Label9->SetVisible(true);
    Label12->SetVisible(true);
}

bool TF_DigitacaoPedidoDetalheProduto::ValidaPermissaoUsuario(double comissao)
{
    if (!Q_Parametro_Funcionario->Active() || Q_Parametro_Funcionario->IsEmpty()
        || Q_Parametro_Funcionario->FieldByName("PERMITE_VISUALIZAR_COMISSAO")->AsInteger() != 1)
        return true;
    const int modo = Q_Parametro_Funcionario->FieldByName("MODO_ALTERACAO_COMISSAO")->AsInteger();
    if (modo == 0 && comissao < OldComissao) {
        MessageDlg(U("Usuário não possui permissão para reduzir o percentual de comissão!"), mtInformation, {mbOK});
        return false;
    }
    if (modo == 1 && comissao > OldComissao) {
        MessageDlg(U("Usuário não possui permissão para aumentar o percentual de comissão!"), mtInformation, {mbOK});
        return false;
    }
    return true;
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit(TObject *)
{
    Valor_Total();
    if (!Codigo_Produto->Enabled())
        Codigo_Produto->SetEnabled(true);
    AvancaProximoItem();
}

void TF_DigitacaoPedidoDetalheProduto::CalculaValorFaturamento()
{
    TQuery *i = I();
    if (i->State() != dsEdit && i->State() != dsInsert)
        return;
    const double total = i->FieldByName("QUANTIDADE_FATURAMENTO")->AsFloat() * i->FieldByName("VALOR_UNITARIO_FATURAMENTO")->AsFloat();
    DBText8->SetCaption(FormatFloat(QStringLiteral("###,###,##0.00"), total));
}

// ---- price, quantity and total ---------------------------------------------------------------------

double TF_DigitacaoPedidoDetalheProduto::RetornaPrecoTabela(const QString &)
{
    TQuery *i = I();
    TQuery *m = M();
    lb_descricao_preco->SetCaption({});
    bool ok = false;
    double fator = NumeroDoTexto(lbMedia->Caption(), &ok);
    if (!(fator > 0)) {
        CalculaPesoMedio();
        fator = NumeroDoTexto(lbMedia->Caption(), &ok);
    }
    if (!ok || !(fator > 0))
        fator = 1;
    double peso = 0, prevista = 0;
    if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto) {
        prevista = std::max(i->FieldByName("TOTAL_QUANTIDADE_ITEM")->AsFloat(), m->FieldByName("QUANTIDADE_PREVISTA")->AsFloat());
    } else {
        const double q = i->FieldByName("QUANTIDADE")->AsFloat();
        peso = i->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() != QLatin1String("P") ? q * fator : q;
    }
    m_pedido->AbrePrecoTabelaItem(vSequencialTabelaPreco, sequencial_produto, double(F_DigitacaoPedido->CodigoEmpresa),
                                  m->FieldByName("CODIGO_CLIENTE")->AsFloat(), m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat(),
                                  m->FieldByName("DATA_EMISSAO")->Value(), m_pedido->sequencial_linha,
                                  m->FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsFloat(), m->FieldByName("CODIGO_REPRESENTANTE")->AsFloat(),
                                  m->FieldByName("ID_ESPECIE_COBRANCA")->AsFloat(), m->FieldByName("ID_SECAO_COMERCIAL")->AsFloat(),
                                  peso, prevista, i->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsFloat(),
                                  i->FieldByName("ID_CAMPANHA_FIFO")->AsFloat());
    TQuery *q = m_pedido->Q_PPL_TABELA_PRECO;
    auto coluna = [q](const char *nome) { return q->IsEmpty() ? 0.0 : R4(q->FieldByName(QString::fromLatin1(nome))->AsFloat()); };
    const double minimo = coluna("PRECO_MINIMO"), tabela = coluna("PRECO_TABELA"), liberado = coluna("PRECO_LIBERADO"),
                 promocao = coluna("PRECO_PROMOCAO"), acordo = coluna("PRECO_ACORDO");
    v_preco_tabela = minimo > 0 ? minimo : tabela;
    const QString valorTabela = FormatFloat(QStringLiteral("###,###,##0.0000"), v_preco_tabela);
    double preco = 0;
    if (liberado > 0) {
        lb_descricao_preco->SetCaption(QStringLiteral("(*Preço Liberado*) - Valor Tabela: ") + valorTabela);
        return liberado;
    }
    if (promocao > 0) {
        preco = promocao;
        lb_descricao_preco->SetCaption(QStringLiteral("(*Preço Promocional*) - Valor Tabela: ") + valorTabela);
    }
    if (preco == 0) {
        lb_descricao_preco->SetCaption({});
        preco = v_preco_tabela;
    }
    if (acordo > 0) {
        lb_descricao_preco->SetCaption(QStringLiteral("(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: ") + valorTabela);
        return acordo;
    }
    return preco;
}

void TF_DigitacaoPedidoDetalheProduto::Valor_Total()
{
    TQuery *i = I();
    CalculaPesoMedio();
    double bruto = i->FieldByName("VALOR_UNITARIO")->AsFloat() * i->FieldByName("QUANTIDADE")->AsFloat();
    if (i->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() != QLatin1String("P")
        && i->FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString() == QLatin1String("KG"))
        bruto *= Estado.xPeso;
    const double total = bruto - bruto * i->FieldByName("DESCONTO")->AsFloat() / 100;
    if (i->State() != dsEdit && i->State() != dsInsert)
        i->Edit();
    const bool moedaEstrangeira =
        RetornaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860
        && !RetornaConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")).isNull()
        && RetornaConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")).toInt()
               == RetornaCampo(QStringLiteral("erp_ven.tabela_preco"), QStringLiteral("codigo_indice"),
                               QStringLiteral("sequencial_tabela_preco"), qint64(vSequencialTabelaPreco))
                      .toInt();
    i->FieldByName("VALOR_TOTAL")->SetAsFloat(moedaEstrangeira ? total : pedido::ArredondaCasasDecimais(2, total));
}

void TF_DigitacaoPedidoDetalheProduto::CalculaPesoMedio()
{
    TQuery *i = I();
    auto f = [i](const char *nome) { return i->FieldByName(QString::fromLatin1(nome)); };
    Estado.xPeso = 0;
    Estado.MediaQuantidade = 0;
    Estado.MediaPeso = 0;
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 271*/ coalesce(sum(quantidade_peso), 0) AS peso, coalesce(sum(quantidade_expedido), 0) AS unidades"
        "  FROM erp_ven.item_pedido WHERE sequencial_item_pedido = :ITEM"));
    Q_Execucao->ParamByName("ITEM")->SetAsLargeInt(f("SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt());
    Q_Execucao->Open();
    const double pesoExpedido = Q_Execucao->FieldByName("PESO")->AsFloat();
    const double unidadesExpedidas = Q_Execucao->FieldByName("UNIDADES")->AsFloat();
    Q_Execucao->Close();
    Estado.xPeso = pesoExpedido;
    Estado.MediaPeso = pesoExpedido;
    const bool porUnidade = f("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("U");
    const bool kg = f("CODIGO_UNIDADE_MEDIDA")->AsString() == QLatin1String("KG");
    if (f("EXPEDIDO_ITEM")->AsInteger() == 1 && pesoExpedido != 0 && unidadesExpedidas != 0) {
        if (!porUnidade) {
            lbDescMedia->SetCaption(U("Unidade Média :"));
            Estado.MediaQuantidade = int(unidadesExpedidas);
            lbMedia->SetCaption(FormatFloat(QStringLiteral(",0"), Estado.MediaQuantidade));
        } else {
            lbDescMedia->SetCaption(U("Peso Médio :"));
            if (kg) {
                Estado.xPeso = pesoExpedido / unidadesExpedidas;
                lbMedia->SetCaption(FormatFloat(QStringLiteral(",0.000"), Estado.xPeso));
            } else {
                lbMedia->SetCaption(QStringLiteral("0,000"));
            }
        }
        Estado.lbMedia = lbMedia->Caption();
        return;
    }
    const bool reservado = F_DigitacaoPedido->Q_Parametros->Active() && !F_DigitacaoPedido->Q_Parametros->IsEmpty()
                           && F_DigitacaoPedido->Q_Parametros->FieldByName("UTILIZA_ESTOQUE_RESERVADO")->AsInteger() == 1;
    const QVariant liquido = RetornaCampo(QStringLiteral("erp_ven.produto"), QStringLiteral("peso_liquido"),
                                          QStringLiteral("codigo_produto"), f("CODIGO_PRODUTO")->AsString());
    double peso = liquido.toDouble();
    if (reservado) {
        // The average weight of the reserved stock is the database's; without it the net weight.
        peso = f("PESO_MEDIO")->IsNull() ? 0 : f("PESO_MEDIO")->AsFloat();
    }
    Estado.xPeso = peso;
    Estado.MediaPeso = peso;
    if (reservado && peso == 0) {
        Estado.xPeso = liquido.toDouble();
        Estado.MediaPeso = liquido.toDouble() * f("QUANTIDADE")->AsFloat();
    }
    const double quantidade = f("QUANTIDADE")->AsFloat();
    if (!porUnidade) {
        lbDescMedia->SetCaption(U("Unidade Média :"));
        if (Estado.xPeso > 0 && quantidade > 0)
            Estado.MediaQuantidade = int(std::max<qint64>(1, ArredondaMoeda(quantidade / Estado.xPeso)));
        lbMedia->SetCaption(FormatFloat(QStringLiteral(",0"), Estado.MediaQuantidade));
    } else {
        lbDescMedia->SetCaption(U("Peso Médio :"));
        lbMedia->SetCaption(kg ? FormatFloat(QStringLiteral(",0.000"), Estado.xPeso) : QStringLiteral("0,000"));
    }
    Estado.lbMedia = lbMedia->Caption();
}

void TF_DigitacaoPedidoDetalheProduto::VerificaExpedicao()
{
    TQuery *i = I();
    const bool porUnidade = i->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("U")
                            || i->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("UN");
    const QVariant expedido = Valor(
        porUnidade ? QStringLiteral("SELECT /*PRG# 271*/ coalesce(sum(quantidade_expedido), 0) FROM erp_ven.item_pedido"
                                    " WHERE sequencial_item_pedido = :ITEM")
                   : QStringLiteral("SELECT /*PRG# 271*/ coalesce(sum(quantidade_peso), 0) FROM erp_ven.item_pedido"
                                    " WHERE sequencial_item_pedido = :ITEM"),
        {{QStringLiteral("ITEM"), i->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt()}});
    const double q = expedido.toDouble();
    if (q > 0 && i->FieldByName("QUANTIDADE")->AsFloat() < q)
        throw Exception(U("Este Item está Expedido. Somente quantidades maiores do que a expedida (")
                        + FormatFloat(QStringLiteral("###,###,##0.000"), q) + QStringLiteral(") serão aceitas."));
}

// The item's own price table (by its number): it must offer the order's payment condition, must
// not be blocked and must belong to the client or, for a client without tables of its own, to
// the agent (of the order's company when tables are kept per company).
bool TF_DigitacaoPedidoDetalheProduto::validaTabelaPrecoItem()
{
    TQuery *m = M();
    const QVariant numero = Valor(QStringLiteral("SELECT numero_tabela FROM erp_ven.tabela_preco WHERE sequencial_tabela_preco = :TABELA"),
                                  {{QStringLiteral("TABELA"), qint64(vSequencialTabelaPreco)}});
    const bool descentralizada = F_DigitacaoPedido && !F_DigitacaoPedido->Q_Parametros->IsEmpty() &&
                                 F_DigitacaoPedido->Q_Parametros->FieldByName(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"))->AsInteger() == 1;
    const QVariantMap p{{QStringLiteral("NUMERO"), numero},
                        {QStringLiteral("CONDICAO"), m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value()},
                        {QStringLiteral("REPRESENTANTE"), m->FieldByName("CODIGO_REPRESENTANTE")->Value()},
                        {QStringLiteral("CLIENTE"), m->FieldByName("CODIGO_CLIENTE")->Value()},
                        {QStringLiteral("EMPRESA"), m->FieldByName("CODIGO_EMPRESA")->Value()},
                        {QStringLiteral("DESCENTRALIZADA"), descentralizada ? 1 : 0}};
    // Each query binds only the values it names.
    auto consulta = [this, &p](const QString &sql) {
        QVariantMap usados;
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            if (sql.contains(QLatin1Char(':') + it.key()))
                usados.insert(it.key(), it.value());
        return Valor(sql, usados);
    };
    auto recusa = [](const QString &mensagem) {
        MessageDlg(mensagem, mtWarning, {mbOK});
        Abort();
    };
    if (consulta(QStringLiteral("SELECT 1 FROM erp_ven.tabela_preco t WHERE t.numero_tabela = :NUMERO"
                             "   AND ((t.tipo_preco = 'CA' AND EXISTS (SELECT 1 FROM erp_ven.tabela_preco_condicao tc"
                             "          WHERE tc.sequencial_tabela_preco = t.sequencial_tabela_preco"
                             "            AND tc.sequencial_condicao_pagamento = :CONDICAO))"
                             "     OR (t.tipo_preco = 'CO' AND EXISTS (SELECT 1 FROM erp_ven.item_preco ip"
                             "          WHERE ip.sequencial_tabela_preco = t.sequencial_tabela_preco"
                             "            AND ip.sequencial_condicao_pagamento = :CONDICAO))"
                             "     OR t.tipo_preco = 'UN') LIMIT 1"))
            .isNull())
        recusa(QString::fromUtf8("Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela de preço "
                                 "informada neste Item !"));
    if (consulta(QStringLiteral("SELECT o.situacao FROM erp_ven.ocorrencia_tabela_preco o JOIN erp_ven.tabela_preco t"
                             "    ON t.sequencial_tabela_preco = o.sequencial_tabela_preco"
                             " WHERE t.numero_tabela = :NUMERO ORDER BY o.data DESC LIMIT 1"))
            .toString() == QLatin1String("B"))
        recusa(QString::fromUtf8("Não é possível realizar esta operação com uma Tabela Bloqueada!"));
    if (consulta(QStringLiteral("SELECT 1 FROM erp_ven.tabela_preco t"
                             " WHERE t.numero_tabela = :NUMERO AND (:DESCENTRALIZADA = 0 OR t.codigo_empresa = :EMPRESA)"
                             "   AND ((EXISTS (SELECT 1 FROM erp_ven.tabela_preco_representante tr"
                             "                  WHERE tr.sequencial_tabela_preco = t.sequencial_tabela_preco"
                             "                    AND tr.codigo_representante = :REPRESENTANTE)"
                             "         AND NOT EXISTS (SELECT 1 FROM erp_fin.cliente_tabela_preco ct WHERE ct.codigo_cliente = :CLIENTE))"
                             "     OR EXISTS (SELECT 1 FROM erp_fin.cliente_tabela_preco ct"
                             "                 WHERE ct.sequencial_tabela_preco = t.sequencial_tabela_preco"
                             "                   AND ct.codigo_cliente = :CLIENTE)) LIMIT 1"))
            .isNull())
        recusa(QString::fromUtf8("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"));
    return true;
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Enter(TObject *)
{
    TQuery *i = I();
    Estado.vUnidadeMedida = i->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() != QLatin1String("U") ? QStringLiteral("KG")
                                                                                                     : QStringLiteral("UN");
    if (i->FieldByName("CODIGO_PRODUTO")->AsString().trimmed().isEmpty())
        Foca(Codigo_Produto);
    Old_quantidade = i->FieldByName("QUANTIDADE")->AsFloat();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Exit(TObject *)
{
    TQuery *i = I();
    TQuery *m = M();
    VerificaExpedicao();
    New_quantidade = i->FieldByName("QUANTIDADE")->AsFloat();
    if ((Editando() || Inserindo()) && Old_quantidade != New_quantidade) {
        const QString produto = i->FieldByName("CODIGO_PRODUTO")->AsString();
        const bool precoLivre = AlteraPreco && m->FieldByName("CONDICAO_DESCONTO_ACRESCER")->AsInteger() != 1;
        if (F_DigitacaoPedido->vQtdeNegociadaPorItem)
            i->FieldByName("VALOR_UNITARIO")->SetAsFloat(RetornaPrecoTabela(produto));
        else if (Inserindo() && m_pedido->vExigeInfQtdeAuxiliar == 1) {
            if (!precoLivre)
                i->FieldByName("VALOR_UNITARIO")->SetAsFloat(RetornaPrecoTabela(produto));
        } else if (Editando()) {
            if (!precoLivre && i->FieldByName("VALOR_UNITARIO")->IsNull())
                i->FieldByName("VALOR_UNITARIO")->SetAsFloat(RetornaPrecoTabela(produto));
        }
        if (i->FieldByName("ID_CAMPANHA_FIFO")->AsFloat() != 0)
            i->FieldByName("VALOR_UNITARIO")->SetAsFloat(RetornaPrecoTabela(produto));
        Valor_Total();
    }
    AtualizaEstado();
}

void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaClick(TObject *)
{
    I()->FieldByName("QUANTIDADE")->Clear();
}

void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit(TObject *)
{
    TQuery *i = I();
    if (Editando() || Inserindo()) {
        i->FieldByName("QUANTIDADE")->SetDisplayFormat(QStringLiteral("###,###,##0.000"));
        DBText5->SetCaption(i->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() != QLatin1String("U") ? QStringLiteral("QUILOS")
                                                                                                    : QStringLiteral("UNIDADE"));
        CalculaPesoMedio();
    }
    const QVariant nome = RetornaCampo(QStringLiteral("erp_ven.produto"), QStringLiteral("nome"), QStringLiteral("codigo_produto"),
                                       i->FieldByName("CODIGO_PRODUTO")->AsString());
    if (Editando() || Inserindo())
        i->FieldByName("NOME")->SetAsString(nome.toString());
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit(TObject *)
{
    TQuery *i = I();
    Valor_Total();
    if (!DBEdit1->Visible() && i->FieldByName("VALOR_UNITARIO")->AsFloat() > 0 && i->FieldByName("QUANTIDADE")->AsFloat() > 0
        && !TabSheetExport->TabVisible()) {
        if (B_Produto->Enabled())
            Codigo_Produto->SetEnabled(true);
        if (Editando())
            B_GravaClick(B_Grava);
        else
            AvancaProximoItem();
    }
}

void TF_DigitacaoPedidoDetalheProduto::AvancaProximoItem()
{
    if (!I()->FieldByName("CODIGO_PRODUTO")->AsString().trimmed().isEmpty() && Codigo_Produto->Enabled() && Inserindo())
        B_NovoClick(B_Novo);
}

// ---- saving and leaving -----------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::B_GravaClick(TObject *)
{
    Foca(Codigo_Produto);
    if (Gravou)
        return;
    if (I()->FieldByName("CODIGO_PRODUTO")->AsString().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Informe os dados antes de gravar !"), mtWarning, {mbOK});
        FocaEditAposMensagem();
        Abort();
    }
    validaQuantidadeExpIndireta();
    Valor_Total();
    Gravou = true;
    try {
        TF_DetailGrid5::B_GravaClick(B_Grava);
    } catch (...) {
        Estoque_Vendas(I()->FieldByName("CODIGO_PRODUTO")->AsString());
        Gravou = false;
        throw;
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_NovoClick(TObject *)
{
    if (I()->FieldByName("CODIGO_PRODUTO")->AsString().trimmed().isEmpty()) {
        Foca(Codigo_Produto);
        return;
    }
    validaQuantidadeExpIndireta();
    try {
        Codigo_Produto->SetEnabled(true);
        Valor_Total();
        if (I()->FieldByName("ID_CAMPANHA_FIFO")->AsFloat() == 0)
            PnlItemPedidoCampanhaFIFO->SetVisible(false);
        Grava();
        Novo();
        Gravou = true;
        FormShow(this);
    } catch (...) {
        Estoque_Vendas(I()->FieldByName("CODIGO_PRODUTO")->AsString());
        Gravou = false;
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_SairClick(TObject *Sender)
{
    TF_DetailGrid5::B_SairClick(Sender);
}

void TF_DigitacaoPedidoDetalheProduto::FormClose(TObject *Sender, TCloseAction &Action)
{
    try {
        validaQuantidadeExpIndireta();
    } catch (const EAbort &) {
        Action = caNone;
        return;
    }
    TF_DetailGrid5::FormClose(Sender, Action);
    if (I()->FindField(QStringLiteral("QUANTIDADE")))
        I()->FieldByName("QUANTIDADE")->SetDisplayFormat(QStringLiteral("###,###,##0.000"));
}

// ---- the hook of the order editor ------------------------------------------------------------------

void InstalaEditorItem(TF_DigitacaoPedidoDetalhe &pedido)
{
    pedido.AbreEditorItem = [](TF_DigitacaoPedidoDetalhe &ed, bool alterar) {
        auto *f = CreateForm<TF_DigitacaoPedidoDetalheProduto>(&ed, &ed);
        F_DigitacaoPedidoDetalheProduto = f;
        f->Estado.validaTabelaPrecoItem = [f] { f->validaTabelaPrecoItem(); };
        f->Estado.VerificaExpedicao = [f] { f->VerificaExpedicao(); };
        f->Estado.ValidaPermissaoComissao = [f] {
            return f->ValidaPermissaoUsuario(f->DBEdit1->Field() ? f->DBEdit1->Field()->AsFloat() : 0);
        };
        f->Estado.FocaEditAposMensagem = [f](const QString &) { f->FocaEditAposMensagem(); };
        ed.EditorItem = &f->Estado;
        struct Fim {
            TF_DigitacaoPedidoDetalhe &ed;
            TF_DigitacaoPedidoDetalheProduto *f;
            ~Fim()
            {
                ed.EditorItem = nullptr;
                F_DigitacaoPedidoDetalheProduto = nullptr;
                delete f;
            }
        } fim{ed, f};
        if (alterar)
            f->AlteraRegistro(ed.Q_Item_Pedido);
        else
            f->NovoRegistro(ed.Q_Item_Pedido);
    };
}

// The price tables the item may use: the client's own tables or, for a client without any, the
// agent's tables not cancelled (of the current company when tables are kept per company); only
// those of the order's unit variation (and negotiated-quantity kind when the units vary).
void TF_DigitacaoPedidoDetalheProduto::AbreTabelasPrecoItem()
{
    TQuery *m = M();
    const bool descentralizada = F_DigitacaoPedido && !F_DigitacaoPedido->Q_Parametros->IsEmpty() &&
                                 F_DigitacaoPedido->Q_Parametros->FieldByName(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"))->AsInteger() == 1;
    const QVariant cliente = m->FieldByName("CODIGO_CLIENTE")->Value();
    const bool tabelasCliente = !Valor(QStringLiteral("SELECT 1 FROM erp_fin.cliente_tabela_preco WHERE codigo_cliente = :CLIENTE LIMIT 1"),
                                       {{QStringLiteral("CLIENTE"), cliente}})
                                     .isNull();
    QString base;
    if (tabelasCliente) {
        base = QStringLiteral("SELECT t.descricao, t.sequencial_tabela_preco, t.numero_tabela, t.variacao_unidade_vendida, t.tipo_qtde_negociada"
                              "  FROM erp_ven.tabela_preco t JOIN erp_fin.cliente_tabela_preco cl ON cl.sequencial_tabela_preco = t.sequencial_tabela_preco"
                              " WHERE cl.codigo_cliente = :CODIGO_CLIENTE");
    } else {
        base = QStringLiteral("SELECT t.descricao, t.numero_tabela, t.sequencial_tabela_preco, t.variacao_unidade_vendida, t.tipo_qtde_negociada"
                              "  FROM erp_ven.tabela_preco t JOIN erp_ven.tabela_preco_representante tr ON tr.sequencial_tabela_preco = t.sequencial_tabela_preco"
                              " WHERE tr.codigo_representante = :CODIGO_REPRESENTANTE AND coalesce(t.cancelado, 0) <> 1");
        if (descentralizada)
            base += QStringLiteral(" AND t.codigo_empresa = :CODIGO_EMPRESA");
    }
    const bool variaUnidade = m->FieldByName("VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1;
    QString sql = QStringLiteral("SELECT tmp.* FROM (") + base +
                  QStringLiteral(") tmp WHERE tmp.variacao_unidade_vendida = :VARIACAO_UNIDADE_VENDIDA");
    if (variaUnidade)
        sql += QStringLiteral(" AND tmp.tipo_qtde_negociada = :TIPO_QTDE_NEGOCIADA");
    sql += QStringLiteral(" ORDER BY tmp.numero_tabela");
    Q_TabelaPreco->Close();
    Q_TabelaPreco->SQL.SetText(sql);
    if (tabelasCliente) {
        Q_TabelaPreco->ParamByName("CODIGO_CLIENTE")->SetAsVariant(cliente);
    } else {
        Q_TabelaPreco->ParamByName("CODIGO_REPRESENTANTE")->SetAsVariant(m->FieldByName("CODIGO_REPRESENTANTE")->Value());
        if (descentralizada)
            Q_TabelaPreco->ParamByName("CODIGO_EMPRESA")->SetAsVariant(qint64(F_DigitacaoPedido->CodigoEmpresa));
    }
    Q_TabelaPreco->ParamByName("VARIACAO_UNIDADE_VENDIDA")->SetAsInteger(m->FieldByName("VARIACAO_UNIDADE_VENDIDA")->AsInteger());
    if (variaUnidade)
        Q_TabelaPreco->ParamByName("TIPO_QTDE_NEGOCIADA")->SetAsVariant(m->FieldByName("TIPO_QTDE_NEGOCIADA")->Value());
    Q_TabelaPreco->Open();
}

// Another table chosen for the item: its product is typed again (its price came from the old
// table) and the new table must fit the order.
void TF_DigitacaoPedidoDetalheProduto::TrocaTabelaPrecoItem(bool fechouLista)
{
    const QVariant escolhida = cmbTabelaPreco->KeyValue();
    if (escolhida.isNull() || escolhida.toDouble() == vSequencialTabelaPreco)
        return;
    vSequencialTabelaPreco = escolhida.toDouble();
    if (Q_TabelaPreco->Active())
        Q_TabelaPreco->Locate(QStringLiteral("SEQUENCIAL_TABELA_PRECO"), escolhida);
    TQuery *i = I();
    if (Editando() || Inserindo()) {
        i->FieldByName("CODIGO_PRODUTO")->Clear();
        i->FieldByName("NOME")->Clear();
    }
    if (fechouLista)
        Codigo_ProdutoExit(Codigo_Produto);
    validaTabelaPrecoItem();
}

void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoCloseUp(TObject *) { TrocaTabelaPrecoItem(true); }

void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoExit(TObject *) { TrocaTabelaPrecoItem(false); }

// Products of the agent's lines priced on the item's table (of the order's condition for a table
// priced by condition; among the goods of the incoming invoice an order returning goods names).
void TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick(TObject *)
{
    if (!B_Produto->Enabled())
        return;
    TQuery *m = M();
    Foca(Codigo_Produto);
    QString sql = U("SELECT substr(p.nome, 1, 70) AS \"Descrição\", p.codigo_produto AS \"Código\""
                    "  FROM erp_ven.produto p"
                    "  JOIN erp_ven.linha_representante lr ON lr.sequencial_linha = p.sequencial_linha"
                    "                                     AND lr.codigo_representante = :REPRESENTANTE"
                    "  JOIN erp_ven.item_preco ip ON ip.sequencial_produto = p.sequencial_produto AND ip.sequencial_tabela_preco = :TABELA"
                    " WHERE 1 = 1");
    QVariantMap par{{QStringLiteral("REPRESENTANTE"), m->FieldByName("CODIGO_REPRESENTANTE")->Value()},
                    {QStringLiteral("TABELA"), qint64(vSequencialTabelaPreco)}};
    if (m->FieldByName("TIPO_PRECO")->AsString() == QLatin1String("CO")) {
        sql += QStringLiteral(" AND ip.sequencial_condicao_pagamento = :CONDICAO");
        par.insert(QStringLiteral("CONDICAO"), m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value());
    }
    if (m->FieldByName("NOTA_DEVOLUCAO")->AsFloat() > 0) {
        sql += QStringLiteral(" AND p.codigo_material IN (SELECT e.codigo_material FROM erp_mat.item_entrada e"
                              " WHERE e.sequencial_nota_entrada = :NOTA)");
        par.insert(QStringLiteral("NOTA"), m->FieldByName("NOTA_DEVOLUCAO")->Value());
    }
    sql += QStringLiteral(" GROUP BY substr(p.nome, 1, 70), p.codigo_produto ORDER BY 1");
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    TValoresParametros valores;
    for (auto it = par.cbegin(); it != par.cend(); ++it)
        valores.append({it.key(), it.value()});
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 2, 1, 3, pgWordSearch, QString(), valores);
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    TQuery *i = I();
    if (i->State() == dsBrowse)
        i->Edit();
    i->FieldByName("CODIGO_PRODUTO")->SetAsVariant(escolhido);
    Codigo_ProdutoExit(Codigo_Produto);
}

// Any product may be the one invoiced in the item's place.
void TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick(TObject *)
{
    Foca(DBEdit4);
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        U("SELECT p.nome AS \"Descrição\", p.codigo_produto AS \"Cod. Produto\" FROM erp_ven.produto p ORDER BY p.nome"), 2, 1, 3,
        pgWordSearch, QString(), {});
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    TQuery *i = I();
    if (i->State() == dsBrowse)
        i->Edit();
    i->FieldByName("CODIGO_PRODUTO_FATURAMENTO")->SetAsVariant(escolhido);
}
