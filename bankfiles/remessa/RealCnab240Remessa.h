#pragma once
// Banco Real's CNAB 240 supplier-payment remittance (version 040), without the database:
// the checks of one item and the writer of the records, lote by lote, from typed rows. The
// interface is the generic writer's (EscritorCnab240), so the same frame runs both.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

#include "remessa/LinhaDados.h"

namespace bankfiles::remessa {

// Messages of this layout's checks of one item (the blank-modality check first), in order.
QStringList ValidaItemReal(const LinhaDados &item);

class EscritorRealCnab240 {
public:
    EscritorRealCnab240(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                            std::function<void(const QString &)> grava);

    void abreLote(int numeroLote, const QString &finalidadeDoc, const QString &modalidade);
    void item(const LinhaDados &item);
    void fechaLote();
    void fechaArquivo(int quantidadeLotes);

    qint64 registrosGerados = 0;
    qint64 registrosControle = 0;
    qint64 quantidadeDetalhes = 0;
    qint64 valorGeradoCentavos = 0;

private:
    void grava(const QString &registro);
    void detalhe(const QString &registro);
    void cabecalhoArquivo();

    const LinhaDados &m_pag;
    const LinhaDados &m_par;
    QDateTime m_agora;
    std::function<void(const QString &)> m_grava;
    QDate m_dataPagamento;
    bool m_arquivoAberto = false;
    int m_lote = 0;
    QString m_modalidade;
    int m_sequencial = 0;
    qint64 m_registrosLote = 1;
    qint64 m_totalLoteCentavos = 0;
};

}  // namespace bankfiles::remessa
