#include "U_LiberacaoTelaPedido.h"

#include "Dialogs.h"

namespace {
SolicitacaoLiberacaoPreco &atual()
{
    static SolicitacaoLiberacaoPreco s;
    return s;
}
}  // namespace

void DefineSolicitacaoLiberacaoPreco(SolicitacaoLiberacaoPreco solicitacao) { atual() = std::move(solicitacao); }

bool SolicitacaoLiberacaoPrecoDefinida() { return bool(atual()); }

void SolicitaLiberacaoPreco(QObject *owner, const TLiberacaoTelaPedido &item)
{
    if (!atual()) {
        MessageDlg(QString::fromUtf8("Liberação de preço não disponível nesta instalação."), mtInformation, {mbOK});
        return;
    }
    atual()(owner, item);
}
