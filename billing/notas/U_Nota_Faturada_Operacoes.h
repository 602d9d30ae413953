#pragma once
// What the invoiced-notes panel does to the database, each in one transaction on "Data_Base"
// (a savepoint when the caller already has one open): cancelling, deleting and undoing the
// billing of outgoing invoices, releasing printed invoices for a new print, the weighings of an
// invoice item and the invoice's net weight. Any failure rolls everything back and reaches the
// caller; the rows are then exactly as before. None of them touches an invoice whose NF-e is
// authorised or was sent and awaits its answer: the action is refused with the reason.
#include <QList>
#include <QString>

class TQuery;

namespace notas {

// Why the invoice may not be changed, in the words shown to the clerk (its NF-e is authorised, or
// was sent and awaits its answer); empty when it may, and for an invoice not yet saved.
QString NFeImpedeAlteracao(qint64 sequencialNotaSaida);
// The screens' guard: shows that reason as a warning and aborts silently (EAbort), when there is one.
void AvisaNFeImpedeAlteracao(qint64 sequencialNotaSaida);
// The same guard over the invoices an undo of the order's billing deletes.
void AvisaNFeImpedeDesfazer(qint64 sequencialRomaneio, qint64 sequencialPedido);

// 'FRIG' and 'SOAP' companies follow the meat-packing rules.
bool RamoFrigorifico(const QString &ramo);

// The load list an action works on: the billing desk's current row.
struct Romaneio {
    qint64 sequencial = 0;
    int marchant = 0;
    QString distribuir;
    // Distributes to marchant clients (marchant > 0 or distribuir 'C').
    bool Distribui() const { return marchant > 0 || distribuir == QLatin1String("C"); }
};

struct Cancelamento {
    qint64 sequencialNotaSaida = 0;
    qint64 sequencialPedido = 0;
    QString motivo;            // stored as observacoes_livros_fiscais
    bool reimprimir = false;   // "Gerar uma nova nota para re-impressão"
    QString ramo;              // branch of the invoice's company
    QString calculoFaturamento;
    bool romaneioDistribui = false;
};
// Cancels a printed invoice: the reason; for 'FRIG', 'SOAP', 'AGRI' or METODO_B the package's
// cancellation and (unless re-printing) the release of the batches distributed to its items;
// then the order is cancelled when no live invoice is left (always, in the plain path on a
// load list that does not distribute).
void CancelaNotaSaida(const Cancelamento &c);

// Deletes a generated invoice; for 'FRIG' and 'SOAP' also its load-list items and its receivable
// titles (with their links), and on a distributing load list the batches of its items are freed.
void ExcluiNotaSaida(qint64 sequencialNotaSaida, const QString &ramo, const Romaneio &romaneio);

// ERP_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO for the order on the load list.
void DesfazFaturamento(qint64 sequencialRomaneio, qint64 sequencialPedido);

// Printed invoices back to 'G' with their numbers moved up by 1000 (key list 0 refilled).
void LiberaNotas(const QList<qint64> &notas);

// The invoice's net weight from its stored weighings (erp_ven.pkg_nota_saida.calcula_peso_b).
void RecalculaPesoLiquido(qint64 sequencialNotaSaida);

// A weighing of an item written at once, and the invoice's net weight recomputed from what is
// stored. idPesagem 0: a new weighing (its key drawn); returns its key.
qint64 GravaPesagem(qint64 idItemSaidaProduto, qint64 idPesagem, double peso, qint64 idLote = 0, int numeroCaixa = 0);
void ExcluiPesagem(qint64 idPesagem);

// Line value of an item as the item form computes it: weight (for 'FRIG' weight items) or
// quantity × unit price less the discount percent, rounded to cents, ties to even.
double ValorTotalItem(bool frigorifico, bool porPeso, double quantidade, double peso, double valorUnitario,
                      double desconto);

// The weighing check of an item: empty when the stored weighings agree with the quantity
// (count against the quantity rounded for unit items, the sum with three decimals for weight
// items; an item without weighings passes); otherwise the error message.
QString VerificaPesagens(qint64 idItemSaidaProduto, bool porUnidade, double quantidade);

// ERP_VEN.PKG_NOTA_SAIDA.GERA_TITULO: the receivable titles of an invoice, in one transaction.
void GeraTitulos(qint64 sequencialNotaSaida, int codigoRepresentante, int idEspecieCobranca, int sequencialCondicaoPagamento);

// ERP_VEN.PKG_NOTA_SAIDA.TRIBUTACAO: the tax lines of an invoice computed again, in one transaction.
void Tributacao(qint64 sequencialNotaSaida);

// ERP_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO: the agronomic prescriptions of an invoice
// issued under the agronomist's open ART, in one transaction. Returns how many were issued.
int EmiteReceituarios(qint64 idAgronomo, qint64 sequencialNotaSaida);

// Inside the transaction that saves a new invoice (the row of `notas`, in insert state or just
// posted): locks its series for the rest of the transaction and raises when another invoice
// already has its number in that series.
void ConfereNumeroNovaNota(TQuery &notas);

}  // namespace notas
