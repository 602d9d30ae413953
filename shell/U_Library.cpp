#include "U_Library.h"

#include "C_Global_Form.h"
#include "Exceptions.h"
#include "Forms.h"
#include "U_DataModule_Library.h"
#include "U_DialogosImpressao.h"
#include "U_Erro.h"
#include "U_PesquisaGlobal.h"

#include <QCoreApplication>
#include <QList>
#include <QSqlDatabase>

namespace {

// Takes the instance, clears the variable, then frees the instance.
template <class T>
void FreeAndNil(T *&instance)
{
    T *objeto = instance;
    instance = nullptr;
    delete objeto;
}

// Runs LibraryUnload when the library's static objects are destroyed (dlclose, or the end of
// the process). Created right after the first lasting objects, so it is destroyed before the
// static objects those objects use.
struct UnloadGuard {
    ~UnloadGuard() { LibraryUnload(); }
};

// The libraries that took the connection and have not left yet (null: a program driving the
// shell itself).
QList<const void *> &Conectadas()
{
    static QList<const void *> conectadas;
    return conectadas;
}

void LiberaObjetosDuradouros()
{
    Application->OnException = nullptr;  // its window is freed below
    // F_PesquisaGlobal5Report is left to its owner, the application object.
    LiberaPesquisasGlobais();
    TF_Erro *erro = F_Erro;
    F_Erro = nullptr;
    if (erro)
        erro->Free();
    FreeAndNil(DataModule_Library);
}

}  // namespace

void CreateGlobalForms()
{
    if (DataModule_Library)
        return;
    CriaPesquisasGlobais();
    if (!F_Erro)
        F_Erro = CreateForm<TF_Erro>(Application);
    DataModule_Library = new TDataModule_Library(QCoreApplication::instance());
    static UnloadGuard unloadGuard;
    // Short dates are "dd/mm/yyyy" throughout the run-time library; nothing to set.
}

void LibraryDBSync(void *connectionHandle, const void *biblioteca)
{
    if (!connectionHandle)
        throw EDatabaseError(QStringLiteral("DBSync: nenhuma conexão recebida do programa principal"));
    CreateGlobalForms();
    InstalaTratadorErros();
    erp::shell::InstalaDialogosImpressao();
    DataModule_Library->SincronizaConexao(*static_cast<const QSqlDatabase *>(connectionHandle));
    SincronizaIdiomaFormsBase();
    if (!Conectadas().contains(biblioteca))
        Conectadas().append(biblioteca);
}

void LibraryExit(const void *biblioteca)
{
    Conectadas().removeAll(biblioteca);
    if (!Conectadas().isEmpty())
        return;  // another library still works on the lasting objects
    LiberaObjetosDuradouros();
}

void LibraryUnload()
{
    // Once Qt's application object is gone (the end of the process) no window can be freed any
    // more; the data module went with it.
    if (!QCoreApplication::instance())
        return;
    Conectadas().clear();
    LiberaObjetosDuradouros();
    // What the application object owns (screens left open modeless, F_PesquisaGlobal5Report) is
    // freed here too, as the original's application object freed it, and the screen layer's
    // hooks leave Qt's application object: after the unload their code is gone.
    erp::ui::ShutdownScreens();
}
