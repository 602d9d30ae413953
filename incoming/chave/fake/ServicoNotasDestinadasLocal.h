#pragma once
// A local stand-in of the NF-e query service (SOAP interface ISDM, ConsultaNotasDestinadas) for
// tests and the demo: it holds the NF-e addressed to the company by access key with their
// situation; keys registered as awaiting distribution appear only after Distribui() (the
// electronic-document service fetched them from the tax authority). Transport-free: an HTTP
// body in, a SOAP reply out.
#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QString>

class TServicoNotasDestinadasLocal {
public:
    void DefineNota(const QString &chave, const QString &situacao);
    void DefineNotaADistribuir(const QString &chave, const QString &situacao);
    void Distribui();
    // The situation of any other key asked (empty: unknown keys are not found), for the demo.
    void DefineSituacaoPadrao(const QString &situacao);
    int QuantidadeConsultas() const;
    // The reply to a ConsultaNotasDestinadas request body (the records of the key asked).
    QByteArray Responde(const QByteArray &corpo);

private:
    mutable QMutex m_mutex;
    QMap<QString, QString> m_notas, m_aDistribuir;
    QString m_padrao;
    int m_consultas = 0;
};
