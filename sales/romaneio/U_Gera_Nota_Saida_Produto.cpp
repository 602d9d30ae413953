#include "U_Gera_Nota_Saida_Produto.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_FaturamentoPublico.h"
#include "U_Gera_Nota_Saida.h"
#include "U_NumEdit.h"
#include "U_PesquisaGlobal5.h"
#include "UiTypes.h"

#include <QGridLayout>

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Products of the load list with the quantity to invoice of their order items.
const char *const SqlProdutosRomaneio = R"(SELECT pr.codigo_produto AS "Código", pr.nome AS "Descrição",
       sum(i.quantidade_faturar) AS "Quantidade"
  FROM erp_ven.item_pedido i
  JOIN erp_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido
  JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
 WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO
 GROUP BY pr.codigo_produto, pr.nome
 ORDER BY pr.nome)";

}  // namespace

namespace romaneio {

ProdutoRomaneio ProdutoDoRomaneio(qint64 sequencialRomaneio, const QString &codigo, bool distribuido)
{
    ProdutoRomaneio r;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT pr.sequencial_produto, pr.nome, sum(i.quantidade_faturar) AS quantidade"
        "  FROM erp_ven.item_pedido i"
        "  JOIN erp_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido"
        "  JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto"
        " WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO AND pr.codigo_produto = :CODIGO_PRODUTO"
        "   AND (:DISTRIBUIDO = 1 OR EXISTS (SELECT 1 FROM erp_ven.item_pedido_lote l"
        "                                     WHERE l.sequencial_item_pedido = i.sequencial_item_pedido))"
        " GROUP BY pr.sequencial_produto, pr.nome"));
    q.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(sequencialRomaneio);
    q.ParamByName("CODIGO_PRODUTO")->SetAsString(codigo.trimmed());
    q.ParamByName("DISTRIBUIDO")->SetAsInteger(distribuido ? 1 : 0);
    q.Open();
    if (q.IsEmpty())
        return r;
    r.encontrado = true;
    r.sequencialProduto = q.FieldByName("SEQUENCIAL_PRODUTO")->AsLargeInt();
    r.nome = q.FieldByName("NOME")->AsString();
    r.quantidade = q.FieldByName("QUANTIDADE")->AsFloat();
    TQuery nota;
    nota.SQL.SetText(QStringLiteral(
        "SELECT coalesce(sum(isp.quantidade), 0) AS quantidade FROM erp_ven.item_saida_produto isp"
        "  JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = isp.sequencial_nota_saida"
        " WHERE ns.sequencial_romaneio = :SEQUENCIAL_ROMANEIO AND isp.sequencial_produto = :SEQUENCIAL_PRODUTO"));
    nota.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(sequencialRomaneio);
    nota.ParamByName("SEQUENCIAL_PRODUTO")->SetAsLargeInt(r.sequencialProduto);
    nota.Open();
    r.quantidadeNota = nota.FieldByName("QUANTIDADE")->AsFloat();
    return r;
}

}  // namespace romaneio

TF_Gera_Nota_Saida_Produto::TF_Gera_Nota_Saida_Produto(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_Gera_Nota_Saida_Produto"));
    SetCaption(QStringLiteral("Detalhes do Produto"));
    B_Grava = new TSpeedButton(ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Gravar"));
    B_Grava->OnClick = Handler(this, &TF_Gera_Nota_Saida_Produto::B_GravaClick);
    auto *p = new TPanel(this, QStringLiteral("Panel1"));
    auto *l = new QGridLayout(p);
    l->addWidget(new TLabel(p, QStringLiteral("lblProduto"), QStringLiteral("Produto")), 0, 0);
    DBEdit1 = new TEdit(p, QStringLiteral("DBEdit1"));
    DBEdit1->OnExit = Handler(this, &TF_Gera_Nota_Saida_Produto::DBEdit1Exit);
    b_produto = new TSpeedButton(p, QStringLiteral("b_produto"), QStringLiteral("..."));
    b_produto->OnClick = Handler(this, &TF_Gera_Nota_Saida_Produto::b_produtoClick);
    DBEdit1->SetLookupButton(b_produto);
    txtDescricao = new TLabel(p, QStringLiteral("txtDescricao"));
    l->addWidget(DBEdit1, 0, 1);
    l->addWidget(b_produto, 0, 2);
    l->addWidget(txtDescricao, 0, 3);
    l->addWidget(new TLabel(p, QStringLiteral("lblQuantidade"), QStringLiteral("Quantidade")), 1, 0);
    edtQuantidade = new TNumEdit(p, QStringLiteral("edtQuantidade"));
    txtSaldo = new TLabel(p, QStringLiteral("txtSaldo"));
    l->addWidget(edtQuantidade, 1, 1);
    l->addWidget(txtSaldo, 1, 3);
    ClientLayout()->addWidget(p, 1);
}

TF_Gera_Nota_Saida *TF_Gera_Nota_Saida_Produto::Nota() const
{
    return qobject_cast<TF_Gera_Nota_Saida *>(Owner());
}

qint64 TF_Gera_Nota_Saida_Produto::Romaneio() const
{
    romaneio::Faturamento *d = romaneio::F_Faturamento();
    return d && d->Q_Romaneio && d->Q_Romaneio->Active()
               ? d->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt()
               : 0;
}

bool TF_Gera_Nota_Saida_Produto::Distribuido() const
{
    romaneio::Faturamento *d = romaneio::F_Faturamento();
    TField *f = d && d->Q_Romaneio ? d->Q_Romaneio->FindField(QStringLiteral("DISTRIBUIR")) : nullptr;
    return f && f->AsString() == QStringLiteral("C");
}

void TF_Gera_Nota_Saida_Produto::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    sair = false;
    m_codigoLido.clear();
    if (DBEdit1->CanFocus())
        DBEdit1->SetFocus();
}

void TF_Gera_Nota_Saida_Produto::B_SairClick(TObject *Sender)
{
    sair = true;
    TF_Single_Form5::B_SairClick(Sender);
}

void TF_Gera_Nota_Saida_Produto::b_produtoClick(TObject *)
{
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhido = F_PesquisaGlobal5->Open(QString::fromUtf8(SqlProdutosRomaneio), 1, 2, 1, pgWordSearch, {},
                                                       {{QStringLiteral("SEQUENCIAL_ROMANEIO"), Romaneio()}});
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    DBEdit1->SetText(escolhido.toString());
    DBEdit1Exit(DBEdit1);
}

void TF_Gera_Nota_Saida_Produto::DBEdit1Exit(TObject *)
{
    const QString codigo = DBEdit1->Text().trimmed();
    if (sair || codigo.isEmpty() || codigo == QStringLiteral("0") || codigo == m_codigoLido)
        return;
    const romaneio::ProdutoRomaneio p = romaneio::ProdutoDoRomaneio(Romaneio(), codigo, Distribuido());
    if (!p.encontrado) {
        m_codigoLido.clear();
        txtDescricao->SetCaption(QString());
        txtSaldo->SetCaption(QString());
        MessageDlg(U("Este produto não pertence a este pedido! "), mtError, {mbOK});
        if (DBEdit1->CanFocus())
            DBEdit1->SetFocus();
        return;
    }
    m_codigoLido = codigo;
    txtDescricao->SetCaption(p.nome);
    txtSaldo->SetCaption(QStringLiteral("Saldo: %1").arg(p.saldo()));
    edtQuantidade->SetValue(p.saldo());
}

void TF_Gera_Nota_Saida_Produto::B_GravaClick(TObject *)
{
    DBEdit1Exit(DBEdit1);
    if (m_codigoLido.isEmpty())
        return;
    TF_Gera_Nota_Saida *nota = Nota();
    if (!nota || !nota->AdicionaProduto(m_codigoLido, edtQuantidade->Value()))
        return;
    // Ready for the next product.
    m_codigoLido.clear();
    DBEdit1->SetText(QString());
    txtDescricao->SetCaption(QString());
    txtSaldo->SetCaption(QString());
    edtQuantidade->SetValue(0);
    if (DBEdit1->CanFocus())
        DBEdit1->SetFocus();
}
