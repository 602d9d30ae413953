// The document-service client against the local service on 127.0.0.1: settings and their
// messages, the identification cookie (and that no credential reaches a log), https by default,
// every documented answer line mapped to TRetornoManager, EXCEPTION answers, the contingency
// acceptance of the send interpreter, and the local service's scripted outcomes.
#include "DataBaseFixture.h"
#include "FakeEDocService.h"
#include "U_eDocServico.h"
#include "U_TX2.h"

#include "CodificaURL.h"
#include "Exceptions.h"
#include "HttpClient.h"

#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>

using namespace edoc;
using edoc::local::TDesfecho;
using edoc::testing::FakeEDocService;

namespace {

const QString kCnpj = QStringLiteral("11222333000181");
const QString kChave = QStringLiteral("43260311222333000181550010000010011000010010");
const QString kChaveEpec = QStringLiteral("43260311222333000181550010000010014000010010");  // emission type 4

TParametrosEDoc Parametros(const FakeEDocService &fake)
{
    TParametrosEDoc p;
    p.host = QStringLiteral("http://127.0.0.1");
    p.porta = QString::number(fake.port());
    p.grupo = QLatin1String(FakeEDocService::kGrupo);
    p.usuario = QLatin1String(FakeEDocService::kUsuario);
    p.senha = QLatin1String(FakeEDocService::kSenha);
    p.delimitador = QStringLiteral("|");
    p.cnpj = kCnpj;
    return p;
}

TClienteEDoc Cliente(TAbaEDoc aba = TAbaEDoc::NFe)
{
    TClienteEDoc c;
    TParametrosEDoc p;
    p.host = QStringLiteral("127.0.0.1");
    p.porta = QStringLiteral("1");
    p.grupo = p.usuario = p.senha = QStringLiteral("x");
    p.delimitador = QStringLiteral("|");
    c.Configura(p);
    c.DefineAba(aba);
    c.DescricaoSituacao = [](const QString &s) { return QStringLiteral("desc ") + s; };
    return c;
}

QString Mensagem(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("<nenhum erro>");
}

// Lines of a document query, fields in the order of Campos.
QString Linha(const QString &situacao, const QString &cstat, const QString &motivo, const QString &chave = kChave,
              const QString &resto = {})
{
    return QStringLiteral("135260000000123|%1|%2|%3|%4|S|cliente@demo.com.br||18/12/2026 10:00:00|1001|1||%5")
        .arg(chave, cstat, motivo, situacao, resto);
}

// Every log line written while a request runs.
QStringList g_registros;
void Registra(QtMsgType, const QMessageLogContext &, const QString &m) { g_registros << m; }

}  // namespace

TEST(ServicoEDocLeitura, EveryDocumentedAnswerLineMapsToItsSituation)
{
    struct Caso {
        const char *nome;
        TAbaEDoc aba;
        QString linha;
        QString situacao;
        bool epec;
    };
    const QList<Caso> casos = {
        {"autorizada", TAbaEDoc::NFe, Linha("AUTORIZADA", "100", "Autorizado o uso da NF-e"), "A", false},
        {"autorizada em minúsculas", TAbaEDoc::NFe, Linha("autorizada", "100", "Autorizado o uso da NF-e"), "A", false},
        {"cancelada", TAbaEDoc::NFe, Linha("CANCELADA", "135", "Evento registrado"), "C", false},
        {"denegada", TAbaEDoc::NFe, Linha("DENEGADA", "302", "Uso Denegado"), "G", false},
        {"encerrada", TAbaEDoc::MDFe, Linha("ENCERRADA", "132", "Encerramento de MDF-e homologado"), "E", false},
        {"rejeitada", TAbaEDoc::NFe, Linha("REJEITADA", "225", "Rejeicao: Falha no Schema XML"), "D", false},
        {"inutilizada", TAbaEDoc::NFe, Linha("INUTILIZADA", "102", "Inutilizacao de numero homologado"), "D", false},
        {"rejeitada, já autorizada", TAbaEDoc::NFe, Linha("REJEITADA", "539", "Rejeicao: NF-e ja esta AUTORIZADO"), "P", false},
        {"rejeitada em EPEC", TAbaEDoc::NFe, Linha("REJEITADA", "225", "Rejeicao", kChaveEpec), "P", true},
        {"recebida, autorizado", TAbaEDoc::NFe, Linha("RECEBIDA", "100", "Autorizado o uso"), "P", false},
        {"recebida sem motivo", TAbaEDoc::NFe, Linha("RECEBIDA", "103", "Lote recebido"), "RECEBIDA", false},
        {"inutilizada em EPEC fica a palavra", TAbaEDoc::NFe, Linha("INUTILIZADA", "102", "x", kChaveEpec), "INUTILIZADA", true},
        {"enviada fica a palavra", TAbaEDoc::NFe, Linha("ENVIADA", "", "aguardando"), "ENVIADA", false},
        {"vazia", TAbaEDoc::NFe, Linha("", "", ""), "", false},
        {"duplicidade vence autorizada", TAbaEDoc::NFe, Linha("AUTORIZADA", "204", "Rejeicao: Duplicidade de NF-e"), "P", false},
        {"indevido", TAbaEDoc::NFe, Linha("DENEGADA", "999", "Uso INDEVIDO"), "P", false},
        {"CT-e já autorizado", TAbaEDoc::CTe, Linha("REJEITADA", "1", "Existe CT-e ja autorizado"), "P", false},
        {"lote em processamento", TAbaEDoc::NFe, Linha("ENVIADA", "105", "Lote em processamento"), "P", false},
        {"posterior a data/hora no MDF-e", TAbaEDoc::MDFe, Linha("REJEITADA", "1", "Data posterior a data/hora"), "P", false},
        {"posterior a data/hora fora do MDF-e", TAbaEDoc::NFe, Linha("REJEITADA", "1", "Data posterior a data/hora"), "D", false},
        {"EPEC no texto", TAbaEDoc::NFe, Linha("REJEITADA", "1", "Evento EPEC registrado"), "P", true},
        {"EPEC no texto de outro modelo", TAbaEDoc::NFe,
         Linha("REJEITADA", "1", "Evento EPEC registrado", QStringLiteral("43260311222333000181570010000010011000010010")), "D", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TClienteEDoc cli = Cliente(c.aba);
        const TRetornoManager r = cli.lerRetornoConsulta(c.linha, 77);
        EXPECT_EQ(r.situacao, c.situacao);
        EXPECT_EQ(r.EPEC, c.epec);
        EXPECT_EQ(r.descricaoSituacao, c.situacao.isEmpty() ? QString() : QStringLiteral("desc ") + c.situacao);
        EXPECT_EQ(r.id_documento, 77);
    }
    // The NFS-e tab shows the letter itself.
    EXPECT_EQ(Cliente(TAbaEDoc::NFSe).lerRetornoConsulta(Linha("AUTORIZADA", "100", "ok"), 1).descricaoSituacao, "A");
}

// A downloaded document's file is named after its key or number, kept to ASCII letters and digits:
// nothing in the value can lead the file out of its folder or give it another extension.
TEST(ServicoEDocLeitura, DownloadFileNamesKeepOnlyLettersAndDigits)
{
    const QPair<QString, QString> casos[] = {
        {QStringLiteral("43260311222333000181570010000000071000000071"), QStringLiteral("43260311222333000181570010000000071000000071")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("etcpasswd")},
        {QStringLiteral("C:\\Temp\\x.exe"), QStringLiteral("CTempxexe")},
        {QStringLiteral("MDFe 4226 ção"), QStringLiteral("MDFe4226o")},
    };
    for (const auto &[nome, esperado] : casos)
        EXPECT_EQ(NomeArquivoDocumento(nome, QStringLiteral("CT-e")), esperado) << nome.toStdString();
    EXPECT_EQ(Mensagem([] { NomeArquivoDocumento(QStringLiteral("/.. ."), QStringLiteral("MDF-e")); }),
              QStringLiteral("MDF-e sem chave ou número para o nome do arquivo."));
}

TEST(ServicoEDocLeitura, FieldsOfAQueryLineAndOfItsKey)
{
    const TClienteEDoc cli = Cliente();
    const QString xml = QStringLiteral("<nfeProc versao=\"4.00\"><NFe>a|b</NFe></nfeProc>");
    const TRetornoManager r = cli.lerRetornoConsulta(
        Linha("AUTORIZADA", "100", "Autorizado o uso da NF-e", kChave,
              QStringLiteral("<![CDATA[") + xml + QStringLiteral("]]>")) + QStringLiteral("\r\n"), 5);
    EXPECT_EQ(r.protocolo, "135260000000123");
    EXPECT_EQ(r.chaveAcesso, kChave);
    EXPECT_EQ(r.digitoChaveAcesso, "0");
    EXPECT_EQ(r.formaEmissao, "1");
    EXPECT_EQ(r.modeloDocumento, "55");
    EXPECT_EQ(r.codigoRetorno, "100");
    EXPECT_EQ(r.descricaoRetorno, "Autorizado o uso da NF-e");
    EXPECT_EQ(r.eMailEnviado, "S");
    EXPECT_EQ(r.destinatariosEmail, "cliente@demo.com.br");
    EXPECT_EQ(r.dataCancelamento, "");
    EXPECT_EQ(r.dataAutorizacao, "18/12/2026 10:00:00");
    EXPECT_EQ(r.numero_documento, "1001");
    EXPECT_EQ(r.serie_documento, "1");
    EXPECT_EQ(r.protocoloCancelamento, "");
    EXPECT_EQ(r.xmlDestinatario, xml);  // the delimiter inside the XML does not cut it

    // A CT-e line without field 12: the cancellation protocol takes the rest after field 11.
    const TClienteEDoc cte = Cliente(TAbaEDoc::CTe);
    const TRetornoManager c = cte.lerRetornoConsulta(
        QStringLiteral("p|%1|100|ok|AUTORIZADA|N|||d|55|1").arg(kChave), 1);
    EXPECT_EQ(c.serie_documento, "1");
    EXPECT_EQ(c.protocoloCancelamento, "");
    const TRetornoManager c2 = cte.lerRetornoConsulta(
        QStringLiteral("p|%1|101|ok|CANCELADA|N|||d|55|1|13526 fim").arg(kChave), 1);
    EXPECT_EQ(c2.protocoloCancelamento, "13526 fim");

    // MDF-e: fields 13 and 14 are the closing date and protocol.
    const TRetornoManager m = Cliente(TAbaEDoc::MDFe).lerRetornoConsulta(
        QStringLiteral("p|%1|132|ok|ENCERRADA|N|||d|7|1||19/12/2026 08:00:00|9413").arg(kChave), 1);
    EXPECT_EQ(m.dataEncerramento, "19/12/2026 08:00:00");
    EXPECT_EQ(m.protocoloEncerramento, "9413");
    EXPECT_EQ(m.xmlDestinatario, "");

    // Another delimiter configured for the issuer.
    TClienteEDoc outro = Cliente();
    TParametrosEDoc p;
    p.host = QStringLiteral("h");
    p.porta = QStringLiteral("1");
    p.grupo = p.usuario = p.senha = QStringLiteral("x");
    p.delimitador = QStringLiteral(";;");
    outro.Configura(p);
    EXPECT_EQ(outro.lerRetornoConsulta(QStringLiteral("p;;%1;;100;;ok;;AUTORIZADA").arg(kChave), 1).situacao, "A");
}

TEST(ServicoEDocLeitura, MalformedLinesAndExceptionsBecomeErrors)
{
    const TClienteEDoc cli = Cliente();
    const QString prefixo = QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r");
    EXPECT_EQ(Mensagem([&] { cli.lerRetornoConsulta(QStringLiteral("Falha interna"), 1); }),
              prefixo + QStringLiteral("Resposta fora do formato esperado: Falha interna"));
    // Nothing at all is the service's answer for a key it does not hold: not found, no error.
    for (const QString &vazia : {QString(), QStringLiteral("\r\n"), QStringLiteral("  ")}) {
        const TRetornoManager r = cli.lerRetornoConsulta(vazia, 5);
        EXPECT_TRUE(r.situacao.isEmpty());
        EXPECT_TRUE(r.chaveAcesso.isEmpty());
        EXPECT_TRUE(r.descricaoSituacao.isEmpty());
        EXPECT_EQ(r.id_documento, 5);
    }

    struct Caso {
        QString resposta;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {"EXCEPTION|EspdManNFeException|Falha ao assinar", "EspdManNFeException Falha ao assinar"},
        {"exception|EspdManNFeHandleNotFoundException|Nota|não encontrada", "EspdManNFeHandleNotFoundException Nota|não encontrada"},
        {"Erro: EXCEPTION|Só o nome", "Só o nome "},
        {"EXCEPTION", "EXCEPTION"},  // nothing after it: the answer itself
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.resposta.toStdString());
        EXPECT_TRUE(TClienteEDoc::validaExceptionSemRetornarExcecao(c.resposta));
        EXPECT_EQ(Mensagem([&] { cli.validaException(c.resposta); }), c.mensagem);
    }
    EXPECT_FALSE(TClienteEDoc::validaExceptionSemRetornarExcecao(QStringLiteral("OK|lote recebido")));
    EXPECT_EQ(Mensagem([&] { cli.validaException(QStringLiteral("OK|lote recebido")); }), "<nenhum erro>");

    // The point-of-sale check drops everything up to the second delimiter.
    EXPECT_EQ(Mensagem([&] { cli.validaRejeicao(QStringLiteral("1|539|Rejeição: Duplicidade")); }), "Rejeição: Duplicidade");
    EXPECT_EQ(Mensagem([&] { cli.validaRejeicao(QStringLiteral("1|100|Autorizado")); }), "<nenhum erro>");

    EXPECT_EQ(TClienteEDoc::removeCDATA(QStringLiteral("<![CDATA[<a>x</a>\\\\linedelimiter]]>")), "<a>x</a>");
    EXPECT_EQ(TClienteEDoc::removeCDATA(QStringLiteral("<a>y</a>]]>")), "<a>y</a>");
}

TEST(ServicoEDocLeitura, SendInterpreterAcceptsContingencyAnswersByMode)
{
    const TClienteEDoc cli = Cliente();
    struct Caso {
        const char *modo;
        QString resposta;
        bool aceito;
        const char *codigo;
    };
    const QList<Caso> casos = {
        {"FS-DA", Linha("REGISTRADA", "999", "Registrada em contingencia"), true, "999"},
        {"FS-DA", Linha("REGISTRADA", "998", "Registrada em contingencia"), false, "998"},
        {"CONTINGENCIA", Linha("REGISTRADA", "1", "x"), true, "999"},
        {"DPEC", Linha("REGISTRADA", "124", "DPEC recebido"), true, "124"},
        {"DPEC", Linha("REGISTRADA", "124", "DPEC pendente"), false, "124"},
        {"EPEC", Linha("REGISTRADA", "124", "EPEC enviado"), true, "124"},
        {"EPEC", Linha("REGISTRADA", "124", "EPEC recebido"), true, "124"},
        {"EPEC", Linha("REGISTRADA", "125", "EPEC recebido"), false, "125"},
        {"Normal", Linha("REGISTRADA", "999", "REGISTRADA"), false, "999"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.resposta.toStdString());
        const TRetornoManager r = cli.validaRetornoEnvio(9, kChave, false, QLatin1String(c.modo), c.resposta);
        EXPECT_EQ(r.id_documento, 9);
        EXPECT_EQ(r.codigoRetorno, QLatin1String(c.codigo));
        if (c.aceito) {
            EXPECT_EQ(r.situacao, "P");
            EXPECT_EQ(r.descricaoSituacao, "Processamento");
            EXPECT_EQ(r.descricaoFormaEmissao, QLatin1String(c.modo));
            EXPECT_EQ(r.descricaoRetorno, QString::fromLatin1(c.modo) == QLatin1String("CONTINGENCIA")
                                              ? QStringLiteral("MDFe emitido em Contingência")
                                              : QStringLiteral("NFe emitida em Contingência ") + QLatin1String(c.modo));
        } else {
            EXPECT_EQ(r.situacao, "REGISTRADA");
            EXPECT_EQ(r.descricaoFormaEmissao, "");
        }
        EXPECT_TRUE(r.formaEmissao.isEmpty() && r.modeloDocumento.isEmpty() && r.retorno_completo.isEmpty());
    }
    // EPEC answered 468: the hint after a carriage return.
    const TRetornoManager h = cli.validaRetornoEnvio(1, kChaveEpec, false, QStringLiteral("Normal"),
                                                     Linha("REJEITADA", "468", "Rejeicao: NF-e com Tipo Emissao = 4", kChaveEpec));
    EXPECT_EQ(h.descricaoRetorno, QStringLiteral("Rejeicao: NF-e com Tipo Emissao = 4\rPor Favor Aguarde o Compartilhamento "
                                                 "do Evento EPEC pela Sefaz Nacional e Realize a Trasmissão da NFe Novamente."));
    EXPECT_EQ(Mensagem([&] { cli.validaRetornoEnvio(1, kChave, false, QStringLiteral("Normal"), QStringLiteral("lixo")); }),
              QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r"
                             "Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r"
                             "Resposta fora do formato esperado: lixo"));
}

class ServicoEDocTest : public DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        // The installation's settings of this program only: other programs change theirs.
        static QTemporaryDir pasta;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta.path());
        erp::net::DefinePermiteHttpSemTls(true);
        Local("DELETE FROM erp_nfe.parametros WHERE codigo_empresa = 91");
        Local("DELETE FROM erp_fis.empresa WHERE codigo_empresa = 91");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj) VALUES (91, 'Emitente Teste', '11222333000181')");
    }
    void TearDown() override
    {
        erp::net::DefinePermiteHttpSemTls(false);
        DataBaseTest::TearDown();
    }
    FakeEDocService fake{kCnpj};
};

TEST_F(ServicoEDocTest, SettingsAreCheckedInOrderAndTheCompanyCnpjIsTheDefault)
{
    struct Caso {
        QString colunas;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {"NULL, 1, 'G', 'U', 'S', '|'", "Atenção! Host não configurado!"},
        {"'h', NULL, NULL, 'U', 'S', '|'", "Atenção! Porta não configurada!"},
        {"'h', 1, NULL, NULL, 'S', '|'", "Atenção! Grupo não configurado!"},
        {"'h', 1, 'G', NULL, NULL, NULL", "Atenção! Usuario não configurado!"},
        {"'h', 1, 'G', 'U', NULL, '|'", "Atenção! Senha não configurada!"},
        {"'h', 1, 'G', 'U', 'S', NULL", "Atenção! Delimitador não configurado!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        Local("DELETE FROM erp_nfe.parametros WHERE codigo_empresa = 91");
        Local("INSERT INTO erp_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha, "
              "edoc_delimitador) VALUES (91, " + c.colunas + ")");
        EXPECT_EQ(Mensagem([] { LerParametrosEDoc(91); }), c.mensagem);
    }
    Local("UPDATE erp_nfe.parametros SET edoc_delimitador = '|'");
    EXPECT_EQ(LerParametrosEDoc(91).cnpj, kCnpj);
    EXPECT_EQ(LerParametrosEDoc(91, QStringLiteral("44.555.666/0001-99")).cnpj, "44555666000199");
    EXPECT_EQ(Mensagem([] { LerParametrosEDoc(92); }).left(9), "Atenção! ");

    // Host without a scheme: https; a configured plain address keeps its scheme.
    TClienteEDoc cli;
    TParametrosEDoc p = LerParametrosEDoc(91);
    cli.Configura(p);
    EXPECT_EQ(cli.ServerURL(), "https://h:1");
    p.host = QStringLiteral("http://servidor-edoc");
    cli.Configura(p);
    EXPECT_EQ(cli.ServerURL(), "http://servidor-edoc:1");
    // Refused settings keep the previous ones.
    p.host.clear();
    EXPECT_EQ(Mensagem([&] { cli.Configura(p); }), "Atenção! Host não configurado!");
    EXPECT_EQ(cli.ServerURL(), "http://servidor-edoc:1");
}

TEST_F(ServicoEDocTest, CookieIdentifiesTheIssuerAndPlainHttpNeedsTheSetting)
{
    TClienteEDoc cli;
    cli.Configura(Parametros(fake));
    g_registros.clear();
    qInstallMessageHandler(Registra);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nerp.*=true"));
    const QString status = cli.Get(QStringLiteral("/DizadazAVODoz/nfe/status"));
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(nullptr);
    EXPECT_TRUE(status.contains(QStringLiteral("MODOATUAL=Normal"))) << status.toStdString();

    const auto req = fake.http().last();
    EXPECT_EQ(req.header("Cookie"), QByteArray("DizadazAVODoz=cnpj=11222333000181&grupo=GRUPO-TESTE&usuario=usuario-teste"
                                               "&senha=s3nha-teste;"));
    EXPECT_EQ(req.header("Accept"), "*/*");
    EXPECT_EQ(req.header("Content-Language"), "pt-br");
    EXPECT_EQ(req.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_FALSE(g_registros.isEmpty());
    for (const QString &linha : std::as_const(g_registros)) {
        EXPECT_FALSE(linha.contains(QLatin1String("s3nha-teste"))) << linha.toStdString();
        EXPECT_FALSE(linha.contains(QLatin1String("usuario-teste"))) << linha.toStdString();
    }

    // A wrong password: the service's EXCEPTION becomes the error.
    TParametrosEDoc errado = Parametros(fake);
    errado.senha = QStringLiteral("outra");
    TClienteEDoc intruso;
    intruso.Configura(errado);
    EXPECT_EQ(Mensagem([&] { intruso.validaException(intruso.Get(QStringLiteral("/DizadazAVODoz/nfe/status"))); }),
              "EspdManAutenticacaoException Usuário, senha, grupo ou CNPJ inválidos");

    // Without the installation's permission plain http is refused and nothing is sent.
    erp::net::DefinePermiteHttpSemTls(false);
    const int antes = fake.http().requestCount();
    EXPECT_NE(Mensagem([&] { cli.Get(QStringLiteral("/DizadazAVODoz/nfe/status")); }), "<nenhum erro>");
    EXPECT_EQ(fake.http().requestCount(), antes);
}

TEST_F(ServicoEDocTest, LocalServiceAnswersEachScriptedOutcome)
{
    TClienteEDoc cli;
    cli.Configura(Parametros(fake));
    cli.DefineTempoLimite(2000);
    cli.DescricaoSituacao = [](const QString &s) { return s; };
    const auto documento = [](const QString &chave, int numero) {
        return QStringList{QStringLiteral("INCLUIR"), QStringLiteral("ID_A03=NFe") + chave,
                           QStringLiteral("SERIE_B07=1"), QStringLiteral("NNF_B08=%1").arg(numero),
                           QStringLiteral("EmailDestinatario=a@b.com"), QStringLiteral("SALVAR")};
    };
    const auto envia = [&](const QString &chave, int numero, int lote) {
        QStringList texto{QStringLiteral("NumLote=%1").arg(lote), QStringLiteral("Formato=tx2")};
        texto << documento(chave, numero);
        cli.validaException(cli.Post(QStringLiteral("/DizadazAVODoz/nfe/envia"), {CampoArquivo(texto)}));
        const QString linhas = cli.Get(QStringLiteral("/DizadazAVODoz/nfe/consulta?Campos=nprotenvio,chave,cstat,xmotivo,situacao,"
                                                      "envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,"
                                                      "xmldestinatario&Visao=TspdNFe&Filtro=lote=%1").arg(lote));
        return cli.validaRetornoEnvio(1, chave, false, QStringLiteral("Normal"), linhas.split(QStringLiteral("\r\n")).first());
    };
    struct Caso {
        TDesfecho desfecho;
        QString situacao;
        QString codigo;
    };
    const QList<Caso> casos = {
        {TDesfecho::Autorizada, "A", "100"}, {TDesfecho::Denegada, "G", "302"},
        {TDesfecho::Rejeitada, "D", "225"},  {TDesfecho::Processando, "P", "105"},
        {TDesfecho::Lenta, "A", "100"},
    };
    int n = 0;
    for (const Caso &c : casos) {
        ++n;
        SCOPED_TRACE(n);
        QString chave = kChave;
        chave.replace(25, 9, QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0')));
        fake.servico().DefineDesfecho(c.desfecho);
        fake.servico().DefineAtrasoMs(300);
        const TRetornoManager r = envia(chave, n, 100 + n);
        EXPECT_EQ(r.situacao, c.situacao);
        EXPECT_EQ(r.codigoRetorno, c.codigo);
        EXPECT_EQ(r.chaveAcesso, chave);
        EXPECT_EQ(r.numero_documento, QString::number(n));
        if (c.situacao == QLatin1String("A")) {
            EXPECT_FALSE(r.protocolo.isEmpty());
            EXPECT_TRUE(r.xmlDestinatario.startsWith(QLatin1String("<nfeProc")));
            EXPECT_TRUE(r.xmlDestinatario.endsWith(QLatin1String("</nfeProc>")));
            EXPECT_EQ(r.destinatariosEmail, "a@b.com");
        }
    }
    // Still processing, then resolved by key: the document is read again and is authorised.
    QString pendente = kChave;
    pendente.replace(25, 9, QStringLiteral("000000042"));
    fake.servico().DefineDesfecho(TDesfecho::Processando);
    EXPECT_EQ(envia(pendente, 42, 142).situacao, "P");
    fake.servico().DefineDesfecho(TDesfecho::Autorizada);
    cli.validaException(cli.Post(QStringLiteral("/DizadazAVODoz/nfe/resolve"), {QStringLiteral("chaveNota=") + CodificaURL(pendente)}));
    const TRetornoManager resolvido = cli.validaRetornoEnvio(4, pendente, true, QStringLiteral("Normal"), QString());
    EXPECT_EQ(resolvido.situacao, "A");
    EXPECT_EQ(resolvido.id_documento, 4);
    EXPECT_EQ(fake.http().last().query, QStringLiteral("limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,"
                                                       "dtCancelamento,dtAutorizacao,numero,serie,nprotcanc&Filtro=chave=")
                                            + pendente);
    EXPECT_EQ(fake.servico().Documento(pendente)->resolucoes, 1);

    // An unknown key, an EXCEPTION, a malformed line, no answer and a too slow answer.
    EXPECT_EQ(Mensagem([&] { cli.validaException(cli.Post(QStringLiteral("/DizadazAVODoz/nfe/resolve"), {QStringLiteral("chaveNota=1")})); }),
              "EspdManNFeHandleNotFoundException Documento não encontrado: 1");
    QString outra = kChave;
    outra.replace(25, 9, QStringLiteral("000000050"));
    fake.servico().DefineDesfecho(TDesfecho::Excecao);
    EXPECT_EQ(Mensagem([&] { envia(outra, 50, 150); }), "EspdManNFeException Falha ao assinar o documento " + outra);
    EXPECT_FALSE(fake.servico().Documento(outra).has_value());
    fake.servico().DefineDesfecho(TDesfecho::LinhaMalformada);
    EXPECT_TRUE(Mensagem([&] { envia(outra, 50, 151); }).endsWith(QLatin1String("Resposta fora do formato esperado: Falha interna do "
                                                                                 "Manager eDoc ao montar a resposta")));
    fake.servico().DefineDesfecho(TDesfecho::SemResposta);
    const int enviosAntes = fake.servico().QuantidadeEnvios();
    EXPECT_TRUE(Mensagem([&] { envia(outra, 50, 152); }).contains(QStringLiteral("Conexão encerrada sem resposta")));
    EXPECT_EQ(fake.servico().QuantidadeEnvios(), enviosAntes + 1);  // the batch went out once
    fake.servico().DefineDesfecho(TDesfecho::Lenta);
    fake.servico().DefineAtrasoMs(2500);
    EXPECT_TRUE(Mensagem([&] { envia(outra, 50, 153); }).startsWith(QLatin1String("Tempo de espera esgotado")));
}

TEST_F(ServicoEDocTest, LocalServiceAnswersThePathsOfTheApi)
{
    TClienteEDoc cli;
    cli.Configura(Parametros(fake));
    cli.DefineTempoLimite(5000);
    cli.DescricaoSituacao = [](const QString &s) { return s; };
    // Two authorised documents: an NF-e and a CT-e (kept by their keys).
    const QString cte = QStringLiteral("43260311222333000181570010000000071000000071");
    cli.validaException(cli.Post(QStringLiteral("/DizadazAVODoz/nfe/envia"),
                                 {CampoArquivo({QStringLiteral("NumLote=7"), QStringLiteral("Formato=tx2"), QStringLiteral("INCLUIR"),
                                                QStringLiteral("ID_A03=NFe") + kChave, QStringLiteral("NNF_B08=1001"),
                                                QStringLiteral("SERIE_B07=1"), QStringLiteral("SALVAR")})}));
    cli.validaException(cli.Post(QStringLiteral("/DizadazAVODoz/cte/envia"),
                                 {CampoArquivo({QStringLiteral("Formato=tx2"), QStringLiteral("incluirCTe"),
                                                QStringLiteral("Id=CTe") + cte, QStringLiteral("salvarCTe")})}));
    struct Caso {
        QByteArray metodo;
        QString caminho;
        QStringList corpo;
        QString resposta;  // the answer, or its beginning when it ends with "*"
    };
    const QString base = fake.baseUrl();
    const QList<Caso> casos = {
        {"GET", "/DizadazAVODoz/nfe/consulta?limite=1&Campos=nprotenvio,chave,situacao,nnf,serie&Visao=TspdNFe&Filtro=chave=" + kChave,
         {}, "1352600*"},
        {"GET", "/DizadazAVODoz/nfe/consulta?&Campos=chave,situacao&Visao=TspdNFe&Filtro=chave=" + kChave + "+and+situacao=AUTORIZADA",
         {}, kChave + "|AUTORIZADA"},
        {"GET", "/DizadazAVODoz/nfe/consulta?Campos=chave,situacao&Filtro=lote=8", {}, ""},
        {"GET", "/DizadazAVODoz/cte/consulta?limite=1&Campos=chave,cstat,nct,serie&Filtro=chave=" + cte, {}, cte + "|100|7|1"},
        {"GET", "/DizadazAVODoz/nfe/xml?ChaveNota=" + kChave, {}, "<nfeProc*"},
        {"GET", "/DizadazAVODoz/nfe/imprime?ChaveNota=" + kChave + "&Url=1&ModoImpressao=PDF", {}, base + "/arquivos/" + kChave + ".pdf"},
        {"GET", "/arquivos/" + kChave + ".pdf", {}, "%PDF-1.4*"},
        {"GET", "/DizadazAVODoz/nfe/modo?GetConfig=1", {}, "NumeroAutomatico=0\r\nMODOOPERACAO=NORMAL\r\nAMBIENTE=2"},
        {"GET", "/DizadazAVODoz/cte/modo?getconfig", {}, "NumeroAutomatico=0*"},
        {"GET", "/DizadazAVODoz/nfe/modo?Modo=FSDA", {}, "OK|Modo de emissão alterado para FSDA"},
        {"GET", "/DizadazAVODoz/nfe/status", {}, "AMBIENTE=Homologação|MODOATUAL=FSDA|*"},
        {"GET", "/DizadazAVODoz/nfe/modo?Modo=Normal", {}, "OK|Modo de emissão alterado para Normal"},
        {"GET", "/DizadazAVODoz/nfe/modo?Modo=Turbo", {}, "EXCEPTION|EspdManException|Modo inválido: Turbo"},
        {"GET", "/DizadazAVODoz/nfe/modo?ImprimirUnidadeTributada=1", {}, "OK|ImprimirUnidadeTributada=1"},
        {"GET", "/DizadazAVODoz/nfe/modo?GETVENCIMENTOCERTIFICADO&Grupo=G&CNPJ=" + kCnpj, {}, "*"},
        {"POST", "/DizadazAVODoz/nfe/email", {CodificaURL("EmailDestinatario=a@b.com\r\nChaveNota=" + kChave + "\r\nAssunto=NF-e")},
         "OK,E-mail enviado para a@b.com"},
        {"POST", "/DizadazAVODoz/nfe/cancela", {"ChaveNota=" + kChave + "&Justificativa=curta", "CNPJ=" + kCnpj},
         "EXCEPTION|EspdManNFeException|Rejeicao: Justificativa deve ter no minimo 15 caracteres"},
        {"POST", "/DizadazAVODoz/nfe/cancela",
         {"ChaveNota=" + kChave + "&Justificativa=" + CodificaURL("Pedido cancelado pelo cliente & devolvido"), "CNPJ=" + kCnpj},
         "1352600*"},
        {"GET", "/DizadazAVODoz/nfe/consulta?limite=1&Campos=situacao,nprotcanc&Visao=TspdNFe&Filtro=chave=" + kChave, {}, "CANCELADA|1352600*"},
        {"GET", "/DizadazAVODoz/nfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdNFe&Filtro=chave=" + kChave, {},
         "<![CDATA[<procCancNFe*"},
        {"POST", "/DizadazAVODoz/nfe/inutiliza", {"Grupo=G", "CNPJ=" + kCnpj, "Ano=26", "Serie=1", "NFIni=5", "NFFin=5",
                                                   "Justificativa=" + CodificaURL("Numero pulado na emissao")}, "1352600*"},
        {"POST", "/DizadazAVODoz/nfe/descarta", {"chaveNota=" + kChave}, "OK|Documento descartado"},
        {"GET", "/DizadazAVODoz/nfe/consulta?limite=1&Campos=chave&Filtro=chave=" + kChave, {}, ""},
        {"POST", "/DizadazAVODoz/nfe/descarta", {"chaveNota=" + kChave}, "EXCEPTION|EspdManNFeHandleNotFoundException*"},
        {"POST", "/DizadazAVODoz/nfse/envia", {"arquivo="}, "EXCEPTION|EspdManNFeException|Nenhum documento no lote"},
        {"GET", "/DizadazAVODoz/nfse/consulta?Campos=nprotocolo,idintegracao&visao=TspdNFSe&Filtro=handle=9", {},
         "NENHUM REGISTRO ENCONTRADO"},
        {"GET", "/DizadazAVODoz/nfce/consultaoffline?consulta=sat&filtro=idintegracao=1", {}, "Nenhum registro foi encontrado"},
        {"GET", "/DizadazAVODoz/nfe/naoexiste", {}, "Not Found"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.metodo + " " + c.caminho).toStdString());
        QString r;
        try {
            r = c.metodo == "GET" ? cli.Get(c.caminho) : cli.Post(c.caminho, c.corpo);
        } catch (const Exception &e) {
            r = e.Message().section(QStringLiteral(": "), -1);  // an HTTP status: the body the service sent
        }
        if (c.resposta.endsWith(QLatin1Char('*')))
            EXPECT_TRUE(r.startsWith(c.resposta.chopped(1))) << r.toStdString();
        else
            EXPECT_EQ(r, c.resposta);
    }
    // Three sends reached the service: the NF-e, the CT-e and the empty NFS-e batch.
    EXPECT_EQ(fake.servico().QuantidadeEnvios(), 3);
}
