// The client-status checks of a load list before billing and for shipping, against a fake
// electronic-document service, and the supervisor's release of orders not consulted.
#include "CadastroFixture.h"
#include "U_ConsultaClienteSefaz.h"
#include "U_ExpedicaoLogin.h"

#include "Dialogs.h"
#include "Forms.h"
#include "StdCtrls.h"

#include <QTextBlock>
#include <QTextEdit>

using namespace erp::net::testing;
using namespace erp::test;

namespace {

struct Linha {
    QString texto;
    QColor cor;
};

QList<Linha> Linhas(QTextEdit *edit)
{
    QList<Linha> out;
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next()) {
        QColor cor;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            cor = it.fragment().charFormat().foreground().color();
        out.append({b.text(), cor});
    }
    return out;
}

QString Cabeca(int pedido, int cliente, const QString &nome)
{
    return QStringLiteral("|%1|%2-%3|").arg(pedido, 8).arg(cliente, 8).arg(nome.leftJustified(22));
}

class ConsultaClienteTest : public CadastroTest {
protected:
    void SetUp() override
    {
        CadastroTest::SetUp();
        for (const char *t : {"erp_ven.pedido", "erp_ven.romaneio", "erp_ven.categoria_pedido", "erp_fin.ocorrencia_cliente",
                              "erp_fin.historico_bloqueio_cliente", "erp.log_erp", "erp_rh.funcionario"})
            sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        sql("DELETE FROM erp_fin.cliente WHERE codigo_cliente BETWEEN 1 AND 99");
        sql("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, consulta_sit_cliente_sefaz) "
            "VALUES (1, 'Consulta', 1), (2, 'Sem consulta', 0), (3, 'Nula', NULL)");
        sql("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, cgc, nome_fantazia, tipo_pessoa) VALUES "
            "(1, 'Bloqueado', 'SP', '00000000000101', 'BLOQUEADO LTDA', 'J'),"
            "(2, 'Pessoa', 'SP', '12345678909', 'JOSE', 'F'),"
            "(3, 'Ativo', 'SP', '00000000000303', 'ATIVO COMERCIO DE CARNES E DERIVADOS', 'J'),"
            "(4, 'Inativo', 'SP', '00000000000404', NULL, 'J'),"
            "(5, 'Isento', 'SP', '00000000000505', 'ISENTO', 'J'),"
            "(6, 'Sem resposta', 'SP', '00000000000606', 'FALHA', 'J')");
        sql("INSERT INTO erp_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, tipo, codigo_cliente) VALUES "
            "(1001, '2026-01-01 10:00', 'D', 1), (1003, '2026-01-02 10:00', 'B', 1), (1002, '2026-01-02 10:00', 'D', 1),"
            "(1004, '2026-01-05 10:00', 'B', 3), (1005, '2026-01-05 10:00', 'D', 3)");
    }
    // The fake answers the registry queries in order of the clients queried.
    void Respostas(const QList<FakeReply> &respostas)
    {
        for (const auto &r : respostas)
            fake->enqueue(r);
    }
    FakeReply Ativo() { return FakeReply::xml(Resposta("111", Infcad("1", "1", "X"))); }
    FakeReply Inativo() { return FakeReply::xml(Resposta("111", Infcad("1", "0", "X"))); }
    FakeReply NaoCadastrado() { return FakeReply::xml(Resposta("259", "", "Rejeicao: nao cadastrado")); }

    template <class F>
    F *Executa(double romaneio, std::function<void(F &)> confere)
    {
        auto *f = CreateForm<F>(Application);
        dialogs.expectModal<F>([&](F &form) {
            confere(form);
            click("B_Sair");
        });
        f->gerenciaConsultaClienteSefaz(romaneio);
        return f;
    }
    QString Situacao(int pedido, const QString &coluna = QStringLiteral("situacao_sefaz_faturamento"))
    {
        return sql(QStringLiteral("SELECT coalesce(%1, '-') FROM erp_ven.pedido WHERE sequencial_pedido = %2").arg(coluna).arg(pedido)).toString();
    }
};

}  // namespace

TEST_F(ConsultaClienteTest, BillingCheckTableOfOutcomes)
{
    // Load list 500 with its child 501; each order's client gives one outcome.
    sql("INSERT INTO erp_ven.romaneio (sequencial_romaneio, sequencial_romaneio_mestre) VALUES (500, NULL), (501, 500)");
    sql("INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, "
        "sequencial_categoria_pedido) VALUES "
        "(11, 1, 1, 500, 1), (12, 1, 2, 500, 1), (13, 1, 3, 501, 3), (14, 1, 4, 500, 1), (15, 1, 5, 500, 1),"
        "(16, 1, 6, 500, 1), (17, 1, 6, 500, 2), (18, 1, 1, 501, 1)");
    // Client 3's latest block row: same time as a "B" row, higher id "D": not blocked.
    Respostas({Ativo(), Inativo(), NaoCadastrado(), FakeReply::code(503)});
    auto *f = Executa<TF_FaturamentoConsultaClienteSefaz>(500, [&](TF_FaturamentoConsultaClienteSefaz &form) {
        const QList<Linha> linhas = Linhas(form.redtResultado);
        const QColor verde(0, 128, 0);
        struct Esperada { QString texto; QColor cor; };
        const QList<Esperada> esperadas = {
            {TConsultaClienteSefaz::LinhaBorda, Qt::black},
            {TConsultaClienteSefaz::LinhaTitulo, Qt::black},
            {TConsultaClienteSefaz::LinhaBorda, Qt::black},
            {Cabeca(11, 1, "BLOQUEADO LTDA") + " NAO CONSULTADO  |     SIM    |", Qt::red},
            {Cabeca(12, 2, "JOSE") + " HABILITADO      |     NAO    |", verde},
            {Cabeca(13, 3, "ATIVO COMERCIO DE CARN") + " HABILITADO      |     NÃO    |", verde},
            {Cabeca(14, 4, "") + " BLOQUEADO       |     SIM    |", Qt::red},
            {Cabeca(15, 5, "ISENTO") + " ISENTO          |     NÃO    |", verde},
            {Cabeca(16, 6, "FALHA") + " NAO CONSULTADO  |     NÃO    |", Qt::black},
            {Cabeca(18, 1, "BLOQUEADO LTDA") + " NAO CONSULTADO  |     SIM    |", Qt::red},
            {TConsultaClienteSefaz::LinhaBorda, Qt::black},
        };
        ASSERT_EQ(linhas.size(), esperadas.size());
        for (int i = 0; i < linhas.size(); ++i) {
            EXPECT_EQ(linhas[i].texto, esperadas[i].texto) << "line " << i;
            EXPECT_EQ(linhas[i].cor, esperadas[i].cor) << "line " << i;
        }
        EXPECT_EQ(form.lblConsultandoRomaneio->Caption(), "Consultando o Romaneio... 500");
    });
    EXPECT_TRUE(f->bloqueado);
    EXPECT_EQ(f->sMsg, "1\r4\r1") << "a client twice when two of its orders are refused";
    EXPECT_EQ(f->qtdeNaoConsultado, 1) << "a registry that did not answer is not taken for exempt";
    EXPECT_EQ(fake->requestCount(), 4);

    const QStringList situacoes = {Situacao(11), Situacao(12), Situacao(13), Situacao(14), Situacao(15),
                                   Situacao(16), Situacao(17), Situacao(18)};
    EXPECT_EQ(situacoes, (QStringList{"-", "H", "H", "B", "H", "N", "-", "-"}));
    EXPECT_EQ(sql("SELECT string_agg(codigo_cliente || ':' || historico || ':' || coalesce(nome_arquivo, '-'), ' ; ' "
                  "ORDER BY sequencial_ocorrencia_cliente) FROM erp_fin.ocorrencia_cliente WHERE tipo_consulta = 'Z'")
                  .toString()
                  .replace(QRegularExpression("[0-9]{8}\\.xml"), "DATA.xml"),
              "3:Consulta Automática Sefaz:00000000000303DATA.xml ; 4:Consulta Automática Sefaz:00000000000404DATA.xml ; "
              "5:Consulta Automática Sefaz:00000000000505DATA.xml ; 6:Não foi possível efetuar a consulta na Sefaz no "
              "momento da Expedição por problemas com conexão na Internet.:-");
    EXPECT_EQ(sql("SELECT motivo || '/' || tipo || '/' || tipo_motivo FROM erp_fin.historico_bloqueio_cliente "
                  "WHERE codigo_cliente = 4").toString(), "NEGATIVADO - INATIVO NA SEFAZ/B/7");
    f->Release();

    // The block row written: the next load list with that client is refused without a query.
    sql("INSERT INTO erp_ven.romaneio (sequencial_romaneio) VALUES (600)");
    sql("INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, "
        "sequencial_categoria_pedido) VALUES (21, 1, 4, 600, 1)");
    f = Executa<TF_FaturamentoConsultaClienteSefaz>(600, [](auto &) {});
    EXPECT_TRUE(f->bloqueado);
    EXPECT_EQ(f->sMsg, "4");
    EXPECT_EQ(fake->requestCount(), 4);
    f->Release();
}

TEST_F(ConsultaClienteTest, GateCoversTheSameOrdersAsTheCheck)
{
    // All orders on a child load list: the master is still checked.
    sql("INSERT INTO erp_ven.romaneio (sequencial_romaneio, sequencial_romaneio_mestre) VALUES (700, NULL), (701, 700)");
    sql("INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, "
        "sequencial_categoria_pedido) VALUES (31, 1, 1, 701, 1)");
    auto *f = Executa<TF_FaturamentoConsultaClienteSefaz>(700, [](auto &) {});
    EXPECT_TRUE(f->bloqueado);
    f->Release();

    // Only orders of categories without the check: nothing shown.
    sql("INSERT INTO erp_ven.romaneio (sequencial_romaneio) VALUES (710)");
    sql("INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, "
        "sequencial_categoria_pedido) VALUES (32, 1, 1, 710, 2)");
    auto *g = CreateForm<TF_FaturamentoConsultaClienteSefaz>(Application);
    g->gerenciaConsultaClienteSefaz(710);  // no modal expected
    EXPECT_FALSE(g->bloqueado);
    EXPECT_EQ(g->qtdeNaoConsultado, 0);
    g->Release();
}

TEST_F(ConsultaClienteTest, ShippingCheckTakesOnlyTheLoadListsOwnOrdersOfItsShippingPlace)
{
    sql("INSERT INTO erp_ven.romaneio (sequencial_romaneio, sequencial_romaneio_mestre, local_expedicao) VALUES "
        "(800, NULL, 'M'), (801, 800, 'M'), (810, NULL, NULL)");
    sql("INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, "
        "sequencial_categoria_pedido, local_expedicao) VALUES "
        "(41, 1, 2, 800, 1, 'L'), (42, 1, 1, 800, 1, 'M'), (43, 1, 1, 801, 1, 'L'), (44, 1, 2, 810, 1, 'L')");
    auto *f = Executa<TF_ExpedicaoNovoConsultaClienteSefaz>(800, [&](auto &form) {
        const auto linhas = Linhas(form.redtResultado);
        ASSERT_EQ(linhas.size(), 5);
        EXPECT_EQ(linhas[3].texto, Cabeca(41, 2, "JOSE") + " HABILITADO      |     NÃO    |");
    });
    EXPECT_FALSE(f->bloqueado) << "order 42 (place M) and the child's order 43 are not checked";
    EXPECT_EQ(Situacao(41, "situacao_sefaz_expedicao"), "H");
    EXPECT_EQ(Situacao(41, "situacao_sefaz_faturamento"), "-");
    f->Release();

    f = Executa<TF_ExpedicaoNovoConsultaClienteSefaz>(810, [&](auto &form) {
        const auto linhas = Linhas(form.redtResultado);
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_EQ(linhas[0].texto, QStringLiteral("NÃO EXISTEM PEDIDOS PARA CONSULTAR"));
    });
    EXPECT_FALSE(f->bloqueado);
    f->Release();
}

TEST_F(ConsultaClienteTest, ReleaseNeedsTheRightOfTheSupervisorWhoLoggedIn)
{
    LoginDeTeste supervisor(QStringLiteral("sup"));
    LoginDeTeste outro(QStringLiteral("out"));
    sql("INSERT INTO erp_rh.funcionario (codigo_funcionario, username, libera_pedido_sem_sintegra) VALUES "
        "(1, '" + supervisor.nome.toUpper() + "', 1), (2, '" + outro.nome.toUpper() + "', 0), "
        "(3, (SELECT upper(session_user)), 1)");
    sql("INSERT INTO erp_ven.romaneio (sequencial_romaneio) VALUES (900)");
    sql("INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, "
        "sequencial_categoria_pedido) VALUES (51, 1, 6, 900, 1)");
    fake->setFallback(FakeReply::code(503));
    auto *f = Executa<TF_FaturamentoConsultaClienteSefaz>(900, [](auto &) {});
    ASSERT_EQ(f->qtdeNaoConsultado, 1);

    struct Caso { const char *nome; QString usuario, senha; QString mensagem; bool liberado; };
    const QList<Caso> casos = {
        {"wrong password", supervisor.nome, "errada", "Senha e usuário não combinam !", false},
        {"a user without the right (the session user has it)", outro.nome, outro.senha,
         "Usuário sem permissão para Liberar Romaneio", false},
        {"the entitled supervisor", supervisor.nome, supervisor.senha, {}, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.expectModal<TF_ExpedicaoLogin>([&](TF_ExpedicaoLogin &d) {
            EXPECT_EQ(focusedName(), "Senha");
            retype("Usuario", c.usuario);
            type("Senha", c.senha);
            if (c.mensagem == "Senha e usuário não combinam !")
                dialogs.expectMessage(c.mensagem).withType(mtError);
            click("B_OK");
            EXPECT_FALSE(d.Database_Login->Connected());
            EXPECT_EQ(d.Database_Login->Params.Values("PASSWORD"), "");
        });
        if (c.mensagem == "Usuário sem permissão para Liberar Romaneio")
            dialogs.expectMessage(c.mensagem).withType(mtWarning);
        EXPECT_EQ(f->validarPedidosSemConsulta(), c.liberado);
    }
    EXPECT_EQ(sql("SELECT usuario || '|' || form || '|' || action FROM erp.log_erp").toString(),
              supervisor.nome.toUpper() + "|F_FaturamentoConsultaClienteSefaz|liberacao");
    EXPECT_TRUE(sql("SELECT observacao FROM erp.log_erp").toString().contains("Pedidos: 51"));
    EXPECT_EQ(sql("SELECT count(*) FROM erp.log_erp").toInt(), 1) << "refusals release nothing";
    sql("DELETE FROM erp.log_erp");

    // Cancel (button or Esc): not released.
    dialogs.expectModal<TF_ExpedicaoLogin>([&](TF_ExpedicaoLogin &) { click("B_Cancela"); });
    EXPECT_FALSE(f->validarPedidosSemConsulta());
    dialogs.expectModal<TF_ExpedicaoLogin>([&](TF_ExpedicaoLogin &) { pressEsc(); });
    EXPECT_FALSE(f->validarPedidosSemConsulta());
    // Leaving the password with a text confirms it at once.
    dialogs.expectModal<TF_ExpedicaoLogin>([&](TF_ExpedicaoLogin &) {
        retype("Usuario", supervisor.nome);
        type("Senha", supervisor.senha);
        pressTab();
    });
    EXPECT_TRUE(f->validarPedidosSemConsulta());
    f->Release();
}
