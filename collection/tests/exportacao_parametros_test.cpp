// Ex_F_ParametrosCobranca as the host calls it: modal with the clocks compared, modeless at once.
#include "DateTime.h"
#include "U_ExportacaoFormulario.h"
#include "U_ParametrosCobranca.h"
#include "UiDataBaseFixture.h"

extern "C" void Ex_F_ParametrosCobranca(void *, bool modal);

using namespace erp::test;

namespace {
class ExportacaoParametrosTest : public UiDataBaseTest {
protected:
    void TearDown() override
    {
        erp::shell::DefineRelogios({}, {});
        if (F_ParametrosCobranca)
            F_ParametrosCobranca->Free();
        UiDataBaseTest::TearDown();
    }
};
}  // namespace

TEST_F(ExportacaoParametrosTest, ModalWithTheServerClockFourHoursOffShowsTheWarningInstead)
{
    const TDateTime servidor = EncodeDateTime(2026, 5, 10, 12, 0, 0, 0);
    erp::shell::DefineRelogios([servidor] { return servidor; }, [servidor] { return servidor + 4.0 / 24; });
    dialogs.expectMessage("Data/hora do servidor é muito diferente do computador local.");
    Ex_F_ParametrosCobranca(nullptr, true);
    EXPECT_TRUE(F_ParametrosCobranca.isNull());

    erp::shell::DefineRelogios([servidor] { return servidor; }, [servidor] { return servidor; });
    dialogs.expectModal<TF_ParametrosCobranca>([](TF_ParametrosCobranca &f) {
        EXPECT_EQ(f.Caption(), "Parâmetros de Cobrança");
        f.Close();
    });
    Ex_F_ParametrosCobranca(nullptr, true);
    EXPECT_TRUE(F_ParametrosCobranca.isNull()) << "freed after the modal show";

    Ex_F_ParametrosCobranca(nullptr, false);
    ASSERT_FALSE(F_ParametrosCobranca.isNull()) << "modeless: stays open";
    EXPECT_TRUE(F_ParametrosCobranca->isVisible());
}
