// The boleto printing of invoiced notes against the database: on the bank's pre-printed form
// through the layout export the bank names, and drawn for the laser printer with the our-numbers
// the database draws; the laser boletos' bar codes read back from the PDF and checked with the
// boleto area's own rules.
#include "Buttons.h"
#include "CodigoBarras.h"
#include "DateTime.h"
#include "Exceptions.h"
#include "LeitorCodigoBarras.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_Arquivos.h"
#include "U_Exportacoes.h"
#include "U_Nota_Faturada_Detalhe_Impressao.h"
#include "U_NumEdit.h"
#include "UiDataBaseFixture.h"

#include <QProcess>

#include <functional>

using namespace erp::test;

namespace {

// Outlives the single test because the export routine is a plain function that cannot reach the
// fixture, so SetUp has to clear it. One entry per printed title, as title number, "#", first
// boleto number: "101-1#500".
QStringList BoletosFormulario;
// Takes the place of a bank's layout: it records the rows it is given instead of printing them, so
// the form test can compare them.
void ImprimeBoletoFormularioTeste(TQuery *titulos, TRDprint *rd)
{
    EXPECT_NE(rd, nullptr);
    // The query is opened here, by the layout. An empty result leaves the list untouched.
    for (titulos->Open(), titulos->First(); !titulos->Eof(); titulos->Next())
        BoletosFormulario << titulos->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString() + QLatin1Char('#')
                                 + titulos->FieldByName(QStringLiteral("NUMERO_PRIMEIRO_BOLETO"))->AsString();
}

// Keeps the path of each document sent to print, so no printer is needed and the test can read the
// PDF back. Returning true tells the caller that the launch worked.
class Lancador : public erp::DocumentLauncher {
public:
    QStringList impressos;
    bool Open(const QString &) override { return true; }
    bool Print(const QString &path) override
    {
        impressos << path;
        return true;
    }
};

// Runs pdftotext, where "-layout" keeps text that shares a printed line together and the final "-"
// sends the result to standard output. If the tool cannot start, the text is empty and the checks
// on it fail.
QString TextoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

ERP_DEFINE_EXPORTACAO_ROTINA(2, ex_boleto_nota_avulsa_teste, ImprimeBoletoFormularioTeste)

namespace {

// The names the dialog can reach during these tests. The closing {} adds an empty last entry.
const erp::shell::TExportacao kTabelaBoletos[] = {
    ERP_ENTRADA_EXPORTACAO_ROTINA(2, ex_boleto_nota_avulsa_teste, ImprimeBoletoFormularioTeste){}};

// Both tests share this data and differ by the parametros row: the laser test inserts one with
// imprime_boleto_laser = 1, while the form test leaves the table empty.
class BoletoNotas : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        // CASCADE also empties the tables that refer to these; without it PostgreSQL refuses to
        // truncate a table that a foreign key outside the list points to.
        Local("TRUNCATE erp_mat.nota_saida, erp_fin.titulo_receber, erp_fin.relacionamento_titulo_receber, erp_fin.banco, "
              "erp_fin.conta_corrente, erp_fin.especie_cobranca, erp_fin.homologacao_boleto, erp_fin.cliente, erp_fin.parametros, "
              "erp_nfe.nota_fiscal, erp_fis.empresa, erp.config_erp CASCADE");
        Local("INSERT INTO erp.config_erp (moeda_nacional) VALUES (1)");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade, codigo_pais) "
              "VALUES (1, 'Frigorífico', 'MT', 'COME', '55')");
        // The our-number range starts at 1, which is why the laser test expects 1 and 2 for its
        // two open titles.
        Local("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia, "
              "carteira_cobranca, nosso_numero_ini, nosso_numero_fim, nome) VALUES (50, '1234567', '8', 237, '1234', '09', 1, "
              "99999, 'Alimentos Sul Cobrança')");
        // The blanks around the procedure name are deliberate test data: the table's entry has
        // none, so the form prints only if the name is trimmed on the way to the lookup.
        Local("INSERT INTO erp_fin.banco (codigo_banco, nome, sequencial_conta_corrente, local_pagamento, procedure_imprime_boleto) "
              "VALUES (237, 'Bradesco', 50, 'Pagável em qualquer banco', ' ex_boleto_nota_avulsa_teste ')");
        Local("INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, tipo) VALUES (99, 'CO')");
        Local("INSERT INTO erp_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente) "
              "VALUES (1, 99, 50)");
        Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cgc, endereco, bairro, cep, cidade, uf) VALUES "
              "(7, 'Açougue Central', '98765432000110', 'Rua A, 10', 'Centro', '89800000', 'Chapecó', 'SC')");
        // Two stand-alone invoices of load list 12, each with one open title; a settled one.
        Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie, "
              "codigo_cliente, data_emissao, valor_total, sequencial_romaneio) VALUES "
              "(9001, 'M', 1, 101, 'NF', '1', 7, current_date, 150.25, 12), (9002, 'M', 1, 102, 'NF', '1', 7, current_date, 109.90, 12)");
        // Invoice 102 is split in two titles, 99.90 + 10.00 = 109.90, so one invoice carries both
        // an open title and a settled one.
        Local("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo, "
              "id_especie_cobranca, codigo_banco, data_emissao, data_vencimento, valor) VALUES "
              "(7001, 1, 7, '101-1', 99, 237, current_date, current_date + 30, 150.25), "
              "(7002, 1, 7, '102-1', 99, 237, current_date, current_date + 30, 99.90), "
              "(7003, 1, 7, '102-2', 99, 237, current_date, current_date + 60, 10.00)");
        Local("UPDATE erp_fin.titulo_receber SET data_baixa = current_date WHERE sequencial_titulo_receber = 7003");
        Local("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida) "
              "VALUES (7001, 9001), (7002, 9002), (7003, 9002)");
        erp::shell::DefineTabelaExportacoes(kTabelaBoletos);
        BoletosFormulario.clear();
        // The previous launcher is kept so that TearDown can put it back.
        anterior = erp::SetDocumentLauncher(&lancador);
    }
    void TearDown() override
    {
        // lancador is a member and dies with the fixture; leaving it installed would leave a
        // dangling pointer behind.
        erp::SetDocumentLauncher(anterior);
        UiDataBaseTest::TearDown();
    }
    // The dialog as the invoiced-notes panel opens it for load list 12, driven by `passo`.
    void Dialogo(const std::function<void(TF_Nota_Faturada_Detalhe_Impressao &)> &passo)
    {
        auto *d = CreateForm<TF_Nota_Faturada_Detalhe_Impressao>(Application);
        d->Prepara(1, 12, false);
        // The expectation has to be registered before ShowModal, which does not return until the
        // dialog closes. The step runs while the dialog shows, and the click on b_Sair then ends
        // it.
        dialogs.expectModal<TF_Nota_Faturada_Detalhe_Impressao>([&](TF_Nota_Faturada_Detalhe_Impressao &f) {
            passo(f);
            click(QStringLiteral("b_Sair"), &f);
        });
        d->ShowModal();
        delete d;
    }
    // Gives all titles as one string in title order, such as "7001:1,7002:2,7003:-". The coalesce
    // matters: joining a null gives null, and string_agg skips nulls, so a title without a number
    // would vanish from the result.
    QString NumerosBanco()
    {
        return Local("SELECT string_agg(sequencial_titulo_receber || ':' || coalesce(numero_titulo_banco, '-'), ',' ORDER BY sequencial_titulo_receber) "
                     "FROM erp_fin.titulo_receber").toString();
    }

    Lancador lancador;
    erp::DocumentLauncher *anterior = nullptr;
};

// Laser: the company prints laser boletos only; every chosen invoice must be released (an NF-e
// still to be transmitted holds the whole run back); then one boleto per open title with the
// our-number drawn by the database, whose bar code scans and agrees with its typeable line.
TEST_F(BoletoNotas, BoletosALaserDasNotasDoRomaneio)
{
    Local("INSERT INTO erp_fin.parametros (codigo_empresa, imprime_boleto_laser) VALUES (1, 1)");
    Local("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao) VALUES (5002, 'P', 1)");
    // Only invoice 9002 gets the pending NF-e; 9001 has none, which lets the test see that one
    // held invoice stops both.
    Local("UPDATE erp_mat.nota_saida SET id_nota_fiscal = 5002 WHERE sequencial_nota_saida = 9002");
    Dialogo([&](TF_Nota_Faturada_Detalhe_Impressao &d) {
        EXPECT_TRUE(d.B_ImpressaoLaser->isVisibleTo(&d));
        EXPECT_FALSE(d.b_imprime->Enabled());
        EXPECT_FALSE(d.boleto_1->Enabled());
        EXPECT_EQ(d.CurrencyEdit1->Value(), 237);
        EXPECT_EQ(d.Selecionadas.size(), 2);
        // Each message is announced before the click that raises it, since the click shows it at
        // once.
        dialogs.expectMessage(QStringLiteral("o boleto só poderá ser impresso após a transmissão da nota"));
        click(QStringLiteral("B_ImpressaoLaser"), &d);
        // Title 7001 has no number either, so the refusal comes before any our-number is drawn.
        EXPECT_EQ(NumerosBanco(), "7001:-,7002:-,7003:-");
        EXPECT_TRUE(lancador.impressos.isEmpty());

        Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'A'");
        d.CheckBox1Click(d.CheckBox1);
        // Bank code 0 appears in the message padded to three digits, "000".
        d.CurrencyEdit1->SetValue(0);
        dialogs.expectMessage(QStringLiteral("Não é possível imprimir os boletos para o banco 000!!!"));
        click(QStringLiteral("B_ImpressaoLaser"), &d);
        // The valid bank is restored so that the empty selection is the one reason left for the
        // next refusal.
        d.CurrencyEdit1->SetValue(237);
        d.Selecionadas.clear();
        dialogs.expectMessage(QStringLiteral("Selecione alguma Nota para poder imprimir o boleto!!!"))
            .withCaption(QStringLiteral(".:: Advertência ::."));
        click(QStringLiteral("B_ImpressaoLaser"), &d);
        // Calling the handler directly fills the cleared selection again; the click that follows
        // prints the titles of both invoices.
        d.CheckBox1Click(d.CheckBox1);
        click(QStringLiteral("B_ImpressaoLaser"), &d);
    });
    // Numbering starts at 1 although three clicks were refused before, so refusals use up no
    // our-numbers.
    EXPECT_EQ(NumerosBanco(), "7001:1,7002:2,7003:-") << "a settled title gets no boleto";
    // Both boletos come in a single document. The assertion stops the test before first() is
    // called on an empty list.
    ASSERT_EQ(lancador.impressos.size(), 1);
    const QString pdf = lancador.impressos.first();
    const QString texto = TextoPdf(pdf);
    const QStringList codigos = erp::boleto::leitura::LeCodigosDeBarras(pdf);
    ASSERT_EQ(codigos.size(), 2) << texto.toStdString();
    // Amounts in cents, padded to ten digits, in title order: 150.25 becomes 0000015025.
    const char *valores[] = {"0000015025", "0000009990"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QString &c = codigos[i];
        ASSERT_EQ(c.size(), 44);
        // The code opens with the bank, 237, and the currency digit 9 for the real.
        EXPECT_TRUE(c.startsWith(QStringLiteral("2379")));
        // Index 9 follows bank (3), currency (1), check digit (1) and due-date factor (4); the
        // next ten digits are the amount.
        EXPECT_EQ(c.mid(9, 10), QString::fromLatin1(valores[i]));
        // The check digit sits at index 4 and is computed over the other 43 digits, so it is cut
        // out before the calculation.
        EXPECT_EQ(QString::number(erp::boleto::DigitoGeralCodigoBarras(c.left(4) + c.mid(5))), c.mid(4, 1));
        // The line is derived from the scanned code and then looked for in the printed text, which
        // ties what a reader scans to what a payer types.
        EXPECT_TRUE(texto.contains(erp::boleto::FormataLinhaDigitavel(erp::boleto::LinhaDigitavel(c))))
            << "typeable line of " << c.toStdString();
    }
    EXPECT_EQ(texto.count(QStringLiteral("Açougue Central")), 4) << "payer on receipt and slip of two boletos";
}

// The bank's pre-printed form: the first bank number proposed after the last 11-digit one, typed
// twice; the layout export the bank names prints the open titles from it; a bank without a
// usable export is told.
TEST_F(BoletoNotas, BoletosNoFormularioDoBanco)
{
    // The last number sits on the settled title: it gets no boleto itself but still counts for the
    // proposal, 41 + 1 = 42.
    Local("UPDATE erp_fin.titulo_receber SET numero_titulo_banco = '00000000041' WHERE sequencial_titulo_receber = 7003");
    Dialogo([&](TF_Nota_Faturada_Detalhe_Impressao &d) {
        EXPECT_FALSE(d.B_ImpressaoLaser->isVisibleTo(&d));
        EXPECT_TRUE(d.b_imprime->Enabled());
        EXPECT_EQ(d.boleto_1->Value(), 42);
        // 43 against the proposed 42 is a mismatch. The refusal resets the first field to 0, and
        // that zero triggers the next message.
        d.boleto_2->SetValue(43);
        dialogs.expectMessage(QStringLiteral("Número do boleto não confere! Digite novamente!"));
        click(QStringLiteral("b_imprime"), &d);
        EXPECT_EQ(d.boleto_1->Value(), 0);
        dialogs.expectMessage(QStringLiteral("Digite o número do primeiro boleto!"));
        click(QStringLiteral("b_imprime"), &d);
        // Any number typed alike in both fields is accepted, not just the proposed one.
        d.boleto_1->SetValue(500);
        d.boleto_2->SetValue(500);
        click(QStringLiteral("b_imprime"), &d);
        // Both rows carry 500 because the layout receives the first number of the run, not one per
        // title. The settled 102-2 is absent.
        EXPECT_EQ(BoletosFormulario, (QStringList{QStringLiteral("101-1#500"), QStringLiteral("102-1#500")}));
        // This name has no entry in kTabelaBoletos, so the lookup fails.
        Local("UPDATE erp_fin.banco SET procedure_imprime_boleto = 'ex_nao_existe'");
        d.CheckBox1Click(d.CheckBox1);
        dialogs.expectMessage(QStringLiteral("Não foi possível executar a impressão de boletos do banco"))
            .withCaption(QStringLiteral("Erro na impressão"));
        click(QStringLiteral("b_imprime"), &d);
    });
    // Still the two entries of the successful run: the failed one reached no layout.
    EXPECT_EQ(BoletosFormulario.size(), 2);
}

}  // namespace
