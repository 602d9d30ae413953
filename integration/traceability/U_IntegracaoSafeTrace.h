#pragma once
// Meat traceability (SafeTrace): for each order of a billed load list whose customer (or a
// customer of the same head office) takes part, an XML document of the boxes the order carries and,
// behind them, the slaughter, carcass and rural-property data of the animals. The documents are
// stored (ERP_VEN.SAFETRACE per load list, ERP_VEN.SAFETRACE_PEDIDO per order) and sent order by
// order through the traceability client (ServicoSafeTrace.h). A failed run marks the load list
// pending and queues an e-mail notification.
#include "UiTypes.h"

#include <QList>
#include <QString>

class QTextEdit;

namespace safetrace {

// A text field that may be left unset (an empty element) or hold a nested element.
struct TLoteDesossa {
    QString inter;
};

struct TCaixa {
    qint32 codigoArquivo = 2;
    QString numeroPedido;
    qint64 codigoProduto = 0;
    QString nomeProduto;
    QString pesoLiquidoProduto;
    QString idCaixa;
    QString dataDesossa;
    TLoteDesossa loteDesossa;
    QString sifFrigorifico;
    QString numeroNota;
    QString palete;
    qint64 cnpjDestino = 0;
};

struct TEntrada {
    qint32 codigoArquivo = 1;
    QString numeroPedido, dataAbate, loteAbate, sequencialAbateLote, sexo, idBanda;
    qint32 qtdeDentes = 0;
    QString acabamento, pesoCarcacaQuente, dataDesossa, loteDesossa, nomeQuarto, sifFrigorifico, razaosocialFrigorifico,
        ufFrigorifico, municipioFrigorifico;
    qint64 cnpjFrigorifico = 0;
    QString nomePropriedade, razaoSocialPropriedade;
    qint64 cnpjPropriedade = 0;
    QString ufPropriedade, municipioPropriedade, latitudePropriedade, longitudePropriedade, nirfPropriedade, CAR,
        codPropriedade, nfPropriedade, GTA, sifDesossa;
};

struct TPedido {
    QString tipoProteina, numeroPedido, emailRetorno, sifFrigorifico;
    QString siglaWebService = QStringLiteral("SAFETRACE");
    QList<TEntrada> entradas;
    QList<TCaixa> caixas;
};

struct TRomaneio {
    QList<TPedido> pedidos;
};

// The run for one load list (the document console calls it after the NF-e are authorised).
// Returns at once when the company's integration is off; raises the settings' messages when one
// is missing, and "Falha no envio do XML. Erro: " + the reason after a failed run.
void EnviaIntegracaoSafeTrace(bool gravar, int empresa, qint64 romaneio);

// The document of one order (pedido) or of every qualifying order of the load list (pedido 0).
TRomaneio GeraRomaneioSafeTrace(qint64 pedido, qint64 romaneio);
void PreencheRomaneioSafeTrace(TRomaneio &documento, qint64 pedido, qint64 romaneio);

// The XML text: declaration and the bare "pedidos" (load list) or "pedido" (order) element.
QString SerializaXMLSafeTrace(const TRomaneio &documento);
QString SerializaXMLSafeTrace(const TPedido &pedido);

// Stores the load list's document and each order's own.
void GravaXMLSafeTrace(const TRomaneio &documento, qint64 romaneio);
// Sends the stored document of the order; the service's answer.
QString EnviaXMLSafeTrace(const QString &url, const QString &usuario, const QString &senha, qint64 pedido,
                          qint64 romaneio);
// One document through the installed client.
QString ChamaDLLSafeTrace(const QString &url, const QString &xml, const QString &usuario, const QString &senha);

void MarcaEnviadoSafeTrace(const QString &situacao, qint64 romaneio);
void MarcaSituacaoSafeTrace(const QString &situacao, qint64 romaneio);
// Queues the failure e-mail in its own transaction; a failure of its own shows a message box.
void NotificaFalhaSafeTrace(const QString &destinatario, const QString &texto, int empresa, qint64 idAutoTexto,
                            qint64 romaneio);

// Appends a line in `cor` (bold unless black) to a progress log; an empty text gives a blank line.
void AdicionaLogSafeTrace(QTextEdit *log, const QString &texto, TColor cor = clBlack);

}  // namespace safetrace
