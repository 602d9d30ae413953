// Print parameters of the billing desk: the OK checks in their order for boletos (dot-matrix and
// laser) and for duplicatas (boleto controls hidden), and the base date offered only for a range
// with orders priced by an index table.
#include "Forms.h"
#include "ToolEdit.h"
#include "U_Faturamento_Impressao_Parametros.h"
#include "U_NumEdit.h"
#include "ExtCtrls.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
}  // namespace

TEST_F(UiDataBaseTest, PrintParametersAreCheckedInOrder)
{
    struct Caso {
        const char *nome;
        bool boletos;  // shown by the caller (boletos) or hidden (duplicatas)
        int tipo;      // 0 dot-matrix, 1 laser
        double inicial, final_, b1, b2, banco;
        const char *mensagem;  // empty: accepted
    };
    const Caso casos[] = {
        {"first load list 0", true, 0, 0, 5, 1, 1, 0, "Romaneio inicial e/ou final deve ser maior que ZERO !"},
        {"first above last", true, 0, 9, 5, 1, 1, 0, "Romaneio inicial não pode ser maior que o final !"},
        {"no boleto number", true, 0, 1, 5, 0, 0, 0, "Digite o número do primeiro boleto!"},
        {"boleto numbers differ", true, 0, 1, 5, 100, 101, 0, "Número do boleto não confere! Digite novamente!"},
        {"dot-matrix accepted with all banks", true, 0, 1, 5, 100, 100, 0, ""},
        {"laser with bank 0", true, 1, 1, 5, 0, 0, 0, "Na Impressão a Laser não é permitido o banco 0!"},
        {"laser with a bank", true, 1, 1, 5, 0, 0, 341, ""},
        {"duplicatas: only the range", false, 0, 3, 3, 0, 0, 0, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto *f = CreateForm<TF_Faturamento_Impressao_Parametros>(Application);
        f->boleto_1->setVisible(c.boletos);
        f->boleto_2->setVisible(c.boletos);
        f->FormShow(nullptr);
        f->rgTipoImpressao->SetItemIndex(c.tipo);
        f->rgTipoImpressaoClick(nullptr);
        EXPECT_EQ(f->boleto_1->isEnabled(), c.tipo == 0);
        f->Romaneio_Inicial->SetValue(c.inicial);
        f->Romaneio_Final->SetValue(c.final_);
        f->boleto_1->SetValue(c.b1);
        f->boleto_2->SetValue(c.b2);
        f->CurrencyEdit1->SetValue(c.banco);
        if (*c.mensagem)
            dialogs.expectMessage(U(c.mensagem));
        f->B_OKClick(nullptr);
        EXPECT_EQ(f->ModalResult(), *c.mensagem ? mrNone : mrOk);
        if (!*c.mensagem) {
            EXPECT_EQ(f->Banco, c.banco);
            EXPECT_EQ(f->Metodo_Impressao, c.tipo == 0 ? "M" : "L");
        }
        delete f;
    }
}

TEST_F(UiDataBaseTest, TheBaseDateIsOfferedOnlyForOrdersPricedByAnIndexTable)
{
    sql("DELETE FROM erp_ven.pedido WHERE sequencial_pedido IN (9501, 9502);"
        " DELETE FROM erp_ven.tabela_preco WHERE sequencial_tabela_preco IN (951, 952);"
        " INSERT INTO erp_ven.tabela_preco (sequencial_tabela_preco, codigo_indice) VALUES (951, 1), (952, 2);"
        " INSERT INTO erp_ven.pedido (sequencial_pedido, sequencial_romaneio, sequencial_tabela_preco) VALUES"
        "   (9501, 950, 951), (9502, 960, 952)");
    auto *f = CreateForm<TF_Faturamento_Impressao_Parametros>(Application);
    f->FormShow(nullptr);
    f->Romaneio_Inicial->SetValue(950);
    f->Romaneio_Final->SetValue(955);
    f->Romaneio_FinalExit(nullptr);
    EXPECT_FALSE(f->AdrockDateTimeEdit1->isEnabled());
    f->Romaneio_Final->SetValue(960);
    f->Romaneio_FinalExit(nullptr);
    EXPECT_TRUE(f->AdrockDateTimeEdit1->isEnabled());
    EXPECT_NE(f->AdrockDateTimeEdit1->Date(), 0);
    delete f;
}
