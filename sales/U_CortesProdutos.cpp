#include "U_CortesProdutos.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_DigitacaoPedido.h"
#include "U_DigitacaoPedidoDetalhe.h"
#include "U_ERP_Sessao.h"
#include "U_NumEdit.h"

#include <QBoxLayout>

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// The cuts of the client's orders (LISTA_PEDIDOS 0) or of this order (1); pending ones or
// discarded ones. Quantities shown are what is still pending of each cut.
QString SqlCortes(bool descartados)
{
    return QStringLiteral(
               "SELECT /*PRG #8959*/ 0 AS flag, p.codigo_produto, p.nome AS descricao, p.codigo_unidade_medida,"
               " pd.numero_pedido, erp_ven.corte_pendente_peso(i) AS peso_corte,"
               " erp_ven.corte_pendente_caixas(i) AS qtde_corte,"
               " CASE WHEN i.tipo_unidade_medida = 'P' THEN 'KG' ELSE 'UN' END::varchar(2) AS codigo_unidade_medido,"
               " i.valor_unitario, s.qtde_disponivel_producao AS disponivel_caixa,"
               " s.peso_disponivel_producao AS disponivel_peso, i.data_corte, i.usuario_corte, i.justificativa_corte,"
               " i.data_descarte, i.usuario_descarte, i.sequencial_item_pedido,"
               " round(CASE WHEN p.codigo_unidade_medida = 'KG' THEN erp_ven.corte_pendente_peso(i)"
               " ELSE erp_ven.corte_pendente_caixas(i) END * i.valor_unitario, 2) AS valor_total_item"
               " FROM erp_ven.item_pedido i"
               " JOIN erp_ven.pedido pd ON pd.sequencial_pedido = i.sequencial_pedido"
               " JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
               " %1 JOIN erp_mat.pkg_saldo_estoque__ppl_saldo_disponivel(pd.codigo_empresa, 0, p.codigo_material,"
               " localtimestamp(0)) s ON true"
               " WHERE ((:LISTA_PEDIDOS = 0 AND (pd.codigo_cliente = :CODIGO_CLIENTE OR :CODIGO_CLIENTE = 0))"
               " OR (:LISTA_PEDIDOS = 1 AND pd.sequencial_pedido = :SEQUENCIAL_PEDIDO))"
               " AND coalesce(i.quantidade_corte, 0) > 0 AND %2"
               " ORDER BY nullif(regexp_replace(p.codigo_produto, '[^0-9]', '', 'g'), '')::numeric, %3")
        .arg(descartados ? QStringLiteral("LEFT") : QString(),
             descartados ? QStringLiteral("i.data_descarte IS NOT NULL AND i.usuario_descarte IS NOT NULL")
                         : QStringLiteral("i.data_descarte IS NULL AND i.usuario_descarte IS NULL"
                                          " AND coalesce(i.quantidade_corte, 0) - coalesce(i.quantidade_resgatada, 0) <> 0"),
             descartados ? QStringLiteral("i.data_descarte DESC") : QStringLiteral("i.data_corte"));
}

}  // namespace

// ---- cutting ---------------------------------------------------------------------------------

TF_DigitacaoPedidoCorteProduto::TF_DigitacaoPedidoCorteProduto(QObject *AOwner, TF_DigitacaoPedidoDetalhe *editor)
    : TF_Single_Form5(AOwner), m_editor(editor)
{
    SetName(QStringLiteral("F_DigitacaoPedidoCorteProduto"));
    SetCaption(QStringLiteral("Cortar Produto do Pedido"));
    new TLabel(this, QStringLiteral("lblQtdeCortar"), U("Quantidade à Cortar"));
    nedtQtdeCortar = new TNumEdit(this, QStringLiteral("nedtQtdeCortar"));
    new TLabel(this, QStringLiteral("lblJustificativa"), QStringLiteral("Justificativa"));
    mmJustificativa = new TMemo(this, QStringLiteral("mmJustificativa"));
    btnCortarProduto = new TSpeedButton(this, QStringLiteral("btnCortarProduto"), QStringLiteral("&Cortar Produto"));
    btnCortarProduto->OnClick = Handler(this, &TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick);
    for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->objectName().startsWith("lbl") || w == nedtQtdeCortar || w == mmJustificativa || w == btnCortarProduto)
            ClientLayout()->addWidget(w);
}

void TF_DigitacaoPedidoCorteProduto::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    const bool peso = m_editor->Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == "KG"
                      || m_editor->Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == "P";
    nedtQtdeCortar->SetDecimals(peso ? 3 : 0);
    nedtQtdeCortar->SetValue(0);
}

void TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick(TObject *)
{
    if (!btnCortarProduto->isEnabled())
        return;
    TQuery *item = m_editor->Q_Item_Pedido;
    const double v = nedtQtdeCortar->Value();
    if (v <= 0) {
        MessageDlg(U("A quantidade à cortar deve ser maior que zero!"), mtInformation, {mbOK});
        return;
    }
    const QString justificativa = mmJustificativa->Text().trimmed().left(100);
    if (justificativa.isEmpty()) {
        MessageDlg(U("A Justificativa deve ser preenchida!"), mtInformation, {mbOK});
        mmJustificativa->SetFocus();
        return;
    }
    if (v > item->FieldByName("QUANTIDADE_ORIGINAL")->AsFloat() - item->FieldByName("QUANTIDADE_CORTE")->AsFloat() + 1e-9) {
        MessageDlg(U("Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original do item do "
                     "pedido!"),
                   mtWarning, {mbOK});
        return;
    }
    TQuery corte;
    corte.SQL.SetText(QStringLiteral(
        "SELECT /*PRG #8960*/ erp_ven.item_pedido__cortar(:ITEM, :QUANTIDADE, :JUSTIFICATIVA, :USUARIO)"));
    corte.ParamByName("ITEM")->SetAsLargeInt(item->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt());
    corte.ParamByName("QUANTIDADE")->SetAsFloat(v);
    corte.ParamByName("JUSTIFICATIVA")->SetAsString(justificativa);
    corte.ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    {
        TTransactionScope transacao(corte.Database());
        corte.ExecSQL();
        transacao.Commit();
    }
    Close();
}

// ---- the list of cuts --------------------------------------------------------------------------

TF_DigitacaoPedidoListaCortesProdutos::TF_DigitacaoPedidoListaCortesProdutos(QObject *AOwner,
                                                                             TF_DigitacaoPedidoDetalhe *editor)
    : TF_Single_Form5(AOwner), m_editor(editor)
{
    SetName(QStringLiteral("F_DigitacaoPedidoListaCortesProdutos"));
    SetCaption(QStringLiteral("Lista de Cortes de Produtos"));
    btnRecuperar = new TSpeedButton(this, QStringLiteral("btnRecuperar"), QStringLiteral("&Recuperar"));
    btnRecuperar->SetHint(QStringLiteral("Recuperar Produto"));
    btnDescartar = new TSpeedButton(this, QStringLiteral("btnDescartar"), QStringLiteral("&Descartar"));
    btnDescartar->SetHint(QStringLiteral("Descartar Produto"));
    rdgTipoFiltro = new TRadioGroup(this, QStringLiteral("rdgTipoFiltro"));
    rdgTipoFiltro->Items->Add(QStringLiteral("Todos"));
    rdgTipoFiltro->Items->Add(QStringLiteral("Meu Pedido"));
    rdgTipoFiltro->SetItemIndex(0);
    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    auto *pendentes = new TTabSheet(PageControl1, QStringLiteral("tabPendentes"), QStringLiteral("Pendentes"));
    auto *descartados = new TTabSheet(PageControl1, QStringLiteral("tabDescartados"), QStringLiteral("Descartados"));
    auto *lp = new QVBoxLayout(pendentes);
    cxGridPendentes = new TDBGrid(pendentes, QStringLiteral("cxGridPendentes"));
    btnSelecionarTodos = new TSpeedButton(pendentes, QStringLiteral("btnSelecionarTodos"), QStringLiteral("Selecionar Todos"));
    btnDesmarcarTodos = new TSpeedButton(pendentes, QStringLiteral("btnDesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    btnInverterSelecao = new TSpeedButton(pendentes, QStringLiteral("btnInverterSelecao"), U("Inverter Seleção"));
    for (QWidget *w : std::initializer_list<QWidget *>{cxGridPendentes, btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao})
        lp->addWidget(w);
    auto *ld = new QVBoxLayout(descartados);
    cxGridDescartados = new TDBGrid(descartados, QStringLiteral("cxGridDescartados"));
    cxGridDescartados->SetReadOnly(true);
    ld->addWidget(cxGridDescartados);
    for (QWidget *w : std::initializer_list<QWidget *>{btnRecuperar, btnDescartar, rdgTipoFiltro})
        ClientLayout()->addWidget(w);
    ClientLayout()->addWidget(PageControl1, 1);

    Q_Pendentes = new TQuery(QStringLiteral("Q_Pendentes"));
    Q_Pendentes->SQL.SetText(SqlCortes(false));
    Q_Pendentes->SetCachedUpdates(true);  // the ticks stay in memory
    Q_Descartados = new TQuery(QStringLiteral("Q_Descartados"));
    Q_Descartados->SQL.SetText(SqlCortes(true));
    m_dsPendentes = new TDataSource(Q_Pendentes);
    m_dsDescartados = new TDataSource(Q_Descartados);
    cxGridPendentes->SetDataSource(m_dsPendentes);
    cxGridDescartados->SetDataSource(m_dsDescartados);
    // Only the tick changes, by a click on its cell; the cut ("Corte") and then the stock
    // available ("Estoque Diponível").
    cxGridPendentes->SetReadOnly(true);
    TColumn *tique = cxGridPendentes->AddColumn(QStringLiteral("FLAG"), QStringLiteral("..."));
    tique->CheckBox = true;
    tique->ValueChecked = QStringLiteral("1");
    tique->ValueUnchecked = QStringLiteral("0");
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"CODIGO_PRODUTO", "Código"}, {"DESCRICAO", "Descrição"}, {"NUMERO_PEDIDO", "Pedido"}, {"QTDE_CORTE", "Qtde"},
             {"PESO_CORTE", "KG"}, {"CODIGO_UNIDADE_MEDIDO", "Unid."}, {"VALOR_UNITARIO", "Vlr. Unit."},
             {"VALOR_TOTAL_ITEM", "Vlr. Total Item"}, {"DISPONIVEL_CAIXA", "Qtde"}, {"DISPONIVEL_PESO", "KG"},
             {"DATA_CORTE", "Data Corte"}, {"USUARIO_CORTE", "Usuário Corte"}, {"JUSTIFICATIVA_CORTE", "Justificativa Corte"}})
        cxGridPendentes->AddColumn(QString::fromLatin1(campo), U(titulo));
    cxGridPendentes->OnCellClick = [this](TColumn *coluna) {
        if (coluna->FieldName != QLatin1String("FLAG") || Q_Pendentes->IsEmpty())
            return;
        const int atual = Q_Pendentes->FieldByName("FLAG")->AsInteger();
        Q_Pendentes->Edit();
        Q_Pendentes->FieldByName("FLAG")->SetAsInteger(1 - atual);
        Q_Pendentes->Post();
    };
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"CODIGO_PRODUTO", "Código"}, {"DESCRICAO", "Descrição"}, {"NUMERO_PEDIDO", "Pedido"}, {"QTDE_CORTE", "Qtde"},
             {"PESO_CORTE", "KG"}, {"CODIGO_UNIDADE_MEDIDO", "Unid."}, {"VALOR_UNITARIO", "Vlr. Unit."},
             {"DATA_DESCARTE", "Data Descarte"}, {"USUARIO_DESCARTE", "Usuário Descarte"}})
        cxGridDescartados->AddColumn(QString::fromLatin1(campo), U(titulo));

    btnRecuperar->OnClick = Handler(this, &TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick);
    btnDescartar->OnClick = Handler(this, &TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick);
    btnSelecionarTodos->OnClick = Handler(this, &TF_DigitacaoPedidoListaCortesProdutos::btnSelecionarTodosClick);
    btnDesmarcarTodos->OnClick = Handler(this, &TF_DigitacaoPedidoListaCortesProdutos::btnDesmarcarTodosClick);
    btnInverterSelecao->OnClick = Handler(this, &TF_DigitacaoPedidoListaCortesProdutos::btnInverterSelecaoClick);
    rdgTipoFiltro->OnClick = [this](TObject *) { Reabre(); };
}

TF_DigitacaoPedidoListaCortesProdutos::~TF_DigitacaoPedidoListaCortesProdutos()
{
    delete m_dsPendentes;
    delete m_dsDescartados;
    delete Q_Pendentes;
    delete Q_Descartados;
}

void TF_DigitacaoPedidoListaCortesProdutos::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    PageControl1->SetActivePageIndex(0);
    Reabre();
}

void TF_DigitacaoPedidoListaCortesProdutos::Reabre()
{
    TQuery *pedido = F_DigitacaoPedido->MainTable;
    for (TQuery *q : {Q_Pendentes, Q_Descartados}) {
        q->Close();
        q->ParamByName("CODIGO_CLIENTE")->SetAsLargeInt(pedido->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
        q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
        q->ParamByName("LISTA_PEDIDOS")->SetAsInteger(rdgTipoFiltro->ItemIndex());
        q->Open();
    }
    Q_Pendentes->FieldByName("VALOR_UNITARIO")->SetDisplayFormat(QStringLiteral("###,##0.0000"));
    Q_Pendentes->FieldByName("VALOR_TOTAL_ITEM")->SetDisplayFormat(QStringLiteral("###,##0.00"));
    Q_Pendentes->FieldByName("PESO_CORTE")->SetDisplayFormat(QStringLiteral("###,##0.000"));
    Q_Pendentes->FieldByName("DISPONIVEL_PESO")->SetDisplayFormat(QStringLiteral("###,##0.000"));
    const bool temLinhas = !Q_Pendentes->IsEmpty();
    btnRecuperar->SetEnabled(temLinhas);
    btnDescartar->SetEnabled(temLinhas);
    for (TSpeedButton *b : {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao})
        b->SetEnabled(temLinhas);
}

void TF_DigitacaoPedidoListaCortesProdutos::Marca(int modo)
{
    const TBookmark marca = Q_Pendentes->GetBookmark();
    Q_Pendentes->DisableControls();
    for (Q_Pendentes->First(); !Q_Pendentes->Eof(); Q_Pendentes->Next()) {
        const int atual = Q_Pendentes->FieldByName("FLAG")->AsInteger();
        const int novo = modo < 0 ? 1 - atual : modo;
        if (novo == atual)
            continue;
        Q_Pendentes->Edit();
        Q_Pendentes->FieldByName("FLAG")->SetAsInteger(novo);
        Q_Pendentes->Post();
    }
    if (Q_Pendentes->BookmarkValid(marca))
        Q_Pendentes->GotoBookmark(marca);
    Q_Pendentes->EnableControls();
}

void TF_DigitacaoPedidoListaCortesProdutos::btnSelecionarTodosClick(TObject *) { Marca(1); }
void TF_DigitacaoPedidoListaCortesProdutos::btnDesmarcarTodosClick(TObject *) { Marca(0); }
void TF_DigitacaoPedidoListaCortesProdutos::btnInverterSelecaoClick(TObject *) { Marca(-1); }

QList<qint64> TF_DigitacaoPedidoListaCortesProdutos::Marcados(bool comEstoque, double *valor, int *marcados)
{
    QList<qint64> itens;
    if (valor)
        *valor = 0;
    if (marcados)
        *marcados = 0;
    const TBookmark marca = Q_Pendentes->GetBookmark();
    Q_Pendentes->DisableControls();
    for (Q_Pendentes->First(); !Q_Pendentes->Eof(); Q_Pendentes->Next()) {
        if (Q_Pendentes->FieldByName("FLAG")->AsInteger() != 1)
            continue;
        if (marcados)
            ++*marcados;
        if (comEstoque && !(Q_Pendentes->FieldByName("DISPONIVEL_PESO")->AsFloat() > 0
                            && Q_Pendentes->FieldByName("DISPONIVEL_CAIXA")->AsFloat() > 0))
            continue;
        itens << Q_Pendentes->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt();
        if (valor)
            *valor += Q_Pendentes->FieldByName("VALOR_TOTAL_ITEM")->AsFloat();
    }
    if (Q_Pendentes->BookmarkValid(marca))
        Q_Pendentes->GotoBookmark(marca);
    Q_Pendentes->EnableControls();
    return itens;
}

namespace {
QString ListaDeChaves(const QList<qint64> &itens)
{
    QStringList s;
    for (qint64 i : itens)
        s << QString::number(i);
    return "{" + s.join(',') + "}";
}
}  // namespace

void TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick(TObject *)
{
    if (!btnDescartar->isEnabled())
        return;
    const QList<qint64> itens = Marcados(false, nullptr, nullptr);
    if (itens.isEmpty()) {
        MessageDlg(U("Não há itens selecionados para realizar o descarte!"), mtWarning, {mbOK});
        return;
    }
    if (MessageDlg(U("Os itens selecionados serão descartados e não aparecerão mais como corte a ser resgatado. Confirma "
                     "Operação?"),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TQuery descarte;
    descarte.SQL.SetText(QStringLiteral(
        "UPDATE /*PRG #8959*/ erp_ven.item_pedido SET data_descarte = localtimestamp(0), usuario_descarte = :USUARIO"
        " WHERE sequencial_item_pedido = ANY (CAST(:ITENS AS bigint[]))"));
    descarte.ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    descarte.ParamByName("ITENS")->SetAsString(ListaDeChaves(itens));
    {
        TTransactionScope transacao(descarte.Database());
        descarte.ExecSQL();
        transacao.Commit();
    }
    Reabre();
}

void TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick(TObject *)
{
    if (!btnRecuperar->isEnabled())
        return;
    double valor = 0;
    int marcados = 0;
    const QList<qint64> itens = Marcados(true, &valor, &marcados);
    m_editor->VerificaLimitesCliente(valor);
    if (marcados == 0) {
        MessageDlg(U("Não há itens selecionados para recuperar!"), mtWarning, {mbOK});
        return;
    }
    TQuery resgate;
    resgate.SQL.SetText(QStringLiteral(
        "SELECT /*PRG #8959*/ erp_ven.item_pedido__resgatar_cortes(:PEDIDO, CAST(:ITENS AS bigint[]), :EMPRESA)"));
    resgate.ParamByName("PEDIDO")->SetAsLargeInt(F_DigitacaoPedido->MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
    resgate.ParamByName("ITENS")->SetAsString(ListaDeChaves(itens));
    resgate.ParamByName("EMPRESA")->SetAsLargeInt(F_DigitacaoPedido->MainTable->FieldByName("CODIGO_EMPRESA")->AsLargeInt());
    {
        TTransactionScope transacao(resgate.Database());
        resgate.ExecSQL();
        transacao.Commit();
    }
    Reabre();
    Close();
}
