#pragma once
// The rules of a freight bill that the freight screens share, without widgets: the freight
// composition (subtotal, ICMS, total), the numbering of a new bill, the observation text printed
// on the bill, the title data handed to the database and the state changes. Each routine that
// writes runs in one transaction level of "Data_Base" (a savepoint inside a caller's
// transaction): on any error nothing of it stays and the error reaches the caller.
#include "DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace frete {

// --- composition ---
// Freight of `pesoKg` at `valorTonelada` per tonne, rounded once to cents (ties to even).
double SubtotalFrete(double pesoKg, double valorTonelada);
// ICMS of the base at `aliquota` percent, rounded to cents (ties to even).
double IcmsFrete(double base, double aliquota);
struct Composicao {
    double subtotal = 0, secCat = 0, despesas = 0, pedagio = 0, outros = 0, icms = 0;
    bool icmsPagoTomador = false;  // the company's ICMS_PAGO_TOMADOR is not 0
};
// Subtotal plus the four additions.
double BaseCalculo(const Composicao &c);
// The base, plus the ICMS when the service taker pays it.
double TotalPrestacao(const Composicao &c);

// --- numbering ---
// The number of a new bill of the company: the numbering function of the database in the CT-e
// production environment (utilizaCte 1, ambiente 1); in the test environment (ambiente 2) the
// highest number plus 1 of the company (controlaEmpresa 1) or of every company with shared
// numbering (controlaEmpresa 0); otherwise 1.
int NumeroNovoFrete(int empresa, int controlaEmpresa, int utilizaCte, int ambiente);

// --- printed observation ---
// Carriage returns and line feeds become blanks.
QString RemoveChar(const QString &texto);
// The insurance role of RESPONSAVEL_SEGURO (0 or empty "REMETENTE" ... 5 "TOMADOR DO SERVICO";
// any other value "").
QString ResponsavelSeguro(const QVariant &responsavel);
struct DadosObservacao {
    QString observacao, rntrc, seguradora, apolice, averbacao;
    QVariant responsavelSeguro;
};
// The observation printed on the bill: the bill's observation, then RNTRC, insurer, policy and
// endorsement when filled, and the insurance role when there is an insurer; lines joined by one
// blank and trimmed.
QString ObservacaoImpressa(const DadosObservacao &d);
// The seven printed pieces of an observation: 54 characters, then six of 56 (text beyond 390
// characters is not printed).
QStringList PartesObservacao(const QString &texto);

// --- titles ---
// What the title dialog gathered for one bill (the freight-bill list's public fields).
struct DadosTitulo {
    QString objeto_custo, observacao, empenho_pagar;
    TDateTime vencimento_pagar = 0;
    QString objeto_custo_receber, especie_cobranca_receber, observacao_receber, empenho_receber;
    TDateTime vencimento_receber = 0;
};
// How a bill's titles are generated: intra-group freight (coligada), a receivable from an outside
// payer (terceiros) and the installation's switch gerar_titulo_frete_ctrc.
struct RegraTitulo {
    bool coligada = false;
    bool terceiros = false;
    bool gerarTitulo = false;
    // The cargo nature includes the payable side (inclui_titulo_pagar 1).
    bool incluiTituloPagar = true;
    // The dialog is needed: it has a side to show. Intra-group freight without titles asks only
    // for the incoming invoice, which the cargo nature may leave out.
    bool PrecisaDados() const { return gerarTitulo || terceiros || (coligada && incluiTituloPagar); }
    bool LadoPagar() const { return (gerarTitulo || coligada) && !terceiros; }
    bool LadoReceber() const { return (coligada && gerarTitulo) || terceiros; }
};
// Reads the intra-group and outside-payer tests of the bill and the installation's switch.
RegraTitulo RegraTituloFrete(qint64 idFreteCtrc);
// The bill's documents and titles (erp_pec.pkg_frete_ctrc.gera_nota) with the data of each side
// in use, the other side as zeros, the server date and empty texts; when `imprimindo`, the bill
// becomes printed ('I'). Cost objects, collection species and commitments must be whole numbers
// or empty (empty goes as null); another text raises an error naming the field.
void GeraNota(qint64 idFreteCtrc, const DadosTitulo &dados, const RegraTitulo &regra, bool imprimindo);
// Printed bills: for each, its documents and titles and the state 'I', all in one transaction
// (none of them marked when one fails). `dados` and `regras` run parallel to `fretes`.
void MarcaImpressos(const QList<qint64> &fretes, const QList<DadosTitulo> &dados, const QList<RegraTitulo> &regras);
// The same, then the bill released for CT-e issue (LIBERADO 1, SITUACAO_CTE 'D').
void LiberaEmissao(qint64 idFreteCtrc, const DadosTitulo &dados, const RegraTitulo &regra);
// Documents and titles undone, the bill pending again and marked changed; with
// `liberaAlteracao` also taken back from CT-e issue (LIBERADO 0).
void VoltaPendente(qint64 idFreteCtrc, bool liberaAlteracao);
// The bill cancelled with its documents and titles undone.
void CancelaFrete(qint64 idFreteCtrc);

// --- generation from invoices ---
struct GeracaoFrete {
    qint64 sequencialRomaneio = 0;
    qint64 idEntidadeRemetente = 0;
    qint64 idPrecoFrete = 0;
    qint64 idNaturezaCarga = 0;
    int quemPaga = 0;  // 0 "Pago", 1 "A Pagar"
    QString observacao;
    qint64 sequencialTransportadora = 0;
    double considerarPeso = 0;
    double valorFrete = 0;
    double pesoNota = 0;
    int tipoFrete = 1;  // 1 meat, 2 flour, 3 tallow
    QList<qint64> notas;    // key 1: the invoices to serve
    QList<qint64> pedidos;  // key 0 (automatic mode): their orders
};
// Fills the key lists and has the database create the bills, all in one transaction. Returns the
// number of bills created.
int GerarFrete(const GeracaoFrete &g);

}  // namespace frete
