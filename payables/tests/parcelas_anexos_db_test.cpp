// Instalment generation and attachment opening against the database.
#include "AnexosTitulo.h"
#include "DataBaseFixture.h"
#include "Exceptions.h"
#include "ParcelasTitulo.h"
#include "U_ERP_Arquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class ParcelasDb : public DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        // the generation commits its own transaction: start every test from empty tables
        Local("TRUNCATE erp_fin.titulo_pagar, erp_fin.custo_titulo_pagar, erp_fin.titulo_pagar_anexos, "
              "erp_mat.nota_entrada, erp_fin.especie_titulo, erp_mat.fornecedor, erp_fis.empresa");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Empresa')");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social) VALUES (10, 'Fornecedor')");
        Local("INSERT INTO erp_fin.especie_titulo VALUES (1, 'DUP', 'Duplicata')");
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, "
              "nota_entrada, valor_total) VALUES (500, 1, 10, 77, 1000)");
    }
    void Titulo(const QString &valor, qint64 nota = 500, const QString &numero = "NF77-1")
    {
        Local(QString("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, "
                      "numero_titulo, valor, origem, sequencial_especie_titulo, sequencial_nota_entrada, data_emissao, "
                      "data_vencimento_original, data_vencimento, multa) VALUES (900, 1, 10, '%1', %2, 'M', 1, %3, "
                      "'2026-01-02', '2026-02-01', '2026-02-01', 5)")
                  .arg(numero, valor, nota ? QString::number(nota) : "NULL"));
        Local("INSERT INTO erp_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, "
              "codigo_objeto_custo, valor, origem) VALUES (nextval('erp_fin.sq_custo_titulo_pagar'), 900, 31, 150, 'M'), "
              "(nextval('erp_fin.sq_custo_titulo_pagar'), 900, 32, 100, 'M')");
    }
    PedidoParcelas Pedido(int n)
    {
        PedidoParcelas p;
        p.Titulo = 900;
        p.Quantidade = n;
        p.Modo = ModoVencimento::ProjecaoDias;
        p.DataInicial = QDate(2026, 2, 1);
        p.PrazoDias = 30;
        return p;
    }
    QString Linhas(const QString &sql)
    {
        return Local(QString("SELECT string_agg(l, ' | ' ORDER BY l) FROM (%1) x(l)").arg(sql)).toString();
    }
    QString Estado()
    {
        return Linhas("SELECT concat_ws(';', numero_titulo, valor, data_vencimento::date, origem, multa) "
                      "FROM erp_fin.titulo_pagar") +
               " # " + Linhas("SELECT concat_ws(';', sequencial_titulo_pagar, codigo_objeto_custo, valor) "
                              "FROM erp_fin.custo_titulo_pagar");
    }
};

}  // namespace

TEST_F(ParcelasDb, PlainGenerationNumbersDatesValuesAndScaledCosts)
{
    Titulo("250");
    const QList<qint64> chaves = GeraParcelas(Pedido(3));
    ASSERT_EQ(chaves.size(), 3);
    EXPECT_EQ(Linhas("SELECT concat_ws(';', numero_titulo, valor, data_vencimento_original::date, data_vencimento::date, "
                     "origem, multa, codigo_empresa, codigo_fornecedor) FROM erp_fin.titulo_pagar "
                     "WHERE sequencial_titulo_pagar <> 900"),
              "NF77-2;250.00;2026-03-03;2026-03-03;M;5.00;1;10 | NF77-3;250.00;2026-04-02;2026-04-02;M;5.00;1;10 | "
              "NF77-4;250.00;2026-05-02;2026-05-02;M;5.00;1;10");
    EXPECT_EQ(Local("SELECT string_agg(c.codigo_objeto_custo || '=' || c.valor, ',' ORDER BY t.numero_titulo, "
                    "c.codigo_objeto_custo) FROM erp_fin.custo_titulo_pagar c JOIN erp_fin.titulo_pagar t "
                    "USING (sequencial_titulo_pagar) WHERE t.sequencial_titulo_pagar <> 900").toString(),
              "31=150.00,32=100.00,31=150.00,32=100.00,31=150.00,32=100.00");
}

TEST_F(ParcelasDb, LastInstalmentTakesWhatTheInvoiceStillMissesAndCostsFollowIt)
{
    Titulo("300");
    GeraParcelas(Pedido(3));
    EXPECT_EQ(Linhas("SELECT numero_titulo || '=' || valor FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar <> 900"),
              "NF77-2=300.00 | NF77-3=300.00 | NF77-4=100.00");
    EXPECT_EQ(Linhas("SELECT c.codigo_objeto_custo || '=' || c.valor FROM erp_fin.custo_titulo_pagar c JOIN "
                     "erp_fin.titulo_pagar t USING (sequencial_titulo_pagar) WHERE t.numero_titulo = 'NF77-4'"),
              "31=60.00 | 32=40.00");
}

TEST_F(ParcelasDb, RefusalsAndFailuresLeaveTheDatabaseAsBefore)
{
    Titulo("400");
    const QString antes = Estado();
    try {
        GeraParcelas(Pedido(3));
        ADD_FAILURE() << "instalments beyond the invoice total were generated";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains("Nenhuma parcela foi gerada")) << e.Message().toStdString();
    }
    EXPECT_EQ(Estado(), antes);

    // a failure after the second instalment undoes the first two
    Local("UPDATE erp_fin.titulo_pagar SET valor = 250");
    const QString antes2 = Estado();
    EXPECT_THROW(GeraParcelas(Pedido(3), [](int i) { if (i == 2) throw EDatabaseError("falha simulada"); }),
                 EDatabaseError);
    EXPECT_EQ(Estado(), antes2);

    // a second run stops at a number already used, and adds nothing
    GeraParcelas(Pedido(1));
    const QString depois = Estado();
    try {
        GeraParcelas(Pedido(1));
        ADD_FAILURE() << "a number already used was accepted";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith("Operação não permitida! Já existe um título a pagar")) << e.Message().toStdString();
    }
    EXPECT_EQ(Estado(), depois);
}

TEST_F(ParcelasDb, ForecastAndContractModes)
{
    Titulo("300", 0, "CT-1");
    PedidoParcelas p = Pedido(0);
    p.Contrato = true;
    p.ValorContrato = Currency::fromCents(100000);
    p.Modo = ModoVencimento::DiaFixo;
    p.DataInicial = QDate(2026, 1, 31);
    GeraParcelas(p);
    EXPECT_EQ(Linhas("SELECT concat_ws(';', numero_titulo, valor, data_vencimento::date, origem) FROM erp_fin.titulo_pagar "
                     "WHERE sequencial_titulo_pagar <> 900"),
              "CT-2;300.00;2026-02-28;M | CT-3;400.00;2026-03-31;M");

    PedidoParcelas f = Pedido(1);
    f.Previsao = true;
    EXPECT_THROW(GeraParcelas(f), Exception);
    f.EmpresaLocal = 1;
    f.Emissao = QDate(2026, 6, 1);
    f.Modo = ModoVencimento::DataFixa;
    Local("UPDATE erp_fin.titulo_pagar SET numero_titulo = 'PV-7' WHERE sequencial_titulo_pagar = 900");
    GeraParcelas(f);
    EXPECT_EQ(Linhas("SELECT concat_ws(';', valor, origem, data_emissao::date, codigo_empresa_local, data_vencimento::date) "
                     "FROM erp_fin.titulo_pagar WHERE numero_titulo = 'PV-8'"),
              "300.00;P;2026-06-01;1;2026-02-01");
}

namespace {
class LauncherDeTeste : public erp::DocumentLauncher {
public:
    bool Open(const QString &path) override { abertos << path; return true; }
    bool Print(const QString &) override { return false; }
    QStringList abertos;
};
}  // namespace

TEST(AnexoNome, SafeBaseNames)
{
    const struct { const char *armazenado, *seguro; } casos[] = {
        {"nota.pdf", "nota.pdf"},
        {"../../etc/passwd", "passwd"},
        {"..\\..\\Windows\\win.ini", "win.ini"},
        {"/tmp/pasta/boleto.pdf", "boleto.pdf"},
        {"a;rm -rf ~.txt", "a_rm -rf _.txt"},
        {"$(touch x).pdf", "__touch x_.pdf"},
        {"..", "anexo"},
        {"", "anexo"},
        {".bashrc", "bashrc"},
        {"-rf", "rf"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(NomeAnexoSeguro(c.armazenado), c.seguro) << c.armazenado;
    EXPECT_LE(NomeAnexoSeguro(QString(300, 'x') + ".pdf").size(), 120);
    EXPECT_TRUE(NomeAnexoSeguro(QString(300, 'x') + ".pdf").endsWith(".pdf"));
}

TEST_F(ParcelasDb, AttachmentOpensOnlyInsideItsOwnTemporaryFolder)
{
    LauncherDeTeste launcher;
    erp::DocumentLauncher *anterior = erp::SetDocumentLauncher(&launcher);
    const QStringList nomes = {"../../x-anexo-fora.txt", "/tmp/x-anexo-fora.txt", "x;touch x-anexo-fora.txt",
                               "nota.pdf", "nota.pdf"};
    for (int i = 0; i < nomes.size(); ++i) {
        QSqlQuery q(conexao);
        q.prepare("INSERT INTO erp_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, sequencial_titulo_pagar, descricao, "
                  "nome_arquivo, arquivo) VALUES (?, 900, 'd', ?, ?)");
        q.addBindValue(i + 1);
        q.addBindValue(nomes[i]);
        q.addBindValue(QByteArray("conteudo ") + QByteArray::number(i));
        ASSERT_TRUE(q.exec());
    }
    QStringList pastas;
    for (int i = 0; i < nomes.size(); ++i) {
        const QString caminho = AbreAnexo(i + 1);
        const QFileInfo info(caminho);
        EXPECT_TRUE(info.absolutePath().startsWith(QDir::temp().filePath("erp-anexo-"))) << caminho.toStdString();
        EXPECT_FALSE(info.fileName().contains('/'));
        EXPECT_FALSE(info.fileName().contains(';'));
        EXPECT_EQ(QFileInfo(info.absolutePath()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("conteudo ") + QByteArray::number(i));
        pastas << info.absolutePath();
    }
    EXPECT_EQ(launcher.abertos.size(), nomes.size());
    EXPECT_EQ(QSet<QString>(pastas.begin(), pastas.end()).size(), nomes.size()) << "each opening has its own folder";
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath("x-anexo-fora.txt")));
    EXPECT_FALSE(QFile::exists("/tmp/x-anexo-fora.txt"));
    EXPECT_EQ(AbreAnexo(999), QString());
    erp::SetDocumentLauncher(anterior);
}
