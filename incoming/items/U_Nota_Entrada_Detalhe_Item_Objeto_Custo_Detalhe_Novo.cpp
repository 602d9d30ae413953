/*
 * Builds and runs the form that splits an invoice item's value into lines, where a line holds a
 * value, an account, a cost object and, if the invoice category asks for them, equipment and a
 * work order. The edits are bound to the distribution query owned by the item form, so typed text
 * and looked-up codes end in the same row. A lookup button searches, writes the chosen code into
 * the row and then calls the exit handler of its field, which validates the code and fills the
 * description. FormShow has to run first, because the handlers depend on the settings, visibility
 * and locks it establishes. The account drives the cost object: checking the account may fill,
 * clear or lock that field, and the equipment may replace its value.
 */
#include "U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"

#include "Buttons.h"
#include "ConsultaItemEntrada.h"
#include "DBCtrls.h"
#include "DistribuicaoCustoNota.h"
#include "DistribuicaoItemEntrada.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal2.h"

#include <QGridLayout>

// QPointer becomes null by itself when the form is destroyed, so this global can be tested before
// use instead of dangling.
QPointer<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo> F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;

using item_entrada::Valor;
using item_entrada::Executa;

namespace {

// Opens the shared search form, creating it on first use, and hands back one column of the chosen
// row. resultado is that column counted from 1: callers pass 2 when the code follows the
// description and 1 when the order number comes first. Callers treat a null result as no choice
// and leave the row alone, so a change to a SELECT's column order must be matched in this number.
QVariant Pesquisa(QWidget *campo, const QString &sql, int resultado, const QVariantMap &params)
{
    campo->setFocus();
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    TValoresParametros p;
    for (auto it = params.begin(); it != params.end(); ++it)
        p.append({it.key(), it.value()});
    return F_PesquisaGlobal2->Open(sql, resultado, 1, 1, pgWordSearch, p);
}

// Locks with read-only rather than by disabling, so a locked edit still reports isEnabled() as
// true. That is why DBEdit1Exit has to test ReadOnly() as well.
void Trava(TDBEdit *e, TSpeedButton *b, bool livre)
{
    e->SetReadOnly(!livre);
    e->SetColor(livre ? clWindow : clBtnFace);
    b->SetEnabled(livre);
}

}  // namespace

// item is dereferenced here and in nearly all the handlers, so it must not be null and must
// outlive the form. The helper lambdas below capture locals by reference and are only called
// inside the constructor; the event handlers capture just this, because they run long after these
// locals are gone.
TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(
    QObject *AOwner, TF_Nota_Entrada_Detalhe_Item_Novo *item)
    : TF_DetailGrid2(AOwner), Item(item)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo"));
    SetCaption(QStringLiteral("Detalhes da Distribuição Financeira"));
    TDataSource *ds = &item->Distribuicao->DS_Objeto_Custo_Empenho;
    auto *painel = new QWidget(this);
    auto *g = new QGridLayout(painel);
    auto edit = [&](const char *nome, const char *campo, int largura) {
        auto *e = new TDBEdit(painel, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        e->setMinimumWidth(largura);
        return e;
    };
    auto botao = [&](const char *nome) {
        auto *b = new TSpeedButton(painel, QString::fromLatin1(nome));
        b->SetCaption(QStringLiteral("..."));
        return b;
    };
    // The text goes through fromUtf8 because captions such as "Distribuído R$ " carry accents;
    // object names are plain ASCII, so fromLatin1 is enough for them.
    auto rotulo = [&](const char *texto, const char *nome = "") {
        auto *l = new TLabel(painel, QString::fromLatin1(nome), QString::fromUtf8(texto));
        return l;
    };
    DBEdit3 = edit("DBEdit3", "VALOR", 100);
    DBText3 = rotulo("", "DBText3");
    DBText4 = rotulo("", "DBText4");
    DBEdit2 = edit("DBEdit2", "CODIGO_EMPENHO", 80);
    b_empenho = botao("b_empenho");
    DBEdit2->SetLookupButton(b_empenho);
    DBText2 = rotulo("", "DBText2");
    DBEdit1 = edit("DBEdit1", "CODIGO_OBJETO_CUSTO", 80);
    b_objeto_custo = botao("b_objeto_custo");
    DBEdit1->SetLookupButton(b_objeto_custo);
    DBText1 = rotulo("", "DBText1");
    lbBem = rotulo("Bem", "lbBem");
    DBEdit4 = edit("DBEdit4", "CODIGO_BEM", 80);
    b_equipamento = botao("b_equipamento");
    DBEdit4->SetLookupButton(b_equipamento);
    DBText5 = rotulo("", "DBText5");
    for (TLabel *l : {DBText1, DBText2, DBText5})
        l->setMinimumWidth(260);
    g->addWidget(rotulo("Valor"), 0, 0);
    g->addWidget(DBEdit3, 0, 1);
    g->addWidget(rotulo("Distribuído R$ "), 0, 3);
    g->addWidget(DBText3, 0, 4);
    g->addWidget(rotulo("A Distribuir R$ "), 0, 5);
    g->addWidget(DBText4, 0, 6);
    auto *destino = new TGroupBox(painel, QStringLiteral("gbDestino"), QStringLiteral("Destino"));
    auto *d = new QGridLayout(destino);
    d->addWidget(lbBem, 0, 0);
    d->addWidget(DBEdit4, 0, 1);
    d->addWidget(b_equipamento, 0, 2);
    d->addWidget(DBText5, 0, 3);
    d->addWidget(new TLabel(destino, QString(), QStringLiteral("Conta Contábil")), 1, 0);
    d->addWidget(DBEdit2, 1, 1);
    d->addWidget(b_empenho, 1, 2);
    d->addWidget(DBText2, 1, 3);
    d->addWidget(new TLabel(destino, QString(), QStringLiteral("Objeto Custo")), 2, 0);
    d->addWidget(DBEdit1, 2, 1);
    d->addWidget(b_objeto_custo, 2, 2);
    d->addWidget(DBText1, 2, 3);
    // The helpers create widgets as children of painel, but a Qt layout manages the children of
    // its own parent widget, so these have to belong to destino.
    for (QWidget *w : std::initializer_list<QWidget *>{lbBem, DBEdit4, b_equipamento, DBText5, DBEdit2, b_empenho, DBText2,
                                                       DBEdit1, b_objeto_custo, DBText1})
        w->setParent(destino);
    g->addWidget(destino, 1, 0, 1, 7);
    gbFrotas = new TGroupBox(painel, QStringLiteral("gbFrotas"), QStringLiteral("Frotas"));
    auto *f = new QGridLayout(gbFrotas);
    edtQuantidadeComb = edit("edtQuantidadeComb", "QUANTIDADE_COMBUSTIVEL", 90);
    edtKMAtual = edit("edtKMAtual", "KM_ATUAL", 90);
    // As children of gbFrotas, both edits disappear with the group when FormShow hides it, so they
    // need no visibility handling of their own.
    edtQuantidadeComb->setParent(gbFrotas);
    edtKMAtual->setParent(gbFrotas);
    f->addWidget(new TLabel(gbFrotas, QString(), QStringLiteral("Quantidade")), 0, 0);
    f->addWidget(edtQuantidadeComb, 0, 1);
    f->addWidget(new TLabel(gbFrotas, QString(), QStringLiteral("KM Atual")), 0, 2);
    f->addWidget(edtKMAtual, 0, 3);
    g->addWidget(gbFrotas, 2, 0, 1, 7);
    // Builds one work order group and stores the new widgets in the members passed by reference.
    // Both groups bind their quantity to QUANTIDADE_OS_MANUTENCAO, but the order number goes to a
    // different field for each: NUM_OS_MANUTENCAO_INDUSTRIAL in grid row 3 and NUM_OS_FROTAS in
    // row 4. Sharing the quantity works because FormShow shows at most one of the two groups.
    auto grupoOS = [&](TGroupBox *&gb, const char *nome, const char *titulo, TDBEdit *&qt, const char *nomeQt, TDBEdit *&nr,
                       const char *nomeNr, const char *campoNr, TSpeedButton *&b, const char *nomeB, TLabel *&desc,
                       const char *nomeDesc, int linha) {
        gb = new TGroupBox(painel, QString::fromLatin1(nome), QString::fromUtf8(titulo));
        auto *o = new QGridLayout(gb);
        qt = edit(nomeQt, "QUANTIDADE_OS_MANUTENCAO", 90);
        nr = edit(nomeNr, campoNr, 90);
        b = botao(nomeB);
        nr->SetLookupButton(b);
        desc = rotulo("", nomeDesc);
        desc->setMinimumWidth(240);
        for (QWidget *w : std::initializer_list<QWidget *>{qt, nr, b, desc})
            w->setParent(gb);
        o->addWidget(new TLabel(gb, QString(), QStringLiteral("Quantidade")), 0, 0);
        o->addWidget(qt, 0, 1);
        o->addWidget(new TLabel(gb, QString(), QStringLiteral("Ordem Serviço")), 0, 2);
        o->addWidget(nr, 0, 3);
        o->addWidget(b, 0, 4);
        o->addWidget(desc, 0, 5);
        g->addWidget(gb, linha, 0, 1, 7);
    };
    grupoOS(gbManutencao, "gbManutencao", "Manutenção Industrial", DBEditQTOS, "DBEditQTOS", DBEditNROS, "DBEditNROS",
            "NUM_OS_MANUTENCAO_INDUSTRIAL", b_pesquisaOrdemServicoFrotas, "b_pesquisaOrdemServicoFrotas", DBTextDescOS,
            "DBTextDescOS", 3);
    grupoOS(gbOSFrotas, "gbOSFrotas", "Ordem de Serviço Frotas", DBEdit5, "DBEdit5", DBEdit6, "DBEdit6", "NUM_OS_FROTAS",
            b_OrdemServicoFrotas, "b_OrdemServicoFrotas", DBText6, "DBText6", 4);
    DBEditNROS->OnExit = [this](TObject *s) { DBEditNROSExit(s); };
    DBEdit6->OnExit = [this](TObject *s) { DBEdit6Exit(s); };
    b_pesquisaOrdemServicoFrotas->OnClick = [this](TObject *s) { b_pesquisaOrdemServicoFrotasClick(s); };
    b_OrdemServicoFrotas->OnClick = [this](TObject *s) { b_OrdemServicoFrotasClick(s); };
    // The totals are reloaded only while DBEdit3 is enabled. FormShow disables it for lines made
    // from trip expenses, whose value cannot be edited here.
    for (TDBEdit *e : {DBEditQTOS, DBEdit5})
        e->OnExit = [this](TObject *) {
            if (DBEdit3->isEnabled())
                Atualiza_Valores();
        };
    ClientLayout()->addWidget(painel);
    FirstTabField = DBEdit3;
    DBEdit2->OnExit = [this](TObject *s) { DBEdit2Exit(s); };
    DBEdit1->OnExit = [this](TObject *s) { DBEdit1Exit(s); };
    DBEdit4->OnExit = [this](TObject *s) { DBEdit4Exit(s); };
    b_empenho->OnClick = [this](TObject *s) { b_empenhoClick(s); };
    b_objeto_custo->OnClick = [this](TObject *s) { b_objeto_custoClick(s); };
    b_equipamento->OnClick = [this](TObject *s) { b_equipamentoClick(s); };
    for (TDBEdit *e : {DBEdit3, edtQuantidadeComb, edtKMAtual})
        e->OnExit = [this](TObject *) {
            if (DBEdit3->isEnabled())
                Atualiza_Valores();
        };
}

// Gives a field of the current distribution row. The method is const, yet the field it returns is
// writable, and the handlers use it to change the row.
TField *TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::L(const char *campo) const
{
    return Item->Distribuicao->Q_Objeto_Custo_Empenho.FieldByName(QString::fromLatin1(campo));
}

// Closing and reopening the query makes it run again, so the labels follow the database rather
// than rows fetched earlier. An empty result shows zero for both figures. The query stays open on
// purpose: B_NovoClick reads the same rows to decide whether another line may be added. The format
// gives a thousands separator and two decimals.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Atualiza_Valores()
{
    TQuery &t = Item->Distribuicao->Q_Total_Custo;
    t.Close();
    t.Open();
    const double distribuido = t.IsEmpty() ? 0 : t.FieldByName(QStringLiteral("VALOR_DISTRIBUIDO"))->AsFloat();
    const double resto = t.IsEmpty() ? 0 : t.FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat();
    DBText3->SetCaption(FormatFloat(QStringLiteral(",0.00"), distribuido));
    DBText4->SetCaption(FormatFloat(QStringLiteral(",0.00"), resto));
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::FormShow(TObject *Sender)
{
    // Read before anything else, because the account check further down and the exit handlers
    // branch on it. Text that is not a number becomes 0, which selects the per-user account list
    // in ContasPermitidas.
    plano_contas_unificado = RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    // Keeps the line's value as it was before the user can type, with null counted as 0, and hands
    // it to the item form.
    Item->ValorAntigo = L("VALOR")->IsNull() ? 0 : L("VALOR")->AsFloat();
    TF_DetailGrid2::FormShow(Sender);
    Atualiza_Valores();
    // A null flag becomes 0 through coalesce, and a result without a value becomes 0 through
    // toInt(), so the equipment fields appear only when the category explicitly holds 1.
    informar_equipamento =
        Valor(QStringLiteral("SELECT /*PRG #1757*/ coalesce(c.informar_equipamento_item, 0) FROM erp_mat.nota_entrada n JOIN "
                             "erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada "
                             "WHERE n.sequencial_nota_entrada = :N"),
              {{QStringLiteral("N"), L("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()}})
            .toInt();
    // Visibility also switches validation: DBEdit4Exit returns at once while DBEdit4 is hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{lbBem, DBEdit4, b_equipamento, DBText5})
        w->setVisible(informar_equipamento == 1);
    gbFrotas->setVisible(informar_equipamento == 1 && Item->MaterialFamiliaCombustivel());
    // Undoes what an earlier showing may have left behind, such as edits disabled for a trip
    // expense line or a cost object locked by Trava. It must come before verifica_conta_contabil
    // and before the trip expense block, since running it later would remove the locks they set.
    for (TSpeedButton *b : {b_empenho, b_objeto_custo, b_equipamento})
        b->SetEnabled(true);
    for (TDBEdit *e : {DBEdit2, DBEdit1, DBEdit3, DBEdit4, edtQuantidadeComb, edtKMAtual}) {
        e->SetEnabled(true);
        e->SetReadOnly(false);
        e->SetColor(clWindow);
        e->SetFontColor(clWindowText);
    }
    // An existing line already has an account, so the state of the cost object field has to be
    // worked out at once. A new line gets this check when the user leaves the account field.
    if (MainTable && MainTable->State() == dsEdit && plano_contas_unificado == 1)
        verifica_conta_contabil(L("CODIGO_EMPENHO")->Value());
    // The work order the category asks for; a new line takes the one the invoice's purchase orders name.
    gbManutencao->setVisible(false);
    // Both groups start hidden, so one shown for an earlier invoice does not stay when the present
    // category needs no order or the other kind.
    gbOSFrotas->setVisible(false);
    {
        TQuery c;
        c.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ coalesce(c.exige_os_mnt_aplicacao_direta, 0), c.tipo_os_aplicacao_direta "
                                     "FROM erp_mat.nota_entrada n JOIN erp_mat.categoria_nota_entrada c ON "
                                     "c.sequencial_categoria_entrada = n.sequencial_categoria_entrada WHERE "
                                     "n.sequencial_nota_entrada = :N"));
        c.ParamByName(QStringLiteral("N"))->SetAsLargeInt(L("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt());
        c.Open();
        // The flag must be 1 and the type then picks the group: "M" shows industrial maintenance
        // and "F" shows fleet. With flag 0, or with another type, both groups stay hidden.
        if (!c.IsEmpty() && c.Fields[0]->AsInteger() == 1) {
            if (c.Fields[1]->AsString() == QLatin1String("M")) {
                gbManutencao->setVisible(true);
                const QVariantList ordens = Item->OrdensServicoIndustriaisDaNota(0);
                // Only a line being inserted is prefilled, so an order already saved on a line is
                // not overwritten on opening. When there are several orders the first is used, for
                // example 71 out of 71 and 85. Calling the exit handler then loads its
                // description, or clears the number if that order does not exist.
                if (MainTable && MainTable->State() == dsInsert && !ordens.isEmpty()) {
                    L("QUANTIDADE_OS_MANUTENCAO")->SetAsVariant(Item->F("QUANTIDADE_CONVERSAO")->Value());
                    L("NUM_OS_MANUTENCAO_INDUSTRIAL")->SetAsVariant(ordens.first());
                    DBEditNROSExit(DBEditNROS);
                }
            } else if (c.Fields[1]->AsString() == QLatin1String("F")) {
                gbOSFrotas->setVisible(true);
            }
        }
    }
    // Both groups share DESC_ORDEM_SERVICO, so both labels are set and the hidden one does no
    // harm. This follows the prefill above, which may have just changed the field.
    DBTextDescOS->SetCaption(L("DESC_ORDEM_SERVICO")->AsString());
    DBText6->SetCaption(L("DESC_ORDEM_SERVICO")->AsString());
    // A line made from trip expenses keeps its destination.
    if (Item->LinhaComDespesaViagem()) {
        // Runs after the general reset so that disabling wins. Disabled edits also make
        // DBEdit1Exit, DBEdit2Exit and DBEdit4Exit return early, which keeps the stored account,
        // cost object and equipment from being checked or replaced.
        for (TSpeedButton *b : {b_empenho, b_objeto_custo, b_equipamento})
            b->SetEnabled(false);
        for (TDBEdit *e : {DBEdit2, DBEdit1, DBEdit3, DBEdit4, edtQuantidadeComb, edtKMAtual}) {
            e->SetEnabled(false);
            e->SetColor(clMenu);
            e->SetFontColor(clNavy);
        }
    }
    // The descriptions are read this late because verifica_conta_contabil may have filled or
    // cleared the cost object earlier in this method.
    DBText2->SetCaption(L("DESCRICAO_EMPENHO")->AsString());
    DBText1->SetCaption(L("DESCRICAO_OBJETO_CUSTO")->AsString());
    DBText5->SetCaption(L("DESCRICAO_BEM")->AsString());
    if (DBEdit3->isEnabled())
        DBEdit3->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::B_NovoClick(TObject *Sender)
{
    TQuery &t = Item->Distribuicao->Q_Total_Custo;
    // Uses the totals left open by Atualiza_Valores. With 100.00 distributed and 0 remaining, the
    // new line is refused. With 0 distributed and 0 remaining, as for an item without value, the
    // second test lets the first line through. An empty total also goes on.
    if (!t.IsEmpty() && t.FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat() == 0 &&
        t.FieldByName(QStringLiteral("VALOR_DISTRIBUIDO"))->AsFloat() > 0) {
        MessageDlg(QStringLiteral("Não há mais Saldo a ser Distribuído!!!"), mtWarning, {mbOK});
        // Abort leaves by a silent exception, so the base class handler below is not reached and
        // no new line is started.
        Abort();
    }
    TF_DetailGrid2::B_NovoClick(Sender);
}

// Decides from the account what happens to the cost object. If the account uses cost centres and
// has exactly one linked object, that object is filled in and locked. If it uses them and has,
// say, 0 or 3 linked objects, the field is opened for the user. If it does not use them, or no
// account is found, the object is cleared and the field locked.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::verifica_conta_contabil(const QVariant &codigo_empenho)
{
    TQuery c;
    // Looks for the account in the invoice's company or in the company it is a branch of, and
    // takes the lowest codigo_conta_contabil if several match. The inner CASE yields a cost object
    // only when exactly one is linked; min() is there just to get that single value out of an
    // aggregate.
    c.SQL.SetText(QStringLiteral(
        "SELECT /*PRG #1757*/ cc.possui_centro_custo, (SELECT count(*) FROM erp_fis.conta_contabil_objeto_custo x WHERE "
        "x.codigo_conta_contabil = cc.codigo_conta_contabil) AS possui_objeto_custo, (SELECT CASE WHEN count(*) = 1 THEN "
        "min(x.codigo_objeto_custo) END FROM erp_fis.conta_contabil_objeto_custo x WHERE x.codigo_conta_contabil = "
        "cc.codigo_conta_contabil) AS codigo_objeto_custo, cc.codigo_conta_contabil FROM erp_fis.conta_contabil cc WHERE "
        "cc.conta = :codigo_empenho AND (cc.codigo_empresa = :codigo_empresa OR cc.codigo_empresa IN (SELECT f.codigo_empresa "
        "FROM erp_fis.filial f WHERE f.codigo_empresa_filial = :codigo_empresa)) ORDER BY cc.codigo_conta_contabil LIMIT 1"));
    c.ParamByName(QStringLiteral("codigo_empenho"))->SetAsVariant(codigo_empenho);
    c.ParamByName(QStringLiteral("codigo_empresa"))->SetAsVariant(Item->NotaDetalhe->H("CODIGO_EMPRESA")->Value());
    c.Open();
    TQuery &q = Item->Distribuicao->Q_Objeto_Custo_Empenho;
    // The branches below write to the row, so it has to be in edit or insert state first. As a
    // result, even opening the cost object search can put a row that was only being viewed into
    // edit.
    if (q.State() != dsEdit && q.State() != dsInsert)
        q.Edit();
    const int centro = c.IsEmpty() ? 0 : c.Fields[0]->AsInteger();
    const int objetos = c.IsEmpty() ? 0 : c.Fields[1]->AsInteger();
    // Reset on each call, so it is true only after the branch that found a single linked object.
    ContaUnica = false;
    if (centro == 1 && objetos == 1) {
        L("CODIGO_OBJETO_CUSTO")->SetAsVariant(c.Fields[2]->Value());
        L("DESCRICAO_OBJETO_CUSTO")->SetAsVariant(RetornaCampo(QStringLiteral("erp_ger.objeto_custo"), QStringLiteral("descricao"),
                                                               QStringLiteral("codigo_objeto_custo"), c.Fields[2]->AsString()));
        DBText1->SetCaption(L("DESCRICAO_OBJETO_CUSTO")->AsString());
        Trava(DBEdit1, b_objeto_custo, false);
        ContaUnica = true;
    } else if (centro != 0) {
        // The cost object already in the row is kept here; DBEdit1Exit checks it when the user
        // leaves the field.
        Trava(DBEdit1, b_objeto_custo, true);
    } else {
        // Removes an object left over from a previously chosen account. The field is locked
        // afterwards, so the user could not clear it by hand.
        L("CODIGO_OBJETO_CUSTO")->Clear();
        L("DESCRICAO_OBJETO_CUSTO")->Clear();
        DBText1->SetCaption(QString());
        Trava(DBEdit1, b_objeto_custo, false);
    }
}

// Builds the SELECT of accounts allowed for this item and adds the values it needs to params.
// condicao is either a description search or an exact code, so the search window and the check of
// a typed code share these rules. The caller binds the parameter named inside condicao.
// Description must stay first and code second, because b_empenhoClick asks for column 2. Passing
// unificado as true skips the direct application rule and forces the unified list whatever the
// setting says.
QString TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::ContasPermitidas(const QString &condicao, bool lookup,
                                                                               QVariantMap &params, bool unificado) const
{
    TQuery &nota = Item->NotaDetalhe->Lista->Q_Nota_Entrada;
    const qint64 sequencialNota = nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
    const QVariant empresa = nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    const QVariant material = Item->NotaDetalhe->Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsLargeInt();
    // The accounts the invoice's category restricts it to: those carrying the related invoices'
    // costs, or the stock-expense account of this material's group (the invoice-level rule, on
    // this item's material).
    QString referenciada;
    // The condition is written for the alias cr, which has to match the alias in the EXISTS below.
    // An empty text means the category sets no restriction, and referenciada then adds nothing to
    // the query.
    const QString restricao = notaentrada::CondicaoContaReferenciada(QStringLiteral("cr"),
                                                                     notaentrada::NotaReferenciada(sequencialNota), true);
    if (!restricao.isEmpty()) {
        params[QStringLiteral("NOTA")] = sequencialNota;
        // The material is bound only when the returned condition mentions it.
        if (restricao.contains(QLatin1String(":MATERIAL")))
            params[QStringLiteral("MATERIAL")] = material;
        referenciada = QStringLiteral(
                           " AND EXISTS (SELECT 1 FROM erp_fis.conta_contabil cr WHERE cr.conta = p.codigo_empenho AND "
                           "(cr.codigo_empresa = :EMPRESA OR cr.codigo_empresa IN (SELECT f.codigo_empresa FROM erp_fis.filial f "
                           "WHERE f.codigo_empresa_filial = :EMPRESA)) AND ") +
                       restricao + QStringLiteral(")");
        params[QStringLiteral("EMPRESA")] = empresa;
    }
    const QString grupoDI = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM erp_ger.grupo_empenho ge WHERE ge.codigo_grupo_empenho = p.codigo_grupo_empenho AND ge.tipo "
        "IN ('D', 'I'))");
    // For direct application the material's group decides. With permite_todas_contas_consumo at 1,
    // any active account passes. At 0, only the group's own codigo_empenho passes, or, when that
    // is null, the accounts listed for the group in grupo_objeto_empenho. The account group type
    // filter applies to the search window only, not to a typed code.
    if (!unificado && Item->F("APLICACAO_DIRETA")->AsInteger() == 1) {
        params[QStringLiteral("MATERIAL")] = material;
        return QStringLiteral(
                   "SELECT /*PRG #1757*/ p.descricao AS \"Descrição\", p.codigo_empenho AS \"Conta Contábil\" FROM erp_ger.empenho p "
                   "JOIN erp_mat.material m ON m.codigo_material = :MATERIAL JOIN erp_mat.grupo g ON g.codigo_familia = "
                   "m.codigo_familia AND g.codigo_grupo = m.codigo_grupo WHERE p.ativo = 1 AND ((g.permite_todas_contas_consumo = 0 "
                   "AND p.codigo_empenho = g.codigo_empenho) OR (g.permite_todas_contas_consumo = 0 AND g.codigo_empenho IS NULL "
                   "AND p.codigo_empenho IN (SELECT go.codigo_empenho FROM erp_mat.grupo_objeto_empenho go WHERE go.codigo_familia "
                   "= g.codigo_familia AND go.codigo_grupo = g.codigo_grupo)) OR g.permite_todas_contas_consumo = 1) AND ") +
               condicao + (lookup ? grupoDI : QString()) + referenciada + QStringLiteral(" ORDER BY p.descricao");
    }
    params[QStringLiteral("EMPRESA")] = empresa;
    // The unified list takes active financial accounts that exist in the chart of the invoice's
    // company or of its parent company. Accounts with children are left out, so only the lowest
    // level can receive costs.
    if (unificado || plano_contas_unificado != 0)
        return QStringLiteral(
                   "SELECT /*PRG #1757*/ p.descricao AS \"Descrição\", p.codigo_empenho AS \"Conta Contábil\" FROM erp_ger.empenho p "
                   "WHERE p.ativo = 1 AND p.tipo_empenho_financeiro = 1 AND EXISTS (SELECT 1 FROM erp_fis.conta_contabil cc WHERE "
                   "cc.conta = p.codigo_empenho AND (cc.codigo_empresa = :EMPRESA OR cc.codigo_empresa IN (SELECT f.codigo_empresa "
                   "FROM erp_fis.filial f WHERE f.codigo_empresa_filial = :EMPRESA)) AND "
                   "erp_fis.pkg_conta_contabil__possui_filhos(cc.codigo_conta_contabil) = 0) AND ") +
               condicao + grupoDI + referenciada + QStringLiteral(" ORDER BY p.descricao");
    // Without the unified chart, the user sees the accounts tied to cost objects assigned to the
    // database user of the session. DISTINCT is needed because a user with objects 10 and 20, both
    // tied to account 500, would otherwise see 500 twice.
    return QStringLiteral(
               "SELECT /*PRG #1757*/ DISTINCT p.descricao AS \"Descrição\", p.codigo_empenho AS \"Código Empenho\" FROM erp_ger.empenho p "
               "JOIN erp_ger.empenho_conta ec ON ec.codigo_empenho = p.codigo_empenho AND ec.codigo_empresa = :EMPRESA "
               "JOIN erp_ger.objeto_custo_funcionario of ON of.codigo_objeto_custo = ec.codigo_objeto_custo "
               "JOIN erp_rh.funcionario fu ON fu.codigo_funcionario = of.codigo_funcionario AND upper(fu.username) = "
               "upper(session_user) WHERE p.ativo = 1 AND p.tipo_empenho_financeiro = 1 AND ") +
           condicao + grupoDI + QStringLiteral(" ORDER BY 1");
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_empenhoClick(TObject *)
{
    if (!b_empenho->isEnabled())
        return;
    QVariantMap params;
    const QString sql = ContasPermitidas(QStringLiteral("p.descricao LIKE :wordsearch"), true, params);
    const QVariant codigo = Pesquisa(DBEdit2, sql, 2, params);
    if (codigo.isNull())
        return;
    // Writing the code and then calling the exit handler gives a picked account the same check and
    // description as a typed one.
    L("CODIGO_EMPENHO")->SetAsVariant(codigo);
    DBEdit2Exit(DBEdit2);
}

// Validates the account by running the allowed list again with the exact code: no row means it is
// refused. The cost object is adjusted first, through verifica_conta_contabil, when the unified
// chart is on.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit2Exit(TObject *)
{
    if (!DBEdit2->isEnabled() || L("CODIGO_EMPENHO")->AsString().isEmpty())
        return;
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(L("CODIGO_EMPENHO")->Value());
    QVariantMap params{{QStringLiteral("empenho"), L("CODIGO_EMPENHO")->AsLargeInt()}};
    const QString sql = ContasPermitidas(QStringLiteral("p.codigo_empenho = :empenho"), false, params);
    TQuery q;
    q.SQL.SetText(sql);
    // params may hold names that the chosen SELECT does not use, so a value is bound only if the
    // query has a parameter of that name.
    for (auto it = params.begin(); it != params.end(); ++it)
        if (q.Params.FindParam(it.key()))
            q.ParamByName(it.key())->SetAsVariant(it.value());
    q.Open();
    if (q.IsEmpty()) {
        // The message follows the order of the branches in ContasPermitidas, so that it explains
        // the rule that refused the code. Keep both in step when a rule changes.
        const QString texto =
            Item->F("APLICACAO_DIRETA")->AsInteger() == 1
                ? QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou pode não estar no grupo "
                                 "famila deste material! Verifique o cadastro de Conta Contábil!")
            : plano_contas_unificado != 0
                ? QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como "
                                 "visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!")
                : QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
                                 "ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!");
        MessageDlg(texto, mtWarning, {mbOK});
        DBEdit2->SetFocus();
        Abort();
    }
    L("DESCRICAO_EMPENHO")->SetAsVariant(RetornaCampo(QStringLiteral("erp_ger.empenho"), QStringLiteral("descricao"),
                                                      QStringLiteral("codigo_empenho"), L("CODIGO_EMPENHO")->AsString()));
    DBText2->SetCaption(L("DESCRICAO_EMPENHO")->AsString());
}

namespace {
// Builds the SELECT of active cost objects assigned to the session's user, narrowed by the
// account. Without the unified chart, the object must be tied to the account in empenho_conta.
// With it, an account that has 0 or 1 linked objects sets no limit, while one with 3 accepts only
// its linked ones. Callers must bind EMPENHO and EMPRESA, plus whatever condicao names.
QString ObjetosPermitidos(bool unificado, const QString &condicao)
{
    QString sql = QStringLiteral(
        "SELECT /*PRG #1757*/ DISTINCT o.descricao AS \"Descrição\", o.codigo_objeto_custo AS \"Código\" FROM erp_ger.objeto_custo o "
        "JOIN erp_ger.objeto_custo_funcionario of ON of.codigo_objeto_custo = o.codigo_objeto_custo JOIN erp_rh.funcionario fu ON "
        "fu.codigo_funcionario = of.codigo_funcionario AND upper(fu.username) = upper(session_user) WHERE o.ativo = 1 AND ");
    sql += condicao;
    if (!unificado)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM erp_ger.empenho_conta ec WHERE ec.codigo_objeto_custo = "
                              "o.codigo_objeto_custo AND ec.codigo_empenho = :EMPENHO AND ec.codigo_empresa = :EMPRESA)");
    else
        sql += QStringLiteral(" AND ((SELECT count(*) FROM erp_fis.conta_contabil_objeto_custo x JOIN erp_fis.conta_contabil cc ON "
                              "cc.codigo_conta_contabil = x.codigo_conta_contabil WHERE cc.conta = :EMPENHO) <= 1 OR o.codigo_objeto_custo "
                              "IN (SELECT x.codigo_objeto_custo FROM erp_fis.conta_contabil_objeto_custo x JOIN erp_fis.conta_contabil "
                              "cc ON cc.codigo_conta_contabil = x.codigo_conta_contabil WHERE cc.conta = :EMPENHO AND "
                              "cc.codigo_empresa = :EMPRESA))");
    return sql + QStringLiteral(" ORDER BY 1");
}
}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_objeto_custoClick(TObject *)
{
    if (!b_objeto_custo->isEnabled())
        return;
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(L("CODIGO_EMPENHO")->Value());
    const QVariantMap params{{QStringLiteral("EMPENHO"), L("CODIGO_EMPENHO")->AsLargeInt()},
                             {QStringLiteral("EMPRESA"), Item->NotaDetalhe->H("CODIGO_EMPRESA")->AsInteger()}};
    const QVariant codigo = Pesquisa(
        DBEdit1, ObjetosPermitidos(plano_contas_unificado == 1, QStringLiteral("o.descricao LIKE :wordsearch")), 2, params);
    if (codigo.isNull())
        return;
    L("CODIGO_OBJETO_CUSTO")->SetAsVariant(codigo);
    DBEdit1Exit(DBEdit1);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit1Exit(TObject *)
{
    // A read-only field holds a value set or cleared by verifica_conta_contabil, so there is
    // nothing typed to validate.
    if (!DBEdit1->isEnabled() || DBEdit1->ReadOnly() || L("CODIGO_OBJETO_CUSTO")->AsString().isEmpty())
        return;
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(L("CODIGO_EMPENHO")->Value());
    // Wraps the allowed list in a SELECT 1 limited to one row, so a valid result means the object
    // is in the list and an invalid one means it is not.
    const bool permitido =
        Valor(QStringLiteral("SELECT 1 FROM (") +
                  ObjetosPermitidos(plano_contas_unificado == 1, QStringLiteral("o.codigo_objeto_custo = :OBJETO")) +
                  QStringLiteral(") x LIMIT 1"),
              {{QStringLiteral("OBJETO"), L("CODIGO_OBJETO_CUSTO")->AsLargeInt()},
               {QStringLiteral("EMPENHO"), L("CODIGO_EMPENHO")->AsLargeInt()},
               {QStringLiteral("EMPRESA"), Item->NotaDetalhe->H("CODIGO_EMPRESA")->AsInteger()}})
            .isValid();
    if (!permitido) {
        MessageDlg(QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário ou não está Ativo!"), mtWarning, {mbOK});
        // The account check above may have locked the cost object during this very call. The user
        // could then correct nothing there, so focus goes to the equipment field if it is visible.
        if (DBEdit1->ReadOnly() && DBEdit4->isVisible())
            DBEdit4->SetFocus();
        else
            DBEdit1->SetFocus();
        Abort();
    }
    L("DESCRICAO_OBJETO_CUSTO")->SetAsVariant(RetornaCampo(QStringLiteral("erp_ger.objeto_custo"), QStringLiteral("descricao"),
                                                           QStringLiteral("codigo_objeto_custo"), L("CODIGO_OBJETO_CUSTO")->AsString()));
    DBText1->SetCaption(L("DESCRICAO_OBJETO_CUSTO")->AsString());
}

// Lists only equipment marked 'A' and does not filter by company; the company test comes from
// DBEdit4Exit, called after the choice. The description is cut to 40 characters for the list
// alone, since the exit handler stores the full one.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_equipamentoClick(TObject *)
{
    const QVariant codigo = Pesquisa(
        DBEdit4,
        QStringLiteral("SELECT /*PRG #1757*/ substr(b.descricao, 1, 40) AS \"Descrição\", b.codigo_bem AS \"Código\", e.numero_placa "
                       "AS \"Placa\" FROM erp_fis.bem b JOIN erp_fro.equipamento e ON e.id_bem = b.id_bem AND e.ativo_inativo = 'A' "
                       "WHERE b.descricao LIKE :wordsearch ORDER BY 1"),
        2, {});
    if (codigo.isNull())
        return;
    L("CODIGO_BEM")->SetAsVariant(codigo);
    DBEdit4Exit(DBEdit4);
}

// Validates the equipment and then brings in its cost object. Code 0 skips the lookup, leaving the
// description as it was and idBem at 0.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit4Exit(TObject *)
{
    if (!DBEdit4->isVisible() || !DBEdit4->isEnabled() || L("CODIGO_BEM")->AsString().isEmpty())
        return;
    QVariant idBem = 0;
    if (L("CODIGO_BEM")->AsString() != QLatin1String("0")) {
        TQuery b;
        // Equipment may belong to the invoice's company, its branches, its parent or the parent's
        // other branches. If company 1 has branches 2 and 3, an invoice of 2 accepts equipment of
        // 1, 2 and 3. Inactive equipment is still returned, so that the code below can tell
        // "inactive" from "not found".
        b.SQL.SetText(QStringLiteral(
            "SELECT /*PRG #1757*/ b.id_bem, b.descricao, e.ativo_inativo FROM erp_fis.bem b LEFT JOIN erp_fro.equipamento e ON "
            "e.id_bem = b.id_bem WHERE b.codigo_bem = :CODIGO AND (b.codigo_empresa = :EMPRESA OR b.codigo_empresa IN (SELECT "
            "f.codigo_empresa_filial FROM erp_fis.filial f WHERE f.codigo_empresa = :EMPRESA) OR b.codigo_empresa IN (SELECT "
            "f.codigo_empresa FROM erp_fis.filial f WHERE f.codigo_empresa_filial = :EMPRESA) OR b.codigo_empresa IN (SELECT "
            "f2.codigo_empresa_filial FROM erp_fis.filial f JOIN erp_fis.filial f2 ON f2.codigo_empresa = f.codigo_empresa WHERE "
            "f.codigo_empresa_filial = :EMPRESA)) AND e.codigo_equipamento IS NOT NULL ORDER BY b.id_bem LIMIT 1"));
        b.ParamByName(QStringLiteral("CODIGO"))->SetAsString(L("CODIGO_BEM")->AsString());
        b.ParamByName(QStringLiteral("EMPRESA"))->SetAsVariant(Item->NotaDetalhe->H("CODIGO_EMPRESA")->Value());
        b.Open();
        if (b.IsEmpty()) {
            MessageDlg(QStringLiteral("ATENÇÃO: O Bem não foi localizado !"), mtError, {mbOK});
            DBEdit4->SetFocus();
            Abort();
        }
        if (b.Fields[2]->AsString() != QLatin1String("A")) {
            MessageDlg(QStringLiteral("ATENÇÃO: O Bem encontra-se Inativo no sistema. Verifique!"), mtError, {mbOK});
            DBEdit4->SetFocus();
            Abort();
        }
        L("DESCRICAO_BEM")->SetAsVariant(b.Fields[1]->Value());
        DBText5->SetCaption(b.Fields[1]->AsString());
        idBem = b.Fields[0]->Value();
    }
    // A cost object locked by the account takes priority over the one registered for the
    // equipment. Otherwise the equipment's object replaces the current one, and a missing one
    // becomes 0. Since "0" is not empty text, DBEdit1Exit still checks it instead of returning
    // early.
    if (!DBEdit1->ReadOnly()) {
        const QVariant objeto = Valor(QStringLiteral("SELECT /*PRG #1757*/ codigo_objeto_custo FROM erp_fis.bem WHERE id_bem = :B"),
                                      {{QStringLiteral("B"), idBem}});
        L("CODIGO_OBJETO_CUSTO")->SetAsVariant(objeto.isNull() ? QVariant(0) : objeto);
        DBEdit1Exit(DBEdit1);
    }
}

// ---- Work orders ---------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_pesquisaOrdemServicoFrotasClick(TObject *)
{
    if (!b_pesquisaOrdemServicoFrotas->isEnabled())
        return;
    const QVariant os = Pesquisa(DBEditNROS,
                                 QStringLiteral("SELECT /*PRG #1757*/ sequencial_ordem_servico AS \"Ordem Serviço\", "
                                                "descricao_ordem_servico AS \"Descrição\", data_abertura AS \"Data Abertura\" FROM "
                                                "erp_man.ordem_servico WHERE data_encerramento IS NULL ORDER BY data_abertura DESC"),
                                 1, {});
    if (os.isNull())
        return;
    L("NUM_OS_MANUTENCAO_INDUSTRIAL")->SetAsVariant(os);
    DBEditNROSExit(DBEditNROS);
}

// Loads the description for the order number, and also runs from the search button and from the
// prefill in FormShow. coalesce turns a missing description into empty text, so that a null result
// can stand for an order that does not exist.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEditNROSExit(TObject *)
{
    if (L("NUM_OS_MANUTENCAO_INDUSTRIAL")->AsString().isEmpty())
        return;
    // A closed order typed by its number is taken; an unknown one is cleared.
    const QVariant descricao =
        Valor(QStringLiteral("SELECT /*PRG #1757*/ coalesce(descricao_ordem_servico, '') FROM erp_man.ordem_servico WHERE "
                             "sequencial_ordem_servico = :OS"),
              {{QStringLiteral("OS"), L("NUM_OS_MANUTENCAO_INDUSTRIAL")->AsLargeInt()}});
    if (descricao.isNull())
        L("NUM_OS_MANUTENCAO_INDUSTRIAL")->Clear();
    // The description is cut to 255 characters before it is stored. For an unknown order it is
    // emptied, so the text of an earlier order does not remain.
    L("DESC_ORDEM_SERVICO")->SetAsVariant(descricao.isNull() ? QVariant() : QVariant(descricao.toString().left(255)));
    DBTextDescOS->SetCaption(L("DESC_ORDEM_SERVICO")->AsString());
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_OrdemServicoFrotasClick(TObject *)
{
    // The search below filters by the equipment code, so without one it could not offer any order.
    if (L("CODIGO_BEM")->AsString().isEmpty()) {
        MessageDlg(QStringLiteral("É Necessário Infromar o Bem!"), mtWarning, {mbOK});
        Abort();
    }
    const QVariant os = Pesquisa(
        DBEdit6,
        QStringLiteral("SELECT /*PRG #1757*/ o.sequencial_ordem_servico AS \"Ordem Serviço\", o.data_abertura AS \"Data Abertura\" "
                       "FROM erp_fro.ordem_servico o JOIN erp_fro.equipamento e ON e.codigo_equipamento = o.codigo_equipamento JOIN "
                       "erp_fis.bem b ON b.id_bem = e.id_bem WHERE b.codigo_bem = :BEM AND o.data_encerramento IS NULL ORDER BY "
                       "o.data_abertura DESC"),
        1, {{QStringLiteral("BEM"), L("CODIGO_BEM")->AsString()}});
    if (os.isNull())
        return;
    L("NUM_OS_FROTAS")->SetAsVariant(os);
    DBEdit6Exit(DBEdit6);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit6Exit(TObject *)
{
    // An empty number reads as 0, so leaving the field blank passes without a message and without
    // requiring the equipment.
    if (L("NUM_OS_FROTAS")->AsLargeInt() == 0)
        return;
    if (L("CODIGO_BEM")->AsString().isEmpty()) {
        MessageDlg(QStringLiteral("É Necessário Infromar o Bem!"), mtWarning, {mbOK});
        Abort();
    }
    // Here the order must be open and belong to the equipment on the line, which is stricter than
    // DBEditNROSExit, where a closed order is accepted.
    TQuery o;
    o.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ o.data_abertura FROM erp_fro.ordem_servico o JOIN erp_fro.equipamento e ON "
                                 "e.codigo_equipamento = o.codigo_equipamento JOIN erp_fis.bem b ON b.id_bem = e.id_bem WHERE "
                                 "b.codigo_bem = :BEM AND o.sequencial_ordem_servico = :OS AND o.data_encerramento IS NULL"));
    o.ParamByName(QStringLiteral("BEM"))->SetAsString(L("CODIGO_BEM")->AsString());
    o.ParamByName(QStringLiteral("OS"))->SetAsLargeInt(L("NUM_OS_FROTAS")->AsLargeInt());
    o.Open();
    if (o.IsEmpty()) {
        MessageDlg(QStringLiteral("ATENÇÃO! Ordem de Serviço não localizado. Por favor verifique."), mtWarning, {mbOK});
        L("NUM_OS_FROTAS")->Clear();
        DBEdit6->SetFocus();
        Abort();
    }
    // For fleet orders the shared description field receives the opening date as text, because
    // that is the one column this query selects.
    L("DESC_ORDEM_SERVICO")->SetAsString(o.Fields[0]->AsString());
    DBText6->SetCaption(L("DESC_ORDEM_SERVICO")->AsString());
}
