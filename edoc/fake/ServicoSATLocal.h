#pragma once
// A local SAT service for tests and the demo: the paths of a PDV's SAT service under
// "/DizadazAVODoz/nfce/" (envia, consultaoffline, cancela, imprime) answered as the fiscal
// equipment does, with the sales it emitted kept by integration id. Its status codes: "06000" a
// sale emitted, "07000" a sale cancelled. It can be told to refuse the next sale with another
// status, to answer with another delimiter, or to refuse a cancellation. Transport-free and
// thread-safe, like the document service (ServicoEDocLocal.h); a request without the
// identification cookie is answered with an exception.
#include "ServicoEDocLocal.h"

namespace edoc::local {

struct TVendaSAT {
    QString idIntegracao;
    QString chave;        // 44 digits
    QString numero;       // the CF-e number (6 digits)
    QString status;       // 06000, 07000
    QString texto;        // the TX2 text received
    QDateTime emissao;
    QString protocoloCancelamento;
};

class TServicoSATLocal {
public:
    void DefineDelimitador(const QString &delimitador);
    // The status of the next sales (default "06000"); any other refuses them.
    void DefineStatusVenda(const QString &status);
    // The status of the next cancellations (default "07000").
    void DefineStatusCancelamento(const QString &status);
    void DefineEnderecoBase(const QString &base);

    TRespostaEDoc Responde(const TRequisicaoEDoc &requisicao);

    QList<TVendaSAT> Vendas() const;
    QStringList Impressoes() const;  // the print requests' query texts

private:
    mutable QMutex m_mutex;
    QString m_delim = QStringLiteral("|");
    QString m_statusVenda = QStringLiteral("06000");
    QString m_statusCancelamento = QStringLiteral("07000");
    QString m_base;
    QList<TVendaSAT> m_vendas;
    QStringList m_impressoes;
    int m_sequencia = 0;
};

}  // namespace edoc::local
