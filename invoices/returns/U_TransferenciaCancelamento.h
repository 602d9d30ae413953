#pragma once
// The electronic-document console's invoice cancellation moves the shipped boxes of the
// cancelled invoice's order to the order replacing it, and back, through the transfer screen
// TF_ExportacaoProdutosExpedidos. Installed by the billing library when it loads (the finance
// library has no console).
namespace devolucao {

void InstalaTransferenciaCancelamento();

}  // namespace devolucao
