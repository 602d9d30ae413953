#include "C_Detail_Grid.h"

#include "Buttons.h"
#include "C_Global_Form.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSet.h"

#include <QVBoxLayout>

TF_Detail_Grid::TF_Detail_Grid(QObject *AOwner) : TForm(AOwner)
{
    SetCaption(QStringLiteral("Inserir o nome"));
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    Panel_ToolBar = new TPanel(this, QStringLiteral("Panel_ToolBar"));
    auto *barra = new QHBoxLayout(Panel_ToolBar);
    barra->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new TToolBar(Panel_ToolBar, QStringLiteral("ToolBar1"));
    barra->addWidget(ToolBar1);
    B_OK = new TSpeedButton(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = new TSpeedButton(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    m_layout->addWidget(Panel_ToolBar);

    OnActivate = Handler(this, &TF_Detail_Grid::FormActivate);
    OnClose = [this](TObject *Sender, TCloseAction &Action) { FormClose(Sender, Action); };
    OnKeyPress = Handler(this, &TF_Detail_Grid::FormKeyPress);
    B_OK->OnClick = Handler(this, &TF_Detail_Grid::B_OKClick);
    B_Cancela->OnClick = Handler(this, &TF_Detail_Grid::B_CancelaClick);
}

TModalResult TF_Detail_Grid::Mostra(TDataSet *tabela, QChar operacao)
{
    operation = operacao;
    MainTable = tabela;
    return ShowModal();
}

TModalResult TF_Detail_Grid::NovoRegistro(TDataSet *tabela) { return Mostra(tabela, QLatin1Char('N')); }
TModalResult TF_Detail_Grid::AlteraRegistro(TDataSet *tabela) { return Mostra(tabela, QLatin1Char('A')); }
TModalResult TF_Detail_Grid::ConsultaRegistro(TDataSet *tabela) { return Mostra(tabela, QLatin1Char('C')); }

static void Foca(QWidget *w)
{
    if (auto *c = dynamic_cast<TControlBase *>(w))
        c->SetFocus();
    else if (w)
        w->setFocus();
}

void TF_Detail_Grid::FormActivate(TObject *)
{
    press_ok = false;
    if (!MainTable) {
        // A programming error of the caller: said, and the dialog closes without touching data.
        MessageDlg(QStringLiteral("Procedimento inválido de ativação do formulário."), mtError, {mbOK});
        SetModalResult(mrCancel);
        return;
    }
    if (operation != QLatin1Char('C')) {
        for (TControlBase *c : std::as_const(m_desabilitados))
            c->SetEnabled(true);
        m_desabilitados.clear();
    }
    if (operation == QLatin1Char('A')) {
        MainTable->Edit();
        Foca(FirstTabField);
    } else if (operation == QLatin1Char('C')) {
        for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w == Panel_ToolBar)
                continue;
            if (auto *c = dynamic_cast<TControlBase *>(w); c && c->Enabled()) {
                c->SetEnabled(false);
                m_desabilitados << c;
            }
            ObjectField = w;
        }
        B_OK->SetEnabled(true);
    } else if (operation == QLatin1Char('N')) {
        MainTable->Insert();
        Foca(FirstTabField);
    }
}

void TF_Detail_Grid::B_OKClick(TObject *)
{
    press_ok = true;
    if (operation == QLatin1Char('A')) {
        MainTable->Post();
        MainTable->Refresh();
        SetModalResult(mrOk);
    } else if (operation == QLatin1Char('C')) {
        SetModalResult(mrOk);
    } else if (operation == QLatin1Char('N')) {
        MainTable->Post();
        MainTable->Refresh();
        MainTable->Insert();
        Foca(FirstTabField);
    }
}

void TF_Detail_Grid::B_CancelaClick(TObject *)
{
    if (MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert))
        MainTable->Cancel();
    SetModalResult(mrCancel);
}

void TF_Detail_Grid::FormClose(TObject *, TCloseAction &)
{
    if (!press_ok && MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert))
        MainTable->Cancel();
}

void TF_Detail_Grid::FormKeyPress(TObject *, QChar &Key)
{
    EnterAsTab(Key, EnterInGrid::NextColumn, EnterInMemo::LineBreak);
}
