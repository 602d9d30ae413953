// From the document console's invoice cancellation into the shipped-box transfer screen, as the
// billing library wires them: "Novo Faturamento" with a destination order moves the cancelled
// invoice's boxes to that order on show, and leaving the dialog without cancelling moves them
// back.
#include "Buttons.h"
#include "ExtCtrls.h"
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

    std::unique_ptr<edoc::testing::FakeEDocService> fake;
};

TEST_F(CancelamentoTransferenciaTest, NewBillingMovesTheBoxesAndLeavingMovesThemBack)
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
        f.Close();
    });
    F_eDoc->gerenciarRomaneio();
    F_eDoc->Free();
    EXPECT_EQ(CaixasDoPedido(3000), 2);
    EXPECT_EQ(CaixasDoPedido(3001), 0);
    EXPECT_EQ(S("SELECT situacao FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 9000").toString(), "A");
}

}  // namespace
