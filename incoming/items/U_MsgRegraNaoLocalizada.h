#pragma once
// TF_MsgRegraNaoLocalizada ("ATENÇÃO"): the warning the item editor of an incoming invoice shows
// in automatic entry-tax mode when the ICMS, IPI or PIS/COFINS rule of the item's material was
// not found. It shows, read only, what the lookups used (from the invoice header and the current
// item), one group per missing rule, so that the fiscal department can create the rule.
#include "Forms.h"

#include <QPointer>

class TButton;
class TDBEdit;
class TDataSource;
class TEdit;
class TGroupBox;
class TLabel;
class TPanel;

class TF_MsgRegraNaoLocalizada : public TForm {
    Q_OBJECT
public:
    // `notaEntrada` is the header of the invoice list, `itemEntrada` the detail form's item.
    TF_MsgRegraNaoLocalizada(QObject *AOwner, TDataSource *notaEntrada, TDataSource *itemEntrada);

    TPanel *Panel1, *Panel2, *Panel3;
    TLabel *Image1, *Label1;
    TGroupBox *gbItem, *gbICMS, *gbIPI, *gbPISCOFINS;
    TDBEdit *DBEditDataEntrada, *DBEditCategoria, *DBEditNomeCategoria, *DBEditMaterial, *DBEditNomeMaterial;
    TDBEdit *DBEditUfOrigem, *DBEditUfDestino, *DBEditNcmIcms, *DBEditNcmIpi, *DBEditNcmPisCofins;
    TDBEdit *DBEditFornecedorIpi, *DBEditRazaoIpi, *DBEditFornecedorPis, *DBEditRazaoPis;
    TEdit *DBEdit6;   // "Natureza"
    TEdit *DBEdit7;   // "Enquadramento" of ICMS
    TEdit *DBEdit15;  // "Enquadramento" of PIS/COFINS
    TButton *cxButton1;  // "OK"

    // Lays the dialog out for the missing rules and shows it modally.
    void ChamaTela(bool FaltaICMS, bool FaltaIPI, bool FaltaPISCOFINS);

private:
    TDataSource *m_nota;
};

// The establishment's nature (1 to 4) and framing (1, 2) as the dialog names them; empty for
// any other code.
QString DescricaoNaturezaEstabelecimento(int natureza);
QString DescricaoEnquadramentoEstabelecimento(int enquadramento);

extern QPointer<TF_MsgRegraNaoLocalizada> F_MsgRegraNaoLocalizada;
