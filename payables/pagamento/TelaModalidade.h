#pragma once
// What the payment-data form shows for a paying bank and launch code: the page of the bank's tab
// the code belongs to (credit, boleto, tax, vehicle tax, bills and taxes with bar code, PIX) and,
// on a tax code, the tax panels shown with the caption of the exercise field.
#include <QString>

namespace pagamento {

enum class PaginaBanco { Nenhuma, Credito, Boleto, Tributo, Ipva, Contas, Pix };

// The kind of the page a code selects on the paying bank's tab (PaginaDaModalidade of
// FormaLancamento.h); Nenhuma for a code the bank does not list (the form then keeps what it
// shows) and for the banks whose tabs arrange themselves. Bradesco PAG-FOR: account credit and
// DOC/TED are credit pages, the third-party boleto a boleto page, the cheque and DDA none.
PaginaBanco TipoPaginaDaModalidade(int banco, const QString &leiautePagfor, const QString &codigo);

// Kinds of tax panel.
enum PainelTributo : unsigned {
    PnFgts = 1u << 0,
    PnExercicio = 1u << 1,
    PnParcela = 1u << 2,
    PnReceitaBruta = 1u << 3,
    PnOutrasEntidades = 1u << 4,
    PnInscricaoEstadual = 1u << 5,
    PnDividaAtiva = 1u << 6,
    PnTipoServico = 1u << 7,
    PnHonorario = 1u << 8,
    PnCodigoPagamento = 1u << 9,
    PnReferencia = 1u << 10,
    PnTipoDocumento = 1u << 11,
};

struct PaineisTributo {
    bool aplica = false;        // false: the code leaves the tax panels as they are
    unsigned conjunto = 0;      // the panels the rule governs (the others keep their state)
    unsigned mostrados = 0;     // those of the set shown; the rest of the set hidden
    QString legendaExercicio;   // empty: caption unchanged
};

// The tax panels of a code on the paying bank's tab; `fgts` is PAGAMENTO_FGTS = 1.
PaineisTributo PaineisDaModalidade(int banco, const QString &leiautePagfor, const QString &codigo, bool fgts);

} // namespace pagamento
