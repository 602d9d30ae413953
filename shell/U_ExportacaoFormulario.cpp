#include "U_ExportacaoFormulario.h"

#include "Dialogs.h"
#include "U_ERP_Relogio.h"
#include "U_ERP_Sessao.h"

#include <cmath>
#include <cstdlib>

// The clocks are compared as instants: the server's (InstanteServidor) is shown in the
// workstation's time zone before it is compared with the workstation's own clock (not Now, which
// is the server's wall clock once connected), so a server in another time zone is no
// clock difference.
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

// The server's clock as the workstation's wall clock shows the same instant: the server may run
// in another time zone (a cluster in America/Sao_Paulo, a workstation in UTC) without the
// clocks being apart.
TDateTime LeServidor()
{
    if (relogios().servidor)
        return relogios().servidor();
    return QDateTimeToDateTime(QDateTime::fromMSecsSinceEpoch(InstanteServidor()).toLocalTime());
}
// The workstation's own clock (not the business clock, which is the server's).
TDateTime LeLocal() { return relogios().local ? relogios().local() : QDateTimeToDateTime(QDateTime::currentDateTime()); }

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
    // As instants: a change of daylight-saving time between the two readings is no difference.
    const qint64 diferenca = DateTimeToQDateTime(local).msecsTo(DateTimeToQDateTime(servidor));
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
