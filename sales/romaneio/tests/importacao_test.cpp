// The two file imports of the load-list closing against the database: the boxing line's weight
// files (".EXP") and the export warehouse's return file. Each reads and checks every line first:
// a malformed line, an empty file or a file that is not text names file, line and field and
// leaves nothing written; a good file is written whole.
#include "Buttons.h"
#include "ComCtrls.h"
#include "StdCtrls.h"
#include "Exceptions.h"
#include "RomaneioFixture.h"
#include "U_ArquivosRomaneio.h"
#include "U_Faturamento_Detalhe_Romaneio.h"
#include "U_PesquisaGlobal5.h"

#include <QFile>
#include <QSettings>
#include <QStringEncoder>

using namespace erp::test;
using namespace romaneio;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// A weight-file line with every field at its position.
QString LinhaPeso(int pedido, const QString &caixa1, const QString &caixa2, const QString &codigo, const QString &peso,
                  const QString &embalagem = QStringLiteral("0000,50"), const QString &qtde = QStringLiteral("001"),
                  const QString &data = QStringLiteral("20261217"), const QString &hora = QStringLiteral("0930"))
{
    QString l(75, ' ');
    auto poe = [&](int pos, const QString &v) { l.replace(pos - 1, v.size(), v); };
    poe(1, QStringLiteral("%1").arg(pedido, 6, 10, QLatin1Char('0')));
    poe(8, caixa1);
    poe(17, caixa2);
    poe(29, codigo);
    poe(39, peso);
    poe(48, embalagem);
    poe(56, qtde);
    poe(63, data);
    poe(72, hora);
    return l;
}

class ImportacaoTest : public romaneio::test::RomaneioTest {
protected:
    void SetUp() override
    {
        RomaneioTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
    }
    void Grava(const QString &nome, const QByteArray &conteudo)
    {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    void Grava(const QString &nome, const QStringList &linhas) { Grava(nome, (linhas.join("\r\n") + "\r\n").toUtf8()); }
    // Runs the weight import; the refusal's text, empty when it went through.
    QString ImportaPesos(int *gravados = nullptr)
    {
        try {
            const int n = ImportaPesosRomaneio(500, pasta.path());
            if (gravados)
                *gravados = n;
            return {};
        } catch (const ArquivoInvalido &e) {
            return e.Erro().Mensagem();
        }
    }
    QTemporaryDir pasta;
};

}  // namespace

// ---- weight files ---------------------------------------------------------------------------------

TEST(ArquivoPesos, BoxNumberAndBatchKeyFromTheLine)
{
    QList<CaixaPeso> caixas;
    ErroArquivo erro;
    const QString sem = LinhaPeso(123, "00000000", "000", "1234", "0012,345");
    const QString com = LinhaPeso(123, "12345678", "001", "77", "0001,500", "0000,25", "003", "20261201", "2359");
    ASSERT_TRUE(LeArquivoPesos("000123.EXP", (sem + "\n" + com + "\n").toUtf8(), caixas, erro)) << erro.Mensagem().toStdString();
    ASSERT_EQ(caixas.size(), 2);
    EXPECT_EQ(caixas[0].numeroCaixa, "91234001234") << "9, the code as 0000, the first six digits of the weight in grams";
    EXPECT_EQ(caixas[0].idLote, "91234001234" "000000000" "1234" "0012" "345" "0" "261217");
    EXPECT_DOUBLE_EQ(caixas[0].peso, 12.345);
    EXPECT_DOUBLE_EQ(caixas[0].pesoEmbalagem, 0.5);
    EXPECT_EQ(caixas[1].numeroCaixa, "12345678001");
    EXPECT_EQ(caixas[1].idLote, "12345678001" "000000000" "77" "0001" "500" "0" "261201");
    EXPECT_EQ(caixas[1].quantidade, 3);
    EXPECT_EQ(caixas[1].dataProducao, QDateTime(QDate(2026, 12, 1), QTime(23, 59)));
}

TEST_F(ImportacaoTest, GoodFilesWriteEveryBoxAndShipTheItemsFromTheirBatches)
{
    Grava("000123.EXP", {LinhaPeso(123, "00000000", "000", "1234", "0010,000"), LinhaPeso(123, "00000001", "002", "1234", "0010,500"),
                         LinhaPeso(123, "00000001", "003", "77", "0025,250", "0000,50", "002")});
    Grava("000124.EXP", {LinhaPeso(124, "00000009", "001", "1234", "0009,900")});
    int gravados = 0;
    EXPECT_EQ(ImportaPesos(&gravados), "");
    EXPECT_EQ(gravados, 4);
    EXPECT_EQ(Conta("erp_ven.item_pedido_lote"), 4);
    EXPECT_EQ(sql("SELECT quantidade_peso::text || '/' || quantidade_expedido::text FROM erp_ven.item_pedido"
                  " WHERE sequencial_item_pedido = 1231").toString(), "20.5/2");
    EXPECT_EQ(sql("SELECT quantidade_peso::text FROM erp_ven.item_pedido WHERE sequencial_item_pedido = 1232").toString(), "25.25");
    EXPECT_EQ(Conta("erp_ven.item_pedido WHERE expedido = 1"), 3);
    EXPECT_EQ(sql("SELECT numero_caixa || ' ' || sequencial_produto || ' ' || to_char(data_producao, 'YYYY-MM-DD HH24:MI')"
                  " FROM erp_ven.item_pedido_lote WHERE peso = 9.9").toString(),
              "00000009001 1 2026-12-17 09:30");
    EXPECT_EQ(Conta("erp_ven.item_pedido_lote WHERE data_movimentacao IS NULL"), 0);
}

TEST_F(ImportacaoTest, RefusedFilesNameFileLineAndFieldAndWriteNothing)
{
    const QString boa = LinhaPeso(123, "00000001", "001", "1234", "0010,000");
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    struct Caso {
        const char *nome;
        QByteArray arquivo124;  // the second order's file; the first one is good
        QString mensagem;
    };
    const QList<Caso> casos = {
        {"malformed weight in the middle",
         (LinhaPeso(124, "00000001", "001", "1234", "0009,900") + "\r\n" + LinhaPeso(124, "00000001", "002", "1234", "00a9,900")
          + "\r\n" + LinhaPeso(124, "00000001", "003", "1234", "0009,900") + "\r\n").toUtf8(),
         U("Arquivo: (000124.EXP) linha 2, campo Peso Líquido: valor inválido \"00a9,900\"")},
        {"impossible production date", (LinhaPeso(124, "00000001", "001", "1234", "0009,900", "0000,50", "001", "20261331") + "\n").toUtf8(),
         U("Arquivo: (000124.EXP) linha 1, campo Data Produção: valor inválido \"20261331 0930\"")},
        {"product not on the order", (LinhaPeso(124, "00000001", "001", "77", "0009,900") + "\n").toUtf8(),
         U("Arquivo: (000124.EXP) linha 1, campo Produto: produto 77 não consta no pedido 124")},
        {"empty file", QByteArray(), U("Arquivo: (000124.EXP) vazio!")},
        {"wrong encoding (UTF-16)", QByteArray(utf16.encode(LinhaPeso(124, "00000001", "001", "1234", "0009,900"))),
         U("Arquivo: (000124.EXP) linha 1: codificação inválida (o arquivo não é texto)")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Grava("000123.EXP", {boa});
        Grava("000124.EXP", c.arquivo124);
        EXPECT_EQ(ImportaPesos(), c.mensagem);
        EXPECT_EQ(Conta("erp_ven.item_pedido_lote"), 0) << "not even the good first file is written";
        EXPECT_EQ(Conta("erp_ven.item_pedido WHERE expedido = 1 OR quantidade_peso IS NOT NULL"), 0);
    }
}

TEST_F(ImportacaoTest, MissingFileOfTheSecondOrderIsNamedOnTheScreenAndNothingIsWritten)
{
    Grava("000123.EXP", {LinhaPeso(123, "00000001", "001", "1234", "0010,000")});
    QSettings(QStringLiteral("Brumalis"), QStringLiteral("ERP")).setValue(QStringLiteral("Romaneio/PastaArquivoPesos"), pasta.path());
    AbreDesk();
    dialogs.expectModal<TF_Faturamento_Detalhe_Romaneio>([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_TRUE(f.CheckBox1->Visible());
        EXPECT_FALSE(f.b_ImportaPesos->Enabled()) << "enabled by ticking the switch";
        f.CheckBox1->SetChecked(true);
        dialogs.expectMessage(U("Arquivo: (000124.EXP) para importação não Encontrado!!!"));
        click("b_ImportaPesos");
        EXPECT_EQ(f.Label3->Caption(), "Erro na Busca de Arquivos...");
        // With the file there, the import runs from the screen and the grid shows the weights.
        Grava("000124.EXP", {LinhaPeso(124, "00000009", "001", "1234", "0009,900")});
        click("b_ImportaPesos");
        EXPECT_EQ(f.Label3->Caption(), "");
        f.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 1241);
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido->FieldByName("QUANTIDADE_PESO")->AsFloat(), 9.9);
        click("B_Sair");
    });
    auto *f = CreateForm<TF_Faturamento_Detalhe_Romaneio>(Application);
    f->AlteraRegistro(desk.Q_Romaneio);
    f->Free();
    QSettings(QStringLiteral("Brumalis"), QStringLiteral("ERP")).remove(QStringLiteral("Romaneio/PastaArquivoPesos"));
    EXPECT_EQ(Conta("erp_ven.item_pedido_lote"), 2);
}

// ---- warehouse return files ------------------------------------------------------------------------

namespace {

class RetornoTest : public ImportacaoTest {
protected:
    void SetUp() override
    {
        ImportacaoTest::SetUp();
        sql("UPDATE erp_ven.romaneio SET local_expedicao = 'A', id_armazem_exportacao = 7 WHERE sequencial_romaneio = 500;"
            "INSERT INTO erp_ven.armazem_exportacao VALUES (7, 'Armazém Porto', NULL, 70), (8, 'Sem layout', NULL, NULL);"
            "INSERT INTO erp_ven.layout_imp_registro VALUES (1, 70, 'Retorno');"
            "INSERT INTO erp_ven.layout_imp_campo VALUES (1, 1, 'SEQUENCIAL_PEDIDO', 1, 6), (2, 1, 'CODIGO_PRODUTO', 7, 4),"
            " (3, 1, 'QUANTIDADE', 11, 5), (4, 1, 'PESO', 16, 8), (5, 1, 'CODIGO_BARRA', 24, 10)");
    }
    static QString Linha(const char *pedido, const char *produto, const char *qtde, const char *peso, const char *barra = "BAR")
    {
        return QStringLiteral("%1%2%3%4%5").arg(QLatin1String(pedido), -6).arg(QLatin1String(produto), -4)
            .arg(QLatin1String(qtde), -5).arg(QLatin1String(peso), -8).arg(QLatin1String(barra), -10);
    }
    QString Importa(const QByteArray &conteudo, ResultadoRetorno *r = nullptr, qint64 armazem = 7)
    {
        try {
            const ResultadoRetorno x = ImportaRetornoArmazem(500, "/tmp/retorno.txt", conteudo, LayoutRetornoArmazem(armazem));
            if (r)
                *r = x;
            return {};
        } catch (const ArquivoInvalido &e) {
            return e.Erro().Mensagem();
        }
    }
    bool Armazenado() { return !sql("SELECT arquivo_importado FROM erp_ven.romaneio WHERE sequencial_romaneio = 500").isNull(); }
};

}  // namespace

TEST_F(RetornoTest, GoodFileIsStoredCheckedAndApplied)
{
    const QByteArray arquivo = (Linha("123", "1234", "4", "40.5") + "\n" + Linha("123", "1234", "6", "60.25") + "\n"
                                + Linha("124", "1234", "5", "49.9") + "\n").toUtf8();
    ResultadoRetorno r;
    EXPECT_EQ(Importa(arquivo, &r), "");
    EXPECT_EQ(r.linhas, 3);
    EXPECT_TRUE(r.aplicado);
    EXPECT_EQ(r.obrigatorias, 0);
    EXPECT_EQ(sql("SELECT encode(arquivo_importado, 'escape') FROM erp_ven.romaneio WHERE sequencial_romaneio = 500").toString(),
              QString::fromUtf8(arquivo));
    EXPECT_EQ(Conta("erp_ven.temp_remessa_armazenagem"), 3);
    EXPECT_EQ(sql("SELECT quantidade_expedido::text || '/' || quantidade_peso::text FROM erp_ven.item_pedido"
                  " WHERE sequencial_item_pedido = 1231").toString(), "10/100.75");
    DesfazImportacaoRetorno(500);
    EXPECT_FALSE(Armazenado());
    EXPECT_EQ(Conta("erp_ven.item_pedido WHERE quantidade_expedido IS NOT NULL"), 0);
}

TEST_F(RetornoTest, RefusedFilesWriteNothing)
{
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QList<std::pair<QByteArray, QString>> casos = {
        {(Linha("123", "1234", "4", "40.5") + "\n" + Linha("123", "1234", "6", "60,25") + "\n" + Linha("124", "1234", "5", "49.9")).toUtf8(),
         U("Arquivo: (retorno.txt) linha 2, campo PESO: valor inválido \"60,25\"")},
        {(Linha("12X", "1234", "4", "40.5") + "\n").toUtf8(), U("Arquivo: (retorno.txt) linha 1, campo SEQUENCIAL_PEDIDO: valor inválido \"12X\"")},
        {QByteArray("\r\n"), U("Arquivo: (retorno.txt) vazio!")},
        {QByteArray(utf16.encode(Linha("123", "1234", "4", "40.5"))), U("Arquivo: (retorno.txt) linha 1: codificação inválida (o arquivo não é texto)")},
    };
    for (const auto &[arquivo, mensagem] : casos) {
        SCOPED_TRACE(mensagem.toStdString());
        EXPECT_EQ(Importa(arquivo), mensagem);
        EXPECT_FALSE(Armazenado());
        EXPECT_EQ(Conta("erp_ven.temp_remessa_armazenagem"), 0);
        EXPECT_EQ(Conta("erp_ven.romaneio_divergencia"), 0);
    }
}

TEST_F(RetornoTest, LayoutWithoutQuantityCountsOnePerLine)
{
    sql("DELETE FROM erp_ven.layout_imp_campo WHERE nome = 'QUANTIDADE'");
    EXPECT_EQ(Importa((Linha("124", "1234", "", "10") + "\n" + Linha("124", "1234", "", "11") + "\n").toUtf8()), "");
    EXPECT_EQ(sql("SELECT string_agg(quantidade::text, ',') FROM erp_ven.temp_remessa_armazenagem").toString(), "1,1");
    EXPECT_EQ(sql("SELECT quantidade_expedido::text FROM erp_ven.item_pedido WHERE sequencial_item_pedido = 1241").toString(), "2");
}

TEST_F(RetornoTest, ScreenImportsShowsInconsistenciesAndUndoes)
{
    sql("UPDATE erp_ven.romaneio SET sequencial_nota_entrada = 900 WHERE sequencial_romaneio = 500;"
        "DELETE FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 900;"
        "INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, data_emissao) VALUES (900, 4321, '2026-12-15')");
    Grava("bom.txt", {Linha("123", "1234", "10", "100")});
    Grava("fora.txt", {Linha("123", "1234", "10", "100"), Linha("999", "1234", "1", "1")});
    AbreDesk();
    dialogs.expectModal<TF_Faturamento_Detalhe_Romaneio>([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_TRUE(f.TabExpedicaoArmazem->TabVisible());
        EXPECT_EQ(f.B_importar->Caption(), "&Importar");
        f.PageControl1->SetActivePage(f.TabExpedicaoArmazem);
        f.DBEditNotaRetornoExit(nullptr);
        EXPECT_EQ(desk.Q_Romaneio->FieldByName("NOTA_ENTRADA")->AsInteger(), 4321);
        EXPECT_EQ(desk.Q_Romaneio->FieldByName("DATA_EMISSAO")->AsVariant().toDate(), QDate(2026, 12, 15));
        dialogs.expectFileDialogCancel();
        click("B_importar");
        EXPECT_FALSE(Armazenado()) << "cancelling the file dialog writes nothing";

        // An order that is not on the load list: stored, not applied.
        dialogs.expectFileDialog(pasta.filePath("fora.txt"));
        dialogs.expectMessage(U("O Arquivo possui inconsistências. Por favor, verifique! "));
        click("B_importar");
        EXPECT_TRUE(Armazenado());
        EXPECT_EQ(f.B_importar->Caption(), "Desfazer &Importar");
        EXPECT_TRUE(f.TabInconsistencias->TabVisible());
        EXPECT_FALSE(f.B_Detalhes->Enabled());
        EXPECT_EQ(Conta("erp_ven.item_pedido WHERE quantidade_expedido IS NOT NULL"), 0);

        click("B_importar");  // undo
        EXPECT_FALSE(Armazenado());
        EXPECT_EQ(f.B_importar->Caption(), "&Importar");
        EXPECT_FALSE(f.TabInconsistencias->TabVisible());

        dialogs.expectFileDialog(pasta.filePath("bom.txt"));
        dialogs.expectMessage(QStringLiteral("Arquivo Importado com Sucesso! "));
        click("B_importar");
        EXPECT_TRUE(f.B_Detalhes->Enabled());
        EXPECT_EQ(sql("SELECT quantidade_expedido::text FROM erp_ven.item_pedido WHERE sequencial_item_pedido = 1231").toString(), "10");

        // A warehouse without a return layout is refused before any file is asked for.
        click("B_importar");  // undo first
        desk.Q_Romaneio->FieldByName("ID_ARMAZEM_EXPORTACAO")->SetAsInteger(8);
        dialogs.expectMessage(U("É necessário Configurar o Layout Arquivo Retorno Recepção Física no Cadastro do Armazém ! "));
        click("B_importar");
        desk.Q_Romaneio->Cancel();
        click("B_Sair");
    });
    auto *f = CreateForm<TF_Faturamento_Detalhe_Romaneio>(Application);
    f->AlteraRegistro(desk.Q_Romaneio);
    f->Free();

    // Imports only from the desk's pending load lists.
    desk.cbPendentes = false;
    dialogs.expectModal<TF_Faturamento_Detalhe_Romaneio>([&](TF_Faturamento_Detalhe_Romaneio &g) {
        EXPECT_FALSE(g.B_importar->Enabled());
        click("B_Sair");
    });
    f = CreateForm<TF_Faturamento_Detalhe_Romaneio>(Application);
    f->AlteraRegistro(desk.Q_Romaneio);
    f->Free();
}

TEST_F(RetornoTest, TheReturnNoteLookupOffersOnlyTheWarehousesFreeInvoices)
{
    sql("UPDATE erp_ven.armazem_exportacao SET id_entidade = 970 WHERE id_armazem_exportacao = 7;"
        "DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio = 501;"
        "DELETE FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada BETWEEN 901 AND 904;"
        "DELETE FROM erp_mat.fornecedor WHERE codigo_fornecedor IN (9701, 9702);"
        "INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, id_entidade) VALUES (9701, 'Porto', 970), (9702, 'Outro', 971);"
        "INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_fornecedor, nota_entrada, data_emissao) VALUES"
        " (901, 9701, 5551, '2026-12-10'), (902, 9701, 5552, '2026-12-11'), (903, 9702, 5553, '2026-12-12'),"
        " (904, 9701, 5554, '2026-12-09');"
        "INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_nota_entrada) VALUES (501, 1, 902)");
    AbreDesk();
    dialogs.expectModal<TF_Faturamento_Detalhe_Romaneio>([&](TF_Faturamento_Detalhe_Romaneio &f) {
        f.PageControl1->SetActivePage(f.TabExpedicaoArmazem);
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 2) << "not another supplier's, not one linked to another load list";
            EXPECT_EQ(p.Query->FieldByNumber(1)->AsInteger(), 5551) << "newest first";
            click("B_OK", &p);
        });
        click("SpeedButton1");
        EXPECT_EQ(desk.Q_Romaneio->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt(), 901);
        EXPECT_EQ(desk.Q_Romaneio->FieldByName("NOTA_ENTRADA")->AsInteger(), 5551) << "the exit check ran";
        EXPECT_EQ(desk.Q_Romaneio->FieldByName("DATA_EMISSAO")->AsVariant().toDate(), QDate(2026, 12, 10));
        desk.Q_Romaneio->Cancel();
        click("B_Sair");
    });
    auto *f = CreateForm<TF_Faturamento_Detalhe_Romaneio>(Application);
    f->AlteraRegistro(desk.Q_Romaneio);
    f->Free();
    sql("DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio = 501");
}
