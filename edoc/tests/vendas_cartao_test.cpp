// The card pre-authorisation check before a batch: demo invoice 8006001 (in typing) whose order
// 80061 is paid by card through the checkout, against the order's newest payment record; a
// refused invoice stays in typing and leaves the selection, the others go on.
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_eDoc.h"
#include "U_eDocVendasCartao.h"
#include "UiDataBaseFixture.h"

#include <QDir>
#include <QFile>
#include <QTextEdit>

using namespace erp::test;

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

TEST_F(UiDataBaseTest, CardPreAuthorisationCheckBeforeTheBatch)
{
    erp::test::carregaDemoUmaVez();
    S("UPDATE erp_ven.pedido SET id_especie_cobranca = 622 WHERE sequencial_pedido = 80061");
    S("UPDATE erp_nfe.nota_fiscal SET situacao = 'D' WHERE id_nota_fiscal IN (8006001, 8006002)");
    struct Caso {
        const char *resposta;   // the checkout's answer
        const char *vigencia;   // end of the pre-authorisation, relative to the server's clock
        int status;
        const char *valor;      // pre-authorised amount (the invoice's total is 2414.85)
        const char *recusa;     // the red log line, or nullptr when the invoice goes on
    };
    const Caso casos[] = {
        {"OK", "1 day", 7, "2414.85", nullptr},
        {"OK", "1 day", 2, "3000.00", nullptr},
        {"OK", "-1 day", 7, "2414.85", "A Pré Autorização do Cartão de Crédito do Pedido 80061 expirou!"},
        {"OK", "1 day", 3, "2414.85", "A Pré Autorização do Cartão de Crédito do Pedido 80061 está com status (Negado)"},
        {"OK", "1 day", 7, "2414.84",
         "O Valor da Nota Fiscal (2.414,85) ultrapassa o valor Pré Autorizado no Cartão de Crédito (2.414,84)"},
        {"Order Number Link não gerado para o pedido, Verifique.", "1 day", 7, "2414.85",
         "Order Number Link não gerado para o pedido, Verifique."},
    };
    F_eDoc = CreateForm<TF_eDoc>(Application);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.recusa ? c.recusa : c.resposta);
        S("DELETE FROM erp_ven.historico_transacao_cartao WHERE sequencial_pedido = 80061");
        // An older record that would pass, and the newest one of the case.
        S(QStringLiteral("INSERT INTO erp_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido, "
                         "operacao, data, vigencia_autorizacao, valor, status) VALUES "
                         "(1, 80061, 'F', localtimestamp - interval '2 hour', localtimestamp + interval '5 day', 9999, 7), "
                         "(2, 80061, 'F', localtimestamp - interval '1 hour', localtimestamp + interval '%1', %2, %3)")
              .arg(QString::fromLatin1(c.vigencia), QString::fromLatin1(c.valor))
              .arg(c.status));
        QStringList pedidos;
        edoc::TVendasCartao::DefineConsulta([&](const QString &pedido) {
            pedidos << pedido;
            return QString::fromUtf8(c.resposta);
        });
        F_eDoc->RichProgresso->clear();
        LimpaClausulaIn(1);
        InsereClausulaIn(1, qint64(8006001));
        InsereClausulaIn(1, qint64(8006002));
        F_eDoc->Q_NFeSelecionada->Close();
        F_eDoc->Q_NFeSelecionada->Open();
        const int restantes = edoc::TVendasCartao(*F_eDoc).validarVendasCartao(F_eDoc->Q_NFeSelecionada);
        EXPECT_EQ(pedidos, QStringList{QStringLiteral("80061")}) << "only the card order is asked";
        const QString log = F_eDoc->RichProgresso->toPlainText();
        EXPECT_TRUE(log.contains(QStringLiteral("Integração Vendas Cartão - Consultando Pagamento ...NF 1101")));
        EXPECT_EQ(restantes, c.recusa ? 1 : 2);
        if (c.recusa) {
            EXPECT_TRUE(log.contains(QString::fromUtf8(c.recusa))) << log.toStdString();
        }
        EXPECT_EQ(F_eDoc->Q_NFeSelecionada->Locate(QStringLiteral("ID_NOTA_FISCAL"), qint64(8006001)), c.recusa == nullptr);
        // A refused invoice leaves the batch and stays in typing, untouched, and the log says so; the
        // invoice without a card stays in the batch.
        EXPECT_TRUE(F_eDoc->Q_NFeSelecionada->Locate(QStringLiteral("ID_NOTA_FISCAL"), qint64(8006002)));
        EXPECT_EQ(log.contains(QStringLiteral("permanecem em digitação e não foram enviadas")), c.recusa != nullptr)
            << log.toStdString();
        EXPECT_EQ(S("SELECT situacao || '/' || coalesce(usuario_transmissao, '-') FROM erp_nfe.nota_fiscal "
                    "WHERE id_nota_fiscal = 8006001").toString(),
                  QStringLiteral("D/-"));
    }
    edoc::TVendasCartao::DefineConsulta({});
    F_eDoc->Free();
}

}  // namespace
