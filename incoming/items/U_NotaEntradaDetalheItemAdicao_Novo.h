#pragma once
// TF_NotaEntradaDetalheItemAdicao_Novo ("Adição"): one addition of an imported item's import
// declaration (number, manufacturer, discount), a row of the item editor's Q_Adicao. The
// manufacturer is chosen by its supplier code among the active suppliers and stored as the
// supplier's entity.
#include "C_DetailGrid5.h"

#include <QPointer>

class TDataSource;
class TDBEdit;
class TDBText;
class TSpeedButton;

class TF_NotaEntradaDetalheItemAdicao_Novo : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_NotaEntradaDetalheItemAdicao_Novo(QObject *AOwner, TDataSource *DS_Adicao);

    TDBEdit *DBEdit1;             // NUMERO_ADICAO
    TDBEdit *DBEdtCodFabricante;  // CODIGO_FORNECEDOR
    TSpeedButton *B_CodFabricante;
    TDBText *DBTxtEsportador;     // RAZAO_SOCIAL_FABRICANTE
    TDBEdit *DBEdit3;             // DESCONTO

    void B_CodFabricanteClick(TObject *Sender);
    void DBEdtCodFabricanteExit(TObject *Sender);
};

extern QPointer<TF_NotaEntradaDetalheItemAdicao_Novo> F_NotaEntradaDetalheItemAdicao_Novo;
