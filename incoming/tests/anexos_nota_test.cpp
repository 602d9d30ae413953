// The tab "Anexos" of the incoming-invoice editor: the invoice's own files beside those of its
// payable titles (shown, not changed here), a file that must be chosen and described, a
// description changed without touching the stored file, deletion, and the private copy opened.
#include "AnexosNotaEditor.h"
#include "Buttons.h"
#include "ComCtrls.h"
#include "TField.h"
#include "U_ERP_Arquivos.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_Titulo_Pagar_Detalhe_Anexos.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

class Abridor : public erp::DocumentLauncher {
public:
    QStringList abertos;
    bool Open(const QString &path) override
    {
        abertos << path;
        return true;
    }
    bool Print(const QString &) override { return false; }
};

class AnexosNota : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        anterior = erp::SetDocumentLauncher(&abridor);
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.nota_entrada_anexos, erp_fin.titulo_pagar, erp_fin.titulo_pagar_anexos, "
              "erp_mat.vencimentos_nota, erp_fis.empresa, erp.config_erp, erp_mat.fornecedor, erp_mat.categoria_nota_entrada, "
              "erp_fis.modelo_documento_efd");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55)");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', 'RS', "
              "'11222333000181')");
        Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
              "(1, '01', 'Nota Fiscal', 0)");
        Local("INSERT INTO erp_mat.estado (uf, nome, codigo_orgao_sefaz) VALUES ('SP', 'São Paulo', 35), "
              "('RS', 'Rio Grande do Sul', 43) ON CONFLICT DO NOTHING");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao) VALUES "
              "(10, 'Embalagens Paulista Ltda', '12345678000195', 'SP', 'A')");
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa) VALUES "
              "(1, 'Compra', 1)");
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, "
              "serie, especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, "
              "id_modelo_documento_efd, valor_total) VALUES (900, 1, 10, 55, '1', 'NF', 'A', 'M', '2026-11-28', "
              "'2026-12-01', 1, 1, 100.00)");
        // Title 91 is the invoice's; advance 92 pays part of it; title 93 is another invoice's.
        Local("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, "
              "valor, origem, valor_pago, sequencial_nota_entrada) VALUES (91, 1, 10, '55', 70.00, 'M', 0, 900), "
              "(92, 1, 10, 'AD-1', 30.00, 'A', 30.00, 900), (93, 1, 10, '77', 10.00, 'M', 0, 901)");
        Local("INSERT INTO erp_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar, valor_pago) VALUES "
              "(900, 92, 30.00)");
        Local("INSERT INTO erp_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, sequencial_titulo_pagar, descricao, "
              "nome_arquivo, arquivo) VALUES (1, 91, 'Boleto', 'boleto.pdf', 'B1'), (2, 92, 'Recibo', 'recibo.pdf', 'R2'), "
              "(3, 93, 'Outro', 'outro.pdf', 'O3')");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
    void TearDown() override
    {
        erp::SetDocumentLauncher(anterior);
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    static QString Linhas(TAnexosNotaEditor &a)
    {
        QStringList l;
        for (a.Q_NotaEntradaAnexos.First(); !a.Q_NotaEntradaAnexos.Eof(); a.Q_NotaEntradaAnexos.Next())
            l << a.Q_NotaEntradaAnexos.FieldByName("ORIGEM")->AsString() + ":" +
                     a.Q_NotaEntradaAnexos.FieldByName("NOME_ARQUIVO")->AsString();
        a.Q_NotaEntradaAnexos.First();
        return l.join('|');
    }
    Abridor abridor;
    erp::DocumentLauncher *anterior = nullptr;
    QPointer<TF_Nota_Entrada_Novo> lista;
};

TEST_F(AnexosNota, OwnFilesAreKeptBesideTheTitlesFiles)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath("contrato-fornecimento.pdf");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-contrato");
    }
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    lista->AbreNota(900);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TAnexosNotaEditor &a = *ed.Anexos;
        ed.PageControl1->SetActivePage(a.TabSheetAnexos);
        ed.PageControl1Change(nullptr);
        EXPECT_EQ(Linhas(a), "Título - 55:boleto.pdf|Título - AD-1:recibo.pdf") << "the titles' files, not another invoice's";
        EXPECT_FALSE(a.B_ModificaAnexos->isEnabled()) << "a title's file is not changed here";
        EXPECT_FALSE(a.B_ExcluiAnexos->isEnabled());

        dialogs.expectModal<TF_Titulo_Pagar_Detalhe_Anexos>([&](TF_Titulo_Pagar_Detalhe_Anexos &d) {
            EXPECT_EQ(d.Caption(), "Detalhes Anexos");
            type("DBEdit_Descricao", "Contrato de fornecimento");
            dialogs.expectMessage("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
            click("B_Grava");
            d.arquivoAnexado = arquivo;
            d.MainTable->FieldByName("NOME_ARQUIVO")->SetAsString("contrato-fornecimento.pdf");
            click("B_Grava");
        });
        click("B_AdicionaAnexos");
        EXPECT_EQ(Linhas(a), "Nota Entrada:contrato-fornecimento.pdf|Título - 55:boleto.pdf|Título - AD-1:recibo.pdf");
        EXPECT_EQ(Local("SELECT concat_ws(';', sequencial_nota_entrada, descricao, nome_arquivo, convert_from(arquivo, 'UTF8')) "
                        "FROM erp_mat.nota_entrada_anexos").toString(),
                  "900;Contrato de fornecimento;contrato-fornecimento.pdf;%PDF-contrato");
        ASSERT_TRUE(a.B_ModificaAnexos->isEnabled());

        // Only the description changes: the stored file stays.
        dialogs.expectModal<TF_Titulo_Pagar_Detalhe_Anexos>([&](TF_Titulo_Pagar_Detalhe_Anexos &) {
            type("DBEdit_Descricao", "Contrato 2026");
            click("B_Grava");
        });
        click("B_ModificaAnexos");
        EXPECT_EQ(Local("SELECT concat_ws(';', descricao, convert_from(arquivo, 'UTF8')) FROM erp_mat.nota_entrada_anexos")
                      .toString(),
                  "Contrato 2026;%PDF-contrato");

        // Opened from a private copy of the stored bytes.
        const QString copia = a.AbreArquivoAtual();
        EXPECT_EQ(QFileInfo(copia).fileName(), "contrato-fornecimento.pdf");
        QFile c(copia);
        ASSERT_TRUE(c.open(QIODevice::ReadOnly));
        EXPECT_EQ(c.readAll(), "%PDF-contrato");
        EXPECT_EQ(abridor.abertos, QStringList{copia});
        a.Q_NotaEntradaAnexos.Last();
        EXPECT_EQ(QFileInfo(a.AbreArquivoAtual()).fileName(), "recibo.pdf") << "a title's file opens too";

        // A program or script is opened only when the clerk confirms it.
        Local("INSERT INTO erp_mat.nota_entrada_anexos (id_nota_entrada_anexos, sequencial_nota_entrada, descricao, "
              "nome_arquivo, arquivo) VALUES (9901, 900, 'Instalador', 'Instalar.EXE', 'MZ')");
        a.AbreAnexos();
        ASSERT_TRUE(a.Q_NotaEntradaAnexos.Locate("NOME_ARQUIVO", QStringLiteral("Instalar.EXE")));
        const int abertosAntes = abridor.abertos.size();
        dialogs.expectMessage("Atenção! O arquivo \"Instalar.EXE\" é um programa ou script e pode executar comandos neste "
                              "computador. Deseja realmente abri-lo?",
                              mrNo);
        EXPECT_EQ(a.AbreArquivoAtual(), QString());
        EXPECT_EQ(abridor.abertos.size(), abertosAntes) << "nothing opened";
        dialogs.expectMessage("Deseja realmente abri-lo?", mrYes);
        EXPECT_EQ(QFileInfo(a.AbreArquivoAtual()).fileName(), "Instalar.EXE");
        Local("DELETE FROM erp_mat.nota_entrada_anexos WHERE id_nota_entrada_anexos = 9901");
        a.AbreAnexos();

        a.Q_NotaEntradaAnexos.First();
        dialogs.expectMessage("Deseja excluir registro?", mrYes);
        click("B_ExcluiAnexos");
        EXPECT_EQ(Linhas(a), "Título - 55:boleto.pdf|Título - AD-1:recibo.pdf");
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.titulo_pagar_anexos").toInt(), 3) << "the titles' files untouched";
}

TEST_F(AnexosNota, TheTitlesOfACattleSettlementShowTheirFiles)
{
    Local("TRUNCATE erp_pec.acerto, erp_pec.acerto_nota_fiscal, erp_pec.acerto_forma_pagamento");
    // Settlement 31 includes invoice 900 and is paid by title 94; settlement 32 does not include it
    // and is paid by title 95, which names invoice 900 itself.
    Local("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, "
          "valor, origem, valor_pago, sequencial_nota_entrada) VALUES (94, 1, 10, 'AC-31', 500.00, 'M', 0, NULL), "
          "(95, 1, 10, 'AC-32', 400.00, 'M', 0, 900)");
    Local("INSERT INTO erp_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, sequencial_titulo_pagar, descricao, "
          "nome_arquivo, arquivo) VALUES (4, 94, 'Acerto', 'acerto-31.pdf', 'A4'), (5, 95, 'Acerto', 'acerto-32.pdf', 'A5')");
    Local("INSERT INTO erp_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado) VALUES (31, 501, 1), (32, 502, 1)");
    Local("INSERT INTO erp_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada) VALUES (31, 900), (32, 901)");
    Local("INSERT INTO erp_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, sequencial_titulo_pagar) "
          "VALUES (1, 31, 94), (2, 32, 95)");
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    lista->AbreNota(900);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TAnexosNotaEditor &a = *ed.Anexos;
        EXPECT_EQ(Linhas(a), "Título - 55:boleto.pdf|Título - AD-1:recibo.pdf|Título - AC-31:acerto-31.pdf");
        ASSERT_TRUE(a.Q_NotaEntradaAnexos.Locate("NOME_ARQUIVO", QStringLiteral("acerto-31.pdf")));
        EXPECT_FALSE(a.B_ModificaAnexos->isEnabled()) << "a settlement title's file is not changed here";
        EXPECT_EQ(QFileInfo(a.AbreArquivoAtual()).fileName(), "acerto-31.pdf");
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

TEST(AnexoNota, ProgramsAndScriptsByTheirExtension)
{
    const std::pair<const char *, bool> casos[] = {
        {"nota.PDF", false},     {"Setup.EXE", true},    {"dados.tar.gz", false}, {"script.ps1 ", true},
        {"semextensao", false},  {"pasta\\virus.bat", true}, {"atalho.lnk", true},  {"planilha.xlsx", false},
        {"macro.vbs", true},     {"exe", false},
    };
    for (const auto &[nome, executavel] : casos)
        EXPECT_EQ(ArquivoExecutavel(QString::fromLatin1(nome)), executavel) << nome;
}

}  // namespace
