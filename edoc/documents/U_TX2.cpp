#include "U_TX2.h"

#include "CodificaURL.h"
#include "TDataSet.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Texto.h"

namespace edoc {

void gerarTags(QStringList &lista, const TDataSet &query)
{
    const int n = query.FieldCount();
    if (n < 2)
        return;
    for (int i = 0; i < n - 1; ++i) {
        const TField *campo = query.Fields[i];
        if (campo->IsNull())
            continue;
        lista << campo->FieldName() + QLatin1Char('=') + JuntaLinhas(campo->AsString()).trimmed();
    }
}

qint64 gerarNumeroLote(QStringList &lote)
{
    const qint64 numero = ProximoSequencial(QStringLiteral("erp_nfe.sq_numero_lote"));
    lote << QStringLiteral("NumLote=") + QString::number(numero);
    return numero;
}

QString TextoTX2(const QStringList &linhas)
{
    return linhas.join(QStringLiteral("\r\n"));
}

QString CampoArquivo(const QStringList &linhas)
{
    return QStringLiteral("arquivo=") + CodificaURL(TextoTX2(linhas));
}

}  // namespace edoc
