// Boleto operations against the fake service: the boleto object from the field map, the include
// with every documented reply, the status query with its PDFs, and the print batch.
#include "FakePlugBoleto.h"
#include "U_PlugBoletoBoletos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace plugboleto;
using namespace plugboleto::testing;
using erp::net::testing::FakeReply;

namespace {

QStringList Membros(const QByteArray &objeto)
{
    // Top-level member names in the order written (the bodies have no nested objects).
    QStringList nomes;
    static const QRegularExpression re(QStringLiteral("[{,]\"([A-Za-z0-9_]+)\":"));
    for (auto it = re.globalMatch(QString::fromUtf8(objeto)); it.hasNext();)
        nomes << it.next().captured(1);
    return nomes;
}

TLinhaDados Titulo(qint64 seq, const QString &nossoNumero)
{
    return TLinhaDados{{"SEQUENCIAL_TITULO_RECEBER", seq}, {"NUMERO_TITULO_BANCO", nossoNumero}, {"NUMERO_TITULO", "NF123-1"},
                       {"LOCAL_PAGAMENTO", "PAGÁVEL EM QUALQUER BANCO"}, {"CONTA_CORRENTE_DEFAULT", "12345"},
                       {"DIGITO_CONTA_CORRENTE_DEFAULT", "6"}, {"ID_ESPECIE_COBRANCA", "12"}, {"CODIGO_BANCO", "341"},
                       {"CNPJ_CLIENTE", "11222333000181"}, {"NOME_CLIENTE", "AÇOUGUE SÃO JOÃO ÁGUA"},
                       {"DATA_EMISSAO", QDateTime(QDate(2026, 12, 1), QTime(0, 0))}, {"DATA_VENCIMENTO", QDate(2026, 12, 31)},
                       {"valor", 1234.56}, {"DESCONTO", 0.5}, {"DIAS_PROTESTO", 5}};
}

class BoletosTest : public PlugBoletoTest {};

TEST_F(BoletosTest, BoletoObjectFollowsTheFieldMapInOrder)
{
    const QByteArray t = MontaJsonBoleto(Titulo(1, "000123"), {"Linha um.", "", "Linha tres."});
    QStringList esperado;
    for (const auto &c : ListaCamposBoleto())
        esperado << c.NomeColunaAPI;
    ASSERT_EQ(esperado.size(), 58);
    EXPECT_EQ(Membros(t), esperado + (QStringList{"TituloMensagem01", "TituloMensagem03"}));
    const QJsonObject o = Objeto(t);
    EXPECT_EQ(o.value("TituloLocalPagamento").toString(), "PAGAVEL EM QUALQUER BANCO");  // only "Á" is replaced
    EXPECT_EQ(o.value("SacadoNome").toString(), QString("AÇOUGUE SÃO JOÃO AGUA"));
    EXPECT_EQ(o.value("TituloValor").toString(), "1.234,56");  // money: text with Brazilian separators; column found ignoring case
    EXPECT_EQ(o.value("TituloDataEmissao").toString(), "01/12/2026");
    EXPECT_EQ(o.value("TituloDataVencimento").toString(), "31/12/2026");
    EXPECT_EQ(o.value("TituloValorDescontoTaxa").toString(), "0,5");
    EXPECT_EQ(o.value("TituloPrazoProtesto").toString(), "5");
    EXPECT_EQ(o.value("SacadoTelefone").toString(), "");  // column missing: ""
    EXPECT_TRUE(o.value("TituloCodDesconto").isString());
    EXPECT_TRUE(t.contains("AÇOUGUE"));  // characters, not escapes

    // Money from a column that is not a float is left out; missing money is 0.
    TLinhaDados inteiro = Titulo(1, "1");
    inteiro.Define("VALOR", 10);
    EXPECT_FALSE(Objeto(MontaJsonBoleto(inteiro, {})).contains("TituloValor"));
    TLinhaDados sem{{"NUMERO_TITULO", "X"}};
    EXPECT_EQ(Objeto(MontaJsonBoleto(sem, {})).value("TituloValor").toInt(-1), 0);

    // The print request: "TipoImpressao" (0 without the column) and the ids as strings.
    EXPECT_EQ(MontaJsonImpressao(sem, {"a", "b"}), QByteArray(R"({"TipoImpressao":0,"Boletos":["a","b"]})"));
    EXPECT_EQ(MontaJsonImpressao(TLinhaDados{{"tipo_impressao_plugboleto", 2}}, {"x"}), QByteArray(R"({"TipoImpressao":2,"Boletos":["x"]})"));
}

TEST_F(BoletosTest, ObservationBecomesUpToEightSentencesOfSeventyCharacters)
{
    QString dez;
    for (int i = 1; i <= 10; ++i)
        dez += QStringLiteral("Frase %1.\r\n").arg(i);
    const QStringList oito = MensagensObservacao(dez);
    ASSERT_EQ(oito.size(), 8);
    EXPECT_EQ(oito.first(), "Frase 1.");
    EXPECT_EQ(oito.last(), "Frase 8.");

    const QString longa = QString(80, QLatin1Char('x')) + QStringLiteral(". Não cobrar após o vencimento. Resto sem ponto");
    const QStringList l = MensagensObservacao(longa);
    EXPECT_EQ(l.at(0), QString(70, QLatin1Char('x')));
    EXPECT_EQ(l.at(1), "Nao cobrar apos o vencimento.");
    EXPECT_EQ(l.at(2), "");  // the text after the last "." is not sent

    TValoresObservacao v{"4711", "88", "C9", "A3", 1234.5, 12.5, 5};
    const QString texto = SubstituiObservacao(
        "NF <numero nota> ped <numero pedido> cli <codigo cliente>/<codigo agente>.<valor abatimento>. Multa R$ <valor_multa>. <dias protesto>.", v);
    EXPECT_EQ(texto, "NF 4711 ped 88 cli C9/A3. Conceder Abatimento de R$1.234,50 sobre o Valor do Título. Multa R$ 12,50. "
                     "Sujeito a Protesto após 5 dias do Vencimento.");
    const QStringList m = MensagensObservacao(texto);
    EXPECT_EQ(m.at(1), "Conceder Abatimento de R$1.234,50 sobre o Valor do Titulo.");  // an amount does not end a line
    EXPECT_EQ(m.at(3), "Sujeito a Protesto apos 5 dias do Vencimento.");
    EXPECT_EQ(SubstituiObservacao("<valor abatimento><dias protesto>", TValoresObservacao{}), "");
}

TEST_F(BoletosTest, IncludeHandlesEveryDocumentedReply)
{
    fake->enqueue(FakeReply::json(InclusaoAceita("idA")));
    fake->enqueue(FakeReply::json(InclusaoRecusada(QJsonObject{{"SacadoCPFCNPJ", "CPF/CNPJ inválido"}})));
    fake->enqueue(FakeReply::json(RespostaErro("Campos obrigatórios"), 400));
    fake->enqueue(FakeReply::json(RespostaErro("Conta inválida"), 403));
    fake->enqueue(FakeReply::json(RespostaErro("Erro interno"), 500));
    QList<TTituloInclusao> titulos;
    for (int i = 1; i <= 5; ++i)
        titulos << TTituloInclusao{Titulo(i, QStringLiteral("NN%1").arg(i)), i == 1 ? QStringLiteral("Pagar até o vencimento.") : QString(), {}};
    TTituloInclusao registrado{Titulo(6, "NN6"), {}, {}};
    registrado.linha.Define("ID_INTEGRACAO_PLUGBOLETO", "idVelho");
    titulos.insert(1, registrado);

    const TResultadoInclusao r = IncluiBoletosPlugBoleto(Cliente(), titulos, true);
    ASSERT_EQ(fake->requestCount(), 5);  // the title already registered is not sent again
    for (const auto &req : fake->requests()) {
        EXPECT_EQ(req.method, "POST");
        EXPECT_EQ(req.path, "/api/v1/boletos/lote");
        ASSERT_TRUE(QJsonDocument::fromJson(req.body).isArray());
        EXPECT_EQ(QJsonDocument::fromJson(req.body).array().size(), 1);
    }
    const QJsonObject primeiro = QJsonDocument::fromJson(fake->requests().at(0).body).array().first().toObject();
    EXPECT_EQ(primeiro.value("TituloNossoNumero").toString(), "NN1");
    EXPECT_EQ(primeiro.value("TituloMensagem01").toString(), "Pagar ate o vencimento.");
    EXPECT_FALSE(QJsonDocument::fromJson(fake->requests().at(1).body).array().first().toObject().contains("TituloMensagem01"));

    ASSERT_EQ(r.boletos.size(), 6);
    const QList<TSituacaoInclusao> situacoes = {TSituacaoInclusao::Incluido,    TSituacaoInclusao::JaRegistrado,
                                                TSituacaoInclusao::Recusado,    TSituacaoInclusao::Recusado400,
                                                TSituacaoInclusao::Recusado403, TSituacaoInclusao::ErroHttp};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(r.boletos.at(i).situacao, situacoes.at(i)) << i;
    EXPECT_EQ(r.boletos.at(0).idIntegracao, "idA");
    EXPECT_EQ(r.boletos.at(1).idIntegracao, "idVelho");
    for (int i = 2; i < 6; ++i)
        EXPECT_TRUE(r.boletos.at(i).idIntegracao.isEmpty());
    EXPECT_EQ(r.sucessos, QStringList{"Boleto com título nosso número NN1 foi incluído."});
    EXPECT_EQ(r.erros, (QStringList{
                           "Ocorreu um erro:\"SacadoCPFCNPJ\":\"CPF/CNPJ inválido\"",
                           "Boleto com o título nosso número NN3 não foi incluído. ",
                           "Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios. ",
                           "Boleto com título nosso número NN4 não foi incluído. ",
                           "Número do Banco, Conta e/ou Dígito Verificador Inválidos. ",
                           "Boleto com título nosso número NN5 não foi incluído (erro HTTP 500).",
                       }));
    EXPECT_EQ(r.boletos.at(3).aviso, " Boleto NN3 não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou "
                                     "Cedente Convenio Número. Campos Obrigatórios.");
    EXPECT_EQ(r.boletos.at(4).aviso, "");  // with a log the 403 goes to the log only

    // Without a log: the 403 is a warning; the 400 body is at hand for the message box.
    fake->enqueue(FakeReply::json(RespostaErro("Campos obrigatórios"), 400));
    fake->enqueue(FakeReply::json(RespostaErro("Conta inválida"), 403));
    const TResultadoInclusao s = IncluiBoletosPlugBoleto(Cliente(), {titulos.at(3), titulos.at(4)}, false);
    EXPECT_TRUE(s.erros.isEmpty());
    EXPECT_TRUE(s.boletos.at(0).resposta.contains("Campos obrigatórios"));
    EXPECT_EQ(s.boletos.at(1).aviso, " Boleto NN4 não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
}

TEST_F(BoletosTest, IncludeStopsAtABrokenReplyKeepingWhatWasDone)
{
    fake->enqueue(FakeReply::json(InclusaoAceita("idA")));
    fake->enqueue(FakeReply::json("{\"_dados\":{\"_sucesso\":[{\"idintegracao\":"));
    const QList<TTituloInclusao> titulos = {{Titulo(1, "A"), {}, {}}, {Titulo(2, "B"), {}, {}}, {Titulo(3, "C"), {}, {}}};
    TResultadoInclusao parcial;
    EXPECT_THROW(IncluiBoletosPlugBoleto(Cliente(), titulos, true, &parcial), Exception);
    ASSERT_EQ(parcial.boletos.size(), 1);
    EXPECT_EQ(parcial.boletos.at(0).idIntegracao, "idA");
    EXPECT_EQ(fake->requestCount(), 2);

    cfg.tempoLimiteMs = 300;
    fake->enqueue(FakeReply::json(InclusaoAceita("idZ")).delayed(1200));
    EXPECT_THROW(IncluiBoletosPlugBoleto(Cliente(), {titulos.at(0)}, true), Exception);
}

TEST_F(BoletosTest, StatusQueryFetchesThePdfOfEachValidBoleto)
{
    fake->route("GET", "/api/v1/boletos", FakeReply::json(Boletos({Boleto("id1", "EMITIDO")})));
    fake->enqueue(FakeReply::json(Boletos({})));                           // id0: unknown at the service
    fake->enqueue(FakeReply::json(Boletos({Boleto("idR", "REJEITADO")}))); // refused situation: no print
    fake->enqueue(FakeReply::json(Boletos({Boleto("id1", "SALVO")})));
    fake->enqueue(FakeReply::json(Protocolo("P1")));
    fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{{"situacao", "PROCESSANDO"}})));  // job not finished yet
    fake->enqueue(FakeReply(FakeReply::code(200, Pdf())));
    const QList<TBoletoRequisicao> pedidos = {
        {10, 5.0, "", {}}, {11, 6.0, "id0", {}}, {12, 7.0, "idR", {}}, {13, 99.9, "id1", TLinhaDados{{"TIPO_IMPRESSAO_PLUGBOLETO", 1}}}};
    const TResultadoConsulta r = ConsultaBoletosPlugBoleto(Cliente(), pedidos, QDate(2026, 12, 17));
    EXPECT_FALSE(r.falha);
    ASSERT_EQ(r.pdfs.size(), 1);
    EXPECT_EQ(r.pdfs.at(0).titulo, 13);
    EXPECT_DOUBLE_EQ(r.pdfs.at(0).valor, 99.9);
    EXPECT_EQ(r.pdfs.at(0).nomeArquivo, "pb_17-12-2026_id1.pdf");
    EXPECT_EQ(r.pdfs.at(0).pdf, Pdf());

    const auto reqs = fake->requests();
    ASSERT_EQ(reqs.size(), 6);
    EXPECT_EQ(reqs.at(0).query, "IdIntegracao=id0");
    EXPECT_EQ(reqs.at(1).query, "IdIntegracao=idR");
    EXPECT_EQ(reqs.at(3).method, "POST");
    EXPECT_EQ(reqs.at(3).path, "/api/v1/boletos/impressao/lote");
    EXPECT_EQ(reqs.at(3).body, QByteArray(R"({"TipoImpressao":1,"Boletos":["id1"]})"));
    EXPECT_EQ(reqs.at(4).path, "/cobranca/api/v1/boletos/impressao/lote/P1");
    EXPECT_EQ(reqs.at(5).path, "/cobranca/api/v1/boletos/impressao/lote/P1");

    // No row with an id: nothing is asked.
    fake->clearRequests();
    EXPECT_TRUE(ConsultaBoletosPlugBoleto(Cliente(), {pedidos.at(0)}).pdfs.isEmpty());
    EXPECT_EQ(fake->requestCount(), 0);
}

TEST_F(BoletosTest, StatusQueryEndsAtABoletoInFailure)
{
    fake->enqueue(FakeReply::json(Boletos({Boleto("a", "SALVO")})));
    fake->enqueue(FakeReply::json(Protocolo("PA")));
    fake->enqueue(FakeReply(FakeReply::code(200, Pdf())));
    fake->enqueue(FakeReply::json(Boletos({Boleto("b", "SALVO")})));
    fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{{"situacao", "FALHA"}})));
    fake->enqueue(FakeReply::json(Boletos({Boleto("b", "FALHA", "Sacado sem endereço")})));
    TResultadoConsulta parcial;
    const TResultadoConsulta r = ConsultaBoletosPlugBoleto(Cliente(), {{1, 1, "a", {}}, {2, 2, "b", {}}, {3, 3, "c", {}}}, QDate::currentDate());
    EXPECT_TRUE(r.falha);
    EXPECT_EQ(r.aviso, "Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.");
    EXPECT_EQ(r.motivo, "Sacado sem endereço");
    ASSERT_EQ(r.pdfs.size(), 1);  // the PDF of the row before stays
    EXPECT_EQ(fake->requestCount(), 6);  // row "c" is not asked
    EXPECT_EQ(fake->last().query, "idIntegracao=b");

    // HTTP errors and broken replies are not taken for an empty answer.
    fake->enqueue(FakeReply::json(RespostaErro("Token inválido"), 403));
    EXPECT_THROW(ConsultaBoletosPlugBoleto(Cliente(), {{1, 1, "a", {}}}), Exception);
    fake->enqueue(FakeReply::text("<html>"));
    EXPECT_THROW(ConsultaBoletosPlugBoleto(Cliente(), {{1, 1, "a", {}}}), Exception);
    // A job that never gives a PDF is a failure, not a broken file.
    fake->enqueue(FakeReply::json(Boletos({Boleto("a", "SALVO")})));
    fake->enqueue(FakeReply::json(Protocolo("PX")));
    fake->setFallback(FakeReply::json(RespostaSucesso(QJsonObject{{"situacao", "PROCESSANDO"}})));
    EXPECT_THROW(ConsultaBoletosPlugBoleto(Cliente(), {{1, 1, "a", {}}}, QDate::currentDate(), &parcial), Exception);
    EXPECT_TRUE(parcial.pdfs.isEmpty());
}

TEST_F(BoletosTest, APdfThatDoesNotEndAsAPdfIsRefused)
{
    QByteArray cortado = Pdf();
    cortado.chop(7);  // "%%EOF\n" and a byte of the trailer lost on the way
    fake->enqueue(FakeReply::json(Boletos({Boleto("a", "SALVO")})));
    fake->enqueue(FakeReply::json(Protocolo("PC")));
    fake->enqueue(FakeReply(FakeReply::code(200, cortado)));
    TResultadoConsulta parcial;
    try {
        ConsultaBoletosPlugBoleto(Cliente(), {{1, 1, "a", {}}}, QDate::currentDate(), &parcial);
        ADD_FAILURE() << "a cut PDF was taken";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "O PDF dos boletos recebido do PlugBoleto está incompleto (protocolo PC): o arquivo não "
                               "termina como um PDF. Nenhum boleto foi guardado; consulte novamente.");
    }
    EXPECT_TRUE(parcial.pdfs.isEmpty());
}

TEST_F(BoletosTest, PrintBatchSavesOneFileOfTheValidBoletos)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + "/";
    QFile velho(pasta + "BRUMALISPlugBoleto.pdf");
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("old contents, longer than the new file ........................................................");
    velho.close();

    fake->enqueue(FakeReply::json(Boletos({Boleto("a", "SALVO"), Boleto("b", "FALHA"), Boleto("c", "EMITIDO")})));
    fake->enqueue(FakeReply::json(Protocolo("LOTE7")));
    fake->enqueue(FakeReply(FakeReply::code(200, Pdf())));
    QString aberto, acao;
    const QList<TBoletoRequisicao> pedidos = {{1, 1, "a", {}}, {2, 2, "", {}}, {3, 3, "b", {}}, {4, 4, "c", {}}};
    const TResultadoImpressao r = ImprimeBoletosPlugBoleto(Cliente(), pedidos, "Print", pasta, [&](const QString &f, const QString &a) {
        aberto = f;
        acao = a;
    });
    EXPECT_TRUE(r.gerado) << r.erro.toStdString();
    EXPECT_EQ(r.idsImpressos, (QStringList{"a", "c"}));
    const auto reqs = fake->requests();
    ASSERT_EQ(reqs.size(), 3);
    EXPECT_EQ(reqs.at(0).query, "IdIntegracao=a,b,c");
    EXPECT_EQ(reqs.at(1).body, QByteArray(R"({"TipoImpressao":0,"Boletos":["a","c"]})"));
    EXPECT_EQ(reqs.at(2).path, "/cobranca/api/v1/boletos/impressao/lote/LOTE7");
    EXPECT_EQ(aberto, pasta + "BRUMALISPlugBoleto.pdf");
    EXPECT_EQ(acao, "Print");
    QFile f(aberto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), Pdf());  // replaced, not appended
}

TEST_F(BoletosTest, PrintBatchFailuresLeaveNoFileAndSaySo)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + "/";
    const QString erro = "Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ";
    const QList<TBoletoRequisicao> pedidos = {{1, 1, "a", {}}};
    bool chamado = false;
    auto abre = [&](const QString &, const QString &) { chamado = true; };

    for (int status : {400, 401, 403, 404}) {
        fake->enqueue(FakeReply::json(Boletos({Boleto("a", "SALVO")})));
        fake->enqueue(FakeReply::json(RespostaErro("recusado"), status));
        const TResultadoImpressao r = ImprimeBoletosPlugBoleto(Cliente(), pedidos, "Open", pasta, abre);
        EXPECT_FALSE(r.gerado);
        EXPECT_EQ(r.erro, erro) << status;
    }
    fake->enqueue(FakeReply::json(RespostaErro("falhou"), 500));
    EXPECT_EQ(ImprimeBoletosPlugBoleto(Cliente(), pedidos, "Open", pasta, abre).erro, erro + "(erro HTTP 500)");

    fake->enqueue(FakeReply::json(Boletos({})));
    const TResultadoImpressao vazio = ImprimeBoletosPlugBoleto(Cliente(), pedidos, "Open", pasta, abre);
    EXPECT_EQ(vazio.log, QStringList{"Não foi possível solicitar os Boletos"});
    EXPECT_FALSE(vazio.gerado);

    fake->clearRequests();
    EXPECT_FALSE(ImprimeBoletosPlugBoleto(Cliente(), {{1, 1, "", {}}}, "Open", pasta, abre).gerado);
    EXPECT_EQ(fake->requestCount(), 0);

    fake->enqueue(FakeReply::text("not json"));
    EXPECT_THROW(ImprimeBoletosPlugBoleto(Cliente(), pedidos, "Open", pasta, abre), Exception);
    EXPECT_FALSE(chamado);
    EXPECT_FALSE(QFile::exists(pasta + "BRUMALISPlugBoleto.pdf"));
}

}  // namespace
