/*
 * Builds and drives the order list screen: search panel, orders grid, totals, the items of the
 * focused order and the action buttons. The rows and the order actions belong to a
 * TF_DigitacaoPedido held in Lista; the screen borrows its MainTable, copies the search controls
 * into it with CopiaPesquisa, has it search through Pesquisa, and refreshes totals, items and
 * buttons from the dataset events. Order actions go through ComLista, which makes Lista the global
 * F_DigitacaoPedido meanwhile and leaves the focused-order refresh to the end. The flags m_emAcao,
 * m_editorAberto and m_marcandoTodas tell the dataset events what kind of work is running. The
 * destructor must undo the borrowing before it deletes the list.
 */
#include "U_DigitacaoPedidoTela.h"
#include "U_ERP_Periodo.h"

#include "Buttons.h"
#include "C_EntryGrid2.h"
#include "Format.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Handlers.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_DigitacaoPedido.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Exportacao.h"
#include "U_ERP_Sessao.h"
#include "U_PesquisaGlobal5.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QRegularExpression>

namespace {

// Literals with accents go through here so that their bytes are decoded as UTF-8, both when a
// caption is set and when it is compared later; the two sides of such a comparison must use the
// same text.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Holds the hook that opens the add-to-load-list screen. It is empty until
// DefineAdicionaPedidoRomaneio fills it, and B_CarregamentoClick tests for that before calling it.
TAbreAdicionaPedidoRomaneio &AbreAdicionaPedidoRomaneio()
{
    // A local static is built on first use, so the hook can be registered during another unit's
    // static initialisation without depending on the order of the units.
    static TAbreAdicionaPedidoRomaneio abre;
    return abre;
}

// The captions of the situation boxes, in the list's order of situations.
const char *const CaptionsSituacoes[8] = {" Incompletos", " Pendentes", " Expedidos", " Em Expedição",
                                          " Aprovados", " Cancelados", " Faturados", " Reprovados"};

// The weight of an item has three sources, tried in order: the weight recorded once it is
// dispatched, then quantity times average or net weight for items sold by unit, then the quantity
// itself. For example 10 units with no average weight and a net weight of 2.5 weigh 25; once
// dispatched with 24.8 recorded, they weigh 24.8.
const char *const SqlItens = R"(SELECT /*PRG# 0263*/ it.sequencial_pedido, it.sequencial_item_pedido, p.codigo_produto,
       p.nome AS descricao_produto, coalesce(it.quantidade, 0) AS quantidade,
       CASE WHEN it.expedido = 1 AND coalesce(it.quantidade_peso, 0) > 0 THEN it.quantidade_peso
            WHEN it.tipo_unidade_medida = 'U' THEN it.quantidade * coalesce(it.peso_medio_estoque, p.peso_liquido, 0)
            ELSE it.quantidade END AS peso,
       CASE WHEN it.tipo_unidade_medida = 'U' THEN 'Und' ELSE 'Peso' END::varchar(4) AS tipo_unidade,
       it.valor_unitario, round(erp_ven.valor_item_pedido(it, p), 2) AS valor_total, it.quantidade_original
  FROM erp_ven.item_pedido it
  LEFT JOIN erp_ven.produto p ON p.sequencial_produto = it.sequencial_produto
 WHERE it.sequencial_pedido = :SEQUENCIAL_PEDIDO
 ORDER BY it.sequencial_item_pedido)";

// The grid of orders for the spreadsheet: the columns shown, in order, with their captions;
// numbers and dates as typed cells (the grid's own model gives only the texts shown).
class TGradePedidos final : public TGradeExportacao {
public:
    // The visible columns and the row count are taken once, here, so the object must be used while
    // the grid keeps the same columns and the dataset stays open.
    explicit TGradePedidos(TDBGrid *grid) : m_grid(grid)
    {
        for (int i = 0; i < grid->ColumnCount(); ++i)
            if (grid->Columns(i)->Visible())
                m_colunas << grid->Columns(i);
        TDataSet *ds = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
        // With no dataset, or a closed one, the count is 0, which leaves no valid row for Celula;
        // that matters because Celula uses the data source without testing it.
        m_linhas = ds && ds->Active() ? ds->RecordCount() : 0;
    }
    int Colunas() const override { return int(m_colunas.size()); }
    QString Titulo(int coluna) const override { return m_colunas[coluna]->Title(); }
    int Linhas() const override { return m_linhas; }
    TCelulaExportacao Celula(int linha, int coluna) const override
    {
        const TColumn *c = m_colunas[coluna];
        const QVariant v = m_grid->ValueAt(linha, c->FieldName);
        const TField *f = m_grid->DataSource()->DataSet()->FindField(c->FieldName);
        // A column with no matching field, or a null value, becomes an empty cell instead of a
        // zero or an empty date.
        if (!f || v.isNull() || !v.isValid())
            return {};
        // Turns the grid's leading-comma format into the spreadsheet's way of writing a thousands
        // separator: ",0.000" loses its comma and becomes "#,##0.000". A column whose format has
        // no leading comma gets no cell format.
        const QString formato = c->DisplayFormat.startsWith(QLatin1Char(','))
                                    ? QStringLiteral("#,##") + c->DisplayFormat.mid(1)
                                    : QString();
        switch (f->DataType()) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftLargeint:
        case ftAutoInc:
            return {v.toLongLong(), formato};
        case ftFloat:
        case ftCurrency:
        case ftBCD:
        case ftFMTBcd:
            return {v.toDouble(), formato};
        case ftDate:
            return {v.toDate(), {}};
        case ftDateTime:
        case ftTimeStamp: {
            const QDateTime d = v.toDateTime();
            // A timestamp at exactly midnight is exported as a plain date, so a column holding
            // days only does not show 00:00; one at 08:30 keeps its time.
            return {d.time() == QTime(0, 0) ? QVariant(d.date()) : QVariant(d), {}};
        }
        default:
            // Other types are exported as the text the grid displays, not as the stored value.
            return {m_grid->DisplayTextAt(linha, c->FieldName), {}};
        }
    }

private:
    TDBGrid *m_grid;
    QList<TColumn *> m_colunas;
    int m_linhas = 0;
};

// Three columns can each mark an order as cancelled, and one of them is enough. It reads the
// current row, so callers test for an empty dataset first.
bool Cancelado(TQuery *m)
{
    return m->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QStringLiteral("C") ||
           m->FieldByName(QStringLiteral("SITUACAO_PEDIDO"))->AsString() == QStringLiteral("CA") ||
           m->FieldByName(QStringLiteral("CONDICAO_PEDIDO"))->AsString() == QStringLiteral("CANCELADO");
}

}  // namespace

// Replaces whatever hook was registered before. Passing an empty one makes B_CarregamentoClick
// answer that load lists are not available.
void DefineAdicionaPedidoRomaneio(TAbreAdicionaPedidoRomaneio abre) { AbreAdicionaPedidoRomaneio() = std::move(abre); }

// Runs an action of the list with the list as the single instance the dialogs and the editor read.
template <class F> void TF_DigitacaoPedidoTela::ComLista(F &&acao)
{
    // Both the earlier instance and the earlier flag are saved because calls can nest: an inner
    // call must hand back the outer call's state, not a cleared one.
    TF_DigitacaoPedido *antes = F_DigitacaoPedido;
    const bool aninhada = m_emAcao;
    F_DigitacaoPedido = Lista;
    // The list walks its rows (marks, print, load list): the focused-order rules run once afterwards.
    m_emAcao = true;
    // The state is restored on failure as well, otherwise a thrown error would leave m_emAcao set
    // and AfterScroll would stop refreshing the items and buttons.
    try {
        acao();
    } catch (...) {
        m_emAcao = aninhada;
        // When no instance was set before, Lista stays as the global one after the action instead
        // of going back to null.
        F_DigitacaoPedido = antes ? antes : Lista;
        // Only the outermost call refreshes the focused order, so nested actions cost one item
        // query here and not one per level. It runs before the rethrow so that the buttons match
        // the row the failed action stopped on.
        if (!aninhada)
            PedidoFocado();
        throw;
    }
    m_emAcao = aninhada;
    F_DigitacaoPedido = antes ? antes : Lista;
    if (!aninhada)
        PedidoFocado();
}

// The order of the parts matters: the list is created and its tables take the place of the base's
// before any grid is bound to DS_MainTable, and the dataset events are hooked after the controls
// they touch exist.
TF_DigitacaoPedidoTela::TF_DigitacaoPedidoTela(QObject *AOwner) : TF_EntryGrid5(AOwner)
{
    SetName(QStringLiteral("F_DigitacaoPedido"));
    SetCaption(U("Digitação Pedido Venda"));

    Lista = new TF_DigitacaoPedido(nullptr);
    // The screen shows the list's own rows: its MainTable is the base's.
    m_mainTableBase = MainTable;
    // The base's own pointers are kept so that the destructor can put them back.
    m_dsBase = DS_MainTable;
    m_updBase = UPD_MainTable;
    // From here on, code that works through MainTable, DS_MainTable or UPD_MainTable acts on the
    // list's objects.
    MainTable = Lista->MainTable;
    DS_MainTable = Lista->DS_MainTable;
    UPD_MainTable = Lista->UPD_MainTable;

    Q_ItemPedido = new TQuery(QStringLiteral("Q_ItemPedido"));
    Q_ItemPedido->SQL.SetText(QString::fromUtf8(SqlItens));
    DS_ItemPedido = new TDataSource(Q_ItemPedido);
    DS_Empresa = new TDataSource(Lista->Q_Empresa);

    // Toolbar: the base's buttons, "Delete" hidden, and the list's own.
    B_Exclui->SetVisible(false);
    Exclui1->SetVisible(false);
    B_Pesquisa_Principal->SetVisible(true);
    // The base's main search button is reused here for the stock query; B_Pesquisa_PrincipalClick
    // and the popup item "Estoque" both lead to it.
    B_Pesquisa_Principal->SetCaption(QStringLiteral("Est&oque"));
    B_Cancela = new TSpeedButton(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_MoverPedido = new TSpeedButton(ToolBar1, QStringLiteral("B_MoverPedido"), QStringLiteral("&Mover"));
    B_MoverPedido->SetHint(QStringLiteral("Mover o pedido para outra Empresa"));
    B_Carregamento = new TSpeedButton(ToolBar1, QStringLiteral("B_Carregamento"), QStringLiteral("&Gerar Romaneio"));
    // The popup's "Localiza" and "Estoque" beside the base's items.
    TMenuItem *localiza = PopupMenu1->Add(QStringLiteral("Localiza1"), QStringLiteral("Localiza"));
    localiza->OnClick = [this](TObject *) { B_Localiza->Click(); };
    TMenuItem *estoque = PopupMenu1->Add(QStringLiteral("Estoque1"), QStringLiteral("Estoque"));
    estoque->OnClick = [this](TObject *) { B_Pesquisa_Principal->Click(); };

    // Search panel.
    auto *pesquisa = new TPanel(this, QStringLiteral("pnlPesquisa"));
    auto *g = new QGridLayout(pesquisa);
    g->addWidget(new TLabel(pesquisa, {}, QStringLiteral("Empresa")), 0, 0);
    ComboEmpresa = new TDBLookupComboBox(pesquisa, QStringLiteral("ComboEmpresa"));
    ComboEmpresa->SetListSource(DS_Empresa);
    ComboEmpresa->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    ComboEmpresa->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    g->addWidget(ComboEmpresa, 0, 1, 1, 3);
    g->addWidget(new TLabel(pesquisa, {}, QStringLiteral("Campo")), 1, 0);
    ComboCampo = new TComboBox(pesquisa, QStringLiteral("ComboCampo"));
    ComboCampo->SetStyle(csDropDownList);
    // These captions also act as keys: the handlers compare ComboCampo->Text() with them, and
    // CopiaPesquisa hands the text to the list. Changing a caption means changing each of those
    // comparisons.
    ComboCampo->Items->SetText(U("Número Pedido\nCategoria\nCliente\nCNPJ/CPF Cliente\nEquipe de Venda\nRegião de Venda\nRomaneio"));
    ComboCampo->SetItemIndex(0);
    g->addWidget(ComboCampo, 1, 1);
    ComboOperador = new TComboBox(pesquisa, QStringLiteral("ComboOperador"));
    ComboOperador->SetStyle(csDropDownList);
    // The chosen text, not its index, is passed to the list, and Word_SearchKeyDown also tests for
    // "=".
    ComboOperador->Items->SetText(QStringLiteral("=\n<\n<=\n>\n>=\n<>\nContendo\nIniciado\nFinalizado"));
    ComboOperador->SetItemIndex(0);
    g->addWidget(ComboOperador, 1, 2);
    Word_Search = new TEdit(pesquisa, QStringLiteral("Word_Search"));
    Word_Search->SetCharCase(ecUpperCase);
    g->addWidget(Word_Search, 1, 3);
    B_PesquisaCampo = new TSpeedButton(pesquisa, QStringLiteral("B_PesquisaCampo"), QStringLiteral("..."));
    B_PesquisaCampo->SetVisible(false);
    g->addWidget(B_PesquisaCampo, 1, 4);
    lblNomeCampo = new TLabel(pesquisa, QStringLiteral("lblNomeCampo"));
    g->addWidget(lblNomeCampo, 1, 5);
    ComboTipoData = new TComboBox(pesquisa, QStringLiteral("ComboTipoData"));
    ComboTipoData->SetStyle(csDropDownList);
    // Here it is the position that counts: CopiaPesquisa passes the index, 0 for "Emitidos" and 1
    // for "Faturados".
    ComboTipoData->Items->SetText(QStringLiteral("Emitidos\nFaturados"));
    ComboTipoData->SetItemIndex(0);
    g->addWidget(ComboTipoData, 2, 0);
    ComboPeriodo = new TComboBox(pesquisa, QStringLiteral("ComboPeriodo"));
    ComboPeriodo->SetStyle(csDropDownList);
    ComboPeriodo->Items->Assign(PeriodosPesquisa());
    ComboPeriodo->SetItemIndex(0);
    g->addWidget(ComboPeriodo, 2, 1);
    DataInicial = new TDateEdit(pesquisa, QStringLiteral("DataInicial"));
    DataFinal = new TDateEdit(pesquisa, QStringLiteral("DataFinal"));
    g->addWidget(DataInicial, 2, 2);
    g->addWidget(DataFinal, 2, 3);
    gbSituacoes = new TGroupBox(pesquisa, QStringLiteral("gbSituacoes"));
    gbSituacoes->SetCaption(U("Situações"));
    auto *gs = new QGridLayout(gbSituacoes);
    chkTodasSituacoes = new TCheckBox(gbSituacoes, QStringLiteral("chkTodasSituacoes"));
    chkTodasSituacoes->SetCaption(U("Todas Situações"));
    gs->addWidget(chkTodasSituacoes, 0, 0);
    // Box i stands for Situacoes[i] of the list, so the order of the captions must not change by
    // itself. The boxes are named from 1 to 8 while the array runs from 0 to 7.
    for (int i = 0; i < 8; ++i) {
        chkSituacao[i] = new TCheckBox(gbSituacoes, QStringLiteral("chkSituacao%1").arg(i + 1));
        chkSituacao[i]->SetCaption(U(CaptionsSituacoes[i]));
        // Row 0 holds the box for all situations, and the eight follow four to a row: box 5 goes
        // to row 1 + 5/4 = 2, column 5 % 4 = 1.
        gs->addWidget(chkSituacao[i], 1 + i / 4, i % 4);
        chkSituacao[i]->OnClick = Handler(this, &TF_DigitacaoPedidoTela::chkSituacaoClick);
    }
    g->addWidget(gbSituacoes, 0, 6, 3, 1);
    pnlLiberacao = new TPanel(pesquisa, QStringLiteral("pnlLiberacao"));
    auto *ll = new QHBoxLayout(pnlLiberacao);
    chkAguardandoLiberacao = new TCheckBox(pnlLiberacao, QStringLiteral("chkAguardandoLiberacao"));
    chkAguardandoLiberacao->SetCaption(U("Somente Pedidos aguardando li&beração de preço"));
    ll->addWidget(chkAguardandoLiberacao);
    // Stays hidden until FormShow finds that the user may release prices. CopiaPesquisa tests this
    // visibility too, so a hidden tick does not filter.
    pnlLiberacao->SetVisible(false);
    g->addWidget(pnlLiberacao, 3, 0, 1, 4);
    ClientLayout()->addWidget(pesquisa);

    // The orders.
    grd_Pedido = new TDBGrid(this, QStringLiteral("grd_Pedido"));
    grd_Pedido->SetDataSource(DS_MainTable);
    // The first name of each pair must be a field of the list's query; code finds columns by it,
    // since captions repeat ("Situação" serves both the order and the invoice).
    const std::pair<const char *, const char *> colunas[] = {
        // Pedido
        {"CODIGO_EMPRESA", "Emp."}, {"NUMERO_PEDIDO", "Nº Pedido"}, {"SITUACAO_PED", "Situação"},
        // Condições Comerciais
        {"SEQUENCIAL_ROMANEIO", "Romaneio"}, {"DESCRICAO_CATEGORIA_GRID", "Categoria"}, {"CODIGO_CLIENTE", "Cliente"},
        {"NOME_CLIENTE", "Nome"}, {"DATA_ENTREGA", "Data Entrega"}, {"PESO", "Peso Total"},
        {"VALOR_TOTAL_GRID", "Valor Total"}, {"TOTAL_DESCONTOS", "Desconto"},
        {"RAZAO_SOCIAL_REPRESENTANTE", "Agente Vendas"}, {"NOME_FANTASIA_REPRESENTANTE", "Nome Fantasia"},
        {"DESCRICAO_TABELA_PRECO", "Tabela de Preço"}, {"DESCRICAO_CONDICAO_PAGAMENTO", "Condição Pagamento"},
        {"DESCRICAO_ESPECIE_COBRANCA", "Espécie Cobrança"},
        // Cliente
        {"REGIAO_VENDA", "Região de Venda"}, {"CGC_CLIENTE", "CNPJ/CPF"}, {"TIPO_PESSOA", "Tipo Pessoa"},
        {"CEP_CLIENTE", "CEP"}, {"CIDADE_CLIENTE", "Cidade"}, {"UF", "UF"},
        // Faturamento
        {"DATA_FATURAMENTO", "Data"}, {"NR_NF", "Nota Fiscal"}, {"ESPECIE_NF", "Espécie"}, {"SERIE_NF", "Série"},
        {"SITUACAO_NF", "Situação"}, {"MODELO_NF", "Modelo"},
        // Criação, Alteração, Cancelamento
        {"DATA_CRIACAO", "Data Criação"}, {"USUARIO_DIGITACAO", "Usuário Criação"},
        {"DATA_ALTERACAO", "Data Alteração"}, {"USUARIO_ALTERACAO", "Usuário Alteração"},
        {"DATA_CANCELAMENTO", "Data Cancelamento"}, {"USUARIO_CANCELAMENTO", "Usuário Cancelamento"},
    };
    for (const auto &[campo, titulo] : colunas) {
        TColumn *c = grd_Pedido->AddColumn(QString::fromLatin1(campo), U(titulo));
        // Read-only is set column by column instead of on the whole grid, because the "Imprime"
        // tick box added further down has to stay editable.
        c->ReadOnly = true;
    }
    // These formats serve twice: the grid shows them, and TGradePedidos converts them for the
    // spreadsheet.
    grd_Pedido->ColumnByFieldName(QStringLiteral("PESO"))->DisplayFormat = QStringLiteral(",0.000");
    grd_Pedido->ColumnByFieldName(QStringLiteral("VALOR_TOTAL_GRID"))->DisplayFormat = QStringLiteral(",0.00");
    grd_Pedido->ColumnByFieldName(QStringLiteral("TOTAL_DESCONTOS"))->DisplayFormat = QStringLiteral(",0.00");
    // Kept in the grid but not shown, with the other columns of the order.
    TColumn *aguardando = grd_Pedido->AddColumn(QStringLiteral("QTDE_AGUARDANDO_LIBERACAO"), U("Aguardando Liberação"));
    aguardando->ReadOnly = true;
    // Hiding the column also keeps it out of the spreadsheet, as TGradePedidos takes the visible
    // columns.
    aguardando->SetVisible(false);
    TColumn *imprime = grd_Pedido->AddColumn(QStringLiteral("SELECIONA"), QStringLiteral("Imprime"));
    imprime->CheckBox = true;
    imprime->ValueChecked = QStringLiteral("1");
    imprime->ValueUnchecked = QStringLiteral("0");
    // The rules run from weakest to strongest. Odd rows get the stripe, then the focused row
    // overrides both colours and returns, so a situation colour cannot make its text unreadable;
    // other rows take the font colour of their situation.
    grd_Pedido->OnGetCellColors = [this](TObject *, int row, TColumn *, TColor &fundo, TColor &fonte) {
        if (row % 2 == 1)
            fundo = 16053492;
        if (row == grd_Pedido->Row()) {
            fundo = 6956042;
            fonte = clWhite;
            return;
        }
        const TColor cor = CorSituacao(grd_Pedido->ValueAt(row, QStringLiteral("SITUACAO_PED")).toString());
        // clDefault means that the situation has no colour of its own, and the font stays as the
        // grid set it.
        if (cor != clDefault)
            fonte = cor;
    };
    // A double click goes through the button so that it obeys the same rule: when the order may
    // not be altered, nothing happens.
    grd_Pedido->OnDblClick = [this](TObject *) {
        if (B_Altera->Enabled())
            B_Altera->Click();
    };
    Grid = grd_Pedido;
    // The orders grid takes three parts of the spare height against one for the items grid.
    ClientLayout()->addWidget(grd_Pedido, 3);

    auto *rodape = new TPanel(this, QStringLiteral("pnlTotais"));
    auto *lr = new QHBoxLayout(rodape);
    lblQtdPedidos = new TLabel(rodape, QStringLiteral("lblQtdPedidos"));
    lblTotalPeso = new TLabel(rodape, QStringLiteral("lblTotalPeso"));
    lblTotalDesconto = new TLabel(rodape, QStringLiteral("lblTotalDesconto"));
    lblTotalValor = new TLabel(rodape, QStringLiteral("lblTotalValor"));
    for (TLabel *l : {lblQtdPedidos, lblTotalPeso, lblTotalDesconto, lblTotalValor})
        lr->addWidget(l);
    lr->addStretch(1);
    ClientLayout()->addWidget(rodape);

    // The items of the current order.
    grd_Itens = new TDBGrid(this, QStringLiteral("grd_Itens"));
    grd_Itens->SetDataSource(DS_ItemPedido);
    grd_Itens->SetReadOnly(true);
    const std::pair<const char *, const char *> itens[] = {
        {"CODIGO_PRODUTO", "Produto"}, {"DESCRICAO_PRODUTO", "Descrição"}, {"QUANTIDADE", "Quantidade"},
        {"PESO", "Peso"}, {"TIPO_UNIDADE", "Und."}, {"VALOR_UNITARIO", "Unitário"}, {"VALOR_TOTAL", "Total"},
        {"QUANTIDADE_ORIGINAL", "Qtde Original"}};
    for (const auto &[campo, titulo] : itens)
        grd_Itens->AddColumn(QString::fromLatin1(campo), U(titulo));
    for (const char *campo : {"QUANTIDADE", "PESO", "QUANTIDADE_ORIGINAL"})
        grd_Itens->ColumnByFieldName(QString::fromLatin1(campo))->DisplayFormat = QStringLiteral(",0.000");
    grd_Itens->ColumnByFieldName(QStringLiteral("VALOR_TOTAL"))->DisplayFormat = QStringLiteral(",0.00");
    // A unit price shows its cents, and the decimals of a price per kilo beyond them.
    grd_Itens->ColumnByFieldName(QStringLiteral("VALOR_UNITARIO"))->DisplayFormat = QStringLiteral(",0.00##");
    ClientLayout()->addWidget(grd_Itens, 1);
    lblTotalItens = new TLabel(this, QStringLiteral("lblTotalItens"));
    ClientLayout()->addWidget(lblTotalItens);

    auto *barra = new TPanel(this, QStringLiteral("pnlBotoes"));
    auto *lb = new QHBoxLayout(barra);
    B_SelecionarTodos = new TSpeedButton(barra, QStringLiteral("B_SelecionarTodos"), QStringLiteral("Selecionar Todos"));
    B_DesmarcarTodos = new TSpeedButton(barra, QStringLiteral("B_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    B_InverterSelecao = new TSpeedButton(barra, QStringLiteral("B_InverterSelecao"), U("Inverter Seleção"));
    B_ExpandirItens = new TSpeedButton(barra, QStringLiteral("B_ExpandirItens"), U("Expandir Ítens"));
    B_RetrairItens = new TSpeedButton(barra, QStringLiteral("B_RetrairItens"), U("Retrair Ítens"));
    B_ExportarExcel = new TSpeedButton(barra, QStringLiteral("B_ExportarExcel"), QStringLiteral("Exportar para Excel"));
    for (TSpeedButton *b : {B_SelecionarTodos, B_DesmarcarTodos, B_InverterSelecao, B_ExpandirItens, B_RetrairItens,
                            B_ExportarExcel})
        lb->addWidget(b);
    lb->addStretch(1);
    ClientLayout()->addWidget(barra);

    // Handlers.
    B_Novo->OnClick = Handler(this, &TF_DigitacaoPedidoTela::B_NovoClick);
    B_Cancela->OnClick = Handler(this, &TF_DigitacaoPedidoTela::B_CancelaClick);
    B_MoverPedido->OnClick = Handler(this, &TF_DigitacaoPedidoTela::B_MoverPedidoClick);
    B_Carregamento->OnClick = Handler(this, &TF_DigitacaoPedidoTela::B_CarregamentoClick);
    B_Pesquisa_Principal->OnClick = Handler(this, &TF_DigitacaoPedidoTela::B_Pesquisa_PrincipalClick);
    B_PesquisaCampo->OnClick = Handler(this, &TF_DigitacaoPedidoTela::B_PesquisaCampoClick);
    B_ExportarExcel->OnClick = Handler(this, &TF_DigitacaoPedidoTela::B_ExportarExcelClick);
    ComboCampo->OnClick = Handler(this, &TF_DigitacaoPedidoTela::ComboCampoChange);
    ComboPeriodo->OnClick = Handler(this, &TF_DigitacaoPedidoTela::ComboPeriodoChange);
    ComboEmpresa->OnClick = Handler(this, &TF_DigitacaoPedidoTela::ComboEmpresaCloseUp);
    Word_Search->OnExit = Handler(this, &TF_DigitacaoPedidoTela::Word_SearchExit);
    Word_Search->OnKeyDown = [this](TObject *s, WORD &k, TShiftState sh) { Word_SearchKeyDown(s, k, sh); };
    Word_Search->OnChange = [this](TObject *) { HabilitaFiltrosPeriodo(); };
    chkTodasSituacoes->OnClick = Handler(this, &TF_DigitacaoPedidoTela::chkTodasSituacoesClick);
    chkAguardandoLiberacao->OnClick = [this](TObject *) { Pesquisa(); };
    // Builds the handler of the three marking buttons: 1 marks the orders shown, 0 clears them and
    // -1 inverts them. The inner function copies modo, so it remains valid after this constructor
    // ends.
    auto marca = [this](int modo) {
        return [this, modo](TObject *) {
            ComLista([&] {
                // Marking posts row after row; while this flag is set, AfterPost skips its
                // CommitUpdates for each of them.
                m_marcandoTodas = true;
                try {
                    if (modo < 0)
                        Lista->InverteMarcacaoPedidos();
                    else
                        Lista->MarcaPedidosExibidos(modo);
                } catch (...) {
                    // Cleared on failure too, or later single ticks would be taken for part of a
                    // mark-all and not be committed.
                    m_marcandoTodas = false;
                    throw;
                }
                m_marcandoTodas = false;
            });
            grd_Pedido->viewport()->update();
        };
    };
    B_SelecionarTodos->OnClick = marca(1);
    B_DesmarcarTodos->OnClick = marca(0);
    B_InverterSelecao->OnClick = marca(-1);
    B_ExpandirItens->OnClick = [this](TObject *) {
        grd_Itens->SetVisible(true);
        lblTotalItens->SetVisible(true);
        // The grid must be visible before this call, because AbreItens opens no query while it is
        // hidden.
        AbreItens();
    };
    B_RetrairItens->OnClick = [this](TObject *) {
        // Hiding does not close the query at once; the next AbreItens closes it, and from then on
        // moving through the orders runs no item query.
        grd_Itens->SetVisible(false);
        lblTotalItens->SetVisible(false);
    };

    // The list's events, with the screen's part after the list's own.
    MainTable->AfterOpen = [this](TDataSet *d) { MainTableAfterOpen(d); };
    // The list's handler is copied out before the assignment replaces it, and the new one calls
    // the copy first, so the screen sees the state the list's own rules have set. BeforeEdit and
    // AfterPost below follow the same pattern.
    auto depoisRolar = MainTable->AfterScroll;
    MainTable->AfterScroll = [this, depoisRolar](TDataSet *d) {
        if (depoisRolar)
            depoisRolar(d);
        // While an action walks the rows, each step would reopen the items and permissions;
        // ComLista does it once at the end instead.
        if (!m_emAcao)
            PedidoFocado();
    };
    // A tick of "Imprime" in the grid is a mark: no save check runs and nothing is written.
    auto antesEditar = MainTable->BeforeEdit;
    MainTable->BeforeEdit = [this, antesEditar](TDataSet *d) {
        if (antesEditar)
            antesEditar(d);
        // An edit that starts while no editor is open can only come from marking, so the list is
        // told to treat it as a selection.
        if (!m_editorAberto)
            Lista->vSelecao = true;
    };
    auto depoisGravar = MainTable->AfterPost;
    MainTable->AfterPost = [this, depoisGravar](TDataSet *d) {
        // Taken before the list's handler runs, so that nothing done there can change the answer.
        const bool marca = Lista->vSelecao && !m_editorAberto;
        if (depoisGravar)
            depoisGravar(d);
        // A single tick has its cached change committed here, which empties it from the update
        // cache without sending it to the database.
        if (marca && !m_marcandoTodas)
            MainTable->CommitUpdates();
        Ativa_Desativa_Botoes();
    };
    // The order key is bound at each opening, so closing and reopening the query is enough to
    // follow the current row. With no current order the key is 0.
    Q_ItemPedido->BeforeOpen = [this](TDataSet *) {
        Q_ItemPedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            ->SetAsLargeInt(MainTable->Active() && !MainTable->IsEmpty()
                                ? MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt()
                                : 0);
    };

    // Creation: the company, the user's rights, the load-list button by the configuration.
    ComboEmpresa->SetKeyValue(Lista->CodigoEmpresa);
    // The permission row has to be open before the cancel right is read from it.
    Lista->AbrePermissao();
    B_Cancela->SetEnabled(Lista->Q_VerificaPermissao->FieldByName(QStringLiteral("CANCELAR_PEDIDO"))->AsInteger() == 1);
    B_Carregamento->SetVisible(Lista->vGerarRomaneioPedido);
}

// The steps are ordered by dependency: controls let go of their data sources, events are unhooked,
// the base gets its own objects back, and then sources go before the queries they point to.
TF_DigitacaoPedidoTela::~TF_DigitacaoPedidoTela()
{
    // The grids are child widgets that outlive this body, so they must not keep pointing to
    // sources deleted below.
    grd_Pedido->SetDataSource(nullptr);
    grd_Itens->SetDataSource(nullptr);
    ComboEmpresa->SetListSource(nullptr);
    // The list goes with the screen: none of its events calls back into the screen any more.
    MainTable->AfterOpen = nullptr;
    MainTable->AfterScroll = nullptr;
    MainTable->BeforeEdit = nullptr;
    MainTable->AfterPost = nullptr;
    // The base's destructor runs after this one; without its own pointers back it would work on
    // tables already deleted with the list.
    MainTable = m_mainTableBase;
    DS_MainTable = m_dsBase;
    UPD_MainTable = m_updBase;
    Q_ItemPedido->Close();
    delete DS_ItemPedido;
    delete Q_ItemPedido;
    // This source points to a query inside Lista, so it goes first.
    delete DS_Empresa;
    delete Lista;
}

// Matches the situation text exactly as the query returns it, in the singular and without the
// leading blank of the box captions. An unknown text gives clDefault.
TColor TF_DigitacaoPedidoTela::CorSituacao(const QString &situacao)
{
    static const std::pair<const char *, TColor> cores[] = {
        {"Incompleto", clRed},  {"Pendente", 16748574}, {"Aprovado", clBlue},    {"Em Expedição", 8453888},
        {"Faturado", clGray},   {"Cancelado", 9175180}, {"Reprovado", 2650111}, {"Expedido", clGreen}};
    for (const auto &[nome, cor] : cores)
        if (situacao == U(nome))
            return cor;
    return clDefault;
}

void TF_DigitacaoPedidoTela::FormShow(TObject *)
{
    // The base's show without opening the rows: the list shows no order until the first search.
    SincronizaIdiomaFormsBase();
    Q_Criterio_Filtro2->Close();
    Q_Criterio_Filtro2->Open();
    // Reads the user's rights for this screen into the three flags before any button state is
    // worked out.
    LeDireitosTela(NO_Insert, NO_Update, NO_Delete);
    Lista->origem = QStringLiteral("CA");
    // The day comes from the server, so a wrong clock on the workstation does not shift the
    // default period.
    const TDateTime hoje = QDateToDateTime(DateTimeToQDateTime(DataHoraServidor()).date());
    DataInicial->SetDate(hoje);
    DataFinal->SetDate(hoje);
    Lista->ChamadaTelaDetalhe = false;
    TQuery funcionario;
    // An aggregate without grouping returns one row even when the user has no employee record, so
    // the right then reads 0 and the panel stays hidden.
    funcionario.SQL.SetText(QStringLiteral("SELECT coalesce(max(permite_liberar_preco_venda), 0) AS permite"
                                           "  FROM erp_rh.funcionario WHERE username = upper(session_user)"));
    funcionario.Open();
    // Clicking this box runs a search; with its signals blocked, resetting it does not load orders
    // while the screen is opening.
    chkAguardandoLiberacao->blockSignals(true);
    chkAguardandoLiberacao->SetChecked(false);
    chkAguardandoLiberacao->blockSignals(false);
    pnlLiberacao->SetVisible(funcionario.FieldByName(QStringLiteral("PERMITE"))->AsInteger() == 1);
    // A failure to read the stored choices is swallowed: the boxes keep what they have and the
    // screen still opens.
    try {
        CarregaPreferenciasUsuario(Name(), gbSituacoes);
    } catch (...) {
    }
    // The box for all situations is worked out again from the eight after the stored choices are
    // loaded. The 8 must follow the size of chkSituacao.
    int marcadas = 0;
    for (TCheckBox *c : chkSituacao)
        marcadas += c->Checked() ? 1 : 0;
    chkTodasSituacoes->blockSignals(true);
    chkTodasSituacoes->SetChecked(marcadas == 8);
    chkTodasSituacoes->blockSignals(false);
    // Setting an index in code is not relied on to run the handlers, so both are called by hand to
    // set the date fields, the "..." button and the enabled filters.
    ComboPeriodoChange(ComboPeriodo);
    ComboCampoChange(ComboCampo);
    Ativa_Desativa_Botoes();
    // No order is focused yet, so the buttons that need one start disabled; PedidoFocado settles
    // them after the first search. This comes after Ativa_Desativa_Botoes so that its result does
    // not override it.
    B_Cancela->SetEnabled(false);
    B_MoverPedido->SetEnabled(false);
    B_Carregamento->SetEnabled(false);
}

// Stores the situation boxes under the same name and group that FormShow reads. An error in saving
// them does not stop the window from closing.
void TF_DigitacaoPedidoTela::FormClose(TObject *Sender, TCloseAction &Action)
{
    TF_EntryGrid5::FormClose(Sender, Action);
    try {
        GravaPreferenciasUsuario(Name(), gbSituacoes);
    } catch (...) {
    }
}

// Carries the panel's state into the list, which knows nothing of the controls. It must run before
// an action that uses the search criteria, since edits in the panel do not reach the list by
// themselves.
void TF_DigitacaoPedidoTela::CopiaPesquisa()
{
    Lista->ComboCampo = ComboCampo->Text();
    Lista->ComboOperador = ComboOperador->Text();
    Lista->Word_Search = Word_Search->Text();
    Lista->ComboPeriodo = ComboPeriodo->Text();
    // No selection gives index -1, which is passed as 0, "Emitidos".
    Lista->ComboTipoData = ComboTipoData->ItemIndex() < 0 ? 0 : ComboTipoData->ItemIndex();
    // A date of 0 is an empty field; the list then keeps the date it already had. The same holds
    // for the final date.
    if (DataInicial->Date() != 0)
        Lista->Data = DateTimeToQDateTime(DataInicial->Date()).date();
    if (DataFinal->Date() != 0)
        Lista->DataFinal = DateTimeToQDateTime(DataFinal->Date()).date();
    for (int i = 0; i < 8; ++i)
        Lista->Situacoes[i] = chkSituacao[i]->Checked();
    // The tick counts only when the panel is shown and the box enabled. With an order number
    // typed, HabilitaFiltrosPeriodo disables the box, so its tick stays on screen but no longer
    // filters.
    Lista->SomenteAguardandoLiberacao =
        pnlLiberacao->isVisibleTo(this) && chkAguardandoLiberacao->isEnabled() && chkAguardandoLiberacao->Checked();
    const QVariant empresa = ComboEmpresa->KeyValue();
    // With no company chosen, the list stays on its current one.
    if (empresa.isValid() && !empresa.isNull())
        Lista->CodigoEmpresa = empresa.toLongLong();
}

// Searches with the panel's present criteria and, when voltaPara is above 0, goes back to that
// order. Callers read the key before they reach here, because the search replaces the rows.
void TF_DigitacaoPedidoTela::Pesquisa(qint64 voltaPara)
{
    CopiaPesquisa();
    ComLista([&] { Lista->B_LocalizaClick(); });
    // This runs outside ComLista, so the move fires the normal focused-order refresh for the row
    // found.
    if (voltaPara > 0)
        MainTable->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), voltaPara);
    // The first order cancelled (or none): no cancelling.
    if (MainTable->IsEmpty() || Cancelado(MainTable))
        B_Cancela->SetEnabled(false);
}

void TF_DigitacaoPedidoTela::B_LocalizaClick(TObject *Sender)
{
    TF_EntryGrid5::B_LocalizaClick(Sender);
    Pesquisa();
}

void TF_DigitacaoPedidoTela::MainTableAfterOpen(TDataSet *DataSet)
{
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    // Formats belong to the field objects, so they are applied again at each opening. A field
    // absent from the query is skipped.
    if (TField *f = MainTable->FindField(QStringLiteral("DESCONTO_PROMOCIONAL")))
        f->SetDisplayFormat(QStringLiteral(",0.000000"));
    for (const char *c : {"DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "VALOR_FRETE"})
        if (TField *f = MainTable->FindField(QString::fromLatin1(c)))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
    // Neither call tests m_emAcao, so a table reopened in the middle of an action still shows its
    // totals and items.
    Totais();
    PedidoFocado();
}

void TF_DigitacaoPedidoTela::Totais()
{
    TQuery *m = MainTable;
    if (!m->Active() || m->IsEmpty()) {
        for (TLabel *l : {lblQtdPedidos, lblTotalPeso, lblTotalDesconto, lblTotalValor})
            l->SetCaption({});
        return;
    }
    // The query's window totals over every listed order (read on the first page, no scan of the rows).
    const double peso = m->FieldByName(QStringLiteral("TOTAL_PESO"))->AsFloat();
    const double desconto = m->FieldByName(QStringLiteral("TOTAL_DESCONTOS_GERAL"))->AsFloat();
    const double valor = m->FieldByName(QStringLiteral("VALOR_TOTAL_GERAL"))->AsFloat();
    const int pedidos = m->FieldByName(QStringLiteral("TOTAL_PEDIDO"))->AsInteger();
    lblQtdPedidos->SetCaption(pedidos == 0 ? QString() : QString::number(pedidos) + QStringLiteral(" Pedidos"));
    lblTotalPeso->SetCaption(FormatFloat(QStringLiteral(",0.000"), peso));
    lblTotalDesconto->SetCaption(FormatFloat(QStringLiteral(",0.00"), desconto));
    lblTotalValor->SetCaption(FormatFloat(QStringLiteral(",0.00"), valor));
}

// Closes the old items before anything else, so those of the previous order disappear even when
// nothing is opened afterwards.
void TF_DigitacaoPedidoTela::AbreItens()
{
    Q_ItemPedido->Close();
    // Tested against the screen and not the desktop, so the grid counts as visible even before the
    // window itself is shown.
    if (!MainTable->Active() || MainTable->IsEmpty() || !grd_Itens->isVisibleTo(this)) {
        lblTotalItens->SetCaption({});
        return;
    }
    // BeforeOpen binds the key of the current order at this moment.
    Q_ItemPedido->Open();
    double qtde = 0, peso = 0, total = 0;
    for (Q_ItemPedido->First(); !Q_ItemPedido->Eof(); Q_ItemPedido->Next()) {
        qtde += Q_ItemPedido->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        peso += Q_ItemPedido->FieldByName(QStringLiteral("PESO"))->AsFloat();
        total += Q_ItemPedido->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
    }
    // The sum leaves the cursor at the end, so the grid is taken back to its first item.
    Q_ItemPedido->First();
    lblTotalItens->SetCaption(QStringLiteral("Quantidade: ") + FormatFloat(QStringLiteral(",0.000"), qtde) +
                              QStringLiteral("   Peso: ") + FormatFloat(QStringLiteral(",0.000"), peso) +
                              QStringLiteral("   Total: ") + FormatFloat(QStringLiteral(",0.00"), total));
}

// Brings everything that depends on the current order up to date: the items first, then the
// buttons. It runs on each scroll outside an action and once when an outermost action ends.
void TF_DigitacaoPedidoTela::PedidoFocado()
{
    TQuery *m = MainTable;
    const bool vazio = !m->Active() || m->IsEmpty();
    AbreItens();
    B_MoverPedido->SetEnabled(!vazio);
    if (vazio) {
        B_Cancela->SetEnabled(false);
        B_Carregamento->SetEnabled(false);
        return;
    }
    // While a row is being edited or inserted the remaining buttons keep their state, as its
    // values are not final.
    if (m->State() != dsBrowse)
        return;
    // Opened again for the row in focus, before the cancel right is read below.
    Lista->AbrePermissao();
    // A load list not yet dispatched (0) still allows a new one to be generated; the cancelled
    // test below overrides this.
    B_Carregamento->SetEnabled(m->FieldByName(QStringLiteral("ROM_EXPEDIDO"))->AsInteger() == 0);
    if (Cancelado(m)) {
        B_Cancela->SetEnabled(false);
        B_Carregamento->SetEnabled(false);
    } else {
        B_Cancela->SetEnabled(Lista->Q_VerificaPermissao->FieldByName(QStringLiteral("CANCELAR_PEDIDO"))->AsInteger() == 1);
    }
    // An order of a contract is not edited here; a refused alteration holds until another order.
    B_Altera->SetEnabled(m->FieldByName(QStringLiteral("ID_CONTRATO"))->IsNull() && Lista->AlteraHabilitado);
    // The menu entry copies the button's state, so the popup cannot offer an alteration the
    // toolbar refuses.
    Altera1->SetEnabled(B_Altera->Enabled());
}

// An order or load list number identifies its orders alone, so typing one disables the other
// filters: "Romaneio" with 123 disables them, and clearing the text or leaving only blanks enables
// them again. For period and situations this affects the controls alone, as CopiaPesquisa still
// passes their values.
void TF_DigitacaoPedidoTela::HabilitaFiltrosPeriodo()
{
    const QString campo = ComboCampo->Text();
    const bool porNumero = (campo == U("Número Pedido") || campo == QStringLiteral("Romaneio")) &&
                           !Word_Search->Text().trimmed().isEmpty();
    for (TControlBase *c :
         std::initializer_list<TControlBase *>{ComboTipoData, ComboPeriodo, gbSituacoes, chkAguardandoLiberacao})
        c->SetEnabled(!porNumero);
    const bool personalizado = ComboPeriodo->Text() == QStringLiteral("Periodo Personalizado");
    // The date fields need both conditions: no number typed and the custom period chosen.
    DataInicial->SetEnabled(!porNumero && personalizado);
    DataFinal->SetEnabled(!porNumero && personalizado);
}

void TF_DigitacaoPedidoTela::ComboCampoChange(TObject *)
{
    // A word typed for one field means nothing for another, so it is dropped with the name shown
    // beside it.
    Word_Search->Clear();
    lblNomeCampo->SetCaption({});
    const QString campo = ComboCampo->Text();
    // These are the three fields for which B_PesquisaCampoClick has a query; a new one must be
    // added in both places and in Word_SearchExit.
    B_PesquisaCampo->SetVisible(campo == QStringLiteral("Cliente") || campo == QStringLiteral("Equipe de Venda") ||
                                campo == U("Região de Venda"));
    ComboOperador->SetItemIndex(0);
    // Clear changes nothing when the word was already empty, so the filters are worked out
    // explicitly for the new field.
    HabilitaFiltrosPeriodo();
    // FormShow also calls this method, when the field may not yet be able to take the focus.
    if (Word_Search->CanFocus())
        Word_Search->SetFocus();
}

void TF_DigitacaoPedidoTela::ComboPeriodoChange(TObject *)
{
    const bool personalizado = ComboPeriodo->Text() == QStringLiteral("Periodo Personalizado");
    DataInicial->SetVisible(personalizado);
    DataFinal->SetVisible(personalizado);
    HabilitaFiltrosPeriodo();
}

void TF_DigitacaoPedidoTela::ComboEmpresaCloseUp(TObject *)
{
    const QVariant empresa = ComboEmpresa->KeyValue();
    if (!empresa.isValid() || empresa.isNull())
        return;
    Lista->CodigoEmpresa = empresa.toLongLong();
    // The company's settings are read from the current row of Q_Empresa, here and in
    // Word_SearchExit, so the row must follow the code before they are used.
    Lista->Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), Lista->CodigoEmpresa);
    Lista->AbreParametros();
    // The name column follows the company's choice of client name.
    const bool razao = !Lista->Q_Empresa->IsEmpty() &&
                       Lista->Q_Empresa->FieldByName(QStringLiteral("TIPO_NOME_CLIENTE"))->AsString() == QStringLiteral("R");
    grd_Pedido->ColumnByFieldName(QStringLiteral("NOME_CLIENTE"))
        ->SetTitle(razao ? U("Razão Social") : QStringLiteral("Nome Fantasia"));
    grd_Pedido->RefreshColumns();
    // Runs last, so the search already uses the new company and its parameters.
    Pesquisa();
}

void TF_DigitacaoPedidoTela::chkTodasSituacoesClick(TObject *)
{
    const bool todas = chkTodasSituacoes->Checked();
    for (TCheckBox *c : chkSituacao) {
        // With signals on, each box would run chkSituacaoClick and recompute the box just clicked
        // from a half-changed set. No search starts here; the new choice waits for the next one.
        c->blockSignals(true);
        c->SetChecked(todas);
        c->blockSignals(false);
    }
}

// Keeps the box for all situations equal to the AND of the eight.
void TF_DigitacaoPedidoTela::chkSituacaoClick(TObject *)
{
    bool todas = true;
    for (TCheckBox *c : chkSituacao)
        todas = todas && c->Checked();
    // The block is essential: unticking one of eight boxes clears this one, and its click handler
    // would then clear the other seven.
    chkTodasSituacoes->blockSignals(true);
    chkTodasSituacoes->SetChecked(todas);
    chkTodasSituacoes->blockSignals(false);
}

// Shows the name behind a typed code for the three fields that have one. The label is cleared
// first, so a code not found leaves it blank.
void TF_DigitacaoPedidoTela::Word_SearchExit(TObject *)
{
    const QString campo = ComboCampo->Text();
    const QString texto = Word_Search->Text().trimmed();
    lblNomeCampo->SetCaption({});
    if (texto.isEmpty())
        return;
    bool numero = false;
    // Everything but digits is dropped, so "12.345" becomes 12345. A text with no digit, such as
    // "ABC", leaves nothing to convert and the method stops.
    const qlonglong codigo = QString(texto).remove(QRegularExpression(QStringLiteral("[^0-9]"))).toLongLong(&numero);
    if (!numero)
        return;
    TQuery q;
    if (campo == QStringLiteral("Cliente")) {
        q.SQL.SetText(QStringLiteral(
            "SELECT CASE WHEN :TIPO = 'R' THEN razao_social ELSE nome_fantazia END AS nome FROM erp_fin.cliente"
            " WHERE codigo_cliente = :CODIGO"));
        q.ParamByName(QStringLiteral("TIPO"))
            ->SetAsString(Lista->Q_Empresa->IsEmpty()
                              ? QString()
                              : Lista->Q_Empresa->FieldByName(QStringLiteral("TIPO_NOME_CLIENTE"))->AsString());
    } else if (campo == QStringLiteral("Equipe de Venda")) {
        Lista->AbrePermissao();
        // The join limits the name to teams the logged-in user belongs to; the code of another
        // team shows no name.
        q.SQL.SetText(QStringLiteral(
            "SELECT e.descricao AS nome FROM erp_ven.equipe_venda e"
            "  JOIN erp_ven.equipe_venda_usuario u ON u.codigo_equipe_venda = e.codigo_equipe_venda"
            " WHERE e.codigo_equipe_venda = :CODIGO AND u.username = upper(session_user)"));
    } else if (campo == U("Região de Venda")) {
        Lista->AbrePermissao();
        // With VISUALIZAR at 1 every region is found; otherwise the user must be linked to the
        // region.
        q.SQL.SetText(QStringLiteral(
            "SELECT r.nome FROM erp_fin.regiao_venda r WHERE r.sequencial_regiao_venda = :CODIGO"
            "   AND (:VISUALIZAR = 1 OR EXISTS (SELECT 1 FROM erp_fin.regiao_usuario ru"
            "        WHERE ru.usuario = upper(session_user) AND ru.sequencial_regiao_venda = r.sequencial_regiao_venda))"));
        q.ParamByName(QStringLiteral("VISUALIZAR"))
            ->SetAsInteger(Lista->Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->AsInteger());
    } else {
        return;
    }
    // The three queries share this parameter, so it is set once after the branch.
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsLargeInt(codigo);
    q.Open();
    if (!q.IsEmpty())
        lblNomeCampo->SetCaption(q.FieldByName(QStringLiteral("NOME"))->AsString());
}

void TF_DigitacaoPedidoTela::Word_SearchKeyDown(TObject *, WORD &Key, TShiftState)
{
    if (Key == 114) {  // F3
        if (B_PesquisaCampo->Visible())
            B_PesquisaCampo->Click();
        return;
    }
    if (Key != 13 && Key != 9)
        return;
    // Zeroing the key marks it as handled, so the focus stays in the field; that is why the exit
    // handler is called by hand on the next line.
    Key = 0;
    Word_SearchExit(Word_Search);
    Pesquisa();
    // An order number typed with "=" that finds one order opens it.
    if (!Word_Search->Text().trimmed().isEmpty() && !Lista->ChamadaTelaDetalhe &&
        ComboCampo->Text() == U("Número Pedido") && ComboOperador->Text() == QStringLiteral("=") &&
        MainTable->RecordCount() == 1 && B_Altera->Enabled())
        B_AlteraClick(B_Altera);
}

// Offers a search window for the field chosen, with the quoted aliases as its column headings. The
// team and region queries apply the same user limits as Word_SearchExit, so what can be picked can
// also be named.
void TF_DigitacaoPedidoTela::B_PesquisaCampoClick(TObject *)
{
    const QString campo = ComboCampo->Text();
    QString sql;
    TValoresParametros parametros;
    if (campo == QStringLiteral("Cliente")) {
        sql = U("SELECT codigo_cliente AS \"Código\", nome_fantazia AS \"Nome Fantasia\", razao_social AS \"Razão Social\""
                " FROM erp_fin.cliente");
    } else if (campo == QStringLiteral("Equipe de Venda")) {
        sql = U("SELECT e.codigo_equipe_venda AS \"Código\", e.descricao AS \"Descrição\" FROM erp_ven.equipe_venda e"
                "  JOIN erp_ven.equipe_venda_usuario u ON u.codigo_equipe_venda = e.codigo_equipe_venda"
                " WHERE u.username = upper(session_user)");
    } else if (campo == U("Região de Venda")) {
        Lista->AbrePermissao();
        // The union adds a row with code 0 before the regions; choosing it puts 0 in the search
        // word.
        sql = U("SELECT * FROM (SELECT 0 AS \"Código\", '< Todas >' AS \"Nome\" UNION ALL"
                " SELECT r.sequencial_regiao_venda, r.nome FROM erp_fin.regiao_venda r"
                "  WHERE :VISUALIZAR = 1 OR EXISTS (SELECT 1 FROM erp_fin.regiao_usuario ru"
                "        WHERE ru.usuario = upper(session_user) AND ru.sequencial_regiao_venda = r.sequencial_regiao_venda)) x");
        parametros << qMakePair(QStringLiteral("VISUALIZAR"),
                                QVariant(Lista->Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->AsInteger()));
    } else {
        return;
    }
    // The window is created on first use and kept in its global for the next searches.
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(sql, 1, 2, 2, pgWordSearch,
                                campo == QStringLiteral("Equipe de Venda") ? U("Descrição") : QString(), parametros);
    // No choice was made, so the word already typed is kept.
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    Word_Search->SetText(escolhido.toString());
    // Setting the text does not leave the field, so the name is looked up here. The orders are not
    // searched until the user asks.
    Word_SearchExit(Word_Search);
}

void TF_DigitacaoPedidoTela::B_NovoClick(TObject *)
{
    qint64 seq = 0;
    ComLista([&] {
        // While the editor is open, BeforeEdit and AfterPost must treat changes as real order data
        // and not as print marks. The flag is dropped on failure too, or later ticks would be
        // taken for edits.
        m_editorAberto = true;
        try {
            Lista->B_NovoClick(nullptr);
        } catch (...) {
            m_editorAberto = false;
            throw;
        }
        m_editorAberto = false;
        // Read while still inside the action, when the current row is the one the editor left; the
        // search below replaces it. A 0 means there is nothing to return to.
        seq = MainTable->Active() && !MainTable->IsEmpty()
                  ? MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt()
                  : 0;
    });
    Lista->ChamadaTelaDetalhe = true;
    Pesquisa(seq);
    Lista->ChamadaTelaDetalhe = false;
}

void TF_DigitacaoPedidoTela::B_AlteraClick(TObject *)
{
    // The enabled state is tested here as well because Word_SearchKeyDown calls this method
    // directly.
    if (!MainTable->Active() || MainTable->IsEmpty() || !B_Altera->Enabled())
        return;
    const qint64 seq = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt();
    bool recusado = false;
    ComLista([&] {
        m_editorAberto = true;
        try {
            Lista->B_AlteraClick(nullptr);
        } catch (...) {
            m_editorAberto = false;
            throw;
        }
        m_editorAberto = false;
        // The list may refuse the alteration, for instance by its own checks on the order, and
        // reports it through this flag.
        recusado = !Lista->AlteraHabilitado;
    });
    // After a refusal the list is not searched again, so the same order stays in focus with its
    // buttons off.
    if (recusado) {
        B_Altera->SetEnabled(false);
        Altera1->SetEnabled(false);
        return;
    }
    // Marks the search as the return from an editor while it runs, then goes back to the order
    // just altered.
    Lista->ChamadaTelaDetalhe = true;
    Pesquisa(seq);
    Lista->ChamadaTelaDetalhe = false;
}

void TF_DigitacaoPedidoTela::B_CancelaClick(TObject *)
{
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    // The key is taken first because the action may change or reload the rows. The search then
    // shows the order's new situation and settles its buttons.
    const qint64 seq = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt();
    ComLista([&] { Lista->B_CancelaClick(); });
    Pesquisa(seq);
}

void TF_DigitacaoPedidoTela::B_MoverPedidoClick(TObject *)
{
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    const qint64 seq = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt();
    ComLista([&] { Lista->B_MoverPedidoClick(); });
    Pesquisa(seq);
}

void TF_DigitacaoPedidoTela::B_PrintClick(TObject *)
{
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    // No search follows, so the rows and their marks stay as the list leaves them.
    ComLista([&] { Lista->B_PrintClick(); });
}

void TF_DigitacaoPedidoTela::B_Pesquisa_PrincipalClick(TObject *)
{
    // The panel may have changed since the last search, so the stock query gets its present
    // values. It needs no current order.
    CopiaPesquisa();
    ComLista([&] { Lista->B_Pesquisa_PrincipalClick(); });
}

void TF_DigitacaoPedidoTela::B_ExportarExcelClick(TObject *)
{
    if (!MainTable->Active())
        return;
    // The temporary adapter lives until the export call returns, which covers the whole reading of
    // the grid.
    ExportaGridExcel(TGradePedidos(grd_Pedido));
}

void TF_DigitacaoPedidoTela::B_CarregamentoClick(TObject *)
{
    if (!B_Carregamento->Enabled())
        return;
    // The right is asked of the database at each click, apart from the button's state, so a change
    // made while the screen is open counts at once.
    TQuery direito;
    direito.SQL.SetText(QStringLiteral("SELECT coalesce(max(permite_gerar_rom_tela_pedido), 0) AS permite"
                                       "  FROM erp_rh.funcionario WHERE username = upper(session_user)"));
    direito.Open();
    if (direito.FieldByName(QStringLiteral("PERMITE"))->AsInteger() != 1) {
        MessageDlg(U("Atenção! Usuário sem permissão para gerar romaneio! Verifique!"), mtWarning, {mbOK});
        return;
    }
    const TAbreAdicionaPedidoRomaneio &abre = AbreAdicionaPedidoRomaneio();
    if (!abre) {
        MessageDlg(U("A montagem de romaneio não está disponível nesta instalação."), mtWarning, {mbOK});
        return;
    }
    // Every order the grid shows goes to the add-order screen.
    ComLista([&] {
        // Key list 2 is also the one the order report reads, so leftovers from another action have
        // to go before it is filled.
        LimpaClausulaIn(2);
        // The walk moves the cursor to the end, so the row is remembered and restored. Inside
        // ComLista the walk does not reopen the items for each order.
        const TBookmark marca = MainTable->GetBookmark();
        for (MainTable->First(); !MainTable->Eof(); MainTable->Next())
            InsereClausulaIn(2, MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
        if (MainTable->BookmarkValid(marca))
            MainTable->GotoBookmark(marca);
    });
    // Done before the call data is filled, so the company, period, team and region below come from
    // the panel as it is now.
    CopiaPesquisa();
    TChamadaAdicionaPedidoRomaneio chamada;
    chamada.carregamento = !Lista->Q_Parametros->IsEmpty() &&
                           Lista->Q_Parametros->FieldByName(QStringLiteral("UTILIZA_ORDEM_CARREGAMENTO"))->AsInteger() != 0;
    chamada.lista = Lista;
    chamada.vFiltro_digitacao_pedido = Lista->vFiltro_digitacao_pedido;
    chamada.codigoEmpresa = Lista->CodigoEmpresa;
    // Turns the name of the period into its first and last day, counted from the server's date;
    // the list's own two dates are passed along for the custom period.
    const auto [de, ate] = TF_DigitacaoPedido::Periodo(Lista->ComboPeriodo, DateTimeToQDateTime(DataHoraServidor()).date(),
                                                       Lista->Data, Lista->DataFinal);
    chamada.data = de;
    chamada.dataFinal = ate;
    chamada.eqpVenda = Lista->EqpVenda();
    chamada.regVenda = Lista->RegVenda().toInt();
    Lista->AbrePermissao();
    chamada.alterarPedidos = Lista->Q_VerificaPermissao->FieldByName(QStringLiteral("ALTERAR_PEDIDOS"))->AsInteger();
    chamada.visualizaPedidosUsuario =
        Lista->Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZA_PEDIDOS_USUARIO"))->AsInteger();
    // Taken before the other screen opens, since that screen can change the orders. An empty list
    // gives 0 and the search stays on its first row.
    const qint64 seq = MainTable->IsEmpty() ? 0 : MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt();
    // A second ComLista keeps Lista as the global instance for as long as the add-order screen
    // runs.
    ComLista([&] { abre(chamada); });
    Lista->ChamadaTelaDetalhe = true;
    Pesquisa(seq);
    Lista->ChamadaTelaDetalhe = false;
}
