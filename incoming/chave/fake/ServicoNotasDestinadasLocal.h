#pragma once
// A local stand-in of the NF-e query service (SOAP interface ISDM, ConsultaNotasDestinadas) for
// tests and the demo: it holds the NF-e addressed to the company by access key with their
// situation and, as the authority's copy of each document gives it, its digest (digVal: the
// base64 SHA-1 of the document's infNFe / infCte as authorised); a key it does not hold is not
// found. Keys registered as awaiting distribution appear only after Distribui() (the
// electronic-document service fetched them from the tax authority). Transport-free: an HTTP
// body in, a SOAP reply out.
#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QString>

class TServicoNotasDestinadasLocal {
public:
    void DefineNota(const QString &chave, const QString &situacao, const QString &digVal = {});
    void DefineNotaADistribuir(const QString &chave, const QString &situacao, const QString &digVal = {});
    // The document itself as the authority authorised it: its key and digest taken from it. False
    // when it is not an NF-e or CT-e the reader reads.
    bool DefineDocumento(const QByteArray &xml, const QString &situacao = QStringLiteral("AUTORIZADA"));
    void Distribui();
    // The situation of any other key asked, without a digest (empty: unknown keys are not found).
    void DefineSituacaoPadrao(const QString &situacao);
    int QuantidadeConsultas() const;
    // The reply to a ConsultaNotasDestinadas request body (the records of the key asked).
    QByteArray Responde(const QByteArray &corpo);

private:
    mutable QMutex m_mutex;
    struct Nota {
        QString situacao, digVal;
    };
    QMap<QString, Nota> m_notas, m_aDistribuir;
    QString m_padrao;
    int m_consultas = 0;
};
