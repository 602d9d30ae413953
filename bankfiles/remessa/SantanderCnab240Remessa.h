#pragma once
// Santander's CNAB 240 supplier-payment remittance (file version 060), without the database:
// the checks of one item and the writer of the records, lote by lote, from typed rows. The
// interface is the generic writer's (EscritorCnab240), so the same frame runs both.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "remessa/FrameCnab240Banco.h"
#include "remessa/LinhaDados.h"

namespace bankfiles::remessa {

// Messages of this layout's checks of one item, in order: for titles (tipo "D") the blank
// modality, the blank service type and a typeable line that modalities 13, 19 and 28 need; for every
// item a modality this layout has no records for.
QStringList ValidaItemSantander(const LinhaDados &item);

class EscritorSantanderCnab240 : public EscritorCnab240Banco {
public:
    EscritorSantanderCnab240(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                             std::function<void(const QString &)> grava);

    void abreLote(int numeroLote, const QString &finalidadeDoc, const QString &modalidade);
    void item(const LinhaDados &item);

private:
    void cabecalhoArquivo() override;
    const cnab::Layout &layoutTrailerArquivo() const override;
    void cabecalhoLote();

    QString m_finalidade;
    QString m_identificacaoEmpresa;
    // What the records take from the run and its parameters, the same at every item: the time
    // of the run, and (read at the first item that writes them) the bank of segment J-52 and
    // the company's name and agreement of segment I.
    QString m_hora;
    std::optional<QString> m_bancoJ52, m_nomeEmpresaI, m_convenioI;
};

}  // namespace bankfiles::remessa
