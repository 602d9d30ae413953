#include "U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "Favorecido.h"
#include "RegrasAba.h"

#include "ComCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "ExtCtrls.h"
#include "FormaLancamento.h"
#include "StdCtrls.h"
#include "TelaModalidade.h"
#include "U_Banco.h"
#include "DocumentosBanco.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_Auditoria.h"
#include "U_PesquisaGlobal.h"
#include "U_ERP_Sessao.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Name and layout of a bank that sends electronic payments; empty when it does not.
QPair<QString, QString> BancoPagador(int banco)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT nome, leiaute_pagfor FROM erp_fin.banco WHERE codigo_banco = :B"
                                 " AND coalesce(trim(remessa_pagamento_eletronico), '') <> ''"));
    q.ParamByName("B")->SetAsVariant(banco);
    q.Open();
    if (q.IsEmpty())
        return {};
    return {q.Fields[0]->AsString().trimmed(), q.Fields[1]->AsString().trimmed()};
}
}  // namespace

using namespace pagamento;

namespace {

struct DefBoleto {
    int banco;
    bool cnab240;
    const char *aba, *legenda, *entrada, *radio, *tipo, *rotulo, *bancoForn, *limpa, *grade;
    QStringList modalidades;
    bool exigeBancoForn;
    const char *cadastraBanco;  // "Cadastrar Bancos" of the page
};

const QString kLiquidacao = QStringLiteral("Liquidação de Títulos em Carteira de Cobrança");

const QList<DefBoleto> &DefinicoesBoleto()
{
    static const QList<DefBoleto> defs = {
        {1, false, "TabDupBancariaBB", "", "edtCodBarBB", "rgTipoLayoutBB", "dbtTipoCodBarBB", "lblTipoCodBarBB", "dbtCodBancoFornBB", "btnApagaCodBarBB", "dbeCampoBoletoBB", {"30", "31"}, false, "cadBanco"},
        {33, false, "TabDupBancariaSantander", "", "edtCodBarSantander", "rgTipoLayoutSantander", "dbtTipoCodBarSantander", "lblTipoCodBarSantander", "dbtCodBancoFornSantander", "SpeedButton23", "dbeCampoBoletoSantander", {"11", "30", "31"}, false, "SpeedButton14"},
        {41, false, "tabBanrisulTT", "", "edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout", "edtBanrisulTipoCodBarraTT", "LblTipoCodigoBarraBanrisul", "edtBanrisulBancoFornecedorTT", "btnBanrisulCodBarraLimpa", "edtBanrisulCampoCodBarraTT", {"30", "31"}, true, "SpeedButton35"},
        {237, false, "TabSheet_terceiro", "Título de Terceiro", "ed_Codigo_Barra", "rg_Linha_Barra", "dbtTipoCodBar", "lblTipoCodBar", "edBanco", "SpeedButton1", "dbeCampoBoletoBrd", {"31"}, false, "SpeedButton5"},
        {237, true, "TabDupBancariaBradesco", "", "edtCodBarBradesco", "rgTipoLayoutBradesco", "dbtTipoCodBarBradesco", "lblTipoCodBarBradesco", "dbtCodBancoFornBradesco", "SpeedButton26", "DBEdit157", {"19", "30", "31"}, false, "SpeedButton25"},
        {341, false, "TabDupBancariaItau", "", "edtCodBarItau", "rgTipoLayoutItau", "dbtTipoCodBarItau", "lblTipoCodBarItau", "dbtCodBancoFornItau", "SpeedButton22", "dbeCampoBoletoItau", {"13", "19", "28", "30", "31"}, false, "SpeedButton21"},
        {356, false, "TabDupBancariaReal", "", "edtCodBarReal", "rgTipoLayoutReal", "dbtTipoCodBarReal", "lblTipoCodBarReal", "dbtCodBancoFornReal", "SpeedButton16", "dbeCampoBoletoReal", {"30", "31"}, false, "SpeedButton15"},
        {399, false, "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança no HSBC", "edtCodBarHSBC", "rgTipoLayoutHSBC", "dbtTipoCodBarHSBC", "lblTipoCodBarHSBC", "DBEdit13", "SpeedButton12", "dbeCampoBoletoHSBC", {"31"}, false, "SpeedButton11"},
        {409, false, "TabDupBancariaUnb", "", "edtCodBarUnb", "rgTipoLayoutUnb", "dbtTipoCodBarUnb", "lblTipoCodBarUnb", "dbtCodBancoFornUnb", "SpeedButton18", "dbeCampoBoletoUnb", {"30", "31"}, false, "SpeedButton17"},
        {422, false, "tabSafraTitulo", "", "edtSafraCodBarraTT", "rgpSafraTipoLayout", "edtSafraTipoCodBarraTT", "LblTipoCodigoBarraSafra", "edtSafraBancoFornecedorTT", "btnSafraCodBarraLimpa", "edtSafraCampoCodBarraTT", {"CAB", "COB"}, true, "btnCadastraBancoSafra"},
        {637, false, "tabSofisaTT", "", "edtSofisaCodBarraTT", "rgpSofisaTipoLayout", "edtSofisaTipoCodBarraTT", "LblTipoCodigoBarraSofisa", "edtSofisaBancoFornecedorTT", "btnSofisaCodBarraLimpa", "edtSofisaCampoCodBarraTT", {"30", "31"}, true, "SpeedButton36"},
        {745, false, "TabDupBancariaCtb", "", "edtCodBarCtb", "rgTipoLayoutCtb", "dbtTipoCodBarCtb", "lblTipoCodBarCtb", "dbtCodBancoFornCtb", "SpeedButton20", "dbeCampoBoletouCtb", {"081"}, false, "SpeedButton19"},
        {756, false, "TbSDupBancariaSicoob", "", "EdtCodBarraSicoob", "RdGTipoLayoutSicoob", "DBEdTipoCodBarSicoob", "LblTipoCodigoBarraSicoob", "DBEdtCodBancoFornSicoob", "SpBCodigoBarraSicoob", "DBEdit184", {"30", "31"}, true, "SpeedButton31"},
    };
    return defs;
}

struct DefConta {
    int banco;
    const char *pagina, *codigo, *b1, *b2, *b3, *b4, *radio, *vencimento, *valor;
};

const QList<DefConta> &DefinicoesConta()
{
    static const QList<DefConta> defs = {
        {33, "TabContasTributosComCodigoBarrasSantander", "edtCodBarraSantanderCtaTriComCodigoBarra", "edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra", "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra", "rgTipoLayoutSantanderCtaTriComCodigoBarra", "edtDataVencimentoSantanderCtaTriComCodigoBarra", "edtValorSantanderCtaTriComCodigoBarra"},
        {41, "tabBanrisulContasTributosComCodigoBarras", "EdtCodBarraBanrisulCtaTriComCodigoBarra", "EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra", "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra", "RdGTipoLayoutTributosBanrisul", "edtDataVencimentoBanrisulCtaTriComCodigoBarra", "edtValorBanrisulCtaTriComCodigoBarra"},
        {237, "TabContasTributosComCodigoBarras", "edtCodBarraBradescoCtaTriComCodigoBarra", "edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra", "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra", "rgTipoLayoutBradescoCtaTriComCodigoBarra", "edtDataVencimentoCtaTriComCodigoBarra", "edtValorCtaTriComCodigoBarra"},
        {637, "tabSofisaContasTributosComCodigoBarras", "EdtCodBarraSofisaCtaTriComCodigoBarra", "EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra", "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra", "RdGTipoLayoutTributosSofisa", "EdtDataVencimentoSofisaCtaTriComCodigoBarra", "edtValorSofisaCtaTriComCodigoBarra"},
        {756, "TbSContasTributosComCodigoBarrasSicoob", "EdtCodBarraSicoobCtaTriComCodigoBarra", "EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra", "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra", "RdGTipoLayoutTributosSicoob", "EdtDataVencimentoSicoobCtaTriComCodigoBarra", "edtValorSicoobCtaTriComCodigoBarra"},
    };
    return defs;
}

TRadioGroup *GrupoTipoLayout(QWidget *pai, const char *nome)
{
    auto *rg = new TRadioGroup(pai, QString::fromLatin1(nome), QStringLiteral("Tipo Lay-Out"));
    rg->Items->Add(QStringLiteral("Código de Barra"));
    rg->Items->Add(QStringLiteral("Linha Digitável"));
    rg->SetItemIndex(0);
    return rg;
}

// "Cadastrar Bancos": the bank register, modal, released when it closes. Nothing here is read
// again afterwards: the next lookup or exit reads the register.
TButton *BotaoCadastraBancos(QObject *dono, QWidget *pai, const QString &nome)
{
    auto *b = new TButton(pai, nome, QStringLiteral("Bancos"));
    b->setToolTip(QStringLiteral("Cadastrar Bancos"));
    b->OnClick = [dono](TObject *) {
        TF_Banco *banco = CreateForm<TF_Banco>(dono);
        struct Libera {
            TF_Banco *f;
            ~Libera() { f->Free(); }
        } libera{banco};
        banco->ShowModal();
    };
    return b;
}

void Erro(const QString &msg)
{
    MessageDlg(msg, mtError, TMsgDlgButtons{mbOK}, 0);
}

void Advertencia(const QString &msg)
{
    MessageBox(msg, QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
}

QString Texto(const QVariant &v, const QString &coluna)
{
    if (v.isNull())
        return {};
    // Amounts as the session writes them ("1.234,56"); ValorDoTexto reads them back.
    if (coluna == QLatin1String("VALOR") || coluna.startsWith(QLatin1String("VALOR_")))
        return FormatFloat(QStringLiteral("###,###,##0.00"), v.toDouble());
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

QVariant ValorDoTexto(const QString &texto, const QString &coluna)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QVariant();
    if (coluna == QLatin1String("VALOR") || coluna.startsWith(QLatin1String("VALOR_"))) {
        QString n = t;
        if (n.contains(QLatin1Char(',')))
            n = n.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double d = n.toDouble(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' não é um valor válido").arg(texto));
        return d;
    }
    if (coluna.startsWith(QLatin1String("DATA_"))) {
        const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(texto));
        return d;
    }
    return t;
}

} // namespace

TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(QObject *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
    SetCaption(QStringLiteral("Dados de Pagamento"));
    auto *raiz = new QVBoxLayout(this);

    auto *barra = new QHBoxLayout;
    B_Grava = new TButton(this, QStringLiteral("B_Grava"), QStringLiteral("Grava"));
    B_AtualizaCadForn = new TButton(this, QStringLiteral("B_AtualizaCadForn"), QStringLiteral("&Atualizar Fornecedor"));
    B_AtualizaCadForn->setToolTip(QStringLiteral("Atualizar dados de conta corrente no cadastro do fornecedor"));
    B_Leitor = new TButton(this, QStringLiteral("B_Leitor"), QStringLiteral("&Leitor"));
    B_Leitor->setToolTip(QStringLiteral("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"));
    for (QWidget *w : {static_cast<QWidget *>(B_Grava), static_cast<QWidget *>(B_AtualizaCadForn), static_cast<QWidget *>(B_Leitor)})
        barra->addWidget(w);
    raiz->addLayout(barra);
    B_Grava->OnClick = [this](TObject *) { Grava(); };
    B_AtualizaCadForn->OnClick = [this](TObject *) { AtualizaFornecedor(); };
    B_Leitor->OnClick = [this](TObject *) {
        // The settings of the port are kept until the next showing; errors pass silently.
        m_leitor.Fecha();
        m_leitor.Abre();
    };

    auto *form = new QFormLayout;
    m_formulario = form;
    auto campo = [&](TEdit *&e, const char *nome, const char *coluna, const char *rotulo) {
        e = CampoRegistro(this, QString::fromLatin1(nome), QString::fromLatin1(coluna));
        form->addRow(QString::fromUtf8(rotulo), e);
    };
    edtBancoModalidade = new TEdit(this, QStringLiteral("edtBancoModalidade"));
    psqBancoModalidade = new TButton(this, QStringLiteral("psqBancoModalidade"), QStringLiteral("..."));
    psqBancoModalidade->setToolTip(QStringLiteral("Pesquisa Banco"));
    lblBancoModalidade = new TLabel(this, QStringLiteral("lblBancoModalidade"));
    {
        auto *linha = new QHBoxLayout;
        linha->addWidget(edtBancoModalidade);
        linha->addWidget(psqBancoModalidade);
        linha->addWidget(BotaoCadastraBancos(this, this, QStringLiteral("SpeedButton7")));
        linha->addWidget(lblBancoModalidade, 1);
        form->addRow(QStringLiteral("Banco"), linha);
    }
    edtBancoModalidade->OnExit = [this](TObject *) { BancoModalidadeExit(); };
    edtBancoModalidade->OnKeyDown = [this](TObject *, WORD &key, TShiftState) {
        if (key == VK_F3 && psqBancoModalidade->isEnabled()) {
            key = 0;
            PesquisaBancoModalidade();
        }
    };
    psqBancoModalidade->OnClick = [this](TObject *) { PesquisaBancoModalidade(); };
    dbFormaLancamento = new TComboBox(this, QStringLiteral("dbFormaLancamento"));
    dbFormaLancamento->SetStyle(csDropDownList);
    dbFormaLancamento->SetDropDownCount(20);
    form->addRow(QStringLiteral("Forma de Lançamento"), dbFormaLancamento);
    dbFormaLancamento->OnChange = [this](TObject *) { FormaLancamentoChange(); };
    // The lists of Banco do Brasil, Bradesco PAG-FOR and HSBC change only by a mouse choice:
    // every key is discarded.
    auto listaSoMouse = [this] {
        const int banco = m_registro.valor("CODIGO_BANCO").toInt();
        return banco == 1 || banco == 399 || (banco == 237 && m_leiautePagfor != LeiauteCnab240);
    };
    dbFormaLancamento->OnKeyDown = [listaSoMouse](TObject *, WORD &key, TShiftState) {
        if (listaSoMouse())
            key = 0;
    };
    dbFormaLancamento->OnKeyPress = [listaSoMouse](TObject *, QChar &key) {
        if (listaSoMouse())
            key = QChar();
    };
    lblPaginaModalidade = new TLabel(this, QStringLiteral("lblPaginaModalidade"));
    form->addRow(lblPaginaModalidade);
    campo(edtModalidade, "edtModalidade", "MODALIDADE_PAGAMENTO", "Modalidade");
    edtModalidade->OnExit = [this](TObject *) {
        if (CopiaCampo(edtModalidade))
            ConfiguraTelaModalidade();
    };
    campo(edtFinalidade, "edtFinalidade", "FINALIDADE_DOC", "Finalidade");
    edtFinalidade->OnExit = [this](TObject *) { FinalidadeExit(); };
    rgTipoServico = new TRadioGroup(this, QStringLiteral("rgTipoServico"), QStringLiteral("Tipo do Serviço"));
    rgTipoServico->SetColumns(2);
    rgTipoServico->OnClick = [this](TObject *) { EscolhaClick(rgTipoServico); };
    form->addRow(rgTipoServico);
    rgCamaraCompensacaoUnb = new TRadioGroup(this, QStringLiteral("rgCamaraCompensacaoUnb"),
                                             QStringLiteral("Câmara de Compensação"));
    rgCamaraCompensacaoUnb->SetColumns(3);
    rgCamaraCompensacaoUnb->OnClick = [this](TObject *) { EscolhaClick(rgCamaraCompensacaoUnb); };
    form->addRow(rgCamaraCompensacaoUnb);
    rgCamaraCompensacaoSantander = new TRadioGroup(this, QStringLiteral("rgCamaraCompensacaoSantander"),
                                                   QStringLiteral("Câmara de Compensação"));
    rgCamaraCompensacaoSantander->SetColumns(4);
    rgCamaraCompensacaoSantander->OnClick = [this](TObject *) { EscolhaClick(rgCamaraCompensacaoSantander); };
    form->addRow(rgCamaraCompensacaoSantander);
    rgCamaraCompensacaoSantander->setVisible(false);
    rgFinalidadeDocTedD = new TRadioGroup(this, QStringLiteral("rgFinalidadeDocTedD"), QStringLiteral("Finalidade"));
    rgFinalidadeDocTedD->SetColumns(2);
    rgFinalidadeDocTedD->OnClick = [this](TObject *) { EscolhaClick(rgFinalidadeDocTedD); };
    form->addRow(rgFinalidadeDocTedD);
    rgFinalidadeDocTedD->setVisible(false);
    {
        edtTipoDocumento = CampoRegistro(this, QStringLiteral("edtTipoDocumento"), QStringLiteral("TIPO_DOCUMENTO"));
        psqTipoDocUnb = new TButton(this, QStringLiteral("psqTipoDocUnb"), QStringLiteral("..."));
        auto *linha = new QHBoxLayout;
        linha->addWidget(edtTipoDocumento);
        linha->addWidget(psqTipoDocUnb);
        form->addRow(QStringLiteral("Tipo Documento"), linha);
        psqTipoDocUnb->OnClick = [this](TObject *) { PesquisaGps(false); };
        edtTipoDocumento->OnKeyDown = [this](TObject *, WORD &key, TShiftState) {
            if (key == VK_F3 && psqTipoDocUnb->isVisible()) {
                key = 0;
                PesquisaGps(false);
            }
        };
    }
    // Bradesco PAG-FOR DOC/TED: the holder kind ("C" another holder, "D" the same).
    campo(edtTipoDocTed, "edtTipoDocTed", "CAMPO_LIVRE", "Tipo DOC/TED (C/D)");
    edtTipoDocTed->OnExit = [this](TObject *) { TipoDocTedExit(); };
    campo(edtValor, "edtValor", "VALOR", "Valor");
    // The favoured party (typed in upper case) and, for Itaú's boletos, the payer and the drawer.
    campo(edtRazaoFavorecido, "edtRazaoFavorecido", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido");
    edtRazaoFavorecido->SetCharCase(ecUpperCase);
    edtRazaoFavorecido->setMaxLength(60);
    campo(edtTipoPessoaFavorecido, "edtTipoPessoaFavorecido", "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa (F/J)");
    edtTipoPessoaFavorecido->SetCharCase(ecUpperCase);
    edtTipoPessoaFavorecido->setMaxLength(1);
    campo(edtCnpjCpfFavorecido, "edtCnpjCpfFavorecido", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF");
    edtCnpjCpfFavorecido->setMaxLength(18);
    edtCnpjCpfFavorecido->OnExit = [this](TObject *) {
        // A changed document sets the person type it stands for (a CNPJ is a company).
        if (CopiaCampo(edtCnpjCpfFavorecido)) {
            const QString tipo = TipoPessoaDoDocumento(m_registro.valor("CNPJ_CPF_FAVORECIDO"), QString());
            if (!tipo.isEmpty()) {
                m_registro.define("TIPO_PESSOA_FAVORECIDO", tipo);
                edtTipoPessoaFavorecido->SetText(tipo);
                m_textoMostrado.insert(edtTipoPessoaFavorecido, tipo);
            }
        }
        FinalidadeHsbc();
    };
    campo(edtRazaoPagador, "edtRazaoPagador", "RAZAO_SOCIAL_PAGADOR", "Pagador");
    campo(edtTipoPessoaPagador, "edtTipoPessoaPagador", "TIPO_PESSOA_PAGADOR", "Tipo Pessoa Pagador");
    campo(edtCnpjCpfPagador, "edtCnpjCpfPagador", "CNPJ_CPF_PAGADOR", "CNPJ/CPF Pagador");
    campo(edtRazaoSacador, "edtRazaoSacador", "RAZAO_SOCIAL_SACADOR", "Sacador Avalista");
    campo(edtTipoPessoaSacador, "edtTipoPessoaSacador", "TIPO_PESSOA_SACADOR", "Tipo Pessoa Sacador");
    campo(edtCnpjCpfSacador, "edtCnpjCpfSacador", "CNPJ_CPF_SACADOR", "CNPJ/CPF Sacador");
    for (TEdit *e : {edtRazaoPagador, edtRazaoSacador}) {
        e->SetCharCase(ecUpperCase);
        e->setMaxLength(60);
    }
    for (TEdit *e : {edtTipoPessoaPagador, edtTipoPessoaSacador}) {
        e->SetCharCase(ecUpperCase);
        e->setMaxLength(1);
    }
    for (TEdit *e : {edtCnpjCpfPagador, edtCnpjCpfSacador})
        e->setMaxLength(18);
    // Purpose of a TED and the debit form / occurrence (Banrisul, Sofisa, Sicoob, Safra).
    campo(edtFinalidadeTed, "edtFinalidadeTed", "FINALIDADE_TED", "Finalidade TED");
    edtFinalidadeTed->setMaxLength(5);
    campo(edtIndicativoFormaPagamento, "edtIndicativoFormaPagamento", "INDICATIVO_FORMA_PAGAMENTO", "Forma de Pagamento");
    edtIndicativoFormaPagamento->setMaxLength(2);
    // Bradesco PAG-FOR: the instruction of a cheque/payment order and the balance-check time.
    campo(edtInstrucao, "edtInstrucao", "INSTRUCAO", "Instrução");
    edtInstrucao->setMaxLength(40);
    campo(edtHoraConsultaSaldo, "edtHoraConsultaSaldo", "HORA_CONSULTA_SALDO", "Hora Consulta Saldo");
    edtHoraConsultaSaldo->setMaxLength(5);
    edtHoraConsultaSaldo->OnExit = [this](TObject *) { HoraConsultaSaldoExit(); };
    // Bradesco PAG-FOR DDA tracking of another bank's boleto.
    campo(edtReconhecimentoDivida, "edtReconhecimentoDivida", "RECONHECIMENTO_DIVIDA", "Reconhecimento Dívida");
    edtReconhecimentoDivida->setMaxLength(2);
    campo(edtMotivoAlegacao, "edtMotivoAlegacao", "CODIGO_MOTIVO_ALEGACAO", "Código Motivo Alegação");
    edtMotivoAlegacao->setMaxLength(4);
    campo(edtBancoFornecedor, "edtBancoFornecedor", "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor");
    edtBancoFornecedor->OnExit = [this](TObject *) { BancoCreditoExit(); };
    campo(edtAgenciaFornecedor, "edtAgenciaFornecedor", "CODIGO_AGENCIA_FORNECEDOR", "Agência");
    campo(edtDigitoAgencia, "edtDigitoAgencia", "DIGITO_AGENCIA_FORNECEDOR", "Dígito Agência");
    campo(edtContaFornecedor, "edtContaFornecedor", "CONTA_CORRENTE", "Conta Corrente");
    campo(edtDigitoConta, "edtDigitoConta", "DIGITO_CONTA_CORRENTE", "Dígito Conta");
    campo(edtTipoConta, "edtTipoConta", "TIPO_CONTA", "Tipo Conta");
    edtTipoConta->OnExit = [this](TObject *) { TipoContaExit(); };
    campo(edtTipoChave, "edtTipoChave", "TIPO_CHAVE", "Tipo Chave PIX");
    campo(edtChavePix, "edtChavePix", "CHAVE_PIX", "Chave PIX");
    edtChavePix->setMaxLength(77);
    campo(edtPixQrCode, "edtPixQrCode", "PIX_QRCODE", "Pix QR-CODE");
    edtPixQrCode->setMaxLength(500);
    edtPixQrCode->OnExit = [this](TObject *) { PixQrCodeExit(); };
    rgpBanrisulCamaraCompensacao = new TRadioGroup(this, QStringLiteral("rgpBanrisulCamaraCompensacao"),
                                                   QStringLiteral("Câmara de Compensação"));
    for (const char *item : {"DOC", "TED", "PIX"})
        rgpBanrisulCamaraCompensacao->Items->Add(QString::fromLatin1(item));
    rgpBanrisulCamaraCompensacao->SetColumns(3);
    rgpBanrisulCamaraCompensacao->OnClick = [this](TObject *) { CamaraCompensacaoBanrisulClick(); };
    form->addRow(rgpBanrisulCamaraCompensacao);
    rgpSafraCamaraCompensacao = new TRadioGroup(this, QStringLiteral("rgpSafraCamaraCompensacao"),
                                                QStringLiteral("Câmara de Compensação"));
    for (const char *item : {"DOC", "TED", "CC"})
        rgpSafraCamaraCompensacao->Items->Add(QString::fromLatin1(item));
    rgpSafraCamaraCompensacao->SetColumns(3);
    rgpSafraCamaraCompensacao->setEnabled(false);
    form->addRow(rgpSafraCamaraCompensacao);
    ckb_Banrisul_tipo_chave_pix = new TRadioGroup(this, QStringLiteral("ckb_Banrisul_tipo_chave_pix"),
                                                  QStringLiteral("Tipo Chave PIX"));
    for (const char *item : {"Telefone", "E-mail", "CPF/CNPJ", "Chave Aleatória", "Dados Bancários"})
        ckb_Banrisul_tipo_chave_pix->Items->Add(QString::fromUtf8(item));
    ckb_Banrisul_tipo_chave_pix->SetColumns(5);
    ckb_Banrisul_tipo_chave_pix->OnClick = [this](TObject *) { TipoChavePixBanrisulClick(); };
    form->addRow(ckb_Banrisul_tipo_chave_pix);
    campo(edtTipoContribuinte, "edtTipoContribuinte", "TIPO_CONTRIBUINTE", "Tipo de Identificação do Contribuinte");
    campo(edtIdContribuinte, "edtIdContribuinte", "ID_CONTRIBUINTE", "Identificação Contribuinte");
    campo(edtNomeContribuinte, "edtNomeContribuinte", "NOME_CONTRIBUINTE", "Nome Contribuinte");
    {
        edtCodigoReceita = CampoRegistro(this, QStringLiteral("edtCodigoReceita"), QStringLiteral("CODIGO_RECEITA_TRIBUTO"));
        psqCodPagGPSUnb = new TButton(this, QStringLiteral("psqCodPagGPSUnb"), QStringLiteral("..."));
        auto *linha = new QHBoxLayout;
        linha->addWidget(edtCodigoReceita);
        linha->addWidget(psqCodPagGPSUnb);
        form->addRow(QStringLiteral("Código Receita (Tributo)"), linha);
        psqCodPagGPSUnb->OnClick = [this](TObject *) { PesquisaGps(true); };
    }
    edtCodigoReceita->OnKeyDown = [this](TObject *, WORD &key, TShiftState) {
        if (key == VK_F3 && psqCodPagGPSUnb->isVisible()) {
            key = 0;
            PesquisaGps(true);
        }
    };
    edtCodigoReceita->OnExit = [this](TObject *) {
        // A GPS paid through Unibanco carries the kind of identifier its payment code asks for.
        if (CopiaCampo(edtCodigoReceita) && m_registro.valor("CODIGO_BANCO").toInt() == 409 &&
            m_registro.valor("MODALIDADE_PAGAMENTO").toString() == QLatin1String("17")) {
            const QString tipo = TipoDocumentoGps(edtCodigoReceita->Text());
            if (!tipo.isEmpty()) {
                m_registro.define("TIPO_DOCUMENTO", tipo);
                MostraRegistro();
            }
        }
    };
    {
        edtCodigoPagamento = CampoRegistro(this, QStringLiteral("edtCodigoPagamento"), QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
        psqCodigoPagamento = new TButton(this, QStringLiteral("psqCodigoPagamento"), QStringLiteral("..."));
        lblDescricaoPagamento = new TLabel(this, QStringLiteral("lblDescricaoPagamento"));
        auto *linha = new QHBoxLayout;
        linha->addWidget(edtCodigoPagamento);
        linha->addWidget(psqCodigoPagamento);
        linha->addWidget(lblDescricaoPagamento, 1);
        form->addRow(QStringLiteral("Código Pagamento"), linha);
        edtCodigoPagamento->OnExit = [this](TObject *) { CodigoPagamentoExit(); };
        edtCodigoPagamento->OnKeyDown = [this](TObject *, WORD &key, TShiftState) {
            if (key == VK_F3 && psqCodigoPagamento->isEnabled() && psqCodigoPagamento->isVisible())
                psqCodigoPagamento->click();
        };
        psqCodigoPagamento->OnClick = [this](TObject *) { CodigoPagamentoPesquisa(); };
    }
    {
        dbeFilialCitiBank = CampoRegistro(this, QStringLiteral("dbeFilialCitiBank"), QStringLiteral("CODIGO_FILIAL"));
        psqFilialCitiBank = new TButton(this, QStringLiteral("psqFilialCitiBank"), QStringLiteral("..."));
        lblFilialCitiBank = new TLabel(this, QStringLiteral("lblFilialCitiBank"));
        lblTituloFilialCitiBank = new TLabel(this, QStringLiteral("lblTituloFilialCitiBank"), QStringLiteral("Filial"));
        auto *linha = new QHBoxLayout;
        linha->addWidget(dbeFilialCitiBank);
        linha->addWidget(psqFilialCitiBank);
        linha->addWidget(lblFilialCitiBank, 1);
        form->addRow(lblTituloFilialCitiBank, linha);
        dbeFilialCitiBank->OnExit = [this](TObject *) { FilialCitiBankExit(); };
        dbeFilialCitiBank->OnKeyDown = [this](TObject *, WORD &key, TShiftState) {
            if (key == VK_F3 && psqFilialCitiBank->isEnabled() && psqFilialCitiBank->isVisible()) {
                key = 0;
                PesquisaFilialCitiBank();
            }
        };
        psqFilialCitiBank->OnClick = [this](TObject *) { PesquisaFilialCitiBank(); };
    }
    campo(edtReferenciaTributo, "edtReferenciaTributo", "NUMERO_REFERENCIA_TRIBUTO", "Nº Referência (Tributo)");
    campo(edtUnidadeFederativa, "edtUnidadeFederativa", "UNIDADE_FEDERATIVA", "Unidade Federativa");
    campo(edtCodigoMunicipio, "edtCodigoMunicipio", "CODIGO_MUNICIPIO", "Código Município");
    campo(edtPlaca, "edtPlaca", "PLACA", "Placa");
    campo(edtRenavam, "edtRenavam", "RENAVAM", "Renavam");
    campo(edtNovoRenavam, "edtNovoRenavam", "NOVO_RENAVAM", "Novo Renavam");
    edtUnidadeFederativa->SetMaxLength(2);
    edtCodigoMunicipio->SetMaxLength(5);
    edtPlaca->SetMaxLength(7);
    edtRenavam->SetMaxLength(11);
    edtNovoRenavam->SetMaxLength(12);
    campo(edtExercicio, "edtExercicio", "EXERCICIO", "Exercício");
    lblExercicio = qobject_cast<QLabel *>(m_formulario->labelForField(edtExercicio));
    lblExercicio->setObjectName(QStringLiteral("lblExercicio"));
    campo(edtParcelaTributo, "edtParcelaTributo", "NUMERO_PARCELA_NOTIFICACAO", "Nº Parcela/Notificação");
    campo(edtReceitaBruta, "edtReceitaBruta", "VALOR_RECEITA_BRUTA_ACUMULADA", "Receita Bruta Acumulada");
    campo(edtOutrasEntidades, "edtOutrasEntidades", "VALOR_OUTRAS_ENTIDADES", "Valor Outras Entidades");
    campo(edtInscricaoEstadual, "edtInscricaoEstadual", "INSCRICAO_ESTADUAL",
          "Inscrição Estadual / Cód. Município / N° Declaração");
    edtInscricaoEstadual->setMaxLength(14);
    campo(edtDividaAtiva, "edtDividaAtiva", "CODIGO_DIVIDA_ATIVA", "Código Dívida Ativa / N° Etiqueta");
    edtDividaAtiva->setMaxLength(13);
    campo(edtHonorario, "edtHonorario", "VALOR_HONORARIO", "Valor Honorário");
    chkPagamentoFgts = new TCheckBox(this, QStringLiteral("chkPagamentoFgts"), QStringLiteral("Pagamento de FGTS"));
    form->addRow(chkPagamentoFgts);
    campo(edtIdFgts, "edtIdFgts", "ID_FGTS", "Identificação do FGTS");
    edtIdFgts->setMaxLength(16);
    campo(edtLacre, "edtLacre", "NUMERO_LACRE_CONECT_SOCIAL", "Lacre Conectividade Social");
    campo(edtDigitoLacre, "edtDigitoLacre", "DIGITO_LACRE_CONECT_SOCIAL", "Dígito Lacre");
    chkPagamentoFgts->OnClick = [this](TObject *) {
        const bool fgts = chkPagamentoFgts->Checked();
        edtLacre->SetReadOnly(!fgts);
        edtDigitoLacre->SetReadOnly(!fgts);
        // The switch changes which panels the paying bank's tab shows.
        if (fgts != (m_registro.valor("PAGAMENTO_FGTS").toInt() == 1)) {
            m_registro.define("PAGAMENTO_FGTS", fgts ? 1 : 0);
            // A new FGTS payment takes contributor type 2.
            if (fgts && m_registro.id == 0) {
                CopiaCamposEditados();
                m_registro.define("TIPO_CONTRIBUINTE", 2);
                MostraRegistro(false);
            }
            ConfiguraTelaModalidade();
        }
    };
    raiz->addLayout(form);

    pgBancos = new TPageControl(this, QStringLiteral("pgBancos"));
    raiz->addWidget(pgBancos, 1);
    for (const DefBoleto &d : DefinicoesBoleto()) {
        auto p = std::make_unique<PaginaBoleto>();
        p->banco = d.banco;
        p->cnab240 = d.cnab240;
        p->modalidades = d.modalidades;
        p->exigeBancoFornecedor = d.exigeBancoForn;
        const QString legenda = *d.legenda ? QString::fromUtf8(d.legenda) : kLiquidacao;
        p->aba = new TTabSheet(pgBancos, QString::fromLatin1(d.aba), legenda);
        auto *lay = new QFormLayout(p->aba);
        p->entrada = new TEdit(p->aba, QString::fromLatin1(d.entrada));
        p->entrada->setMaxLength(47);
        p->tipoLayout = GrupoTipoLayout(p->aba, d.radio);
        p->bancoFornecedor = CampoRegistro(p->aba, QString::fromLatin1(d.bancoForn), QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
        p->tipoCodBar = CampoRegistro(p->aba, QString::fromLatin1(d.tipo), QStringLiteral("ID_TIPO_CODBAR"));
        p->rotuloTipo = new TLabel(p->aba, QString::fromLatin1(d.rotulo));
        p->limpa = new TButton(p->aba, QString::fromLatin1(d.limpa), QStringLiteral("Limpar"));
        auto *cadastra = BotaoCadastraBancos(this, p->aba, QString::fromLatin1(d.cadastraBanco));
        {
            static const QHash<QString, QString> botaoBanco = {
                {"dbtCodBancoFornBB", "psqBancoBB"}, {"dbtCodBancoFornSantander", "psqBancoSantander"},
                {"edtBanrisulBancoFornecedorTT", "btnBanrisulBancoTT"}, {"edBanco", "B_Banco_Pagfor"},
                {"dbtCodBancoFornBradesco", "psqBancoBradesco1"}, {"dbtCodBancoFornItau", "psqBancoItau"},
                {"dbtCodBancoFornReal", "psqBancoReal"}, {"DBEdit13", "SpeedButton10"},
                {"dbtCodBancoFornUnb", "psqBancoUnb"}, {"edtSafraBancoFornecedorTT", "btnSafraBancoTT"},
                {"edtSofisaBancoFornecedorTT", "btnSofisaBancoTT"}, {"dbtCodBancoFornCtb", "psqBancoCtb"},
                {"DBEdtCodBancoFornSicoob", "SpBBancoFornSicoob"}};
            static const QHash<QString, QString> botaoTipo = {
                {"dbtTipoCodBarBB", "psqTipoCodBarBB"}, {"dbtTipoCodBarSantander", "psqTipoCodBarSantander"},
                {"edtBanrisulTipoCodBarraTT", "btnBanrisulTipoCodigoBarra"}, {"dbtTipoCodBar", "psqTipoCodBar"},
                {"dbtTipoCodBarBradesco", "psqTipoCodBarbradesco"}, {"dbtTipoCodBarItau", "psqTipoCodBarItau"},
                {"dbtTipoCodBarReal", "psqTipoCodBarReal"}, {"dbtTipoCodBarHSBC", "psqTipoCodBarHSBC"},
                {"dbtTipoCodBarUnb", "psqTipoCodBarUnb"}, {"edtSafraTipoCodBarraTT", "btnSafraTipoCodigoBarra"},
                {"edtSofisaTipoCodBarraTT", "btnSofisaTipoCodigoBarra"}, {"dbtTipoCodBarCtb", "psqTipoCodBarCtb"},
                {"DBEdTipoCodBarSicoob", "SpBTipoCodigoBarraSicoob"}};
            p->pesquisaBanco = new TButton(p->aba, botaoBanco.value(QString::fromLatin1(d.bancoForn)), QStringLiteral("..."));
            p->pesquisaBanco->setToolTip(QStringLiteral("Pesquisa Banco"));
            p->pesquisaTipo = new TButton(p->aba, botaoTipo.value(QString::fromLatin1(d.tipo)), QStringLiteral("..."));
            p->pesquisaTipo->setToolTip(QStringLiteral("Pesquisa Banco"));
        }
        p->grade = new QTableWidget(0, 2, p->aba);
        p->grade->setObjectName(QString::fromLatin1(d.grade));
        p->grade->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Valor")});
        p->statusLeitor = new TLabel(p->aba, QString::fromLatin1(d.entrada) + QStringLiteral("_Status"), TextoLeitorDesativado);
        {
            auto *banco = new QHBoxLayout;
            banco->addWidget(p->bancoFornecedor);
            banco->addWidget(p->pesquisaBanco);
            banco->addWidget(cadastra);
            lay->addRow(QStringLiteral("Banco Fornecedor"), banco);
            auto *tipo = new QHBoxLayout;
            tipo->addWidget(p->tipoCodBar);
            tipo->addWidget(p->pesquisaTipo);
            lay->addRow(QStringLiteral("Tipo CodBar"), tipo);
        }
        lay->addRow(QString(), p->rotuloTipo);
        lay->addRow(p->tipoLayout);
        lay->addRow(QStringLiteral("Código de Barras"), p->entrada);
        lay->addRow(p->limpa, p->statusLeitor);
        lay->addRow(p->grade);
        PaginaBoleto *pp = p.get();
        p->entrada->OnExit = [this, pp](TObject *) { EntradaExit(*pp); };
        p->entrada->OnKeyDown = [this, pp](TObject *, WORD &key, TShiftState) {
            const QString t = pp->banco == 745 ? pp->entrada->Text().trimmed() : pp->entrada->Text();
            if (key == 13 && !t.isEmpty() && t != QLatin1String("!"))
                SetarCodBarraBoleto();
        };
        p->tipoCodBar->OnExit = [this, pp](TObject *) { TipoCodBarExit(*pp); };
        p->bancoFornecedor->OnExit = [this, pp](TObject *) { BancoFornecedorExit(*pp); };
        p->pesquisaBanco->OnClick = [this, pp](TObject *) { PesquisaBancoFornecedor(*pp); };
        p->pesquisaTipo->OnClick = [this, pp](TObject *) { PesquisaTipoCodBar(*pp); };
        p->bancoFornecedor->OnKeyDown = [pp](TObject *, WORD &key, TShiftState) {
            if (key == VK_F3 && pp->bancoFornecedor->isEnabled())
                pp->pesquisaBanco->click();
        };
        p->tipoCodBar->OnKeyDown = [pp](TObject *, WORD &key, TShiftState) {
            if (key == VK_F3 && pp->pesquisaTipo->isEnabled() && pp->pesquisaTipo->isVisible())
                pp->pesquisaTipo->click();
        };
        p->limpa->OnClick = [pp](TObject *) {
            pp->entrada->Clear();
            pp->entrada->SetFocus();
        };
        p->tipoLayout->OnClick = [this](TObject *) { AtualizaGradeCamposBoleto(); };
        connect(p->grade, &QTableWidget::cellChanged, this, [this, pp](int linha, int coluna) {
            if (coluna != 1 || linha >= pp->modelo.linhas().size())
                return;
            const QString novo = pp->grade->item(linha, 1)->text();
            if (novo == pp->modelo.linhas().at(linha).valor)
                return;
            pp->modelo.Edita(linha, novo);
            // The edited cell goes into the row at once; a value its column cannot take is
            // refused and the cell shows the row's value again.
            QString erro;
            const auto valores = pp->modelo.ValoresParaRegistro(false, linha, &erro);
            if (!erro.isEmpty()) {
                Erro(erro);
                AtualizaGradeCamposBoleto();
                return;
            }
            m_registro.defineVarios(valores);
        });
        m_boletos.push_back(std::move(p));
    }
    for (const DefConta &d : DefinicoesConta()) {
        auto c = std::make_unique<PaginaConta>();
        c->banco = d.banco;
        auto *aba = new TTabSheet(pgBancos, QString::fromLatin1(d.pagina), QStringLiteral("Contas e Tributos com Código de Barras"));
        auto *lay = new QFormLayout(aba);
        c->tipoLayout = GrupoTipoLayout(aba, d.radio);
        c->codigoBarra = CampoRegistro(aba, QString::fromLatin1(d.codigo), QStringLiteral("CODIGO_BARRA"));
        const char *nomes[4] = {d.b1, d.b2, d.b3, d.b4};
        auto *blocos = new QHBoxLayout;
        for (int i = 0; i < 4; ++i) {
            c->blocos[i] = new TEdit(aba, QString::fromLatin1(nomes[i]));
            c->blocos[i]->setMaxLength(12);
            blocos->addWidget(c->blocos[i]);
        }
        c->vencimento = CampoRegistro(aba, QString::fromLatin1(d.vencimento), QStringLiteral("DATA_VENCIMENTO_BOLETO"));
        c->valor = CampoRegistro(aba, QString::fromLatin1(d.valor), QStringLiteral("VALOR"));
        lay->addRow(c->tipoLayout);
        lay->addRow(QStringLiteral("Código de Barras"), c->codigoBarra);
        lay->addRow(QStringLiteral("Linha Digitável"), blocos);
        lay->addRow(QStringLiteral("Vencimento"), c->vencimento);
        lay->addRow(QStringLiteral("Valor"), c->valor);
        PaginaConta *pc = c.get();
        c->codigoBarra->OnExit = [this, pc](TObject *) { ContaCodBarraExit(*pc); };
        for (int i = 0; i < 4; ++i)
            c->blocos[i]->OnExit = [this, pc, i](TObject *) { ContaBlocoExit(*pc, i); };
        c->tipoLayout->OnClick = [this, pc](TObject *) {
            if (PaginaContaAtual() == pc)
                SetaModoContaTributo(pc->tipoLayout->ItemIndex() != 0 ? QStringLiteral("L") : QStringLiteral("B"));
        };
        m_contas.push_back(std::move(c));
    }

    // The reader of the workstation is opened again every time the screen shows.
    OnShow = [this](TObject *) { ConfiguraLeitorCodBar(EmpresaAtual().toInt(), NomeComputadorCliente()); };
    connect(&m_leitor, &LeitorCodBar::leitura, this, [this](const QString &t) { LeituraRecebida(t); });
    connect(&m_leitor, &LeitorCodBar::conexaoMudou, this, [this](bool conectado) {
        for (auto &p : m_boletos)
            p->statusLeitor->SetCaption(LeitorCodBar::TextoStatus(conectado));
    });
}

TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade() = default;

TEdit *TF_Titulo_Pagar_Detalhe_Modalidade::CampoRegistro(QWidget *pai, const QString &nome, const QString &coluna)
{
    auto *e = new TEdit(pai, nome);
    m_colunaDoCampo.insert(e, coluna);
    e->OnExit = [this, e](TObject *) { CopiaCampo(e); };
    return e;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::Abre(qint64 sequencialTitulo, int bancoPagador, const QDate &emissaoTitulo,
                                              qint64 idModalidade)
{
    m_emissao = emissaoTitulo;
    m_ultimaModalidade.clear();
    m_partes = LePartesTitulo(sequencialTitulo);
    m_registro = idModalidade > 0 ? CarregaModalidadePorChave(idModalidade) : RegistroModalidade();
    if (m_registro.id != 0 && m_registro.sequencialTitulo != sequencialTitulo)
        m_registro = RegistroModalidade();  // not an instruction of this title
    if (m_registro.id != 0 && ModalidadeRejeitada(m_registro.id))
        m_registro.id = 0;  // instructed again: a new row, the rejected one keeps its history
    if (m_registro.id == 0 && m_registro.valores().isEmpty())
        m_registro = NovaModalidade(sequencialTitulo, bancoPagador);
    m_registro.sequencialTitulo = sequencialTitulo;
    for (auto &p : m_boletos) {
        p->entrada->Clear();
        p->ultimoDecodificado.clear();
        p->modelo.Limpa();
        p->grade->setRowCount(0);
    }
    MostraRegistro(false);
    lblDescricaoPagamento->SetCaption(DescricaoParametroInss(m_registro));
    // HSBC: the entries paid into an HSBC account name the favoured party's bank.
    if (m_registro.valor("CODIGO_BANCO").toInt() == 399) {
        const QString c = m_registro.valor("MODALIDADE_PAGAMENTO").toString();
        if (QStringList{"01", "02", "05", "07", "34"}.contains(c))
            BancoCreditoExit();
        else if (c == QLatin1String("30"))
            for (auto &p : m_boletos)
                if (p->banco == 399)
                    BancoFornecedorExit(*p, true);
    }
    ConfiguraTelaModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoPagamentoExit()
{
    CopiaCampo(edtCodigoPagamento);
    try {
        QString descricao;
        switch (LocalizaParametroInss(m_registro, &descricao)) {
        case ParametroInss::SemCodigo:
            return;
        case ParametroInss::Encontrado:
            lblDescricaoPagamento->SetCaption(descricao);
            return;
        case ParametroInss::NaoEncontrado:
            lblDescricaoPagamento->SetCaption(QString());
            MessageDlg(MsgCodigoPagamentoNaoLocalizado, mtError, TMsgDlgButtons{mbOK}, 0);
            return;
        }
    } catch (const std::exception &) {
        // A failed read leaves the row as it was.
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoPagamentoPesquisa()
{
    edtCodigoPagamento->SetFocus();
    auto *pesquisa = CreateForm<TF_PesquisaGlobal>(this);
    pesquisa->Query->SQL.SetText(QStringLiteral(
        "SELECT codigo AS \"Código\", substr(descricao, 1, 250) AS \"Descrição\" "
        "FROM erp_rh.parametro_pagamento_inss WHERE upper(descricao) LIKE :WordSearch ORDER BY codigo"));
    pesquisa->ResultField = 1;
    pesquisa->WordSearch = true;
    const QVariant codigo = pesquisa->Open();
    pesquisa->Free();
    if (codigo.isNull())
        return;
    edtCodigoPagamento->SetText(QString::number(codigo.toLongLong()));
    CodigoPagamentoExit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraLeitorCodBar(int empresa, const QString &estacao)
{
    QString erro;
    if (!m_leitor.ConfiguraLeitorCodBar(empresa, estacao, &erro))
        Erro(erro);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraRegistro(bool copiaAntes)
{
    // What the clerk typed and did not yet leave goes into the row before the row is shown again.
    if (copiaAntes)
        CopiaCamposEditados();
    m_textoMostrado.clear();
    for (auto it = m_colunaDoCampo.cbegin(); it != m_colunaDoCampo.cend(); ++it) {
        it.key()->SetText(Texto(m_registro.valor(it.value()), it.value()));
        // What the field shows (its case or length may differ from the row's) is not an edit.
        m_textoMostrado.insert(it.key(), it.key()->Text());
    }
    edtBancoModalidade->SetText(m_registro.valor("CODIGO_BANCO").toString());
    lblBancoModalidade->SetCaption(BancoPagador(m_registro.valor("CODIGO_BANCO").toInt()).first);
    chkPagamentoFgts->SetChecked(m_registro.valor("PAGAMENTO_FGTS").toInt() == 1);
    edtLacre->SetReadOnly(!chkPagamentoFgts->Checked());
    edtDigitoLacre->SetReadOnly(!chkPagamentoFgts->Checked());
    MostraOpcoesBanrisul();
    const QString linha = m_registro.valor("LINHA_DIGITAVEL").toString();
    for (auto &c : m_contas)
        for (int i = 0; i < 4; ++i)
            c->blocos[i]->SetText(linha.size() == 48 ? linha.mid(i * 12, 12) : QString());
}

// Fields the clerk changed go into the row; a field left as it was shown keeps the row's value
// (an empty column stays NULL).
bool TF_Titulo_Pagar_Detalhe_Modalidade::CopiaCampo(TEdit *e)
{
    if (e->Text() == m_textoMostrado.value(e))
        return false;
    m_registro.define(m_colunaDoCampo.value(e), ValorDoTexto(e->Text(), m_colunaDoCampo.value(e)));
    m_textoMostrado.insert(e, e->Text());
    return true;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CopiaCamposEditados()
{
    for (auto it = m_colunaDoCampo.cbegin(); it != m_colunaDoCampo.cend(); ++it)
        CopiaCampo(it.key());
    const bool fgts = chkPagamentoFgts->Checked();
    if (fgts != (m_registro.valor("PAGAMENTO_FGTS").toInt() == 1))
        m_registro.define("PAGAMENTO_FGTS", fgts ? 1 : 0);
}


namespace {
// Citibank's branches (code as three characters, name).
const std::pair<const char *, const char *> kFiliaisCitiBank[] = {
    {"001", "SÃO PAULO"}, {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"}, {"006", "RECIFE"},
    {"007", "SALVADOR"}, {"008", "BRASILIA"}, {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
    {"011", "PORTO ALEGRE"}, {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"}};
}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaFilialCitiBank()
{
    dbeFilialCitiBank->SetFocus();
    QStringList linhas;
    for (const auto &[codigo, nome] : kFiliaisCitiBank)
        linhas << QStringLiteral("('%1', '%2')").arg(QLatin1String(codigo), QString::fromUtf8(nome));
    if (!F_PesquisaGlobal)
        CriaPesquisasGlobais();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral("/*PRG #6018 */ SELECT * FROM (VALUES %1) AS f(\"Código\", \"Filial\")"
                                                       " ORDER BY 1").arg(linhas.join(QStringLiteral(", "))));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolhido = F_PesquisaGlobal->Open();
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    dbeFilialCitiBank->SetText(escolhido.toString());
    FilialCitiBankExit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FilialCitiBankExit()
{
    CopiaCampo(dbeFilialCitiBank);
    // A code outside the list is kept; the label is simply empty.
    const QString codigo = m_registro.valor("CODIGO_FILIAL").toString().trimmed();
    QString nome;
    for (const auto &[c, n] : kFiliaisCitiBank)
        if (codigo == QLatin1String(c))
            nome = QString::fromUtf8(n);
    lblFilialCitiBank->SetCaption(nome);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoCreditoExit()
{
    CopiaCampo(edtBancoFornecedor);
    const int pagador = m_registro.valor("CODIGO_BANCO").toInt();
    const QString codigo = m_registro.valor("CODIGO_BANCO_FORNECEDOR").toString().trimmed();
    bool ok = false;
    const int banco = codigo.toInt(&ok);
    QString nome;
    if (ok) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT nome FROM erp_fin.banco WHERE codigo_banco = :B"));
        q.ParamByName("B")->SetAsInteger(banco);
        q.Open();
        if (!q.IsEmpty())
            nome = q.Fields[0]->AsString().trimmed();
    }
    auto nomeDoBanco = [&] { m_registro.define("BANCO_CREDITO", nome.isEmpty() ? QVariant() : QVariant(nome)); };
    const bool pagforBradesco = pagador == 237 && m_leiautePagfor != LeiauteCnab240;
    if (pagforBradesco) {
        nomeDoBanco();
    } else if (pagador == 399) {
        if (!codigo.isEmpty() && banco != 0)
            nomeDoBanco();
    } else if (pagador == 1) {
        if (!codigo.isEmpty()) {
            nomeDoBanco();
            if (banco == 1)
                m_registro.define("CODIGO_COMPENSACAO", QVariant());
        }
    } else if (pagador == 756 || pagador == 422 || pagador == 637 || pagador == 41) {
        if (codigo.isEmpty())
            return;
        if (nome.isEmpty()) {
            m_registro.define("BANCO_CREDITO", QVariant());
            MessageDlg(QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!"), mtError, TMsgDlgButtons{mbOK}, 0);
            edtBancoFornecedor->SetFocus();
            Abort();
        }
        nomeDoBanco();
    } else {
        if (codigo.isEmpty())
            m_registro.define("BANCO_CREDITO", QVariant());
        else
            nomeDoBanco();
        if (pagador == 237 && !codigo.isEmpty() && nome.isEmpty()) {
            MessageDlg(QStringLiteral("Banco não encontrado. Verifique!"), mtError, TMsgDlgButtons{mbOK}, 0);
            edtBancoFornecedor->SetFocus();
        }
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoModalidade()
{
    if (!F_PesquisaGlobal)
        CriaPesquisasGlobais();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "/*PRG #6018 */ SELECT nome AS \"Nome\", codigo_banco AS \"Código\" FROM erp_fin.banco"
        " WHERE coalesce(trim(remessa_pagamento_eletronico), '') <> '' AND upper(nome) LIKE :WordSearch ORDER BY nome"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolhido = F_PesquisaGlobal->Open();
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    edtBancoModalidade->SetText(escolhido.toString());
    BancoModalidadeExit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoModalidadeExit()
{
    bool ok = false;
    const int banco = edtBancoModalidade->Text().trimmed().toInt(&ok);
    if (!ok || banco == 0)
        return;
    const auto [nome, leiaute] = BancoPagador(banco);
    if (leiaute.isEmpty()) {
        lblBancoModalidade->SetCaption(QString());
        for (auto &p : m_boletos)
            p->aba->SetTabVisible(false);
        for (int i = 0; i < pgBancos->PageCount(); ++i)
            pgBancos->Pages(i)->SetTabVisible(false);
        MessageDlg(QStringLiteral("Banco não Localizado! Por favor, verifique!"), mtError, TMsgDlgButtons{mbOK}, 0);
        Abort();
    }
    lblBancoModalidade->SetCaption(nome);
    if (banco == m_registro.valor("CODIGO_BANCO").toInt())
        return;
    m_registro.define("CODIGO_BANCO", banco);
    m_ultimaModalidade.clear();
    ConfiguraTelaModalidade();
}

QString TF_Titulo_Pagar_Detalhe_Modalidade::LeiautePagfor(int banco) const
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT leiaute_pagfor FROM erp_fin.banco WHERE codigo_banco = :B"));
    q.ParamByName("B")->SetAsVariant(banco);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields[0]->AsVariant().toString().trimmed();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraTelaModalidade()
{
    const int banco = m_registro.valor("CODIGO_BANCO").toInt();
    m_leiautePagfor = LeiautePagfor(banco);
    // The launch-form list of the paying bank shows the stored entry when its text is the entry's.
    {
        const auto &formas = FormasLancamento(banco, m_leiautePagfor);
        QSignalBlocker bloqueio(dbFormaLancamento);
        dbFormaLancamento->Items->Clear();
        int escolhida = -1;
        const QString descricao = m_registro.valor("DESCRICAO_MODALIDADE").toString();
        for (int i = 0; i < formas.size(); ++i) {
            dbFormaLancamento->Items->Add(formas.at(i).texto);
            if (!descricao.isEmpty() && formas.at(i).texto == descricao)
                escolhida = i;
        }
        dbFormaLancamento->SetItemIndex(escolhida);
        dbFormaLancamento->setVisible(!formas.isEmpty());
    }
    {
        const QString modalidade = m_registro.valor("MODALIDADE_PAGAMENTO").toString().trimmed();
        const bool veiculo = modalidade == QLatin1String("25") || modalidade == QLatin1String("26") ||
                             modalidade == QLatin1String("27");
        for (TEdit *e : {edtUnidadeFederativa, edtCodigoMunicipio, edtPlaca, edtRenavam, edtNovoRenavam}) {
            const bool mostra = veiculo && (e != edtNovoRenavam || banco == 33);
            e->setVisible(mostra);
            if (QWidget *rotulo = m_formulario->labelForField(e))
                rotulo->setVisible(mostra);
        }
    }
    AplicaPaginaModalidade(banco);
    AplicaEdicaoPagforHsbc(banco);
    if (banco == 41 || banco == 422 || banco == 637 || banco == 756) {
        // The code lists of these banks decide the clearing code and, on a new record, the
        // defaults of the kind of payment; what the clerk typed goes into the row first.
        CopiaCamposEditados();
        // The tab names the supplier's bank of a credit and settles the bank typed on its boleto
        // page before the new-record rules run; an unknown bank of a credit stops the refresh
        // (its exit says so and keeps the focus there).
        const QString codigo = m_registro.valor("MODALIDADE_PAGAMENTO").toString().trimmed();
        const DocumentoBanco documento = DocumentoDaModalidade(banco, codigo);
        if (documento == DocumentoBanco::Credito &&
            m_registro.valor("CODIGO_BANCO_FORNECEDOR").toString().trimmed().toInt() > 0) {
            BancoCreditoExit();
        } else if (documento == DocumentoBanco::Boleto) {
            for (auto &p : m_boletos)
                if (p->banco == banco && !p->bancoFornecedor->Text().trimmed().isEmpty())
                    BancoFornecedorExit(*p, true);
        }
        AplicaRegrasDocumentosBanco(m_registro, m_registro.id == 0, m_ultimaModalidade);
        MostraRegistro(false);
    }
    ConfiguraOpcoesBanrisul();
    // Citibank: the branch of an administrative cheque; its name is refreshed while the credit
    // page shows.
    const QString codigoAtual = m_registro.valor("MODALIDADE_PAGAMENTO").toString();
    const bool filial = banco == 745 && codigoAtual == QLatin1String("073");
    for (QWidget *w : std::initializer_list<QWidget *>{lblTituloFilialCitiBank, dbeFilialCitiBank, psqFilialCitiBank, lblFilialCitiBank})
        w->setVisible(filial);
    if (banco == 745 && TipoPaginaDaModalidade(banco, m_leiautePagfor, codigoAtual) != PaginaBanco::Boleto)
        FilialCitiBankExit();
    PaginaBoleto *atual = PaginaBoletoAtual();
    PaginaConta *conta = PaginaContaAtual();
    for (auto &p : m_boletos)
        p->aba->SetTabVisible(p.get() == atual);
    for (auto &c : m_contas)
        pgBancos->findChild<TTabSheet *>(c->codigoBarra->parentWidget()->objectName())->SetTabVisible(c.get() == conta);
    if (conta && m_registro.valor("MODALIDADE_PAGAMENTO").toString() == QLatin1String("11"))
        pgBancos->SetActivePage(pgBancos->findChild<TTabSheet *>(conta->codigoBarra->parentWidget()->objectName()));
    else if (atual)
        pgBancos->SetActivePage(atual->aba);
    AtualizaGradeCamposBoleto();
    if (conta)
        SetaModoContaTributo(conta->tipoLayout->ItemIndex() != 0 ? QStringLiteral("L") : QStringLiteral("B"));
    AplicaRegrasAba(banco);
    AplicaPartes(banco);
}

// The rules of the paying bank's tab that every code runs: what may be edited, the service-type
// and clearing items offered, the PIX page, the captions, the fields of a few banks' pages.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaRegrasAba(int banco)
{
    const QString codigo = m_registro.valor("MODALIDADE_PAGAMENTO").toString();
    const PaginaBanco pagina = TipoPaginaDaModalidade(banco, m_leiautePagfor, codigo);
    const EdicaoCampos edicao =
        EdicaoDaModalidade(banco, m_leiautePagfor, codigo, m_partes.codigoFavorecido != 0);
    if (edicao.bancoFornecedor)
        HabilitaControle(edtBancoFornecedor, *edicao.bancoFornecedor);
    if (edicao.agencia)
        for (TEdit *e : {edtAgenciaFornecedor, edtDigitoAgencia})
            HabilitaControle(e, *edicao.agencia);
    if (edicao.conta)
        for (TEdit *e : {edtContaFornecedor, edtDigitoConta})
            HabilitaControle(e, *edicao.conta);
    if (edicao.referencia)
        HabilitaControle(edtReferenciaTributo, *edicao.referencia);

    const EdicaoPix pix = EdicaoPixDaModalidade(banco, m_leiautePagfor, codigo);
    const bool pixBanco = banco == 341 || banco == 637 || (banco == 237 && m_leiautePagfor == LeiauteCnab240);
    if (pix.aplica) {
        HabilitaControle(edtTipoChave, pix.chave);
        HabilitaControle(edtChavePix, pix.chave);
        HabilitaControle(edtPixQrCode, pix.qrcode);
        if (m_registro.valor("FINALIDADE_DOC").toString() != pix.finalidade) {
            CopiaCamposEditados();
            m_registro.define("FINALIDADE_DOC", pix.finalidade);
            MostraRegistro(false);
        }
    }
    // The QR code belongs to the PIX page.
    MostraCampo(edtPixQrCode, pixBanco && (pagina == PaginaBanco::Pix ||
                                           DocumentoDaModalidade(banco, codigo) == DocumentoBanco::Pix));

    MostraEscolha(rgTipoServico, TipoServicoDaModalidade(banco, m_leiautePagfor, codigo));
    MostraEscolha(rgCamaraCompensacaoUnb, CompensacaoDaModalidade(banco, codigo));
    MostraEscolha(rgCamaraCompensacaoSantander, CompensacaoSantander(banco, codigo));
    // Banco do Brasil hides its service-type panel for the salary card.
    if (banco == 1 && codigo == QLatin1String("04"))
        rgTipoServico->setVisible(false);

    // Santander: the page shows the launch form's text; the account type only for a DOC/TED.
    // Bradesco PAG-FOR: the page's own caption.
    const bool legendaPagfor = banco == 237 && m_leiautePagfor != LeiauteCnab240;
    lblPaginaModalidade->setVisible(banco == 33 || (legendaPagfor && !LegendaPaginaPagfor(codigo).isEmpty()));
    if (legendaPagfor)
        lblPaginaModalidade->SetCaption(LegendaPaginaPagfor(codigo));
    if (banco == 33) {
        const QString legenda = LegendaPaginaSantander(codigo, dbFormaLancamento->Text(),
                                                       m_registro.valor("DESCRICAO_MODALIDADE").toString());
        if (!legenda.isEmpty()) {
            lblPaginaModalidade->SetCaption(legenda);
            if (PaginaBoleto *p = PaginaBoletoAtual(); p && pagina == PaginaBanco::Boleto)
                p->aba->SetCaption(legenda);
            if (PaginaConta *c = PaginaContaAtual(); c && pagina == PaginaBanco::Contas)
                pgBancos->findChild<TTabSheet *>(c->codigoBarra->parentWidget()->objectName())->SetCaption(legenda);
        }
        if (pagina == PaginaBanco::Credito)
            MostraCampo(edtTipoConta, codigo == QLatin1String("03"));
        // Bills and taxes with bar code go as "various payments".
        if (codigo == QLatin1String("11") && m_registro.valor("FINALIDADE_DOC").toString() != QLatin1String("98")) {
            CopiaCamposEditados();
            m_registro.define("FINALIDADE_DOC", QStringLiteral("98"));
            MostraRegistro(false);
        }
        // A credit to an account carries no FGTS data.
        if (codigo == QLatin1String("01") || codigo == QLatin1String("03") || codigo == QLatin1String("05") ||
            codigo == QLatin1String("10"))
            for (TEdit *e : {edtIdFgts, edtLacre, edtDigitoLacre})
                MostraCampo(e, false);
    }

    // Banco Real: a DPVAT has no instalment.
    if (banco == 356 && pagina == PaginaBanco::Ipva)
        MostraCampo(edtParcelaTributo, codigo != QLatin1String("27"));

    // Unibanco: the gross revenue of a DARF Simples, the GPS code list for a GPS.
    if (banco == 409)
        MostraCampo(edtReceitaBruta, codigo == QLatin1String("05"));

    // Bradesco PAG-FOR: the holder kind of a DOC/TED, the instruction of a cheque/payment order,
    // the balance-check time of real-time credits and TEDs, the DDA details of another bank.
    const bool pagfor = banco == 237 && m_leiautePagfor != LeiauteCnab240;
    const auto em = [&codigo](std::initializer_list<const char *> lista) {
        for (const char *x : lista)
            if (codigo == QLatin1String(x))
                return true;
        return false;
    };
    MostraCampo(edtTipoDocTed, pagfor && em({"03", "07", "08"}));
    MostraFinalidadeDocTed();
    MostraCampo(edtInstrucao, pagfor && codigo == QLatin1String("02"));
    if (pagfor && em({"01", "03"}))
        MostraCampo(edtHoraConsultaSaldo, false);
    else if (pagfor && em({"05", "07", "08"}))
        MostraCampo(edtHoraConsultaSaldo, true);
    else if (!pagfor)
        MostraCampo(edtHoraConsultaSaldo, false);
    // The document type belongs to the credit and DDA pages; a real-time credit has none.
    if (pagfor && em({"01", "05", "30"}))
        MostraCampo(edtTipoDocumento, codigo != QLatin1String("05"));
    const int bancoFornecedor = m_registro.valor("CODIGO_BANCO_FORNECEDOR").toString().trimmed().toInt();
    const bool detalheDda = pagfor && codigo == QLatin1String("30") && bancoFornecedor != 0 && bancoFornecedor != 237;
    MostraCampo(edtReconhecimentoDivida, detalheDda);
    MostraCampo(edtMotivoAlegacao, detalheDda);
    // After the document type's row: its look-up button is Unibanco's, for a GPS only.
    psqCodPagGPSUnb->setVisible(banco == 409 && codigo == QLatin1String("07"));
    psqTipoDocUnb->setVisible(banco == 409 && codigo == QLatin1String("07"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraEscolha(TRadioGroup *rg, const GrupoEscolha &g)
{
    rg->setVisible(!g.vazio());
    if (g.vazio())
        return;
    QSignalBlocker bloqueio(rg);
    rg->SetCaption(g.titulo);
    if (m_escolhas.value(rg).textos != g.textos || rg->Items->Count() != g.textos.size()) {
        rg->Items->Clear();
        for (const QString &t : g.textos)
            rg->Items->Add(t);
    }
    m_escolhas[rg] = g;
    rg->SetItemIndex(g.valores.indexOf(m_registro.valor(g.coluna).toString().trimmed()));
    for (int i = 0; i < g.textos.size(); ++i)
        if (QAbstractButton *b = rg->Buttons(i))
            b->setEnabled(g.habilitados.at(i));
    rg->setEnabled(g.habilitado);
    rg->update();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::EscolhaClick(TRadioGroup *rg)
{
    const GrupoEscolha g = m_escolhas.value(rg);
    const int i = rg->ItemIndex();
    if (i < 0 || i >= g.valores.size())
        return;
    CopiaCamposEditados();
    m_registro.define(g.coluna, g.valores.at(i));
    MostraRegistro(false);
}

// The Unibanco GPS look-ups: the payment code into CODIGO_RECEITA_TRIBUTO, or the kind of
// identifier it asks for into TIPO_DOCUMENTO.
void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaGps(bool codigo)
{
    (codigo ? edtCodigoReceita : edtTipoDocumento)->SetFocus();
    QStringList linhas;
    for (const CodigoGps &g : CodigosGps())
        linhas << QStringLiteral("('%1', '%2', '%3')").arg(g.codigo, QString(g.descricao).replace(u'\'', QStringLiteral("''")),
                                                           g.tipoDocumento);
    auto *pesquisa = CreateForm<TF_PesquisaGlobal>(this);
    pesquisa->Query->SQL.SetText(QStringLiteral("SELECT * FROM (VALUES %1) AS g (\"Código\", \"Descrição\", \"Tipo documento\") "
                                                "ORDER BY 1")
                                     .arg(linhas.join(QStringLiteral(", "))));
    pesquisa->ResultField = codigo ? 1 : 3;
    pesquisa->WordSearch = false;
    const QVariant escolhido = pesquisa->Open();
    pesquisa->Free();
    if (escolhido.isNull())
        return;
    CopiaCamposEditados();
    m_registro.define(codigo ? QStringLiteral("CODIGO_RECEITA_TRIBUTO") : QStringLiteral("TIPO_DOCUMENTO"),
                      escolhido.toString());
    MostraRegistro(false);
}

// PAG-FOR DOC/TED between accounts of the same holder ("D"): the purpose comes from the short
// list; any other holder kind (or none yet) types it in the full one.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraFinalidadeDocTed()
{
    const bool curta = PagforDocTed() && m_registro.valor("CAMPO_LIVRE").toString().trimmed() == QLatin1String("D");
    MostraEscolha(rgFinalidadeDocTedD, curta ? FinalidadeMesmaTitularidade() : GrupoEscolha());
    MostraCampo(edtFinalidade, !curta);
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::PagforDocTed() const
{
    const QString c = m_registro.valor("MODALIDADE_PAGAMENTO").toString();
    return m_registro.valor("CODIGO_BANCO").toInt() == 237 && m_leiautePagfor != LeiauteCnab240 &&
           (c == QLatin1String("03") || c == QLatin1String("07") || c == QLatin1String("08"));
}

// PAG-FOR DOC/TED: the holder kind decides which purpose list shows; chosen without a purpose
// it takes "1" and the clerk goes on to the purpose.
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoDocTedExit()
{
    CopiaCampo(edtTipoDocTed);
    if (!PagforDocTed())
        return;
    MostraFinalidadeDocTed();
    if (!m_registro.valor("FINALIDADE_DOC").toString().trimmed().isEmpty())
        return;
    m_registro.define("FINALIDADE_DOC", QStringLiteral("1"));
    MostraRegistro(false);
    MostraFinalidadeDocTed();
    if (rgFinalidadeDocTedD->isVisible())
        rgFinalidadeDocTedD->SetFocus();
    else
        edtFinalidade->SetFocus();
}

// PAG-FOR DOC/TED: the account type of a purpose without one (or with a credit's "1"/"2") is
// "01", and the clerk goes on to it.
void TF_Titulo_Pagar_Detalhe_Modalidade::FinalidadeExit()
{
    CopiaCampo(edtFinalidade);
    if (!PagforDocTed())
        return;
    const QString tipo = m_registro.valor("TIPO_CONTA").toString().trimmed();
    if (!tipo.isEmpty() && tipo != QLatin1String("1") && tipo != QLatin1String("2"))
        return;
    m_registro.define("TIPO_CONTA", QStringLiteral("01"));
    MostraRegistro(false);
    edtTipoConta->SetFocus();
}

// PAG-FOR: after the balance-check time a DOC/TED is of another holder unless one was chosen;
// the clerk goes on to the holder kind.
// A pasted "copia e cola" code does not fit the bank's field: said when it is typed.
void TF_Titulo_Pagar_Detalhe_Modalidade::PixQrCodeExit()
{
    CopiaCampo(edtPixQrCode);
    const QString msg = VerificaQrCodePix(m_registro.valor("CODIGO_BANCO").toInt(), m_registro.valor("PIX_QRCODE").toString());
    if (!msg.isEmpty())
        MessageBox(msg, QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::HoraConsultaSaldoExit()
{
    CopiaCampo(edtHoraConsultaSaldo);
    if (!PagforDocTed())
        return;
    const QString tipo = m_registro.valor("CAMPO_LIVRE").toString().trimmed();
    if (tipo != QLatin1String("C") && tipo != QLatin1String("D")) {
        m_registro.define("CAMPO_LIVRE", QStringLiteral("C"));
        MostraRegistro(false);
    }
    edtTipoDocTed->SetFocus();
}

// PAG-FOR DDA: the document type of an account type chosen without one is "01".
// HSBC: the account type (like the CPF/CNPJ) gives the purpose "20" when it has none.
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoContaExit()
{
    CopiaCampo(edtTipoConta);
    const bool pagfor = m_registro.valor("CODIGO_BANCO").toInt() == 237 && m_leiautePagfor != LeiauteCnab240;
    if (pagfor && m_registro.valor("MODALIDADE_PAGAMENTO").toString() == QLatin1String("30") &&
        edtTipoDocumento->isVisible()) {
        if (m_registro.valor("TIPO_DOCUMENTO").toString().trimmed().isEmpty()) {
            m_registro.define("TIPO_DOCUMENTO", QStringLiteral("01"));
            MostraRegistro(false);
        }
        edtTipoDocumento->SetFocus();
        return;
    }
    FinalidadeHsbc();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FinalidadeHsbc()
{
    if (m_registro.valor("CODIGO_BANCO").toInt() != 399 ||
        !m_registro.valor("FINALIDADE_DOC").toString().trimmed().isEmpty())
        return;
    m_registro.define("FINALIDADE_DOC", QStringLiteral("20"));
    MostraRegistro(false);
}

// The favoured party, payer and drawer the tab shows for the code, and the defaults a new row
// takes of them from the title.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaPartes(int banco)
{
    const QString codigo = m_registro.valor("MODALIDADE_PAGAMENTO").toString();
    AtualizaPainelFavorecido(m_painelFavorecido, banco, m_leiautePagfor, codigo);
    CopiaCamposEditados();
    const auto antes = m_registro.valores();
    AplicaPartesDaModalidade(m_registro, m_registro.id == 0, m_painelFavorecido, m_partes);
    if (m_registro.valores() != antes)
        MostraRegistro(false);
    MostraCampo(edtRazaoFavorecido, m_painelFavorecido.nome);
    for (TEdit *e : {edtTipoPessoaFavorecido, edtCnpjCpfFavorecido})
        MostraCampo(e, m_painelFavorecido.dados);
    for (TEdit *e : {edtRazaoPagador, edtTipoPessoaPagador, edtCnpjCpfPagador, edtRazaoSacador, edtTipoPessoaSacador,
                     edtCnpjCpfSacador})
        MostraCampo(e, banco == 341 && m_painelFavorecido.pagador &&
                           TipoPaginaDaModalidade(banco, m_leiautePagfor, codigo) == PaginaBanco::Boleto);
    const bool documentos = banco == 41 || banco == 422 || banco == 637 || banco == 756;
    MostraCampo(edtFinalidadeTed, documentos);
    MostraCampo(edtIndicativoFormaPagamento, documentos);
}

// The fields of the code's page on the paying bank's tab: the supplier's account on a credit
// page, the vehicle's data on a vehicle-tax page, the tax panels of a tax code. A code the bank
// does not list leaves everything as the previous code left it.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraCampo(QWidget *campo, bool mostra)
{
    campo->setVisible(mostra);
    if (QWidget *rotulo = m_formulario->labelForField(campo))
        rotulo->setVisible(mostra);
    else if (campo->parentWidget())
        // a row laid out with its buttons: the label belongs to the row's layout
        for (int i = 0; i < m_formulario->rowCount(); ++i)
            if (QLayoutItem *item = m_formulario->itemAt(i, QFormLayout::FieldRole); item && item->layout() &&
                item->layout()->indexOf(campo) >= 0) {
                for (int k = 0; k < item->layout()->count(); ++k)
                    if (QWidget *w = item->layout()->itemAt(k)->widget())
                        w->setVisible(mostra);
                if (QLayoutItem *r = m_formulario->itemAt(i, QFormLayout::LabelRole); r && r->widget())
                    r->widget()->setVisible(mostra);
            }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaPaginaModalidade(int banco)
{
    const QString codigo = m_registro.valor("MODALIDADE_PAGAMENTO").toString();
    const PaginaBanco pagina = TipoPaginaDaModalidade(banco, m_leiautePagfor, codigo);
    if (pagina != PaginaBanco::Nenhuma)
        for (TEdit *e : {edtBancoFornecedor, edtAgenciaFornecedor, edtDigitoAgencia, edtContaFornecedor, edtDigitoConta,
                         edtTipoConta})
            MostraCampo(e, pagina == PaginaBanco::Credito);
    const bool fgts = m_registro.valor("PAGAMENTO_FGTS").toInt() == 1;
    // Banco do Brasil and Banco Real: the FGTS switch belongs to the boleto page's "11"; a boleto
    // that is no FGTS payment goes as a bar-code payment ("98").
    if (banco == 1 || banco == 356) {
        chkPagamentoFgts->setVisible(codigo == QLatin1String("11"));
        if (codigo == QLatin1String("11") && !fgts)
            m_registro.define("FINALIDADE_DOC", QStringLiteral("98"));
    }
    const PaineisTributo p = PaineisDaModalidade(banco, m_leiautePagfor, codigo, fgts);
    if (!p.aplica)
        return;
    const struct {
        unsigned painel;
        QWidget *campos[3];
    } paineis[] = {
        {PnFgts, {edtIdFgts, edtLacre, edtDigitoLacre}},
        {PnExercicio, {edtExercicio, nullptr, nullptr}},
        {PnParcela, {edtParcelaTributo, nullptr, nullptr}},
        {PnReceitaBruta, {edtReceitaBruta, nullptr, nullptr}},
        {PnOutrasEntidades, {edtOutrasEntidades, nullptr, nullptr}},
        {PnInscricaoEstadual, {edtInscricaoEstadual, nullptr, nullptr}},
        {PnDividaAtiva, {edtDividaAtiva, nullptr, nullptr}},
        {PnHonorario, {edtHonorario, nullptr, nullptr}},
        {PnCodigoPagamento, {edtCodigoPagamento, nullptr, nullptr}},
        {PnReferencia, {edtReferenciaTributo, nullptr, nullptr}},
    };
    for (const auto &[painel, campos] : paineis)
        if (p.conjunto & painel)
            for (QWidget *w : campos)
                if (w)
                    MostraCampo(w, (p.mostrados & painel) != 0);
    if (!p.legendaExercicio.isEmpty())
        lblExercicio->setText(p.legendaExercicio);
}

// Bradesco PAG-FOR and HSBC: which of the value, account and purpose fields the entry lets the
// clerk edit (read-only ones in the menu colour). An entry that says nothing leaves the field.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaEdicaoPagforHsbc(int banco)
{
    const QString c = m_registro.valor("MODALIDADE_PAGAMENTO").toString();
    auto em = [&c](std::initializer_list<const char *> lista) {
        for (const char *x : lista)
            if (c == QLatin1String(x))
                return true;
        return false;
    };
    if (banco == 237 && m_leiautePagfor != LeiauteCnab240) {
        if (em({"01", "03", "05", "08"}))
            HabilitaControle(edtValor, true);
        else if (em({"02", "07", "31"}))
            HabilitaControle(edtValor, false);
        return;
    }
    if (banco != 399 || !em({"01", "02", "03", "05", "07", "34"}))
        return;
    const bool agencia = em({"01", "02", "03"});
    const bool conta = em({"01", "03", "05"});
    for (TEdit *e : {edtAgenciaFornecedor, edtDigitoAgencia})
        HabilitaControle(e, agencia);
    for (TEdit *e : {edtContaFornecedor, edtDigitoConta})
        HabilitaControle(e, conta);
    if (em({"01", "03", "05"}))
        HabilitaControle(edtValor, true);
    HabilitaControle(edtFinalidade, c != QLatin1String("34"));
}

TF_Titulo_Pagar_Detalhe_Modalidade::PaginaBoleto *TF_Titulo_Pagar_Detalhe_Modalidade::PaginaBoletoAtual()
{
    const int banco = m_registro.valor("CODIGO_BANCO").toInt();
    const bool cnab240 = m_leiautePagfor == QLatin1String("CNAB 240");
    for (auto &p : m_boletos)
        if (p->banco == banco && (banco != 237 || p->cnab240 == cnab240))
            return p.get();
    return nullptr;
}

TF_Titulo_Pagar_Detalhe_Modalidade::PaginaConta *TF_Titulo_Pagar_Detalhe_Modalidade::PaginaContaAtual()
{
    const int banco = m_registro.valor("CODIGO_BANCO").toInt();
    if (banco == 237 && m_leiautePagfor != QLatin1String("CNAB 240"))
        return nullptr;
    for (auto &c : m_contas)
        if (c->banco == banco)
            return c.get();
    return nullptr;
}

QList<CampoLayout> TF_Titulo_Pagar_Detalhe_Modalidade::LeLayout(int tipo) const
{
    QList<CampoLayout> layout;
    const QVariant id = m_registro.valor("ID_TIPO_CODBAR");
    if (id.isNull())
        return layout;
    TQuery q;
    q.SQL.SetText(QStringLiteral("/*PRG #6018 */ SELECT c.ordem, c.nome_campo, c.descricao, c.posicao, c.tamanho "
                                 "FROM erp_fin.config_boleto c WHERE c.id_tipo_codbar = :ID AND c.tipo = :TIPO ORDER BY c.ordem"));
    q.ParamByName("ID")->SetAsVariant(id);
    q.ParamByName("TIPO")->SetAsVariant(tipo);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        layout.append({q.Fields[0]->AsVariant().toInt(), q.Fields[1]->AsVariant().toString(),
                       q.Fields[2]->AsVariant().toString(), q.Fields[3]->AsVariant().toInt(),
                       q.Fields[4]->AsVariant().toInt()});
    return layout;
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto()
{
    PaginaBoleto *p = PaginaBoletoAtual();
    if (!p)
        return true;
    const QString texto = p->entrada->Text();
    if (texto.isEmpty() || texto == QLatin1String("!"))
        return true;
    const auto tipo = pagamento::TipoLayout(p->tipoLayout->ItemIndex() == 0 ? CodigoBarra : LinhaDigitavel);
    // Check digits first: nothing of a bar code or typed line that fails them reaches the row.
    if (const QString erro = VerificaBoleto(texto, tipo); !erro.isEmpty()) {
        AtualizaGradeCamposBoleto();
        Erro(erro);
        return false;
    }
    const ResultadoDivisao r = DivideCodBarra(texto, LeLayout(tipo), tipo);
    if (!r.ok()) {
        Erro(r.mensagem);
    } else {
        m_registro.defineVarios(r.colunas);
        p->ultimoDecodificado = texto;
    }
    MostraRegistro();
    AtualizaGradeCamposBoleto();
    return r.ok();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaGradeCamposBoleto()
{
    PaginaBoleto *p = PaginaBoletoAtual();
    if (!p || m_registro.valor("ID_TIPO_CODBAR").isNull())
        return;
    p->modelo.Monta(LeLayout(p->tipoLayout->ItemIndex()), m_registro.valores());
    const QSignalBlocker bloqueio(p->grade);
    p->grade->setRowCount(int(p->modelo.linhas().size()));
    for (int i = 0; i < p->modelo.linhas().size(); ++i) {
        const auto &l = p->modelo.linhas().at(i);
        auto *rotulo = new QTableWidgetItem(l.descricao);
        rotulo->setFlags(rotulo->flags() & ~Qt::ItemIsEditable);
        p->grade->setItem(i, 0, rotulo);
        p->grade->setItem(i, 1, new QTableWidgetItem(l.valor));
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos)
{
    PaginaBoleto *p = PaginaBoletoAtual();
    if (!p || p->modelo.linhas().isEmpty())
        return;
    QString erro;
    const auto valores = p->modelo.ValoresParaRegistro(todosCampos, p->grade->currentRow(), &erro);
    if (!erro.isEmpty()) {
        Erro(erro);
        Abort();
    }
    m_registro.defineVarios(valores);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::EntradaExit(PaginaBoleto &p)
{
    const QString texto = p.entrada->Text();
    if (p.exigeBancoFornecedor && p.bancoFornecedor->Text().trimmed().isEmpty() && !texto.trimmed().isEmpty()) {
        Advertencia(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"));
        p.bancoFornecedor->SetFocus();
        Abort();
    }
    const QString modalidade = m_registro.valor("MODALIDADE_PAGAMENTO").toString().trimmed();
    const auto tipo = pagamento::TipoLayout(p.tipoLayout->ItemIndex() == 0 ? CodigoBarra : LinhaDigitavel);
    if (!modalidade.isEmpty() && p.modalidades.contains(modalidade) && !texto.isEmpty()) {
        if (const QString erro = VerificaBoleto(texto, tipo); !erro.isEmpty()) {
            Erro(erro);
            Abort();
        }
        if (p.banco == 33)
            m_registro.define("CODIGO_BARRA", tipo == LinhaDigitavel ? LinhaDigitavelParaCodBarra(texto) : texto);
    }
    // Leaving the entry decodes a typed line, unless it is the text last decoded: corrections
    // made in the grid since then are kept.
    if (tipo == LinhaDigitavel && !texto.isEmpty() && texto != QLatin1String("!") && texto != p.ultimoDecodificado &&
        !SetarCodBarraBoleto())
        Abort();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoFornecedorExit(PaginaBoleto &p, bool pelaAba)
{
    if (!CopiaCampo(p.bancoFornecedor)) {
        // Leaving the field with the same bank keeps a type already chosen; the tab's own pass
        // still proposes the bank's default when none is chosen yet.
        if (!pelaAba)
            return;
        if (!m_registro.valor("ID_TIPO_CODBAR").isNull()) {
            TipoCodBarExit(p);
            return;
        }
    }
    // The payee bank's default layout.
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT id_tipo_codbar FROM erp_fin.tipo_codbar WHERE codigo_banco = :B AND codigo_barra_padrao = 1 "
                                 "ORDER BY id_tipo_codbar"));
    q.ParamByName("B")->SetAsVariant(m_registro.valor("CODIGO_BANCO_FORNECEDOR").toString().toInt());
    q.Open();
    m_registro.define("ID_TIPO_CODBAR", q.IsEmpty() ? QVariant() : q.Fields[0]->AsVariant());
    MostraRegistro();
    TipoCodBarExit(p);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoFornecedor(PaginaBoleto &p)
{
    p.bancoFornecedor->SetFocus();
    auto *pesquisa = CreateForm<TF_PesquisaGlobal>(this);
    pesquisa->Query->SQL.SetText(QStringLiteral("SELECT nome AS \"Nome\", codigo_banco AS \"Código\" FROM erp_fin.banco "
                                                "WHERE upper(nome) LIKE :WordSearch ORDER BY nome"));
    pesquisa->ResultField = 2;
    pesquisa->WordSearch = true;
    const QVariant codigo = pesquisa->Open();
    pesquisa->Free();
    if (codigo.isNull())
        return;
    p.bancoFornecedor->SetText(QString::number(codigo.toInt()).rightJustified(3, u'0'));
    BancoFornecedorExit(p);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTipoCodBar(PaginaBoleto &p)
{
    p.tipoCodBar->SetFocus();
    CopiaCampo(p.bancoFornecedor);
    if (p.banco == 1 && m_registro.valor("CODIGO_BANCO_FORNECEDOR").isNull()) {
        p.bancoFornecedor->SetFocus();
        return;
    }
    auto *pesquisa = CreateForm<TF_PesquisaGlobal>(this);
    pesquisa->Query->SQL.SetText(QStringLiteral("SELECT descricao AS \"Descrição\", id_tipo_codbar AS \"Código\" "
                                                "FROM erp_fin.tipo_codbar WHERE codigo_banco = :BANCO "
                                                "AND upper(descricao) LIKE :WordSearch ORDER BY descricao"));
    pesquisa->Query->ParamByName("BANCO")->SetAsInteger(m_registro.valor("CODIGO_BANCO_FORNECEDOR").toString().toInt());
    pesquisa->ResultField = 2;
    pesquisa->WordSearch = true;
    const QVariant codigo = pesquisa->Open();
    pesquisa->Free();
    if (codigo.isNull())
        return;
    p.tipoCodBar->SetText(QString::number(codigo.toInt()));
    TipoCodBarExit(p);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarExit(PaginaBoleto &p)
{
    CopiaCampo(p.tipoCodBar);
    if (m_registro.valor("CODIGO_BANCO_FORNECEDOR").isNull()) {
        if (p.tipoCodBar->Text().isEmpty())
            return;
        Advertencia(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"));
        p.bancoFornecedor->SetFocus();
        Abort();
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT descricao FROM erp_fin.tipo_codbar WHERE id_tipo_codbar = :ID AND codigo_banco = :B"));
    q.ParamByName("ID")->SetAsVariant(m_registro.valor("ID_TIPO_CODBAR"));
    q.ParamByName("B")->SetAsVariant(m_registro.valor("CODIGO_BANCO_FORNECEDOR").toString().toInt());
    q.Open();
    p.rotuloTipo->SetCaption(q.IsEmpty() ? QString() : q.Fields[0]->AsVariant().toString());
    AtualizaGradeCamposBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ContaCodBarraExit(PaginaConta &p)
{
    const QString codigo = p.codigoBarra->Text().trimmed();
    if (codigo.isEmpty() || (codigo == m_registro.valor("CODIGO_BARRA").toString() &&
                             !m_registro.valor("LINHA_DIGITAVEL").isNull()))
        return;
    TCodBarFEBRABAN r;
    if (const QString erro = DecodificaCodBarFEBRABAN(codigo, m_emissao, r); !erro.isEmpty()) {
        Erro(erro);
        Abort();
    }
    m_registro.define("CODIGO_BARRA", codigo);
    if (r.DataVencimento.isValid())
        m_registro.define("DATA_VENCIMENTO_BOLETO", r.DataVencimento);
    m_registro.define("LINHA_DIGITAVEL", r.LinhaDigitavel());
    m_registro.define("VALOR", r.Valor.toDouble());
    if (p.banco == 33)
        m_registro.define("VALOR_DOCUMENTO", r.Valor.toDouble());
    MostraRegistro();
    p.vencimento->SetReadOnly(r.DataVencimento.isValid());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ContaBlocoExit(PaginaConta &p, int bloco)
{
    if (p.tipoLayout->ItemIndex() != 1)
        return;
    TEdit *campo = p.blocos[bloco];
    if (campo->Text().isEmpty())
        return;
    const QString erro = VerificaBlocoFEBRABAN(campo->Text(), p.blocos[0]->Text());
    if (!erro.isEmpty()) {
        if (erro == MsgBlocoDigito)
            Erro(erro);
        else
            MessageDlg(erro, mtWarning, TMsgDlgButtons{mbOK}, 0);
        campo->SetFocus();
        Abort();
    }
    QString linha;
    for (TEdit *b : p.blocos)
        linha += b->Text();
    if (linha.size() != 48)
        return;
    QString e;
    const QString codigo = LinhaFEBRABANParaCodBarra(linha, &e);
    if (!e.isEmpty()) {
        Erro(e);
        Abort();
    }
    p.codigoBarra->SetText(codigo);
    ContaCodBarraExit(p);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaModoContaTributo(const QString &modo)
{
    PaginaConta *p = PaginaContaAtual();
    if (!p)
        return;
    const bool linha = modo == QLatin1String("L");
    for (TEdit *b : p->blocos)
        b->SetReadOnly(!linha);
    p->codigoBarra->SetReadOnly(linha);
    p->vencimento->SetReadOnly(CodBarPossuiVencimento(m_registro.valor("CODIGO_BARRA").toString(), m_emissao));
    p->valor->SetReadOnly(true);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LeituraRecebida(const QString &texto)
{
    const int banco = m_registro.valor("CODIGO_BANCO").toInt();
    const bool contas = m_registro.valor("MODALIDADE_PAGAMENTO").toString() == QLatin1String("11");
    PaginaConta *conta = PaginaContaAtual();
    PaginaBoleto *boleto = PaginaBoletoAtual();
    if (banco == 422 || (!boleto && !conta)) {
        Erro(QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!"));
        return;
    }
    if (contas && conta && banco != 1)
        conta->codigoBarra->SetText(texto);
    else if (boleto)
        boleto->entrada->SetText(texto);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormaLancamentoChange()
{
    CopiaCamposEditados();
    const ResultadoFormaLancamento r =
        AplicaFormaLancamento(m_registro, m_leiautePagfor, dbFormaLancamento->ItemIndex(), m_registro.id == 0,
                              LeTituloDaModalidade(m_registro.sequencialTitulo));
    if (!r.informacao.isEmpty())
        MessageBox(r.informacao, TituloSomenteTransferencia, MB_OK | MB_ICONINFORMATION);
    if (!r.aviso.isEmpty())
        MessageDlg(r.aviso, mtWarning, TMsgDlgButtons{mbOK}, 0);
    MostraRegistro(false);
    lblDescricaoPagamento->SetCaption(DescricaoParametroInss(m_registro));
    // HSBC: the entries paid into an HSBC account name the favoured party's bank.
    if (m_registro.valor("CODIGO_BANCO").toInt() == 399) {
        const QString c = m_registro.valor("MODALIDADE_PAGAMENTO").toString();
        if (QStringList{"01", "02", "05", "07", "34"}.contains(c))
            BancoCreditoExit();
        else if (c == QLatin1String("30"))
            for (auto &p : m_boletos)
                if (p->banco == 399)
                    BancoFornecedorExit(*p, true);
    }
    ConfiguraTelaModalidade();
}

TModalResult AbreDadosPagamentoTitulo(qint64 sequencialTitulo, int bancoPagador, qint64 idModalidade)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT data_emissao FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = :T"));
    q.ParamByName("T")->SetAsVariant(sequencialTitulo);
    q.Open();
    const QDate emissao = q.IsEmpty() ? QDate() : q.Fields[0]->AsVariant().toDate();
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    f->Abre(sequencialTitulo, bancoPagador, emissao, idModalidade);
    const TModalResult resultado = f->ShowModal();
    f->Free();
    return resultado;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::Grava()
{
    CopiaCamposEditados();
    SetaValorCampoBoleto(true);
    if (const QString recusa = VerificaModalidade(m_registro, ContextoDaModalidade(m_registro)); !recusa.isEmpty()) {
        MostraRegistro(false);
        MessageDlg(recusa, mtWarning, TMsgDlgButtons{mbOK}, 0);
        Abort();
    }
    GravaModalidade(m_registro);
    MostraRegistro(false);
    if (Modal())
        SetModalResult(mrOk);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaFornecedor()
{
    if (MessageDlg(QStringLiteral("Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no "
                                  "cadastro do fornecedor?"),
                   mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes)
        return;
    CopiaCamposEditados();
    QString recusa;
    try {
        recusa = AtualizaBancoFornecedor(m_registro);
    } catch (const Exception &) {
        recusa = QStringLiteral("Não foi possível atualizar os dados no cad. do forncedor!");
    }
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, mtWarning, TMsgDlgButtons{mbOK}, 0);
        Abort();
    }
    MessageDlg(QStringLiteral("Dados atualizados!"), mtWarning, TMsgDlgButtons{mbOK}, 0);
}

namespace {
const char *const kCompensacaoBanrisul[] = {"700", "018", "009"};
const char *const kTipoChaveBanrisul[] = {"01", "02", "03", "04", "05"};
const char *const kCompensacaoSafra[] = {"01", "02", "03"};

template <std::size_t N>
int ItemDoCodigo(const char *const (&codigos)[N], const QString &codigo)
{
    for (std::size_t i = 0; i < N; ++i)
        if (codigo == QLatin1String(codigos[i]))
            return int(i);
    return -1;
}
} // namespace

// The radios show the row (a change made here is no click of the clerk's).
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraOpcoesBanrisul()
{
    m_mostrandoOpcoes = true;
    rgpBanrisulCamaraCompensacao->SetItemIndex(
        ItemDoCodigo(kCompensacaoBanrisul, m_registro.valor("CODIGO_COMPENSACAO").toString().trimmed()));
    ckb_Banrisul_tipo_chave_pix->SetItemIndex(
        ItemDoCodigo(kTipoChaveBanrisul, m_registro.valor("TIPO_CHAVE").toString().trimmed()));
    rgpSafraCamaraCompensacao->SetItemIndex(
        ItemDoCodigo(kCompensacaoSafra, m_registro.valor("CODIGO_COMPENSACAO").toString().trimmed()));
    m_mostrandoOpcoes = false;
}

// What the Banrisul tab offers for the launch code: the clearing choice for a credit that does
// not fix its own clearing code, the key type for a PIX transfer ("45").
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraOpcoesBanrisul()
{
    {
        // Safra: the clearing panel of a credit other than a cheque; the boleto tab's caption.
        const bool safra = m_registro.valor("CODIGO_BANCO").toInt() == 422;
        const QString codigo = m_registro.valor("MODALIDADE_PAGAMENTO").toString().trimmed();
        const bool credito = safra && DocumentoDaModalidade(422, codigo) == DocumentoBanco::Credito;
        rgpSafraCamaraCompensacao->setVisible(credito && codigo != QLatin1String("CHQ"));
        if (safra && DocumentoDaModalidade(422, codigo) == DocumentoBanco::Boleto)
            for (auto &p : m_boletos)
                if (p->banco == 422)
                    p->aba->SetCaption(QStringLiteral("Liquidação de cobrança"));
    }
    const bool banrisul = m_registro.valor("CODIGO_BANCO").toInt() == 41;
    rgpBanrisulCamaraCompensacao->setVisible(banrisul);
    ckb_Banrisul_tipo_chave_pix->setVisible(banrisul);
    if (!banrisul) {
        // Another paying bank gets the account and key fields back as they are for everyone.
        if (m_contaPorBanrisul)
            for (TEdit *e : {edtBancoFornecedor, edtAgenciaFornecedor, edtDigitoAgencia, edtContaFornecedor, edtDigitoConta, edtChavePix})
                HabilitaControle(e, true);
        m_contaPorBanrisul = false;
        return;
    }
    const QString codigo = m_registro.valor("MODALIDADE_PAGAMENTO").toString().trimmed();
    if (DocumentoDaModalidade(41, codigo) != DocumentoBanco::Credito)
        return;
    const bool pix = codigo == QLatin1String("45");
    rgpBanrisulCamaraCompensacao->setEnabled(
        !(QStringList{"03", "05", "41", "43", "45"}.contains(codigo) || (m_registro.id == 0 && codigo == QLatin1String("10"))));
    ckb_Banrisul_tipo_chave_pix->setEnabled(pix);
    HabilitaControle(edtChavePix, pix);
    TipoChavePixBanrisulClick();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CamaraCompensacaoBanrisulClick()
{
    if (m_mostrandoOpcoes)
        return;
    CopiaCamposEditados();
    const int item = rgpBanrisulCamaraCompensacao->ItemIndex();
    if (item >= 0)
        m_registro.define("CODIGO_COMPENSACAO", QString::fromLatin1(kCompensacaoBanrisul[item]));
    const bool pix = item == 2;
    if (rgpBanrisulCamaraCompensacao->isEnabled()) {
        ckb_Banrisul_tipo_chave_pix->setEnabled(pix);
        HabilitaControle(edtChavePix, pix);
    }
    const bool transferenciaPix = m_registro.valor("MODALIDADE_PAGAMENTO").toString().trimmed() == QLatin1String("45");
    if (!transferenciaPix) {
        m_registro.define("CHAVE_PIX", QVariant());
        m_registro.define("TIPO_CHAVE", QVariant());
    }
    MostraRegistro(false);
    if (pix && !transferenciaPix) {
        MessageBox(QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""),
                   QStringLiteral(".:: Opção Não Disponível ::."), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoChavePixBanrisulClick()
{
    if (!m_mostrandoOpcoes) {
        const int item = ckb_Banrisul_tipo_chave_pix->ItemIndex();
        if (item >= 0 && ckb_Banrisul_tipo_chave_pix->isEnabled()) {
            CopiaCamposEditados();
            m_registro.define("TIPO_CHAVE", QString::fromLatin1(kTipoChaveBanrisul[item]));
            MostraRegistro(false);
        }
    }
    const int item = ckb_Banrisul_tipo_chave_pix->ItemIndex();
    const bool conta = item < 0 || item == 4 || !ckb_Banrisul_tipo_chave_pix->isEnabled();
    for (TEdit *e : {edtBancoFornecedor, edtAgenciaFornecedor, edtDigitoAgencia, edtContaFornecedor, edtDigitoConta})
        HabilitaControle(e, conta);
    m_contaPorBanrisul = true;
}
