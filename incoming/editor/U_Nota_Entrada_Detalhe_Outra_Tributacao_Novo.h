#pragma once
// TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo: the dialog "Detalhes Imposto" of one other tax of
// an incoming invoice (a tax withheld at source with its withholding code, or any tax of a
// company outside Brazil), on the current row of the editor's Q_Outra_Tributacao.
#include "C_DetailGrid2.h"

class TCheckBox;
class TDBEdit;
class TDBText;
class TLabel;
class TF_Nota_Entrada_Detalhe_Novo;
class TPanel;
class TSpeedButton;

class TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(QObject *AOwner, TF_Nota_Entrada_Detalhe_Novo *editor);

    TF_Nota_Entrada_Detalhe_Novo *Editor;
    TDBEdit *DBEdit_Imposto, *DBEdit_Retencao, *DBEdit_Base, *DBEdit_Aliquota, *DBEdit_Valor;
    TDBText *DBText_Imposto, *DBText_Retencao;
    TPanel *pnRetencao;
    TSpeedButton *b_imposto, *b_retencao;  // lookups of the tax and of the withholding code (F3)
    TCheckBox *chkLiberadoImposto;  // "Alterar o valor do imposto"
    TLabel *lbRetencaoDispensada;   // shown while the tax's withholding is dispensed on the document
    TLabel *lbEspecieRetencao;      // the kind of a tax withheld at source, or that it is not known
    double baseCalculo_Old = 0, baseCalculo_New = 0, aliquota_Old = 0, aliquota_New = 0;

    void FormShow(TObject *Sender) override;
    void ImpostoExit(TObject *Sender);
    void RetencaoExit(TObject *Sender);
    void BaseExit(TObject *Sender);
    void AliquotaExit(TObject *Sender);
    void chkLiberadoImpostoClick(TObject *Sender);
    void b_impostoClick(TObject *Sender);
    void b_retencaoClick(TObject *Sender);
    // Shows whether the tax's withholding is dispensed on the document, with the line as it stands.
    void AtualizaRetencaoDispensada();

private:
    void SaiValor(const QString &campo, double &novo, double &antigo);
};
