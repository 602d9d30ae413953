/*
 * Edits the observation text of the documents selected in the console and writes it back to their
 * tables. A console button checks the selection, which ends in Abort when refused; abreObservacoes
 * then loads the first document's text into Q_Observacoes and shows the window modally over it. On
 * saving, the TIPO of the loaded row picks the table, the selection is obtained again through
 * F_eDoc, and grava updates its documents one by one. The query outlives each window, which is
 * created and freed per opening.
 */
#include "U_eDocObservacao.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_CTeTransmissao.h"
#include "U_eDoc.h"

#include <QHBoxLayout>
#include <QTextCursor>

QPointer<TF_eDocObservacao> F_eDocObservacao;

namespace {

// The observation query: at most one row per kind of document, with the id of its kind bound.
const char *const kObservacoes = R"SQL(
SELECT * FROM (SELECT 'ne' AS TIPO, E.OBSERVACOES_ADICIONAIS AS OBSERVACOES, E.ID_NOTA_FISCAL AS ID
                 FROM ERP_MAT.NOTA_ENTRADA E WHERE E.ID_NOTA_FISCAL = :ID_NOTA_FISCAL LIMIT 1) NE
UNION ALL
SELECT * FROM (SELECT 'ns', S.OBSERVACOES_CORPO, S.ID_NOTA_FISCAL
                 FROM ERP_MAT.NOTA_SAIDA S WHERE S.ID_NOTA_FISCAL = :ID_NOTA_FISCAL LIMIT 1) NS
UNION ALL
SELECT * FROM (SELECT 'ct', C.OBSERVACOES_GERAIS, C.ID_CTE
                 FROM ERP_FIS.CTE C WHERE C.ID_CTE = :ID_CTE LIMIT 1) CT
UNION ALL
SELECT * FROM (SELECT 'mdf', M.INFORMACAO_COMPLEMENTAR, M.ID_MDFE
                 FROM ERP_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE LIMIT 1) MD)SQL";

}  // namespace

// ---- the console's side ------------------------------------------------------------------------

void TF_eDoc::btnObservacoesRomaneioClick(TObject *) { observacoes(); }
void TF_eDoc::btnObservacoesCompraGadoClick(TObject *) { observacoes(); }

// Compares the rows not in typing with the cancelled ones, so any excess is in another situation.
// With D, C and A the counts are 2 and 1 and the selection is refused; with D and C they are 1 and
// 1 and it passes. The walk ends past the last row, so the caller must call First again.
void TF_eDoc::verificaSelecaoObservacoes(TQuery *query)
{
    int total = 0, naoDigitacao = 0, canceladas = 0;
    for (query->First(); !query->Eof(); query->Next()) {
        ++total;
        const QString s = query->FieldByName(QStringLiteral("SITUACAO"))->AsString();
        if (s != QLatin1String("D"))
            ++naoDigitacao;
        if (s == QLatin1String("C"))
            ++canceladas;
    }
    // Needed apart from the test below, which an empty selection would pass with both counts at
    // zero.
    if (total == 0) {
        MessageDlg(QStringLiteral("Selecione uma nota para prosseguir!"), mtWarning, {mbOK});
        Abort();
    }
    // All in typing, or cancelled ones (read only); an authorised invoice among them is refused:
    // the observations of an authorised document are not changed.
    if (naoDigitacao > canceladas) {
        MessageDlg(QStringLiteral("Somente é permitido alterar observações de notas fiscais em digitaçao!"), mtWarning, {mbOK});
        Abort();
    }
}

// Stricter than the invoice check: a cancelled MDF-e is refused too, so the window needs no
// read-only case for this kind.
void TF_eDoc::verificaSelecaoObservacoesMDFe(TQuery *query)
{
    if (query->IsEmpty()) {
        MessageDlg(QStringLiteral("Selecione um mdfe para prosseguir!"), mtWarning, {mbOK});
        Abort();
    }
    for (query->First(); !query->Eof(); query->Next())
        if (query->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("D")) {
            MessageDlg(QStringLiteral("Somente é permitido alterar observações de MDFe em digitaçao!"), mtWarning, {mbOK});
            Abort();
        }
}

void TF_eDoc::observacoes()
{
    TQuery *notas = selecionarNFe();
    verificaSelecaoObservacoes(notas);
    notas->First();
    // Only the first invoice's text is loaded, although saving applies the edited text to the
    // whole selection.
    abreObservacoes(notas->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt(), 0);
}

void TF_eDoc::btnObservacaoMDFeClick(TObject *)
{
    TQuery *mdfe = selecionarMDFe();
    verificaSelecaoObservacoesMDFe(mdfe);
    mdfe->First();
    abreObservacoes(0, mdfe->FieldByName(QStringLiteral("ID_MDFE"))->AsLargeInt());
}

void TF_eDoc::abreObservacoes(qint64 id_nota_fiscal, qint64 id_mdfe, qint64 id_cte)
{
    if (!Q_Observacoes) {
        Q_Observacoes = new TQuery(QStringLiteral("Q_Observacoes"));
        // The column names of a UNION ALL come from its first branch, so the row answers to TIPO
        // and OBSERVACOES whatever its kind.
        Q_Observacoes->SQL.SetText(QString::fromUtf8(kObservacoes));
        Q_Observacoes->SetCachedUpdates(true);
        DS_Observacoes = new TDataSource(Q_Observacoes);
        TQuery *q = Q_Observacoes;
        TDataSource *ds = DS_Observacoes;
        // The lambda captures copies of the pointers because destroyed is emitted from ~QObject,
        // when the members of TF_eDoc no longer exist. The data source goes before the query it
        // was built on.
        connect(this, &QObject::destroyed, [q, ds] {
            delete ds;
            delete q;
        });
    }
    Q_Observacoes->Close();
    Q_Observacoes->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsLargeInt(id_nota_fiscal);
    Q_Observacoes->ParamByName(QStringLiteral("ID_MDFE"))->SetAsLargeInt(id_mdfe);
    Q_Observacoes->ParamByName(QStringLiteral("ID_CTE"))->SetAsLargeInt(id_cte);
    Q_Observacoes->Open();
    F_eDocObservacao = CreateForm<TF_eDocObservacao>(this, DS_Observacoes);
    // A cancelled invoice first in the selection: its text is shown, not changed.
    TQuery *notas = id_nota_fiscal ? Q_NFeSelecionada : nullptr;
    // SomenteLeitura must be set before ShowModal, since FormShow applies it to the memo and the
    // button. For an MDF-e id_nota_fiscal is 0, notas is null and the flag stays false.
    if (notas) {
        notas->First();
        F_eDocObservacao->SomenteLeitura = notas->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("C");
    }
    F_eDocObservacao->ShowModal();
    F_eDocObservacao->Free();
}

// ---- the window --------------------------------------------------------------------------------

TF_eDocObservacao::TF_eDocObservacao(QObject *AOwner, TDataSource *DS_Observacoes)
    : TF_DetailGrid5(AOwner), m_fonte(DS_Observacoes)
{
    SetName(QStringLiteral("F_eDocObservacao"));
    SetCaption(QStringLiteral("Observações"));
    Label1 = new TLabel(this, QStringLiteral("Label1"), QStringLiteral("Observações"));
    DBMemo1 = new TDBMemo(this, QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(DS_Observacoes);
    DBMemo1->SetDataField(QStringLiteral("OBSERVACOES"));
    ClientLayout()->addWidget(Label1);
    ClientLayout()->addWidget(DBMemo1, 1);
    FirstTabField = DBMemo1;
    B_Novo->SetVisible(false);
    resize(600, 360);
}

void TF_eDocObservacao::FormShow(TObject *Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    DBMemo1->SetReadOnly(SomenteLeitura);
    B_Grava->SetEnabled(!SomenteLeitura);
    // textCursor returns a copy, so moving it does not affect the memo until setTextCursor hands
    // it back.
    QTextCursor c = DBMemo1->textCursor();
    c.movePosition(QTextCursor::End);
    DBMemo1->setTextCursor(c);
}

void TF_eDocObservacao::B_GravaClick(TObject *)
{
    // The destructor closes the window however the handler is left: after writing, after a No to
    // the question, or when an exception passes through.
    struct Fecha {
        TF_eDocObservacao *f;
        ~Fecha() { f->Close(); }
    } fecha{this};
    if (!SomenteLeitura)
        gravaObservacoes();
}

void TF_eDocObservacao::gravaObservacoes()
{
    if (!m_fonte || !m_fonte->DataSet())
        return;
    TQuery *q = static_cast<TQuery *>(m_fonte->DataSet());
    // An empty result gives an empty tipo, which takes the last branch together with 'ns'.
    const QString tipo = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("TIPO"))->AsString();
    if (tipo == QLatin1String("ne"))
        gravarObservacaoEntrada(F_eDoc->selecionarNFe());
    else if (tipo == QLatin1String("ct"))
        gravarObservacaoCTe(edoc::TControleCTe::De(*F_eDoc).selecionarCTe());
    else if (tipo == QLatin1String("mdf"))
        gravarObservacaoMDFe(F_eDoc->selecionarMDFe());
    else
        gravarObservacaoSaida(F_eDoc->selecionarNFe());
}

void TF_eDocObservacao::grava(TQuery *documentos, const char *campoId, const QString &sql, const QString &pergunta)
{
    // A single document is written without a question. With several, No is the default button, and
    // any answer but Yes returns before the transaction starts, so none is held open while the
    // dialog waits.
    if (documentos->RecordCount() > 1
        && MessageBox(pergunta, QStringLiteral("Atenção"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    // toPlainText separates lines with a bare \n, while the text is stored with \r\n: "a\nb"
    // becomes "a\r\nb".
    QString texto = DBMemo1->toPlainText();
    texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    TTransactionScope transacao(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    try {
        for (documentos->First(); !documentos->Eof(); documentos->Next()) {
            TQuery q;
            q.SQL.SetText(sql);
            q.ParamByName(QStringLiteral("OBSERVACOES"))->SetAsString(texto);
            q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(documentos->FieldByName(QString::fromLatin1(campoId))->AsLargeInt());
            q.ExecSQL();
        }
        transacao.Commit();
    } catch (const Exception &e) {
        // A failure on one row also undoes the updates already made to the rows before it; the
        // error is shown and not passed on.
        transacao.Rollback();
        MessageDlg(QStringLiteral("Problemas ao gravar Observações!\r") + e.Message(), mtError, {mbOK});
    }
}

// The column written here and in the three methods below must stay the one kObservacoes reads for
// the same kind, or the window would reopen with a text other than the one saved.
void TF_eDocObservacao::gravarObservacaoSaida(TQuery *Q_Notas)
{
    grava(Q_Notas, "ID_NOTA_FISCAL",
          QStringLiteral("UPDATE ERP_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :OBSERVACOES WHERE ID_NOTA_FISCAL = :ID"),
          QStringLiteral("Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas NFe´s "
                         "selecionadas.\rCofirma a operação?"));
}

void TF_eDocObservacao::gravarObservacaoEntrada(TQuery *Q_Notas)
{
    grava(Q_Notas, "ID_NOTA_FISCAL",
          QStringLiteral("UPDATE ERP_MAT.NOTA_ENTRADA SET OBSERVACOES_ADICIONAIS = :OBSERVACOES WHERE ID_NOTA_FISCAL = :ID"),
          QStringLiteral("Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas NFe´s "
                         "selecionadas.\rCofirma a operação?"));
}

void TF_eDocObservacao::gravarObservacaoMDFe(TQuery *Q_MDFe)
{
    grava(Q_MDFe, "ID_MDFE",
          QStringLiteral("UPDATE ERP_FIS.MDFE SET INFORMACAO_COMPLEMENTAR = :OBSERVACOES WHERE ID_MDFE = :ID"),
          QStringLiteral("Atenção! Existe mais de uma MDFe selecionada. Esta observação será aplicada em todas MDFe´s "
                         "selecionadas.\rCofirma a operação?"));
}

// campoId is looked up in the selection, so the query from TControleCTe must carry an ID_CTE
// field.
void TF_eDocObservacao::gravarObservacaoCTe(TQuery *Q_Notas)
{
    grava(Q_Notas, "ID_CTE",
          QStringLiteral("UPDATE ERP_FIS.CTE SET OBSERVACOES_GERAIS = :OBSERVACOES WHERE ID_CTE = :ID"),
          QStringLiteral("Atenção! Existe mais de uma CTe selecionada. Esta observação será aplicada em todas CTe´s "
                         "selecionadas.\rCofirma a operação?"));
}
