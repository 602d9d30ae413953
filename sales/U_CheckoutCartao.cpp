#include "U_CheckoutCartao.h"

#include "Dialogs.h"
#include "Exceptions.h"

const char *const MensagemSemCheckoutCartao =
    "Cliente do Checkout de Cartão não configurado nesta instalação. O link de pagamento não foi gerado.";

namespace {
FabricaCheckoutCartao &fabricaAtual()
{
    static FabricaCheckoutCartao f;
    return f;
}
}  // namespace

void DefineCheckoutCartao(FabricaCheckoutCartao fabrica) { fabricaAtual() = std::move(fabrica); }

bool CheckoutCartaoDisponivel() { return bool(fabricaAtual()); }

QString CriarLinkPagamentoCartao(const QString &idPedido, QString &jsonRetorno)
{
    if (!fabricaAtual())
        return QString::fromUtf8(MensagemSemCheckoutCartao);
    std::unique_ptr<ICheckoutCartao> cliente = fabricaAtual()();
    if (!cliente)
        return QString::fromUtf8(MensagemSemCheckoutCartao);
    return cliente->CriarLinkPagamento(idPedido, jsonRetorno);
}

namespace {
MostraHistoricoTransacao &historicoAtual()
{
    static MostraHistoricoTransacao h;
    return h;
}
}  // namespace

void DefineHistoricoTransacaoPagamento(MostraHistoricoTransacao mostra) { historicoAtual() = std::move(mostra); }

void ShowHistoricoTransacaoPagamento(QObject *owner, double sequencialPedido)
{
    if (!historicoAtual()) {
        MessageDlg(QString::fromUtf8("Histórico das transações de cartão não disponível nesta instalação."),
                   mtInformation, {mbOK});
        return;
    }
    historicoAtual()(owner, sequencialPedido);
}

// A client that does not offer an operation raises, so that a caller never takes it for success.
QString ICheckoutCartao::ConsultarPagamentoIDLink(const QString &, QString &)
{
    throw Exception(QString::fromUtf8(MensagemSemCheckoutCartao));
}

QString ICheckoutCartao::CancelarTransacao(const QString &, QString &)
{
    throw Exception(QString::fromUtf8(MensagemSemCheckoutCartao));
}

QString ICheckoutCartao::ExcluirLinkPagamento(const QString &, QString &)
{
    throw Exception(QString::fromUtf8(MensagemSemCheckoutCartao));
}

std::unique_ptr<ICheckoutCartao> NovoCheckoutCartao()
{
    std::unique_ptr<ICheckoutCartao> cliente = fabricaAtual() ? fabricaAtual()() : nullptr;
    if (!cliente)
        throw Exception(QString::fromUtf8(MensagemSemCheckoutCartao));
    return cliente;
}
