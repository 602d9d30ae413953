/*
 * Builds the attachments tab of an incoming invoice's editor and runs its list: one query shows
 * the invoice's own files together with those of its payable titles, and an update object writes
 * back the invoice's own. The buttons and a double click save the invoice's header first if it is
 * being edited, hand the query to a detail form, then reread the list. Moving through the rows
 * enables or disables the buttons by the invoice's situation and the row's kind. The editor
 * supplies the invoice's key and its header query, so it must outlive this object.
 */
#include "AnexosNotaEditor.h"

#include "AnexosTitulo.h"
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_Titulo_Pagar_Detalhe_Anexos.h"
#include "U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

#include <QBoxLayout>

TAnexosNotaEditor::TAnexosNotaEditor(TF_Nota_Entrada_Detalhe_Novo *ed) : QObject(ed), m_ed(ed)
{
    TabSheetAnexos = new TTabSheet(ed->PageControl1, QStringLiteral("TabSheetAnexos"), QStringLiteral("Ane&xos"));
    auto *v = new QVBoxLayout(TabSheetAnexos);
    auto *b = new QHBoxLayout;
    BotaoNaBarra(B_AdicionaAnexos, TabSheetAnexos, b, "B_AdicionaAnexos", "Adiciona", "Adiciona Anexo");
    BotaoNaBarra(B_ModificaAnexos, TabSheetAnexos, b, "B_ModificaAnexos", "Modifica", "Modifica Anexo");
    BotaoNaBarra(B_ExcluiAnexos, TabSheetAnexos, b, "B_ExcluiAnexos", "Exclui", "Exclui Anexo");
    BotaoNaBarra(B_AbreAnexo, TabSheetAnexos, b, "B_AbreAnexo", "Abrir", "Abre o arquivo");
    b->addStretch();
    v->addLayout(b);
    // The invoice's own files (N) and those of its payable titles (T): its own (unless a cattle
    // settlement pays them), those it has a part of, and those of the settlements that include it.
    Q_NotaEntradaAnexos.SetName(QStringLiteral("Q_NotaEntradaAnexos"));
    Q_NotaEntradaAnexos.SQL.SetText(SqlAnexosNotaEntrada());
    // Changes are held in the dataset and written through the statements below, since a list
    // joined from several sources has no single table to write to.
    Q_NotaEntradaAnexos.SetCachedUpdates(true);
    Upd_NotaEntradaAnexos.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_mat.nota_entrada_anexos (id_nota_entrada_anexos, sequencial_nota_entrada, descricao, nome_arquivo,\n"
        "       arquivo) VALUES (:ID_NOTA_ENTRADA_ANEXOS, :SEQUENCIAL_NOTA_ENTRADA, :DESCRICAO, :NOME_ARQUIVO, :ARQUIVO)"));
    // A modification without a newly chosen file keeps the stored bytes.
    Upd_NotaEntradaAnexos.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_mat.nota_entrada_anexos SET descricao = :DESCRICAO, nome_arquivo = :NOME_ARQUIVO,\n"
        "       arquivo = coalesce(:ARQUIVO, arquivo) WHERE id_nota_entrada_anexos = :OLD_ID_NOTA_ENTRADA_ANEXOS"));
    // The three statements touch the invoice's own table alone, so a title's row (T) must not
    // reach them: HabilitaBotoes keeps Modifica and Exclui off for it.
    Upd_NotaEntradaAnexos.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_mat.nota_entrada_anexos WHERE id_nota_entrada_anexos = :OLD_ID_NOTA_ENTRADA_ANEXOS"));
    Q_NotaEntradaAnexos.SetUpdateObject(&Upd_NotaEntradaAnexos);
    // A new row takes one sequence number for both keys: if it is 57, ID_NOTA_ENTRADA_ANEXOS
    // carries 57 to the statements above and ID_ANEXO gives 57 to AbreArquivoAtual.
    Q_NotaEntradaAnexos.AfterInsert = [this](TDataSet *d) {
        const qint64 id = ProximoSequencial(QStringLiteral("erp_mat.sq_nota_entrada_anexos"));
        d->FieldByName(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"))->SetAsLargeInt(id);
        d->FieldByName(QStringLiteral("ID_ANEXO"))->SetAsLargeInt(id);
        d->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(
            m_ed->Chave());
        // TIPO and ORIGEM are not in the INSERT; they make the new row look like a reread one, so
        // that it counts as the invoice's own.
        d->FieldByName(QStringLiteral("TIPO"))->SetAsString(QStringLiteral("N"));
        d->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("Nota Entrada"));
    };
    DS_NotaEntradaAnexos.SetDataSet(&Q_NotaEntradaAnexos);
    // The buttons depend on the current row's TIPO, so they are worked out again whenever the data
    // source reports a change.
    DS_NotaEntradaAnexos.OnDataChange = [this](TDataSource *, TField *) { HabilitaBotoes(); };
    cxGridAnexos = new TDBGrid(TabSheetAnexos, QStringLiteral("cxGridAnexos"));
    cxGridAnexos->SetDataSource(&DS_NotaEntradaAnexos);
    cxGridAnexos->SetReadOnly(true);
    cxGridAnexos->AddColumn(QStringLiteral("ORIGEM"), QStringLiteral("Origem"));
    cxGridAnexos->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"));
    cxGridAnexos->AddColumn(QStringLiteral("NOME_ARQUIVO"), QStringLiteral("Arquivo"));
    m_grade = cxGridAnexos;
    v->addWidget(cxGridAnexos, 1);
    F_Anexos = CreateForm<TF_Titulo_Pagar_Detalhe_Anexos>(ed, &DS_NotaEntradaAnexos);
    F_Anexos->SetCaption(QStringLiteral("Detalhes Anexos"));
    Q_NotaEntradaAnexos.BeforePost = [this](TDataSet *d) { F_Anexos->AnexosBeforePost(d); };
    Q_NotaEntradaAnexos.AfterPost = [this](TDataSet *d) { F_Anexos->AnexosAfterPost(d); };
    B_AdicionaAnexos->OnClick = [this](TObject *) { B_AdicionaAnexosClick(); };
    B_ModificaAnexos->OnClick = [this](TObject *) { B_ModificaAnexosClick(); };
    B_ExcluiAnexos->OnClick = [this](TObject *) { B_ExcluiAnexosClick(); };
    B_AbreAnexo->OnClick = [this](TObject *) { AbreArquivoAtual(); };
    // On a row that cannot be modified, a double click opens its file instead of doing nothing.
    cxGridAnexos->OnDblClick = [this](TObject *) {
        if (B_ModificaAnexos->isEnabled())
            B_ModificaAnexosClick();
        else
            AbreArquivoAtual();
    };
}

TAnexosNotaEditor::~TAnexosNotaEditor()
{
    // The grid hangs from the tab sheet while its data source is a member here, so the grid must
    // let go of it before the members are destroyed.
    if (m_grade)
        m_grade->SetDataSource(nullptr);
    if (F_Anexos)
        F_Anexos->Free();
}

void TAnexosNotaEditor::AbreAnexos()
{
    // The query is closed before its parameter changes, so that opening it runs again with the
    // editor's present key.
    Q_NotaEntradaAnexos.Close();
    Q_NotaEntradaAnexos.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsLargeInt(m_ed->Chave());
    Q_NotaEntradaAnexos.Open();
    HabilitaBotoes();
}

// Adding needs an invoice whose SITUACAO is not F, C or R; modifying and excluding also need a
// current row of TIPO N. With SITUACAO F, only Abrir can be on; with a free invoice on a T row,
// Adiciona and Abrir are on. Without a header row the buttons stay as they were.
void TAnexosNotaEditor::HabilitaBotoes()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    if (!h.Active() || h.IsEmpty())
        return;
    const QString s = h.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    const bool livre = s != QLatin1String("F") && s != QLatin1String("C") && s != QLatin1String("R");
    const bool propria = Q_NotaEntradaAnexos.Active() && !Q_NotaEntradaAnexos.IsEmpty() &&
                         Q_NotaEntradaAnexos.FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("N");
    B_AdicionaAnexos->SetEnabled(livre);
    B_ModificaAnexos->SetEnabled(livre && propria);
    B_ExcluiAnexos->SetEnabled(livre && propria);
    B_AbreAnexo->SetEnabled(Q_NotaEntradaAnexos.Active() && !Q_NotaEntradaAnexos.IsEmpty());
}

void TAnexosNotaEditor::SalvaCabecalho()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    // A header not being edited is left alone. After Grava it goes back to editing if the save
    // ended that state, so the clerk can carry on in the editor.
    if (h.State() == dsEdit || h.State() == dsInsert) {
        m_ed->Grava();
        if (h.State() != dsEdit && h.State() != dsInsert)
            h.Edit();
    }
}

void TAnexosNotaEditor::B_AdicionaAnexosClick()
{
    // The handler can be reached by a plain call, which a disabled button does not stop, so it
    // tests the button itself.
    if (!B_AdicionaAnexos->isEnabled())
        return;
    SalvaCabecalho();
    F_Anexos->NovoRegistro(&Q_NotaEntradaAnexos);
    // The list is reread whatever came of the detail form, whose result is not looked at here.
    AbreAnexos();
}

void TAnexosNotaEditor::B_ModificaAnexosClick()
{
    if (!B_ModificaAnexos->isEnabled())
        return;
    SalvaCabecalho();
    F_Anexos->AlteraRegistro(&Q_NotaEntradaAnexos);
    AbreAnexos();
}

void TAnexosNotaEditor::B_ExcluiAnexosClick()
{
    if (!B_ExcluiAnexos->isEnabled())
        return;
    SalvaCabecalho();
    F_Anexos->ExcluiRegistro(&Q_NotaEntradaAnexos, true, 0);
    AbreAnexos();
}

// Opens the current row's file whatever the invoice's situation, and returns an empty string when
// the list is closed or has no rows.
QString TAnexosNotaEditor::AbreArquivoAtual()
{
    if (!Q_NotaEntradaAnexos.Active() || Q_NotaEntradaAnexos.IsEmpty())
        return {};
    // The number alone does not tell which kind of attachment it belongs to, so the second
    // argument does: true for N, false for a title's file.
    return AbreAnexoConfirmando(Q_NotaEntradaAnexos.FieldByName(QStringLiteral("ID_ANEXO"))->AsLargeInt(),
                                Q_NotaEntradaAnexos.FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("N"),
                                Q_NotaEntradaAnexos.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString());
}
