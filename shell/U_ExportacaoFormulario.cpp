#include "U_ExportacaoFormulario.h"

#include "Dialogs.h"
#include "U_ERP_Sessao.h"

#include <cmath>
#include <cstdlib>

namespace erp::shell {

namespace {

struct Relogios {
    std::function<TDateTime()> servidor;
    std::function<TDateTime()> local;
};

Relogios &relogios()
{
    static Relogios r;
    return r;
}

TDateTime LeServidor() { return relogios().servidor ? relogios().servidor() : DataHoraServidor(); }
TDateTime LeLocal() { return relogios().local ? relogios().local() : Now(); }

// Frees the form when the scope ends (also on error), unless it is already gone.
struct Libera {
    QPointer<TForm> form;
    ~Libera()
    {
        if (form)
            form->Free();
    }
};

}  // namespace

bool RelogiosCompativeis(TDateTime servidor, TDateTime local)
{
    constexpr qint64 kTolerancia = 3 * 60 * 60 * 1000;  // 0.125 day
    const qint64 diferenca = std::llround((servidor - local) * 86400000.0);
    return std::llabs(diferenca) <= kTolerancia;
}

void DefineRelogios(std::function<TDateTime()> servidor, std::function<TDateTime()> local)
{
    relogios() = {std::move(servidor), std::move(local)};
}

void ShowFormWithClockCheck(TForm *form, bool modal)
{
    Libera libera{form};
    const TDateTime servidor = LeServidor();
    const TDateTime local = LeLocal();
    if (!modal) {
        form->Show();
        libera.form = nullptr;
        return;
    }
    if (RelogiosCompativeis(servidor, local))
        form->ShowModal();
    else
        MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."), mtWarning,
                   {mbOK}, 0);
}

}  // namespace erp::shell
