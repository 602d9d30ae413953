#include "U_DistribuicaoMarchantDetalhe.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_DistribuicaoMarchant.h"
#include "U_DistribuicaoMarchant_Tela.h"
#include "U_PesquisaGlobal2.h"
#include "UiTypes.h"

#include <QGridLayout>

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

QString Texto(double v)
{
    QString d = QString::number(v, 'f', 4);
    while (d.contains(QLatin1Char('.')) && (d.endsWith(QLatin1Char('0')) || d.endsWith(QLatin1Char('.'))))
        d.chop(1);
    return d;
}

}  // namespace

TF_DistribuicaoMarchantDetalhe::TF_DistribuicaoMarchantDetalhe(TF_DistribuicaoMarchant *AOwner, TDataSource *DS_ItemDistribuicao)
    : TF_DetailGrid2(AOwner), m_tela(AOwner)
{
    SetName(QStringLiteral("F_DistribuicaoMarchantDetalhe"));
    SetCaption(U("Detalhes Distribuição"));
    auto *painel = new QWidget(this);
    auto *g = new QGridLayout(painel);
    auto edit = [&](int linha, const QString &rotulo, const char *nome, const char *campo) {
        g->addWidget(new TLabel(painel, {}, rotulo), linha, 0);
        auto *e = new TDBEdit(painel, QString::fromLatin1(nome));
        e->SetDataSource(DS_ItemDistribuicao);
        e->SetDataField(QString::fromLatin1(campo));
        g->addWidget(e, linha, 1);
        return e;
    };
    DBEdit_Produto = edit(0, QStringLiteral("Produto"), "DBEdit_Produto", "CODIGO_PRODUTO");
    b_produto = new TSpeedButton(painel, QStringLiteral("b_produto"), QStringLiteral("..."));
    b_produto->OnClick = Handler(this, &TF_DistribuicaoMarchantDetalhe::b_produtoClick);
    DBEdit_Produto->SetLookupButton(b_produto);
    DBEdit_Produto->OnExit = Handler(this, &TF_DistribuicaoMarchantDetalhe::DBEdit_ProdutoExit);
    g->addWidget(b_produto, 0, 2);
    DBText_Descricao = new TDBText(painel, QStringLiteral("DBText_Descricao"));
    DBText_Descricao->SetDataSource(DS_ItemDistribuicao);
    DBText_Descricao->SetDataField(QStringLiteral("DESCRICAO"));
    g->addWidget(DBText_Descricao, 0, 3);
    DBEdit_Quantidade = edit(1, QStringLiteral("Quantidade"), "DBEdit_Quantidade", "QUANTIDADE");
    DBEdit_Quantidade->OnExit = Handler(this, &TF_DistribuicaoMarchantDetalhe::DBEdit_QuantidadeExit);
    DBEdit_Valor = edit(2, U("Valor Unitário"), "DBEdit_Valor", "VALOR_UNITARIO");
    DBEdit_Valor->SetEnabled(false);
    // Enter in the price saves the item and starts the next one.
    DBEdit_Valor->OnKeyDown = [this](TObject *, WORD &key, TShiftState) {
        if (key == VK_RETURN) {
            key = 0;
            B_Novo->UserClick();
        }
    };
    ClientLayout()->addWidget(painel, 1);
    FirstTabField = DBEdit_Produto;
    Q_Produto = new TQuery(QStringLiteral("Q_Produto"));
    Q_Produto->SQL.SetText(QStringLiteral("SELECT * FROM (") + QString::fromUtf8(romaneio::SqlProdutoDistribuir)
                           + QStringLiteral(") r WHERE r.codigo_produto = :CODIGO_PRODUTO"));
}

TF_DistribuicaoMarchantDetalhe::~TF_DistribuicaoMarchantDetalhe() { delete Q_Produto; }

TQuery *TF_DistribuicaoMarchantDetalhe::Item() const { return m_tela->Q_ItemDistribuicao; }

void TF_DistribuicaoMarchantDetalhe::AbreProduto(const QString &codigo)
{
    Q_Produto->Close();
    Q_Produto->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(m_tela->PedidoAtual());
    Q_Produto->ParamByName("CODIGO_PRODUTO")->SetAsString(codigo);
    Q_Produto->Open();
}

void TF_DistribuicaoMarchantDetalhe::FormShow(TObject *Sender)
{
    m_codigoLido = Item()->FieldByName("CODIGO_PRODUTO")->AsString().trimmed();
    FirstTabField = m_tela->quantidade != 0 ? static_cast<QWidget *>(DBEdit_Quantidade) : DBEdit_Produto;
    TF_DetailGrid2::FormShow(Sender);
    Q_Produto->Close();
    if (m_tela->quantidade > 0)
        AbreProduto(m_codigoLido);
    QWidget *primeiro = m_tela->quantidade != 0 ? static_cast<QWidget *>(DBEdit_Quantidade) : DBEdit_Produto;
    if (primeiro->isEnabled() && primeiro->isVisible())
        primeiro->setFocus();
}

void TF_DistribuicaoMarchantDetalhe::b_produtoClick(TObject *)
{
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT r.codigo_produto AS \"Código\", r.descricao AS \"Descrição\", r.quantidade AS \"Quantidade\" FROM (")
            + QString::fromUtf8(romaneio::SqlProdutoDistribuir) + QStringLiteral(") r"),
        1, 1, 1, pgWordSearch, {{QStringLiteral("SEQUENCIAL_PEDIDO"), m_tela->PedidoAtual()}});
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    if (Item()->State() == dsBrowse)
        Item()->Edit();
    Item()->FieldByName("CODIGO_PRODUTO")->SetAsString(escolhido.toString());
    DBEdit_ProdutoExit(DBEdit_Produto);
}

void TF_DistribuicaoMarchantDetalhe::DBEdit_ProdutoExit(TObject *)
{
    TQuery *item = Item();
    const QString codigo = item->FieldByName("CODIGO_PRODUTO")->AsString().trimmed();
    // Another product: the item no longer credits what it held of the old one.
    if (codigo != m_codigoLido)
        m_tela->quantidade = 0;
    if (codigo.isEmpty()) {
        if (item->State() == dsEdit || item->State() == dsInsert)
            item->Cancel();
        Close();
        return;
    }
    AbreProduto(codigo);
    // The item being modified keeps its product even when nothing else of it is left.
    if (Q_Produto->IsEmpty() && codigo == m_codigoLido && m_tela->quantidade > 0)
        return;
    if (Q_Produto->IsEmpty()) {
        MessageDlg(U("Este produto não consta na lista de produtos ou já foi distribuído ! "), mtInformation, {mbOK});
        DBEdit_Produto->setFocus();
        Abort();
    }
    const double restante = Q_Produto->FieldByName("QUANTIDADE")->AsFloat();
    if (restante > 0) {
        item->FieldByName("DESCRICAO")->SetAsString(Q_Produto->FieldByName("DESCRICAO")->AsString());
        item->FieldByName("SEQUENCIAL_PRODUTO")->SetAsLargeInt(Q_Produto->FieldByName("SEQUENCIAL_PRODUTO")->AsLargeInt());
        if (restante < item->FieldByName("QUANTIDADE")->AsFloat())
            DBEdit_QuantidadeExit(DBEdit_Quantidade);
    }
    TQuery preco;
    preco.SQL.SetText(QStringLiteral(
        "SELECT max(i.valor_unitario) FROM erp_ven.item_pedido i"
        "  JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto"
        "  LEFT JOIN erp_ven.composicao c ON c.sequencial_produto = i.sequencial_produto"
        "  LEFT JOIN erp_ven.produto filho ON filho.sequencial_produto = c.sequencial_produto_filho"
        " WHERE i.sequencial_pedido = :SEQUENCIAL_PEDIDO AND coalesce(filho.codigo_produto, pr.codigo_produto) LIKE :CODIGO_PRODUTO"));
    preco.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(m_tela->PedidoAtual());
    preco.ParamByName("CODIGO_PRODUTO")->SetAsString(codigo);
    preco.Open();
    if (!preco.FieldByNumber(1)->IsNull())
        item->FieldByName("VALOR_UNITARIO")->SetAsCurrency(preco.FieldByNumber(1)->AsCurrency());
}

void TF_DistribuicaoMarchantDetalhe::DBEdit_QuantidadeExit(TObject *)
{
    TQuery *item = Item();
    if (!Q_Produto->Active())
        AbreProduto(item->FieldByName("CODIGO_PRODUTO")->AsString().trimmed());
    const double disponivel = (Q_Produto->IsEmpty() ? 0 : Q_Produto->FieldByName("QUANTIDADE")->AsFloat()) + m_tela->quantidade;
    if (item->FieldByName("QUANTIDADE")->AsFloat() > disponivel) {
        MessageDlg(U("Quantidade Informada maior que disponível ! Qtde a ser inserida: ") + Texto(disponivel), mtWarning, {mbOK});
        item->FieldByName("QUANTIDADE")->SetAsFloat(disponivel);
    }
}
