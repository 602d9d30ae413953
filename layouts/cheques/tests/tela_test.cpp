// The cheque-printing screen driven as the finance staff drive it, against the database: the
// session's list, bank/agency/account with the proposed first number, the print run numbering
// the movements only with a job the printer took, backs, copies sent to the port, the adding
// and payee dialogs, and the issued-cheque list and receipts read back from PDF.
#include "Buttons.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DataBaseFixture.h"
#include "Exceptions.h"
#include "LeituraPdf.h"
#include "PrintOutput.h"
#include "ScriptedPrintDialogs.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_Impressao_Cheque_Adiciona_Quintelo.h"
#include "U_Impressao_Cheque_Modifica_Quintelo.h"
#include "U_Impressao_Cheque_Quintelo.h"
#include "U_Impressao_Cheque_Quintelo_Numero.h"
#include "U_PesquisaGlobal.h"
#include "U_Preview.h"
#include "U_Recibo_Cheque.h"
#include "U_Rel_Cheque_Emitido.h"
#include "U_Relatorio_Recibo.h"
#include "UiTesting.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace erp::test;

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

// An output whose printer stops answering.
class SaidaComFalha : public erp::print::Output {
public:
    void print(const erp::print::Job &) override { throw EImpressao(QStringLiteral("A impressora não respondeu")); }
};

class TelaChequeTest : public DataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        S("INSERT INTO erp.config_erp (moeda_nacional, obrigatorio_banco_pagar) VALUES (1, 0)");
        S("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cidade) VALUES (1, 'Frigorífico Modelo S.A.', 'São Paulo')");
        S("INSERT INTO erp_fin.parametros (codigo_empresa, imprimir_valor_extenso) VALUES (1, 0)");
        S("INSERT INTO erp_fin.banco (codigo_banco, nome, sequencial_conta_corrente, quantidade_linhas, largura,"
          " quantidade_cheques, impressao_oitavos, linha_valor, coluna_valor, linha_extenso1, coluna_extenso1,"
          " linha_extenso2, coluna_extenso2, linha_nominal, coluna_nominal, linha_data, coluna_data, linha_ano, coluna_ano)"
          " VALUES (341, 'Banco Itaú S.A.', 21, 12, 70, 2, 1, 2, 50, 4, 10, 5, 3, 7, 5, 9, 30, 9, 62)");
        S("INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, nome) VALUES (341, '0501', 'Centro')");
        S("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, codigo_banco, codigo_agencia,"
          " codigo_empresa, nome) VALUES (21, '12345', 341, '0501', 1, 'Conta Cheques'),"
          " (22, '67890', 341, '0501', 1, 'Conta Folha')");
        S("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, endereco, numero, cidade, uf, cgc) VALUES"
          " (500, 'Boa Carne Ltda', 'Rua A', '10', 'Campinas', 'SP', '11222333000181'),"
          " (501, 'Transportes Rápidos', 'Rua B', '20', 'Santos', 'SP', '44555666000199')");
        S("INSERT INTO erp_fin.especie_titulo VALUES (1, 'DM', 'Duplicata'), (2, 'NF', 'Nota')");
        S("INSERT INTO erp_ger.empenho (codigo_empenho, descricao) VALUES (900, 'Despesas Bancárias')");
    }
    void SetUp() override
    {
        DataBaseTest::SetUp();
        S("DELETE FROM erp_fin.pagamento_titulo");
        S("DELETE FROM erp_fin.titulo_pagar");
        S("DELETE FROM erp_fin.movimento_bancario");
        // Account 21: four cheques to print, two printed ("9" and "77"); account 22: one to print.
        S("INSERT INTO erp_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente,"
          " codigo_empresa, codigo_especie_movimento, documento, nominal, valor, data, imprime_recibo, codigo_empenho) VALUES"
          " (1, 21, 1, 'CHE', '-', 'Boa Carne Ltda', 1500.00, '2026-03-05', 1, NULL),"
          " (2, 21, 1, 'CHE', '-', 'Avulso Sem Título', 80.00, '2026-03-05', 0, NULL),"
          " (3, 21, 1, 'CHE', '-', 'Transportes Rápidos', 230.10, '2026-03-06', 1, NULL),"
          " (4, 21, 1, 'CHE', '-', 'Tarifa', 12.34, '2026-03-07', 0, 900),"
          " (5, 21, 1, 'CHE', '9', 'Antigo', 10.00, '2026-02-01', 0, NULL),"
          " (6, 21, 1, 'CHE', '77', 'Impresso', 20.00, '2026-02-10', 0, NULL),"
          " (7, 22, 1, 'CHE', '-', 'Outra Conta', 50.00, '2026-03-05', 0, NULL)");
        S("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,"
          " numero_titulo_banco, valor, sequencial_especie_titulo, data_vencimento, origem) VALUES"
          " (11, 1, 500, '1234', '.', 1000, 1, '2026-03-05', 'M'),"
          " (12, 1, 500, '1235', '00998877', 500, 2, '2026-03-05', 'M'),"
          " (13, 1, 501, '555', '-', 230.10, 1, '2026-03-06', 'M'),"
          " (14, 1, 501, '556', '-', 300, 1, '2026-03-06', 'M')");
        S("INSERT INTO erp_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_movimento_bancario,"
          " sequencial_titulo_pagar, valor_bruto, acrescimo1, acrescimo2, desconto1, desconto2, valor_liquido) VALUES"
          " (1, 1, 11, 1000, 0, 0, 0, 0, 1000), (2, 1, 12, 500, 0, 0, 0, 0, 500),"
          " (3, 3, 13, 230.10, 0, 0, 0, 0, 230.10)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
        saida = std::make_shared<erp::print::RecordingOutput>();
        dialogosImpressao = std::make_shared<ScriptedPrintDialogs>();
    }
    void TearDown() override
    {
        dialogs.verify();
        QList<QPointer<TForm>> forms;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TForm *>(w))
                forms << f;
        for (const QPointer<TForm> &f : forms)
            if (f && !f->Modal() && !f->parent())
                f->Free();
        QCoreApplication::processEvents();
        DataBaseTest::TearDown();
    }

    // The screen open, the printer recorded, bank 341 chosen (agency, account 21 and the first
    // number follow) and the account listed.
    TF_Impressao_Cheque_Quintelo *Tela()
    {
        auto *f = CreateForm<TF_Impressao_Cheque_Quintelo>(Application);
        showAndActivate(f);
        f->RDprint1.DefinirSaida(saida);
        f->RDprint1.DefinirDialogos(dialogosImpressao);
        type("AdrockSpinEdit1", "341");
        focus("AdrockSpinEdit3");
        click("b_executa");
        return f;
    }
    static QStringList Documentos()
    {
        return S("SELECT string_agg(sequencial_movimento_bancario || '=' || documento, ' ' ORDER BY sequencial_movimento_bancario)"
                 " FROM erp_fin.movimento_bancario").toString().split(' ');
    }
    QStringList Lista()
    {
        return Local("SELECT string_agg(sequencial_movimento_bancario || ':' || documento || ':' || imprime, ' '"
                     " ORDER BY sequencial_movimento_bancario) FROM erp_fin.work_cheque").toString().split(' ');
    }
    // Answers the run's questions: print the fronts, then backs, copies and list.
    void Perguntas(bool cheques, bool versos, bool copias, bool relacao)
    {
        dialogs.expectMessage("Deseja imprimir o(s) cheque(s) ?", cheques ? mrYes : mrNo);
        if (cheques)
            dialogosImpressao->answerSetup(true);
        dialogs.expectMessage("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?", versos ? mrYes : mrNo);
        if (versos)
            dialogosImpressao->answerSetup(true);
        dialogs.expectMessage("Deseja imprimir a(s) cópia(s) de cheque(s) ?", copias ? mrYes : mrNo);
        dialogs.expectMessage("Deseja imprimir a relação de cheques emitidos ?", relacao ? mrYes : mrNo);
    }

    DialogScript dialogs;
    std::shared_ptr<erp::print::RecordingOutput> saida;
    std::shared_ptr<ScriptedPrintDialogs> dialogosImpressao;
};

}  // namespace

TEST_F(TelaChequeTest, TheSessionListTheAccountAndTheProposedFirstNumber)
{
    auto *f = Tela();
    // Every unnumbered cheque of every account is in the session's list; the account shows its own.
    EXPECT_EQ(Lista(), QStringList({"1:-:1", "2:-:1", "3:-:1", "4:-:1", "7:-:1"}));
    EXPECT_EQ(f->Edit2->Text(), "Banco Itaú S.A.");
    EXPECT_EQ(f->Edit1->Text(), "0501");
    EXPECT_EQ(f->Edit3->Text(), "Centro");
    EXPECT_EQ(f->AdrockSpinEdit2->Text(), "12345");
    EXPECT_EQ(f->seq_conta, 21);
    // "77" is the greatest number, not "9".
    EXPECT_EQ(f->AdrockSpinEdit3->Text(), "78");
    EXPECT_EQ(f->AdrockSpinEdit4->Text(), "999999");
    EXPECT_EQ(f->TB_Work_Cheque->RecordCount(), 4);
    EXPECT_TRUE(f->B_Print->Enabled());
    EXPECT_EQ(f->DBEdit1->Text(), "1.822,44");
    // Another session sees none of it.
    EXPECT_EQ(S("SELECT count(*) FROM erp_fin.work_cheque").toInt(), 0);

    dialogs.expectMessage("Deseja excluir o registro ?", mrYes);
    click("b_exclui");
    EXPECT_EQ(f->TB_Work_Cheque->RecordCount(), 3);
    EXPECT_EQ(Documentos().size(), 7);  // the movement stays

    dialogs.expectMessage("Conta Inexistente !").withType(mtError);
    retype("AdrockSpinEdit2", "999");
    EXPECT_FALSE(focus("DBGrid1"));
    EXPECT_EQ(focusedName(), "AdrockSpinEdit2");
    retype("AdrockSpinEdit2", "12345");
    dialogs.expectMessage("Banco Inexistente !").withType(mtError);
    retype("AdrockSpinEdit1", "1");
    EXPECT_FALSE(focus("DBGrid1"));

    // Closing empties the session's list; opening again starts afresh.
    f->Free();
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.work_cheque").toInt(), 0);
    Tela();
    EXPECT_EQ(Lista().size(), 5);
}

TEST_F(TelaChequeTest, PrintRunNumbersThePrintedChequesWithTheCorrectedPayee)
{
    auto *f = Tela();
    // The payee of the first cheque is corrected on the screen.
    dialogs.expectModal<TF_Impressao_Cheque_Modifica_Quintelo>([&](TF_Impressao_Cheque_Modifica_Quintelo &d) {
        EXPECT_FALSE(d.DBEdit1->Enabled());
        EXPECT_FALSE(d.DBEdit3->Enabled());
        retype("DBEdit2", "Boa Carne Ltda - Matriz");
        click("B_OK");
    });
    click("b_modifica");

    retype("AdrockSpinEdit3", "78");
    retype("AdrockSpinEdit4", "80");
    Perguntas(true, true, false, false);
    click("B_Print");

    // Ordered by number then payee: "Avulso..." (2), "Boa Carne..." (1), "Tarifa" (4); "Transportes" waits.
    EXPECT_EQ(Documentos(), QStringList({"1=79", "2=78", "3=-", "4=80", "5=9", "6=77", "7=-"}));
    EXPECT_EQ(S("SELECT nominal FROM erp_fin.movimento_bancario WHERE sequencial_movimento_bancario = 1").toString(),
              "Boa Carne Ltda - Matriz");
    EXPECT_EQ(Lista(), QStringList({"1:79:0", "2:78:0", "3:-:1", "4:80:0", "7:-:1"}));
    EXPECT_EQ(f->TB_Work_Cheque->RecordCount(), 1);
    EXPECT_EQ(f->DBEdit1->Text(), "230,10");

    ASSERT_EQ(saida->jobs().size(), 2u);
    // Fronts: two cheques side by side on the first sheet, the third on the next.
    const erp::print::Job &frentes = saida->jobs().at(0);
    ASSERT_EQ(frentes.pages.size(), 2u);
    EXPECT_TRUE(frentes.pages[0].lineText(7).contains("Avulso Sem Título*"));
    EXPECT_TRUE(frentes.pages[0].lineText(7).contains("Boa Carne Ltda - Matriz*"));
    EXPECT_TRUE(frentes.pages[1].lineText(2).contains("(12,34)"));
    // Backs of the listed cheques at the time: the run's cheques and "Transportes"; cheques
    // paying no title get none and take no slot.
    const erp::print::Job &versos = saida->jobs().at(1);
    ASSERT_EQ(versos.pages.size(), 1u);
    EXPECT_TRUE(versos.pages[0].lineText(4).contains("DM-1234, NF-00998877"));
    EXPECT_TRUE(versos.pages[0].lineText(4).contains("DM-555"));
}

TEST_F(TelaChequeTest, AJobThatDoesNotReachThePrinterNumbersNothing)
{
    const struct {
        const char *caso;
        bool falha;
    } casos[] = {{"printer failure", true}, {"previewed only", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        auto *f = Tela();
        retype("AdrockSpinEdit3", "78");
        retype("AdrockSpinEdit4", "81");
        dialogs.expectMessage("Deseja imprimir o(s) cheque(s) ?", mrYes);
        if (c.falha) {
            f->RDprint1.DefinirSaida(std::make_shared<SaidaComFalha>());
            dialogosImpressao->answerSetup(true);
            dialogs.expectMessage("A impressora não respondeu").withType(mtError);
        } else {
            dialogosImpressao->answerSetupBy([](erp::print::SetupRequest &r) {
                r.preview = true;
                return true;
            });
            dialogosImpressao->answerPreview(false);
            dialogs.expectMessage("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?", mrNo);
            dialogs.expectMessage("Deseja imprimir a(s) cópia(s) de cheque(s) ?", mrNo);
            dialogs.expectMessage("Deseja imprimir a relação de cheques emitidos ?", mrNo);
        }
        click("B_Print");
        dialogs.verify();
        EXPECT_EQ(Documentos(), QStringList({"1=-", "2=-", "3=-", "4=-", "5=9", "6=77", "7=-"}));
        EXPECT_EQ(S("SELECT nominal FROM erp_fin.movimento_bancario WHERE sequencial_movimento_bancario = 1").toString(),
                  "Boa Carne Ltda");
        EXPECT_EQ(Lista(), QStringList({"1:-:1", "2:-:1", "3:-:1", "4:-:1", "7:-:1"}));
        EXPECT_FALSE(f->RDprint1.Aberto());
        f->Free();
    }
}

TEST_F(TelaChequeTest, RangeChecksAndAnsweringNoKeepsTheList)
{
    Tela();
    const struct {
        const char *inicial, *final, *mensagem;
    } casos[] = {{"0", "10", "Número inicial e/ou final não pode ser ZERO !"},
                 {"5", "0", "Número inicial e/ou final não pode ser ZERO !"},
                 {"11", "10", "Número inicial não pode ser maior que o final !"}};
    for (const auto &c : casos) {
        retype("AdrockSpinEdit3", c.inicial);
        retype("AdrockSpinEdit4", c.final);
        dialogs.expectMessage(c.mensagem).withType(mtError);
        click("B_Print");
        EXPECT_EQ(focusedName(), "AdrockSpinEdit3");
    }
    retype("AdrockSpinEdit3", "78");
    retype("AdrockSpinEdit4", "78");
    Perguntas(false, false, false, false);
    click("B_Print");
    EXPECT_EQ(Documentos(), QStringList({"1=-", "2=-", "3=-", "4=-", "5=9", "6=77", "7=-"}));
    EXPECT_EQ(Lista(), QStringList({"1:-:1", "2:-:1", "3:-:1", "4:-:1", "7:-:1"}));
    EXPECT_TRUE(saida->jobs().empty());
}

// Another workstation printed while this screen was open: its proposed first number, or one
// of its cheques, is taken meanwhile. Nothing prints, nothing is numbered, and the clerk is told.
TEST_F(TelaChequeTest, WhatAnotherWorkstationNumberedMeanwhileStopsTheRun)
{
    auto *f = Tela();
    ASSERT_EQ(f->AdrockSpinEdit3->Text(), "78");
    retype("AdrockSpinEdit4", "79");
    // Cheque 78 printed elsewhere for a cheque this screen did not list.
    S("INSERT INTO erp_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, codigo_empresa,"
      " codigo_especie_movimento, documento, nominal, valor, data) VALUES (8, 21, 1, 'CHE', '78', 'Outra Estação', 5, '2026-03-08')");
    dialogs.expectMessage("Deseja imprimir o(s) cheque(s) ?", mrYes);
    dialogs.expectMessage("O cheque número 78 desta conta já foi emitido (em outra estação, enquanto esta tela estava "
                          "aberta). Nenhum cheque foi impresso. A numeração inicial passou para 79: confira o talão e "
                          "imprima novamente.").withType(mtError);
    click("B_Print");
    dialogs.verify();
    EXPECT_TRUE(saida->jobs().empty());
    EXPECT_EQ(Documentos(), QStringList({"1=-", "2=-", "3=-", "4=-", "5=9", "6=77", "7=-", "8=78"}));
    EXPECT_EQ(Lista(), QStringList({"1:-:1", "2:-:1", "3:-:1", "4:-:1", "7:-:1"}));
    EXPECT_EQ(f->AdrockSpinEdit3->Text(), "79");
    EXPECT_EQ(f->AdrockSpinEdit4->Text(), "80");

    // One of this screen's cheques numbered elsewhere.
    S("UPDATE erp_fin.movimento_bancario SET documento = '90' WHERE sequencial_movimento_bancario = 2");
    dialogs.expectMessage("Deseja imprimir o(s) cheque(s) ?", mrYes);
    dialogs.expectMessage("O cheque de Avulso Sem Título (R$ 80,00) já foi numerado em outra estação com o número 90. "
                          "Nenhum cheque foi impresso; liste a conta novamente.").withType(mtError);
    click("B_Print");
    dialogs.verify();
    EXPECT_TRUE(saida->jobs().empty());
    EXPECT_EQ(Documentos(), QStringList({"1=-", "2=90", "3=-", "4=-", "5=9", "6=77", "7=-", "8=78"}));

    // The account's cheque numbers are unique, whoever writes them; another account may repeat one.
    QSqlDatabase outra = TestDatabase::instance().open(QStringLiteral("outra_estacao"));
    QSqlQuery q(outra);
    EXPECT_FALSE(q.exec("UPDATE erp_fin.movimento_bancario SET documento = '77' WHERE sequencial_movimento_bancario = 5"));
    EXPECT_TRUE(q.lastError().databaseText().contains("movimento_bancario_cheque")) << q.lastError().text().toStdString();
    EXPECT_TRUE(q.exec("UPDATE erp_fin.movimento_bancario SET documento = '77' WHERE sequencial_movimento_bancario = 7"));
    EXPECT_TRUE(q.exec("UPDATE erp_fin.movimento_bancario SET documento = '-' WHERE sequencial_movimento_bancario = 3"));
}

// A cheque whose amount in words does not fit its two lines would be void: the run is refused
// before anything prints.
TEST_F(TelaChequeTest, AChequeWhoseWordsWouldBeCutIsNotPrinted)
{
    S("UPDATE erp_fin.movimento_bancario SET valor = 987654321.98 WHERE sequencial_movimento_bancario = 3");
    auto *f = Tela();
    retype("AdrockSpinEdit4", "81");
    dialogs.expectMessage("Deseja imprimir o(s) cheque(s) ?", mrYes);
    dialogs.expectMessage("O valor por extenso do cheque de Transportes Rápidos (R$ 987.654.321,98) não cabe nas duas "
                          "linhas do cheque: sairia cortado e o cheque não valeria. Nenhum cheque foi impresso; divida o "
                          "pagamento em cheques de valor menor.").withType(mtError);
    click("B_Print");
    dialogs.verify();
    EXPECT_TRUE(saida->jobs().empty());
    EXPECT_FALSE(f->RDprint1.Aberto());
    EXPECT_EQ(Documentos(), QStringList({"1=-", "2=-", "3=-", "4=-", "5=9", "6=77", "7=-"}));
    EXPECT_EQ(Lista(), QStringList({"1:-:1", "2:-:1", "3:-:1", "4:-:1", "7:-:1"}));
}

// Eight workstations open the screen on one account at once; each proposes the same first
// number, then all print. One cheque gets the number; the others are told it was taken and
// number nothing: no number is given twice.
TEST_F(TelaChequeTest, EightWorkstationsNeverGiveOneNumberTwice)
{
    for (int k = 0; k < 8; ++k)
        S(QStringLiteral("INSERT INTO erp_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente,"
                         " codigo_empresa, codigo_especie_movimento, documento, nominal, valor, data)"
                         " VALUES (%1, 21, 1, 'CHE', '-', 'Fornecedor %1', 10, '2026-03-09')").arg(100 + k));
    TestDatabase &banco = TestDatabase::instance();
    QList<QProcess *> telas;
    for (int k = 0; k < 8; ++k) {
        auto *p = new QProcess;
        p->start(QStringLiteral(CHEQUE_PRINT_HELPER), {banco.host(), QString::number(banco.port()), banco.superUser(),
                                                       banco.name(), "341", QString::number(100 + k)});
        telas << p;
    }
    for (QProcess *p : telas) {  // every screen has proposed its first number
        while (!p->canReadLine() && p->state() != QProcess::NotRunning)
            p->waitForReadyRead(30000);
        EXPECT_EQ(p->readLine().trimmed(), "PRONTO 78") << p->readAllStandardError().toStdString();
    }
    for (QProcess *p : telas)
        p->write("\n");
    int numeradas = 0, avisadas = 0;
    for (QProcess *p : telas) {
        EXPECT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        const QString saida = QString::fromUtf8(p->readAllStandardOutput());
        if (saida.contains("NUMERADOS 1"))
            ++numeradas;
        if (saida.contains("MENSAGEM O cheque número 78 desta conta já foi emitido"))
            ++avisadas;
        delete p;
    }
    EXPECT_EQ(numeradas, 1);
    EXPECT_EQ(avisadas, 7);
    EXPECT_EQ(S("SELECT count(*) || '/' || count(DISTINCT documento) || '/' || min(documento) FROM erp_fin.movimento_bancario"
                " WHERE sequencial_conta_corrente = 21 AND sequencial_movimento_bancario >= 100 AND documento <> '-'").toString(),
              "1/1/78");
}

TEST_F(TelaChequeTest, AddingPrintedAndUnprintedCheques)
{
    auto *f = Tela();
    // A run takes cheque 2 off the list.
    retype("AdrockSpinEdit3", "78");
    retype("AdrockSpinEdit4", "78");
    Perguntas(true, false, false, false);
    click("B_Print");
    ASSERT_EQ(Lista(), QStringList({"1:-:1", "2:78:0", "3:-:1", "4:-:1", "7:-:1"}));
    f->TB_Work_Cheque->Locate("SEQUENCIAL_MOVIMENTO_BANCARIO", 1);
    dialogs.expectMessage("Deseja excluir o registro ?", mrYes);
    click("b_exclui");

    dialogs.expectModal<TF_Impressao_Cheque_Adiciona_Quintelo>([&](TF_Impressao_Cheque_Adiciona_Quintelo &d) {
        // Unprinted: only cheque 1, which was removed from the list.
        click("b_executa");
        ASSERT_EQ(d.DS_Cheque->DataSet()->RecordCount(), 1);
        click("B_Sair");
        EXPECT_EQ(d.DS_Cheque->DataSet()->RecordCount(), 0);

        d.AdrockRadioGroup1->SetItemIndex(1);
        d.AdrockRadioGroup1Click(d.AdrockRadioGroup1);
        dialogs.expectMessage("Período inicial e/ou final não pode ficar em branco !").withType(mtError);
        click("b_executa");
        d.AdrockDateTimeEdit1->SetText("01/03/2026");
        d.AdrockDateTimeEdit2->SetText("28/02/2026");
        dialogs.expectMessage("Período inicial não pode ser maior que o final !").withType(mtError);
        click("b_executa");
        d.AdrockDateTimeEdit1->SetText("01/02/2026");
        d.AdrockDateTimeEdit2->SetText("31/03/2026");
        click("b_executa");
        // Printed: "77", "78" (taken off by the run) and "9".
        ASSERT_EQ(d.DS_Cheque->DataSet()->RecordCount(), 3);
        d.DS_Cheque->DataSet()->Locate("SEQUENCIAL_MOVIMENTO_BANCARIO", 2);
        click("B_Sair");
        EXPECT_EQ(d.DS_Cheque->DataSet()->RecordCount(), 2);
        click("b_cancela");
    });
    click("b_adiciona");
    // Cheque 2 is listed again on its own row; cheque 1 is back.
    EXPECT_EQ(Lista(), QStringList({"1:-:1", "2:78:1", "3:-:1", "4:-:1", "7:-:1"}));
    EXPECT_EQ(f->TB_Work_Cheque->RecordCount(), 4);
}

TEST_F(TelaChequeTest, CopiesAreNumberedForChequesThatHaveRowsAndGoToThePort)
{
    auto *f = Tela();
    QTemporaryDir dir;
    erp::print::definePort("LPT1", dir.filePath("lpt1"));
    f->RDprint1.UsaGerenciadorImpr = false;
    dialogs.expectModal<TF_Impressao_Cheque_Quintelo_Numero>([&](TF_Impressao_Cheque_Quintelo_Numero &) {
        retype("AdrockSpinEdit1", "100");
        click("B_OK");
    });
    click("SpeedButton1");
    erp::print::definePort("LPT1", {});

    QFile arquivo(dir.filePath("lpt1"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(arquivo.readAll()).split("\r\n");
    // Cheque 2 pays no title and has no commitment: no copy. Cheques 1, 3 and 4 (commitment).
    ASSERT_EQ(linhas.size(), 3 * 34 + 1);
    EXPECT_EQ(linhas.at(0).trimmed(), "Copia: 100/1");
    EXPECT_EQ(linhas.at(34).trimmed(), "Copia: 101/1");
    EXPECT_EQ(linhas.at(68).trimmed(), "Copia: 102/1");
    EXPECT_TRUE(linhas.at(12).contains("DM 1234       Boa Carne Ltda"));
    EXPECT_TRUE(linhas.at(13).contains("NF 1235       Boa Carne Ltda"));
    EXPECT_TRUE(linhas.at(7).contains("MIL E QUINHENTOS REAIS"));
    EXPECT_TRUE(linhas.at(68 + 12).contains(" -  -         Despesas Banc"));
    EXPECT_FALSE(QFile::exists("Cheque.txt"));

    // Cancelled: nothing is sent.
    dialogs.expectModal<TF_Impressao_Cheque_Quintelo_Numero>(mrCancel);
    click("SpeedButton1");
}

TEST_F(TelaChequeTest, IssuedChequeListGroupsBySupplierInDateOrder)
{
    // Supplier 500 paid on 05/03 and again on 07/03, supplier 501 on 06/03 in between.
    S("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,"
      " numero_titulo_banco, valor, sequencial_especie_titulo, origem) VALUES (15, 1, 500, '1300', '.', 12.34, 1, 'M')");
    S("INSERT INTO erp_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_movimento_bancario,"
      " sequencial_titulo_pagar, valor_bruto, valor_liquido) VALUES (4, 4, 15, 12.34, 12.34)");
    S("UPDATE erp_fin.movimento_bancario SET documento = sequencial_movimento_bancario + 100");
    TF_Rel_Cheque_Emitido r(nullptr);
    r.Monta({1, 2, 3, 4}, "Banco Itaú S.A.");
    EXPECT_DOUBLE_EQ(r.Total(), 1822.44);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("relacao.pdf");
    r.ExportToPDF(pdf);
    const QString texto = TextoPdf(pdf);
    EXPECT_TRUE(texto.contains("Relação Cheques Emitidos"));
    EXPECT_TRUE(texto.contains("Banco: Banco Itaú S.A."));
    // Groups in date order: on 05/03 the cheque without title (supplier 0, its payee) and
    // supplier 500; 501 on 06/03; 500 again on 07/03.
    const QStringList grupos = [&] {
        QStringList g;
        for (const QString &l : texto.split('\n'))
            if (l.contains("Fornecedor") && !l.contains("Favorecido"))
                g << l.simplified();
        return g;
    }();
    EXPECT_EQ(grupos, QStringList({"Fornecedor Avulso Sem Título", "Fornecedor Boa Carne Ltda",
                                   "Fornecedor Transportes Rápidos", "Fornecedor Boa Carne Ltda"}));
    EXPECT_TRUE(texto.contains("1.500,00"));   // sum of the first Boa Carne group
    EXPECT_TRUE(texto.contains("1.822,44"));   // sum of all
    EXPECT_EQ(PaginasPdf(pdf), 1);
}

TEST_F(TelaChequeTest, ReceiptsPerChequeAndPayee)
{
    // Cheque 1 also pays a title of supplier 501: two receipts with its number.
    S("INSERT INTO erp_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_movimento_bancario,"
      " sequencial_titulo_pagar, valor_bruto, acrescimo1, desconto1, valor_liquido) VALUES (5, 1, 14, 300, 5, 10, 295)");
    S("UPDATE erp_fin.movimento_bancario SET documento = '4321' WHERE sequencial_movimento_bancario = 1");
    // Its interest and discount go to ledger accounts, whose names the receipt row carries.
    S("INSERT INTO erp_fis.conta_contabil (codigo_conta_contabil, descricao) VALUES (93101, 'JUROS PAGOS'),"
      " (93102, 'DESCONTOS OBTIDOS') ON CONFLICT DO NOTHING");
    S("UPDATE erp_fin.pagamento_titulo SET conta_acrescimo1 = 93101, conta_desconto1 = 93102 WHERE sequencial_pagamento_titulo = 5");
    TF_Recibo_Cheque r(nullptr);
    r.Monta({1, 2}, 1, 21);
    ASSERT_EQ(r.Q_Linhas->RecordCount(), 3);
    QStringList contas;
    for (r.Q_Recibo->First(); !r.Q_Recibo->Eof(); r.Q_Recibo->Next()) {
        QStringList l{QString::number(r.Q_Recibo->FieldByName("VALOR_LIQUIDO")->AsFloat())};
        for (const char *c : {"DESCRICAO_ACRESCIMO1", "DESCRICAO_ACRESCIMO2", "DESCRICAO_DESCONTO1", "DESCRICAO_DESCONTO2"})
            l << r.Q_Recibo->FieldByName(QString::fromLatin1(c))->AsString();
        contas << l.join('|');
    }
    EXPECT_TRUE(contas.contains("295|JUROS PAGOS||DESCONTOS OBTIDOS|")) << contas.join(" / ").toStdString();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("recibos.pdf");
    r.ExportToPDF(pdf);
    const QString texto = TextoPdf(pdf);
    EXPECT_EQ(texto.count("NUMERO DO CHEQUE:"), 3) << texto.toStdString();
    EXPECT_EQ(texto.count("4321"), 2);
    EXPECT_TRUE(texto.contains("1.500,00"));  // Boa Carne's sums
    EXPECT_TRUE(texto.contains("295,00"));    // Transportes' net
    // The words are those of the whole cheque, on both of its receipts.
    EXPECT_EQ(texto.count("MIL E QUINHENTOS REAIS"), 2);
    EXPECT_TRUE(texto.contains("Recebemos de FRIGORÍFICO MODELO S.A."));
    EXPECT_TRUE(texto.contains("SÃO PAULO, 05 de MARÇO de 2026"));
    EXPECT_TRUE(texto.contains("DM-1234, NF-1235, DM-556"));

    // Titles without a carrying bank give no receipt where the bank is required.
    S("UPDATE erp.config_erp SET obrigatorio_banco_pagar = 1");
    S("UPDATE erp_fin.titulo_pagar SET codigo_banco = 341 WHERE sequencial_titulo_pagar = 14");
    r.Monta({1, 2}, 1, 21);
    S("UPDATE erp.config_erp SET obrigatorio_banco_pagar = 0");
    EXPECT_EQ(r.Q_Linhas->RecordCount(), 2);  // Transportes' receipt and the cheque without title
}

TEST_F(TelaChequeTest, ReceiptsOfTheSelectedChequesAndALookupLeftWithoutChoice)
{
    auto *f = Tela();
    dialogs.expectMessage("ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !").withType(mtInformation);
    click("SpeedButton2");

    click("B_selecionar");
    EXPECT_EQ(f->ChequesSelecionados(), QList<qint64>({1, 2, 3, 4}));
    dialogs.expectModal<TF_Relatorio_Recibo>([&](TF_Relatorio_Recibo &) {
        dialogs.expectModal<TF_Preview>(mrOk);
        click("B_Visualiza");
        click("B_Sair");
    });
    click("SpeedButton2");

    // The bank lookup closed without a choice changes nothing.
    if (!F_PesquisaGlobal)
        CriaPesquisasGlobais();
    dialogs.expectModal<TF_PesquisaGlobal>(mrCancel);
    click("b_conta");
    EXPECT_EQ(f->AdrockSpinEdit1->Text(), "341");
    EXPECT_EQ(f->AdrockSpinEdit2->Text(), "12345");
    EXPECT_EQ(f->seq_conta, 21);
}

TEST_F(TelaChequeTest, DetailGridNewModeStaysOpenAndConsultModeOnlyShows)
{
    TQuery tabela(QStringLiteral("T_Cheques"));
    tabela.FieldDefs.Add("DOCUMENTO", ftString, 10);
    tabela.FieldDefs.Add("VALOR", ftFloat);
    tabela.FieldDefs.Add("NOMINAL", ftString, 40);
    tabela.CreateDataSet();
    TDataSource fonte(&tabela);
    auto *d = CreateForm<TF_Impressao_Cheque_Modifica_Quintelo>(Application, &fonte);

    dialogs.expectModal<TF_Impressao_Cheque_Modifica_Quintelo>([&](TF_Impressao_Cheque_Modifica_Quintelo &) {
        EXPECT_EQ(tabela.State(), dsInsert);
        EXPECT_EQ(focusedName(), "DBEdit2");
        type("DBEdit2", "Primeiro");
        click("B_OK");
        // Posted, and a fresh record waits for the next one.
        EXPECT_EQ(tabela.State(), dsInsert);
        EXPECT_TRUE(d->press_ok);
        click("B_Cancela");
    });
    EXPECT_EQ(d->NovoRegistro(&tabela), mrCancel);
    EXPECT_EQ(tabela.State(), dsBrowse);
    ASSERT_EQ(tabela.RecordCount(), 1);
    EXPECT_EQ(tabela.FieldByName("NOMINAL")->AsString(), "Primeiro");

    dialogs.expectModal<TF_Impressao_Cheque_Modifica_Quintelo>([&](TF_Impressao_Cheque_Modifica_Quintelo &m) {
        EXPECT_FALSE(m.DBEdit2->isEnabled());
        EXPECT_TRUE(m.B_OK->isEnabled());
        click("B_OK");
    });
    EXPECT_EQ(d->ConsultaRegistro(&tabela), mrOk);
    EXPECT_EQ(tabela.State(), dsBrowse);

    dialogs.expectModal<TF_Impressao_Cheque_Modifica_Quintelo>([&](TF_Impressao_Cheque_Modifica_Quintelo &) {
        retype("DBEdit2", "Trocado");
        click("B_Cancela");
    });
    d->AlteraRegistro(&tabela);
    EXPECT_EQ(tabela.FieldByName("NOMINAL")->AsString(), "Primeiro");
    d->Free();
}
