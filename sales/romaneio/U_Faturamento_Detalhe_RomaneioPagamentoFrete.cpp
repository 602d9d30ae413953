#include "U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "Strings.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_ERP_Consultas.h"
#include "U_FreteRomaneio.h"
#include "U_PesquisaGlobal5.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

bool Branco(TDataSet *d, const char *campo) { return Trim(d->FieldByName(QLatin1String(campo))->AsString()).isEmpty(); }

void Recusa(const QString &mensagem)
{
    if (!mensagem.isEmpty()) {
        MessageDlg(mensagem, mtError, {mbOK});
        Abort();
    }
}

const char *const SqlPagamentoFrete = R"(SELECT /*PRG#4407*/ p.id_romaneio_pagamento_frete, p.sequencial_romaneio,
       p.id_responsavel_pagamento, p.tipo_pagamento, p.valor_total_frete, p.cnpj_epef, p.codigo_banco, p.agencia,
       p.digito_agencia, p.chave_pix, coalesce(p.valor_contrato, 0) AS valor_contrato,
       coalesce(p.valor_adiantamento, 0) AS valor_adiantamento,
       coalesce(p.transporte_alto_desempenho, 0) AS transporte_alto_desempenho,
       coalesce(p.permite_antecipar_adiantamento, 0) AS permite_antecipar_adiantamento,
       coalesce(p.antecipacao_parcela, '0') AS antecipacao_parcela,
       e.fantasia,
       CASE p.tipo_pagamento WHEN 0 THEN 'Pagamento a Vista' WHEN 1 THEN 'Pagamento a Prazo' END AS desc_pagamento,
       b.nome AS nome_banco
  FROM erp_fis.romaneio_pagamento_frete p
  LEFT JOIN erp_ven.entidade e ON e.id_entidade = p.id_responsavel_pagamento
  LEFT JOIN erp_fin.banco b ON b.codigo_banco = p.codigo_banco
 WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO
 ORDER BY p.id_romaneio_pagamento_frete)";

const char *const ColunasPagamento =
    "id_responsavel_pagamento, tipo_pagamento, valor_total_frete, cnpj_epef, codigo_banco, agencia, digito_agencia, chave_pix,"
    " valor_contrato, valor_adiantamento, transporte_alto_desempenho, permite_antecipar_adiantamento, antecipacao_parcela";

}  // namespace

// ---- the dialog ---------------------------------------------------------------------------------

TF_Faturamento_Detalhe_RomaneioPagamentoFrete::TF_Faturamento_Detalhe_RomaneioPagamentoFrete(QObject *AOwner,
                                                                                             TDataSource *DS_PagamentoFrete)
    : TF_DetailGrid5(AOwner), m_ds(DS_PagamentoFrete)
{
    SetName(QStringLiteral("F_Faturamento_Detalhe_RomaneioPagamentoFrete"));
    SetCaption(QStringLiteral("Detalhes Pagamento de Frete"));
    auto *painel = new QWidget(this);
    auto *f = new QFormLayout(painel);
    auto edita = [&](const char *nome, const char *campo) {
        auto *e = new TDBEdit(painel, QLatin1String(nome));
        e->SetDataSource(DS_PagamentoFrete);
        e->SetDataField(QLatin1String(campo));
        return e;
    };
    auto linha = [&](const QString &rotulo, std::initializer_list<QWidget *> ws) {
        auto *w = new QWidget(painel);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        for (QWidget *x : ws)
            l->addWidget(x);
        f->addRow(rotulo, w);
    };
    DBEResponsavel = edita("DBEResponsavel", "ID_RESPONSAVEL_PAGAMENTO");
    DBEResponsavel->OnExit = Handler(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEResponsavelExit);
    B_Entidade = new TSpeedButton(painel, QStringLiteral("B_Entidade"), QStringLiteral("..."));
    B_Entidade->OnClick = Handler(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_EntidadeClick);
    DBEResponsavel->SetLookupButton(B_Entidade);
    DBTEntidade = new TDBText(painel, QStringLiteral("DBTEntidade"));
    DBTEntidade->SetDataSource(DS_PagamentoFrete);
    DBTEntidade->SetDataField(QStringLiteral("FANTASIA"));
    linha(U("Responsável Pagamento"), {DBEResponsavel, B_Entidade, DBTEntidade});

    Q_Tipo = new TQuery(QStringLiteral("Q_Tipo"));
    Q_Tipo->SQL.SetText(QStringLiteral(
        "SELECT codigo, codigo || ' - ' || descricao AS descricao FROM erp_fis.v_tipo_pagamento_frete ORDER BY codigo"));
    DBLK_TipoPagamento = new TDBLookupComboBox(painel, QStringLiteral("DBLK_TipoPagamento"));
    DBLK_TipoPagamento->SetDataSource(DS_PagamentoFrete);
    DBLK_TipoPagamento->SetDataField(QStringLiteral("TIPO_PAGAMENTO"));
    DBLK_TipoPagamento->SetListSource(new TDataSource(Q_Tipo));
    DBLK_TipoPagamento->SetKeyField(QStringLiteral("CODIGO"));
    DBLK_TipoPagamento->SetListField(QStringLiteral("DESCRICAO"));
    connect(DBLK_TipoPagamento, &QComboBox::activated, this, [this](int) { DBLK_TipoPagamentoCloseUp(); });
    DBLK_TipoPagamento->OnExit = [this](TObject *) { DBLK_TipoPagamentoCloseUp(); };
    DBEValorFrete = edita("DBEValorFrete", "VALOR_TOTAL_FRETE");
    linha(QStringLiteral("Tipo Pagamento"), {DBLK_TipoPagamento, new QLabel(QStringLiteral("Valor Frete"), painel), DBEValorFrete});

    DBEBanco = edita("DBEBanco", "CODIGO_BANCO");
    DBEBanco->OnExit = Handler(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEBancoExit);
    B_Banco = new TSpeedButton(painel, QStringLiteral("B_Banco"), QStringLiteral("..."));
    B_Banco->OnClick = Handler(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_BancoClick);
    DBEBanco->SetLookupButton(B_Banco);
    DBT_Banco = new TDBText(painel, QStringLiteral("DBT_Banco"));
    DBT_Banco->SetDataSource(DS_PagamentoFrete);
    DBT_Banco->SetDataField(QStringLiteral("NOME_BANCO"));
    linha(QStringLiteral("Banco"), {DBEBanco, B_Banco, DBT_Banco});
    DBEAgencia = edita("DBEAgencia", "AGENCIA");
    DBEAgencia->OnExit = Handler(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEAgenciaExit);
    DBEDigito = edita("DBEDigito", "DIGITO_AGENCIA");
    DBEDigito->OnExit = Handler(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEAgenciaExit);
    linha(U("Agência"), {DBEAgencia, DBEDigito});
    DBECNPJ = edita("DBECNPJ", "CNPJ_EPEF");
    DBECNPJ->OnExit = Handler(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBECNPJExit);
    DBEChavePix = edita("DBEChavePix", "CHAVE_PIX");
    DBEChavePix->SetMaxLength(60);
    linha(QStringLiteral("CNPJ da IPEF"), {DBECNPJ, new QLabel(QStringLiteral("Chave PIX"), painel), DBEChavePix});
    DBEValorContrato = edita("DBEValorContrato", "VALOR_CONTRATO");
    DBEVALORADIANTAMENTO = edita("DBEVALORADIANTAMENTO", "VALOR_ADIANTAMENTO");
    DBEVALORADIANTAMENTO->OnExit = Handler(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEVALORADIANTAMENTOExit);
    linha(QStringLiteral("Valor Contrato"), {DBEValorContrato, new QLabel(QStringLiteral("Valor Adiantamento"), painel), DBEVALORADIANTAMENTO});
    DBCHK_TranspAltoDesempenho = new TDBCheckBox(painel, QStringLiteral("DBCHK_TranspAltoDesempenho"),
                                                 U("Operação de Transporte de Alto Desempenho"));
    DBCkB_AntecipaAdiantamento = new TDBCheckBox(painel, QStringLiteral("DBCkB_AntecipaAdiantamento"),
                                                 QStringLiteral("Permite antecipar o Adiantamento"));
    for (TDBCheckBox *c : {DBCHK_TranspAltoDesempenho, DBCkB_AntecipaAdiantamento}) {
        c->SetDataSource(DS_PagamentoFrete);
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
    }
    DBCHK_TranspAltoDesempenho->SetDataField(QStringLiteral("TRANSPORTE_ALTO_DESEMPENHO"));
    DBCkB_AntecipaAdiantamento->SetDataField(QStringLiteral("PERMITE_ANTECIPAR_ADIANTAMENTO"));
    DBCkB_AntecipaAdiantamento->SetEnabled(false);
    linha(QString(), {DBCHK_TranspAltoDesempenho, DBCkB_AntecipaAdiantamento});
    QR_AntecipacaoParcela = new TQuery(QStringLiteral("QR_AntecipacaoParcela"));
    QR_AntecipacaoParcela->SQL.SetText(U(
        "SELECT codigo, descricao FROM (VALUES ('0'::varchar, 'Não permite antecipar '::varchar),"
        " ('1', 'Permite antecipar as parcelas'), ('2', 'Permite antecipar as parcelas mediante confirmação')) v (codigo, descricao)"));
    DBLookupComboBox1 = new TDBLookupComboBox(painel, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->SetDataSource(DS_PagamentoFrete);
    DBLookupComboBox1->SetDataField(QStringLiteral("ANTECIPACAO_PARCELA"));
    DBLookupComboBox1->SetListSource(new TDataSource(QR_AntecipacaoParcela));
    DBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO"));
    DBLookupComboBox1->SetListField(QStringLiteral("DESCRICAO"));
    linha(U("Antecipação Parcela"), {DBLookupComboBox1});
    ClientLayout()->addWidget(painel);

    PGC_Informacoes = new TPageControl(this, QStringLiteral("PGC_Informacoes"));
    auto pagina = [&](const char *nome, const QString &titulo, TDataSource *ds, TDBGrid **grade,
                      std::initializer_list<std::pair<const char *, const char *>> colunas,
                      std::initializer_list<std::pair<TSpeedButton **, std::pair<const char *, const char *>>> botoes) {
        auto *t = new TTabSheet(PGC_Informacoes, QLatin1String(nome), titulo);
        auto *lt = new QVBoxLayout(t);
        auto *pb = new QWidget(t);
        auto *lb = new QHBoxLayout(pb);
        for (const auto &[b, def] : botoes) {
            *b = new TSpeedButton(pb, QLatin1String(def.first), QString::fromUtf8(def.second));
            lb->addWidget(*b);
        }
        lb->addStretch(1);
        lt->addWidget(pb);
        *grade = new TDBGrid(t, QStringLiteral("Grid%1").arg(QLatin1String(nome)));
        (*grade)->SetDataSource(ds);
        (*grade)->SetReadOnly(true);
        for (const auto &[campo, rotulo] : colunas)
            (*grade)->AddColumn(QLatin1String(campo), QString::fromUtf8(rotulo));
        lt->addWidget(*grade, 1);
        return t;
    };
    TabComponentes = pagina("TabComponentes", QStringLiteral("Componentes do Pagamento do Frete"), Detalhes.DS_ComponentesPagFrete,
                            &GridComponentes, {{"DESCRITIVO", "Tipo"}, {"VALOR_COMPONENTE", "Valor"}},
                            {{&B_AddCompPag, {"B_AddCompPag", "Adiciona"}}, {&B_ModPagFrete, {"B_ModPagFrete", "Modifica"}},
                             {&B_ExcluiPagFrete, {"B_ExcluiPagFrete", "Exclui"}}});
    TabPrazo = pagina("TabPrazo", U("Informações do Pagamento a Prazo"), Detalhes.DS_InformacoesPagPrazo, &GridPrazo,
                      {{"DATA_VENCIMENTO", "Data Vencimento"}, {"VALOR_PARCELA", "Valor Parcela"}},
                      {{&B_AddInfoPrazo, {"B_AddInfoPrazo", "Adiciona"}}, {&B_ModPagPrazo, {"B_ModPagPrazo", "Modifica"}},
                       {&B_ExcluiPagPrazo, {"B_ExcluiPagPrazo", "Exclui"}}});
    B_AddCompPag->OnClick = [this](TObject *) {
        SalvaPagamento();
        Detalhes.IncluiComponente(this);
    };
    B_ModPagFrete->OnClick = [this](TObject *) { Detalhes.AlteraComponente(this); };
    GridComponentes->OnDblClick = [this](TObject *) { Detalhes.AlteraComponente(this); };
    B_ExcluiPagFrete->OnClick = [this](TObject *) { Detalhes.ExcluiComponente(this); };
    B_AddInfoPrazo->OnClick = [this](TObject *) {
        SalvaPagamento();
        Detalhes.IncluiParcela(this);
    };
    B_ModPagPrazo->OnClick = [this](TObject *) { Detalhes.AlteraParcela(this); };
    GridPrazo->OnDblClick = [this](TObject *) { Detalhes.AlteraParcela(this); };
    B_ExcluiPagPrazo->OnClick = [this](TObject *) { Detalhes.ExcluiParcela(this); };
    ClientLayout()->addWidget(PGC_Informacoes, 1);
    FirstTabField = DBEResponsavel;
}

TF_Faturamento_Detalhe_RomaneioPagamentoFrete::~TF_Faturamento_Detalhe_RomaneioPagamentoFrete()
{
    delete DBLK_TipoPagamento->ListSource();
    delete DBLookupComboBox1->ListSource();
    delete Q_Tipo;
    delete QR_AntecipacaoParcela;
}

TDataSet *TF_Faturamento_Detalhe_RomaneioPagamentoFrete::Linha() const { return m_ds->DataSet(); }

bool TF_Faturamento_Detalhe_RomaneioPagamentoFrete::EmEdicao() const
{
    return Linha()->State() == dsEdit || Linha()->State() == dsInsert;
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::SalvaPagamento()
{
    if (EmEdicao()) {
        Grava();
        if (Linha()->State() == dsBrowse)
            Linha()->Edit();
    }
    Detalhes.Abre(Linha()->FieldByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"))->AsLargeInt());
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::FormShow(TObject *Sender)
{
    PGC_Informacoes->SetActivePageIndex(0);
    TF_DetailGrid5::FormShow(Sender);
    Q_Tipo->Close();
    Q_Tipo->Open();
    if (!Branco(Linha(), "ID_RESPONSAVEL_PAGAMENTO"))
        DBEResponsavelExit(DBEResponsavel);
    QR_AntecipacaoParcela->Close();
    QR_AntecipacaoParcela->Open();
    Detalhes.Abre(Linha()->FieldByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"))->AsLargeInt());
    DBLK_TipoPagamentoCloseUp();
    HabilitaDadosBancarios();
    DBECNPJExit(DBECNPJ);
    HabilitaCNPJIPEF();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::FormClose(TObject *Sender, TCloseAction &Action)
{
    TDataSet *d = Linha();
    if (d && d->Active() && !d->IsEmpty()) {
        const QString erro = romaneio::ConfereSomasPagamentoFrete(
            d->FieldByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"))->AsLargeInt(),
            d->FieldByName(QStringLiteral("VALOR_CONTRATO"))->AsCurrency(), d->FieldByName(QStringLiteral("TIPO_PAGAMENTO"))->AsInteger(),
            d->FieldByName(QStringLiteral("VALOR_ADIANTAMENTO"))->AsCurrency());
        if (!erro.isEmpty()) {
            MessageDlg(erro, mtError, {mbOK});
            if (!EmEdicao())
                d->Edit();
            Action = caNone;
            return;
        }
    }
    TF_DetailGrid5::FormClose(Sender, Action);
}

// ---- payee ----------------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::HabilitaCNPJIPEF()
{
    TDataSet *d = Linha();
    const bool livre = Branco(d, "CODIGO_BANCO") && Branco(d, "AGENCIA") && Branco(d, "DIGITO_AGENCIA");
    DBECNPJ->SetEnabled(livre);
    DBECNPJ->SetColor(livre ? clWindow : clMenu);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::HabilitaDadosBancarios()
{
    const bool livre = Branco(Linha(), "CNPJ_EPEF");
    const bool estava = DBEBanco->Enabled();
    for (TDBEdit *e : {DBEBanco, DBEAgencia, DBEDigito}) {
        e->SetEnabled(livre);
        e->SetColor(livre ? clWindow : clMenu);
    }
    B_Banco->SetEnabled(livre);
    if (livre && !estava && DBEBanco->CanFocus())
        DBEBanco->SetFocus();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEAgenciaExit(TObject *Sender)
{
    auto *e = static_cast<TDBEdit *>(Sender);
    TDataSet *d = Linha();
    if (!Trim(e->Text()).isEmpty() && !Branco(d, "CNPJ_EPEF") && EmEdicao())
        d->FieldByName(QStringLiteral("CNPJ_EPEF"))->Clear();
    HabilitaCNPJIPEF();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEBancoExit(TObject *Sender)
{
    DBEAgenciaExit(Sender);
    TDataSet *d = Linha();
    TField *codigo = d->FieldByName(QStringLiteral("CODIGO_BANCO"));
    if (codigo->IsNull()) {
        if (EmEdicao())
            d->FieldByName(QStringLiteral("NOME_BANCO"))->Clear();
        return;
    }
    const QVariant nome = RetornaCampo(QStringLiteral("erp_fin.banco"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"),
                                       codigo->AsLargeInt());
    if (nome.isNull() || !nome.isValid()) {
        MessageDlg(QStringLiteral("Banco não encontrado. Por favor, verifique!"), mtError, {mbOK});
        if (DBEBanco->CanFocus())
            DBEBanco->SetFocus();
        if (EmEdicao()) {
            codigo->Clear();
            d->FieldByName(QStringLiteral("NOME_BANCO"))->Clear();
        }
        HabilitaCNPJIPEF();
        Abort();
    }
    if (EmEdicao())
        d->FieldByName(QStringLiteral("NOME_BANCO"))->SetAsVariant(nome);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBECNPJExit(TObject *)
{
    TDataSet *d = Linha();
    if (!Branco(d, "CNPJ_EPEF") && EmEdicao()
        && (!Branco(d, "CODIGO_BANCO") || !Branco(d, "AGENCIA") || !Branco(d, "DIGITO_AGENCIA"))) {
        for (const char *c : {"CODIGO_BANCO", "NOME_BANCO", "AGENCIA", "DIGITO_AGENCIA"})
            d->FieldByName(QLatin1String(c))->Clear();
    }
    HabilitaDadosBancarios();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEResponsavelExit(TObject *)
{
    TDataSet *d = Linha();
    TField *id = d->FieldByName(QStringLiteral("ID_RESPONSAVEL_PAGAMENTO"));
    if (Branco(d, "ID_RESPONSAVEL_PAGAMENTO"))
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT fantasia FROM erp_ven.entidade WHERE id_entidade = :ID"));
    q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id->AsLargeInt());
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(U("Entidade não encontrada. Por favor, verifique!"), mtError, {mbOK});
        if (DBEResponsavel->CanFocus())
            DBEResponsavel->SetFocus();
        if (EmEdicao()) {
            id->Clear();
            d->FieldByName(QStringLiteral("FANTASIA"))->Clear();
        }
        return;
    }
    const QVariant fantasia = q.FieldByName(QStringLiteral("FANTASIA"))->AsVariant();
    if (EmEdicao() && d->FieldByName(QStringLiteral("FANTASIA"))->AsVariant() != fantasia)
        d->FieldByName(QStringLiteral("FANTASIA"))->SetAsVariant(fantasia);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_BancoClick(TObject *)
{
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        U("SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM ERP_FIN.BANCO ORDER BY CODIGO_BANCO"), 1, 1, 2, pgWordSearch);
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    if (!EmEdicao())
        Linha()->Edit();
    Linha()->FieldByName(QStringLiteral("CODIGO_BANCO"))->SetAsVariant(escolhido);
    DBEBancoExit(DBEBanco);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_EntidadeClick(TObject *)
{
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        U("SELECT ID_ENTIDADE \"Código\", NOME \"Nome\", FANTASIA \"Nome Fantasia\" FROM ERP_VEN.ENTIDADE ORDER BY ID_ENTIDADE"), 1, 1,
        2, pgWordSearch);
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    if (!EmEdicao())
        Linha()->Edit();
    Linha()->FieldByName(QStringLiteral("ID_RESPONSAVEL_PAGAMENTO"))->SetAsVariant(escolhido);
    DBEResponsavelExit(DBEResponsavel);
}

// ---- payment type and advance -----------------------------------------------------------------------

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBLK_TipoPagamentoCloseUp()
{
    TDataSet *d = Linha();
    TField *tipo = d->FieldByName(QStringLiteral("TIPO_PAGAMENTO"));
    const bool prazo = !tipo->IsNull() && tipo->AsInteger() == 1;
    TabPrazo->SetTabVisible(prazo);
    DBEVALORADIANTAMENTO->SetReadOnly(!prazo);
    DBEVALORADIANTAMENTO->SetColor(prazo ? clWindow : clBtnFace);
    if (!tipo->IsNull() && tipo->AsInteger() == 0 && EmEdicao() && !Detalhes.Q_InformacoesPagPrazo->IsEmpty()) {
        if (MessageDlg(QStringLiteral("Deseja realmente Mudar o Tipo Pagamento? Pois Existe Lançamentos de Parcela. Se Continuar Será "
                                      "Apagada."),
                       mtConfirmation, mbYesNo)
            == mrYes) {
            TQuery *p = Detalhes.Q_InformacoesPagPrazo;
            TTransactionScope t(p->Database());
            while (!p->IsEmpty()) {
                p->First();
                p->Delete();
            }
            p->ApplyUpdates();
            t.Commit();
            p->CommitUpdates();
        } else {
            tipo->SetAsInteger(1);
            TabPrazo->SetTabVisible(true);
            DBEVALORADIANTAMENTO->SetReadOnly(false);
            DBEVALORADIANTAMENTO->SetColor(clWindow);
        }
    }
    TField *adiantamento = d->FieldByName(QStringLiteral("VALOR_ADIANTAMENTO"));
    if (!tipo->IsNull() && tipo->AsInteger() == 0 && adiantamento->AsCurrency() > Currency() && EmEdicao())
        adiantamento->SetAsCurrency(Currency());
    HabilitaAntecipacaoAdiantamento(adiantamento->AsCurrency() > Currency());
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEVALORADIANTAMENTOExit(TObject *)
{
    const bool estava = DBCkB_AntecipaAdiantamento->Enabled();
    HabilitaAntecipacaoAdiantamento(Linha()->FieldByName(QStringLiteral("VALOR_ADIANTAMENTO"))->AsCurrency() > Currency());
    if (!estava && DBCkB_AntecipaAdiantamento->Enabled() && DBCkB_AntecipaAdiantamento->CanFocus())
        DBCkB_AntecipaAdiantamento->SetFocus();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::HabilitaAntecipacaoAdiantamento(bool habilitar)
{
    DBCkB_AntecipaAdiantamento->SetEnabled(habilitar);
    TField *f = Linha()->FieldByName(QStringLiteral("PERMITE_ANTECIPAR_ADIANTAMENTO"));
    if (!habilitar && f->AsInteger() == 1 && EmEdicao())
        f->SetAsInteger(0);
}

// ---- the list of the transport tab ------------------------------------------------------------------

namespace romaneio {

PagamentoFreteRomaneio::PagamentoFreteRomaneio()
{
    Q_PagamentoFrete = new TQuery(QStringLiteral("Q_PagamentoFrete"));
    Q_PagamentoFrete->SQL.SetText(QString::fromUtf8(SqlPagamentoFrete));
    m_upd = new TUpdateSQL();
    const QString colunas = QString::fromLatin1(ColunasPagamento);
    QStringList valores, atribuicoes;
    for (const QString &c : colunas.split(QLatin1Char(','))) {
        const QString n = c.trimmed();
        const bool zero = n == QLatin1String("valor_contrato") || n == QLatin1String("valor_adiantamento")
                          || n == QLatin1String("transporte_alto_desempenho") || n == QLatin1String("permite_antecipar_adiantamento");
        QString v = QLatin1Char(':') + n.toUpper();
        if (zero)
            v = QStringLiteral("coalesce(%1, 0)").arg(v);
        else if (n == QLatin1String("antecipacao_parcela"))
            v = QStringLiteral("coalesce(%1, '0')").arg(v);
        valores << v;
        atribuicoes << n + QStringLiteral(" = ") + v;
    }
    m_upd->SQL(ukInsert).SetText(QStringLiteral("INSERT INTO erp_fis.romaneio_pagamento_frete (id_romaneio_pagamento_frete,"
                                                " sequencial_romaneio, %1) VALUES (:ID_ROMANEIO_PAGAMENTO_FRETE, :SEQUENCIAL_ROMANEIO, %2)")
                                     .arg(colunas, valores.join(QStringLiteral(", "))));
    m_upd->SQL(ukModify).SetText(QStringLiteral("UPDATE erp_fis.romaneio_pagamento_frete SET %1"
                                                " WHERE id_romaneio_pagamento_frete = :OLD_ID_ROMANEIO_PAGAMENTO_FRETE")
                                     .arg(atribuicoes.join(QStringLiteral(", "))));
    m_upd->SQL(ukDelete).SetText(QStringLiteral(
        "DELETE FROM erp_fis.romaneio_pagamento_frete WHERE id_romaneio_pagamento_frete = :OLD_ID_ROMANEIO_PAGAMENTO_FRETE"));
    Q_PagamentoFrete->SetCachedUpdates(true);
    Q_PagamentoFrete->SetUpdateObject(m_upd);
    Q_PagamentoFrete->OnNewRecord = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"))
            ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_fis.sq_romaneio_pagamento_frete")));
        d->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(m_romaneio);
        for (const char *c : {"VALOR_CONTRATO", "VALOR_ADIANTAMENTO", "TRANSPORTE_ALTO_DESEMPENHO", "PERMITE_ANTECIPAR_ADIANTAMENTO"})
            d->FieldByName(QLatin1String(c))->SetAsInteger(0);
        d->FieldByName(QStringLiteral("ANTECIPACAO_PARCELA"))->SetAsString(QStringLiteral("0"));
    };
    Q_PagamentoFrete->BeforePost = [](TDataSet *d) {
        PagamentoFrete p;
        p.idResponsavel = d->FieldByName(QStringLiteral("ID_RESPONSAVEL_PAGAMENTO"))->AsVariant();
        p.tipoPagamento = d->FieldByName(QStringLiteral("TIPO_PAGAMENTO"))->AsVariant();
        p.valorTotalFrete = d->FieldByName(QStringLiteral("VALOR_TOTAL_FRETE"))->AsVariant();
        p.cnpjIpef = d->FieldByName(QStringLiteral("CNPJ_EPEF"))->AsString();
        p.codigoBanco = d->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsVariant();
        p.agencia = d->FieldByName(QStringLiteral("AGENCIA"))->AsString();
        p.chavePix = d->FieldByName(QStringLiteral("CHAVE_PIX"))->AsString();
        p.valorContrato = d->FieldByName(QStringLiteral("VALOR_CONTRATO"))->AsVariant();
        Recusa(ValidaPagamentoFrete(p));
        // The description of the type goes with the row, as the list shows it.
        TField *tipo = d->FieldByName(QStringLiteral("TIPO_PAGAMENTO"));
        d->FieldByName(QStringLiteral("DESC_PAGAMENTO"))
            ->SetAsString(tipo->AsInteger() == 1 ? QStringLiteral("Pagamento a Prazo") : QStringLiteral("Pagamento a Vista"));
    };
    // Inside the deleting transaction: the payment's components and instalments go with it.
    Q_PagamentoFrete->BeforeDelete = [](TDataSet *d) {
        const qint64 id = d->FieldByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"))->AsLargeInt();
        for (const char *tabela : {"ROM_COMPONENTES_PAG_FRETE", "ROMANEIO_PAGAMENTO_PRAZO"}) {
            TQuery q;
            q.SQL.SetText(QStringLiteral(" delete\n   from erp_fis.%1 cc\n  where cc.ID_ROMANEIO_PAGAMENTO_FRETE = "
                                         ":ID_ROMANEIO_PAGAMENTO_FRETE ")
                              .arg(QLatin1String(tabela)));
            q.ParamByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"))->SetAsLargeInt(id);
            q.ExecSQL();
        }
    };
    Q_PagamentoFrete->AfterOpen = [](TDataSet *d) {
        for (const char *c : {"VALOR_TOTAL_FRETE", "VALOR_CONTRATO", "VALOR_ADIANTAMENTO"})
            d->FieldByName(QLatin1String(c))->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    DS_PagamentoFrete = new TDataSource(Q_PagamentoFrete);
}

PagamentoFreteRomaneio::~PagamentoFreteRomaneio()
{
    delete DS_PagamentoFrete;
    delete Q_PagamentoFrete;
    delete m_upd;
}

void PagamentoFreteRomaneio::Abre(qint64 sequencialRomaneio)
{
    m_romaneio = sequencialRomaneio;
    Q_PagamentoFrete->Close();
    Q_PagamentoFrete->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(sequencialRomaneio);
    Q_PagamentoFrete->Open();
}

namespace {
template <class Acao>
void ComDialogo(QObject *owner, PagamentoFreteRomaneio *lista, qint64 romaneio, Acao acao)
{
    auto *f = new TF_Faturamento_Detalhe_RomaneioPagamentoFrete(owner, lista->DS_PagamentoFrete);
    try {
        acao(f);
    } catch (...) {
        f->Free();
        lista->Abre(romaneio);
        throw;
    }
    f->Free();
    lista->Abre(romaneio);
}
}  // namespace

void PagamentoFreteRomaneio::Inclui(QObject *owner)
{
    ComDialogo(owner, this, m_romaneio, [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete *f) { f->NovoRegistro(Q_PagamentoFrete); });
}

void PagamentoFreteRomaneio::Altera(QObject *owner)
{
    if (Q_PagamentoFrete->IsEmpty())
        return;
    ComDialogo(owner, this, m_romaneio, [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete *f) { f->AlteraRegistro(Q_PagamentoFrete); });
}

void PagamentoFreteRomaneio::Exclui(QObject *owner)
{
    if (Q_PagamentoFrete->IsEmpty())
        return;
    ComDialogo(owner, this, m_romaneio,
               [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete *f) { f->ExcluiRegistro(Q_PagamentoFrete, true, 0); });
}

}  // namespace romaneio
