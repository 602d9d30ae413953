/*
 * Edits how an invoice's value is spread over commitments, cost objects and ledger accounts.
 * TDistribuicaoCustoEditor owns the cached query, its grid and toolbar, and opens the line dialog
 * on the same data source; the query's BeforePost validates each row, and AbreDistribuicao rereads
 * rows, totals and buttons after every action. A setting for a unified chart of accounts switches
 * both classes between two modes: unified, where the commitment code is itself an account number,
 * and separate, where the account is proposed from the commitment. The same editor also serves the
 * invoice's own commitment and cost object, and checks the allocation by item.
 */
#include "DistribuicaoCustoEditor.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal.h"
#include "VencimentosEditor.h"

#include <QBoxLayout>
#include <QFormLayout>

using namespace notaentrada;

namespace {

// These three read the header at each call, so their answers follow the invoice current in the
// editor.
qint64 Nota(TF_Nota_Entrada_Detalhe_Novo *ed) { return ed->Chave(); }
qint64 Empresa(TF_Nota_Entrada_Detalhe_Novo *ed) { return ed->H("CODIGO_EMPRESA")->AsLargeInt(); }
QString Situacao(TF_Nota_Entrada_Detalhe_Novo *ed) { return ed->H("SITUACAO")->AsString(); }

// The header row in edit (or insert), so a field of the distribution can be set on it.
bool EmEdicao(const TQuery &h) { return h.State() == dsEdit || h.State() == dsInsert; }
void EditaCabecalho(TQuery &h)
{
    // A row already in edit or insert is left as it is, so pending values and the insert state
    // survive.
    if (!EmEdicao(h))
        h.Edit();
}

// These codes make the dialog's fields read-only and block adding and deleting. Some steps test
// "F" alone and HabilitaBotoes adds "O", so a new code has to be weighed at each of those places
// too.
bool EncerradaSituacao(const QString &s)
{
    return s == QLatin1String("C") || s == QLatin1String("F") || s == QLatin1String("R");
}

// Runs a query and answers the first column of its first row, or an invalid QVariant when there is
// no row. Callers use that with SELECT 1 as an existence test. A parameter the text does not
// contain is skipped, so a caller may pass more names than one variant of the SQL uses.
QVariant Primeiro(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> ps)
{
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[n, v] : ps)
        if (TParam *p = q.Params.FindParam(QString::fromLatin1(n)))
            p->SetAsVariant(v);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields[0]->AsVariant();
}

// Blank or whitespace-only text counts as null, so a field the user emptied compares and binds
// like one that was never filled.
QVariant Nulo(TField *f) { return f->IsNull() || f->AsString().trimmed().isEmpty() ? QVariant() : f->AsVariant(); }

// Skips a widget that is hidden or disabled; the cost object and account fields may be either,
// depending on mode and account.
void Foca(QWidget *w)
{
    if (w && w->isVisible() && w->isEnabled())
        w->setFocus();
}

// The lookup dialog on `sql` (parameters :EMPRESA, :NOTA, :USUARIO, :E, :CC when present);
// answers the first column of the choice.
QVariant Pesquisa(const QString &sql, qint64 empresa, qint64 nota, const QVariant &empenho = {},
                  const QVariant &conta = {})
{
    // The lookup form is shared, so its SQL is replaced on each use. The text has to be set before
    // the parameters are looked up, because they are searched by name in the new statement.
    F_PesquisaGlobal->Query->SQL.SetText(sql);
    for (const auto &[n, v] : std::initializer_list<std::pair<const char *, QVariant>>{
             {"EMPRESA", empresa}, {"NOTA", nota}, {"USUARIO", UsuarioDistribuicao()}, {"E", empenho}, {"CC", conta}})
        if (TParam *p = F_PesquisaGlobal->Query->Params.FindParam(QString::fromLatin1(n)))
            p->SetAsVariant(v);
    // The callers' statements put the value they want back in column one and carry a :WordSearch
    // placeholder, which is not among the names bound above.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

// The commitments a row may use.
QString SqlEmpenhosValidos(bool unificado, int referenciada)
{
    // The text stops inside the WHERE clause, so callers can append another AND condition or wrap
    // the whole in a subquery. Adding an ORDER BY here would break both uses.
    QString s = QStringLiteral(
        "SELECT e.codigo_empenho, e.descricao FROM erp_ger.empenho e\n"
        "  JOIN erp_ger.grupo_empenho g ON g.codigo_grupo_empenho = e.codigo_grupo_empenho AND g.tipo IN ('D', 'I')\n"
        " WHERE e.ativo = 1 AND e.tipo_empenho_financeiro = 1\n");
    // In unified mode a commitment is valid when an account with the same number fits the invoice.
    // In separate mode it needs a link to the company through a cost object the user may use.
    if (unificado)
        s += QStringLiteral("   AND EXISTS (SELECT 1 FROM erp_fis.conta_contabil cc WHERE cc.conta = e.codigo_empenho AND ") +
             CondicaoContaDaNota(QStringLiteral("cc"), referenciada) + QStringLiteral(")\n");
    else
        s += QStringLiteral("   AND EXISTS (SELECT 1 FROM erp_ger.empenho_conta ec WHERE ec.codigo_empenho = e.codigo_empenho\n"
                            "                  AND ec.codigo_empresa = :EMPRESA AND ") +
             CondicaoObjetoDoUsuario(QStringLiteral("ec.codigo_objeto_custo")) + QStringLiteral(")\n");
    return s;
}

// The employee row of the user: whether it exists and the two distribution rights.
struct DireitosDistribuicao {
    // The defaults stand when the user has no employee row: no rights at all.
    bool funcionario = false;
    int excluir = 0, alterarAprovados = 0;
};
// If several employees share the username, the lowest employee code decides. A null right reads as
// 0.
DireitosDistribuicao LeDireitos()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT coalesce(permite_excluir_distrib_fin, 0), coalesce(alterar_distribuicao, 0)\n"
                                 "  FROM erp_rh.funcionario WHERE username = :U ORDER BY codigo_funcionario LIMIT 1"));
    q.ParamByName(QStringLiteral("U"))->SetAsString(UsuarioDistribuicao());
    q.Open();
    DireitosDistribuicao d;
    if (!q.IsEmpty()) {
        d.funcionario = true;
        d.excluir = q.Fields[0]->AsInteger();
        d.alterarAprovados = q.Fields[1]->AsInteger();
    }
    return d;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The line dialog.

TF_Nota_Entrada_Detalhe_Custo_Novo::TF_Nota_Entrada_Detalhe_Custo_Novo(QObject *AOwner, TDataSource *ds,
                                                                       TF_Nota_Entrada_Detalhe_Novo *editor)
    : TF_DetailGrid2(AOwner), m_ed(editor)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Custo_Novo"));
    SetCaption(QStringLiteral("Detalhes Distribuição Financeira"));
    auto *f = new QFormLayout;
    // Builds one row of edit, lookup button and description, and stores the three widgets in the
    // members passed by reference. The description is bound to a field of the dataset, so it
    // changes when the exit methods write that field.
    auto campo = [&](TDBEdit *&e, TDBText *&t, TSpeedButton *&b, const char *nome, const char *dado, const char *texto,
                     const char *botao) -> QHBoxLayout * {
        auto *l = new QHBoxLayout;
        e = new TDBEdit(this, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(dado));
        e->setMaximumWidth(120);
        l->addWidget(e);
        b = new TSpeedButton(this, QString::fromLatin1(botao));
        b->SetCaption(QStringLiteral("..."));
        e->SetLookupButton(b);
        l->addWidget(b);
        t = new TDBText(this, QString());
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(texto));
        l->addWidget(t, 1);
        return l;
    };
    lbEmpenho = new TLabel(this, QStringLiteral("lbEmpenho"), QStringLiteral("Empenho"));
    f->addRow(lbEmpenho, campo(DBEdit_Empenho, DBText_Empenho, b_empenho, "DBEdit_Empenho", "CODIGO_EMPENHO",
                               "DESCRICAO_EMPENHO", "b_empenho"));
    f->addRow(new TLabel(this, QString(), QStringLiteral("Objeto Custo")),
              campo(DBEdit_ObjetoCusto, DBText_ObjetoCusto, b_objeto_custo, "DBEdit_ObjetoCusto", "CODIGO_OBJETO_CUSTO",
                    "DESCRICAO_OBJETO_CUSTO", "b_objeto_custo"));
    // The account row sits in a widget of its own so that FormShow can hide edit, button and
    // description in one call; a bare layout has no visibility.
    pnConta = new QWidget(this);
    pnConta->setLayout(campo(DBEdit_Conta, DBText_Conta, b_conta, "DBEdit_Conta", "CONTA", "DESCRICAO_CONTA_CONTABIL", "b_conta"));
    pnConta->layout()->setContentsMargins(0, 0, 0, 0);
    lbConta = new TLabel(this, QStringLiteral("lbConta"), QStringLiteral("Conta Contábil"));
    f->addRow(lbConta, pnConta);
    DBEdit_Valor = new TDBEdit(this, QStringLiteral("DBEdit_Valor"));
    DBEdit_Valor->SetDataSource(ds);
    DBEdit_Valor->SetDataField(QStringLiteral("VALOR"));
    DBEdit_Valor->setMaximumWidth(140);
    f->addRow(new TLabel(this, QString(), QStringLiteral("Valor")), DBEdit_Valor);
    auto *totais = new QHBoxLayout;
    lbDistribuido = new TLabel(this, QStringLiteral("lbDistribuido"), QString());
    lbADistribuir = new TLabel(this, QStringLiteral("lbADistribuir"), QString());
    totais->addWidget(lbDistribuido);
    totais->addStretch();
    totais->addWidget(lbADistribuir);
    f->addRow(totais);
    ClientLayout()->addLayout(f);
    FirstTabField = DBEdit_Valor;
    // The bool answered by the exit methods is dropped here. They show their own message and put
    // the focus back themselves.
    DBEdit_Empenho->OnExit = [this](TObject *) { DBEdit_EmpenhoExit(); };
    DBEdit_ObjetoCusto->OnExit = [this](TObject *) { DBEdit_ObjetoCustoExit(); };
    DBEdit_Conta->OnExit = [this](TObject *) { DBEdit_ContaExit(); };
    b_empenho->OnClick = [this](TObject *) { b_empenhoClick(); };
    b_objeto_custo->OnClick = [this](TObject *) { b_objeto_custoClick(); };
    b_conta->OnClick = [this](TObject *) { b_contaClick(); };
    resize(620, 230);
}

bool TF_Nota_Entrada_Detalhe_Custo_Novo::encerrada() const { return EncerradaSituacao(Situacao(m_ed)); }

// Tells whether the account and cost object may be derived again from the commitment. An inserted
// row qualifies; an edited one qualifies once its commitment differs from the one found when the
// form was shown. Opened with 100 and still at 100, the row keeps its stored account and cost
// object.
bool TF_Nota_Entrada_Detalhe_Custo_Novo::novaOuAlterada() const
{
    if (!MainTable)
        return false;
    if (MainTable->State() == dsInsert)
        return true;
    return MainTable->State() == dsEdit && Nulo(MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO"))) != EmpenhoEntrada;
}

// Gathers what the row validation needs to know about the invoice. The mode comes from the
// dialog's copy of the setting, which is read in FormShow, so BeforePost overwrites it with a
// fresh reading.
ContextoDistribuicao TF_Nota_Entrada_Detalhe_Custo_Novo::Contexto() const
{
    ContextoDistribuicao c;
    c.nota = Nota(m_ed);
    c.empresa = Empresa(m_ed);
    c.unificado = plano_contas_unificado == 1;
    // AbreDistribuicao keeps this value ready in the editor; it is looked up here while the editor
    // does not exist yet.
    c.referenciada = m_ed->DistribuicaoCusto ? m_ed->DistribuicaoCusto->referenciada : NotaReferenciada(c.nota);
    if (m_ed->DistribuicaoCusto)
        c.contaNota = m_ed->DistribuicaoCusto->ContaNota;
    return c;
}

// Just the invoice key is passed on, so the amount being typed in this dialog is not handed to the
// sum.
void TF_Nota_Entrada_Detalhe_Custo_Novo::AtualizaTotais()
{
    const TotalDistribuicao t = LeTotalDistribuicao(Nota(m_ed));
    lbDistribuido->SetCaption(QStringLiteral("Distribuído R$ ") + FormatCurr(QStringLiteral(",0.00"), t.distribuido));
    lbADistribuir->SetCaption(QStringLiteral("A Distribuir R$ ") + FormatCurr(QStringLiteral(",0.00"), t.aDistribuir()));
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::FormShow(TObject *Sender)
{
    TF_DetailGrid2::FormShow(Sender);
    // The opening buttons raise this flag so that the value field takes the focus on the first
    // display; later displays leave the focus alone.
    if (PrimeiraExibicao) {
        Foca(DBEdit_Valor);
        PrimeiraExibicao = false;
    }
    // Must be captured before verifica_conta_contabil runs below, because novaOuAlterada compares
    // the current commitment with it.
    EmpenhoEntrada = MainTable ? Nulo(MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO"))) : QVariant();
    const bool fechada = encerrada();
    for (TDBEdit *e : {DBEdit_Empenho, DBEdit_ObjetoCusto, DBEdit_Conta, DBEdit_Valor})
        e->SetReadOnly(fechada);
    // Read at each display and before its first use; the exit methods and lookups of this dialog
    // rely on this copy.
    plano_contas_unificado = RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    const bool unificado = plano_contas_unificado == 1;
    lbEmpenho->SetCaption(unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    pnConta->setVisible(!unificado);
    lbConta->setVisible(!unificado);
    // For an existing row the commitment still equals EmpenhoEntrada, so this call only enables or
    // locks the cost object and changes no data. An inserted row is handled when its fields are
    // left.
    if (unificado && MainTable && MainTable->State() == dsEdit)
        verifica_conta_contabil();
    // Narrower than the read-only test above, which also covers "C" and "R".
    const bool f = Situacao(m_ed) == QLatin1String("F");
    B_Novo->setEnabled(!f);
    B_Grava->setEnabled(!f);
    AtualizaTotais();
}

// Aligns account and cost object with the commitment under the unified chart. Data is written only
// when novaOuAlterada says so, but the cost object field is enabled or locked on every pass unless
// the invoice is closed.
void TF_Nota_Entrada_Detalhe_Custo_Novo::verifica_conta_contabil()
{
    if (!MainTable)
        return;
    const QVariant empenho = Nulo(MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO")));
    const PropriedadesConta p = LePropriedadesConta(empenho, Empresa(m_ed));
    if (encerrada())
        return;
    const bool muda = novaOuAlterada();
    // In unified mode the commitment code is the account number, so it is copied as text:
    // commitment 4101 gives account "4101", and an empty commitment empties the account.
    if (muda) {
        if (empenho.isNull())
            MainTable->FieldByName(QStringLiteral("CONTA"))->Clear();
        else
            MainTable->FieldByName(QStringLiteral("CONTA"))->SetAsString(empenho.toString());
    }
    TField *objeto = MainTable->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    TField *descricao = MainTable->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"));
    // Exactly one cost object leaves no choice, so it is filled in and locked. With a cost centre
    // and any other count, say 3, the user chooses. Without a cost centre the row takes no cost
    // object, so it is cleared and locked.
    if (p.possuiCentroCusto == 1 && p.possuiObjetoCusto == 1) {
        if (muda) {
            objeto->SetAsVariant(p.objetoCustoUnico);
            descricao->SetAsString(p.descricaoObjetoUnico);
        }
        DBEdit_ObjetoCusto->SetEnabled(false);
        b_objeto_custo->SetEnabled(false);
    } else if (p.possuiCentroCusto == 1) {
        DBEdit_ObjetoCusto->SetEnabled(true);
        b_objeto_custo->SetEnabled(true);
    } else {
        if (muda) {
            objeto->Clear();
            descricao->SetAsString(QString());
        }
        DBEdit_ObjetoCusto->SetEnabled(false);
        b_objeto_custo->SetEnabled(false);
    }
}

QString TF_Nota_Entrada_Detalhe_Custo_Novo::sqlEmpenhos() const
{
    return SqlEmpenhosValidos(plano_contas_unificado == 1, Contexto().referenciada);
}

// Builds the list of cost objects the row may use. As with the commitments, the text stays open
// inside its WHERE clause for callers to extend. The active flag is selected instead of filtered,
// which lets DBEdit_ObjetoCustoExit tell an inactive object from one that is not allowed.
QString TF_Nota_Entrada_Detalhe_Custo_Novo::sqlObjetos(const PropriedadesConta &p) const
{
    QString s = QStringLiteral("SELECT oc.codigo_objeto_custo, oc.descricao, oc.ativo FROM erp_ger.objeto_custo oc WHERE ") +
                CondicaoObjetoDoUsuario(QStringLiteral("oc.codigo_objeto_custo"));
    // In unified mode the list narrows to the account's linked objects only when there are
    // several; with 0 linked, any object allowed to the user remains. In separate mode the link
    // between commitment and company decides and `p` is not looked at.
    if (plano_contas_unificado == 1) {
        if (p.possuiObjetoCusto > 1)
            s += QStringLiteral("\n   AND oc.codigo_objeto_custo IN (SELECT x.codigo_objeto_custo FROM erp_fis.conta_contabil_objeto_custo x\n"
                                "        WHERE x.codigo_conta_contabil = :CC)");
    } else {
        s += QStringLiteral("\n   AND oc.codigo_objeto_custo IN (SELECT ec.codigo_objeto_custo FROM erp_ger.empenho_conta ec\n"
                            "        WHERE ec.codigo_empenho = :E AND ec.codigo_empresa = :EMPRESA)");
    }
    return s;
}

// Proposes an account for the row in separate mode, from commitment, company and cost object. It
// runs after either the commitment or the cost object is left, because the link needs both: with a
// null cost object the link matches nothing and only the other two sources can answer.
void TF_Nota_Entrada_Detalhe_Custo_Novo::propoeConta()
{
    TField *empenho = MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO"));
    const int referenciada = Contexto().referenciada;
    // The condition on the account is added only for an invoice that has related documents; for
    // others the proposal is not narrowed by it.
    const bool relacionados =
        !Primeiro(QStringLiteral("SELECT 1 FROM erp_mat.nota_entrada_documentos WHERE sequencial_nota_entrada = :NOTA LIMIT 1"),
                  {{"NOTA", Nota(m_ed)}})
             .isNull();
    const QString restricao =
        relacionados ? QStringLiteral(" AND ") + CondicaoContaDaNota(QStringLiteral("c"), referenciada) : QString();
    // The account named on the commitment, else the company's link for the cost object, else the
    // account whose number is the commitment code.
    const QVariant conta = Primeiro(
        QStringLiteral("SELECT c.conta FROM erp_fis.conta_contabil c, erp_ger.empenho e\n"
                       " WHERE e.codigo_empenho = :E AND (c.codigo_conta_contabil = e.codigo_conta_contabil\n"
                       "    OR (e.codigo_conta_contabil IS NULL AND c.codigo_conta_contabil IN (\n"
                       "        SELECT ec.codigo_conta_contabil FROM erp_ger.empenho_conta ec WHERE ec.codigo_empenho = :E\n"
                       "           AND ec.codigo_empresa = :EMPRESA AND ec.codigo_objeto_custo = :O))\n"
                       "    OR c.conta = e.codigo_empenho)") +
            restricao +
            QStringLiteral("\n ORDER BY CASE WHEN c.codigo_conta_contabil = e.codigo_conta_contabil THEN 0\n"
                           "               WHEN c.conta = e.codigo_empenho THEN 2 ELSE 1 END, c.codigo_conta_contabil LIMIT 1"),
        {{"E", Nulo(empenho)}, {"EMPRESA", Empresa(m_ed)}, {"O", Nulo(MainTable->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")))},
         {"NOTA", Nota(m_ed)}});
    // With no candidate the account already on the row stays as it is.
    if (conta.isNull())
        return;
    MainTable->FieldByName(QStringLiteral("CONTA"))->SetAsString(conta.toString());
    // Only the account number was set; this call resolves its key and description and checks that
    // the account is active.
    DBEdit_ContaExit();
}

bool TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit_EmpenhoExit()
{
    // Outside insert and edit there is nothing to validate and the fields must not be written, so
    // leaving the field just succeeds. The other two exit methods start with the same guard.
    if (!MainTable || (MainTable->State() != dsInsert && MainTable->State() != dsEdit))
        return true;
    TField *empenho = MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO"));
    if (Nulo(empenho).isNull() || !DBEdit_ObjetoCusto->isEnabled())
        return true;
    // The dependent fields are adjusted before the commitment itself is checked below, so a
    // refused commitment may already have changed the account.
    if (plano_contas_unificado == 1)
        verifica_conta_contabil();
    else
        propoeConta();
    // The first column of this statement is the code, not the description, so the result only
    // tells whether the commitment is among the valid ones. The description is read separately
    // below.
    const QVariant descricao = Primeiro(sqlEmpenhos() + QStringLiteral("   AND e.codigo_empenho = :ALVO"),
                                        {{"EMPRESA", Empresa(m_ed)}, {"NOTA", Nota(m_ed)}, {"USUARIO", UsuarioDistribuicao()},
                                         {"ALVO", empenho->AsVariant()}});
    if (descricao.isNull()) {
        MessageDlg(plano_contas_unificado == 1
                       ? QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como "
                                        "visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!")
                       : QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
                                        "ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!"),
                   mtWarning, {mbOK});
        Foca(DBEdit_Empenho);
        return false;
    }
    // Written into the joined column so that the label beside the field and the grid show it
    // without rereading the query.
    MainTable->FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))
        ->SetAsString(Primeiro(QStringLiteral("SELECT descricao FROM erp_ger.empenho WHERE codigo_empenho = :E"),
                               {{"E", empenho->AsVariant()}})
                          .toString());
    return true;
}

// Checks a typed or chosen cost object against the same list the lookup uses, then fills its
// description.
bool TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit_ObjetoCustoExit()
{
    if (!MainTable || (MainTable->State() != dsInsert && MainTable->State() != dsEdit))
        return true;
    TField *objeto = MainTable->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    if (Nulo(objeto).isNull() || !DBEdit_ObjetoCusto->isEnabled())
        return true;
    const QVariant empenho = Nulo(MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO")));
    // Stays at its defaults in separate mode, where sqlObjetos does not use it.
    PropriedadesConta p;
    if (plano_contas_unificado == 1) {
        // Runs before the check because it may replace the cost object on the row; :ALVO is taken
        // from the field afterwards.
        verifica_conta_contabil();
        p = LePropriedadesConta(empenho, Empresa(m_ed));
    }
    TQuery q;
    q.SQL.SetText(sqlObjetos(p) + QStringLiteral("\n   AND oc.codigo_objeto_custo = :ALVO"));
    // The statement has :CC or :E and :EMPRESA depending on the mode, so each name is bound only
    // where it occurs.
    for (const auto &[n, v] : std::initializer_list<std::pair<const char *, QVariant>>{
             {"USUARIO", UsuarioDistribuicao()}, {"CC", p.codigoContaContabil}, {"E", empenho}, {"EMPRESA", Empresa(m_ed)},
             {"ALVO", objeto->AsVariant()}})
        if (TParam *pr = q.Params.FindParam(QString::fromLatin1(n)))
            pr->SetAsVariant(v);
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!"), mtWarning, {mbOK});
        Foca(DBEdit_ObjetoCusto);
        return false;
    }
    // The row was found, so the object is permitted; this second refusal is about its active flag,
    // the third column of sqlObjetos.
    if (q.Fields[2]->AsInteger() != 1) {
        MessageDlg(QStringLiteral("Objeto de Custo não esta Ativo!!"), mtWarning, {mbOK});
        Foca(DBEdit_ObjetoCusto);
        return false;
    }
    MainTable->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->SetAsString(q.Fields[1]->AsString());
    // The company's link to an account depends on the cost object, so the account is proposed
    // again now that this one is known.
    if (plano_contas_unificado != 1)
        propoeConta();
    return true;
}

// Turns the account number typed into the key the row stores. CONTA is a column of the join and
// appears in neither the insert nor the update statement; what gets saved is
// CODIGO_CONTA_CONTABIL, set here together with the description.
bool TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit_ContaExit()
{
    if (!MainTable || (MainTable->State() != dsInsert && MainTable->State() != dsEdit))
        return true;
    TField *conta = MainTable->FieldByName(QStringLiteral("CONTA"));
    // An empty account is accepted here; BeforePost clears the key that goes with it.
    if (conta->AsString().trimmed().isEmpty())
        return true;
    bool ok = false;
    const qint64 numero = conta->AsString().trimmed().toLongLong(&ok);
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT c.codigo_conta_contabil, c.descricao FROM erp_fis.conta_contabil c\n"
                                 " WHERE c.conta = :C AND coalesce(c.ativa, 1) = 1 AND ") +
                  CondicaoContaDaNota(QStringLiteral("c"), 0) + QStringLiteral("\n ORDER BY (c.codigo_empresa = :EMPRESA) DESC LIMIT 1"));
    // The account is compared as a number. Text that is not one, such as "12.3", is replaced by -1
    // so that the search normally ends in the message below instead of a conversion error.
    q.ParamByName(QStringLiteral("C"))->SetAsVariant(ok ? QVariant(numero) : QVariant(-1));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(Empresa(m_ed));
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Conta contábil não cadastrada ou inativa!"), mtWarning, {mbOK});
        Foca(DBEdit_Conta);
        return false;
    }
    MainTable->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->SetAsVariant(q.Fields[0]->AsVariant());
    MainTable->FieldByName(QStringLiteral("DESCRICAO_CONTA_CONTABIL"))->SetAsString(q.Fields[1]->AsString());
    return true;
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_empenhoClick()
{
    if (!b_empenho->isEnabled() || !MainTable)
        return;
    const QString coluna = plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Código Empenho");
    // The commitment list is wrapped so its columns can get titles and a search filter. The arg
    // call applies to the first literal alone, so a percent sign in the appended SQL would not be
    // touched.
    const QVariant v = Pesquisa(QStringLiteral("SELECT x.codigo_empenho AS \"%1\", x.descricao AS \"Descrição\" FROM (\n").arg(coluna) +
                                    sqlEmpenhos() + QStringLiteral(") x WHERE upper(x.descricao) LIKE :WordSearch ORDER BY 2"),
                                Empresa(m_ed), Nota(m_ed));
    // Nothing chosen: the row keeps its commitment.
    if (v.isNull())
        return;
    MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsVariant(v);
    // A chosen code passes through the same checks and adjustments as a typed one.
    DBEdit_EmpenhoExit();
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_objeto_custoClick()
{
    if (!b_objeto_custo->isEnabled() || !MainTable)
        return;
    const QVariant empenho = Nulo(MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO")));
    PropriedadesConta p;
    // The account's properties must be current before the list is built, because they decide
    // whether it narrows to the linked objects.
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil();
        p = LePropriedadesConta(empenho, Empresa(m_ed));
    }
    // Inactive objects are left out of the choice here, while the exit method lets them through
    // its query in order to name the reason. The added condition relies on sqlObjetos ending
    // inside its WHERE clause.
    const QVariant v = Pesquisa(QStringLiteral("SELECT x.codigo_objeto_custo AS \"Código\", x.descricao AS \"Descrição\" FROM (\n") +
                                    sqlObjetos(p) +
                                    QStringLiteral("\n   AND oc.ativo = 1) x WHERE upper(x.descricao) LIKE :WordSearch ORDER BY 2"),
                                Empresa(m_ed), Nota(m_ed), empenho, p.codigoContaContabil);
    if (v.isNull())
        return;
    MainTable->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetAsVariant(v);
    DBEdit_ObjetoCustoExit();
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_contaClick()
{
    if (!b_conta->isEnabled() || !MainTable)
        return;
    // Answers the account number, the first column, and not the key; DBEdit_ContaExit finds the
    // key from it.
    const QVariant v = Pesquisa(QStringLiteral("SELECT c.conta AS \"Conta\", c.classificacao AS \"Classificação\",\n"
                                               "       c.descricao AS \"Descrição\" FROM erp_fis.conta_contabil c\n"
                                               " WHERE coalesce(c.ativa, 1) = 1 AND ") +
                                    CondicaoContaDaNota(QStringLiteral("c"), Contexto().referenciada) +
                                    QStringLiteral("\n   AND upper(coalesce(c.descricao, '')) LIKE :WordSearch ORDER BY c.classificacao"),
                                Empresa(m_ed), Nota(m_ed));
    if (v.isNull())
        return;
    MainTable->FieldByName(QStringLiteral("CONTA"))->SetAsString(v.toString());
    DBEdit_ContaExit();
}

// ---------------------------------------------------------------------------------------------
// The group of the tab "Financeiro" and the tab "Contábil".

TDistribuicaoCustoEditor::TDistribuicaoCustoEditor(TF_Nota_Entrada_Detalhe_Novo *ed) : QObject(ed), m_ed(ed)
{
    // The group belongs to the editor's tab while this object keeps the query and the data source
    // behind it, hence the detaching in the destructor. The handlers set below run later, when
    // F_Custo already exists, although it is created further down.
    gbDistribuicao = new TGroupBox(ed->TabSheetCusto, QStringLiteral("gbDistribuicao"), QStringLiteral(" Distribuição Financeira "));
    auto *v = new QVBoxLayout(gbDistribuicao);
    auto *barra = new QHBoxLayout;
    BotaoNaBarra(b_AdicionaCusto, gbDistribuicao, barra, "b_AdicionaCusto", "Adiciona", "Adiciona registro ");
    BotaoNaBarra(b_ModificaCusto, gbDistribuicao, barra, "b_ModificaCusto", "Modifica", "Modifica registro ");
    BotaoNaBarra(b_ExcluiCusto, gbDistribuicao, barra, "b_ExcluiCusto", "Exclui", "Exclui registro ");
    barra->addSpacing(12);
    barra->addWidget(new TLabel(gbDistribuicao, QString(), QStringLiteral("Tabela")));
    edtTabela = new TEdit(gbDistribuicao, QStringLiteral("edtTabela"));
    edtTabela->setMaximumWidth(70);
    barra->addWidget(edtTabela);
    b_tabela = new TSpeedButton(gbDistribuicao, QStringLiteral("b_tabela"));
    b_tabela->SetCaption(QStringLiteral("..."));
    edtTabela->SetLookupButton(b_tabela);
    barra->addWidget(b_tabela);
    lbTabela = new TLabel(gbDistribuicao, QStringLiteral("lbTabela"), QString());
    barra->addWidget(lbTabela);
    SpeedButton3 = new TSpeedButton(gbDistribuicao, QStringLiteral("SpeedButton3"));
    SpeedButton3->SetCaption(QStringLiteral("Aplicar"));
    SpeedButton3->SetHint(QStringLiteral("Inclui a Distribuição Financeira com base na Tabela"));
    barra->addWidget(SpeedButton3);
    barra->addStretch();
    v->addLayout(barra);

    Q_DistribuicaoCusto.SetName(QStringLiteral("Q_DistribuicaoCusto"));
    // Left joins keep a row visible when its commitment, cost object or account is missing. The
    // account number is cast to text because the dialog edits it as such.
    Q_DistribuicaoCusto.SQL.SetText(QStringLiteral(
        "SELECT c.id_nota_entrada_custo, c.sequencial_nota_entrada, c.codigo_empenho, c.codigo_objeto_custo,\n"
        "       c.codigo_conta_contabil, c.valor, c.origem, e.descricao AS descricao_empenho,\n"
        "       o.descricao AS descricao_objeto_custo, cc.descricao AS descricao_conta_contabil, cc.conta::varchar(20) AS conta\n"
        "  FROM erp_mat.nota_entrada_custo c\n"
        "  LEFT JOIN erp_ger.empenho e ON e.codigo_empenho = c.codigo_empenho\n"
        "  LEFT JOIN erp_ger.objeto_custo o ON o.codigo_objeto_custo = c.codigo_objeto_custo\n"
        "  LEFT JOIN erp_fis.conta_contabil cc ON cc.codigo_conta_contabil = c.codigo_conta_contabil\n"
        " WHERE c.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
        " ORDER BY c.id_nota_entrada_custo"));
    // With cached updates the changes to this joined result are written through the three
    // statements below, which name columns of nota_entrada_custo alone. A new stored column has to
    // be added to the select, the insert and the update.
    Q_DistribuicaoCusto.SetCachedUpdates(true);
    Upd_DistribuicaoCusto.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_mat.nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, codigo_empenho,\n"
        "       codigo_objeto_custo, codigo_conta_contabil, valor, origem)\n"
        "VALUES (:ID_NOTA_ENTRADA_CUSTO, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPENHO, :CODIGO_OBJETO_CUSTO,\n"
        "        :CODIGO_CONTA_CONTABIL, :VALOR, :ORIGEM)"));
    // The row is located by the key as it was read, which is what the OLD_ prefix asks for.
    Upd_DistribuicaoCusto.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_mat.nota_entrada_custo SET codigo_empenho = :CODIGO_EMPENHO, codigo_objeto_custo = :CODIGO_OBJETO_CUSTO,\n"
        "       codigo_conta_contabil = :CODIGO_CONTA_CONTABIL, valor = :VALOR, origem = :ORIGEM\n"
        " WHERE id_nota_entrada_custo = :OLD_ID_NOTA_ENTRADA_CUSTO"));
    Upd_DistribuicaoCusto.DeleteSQL.SetText(
        QStringLiteral("DELETE FROM erp_mat.nota_entrada_custo WHERE id_nota_entrada_custo = :OLD_ID_NOTA_ENTRADA_CUSTO"));
    Q_DistribuicaoCusto.SetUpdateObject(&Upd_DistribuicaoCusto);
    Q_DistribuicaoCusto.AfterOpen = [this](TDataSet *d) {
        if (TField *f = d->FindField(QStringLiteral("VALOR")))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
        // Half the tab, or as many rows as there are (up to 10), never less than 115 pixels.
        const int linhas = std::min(10, std::max(1, d->RecordCount()));
        // One row gives 90 + 22 = 112, raised to 115; two give 134; ten or more stop at 310. An
        // empty result takes half the tab's height instead, so the layout has room before anything
        // is entered.
        const int altura = std::max(115, 90 + 22 * linhas);
        gbDistribuicao->setMaximumHeight(d->IsEmpty() ? std::max(115, m_ed->TabSheetCusto->height() / 2) : altura);
    };
    // A new row is born with its key from the sequence, the invoice, origin "M" and, as its value,
    // whatever is still to be distributed, so accepting the proposal uses up the balance.
    Q_DistribuicaoCusto.AfterInsert = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("ID_NOTA_ENTRADA_CUSTO"))
            ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.sq_nota_entrada_custo")));
        d->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(Nota(m_ed));
        d->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("M"));
        d->FieldByName(QStringLiteral("VALOR"))->SetAsCurrency(LeTotalDistribuicao(Nota(m_ed)).aDistribuir());
    };
    // Last check before a row is posted, whichever way the post was started. It works from the
    // row's own values and from the dialog's context, and it also settles the account key to be
    // stored.
    Q_DistribuicaoCusto.BeforePost = [this](TDataSet *d) {
        LinhaDistribuicao l;
        l.empenho = Nulo(d->FieldByName(QStringLiteral("CODIGO_EMPENHO")));
        l.objetoCusto = Nulo(d->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")));
        l.conta = d->FieldByName(QStringLiteral("CONTA"))->AsString();
        ContextoDistribuicao c = F_Custo->Contexto();
        // The setting is read again because the dialog's copy dates from its last display.
        c.unificado = RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() == 1;
        QVariant chaveConta;
        if (const auto recusa = ValidaLinhaDistribuicao(c, l, chaveConta)) {
            MessageDlg(recusa->mensagem, recusa->tipo, {mbOK});
            if (recusa->campo == CampoDistribuicao::ObjetoCusto)
                Foca(F_Custo->DBEdit_ObjetoCusto);
            else if (recusa->campo == CampoDistribuicao::Conta)
                Foca(F_Custo->DBEdit_Conta);
            // Abort raises an exception, so the post does not go through and the row stays open
            // for correction. The message has already been shown.
            Abort();
        }
        // A key returned by the validation wins. Without one, an empty account also empties the
        // stored key, so an old key cannot remain behind a blank field; with account text present,
        // the key already on the row is kept.
        if (!chaveConta.isNull())
            d->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->SetAsVariant(chaveConta);
        else if (l.conta.trimmed().isEmpty())
            d->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Clear();
    };
    DS_DistribuicaoCusto.SetDataSet(&Q_DistribuicaoCusto);
    // A null field means that the row changed and not a single value, so the buttons are not
    // recomputed on every edited field.
    DS_DistribuicaoCusto.OnDataChange = [this](TDataSource *, TField *campo) {
        if (!campo)
            HabilitaBotoes();
    };
    view_DistribuicaoCusto = new TDBGrid(gbDistribuicao, QStringLiteral("view_DistribuicaoCusto"));
    view_DistribuicaoCusto->SetDataSource(&DS_DistribuicaoCusto);
    view_DistribuicaoCusto->SetReadOnly(true);
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"CODIGO_EMPENHO", "Empenho"}, {"DESCRICAO_EMPENHO", "Descrição"}, {"CODIGO_OBJETO_CUSTO", "Objeto Custo"},
             {"DESCRICAO_OBJETO_CUSTO", "Descrição Objeto"}, {"CONTA", "Conta Contábil"},
             {"DESCRICAO_CONTA_CONTABIL", "Descrição Conta"}, {"VALOR", "Valor"}})
        view_DistribuicaoCusto->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    // Kept for the destructor, which detaches the grid only if it still exists.
    m_grade = view_DistribuicaoCusto;
    v->addWidget(view_DistribuicaoCusto, 1);
    auto *totais = new QHBoxLayout;
    lbValorNota = new TLabel(gbDistribuicao, QStringLiteral("lbValorNota"), QString());
    lbDistribuido = new TLabel(gbDistribuicao, QStringLiteral("lbDistribuido"), QString());
    lbADistribuir = new TLabel(gbDistribuicao, QStringLiteral("lbADistribuir"), QString());
    totais->addStretch();
    for (TLabel *l : {lbValorNota, lbDistribuido, lbADistribuir})
        totais->addWidget(l);
    v->addLayout(totais);
    if (auto *layout = qobject_cast<QBoxLayout *>(ed->TabSheetCusto->layout()))
        layout->addWidget(gbDistribuicao, 1);

    // The dialog edits through this data source, so it has to be created after the source and be
    // freed before it.
    F_Custo = CreateForm<TF_Nota_Entrada_Detalhe_Custo_Novo>(ed, &DS_DistribuicaoCusto, ed);
    b_AdicionaCusto->OnClick = [this](TObject *) { b_AdicionaCustoClick(); };
    b_ModificaCusto->OnClick = [this](TObject *) { b_ModificaCustoClick(); };
    b_ExcluiCusto->OnClick = [this](TObject *) { b_ExcluiCustoClick(); };
    SpeedButton3->OnClick = [this](TObject *) { SpeedButton3Click(); };
    b_tabela->OnClick = [this](TObject *) { b_tabelaClick(); };
    edtTabela->OnExit = [this](TObject *) { edtTabelaExit(); };
    // A double click goes through the same refusals as the button.
    view_DistribuicaoCusto->OnDblClick = [this](TObject *) { b_ModificaCustoClick(); };

    // Tab "Contábil": lookups and descriptions beside the invoice's commitment and cost object.
    auto *contabil = qobject_cast<QBoxLayout *>(ed->tbsContabil->layout());
    // Puts a lookup button and a description after an existing field of the tab. Both are inserted
    // at i + 1, the description first, so the button ends up between them: with the field at 2,
    // the description lands at 3 and is pushed to 4 by the button.
    auto botao = [&](TSpeedButton *&b, const char *nome, TDBEdit *campo, TLabel *&descricao) {
        b = new TSpeedButton(ed->tbsContabil, QString::fromLatin1(nome));
        b->SetCaption(QStringLiteral("..."));
        campo->SetLookupButton(b);
        descricao = new TLabel(ed->tbsContabil, QString(), QString());
        if (contabil) {
            const int i = contabil->indexOf(campo);
            contabil->insertWidget(i + 1, descricao);
            contabil->insertWidget(i + 1, b);
        }
    };
    botao(b_empenho, "b_empenho", ed->DBEdit_Empenho, lbDescricaoEmpenho);
    botao(b_objeto_custo, "b_objeto_custo", ed->DBEdit_ObjetoCusto, lbDescricaoObjetoCusto);
    b_empenho->OnClick = [this](TObject *) { b_empenhoClick(); };
    b_objeto_custo->OnClick = [this](TObject *) { b_objeto_custoClick(); };
    // From here on, leaving either header field runs the checks of this class.
    ed->DBEdit_Empenho->OnExit = [this](TObject *) { DBEdit23Exit(); };
    ed->DBEdit_ObjetoCusto->OnExit = [this](TObject *) { DBEdit24Exit(); };
}

TDistribuicaoCustoEditor::~TDistribuicaoCustoEditor()
{
    // The data source is a member and is destroyed after this body. The grid must let go of it,
    // and the dialog, whose edits are bound to it too, is freed now.
    if (m_grade)
        m_grade->SetDataSource(nullptr);
    if (F_Custo)
        F_Custo->Free();
}

// Loads the distribution of the current invoice and brings everything derived from it up to date.
// The add, modify, delete and apply actions end by calling it.
void TDistribuicaoCustoEditor::AbreDistribuicao()
{
    // Mode and reference are refreshed before the query opens, because the dialog's Contexto takes
    // the reference from here.
    plano_contas_unificado = RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    referenciada = NotaReferenciada(Nota(m_ed));
    Q_DistribuicaoCusto.Close();
    Q_DistribuicaoCusto.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(Nota(m_ed));
    Q_DistribuicaoCusto.Open();
    const bool unificado = plano_contas_unificado == 1;
    // In unified mode the commitment column is the account, so it takes that title and the
    // separate account columns are hidden. Both are set on every call, so a changed setting shows
    // at the next opening.
    view_DistribuicaoCusto->ColumnByFieldName(QStringLiteral("CODIGO_EMPENHO"))
        ->SetTitle(unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    for (const char *c : {"CONTA", "DESCRICAO_CONTA_CONTABIL"})
        view_DistribuicaoCusto->ColumnByFieldName(QString::fromLatin1(c))->SetVisible(!unificado);
    AtualizaTotais();
    HabilitaBotoes();
    // The payables follow the distribution (they wait for it whole under the cost system).
    HabilitaBotoesVencimento(m_ed);
}

void TDistribuicaoCustoEditor::AtualizaTotais()
{
    // The result stays in Total, where b_AdicionaCustoClick reads the balance; the captions are
    // just its display.
    Total = LeTotalDistribuicao(Nota(m_ed));
    lbValorNota->SetCaption(QStringLiteral("Valor Nota ") + FormatCurr(QStringLiteral(",0.00"), Total.valorNota));
    lbDistribuido->SetCaption(QStringLiteral("   Distribuído ") + FormatCurr(QStringLiteral(",0.00"), Total.distribuido));
    lbADistribuir->SetCaption(QStringLiteral("   A Distribuir ") + FormatCurr(QStringLiteral(",0.00"), Total.aDistribuir()));
}

// Derives the toolbar from the invoice's situation and the current row. It is called after each
// opening and on each row change.
void TDistribuicaoCustoEditor::HabilitaBotoes()
{
    if (!m_ed->Lista->Q_Nota_Entrada.Active() || m_ed->Lista->Q_Nota_Entrada.IsEmpty())
        return;
    const QString s = Situacao(m_ed);
    // Situation "O" blocks adding, applying a table and deleting, as the closed ones do, although
    // the dialog does not count it as closed.
    const bool livre = !EncerradaSituacao(s) && s != QLatin1String("O");
    const bool linha = Q_DistribuicaoCusto.Active() && !Q_DistribuicaoCusto.IsEmpty();
    // Each row change reads the totals again, except for an invoice in "F" or when no row exists.
    if (s != QLatin1String("F") && linha)
        AtualizaTotais();
    // Origin "A" marks rows that come from the item's distribution; they cannot be deleted here,
    // and b_ModificaCustoClick refuses to change them.
    const bool doItem = linha && Q_DistribuicaoCusto.FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("A");
    b_AdicionaCusto->SetEnabled(livre);
    SpeedButton3->SetEnabled(livre);
    // Modifying depends on having a row and not on the situation: for an invoice in "C" this
    // button alone stays enabled, and the dialog opens with read-only fields.
    b_ModificaCusto->SetEnabled(linha);
    b_ExcluiCusto->SetEnabled(livre && linha && !doItem);
}

// Without a configured start date or an entry date there is no restriction. The comparison is
// strict and by day: an entry on the start date itself is accepted, whatever its time.
bool TDistribuicaoCustoEditor::dataAntesDoCusto() const
{
    const QVariant inicio = RetornaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    if (inicio.isNull() || inicio.toString().isEmpty() || m_ed->H("DATA_ENTRADA")->IsNull())
        return false;
    return DateTimeToQDate(m_ed->H("DATA_ENTRADA")->AsDateTime()) < inicio.toDate();
}

void TDistribuicaoCustoEditor::b_AdicionaCustoClick()
{
    if (!b_AdicionaCusto->isEnabled())
        return;
    if (dataAntesDoCusto()) {
        MessageDlg(QStringLiteral("Data de Entrada menor que a Data do Sistema de Custo!!!"), mtWarning, {mbOK});
        return;
    }
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    // Pending header changes are saved before a row is added to the invoice, and the header then
    // goes back to edit so the user can go on where they were. An exception from Grava leaves this
    // method before the dialog opens.
    if (EmEdicao(h)) {
        m_ed->Grava();
        EditaCabecalho(h);
    }
    // Must come after the save and before the test, so the balance reflects the header as saved.
    AtualizaTotais();
    // A zero balance alone does not refuse: an invoice with nothing distributed yet may have a
    // value of zero and still gets its first row.
    if (Total.aDistribuir() == Currency() && Total.distribuido > Currency()) {
        MessageDlg(QStringLiteral("Não há mais Saldo a ser Distribuído!!!"), mtWarning, {mbOK});
        return;
    }
    F_Custo->PrimeiraExibicao = true;
    F_Custo->NovoRegistro(&Q_DistribuicaoCusto);
    // Rereads after the dialog, whether or not a row was saved.
    AbreDistribuicao();
}

// The user's rights on the distribution; `acao` "alterar" or "excluir". With financial approval,
// the invoice's titles (all, or the payables grid's current one) approved or endorsed require the
// right to change the distribution of such titles.
bool TDistribuicaoCustoEditor::podeAlterar(const char *acao, bool todosTitulos)
{
    // The same right, excluir, is required for changing and for deleting; `acao` only supplies the
    // verb of the message.
    const DireitosDistribuicao d = LeDireitos();
    const QString verbo = QString::fromLatin1(acao);
    if (d.excluir == 0) {
        MessageDlg(QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira !").arg(verbo), mtWarning, {mbOK});
        return false;
    }
    // The check on titles applies only when payment approval is configured and the user lacks the
    // right to change approved ones.
    if (RetornaConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() != 1 || !d.funcionario || d.alterarAprovados != 0)
        return true;
    // Stays null when the current title is asked for and the payables grid is closed or empty, and
    // the action is then allowed.
    QVariant aprovado;
    if (todosTitulos)
        aprovado = Primeiro(QStringLiteral("SELECT 1 FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = :NOTA\n"
                                           "   AND situacao_aprovacao IN ('A', 'V') AND coalesce(origem, '') <> 'P' LIMIT 1"),
                            {{"NOTA", Nota(m_ed)}});
    else if (m_ed->Q_Titulo_Pagar.Active() && !m_ed->Q_Titulo_Pagar.IsEmpty())
        aprovado = Primeiro(QStringLiteral("SELECT 1 FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = :T\n"
                                           "   AND situacao_aprovacao IN ('A', 'V') AND coalesce(origem, '') <> 'P'"),
                            {{"T", m_ed->Q_Titulo_Pagar.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsVariant()}});
    if (aprovado.isNull())
        return true;
    MessageDlg(QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira de Títulos Aprovados ou Vistados !")
                   .arg(verbo),
               mtWarning, {mbOK});
    return false;
}

// Opens the dialog on the current row after a chain of refusals. Those about rows coming from the
// items are tested before the button's state, so a double click on such a row explains itself.
void TDistribuicaoCustoEditor::b_ModificaCustoClick()
{
    if (!Q_DistribuicaoCusto.Active() || Q_DistribuicaoCusto.IsEmpty())
        return;
    const QVariant empenho = Nulo(Q_DistribuicaoCusto.FieldByName(QStringLiteral("CODIGO_EMPENHO")));
    // The test goes by commitment and not by row: if the invoice's items use the same commitment,
    // the row is refused whatever its own origin says.
    if (!empenho.isNull() &&
        !Primeiro(QStringLiteral("SELECT 1 FROM erp_mat.objeto_custo_item_entrada WHERE sequencial_nota_entrada = :NOTA\n"
                                 "   AND codigo_empenho = :E LIMIT 1"),
                  {{"NOTA", Nota(m_ed)}, {"E", empenho}})
             .isNull()) {
        MessageDlg(QStringLiteral("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do "
                                  "item. Por favor, altere a distribuição pelo item !"),
                   mtInformation, {mbOK});
        return;
    }
    if (Q_DistribuicaoCusto.FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("A")) {
        MessageDlg(QStringLiteral("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do "
                                  "item.\nCaso deseje alterá-lo, verifique as configurações de Conta Contábil e Objeto de Custo do "
                                  "Material!"),
                   mtInformation, {mbOK});
        return;
    }
    if (!b_ModificaCusto->isEnabled())
        return;
    m_ed->Lista->NotaGeradaImportacao = false;
    // Changing looks at all the invoice's titles, whereas deleting looks at the one current in the
    // payables grid.
    if (!podeAlterar("alterar", true))
        return;
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    // In situation "F" the header is not saved before the dialog opens.
    if (EmEdicao(h) && Situacao(m_ed) != QLatin1String("F")) {
        // Unlike when adding, a failed save does not stop the action: the message is shown, the
        // pending header changes are discarded, and the dialog still opens.
        try {
            m_ed->Grava();
        } catch (const Exception &e) {
            MessageBox(e.Message(), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
            h.Cancel();
        }
        EditaCabecalho(h);
    }
    F_Custo->PrimeiraExibicao = true;
    F_Custo->AlteraRegistro(&Q_DistribuicaoCusto);
    AbreDistribuicao();
}

void TDistribuicaoCustoEditor::b_ExcluiCustoClick()
{
    if (!b_ExcluiCusto->isEnabled() || !Q_DistribuicaoCusto.Active() || Q_DistribuicaoCusto.IsEmpty())
        return;
    // With `false` the approval check covers just the title current in the payables grid.
    if (!podeAlterar("excluir", false))
        return;
    F_Custo->ExcluiRegistro(&Q_DistribuicaoCusto);
    AbreDistribuicao();
}

void TDistribuicaoCustoEditor::b_tabelaClick()
{
    if (!b_tabela->isEnabled())
        return;
    const QVariant v = Pesquisa(QStringLiteral("SELECT id_tabela_rateio AS \"Código\", descricao AS \"Descrição\"\n"
                                               "  FROM erp_ger.tabela_rateio WHERE upper(descricao) LIKE :WordSearch ORDER BY 2"),
                                Empresa(m_ed), Nota(m_ed));
    if (v.isNull())
        return;
    // Setting the text does not go through the exit event here, so the description is looked up by
    // an explicit call.
    edtTabela->SetText(v.toString());
    edtTabelaExit();
}

// Shows the name of the allocation table typed. Text that is not a whole number, or a number with
// no table, leaves the caption empty without a message.
void TDistribuicaoCustoEditor::edtTabelaExit()
{
    bool ok = false;
    const qint64 tabela = edtTabela->Text().trimmed().toLongLong(&ok);
    lbTabela->SetCaption(ok ? Primeiro(QStringLiteral("SELECT descricao FROM erp_ger.tabela_rateio WHERE id_tabela_rateio = :T"),
                                       {{"T", tabela}})
                                  .toString()
                            : QString());
}

// Distributes the invoice by a ready-made allocation table through a database function. The date
// check and the saving of the header are the same as when a row is added.
void TDistribuicaoCustoEditor::SpeedButton3Click()
{
    if (!SpeedButton3->isEnabled())
        return;
    if (dataAntesDoCusto()) {
        MessageDlg(QStringLiteral("Data de Entrada menor que a Data do Sistema de Custo!!!"), mtWarning, {mbOK});
        return;
    }
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    if (EmEdicao(h)) {
        m_ed->Grava();
        EditaCabecalho(h);
    }
    bool ok = false;
    const qint64 tabela = edtTabela->Text().trimmed().toLongLong(&ok);
    // An unusable table code ends the action quietly; the header has been saved by then.
    if (!ok)
        return;
    const QVariant descricao =
        Primeiro(QStringLiteral("SELECT descricao FROM erp_ger.tabela_rateio WHERE id_tabela_rateio = :T"), {{"T", tabela}});
    if (descricao.isNull())
        return;
    // The table's name is part of the question, so the user sees what the typed code stands for
    // before anything is inserted.
    if (MessageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") + descricao.toString() +
                       QStringLiteral("?"),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    {
        // The block ends the transaction scope before the reread. If the function raises an
        // exception, Commit is not reached.
        TDatabase *db = h.Database();
        TTransactionScope t(db);
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT erp_ger.pkg_tabela_rateio_item__incluir_nota_entrada_custo(:T, :N)"));
        q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(tabela);
        q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(Nota(m_ed));
        q.Open();
        t.Commit();
    }
    // The function inserts on the server, outside the cached query, so the new rows appear only
    // after this reread.
    AbreDistribuicao();
}

// Lookup for the commitment of the invoice itself, as opposed to that of a distribution row. It
// lists active financial commitments and, in unified mode, only those that have a matching
// account.
void TDistribuicaoCustoEditor::b_empenhoClick()
{
    if (!b_empenho->isEnabled())
        return;
    QString sql = QStringLiteral("SELECT e.codigo_empenho AS \"Código\", e.descricao AS \"Descrição\" FROM erp_ger.empenho e\n"
                                 " WHERE e.ativo = 1 AND e.tipo_empenho_financeiro = 1 AND upper(e.descricao) LIKE :WordSearch\n");
    if (RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() == 1)
        sql += QStringLiteral("   AND EXISTS (SELECT 1 FROM erp_fis.conta_contabil cc WHERE cc.conta = e.codigo_empenho AND ") +
               CondicaoContaDaNota(QStringLiteral("cc"), 0) + QStringLiteral(")\n");
    const QVariant v = Pesquisa(sql + QStringLiteral(" ORDER BY 2"), Empresa(m_ed), Nota(m_ed));
    if (v.isNull())
        return;
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    // The header must be in edit before its field is written, and DBEdit23Exit checks nothing
    // outside that state.
    EditaCabecalho(h);
    m_ed->H("CODIGO_EMPENHO")->SetAsVariant(v);
    DBEdit23Exit();
}

// Leaves the header's commitment: refreshes the description, lets the account rule the cost object
// in unified mode, and refuses a commitment that is inactive or not financial.
bool TDistribuicaoCustoEditor::DBEdit23Exit()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    if (!EmEdicao(h))
        return true;
    const QVariant empenho = Nulo(m_ed->H("CODIGO_EMPENHO"));
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT descricao, coalesce(ativo, 0), coalesce(tipo_empenho_financeiro, 0)\n"
                                 "  FROM erp_ger.empenho WHERE codigo_empenho = :E"));
    q.ParamByName(QStringLiteral("E"))->SetAsVariant(empenho);
    q.Open();
    // Set before any return that follows, so emptying the field also empties the description: a
    // null parameter matches no row.
    lbDescricaoEmpenho->SetCaption(q.IsEmpty() ? QString() : q.Fields[0]->AsString());
    if (empenho.isNull())
        return true;
    const bool unificado = RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() == 1;
    // May fill, clear or lock the cost object, and does so before the commitment's own flags are
    // judged.
    if (unificado)
        verifica_conta_contabil();
    if (q.IsEmpty())
        return true;
    QString recusa;
    // The active flag is tested first, so a commitment failing both tests is reported as
    // deactivated.
    if (q.Fields[1]->AsInteger() != 1)
        recusa = unificado ? QStringLiteral("Conta Contábil Desativada!!") : QStringLiteral("Empenho Desativado!!");
    else if (q.Fields[2]->AsInteger() != 1)
        recusa = unificado ? QStringLiteral("Conta Contábil não ativada para Financeiro!!")
                           : QStringLiteral("Empenho não ativado para Financeiro!!");
    if (recusa.isEmpty())
        return true;
    MessageDlg(recusa, mtWarning, {mbOK});
    Foca(m_ed->DBEdit_Empenho);
    return false;
}

void TDistribuicaoCustoEditor::b_objeto_custoClick()
{
    if (!b_objeto_custo->isEnabled())
        return;
    const bool unificado = RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() == 1;
    // Refreshes ContaNota for the commitment now on the header; the restriction and the :CC value
    // below both come from it.
    if (unificado)
        verifica_conta_contabil();
    QString sql = QStringLiteral("SELECT oc.codigo_objeto_custo AS \"Código\", oc.descricao AS \"Descrição\" FROM erp_ger.objeto_custo oc\n"
                                 " WHERE oc.ativo = 1 AND upper(oc.descricao) LIKE :WordSearch\n");
    if (unificado && ContaNota.possuiObjetoCusto > 1)
        sql += QStringLiteral("   AND oc.codigo_objeto_custo IN (SELECT x.codigo_objeto_custo FROM erp_fis.conta_contabil_objeto_custo x\n"
                              "        WHERE x.codigo_conta_contabil = :CC)\n");
    // The account key is passed in either case; Pesquisa binds it only when the restriction put
    // :CC into the text.
    const QVariant v = Pesquisa(sql + QStringLiteral(" ORDER BY 2"), Empresa(m_ed), Nota(m_ed), {}, ContaNota.codigoContaContabil);
    if (v.isNull())
        return;
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    EditaCabecalho(h);
    m_ed->H("CODIGO_OBJETO_CUSTO")->SetAsVariant(v);
    DBEdit24Exit();
}

// Counterpart of DBEdit23Exit for the cost object. An empty field is accepted and clears the
// description.
bool TDistribuicaoCustoEditor::DBEdit24Exit()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    if (!EmEdicao(h))
        return true;
    const QVariant objeto = Nulo(m_ed->H("CODIGO_OBJETO_CUSTO"));
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT descricao, coalesce(ativo, 0) FROM erp_ger.objeto_custo WHERE codigo_objeto_custo = :O"));
    q.ParamByName(QStringLiteral("O"))->SetAsVariant(objeto);
    q.Open();
    lbDescricaoObjetoCusto->SetCaption(q.IsEmpty() ? QString() : q.Fields[0]->AsString());
    if (objeto.isNull())
        return true;
    // An unknown code gets the same refusal as an inactive object.
    if (q.IsEmpty() || q.Fields[1]->AsInteger() != 1) {
        MessageDlg(QStringLiteral("Objeto de Custo não esta Ativo!!"), mtWarning, {mbOK});
        Foca(m_ed->DBEdit_ObjetoCusto);
        return false;
    }
    return true;
}

// Applies the account of the invoice's commitment to the header's cost object, with the same three
// outcomes as in the dialog. Here the value is rewritten on every call, with no test for a changed
// commitment. ContaNota is kept because the dialog's Contexto passes it on to the row validation.
void TDistribuicaoCustoEditor::verifica_conta_contabil()
{
    ContaNota = LePropriedadesConta(Nulo(m_ed->H("CODIGO_EMPENHO")), Empresa(m_ed));
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    // The branches below may write the cost object, so calling this puts the header in edit even
    // when nothing ends up changing.
    EditaCabecalho(h);
    if (ContaNota.ObjetoFixo()) {
        m_ed->H("CODIGO_OBJETO_CUSTO")->SetAsVariant(ContaNota.objetoCustoUnico);
        lbDescricaoObjetoCusto->SetCaption(ContaNota.descricaoObjetoUnico);
        m_ed->DBEdit_ObjetoCusto->SetEnabled(false);
        b_objeto_custo->SetEnabled(false);
    } else if (ContaNota.possuiCentroCusto == 1) {
        // The user may choose, unless the invoice is in "F"; the value already there is left
        // untouched.
        const bool livre = Situacao(m_ed) != QLatin1String("F");
        m_ed->DBEdit_ObjetoCusto->SetEnabled(livre);
        b_objeto_custo->SetEnabled(livre);
    } else {
        // An account without a cost centre takes no cost object, so any earlier choice is removed
        // and the field locked.
        m_ed->H("CODIGO_OBJETO_CUSTO")->Clear();
        lbDescricaoObjetoCusto->SetCaption(QString());
        m_ed->DBEdit_ObjetoCusto->SetEnabled(false);
        b_objeto_custo->SetEnabled(false);
    }
}

// Checks the cost allocation of the current item against its values. It only gathers the figures
// and shows the outcome; the rule itself is in VerificaRateioItem. Without an open item list or a
// row in it there is nothing to check and the answer is true.
bool TDistribuicaoCustoEditor::Verifica_RateioItem()
{
    TQuery &i = m_ed->Q_Item_Entrada;
    if (!i.Active() || i.IsEmpty())
        return true;
    auto c = [&](const char *n) { return i.FieldByName(QString::fromLatin1(n))->AsCurrency(); };
    ItemCusto item;
    item.valorMercadoria = c("VALOR_MERCADORIA");
    item.valorTotal = c("VALOR_TOTAL");
    item.descontoNota = c("DESCONTO_NOTA");
    item.valorFrete = c("VALOR_FRETE");
    item.despesasAcessorias = c("DESPESAS_ACESSORIAS");
    item.icmsStRetido = c("VALOR_ICMS_ST_RETIDO");
    item.icmsSt = c("VALOR_ICMS_ST");
    item.quantidadeConversao = c("QUANTIDADE_CONVERSAO");
    // Filled by position: discounts, product total, service value. The order must follow the
    // struct's declaration.
    const NotaCusto nota{m_ed->H("DESCONTOS")->AsCurrency(), m_ed->H("TOTAL_PRODUTOS")->AsCurrency(),
                         m_ed->H("VALOR_SERVICO")->AsCurrency()};
    // The allocation is summed by invoice, material and warehouse.
    const SomaRateioItem soma = LeSomaRateioItem(Nota(m_ed), i.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsVariant(),
                                                 i.FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->AsVariant());
    // With no category found, the null result converts to 0 and no service order is required.
    const bool exigeOs =
        Primeiro(QStringLiteral("SELECT coalesce(c.exige_os_mnt_aplicacao_direta, 0) FROM erp_mat.categoria_nota_entrada c\n"
                                " WHERE c.sequencial_categoria_entrada = :C"),
                 {{"C", m_ed->H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsVariant()}})
            .toInt() == 1;
    const ResultadoRateioItem r = VerificaRateioItem(item, nota, soma, exigeOs, Situacao(m_ed) == QLatin1String("F"));
    // Warning and error are independent texts and both may appear. Only `passa` decides the
    // answer, so a warning by itself need not stop the caller.
    if (!r.aviso.isEmpty())
        MessageDlg(r.aviso, mtWarning, {mbOK});
    if (!r.erro.isEmpty())
        MessageDlg(r.erro, mtError, {mbOK});
    return r.passa;
}

bool TDistribuicaoCustoEditor::verificaDivergenciaRateioItem()
{
    // Covers the items of the whole invoice, whereas Verifica_RateioItem looks at the current one.
    // An empty message means that no divergence was found.
    const QString m = MensagemDivergenciaRateio(ItensComDivergenciaRateio(Nota(m_ed)));
    // The item list goes back to its first row in either outcome, before any message appears.
    if (m_ed->Q_Item_Entrada.Active())
        m_ed->Q_Item_Entrada.First();
    if (m.isEmpty())
        return true;
    MessageDlg(m, mtInformation, {mbOK});
    return false;
}
