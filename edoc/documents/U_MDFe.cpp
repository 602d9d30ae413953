#include "U_MDFe.h"

#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_CSRT.h"
#include "U_TX2.h"

#include <QCryptographicHash>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace edoc {

namespace {

// Amounts the layout takes with a point and two decimals.
QString D2(const QString &expr) { return QStringLiteral("to_char(%1, 'FM999999999999990.00')").arg(expr); }

const QString kTagsMDFe = QStringLiteral(R"SQL(
SELECT '3.00' AS versao_2,
       'MDFe' || v.chave_acesso AS id_3,
       lpad(v.emitente_uf_codigo_ibge::text, 2, '0') AS cUF_5,
       v.tipo_ambiente::text AS tpAmb_6,
       v.tipo_emitente::text AS tpEmit_7,
       CASE v.tipo_transportador WHEN 'ETC' THEN '1' WHEN 'TAC' THEN '2' WHEN 'CTC' THEN '3' END AS tpTransp_20,
       lpad(coalesce(v.modelo, '58'), 2, '0') AS mod_8,
       v.serie AS serie_9,
       v.numero_mdfe::text AS nMDF_10,
       lpad(v.id_mdfe::text, 8, '0') AS cMDF_11,
       right(v.chave_acesso, 1) AS cDV_12,
       v.modal::text AS modal_13,
       erp_nfe.data_hora_nfe(v.data_emissao::timestamp) AS dhEmi_14,
       v.forma_emissao::text AS tpEmis_15,
       v.processo_emissao::text AS procEmi_16,
       coalesce(v.versao_processo, p.versao_procedimento) AS verProc_17,
       v.uf_inicio AS UFIni_18,
       v.uf_fim AS UFFim_19,
       v.emitente_cnpj AS CNPJ_26,
       regexp_replace(v.emitente_ie, '[^0-9]', '', 'g') AS IE_27,
       v.emitente_nome AS xNome_28,
       v.emitente_fantasia AS xFant_29,
       v.emitente_logradouro AS xLgr_31,
       v.emitente_numero AS nro_32,
       v.emitente_complemento AS xCpl_33,
       v.emitente_bairro AS xBairro_34,
       lpad(v.emitente_municipio_codigo, 7, '0') AS cMun_35,
       v.emitente_municipio AS xMun_36,
       regexp_replace(v.emitente_cep, '[^0-9]', '', 'g') AS CEP_37,
       v.emitente_uf AS UF_38,
       regexp_replace(v.emitente_fone, '[^0-9]', '', 'g') AS fone_39,
       v.emitente_email AS email_40,
       '3.00'::text AS versaoModal_42,
       nullif(v.qtd_cte, 0)::text AS qCTe_69,
       nullif(v.qtd_ct, 0)::text AS qCT_70,
       nullif(v.qtd_nfe, 0)::text AS qNFe_71,
       nullif(v.qtd_nf, 0)::text AS qNF_72,
       %1 AS vCarga_73,
       v.codigo_unidade AS cUnid_74,
       to_char(coalesce(v.peso_bruto, 0) + 0.0001, 'FM99999999990.0000') AS qCarga_75,
       v.informacao_fisco AS infAdFisco_79,
       v.informacao_complementar AS infCpl_80,
       lpad(v.tipo_carga::text, 2, '0') AS tpCarga_200,
       v.produto_predominante AS xProd_201,
       v.ean_produto AS cEAN_202,
       regexp_replace(cf.codigo_ncm, '[^0-9]', '', 'g') AS NCM_203,
       CASE WHEN nullif(regexp_replace(v.cep_descarregamento, '[^0-9]', '', 'g'), '') IS NOT NULL
            THEN nullif(regexp_replace(v.cep_carregamento, '[^0-9]', '', 'g'), '') END AS CEP_204,
       CASE WHEN nullif(regexp_replace(v.cep_carregamento, '[^0-9]', '', 'g'), '') IS NOT NULL
            THEN nullif(regexp_replace(v.cep_descarregamento, '[^0-9]', '', 'g'), '') END AS CEP_207,
       p.resp_tecnico_cnpj AS CNPJ_179,
       p.resp_tecnico_contato AS XCONTATO_180,
       p.resp_tecnico_email AS EMAIL_181,
       p.resp_tecnico_fone AS FONE_182,
       CASE WHEN p.envia_hash_resp_tecnico = 1 AND nullif(:HASHCSRT, '') IS NOT NULL
            THEN lpad(coalesce(nullif(ltrim(trim(p.id_csrt_resp_tecnico), '0'), ''), '0'), 3, '0') END AS idCSRT_183,
       CASE WHEN p.envia_hash_resp_tecnico = 1 THEN nullif(:HASHCSRT, '') END AS hashCSRT_184,
       0 AS chave
  FROM erp_fis.v_mdfe v
  LEFT JOIN erp_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = v.id_classificacao_fiscal
  LEFT JOIN erp_nfe.parametros p ON p.codigo_empresa = v.codigo_empresa
 WHERE v.id_mdfe = :ID_MDFE)SQL").arg(D2(QStringLiteral("v.valor_carga")));

const QString kMunicipioCarregamento = QStringLiteral(R"SQL(
SELECT lpad(c.codigo_municipio_ibge::text, 7, '0') AS cMunCarrega_21, substr(c.descricao, 1, 60) AS xMunCarrega_22,
       0 AS chave
  FROM erp_fis.mdfe_local_carregamento l
  JOIN erp_fin.cidade c ON c.id_cidade = l.id_cidade
 WHERE l.id_mdfe = :ID_MDFE
 GROUP BY c.codigo_municipio_ibge, substr(c.descricao, 1, 60)
 ORDER BY min(l.id_mdfe_local_carregamento))SQL");

const QString kPercurso = QStringLiteral(R"SQL(
SELECT uf AS UFPer_24, id_mdfe_uf_percurso
  FROM erp_fis.mdfe_uf_percurso WHERE id_mdfe = :ID_MDFE ORDER BY id_mdfe_uf_percurso)SQL");

const QString kMunicipioDescarga = QStringLiteral(R"SQL(
SELECT c.codigo_municipio_ibge::text AS cMunDescarga_46, max(c.descricao) AS xMunDescarga_47, 0 AS chave
  FROM erp_fis.mdfe_documento d
  JOIN erp_fin.cidade c ON c.id_cidade = d.municipio_descarregamento_id
 WHERE d.id_mdfe = :ID_MDFE
 GROUP BY c.codigo_municipio_ibge
 ORDER BY c.codigo_municipio_ibge)SQL");

// The carried documents of one kind unloaded in one municipality (%1: the columns, %2: joins).
const QString kDocumentos = QStringLiteral(R"SQL(
SELECT %1, d.id_mdfe_documento
  FROM erp_fis.mdfe_documento d
  JOIN erp_fin.cidade c ON c.id_cidade = d.municipio_descarregamento_id
  %2
 WHERE d.id_mdfe = :ID_MDFE AND d.modelo_tipo = %3 AND c.codigo_municipio_ibge = :CODIGO_MUNICIPIO_IBGE
 ORDER BY d.id_mdfe_documento)SQL");

const QString kLacre = QStringLiteral(
    "SELECT numero_lacre AS nLacre_77, id_mdfe_lacre FROM erp_fis.mdfe_lacre WHERE id_mdfe = :ID_MDFE ORDER BY id_mdfe_lacre");

// Owner fields of vehicle %1 (%2, %3, ...: the field names), only for a vehicle of another owner.
QString Proprietario(const QString &v, const QString &cpf, const QString &cnpj, const QString &rntrc, const QString &nome,
                     const QString &ie, const QString &uf, const QString &tpProp)
{
    const QString outro = QStringLiteral("coalesce(v.%1_outro_proprietario, 0) <> 0").arg(v);
    return QStringLiteral(
               "CASE WHEN %1 AND v.%2_proprietario_tipo = 'F' THEN v.%2_proprietario_cpf_cnpj END AS %3,\n"
               "       CASE WHEN %1 AND v.%2_proprietario_tipo = 'J' THEN v.%2_proprietario_cpf_cnpj END AS %4,\n"
               "       CASE WHEN %1 THEN lpad(v.%2_proprietario_rntrc, 8, '0') END AS %5,\n"
               "       CASE WHEN %1 THEN v.%2_proprietario_nome END AS %6,\n"
               "       CASE WHEN %1 THEN v.%2_proprietario_ie END AS %7,\n"
               "       CASE WHEN %1 THEN v.%2_proprietario_uf END AS %8,\n"
               "       CASE WHEN %1 THEN '2' END AS %9")
        .arg(outro, v, cpf, cnpj, rntrc, nome, ie, uf, tpProp);
}

const QString kModalRodoviario = QStringLiteral(R"SQL(
SELECT lpad(v.rntrc, 8, '0') AS RNTRC_rodo_2,
       v.veiculo1_codigo AS cInt_rodo_5,
       v.veiculo1_placa AS placa_rodo_6,
       v.veiculo1_tara::text AS tara_rodo_7,
       v.veiculo1_capacidade_kg::text AS capKG_rodo_8,
       v.veiculo1_capacidade_m3::text AS capM3_rodo_9,
       %1,
       v.veiculo1_tipo_rodado AS tpRod_rodo_34,
       v.veiculo1_tipo_carroceria AS tpCar_rodo_35,
       v.veiculo1_uf AS UF_rodo_36,
       CASE WHEN :NT_2021_001 = 1
            THEN (SELECT lpad(max(vp.combinacao_veicular), 2, '0') FROM erp_fis.mdfe_vale_pedagio vp
                   WHERE vp.id_mdfe = v.id_mdfe) END AS CATEGCOMBVEIC_RODO_213,
       v.id_mdfe
  FROM erp_fis.v_mdfe v
 WHERE v.id_mdfe = :ID_MDFE)SQL")
    .arg(Proprietario(QStringLiteral("veiculo1"), QStringLiteral("CPF_rodo_28"), QStringLiteral("CNPJ_rodo_29"),
                      QStringLiteral("RNTRC_rodo_11"), QStringLiteral("xNome_rodo_30"), QStringLiteral("IE_rodo_31"),
                      QStringLiteral("UF_rodo_32"), QStringLiteral("tpProp_33")));

const QString kCiot = QStringLiteral(R"SQL(
SELECT lpad(ciot, 12, '0') AS CIOT_rodo_3, responsavel_cnpj AS CNPJ_rodo_161, id_mdfe_ciot
  FROM erp_fis.mdfe_ciot
 WHERE id_mdfe = :ID_MDFE AND trim(ciot) <> '' AND trim(responsavel_cnpj) <> ''
 ORDER BY id_mdfe_ciot)SQL");

const QString kCondutor = QStringLiteral(
    "SELECT nome AS xNome_rodo_13, cpf AS CPF_rodo_14, id_mdfe_motorista FROM erp_fis.mdfe_motorista\n"
    " WHERE id_mdfe = :ID_MDFE ORDER BY id_mdfe_motorista");

QString Reboque(int n)
{
    const QString v = QStringLiteral("veiculo%1").arg(n);
    return QStringLiteral(
               "SELECT v.%1_codigo AS cInt_rodo_16, v.%1_placa AS placa_rodo_17, v.%1_tara::text AS tara_rodo_18,\n"
               "       v.%1_capacidade_kg::text AS capKG_rodo_19, v.%1_capacidade_m3::text AS capM3_rodo_20,\n"
               "       %2,\n"
               "       v.%1_tipo_carroceria AS tpCar_rodo_43, v.%1_uf AS UF_rodo_44, %3 AS ordem\n"
               "  FROM erp_fis.v_mdfe v WHERE v.id_mdfe = :ID_MDFE AND v.%1_codigo IS NOT NULL")
        .arg(v,
             Proprietario(v, QStringLiteral("CPF_rodo_37"), QStringLiteral("CNPJ_rodo_38"), QStringLiteral("RNTRC_rodo_22"),
                          QStringLiteral("xNome_rodo_39"), QStringLiteral("IE_rodo_40"), QStringLiteral("UF_rodo_41"),
                          QStringLiteral("tpProp_42")))
        .arg(n);
}

const QString kValePedagio = QStringLiteral(R"SQL(
SELECT fornecedor_cnpj AS CNPJForn_rodo_25, responsavel_cnpj AS CNPJPg_rodo_26, num_comprovante AS nCompra_rodo_27,
       %1 AS vValePed_rodo_71,
       CASE WHEN :NT_2021_001 = 1 THEN tipo END AS tpValePed_rodo_212,
       id_mdfe_vale_pedagio
  FROM erp_fis.mdfe_vale_pedagio WHERE id_mdfe = :ID_MDFE ORDER BY id_mdfe_vale_pedagio)SQL")
                                     .arg(D2(QStringLiteral("valor")));

const QString kContratante = QStringLiteral(R"SQL(
SELECT cpf AS CPF_rodo_172, cnpj AS CNPJ_rodo_173, nome AS xNome_210, id_estrangeiro AS idEstrangeiro_211,
       CASE WHEN :NT_2022_001 = 1 THEN numero_contrato END AS NroContrato_219,
       CASE WHEN :NT_2022_001 = 1 THEN %1 END AS vContratoGlobal_220,
       id_mdfe_contratante
  FROM erp_fis.mdfe_contratante WHERE id_mdfe = :ID_MDFE ORDER BY id_mdfe_contratante)SQL")
                                     .arg(D2(QStringLiteral("valor_contrato")));

const QString kSeguro = QStringLiteral(R"SQL(
SELECT (CASE responsavel WHEN 4 THEN 1 WHEN 5 THEN 2 ELSE responsavel END)::text AS respSeg_153,
       responsavel_cnpj AS CNPJ_154, seguradora_nome AS xSeg_156, seguradora_cnpj AS CNPJ_157, numero_apolice AS nApol_158,
       id_mdfe_seguro
  FROM erp_fis.mdfe_seguro WHERE id_mdfe = :ID_MDFE ORDER BY id_mdfe_seguro)SQL");

const QString kAverbacao = QStringLiteral(R"SQL(
SELECT numero_averbacao AS nAver_159, id_mdfe_seguro_averbacao
  FROM erp_fis.mdfe_seguro_averbacao
 WHERE id_mdfe_seguro = :ID_MDFE_SEGURO AND trim(numero_averbacao) <> ''
 ORDER BY id_mdfe_seguro_averbacao)SQL");

// The paying party's kind comes from its document: 11 digits a person, 14 a company, anything
// else a foreigner's id.
const QString kInfPag = QStringLiteral(R"SQL(
WITH x AS (
  SELECT f.*, e.nome AS pagador_nome, e.cpf_cnpj AS pagador_documento,
         CASE WHEN e.cpf_cnpj ~ '^[0-9]{11}$' THEN 'F' WHEN e.cpf_cnpj ~ '^[0-9]{14}$' THEN 'J'
              WHEN e.cpf_cnpj IS NOT NULL THEN 'E' END AS pagador_tipo,
         :NT_2021_001 = 1 AND trim(f.chave_pix) <> '' AS usa_pix
    FROM erp_fis.mdfe_pagamento_frete f
    LEFT JOIN erp_ven.entidade e ON e.id_entidade = f.id_responsavel_pagamento
   WHERE f.id_mdfe = :ID_MDFE)
SELECT x.pagador_nome AS xnome_185,
       CASE WHEN x.pagador_tipo = 'F' THEN x.pagador_documento END AS CPF_186,
       CASE WHEN x.pagador_tipo = 'J' THEN x.pagador_documento END AS CNPJ_187,
       CASE WHEN x.pagador_tipo = 'E' THEN x.pagador_documento END AS idEstrangeiro_188,
       %1 AS vContrato_189,
       CASE WHEN :NT_2021_001 = 1 AND x.transporte_alto_desempenho = 1 THEN '1' END AS indAltoDesemp_214,
       x.tipo_pagamento::text AS indPag_190,
       CASE WHEN :NT_2021_001 = 1 THEN x.chave_pix END AS PIX_215,
       CASE WHEN NOT x.usa_pix THEN lpad(x.codigo_banco::text, 3, '0') END AS codBanco_191,
       CASE WHEN NOT x.usa_pix THEN x.agencia || coalesce(x.digito_agencia, '') END AS codAgencia_192,
       CASE WHEN NOT x.usa_pix THEN x.cnpj_ipef END AS CNPJIPEF_193,
       CASE WHEN :NT_2021_002 = 1 AND x.tipo_pagamento = 1 THEN %2 END AS vAdiant_216,
       CASE WHEN :NT_2022_001 = 1 AND x.permite_antecipar_adiantamento > 0
            THEN x.permite_antecipar_adiantamento::text END AS indAntecipaAdiant_217,
       CASE WHEN :NT_2022_001 = 1 THEN coalesce(x.antecipacao_parcela, '0') END AS tpAntecip_218,
       x.id_mdfe_pagamento_frete
  FROM x ORDER BY x.id_mdfe_pagamento_frete)SQL")
                               .arg(D2(QStringLiteral("coalesce(x.valor_contrato, 0)")),
                                    D2(QStringLiteral("coalesce(x.valor_adiantamento, 0)")));

const QString kComp = QStringLiteral(R"SQL(
SELECT lpad(c.tipo_componente, 2, '0') AS tpComp_194, %1 AS vComp_195, substr(c.descricao, 1, 60) AS xComp_196,
       c.id_mdfe_componentes_pag_frete
  FROM erp_fis.mdfe_componentes_pag_frete c
  JOIN erp_fis.mdfe_pagamento_frete f ON f.id_mdfe_pagamento_frete = c.id_mdfe_pagamento_frete
 WHERE f.id_mdfe = :ID_MDFE AND f.id_mdfe_pagamento_frete = :ID_PAGAMENTO
   AND c.tipo_componente IN (SELECT codigo FROM erp_fis.v_tipo_componente_frete)
 ORDER BY c.id_mdfe_componentes_pag_frete)SQL").arg(D2(QStringLiteral("c.valor")));

const QString kInfPrazo = QStringLiteral(R"SQL(
SELECT lpad((row_number() OVER (ORDER BY p.data_vencimento, p.id_mdfe_pagamento_prazo))::text, 3, '0') AS nParcela_197,
       to_char(p.data_vencimento, 'YYYY-MM-DD') AS dVenc_198, %1 AS vParcela_199, p.id_mdfe_pagamento_prazo
  FROM erp_fis.mdfe_pagamento_prazo p
  JOIN erp_fis.mdfe_pagamento_frete f ON f.id_mdfe_pagamento_frete = p.id_mdfe_pagamento_frete
 WHERE f.id_mdfe = :ID_MDFE AND f.id_mdfe_pagamento_frete = :ID_PAGAMENTO AND f.tipo_pagamento = 1
 ORDER BY p.data_vencimento, p.id_mdfe_pagamento_prazo)SQL").arg(D2(QStringLiteral("p.valor")));

// Whether a table exists (the company's own CT-e are linked only where the CT-e tables are).
bool Existe(const QString &tabela)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT to_regclass(:T) IS NOT NULL"));
    q.ParamByName(QStringLiteral("T"))->SetAsString(tabela);
    q.Open();
    return q.Fields[0]->AsBoolean();
}

using Parametros = std::initializer_list<std::pair<const char *, QVariant>>;

// One block per row of `sql`: the opening word, the row's fields, the closing word; `dentro`
// writes nested blocks before the closing word. The query is closed afterwards, also on error.
void Bloco(QStringList &l, const QString &abre, const QString &fecha, const QString &sql, Parametros parametros,
           const std::function<void(TQuery &)> &dentro = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : parametros) {
        const QString n = QString::fromLatin1(nome);
        if (!q.Params.FindParam(n))
            continue;
        if (valor.typeId() == QMetaType::QString)
            q.ParamByName(n)->SetAsString(valor.toString());
        else
            q.ParamByName(n)->SetAsLargeInt(valor.toLongLong());
    }
    struct Fecha {
        TQuery &q;
        ~Fecha() { q.Close(); }
    } fecha_{q};
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        l << abre;
        gerarTags(l, q);
        if (dentro)
            dentro(q);
        l << fecha;
    }
}

}  // namespace

TEscritorMDFe::TEscritorMDFe(TContextoMDFe contexto) : m_ctx(std::move(contexto)) {}

QString TEscritorMDFe::LetraAmbiente() const
{
    const QString t = m_ctx.ambiente.trimmed();
    return t.isEmpty() ? QStringLiteral("P") : t.left(1).toUpper();
}

QString TEscritorMDFe::HashCSRT(const QString &csrt, const QString &chave)
{
    return QString::fromLatin1(QCryptographicHash::hash((csrt + chave).toUtf8(), QCryptographicHash::Sha1).toBase64());
}

qint64 TEscritorMDFe::gerarNumeroLoteMDFe()
{
    return ProximoSequencial(QStringLiteral("erp_fis.sq_mdfe_numero_lote"));
}

bool TEscritorMDFe::notaTecnicaVigente(const QString &nota, const QString &versao, qint64 id_mdfe) const
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT coalesce(d > timestamp '2021-01-01' AND d <= localtimestamp, false)\n"
        "  FROM (SELECT erp_pdv.datavigencianotatecnica(:NOTA, m.codigo_empresa, coalesce(m.modelo, '58'),\n"
        "                                               CAST(:VERSAO AS numeric), :AMBIENTE) AS d\n"
        "          FROM erp_fis.mdfe m WHERE m.id_mdfe = :ID_MDFE) x"));
    q.ParamByName(QStringLiteral("NOTA"))->SetAsString(nota);
    q.ParamByName(QStringLiteral("VERSAO"))->SetAsString(versao);
    q.ParamByName(QStringLiteral("AMBIENTE"))->SetAsString(LetraAmbiente());
    q.ParamByName(QStringLiteral("ID_MDFE"))->SetAsLargeInt(id_mdfe);
    q.Open();
    return !q.IsEmpty() && q.Fields[0]->AsBoolean();
}

bool TEscritorMDFe::notaTecnica2021001Vigente(qint64 id_mdfe) const
{
    return notaTecnicaVigente(QStringLiteral("2021.001"), QStringLiteral("1.01"), id_mdfe);
}

void TEscritorMDFe::gravaArquivoTX2MDFe(const TMDFe &mdfe)
{
    try {
        TQuery q;
        q.SQL.SetText(QStringLiteral("UPDATE erp_fis.mdfe SET arquivo_tx2 = :TX2 WHERE id_mdfe = :ID_MDFE"));
        q.ParamByName(QStringLiteral("TX2"))->SetAsString(mdfe.MDFe.join(QStringLiteral("\r\n")));
        q.ParamByName(QStringLiteral("ID_MDFE"))->SetAsLargeInt(mdfe.id_mdfe);
        q.ExecSQL();
    } catch (const Exception &) {
        // The stored copy is a convenience: the batch is sent without it.
    }
}

void TEscritorMDFe::gerarMDFeTX2(TMDFe &mdfe, qint64 numeroLote)
{
    mdfe.MDFe = QStringList();
    const qint64 id = mdfe.id_mdfe;

    // The access key first: the technical responsible's hash is made from it.
    TQuery chave;
    chave.SQL.SetText(QStringLiteral(
        "SELECT v.chave_acesso, coalesce(p.envia_hash_resp_tecnico, 0) AS envia_hash\n"
        "  FROM erp_fis.v_mdfe v LEFT JOIN erp_nfe.parametros p ON p.codigo_empresa = v.codigo_empresa\n"
        " WHERE v.id_mdfe = :ID_MDFE"));
    chave.ParamByName(QStringLiteral("ID_MDFE"))->SetAsLargeInt(id);
    chave.Open();
    const QString chaveAcesso = chave.IsEmpty() ? QString() : chave.Fields[0]->AsString().trimmed();
    const bool enviaHash = !chave.IsEmpty() && chave.Fields[1]->AsInteger() == 1;
    chave.Close();
    const QString hash = enviaHash && !m_ctx.csrt.isEmpty() && !chaveAcesso.isEmpty() ? HashCSRT(m_ctx.csrt, chaveAcesso)
                                                                                     : QString();
    if (enviaHash && m_ctx.csrt.isEmpty() && m_ctx.exibirLog)
        m_ctx.exibirLog(MensagemSemCSRT(QStringLiteral("o MDF-e")), Qt::red);

    TQuery tags;
    tags.SQL.SetText(kTagsMDFe);
    tags.ParamByName(QStringLiteral("ID_MDFE"))->SetAsLargeInt(id);
    tags.ParamByName(QStringLiteral("HASHCSRT"))->SetAsString(hash);
    struct Fecha {
        TQuery &q;
        ~Fecha() { q.Close(); }
    } fechaTags{tags};
    tags.Open();
    mdfe.chave_acesso = tags.IsEmpty() ? QString() : tags.FieldByName(QStringLiteral("ID_3"))->AsString().mid(4, 44);
    if (mdfe.chave_acesso.trimmed().isEmpty())
        throw Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));

    // The layout 3.00 manifests electronic documents only: a paper invoice or bill of lading on
    // the manifest would have the whole manifest refused.
    TQuery papel;
    papel.SQL.SetText(QStringLiteral("SELECT count(*) FROM erp_fis.mdfe_documento WHERE id_mdfe = :ID_MDFE AND modelo_tipo IN (2, 4)"));
    papel.ParamByName(QStringLiteral("ID_MDFE"))->SetAsLargeInt(id);
    papel.Open();
    const int emPapel = papel.Fields[0]->AsInteger();
    papel.Close();
    if (emPapel > 0)
        throw Exception(QStringLiteral("Atenção! O MDF-e não aceita documentos em papel (NF modelo 1/1A ou CT): retire os %1 "
                                       "documento(s) em papel do manifesto para prosseguir!").arg(emPapel));

    QStringList &l = mdfe.MDFe;
    l << QStringLiteral("incluirenviMDFe") << QStringLiteral("idLote=") + QString::number(numeroLote)
      << QStringLiteral("versao=3.00");
    gerarTags(l, tags);
    l << QStringLiteral("salvarenviMDFe");

    const qint64 nt1 = notaTecnica2021001Vigente(id) ? 1 : 0;
    const qint64 nt2 = notaTecnicaVigente(QStringLiteral("2021.002"), QStringLiteral("1.02"), id) ? 1 : 0;
    const qint64 nt3 = notaTecnicaVigente(QStringLiteral("2022.001"), QStringLiteral("1"), id) ? 1 : 0;
    const Parametros p = {{"ID_MDFE", id}, {"NT_2021_001", nt1}, {"NT_2021_002", nt2}, {"NT_2022_001", nt3}};

    Bloco(l, QStringLiteral("incluirinfMunCarrega"), QStringLiteral("salvarinfMunCarrega"), kMunicipioCarregamento, p);
    Bloco(l, QStringLiteral("incluirinfPercurso"), QStringLiteral("salvarinfPercurso"), kPercurso, p);

    // Documents: the company's own CT-e and NF-e give their keys, others the key typed on the row.
    const QString cte = Existe(QStringLiteral("erp_fis.cte"))
        ? QStringLiteral("LEFT JOIN erp_fis.cte ct ON ct.id_cte = d.id_cte") : QString();
    const QString chaveCTe = cte.isEmpty() ? QStringLiteral("d.chave_acesso") : QStringLiteral("coalesce(ct.chave_acesso, d.chave_acesso)");
    const QString sqlCTe = kDocumentos.arg(chaveCTe + QStringLiteral(" AS chCTe_49"), cte, QStringLiteral("1"));
    const QString sqlCT = kDocumentos.arg(
        QStringLiteral("d.numero_documento::text AS nCT_52, d.serie AS serie_53, to_char(d.data_emissao, 'YYYY-MM-DD') AS "
                       "dEmi_55, d.valor_carga AS vCarga_56"),
        QString(), QStringLiteral("2"));
    const QString sqlNFe = kDocumentos.arg(
        QStringLiteral("coalesce(n.chave_acesso, d.chave_acesso) AS chNFe_58,\n"
                       "       CASE WHEN n.forma_emissao = 5 THEN erp_nfe.chave_acesso_contingencia(n.id_nota_fiscal) END AS "
                       "SegCodBarra_59"),
        QStringLiteral("LEFT JOIN erp_nfe.nota_fiscal n ON n.id_nota_fiscal = d.id_nota_fiscal"), QStringLiteral("3"));
    const QString sqlNF = kDocumentos.arg(
        QStringLiteral("d.emitente_cnpj AS CNPJ_61, c.uf AS UF_62, d.numero_documento::text AS nNF_63, d.serie AS serie_64,\n"
                       "       to_char(d.data_emissao, 'YYYY-MM-DD') AS dEmi_65, d.valor_carga AS vNF_66, d.pin_suframa AS PIN_67"),
        QString(), QStringLiteral("4"));
    Bloco(l, QStringLiteral("incluirinfMunDescarga"), QStringLiteral("salvarinfMunDescarga"), kMunicipioDescarga, p,
          [&](TQuery &municipio) {
              const qint64 codigo = municipio.FieldByName(QStringLiteral("CMUNDESCARGA_46"))->AsString().toLongLong();
              const Parametros pm = {{"ID_MDFE", id}, {"CODIGO_MUNICIPIO_IBGE", codigo}};
              Bloco(l, QStringLiteral("incluirinfCTe"), QStringLiteral("salvarinfCTe"), sqlCTe, pm);
              Bloco(l, QStringLiteral("incluirinfCT"), QStringLiteral("salvarinfCT"), sqlCT, pm);
              Bloco(l, QStringLiteral("incluirinfNFe"), QStringLiteral("salvarinfNFe"), sqlNFe, pm);
              Bloco(l, QStringLiteral("incluirinfNF"), QStringLiteral("salvarinfNF"), sqlNF, pm);
          });
    Bloco(l, QStringLiteral("incluirlacres"), QStringLiteral("salvarlacres"), kLacre, p);
    Bloco(l, QStringLiteral("incluirRodo"), QStringLiteral("salvarRodo"), kModalRodoviario, p);
    Bloco(l, QStringLiteral("INCLUIRINFCIOT"), QStringLiteral("SALVARINFCIOT"), kCiot, p);
    Bloco(l, QStringLiteral("incluircondutor"), QStringLiteral("salvarcondutor"), kCondutor, p);
    Bloco(l, QStringLiteral("incluirveicReboque"), QStringLiteral("salvarveicReboque"),
          Reboque(2) + QStringLiteral("\nUNION ALL\n") + Reboque(3) + QStringLiteral("\nUNION ALL\n") + Reboque(4)
              + QStringLiteral("\nORDER BY ordem"),
          p);
    Bloco(l, QStringLiteral("incluirdisp"), QStringLiteral("salvardisp"), kValePedagio, p);

    // The contracting parties go only where neither a complete CIOT nor a toll voucher does.
    TQuery semCiotVale;
    semCiotVale.SQL.SetText(QStringLiteral(
        "SELECT NOT EXISTS (SELECT 1 FROM erp_fis.mdfe_ciot c WHERE c.id_mdfe = :ID_MDFE AND trim(c.ciot) <> ''\n"
        "                      AND trim(c.responsavel_cnpj) <> '')\n"
        "   AND NOT EXISTS (SELECT 1 FROM erp_fis.mdfe_vale_pedagio v WHERE v.id_mdfe = :ID_MDFE)"));
    semCiotVale.ParamByName(QStringLiteral("ID_MDFE"))->SetAsLargeInt(id);
    semCiotVale.Open();
    if (semCiotVale.Fields[0]->AsBoolean())
        Bloco(l, QStringLiteral("INCLUIRINFCONTRATANTE"), QStringLiteral("SALVARINFCONTRATANTE"), kContratante, p);
    semCiotVale.Close();

    Bloco(l, QStringLiteral("incluirseg"), QStringLiteral("salvarseg"), kSeguro, p, [&](TQuery &seguro) {
        const qint64 idSeguro = seguro.FieldByName(QStringLiteral("ID_MDFE_SEGURO"))->AsLargeInt();
        Bloco(l, QStringLiteral("INCLUIRNAVER"), QStringLiteral("SALVARNAVER"), kAverbacao, {{"ID_MDFE_SEGURO", idSeguro}});
    });
    // Each payment holds its own components and instalments.
    Bloco(l, QStringLiteral("incluirinfPag"), QStringLiteral("salvarinfPag"), kInfPag, p, [&](TQuery &pagamento) {
        const Parametros pp = {{"ID_MDFE", id},
                               {"ID_PAGAMENTO", pagamento.FieldByName(QStringLiteral("ID_MDFE_PAGAMENTO_FRETE"))->AsLargeInt()}};
        Bloco(l, QStringLiteral("incluirComp"), QStringLiteral("salvarComp"), kComp, pp);
        Bloco(l, QStringLiteral("incluirinfPrazo"), QStringLiteral("salvarinfPrazo"), kInfPrazo, pp);
    });

    gravaArquivoTX2MDFe(mdfe);
}

}  // namespace edoc
