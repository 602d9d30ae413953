#pragma once
// Itaú's CNAB 240 supplier-payment remittance (SISPAG, file version 080), without the database:
// the checks of one item and the writer of the records, lote by lote, from typed rows. The
// interface is the generic writer's (EscritorCnab240), so the same frame runs both.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

#include "remessa/FrameCnab240Banco.h"
#include "remessa/LinhaDados.h"

namespace bankfiles::remessa {

// Messages of this layout's checks of one item, in order: for titles (tipo "D") the blank
// modality, the blank service type and a typeable line that modalities 13, 19 and 28 need; for every
// item a modality this layout has no records for.
QStringList ValidaItemItau(const LinhaDados &item);

// Positions 21-43 of segment A: the payee's bank and account in Itaú's form (an Itaú account: "0",
// agency, blank, zeros, account of 5 and its digit, or "00000 0" for modalities 02 and 10; another
// bank: agency of 5, blank, account of 12 and a one- or two-character digit; blanks for PIX 45).
QString ContaFavorecidoItau(const QString &modalidade, const QString &banco, const QString &agencia, const QString &conta,
                            const QString &digito);

class EscritorItauCnab240 : public EscritorCnab240Banco {
public:
    EscritorItauCnab240(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                        std::function<void(const QString &)> grava);

    void abreLote(int numeroLote, const QString &finalidadeDoc, const QString &modalidade);
    void item(const LinhaDados &item);
    void fechaLote();

private:
    void cabecalhoArquivo() override;
    const cnab::Layout &layoutTrailerArquivo() const override;

    QString m_tipoSegmento;  // the kind of the last detail written: the lote trailer's layout
    // The detail records (A, J, J-52, O, N), reused from item to item: their constants are
    // written once.
    cnab::Registros m_registros;
    qint64 m_encargosLoteCentavos = 0;
    qint64 m_abatimentosIpvaCentavos = 0;
};

}  // namespace bankfiles::remessa
