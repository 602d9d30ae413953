#include "C_EntryGrid5.h"

#include "Buttons.h"
#include "C_EntryGrid2.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_ERP_Auditoria.h"
#include "U_FiltroGlobal2.h"
#include "U_Listagem5.h"
#include "U_SQLOrdenacao.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QHeaderView>

namespace {
QString Texto(const char *texto) { return QCoreApplication::translate("TF_EntryGrid5", texto); }

TSpeedButton *Botao(QWidget *barra, const char *nome, const char *dica)
{
    auto *b = new TSpeedButton(barra, QString::fromLatin1(nome));
    b->SetHint(QString::fromUtf8(dica));
    return b;
}

TToolButton *Separador(QWidget *barra, const char *nome)
{
    auto *s = new TToolButton(barra, QString::fromLatin1(nome));
    s->SetStyle(tbsDivider);
    return s;
}
}  // namespace

TF_EntryGrid5::TF_EntryGrid5(QObject *AOwner)
    : TF_Base_Form(AOwner), m_mainTable(std::make_unique<TQuery>(QStringLiteral("MainTable"))),
      m_criterios(std::make_unique<TQuery>(QStringLiteral("Q_Criterio_Filtro2"))),
      m_dsMainTable(std::make_unique<TDataSource>(m_mainTable.get())), m_updMainTable(std::make_unique<TUpdateSQL>()),
      m_updCriterio(std::make_unique<TUpdateSQL>())
{
    MainTable = m_mainTable.get();
    DS_MainTable = m_dsMainTable.get();
    UPD_MainTable = m_updMainTable.get();
    Q_Criterio_Filtro2 = m_criterios.get();
    Upd_Criterio = m_updCriterio.get();
    MainTable->SetCachedUpdates(true);
    MainTable->SetUpdateObject(UPD_MainTable);
    PreparaCriteriosFiltro(Q_Criterio_Filtro2, Upd_Criterio);

    // The tool-bar panel inside Template_Panel1.
    const TPainelFerramentas p = CriaPainelFerramentas(this, false);
    Template_Panel1 = new TPanel(this, QStringLiteral("Template_Panel1"));
    Template_Panel1->SetBevelOuter(bvNone);
    auto *topo = new QVBoxLayout(Template_Panel1);
    topo->setContentsMargins(0, 0, 0, 0);
    ClientLayout()->insertWidget(0, Template_Panel1);
    p.Panel_ToolBar->setParent(Template_Panel1);
    topo->addWidget(p.Panel_ToolBar);
    p.Panel_ToolBar->show();
    Panel_ToolBar = p.Panel_ToolBar;
    Panel_TopToolBar = p.Panel_TopToolBar;
    ToolBar1 = p.ToolBar1;
    Bevel_Panel = p.Bevel_Panel;

    Template_Separator1 = Separador(ToolBar1, "Template_Separator1");
    B_Novo = Botao(ToolBar1, "B_Novo", "Cria um novo registro");
    B_Altera = Botao(ToolBar1, "B_Altera", "Altera o registro corrente");
    B_Exclui = Botao(ToolBar1, "B_Exclui", "Exclui o registro corrente");
    Template_Separator2 = Separador(ToolBar1, "Template_Separator2");
    B_Localiza = Botao(ToolBar1, "B_Localiza", "Localiza um registro");
    B_Pesquisa_Principal = Botao(ToolBar1, "B_Pesquisa_Principal", "Localiza um registro");
    B_Pesquisa_Principal->SetCaption(QStringLiteral("&Pesquisa"));
    B_Pesquisa_Principal->SetVisible(false);
    B_Filtro = Botao(ToolBar1, "B_Filtro", "Filtra os dados");
    B_Print = Botao(ToolBar1, "B_Print", "Imprime relatório de conferência");
    Template_Separator3 = Separador(ToolBar1, "Template_Separator3");
    B_Sair = Botao(ToolBar1, "B_Sair", "Fechar a janela");

    PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
    Novo1 = PopupMenu1->Add(QStringLiteral("Novo1"), {}, TextToShortCut(QStringLiteral("Ins")));
    Altera1 = PopupMenu1->Add(QStringLiteral("Altera1"), {}, TextToShortCut(QStringLiteral("Alt+Enter")));
    Exclui1 = PopupMenu1->Add(QStringLiteral("Exclui1"), {}, TextToShortCut(QStringLiteral("Ctrl+Del")));
    N1 = PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    Filtro1 = PopupMenu1->Add(QStringLiteral("Filtro1"), {}, TextToShortCut(QStringLiteral("Ctrl+F")));
    Imprime1 = PopupMenu1->Add(QStringLiteral("Imprime1"), {}, TextToShortCut(QStringLiteral("Ctrl+P")));
    N2 = PopupMenu1->Add(QStringLiteral("N2"), QStringLiteral("-"));
    Sair1 = PopupMenu1->Add(QStringLiteral("Sair1"), {}, TextToShortCut(QStringLiteral("Alt+F4")));
    SetPopupMenu(PopupMenu1);
    TraduzTextos();

    OnCreate = Handler(this, &TF_EntryGrid5::FormCreate);
    OnShow = Handler(this, &TF_EntryGrid5::FormShow);
    OnClose = Handler(this, &TF_EntryGrid5::FormClose);
    OnDestroy = Handler(this, &TF_EntryGrid5::FormDestroy);
    OnKeyPress = Handler(this, &TF_EntryGrid5::FormKeyPress);
    B_Altera->OnClick = Handler(this, &TF_EntryGrid5::B_AlteraClick);
    B_Exclui->OnClick = Handler(this, &TF_EntryGrid5::B_ExcluiClick);
    B_Localiza->OnClick = Handler(this, &TF_EntryGrid5::B_LocalizaClick);
    B_Filtro->OnClick = Handler(this, &TF_EntryGrid5::B_FiltroClick);
    B_Print->OnClick = Handler(this, &TF_EntryGrid5::B_PrintClick);
    B_Sair->OnClick = Handler(this, &TF_EntryGrid5::B_SairClick);
    Novo1->OnClick = Handler(this, &TF_EntryGrid5::Novo1Click);
    Altera1->OnClick = Handler(this, &TF_EntryGrid5::Altera1Click);
    Exclui1->OnClick = Handler(this, &TF_EntryGrid5::Exclui1Click);
    Filtro1->OnClick = Handler(this, &TF_EntryGrid5::Filtro1Click);
    Imprime1->OnClick = Handler(this, &TF_EntryGrid5::Imprime1Click);
    Sair1->OnClick = Handler(this, &TF_EntryGrid5::Sair1Click);
    MainTable->AfterOpen = [this](TDataSet *DataSet) { MainTableAfterOpen(DataSet); };
    MainTable->AfterPost = [this](TDataSet *DataSet) { MainTableAfterPost(DataSet); };
    MainTable->AfterDelete = [this](TDataSet *DataSet) { MainTableAfterDelete(DataSet); };
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    MainTable->AfterOpen = nullptr;
    MainTable->AfterPost = nullptr;
    MainTable->AfterDelete = nullptr;
    MainTable->Close();
    MainTable->SetUpdateObject(nullptr);
    Q_Criterio_Filtro2->Close();
    Q_Criterio_Filtro2->SetUpdateObject(nullptr);
}

void TF_EntryGrid5::TraduzTextos()
{
    const std::pair<TSpeedButton *, TMenuItem *> pares[] = {
        {B_Novo, Novo1}, {B_Altera, Altera1}, {B_Exclui, Exclui1}, {B_Filtro, Filtro1},
        {B_Print, Imprime1}, {B_Sair, Sair1}};
    const char *textos[] = {QT_TRANSLATE_NOOP("TF_EntryGrid5", "&Novo"), QT_TRANSLATE_NOOP("TF_EntryGrid5", "&Altera"),
                            QT_TRANSLATE_NOOP("TF_EntryGrid5", "&Exclui"), QT_TRANSLATE_NOOP("TF_EntryGrid5", "&Filtro"),
                            QT_TRANSLATE_NOOP("TF_EntryGrid5", "&Imprime"), QT_TRANSLATE_NOOP("TF_EntryGrid5", "&Sair")};
    for (size_t i = 0; i < std::size(pares); ++i) {
        pares[i].first->SetCaption(Texto(textos[i]));
        pares[i].second->SetCaption(Texto(textos[i]));
    }
    B_Localiza->SetCaption(Texto(QT_TRANSLATE_NOOP("TF_EntryGrid5", "&Localiza")));
}

void TF_EntryGrid5::FormCreate(TObject *) { LogAuditoriaAtivo = true; }

void TF_EntryGrid5::FormShow(TObject *)
{
    SincronizaIdiomaFormsBase();
    Q_Criterio_Filtro2->Close();
    Q_Criterio_Filtro2->Open();
    Application->ProcessMessages();
    LeDireitosTela(NO_Insert, NO_Update, NO_Delete);
    MainTable->Open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(TObject *, TCloseAction &) { Q_Criterio_Filtro2->Close(); }

void TF_EntryGrid5::FormDestroy(TObject *) { MainTable->Close(); }

void TF_EntryGrid5::FormKeyPress(TObject *, QChar &Key)
{
    EnterAsTab(Key, EnterInGrid::NextColumn, EnterInMemo::NextControl);
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->SetEnabled(!NO_Insert);
    const bool vazio = !MainTable->Active() || MainTable->IsEmpty();
    for (TSpeedButton *b : {B_Altera, B_Print})
        if (b->Visible())
            b->SetEnabled(!vazio);
    if (B_Exclui->Visible())
        B_Exclui->SetEnabled(!vazio && !NO_Delete);
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    Imprime1->SetEnabled(B_Print->Enabled());
}

void TF_EntryGrid5::MainTableAfterOpen(TDataSet *) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost(TDataSet *) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(TDataSet *) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::B_LocalizaClick(TObject *) { SetActiveControl(nullptr); }

void TF_EntryGrid5::B_FiltroClick(TObject *)
{
    F_FiltroGlobal2 = CreateForm<TF_FiltroGlobal2>(this);
    struct Libera {
        QPointer<TF_FiltroGlobal2> &dialogo;
        ~Libera()
        {
            TF_FiltroGlobal2 *d = dialogo.data();
            dialogo = nullptr;
            if (d)
                d->Free();
        }
    } libera{F_FiltroGlobal2};
    CopiaCriteriosFiltro(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
    F_FiltroGlobal2->Filtro(MainTable);
    if (F_FiltroGlobal2->OK)
        CopiaCriteriosFiltro(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick(TObject *)
{
    const QString titulo = Texto(QT_TRANSLATE_NOOP("TF_EntryGrid5", "Listagem ")) + Caption();
    if (Grid)
        ImprimeListagem5(Grid, TVisaoListagem::GradeDB, titulo);
    else if (cxGridTV)
        ImprimeListagem5(cxGridTV, TVisaoListagem::TabelaDevExpress, titulo);
    else if (cxGridBandTV)
        ImprimeListagem5(cxGridBandTV, TVisaoListagem::TabelaBandasDevExpress, titulo);
}

void TF_EntryGrid5::B_SairClick(TObject *) { Close(); }

void TF_EntryGrid5::Novo1Click(TObject *) { B_Novo->Click(); }
void TF_EntryGrid5::Altera1Click(TObject *) { B_Altera->Click(); }
void TF_EntryGrid5::Exclui1Click(TObject *) { B_Exclui->Click(); }
void TF_EntryGrid5::Filtro1Click(TObject *) { B_Filtro->Click(); }
void TF_EntryGrid5::Imprime1Click(TObject *) { B_Print->Click(); }
void TF_EntryGrid5::Sair1Click(TObject *) { B_Sair->Click(); }

namespace {
TQuery *QueryDaColuna(const TColumn *Column)
{
    TDataSource *fonte = Column && Column->Grid() ? Column->Grid()->DataSource() : nullptr;
    return dynamic_cast<TQuery *>(fonte ? fonte->DataSet() : nullptr);
}

void OrdenaLinhas(TQuery *query, const TColumn *Column, const QString &direcao)
{
    const TField *campo = query ? query->FindField(Column->FieldName) : nullptr;
    if (!campo)
        return;
    TWaitCursor espera;
    query->Close();
    SQLOrdenaLinhas(query->SQL, IdentificadorCampo(campo), TRegraMarcadorWhere::SemMarcadorWhere, direcao);
    query->Open();
}
}  // namespace

void TF_EntryGrid5::CliqueTitulo(TColumn *Column) { OrdenaLinhas(QueryDaColuna(Column), Column, {}); }

void TF_EntryGrid5::CliqueTituloCxGrid(TDBGrid *pGrid, TColumn *Column)
{
    if (!pGrid || !Column)
        return;
    const QHeaderView *cabecalho = pGrid->horizontalHeader();
    const bool descendente = cabecalho->isSortIndicatorShown() && cabecalho->sortIndicatorSection() == Column->Index() &&
                             cabecalho->sortIndicatorOrder() == Qt::DescendingOrder;
    OrdenaLinhas(QueryDaColuna(Column), Column, descendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}
