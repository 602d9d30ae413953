#pragma once
// TF_Acompanhamento_Titulo_Receber ("Acompanhamento de Cobrança"): one collection follow-up
// comment of the title open in the editor, with the date of the next follow-up.
#include "C_DetailGrid5.h"

class TCheckBox;
class TDBDateEdit;
class TDBMemo;
class TF_Titulo_Receber_Novo_Detalhe;

class TF_Acompanhamento_Titulo_Receber : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Acompanhamento_Titulo_Receber(QObject *AOwner, TF_Titulo_Receber_Novo_Detalhe *editor);
    TF_Titulo_Receber_Novo_Detalhe *Editor;
    TDBMemo *DBRichEdit1;            // "Comentários"
    TCheckBox *CB_ProximoAcompanhamento;  // "Próximo Acompanhamento em"
    TDBDateEdit *DBDateEdit1;
    void FormShow(TObject *Sender) override;
    void CB_ProximoAcompanhamentoClick(TObject *Sender);
};
