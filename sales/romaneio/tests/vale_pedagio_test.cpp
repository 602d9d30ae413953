// Toll vouchers of the transport tab: added and changed through the dialog (written at once),
// refused without both CNPJs, number and value while type and combination stay optional, and
// deleted after the question.
#include "Dialogs.h"
#include "Forms.h"
#include "RomaneioFixture.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Faturamento_Detalhe_RomaneioValePedagio.h"

using namespace romaneio::test;
using namespace erp::test;

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
using Dlg = TF_Faturamento_Detalhe_RomaneioValePedagio;
}  // namespace

TEST_F(RomaneioTest, TollVouchersAreWrittenAtOnceAndNeedCnpjsNumberAndValue)
{
    sql("DELETE FROM erp_fis.romaneio_vale_pedagio");
    romaneio::ValePedagioRomaneio vales;
    vales.Abre(500);

    dialogs.expectModal<Dlg>([&](Dlg &f) {
        EXPECT_EQ(focusedName(), QStringLiteral("edtFornecedorCnpj"));
        EXPECT_EQ(f.Q_ViewTipo->RecordCount(), 4);
        type("edtFornecedorCnpj", "11222333000181");
        type("edtNumComprovante", "ab123");
        type("edtResponsavelCnpj", "44555666000199");
        dialogs.expectMessage(U("Todos os campos são de preenchimento obrigatório")).withType(mtError);
        click("B_Grava");
        type("edtValor", "12,50");
        click("B_Grava");
        click("B_Sair");
    });
    vales.Inclui(Application);
    EXPECT_EQ(sql("SELECT string_agg(sequencial_romaneio || '|' || num_comprovante || '|' || valor || '|' || coalesce(tipo, '-'), ';')"
                  " FROM erp_fis.romaneio_vale_pedagio")
                  .toString(),
              QStringLiteral("500|AB123|12.50|-"));
    EXPECT_EQ(vales.Q_CteValePedagio->RecordCount(), 1);

    dialogs.expectModal<Dlg>([&](Dlg &) {
        retype("edtValor", "20");
        click("B_Grava");
        click("B_Sair");
    });
    vales.Altera(Application);
    EXPECT_EQ(sql("SELECT valor FROM erp_fis.romaneio_vale_pedagio").toDouble(), 20.0);

    dialogs.expectMessage(QStringLiteral("Deseja excluir registro?"), mrNo);
    vales.Exclui(Application);
    EXPECT_EQ(Conta("erp_fis.romaneio_vale_pedagio"), 1);
    dialogs.expectMessage(QStringLiteral("Deseja excluir registro?"), mrYes);
    vales.Exclui(Application);
    EXPECT_EQ(Conta("erp_fis.romaneio_vale_pedagio"), 0);
    EXPECT_TRUE(vales.Q_CteValePedagio->IsEmpty());
}
