// Remittance and return files through the fake service: the remittance request and its files,
// the automatic remittance, the return upload and the reading of the return into row values.
#include "FakePlugBoleto.h"
#include "U_PlugBoletoRemessa.h"

#include <QDir>
#include <QFile>

using namespace plugboleto;
using namespace plugboleto::testing;
using erp::net::testing::FakeReply;

namespace {

class RemessaTest : public PlugBoletoTest {
protected:
    static QJsonObject Arquivo(const QString &nome, const QByteArray &texto, const QString &situacao)
    {
        return QJsonObject{{"arquivo", nome}, {"remessa", QString::fromLatin1(texto.toBase64())}, {"situacao", situacao},
                           {"mensagem", "Remessa " + situacao}};
    }
    template <typename F>
    static QString Erro(F &&f)
    {
        try {
            f();
        } catch (const Exception &e) {
            return e.Message();
        }
        return QStringLiteral("<sem erro>");
    }
};

TEST_F(RemessaTest, ManualRemittanceSavesTheServicesFilesUnderSafeNames)
{
    QTemporaryDir dir;
    const QByteArray cnab = QByteArray("01REMESSA01COBRANCA") + QByteArray(381, ' ');
    fake->enqueue(FakeReply::json(Boletos({Boleto("a", "EMITIDO"), Boleto("b", "FALHA")})));
    fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{
        {"_sucesso", QJsonArray{Arquivo("CB171201.REM", cnab, "GERADA"), Arquivo("..\\..\\windows\\x.bat", "B", "PROCESSANDO"),
                                Arquivo("falhou.txt", "C", "FALHA")}},
        {"_falha", QJsonArray{QJsonObject{{"idintegracao", "b"}, {"_erro", "Boleto em falha"}}}}})));
    const TResultadoRemessa r = EnviaRemessaPlugBoleto(Cliente(), {"a", "\"b\""}, 0, dir.path() + "/");

    const auto reqs = fake->requests();
    ASSERT_EQ(reqs.size(), 2);
    EXPECT_EQ(reqs.at(0).method, "GET");
    EXPECT_EQ(reqs.at(0).query, "IdIntegracao=a,b");
    EXPECT_EQ(reqs.at(1).method, "POST");
    EXPECT_EQ(reqs.at(1).path, "/api/v1/remessas/lote");
    EXPECT_EQ(reqs.at(1).body, QByteArray(R"(["a","b"])"));

    EXPECT_FALSE(r.automatica);
    ASSERT_EQ(r.arquivos.size(), 3);
    EXPECT_TRUE(r.erros.isEmpty());  // errors are recorded only when nothing was generated
    EXPECT_EQ(r.arquivos.at(0).nome, "CB171201.REM");
    EXPECT_EQ(r.arquivos.at(0).situacao, "G");
    EXPECT_EQ(r.arquivos.at(0).mensagem, "Remessa GERADA");
    EXPECT_EQ(r.arquivos.at(0).texto, cnab);
    EXPECT_EQ(r.arquivos.at(1).nome, "x.bat.txt");  // never a path or an executable name
    EXPECT_EQ(r.arquivos.at(1).situacao, "E");
    EXPECT_EQ(r.arquivos.at(2).situacao, "F");
    EXPECT_EQ(QDir(r.pasta).absolutePath(), QDir(dir.path()).absolutePath());
    QFile f(dir.path() + "/CB171201.REM");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), cnab + "\r\n");
    EXPECT_TRUE(QFile::exists(dir.path() + "/x.bat.txt"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);

    // Without a folder nothing is written: the caller offers the save dialog.
    fake->enqueue(FakeReply::json(Boletos({})));
    fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{{"_sucesso", QJsonArray{Arquivo("R.rem", "X", "GERADA")}}})));
    const TResultadoRemessa semPasta = EnviaRemessaPlugBoleto(Cliente(), {"a"}, 0, {});
    EXPECT_TRUE(semPasta.arquivos.at(0).caminho.isEmpty());
    EXPECT_TRUE(semPasta.pasta.isEmpty());
}

TEST_F(RemessaTest, RefusedBoletosAreListedWhenNothingWasGenerated)
{
    fake->enqueue(FakeReply::json(Boletos({})));
    fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{
        {"_sucesso", QJsonArray{}},
        {"_falha", QJsonArray{QJsonObject{{"idintegracao", "a"}, {"_erro", " Boleto não registrado"}},
                              QJsonObject{{"idintegracao", "b"}, {"_erro", " Convênio inválido"}}}}})));
    const TResultadoRemessa r = EnviaRemessaPlugBoleto(Cliente(), {"a", "b"}, 0, {});
    EXPECT_TRUE(r.arquivos.isEmpty());
    EXPECT_EQ(r.erros, (QStringList{"a Boleto não registrado", "b Convênio inválido"}));
}

TEST_F(RemessaTest, AutomaticRemittanceIsForwardedByTheService)
{
    fake->enqueue(FakeReply::json(Boletos({Boleto("a", "EMITIDO")})));
    fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{{"_sucesso", QJsonArray{}}})));
    const TResultadoRemessa r = EnviaRemessaPlugBoleto(Cliente(), {"a"}, 1, {});
    EXPECT_TRUE(r.automatica);
    EXPECT_EQ(fake->last().body, QByteArray(R"(["a"])"));
    EXPECT_EQ(NomeRemessaAutomatica(17), "Remessa Automatica 17");
    EXPECT_EQ(kRemessaAutomaticaEnviada, "Remessa Automática enviada ao PlugBoleto com sucesso!");
}

TEST_F(RemessaTest, RemittanceFailuresRaise)
{
    fake->enqueue(FakeReply::json(RespostaErro("Token inválido"), 403));
    EXPECT_EQ(Erro([&] { EnviaRemessaPlugBoleto(Cliente(), {"a"}, 0, {}); }), "Erro HTTP 403 na remessa do PlugBoleto: " + RespostaErro("Token inválido"));
    fake->enqueue(FakeReply::json(Boletos({})));
    fake->enqueue(FakeReply::json(RespostaErro("Convênio sem remessa"), 400));
    EXPECT_TRUE(Erro([&] { EnviaRemessaPlugBoleto(Cliente(), {"a"}, 0, {}); }).startsWith("Erro HTTP 400 na remessa do PlugBoleto: "));
    fake->enqueue(FakeReply::json(Boletos({})));
    fake->enqueue(FakeReply::json("{\"_dados\":"));
    EXPECT_TRUE(Erro([&] { EnviaRemessaPlugBoleto(Cliente(), {"a"}, 0, {}); }).startsWith("Resposta inválida do PlugBoleto"));
    fake->enqueue(FakeReply::json(Boletos({})));
    fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{{"_sucesso", QJsonArray{QJsonObject{{"arquivo", "r.rem"}, {"remessa", "%%%"}}}}})));
    EXPECT_THROW(EnviaRemessaPlugBoleto(Cliente(), {"a"}, 0, {}), Exception);
    fake->clearRequests();
    EXPECT_THROW(EnviaRemessaPlugBoleto(Cliente(), {}, 0, {}), Exception);
    EXPECT_THROW(EnviaRemessaPlugBoleto(Cliente(), {"a"}, 2, {}), Exception);
    EXPECT_EQ(fake->requestCount(), 0);
    for (const char *ruim : {"", "..", "///", "\\"})
        EXPECT_THROW(NomeArquivoSeguro(ruim), Exception);
    EXPECT_EQ(NomeArquivoSeguro("C:retorno.REM"), "retorno.REM");
}

// A name that is not valid UTF-16 (a lone surrogate, as the service's JSON escape "\ud800"
// decodes) is filtered like any other: only letters, digits, ".", "_" and "-" reach the folder.
TEST_F(RemessaTest, NameWithALoneSurrogateIsFilteredToTheAllowedCharacters)
{
    const QString surrogato(QChar(0xD800));
    EXPECT_EQ(NomeArquivoSeguro(QStringLiteral("nome com espaço; rm *|x^A?") + surrogato + QStringLiteral(".txt")),
              "nomecomespaormxA.txt");
    EXPECT_EQ(NomeArquivoSeguro(surrogato + QStringLiteral("../a b.rem") + QChar(0xDC00)), "ab.rem");
    EXPECT_THROW(NomeArquivoSeguro(surrogato + QChar(0xDFFF)), Exception);

    QTemporaryDir dir;
    const QByteArray resposta = R"({"_status":"sucesso","_dados":{"_sucesso":[{"arquivo":"nome com espa\u00e7o; rm *|x\u0001?\ud800.txt","remessa":"WA==","situacao":"GERADA"}]}})";
    const TResultadoRemessa r = TrataRetornoRemessaPlugBoleto(resposta, dir.path());
    ASSERT_EQ(r.arquivos.size(), 1);
    EXPECT_EQ(r.arquivos.first().nome, "nomecomespaormx.txt");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"nomecomespaormx.txt"});
}

TEST_F(RemessaTest, ReturnUploadSendsTheFileInBase64AndKeepsTheToken)
{
    const QByteArray arquivo = "02RETORNO01COBRANCA\r\n1...\r\n9\r\n";
    fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{{"protocolo", "tok-123"}})));
    EXPECT_EQ(EnviaArquivoRetornoPlugBoleto(Cliente(), arquivo), "tok-123");
    EXPECT_EQ(fake->last().method, "POST");
    EXPECT_EQ(fake->last().path, "/api/v1/retornos");
    EXPECT_EQ(fake->last().body, "{\"Arquivo\":\"" + arquivo.toBase64() + "\"}");

    for (const FakeReply &falha : {FakeReply::json(RespostaErro("Arquivo inválido"), 400), FakeReply::json(RespostaErro("Sem acesso"), 403),
                                   FakeReply::json(RespostaSucesso(QJsonObject{})), FakeReply::text("<html>oops</html>")}) {
        fake->enqueue(falha);
        const QString e = Erro([&] { EnviaArquivoRetornoPlugBoleto(Cliente(), arquivo); });
        EXPECT_EQ(e, "Ocorreu o Erro " + QString::fromUtf8(falha.body));
    }
}

TEST_F(RemessaTest, ReturnResultBecomesRowValues)
{
    fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{
        {"titulos", QJsonArray{QJsonObject{{"idIntegracao", "id1"}}, QJsonObject{{"idIntegracao", "id2"}}, QJsonObject{{"idIntegracao", "id3"}}}},
        {"titulosNaoConciliados",
         QJsonArray{QJsonObject{{"Ocorrencias", QJsonArray{"Liquidação normal", "outra"}}, {"CodigoMovimento", "06"},
                                {"TituloNossoNumero", "000123-4"}, {"PagamentoValorPago", 150.75}, {"PagamentoData", "2026-12-10"},
                                {"PagamentoRealizado", true}, {"PagamentoDataCredito", QJsonValue::Null},
                                {"TituloNumeroDocumento", "NF9"}, {"PagamentoValorTaxaCobranca", "2,50"},
                                {"TituloIdentificacaoEmpresa", "SEU9"}}}},
        {"mensagem", ""}})));
    QJsonObject pago{{"IdIntegracao", "id1"}, {"situacao", "LIQUIDADO"}, {"PagamentoRealizado", true}, {"PagamentoValorPago", "1.010,00"},
                     {"TituloValor", 1000}, {"PagamentoValorTaxaCobranca", 3}, {"TituloValorJuros", 10}, {"TituloValorDesconto", 0},
                     {"TituloNossoNumeroImpressao", "109/00012345-6"}, {"TituloNossoNumero", "12345"}, {"CedenteConta", "12345"},
                     {"CedenteContaNumeroDV", "6"}, {"CedenteAgencia", "0987"}, {"CedenteAgenciaDV", "1"},
                     {"TituloNumeroDocumento", "NF1"}, {"PagamentoData", "11/12/2026"}, {"PagamentoDataCredito", "12/12/2026 00:00:00"},
                     {"TituloDataEmissao", "01/12/2026"}, {"CedenteCarteira", "109"}, {"PagamentoValorOutrasDespesas", "4,20"},
                     {"TituloMovimentos", QJsonArray{QJsonObject{{"codigo", "06"}, {"mensagem", "Liquidação"}, {"data", "11/12/2026"}, {"taxa", "0,00"}},
                                                     QJsonObject{{"codigo", "28"}, {"mensagem", "Tarifa"}, {"data", QJsonValue::Null}, {"taxa", "3,00"}}}}};
    QJsonObject entrada = pago;
    entrada["IdIntegracao"] = "id2";
    entrada["situacao"] = "EMITIDO";
    entrada["PagamentoRealizado"] = false;
    entrada["PagamentoData"] = QJsonValue::Null;
    entrada["PagamentoDataCredito"] = QJsonValue::Null;
    entrada["TituloMovimentos"] = QJsonArray{};
    fake->enqueue(FakeReply::json(Boletos({pago})));
    fake->enqueue(FakeReply::json(Boletos({entrada})));
    fake->enqueue(FakeReply::json(RespostaErro("Boleto não encontrado"), 404));

    const TResultadoRetorno r = ConsultaRetornoPlugBoleto(Cliente(), "tok-123", QDate(2026, 12, 17));
    const auto reqs = fake->requests();
    ASSERT_EQ(reqs.size(), 4);
    EXPECT_EQ(reqs.at(0).method, "GET");
    EXPECT_EQ(reqs.at(0).path, "/api/v1/retornos/tok-123");
    EXPECT_EQ(reqs.at(1).query, "IdIntegracao=id1");
    EXPECT_EQ(reqs.at(3).query, "IdIntegracao=id3");
    EXPECT_EQ(r.ignorados, QStringList{"id3"});  // an HTTP error of one title skips it
    ASSERT_EQ(r.conciliados.size(), 2);

    const QList<TLinhaDados> p = LinhasTituloConciliado(r.conciliados.at(0));
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p.at(0).Valor("EXECUTA_MOV_BANCARIO").toInt(), 1);
    EXPECT_EQ(p.at(0).Valor("EXECUTA_RET_INSTRUCAO").toInt(), 1);
    EXPECT_DOUBLE_EQ(p.at(0).Valor("VALOR_PAGO").toDouble(), 1010.0);
    EXPECT_DOUBLE_EQ(p.at(0).Valor("VALOR_TITULO").toDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(p.at(0).Valor("VALOR_DESPESA").toDouble(), 4.2);
    EXPECT_DOUBLE_EQ(p.at(0).Valor("VALOR_ACRESCIMO").toDouble(), 10.0);
    EXPECT_EQ(p.at(0).Texto("SEU_NUMERO"), "109/00012345-6");
    EXPECT_EQ(p.at(0).Texto("NOSSO_NUMERO"), "12345");
    EXPECT_EQ(p.at(0).Texto("NUMERO_AGENCIA"), "0987");
    EXPECT_EQ(p.at(0).Valor("DATA_OPERACAO").toDate(), QDate(2026, 12, 11));
    EXPECT_EQ(p.at(0).Valor("DATA_CREDITO").toDate(), QDate(2026, 12, 12));
    EXPECT_EQ(p.at(0).Texto("OCORRENCIA_PLUGBOLETO"), "06");
    EXPECT_EQ(p.at(0).Texto("DESCRICAO_OCORRENCIA"), "Liquidacao");
    EXPECT_EQ(p.at(0).Texto("COMPLEMENTO"), "");  // "0,00" counts as empty
    EXPECT_EQ(p.at(1).Texto("COMPLEMENTO"), "3,00");
    EXPECT_EQ(p.at(1).Valor("DATA_MOVIMENTO").toDate(), QDate(2026, 12, 1));  // no date: the emission date
    EXPECT_TRUE(r.conciliados.at(0).comMovimentos);

    const QList<TLinhaDados> e = LinhasTituloConciliado(r.conciliados.at(1));
    ASSERT_EQ(e.size(), 1);
    EXPECT_FALSE(r.conciliados.at(1).comMovimentos);  // no DESPESAS update for it
    EXPECT_EQ(e.at(0).Texto("OCORRENCIA_PLUGBOLETO"), "2");
    EXPECT_EQ(e.at(0).Texto("DESCRICAO_OCORRENCIA"), "Entrada Confirmada");
    EXPECT_EQ(e.at(0).Valor("DATA_MOVIMENTO").toDate(), QDate(2026, 12, 17));
    EXPECT_EQ(e.at(0).Valor("DATA_OPERACAO").toDate(), QDate(2026, 12, 17));  // "null" payment date: today
    EXPECT_EQ(e.at(0).Valor("DATA_CREDITO").toDate(), QDate(2026, 12, 17));
    EXPECT_EQ(e.at(0).Valor("EXECUTA_MOV_BANCARIO").toInt(), 0);

    ASSERT_EQ(r.naoConciliados.size(), 1);
    const TLinhaDados n = LinhaTituloNaoConciliado(r.naoConciliados.at(0));
    EXPECT_EQ(n.Texto("DESCRICAO_OCORRENCIA"), "Liquidação normal");
    EXPECT_EQ(n.Valor("CODIGO_OCORRENCIA").toInt(), 6);
    EXPECT_EQ(n.Texto("NOSSO_NUMERO"), "000123-4");
    EXPECT_DOUBLE_EQ(n.Valor("VALOR_PAGO").toDouble(), 150.75);
    EXPECT_DOUBLE_EQ(n.Valor("VALOR_DESPESA").toDouble(), 2.5);
    EXPECT_EQ(n.Valor("EXECUTA_MOV_BANCARIO").toInt(), 1);
    EXPECT_EQ(n.Texto("SEU_NUMERO"), "SEU9");
    EXPECT_EQ(n.Valor("DATA_MOVIMENTO").toDate(), QDate(2026, 12, 10));
    EXPECT_EQ(n.Valor("DATA_CREDITO").toDate(), QDate(2026, 12, 10));  // null credit date: the payment date
    EXPECT_EQ(n.Texto("CONCILIADO"), "N");
}

TEST_F(RemessaTest, ReturnResultFailures)
{
    fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{{"titulos", QJsonArray{}}, {"titulosNaoConciliados", QJsonArray{}},
                                                              {"mensagem", "Arquivo ainda em processamento"}})));
    EXPECT_EQ(Erro([&] { ConsultaRetornoPlugBoleto(Cliente(), "tok"); }),
              "Ocorreu um Erro ao Tentar Consultar o Arquivo Arquivo ainda em processamento ");
    fake->enqueue(FakeReply::json(RespostaErro("Token expirado"), 400));
    EXPECT_TRUE(Erro([&] { ConsultaRetornoPlugBoleto(Cliente(), "tok"); }).startsWith("Erro HTTP 400"));
    fake->enqueue(FakeReply::text("{titulos"));
    EXPECT_TRUE(Erro([&] { ConsultaRetornoPlugBoleto(Cliente(), "tok"); }).startsWith("Resposta inválida"));
    EXPECT_THROW(ConsultaRetornoPlugBoleto(Cliente(), ""), Exception);
    EXPECT_THROW(ConsultaRetornoPlugBoleto(Cliente(), "a/../b"), Exception);

    TTituloNaoConciliado ruim;
    ruim.codigoMovimento = "06";
    ruim.valorPago = "cento e dez";
    EXPECT_THROW(LinhaTituloNaoConciliado(ruim), EConvertError);
    ruim.valorPago = "1";
    ruim.codigoMovimento = "x";
    EXPECT_THROW(LinhaTituloNaoConciliado(ruim), EConvertError);
    EXPECT_THROW(DataRetorno("31/02/2026"), EConvertError);
    EXPECT_FALSE(DataRetorno("null").isValid());
}

}  // namespace
