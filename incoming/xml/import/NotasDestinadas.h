#pragma once
// The NF-e and CT-e of other issuers addressed to the company (erp_fis.mde_consultaretorno): their
// download, the recipient's manifestation and the DANFE of an access key, through the
// electronic-document service of the company (erp_nfe.parametros; its user and password travel only
// in the service's identification and are never written to a log line). Each action answers the
// lines of the incoming-invoice list's result log.
#include "UiTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDatabase;

namespace erp::entrada::xml {

struct LinhaLog {
    QString texto;
    TColor cor = clBlack;
    bool operator==(const LinhaLog &) const = default;
};

// "Forçar download do XML no servidor": the XML of each key (1 to 50) asked of the service, kept in
// erp_fis.mde_xmlnfe and the row marked downloaded; a key already exported or marked invalid is not
// asked again.
QList<LinhaLog> BaixaXmlDestinados(TDatabase *database, int empresa, const QStringList &chaves);

// The recipient's events: item 0 "Conhecimento da Operação" ("2"), 1 "Confirmação da Operação"
// ("1"), 2 "Desconhecimento da Operação" ("3"), 3 "Operação não realizada" ("4"), 4 "Desacordo"
// (a CT-e's, "1"); `tipo` "NFE" or "CTE". Each key's event is kept in erp_nfe.historico_manifesto
// with the service's answer.
QList<LinhaLog> ManifestaDestinatario(TDatabase *database, int empresa, const QStringList &chaves, int evento,
                                      const QString &justificativa, const QString &tipo);
// The event code that an item of the manifestation dialog sends.
QString CodigoEventoManifesto(int item);

// An error answer of the service ("EXCEPTION" in its text) raised: a document the service does
// not hold with the steps the user can take, any other with its text after the second delimiter.
// Any other text passes.
void VerificaErroRetorno(const QString &texto, const QString &delimitador);

// The XML of the NF-e whose access key the user typed, asked of the company's service (not only
// the keys it listed as addressed to the company): every "|" removed, an error answer raised. A key
// that is not 44 digits is refused ("Informe uma chave válida! Por favor Verifique!") before anything
// is asked.
QString XmlNFeDaChave(int empresa, const QString &chave);

// "Fazer carga do XML manualmente": a supplier's XML file handed to the company's service, which
// then lists and holds it as a document addressed to the company; the log lines of the attempt.
QList<LinhaLog> CarregaXmlNoServico(int empresa, const QByteArray &xml);

// The DANFE of an access key: its address asked of the service, the PDF downloaded from the
// service's own origin only and checked, written to a private temporary folder; its path.
QString DanfeDaChave(TDatabase *database, int empresa, const QString &chave);

}  // namespace erp::entrada::xml
