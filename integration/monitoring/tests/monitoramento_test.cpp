// The trip-monitoring console against local fakes of Trafegus and Pathfind: requests as the
// providers expect them, the provider ids and states stored, every call logged, the refusals of
// the validation and the failures of each step.
#include "IntegracaoFixture.h"
#include "U_IntegracaoMonitoramentoViagens.h"
#include "U_ERP_ClausulaIn.h"
#include "U_eDoc.h"
#include "U_eDocEtapasLote.h"

#include "Forms.h"
#include "TQuery.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QTextEdit>

using namespace erp::net::testing;
using namespace erp::test;

namespace {

constexpr qint64 kRomaneio = 7001;
constexpr qint64 kEmpresa = 71;
const QString kSenha = QStringLiteral("s3gredo-Trafegus");
const QString kRua = QStringLiteral("AVENIDA DAS INDUSTRIAS DO PROLONGAMENTO NORTE DA CIDADE ALTA");  // 60 characters

class MonitoramentoTest : public IntegracaoTest {
protected:
    void SetUp() override
    {
        IntegracaoTest::SetUp();
        monitoramento::DefineAplicacaoTrafegus(QStringLiteral("123"));
        sql("DELETE FROM erp_mat.integracao_log WHERE id_integracao_recurso BETWEEN 7000 AND 7999");
        sql("DELETE FROM erp_mat.integracao_recurso WHERE id_integracao_api IN (70, 80, 90)");
        sql("DELETE FROM erp_mat.integracao_api WHERE id_integracao_api IN (70, 80, 90)");
        sql("DELETE FROM erp_nfe.item_nota WHERE id_item_nota BETWEEN 7000 AND 7999");
        sql("DELETE FROM erp_ven.produto WHERE codigo_produto IN ('MON1', 'MON2')");
        sql("DELETE FROM erp_fro.proprietario WHERE codigo_proprietario = 7001");
        sql("DELETE FROM erp_fin.tipo_cliente WHERE sequencial_tipo_cliente = 7001");
        sql("DELETE FROM erp_mat.nota_devolucao WHERE sequencial_nota_devolucao = 7001");
        sql("DELETE FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal BETWEEN 7000 AND 7999");
        sql("DELETE FROM erp_fis.cte_viagem_pedido WHERE id_cte_viagem_pedido BETWEEN 7000 AND 7999");
        sql("DELETE FROM erp_fis.cte WHERE id_cte BETWEEN 7000 AND 7999");
        sql("DELETE FROM erp_fis.cte_viagem WHERE id_cte_viagem BETWEEN 7000 AND 7999");
        sql("DELETE FROM erp_mat.nota_saida WHERE sequencial_nota_saida BETWEEN 7000 AND 7999");
        sql("DELETE FROM erp_ven.pedido WHERE sequencial_pedido BETWEEN 7000 AND 7999");
        sql("DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio = 7001");
        for (const char *t : {"erp_fin.cliente WHERE codigo_cliente", "erp_fin.cidade WHERE id_cidade",
                              "erp_ven.transportadora WHERE sequencial_transportadora",
                              "erp_rh.funcionario WHERE codigo_funcionario", "erp_ven.entidade WHERE id_entidade",
                              "erp_fro.equipamento WHERE codigo_equipamento"})
            sql(QStringLiteral("DELETE FROM %1 BETWEEN 7000 AND 7999").arg(QString::fromLatin1(t)));
        sql("DELETE FROM erp_ven.parametros WHERE codigo_empresa = 71");
        sql("DELETE FROM erp_fis.empresa WHERE codigo_empresa = 71");

        sql("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, endereco, numero, bairro, "
            "cidade, cep, uf) VALUES (71, 'FRIGORIFICO SUL LTDA', 'FRIGOSUL', '11111111000191', 'RODOVIA SC 401', '900', "
            "'CENTRO', 'CHAPECO', '89800000', 'SC')");
        sql("INSERT INTO erp_ven.parametros (codigo_empresa, layout_integracao, id_api_carga_trafegus, codigo_pgr_padrao, "
            "id_api_carga_pathfind, id_api_ravex, id_embarcador_ravex, id_empresa_ravex) VALUES (71, 'T', 70, '55', 80, 90, 501, 502)");
        sql("INSERT INTO erp_mat.integracao_api (id_integracao_api, nome, url, dominio, usuario, senha) VALUES "
            "(70, 'Trafegus', '" + fake->baseUrl() + "/trafegus/', NULL, 'erp', '" + kSenha + "'), "
            "(80, 'Pathfind', '" + fake->baseUrl() + "/pathfind/', 'OP7', 'erp-pf', 'uuid-secreto'), "
            "(90, 'Ravex', '" + fake->baseUrl() + "/ravex/', NULL, 'erp-rv', 'senha-ravex')");
        int id = 7000;
        for (const auto &[nome, caminho] : QList<QPair<QString, QString>>{
                 {"Authenticate", "login"}, {"buscarveiculo", "veiculo/"}, {"EnviarVeiculo", "veiculo"},
                 {"BuscarMotorista", "motorista/"}, {"EnviarMotorista", "motorista"}, {"BuscarAjudante", "ajudante/"},
                 {"EnviarAjudante", "ajudante"}, {"BuscarTransportador", "transportador/"},
                 {"EnviarTransportador", "transportador"}, {"InserirViagem", "viagem"},
                 {"AtualizarViagem", "viagem/:id_viagem/status"}, {"cancelarViagem", "viagem/:id_viagem/status"}})
            sql(QStringLiteral("INSERT INTO erp_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
                               "nome_recurso, stored_procedure) VALUES (%1, 70, '%2', '%3')").arg(id++).arg(nome, caminho));
        id = 7100;
        for (const auto &[nome, caminho] : QList<QPair<QString, QString>>{
                 {"Authenticate", "auth"}, {"confirmarCarregamento", "carregamento"},
                 {"consultarliberacaoViagem", "rota/:idRoute/liberar"}, {"liberarViagem", "rota/:idRoute/liberar"},
                 {"consultaliberacaoViagem", "rota/:idRoute/liberacao"}, {"reverterliberacaoViagem", "rota/:idRoute/reverter"}})
            sql(QStringLiteral("INSERT INTO erp_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
                               "nome_recurso, stored_procedure) VALUES (%1, 80, '%2', '%3')").arg(id++).arg(nome, caminho));

        id = 7200;
        for (const auto &[nome, caminho] : QList<QPair<QString, QString>>{
                 {"Authenticate", "token"}, {"localizarViagemFaturadaIdentificador", "viagem/identificador/"},
                 {"enviarViagemFaturada", "viagem"},
                 {"localizarEntrega", "viagem/:id_viagem_monitoramento/entrega/:id_integracao_ravex_pedido"},
                 {"enviarEntregas", "viagem/:id_viagem_monitoramento/entrega"},
                 {"enviarNotasFiscais", "viagem/:id_viagem_monitoramento/entrega/:id_entrega_monitoramento/nota"},
                 {"enviarItensNotasFiscais",
                  "viagem/:id_viagem_monitoramento/entrega/:id_entrega_monitoramento/nota/:id_integracao_monitoramento_nota/item"},
                 {"cancelarViagemFaturada", "viagem/:id_viagem_monitoramento/cancelar"}})
            sql(QStringLiteral("INSERT INTO erp_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
                               "nome_recurso, stored_procedure) VALUES (%1, 90, '%2', '%3')").arg(id++).arg(nome, caminho));

        // The load list: vehicle, driver, one assistant, carrier, two orders of two clients, their
        // invoices, and one authorised CT-e for the first client.
        sql("INSERT INTO erp_fro.equipamento (codigo_equipamento, descricao, numero_placa, tipo_rodado) "
            "VALUES (7001, 'SCANIA R450', 'ABC 1D23', '01')");
        sql("INSERT INTO erp_fro.proprietario (codigo_proprietario, nome, id_integracao_ravex) VALUES (7001, 'TRANSP', 'CAR9')");
        sql("UPDATE erp_fro.equipamento SET codigo_proprietario = 7001, id_integracao_ravex = 'VEI7' WHERE codigo_equipamento = 7001");
        sql("INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj) VALUES (7001, 'JOSE MOTORISTA', '12345678901'), "
            "(7002, 'PEDRO AJUDANTE', '98765432100')");
        sql("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES "
            "(7001, 'JOSE MOTORISTA', 7001), (7002, 'PEDRO AJUDANTE', 7002)");
        sql("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, cgc) "
            "VALUES (7001, 'TRANSPORTES RAPIDOS LTDA', '22333444000155')");
        sql("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo, codigo_veiculo, "
            "codigo_motorista, codigo_entregador, sequencial_transportadora, polyline_roteirizador) "
            "VALUES (7001, 71, 'ABC 1D23', 7001, 7001, 7002, 7001, 'xyz~poly')");
        sql("INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES "
            "(7001, 7001, 'SAO PAULO', 'SP', '3550308'), (7002, 7002, 'CURITIBA', 'PR', '4106902')");
        sql("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, nome_fantazia, uf, cgc, endereco, numero, bairro, "
            "cidade, cep, codigo_cidade, latitude, longitude) VALUES "
            "(7001, 'MERCADO CONCEIÇÃO LTDA', 'MERCADO CONCEIÇÃO', 'SP', '33.444.555/0001-66', '" + kRua + "', '123', "
            "'CENTRO', 'SAO PAULO', '01001-000', 7001, '-23.5505199', '-46.6333094'), "
            "(7002, 'ACOUGUE BOM LTDA', 'ACOUGUE BOM', 'PR', '44555666000177', 'RUA XV', '10', 'BATEL', 'CURITIBA', "
            "'80000000', 7002, '-25.42', '-49.27')");
        sql("INSERT INTO erp_fin.tipo_cliente (sequencial_tipo_cliente, descricao) VALUES (7001, 'VAREJO')");
        sql("UPDATE erp_fin.cliente SET sequencial_tipo_cliente = 7001, id_integracao_ravex = 'PR' || codigo_cliente "
            "WHERE codigo_cliente IN (7001, 7002)");
        sql("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, "
            "sequencial_romaneio, ordem_carregamento, rota_monitoramento_id, rota_monitoramento_poi) VALUES "
            "(7001, 5001, 71, 7001, 7001, 1, 'R9', 'POI-A'), (7002, 5002, 71, 7002, 7001, 2, 'R9', 'POI-B')");
        sql("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_romaneio, codigo_cliente, "
            "sequencial_pedido, situacao, valor_total, uf, id_nota_fiscal, peso_bruto, peso_liquido, quantidade_volumes) VALUES "
            "(7001, 71, 7001, 7001, 7001, 'I', 1000.25, 'SP', 7001, 120.5, 118, 10), "
            "(7002, 71, 7001, 7002, 7002, 'I', 234.25, 'PR', 7002, 30, 29.5, 2)");
        sql("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, sequencial_nota, numero_documento) "
            "VALUES (7001, 'A', 7001, 901), (7002, 'A', 7002, 902)");
        sql("INSERT INTO erp_fis.cte_viagem (id_cte_viagem, codigo_empresa) VALUES (7001, 71)");
        sql("INSERT INTO erp_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, sequencial_nota_saida) "
            "VALUES (7001, 7001, 7001)");
        sql("INSERT INTO erp_fis.cte (id_cte, codigo_empresa, id_cte_viagem, numero_documento, situacao, "
            "valor_prestacao_servico_total, valor_total_carga, data_emissao) VALUES (7001, 71, 7001, 44, 'A', 150.5, 1000.25, "
            "'2026-03-05 14:30:00')");
        sql("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, peso_bruto) VALUES "
            "(7001, 'MON1', 'PICANHA', 1), (7002, 'MON2', 'LINGUICA', 0.5)");
        sql("UPDATE erp_ven.produto SET id_integracao_ravex = 'P-' || codigo_produto WHERE codigo_produto IN ('MON1', 'MON2')");
        sql("INSERT INTO erp_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, descricao, "
            "unidade_medida, quantidade, valor_unitario, quantidade_volumes) VALUES "
            "(7001, 7001, 1, 'MON1', 'PICANHA', 'KG', 100.5, 9.9, 8), (7002, 7001, 2, 'MON2', 'LINGUICA', 'UN', 40, 2, 2), "
            "(7003, 7002, 1, 'MON1', 'PICANHA', 'KG', 30, 7.8, 2)");
    }

    TF_IntegracaoMonitoramentoViagens *Console(const QString &layout = QStringLiteral("T"))
    {
        sql("UPDATE erp_ven.parametros SET layout_integracao = '" + layout + "' WHERE codigo_empresa = 71");
        auto *f = CreateForm<TF_IntegracaoMonitoramentoViagens>(Application);
        f->vCodigoEmpresa = kEmpresa;
        f->vSequencialRomaneio = kRomaneio;
        f->FormShow(nullptr);
        return f;
    }
    QString Ids()
    {
        return sql("SELECT (SELECT coalesce(id_viagem_monitoramento, '-') FROM erp_ven.romaneio WHERE sequencial_romaneio = 7001) "
                   "|| ' ' || (SELECT string_agg(coalesce(id_entrega_monitoramento, '-'), ',' ORDER BY sequencial_pedido) "
                   "FROM erp_ven.pedido WHERE sequencial_romaneio = 7001) "
                   "|| ' ' || (SELECT string_agg(coalesce(id_integracao_monitoramento, '-'), ',' ORDER BY id_nota_fiscal) "
                   "FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal IN (7001, 7002)) "
                   "|| ' ' || (SELECT string_agg(coalesce(id_integracao_monitoramento, '-'), ',' ORDER BY id_item_nota) "
                   "FROM erp_nfe.item_nota WHERE id_nota_fiscal IN (7001, 7002))").toString();
    }
    static QString Log(TF_IntegracaoMonitoramentoViagens *f) { return f->memoRetorno->toPlainText(); }
    QString Status() { return sql("SELECT coalesce(status_monitoramento, '-') FROM erp_ven.romaneio WHERE sequencial_romaneio = 7001").toString(); }
    // The log rows written since the set-up: "identificador | situacao | resolve", oldest first.
    QStringList Linhas()
    {
        const QString t = sql("SELECT string_agg(identificador || ' | ' || situacao || ' | ' || resolve_integracao, E'\\n' "
                              "ORDER BY id_integracao_log) FROM erp_mat.integracao_log "
                              "WHERE id_integracao_recurso BETWEEN 7000 AND 7999").toString();
        return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
    }
    QStringList Caminhos()
    {
        QStringList r;
        for (const RecordedRequest &q : fake->requests())
            r << QString::fromLatin1(q.method) + QLatin1Char(' ') + q.path;
        return r;
    }
};

// A Trafegus that knows the vehicle (and the assistant, inside a list), not the driver nor the
// carrier; registers them, accepts the trip as 4321 and puts it into effect.
FakeReply TrafegusQueAceita(const RecordedRequest &r)
{
    const QString p = r.method + QLatin1Char(' ') + r.path;
    if (p.startsWith(QLatin1String("GET /trafegus/veiculo/")))
        return FakeReply::json(R"({"codigo":"V1"})");
    if (p.startsWith(QLatin1String("GET /trafegus/motorista/")))
        return FakeReply::json(R"({"codigo":null,"nome":""})");
    if (p == QLatin1String("POST /trafegus/motorista"))
        return FakeReply::json(R"({"motorista":[{"codigo_motorista":88}]})");
    if (p.startsWith(QLatin1String("GET /trafegus/ajudante/")))
        return FakeReply::json(R"({"dados":[{"nome":"PEDRO","codigo":"A5"}]})");
    if (p.startsWith(QLatin1String("GET /trafegus/transportador/")))
        return FakeReply::json(R"({"error":["Transportador não encontrado"]})", 404);
    if (p == QLatin1String("POST /trafegus/transportador"))
        return FakeReply::json(R"({"codigo_transportador":"T3"})");
    if (p == QLatin1String("POST /trafegus/viagem"))
        return FakeReply::json(R"({"viagem":{"cod_viagem":4321}})");
    if (p == QLatin1String("PUT /trafegus/viagem/4321/status"))
        return FakeReply::json("{}", 201);
    return FakeReply::code(404);
}

TEST_F(MonitoramentoTest, TrafegusSendRegistersWhatTheProviderLacksInsertsTheTripAndPutsItIntoEffect)
{
    fake->setHandler(TrafegusQueAceita);
    QString texto;
    ASSERT_TRUE(monitoramento::EnviaViagemSemTela(Application, kEmpresa, kRomaneio, nullptr, texto)) << texto.toStdString();

    EXPECT_EQ(Caminhos(), (QStringList{"GET /trafegus/veiculo/ABC1D23", "GET /trafegus/motorista/12345678901",
                                       "POST /trafegus/motorista", "GET /trafegus/ajudante/98765432100",
                                       "GET /trafegus/transportador/22333444000155", "POST /trafegus/transportador",
                                       "POST /trafegus/viagem", "PUT /trafegus/viagem/4321/status"}));
    const QByteArray basic = "Basic " + QByteArray("erp:" + kSenha.toUtf8()).toBase64();
    for (const RecordedRequest &r : fake->requests()) {
        EXPECT_EQ(r.header("X-App-Trafegus"), "123") << r.path.toStdString();
        EXPECT_EQ(r.header("Authorization"), basic) << r.path.toStdString();
        EXPECT_EQ(r.header("Accept"), "application/json, text/plain; q=0.9, text/html;q=0.8,");
        EXPECT_EQ(r.header("Accept-Charset"), "UTF-8, *;q=0.8");
        EXPECT_EQ(r.header("Content-Type"), "application/json");
        if (r.method == "GET") {
            EXPECT_EQ(r.body, "{}");
        }
    }
    const QList<RecordedRequest> req = fake->requests();
    EXPECT_EQ(req[2].body, R"({"motorista":[{"cpf_motorista":"12345678901","nome":"JOSE MOTORISTA"}]})");
    EXPECT_EQ(req[5].body, R"({"transportador":[{"documento_transportador":"22333444000155","tipo_pessoa":"pjur",)"
                           R"("nome":"TRANSPORTES RAPIDOS LTDA","razao_social":"TRANSPORTES RAPIDOS LTDA"}]})");
    EXPECT_EQ(req[7].body, R"( {"status_viagem": {"id_novo_status": 1}})");

    // The trip: indented, members in order, every value a string.
    const QByteArray corpo = req[6].body;
    EXPECT_TRUE(corpo.startsWith("{\n  \"viagem\": [\n    {\n      \"viag_codigo_externo\": \"7001\",")) << corpo.constData();
    const QJsonObject v = QJsonDocument::fromJson(corpo).object().value("viagem").toArray().first().toObject();
    QStringList ordem;
    for (const QByteArray &linha : corpo.split('\n'))
        if (linha.startsWith("      \"") )
            ordem << QString::fromUtf8(linha.mid(7, linha.indexOf('"', 7) - 7));
    EXPECT_EQ(ordem, (QStringList{"viag_codigo_externo", "viag_ttra_codigo", "viag_pgpg_codigo", "documento_transportador",
                                  "viag_valor_carga", "veiculos", "motoristas", "viag_previsao_inicio", "viag_previsao_fim",
                                  "coordenadas", "origem", "locais", "destino"}));
    EXPECT_EQ(v["viag_ttra_codigo"].toString(), "2") << "invoices to other states than the company's";
    EXPECT_EQ(v["viag_pgpg_codigo"].toString(), "55");
    EXPECT_EQ(v["viag_valor_carga"].toString(), "1234.5");
    EXPECT_EQ(v["veiculos"].toArray().first()["placa"].toString(), "ABC 1D23") << "the register's plate as stored";
    EXPECT_EQ(v["motoristas"].toArray().first()["cpf_moto"].toString(), "12345678901");
    EXPECT_EQ(v["coordenadas"].toString(), "xyz~poly");
    const QRegularExpression iso(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d$)"));
    EXPECT_TRUE(iso.match(v["viag_previsao_inicio"].toString()).hasMatch()) << v["viag_previsao_inicio"].toString().toStdString();
    EXPECT_EQ(QDateTime::fromString(v["viag_previsao_fim"].toString(), Qt::ISODateWithMs)
                  .secsTo(QDateTime::fromString(v["viag_previsao_inicio"].toString(), Qt::ISODateWithMs)),
              600 - 24 * 3600);
    const QJsonObject origem = v["origem"].toObject();
    EXPECT_EQ(origem["vloc_descricao"].toString(), "FRIGOSUL");
    EXPECT_EQ(origem["cida_descricao_ibge"].toString(), "CHAPECO");
    EXPECT_EQ(origem["sigla_estado"].toString(), "SC");
    const QJsonArray locais = v["locais"].toArray();
    ASSERT_EQ(locais.size(), 2);
    const QJsonObject l1 = locais[0].toObject();
    EXPECT_EQ(l1["vloc_descricao"].toString(), "MERCADO CONCEICAO");
    EXPECT_EQ(l1["logradouro"].toString(), kRua.left(46) + ",123");
    EXPECT_EQ(l1["cep"].toString(), "01001000");
    EXPECT_EQ(l1["cida_descricao_ibge"].toString(), "3550308");
    EXPECT_EQ(l1["refe_latitude"].toString(), "-23.550519");
    EXPECT_EQ(l1["conhecimentos"].toArray().first()["vlco_numero"].toString(), "44");
    EXPECT_EQ(l1["conhecimentos"].toArray().first()["notas_fiscais"].toArray().first()["vnfi_numero"].toString(), "901");
    EXPECT_FALSE(locais[1].toObject().contains("conhecimentos")) << "the second client has no CT-e";
    const QJsonObject destino = v["destino"].toObject();
    EXPECT_EQ(destino["logradouro"].toString(), kRua) << "the street alone";
    EXPECT_TRUE(destino.contains("conhecimentos"));

    // Stored: the codes found or given, the trip and its state.
    EXPECT_EQ(sql("SELECT id_integracao_trafegus FROM erp_fro.equipamento WHERE codigo_equipamento = 7001").toString(), "V1");
    EXPECT_EQ(sql("SELECT string_agg(id_motorista_trafegus, ',' ORDER BY codigo_funcionario) FROM erp_rh.funcionario "
                  "WHERE codigo_funcionario IN (7001, 7002)").toString(), "88,A5");
    EXPECT_EQ(sql("SELECT status_monitoramento || '/' || id_viagem_trafegus FROM erp_ven.romaneio WHERE sequencial_romaneio = 7001")
                  .toString(), "2/4321");
    EXPECT_EQ(Linhas(), (QStringList{
                            "BuscarVeiculo Placa: ABC1D23 CONSULTA | Integração Concluida | 0",
                            "BuscarMotorista Romaneio: 7001 CONSULTA | Integração Concluida | 0",
                            "EnviarMotorista Romaneio: 7001 INCLUSÃO | Integração Concluida | 0",
                            "BuscarAjudante Romaneio:7001 CONSULTA | Integração Concluida | 0",
                            "BuscarTransportador Romaneio: 7001 CONSULTA | Integração Pendente (Cliente) | 1",
                            "EnviarTransportador Romaneio: 7001 INCLUSÃO | Integração Concluida | 0",
                            "InserirViagem Romaneio: 7001 INCLUSÃO | Integração Concluida | 0",
                            "Efetivando viagem INCLUSÃO | Integração Concluida | 0"}));
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.integracao_log WHERE id_integracao_recurso BETWEEN 7000 AND 7999 "
                  "AND (json_envio LIKE '%" + kSenha + "%' OR json_retorno LIKE '%" + kSenha + "%')").toInt(), 0);
    for (const char *linha : {"Veículo encontrado, iniciando atualização do veículo",
                              "Motorista não encontrado, iniciando inclusão do motorista", "Motorista enviado com sucesso!",
                              "Transportador enviado com sucesso!", "Viagem enviado com sucesso!",
                              "Viagem Efetivada com sucesso!"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(linha))) << linha;
    EXPECT_FALSE(texto.contains(kSenha));
}

// A load list known by its plate alone (no vehicle of the fleet register) is sent and put into
// effect like any other; an effect the provider refuses after the trip was inserted is no finished
// send, and the clerk reads its cause, never the platform's abort.
TEST_F(MonitoramentoTest, APlateOnlyLoadListIsPutIntoEffectAndAFailedEffectIsNoSuccess)
{
    sql("UPDATE erp_ven.romaneio SET codigo_veiculo = NULL WHERE sequencial_romaneio = 7001");
    fake->setHandler(TrafegusQueAceita);
    QString texto;
    EXPECT_TRUE(monitoramento::EnviaViagemSemTela(Application, kEmpresa, kRomaneio, nullptr, texto)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Viagem Efetivada com sucesso!"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("nada foi enviado"))) << texto.toStdString();
    EXPECT_EQ(sql("SELECT status_monitoramento || '/' || id_viagem_trafegus FROM erp_ven.romaneio WHERE sequencial_romaneio = 7001")
                  .toString(), "2/4321");

    sql("UPDATE erp_ven.romaneio SET status_monitoramento = NULL, id_viagem_trafegus = NULL WHERE sequencial_romaneio = 7001");
    fake->setHandler([](const RecordedRequest &r) {
        if (r.method == "PUT")
            return FakeReply::text("fora do ar", 503);
        return TrafegusQueAceita(r);
    });
    EXPECT_FALSE(monitoramento::EnviaViagemSemTela(Application, kEmpresa, kRomaneio, nullptr, texto));
    EXPECT_EQ(texto.count(QStringLiteral("com sucesso")), texto.count(QStringLiteral("Viagem enviado com sucesso!")) +
                                                               texto.count(QStringLiteral("Motorista enviado com sucesso!")) +
                                                               texto.count(QStringLiteral("Transportador enviado com sucesso!")))
        << "no success line for the effect: " << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Atenção! Falha na efetivação da viagem - fora do ar"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Operation aborted"))) << texto.toStdString();
    EXPECT_EQ(sql("SELECT status_monitoramento || '/' || id_viagem_trafegus FROM erp_ven.romaneio WHERE sequencial_romaneio = 7001")
                  .toString(), "1/4321") << "inserted, not in effect";
}

// Each refusal of the validation writes its line and sends nothing.
// Escape closes the console wherever the focus rests, as it closes the other windows.
TEST_F(MonitoramentoTest, EscapeClosesTheConsole)
{
    auto *f = Console();
    showAndActivate(f);
    ASSERT_TRUE(f->isVisible());
    f->memoRetorno->setFocus();
    pressEsc();
    EXPECT_FALSE(f->isVisible());
    f->Free();
}

TEST_F(MonitoramentoTest, ValidationRefusesOperationsTheTripStateDoesNotAllow)
{
    struct Caso {
        const char *layout;
        const char *status;   // nullptr: never sent
        const char *acao;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"T", "1", "Envia", "Atenção Viagem Agendada, utilize a opção resolve!"},
        {"T", "2", "Envia", "Atenção Viagem Enviada!"},
        {"T", "3", "Envia", "Atenção Viagem Cancelada"},
        {"T", nullptr, "Resolve", "Atenção, viagem não enviada, utilize o botão Envia"},
        {"T", "3", "Cancela", "Atenção, Viagem Cancelada"},
        {"P", nullptr, "Resolve", "Atenção, viagem não enviada, utilize o botão Envia"},
        {"P", "2", "Envia", "Viagem em Liberação, utilize a opção Resolve"},
        {"P", "3", "Resolve", "Viagem Liberada"},
        {"P", "1", "Cancela", "Atenção viagem não liberada!"},
        {"Z", nullptr, "Envia", "Atenção, recurso login não parametrizado no Console de Integração"},
        {"T", "P", "Envia", "'P' is not a valid integer value"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.layout) + "/" + (c.status ? c.status : "-") + "/" + c.acao);
        sql(QStringLiteral("UPDATE erp_ven.romaneio SET status_monitoramento = %1 WHERE sequencial_romaneio = 7001")
                .arg(c.status ? QStringLiteral("'%1'").arg(QLatin1String(c.status)) : QStringLiteral("NULL")));
        auto *f = Console(QString::fromLatin1(c.layout));
        const QString acao = QString::fromLatin1(c.acao);
        if (acao == QLatin1String("Envia"))
            f->btn_EnviaClick(nullptr);
        else if (acao == QLatin1String("Resolve"))
            f->btnCorrigeClick(nullptr);
        else {
            dialogs.expectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), mrYes);
            f->btnCancelaClick(nullptr);
        }
        EXPECT_TRUE(Log(f).contains(QString::fromUtf8(c.mensagem))) << Log(f).toStdString();
        EXPECT_EQ(fake->requestCount(), 0);
        EXPECT_EQ(Status(), c.status ? QString::fromLatin1(c.status) : QStringLiteral("-"));
        f->Free();
    }

    // Pathfind: an order without its route is named; a missing risk-plan code stops Trafegus.
    sql("UPDATE erp_ven.romaneio SET status_monitoramento = NULL WHERE sequencial_romaneio = 7001");
    sql("UPDATE erp_ven.pedido SET rota_monitoramento_id = NULL WHERE sequencial_pedido = 7002");
    auto *p = Console(QStringLiteral("P"));
    p->btn_EnviaClick(nullptr);
    EXPECT_TRUE(Log(p).contains(QStringLiteral("Atenção, pedido 7002 não possui id de monitoramento informado")));
    sql("UPDATE erp_ven.parametros SET codigo_pgr_padrao = NULL WHERE codigo_empresa = 71");
    auto *t = Console();
    t->btn_EnviaClick(nullptr);
    EXPECT_TRUE(Log(t).contains(QStringLiteral("Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada.")));
    EXPECT_EQ(fake->requestCount(), 0);
    // A cancellation the clerk does not confirm does nothing.
    dialogs.expectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), mrNo);
    t->btnCancelaClick(nullptr);
    EXPECT_EQ(t->actionButton, QStringLiteral("Envia"));
}

// A provider that fails leaves the trip to be sent again, says why on screen and logs the call.
TEST_F(MonitoramentoTest, TrafegusFailuresStopTheSendAndAreLoggedAsPending)
{
    struct Caso {
        const char *nome;
        std::function<FakeReply(const RecordedRequest &)> fake;
        bool fora;                     // the provider does not answer
        const char *linha;
        QStringList caminhos;
        QString ultimaLinhaLog;
        bool semCpf = false;           // the driver's entity has no CPF
    };
    const Caso casos[] = {
        {"server error on the vehicle search",
         [](const RecordedRequest &) { return FakeReply::text("erro interno", 503); }, false,
         "Atenção! Falha na Busca de Veículo - erro interno", {"GET /trafegus/veiculo/ABC1D23"},
         "BuscarVeiculo Placa: ABC1D23 INCLUSÃO | Integração Pendente (Falha) | 1"},
        {"provider down", nullptr, true, "Atenção! Falha na Busca de Veículo - ", {},
         "BuscarVeiculo Placa: ABC1D23 INCLUSÃO | Integração Pendente (Falha) | 1"},
        // The driver's entity without a CPF: no search of every driver, no trip.
        {"driver without CPF",
         [](const RecordedRequest &) { return FakeReply::json(R"({"codigo":"X"})"); }, false,
         "Atenção! O romaneio 7001 não tem motorista com CPF informado; a viagem não foi enviada.",
         {"GET /trafegus/veiculo/ABC1D23"}, "BuscarVeiculo Placa: ABC1D23 CONSULTA | Integração Concluida | 0", true},
        {"driver refused",
         [](const RecordedRequest &r) {
             if (r.path.startsWith(QLatin1String("/trafegus/veiculo")))
                 return FakeReply::json(R"({"codigo":"V1"})");
             if (r.method == "POST")
                 return FakeReply::json(R"({"error":["CPF inválido"]})", 400);
             return FakeReply::json("{}");
         },
         false, "Falha! [\"CPF inválido\"]",
         {"GET /trafegus/veiculo/ABC1D23", "GET /trafegus/motorista/12345678901", "POST /trafegus/motorista"},
         "EnviarMotorista Romaneio: 7001 INCLUSÃO | Integração Pendente (Falha) | 1"},
        {"driver registration without an error list",
         [](const RecordedRequest &r) {
             if (r.path.startsWith(QLatin1String("/trafegus/veiculo")))
                 return FakeReply::json(R"({"codigo":"V1"})");
             if (r.method == "POST")
                 return FakeReply::text("<html>gateway</html>", 400);
             return FakeReply::json("{}");
         },
         false, "Atenção! Falha na Busca de Motorista - {}",
         {"GET /trafegus/veiculo/ABC1D23", "GET /trafegus/motorista/12345678901", "POST /trafegus/motorista"},
         "BuscarMotorista Romaneio: 7001 INCLUSÃO | Integração Pendente (Falha) | 1"},
        {"trip refused",
         [](const RecordedRequest &r) {
             if (r.path == QLatin1String("/trafegus/viagem"))
                 return FakeReply::json(R"({"error":["PGR inexistente"]})", 422);
             return FakeReply::json(R"({"codigo":"X"})");
         },
         false, "[\"PGR inexistente\"]",
         {"GET /trafegus/veiculo/ABC1D23", "GET /trafegus/motorista/12345678901", "GET /trafegus/ajudante/98765432100",
          "GET /trafegus/transportador/22333444000155", "POST /trafegus/viagem"},
         "InserirViagem Romaneio: 7001 INCLUSÃO | Integração Pendente (Falha) | 1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        fake->clearRequests();
        sql("UPDATE erp_mat.integracao_api SET url = '" + (c.fora ? QStringLiteral("http://127.0.0.1:%1").arg(ClosedPort())
                                                                 : fake->baseUrl()) + "/trafegus/' WHERE id_integracao_api = 70");
        if (c.fake)
            fake->setHandler(c.fake);
        sql(QStringLiteral("UPDATE erp_ven.entidade SET cpf_cnpj = %1 WHERE id_entidade = 7001")
                .arg(c.semCpf ? QStringLiteral("NULL") : QStringLiteral("'12345678901'")));
        auto *f = Console();
        f->btn_EnviaClick(nullptr);
        EXPECT_TRUE(Log(f).contains(QString::fromUtf8(c.linha))) << Log(f).toStdString();
        if (c.semCpf) {
            EXPECT_FALSE(Log(f).contains(QStringLiteral("Motorista encontrado"))) << Log(f).toStdString();
        }
        if (c.fora) {
            // The cause of a call nobody answered follows the dash: the connection was refused.
            const QString linha = Log(f).section(QString::fromUtf8(c.linha), 1).section(QLatin1Char('\n'), 0, 0);
            EXPECT_TRUE(linha.contains(QStringLiteral("refused"), Qt::CaseInsensitive)
                        || linha.contains(QStringLiteral("recusada"), Qt::CaseInsensitive))
                << Log(f).toStdString();
        }
        EXPECT_FALSE(Log(f).contains(QStringLiteral("Operation aborted"))) << "the platform's abort is no message";
        EXPECT_EQ(Caminhos(), c.caminhos);
        EXPECT_FALSE(f->vViagemFaturada);
        EXPECT_EQ(Status(), QStringLiteral("-")) << "left to be sent again";
        EXPECT_EQ(Linhas().value(Linhas().size() - 1), c.ultimaLinhaLog);
        f->Free();
    }
    sql("UPDATE erp_ven.entidade SET cpf_cnpj = '12345678901' WHERE id_entidade = 7001");
}

// "Resolve" repeats the effect of an inserted trip; "Cancela" cancels it. Refusals by the provider
// leave the state and are logged.
TEST_F(MonitoramentoTest, TrafegusResolveAndCancelMoveTheTripState)
{
    sql("UPDATE erp_ven.romaneio SET status_monitoramento = '1', id_viagem_trafegus = '4321' WHERE sequencial_romaneio = 7001");
    fake->enqueue(FakeReply::json(R"({"mensagem":"já efetivada"})", 200));
    auto *f = Console();
    f->btnCorrigeClick(nullptr);
    EXPECT_EQ(fake->last().method, "PUT");
    EXPECT_EQ(fake->last().path, "/trafegus/viagem/4321/status");
    EXPECT_TRUE(Log(f).contains(QStringLiteral(R"({"mensagem":"já efetivada"})")));
    EXPECT_EQ(Status(), "1");
    EXPECT_EQ(Linhas().last(), QStringLiteral("Efetivando viagem INCLUSÃO | Integração Concluida | 0"));

    fake->enqueue(FakeReply::json("{}", 201));
    f->btnCorrigeClick(nullptr);
    EXPECT_EQ(Status(), "2");

    fake->enqueue(FakeReply::json(R"({"error":"viagem em trânsito"})", 409));
    dialogs.expectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), mrYes);
    f->btnCancelaClick(nullptr);
    EXPECT_EQ(fake->last().body, R"( {"status_viagem": {"id_novo_status": 2}})");
    EXPECT_EQ(Status(), "2");
    EXPECT_EQ(Linhas().last(), QStringLiteral("Cancelamento viagem INCLUSÃO | Integração Pendente (Cliente) | 1"));

    fake->enqueue(FakeReply::json("{}", 201));
    dialogs.expectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), mrYes);
    f->btnCancelaClick(nullptr);
    EXPECT_EQ(Status(), "3");
    EXPECT_TRUE(Log(f).contains(QStringLiteral("Viagem Cancelada com sucesso!")));
}

// A cancel nobody answers says why (the connection refused) and leaves the trip as it was,
// pending in the integration console with that cause.
TEST_F(MonitoramentoTest, AFailedCancelSaysItsCause)
{
    sql("UPDATE erp_ven.romaneio SET status_monitoramento = '2', id_viagem_trafegus = '4321' WHERE sequencial_romaneio = 7001");
    sql(QStringLiteral("UPDATE erp_mat.integracao_api SET url = 'http://127.0.0.1:%1/trafegus/' WHERE id_integracao_api = 70")
            .arg(ClosedPort()));
    auto *f = Console();
    dialogs.expectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), mrYes);
    f->btnCancelaClick(nullptr);
    const QString prefixo = QStringLiteral("Atenção! Falha no cancelamento da viagem - ");
    ASSERT_TRUE(Log(f).contains(prefixo)) << Log(f).toStdString();
    const QString causa = Log(f).section(prefixo, 1).section(QStringLiteral(", verifique no console de integração"), 0, 0);
    EXPECT_TRUE(causa.contains(QStringLiteral("refused"), Qt::CaseInsensitive)
                || causa.contains(QStringLiteral("recusada"), Qt::CaseInsensitive))
        << Log(f).toStdString();
    EXPECT_EQ(Status(), "2");
    EXPECT_EQ(sql("SELECT json_retorno FROM erp_mat.integracao_log WHERE id_integracao_log ="
                  " (SELECT max(id_integracao_log) FROM erp_mat.integracao_log)").toString(), causa.trimmed());
    f->Free();
    sql(QStringLiteral("UPDATE erp_mat.integracao_api SET url = '%1/trafegus/' WHERE id_integracao_api = 70").arg(fake->baseUrl()));
}

// A trip whose code the screen cannot read (the load list not found for the screen's company, or
// never given a code) has no address: putting it into effect or cancelling it is an error and no
// status call with an empty id ("viagem//status") goes out.
TEST_F(MonitoramentoTest, StatusCallsWithoutTheTripCodeAreErrorsAndNeverSent)
{
    struct Caso {
        const char *quando;
        const char *sql;
        int empresa;
        const char *causa;  // what the clerk is told is missing
    };
    const Caso casos[] = {
        {"trip without code", "UPDATE erp_ven.romaneio SET status_monitoramento = '1', id_viagem_trafegus = NULL "
                              "WHERE sequencial_romaneio = 7001", kEmpresa,
         "não tem o código da viagem no monitoramento; nada foi enviado"},
        {"load list of another company", "UPDATE erp_ven.romaneio SET status_monitoramento = '1', id_viagem_trafegus = '4321' "
                                         "WHERE sequencial_romaneio = 7001", 72,
         "não foi encontrado ou não tem pedidos; nada foi enviado"},
    };
    fake->setHandler([](const RecordedRequest &) { return FakeReply::json("{}", 201); });
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.quando);
        sql(QString::fromLatin1(c.sql));
        fake->clearRequests();
        auto *f = Console();
        f->vCodigoEmpresa = c.empresa;
        const qint64 api = sql("SELECT id_api_carga_trafegus FROM erp_ven.parametros WHERE codigo_empresa = 71").toLongLong();
        EXPECT_THROW(f->AtualizarViagem(api, QStringLiteral("AtualizarViagem")), EAbort);
        EXPECT_FALSE(f->CancelarViagem(api, QStringLiteral("cancelarViagem")));
        EXPECT_EQ(fake->requestCount(), 0) << Caminhos().join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(Log(f).contains(QStringLiteral("com sucesso"))) << Log(f).toStdString();
        EXPECT_TRUE(Log(f).contains(QStringLiteral("Atenção! Falha na efetivação da viagem - o romaneio 7001 ") +
                                    QString::fromUtf8(c.causa)))
            << Log(f).toStdString();
        EXPECT_TRUE(Log(f).contains(QStringLiteral("Atenção! Falha no cancelamento da viagem - o romaneio 7001")));
        EXPECT_EQ(Status(), "1");
        f->Free();
    }
}

TEST_F(MonitoramentoTest, JsonLookupFindsTheFirstNonEmptyMemberAnywhere)
{
    struct Caso {
        const char *json;
        const char *nome;
        const char *esperado;
    };
    const Caso casos[] = {
        {R"({"codigo":"A1"})", "codigo", "A1"},
        {R"({" Codigo ":7})", "codigo", "7"},
        {R"({"a":{"b":{"codigo":"fundo"}},"codigo":"raso"})", "codigo", "fundo"},
        {R"({"lista":[{"codigo":"primeiro"},{"codigo":"segundo"}]})", "codigo", "primeiro"},
        {R"({"x":{"codigo":""},"codigo":"depois"})", "codigo", "depois"},
        {R"({"codigo":null})", "codigo", ""},
        {R"({"success":true})", "success", "true"},
        {R"({"erro":"Veículo não cadastrado"})", "erro", "Veículo não cadastrado"},
        {R"({"lista":[],"codigo":"x"})", "codigo", ""},
        {R"(["codigo"])", "codigo", ""},
        {"não é json", "codigo", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TF_IntegracaoMonitoramentoViagens::getCamposJsonString(QString::fromUtf8(c.json), QString::fromLatin1(c.nome)),
                  QString::fromUtf8(c.esperado))
            << c.json;
}

TEST_F(MonitoramentoTest, LogRowsTellTheOutcomeByStatusAndStampTheResource)
{
    auto *f = Console();
    const QList<QPair<int, QString>> casos = {
        {204, "Integração Concluida | 0"}, {300, "Integração Pendente (Cliente) | 1"},
        {414, "Integração Pendente (Cliente) | 1"}, {415, "ERRO DESCONHECIDO | 1"}, {499, "ERRO DESCONHECIDO | 1"},
        {503, "Integração Pendente (Servidor) | 1"}, {512, "ERRO DESCONHECIDO | 1"}, {0, "ERRO DESCONHECIDO | 1"},
        {999, "Integração Pendente (Falha) | 1"}};
    for (const auto &[status, esperado] : casos) {
        f->RegistraLogIntegracao(QStringLiteral("BuscarVeiculo"), 2, QStringLiteral("Teste"), QStringLiteral("{}"),
                                 QStringLiteral("{}"), QStringLiteral("7001"), status, 70);
        EXPECT_EQ(Linhas().last(), "Teste CONSULTA | " + esperado) << status;
    }
    const QString longo(3000, QLatin1Char('x'));
    f->RegistraLogIntegracao(QStringLiteral("InserirViagem"), 0, QString(), longo, QString(), QStringLiteral("7001"), 200, 70);
    EXPECT_EQ(sql("SELECT identificador || '/' || length(json_retorno) || '/' || length(mensagem_retorno) "
                  "FROM erp_mat.integracao_log ORDER BY id_integracao_log DESC LIMIT 1").toString(), QStringLiteral("INCLUSÃO/3000/2000"));
    EXPECT_FALSE(sql("SELECT ponteiro_integracao FROM erp_mat.integracao_recurso WHERE id_integracao_recurso = 7009").isNull());
    f->RegistraLogIntegracao(QStringLiteral("NaoExiste"), 0, QString(), longo, QString(), QStringLiteral("7001"), 200, 70);
    EXPECT_EQ(Linhas().size(), casos.size() + 1) << "an unconfigured resource logs nothing";
}

// Pathfind: the login gives a token that later operations reuse; the loading confirmation, the
// release, its query and its revert move the trip through its states.
TEST_F(MonitoramentoTest, PathfindConfirmsLoadingAndDrivesTheRelease)
{
    sql("UPDATE erp_mat.integracao_api SET token = 'velho', validade_token = localtimestamp - interval '1 minute' "
        "WHERE id_integracao_api = 80");
    fake->enqueue(FakeReply::json(R"({"token":"tk-1"})"));
    fake->enqueue(FakeReply::json(R"({"ok":true})"));
    fake->enqueue(FakeReply::json("{}", 202));
    auto *f = Console(QStringLiteral("P"));
    f->btn_EnviaClick(nullptr);
    ASSERT_EQ(Caminhos(), (QStringList{"POST /pathfind/auth", "POST /pathfind/carregamento", "POST /pathfind/rota/R9/liberar"}));
    const QList<RecordedRequest> r = fake->requests();
    EXPECT_EQ(r[0].body, R"({"operationCode":"OP7","userCode":"erp-pf","uuid":"uuid-secreto"})");
    EXPECT_FALSE(r[0].hasHeader("Authorization"));
    EXPECT_EQ(r[1].header("Authorization"), "Bearer tk-1");
    EXPECT_EQ(r[1].body, R"([{"idRoute":"R9","pois":["POI-A","POI-B"]}])");
    EXPECT_EQ(r[2].body, "{}");
    EXPECT_EQ(Status(), "2");
    EXPECT_EQ(sql("SELECT token FROM erp_mat.integracao_api WHERE id_integracao_api = 80").toString(), "tk-1");
    EXPECT_EQ(sql("SELECT json_envio FROM erp_mat.integracao_log WHERE identificador = 'Atualização Token INCLUSÃO' "
                  "AND id_integracao_recurso = 7100").toString(),
              R"({"operationCode":"OP7","userCode":"erp-pf","uuid":""})");

    // Pending, then done: the token is reused.
    fake->clearRequests();
    fake->enqueue(FakeReply::json(R"({"status":"PENDING"})"));
    f->btnCorrigeClick(nullptr);
    EXPECT_TRUE(Log(f).contains(QStringLiteral("Processo de Liberação Viagem pendente no Pathfind")));
    EXPECT_EQ(Status(), "2");
    fake->enqueue(FakeReply::json(R"({"status":"DONE"})"));
    f->btnCorrigeClick(nullptr);
    EXPECT_EQ(Status(), "3");
    EXPECT_EQ(Caminhos(), (QStringList{"GET /pathfind/rota/R9/liberacao", "GET /pathfind/rota/R9/liberacao"}));
    EXPECT_EQ(fake->last().header("Authorization"), "Bearer tk-1");

    // A revert the provider does not confirm keeps the trip released; a confirmed one sends it back to 0.
    fake->enqueue(FakeReply::json(R"({"status":"RELEASED"})"));
    dialogs.expectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), mrYes);
    f->btnCancelaClick(nullptr);
    EXPECT_TRUE(Log(f).contains(QStringLiteral(R"(statuscode: 200 error: {"status":"RELEASED"})")));
    EXPECT_EQ(Status(), "3");
    fake->enqueue(FakeReply::json(R"({"status":"REVERTED"})"));
    dialogs.expectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), mrYes);
    f->btnCancelaClick(nullptr);
    EXPECT_EQ(Status(), "0");
}

TEST_F(MonitoramentoTest, PathfindFailuresLeaveTheStateAndAFailedLoginKeepsTheOldToken)
{
    // A release answered 200 instead of 202 is an error: the loading stays confirmed.
    fake->enqueue(FakeReply::json(R"({"token":"tk-2"})"));
    fake->enqueue(FakeReply::json("{}"));
    fake->enqueue(FakeReply::json(R"({"msg":"ok"})"));
    auto *f = Console(QStringLiteral("P"));
    f->btn_EnviaClick(nullptr);
    EXPECT_EQ(Status(), "1");
    EXPECT_TRUE(Log(f).contains(QStringLiteral(R"(Atenção! Falha na Liberação da Viagem - {"msg":"ok"})")));
    EXPECT_EQ(Linhas().last(), QStringLiteral("Liberação de Viagem Pendente INCLUSÃO | Integração Pendente (Falha) | 1"));

    // A login without a token: nothing else is sent and the stored token stays.
    sql("UPDATE erp_mat.integracao_api SET token = 'tk-antigo', validade_token = NULL WHERE id_integracao_api = 80");
    fake->clearRequests();
    fake->enqueue(FakeReply::json(R"({"message":"uuid inválido"})", 401));
    f->btnCorrigeClick(nullptr);
    EXPECT_EQ(fake->requestCount(), 1);
    EXPECT_TRUE(Log(f).contains(QStringLiteral(R"(Erro ao executar {"message":"uuid inválido"})")));
    EXPECT_EQ(sql("SELECT token FROM erp_mat.integracao_api WHERE id_integracao_api = 80").toString(), "tk-antigo");
    EXPECT_EQ(Linhas().last(), QStringLiteral("Atualização Token Falha INCLUSÃO | Integração Pendente (Falha) | 1"));
    EXPECT_EQ(Status(), "1");
}

// A Ravex that knows nothing of the trip yet: it accepts every object and answers its id.
// What the fake Ravex holds: "viagem/<identificador>" and "entrega/<ponto>" -> id.
QMap<QString, QString> &RavexGuardados()
{
    static QMap<QString, QString> guardados;
    return guardados;
}

// Ravex as it behaves: what it was sent it holds, finds by the trip's identifier and the
// delivery's reference point, and refuses to take twice.
FakeReply RavexQueAceita(const RecordedRequest &r)
{
    static int contador = 0;
    QMap<QString, QString> &guardados = RavexGuardados();
    const QString p = r.method + QLatin1Char(' ') + r.path;
    if (p == QLatin1String("POST /ravex/token"))
        return FakeReply::json(R"({"access_token":"rv-1","token_type":"bearer"})");
    if (r.method == "GET") {
        const QString ultimo = r.path.section(QLatin1Char('/'), -1);
        const QString chave = r.path.contains(QLatin1String("/identificador/")) ? QStringLiteral("viagem/") + ultimo
                                                                                 : QStringLiteral("entrega/") + ultimo;
        if (guardados.contains(chave))
            return FakeReply::json(QStringLiteral(R"({"success":true,"data":"%1"})").arg(guardados.value(chave)).toUtf8());
        return FakeReply::json(R"({"success":false,"data":null})");
    }
    const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
    if (p == QLatin1String("POST /ravex/viagem")) {
        const QString chave = QStringLiteral("viagem/") + corpo.value(QStringLiteral("identificador")).toString();
        if (guardados.contains(chave))
            return FakeReply::json(R"({"success":false,"message":"Viagem já cadastrada para o identificador"})");
        guardados.insert(chave, QStringLiteral("T100"));
        return FakeReply::json(R"({"success":true,"data":"T100"})");
    }
    if (r.method == "POST" && r.path.endsWith(QLatin1String("/entrega"))) {
        const QString chave = QStringLiteral("entrega/") + corpo.value(QStringLiteral("pontoReferenciaId")).toString();
        if (guardados.contains(chave))
            return FakeReply::json(R"({"success":false,"message":"Entrega já cadastrada"})");
        const QString id = QStringLiteral("E%1").arg(++contador);
        guardados.insert(chave, id);
        return FakeReply::json(QStringLiteral(R"({"success":true,"message":"ok","data":"%1"})").arg(id).toUtf8());
    }
    if (r.method == "PUT")
        return FakeReply::json(R"({"success":true,"data":{"id":"T100"}})");
    const QString id = QStringLiteral("%1%2").arg(r.path.endsWith(QLatin1String("/entrega")) ? QStringLiteral("E")
                                                  : r.path.endsWith(QLatin1String("/nota")) ? QStringLiteral("N")
                                                                                            : QStringLiteral("I"))
                           .arg(++contador);
    return FakeReply::json(QStringLiteral(R"({"success":true,"message":"ok","data":"%1"})").arg(id).toUtf8());
}

// Ravex: the trip, then one delivery per order (last loaded first), each NF-e under the delivery
// of its own order and each item under its NF-e; every id stored; a second send carries nothing
// already sent; the cancellation clears every id.
TEST_F(MonitoramentoTest, RavexSendsTheInvoicedTripObjectByObjectAndCancelsIt)
{
    RavexGuardados().clear();
    fake->setHandler(RavexQueAceita);
    auto *f = Console(QStringLiteral("X"));
    f->btn_EnviaClick(nullptr);
    ASSERT_TRUE(f->vViagemFaturada) << Log(f).toStdString();
    const QList<RecordedRequest> req = fake->requests();
    QStringList caminhos = Caminhos();
    ASSERT_EQ(caminhos.size(), 12) << caminhos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(caminhos[0], "POST /ravex/token");
    EXPECT_EQ(req[0].body, "password=senha-ravex&username=erp-rv&grant_type=password");
    EXPECT_EQ(req[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(caminhos[1], "GET /ravex/viagem/identificador/7001");
    EXPECT_EQ(caminhos[2], "POST /ravex/viagem");
    EXPECT_EQ(caminhos[3], "GET /ravex/viagem/T100/entrega/PR7002");
    EXPECT_TRUE(caminhos[4].startsWith("POST /ravex/viagem/T100/entrega"));
    EXPECT_EQ(caminhos[5], "GET /ravex/viagem/T100/entrega/PR7001");
    const QString ids = Ids();
    const QStringList partes = ids.split(QLatin1Char(' '));
    ASSERT_EQ(partes.size(), 4) << ids.toStdString();
    EXPECT_EQ(partes[0], "T100");
    const QStringList entregas = partes[1].split(QLatin1Char(','));   // orders 7001, 7002
    const QStringList notas = partes[2].split(QLatin1Char(','));      // NF-e 7001, 7002
    EXPECT_TRUE(entregas[1].startsWith(QLatin1Char('E')) && entregas[0].startsWith(QLatin1Char('E')));
    EXPECT_EQ(caminhos[7], "POST /ravex/viagem/T100/entrega/" + entregas[0] + "/nota") << "NF-e 7001 under its order's delivery";
    EXPECT_EQ(caminhos[8], "POST /ravex/viagem/T100/entrega/" + entregas[0] + "/nota/" + notas[0] + "/item");
    EXPECT_EQ(caminhos[10], "POST /ravex/viagem/T100/entrega/" + entregas[1] + "/nota");
    EXPECT_EQ(caminhos[11], "POST /ravex/viagem/T100/entrega/" + entregas[1] + "/nota/" + notas[1] + "/item");
    for (int i = 1; i < req.size(); ++i)
        EXPECT_EQ(req[i].header("Authorization"), "Bearer rv-1");

    const QJsonObject viagem = QJsonDocument::fromJson(req[2].body).object();
    EXPECT_TRUE(req[2].body.startsWith(R"({"identificador":"7001","estimativaInicio":")"));
    EXPECT_TRUE(viagem["estimativaInicio"].toString().endsWith(QLatin1Char('Z')));
    EXPECT_EQ(viagem["pesoBrutoTotal"].toString(), "150.5");
    EXPECT_EQ(viagem["valor"].toString(), "1234.5");
    EXPECT_EQ(viagem["possuiOrdemEspecial"], QJsonValue(false));
    EXPECT_EQ(viagem["computarIndicador"], QJsonValue(true));
    EXPECT_EQ(viagem["embarcadorId"].toString(), "501");
    EXPECT_EQ(viagem["unidadeId"].toString(), "502");
    EXPECT_EQ(viagem["transportadoraId"].toString(), "CAR9");
    EXPECT_EQ(viagem["veiculoId"].toString(), "VEI7");
    const QJsonObject entrega = QJsonDocument::fromJson(req[4].body).object();
    EXPECT_TRUE(req[4].body.startsWith(R"({"sequencia":"1","quantidadeEstimadaNotasFiscais":"1","latitude":"-25.42",)"));
    EXPECT_EQ(entrega["cidade"].toString(), "CURITIBA/PR");
    EXPECT_EQ(entrega["cubagem"], QJsonValue(0));
    EXPECT_TRUE(entrega["dataEstimadaInicioEntrega"].isNull());
    EXPECT_EQ(entrega["pesoLiquido"].toString(), "29.5");
    EXPECT_EQ(entrega["tipoCliente"].toString(), "VAREJO");
    EXPECT_EQ(entrega["pontoReferenciaId"].toString(), "PR7002");
    const QJsonObject nota = QJsonDocument::fromJson(req[7].body).object();
    EXPECT_EQ(nota["numero"].toString(), "901");
    EXPECT_EQ(nota["numeroCte"].toString(), "44");
    EXPECT_EQ(nota["valorCte"].toString(), "1000.25");
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^2026-03-05T\d\d:30:00\.000Z$)")).match(nota["dataEmissaoCte"].toString()).hasMatch())
        << nota["dataEmissaoCte"].toString().toStdString();
    EXPECT_EQ(nota["numeroPedido"].toString(), entregas[0]);
    EXPECT_EQ(nota["remetenteId"].toString(), "501");
    EXPECT_FALSE(QJsonDocument::fromJson(req[10].body).object().contains("numeroCte")) << "NF-e 7002 has no CT-e";
    const QJsonObject item1 = QJsonDocument::fromJson(req[8].body).object();
    const QJsonObject item2 = QJsonDocument::fromJson(req[9].body).object();
    EXPECT_EQ(item1["pesoBruto"].toString(), "100.5") << "weighed in kg";
    EXPECT_EQ(item2["pesoBruto"].toString(), "20") << "40 units of 0.5 kg";
    EXPECT_EQ(item2["produtoId"].toString(), "P-MON2");
    EXPECT_EQ(item2["prioridade"].toString(), "2");
    EXPECT_TRUE(Log(f).contains(QStringLiteral("Notas Fiscal Concluída")));
    EXPECT_FALSE(ids.contains(QLatin1Char('-'))) << ids.toStdString();

    // Everything sent: a second send only looks the trip and the deliveries up.
    fake->clearRequests();
    f->memoRetorno->clear();
    f->btn_EnviaClick(nullptr);
    EXPECT_EQ(Caminhos(), (QStringList{"GET /ravex/viagem/identificador/7001", "GET /ravex/viagem/T100/entrega/PR7002",
                                       "GET /ravex/viagem/T100/entrega/PR7001"}));
    for (const char *linha : {"Viagem já está integrado com Ravex", "Entrega do pedido: 7002 já está integrado com Ravex",
                              "Nota Fiscal Documento: 901 Série:  já está integrado com Ravex",
                              "Verificando Itens Pendentes de Nota Fiscal Integrada",
                              "Item Nota Fiscal: 7001 já está integrado com Ravex"})
        EXPECT_TRUE(Log(f).contains(QString::fromUtf8(linha))) << linha;
    EXPECT_EQ(Ids(), ids);

    // The answers to the trip and to its deliveries lost (Ravex holds them, their ids were never
    // stored): the next send finds them, keeps the ids found and posts nothing again.
    sql("UPDATE erp_ven.romaneio SET id_viagem_monitoramento = NULL WHERE sequencial_romaneio = 7001");
    sql("UPDATE erp_ven.pedido SET id_entrega_monitoramento = NULL WHERE sequencial_romaneio = 7001");
    fake->clearRequests();
    f->memoRetorno->clear();
    f->btn_EnviaClick(nullptr);
    EXPECT_TRUE(f->vViagemFaturada) << Log(f).toStdString();
    EXPECT_EQ(Caminhos(), (QStringList{"GET /ravex/viagem/identificador/7001", "GET /ravex/viagem/T100/entrega/PR7002",
                                       "GET /ravex/viagem/T100/entrega/PR7001"}));
    EXPECT_EQ(Ids(), ids);

    // Cancelled: every id of the trip cleared.
    fake->clearRequests();
    dialogs.expectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), mrYes);
    f->btnCancelaClick(nullptr);
    EXPECT_EQ(Caminhos(), QStringList{"PUT /ravex/viagem/T100/cancelar"});
    EXPECT_EQ(fake->last().body, R"({"motivoId":20020})");
    EXPECT_EQ(Ids(), "- -,- -,- -,-,-");
}

// A refused delivery stops the send before the NF-e; a load list with a returned invoice has no
// trip to send.
TEST_F(MonitoramentoTest, RavexRefusalsStopTheSendAndNothingIsReportedAsSent)
{
    fake->setHandler([](const RecordedRequest &r) {
        if (r.path == QLatin1String("/ravex/token"))
            return FakeReply::json(R"({"access_token":"rv-2"})");
        if (r.method == "GET")
            return FakeReply::json(R"({"success":false})");
        if (r.path == QLatin1String("/ravex/viagem"))
            return FakeReply::json(R"({"success":true,"data":"T200"})");
        return FakeReply::json(R"({"success":false,"message":"Ponto de referência inválido"})");
    });
    auto *f = Console(QStringLiteral("X"));
    f->btn_EnviaClick(nullptr);
    EXPECT_FALSE(f->vViagemFaturada);
    EXPECT_EQ(Caminhos().last(), "POST /ravex/viagem/T200/entrega") << "one refused delivery, nothing after it";
    EXPECT_EQ(Caminhos().count("POST /ravex/viagem/T200/entrega"), 1);
    EXPECT_TRUE(Log(f).contains(QStringLiteral("Ponto de referência inválido")));
    EXPECT_FALSE(Log(f).contains(QStringLiteral("já está integrado")));
    EXPECT_EQ(Ids(), "T200 -,- -,- -,-,-");

    sql("INSERT INTO erp_mat.nota_devolucao (sequencial_nota_devolucao, sequencial_nota_saida) VALUES (7001, 7002)");
    sql("UPDATE erp_ven.romaneio SET id_viagem_monitoramento = NULL WHERE sequencial_romaneio = 7001");
    fake->clearRequests();
    f->btn_EnviaClick(nullptr);
    EXPECT_TRUE(Log(f).contains(QStringLiteral("Atenção, o romaneio 7001 não tem viagem para enviar")));
    EXPECT_EQ(fake->requestCount(), 0) << "the token is still valid and no trip is posted";
}

// The document console's batch step sends each ready load list of the selection to the REST
// provider, through the console driven without a screen, and reports the outcome in its log.
TEST_F(MonitoramentoTest, BatchStepSendsTheReadyLoadListsOfTheSelectionToTheProvider)
{
    sql("UPDATE erp_ven.parametros SET utiliza_monitoramento_viagem = 1 WHERE codigo_empresa = 71");
    fake->setHandler(TrafegusQueAceita);
    LimpaClausulaIn(1);
    InsereClausulaIn(1, qint64(7001));
    auto *console = CreateForm<TF_eDoc>(Application);
    edoc::TEtapasLote(*console).integrarTrafegus();
    const QString log = console->textoLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Iniciando Integração Trafegus"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Envio da Integração da Viagem Concluída!")));
    EXPECT_TRUE(log.contains(QStringLiteral("Viagem Efetivada com sucesso!")));
    EXPECT_EQ(Status(), "2");

    // Sent already, or with an invoice still to authorise: nothing goes out.
    fake->clearRequests();
    edoc::TEtapasLote(*console).integrarTrafegus();
    sql("UPDATE erp_ven.romaneio SET status_monitoramento = NULL WHERE sequencial_romaneio = 7001");
    sql("UPDATE erp_mat.nota_saida SET situacao = 'G' WHERE sequencial_nota_saida = 7002");
    edoc::TEtapasLote(*console).integrarTrafegus();
    EXPECT_EQ(fake->requestCount(), 0);
    console->Free();
}

// ---- Ravex registrations and route planner --------------------------------------------------------

int g_idsRavex = 0;   // the last id RavexCadastra handed out

class RavexCadastroTest : public MonitoramentoTest {
protected:
    void SetUp() override
    {
        MonitoramentoTest::SetUp();
        g_idsRavex = 0;
        sql("DELETE FROM erp_ven.retorno_roteirizador_pedido WHERE sequencial_pedido BETWEEN 7000 AND 7999");
        sql("DELETE FROM erp_ven.retorno_roteirizador_inconsis WHERE codigo_empresa = 71");
        sql("DELETE FROM erp_ven.pedido_integracao WHERE sequencial_pedido BETWEEN 7000 AND 7999");
        sql("DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 7000 AND 7999");
        sql("DELETE FROM erp_fin.local_entrega WHERE sequencial_local_entrega = 7001");
        sql("DELETE FROM erp_ven.romaneio WHERE codigo_empresa = 71 AND id_integracao_ravex IS NOT NULL");
        sql("DELETE FROM erp_ven.retorno_roteirizador WHERE codigo_empresa = 71");
        sql("DELETE FROM erp_fro.tipo_frota WHERE codigo_tipo = 7001");
        int id = 7300;
        for (const auto &[nome, caminho] : QList<QPair<QString, QString>>{
                 {"enviarTipoVeiculo", "tipoveiculo"}, {"localizarTransportadora", "transportadora/"},
                 {"enviarVeiculo", "veiculo"}, {"enviarGrupoReferencia", "grupo"}, {"obterEstado", "estado/:sigla/:pais"},
                 {"obterCidade", "cidade/:estadoId/:nome"}, {"enviarPontoReferencia", "ponto"}, {"enviarProdutos", "produto"},
                 {"enviarPedido", "pedido"}, {"enviarItensPedido", "pedido/:id_pedido/itens"}, {"obterRotas", "rotas?"},
                 {"obterItensRota", "rotas/:id_rota/itens"}, {"cancelarRota", "rota/:roteiro_integracao_ravex/cancelar"},
                 {"cancelarPedido", "rota/:roteiro_integracao_ravex/pedidos/cancelar"}})
            sql(QStringLiteral("INSERT INTO erp_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
                               "nome_recurso, stored_procedure) VALUES (%1, 90, '%2', '%3')").arg(id++).arg(nome, caminho));
    }
    TF_IntegracaoMonitoramentoViagens *ConsoleRavex()
    {
        auto *f = Console(QStringLiteral("X"));
        f->vPedidoCadastro = 7001;
        f->vDescricaoTipoCliente = QStringLiteral("VAREJO");
        f->vCodigoVeiculo = 7001;
        return f;
    }
    // The order to register: client 7001 unknown to Ravex, delivered at a place in São Paulo,
    // three items of which two carry the same product.
    void PedidoNovo()
    {
        sql("UPDATE erp_fin.cliente SET id_integracao_ravex = NULL, email = 'compras@conceicao.com.br', "
            "inscricao_estadual = '110042490114', id_entidade = 7001 WHERE codigo_cliente = 7001");
        sql("UPDATE erp_ven.entidade SET fone = '(11) 3333-4444' WHERE id_entidade = 7001");
        sql("UPDATE erp_ven.produto SET id_integracao_ravex = NULL, unidade_medida_indea = 'KG', peso_liquido = 1, "
            "peso_bruto = 1.1 WHERE codigo_produto IN ('MON1', 'MON2')");
        sql("INSERT INTO erp_fin.local_entrega (sequencial_local_entrega, codigo_cliente, endereco, numero, bairro, cidade, cep, uf) "
            "VALUES (7001, 7001, 'RUA AURORA', '55', 'SANTA IFIGENIA', 'SAO PAULO', '01209-001', 'SP')");
        sql("UPDATE erp_ven.pedido SET sequencial_local_entrega = 7001, data_entrega = '2026-12-21 10:00:00', "
            "data_emissao = '2026-12-18 09:15:00', observacao = 'ENTREGAR CEDO' WHERE sequencial_pedido = 7001");
        sql("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, "
            "valor_unitario) VALUES (7001, 7001, 7001, 100.5, 39.9), (7002, 7001, 7002, 40, 2.5), (7003, 7001, 7001, 20, 39.9)");
    }
    QString Ravex(const QString &tabela, const QString &chave, const QString &valor, const QString &coluna = QStringLiteral("id_integracao_ravex"))
    {
        return sql(QStringLiteral("SELECT coalesce(%1, '-') FROM %2 WHERE %3 = %4").arg(coluna, tabela, chave, valor)).toString();
    }
};

// A Ravex that registers everything it is sent (ids ID1, ID2, ... in the order of the requests)
// and knows São Paulo.
FakeReply RavexCadastra(const RecordedRequest &r)
{
    int &contador = g_idsRavex;
    const QString p = r.method + QLatin1Char(' ') + r.path;
    if (p == QLatin1String("POST /ravex/token"))
        return FakeReply::json(R"({"access_token":"rv-9"})");
    if (p == QLatin1String("GET /ravex/estado/SP/Brasil"))
        return FakeReply::json(R"({"success":true,"data":[{"id":"UF35","sigla":"SP"},{"id":"UF99"}]})");
    if (p == QLatin1String("GET /ravex/cidade/UF35/SAO PAULO"))
        return FakeReply::json(R"({"success":true,"data":[{"nome":"SAO PAULO","id":"C3550"}]})");
    if (r.method == "GET")
        return FakeReply::json(R"({"success":false,"data":null})");
    return FakeReply::json(QStringLiteral(R"({"success":true,"data":"ID%1"})").arg(++contador).toUtf8());
}

// "Envia Pedidos": the client type, the state and city (stored on the delivery place that has the
// state), the client, each product once, the order and its items, then the order's integration
// row; a second run sends nothing.
TEST_F(RavexCadastroTest, SendOrdersRegistersWhatRavexLacksAndMarksTheOrderIntegrated)
{
    PedidoNovo();
    fake->setHandler(RavexCadastra);
    auto *f = ConsoleRavex();
    f->btnEnviaPedidosClick(nullptr);
    const QStringList caminhos = Caminhos();
    EXPECT_EQ(caminhos, (QStringList{"POST /ravex/token", "POST /ravex/grupo", "GET /ravex/estado/SP/Brasil",
                                     "GET /ravex/cidade/UF35/SAO PAULO", "POST /ravex/ponto", "POST /ravex/produto",
                                     "POST /ravex/produto", "POST /ravex/pedido", "POST /ravex/pedido/ID5/itens",
                                     "POST /ravex/pedido/ID5/itens", "POST /ravex/pedido/ID5/itens"}))
        << Log(f).toStdString();
    const QList<RecordedRequest> req = fake->requests();
    ASSERT_EQ(req.size(), 11);
    for (int i = 1; i < req.size(); ++i)
        EXPECT_EQ(req[i].header("Authorization"), "Bearer rv-9");
    EXPECT_EQ(QString::fromUtf8(req[1].body), QStringLiteral(R"({"nome":"VAREJO"})"));
    EXPECT_EQ(QString::fromUtf8(req[4].body), QStringLiteral(
        R"({"codigo":"7001","tipoPessoa":"F","cnPjCpf":"33.444.555/0001-66","numeroIdentificacao":"110042490114",)"
        R"("nome":"MERCADO CONCEIÇÃO LTDA","telefone":"1133334444","email":"compras@conceicao.com.br",)"
        R"("contato":"compras@conceicao.com.br","endereco":"RUA AURORA, 55","complemento":"","bairro":"SANTA IFIGENIA",)"
        R"("cep":"01209001","latitude":"0","longitude":"0","grupoReferenciaId":"ID1","cidadeId":"C3550"})"));
    EXPECT_EQ(QString::fromUtf8(req[5].body), QStringLiteral(R"({"codigo":"MON1","descricao":"PICANHA","unidade":"KG","pesoLiquido":"1","pesoBruto":"1,1"})"))
        << "fields sent as their text keep the decimal comma";
    const QJsonObject pedido = QJsonDocument::fromJson(req[7].body).object();
    EXPECT_EQ(pedido["numero"].toString(), "7001");
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^2026-12-21T\d\d:00:00\.000Z$)")).match(pedido["estimativaEntrega"].toString()).hasMatch());
    EXPECT_EQ(pedido["pesoBruto"].toString(), "160.50") << "every item of the order";
    EXPECT_EQ(pedido["pesoLiquido"].toString(), "160.50");
    EXPECT_EQ(pedido["unidadeId"].toString(), "502");
    EXPECT_EQ(pedido["pontoReferenciaId"].toString(), "ID2");
    EXPECT_EQ(pedido["observacoes"].toString(), "ENTREGAR CEDO");
    EXPECT_EQ(QString::fromUtf8(req[8].body), QStringLiteral(R"({"quantidade":"100,5","valorUnitario":"39.9","produtoId":"ID3"})"));

    EXPECT_EQ(Ravex("erp_fin.tipo_cliente", "sequencial_tipo_cliente", "7001"), "ID1");
    EXPECT_EQ(Ravex("erp_fin.local_entrega", "sequencial_local_entrega", "7001", "id_uf_ravex || '/' || id_cidade_ravex"), "UF35/C3550");
    EXPECT_EQ(Ravex("erp_fin.cliente", "codigo_cliente", "7001", "id_uf_ravex"), "-") << "the place has the state";
    EXPECT_EQ(Ravex("erp_fin.cliente", "codigo_cliente", "7001"), "ID2");
    EXPECT_EQ(sql("SELECT string_agg(id_integracao_ravex, ',' ORDER BY codigo_produto) FROM erp_ven.produto "
                  "WHERE codigo_produto IN ('MON1', 'MON2')").toString(), "ID3,ID4");
    EXPECT_EQ(Ravex("erp_ven.pedido", "sequencial_pedido", "7001"), "ID5");
    EXPECT_EQ(sql("SELECT string_agg(id_integracao_ravex, ',' ORDER BY sequencial_item_pedido) FROM erp_ven.item_pedido "
                  "WHERE sequencial_pedido = 7001").toString(), "ID6,ID7,ID8");
    EXPECT_EQ(sql("SELECT string_agg(situacao_pedido || situacao_integracao || nome_arquivo || (id_pedido_integracao IS NOT NULL), ',') "
                  "FROM erp_ven.pedido_integracao WHERE sequencial_pedido = 7001").toString(), "FEAPItrue");
    EXPECT_TRUE(Log(f).contains(QStringLiteral("Pedido integrado com sucesso...")));
    EXPECT_TRUE(Log(f).contains(QStringLiteral("Itens do Pedido: 7003 enviado com sucesso...")));
    EXPECT_FALSE(Log(f).contains(QStringLiteral("senha-ravex")));
    EXPECT_EQ(Linhas().filter(QStringLiteral("Envio de Produto Concluído INCLUSÃO | Integração Concluida")).size(), 2)
        << Linhas().join(QLatin1Char('\n')).toStdString();

    // Everything registered: nothing is sent, the integration row stays one.
    fake->clearRequests();
    f->memoRetorno->clear();
    f->btnEnviaPedidosClick(nullptr);
    EXPECT_EQ(fake->requestCount(), 0) << Caminhos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Log(f).contains(QStringLiteral("Pedido integrado com sucesso...")));
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.pedido_integracao WHERE sequencial_pedido = 7001").toInt(), 1);
}

// A failed or refused step ends "Envia Pedidos" there: what was stored stays, the order is not
// marked integrated, and the failure is logged as pending.
TEST_F(RavexCadastroTest, SendOrdersStopsAtTheFirstFailureAndKeepsWhatWasStored)
{
    struct Caso {
        const char *falha;      // the request answered with `resposta`: method and path contain this text
        int vez;                // the first such request answered so is the vez-th
        FakeReply resposta;
        QString linha;          // in the screen log ("" for none)
    };
    const QList<Caso> casos{
        {"POST /ravex/grupo", 1, FakeReply::json(R"({"success":false,"message":"nome duplicado"})"),
         QStringLiteral("Atenção! Falha no Envio do Grupo de Referência - {\"success\":false,\"message\":\"nome duplicado\"}, verifique no console de integração")},
        {"GET /ravex/estado/SP/Brasil", 1, FakeReply::code(503, "fora do ar"),
         QStringLiteral("Atenção! Falha no ObterEstado - fora do ar, verifique no console de integração")},
        {"POST /ravex/produto", 1, FakeReply::json(R"(["não é um objeto"])"),
         QStringLiteral("Atenção! Falha no Envio do Produto - [\"não é um objeto\"], verifique no console de integração")},
        {"/itens", 2, FakeReply::json(R"({"success":false})"), QString()},
    };
    for (const Caso &c : casos) {
        sql("DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 7000 AND 7999");
        sql("DELETE FROM erp_fin.local_entrega WHERE sequencial_local_entrega = 7001");
        sql("UPDATE erp_fin.tipo_cliente SET id_integracao_ravex = NULL WHERE sequencial_tipo_cliente = 7001");
        sql("UPDATE erp_ven.pedido SET id_integracao_ravex = NULL WHERE sequencial_pedido = 7001");
        PedidoNovo();
        sql("DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido = 7003");
        fake->clearRequests();
        g_idsRavex = 0;
        const QString falha = QString::fromLatin1(c.falha);
        auto vezes = std::make_shared<int>(0);
        const int vez = c.vez;
        const FakeReply resposta = c.resposta;
        fake->setHandler([falha, resposta, vezes, vez](const RecordedRequest &r) {
            if ((r.method + QLatin1Char(' ') + r.path).contains(falha) && ++*vezes >= vez)
                return resposta;
            return RavexCadastra(r);
        });
        auto *f = ConsoleRavex();
        f->btnEnviaPedidosClick(nullptr);
        EXPECT_TRUE(Caminhos().last().contains(falha)) << c.falha << ": " << Caminhos().join(QLatin1Char('\n')).toStdString();
        if (!c.linha.isEmpty()) {
            EXPECT_TRUE(Log(f).contains(c.linha)) << c.falha << "\n" << Log(f).toStdString();
        }
        EXPECT_FALSE(Log(f).contains(QStringLiteral("Pedido integrado com sucesso..."))) << c.falha;
        EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.pedido_integracao WHERE sequencial_pedido = 7001").toInt(), 0) << c.falha;
        EXPECT_FALSE(Linhas().last().contains(QStringLiteral("Integração Concluida"))) << c.falha << ": " << Linhas().last().toStdString();
        f->Free();
    }
    // The refused item: the one before it keeps its id.
    EXPECT_EQ(sql("SELECT string_agg(coalesce(id_integracao_ravex, '-'), ',' ORDER BY sequencial_item_pedido) FROM erp_ven.item_pedido "
                  "WHERE sequencial_pedido = 7001").toString(), "ID6,-");
}

// "Envia Carga": the fleet type (capacities as Ravex names them), the owner looked up as carrier
// by its document; a carrier found keeps the vehicle from being registered, one not found lets it.
TEST_F(RavexCadastroTest, SendCargoRegistersTheFleetTypeAndTheVehicleUnlessTheOwnerIsACarrier)
{
    sql("INSERT INTO erp_fro.tipo_frota (codigo_tipo, descricao, capacidade_m3, capacidade_kg) VALUES (7001, 'TRUCK', 80, 25000)");
    sql("UPDATE erp_fro.equipamento SET codigo_tipo = 7001, tara_kg = 9500.5, numero_patrimonio = 'F-12', "
        "id_integracao_ravex = NULL WHERE codigo_equipamento = 7001");
    sql("UPDATE erp_fro.proprietario SET cnpj_cpf = '22333444000155' WHERE codigo_proprietario = 7001");
    fake->setHandler([](const RecordedRequest &r) {
        if (r.path == QLatin1String("/ravex/transportadora/22333444000155"))
            return FakeReply::json(R"({"success":false,"message":"não encontrada"})");
        return RavexCadastra(r);
    });
    auto *f = ConsoleRavex();
    f->btnEnviaCargaClick(nullptr);
    EXPECT_EQ(Caminhos(), (QStringList{"POST /ravex/token", "POST /ravex/tipoveiculo", "GET /ravex/transportadora/22333444000155",
                                       "POST /ravex/veiculo"})) << Log(f).toStdString();
    const QList<RecordedRequest> req = fake->requests();
    EXPECT_EQ(QString::fromUtf8(req[1].body), QStringLiteral(R"({"nome":"TRANSP","peso":"80","cubagem":"25000","tara":"9500,5","descricao":"","ehCavalo":false})"))
        << "the m³ capacity goes as peso, the kg capacity as cubagem";
    const QString tipo = Ravex("erp_fro.tipo_frota", "codigo_tipo", "7001");
    EXPECT_EQ(QString::fromUtf8(req[3].body), QStringLiteral(R"({"transportadoraId":"CAR9","tipoVeiculoId":"%1","frota":"F-12","placa":"ABC 1D23",)"
                                          R"("peso":"80","cubagem":"25000","tara":"9500.5","eixos":"3","spot":false,"estrangeiro":false})")
                               .arg(tipo));
    EXPECT_TRUE(Log(f).contains(QStringLiteral("Transportadora não localizada")));
    const QString veiculo = Ravex("erp_fro.equipamento", "codigo_equipamento", "7001");
    EXPECT_NE(veiculo, "-");

    // The owner is a carrier at Ravex: its id is stored and the vehicle is left alone.
    sql("UPDATE erp_fro.equipamento SET id_integracao_ravex = NULL WHERE codigo_equipamento = 7001");
    fake->clearRequests();
    fake->setHandler([](const RecordedRequest &r) {
        if (r.path.startsWith(QLatin1String("/ravex/transportadora/")))
            return FakeReply::json(R"({"success":true,"data":{"id":"TR5","nome":"TRANSP"}})");
        return RavexCadastra(r);
    });
    f->memoRetorno->clear();
    f->btnEnviaCargaClick(nullptr);
    EXPECT_EQ(Caminhos(), QStringList{"GET /ravex/transportadora/22333444000155"}) << "type registered, token still valid";
    EXPECT_EQ(Ravex("erp_fro.proprietario", "codigo_proprietario", "7001"), "TR5");
    EXPECT_EQ(Ravex("erp_fro.equipamento", "codigo_equipamento", "7001"), "-");
    EXPECT_TRUE(Log(f).contains(QStringLiteral("Atualização Transportadora enviado com sucesso...")));
}

// The route planner's routes of the window become released load lists with their vehicle and
// distance; orders already on a load list are refused and the later routes wait; a route
// already imported is skipped; a plate that is no vehicle leaves only the inconsistency.
TEST_F(RavexCadastroTest, RoutePlannerReturnMakesLoadListsOfTheRoutesAndLinksTheirOrders)
{
    sql("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, situacao) VALUES "
        "(7101, 6101, 71, 7001, 'A'), (7103, 6103, 71, 7002, 'A'), (7104, 6104, 99, 7002, 'A'), (7105, 6105, 71, 7002, 'C')");
    QString rotas = QStringLiteral(
        R"({"success":true,"data":[{"id":"R1","distanciaAjustadaemMetros":152300,"veiculo":{"Placa":"ABC-1D23","id":"V"}},)"
        R"({"id":"R2","distanciaAjustadaemMetros":1000,"veiculo":{"Placa":"XYZ9999"}}]})");
    auto handler = [&rotas](const RecordedRequest &r) {
        if (r.path == QLatin1String("/ravex/token"))
            return FakeReply::json(R"({"access_token":"rv-3"})");
        if (r.path == QLatin1String("/ravex/rotas"))
            return FakeReply::json(rotas.toUtf8());
        if (r.path == QLatin1String("/ravex/rotas/R1/itens"))
            return FakeReply::json(R"({"success":true,"data":[{"pedido":{"numero":7101,"ordemCarregamento":5}},)"
                                   R"({"pedido":{"numero":7001,"ordemCarregamento":2}},{"pedido":{"numero":7103,"ordemCarregamento":null}},)"
                                   R"({"pedido":{"numero":7104}},{"pedido":{"numero":7105}}]})");
        return FakeReply::json(R"({"success":true,"data":[]})");
    };
    fake->setHandler(handler);
    auto *f = ConsoleRavex();
    f->btnProcessaRetornoClick(nullptr);
    const RecordedRequest janela = fake->requests().value(1);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(
        R"(^pDataInicial=(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)&pDataFinal=(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)$)")).match(janela.query);
    ASSERT_TRUE(m.hasMatch()) << janela.query.toStdString();
    EXPECT_EQ(QDateTime::fromString(m.captured(1), Qt::ISODateWithMs).secsTo(QDateTime::fromString(m.captured(2), Qt::ISODateWithMs)), 86400);
    EXPECT_EQ(Caminhos(), (QStringList{"POST /ravex/token", "GET /ravex/rotas", "GET /ravex/rotas/R1/itens"})) << "R2 waits";

    const QString romaneio = sql("SELECT sequencial_romaneio FROM erp_ven.romaneio WHERE id_integracao_ravex = 'R1'").toString();
    ASSERT_FALSE(romaneio.isEmpty()) << Log(f).toStdString();
    EXPECT_EQ(sql("SELECT codigo_veiculo || ' ' || km_final || ' ' || liberado || ' ' || tipo_transporte || ' ' || frete || ' ' || "
                  "local_expedicao || ' ' || codigo_modalidade_frete || ' ' || r.codigo_empresa || ' ' || (r.id_retorno_roteirizador = rr.id_retorno_roteirizador) "
                  "|| ' ' || rr.nome_arquivo || ' ' || rr.situacao FROM erp_ven.romaneio r JOIN erp_ven.retorno_roteirizador rr "
                  "ON rr.id_retorno_roteirizador = r.id_retorno_roteirizador WHERE r.id_integracao_ravex = 'R1'").toString(),
              "7001 152.3 1 PR E L 0 71 true Retorno Integração RAVEX F");
    EXPECT_EQ(sql("SELECT string_agg(p.sequencial_pedido || ':' || coalesce(p.sequencial_romaneio::text, '-'), ',' ORDER BY p.sequencial_pedido) "
                  "FROM erp_ven.pedido p WHERE p.sequencial_pedido IN (7001, 7101, 7103, 7104, 7105)").toString(),
              "7001:7001,7101:" + romaneio + ",7103:" + romaneio + ",7104:-,7105:-");
    EXPECT_EQ(sql("SELECT string_agg(sequencial_pedido || '/' || ordem_carregamento || '/' || placa, ',' ORDER BY sequencial_pedido) "
                  "FROM erp_ven.retorno_roteirizador_pedido WHERE codigo_empresa = 71").toString(),
              "7101/5/ABC-1D23,7103/0/ABC-1D23");
    for (const char *linha : {"Pedido já está vinculado a um romaneio", "Pedido não é da empresa corrente", "Pedido cancelado"})
        EXPECT_TRUE(Log(f).contains(QString::fromUtf8(linha))) << linha;
    EXPECT_FALSE(Log(f).contains(QStringLiteral("Roteirização id: R1 concluída...")));
    const QStringList linhas = Linhas();
    EXPECT_EQ(linhas.filter(QStringLiteral("Atualização de Ítens Rotas Pendente INCLUSÃO | Integração Pendente (Falha)")).size(), 3)
        << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(linhas.filter(QStringLiteral("Atualização de Ítens Rotas Concluído INCLUSÃO | Integração Concluida")).size(), 2);

    // Next run: R1 is not imported twice; R2's plate is no vehicle: only the inconsistency stays.
    fake->clearRequests();
    f->memoRetorno->clear();
    f->btnProcessaRetornoClick(nullptr);
    EXPECT_TRUE(Log(f).contains(QStringLiteral("Rota R1 já importada no romaneio ") + romaneio)) << Log(f).toStdString();
    EXPECT_TRUE(Log(f).contains(QStringLiteral("Atenção! Veículo não cadastrado, verifique no console de integração")));
    EXPECT_TRUE(Log(f).contains(QStringLiteral("Atenção! Falha na Atualização de Rotas - ") + rotas));
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.romaneio WHERE codigo_empresa = 71 AND id_integracao_ravex IS NOT NULL").toInt(), 1);
    EXPECT_EQ(sql("SELECT descricao_inconsistencia || ' ' || placa || ' ' || sequencial_pedido FROM erp_ven.retorno_roteirizador_inconsis "
                  "WHERE codigo_empresa = 71").toString(), "Veículo não cadastrado. XYZ9999 0");

    // Nothing planned; and a refused answer.
    rotas = QStringLiteral(R"({"success":true,"data":[]})");
    f->memoRetorno->clear();
    f->btnProcessaRetornoClick(nullptr);
    EXPECT_TRUE(Log(f).contains(QStringLiteral("Nenhuma Roteirização Disponível...")));
    EXPECT_TRUE(Linhas().last().startsWith(QStringLiteral("Rotas finalizada e Concluído INCLUSÃO | Integração Concluida")));
    rotas = QStringLiteral(R"({"success":"false","message":"janela inválida"})");
    f->memoRetorno->clear();
    f->btnProcessaRetornoClick(nullptr);
    EXPECT_TRUE(Log(f).contains(QStringLiteral("Atenção! Falha na Atualização de Rotas - ") + rotas));
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.retorno_roteirizador WHERE codigo_empresa = 71").toInt(), 1);
}

// "Cancelar Rotas": the route, then its orders, at the provider; a refused route cancels nothing more.
TEST_F(RavexCadastroTest, CancelRoutesCancelsTheRouteAndThenItsOrders)
{
    bool recusa = false;
    fake->setHandler([&recusa](const RecordedRequest &r) {
        if (r.path == QLatin1String("/ravex/token"))
            return FakeReply::json(R"({"access_token":"rv-4"})");
        if (recusa)
            return FakeReply::json(R"({"success":false,"message":"rota em execução"})", 200);
        return FakeReply::json(R"({"success":true,"data":"Rota cancelada"})");
    });
    auto *f = ConsoleRavex();
    f->vidRetornoRoteirizador = 42;
    f->btnCancelaRotaClick(nullptr);
    EXPECT_EQ(Caminhos(), (QStringList{"POST /ravex/token", "PUT /ravex/rota/42/cancelar", "PUT /ravex/rota/42/pedidos/cancelar"}));
    EXPECT_EQ(fake->last().body, "{}");
    EXPECT_TRUE(Log(f).contains(QStringLiteral("Roteirização Cancelada com sucesso...")));
    EXPECT_TRUE(Linhas().last().startsWith(QStringLiteral("Rota cancelada INCLUSÃO | Integração Concluida")))
        << Linhas().last().toStdString();

    recusa = true;
    fake->clearRequests();
    f->btnCancelaRotaClick(nullptr);
    EXPECT_EQ(Caminhos(), QStringList{"PUT /ravex/rota/42/cancelar"});
    EXPECT_TRUE(Log(f).contains(
        QStringLiteral(R"(Atenção! Falha no Cancelamento da Roteirização - {"success":false,"message":"rota em execução"}, verifique no console de integração)")));
}

}  // namespace
