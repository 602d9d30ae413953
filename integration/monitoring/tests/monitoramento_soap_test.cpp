// The SOAP trip sender against a local fake of the monitoring service: the ImportarViagem and
// CancelarViagem envelopes as the service expects them, the answers, faults, broken bodies and
// lost connections mapped to the messages the document console shows, the load list's record,
// the XML copies (never with the password) and the console's send and cancellation steps.
#include "IntegracaoFixture.h"
#include "U_ERP_ClausulaIn.h"
#include "U_IntegracaoMonitoramento.h"
#include "U_eDoc.h"
#include "U_eDocEtapasLote.h"

#include "Buttons.h"
#include "Forms.h"
#include "U_ERP_Sessao.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace erp::net::testing;
using namespace erp::test;

namespace {

const QString kSenha = QStringLiteral("s3nha-SOAP");
const QString kNs = QStringLiteral("http://tempuri.org/");

QByteArray Resposta(const QString &operacao, const QString &id, const QString &mensagem)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                          "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><%1Response "
                          "xmlns=\"http://tempuri.org/\"><%1Result><Id>%2</Id><Mensagem>%3</Mensagem>"
                          "<Identificador>7201</Identificador></%1Result></%1Response></soap:Body></soap:Envelope>")
        .arg(operacao, id, mensagem)
        .toUtf8();
}

const QByteArray kFalta = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                          "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
                          "<faultcode>soap:Server</faultcode><faultstring>Login inválido</faultstring></soap:Fault>"
                          "</soap:Body></soap:Envelope>";

class MonitoramentoSoapTest : public IntegracaoTest {
protected:
    void SetUp() override
    {
        IntegracaoTest::SetUp();
        for (const char *t : {"erp_ven.item_pedido_lote WHERE id_item_pedido_lote", "erp_pcp.lote_entrada WHERE id_lote_entrada",
                              "erp_ven.item_saida_produto WHERE id_item_saida_produto",
                              "erp_ven.item_pedido WHERE sequencial_item_pedido", "erp_nfe.nota_fiscal WHERE id_nota_fiscal",
                              "erp_mat.nota_saida WHERE sequencial_nota_saida", "erp_ven.pedido WHERE sequencial_pedido",
                              "erp_ven.romaneio WHERE sequencial_romaneio", "erp_fin.local_entrega WHERE sequencial_local_entrega",
                              "erp_fin.cliente WHERE codigo_cliente", "erp_fin.representante WHERE codigo_representante",
                              "erp_ven.produto WHERE sequencial_produto", "erp_pec.pesagem WHERE id_pesagem",
                              "erp_rh.funcionario WHERE codigo_funcionario", "erp_ven.entidade WHERE id_entidade",
                              "erp_ven.transportadora WHERE sequencial_transportadora",
                              "erp_fin.regiao_venda WHERE sequencial_regiao_venda", "erp_fin.cidade WHERE codigo"})
            sql(QStringLiteral("DELETE FROM %1 BETWEEN 7200 AND 7299").arg(QString::fromLatin1(t)));
        sql("DELETE FROM erp_fin.cep WHERE cep = '89800000'");
        sql("DELETE FROM erp_mat.unidade_medida WHERE codigo_unidade_medida = 'KGS'");
        sql("DELETE FROM erp_ven.parametros WHERE codigo_empresa = 72");
        sql("DELETE FROM erp_fis.empresa WHERE codigo_empresa = 72");

        sql("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj, cep, uf) "
            "VALUES (72, 'FRIGORIFICO OESTE LTDA', '22222222000191', '89800-000', 'SC')");
        sql("INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) "
            "VALUES (7201, 7201, 'CHAPECO', 'SC', '4204202')");
        sql("INSERT INTO erp_fin.cep (cep, logradouro, codigo_cidade) VALUES ('89800000', 'CENTRO', 7201)");
        sql("INSERT INTO erp_ven.parametros (codigo_empresa, utiliza_monitoramento_viagem, layout_integracao, web_service_url, "
            "web_service_usuario, web_service_senha, codigo_cancelamento, temperatura_minima, temperatura_maxima, "
            "tipo_monitoramento) VALUES (72, 1, 'R', '" + fake->baseUrl() + "/sivira/SiviraFullWebService.asmx', "
            "'erp-soap', '" + kSenha + "', '17', -18, -12, 'CONG')");
        sql("INSERT INTO erp_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (7201, 'OESTE CATARINENSE')");
        sql("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, utiliza_sistema_monitoramento) "
            "VALUES (7201, 'TRANSPORTES FRIOS', 1)");
        sql("INSERT INTO erp_ven.entidade (id_entidade, nome, fone) VALUES (7201, 'JOAO MOTORISTA', '49999990000')");
        sql("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES (7201, 'JOAO MOTORISTA', 7201)");
        sql("INSERT INTO erp_pec.pesagem (id_pesagem, codigo_empresa, peso_bruto) VALUES (7201, 72, 15250.5)");
        sql("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_regiao_venda, "
            "sequencial_transportadora, codigo_motorista, placa_veiculo, id_pesagem) "
            "VALUES (7201, 72, 7201, 7201, 7201, 'MNO 1A23', 7201)");
        sql("INSERT INTO erp_fin.representante (codigo_representante, razao_social, fone, e_mail) "
            "VALUES (7201, 'VENDEDOR SUL', '4933330000', 'vendas@sul.com.br')");
        sql("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cgc, endereco, numero, bairro, cidade, latitude, longitude) "
            "VALUES (7201, 'MERCADO BOM PRECO LTDA', '33444555000166', 'RUA DAS FLORES', '12', 'CENTRO', 'XANXERE', "
            "'-26.87', NULL)");
        sql("INSERT INTO erp_fin.local_entrega (sequencial_local_entrega, codigo_cliente, endereco, numero, bairro, cidade, "
            "codigo_local, latitude, longitude) VALUES (7201, 7201, 'AV BRASIL', '900', 'INDUSTRIAL', 'XAXIM', 'LOJA2', "
            "'-26.96', '-52.53')");
        // Two orders of one client: one to its delivery place (with a representative), one to its
        // own address (without).
        sql("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, "
            "ordem_carregamento, sequencial_local_entrega, codigo_representante, data_entrega) VALUES "
            "(7201, 1, 72, 7201, 7201, 2, 7201, 7201, '2026-12-20 08:30:00'), "
            "(7202, 2, 72, 7201, 7201, 1, NULL, NULL, NULL)");
        sql("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, situacao, "
            "sequencial_romaneio, sequencial_pedido, codigo_cliente, valor_total, peso_bruto, peso_liquido, data_saida, "
            "observacoes_corpo, observacoes_adicionais, id_nota_fiscal) VALUES "
            "(7201, 72, 5501, '1', 'I', 7201, 7201, 7201, 1234.56, 500.25, 480, '2026-12-19 06:00:00', 'PEDIDO 1', 'FRIO', 7201), "
            "(7202, 72, 5502, '1', 'I', 7201, 7202, 7201, 10, 3, 2.5, '2026-12-19 06:00:00', NULL, NULL, 7202)");
        sql("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, sequencial_nota, numero_documento) "
            "VALUES (7201, 'A', 7201, 5501), (7202, 'A', 7202, 5502)");
        sql("INSERT INTO erp_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('KGS', 'QUILOGRAMA')");
        sql("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_unidade_medida) "
            "VALUES (7201, 'ALC01', 'ALCATRA RESFRIADA', 'KGS')");
        sql("INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, "
            "quantidade, valor_unitario, peso) VALUES (7201, 7201, 7201, 20, 61.728, 480)");
        sql("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, "
            "quantidade_peso, modo_embarque) VALUES (7201, 7201, 7201, 20, 480, 'C')");
        sql("INSERT INTO erp_pcp.lote_entrada (id_lote_entrada, sequencial_produto, quantidade, data_producao, data_validade, "
            "tara_total) VALUES (7201, 7201, 20, '2026-12-01 00:00:00', '2027-03-01 00:00:00', 12)");
        sql("INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, peso, id_lote) "
            "VALUES (7201, 7201, 480, '7201')");
    }

    // The service: accepts ImportarViagem as trip 5501 and CancelarViagem as 77, unless `resposta` is set.
    void Servico(const FakeReply &resposta = {})
    {
        fake->setHandler([resposta](const RecordedRequest &r) {
            if (!resposta.body.isEmpty() || resposta.dropConnection)
                return resposta;
            if (r.header("SOAPAction") == "\"http://tempuri.org/ImportarViagem\"")
                return FakeReply::xml(Resposta(QStringLiteral("ImportarViagem"), QStringLiteral("5501"),
                                               QStringLiteral("Viagem importada")));
            return FakeReply::xml(Resposta(QStringLiteral("CancelarViagem"), QStringLiteral("77"),
                                           QStringLiteral("Viagem cancelada")));
        });
    }
    struct Envio {
        QString envio, retorno, mensagem;
        int protocolo = 0;
    };
    Envio Envia(bool grava = true)
    {
        Envio e;
        monitoramento::EnviaViagemMonitoramento(72, 7201, grava, e.envio, e.retorno, e.protocolo, e.mensagem);
        return e;
    }
    QString Registro()
    {
        return sql("SELECT coalesce(status_monitoramento, '-') || ' ' || coalesce(protocolo_envio_moni::text, '-') || ' ' || "
                   "CASE WHEN data_envio_monitoramento IS NULL THEN '-' ELSE 'data' END || ' ' || "
                   "coalesce(usuario_envio_monitoramento, '-') FROM erp_ven.romaneio WHERE sequencial_romaneio = 7201")
            .toString();
    }
    static QString Corpo(const QByteArray &b) { return QString::fromUtf8(b); }
    static QStringList Linhas(const QString &t) { return t.split(QLatin1Char('\n')); }
};

// The whole ImportarViagem request, written from the service's types: the load list's header,
// one stop per delivery place (the order with one) and per customer address (the order without),
// in loading order; each stop's invoice with its items, lot dates and weights; the sums with one
// decimal; the password only here.
TEST_F(MonitoramentoSoapTest, SendsTheTripAsTheServiceTypesOrderItAndRecordsTheAcceptedProtocol)
{
    Servico();
    const Envio e = Envia();
    EXPECT_EQ(e.protocolo, 5501) << e.mensagem.toStdString();
    EXPECT_EQ(e.mensagem, "5501 - Viagem importada");
    ASSERT_EQ(fake->requestCount(), 1);
    const RecordedRequest r = fake->last();
    EXPECT_EQ(r.path, "/sivira/SiviraFullWebService.asmx");
    EXPECT_EQ(r.header("SOAPAction"), "\"http://tempuri.org/ImportarViagem\"");
    EXPECT_TRUE(r.header("Content-Type").startsWith("text/xml; charset=utf-8"));

    const qint64 dias = QDateTime::currentDateTime().msecsTo(QDateTime(QDate(2027, 3, 1), QTime(0, 0), Qt::UTC).toLocalTime())
                        / 86400000;
    const QString esperado = QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
 <soap:Body>
  <ImportarViagem xmlns="http://tempuri.org/">
   <Login>erp-soap</Login>
   <Senha>s3nha-SOAP</Senha>
   <Viagem>
    <Identificador>7201</Identificador>
    <EstimativaInicio>2026-12-20T08:30:00.000Z</EstimativaInicio>
    <EstimativaFim>2026-12-20T08:30:00.000Z</EstimativaFim>
    <IdCliente>0</IdCliente>
    <IdEmbarcador>0</IdEmbarcador>
    <IdUnidade>0</IdUnidade>
    <IdCooperativa>0</IdCooperativa>
    <CNPJUnidade>22222222000191</CNPJUnidade>
    <IdTransportadora>7201</IdTransportadora>
    <CodigoOrigem>4204202</CodigoOrigem>
    <Origem> </Origem>
    <CodigoDestino>7201</CodigoDestino>
    <Destino>OESTE CATARINENSE</Destino>
    <TemperaturaMinima>-18</TemperaturaMinima>
    <TemperaturaMaxima>-12</TemperaturaMaxima>
    <Produto> </Produto>
    <Observacoes> </Observacoes>
    <Motorista>JOAO MOTORISTA</Motorista>
    <Placa>MNO 1A23</Placa>
    <FoneMotorista>49999990000</FoneMotorista>
    <Tipo>CONG</Tipo>
    <Peso>15250.5</Peso>
    <Valor>1244.6</Valor>
    <Cubagem>0</Cubagem>
    <ViagemPrioritaria>0</ViagemPrioritaria>
    <Entregas>
     <Entrega>
      <Sequencia>1</Sequencia>
      <Codigo>33444555000166</Codigo>
      <Referencia>MERCADO BOM PRECO LTDA</Referencia>
      <Latitude>-26.87</Latitude>
      <Longitude>0</Longitude>
      <EstimativaInicio>2026-12-20T08:30:00.000Z</EstimativaInicio>
      <EstimativaFim>2026-12-20T08:30:00.000Z</EstimativaFim>
      <Peso>3.0</Peso>
      <Cubagem>0</Cubagem>
      <Valor>10.0</Valor>
      <Endereco>RUA DAS FLORES 12</Endereco>
      <Bairro>CENTRO</Bairro>
      <Cidade>XANXERE</Cidade>
      <NotasFiscais>
       <NotaFiscal>
        <Sequencia>1</Sequencia>
        <Numero>5502</Numero>
        <Serie>1</Serie>
        <TipoOperacao>E</TipoOperacao>
        <Referencia>MERCADO BOM PRECO LTDA</Referencia>
        <EstimativaInicio>2026-12-19T06:00:00.000Z</EstimativaInicio>
        <EstimativaFim>2026-12-19T06:00:00.000Z</EstimativaFim>
        <Peso>3</Peso>
        <PesoLiquido>2.5</PesoLiquido>
        <Cubagem>0</Cubagem>
        <Valor>10</Valor>
        <Observacoes> </Observacoes>
        <CodigoVendedor></CodigoVendedor>
        <NomeVendedor></NomeVendedor>
        <FoneVendedor></FoneVendedor>
        <EmailVendedor></EmailVendedor>
        <CodigoPromotor> </CodigoPromotor>
        <CodigoSupervisor> </CodigoSupervisor>
        <CodigoGerente> </CodigoGerente>
        <NomeSupervisor> </NomeSupervisor>
        <FoneSupervisor> </FoneSupervisor>
        <EmailSupervisor> </EmailSupervisor>
        <NomePromotor> </NomePromotor>
        <FonePromotor> </FonePromotor>
        <EmailPromotor> </EmailPromotor>
        <NomeGerente> </NomeGerente>
        <FoneGerente> </FoneGerente>
        <EmailGerente> </EmailGerente>
        <DivisaoEmpresarial>1</DivisaoEmpresarial>
        <Itens/>
       </NotaFiscal>
      </NotasFiscais>
     </Entrega>
     <Entrega>
      <Sequencia>2</Sequencia>
      <Codigo>LOJA2</Codigo>
      <Referencia>MERCADO BOM PRECO LTDA</Referencia>
      <Latitude>-26.96</Latitude>
      <Longitude>-52.53</Longitude>
      <EstimativaInicio>2026-12-20T08:30:00.000Z</EstimativaInicio>
      <EstimativaFim>2026-12-20T08:30:00.000Z</EstimativaFim>
      <Peso>500.3</Peso>
      <Cubagem>0</Cubagem>
      <Valor>1234.6</Valor>
      <Endereco>AV BRASIL 900</Endereco>
      <Bairro>INDUSTRIAL</Bairro>
      <Cidade>XAXIM</Cidade>
      <NotasFiscais>
       <NotaFiscal>
        <Sequencia>2</Sequencia>
        <Numero>5501</Numero>
        <Serie>1</Serie>
        <TipoOperacao>E</TipoOperacao>
        <Referencia>MERCADO BOM PRECO LTDA</Referencia>
        <EstimativaInicio>2026-12-20T08:30:00.000Z</EstimativaInicio>
        <EstimativaFim>2026-12-20T08:30:00.000Z</EstimativaFim>
        <Peso>500.25</Peso>
        <PesoLiquido>480</PesoLiquido>
        <Cubagem>0</Cubagem>
        <Valor>1234.56</Valor>
        <Observacoes>PEDIDO 1 FRIO</Observacoes>
        <CodigoVendedor>7201</CodigoVendedor>
        <NomeVendedor>VENDEDOR SUL</NomeVendedor>
        <FoneVendedor>4933330000</FoneVendedor>
        <EmailVendedor>vendas@sul.com.br</EmailVendedor>
        <CodigoPromotor> </CodigoPromotor>
        <CodigoSupervisor> </CodigoSupervisor>
        <CodigoGerente> </CodigoGerente>
        <NomeSupervisor> </NomeSupervisor>
        <FoneSupervisor> </FoneSupervisor>
        <EmailSupervisor> </EmailSupervisor>
        <NomePromotor> </NomePromotor>
        <FonePromotor> </FonePromotor>
        <EmailPromotor> </EmailPromotor>
        <NomeGerente> </NomeGerente>
        <FoneGerente> </FoneGerente>
        <EmailGerente> </EmailGerente>
        <DivisaoEmpresarial>1</DivisaoEmpresarial>
        <Itens>
         <Item>
          <Sequencia>1</Sequencia>
          <Codigo>ALC01</Codigo>
          <Descricao>ALCATRA RESFRIADA</Descricao>
          <Unidade>QUILOGRAMA</Unidade>
          <Quantidade>20</Quantidade>
          <ValorUnitario>61.728</ValorUnitario>
          <PesoUnitario>480</PesoUnitario>
          <PesoTotalLiquido>480</PesoTotalLiquido>
          <PesoTotalBruto>492</PesoTotalBruto>
          <PesoLiquidoUnitario>0</PesoLiquidoUnitario>
          <CubagemUnitaria>0</CubagemUnitaria>
          <ValidoAte>2027-03-01T00:00:00.000Z</ValidoAte>
          <FabricadoEm>2026-12-01T00:00:00.000Z</FabricadoEm>
          <Lote> </Lote>
          <DiasValidade>%1</DiasValidade>
         </Item>
        </Itens>
       </NotaFiscal>
      </NotasFiscais>
     </Entrega>
    </Entregas>
   </Viagem>
  </ImportarViagem>
 </soap:Body>
</soap:Envelope>
)").arg(dias);
    const QStringList enviado = Linhas(Corpo(r.body)), linhas = Linhas(esperado);
    for (int i = 0; i < qMax(enviado.size(), linhas.size()); ++i)
        ASSERT_EQ(enviado.value(i), linhas.value(i)) << "line " << i + 1;

    // Recorded on the load list: both copies, status "A", date, user and protocol.
    EXPECT_EQ(Registro(), "A 5501 data " + UsuarioAtual());
    EXPECT_EQ(sql("SELECT xml_envio_monitoramento FROM erp_ven.romaneio WHERE sequencial_romaneio = 7201").toString(), e.envio);
    EXPECT_EQ(sql("SELECT xml_retorno_monitoramento FROM erp_ven.romaneio WHERE sequencial_romaneio = 7201").toString(), e.retorno);
}

// The copies: the request names the operation in the configured address's namespace, keeps the
// user and an empty password in no namespace, every field (also those not filled) and the dates in
// the machine's local time; the answer copy holds the Retorno.
TEST_F(MonitoramentoSoapTest, CopiesHoldEveryFieldButNeverThePassword)
{
    Servico();
    const Envio e = Envia();
    const QString url = fake->baseUrl() + QStringLiteral("/sivira/SiviraFullWebService.asmx");
    EXPECT_FALSE(e.envio.contains(kSenha));
    EXPECT_FALSE(e.retorno.contains(kSenha));
    EXPECT_TRUE(e.envio.contains(QStringLiteral("<ImportarViagem xmlns=\"%1\">").arg(url))) << e.envio.toStdString();
    EXPECT_TRUE(e.envio.contains(QStringLiteral("<Login xmlns=\"\">erp-soap</Login>")));
    EXPECT_TRUE(e.envio.contains(QStringLiteral("<Senha xmlns=\"\"/>")) || e.envio.contains(QStringLiteral("<Senha xmlns=\"\"></Senha>")));
    const QString local = QDateTime(QDate(2026, 12, 20), QTime(8, 30), Qt::UTC).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_TRUE(e.envio.contains(QStringLiteral("<EstimativaInicio>%1</EstimativaInicio>").arg(local)));
    for (const char *campo : {"<PossuiOrdemEspecial>False</PossuiOrdemEspecial>", "<QtdCaixas>0</QtdCaixas>",
                              "<InicioCarregamento></InicioCarregamento>", "<FimCarregamento></FimCarregamento>",
                              "<InicioPreFrio></InicioPreFrio>", "<OrdemEspecial>False</OrdemEspecial>",
                              "<Valor>1244.6</Valor>", "<Peso>15250.5</Peso>", "<Valor>10.0</Valor>"})
        EXPECT_TRUE(e.envio.contains(QString::fromLatin1(campo))) << campo;
    EXPECT_TRUE(e.retorno.contains(QStringLiteral("<ImportarViagemResponse xmlns=\"%1\">").arg(url))) << e.retorno.toStdString();
    EXPECT_TRUE(e.retorno.contains(QStringLiteral("<Id>5501</Id>")));
    EXPECT_TRUE(e.retorno.contains(QStringLiteral("<Mensagem>Viagem importada</Mensagem>")));
}

// A load list whose cargo travels on trans-shipment load lists sends their invoices, not its own.
TEST_F(MonitoramentoSoapTest, TransshippedCargoSendsTheInvoicesOfItsTransshipmentLoadLists)
{
    sql("UPDATE erp_ven.romaneio SET possui_romaneio_transbordo = 1 WHERE sequencial_romaneio = 7201");
    sql("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_romaneio_mestre, transbordo_carga) "
        "VALUES (7202, 72, 7201, 1)");
    sql("UPDATE erp_mat.nota_saida SET sequencial_romaneio = 7202 WHERE sequencial_nota_saida = 7202");
    const monitoramento::TObjetoSoap v = monitoramento::PreencheViagemMonitoramento(7201);
    const auto *entregas = v.campo(QStringLiteral("Entregas"));
    ASSERT_TRUE(entregas);
    ASSERT_EQ(entregas->itens.size(), 1u);
    const auto *notas = entregas->itens[0].campo(QStringLiteral("NotasFiscais"));
    ASSERT_EQ(notas->itens.size(), 1u);
    EXPECT_EQ(notas->itens[0].campo(QStringLiteral("Numero"))->valor, "5502");
    EXPECT_EQ(v.campo(QStringLiteral("Valor"))->valor, "10.0");
}

// Every answer and failure, as the console's message, the protocol and the load list's record.
TEST_F(MonitoramentoSoapTest, AnswersAndFailuresMapToTheMessageProtocolAndRecord)
{
    struct Caso {
        const char *nome;
        FakeReply resposta;
        int protocolo;
        QString mensagem;   // a regular expression
        QString registro;
    };
    const QString usuario = UsuarioAtual();
    const QList<Caso> casos{
        {"refused", FakeReply::xml(Resposta(QStringLiteral("ImportarViagem"), QStringLiteral("0"), QStringLiteral("Placa não cadastrada"))),
         0, QStringLiteral("^0 - Placa não cadastrada$"), QStringLiteral("P - - -")},
        {"fault", FakeReply::xml(kFalta, 500), -1, QStringLiteral("^Falha no envio do XML\\. Erro: Login inválido$"),
         QStringLiteral("- - - -")},
        {"broken body", FakeReply::text("<html>erro interno", 200), -1, QStringLiteral("^Falha no envio do XML\\. Erro: XML inválido"),
         QStringLiteral("- - - -")},
        {"no Id", FakeReply::xml("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                                 "<ImportarViagemResponse/></soap:Body></soap:Envelope>"),
         -1, QStringLiteral("^Falha no envio do XML\\. Erro: Resposta do serviço de monitoramento sem o Id"), QStringLiteral("- - - -")},
        {"lost connection", FakeReply::drop(), -1, QStringLiteral("^Falha no envio do XML\\. Erro: \\S"), QStringLiteral("- - - -")},
    };
    for (const Caso &c : casos) {
        sql("UPDATE erp_ven.romaneio SET status_monitoramento = NULL, protocolo_envio_moni = NULL, "
            "data_envio_monitoramento = NULL, usuario_envio_monitoramento = NULL WHERE sequencial_romaneio = 7201");
        Servico(c.resposta);
        fake->setFallback(c.resposta);
        fake->clearRequests();
        const Envio e = Envia();
        EXPECT_EQ(fake->requestCount(), 1) << c.nome;  // a lost answer is not followed by a second trip
        EXPECT_EQ(e.protocolo, c.protocolo) << c.nome;
        EXPECT_TRUE(QRegularExpression(c.mensagem).match(e.mensagem).hasMatch()) << c.nome << ": " << e.mensagem.toStdString();
        EXPECT_FALSE(e.mensagem.contains(kSenha)) << c.nome;
        EXPECT_EQ(Registro(), c.registro) << c.nome;
    }
    Q_UNUSED(usuario);
}

// The road's switches and settings: another layout or the switch off sends nothing and says
// nothing; a missing address, user or password says which, and nothing is sent or written.
TEST_F(MonitoramentoSoapTest, ParametersDecideWhetherAnythingIsSent)
{
    Servico();
    const QList<QPair<QString, QString>> casos{
        {QStringLiteral("layout_integracao = 'X'"), QString()},
        {QStringLiteral("utiliza_monitoramento_viagem = 0"), QString()},
        {QStringLiteral("web_service_url = NULL"), QStringLiteral("URL do webservice não está parametrizado!")},
        {QStringLiteral("web_service_usuario = ' '"), QStringLiteral("O Usuário do webservice não está parametrizado!")},
        {QStringLiteral("web_service_senha = NULL"), QStringLiteral("A Senha do webservice não está parametrizado!")},
    };
    for (const auto &[ajuste, mensagem] : casos) {
        sql("UPDATE erp_ven.parametros SET utiliza_monitoramento_viagem = 1, layout_integracao = 'R', web_service_url = '"
            + fake->baseUrl() + "/sivira/SiviraFullWebService.asmx', web_service_usuario = 'erp-soap', web_service_senha = '"
            + kSenha + "' WHERE codigo_empresa = 72");
        sql("UPDATE erp_ven.parametros SET " + ajuste + " WHERE codigo_empresa = 72");
        const Envio e = Envia();
        EXPECT_EQ(e.protocolo, -1) << ajuste.toStdString();
        EXPECT_EQ(e.mensagem, mensagem) << ajuste.toStdString();
        EXPECT_TRUE(e.envio.isEmpty() && e.retorno.isEmpty());
        QString retorno, msg;
        int protocolo = 0;
        monitoramento::CancelaViagemMonitoramento(5501, QStringLiteral("7201"), QString(), 72, true, retorno, protocolo, msg);
        EXPECT_EQ(protocolo, -1);
        EXPECT_EQ(msg, mensagem);
    }
    EXPECT_EQ(fake->requestCount(), 0);
    EXPECT_EQ(Registro(), "- - - -");
}

// The document console: its send step sends each ready load list whose carrier uses the
// monitoring, its cancellation step cancels the trip once the load list's invoices are
// cancelled; a refused cancellation leaves the trip as sent.
TEST_F(MonitoramentoSoapTest, ConsoleStepsSendAndCancelTheTripsOfTheSelection)
{
    Servico();
    LimpaClausulaIn(1);
    InsereClausulaIn(1, qint64(7201));
    auto *console = CreateForm<TF_eDoc>(Application);
    console->utilizaSistemaMonitoramento = true;
    edoc::TEtapasLote(*console).integrarMonitoramentoViagem();
    QString log = console->textoLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Iniciando o envio do XML da Viagem... Romaneio: 7201"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Envio do XML Concluído!\n5501 - Viagem importada")));
    EXPECT_FALSE(log.contains(kSenha));
    EXPECT_EQ(Registro().left(6), "A 5501");

    // Sent already: the send step leaves it; invoices still issued: no cancellation.
    fake->clearRequests();
    edoc::TEtapasLote(*console).integrarMonitoramentoViagem();
    edoc::TEtapasLote(*console).cancelarMonitoramentoViagem();
    EXPECT_EQ(fake->requestCount(), 0);

    sql("UPDATE erp_mat.nota_saida SET situacao = 'C' WHERE sequencial_nota_saida IN (7201, 7202)");
    Servico(FakeReply::xml(Resposta(QStringLiteral("CancelarViagem"), QStringLiteral("0"), QStringLiteral("Viagem em trânsito"))));
    edoc::TEtapasLote(*console).cancelarMonitoramentoViagem();
    EXPECT_TRUE(console->textoLog().contains(QStringLiteral("Erro: 0 - Viagem em trânsito")));
    EXPECT_EQ(Registro().left(6), "A 5501") << "a refused cancellation keeps the trip as sent";

    Servico();
    fake->clearRequests();
    edoc::TEtapasLote(*console).cancelarMonitoramentoViagem();
    ASSERT_EQ(fake->requestCount(), 1);
    const RecordedRequest r = fake->last();
    EXPECT_EQ(r.header("SOAPAction"), "\"http://tempuri.org/CancelarViagem\"");
    const QString esperado = QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
 <soap:Body>
  <CancelarViagem xmlns="http://tempuri.org/">
   <Login>erp-soap</Login>
   <Senha>s3nha-SOAP</Senha>
   <IdViagem>5501</IdViagem>
   <Identificador>7201</Identificador>
   <Cnpj></Cnpj>
   <Anomalia>17</Anomalia>
  </CancelarViagem>
 </soap:Body>
</soap:Envelope>
)");
    EXPECT_EQ(Corpo(r.body), esperado);
    log = console->textoLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Iniciando o cancelamento da Integração da Viagem...")));
    EXPECT_TRUE(log.contains(QStringLiteral("Integração Viagem Cancelada! 77 - Viagem cancelada\n77 - Viagem cancelada")));
    EXPECT_EQ(sql("SELECT status_monitoramento || ' ' || usuario_cancelamento_moni || ' ' || "
                  "(data_cancelamento_moni IS NOT NULL) FROM erp_ven.romaneio WHERE sequencial_romaneio = 7201").toString(),
              "C " + UsuarioAtual() + " true");
    console->Free();
}

// From the host's road: the console opened on an issued invoice of the load list; its
// "Monitoramento" button asks and sends the load list's trip.
TEST_F(MonitoramentoSoapTest, ConsoleMonitoringButtonSendsTheTripOfTheShownInvoice)
{
    Servico();
    sql("UPDATE erp_nfe.nota_fiscal SET codigo_empresa = 72 WHERE id_nota_fiscal = 7201");
    F_eDoc = CreateForm<TF_eDoc>(Application);
    dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
        EXPECT_TRUE(f.BtnMonitoramento->Visible()) << "shown for a company that monitors its trips";
        dialogs.expectMessage(QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?"), mrNo);
        f.BtnMonitoramento->Click();
        EXPECT_EQ(fake->requestCount(), 0);
        dialogs.expectMessage(QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?"), mrYes);
        f.BtnMonitoramento->Click();
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("Envio do XML Concluído!"))) << f.textoLog().toStdString();
        f.Close();
    });
    F_eDoc->gerenciarNFe(7201);
    F_eDoc->Free();
    EXPECT_EQ(fake->requestCount(), 1);
    EXPECT_EQ(Registro().left(6), "A 5501");
}

}  // namespace
