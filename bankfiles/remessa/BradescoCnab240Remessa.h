#pragma once
// Bradesco's CNAB 240 supplier-payment remittance (version 089, with PIX), without the database:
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
QStringList ValidaItemBradescoCnab240(const LinhaDados &item);

class EscritorBradescoCnab240 : public EscritorCnab240Banco {
public:
    EscritorBradescoCnab240(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                            std::function<void(const QString &)> grava);

    void abreLote(int numeroLote, const QString &finalidadeDoc, const QString &modalidade);
    void item(const LinhaDados &item);

private:
    void cabecalhoArquivo() override;
};

}  // namespace bankfiles::remessa
