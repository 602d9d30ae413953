#include "U_ParametrosCobrancaDetalhe.h"
#include "U_ProcessaRetornoHomologacao.h"

#include "Bancos.h"
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "TUpdateSQL.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "Variants.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"
#include "U_ImpressaoBoleto.h"
#include "U_Titulo_Receber_Novo.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Roles.h"
#include "U_ERP_Sessao.h"
#include "U_HomologacaoServicos.h"
#include "U_Login_Homologacao.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5.h"
#include "DateTime.h"
#include "TDatabase.h"
#include "U_ParametrosCobranca.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <initializer_list>
#include <iterator>
#include <utility>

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

TDBText *Texto(QWidget *pai, const QString &nome, TDataSource *ds, const QString &campo)
{
    auto *t = new TDBText(pai, nome);
    t->SetDataSource(ds);
    t->SetDataField(campo);
    t->setMinimumWidth(90);
    return t;
}

// "Caption" followed by the field's text, in a row of `linha`.
void Mostra(QHBoxLayout *linha, QWidget *pai, const QString &rotulo, TDBText *texto)
{
    linha->addWidget(new TLabel(pai, {}, rotulo));
    linha->addWidget(texto);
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
    B_ContaCorrente = new TSpeedButton(PNL_Top, QStringLiteral("B_ContaCorrente"), QStringLiteral("..."));
    {
        // The account's lookup button just right of its field.
        auto *conta = new QHBoxLayout;
        conta->setContentsMargins(0, 0, 0, 0);
        conta->setSpacing(2);
        conta->addWidget(EDT_ContaCorrente);
        conta->addWidget(B_ContaCorrente);
        cab->addLayout(conta, 1, 1);
    }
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
    LBL_SemRegraBoleto = new TLabel(PNL_Top, QStringLiteral("LBL_SemRegraBoleto"));
    LBL_SemRegraBoleto->setWordWrap(true);
    LBL_SemRegraBoleto->setStyleSheet(QStringLiteral("color: #b00000;"));
    LBL_SemRegraBoleto->SetVisible(false);
    cab->addWidget(LBL_SemRegraBoleto, 6, 0, 1, 6);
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
    {
        // The record's collection species beside the carteira code.
        auto *especie = new QWidget(pc);
        auto *le = new QHBoxLayout(especie);
        le->setContentsMargins(0, 0, 0, 0);
        le->addWidget(new TLabel(especie, {}, QStringLiteral("Esp. Cobrança")));
        le->addWidget(Texto(especie, QStringLiteral("DBTEspecieCobranca"), ds, QStringLiteral("ID_ESPECIE_COBRANCA")));
        le->addStretch();
        linha(gc, 0, pc, QStringLiteral("Convênio"), DBECodigo, especie);
    }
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
    // The option groups stand in a column of their own, right of the lookup buttons (column 3).
    gc->addWidget(CXDBRDG_TipoCobranca, 0, 4, 4, 1);
    gc->addWidget(CXDBRG_ImprimeBoleto, 4, 4, 2, 1);
    gc->addWidget(CXDBRG_Vencimento, 6, 4, 2, 1);
    gc->addWidget(DCBMAceite, 8, 4, 2, 1);
    // The carteira's and the bank's fields, in a column of their own (5 and 6).
    DBE1Instrucao = Campo(pc, QStringLiteral("DBE1Instrucao"), ds, QStringLiteral("INSTRUCAO_1"));
    DBE2Instrucao = Campo(pc, QStringLiteral("DBE2Instrucao"), ds, QStringLiteral("INSTRUCAO_2"));
    DBEVariacao = Campo(pc, QStringLiteral("DBEVariacao"), ds, QStringLiteral("VARIACAO"));
    DBEVariacao->SetCharCase(ecUpperCase);
    DBE_PrefixoBoleto = Campo(pc, QStringLiteral("DBE_PrefixoBoleto"), ds, QStringLiteral("PREFIXO_BOLETO_CARTEIRA"));
    DBEPostoAgencia = Campo(pc, QStringLiteral("DBEPostoAgencia"), ds, QStringLiteral("POSTO_AGENCIA"));
    DBEUsoBanco = Campo(pc, QStringLiteral("DBEUsoBanco"), ds, QStringLiteral("USO_BANCO_COBRANCA"));
    DBECip = Campo(pc, QStringLiteral("DBECip"), ds, QStringLiteral("CIP"));
    DBECodigoOperacao = Campo(pc, QStringLiteral("DBECodigoOperacao"), ds, QStringLiteral("CODIGO_OPERACAO"));
    DBEPrefixoN = Campo(pc, QStringLiteral("DBEPrefixoN"), ds, QStringLiteral("PREFIXO_BOLETO_CONTA"));
    DBEPrefixoCodConvenio = Campo(pc, QStringLiteral("DBEPrefixoCodConvenio"), ds, QStringLiteral("PREFIXO_BOLETO_CONTA"));
    {
        int l = 0;
        for (const auto &[texto, campo] : std::initializer_list<std::pair<QString, QWidget *>>{
                 {QStringLiteral("1º Instrução"), DBE1Instrucao},
                 {QStringLiteral("2º Instrução"), DBE2Instrucao},
                 {QStringLiteral("Variação"), DBEVariacao},
                 {QStringLiteral("Prefixo Boleto"), DBE_PrefixoBoleto},
                 {QStringLiteral("Posto Agência"), DBEPostoAgencia},
                 {QStringLiteral("Uso do Banco"), DBEUsoBanco},
                 {QStringLiteral("CIP"), DBECip},
                 {QStringLiteral("Operação"), DBECodigoOperacao},
                 {QStringLiteral("Prefixo Nº"), DBEPrefixoN},
                 {QStringLiteral("Prefixo / Código Convênio"), DBEPrefixoCodConvenio}}) {
            gc->addWidget(new TLabel(pc, {}, texto), l, 5);
            gc->addWidget(campo, l, 6);
            ++l;
        }
    }
    CXDBRDG_NumeroDoc = Opcoes(pc, QStringLiteral("CXDBRDG_NumeroDoc"), QStringLiteral("Número do Documento"), ds,
                               QStringLiteral("NUMERO_DOCUMENTO_BOLETO"),
                               {QStringLiteral("Título"), QStringLiteral("Nota"), QStringLiteral("Pedido")},
                               {QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("P")});
    gc->addWidget(CXDBRDG_NumeroDoc, 10, 4, 3, 1);
    // A check box of a 0/1 column of the record.
    auto caixa = [ds](QWidget *pai, const QString &nome, const QString &texto, const QString &campo) {
        auto *c = new TDBCheckBox(pai, nome, texto);
        c->SetDataSource(ds);
        c->SetDataField(campo);
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
        return c;
    };
    DBCHK_NaoImprimir = caixa(pc, QStringLiteral("DBCHK_NaoImprimir"), QStringLiteral("Não Imprimir/Enviar Boleto no Faturamento"), QStringLiteral("NAO_EMITE_BOLETO_FATURAMENTO"));
    gc->addWidget(DBCHK_NaoImprimir, 10, 5, 1, 2);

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
    DBCHK_GeraObservacaoPadraoVariaveis = caixa(pb, QStringLiteral("DBCHK_GeraObservacaoPadraoVariaveis"),
        QStringLiteral("Gerar observação padrão para as variáveis: <valor abatimento>, <dias protesto> e campos Desconto, "
                       "Mora Diária e Data Protesto"), QStringLiteral("GERAR_OBS_PADRAO_VARIAVEIS"));
    linha(gb, 0, pb, QStringLiteral("Início Faixa"), DBEInicioFaixa);
    linha(gb, 1, pb, QStringLiteral("Fim Faixa"), DBEFimFaixa);
    linha(gb, 2, pb, QStringLiteral("Número Boleto"), lblNumeroBoleto);
    linha(gb, 3, pb, QStringLiteral("Beneficiário"), DBEBeneficiario, DBEBeneficiarioDigito);
    linha(gb, 4, pb, QStringLiteral("Nome Beneficiário"), DBENomeBeneficiario);
    linha(gb, 5, pb, QStringLiteral("Local Pagamento"), DBELocalPagamento);
    b_VariaveisOBS = new TSpeedButton(pb, QStringLiteral("b_VariaveisOBS"), QStringLiteral("..."));
    b_VariaveisOBS->setToolTip(QStringLiteral("Campos de Substituição"));
    linha(gb, 6, pb, QStringLiteral("Observações"), DBMObsBoleto, b_VariaveisOBS);
    b_VariaveisOBS->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::b_VariaveisOBSClick);
    gb->addWidget(DBCHK_GeraObservacaoPadraoVariaveis, 7, 0, 1, 3);
    DBCHK_ImprimeEndBeneficiario = caixa(pb, QStringLiteral("DBCHK_ImprimeEndBeneficiario"), QStringLiteral("Imprime Endereço do Beneficiário"), QStringLiteral("IMPRIME_ENDERECO_CEDENTE"));
    GBX_Beneficiario = new TGroupBox(pb, QStringLiteral("GBX_Beneficiario"), QStringLiteral("Beneficiário"));
    auto *gben = new QGridLayout(GBX_Beneficiario);
    QWidget *pben = GBX_Beneficiario;
    DBEEndereco = Campo(pben, QStringLiteral("DBEEndereco"), ds, QStringLiteral("ENDERECO"));
    DBENumero = Campo(pben, QStringLiteral("DBENumero"), ds, QStringLiteral("NUMERO"));
    DBEBairro = Campo(pben, QStringLiteral("DBEBairro"), ds, QStringLiteral("BAIRRO"));
    DBECidade = Campo(pben, QStringLiteral("DBECidade"), ds, QStringLiteral("CIDADE"));
    DBEUF = Campo(pben, QStringLiteral("DBEUF"), ds, QStringLiteral("UF"));
    DBTDescricaoUF = Campo(pben, QStringLiteral("DBTDescricaoUF"), ds, QStringLiteral("DESCRICAO_UF"), true);
    DBECEP = Campo(pben, QStringLiteral("DBECEP"), ds, QStringLiteral("CEP"));
    for (TDBEdit *e : {DBEEndereco, DBEBairro, DBECidade, DBEUF})
        e->SetCharCase(ecUpperCase);
    linha(gben, 0, pben, QStringLiteral("Endereço"), DBEEndereco, DBENumero);
    linha(gben, 1, pben, QStringLiteral("Bairro"), DBEBairro);
    linha(gben, 2, pben, QStringLiteral("Cidade"), DBECidade);
    linha(gben, 3, pben, QStringLiteral("UF"), DBEUF, DBTDescricaoUF);
    linha(gben, 4, pben, QStringLiteral("CEP"), DBECEP);
    gb->addWidget(DBCHK_ImprimeEndBeneficiario, 8, 0, 1, 3);
    gb->addWidget(GBX_Beneficiario, 9, 0, 1, 3);
    // Range warning, nosso-número rule, the payer's receipt and the payment agreement (columns 4
    // and 5); below them the drawer/guarantor.
    DBEQtAviso = Campo(pb, QStringLiteral("DBEQtAviso"), ds, QStringLiteral("QUANTIDADE_RESTA_MSG"));
    CHK_AvisoTerminoFaixa = caixa(pb, QStringLiteral("CHK_AvisoTerminoFaixa"), QStringLiteral("Exibir Aviso de Término da Faixa"),
                                  QStringLiteral("FLAG_MENSAGEM"));
    CHK_RegraPadraoNossoNumero = caixa(pb, QStringLiteral("CHK_RegraPadraoNossoNumero"),
                                       QStringLiteral("Seguir Regra Padrão para Nosso Número"), QStringLiteral("NOSSO_NUMERO_REGRA_PADRAO"));
    DBCHK_ImprimeLinhaDigitavel = caixa(pb, QStringLiteral("DBCHK_ImprimeLinhaDigitavel"),
                                        QStringLiteral("Imprime Linha Digitável no Recibo do Pagador"),
                                        QStringLiteral("LINHA_DIGITAVEL_RECIB_PAGADOR"));
    DBEdt_CodigoConvenioPagamento = Campo(pb, QStringLiteral("DBEdt_CodigoConvenioPagamento"), ds, QStringLiteral("CODIGO_CONVENIO_PAGAMENTO"));
    DBEdt_CodigoConvenioPagamento->SetCharCase(ecUpperCase);
    gb->addWidget(new TLabel(pb, {}, QStringLiteral("Quantidade para Aviso")), 0, 4);
    gb->addWidget(DBEQtAviso, 0, 5);
    gb->addWidget(CHK_AvisoTerminoFaixa, 1, 4, 1, 2);
    gb->addWidget(CHK_RegraPadraoNossoNumero, 2, 4, 1, 2);
    gb->addWidget(DBCHK_ImprimeLinhaDigitavel, 3, 4, 1, 2);
    gb->addWidget(new TLabel(pb, {}, QStringLiteral("Convênio Pagamento")), 4, 4);
    gb->addWidget(DBEdt_CodigoConvenioPagamento, 4, 5);
    DBCHK_ImprimeSacadorAvalista = caixa(pb, QStringLiteral("DBCHK_ImprimeSacadorAvalista"), QStringLiteral("Imprime Sacador / Avalista"),
                                         QStringLiteral("IMPRIME_SACADOR_AVALISTA"));
    GBX_SacadorAvalista = new TGroupBox(pb, QStringLiteral("GBX_SacadorAvalista"), QStringLiteral("Sacador/Avalista"));
    auto *gsa = new QGridLayout(GBX_SacadorAvalista);
    DBENomeSacadorAvalista = Campo(GBX_SacadorAvalista, QStringLiteral("DBENomeSacadorAvalista"), ds, QStringLiteral("SACADOR_AVALISTA"));
    DBENomeSacadorAvalista->SetCharCase(ecUpperCase);
    DBECPFCNPJ = Campo(GBX_SacadorAvalista, QStringLiteral("DBECPFCNPJ"), ds, QStringLiteral("CPF_CNPJ_AVALISTA"));
    CXDBRDG_TipoPessoa = Opcoes(GBX_SacadorAvalista, QStringLiteral("CXDBRDG_TipoPessoa"), QStringLiteral("Tipo Pessoa"), ds,
                                QStringLiteral("TIPO_PESSOA_AVALISTA"), {QStringLiteral("Física"), QStringLiteral("Jurídica")},
                                {QStringLiteral("F"), QStringLiteral("J")});
    cxDBRadioGroup2 = Opcoes(GBX_SacadorAvalista, QStringLiteral("cxDBRadioGroup2"), QStringLiteral("Responsabilidade Instruções"), ds,
                             QStringLiteral("BOLETO_RESPONSABILIDADE"),
                             {QStringLiteral("Beneficiário"), QStringLiteral("Sacador / Avalista")}, {QStringLiteral("B"), QStringLiteral("S")});
    linha(gsa, 0, GBX_SacadorAvalista, QStringLiteral("Nome"), DBENomeSacadorAvalista);
    linha(gsa, 1, GBX_SacadorAvalista, QStringLiteral("CPF/CNPJ"), DBECPFCNPJ);
    gsa->addWidget(CXDBRDG_TipoPessoa, 2, 0, 1, 2);
    gsa->addWidget(cxDBRadioGroup2, 3, 0, 1, 2);
    gb->addWidget(DBCHK_ImprimeSacadorAvalista, 5, 4, 1, 2);
    gb->addWidget(GBX_SacadorAvalista, 6, 4, 4, 2);
    connectHandler(DBCHK_ImprimeSacadorAvalista, &QAbstractButton::clicked, this,
                   [this] { DBCHK_ImprimeSacadorAvalistaClick(DBCHK_ImprimeSacadorAvalista); });
    connectHandler(DBCHK_ImprimeEndBeneficiario, &QAbstractButton::clicked, this,
                   [this] { DBCHK_ImprimeEndBeneficiarioClick(DBCHK_ImprimeEndBeneficiario); });
    DBEUF->OnExit = Handler(this, &TF_ParametrosCobrancaDetalhe::DBEUFExit);
    DBECEP->OnExit = Handler(this, &TF_ParametrosCobrancaDetalhe::DBECEPExit);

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
    btnDiretorio = new TSpeedButton(pr, QStringLiteral("btnDiretorio"), QStringLiteral("..."));
    gr->addWidget(btnDiretorio, 3, 2);
    DBCHK_GerarRemessaNFE = caixa(pr, QStringLiteral("DBCHK_GerarRemessaNFE"), QStringLiteral("Gerar Remessa dos XMLs das NFEs"),
                                  QStringLiteral("GERAR_REMESSA_XML_NFE"));
    GBX_Remessa = new TGroupBox(pr, QStringLiteral("GBX_Remessa"), QString());
    auto *grem = new QGridLayout(GBX_Remessa);
    DBEAutoTextoRemessa = Campo(GBX_Remessa, QStringLiteral("DBEAutoTextoRemessa"), ds, QStringLiteral("ID_AUTO_TEXTO"));
    DBTAutoTextoRemessa = Campo(GBX_Remessa, QStringLiteral("DBTAutoTextoRemessa"), ds, QStringLiteral("DESCRICAO_AUTO_TEXTO"), true);
    DBEEmailRemessa = Campo(GBX_Remessa, QStringLiteral("DBEEmailRemessa"), ds, QStringLiteral("EMAIL_NOTIFICACAO"));
    linha(grem, 0, GBX_Remessa, QStringLiteral("Auto Texto"), DBEAutoTextoRemessa, DBTAutoTextoRemessa);
    linha(grem, 1, GBX_Remessa, QStringLiteral("E-Mail"), DBEEmailRemessa);
    gr->addWidget(DBCHK_GerarRemessaNFE, 6, 0, 1, 3);
    gr->addWidget(GBX_Remessa, 7, 0, 1, 3);
    CXDBRDG_EnviarCNPJ = Opcoes(pr, QStringLiteral("CXDBRDG_EnviarCNPJ"), QStringLiteral("Enviar CNPJ"), ds,
                                QStringLiteral("TIPO_CNPJ_REMESSA"),
                                {QStringLiteral("Empresa"), QStringLiteral("Agência"), QStringLiteral("Sacador/Avalista")},
                                {QStringLiteral("E"), QStringLiteral("A"), QStringLiteral("S")});
    DBCHK_ReiniciaNumeracao = caixa(pr, QStringLiteral("DBCHK_ReiniciaNumeracao"), QStringLiteral("Reinicia Numeração Remessa Anualmente"),
                                    QStringLiteral("NUMERACAO_REMESSA_ANUAL"));
    ckbIgnorarPadroesPrefixo = caixa(pr, QStringLiteral("ckbIgnorarPadroesPrefixo"), QStringLiteral("Ignorar Padrões do Sistema"),
                                     QStringLiteral("IGNORAR_PREFIXO_REMESSA"));
    ckbIgnorarPadroesExtensao = caixa(pr, QStringLiteral("ckbIgnorarPadroesExtensao"), QStringLiteral("Ignorar Padrões do Sistema"),
                                      QStringLiteral("IGNORAR_EXTENSAO_REMESSA"));
    gr->addWidget(ckbIgnorarPadroesPrefixo, 1, 3);
    gr->addWidget(ckbIgnorarPadroesExtensao, 2, 3);
    gr->addWidget(DBCHK_ReiniciaNumeracao, 9, 0, 1, 3);
    gr->addWidget(CXDBRDG_EnviarCNPJ, 10, 0, 1, 3);
    CMB_TipoRemessa = new TComboBox(pr, QStringLiteral("CMB_TipoRemessa"));
    CMB_TipoRemessa->SetStyle(csDropDownList);
    linha(gr, 8, pr, QStringLiteral("Tipo Remessa"), CMB_TipoRemessa);
    CMB_TipoRemessa->OnChange = Handler(this, &TF_ParametrosCobrancaDetalhe::CMB_TipoRemessaChange);
    btnDiretorio->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::btnDiretorioClick);
    DBEAutoTextoRemessa->OnExit = Handler(this, &TF_ParametrosCobrancaDetalhe::DBEAutoTextoRemessaExit);
    connectHandler(DBCHK_GerarRemessaNFE, &QAbstractButton::toggled, this,
                   [this](bool marcado) { GBX_Remessa->SetEnabled(marcado); });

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
    DBEContaCreditoRetorno = Campo(pt, QStringLiteral("DBEContaCreditoRetorno"), ds, QStringLiteral("NUMERO_CONTA_CREDITO"));
    DBTContaCreditoRetorno = Campo(pt, QStringLiteral("DBTContaCreditoRetorno"), ds, QStringLiteral("NOME_CONTA_CREDITO"), true);
    linha(gt, 4, pt, QStringLiteral("Conta Crédito"), DBEContaCreditoRetorno, DBTContaCreditoRetorno);
    ckbValidaExtensaoRetorno = caixa(pt, QStringLiteral("ckbValidaExtensaoRetorno"),
                                     QStringLiteral("Validar Prefixo e Extensão do Arquivo"),
                                     QStringLiteral("VALIDA_PREFIXO_EXT_RETORNO"));
    grpValidaExtensaoRetorno = new TGroupBox(pt, QStringLiteral("grpValidaExtensaoRetorno"), QString());
    {
        auto *gv = new QGridLayout(grpValidaExtensaoRetorno);
        DBEPrefixoRetorno = Campo(grpValidaExtensaoRetorno, QStringLiteral("DBEPrefixoRetorno"), ds, QStringLiteral("PREFIXO_RETORNO"));
        DBEExtensaoRetorno = Campo(grpValidaExtensaoRetorno, QStringLiteral("DBEExtensaoRetorno"), ds, QStringLiteral("EXTENSAO_RETORNO"));
        linha(gv, 0, grpValidaExtensaoRetorno, QStringLiteral("Prefixo"), DBEPrefixoRetorno);
        linha(gv, 1, grpValidaExtensaoRetorno, QStringLiteral("Extensão"), DBEExtensaoRetorno);
    }
    gt->addWidget(ckbValidaExtensaoRetorno, 5, 0, 1, 3);
    gt->addWidget(grpValidaExtensaoRetorno, 6, 0, 1, 3);
    // The user's click only; opening a record sets the group from the record (FormShow).
    connectHandler(ckbValidaExtensaoRetorno, &QAbstractButton::clicked, this, [this] {
        if (Registro()->FieldByName(QStringLiteral("DATA_HOMOLOGACAO"))->IsNull())
            grpValidaExtensaoRetorno->SetEnabled(ckbValidaExtensaoRetorno->isChecked());
    });
    DBEContaCreditoRetorno->OnExit = Handler(this, &TF_ParametrosCobrancaDetalhe::DBEContaCreditoRetornoExit);

    // Lookups of the code fields: the chosen code goes into the field and the field's exit check runs.
    auto pesquisa = [this](QWidget *pai, QGridLayout *g, int l, const QString &nome, TDBEdit *edit, const QString &sql,
                           int resultado, int busca, int operador) {
        auto *b = new TSpeedButton(pai, nome, QStringLiteral("..."));
        g->addWidget(b, l, 3);
        edit->SetLookupButton(b);  // F3
        b->OnClick = [this, edit, sql, resultado, busca, operador](TObject *) {
            TDataSet *r = Registro();
            if (!r->Active() || !edit->isEnabled())
                return;
            if (!F_PesquisaGlobal5)
                F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
            const QVariant escolhido = F_PesquisaGlobal5->Open(sql, resultado, busca, operador, pgWordSearch);
            if (escolhido.isNull() || !escolhido.isValid())
                return;
            if (!(r->State() == dsEdit || r->State() == dsInsert))
                r->Edit();
            r->FieldByName(edit->DataField())->SetAsString(escolhido.toString());
            if (edit->OnExit)
                edit->OnExit(edit);
        };
        return b;
    };
    B_Especie = pesquisa(pc, gc, 4, QStringLiteral("B_Especie"), DBEEspecie,
                         QStringLiteral("SELECT descricao AS \"Descrição\", sequencial_especie_titulo AS \"Código\""
                                        " FROM erp_fin.especie_titulo"), 2, 1, 1);
    B_ContaContabil = pesquisa(pc, gc, 5, QStringLiteral("B_ContaContabil"), DBEContaContabil,
                               QStringLiteral("SELECT e.descricao AS \"Descrição\", e.codigo_empenho AS \"Código\""
                                              " FROM erp_ger.empenho e WHERE e.ativo = 1 AND e.tipo_empenho_financeiro = 1"
                                              " AND (coalesce((SELECT max(plano_contas_unificado) FROM erp.config_erp), 0) <> 1"
                                              "      OR EXISTS (SELECT 1 FROM erp_fis.conta_contabil c WHERE c.conta = e.codigo_empenho"
                                              "                 AND erp_fis.pkg_conta_contabil__possui_filhos(c.codigo_conta_contabil) = 0))"),
                               2, 1, 1);
    B_InstrucaoRegistro = pesquisa(pc, gc, 6, QStringLiteral("B_InstrucaoRegistro"), DBEInstrucaoRegistro,
                                   QStringLiteral("SELECT descricao AS \"Descrição\", codigo_instrucao_cobranca AS \"Código\""
                                                  " FROM erp_fin.instrucao_cobranca WHERE gera_remessa = 1"), 2, 2, 1);
    B_AutoTextoRemessa = pesquisa(GBX_Remessa, grem, 0, QStringLiteral("B_AutoTextoRemessa"), DBEAutoTextoRemessa,
                                  QStringLiteral("SELECT id_auto_texto AS \"Código\", nome AS \"Descrição\", assunto AS \"Assunto\""
                                                 " FROM erp.auto_texto ORDER BY id_auto_texto"), 1, 2, 2);
    B_UF = pesquisa(pben, gben, 3, QStringLiteral("B_UF"), DBEUF,
                    QStringLiteral("SELECT uf AS \"Código\", nome AS \"Descrição\" FROM erp_mat.estado"), 1, 2, 1);
    B_CEP = pesquisa(pben, gben, 4, QStringLiteral("B_CEP"), DBECEP,
                     QStringLiteral("SELECT c.cep AS \"CEP\", c.logradouro AS \"Logradouro\", ci.descricao AS \"Cidade\","
                                    " ci.uf AS \"Estado\" FROM erp_fin.cep c JOIN erp_fin.cidade ci ON ci.id_cidade = c.codigo_cidade"),
                     1, 3, 1);
    B_ContaCreditoRetorno = new TSpeedButton(pt, QStringLiteral("B_ContaCreditoRetorno"), QStringLiteral("..."));
    gt->addWidget(B_ContaCreditoRetorno, 4, 3);
    B_ContaCreditoRetorno->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::B_ContaCreditoRetornoClick);
    DBEContaCreditoRetorno->SetLookupButton(B_ContaCreditoRetorno);  // F3

    m_liquidacao = std::make_unique<TQuery>(QStringLiteral("Q_Liquidacao_Carteira"));
    Q_Liquidacao_Carteira = m_liquidacao.get();
    Q_Liquidacao_Carteira->SQL.SetText(QStringLiteral(
        "SELECT r.id_conta_corrente_retorno, r.sequencial_conta_corrente, r.criterio_carteira, r.codigo_carteira_banco,"
        " r.codigo_carteira, c.descricao AS desc_carteira, r.codigo_tipo_baixa, tb.descricao AS desc_tipo_baixa,"
        " r.sequencial_conta_liquidacao, cl.numero_conta, cl.nome AS desc_conta, r.codigo_historico_bancario,"
        " h.descricao AS desc_historico"
        " FROM erp_fin.conta_corrente_retorno r"
        " JOIN erp_fin.carteira c ON c.codigo_carteira = r.codigo_carteira"
        " JOIN erp_fin.tipo_baixa tb ON tb.codigo_tipo_baixa = r.codigo_tipo_baixa"
        " JOIN erp_fin.historico_bancario h ON h.codigo_historico_bancario = r.codigo_historico_bancario"
        " JOIN erp_fin.conta_corrente cl ON cl.sequencial_conta_corrente = r.sequencial_conta_liquidacao"
        " WHERE r.sequencial_conta_corrente = :SEQUENCIAL_CONTA_CORRENTE ORDER BY r.id_conta_corrente_retorno"));
    m_updLiquidacao = std::make_unique<TUpdateSQL>();
    m_updLiquidacao->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.conta_corrente_retorno (id_conta_corrente_retorno, sequencial_conta_corrente, criterio_carteira,"
        " codigo_carteira_banco, codigo_carteira, codigo_tipo_baixa, sequencial_conta_liquidacao, codigo_historico_bancario)"
        " VALUES (:ID_CONTA_CORRENTE_RETORNO, :SEQUENCIAL_CONTA_CORRENTE, :CRITERIO_CARTEIRA, :CODIGO_CARTEIRA_BANCO,"
        " :CODIGO_CARTEIRA, :CODIGO_TIPO_BAIXA, :SEQUENCIAL_CONTA_LIQUIDACAO, :CODIGO_HISTORICO_BANCARIO)"));
    m_updLiquidacao->DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_fin.conta_corrente_retorno WHERE id_conta_corrente_retorno = :OLD_ID_CONTA_CORRENTE_RETORNO"));
    Q_Liquidacao_Carteira->SetCachedUpdates(true);
    Q_Liquidacao_Carteira->SetUpdateObject(m_updLiquidacao.get());
    m_dsLiquidacao = std::make_unique<TDataSource>();
    m_dsLiquidacao->SetDataSet(Q_Liquidacao_Carteira);
    auto *grupoLiq = new TGroupBox(pt, QStringLiteral("GBX_ParametrosLiquidacao"), QStringLiteral("Parâmetros Liquidação por Carteira"));
    auto *gl = new QGridLayout(grupoLiq);
    CXG_ParametrosLiquidacao = new TDBGrid(grupoLiq, QStringLiteral("CXG_ParametrosLiquidacao"));
    CXG_ParametrosLiquidacao->SetDataSource(m_dsLiquidacao.get());
    CXG_ParametrosLiquidacao->AddColumn(QStringLiteral("CRITERIO_CARTEIRA"), QStringLiteral("Critério"));
    CXG_ParametrosLiquidacao->AddColumn(QStringLiteral("CODIGO_CARTEIRA_BANCO"), QStringLiteral("Carteira Banco"));
    CXG_ParametrosLiquidacao->AddColumn(QStringLiteral("CODIGO_CARTEIRA"), QStringLiteral("Carteira"));
    CXG_ParametrosLiquidacao->AddColumn(QStringLiteral("DESC_CARTEIRA"), QStringLiteral("Descrição"));
    CXG_ParametrosLiquidacao->AddColumn(QStringLiteral("CODIGO_TIPO_BAIXA"), QStringLiteral("Tipo Baixa"));
    CXG_ParametrosLiquidacao->AddColumn(QStringLiteral("DESC_TIPO_BAIXA"), QStringLiteral("Descrição"));
    CXG_ParametrosLiquidacao->AddColumn(QStringLiteral("NUMERO_CONTA"), QStringLiteral("Conta Corrente"));
    CXG_ParametrosLiquidacao->AddColumn(QStringLiteral("DESC_CONTA"), QStringLiteral("Descrição"));
    CXG_ParametrosLiquidacao->AddColumn(QStringLiteral("CODIGO_HISTORICO_BANCARIO"), QStringLiteral("Histórico"));
    CXG_ParametrosLiquidacao->AddColumn(QStringLiteral("DESC_HISTORICO"), QStringLiteral("Descrição"));
    B_AddParamsLiqCarteira = new TSpeedButton(grupoLiq, QStringLiteral("B_AddParamsLiqCarteira"), QStringLiteral("+"));
    B_RemoveParamsLiqCarteira = new TSpeedButton(grupoLiq, QStringLiteral("B_RemoveParamsLiqCarteira"), QStringLiteral("-"));
    gl->addWidget(CXG_ParametrosLiquidacao, 0, 0, 2, 1);
    gl->addWidget(B_AddParamsLiqCarteira, 0, 1);
    gl->addWidget(B_RemoveParamsLiqCarteira, 1, 1);
    gt->addWidget(grupoLiq, 2, 0, 1, 3);

    m_caucionada = std::make_unique<TQuery>(QStringLiteral("Q_ContaCarteiraCaucionada"));
    Q_ContaCarteiraCaucionada = m_caucionada.get();
    Q_ContaCarteiraCaucionada->SQL.SetText(QStringLiteral(
        "SELECT id_conta_carteira_caucionada, sequencial_conta_corrente, numero_carteira, dias_credito"
        " FROM erp_fin.conta_carteira_caucionada WHERE sequencial_conta_corrente = :SEQUENCIAL_CONTA_CORRENTE"
        " ORDER BY id_conta_carteira_caucionada"));
    m_updCaucionada = std::make_unique<TUpdateSQL>();
    m_updCaucionada->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.conta_carteira_caucionada (id_conta_carteira_caucionada, sequencial_conta_corrente,"
        " numero_carteira, dias_credito) VALUES (:ID_CONTA_CARTEIRA_CAUCIONADA, :SEQUENCIAL_CONTA_CORRENTE,"
        " :NUMERO_CARTEIRA, :DIAS_CREDITO)"));
    m_updCaucionada->ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_fin.conta_carteira_caucionada SET numero_carteira = :NUMERO_CARTEIRA, dias_credito = :DIAS_CREDITO"
        " WHERE id_conta_carteira_caucionada = :OLD_ID_CONTA_CARTEIRA_CAUCIONADA"));
    m_updCaucionada->DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_fin.conta_carteira_caucionada WHERE id_conta_carteira_caucionada = :OLD_ID_CONTA_CARTEIRA_CAUCIONADA"));
    Q_ContaCarteiraCaucionada->SetCachedUpdates(true);
    Q_ContaCarteiraCaucionada->SetUpdateObject(m_updCaucionada.get());
    m_dsCaucionada = std::make_unique<TDataSource>();
    m_dsCaucionada->SetDataSet(Q_ContaCarteiraCaucionada);
    auto *grupoCau = new TGroupBox(pt, QStringLiteral("GBX_CobrancaCaucionada"), QString());
    auto *gcau = new QGridLayout(grupoCau);
    DBCHK_CobrancaCaucioada = caixa(grupoCau, QStringLiteral("DBCHK_CobrancaCaucioada"), QStringLiteral("Cobrança Caucionada"), QStringLiteral("COBRANCA_CAUCIONADA"));
    CXDBRDG_TipoCobrancaCaucionada = Opcoes(grupoCau, QStringLiteral("CXDBRDG_TipoCobrancaCaucionada"), QStringLiteral("Tipo Cobrança"), ds,
                                            QStringLiteral("TIPO_COBRANCA_CAUCIONADA"),
                                            {QStringLiteral("Por Conta"), QStringLiteral("Por Carteira")},
                                            {QStringLiteral("C"), QStringLiteral("A")});
    DBE_DiasCobrancaCaucionada = Campo(grupoCau, QStringLiteral("DBE_DiasCobrancaCaucionada"), ds, QStringLiteral("DIAS_CREDITO_CAUCIONADA"));
    CXG_CobrancaCaucionada = new TDBGrid(grupoCau, QStringLiteral("CXG_CobrancaCaucionada"));
    CXG_CobrancaCaucionada->SetDataSource(m_dsCaucionada.get());
    CXG_CobrancaCaucionada->AddColumn(QStringLiteral("NUMERO_CARTEIRA"), QStringLiteral("Carteira"));
    CXG_CobrancaCaucionada->AddColumn(QStringLiteral("DIAS_CREDITO"), QStringLiteral("Dias"));
    B_AddParamsCobCaucionada = new TSpeedButton(grupoCau, QStringLiteral("B_AddParamsCobCaucionada"), QStringLiteral("+"));
    B_RemoveParamsCobCaucionada = new TSpeedButton(grupoCau, QStringLiteral("B_RemoveParamsCobCaucionada"), QStringLiteral("-"));
    gcau->addWidget(DBCHK_CobrancaCaucioada, 0, 0);
    gcau->addWidget(CXDBRDG_TipoCobrancaCaucionada, 0, 1);
    gcau->addWidget(new TLabel(grupoCau, {}, QStringLiteral("Dias")), 0, 2);
    gcau->addWidget(DBE_DiasCobrancaCaucionada, 0, 3);
    gcau->addWidget(CXG_CobrancaCaucionada, 1, 0, 2, 4);
    gcau->addWidget(B_AddParamsCobCaucionada, 1, 4);
    gcau->addWidget(B_RemoveParamsCobCaucionada, 2, 4);
    gt->addWidget(grupoCau, 3, 0, 1, 3);

    Q_Liquidacao_Carteira->BeforePost = [this](TDataSet *d) { Q_Liquidacao_CarteiraBeforePost(d); };
    Q_Liquidacao_Carteira->AfterPost = [](TDataSet *d) {
        d->ApplyUpdates();
        d->CommitUpdates();
    };
    Q_Liquidacao_Carteira->AfterDelete = Q_Liquidacao_Carteira->AfterPost;
    Q_ContaCarteiraCaucionada->BeforePost = [this](TDataSet *d) { Q_ContaCarteiraCaucionadaBeforePost(d); };
    Q_ContaCarteiraCaucionada->AfterPost = Q_Liquidacao_Carteira->AfterPost;
    Q_ContaCarteiraCaucionada->AfterDelete = Q_Liquidacao_Carteira->AfterPost;
    connectHandler(DBCHK_CobrancaCaucioada, &QAbstractButton::toggled, this,
                   [this] { DBCHK_CobrancaCaucioadaClick(DBCHK_CobrancaCaucioada); });
    CXDBRDG_TipoCobrancaCaucionada->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::DBCHK_CobrancaCaucioadaClick);
    B_AddParamsLiqCarteira->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::B_AddParamsLiqCarteiraClick);
    B_RemoveParamsLiqCarteira->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::B_RemoveParamsLiqCarteiraClick);
    B_PesquisaLiquidacao = new TSpeedButton(grupoLiq, QStringLiteral("B_PesquisaLiquidacao"), QStringLiteral("..."));
    gl->addWidget(B_PesquisaLiquidacao, 2, 1);
    B_PesquisaLiquidacao->OnClick = [this](TObject *) { PesquisaColunaRetorno(CXG_ParametrosLiquidacao); };
    B_PesquisaCaucionada = new TSpeedButton(grupoCau, QStringLiteral("B_PesquisaCaucionada"), QStringLiteral("..."));
    gcau->addWidget(B_PesquisaCaucionada, 3, 4);
    B_PesquisaCaucionada->OnClick = [this](TObject *) { PesquisaColunaRetorno(CXG_CobrancaCaucionada); };
    for (TDBGrid *g : {CXG_ParametrosLiquidacao, CXG_CobrancaCaucionada})
        g->OnKeyDown = [this, g](TObject *, WORD &key, TShiftState) {
            if (key == VK_F3) {
                key = 0;
                PesquisaColunaRetorno(g);
            }
        };
    B_AddParamsCobCaucionada->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::B_AddParamsCobCaucionadaClick);
    B_RemoveParamsCobCaucionada->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::B_RemoveParamsCobCaucionadaClick);

    // --- Homologação ---
    auto *gh = new QVBoxLayout(TBS_Homolog);
    auto passo = [this](QWidget *pai, const QString &nome, int n) {
        auto *b = new TSpeedButton(pai, nome);
        b->Tag = n;
        b->setToolTip(QStringLiteral("Passo %1 concluído com sucesso!").arg(n));
        return b;
    };
    GBX_HomologSync = new TGroupBox(TBS_Homolog, QStringLiteral("GBX_HomologSync"),
                                    QStringLiteral("Passo 1 - Sincronizar Conta Corrente e Convênio PlugBoleto"));
    auto *g1 = new QHBoxLayout(GBX_HomologSync);
    B_Sync = new TSpeedButton(GBX_HomologSync, QStringLiteral("B_Sync"), QStringLiteral("Sincronizar"));
    B_Sync->setToolTip(QStringLiteral("Sincronizar Conta Corrente e Convênio com o PlugBoleto"));
    B_P1 = passo(GBX_HomologSync, QStringLiteral("B_P1"), 1);
    DBTUsuarioSync = Texto(GBX_HomologSync, QStringLiteral("DBTUsuarioSync"), ds, QStringLiteral("USUARIO_SINCRONIZACAO"));
    DBTDataSync = Texto(GBX_HomologSync, QStringLiteral("DBTDataSync"), ds, QStringLiteral("DATA_SINCRONIZACAO"));
    DBTArquivoSync = Texto(GBX_HomologSync, QStringLiteral("DBTArquivoSync"), ds, QStringLiteral("NOME_ARQUIVO_SYNC"));
    g1->addWidget(B_Sync);
    Mostra(g1, GBX_HomologSync, QStringLiteral("Usuário"), DBTUsuarioSync);
    Mostra(g1, GBX_HomologSync, QStringLiteral("Data"), DBTDataSync);
    Mostra(g1, GBX_HomologSync, QStringLiteral("Arquivo"), DBTArquivoSync);
    g1->addStretch();
    g1->addWidget(B_P1);
    gh->addWidget(GBX_HomologSync);
    GBX_HomologGerarBoletos = new TGroupBox(TBS_Homolog, QStringLiteral("GBX_HomologGerarBoletos"), QStringLiteral("Passo 2 - Gerar Boletos"));
    auto *g2 = new QHBoxLayout(GBX_HomologGerarBoletos);
    B_GerarBoletos = new TSpeedButton(GBX_HomologGerarBoletos, QStringLiteral("B_GerarBoletos"), QStringLiteral("Gerar Boletos"));
    B_P2 = passo(GBX_HomologGerarBoletos, QStringLiteral("B_P2"), 2);
    EDT_SalvarBoletosEm = new TEdit(GBX_HomologGerarBoletos, QStringLiteral("EDT_SalvarBoletosEm"));
    EDT_SalvarBoletosEm->setMinimumWidth(240);
    B_SalvarBoletosEm = new TSpeedButton(GBX_HomologGerarBoletos, QStringLiteral("B_SalvarBoletosEm"), QStringLiteral("..."));
    g2->addWidget(new TLabel(GBX_HomologGerarBoletos, {}, QStringLiteral("Salvar Em")));
    g2->addWidget(EDT_SalvarBoletosEm);
    g2->addWidget(B_SalvarBoletosEm);
    g2->addWidget(B_GerarBoletos);
    g2->addStretch();
    g2->addWidget(B_P2);
    gh->addWidget(GBX_HomologGerarBoletos);
    GBX_HomologBoletosGerados = new TGroupBox(TBS_Homolog, QStringLiteral("GBX_HomologBoletosGerados"), QStringLiteral("Boletos Gerados"));
    auto *gbg = new QHBoxLayout(GBX_HomologBoletosGerados);
    m_boletosHomolog = std::make_unique<TQuery>(QStringLiteral("Q_BoletosHomolog"));
    Q_BoletosHomolog = m_boletosHomolog.get();
    Q_BoletosHomolog->SQL.SetText(QStringLiteral(
        "SELECT codigo_empresa, sequencial_titulo_receber, id_especie_cobranca, numero_titulo, codigo_cliente, data_vencimento,"
        " valor, data_emissao, usuario_criacao, id_integracao_plugboleto"
        " FROM erp_fin.titulo_receber"
        " WHERE codigo_empresa = :EMPRESA AND homologacao = 1 AND id_especie_cobranca = :ID_ESPECIE_COBRANCA"
        "   AND coalesce(seq_conta_correspondente, sequencial_conta_corrente) = :CONTA"
        " ORDER BY numero_titulo"));
    Q_BoletosHomolog->AfterOpen = [this](TDataSet *) {
        Q_BoletosHomolog->FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    m_dsBoletosHomolog = std::make_unique<TDataSource>();
    m_dsBoletosHomolog->SetDataSet(Q_BoletosHomolog);
    CXG_BoletosHomolog = new TDBGrid(GBX_HomologBoletosGerados, QStringLiteral("CXG_BoletosHomolog"));
    CXG_BoletosHomolog->SetDataSource(m_dsBoletosHomolog.get());
    CXG_BoletosHomolog->SetReadOnly(true);
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"CODIGO_EMPRESA", "Empresa"}, {"SEQUENCIAL_TITULO_RECEBER", "Chave"}, {"ID_ESPECIE_COBRANCA", "Esp"},
             {"NUMERO_TITULO", "Número"}, {"CODIGO_CLIENTE", "Favorecido"}, {"DATA_VENCIMENTO", "Vencimento"},
             {"VALOR", "Valor"}, {"DATA_EMISSAO", "Criação"}, {"USUARIO_CRIACAO", "Usuário"}})
        CXG_BoletosHomolog->AddColumn(QLatin1String(campo), QString::fromUtf8(titulo));
    B_VisualizaBoleto = new TSpeedButton(GBX_HomologBoletosGerados, QStringLiteral("B_VisualizaBoleto"), QStringLiteral("Visualizar"));
    B_VisualizaBoleto->setToolTip(QStringLiteral("Visualizar Boleto"));
    B_DetalhesBoletoGerado = new TSpeedButton(GBX_HomologBoletosGerados, QStringLiteral("B_DetalhesBoletoGerado"), QStringLiteral("Detalhes"));
    B_DetalhesBoletoGerado->setToolTip(QStringLiteral("Detalhes do Título"));
    gbg->addWidget(CXG_BoletosHomolog, 1);
    {
        auto *botoes = new QVBoxLayout;
        botoes->addWidget(B_VisualizaBoleto);
        botoes->addWidget(B_DetalhesBoletoGerado);
        botoes->addStretch(1);
        gbg->addLayout(botoes);
    }
    gh->addWidget(GBX_HomologBoletosGerados, 1);
    PGC_Homolog = new TPageControl(TBS_Homolog, QStringLiteral("PGC_Homolog"));
    TBS_HomologGerarRemessa = new TTabSheet(PGC_Homolog, QStringLiteral("TBS_HomologGerarRemessa"), QStringLiteral("Passo 3 - Gerar Remessa"));
    TBS_HomologProcessarRetorno = new TTabSheet(PGC_Homolog, QStringLiteral("TBS_HomologProcessarRetorno"), QStringLiteral("Passo 4 - Processar Retorno"));
    TBS_HomologFinalizar = new TTabSheet(PGC_Homolog, QStringLiteral("TBS_HomologFinalizar"), QStringLiteral("Passo 5 - Finalizar Homologação"));
    auto *g3 = new QHBoxLayout(TBS_HomologGerarRemessa);
    // The chosen remittance's number (its key is SEQUENCIAL_REMESSA).
    DBENumeroRemessa = Campo(TBS_HomologGerarRemessa, QStringLiteral("DBENumeroRemessa"), ds, QStringLiteral("NUMERO_REMESSA"), true);
    SpdB_GerarRemessa = new TSpeedButton(TBS_HomologGerarRemessa, QStringLiteral("SpdB_GerarRemessa"), QStringLiteral("Remessa"));
    B_P3 = passo(TBS_HomologGerarRemessa, QStringLiteral("B_P3"), 3);
    g3->addWidget(new TLabel(TBS_HomologGerarRemessa, {}, QStringLiteral("Número Remessa")));
    g3->addWidget(DBENumeroRemessa);
    g3->addWidget(SpdB_GerarRemessa);
    DBTArquivoRemessaGerado = Texto(TBS_HomologGerarRemessa, QStringLiteral("DBTArquivoRemessaGerado"), ds, QStringLiteral("NOME_ARQUIVO_REMESSA"));
    DBTDataRemessa = Texto(TBS_HomologGerarRemessa, QStringLiteral("DBTDataRemessa"), ds, QStringLiteral("DATA_REMESSA"));
    DBTUsuarioRemessa = Texto(TBS_HomologGerarRemessa, QStringLiteral("DBTUsuarioRemessa"), ds, QStringLiteral("USUARIO_REMESSA"));
    Mostra(g3, TBS_HomologGerarRemessa, QStringLiteral("Arquivo"), DBTArquivoRemessaGerado);
    Mostra(g3, TBS_HomologGerarRemessa, QStringLiteral("Ultima Data Geração"), DBTDataRemessa);
    Mostra(g3, TBS_HomologGerarRemessa, QStringLiteral("Usuário"), DBTUsuarioRemessa);
    g3->addStretch();
    g3->addWidget(B_P3);
    auto *g4v0 = new QVBoxLayout(TBS_HomologProcessarRetorno);
    auto *g4 = new QHBoxLayout;
    SpdB_ProcessarRetorno = new TSpeedButton(TBS_HomologProcessarRetorno, QStringLiteral("SpdB_ProcessarRetorno"), QStringLiteral("Retorno"));
    B_P4 = passo(TBS_HomologProcessarRetorno, QStringLiteral("B_P4"), 4);
    B_ProcessarRetorno = new TSpeedButton(TBS_HomologProcessarRetorno, QStringLiteral("B_ProcessarRetorno"),
                                          QStringLiteral("Processar Retorno"));
    g4->addWidget(SpdB_ProcessarRetorno);
    g4->addWidget(B_ProcessarRetorno);
    DBTRetorno = Texto(TBS_HomologProcessarRetorno, QStringLiteral("DBTRetorno"), ds, QStringLiteral("SEQUENCIAL_RETORNO"));
    DBTArquivoRetorno = Texto(TBS_HomologProcessarRetorno, QStringLiteral("DBTArquivoRetorno"), ds, QStringLiteral("NOME_ARQUIVO_RETORNO"));
    DBTDataRetorno = Texto(TBS_HomologProcessarRetorno, QStringLiteral("DBTDataRetorno"), ds, QStringLiteral("DATA_RETORNO"));
    Mostra(g4, TBS_HomologProcessarRetorno, QStringLiteral("Nº Retorno"), DBTRetorno);
    Mostra(g4, TBS_HomologProcessarRetorno, QStringLiteral("Nome do Arquivo"), DBTArquivoRetorno);
    Mostra(g4, TBS_HomologProcessarRetorno, QStringLiteral("Data"), DBTDataRetorno);
    g4->addStretch();
    g4->addWidget(B_P4);
    m_linhasRetorno = std::make_unique<TQuery>(QStringLiteral("Q_ProcessaRetorno"));
    Q_ProcessaRetorno = m_linhasRetorno.get();
    Q_ProcessaRetorno->SQL.SetText(QStringLiteral(
        "SELECT a.sequencial_titulo_receber, a.numero_titulo,"
        "       CASE a.conciliado WHEN 'S' THEN 'Sim' WHEN 'N' THEN 'Não' END AS desc_conciliado,"
        "       a.numero_conta_corrente, a.numero_agencia, a.nosso_numero, t.codigo_cliente, c.razao_social,"
        "       a.codigo_ocorrencia, a.descricao_ocorrencia, a.carteira_titulo,"
        "       CASE a.situacao WHEN 'O' THEN 'OK' WHEN 'R' THEN 'REJEITADO' END AS desc_situacao,"
        "       cc.layout_remessa, cc.layout_retorno"
        "  FROM erp_fin.arquivo_retorno a"
        "  LEFT JOIN erp_fin.conta_corrente cc ON cc.sequencial_conta_corrente = a.sequencial_conta_corrente"
        "  LEFT JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = a.sequencial_titulo_receber"
        "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = t.codigo_cliente"
        " WHERE a.sequencial_retorno = :SEQUENCIAL_RETORNO"
        " ORDER BY a.id_arquivo_retorno"));
    m_dsLinhasRetorno = std::make_unique<TDataSource>();
    m_dsLinhasRetorno->SetDataSet(Q_ProcessaRetorno);
    CXG_ProcessaRetorno = new TDBGrid(TBS_HomologProcessarRetorno, QStringLiteral("CXG_ProcessaRetorno"));
    CXG_ProcessaRetorno->SetDataSource(m_dsLinhasRetorno.get());
    CXG_ProcessaRetorno->SetReadOnly(true);
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"SEQUENCIAL_TITULO_RECEBER", "Chave Título"}, {"NUMERO_TITULO", "Número Título"}, {"DESC_CONCILIADO", "Conciliado"},
             {"NUMERO_CONTA_CORRENTE", "Conta Corrente"}, {"NUMERO_AGENCIA", "Agência"}, {"NOSSO_NUMERO", "Nosso Número"},
             {"CODIGO_CLIENTE", "Cliente"}, {"RAZAO_SOCIAL", "Razão Social"}, {"CODIGO_OCORRENCIA", "Ocorrência"},
             {"DESCRICAO_OCORRENCIA", "Descrição Ocorrência"}, {"CARTEIRA_TITULO", "Carteira Título"}})
        CXG_ProcessaRetorno->AddColumn(QLatin1String(campo), QString::fromUtf8(titulo));
    auto *g4v = new QVBoxLayout;
    g4v->addLayout(g4);
    g4v->addWidget(CXG_ProcessaRetorno, 1);
    g4v0->addLayout(g4v);
    auto *g5 = new QVBoxLayout(TBS_HomologFinalizar);
    GBX_Termo = new TGroupBox(TBS_HomologFinalizar, QStringLiteral("GBX_Termo"), QStringLiteral("Termo de Responsabilidade"));
    auto *gt5 = new QVBoxLayout(GBX_Termo);
    CHK_Termo = caixa(GBX_Termo, QStringLiteral("CHK_Termo"),
                                QStringLiteral("Concordo que conferi atentamente todas as informações dessa tela, executei os Passos de 1 "
                                               "a 5 da Homologação e obtive o retorno  da validação bem sucedida do Banco."), QStringLiteral("TERMO_RESPONSABILIDADE"));
    gt5->addWidget(CHK_Termo);
    auto *gt5b = new QHBoxLayout;
    DBTUsuarioTermo = Texto(GBX_Termo, QStringLiteral("DBTUsuarioTermo"), ds, QStringLiteral("USUARIO_TERMO"));
    DBTDataTermo = Texto(GBX_Termo, QStringLiteral("DBTDataTermo"), ds, QStringLiteral("DATA_TERMO"));
    Mostra(gt5b, GBX_Termo, QStringLiteral("Usuário"), DBTUsuarioTermo);
    Mostra(gt5b, GBX_Termo, QStringLiteral("Data"), DBTDataTermo);
    gt5b->addStretch();
    gt5->addLayout(gt5b);
    GBX_Finalizar = new TGroupBox(TBS_HomologFinalizar, QStringLiteral("GBX_Finalizar"), QStringLiteral("Finalizar"));
    auto *gf = new QHBoxLayout(GBX_Finalizar);
    B_FinalizarHomolog = new TSpeedButton(GBX_Finalizar, QStringLiteral("B_FinalizarHomolog"), QStringLiteral("Finalizar Homologação"));
    gf->addWidget(B_FinalizarHomolog);
    DBTDataHomolog = Texto(GBX_Finalizar, QStringLiteral("DBTDataHomolog"), ds, QStringLiteral("DATA_HOMOLOG"));
    DBTUsuarioHomolog = Texto(GBX_Finalizar, QStringLiteral("DBTUsuarioHomolog"), ds, QStringLiteral("USUARIO_HOMOLOG"));
    Mostra(gf, GBX_Finalizar, QStringLiteral("Data"), DBTDataHomolog);
    Mostra(gf, GBX_Finalizar, QStringLiteral("Usuário"), DBTUsuarioHomolog);
    gf->addStretch();
    g5->addWidget(GBX_Termo);
    g5->addWidget(GBX_Finalizar);
    gh->addWidget(PGC_Homolog, 1);
    B_SalvarBoletosEm->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::B_SalvarBoletosEmClick);
    B_VisualizaBoleto->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::B_VisualizaBoletoClick);
    B_DetalhesBoletoGerado->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::B_DetalhesBoletoGeradoClick);

    B_P1->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::B_P1Click);
    B_P2->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::B_P2Click);
    B_P3->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::B_P3Click);
    B_P4->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::B_P4Click);
    B_ProcessarRetorno->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::B_ProcessarRetornoClick);
    // The user's click only: loading the record's value into the box records nothing.
    connectHandler(CHK_Termo, &QAbstractButton::clicked, this, [this] { CHK_TermoClick(CHK_Termo); });
    B_FinalizarHomolog->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::B_FinalizarHomologClick);
    for (TSpeedButton *b : {B_Sync, B_GerarBoletos, SpdB_GerarRemessa, SpdB_ProcessarRetorno})
        b->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::AcaoHomologacaoClick);
    for (TDBText *t : {DBTArquivoSync, DBTArquivoRemessaGerado}) {
        t->setCursor(Qt::PointingHandCursor);
        t->setToolTip(QStringLiteral("Abrir o arquivo"));
    }
    DBTArquivoSync->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::DBTArquivoSyncClick);
    DBTArquivoRemessaGerado->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::DBTArquivoRemessaGeradoClick);

    FirstTabField = EDT_ContaCorrente;
    EDT_ContaCorrente->OnExit = Handler(this, &TF_ParametrosCobrancaDetalhe::EDT_ContaCorrenteExit);
    B_ContaCorrente->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::B_ContaCorrenteClick);
    DBCMB_TipoConta->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::DBCMB_TipoContaChange);
    CXRDG_CNAB->OnClick = Handler(this, &TF_ParametrosCobrancaDetalhe::DBCMB_TipoContaChange);
    DBEEspecie->OnExit = Handler(this, &TF_ParametrosCobrancaDetalhe::DBEEspecieExit);
    DBEContaContabil->OnExit = Handler(this, &TF_ParametrosCobrancaDetalhe::DBEContaContabilExit);
    DBEInstrucaoRegistro->OnExit = Handler(this, &TF_ParametrosCobrancaDetalhe::DBEInstrucaoRegistroExit);
    CXDBSPE_DiasProtesto->OnExit = Handler(this, &TF_ParametrosCobrancaDetalhe::DiasExit);
    CXDBSPE_DiasDevolucao->OnExit = Handler(this, &TF_ParametrosCobrancaDetalhe::DiasExit);
    cxDiasVencimento->OnExit = Handler(this, &TF_ParametrosCobrancaDetalhe::DiasExit);
    DBEInicioFaixa->OnEnter = Handler(this, &TF_ParametrosCobrancaDetalhe::DBEInicioFaixaEnter);
    DBEInicioFaixa->OnExit = Handler(this, &TF_ParametrosCobrancaDetalhe::DBEInicioFaixaExit);
    PGC_Main->OnChange = Handler(this, &TF_ParametrosCobrancaDetalhe::PGC_MainChange);
}

TF_ParametrosCobrancaDetalhe::~TF_ParametrosCobrancaDetalhe()
{
    CXG_ParametrosLiquidacao->SetDataSource(nullptr);
    CXG_CobrancaCaucionada->SetDataSource(nullptr);
}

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
    m_padroesBanco.clear();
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
            CMB_TipoRemessa->SetEnabled(false);
        }
    }
    ValidaCamposEssenciais = false;
    GBX_Beneficiario->SetEnabled(r->FieldByName(QStringLiteral("IMPRIME_ENDERECO_CEDENTE"))->AsInteger() == 1);
    DBCHK_ImprimeSacadorAvalistaClick(nullptr);
    grpValidaExtensaoRetorno->SetEnabled(r->FieldByName(QStringLiteral("VALIDA_PREFIXO_EXT_RETORNO"))->AsInteger() == 1);
    DBCMB_TipoContaChange(nullptr);
    DBCHK_CobrancaCaucioadaClick(DBCHK_CobrancaCaucioada);
    GBX_Remessa->SetEnabled(DBCHK_GerarRemessaNFE->isChecked());
    if (r->State() == dsEdit)
        AtualizaBotoesPassos();
}

void TF_ParametrosCobrancaDetalhe::LimpaCabecalhoConta(bool focaConta)
{
    EDT_ContaCorrente->Clear();
    for (TLabel *l : {LBL_NomeConta, LBL_Banco, LBL_Agencia, LBL_Digito})
        l->SetCaption(QString());
    LBL_SemRegraBoleto->SetVisible(false);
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
    const QString semRegra = erp::boleto::MotivoBancoSemRegraBoleto(v("CODIGO_BANCO"));
    LBL_SemRegraBoleto->SetCaption(semRegra);
    LBL_SemRegraBoleto->SetVisible(!semRegra.isEmpty());
    const bool bancoDoBrasil = FCodigoBanco == 1;
    LBL_DiasVencimento->SetVisible(bancoDoBrasil);
    cxDiasVencimento->SetVisible(bancoDoBrasil);
}

void TF_ParametrosCobrancaDetalhe::FormClose(TObject *Sender, TCloseAction &Action)
{
    TDataSet *r = Registro();
    if (r && r->Active() && r->State() == dsEdit && !m_padroesBanco.isEmpty()) {
        bool soPadroes = true;
        for (TField *campo : r->Fields) {
            if (campo->IsBlob() ? campo->Modified() : VarToStr(campo->Value()) != VarToStr(campo->OldValue()))
                soPadroes = soPadroes && !campo->IsBlob() && m_padroesBanco.value(campo->FieldName()) == VarToStr(campo->Value())
                            && m_padroesBanco.contains(campo->FieldName());
        }
        if (soPadroes)
            r->Cancel();
    }
    TF_DetailGrid5::FormClose(Sender, Action);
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
        if (campo->AsString().isEmpty() && (primeiro || !banco.isEmpty())) {
            campo->SetAsString(banco);
            m_padroesBanco.insert(campo->FieldName(), VarToStr(campo->Value()));
        }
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
        B_ContaCorrenteClick(B_ContaCorrente);
        return;
    }
    FContaDuplicada = false;
    FSequencialCC = q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat();
    FContaValida = true;
    CarregaPadroesBanco(FSequencialCC);
    ExibeContaCorrente(FSequencialCC);
    B_Novo->SetEnabled(true);
}

void TF_ParametrosCobrancaDetalhe::B_ContaCorrenteClick(TObject *)
{
    QString sql = QStringLiteral(
        "SELECT cc.codigo_banco AS \"Banco\", cc.numero_conta AS \"Número Conta\", cc.digito AS \"Digito\","
        " cc.nome AS \"Nome\", cc.sequencial_conta_corrente AS \"ID\","
        " CASE cc.tipo_remessa WHEN 'PM' THEN 'PlugBoleto Manual' WHEN 'PA' THEN 'PlugBoleto Automático'"
        " ELSE 'Brumalis Manual' END AS \"Tipo Remessa\""
        " FROM erp_fin.conta_corrente cc WHERE cc.ativa = 'S' AND cc.codigo_empresa = :EMPRESA");
    TValoresParametros parametros{{QStringLiteral("EMPRESA"), m_lista->EmpresaSelecionada()}};
    if (FContaDuplicada) {
        sql += QStringLiteral(" AND cc.numero_conta = :NUMERO");
        parametros.append({QStringLiteral("NUMERO"), EDT_ContaCorrente->Text().trimmed()});
    }
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhida = F_PesquisaGlobal5->Open(sql, 5, 2, 1, pgWordSearch, QString(), parametros);
    if (escolhida.isNull() || !escolhida.isValid()) {
        EDT_ContaCorrente->SetText(QStringLiteral(" "));
        LBL_Banco->SetCaption(QString());
        LBL_Agencia->SetCaption(QString());
        LBL_SemRegraBoleto->SetVisible(false);
        B_Novo->SetEnabled(false);
        return;
    }
    FContaDuplicada = false;
    FSequencialCC = escolhida.toDouble();
    FContaValida = true;
    ExibeContaCorrente(FSequencialCC);
    CarregaPadroesBanco(FSequencialCC);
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
    q.SQL.SetText(QStringLiteral(
        "SELECT e.descricao, e.ativo, e.tipo_empenho_financeiro,"
        "       coalesce((SELECT max(plano_contas_unificado) FROM erp.config_erp), 0) AS unificado,"
        "       EXISTS (SELECT 1 FROM erp_fis.conta_contabil c WHERE c.conta = e.codigo_empenho"
        "               AND erp_fis.pkg_conta_contabil__possui_filhos(c.codigo_conta_contabil) = 0) AS conta_analitica"
        "  FROM (SELECT 1) um LEFT JOIN erp_ger.empenho e ON e.codigo_empenho::text = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(valor);
    q.Open();
    const bool existe = !q.FieldByName(QStringLiteral("DESCRICAO"))->IsNull() || !q.FieldByName(QStringLiteral("ATIVO"))->IsNull();
    descricao->SetValue(existe ? q.FieldByName(QStringLiteral("DESCRICAO"))->Value() : QVariant());
    const bool ativo = existe && q.FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 1;
    const bool financeiro = existe && q.FieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO"))->AsInteger() == 1;
    QString mensagem;
    if (q.FieldByName(QStringLiteral("UNIFICADO"))->AsInteger() == 1) {
        // Unified chart: the code is a ledger account, and only one without child accounts.
        if (!existe || !q.FieldByName(QStringLiteral("CONTA_ANALITICA"))->AsBoolean())
            mensagem = QStringLiteral("Conta Contábil não permitida!");
        else if (!ativo)
            mensagem = QStringLiteral("Conta Contábil Desativada!");
        else if (!financeiro)
            mensagem = QStringLiteral("Conta Contábil não ativada para Financeiro!");
    } else if (!ativo) {
        mensagem = QStringLiteral("Empenho Desativado!");
    } else if (!financeiro) {
        mensagem = QStringLiteral("Empenho não ativado para Financeiro!");
    }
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
    if (pagina == TBS_Retorno)
        AbreGradesRetorno();
    if (pagina == TBS_Homolog) {
        TDataSet *r = Registro();
        if (Valor("HOMOLOGADA") != 1 && (r->State() == dsEdit || r->State() == dsInsert) && r->Modified())
            SalvaEEdita();
        FBadSync = r->FieldByName(QStringLiteral("DATA_SINCRONIZACAO"))->IsNull();
        if (FSequencialCC > 0)
            AbreBoletosHomolog();
        AbreLinhasRetorno();
        PGC_Homolog->SetActivePage(TBS_HomologGerarRemessa);
        AtualizaBotoesPassos();
    }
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

// ---- homologation workflow ---------------------------------------------------------------------

int TF_ParametrosCobrancaDetalhe::Valor(const char *campo) const
{
    return Registro()->FieldByName(QLatin1String(campo))->AsInteger();
}

void TF_ParametrosCobrancaDetalhe::SalvaEEdita()
{
    TDataSet *r = Registro();
    if (!(r->State() == dsEdit || r->State() == dsInsert))
        r->Edit();
    Grava();
    if (r->State() != dsEdit)
        r->Edit();
}

bool TF_ParametrosCobrancaDetalhe::TipoRemessaApi() const
{
    const QString tipo = Registro()->FieldByName(QStringLiteral("TIPO_REMESSA"))->AsString();
    return tipo == QLatin1String("PM") || tipo == QLatin1String("PA");
}

void TF_ParametrosCobrancaDetalhe::MarcaPasso(int Passo, const QString &Modo)
{
    TDataSet *r = Registro();
    if (!(r->State() == dsEdit || r->State() == dsInsert))
        return;
    const QString n = QString::number(Passo);
    if (Modo == QLatin1String("C")) {
        r->FieldByName(QStringLiteral("PASSO") + n)->SetAsInteger(1);
        r->FieldByName(QStringLiteral("USUARIO_PASSO") + n)->SetAsString(UsuarioAtual());
        r->FieldByName(QStringLiteral("DATA_PASSO") + n)->SetAsDateTime(Now());
    } else {
        r->FieldByName(QStringLiteral("PASSO") + n)->SetAsInteger(0);
        r->FieldByName(QStringLiteral("USUARIO_PASSO") + n)->Clear();
        r->FieldByName(QStringLiteral("DATA_PASSO") + n)->Clear();
    }
    SalvaEEdita();
}

void TF_ParametrosCobrancaDetalhe::AlternaPasso(int Passo)
{
    m_lista->VerificaMensagemGerarObservacaoPadraoVariaveis = false;
    const char *campos[] = {"", "PASSO1", "PASSO2", "PASSO3", "PASSO4", "PASSO5"};
    MarcaPasso(Passo, Valor(campos[Passo]) != 0 ? QStringLiteral("D") : QStringLiteral("C"));
    AtualizaBotoesPassos();
}

bool TF_ParametrosCobrancaDetalhe::PassoLiberado(int Passo) const
{
    if (Valor("HOMOLOGADA") != 0)
        return false;
    const bool api = TipoRemessaApi();
    switch (Passo) {
    case 1: return api && Valor("PASSO1") == 0 && Valor("PASSO2") == 0;
    case 2: return (api ? Valor("PASSO1") == 1 : true) && Valor("PASSO3") == 0;
    case 3: return Valor("PASSO2") == 1 && Valor("PASSO4") == 0;
    case 4: return Valor("PASSO3") == 1 && Valor("PASSO5") == 0;
    default: return false;
    }
}

bool TF_ParametrosCobrancaDetalhe::PassosConcluidos() const
{
    const bool passos = (TipoRemessaApi() ? Valor("PASSO1") == 1 : true) && Valor("PASSO2") == 1 &&
                        Valor("PASSO3") == 1 && Valor("PASSO4") == 1;
    return passos && Valor("HOMOLOGADA") == 0;
}

bool TF_ParametrosCobrancaDetalhe::PodeFinalizarHomologacao() const
{
    TDataSet *r = Registro();
    if (Valor("HOMOLOGADA") != 0) {
        if (Usuario_admin)
            return true;
        TQuery q(QStringLiteral("Q_TitulosReais"));
        q.SQL.SetText(QStringLiteral(
            "SELECT count(*) AS \"N\" FROM erp_fin.titulo_receber WHERE id_especie_cobranca = :ESPECIE"
            " AND sequencial_conta_corrente = :CONTA AND homologacao = 0"));
        q.ParamByName(QStringLiteral("ESPECIE"))->SetAsLargeInt(r->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsLargeInt());
        q.ParamByName(QStringLiteral("CONTA"))->SetAsLargeInt(r->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsLargeInt());
        q.Open();
        return q.FieldByName(QStringLiteral("N"))->AsInteger() == 0;
    }
    const bool passos = (TipoRemessaApi() ? Valor("PASSO1") == 1 : true) && Valor("PASSO2") == 1 &&
                        Valor("PASSO3") == 1 && Valor("PASSO4") == 1;
    return passos && Valor("TERMO_RESPONSABILIDADE") == 1;
}

void TF_ParametrosCobrancaDetalhe::AtualizaBotoesPassos()
{
    const bool homologada = Valor("HOMOLOGADA") == 1;
    const bool api = TipoRemessaApi();
    B_Sync->SetEnabled(api && Valor("PASSO1") == 0 && Valor("PASSO2") == 0 && !homologada);
    B_P1->SetEnabled(PassoLiberado(1) || (api && Valor("PASSO1") == 1 && Valor("PASSO2") == 0 && !homologada));
    for (TSpeedButton *b : {B_P2, B_P3, B_P4})
        b->SetEnabled(PassoLiberado(b->Tag));
    for (TSpeedButton *b : {B_P1, B_P2, B_P3, B_P4}) {
        const bool feito = Valor(QStringLiteral("PASSO%1").arg(b->Tag).toLatin1().constData()) == 1;
        b->SetCaption(feito ? QStringLiteral("Desfazer") : QStringLiteral("Concluir"));
        b->setToolTip(feito ? QStringLiteral("Desfazer passo %1.").arg(b->Tag)
                            : QStringLiteral("Passo %1 concluído com sucesso!").arg(b->Tag));
    }
    B_GerarBoletos->SetEnabled(!homologada && Valor("PASSO2") == 0 && Valor("PASSO3") == 0);
    B_ProcessarRetorno->SetEnabled(!homologada && Valor("PASSO3") == 1 && Valor("PASSO4") == 0);
    CHK_Termo->SetEnabled(Valor("PASSO4") == 1 && !homologada);
    GBX_Finalizar->SetEnabled(Valor("TERMO_RESPONSABILIDADE") == 1 || homologada);
    B_FinalizarHomolog->SetEnabled(PodeFinalizarHomologacao());
    B_FinalizarHomolog->SetCaption(homologada ? QStringLiteral("Desfazer Homologação") : QStringLiteral("Finalizar Homologação"));
}

void TF_ParametrosCobrancaDetalhe::B_P1Click(TObject *)
{
    if (FBadSync && Valor("PASSO1") == 0 &&
        MessageDlg(QStringLiteral("O Primeiro Passo não foi concluído com sucesso! Deseja mesmo continuar?"), mtWarning,
                   {mbYes, mbNo}) != mrYes)
        Abort();
    AlternaPasso(1);
}

void TF_ParametrosCobrancaDetalhe::B_P2Click(TObject *) { AlternaPasso(2); }

void TF_ParametrosCobrancaDetalhe::B_P3Click(TObject *)
{
    if (Registro()->FieldByName(QStringLiteral("SEQUENCIAL_REMESSA"))->AsString().trimmed().isEmpty() && Valor("PASSO3") == 0) {
        MessageDlg(QStringLiteral("Por Favor, informe o Número da Remessa!"), mtWarning, {mbOK});
        if (DBENumeroRemessa->isEnabled() && DBENumeroRemessa->isVisible())
            DBENumeroRemessa->SetFocus();
        Abort();
    }
    AlternaPasso(3);
}

void TF_ParametrosCobrancaDetalhe::B_P4Click(TObject *) { AlternaPasso(4); }

void TF_ParametrosCobrancaDetalhe::GravaTermoResponsabilidade(bool Aceito)
{
    TDataSet *r = Registro();
    SalvaEEdita();
    auto campo = [r](const char *c) { return r->FieldByName(QLatin1String(c)); };
    if (Aceito) {
        campo("PASSO5")->SetAsInteger(1);
        campo("USUARIO_PASSO5")->SetAsString(UsuarioAtual());
        campo("DATA_PASSO5")->SetAsDateTime(Now());
        campo("TERMO_RESPONSABILIDADE")->SetAsInteger(1);
        campo("DATA_TERMO")->SetAsDateTime(Now());
        campo("USUARIO_TERMO")->SetAsString(UsuarioAtual());
    } else {
        campo("PASSO5")->SetAsInteger(0);
        campo("TERMO_RESPONSABILIDADE")->SetAsInteger(0);
        for (const char *c : {"USUARIO_PASSO5", "DATA_PASSO5", "DATA_TERMO", "USUARIO_TERMO"})
            campo(c)->Clear();
    }
    SalvaEEdita();
}

void TF_ParametrosCobrancaDetalhe::CHK_TermoClick(TObject *)
{
    GravaTermoResponsabilidade(CHK_Termo->isChecked());
    AtualizaBotoesPassos();
}

void TF_ParametrosCobrancaDetalhe::GravaHomologacao(int Homologada)
{
    TDataSet *r = Registro();
    SalvaEEdita();
    if (Homologada == 1) {
        r->FieldByName(QStringLiteral("HOMOLOGADA"))->SetAsInteger(1);
        r->FieldByName(QStringLiteral("USUARIO_HOMOLOG"))->SetAsString(UsuarioAtual());
        r->FieldByName(QStringLiteral("DATA_HOMOLOG"))->SetAsDateTime(Now());
        SalvaEEdita();
    } else {
        r->FieldByName(QStringLiteral("HOMOLOGADA"))->SetAsInteger(0);
        r->FieldByName(QStringLiteral("USUARIO_HOMOLOG"))->Clear();
        r->FieldByName(QStringLiteral("DATA_HOMOLOG"))->Clear();
        r->FieldByName(QStringLiteral("TERMO_RESPONSABILIDADE"))->SetAsInteger(0);
        SalvaEEdita();
        GravaTermoResponsabilidade(false);
    }
    AtualizaSituacaoHomologacao(Homologada, r->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsFloat(),
                                r->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat());
}

void TF_ParametrosCobrancaDetalhe::AtualizaSituacaoHomologacao(int Homologada, double IdEspecieCobranca,
                                                               double SequencialContaCorrente)
{
    TQuery q(QStringLiteral("Q_SituacaoHomologacao"));
    q.SQL.SetText(QStringLiteral(
        "SELECT homologado FROM erp_fin.homologacao_boleto WHERE sequencial_conta_corrente = :CONTA"
        " AND id_especie_cobranca = :ESPECIE ORDER BY id_homologacao_boleto LIMIT 1"));
    q.ParamByName(QStringLiteral("CONTA"))->SetAsFloat(SequencialContaCorrente);
    q.ParamByName(QStringLiteral("ESPECIE"))->SetAsFloat(IdEspecieCobranca);
    q.Open();
    if (!q.IsEmpty() && !q.Fields[0]->IsNull() && q.Fields[0]->AsInteger() == Homologada)
        return;
    TQuery p(QStringLiteral("Q_AtualizaHomologacaoBoleto"));
    p.SQL.SetText(QStringLiteral("SELECT erp_fin.pkg_parametros_cobranca__pr_atualizahomologacaoboleto(CAST(:CONTA AS integer),"
                                 " CAST(:ESPECIE AS integer), CAST(:HOMOLOGADA AS integer))"));
    p.ParamByName(QStringLiteral("CONTA"))->SetAsFloat(SequencialContaCorrente);
    p.ParamByName(QStringLiteral("ESPECIE"))->SetAsFloat(IdEspecieCobranca);
    p.ParamByName(QStringLiteral("HOMOLOGADA"))->SetAsInteger(Homologada);
    p.Open();
}

void TF_ParametrosCobrancaDetalhe::ExcluiTitulosHomologacao(double SequencialContaCorrente)
{
    TTransactionScope escopo(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    TQuery q(QStringLiteral("Q_ExcluiTitulosHomologacao"));
    q.SQL.SetText(QStringLiteral("SELECT erp_fin.pkg_parametros_cobranca__excluititulohomolog(CAST(:CONTA AS integer), CAST(:ESPECIE AS integer))"));
    q.ParamByName(QStringLiteral("CONTA"))->SetAsFloat(SequencialContaCorrente);
    q.ParamByName(QStringLiteral("ESPECIE"))->SetAsLargeInt(Registro()->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsLargeInt());
    q.Open();
    escopo.Commit();
}

void TF_ParametrosCobrancaDetalhe::B_ExcluirTitulosClick(TObject *)
{
    TDataSet *r = Registro();
    TQuery q(QStringLiteral("Q_BoletosHomolog"));
    q.SQL.SetText(QStringLiteral(
        "SELECT count(*) AS \"N\" FROM erp_fin.titulo_receber WHERE sequencial_conta_corrente = :CONTA"
        " AND id_especie_cobranca = :ESPECIE AND homologacao = 1"));
    q.ParamByName(QStringLiteral("CONTA"))->SetAsLargeInt(r->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsLargeInt());
    q.ParamByName(QStringLiteral("ESPECIE"))->SetAsLargeInt(r->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsLargeInt());
    q.Open();
    if (q.FieldByName(QStringLiteral("N"))->AsInteger() == 0)
        return;
    HomologacaoServicos().RemoveInstrucoesRemessa(r->FieldByName(QStringLiteral("SEQUENCIAL_REMESSA"))->AsLargeInt());
    ExcluiTitulosHomologacao(r->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat());
}

void TF_ParametrosCobrancaDetalhe::B_FinalizarHomologClick(TObject *)
{
    m_lista->VerificaMensagemGerarObservacaoPadraoVariaveis = false;
    SituacaoHomolocacao = Valor("HOMOLOGADA") != 0;
    struct Fim {
        TF_ParametrosCobrancaDetalhe *d;
        ~Fim() { d->SituacaoHomolocacao = false; }
    } fim{this};
    SalvaEEdita();
    F_Login_Homologacao = CreateForm<TF_Login_Homologacao>(this);
    struct Libera {
        ~Libera()
        {
            if (F_Login_Homologacao)
                F_Login_Homologacao->Free();
            F_Login_Homologacao = nullptr;
        }
    } libera;
    if (F_Login_Homologacao->ShowModal() == mrOk) {
        if (Valor("HOMOLOGADA") == 0) {
            GravaHomologacao(1);
            if (Valor("PASSO5") == 0)
                MarcaPasso(5, QStringLiteral("C"));
            B_ExcluirTitulosClick(B_FinalizarHomolog);
        } else {
            GravaHomologacao(0);
        }
    }
    SalvaEEdita();
    const bool homologada = Valor("HOMOLOGADA") == 1;
    for (QWidget *w : findChildren<QWidget *>())
        if (auto *c = dynamic_cast<TDBFieldControl *>(w))
            if (c != static_cast<TDBFieldControl *>(CHK_Termo))
                c->SetReadOnly(homologada);
    AtualizaBotoesPassos();
}

void TF_ParametrosCobrancaDetalhe::AcaoHomologacaoClick(TObject *Sender)
{
    const qint64 registro = Registro()->FieldByName(QStringLiteral("SEQUENCIAL_PARAMETRO_COBRANCA"))->AsLargeInt();
    THomologacaoServicos &s = HomologacaoServicos();
    if (Sender == B_Sync) {
        FBadSync = true;
        s.SincronizaConta(registro);
        FBadSync = false;
        ReleColunasServicos();
        if (Valor("PASSO1") == 0)
            B_P1->Click();
    } else if (Sender == B_GerarBoletos) {
        const QString pasta = EDT_SalvarBoletosEm->Text().trimmed();
        if (pasta.isEmpty() || !QDir(pasta).exists()) {
            MessageBox(QStringLiteral("Caminho para salvar boletos vazio ou não existente. Por Favor, Verifique."),
                       QStringLiteral(".::Atenção::."), MB_OK | MB_ICONWARNING);
            Abort();
        }
        Q_BoletosHomolog->Close();
        try {
            s.GeraTitulosHomologacao(registro);
            s.GeraBoletosHomologacao(registro);
        } catch (...) {
            AbreBoletosHomolog();
            throw;
        }
        AbreBoletosHomolog();
        SalvaBoletosHomologacao();
    } else if (Sender == SpdB_GerarRemessa) {
        if (!TipoRemessaApi()) {
            PesquisaRemessaHomologacao();
            return;
        }
        s.GeraRemessaHomologacao(registro);
        ReleColunasServicos();
    } else if (Sender == SpdB_ProcessarRetorno) {
        if (!TipoRemessaApi()) {
            PesquisaRetornoHomologacao();
            return;
        }
        s.ImportaRetornoHomologacao(registro);
        ReleColunasServicos();
    }
}

void TF_ParametrosCobrancaDetalhe::AbreBoletosHomolog()
{
    Q_BoletosHomolog->Close();
    Q_BoletosHomolog->ParamByName(QStringLiteral("EMPRESA"))->SetAsVariant(m_lista->EmpresaSelecionada());
    Q_BoletosHomolog->ParamByName(QStringLiteral("ID_ESPECIE_COBRANCA"))
        ->SetAsVariant(Registro()->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsVariant());
    Q_BoletosHomolog->ParamByName(QStringLiteral("CONTA"))->SetAsFloat(FSequencialCC);
    Q_BoletosHomolog->Open();
}

void TF_ParametrosCobrancaDetalhe::B_SalvarBoletosEmClick(TObject *)
{
    TSaveDialog dialogo(this);
    dialogo.Filter = QStringLiteral("PDF|*.pdf");
    dialogo.DefaultExt = QStringLiteral("pdf");
    dialogo.FileName = QStringLiteral("boletosHomolog.pdf");
    if (!dialogo.Execute())
        return;
    const QString pasta = QFileInfo(dialogo.FileName).absolutePath();
    EDT_SalvarBoletosEm->SetText(pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/'));
}

void TF_ParametrosCobrancaDetalhe::SalvaBoletosHomologacao()
{
    const QString pasta = EDT_SalvarBoletosEm->Text().trimmed();
    QList<qint64> titulos;
    for (Q_BoletosHomolog->First(); !Q_BoletosHomolog->Eof(); Q_BoletosHomolog->Next())
        titulos << Q_BoletosHomolog->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsLargeInt();
    Q_BoletosHomolog->First();
    const int total = int(titulos.size());
    const QString data = FormatDateTime(QStringLiteral("dd/mm/yyyy"), Date()).replace(QLatin1Char('/'), QLatin1Char('-'));
    try {
        int n = 0;
        for (qint64 titulo : std::as_const(titulos)) {
            TQuery q(QStringLiteral("Q_BoletoArmazenado"));
            q.SQL.SetText(QStringLiteral("SELECT boleto_impresso FROM erp_fin.titulo_receber_boleto"
                                         " WHERE sequencial_titulo_receber = :TITULO AND boleto_impresso IS NOT NULL"
                                         " ORDER BY id_titulo_receber_boleto"));
            q.ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(titulo);
            q.Open();
            for (; !q.Eof(); q.Next()) {
                ++n;
                QFile f(QDir(pasta).filePath(QStringLiteral("boletoHomolog_%1-%2_%3.pdf").arg(n).arg(total).arg(data)));
                const QByteArray pdf = q.Fields[0]->AsBytes();
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(pdf) != pdf.size())
                    throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(f.fileName()));
            }
        }
    } catch (...) {
        MessageDlg(QStringLiteral("Boletos salvos em: ") + pasta, mtInformation, {mbOK});
        throw;
    }
    MessageDlg(QStringLiteral("Boletos salvos em: ") + pasta, mtInformation, {mbOK});
}

void TF_ParametrosCobrancaDetalhe::B_VisualizaBoletoClick(TObject *)
{
    const bool temTitulo = Q_BoletosHomolog->Active() && !Q_BoletosHomolog->IsEmpty();
    const qint64 titulo = temTitulo ? Q_BoletosHomolog->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsLargeInt() : 0;
    if (!temTitulo || !erp::boleto::ImprimeBoletoGerado(titulo, true)) {
        MessageDlg(QStringLiteral("Não existem boletos para serem visualizados."), mtError, {mbOK});
        Abort();
    }
}

void TF_ParametrosCobrancaDetalhe::B_DetalhesBoletoGeradoClick(TObject *)
{
    if (!Q_BoletosHomolog->Active() || Q_BoletosHomolog->IsEmpty())
        return;
    TF_Titulo_Receber_Novo *titulos = CreateForm<TF_Titulo_Receber_Novo>(this);
    struct Libera {
        TF_Titulo_Receber_Novo *f;
        ~Libera() { f->Free(); }
    } libera{titulos};
    TQuery *q = titulos->Q_Titulo_Receber;
    q->Close();
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(m_lista->EmpresaSelecionada());
    q->ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(Q_BoletosHomolog->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsLargeInt());
    for (const char *p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q->ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("S"));
    q->Open();
    // Only to look at: the detail opens without editing.
    titulos->consulta = true;
    titulos->ConsultaParametrosCobranca = true;
    titulos->B_Altera->Click();
}

void TF_ParametrosCobrancaDetalhe::B_ProcessarRetornoClick(TObject *)
{
    TDataSet *r = Registro();
    const qint64 retorno = r->FieldByName(QStringLiteral("SEQUENCIAL_RETORNO"))->AsLargeInt();
    // A return whose file was imported.
    TQuery a(QStringLiteral("Q_ValidaArquivoRetorno"));
    a.SQL.SetText(QStringLiteral("SELECT nome_arquivo FROM erp_fin.retorno WHERE sequencial_retorno = :RETORNO"));
    a.ParamByName(QStringLiteral("RETORNO"))->SetAsLargeInt(retorno);
    a.Open();
    const QString arquivo = a.IsEmpty() ? QString() : a.Fields[0]->AsString().trimmed();
    if (arquivo.isEmpty() || arquivo == QLatin1String(".")) {
        MessageDlg(QStringLiteral("É necessário importar o arquivo de retorno para processar. Por Favor, Verifique!"), mtWarning,
                   {mbOK});
        Abort();
    }
    if (MessageBox(QStringLiteral("Deseja realmente processar os títulos importados?"),
                   QStringLiteral(".:: Confirmar Processamento do Retorno ::."), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    TQuery n(QStringLiteral("Q_ProcessaRetorno"));
    n.SQL.SetText(QStringLiteral("SELECT count(*) FROM erp_fin.arquivo_retorno WHERE sequencial_retorno = :RETORNO"));
    n.ParamByName(QStringLiteral("RETORNO"))->SetAsLargeInt(retorno);
    n.Open();
    if (n.Fields[0]->AsInteger() == 0) {
        MessageBox(QStringLiteral("Não existe nenhum título importado para processar o retorno.\r\rImporte algum \"arquivo retorno\" "
                                  "para poder processá-lo !"),
                   QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        Abort();
    }
    cobranca::TContaRetorno conta;
    conta.Retorno = retorno;
    conta.Conta = qint64(FSequencialCC);
    conta.Banco = int(FCodigoBanco);
    conta.Empresa = r->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    const cobranca::TResultadoRetorno res = cobranca::ProcessaRetornoHomologacao(conta);
    if (res.JaProcessado) {
        MessageBox(QStringLiteral("Este retorno já foi processado: nenhum título foi baixado novamente."),
                   QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        B_ProcessarRetorno->SetEnabled(false);
        return;
    }
    if (res.ComplementoInvalido) {
        MessageDlg(QStringLiteral("Erro na Formatação do Tipo do Complemento da Instrução de Código %1! Por favor, verifique o "
                                  "Cadastro! ")
                       .arg(res.InstrucaoComplemento),
                   mtError, {mbOK});
        Abort();
    }
    if (res.Inconsistencias > 0) {
        MessageBox(QStringLiteral("Existe %1 linha(s) com inconsistência no Retorno.\rAcerte essas inconsistências e tente processar "
                                  "novamente.")
                       .arg(res.Inconsistencias),
                   QStringLiteral(".:: Inconsistências no Processamento de Retorno ::."), MB_OK | MB_ICONWARNING);
        return;
    }
    B_ProcessarRetorno->SetEnabled(false);
    MessageBox(QStringLiteral("Processamento concluído!\rForam processadas %1 linhas.").arg(res.Processadas),
               QStringLiteral(".:: Confirma Processamento Retorno ::."), MB_OK | MB_ICONINFORMATION);
    B_P4->SetEnabled(PassoLiberado(4));
}

namespace {
// Remittances of an account and company that the regular processing sent: generated, sent, a
// file name holding digits and at least one title instruction in it.
QString RemessasHomologaveis(qint64 conta, qint64 empresa)
{
    return QStringLiteral("FROM erp_fin.remessa r WHERE r.sequencial_conta_corrente = %1 AND r.codigo_empresa = %2"
                          " AND r.situacao = 'G' AND r.data_envio IS NOT NULL"
                          " AND regexp_replace(coalesce(r.nome_arquivo, ''), '[^0-9]', '', 'g') <> ''"
                          " AND EXISTS (SELECT 1 FROM erp_fin.instrucao_titulo i WHERE i.sequencial_remessa = r.sequencial_remessa)")
        .arg(conta)
        .arg(empresa);
}
}  // namespace

void TF_ParametrosCobrancaDetalhe::PesquisaRemessaHomologacao()
{
    TDataSet *r = Registro();
    const qint64 empresa = r->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT r.sequencial_remessa AS \"Remessa\", r.numero_remessa AS \"Número Remessa\","
                       " r.data_envio AS \"Data Envio\", r.usuario AS \"Usuário\" ") +
            RemessasHomologaveis(qint64(FSequencialCC), empresa) + QStringLiteral(" ORDER BY r.data_envio DESC, r.numero_remessa DESC"),
        1, 2, 1, pgWordSearch);
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    EscolheRemessaHomologacao(escolhido);
}

void TF_ParametrosCobrancaDetalhe::EscolheRemessaHomologacao(const QVariant &sequencialRemessa)
{
    TDataSet *r = Registro();
    if (!(r->State() == dsEdit || r->State() == dsInsert))
        r->Edit();
    const QStringList colunas = {QStringLiteral("SEQUENCIAL_REMESSA"), QStringLiteral("DATA_REMESSA"), QStringLiteral("USUARIO_REMESSA"),
                                 QStringLiteral("NOME_ARQUIVO_REMESSA")};
    auto limpa = [&] {
        for (const QString &c : colunas)
            r->FieldByName(c)->Clear();
        r->FieldByName(QStringLiteral("NUMERO_REMESSA"))->Clear();
    };
    if (sequencialRemessa.toString().trimmed().isEmpty()) {
        limpa();
        return;
    }
    TQuery q(QStringLiteral("Q_RemessaHomologacao"));
    q.SQL.SetText(QStringLiteral("SELECT r.sequencial_remessa, r.data_envio, r.usuario, r.nome_arquivo, r.numero_remessa ") +
                  RemessasHomologaveis(qint64(FSequencialCC), r->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt()) +
                  QStringLiteral(" AND r.sequencial_remessa = :REMESSA"));
    q.ParamByName(QStringLiteral("REMESSA"))->SetAsLargeInt(sequencialRemessa.toLongLong());
    q.Open();
    if (q.IsEmpty()) {
        limpa();
        MessageDlg(QStringLiteral("Remessa não encontrada para a conta informada! Por favor, verifique!"), mtError, {mbOK});
        Abort();
    }
    for (int i = 0; i < colunas.size(); ++i)
        r->FieldByName(colunas.at(i))->SetValue(q.Fields[i]->Value());
    r->FieldByName(QStringLiteral("NUMERO_REMESSA"))->SetValue(q.Fields[4]->Value());
    SalvaEEdita();
}

void TF_ParametrosCobrancaDetalhe::PesquisaRetornoHomologacao()
{
    TDataSet *r = Registro();
    const qint64 empresa = r->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT rt.sequencial_retorno AS \"Número Retorno\", rt.data AS \"Data\" FROM erp_fin.retorno rt"
                       " WHERE rt.codigo_empresa = %1 AND regexp_replace(coalesce(rt.nome_arquivo, ''), '[^0-9]', '', 'g') <> ''"
                       " AND EXISTS (SELECT 1 FROM erp_fin.arquivo_retorno a WHERE a.sequencial_retorno = rt.sequencial_retorno"
                       "             AND a.sequencial_conta_corrente = %2)"
                       " GROUP BY rt.sequencial_retorno, rt.data ORDER BY rt.data DESC")
            .arg(empresa)
            .arg(qint64(FSequencialCC)),
        1, 1, 1, pgWordSearch);
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    EscolheRetornoHomologacao(escolhido);
}

void TF_ParametrosCobrancaDetalhe::EscolheRetornoHomologacao(const QVariant &sequencialRetorno)
{
    TDataSet *r = Registro();
    if (!(r->State() == dsEdit || r->State() == dsInsert))
        r->Edit();
    const QStringList colunas = {QStringLiteral("SEQUENCIAL_RETORNO"), QStringLiteral("DATA_RETORNO"), QStringLiteral("USUARIO_RETORNO"),
                                 QStringLiteral("NOME_ARQUIVO_RETORNO")};
    auto limpa = [&] {
        for (const QString &c : colunas)
            r->FieldByName(c)->Clear();
    };
    if (sequencialRetorno.toString().trimmed().isEmpty()) {
        limpa();
        AbreLinhasRetorno();
        return;
    }
    // Any account: the key names the return; its file name must hold digits.
    TQuery q(QStringLiteral("Q_RetornoHomologacao"));
    q.SQL.SetText(QStringLiteral("SELECT sequencial_retorno, data, nome_arquivo FROM erp_fin.retorno"
                                 " WHERE sequencial_retorno = :RETORNO"
                                 " AND regexp_replace(coalesce(nome_arquivo, ''), '[^0-9]', '', 'g') <> ''"));
    q.ParamByName(QStringLiteral("RETORNO"))->SetAsLargeInt(sequencialRetorno.toLongLong());
    q.Open();
    if (q.IsEmpty()) {
        limpa();
        MessageDlg(QStringLiteral("Retorno não encontrado para a conta informada! Por favor, verifique!"), mtError, {mbOK});
        Abort();
    }
    r->FieldByName(colunas.at(0))->SetValue(q.Fields[0]->Value());
    r->FieldByName(colunas.at(1))->SetValue(q.Fields[1]->Value());
    r->FieldByName(colunas.at(2))->SetAsString(UsuarioAtual());
    r->FieldByName(colunas.at(3))->SetValue(q.Fields[2]->Value());
    SalvaEEdita();
    AbreLinhasRetorno();
}

void TF_ParametrosCobrancaDetalhe::AbreLinhasRetorno()
{
    Q_ProcessaRetorno->Close();
    Q_ProcessaRetorno->ParamByName(QStringLiteral("SEQUENCIAL_RETORNO"))
        ->SetAsVariant(Registro()->FieldByName(QStringLiteral("SEQUENCIAL_RETORNO"))->AsVariant());
    Q_ProcessaRetorno->Open();
}

void TF_ParametrosCobrancaDetalhe::ReleColunasServicos()
{
    static const char *const colunas[] = {
        "ID_CONTA_PLUGBOLETO", "ID_CONVENIO_PLUGBOLETO", "USUARIO_SINCRONIZACAO", "DATA_SINCRONIZACAO",
        "NOME_ARQUIVO_SYNC", "ARQUIVO_SYNC", "SEQUENCIAL_REMESSA", "DATA_REMESSA", "USUARIO_REMESSA",
        "NOME_ARQUIVO_REMESSA", "SEQUENCIAL_RETORNO", "DATA_RETORNO", "USUARIO_RETORNO", "NOME_ARQUIVO_RETORNO",
    };
    TDataSet *r = Registro();
    const qint64 registro = r->FieldByName(QStringLiteral("SEQUENCIAL_PARAMETRO_COBRANCA"))->AsLargeInt();
    if (registro == 0)
        return;
    QStringList lista;
    for (const char *c : colunas)
        lista << QString::fromLatin1(c).toLower();
    TQuery q(QStringLiteral("Q_ColunasServicos"));
    q.SQL.SetText(QStringLiteral("SELECT %1 FROM erp_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = :REGISTRO")
                      .arg(lista.join(QStringLiteral(", "))));
    q.ParamByName(QStringLiteral("REGISTRO"))->SetAsLargeInt(registro);
    q.Open();
    if (q.IsEmpty())
        return;
    if (!(r->State() == dsEdit || r->State() == dsInsert))
        r->Edit();
    for (const char *c : colunas) {
        TField *destino = r->FindField(QLatin1String(c));
        TField *origem = q.FieldByName(QLatin1String(c));
        if (destino && destino->Value() != origem->Value())
            destino->SetAsVariant(origem->IsNull() ? QVariant() : origem->Value());
    }
    // The number of the remittance the services tied to the record, as the list shows it.
    if (TField *numero = r->FindField(QStringLiteral("NUMERO_REMESSA"))) {
        TQuery n(QStringLiteral("Q_NumeroRemessa"));
        n.SQL.SetText(QStringLiteral("SELECT numero_remessa FROM erp_fin.remessa WHERE sequencial_remessa = :REMESSA"));
        n.ParamByName(QStringLiteral("REMESSA"))->SetAsVariant(q.FieldByName(QStringLiteral("SEQUENCIAL_REMESSA"))->AsVariant());
        n.Open();
        const QVariant valor = n.IsEmpty() ? QVariant() : n.Fields[0]->Value();
        if (numero->Value() != valor)
            numero->SetAsVariant(valor);
    }
}

// ---- change validation -------------------------------------------------------------------------

QString TF_ParametrosCobrancaDetalhe::RemoveQuebrasLinha(const QString &texto)
{
    QString t = texto;
    t.remove(QStringLiteral("\r\n"));
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    return t;
}

namespace {

struct Comparacao {
    const char *origem;   // column of the register (as the query names it)
    const char *registro; // column of the record; nullptr: the same name
    const char *rotulo;
};

// Two database values: nulls equal, a null and a value differ, numbers by value, texts exactly.
bool Iguais(const TField *a, const QVariant &b, TFieldType tipoB)
{
    const QVariant va = a->Value();
    const bool nullA = va.isNull() || !va.isValid();
    const bool nullB = b.isNull() || !b.isValid();
    if (nullA || nullB)
        return nullA && nullB;
    if (IsNumericType(a->DataType()) || IsNumericType(tipoB) || a->DataType() == ftFMTBcd || tipoB == ftFMTBcd ||
        a->DataType() == ftBCD || tipoB == ftBCD) {
        bool okA = false, okB = false;
        const double da = va.toDouble(&okA), db = b.toDouble(&okB);
        if (okA && okB)
            return da == db;
    }
    return va.toString() == b.toString();
}

}  // namespace

void TF_ParametrosCobrancaDetalhe::Pr_ValidaParametroCobrancaOrigem()
{
    TDataSet *r = Registro();
    if (r->State() != dsEdit)
        return;
    auto recusa = [](const QString &rotulo, const QString &cadastro) {
        MessageBox(QStringLiteral("O Valor antigo do campo \"%1\" dos Parametros de Cobrança está diferente do valor gravado no "
                                  "Cadastro de %2! Favor verificar e corrigir antes de fazer qualquer alteração!")
                       .arg(rotulo, cadastro),
                   QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        Abort();
    };
    auto antigo = [r](const char *c) { return r->FieldByName(QLatin1String(c))->OldValue(); };
    auto compara = [&](TQuery &q, const Comparacao *lista, size_t n, const QString &cadastro) {
        for (size_t i = 0; i < n; ++i) {
            const Comparacao &c = lista[i];
            const char *coluna = c.registro ? c.registro : c.origem;
            TField *origem = q.FieldByName(QLatin1String(c.origem));
            TField *destino = r->FieldByName(QLatin1String(coluna));
            bool igual;
            if (qstrcmp(c.origem, "OBSERVACAO_BOLETO") == 0)
                igual = RemoveQuebrasLinha(origem->AsString()) == RemoveQuebrasLinha(antigo(coluna).toString());
            else if (qstrcmp(c.origem, "UTILIZA_OBSERVACAO_BOLETO") == 0)
                igual = Iguais(origem, antigo("OBSERVACAO_BOLETO").toString().trimmed().isEmpty() ? 0 : 1, ftInteger);
            else
                igual = Iguais(origem, antigo(coluna), destino->DataType());
            if (!igual)
                recusa(QString::fromUtf8(c.rotulo), cadastro);
        }
    };

    static const Comparacao banco[] = {
        {"B_NUMERO_DOCUMENTO_BOLETO", "NUMERO_DOCUMENTO_BOLETO", "Número do Documento"},
        {"B_LOCAL_PAGAMENTO", "LOCAL_PAGAMENTO", "Local de Pagamento"},
        {"B_VERSAO_LEIAUTE_ARQUIVO", "VERSAO_LEIAUTE_ARQUIVO", "Versão Layout Arquivo"},
        {"B_VERSAO_LEIAUTE_LOTE", "VERSAO_LEIAUTE_LOTE", "Versão Layout Lote"},
        {"B_REMESSA_COBRANCA_ELETRONICA", "REMESSA_COBRANCA_ELETRONICA", "Gera Remessa"},
        {"B_RETORNO_COBRANCA_ELETRONICA", "RETORNO_COBRANCA_ELETRONICA", "Processa Retorno"}};
    static const Comparacao conta[] = {
        {"TIPO_COBRANCA", "TIPO_COBRANCA_CONTA", "Tipo Cobrança"},
        {"LAYOUT_REMESSA", nullptr, "Layout Remessa"},
        {"LAYOUT_RETORNO", "LAYOUT_REMESSA", "Padrão CNAB"},
        {"IDENTIFICACAO_EMPRESA", nullptr, "Identificação da Empresa"},
        {"IDENTIFICACAO_EMPRESA_COBRANCA", nullptr, "Identificação Empresa"},
        {"CODIGO_EMPRESA_BANCO", nullptr, "Código Empresa no Banco"},
        {"PREFIXO_BOLETO", "PREFIXO_BOLETO_CONTA", "Prefixo / Código Convênio"},
        {"USO_BANCO_COBRANCA", nullptr, "Uso do Banco"},
        {"ACEITE_COBRANCA", nullptr, "Aceite"},
        {"CIP", nullptr, "CIP"},
        {"POSTO_AGENCIA", nullptr, "Posto Agência"},
        {"LINHA_DIGITAVEL_RECIB_PAGADOR", nullptr, "Imprime Linha Digitável no Recibo do Pagador"},
        {"NOSSO_NUMERO_INI", nullptr, "Nosso Número Início Faixa"},
        {"NOSSO_NUMERO_FIM", nullptr, "Nosso Número Fim Faixa"},
        {"QUANTIDADE_RESTA_MSG", nullptr, "Quantidade para Aviso"},
        {"FLAG_MENSAGEM", nullptr, "Exibir Aviso de Término da Faixa"},
        {"NOSSO_NUMERO_REGRA_PADRAO", nullptr, "Seguir Regra Padrão para Nosso Número"},
        {"CODIGO_CEDENTE", nullptr, "Beneficiário"},
        {"DIGITO_CEDENTE", nullptr, "Dígito do Beneficiário"},
        {"NOME_BENEFICIARIO", nullptr, "Nome do Beneficiário"},
        {"IMPRIME_ENDERECO_CEDENTE", nullptr, "Imprime Endereço do Beneficiário"},
        {"ENDERECO", nullptr, "Endereço do Beneficiário"},
        {"NUMERO", nullptr, "Número Endereço do Beneficiário"},
        {"BAIRRO", nullptr, "Bairro do Beneficiário"},
        {"CIDADE", nullptr, "Cidade do Beneficiário"},
        {"UF", nullptr, "UF do Beneficiário"},
        {"CEP", nullptr, "CEP do Beneficiário"},
        {"IMPRIME_SACADOR_AVALISTA", nullptr, "Imprime Sacador / Avalista"},
        {"SACADOR_AVALISTA", nullptr, "Nome do Sacador/Avalista"},
        {"TIPO_PESSOA_AVALISTA", nullptr, "Tipo Pessoa do Sacador/Avalista"},
        {"CPF_CNPJ_AVALISTA", nullptr, "CPF/CNPJ do Sacador/Avalista"},
        {"BOLETO_RESPONSABILIDADE", nullptr, "Responsabilidade Instruções do Sacador/Avalista"},
        {"GERAR_OBS_PADRAO_VARIAVEIS", nullptr, "Gerar observação padrão para as variáveis"},
        {"OBSERVACAO_BOLETO", nullptr, "Observações Boleto"},
        {"UTILIZA_OBSERVACAO_BOLETO", nullptr, "Utiliza Observações Boleto"},
        {"TIPO_REMESSA", nullptr, "Tipo Remessa"},
        {"NUMERACAO_REMESSA_ANUAL", nullptr, "Reinicia Numeração Remessa Anualmente"},
        {"TIPO_CNPJ_REMESSA", nullptr, "Enviar CNPJ"},
        {"REMESSA_COBRANCA_ELETRONICA", nullptr, "Gera Remessa"},
        {"PREFIXO_REMESSA", nullptr, "Prefixo"},
        {"EXTENSAO_REMESSA", nullptr, "Extensão"},
        {"GERAR_REMESSA_XML_NFE", nullptr, "Gerar Remessa dos XMLs das NFEs"},
        {"ID_AUTO_TEXTO", nullptr, "Auto Texto"},
        {"EMAIL_NOTIFICACAO", nullptr, "E-Mail Notificação das NFEs"},
        {"SEQ_CONTA_CREDITO", nullptr, "Sequencial Conta Crédito"},
        {"RETORNO_DATA_BAIXA_TITULO", nullptr, "Baixar o Título Com"},
        {"RETORNO_COBRANCA_ELETRONICA", nullptr, "Processa Retorno"},
        {"PREFIXO_RETORNO", nullptr, "Prefixo do Retorno"},
        {"EXTENSAO_RETORNO", nullptr, "Extensão do Retorno"},
        {"COBRANCA_CAUCIONADA", nullptr, "Cobrança Caucionada"},
        {"TIPO_COBRANCA_CAUCIONADA", nullptr, "Tipo Cobrança Caucionada"},
        {"DIAS_CREDITO_CAUCIONADA", nullptr, "Dias Cobrança Caucionada"},
        {"CODIGO_OPERACAO", nullptr, "Código da Operação"},
        {"DIAS_RECEB_APOS_VENCIMENTO", nullptr, "Dias Para Recebimento Após Vencimento"},
        {"VALIDA_PREFIXO_EXT_RETORNO", nullptr, "Validar Prefixo e Extensão do Arquivo"},
        {"IGNORAR_PREFIXO_REMESSA", nullptr, "Ignorar Padrões do Sistema"},
        {"IGNORAR_EXTENSAO_REMESSA", nullptr, "Ignorar Padrões do Sistema"}};
    static const Comparacao carteira[] = {
        {"TIPO_COBRANCA", "TIPO_COBRANCA_CARTEIRA", "Tipo Cobrança"},
        {"IMPRIME_BOLETO", nullptr, "Imprime Boleto"},
        {"DESCRICAO", nullptr, "Descrição da Carteira"},
        {"CARTEIRA_IMPRESSAO", nullptr, "Carteira Boleto"},
        {"CARTEIRA_REMESSA", nullptr, "Carteira Remessa"},
        {"DIAS_PROTESTO", nullptr, "Dias para Protesto"},
        {"INSTRUCAO_1", nullptr, "1º Instrução"},
        {"INSTRUCAO_2", nullptr, "2º Instrução"},
        {"VARIACAO", nullptr, "Variação"},
        {"DIAS_DEVOLUCAO", nullptr, "Dias para Devolução"},
        {"ESPECIE_BOLETO", nullptr, "Espécie Boleto"},
        {"PREFIXO_BOLETO", "PREFIXO_BOLETO_CARTEIRA", "Prefixo Boleto"}};
    static const Comparacao especie[] = {
        {"SEQUENCIAL_ESPECIE_TITULO", "ESPECIE_COBRANCA", "Código Espécie"},
        {"CODIGO_EMPENHO", nullptr, "Código do Empenho"},
        {"PERCENTUAL_MORA_DIARIA", nullptr, "Mora Diária"},
        {"MULTA", nullptr, "Multa"},
        {"IMPRESSAO_VENCIMENTO_FAT", nullptr, "Impressão Vencimento"},
        {"NAO_EMITE_BOLETO_FATURAMENTO", nullptr, "Não Imprimir/Enviar Boleto no Faturamento"},
        {"CODIGO_INSTRUCAO_COBRANCA", nullptr, "Instrução Registro"},
        {"DESCRICAO", nullptr, "Descrição Espécie de Cobrança"}};

    TQuery origem(QStringLiteral("Q_ParametrosCobrancaOrigem"));
    origem.SQL.SetText(QStringLiteral(
        "SELECT cc.*, b.numero_documento_boleto AS b_numero_documento_boleto, b.local_pagamento AS b_local_pagamento,"
        " b.versao_leiaute_arquivo AS b_versao_leiaute_arquivo, b.versao_leiaute_lote AS b_versao_leiaute_lote,"
        " b.remessa_cobranca_eletronica AS b_remessa_cobranca_eletronica,"
        " b.retorno_cobranca_eletronica AS b_retorno_cobranca_eletronica, b.tipo_numeracao_boleto AS b_tipo_numeracao_boleto"
        " FROM erp_fin.conta_corrente cc"
        " JOIN erp_fin.agencia ag ON ag.codigo_banco = cc.codigo_banco AND ag.codigo_agencia = cc.codigo_agencia"
        " JOIN erp_fin.banco b ON b.codigo_banco = ag.codigo_banco"
        " WHERE cc.sequencial_conta_corrente = :SEQUENCIAL_CONTA_CORRENTE"));
    origem.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->SetAsFloat(antigo("SEQUENCIAL_CONTA_CORRENTE").toDouble());
    origem.Open();
    if (!origem.IsEmpty()) {
        compara(origem, banco, std::size(banco), QStringLiteral("Banco"));
        compara(origem, conta, std::size(conta), QStringLiteral("Conta Corrente"));
    }
    TQuery qCarteira(QStringLiteral("Q_CarteiraOrigem"));
    qCarteira.SQL.SetText(QStringLiteral("SELECT * FROM erp_fin.carteira WHERE codigo_carteira = :CODIGO_CARTEIRA"));
    qCarteira.ParamByName(QStringLiteral("CODIGO_CARTEIRA"))->SetAsFloat(antigo("CODIGO_CARTEIRA").toDouble());
    qCarteira.Open();
    if (!qCarteira.IsEmpty())
        compara(qCarteira, carteira, std::size(carteira), QStringLiteral("Carteira"));
    TQuery qEspecie(QStringLiteral("Q_EspecieCobrancaOrigem"));
    qEspecie.SQL.SetText(QStringLiteral("SELECT * FROM erp_fin.especie_cobranca WHERE id_especie_cobranca = :ID_ESPECIE_COBRANCA"));
    qEspecie.ParamByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->SetAsFloat(antigo("ID_ESPECIE_COBRANCA").toDouble());
    qEspecie.Open();
    if (!qEspecie.IsEmpty())
        compara(qEspecie, especie, std::size(especie), QStringLiteral("Espécie de Cobrança"));
}

// ---- return tab grids --------------------------------------------------------------------------

void TF_ParametrosCobrancaDetalhe::AbreGradesRetorno()
{
    for (TQuery *q : {Q_Liquidacao_Carteira, Q_ContaCarteiraCaucionada}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->SetAsFloat(FSequencialCC);
        q->Open();
    }
    // Typed codes fill their descriptions; an unknown one changes nothing.
    auto descricao = [this](const char *campo, const char *destino, const QString &sql) {
        Q_Liquidacao_Carteira->FieldByName(QLatin1String(campo))->OnChange = [this, destino, sql](TField *f) {
            if (f->AsString().trimmed().isEmpty())
                return;
            TQuery q;
            q.SQL.SetText(sql);
            q.ParamByName(QStringLiteral("VALOR"))->SetAsString(f->AsString().trimmed());
            q.Open();
            if (!q.IsEmpty())
                Q_Liquidacao_Carteira->FieldByName(QLatin1String(destino))->SetValue(q.Fields[0]->Value());
        };
    };
    descricao("CODIGO_TIPO_BAIXA", "DESC_TIPO_BAIXA",
              QStringLiteral("SELECT descricao FROM erp_fin.tipo_baixa WHERE codigo_tipo_baixa::text = :VALOR"));
    descricao("NUMERO_CONTA", "DESC_CONTA",
              QStringLiteral("SELECT nome FROM erp_fin.conta_corrente WHERE numero_conta = :VALOR ORDER BY sequencial_conta_corrente LIMIT 1"));
    descricao("CODIGO_HISTORICO_BANCARIO", "DESC_HISTORICO",
              QStringLiteral("SELECT descricao FROM erp_fin.historico_bancario WHERE codigo_historico_bancario::text = :VALOR"));
    descricao("CODIGO_CARTEIRA", "DESC_CARTEIRA",
              QStringLiteral("SELECT descricao FROM erp_fin.carteira WHERE codigo_carteira::text = :VALOR"));
    Q_ContaCarteiraCaucionada->FieldByName(QStringLiteral("NUMERO_CARTEIRA"))->OnValidate = [](TField *f) {
        if (f->AsString().trimmed().isEmpty())
            return;
        if (RetornaCampo(QStringLiteral("erp_fin.carteira"), QStringLiteral("1"), QStringLiteral("codigo_carteira"),
                         f->AsString().trimmed()).isNull()) {
            MessageDlg(QStringLiteral("Carteira não encontrada. Por Favor, Verifique."), mtError, {mbOK});
            Abort();
        }
    };
}

bool TF_ParametrosCobrancaDetalhe::PesquisaColunaRetorno(TDBGrid *grade)
{
    const bool liquidacao = grade == CXG_ParametrosLiquidacao;
    TQuery *linhas = liquidacao ? Q_Liquidacao_Carteira : Q_ContaCarteiraCaucionada;
    TColumn *coluna = grade->SelectedColumn();
    if (!coluna || !linhas->Active() || linhas->State() != dsInsert)
        return false;
    const QString campo = coluna->FieldName.toUpper();
    QString sql;
    QVariant empresa;
    if (campo == QLatin1String("CODIGO_CARTEIRA") || campo == QLatin1String("NUMERO_CARTEIRA"))
        sql = QStringLiteral("SELECT codigo_carteira AS \"Código Carteira\", descricao AS \"Descrição\" FROM erp_fin.carteira"
                             " WHERE upper(descricao) LIKE :WordSearch ORDER BY descricao");
    else if (liquidacao && campo == QLatin1String("CODIGO_TIPO_BAIXA"))
        sql = QStringLiteral("SELECT codigo_tipo_baixa AS \"Código Baixa\", descricao AS \"Descrição\" FROM erp_fin.tipo_baixa"
                             " WHERE upper(descricao) LIKE :WordSearch ORDER BY descricao");
    else if (liquidacao && campo == QLatin1String("NUMERO_CONTA")) {
        sql = QStringLiteral("SELECT numero_conta AS \"Conta\", nome AS \"Descrição\" FROM erp_fin.conta_corrente"
                             " WHERE upper(nome) LIKE :WordSearch AND codigo_empresa = :EMPRESA ORDER BY nome");
        empresa = EmpresaAtual();
    } else if (liquidacao && campo == QLatin1String("CODIGO_HISTORICO_BANCARIO"))
        sql = QStringLiteral("SELECT codigo_historico_bancario AS \"Código Histórico\", descricao AS \"Descrição\""
                             " FROM erp_fin.historico_bancario WHERE upper(descricao) LIKE :WordSearch ORDER BY descricao");
    else
        return false;
    if (!F_PesquisaGlobal)
        CriaPesquisasGlobais();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(sql);
    if (empresa.isValid())
        F_PesquisaGlobal->Query->ParamByName(QStringLiteral("EMPRESA"))->SetAsVariant(empresa);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolhido = F_PesquisaGlobal->Open();
    if (escolhido.isNull() || !escolhido.isValid())
        return false;
    if (!(linhas->State() == dsEdit || linhas->State() == dsInsert))
        linhas->Edit();
    linhas->FieldByName(campo)->SetAsString(escolhido.toString());
    return true;
}

// A record never saved is saved first (the whole save path), so that its account exists.
void TF_ParametrosCobrancaDetalhe::GravaRegistroNovo()
{
    if (Registro()->State() == dsInsert)
        SalvaEEdita();
}

void TF_ParametrosCobrancaDetalhe::B_AddParamsLiqCarteiraClick(TObject *)
{
    GravaRegistroNovo();
    if (!Q_Liquidacao_Carteira->Active())
        AbreGradesRetorno();
    Q_Liquidacao_Carteira->Append();
    Q_Liquidacao_Carteira->FieldByName(QStringLiteral("ID_CONTA_CORRENTE_RETORNO"))
        ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_fin.sq_conta_corrente_retorno")));
    Q_Liquidacao_Carteira->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->SetAsFloat(FSequencialCC);
    Q_Liquidacao_Carteira->FieldByName(QStringLiteral("CRITERIO_CARTEIRA"))->SetAsString(QStringLiteral("T"));
    CXG_ParametrosLiquidacao->SetFocus();
}

void TF_ParametrosCobrancaDetalhe::B_AddParamsCobCaucionadaClick(TObject *)
{
    GravaRegistroNovo();
    if (!Q_ContaCarteiraCaucionada->Active())
        AbreGradesRetorno();
    Q_ContaCarteiraCaucionada->Append();
    Q_ContaCarteiraCaucionada->FieldByName(QStringLiteral("ID_CONTA_CARTEIRA_CAUCIONADA"))
        ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_fin.sq_conta_carteira_caucionada")));
    Q_ContaCarteiraCaucionada->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->SetAsFloat(FSequencialCC);
    Q_ContaCarteiraCaucionada->FieldByName(QStringLiteral("DIAS_CREDITO"))->SetAsInteger(0);
    CXG_CobrancaCaucionada->SetFocus();
}

namespace {
void ExcluiLinha(TQuery *q)
{
    if (!q->Active() || q->IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir esse registro?"), mtConfirmation, {mbYes, mbNo}) == mrYes)
        q->Delete();
}
}  // namespace

void TF_ParametrosCobrancaDetalhe::B_RemoveParamsLiqCarteiraClick(TObject *) { ExcluiLinha(Q_Liquidacao_Carteira); }
void TF_ParametrosCobrancaDetalhe::B_RemoveParamsCobCaucionadaClick(TObject *) { ExcluiLinha(Q_ContaCarteiraCaucionada); }

void TF_ParametrosCobrancaDetalhe::Q_Liquidacao_CarteiraBeforePost(TDataSet *d)
{
    auto campo = [d](const char *c) { return d->FieldByName(QLatin1String(c)); };
    auto vazio = [&](const char *c) { return campo(c)->AsString().trimmed().isEmpty(); };
    auto recusa = [](const QString &m) {
        MessageDlg(m, mtInformation, {mbOK});
        Abort();
    };
    const QVariant conta = vazio("NUMERO_CONTA")
                               ? QVariant()
                               : RetornaCampo(QStringLiteral("erp_fin.conta_corrente"), QStringLiteral("min(sequencial_conta_corrente)"),
                                              QStringLiteral("numero_conta"), campo("NUMERO_CONTA")->AsString().trimmed(),
                                              QStringLiteral("ativa = :ATIVA"), {{QStringLiteral("ATIVA"), QStringLiteral("S")}});
    campo("SEQUENCIAL_CONTA_LIQUIDACAO")->SetValue(conta);
    if (vazio("CODIGO_CARTEIRA"))
        recusa(QStringLiteral("A Carteira precisa ser informada!"));
    if (vazio("CODIGO_TIPO_BAIXA"))
        recusa(QStringLiteral("O tipo de Baixa precisa ser informado!"));
    if (vazio("SEQUENCIAL_CONTA_LIQUIDACAO"))
        recusa(QStringLiteral("A Conta Corrente precisa ser informada!"));
    if (vazio("CODIGO_HISTORICO_BANCARIO"))
        recusa(QStringLiteral("A Histórico Bancário precisa ser informado!"));
    if (campo("CRITERIO_CARTEIRA")->AsString() == QLatin1String("B") && vazio("CODIGO_CARTEIRA_BANCO"))
        recusa(QStringLiteral("Para critério do tipo \"Carteira Banco\", é necessário informar o campo Carteira Banco. Por favor verifique."));
}

void TF_ParametrosCobrancaDetalhe::Q_ContaCarteiraCaucionadaBeforePost(TDataSet *) {}

// ---- nosso-número range --------------------------------------------------------------------------

void TF_ParametrosCobrancaDetalhe::DBEInicioFaixaEnter(TObject *) { FFaixaInicial = DBEInicioFaixa->Text(); }

void TF_ParametrosCobrancaDetalhe::DBEInicioFaixaExit(TObject *)
{
    TDataSet *r = Registro();
    const QString texto = DBEInicioFaixa->Text();
    if (texto == FFaixaInicial || !(r->State() == dsEdit || r->State() == dsInsert))
        return;
    TField *inicio = r->FieldByName(QStringLiteral("NOSSO_NUMERO_INI"));
    TField *numero = r->FieldByName(QStringLiteral("NUMERO_BOLETO"));
    const bool novo = r->State() == dsInsert;
    const double faixa = inicio->AsFloat();
    // The last number used is one before the start (0 for a start of 1 or less).
    auto numeroDaFaixa = [&] {
        numero->SetAsFloat(faixa <= 1 ? 0 : faixa - 1);
        lblNumeroBoleto->SetCaption(numero->AsString());
    };
    if (numero->IsNull() || numero->AsString().trimmed().isEmpty()) {
        numeroDaFaixa();
        SalvaEEdita();
        if (faixa <= 1)
            Pr_AtualizaNumeroBoleto();
        FFaixaInicial = texto;
        return;
    }
    if (MessageDlg(QStringLiteral("O Início da Faixa dos Boletos foi alterado. Deseja atualizar o Número Boleto?"), mtWarning,
                   {mbYes, mbNo}) == mrYes) {
        const QVariant inicioAntigo = inicio->OldValue(), numeroAntigo = numero->OldValue();
        numeroDaFaixa();
        if (!novo) {
            try {
                SalvaEEdita();
            } catch (...) {
                if (r->State() != dsEdit)
                    r->Edit();
                inicio->SetValue(inicioAntigo);
                numero->SetValue(numeroAntigo);
                if (faixa > 1)
                    throw;
            }
        }
        Pr_AtualizaNumeroBoleto();
        FFaixaInicial = texto;
        return;
    }
    const QVariant atual = RetornaCampo(QStringLiteral("erp_fin.conta_corrente"), QStringLiteral("numero_boleto"),
                                        QStringLiteral("sequencial_conta_corrente"), qint64(FSequencialCC));
    if (!atual.isNull() && atual.toDouble() < faixa) {
        MessageDlg(QStringLiteral("Nosso Número Início Faixa [%1] não pode ser maior que Número Boleto [%2]! Por favor, verifique!")
                       .arg(texto.trimmed(), atual.toString()),
                   mtError, {mbOK});
        inicio->SetAsString(FFaixaInicial);
        Abort();
    }
    if (!novo)
        SalvaEEdita();
    Abort();
}

// ---- beneficiary address -------------------------------------------------------------------------

void TF_ParametrosCobrancaDetalhe::DBCHK_ImprimeEndBeneficiarioClick(TObject *)
{
    TDataSet *r = Registro();
    const bool imprime = DBCHK_ImprimeEndBeneficiario->isChecked();
    GBX_Beneficiario->SetEnabled(imprime);
    if (!(r->State() == dsEdit || r->State() == dsInsert))
        return;
    static const char *const campos[] = {"NOME_BENEFICIARIO", "ENDERECO", "BAIRRO", "CIDADE", "CEP", "UF", "NUMERO", "DESCRICAO_UF"};
    if (!imprime) {
        if (r->State() == dsEdit)
            for (const char *c : campos)
                r->FieldByName(QLatin1String(c))->Clear();
        return;
    }
    // The company's own address fills what is empty.
    TQuery q(QStringLiteral("Q_ParametrosEmpresa"));
    q.SQL.SetText(QStringLiteral(
        "SELECT e.razao_social || 'CNPJ: ' || coalesce(e.cnpj, '') AS nome_beneficiario, e.endereco, e.bairro, e.cidade,"
        " e.cep, e.uf, es.nome AS descricao_uf, e.numero"
        " FROM erp_fis.empresa e LEFT JOIN erp_mat.estado es ON es.uf = e.uf WHERE e.codigo_empresa = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(m_lista->EmpresaSelecionada());
    q.Open();
    if (q.IsEmpty())
        return;
    for (const char *c : campos) {
        TField *f = r->FieldByName(QLatin1String(c));
        if (f->AsString().trimmed().isEmpty())
            f->SetValue(q.FieldByName(QLatin1String(c))->Value());
    }
}

void TF_ParametrosCobrancaDetalhe::DBEUFExit(TObject *)
{
    TDataSet *r = Registro();
    if (!(r->State() == dsEdit || r->State() == dsInsert))
        return;
    const QString uf = DBEUF->Text().trimmed();
    r->FieldByName(QStringLiteral("DESCRICAO_UF"))
        ->SetValue(uf.isEmpty() ? QVariant() : RetornaCampo(QStringLiteral("erp_mat.estado"), QStringLiteral("nome"), QStringLiteral("uf"), uf));
}

// ---- credit account of the return ------------------------------------------------------------------

void TF_ParametrosCobrancaDetalhe::DBEContaCreditoRetornoExit(TObject *)
{
    TDataSet *r = Registro();
    if (!(r->State() == dsEdit || r->State() == dsInsert))
        return;
    const QString numero = DBEContaCreditoRetorno->Text().trimmed();
    if (numero.isEmpty()) {
        r->FieldByName(QStringLiteral("NUMERO_CONTA_CREDITO"))->Clear();
        r->FieldByName(QStringLiteral("NOME_CONTA_CREDITO"))->Clear();
        FSequencialContaCredito = 0;
        return;
    }
    const int empresa = m_lista->EmpresaSelecionada();
    TQuery q(QStringLiteral("Q_ContaCreditoHomologada"));
    q.SQL.SetText(QStringLiteral(
        "SELECT count(*) AS \"N\" FROM erp_fin.conta_corrente cc WHERE cc.numero_conta = :NUMERO AND cc.ativa = 'S'"
        " AND cc.codigo_empresa = :EMPRESA AND EXISTS (SELECT 1 FROM erp_fin.homologacao_boleto h"
        " WHERE h.sequencial_conta_corrente = cc.sequencial_conta_corrente)"));
    q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero);
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
    q.Open();
    if (q.FieldByName(QStringLiteral("N"))->AsInteger() > 1) {
        if (r->State() == dsEdit)
            return;
        FContaCreditoDuplicada = true;
        MessageDlg(QStringLiteral("Existe mais de uma conta com esse número, por favor, use a pesquisa."), mtError, {mbOK});
        Abort();
    }
    TQuery c(QStringLiteral("Q_ContaCredito"));
    c.SQL.SetText(QStringLiteral(
        "SELECT sequencial_conta_corrente, nome FROM erp_fin.conta_corrente WHERE numero_conta = :NUMERO"
        " AND codigo_empresa = :EMPRESA ORDER BY sequencial_conta_corrente LIMIT 1"));
    c.ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero);
    c.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
    c.Open();
    if (c.IsEmpty()) {
        r->FieldByName(QStringLiteral("NUMERO_CONTA_CREDITO"))->Clear();
        r->FieldByName(QStringLiteral("NOME_CONTA_CREDITO"))->Clear();
        MessageDlg(QStringLiteral("Conta não encontrada! Por favor, verifique!"), mtError, {mbOK});
        DBEContaCreditoRetorno->Clear();
        DBEContaCreditoRetorno->SetFocus();
        Abort();
    }
    FContaCreditoDuplicada = false;
    FSequencialContaCredito = c.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat();
    r->FieldByName(QStringLiteral("NOME_CONTA_CREDITO"))->SetValue(c.FieldByName(QStringLiteral("NOME"))->Value());
}

void TF_ParametrosCobrancaDetalhe::B_ContaCreditoRetornoClick(TObject *)
{
    TDataSet *r = Registro();
    if (!r->Active() || !DBEContaCreditoRetorno->isEnabled())
        return;
    QString sql = QStringLiteral(
        "SELECT cc.numero_conta AS \"Conta\", cc.nome AS \"Nome\", cc.codigo_agencia AS \"Agência\","
        " cc.sequencial_conta_corrente AS \"ID\" FROM erp_fin.conta_corrente cc");
    TValoresParametros parametros;
    if (FContaCreditoDuplicada) {
        sql += QStringLiteral(" WHERE cc.numero_conta = :NUMERO");
        parametros.append({QStringLiteral("NUMERO"), DBEContaCreditoRetorno->Text().trimmed()});
    }
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhida = F_PesquisaGlobal5->Open(sql, 4, 2, 2, pgWordSearch, QString(), parametros);
    if (escolhida.isNull() || !escolhida.isValid())
        return;
    FSequencialContaCredito = escolhida.toDouble();
    TQuery q(QStringLiteral("Q_NumeroContaCredito"));
    q.SQL.SetText(QStringLiteral("SELECT numero_conta FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = :SEQ"));
    q.ParamByName(QStringLiteral("SEQ"))->SetAsFloat(FSequencialContaCredito);
    q.Open();
    if (!(r->State() == dsEdit || r->State() == dsInsert))
        r->Edit();
    r->FieldByName(QStringLiteral("NUMERO_CONTA_CREDITO"))->SetValue(q.IsEmpty() ? QVariant() : q.Fields[0]->Value());
    DBEContaCreditoRetornoExit(DBEContaCreditoRetorno);
}

// ---- account type and layout -------------------------------------------------------------------

void TF_ParametrosCobrancaDetalhe::DBCMB_TipoContaChange(TObject *Sender)
{
    const bool brumalis = DBCMB_TipoConta->ItemIndex() != 1;
    if (QAbstractButton *b = CXRDG_CNAB->Buttons(0))
        b->setText(brumalis ? QStringLiteral("240 Febraban") : QStringLiteral("240"));
    for (int i : {1, 3})
        if (QAbstractButton *b = CXRDG_CNAB->Buttons(i))
            b->setEnabled(brumalis);
    const int layout = CXRDG_CNAB->ItemIndex();
    const bool versoes = brumalis && (layout == 0 || layout == 1);
    DBEVersaoLayoutArquivoRemessa->SetEnabled(versoes);
    DBEVersaoLayoutLoteRemessa->SetEnabled(versoes);
    DBEGeraRemessa->SetEnabled(brumalis);
    DBEPrefixoRemessa->SetEnabled(brumalis);
    GBX_HomologSync->SetEnabled(!brumalis);
    PreencheTiposRemessa();
    // The user changed the account type: the record takes the remittance type now shown, so what
    // is stored is what the box says.
    TDataSet *r = Registro();
    if (Sender == DBCMB_TipoConta && CMB_TipoRemessa->ItemIndex() >= 0 && (r->State() == dsEdit || r->State() == dsInsert))
        CMB_TipoRemessaChange(CMB_TipoRemessa);
}

void TF_ParametrosCobrancaDetalhe::DBCHK_ImprimeSacadorAvalistaClick(TObject *)
{
    const bool imprime = DBCHK_ImprimeSacadorAvalista->isChecked();
    GBX_SacadorAvalista->SetEnabled(imprime);
    const bool homologada = Registro()->FieldByName(QStringLiteral("HOMOLOGADA"))->AsInteger() == 1;
    DBENomeSacadorAvalista->SetReadOnly(!imprime || homologada);
    DBECPFCNPJ->SetReadOnly(!imprime || homologada);
}

void TF_ParametrosCobrancaDetalhe::PreencheTiposRemessa()
{
    CMB_TipoRemessa->Items->Clear();
    if (DBCMB_TipoConta->ItemIndex() == 0) {
        CMB_TipoRemessa->Items->Add(QStringLiteral("Brumalis Manual"));
        CMB_TipoRemessa->SetItemIndex(0);
    } else if (DBCMB_TipoConta->ItemIndex() == 1) {
        CMB_TipoRemessa->Items->Add(QStringLiteral("PlugBoleto Manual"));
        CMB_TipoRemessa->Items->Add(QStringLiteral("PlugBoleto Automático"));
        CMB_TipoRemessa->SetItemIndex(Registro()->FieldByName(QStringLiteral("TIPO_REMESSA"))->AsString() == QLatin1String("PA") ? 1 : 0);
    }
    CMB_TipoRemessa->update();
}

void TF_ParametrosCobrancaDetalhe::CMB_TipoRemessaChange(TObject *)
{
    TDataSet *r = Registro();
    if (!(r->State() == dsEdit || r->State() == dsInsert))
        r->Edit();
    const QString texto = CMB_TipoRemessa->Text();
    const QString tipo = texto == QLatin1String("Brumalis Manual")         ? QStringLiteral("BM")
                         : texto == QLatin1String("PlugBoleto Manual")     ? QStringLiteral("PM")
                         : texto == QStringLiteral("PlugBoleto Automático") ? QStringLiteral("PA")
                                                                            : QString();
    r->FieldByName(QStringLiteral("TIPO_REMESSA"))->SetAsString(tipo);
}

// ---- stored files -------------------------------------------------------------------------------

void TF_ParametrosCobrancaDetalhe::AbreArquivoGravado(const QString &texto, const QString &nome, const QString &erro)
{
    if (texto.isEmpty())
        return;
    // Only the stored name's last part is used: a name carrying folders ("..\x", "/etc/x") or a
    // drive must not write outside the viewer's folder.
    QString base = nome.trimmed();
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = base.section(QLatin1Char('/'), -1);
    if (base.size() > 1 && base.at(1) == QLatin1Char(':'))
        base = base.mid(2);
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        throw Exception(erro);
    try {
        const QString pasta = DiretorioTemporario() + QStringLiteral("BRUMALIS");
        if (!QDir().mkpath(pasta))
            throw Exception(erro);
        const QString caminho = QDir(pasta).filePath(base);
        QFile f(caminho);
        const QByteArray dados = texto.toUtf8();
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size())
            throw Exception(erro);
        f.close();
        if (!AbreArquivo(caminho))
            throw Exception(erro);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        throw Exception(erro);
    }
}

void TF_ParametrosCobrancaDetalhe::DBTArquivoRemessaGeradoClick(TObject *)
{
    if (CMB_TipoRemessa->ItemIndex() == 1) {
        MessageDlg(QStringLiteral("Arquivo de Remessa para PlugBoleto Automático não está disponível."), mtInformation, {mbOK});
        Abort();
    }
    // The record's remittance: the one chosen or generated in its homologation.
    const QVariant remessa = Registro()->FieldByName(QStringLiteral("SEQUENCIAL_REMESSA"))->Value();
    if (remessa.isNull())
        return;
    TQuery q(QStringLiteral("Q_ArquivoRemessa"));
    q.SQL.SetText(QStringLiteral("SELECT arquivo, nome_arquivo FROM erp_fin.remessa WHERE sequencial_remessa = :REMESSA"));
    q.ParamByName(QStringLiteral("REMESSA"))->SetAsLargeInt(remessa.toLongLong());
    q.Open();
    if (q.IsEmpty())
        return;
    AbreArquivoGravado(q.Fields[0]->AsString(), q.Fields[1]->AsString(), QStringLiteral("Erro ao Abrir o Arquivo de Remessa!"));
}

void TF_ParametrosCobrancaDetalhe::DBTArquivoSyncClick(TObject *)
{
    TQuery q(QStringLiteral("Q_ArquivoSync"));
    q.SQL.SetText(QStringLiteral("SELECT arquivo_sync, nome_arquivo_sync FROM erp_fin.parametros_cobranca"
                                 " WHERE sequencial_parametro_cobranca = :REGISTRO"));
    q.ParamByName(QStringLiteral("REGISTRO"))->SetAsLargeInt(Registro()->FieldByName(QStringLiteral("SEQUENCIAL_PARAMETRO_COBRANCA"))->AsLargeInt());
    q.Open();
    if (q.IsEmpty())
        return;
    AbreArquivoGravado(q.Fields[0]->AsString(), q.Fields[1]->AsString(), QStringLiteral("Erro ao Abrir o Arquivo de Sincronização!"));
}

void TF_ParametrosCobrancaDetalhe::DBECEPExit(TObject *)
{
    TDataSet *r = Registro();
    const QString cep = DBECEP->Text().trimmed();
    if (cep.isEmpty() || !(r->State() == dsEdit || r->State() == dsInsert))
        return;
    TQuery q(QStringLiteral("Q_Cep"));
    q.SQL.SetText(QStringLiteral(
        "SELECT count(*) AS \"N\" FROM erp_fin.cep c JOIN erp_fin.cidade ci ON ci.id_cidade = c.codigo_cidade WHERE c.cep = :CEP"));
    q.ParamByName(QStringLiteral("CEP"))->SetAsString(cep);
    q.Open();
    if (q.FieldByName(QStringLiteral("N"))->AsInteger() == 0) {
        MessageDlg(QStringLiteral("Cep inválido ou não cadastrado"), mtError, {mbOK});
        DBECEP->SetFocus();
        Abort();
    }
}

void TF_ParametrosCobrancaDetalhe::DBCHK_CobrancaCaucioadaClick(TObject *)
{
    const bool caucionada = DBCHK_CobrancaCaucioada->isChecked();
    const bool porCarteira = CXDBRDG_TipoCobrancaCaucionada->ItemIndex() == 1;
    CXDBRDG_TipoCobrancaCaucionada->SetEnabled(caucionada);
    DBE_DiasCobrancaCaucionada->SetEnabled(caucionada && !porCarteira);
    DBE_DiasCobrancaCaucionada->SetColor(caucionada && !porCarteira ? clWindow : clBtnFace);
    CXG_CobrancaCaucionada->SetEnabled(caucionada && porCarteira);
    CXG_CobrancaCaucionada->SetReadOnly(!(caucionada && porCarteira));
    B_AddParamsCobCaucionada->SetEnabled(caucionada && porCarteira);
    B_RemoveParamsCobCaucionada->SetEnabled(caucionada && porCarteira);
}

// ---- remittance tab --------------------------------------------------------------------------------

void TF_ParametrosCobrancaDetalhe::btnDiretorioClick(TObject *)
{
    TDataSet *r = Registro();
    QString pasta = r->FieldByName(QStringLiteral("DIRETORIO_REMESSA_CONTA"))->AsString();
    if (!QDir(pasta).exists())
        pasta.clear();
    if (!SelectDirectory(QStringLiteral("Selecione o diretório"), QString(), pasta))
        return;
    if (!(r->State() == dsEdit || r->State() == dsInsert))
        r->Edit();
    r->FieldByName(QStringLiteral("DIRETORIO_REMESSA_CONTA"))->SetAsString(pasta);
}

void TF_ParametrosCobrancaDetalhe::DBEAutoTextoRemessaExit(TObject *)
{
    TDataSet *r = Registro();
    if (!(r->State() == dsEdit || r->State() == dsInsert))
        return;
    const QString codigo = DBEAutoTextoRemessa->Text().trimmed();
    if (codigo.isEmpty())
        return;
    TQuery q(QStringLiteral("Q_AutoTexto"));
    q.SQL.SetText(QStringLiteral("SELECT nome FROM erp.auto_texto WHERE id_auto_texto::text = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo);
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("ATENÇÃO! Auto Texto não localizado. Por favor verifique."), mtWarning, {mbOK});
        Abort();
    }
    r->FieldByName(QStringLiteral("DESCRICAO_AUTO_TEXTO"))->SetValue(q.Fields[0]->Value());
}

void TF_ParametrosCobrancaDetalhe::b_VariaveisOBSClick(TObject *)
{
    TDataSet *r = Registro();
    if (!(r->State() == dsEdit || r->State() == dsInsert) || DBMObsBoleto->ReadOnly())
        return;
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant variavel = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT campo AS \"Campo\", significado AS \"Significado\" FROM erp_fin.v_variavel_observacao_boleto"), 1,
        1, 1, pgSingle);
    if (variavel.isNull() || !variavel.isValid())
        return;
    DBMObsBoleto->insertPlainText(variavel.toString());
    r->FieldByName(QStringLiteral("OBSERVACAO_BOLETO"))->SetAsString(DBMObsBoleto->toPlainText());
}
