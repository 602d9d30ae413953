#include "U_CTe.h"

#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_NFe.h"
#include "U_CSRT.h"
#include "U_TX2.h"

namespace edoc {

namespace {

struct Fecha {
    TQuery &q;
    ~Fecha() { q.Close(); }
};

// Money and rates: two decimals with a point; nothing for a null.
QString V(const QString &coluna) { return QStringLiteral("to_char(%1, 'FM999999999990.00')").arg(coluna); }
// Dates as the document writes them.
QString D(const QString &coluna) { return QStringLiteral("to_char(%1, 'YYYY-MM-DD')").arg(coluna); }

// The CT-e with its layout (4, 3, or 2 for any other versao_modal) and the issuer's parameters.
const char *const kCTe = R"SQL(
WITH c AS (
  SELECT v.*,
         CASE WHEN trim(v.versao_modal) = '4.00' THEN 4 WHEN trim(v.versao_modal) = '3.00' THEN 3 ELSE 2 END AS ver
    FROM erp_fis.v_cte v
   WHERE v.id_cte = :ID_CTE)
)SQL";

// The previous documents of a CT-e: those of its trip order, or its own when it has none; only
// documents with a key.
const char *const kDocAnteriores = R"SQL(
WITH c AS (
  SELECT c.*, vp.emissor_doc_anterior_papel AS papel_pedido
    FROM erp_fis.cte c
    LEFT JOIN erp_fis.cte_viagem_pedido vp ON vp.id_cte_viagem_pedido = c.id_cte_viagem_pedido
   WHERE c.id_cte = :ID_CTE),
docs AS (
  SELECT c.id_cte, d.chave_acesso, d.id_viagem_pedido_docanterior AS ordem
    FROM c JOIN erp_fis.viagem_pedido_docanterior d ON d.id_cte_viagem_pedido = c.id_cte_viagem_pedido
   WHERE trim(d.chave_acesso) IS NOT NULL
  UNION ALL
  SELECT c.id_cte, d.chave_acesso, d.id_cte_docanterior
    FROM c JOIN erp_fis.cte_docanterior d ON d.id_cte = c.id_cte
   WHERE c.id_cte_viagem_pedido IS NULL AND trim(d.chave_acesso) IS NOT NULL)
)SQL";

QString Sql(const char *inicio, const QString &resto) { return QString::fromUtf8(inicio) + resto; }

}  // namespace

QString TEscritorCTe::SqlTagsCTe()
{
    const QString homolog = QStringLiteral("'CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'");
    // The name of a party, replaced in the homologation environment.
    const auto nome = [&](const QString &coluna) {
        return QStringLiteral("CASE WHEN c.tipo_ambiente <> 1 THEN %1 ELSE %2 END").arg(homolog, coluna);
    };
    const auto nomePresente = [&](const QString &parte) {
        return QStringLiteral("CASE WHEN coalesce(c.%1_cnpj, c.%1_cpf) IS NULL THEN NULL WHEN c.tipo_ambiente <> 1 THEN %2 "
                              "ELSE c.%1_razao_social END")
            .arg(parte, homolog);
    };
    // A column of the taker chosen by tomador_papel.
    const auto doTomador = [](const QString &sufixo) {
        return QStringLiteral("CASE c.tomador_papel WHEN 0 THEN c.remetente_%1 WHEN 1 THEN c.expedidor_%1 WHEN 2 THEN "
                              "c.recebedor_%1 WHEN 3 THEN c.destinatario_%1 WHEN 4 THEN c.tomador_%1 END")
            .arg(sufixo);
    };
    const auto so = [](const QString &condicao, const QString &valor) {
        return QStringLiteral("CASE WHEN %1 THEN %2 END").arg(condicao, valor);
    };
    const QString t4 = QStringLiteral("c.tomador_papel = 4");
    const QString normal = QStringLiteral("c.tipo_cte IN (0, 3)");
    const QString icms = QStringLiteral("coalesce(c.icms_simples_nacional, 0) <> 1 AND c.icms_cst");
    const QString contribuinte = QStringLiteral("c.tipo_cte = 3 AND coalesce(c.tomador_contribuinte, 1) = 1");
    const QString difal = QStringLiteral(
        "(CASE WHEN trim(c.difa_aliquota_uf_destino) ~ '^[0-9]+(\\.[0-9]+)?$' THEN trim(c.difa_aliquota_uf_destino)::numeric "
        "ELSE 0 END) > 0");
    QStringList col;
    col << QStringLiteral("CASE WHEN c.ver = 2 THEN '2.00' ELSE trim(c.versao_modal) END AS versao_2")
        << QStringLiteral("'CTe' || c.chave_acesso AS id_3")
        << QStringLiteral("erp.codigo_uf_ibge(c.emitente_uf)::text AS cUF_5")
        << QStringLiteral("c.codigo_numerico AS cCT_6") << QStringLiteral("c.cfop AS CFOP_7")
        << QStringLiteral("c.natureza_operacao AS natOp_8")
        << so(QStringLiteral("c.ver = 2"), QStringLiteral("c.forma_pagamento::text")) + QStringLiteral(" AS forpag_9")
        << QStringLiteral("c.modelo AS mod_10") << QStringLiteral("c.serie::text AS serie_11")
        << QStringLiteral("c.numero_documento::text AS nCT_12")
        << QStringLiteral("to_char(c.data_emissao, 'YYYY-MM-DD\"T\"HH24:MI:SS') || CASE WHEN c.ver >= 3 THEN "
                          "coalesce(c.fuso_horario, '') ELSE '' END AS dhEmi_13")
        << QStringLiteral("c.tipo_impressao::text AS tpImp_14") << QStringLiteral("c.forma_emissao::text AS tpEmis_15")
        << QStringLiteral("c.digito_verificador::text AS cDV_16") << QStringLiteral("c.tipo_ambiente::text AS tpAmb_17")
        << QStringLiteral("c.tipo_cte::text AS tpCTE_18")
        << QStringLiteral("c.processo_emissao::text AS procEmi_19")
        << QStringLiteral("coalesce(c.versao_processo, p.versao_procedimento) AS verProc_20")
        << so(QStringLiteral("c.ver = 2"), QStringLiteral("c.chave_cte_referenciado")) + QStringLiteral(" AS RefCTE_21")
        << QStringLiteral("c.codigo_municipio_envio AS cMunEnv_672") << QStringLiteral("c.municipio_envio AS xMunEnv_673")
        << QStringLiteral("c.uf_envio AS UFEnv_674") << QStringLiteral("'01' AS modal_25")
        << QStringLiteral("c.tipo_servico::text AS tpServ_26")
        << QStringLiteral("c.codigo_municipio_inicio AS cMunIni_27") << QStringLiteral("c.municipio_inicio AS xMunIni_28")
        << QStringLiteral("c.uf_inicio AS UFini_29") << QStringLiteral("c.codigo_municipio_fim AS cMunFim_30")
        << QStringLiteral("c.municipio_fim AS xMunFim_31") << QStringLiteral("c.uf_fim AS UFFim_32")
        << QStringLiteral("c.retira::text AS retira_33");
    // The taker.
    col << QStringLiteral("CASE WHEN c.ver >= 3 THEN CASE WHEN coalesce(%1, 0) = 1 THEN '9' WHEN upper(trim(%2)) = 'ISENTO' "
                          "THEN '2' ELSE '1' END END AS indIEToma_1406")
               .arg(doTomador(QStringLiteral("naocontribuinte_icms")), doTomador(QStringLiteral("inscricao_estadual")))
        << so(QStringLiteral("c.tomador_papel BETWEEN 0 AND 3"), QStringLiteral("c.tomador_papel::text")) + QStringLiteral(" AS toma_36")
        << so(t4, QStringLiteral("'4'")) + QStringLiteral(" AS toma_38");
    const QList<QPair<QString, QString>> tomador = {
        {QStringLiteral("cnpj"), QStringLiteral("cnpj_39")}, {QStringLiteral("cpf"), QStringLiteral("cpf_40")},
        {QStringLiteral("inscricao_estadual"), QStringLiteral("IE_41")}, {QStringLiteral("razao_social"), QStringLiteral("xNome_42")},
        {QStringLiteral("nome_fantasia"), QStringLiteral("xFant_43")}, {QStringLiteral("fone"), QStringLiteral("fone_44")},
        {QStringLiteral("logradouro"), QStringLiteral("xlgr_46")}, {QStringLiteral("numero"), QStringLiteral("nro_47")},
        {QStringLiteral("complemento"), QStringLiteral("xcpl_48")}, {QStringLiteral("bairro"), QStringLiteral("xBairro_49")},
        {QStringLiteral("codigo_municipio"), QStringLiteral("cMun_50")}, {QStringLiteral("cidade"), QStringLiteral("xMun_51")},
        {QStringLiteral("cep"), QStringLiteral("cep_52")}, {QStringLiteral("uf"), QStringLiteral("uf_53")},
        {QStringLiteral("codigo_pais"), QStringLiteral("cPais_54")}, {QStringLiteral("pais"), QStringLiteral("xPais_55")},
        {QStringLiteral("email"), QStringLiteral("Email_601")}};
    for (const auto &[coluna, campo] : tomador)
        col << so(t4, QStringLiteral("c.tomador_") + coluna) + QStringLiteral(" AS ") + campo;
    col << QStringLiteral("to_char(c.contingencia_data, 'YYYY-MM-DD\"T\"HH24:MI:SS') AS dhCont_602")
        << QStringLiteral("c.contingencia_justificativa AS xJust_603") << QStringLiteral("c.observacoes_gerais AS xObs_87");
    // The issuer.
    col << QStringLiteral("c.emitente_cnpj AS cnpj_95") << QStringLiteral("c.emitente_inscricao_estadual AS ie_96")
        << nome(QStringLiteral("c.emitente_razao_social")) + QStringLiteral(" AS xNome_97")
        << QStringLiteral("c.emitente_nome_fantasia AS xFant_98") << QStringLiteral("c.emitente_logradouro AS xLgr_100")
        << QStringLiteral("c.emitente_numero AS nro_101") << QStringLiteral("c.emitente_complemento AS xCpl_102")
        << QStringLiteral("c.emitente_bairro AS xBairro_103") << QStringLiteral("c.emitente_codigo_municipio AS cMun_104")
        << QStringLiteral("c.emitente_cidade AS xMun_105") << QStringLiteral("c.emitente_cep AS cep_106")
        << QStringLiteral("c.emitente_uf AS uf_107") << QStringLiteral("c.emitente_fone AS fone_110")
        << so(QStringLiteral("c.ver = 4"), QStringLiteral("c.emitente_regime_tributario::text")) + QStringLiteral(" AS CRT_1573");
    // Sender, dispatcher, receiver, addressee.
    col << QStringLiteral("c.remetente_cnpj AS cnpj_112") << QStringLiteral("c.remetente_cpf AS cpf_113")
        << QStringLiteral("c.remetente_inscricao_estadual AS ie_114")
        << nome(QStringLiteral("c.remetente_razao_social")) + QStringLiteral(" AS xNome_115")
        << QStringLiteral("c.remetente_nome_fantasia AS xFant_116") << QStringLiteral("c.remetente_fone AS fone_117")
        << QStringLiteral("c.remetente_logradouro AS xLgr_119") << QStringLiteral("c.remetente_numero AS nro_120")
        << QStringLiteral("c.remetente_complemento AS xCpl_121") << QStringLiteral("c.remetente_bairro AS xBairro_122")
        << QStringLiteral("c.remetente_codigo_municipio AS cMun_123") << QStringLiteral("c.remetente_cidade AS xMun_124")
        << QStringLiteral("c.remetente_cep AS cep_125") << QStringLiteral("c.remetente_uf AS uf_126")
        << QStringLiteral("c.remetente_codigo_pais AS cPais_127") << QStringLiteral("c.remetente_pais AS xPais_128")
        << QStringLiteral("c.remetente_email AS email_604");
    const auto parte = [&](const QString &p, const QStringList &campos) {
        const QStringList colunas = {QStringLiteral("cnpj"), QStringLiteral("cpf"), QStringLiteral("inscricao_estadual"),
                                     QStringLiteral("razao_social"), QStringLiteral("fone"), QStringLiteral("logradouro"),
                                     QStringLiteral("numero"), QStringLiteral("complemento"), QStringLiteral("bairro"),
                                     QStringLiteral("codigo_municipio"), QStringLiteral("cidade"), QStringLiteral("cep"),
                                     QStringLiteral("uf"), QStringLiteral("codigo_pais"), QStringLiteral("pais")};
        for (int i = 0; i < colunas.size(); ++i)
            col << (colunas.at(i) == QLatin1String("razao_social") ? nomePresente(p) : QStringLiteral("c.%1_%2").arg(p, colunas.at(i)))
                       + QStringLiteral(" AS ") + campos.at(i);
    };
    parte(QStringLiteral("expedidor"),
          {QStringLiteral("cnpj_165"), QStringLiteral("cpf_166"), QStringLiteral("ie_167"), QStringLiteral("xNome_168"),
           QStringLiteral("fone_169"), QStringLiteral("xLgr_171"), QStringLiteral("nro_172"), QStringLiteral("xCpl_173"),
           QStringLiteral("xBairro_174"), QStringLiteral("cMun_175"), QStringLiteral("xMun_176"), QStringLiteral("CEP_177"),
           QStringLiteral("UF_178"), QStringLiteral("cpais_179"), QStringLiteral("xPais_180")});
    parte(QStringLiteral("recebedor"),
          {QStringLiteral("cnpj_182"), QStringLiteral("cpf_183"), QStringLiteral("ie_184"), QStringLiteral("xNome_185"),
           QStringLiteral("fone_186"), QStringLiteral("xLgr_188"), QStringLiteral("nro_189"), QStringLiteral("xCpl_190"),
           QStringLiteral("xBairro_191"), QStringLiteral("cMun_192"), QStringLiteral("xMun_193"), QStringLiteral("CEP_194"),
           QStringLiteral("UF_195"), QStringLiteral("cpais_196"), QStringLiteral("xPais_197")});
    col << QStringLiteral("c.destinatario_cnpj AS cnpj_199") << QStringLiteral("c.destinatario_cpf AS cpf_200")
        << QStringLiteral("c.destinatario_inscricao_estadual AS ie_201")
        << nome(QStringLiteral("c.destinatario_razao_social")) + QStringLiteral(" AS xNome_202")
        << QStringLiteral("c.destinatario_fone AS fone_203") << QStringLiteral("c.destinatario_suframa AS isuf_204")
        << QStringLiteral("c.destinatario_logradouro AS xLgr_206") << QStringLiteral("c.destinatario_numero AS nro_207")
        << QStringLiteral("c.destinatario_complemento AS xCpl_208") << QStringLiteral("c.destinatario_bairro AS xBairro_209")
        << QStringLiteral("c.destinatario_codigo_municipio AS cMun_210") << QStringLiteral("c.destinatario_cidade AS xMun_211")
        << QStringLiteral("c.destinatario_cep AS cep_212") << QStringLiteral("c.destinatario_uf AS uf_213")
        << QStringLiteral("c.destinatario_codigo_pais AS cPais_214") << QStringLiteral("c.destinatario_pais AS xPais_215")
        << QStringLiteral("c.destinatario_email AS email_608");
    // The pickup place (2.00 layout).
    const QString retirada = QStringLiteral("c.ver = 2 AND c.retirada_diferente = 1");
    const QList<QPair<QString, QString>> retira = {
        {QStringLiteral("cnpj"), QStringLiteral("cnpj_217")}, {QStringLiteral("nome"), QStringLiteral("xNome_219")},
        {QStringLiteral("logradouro"), QStringLiteral("xLgr_220")}, {QStringLiteral("numero"), QStringLiteral("nro_221")},
        {QStringLiteral("bairro"), QStringLiteral("xBairro_223")}, {QStringLiteral("codigo_municipio"), QStringLiteral("cMun_224")},
        {QStringLiteral("cidade"), QStringLiteral("xMun_225")}, {QStringLiteral("uf"), QStringLiteral("uf_226")}};
    for (const auto &[coluna, campo] : retira)
        col << so(retirada, QStringLiteral("c.retirada_") + coluna) + QStringLiteral(" AS ") + campo;
    // Values and ICMS.
    col << V(QStringLiteral("c.valor_prestacao_servico_total")) + QStringLiteral(" AS vTPrest_228")
        << V(QStringLiteral("c.valor_prestacao_serv_receber")) + QStringLiteral(" AS vRec_229");
    const auto cst = [&](const QString &lista, const QList<QPair<QString, QString>> &campos) {
        for (const auto &[valor, campo] : campos)
            col << so(icms + QStringLiteral(" IN (") + lista + QStringLiteral(")"), valor) + QStringLiteral(" AS ") + campo;
    };
    const QString base = V(QStringLiteral("c.icms_base_calculo")), aliq = V(QStringLiteral("c.icms_aliquota")),
                  valor = V(QStringLiteral("c.icms_valor")), reducao = QStringLiteral("CASE WHEN coalesce(c.icms_aliquota_reducao, 0) <> 0 THEN ")
                                    + V(QStringLiteral("c.icms_aliquota_reducao")) + QStringLiteral(" END");
    cst(QStringLiteral("'00'"), {{QStringLiteral("c.icms_cst"), QStringLiteral("cst_609")}, {base, QStringLiteral("vBC_610")},
                                  {aliq, QStringLiteral("pICMS_611")}, {valor, QStringLiteral("vICMS_612")}});
    cst(QStringLiteral("'20'"), {{QStringLiteral("c.icms_cst"), QStringLiteral("cst_613")}, {reducao, QStringLiteral("pRedBC_614")},
                                  {base, QStringLiteral("vBC_615")}, {aliq, QStringLiteral("pICMS_616")},
                                  {valor, QStringLiteral("vICMS_617")}});
    cst(QStringLiteral("'40', '41', '51'"), {{QStringLiteral("c.icms_cst"), QStringLiteral("cst_618")}});
    cst(QStringLiteral("'60'"), {{QStringLiteral("c.icms_cst"), QStringLiteral("cst_619")}, {base, QStringLiteral("vBCSTRet_620")},
                                  {valor, QStringLiteral("vICMSSTRet_621")}, {aliq, QStringLiteral("pICMSSTRet_622")}});
    const QString mesmaUf = QStringLiteral("'90') AND c.uf_inicio = c.emitente_uf AND (1 = 1");
    const QString outraUf = QStringLiteral("'90') AND c.uf_inicio IS DISTINCT FROM c.emitente_uf AND (1 = 1");
    cst(mesmaUf, {{QStringLiteral("c.icms_cst"), QStringLiteral("cst_624")}, {reducao, QStringLiteral("pRedBC_625")},
                  {base, QStringLiteral("vBC_626")}, {aliq, QStringLiteral("pICMS_627")}, {valor, QStringLiteral("vICMS_628")}});
    cst(outraUf, {{QStringLiteral("c.icms_cst"), QStringLiteral("cst_630")}, {reducao, QStringLiteral("pRedBCOutraUF_631")},
                  {base, QStringLiteral("vBCOutraUF_632")}, {aliq, QStringLiteral("pICMSOutraUF_633")},
                  {valor, QStringLiteral("vICMSOutraUF_634")}});
    // Under the Simples Nacional the service is taxed in its own group, always CST 90.
    const QString simples = QStringLiteral("coalesce(c.icms_simples_nacional, 0) = 1");
    col << so(simples, QStringLiteral("'90'")) + QStringLiteral(" AS CST_1409")
        << so(simples, QStringLiteral("'1'")) + QStringLiteral(" AS indSN_635")
        << QStringLiteral("c.observacao_fisco AS infAdFisco_267");
    // Normal and substitute CT-e.
    col << so(normal, V(QStringLiteral("c.valor_total_carga"))) + QStringLiteral(" AS vCarga_671")
        << so(normal, QStringLiteral("c.produto_predominante")) + QStringLiteral(" AS proPred_271")
        << so(normal, QStringLiteral("trim(c.versao_modal)")) + QStringLiteral(" AS versaoModal_636")
        << so(normal, QStringLiteral("c.numero_documento::text")) + QStringLiteral(" AS nfat_637")
        << so(normal, V(QStringLiteral("c.valor_prestacao_servico_total"))) + QStringLiteral(" AS vOrig_638")
        << QStringLiteral("NULL::text AS vDesc_639")
        << so(normal, V(QStringLiteral("c.valor_prestacao_servico_total"))) + QStringLiteral(" AS vLiq_640");
    // Substitution.
    col << so(QStringLiteral("c.tipo_cte = 3"), QStringLiteral("c.chave_cte_substituido")) + QStringLiteral(" AS chcte_452")
        << so(QStringLiteral("c.tipo_cte = 3 AND c.ver = 4 AND (c.tomador_papel_substituido <> c.tomador_papel "
                             "OR c.tomador_id_entidade_substituido <> c.tomador_id_entidade)"),
              QStringLiteral("'1'")) + QStringLiteral(" AS indAlteraToma_1412")
        << so(contribuinte, QStringLiteral("c.tomador_chave_nfe")) + QStringLiteral(" AS refNFe_454")
        << so(contribuinte + QStringLiteral(" AND c.ver <= 3"), QStringLiteral("c.tomador_chave_cte")) + QStringLiteral(" AS refCTe_463");
    const QString docTomador = contribuinte + QStringLiteral(" AND c.tomador_doc_numero IS NOT NULL");
    col << so(docTomador, QStringLiteral("c.tomador_doc_cnpj")) + QStringLiteral(" AS cnpj_456")
        << so(docTomador, QStringLiteral("c.tomador_doc_modelo")) + QStringLiteral(" AS mod_457")
        << so(docTomador, QStringLiteral("c.tomador_doc_serie")) + QStringLiteral(" AS serie_458")
        << so(docTomador, QStringLiteral("c.tomador_doc_numero")) + QStringLiteral(" AS nro_460")
        << so(docTomador, V(QStringLiteral("c.tomador_doc_valor"))) + QStringLiteral(" AS valor_461")
        << so(docTomador, D(QStringLiteral("c.tomador_doc_data_emissao"))) + QStringLiteral(" AS dEmi_462")
        << so(QStringLiteral("c.tipo_cte = 3 AND c.ver = 2 AND coalesce(c.tomador_contribuinte, 1) = 0"),
              QStringLiteral("c.chave_cte_anulacao")) + QStringLiteral(" AS refCTeAnu_465");
    // Annulment.
    col << so(QStringLiteral("c.tipo_cte = 2 AND c.ver <= 3"), QStringLiteral("c.chave_cte_anulado")) + QStringLiteral(" AS chCTe_509")
        << so(QStringLiteral("c.tipo_cte = 2 AND c.ver <= 3"), D(QStringLiteral("c.data_declaracao_anulacao")))
               + QStringLiteral(" AS dEmi_510");
    // Road modal.
    col << so(normal, QStringLiteral("c.rntrc")) + QStringLiteral(" AS rntrc_305")
        << so(normal + QStringLiteral(" AND c.ver = 2"), D(QStringLiteral("c.data_previsao_entrega"))) + QStringLiteral(" AS dPrev_306")
        << so(normal + QStringLiteral(" AND c.ver = 2"), QStringLiteral("c.lotacao::text")) + QStringLiteral(" AS lota_307")
        << so(QStringLiteral("c.ver = 2"), QStringLiteral("c.ciot")) + QStringLiteral(" AS CIOT_1001")
        << so(QStringLiteral("c.ver = 2"), QStringLiteral("m.nome")) + QStringLiteral(" AS xNome_354")
        << so(QStringLiteral("c.ver = 2"), QStringLiteral("m.cpf")) + QStringLiteral(" AS cpf_355")
        << so(QStringLiteral("c.ver = 2"), QStringLiteral("c.chave_cte_complementado")) + QStringLiteral(" AS chave_467");
    // Interstate difference of rates.
    const QList<QPair<QString, QString>> difa = {
        {QStringLiteral("difa_base_calculo"), QStringLiteral("vBCUFFim_676")},
        {QStringLiteral("difa_aliquota_interna"), QStringLiteral("pICMSUFFim_677")},
        {QStringLiteral("difa_aliquota_interestadual"), QStringLiteral("pICMSInter_678")},
        {QStringLiteral("difa_valor_uf_destino"), QStringLiteral("vICMSUFFim_680")},
        {QStringLiteral("difa_valor_uf_inicio"), QStringLiteral("vICMSUFIni_681")},
        {QStringLiteral("difa_percentual_fcp"), QStringLiteral("pFCPUFFim_682")},
        {QStringLiteral("difa_valor_fcp"), QStringLiteral("vFCPUFFim_683")}};
    for (const auto &[coluna, campo] : difa)
        col << so(difal, V(QStringLiteral("c.") + coluna)) + QStringLiteral(" AS ") + campo;
    // Technical responsible.
    col << QStringLiteral("p.resp_tecnico_cnpj AS CNPJ_471") << QStringLiteral("p.resp_tecnico_contato AS xContato_472")
        << QStringLiteral("p.resp_tecnico_email AS email_473") << QStringLiteral("p.resp_tecnico_fone AS fone_474")
        // The CSRT's id goes only with its hash, three digits in this layout.
        << so(QStringLiteral("coalesce(p.envia_hash_resp_tecnico, 0) = 1 AND nullif(:HASHCSRT, '') IS NOT NULL"),
              QStringLiteral("lpad(coalesce(nullif(ltrim(trim(p.id_csrt_resp_tecnico), '0'), ''), '0'), 3, '0')"))
               + QStringLiteral(" AS idCSRT_475")
        << so(QStringLiteral("coalesce(p.envia_hash_resp_tecnico, 0) = 1"), QStringLiteral("nullif(:HASHCSRT, '')"))
               + QStringLiteral(" AS hashCSRT_476")
        << QStringLiteral("c.id_cte");
    return Sql(kCTe, QStringLiteral("SELECT ") + col.join(QStringLiteral(",\n       ")) + QStringLiteral(R"SQL(
  FROM c
  LEFT JOIN erp_nfe.parametros p ON p.codigo_empresa = c.codigo_empresa
  LEFT JOIN LATERAL (SELECT mo.nome, mo.cpf FROM erp_fis.cte_motorista mo WHERE mo.id_cte = c.id_cte
                      ORDER BY mo.id_cte_motorista LIMIT 1) m ON true)SQL"));
}

namespace {

QString SqlInfNFe()
{
    const QString nf = QStringLiteral("d.modelo_doc IN ('01', '04')");
    const QString ret = nf + QStringLiteral(" AND c.ver = 2 AND d.retirada_diferente = 1");
    const auto so = [](const QString &cond, const QString &v) { return QStringLiteral("CASE WHEN %1 THEN %2 END").arg(cond, v); };
    QStringList col;
    col << so(nf, QStringLiteral("d.modelo_doc")) + QStringLiteral(" AS mod_605") << so(nf, QStringLiteral("d.serie")) + QStringLiteral(" AS serie_132")
        << so(nf, QStringLiteral("d.numero")) + QStringLiteral(" AS nDoc_133") << so(nf, D(QStringLiteral("d.data_emissao"))) + QStringLiteral(" AS dEmi_134")
        << so(nf, V(QStringLiteral("d.valor_base_icms"))) + QStringLiteral(" AS vBC_135")
        << so(nf, V(QStringLiteral("d.valor_icms"))) + QStringLiteral(" AS vICMS_136")
        << so(nf, V(QStringLiteral("d.valor_base_icms_st"))) + QStringLiteral(" AS vBCST_137")
        << so(nf, V(QStringLiteral("d.valor_icms_st"))) + QStringLiteral(" AS vST_138")
        << so(nf, V(QStringLiteral("d.valor_produtos"))) + QStringLiteral(" AS vProd_139")
        << so(nf, V(QStringLiteral("d.valor_documento"))) + QStringLiteral(" AS vNF_140")
        << so(nf, QStringLiteral("d.cfop")) + QStringLiteral(" AS nCFOP_141")
        << so(ret, QStringLiteral("d.retirada_cnpj")) + QStringLiteral(" AS cnpj_145")
        << so(ret, QStringLiteral("d.retirada_nome")) + QStringLiteral(" AS xNome_147")
        << so(ret, QStringLiteral("d.retirada_logradouro")) + QStringLiteral(" AS xLgr_148")
        << so(ret, QStringLiteral("d.retirada_numero")) + QStringLiteral(" AS nro_149")
        << so(ret, QStringLiteral("d.retirada_bairro")) + QStringLiteral(" AS xBairro_151")
        << so(ret, QStringLiteral("d.retirada_codigo_municipio")) + QStringLiteral(" AS cMun_152")
        << so(ret, QStringLiteral("d.retirada_cidade")) + QStringLiteral(" AS xMun_153")
        << so(ret, QStringLiteral("d.retirada_uf")) + QStringLiteral(" AS uf_154")
        << so(QStringLiteral("d.modelo_doc = '55'"), QStringLiteral("d.chave_acesso")) + QStringLiteral(" AS chave_156")
        << so(QStringLiteral("d.modelo_doc = '55'"), QStringLiteral("d.pin_suframa")) + QStringLiteral(" AS pin_157")
        << QStringLiteral("0 AS chave");
    return Sql(kCTe, QStringLiteral("SELECT ") + col.join(QStringLiteral(", ")) + QStringLiteral(R"SQL(
  FROM c
  JOIN (SELECT x.*, lpad(x.modelo, 2, '0') AS modelo_doc FROM erp_fis.cte_documento x) d ON d.id_cte = c.id_cte
 WHERE d.modelo_doc IN ('01', '04', '55') AND c.tipo_cte NOT IN (1, 2) AND c.tipo_servico NOT IN (3, 4)
 ORDER BY d.id_cte_documento)SQL"));
}

QString SqlInfOutros()
{
    return Sql(kCTe, QStringLiteral(R"SQL(
SELECT lpad(d.modelo, 2, '0') AS tpDoc_159,
       CASE WHEN lpad(d.modelo, 2, '0') = '99' THEN 'Outros' END AS descOutros_160,
       d.numero AS nDoc_161, %1 AS dEmi_162, %2 AS vDocFisc_163, %3 AS dPrev_801, 0 AS chave
  FROM c JOIN erp_fis.cte_documento d ON d.id_cte = c.id_cte
 WHERE lpad(d.modelo, 2, '0') IN ('00', '10', '99') AND c.tipo_cte <> 1 AND c.tipo_servico NOT IN (3, 4)
 ORDER BY d.id_cte_documento)SQL")
                         .arg(D(QStringLiteral("d.data_emissao")), V(QStringLiteral("d.valor_documento")),
                              D(QStringLiteral("d.data_previsao_entrega"))));
}

QString SqlCompPrest()
{
    return Sql(kCTe, QStringLiteral(R"SQL(
SELECT substr(m.descricao, 1, 15) AS xNome_231, %1 AS vComp_232, 0 AS chave
  FROM c
  JOIN erp_fis.cte_servico_componente s ON s.id_cte = c.id_cte
  JOIN erp_fis.cte_componente_transporte t ON t.id_cte_componente_transporte = s.id_cte_componente_transporte
  LEFT JOIN erp_mat.material m ON m.codigo_material = t.codigo_material
 WHERE c.tipo_cte <> 1
 ORDER BY s.id_cte_servico_componente)SQL")
                         .arg(V(QStringLiteral("s.valor"))));
}

QString SqlCarga()
{
    return Sql(kCTe, QStringLiteral(R"SQL(
SELECT g.unidade_medida AS cUnid_274, coalesce(tm.tipo_medida, g.tipo_medida) AS tpMed_275,
       to_char(g.quantidade, 'FM999999999990.0000') AS qCarga_276, 0 AS chave
  FROM c
  JOIN erp_fis.cte_carga g ON g.id_cte = c.id_cte
  LEFT JOIN erp_fis.v_cte_tipo_medida tm ON tm.unidade_medida = g.unidade_medida
 WHERE c.tipo_cte IN (0, 3)
 ORDER BY g.id_cte_carga)SQL"));
}

QString SqlSeguro()
{
    return Sql(kCTe, QStringLiteral(R"SQL(
SELECT s.responsavel_seguro::text AS respSeg_299, coalesce(s.nome_seguradora, sg.nome) AS xSeg_300,
       s.numero_apolice AS nApol_301, CASE WHEN c.tipo_cte = 0 THEN s.numero_averbacao END AS nAver_302,
       %1 AS vCarga_675, 0 AS chave
  FROM c
  JOIN erp_fis.cte_seguro s ON s.id_cte = c.id_cte
  LEFT JOIN erp_fis.seguradora sg ON sg.id_seguradora = s.id_seguradora
 WHERE c.tipo_cte IN (0, 3) AND c.ver = 2
 ORDER BY s.id_cte_seguro)SQL")
                         .arg(V(QStringLiteral("nullif(s.valor_carga, 0)"))));
}

QString SqlDocAnteriorEmissor()
{
    // The issuer by the role of the trip order (or of the CT-e without one): a party of the CT-e;
    // for a stand-alone CT-e with a role outside 0-4, the CNPJ in the previous key; without a role,
    // the entity whose CPF/CNPJ is that CNPJ.
    const auto parte = [](const QString &sufixo) {
        return QStringLiteral("CASE c.papel WHEN 0 THEN c.remetente_%1 WHEN 1 THEN c.expedidor_%1 WHEN 2 THEN c.recebedor_%1 "
                              "WHEN 3 THEN c.destinatario_%1 WHEN 4 THEN c.tomador_%1 END")
            .arg(sufixo);
    };
    return Sql(kDocAnteriores, QStringLiteral(R"SQL(,
e AS (
  SELECT c.*, CASE WHEN c.id_cte_viagem_pedido IS NOT NULL THEN c.papel_pedido ELSE c.emissor_doc_anterior_papel END AS papel
    FROM c)
SELECT DISTINCT
       CASE WHEN c.papel BETWEEN 0 AND 4 THEN coalesce(%1, %2)
            WHEN c.papel IS NOT NULL AND c.id_cte_viagem_pedido IS NULL THEN substr(d.chave_acesso, 7, 14)
            ELSE erp.so_numero(en.cpf_cnpj) END AS CNPJ_284,
       CASE WHEN c.papel BETWEEN 0 AND 4 THEN %3 WHEN c.papel IS NULL OR c.id_cte_viagem_pedido IS NOT NULL THEN en.rg_inscricao END AS IE_286,
       CASE WHEN c.papel BETWEEN 0 AND 4 THEN %4 WHEN c.papel IS NULL OR c.id_cte_viagem_pedido IS NOT NULL THEN en.uf END AS UF_287,
       CASE WHEN c.papel BETWEEN 0 AND 4 THEN %5 WHEN c.papel IS NULL OR c.id_cte_viagem_pedido IS NOT NULL THEN en.nome END AS xNome_288,
       c.id_cte AS ID_CTE
  FROM e c
  JOIN docs d ON d.id_cte = c.id_cte
  LEFT JOIN erp_ven.entidade en ON erp.so_numero(en.cpf_cnpj) = substr(d.chave_acesso, 7, 14)
                               AND (c.papel IS NULL OR NOT c.papel BETWEEN 0 AND 4)
 WHERE c.tipo_servico NOT IN (3, 4)
 ORDER BY 1, 2, 3, 4)SQL")
                                   .arg(parte(QStringLiteral("cnpj")), parte(QStringLiteral("cpf")),
                                        parte(QStringLiteral("inscricao_estadual")), parte(QStringLiteral("uf")),
                                        parte(QStringLiteral("razao_social"))));
}

QString SqlDocAnterior(bool multimodal)
{
    return Sql(kDocAnteriores, QStringLiteral(R"SQL(
SELECT d.chave_acesso AS %1, c.id_cte AS ID_CTE
  FROM c JOIN docs d ON d.id_cte = c.id_cte
 WHERE %2
 ORDER BY d.ordem)SQL")
                                   .arg(multimodal ? QStringLiteral("ChCTeMultimodal_1415") : QStringLiteral("chCTe_1410"),
                                        multimodal ? QStringLiteral("c.tipo_servico = 4")
                                                   : QStringLiteral("c.tipo_servico NOT IN (3, 4)")));
}

QString SqlComplemento()
{
    // 2.00: each complement with its key, its components following it. 3.00: the one complemented
    // key; 4.00: up to ten (the complements' keys, else the CT-e's own), each with its key only.
    return Sql(kCTe, QStringLiteral(R"SQL(
SELECT t.chave_467, t.chCTE_1414, t.id_cte_complemento
  FROM (SELECT k.chave_cte_complementado AS chave_467, NULL::text AS chCTE_1414, k.id_cte_complemento,
               k.id_cte_complemento AS ordem
          FROM c JOIN erp_fis.cte_complemento k ON k.id_cte = c.id_cte
         WHERE c.tipo_cte = 1 AND c.ver = 2
        UNION ALL
        SELECT NULL::text, coalesce(c.chave_cte_complementado,
                                    (SELECT k.chave_cte_complementado FROM erp_fis.cte_complemento k
                                      WHERE k.id_cte = c.id_cte AND k.chave_cte_complementado IS NOT NULL
                                      ORDER BY k.id_cte_complemento LIMIT 1)),
               NULL::bigint, 0
          FROM c
         WHERE c.tipo_cte = 1 AND c.ver = 3
        UNION ALL
        SELECT NULL::text, x.chave, NULL::bigint, x.ordem
          FROM c, LATERAL (SELECT k.chave_cte_complementado AS chave, min(k.id_cte_complemento) AS ordem
                             FROM erp_fis.cte_complemento k
                            WHERE k.id_cte = c.id_cte AND k.chave_cte_complementado IS NOT NULL
                            GROUP BY k.chave_cte_complementado
                           UNION ALL
                           SELECT c.chave_cte_complementado, 0
                            WHERE NOT EXISTS (SELECT 1 FROM erp_fis.cte_complemento k
                                               WHERE k.id_cte = c.id_cte AND k.chave_cte_complementado IS NOT NULL)
                            ORDER BY 2 LIMIT 10) x
         WHERE c.tipo_cte = 1 AND c.ver = 4) t
 WHERE coalesce(t.chave_467, t.chCTE_1414) IS NOT NULL
 ORDER BY t.ordem)SQL"));
}

QString SqlComplementoCompPrest()
{
    return QStringLiteral(R"SQL(
SELECT m.descricao AS xNome_471, %1 AS vComp_472, 0 AS chave
  FROM erp_fis.cte_complemento_componente k
  JOIN erp_fis.cte_componente_transporte t ON t.id_cte_componente_transporte = k.id_cte_componente_transporte
  LEFT JOIN erp_mat.material m ON m.codigo_material = t.codigo_material
 WHERE k.id_cte_complemento = :ID_CTE_COMPLEMENTO
 ORDER BY k.id_cte_complemento_componente)SQL")
        .arg(V(QStringLiteral("k.valor")));
}

QString SqlValePedagio()
{
    return Sql(kCTe, QStringLiteral(R"SQL(
SELECT lpad(erp.so_numero(p.cnpj_fornecedor), 14, ' ') AS CNPJForn_1002, p.numero_compra AS nCompra_1003,
       lpad(erp.so_numero(p.cnpj_pagador), 14, ' ') AS CNPJPg_1004, 0 AS chave
  FROM c JOIN erp_fis.cte_vale_pedagio p ON p.id_cte = c.id_cte
 WHERE c.tipo_cte IN (0, 3) AND c.ver = 2
 ORDER BY p.id_cte_vale_pedagio)SQL"));
}

QString SqlVeiculos()
{
    // At most four vehicles, taken in the order they were typed, then the trailers first.
    return Sql(kCTe, QStringLiteral(R"SQL(,
v AS (SELECT * FROM erp_fis.cte_veiculo WHERE id_cte = :ID_CTE ORDER BY id_cte_veiculo LIMIT 4)
SELECT CASE WHEN c.ver = 2 THEN v.codigo_interno END AS cInt_332,
       CASE WHEN c.ver = 2 THEN lpad(erp.so_numero(v.renavam), 9, '0') END AS renavam_333,
       CASE WHEN c.ver = 2 THEN v.placa END AS placa_334,
       CASE WHEN c.ver = 2 THEN coalesce(v.tara, 0)::text END AS tara_335,
       CASE WHEN c.ver = 2 THEN coalesce(v.capacidade_kg, 0)::text END AS capKG_336,
       CASE WHEN c.ver = 2 THEN coalesce(v.capacidade_m3, 0)::text END AS capM3_337,
       CASE WHEN c.ver = 2 THEN v.tipo_propriedade END AS tpProp_338,
       CASE WHEN c.ver = 2 THEN CASE WHEN coalesce(trim(v.tipo_rodado), '00') IN ('00', '') THEN '1' ELSE '0' END END AS tpVeic_339,
       CASE WHEN c.ver = 2 THEN coalesce(nullif(trim(v.tipo_rodado), ''), '00') END AS tpRod_340,
       CASE WHEN c.ver = 2 THEN coalesce(nullif(trim(v.tipo_carroceria), ''), '00') END AS tpCar_341,
       CASE WHEN c.ver = 2 THEN v.uf END AS uf_342,
       CASE WHEN c.ver = 2 AND v.tipo_propriedade = 'T' AND v.proprietario_tipo_pessoa = 'F'
            THEN lpad(erp.so_numero(v.proprietario_cpf_cnpj), 11, '0') END AS CPF_344,
       CASE WHEN c.ver = 2 AND v.tipo_propriedade = 'T' AND v.proprietario_tipo_pessoa = 'J'
            THEN lpad(erp.so_numero(v.proprietario_cpf_cnpj), 14, '0') END AS CNPJ_345,
       CASE WHEN c.ver = 2 AND v.tipo_propriedade = 'T' THEN lpad(erp.so_numero(v.proprietario_rntrc), 8, '0') END AS RNTRC_346,
       CASE WHEN c.ver = 2 AND v.tipo_propriedade = 'T' THEN v.proprietario_nome END AS xNome_347,
       CASE WHEN c.ver = 2 AND v.tipo_propriedade = 'T'
            THEN CASE WHEN upper(trim(v.proprietario_inscricao_estadual)) = 'ISENTO' THEN 'ISENTO'
                      ELSE erp.so_numero(v.proprietario_inscricao_estadual) END END AS IE_348,
       CASE WHEN c.ver = 2 AND v.tipo_propriedade = 'T' THEN v.proprietario_uf END AS UF_349,
       CASE WHEN c.ver = 2 AND v.tipo_propriedade = 'T' THEN '2' END AS tpProp_350,
       CASE WHEN c.ver >= 3 THEN 'PLACA' END AS xCampo_89,
       CASE WHEN c.ver >= 3 THEN v.placa END AS xTexto_90,
       v.id_cte_veiculo
  FROM c JOIN v ON v.id_cte = c.id_cte
 ORDER BY tpVeic_339 DESC, id_cte_veiculo)SQL"));
}

QString SqlMotoristas()
{
    return Sql(kCTe, QStringLiteral(R"SQL(
SELECT CASE WHEN c.ver = 2 THEN m.nome END AS xNome_354,
       CASE WHEN c.ver = 2 THEN lpad(erp.so_numero(m.cpf), 11, '0') END AS CPF_355,
       CASE WHEN c.ver >= 3 THEN 'MOTORISTA' END AS xCampo_89,
       CASE WHEN c.ver >= 3 THEN m.nome END AS xTexto_90,
       m.id_cte_motorista
  FROM c JOIN erp_fis.cte_motorista m ON m.id_cte = c.id_cte
 ORDER BY m.id_cte_motorista)SQL"));
}

QString SqlEnvEmail()
{
    return QStringLiteral(R"SQL(
WITH t AS (
  SELECT CASE c.tomador_papel WHEN 0 THEN 'Remetente' WHEN 1 THEN 'Expedidor' WHEN 2 THEN 'Recebedor'
                              WHEN 3 THEN 'Destinatario' WHEN 4 THEN 'Tomador' END AS entidade,
         CASE c.tomador_papel WHEN 0 THEN c.remetente_id_entidade WHEN 1 THEN c.expedidor_id_entidade
                              WHEN 2 THEN c.recebedor_id_entidade WHEN 3 THEN c.destinatario_id_entidade
                              WHEN 4 THEN c.tomador_id_entidade END AS id_entidade,
         CASE c.tomador_papel WHEN 0 THEN c.remetente_razao_social WHEN 1 THEN c.expedidor_razao_social
                              WHEN 2 THEN c.recebedor_razao_social WHEN 3 THEN c.destinatario_razao_social
                              WHEN 4 THEN c.tomador_razao_social END AS nome
    FROM erp_fis.cte c
   WHERE c.id_cte = :ID_CTE)
SELECT DISTINCT t.entidade AS ENTIDADE, t.id_entidade AS ID_ENTIDADE, coalesce(en.nome, t.nome) AS NOME, m.email AS EMAIL
  FROM t
  JOIN erp_ven.entidade_email m ON m.id_entidade = t.id_entidade AND m.tipo_mail = 'FA'
  LEFT JOIN erp_ven.entidade en ON en.id_entidade = t.id_entidade
 ORDER BY 4)SQL");
}

}  // namespace

TEscritorCTe::TEscritorCTe(TContextoCTe contexto) : m_ctx(std::move(contexto)) {}

void TEscritorCTe::Log(const QString &texto, const QColor &cor) const
{
    if (m_ctx.exibirLog)
        m_ctx.exibirLog(texto, cor);
}

bool TEscritorCTe::ufValida(const QString &uf)
{
    if (uf.isEmpty())
        return true;
    static const QString kUfs = QStringLiteral("SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO");
    const int p = kUfs.indexOf(uf.toUpper());
    return p >= 0 && (p + 1) % 2 == 1;
}

void TEscritorCTe::Bloco(TCTe &cte, const QString &sql, const QString &abre, const QString &fecha)
{
    TQuery q;
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("ID_CTE"))->SetAsLargeInt(cte.id_cte);
    Fecha f{q};
    q.Open();
    for (; !q.Eof(); q.Next()) {
        cte.CTe << abre;
        gerarTags(cte.CTe, q);
        cte.CTe << fecha;
    }
}

void TEscritorCTe::gerarCTeTX2(TCTe &cte)
{
    cte.CTe = QStringList();
    // The hash of the technical responsible needs the key before the header query runs.
    QString hash;
    {
        TQuery pre;
        pre.SQL.SetText(QStringLiteral(
            "SELECT coalesce(p.envia_hash_resp_tecnico, 0), trim(c.chave_acesso) FROM erp_fis.cte c\n"
            "  LEFT JOIN erp_nfe.parametros p ON p.codigo_empresa = c.codigo_empresa WHERE c.id_cte = :ID"));
        pre.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(cte.id_cte);
        pre.Open();
        if (!pre.IsEmpty() && pre.Fields[0]->AsInteger() == 1 && !m_ctx.csrt.isEmpty() && !pre.Fields[1]->AsString().isEmpty())
            hash = TEscritorNFe::HashCSRT(m_ctx.csrt, pre.Fields[1]->AsString());
        else if (!pre.IsEmpty() && pre.Fields[0]->AsInteger() == 1 && m_ctx.csrt.isEmpty() && m_ctx.exibirLog)
            m_ctx.exibirLog(MensagemSemCSRT(QStringLiteral("o CT-e")), Qt::red);
    }
    {
        TQuery q;
        q.SQL.SetText(SqlTagsCTe());
        q.ParamByName(QStringLiteral("ID_CTE"))->SetAsLargeInt(cte.id_cte);
        q.ParamByName(QStringLiteral("HASHCSRT"))->SetAsString(hash);
        Fecha f{q};
        q.Open();
        cte.chave_acesso = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("ID_3"))->AsString().mid(3, 44);
        if (cte.chave_acesso.trimmed().isEmpty())
            throw Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
        cte.CTe << QStringLiteral("incluirCTe");
        gerarTags(cte.CTe, q);
        cte.CTe << QStringLiteral("salvarCTe");
    }
    gerarDocumentosCTeTX2(cte);
    gerarCompCTeTX2(cte);
    gerarInfQCTeTX2(cte);
    gerarSegCTeTX2(cte);
    gerarEmiDocAntCTeTX2(cte);
    gerarInfCTeMultimodalCTeTX2(cte);
    gerarInfCTeCompCTeTX2(cte);
    gerarValePedCTeTX2(cte);
    gerarVeicCTeTX2(cte);
    gerarMotoCTeTX2(cte);
    gerarEmailDestinatarioCTeTX2(cte);
    gravaArquivoTX2CTe(cte);
}

void TEscritorCTe::gerarDocumentosCTeTX2(TCTe &cte)
{
    // An NF-e is an "InfNFe" block, a paper invoice an "InfNF" block.
    TQuery q;
    q.SQL.SetText(SqlInfNFe());
    q.ParamByName(QStringLiteral("ID_CTE"))->SetAsLargeInt(cte.id_cte);
    Fecha f{q};
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const bool nfe = q.FieldByName(QStringLiteral("MOD_605"))->IsNull();
        cte.CTe << (nfe ? QStringLiteral("incluirInfNFe") : QStringLiteral("incluirInfNF"));
        gerarTags(cte.CTe, q);
        cte.CTe << (nfe ? QStringLiteral("salvarInfNFe") : QStringLiteral("salvarInfNF"));
    }
    Bloco(cte, SqlInfOutros(), QStringLiteral("incluirInfOutros"), QStringLiteral("salvarInfOutros"));
}

void TEscritorCTe::gerarCompCTeTX2(TCTe &cte)
{
    Bloco(cte, SqlCompPrest(), QStringLiteral("incluirComp"), QStringLiteral("salvarComp"));
}

void TEscritorCTe::gerarInfQCTeTX2(TCTe &cte)
{
    Bloco(cte, SqlCarga(), QStringLiteral("incluirinfQ"), QStringLiteral("salvarinfQ"));
}

void TEscritorCTe::gerarSegCTeTX2(TCTe &cte)
{
    Bloco(cte, SqlSeguro(), QStringLiteral("incluirseg"), QStringLiteral("salvarseg"));
}

void TEscritorCTe::gerarEmiDocAntCTeTX2(TCTe &cte)
{
    TQuery emissor;
    emissor.SQL.SetText(SqlDocAnteriorEmissor());
    emissor.ParamByName(QStringLiteral("ID_CTE"))->SetAsLargeInt(cte.id_cte);
    Fecha f{emissor};
    emissor.Open();
    if (emissor.IsEmpty())
        return;
    // The issuer of the first row only; its previous documents follow.
    cte.CTe << QStringLiteral("incluiremiDocAnt");
    gerarTags(cte.CTe, emissor);
    Bloco(cte, SqlDocAnterior(false), QStringLiteral("incluiridDocAntEle"), QStringLiteral("salvaridDocAntEle"));
    cte.CTe << QStringLiteral("salvaremiDocAnt");
}

void TEscritorCTe::gerarInfCTeMultimodalCTeTX2(TCTe &cte)
{
    Bloco(cte, SqlDocAnterior(true), QStringLiteral("incluirinfCTeMultimodal"), QStringLiteral("salvarinfCTeMultimodal"));
}

void TEscritorCTe::gerarInfCTeCompCTeTX2(TCTe &cte)
{
    TQuery q;
    q.SQL.SetText(SqlComplemento());
    q.ParamByName(QStringLiteral("ID_CTE"))->SetAsLargeInt(cte.id_cte);
    Fecha f{q};
    q.Open();
    for (; !q.Eof(); q.Next()) {
        cte.CTe << QStringLiteral("incluirinfCTeComp");
        gerarTags(cte.CTe, q);
        cte.CTe << QStringLiteral("salvarinfCTeComp");
        const qint64 complemento = q.FieldByName(QStringLiteral("ID_CTE_COMPLEMENTO"))->AsLargeInt();
        if (complemento > 0)
            gerarCompCompCTeTX2(cte, complemento);
    }
}

void TEscritorCTe::gerarCompCompCTeTX2(TCTe &cte, qint64 idComplemento)
{
    TQuery q;
    q.SQL.SetText(SqlComplementoCompPrest());
    q.ParamByName(QStringLiteral("ID_CTE_COMPLEMENTO"))->SetAsLargeInt(idComplemento);
    Fecha f{q};
    q.Open();
    for (; !q.Eof(); q.Next()) {
        cte.CTe << QStringLiteral("incluircompComp");
        gerarTags(cte.CTe, q);
        cte.CTe << QStringLiteral("salvarcompComp");
    }
}

void TEscritorCTe::gerarValePedCTeTX2(TCTe &cte)
{
    Bloco(cte, SqlValePedagio(), QStringLiteral("incluirvalePed"), QStringLiteral("salvarvalePed"));
}

namespace {
// Vehicles and drivers: their own blocks in the 2.00 layout, observation fields otherwise.
void BlocoObs(TCTe &cte, const QString &sql, const QString &abre, const QString &fecha)
{
    TQuery q;
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("ID_CTE"))->SetAsLargeInt(cte.id_cte);
    Fecha f{q};
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const bool obs = !q.FieldByName(QStringLiteral("XCAMPO_89"))->IsNull();
        cte.CTe << (obs ? QStringLiteral("incluirObsCont") : abre);
        gerarTags(cte.CTe, q);
        cte.CTe << (obs ? QStringLiteral("salvarObsCont") : fecha);
    }
}
}  // namespace

void TEscritorCTe::gerarVeicCTeTX2(TCTe &cte)
{
    BlocoObs(cte, SqlVeiculos(), QStringLiteral("incluirveic"), QStringLiteral("salvarveic"));
}

void TEscritorCTe::gerarMotoCTeTX2(TCTe &cte)
{
    BlocoObs(cte, SqlMotoristas(), QStringLiteral("incluirmoto"), QStringLiteral("salvarmoto"));
}

void TEscritorCTe::gerarEmailDestinatarioCTeTX2(TCTe &cte)
{
    TQuery q;
    q.SQL.SetText(SqlEnvEmail());
    q.ParamByName(QStringLiteral("ID_CTE"))->SetAsLargeInt(cte.id_cte);
    Fecha f{q};
    q.Open();
    QStringList emails;
    for (; !q.Eof(); q.Next()) {
        const QString email = q.FieldByName(QStringLiteral("EMAIL"))->AsString().trimmed();
        if (!email.isEmpty()) {
            emails << email;
            continue;
        }
        const QString entidade = q.FieldByName(QStringLiteral("ENTIDADE"))->AsString();
        Log(QStringLiteral("Email não enviado ao ") + entidade, Qt::red);
        Log(QStringLiteral("Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\""), Qt::red);
        Log(entidade + QStringLiteral(": ") + q.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsString() + QStringLiteral(" - ")
                + q.FieldByName(QStringLiteral("NOME"))->AsString(),
            Qt::red);
    }
    cte.CTe << QStringLiteral("emaildestinatario=") + emails.join(QLatin1Char(','));
}

void TEscritorCTe::gravaArquivoTX2CTe(const TCTe &cte)
{
    try {
        TQuery q;
        q.SQL.SetText(QStringLiteral("UPDATE erp_fis.cte SET arquivo_tx2 = :ARQUIVO WHERE id_cte = :ID_CTE"));
        q.ParamByName(QStringLiteral("ARQUIVO"))->SetAsMemo(cte.CTe.join(QStringLiteral("\r\n")));
        q.ParamByName(QStringLiteral("ID_CTE"))->SetAsLargeInt(cte.id_cte);
        q.ExecSQL();
    } catch (const EDatabaseError &) {
        // The text is still sent; the stored copy is only for reference.
    }
}

bool TEscritorCTe::validaTagsCTe(const QString &texto, qint64 id)
{
    bool ok = true;
    const auto falha = [&](const QString &mensagem) {
        if (ok)
            Log(QString(), Qt::red);
        ok = false;
        Log(QStringLiteral("ERRO TAG CTe ") + texto + mensagem, Qt::red);
    };
    {
        TQuery v;
        v.SQL.SetText(SqlVeiculos());
        v.ParamByName(QStringLiteral("ID_CTE"))->SetAsLargeInt(id);
        Fecha f{v};
        v.Open();
        if (v.IsEmpty())
            Log(QStringLiteral("ERRO CTE: ") + texto + QStringLiteral(". É necessário informar um veículo."));
        for (; !v.Eof(); v.Next()) {
            const QString placa = v.FieldByName(QStringLiteral("PLACA_334"))->AsString();
            if (v.FieldByName(QStringLiteral("CAPKG_336"))->AsString().size() > 6)
                falha(QStringLiteral(".O campo Capacidade (KG) do Veículo ") + placa + QStringLiteral(" ultrapassou 6 caracteres."));
            if (!ufValida(v.FieldByName(QStringLiteral("UF_342"))->AsString()))
                falha(QStringLiteral(".O campo UF Placa do Veículo ") + placa + QStringLiteral(" está incorreto."));
            if (!ufValida(v.FieldByName(QStringLiteral("UF_349"))->AsString()))
                falha(QStringLiteral(".O campo UF do Proprietário do Veículo ") + placa + QStringLiteral(" está incorreto."));
        }
    }
    TQuery q;
    q.SQL.SetText(SqlTagsCTe());
    q.ParamByName(QStringLiteral("ID_CTE"))->SetAsLargeInt(id);
    q.ParamByName(QStringLiteral("HASHCSRT"))->SetAsString(QString());
    Fecha f{q};
    q.Open();
    const auto vazio = [&q](const char *campo) { return q.FieldByName(QString::fromLatin1(campo))->AsString().isEmpty(); };
    const QString base = QStringLiteral(".O campo Base de Cálculo ICMS deverá ser preenchido.");
    const QString aliquota = QStringLiteral(".O campo Alíquota ICMS deverá ser preenchido.");
    const QString valor = QStringLiteral(".O campo Valor Imposto ICMS deverá ser preenchido.");
    if (!q.IsEmpty()) {
        if (!q.FieldByName(QStringLiteral("CST_609"))->IsNull()) {
            if (vazio("VBC_610"))
                falha(base);
            if (vazio("PICMS_611"))
                falha(aliquota);
            if (vazio("VICMS_612"))
                falha(valor);
        }
        if (!q.FieldByName(QStringLiteral("CST_613"))->IsNull()) {
            const QString reducao = q.FieldByName(QStringLiteral("PREDBC_614"))->AsString();
            if (reducao.isEmpty() || reducao == QLatin1String("0.00"))
                falha(QStringLiteral(".O campo Alíquota Redução ICMS deverá ser preenchido."));
            if (vazio("VBC_615"))
                falha(base);
            if (vazio("PICMS_616"))
                falha(aliquota);
            if (vazio("VICMS_617"))
                falha(valor);
        }
        if (!q.FieldByName(QStringLiteral("CST_619"))->IsNull()) {
            if (vazio("VBCSTRET_620"))
                falha(base);
            if (vazio("VICMSSTRET_621"))
                falha(valor);
            if (vazio("PICMSSTRET_622"))
                falha(aliquota);
        }
    }
    return ok;
}

qint64 gerarNumeroLoteCTe(QStringList &lote, const QString &versaoCTe)
{
    const qint64 numero = ProximoSequencial(QStringLiteral("erp_fis.sq_cte_numero_lote"));
    if (versaoCTe.trimmed() != QLatin1String("4.00"))
        lote << QStringLiteral("incluirenviCTe") << QStringLiteral("idLote=") + QString::number(numero)
             << QStringLiteral("versao=") + versaoCTe << QStringLiteral("salvarenviCTe");
    return numero;
}

}  // namespace edoc
