// The order editor's store-network distribution: the stores chosen and each store's quantities.
#include "U_DigitacaoPedidoDetalhe.h"

#include "ComCtrls.h"
#include "DBGrids.h"
#include "DialogService.h"
#include "Dialogs.h"
#include "DigitacaoPedidoDetalheComum.h"
#include "Exceptions.h"
#include "Math.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"

using pedidodetalhe::U;

// The order's flag is written only while the order is being edited, but the tab and its query
// follow the box in any state. A disabled box is ignored altogether.
void TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick(TObject *)
{
    if (!ckbDistribuicaoRede->isEnabled())
        return;
    TQuery *m = M();
    if (EmEdicaoPedido())
        m->FieldByName("DISTRIBUICAO_REDE")->SetAsInteger(ckbDistribuicaoRede->Checked() ? 1 : 0);
    if (ckbDistribuicaoRede->Checked()) {
        tabDistribuicaoRede->SetTabVisible(true);
        Q_ItemDistribuicaoRede->Close();
        Q_ItemDistribuicaoRede->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
        Q_ItemDistribuicaoRede->Open();
    } else {
        Q_ItemDistribuicaoRede->Close();
        tabDistribuicaoRede->SetTabVisible(false);
    }
}

// Brings the distribution rows in line with the order's items in one transaction: each item
// without a row gets one, then each store is written to the same column of all the order's rows. A
// newly added item thus receives the stores already chosen. NOT EXISTS lets it run repeatedly
// without duplicating rows.
void TF_DigitacaoPedidoDetalhe::PreparaDistribuicaoRede()
{
    TQuery *m = M();
    const qint64 seq = m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
    TTransactionScope transacao(m->Database());
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QStringLiteral(
        "INSERT INTO erp_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, sequencial_item_pedido)"
        " SELECT nextval('erp_ven.sq_pedido_distribuicao_rede'), i.sequencial_item_pedido FROM erp_ven.item_pedido i"
        " WHERE i.sequencial_pedido = :PEDIDO AND NOT EXISTS (SELECT 1 FROM erp_ven.pedido_distribuicao_rede d"
        " WHERE d.sequencial_item_pedido = i.sequencial_item_pedido)"));
    Q_Execucao->ParamByName("PEDIDO")->SetAsLargeInt(seq);
    Q_Execucao->ExecSQL();
    // For an order in situation C only the missing rows are added; the stores are not aligned.
    if (m->FieldByName("SITUACAO")->AsString() != "C") {
        Q_LocalizaColuna->Close();
        Q_LocalizaColuna->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(seq);
        Q_LocalizaColuna->Open();
        for (Q_LocalizaColuna->First(); !Q_LocalizaColuna->Eof(); Q_LocalizaColuna->Next()) {
            const int coluna = Q_LocalizaColuna->FieldByName("COLUNA")->AsInteger();
            // The number becomes part of a column name and cannot be a bound parameter, so it must
            // lie within the 50 columns. A COLUNA of 7 updates codigo_cliente_7.
            if (coluna < 1 || coluna > 50)
                continue;
            // The update has its own query because Q_LocalizaColuna must stay open while the loop
            // walks it.
            TQuery alinha;
            alinha.SQL.SetText(QStringLiteral("UPDATE erp_ven.pedido_distribuicao_rede SET codigo_cliente_%1 = :LOJA"
                                              " WHERE sequencial_item_pedido IN (SELECT sequencial_item_pedido"
                                              " FROM erp_ven.item_pedido WHERE sequencial_pedido = :PEDIDO)")
                                   .arg(coluna));
            alinha.ParamByName("LOJA")->SetAsLargeInt(Q_LocalizaColuna->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
            alinha.ParamByName("PEDIDO")->SetAsLargeInt(seq);
            alinha.ExecSQL();
        }
        Q_LocalizaColuna->Close();
    }
    transacao.Commit();
}

void TF_DigitacaoPedidoDetalhe::MontaGridDistribuicaoRede()
{
    // Must run before the query opens, so that the grid finds a row for each item with its stores
    // filled in.
    PreparaDistribuicaoRede();
    Q_ItemDistribuicaoRede->Close();
    Q_ItemDistribuicaoRede->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(M()->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
    Q_ItemDistribuicaoRede->Open();
    cxGridDistribuicaoRede->ClearColumns();
    cxGridDistribuicaoRede->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"));
    cxGridDistribuicaoRede->AddColumn(QStringLiteral("DESCRICAO"), U("Descrição"));
    cxGridDistribuicaoRede->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"));
    cxGridDistribuicaoRede->AddColumn(QStringLiteral("TIPO_UNIDADE_MEDIDA"), QStringLiteral("Und."));
    cxGridDistribuicaoRede->AddColumn(QStringLiteral("TOTAL_DISTRIBUIDO"), QStringLiteral("Total   Distribuido"));
    if (Q_ItemDistribuicaoRede->IsEmpty())
        return;
    // The store columns are taken from the current row alone, which relies on the alignment above
    // giving all rows the same store per column. Gaps are allowed: stores in 1 and 3 give the
    // columns QUANTIDADE_1 and QUANTIDADE_3.
    for (int n = 1; n <= 50; ++n) {
        TField *loja = Q_ItemDistribuicaoRede->FieldByName(QStringLiteral("CODIGO_CLIENTE_%1").arg(n));
        if (loja->IsNull())
            continue;
        const QString nome = Q_ItemDistribuicaoRede->FieldByName(QStringLiteral("NOME_FANTASIA_%1").arg(n))->AsString().left(11);
        cxGridDistribuicaoRede->AddColumn(QStringLiteral("QUANTIDADE_%1").arg(n), loja->AsString() + "\n" + nome);
    }
}

// Sums the 50 store quantities of the current row, with novoValor standing in for the given
// column, so a value not yet stored can be tested. Stored quantities of 5 and 3 with a new value
// of 4 for column 2 give 9. Blank counts as 0, and so does a closed or empty query.
double TF_DigitacaoPedidoDetalhe::calculaTotalDistribuido(const QVariant &novoValor, int coluna)
{
    if (!Q_ItemDistribuicaoRede->Active() || Q_ItemDistribuicaoRede->IsEmpty())
        return 0;
    const double novo = novoValor.toString().trimmed().isEmpty() ? 0 : novoValor.toDouble();
    double total = 0;
    for (int n = 1; n <= 50; ++n)
        total += n == coluna ? novo : Q_ItemDistribuicaoRede->FieldByName(QStringLiteral("QUANTIDADE_%1").arg(n))->AsFloat();
    return total;
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeBeforePost(TDataSet *)
{
    // Column 1 is given its own current value, so the result is simply the sum of the row as it
    // stands.
    const double total = calculaTotalDistribuido(Q_ItemDistribuicaoRede->FieldByName("QUANTIDADE_1")->Value(), 1);
    // Rounding to three places keeps floating-point noise from refusing an exact distribution: 0.1
    // + 0.2 against an ordered 0.3 passes. Distributing less than ordered is allowed.
    if (RoundTo(Q_ItemDistribuicaoRede->FieldByName("QUANTIDADE")->AsFloat(), -3) < RoundTo(total, -3)) {
        MessageDlg(U("Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. Por "
                     "favor verifique."),
                   mtError, {mbOK});
        Abort();
    }
    Q_ItemDistribuicaoRede->FieldByName("TOTAL_DISTRIBUIDO")->SetAsFloat(total);
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterPost(TDataSet *) { GravaPendentesItens(Q_ItemDistribuicaoRede); }

// Applies the stores added and removed to all rows of the order in one transaction. Stores that
// stay keep their column, since the quantities belong to column numbers.
void TF_DigitacaoPedidoDetalhe::GravaLojasSelecionadas(const QList<qint64> &adicionadas, const QList<qint64> &removidas)
{
    TQuery *m = M();
    const qint64 seq = m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
    TTransactionScope transacao(m->Database());
    auto executa = [this](const QString &sql, const QVariantMap &valores) {
        Q_Execucao->Close();
        Q_Execucao->SQL.SetText(sql);
        for (auto it = valores.begin(); it != valores.end(); ++it)
            Q_Execucao->ParamByName(it.key())->SetAsVariant(it.value());
        Q_Execucao->ExecSQL();
    };
    // The fragment contains :PEDIDO, so each statement built with it must also bind PEDIDO.
    const QString itensDoPedido = QStringLiteral(
        "sequencial_item_pedido IN (SELECT sequencial_item_pedido FROM erp_ven.item_pedido WHERE sequencial_pedido = :PEDIDO)");
    // Which stores stand in which column now.
    QMap<int, qint64> colunas;
    Q_LocalizaColuna->Close();
    Q_LocalizaColuna->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(seq);
    Q_LocalizaColuna->Open();
    for (Q_LocalizaColuna->First(); !Q_LocalizaColuna->Eof(); Q_LocalizaColuna->Next())
        colunas[Q_LocalizaColuna->FieldByName("COLUNA")->AsInteger()] = Q_LocalizaColuna->FieldByName("CODIGO_CLIENTE")->AsLargeInt();
    Q_LocalizaColuna->Close();
    // Removed stores leave the map before free columns are sought. With stores in 1, 2 and 3,
    // removing the second frees column 2 for the next addition. A store that is in no column
    // yields 0.
    for (qint64 loja : removidas) {
        const int coluna = colunas.key(loja, 0);
        colunas.remove(coluna);
    }
    QList<qint64> restantes;
    for (qint64 loja : colunas)
        restantes << loja;
    // With no store left the order has no distribution any more, so its rows are deleted instead
    // of being kept empty.
    if (restantes.isEmpty() && adicionadas.isEmpty()) {
        executa(QStringLiteral("DELETE FROM erp_ven.pedido_distribuicao_rede WHERE ") + itensDoPedido, {{"PEDIDO", seq}});
        transacao.Commit();
        return;
    }
    // The steps below are only updates, so a row must exist for each item or the stores would be
    // written nowhere.
    executa(QStringLiteral("INSERT INTO erp_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, sequencial_item_pedido)"
                           " SELECT nextval('erp_ven.sq_pedido_distribuicao_rede'), i.sequencial_item_pedido"
                           " FROM erp_ven.item_pedido i WHERE i.sequencial_pedido = :PEDIDO AND NOT EXISTS"
                           " (SELECT 1 FROM erp_ven.pedido_distribuicao_rede d WHERE d.sequencial_item_pedido = i.sequencial_item_pedido)"),
            {{"PEDIDO", seq}});
    // Removals are written before additions: a store in both lists is cleared and then placed
    // again, while the reverse order would erase it. All 50 columns are searched, so it is cleared
    // even where rows differ.
    for (qint64 loja : removidas) {
        for (int n = 1; n <= 50; ++n)
            executa(QStringLiteral("UPDATE erp_ven.pedido_distribuicao_rede SET codigo_cliente_%1 = NULL"
                                   " WHERE codigo_cliente_%1 = :LOJA AND %2").arg(n).arg(itensDoPedido),
                    {{"LOJA", loja}, {"PEDIDO", seq}});
    }
    for (qint64 loja : adicionadas) {
        // Skips a store that already has a column, and also a repeat within the list, because the
        // map is updated after each placement.
        if (colunas.key(loja, 0) != 0)
            continue;
        int livre = 0;
        for (int n = 1; n <= 50 && !livre; ++n)
            if (!colunas.contains(n))
                livre = n;
        // Raised before the Commit, so the removals and additions already executed in this call
        // are not committed either.
        if (!livre)
            throw Exception(U("ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique."));
        colunas[livre] = loja;
        executa(QStringLiteral("UPDATE erp_ven.pedido_distribuicao_rede SET codigo_cliente_%1 = :LOJA WHERE %2")
                    .arg(livre).arg(itensDoPedido),
                {{"LOJA", loja}, {"PEDIDO", seq}});
    }
    transacao.Commit();
}
