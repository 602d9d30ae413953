/*
 * Reads a company's NF-e settings from one of two parameter tables and stops an operation that
 * would go on without a valid environment. ExigeAmbienteNFe calls LeAmbienteNFe first and shows
 * the text of MensagemAmbienteNFeAusente only when the check fails. LeAmbienteNFe on its own
 * neither warns nor stops.
 */
#include "U_AmbienteNFe.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "TQuery.h"

AmbienteNFe LeAmbienteNFe(qint64 empresa, OrigemAmbienteNFe origem)
{
    TQuery q;
    // Both queries return the same three column names, so the reads below serve either table. The
    // coalesce calls turn a null column into 0, which Informado() treats as not set.
    if (origem == OrigemAmbienteNFe::ParametrosVendas)
        q.SQL.SetText(QStringLiteral("SELECT coalesce(utiliza_nfe, 0) AS utiliza_nfe, coalesce(identificacao_ambiente_nfe, 0) AS ambiente,"
                                     "       coalesce(tipo_emissor, 0) AS tipo_emissor"
                                     "  FROM erp_ven.parametros WHERE codigo_empresa = :EMPRESA"));
    else
        q.SQL.SetText(QStringLiteral("SELECT 1 AS utiliza_nfe, coalesce(identificacao_ambiente_nfe, 0) AS ambiente, 0 AS tipo_emissor"
                                     "  FROM erp_nfe.parametros WHERE codigo_empresa = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresa);
    q.Open();
    AmbienteNFe a;
    if (q.IsEmpty())
        return a;
    a.utilizaNFe = q.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger();
    a.ambiente = q.FieldByName(QStringLiteral("AMBIENTE"))->AsInteger();
    a.tipoEmissor = q.FieldByName(QStringLiteral("TIPO_EMISSOR"))->AsInteger();
    return a;
}

QString MensagemAmbienteNFeAusente(qint64 empresa, OrigemAmbienteNFe origem, bool interrompe)
{
    QString texto = QString::fromUtf8("A empresa %1 utiliza NF-e, mas o ambiente da NF-e (1 produção, 2 homologação) não está "
                                      "informado nos %2 (identificação do ambiente).")
                        .arg(empresa)
                        .arg(origem == OrigemAmbienteNFe::ParametrosVendas ? QStringLiteral("parâmetros de vendas")
                                                                           : QStringLiteral("parâmetros da NF-e"));
    if (interrompe)
        texto += QString::fromUtf8(" Nenhuma nota foi impressa nem enviada ao emissor.");
    return texto;
}

AmbienteNFe ExigeAmbienteNFe(qint64 empresa, OrigemAmbienteNFe origem)
{
    const AmbienteNFe a = LeAmbienteNFe(empresa, origem);
    // With ParametrosNFe an existing row gives utilizaNFe 1, so ambiente 0 stops here; a company
    // without a row has utilizaNFe 0 and passes.
    if (a.utilizaNFe == 1 && !a.Informado()) {
        MessageDlg(MensagemAmbienteNFeAusente(empresa, origem), mtWarning, {mbOK});
        Abort();
    }
    return a;
}
