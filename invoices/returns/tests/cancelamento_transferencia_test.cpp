// From the document console's invoice cancellation into the shipped-box transfer screen, as the
// billing library wires them: "Novo Faturamento" with a destination order moves the cancelled
// invoice's boxes to that order on show, and leaving the dialog without cancelling moves them
// back.
#include "Buttons.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Dialogs.h"
#include "FakeEDocService.h"
#include "HttpClient.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ExportacaoProdutosExpedidos.h"
#include "U_TransferenciaCancelamento.h"
#include "U_eDoc.h"
#include "U_eDocCancelamento.h"
#include "UiDataBaseFixture.h"

#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <utility>

using namespace erp::test;

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

const QString kCnpj = QStringLiteral("11222333000181");

QStringList textoTeste(qint64, QString &)
{
    return {QStringLiteral("INCLUIR"), QStringLiteral("SALVAR")};
}

class CancelamentoTransferenciaTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        static QTemporaryDir ajustes;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
        erp::net::DefinePermiteHttpSemTls(true);
        fake = std::make_unique<edoc::testing::FakeEDocService>(kCnpj);
        // The rows of the program's database, once; each test starts from the same boxes.
        static bool feito = false;
        if (std::exchange(feito, true)) {
            S(QStringLiteral("UPDATE erp_nfe.parametros SET edoc_porta = %1 WHERE codigo_empresa = 1").arg(fake->port()));
            S("UPDATE erp_nfe.nota_fiscal SET situacao = 'A' WHERE id_nota_fiscal = 9000");
            S("DELETE FROM erp_ven.item_pedido_lote");
            S("INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, "
              "sequencial_produto, peso, quantidade) VALUES (300011, 30001, 'CX-A', 31, 20, 1), (300012, 30001, 'CX-B', 31, 21, 1)");
            devolucao::InstalaTransferenciaCancelamento();
            return;
        }
        S("INSERT INTO erp.config_erp (codigo_pais_empresa) VALUES (1058)");
        S("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj, cidade, uf) VALUES "
          "(1, 'Frigorífico Um', '11222333000181', 'Chapecó', 'SC')");
        S("INSERT INTO erp_ven.parametros (codigo_empresa, utiliza_nfe) VALUES (1, 1)");
        S("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, id_entidade) VALUES "
          "(1, 'Faturista', upper(session_user), 77)");
        S("INSERT INTO erp_ven.romaneio (sequencial_romaneio, placa_veiculo) VALUES (500, 'ABC1234')");
        S(QStringLiteral("INSERT INTO erp_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, "
                         "edoc_senha, edoc_delimitador) VALUES (1, 'http://127.0.0.1', %1, 'GRUPO-TESTE', 'usuario-teste', "
                         "'s3nha-teste', '|')")
              .arg(fake->port()));
        // Invoice 101 (authorised) of order 3000, whose two boxes of product 31 were loaded with the
        // reader; order 3001 replaces it.
        S("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, tipo_documento, numero_documento, "
          "especie, serie, data_emissao, codigo_empresa, chave_acesso, nome_dest, id_entidade_dest, valor_total, "
          "data_saida_entrada) VALUES (9000, 'A', 1, 1, 101, 'NF', '1', DATE '2026-12-17', 1, "
          "'42261211222333000181550010000001011000001010', 'Açougue Boa Carne', 50, 1101, DATE '2026-12-17')");
        S("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, sequencial_romaneio, "
          "situacao, nota_saida, serie, data_saida, sequencial_pedido) VALUES (7000, 1, 9000, 500, 'G', 101, '1', "
          "DATE '2026-12-17', 3000)");
        S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, sequencial_nota_saida) VALUES (8000, 7000)");
        S("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome) VALUES (31, '31', 'ALCATRA')");
        S("INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, situacao) VALUES (3000, 1, 'F'), (3001, 1, 'A')");
        S("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, "
          "modo_embarque) VALUES (30001, 3000, 31, 2, 'L'), (30011, 3001, 31, 2, 'L')");
        S("INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, "
          "sequencial_produto, peso, quantidade) VALUES (300011, 30001, 'CX-A', 31, 20, 1), (300012, 30001, 'CX-B', 31, 21, 1)");
        devolucao::InstalaTransferenciaCancelamento();
    }
    void TearDown() override
    {
        edoc::DefineTransferenciaExpedicao(nullptr);
        UiDataBaseTest::TearDown();
        fake.reset();
        erp::net::DefinePermiteHttpSemTls(false);
    }

    static int CaixasDoPedido(int pedido)
    {
        return S(QStringLiteral("SELECT count(*) FROM erp_ven.item_pedido_lote l JOIN erp_ven.item_pedido i"
                                " ON i.sequencial_item_pedido = l.sequencial_item_pedido WHERE i.sequencial_pedido = %1")
                     .arg(pedido))
            .toInt();
    }

    // Opens the console on load list 500, every invoice selected, and runs `driver` while it shows.
    void NoConsole(const std::function<void(TF_eDoc &)> &driver)
    {
        LimpaClausulaIn(14);
        InsereClausulaIn(14, qint64(500));
        F_eDoc = CreateForm<TF_eDoc>(Application);
        F_eDoc->gerarNFeTX2 = textoTeste;
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            TQuery *q = f.Q_Romaneio;
            for (q->First(); !q->Eof(); q->Next()) {
                q->Edit();
                q->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
                q->Post();
            }
            driver(f);
            f.Close();
        });
        F_eDoc->gerenciarRomaneio();
        F_eDoc->Free();
    }

    std::unique_ptr<edoc::testing::FakeEDocService> fake;
};

TEST_F(CancelamentoTransferenciaTest, NewBillingMovesTheBoxesAndLeavingMovesThemBack)
{
    NoConsole([&](TF_eDoc &) {
        dialogs.expectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), mrYes);
        dialogs.expectModal<TF_eDocCancelamento>([&](TF_eDocCancelamento &d) {
            d.MemoJustificativaCancelamento->SetText(QStringLiteral("Pedido será refaturado para outro cliente"));
            click(QStringLiteral("rdbNovoFaturamento"));
            d.edtPedidoDestino->SetText(QStringLiteral("3001"));
            // The transfer screen moves every box on show, without a question.
            dialogs.expectModal<TF_ExportacaoProdutosExpedidos>([&](TF_ExportacaoProdutosExpedidos &t) {
                EXPECT_TRUE(t.executandoCancelamentoNFe);
                EXPECT_EQ(t.Q_Destino->RecordCount(), 2);
                EXPECT_EQ(CaixasDoPedido(3001), 2);
                click(QStringLiteral("B_Sair"));
            });
            dialogs.expectMessage(QStringLiteral("Transferência Concluída"));
            click(QStringLiteral("btnTranferenciaExpedicao"));
            EXPECT_TRUE(d.ckbRealizaTransferencia->Checked());
            EXPECT_EQ(CaixasDoPedido(3000), 0);
            click(QStringLiteral("SpeedButton3"));  // "&Sair": no cancellation, the transfer undone
        });
        click(QStringLiteral("btnCancela"));
    });
    EXPECT_EQ(CaixasDoPedido(3000), 2);
    EXPECT_EQ(CaixasDoPedido(3001), 0);
    EXPECT_EQ(S("SELECT situacao FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 9000").toString(), "A");
}

// The service refuses the cancellation after the dialog moved the boxes to the new order: the
// invoice stays authorised, so its boxes go back to its own order.
TEST_F(CancelamentoTransferenciaTest, ARefusedCancellationGivesTheBoxesBack)
{
    QString log;
    NoConsole([&](TF_eDoc &f) {
        dialogs.expectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), mrYes);
        dialogs.expectModal<TF_eDocCancelamento>([&](TF_eDocCancelamento &d) {
            d.MemoJustificativaCancelamento->SetText(QStringLiteral("Pedido será refaturado para outro cliente"));
            click(QStringLiteral("rdbNovoFaturamento"));
            d.edtPedidoDestino->SetText(QStringLiteral("3001"));
            dialogs.expectModal<TF_ExportacaoProdutosExpedidos>([&](TF_ExportacaoProdutosExpedidos &) {
                click(QStringLiteral("B_Sair"));
            });
            dialogs.expectMessage(QStringLiteral("Transferência Concluída"));
            click(QStringLiteral("btnTranferenciaExpedicao"));
            EXPECT_EQ(CaixasDoPedido(3001), 2);
            // The service does not hold the invoice: it refuses the cancellation.
            dialogs.expectMessage(QStringLiteral("Ocorreu um erro durante o cancelamento da NFe"));
            click(QStringLiteral("B_Sair"));  // "&OK": the cancellation goes to the service
        });
        click(QStringLiteral("btnCancela"));
        log = f.textoLog();
    });
    EXPECT_EQ(S("SELECT situacao FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 9000").toString(), "A");
    EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber WHERE sequencial_nota_saida = 7000").toInt(), 1);
    EXPECT_EQ(CaixasDoPedido(3000), 2) << log.toStdString();
    EXPECT_EQ(CaixasDoPedido(3001), 0);
    EXPECT_TRUE(log.contains(QStringLiteral("os produtos expedidos voltaram do pedido 3001 para o pedido 3000")))
        << log.toStdString();
}

// A destination order holding similar or composed products is refused: the automatic transfer
// cannot move its boxes, the clerk does it by hand.
TEST_F(CancelamentoTransferenciaTest, ADestinationWithSimilarOrComposedProductsIsRefused)
{
    S("UPDATE erp_ven.pedido SET sequencial_romaneio = 500 WHERE sequencial_pedido = 3001");
    const QString mensagem = QString::fromUtf8("O Pedido de Destino informado possui itens de Composição ou Similares e será "
                                               "obrigado a fazer a transferência de produtos Expedidos manualmente!");
    const struct { const char *prepara, *desfaz; QString mensagem; } casos[] = {
        {"INSERT INTO erp_ven.grupo_produto VALUES (31, 32)", "DELETE FROM erp_ven.grupo_produto", mensagem + QLatin1Char(' ')},
        {"INSERT INTO erp_ven.grupo_produto VALUES (33, 31)", "DELETE FROM erp_ven.grupo_produto", mensagem + QLatin1Char(' ')},
        {"UPDATE erp_ven.produto SET romaneio_composicao = 1 WHERE sequencial_produto = 31",
         "UPDATE erp_ven.produto SET romaneio_composicao = 0 WHERE sequencial_produto = 31", mensagem},
    };
    NoConsole([&](TF_eDoc &) {
        dialogs.expectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), mrYes);
        dialogs.expectModal<TF_eDocCancelamento>([&](TF_eDocCancelamento &d) {
            click(QStringLiteral("rdbNovoFaturamento"));
            for (const auto &c : casos) {
                S(QString::fromLatin1(c.prepara));
                d.edtPedidoDestino->SetText(QStringLiteral("3001"));
                dialogs.expectMessage(c.mensagem).withType(mtWarning);
                EXPECT_THROW(d.ValidaPedidoDestino(), EAbort) << c.prepara;
                dialogs.verify();
                S(QString::fromLatin1(c.desfaz));
            }
            d.ValidaPedidoDestino();  // a plain destination passes
            d.edtPedidoDestino->SetText(QString());
            click(QStringLiteral("SpeedButton3"));
        });
        click(QStringLiteral("btnCancela"));
    });
    S("UPDATE erp_ven.pedido SET sequencial_romaneio = NULL WHERE sequencial_pedido = 3001");
}

}  // namespace
