#pragma once
// Business checks shared by several subsystems: boleto printing releases, order categories, NF-e
// access keys, CNPJ, weighings of load lists, the CT-e right and a few lookups that wrap database
// functions. Each routine that reads the database runs its own query on "Data_Base"; database
// errors reach the caller. Messages to the user go through the dialog service.
#include <QString>
#include <QtGlobal>

#include "DateTime.h"

// True when erp_fin.homologacao_boleto has a row for the collection species and the account
// (whatever its homologado flag: an account in homologation prints its test boletos). Otherwise
// False and, when `mostraMensagem`, the warning ".:: Advertência ::." "ATENÇÃO: Não está
// homologada a impressão de boleto para a conta <conta>, espécie de cobrança <00000>  e não será
// possível a emissão do boleto, por favor, contacte o administrador do sistema!".
bool BoletoHomologado(const QString &conta, bool mostraMensagem, qint64 idEspecieCobranca,
                      qint64 sequencialContaCorrente);

// Whether the boleto of a receivable title may be printed: its account (correspondent account,
// else the title's, else the bank's default) is homologated for its species, and the NF-e of its
// invoice, when there is one, is authorised or was issued in contingency. A title that is not
// found answers False without a message; the other refusals show their warning.
bool TituloLiberadoImpressaoBoleto(qint64 sequencialTituloReceber);

// TituloLiberadoImpressaoBoleto for the first title (smallest id) of each collection species and
// account among the receivable titles of the outgoing invoice. True when every group passes;
// each failing group shows its own message.
bool NotaLiberadaImpressaoBoletos(qint64 sequencialNotaSaida);

// Category 0 is active. Otherwise "Categoria não cadastrada!" (warning) or "Atenção! Esta
// categoria está desativada!" (error), titled "Atenção", and False.
bool CategoriaPedidoAtiva(qint64 categoria);

// Checks a typed NF-e access key (44 digits: state 1-2, year 3-4, month 5-6, CNPJ/CPF 7-20,
// model 21-22, series 23-25, number 26-34, issue form and code 35-43, check digit 44) against the
// invoice typed with it. Empty when it agrees; otherwise the messages, each ending in "\r\n":
//   - "Chave de Acesso deve possuir 44 dígitos" (any other length), alone;
//   - "Chave de Acesso Inválida!" (wrong check digit), alone;
//   - with an empty `cnpjCpf` nothing else is checked;
//   - else "Divergencia entre Chave de Acesso e Informação Digitada na Nota: " + "\r\n", then
//     "   Estado inválido", "   Mês Inválido", "   Ano Inválido", "   CNPJ/CPF inválido",
//     "   Modelo inválido", "   Série inválida", "   Número inválido" (those that apply, in this
//     order, each + "\r\n"), then "Por Favor Corrija a Informação e Tente Novamente!".
// The CNPJ/CPF of the key (padded documents compared, zeros on the left to 14) may be the issuer's
// or the alternative one; series 890 to 899 (the tax authority's own) are not checked for it.
// Raises EConvertError when a position read as a number holds anything else.
QString ValidaChaveAcesso(const QString &chave, int uf, const QString &cnpjCpf,
                          TDateTime dataEmissao, int modelo, int serie, int numero,
                          const QString &cnpjCpfAlternativo);

// True when erp_mat.cnpj does not answer "N" for the text and the text is not the empty mask
// "99.999.999/9999-99".
bool CNPJValido(const QString &cnpj);

// Whether a weighing may be linked to a load list: `mensagens` comes back empty when it may, else
// holds the reasons (each followed by "\r\n" except the category one): not registered; created
// before the day three days ago; cancelled; already linked to another load list (when the
// company does not allow several; no further checks then); no tare; category not offered at the
// shipping close.
void ValidaPesagem(QString &mensagens, qint64 sequencialRomaneio, qint64 idPesagem);

// Stops the caller's operation (silent abort, after a warning) unless the database user may
// manifest a CT-e (erp_rh.funcionario.cte_permitir_faturar other than 0; a user without a staff
// row may not).
void VerificaPermissaoCTe();

// The region (codigo_regiao_uf of erp_mat.estado) of the client's state; empty when the client
// has no state or the state no region.
QString RegiaoUFCliente(qint64 codigoCliente);

// erp_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar: 0 when the due date is not released.
int VerificaLiberacaoVencimento(qint64 empresa, qint64 fornecedor, const QString &numeroTitulo,
                                const QString &usuario, TDateTime dataVencimento);

// The receivable title number as erp_fin.pkg_titulo_receber.formatanumerotituloreceber makes it;
// empty when erp.config_erp has no row.
QString FormataNumeroTitulo(const QString &numero, const QString &separador,
                            const QString &formato, qint64 empresa, int parcela);

// The whole part of the amount, plus one when the fraction is 0.5 or more; a negative amount is
// cut toward zero (-2.5 and -2.7 give -2).
qint64 ArredondaMoeda(double valor);
