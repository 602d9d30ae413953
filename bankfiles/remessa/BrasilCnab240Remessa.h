#pragma once
// Banco do Brasil's CNAB 240 supplier-payment remittance (version 030), without the database:
// the checks of one item and the writer of the records, lote by lote, from typed rows. The
// interface is the generic writer's (EscritorCnab240), so the same frame runs both; what every
// bank's writer shares is EscritorCnab240Banco's.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

#include "remessa/FrameCnab240Banco.h"
#include "remessa/LinhaDados.h"

namespace bankfiles::remessa {

// Messages of this layout's checks of one item (the blank-modality check first), in order.
QStringList ValidaItemBrasil(const LinhaDados &item);

class EscritorBrasilCnab240 : public EscritorCnab240Banco {
public:
    EscritorBrasilCnab240(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                          std::function<void(const QString &)> grava);

    void abreLote(int numeroLote, const QString &finalidadeDoc, const QString &modalidade);
    void item(const LinhaDados &item);

private:
    void cabecalhoArquivo() override;
    void empresaBrasil(cnab::Registro &r) const;
    const cnab::Layout &layoutTrailerLote() const override;
};

}  // namespace bankfiles::remessa
