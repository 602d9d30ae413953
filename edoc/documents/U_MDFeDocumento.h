#pragma once
// The MDF-e tab's e-mail and DAMDFE. "Reenvia Email" asks the service to mail each authorised or
// cancelled MDF-e again to every invoice address of its parties (the recipients of its CT-e and
// NF-e, those typed on its other documents, and the issuer), one request per address.
// "Imprime" has the service print the DAMDFE of each printable MDF-e on a printer it knows;
// "Preview" downloads the service's PDFs (from the service's own address, and only PDFs), merges
// them and opens the result. An MDF-e is printable when authorised, closed or cancelled, or when
// it was issued in contingency.
#include <QString>

class TF_eDoc;
class TQuery;

namespace edoc {

void reenviarEmailMDFe(TF_eDoc &f);
void verificaSelecaoReenviarEmailMDFe(TQuery *selecao);
void gerenciaReenvioEmailsMDFe(TF_eDoc &f, TQuery *selecao);
void enviarEmailMDFe(TF_eDoc &f, const QString &chave, qint64 id, const QString &numero);
void imprimeMDFe(TF_eDoc &f);
void previewMDFe(TF_eDoc &f);

}  // namespace edoc
