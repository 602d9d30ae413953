#pragma once
// HSBC's 240-position supplier-payment remittance (version 020), without the database: the
// checks of one item and the writer of the records, lote by lote, from typed rows. The interface
// is the generic writer's, so the same frame runs it.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

#include "remessa/FrameCnab240Banco.h"
#include "remessa/LinhaDados.h"

namespace bankfiles::remessa {

QStringList ValidaItemHsbc(const LinhaDados &item);

class EscritorHsbcCnab240 : public EscritorCnab240Banco {
public:
    EscritorHsbcCnab240(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                        std::function<void(const QString &)> grava);

    void abreLote(int numeroLote, const QString &finalidadeDoc, const QString &modalidade);
    void item(const LinhaDados &item);

private:
    void cabecalhoArquivo() override;
    const cnab::Layout &layoutTrailerLote() const override;
    const cnab::Layout &layoutTrailerArquivo() const override;
};

}  // namespace bankfiles::remessa
