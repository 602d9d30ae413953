// Settlement by post-dated cheque: the cheque screen and its detail against the database. The
// cheques, the receipt rows and their links are written together or not at all.
#include "Buttons.h"
#include "DataBaseFixture.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "ToolEdit.h"
#include "U_GravaBaixa.h"
#include "U_Recebimento_Titulo.h"
#include <QtTest/QTest>
#include "U_Recebimento_Titulo_Cheque.h"
#include "U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "UiTesting.h"

#include <QTableWidget>
#include <QComboBox>
#include <pty.h>
#include <unistd.h>
#include "U_ERP_Arquivos.h"
#include "U_ERP_Sessao.h"

using namespace receivables::baixa;

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

class ChequeTest : public DataBaseTest {
protected:
    erp::test::DialogScript dialogs;

    void SetUp() override
    {
        DataBaseTest::SetUp();
        Limpa();
        S("DELETE FROM erp_fin.link_recebimento_cheque");
        S("DELETE FROM erp_fin.recebimento_titulo_cheque");
        S("DELETE FROM erp_fin.cheque_pre");
        S("DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber BETWEEN 801 AND 859");
        S("DELETE FROM erp_fin.parametros WHERE codigo_empresa = 1");
        S("DELETE FROM erp_fin.especie_titulo WHERE sequencial_especie_titulo = 861");
        S("INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)"
          " VALUES (861, 'CHQ', 'Cheque pré-datado')");
        S("INSERT INTO erp_fin.parametros (codigo_empresa, sequencial_especie_cheque) VALUES (1, 861)");
        S("DELETE FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente IN (77, 78)");
        S("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, nome, ativa, codigo_empresa)"
          " VALUES (77, '1234-5', 'Conta Movimento', 'S', 1), (78, '9999-0', 'Conta Inativa', 'N', 1)");
        S("DELETE FROM erp_fin.tipo_baixa WHERE codigo_tipo_baixa = 8");
        S("INSERT INTO erp_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber, sequencial_conta_corrente,"
          " permite_alterar_conta) VALUES (8, 'Cheque', 'C', 1, 77, 1)");
        S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
          " codigo_cliente, numero_titulo, valor, data_vencimento, codigo_representante)"
          " VALUES (801, 1, 1, 50, 'T801', 100, '2026-03-10', 7), (802, 1, 1, 50, 'T802', 50.5, '2026-03-10', 7)");
        S("DELETE FROM erp.config_erp");
        S("INSERT INTO erp.config_erp (codigo_pais_empresa, moeda_nacional, utiliza_leitor_cheque) VALUES (1058, 1, 0)");
    }
    void TearDown() override
    {
        dialogs.verify();
        if (F_Recebimento_Titulo_Cheque)
            F_Recebimento_Titulo_Cheque->Free();
        DataBaseTest::TearDown();
        Limpa();
        S("UPDATE erp.config_erp SET utiliza_leitor_cheque = 0");
    }
    static void Limpa()
    {
        for (const char *t : {"cheque_pre", "recebimento_titulo_cheque", "link_recebimento_cheque"})
            S(QStringLiteral("DROP TRIGGER IF EXISTS falha_teste ON erp_fin.%1").arg(QString::fromLatin1(t)));
    }
    // The database refuses `evento` on `tabela` when `condicao` holds.
    static void Falha(const QString &tabela, const QString &evento, const QString &condicao)
    {
        const QString linha = evento == QLatin1String("DELETE") ? QStringLiteral("OLD") : QStringLiteral("NEW");
        S(QStringLiteral("CREATE OR REPLACE FUNCTION erp_fin.falha_teste() RETURNS trigger LANGUAGE plpgsql AS $$"
                         " BEGIN IF %1 THEN RAISE EXCEPTION 'falha injetada'; END IF; RETURN %2; END $$")
              .arg(condicao, linha));
        S(QStringLiteral("CREATE TRIGGER falha_teste BEFORE %1 ON erp_fin.%2 FOR EACH ROW"
                         " EXECUTE FUNCTION erp_fin.falha_teste()").arg(evento, tabela));
    }
    // Every cheque-settlement row, as text, seen from the session under test.
    QString Linhas()
    {
        return Local("SELECT concat_ws(' | ',"
                     " (SELECT string_agg(c::text, ';' ORDER BY c.sequencial_cheque_pre) FROM erp_fin.cheque_pre c),"
                     " (SELECT string_agg(r::text, ';' ORDER BY r.id_recebimento_titulo_cheque)"
                     "    FROM erp_fin.recebimento_titulo_cheque r),"
                     " (SELECT string_agg(l::text, ';' ORDER BY l.id_link_recebimento_cheque) FROM erp_fin.link_recebimento_cheque l))")
            .toString();
    }
    static Proposta Prop(qint64 titulo, qint64 liquido)
    {
        Proposta p;
        p.chave = titulo;
        p.codigoTipoBaixa = 8;
        p.valorBruto = p.valorLiquido = liquido;
        p.data = QDate(2026, 3, 5);
        return p;
    }
    static ChequeBaixa Cheque(const char *numero, qint64 valor)
    {
        ChequeBaixa c;
        c.codigoBanco = QStringLiteral("237");
        c.numeroCheque = QString::fromLatin1(numero);
        c.valor = valor;
        c.vencimento = QDate(2026, 4, 5);
        c.codigoCliente = 50;
        return c;
    }
    static DestinoCheques Destino()
    {
        DestinoCheques d;
        d.sequencialContaCorrente = 77;
        d.codigoEmpresa = d.codigoEmpresaLocal = 1;
        d.data = QDate(2026, 3, 5);
        return d;
    }
    // Fills the detail's cheque (a due date a month ahead) and ends it with `botao`.
    static void Preenche(TF_Recebimento_Titulo_Cheque_Detalhe &d, const char *numero, const char *valor, const char *botao)
    {
        d.DBEdit1->SetText(QStringLiteral("237"));
        d.DBEdit7->SetText(QStringLiteral("1234"));
        d.DBEdit2->SetText(QStringLiteral("567890"));
        d.DBEdit3->SetText(QString::fromLatin1(numero));
        d.DBEdit9->SetText(QString::fromLatin1(valor));
        d.DBDateEdit2->SetDate(QDateToDateTime(QDate::currentDate().addMonths(1)));
        erp::test::click(QString::fromLatin1(botao), &d);
    }
};

}  // namespace

TEST_F(ChequeTest, TwoTitlesPaidByOneChequeAreWrittenTogetherOrNotAtAll)
{
    auto *f = CreateForm<TF_Recebimento_Titulo>(Application);
    erp::test::showAndActivate(f);
    f->Edit_Local->SetText(QStringLiteral("1"));
    f->DataBase->SetDate(QDateToDateTime(QDate(2026, 3, 5)));
    for (const char *chave : {"801", "802"}) {
        f->Edit1->SetText(QString::fromLatin1(chave));
        f->Edit1Exit();
    }
    f->Edit3->SetText(QStringLiteral("8"));
    f->Edit3Exit();
    ASSERT_TRUE(f->b_baixar->Enabled());
    f->DBGrid3->item(0, 0)->setCheckState(Qt::Checked);
    f->DBGrid3->item(1, 0)->setCheckState(Qt::Checked);
    dialogs.expectModal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque &c) {
        EXPECT_EQ(c.L_Total->Caption(), QStringLiteral("150,50"));
        EXPECT_EQ(c.Edit3->Text(), QStringLiteral("1234-5"));
        EXPECT_EQ(c.L_Conta->Caption(), QStringLiteral("Conta Movimento"));
        EXPECT_TRUE(c.SpeedButton1->Enabled());
        dialogs.expectModal<TF_Recebimento_Titulo_Cheque_Detalhe>([&](TF_Recebimento_Titulo_Cheque_Detalhe &d) {
            EXPECT_EQ(d.DBEdit9->Text(), QStringLiteral("150,50"));  // the first cheque proposes the total
            EXPECT_EQ(d.DBEdit12->Text(), QStringLiteral("CHQ"));
            EXPECT_EQ(d.DBText2->Caption(), QStringLiteral("50"));
            Preenche(d, "001234", "150,50", "B_OK");
        });
        erp::test::click(QStringLiteral("SpeedButton1"), &c);
        EXPECT_EQ(c.lbTotalCheque->Caption(), QStringLiteral("150,50"));
        EXPECT_FALSE(c.SpeedButton1->Enabled());  // several titles: one cheque only

        // An inactive deposit account is refused.
        c.Edit3->SetText(QStringLiteral("9999-0"));
        dialogs.expectMessage(QStringLiteral("Número de Conta Corrente Inválido !"), mrOk).withType(mtError);
        erp::test::click(QStringLiteral("B_OK"), &c);
        c.Edit3->SetText(QStringLiteral("1234-5"));

        // The last link refused: nothing written, the screen stays with its cheque.
        const QString antes = Linhas();
        Falha(QStringLiteral("link_recebimento_cheque"), QStringLiteral("INSERT"),
              QStringLiteral("(SELECT count(*) FROM erp_fin.link_recebimento_cheque) >= 1"));
        dialogs.expectMessage(QStringLiteral("falha injetada"), mrOk).withType(mtError);
        erp::test::click(QStringLiteral("B_OK"), &c);
        EXPECT_EQ(Linhas(), antes);
        EXPECT_EQ(c.cheques.size(), 1);
        Limpa();
        dialogs.expectMessage(QStringLiteral("Baixa realizada com sucesso."), mrOk).withType(mtInformation);
        erp::test::click(QStringLiteral("B_OK"), &c);
        EXPECT_EQ(c.recebimentosGravados.size(), 2);
    });
    erp::test::click(QStringLiteral("b_baixar"), f);
    EXPECT_EQ(f->DBGrid3->rowCount(), 0);  // the settled titles left the pending list
    EXPECT_EQ(Local("SELECT concat_ws('/', count(*), min(valor), min(sequencial_conta_corrente), min(codigo_banco),"
                    " min(numero_cheque), min(codigo_especie), min(codigo_representante), min(data)::date) FROM erp_fin.cheque_pre").toString(),
              QStringLiteral("1/150.50/77/237/001234/CHQ/7/2026-03-05"));
    EXPECT_EQ(Local("SELECT string_agg(concat_ws('/', r.sequencial_titulo_receber, r.valor_liquido, r.codigo_tipo_baixa,"
                    " r.data::date), ' ' ORDER BY r.sequencial_titulo_receber) FROM erp_fin.recebimento_titulo_cheque r").toString(),
              QStringLiteral("801/100.00/8/2026-03-05 802/50.50/8/2026-03-05"));
    EXPECT_EQ(Local("SELECT count(DISTINCT id_recebimento_titulo_cheque) || '/' || count(DISTINCT sequencial_cheque_pre)"
                    " FROM erp_fin.link_recebimento_cheque").toString(),
              QStringLiteral("2/1"));
    f->Free();
}

TEST_F(ChequeTest, OneTitlePaidByThreeChequesNeedsTheSameTotalAndCancellingLeavesNothing)
{
    F_Recebimento_Titulo_Cheque = CreateForm<TF_Recebimento_Titulo_Cheque>(Application);
    auto *c = F_Recebimento_Titulo_Cheque.data();
    c->propostas = {Prop(801, 10000)};
    TituloPendente t;
    t.chave = 801;
    t.codigoEmpresa = 1;
    t.codigoCliente = 50;
    c->titulos = {t};
    c->empresaLocal = 1;
    c->codigoTipoBaixa = 8;
    c->data = QDate(2026, 3, 5);
    erp::test::showAndActivate(c);

    // "Novo" saves a cheque and starts the next one; only the first proposes the total.
    dialogs.expectModal<TF_Recebimento_Titulo_Cheque_Detalhe>([&](TF_Recebimento_Titulo_Cheque_Detalhe &d) {
        EXPECT_EQ(d.DBEdit9->Text(), QStringLiteral("100,00"));
        Preenche(d, "000001", "50,00", "B_Novo");
    });
    dialogs.expectModal<TF_Recebimento_Titulo_Cheque_Detalhe>([&](TF_Recebimento_Titulo_Cheque_Detalhe &d) {
        EXPECT_EQ(d.DBEdit9->Text(), QStringLiteral("0,00"));
        Preenche(d, "000002", "30,00", "B_Novo");
    });
    dialogs.expectModal<TF_Recebimento_Titulo_Cheque_Detalhe>([&](TF_Recebimento_Titulo_Cheque_Detalhe &d) {
        Preenche(d, "000003", "19,99", "B_OK");
    });
    erp::test::click(QStringLiteral("SpeedButton1"), c);
    EXPECT_TRUE(c->SpeedButton1->Enabled());
    EXPECT_EQ(c->lbTotalCheque->Caption(), QStringLiteral("99,99"));

    dialogs.expectMessage(QStringLiteral("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\r"
                                         "Processamento Cancelado."), mrOk).withType(mtWarning);
    erp::test::click(QStringLiteral("B_OK"), c);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.cheque_pre").toInt(), 0);

    c->DBGrid2->setCurrentCell(2, 0);
    dialogs.expectModal<TF_Recebimento_Titulo_Cheque_Detalhe>([&](TF_Recebimento_Titulo_Cheque_Detalhe &d) {
        EXPECT_EQ(d.DBEdit3->Text(), QStringLiteral("000003"));
        d.DBEdit9->SetText(QStringLiteral("20,00"));
        erp::test::click(QStringLiteral("B_OK"), &d);
    });
    erp::test::click(QStringLiteral("SpeedButton2"), c);
    dialogs.expectMessage(QStringLiteral("Baixa realizada com sucesso."), mrOk).withType(mtInformation);
    erp::test::click(QStringLiteral("B_OK"), c);
    EXPECT_EQ(Local("SELECT string_agg(c.numero_cheque || '=' || c.valor, ' ' ORDER BY c.numero_cheque)"
                    " FROM erp_fin.link_recebimento_cheque l JOIN erp_fin.cheque_pre c USING (sequencial_cheque_pre)").toString(),
              QStringLiteral("000001=50.00 000002=30.00 000003=20.00"));

    // Cancelling one cheque keeps the receipt the others still pay; a failure undoes everything.
    const qint64 primeiro = c->cheques[0].chave;
    const QString antes = Linhas();
    Falha(QStringLiteral("cheque_pre"), QStringLiteral("DELETE"), QStringLiteral("true"));
    EXPECT_THROW(CancelaBaixaCheque(database.get(), primeiro), Exception);
    EXPECT_EQ(Linhas(), antes);
    Limpa();
    CancelaBaixaCheque(database.get(), primeiro);
    EXPECT_EQ(Local("SELECT (SELECT count(*) FROM erp_fin.cheque_pre) || '/' || (SELECT count(*) FROM"
                    " erp_fin.link_recebimento_cheque) || '/' || (SELECT count(*) FROM erp_fin.recebimento_titulo_cheque)").toString(),
              QStringLiteral("2/2/1"));
    for (const ChequeBaixa &ch : c->cheques.mid(1))
        CancelaBaixaCheque(database.get(), ch.chave);
    EXPECT_EQ(Linhas(), QString());
}

TEST_F(ChequeTest, InsideACallersTransactionTheSettlementKeepsTheCallersWork)
{
    database->StartTransaction();
    Local("UPDATE erp_fin.titulo_receber SET observacao = 'devolução' WHERE sequencial_titulo_receber = 801");
    QList<ChequeBaixa> cheques{Cheque("000009", 10000)};
    Falha(QStringLiteral("link_recebimento_cheque"), QStringLiteral("INSERT"), QStringLiteral("true"));
    EXPECT_THROW(GravaBaixaCheque(database.get(), {Prop(801, 10000)}, cheques, Destino(), 1), Exception);
    EXPECT_EQ(database->TransactionLevel(), 1);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.cheque_pre").toInt(), 0);
    Limpa();
    cheques[0].chave = 0;
    GravaBaixaCheque(database.get(), {Prop(801, 10000)}, cheques, Destino(), 1);
    EXPECT_EQ(database->TransactionLevel(), 1);
    EXPECT_EQ(Local("SELECT observacao FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = 801").toString(),
              QStringLiteral("devolução"));
    database->Rollback();
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.cheque_pre").toInt(), 0);
}

TEST(ChequeRegras, TotalsAgreeToTheCentAndSeveralTitlesTakeOneCheque)
{
    const QList<Proposta> recebimentos{{.chave = 1, .valorLiquido = 10000}, {.chave = 2, .valorLiquido = 5050}};
    ChequeBaixa a, b;
    a.valor = 15050;
    EXPECT_TRUE(ConfereTotaisCheque(recebimentos, {a}).isEmpty());
    a.valor = 15049;
    EXPECT_FALSE(ConfereTotaisCheque(recebimentos, {a}).isEmpty());
    a.valor = 10000;
    b.valor = 5050;
    EXPECT_TRUE(ConfereTotaisCheque(recebimentos, {a, b}).isEmpty());
    EXPECT_FALSE(ConfereTotaisCheque(recebimentos, {}).isEmpty());
    EXPECT_TRUE(PermiteNovoCheque(1, 0));
    EXPECT_TRUE(PermiteNovoCheque(1, 3));
    EXPECT_TRUE(PermiteNovoCheque(2, 0));
    EXPECT_FALSE(PermiteNovoCheque(2, 1));
}

TEST_F(ChequeTest, TheCodeLineFillsTheChequeAndIsCheckedOnlyOnANewCheque)
{
    auto *d = CreateForm<TF_Recebimento_Titulo_Cheque_Detalhe>(Application);
    d->inserindo = true;
    d->recebimentos = 1;
    d->cheque = Cheque("", 0);
    erp::test::showAndActivate(d);
    // Without a reader the code line cannot be typed.
    EXPECT_TRUE(d->DBEdit4->ReadOnly());
    EXPECT_FALSE(d->B_CodigoBarra->Enabled());
    EXPECT_FALSE(d->DBEdit1->ReadOnly());
    d->Close();

    // With the reader in use (no serial reader at this workstation): the box has the focus and
    // reads the line typed into it, "..." or not.
    S("UPDATE erp.config_erp SET utiliza_leitor_cheque = 1");
    erp::test::showAndActivate(d);
    EXPECT_TRUE(d->DBEdit1->ReadOnly());
    EXPECT_FALSE(d->DBEdit4->ReadOnly());
    EXPECT_TRUE(d->DBEdit4->hasFocus());
    ASSERT_TRUE(d->B_CodigoBarra->Enabled());
    QTest::keyClicks(d->DBEdit4, QStringLiteral("<23712345<0010012345>812345678901:"));
    d->DBEdit4Exit();
    EXPECT_EQ(d->DBEdit1->Text(), QStringLiteral("237"));
    EXPECT_EQ(d->DBEdit7->Text(), QStringLiteral("1234"));
    EXPECT_EQ(d->DBEdit3->Text(), QStringLiteral("001234"));
    EXPECT_EQ(d->DBEdit2->Text(), QStringLiteral("567890"));
    EXPECT_EQ(d->DBEdit4->Text(), QStringLiteral("237123450010012345812345678901"));
    EXPECT_FALSE(d->DBEdit4->ReadOnly()) << "a line read again is typed over the last one";
    erp::test::click(QStringLiteral("B_CodigoBarra"), d);
    EXPECT_TRUE(d->DBEdit4->hasFocus());

    // 29 characters: refused on a new cheque, accepted on one being changed.
    d->DBEdit4->SetText(QStringLiteral("23712345001001234581234567890"));
    d->utiliza_leitor_cheque = 0;
    dialogs.expectMessage(QStringLiteral("Quantidade de caracteres inválida para o código de barras !"), mrOk).withType(mtError);
    EXPECT_THROW(d->DBEdit4Exit(), EAbort);
    d->inserindo = false;
    EXPECT_NO_THROW(d->DBEdit4Exit());
    d->DBEdit4->SetText(QString());

    // An original due date in the past is refused only on a new cheque; a valid one is copied.
    d->DBDateEdit1->SetDate(QDateToDateTime(QDate::currentDate().addDays(-1)));
    EXPECT_NO_THROW(d->DBDateEdit1Exit());
    d->inserindo = true;
    dialogs.expectMessage(QStringLiteral("Data de vencimento não pode ser menor que a data atual!"), mrOk).withType(mtError);
    EXPECT_THROW(d->DBDateEdit1Exit(), EAbort);
    d->DBDateEdit1->SetDate(QDateToDateTime(QDate::currentDate().addDays(3)));
    d->DBDateEdit1Exit();
    EXPECT_EQ(DateTimeToQDate(d->DBDateEdit2->Date()), QDate::currentDate().addDays(3));
    d->Close();

    // A second cheque for several titles is refused by closing without saving.
    d->recebimentos = 2;
    d->v_total_cheques_inserido = 1;
    erp::test::showAndActivate(d);
    EXPECT_TRUE(d->recusado);
    d->Free();
}

TEST_F(ChequeTest, ConfigurarChangesThePortSettingsOfTheWorkstationAndReopensTheReader)
{
    int mestre = -1, escravo = -1;
    char nome[256] = {};
    ASSERT_EQ(openpty(&mestre, &escravo, nome, nullptr, nullptr), 0);
    const QString pty = QString::fromLocal8Bit(nome);
    Local("SELECT erp.pkg_erp__set_empresa(1)");
    S("DELETE FROM erp_pcp.parametro_balanca");
    S(QStringLiteral("INSERT INTO erp_pcp.parametro_balanca (codigo_empresa, estacao, porta_leitor, bits_segundos_leitor,"
                     " bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor, tipo_leitor)"
                     " VALUES (%1, '%2', '/dev/nao-existe', 4800, 7, 1, 'Par', 'Nenhum', 'S')")
          .arg(1)
          .arg(NomeComputadorCliente().toUpper()));
    S("UPDATE erp.config_erp SET utiliza_leitor_cheque = 1");
    auto *d = CreateForm<TF_Recebimento_Titulo_Cheque_Detalhe>(Application);
    d->inserindo = true;
    d->recebimentos = 1;
    d->cheque = Cheque("", 0);
    dialogs.expectMessage(QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!"), mrOk);
    erp::test::showAndActivate(d);
    EXPECT_FALSE(d->leitor->Aberto());
    auto linha = [&] {
        return S("SELECT concat_ws(' ', porta_leitor, bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor,"
                 " paridade_leitor, controle_fluxo_leitor) FROM erp_pcp.parametro_balanca").toString();
    };
    const QString antes = linha();
    // Cancelled: nothing stored, the old settings stay.
    dialogs.expectModal<TF_ConfiguraPortaLeitor>([&](TF_ConfiguraPortaLeitor &c) {
        EXPECT_EQ(c.cbPorta->currentText(), QStringLiteral("/dev/nao-existe"));
        EXPECT_EQ(c.cbVelocidade->currentText(), QStringLiteral("4800"));
        EXPECT_EQ(c.cbBitsDados->currentText(), QStringLiteral("7"));
        EXPECT_EQ(c.cbParidade->currentText(), QStringLiteral("Par"));
        c.cbPorta->setCurrentText(pty);
        c.Close();
    });
    erp::test::click(QStringLiteral("B_Porta"), d);
    EXPECT_EQ(linha(), antes);
    EXPECT_FALSE(d->leitor->Aberto());
    // OK: the port opens with the new settings, which the workstation's row keeps.
    dialogs.expectModal<TF_ConfiguraPortaLeitor>([&](TF_ConfiguraPortaLeitor &c) {
        c.cbPorta->setCurrentText(pty);
        c.cbVelocidade->setCurrentText(QStringLiteral("9600"));
        c.cbBitsDados->setCurrentText(QStringLiteral("8"));
        c.cbParidade->setCurrentText(QStringLiteral("Nenhum"));  // a pseudo-terminal takes no parity
        c.cbBitsParada->setCurrentText(QStringLiteral("2"));
        erp::test::click(QStringLiteral("B_OK"), &c);
    });
    erp::test::click(QStringLiteral("B_Porta"), d);
    EXPECT_TRUE(d->leitor->Aberto()) << d->leitor->Erro().toStdString();
    EXPECT_EQ(linha(), pty + QStringLiteral(" 9600 8 2.0 Nenhum Nenhum"));
    EXPECT_EQ(d->configuracaoLeitor.bitsParada, QSerialPort::TwoStop);
    d->leitor->Fecha();
    d->Close();
    d->Free();
    S("DELETE FROM erp_pcp.parametro_balanca");
    ::close(escravo);
    ::close(mestre);
}
