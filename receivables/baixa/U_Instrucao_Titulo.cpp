#include "U_Instrucao_Titulo.h"

#include "Buttons.h"
#include "DBGrids.h"
#include "ComCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"

#include "ToolEdit.h"
#include "U_ERP_ClausulaIn.h"
#include "U_PesquisaGlobal5.h"
#include "U_ERP_Consultas.h"
#include "ExtCtrls.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QHeaderView>
#include <iterator>

#include <algorithm>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>

using namespace receivables::baixa;

namespace {
TDatabase *Banco() { return TDatabase::DatabaseByName(QStringLiteral("Data_Base")); }

QTableWidget *Grade(QWidget *pai, const QString &nome, const QStringList &colunas)
{
    auto *g = new QTableWidget(pai);
    g->setObjectName(nome);
    g->setColumnCount(int(colunas.size()));
    g->setHorizontalHeaderLabels(colunas);
    // Each column at least as wide as its title.
    for (int c = 0; c < colunas.size(); ++c)
        g->setColumnWidth(c, std::max(g->horizontalHeader()->defaultSectionSize(),
                                      g->horizontalHeader()->fontMetrics().horizontalAdvance(colunas.at(c)) + 12));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    // And as wide as its texts as its rows come.
    AjustaLarguraTitulos(g);
    return g;
}

void Linha(QTableWidget *g, const QStringList &valores)
{
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < valores.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(valores[c]));
}

QString Data(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
}  // namespace

TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    SetCaption(QStringLiteral("Detalhes Instrução"));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *f = new QFormLayout(painel);
    DBEdit1 = new TEdit(painel, QStringLiteral("DBEdit1"));
    f->addRow(new TLabel(painel, QStringLiteral("L_Complemento"), QStringLiteral("Complemento")), DBEdit1);
    DBMemo1 = new TMemo(painel, QStringLiteral("DBMemo1"));
    DBMemo1->SetMaxLength(1024);
    f->addRow(new TLabel(painel, QStringLiteral("L_Observacao"), QStringLiteral("Observação")), DBMemo1);
    ClientLayout()->addWidget(painel, 1);
}

void TF_Instrucao_Titulo_Detalhe::B_OKClick(TObject *Sender)
{
    const QString recusa = RecusaComplemento(tipoComplemento, DBEdit1->Text());
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, mtError, {mbOK});
        DBEdit1->SetFocus();
        Abort();
    }
    TFilter::B_OKClick(Sender);
    SetModalResult(mrOk);
}

TF_Instrucao_Titulo::TF_Instrucao_Titulo(QObject *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_Instrucao_Titulo"));
    SetCaption(QStringLiteral("Instruções"));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *f = new QFormLayout(painel);
    Edit_Instrucao = new TEdit(painel, QStringLiteral("Edit_Instrucao"));
    Lb_Instrucao = new TLabel(painel, QStringLiteral("Lb_Instrucao"), QStringLiteral("< Nenhum >"));
    f->addRow(new TLabel(painel, QStringLiteral("L_Instrucao"), QStringLiteral("Instrução")), Edit_Instrucao);
    f->addRow(Lb_Instrucao);
    {
        b_instrucao = new TSpeedButton(painel, QStringLiteral("b_instrucao"), QStringLiteral("..."));
        Edit_Instrucao->SetLookupButton(b_instrucao);
        f->addRow(b_instrucao);
        Edit_Especie = new TEdit(painel, QStringLiteral("Edit_Especie"));
        b_especie = new TSpeedButton(painel, QStringLiteral("b_especie"), QStringLiteral("..."));
        Lb_Especie = new TLabel(painel, QStringLiteral("Lb_Especie"), QStringLiteral("< Nenhum >"));
        Edit_Especie->SetLookupButton(b_especie);
        auto *he = new QHBoxLayout;
        he->addWidget(Edit_Especie);
        he->addWidget(b_especie);
        he->addWidget(Lb_Especie, 1);
        f->addRow(new TLabel(painel, QStringLiteral("L_Especie"), QStringLiteral("Espécie Cobrança")), he);
        Edit_Especie->SetEnabled(false);
        b_especie->SetEnabled(false);
        pnlContaCorrente = new TPanel(painel, QStringLiteral("pnlContaCorrente"));
        auto *fc = new QFormLayout(pnlContaCorrente);
        EdtEmpresaLocal = new TEdit(pnlContaCorrente, QStringLiteral("EdtEmpresaLocal"));
        b_pesquisaEmpresaLocal = new TSpeedButton(pnlContaCorrente, QStringLiteral("b_pesquisaEmpresaLocal"), QStringLiteral("..."));
        lblDescricaoEmpresaLocal = new TLabel(pnlContaCorrente, QStringLiteral("lblDescricaoEmpresaLocal"));
        EdtEmpresaLocal->SetLookupButton(b_pesquisaEmpresaLocal);
        auto *hl = new QHBoxLayout;
        hl->addWidget(EdtEmpresaLocal);
        hl->addWidget(b_pesquisaEmpresaLocal);
        hl->addWidget(lblDescricaoEmpresaLocal, 1);
        fc->addRow(new TLabel(pnlContaCorrente, QString(), QStringLiteral("Empresa Local")), hl);
        EdtContaCorrente = new TEdit(pnlContaCorrente, QStringLiteral("EdtContaCorrente"));
        b_pesquisaContaCorrente = new TSpeedButton(pnlContaCorrente, QStringLiteral("b_pesquisaContaCorrente"), QStringLiteral("..."));
        lblDescricaoContaCorrente = new TLabel(pnlContaCorrente, QStringLiteral("lblDescricaoContaCorrente"));
        EdtContaCorrente->SetLookupButton(b_pesquisaContaCorrente);
        auto *hc = new QHBoxLayout;
        hc->addWidget(EdtContaCorrente);
        hc->addWidget(b_pesquisaContaCorrente);
        hc->addWidget(lblDescricaoContaCorrente, 1);
        fc->addRow(new TLabel(pnlContaCorrente, QString(), QStringLiteral("Conta Corrente")), hc);
        lblDescricaoBanco = new TLabel(pnlContaCorrente, QStringLiteral("lblDescricaoBanco"));
        lblDescricaoAgencia = new TLabel(pnlContaCorrente, QStringLiteral("lblDescricaoAgencia"));
        fc->addRow(lblDescricaoBanco, lblDescricaoAgencia);
        f->addRow(pnlContaCorrente);
        pnlContaCorrente->setVisible(false);
        Edit_Especie->OnExit = [this](TObject *) { Edit_EspecieExit(); };
        EdtEmpresaLocal->OnExit = [this](TObject *) { ValidaEmpresaLocal(false); };
        b_pesquisaEmpresaLocal->OnClick = [this](TObject *) { ValidaEmpresaLocal(true); };
        EdtContaCorrente->OnExit = [this](TObject *) { ValidaContaCorrente(false); };
        b_pesquisaContaCorrente->OnClick = [this](TObject *) { ValidaContaCorrente(true); };
        b_instrucao->OnClick = [this](TObject *) {
            Edit_Instrucao->SetFocus();
            if (!F_PesquisaGlobal5)
                F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
            const QVariant v = F_PesquisaGlobal5->Open(
                QStringLiteral("SELECT upper(i.descricao) AS \"Descrição\", i.codigo_instrucao_cobranca AS \"Código\""
                               " FROM erp_fin.instrucao_cobranca i"
                               " WHERE erp_fin.pkg_instrucao_cobranca__permissao_usuario(i.codigo_instrucao_cobranca) = 1"
                               " AND i.codigo_instrucao_cobranca <= coalesce((SELECT p.codigo_instrucao_cobranca"
                               "  FROM erp_fin.parametros p WHERE p.codigo_empresa = :EMPRESA), i.codigo_instrucao_cobranca)"),
                2, 1, 1, pgWordSearch, {}, {{QStringLiteral("EMPRESA"), EmpresaAtual().toLongLong()}});
            if (v.isNull() || !v.isValid())
                return;
            Edit_Instrucao->SetText(v.toString());
            Edit_InstrucaoExit();
        };
        b_especie->OnClick = [this](TObject *) {
            if (!F_PesquisaGlobal5)
                F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
            const QVariant v = F_PesquisaGlobal5->Open(
                QStringLiteral("SELECT id_especie_cobranca AS \"Código\", descricao AS \"Descrição\" FROM erp_fin.especie_cobranca"),
                1, 2, 1, pgWordSearch);
            if (v.isNull() || !v.isValid())
                return;
            Edit_Especie->SetText(v.toString());
            Edit_EspecieExit();
        };
    }
    {
        ComboBox1 = new QComboBox(painel);
        ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
        ComboBox1->addItems({QStringLiteral("Chave"), QStringLiteral("Número"), QStringLiteral("No Titulo Banco"),
                             QStringLiteral("Favorecido"), QStringLiteral("Vencimento"), QStringLiteral("Valor")});
        ComboBox1->setCurrentIndex(3);
        ComboBox2 = new QComboBox(painel);
        ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
        ComboBox2->addItems({QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                             QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                             QStringLiteral(">="), QStringLiteral("<>")});
        ComboCaixa = new QComboBox(painel);
        ComboCaixa->setObjectName(QStringLiteral("ComboCaixa"));
        ComboCaixa->addItems({QStringLiteral("Maiúsculas"), QStringLiteral("Minúsculas"), QStringLiteral("Idêntico")});
        Edit_Pesquisa = new TEdit(painel, QStringLiteral("Edit_Pesquisa"));
        B_Pesquisa = new TSpeedButton(painel, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"));
        SpeedButton2 = new TSpeedButton(painel, QStringLiteral("SpeedButton2"), QStringLiteral("Pesquisar e &Incluir"));
        auto *h = new QHBoxLayout;
        for (QWidget *w : std::initializer_list<QWidget *>{ComboBox1, ComboBox2, Edit_Pesquisa, ComboCaixa, B_Pesquisa, SpeedButton2})
            h->addWidget(w);
        f->addRow(h);
        CheckBox1 = new QCheckBox(QStringLiteral("Período"), painel);
        CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
        DateEdit_Inicial = new TDateEdit(painel, QStringLiteral("DateEdit_Inicial"));
        DateEdit_Final = new TDateEdit(painel, QStringLiteral("DateEdit_Final"));
        RB_Vencimento = new QRadioButton(QStringLiteral("Vencimento"), painel);
        RB_Emissao = new QRadioButton(QStringLiteral("Emissão"), painel);
        RB_Vencimento->setChecked(true);
        auto *h2 = new QHBoxLayout;
        for (QWidget *w : std::initializer_list<QWidget *>{CheckBox1, DateEdit_Inicial, DateEdit_Final, RB_Vencimento, RB_Emissao})
            h2->addWidget(w);
        f->addRow(h2);
        for (QWidget *w : std::initializer_list<QWidget *>{DateEdit_Inicial, DateEdit_Final, RB_Vencimento, RB_Emissao})
            w->setVisible(false);
        connect(CheckBox1, &QCheckBox::toggled, this, [this](bool marcado) {
            for (QWidget *w : std::initializer_list<QWidget *>{DateEdit_Inicial, DateEdit_Final, RB_Vencimento, RB_Emissao})
                w->setVisible(marcado);
            if (marcado) {
                DateEdit_Inicial->SetDate(Date());
                DateEdit_Final->SetDate(Date());
            }
        });
        CheckBox2 = new QCheckBox(QStringLiteral("Todos os Títulos de Pastas Fechadas"), painel);
        CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
        cbEspecie = new QCheckBox(QStringLiteral("Espécie"), painel);
        cbEspecie->setObjectName(QStringLiteral("cbEspecie"));
        edEspecie = new TEdit(painel, QStringLiteral("edEspecie"));
        SpeedButton1 = new TSpeedButton(painel, QStringLiteral("SpeedButton1"), QStringLiteral("..."));
        lbEspecie = new TLabel(painel, QStringLiteral("lbEspecie"));
        auto *h3 = new QHBoxLayout;
        for (QWidget *w : std::initializer_list<QWidget *>{CheckBox2, cbEspecie, edEspecie, SpeedButton1, lbEspecie})
            h3->addWidget(w);
        f->addRow(h3);
        auto habilitaEspecie = [this](bool sim) {
            edEspecie->SetEnabled(sim);
            edEspecie->SetColor(sim ? clWindow : clBtnFace);
            SpeedButton1->SetEnabled(sim);
        };
        for (QWidget *w : std::initializer_list<QWidget *>{cbEspecie, edEspecie, SpeedButton1, lbEspecie})
            w->setVisible(false);
        habilitaEspecie(false);
        connect(CheckBox2, &QCheckBox::toggled, this, [this](bool marcado) {
            for (QWidget *w : std::initializer_list<QWidget *>{cbEspecie, edEspecie, SpeedButton1, lbEspecie})
                w->setVisible(marcado);
            cbEspecie->setChecked(false);
            if (marcado)
                CheckBox1->setChecked(false);
        });
        connect(CheckBox1, &QCheckBox::toggled, this, [this](bool marcado) {
            if (marcado)
                CheckBox2->setChecked(false);
        });
        connect(cbEspecie, &QCheckBox::toggled, this, [this, habilitaEspecie](bool marcado) {
            habilitaEspecie(marcado);
            if (marcado)
                edEspecie->setFocus();
        });
        edEspecie->OnExit = [this](TObject *) { edEspecieExit(); };
        SpeedButton1->OnClick = [this](TObject *) {
            if (!SpeedButton1->Enabled())
                return;
            if (!F_PesquisaGlobal5)
                F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
            const QVariant v = F_PesquisaGlobal5->Open(
                QStringLiteral("SELECT descricao AS \"Descrição\", codigo_especie AS \"Código\" FROM erp_fin.especie_titulo"),
                1, 2, 2, pgWordSearch);
            if (v.isNull() || !v.isValid())
                return;
            edEspecie->SetText(v.toString());
            edEspecieExit();
        };
        B_Pesquisa->OnClick = Handler(this, &TF_Instrucao_Titulo::B_PesquisaClick);
        SpeedButton2->OnClick = Handler(this, &TF_Instrucao_Titulo::SpeedButton2Click);
    }
    DBGrid1 = Grade(painel, QStringLiteral("DBGrid1"),
                    {QStringLiteral("Chave"), QStringLiteral("Número"), QStringLiteral("No Titulo Banco"),
                     QStringLiteral("Favorecido"), QStringLiteral("Vencimento"), QStringLiteral("Valor")});
    f->addRow(DBGrid1);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { DBGrid1TitleClick(c); });
    b_seleciona = new TSpeedButton(painel, QStringLiteral("b_seleciona"), QStringLiteral("Selecionar &Todos"));
    b_seleciona->OnClick = [this](TObject *) {
        DBGrid1->selectAll();
        if (DBGrid1->rowCount() > 0)
            DBGrid1->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    };
    f->addRow(b_seleciona);
    DBGrid2 = Grade(painel, QStringLiteral("DBGrid2"),
                    {QStringLiteral("Chave"), QStringLiteral("Número"), QStringLiteral("No Título Banco"),
                     QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Instrução"),
                     QStringLiteral("Complemento"), QStringLiteral("Observação")});
    f->addRow(DBGrid2);
    Label6 = new TLabel(painel, QStringLiteral("Label6"), QStringLiteral("0,00"));
    f->addRow(Label6);
    b_adiciona = new TSpeedButton(ToolBar1, QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"));
    b_remove = new TSpeedButton(ToolBar1, QStringLiteral("b_remove"), QStringLiteral("&Remove"));
    b_confirmar = new TSpeedButton(ToolBar1, QStringLiteral("b_confirmar"), QStringLiteral("&Confirmar"));
    b_adiciona->OnClick = Handler(this, &TF_Instrucao_Titulo::b_adicionaClick);
    b_remove->OnClick = Handler(this, &TF_Instrucao_Titulo::b_removeClick);
    b_confirmar->OnClick = Handler(this, &TF_Instrucao_Titulo::b_confirmarClick);
    ClientLayout()->addWidget(painel, 1);
    Edit_Instrucao->OnExit = [this](TObject *) { Edit_InstrucaoExit(); };
    OnCloseQuery = [this](TObject *s, bool &c) { FormCloseQuery(s, c); };
}

void TF_Instrucao_Titulo::FormShow(TObject *Sender)
{
    TF_Single_Form::FormShow(Sender);
    if (!devolucao)
        Lb_Instrucao->SetCaption(QStringLiteral("< Nenhum >"));
    if (!hoje.isValid()) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT current_date"));
        q.Open();
        hoje = DateTimeToQDate(q.Fields.Fields(0)->AsDateTime());
    }
    pendentes.clear();
    confirmadas.clear();
    incluidos.clear();
    somenteIncluidos = false;
    LimpaClausulaIn(0);
    LimpaClausulaIn(5);
    valor_total = 0;
    MostraPendentes();
    ReabreTitulos();
}

void TF_Instrucao_Titulo::Edit_InstrucaoExit()
{
    Lb_Instrucao->SetCaption(QStringLiteral("< Nenhum >"));
    const QString texto = Edit_Instrucao->Text().trimmed();
    if (texto.isEmpty())
        return;
    const DefinicaoInstrucao d = LeInstrucao(Banco(), texto.toInt());
    const QString recusa = RecusaInstrucao(d, UsuarioAtual());
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, d.existe ? mtInformation : mtError, {mbOK});
        Edit_Instrucao->SetFocus();
        Abort();
    }
    Lb_Instrucao->SetCaption(d.descricao);
    const bool especie = d.campoModificacao.trimmed() == QLatin1String("I");
    Edit_Especie->SetEnabled(especie);
    b_especie->SetEnabled(especie);
    if (especie) {
        // Moving the focus runs this box's exit again: only once.
        static bool movendo = false;
        if (!movendo) {
            movendo = true;
            struct Fim {
                ~Fim() { movendo = false; }
            } fim;
            Edit_Especie->SetFocus();
        }
        return;
    }
    Edit_Especie->SetText(QString());
    Lb_Especie->SetCaption(QString());
    for (TEdit *e : {EdtEmpresaLocal, EdtContaCorrente})
        e->SetText(QString());
    for (TLabel *l : {lblDescricaoEmpresaLocal, lblDescricaoContaCorrente, lblDescricaoBanco, lblDescricaoAgencia})
        l->SetCaption(QString());
    contaCorrenteSelecionada = 0;
    pnlContaCorrente->setVisible(false);
}

void TF_Instrucao_Titulo::Edit_EspecieExit()
{
    if (Edit_Especie->Text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("É necessário selecionar uma Espécie Cobrança!"), mtWarning, {mbOK});
        Abort();
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT descricao, tipo FROM erp_fin.especie_cobranca WHERE id_especie_cobranca = :E"));
    q.ParamByName(QStringLiteral("E"))->SetAsLargeInt(Edit_Especie->Text().trimmed().toLongLong());
    q.Open();
    pnlContaCorrente->setVisible(false);
    Lb_Especie->SetCaption(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    if (!q.IsEmpty() && q.FieldByName(QStringLiteral("TIPO"))->AsString().trimmed() == QLatin1String("CO"))
        pnlContaCorrente->setVisible(true);
}

void TF_Instrucao_Titulo::ValidaEmpresaLocal(bool pesquisa)
{
    if (pesquisa && b_pesquisaEmpresaLocal->isEnabled()) {
        if (!F_PesquisaGlobal5)
            F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
        const QVariant v = F_PesquisaGlobal5->Open(
            QStringLiteral("SELECT codigo_empresa AS \"Código\", razao_social AS \"Razão Social\" FROM erp_fis.empresa"
                           " ORDER BY codigo_empresa"), 1, 2, 1, pgWordSearch);
        if (!v.isNull() && v.isValid())
            EdtEmpresaLocal->SetText(v.toString());
    }
    if (EdtEmpresaLocal->Text().trimmed().isEmpty())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT razao_social FROM erp_fis.empresa WHERE codigo_empresa = :E"));
    q.ParamByName(QStringLiteral("E"))->SetAsLargeInt(EdtEmpresaLocal->Text().trimmed().toLongLong());
    q.Open();
    if (q.IsEmpty()) {
        lblDescricaoEmpresaLocal->SetCaption(QString());
        EdtEmpresaLocal->SetFocus();
        MessageDlg(QStringLiteral("Empresa Local não cadastrada!"), mtWarning, {mbOK});
        return;
    }
    lblDescricaoEmpresaLocal->SetCaption(q.Fields.Fields(0)->AsString());
    ReabreTitulos();
}

bool TF_Instrucao_Titulo::ValidaContaCorrente(bool pesquisa)
{
    const QString especie = Edit_Especie->Text().trimmed();
    if (especie.isEmpty()) {
        MessageDlg(QStringLiteral("Informe a Epécie de Cobrança!"), mtWarning, {mbOK});
        Edit_Especie->SetFocus();
        return false;
    }
    TQuery e;
    e.SQL.SetText(QStringLiteral("SELECT codigo_banco FROM erp_fin.especie_cobranca WHERE id_especie_cobranca = :E"));
    e.ParamByName(QStringLiteral("E"))->SetAsLargeInt(especie.toLongLong());
    e.Open();
    if (e.IsEmpty()) {
        MessageDlg(QStringLiteral("Espécie de Cobrança não cadastrada!"), mtWarning, {mbOK});
        return false;
    }
    if (e.Fields.Fields(0)->IsNull()) {
        MessageDlg(QStringLiteral("Banco não informado na Epécie de Cobrança!"), mtWarning, {mbOK});
        return false;
    }
    const qint64 banco = e.Fields.Fields(0)->AsLargeInt();
    if (EdtEmpresaLocal->Text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Informe a Empresa Local!"), mtInformation, {mbOK});
        return false;
    }
    const qint64 local = EdtEmpresaLocal->Text().trimmed().toLongLong();
    const QString lista = QStringLiteral(
        "SELECT c.numero_conta AS \"Número\", c.nome AS \"Descrição\", b.codigo_banco AS \"Banco\", b.nome AS \"Nome Banco\","
        " a.codigo_agencia AS \"Agência\", a.nome AS \"Nome Agência\", c.sequencial_conta_corrente AS \"Chave\""
        " FROM erp_fin.conta_corrente c"
        " JOIN erp_fin.banco b ON b.codigo_banco = c.codigo_banco"
        " LEFT JOIN erp_fin.agencia a ON a.codigo_banco = c.codigo_banco AND a.codigo_agencia = c.codigo_agencia"
        " WHERE c.codigo_banco = :BANCO AND (c.codigo_empresa = :LOCAL OR c.codigo_empresa IN"
        "  (SELECT f.codigo_empresa FROM erp_fis.filial f WHERE f.codigo_empresa_filial = :LOCAL2))");
    const TValoresParametros parametros{{QStringLiteral("BANCO"), banco}, {QStringLiteral("LOCAL"), local},
                                        {QStringLiteral("LOCAL2"), local}};
    auto escolhe = [&]() -> qint64 {
        if (!F_PesquisaGlobal5)
            F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
        const QVariant v = F_PesquisaGlobal5->Open(lista + QStringLiteral(" ORDER BY 3, 1"), 7, 2, 1, pgWordSearch, {}, parametros);
        return v.isNull() || !v.isValid() ? 0 : v.toLongLong();
    };
    qint64 chave = 0;
    if (pesquisa && b_pesquisaContaCorrente->isEnabled())
        chave = escolhe();
    else if (EdtContaCorrente->Text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Conta Corrente não Informada!\nPreenchimento obrigatório para Instruções de alteração de"
                                  " Espécie de Cobrança."), mtWarning, {mbOK});
        EdtContaCorrente->SetFocus();
        return false;
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT x.\"Chave\" FROM (%1) x WHERE (:NUMERO = '0' OR x.\"Número\" = :NUMERO2)"
                                 " AND (:CHAVE = 0 OR x.\"Chave\" = :CHAVE2)").arg(lista));
    for (const auto &[nome, valor] : parametros)
        q.ParamByName(nome)->SetAsVariant(valor);
    const QString numero = chave != 0 ? QStringLiteral("0") : EdtContaCorrente->Text().trimmed();
    q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero);
    q.ParamByName(QStringLiteral("NUMERO2"))->SetAsString(numero);
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(chave);
    q.ParamByName(QStringLiteral("CHAVE2"))->SetAsLargeInt(chave);
    q.Open();
    if (q.IsEmpty()) {
        for (TLabel *l : {lblDescricaoContaCorrente, lblDescricaoBanco, lblDescricaoAgencia})
            l->SetCaption(QString());
        MessageDlg(QStringLiteral("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!"), mtWarning, {mbOK});
        EdtContaCorrente->SetFocus();
        return false;
    }
    chave = q.RecordCount() == 1 ? q.Fields.Fields(0)->AsLargeInt() : escolhe();
    TQuery c;
    c.SQL.SetText(QStringLiteral("SELECT c.numero_conta, c.nome, c.codigo_banco, b.nome AS nome_banco, c.codigo_agencia,"
                                 " a.nome AS nome_agencia FROM erp_fin.conta_corrente c"
                                 " LEFT JOIN erp_fin.banco b ON b.codigo_banco = c.codigo_banco"
                                 " LEFT JOIN erp_fin.agencia a ON a.codigo_banco = c.codigo_banco AND a.codigo_agencia = c.codigo_agencia"
                                 " WHERE c.sequencial_conta_corrente = :C"));
    c.ParamByName(QStringLiteral("C"))->SetAsLargeInt(chave);
    c.Open();
    contaCorrenteSelecionada = c.IsEmpty() ? 0 : chave;
    if (contaCorrenteSelecionada <= 0)
        return false;
    auto v = [&c](const char *n) { return c.FieldByName(QString::fromLatin1(n))->AsString().trimmed(); };
    lblDescricaoContaCorrente->SetCaption(v("NOME"));
    lblDescricaoBanco->SetCaption(v("CODIGO_BANCO") + QStringLiteral(" - ") + v("NOME_BANCO"));
    lblDescricaoAgencia->SetCaption(v("CODIGO_AGENCIA") + QStringLiteral(" - ") + v("NOME_AGENCIA"));
    EdtContaCorrente->SetText(v("NUMERO_CONTA"));
    return true;
}

void TF_Instrucao_Titulo::ReabreTitulos()
{
    // Open titles (the client's name as "Favorecido") of the company (0: all), or in return mode the returned order's; titles with a
    // pending row or, in return mode, an instruction confirmed here are not offered.
    QSet<qint64> fora;
    for (const InstrucaoPendente &p : pendentes)
        fora.insert(p.titulo);
    QString sql = QStringLiteral(
        "SELECT t.sequencial_titulo_receber, t.numero_titulo, t.numero_titulo_banco,"
        " (SELECT c.razao_social FROM erp_fin.cliente c WHERE c.codigo_cliente = t.codigo_cliente),"
        " t.data_vencimento, t.valor, erp_fin.pkg_titulo_receber__valor_aberto(t.sequencial_titulo_receber,"
        " localtimestamp(0)), coalesce(t.abatimento, 0) FROM erp_fin.titulo_receber t WHERE t.data_baixa IS NULL");
    if (devolucao)
        sql += QStringLiteral(" AND t.sequencial_titulo_receber IN (SELECT r.sequencial_titulo_receber"
                              " FROM erp_fin.relacionamento_titulo_receber r WHERE r.sequencial_pedido = :PEDIDO)");
    else
        sql += QStringLiteral(" AND (:EMPRESA = 0 OR t.codigo_empresa = :EMPRESA)");
    QVariant valor;
    QString condicao;
    const bool periodo = !devolucao && CheckBox1->isChecked();
    const bool pastas = !devolucao && !periodo && !somenteIncluidos && CheckBox2->isChecked();
    const bool especie = pastas && cbEspecie->isChecked();
    if (pastas) {
        // Closed folders: collection titles of closed load lists, of a species sent to the bank,
        // that no remittance instruction reached yet.
        sql += QStringLiteral(
            " AND EXISTS (SELECT 1 FROM erp_fin.relacionamento_titulo_receber r"
            "   JOIN erp_ven.item_romaneio ir ON ir.sequencial_pedido = r.sequencial_pedido"
            "   JOIN erp_ven.romaneio ro ON ro.sequencial_romaneio = ir.sequencial_romaneio"
            "  WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber AND ro.data_baixa IS NOT NULL)"
            " AND EXISTS (SELECT 1 FROM erp_fin.especie_titulo e WHERE e.sequencial_especie_titulo = t.sequencial_especie_titulo"
            "   AND e.remessa_bancaria = 1%1)"
            " AND EXISTS (SELECT 1 FROM erp_fin.especie_cobranca ec WHERE ec.id_especie_cobranca = t.id_especie_cobranca"
            "   AND ec.tipo = 'CO')"
            " AND NOT EXISTS (SELECT 1 FROM erp_fin.instrucao_titulo it"
            "   JOIN erp_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca"
            "  WHERE it.sequencial_titulo_receber = t.sequencial_titulo_receber AND ic.gera_remessa = 1)")
                   .arg(especie ? QStringLiteral(" AND e.codigo_especie = :CODIGO_ESPECIE") : QString());
    }
    if (!devolucao) {
        if (somenteIncluidos)
            sql += QStringLiteral(" AND t.sequencial_titulo_receber IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)");
        else
            condicao = CondicaoPesquisa(valor);
        if (!condicao.isEmpty())
            sql += QStringLiteral(" AND ") + condicao;
        if (periodo && !somenteIncluidos)
            sql += RB_Emissao->isChecked() ? QStringLiteral(" AND t.data_emissao >= :INICIAL AND t.data_emissao < :FINAL")
                                           : QStringLiteral(" AND t.data_vencimento >= :INICIAL AND t.data_vencimento < :FINAL");
    }
    // The order of a column-title click, from the list's own columns (nothing typed reaches the SQL).
    static const char *const kOrdem[] = {
        "t.sequencial_titulo_receber", "t.numero_titulo", "t.numero_titulo_banco",
        "(SELECT c.razao_social FROM erp_fin.cliente c WHERE c.codigo_cliente = t.codigo_cliente)",
        "t.data_vencimento", "t.valor"};
    if (ordemTitulos >= 0 && ordemTitulos < int(std::size(kOrdem)))
        sql += QStringLiteral(" ORDER BY %1, t.sequencial_titulo_receber").arg(QString::fromLatin1(kOrdem[ordemTitulos]));
    else
        sql += QStringLiteral(" ORDER BY t.sequencial_titulo_receber");
    TQuery q;
    q.SQL.SetText(sql);
    if (especie)
        q.ParamByName(QStringLiteral("CODIGO_ESPECIE"))->SetAsString(edEspecie->Text().trimmed());
    if (devolucao)
        q.ParamByName(QStringLiteral("PEDIDO"))->SetAsLargeInt(dados_devolucao.sequencialPedido);
    else
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresa);
    if (!condicao.isEmpty())
        q.ParamByName(QStringLiteral("VALOR"))->SetAsVariant(valor);
    if (periodo && !somenteIncluidos) {
        q.ParamByName(QStringLiteral("INICIAL"))->SetAsDate(DateEdit_Inicial->Date());
        q.ParamByName(QStringLiteral("FINAL"))->SetAsDate(QDateToDateTime(DateTimeToQDate(DateEdit_Final->Date()).addDays(1)));
    }
    q.Open();
    if (devolucao) {
        TQuery c;
        c.SQL.SetText(QStringLiteral("SELECT sequencial_titulo_receber FROM erp_fin.instrucao_titulo"
                                     " WHERE sequencial_instrucao_receber = :CHAVE"));
        for (qint64 k : confirmadas) {
            c.Close();
            c.ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(k);
            c.Open();
            if (!c.IsEmpty())
                fora.insert(c.Fields.Fields(0)->AsLargeInt());
        }
    }
    m_titulos.clear();
    DBGrid1->setRowCount(0);
    for (; !q.Eof(); q.Next()) {
        Titulo t;
        t.chave = q.Fields.Fields(0)->AsLargeInt();
        if (fora.contains(t.chave))
            continue;
        t.numero = q.Fields.Fields(1)->AsString();
        t.numeroBanco = q.Fields.Fields(2)->AsString();
        t.favorecido = q.Fields.Fields(3)->AsString().left(40);
        t.vencimento = DateTimeToQDate(q.Fields.Fields(4)->AsDateTime());
        t.valor = q.Fields.Fields(5)->AsFloat();
        t.valorAberto = q.Fields.Fields(6)->AsFloat();
        t.abatimento = q.Fields.Fields(7)->AsFloat();
        m_titulos << t;
        Linha(DBGrid1, {QString::number(t.chave), t.numero, t.numeroBanco, t.favorecido, Data(t.vencimento),
                        FormatFloat(QStringLiteral(",0.00"), t.valor)});
    }
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
    b_adiciona->SetEnabled(!m_titulos.isEmpty());
}

void TF_Instrucao_Titulo::MostraPendentes()
{
    DBGrid2->setRowCount(0);
    for (const InstrucaoPendente &p : pendentes)
        Linha(DBGrid2, {QString::number(p.titulo), p.numeroTitulo, p.numeroTituloBanco, Data(p.vencimento),
                        FormatFloat(QStringLiteral(",0.00"), p.valor), p.descricaoInstrucao, p.complemento,
                        p.observacao});
    if (DBGrid2->rowCount() > 0)
        DBGrid2->setCurrentCell(DBGrid2->rowCount() - 1, 0);
    Label6->SetCaption(FormatFloat(QStringLiteral("0.00"), valor_total));
    b_remove->SetEnabled(!pendentes.isEmpty());
    b_confirmar->SetEnabled(b_remove->Enabled());
}

void TF_Instrucao_Titulo::b_adicionaClick(TObject *)
{
    // The titles: every selected row (two or more, in list order), else the current one.
    QList<int> linhas;
    for (const QModelIndex &i : DBGrid1->selectionModel()->selectedRows())
        if (i.row() < m_titulos.size())
            linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    if (linhas.size() < 2) {
        linhas = {DBGrid1->currentRow()};
        if (linhas[0] < 0 || linhas[0] >= m_titulos.size())
            return;
    }
    if (pnlContaCorrente->isVisible() && !ValidaContaCorrente(false))
        return;
    const int codigo = Edit_Instrucao->Text().trimmed().toInt();
    const DefinicaoInstrucao d = LeInstrucao(Banco(), codigo);
    const QString recusa = RecusaInstrucao(d, UsuarioAtual());
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, d.existe ? mtInformation : mtError, {mbOK});
        Edit_Instrucao->SetFocus();
        Abort();
    }
    auto linhaDe = [&](const Titulo &t) {
        InstrucaoPendente p;
        p.titulo = t.chave;
        p.numeroTitulo = t.numero;
        p.numeroTituloBanco = t.numeroBanco;
        p.favorecido = t.favorecido;
        p.vencimento = t.vencimento;
        p.valor = t.valor;
        p.codigoInstrucao = codigo;
        p.descricaoInstrucao = d.descricao;
        p.data = hoje;
        return p;
    };
    QString complemento, observacao;
    qint64 especie = 0, conta = 0;
    if (Edit_Especie->isEnabled()) {
        // A change of species: no dialog; the species code is the complement.
        especie = Edit_Especie->Text().trimmed().toLongLong();
        conta = pnlContaCorrente->isVisible() ? contaCorrenteSelecionada : 0;
        complemento = Edit_Especie->Text().trimmed();
        observacao = QStringLiteral(".");
    } else {
        const Titulo &t = m_titulos[linhas.first()];
        const bool semValor = !d.complemento || d.tipoComplemento == QLatin1String("V");
        auto *det = CreateForm<TF_Instrucao_Titulo_Detalhe>(this);
        struct Libera {
            TF_Instrucao_Titulo_Detalhe *d;
            ~Libera() { d->Free(); }
        } libera{det};
        det->tipoComplemento = semValor ? QString() : d.tipoComplemento;
        QString proposto = semValor ? QStringLiteral(".") : QString();
        if (devolucao)
            proposto = ComplementoDevolucao(dados_devolucao, t.valorAberto, t.valor, t.abatimento);
        det->DBEdit1->SetText(proposto);
        det->DBEdit1->SetReadOnly(semValor);
        det->DBEdit1->SetEnabled(d.complemento);
        if (det->ShowModal() != mrOk)
            return;  // cancelled: no row
        complemento = det->DBEdit1->Text();
        observacao = det->DBMemo1->Text();
    }
    // The complement and observation are taken once for every title.
    for (int l : linhas) {
        InstrucaoPendente p = linhaDe(m_titulos[l]);
        p.idEspecieCobranca = especie;
        p.sequencialContaCorrente = conta;
        p.complemento = complemento;
        p.observacao = observacao;
        pendentes << p;
        valor_total += p.valor;
    }
    ReabreTitulos();
    MostraPendentes();
}

void TF_Instrucao_Titulo::b_removeClick(TObject *)
{
    const int linha = DBGrid2->currentRow();
    if (linha < 0 || linha >= pendentes.size())
        return;
    valor_total -= pendentes[linha].valor;
    pendentes.removeAt(linha);
    ReabreTitulos();
    MostraPendentes();
}

void TF_Instrucao_Titulo::b_confirmarClick(TObject *)
{
    if (pendentes.isEmpty())
        return;
    try {
        confirmadas << ConfirmaInstrucoes(Banco(), pendentes, devolucao, dados_devolucao.idDevolucaoPedido);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        // Nothing written: the pending rows stay so that the user can confirm again.
        MessageDlg(e.Message(), mtError, {mbOK});
        Abort();
    }
    pendentes.clear();
    valor_total = 0;
    if (!devolucao)
        Edit_Instrucao->SetText(QString());
    ReabreTitulos();
    MostraPendentes();
    MessageDlg(QStringLiteral("Operação confirmada !"), mtInformation, {mbOK});
}

void TF_Instrucao_Titulo::FormCloseQuery(TObject *, bool &CanClose)
{
    if (!devolucao)
        return;
    const QString pergunta = PerguntaFechamentoDevolucao(Banco(), dados_devolucao);
    if (pergunta.isEmpty())
        return;
    if (MessageDlg(pergunta, mtInformation, {mbYes, mbNo}) == mrYes)
        return;
    // Only what this screen confirmed goes; earlier instructions of the order stay.
    ExcluiInstrucoesConfirmadas(Banco(), confirmadas);
    confirmadas.clear();
    ReabreTitulos();
    CanClose = false;
}

QString TF_Instrucao_Titulo::CondicaoPesquisa(QVariant &valor) const
{
    QString texto = Edit_Pesquisa->Text().trimmed();
    if (texto.isEmpty())
        return {};
    // The columns a search may use, by the list's captions: nothing typed reaches the SQL text.
    static const char *const kColunas[] = {
        "t.sequencial_titulo_receber::text", "t.numero_titulo", "t.numero_titulo_banco",
        "(SELECT c.razao_social FROM erp_fin.cliente c WHERE c.codigo_cliente = t.codigo_cliente)",
        "to_char(t.data_vencimento, 'DD/MM/YYYY')", "t.valor::text"};
    const int coluna = qBound(0, ComboBox1->currentIndex(), 5);
    QString expressao = QString::fromLatin1(kColunas[coluna]);
    switch (ComboCaixa->currentIndex()) {
    case 0: texto = texto.toUpper(); expressao = QStringLiteral("upper(%1)").arg(expressao); break;
    case 1: texto = texto.toLower(); expressao = QStringLiteral("lower(%1)").arg(expressao); break;
    default: break;
    }
    const QString op = ComboBox2->currentText();
    if (op == QLatin1String("Contendo"))
        valor = QStringLiteral("%") + texto + QStringLiteral("%");
    else if (op == QLatin1String("Iniciado"))
        valor = texto + QStringLiteral("%");
    else if (op == QLatin1String("Finalizado"))
        valor = QStringLiteral("%") + texto;
    else
        valor = texto;
    static const QStringList operadores{QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                                        QStringLiteral(">="), QStringLiteral("<>")};
    const QString sqlOp = operadores.contains(op) ? op : QStringLiteral("LIKE");
    return QStringLiteral("coalesce(%1, '') %2 :VALOR").arg(expressao, sqlOp);
}

void TF_Instrucao_Titulo::edEspecieExit()
{
    lbEspecie->SetCaption(RetornaCampo(QStringLiteral("erp_fin.especie_titulo"), QStringLiteral("descricao"),
                                       QStringLiteral("codigo_especie"), edEspecie->Text().trimmed())
                              .toString());
}

void TF_Instrucao_Titulo::DBGrid1TitleClick(int coluna)
{
    ordemTitulos = coluna;
    ReabreTitulos();
}

void TF_Instrucao_Titulo::B_PesquisaClick(TObject *)
{
    if (devolucao)
        return;
    somenteIncluidos = false;
    ReabreTitulos();
}

void TF_Instrucao_Titulo::SpeedButton2Click(TObject *)
{
    if (devolucao)
        return;
    // The titles the search finds join those of the earlier runs.
    somenteIncluidos = false;
    ReabreTitulos();
    const int achados = int(m_titulos.size());
    for (const Titulo &t : m_titulos)
        if (!incluidos.contains(t.chave)) {
            incluidos << t.chave;
            InsereClausulaIn(0, QVariant(t.chave));
        }
    somenteIncluidos = true;
    ReabreTitulos();
    if (achados > 0)
        b_adicionaClick(nullptr);
}
