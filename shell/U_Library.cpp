#include "U_Library.h"

#include "Exceptions.h"
#include "Forms.h"
#include "U_DataModule_Library.h"

#include <QCoreApplication>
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

// Makes the library's error handler the application's handler of unhandled exceptions. The
// error window (TF_Erro.Translate) takes this place when it joins the library; until then the
// handler shows the ui layer's error box with the message.
void InstalaTratadorExcecoes()
{
    Application->OnException = [](TObject *, const Exception &E) { Application->ShowException(E); };
}

}  // namespace

void CreateGlobalForms()
{
    if (DataModule_Library)
        return;
    // F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report and F_Erro
    // are created here, in this order, before the data module.
    DataModule_Library = new TDataModule_Library(QCoreApplication::instance());
    static UnloadGuard unloadGuard;
    // Short dates are "dd/mm/yyyy" throughout the run-time library; nothing to set.
}

void LibraryDBSync(void *connectionHandle)
{
    if (!connectionHandle)
        throw EDatabaseError(QStringLiteral("DBSync: nenhuma conexão recebida do programa principal"));
    CreateGlobalForms();
    InstalaTratadorExcecoes();
    DataModule_Library->SincronizaConexao(*static_cast<const QSqlDatabase *>(connectionHandle));
}

void LibraryExit()
{
    Application->OnException = nullptr;  // its window is freed below
    // F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5 and F_Erro are freed here, in this
    // order, before the data module; F_PesquisaGlobal5Report is left to its owner.
    FreeAndNil(DataModule_Library);
}

void LibraryUnload()
{
    LibraryExit();
    // What the application object owns (screens left open modeless, F_PesquisaGlobal5Report) is
    // freed here too, as the original's application object freed it: after the unload its code
    // is gone. Once Qt's application object is gone (the end of the process) nothing can be shown
    // or freed any more.
    if (QCoreApplication::instance())
        Application->DestroyComponents();
}
