#pragma once
// The form exports (executa_faturamento, ex_nota_avulsa, ex_titulo_receber, ...): each creates
// its screen through the application object into the screen's instance variable and shows it
// with ShowFormWithClockCheck.
//
//   // in the library's export file, once the screen exists:
//   ERP_DEFINE_EXPORTACAO_FORMULARIO(executa_faturamento, TF_Faturamento, F_Faturamento)
//
// The instance variable is a QPointer<TF_X>: it refers to the live form or is empty, never to a
// freed one.
#include "DateTime.h"
#include "Forms.h"

#include <QPointer>

#include <functional>

namespace erp::shell {

// Shows `form` as the host asked, with `modal`:
//   - the server's clock (DataHoraServidor) and the workstation's (Now) are read in either mode;
//   - modal, clocks at most 0.125 day (three hours, to the millisecond) apart either way: the
//     form is shown modally; further apart: the warning "Data/hora do servidor é muito
//     diferente do computador local." (OK) instead. The form is freed afterwards in both cases,
//     and when ShowModal raises (the error then reaches the caller);
//   - not modal: the form is shown modeless and stays open; the clocks are not compared.
// A failure reading the server's clock reaches the caller; the form is then freed too.
void ShowFormWithClockCheck(TForm *form, bool modal);

// True when the two clocks are at most 0.125 day apart (compared in whole milliseconds).
bool RelogiosCompativeis(TDateTime servidor, TDateTime local);

// For tests: the clocks ShowFormWithClockCheck reads (empty: DataHoraServidor and Now).
void DefineRelogios(std::function<TDateTime()> servidor, std::function<TDateTime()> local);

// Creates T (owner the application) into `instancia` before its OnCreate runs, so the form's
// own creation handlers already reach it, then ShowFormWithClockCheck. After a modal show
// `instancia` is empty; after a modeless one it refers to the open form.
template <class T>
void ExecutaFormulario(QPointer<T> &instancia, bool modal)
{
    instancia = new T(Application);
    instancia->DoCreate();
    T *form = instancia;
    if (modal) {
        struct Limpa {
            QPointer<T> &v;
            ~Limpa() { v = nullptr; }
        } limpa{instancia};
        ShowFormWithClockCheck(form, true);
    } else {
        ShowFormWithClockCheck(form, false);
    }
}

}  // namespace erp::shell

// A form export: `nome`(ignored, modal flag) opens `Classe` into `instancia`.
#define ERP_DEFINE_EXPORTACAO_FORMULARIO(nome, Classe, instancia)                  \
    extern "C" __attribute__((visibility("default"))) void nome(void *, bool modal) \
    {                                                                              \
        ::erp::shell::ExecutaFormulario<Classe>(instancia, modal);                 \
    }
