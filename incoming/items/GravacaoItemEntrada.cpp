// The incoming item editor's saving and closing: "Grava", "Novo", what may be given up on closing,
// the batches' total and the distribution's totals.
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "Buttons.h"
#include "ConsultaItemEntrada.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "DistribuicaoCustoEditor.h"
#include "DistribuicaoItemEntrada.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"

#include <cmath>

using item_entrada::Valor;  // the first column of the first row, Null when none

// Valor_Total and Valor_Unitario run first, so the inherited save stores the record as they leave
// it.
void TF_Nota_Entrada_Detalhe_Item_Novo::B_GravaClick(TObject *Sender)
{
    Valor_Total();
    Valor_Unitario();
    // One missing code is enough to refuse: tax type 5 with service type 0 still stops the save.
    // Items whose flag is not 1 skip the check.
    if (F("PREV_POSSUI_CONTRIBUICAO")->AsInteger() == 1 &&
        (F("CODIGO_TIPO_IMPOSTO")->AsInteger() == 0 || F("CODIGO_TIPO_SERVICO")->AsInteger() == 0)) {
        MessageDlg(QStringLiteral("Atenção! Esta Nota exige que seja informado o Tipo Imposto e Tipo Serviço do item da Nota de "
                                  "Entrada!"),
                   mtWarning, {mbOK});
        // Abort raises a silent exception, so neither the inherited save nor the refresh of the
        // totals is reached.
        Abort();
    }
    TF_DetailGrid2::B_GravaClick(Sender);
    AtualizaTotaisDistribuicao();
}

// True lets the pending changes go without a check: a row still being inserted, or one with
// nothing changed. An existing item under change must first pass the apportionment check if its
// category distributes costs or it is applied directly.
bool TF_Nota_Entrada_Detalhe_Item_Novo::PodeDescartarAoFechar()
{
    TQuery &item = NotaDetalhe->Q_Item_Entrada;
    if (item.State() == dsInsert || !(item.UpdatesPending() || item.State() == dsEdit))
        return true;
    // A category with no row or a null setting reads as 0, that is, no distribution.
    const bool distribui =
        Valor(QStringLiteral("SELECT coalesce(objeto_custo_item_nota_entrada, 0) FROM erp_mat.categoria_nota_entrada "
                             "WHERE sequencial_categoria_entrada = :C"),
              {{QStringLiteral("C"), H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger()}})
            .toInt() == 1;
    if ((distribui || F("APLICACAO_DIRETA")->AsInteger() == 1) && !NotaDetalhe->Verifica_RateioItem()) {
        // The refusal leaves the item in edit state, so the user can correct it at once.
        if (item.State() == dsBrowse)
            item.Edit();
        return false;
    }
    return true;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaTotaisDistribuicao()
{
    // Closing and reopening runs the sum again. The page may not exist yet or its query may never
    // have been opened, and then there is nothing to refresh.
    if (Distribuicao && Distribuicao->Q_Total_Custo.Active()) {
        Distribuicao->Q_Total_Custo.Close();
        Distribuicao->Q_Total_Custo.Open();
    }
    if (NotaDetalhe->DistribuicaoCusto)
        NotaDetalhe->DistribuicaoCusto->AtualizaTotais();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_NovoClick(TObject *Sender)
{
    // Novo is true only while the inherited insert runs, which lets handlers set off by it tell a
    // new item from a scroll or an edit.
    Novo = true;
    TF_DetailGrid2::B_NovoClick(Sender);
    Novo = false;
    DBEdit11->SetEnabled(true);
    b_almoxarifado->SetEnabled(true);
    F("CODIGO_MATERIAL")->SetReadOnly(false);
    b_fornecedor->SetEnabled(true);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::FormClose(TObject *Sender, TCloseAction &Action)
{
    TQuery &item = NotaDetalhe->Q_Item_Entrada;
    // The CIAP instalments and the units per cost object; the assets take their cost objects.
    if (!PassaBensObjetosCusto()) {
        // caNone keeps the form open; the batch check and the inherited close are not reached.
        Action = caNone;
        return;
    }
    // Batches must add up to the stock quantity.
    if (F("UTILIZA_LOTE_VALIDADE")->AsString() == QLatin1String("S") && H("TRANSFERENCIA")->AsInteger() == 0 &&
        !QStringList({"C", "R"}).contains(H("SITUACAO")->AsString()) && item.State() != dsInsert) {
        // The batches' total in the stock unit.
        Q_TotalLote.Close();
        Q_TotalLote.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
        Q_TotalLote.Open();
        const double lotes = Q_TotalLote.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        // Quantities are floating point, hence the tolerance: batches of 9.5 against a quantity of
        // 10 differ by 0.5 and keep the form open, while a rounding residue passes.
        if (std::abs(lotes - V("QUANTIDADE_UND")) > 1e-9) {
            MessageDlg(QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"), mtError, {mbOK});
            if (item.State() == dsBrowse)
                item.Edit();
            Action = caNone;
            return;
        }
        if (Q_LoteValidade.Active() && (Q_LoteValidade.State() == dsEdit || Q_LoteValidade.State() == dsInsert))
            Q_LoteValidade.Post();
        // Runs after the post above, so a batch row just posted with zero or null quantity is
        // removed too.
        TQuery z;
        z.SQL.SetText(QStringLiteral("DELETE /*PRG #1757*/ FROM erp_mat.lote_validade WHERE sequencial_item_entrada = :I AND "
                                     "coalesce(quantidade, 0) = 0"));
        z.ParamByName(QStringLiteral("I"))->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
        z.ExecSQL();
    }
    // A new item given up loses its material, so nothing of it is kept.
    const bool novoItem = item.State() == dsInsert;
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == caNone)
        return;
    // The state is compared before and after the inherited close, because that call may store the
    // item. Only a row that was new and still is loses its material.
    if (novoItem && item.State() == dsInsert)
        F("CODIGO_MATERIAL")->Clear();
    AtualizaTotaisDistribuicao();
}
