// The stored XML of incoming invoices exported into the company's base folder: one folder per
// company and month of entry, one file per access key, a file already there kept, a key that is
// not 44 digits refused (nothing written outside the folder), and the screen's refusals.
#include "Buttons.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "ExportacaoXmlNota.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TField.h"
#include "ToolEdit.h"
#include "U_Nota_Entrada_ExportarXml.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QFile>
#include <QTemporaryDir>

#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

const QString k1 = QStringLiteral("35260312345678000195550010000101011000101010");
const QString k2 = QStringLiteral("35261112345678000195550010000101021000101020");

class ExportacaoXml : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        base = pasta.filePath("xml");
        Local("TRUNCATE erp_mat.nota_entrada, erp_fis.empresa, erp_fis.parametro_livros, erp_fis.mde_xmlnfe, "
              "erp_ven.devolucao_cliente, erp_mat.fornecedor");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', 'RS', "
              "'11222333000181'), (2, 'Outra', 'RS', '44555666000199')");
        Local(QStringLiteral("INSERT INTO erp_fis.parametro_livros (codigo_empresa, caminho_base) VALUES (1, '%1')").arg(base));
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao) VALUES "
              "(10, 'Embalagens Paulista Ltda', '12345678000195', 'SP', 'A')");
        // 1000 and 1001 carry the same key; 1003 has no stored XML; 1004 is a customer's return;
        // 1005's "key" would climb out of the folder.
        Local(QStringLiteral(
            "INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
            "especie, situacao, origem, data_entrada, chave_acesso) VALUES "
            "(1000, 1, 10, 101, '1', 'NFe', 'F', 'M', '2026-03-05', '%1'), (1001, 1, 10, 102, '1', 'NFe', 'A', 'M', "
            "'2026-03-06', '%1'), (1002, 1, 10, 103, '1', 'NFe', 'A', 'D', '2026-11-20', '%2'), "
            "(1003, 1, 10, 104, '1', 'NFe', 'A', 'M', '2026-03-07', '35260312345678000195550010000101041000101040'), "
            "(1004, 1, 10, 105, '1', 'NFe', 'A', 'M', '2026-03-08', '35260312345678000195550010000101051000101050'), "
            "(1005, 1, 10, 106, '1', 'NFe', 'A', 'M', '2026-03-09', '../../../evil')").arg(k1, k2));
        Local(QStringLiteral("INSERT INTO erp_fis.mde_xmlnfe (chave, arquivo_xml) VALUES ('%1', '<nfeProc>um</nfeProc>'), "
                             "('%2', '<nfeProc>dois</nfeProc>'), "
                             "('35260312345678000195550010000101051000101050', '<nfeProc>devolucao</nfeProc>'), "
                             "('../../../evil', '<x/>')").arg(k1, k2));
        Local("INSERT INTO erp_ven.devolucao_cliente (id_devolucao_cliente, sequencial_nota_entrada) VALUES (1, 1004)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
    QString Conteudo(const QString &relativo)
    {
        QFile f(QDir(base).filePath(relativo));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<ausente>");
    }
    QTemporaryDir pasta;
    QString base;
};

TEST_F(ExportacaoXml, OneFilePerKeyInTheMonthsFolderKeptWhenThereAndNothingOutside)
{
    notaentrada::ResultadoExportacao r = notaentrada::ExportaXmlNotas(database.get(), 1, {1000, 1001, 1002, 1005});
    EXPECT_EQ(r.gravados, 2);
    EXPECT_EQ(r.existentes, 1) << "the second invoice of the same key finds its file";
    EXPECT_EQ(r.recusadas, QStringList{"106"});
    EXPECT_EQ(Conteudo("11222333000181/2026-03/NF" + k1 + ".xml"), "<nfeProc>um</nfeProc>");
    EXPECT_EQ(Conteudo("11222333000181/2026-11/NF" + k2 + ".xml"), "<nfeProc>dois</nfeProc>");
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"xml"})
        << "nothing beside the base folder";
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath("../evil")));

    // A file already there stays as it is; exporting again writes nothing.
    QFile f(QDir(base).filePath("11222333000181/2026-03/NF" + k1 + ".xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("editado");
    f.close();
    r = notaentrada::ExportaXmlNotas(database.get(), 1, {1000, 1002});
    EXPECT_EQ(r.gravados, 0);
    EXPECT_EQ(r.existentes, 2);
    EXPECT_EQ(Conteudo("11222333000181/2026-03/NF" + k1 + ".xml"), "editado");
    // Another company's invoice is not this company's to export.
    EXPECT_EQ(notaentrada::ExportaXmlNotas(database.get(), 1, {9999}).gravados, 0);
    try {
        notaentrada::ExportaXmlNotas(database.get(), 2, {1000});
        ADD_FAILURE() << "a company without base folder";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "É necessário configurar o Caminho Base na aba \"Importação XML\" dos Parâmetros Fiscais.");
    }
}

// An alphanumeric CNPJ, the company's and the issuer's in the key: 12ABC34501DE35 is the published
// example (written "12.ABC.345/01DE-35"), stored in small letters here; the key of cUF 35, 2603, model 55, series 1, number
// 10101, tpEmis 1 and cNF 00010101 has the check digit 0 (each character its code less 48).
TEST_F(ExportacaoXml, AKeyAndACompanyWithAnAlphanumericCnpjAreExported)
{
    const QString chave = QStringLiteral("35260312ABC34501DE35550010000101011000101010");
    Local("UPDATE erp_fis.empresa SET cnpj = '12abc34501de35' WHERE codigo_empresa = 1");
    Local(QStringLiteral("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, "
                         "serie, especie, situacao, origem, data_entrada, chave_acesso) VALUES "
                         "(1006, 1, 10, 10101, '1', 'NFe', 'F', 'M', '2026-03-10', '%1')").arg(chave));
    Local(QStringLiteral("INSERT INTO erp_fis.mde_xmlnfe (chave, arquivo_xml) VALUES ('%1', '<nfeProc>alfa</nfeProc>')").arg(chave));
    const notaentrada::ResultadoExportacao r = notaentrada::ExportaXmlNotas(database.get(), 1, {1006, 1000});
    EXPECT_EQ(r.gravados, 2);
    EXPECT_EQ(r.recusadas, QStringList());
    EXPECT_EQ(Conteudo("12ABC34501DE35/2026-03/NF" + chave + ".xml"), "<nfeProc>alfa</nfeProc>");
    EXPECT_EQ(Conteudo("12ABC34501DE35/2026-03/NF" + k1 + ".xml"), "<nfeProc>um</nfeProc>");
}

TEST_F(ExportacaoXml, TheScreenListsTheStoredXmlAndRefusesWhatCannotBeExported)
{
    auto *f = CreateForm<TF_Nota_Entrada_ExportarXml>(Application);
    showAndActivate(f);
    f->EmpresaInicial = 1;
    f->DataInicialEd->SetDate(QDateToDateTime(QDate(2026, 3, 1)));
    f->DataFinalEd->SetDate(QDateToDateTime(QDate(2026, 11, 30)));
    f->AtualizaDados();
    QStringList listadas;
    for (f->Q_Nota_Entrada.First(); !f->Q_Nota_Entrada.Eof(); f->Q_Nota_Entrada.Next())
        listadas << f->Q_Nota_Entrada.FieldByName("NOTA_ENTRADA")->AsString();
    EXPECT_EQ(listadas, QStringList({"101", "102", "106", "103"})) << "without stored XML or of a return: not listed";
    EXPECT_EQ(f->lbCaminho->Caption(), base);

    dialogs.expectMessage("Não há notas fiscais selecionadas.");
    click("B_Grava");
    click("b_InverterSelecao");
    EXPECT_EQ(f->Marcadas.size(), 4);
    dialogs.expectMessage("Deseja exportar o arquivo XML das Notas selecionadas?", mrNo);
    click("B_Grava");
    EXPECT_FALSE(QDir(base).exists()) << "No writes nothing";
    dialogs.expectMessage("Deseja exportar o arquivo XML das Notas selecionadas?", mrYes);
    dialogs.expectMessage("Arquivos exportados com sucesso no caminho \"" + base + "\"!");
    click("B_Grava");
    EXPECT_EQ(Conteudo("11222333000181/2026-11/NF" + k2 + ".xml"), "<nfeProc>dois</nfeProc>");
    EXPECT_TRUE(f->Marcadas.isEmpty()) << "every mark reset after the export";

    // "<Todas>" has no base folder.
    f->Combo_Empresa->SetItemIndex(f->Combo_Empresa->findText("<Todas>"));
    click("b_SelecionarTodos");
    dialogs.expectMessage("É necessário configurar o Caminho Base na aba \"Importação XML\" dos Parâmetros Fiscais.");
    click("B_Grava");
    f->Free();
}

}  // namespace
