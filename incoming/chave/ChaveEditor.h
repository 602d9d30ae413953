#pragma once
// The access-key check in the incoming-invoice editor: beside the key of a new NF-e (model 55, a
// company that asks for it, a key the clerk types), the buttons "Consultar situação da Nota na
// SEFAZ." and "Sincronizar com SEFAZ.", the result beside them, and the check run when the key is
// left changed. The outcome goes into the editor's ErroChaveAcessoSefaz, which the save rules read.
#include <QObject>
#include <QPointer>

class QTimer;
class TLabel;
class TPanel;
class TSpeedButton;
class TF_Nota_Entrada_Detalhe_Novo;

class TConsultaChaveEditor : public QObject {
    Q_OBJECT
public:
    explicit TConsultaChaveEditor(TF_Nota_Entrada_Detalhe_Novo *editor);

    TPanel *PnConsultaChaveAcesso;
    TSpeedButton *SBConsultaSEFAZ, *SBSinconizaSEFAZ, *SBResultadoSefazOk, *SBResultadoSefazErro;
    TLabel *LblResultadoSefaz;
    QTimer *TimerSefaz;
    QString v_ChaveAcessoNfe;  // the last key asked
    bool SincronizaTecnoSpeed = false;

    // Shows the panel only for a new, typed NF-e of a company that asks for the check.
    void ExibeConsultaChaveAcesso();
    void DBEdit_ChaveAcessoNFeExit();
    // Asks the key's situation (synchronising first when `sincroniza`).
    void ConsultaChaveAcessoSefaz(bool sincroniza);

private:
    void Mostra(const QString &texto, bool erro);
    TF_Nota_Entrada_Detalhe_Novo *m_ed;
};
