#pragma once
// The our-number range of a bank account: AcabouFaixaNN tells whether the range is used up and
// warns, in TF_MensagemNossoNumero, when it is or soon will be. The boleto functions call it
// before numbering, whether or not the billing desk is open.
#include "C_Single_Form5.h"

#include <QPointer>
#include <QVariant>

class TLabel;

class TF_MensagemNossoNumero : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MensagemNossoNumero(QObject *AOwner);
    TLabel *lblMensagem;
    TLabel *lblObservacao;
    TSpeedButton *B_Ok;  // "&Ok"
    QVariant SeqNumeroConta;
};

extern QPointer<TF_MensagemNossoNumero> F_MensagemNossoNumero;

// True when the range of the account (numbering per account) or of the bank (per bank) is used
// up: the next our-number would pass NOSSO_NUMERO_FIM. At the last number of the range the
// message is shown and the answer is still false; within QUANTIDADE_RESTA_MSG of the end the
// "está acabando" warning is shown when FLAG_MENSAGEM = 1. An account without a range answers
// false silently. A failure reading the range is reported and answers true, so that nothing is
// numbered on an unknown range.
bool AcabouFaixaNN(const QVariant &CodigoBanco, const QVariant &SeqContaCorrente);
