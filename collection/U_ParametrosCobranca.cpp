#include "U_ParametrosCobranca.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_Login_ParametrosCobranca.h"
#include "U_ParametrosCobrancaDetalhe.h"
#include "U_PesquisaGlobal5.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

QPointer<TF_ParametrosCobranca> F_ParametrosCobranca;

namespace {

// The record's own columns, in the order the statements name them.
const char *const kColunasRegistro[] = {
    "sequencial_parametro_cobranca", "codigo_empresa", "sequencial_conta_corrente", "codigo_carteira",
    "id_especie_cobranca", "id_conta_plugboleto", "id_convenio_plugboleto", "tipo_cobranca_conta",
    "layout_remessa", "tipo_cobranca_carteira", "imprime_boleto", "descricao", "carteira_impressao",
    "carteira_remessa", "dias_protesto", "instrucao_1", "instrucao_2", "variacao", "dias_devolucao",
    "especie_boleto", "prefixo_boleto_carteira", "identificacao_empresa", "identificacao_empresa_cobranca",
    "codigo_empresa_banco", "especie_cobranca", "codigo_empenho", "percentual_mora_diaria", "multa",
    "impressao_vencimento_fat", "nao_emite_boleto_faturamento", "codigo_instrucao_cobranca",
    "dias_receb_apos_vencimento", "numero_documento_boleto", "posto_agencia", "uso_banco_cobranca", "cip",
    "codigo_operacao", "aceite_cobranca", "prefixo_boleto_conta", "local_pagamento",
    "linha_digitavel_recib_pagador", "nosso_numero_ini", "nosso_numero_fim", "quantidade_resta_msg",
    "flag_mensagem", "nosso_numero_regra_padrao", "numero_boleto", "codigo_cedente", "digito_cedente",
    "nome_beneficiario", "codigo_convenio_pagamento", "imprime_endereco_cedente", "endereco", "numero",
    "bairro", "cidade", "uf", "cep", "imprime_sacador_avalista", "sacador_avalista", "cpf_cnpj_avalista",
    "tipo_pessoa_avalista", "boleto_responsabilidade", "utiliza_observacao_boleto", "observacao_boleto",
    "gerar_obs_padrao_variaveis", "tipo_remessa", "tipo_cnpj_remessa", "numeracao_remessa_anual",
    "remessa_cobranca_eletronica", "prefixo_remessa", "extensao_remessa", "ignorar_prefixo_remessa",
    "ignorar_extensao_remessa", "versao_leiaute_arquivo", "versao_leiaute_lote", "densidade_gravacao",
    "diretorio_remessa_conta", "gerar_remessa_xml_nfe", "id_auto_texto", "email_notificacao",
    "retorno_data_baixa_titulo", "seq_conta_credito", "retorno_cobranca_eletronica", "prefixo_retorno",
    "extensao_retorno", "valida_prefixo_ext_retorno", "cobranca_caucionada", "tipo_cobranca_caucionada",
    "dias_credito_caucionada", "homologada", "usuario_homolog", "data_homolog", "termo_responsabilidade",
    "data_termo", "usuario_termo", "passo1", "passo2", "passo3", "passo4", "passo5", "usuario_passo1",
    "usuario_passo2", "usuario_passo3", "usuario_passo4", "usuario_passo5", "data_passo1", "data_passo2",
    "data_passo3", "data_passo4", "data_passo5", "sequencial_remessa", "data_remessa", "usuario_remessa",
    "nome_arquivo_remessa", "sequencial_retorno", "data_retorno", "usuario_retorno", "nome_arquivo_retorno"};

bool EhPassoHomologacao(const QString &c)
{
    static const QRegularExpression re(QStringLiteral(
        "^(usuario_homolog|data_homolog|termo_responsabilidade|data_termo|usuario_termo|passo[1-5]|"
        "usuario_passo[1-5]|data_passo[1-5])$"));
    return re.match(c).hasMatch();
}

QString InsertRegistro()
{
    QStringList colunas, valores;
    for (const char *c : kColunasRegistro) {
        const QString n = QLatin1String(c);
        if (EhPassoHomologacao(n))
            continue;
        colunas << n;
        valores << (n == QLatin1String("dias_devolucao") ? QStringLiteral("coalesce(:DIAS_DEVOLUCAO, 0)")
                                                        : QLatin1Char(':') + n.toUpper());
    }
    return QStringLiteral("INSERT INTO erp_fin.parametros_cobranca (%1) VALUES (%2)")
        .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

QString UpdateRegistro()
{
    QStringList sets;
    for (const char *c : kColunasRegistro) {
        const QString n = QLatin1String(c);
        if (n == QLatin1String("sequencial_parametro_cobranca") || n == QLatin1String("codigo_empresa"))
            continue;
        sets << QStringLiteral("%1 = :%2").arg(n, n.toUpper());
    }
    return QStringLiteral("UPDATE erp_fin.parametros_cobranca SET %1 WHERE sequencial_parametro_cobranca = "
                          ":OLD_SEQUENCIAL_PARAMETRO_COBRANCA")
        .arg(sets.join(QStringLiteral(", ")));
}

const char *const kSqlMainTable = R"SQL(SELECT * FROM (
SELECT pc.*, b.codigo_banco, b.nome AS nome_banco,
       cc.codigo_agencia || '-' || coalesce(ag.digito_agencia, '') AS agencia,
       cc.numero_conta || '-' || coalesce(cc.digito, '') AS conta, cc.digito AS digito_conta,
       tc.descricao AS tipo_conta, ec.id_especie_cobranca AS codigo_convenio,
       ec.id_especie_cobranca || ' - ' || ec.descricao AS convenio,
       CASE pc.tipo_cobranca_conta WHEN 'P' THEN 'PlugBoleto' ELSE 'Brumalis' END AS tipo,
       CASE WHEN hb.homologado = 1 THEN 'Sim' ELSE 'Não' END AS desc_homologada,
       hb.usuario_homologacao, hb.data_homologacao,
       CASE pc.layout_remessa WHEN 1 THEN '400' WHEN 2 THEN '444' ELSE '240' END AS padrao_cnab,
       CASE WHEN pc.homologada = 1 THEN 'Sim' ELSE 'Não' END AS is_homologada,
       CASE WHEN pc.homologada = 1 THEN 'HOMOLOGADA' ELSE 'EM HOMOLOGAÇÃO' END AS situacao_desc,
       et.descricao AS descricao_especie_cobranca, emp.descricao AS descricao_empenho,
       ic.descricao AS descricao_instrucao_titulo, es.nome AS descricao_uf,
       credito.numero_conta AS numero_conta_credito, credito.nome AS nome_conta_credito,
       atx.nome AS descricao_auto_texto, hb.homologado AS conta_homologada,
       ca.codigo_carteira || ' - ' || ca.descricao AS descricao_carteira,
       cc.numero_conta, cc.digito, cc.nome AS nome_conta, cc.codigo_agencia, ag.nome AS nome_agencia,
       rh.numero_remessa
  FROM erp_fin.parametros_cobranca pc
  JOIN erp_fin.conta_corrente cc ON cc.sequencial_conta_corrente = pc.sequencial_conta_corrente
  JOIN erp_fin.agencia ag ON ag.codigo_banco = cc.codigo_banco AND ag.codigo_agencia = cc.codigo_agencia
  JOIN erp_fin.banco b ON b.codigo_banco = cc.codigo_banco
  JOIN erp_fin.especie_cobranca ec ON ec.id_especie_cobranca = pc.id_especie_cobranca
  JOIN erp_fin.carteira ca ON ca.codigo_carteira = pc.codigo_carteira
  JOIN erp_fis.empresa e ON e.codigo_empresa = pc.codigo_empresa
  JOIN erp_ger.empenho emp ON emp.codigo_empenho = pc.codigo_empenho
  LEFT JOIN erp_fin.tipo_conta_corrente tc ON tc.id_tipo_conta = cc.id_tipo_conta
  LEFT JOIN LATERAL (SELECT h.homologado, h.usuario_homologacao, h.data_homologacao
                       FROM erp_fin.homologacao_boleto h
                      WHERE h.sequencial_conta_corrente = pc.sequencial_conta_corrente
                        AND h.id_especie_cobranca = pc.id_especie_cobranca
                      ORDER BY h.id_homologacao_boleto LIMIT 1) hb ON true
  LEFT JOIN erp_fin.especie_titulo et ON et.sequencial_especie_titulo = pc.especie_cobranca
  LEFT JOIN erp_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = pc.codigo_instrucao_cobranca
  LEFT JOIN erp_fin.conta_corrente credito ON credito.sequencial_conta_corrente = pc.seq_conta_credito
  LEFT JOIN erp_mat.estado es ON es.uf = pc.uf
  LEFT JOIN erp.auto_texto atx ON atx.id_auto_texto = pc.id_auto_texto
  LEFT JOIN erp_fin.remessa rh ON rh.sequencial_remessa = pc.sequencial_remessa
 WHERE pc.codigo_empresa = :CODIGO_EMPRESA
) X
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY codigo_banco, numero_conta, id_especie_cobranca, tipo_cobranca_conta)SQL";

const char *const kSqlParametrosGerais = R"SQL(SELECT p.codigo_empresa, p.imprime_boleto_laser, p.imprime_comprovante_entrega,
       p.enviar_email_boleto, p.id_auto_texto, atx.nome AS descricao_autotexto, p.banco_padrao,
       b.nome AS descricao_banco, p.codigo_historico, h.descricao AS descricao_historico,
       p.sequencial_conta_corrente, cc.numero_conta, cc.nome AS descricao_conta_corrente,
       p.codigo_tipo_baixa, tb.descricao AS descricao_tipo_baixa, p.diretorio_remessa, p.diretorio_retorno,
       p.tipo_desconto_cobranca, p.tipo_acrescimo_cobranca, p.instrucao_abatimento_cobranca,
       ic.descricao AS descricao_abatimento_cobranca, p.parametros_cob_bloqueados, p.n_prefixo_homolog,
       p.codigo_cliente_homolog, cl.razao_social AS desc_cliente_homolog,
       p.codigo_agente_homolog, r.razao_social AS desc_agente_homolog,
       p.codigo_moeda_homolog, i.descricao AS desc_moeda_homolog,
       p.conta_contabil_homolog, p.qt_titulos_homolog
  FROM erp_fin.parametros p
  LEFT JOIN erp.auto_texto atx ON atx.id_auto_texto = p.id_auto_texto
  LEFT JOIN erp_fin.banco b ON b.codigo_banco = p.banco_padrao
  LEFT JOIN erp_fin.historico_bancario h ON h.codigo_historico_bancario = p.codigo_historico
  LEFT JOIN erp_fin.conta_corrente cc ON cc.sequencial_conta_corrente = p.sequencial_conta_corrente
  LEFT JOIN erp_fin.tipo_baixa tb ON tb.codigo_tipo_baixa = p.codigo_tipo_baixa
  LEFT JOIN erp_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = p.instrucao_abatimento_cobranca
  LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = p.codigo_cliente_homolog
  LEFT JOIN erp_fin.representante r ON r.codigo_representante = p.codigo_agente_homolog
  LEFT JOIN erp_fin.indice i ON i.codigo_indice = p.codigo_moeda_homolog
 WHERE p.codigo_empresa = :CODIGO_EMPRESA
   AND (p.banco_padrao IS NOT NULL OR p.codigo_historico IS NOT NULL OR cc.numero_conta IS NOT NULL
        OR p.codigo_tipo_baixa IS NOT NULL OR p.tipo_desconto_cobranca IS NOT NULL
        OR p.diretorio_remessa IS NOT NULL OR p.diretorio_retorno IS NOT NULL
        OR p.tipo_acrescimo_cobranca IS NOT NULL))SQL";

TDBEdit *EditDados(QWidget *pai, const QString &nome, TDataSource *ds, const QString &campo, bool leitura = false)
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

}  // namespace

TF_ParametrosCobranca::TF_ParametrosCobranca(QObject *AOwner) : TF_EntryGrid5(AOwner)
{
    SetName(QStringLiteral("F_ParametrosCobranca"));
    SetCaption(QStringLiteral("Parâmetros de Cobrança"));

    m_empresa = std::make_unique<TQuery>(QStringLiteral("Q_Empresa"));
    Q_Empresa = m_empresa.get();
    Q_Empresa->SQL.SetText(QStringLiteral(
        "SELECT codigo_empresa, '(' || erp.codigo_empresa_texto(codigo_empresa) || ') ' || razao_social AS nome"
        " FROM erp_fis.empresa WHERE erp.permissao_empresa(codigo_empresa) = 1 ORDER BY 2"));

    auto *topo = new QWidget(this);
    auto *linha = new QHBoxLayout(topo);
    LBL_Empresa = new TLabel(topo, QStringLiteral("LBL_Empresa"), QStringLiteral("Empresa"));
    DBLKEmpresa = new TComboBox(topo, QStringLiteral("DBLKEmpresa"));
    DBLKEmpresa->SetStyle(csDropDownList);
    linha->addWidget(LBL_Empresa);
    linha->addWidget(DBLKEmpresa, 1);
    ClientLayout()->addWidget(topo);

    PGC_Main = new TPageControl(this, QStringLiteral("PGC_Main"));
    TBS_ContasCobranca = new TTabSheet(PGC_Main, QStringLiteral("TBS_ContasCobranca"), QStringLiteral("Contas de Cobrança"));
    TBS_ParametrosGerais = new TTabSheet(PGC_Main, QStringLiteral("TBS_ParametrosGerais"), QStringLiteral("Parâmetros Gerais"));
    ClientLayout()->addWidget(PGC_Main, 1);

    // --- the records ---
    MainTable->SQL.SetText(QString::fromUtf8(kSqlMainTable));
    UPD_MainTable->InsertSQL.SetText(InsertRegistro());
    UPD_MainTable->ModifySQL.SetText(UpdateRegistro());
    UPD_MainTable->DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = :OLD_SEQUENCIAL_PARAMETRO_COBRANCA"));
    auto *contas = new QVBoxLayout(TBS_ContasCobranca);
    CXG_ContasDeCobranca = new TDBGrid(TBS_ContasCobranca, QStringLiteral("CXG_ContasDeCobranca"));
    CXG_ContasDeCobranca->SetDataSource(DS_MainTable);
    CXG_ContasDeCobranca->SetReadOnly(true);
    const struct {
        const char *campo, *titulo;
    } colunas[] = {{"SEQUENCIAL_CONTA_CORRENTE", ""}, {"CODIGO_BANCO", "Banco"}, {"NOME_BANCO", "Nome"},
                   {"AGENCIA", "Agência"}, {"CONTA", "Conta"}, {"TIPO_CONTA", "Tipo"},
                   {"CODIGO_CONVENIO", "Código"}, {"CONVENIO", "Descrição"}, {"TIPO", "Tipo"},
                   {"IS_HOMOLOGADA", "Homologada"}, {"USUARIO_HOMOLOG", "Usuário"}, {"DATA_HOMOLOG", "Data"},
                   {"PADRAO_CNAB", "Padrão CNAB"}};
    for (const auto &c : colunas) {
        TColumn *col = CXG_ContasDeCobranca->AddColumn(QLatin1String(c.campo), QString::fromUtf8(c.titulo));
        if (!*c.titulo)
            col->SetVisible(false);
    }
    contas->addWidget(CXG_ContasDeCobranca);
    cxGridBandTV = CXG_ContasDeCobranca;

    // --- general parameters ---
    CriaParametrosGerais();

    MainTable->BeforeOpen = [this](TDataSet *d) { MainTableBeforeOpen(d); };
    MainTable->AfterInsert = [this](TDataSet *d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](TDataSet *d) { MainTableBeforePost(d); };
    DBLKEmpresa->OnChange = Handler(this, &TF_ParametrosCobranca::DBLKEmpresaChange);
    PGC_Main->OnChange = Handler(this, &TF_ParametrosCobranca::PGC_MainChange);
    B_Novo->OnClick = Handler(this, &TF_ParametrosCobranca::B_NovoClick);
    B_Bloqueio->OnClick = Handler(this, &TF_ParametrosCobranca::B_BloqueioClick);
    CXG_ContasDeCobranca->OnCellClick = [this](TColumn *) { CXG_ContasDeCobrancaCellClick(CXG_ContasDeCobranca); };
    CXG_ContasDeCobranca->OnDblClick = [this](TObject *) { B_Altera->Click(); };
    DBRDG_Desconto->OnClick = Handler(this, &TF_ParametrosCobranca::DBRDG_DescontoClick);
}

TF_ParametrosCobranca::~TF_ParametrosCobranca()
{
    CXG_ContasDeCobranca->SetDataSource(nullptr);
    if (F_ParametrosCobranca == this)
        F_ParametrosCobranca = nullptr;
}

void TF_ParametrosCobranca::CriaParametrosGerais()
{
    m_gerais = std::make_unique<TQuery>(QStringLiteral("Q_ParametrosGerais"));
    Q_ParametrosGerais = m_gerais.get();
    Q_ParametrosGerais->SQL.SetText(QString::fromUtf8(kSqlParametrosGerais));
    // Edits stay in the cache: the values reach the table through GravaParametrosGerais only.
    m_updGerais = std::make_unique<TUpdateSQL>();
    Q_ParametrosGerais->SetCachedUpdates(true);
    Q_ParametrosGerais->SetUpdateObject(m_updGerais.get());
    m_dsGerais = std::make_unique<TDataSource>();
    DS_ParametrosGerais = m_dsGerais.get();
    DS_ParametrosGerais->SetDataSet(Q_ParametrosGerais);

    auto *pagina = new QVBoxLayout(TBS_ParametrosGerais);
    auto rotulado = [](QGridLayout *g, int linha, QWidget *pai, const QString &texto, QWidget *a, QWidget *b = nullptr) {
        g->addWidget(new TLabel(pai, {}, texto), linha, 0);
        g->addWidget(a, linha, 1);
        if (b)
            g->addWidget(b, linha, 2);
    };

    GBX_ImpressaoBoleto = new TGroupBox(TBS_ParametrosGerais, QStringLiteral("GBX_ImpressaoBoleto"), QStringLiteral("Impressão Boleto"));
    auto *g1 = new QGridLayout(GBX_ImpressaoBoleto);
    DBEAutoTexto = EditDados(GBX_ImpressaoBoleto, QStringLiteral("DBEAutoTexto"), DS_ParametrosGerais, QStringLiteral("ID_AUTO_TEXTO"));
    DBTDescricaoAutoTexto = EditDados(GBX_ImpressaoBoleto, QStringLiteral("DBTDescricaoAutoTexto"), DS_ParametrosGerais, QStringLiteral("DESCRICAO_AUTOTEXTO"), true);
    rotulado(g1, 0, GBX_ImpressaoBoleto, QStringLiteral("Auto Texto"), DBEAutoTexto, DBTDescricaoAutoTexto);
    DBCHKComprovanteEntrega = new TDBCheckBox(GBX_ImpressaoBoleto, QStringLiteral("DBCHKComprovanteEntrega"), QStringLiteral("Comprovante de Entrega"));
    DBCHKEnviarBoletoEmail = new TDBCheckBox(GBX_ImpressaoBoleto, QStringLiteral("DBCHKEnviarBoletoEmail"), QStringLiteral("Enviar Boleto por E-Mail"));
    for (TDBCheckBox *c : {DBCHKComprovanteEntrega, DBCHKEnviarBoletoEmail}) {
        c->SetDataSource(DS_ParametrosGerais);
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
    }
    DBCHKComprovanteEntrega->SetDataField(QStringLiteral("IMPRIME_COMPROVANTE_ENTREGA"));
    DBCHKEnviarBoletoEmail->SetDataField(QStringLiteral("ENVIAR_EMAIL_BOLETO"));
    g1->addWidget(DBCHKComprovanteEntrega, 1, 1);
    g1->addWidget(DBCHKEnviarBoletoEmail, 2, 1);
    pagina->addWidget(GBX_ImpressaoBoleto);

    GBX_RemessaRetorno = new TGroupBox(TBS_ParametrosGerais, QStringLiteral("GBX_RemessaRetorno"), QStringLiteral("Arquivos Remessa/Retorno"));
    auto *g2 = new QGridLayout(GBX_RemessaRetorno);
    QWidget *p2 = GBX_RemessaRetorno;
    DBEBancoPadrao = EditDados(p2, QStringLiteral("DBEBancoPadrao"), DS_ParametrosGerais, QStringLiteral("BANCO_PADRAO"));
    DBTDescricaoBanco = EditDados(p2, QStringLiteral("DBTDescricaoBanco"), DS_ParametrosGerais, QStringLiteral("DESCRICAO_BANCO"), true);
    DBEHistorico = EditDados(p2, QStringLiteral("DBEHistorico"), DS_ParametrosGerais, QStringLiteral("CODIGO_HISTORICO"));
    DBTDescricaoHistorico = EditDados(p2, QStringLiteral("DBTDescricaoHistorico"), DS_ParametrosGerais, QStringLiteral("DESCRICAO_HISTORICO"), true);
    DBEContaCorrente = EditDados(p2, QStringLiteral("DBEContaCorrente"), DS_ParametrosGerais, QStringLiteral("NUMERO_CONTA"));
    DBTDescricaoConta = EditDados(p2, QStringLiteral("DBTDescricaoConta"), DS_ParametrosGerais, QStringLiteral("DESCRICAO_CONTA_CORRENTE"), true);
    DBETipoBaixa = EditDados(p2, QStringLiteral("DBETipoBaixa"), DS_ParametrosGerais, QStringLiteral("CODIGO_TIPO_BAIXA"));
    DBTDescricaoTipoBaixa = EditDados(p2, QStringLiteral("DBTDescricaoTipoBaixa"), DS_ParametrosGerais, QStringLiteral("DESCRICAO_TIPO_BAIXA"), true);
    DBEDiretorioRemessa = EditDados(p2, QStringLiteral("DBEDiretorioRemessa"), DS_ParametrosGerais, QStringLiteral("DIRETORIO_REMESSA"));
    DBEDiretorioRetorno = EditDados(p2, QStringLiteral("DBEDiretorioRetorno"), DS_ParametrosGerais, QStringLiteral("DIRETORIO_RETORNO"));
    rotulado(g2, 0, p2, QStringLiteral("Banco Padrão"), DBEBancoPadrao, DBTDescricaoBanco);
    rotulado(g2, 1, p2, QStringLiteral("Histórico"), DBEHistorico, DBTDescricaoHistorico);
    rotulado(g2, 2, p2, QStringLiteral("Conta Corrente"), DBEContaCorrente, DBTDescricaoConta);
    rotulado(g2, 3, p2, QStringLiteral("Tipo Baixa"), DBETipoBaixa, DBTDescricaoTipoBaixa);
    rotulado(g2, 4, p2, QStringLiteral("Direitório Remessa"), DBEDiretorioRemessa);
    rotulado(g2, 5, p2, QStringLiteral("Diretório Retorno"), DBEDiretorioRetorno);
    DBRDG_Acrescimo = new TDBRadioGroup(p2, QStringLiteral("DBRDG_Acrescimo"), QStringLiteral("Forma de Acrescimo"));
    DBRDG_Acrescimo->Items->Assign({QStringLiteral("Não Liquidar o Título"),
                                    QStringLiteral("Liquidar o Título Somente em Casos de Recebimento em Atraso"),
                                    QStringLiteral("Liquidação Acresimo 1")});
    DBRDG_Acrescimo->Values->Assign({QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("A")});
    DBRDG_Desconto = new TDBRadioGroup(p2, QStringLiteral("DBRDG_Desconto"), QStringLiteral("Forma de Desconto"));
    DBRDG_Desconto->Items->Assign({QStringLiteral("Não Liquidar o Título"), QStringLiteral("Liquidação - Desconto 1"),
                                   QStringLiteral("Liquidação - Instrução de Abatimento"),
                                   QStringLiteral("Liquidação Parcial")});
    DBRDG_Desconto->Values->Assign({QStringLiteral("N"), QStringLiteral("D"), QStringLiteral("I"), QStringLiteral("P")});
    DBRDG_Acrescimo->SetDataSource(DS_ParametrosGerais);
    DBRDG_Acrescimo->SetDataField(QStringLiteral("TIPO_ACRESCIMO_COBRANCA"));
    DBRDG_Desconto->SetDataSource(DS_ParametrosGerais);
    DBRDG_Desconto->SetDataField(QStringLiteral("TIPO_DESCONTO_COBRANCA"));
    g2->addWidget(DBRDG_Acrescimo, 6, 0, 1, 3);
    g2->addWidget(DBRDG_Desconto, 7, 0, 1, 3);
    DBEInstrucaoAbatimento = EditDados(p2, QStringLiteral("DBEInstrucaoAbatimento"), DS_ParametrosGerais, QStringLiteral("INSTRUCAO_ABATIMENTO_COBRANCA"));
    DBTDescricaoAbatimento = EditDados(p2, QStringLiteral("DBTDescricaoAbatimento"), DS_ParametrosGerais, QStringLiteral("DESCRICAO_ABATIMENTO_COBRANCA"), true);
    g2->addWidget(DBEInstrucaoAbatimento, 8, 1);
    g2->addWidget(DBTDescricaoAbatimento, 8, 2);
    pagina->addWidget(GBX_RemessaRetorno);

    GBX_Homologacao = new TGroupBox(TBS_ParametrosGerais, QStringLiteral("GBX_Homologacao"), QStringLiteral("Títulos de Homologação"));
    auto *g3 = new QGridLayout(GBX_Homologacao);
    QWidget *p3 = GBX_Homologacao;
    DBEQtTitulosHomolog = EditDados(p3, QStringLiteral("DBEQtTitulosHomolog"), DS_ParametrosGerais, QStringLiteral("QT_TITULOS_HOMOLOG"));
    DBEPrefixoHomolog = EditDados(p3, QStringLiteral("DBEPrefixoHomolog"), DS_ParametrosGerais, QStringLiteral("N_PREFIXO_HOMOLOG"));
    DBEClienteHomolog = EditDados(p3, QStringLiteral("DBEClienteHomolog"), DS_ParametrosGerais, QStringLiteral("CODIGO_CLIENTE_HOMOLOG"));
    DBEAgenteHomolog = EditDados(p3, QStringLiteral("DBEAgenteHomolog"), DS_ParametrosGerais, QStringLiteral("CODIGO_AGENTE_HOMOLOG"));
    DBEMoedaHomolog = EditDados(p3, QStringLiteral("DBEMoedaHomolog"), DS_ParametrosGerais, QStringLiteral("CODIGO_MOEDA_HOMOLOG"));
    DBEContaContabilHomolog = EditDados(p3, QStringLiteral("DBEContaContabilHomolog"), DS_ParametrosGerais, QStringLiteral("CONTA_CONTABIL_HOMOLOG"));
    rotulado(g3, 0, p3, QStringLiteral("Quantidade de Títulos"), DBEQtTitulosHomolog);
    rotulado(g3, 1, p3, QStringLiteral("Prefixo Número"), DBEPrefixoHomolog);
    rotulado(g3, 2, p3, QStringLiteral("Cliente"), DBEClienteHomolog,
             EditDados(p3, QStringLiteral("DBTClienteHomolog"), DS_ParametrosGerais, QStringLiteral("DESC_CLIENTE_HOMOLOG"), true));
    rotulado(g3, 3, p3, QStringLiteral("Agente"), DBEAgenteHomolog,
             EditDados(p3, QStringLiteral("DBTAgenteHomolog"), DS_ParametrosGerais, QStringLiteral("DESC_AGENTE_HOMOLOG"), true));
    rotulado(g3, 4, p3, QStringLiteral("Moeda"), DBEMoedaHomolog,
             EditDados(p3, QStringLiteral("DBTMoedaHomolog"), DS_ParametrosGerais, QStringLiteral("DESC_MOEDA_HOMOLOG"), true));
    rotulado(g3, 5, p3, QStringLiteral("Conta Contábil"), DBEContaContabilHomolog);
    pagina->addWidget(GBX_Homologacao);

    auto pesquisa = [this](QWidget *pai, QGridLayout *g, int linha, const QString &nome, TDBEdit *edit, const QString &sql,
                           int resultado, int busca, int operador) {
        auto *b = new TSpeedButton(pai, nome, QStringLiteral("..."));
        g->addWidget(b, linha, 3);
        b->OnClick = [this, edit, sql, resultado, busca, operador](TObject *) {
            if (!Q_ParametrosGerais->Active() || Q_ParametrosGerais->IsEmpty() || !edit->isEnabled())
                return;
            if (!F_PesquisaGlobal5)
                F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
            const QVariant escolhido = F_PesquisaGlobal5->Open(sql, resultado, busca, operador, pgWordSearch);
            if (escolhido.isNull() || !escolhido.isValid())
                return;
            if (Q_ParametrosGerais->State() != dsEdit)
                Q_ParametrosGerais->Edit();
            Q_ParametrosGerais->FieldByName(edit->DataField())->SetAsString(escolhido.toString());
            if (edit->OnExit)
                edit->OnExit(edit);
        };
        return b;
    };
    B_AutoTexto = pesquisa(GBX_ImpressaoBoleto, g1, 0, QStringLiteral("B_AutoTexto"), DBEAutoTexto,
                           QStringLiteral("SELECT id_auto_texto AS \"Código\", nome AS \"Descrição\", assunto AS \"Assunto\""
                                          " FROM erp.auto_texto ORDER BY id_auto_texto"), 1, 2, 2);
    B_BancoPadrao = pesquisa(p2, g2, 0, QStringLiteral("B_BancoPadrao"), DBEBancoPadrao,
                             QStringLiteral("SELECT codigo_banco AS \"Código\", nome AS \"Nome\" FROM erp_fin.banco"), 1, 2, 1);
    B_Historico = pesquisa(p2, g2, 1, QStringLiteral("B_Historico"), DBEHistorico,
                           QStringLiteral("SELECT codigo_historico_bancario AS \"Código\", descricao AS \"Descrição\""
                                          " FROM erp_fin.historico_bancario"), 1, 2, 1);
    B_ContaCorrente = pesquisa(p2, g2, 2, QStringLiteral("B_ContaCorrente"), DBEContaCorrente,
                               QStringLiteral("SELECT cc.nome AS \"Nome\", cc.numero_conta AS \"Número\", b.nome AS \"Banco\""
                                              " FROM erp_fin.conta_corrente cc LEFT JOIN erp_fin.agencia ag ON ag.codigo_banco ="
                                              " cc.codigo_banco AND ag.codigo_agencia = cc.codigo_agencia"
                                              " LEFT JOIN erp_fin.banco b ON b.codigo_banco = cc.codigo_banco"), 2, 1, 1);
    B_TipoBaixa = pesquisa(p2, g2, 3, QStringLiteral("B_TipoBaixa"), DBETipoBaixa,
                           QStringLiteral("SELECT codigo_tipo_baixa AS \"Código\", descricao AS \"  Descricao\" FROM erp_fin.tipo_baixa"),
                           1, 2, 1);
    B_InstrucaoAbatimento = pesquisa(p2, g2, 8, QStringLiteral("B_InstrucaoAbatimento"), DBEInstrucaoAbatimento,
                                     QStringLiteral("SELECT codigo_instrucao_cobranca AS \"Código\", descricao AS \"  Descrição\""
                                                    " FROM erp_fin.instrucao_cobranca WHERE campo_modificacao = 'A'"
                                                    " AND tipo_complemento = 'N'"), 1, 2, 1);
    B_ClienteHomolog = pesquisa(p3, g3, 2, QStringLiteral("B_ClienteHomolog"), DBEClienteHomolog,
                                QStringLiteral("SELECT razao_social AS \"Razão Social\", codigo_cliente AS \"Código\""
                                               " FROM erp_fin.cliente"), 2, 1, 1);
    B_AgenteHomolog = pesquisa(p3, g3, 3, QStringLiteral("B_AgenteHomolog"), DBEAgenteHomolog,
                               QStringLiteral("SELECT razao_social AS \"Razão Social\", codigo_representante AS \"Código\""
                                              " FROM erp_fin.representante"), 2, 1, 1);
    B_MoedaHomolog = pesquisa(p3, g3, 4, QStringLiteral("B_MoedaHomolog"), DBEMoedaHomolog,
                              QStringLiteral("SELECT codigo_indice AS \"Código\", descricao AS \"Moeda\" FROM erp_fin.indice"),
                              1, 2, 1);

    B_Bloqueio = new TSpeedButton(TBS_ParametrosGerais, QStringLiteral("B_Bloqueio"));
    pagina->addWidget(B_Bloqueio);
    pagina->addStretch();

    // Exit checks: descriptions of the lockable groups (no message for an unknown code).
    auto descricao = [this](TDBEdit *edit, const QString &campo, const QString &sql) {
        edit->OnExit = [this, edit, campo, sql](TObject *) {
            if (!Q_ParametrosGerais->Active() || !(Q_ParametrosGerais->State() == dsEdit || Q_ParametrosGerais->State() == dsInsert))
                return;
            const QString valor = edit->Text().trimmed();
            QVariant d;
            if (!valor.isEmpty()) {
                TQuery q;
                q.SQL.SetText(sql);
                q.ParamByName(QStringLiteral("VALOR"))->SetAsString(valor);
                q.Open();
                if (!q.IsEmpty())
                    d = q.Fields[0]->Value();
            }
            Q_ParametrosGerais->FieldByName(campo)->SetValue(d);
        };
    };
    descricao(DBEBancoPadrao, QStringLiteral("DESCRICAO_BANCO"),
              QStringLiteral("SELECT nome FROM erp_fin.banco WHERE codigo_banco::text = :VALOR"));
    descricao(DBEHistorico, QStringLiteral("DESCRICAO_HISTORICO"),
              QStringLiteral("SELECT descricao FROM erp_fin.historico_bancario WHERE codigo_historico_bancario::text = :VALOR"));
    descricao(DBEContaCorrente, QStringLiteral("DESCRICAO_CONTA_CORRENTE"),
              QStringLiteral("SELECT nome FROM erp_fin.conta_corrente WHERE numero_conta = :VALOR ORDER BY sequencial_conta_corrente LIMIT 1"));
    descricao(DBETipoBaixa, QStringLiteral("DESCRICAO_TIPO_BAIXA"),
              QStringLiteral("SELECT descricao FROM erp_fin.tipo_baixa WHERE codigo_tipo_baixa::text = :VALOR"));
    descricao(DBEInstrucaoAbatimento, QStringLiteral("DESCRICAO_ABATIMENTO_COBRANCA"),
              QStringLiteral("SELECT descricao FROM erp_fin.instrucao_cobranca WHERE codigo_instrucao_cobranca::text = :VALOR AND campo_modificacao = 'A'"));
    DBEAutoTexto->OnExit = [this](TObject *) {
        if (!Q_ParametrosGerais->Active())
            return;
        const QString valor = DBEAutoTexto->Text().trimmed();
        if (valor.isEmpty()) {
            Q_ParametrosGerais->FieldByName(QStringLiteral("DESCRICAO_AUTOTEXTO"))->Clear();
            return;
        }
        const QVariant nome = RetornaCampo(QStringLiteral("erp.auto_texto"), QStringLiteral("nome"),
                                           QStringLiteral("id_auto_texto"), valor);
        if (!ExisteRegistro(QStringLiteral("erp.auto_texto"), QStringLiteral("id_auto_texto"), valor)) {
            Q_ParametrosGerais->FieldByName(QStringLiteral("DESCRICAO_AUTOTEXTO"))->Clear();
            MessageDlg(QStringLiteral("ATENÇÃO! Auto Texto não localizado. Por favor verifique."), mtWarning, {mbOK});
            DBEAutoTexto->SetFocus();
            Abort();
        }
        Q_ParametrosGerais->FieldByName(QStringLiteral("DESCRICAO_AUTOTEXTO"))->SetValue(nome);
    };

    // Homologation test values: written as each field is left.
    auto direto = [this](TDBEdit *edit, const QString &coluna) {
        edit->OnExit = [this, edit, coluna](TObject *) {
            if (Q_ParametrosGerais->Active() && !Q_ParametrosGerais->IsEmpty())
                AtualizaParametroGeral(coluna, edit->Text().trimmed());
        };
    };
    direto(DBEQtTitulosHomolog, QStringLiteral("qt_titulos_homolog"));
    direto(DBEPrefixoHomolog, QStringLiteral("n_prefixo_homolog"));
    DBEClienteHomolog->OnExit = [this](TObject *) {
        SaidaHomologacao(DBEClienteHomolog, QStringLiteral("codigo_cliente_homolog"),
                         QStringLiteral("SELECT razao_social FROM erp_fin.cliente WHERE codigo_cliente::text = :VALOR"),
                         QStringLiteral("DESC_CLIENTE_HOMOLOG"),
                         QStringLiteral("Cliente não encontrado ou não existe. Por Favor, Verifique."));
    };
    DBEAgenteHomolog->OnExit = [this](TObject *) {
        SaidaHomologacao(DBEAgenteHomolog, QStringLiteral("codigo_agente_homolog"),
                         QStringLiteral("SELECT razao_social FROM erp_fin.representante WHERE codigo_representante::text = :VALOR"),
                         QStringLiteral("DESC_AGENTE_HOMOLOG"),
                         QStringLiteral("Agente não encontrado ou não existe. Por Favor, Verifique."));
    };
    DBEMoedaHomolog->OnExit = [this](TObject *) {
        SaidaHomologacao(DBEMoedaHomolog, QStringLiteral("codigo_moeda_homolog"),
                         QStringLiteral("SELECT descricao FROM erp_fin.indice WHERE codigo_indice::text = :VALOR"),
                         QStringLiteral("DESC_MOEDA_HOMOLOG"),
                         QStringLiteral("Moeda não encontrada ou não existe. Por Favor, Verifique."));
    };
    DBEContaContabilHomolog->OnExit = [this](TObject *) {
        SaidaHomologacao(DBEContaContabilHomolog, QStringLiteral("conta_contabil_homolog"),
                         QStringLiteral("SELECT descricao FROM erp_ger.empenho WHERE codigo_empenho::text = :VALOR"),
                         QString(), QStringLiteral("Conta Contábil não encontrada ou não existe. Por Favor, Verifique."));
    };
}

void TF_ParametrosCobranca::SaidaHomologacao(TDBEdit *edit, const QString &coluna, const QString &sqlDescricao,
                                             const QString &campoDescricao, const QString &mensagem)
{
    if (!Q_ParametrosGerais->Active() || Q_ParametrosGerais->IsEmpty())
        return;
    const QString valor = edit->Text().trimmed();
    QVariant descricao;
    bool achou = false;
    if (!valor.isEmpty()) {
        TQuery q;
        q.SQL.SetText(sqlDescricao);
        q.ParamByName(QStringLiteral("VALOR"))->SetAsString(valor);
        q.Open();
        achou = !q.IsEmpty();
        if (achou)
            descricao = q.Fields[0]->Value();
    }
    if (!valor.isEmpty() && !achou) {
        MessageDlg(mensagem, mtError, {mbOK});
        edit->Clear();
        if (TField *f = Q_ParametrosGerais->FindField(edit->DataField()))
            f->Clear();
        if (!campoDescricao.isEmpty())
            Q_ParametrosGerais->FieldByName(campoDescricao)->Clear();
        edit->SetFocus();
        Abort();
    }
    if (!campoDescricao.isEmpty())
        Q_ParametrosGerais->FieldByName(campoDescricao)->SetValue(descricao);
    AtualizaParametroGeral(coluna, valor);
}

int TF_ParametrosCobranca::EmpresaSelecionada() const
{
    const int i = DBLKEmpresa->ItemIndex();
    return i >= 0 && i < int(m_empresas.size()) ? m_empresas[size_t(i)] : 0;
}

void TF_ParametrosCobranca::SelecionaEmpresa(int codigo)
{
    for (size_t i = 0; i < m_empresas.size(); ++i)
        if (m_empresas[i] == codigo) {
            DBLKEmpresa->SetItemIndex(int(i));
            DBLKEmpresaChange(DBLKEmpresa);
            return;
        }
}

void TF_ParametrosCobranca::FormCreate(TObject *Sender)
{
    TF_EntryGrid5::FormCreate(Sender);
    PGC_Main->SetActivePageIndex(0);
    m_paginaAnterior = 0;
}

void TF_ParametrosCobranca::FormShow(TObject *Sender)
{
    Q_Empresa->Close();
    Q_Empresa->Open();
    m_empresas.clear();
    QStringList nomes;
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next()) {
        m_empresas.push_back(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
        nomes << Q_Empresa->FieldByName(QStringLiteral("NOME"))->AsString();
    }
    DBLKEmpresa->Items->Assign(nomes);
    const int atual = EmpresaAtual().toInt();
    for (size_t i = 0; i < m_empresas.size(); ++i)
        if (m_empresas[i] == atual)
            DBLKEmpresa->SetItemIndex(int(i));
    MainTable->Close();
    MainTable->Open();
    TF_EntryGrid5::FormShow(Sender);
    AbreParametrosGerais();
    VerificaMensagemGerarObservacaoPadraoVariaveis = true;
}

void TF_ParametrosCobranca::DBLKEmpresaChange(TObject *)
{
    MainTable->Close();
    MainTable->Open();
    AbreParametrosGerais();
}

void TF_ParametrosCobranca::MainTableBeforeOpen(TDataSet *)
{
    MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaSelecionada());
}

bool TF_ParametrosCobranca::ParametrosGeraisBloqueados() const
{
    return Q_ParametrosGerais->Active() && !Q_ParametrosGerais->IsEmpty() &&
           Q_ParametrosGerais->FieldByName(QStringLiteral("PARAMETROS_COB_BLOQUEADOS"))->AsInteger() != 0;
}

void TF_ParametrosCobranca::HabilitaGruposBloqueaveis()
{
    const bool aberto = Q_ParametrosGerais->Active() && !Q_ParametrosGerais->IsEmpty() && !ParametrosGeraisBloqueados();
    GBX_ImpressaoBoleto->SetEnabled(aberto);
    GBX_RemessaRetorno->SetEnabled(aberto);
    const bool abatimento = Q_ParametrosGerais->Active() && !Q_ParametrosGerais->IsEmpty() &&
                            Q_ParametrosGerais->FieldByName(QStringLiteral("TIPO_DESCONTO_COBRANCA"))->AsString() == QLatin1String("I");
    DBEInstrucaoAbatimento->SetVisible(abatimento);
    DBTDescricaoAbatimento->SetVisible(abatimento);
}

void TF_ParametrosCobranca::AbreParametrosGerais()
{
    Q_ParametrosGerais->Close();
    Q_ParametrosGerais->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaSelecionada());
    Q_ParametrosGerais->Open();
    if (!Q_ParametrosGerais->IsEmpty())
        Q_ParametrosGerais->Edit();
    B_Bloqueio->SetEnabled(!Q_ParametrosGerais->IsEmpty());
    HabilitaGruposBloqueaveis();
    AtualizaBotaoBloqueio();
    if (PGC_Main->ActivePage() == TBS_ParametrosGerais)
        ConfereParametrosGerais(false);
}

// Without a row of general parameters the page has nothing to edit: the user is told so.
void TF_ParametrosCobranca::ConfereParametrosGerais(bool avisa)
{
    if (!Q_ParametrosGerais->IsEmpty())
        return;
    if (avisa)
        MessageBox(QStringLiteral("Atenção! Não existem parâmetros cadastrados para essa empresa. Para prosseguir, é "
                                  "necessário cadastrar os parâmetros financeiros primeiro. Por Favor, Verifique!"),
                   QStringLiteral(".::Atenção::."), MB_OK | MB_ICONWARNING);
    B_Bloqueio->SetEnabled(false);
    Q_ParametrosGerais->Close();
}

void TF_ParametrosCobranca::PGC_MainChange(TObject *)
{
    const int anterior = m_paginaAnterior;
    m_paginaAnterior = PGC_Main->ActivePageIndex();
    Q_ParametrosGerais->Close();
    Q_ParametrosGerais->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaSelecionada());
    Q_ParametrosGerais->Open();
    if (!Q_ParametrosGerais->IsEmpty()) {
        Q_ParametrosGerais->Edit();
        B_Bloqueio->SetEnabled(true);
    } else {
        ConfereParametrosGerais(anterior == TBS_ContasCobranca->PageIndex());
    }
    HabilitaGruposBloqueaveis();
    AtualizaBotaoBloqueio();
}

void TF_ParametrosCobranca::AtualizaBotaoBloqueio()
{
    if (ParametrosGeraisBloqueados()) {
        B_Bloqueio->SetCaption(QStringLiteral("Desbloquear"));
        B_Bloqueio->setToolTip(QStringLiteral("Clique no cadeado para fazer alterações."));
    } else {
        B_Bloqueio->SetCaption(QStringLiteral("Gravar e Bloquear"));
        B_Bloqueio->setToolTip(QStringLiteral("Clique no Cadeado para gravar e evitar alterações."));
    }
}

void TF_ParametrosCobranca::DBRDG_DescontoClick(TObject *)
{
    const bool abatimento = DBRDG_Desconto->ItemIndex() == 2;
    DBEInstrucaoAbatimento->SetVisible(abatimento);
    DBTDescricaoAbatimento->SetVisible(abatimento);
    if (!abatimento && Q_ParametrosGerais->Active() && !Q_ParametrosGerais->IsEmpty()) {
        Q_ParametrosGerais->FieldByName(QStringLiteral("INSTRUCAO_ABATIMENTO_COBRANCA"))->Clear();
        Q_ParametrosGerais->FieldByName(QStringLiteral("DESCRICAO_ABATIMENTO_COBRANCA"))->Clear();
    }
}

void TF_ParametrosCobranca::B_BloqueioClick(TObject *)
{
    auto *login = CreateForm<TF_Login_ParametrosCobranca>(this);
    F_Login_ParametrosCobranca = login;
    struct Libera {
        TF_ParametrosCobranca *tela;
        TF_Login_ParametrosCobranca *login;
        ~Libera()
        {
            login->Free();
            tela->AbreParametrosGerais();
            tela->repaint();
        }
    } libera{this, login};
    if (login->ShowModal() == mrOk && Q_ParametrosGerais->Active() &&
        (Q_ParametrosGerais->State() == dsEdit || Q_ParametrosGerais->State() == dsInsert)) {
        Q_ParametrosGerais->Post();
        GravaParametrosGerais();
    }
}

void TF_ParametrosCobranca::GravaParametrosGerais()
{
    const int empresa = EmpresaSelecionada();
    struct Reabre {
        TF_ParametrosCobranca *tela;
        ~Reabre()
        {
            try {
                tela->MainTable->Close();
                tela->MainTable->Open();
            } catch (...) {
            }
        }
    } reabre{this};
    TQuery q(QStringLiteral("Q_GravaParametrosGerais"));
    q.SQL.SetText(QStringLiteral(
        "UPDATE erp_fin.parametros SET parametros_cob_bloqueados = CASE WHEN coalesce(parametros_cob_bloqueados, 0) = 0"
        " THEN 1 ELSE 0 END WHERE codigo_empresa = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
    q.ExecSQL();

    // The default account by its number: 0 when empty; the first account with that number.
    auto campo = [this](const char *nome) { return Q_ParametrosGerais->FieldByName(QLatin1String(nome)); };
    qint64 contaPadrao = 0;
    const QString numero = campo("NUMERO_CONTA")->AsString().trimmed();
    if (!numero.isEmpty()) {
        const QVariant seq = RetornaCampo(QStringLiteral("erp_fin.conta_corrente"), QStringLiteral("min(sequencial_conta_corrente)"),
                                          QStringLiteral("numero_conta"), numero);
        if (seq.isNull()) {
            MessageDlg(QStringLiteral("Conta Corrente Inexistente !"), mtError, {mbOK});
            Abort();
        }
        contaPadrao = seq.toLongLong();
    }
    const bool abatimento = campo("TIPO_DESCONTO_COBRANCA")->AsString() == QLatin1String("I");
    q.SQL.SetText(QStringLiteral(
        "UPDATE erp_fin.parametros SET imprime_boleto_laser = 1, imprime_comprovante_entrega = :COMPROVANTE,"
        " enviar_email_boleto = :EMAIL, id_auto_texto = :AUTO_TEXTO, banco_padrao = :BANCO,"
        " codigo_historico = :HISTORICO, sequencial_conta_corrente = :CONTA, codigo_tipo_baixa = :TIPO_BAIXA,"
        " diretorio_remessa = :DIR_REMESSA, diretorio_retorno = :DIR_RETORNO, tipo_desconto_cobranca = :DESCONTO,"
        " tipo_acrescimo_cobranca = :ACRESCIMO, instrucao_abatimento_cobranca = :ABATIMENTO"
        " WHERE codigo_empresa = :EMPRESA"));
    q.ParamByName(QStringLiteral("COMPROVANTE"))->SetAsVariant(campo("IMPRIME_COMPROVANTE_ENTREGA")->Value());
    q.ParamByName(QStringLiteral("EMAIL"))->SetAsVariant(campo("ENVIAR_EMAIL_BOLETO")->Value());
    q.ParamByName(QStringLiteral("AUTO_TEXTO"))->SetAsVariant(campo("ID_AUTO_TEXTO")->Value());
    q.ParamByName(QStringLiteral("BANCO"))->SetAsVariant(campo("BANCO_PADRAO")->Value());
    q.ParamByName(QStringLiteral("HISTORICO"))->SetAsVariant(campo("CODIGO_HISTORICO")->Value());
    q.ParamByName(QStringLiteral("CONTA"))->SetAsLargeInt(contaPadrao);
    q.ParamByName(QStringLiteral("TIPO_BAIXA"))->SetAsVariant(campo("CODIGO_TIPO_BAIXA")->Value());
    q.ParamByName(QStringLiteral("DIR_REMESSA"))->SetAsString(campo("DIRETORIO_REMESSA")->AsString());
    q.ParamByName(QStringLiteral("DIR_RETORNO"))->SetAsString(campo("DIRETORIO_RETORNO")->AsString());
    q.ParamByName(QStringLiteral("DESCONTO"))->SetAsString(campo("TIPO_DESCONTO_COBRANCA")->AsString());
    q.ParamByName(QStringLiteral("ACRESCIMO"))->SetAsString(campo("TIPO_ACRESCIMO_COBRANCA")->AsString());
    if (abatimento)
        q.ParamByName(QStringLiteral("ABATIMENTO"))->SetAsVariant(campo("INSTRUCAO_ABATIMENTO_COBRANCA")->Value());
    else
        q.ParamByName(QStringLiteral("ABATIMENTO"))->SetAsVariant(QVariant());
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
    q.ExecSQL();
}

void TF_ParametrosCobranca::AtualizaParametroGeral(const QString &coluna, const QVariant &valor)
{
    static const QStringList permitidas{QStringLiteral("qt_titulos_homolog"), QStringLiteral("n_prefixo_homolog"),
                                        QStringLiteral("codigo_cliente_homolog"), QStringLiteral("codigo_agente_homolog"),
                                        QStringLiteral("codigo_moeda_homolog"), QStringLiteral("conta_contabil_homolog")};
    if (!permitidas.contains(coluna))
        throw Exception(QStringLiteral("AtualizaParametroGeral: coluna %1 não permitida").arg(coluna));
    TQuery q(QStringLiteral("Q_AtualizaParametroGeral"));
    // The column is one of the fixed names above; the value is bound, read as the column's type.
    q.SQL.SetText(QStringLiteral("UPDATE erp_fin.parametros SET %1 = CAST(:VALOR AS %2) WHERE codigo_empresa = :EMPRESA")
                      .arg(coluna, coluna == QLatin1String("n_prefixo_homolog") || coluna == QLatin1String("conta_contabil_homolog")
                                       ? QStringLiteral("varchar")
                                       : QStringLiteral("integer")));
    q.ParamByName(QStringLiteral("VALOR"))->SetAsString(valor.toString());
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(EmpresaSelecionada());
    q.ExecSQL();
}

bool TF_ParametrosCobranca::ExisteRegistro(const QString &tabela, const QString &colunaChave, const QString &valor)
{
    return !RetornaCampo(tabela, QStringLiteral("1"), colunaChave, valor).isNull();
}

bool TF_ParametrosCobranca::ContaSemHomologacao()
{
    if (!MainTable->Active() || MainTable->IsEmpty())
        return false;
    TQuery q(QStringLiteral("Q_ContaSemHomologacao"));
    q.SQL.SetText(QStringLiteral("SELECT count(*) AS \"N\" FROM erp_fin.homologacao_boleto WHERE sequencial_conta_corrente = :CONTA"));
    q.ParamByName(QStringLiteral("CONTA"))->SetAsLargeInt(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsLargeInt());
    q.Open();
    return q.FieldByName(QStringLiteral("N"))->AsInteger() == 0;
}

void TF_ParametrosCobranca::CXG_ContasDeCobrancaCellClick(TObject *) { B_Exclui->SetEnabled(ContaSemHomologacao()); }

bool TF_ParametrosCobranca::ObservacaoPossuiVariaveis(const QString &texto)
{
    static const QRegularExpression re(
        QStringLiteral("(<percentual mora diaria>|<valor mora diaria>|<percentual desconto>|<valor desconto>|"
                       "<data desconto>|<data protesto>)"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(texto).hasMatch();
}

namespace {
// The essential columns in the order they are checked, each with the caption the detail shows.
struct CampoEssencial {
    const char *coluna;
    const char *rotulo;
    bool bandeira;  // a flag: the gap is "0" (an empty flag passes)
};
constexpr CampoEssencial kEssenciais[] = {
    {"SEQUENCIAL_CONTA_CORRENTE", "Conta Corrente", false},
    {"TIPO_COBRANCA_CONTA", "Tipo", false},
    {"LAYOUT_REMESSA", "Padrão CNAB", false},
    {"TIPO_COBRANCA_CARTEIRA", "Tipo Cobrança", false},
    {"IMPRIME_BOLETO", "Imprime Boleto", false},
    {"DESCRICAO", "Descrição", false},
    {"CARTEIRA_IMPRESSAO", "Carteira Boleto", false},
    {"CARTEIRA_REMESSA", "Carteira Remessa", false},
    {"DIAS_PROTESTO", "Dias Protesto", false},
    {"IDENTIFICACAO_EMPRESA_COBRANCA", "Identificação Empresa", false},
    {"CODIGO_EMPRESA_BANCO", "Código Empresa Banco", false},
    {"ESPECIE_COBRANCA", "Espécie", false},
    {"CODIGO_EMPENHO", "Conta Contábil", false},
    {"PERCENTUAL_MORA_DIARIA", "Mora Diária %", false},
    {"MULTA", "Multa %", false},
    {"CODIGO_INSTRUCAO_COBRANCA", "Instrução Registro", false},
    {"IMPRESSAO_VENCIMENTO_FAT", "Vencimento", false},
    {"ESPECIE_BOLETO", "Espécie Boleto", false},
    {"ACEITE_COBRANCA", "Aceite", false},
    {"NUMERO_DOCUMENTO_BOLETO", "Número do Documento", false},
    {"LOCAL_PAGAMENTO", "Local Pagamento", false},
    {"CODIGO_CEDENTE", "Beneficiário", false},
    {"DIGITO_CEDENTE", "Dígito do Beneficiário", false},
    {"NOME_BENEFICIARIO", "Nome Beneficiário", false},
    {"IMPRIME_ENDERECO_CEDENTE", "Imprime Endereço do Beneficiário", true},
    {"NOSSO_NUMERO_INI", "Início Faixa", false},
    {"NOSSO_NUMERO_FIM", "Fim Faixa", false},
    {"FLAG_MENSAGEM", "Exibir Aviso de Término da Faixa", true},
    {"NOSSO_NUMERO_REGRA_PADRAO", "Seguir Regra Padrão para Nosso Número", true},
    {"OBSERVACAO_BOLETO", "Observações Boleto", false},
    {"TIPO_REMESSA", "Tipo Remessa", false},
    {"NUMERACAO_REMESSA_ANUAL", "Reinicia Numeração Remessa Anualmente", true},
    {"TIPO_CNPJ_REMESSA", "Enviar CNPJ", false},
    {"REMESSA_COBRANCA_ELETRONICA", "Gera Remessa", false},
    {"PREFIXO_REMESSA", "Prefixo", false},
    {"EXTENSAO_REMESSA", "Extensão", false},
    {"RETORNO_DATA_BAIXA_TITULO", "Baixar o Título Com", false},
    {"RETORNO_COBRANCA_ELETRONICA", "Processa Retorno", false},
};
}  // namespace

QStringList TF_ParametrosCobranca::CamposEssenciaisVazios()
{
    QStringList vazios;
    for (const CampoEssencial &c : kEssenciais) {
        const QString valor = MainTable->FieldByName(QLatin1String(c.coluna))->AsString().trimmed();
        if (c.bandeira ? valor == QLatin1String("0") : valor.isEmpty())
            vazios << QString::fromUtf8(c.rotulo);
    }
    return vazios;
}

bool TF_ParametrosCobranca::Fn_ValidaCamposEssenciais() { return !CamposEssenciaisVazios().isEmpty(); }

template <class Acao>
void TF_ParametrosCobranca::ComDetalhe(Acao acao)
{
    auto *detalhe = new TF_ParametrosCobrancaDetalhe(this, this);
    detalhe->DoCreate();
    F_ParametrosCobrancaDetalhe = detalhe;
    struct Libera {
        TF_ParametrosCobranca *tela;
        TF_ParametrosCobrancaDetalhe *detalhe;
        ~Libera()
        {
            tela->F_ParametrosCobrancaDetalhe = nullptr;
            detalhe->Free();
            try {
                tela->B_Localiza->Click();
            } catch (...) {
            }
        }
    } libera{this, detalhe};
    acao(detalhe);
}

void TF_ParametrosCobranca::B_NovoClick(TObject *)
{
    ComDetalhe([this](TF_ParametrosCobrancaDetalhe *d) { d->NovoRegistro(MainTable); });
}

void TF_ParametrosCobranca::B_AlteraClick(TObject *Sender)
{
    TF_EntryGrid5::B_AlteraClick(Sender);
    if (!MainTable->Active() || MainTable->IsEmpty()) {
        MessageBox(QStringLiteral("Selecione a Contas de Cobrança!."), QStringLiteral(".:: ATENÇÃO ::."), MB_OK | MB_ICONWARNING);
        CXG_ContasDeCobranca->SetFocus();
        return;
    }
    ComDetalhe([this](TF_ParametrosCobrancaDetalhe *d) { d->AlteraRegistro(MainTable); });
}

void TF_ParametrosCobranca::B_ExcluiClick(TObject *Sender)
{
    TF_EntryGrid5::B_ExcluiClick(Sender);
    if (!MainTable->Active() || MainTable->IsEmpty() || !ContaSemHomologacao())
        return;
    ComDetalhe([this](TF_ParametrosCobrancaDetalhe *d) { d->ExcluiRegistro(MainTable, true, 0); });
}

void TF_ParametrosCobranca::B_LocalizaClick(TObject *Sender)
{
    TF_EntryGrid5::B_LocalizaClick(Sender);
    const QVariant chave = MainTable->Active() && !MainTable->IsEmpty()
                               ? MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PARAMETRO_COBRANCA"))->Value()
                               : QVariant();
    MainTable->Close();
    MainTable->Open();
    if (!chave.isNull() && MainTable->RecordCount() > 1)
        MainTable->Locate(QStringLiteral("SEQUENCIAL_PARAMETRO_COBRANCA"), chave, {});
}

void TF_ParametrosCobranca::MainTableAfterInsert(TDataSet *)
{
    auto define = [this](const char *campo, const QVariant &v) { MainTable->FieldByName(QLatin1String(campo))->SetValue(v); };
    define("SEQUENCIAL_PARAMETRO_COBRANCA", ProximoSequencial(QStringLiteral("erp_fin.sq_parametros_cobranca")));
    define("CODIGO_EMPRESA", EmpresaSelecionada());
    define("CODIGO_CARTEIRA", ProximoSequencial(QStringLiteral("erp_fin.sq_carteira")));
    define("TIPO_COBRANCA_CONTA", QStringLiteral("S"));
    define("LAYOUT_REMESSA", 1);
    define("TIPO_COBRANCA_CARTEIRA", 0);
    define("IMPRIME_BOLETO", 1);
    define("DIAS_PROTESTO", 0);
    define("DIAS_DEVOLUCAO", 0);
    define("PERCENTUAL_MORA_DIARIA", 0);
    define("MULTA", 0);
    define("IMPRESSAO_VENCIMENTO_FAT", QStringLiteral("O"));
    define("NAO_EMITE_BOLETO_FATURAMENTO", 0);
    define("DIAS_RECEB_APOS_VENCIMENTO", 180);
    define("NUMERO_DOCUMENTO_BOLETO", QStringLiteral("T"));
    define("ACEITE_COBRANCA", QStringLiteral("N"));
    define("LINHA_DIGITAVEL_RECIB_PAGADOR", 0);
    define("FLAG_MENSAGEM", 1);
    define("NOSSO_NUMERO_REGRA_PADRAO", 1);
    define("NUMERO_BOLETO", 1);
    define("IMPRIME_ENDERECO_CEDENTE", 0);
    define("IMPRIME_SACADOR_AVALISTA", 0);
    define("TIPO_PESSOA_AVALISTA", QStringLiteral("J"));
    define("BOLETO_RESPONSABILIDADE", QStringLiteral("B"));
    define("UTILIZA_OBSERVACAO_BOLETO", 1);
    define("GERAR_OBS_PADRAO_VARIAVEIS", 0);
    define("TIPO_REMESSA", QStringLiteral("BM"));
    define("TIPO_CNPJ_REMESSA", QStringLiteral("E"));
    define("NUMERACAO_REMESSA_ANUAL", 0);
    define("IGNORAR_PREFIXO_REMESSA", 0);
    define("IGNORAR_EXTENSAO_REMESSA", 0);
    define("GERAR_REMESSA_XML_NFE", 0);
    define("RETORNO_DATA_BAIXA_TITULO", QStringLiteral("C"));
    define("VALIDA_PREFIXO_EXT_RETORNO", 1);
    define("COBRANCA_CAUCIONADA", 0);
    define("TIPO_COBRANCA_CAUCIONADA", QStringLiteral("C"));
    define("DIAS_CREDITO_CAUCIONADA", 0);
    define("HOMOLOGADA", 0);
    define("TERMO_RESPONSABILIDADE", 0);
    for (const char *p : {"PASSO1", "PASSO2", "PASSO3", "PASSO4", "PASSO5"})
        define(p, 0);
}

// The save path of a record (the detail's Grava posts; these checks and rows run inside it).
void TF_ParametrosCobranca::MainTableBeforePost(TDataSet *)
{
    TF_ParametrosCobrancaDetalhe *d = F_ParametrosCobrancaDetalhe;
    auto campo = [this](const char *nome) { return MainTable->FieldByName(QLatin1String(nome)); };
    auto recusa = [d](const QString &mensagem, TTabSheet *pagina, QWidget *controle) {
        MessageDlg(mensagem, mtWarning, {mbOK});
        if (d && pagina) {
            d->PGC_Main->SetActivePage(pagina);
            if (controle && controle->isEnabled() && controle->isVisible())
                controle->setFocus();
        }
        Abort();
    };
    auto vazio = [&](const char *nome) { return campo(nome)->AsString().trimmed().isEmpty(); };
    TTabSheet *convenio = d ? d->TBS_Convenio : nullptr;
    TTabSheet *boleto = d ? d->TBS_Boleto : nullptr;
    if (vazio("DESCRICAO"))
        recusa(QStringLiteral("Por favor, informe a Descrição!"), convenio, d ? d->DBEDescricao : nullptr);
    if (vazio("CARTEIRA_IMPRESSAO"))
        recusa(QStringLiteral("Por favor, informe a Carteira Boleto!"), convenio, d ? d->DBECarteiraBoleto : nullptr);
    if (vazio("ESPECIE_COBRANCA"))
        recusa(QStringLiteral("Por favor, informe a Espécie de Cobrança!"), convenio, d ? d->DBEEspecie : nullptr);
    if (vazio("CODIGO_EMPENHO"))
        recusa(QStringLiteral("Por favor, informe a Conta Contábil!"), convenio, d ? d->DBEContaContabil : nullptr);
    if (vazio("CODIGO_CARTEIRA"))
        recusa(QStringLiteral("Por Favor, informe o Código Carteira!"), convenio, d ? d->DBECodigo : nullptr);
    if (vazio("CODIGO_INSTRUCAO_COBRANCA"))
        recusa(QStringLiteral("Por Favor, informe a Instrução Registro!"), convenio, d ? d->DBEInstrucaoRegistro : nullptr);
    if (!d || !d->SituacaoHomolocacao) {
        if (vazio("NOSSO_NUMERO_INI"))
            recusa(QStringLiteral("Por Favor, informe o Nosso Número Inicial!"), boleto, d ? d->DBEInicioFaixa : nullptr);
        if (campo("NOSSO_NUMERO_INI")->AsFloat() <= 0)
            recusa(QStringLiteral("Por Favor, O Nosso Número Início Faixa deve ser maior que 0 (Zero)!"), boleto,
                   d ? d->DBEInicioFaixa : nullptr);
        if (vazio("NOSSO_NUMERO_FIM"))
            recusa(QStringLiteral("Por Favor, informe o Nosso Número Final!"), boleto, d ? d->DBEFimFaixa : nullptr);
        if (campo("NOSSO_NUMERO_FIM")->AsFloat() <= 0)
            recusa(QStringLiteral("Por Favor, O Nosso Número Fim Faixa deve ser maior que 0 (Zero)!"), boleto,
                   d ? d->DBEFimFaixa : nullptr);
    }
    const double conta = d ? d->SequencialCC() : campo("SEQUENCIAL_CONTA_CORRENTE")->AsFloat();
    if (conta > 0)
        campo("SEQUENCIAL_CONTA_CORRENTE")->SetAsFloat(conta);
    campo("CODIGO_EMPRESA")->SetAsInteger(EmpresaSelecionada());
    if (conta <= 0)
        recusa(QStringLiteral("Por favor, informe a Conta Corrente!"), convenio, d ? d->EDT_ContaCorrente : nullptr);
    // The credit account of the return: cleared with its number, else the one chosen.
    if (campo("NUMERO_CONTA_CREDITO")->AsString().trimmed().isEmpty())
        campo("SEQ_CONTA_CREDITO")->Clear();
    else if (d && d->SequencialContaCredito() != 0)
        campo("SEQ_CONTA_CREDITO")->SetAsFloat(d->SequencialContaCredito());

    if (campo("GERAR_OBS_PADRAO_VARIAVEIS")->AsInteger() == 1 && VerificaMensagemGerarObservacaoPadraoVariaveis &&
        ObservacaoPossuiVariaveis(campo("OBSERVACAO_BOLETO")->AsString().trimmed())) {
        const TModalResult r = MessageDlg(
            QStringLiteral("Atenção! O campo \"Gerar observação padrão para as variáveis: <valor abatimento>, <dias protesto> "
                           "e campos Desconto, Mora Diária e Data Protesto\" \nestá marcado e foram adicionados variáveis para "
                           "estas mesmas informações no campo de Observação! Deseja continuar?"),
            mtWarning, {mbYes, mbNo});
        if (r != mrYes) {
            if (d) {
                d->PGC_Main->SetActivePage(d->TBS_Boleto);
                d->DBMObsBoleto->setFocus();
            }
            Abort();
        }
        VerificaMensagemGerarObservacaoPadraoVariaveis = false;
    }
    if (d && d->ValidaCamposEssenciais) {
        const QStringList vazios = CamposEssenciaisVazios();
        if (!vazios.isEmpty()) {
            d->ValidaCamposEssenciais = false;
            if (MessageDlg(QStringLiteral("Alguns campos considerados como essenciais não foram preenchidos.\n"
                                          "Campos: %1.\nDeseja gravar mesmo assim?")
                               .arg(vazios.join(QStringLiteral(", "))),
                           mtConfirmation, {mbYes, mbNo}) != mrYes)
                Abort();
        }
    }
    if (d) {
        if (MainTable->State() == dsInsert)
            d->AtualizaTabelas();
        else
            d->Pr_InsereCarteira(campo("ID_ESPECIE_COBRANCA")->AsFloat(), campo("CODIGO_CARTEIRA")->AsFloat());
    }
}

void TF_ParametrosCobranca::MainTableAfterPost(TDataSet *DataSet)
{
    TF_EntryGrid5::MainTableAfterPost(DataSet);
    if (F_ParametrosCobrancaDetalhe)
        F_ParametrosCobrancaDetalhe->Pr_AtualizaNumeroBoleto();
}

void TF_ParametrosCobranca::DesabilitaAlteracao(QWidget *form)
{
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (auto *e = qobject_cast<TEdit *>(w)) {
            e->SetEnabled(false);
            e->SetColor(clBtnFace);
        } else if (qobject_cast<TDBRadioGroup *>(w) || qobject_cast<TDBCheckBox *>(w) || qobject_cast<TSpeedButton *>(w) ||
                   qobject_cast<TComboBox *>(w)) {
            w->setEnabled(false);
        }
    }
}
