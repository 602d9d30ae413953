#pragma once
// The payment-modality row of a payable title (erp_fin.titulo_pagar_modalidade): what the
// payment-data screen edits and the remittance writers read. Columns are held by upper-case
// name; only columns in the fixed list are ever read or written, every value is bound.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace pagamento {

inline const QString MsgSemDireitoBancoFornecedor =
    QStringLiteral("Você não tem permissão para alterar os dados bancários do fornecedor!");

// Every stored column of the row but its key.
const QStringList &ColunasModalidade();

class RegistroModalidade {
public:
    qint64 id = 0;                 // 0 until stored
    qint64 sequencialTitulo = 0;

    QVariant valor(const QString &coluna) const { return m_valores.value(coluna.toUpper()); }
    // Sets a column (upper-case name from ColunasModalidade; anything else is refused with an
    // EConvertError). An empty text is stored as NULL.
    void define(const QString &coluna, const QVariant &valor);
    void defineVarios(const QHash<QString, QVariant> &valores);
    const QHash<QString, QVariant> &valores() const { return m_valores; }

private:
    QHash<QString, QVariant> m_valores;
};

// The totals of a title's payment instructions: everything instructed, what came back paid ("O")
// or rejected ("R") by the bank, what a settlement refers to. All 0 for a title without rows.
struct TotaisModalidade {
    double lancado = 0, liquidado = 0, rejeitado = 0, baixada = 0;
    double total() const { return lancado - rejeitado; }
    // What the instructions still stand for: rejected ones may be instructed again and settled
    // ones are already paid.
    double emAberto() const { return total() - baixada; }
};
TotaisModalidade TotaisDaModalidade(qint64 sequencialTitulo);

// A new row of the title for a paying bank: the currency index 1, contributor type 2, the supplier's bank
// account from the supplier register (the title's supplier), account type "2" when the supplier's
// is "2" (else "1"), and as its value what the instructions do not yet cover of the title's
// updated value.
RegistroModalidade NovaModalidade(qint64 sequencialTitulo, int bancoPagador);
// The newest stored row of the title for a paying bank; id 0 when there is none.
RegistroModalidade CarregaModalidade(qint64 sequencialTitulo, int bancoPagador);
// A stored row by its key; id 0 when there is none.
RegistroModalidade CarregaModalidadePorChave(qint64 idModalidade);
// The row came back rejected by the bank (its electronic-payment item has RETORNO "R"): it keeps
// what it was, and the payment is instructed again in a row of its own.
bool ModalidadeRejeitada(qint64 idModalidade);
// Inserts or updates the row in its own transaction (inside the caller's when one is open).
void GravaModalidade(RegistroModalidade &registro);

// What the checks before saving need of the title and the screen.
struct ContextoModalidade {
    QString leiautePagfor;          // the paying bank's remittance layout ("CNAB 240", ...)
    double valorLiquido = 0;        // the title's net value to pay
    double valor = 0, valorAberto = 0, valorAtualizado = 0;
    double totalOutrasModalidades = 0;   // instructions of the title other than this row
    bool validarCnpjCpf = false;    // the configuration asks the favoured party's CPF/CNPJ to be checked
};
// The title's values and the other instructions, read from the database.
ContextoModalidade ContextoDaModalidade(const RegistroModalidade &registro);

// The checks of a row before it is saved, in order; the first refusal is returned (empty when
// the row may be saved). Normalisations they make (account type of a PIX transfer, Bradesco
// agency/account digits, a Santander bar code left from another modality) stay in the row.
QString VerificaModalidade(RegistroModalidade &registro, const ContextoModalidade &contexto);
// What the bank's file takes in the PIX QR code field (79 characters at Bradesco, 77 at Itaú): a
// text that does not fit gets the message telling the clerk what to type; empty when it fits.
QString VerificaQrCodePix(int banco, const QString &qrcode);

// The person type a document number stands for: "J" for the 14 digits of a CNPJ, "F" for the 11
// of a CPF (punctuation ignored); `semDocumento` for anything else.
QString TipoPessoaDoDocumento(const QVariant &documento, const QString &semDocumento = QStringLiteral("F"));

// The favoured party's CPF (person type other than "J") or CNPJ check digits, when the
// configuration asks for it and the row names a favoured party or a document; empty when valid.
QString ValidaFavorecido(const RegistroModalidade &registro, bool validarCnpjCpf);

// Writes the row's bank account (or, for a PIX transfer of Itaú, Bradesco, Banrisul or Sofisa,
// its PIX key type and key) into the title's supplier register. Only for a user whose employee
// row carries the right; the old and new values go to the audit log in the same transaction.
// Returns the refusal message, empty when written.
QString AtualizaBancoFornecedor(const RegistroModalidade &registro);

} // namespace pagamento
