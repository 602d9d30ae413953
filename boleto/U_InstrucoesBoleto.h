#pragma once
// The instruction text of a boleto: the bank's (or the account's) observation template with its
// variables replaced, and the eight instruction lines stored with the boleto.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace erp::boleto {

// Values of the template variables; a null QVariant prints as the variable's empty text.
struct TVariaveisObservacao {
    QString NumeroNota, NumeroPedido, CodigoCliente, CodigoAgente;
    QVariant DescontoAbatimento, ValorMulta, DiasProtesto, Multa, MoraDiaria, PercentualMoraDiaria,
        ValorDesconto, Desconto;
    QDate DataDesconto, DataProtesto;
    bool GerarObsPadraoVariaveis = false;  // GERAR_OBS_PADRAO_VARIAVEIS = 1: whole sentences
    int OpcaoValor = 0;
};

struct TObservacaoProcessada {
    QString Texto;
    bool TinhaValorAbatimento = false;  // "<valor abatimento>" occurred
    bool TinhaDiasProtesto = false;     // "<dias protesto>" occurred
};

TObservacaoProcessada SubstituiVariaveisObservacao(const QString &observacao, const TVariaveisObservacao &v);

// The eight stored lines: from the observation (line breaks removed; each line the text up to
// and including the next ".", trimmed, at most 70 characters; what follows the last "." is not
// stored) when it is not blank, else the first eight instruction lines cut to 70 characters.
QStringList LinhasInstrucaoArmazenadas(const QString &observacao, const QStringList &instrucoes);

}  // namespace erp::boleto
