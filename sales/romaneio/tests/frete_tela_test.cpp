// The supervisor's change of the freight values: the right of the confirmed user, the dialog's
// editable expenses and rate label, the values saved through the desk's row, and the desk's
// "saving freight" flag around it (also when the dialog fails).
#include "Buttons.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "RomaneioFixture.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_Faturamento_Detalhe_Romaneio_Frete.h"

using namespace romaneio::test;
using namespace erp::test;

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

class FreteTelaTest : public RomaneioTest {
protected:
    void SetUp() override
    {
        RomaneioTest::SetUp();
        upd->SQL(ukModify).SetText(QStringLiteral(
            "UPDATE erp_ven.romaneio SET valor_frete_tabela = :VALOR_FRETE_TABELA, valor_descarga = :VALOR_DESCARGA,"
            " valor_pedagio = :VALOR_PEDAGIO, valor_seguro = :VALOR_SEGURO, despesa_adicional_frete = :DESPESA_ADICIONAL_FRETE,"
            " justificativa_alteracao_frete = :JUSTIFICATIVA_ALTERACAO_FRETE WHERE sequencial_romaneio = :OLD_SEQUENCIAL_ROMANEIO"));
        sql("DELETE FROM erp_rh.funcionario WHERE codigo_funcionario IN (9701, 9702);"
            " INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, permite_fechamento_frete_venda) VALUES"
            " (9701, 'Supervisor', 'SUPERVISOR', 1), (9702, 'Conferente', 'CONFERENTE', 0);"
            " UPDATE erp_ven.romaneio SET valor_frete_tabela = 0.5, valor_pedagio = 30 WHERE sequencial_romaneio = 500");
        AbreDesk();
    }
    void Altera(const char *usuario, std::function<void(TF_Faturamento_Detalhe_Romaneio_Frete *)> prepara = {})
    {
        romaneio::AlteraFreteRomaneio(
            Application, [usuario] { return QString::fromLatin1(usuario); }, [this] { desk.Q_Romaneio->Post(); }, prepara);
    }
};
}  // namespace

TEST_F(FreteTelaTest, OnlyAUserWithTheFreightClosingRightMayChangeIt)
{
    const QString recusa = U("Usuário sem permissão para alterar o frete !");
    EXPECT_TRUE(romaneio::PermissaoAlterarFrete("SUPERVISOR").isEmpty());
    EXPECT_EQ(romaneio::PermissaoAlterarFrete("CONFERENTE"), recusa);
    EXPECT_EQ(romaneio::PermissaoAlterarFrete("NINGUEM"), recusa);

    // Login cancelled: nothing shown. A user without the right: refused, no dialog.
    Altera("");
    dialogs.expectMessage(recusa).withType(mtError);
    Altera("CONFERENTE");
    EXPECT_FALSE(desk.GravandoFreteRomaneio);
}

TEST_F(FreteTelaTest, TheDialogChangesOnlyThePermittedExpensesAndSavesThroughTheDesk)
{
    dialogs.expectModal<TF_Faturamento_Detalhe_Romaneio_Frete>([&](TF_Faturamento_Detalhe_Romaneio_Frete &f) {
        EXPECT_TRUE(desk.GravandoFreteRomaneio);
        EXPECT_EQ(f.LbValorFrete->Caption(), QStringLiteral("Valor Frete (Km)"));
        EXPECT_FALSE(f.B_Novo->Visible());
        EXPECT_FALSE(f.edtValorPedagio->ReadOnly());
        EXPECT_TRUE(f.edtValorSeguro->ReadOnly());
        EXPECT_TRUE(f.edtValorDescarga->ReadOnly());
        EXPECT_FALSE(f.edtDespesaAdicional->ReadOnly());
        retype("edtValorFrete", "1,2345");
        retype("edtValorPedagio", "45,10");
        type("DBMemo1", "Pedagio novo na rota do cliente");
        click("B_Grava");
        click("B_Sair");
    });
    int containers = 0;
    Altera("SUPERVISOR", [&](TF_Faturamento_Detalhe_Romaneio_Frete *f) {
        f->labelFrete = QStringLiteral("Valor Frete (Km)");
        f->vPermiteAlterarPedagio = true;
        f->vPermiteAlterarDespAdic = true;
        f->validarFreteContainer = [&] { ++containers; };
    });
    EXPECT_FALSE(desk.GravandoFreteRomaneio);
    EXPECT_GE(containers, 1);
    EXPECT_EQ(sql("SELECT valor_frete_tabela || '|' || valor_pedagio || '|' || justificativa_alteracao_frete"
                  " FROM erp_ven.romaneio WHERE sequencial_romaneio = 500")
                  .toString(),
              QStringLiteral("1.2345|45.10|Pedagio novo na rota do cliente"));
    EXPECT_EQ(desk.Q_Romaneio->State(), dsEdit);  // the closing form goes on editing its row
}

TEST_F(FreteTelaTest, AFailingDialogClearsTheSavingFlag)
{
    EXPECT_ANY_THROW(Altera("SUPERVISOR", [](TF_Faturamento_Detalhe_Romaneio_Frete *) { throw std::runtime_error("falha"); }));
    EXPECT_FALSE(desk.GravandoFreteRomaneio);
}

TEST_F(FreteTelaTest, ADifferentContainerFreightIsOfferedAndTakenOnYes)
{
    sql("DELETE FROM erp_ven.container; UPDATE erp_ven.romaneio SET valor_frete = 1500.5 WHERE sequencial_romaneio = 500");
    AbreDesk();
    EXPECT_FALSE(romaneio::ValidarFreteContainer(desk.Q_Romaneio));  // no container: no question

    sql("INSERT INTO erp_ven.container (id_container, sequencial_pedido, numero_container, valor_frete) VALUES"
        " (1, 123, 'MSCU1', 1500.5), (2, 124, 'MSCU2', NULL)");
    EXPECT_FALSE(romaneio::ValidarFreteContainer(desk.Q_Romaneio));  // the same value: no question

    sql("UPDATE erp_ven.container SET valor_frete = 1750.25 WHERE id_container = 2");
    const QString texto = U("O Valor do Frete informado no Container(1.750,2500) está diferente do valor informado no "
                            "Fechamento dessa tela(1.500,5000).\nDeseja usar o valor informado no Container?");
    dialogs.expectMessage(texto, mrNo).withCaption(U(".:: Atenção ::."));
    EXPECT_FALSE(romaneio::ValidarFreteContainer(desk.Q_Romaneio));
    EXPECT_EQ(desk.Q_Romaneio->FieldByName("VALOR_FRETE")->AsCurrency(), Currency::fromDouble(1500.5));
    dialogs.expectMessage(texto, mrYes);
    EXPECT_TRUE(romaneio::ValidarFreteContainer(desk.Q_Romaneio));
    EXPECT_EQ(desk.Q_Romaneio->State(), dsEdit);
    EXPECT_EQ(desk.Q_Romaneio->FieldByName("VALOR_FRETE")->AsCurrency(), Currency::fromDouble(1750.25));
}
