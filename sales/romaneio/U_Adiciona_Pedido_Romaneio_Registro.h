#pragma once
// Installs the add-order screens (TF_AdicionaPedidoRomaneio and its loading-order variant) as the
// order list's "Gerar Romaneio". The billing library calls it once when it loads.
void RegistraAdicionaPedidoRomaneio();
