#pragma once
// The parties of a payment instruction: the favoured party (who receives the money), and for the
// boletos Itaú pays the payer and the drawer. What the paying bank's tab shows of them follows the
// launch code; a new instruction takes them from the payable title (its supplier, or the title's
// own favoured party with its account) and from the title's local company.
#include "ModalidadeTitulo.h"

#include <QString>
#include <QVariant>

namespace pagamento {

// What the payable title tells about the parties.
struct PartesTitulo {
    qint64 codigoFavorecido = 0;     // 0: the title has no favoured party of its own
    QVariant razaoFornecedor, tipoPessoaFornecedor, cgcFornecedor;
    // the title's favoured party and its account
    QVariant razaoFavorecido, tipoPessoaFavorecido, cgcFavorecido, bancoFavorecido, agenciaFavorecido,
        digitoAgenciaFavorecido, contaFavorecido, digitoContaFavorecido;
    // the title's local company (the payer of an Itaú boleto); absent when the title names none
    bool temEmpresaLocal = false;
    QVariant razaoEmpresaLocal, tipoPessoaEmpresaLocal, cgcEmpresaLocal;
};
PartesTitulo LePartesTitulo(qint64 sequencialTitulo);

// Which of the favoured-party controls the paying bank's tab shows: the name, the person type
// with the CPF/CNPJ, and the payer/drawer panel of Itaú's boletos. The state carries over from
// one code to the next: a code named nowhere for the bank leaves it as the previous code left it.
struct PainelFavorecido {
    bool nome = true;
    bool dados = true;
    bool pagador = true;   // Itaú's payer/drawer panel (shown only while Itaú pays)
    bool operator==(const PainelFavorecido &) const = default;
};
void AtualizaPainelFavorecido(PainelFavorecido &estado, int banco, const QString &leiautePagfor,
                              const QString &codigo);

// The parties of the row as the tab leaves them: a new row takes the favoured party from the
// title (its own favoured party with the account when it has one, else the supplier) and loses
// what its tab does not show; when Itaú pays, an empty drawer is the favoured party and an
// empty payer the title's local company. `novo` is a row being inserted.
void AplicaPartesDaModalidade(RegistroModalidade &r, bool novo, const PainelFavorecido &painel, const PartesTitulo &t);

} // namespace pagamento
