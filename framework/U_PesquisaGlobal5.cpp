/*
 * Shows a modal list that can be ordered by a named column and searched by field, operator and
 * text. Open may open the query twice, first to learn the order column's real name and then for
 * the list itself, and QueryAfterOpen hides ROWID after either opening. A search from the button
 * or the menus closes the dialog by itself when exactly one row is left.
 */
#include "U_PesquisaGlobal5.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_SQLOrdenacao.h"

QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;

namespace {
const QString kRowid = QStringLiteral("ROWID");
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QObject *AOwner)
    : TPesquisaGlobalComum(AOwner,
                           {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                            QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                            QStringLiteral(">="), QStringLiteral("<>")},
                           QStringLiteral("F_PesquisaGlobal5"))
{
    Query->FirstRows = kLinhasPrimeirasTelasPesquisa;
    B_Localiza = new TSpeedButton(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"));
    B_Localiza->SetHint(QStringLiteral("Localiza um registro"));
    // Starts disabled because no text is typed yet; Word_SearchChange keeps it in step from then
    // on.
    B_Localiza->SetEnabled(false);
    Pesquisar1->SetCaption(QStringLiteral("&Localizar"));
    Localizar1->SetCaption(QStringLiteral("Localizar"));
    Word_Search->SetPopupMenu(PopupMenu2);

    B_Localiza->OnClick = Handler(this, &TF_PesquisaGlobal5::B_LocalizaClick);
    Pesquisar1->OnClick = Handler(this, &TF_PesquisaGlobal5::B_LocalizaClick);
    Word_Search->OnChange = Handler(this, &TF_PesquisaGlobal5::Word_SearchChange);
    OnShow = Handler(this, &TF_PesquisaGlobal5::FormShow);
    Query->AfterOpen = [this](TDataSet *DataSet) { QueryAfterOpen(DataSet); };
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField, const TValoresParametros &parametros)
{
    QString ordem;
    if (!OrderField.trimmed().isEmpty()) {
        // The order field names a column of the caller's SQL: its name as the server gives it.
        PreparaConsulta(SQLPesquisa(SQL), parametros);
        // The probe needs only the column names, so LIMIT 0 keeps the server from sending rows.
        Query->SQL.Add(QStringLiteral("LIMIT 0"));
        Query->Open();
        const TField *campo = Query->FindField(OrderField.trimmed());
        // A name that matches no column is still used for the ordering, as typed but trimmed. With
        // a blank OrderField the probe is skipped and ordem stays empty.
        ordem = campo ? IdentificadorCampo(campo) : IdentificadorSQL(OrderField.trimmed());
    }
    // Prepared again from the caller's SQL, so the LIMIT 0 of the probe is not part of the list's
    // statement.
    PreparaConsulta(SQLPesquisa(SQL, ordem), parametros);
    Query->Open();
    const bool pesquisa = Style == pgWordSearch;
    Panel1->SetVisible(pesquisa);
    B_Localiza->SetVisible(pesquisa);
    Pesquisar1->SetEnabled(pesquisa);
    // Must be set before ShowModal, since FormShow reads it to choose between the text and the
    // grid.
    m_focaPesquisa = pesquisa;
    if (pesquisa)
        PreparaCampos(DefaultField, DefaultOperator, {kRowid}, true);
    QVariant resultado;
    if (ShowModal() == mrOk)
        resultado = ValorColuna(ResultField);
    Query->Close();
    return resultado;
}

void TF_PesquisaGlobal5::QueryAfterOpen(TDataSet *DataSet)
{
    // Field and grid column are looked up separately, and either may be absent: most queries
    // simply have no ROWID.
    if (TField *rowid = DataSet->FindField(kRowid))
        rowid->SetVisible(false);
    if (TColumn *coluna = DBGrid1->ColumnByFieldName(kRowid))
        coluna->SetVisible(false);
}

void TF_PesquisaGlobal5::FormShow(TObject *)
{
    if (m_focaPesquisa) {
        Foca(Word_Search);
        // The form is reused between calls, so a text left from the last search is selected and
        // the next key typed replaces it.
        Word_Search->SelectAll();
    } else {
        Foca(DBGrid1);
    }
}

void TF_PesquisaGlobal5::Word_SearchChange(TObject *)
{
    B_Localiza->SetEnabled(!Word_Search->Text().isEmpty());
}

void TF_PesquisaGlobal5::B_LocalizaClick(TObject *)
{
    if (!Pesquisa())
        return;
    // One row is accepted as if OK were clicked; several rows put the cursor on the first; none
    // leaves the dialog open for another text.
    if (Query->RecordCount() == 1)
        B_OK->Click();
    else if (!Query->IsEmpty())
        Query->First();
}

void TF_PesquisaGlobal5::Localizar1Click(TObject *)
{
    B_LocalizaClick(this);
    // After a single hit the dialog is already closing with a result, so the focus moves only
    // while it stays open.
    if (ModalResult() == mrNone)
        Foca(DBGrid1);
}
