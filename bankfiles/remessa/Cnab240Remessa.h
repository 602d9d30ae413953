#pragma once
// The generic FEBRABAN CNAB 240 supplier-payment remittance, without the database: the checks
// of one item and the writer of the records, lote by lote, from typed rows. The frame
// (U_GeraPagamentoEletronicoCNAB240) reads the host's queries into these rows, logs the
// problems, names and checks the file and marks the batch.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

#include "remessa/FrameCnab240Banco.h"
#include "remessa/LinhaDados.h"

namespace bankfiles::remessa {

// The lote modality with two digits ("1" -> "01"); blanks trimmed.
QString modalidade2(const QString &modalidade);

// Messages of the generic CNAB 240 checks of one item (the blank-modality check and the
// writer's own checks), in the order they are recorded. `parametro` is the bank-parameter row.
QStringList ValidaItemCnab240(const LinhaDados &item, const LinhaDados &parametro);

// Writes the records of one file. Records are handed to `grava` one at a time, without line
// ends; the counters are EscritorCnab240Banco's. A value that does not fit its field raises
// cnab::ErroCampo.
class EscritorCnab240 : public EscritorCnab240Banco {
public:
    EscritorCnab240(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                    std::function<void(const QString &)> grava);

    // Starts a lote (writing the file header first, once).
    void abreLote(int numeroLote, const QString &finalidadeDoc, const QString &modalidade);
    // The records of one item of the open lote, by the lote's modality.
    void item(const LinhaDados &item);

private:
    void cabecalhoArquivo() override;
    // A file without lotes is its trailer alone: this writer's file starts with its first lote.
    bool cabecalhoSemLotes() const override { return false; }
};

}  // namespace bankfiles::remessa
