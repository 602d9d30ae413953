// The incoming item editor's batches and the pages opened when they are chosen.
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "ConsultaItemEntrada.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Forms.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_PesquisaGlobal2.h"

using item_entrada::Valor;  // the first column of the first row, Null when none

// Batch rows and batch total are reopened as a pair for the current item, so grid and total don't
// show different items. The parameter goes in between Close and Open because an open query keeps
// the rows of its earlier item.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreLotes()
{
    const qint64 item = F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt();
    Q_LoteValidade.Close();
    Q_LoteValidade.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsLargeInt(item);
    Q_LoteValidade.Open();
    Q_TotalLote.Close();
    Q_TotalLote.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsLargeInt(item);
    Q_TotalLote.Open();
}

// TabSheet1Enter comes first and may already store a new item; the insert check after it reads the
// state afresh, so the item isn't stored twice.
void TF_Nota_Entrada_Detalhe_Item_Novo::PageControl1Change(TObject *)
{
    if (PageControl1->ActivePage() == TabSheet1)
        TabSheet1Enter();
    // A new item is stored first, so that what hangs on it can refer to it.
    if (NotaDetalhe->Q_Item_Entrada.State() == dsInsert) {
        Grava();
        Altera();
        Q_LoteValidade.Tag = 1;
    }
    const QString situacao = H("SITUACAO")->AsString();
    // Each condition must hold: the item's batch flag, which DBEdit1Exit copies from the material,
    // no transfer, and a situation other than C or R. When one fails nothing here is touched, so
    // grid and buttons keep the state they had.
    if (PageControl1->ActivePage() == TabLoteValidade && F("UTILIZA_LOTE_VALIDADE")->AsString() == QLatin1String("S") &&
        H("TRANSFERENCIA")->AsInteger() == 0 && situacao != QLatin1String("C") && situacao != QLatin1String("R")) {
        DBGrid2->SetEnabled(true);
        const bool recepcao = H("ORIGEM")->AsString() == QLatin1String("R");
        // With origin R only b_ModificaLote stays enabled: batches can be corrected but not added
        // or removed. With another origin the first half of the test is true for all three
        // buttons.
        for (TSpeedButton *b : {b_AdicionaLote, b_ModificaLote, b_ExcluiLote})
            b->SetEnabled(!recepcao || b == b_ModificaLote);
        AbreLotes();
    }
}

// The item is stored before the batch, whose row carries the item's key. Closing the lookup
// without a choice therefore leaves the item stored and adds no batch.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_AdicionaLoteClick(TObject *)
{
    if (!EmEdicao())
        return;
    ClickAdiciona = true;
    Grava();
    Altera();
    Q_LoteValidade.Tag = 1;
    const qint64 material = F("CODIGO_MATERIAL")->AsLargeInt();
    // The count pairs the material's products with those in its own unit packed by 1. Two
    // products, one of them such a product, give 2; that product alone gives 1; no such product
    // gives 0.
    const int produtos =
        Valor(QStringLiteral("SELECT /*PRG #1757*/ count(pr.sequencial_produto) FROM erp_mat.material m, erp_ven.produto pr, "
                             "erp_ven.produto p WHERE m.codigo_material = :M AND pr.codigo_material = m.codigo_material AND "
                             "p.codigo_material = m.codigo_material AND p.codigo_unidade_medida = m.codigo_unidade_medida AND "
                             "p.quantidade_embalagem = 1"),
              {{QStringLiteral("M"), material}})
            .toInt();
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    // Above 1, products in the material's own unit are left out of the list. At 1 they stay, or
    // the only product couldn't be chosen. IS DISTINCT FROM keeps products without a unit, which a
    // plain <> would drop.
    const QVariant codigo = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #1757*/ p.codigo_produto AS \"Código\", p.nome AS \"Descrição\", u.descricao AS "
                       "\"Unidade Medida\" FROM erp_ven.produto p LEFT JOIN erp_mat.unidade_medida u ON "
                       "u.codigo_unidade_medida = p.codigo_unidade_medida WHERE p.codigo_material = :MATERIAL") +
            (produtos > 1 ? QStringLiteral(" AND p.codigo_unidade_medida IS DISTINCT FROM (SELECT m.codigo_unidade_medida FROM "
                                           "erp_mat.material m WHERE m.codigo_material = :MATERIAL)")
                          : QString()) +
            QStringLiteral(" ORDER BY p.nome"),
        1, 2, 1, pgWordSearch, {{QStringLiteral("MATERIAL"), material}});
    if (codigo.isNull())
        return;
    TQuery p;
    // The batch key is drawn from the sequence in the same query, so it is known before the insert
    // and can be used to find the row again.
    p.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ p.sequencial_produto, p.codigo_produto, p.nome, u.descricao AS unidade, "
                                 "nextval('erp_mat.sq_lote_validade') AS id FROM erp_ven.produto p LEFT JOIN "
                                 "erp_mat.unidade_medida u ON u.codigo_unidade_medida = p.codigo_unidade_medida "
                                 "WHERE p.codigo_produto = :Codigo_Produto"));
    p.ParamByName(QStringLiteral("Codigo_Produto"))->SetAsString(codigo.toString());
    p.Open();
    if (p.IsEmpty())
        return;
    Q_LoteValidade.Last();
    Q_LoteValidade.Append();
    auto l = [&](const char *c) { return Q_LoteValidade.FieldByName(QString::fromLatin1(c)); };
    l("SEQUENCIAL_ITEM_ENTRADA")->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
    l("ID_LOTE_VALIDADE")->SetAsLargeInt(p.FieldByName(QStringLiteral("ID"))->AsLargeInt());
    l("SEQUENCIAL_PRODUTO")->SetAsVariant(p.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
    l("CODIGO_PRODUTO")->SetAsString(p.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString());
    l("DESCRICAO")->SetAsString(p.FieldByName(QStringLiteral("NOME"))->AsString());
    l("DESCRICAO_UNIDADE_MEDIDA")->SetAsString(p.FieldByName(QStringLiteral("UNIDADE"))->AsString());
    l("QUANTIDADE")->SetAsFloat(0);
    Q_LoteValidade.Post();
    const qint64 id = p.FieldByName(QStringLiteral("ID"))->AsLargeInt();
    AbreLotes();
    // AbreLotes has fetched the rows anew and the cursor no longer stands on the new batch; its
    // key brings it back, ready for the quantity, which was stored as 0.
    Q_LoteValidade.Locate(QStringLiteral("ID_LOTE_VALIDADE"), id);
    Q_LoteValidade.Edit();
    if (!Q_LoteValidade.IsEmpty()) {
        DBGrid2->SetFocus();
        DBGrid2->SetSelectedIndex(4);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_ModificaLoteClick(TObject *)
{
    ClickAdiciona = false;
    if (Q_LoteValidade.Active() && !Q_LoteValidade.IsEmpty())
        Q_LoteValidade.Edit();
}

// The deletion is written at once, and the total is reopened only after that, so that it runs
// against the stored rows. Its item parameter is still the one AbreLotes set.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_ExcluiLoteClick(TObject *)
{
    if (!Q_LoteValidade.Active() || Q_LoteValidade.IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    Q_LoteValidade.Delete();
    item_entrada::GravaNaHora(Q_LoteValidade);
    Q_TotalLote.Close();
    Q_TotalLote.Open();
}
