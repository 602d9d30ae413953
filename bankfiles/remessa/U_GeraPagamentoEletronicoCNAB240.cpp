#include "remessa/U_GeraPagamentoEletronicoCNAB240.h"

#include "TQuery.h"
#include "remessa/Cnab240Remessa.h"
#include "remessa/FrameCnab240Banco.h"
#include "remessa/U_RemessaPagamento.h"

using namespace bankfiles;
using namespace bankfiles::remessa;

// The bank frame's run with the generic writer; the items of a lote as the view gives them.
void GeraPagamentoEletronicoCNAB240(ParametrosRemessaPagamento &p)
{
    // The generic checks read the bank-parameter row (none when the account has no parameters).
    const LinhaDataSet parametro(*p.Q_Parametro);
    const LinhaMapa semParametro;
    const LinhaDados &par = p.Q_Parametro->IsEmpty() ? static_cast<const LinhaDados &>(semParametro) : parametro;
    GeraCnab240Banco<EscritorCnab240>(
        p, QStringLiteral("7863"), [&](const LinhaDados &item) { return ValidaItemCnab240(item, par); }, false,
        QStringLiteral(".REM"), false);
}
