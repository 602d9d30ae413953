#pragma once
// The layout versions of the supplier documents and the import form that takes each: the older-layout
// form (NF-e 2.00, CT-e 1.04), the mapping form (NF-e 3.10, CT-e 2.00) and the form of the current
// layouts (NF-e 4.00, CT-e 3.00 and 4.00). All of them read through LeXmlFornecedor and import
// through the same mapping, writer and payables; the form only tells the user which layout family
// the document is of.
#include "LeitorXmlFornecedor.h"

namespace erp::entrada::xml {

enum class FormaImportacaoXml { LeiauteAntigo, Mapeamento, Atual };

// The form for a probed document; raises EXmlFornecedor naming the version for one no form reads.
FormaImportacaoXml FormaDoXml(const IdentificacaoXml &id);

// "NF-e 3.10", "CT-e 1.04": the kind and version as the user reads them.
QString DescricaoLeiaute(const IdentificacaoXml &id);

// The caption of the form: "Importação de XML" (the older layouts), "Importação de XML CTe 2.00 e
// NFe 3.10", "Importação de XML CTe 3.00 e NFe 4.00".
QString NomeFormaImportacao(FormaImportacaoXml forma);

}  // namespace erp::entrada::xml
