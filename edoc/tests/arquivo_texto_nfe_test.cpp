// The NF-e text file of the demo form invoices of load list 8201 (company 1 in homologation,
// text-file emitter): the file against one written by hand, the numbering from the caller's form
// number, the invoices left out and listed, the database copy, and a failed write that leaves no
// file behind.
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Arquivos.h"
#include "U_NFeArquivoTexto.h"
#include "U_Preview.h"
#include "UiDataBaseFixture.h"

#include "StdCtrls.h"

#include <QDir>
#include <QGroupBox>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace erp::test;

namespace {

// Temporary tables made through this helper are read back by later calls in the same test, so its
// calls have to share one database session.
QVariant S(const QString &s) { return erp::test::sql(s); }

// Reads the bytes as they are, without text mode, so the carriage returns that end the records
// survive. A file that can't be opened and an empty one both give an empty array, which is why
// callers assert that the expected file is not empty before comparing.
QByteArray Le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a new fixture object and so its own temporary folder. Since the invoices are
// written there, listing the folder at the end of a test shows whether a run left a file behind.
class ArquivoTextoNFeTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        erp::test::carregaDemoUmaVez();
        // A fatal failure here returns before the parameters are pointed at a folder that doesn't
        // exist, and gtest then skips the test's body.
        ASSERT_TRUE(pasta.isValid());
        Local("SELECT erp.pkg_erp__set_empresa(1)");
        // The baseline that tests vary: they change the environment, the emitter, the conference
        // print or the folder and need not put them back, because this update sets all of them
        // again before the next test of the fixture.
        S(QStringLiteral("UPDATE erp_ven.parametros SET identificacao_ambiente_nfe = 2, tipo_emissor = 2, "
                         "pasta_destino_nfe = '%1', versao_xml_nfe = '4.00', versao_processo_emissao_nfe = 'ERP 1.0', "
                         "imprime_danfe_conferencia = 0 WHERE codigo_empresa = 1")
              .arg(pasta.path()));
        // The taxes of the two invoices' items: a taxed item with PIS, an item of situation 41
        // without PIS and with COFINS of situation 99; the installation recovers IPI.
        S("UPDATE erp.config_erp SET recupera_ipi = 1");
        // The amounts agree with their rates: PIS is 25.00 x 1.65% = 0.4125, stored as 0.41.
        S("UPDATE erp_ven.item_saida_produto SET base_icms = 25.00, valor_icms = 3.00, modalidade_icms = 3,"
          " situacao_tributaria_pis = '001', base_calculo_pis = 25.00, aliquota_percentual_pis = 1.65, valor_pis = 0.41,"
          " situacao_tributaria_cofins = '007' WHERE id_item_saida_produto = 821011");
        // IPI is 12.11 x 10% = 1.211, stored as 1.21, and COFINS is 12.11 x 7.6% = 0.92036, stored
        // as 0.92.
        S("UPDATE erp_ven.item_saida_produto SET codigo_situacao_tributaria = '041', situacao_tributaria_ipi = '050',"
          " valor_ipi = 1.21, base_calculo_ipi = 12.11, aliquota_ipi = 10, situacao_tributaria_pis = '007',"
          " situacao_tributaria_cofins = '099', base_calculo_cofins = 12.11, aliquota_percentual_cofins = 7.6,"
          " valor_cofins = 0.92 WHERE id_item_saida_produto = 821012");
        // Invoice 9001's two titles are collected by boleto through a representative.
        S("INSERT INTO erp_fin.representante (codigo_representante, razao_social) VALUES (8299, 'REPRESENTANTE DEMO') "
          "ON CONFLICT DO NOTHING");
        S("UPDATE erp_fin.titulo_receber SET id_especie_cobranca = 64, codigo_representante = 8299, desconto = 1,"
          " data_vencimento_original = data_vencimento WHERE sequencial_titulo_receber IN (82201, 82202)");
        // Drops copies kept by earlier runs, so a copy found later was written by the test itself,
        // and a count of zero means that its run wrote none.
        S("DELETE FROM erp_mat.arquivo_texto_nfe WHERE sequencial_nota_saida IN (82101, 82102)");
    }

    // Runs the generation and returns the form still alive, so the caller can read arquivoGerado()
    // and must then call Free(). Dialogs open inside this call, so their expectations have to be
    // queued beforehand. An nfini of -1 keeps the invoices' own numbers; tipo is "F" for outgoing
    // invoices and "ES" for incoming ones.
    TF_NFe *Gera(const QList<qint64> &notas, double nfini, const QString &tipo = QStringLiteral("F"))
    {
        // The form counts invoices from 1, so slot 0 stays zero: {82101, 82102} becomes nronf[1] =
        // 82101 and nronf[2] = 82102, passed with a count of 2.
        TNronf nronf{};
        for (int i = 0; i < notas.size(); ++i)
            nronf[i + 1] = notas.at(i);
        TF_NFe *f = CreateForm<TF_NFe>(Application);
        f->gerarNFe(nronf, int(notas.size()), tipo, nfini, 1);
        return f;
    }

    QTemporaryDir pasta;
};

// The hand-over registers each outgoing invoice for the emitter: the invoice gets its
// electronic document in typing, with one item per invoice item.
TEST_F(ArquivoTextoNFeTest, HandedOverInvoicesGetTheirElectronicDocument)
{
    // Unlinks the invoice before deleting its electronic document, so the one found after the run
    // can't be left over from earlier.
    S("UPDATE erp_mat.nota_saida SET id_nota_fiscal = NULL WHERE sequencial_nota_saida = 82102");
    S("DELETE FROM erp_nfe.nota_fiscal WHERE sequencial_nota = 82102");
    dialogs.expectMessage(QStringLiteral("gerado com sucesso!"));
    TF_NFe *f = Gera({82102}, -1);
    f->Free();
    // The join goes through id_nota_fiscal, so a row comes back only if the invoice was linked to
    // the new document. concat_ws skips nulls, so a column left unset would shorten the text and
    // fail the comparison. The closing 44 is the length of a full access key.
    EXPECT_EQ(S("SELECT concat_ws('|', f.situacao, f.numero_documento, f.serie, f.sequencial_nota, f.codigo_empresa,"
                " length(f.chave_acesso)) FROM erp_mat.nota_saida n JOIN erp_nfe.nota_fiscal f USING (id_nota_fiscal)"
                " WHERE n.sequencial_nota_saida = 82102").toString(),
              QStringLiteral("D|9002|1|82102|1|44"));
    EXPECT_EQ(S("SELECT count(*) FROM erp_nfe.item_nota i JOIN erp_mat.nota_saida n USING (id_nota_fiscal)"
                " WHERE n.sequencial_nota_saida = 82102").toInt(),
              S("SELECT count(*) FROM erp_ven.item_saida_produto WHERE sequencial_nota_saida = 82102").toInt());
}

TEST_F(ArquivoTextoNFeTest, DemoInvoicesMatchTheFileWrittenByHand)
{
    // The keys' codes are drawn at random when a document is made; the file written by hand has
    // these two (27182818, 31415926), with the check digits of the modulo-11 rule (0 and 6).
    for (const char *nota : {"82101", "82102"})
        S(QStringLiteral("SELECT erp_nfe.pkg_nota_fiscal__gerar_nfe(%1, 'F', 1)").arg(QLatin1String(nota)));
    // The codes can be replaced only once the documents exist, and this has to happen before Gera,
    // or the file would carry the random ones.
    S("UPDATE erp_nfe.nota_fiscal f SET senha_chave_acesso = CASE n.sequencial_nota_saida WHEN 82101 THEN '27182818' "
      "ELSE '31415926' END FROM erp_mat.nota_saida n WHERE n.id_nota_fiscal = f.id_nota_fiscal "
      "AND n.sequencial_nota_saida IN (82101, 82102)");
    dialogs.expectMessage(QStringLiteral("gerado com sucesso!"));
    TF_NFe *f = Gera({82101, 82102}, -1);
    // The path is copied out before Free(), since the form can't be asked for it afterwards.
    const QString arquivo = f->arquivoGerado();
    f->Free();
    ASSERT_FALSE(arquivo.isEmpty());
    const QString usuario = S("SELECT upper(session_user)").toString();
    // The name holds the first and last invoice numbers, the user in capitals, fourteen digits and
    // the load list in parentheses. The digits vary from run to run, so they are matched by
    // pattern.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^NFe_9001-9002_%1_\\d{14}\\(Romaneio_8201\\)\\.txt$").arg(usuario))
                    .match(QFileInfo(arquivo).fileName())
                    .hasMatch())
        << arquivo.toStdString();
    EXPECT_EQ(QFileInfo(arquivo).absolutePath(), QDir(pasta.path()).absolutePath());
    EXPECT_TRUE(dialogs.last().text.endsWith(QStringLiteral("Salvo em: ") + pasta.path()))
        << dialogs.last().text.toStdString();

    const QByteArray esperado = Le(QStringLiteral(ERP_EDOC_TEST_DATA "/nfe_texto_romaneio_8201.txt"));
    ASSERT_FALSE(esperado.isEmpty());
    const QByteArray gerado = Le(arquivo);
    // The content is compared twice. Here carriage returns become line feeds, so that gtest can
    // show a difference line by line; the byte comparison that follows is the strict one, as it
    // also covers the line endings. Latin-1 maps each byte to one character, so the conversion
    // loses nothing.
    EXPECT_EQ(QString::fromLatin1(gerado).replace(QLatin1Char('\r'), QLatin1Char('\n')).toStdString(),
              QString::fromLatin1(esperado).replace(QLatin1Char('\r'), QLatin1Char('\n')).toStdString());
    EXPECT_EQ(gerado, esperado);
    EXPECT_FALSE(gerado.contains('\n'));

    // Each invoice's part is kept with the header of a one-invoice file.
    const QString copia = S("SELECT nfe FROM erp_mat.arquivo_texto_nfe WHERE sequencial_nota_saida = 82102").toString();
    EXPECT_TRUE(copia.startsWith(QStringLiteral("NOTA FISCAL|1|\rA|4.00|NFe"))) << copia.toStdString();
    // The header "NOTA FISCAL|1|" plus its carriage return takes 15 characters. What follows in
    // the copy is invoice 9002's own part, which must close the file because 9002 was passed last.
    EXPECT_TRUE(QString::fromLatin1(gerado).endsWith(copia.mid(15))) << copia.toStdString();
    EXPECT_EQ(S("SELECT usuario_criacao FROM erp_mat.arquivo_texto_nfe WHERE sequencial_nota_saida = 82101").toString(), usuario);
    EXPECT_EQ(S("SELECT count(*) FROM erp.clausula_in WHERE chave = 2").toInt(), 0);
}

// The demo own incoming invoice (a cattle purchase from a rural producer): the file against one
// written by hand, its copy kept with the incoming invoices, the caller's form number ignored;
// a sender whose postal code is unknown leaves the invoice out and lists it.
TEST_F(ArquivoTextoNFeTest, AnIncomingInvoiceMatchesTheFileWrittenByHand)
{
    // SetUp clears the copies of outgoing invoices only; without this delete, the copy compared
    // below could come from an earlier run.
    S("DELETE FROM erp_mat.arquivo_texto_nfe_entrada WHERE sequencial_nota_entrada = 82301");
    // The invoice's entry NF-e is built on the way (its key's code drawn at random); the file
    // written by hand has the code 00082301.
    S("SELECT erp_nfe.pkg_nota_fiscal__gerar_nfe(82301, 'ES', 1)");
    S("UPDATE erp_nfe.nota_fiscal f SET senha_chave_acesso = '00082301' FROM erp_mat.nota_entrada n "
      "WHERE n.id_nota_fiscal = f.id_nota_fiscal AND n.sequencial_nota_entrada = 82301");
    dialogs.expectMessage(QStringLiteral("gerado com sucesso!"));
    TF_NFe *f = Gera({82301}, 1000, QStringLiteral("ES"));
    EXPECT_EQ(f->lblBuscandoNFs->Caption(), QStringLiteral("Buscando dados da Nota Fiscal"));
    const QString arquivo = f->arquivoGerado();
    f->Free();
    const QString usuario = S("SELECT upper(session_user)").toString();
    // 5501 at both ends shows that the 1000 passed in was not used, although the environment is
    // homologation, where an outgoing invoice would take it. The name also has no load list part.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^NFe_5501-5501_%1_\\d{14}\\.txt$").arg(usuario))
                    .match(QFileInfo(arquivo).fileName())
                    .hasMatch())
        << arquivo.toStdString();
    const QByteArray esperado = Le(QStringLiteral(ERP_EDOC_TEST_DATA "/nfe_texto_entrada_82301.txt"));
    ASSERT_FALSE(esperado.isEmpty());
    const QByteArray gerado = Le(arquivo);
    EXPECT_EQ(QString::fromLatin1(gerado).replace(QLatin1Char('\r'), QLatin1Char('\n')).toStdString(),
              QString::fromLatin1(esperado).replace(QLatin1Char('\r'), QLatin1Char('\n')).toStdString());
    EXPECT_EQ(gerado, esperado);
    // With one invoice, the copy and the file have the same header, so the whole text can be
    // compared and not just its tail.
    EXPECT_EQ(S("SELECT nfe FROM erp_mat.arquivo_texto_nfe_entrada WHERE sequencial_nota_entrada = 82301").toString(),
              QString::fromLatin1(esperado));
    EXPECT_EQ(S("SELECT count(*) FROM erp_mat.arquivo_texto_nfe WHERE sequencial_nota_saida = 82301").toInt(), 0);
    // Removed so that the empty folder checked at the end speaks for the second run alone.
    QFile::remove(arquivo);

    S("UPDATE erp_ven.entidade SET cep = '99999-999' WHERE id_entidade = 8230");
    QStringList linhas;
    // The callback runs while Gera is still waiting on the dialog. It joins the three cells of
    // each row with blanks, then closes the dialog so that Gera can return.
    dialogs.expectModal<TF_NFe_Msg>([&](TF_NFe_Msg &m) {
        for (int r = 0; r < m.StringGrid1->rowCount(); ++r)
            linhas << m.StringGrid1->item(r, 0)->text() + QLatin1Char(' ') + m.StringGrid1->item(r, 1)->text()
                          + QLatin1Char(' ') + m.StringGrid1->item(r, 2)->text();
        m.Close();
    });
    f = Gera({82301}, -1, QStringLiteral("ES"));
    EXPECT_TRUE(f->arquivoGerado().isEmpty());
    f->Free();
    // SetUp doesn't reset this table, so the test puts the postal code back itself.
    S("UPDATE erp_ven.entidade SET cep = '99010-000' WHERE id_entidade = 8230");
    EXPECT_EQ(linhas, QStringList{QString::fromUtf8("Nota: 000005501 Série: 001 Destinatário: 8230 - José D'Ávila Produtor")});
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

// An item typed in the incoming-invoice editor keeps its unit price in valor_unitario_item and its
// average unit cost in valor_unitario: the file carries the price.
TEST_F(ArquivoTextoNFeTest, AnIncomingItemCarriesItsUnitPriceNotItsAverageCost)
{
    S("DELETE FROM erp_mat.arquivo_texto_nfe_entrada WHERE sequencial_nota_entrada = 82301");
    S("UPDATE erp_mat.item_entrada SET valor_unitario_item = 4500, valor_unitario = 4012.3456 "
      "WHERE sequencial_item_entrada = 823011");
    dialogs.expectMessage(QStringLiteral("gerado com sucesso!"));
    TF_NFe *f = Gera({82301}, 1000, QStringLiteral("ES"));
    const QString arquivo = f->arquivoGerado();
    f->Free();
    const QString gerado = QString::fromLatin1(Le(arquivo));
    QFile::remove(arquivo);
    // The price gives 20 x 4500 = 90000.00, and the same quantity and price appear again in the
    // second unit's fields. With the average cost the total would have been 80246.91.
    EXPECT_TRUE(gerado.contains(QStringLiteral("|1101|CB|20.0000|4500.0000|90000.00| |CB|20.0000|4500.0000|")))
        << gerado.toStdString();
    EXPECT_FALSE(gerado.contains(QStringLiteral("4012.3456")));
}

// The web emitter with the conference print: no file; the invoices handed over (their NF-e in key
// list 2) show in the conference print, then the emitter's page opens only on "Yes".
TEST_F(ArquivoTextoNFeTest, WebEmitterShowsTheConferencePrintAndOffersItsPage)
{
    // Stands in for the program's launcher: it records the addresses and reports success, so no
    // browser or viewer opens during the test.
    struct Lancador : erp::DocumentLauncher {
        QStringList enderecos;
        bool Open(const QString &) override { return true; }
        bool Print(const QString &) override { return true; }
        bool OpenUrl(const QString &u) override
        {
            enderecos << u;
            return true;
        }
    } lancador;
    erp::DocumentLauncher *anterior = erp::SetDocumentLauncher(&lancador);
    S("UPDATE erp_mat.nota_saida SET id_nota_fiscal = 8006001 WHERE sequencial_nota_saida = 82101");
    // The blanks around the address are deliberate test data: the URL expected at the end has
    // none.
    S("UPDATE erp_ven.parametros SET tipo_emissor = 1, imprime_danfe_conferencia = 1, ip_nfe = ' 10.1.2.3 ', porta_nfe = 8080"
      " WHERE codigo_empresa = 1");
    for (const TModalResult resposta : {mrYes, mrNo}) {
        QString texto;
        dialogs.expectModal<TF_Preview>([&](TF_Preview &p) {
            // The print is checked through its text: it is saved as PDF and read with pdftotext,
            // and simplified() reduces runs of blanks to one, so column spacing doesn't matter to
            // the expected strings. If the tool can't run, the text stays empty and the checks
            // fail. The PDF is deleted here because the folder must end up empty.
            const QString pdf = pasta.filePath(QStringLiteral("conferencia.pdf"));
            erp::relatorio::GravaPDF(*p.Relatorio(), pdf);
            QProcess t;
            t.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            t.waitForFinished(30000);
            texto = QString::fromUtf8(t.readAllStandardOutput()).simplified();
            QFile::remove(pdf);
            p.Close();
        });
        dialogs.expectMessage(QStringLiteral("NF-e(s) gerada(s) com sucesso!\rDeseja transmití-la(s)?"), resposta)
            .withType(mtConfirmation);
        TF_NFe *f = Gera({82101, 82102}, -1);
        EXPECT_TRUE(f->arquivoGerado().isEmpty());
        f->Free();
        for (const char *parte : {"No. 1101", "Série: 1", "Saída: 1 Entrada: 2 [ 1 ]", "Mercado Serra Gaucha Ltda",
                                  "87.654.321/0001-98", "Rua Sinimbu,1200", "Caxias do Sul", "2.414,85",
                                  "Frota Propria Frigo Demo", "1-Emitente", "IKR2B31", "CAIXA", "140,500",
                                  "20101 Linguica toscana resfriada", "Dados Adicionais", "INFORMAÇÔES COMPLEMENTARES",
                                  "RESERVADO AO FISCO", "Pedido 80061. Carga refrigerada"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n" << texto.toStdString();
        // The instalments of the invoice's billing, 30/60 days: 2.414,85 in two, the cent left over on
        // the last.
        EXPECT_TRUE(texto.contains(QStringLiteral("1101-1 %1 1.207,42 1101-2 %2 1.207,43")
                                       .arg(S("SELECT to_char(current_date + 30, 'DD/MM/YYYY')").toString(),
                                            S("SELECT to_char(current_date + 60, 'DD/MM/YYYY')").toString())))
            << texto.toStdString();
        EXPECT_EQ(S("SELECT count(*) FROM erp.clausula_in WHERE chave = 2").toInt(), 0);
    }
    // The list gathers addresses from both rounds, so a single entry shows that "Yes" opened the
    // page and "No" did not.
    EXPECT_EQ(lancador.enderecos, QStringList{QStringLiteral("http://10.1.2.3:8080/erp-nfe/")});
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    S("UPDATE erp_mat.nota_saida SET id_nota_fiscal = NULL WHERE sequencial_nota_saida = 82101");
    // The earlier launcher has to be back before the local one goes out of scope, or the program
    // would keep a pointer to a destroyed object.
    erp::SetDocumentLauncher(anterior);
}

TEST_F(ArquivoTextoNFeTest, FormNumbersReplaceTheInvoiceNumbersOnlyInHomologation)
{
    struct Caso {
        int ambiente;
        double nfini;
        const char *nome;
        QStringList numeros;
    };
    // In homologation, a form number of 1000 numbers the two invoices 1000 and 1001, while -1
    // leaves 9001 and 9002. In environment 1 the same 1000 has no effect.
    const QList<Caso> casos = {
        {2, 1000, "NFe_1000-1001_", {"1000", "1001"}},
        {2, -1, "NFe_9001-9002_", {"9001", "9002"}},
        {1, 1000, "NFe_9001-9002_", {"9001", "9002"}},
    };
    for (const Caso &c : casos) {
        // The second and third cases share a file name prefix, so the environment is added to tell
        // them apart in a failure message.
        SCOPED_TRACE(c.nome + QString::number(c.ambiente).toStdString());
        S(QStringLiteral("UPDATE erp_ven.parametros SET identificacao_ambiente_nfe = %1 WHERE codigo_empresa = 1").arg(c.ambiente));
        dialogs.expectMessage(QStringLiteral("gerado com sucesso!"));
        TF_NFe *f = Gera({82101, 82102}, c.nfini);
        const QString arquivo = f->arquivoGerado();
        f->Free();
        EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith(QLatin1String(c.nome))) << arquivo.toStdString();
        const QStringList linhas = QString::fromLatin1(Le(arquivo)).split(QLatin1Char('\r'));
        QStringList numeros;
        // Counting from 0, where field 0 is the record's tag, field 7 of each B record holds the
        // invoice number.
        for (const QString &l : linhas)
            if (l.startsWith(QLatin1String("B|")))
                numeros << l.section(QLatin1Char('|'), 7, 7);
        EXPECT_EQ(numeros, c.numeros);
        // The titles take the number written.
        EXPECT_TRUE(linhas.contains(QStringLiteral("Y02|%1|1284.50|25.69|1258.81|").arg(c.numeros.first())))
            << linhas.join(QLatin1Char('\n')).toStdString();
        QFile::remove(arquivo);
    }
}

TEST_F(ArquivoTextoNFeTest, InvoicesLeftOutAreListedAndAnUnknownNumberIsIgnored)
{
    // Invoice 9002 has no tax rows: the file holds 9001 alone; 999999 does not exist.
    S("CREATE TEMP TABLE trib_9002 AS SELECT * FROM erp_fis.tributacao_saida WHERE sequencial_nota_saida = 82102");
    // The rows were saved in a temporary table first, and the test inserts them again after the
    // run, because SetUp doesn't rebuild them.
    S("DELETE FROM erp_fis.tributacao_saida WHERE sequencial_nota_saida = 82102");
    dialogs.expectMessage(QStringLiteral("gerado com sucesso!"));
    QStringList linhas;
    dialogs.expectModal<TF_NFe_Msg>([&](TF_NFe_Msg &m) {
        EXPECT_FALSE(m.GroupDica->isVisible());
        EXPECT_EQ(m.height(), 233);
        for (int r = 0; r < m.StringGrid1->rowCount(); ++r)
            linhas << m.StringGrid1->item(r, 0)->text() + QLatin1Char(' ') + m.StringGrid1->item(r, 1)->text()
                          + QLatin1Char(' ') + m.StringGrid1->item(r, 2)->text();
        // The hint starts folded away; the click unfolds it and the window grows from 233 to 370.
        m.btnDica->Click();
        EXPECT_EQ(m.btnDica->Caption(), QStringLiteral("Dica <<"));
        EXPECT_EQ(m.height(), 370);
        EXPECT_EQ(m.btnOK->ModalResult, mrOk);
        m.Close();
    });
    // The unknown number sits between the two real ones, so the result also shows that it doesn't
    // keep the invoice after it from being examined.
    TF_NFe *f = Gera({82101, 999999, 82102}, -1);
    const QString arquivo = f->arquivoGerado();
    f->Free();
    S("INSERT INTO erp_fis.tributacao_saida SELECT * FROM trib_9002");
    EXPECT_EQ(linhas, QStringList{QStringLiteral("Nota: 000009002 Série: 000 Destinatário: 8201 - ACOUGUE BOA CARNE LTDA")});
    EXPECT_TRUE(QString::fromLatin1(Le(arquivo)).startsWith(QStringLiteral("NOTA FISCAL|1|\r")));
    // The range in the name covers what was written, not what was asked for: with 9002 left out,
    // it starts and ends at 9001.
    EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith(QStringLiteral("NFe_9001-9001_")));
    EXPECT_EQ(S("SELECT count(*) FROM erp_mat.arquivo_texto_nfe WHERE sequencial_nota_saida = 82102").toInt(), 0);

    // Nothing the file can carry: no file, no copy, no success message, every found invoice listed.
    S("UPDATE erp_ven.parametros SET identificacao_ambiente_nfe = 3 WHERE codigo_empresa = 1");
    // Starts at zero, so the final check also fails if the list never opens.
    int listadas = 0;
    dialogs.expectModal<TF_NFe_Msg>([&](TF_NFe_Msg &m) {
        listadas = m.StringGrid1->rowCount();
        m.Close();
    });
    f = Gera({82101, 82102}, -1);
    EXPECT_TRUE(f->arquivoGerado().isEmpty());
    f->Free();
    EXPECT_EQ(listadas, 2);
}

TEST_F(ArquivoTextoNFeTest, AFailedWriteLeavesNoFile)
{
    const QString ausente = pasta.filePath(QStringLiteral("nao/existe"));
    S(QStringLiteral("UPDATE erp_ven.parametros SET pasta_destino_nfe = '%1' WHERE codigo_empresa = 1").arg(ausente));
    // Gera isn't used here because the exception would leave it before it could return the form,
    // and the form is still needed to check its path and to be freed.
    TF_NFe *f = CreateForm<TF_NFe>(Application);
    TNronf nronf{};
    nronf[1] = 82101;
    EXPECT_THROW(f->gerarNFe(nronf, 1, QStringLiteral("F"), -1, 1), Exception);
    EXPECT_TRUE(f->arquivoGerado().isEmpty());
    f->Free();
    // Directories are listed as well as files, so creating part of the missing path would be
    // noticed too.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// The record rules on hand-made rows: situations outside the file's tables still end their record,
// an exempt carrier registration becomes a blank, PIS situation 7 has no R lines, IPI 50 has O10.
TEST(ArquivoTextoNFeRegistros, SituationsChooseTheFieldsOfEachRecord)
{
    using L = TF_NFe::TLinha;
    // The carrier's document already carries its record tag, "X04|", in the value, so the expected
    // line is that value plus a closing bar.
    const L nota = {{"TAG_E02_03", "02"}, {"IE_TRANS", "ISENTO"}, {"CPF_CNPJ_TRANS", "X04|11222333000181"}};
    struct Caso {
        const char *nome;
        L item;
        QStringList presentes, ausentes;
    };
    // The amounts follow from base and rate: 10.00 x 10% = 1.00 of PIS in the second case, 20.00 x
    // 10% = 2.00 of COFINS in the same one, and 12.11 x 10% = 1.21 of IPI in the third.
    const QList<Caso> casos = {
        {"unknown ICMS situation ends its record",
         {{"TAG_N", "06"}, {"orig", "0"}, {"CST", "02"}, {"CST_PIS", "07"}, {"TAG_Q", "04"}, {"CST_CONFINS", "07"}, {"TAG_S", "04"}},
         {"N06|0|02|", "Q04|07|"}, {"R|"}},
        {"unknown PIS situation ends its record",
         {{"TAG_N", "02"}, {"orig", "0"}, {"CST", "00"}, {"CST_PIS", "05"}, {"TAG_Q", "04"}, {"vPIS", "1.00"},
          {"vBC_PIS", "10.00"}, {"pPIS", "10.00"}, {"CST_CONFINS", "99"}, {"TAG_S", "05"}, {"vCOFINS", "2.00"},
          {"vBC_COFINS", "20.00"}, {"pCOFINS", "10.00"}},
         {"Q04|05|", "R|1.00|", "R02|10.00|10.00|", "S05|99|2.00|", "S07|20.00|10.00|"}, {}},
        {"IPI 50 with its base, IPI 52 alone",
         {{"TAG_N", "06"}, {"orig", "0"}, {"CST", "41"}, {"CRIA_TAG_O", "SIM"}, {"cEnq", "999"}, {"TAG_O07_O08", "07"},
          {"CST_IPI", "50"}, {"vIPI", "1.21"}, {"vBCIPI", "12.11"}, {"pIPI", "10.00"}, {"CST_PIS", "07"}, {"TAG_Q", "04"},
          {"CST_CONFINS", "07"}, {"TAG_S", "04"}},
         {"N06|0|41|", "O|||||999|", "O07|50|1.21|", "O10|12.11|10.00|"}, {"R02|"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // montaNota is called without a form and works on the rows passed to it, so these cases
        // need no fixture.
        const QStringList linhas = TF_NFe::montaNota(nota, {c.item}, {}, QStringLiteral("F"), QStringLiteral("1"), {});
        for (const QString &l : linhas)
            EXPECT_TRUE(l.endsWith(QLatin1Char('\r')) && l.count(QLatin1Char('\r')) == 1) << l.toStdString();
        QStringList semFim;
        for (const QString &l : linhas)
            semFim << l.chopped(1);
        for (const QString &p : c.presentes)
            EXPECT_TRUE(semFim.contains(p)) << p.toStdString() << "\n" << semFim.join(QLatin1Char('\n')).toStdString();
        // Searching for a line feed followed by the tag finds it only at the start of a record; a
        // bare "R|" could also match in the middle of another one.
        for (const QString &a : c.ausentes)
            EXPECT_FALSE(semFim.join(QLatin1Char('\n')).contains(QLatin1Char('\n') + a)) << a.toStdString();
        EXPECT_TRUE(semFim.contains(QStringLiteral("X03|| ||||")));
        EXPECT_TRUE(semFim.contains(QStringLiteral("X04|11222333000181|")));
    }
}

}  // namespace
