#include "C_DetailGrid.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "U_ERP_DataSet.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace {

bool EmEdicao(const TDataSet *dataSet)
{
    return dataSet && dataSet->Active() &&
           (dataSet->State() == dsEdit || dataSet->State() == dsInsert);
}

QString TextoSemDireito(const char *acao)
{
    return QCoreApplication::translate("TF_DetailGrid", acao);
}

// The objects of `form` in creation order, depth first, without entering other forms (forms
// owned by this one are its Qt children too).
void Componentes(QObject *raiz, QObject *form, QList<QObject *> &lista)
{
    for (QObject *filho : raiz->children()) {
        if (filho != form && qobject_cast<TForm *>(filho))
            continue;
        lista << filho;
        Componentes(filho, form, lista);
    }
}

bool PodeFocar(QWidget *w)
{
    if (!w)
        return false;
    if (TControlBase *c = AsControl(w))
        return c->CanFocus();
    return w->isEnabled() && w->isVisible();
}

}  // namespace

TF_DetailGrid::TF_DetailGrid(QObject *AOwner, Geracao geracao) : TF_Base_Form(AOwner), m_geracao(geracao)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    const bool segunda = geracao == Geracao::Segunda;

    PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
    Novo1 = PopupMenu1->Add(QStringLiteral("Novo1"), {}, ShortCut(VK_INSERT, 0));
    Grava1 = PopupMenu1->Add(QStringLiteral("Grava1"), {}, ShortCut('S', ssCtrl));
    N1 = PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    Sair1 = PopupMenu1->Add(QStringLiteral("Sair1"), {}, ShortCut(VK_ESCAPE, 0));
    PopupMenu2 = new TPopupMenu(this, QStringLiteral("PopupMenu2"));
    Adiciona1 = PopupMenu2->Add(QStringLiteral("Adiciona1"), {}, ShortCut(VK_INSERT, 0));
    Modifica1 = PopupMenu2->Add(QStringLiteral("Modifica1"), {},
                                segunda ? ShortCut(VK_RETURN, 0) : ShortCut(VK_RETURN, ssAlt));
    Exclui1 = PopupMenu2->Add(QStringLiteral("Exclui1"), {}, ShortCut(VK_DELETE, ssCtrl));

    const TPainelFerramentas painel = CriaPainelFerramentas(this, false);
    Panel_ToolBar = painel.Panel_ToolBar;
    Panel_TopToolBar = painel.Panel_TopToolBar;
    ToolBar1 = painel.ToolBar1;
    Bevel_Panel = painel.Bevel_Panel;
    B_Novo = new TSpeedButton(ToolBar1, QStringLiteral("B_Novo"));
    if (segunda) {
        m_separador1 = new TToolButton(ToolBar1, QStringLiteral("Template_Separator1"));
        m_separador1->SetStyle(tbsSeparator);
    }
    B_Grava = new TSpeedButton(ToolBar1, QStringLiteral("B_Grava"));
    if (segunda) {
        m_separador2 = new TToolButton(ToolBar1, QStringLiteral("Template_Separator2"));
        m_separador2->SetStyle(tbsSeparator);
    }
    B_Sair = new TSpeedButton(ToolBar1, QStringLiteral("B_Sair"));

    SetPopupMenu(PopupMenu1);
    SetKeyPreview(true);
    OnCommit = [](bool) {};

    OnActivate = Handler(this, &TF_DetailGrid::FormActivate);
    OnClose = Handler(this, &TF_DetailGrid::FormClose);
    OnCreate = Handler(this, &TF_DetailGrid::FormCreate);
    OnKeyPress = Handler(this, &TF_DetailGrid::FormKeyPress);
    OnShow = Handler(this, &TF_DetailGrid::FormShow);
    B_Novo->OnClick = Handler(this, &TF_DetailGrid::B_NovoClick);
    B_Grava->OnClick = Handler(this, &TF_DetailGrid::B_GravaClick);
    B_Sair->OnClick = Handler(this, &TF_DetailGrid::B_SairClick);
    Novo1->OnClick = Handler(this, &TF_DetailGrid::Novo1Click);
    Grava1->OnClick = Handler(this, &TF_DetailGrid::Grava1Click);
    Sair1->OnClick = Handler(this, &TF_DetailGrid::Sair1Click);
}

void TF_DetailGrid::TraduzMenu(const char *contexto)
{
    Novo1->SetCaption(QCoreApplication::translate(contexto, "&Novo"));
    Grava1->SetCaption(QCoreApplication::translate(contexto, "&Grava"));
    Sair1->SetCaption(QCoreApplication::translate(contexto, "&Sair"));
    Adiciona1->SetCaption(QCoreApplication::translate(contexto, "&Adiciona"));
    Modifica1->SetCaption(QCoreApplication::translate(contexto, "&Modifica"));
    Exclui1->SetCaption(QCoreApplication::translate(contexto, "&Exclui"));
}

// ---- rights -------------------------------------------------------------------------------------

void TF_DetailGrid::LeDireitos()
{
    TQuery q(QStringLiteral("Q_Direitos"));
    q.SQL.SetText(QStringLiteral(
        "SELECT COALESCE(erp.pkg_erp__get_no_insert(), 0) AS no_insert,"
        " COALESCE(erp.pkg_erp__get_no_update(), 0) AS no_update,"
        " COALESCE(erp.pkg_erp__get_no_delete(), 0) AS no_delete"));
    q.Open();
    NO_Insert = q.FieldByName(QStringLiteral("NO_INSERT"))->AsInteger() == 1;
    NO_Update = q.FieldByName(QStringLiteral("NO_UPDATE"))->AsInteger() == 1;
    NO_Delete = q.FieldByName(QStringLiteral("NO_DELETE"))->AsInteger() == 1;
}

void TF_DetailGrid::Recusa(const QString &mensagem)
{
    MessageDlg(mensagem, mtWarning, {mbOK});
    Abort();
}

// ---- operations ---------------------------------------------------------------------------------

void TF_DetailGrid::NovoRegistro(TQuery *MTable)
{
    LeDireitos();
    if (NO_Insert)
        Recusa(TextoSemDireito("OPERAÇÃO NÃO PERMITIDA!\rUsuário sem permissão para incluir registros nesta tela."));
    DevolveObjetos();
    SaveObjectsNow = false;
    MainTable = MTable;
    ChamaNovo();
    MostraModal();
}

void TF_DetailGrid::AlteraRegistro(TQuery *MTable)
{
    MainTable = MTable;
    LeDireitos();
    DevolveObjetos();
    SaveObjectsNow = NO_Update;
    Altera();
    MostraModal();
}

void TF_DetailGrid::ConsultaRegistro(TQuery *MTable)
{
    MainTable = MTable;
    QList<QPair<QPointer<QObject>, bool>> botoes;
    for (TSpeedButton *b : {B_Grava, B_Novo}) {
        botoes.append({b, b->Enabled()});
        b->SetEnabled(false);
    }
    for (TMenuItem *m : {Grava1, Novo1}) {
        botoes.append({m, m->Enabled()});
        m->SetEnabled(false);
    }
    std::vector<TSavedObject> controles;
    ControlesVinculadosSomenteLeitura(controles);
    m_consultando = true;
    auto devolve = qScopeGuard([&] {
        m_consultando = false;
        RestauraControles(controles);
        const bool classica = m_geracao == Geracao::Classica;
        for (const auto &[objeto, habilitado] : botoes) {
            if (auto *b = qobject_cast<TSpeedButton *>(objeto.data()))
                b->SetEnabled(classica || habilitado);
            else if (auto *m = qobject_cast<TMenuItem *>(objeto.data()))
                m->SetEnabled(classica || habilitado);
        }
    });
    ShowModal();
}

void TF_DetailGrid::MostraModal()
{
    try {
        ShowModal();
    } catch (...) {
        try {
            CancelaPendente();
        } catch (...) {
            // The error of the showing is the one to report.
        }
        throw;
    }
    CancelaPendente();
}

void TF_DetailGrid::CancelaPendente()
{
    if (EmEdicao(MainTable))
        MainTable->Cancel();
}

void TF_DetailGrid::NovoBase() { MainTable->Insert(); }

void TF_DetailGrid::Altera() { MainTable->Edit(); }

void TF_DetailGrid::Cancela() { MainTable->CancelUpdates(); }

void TF_DetailGrid::GravaBase(bool finalizaEdicao)
{
    if (!MainTable)
        throw Exception(QStringLiteral("%1: Grava sem MainTable").arg(Name()));
    if (finalizaEdicao)
        ExecutaOnExitBase();
    LeDireitos();
    if (MainTable->State() == dsInsert && NO_Insert)
        Recusa(TextoSemDireito("OPERAÇÃO NÃO PERMITIDA!\rUsuário sem permissão para incluir registros nesta tela."));
    if (MainTable->State() == dsEdit && NO_Update)
        Recusa(TextoSemDireito("OPERAÇÃO NÃO PERMITIDA!\rUsuário sem permissão para alterar registros nesta tela."));
    {
        TTransactionScope transacao(MainTable->Database());
        try {
            MainTable->Post();
            MainTable->ApplyUpdates();
            if (OnCommit)
                OnCommit(false);
            transacao.Commit();
        } catch (...) {
            transacao.Rollback();
            try {
                Altera();
            } catch (...) {
                // The error that stopped the saving is the one to report.
            }
            throw;
        }
    }
    MainTable->CommitUpdates();
}

void TF_DetailGrid::ExcluiBase(TQuery *MTable, TModalResult resposta)
{
    if (resposta != mrYes)
        return;
    MainTable = MTable;
    {
        TTransactionScope transacao(MainTable->Database());
        try {
            MainTable->Delete();
            MainTable->ApplyUpdates();
            if (OnCommit)
                OnCommit(true);
            transacao.Commit();
        } catch (...) {
            transacao.Rollback();
            try {
                Cancela();
            } catch (...) {
                // The error that stopped the deleting is the one to report.
            }
            throw;
        }
    }
    MainTable->CommitUpdates();
}

void TF_DetailGrid::ExecutaOnExitBase()
{
    QWidget *ativo = ActiveControl();
    if (!ativo)
        return;
    auto *dbEdit = dynamic_cast<TDBEdit *>(ativo);
    if (m_geracao == Geracao::Classica && !dbEdit)
        return;
    TNotifyEvent saida;
    if (dbEdit) {
        saida = dbEdit->OnExit;
        dbEdit->OnExit = nullptr;
    }
    QPointer<QWidget> controle(ativo);
    auto devolve = qScopeGuard([&] {
        if (!controle)
            return;
        if (dbEdit)
            dbEdit->OnExit = saida;
        if (PodeFocar(controle)) {
            try {
                SetActiveControl(controle);
            } catch (...) {
                // Focus only; the exit of nothing cannot refuse.
            }
        }
    });
    SetActiveControl(nullptr);
    if (saida)
        saida(ativo);
}

// ---- read-only mode -----------------------------------------------------------------------------

void TF_DetailGrid::SalvaObjeto(QObject *objeto)
{
    TSavedObject s;
    s.SavedObject = objeto;
    if (auto *b = qobject_cast<TSpeedButton *>(objeto)) {
        s.SavedClass = QStringLiteral("TSpeedButton");
        s.Enabled = b->Enabled();
        b->SetEnabled(false);
    } else if (auto *m = qobject_cast<TMenuItem *>(objeto)) {
        s.SavedClass = QStringLiteral("TMenuItem");
        s.Enabled = m->Enabled();
        m->SetEnabled(false);
    } else {
        return;
    }
    SavedObjects.push_back(s);
    ++SavedObjectsCount;
}

void TF_DetailGrid::ControlesVinculadosSomenteLeitura(std::vector<TSavedObject> &salvos)
{
    QList<QObject *> objetos;
    Componentes(this, this, objetos);
    for (QObject *o : objetos) {
        TSavedObject s;
        s.SavedObject = o;
        if (auto *grade = qobject_cast<TDBGrid *>(o)) {
            s.SavedClass = QStringLiteral("TDBGrid");
            s.ReadOnly = grade->ReadOnly();
            grade->SetReadOnly(true);
        } else if (auto *campo = o->isWidgetType() ? dynamic_cast<TDBFieldControl *>(o) : nullptr) {
            s.SavedClass = QStringLiteral("TDBFieldControl");
            s.ReadOnly = campo->ReadOnly();
            campo->SetReadOnly(true);
        } else {
            continue;
        }
        salvos.push_back(s);
    }
}

void TF_DetailGrid::RestauraControles(std::vector<TSavedObject> &salvos)
{
    for (const TSavedObject &s : salvos) {
        QObject *o = s.SavedObject.data();
        if (!o)
            continue;
        if (s.SavedClass == QLatin1String("TSpeedButton"))
            static_cast<TSpeedButton *>(o)->SetEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("TMenuItem"))
            static_cast<TMenuItem *>(o)->SetEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("TDBGrid"))
            static_cast<TDBGrid *>(o)->SetReadOnly(s.ReadOnly);
        else if (s.SavedClass == QLatin1String("TDBFieldControl"))
            dynamic_cast<TDBFieldControl *>(o)->SetReadOnly(s.ReadOnly);
    }
    salvos.clear();
}

void TF_DetailGrid::AplicaSomenteLeitura()
{
    raise();
    SavedObjects.clear();
    TSavedObject slot0;
    slot0.OnShow = OnShow;
    SavedObjects.push_back(slot0);
    OnShow = nullptr;
    SavedObjectsCount = 1;
    QList<QObject *> objetos;
    Componentes(this, this, objetos);
    for (QObject *o : objetos) {
        if (o == B_Sair || o == Sair1)
            continue;
        if (qobject_cast<TSpeedButton *>(o) || qobject_cast<TMenuItem *>(o))
            SalvaObjeto(o);
    }
    std::vector<TSavedObject> controles;
    ControlesVinculadosSomenteLeitura(controles);
    SavedObjectsCount += int(controles.size());
    SavedObjects.insert(SavedObjects.end(), controles.begin(), controles.end());
    SaveObjectsNow = false;
    m_readOnlyApplied = true;
}

void TF_DetailGrid::DevolveObjetos()
{
    if (SavedObjectsCount > 0 && !SavedObjects.empty()) {
        OnShow = SavedObjects.front().OnShow;
        std::vector<TSavedObject> controles(SavedObjects.begin() + 1, SavedObjects.end());
        RestauraControles(controles);
    }
    SavedObjects.clear();
    SavedObjectsCount = 0;
    m_readOnlyApplied = false;
}

// ---- handlers -----------------------------------------------------------------------------------

void TF_DetailGrid::B_NovoClick(TObject *Sender)
{
    LeDireitos();
    if (NO_Insert)
        Recusa(TextoSemDireito("OPERAÇÃO NÃO PERMITIDA!\rUsuário sem permissão para incluir registros nesta tela."));
    if (m_geracao == Geracao::Segunda)
        ExecutaOnExitBase();
    ChamaGrava();
    ChamaNovo();
    if (OnShow) {
        TNotifyEvent preparacao = OnShow;
        preparacao(Sender);
    }
}

void TF_DetailGrid::B_GravaClick(TObject *)
{
    if (m_geracao == Geracao::Segunda)
        ExecutaOnExitBase();
    ChamaGrava();
    Close();
}

void TF_DetailGrid::B_SairClick(TObject *) { Close(); }

void TF_DetailGrid::Novo1Click(TObject *) { B_Novo->Click(); }

void TF_DetailGrid::Grava1Click(TObject *) { B_Grava->Click(); }

void TF_DetailGrid::Sair1Click(TObject *) { B_Sair->Click(); }

void TF_DetailGrid::FormCreate(TObject *)
{
    OnCommit = [](bool) {};
    SavedObjectsCount = 0;
    if (m_geracao == Geracao::Segunda) {
        if (QWidget *ativo = ActiveControl())
            FirstTabField = ativo;
    }
}

void TF_DetailGrid::FormShow(TObject *)
{
    SincronizaIdiomaFormsBase();
    if (!FirstTabField)
        return;
    if (m_geracao == Geracao::Classica) {
        if (FirstTabField->isEnabled() && PodeFocar(FirstTabField)) {
            try {
                SetActiveControl(FirstTabField);
            } catch (...) {
                // The classic form ignores a failure to focus its first field.
            }
        }
    } else if (PodeFocar(FirstTabField)) {
        SetActiveControl(FirstTabField);
    }
}

void TF_DetailGrid::FormActivate(TObject *)
{
    if (SaveObjectsNow)
        AplicaSomenteLeitura();
}

void TF_DetailGrid::FormClose(TObject *, TCloseAction &Action)
{
    if (!MainTable || NO_Update || m_consultando || !MainTable->Active())
        return;
    if (m_geracao == Geracao::Segunda && EmEdicao(MainTable))
        ExecutaOnExitBase();
    if (!MainTable->CachedUpdates())
        return;
    if (!MainTable->UpdatesPending() && !RegistroAlterado(MainTable))
        return;
    const QString pergunta =
        m_geracao == Geracao::Classica
            ? QStringLiteral("Dados alterados. Deseja gravar o registro?")
            : QCoreApplication::translate("TF_DetailGrid5", "Dados alterados. Deseja gravar o registro?");
    switch (MessageDlg(pergunta, mtConfirmation, mbYesNoCancel)) {
    case mrYes: ChamaGrava(); break;
    case mrNo:
        if (PodeDescartarAoFechar())
            Cancela();
        else
            Action = caNone;
        break;
    default: Action = caNone; break;
    }
}

void TF_DetailGrid::FormKeyPress(TObject *, QChar &Key)
{
    EnterAsTab(Key, EnterInGrid::NextColumn, EnterInMemo::LineBreak);
}
