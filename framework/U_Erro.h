#pragma once
// TF_Erro: the error window, handler of every exception that a screen or routine does not handle
// itself. One instance, F_Erro, lives from the library's start-up to LibExit.
//
// Installing it (the library's start-up and DBSync):
//
//   F_Erro = CreateForm<TF_Erro>(Application);   // at start-up, with the lasting dialogs
//   InstalaTratadorErros();                      // in DBSync: Application->OnException
//
// Translate has two roads:
//   - an ordinary error: the database's erp.pkg_erro turns the raw message into the user's
//     words, shown in the window (modal); the raw message is kept in sMensagemTecnica and the
//     popup item "Copiar informações técnicas" copies both to the clipboard. When the message
//     query itself fails (the connection is gone), that error escapes and the ui layer shows the
//     original message in its own error box.
//   - an error of the database's on-line accounting (its message contains "CTB_ONLINE"): the
//     accounting records its inconsistencies, the list "Inconsistências Contábeis" shows them
//     (TF_ProcessarContabilizacaoInconsistencia) and they are cleared again, also when showing
//     the list failed. When nothing was recorded, the original error is shown as an ordinary one.
#include "Forms.h"

#include <memory>

class TMemo;
class TMenuItem;
class TPopupMenu;
class TQuery;
class TSpeedButton;

class TF_Erro : public TForm {
    Q_OBJECT
public:
    explicit TF_Erro(QObject *AOwner);
    ~TF_Erro() override;

    TMemo *Memo1;                        // the text shown to the user
    TSpeedButton *SpeedButton1;          // "&OK": closes with mrOk
    TPopupMenu *PopupMenu1;
    TMenuItem *Fechar1;                  // "Fechar": as SpeedButton1
    TMenuItem *Copiarinformaestcnicas1;  // "Copiar informações técnicas"
    QString sMensagemTecnica;            // the raw message of the last ordinary error

    // The application's exception handler (see the top of this file).
    void Translate(TObject *Sender, const Exception &E);

    virtual void SpeedButton1Click(TObject *Sender);
    // Puts on the clipboard the lines "****** Mensagem Exibida ******", the text shown, an empty
    // line, "****** Mensagem Técnica ******" and sMensagemTecnica.
    virtual void Copiarinformaestcnicas1Click(TObject *Sender);

    Q_INVOKABLE void TraduzTextos();

private:
    void MostraErroComum(const QString &mensagem);
    // The accounting road; false when nothing was recorded.
    bool MostraInconsistencias();
    std::unique_ptr<TQuery> Q_Mensagem;
};

extern TF_Erro *F_Erro;

// Makes F_Erro's Translate the application's exception handler (Application->OnException). While
// F_Erro does not exist, or while it is already showing an error, the ui layer's error box shows
// the message instead.
void InstalaTratadorErros();
