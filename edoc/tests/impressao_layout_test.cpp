// Invoices printed by their category's print layout (a report template kept in the database):
// the template text itself (fields, detail rows over pages, paper), and the print panel's run on
// demo load list 8006: the number confirmation, the printer and paper form, the invoices marked
// printed one by one, and the refusals.
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Preview.h"
#include "U_RelatorioModelo.h"
#include "U_eDoc.h"
#include "U_eDocImpressaoLayout.h"
#include "U_eDocValidaNumeroNota.h"
#include "UiDataBaseFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

using namespace erp::test;

namespace {

// Shorthand for the database helper, so the tests run a statement and read its first value with
// the same call.
QVariant S(const QString &s) { return erp::test::sql(s); }

// The text of each page of a PDF, spacing collapsed.
QStringList Paginas(const QString &pdf)
{
    // Returns one string per page. If pdftotext cannot start, the output is empty, the single
    // empty piece is dropped below and the result is an empty list, so the caller's comparison
    // fails instead of passing by accident.
    QProcess p;
    // With -layout the text comes out by its position on the page, so a value printed by DIREITA
    // follows the text of its own row; the last argument sends the result to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so splitting leaves an empty piece after the last
    // page. Without this a one-page PDF would count as two.
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    for (QString &t : paginas)
        t = t.simplified();
    return paginas;
}

QString TamanhoPagina(const QString &pdf)
{
    // Returns the size as pdfinfo prints it, in points (1/72 inch), such as "283 x 425"; the
    // string is empty when the program gives no such line.
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+ x [0-9.]+) pts"))
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.captured(1);
}

// Prints go to PDF files; the printer asked for is kept.
struct SaidaPdf : erp::relatorio::SaidaImpressao {
    // The PDFs vanish with this object, so a test has to read them while its fixture is alive.
    QTemporaryDir pasta;
    // Parallel lists: entry i of each belongs to the same print, which is why both grow together
    // at the end of Imprime.
    QStringList arquivos, impressoras;
    void Imprime(TRelatorio &r, const erp::ui::PrintRequest &e) override
    {
        // The count of files so far makes the name unique: impresso0.pdf, impresso1.pdf and so on.
        // The count goes up only after the file has been written, so a report that throws leaves
        // no entry behind.
        const QString a = pasta.filePath(QStringLiteral("impresso%1.pdf").arg(arquivos.size()));
        erp::relatorio::GravaPDF(r, a);
        arquivos << a;
        impressoras << e.printerName;
    }
};

// Builds one data source for a template: its name is the part before the dot in {CAB.PEDIDO}, and
// the cells of each row follow the order of the column names.
edoc::modelo::TPipeline Pipeline(const QString &nome, const QStringList &colunas, const QList<QStringList> &linhas)
{
    return {nome, colunas, linhas};
}

TEST(RelatorioModeloTest, FieldsDetailRowsOverPagesAndPaper)
{
    QTemporaryDir pasta;
    // The last number of DETALHE is the rows per page: with 2, three products need two pages. What
    // stands outside DETALHE and FIM repeats on both, and {PAGINAS} needs the page total before
    // the first page is drawn. A font holds until the next FONTE, and the line starting with #
    // prints nothing.
    const QString modelo = QStringLiteral(
        "# a list of products\n"
        "PAGINA 100 150\n"
        "FONTE 10 NEGRITO\n"
        "TEXTO 10 10 Pedido {CAB.PEDIDO} de {CAB.CLIENTE}\n"
        "FONTE 9\n"
        "DETALHE ITENS 30 8 2\n"
        "  TEXTO 10 0 {CODIGO} {NOME}\n"
        "  DIREITA 90 0 {VALOR}\n"
        "FIM\n"
        "TEXTO 10 130 Folha {PAGINA} de {PAGINAS}\n");
    // The columns of ITENS are in lower case while the template asks for {CODIGO}, {NOME} and
    // {VALOR}, so this also holds field names to a match that ignores case. Inside the detail
    // block a field needs no source name.
    edoc::modelo::TRelatorioModelo r(
        QStringLiteral("LISTA"), modelo,
        {Pipeline(QStringLiteral("CAB"), {QStringLiteral("PEDIDO"), QStringLiteral("CLIENTE")},
                  {{QStringLiteral("80061"), QStringLiteral("Mercado Serra")}}),
         Pipeline(QStringLiteral("ITENS"), {QStringLiteral("codigo"), QStringLiteral("nome"), QStringLiteral("valor")},
                  {{QStringLiteral("1"), QStringLiteral("Costela"), QStringLiteral("10,00")},
                   {QStringLiteral("2"), QStringLiteral("Picanha"), QStringLiteral("20,00")},
                   {QStringLiteral("3"), QStringLiteral("Linguiça"), QStringLiteral("30,00")}})});
    const QString pdf = pasta.filePath(QStringLiteral("lista.pdf"));
    erp::relatorio::GravaPDF(r, pdf);
    EXPECT_EQ(Paginas(pdf), (QStringList{
                                QStringLiteral("Pedido 80061 de Mercado Serra 1 Costela 10,00 2 Picanha 20,00 Folha 1 de 2"),
                                QStringLiteral("Pedido 80061 de Mercado Serra 3 Linguiça 30,00 Folha 2 de 2")}));
    EXPECT_EQ(TamanhoPagina(pdf), QStringLiteral("283 x 425"));  // 100 x 150 mm

    // A template that names what its data do not have is refused before anything prints.
    struct Caso {
        const char *modelo;
        const char *erro;
    };
    // Each template breaks one rule: unknown field, unknown data source, unknown paper form, a
    // word where a number belongs, unknown command. The messages count template lines from 1; the
    // one about the paper form carries no line number.
    const Caso erros[] = {
        {"TEXTO 10 10 {CAB.NAO_EXISTE}", "campo \"{CAB.NAO_EXISTE}\" desconhecido na linha 1"},
        {"DETALHE OUTRA 10 5 3\nFIM", "fonte de dados \"OUTRA\" desconhecida na linha 1"},
        {"\nPAGINA Envelope", "O formulário \"Envelope\" não está definido na impressora."},
        {"TEXTO dez 10 x", "número inválido \"dez\" na linha 1"},
        {"QUADRO 1 2 3 4", "comando \"QUADRO\" desconhecido na linha 1"},
    };
    for (const Caso &c : erros) {
        SCOPED_TRACE(c.modelo);
        try {
            // Only the constructor runs here, so the template has to be checked when it is read,
            // not when it is drawn. CAB has a column but no rows, which shows that a field is
            // looked up among the columns even when there is no data.
            edoc::modelo::TRelatorioModelo m(QStringLiteral("X"), QString::fromUtf8(c.modelo),
                                             {Pipeline(QStringLiteral("CAB"), {QStringLiteral("PEDIDO")}, {})});
            ADD_FAILURE() << "accepted";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.erro))) << e.Message().toStdString();
        }
    }
}

// Demo invoice 8006001 on the layout of its category "Venda Romaneio".
const char *const kLayout =
    "PAGINA Custom\n"
    "FONTE 10 NEGRITO\n"
    "TEXTO 10 10 NOTA FISCAL {RBpp_NotaFiscal.NUMERO_DOCUMENTO} - {RBpp_NotaFiscal.TIPO}\n"
    "FONTE 9\n"
    "TEXTO 10 18 {RBpp_NotaFiscal.NOME_DEST} CNPJ {RBpp_NotaFiscal.CNPJ_CPF_DEST}\n"
    "TEXTO 10 24 {RBpp_NotaFiscal.ENDERECO_DEST} - {RBpp_NotaFiscal.MUNICIPIO_DEST}\n"
    "DETALHE RBpp_ItemNota 40 6 10\n"
    "  TEXTO 10 0 {CODIGO_PRODUTO} {DESC_ITEM}\n"
    "  DIREITA 170 0 {TOTAL_ITEM}\n"
    "FIM\n"
    "TEXTO 10 160 Total produtos {RBpp_NotaFiscal.TOTAL_PRODUTOS} {RBpp_NotaFiscal.RODAPE}\n";

// Each test starts from the state SetUp builds: invoices 8006001 and 8006002 in situation 'D', one
// layout tied to category 8001, a preferred printer for the session's user, and prints diverted to
// PDF files. Imprime then drives the real form through scripted dialogs, and the tests compare the
// files in saida and the letters from Situacoes.
class ImpressaoLayoutTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        erp::test::carregaDemoUmaVez();
        // QSettings paths hold for the whole process, so the folder is static: it has to outlive
        // the single test. Both formats are redirected to keep the tests away from the settings of
        // the user who runs them.
        static QTemporaryDir ajustes;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
        // The previous output is kept for TearDown, because saida is a member of the fixture and
        // dies with it.
        anterior = erp::relatorio::DefineSaidaImpressao(&saida);
        // A company that prints its invoices on paper.
        S("UPDATE erp_ven.parametros SET utiliza_nfe = 0 WHERE codigo_empresa = 1");
        // 'D' is the only situation the print run accepts, and a successful run leaves 'A', so
        // both invoices are put back before each test.
        S("UPDATE erp_nfe.nota_fiscal SET situacao = 'D', categoria = 8001 WHERE id_nota_fiscal IN (8006001, 8006002)");
        // Emptying the table frees ids 1 and 2 for the plain inserts, here and in the incoming
        // invoice's test, and undoes a template changed by another test.
        S("DELETE FROM erp_fis.layout_nota_fiscal");
        // The template is pasted into a quoted SQL literal, so it must not contain an apostrophe.
        // convert_to stores it as UTF-8 bytes.
        S(QStringLiteral("INSERT INTO erp_fis.layout_nota_fiscal VALUES (1, 'NOTA ROMANEIO', convert_to('%1', 'UTF8'))")
              .arg(QString::fromUtf8(kLayout)));
        S("UPDATE erp_ven.categoria_pedido SET id_layout_nota_fiscal = 1 WHERE sequencial_categoria_pedido = 8001");
        // Category 8099 gets no layout, which the test of the missing layout relies on.
        S("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (8099, 'Bonificação')"
          " ON CONFLICT DO NOTHING");
        // The user's printer (its one employee row: the demo's is put aside).
        S("DELETE FROM erp.usuario_preferencias");
        Local("DELETE FROM erp_rh.funcionario WHERE codigo_funcionario = 8299 OR username = upper(session_user)");
        // The printer is found from the session's user name to this employee, then through entity
        // 8299 to the preference row inserted next; the three have to agree.
        Local("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, id_entidade) VALUES "
              "(8299, 'Faturista', upper(session_user), 8299)");
        // The spaces around the printer's name are deliberate: the tests expect "Laser Expedicao",
        // so the name has to be trimmed before it reaches the output.
        S("INSERT INTO erp.usuario_preferencias (id_usuario_preferencias, id_entidade, impressora) VALUES (1, 8299, ' Laser Expedicao ')");
    }
    void TearDown() override
    {
        // Runs before the fixture is destroyed, so that no pointer to its saida stays behind as
        // the current output.
        erp::relatorio::DefineSaidaImpressao(anterior);
        UiDataBaseTest::TearDown();
    }
    QString Situacoes()
    {
        // One letter per invoice in id order: "AD" means 8006001 was printed and 8006002 was not.
        return S("SELECT string_agg(situacao, '' ORDER BY id_nota_fiscal) FROM erp_nfe.nota_fiscal "
                 "WHERE id_nota_fiscal IN (8006001, 8006002)")
            .toString();
    }
    // Runs the console on load list 8006 with both invoices marked; `confirma` answers the
    // number confirmation (nullptr: no confirmation expected, "": cancelled); `antes` scripts
    // what follows it.
    void Imprime(const char *confirma, std::function<void()> antes = {})
    {
        // Key list 14 tells the console which load lists to show. It is emptied first so that only
        // 8006 is there when gerenciarRomaneio runs.
        LimpaClausulaIn(14);
        InsereClausulaIn(14, qint64(8006));
        F_eDoc = CreateForm<TF_eDoc>(Application);
        // This only registers the script; it runs when gerenciarRomaneio below opens the form
        // modally. The dialogs inside it are registered before the click for the same reason: the
        // click does not return until they have been answered.
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            EXPECT_TRUE(f.Pnl_Impressao->Visible());
            TQuery *q = f.Q_Romaneio;
            // SEL is the tick of a row in the panel's grid; each one is posted on its own before
            // moving on.
            for (q->First(); !q->Eof(); q->Next()) {
                q->Edit();
                q->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
                q->Post();
            }
            if (confirma)
                dialogs.expectModal<TF_eDocValidaNumeroNota>([&](TF_eDocValidaNumeroNota &d) {
                    // The dialog has to propose 1101, the number of the first invoice, before
                    // anything is typed.
                    EXPECT_EQ(d.v_numero_nota, 1101);
                    d.Edit1->setText(QString::fromUtf8(confirma));
                    // An empty string presses SpeedButton1, which cancels; any other text presses
                    // SpeedButton2, which confirms the number typed above.
                    click(QString::fromLatin1(*confirma ? "SpeedButton2" : "SpeedButton1"), &d);
                });
            if (antes)
                antes();  // what the run shows after the confirmation
            click(QStringLiteral("btnImprimeNota"));
            f.Close();
        });
        F_eDoc->gerenciarRomaneio();
        F_eDoc->Free();
    }
    SaidaPdf saida;
    erp::relatorio::SaidaImpressao *anterior = nullptr;
};

TEST_F(ImpressaoLayoutTest, PrintsEachInvoiceOnItsLayoutAndCustomFormThenMarksItPrinted)
{
    Imprime("1101");
    ASSERT_EQ(saida.arquivos.size(), 2);
    // One entry per invoice: each is sent to the printer as a print of its own, not as pages of a
    // single one.
    EXPECT_EQ(saida.impressoras, (QStringList{QStringLiteral("Laser Expedicao"), QStringLiteral("Laser Expedicao")}));
    EXPECT_EQ(TamanhoPagina(saida.arquivos.first()), QStringLiteral("510 x 510"));  // 18 x 18 cm
    // The total agrees with the two detail rows: 1500.00 + 720.00 = 2220.00.
    EXPECT_EQ(Paginas(saida.arquivos.first()),
              QStringList{QStringLiteral(
                  "NOTA FISCAL 1101 - Saída "
                  "Mercado Serra Gaucha Ltda CNPJ 8765432100019-8 "
                  "Rua Sinimbu, 1200 - Caxias do Sul "
                  "20101 0 UNID. Linguica toscana resfriada 100,00 KG. 1500.00000 "
                  "10101 0 UNID. Costela bovina em caixa 18 kg 36,00 KG. 720.00000 "
                  "Total produtos 2220.00 EMBARQUE No.: 8006 Pedido: 80061 NF: 1101")});
    EXPECT_EQ(Situacoes(), QStringLiteral("AA"));

    // Printing again keeps one paper form "Custom".
    const int formularios = edoc::modelo::QuantidadeFormularios();
    // The first run left both invoices in 'A', which would be refused, so they go back to 'D'
    // before the second.
    S("UPDATE erp_nfe.nota_fiscal SET situacao = 'D' WHERE id_nota_fiscal IN (8006001, 8006002)");
    Imprime("1101");
    EXPECT_EQ(edoc::modelo::QuantidadeFormularios(), formularios);
    // Two files from each run; the list is not emptied between them.
    EXPECT_EQ(saida.arquivos.size(), 4);
}

// An export sale: the layout reads the export order, its invoice and container, the vehicle's
// make, the driver's identity and address, and the total in Spanish and English words in the
// export order's currency (net of the advance the buyer paid).
TEST_F(ImpressaoLayoutTest, AnExportSalesLayoutReadsTheExportOrderVehicleDriverAndTotalInWords)
{
    // Replaces the text of layout 1, which both invoices use. It has no DETALHE, so the items do
    // not print and each invoice takes one page.
    S("UPDATE erp_fis.layout_nota_fiscal SET layout = convert_to('"
      "TEXTO 10 10 {RBpp_NotaFiscal.NUMERO_DOCUMENTO} Ref {RBpp_NotaFiscal.NUMERO_REFERENCIA_FRIGORIFICO} "
      "OV {RBpp_NotaFiscal.DESC_ORDEM_VENDA} Invoice {RBpp_NotaFiscal.NUMERO_INVOICE} "
      "Container {RBpp_NotaFiscal.NUMERO_CONTAINER}\n"
      "TEXTO 10 20 Navio {RBpp_NotaFiscal.NOME_NAVIO} {RBpp_NotaFiscal.CODIGO_INCOTERMS} {RBpp_NotaFiscal.DESC_INCOTERMS} "
      "Adiantamento {RBpp_NotaFiscal.VALOR_ADIANTAMENTO} Liquido {RBpp_NotaFiscal.VALOR_LIQUIDO}\n"
      "TEXTO 10 30 Veiculo {RBpp_NotaFiscal.DESC_MARCA_VEICULO} Motorista {RBpp_NotaFiscal.NOME_MOTORISTA} "
      "RG {RBpp_NotaFiscal.RG_MOTORISTA} {RBpp_NotaFiscal.ENDERECO_MOTORISTA}\n"
      "TEXTO 10 40 Son: {RBpp_NotaFiscal.VALOR_TOTAL_EXTENSO}\n"
      "TEXTO 10 50 Say: {RBpp_NotaFiscal.VALOR_TOTAL_EXTENSO_INGLES}\n', 'UTF8') WHERE id_layout_nota_fiscal = 1");
    S("INSERT INTO erp_fin.indice (codigo_indice, descricao, cifra) VALUES (2, 'Dólar', 'US$') ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_ven.incoterms VALUES ('FOB', 'Free On Board') ON CONFLICT DO NOTHING");
    // The advance of 414.85 and currency 2, the dollar, are what set the first invoice apart from
    // the second in the expected texts.
    S("INSERT INTO erp_ven.ordem_venda (id_ordem_venda, descricao, codigo_moeda, numero_referencia_frigorifico,"
      " valor_adiantamento, nome_navio, codigo_incoterms) VALUES (8306, 'OV Montevideo 12', 2, 'FRG-2026/77', 414.85,"
      " 'MSC Aurora', 'FOB') ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_ven.invoice (id_invoice, id_ordem_venda, numero_invoice) VALUES (8306, 8306, 'INV-0912')"
      " ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_ven.container (id_container, sequencial_pedido, numero_container) VALUES (8306, 80061, 'MSCU1234565')"
      " ON CONFLICT DO NOTHING");
    // This item ties order 80061 to export order 8306, and so to its invoice number; the container
    // hangs on the order itself.
    S("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, id_ordem_venda) VALUES (830601, 80061, 8306)"
      " ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_fro.marca (codigo_marca, descricao) VALUES (83, 'Scania') ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_fro.equipamento (codigo_equipamento, descricao, codigo_marca) VALUES (8306, 'Cavalo R450', 83)"
      " ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_ven.entidade (id_entidade, nome, rg_inscricao, endereco, numero, cidade) VALUES"
      " (8306, 'Joao Carreteiro', '12.345.678-9', 'Rua das Palmeiras', '77', 'Chapeco') ON CONFLICT DO NOTHING");
    // The driver is an employee, but the identity and address on the paper come from entity 8306,
    // reached through id_entidade.
    Local("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES (8306, 'Joao Carreteiro', 8306)"
          " ON CONFLICT DO NOTHING");
    // Vehicle and driver belong to the load list, so they print on both invoices, including the
    // one without an export order. The make is reached from the vehicle: equipment 8306, make 83,
    // "Scania".
    S("UPDATE erp_ven.romaneio SET codigo_veiculo = 8306, codigo_motorista = 8306 WHERE sequencial_romaneio = 8006");
    Imprime("1101");
    ASSERT_EQ(saida.arquivos.size(), 2);
    // The amount in words is 2414.85, which is the 2000.00 printed as Liquido plus the advance of
    // 414.85.
    EXPECT_EQ(Paginas(saida.arquivos.first()),
              QStringList{QStringLiteral(
                  "1101 Ref FRG-2026/77 OV OV Montevideo 12 Invoice INV-0912 Container MSCU1234565 "
                  "Navio MSC Aurora FOB Free On Board Adiantamento 414.85 Liquido 2000.00 "
                  "Veiculo Scania Motorista Joao Carreteiro RG 12.345.678-9 Rua das Palmeiras, 77 - Chapeco "
                  "Son: dos mil cuatrocientos catorce dólares con ochenta y cinco centavos "
                  "Say: two thousand four hundred fourteen dollars and eighty-five cents")});
    // An invoice without export order: the first currency, no export fields.
    EXPECT_EQ(Paginas(saida.arquivos.last()),
              QStringList{QStringLiteral("1102 Ref OV Invoice Container Navio Adiantamento Liquido 725.00 "
                                         "Veiculo Scania Motorista Joao Carreteiro RG 12.345.678-9 Rua das Palmeiras, 77 - Chapeco "
                                         "Son: setecientos veinticinco reales "
                                         "Say: seven hundred twenty-five reais")});
}

TEST_F(ImpressaoLayoutTest, ACategoryWithoutLayoutStopsTheRunAtItsInvoice)
{
    // Only the second invoice moves to the category without a layout, so the first still prints.
    S("UPDATE erp_nfe.nota_fiscal SET categoria = 8099 WHERE id_nota_fiscal = 8006002");
    Imprime("1101", [&] {
        dialogs.expectMessage(QStringLiteral("Layout não cadastrado na Categoria Bonificação! Por favor, verifique!")).withType(mtError);
    });
    // The run stops without undoing what came before: the first invoice keeps its file and its
    // 'A', the second stays in 'D'.
    EXPECT_EQ(saida.arquivos.size(), 1);
    EXPECT_EQ(Situacoes(), QStringLiteral("AD"));
}

TEST_F(ImpressaoLayoutTest, RefusalsAndCancelledConfirmationPrintNothing)
{
    Imprime("");  // the confirmation cancelled
    // One invoice outside 'D' is enough to refuse the whole selection, although 8006001 could
    // still be printed. The refusal comes before the number confirmation, hence the nullptr in the
    // next call.
    S("UPDATE erp_nfe.nota_fiscal SET situacao = 'A' WHERE id_nota_fiscal = 8006002");
    Imprime(nullptr, [&] {
        dialogs.expectMessage(QStringLiteral("Atenção! Somente é permitido imprimir Notas em Digitação!")).withType(mtWarning);
    });
    EXPECT_TRUE(saida.arquivos.isEmpty());
    // The 'D' shows that neither the cancelled run nor the refused one touched the first invoice;
    // the 'A' is the one set above.
    EXPECT_EQ(Situacoes(), QStringLiteral("DA"));

    // The selection's size: nothing, 50 and 51 invoices (none of them in key list 1).
    F_eDoc = CreateForm<TF_eDoc>(Application);
    // Works on the form it is given, so the form is freed only after the last check.
    edoc::TImpressaoLayout impressao(*F_eDoc);
    LimpaClausulaIn(1);
    struct Caso {
        int notas;
        const char *aviso;
    };
    // The limit is inclusive: 50 passes without a message, 51 is refused. An empty selection has
    // its own warning.
    for (const Caso &c : {Caso{0, "Atenção! Selecione uma nota para prosseguir! "}, Caso{50, nullptr},
                          Caso{51, "Atenção! Envio não permitido, selecione no máximo 50 Notas"}}) {
        SCOPED_TRACE(c.notas);
        TQuery selecao;
        // generate_series(1, 0) gives no rows, which serves as the empty selection.
        selecao.SQL.SetText(QStringLiteral("SELECT generate_series(1, %1) AS ID_NOTA_FISCAL").arg(c.notas));
        selecao.Open();
        if (c.aviso)
            dialogs.expectMessage(QString::fromUtf8(c.aviso)).withType(mtWarning);
        EXPECT_EQ(impressao.validaSelecaoImpressaoLayout(&selecao), c.aviso == nullptr);
    }
    F_eDoc->Free();
}

// An incoming invoice prints with the layout of its entry category, its row from the incoming
// branch of the invoice's data.
TEST_F(ImpressaoLayoutTest, AnIncomingInvoicePrintsWithItsEntryCategorysLayout)
{
    // ENTRADA and SAIDA are tick boxes on the paper: an incoming invoice prints "[X] []". The
    // detail lines are not indented here, and FIM ends the text without a line break.
    S("INSERT INTO erp_fis.layout_nota_fiscal VALUES (2, 'NOTA ENTRADA', convert_to('"
      "TEXTO 10 10 NOTA DE {RBpp_NotaFiscal.TIPO} {RBpp_NotaFiscal.NUMERO_DOCUMENTO} [{RBpp_NotaFiscal.ENTRADA}] "
      "[{RBpp_NotaFiscal.SAIDA}] {RBpp_NotaFiscal.DESC_CATEGORIA}\n"
      "TEXTO 10 16 {RBpp_NotaFiscal.CONDICAO_VENDA} {RBpp_NotaFiscal.PRAZO} {RBpp_NotaFiscal.VALOR_TOTAL_EXTENSO}\n"
      "DETALHE RBpp_ItemNota 20 6 10\nTEXTO 10 0 {CODIGO_PRODUTO} {DESCRICAO} {QUANTIDADE} {UNIDADE_MEDIDA}\nFIM', 'UTF8'))");
    // The goods came back from order 80061, sold on a credit condition of 30 and 60 days.
    S("INSERT INTO erp_ven.condicao_pagamento (sequencial_condicao_pagamento, descricao, tipo_condicao) VALUES (8069, '30/60', 1)"
      " ON CONFLICT DO NOTHING");
    // Of the two instalments the layout shows the later one: PRAZO prints 60.
    S("INSERT INTO erp_ven.parcela_condicao VALUES (8069, 1, 30), (8069, 2, 60) ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido) VALUES (80069, 80061)"
      " ON CONFLICT DO NOTHING");
    // The sale condition is reached in steps: entry note 8006901, return report 80069, order
    // 80061, condition 8069. The demo order is changed for this and set back to NULL at the end.
    S("UPDATE erp_ven.pedido SET sequencial_condicao_pagamento = 8069 WHERE sequencial_pedido = 80061");
    S("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_layout_nota_fiscal)"
      " VALUES (8901, 'Devolução de Venda', 2) ON CONFLICT DO NOTHING");
    // tipo_documento 0 makes this an incoming invoice, and its categoria is therefore looked up
    // among the entry categories, where 8901 points to layout 2. The value of 40 prints as
    // "cuarenta reales".
    S("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, tipo_documento, numero_documento, especie, serie,"
      " data_emissao, codigo_empresa, categoria, nome_dest, dest_documento, valor_total) VALUES"
      " (8006901, 'D', 1, 0, 1201, 'NF', '1', TIMESTAMP '2026-12-18 10:00:00', 1, 8901, 'Mercado Serra Gaucha Ltda',"
      "  '87654321000198', 40) ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, descricao, unidade_medida,"
      " quantidade, valor_unitario, valor_total) VALUES (80069011, 8006901, 1, '10101', 'Costela devolvida', 'UN', 2, 20, 40)"
      " ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, id_boletim_ocorrencia_dev)"
      " VALUES (8006901, 8006901, 80069) ON CONFLICT DO NOTHING");
    F_eDoc = CreateForm<TF_eDoc>(Application);
    LimpaClausulaIn(1);
    InsereClausulaIn(1, qint64(8006901));
    // The query is reopened because key list 1 has just changed; a dataset that is already open
    // would keep the rows it had read.
    F_eDoc->Q_NFeSelecionada->Close();
    F_eDoc->Q_NFeSelecionada->Open();
    // Registered before the print call, which waits for this dialog. The number typed has to be
    // the invoice's own, 1201.
    dialogs.expectModal<TF_eDocValidaNumeroNota>([&](TF_eDocValidaNumeroNota &d) {
        d.Edit1->setText(QStringLiteral("1201"));
        click(QStringLiteral("SpeedButton2"), &d);
    });
    // Calls the print run directly with the selected invoices, without the load list panel that
    // Imprime goes through.
    edoc::TImpressaoLayout(*F_eDoc).imprimirNotasPorLayout(F_eDoc->Q_NFeSelecionada);
    F_eDoc->Free();
    ASSERT_EQ(saida.arquivos.size(), 1);
    EXPECT_EQ(Paginas(saida.arquivos.first()),
              QStringList{QStringLiteral("NOTA DE Entrada 1201 [X] [] Devolução de Venda CREDITO 60 cuarenta reales "
                                         "10101 Costela devolvida 2 UN")});
    S("UPDATE erp_ven.pedido SET sequencial_condicao_pagamento = NULL WHERE sequencial_pedido = 80061");
    // An incoming invoice is marked printed in the same way as a sale.
    EXPECT_EQ(S("SELECT situacao FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 8006901").toString(), QStringLiteral("A"));
}

}  // namespace
