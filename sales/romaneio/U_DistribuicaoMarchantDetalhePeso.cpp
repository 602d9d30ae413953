#include "U_DistribuicaoMarchantDetalhePeso.h"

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
#include "U_DistribuicaoMarchantPeso.h"
#include "U_PesquisaGlobal2.h"
#include "UiTypes.h"

#include <QGridLayout>

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// What is left of each product of the order: its items' quantity less the distributed one.
const char *const SqlRestante = R"(SELECT /*PRG#8769*/ pr.codigo_produto AS "Código", pr.nome AS "Descrição",
       q.quantidade - coalesce((SELECT sum(di.quantidade) FROM erp_ven.distribuicao_marchant d
                                 JOIN erp_ven.distribuicao_marchant_item di ON di.id_distribuicao_marchant = d.id_distribuicao_marchant
                                WHERE d.sequencial_pedido = :SEQUENCIAL_PEDIDO AND di.sequencial_produto = q.sequencial_produto), 0)
         AS "Quantidade",
       q.sequencial_produto
  FROM (SELECT ip.sequencial_produto, sum(coalesce(ip.quantidade, 0)) AS quantidade FROM erp_ven.item_pedido ip
         WHERE ip.sequencial_pedido = :SEQUENCIAL_PEDIDO GROUP BY ip.sequencial_produto) q
  JOIN erp_ven.produto pr ON pr.sequencial_produto = q.sequencial_produto)";

QString Texto(double v)
{
    QString d = QString::number(v, 'f', 4);
    while (d.contains(QLatin1Char('.')) && (d.endsWith(QLatin1Char('0')) || d.endsWith(QLatin1Char('.'))))
        d.chop(1);
    return d;
}

}  // namespace

TF_DistribuicaoMarchantDetalhePeso::TF_DistribuicaoMarchantDetalhePeso(TF_DistribuicaoMarchantPeso *AOwner,
                                                                       TDataSource *DS_ItemDistribuicao)
    : TF_DetailGrid2(AOwner), m_tela(AOwner)
{
    SetName(QStringLiteral("F_DistribuicaoMarchantDetalhePeso"));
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
    b_produto->OnClick = Handler(this, &TF_DistribuicaoMarchantDetalhePeso::b_produtoClick);
    DBEdit_Produto->SetLookupButton(b_produto);
    DBEdit_Produto->OnExit = Handler(this, &TF_DistribuicaoMarchantDetalhePeso::DBEdit_ProdutoExit);
    g->addWidget(b_produto, 0, 2);
    DBText_Descricao = new TDBText(painel, QStringLiteral("DBText_Descricao"));
    DBText_Descricao->SetDataSource(DS_ItemDistribuicao);
    DBText_Descricao->SetDataField(QStringLiteral("DESCRICAO"));
    g->addWidget(DBText_Descricao, 0, 3);
    DBEdit_Quantidade = edit(1, QStringLiteral("Quantidade"), "DBEdit_Quantidade", "QUANTIDADE");
    DBEdit_Quantidade->OnExit = Handler(this, &TF_DistribuicaoMarchantDetalhePeso::DBEdit_QuantidadeExit);
    DBEdit_Valor = edit(2, U("Valor Unitário"), "DBEdit_Valor", "VALOR_UNITARIO");
    // Enter in the price saves the item and starts the next one.
    DBEdit_Valor->OnKeyDown = [this](TObject *, WORD &key, TShiftState) {
        if (key == VK_RETURN) {
            key = 0;
            B_Novo->UserClick();
        }
    };
    DBEdit_Peso = edit(3, QStringLiteral("Peso"), "DBEdit_Peso", "PESO_MARCHANT");
    ClientLayout()->addWidget(painel, 1);
    FirstTabField = DBEdit_Produto;
    Q_Produto = new TQuery(QStringLiteral("Q_Produto"));
    Q_Produto->SQL.SetText(QStringLiteral("SELECT * FROM (") + QString::fromUtf8(SqlRestante)
                           + QStringLiteral(") r WHERE r.\"Código\" = :CODIGO_PRODUTO"));
}

TF_DistribuicaoMarchantDetalhePeso::~TF_DistribuicaoMarchantDetalhePeso() { delete Q_Produto; }

TQuery *TF_DistribuicaoMarchantDetalhePeso::Item() const { return m_tela->Q_ItemDistribuicao; }

void TF_DistribuicaoMarchantDetalhePeso::AbreProduto(const QString &codigo)
{
    Q_Produto->Close();
    Q_Produto->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(m_tela->Pedido());
    Q_Produto->ParamByName("CODIGO_PRODUTO")->SetAsString(codigo);
    Q_Produto->Open();
}

void TF_DistribuicaoMarchantDetalhePeso::FormShow(TObject *Sender)
{
    m_codigoLido = Item()->FieldByName("CODIGO_PRODUTO")->AsString().trimmed();
    FirstTabField = m_tela->quantidade != 0 ? static_cast<QWidget *>(DBEdit_Quantidade) : DBEdit_Produto;
    TF_DetailGrid2::FormShow(Sender);
    Q_Produto->Close();
    if (m_tela->quantidade > 0)
        AbreProduto(Item()->FieldByName("CODIGO_PRODUTO")->AsString().trimmed());
    QWidget *primeiro = m_tela->quantidade != 0 ? static_cast<QWidget *>(DBEdit_Quantidade) : DBEdit_Produto;
    if (primeiro->isEnabled() && primeiro->isVisible())
        primeiro->setFocus();
}

void TF_DistribuicaoMarchantDetalhePeso::b_produtoClick(TObject *)
{
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QVariant escolhido =
        F_PesquisaGlobal2->Open(QStringLiteral("SELECT \"Código\", \"Descrição\", \"Quantidade\" FROM (") + QString::fromUtf8(SqlRestante)
                                    + QStringLiteral(") r WHERE \"Quantidade\" <> 0 ORDER BY 1"),
                                1, 1, 1, pgWordSearch, {{QStringLiteral("SEQUENCIAL_PEDIDO"), m_tela->Pedido()}});
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    if (Item()->State() == dsBrowse)
        Item()->Edit();
    Item()->FieldByName("CODIGO_PRODUTO")->SetAsString(escolhido.toString());
    DBEdit_ProdutoExit(DBEdit_Produto);
}

void TF_DistribuicaoMarchantDetalhePeso::DBEdit_ProdutoExit(TObject *)
{
    TQuery *item = Item();
    const QString codigo = item->FieldByName("CODIGO_PRODUTO")->AsString().trimmed();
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
    const double restante = Q_Produto->FieldByName("Quantidade")->AsFloat();
    if (restante > 0) {
        item->FieldByName("DESCRICAO")->SetAsString(Q_Produto->FieldByName("Descrição")->AsString());
        item->FieldByName("SEQUENCIAL_PRODUTO")->SetAsLargeInt(Q_Produto->FieldByName("SEQUENCIAL_PRODUTO")->AsLargeInt());
        if (restante < item->FieldByName("QUANTIDADE")->AsFloat())
            DBEdit_QuantidadeExit(DBEdit_Quantidade);
    }
    if (item->FieldByName("VALOR_UNITARIO")->IsNull() || item->FieldByName("VALOR_UNITARIO")->AsFloat() == 0) {
        TQuery preco;
        preco.SQL.SetText(QStringLiteral(
            "SELECT /*PRG#8769*/ ip.valor_unitario FROM erp_ven.item_pedido ip"
            "  JOIN erp_ven.produto pr ON pr.sequencial_produto = ip.sequencial_produto"
            " WHERE ip.sequencial_pedido = :SEQUENCIAL_PEDIDO AND pr.codigo_produto LIKE :CODIGO_PRODUTO"
            " ORDER BY ip.sequencial_item_pedido LIMIT 1"));
        preco.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(m_tela->Pedido());
        preco.ParamByName("CODIGO_PRODUTO")->SetAsString(codigo);
        preco.Open();
        if (!preco.IsEmpty())
            item->FieldByName("VALOR_UNITARIO")->SetAsCurrency(preco.FieldByNumber(1)->AsCurrency());
    }
}

void TF_DistribuicaoMarchantDetalhePeso::DBEdit_QuantidadeExit(TObject *)
{
    TQuery *item = Item();
    if (!Q_Produto->Active())
        AbreProduto(item->FieldByName("CODIGO_PRODUTO")->AsString().trimmed());
    if (Q_Produto->IsEmpty())
        return;
    const double disponivel = Q_Produto->FieldByName("Quantidade")->AsFloat() + m_tela->quantidade;
    if (item->FieldByName("QUANTIDADE")->AsFloat() > disponivel) {
        MessageDlg(U("Quantidade Informada maior que disponível ! Qtde a ser inserida: ") + Texto(disponivel), mtInformation, {mbOK});
        item->FieldByName("QUANTIDADE")->SetAsFloat(disponivel);
    }
    // The weight of what the order's clients already got of the product decides whether one is proposed.
    const qint64 produto = Q_Produto->FieldByName("SEQUENCIAL_PRODUTO")->AsLargeInt();
    TQuery distribuido;
    distribuido.SQL.SetText(QStringLiteral(
        "SELECT /*PRG#8769*/ coalesce(sum(di.peso_marchant), 0) AS peso_distribuido FROM erp_ven.distribuicao_marchant d"
        "  JOIN erp_ven.distribuicao_marchant_item di ON di.id_distribuicao_marchant = d.id_distribuicao_marchant"
        " WHERE d.sequencial_pedido = :SEQUENCIAL_PEDIDO AND di.sequencial_produto = :SEQUENCIAL_PRODUTO"));
    distribuido.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(m_tela->Pedido());
    distribuido.ParamByName("SEQUENCIAL_PRODUTO")->SetAsLargeInt(produto);
    distribuido.Open();
    const bool jaDistribuido = distribuido.FieldByNumber(1)->AsFloat() > 0;
    // The averages of this product's row of the screen's list.
    TQuery *lista = m_tela->Q_Produto;
    if (!jaDistribuido || !lista->Active() || !lista->Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), produto))
        return;
    bool proposto = false;
    const Currency peso = romaneio::PesoPropostoMarchant(
        m_tela->RadioGroup1->ItemIndex(), lista->FieldByName("PESO_MEDIO_PRODUTO")->AsCurrency(),
        lista->FieldByName("PESO_MEDIO_EMBARCADO")->AsCurrency(), lista->FieldByName("PESO_MEDIO_DISTRIBUIR")->AsCurrency(),
        item->FieldByName("QUANTIDADE")->AsCurrency(), jaDistribuido, &proposto);
    if (proposto)
        item->FieldByName("PESO_MARCHANT")->SetAsCurrency(peso);
}
