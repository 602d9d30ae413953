#pragma once
// The rules a paying bank's tab applies on every refresh, whatever the launch code: which fields
// the clerk may edit, which items of the service-type and clearing choices are offered, what the
// PIX page lets the clerk type, the Santander page captions and the Unibanco GPS code list.
#include "TelaModalidade.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pagamento {

// A choice bound to a column of the row (FINALIDADE_DOC, CODIGO_COMPENSACAO): its items with
// their values and whether each is offered for the code.
struct GrupoEscolha {
    QString coluna;
    QString titulo;
    QStringList textos, valores;
    QList<bool> habilitados;
    bool habilitado = true;   // the group as a whole
    bool vazio() const { return textos.isEmpty(); }
};

// The service-type choice (FINALIDADE_DOC) of the page the code shows on the paying bank's tab:
// the credit page's of Banco do Brasil, Bradesco CNAB 240, Itaú and Unibanco, the boleto page's
// of Bradesco CNAB 240 and Itaú. Empty for any other bank or page.
GrupoEscolha TipoServicoDaModalidade(int banco, const QString &leiautePagfor, const QString &codigo);
// Unibanco's clearing choice (CODIGO_COMPENSACAO "5" DOC, "7" TED, "8" special TED) of a credit
// code; empty otherwise.
GrupoEscolha CompensacaoDaModalidade(int banco, const QString &codigo);
// Santander's clearing choice (CODIGO_COMPENSACAO) of a transfer to another bank ("03"): DOC,
// TED CIP, TED STR or either TED; empty for any other bank or code.
GrupoEscolha CompensacaoSantander(int banco, const QString &codigo);
// Bradesco PAG-FOR DOC/TED to an account of the same holder ("D"): the short purpose list
// (FINALIDADE_DOC "1" credit to a current account, "12" judicial deposit).
GrupoEscolha FinalidadeMesmaTitularidade();

// Which account and tax fields the code lets the clerk edit (unset: left as it was).
struct EdicaoCampos {
    std::optional<bool> bancoFornecedor, agencia, conta, referencia;
};
// `favorecidoProprio`: the title has a favoured party of its own.
EdicaoCampos EdicaoDaModalidade(int banco, const QString &leiautePagfor, const QString &codigo, bool favorecidoProprio);

// The PIX page of Bradesco CNAB 240, Itaú and Sofisa: the key (type and key) for a transfer
// "45", the QR code for "47", and the payment type the page selects.
struct EdicaoPix {
    bool aplica = false;
    bool chave = false, qrcode = false;
    QString finalidade;
};
EdicaoPix EdicaoPixDaModalidade(int banco, const QString &leiautePagfor, const QString &codigo);

// Santander: the caption of the page a code shows: the launch form's text (the list's, else the
// row's DESCRICAO_MODALIDADE), prefixed on the tax and vehicle-tax pages. Empty for a code the
// bank does not list.
QString LegendaPaginaSantander(const QString &codigo, const QString &textoLista, const QString &descricao);

// Bradesco PAG-FOR: the caption of the page a launch form shows ("DOC - Documento de Ordem de
// Crédito" for the DOC, "Rastreamento de Titulos (DDA)" for the DDA...). Empty for a code the
// layout does not list.
QString LegendaPaginaPagfor(const QString &codigo);

// The GPS payment codes offered by Unibanco's look-up, ascending: code, description (empty
// where none is kept) and the kind of identifier the code asks for.
struct CodigoGps {
    QString codigo, descricao, tipoDocumento;
};
const QList<CodigoGps> &CodigosGps();

} // namespace pagamento
