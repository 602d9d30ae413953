#include "U_FiltroGlobal.h"

#include "Buttons.h"
#include "C_Global_Form.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_SQLFiltro.h"
#include "U_SQLOrdenacao.h"

#include <QBoxLayout>
#include <QGridLayout>

QPointer<TF_FiltroGlobal> F_FiltroGlobal;

namespace {
const QLatin1String kDesc(" desc");

TSpeedButton *Botao(QWidget *pai, QGridLayout *grade, int linha, int coluna, const QString &nome,
                    const QString &texto, const QString &dica = {})
{
    auto *b = new TSpeedButton(pai, nome, texto);
    b->SetHint(dica);
    grade->addWidget(b, linha, coluna);
    return b;
}
}  // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QObject *AOwner)
    : TForm(AOwner), m_query1(std::make_unique<TQuery>(QStringLiteral("Query1")))
{
    SetName(QStringLiteral("F_FiltroGlobal"));
    SetCaption(QStringLiteral("Filtro"));
    resize(560, 420);
    Query1 = m_query1.get();

    const TPainelFerramentas p = CriaPainelFerramentas(this, false);
    Panel_ToolBar = p.Panel_ToolBar;
    Panel_TopToolBar = p.Panel_TopToolBar;
    ToolBar1 = p.ToolBar1;
    Bevel_Panel = p.Bevel_Panel;
    B_OK = new TSpeedButton(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = new TSpeedButton(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));

    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    qobject_cast<QVBoxLayout *>(layout())->addWidget(PageControl1, 1);

    TabSheet1 = new TTabSheet(PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("Critério de Seleção"));
    auto *grade1 = new QGridLayout(TabSheet1);
    Label1 = new TLabel(TabSheet1, QStringLiteral("Label1"), QStringLiteral("Campos disponíveis"));
    ListFieldWhere = new TListBox(TabSheet1, QStringLiteral("ListFieldWhere"));
    Label2 = new TLabel(TabSheet1, QStringLiteral("Label2"), QStringLiteral("Critério"));
    MemoWhere = new TMemo(TabSheet1, QStringLiteral("MemoWhere"));
    SpeedButton1 = new TSpeedButton(TabSheet1, QStringLiteral("SpeedButton1"), QStringLiteral("&Limpar"));
    SpeedButton2 = new TSpeedButton(TabSheet1, QStringLiteral("SpeedButton2"), QStringLiteral("&Reserpr"));
    GroupBox1 = new TGroupBox(TabSheet1, QStringLiteral("GroupBox1"), QStringLiteral("Operadores"));
    auto *ops = new QGridLayout(GroupBox1);
    B_Igual = Botao(GroupBox1, ops, 0, 0, QStringLiteral("B_Igual"), QStringLiteral("="), QStringLiteral("Igual"));
    B_Diferente = Botao(GroupBox1, ops, 0, 1, QStringLiteral("B_Diferente"), QStringLiteral("<>"), QStringLiteral("Diferente"));
    B_Menor = Botao(GroupBox1, ops, 1, 0, QStringLiteral("B_Menor"), QStringLiteral("<"), QStringLiteral("Menor"));
    B_Maior = Botao(GroupBox1, ops, 1, 1, QStringLiteral("B_Maior"), QStringLiteral(">"), QStringLiteral("Maior"));
    B_MenorIgual = Botao(GroupBox1, ops, 2, 0, QStringLiteral("B_MenorIgual"), QStringLiteral("<="), QStringLiteral("Menor ou Igual"));
    B_MaiorIgual = Botao(GroupBox1, ops, 2, 1, QStringLiteral("B_MaiorIgual"), QStringLiteral(">="), QStringLiteral("Maior ou Igual"));
    B_E = Botao(GroupBox1, ops, 3, 0, QStringLiteral("B_E"), QStringLiteral("E"));
    B_OU = Botao(GroupBox1, ops, 3, 1, QStringLiteral("B_OU"), QStringLiteral("OU"));
    B_AbreParenteses = Botao(GroupBox1, ops, 4, 0, QStringLiteral("B_AbreParenteses"), QStringLiteral("("), QStringLiteral("Abre Parênteses"));
    B_FechaParenteses = Botao(GroupBox1, ops, 4, 1, QStringLiteral("B_FechaParenteses"), QStringLiteral(")"), QStringLiteral("Fecha Parênteses"));
    B_IniciadoPor = Botao(GroupBox1, ops, 5, 0, QStringLiteral("B_IniciadoPor"), QStringLiteral("Iniciado por"));
    B_Contendo = Botao(GroupBox1, ops, 5, 1, QStringLiteral("B_Contendo"), QStringLiteral("Contendo"));
    B_FinalizadoPor = Botao(GroupBox1, ops, 6, 0, QStringLiteral("B_FinalizadoPor"), QStringLiteral("Finalizado por"));
    B_Periodo = Botao(GroupBox1, ops, 6, 1, QStringLiteral("B_Periodo"), QStringLiteral("Período"));
    grade1->addWidget(Label1, 0, 0);
    grade1->addWidget(ListFieldWhere, 1, 0, 3, 1);
    grade1->addWidget(GroupBox1, 1, 1, 3, 1);
    grade1->addWidget(Label2, 4, 0);
    grade1->addWidget(MemoWhere, 5, 0, 1, 2);
    grade1->addWidget(SpeedButton1, 6, 0);
    grade1->addWidget(SpeedButton2, 6, 1);

    TabSheet2 = new TTabSheet(PageControl1, QStringLiteral("TabSheet2"), QStringLiteral("Classificação"));
    auto *grade2 = new QGridLayout(TabSheet2);
    Label3 = new TLabel(TabSheet2, QStringLiteral("Label3"), QStringLiteral("Campos disponíveis"));
    ListFieldOrder = new TListBox(TabSheet2, QStringLiteral("ListFieldOrder"));
    Label4 = new TLabel(TabSheet2, QStringLiteral("Label4"), QStringLiteral("Classificar por"));
    ListFieldOrderSelect = new TListBox(TabSheet2, QStringLiteral("ListFieldOrderSelect"));
    ckDesc = new TCheckBox(TabSheet2, QStringLiteral("ckDesc"), QStringLiteral("Decrescente"));
    B_adiciona = new TSpeedButton(TabSheet2, QStringLiteral("B_adiciona"), QStringLiteral("&Adiciona >>"));
    B_Remove = new TSpeedButton(TabSheet2, QStringLiteral("B_Remove"), QStringLiteral("<< &Remove"));
    grade2->addWidget(Label3, 0, 0);
    grade2->addWidget(ListFieldOrder, 1, 0, 4, 1);
    grade2->addWidget(ckDesc, 1, 1);
    grade2->addWidget(B_adiciona, 2, 1);
    grade2->addWidget(B_Remove, 3, 1);
    grade2->addWidget(Label4, 0, 2);
    grade2->addWidget(ListFieldOrderSelect, 1, 2, 4, 1);

    B_OK->OnClick = Handler(this, &TF_FiltroGlobal::B_OKClick);
    B_Cancela->OnClick = Handler(this, &TF_FiltroGlobal::B_CancelaClick);
    B_adiciona->OnClick = Handler(this, &TF_FiltroGlobal::B_adicionaClick);
    ListFieldOrder->OnDblClick = Handler(this, &TF_FiltroGlobal::B_adicionaClick);
    B_Remove->OnClick = Handler(this, &TF_FiltroGlobal::B_RemoveClick);
    ListFieldOrderSelect->OnDblClick = Handler(this, &TF_FiltroGlobal::B_RemoveClick);
    SpeedButton1->OnClick = Handler(this, &TF_FiltroGlobal::SpeedButton1Click);
    SpeedButton2->OnClick = Handler(this, &TF_FiltroGlobal::SpeedButton2Click);
    B_Periodo->OnClick = Handler(this, &TF_FiltroGlobal::B_PeriodoClick);
    struct Comparacao {
        TSpeedButton *botao;
        const char *titulo, *operador;
    };
    for (const Comparacao &c : {Comparacao{B_Igual, "Valor igual a", "="}, Comparacao{B_Diferente, "Diferente de", "<>"},
                                Comparacao{B_Menor, "Menor que", "<"}, Comparacao{B_Maior, "Maior que", ">"},
                                Comparacao{B_MenorIgual, "Menor ou igual a", "<="},
                                Comparacao{B_MaiorIgual, "Maior ou igual a", ">="}}) {
        const QString titulo = QString::fromUtf8(c.titulo), operador = QString::fromLatin1(c.operador);
        c.botao->OnClick = [this, titulo, operador](TObject *) { Acrescenta(Expressao(titulo, operador)); };
    }
    B_E->OnClick = [this](TObject *) { Acrescenta(QStringLiteral(" AND ")); };
    B_OU->OnClick = [this](TObject *) { Acrescenta(QStringLiteral(" OR ")); };
    B_AbreParenteses->OnClick = [this](TObject *) { Acrescenta(QStringLiteral(" ( ")); };
    B_FechaParenteses->OnClick = [this](TObject *) { Acrescenta(QStringLiteral(" ) ")); };
    B_IniciadoPor->OnClick = [this](TObject *) { Acrescenta(ExpressaoLike(1)); };
    B_Contendo->OnClick = [this](TObject *) { Acrescenta(ExpressaoLike(2)); };
    B_FinalizadoPor->OnClick = [this](TObject *) { Acrescenta(ExpressaoLike(3)); };
}

TF_FiltroGlobal::~TF_FiltroGlobal() = default;

QString TF_FiltroGlobal::Filtro(TQuery *MainTable, bool Oculto)
{
    MTable = MainTable;
    ParametersValues.clear();
    for (int i = 0; i < MTable->ParamCount(); ++i)
        ParametersValues.push_back(*MTable->Params[i]);
    ParametersCount = int(ParametersValues.size());

    m_campos.clear();
    QStringList colunas;
    for (const TField *f : MTable->Fields)
        if (!f->Calculated()) {
            m_campos.push_back(f);
            colunas << f->ColumnName();
        }
    ListFieldWhere->Items->Assign(colunas);

    const QStringList escolhidos = ListFieldOrderSelect->Items->ToStringList();
    QStringList disponiveis;
    for (const QString &c : colunas)
        if (!escolhidos.contains(c, Qt::CaseInsensitive) && !escolhidos.contains(c + kDesc, Qt::CaseInsensitive))
            disponiveis << c;
    ListFieldOrder->Items->Assign(disponiveis);
    for (TListBox *lista : {ListFieldWhere, ListFieldOrder, ListFieldOrderSelect})
        lista->SetItemIndex(-1);
    StrWhere = MemoWhere->Text();

    if (Oculto) {
        ExecutaOK();
        return ResultCommand;
    }
    PageControl1->SetActivePage(TabSheet1);
    return ShowModal() == mrOk ? ResultCommand : MTable->SQL.Text();
}

void TF_FiltroGlobal::ExecutaOK()
{
    const bool temCriterio = !MemoWhere->Text().trimmed().isEmpty();
    QStringList colunas;
    for (const TField *f : m_campos)
        colunas << f->ColumnName();
    const QString ordem = OrdemFiltroLivre(ListFieldOrderSelect->Items->ToStringList(), colunas);
    try {
        // A criterion that could escape its parentheses is refused here, shown as the
        // database's refusal of a faulty one is, and ResultCommand keeps what it held.
        const QString criterio = CriterioFiltroLivre(MemoWhere->Text(), CONDICAO_EXTRA);
        ResultCommand = SQLFiltroLivre(SQL_MAINTABLE, criterio, ordem);
        Query1->Close();
        Query1->ReadOnlyStatement = temCriterio;
        Query1->StatementTimeout = temCriterio ? PrazoFiltroLivre : 0;
        Query1->SQL.SetText(SQLTesteFiltroLivre(SQL_MAINTABLE, criterio, ordem));
        for (const TParam &p : ParametersValues)
            if (TParam *destino = Query1->Params.FindParam(p.Name()))
                destino->Assign(p);
        Query1->Open();
        Query1->Close();
    } catch (const Exception &e) {
        Query1->Close();
        MessageDlg(QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r") +
                       e.Message(),
                   mtError, {mbOK});
        Abort();
    }
}

void TF_FiltroGlobal::B_OKClick(TObject *)
{
    ExecutaOK();
    SetModalResult(mrOk);
}

void TF_FiltroGlobal::B_CancelaClick(TObject *) { SetModalResult(mrCancel); }

void TF_FiltroGlobal::Acrescenta(const QString &texto)
{
    if (!texto.isEmpty())
        MemoWhere->SetText(MemoWhere->Text() + texto);
}

namespace {
// The item the user selected; -1 when none (a list's current row alone is no selection).
int Selecionado(const TListBox *lista)
{
    const int i = lista->ItemIndex();
    return i >= 0 && lista->Selected(i) ? i : -1;
}
}  // namespace

const TField *TF_FiltroGlobal::CampoSelecionado() const
{
    const int i = Selecionado(ListFieldWhere);
    return i >= 0 && i < int(m_campos.size()) ? m_campos[size_t(i)] : nullptr;
}

QString TF_FiltroGlobal::Literal(const TField *campo, const QString &valor)
{
    QString literal;
    if (!LiteralFiltroLivre(campo, valor, literal)) {
        MessageDlg(QStringLiteral("Data Inválida!\rEstilo válido : DD/MM/AAAA"), mtError, {mbOK});
        Abort();
    }
    return literal;
}

QString TF_FiltroGlobal::Expressao(const QString &titulo, const QString &operador)
{
    const QString valor = InputBox(titulo, QString(), QString());
    const TField *campo = CampoSelecionado();
    if (!campo) {
        MessageDlg(QStringLiteral("Selecione um campo disponível!"), mtError, {mbOK});
        return {};
    }
    if (valor.isEmpty())
        return {};
    return QLatin1Char(' ') + IdentificadorCampo(campo) + QLatin1Char(' ') + operador.trimmed() + QLatin1Char(' ') +
           Literal(campo, valor);
}

QString TF_FiltroGlobal::ExpressaoLike(int opcao)
{
    const TField *campo = CampoSelecionado();
    if (!campo)
        throw Exception(QStringLiteral("Nenhum campo foi selecionado !"));
    const QString titulo = opcao == 1   ? QStringLiteral("Iniciado por")
                           : opcao == 2 ? QStringLiteral("Contendo")
                                        : QStringLiteral("Finalizado por");
    const QString valor = InputBox(titulo, QString(), QString());
    if (valor.isEmpty())
        return {};
    return QLatin1Char(' ') + IdentificadorCampo(campo) + QLatin1String(" like ") + PadraoLikeFiltroLivre(opcao, valor);
}

void TF_FiltroGlobal::B_PeriodoClick(TObject *)
{
    const TField *campo = CampoSelecionado();
    if (!campo) {
        MessageDlg(QStringLiteral("Selecione um campo disponível!"), mtError, {mbOK});
        return;
    }
    const QString inicial = InputBox(QStringLiteral("Valor Inicial"), QString(), QString());
    const QString final = InputBox(QStringLiteral("Valor Final"), QString(), QString());
    const QString de = Literal(campo, inicial);
    const QString ate = Literal(campo, final);
    Acrescenta(QLatin1Char(' ') + IdentificadorCampo(campo) + QLatin1String(" BETWEEN ") + de +
               QLatin1String(" AND ") + ate);
}

void TF_FiltroGlobal::B_adicionaClick(TObject *)
{
    const int i = Selecionado(ListFieldOrder);
    if (i < 0)
        return;
    const QString nome = ListFieldOrder->Items->Strings(i);
    ListFieldOrder->Items->Delete(i);
    ListFieldOrderSelect->Items->Add(ckDesc->Checked() ? nome + kDesc : nome);
}

void TF_FiltroGlobal::B_RemoveClick(TObject *)
{
    const int i = Selecionado(ListFieldOrderSelect);
    if (i < 0)
        return;
    QString nome = ListFieldOrderSelect->Items->Strings(i);
    ListFieldOrderSelect->Items->Delete(i);
    if (nome.endsWith(kDesc))
        nome.chop(kDesc.size());
    ListFieldOrder->Items->Add(nome);
}

void TF_FiltroGlobal::SpeedButton1Click(TObject *) { MemoWhere->SetText(QString()); }

void TF_FiltroGlobal::SpeedButton2Click(TObject *) { MemoWhere->SetText(StrWhere); }
