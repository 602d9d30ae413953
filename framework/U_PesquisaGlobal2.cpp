/*
 * Runs one modal lookup for each call of Open: the statement is wrapped and its parameters are
 * given, the query opens, the style shows or hides the search controls, and the chosen column is
 * read before the query closes again. Button, menu item and Localizar1 all end in the inherited
 * Pesquisa, which the dialog shares with its sibling lookups. The visibility set in Open is what
 * FormShow later reads to place the focus.
 */
#include "U_PesquisaGlobal2.h"

#include "Buttons.h"
#include "DBGrids.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TQuery.h"

#include <QBoxLayout>

QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QObject *AOwner)
    : TPesquisaGlobalComum(AOwner,
                           {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                            QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                            QStringLiteral(">="), QStringLiteral("<>")},
                           QStringLiteral("F_PesquisaGlobal2"))
{
    Query->FirstRows = kLinhasPrimeirasTelasPesquisa;
    B_Pesquisa = new TSpeedButton(Panel1, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"));
    Panel1->layout()->addWidget(B_Pesquisa);
    Panel1->SetPopupMenu(PopupMenu2);
    Localizar1->SetCaption(QStringLiteral("&Localizar"));

    B_Pesquisa->OnClick = Handler(this, &TF_PesquisaGlobal2::B_PesquisaClick);
    Pesquisar1->OnClick = Handler(this, &TF_PesquisaGlobal2::B_PesquisaClick);
    OnShow = Handler(this, &TF_PesquisaGlobal2::FormShow);
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const TValoresParametros &parametros)
{
    PreparaConsulta(SQLPesquisa(SQL), parametros);
    Query->Open();
    const bool pesquisa = Style == pgWordSearch;
    Panel1->SetVisible(pesquisa);
    B_Pesquisa->SetVisible(pesquisa);
    Pesquisar1->SetEnabled(pesquisa);
    if (pesquisa)
        PreparaCampos(DefaultField, DefaultOperator);
    // Stays Null unless OK ends the dialog. The column has to be read before Close, while the
    // query still stands on the chosen row.
    QVariant resultado;
    if (ShowModal() == mrOk)
        resultado = ValorColuna(ResultField);
    Query->Close();
    return resultado;
}

void TF_PesquisaGlobal2::FormShow(TObject *)
{
    // isVisibleTo asks about the panel relative to the form, so the answer does not depend on the
    // form itself being on screen yet.
    Foca(Panel1->isVisibleTo(this) ? static_cast<QWidget *>(Word_Search) : static_cast<QWidget *>(DBGrid1));
}

void TF_PesquisaGlobal2::B_PesquisaClick(TObject *) { Pesquisa(); }

void TF_PesquisaGlobal2::Localizar1Click(TObject *)
{
    Pesquisa();
    Foca(DBGrid1);
}
