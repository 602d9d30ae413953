// Voiding of NF-e, NFS-e and CT-e numbers against the database and the local electronic-document
// service: the answers accepted and refused, the checks of the range, what is sent and what is
// stored, the NFS-e list, the CT-e window's carrier.
#include "Buttons.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "FakeEDocService.h"
#include "HttpClient.h"
#include "StdCtrls.h"
#include "TQuery.h"
#include "U_Inutilizacao.h"
#include "UiDataBaseFixture.h"

#include <QUrlQuery>

using namespace erp::test;
using erp::net::testing::FakeReply;

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

const QString kCnpjEmpresa = QStringLiteral("11222333000181");
const QString kCnpjTransportadora = QStringLiteral("45678912000155");

QString Motivo(int tamanho) { return QStringLiteral("Numeracao pulada por falha no sistema de faturamento").left(tamanho); }

class InutilizacaoTest : public UiDataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        static bool feito = false;
        if (std::exchange(feito, true))
            return;
        S("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj, uf) VALUES "
          "(1, 'Frigorífico Um', '11222333000181', 'RS'), (2, 'Frigorífico Dois', '99000111000100', 'SC')");
        S("INSERT INTO erp_ven.parametros (codigo_empresa, serie_nfse) VALUES (1, '9'), (2, NULL)");
        S("INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj) VALUES "
          "(81, 801, 'Frota Frigorífico Um', '11.222.333/0001-81'), (82, 802, 'Transportes Boa Viagem', '45678912000155'), "
          "(83, 803, 'Cliente Sem Frota', '12345678000199')");
        S("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, gerar_conhecimento_transporte) "
          "VALUES (81, 'Frota Frigorífico Um', 81, 1), (82, 'Transportes Boa Viagem', 82, 1)");
    }

    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        erp::net::DefinePermiteHttpSemTls(true);
        S("DELETE FROM erp_mat.inutilizacao_nfe; DELETE FROM erp_fis.cte_inutilizacao; DELETE FROM erp_nfe.parametros");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
    void TearDown() override
    {
        UiDataBaseTest::TearDown();
        fake.reset();
        erp::net::DefinePermiteHttpSemTls(false);
    }

    // The service of `empresa`, accepting the cookie of `cnpj`.
    void Servico(int empresa, const QString &cnpj)
    {
        fake = std::make_unique<edoc::testing::FakeEDocService>(cnpj);
        S(QStringLiteral("INSERT INTO erp_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, "
                         "edoc_senha, edoc_delimitador) VALUES (%1, 'http://127.0.0.1', %2, 'GRUPO-TESTE', 'usuario-teste', "
                         "'s3nha-teste', '|')")
              .arg(empresa)
              .arg(fake->port()));
    }

    // A range in the window's row (an empty text clears the field).
    static void Faixa(TQuery *q, const QString &serie, const QString &inicial, const QString &final, const QString &motivo)
    {
        if (q->State() == dsBrowse)
            q->Edit();
        const std::pair<const char *, QString> campos[] = {
            {"SERIE", serie}, {"NUMERO_INICIAL", inicial}, {"NUMERO_FINAL", final}, {"MOTIVO", motivo}};
        for (const auto &[c, v] : campos) {
            if (v.isEmpty())
                q->FieldByName(QString::fromLatin1(c))->Clear();
            else
                q->FieldByName(QString::fromLatin1(c))->SetAsString(v);
        }
    }
    // The same typed by the user into an empty window.
    static void Digita(const QString &serie, const QString &inicial, const QString &final, const QString &motivo)
    {
        type(QStringLiteral("DBEdit1"), serie);
        type(QStringLiteral("DBEdit2"), inicial);
        type(QStringLiteral("DBEdit3"), final);
        type(QStringLiteral("DBEdit4"), motivo);
    }

    QUrlQuery Enviado() const
    {
        for (const auto &r : fake->http().requests())
            if (r.path.endsWith(QLatin1String("/inutiliza")))
                return QUrlQuery(QString::fromUtf8(r.body));
        return {};
    }

    std::unique_ptr<edoc::testing::FakeEDocService> fake;
};

}  // namespace

TEST(InutilizacaoRetornoTest, OnlyStatus102WithoutRejectionIsAccepted)
{
    struct Caso {
        const char *resposta;
        const char *erro;  // null: accepted
    };
    const Caso casos[] = {
        {"135260000000012|102|Inutilizacao de numero homologado", nullptr},
        {"|102|Inutilizacao de numero homologado", nullptr},
        {"135260000000012|241|Um numero da faixa ja foi utilizado, serie 1, faixa 10", " faixa 10"},
        {"EXCEPTION|102|Falha, no envio, ao Manager", " ao Manager"},
        {"1|102|Rejeicao: ano invalido, campo Ano, valor 27", " valor 27"},
        {"1|102|rejeição: série inválida, campo Serie, valor X", " valor X"},
        {"sem status algum", "sem status algum"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.resposta);
        try {
            edoc::validaRetornoInutilizacaoEDoc(QString::fromUtf8(c.resposta));
            EXPECT_EQ(c.erro, nullptr);
        } catch (const Exception &e) {
            ASSERT_NE(c.erro, nullptr);
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.erro));
        }
    }
    // The protocol and the text shown: NF-e after the first ",", CT-e without the status word.
    const auto nfe = edoc::lerRetornoInutilizacaoNFe(QStringLiteral(" 1352|102|Inutilizado; faixa 5, ok "));
    EXPECT_EQ(nfe.protocolo, QStringLiteral("1352"));
    EXPECT_EQ(nfe.texto, QStringLiteral(" ok"));
    const auto cte = edoc::lerRetornoInutilizacaoCTe(QStringLiteral("1352|102|Inutilizacao de numero homologado"));
    EXPECT_EQ(cte.protocolo, QStringLiteral("1352"));
    EXPECT_EQ(cte.texto, QStringLiteral("Inutilizacao de numero homologado"));
    const auto semProtocolo = edoc::lerRetornoInutilizacaoCTe(QStringLiteral("|102|Texto da SEFAZ"));
    EXPECT_TRUE(semProtocolo.protocolo.isEmpty());
    EXPECT_EQ(semProtocolo.texto, QStringLiteral("Texto da SEFAZ"));
    const auto semBranco = edoc::lerRetornoInutilizacaoCTe(QStringLiteral("Homologado"));
    EXPECT_TRUE(semBranco.protocolo.isEmpty());
    EXPECT_EQ(semBranco.texto, QStringLiteral("Homologado"));
}

// NF-e voiding: the checks of the range in their order, then a range sent with the company's
// settings and stored with the protocol and the operation chosen when typing started.
TEST_F(InutilizacaoTest, NFeRangeIsCheckedSentAndStored)
{
    Servico(1, kCnpjEmpresa);
    auto *f = CreateForm<TF_Inutilizacao_eDoc>(Application);
    dialogs.expectModal<TF_Inutilizacao_eDoc>([&](TF_Inutilizacao_eDoc &w) {
        EXPECT_EQ(w.Caption(), QStringLiteral("Inutilização"));
        EXPECT_EQ(w.cmbOperacao->ItemIndex(), 1);
        struct Caso {
            const char *serie, *inicial, *final;
            int motivo;
            const char *mensagem;
            TMsgDlgType tipo;
        };
        const Caso casos[] = {
            {"1", "", "12", 20, "O Campo faixa inicial deve ser preenchido!", mtError},
            {"1", "10", "", 20, "O Campo faixa final deve ser preenchido!", mtError},
            {"", "10", "12", 20, "O Campo Série deve ser preenchido!", mtError},
            {"1", "13", "12", 20, "O campo faixa inicial não pode ser maior que o campo faixa final!", mtWarning},
            {"1", "10", "12", 14, "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!", mtError},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.mensagem);
            Faixa(w.Q_inutilizacaoEdoc, QLatin1String(c.serie), QLatin1String(c.inicial), QLatin1String(c.final),
                  Motivo(c.motivo));
            dialogs.expectMessage(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), mrYes);
            dialogs.expectMessage(QString::fromUtf8(c.mensagem)).withType(c.tipo);
            click(QStringLiteral("B_Grava"));
        }
        EXPECT_EQ(fake->http().requestCount(), 0);
        // Answering No sends nothing.
        Faixa(w.Q_inutilizacaoEdoc, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("12"), Motivo(15));
        dialogs.expectMessage(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), mrNo);
        click(QStringLiteral("B_Grava"));
        EXPECT_EQ(fake->http().requestCount(), 0);
        // A reason of exactly 15 characters is accepted; the edit takes at most 60.
        dialogs.expectMessage(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), mrYes);
        dialogs.expectMessage(QStringLiteral("102 Inutilizacao de numero homologado")).withType(mtInformation);
        click(QStringLiteral("B_Grava"));
        const QUrlQuery q = Enviado();
        EXPECT_EQ(q.queryItemValue(QStringLiteral("CNPJ")), kCnpjEmpresa);
        EXPECT_EQ(q.queryItemValue(QStringLiteral("Grupo")), QStringLiteral("GRUPO-TESTE"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("Serie")), QStringLiteral("1"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("NFIni")), QStringLiteral("10"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("NFFin")), QStringLiteral("12"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("Ano")).toInt(), QDate::currentDate().year() % 100);
        EXPECT_EQ(fake->http().last().path, QStringLiteral("/DizadazAVODoz/nfe/inutiliza"));
        EXPECT_EQ(w.Q_Inutilizacoes->RecordCount(), 1);
        EXPECT_TRUE(w.Q_inutilizacaoEdoc->IsEmpty());  // ready for another range

        // The operation is the one chosen when typing started.
        w.cmbOperacao->SetItemIndex(0);
        Digita(QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("20"), Motivo(40));
        w.cmbOperacao->SetItemIndex(1);
        dialogs.expectMessage(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), mrYes);
        dialogs.expectMessage(QStringLiteral("102 Inutilizacao de numero homologado")).withType(mtInformation);
        click(QStringLiteral("B_Grava"));

        // A refusal records nothing and keeps what was typed.
        fake->http().enqueue(FakeReply::text("0|241|Rejeicao: Um numero da faixa ja foi utilizado, serie 1, faixa ja utilizada"));
        Digita(QStringLiteral("1"), QStringLiteral("30"), QStringLiteral("31"), Motivo(20));
        dialogs.expectMessage(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), mrYes);
        dialogs.expectMessage(QStringLiteral("Problemas ao inutilizar faixa de numeração!\r faixa ja utilizada")).withType(mtError);
        click(QStringLiteral("B_Grava"));
        EXPECT_EQ(w.DBEdit2->Text(), QStringLiteral("30"));
        w.Close();
    });
    f->ShowModal();
    f->Free();
    EXPECT_EQ(S("SELECT string_agg(serie || ':' || numero_inicial || '-' || numero_final || ':' || indicador_operacao || ':' "
                "|| codigo_empresa || ':' || length(motivo) || ':' || (numero_protocolo IS NOT NULL) || ':' || usuario_criacao, "
                "' ' ORDER BY numero_inicial) FROM erp_mat.inutilizacao_nfe").toString(),
              QStringLiteral("1:10-12:1:1:15:true:%1 1:20-20:0:1:40:true:%1").arg(S("SELECT upper(session_user)").toString()));
}

// The authority voided the range but the answer was lost: asked again, it answers the range as
// already voided, and the range is recorded and listed, marked for the protocol it never sent
// back. A range voided and recorded before is refused as such.
TEST_F(InutilizacaoTest, AVoidingWhoseAnswerIsLostIsAskedAgainAndRecorded)
{
    Servico(1, kCnpjEmpresa);
    auto *f = CreateForm<TF_Inutilizacao_eDoc>(Application);
    dialogs.expectModal<TF_Inutilizacao_eDoc>([&](TF_Inutilizacao_eDoc &w) {
        auto pedidos = [&] {
            int n = 0;
            for (const auto &r : fake->http().requests())
                n += r.path.endsWith(QLatin1String("/nfe/inutiliza")) ? 1 : 0;
            return n;
        };
        fake->servico().PerdeRespostaDe(QStringLiteral("nfe/inutiliza"));
        Digita(QStringLiteral("1"), QStringLiteral("40"), QStringLiteral("41"), Motivo(20));
        dialogs.expectMessage(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), mrYes);
        dialogs.expectMessage(QStringLiteral("A faixa já está inutilizada no serviço (o protocolo não foi recebido)."))
            .withType(mtInformation);
        click(QStringLiteral("B_Grava"));
        EXPECT_EQ(pedidos(), 2);  // the voiding and the question
        EXPECT_EQ(w.Q_Inutilizacoes->RecordCount(), 1);

        Digita(QStringLiteral("1"), QStringLiteral("40"), QStringLiteral("41"), Motivo(20));
        dialogs.expectMessage(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), mrYes);
        dialogs.expectMessage(QStringLiteral("Problemas ao inutilizar faixa de numeração!\rA faixa já está inutilizada e registrada."))
            .withType(mtError);
        click(QStringLiteral("B_Grava"));
        EXPECT_EQ(pedidos(), 3);
        w.Close();
    });
    f->ShowModal();
    f->Free();
    EXPECT_EQ(S("SELECT string_agg(serie || ':' || numero_inicial || '-' || numero_final || ':' || coalesce(numero_protocolo, '-'), ' ') "
                "FROM erp_mat.inutilizacao_nfe").toString(),
              QStringLiteral("1:40-41:NAO RECEBIDO"));
}

// A first answer that a number of the range is voided already (256), or that a request for the
// same range exists when none is recorded here (563), is the authority's refusal: nothing is
// recorded, so that the rest of the range is not taken as voided. Only the question asked again
// after a lost answer reads 563 as the range voided (the test above).
TEST_F(InutilizacaoTest, AnAlreadyVoidedAnswerToTheFirstQuestionIsARefusal)
{
    Servico(1, kCnpjEmpresa);
    struct Caso {
        const char *resposta, *mensagem;
    };
    const Caso casos[] = {
        {"|256|Rejeicao: Uma NF-e da faixa ja esta inutilizada na Base de dados da SEFAZ",
         "Problemas ao inutilizar faixa de numeração!\r|256|Rejeicao: Uma NF-e da faixa ja esta inutilizada na Base de dados da "
         "SEFAZ"},
        {"|563|Rejeicao: Ja existe pedido de Inutilizacao com a mesma faixa de inutilizacao",
         "Problemas ao inutilizar faixa de numeração!\r|563|Rejeicao: Ja existe pedido de Inutilizacao com a mesma faixa de "
         "inutilizacao"},
    };
    auto *f = CreateForm<TF_Inutilizacao_eDoc>(Application);
    dialogs.expectModal<TF_Inutilizacao_eDoc>([&](TF_Inutilizacao_eDoc &w) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.resposta);
            fake->http().enqueue(FakeReply::text(QByteArray(c.resposta)));
            Digita(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("20"), Motivo(20));
            dialogs.expectMessage(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), mrYes);
            dialogs.expectMessage(QString::fromUtf8(c.mensagem)).withType(mtError);
            click(QStringLiteral("B_Grava"));
            EXPECT_EQ(w.Q_Inutilizacoes->RecordCount(), 0);
            w.Q_inutilizacaoEdoc->Cancel();
        }
        w.Close();
    });
    f->ShowModal();
    f->Free();
    EXPECT_EQ(S("SELECT count(*) FROM erp_mat.inutilizacao_nfe").toInt(), 0);
}

// NFS-e: sent to the NFS-e path; the list shows only the ranges of the company's NFS-e series.
TEST_F(InutilizacaoTest, NFSeListShowsTheServiceSeriesOnly)
{
    Servico(1, kCnpjEmpresa);
    S("INSERT INTO erp_mat.inutilizacao_nfe (id_inutilizacao_nfe, serie, numero_inicial, numero_final, codigo_empresa, "
      "numero_protocolo, data_criacao) VALUES (901, '9', 1, 2, 1, 'P1', '2026-01-01'), (902, '1', 1, 2, 1, 'P2', '2026-01-02'), "
      "(903, '9', 3, 3, 1, NULL, '2026-01-03'), (904, '9', 4, 4, 2, 'P4', '2026-01-04')");
    for (int tipo : {0, 1}) {
        auto *f = CreateForm<TF_Inutilizacao_eDoc>(Application);
        f->setarTipoInutilizacao(tipo);
        dialogs.expectModal<TF_Inutilizacao_eDoc>([&](TF_Inutilizacao_eDoc &w) {
            EXPECT_EQ(w.Q_Inutilizacoes->RecordCount(), tipo == 1 ? 1 : 2) << tipo;
            if (tipo == 1) {
                Digita(QStringLiteral("9"), QStringLiteral("5"), QStringLiteral("6"), Motivo(20));
                dialogs.expectMessage(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), mrYes);
                dialogs.expectMessage(QStringLiteral("102 Inutilizacao de numero homologado"));
                click(QStringLiteral("B_Grava"));
                EXPECT_EQ(fake->http().last().path, QStringLiteral("/DizadazAVODoz/nfse/inutiliza"));
                EXPECT_EQ(w.Q_Inutilizacoes->RecordCount(), 2);
            }
            w.Close();
        });
        f->ShowModal();
        f->Free();
    }
}

// CT-e voiding: the company's own carrier comes as the default, the cookie carries the carrier's
// CNPJ; a carrier typed by hand for a company without its own fleet is stored without company.
TEST_F(InutilizacaoTest, CTeRangeOfTheCarrier)
{
    Servico(1, kCnpjEmpresa);
    S("INSERT INTO erp_fis.cte_inutilizacao (id_cte_inutilizacao, serie, numero_inicial, numero_final, codigo_empresa, "
      "numero_protocolo, id_entidade_emit, data_criacao) VALUES (950, 1, 1, 5, 1, 'P9', 81, '2026-01-01')");
    auto *f = CreateForm<TF_Inutilizacao_CTe>(Application);
    dialogs.expectModal<TF_Inutilizacao_CTe>([&](TF_Inutilizacao_CTe &w) {
        EXPECT_EQ(w.Caption(), QStringLiteral("Inutilização CTe"));
        EXPECT_EQ(w.edtEmitente->Text(), QStringLiteral("801"));
        EXPECT_EQ(w.lblEmitente->Caption(), QStringLiteral("Frota Frigorífico Um"));
        EXPECT_EQ(w.Q_Inutilizacoes->RecordCount(), 1);
        Digita(QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("8"), Motivo(20));
        dialogs.expectMessage(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), mrYes);
        dialogs.expectMessage(QStringLiteral("Inutilizacao de numero homologado")).withType(mtInformation);
        click(QStringLiteral("B_Grava"));
        const QUrlQuery q = Enviado();
        EXPECT_EQ(q.queryItemValue(QStringLiteral("cnpj")), kCnpjEmpresa);
        EXPECT_EQ(q.queryItemValue(QStringLiteral("CTIni")), QStringLiteral("6"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("CTFin")), QStringLiteral("8"));
        EXPECT_TRUE(QUrl::fromPercentEncoding(q.queryItemValue(QStringLiteral("arquivo"), QUrl::FullyEncoded).toUtf8())
                        .contains(QStringLiteral("CTIni=6\r\nCTFin=8\r\n")));
        EXPECT_EQ(fake->http().last().path, QStringLiteral("/DizadazAVODoz/cte/inutiliza"));
        EXPECT_EQ(w.Q_Inutilizacoes->RecordCount(), 2);
        w.Close();
    });
    f->ShowModal();
    f->Free();
    // The cookie of the request named the carrier, never the password in the clear anywhere else.
    EXPECT_TRUE(fake->http().last().header("Cookie").contains("cnpj=11222333000181"));

    // Company 2 has no carrier of its own: no default; voiding needs one; a carrier chosen by hand.
    Servico(2, kCnpjTransportadora);
    Local("SELECT erp.pkg_erp__set_empresa(2)");
    f = CreateForm<TF_Inutilizacao_CTe>(Application);
    dialogs.expectModal<TF_Inutilizacao_CTe>([&](TF_Inutilizacao_CTe &w) {
        EXPECT_TRUE(w.edtEmitente->Text().isEmpty());
        EXPECT_EQ(w.emitenteDefault(), 0);
        Digita(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), Motivo(20));
        dialogs.expectMessage(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), mrYes);
        dialogs.expectMessage(QStringLiteral("O Emitente deve ser preenchido!")).withType(mtError);
        click(QStringLiteral("B_Grava"));
        // A code that belongs to no carrier: no name, no carrier, an empty list.
        type(QStringLiteral("edtEmitente"), QStringLiteral("803"));
        focus(QStringLiteral("DBEdit1"));
        EXPECT_TRUE(w.lblEmitente->Caption().isEmpty());
        EXPECT_TRUE(w.Q_Inutilizacoes->IsEmpty());
        retype(QStringLiteral("edtEmitente"), QStringLiteral("802"));
        focus(QStringLiteral("DBEdit1"));
        EXPECT_EQ(w.lblEmitente->Caption(), QStringLiteral("Transportes Boa Viagem"));
        dialogs.expectMessage(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), mrYes);
        dialogs.expectMessage(QStringLiteral("Inutilizacao de numero homologado"));
        click(QStringLiteral("B_Grava"));
        w.Close();
    });
    f->ShowModal();
    f->Free();
    EXPECT_TRUE(fake->http().last().header("Cookie").contains("cnpj=45678912000155"));
    EXPECT_EQ(S("SELECT string_agg(numero_inicial || '-' || numero_final || ':' || coalesce(codigo_empresa::text, '-') || ':' "
                "|| id_entidade_emit, ' ' ORDER BY data_criacao, id_cte_inutilizacao) FROM erp_fis.cte_inutilizacao").toString(),
              QStringLiteral("1-5:1:81 6-8:1:81 1-1:-:82"));
}
