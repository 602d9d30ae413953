#pragma once
// The page "Patrimônio" of the incoming item editor: the fixed assets an item of an asset-controlled
// entry category creates ("A" acquisition, "T" transfer) or refers to ("R" return from repair), their
// data, the item's units per cost object, the serial and plate of each asset, and the CIAP credit of
// the item's ICMS with its monthly instalments. The controls and the queries live here; the rules
// are members of TF_Nota_Entrada_Detalhe_Item_Novo (PatrimonioItemEntrada.cpp), since the invoice
// editor calls them on its item without showing the item editor.
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TEdit;
class TLabel;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;

struct TPaginaPatrimonio {
    // Codes and description.
    TLabel *lbCodigoBemInicial = nullptr, *lbCodigoBem = nullptr, *lbAcumulada = nullptr;
    TDBEdit *DBEdit34 = nullptr;   // CODIGO_BEM_INICIAL ("A", "T")
    TDBEdit *DBEdit29 = nullptr;   // CODIGO_BEM ("R")
    TSpeedButton *SpeedButton8 = nullptr;
    TDBEdit *DBEdit21 = nullptr;   // DESCRICAO_BEM
    TDBEdit *DBEdit32 = nullptr;   // VALOR_DEPRECIACAO_ACUMULADA
    // General panel: category, brand, model.
    TPanel *pnlGeral = nullptr;
    TDBEdit *DBEdit22 = nullptr, *DBEdit25 = nullptr, *DBEdit24 = nullptr;
    TSpeedButton *SpeedButton3 = nullptr, *B_Marca = nullptr, *SpeedButton4 = nullptr;
    TLabel *lbCategoria = nullptr, *lbMarca = nullptr, *lbModelo = nullptr;
    // The asset page control.
    TPageControl *pcPatrimonio = nullptr;
    TTabSheet *tsSeriePlaca = nullptr, *tsCiap = nullptr, *tsDepreciacao = nullptr, *tsLocalizacao = nullptr,
              *tsAgregado = nullptr;
    // "Série e Placa (Registro)".
    TDBGrid *dbgSeriePlaca = nullptr;
    TQuery Q_SeriePlaca;
    TUpdateSQL Upd_SeriePlaca;
    TDataSource DS_SeriePlaca;
    // "CIAP".
    TPanel *pnlCiap = nullptr;
    TDBCheckBox *cbGerarCIAP = nullptr;
    TLabel *lbValorCredito = nullptr, *lbValorOriginal = nullptr, *lbNumeroParcela = nullptr, *lbValorParcela = nullptr;
    TDBEdit *DBValorCredito = nullptr, *dbeValorOriginalCiap = nullptr;
    TDBComboBox *cbNumeroParcela = nullptr;
    TEdit *edtValorParcela = nullptr;
    TSpeedButton *bGerarParcelas = nullptr;
    TDBGrid *cxgCiap = nullptr;
    TLabel *lbTotalCiap = nullptr;
    TQuery Q_CiapBem;
    TUpdateSQL Upd_CiapBem;
    TDataSource DS_CiapBem;
    // "Depreciação".
    TPanel *pnlDepreciacao = nullptr;
    TDBEdit *DBEdit31 = nullptr, *DBEdit27 = nullptr;  // TAXA_DEPRECIACAO_BEM, VIDA_UTIL_BEM
    // "Localização": "Geral" (one asset's place) and "Objeto Custo" (the units per cost object).
    TPageControl *pcLocalizacao = nullptr;
    TTabSheet *tsGeral = nullptr, *TabSheet9 = nullptr;
    TPanel *pnlObjetoCusto = nullptr;
    TDBEdit *DBEdit23 = nullptr, *DBEdit28 = nullptr, *DBEdit33 = nullptr;
    TSpeedButton *SpeedButton7 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr;
    TLabel *lbObjetoCusto = nullptr, *lbLocal = nullptr;
    TDBMemo *DBMemo3 = nullptr;
    TDBGrid *cxGrid1 = nullptr;
    TSpeedButton *b_AdicionaHistorico = nullptr, *b_ExcluiHistorico = nullptr, *b_ObjetoCustoHistorico = nullptr;
    TLabel *lbTotalLocalizacao = nullptr;
    TQuery Q_Localizacao_Bem;
    TUpdateSQL Upd_Localizacao_Bem;
    TDataSource DS_Localizacao_Bem;
    // "Agregado".
    TEdit *DBEdit35 = nullptr;  // the aggregated asset's code
    TSpeedButton *SpeedButton9 = nullptr;
    TLabel *lbAgregado = nullptr;
};
