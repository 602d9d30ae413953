#pragma once
// Predominant product and trip postal codes of a load list's transport document: the NCM and GTIN
// shown for the product, the product code check and the postal-code check of the transport tab.
#include <QString>
#include <QVariant>

class TQuery;

namespace romaneio {

// NCM of the product's fiscal classification; empty when the product has none.
QString RetornaNCMProduto(const QString &codigoProduto);

// GTIN of the product for the company, the first found of: the barcode of its material (standard
// other than 'UI'); the smallest EAN of the product that lies in a homologated range of the
// company's GS1 prefixes and has the range's length; the smallest EAN registered for the material
// code. Digits only; empty when none.
QString RetornaGTINProduto(const QString &codigoProduto, int codigoEmpresa);

// Leaving the predominant-product edit, on the load-list row in edit (CODIGO_PRODUTO,
// DESC_PRODUTO, SQ_PRODUTO_PREDOMINANTE): an empty code is left alone; an unknown one is cleared
// and the message returned; a known one fills description and key. ncm/gtin get the labels
// ("-" and empty for an unknown product; untouched for an empty code).
QString ValidaProdutoPredominante(TQuery *romaneio, int codigoEmpresa, QString *ncm, QString *gtin);

// Leaving a postal-code edit (CEP_INICIAL or CEP_FINAL of the row in edit): a value that is not a
// registered postal code is cleared and the message returned; empty when accepted or empty.
QString ValidaCEPRomaneio(TQuery *romaneio, const QString &campo);

// The lookup buttons: the product list (code, description) or the postal-code list (code,
// street); a choice goes into the row and the edit's check runs (its message returned). A
// cancelled lookup changes nothing.
QString PesquisaProdutoPredominante(TQuery *romaneio, int codigoEmpresa, QString *ncm, QString *gtin);
QString PesquisaCEPRomaneio(TQuery *romaneio, const QString &campo);

}  // namespace romaneio
