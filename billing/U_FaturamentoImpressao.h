#pragma once
// What the billing desk prints for a range of billed load lists besides the duplicatas: the
// boletos of their receivable titles (on the bank's pre-printed form through the layout the bank
// names, or drawn on a laser printer) and the delivery order ("Ordem de Entrega").
#include "BoletoPdf.h"
#include "U_Preview.h"

class TDataSet;

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace faturamento {

// ---- laser boletos -----------------------------------------------------------------------------

// The observation placeholders of a boleto; each replaces every occurrence.
QString SubstituiNumeroNota(const QString &texto, const QString &nota);
QString SubstituiNumeroPedido(const QString &texto, const QString &pedido);
QString SubstituiCodigoClienteAgente(const QString &texto, const QString &cliente, const QString &agente);
// " Conceder Abatimento de R$" + amount + " sobre o Valor do Título" when the amount is above 0,
// else nothing; `encontrou` tells whether the placeholder occurred.
QString SubstituiValorAbatimento(const QString &texto, double valor, bool &encontrou);
QString SubstituiValorMulta(const QString &texto, double valor);

// The portfolio printed on a laser boleto where the bank or the account prints its own; empty: the
// wallet the bank's rules make of the account's code, as the bar code carries it.
QString CarteiraBoleto(int banco, const QString &carteiraImpressao, const QString &metodo, int cobrancaRegistrada,
                       int tipoCobrancaCarteira);

// One title of the laser print, as the desk's query reads it.
struct TituloBoletoLaser {
    qint64 titulo = 0;
    int banco = 0;
    QString nomeBanco, localPagamento, cidade;
    QString carteira, carteiraImpressao;
    int cobrancaRegistrada = 1, tipoCobrancaCarteira = 0;
    QString numeroTitulo, nossoNumero;
    QDate emissao, vencimento, dataDesconto;
    double valor = 0, valorDesconto = 0, moraDiaria = 0, multa = 0, valorMulta = 0, descontoAbatimento = 0;
    int empresaLocal = 0;
    QString nomeCedente, cnpjCedente, enderecoCedente, aceite, especieBoleto;
    QString agencia, digitoAgencia, conta, digitoConta, codigoCedente, digitoCedente, convenio;
    QString nomeCliente, cnpjCliente, tipoInscricao, endereco, bairro, cep, uf;
    QString bancoCorrespondente;
    QString sacadorAvalista;      // of the correspondent account when there is one, else of the title's
    int imprimeSacadorAvalista = 0;
    QString observacao;  // the account's or the bank's, placeholders not yet replaced
    QString notaSaida, pedido, codigoCliente, codigoAgente, codigoClienteRepresentante;
};

struct RegrasBoletoLaser {
    QString metodoFaturamento;  // CALCULO_FATURAMENTO of the configuration
    QString calculoMora;        // CALCULO_MORA
    bool descontoAbatimento = false;  // DESCONTO_ABATIMENTO_BOLETO = 1
};

// The boleto of one title by the desk's rules (payment place, bank code, portfolio, discount or
// abatement, interest, instructions). Built from nothing for every title: no value of an earlier
// title is carried over.
erp::boleto::TBoletoImpressao MontaBoletoLaser(const TituloBoletoLaser &t, const RegrasBoletoLaser &regras);

// A boleto of the correspondent bank "320" names the title's company as beneficiary: its name,
// CNPJ and address (under METODO_E companies 1 and 2 are read as 3 and 4). Other banks: unchanged.
void DadosCedenteCorrespondente(TituloBoletoLaser &t, const RegrasBoletoLaser &regras);

// The open receivable titles of collection species 'CO' of a list of invoices, for one bank
// (0 = any): the columns the banks' pre-printed boleto layouts and the laser boleto read.
// Parameters: NUMERO_PRIMEIRO_BOLETO, DATA_BASE (date of index-linked values), NOTAS (the
// invoices' keys as an array text "{1,2}"), BANCO.
QString SqlTitulosBoleto();
// One row of that query as the laser boleto takes it (with the correspondent bank's beneficiary).
TituloBoletoLaser TituloBoletoDaLinha(TDataSet &titulos, const RegrasBoletoLaser &regras);
// Refuses (EBoleto, the bank's words) a title whose bank or wallet the boleto rules refuse, as the
// boleto would, before an our-number is drawn for it.
void ConfereCarteiraBoletoLaser(const TituloBoletoLaser &t, const RegrasBoletoLaser &regras);
// Draws the title's our-number in a transaction of its own (kept even when a later title fails)
// and returns it.
QString GeraNossoNumeroTitulo(qint64 titulo);

}  // namespace faturamento
