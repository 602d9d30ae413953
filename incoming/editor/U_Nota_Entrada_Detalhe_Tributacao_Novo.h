#pragma once
// TF_Nota_Entrada_Detalhe_Tributacao_Novo: the dialog "Nota Entrada Tributação Detalhe " of one
// taxation line of an incoming invoice typed by the user (an exempt or other ICMS or IPI line of
// the CFOP chosen in the taxes tab), on the current row of the editor's Q_Grid_Tributacao.
#include "C_DetailGrid2.h"

class TDBEdit;
class TDBMemo;
class TDBRadioGroup;
class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Tributacao_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Nota_Entrada_Detalhe_Tributacao_Novo(QObject *AOwner, TF_Nota_Entrada_Detalhe_Novo *editor);

    TF_Nota_Entrada_Detalhe_Novo *Editor;
    TDBEdit *DBEdit_Base, *DBEdit_Aliquota, *DBEdit_Valor, *DBEdit_AliquotaCorresp;
    TDBRadioGroup *rgImposto;  // "Tipo Imposto": ICMS 1, IPI 2
    TDBRadioGroup *rgTipo;     // "Tipo": Tributado 1, Isentas 2, Outras 3, Diferença 4, Substituição Tributária 5
    TDBMemo *DBMemo_Observacoes;

    void FormShow(TObject *Sender) override;
    // Which fields the line lets change: a line typed by the user on an invoice that is not a
    // freight document takes its base, tax and type (exempt or other only); the rest stay closed.
    void HabilitaCampos();
    void AliquotaExit(TObject *Sender);
    void TipoExit(TObject *Sender);
};
