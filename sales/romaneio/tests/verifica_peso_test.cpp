// Loading-weight check and release against the database and a fake SMTP server: the tolerance
// as a table of cases, the supervisor's right, the justification length, one release for every
// load list of the weighing, the superiors' mail, and a mail failure that keeps the release.
#include "Buttons.h"
#include "ExtCtrls.h"
#include "FakeSmtp.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_FaturamentoPublico.h"
#include "U_Login_Confirmacao.h"
#include "U_VerificaPeso.h"
#include "UiDataBaseFixture.h"

#include <memory>

using namespace erp::test;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

TEST(ToleranciaPeso, TheDifferenceIsCheckedAgainstTheCompanyOrTheFleetLimits)
{
    struct Caso {
        const char *nome;
        double diferenca;
        bool temFrota;
        double maxFrota, minFrota;
        bool fora;
    };
    // Company: up to 100 kg above, 50 kg below.
    const Caso casos[] = {
        {"inside", 30, false, 0, 0, false},
        {"at the upper limit", 100, false, 0, 0, false},
        {"above", 100.001, false, 0, 0, true},
        {"at minus the lower limit", -50, false, 0, 0, false},
        {"below", -50.5, false, 0, 0, true},
        {"fleet limits replace the company's", 150, true, 200, 80, false},
        {"fleet lower limit", -90, true, 200, 80, true},
        {"fleet type with one limit 0 falls back", 150, true, 200, 0, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto l = romaneio::EscolheLimites(100, 50, c.temFrota, c.maxFrota, c.minFrota);
        EXPECT_EQ(romaneio::ForaDaTolerancia(c.diferenca, l), c.fora);
    }
}

class VerificaPesoTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        smtp = std::make_unique<FakeSmtp>("faturamento@frigo.test", "segredo-smtp");
        sql("DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio IN (501, 502, 503);"
            " DELETE FROM erp_rh.funcionario_subordinado; DELETE FROM erp_rh.funcionario WHERE codigo_funcionario IN (91, 92);"
            " DELETE FROM erp_ven.entidade_email WHERE id_entidade = 9200;"
            " DELETE FROM erp_fis.empresa WHERE codigo_empresa = 901;"
            " INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, id_pesagem) VALUES"
            "   (501, 901, 77), (502, 901, 77), (503, 901, 78);"
            " INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, libera_carregamento_divergente, id_entidade)"
            "   VALUES (91, 'Supervisor', 'SUPERVISOR', 1, 9100), (92, 'Gerente', 'GERENTE', 0, 9200);"
            " INSERT INTO erp_rh.funcionario_subordinado VALUES (92, 91);"
            " INSERT INTO erp_ven.entidade_email VALUES (9901, 9200, 'PE', 'gerente@frigo.test'),"
            "   (9902, 9200, 'FI', 'financeiro@frigo.test');");
        sql(QStringLiteral("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, smtp, porta, mail_faturamento_saida,"
                           " senha_faturamento, utiliza_autenticacao_servidor, possui_conexao_segura_ssl)"
                           " VALUES (901, 'Frigo', '127.0.0.1', %1, 'faturamento@frigo.test', 'segredo-smtp', 1, 0)")
                .arg(smtp->porta()));
        for (auto [q, texto] : {std::pair{&pesagem, "SELECT 77 AS id_pesagem, 'P77 - ABC1D23' AS pesagem,"
                                                    " 10250.500::numeric AS peso_liquido_pesagem, 0 AS pesagem_local_embarque"},
                                {&pesoRomaneios, "SELECT 10000.250::numeric AS peso_total_expedido, '501, 502' AS romaneio"},
                                {&parametros, "SELECT 100 AS peso_maximo_balancao, 50 AS peso_minimo_balancao"},
                                {&romaneioDesk, "SELECT 901 AS codigo_empresa"}}) {
            *q = std::make_unique<TQuery>();
            (*q)->SQL.SetText(QString::fromUtf8(texto));
            (*q)->Open();
        }
        desk.Q_Pesagem = pesagem.get();
        desk.Q_PesoRomaneios = pesoRomaneios.get();
        desk.Q_Parametros = parametros.get();
        desk.Q_Romaneio = romaneioDesk.get();
        romaneio::DefineFaturamento(&desk);
    }
    void TearDown() override
    {
        romaneio::DefineFaturamento(nullptr);
        UiDataBaseTest::TearDown();
        smtp.reset();
    }

    void Login(bool conectou, const QString &usuario = QStringLiteral("SUPERVISOR"))
    {
        dialogs.expectModal<TF_Login_Confirmacao>([conectou, usuario](TF_Login_Confirmacao &l) {
            l.conectou = conectou;
            l.current_user = conectou ? usuario : QString();
            l.SetModalResult(conectou ? mrOk : mrCancel);
        });
    }
    // Scripts the check (shown first); `driver` acts on it.
    void Verifica(std::function<void(TF_VerificaPeso &)> driver)
    {
        dialogs.expectModal<TF_VerificaPeso>([driver](TF_VerificaPeso &f) {
            driver(f);
            if (f.ModalResult() == mrNone)
                f.SetModalResult(mrCancel);
        });
    }
    // Opens the check as the billing run does; its modal result.
    TModalResult AbreVerifica()
    {
        F_VerificaPeso = CreateForm<TF_VerificaPeso>(Application);
        const TModalResult r = F_VerificaPeso->ShowModal();
        delete F_VerificaPeso.data();
        return r;
    }
    QString liberados() { return sql("SELECT string_agg(sequencial_romaneio::text, ',' ORDER BY 1) FROM erp_ven.romaneio"
                                     " WHERE data_liberacao_peso IS NOT NULL").toString(); }

    std::unique_ptr<FakeSmtp> smtp;
    romaneio::Faturamento desk;
    std::unique_ptr<TQuery> pesagem, pesoRomaneios, parametros, romaneioDesk;
};

}  // namespace

TEST_F(VerificaPesoTest, ASupervisorWithTheRightReleasesEveryLoadListOfTheWeighingAndHisSuperiorsAreMailed)
{
    TF_PesagemJustificativaDivergenciaCarregamento *justificativa = nullptr;
    Verifica([](TF_VerificaPeso &f) {
        EXPECT_EQ(f.lbl_dif_peso_bruto->Caption(), "250,250");
        EXPECT_TRUE(f.gbDiferenca->isVisibleTo(&f));
        EXPECT_FALSE(f.gbDiferencaLocalEmbarque->isVisibleTo(&f));
        f.btnLiberarDivergenciaClick(nullptr);
    });
    Login(true);
    dialogs.expectModal<TF_PesagemJustificativaDivergenciaCarregamento>([&](TF_PesagemJustificativaDivergenciaCarregamento &j) {
        justificativa = &j;
        EXPECT_EQ(j.lblMensagem->Caption(), U("\"Diferença de peso maior que o limite permitido\""));
        EXPECT_EQ(j.lblValores[1]->Caption(), "10.000,250 Kg");
        EXPECT_EQ(j.lblValores[2]->Caption(), "250,250 Kg");
        EXPECT_EQ(j.lblValores[3]->Caption(), "100 Kg");
        j.memoJustificativa->SetText(QStringLiteral("   123456789   "));  // 9 characters once trimmed
        j.btnGravarClick(nullptr);
        EXPECT_EQ(j.ModalResult(), mrNone);
        EXPECT_TRUE(liberados().isEmpty());
        j.memoJustificativa->SetText(U("  Balança 2 ok  "));  // 10 characters once trimmed
        j.btnGravarClick(nullptr);
        EXPECT_EQ(j.ModalResult(), mrOk);
        EXPECT_TRUE(j.emailEnviado) << j.erroEmail.toStdString();
    });
    dialogs.expectMessage(QStringLiteral("A justificativa deverá conter pelo menos 10 (Dez) caracteres!"));
    EXPECT_EQ(AbreVerifica(), mrOk) << "the billing goes on";
    EXPECT_EQ(liberados(), "501,502") << "one release covers the weighing, not other weighings";
    EXPECT_EQ(sql("SELECT usuario_liberacao_peso || '|' || justificativa_liberacao_peso FROM erp_ven.romaneio"
                  " WHERE sequencial_romaneio = 502").toString(),
              U("SUPERVISOR|  Balança 2 ok  "))
        << "the justification is stored as typed";

    const auto msgs = smtp->mensagens();
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_TRUE(msgs[0].autenticado);
    EXPECT_EQ(msgs[0].de, "<faturamento@frigo.test>");
    EXPECT_EQ(msgs[0].para, QList<QByteArray>{"<gerente@frigo.test>"}) << "only the superior's personal address";
    const QString dados = QString::fromUtf8(msgs[0].dados);
    EXPECT_TRUE(dados.contains(QStringLiteral("Subject: =?UTF-8?B?")
                               + QString::fromLatin1(U("Liberação Romaneio 501, 502 com divergência de peso").toUtf8().toBase64())));
    EXPECT_TRUE(dados.contains(U(" o usuário SUPERVISOR, liberou para faturamento o romaneio 501, 502 que apresenta uma "
                                 "diferença de pesagem no Balanção de     250.250 kg. \r\n\r\nPeso Balanção:       10251 kg \r\n"
                                 "Peso Carregamento:   10000.250 kg \r\n\r\nJustificativa da liberação: Balança 2 ok\r\n")))
        << dados.toStdString();
    for (const QByteArray &c : smtp->comandos())
        EXPECT_FALSE(c.contains("segredo")) << "the password travels only base64-encoded inside AUTH";
}

TEST_F(VerificaPesoTest, WithoutTheRightOrWithoutALoginNothingIsReleased)
{
    sql("UPDATE erp_rh.funcionario SET libera_carregamento_divergente = 0 WHERE codigo_funcionario = 91");
    Verifica([](TF_VerificaPeso &f) {
        f.btnLiberarDivergenciaClick(nullptr);
        EXPECT_EQ(f.ModalResult(), mrNone) << "the check stays open";
        f.btnLiberarDivergenciaClick(nullptr);
    });
    Login(true);
    dialogs.expectMessage(U("Usuário sem permissão para Liberar Divergência de Peso!"));
    Login(false);
    EXPECT_NE(AbreVerifica(), mrOk) << "the billing stops";
    EXPECT_TRUE(liberados().isEmpty());
    EXPECT_TRUE(smtp->mensagens().isEmpty());
}

TEST_F(VerificaPesoTest, AMailFailureIsReportedAndTheReleaseStaysRecorded)
{
    smtp.reset();  // nothing listens on the company's port any more
    Verifica([](TF_VerificaPeso &f) { f.btnLiberarDivergenciaClick(nullptr); });
    Login(true);
    dialogs.expectModal<TF_PesagemJustificativaDivergenciaCarregamento>([&](TF_PesagemJustificativaDivergenciaCarregamento &j) {
        j.memoJustificativa->SetText(QStringLiteral("Carga conferida na doca"));
        j.btnGravarClick(nullptr);
        EXPECT_FALSE(j.emailEnviado);
        EXPECT_FALSE(j.erroEmail.contains(QStringLiteral("segredo")));
    });
    dialogs.expectMessage(U("A liberação foi gravada, mas o e-mail de aviso não pôde ser enviado"));
    EXPECT_EQ(AbreVerifica(), mrOk);
    EXPECT_EQ(liberados(), "501,502");
}

TEST_F(VerificaPesoTest, AWeighingAtTheLoadingPlaceShowsItsPartialDifferencesAndLeavingStopsTheBilling)
{
    pesagem->Close();
    pesagem->SQL.SetText(QStringLiteral("SELECT 77 AS id_pesagem, 'P77' AS pesagem, 10250.500::numeric AS peso_liquido_pesagem,"
                                        " 1 AS pesagem_local_embarque, 120.5::numeric AS diferenca_peso_caixaria,"
                                        " 129.75::numeric AS diferenca_peso_tendal, 250.25::numeric AS diferenca_peso"));
    pesagem->Open();
    Verifica([](TF_VerificaPeso &f) {
        EXPECT_FALSE(f.gbDiferenca->isVisibleTo(&f));
        EXPECT_TRUE(f.gbDiferencaLocalEmbarque->isVisibleTo(&f));
        EXPECT_EQ(f.lblTotal->Caption(), "250,25");
        f.B_SairClick(nullptr);
    });
    EXPECT_NE(AbreVerifica(), mrOk);
    EXPECT_FALSE(pesagem->Active()) << "closing the check closes the desk's weighing queries";
    EXPECT_TRUE(liberados().isEmpty());
}
