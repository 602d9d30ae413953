#pragma once
// TF_CEP ("Pesquisa CEP"): resolves a CEP through the outside SOAP postal-code service ISDMCep
// and completes the system's town and CEP tables; shown only for the interactive search.
//
// Settings (organisation "Brumalis", application "ERP"):
//   CEP/Endereco        the service's endpoint (https; http only with Rede/PermiteHttpSemTls)
//   CEP/HashAut         the service's credential pHashAut (never shown or logged)
//   CEP/Identificacao   text sent as pInfo; empty unless the installation sets one
#include "C_Global_Form.h"

#include <QPointer>
#include <QString>

class TEdit;
class TSpeedButton;
class TMenuItem;
class TPopupMenu;
class QSpinBox;
class QTableWidget;

struct TDadosCEP {
    double IDCidade = 0;
    QString CodigoMunicipio;
    QString CEP;  // NNNNN-NNN
    QString Endereco;
    QString UF;
    QString Municipio;
    QString Bairro;
};

class TF_CEP : public TF_Base_Form {
    Q_OBJECT
public:
    explicit TF_CEP(QObject *AOwner);

    TEdit *edtMunic;
    TEdit *edtUf;
    TEdit *edtEnd;
    TEdit *edtBairro;
    QSpinBox *spnLimite;       // "Limitar ao máximo", 30
    QTableWidget *CDS;         // Cep, Endereco, Bairro, Municipio, Uf
    TSpeedButton *B_OK;
    TSpeedButton *B_Cancela;
    TSpeedButton *B_Localiza;
    TPopupMenu *PopupMenu1;

    TDadosCEP Dados;

    // 0 found, -1 unknown to the service (or not written NNNNN-NNN), 9 any error.
    int Consulta(const QString &pCEP);
    // Search window; -2 when not closed with OK, else Consulta of the chosen row's CEP.
    int Pesquisa();
    void Inicializa();
    void SincronizaTabelas();

    void B_LocalizaClick(TObject *Sender);
    void B_OKClick(TObject *Sender);
    void B_CancelaClick(TObject *Sender);

    static const QString Namespace;      // "urn:U_SDM-ISDMCep"
    static const QString ActionTemplate;  // "urn:U_SDM-ISDMCep#%operationName%"

private:
    QString InformacaoSessao() const;
};

extern QPointer<TF_CEP> F_CEP;
