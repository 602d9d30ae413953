#pragma once
// The steps every remittance writer's run takes on the host's queries around its own records:
// the checks of every item, the writing of the file under its temporary name, and the end of
// the run (the failure reported, or the file checked and the batch marked sent).
#include <QString>
#include <QStringList>

#include <functional>

#include "remessa/LinhaDados.h"
#include "remessa/U_RemessaPagamento.h"

namespace bankfiles::remessa {

// The checks of every item of Q_Arquivo: the common ones, then `validaItem`'s; each message is
// logged for the item's title and supplier (TestaProblemasRemessa then stops on them).
void ValidaItensRemessa(ParametrosRemessaPagamento &p, const std::function<QStringList(const LinhaDados &item)> &validaItem);

// Runs `escreve` (the records and the file's close) and closes the file in any case. Returns the
// first failure's message, empty when the file was written whole; EAbort goes through.
QString GravaArquivoRemessa(ArquivoRemessaGravacao &arquivo, const std::function<void()> &escreve);

// The end of a run that wrote `arquivo`: a failure (`erro`) is reported and the batch stays
// unsent with no file left; otherwise the records' lengths are checked and, without errors, the
// file takes its name and the batch is marked sent.
void TerminaRemessa(ParametrosRemessaPagamento &p, ArquivoRemessaGravacao &arquivo, const QString &erro,
                    bool somenteContaDoLote, const QString &nomePuro);

// The writer's counters into the run's figures (the checks and the report read them).
template <class Escritor>
void ContadoresRemessa(ParametrosRemessaPagamento &p, const Escritor &escritor)
{
    QuantidadeDetalhes = double(escritor.quantidadeDetalhes);
    p.RegistrosControle = double(escritor.registrosControle);
    p.RegistrosGerados = double(escritor.registrosGerados);
    p.ValorGerado = escritor.valorGeradoCentavos / 100.0;
}

}  // namespace bankfiles::remessa
