#pragma once
// The fixture of the incoming-invoice tests on the demo database: the demo loaded once, the test's
// own login seeing the payables of the demo's company as the demo user does, company 1 current.
#include "UiDataBaseFixture.h"

namespace erp::test {

class NotaEntradaDemo : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        carregaDemoUmaVez();
        Local("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_pagar) "
              "SELECT 9901, 'Teste', upper(session_user), 1 WHERE NOT EXISTS "
              "(SELECT 1 FROM erp_rh.funcionario WHERE username = upper(session_user))");
        Local("INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) SELECT 1, upper(session_user) "
              "WHERE NOT EXISTS (SELECT 1 FROM erp_fin.especie_titulo_usuario WHERE id_especie_titulo = 1 "
              "AND usuario = upper(session_user))");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
};

}  // namespace erp::test
