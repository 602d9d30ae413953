// The host's main window as a clerk uses it, on the demo database, on a workstation whose clock
// runs in another time zone than the database server (this program runs with TZ=UTC; the
// cluster in America/Sao_Paulo): every entry of every menu opens its screen, none is refused.
#include "HostConnection.h"
#include "HostEtapas.h"
#include "HostLibrary.h"
#include "HostWindow.h"
#include "PercursoHost.h"
#include "SessaoHost.h"
#include "TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <list>

namespace {

// What a clerk saw after choosing one entry: the modal windows, in order.
struct Vistos {
    QStringList janelas;
    bool recusada = false;
};

// Triggers `action` and closes every modal window it opens, recording them.
Vistos Abre(QAction *action)
{
    Vistos v;
    QTimer vigia;
    int voltas = 0;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        if (qEnvironmentVariableIsSet("ERP_DEPURA_JANELA"))
            qInfo("%s: %s", qPrintable(action->text()), m ? m->metaObject()->className() : "-");
        if (!m)
            return;
        if (++voltas > 200) {
            m->hide();
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(m)) {
            v.janelas << QStringLiteral("mensagem: ") + box->text();
            if (v.janelas.size() == 1)
                v.recusada = true;
            box->done(box->escapeButton() ? QMessageBox::Cancel : QMessageBox::Ok);
            return;
        }
        const QString nome = m->objectName().isEmpty() ? QString::fromLatin1(m->metaObject()->className()) : m->objectName();
        if (v.janelas.isEmpty() || !v.janelas.last().startsWith(nome))
            v.janelas << nome + QStringLiteral(" (") + m->windowTitle() + QLatin1Char(')');
        if (nome == QLatin1String("F_Erro") && v.janelas.size() == 1)
            v.recusada = true;
        m->close();
    });
    vigia.start(30);
    action->trigger();
    vigia.stop();
    return v;
}

TEST(JanelaHost, EveryEntryOpensItsScreenOnAWorkstationInAnotherTimeZone)
{
    ASSERT_EQ(qgetenv("TZ"), QByteArray("UTC"));
    erp::test::carregaDemo();
    HostConnectionSettings settings;
    QSqlDatabase conexao;
    std::list<HostLibrary> bibliotecas;
    QList<HostLibrary *> carregadas;
    AbreSessaoHost(settings, conexao, bibliotecas, carregadas,
                   {{QStringLiteral(ERP_MODULES_DIR), QStringLiteral("ModFaturamento")},
                    {QStringLiteral(ERP_MODULES_DIR), QStringLiteral("ModFinanceiro")},
                    {QStringLiteral(ERP_HOST_DIR), QStringLiteral("ErpHostTelas")}});
    if (HasFatalFailure())
        return;
    {
        HostWindow janela(carregadas, conexao);
        QStringList menus;
        int entradas = 0;
        for (QAction *m : janela.menuBar()->actions()) {
            if (!m->menu() || m->text() == QStringLiteral("&Opções"))
                continue;
            menus << m->text();
            for (QAction *a : m->menu()->actions()) {
                if (a->isSeparator())
                    continue;
                SCOPED_TRACE(a->text().toStdString());
                if (!a->isEnabled())
                    continue;  // a screen whose export is not built yet
                ++entradas;
                const Vistos v = Abre(a);
                EXPECT_FALSE(v.janelas.isEmpty()) << "nothing opened";
                EXPECT_FALSE(v.recusada) << v.janelas.join(QStringLiteral(" | ")).toStdString();
            }
        }
        EXPECT_EQ(menus, (QStringList{"&Faturamento", "F&inanceiro", "&Contas", "&Vendas", "&Entradas", "&Operações"}));
        EXPECT_GE(entradas, 7);

        // The payable titles and the settlement of receivable titles are the host's own.
        QStringList contas;
        for (QAction *m : janela.menuBar()->actions())
            if (m->text() == QLatin1String("&Contas"))
                for (QAction *a : m->menu()->actions())
                    contas << a->text();
        EXPECT_EQ(contas, (QStringList{"Títulos a Pagar", "Liquidação de Títulos"}));
        // The incoming invoices under a menu of their own.
        QStringList entradasMenu;
        for (QAction *m : janela.menuBar()->actions())
            if (m->text() == QLatin1String("&Entradas"))
                for (QAction *a : m->menu()->actions())
                    entradasMenu << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
        EXPECT_EQ(entradasMenu, QStringList{"Notas de Entrada"});
        // The host's own steps between the libraries.
        QStringList operacoes;
        for (QAction *m : janela.menuBar()->actions())
            if (m->text() == QStringLiteral("&Operações"))
                for (QAction *a : m->menu()->actions())
                    operacoes << a->text();
        EXPECT_EQ(operacoes, (QStringList{"Aprovação de Pedidos", "Expedição de Romaneio", "Formação de Lote de Pagamento"}));
    }
    while (!bibliotecas.empty())
        bibliotecas.pop_back();
    conexao.close();
}

// ---- the host's steps between the libraries ------------------------------------------------
// Each on a small fixture of its own (keys from 97000), on the host's own connection.

class EtapasHost : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        HostConnectionSettings settings;
        std::list<HostLibrary> nenhuma;
        QList<HostLibrary *> carregadas;
        AbreSessaoHost(settings, conexao, nenhuma, carregadas, {});
    }
    static void TearDownTestSuite() { conexao.close(); }
    static QString S(const QString &q) { return erp::test::sql(q).toString(); }
    static inline QSqlDatabase conexao;
};

// An order is approved only closed, pending, with items and a client the registry did not block;
// its items below their minimum price get their release at the item's price, which the order
// screens then count as released.
TEST_F(EtapasHost, AnOrderIsApprovedWithItsPriceReleasesOrRefusedWithTheReason)
{
    S("DELETE FROM erp_ven.item_pedido WHERE sequencial_pedido BETWEEN 97001 AND 97099;"
      "DELETE FROM erp_ven.pedido WHERE sequencial_pedido BETWEEN 97001 AND 97099;"
      "INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, situacao, fechado,"
      " situacao_sintegra) VALUES (97001, 7001, 1, 501, 'E', 1, 'H'), (97002, 7002, 1, 501, 'E', 0, NULL),"
      " (97003, 7003, 1, 501, 'E', 1, NULL), (97004, 7004, 1, 501, 'A', 1, NULL), (97005, 7005, 1, 501, 'E', 1, 'B'),"
      " (97006, 7006, 1, 501, 'C', 1, NULL);"
      "INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,"
      " valor_unitario, valor_unitario_minimo) VALUES (970011, 97001, 1, 10, 9.00, 10.00), (970012, 97001, 2, 5, 12.00, 10.00),"
      " (970021, 97002, 1, 1, 10, 10), (970041, 97004, 1, 1, 10, 10), (970051, 97005, 1, 1, 10, 10), (970061, 97006, 1, 1, 10, 10)");
    struct Caso {
        qint64 pedido;
        bool ok;
        const char *mensagem;
    };
    const Caso casos[] = {
        {97002, false, "O pedido 7002 não está fechado: feche-o na digitação de pedidos antes de aprová-lo."},
        {97003, false, "O pedido 7003 não tem itens."},
        {97004, false, "O pedido 7004 já está aprovado: só um pedido pendente é aprovado."},
        {97005, false, "O cliente do pedido 7005 está bloqueado no Sintegra: o pedido não é aprovado."},
        {97006, false, "O pedido 7006 está cancelado: só um pedido pendente é aprovado."},
        {97099, false, "O pedido 97099 não existe."},
        // One item at 9,00 under its minimum of 10,00 waits for its release; the other does not.
        {97001, true, "Pedido 7001 aprovado; 1 preço(s) liberado(s)."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pedido);
        const ResultadoEtapa r = AprovaPedido(conexao, c.pedido);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(S("SELECT string_agg(sequencial_pedido || situacao, ' ' ORDER BY sequencial_pedido) FROM erp_ven.pedido"
                " WHERE sequencial_pedido BETWEEN 97001 AND 97006"),
              "97001A 97002E 97003E 97004A 97005E 97006C")
        << "a refusal changes nothing";
    EXPECT_EQ(S("SELECT string_agg(sequencial_item_pedido || ':' || preco_liberado || ':' || (usuario = upper(session_user)), ' ')"
                " FROM erp_ven.liberacao_preco WHERE sequencial_item_pedido BETWEEN 970011 AND 970069"),
              "970011:9.00:true");
    EXPECT_EQ(S("SELECT erp_ven.pkg_item_pedido__aguardando_liberacao_preco(97001)"), "0");
    EXPECT_FALSE(AprovaPedido(conexao, 97001).ok) << "approved once";
}

// Shipping writes what the truck carries on the items of the load list's approved orders (units
// with their weight, weight items as ordered unless typed), marks those orders shipped and gives
// the load list its plate and carrier; a refusal writes nothing.
TEST_F(EtapasHost, ALoadListIsShippedWithItsWeightsOrRefusedWithTheReason)
{
    S("DELETE FROM erp_ven.item_pedido WHERE sequencial_pedido BETWEEN 97101 AND 97199;"
      "DELETE FROM erp_ven.pedido WHERE sequencial_pedido BETWEEN 97101 AND 97199;"
      "DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio BETWEEN 97101 AND 97199;"
      "DELETE FROM erp_ven.transportadora WHERE sequencial_transportadora = 97101;"
      "INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social) VALUES (97101, 'Frota');"
      "INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, situacao) VALUES"
      " (97101, 1, localtimestamp(0), NULL), (97102, 1, localtimestamp(0), NULL), (97103, 1, localtimestamp(0), 'C');"
      "INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, sequencial_romaneio)"
      " VALUES (97111, 7111, 1, 'A', 1, 97101), (97112, 7112, 1, 'E', 1, 97101), (97121, 7121, 1, 'E', 1, 97102);"
      "INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, tipo_unidade_medida) VALUES"
      " (971111, 97111, 10, 'U'), (971112, 97111, 25.5, 'P'), (971121, 97112, 3, 'U'), (971211, 97121, 1, 'P')");
    const auto expedicao = [](qint64 romaneio, QList<ItemExpedido> itens, const QString &placa = QStringLiteral("IKR2B31"),
                              qint64 transportadora = 97101) {
        Expedicao e;
        e.romaneio = romaneio;
        e.placa = placa;
        e.ufPlaca = QStringLiteral("rs");
        e.transportadora = transportadora;
        e.itens = std::move(itens);
        return e;
    };
    struct Caso {
        const char *caso;
        Expedicao e;
        const char *mensagem;
    };
    const Caso recusas[] = {
        {"no plate", expedicao(97101, {{971111, "10", "183,4"}}, QString()), "Informe a placa do veículo e a UF da placa."},
        {"units without weight", expedicao(97101, {}), "Pedido 7111, item 971111: informe o peso expedido das unidades."},
        {"not a number", expedicao(97101, {{971111, "10", "18x"}}), "Pedido 7111, item 971111: quantidade ou peso não é um número."},
        {"thousands and decimals", expedicao(97101, {{971111, "10", "1.183,4"}}),
         "Pedido 7111, item 971111: quantidade ou peso não é um número."},
        {"no carrier", expedicao(97101, {{971111, "10", "183,4"}}, QStringLiteral("IKR2B31"), 97999), "A transportadora 97999 não existe."},
        {"no approved order", expedicao(97102, {}), "O romaneio 97102 não tem pedido aprovado com itens a expedir."},
        {"cancelled", expedicao(97103, {}), "O romaneio 97103 está cancelado."},
        {"missing", expedicao(97199, {}), "O romaneio 97199 não existe."},
    };
    for (const Caso &c : recusas) {
        SCOPED_TRACE(c.caso);
        const ResultadoEtapa r = ExpedeRomaneio(conexao, c.e);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(S("SELECT count(*) FROM erp_ven.item_pedido WHERE sequencial_pedido BETWEEN 97101 AND 97199 AND expedido = 1"), "0");

    // Ten boxes weighing 183,4 kg; the 25,5 kg item as ordered (one package).
    const ResultadoEtapa r = ExpedeRomaneio(conexao, expedicao(97101, {{971111, "10", "183,4"}}));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Romaneio 97101 expedido: 1 pedido(s), 2 item(ns)."));
    EXPECT_EQ(S("SELECT string_agg(sequencial_item_pedido || ':' || expedido || ':' || coalesce(quantidade_expedido::text, '-')"
                " || ':' || coalesce(quantidade_peso::text, '-'), ' ' ORDER BY sequencial_item_pedido) FROM erp_ven.item_pedido"
                " WHERE sequencial_pedido IN (97111, 97112)"),
              "971111:1:10:183.4 971112:1:1:25.5 971121:0:-:-");
    EXPECT_EQ(S("SELECT string_agg(sequencial_pedido || ':' || expedido, ' ' ORDER BY sequencial_pedido) FROM erp_ven.pedido"
                " WHERE sequencial_romaneio = 97101"),
              "97111:1 97112:0");
    EXPECT_EQ(S("SELECT concat_ws(' ', placa_veiculo, uf_placa, codigo_modalidade_frete, sequencial_transportadora)"
                " FROM erp_ven.romaneio WHERE sequencial_romaneio = 97101"),
              "IKR2B31 RS 0 97101");
}

// A batch takes open titles with a payment instruction at the paying account's bank, at their
// open value, all or none; a title in a batch still waiting for its answer goes in no other.
TEST_F(EtapasHost, APaymentBatchIsFormedOfOpenTitlesWithTheirInstructionAtTheBank)
{
    S("DELETE FROM erp_fin.item_pagamento_eletronico WHERE sequencial_titulo_pagar BETWEEN 97201 AND 97299;"
      "DELETE FROM erp_fin.pagamento_eletronico WHERE sequencial_conta_corrente IN (97201, 97202);"
      "DELETE FROM erp_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar BETWEEN 97201 AND 97299;"
      "DELETE FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar BETWEEN 97201 AND 97299;"
      "DELETE FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 97201;"
      "DELETE FROM erp_fin.parametro_pagamento_eletronico WHERE sequencial_conta_corrente IN (97201, 97202);"
      "DELETE FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente IN (97201, 97202);"
      "INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, codigo_banco, codigo_agencia, codigo_empresa)"
      " VALUES (97201, '55555', 341, '1234', 1), (97202, '66666', 341, '1234', 1);"
      "INSERT INTO erp_fin.parametro_pagamento_eletronico (sequencial_conta_corrente) VALUES (97201);"
      "INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, valor,"
      " valor_pago, data_baixa) VALUES (97201, 1, 5001, 'NF 1', 750, NULL, NULL), (97202, 1, 5001, 'NF 2', 100, NULL, NULL),"
      " (97203, 1, 5001, 'NF 3', 100, 100, localtimestamp(0)), (97204, 1, 5001, 'NF 4', 100, NULL, NULL);"
      // a title of an imported invoice nobody has vouched for
      "INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, retencao_pagamento)"
      " VALUES (97201, 1, 9725, 'autorização não conferida');"
      "INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, valor,"
      " sequencial_nota_entrada) VALUES (97205, 1, 5001, 'NF 5', 100, 97201);"
      "INSERT INTO erp_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco,"
      " modalidade_pagamento) VALUES (97201, 97201, 341, '01'), (97202, 97202, 237, '01'), (97203, 97203, 341, '01'),"
      " (97204, 97204, 341, '01'), (97205, 97205, 341, '01');"
      "INSERT INTO erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,"
      " sequencial_conta_corrente, data_pagamento, situacao) VALUES (97201, 97201, 1, 97202, current_date, 'E');"
      "INSERT INTO erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar,"
      " id_titulo_pagar_modalidade, valor_pagamento) VALUES (97201, 97201, 97204, 97204, 100)");
    const QString lotes = QStringLiteral("SELECT count(*) FROM erp_fin.pagamento_eletronico WHERE sequencial_conta_corrente = 97201");
    struct Caso {
        qint64 conta;
        QList<qint64> titulos;
        const char *mensagem;
    };
    const Caso recusas[] = {
        {97201, {}, "Marque os títulos do lote."},
        {97202, {97201}, "A conta 97202 não tem parâmetros de pagamento eletrônico."},
        {97201, {97202}, "O título NF 2 não tem dados de pagamento no banco 341 da conta."},
        {97201, {97201, 97203}, "O título NF 3 já está baixado."},
        {97201, {97204}, "O título NF 4 já está num lote de pagamento sem retorno."},
        {97201, {97201, 97205},
         "O título NF 5 está retido (autorização não conferida na nota de entrada 9725): confirme a autorização no título a "
         "pagar antes de pagá-lo."},
    };
    for (const Caso &c : recusas) {
        SCOPED_TRACE(c.mensagem);
        const ResultadoEtapa r = FormaLotePagamento(conexao, c.conta, QDate(2026, 3, 10), c.titulos);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(S(lotes), "0") << "nothing formed";
    }

    qint64 lote = 0;
    const ResultadoEtapa r = FormaLotePagamento(conexao, 97201, QDate(2026, 3, 10), {97201}, &lote);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, QStringLiteral("Lote de pagamento %1 formado com 1 título(s).").arg(lote));
    EXPECT_EQ(S(QStringLiteral("SELECT concat_ws(' ', numero_pagamento = sequencial_pagamento, codigo_empresa, situacao, remessa_pix,"
                               " to_char(data_pagamento, 'DD/MM/YYYY'), usuario = upper(session_user))"
                               " FROM erp_fin.pagamento_eletronico WHERE sequencial_pagamento = %1").arg(lote)),
              "t 1 A 0 10/03/2026 t");  // concat_ws writes a boolean as t or f
    EXPECT_EQ(S(QStringLiteral("SELECT string_agg(sequencial_titulo_pagar || ':' || id_titulo_pagar_modalidade || ':' || valor_pagamento, ' ')"
                               " FROM erp_fin.item_pagamento_eletronico WHERE sequencial_pagamento = %1").arg(lote)),
              "97201:97201:750.00");
    EXPECT_FALSE(FormaLotePagamento(conexao, 97201, QDate(2026, 3, 10), {97201}).ok) << "in a batch already";
}

// What a batch pays of each title is its open value on the batch's payment day, in reais. Payment
// day Tuesday 10/03/2026:
//  - NF 11, 3.000,00 due on Saturday 07/03 (the reference date stays the 7th, the day not being a
//    Monday), fine 60,00, 1,00 a day: 3 days late, 3.000,00 + 60,00 + 3,00 = 3.063,00 (not its
//    face alone);
//  - NF 12, 12.500,00 EUR due in April, R$ 27.895,00 paid on 09/03 at 5,579 = 5.000,00 EUR:
//    7.500,00 EUR open, at the 10/03 rate of 5,60: 7.500,00 x 5,60 = R$ 42.000,00 (not the
//    12.500,00 of its face, nor euros written as reais);
//  - NF 13, in dollars with no rate known on 10/03: refused, no batch formed.
TEST_F(EtapasHost, ABatchPaysEachTitlesOpenValueOnItsDayInReais)
{
    S("DELETE FROM erp_fin.item_pagamento_eletronico WHERE sequencial_titulo_pagar BETWEEN 97211 AND 97219;"
      "DELETE FROM erp_fin.pagamento_eletronico WHERE sequencial_conta_corrente = 97211;"
      "DELETE FROM erp_fin.pagamento_titulo WHERE sequencial_titulo_pagar BETWEEN 97211 AND 97219;"
      "DELETE FROM erp_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar BETWEEN 97211 AND 97219;"
      "DELETE FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar BETWEEN 97211 AND 97219;"
      "DELETE FROM erp_fin.parametro_pagamento_eletronico WHERE sequencial_conta_corrente = 97211;"
      "DELETE FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 97211;"
      "DELETE FROM erp_fin.cotacao_indice WHERE data IN (DATE '2026-03-09', DATE '2026-03-10') AND codigo_indice IN (2, 3);"
      "INSERT INTO erp_fin.cotacao_indice (codigo_indice, data, valor) VALUES (3, DATE '2026-03-09', 5.579),"
      " (3, DATE '2026-03-10', 5.60);"
      "INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, codigo_banco, codigo_agencia, codigo_empresa)"
      " VALUES (97211, '77777', 341, '1234', 1);"
      "INSERT INTO erp_fin.parametro_pagamento_eletronico (sequencial_conta_corrente) VALUES (97211);"
      "INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, valor,"
      " codigo_indice, data_vencimento_original, data_vencimento, multa, valor_mora_diaria) VALUES"
      " (97211, 1, 5001, 'NF 11', 3000, 1, DATE '2026-03-07', DATE '2026-03-07', 60, 1),"
      " (97212, 1, 5001, 'NF 12', 12500, 3, DATE '2026-04-10', DATE '2026-04-10', NULL, NULL),"
      " (97213, 1, 5001, 'NF 13', 100, 2, DATE '2026-04-10', DATE '2026-04-10', NULL, NULL);"
      "INSERT INTO erp_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_movimento_bancario, sequencial_titulo_pagar,"
      " valor_bruto, valor_liquido, acrescimo1, desconto1, moeda_pagamento, valor_cotacao, data, usuario, data_criacao) VALUES"
      " (97212, 97212, 97212, 27895, 27895, 0, 0, 1, 5.579, DATE '2026-03-09', 'CAIXA', localtimestamp(0));"
      "INSERT INTO erp_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco,"
      " modalidade_pagamento) VALUES (97211, 97211, 341, '01'), (97212, 97212, 341, '01'), (97213, 97213, 341, '01')");
    const ResultadoEtapa semCotacao = FormaLotePagamento(conexao, 97211, QDate(2026, 3, 10), {97211, 97213});
    EXPECT_FALSE(semCotacao.ok);
    EXPECT_EQ(semCotacao.mensagem, QStringLiteral("O título NF 13 está em outra moeda e não há cotação do seu índice em "
                                                  "10/03/2026: o valor a pagar em reais não pode ser calculado."));
    EXPECT_EQ(S("SELECT count(*) FROM erp_fin.pagamento_eletronico WHERE sequencial_conta_corrente = 97211"), "0");

    qint64 lote = 0;
    const ResultadoEtapa r = FormaLotePagamento(conexao, 97211, QDate(2026, 3, 10), {97211, 97212}, &lote);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(S(QStringLiteral("SELECT string_agg(sequencial_titulo_pagar || ':' || valor_pagamento, ' ' ORDER BY sequencial_titulo_pagar)"
                               " FROM erp_fin.item_pagamento_eletronico WHERE sequencial_pagamento = %1").arg(lote)),
              "97211:3063.00 97212:42000.00");
}

// The steps' screens from the window's menu: the approval screen lists the pending order and
// approves the chosen one; the shipping screen finds the load list, proposes what to ship and
// ships it once the units' weight is typed; the batch screen lists the open titles with payment
// data at the chosen account's bank and forms the batch of the ticked one.
TEST_F(EtapasHost, TheStepsScreensApproveShipAndFormFromTheWindowsMenu)
{
    using namespace erp::test;
    S("DELETE FROM erp_ven.item_pedido WHERE sequencial_pedido IN (97301, 97302);"
      "DELETE FROM erp_ven.pedido WHERE sequencial_pedido IN (97301, 97302);"
      "DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio = 97301;"
      "DELETE FROM erp_ven.produto WHERE sequencial_produto = 97301;"
      "INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, peso_liquido, codigo_unidade_medida,"
      " codigo_unidade_peso) VALUES (97301, 'CX97301', 'Costela bovina caixa', 20, 'CX', 'KG');"
      "INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data) VALUES (97301, 1, localtimestamp(0));"
      "INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, sequencial_romaneio)"
      " VALUES (97301, 7301, 1, 'E', 1, 97301);"
      "INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado)"
      " VALUES (97302, 7302, 1, 'E', 1);"
      "INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,"
      " tipo_unidade_medida, valor_unitario) VALUES (973011, 97301, NULL, 4, 'U', 10),"
      " (973021, 97302, 97301, 3, 'U', 9.50), (973022, 97302, NULL, 2, 'P', 12.25)");
    HostWindow janela({}, conexao);
    auto entrada = [&](const QString &texto) -> QAction * {
        for (QAction *m : janela.menuBar()->actions())
            if (m->text() == QStringLiteral("&Operações"))
                for (QAction *a : m->menu()->actions())
                    if (a->text() == texto)
                        return a;
        ADD_FAILURE() << texto.toStdString();
        return nullptr;
    };
    const auto linhaDe = [](QTableWidget *g, const QString &chave) {
        for (int l = 0; l < g->rowCount(); ++l)
            if (g->item(l, 0)->text() == chave)
                return l;
        return -1;
    };
    QStringList lidas, mensagens;
    Percorre(entrada(QStringLiteral("Aprovação de Pedidos")),
             {{QStringLiteral("HostAprovacaoPedido"),
               [&](QWidget *w) {
                   auto *g = Filho<QTableWidget>(w, "GrdPedidos");
                   const int l = linhaDe(g, QStringLiteral("97301"));
                   ASSERT_GE(l, 0) << "the pending order is listed";
                   EXPECT_EQ(g->item(l, 5)->text(), QStringLiteral("40,00")) << "four boxes at 10,00";
                   // An order valued as its editor values it: three boxes of a 20 kg product priced
                   // 9,50 a kilo (570,00) and 2 kg at 12,25 (24,50).
                   const int outro = linhaDe(g, QStringLiteral("97302"));
                   ASSERT_GE(outro, 0);
                   EXPECT_EQ(g->item(outro, 5)->text(), QStringLiteral("594,50"));
                   g->selectRow(l);
                   QTimer::singleShot(0, w, [w] { Clica(w, "BtnAprovar"); });
               }},
              Responde(QStringLiteral("Pedido 7301 aprovado."), QMessageBox::Ok, &lidas),
              {QStringLiteral("HostAprovacaoPedido"),
               [&](QWidget *w) {
                   EXPECT_LT(linhaDe(Filho<QTableWidget>(w, "GrdPedidos"), QStringLiteral("97301")), 0) << "no longer pending";
                   QTimer::singleShot(0, w, [w] { w->close(); });
               }}},
             &mensagens);
    EXPECT_EQ(S("SELECT situacao FROM erp_ven.pedido WHERE sequencial_pedido = 97301"), "A") << mensagens.join(QLatin1Char('|')).toStdString();

    Percorre(entrada(QStringLiteral("Expedição de Romaneio")),
             {{QStringLiteral("HostExpedicaoRomaneio"),
               [&](QWidget *w) {
                   Filho<QLineEdit>(w, "EdtRomaneio")->setText(QStringLiteral("97301"));
                   Clica(w, "BtnLocaliza");
                   auto *g = Filho<QTableWidget>(w, "GrdItens");
                   ASSERT_EQ(g->rowCount(), 1);
                   EXPECT_EQ(g->item(0, 5)->text(), QStringLiteral("4,00")) << "the ordered boxes proposed, as quantities are written";
                   g->item(0, 6)->setText(QStringLiteral("73,2"));
                   Filho<QLineEdit>(w, "EdtPlaca")->setText(QStringLiteral("IKR2B31"));
                   Filho<QLineEdit>(w, "EdtUF")->setText(QStringLiteral("RS"));
                   QTimer::singleShot(0, w, [w] { Clica(w, "BtnExpedir"); });
               }},
              Responde(QStringLiteral("Romaneio 97301 expedido: 1 pedido(s), 1 item(ns)."), QMessageBox::Ok, &lidas)},
             &mensagens);
    EXPECT_EQ(S("SELECT expedido || ':' || quantidade_expedido || ':' || quantidade_peso FROM erp_ven.item_pedido"
                " WHERE sequencial_item_pedido = 973011"),
              "1:4:73.2")
        << mensagens.join(QLatin1Char('|')).toStdString();

    S("DELETE FROM erp_fin.item_pagamento_eletronico WHERE sequencial_titulo_pagar = 97301;"
      "DELETE FROM erp_fin.pagamento_eletronico WHERE sequencial_conta_corrente = 97301;"
      "DELETE FROM erp_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 97301;"
      "DELETE FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = 97301;"
      "DELETE FROM erp_fin.parametro_pagamento_eletronico WHERE sequencial_conta_corrente = 97301;"
      "DELETE FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 97301;"
      "INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, codigo_banco, codigo_agencia, codigo_empresa)"
      " VALUES (97301, '77777', 104, '0001', 1);"
      "INSERT INTO erp_fin.parametro_pagamento_eletronico (sequencial_conta_corrente) VALUES (97301);"
      "INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, valor,"
      " data_vencimento) VALUES (97301, 1, 5001, 'NF 7301', 1320.50, localtimestamp(0));"
      "INSERT INTO erp_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco,"
      " modalidade_pagamento) VALUES (97301, 97301, 104, '03')");
    Percorre(entrada(QStringLiteral("Formação de Lote de Pagamento")),
             {{QStringLiteral("HostFormacaoLote"),
               [&](QWidget *w) {
                   auto *conta = Filho<QComboBox>(w, "CmbConta");
                   conta->setCurrentIndex(conta->findData(97301));
                   auto *g = Filho<QTableWidget>(w, "GrdTitulos");
                   ASSERT_EQ(g->rowCount(), 1) << "the account's bank's open title";
                   EXPECT_EQ(g->item(0, 4)->text(), QStringLiteral("1.320,50")) << "in the session's language";
                   EXPECT_EQ(g->item(0, 6)->text(), QString()) << "nothing holds it";
                   g->item(0, 0)->setCheckState(Qt::Checked);
                   QTimer::singleShot(0, w, [w] { Clica(w, "BtnFormar"); });
               }},
              Responde(QStringLiteral("formado com 1 título(s)."), QMessageBox::Ok, &lidas),
              {QStringLiteral("HostFormacaoLote"),
               [&](QWidget *w) {
                   EXPECT_EQ(Filho<QTableWidget>(w, "GrdTitulos")->rowCount(), 0) << "in a batch now";
                   QTimer::singleShot(0, w, [w] { w->close(); });
               }}},
             &mensagens);
    EXPECT_EQ(S("SELECT string_agg(p.situacao || ':' || i.valor_pagamento, ' ') FROM erp_fin.item_pagamento_eletronico i"
                " JOIN erp_fin.pagamento_eletronico p USING (sequencial_pagamento) WHERE i.sequencial_titulo_pagar = 97301"),
              "A:1320.50")
        << mensagens.join(QLatin1Char('|')).toStdString();
}

}  // namespace
