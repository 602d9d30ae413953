#include "U_SAT.h"
#include "U_NFCe_p.h"

#include "ArquivoSegredo.h"
#include "CodificaURL.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "HttpClient.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_Texto.h"
#include "U_TX2.h"

#include <QSettings>
#include <QStringDecoder>
#include <QTextEdit>
#include <QUrl>

namespace edoc {

namespace {

const QString kTracos = QStringLiteral("----------------------------------------");
const QString kFalhaEnvio = QStringLiteral("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r");

QString F2(const QString &e) { return QStringLiteral("erp_pdv.format_valor_nfce((%1)::numeric, 2)").arg(e); }
QString F4(const QString &e) { return QStringLiteral("erp_pdv.format_valor_nfce((%1)::numeric, 4)").arg(e); }

// The coupon with its PDV and the SAT settings.
const char *const kSqlCupomPDV =
    "SELECT d.sequencial_pdv, c.numero_cupom, c.chave_acesso, c.situacao, c.criacao_user, c.tipo_emissao_nfce,\n"
    "       d.nfce_impressora, p.sat_delimitador, d.sat_serie, d.sat_porta, d.sat_ip, p.cnpj_software_house,\n"
    "       d.sat_versao, p.sat_id_modelo_documento, d.sat_sign_ac, d.forma_impressao, d.sat_permite_http,\n"
    "       CASE WHEN c.cpf = '00000000000' THEN 0 ELSE 1 END AS informado_cliente,\n"
    "       cli.endereco AS cli_end, cli.bairro AS cli_bairro, cli.municipio AS cli_muni, cli.uf AS cli_uf\n"
    "  FROM erp_pdv.cupom c\n"
    "  JOIN erp_pdv.pdv d ON d.sequencial_pdv = c.sequencial_pdv\n"
    "  LEFT JOIN erp_pdv.parametros p ON p.codigo_empresa = c.codigo_empresa\n"
    "  LEFT JOIN erp_pdv.entidade cli ON cli.id_entidade = c.codigo_cliente\n"
    " WHERE c.id_cupom = :ID_CUPOM";

QString SqlTagsSAT()
{
    return QStringLiteral(
        "WITH x AS (\n"
        "  SELECT c.*, c.cpf = '00000000000' AS anonimo, pn.identificacao_ambiente_nfce = 2 AS homologacao\n"
        "    FROM erp_pdv.cupom c JOIN erp_pdv.parametros pn ON pn.codigo_empresa = c.codigo_empresa\n"
        "   WHERE c.id_cupom = CAST(:P_ID_CUPOM AS bigint))\n"
        "SELECT trim(d.sat_versao) AS versaoDadosEnt_A03,\n"
        "       CASE WHEN x.homologacao THEN '22222222222222' ELSE pn.cnpj_software_house END AS CNPJ_B11,\n"
        "       trim(d.sat_sign_ac) AS signAC_B12,\n"
        "       lpad(x.sequencial_pdv::text, 3, '0') AS numeroCaixa_B14,\n"
        "       CASE WHEN x.homologacao THEN '11111111111111' ELSE lpad(erp_pdv.so_numero(e.cgc), 14, '0') END AS CNPJ_C02,\n"
        "       CASE WHEN x.homologacao THEN '111111111111'\n"
        "            ELSE coalesce(nullif(erp_pdv.so_numero(e.inscricao_estadual), ''), ' ') END AS IE_C12,\n"
        "       ' ' AS IM_C13,\n"
        "       ' ' AS cRegTribISSQN_C15,\n"
        "       'N' AS indRatISSQN_C16,\n"
        "       CASE WHEN length(x.cpf) = 14 AND NOT x.anonimo AND coalesce(cli.uf, '') <> 'EX' THEN x.cpf ELSE ' ' END AS CNPJ_E02,\n"
        "       CASE WHEN coalesce(cli.uf, '') <> 'EX' AND length(x.cpf) < 14 AND NOT x.anonimo THEN x.cpf END AS CPF_E03,\n"
        "       cli.razao_social AS XNOME_E04,\n"
        "       CASE WHEN NOT x.anonimo THEN trim(cli.endereco) END AS xLgr_G02,\n"
        "       CASE WHEN NOT x.anonimo THEN coalesce(nullif(trim(cli.numero), ''), 'S/N') END AS nro_G03,\n"
        "       NULL::text AS xCpl_G04,\n"
        "       CASE WHEN NOT x.anonimo THEN cli.bairro END AS xBairro_G05,\n"
        "       CASE WHEN NOT x.anonimo THEN initcap(trim(cli.municipio)) END AS xMun_G06,\n"
        "       CASE WHEN NOT x.anonimo THEN cli.uf END AS UF_G07,\n"
        "       %1 AS vCFeLei12741_W22,\n"
        "       '#FIM TAGS#' AS FIM\n"
        "  FROM x\n"
        "  JOIN erp_pdv.parametros pn ON pn.codigo_empresa = x.codigo_empresa\n"
        "  JOIN erp_pdv.empresa e ON e.codigo_empresa = x.codigo_empresa\n"
        "  JOIN erp_pdv.pdv d ON d.sequencial_pdv = x.sequencial_pdv\n"
        "  LEFT JOIN erp_pdv.entidade cli ON cli.id_entidade = x.codigo_cliente")
        .arg(F2(QStringLiteral("CASE WHEN x.valor_aproximado_tributos > 0 THEN x.valor_aproximado_tributos "
                               "ELSE x.valor_total_tributos END")));
}

QString SqlTagsSatItem()
{
    using namespace cupom;
    const auto contribuicao = [](const QString &cst) {
        return std::pair<QString, QString>(
            QStringLiteral("(%1 IN ('01', '02') OR %1 NOT IN ('01', '02', '03', '04', '06', '07', '08', '09'))").arg(cst),
            QStringLiteral("%1 = '03'").arg(cst));
    };
    const auto [pisBase, pis03] = contribuicao(QStringLiteral("i.pcst"));
    const auto [cofBase, cof03] = contribuicao(QStringLiteral("i.ccst"));
    QString s = QStringLiteral(
        "WITH i AS (\n"
        "  SELECT ci.*, trim(ci.icms_cst) AS cst, trim(ci.pis_cst) AS pcst, trim(ci.cofins_cst) AS ccst,\n"
        "         row_number() OVER (ORDER BY ci.sequencial_ins, ci.id_cupom_item) AS n\n"
        "    FROM erp_pdv.cupom_item ci WHERE ci.id_cupom = CAST(:P_ID_CUPOM AS bigint))\n"
        "SELECT i.n::text AS nItem_H02,\n"
        "       i.codigo_produto AS cProd_I02,\n"
        "       NULL::text AS cEAN_I03,\n"
        "       i.descricao_produto AS xProd_I04,\n"
        "       CASE WHEN i.ncm = '99' THEN '99' ELSE lpad(replace(i.ncm, '.', ''), 8, '0') END AS NCM_I05,\n"
        "       lpad(replace(i.cest, '.', ''), 7, '0') AS CEST_I05C,\n"
        "       i.codigo_natureza_operacao::text AS CFOP_I06,\n"
        "       i.unidade AS uCom_I07,\n");
    s += QStringLiteral(
             "       %1 AS qCom_I08,\n"
             "       %2 AS vUnCom_I09,\n"
             "       'A' AS indRegra_I11,\n"
             "       CASE WHEN coalesce(i.valor_desconto, 0) + coalesce(i.valor_desconto_venda, 0) <> 0 THEN %3 END AS vDesc_I12,\n"
             "       CASE WHEN coalesce(i.valor_acrescimo, 0) + coalesce(i.valor_acrescimo_venda, 0) <> 0 THEN %4 END AS vOutro_I13,\n"
             "       %5 AS VITEM12741_M02,\n")
             .arg(F4(QStringLiteral("i.quantidade")), F2(QStringLiteral("i.valor_unitario")),
                  F2(QStringLiteral("coalesce(i.valor_desconto, 0) + coalesce(i.valor_desconto_venda, 0)")),
                  F2(QStringLiteral("coalesce(i.valor_acrescimo, 0) + coalesce(i.valor_acrescimo_venda, 0)")),
                  F2(QStringLiteral("CASE WHEN i.valor_aproximado_tributos > 0 THEN i.valor_aproximado_tributos "
                                    "ELSE i.valor_total_tributos END")));
    s += QStringLiteral(
             "       CASE WHEN i.cst IN (%1) THEN CASE WHEN i.origem = 9 THEN '0' ELSE i.origem::text END END AS Orig_N06,\n"
             "       CASE WHEN i.cst IN (%2) THEN substr(i.cst, 2, 2) END AS CST_N07,\n"
             "       CASE WHEN i.cst IN (%3) THEN %4 END AS pICMS_N08,\n"
             "       CASE WHEN i.cst IN (%5) THEN substr(i.cst, 2, 2) END AS CSOSN_N10,\n")
             .arg(Lista(CstTodos()), CstRegular(), QLatin1String(kCstBase), F2(QStringLiteral("i.icms_aliquota")),
                  QLatin1String(kCstSimples));
    s += QStringLiteral(
             "       i.pis_cst AS CST_Q07,\n"
             "       CASE WHEN %1 THEN %3 END AS vBC_Q08,\n"
             "       CASE WHEN %1 THEN %4 END AS pPIS_Q09,\n"
             "       CASE WHEN %2 THEN trim_scale(i.quantidade)::text END AS qBCProd_Q11,\n"
             "       CASE WHEN %2 THEN %5 END AS vAliqProd_Q12,\n")
             .arg(pisBase, pis03, F2(QStringLiteral("i.pis_base_calculo")), F4(QStringLiteral("i.pis_aliquota / 100")),
                  F2(QStringLiteral("i.pis_valor")));
    s += QStringLiteral(
             "       i.cofins_cst AS CST_S07,\n"
             "       CASE WHEN %1 THEN %3 END AS vBC_S08,\n"
             "       CASE WHEN %1 THEN %4 END AS pCOFINS_S09,\n"
             "       CASE WHEN %2 THEN %5 END AS qBCProd_S11,\n"
             "       CASE WHEN %2 THEN %6 END AS vAliqProd_S12,\n")
             .arg(cofBase, cof03, F2(QStringLiteral("i.cofins_base_calculo")), F4(QStringLiteral("i.cofins_aliquota / 100")),
                  F2(QStringLiteral("i.quantidade")), F2(QStringLiteral("i.cofins_valor")));
    for (const char *campo : {"vDeducISSQN_U02", "vAliq_U04", "cMunFG_U06", "cListServ_U07", "cServTribMun_U08",
                              "cNatOp_U09", "indIncFisc_U10", "infAdProd_V01"})
        s += QStringLiteral("       NULL::text AS %1,\n").arg(QLatin1String(campo));
    s += QStringLiteral("       '#FIM TAGS#' AS FIM\n  FROM i\n ORDER BY i.n");
    return s;
}

QString SqlTagsRecebCupom()
{
    // TEF receipts other than cash, manual ones other than cash, then cash with the change.
    return QStringLiteral(
               "SELECT r.codigo AS cMP_WA03, %1 AS vMP_WA04, NULL::text AS cAdmC_WA05, '#FIM TAGS#' AS FIM\n"
               "  FROM (SELECT 1 AS grupo, r.id_cupom_recebimento, fp.codigo_forma_pgto_sefaz AS codigo, r.valor\n"
               "          FROM erp_pdv.cupom_recebimento r\n"
               "          JOIN erp_pdv.forma_pagamento fp ON fp.id_forma_pagamento = r.id_forma_pagamento\n"
               "         WHERE r.id_cupom = CAST(:P_ID_CUPOM AS bigint) AND r.origem = 'T' AND fp.codigo_forma_pgto_sefaz <> '01'\n"
               "           AND EXISTS (SELECT 1 FROM erp_pdv.tef_operacao t WHERE t.id_cupom_recebimento = r.id_cupom_recebimento\n"
               "                          AND t.tipo_operacao = 'CRT')\n"
               "           AND NOT EXISTS (SELECT 1 FROM erp_pdv.tef_operacao t WHERE t.id_cupom_recebimento = r.id_cupom_recebimento\n"
               "                              AND t.tipo_operacao = 'CNC')\n"
               "        UNION ALL\n"
               "        SELECT 2, r.id_cupom_recebimento, fp.codigo_forma_pgto_sefaz, r.valor\n"
               "          FROM erp_pdv.cupom_recebimento r\n"
               "          JOIN erp_pdv.forma_pagamento fp ON fp.id_forma_pagamento = r.id_forma_pagamento\n"
               "         WHERE r.id_cupom = CAST(:P_ID_CUPOM AS bigint) AND coalesce(r.origem, 'M') = 'M'\n"
               "           AND fp.codigo_forma_pgto_sefaz <> '01'\n"
               "        UNION ALL\n"
               "        SELECT 3, r.id_cupom_recebimento, fp.codigo_forma_pgto_sefaz, r.valor + coalesce(c.valor_troco, 0)\n"
               "          FROM erp_pdv.cupom_recebimento r\n"
               "          JOIN erp_pdv.cupom c ON c.id_cupom = r.id_cupom\n"
               "          JOIN erp_pdv.forma_pagamento fp ON fp.id_forma_pagamento = r.id_forma_pagamento\n"
               "         WHERE r.id_cupom = CAST(:P_ID_CUPOM AS bigint) AND coalesce(r.origem, 'M') = 'M'\n"
               "           AND fp.codigo_forma_pgto_sefaz = '01') r\n"
               " ORDER BY r.grupo, r.id_cupom_recebimento")
        .arg(F2(QStringLiteral("r.valor")));
}

QString Texto(const QByteArray &corpo)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(corpo);
    return utf8.hasError() ? QString::fromLatin1(corpo) : texto;
}

}  // namespace

QString ReplaceCaracteres(const QString &value)
{
    static const QString de = QStringLiteral("áçéíóúàèìòùâêîôûãõËÜÁÇÉÍÓÚÀÈÌÒÙÂÊÎÔÛÃÕËÜºª");
    static const QString para = QStringLiteral("aceiouaeiouaeiouaoeuACEIOUAEIOUAEIOUAOEU..");
    QString r = value;
    for (QChar &c : r) {
        const int p = de.indexOf(c);
        if (p >= 0 && p < para.size())
            c = para.at(p);
    }
    return r;
}

TSAT::TSAT(TCupomEDoc &cupons, double id_cupom, TTipoConexao tipoConexao) : m_cupons(cupons)
{
    TQuery q(tipoConexao == TTipoConexao::tcDBE ? QStringLiteral("Q_PDV_CUPOM") : QStringLiteral("Q_PDV_CUPOM_DBE"));
    q.SetDatabaseName(tipoConexao == TTipoConexao::tcDBE ? cupons.ConexaoPDV : QStringLiteral("Data_Base"));
    q.SQL.SetText(QLatin1String(kSqlCupomPDV));
    q.ParamByName(QStringLiteral("ID_CUPOM"))->SetAsLargeInt(qint64(id_cupom));
    q.Open();
    if (q.Eof())
        throw Exception(QStringLiteral("Cupom %1 não encontrado!").arg(qint64(id_cupom)));
    const auto v = [&q](const char *campo) { return q.FieldByName(QLatin1String(campo))->AsString(); };
    FPortaSat = v("SAT_PORTA").trimmed();
    FIpSat = v("SAT_IP").trimmed();
    FSequencialPDV = q.FieldByName(QStringLiteral("SEQUENCIAL_PDV"))->AsFloat();
    FNumeroCupom = v("NUMERO_CUPOM");
    FDelimitador = v("SAT_DELIMITADOR");
    FNomeImpressora = v("NFCE_IMPRESSORA");
    FSerie = v("SAT_SERIE");
    FFormaImpressao = v("FORMA_IMPRESSAO");
    FPermiteHttp = q.FieldByName(QStringLiteral("SAT_PERMITE_HTTP"))->AsInteger() == 1;
    FIdCupom = QString::number(qint64(id_cupom));
    if (FPortaSat.isEmpty() || FIpSat.isEmpty())
        throw Exception(QStringLiteral("Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."));
    if (FDelimitador.isEmpty())
        throw Exception(QStringLiteral("O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na "
                                       "erp_pdv.parametros campo sat_delimitador."));
    if (v("CNPJ_SOFTWARE_HOUSE").trimmed().isEmpty())
        throw Exception(QStringLiteral("O CNPJ da Software House não está parametrizado."));
    if (v("SAT_VERSAO").trimmed().isEmpty())
        throw Exception(QStringLiteral("A versão do SAT utilizado não está parametrizada."));
    if (v("SAT_ID_MODELO_DOCUMENTO").trimmed().isEmpty())
        throw Exception(QStringLiteral("O modelo de documento utilizado para o SAT não está parametrizado."));
    if (v("SAT_SIGN_AC").trimmed().isEmpty())
        throw Exception(QStringLiteral("A assinatura do SAT não está parametrizada."));
    if (q.FieldByName(QStringLiteral("INFORMADO_CLIENTE"))->AsInteger() == 1) {
        if (v("CLI_UF").trimmed().isEmpty())
            throw Exception(QStringLiteral("A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado."));
        if (v("CLI_MUNI").trimmed().isEmpty())
            throw Exception(QStringLiteral("O município do cliente não foi informado. Por favor verifique se o município está "
                                           "informado no cadastro do cliente."));
        if (v("CLI_BAIRRO").trimmed().isEmpty())
            throw Exception(QStringLiteral("O bairro do cliente não foi informado. Por favor verifique se o bairro está informado "
                                           "no cadastro do cliente."));
        if (v("CLI_END").trimmed().isEmpty())
            throw Exception(QStringLiteral("O endereço do cliente não foi informado. Por favor verifique se o endereço está "
                                           "informado no cadastro do cliente."));
    }
}

TSAT::TSAT(TCupomEDoc &cupons, double sequencialPDV) : m_cupons(cupons)
{
    TQuery q(QStringLiteral("Q_PARAMETRO_PDV"));
    q.SetDatabaseName(cupons.ConexaoPDV);
    q.SQL.SetText(QStringLiteral("SELECT sat_porta, sat_ip, sequencial_pdv, nfce_impressora, sat_serie, forma_impressao,\n"
                                 "       sat_permite_http\n"
                                 "  FROM erp_pdv.pdv WHERE sequencial_pdv = :SEQUENCIAL_PDV"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_PDV"))->SetAsInteger(int(sequencialPDV));
    q.Open();
    if (!q.Eof()) {
        FPortaSat = q.FieldByName(QStringLiteral("SAT_PORTA"))->AsString().trimmed();
        FIpSat = q.FieldByName(QStringLiteral("SAT_IP"))->AsString().trimmed();
        FSequencialPDV = q.FieldByName(QStringLiteral("SEQUENCIAL_PDV"))->AsFloat();
        FNomeImpressora = q.FieldByName(QStringLiteral("NFCE_IMPRESSORA"))->AsString();
        FSerie = q.FieldByName(QStringLiteral("SAT_SERIE"))->AsString();
        FFormaImpressao = q.FieldByName(QStringLiteral("FORMA_IMPRESSAO"))->AsString();
        FPermiteHttp = q.FieldByName(QStringLiteral("SAT_PERMITE_HTTP"))->AsInteger() == 1;
    }
    if (FPortaSat.isEmpty() || FIpSat.isEmpty())
        throw Exception(QStringLiteral("Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."));
}

QString TSAT::EnderecoBase() const { return QStringLiteral("http://") + FIpSat + QLatin1Char(':') + FPortaSat; }

QString TSAT::Get(const QString &caminho) const { return Post(caminho, QString()); }

QString TSAT::Post(const QString &caminho, const QString &corpo) const
{
    QSettings s(QStringLiteral("Brumalis"), QStringLiteral("ModFaturamento"));
    s.beginGroup(QStringLiteral("SAT"));
    // The password is kept in a file only its owner may read (one left in the settings moves there).
    const QString senha = rtl::LeSegredo(s, QStringLiteral("senha"),
                                         rtl::ArquivoSegredo(s, QStringLiteral("ModFaturamento-SAT.senha")),
                                         {QStringLiteral("a senha do SAT"), QStringLiteral("da senha do SAT")});
    const QByteArray cookie = QStringLiteral("DizadazAVODoz=cnpj=%1&grupo=%2&usuario=%3&senha=%4;")
                                  .arg(s.value(QStringLiteral("cnpj")).toString(), s.value(QStringLiteral("grupo")).toString(),
                                       s.value(QStringLiteral("usuario")).toString(), senha)
                                  .toUtf8();
    erp::net::HttpRequest req;
    req.method = corpo.isNull() ? QByteArray("GET") : QByteArray("POST");
    req.url = QUrl(EnderecoBase() + caminho, QUrl::TolerantMode);
    req.headers = {{"Cookie", cookie},
                   {"Accept", "*/*"},
                   {"Content-Language", "pt-br"},
                   {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
    if (!corpo.isNull()) {
        req.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
        req.body = corpo.toUtf8();
    }
    req.timeoutMs = 60000;
    // The SAT is a device on the shop's own network, reached over plain http only with its PDV's
    // own permission (not the installation's, which the outside services follow).
    req.allowPlainHttp = FPermiteHttp;
    const erp::net::HttpResponse resp = erp::net::HttpClient().send(req);
    if (resp.error == erp::net::HttpError::InsecureScheme)
        throw Exception(resp.errorText + QStringLiteral(" (o SAT do PDV %1 não está autorizado a usar http: Parâmetros de PDV, "
                                                        "aba SAT)").arg(FSequencialPDV, 0, 'f', 0));
    if (!resp.ok())
        throw Exception(resp.errorText);
    return Texto(resp.body);
}

void TSAT::GerarTags(QStringList &arquivo, const TQuery &Q_Tags)
{
    for (int i = 0; i < Q_Tags.FieldCount(); ++i) {
        const TField *campo = Q_Tags.Fields[i];
        if (campo->FieldName().compare(QLatin1String("FIM"), Qt::CaseInsensitive) == 0)
            break;
        if (campo->IsNull())
            continue;
        arquivo << campo->FieldName() + QLatin1Char('=') + JuntaLinhas(ReplaceCaracteres(campo->AsString())).trimmed();
    }
}

void TSAT::GerarTX2Sat(int, TNFCe &rCFe, QTextEdit *)
{
    try {
        QStringList lista{QStringLiteral("Formato=tx2"), QStringLiteral("IdIntegracao=") + FIdCupom, QStringLiteral("INCLUIR")};
        const auto abre = [this](const QString &nome, const QString &sql) {
            auto q = cupom::Consulta(m_cupons.ConexaoPDV, nome, sql);
            q->ParamByName(QStringLiteral("P_ID_CUPOM"))->SetAsLargeInt(FIdCupom.toLongLong());
            q->Open();
            return q;
        };
        auto tags = abre(QStringLiteral("Q_TagsSAT"), SqlTagsSAT());
        if (!tags->Eof())
            GerarTags(lista, *tags);
        tags->Close();
        auto itens = abre(QStringLiteral("Q_TagsSatItem"), SqlTagsSatItem());
        for (; !itens->Eof(); itens->Next()) {
            lista << QStringLiteral("INCLUIRITEM");
            GerarTags(lista, *itens);
            lista << QStringLiteral("SALVARITEM");
        }
        auto receb = abre(QStringLiteral("Q_TagsRecebCupom"), SqlTagsRecebCupom());
        for (; !receb->Eof(); receb->Next()) {
            lista << QStringLiteral("INCLUIRPARTE=PAGAMENTO");
            GerarTags(lista, *receb);
            lista << QStringLiteral("SALVARPARTE=PAGAMENTO");
        }
        const QString impressora = m_cupons.Parametro(QStringLiteral("NFCE_IMPRESSORA"));
        if (m_cupons.Parametro(QStringLiteral("FORMA_IMPRESSAO")) == QLatin1String("E") && !impressora.isEmpty())
            lista << QStringLiteral("Impressora=") + impressora;
        lista << QStringLiteral("SALVAR");
        rCFe.NFCe = lista;
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(e.Message());
    }
}

void TSAT::gravarTX2CupomSAT(const TNFCe &rCFe)
{
    try {
        auto q = cupom::Consulta(m_cupons.ConexaoPDV, QStringLiteral("Q_TX2SAT"),
                                 QStringLiteral("UPDATE erp_pdv.cupom SET txt2 = :TEXTO WHERE id_cupom = :ID"));
        q->ParamByName(QStringLiteral("TEXTO"))->SetAsString(TextoTX2(rCFe.NFCe));
        q->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(FIdCupom.toLongLong());
        TTransactionScope t(TDatabase::DatabaseByName(m_cupons.ConexaoPDV));
        q->ExecSQL();
        t.Commit();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Erro ao atualizar o TX2!\r") + e.Message());
    }
}

QStringList TSAT::Campos(const QString &retorno) const
{
    QString t = retorno;
    while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r')))
        t.chop(1);
    if (!t.contains(FDelimitador))
        throw Exception(QStringLiteral("O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está "
                                       "diferente do Delimitador configurado no NeverStop, por favor verifique."));
    return t.split(FDelimitador);
}

void TSAT::validarExcecaoSAT(const QString &retorno) const
{
    if (!retorno.toUpper().contains(QLatin1String("EXCEPTION")))
        return;
    // The text after the answer's second delimiter.
    int p = retorno.indexOf(FDelimitador);
    if (p >= 0)
        p = retorno.indexOf(FDelimitador, p + FDelimitador.size());
    throw Exception(QStringLiteral(" ") + (p < 0 ? retorno : retorno.mid(p + FDelimitador.size())));
}

void TSAT::lerRetornoEnvioSAT(const QString &retorno)
{
    const QStringList c = Campos(retorno);
    FProtocolo = c.value(0);
    FChave = c.value(1);
    FStat = c.value(2);
    FDescricao = c.mid(3).join(FDelimitador);
}

void TSAT::lerRetornoConsultaSAT(const QString &retorno)
{
    const QStringList c = Campos(retorno);
    FChave = c.value(0);
    FStat = c.value(2);
    QString data = c.value(4);
    data.remove(QLatin1Char('-'));
    FDataEmissao = data.size() == 8 ? data.mid(6, 2) + QLatin1Char('/') + data.mid(4, 2) + QLatin1Char('/') + data.left(4) : data;
    FHoraEmissao = c.value(5);
    FNumeroCupomConsulta = c.value(6);
    FNumeroCupom = FNumeroCupomConsulta;
    FDescricao = c.value(9);
}

void TSAT::lerRetornoCancelamentoSAT(const QString &retorno)
{
    const QStringList c = Campos(retorno);
    FProtocolo = c.value(0);
    FStat = c.value(1);
    FDescricao = c.mid(2).join(FDelimitador);
}

void TSAT::atualizarCupomSAT(const QString &situacao)
{
    if (situacao.isEmpty())
        return;
    try {
        auto q = cupom::Consulta(m_cupons.ConexaoPDV, QStringLiteral("Q_AtualizaCupomSAT"), QStringLiteral(
            "UPDATE erp_pdv.cupom SET situacao = :SITUACAO, chave_acesso = :CHAVE, numero_documento = :NUMERO,\n"
            "       serie_nfe = :SERIE,\n"
            "       data_autorizacao = CASE WHEN CAST(:SITUACAO AS varchar) = 'A' AND data_autorizacao IS NULL\n"
            "                               THEN to_timestamp(CAST(:DATA AS varchar), 'DD/MM/YYYY HH24:MI:SS')::timestamp(0)\n"
            "                               ELSE data_autorizacao END\n"
            " WHERE id_cupom = :ID AND coalesce(situacao, ' ') <> :SITUACAO"));
        q->ParamByName(QStringLiteral("SITUACAO"))->SetAsString(situacao);
        q->ParamByName(QStringLiteral("CHAVE"))->SetAsString(FChave);
        bool ok = false;
        const qint64 numero = FNumeroCupom.toLongLong(&ok);
        if (ok)
            q->ParamByName(QStringLiteral("NUMERO"))->SetAsLargeInt(numero);
        else
            q->ParamByName(QStringLiteral("NUMERO"))->Clear();
        q->ParamByName(QStringLiteral("SERIE"))->SetAsString(FSerie);
        q->ParamByName(QStringLiteral("DATA"))->SetAsString(FDataEmissao + QLatin1Char(' ') + FHoraEmissao);
        q->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(FIdCupom.toLongLong());
        q->ExecSQL();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Falha ao atualizar o cupom! ") + e.Message());
    }
}

TRetornoManager TSAT::enviarCFESat(int vExisteCST900, TNFCe &rCFe, QTextEdit *mmFita)
{
    try {
        GerarTX2Sat(vExisteCST900, rCFe, mmFita);
        const QString retorno = Post(QStringLiteral("/DizadazAVODoz/nfce/envia"), CodificaURL(TextoTX2(rCFe.NFCe)));
        gravarTX2CupomSAT(rCFe);
        validarExcecaoSAT(retorno);
        if (retorno.trimmed().isEmpty())
            throw Exception(QStringLiteral("Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT"));
        lerRetornoEnvioSAT(retorno);
        if (FStat != QLatin1String("06000"))
            throw Exception(QStringLiteral("Problema ao Enviar CFe ao SAT: ") + retorno);
        TRetornoManager r = ConsultarCFeSAT();
        ImprimirCFE(r.chaveAcesso);
        return r;
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(kFalhaEnvio + e.Message());
    }
}

TRetornoManager TSAT::ConsultarCFeSAT()
{
    const QString retorno = Get(QStringLiteral("/DizadazAVODoz/nfce/consultaoffline?consulta=sat&filtro=idintegracao=") + FIdCupom);
    if (retorno.trimmed().isEmpty())
        throw Exception(QStringLiteral("Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT"));
    if (retorno.contains(QLatin1String("Nenhum registro foi encontrado"), Qt::CaseInsensitive))
        throw TRegistroNaoEncontrado(QStringLiteral("O Cupom Consultado não foi encontrado no SAT."));
    validarExcecaoSAT(retorno);
    lerRetornoConsultaSAT(retorno);
    TRetornoManager r;
    r.id_documento = FIdCupom.toDouble();
    r.numero_documento = FNumeroCupom;
    r.chaveAcesso = FChave;
    r.retorno_completo = retorno;
    if (FStat == QLatin1String("06000")) {
        r.situacao = QStringLiteral("A");
        r.codigoRetorno = QStringLiteral("100");
        r.descricaoRetorno = QStringLiteral("Autorizado o uso da CFe pelo SAT.");
    } else if (FStat == QLatin1String("07000")) {
        r.situacao = QStringLiteral("C");
        r.codigoRetorno = QStringLiteral("101");
        r.descricaoRetorno = QStringLiteral("Cancelamento Homologado pelo SAT.");
    }
    atualizarCupomSAT(r.situacao);
    return r;
}

TRetornoManager TSAT::CancelarCFESAT(const QString &Chave_Acesso, const QString &)
{
    const QString retorno = Post(QStringLiteral("/DizadazAVODoz/nfce/cancela"), CodificaURL(QStringLiteral("chavenota=") + Chave_Acesso));
    validarExcecaoSAT(retorno);
    lerRetornoCancelamentoSAT(retorno);
    TRetornoManager r;
    r.id_documento = FIdCupom.toDouble();
    r.protocoloCancelamento = FProtocolo;
    r.retorno_completo = retorno;
    if (FStat == QLatin1String("07000")) {
        r.situacao = QStringLiteral("C");
        r.descricaoRetorno = FDescricao;
    } else {
        r.descricaoRetorno = QStringLiteral("\r Problema ao Cancelar CFe pelo SAT. \r") + FStat + QStringLiteral(": ") + FDescricao;
    }
    return r;
}

QString TSAT::ImprimirCFE(const QString &chaveAcesso)
{
    try {
        const QString chave = CodificaURL(chaveAcesso);
        if (FFormaImpressao == QLatin1String("E"))
            return Get(QStringLiteral("/DizadazAVODoz/nfce/imprime?ChaveNota=") + chave + QStringLiteral("&Url=0")
                       + QStringLiteral("&ModoImpressao=impressora")
                       + (FNomeImpressora.isEmpty() ? QString() : QStringLiteral("&Impressora=") + CodificaURL(FNomeImpressora))
                       + QStringLiteral("&quantidade=1"));
        const QString endereco = Get(QStringLiteral("/DizadazAVODoz/nfce/imprime?ChaveNota=") + chave + QStringLiteral("&Url=1")
                                     + QStringLiteral("&ModoImpressao=PDF"));
        QString nome;
        for (const QChar c : chaveAcesso)
            if (c.isDigit())
                nome += c;
        const QString arquivo = m_cupons.Console()->GetNomeDiretorioTemp() + nome + QStringLiteral(".pdf");
        BaixaPdfServico(EnderecoBase(), endereco, arquivo, 60000, FPermiteHttp);
        ImprimeArquivo(arquivo);
        return endereco;
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(e.Message());
    }
}

// ---- the console's CF-e operations --------------------------------------------------------------

TRetornoManager TCupomEDoc::EnviarCFeSAT(double id_Cupom, QTextEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada,
                                         TTipoEnvioNFCe TipoEnvio)
{
    TSAT sat(*this, id_Cupom, FtipoConexao);
    TRetornoManager r;
    r.id_documento = id_Cupom;
    RegistrarLogNFCe(QString(), mmFita, id_Cupom);
    RegistrarLogNFCe(kTracos, mmFita, id_Cupom);
    RegistrarLogNFCe(QStringLiteral("Início do Envio da CFe ao SAT"), mmFita, id_Cupom);
    RegistrarLogNFCe(QStringLiteral(" "), mmFita, id_Cupom);
    try {
        setarSituacaoNFCeProcessamento(id_Cupom);
        RegistrarLogNFCe(QStringLiteral("   Enviando arquivo..."), mmFita, id_Cupom);
        TNFCe cfe;
        cfe.id_NFCe = id_Cupom;
        cfe.TipoEnvio = TipoEnvio;
        r = sat.enviarCFESat(0, cfe, mmFita);
        RegistrarLogNFCe(QStringLiteral("   Aguardando retorno do SAT..."), mmFita, id_Cupom);
        RegistrarLogNFCe(QStringLiteral("   Processando retorno do SAT..."), mmFita, id_Cupom);
        const QString s = r.situacao;
        if (s == QLatin1String("A"))
            RegistrarLogNFCe(QStringLiteral("   Autorizado o uso da CFe"), mmFita, id_Cupom, Qt::darkGreen);
        else if (FormaEmissaoSelecionada.codigo == 1 || (s != QLatin1String("R") && s != QLatin1String("C")))
            RegistrarLogNFCe(QStringLiteral("   ") + r.descricaoRetorno, mmFita, id_Cupom, Qt::red);
        else
            RegistrarLogNFCe(QStringLiteral("   ") + r.descricaoRetorno, mmFita, id_Cupom, Qt::darkGreen);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        RegistrarLogNFCe(QStringLiteral("   ") + e.Message(), mmFita, id_Cupom, Qt::red);
        r.descricaoRetorno = e.Message();
    }
    RegistrarLogNFCe(QStringLiteral(" "), mmFita, id_Cupom);
    RegistrarLogNFCe(QStringLiteral("Término do Envio da CFe ao SAT"), mmFita, id_Cupom);
    RegistrarLogNFCe(kTracos, mmFita, id_Cupom);
    return r;
}

bool TCupomEDoc::ReenviarCFe(double idCupom, QTextEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada,
                             const QString &, TTipoEnvioNFCe)
{
    abreCupom(Q_NFCe, idCupom);
    const QString situacaoCupom = Q_NFCe->Eof() ? QString() : Q_NFCe->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    TRetornoManager r;
    try {
        TSAT sat(*this, idCupom, FtipoConexao);
        r = sat.ConsultarCFeSAT();
    } catch (const TRegistroNaoEncontrado &) {
        // No sale at the SAT: the coupon is sent.
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(e.Message());
    }
    if (r.situacao == QLatin1String("A") || r.situacao == QLatin1String("C")) {
        RegistrarLogNFCe(QStringLiteral("Atualização realizada!"), mmFita, idCupom);
        RegistrarLogNFCe(r.descricaoRetorno, mmFita, idCupom);
        if (situacaoCupom != r.situacao)
            abreCupom(Q_NFCe, idCupom);
        return true;
    }
    if (situacaoCupom == QLatin1String("P"))
        setarSituacaoNFCeDigitacao(idCupom);
    return EnviarCFeSAT(idCupom, mmFita, FormaEmissaoSelecionada, TTipoEnvioNFCe::TeCFE).situacao == QLatin1String("A");
}

void TCupomEDoc::CancelarCFe(double id_Cupom, const QString &chave_Acesso, const QString &Justificativa, QTextEdit *mmFita,
                             const QString &UserName, TTipoEnvioNFCe)
{
    TSAT sat(*this, id_Cupom, FtipoConexao);
    RegistrarLogNFCe(kTracos, mmFita, id_Cupom);
    RegistrarLogNFCe(QStringLiteral("Cancelando CFe..."), mmFita, id_Cupom);
    abreCupom(Q_Cancelamento_NFCe, id_Cupom);
    if (Q_Cancelamento_NFCe->Eof() || Q_Cancelamento_NFCe->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A")) {
        MessageDlg(QStringLiteral("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!"), mtWarning, {mbOK});
        RegistrarLogNFCe(kTracos, mmFita, id_Cupom);
        return;
    }
    bool abortar = false;
    {
        TTransactionScope t(TDatabase::DatabaseByName(ConexaoPDV));
        try {
            if (existeFechamentoCaixa(id_Cupom))
                throw Exception(QStringLiteral("Fechamento de caixa já realizado."));
            setarSituacaoNFCeCancelada(fDataServidor(), Justificativa, UserName, id_Cupom);
            const TRetornoManager r = sat.CancelarCFESAT(chave_Acesso, QStringLiteral("Cancelamento da CFe."));
            if (r.situacao == QLatin1String("C")) {
                RegistrarLogNFCe(QStringLiteral("   Evento Registrado e Vinculado a CFe!"), mmFita, id_Cupom, Qt::darkGreen);
                t.Commit();
            } else {
                RegistrarLogNFCe(QStringLiteral("   ") + r.descricaoRetorno, mmFita, id_Cupom, Qt::red);
                t.Rollback();
            }
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            MessageDlg(QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! ") + e.Message(), mtError, {mbOK});
            t.Rollback();
            RegistrarLogNFCe(QStringLiteral("   ") + e.Message(), mmFita, id_Cupom, Qt::red);
            abortar = true;
        }
    }
    RegistrarLogNFCe(kTracos, mmFita, id_Cupom);
    if (abortar)
        Abort();
}

}  // namespace edoc
