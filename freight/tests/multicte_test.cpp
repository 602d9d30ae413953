// The multi-CT-e console driven as the user drives it, against a local MultiCTe platform: the
// wire form of the calls, the cargo and order rows each answer leaves, the integration log rows,
// the failures, the cancellation with its reason, the marks and the PDFs.
#include "Buttons.h"
#include "DBGrids.h"
#include "DadosMultiCTe.h"
#include "FakeMultiCTe.h"
#include "HttpClient.h"
#include "MultiCTeSoap.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_ERP_Arquivos.h"
#include "U_MultiCTe.h"
#include "UiDataBaseFixture.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace erp::test;
using frete::testing::FakeMultiCTe;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// The body's operation element as indented lines "name [namespace] = text".
void Achata(const QDomElement &e, int nivel, QStringList &linhas)
{
    QString ns = e.namespaceURI();
    if (ns == QLatin1String("http://tempuri.org/"))
        ns = QStringLiteral("tempuri");
    ns.remove(QStringLiteral("http://schemas.datacontract.org/2004/07/"));
    ns.remove(QStringLiteral("Dominio.ObjetosDeValor."));
    if (ns == QLatin1String("Dominio.ObjetosDeValor"))
        ns = QStringLiteral("ObjetosDeValor");
    QString l = QString(nivel, QLatin1Char(' ')) + e.localName() + QStringLiteral(" [") + ns + QLatin1Char(']');
    if (e.firstChildElement().isNull() && !e.text().isEmpty())
        l += QStringLiteral(" = ") + e.text();
    linhas << l;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        Achata(c, nivel + 1, linhas);
}

QStringList Operacao(const FakeMultiCTe::Chamada &c)
{
    QDomElement body;
    for (QDomElement e = c.corpo.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == QLatin1String("Body"))
            body = e;
    QStringList linhas;
    Achata(body.firstChildElement(), 0, linhas);
    return linhas;
}

QStringList Esperado(const char *nome)
{
    QFile f(QStringLiteral(FREIGHT_MULTICTE_DIR "/") + QString::fromLatin1(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << nome;
    QStringList r;
    for (const QString &l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!l.isEmpty() && !l.startsWith(QLatin1Char('#')))
            r << l;
    return r;
}

QByteArray PdfMinimo(const QString &texto)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter w(&buffer);
        w.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&w);
        p.drawText(200, 200, texto);
    }
    return buffer.data();
}

struct Lancador : erp::DocumentLauncher {
    QStringList abertos, impressos;
    bool Open(const QString &p) override { abertos << p; return true; }
    bool Print(const QString &p) override { impressos << p; return true; }
};

class MultiCTeTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        // The installation's settings of this test only.
        static QTemporaryDir ajustes;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
        Prepara();
        erp::net::DefinePermiteHttpSemTls(true);
    }
    // The fixture's rows, afresh.
    void Prepara()
    {
        Local(QString::fromUtf8(frete::teste::kDadosMultiCTe));
        Local(QStringLiteral("UPDATE erp_mat.integracao_api SET url = '%1'").arg(plataforma.url()));
    }
    void TearDown() override
    {
        if (console)
            console->Free();
        erp::net::DefinePermiteHttpSemTls(false);
        UiDataBaseTest::TearDown();
    }
    TF_MultiCTe *Abre()
    {
        if (console)
            console->Free();
        console = CreateForm<TF_MultiCTe>(Application);
        console->FSequencialRomaneio = 70;
        showAndActivate(console);
        return console;
    }
    QString Log() const { return console->RichProgresso->toPlainText(); }
    QString Texto(const QString &sql) { return Local(sql).toString(); }
    int Numero(const QString &sql) { return Local(sql).toInt(); }
    // Sends the cargo with everything answered as the platform does.
    void EnviaCarga()
    {
        Abre();
        console->btnEnviarNFe->click();
    }

    FakeMultiCTe plataforma;
    QPointer<TF_MultiCTe> console;
};

// A text typed or pasted with characters XML cannot carry still makes a well-formed request: the
// control characters (tab, line feed and carriage return excepted), U+FFFE, U+FFFF and a lone half
// of a surrogate pair are dropped; markup is escaped and characters beyond U+FFFF are kept.
TEST(MultiCTeEnvelope, CharactersXmlCannotCarryAreDroppedAndTheRequestStaysXml)
{
    struct Caso {
        QString texto, esperado;
    } casos[] = {
        {QStringLiteral("Carga \x01" "fria\x1F"), QStringLiteral("Carga fria")},
        {QStringLiteral("a\tb\nc"), QStringLiteral("a\tb\nc")},
        {QStringLiteral("A") + QChar(0xFFFE) + QStringLiteral("B") + QChar(0xFFFF), QStringLiteral("AB")},
        {QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y") + QChar(0xDC00), QStringLiteral("xy")},
        {QStringLiteral("Boi ") + QString::fromUcs4(U"\U0001F402"), QStringLiteral("Boi ") + QString::fromUcs4(U"\U0001F402")},
        {QStringLiteral("<a & \"b\">"), QStringLiteral("<a & \"b\">")},
        {QStringLiteral("linha\r\n"), QStringLiteral("linha\r\n")},
    };
    for (const Caso &c : casos) {
        frete::multicte::TElementoSoap carga(QStringLiteral("carga"), QStringLiteral("http://tempuri.org/"));
        carga.texto = c.texto;
        const QByteArray corpo = frete::multicte::EnvelopeMultiCTe(QStringLiteral("tok"), QStringLiteral("AdicionarCarga"), {carga});
        QDomDocument d;
        QString erro;
        ASSERT_TRUE(d.setContent(corpo, true, &erro)) << erro.toStdString() << " in " << corpo.toStdString();
        const QDomNodeList l = d.elementsByTagNameNS(QStringLiteral("http://tempuri.org/"), QStringLiteral("carga"));
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l.at(0).toElement().text(), c.esperado) << corpo.toStdString();
    }
}

TEST_F(MultiCTeTest, AddedCargoCarriesTheTokenHeaderTheActionAndTheMessageOfTheInvoice)
{
    EnviaCarga();
    const QList<FakeMultiCTe::Chamada> adicoes = plataforma.chamadas(QStringLiteral("AdicionarCarga"));
    ASSERT_EQ(adicoes.size(), 3) << Log().toStdString();
    const FakeMultiCTe::Chamada &c = adicoes.first();
    EXPECT_EQ(c.caminho, QStringLiteral("/SGT.WebService/Cargas.svc"));
    EXPECT_EQ(c.contentType,
              QByteArray("application/soap+xml; charset=utf-8; action=\"http://tempuri.org/ICargas/AdicionarCarga\""));
    EXPECT_EQ(c.token, QStringLiteral("TK-SEGREDO-123"));
    EXPECT_EQ(c.corpo.documentElement().namespaceURI(), QStringLiteral("http://www.w3.org/2003/05/soap-envelope"));
    const QStringList recebido = Operacao(c);
    const QStringList esperado = Esperado("AdicionarCarga_5001.txt");
    EXPECT_EQ(recebido.join(QLatin1Char('\n')).toStdString(), esperado.join(QLatin1Char('\n')).toStdString());
    // Produto and Motorista declare their own default namespace.
    EXPECT_TRUE(c.bruto.contains(
        "<Produto xmlns=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido\">"));
    EXPECT_TRUE(c.bruto.contains(
        "<Motorista xmlns=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga\">"));

    // The token never reaches the log: the stored request has it hidden.
    EXPECT_EQ(Numero("SELECT count(*) FROM erp_mat.integracao_log WHERE json_envio LIKE '%TK-SEGREDO%'"), 0);
    EXPECT_EQ(Numero("SELECT count(*) FROM erp_mat.integracao_log WHERE json_envio LIKE '%<Token xmlns=\"Token\">***</Token>%'"),
              3);
    EXPECT_FALSE(console->FXMLRequest.contains(QStringLiteral("TK-SEGREDO")));
}

TEST_F(MultiCTeTest, SendRecordsEveryOrderAndTheLastInvoiceAddedClosesTheCargo)
{
    struct Caso {
        const char *nome;
        const char *antes;
        QList<bool> fechamentos;   // FecharCargaAutomaticamente of each AdicionarCarga, in order
        const char *pedidos;       // NumeroPedidoEmbarcador of each call
    } casos[] = {
        {"three authorized invoices, none sent", "", {false, false, true}, "9101,9102,9103"},
        {"a cancelled invoice among them is skipped and the last authorized one closes",
         "UPDATE erp_nfe.nota_fiscal SET situacao = 'C' WHERE id_nota_fiscal = 3003;", {false, true}, "9101,9102"},
        {"an invoice already in the cargo is not added again",
         "INSERT INTO erp_ven.item_multicte (id_item_multicte, sequencial_romaneio, sequencial_pedido, integrado,"
         " protocolo_integracao, protocolo_integracao_carga) VALUES (1, 70, 9101, 1, 8101, 7000);",
         {false, true}, "9102,9103"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Prepara();
        if (*c.antes)
            Local(QString::fromUtf8(c.antes));
        plataforma.limpa();
        EnviaCarga();
        QList<bool> fechamentos;
        QStringList pedidos;
        for (const FakeMultiCTe::Chamada &a : plataforma.chamadas(QStringLiteral("AdicionarCarga"))) {
            fechamentos << (FakeMultiCTe::Texto(a.corpo.documentElement(), QStringLiteral("FecharCargaAutomaticamente"))
                            == QLatin1String("true"));
            pedidos << FakeMultiCTe::Texto(a.corpo.documentElement(), QStringLiteral("NumeroPedidoEmbarcador"));
        }
        EXPECT_EQ(fechamentos, c.fechamentos) << Log().toStdString();
        EXPECT_EQ(pedidos.join(QLatin1Char(',')), QString::fromLatin1(c.pedidos));
        EXPECT_EQ(Texto("SELECT string_agg(sequencial_pedido || ':' || protocolo_integracao || ':' || protocolo_integracao_carga"
                        " || ':' || integrado, ',' ORDER BY sequencial_pedido) FROM erp_ven.item_multicte"
                        " WHERE protocolo_integracao_carga = 7000 AND integrado = 0"),
                    pedidos.isEmpty() ? QString()
                                      : [&] {
                                            QStringList r;
                                            for (const QString &p : pedidos)
                                                r << QStringLiteral("%1:%2:7000:0").arg(p).arg(8000 + p.toLongLong());
                                            return r.join(QLatin1Char(','));
                                        }());
        // The cargo row: the cargo protocol from the closing invoice, the situation from the refresh.
        EXPECT_EQ(Texto("SELECT protocolo_integracao || '/' || situacao_carga_multicte FROM erp_ven.romaneio_multicte"),
                  QStringLiteral("7000/AgNFe"));
        EXPECT_EQ(console->btnEnviarNFe->Caption(), QStringLiteral("Reenvia"));
        EXPECT_TRUE(console->btnResolveNFe->Enabled());
        EXPECT_EQ(console->lblSituacaoCarga->Caption(), QStringLiteral("Aguardando NFe"));
        EXPECT_TRUE(Log().contains(QStringLiteral("NFe: 5002 adicionada a carga com sucesso!"))
                    || !pedidos.contains(QStringLiteral("9102")));
        console->Free();
    }
}

TEST_F(MultiCTeTest, ResendAddsEveryAuthorizedInvoiceAgainAndClosesOnTheLast)
{
    EnviaCarga();
    Local(QStringLiteral("UPDATE erp_ven.item_multicte SET integrado = 1"));
    Abre();
    ASSERT_EQ(console->btnEnviarNFe->Caption(), QStringLiteral("Reenvia"));
    plataforma.limpa();
    console->btnEnviarNFe->click();
    const auto adicoes = plataforma.chamadas(QStringLiteral("AdicionarCarga"));
    ASSERT_EQ(adicoes.size(), 3);
    EXPECT_EQ(FakeMultiCTe::Texto(adicoes.last().corpo.documentElement(), QStringLiteral("FecharCargaAutomaticamente")),
              QStringLiteral("true"));
    EXPECT_TRUE(Log().contains(QStringLiteral("Preparando o reenvio da NFe: 5001")));
    // The order rows are rewritten in place, back to "in the cargo".
    EXPECT_EQ(Numero("SELECT count(*) FROM erp_ven.item_multicte"), 3);
    EXPECT_EQ(Numero("SELECT sum(integrado) FROM erp_ven.item_multicte"), 0);
}

TEST_F(MultiCTeTest, SendStopsOnConfigurationSituationAndPlatformRefusals)
{
    struct Caso {
        const char *nome;
        const char *antes;
        std::function<void(FakeMultiCTe &)> roteiro;
        const char *linha;  // the red line's text after "Erro no envio da Carga. ("
        int adicoes;        // AdicionarCarga calls that reached the platform
        int itens;          // order rows left
        int pendentes;      // pending rows of the integration log
    } casos[] = {
        {"no API", "UPDATE erp_ven.parametros SET id_integracao_api_multi_cte = NULL;", nullptr,
         "Processo abortado! É necessário configurar a API de Integração Multi CTe.", 0, 0, 0},
        {"no branch code", "UPDATE erp_ven.parametros SET codigo_filial_integ_multi_cte = 'X';", nullptr,
         "Processo abortado! É necessário configurar o Código Filial da Integração Multi CTe.", 0, 0, 0},
        {"no token", "UPDATE erp_mat.integracao_api SET token = NULL;", nullptr,
         "Processo abortado! É necessário configurar o Token de Integração Multi CTe na API MULTICTE.", 0, 0, 0},
        {"an invoice still in processing", "UPDATE erp_nfe.nota_fiscal SET situacao = 'P' WHERE id_nota_fiscal = 3002;",
         nullptr,
         "Existe(m) Nota(s) com a situação \"Em Processamento\". Para o envio do Multi CTe todas as notas deverão estar "
         "com a situação \"Autorizada\".",
         0, 0, 0},
        {"the platform refuses the second invoice", "",
         [](FakeMultiCTe &p) {
             p.DefineResposta(QStringLiteral("AdicionarCarga"), {});
             p.DefineResposta(QStringLiteral("AdicionarCarga"), {404, QStringLiteral("Filial nao encontrada"), {}});
         },
         "Código Retorno: 404 Mensagem: Filial nao encontrada", 2, 1, 1},
        {"a SOAP fault", "",
         [](FakeMultiCTe &p) {
             p.DefineBruta(QStringLiteral("AdicionarCarga"),
                           erp::net::testing::FakeReply::xml(
                               "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body><s:Fault>"
                               "<s:Code><s:Value>s:Receiver</s:Value></s:Code><s:Reason><s:Text xml:lang=\"pt-BR\">"
                               "Token invalido</s:Text></s:Reason></s:Fault></s:Body></s:Envelope>",
                               500));
         },
         "A plataforma Multi CTe recusou a chamada AdicionarCarga: Token invalido", 1, 0, 0},
        {"a broken answer", "",
         [](FakeMultiCTe &p) {
             p.DefineBruta(QStringLiteral("AdicionarCarga"), erp::net::testing::FakeReply::xml("<s:Envelope><s:Bo"));
         },
         "Resposta inválida da plataforma Multi CTe", 1, 0, 0},
        {"the answer is lost (the call is not repeated by itself)", "",
         [](FakeMultiCTe &p) { p.DefineBruta(QStringLiteral("AdicionarCarga"), erp::net::testing::FakeReply::drop()); },
         "Falha na comunicação com a plataforma Multi CTe: Conexão encerrada sem resposta", 1, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Prepara();
        plataforma.limpa();
        if (*c.antes)
            Local(U(c.antes));
        if (c.roteiro)
            c.roteiro(plataforma);
        EnviaCarga();
        EXPECT_TRUE(Log().contains(QStringLiteral("Erro no envio da Carga. (\n") + U(c.linha))) << Log().toStdString();
        EXPECT_EQ(plataforma.chamadas(QStringLiteral("AdicionarCarga")).size(), c.adicoes);
        EXPECT_EQ(Numero("SELECT count(*) FROM erp_ven.item_multicte"), c.itens);
        EXPECT_EQ(console->btnEnviarNFe->Caption(), QStringLiteral("Envia"));
        // A refusal leaves a pending log row for the invoice; a fault or a broken answer none.
        EXPECT_EQ(Numero("SELECT count(*) FROM erp_mat.integracao_log WHERE resolve_integracao = 1"), c.pendentes);
        console->Free();
    }
}

TEST_F(MultiCTeTest, LogRowsArePendingOnRefusalAndConcludedWhenALaterCallSucceeds)
{
    plataforma.DefineResposta(QStringLiteral("AdicionarCarga"), {503, QStringLiteral("Servico indisponivel"), {}});
    EnviaCarga();
    EXPECT_EQ(Texto("SELECT chave || '|' || situacao || '|' || resolve_integracao || '|' || mensagem_retorno || '|' ||"
                    " identificador FROM erp_mat.integracao_log"),
              U("3001|Integração Pendente|1|503 - Servico indisponivel|Adicionar Cargar: Romaneio(70) Nota Fiscal (5001) )"));
    Abre();
    console->btnEnviarNFe->click();
    // The pending row of invoice 3001 is rewritten; the others are new concluded rows.
    EXPECT_EQ(Numero("SELECT count(*) FROM erp_mat.integracao_log"), 3);
    EXPECT_EQ(Texto("SELECT situacao || '|' || resolve_integracao || '|' || mensagem_retorno || '|' || identificador"
                    " FROM erp_mat.integracao_log WHERE chave = '3001'"),
              U("Integração Concluída|0|200 - Integração realizada com sucesso!|Adicionar Cargar: Romaneio(70) Nota Fiscal "
                "(5001) Protocolo Integracao (17101)"));
    EXPECT_EQ(Numero("SELECT count(*) FROM erp_mat.integracao_log WHERE data_criacao_log IS NULL"), 0);
}

TEST_F(MultiCTeTest, MissingResourceShowsTheLogErrorAndTheSendGoesOn)
{
    Local(QStringLiteral("DELETE FROM erp_mat.integracao_recurso WHERE nome_recurso = 'AdicionarCarga'"));
    EnviaCarga();
    EXPECT_TRUE(Log().contains(U("Erro na Geração do Log. (\nNão foi possível gerar log do recurso:AdicionarCarga. "
                                 "Verifique se está cadastrado no Console de Integração.\n)")))
        << Log().toStdString();
    EXPECT_EQ(Numero("SELECT count(*) FROM erp_ven.item_multicte"), 3);
}

TEST_F(MultiCTeTest, CodeFiveHundredCountsAsSuccessWhereThePlatformSaysSo)
{
    plataforma.DefineResposta(QStringLiteral("AdicionarCarga"), {500, QString(), {}});
    EnviaCarga();
    EXPECT_EQ(Numero("SELECT count(*) FROM erp_ven.item_multicte"), 3);

    // Resolve: EnviarArquivoXMLNFe 500 keeps its token without a log row; 150 is a success.
    plataforma.DefineResposta(QStringLiteral("EnviarArquivoXMLNFe"), {500, QString(), QStringLiteral("TK500")});
    plataforma.DefineResposta(QStringLiteral("EnviarArquivoXMLNFe"), {150, QString(), QStringLiteral("TK150")});
    Abre();
    console->btnResolveNFe->click();
    EXPECT_EQ(Numero("SELECT count(*) FROM erp_mat.integracao_log l JOIN erp_mat.integracao_recurso r"
                     " USING (id_integracao_recurso) WHERE r.nome_recurso = 'EnviarArquivoXMLNFe'"),
              2);
    EXPECT_EQ(Texto("SELECT mensagem_retorno FROM erp_mat.integracao_log WHERE chave = '3002' AND id_integracao_recurso = 32"),
              QStringLiteral("150 - "));
    EXPECT_EQ(Texto("SELECT string_agg(coalesce(token_nf, '-'), ',' ORDER BY sequencial_pedido) FROM erp_ven.item_multicte"),
              QStringLiteral("-,TK150,TOKEN-9"));
    const auto integracoes = plataforma.chamadas(QStringLiteral("IntegrarNotasFiscais"));
    ASSERT_EQ(integracoes.size(), 3);
    EXPECT_EQ(FakeMultiCTe::Texto(FakeMultiCTe::Procura(integracoes.first().corpo.documentElement(), QStringLiteral("Body")),
                                  QStringLiteral("Token")),
              QStringLiteral("TK500"));
}

TEST_F(MultiCTeTest, ResolveIntegratesTheXmlAndFetchesTheCteAndMdfe)
{
    plataforma.DefinePdf(PdfMinimo(QStringLiteral("CTE")));
    EnviaCarga();
    Abre();
    plataforma.limpa();
    plataforma.DefineSituacaoCarga(QStringLiteral("EmTransporte"));
    console->btnResolveNFe->click();
    EXPECT_EQ(plataforma.operacoes().join(QLatin1Char(',')),
              QStringLiteral("EnviarArquivoXMLNFe,IntegrarNotasFiscais,EnviarArquivoXMLNFe,IntegrarNotasFiscais,"
                             "EnviarArquivoXMLNFe,IntegrarNotasFiscais,BuscarCTesPorCarga,BuscarMDFesPorCarga,"
                             "BuscarSituacaoCarga"));
    // The NF-e XML travels as Base64 of its UTF-16LE code units, without a byte-order mark.
    const FakeMultiCTe::Chamada envio = plataforma.chamadas(QStringLiteral("EnviarArquivoXMLNFe")).first();
    EXPECT_EQ(envio.caminho, QStringLiteral("/SGT.WebService/NFe.svc"));
    const QByteArray arquivo = QByteArray::fromBase64(FakeMultiCTe::Texto(envio.corpo.documentElement(), QStringLiteral("arquivo")).toLatin1());
    const QString esperado = U("<nfeProc versao=\"4.00\"><nNF>5001</nNF><xNome>Açougue</xNome></nfeProc>");
    EXPECT_EQ(arquivo, QByteArray(reinterpret_cast<const char *>(esperado.utf16()), esperado.size() * 2));
    EXPECT_EQ(FakeMultiCTe::Procura(envio.corpo.documentElement(), QStringLiteral("arquivo")).namespaceURI(),
              QStringLiteral("http://schemas.microsoft.com/Message"));
    const FakeMultiCTe::Chamada integra = plataforma.chamadas(QStringLiteral("IntegrarNotasFiscais")).first();
    EXPECT_EQ(Operacao(integra).join(QLatin1Char('|')),
              QStringLiteral("IntegrarNotasFiscais [tempuri]| protocolo [WebService.Carga]|"
                             "  protocoloIntegracaoCarga [WebService.Carga] = 7000|"
                             "  protocoloIntegracaoPedido [WebService.Carga] = 17101| TokensXMLNotasFiscais [Embarcador.NFe]|"
                             "  TokenNF [Embarcador.NFe]|   Token [Embarcador.NFe] = TOKEN-1|"
                             "   TipoNotaFiscalIntegrada [Embarcador.NFe] = Faturamento"));
    const FakeMultiCTe::Chamada ctes = plataforma.chamadas(QStringLiteral("BuscarCTesPorCarga")).first();
    EXPECT_EQ(ctes.contentType, QByteArray("application/soap+xml; charset=utf-8; action=\"http://tempuri.org/ICTe/BuscarCTesPorCarga\""));
    EXPECT_EQ(Operacao(ctes).join(QLatin1Char('|')),
              QStringLiteral("BuscarCTesPorCarga [tempuri]| protocoloIntegracaoCarga [tempuri] = 7000|"
                             " tipoDocumentoRetorno [Embarcador.Enumeradores] = Todos| inicio [tempuri] = 0|"
                             " limite [tempuri] = 3"));

    EXPECT_EQ(Texto("SELECT string_agg(integrado || ':' || token_nf || ':' || cte_numero || ':' || cte_serie || ':' ||"
                    " cte_situacao || ':' || to_char(cte_data_emissao, 'YYYY-MM-DD HH24:MI') || ':' || length(cte_pdf) || ':' ||"
                    " cte_xml, ',' ORDER BY sequencial_pedido) FROM erp_ven.item_multicte"),
              QStringLiteral("1:TOKEN-1:501:1:A:2026-12-17 00:00:%1:<cteProc versao=\"3.00\"/>,"
                             "1:TOKEN-3:502:1:A:2026-12-17 00:00:%1:<cteProc versao=\"3.00\"/>,"
                             "1:TOKEN-5:503:1:A:2026-12-17 00:00:%1:<cteProc versao=\"3.00\"/>")
                  .arg(PdfMinimo(QStringLiteral("CTE")).size()));
    EXPECT_EQ(Texto("SELECT mdfe_numero || ':' || mdfe_situacao || ':' || situacao_carga_multicte FROM erp_ven.romaneio_multicte"),
              QStringLiteral("99:A:EmTransporte"));
    // The searches' success rows keep no copy of the answers (they carry the PDFs).
    EXPECT_EQ(Texto("SELECT string_agg(json_retorno, '|') FROM erp_mat.integracao_log l JOIN erp_mat.integracao_recurso r"
                    " USING (id_integracao_recurso) WHERE r.nome_recurso IN ('BuscarCTesPorCarga', 'BuscarMDFesPorCarga')"),
              QStringLiteral(" | "));
    EXPECT_EQ(console->lblMDFeSituacao->Caption(), QStringLiteral("Autorizada"));
    EXPECT_EQ(console->lblSituacaoCarga->Caption(), QStringLiteral("Em Transporte"));
    EXPECT_TRUE(console->btnVisualizaCTe->Enabled());
    EXPECT_TRUE(console->btnImprimeMDFe->Enabled());
}

TEST_F(MultiCTeTest, ResolveFailureIsLoggedRedAndTheSituationStillRefreshes)
{
    EnviaCarga();
    Abre();
    plataforma.limpa();
    plataforma.DefineResposta(QStringLiteral("IntegrarNotasFiscais"), {409, QStringLiteral("Pedido fechado"), {}});
    console->btnResolveNFe->click();
    EXPECT_TRUE(Log().contains(U("Erro ao resolver a Carga. (\nCódigo Retorno: 409 Mensagem: Pedido fechado\n)")))
        << Log().toStdString();
    EXPECT_EQ(plataforma.operacoes().join(QLatin1Char(',')),
              QStringLiteral("EnviarArquivoXMLNFe,IntegrarNotasFiscais,BuscarSituacaoCarga"));
    // The refused integration stays pending in the integration log.
    EXPECT_EQ(Texto("SELECT situacao || '|' || resolve_integracao FROM erp_mat.integracao_log WHERE chave = '9101'"),
              U("Integração Pendente|1"));
    EXPECT_EQ(Texto("SELECT token_nf || ':' || integrado FROM erp_ven.item_multicte WHERE sequencial_pedido = 9101"),
              QStringLiteral("TOKEN-1:0"));
}

TEST_F(MultiCTeTest, CancellationReasonNeedsTwentyCharactersWithItsLineBreaks)
{
    auto *d = CreateForm<TF_MultiCTeMotivoCancelamento>(Application);
    showAndActivate(d);
    struct Caso {
        const char *texto;
        bool aceito;
    } casos[] = {{"1234567890123456789", false}, {"12345678901234567890", true}, {"123456789\n123456789", true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        d->SetModalResult(mrNone);
        d->edtMotivo->SetText(QString::fromLatin1(c.texto));
        if (!c.aceito)
            dialogs.expectMessage(U("O Motivo cancelamento da Carga MultiCTe deverá possir ao menos 20 caracteres."))
                .withType(mtError);
        d->btnConfirmar->click();
        EXPECT_EQ(d->ModalResult() == mrOk, c.aceito);
        EXPECT_EQ(d->edtMotivo->Text(), QString::fromLatin1(c.texto));
    }
    EXPECT_EQ(d->Motivo(), QStringLiteral("123456789\r\n123456789"));
    d->Free();
}

TEST_F(MultiCTeTest, ConfirmedCancellationLeavesTheCargoReadyToResendAsNew)
{
    EnviaCarga();
    Abre();
    plataforma.limpa();
    plataforma.DefineSituacaoCarga(QStringLiteral("Cancelada"));
    dialogs.expectModal<TF_MultiCTeMotivoCancelamento>([](TF_MultiCTeMotivoCancelamento &d) {
        d.edtMotivo->SetText(QStringLiteral("Cliente desistiu da carga inteira"));
        d.btnConfirmar->click();
    });
    console->btnCancelaNFe->click();
    EXPECT_EQ(plataforma.operacoes().join(QLatin1Char(',')),
              QStringLiteral("SolicitarCancelamentoDaCarga,ConsultarDetalhesCancelamentoDaCarga,BuscarSituacaoCarga"));
    const FakeMultiCTe::Chamada pedido = plataforma.chamadas(QStringLiteral("SolicitarCancelamentoDaCarga")).first();
    EXPECT_EQ(Operacao(pedido).join(QLatin1Char('|')),
              QStringLiteral("SolicitarCancelamentoDaCarga [tempuri]| protocoloIntegracaoCarga [tempuri] = 7000|"
                             " motivoDoCancelamento [tempuri] = Cliente desistiu da carga inteira|"
                             " usuarioERPSolicitouCancelamento [tempuri] = %1")
                  .arg(Texto("SELECT upper(current_user)")));
    // The cancelled cargo keeps its details; a new current row holds the platform's situation.
    EXPECT_EQ(Texto("SELECT string_agg(coalesce(protocolo_integracao::text, '-') || ':' || coalesce(situacao_cancelamento, '-')"
                    " || ':' || coalesce(usuario_cancelamento, '-') || ':' || coalesce(situacao_carga_multicte, '-'), ','"
                    " ORDER BY id_romaneio_multicte) FROM erp_ven.romaneio_multicte"),
              QStringLiteral("7000:C:FATURISTA:AgNFe,-:-:-:Cancelada"));
    EXPECT_EQ(console->btnEnviarNFe->Caption(), QStringLiteral("Reenvia"));
    EXPECT_EQ(console->lblMDFeSituacao->Caption(), U("Não Emitido"));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(console->cxGridNotasFiscais->ValueAt(row, QStringLiteral("CTE_INTEGRADO")).toString(), U("NÃO"));

    // "Reenvia" adds every order again as a new row of the new cargo.
    plataforma.limpa();
    console->btnEnviarNFe->click();
    EXPECT_EQ(plataforma.chamadas(QStringLiteral("AdicionarCarga")).size(), 3);
    EXPECT_EQ(Numero("SELECT count(*) FROM erp_ven.item_multicte"), 6);
    EXPECT_EQ(Texto("SELECT string_agg(coalesce(protocolo_integracao::text, '-'), ',' ORDER BY id_romaneio_multicte)"
                    " FROM erp_ven.romaneio_multicte"),
              QStringLiteral("7000,7001"));
}

TEST_F(MultiCTeTest, RejectedCancellationKeepsTheCargoWithTheReason)
{
    EnviaCarga();
    Abre();
    plataforma.DefineCancelamento(QStringLiteral("CancelamentoRejeitado"));
    dialogs.expectModal<TF_MultiCTeMotivoCancelamento>([](TF_MultiCTeMotivoCancelamento &d) {
        d.edtMotivo->SetText(QStringLiteral("Cliente desistiu da carga inteira"));
        d.btnConfirmar->click();
    });
    console->btnCancelaNFe->click();
    EXPECT_EQ(Texto("SELECT situacao_cancelamento || ':' || motivo_rejeicao_cancelamento || ':' ||"
                    " to_char(data_cancelamento, 'DD/MM/YYYY HH24:MI') FROM erp_ven.romaneio_multicte"),
              QStringLiteral("R:CT-e ja averbado:18/12/2026 09:15"));
    EXPECT_EQ(Numero("SELECT count(*) FROM erp_ven.romaneio_multicte"), 1);

    // Leaving the reason dialog asks nothing of the platform but still refreshes the situation.
    plataforma.limpa();
    dialogs.expectModal<TF_MultiCTeMotivoCancelamento>(mrCancel);
    console->btnCancelaNFe->click();
    EXPECT_EQ(plataforma.operacoes(), QStringList{QStringLiteral("BuscarSituacaoCarga")});
}

TEST_F(MultiCTeTest, MarksSelectAllNoneOrInvertAndAskBeyondFifty)
{
    Local(QStringLiteral(
        "INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, sequencial_romaneio)"
        "  SELECT 9200 + n, 9200 + n, 1, 70 FROM generate_series(1, 48) n;"
        "INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, serie, codigo_empresa)"
        "  SELECT 3100 + n, CASE WHEN n = 48 THEN 'C' ELSE 'A' END, 5100 + n, '1', 1 FROM generate_series(1, 48) n;"
        "INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, sequencial_pedido,"
        "  sequencial_romaneio) SELECT 2100 + n, 1, 3100 + n, 9200 + n, 70 FROM generate_series(1, 48) n;"));
    Abre();
    const auto marcadas = [this] { return console->QuantidadeNotasSelecionadas(); };
    dialogs.expectMessage(U("Deseja selecionar apenas as 50 primeiras NFe´s ?"), mrYes);
    console->b_SelecionarTodos->click();
    EXPECT_EQ(marcadas(), 50);
    EXPECT_EQ(console->cxGridNotasFiscais->ValueAt(50, QStringLiteral("SEL")).toInt(), 0);
    dialogs.expectMessage(U("Deseja selecionar apenas as 50 primeiras NFe´s ?"), mrNo);
    console->b_SelecionarTodos->click();
    EXPECT_EQ(marcadas(), 51);
    console->b_DesmarcarTodos->click();
    EXPECT_EQ(marcadas(), 0);
    console->b_InverterSelecao->click();
    EXPECT_EQ(marcadas(), 51);
}

TEST_F(MultiCTeTest, PdfsOfTheMarkedCteAndOfTheMdfeAreMergedAndOpenedOrPrinted)
{
    Lancador lancador;
    erp::DocumentLauncher *anterior = erp::SetDocumentLauncher(&lancador);
    plataforma.DefinePdf(PdfMinimo(QStringLiteral("DOC")));
    EnviaCarga();
    Abre();
    console->btnResolveNFe->click();
    Local(QStringLiteral("UPDATE erp_ven.item_multicte SET cte_numero = NULL WHERE sequencial_pedido = 9103"));
    Abre();

    // Nothing marked: the error goes red to the log.
    console->b_DesmarcarTodos->click();
    console->btnImprimeCTe->click();
    EXPECT_TRUE(Log().contains(U("Erro ao Imprimir CTe. (\nNão foi selecionado nenhum CTe para está operação. Por favor "
                                 "selecione ao menos um CTe\n)")));
    console->b_SelecionarTodos->click();
    console->btnImprimeCTe->click();
    ASSERT_EQ(lancador.impressos.size(), 1) << Log().toStdString();
    EXPECT_TRUE(lancador.impressos.first().endsWith(QStringLiteral("/Merge.pdf")));
    EXPECT_TRUE(QFile::exists(DiretorioTemporario() + QStringLiteral("CTe_501.PDF")));
    EXPECT_TRUE(QFile::exists(DiretorioTemporario() + QStringLiteral("CTe_502.PDF")));
    console->btnVisualizaMDFe->click();
    ASSERT_EQ(lancador.abertos.size(), 1);
    EXPECT_TRUE(QFile::exists(DiretorioTemporario() + QStringLiteral("MDFe_99.PDF")));
    erp::SetDocumentLauncher(anterior);
}

}  // namespace
