#pragma once
// The company's electronic-document parameters pointed at the local fake service.
#include "FakeEDocService.h"
#include "TestDatabase.h"

#include <QString>

namespace edoc::testing {

// Company 1 sends its documents to `fake`: its port and the group, user and password it accepts.
inline void ParametrosParaOServico(const FakeEDocService &fake)
{
    erp::test::sql(QStringLiteral("UPDATE erp_nfe.parametros SET edoc_porta = %1, edoc_grupo = '%2', edoc_usuario = '%3', "
                                  "edoc_senha = '%4' WHERE codigo_empresa = 1")
                       .arg(fake.port())
                       .arg(QLatin1String(FakeEDocService::kGrupo), QLatin1String(FakeEDocService::kUsuario),
                            QLatin1String(FakeEDocService::kSenha)));
}

}  // namespace edoc::testing
