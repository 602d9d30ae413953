#include "U_ParametrosCobrancaDetalhe.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Roles.h"
#include "U_ERP_Sessao.h"
#include "U_HomologacaoServicos.h"
#include "U_ParametrosCobranca.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

TDBEdit *Campo(QWidget *pai, const QString &nome, TDataSource *ds, const QString &campo, bool leitura = false)
{
    auto *e = new TDBEdit(pai, nome);
    e->SetDataSource(ds);
    e->SetDataField(campo);
    if (leitura) {
        e->SetReadOnly(true);
        e->SetTabStop(false);
    }
    return e;
}

TDBRadioGroup *Opcoes(QWidget *pai, const QString &nome, const QString &titulo, TDataSource *ds, const QString &campo,
                      const QStringList &itens, const QStringList &valores)
{
    auto *r = new TDBRadioGroup(pai, nome, titulo);
    r->Items->Assign(itens);
    r->Values->Assign(valores);
    r->SetDataSource(ds);
    r->SetDataField(campo);
    return r;
}

}  // namespace

TF_ParametrosCobrancaDetalhe::TF_ParametrosCobrancaDetalhe(QObject *AOwner, TF_ParametrosCobranca *lista)
    : TF_DetailGrid5(AOwner), m_lista(lista)
{
    SetName(QStringLiteral("F_ParametrosCobrancaDetalhe"));
    SetCaption(QStringLiteral("Detalhes Parâmetros de Cobrança"));
    TDataSource *ds = lista->DS_MainTable;

    // --- header ---
    PNL_Top = new TPanel(this, QStringLiteral("PNL_Top"));
    auto *cab = new QGridLayout(PNL_Top);
    LBL_Empresa = new TLabel(PNL_Top, QStringLiteral("LBL_Empresa"), lista->DBLKEmpresa->Text());
    EDT_ContaCorrente = new TEdit(PNL_Top, QStringLiteral("EDT_ContaCorrente"));
    EDT_ContaCorrente->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EDT_ContaCorrente));
    LBL_NomeConta = new TLabel(PNL_Top, QStringLiteral("LBL_NomeConta"));
    LBL_Banco = new TLabel(PNL_Top, QStringLiteral("LBL_Banco"));
    LBL_Agencia = new TLabel(PNL_Top, QStringLiteral("LBL_Agencia"));
    LBL_Digito = new TLabel(PNL_Top, QStringLiteral("LBL_Digito"));
    DBCMB_TipoConta = Opcoes(PNL_Top, QStringLiteral("DBCMB_TipoConta"), QStringLiteral("Tipo"), ds, QStringLiteral("TIPO_COBRANCA_CONTA"),
                             {QStringLiteral("Brumalis"), QStringLiteral("PlugBoleto")}, {QStringLiteral("S"), QStringLiteral("P")});
    CXRDG_CNAB = Opcoes(PNL_Top, QStringLiteral("CXRDG_CNAB"), QStringLiteral("Padrão CNAB"), ds, QStringLiteral("LAYOUT_REMESSA"),
                        {QStringLiteral("240 Febraban"), QStringLiteral("240 Autbank"), QStringLiteral("400"), QStringLiteral("444")},
                        {QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")});
    LBL_Situacao = new TLabel(PNL_Top, QStringLiteral("LBL_Situacao"));
    cab->addWidget(new TLabel(PNL_Top, {}, QStringLiteral("Empresa")), 0, 0);
    cab->addWidget(LBL_Empresa, 0, 1, 1, 3);
    cab->addWidget(new TLabel(PNL_Top, {}, QStringLiteral("Conta Corrente")), 1, 0);
    cab->addWidget(EDT_ContaCorrente, 1, 1);
    cab->addWidget(LBL_NomeConta, 1, 2);
    cab->addWidget(new TLabel(PNL_Top, {}, QStringLiteral("Dígito")), 1, 3);
    cab->addWidget(LBL_Digito, 1, 4);
    cab->addWidget(new TLabel(PNL_Top, {}, QStringLiteral("Banco")), 2, 0);
    cab->addWidget(LBL_Banco, 2, 1, 1, 2);
    cab->addWidget(new TLabel(PNL_Top, {}, QStringLiteral("Agência")), 3, 0);
    cab->addWidget(LBL_Agencia, 3, 1, 1, 2);
    cab->addWidget(DBCMB_TipoConta, 4, 0, 1, 2);
    cab->addWidget(CXRDG_CNAB, 4, 2, 1, 2);
    cab->addWidget(LBL_Situacao, 5, 0, 1, 4);
    ClientLayout()->addWidget(PNL_Top);

    PGC_Main = new TPageControl(this, QStringLiteral("PGC_Main"));
    TBS_Convenio = new TTabSheet(PGC_Main, QStringLiteral("TBS_Convenio"), QStringLiteral("Convênio"));
    TBS_Boleto = new TTabSheet(PGC_Main, QStringLiteral("TBS_Boleto"), QStringLiteral("Boleto"));
    TBS_Remessa = new TTabSheet(PGC_Main, QStringLiteral("TBS_Remessa"), QStringLiteral("Remessa"));
    TBS_Retorno = new TTabSheet(PGC_Main, QStringLiteral("TBS_Retorno"), QStringLiteral("Retorno"));
    TBS_Homolog = new TTabSheet(PGC_Main, QStringLiteral("TBS_Homolog"), QStringLiteral("Homologação"));
    ClientLayout()->addWidget(PGC_Main, 1);

    auto linha = [](QGridLayout *g, int l, QWidget *pai, const QString &texto, QWidget *a, QWidget *b = nullptr) {
        g->addWidget(new TLabel(pai, {}, texto), l, 0);
        g->addWidget(a, l, 1);
        if (b)
            g->addWidget(b, l, 2);
    };

    // --- Convênio ---
    auto *gc = new QGridLayout(TBS_Convenio);
    QWidget *pc = TBS_Convenio;
    DBECodigo = Campo(pc, QStringLiteral("DBECodigo"), ds, QStringLiteral("CODIGO_CARTEIRA"), true);
    DBEDescricao = Campo(pc, QStringLiteral("DBEDescricao"), ds, QStringLiteral("DESCRICAO"));
    DBEDescricao->SetCharCase(ecUpperCase);
    DBEDescricao->SetMaxLength(100);
    DBECarteiraBoleto = Campo(pc, QStringLiteral("DBECarteiraBoleto"), ds, QStringLiteral("CARTEIRA_IMPRESSAO"));
    DBECarteiraRemessa = Campo(pc, QStringLiteral("DBECarteiraRemessa"), ds, QStringLiteral("CARTEIRA_REMESSA"));
    DBEEspecie = Campo(pc, QStringLiteral("DBEEspecie"), ds, QStringLiteral("ESPECIE_COBRANCA"));
    DBTEspecie = Campo(pc, QStringLiteral("DBTEspecie"), ds, QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"), true);
    DBEContaContabil = Campo(pc, QStringLiteral("DBEContaContabil"), ds, QStringLiteral("CODIGO_EMPENHO"));
    DBTContaContabil = Campo(pc, QStringLiteral("DBTContaContabil"), ds, QStringLiteral("DESCRICAO_EMPENHO"), true);
    DBEInstrucaoRegistro = Campo(pc, QStringLiteral("DBEInstrucaoRegistro"), ds, QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"));
    DBTInstrucaoRegistro = Campo(pc, QStringLiteral("DBTInstrucaoRegistro"), ds, QStringLiteral("DESCRICAO_INSTRUCAO_TITULO"), true);
    CXDBSPE_DiasProtesto = Campo(pc, QStringLiteral("CXDBSPE_DiasProtesto"), ds, QStringLiteral("DIAS_PROTESTO"));
    CXDBSPE_DiasDevolucao = Campo(pc, QStringLiteral("CXDBSPE_DiasDevolucao"), ds, QStringLiteral("DIAS_DEVOLUCAO"));
    DBEMoraDiaria = Campo(pc, QStringLiteral("DBEMoraDiaria"), ds, QStringLiteral("PERCENTUAL_MORA_DIARIA"));
    DBEMulta = Campo(pc, QStringLiteral("DBEMulta"), ds, QStringLiteral("MULTA"));
    DBEIdEmpresa = Campo(pc, QStringLiteral("DBEIdEmpresa"), ds, QStringLiteral("IDENTIFICACAO_EMPRESA_COBRANCA"));
    DBECodEmpBanco = Campo(pc, QStringLiteral("DBECodEmpBanco"), ds, QStringLiteral("CODIGO_EMPRESA_BANCO"));
    DBEEspecieBoleto = Campo(pc, QStringLiteral("DBEEspecieBoleto"), ds, QStringLiteral("ESPECIE_BOLETO"));
    cxDiasVencimento = Campo(pc, QStringLiteral("cxDiasVencimento"), ds, QStringLiteral("DIAS_RECEB_APOS_VENCIMENTO"));
    LBL_DiasVencimento = new TLabel(pc, QStringLiteral("LBL_DiasVencimento"), QStringLiteral("Dias Para Recebimento Após Vencimento "));
    linha(gc, 0, pc, QStringLiteral("Convênio"), DBECodigo);
    linha(gc, 1, pc, QStringLiteral("Descrição"), DBEDescricao);
    linha(gc, 2, pc, QStringLiteral("Carteira Boleto"), DBECarteiraBoleto);
    linha(gc, 3, pc, QStringLiteral("Carteira Remessa"), DBECarteiraRemessa);
    linha(gc, 4, pc, QStringLiteral("Espécie"), DBEEspecie, DBTEspecie);
    linha(gc, 5, pc, QStringLiteral("Conta Contábil"), DBEContaContabil, DBTContaContabil);
    linha(gc, 6, pc, QStringLiteral("Instrução Registro"), DBEInstrucaoRegistro, DBTInstrucaoRegistro);
    linha(gc, 7, pc, QStringLiteral("Dias Protesto"), CXDBSPE_DiasProtesto);
    linha(gc, 8, pc, QStringLiteral("Dias Devolução"), CXDBSPE_DiasDevolucao);
    linha(gc, 9, pc, QStringLiteral("Mora Diária %"), DBEMoraDiaria);
    linha(gc, 10, pc, QStringLiteral("Multa %"), DBEMulta);
    linha(gc, 11, pc, QStringLiteral("Identificação Empresa"), DBEIdEmpresa);
    linha(gc, 12, pc, QStringLiteral("Código Empresa Banco"), DBECodEmpBanco);
    linha(gc, 13, pc, QStringLiteral("Espécie Boleto"), DBEEspecieBoleto);
    gc->addWidget(LBL_DiasVencimento, 14, 0);
    gc->addWidget(cxDiasVencimento, 14, 1);
    CXDBRDG_TipoCobranca = Opcoes(pc, QStringLiteral("CXDBRDG_TipoCobranca"), QStringLiteral("Tipo Cobrança"), ds,
                                  QStringLiteral("TIPO_COBRANCA_CARTEIRA"),
                                  {QStringLiteral("Simples"), QStringLiteral("Descontada"), QStringLiteral("Vinculada"),
                                   QStringLiteral("Caucionada"), QStringLiteral("Vendor")},
                                  {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("3")});
    CXDBRG_ImprimeBoleto = Opcoes(pc, QStringLiteral("CXDBRG_ImprimeBoleto"), QStringLiteral("Imprime Boleto"), ds,
                                  QStringLiteral("IMPRIME_BOLETO"), {QStringLiteral("No Banco"), QStringLiteral("Na Empresa")},
                                  {QStringLiteral("0"), QStringLiteral("1")});
    CXDBRG_Vencimento = Opcoes(pc, QStringLiteral("CXDBRG_Vencimento"), QStringLiteral("Vencimento"), ds,
                               QStringLiteral("IMPRESSAO_VENCIMENTO_FAT"),
                               {QStringLiteral("Data Vencimento"), QStringLiteral("Data Vencimento Original")},
                               {QStringLiteral("C"), QStringLiteral("O")});
    DCBMAceite = Opcoes(pc, QStringLiteral("DCBMAceite"), QStringLiteral("Aceite"), ds, QStringLiteral("ACEITE_COBRANCA"),
                        {QStringLiteral("S"), QStringLiteral("N")}, {QStringLiteral("S"), QStringLiteral("N")});
    gc->addWidget(CXDBRDG_TipoCobranca, 0, 3, 4, 1);
    gc->addWidget(CXDBRG_ImprimeBoleto, 4, 3, 2, 1);
    gc->addWidget(CXDBRG_Vencimento, 6, 3, 2, 1);
    gc->addWidget(DCBMAceite, 8, 3, 2, 1);

    // --- Boleto ---
    auto *gb = new QGridLayout(TBS_Boleto);
    QWidget *pb = TBS_Boleto;
    DBEInicioFaixa = Campo(pb, QStringLiteral("DBEInicioFaixa"), ds, QStringLiteral("NOSSO_NUMERO_INI"));
    DBEFimFaixa = Campo(pb, QStringLiteral("DBEFimFaixa"), ds, QStringLiteral("NOSSO_NUMERO_FIM"));
    lblNumeroBoleto = new TLabel(pb, QStringLiteral("lblNumeroBoleto"), QStringLiteral("0"));
    DBEBeneficiario = Campo(pb, QStringLiteral("DBEBeneficiario"), ds, QStringLiteral("CODIGO_CEDENTE"));
    DBEBeneficiarioDigito = Campo(pb, QStringLiteral("DBEBeneficiarioDigito"), ds, QStringLiteral("DIGITO_CEDENTE"));
    DBENomeBeneficiario = Campo(pb, QStringLiteral("DBENomeBeneficiario"), ds, QStringLiteral("NOME_BENEFICIARIO"));
    DBELocalPagamento = Campo(pb, QStringLiteral("DBELocalPagamento"), ds, QStringLiteral("LOCAL_PAGAMENTO"));
    for (TDBEdit *e : {DBEBeneficiario, DBEBeneficiarioDigito, DBENomeBeneficiario})
        e->SetCharCase(ecUpperCase);
    DBMObsBoleto = new TDBMemo(pb, QStringLiteral("DBMObsBoleto"));
    DBMObsBoleto->SetDataSource(ds);
    DBMObsBoleto->SetDataField(QStringLiteral("OBSERVACAO_BOLETO"));
    DBCHK_GeraObservacaoPadraoVariaveis = new TDBCheckBox(
        pb, QStringLiteral("DBCHK_GeraObservacaoPadraoVariaveis"),
        QStringLiteral("Gerar observação padrão para as variáveis: <valor abatimento>, <dias protesto> e campos Desconto, "
                       "Mora Diária e Data Protesto"));
    DBCHK_GeraObservacaoPadraoVariaveis->SetDataSource(ds);
    DBCHK_GeraObservacaoPadraoVariaveis->SetDataField(QStringLiteral("GERAR_OBS_PADRAO_VARIAVEIS"));
    DBCHK_GeraObservacaoPadraoVariaveis->SetValueChecked(QStringLiteral("1"));
    DBCHK_GeraObservacaoPadraoVariaveis->SetValueUnchecked(QStringLiteral("0"));
    linha(gb, 0, pb, QStringLiteral("Início Faixa"), DBEInicioFaixa);
    linha(gb, 1, pb, QStringLiteral("Fim Faixa"), DBEFimFaixa);
    linha(gb, 2, pb, QStringLiteral("Número Boleto"), lblNumeroBoleto);
    linha(gb, 3, pb, QStringLiteral("Beneficiário"), DBEBeneficiario, DBEBeneficiarioDigito);
    linha(gb, 4, pb, QStringLiteral("Nome Beneficiário"), DBENomeBeneficiario);
    linha(gb, 5, pb, QStringLiteral("Local Pagamento"), DBELocalPagamento);
    linha(gb, 6, pb, QStringLiteral("Observações"), DBMObsBoleto);
    gb->addWidget(DBCHK_GeraObservacaoPadraoVariaveis, 7, 0, 1, 3);

    // --- Remessa ---
    auto *gr = new QGridLayout(TBS_Remessa);
    QWidget *pr = TBS_Remessa;
    DBEGeraRemessa = Campo(pr, QStringLiteral("DBEGeraRemessa"), ds, QStringLiteral("REMESSA_COBRANCA_ELETRONICA"));
    DBEPrefixoRemessa = Campo(pr, QStringLiteral("DBEPrefixoRemessa"), ds, QStringLiteral("PREFIXO_REMESSA"));
    DBEExtensaoRemessa = Campo(pr, QStringLiteral("DBEExtensaoRemessa"), ds, QStringLiteral("EXTENSAO_REMESSA"));
    DBEDiretorioRemessa = Campo(pr, QStringLiteral("DBEDiretorioRemessa"), ds, QStringLiteral("DIRETORIO_REMESSA_CONTA"));
    DBEVersaoLayoutArquivoRemessa = Campo(pr, QStringLiteral("DBEVersaoLayoutArquivoRemessa"), ds, QStringLiteral("VERSAO_LEIAUTE_ARQUIVO"));
    DBEVersaoLayoutLoteRemessa = Campo(pr, QStringLiteral("DBEVersaoLayoutLoteRemessa"), ds, QStringLiteral("VERSAO_LEIAUTE_LOTE"));
    linha(gr, 0, pr, QStringLiteral("Gera Remessa"), DBEGeraRemessa);
    linha(gr, 1, pr, QStringLiteral("Prefixo"), DBEPrefixoRemessa);
    linha(gr, 2, pr, QStringLiteral("Extensão"), DBEExtensaoRemessa);
    linha(gr, 3, pr, QStringLiteral("Diretório"), DBEDiretorioRemessa);
    linha(gr, 4, pr, QStringLiteral("Versão Layout Arquivo"), DBEVersaoLayoutArquivoRemessa);
    linha(gr, 5, pr, QStringLiteral("Versão Layout Lote"), DBEVersaoLayoutLoteRemessa);

    // --- Retorno ---
    auto *gt = new QGridLayout(TBS_Retorno);
    QWidget *pt = TBS_Retorno;
    CXDBRDG_BaixarTituloCom = Opcoes(pt, QStringLiteral("CXDBRDG_BaixarTituloCom"), QStringLiteral("Baixar o Título Com"), ds,
                                     QStringLiteral("RETORNO_DATA_BAIXA_TITULO"),
                                     {QStringLiteral("Data Crédito na Conta"), QStringLiteral("Data Movimentação Bancária")},
                                     {QStringLiteral("C"), QStringLiteral("D")});
    DBEProcessaRetorno = Campo(pt, QStringLiteral("DBEProcessaRetorno"), ds, QStringLiteral("RETORNO_COBRANCA_ELETRONICA"));
    gt->addWidget(CXDBRDG_BaixarTituloCom, 0, 0, 1, 2);
    linha(gt, 1, pt, QStringLiteral("Processa Retorno"), DBEProcessaRetorno);

    // --- Homologação: the steps run through the homologation services ---
    auto *gh = new QVBoxLayout(TBS_Homolog);
    B_Sync = new TSpeedButton(TBS_Homolog, QStringLiteral("B_Sync"), QStringLiteral("Sincronizar"));
    B_P1 = new TSpeedButton(TBS_Homolog, QStringLiteral("B_P1"), QStringLiteral("Passo 1"));
    B_P2 = new TSpeedButton(TBS_Homolog, QStringLiteral("B_P2"), QStringLiteral("Passo 2"));
    B_P3 = new TSpeedButton(TBS_Homolog, QStringLiteral("B_P3"), QStringLiteral("Passo 3"));
    B_P4 = new TSpeedButton(TBS_Homolog, QStringLiteral("B_P4"), QStringLiteral("Passo 4"));
    B_P5 = new TSpeedButton(TBS_Homolog, QStringLiteral("B_P5"), QStringLiteral("Passo 5"));
    B_FinalizarHomolog = new TSpeedButton(TBS_Homolog, QStringLiteral("B_FinalizarHomolog"), QStringLiteral("Finalizar Homologação"));
    B_FinalizarHomolog->SetEnabled(false);
    for (TSpeedButton *b : {B_Sync, B_P1, B_P2, B_P3, B_P4, B_P5, B_FinalizarHomolog}) {
        gh->addWidget(b);
        if (b != B_FinalizarHomolog)
            b->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::PassoHomologacaoClick);
    }
    gh->addStretch();

    FirstTabField = EDT_ContaCorrente;
    EDT_ContaCorrente->OnExit = Handler(this, &TF_ParametrosCobrancaDetalhe::EDT_ContaCorrenteExit);
    DBEEspecie->OnExit = Handler(this, &TF_ParametrosCobrancaDetalhe::DBEEspecieExit);
    DBEContaContabil->OnExit = Handler(this, &TF_ParametrosCobrancaDetalhe::DBEContaContabilExit);
    DBEInstrucaoRegistro->OnExit = Handler(this, &TF_ParametrosCobrancaDetalhe::DBEInstrucaoRegistroExit);
    CXDBSPE_DiasProtesto->OnExit = Handler(this, &TF_ParametrosCobrancaDetalhe::DiasExit);
    CXDBSPE_DiasDevolucao->OnExit = Handler(this, &TF_ParametrosCobrancaDetalhe::DiasExit);
    cxDiasVencimento->OnExit = Handler(this, &TF_ParametrosCobrancaDetalhe::DiasExit);
    PGC_Main->OnChange = Handler(this, &TF_ParametrosCobrancaDetalhe::PGC_MainChange);
}

TF_ParametrosCobrancaDetalhe::~TF_ParametrosCobrancaDetalhe() = default;

TDataSet *TF_ParametrosCobrancaDetalhe::Registro() const { return m_lista->MainTable; }

void TF_ParametrosCobrancaDetalhe::FormCreate(TObject *Sender)
{
    TF_DetailGrid5::FormCreate(Sender);
    PGC_Main->SetActivePageIndex(0);
    FContaDuplicada = false;
    FContaValida = false;
    FSequencialCC = 0;
    try {
        Usuario_admin = UsuarioPossuiRole(QStringLiteral("ERP_ADMIN"));
    } catch (const Exception &) {
        Usuario_admin = false;
    }
}

void TF_ParametrosCobrancaDetalhe::FormShow(TObject *Sender)
{
    lblNumeroBoleto->SetCaption(QStringLiteral("0"));
    SituacaoHomolocacao = false;
    TF_DetailGrid5::FormShow(Sender);
    LimpaCabecalhoConta(true);
    TDataSet *r = Registro();
    if (r->State() == dsEdit) {
        const double conta = r->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat();
        ExibeContaCorrente(conta);
        CarregaPadroesBanco(conta);
        FSequencialCC = conta;
        FContaValida = true;
        TravaCabecalho();
        LBL_Situacao->SetCaption(r->FieldByName(QStringLiteral("SITUACAO_DESC"))->AsString());
        if (r->FieldByName(QStringLiteral("HOMOLOGADA"))->AsInteger() == 1) {
            // A homologated record is read-only but for leaving.
            for (QWidget *w : findChildren<QWidget *>())
                if (auto *c = dynamic_cast<TDBFieldControl *>(w))
                    c->SetReadOnly(true);
            for (TSpeedButton *b : findChildren<TSpeedButton *>())
                if (b != B_Sair)
                    b->SetEnabled(false);
            B_Sair->SetEnabled(true);
        }
    }
    ValidaCamposEssenciais = false;
}

void TF_ParametrosCobrancaDetalhe::LimpaCabecalhoConta(bool focaConta)
{
    EDT_ContaCorrente->Clear();
    for (TLabel *l : {LBL_NomeConta, LBL_Banco, LBL_Agencia, LBL_Digito})
        l->SetCaption(QString());
    if (Registro()->State() == dsInsert) {
        EDT_ContaCorrente->SetEnabled(true);
        DBCMB_TipoConta->SetEnabled(true);
        CXRDG_CNAB->SetEnabled(Registro()->FieldByName(QStringLiteral("HOMOLOGADA"))->AsInteger() == 0);
        FContaDuplicada = false;
        FContaValida = false;
        FSequencialCC = 0;
    }
    DBECodigo->SetEnabled(false);
    if (focaConta && EDT_ContaCorrente->isEnabled() && isVisible())
        EDT_ContaCorrente->SetFocus();
}

void TF_ParametrosCobrancaDetalhe::TravaCabecalho()
{
    EDT_ContaCorrente->SetEnabled(false);
    DBCMB_TipoConta->SetEnabled(false);
    CXRDG_CNAB->SetEnabled(Registro()->FieldByName(QStringLiteral("HOMOLOGADA"))->AsInteger() == 0);
}

void TF_ParametrosCobrancaDetalhe::ExibeContaCorrente(double sequencial)
{
    TQuery q(QStringLiteral("Q_Conta"));
    q.SQL.SetText(QStringLiteral(
        "SELECT cc.numero_conta, cc.digito, cc.nome, cc.numero_boleto, cc.codigo_banco, b.nome AS nome_banco,"
        " cc.codigo_agencia, ag.nome AS nome_agencia"
        " FROM erp_fin.conta_corrente cc LEFT JOIN erp_fin.banco b ON b.codigo_banco = cc.codigo_banco"
        " LEFT JOIN erp_fin.agencia ag ON ag.codigo_banco = cc.codigo_banco AND ag.codigo_agencia = cc.codigo_agencia"
        " WHERE cc.sequencial_conta_corrente = :CONTA"));
    q.ParamByName(QStringLiteral("CONTA"))->SetAsFloat(sequencial);
    q.Open();
    if (q.IsEmpty())
        return;
    auto v = [&q](const char *c) { return q.FieldByName(QLatin1String(c))->AsString(); };
    EDT_ContaCorrente->SetText(v("NUMERO_CONTA"));
    LBL_Banco->SetCaption(v("CODIGO_BANCO") + QStringLiteral("      ") + v("NOME_BANCO"));
    LBL_Agencia->SetCaption(v("CODIGO_AGENCIA") + QStringLiteral("      ") + v("NOME_AGENCIA"));
    LBL_NomeConta->SetCaption(v("NOME"));
    LBL_Digito->SetCaption(v("DIGITO"));
    lblNumeroBoleto->SetCaption(v("NUMERO_BOLETO").isEmpty() ? QStringLiteral("0") : v("NUMERO_BOLETO"));
    FCodigoBanco = q.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat();
    const bool bancoDoBrasil = FCodigoBanco == 1;
    LBL_DiasVencimento->SetVisible(bancoDoBrasil);
    cxDiasVencimento->SetVisible(bancoDoBrasil);
}

void TF_ParametrosCobrancaDetalhe::CarregaPadroesBanco(double sequencial)
{
    TQuery q(QStringLiteral("Q_PadroesBanco"));
    q.SQL.SetText(QStringLiteral(
        "SELECT b.numero_documento_boleto, b.local_pagamento, b.versao_leiaute_arquivo, b.versao_leiaute_lote,"
        " b.densidade_gravacao FROM erp_fin.conta_corrente cc JOIN erp_fin.banco b ON b.codigo_banco = cc.codigo_banco"
        " WHERE cc.sequencial_conta_corrente = :CONTA"));
    q.ParamByName(QStringLiteral("CONTA"))->SetAsFloat(sequencial);
    q.Open();
    TDataSet *r = Registro();
    if (q.IsEmpty() || !(r->State() == dsEdit || r->State() == dsInsert))
        return;
    bool primeiro = true;
    for (const char *c : {"NUMERO_DOCUMENTO_BOLETO", "LOCAL_PAGAMENTO", "VERSAO_LEIAUTE_ARQUIVO", "VERSAO_LEIAUTE_LOTE",
                          "DENSIDADE_GRAVACAO"}) {
        TField *campo = r->FieldByName(QLatin1String(c));
        const QString banco = q.FieldByName(QLatin1String(c))->AsString();
        if (campo->AsString().isEmpty() && (primeiro || !banco.isEmpty()))
            campo->SetAsString(banco);
        primeiro = false;
    }
}

void TF_ParametrosCobrancaDetalhe::EDT_ContaCorrenteExit(TObject *)
{
    const QString numero = EDT_ContaCorrente->Text().trimmed();
    TDataSet *r = Registro();
    if (numero.isEmpty()) {
        FContaValida = false;
        EDT_ContaCorrente->Clear();
        B_Novo->SetEnabled(false);
        LimpaCabecalhoConta(false);
        if (r->State() == dsInsert)
            r->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->Clear();
        return;
    }
    const int empresa = m_lista->EmpresaSelecionada();
    auto falha = [this](const QString &mensagem) {
        FContaValida = false;
        if (!mensagem.isEmpty())
            MessageDlg(mensagem, mtError, {mbOK});
        LimpaCabecalhoConta(true);
        B_Novo->SetEnabled(false);
        Abort();
    };
    TQuery q(QStringLiteral("Q_ContaPorNumero"));
    q.SQL.SetText(QStringLiteral(
        "SELECT sequencial_conta_corrente FROM erp_fin.conta_corrente"
        " WHERE numero_conta = :NUMERO AND ativa = 'S' AND codigo_empresa = :EMPRESA ORDER BY sequencial_conta_corrente"));
    q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero);
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
    q.Open();
    const int quantas = q.RecordCount();
    if (quantas == 0)
        falha(QStringLiteral("Conta não encontrada ou não pertence a esta empresa, ou não está homologada! Por favor, verifique!"));
    if (quantas > 1) {
        if (r->State() == dsEdit)
            return;
        FContaDuplicada = true;
        FContaValida = false;
        MessageDlg(QStringLiteral("Existe mais de uma conta com esse número, por favor, use a pesquisa."), mtError, {mbOK});
        falha(QString());
    }
    FContaDuplicada = false;
    FSequencialCC = q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat();
    FContaValida = true;
    CarregaPadroesBanco(FSequencialCC);
    ExibeContaCorrente(FSequencialCC);
    B_Novo->SetEnabled(true);
}

void TF_ParametrosCobrancaDetalhe::DBEEspecieExit(TObject *)
{
    TDataSet *r = Registro();
    if (!(r->State() == dsEdit || r->State() == dsInsert))
        return;
    TField *descricao = r->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"));
    const QString valor = DBEEspecie->Text().trimmed();
    if (valor.isEmpty()) {
        r->FieldByName(QStringLiteral("ESPECIE_COBRANCA"))->Clear();
        descricao->Clear();
        return;
    }
    const QVariant d = RetornaCampo(QStringLiteral("erp_fin.especie_titulo"), QStringLiteral("descricao"),
                                    QStringLiteral("sequencial_especie_titulo"), valor);
    if (d.isNull()) {
        r->FieldByName(QStringLiteral("ESPECIE_COBRANCA"))->Clear();
        descricao->Clear();
        DBEEspecie->Clear();
        MessageDlg(QStringLiteral("Atenção! Essa espécie é invalida. Por Favor, Verifique!"), mtWarning, {mbOK});
        DBEEspecie->SetFocus();
        Abort();
    }
    descricao->SetValue(d);
}

void TF_ParametrosCobrancaDetalhe::DBEContaContabilExit(TObject *)
{
    TDataSet *r = Registro();
    if (!(r->State() == dsEdit || r->State() == dsInsert))
        return;
    TField *descricao = r->FieldByName(QStringLiteral("DESCRICAO_EMPENHO"));
    const QString valor = DBEContaContabil->Text().trimmed();
    if (valor.isEmpty()) {
        descricao->Clear();
        return;
    }
    TQuery q(QStringLiteral("Q_Empenho"));
    q.SQL.SetText(QStringLiteral("SELECT descricao, ativo, tipo_empenho_financeiro FROM erp_ger.empenho WHERE codigo_empenho::text = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(valor);
    q.Open();
    descricao->SetValue(q.IsEmpty() ? QVariant() : q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
    QString mensagem;
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("ATIVO"))->AsInteger() != 1)
        mensagem = QStringLiteral("Empenho Desativado!");
    else if (q.FieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO"))->AsInteger() != 1)
        mensagem = QStringLiteral("Empenho não ativado para Financeiro!");
    if (!mensagem.isEmpty()) {
        MessageDlg(mensagem, mtWarning, {mbOK});
        DBEContaContabil->SetFocus();
        Abort();
    }
}

void TF_ParametrosCobrancaDetalhe::DBEInstrucaoRegistroExit(TObject *)
{
    TDataSet *r = Registro();
    if (!(r->State() == dsEdit || r->State() == dsInsert))
        return;
    TField *descricao = r->FieldByName(QStringLiteral("DESCRICAO_INSTRUCAO_TITULO"));
    const QString valor = DBEInstrucaoRegistro->Text().trimmed();
    if (valor.isEmpty()) {
        r->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"))->Clear();
        descricao->Clear();
        return;
    }
    const QVariant d = RetornaCampo(QStringLiteral("erp_fin.instrucao_cobranca"), QStringLiteral("descricao"),
                                    QStringLiteral("codigo_instrucao_cobranca"), valor);
    if (d.isNull()) {
        r->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"))->Clear();
        descricao->Clear();
        MessageDlg(QStringLiteral("Instrução de Cobrança não encontrada, por favor, Verifique!"), mtError, {mbOK});
        return;
    }
    descricao->SetValue(d);
}

void TF_ParametrosCobrancaDetalhe::DiasExit(TObject *Sender)
{
    TDataSet *r = Registro();
    if (!(r->State() == dsEdit || r->State() == dsInsert))
        return;
    TField *campo = Sender == CXDBSPE_DiasProtesto ? r->FieldByName(QStringLiteral("DIAS_PROTESTO"))
                                                   : r->FieldByName(QStringLiteral("DIAS_DEVOLUCAO"));
    QWidget *foco = Sender == CXDBSPE_DiasProtesto ? static_cast<QWidget *>(CXDBSPE_DiasProtesto) : CXDBSPE_DiasDevolucao;
    if (campo->AsFloat() < 0) {
        campo->SetAsInteger(0);
        MessageDlg(QStringLiteral("Valores negativos não são permitidos. Por Favor, Verifique"), mtWarning, {mbOK});
        foco->setFocus();
        Abort();
    }
}

void TF_ParametrosCobrancaDetalhe::PGC_MainChange(TObject *)
{
    TTabSheet *pagina = PGC_Main->ActivePage();
    if (pagina == TBS_Boleto || pagina == TBS_Remessa)
        CarregaPadroesBanco(FSequencialCC);
    if (pagina == TBS_Boleto)
        Pr_AtualizaNumeroBoleto();
    DBECodigo->SetEnabled(false);
}

void TF_ParametrosCobrancaDetalhe::Pr_AtualizaNumeroBoleto()
{
    if (PGC_Main->ActivePage() != TBS_Boleto || FSequencialCC <= 0)
        return;
    const QVariant numero = RetornaCampo(QStringLiteral("erp_fin.conta_corrente"), QStringLiteral("numero_boleto"),
                                         QStringLiteral("sequencial_conta_corrente"), qint64(FSequencialCC));
    const QString texto = numero.isNull() ? QStringLiteral("0") : numero.toString();
    if (texto != lblNumeroBoleto->Caption())
        lblNumeroBoleto->SetCaption(texto);
}

void TF_ParametrosCobrancaDetalhe::B_GravaClick(TObject *Sender)
{
    TDataSet *r = Registro();
    if (r->FieldByName(QStringLiteral("DIAS_PROTESTO"))->AsFloat() < 0 ||
        r->FieldByName(QStringLiteral("DIAS_DEVOLUCAO"))->AsFloat() < 0) {
        MessageDlg(QStringLiteral("Não são permitidos valores negativos para Dias de Protesto ou Dias de Devolução, Por "
                                  "Favor, Verifique."),
                   mtWarning, {mbOK});
        Abort();
    }
    if (EDT_ContaCorrente->Text().trimmed().isEmpty() && !FContaValida) {
        MessageBox(QStringLiteral("Atenção! É obrigatório preencher as informações do cabeçalho para continuar. Por Favor, verifique."),
                   QStringLiteral(".::Atenção::."), MB_OK | MB_ICONWARNING);
        Abort();
    }
    m_lista->VerificaMensagemGerarObservacaoPadraoVariaveis = true;
    ValidaCamposEssenciais = true;
    TF_DetailGrid5::B_GravaClick(Sender);
}

void TF_ParametrosCobrancaDetalhe::AtualizaTabelas()
{
    TDataSet *r = Registro();
    auto v = [r](const char *c) { return r->FieldByName(QLatin1String(c))->Value(); };
    const qint64 especie = ProximoSequencial(QStringLiteral("erp_fin.sq_especie_cobranca"));
    r->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->SetAsLargeInt(especie);

    TQuery q(QStringLiteral("Q_AtualizaTabelas"));
    q.SQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.carteira (codigo_carteira, tipo_cobranca, imprime_boleto, descricao, carteira_impressao,"
        " carteira_remessa, dias_protesto, instrucao_1, instrucao_2, dias_devolucao, variacao, especie_boleto, prefixo_boleto)"
        " VALUES (:CODIGO_CARTEIRA, :TIPO, :IMPRIME, :DESCRICAO, :IMPRESSAO, :REMESSA, :PROTESTO, :I1, :I2,"
        " coalesce(:DEVOLUCAO, 0), :VARIACAO, :ESPECIE_BOLETO, :PREFIXO)"));
    q.ParamByName(QStringLiteral("CODIGO_CARTEIRA"))->SetAsVariant(v("CODIGO_CARTEIRA"));
    q.ParamByName(QStringLiteral("TIPO"))->SetAsVariant(v("TIPO_COBRANCA_CARTEIRA"));
    q.ParamByName(QStringLiteral("IMPRIME"))->SetAsVariant(v("IMPRIME_BOLETO"));
    q.ParamByName(QStringLiteral("DESCRICAO"))->SetAsVariant(v("DESCRICAO"));
    q.ParamByName(QStringLiteral("IMPRESSAO"))->SetAsVariant(v("CARTEIRA_IMPRESSAO"));
    q.ParamByName(QStringLiteral("REMESSA"))->SetAsVariant(v("CARTEIRA_REMESSA"));
    q.ParamByName(QStringLiteral("PROTESTO"))->SetAsVariant(v("DIAS_PROTESTO"));
    q.ParamByName(QStringLiteral("I1"))->SetAsVariant(v("INSTRUCAO_1"));
    q.ParamByName(QStringLiteral("I2"))->SetAsVariant(v("INSTRUCAO_2"));
    q.ParamByName(QStringLiteral("DEVOLUCAO"))->SetAsVariant(v("DIAS_DEVOLUCAO"));
    q.ParamByName(QStringLiteral("VARIACAO"))->SetAsVariant(v("VARIACAO"));
    q.ParamByName(QStringLiteral("ESPECIE_BOLETO"))->SetAsVariant(v("ESPECIE_BOLETO"));
    q.ParamByName(QStringLiteral("PREFIXO"))->SetAsVariant(v("PREFIXO_BOLETO_CARTEIRA"));
    q.ExecSQL();
    Pr_InsereCarteira(double(especie), v("CODIGO_CARTEIRA").toDouble());
    q.SQL.SetText(QStringLiteral("UPDATE erp_fin.especie_cobranca SET meio_pagamento_sefaz = 15 WHERE id_especie_cobranca = :ESPECIE"));
    q.ParamByName(QStringLiteral("ESPECIE"))->SetAsLargeInt(especie);
    q.ExecSQL();
    q.SQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.conta_corrente_especie (id_conta_corrente_especie, codigo_empresa, id_especie_cobranca,"
        " sequencial_conta_corrente) VALUES (nextval('erp_fin.sq_conta_corrente_especie'), :EMPRESA, :ESPECIE, :CONTA)"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsVariant(EmpresaAtual());
    q.ParamByName(QStringLiteral("ESPECIE"))->SetAsLargeInt(especie);
    q.ParamByName(QStringLiteral("CONTA"))->SetAsFloat(FSequencialCC);
    q.ExecSQL();

    r->FieldByName(QStringLiteral("SITUACAO_DESC"))->SetAsString(QStringLiteral("EM HOMOLOGAÇÃO"));
    r->FieldByName(QStringLiteral("CONVENIO"))->SetAsString(QString::number(especie) + QStringLiteral(" - ") + v("DESCRICAO").toString());
    r->FieldByName(QStringLiteral("DESCRICAO_CARTEIRA"))->SetAsString(v("CODIGO_CARTEIRA").toString() + QStringLiteral(" - ") + v("DESCRICAO").toString());
    TravaCabecalho();
}

void TF_ParametrosCobrancaDetalhe::Pr_InsereCarteira(double P_IdEspecieCobranca, double P_CodigoCarteira)
{
    TDataSet *r = Registro();
    auto v = [r](const char *c) { return r->FieldByName(QLatin1String(c))->Value(); };
    TQuery q(QStringLiteral("Q_InsereCarteira"));
    q.SQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.carteira (codigo_carteira, tipo_cobranca, imprime_boleto, descricao, carteira_impressao,"
        " carteira_remessa, dias_protesto, instrucao_1, instrucao_2, dias_devolucao, variacao, especie_boleto, prefixo_boleto)"
        " SELECT :CODIGO_CARTEIRA, :TIPO, :IMPRIME, :DESCRICAO, :IMPRESSAO, :REMESSA, :PROTESTO, :I1, :I2,"
        " coalesce(:DEVOLUCAO, 0), :VARIACAO, :ESPECIE_BOLETO, :PREFIXO"
        " WHERE NOT EXISTS (SELECT 1 FROM erp_fin.carteira WHERE codigo_carteira = :CODIGO_CARTEIRA)"));
    q.ParamByName(QStringLiteral("CODIGO_CARTEIRA"))->SetAsFloat(P_CodigoCarteira);
    q.ParamByName(QStringLiteral("TIPO"))->SetAsVariant(v("TIPO_COBRANCA_CARTEIRA"));
    q.ParamByName(QStringLiteral("IMPRIME"))->SetAsVariant(v("IMPRIME_BOLETO"));
    q.ParamByName(QStringLiteral("DESCRICAO"))->SetAsVariant(v("DESCRICAO"));
    q.ParamByName(QStringLiteral("IMPRESSAO"))->SetAsVariant(v("CARTEIRA_IMPRESSAO"));
    q.ParamByName(QStringLiteral("REMESSA"))->SetAsVariant(v("CARTEIRA_REMESSA"));
    q.ParamByName(QStringLiteral("PROTESTO"))->SetAsVariant(v("DIAS_PROTESTO"));
    q.ParamByName(QStringLiteral("I1"))->SetAsVariant(v("INSTRUCAO_1"));
    q.ParamByName(QStringLiteral("I2"))->SetAsVariant(v("INSTRUCAO_2"));
    q.ParamByName(QStringLiteral("DEVOLUCAO"))->SetAsVariant(v("DIAS_DEVOLUCAO"));
    q.ParamByName(QStringLiteral("VARIACAO"))->SetAsVariant(v("VARIACAO"));
    q.ParamByName(QStringLiteral("ESPECIE_BOLETO"))->SetAsVariant(v("ESPECIE_BOLETO"));
    q.ParamByName(QStringLiteral("PREFIXO"))->SetAsVariant(v("PREFIXO_BOLETO_CARTEIRA"));
    q.ExecSQL();

    q.SQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, tipo, descricao, codigo_empenho, percentual_mora_diaria,"
        " multa, impressao_vencimento_fat, nao_emite_boleto_faturamento, codigo_banco, codigo_carteira,"
        " sequencial_especie_titulo, codigo_instrucao_cobranca, cobranca_eletronica)"
        " SELECT :ESPECIE, 'CO', :DESCRICAO, :EMPENHO, :MORA, :MULTA, :VENCIMENTO, :NAO_EMITE, :BANCO, :CARTEIRA,"
        " :ESPECIE_TITULO, :INSTRUCAO, 1"
        " WHERE NOT EXISTS (SELECT 1 FROM erp_fin.especie_cobranca WHERE id_especie_cobranca = :ESPECIE)"));
    q.ParamByName(QStringLiteral("ESPECIE"))->SetAsFloat(P_IdEspecieCobranca);
    q.ParamByName(QStringLiteral("DESCRICAO"))->SetAsVariant(v("DESCRICAO"));
    q.ParamByName(QStringLiteral("EMPENHO"))->SetAsVariant(v("CODIGO_EMPENHO"));
    q.ParamByName(QStringLiteral("MORA"))->SetAsVariant(v("PERCENTUAL_MORA_DIARIA"));
    q.ParamByName(QStringLiteral("MULTA"))->SetAsVariant(v("MULTA"));
    q.ParamByName(QStringLiteral("VENCIMENTO"))->SetAsVariant(v("IMPRESSAO_VENCIMENTO_FAT"));
    q.ParamByName(QStringLiteral("NAO_EMITE"))->SetAsVariant(v("NAO_EMITE_BOLETO_FATURAMENTO"));
    q.ParamByName(QStringLiteral("BANCO"))->SetAsFloat(FCodigoBanco);
    q.ParamByName(QStringLiteral("CARTEIRA"))->SetAsFloat(P_CodigoCarteira);
    q.ParamByName(QStringLiteral("ESPECIE_TITULO"))->SetAsVariant(v("ESPECIE_COBRANCA"));
    q.ParamByName(QStringLiteral("INSTRUCAO"))->SetAsVariant(v("CODIGO_INSTRUCAO_COBRANCA"));
    q.ExecSQL();

    q.SQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.carteira_banco (id_carteira_banco, codigo_banco, codigo_carteira)"
        " SELECT nextval('erp_fin.sq_carteira_banco'), :BANCO, :CARTEIRA"
        " WHERE NOT EXISTS (SELECT 1 FROM erp_fin.carteira_banco WHERE codigo_banco = :BANCO AND codigo_carteira = :CARTEIRA)"));
    q.ParamByName(QStringLiteral("BANCO"))->SetAsFloat(FCodigoBanco);
    q.ParamByName(QStringLiteral("CARTEIRA"))->SetAsFloat(P_CodigoCarteira);
    q.ExecSQL();
}

void TF_ParametrosCobrancaDetalhe::PassoHomologacaoClick(TObject *Sender)
{
    const qint64 registro = Registro()->FieldByName(QStringLiteral("SEQUENCIAL_PARAMETRO_COBRANCA"))->AsLargeInt();
    THomologacaoServicos &s = HomologacaoServicos();
    if (Sender == B_Sync || Sender == B_P1)
        s.SincronizaConta(registro);
    else if (Sender == B_P2)
        s.GeraTitulosHomologacao(registro);
    else if (Sender == B_P3)
        s.GeraBoletosHomologacao(registro);
    else if (Sender == B_P4)
        s.GeraRemessaHomologacao(registro);
    else if (Sender == B_P5)
        s.ImportaRetornoHomologacao(registro);
}
