#include "U_SolicitaLimiteCredito.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Handlers.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "ToolEdit.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>

TF_Solicita_Alteracao_Limite_Credito *F_Solicita_Alteracao_Limite_Credito = nullptr;
TF_Solicita_Alteracao_Limite_Credito_Detalhe *F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

const char *const SqlSolicitacoes = R"(SELECT s.id_limite_solicitacao, s.codigo_cliente, s.data, s.usuario, s.valor_solicitado,
       s.situacao, CASE s.situacao WHEN 'P' THEN 'Pendente' WHEN 'E' THEN 'Em Avaliação' WHEN 'A' THEN 'Aprovada'
                                   WHEN 'C' THEN 'Recusada' END::varchar(20) AS info_situacao,
       s.data_situacao, s.valor_anterior, s.valor_aprovado, s.valor_recomendado, s.observacao,
       s.sequencial_situacao_cliente, s.situacao_aprovada, s.data_aprovacao, s.usuario_aprovacao, s.motivo, s.origem,
       CASE s.origem WHEN 'MA' THEN 'Manual' WHEN 'TE' THEN 'Telemarketing' WHEN 'EN' THEN 'Entidade Novo'
                     WHEN 'ES' THEN 'Entidade Solicitação' WHEN 'PD' THEN 'Pedido Desktop' WHEN 'PW' THEN 'Pedido Web'
                     WHEN 'FC' THEN 'Perfil Cliente' END::varchar(30) AS origem_solicitacao,
       c.tipo_pessoa, c.cgc, c.razao_social, c.nome_fantazia
  FROM erp_fin.limite_solicitacao s
  JOIN erp_fin.cliente c ON c.codigo_cliente = s.codigo_cliente
 WHERE s.data >= :DATA_INICIO AND s.data < :DATA_FINAL::date + 1
   AND (:CODIGO_CLIENTE = 0 OR s.codigo_cliente = :CODIGO_CLIENTE)
 ORDER BY s.data)";

const char *const SqlSituacaoCliente = R"(SELECT sc.descricao AS descricao_situacao, c.cgc_matriz,
       coalesce(c.limite_pedido, 0) AS valor_limite_pedido,
       coalesce((SELECT m.limite_pedido FROM erp_fin.cliente m WHERE m.cgc = c.cgc_matriz LIMIT 1), 0) AS valor_limite_pedido_rede,
       v.credito AS valor_credito_total,
       coalesce(v.credito, 0) * coalesce((SELECT cp.tolerancia / 100 FROM erp_ven.categoria_pedido cp
                                          WHERE cp.sequencial_categoria_pedido = :SEQUENCIAL_CATEGORIA_PEDIDO), 0)
         AS valor_tolerancia_ctg,
       v.debito AS valor_debito_financeiro, v.pendentes AS valor_debito_ped_exibicao,
       coalesce(v.debito, 0) + coalesce(v.pendentes, 0) AS valor_debito_total,
       coalesce(v.credito, 0)
         + coalesce(v.credito, 0) * coalesce((SELECT cp.tolerancia / 100 FROM erp_ven.categoria_pedido cp
                                              WHERE cp.sequencial_categoria_pedido = :SEQUENCIAL_CATEGORIA_PEDIDO), 0)
         - coalesce(v.debito, 0) - coalesce(v.pendentes, 0) AS valor_disponivel_exibicao
  FROM erp_fin.cliente c
  LEFT JOIN erp_fin.situacao_cliente sc ON sc.codigo_situacao_cliente = c.codigo_situacao_cliente
  CROSS JOIN LATERAL (SELECT erp_fin.pkg_cliente__limite_credito(c.codigo_cliente) AS credito,
                             erp_fin.pkg_cliente__valor_debito(c.codigo_cliente) AS debito,
                             erp_fin.pkg_cliente__pedidos_pendentes(c.codigo_cliente, 0, 0) AS pendentes) v
 WHERE c.codigo_cliente = :CODIGO_CLIENTE)";

}  // namespace

// ---- the list ----------------------------------------------------------------------------------------

TF_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito(QObject *AOwner) : TF_EntryGrid5(AOwner)
{
    SetName(QStringLiteral("F_Solicita_Alteracao_Limite_Credito"));
    SetCaption(U("Solicitação de Limite de Crédito"));
    auto *painel = new TPanel(this, QStringLiteral("pnlFiltro"));
    auto *lp = new QHBoxLayout(painel);
    edtDataInicial = new TDateEdit(painel, QStringLiteral("edtDataInicial"));
    edtDataFinal = new TDateEdit(painel, QStringLiteral("edtDataFinal"));
    edtCliente = new TEdit(painel, QStringLiteral("edtCliente"));
    edtCliente->setText(QStringLiteral("0"));
    lblCliente = new TLabel(painel, QStringLiteral("lblCliente"), QStringLiteral("< Todos >"));
    lp->addWidget(new TLabel(painel, {}, U("Período")));
    lp->addWidget(edtDataInicial);
    lp->addWidget(new TLabel(painel, {}, QStringLiteral("a")));
    lp->addWidget(edtDataFinal);
    lp->addWidget(new TLabel(painel, {}, QStringLiteral("Cliente")));
    lp->addWidget(edtCliente);
    lp->addWidget(lblCliente, 1);
    ClientLayout()->addWidget(painel);
    edtCliente->OnExit = Handler(this, &TF_Solicita_Alteracao_Limite_Credito::edtClienteExit);

    cxGrid = new TDBGrid(this, QStringLiteral("cxGrid"));
    cxGrid->SetDataSource(DS_MainTable);
    for (const auto &[campo, titulo] : QList<std::pair<const char *, const char *>>{
             {"ID_LIMITE_SOLICITACAO", "ID"}, {"ORIGEM_SOLICITACAO", "Origem"}, {"CODIGO_CLIENTE", "Código Cliente"},
             {"RAZAO_SOCIAL", "Razão Social"}, {"DATA", "Data"}, {"USUARIO", "Usuário"}, {"MOTIVO", "Motivo"},
             {"VALOR_SOLICITADO", "Valor"}, {"VALOR_APROVADO", "Valor"}, {"DATA_APROVACAO", "Data"},
             {"USUARIO_APROVACAO", "Usuário"}, {"INFO_SITUACAO", "Situação"}})
        cxGrid->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    cxGrid->OnDblClick = [this](TObject *s) { B_AlteraClick(s); };
    ClientLayout()->addWidget(cxGrid, 1);

    MainTable->SQL.SetText(QString::fromUtf8(SqlSolicitacoes));
    UPD_MainTable->SQL(ukInsert).SetText(QStringLiteral(
        "INSERT INTO erp_fin.limite_solicitacao (id_limite_solicitacao, codigo_cliente, data, usuario, motivo,"
        " valor_solicitado, situacao, origem) VALUES (:ID_LIMITE_SOLICITACAO, :CODIGO_CLIENTE, :DATA, :USUARIO, :MOTIVO,"
        " :VALOR_SOLICITADO, :SITUACAO, :ORIGEM)"));
    UPD_MainTable->SQL(ukModify).SetText(QStringLiteral(
        "UPDATE erp_fin.limite_solicitacao SET motivo = :MOTIVO, valor_solicitado = :VALOR_SOLICITADO"
        " WHERE id_limite_solicitacao = :OLD_ID_LIMITE_SOLICITACAO"));
    UPD_MainTable->SQL(ukDelete).SetText(
        QStringLiteral("DELETE FROM erp_fin.limite_solicitacao WHERE id_limite_solicitacao = :OLD_ID_LIMITE_SOLICITACAO"));
    MainTable->OnNewRecord = [this](TDataSet *d) { MainTableAfterInsert(d); };
    B_Novo->OnClick = Handler(this, &TF_Solicita_Alteracao_Limite_Credito::B_NovoClick);

    Q_ValidaUsuario = new TQuery(QStringLiteral("Q_ValidaUsuario"));
    Q_ValidaUsuario->SQL.SetText(QStringLiteral(
        "SELECT p.ativar_controle_anali_credito, coalesce(a.solicitar_credito, 0) AS solicitar_credito"
        "  FROM erp_ven.parametros p"
        "  LEFT JOIN erp_ven.permissao_analise_credito a ON a.codigo_empresa = p.codigo_empresa"
        "                                              AND upper(a.usuario) = upper(:USUARIO)"
        " WHERE p.codigo_empresa = :CODIGO_EMPRESA"));
}

TF_Solicita_Alteracao_Limite_Credito::~TF_Solicita_Alteracao_Limite_Credito()
{
    delete Q_ValidaUsuario;
    if (F_Solicita_Alteracao_Limite_Credito == this)
        F_Solicita_Alteracao_Limite_Credito = nullptr;
}

void TF_Solicita_Alteracao_Limite_Credito::FormCreate(TObject *Sender)
{
    TF_EntryGrid5::FormCreate(Sender);
    if (!F_Solicita_Alteracao_Limite_Credito_Detalhe)
        F_Solicita_Alteracao_Limite_Credito_Detalhe = CreateForm<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(Application, this);
    edtDataInicial->SetDate(Date());
    edtDataFinal->SetDate(Date());
}

void TF_Solicita_Alteracao_Limite_Credito::AbreSolicitacoes()
{
    MainTable->Close();
    MainTable->ParamByName("CODIGO_CLIENTE")->SetAsLargeInt(edtCliente->text().trimmed().toLongLong());
    MainTable->ParamByName("DATA_INICIO")->SetAsVariant(DateTimeToQDate(edtDataInicial->Date()));
    MainTable->ParamByName("DATA_FINAL")->SetAsVariant(DateTimeToQDate(edtDataFinal->Date()));
    MainTable->Open();
}

void TF_Solicita_Alteracao_Limite_Credito::FormShow(TObject *Sender)
{
    TF_EntryGrid5::FormShow(Sender);
    AbreSolicitacoes();
    Q_ValidaUsuario->Close();
    Q_ValidaUsuario->ParamByName("CODIGO_EMPRESA")->SetAsVariant(EmpresaAtual());
    Q_ValidaUsuario->ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    Q_ValidaUsuario->Open();
    ValidaPermissaoSolicitacao();
}

void TF_Solicita_Alteracao_Limite_Credito::ValidaPermissaoSolicitacao()
{
    QString erro;
    if (Q_ValidaUsuario->IsEmpty() || Q_ValidaUsuario->FieldByName("ATIVAR_CONTROLE_ANALI_CREDITO")->AsInteger() == 0)
        erro = U("Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de Análise de "
                 "Crédito\" estiver marcado. Por favor, verifique!");
    else if (Q_ValidaUsuario->FieldByName("SOLICITAR_CREDITO")->AsInteger() == 0)
        erro = U("Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, verifique em "
                 "Parâmetros de Vendas, abas Crédito e Cobrança, Análise de Crédito.");
    if (erro.isEmpty())
        return;
    MessageDlg(erro, mtError, {mbOK});
    QTimer::singleShot(0, this, [this] { Close(); });
}

void TF_Solicita_Alteracao_Limite_Credito::B_LocalizaClick(TObject *)
{
    AbreSolicitacoes();
    edtClienteExit(edtCliente);
}

void TF_Solicita_Alteracao_Limite_Credito::B_NovoClick(TObject *)
{
    F_Solicita_Alteracao_Limite_Credito_Detalhe->NovoRegistro(MainTable);
    B_LocalizaClick(B_Localiza);
}

void TF_Solicita_Alteracao_Limite_Credito::B_AlteraClick(TObject *)
{
    if (!MainTable->IsEmpty())
        F_Solicita_Alteracao_Limite_Credito_Detalhe->AlteraRegistro(MainTable);
}

void TF_Solicita_Alteracao_Limite_Credito::edtClienteExit(TObject *)
{
    const qint64 cliente = edtCliente->text().trimmed().toLongLong();
    if (cliente == 0) {
        lblCliente->SetCaption(QStringLiteral("< Todos >"));
        return;
    }
    const QVariant nome = RetornaCampo(QStringLiteral("erp_fin.cliente"), QStringLiteral("razao_social"),
                                       QStringLiteral("codigo_cliente"), cliente);
    if (nome.isNull()) {
        MessageDlg(U("Cliente não Cadastrado no Sistema!"), mtWarning, {mbOK});
        edtCliente->clear();
        if (edtCliente->CanFocus())
            edtCliente->SetFocus();
        return;
    }
    lblCliente->SetCaption(nome.toString());
}

void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterOpen(TDataSet *DataSet)
{
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    MainTable->FieldByName("VALOR_SOLICITADO")->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    MainTable->FieldByName("VALOR_APROVADO")->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
}

void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterInsert(TDataSet *)
{
    MainTable->FieldByName("ID_LIMITE_SOLICITACAO")->SetAsLargeInt(ProximoSequencial(QStringLiteral("ERP_FIN.SQ_LIMITE_SOLICITACAO")));
    MainTable->FieldByName("DATA")->SetAsVariant(DateTimeToQDateTime(DataHoraServidor()));
    MainTable->FieldByName("USUARIO")->SetAsString(UsuarioAtual());
    MainTable->FieldByName("SITUACAO")->SetAsString(QStringLiteral("P"));
    MainTable->FieldByName("INFO_SITUACAO")->SetAsString(QStringLiteral("Pendente"));
    MainTable->FieldByName("ORIGEM")->SetAsString(QStringLiteral("MA"));
}

// ---- the detail --------------------------------------------------------------------------------------

TF_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe(
    QObject *AOwner, TF_Solicita_Alteracao_Limite_Credito *lista)
    : TF_DetailGrid5(AOwner), m_lista(lista)
{
    SetName(QStringLiteral("F_Solicita_Alteracao_Limite_Credito_Detalhe"));
    SetCaption(U("Detalhes Solicitação de Limite de Crédito"));
    TDataSource *ds = lista->DS_MainTable;
    auto *g = new QGridLayout();
    ClientLayout()->addLayout(g);
    auto edit = [&](const char *nome, const char *campo) {
        auto *e = new TDBEdit(this, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    auto texto = [&](QWidget *pai, const char *nome, TDataSource *fonte, const char *campo) {
        auto *t = new TDBText(pai, QString::fromLatin1(nome));
        t->SetDataSource(fonte);
        t->SetDataField(QString::fromLatin1(campo));
        return t;
    };
    DBE_Codigo = edit("DBE_Codigo", "CODIGO_CLIENTE");
    B_ProcuraCliente = new TSpeedButton(this, QStringLiteral("B_ProcuraCliente"), QStringLiteral("..."));
    LBL_CNPJ = new TLabel(this, QStringLiteral("LBL_CNPJ"), QStringLiteral("CNPJ "));
    DBT_CNPJ = texto(this, "DBT_CNPJ", ds, "CGC");
    LBL_RazaoSocial = new TLabel(this, QStringLiteral("LBL_RazaoSocial"), U("Razão Social "));
    DBT_RazaoSocial = texto(this, "DBT_RazaoSocial", ds, "RAZAO_SOCIAL");
    DBT_NomeFantasia = texto(this, "DBT_NomeFantasia", ds, "NOME_FANTAZIA");
    DBE_LimiteSolicitado = edit("DBE_LimiteSolicitado", "VALOR_SOLICITADO");
    DBM_Motivo = new TDBMemo(this, QStringLiteral("DBM_Motivo"));
    DBM_Motivo->SetDataSource(ds);
    DBM_Motivo->SetDataField(QStringLiteral("MOTIVO"));
    DBT_Situacao = texto(this, "DBT_Situacao", ds, "INFO_SITUACAO");
    DBT_User = texto(this, "DBT_User", ds, "USUARIO");
    DBT_AprovadoPor = texto(this, "DBT_AprovadoPor", ds, "USUARIO_APROVACAO");
    DBT_Origem = texto(this, "DBT_Origem", ds, "ORIGEM_SOLICITACAO");
    int l = 0;
    g->addWidget(new TLabel(this, {}, QStringLiteral("Cliente")), l, 0);
    g->addWidget(DBE_Codigo, l, 1);
    g->addWidget(B_ProcuraCliente, l++, 2);
    g->addWidget(LBL_CNPJ, l, 0);
    g->addWidget(DBT_CNPJ, l++, 1);
    g->addWidget(LBL_RazaoSocial, l, 0);
    g->addWidget(DBT_RazaoSocial, l++, 1);
    g->addWidget(new TLabel(this, {}, QStringLiteral("Nome Fantasia")), l, 0);
    g->addWidget(DBT_NomeFantasia, l++, 1);
    g->addWidget(new TLabel(this, {}, QStringLiteral("Limite Solicitado")), l, 0);
    g->addWidget(DBE_LimiteSolicitado, l++, 1);
    g->addWidget(new TLabel(this, {}, QStringLiteral("Motivo")), l, 0);
    g->addWidget(DBM_Motivo, l++, 1, 1, 2);
    // what is known of this request: its situation, who asked and when, who approved, from where
    gbEstaSolicitacao = new TGroupBox(this, QStringLiteral("gbEstaSolicitacao"), U("Esta Solicitação"));
    DBT_DataUser = texto(gbEstaSolicitacao, "DBT_DataUser", ds, "DATA_SITUACAO");
    {
        auto *ge = new QGridLayout(gbEstaSolicitacao);
        ge->addWidget(new TLabel(gbEstaSolicitacao, {}, U("Situação")), 0, 0);
        ge->addWidget(DBT_Situacao, 0, 1, 1, 2);
        ge->addWidget(new TLabel(gbEstaSolicitacao, {}, QStringLiteral("Solicitado Por")), 1, 0);
        ge->addWidget(DBT_User, 1, 1);
        ge->addWidget(DBT_DataUser, 1, 2);
        ge->addWidget(new TLabel(gbEstaSolicitacao, {}, QStringLiteral("Aprovado Por")), 2, 0);
        ge->addWidget(DBT_AprovadoPor, 2, 1, 1, 2);
        ge->addWidget(new TLabel(gbEstaSolicitacao, {}, QStringLiteral("Origem")), 3, 0);
        ge->addWidget(DBT_Origem, 3, 1, 1, 2);
    }
    g->addWidget(gbEstaSolicitacao, l++, 0, 1, 3);

    Q_Situacao_Cliente = new TQuery(QStringLiteral("Q_Situacao_Cliente"));
    Q_Situacao_Cliente->SQL.SetText(QString::fromUtf8(SqlSituacaoCliente));
    DS_Situacao_Cliente = new TDataSource(Q_Situacao_Cliente);
    gbSituacaoCliente = new TGroupBox(this, QStringLiteral("gbSituacaoCliente"), U("Situação do Cliente"));
    auto *gs = new QGridLayout(gbSituacaoCliente);
    gs->addWidget(texto(gbSituacaoCliente, "DBT_Dias", DS_Situacao_Cliente, "DESCRICAO_SITUACAO"), 0, 0, 1, 3);
    gs->addWidget(new TLabel(gbSituacaoCliente, {}, QStringLiteral("Cliente")), 1, 1);
    auto *rede = new TLabel(gbSituacaoCliente, QStringLiteral("lblRede"), QStringLiteral("Rede"));
    gs->addWidget(rede, 1, 2);
    ColunaRede << rede;
    int linha = 2;
    for (const auto &[titulo, cliente, daRede] : QList<std::tuple<const char *, const char *, const char *>>{
             {"Limite Crédito", "VALOR_CREDITO_TOTAL", "VALOR_CREDITO_TOTAL"},
             {"Tolerância Categ.", "VALOR_TOLERANCIA_CTG", "VALOR_TOLERANCIA_CTG"},
             {"Débito", "VALOR_DEBITO_FINANCEIRO", "VALOR_DEBITO_FINANCEIRO"},
             {"Pedidos Pendentes", "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DEBITO_PED_EXIBICAO"},
             {"Saldo", "VALOR_DISPONIVEL_EXIBICAO", "VALOR_DISPONIVEL_EXIBICAO"},
             {"Limite p/ Pedido", "VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE"}}) {
        gs->addWidget(new TLabel(gbSituacaoCliente, {}, QString::fromUtf8(titulo)), linha, 0);
        gs->addWidget(texto(gbSituacaoCliente, "", DS_Situacao_Cliente, cliente), linha, 1);
        auto *r = texto(gbSituacaoCliente, "", DS_Situacao_Cliente, daRede);
        gs->addWidget(r, linha++, 2);
        ColunaRede << r;
    }
    ClientLayout()->addWidget(gbSituacaoCliente);
    Q_Situacao_Cliente->AfterOpen = [this](TDataSet *) {
        for (const char *c : {"VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE", "VALOR_CREDITO_TOTAL", "VALOR_TOLERANCIA_CTG",
                              "VALOR_DEBITO_FINANCEIRO", "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DEBITO_TOTAL",
                              "VALOR_DISPONIVEL_EXIBICAO"})
            Q_Situacao_Cliente->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    };
    Q_Cliente = new TQuery(QStringLiteral("Q_Cliente"));
    Q_Cliente->SQL.SetText(QStringLiteral(
        "SELECT codigo_cliente, cgc, razao_social, nome_fantazia, tipo_pessoa FROM erp_fin.cliente WHERE codigo_cliente = :CODIGO_CLIENTE"));
    DBE_Codigo->OnExit = Handler(this, &TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit);
    FirstTabField = DBE_Codigo;
}

TF_Solicita_Alteracao_Limite_Credito_Detalhe::~TF_Solicita_Alteracao_Limite_Credito_Detalhe()
{
    delete DS_Situacao_Cliente;
    delete Q_Situacao_Cliente;
    delete Q_Cliente;
    if (F_Solicita_Alteracao_Limite_Credito_Detalhe == this)
        F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DadosCliente(double ACodigoCliente, const QString &AOrigem)
{
    TQuery *m = m_lista->MainTable;
    MainTable = m;
    m->Close();
    m->ParamByName("CODIGO_CLIENTE")->SetAsLargeInt(qint64(ACodigoCliente));
    m->ParamByName("DATA_INICIO")->SetAsVariant(DateTimeToQDate(Date()));
    m->ParamByName("DATA_FINAL")->SetAsVariant(DateTimeToQDate(Date()));
    m->Open();
    m_pendente = {qint64(ACodigoCliente), AOrigem};
    B_Novo->SetEnabled(false);
    DBE_Codigo->SetEnabled(false);
    B_ProcuraCliente->SetEnabled(false);
    Novo1->SetEnabled(false);
    try {
        NovoRegistro(m);
    } catch (...) {
        m_pendente.reset();
        throw;
    }
    m_pendente.reset();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraMascaraValorSolicitado()
{
    if (TField *f = DBE_LimiteSolicitado->Field())
        f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraTipoPessoa(const QString &tipo)
{
    if (tipo == QLatin1String("F")) {
        LBL_CNPJ->SetCaption(QStringLiteral("CPF "));
        LBL_RazaoSocial->SetCaption(QStringLiteral("Nome "));
    } else if (tipo == QLatin1String("J")) {
        LBL_CNPJ->SetCaption(QStringLiteral("CNPJ "));
        LBL_RazaoSocial->SetCaption(U("Razão Social "));
    }
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ExibeLimitesRede()
{
    const bool rede = !Q_Situacao_Cliente->IsEmpty() && !Q_Situacao_Cliente->FieldByName("CGC_MATRIZ")->IsNull();
    for (QWidget *w : ColunaRede)
        w->setVisible(rede);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow(TObject *Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    TQuery *m = m_lista->MainTable;
    if (m_pendente && m->State() == dsInsert) {
        m->FieldByName("CODIGO_CLIENTE")->SetAsLargeInt(m_pendente->first);
        m->FieldByName("ORIGEM")->SetAsString(m_pendente->second);
        DBE_CodigoExit(DBE_Codigo);
        B_Novo->SetEnabled(false);
        DBE_Codigo->SetEnabled(false);
        B_ProcuraCliente->SetEnabled(false);
        Novo1->SetEnabled(false);
    }
    ConfiguraTipoPessoa(m->FieldByName("TIPO_PESSOA")->AsString());
    if (m->State() == dsEdit) {
        DBE_Codigo->SetEnabled(false);
        B_ProcuraCliente->SetEnabled(false);
        B_Novo->SetEnabled(false);
        Novo1->SetEnabled(false);
        if (m->FieldByName("SITUACAO")->AsString() == QLatin1String("A")) {
            DBE_LimiteSolicitado->SetEnabled(false);
            DBM_Motivo->SetEnabled(false);
            B_Grava->SetEnabled(false);
            Grava1->SetEnabled(false);
        }
    }
    Q_Situacao_Cliente->Close();
    Q_Situacao_Cliente->ParamByName("CODIGO_CLIENTE")->SetAsLargeInt(m->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
    Q_Situacao_Cliente->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsVariant(QVariant());
    Q_Situacao_Cliente->Open();
    DBT_Situacao->SetColor(m->FieldByName("INFO_SITUACAO")->AsString() == QLatin1String("Pendente") ? clRed : clNavy);
    ExibeLimitesRede();
    if (DBE_Codigo->Enabled() && DBE_Codigo->CanFocus())
        DBE_Codigo->SetFocus();
    ConfiguraMascaraValorSolicitado();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit(TObject *)
{
    TQuery *m = m_lista->MainTable;
    Q_Cliente->Close();
    Q_Cliente->ParamByName("CODIGO_CLIENTE")->SetAsLargeInt(m->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
    Q_Cliente->Open();
    if (m->State() == dsBrowse)
        m->Edit();
    const bool achou = !Q_Cliente->IsEmpty();
    for (const char *c : {"CGC", "RAZAO_SOCIAL", "NOME_FANTAZIA"})
        m->FieldByName(QString::fromLatin1(c))->SetAsVariant(achou ? Q_Cliente->FieldByName(QString::fromLatin1(c))->Value() : QVariant());
    ConfiguraTipoPessoa(achou ? Q_Cliente->FieldByName("TIPO_PESSOA")->AsString() : QString());
    Q_Cliente->Close();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormClose(TObject *Sender, TCloseAction &Action)
{
    TF_DetailGrid5::FormClose(Sender, Action);
    for (TControlBase *c : std::initializer_list<TControlBase *>{DBE_Codigo, B_ProcuraCliente, B_Novo, DBE_LimiteSolicitado, DBM_Motivo, B_Grava})
        c->SetEnabled(true);
    B_ProcuraCliente->SetVisible(true);
    Novo1->SetEnabled(true);
    Grava1->SetEnabled(true);
}
