#pragma once
// Installs, when the billing library loads, the screens that other areas open through a hook:
// the card-transaction history of an order (the order editor's "situação do pagamento").
void RegistraTelasFaturamento();
