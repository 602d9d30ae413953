/*
 * Asks for the data of a boleto or duplicata print run and lets the dialog close with OK only when
 * they agree with each other. The constructor builds the controls and connects the handlers, and
 * each showing resets the numbers before applying the range proposed by the caller. While the user
 * types, the exit handlers look up the bank's name and decide whether a base date applies, and the
 * print type decides whether boleto numbers can be entered. The OK button checks everything in
 * order; Banco is stored only then, whereas Metodo_Impressao follows the print type at once.
 */
#include "U_Faturamento_Impressao_Parametros.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_NumEdit.h"
#include "U_PesquisaGlobal.h"

#include <QGridLayout>

// A QPointer turns null by itself when the dialog is destroyed, so it can be tested before use.
QPointer<TF_Faturamento_Impressao_Parametros> F_Faturamento_Impressao_Parametros;

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
}  // namespace

// The handlers are connected last, after the starting values are set, so building the dialog
// triggers none of them. FormShow applies the print type explicitly for that reason.
TF_Faturamento_Impressao_Parametros::TF_Faturamento_Impressao_Parametros(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Faturamento_Impressao_Parametros"));
    SetCaption(U("Impressão"));
    auto *painel = new QWidget(this);
    auto *g = new QGridLayout(painel);
    // All numbers of the dialog are whole, though the edits deliver them as double; they are cast
    // to qint64 where they go into a query.
    const auto numero = [painel](const char *nome) {
        auto *e = new TNumEdit(painel, QString::fromLatin1(nome));
        e->SetDecimals(0);
        return e;
    };
    Romaneio_Inicial = numero("Romaneio_Inicial");
    Romaneio_Final = numero("Romaneio_Final");
    boleto_1 = numero("boleto_1");
    boleto_2 = numero("boleto_2");
    boleto_1->SetShowSeparator(true);
    boleto_2->SetShowSeparator(true);
    CurrencyEdit1 = numero("CurrencyEdit1");
    Label5 = new TLabel(painel, QStringLiteral("Label5"), QStringLiteral("<Todos>"));
    b_banco = new TSpeedButton(painel, QStringLiteral("b_banco"), QStringLiteral("..."));
    b_banco->SetHint(QStringLiteral("Pesquisa Bancos"));
    rgTipoImpressao = new TRadioGroup(painel, QStringLiteral("rgTipoImpressao"), U("Tipo de Impressão"));
    // The order matters: rgTipoImpressaoClick takes index 1 as laser.
    rgTipoImpressao->Items->Add(QStringLiteral("&Matricial"));
    rgTipoImpressao->Items->Add(QStringLiteral("&Laser"));
    rgTipoImpressao->SetColumns(2);
    rgTipoImpressao->SetItemIndex(0);
    AdrockDateTimeEdit1 = new TDateEdit(painel, QStringLiteral("AdrockDateTimeEdit1"));
    g->addWidget(new TLabel(painel, {}, QStringLiteral("Romaneio")), 0, 0);
    g->addWidget(Romaneio_Inicial, 0, 1);
    g->addWidget(Romaneio_Final, 0, 2);
    g->addWidget(new TLabel(painel, QStringLiteral("Label6"), QStringLiteral("Boleto")), 1, 0);
    g->addWidget(boleto_1, 1, 1);
    g->addWidget(boleto_2, 1, 2);
    g->addWidget(new TLabel(painel, QStringLiteral("Label4"), QStringLiteral("Banco")), 2, 0);
    g->addWidget(CurrencyEdit1, 2, 1);
    g->addWidget(b_banco, 2, 2);
    g->addWidget(Label5, 2, 3);
    g->addWidget(rgTipoImpressao, 3, 0, 1, 4);
    g->addWidget(new TLabel(painel, {}, QStringLiteral("Data Base")), 4, 0);
    g->addWidget(AdrockDateTimeEdit1, 4, 1);
    ClientLayout()->addWidget(painel, 1);

    OnShow = Handler(this, &TF_Faturamento_Impressao_Parametros::FormShow);
    rgTipoImpressao->OnClick = Handler(this, &TF_Faturamento_Impressao_Parametros::rgTipoImpressaoClick);
    CurrencyEdit1->OnExit = Handler(this, &TF_Faturamento_Impressao_Parametros::CurrencyEdit1Exit);
    Romaneio_Final->OnExit = Handler(this, &TF_Faturamento_Impressao_Parametros::Romaneio_FinalExit);
    b_banco->OnClick = Handler(this, &TF_Faturamento_Impressao_Parametros::b_bancoClick);
}

// The dialog may be shown more than once, so the numbers of an earlier use are cleared. The print
// type is not reset and keeps the last choice.
void TF_Faturamento_Impressao_Parametros::FormShow(TObject *)
{
    for (TNumEdit *e : {Romaneio_Inicial, Romaneio_Final, boleto_1, boleto_2, CurrencyEdit1})
        e->SetValue(0);
    // The load lists the caller proposes (the desk's ticked or current ones), instead of 0 to 0.
    if (RomaneioInicialProposto > 0 && RomaneioFinalProposto >= RomaneioInicialProposto) {
        // A proposal counts only when it starts above 0 and does not end before it starts: 120 to
        // 125 is filled in, 120 to 0 leaves both edits at 0.
        Romaneio_Inicial->SetValue(RomaneioInicialProposto);
        Romaneio_Final->SetValue(RomaneioFinalProposto);
    }
    Label5->SetCaption(QStringLiteral("<Todos>"));
    Romaneio_Inicial->setFocus();
    // Brings Metodo_Impressao and the boleto edits in line with the selected print type, also when
    // the user never clicks it.
    rgTipoImpressaoClick(nullptr);
}

// Any index other than 1 counts as matrix printing, including no selection. Boleto numbers can be
// typed only for that type.
void TF_Faturamento_Impressao_Parametros::rgTipoImpressaoClick(TObject *)
{
    const bool matricial = rgTipoImpressao->ItemIndex() != 1;
    Metodo_Impressao = matricial ? QStringLiteral("M") : QStringLiteral("L");
    for (TNumEdit *e : {boleto_1, boleto_2}) {
        e->SetEnabled(matricial);
        e->SetColor(matricial ? clWindow : clMenu);
    }
}

void TF_Faturamento_Impressao_Parametros::CurrencyEdit1Exit(TObject *)
{
    // Bank 0 stands for all banks and is not looked up.
    const qint64 banco = qint64(CurrencyEdit1->Value());
    Label5->SetCaption(banco != 0 ? RetornaCampo(QStringLiteral("erp_fin.banco"), QStringLiteral("Nome"),
                                                 QStringLiteral("Codigo_Banco"), banco).toString()
                                  : QStringLiteral("<Todos>"));
}

// The base date is open only if some order in the range uses a price table whose index is not 1.
// Orders without a price table drop out in the join, and a null index does not satisfy "<> 1".
void TF_Faturamento_Impressao_Parametros::Romaneio_FinalExit(TObject *)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT 1 FROM erp_ven.tabela_preco t, erp_ven.pedido p \n"
                                 " WHERE t.sequencial_Tabela_preco = p.sequencial_tabela_preco \n"
                                 "   AND t.codigo_indice <> 1 \n"
                                 "   AND p.sequencial_romaneio between :romaneio_inicial and :romaneio_final "));
    q.ParamByName("romaneio_inicial")->SetAsLargeInt(qint64(Romaneio_Inicial->Value()));
    q.ParamByName("romaneio_final")->SetAsLargeInt(qint64(Romaneio_Final->Value()));
    q.Open();
    const bool indice = !q.IsEmpty();
    AdrockDateTimeEdit1->SetEnabled(indice);
    // Proposes the server's current date without its time, so a wrong clock on the workstation has
    // no effect.
    if (indice)
        AdrockDateTimeEdit1->SetDate(QDateToDateTime(DateTimeToQDate(DataHoraServidor())));
}

void TF_Faturamento_Impressao_Parametros::b_bancoClick(TObject *)
{
    CurrencyEdit1->setFocus();
    auto *p = CreateForm<TF_PesquisaGlobal>(this);
    p->Query->SQL.SetText(QStringLiteral("SELECT Codigo_Banco \"Código\", Nome \"Nome\"\n FROM ERP_FIN.Banco\n"
                                         " WHERE nome like :wordsearch "));
    p->ResultField = 1;
    p->WordSearch = true;
    // The search form is deleted on both paths, after a normal return and before an exception is
    // passed on.
    QVariant r;
    try {
        r = p->Open();
    } catch (...) {
        delete p;
        throw;
    }
    delete p;
    // A null result means nothing was chosen and leaves the bank as it was. Otherwise the exit
    // handler is called directly, so that the name beside the edit changes at once.
    if (!r.isNull()) {
        CurrencyEdit1->SetValue(r.toDouble());
        CurrencyEdit1Exit(nullptr);
    }
}

// Every failed check returns without setting a modal result, which keeps the dialog open for
// correction.
void TF_Faturamento_Impressao_Parametros::B_OKClick(TObject *)
{
    const double inicial = Romaneio_Inicial->Value(), final_ = Romaneio_Final->Value();
    if (inicial <= 0 || final_ <= 0) {
        MessageDlg(QStringLiteral("Romaneio inicial e/ou final deve ser maior que ZERO !"), mtError, {mbOK});
        Romaneio_Inicial->setFocus();
        return;
    }
    // Equal numbers are allowed and select a single load list.
    if (inicial > final_) {
        MessageDlg(U("Romaneio inicial não pode ser maior que o final !"), mtError, {mbOK});
        Romaneio_Inicial->setFocus();
        return;
    }
    // The caller can hide the boleto edits, and both boleto checks are then skipped.
    const bool boletoVisivel = boleto_1->isVisibleTo(this);
    if (boletoVisivel && Metodo_Impressao == QStringLiteral("M") && boleto_1->Value() == 0) {
        MessageDlg(U("Digite o número do primeiro boleto!"), mtError, {mbOK});
        return;
    }
    // The number is typed twice to catch typing errors: 1500 and 1500 pass, while 1500 and 1501
    // clear both edits and start again at the first.
    if (boletoVisivel && boleto_1->Value() != boleto_2->Value()) {
        MessageDlg(U("Número do boleto não confere! Digite novamente!"), mtWarning, {mbOK});
        boleto_1->SetText(QString());
        boleto_2->SetText(QString());
        boleto_1->setFocus();
        return;
    }
    // Laser printing needs one specific bank, so 0 for all banks is refused here although matrix
    // printing accepts it.
    if (Metodo_Impressao == QStringLiteral("L") && CurrencyEdit1->Value() == 0) {
        MessageDlg(U("Na Impressão a Laser não é permitido o banco 0!"), mtError, {mbOK});
        return;
    }
    Banco = CurrencyEdit1->Value();
    SetModalResult(mrOk);
}

void TF_Faturamento_Impressao_Parametros::B_CancelaClick(TObject *) { SetModalResult(mrCancel); }
