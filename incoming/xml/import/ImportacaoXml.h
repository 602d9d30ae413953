#pragma once
// Import of a supplier's NF-e 4.00 or CT-e 3.00/4.00 into an incoming invoice of the company, without
// a screen: the import form and the unattended imports drive it in the same order.
//
//   Carrega          reads and checks the document for the company (recipient, issuer, a key not
//                    imported yet) and proposes the payable titles of the document;
//   MapeiaCategoria  fills the mapping rows for the entry category: the company's material, CFOP and
//                    tax situations from what earlier imports taught (DE-PARA), or from the
//                    automatic entry-tax rules when they are in force on the entry date;
//   Importa          writes the invoice, its items, the DE-PARA memory, the supplier's product codes,
//                    the payable titles and the XML itself in one transaction, then closes the new
//                    invoice through the closing of the incoming invoices.
//
// Every refusal is an EImportacaoXml with the message for the user; once the transaction has started,
// any failure rolls everything back and is raised as "Erro ao importar nota N - " + the message.
#include "Currency.h"
#include "AssinaturaXml.h"
#include "LeitorXmlFornecedor.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TDatabase;

namespace erp::entrada::xml {

class EImportacaoXml : public Exception {
public:
    using Exception::Exception;
};

// One row of the mapping grid: a supplier item (or the freight of a CT-e) beside what the company
// takes it as. Amounts and quantities exact.
struct LinhaImportacao {
    int idItem = 0;
    QString produtoDe, descricao, unidadeDe;  // cProd, xProd, uCom (a CT-e: the component's xNome or "FRETE", no unit)
    Currency quantidade, valorUnitario, valor, desconto, frete, despesas, valorLiquido;
    Currency seguro;  // the item's share of the document's insurance (vSeg), a part of its cost as its freight is
    qint64 material = 0;  // the company's material; 0 while not mapped
    QString descricaoMaterial, unidadeMaterial;
    qint64 almoxarifado = 0;
    bool aplicacaoDireta = false;
    qint64 classificacaoFiscal = 0;
    Currency fator = Currency::fromRaw(10000);  // conversion factor from the supplier's unit
    bool agrupar = false;          // "Agrupar Qtde*": its quantity replaces the item's instead of adding
    QString cfopDe, cfopPara, icmsDe, icmsPara, ipiDe, ipiPara, pisCofinsDe, pisCofinsPara;
    Currency aliquotaIcms, reducaoIcms, baseIcms, valorIcms, aliquotaIcmsSt, baseIcmsSt, valorIcmsSt;
    Currency aliquotaIpi, baseIpi, valorIpi, aliquotaPis, basePis, valorPis, aliquotaCofins, baseCofins, valorCofins;
    int formatoStRetido = 0;  // 0 none, 1 "ICMS Retido por ST"
    Currency baseStRetido, aliquotaStRetido, valorStRetido;
    Currency valorDesonerado;          // the item's relieved ICMS (vICMSDeson)
    Currency valorImpostoImportacao;   // its import tax (II/vII)
    qint64 regraIcms = 0, regraIpi = 0, regraPisCofins = 0;  // entry-tax rules taken (automatic mode)
    QString notaRemessa;           // the company's storage remittance this row returns ("Nota Remessa")
    qint64 sequencialNotaSaida = 0;  // its key
    int quantidadeCaixa = 0;       // boxes or pieces typed ("Qtde Cx/Pç"); 0 when none
    std::optional<Currency> quantidadeEstoque;  // the quantity in the material's unit as typed (a return, a complement)

    // Quantity in the material's unit: as typed, else the supplier's quantity times the factor, to
    // three decimals (a half to the even thousandth).
    Currency QuantidadeConvertida() const;
};

// A payable title of the import.
struct TituloImportacao {
    QString duplicata;  // the document's nDup (shown); the title is numbered at writing
    QDate vencimento;
    Currency valor;
    bool aprovado = false;
    qint64 adiantamento = 0;  // an open advance title of the supplier settled by this invoice
    qint64 fornecedor = 0;    // the title's supplier; 0: the invoice's
};

// An open advance (or contract) title of the supplier that the invoice may settle.
struct AdiantamentoImportacao {
    qint64 titulo = 0;
    QString numero;
    QDate vencimento;
    Currency aberto;  // its value less what invoices have already settled of it
    bool aprovado = false;
    bool liquidado = false;  // the advance was paid (its settlement date is set)
    QDate emissao;
    QString origem;   // "Adiantamento" or "Contrato"
};

// A charge of the financial distribution: the ledger account (erp_fis.conta_contabil.conta) and cost
// object a part of a material's value goes to.
struct DistribuicaoImportacao {
    int idItem = 0;  // the mapping row it came from
    qint64 material = 0;
    qint64 almoxarifado = 0;
    qint64 conta = 0;
    qint64 objetoCusto = 0;  // 0: none
    Currency valor;
};

// A document a CT-e refers to (an NF-e it carried, a CT-e it complements) and the company's
// incoming invoice of its key, if any.
struct DocumentoReferenciadoXml {
    QString chave;
    QString especie, modelo, serie, numero;  // the invoice's, else what the key tells ("NFe"/"CTe")
    QString dataEmissao, valor;              // the invoice's (dd/mm/yyyy, "0.00"), else empty
    qint64 nota = 0;                         // the incoming invoice; 0 when none
    bool fechada = false;                    // that invoice is closed
    bool daEmpresa = false;                  // an NF-e the company itself issued (its own sale, not looked for)
    // What the import demands before it writes: the incoming invoice there and closed.
    bool Pendente() const { return !daEmpresa && (nota == 0 || !fechada); }
};

class TImportacaoXml {
public:
    explicit TImportacaoXml(TDatabase *database);

    // Reads the document for company `empresa`. Refused: what the reader refuses, a recipient that
    // is not the company (of a CT-e: a taker of the service that is not the company), a key whose
    // check digit or parts disagree with the document, a document not authorised (cancelled or
    // denied by its protocol, or cancelled by an event read from a file of its own, or without a
    // protocol bound to it where the tax authority's answer for its key is not "authorised"), an
    // issuer without a business partner ("Entidade não cadastrada"), an access key already imported
    // for the company or the same issuer's model, series and number under another key, and a
    // document whose digital signature does not verify, unless the company has chosen to accept
    // such documents (AssinaturaAceita then says so). Proposes the titles of the document's
    // duplicates.
    void Carrega(const QByteArray &xml, int empresa);
    // The same for a document already parsed (the folder import's probe): not parsed again.
    void Carrega(const ArvoreXml &arvore, int empresa);

    // Fills Linhas for `categoria`; the automatic entry-tax rules decide when in force on `entrada`.
    // A missing rule raises its message; nothing is written.
    void MapeiaCategoria(int categoria, const QDate &entrada);

    // The rows mapped in manual mode, the entry date since changed to one under the automatic
    // rules: each row takes the rules' codes and ids as the mapping would have given them (the
    // document's amounts and charged rates kept) and the import becomes automatic. A missing rule
    // raises its message and changes nothing.
    void AplicaRegrasAutomaticas(const QDate &entrada);

    // Another category confirmed after the rows were mapped: the rows stay as mapped, the
    // category and what hangs on it follow the new one (a CT-e's titles: the carrier's instalment
    // rules of that category, else the document's own). Raises "Categoria de entrada não
    // cadastrada" for a code without category, and then changes nothing.
    void TrocaCategoria(int categoria);

    // Takes the advance title `titulo` (one of Adiantamentos) into the titles: the smaller of its
    // open value and what the document still owes, taken once off the document's instalments in
    // their due-date order (an instalment taken to zero is dropped), so that the titles still add
    // up to the document's total.
    void UsaAdiantamento(qint64 titulo);

    // The automatic charges of the financial distribution, before the import checks it: from the
    // linked purchase orders for each direct-application row (only while no charge was typed) and
    // the freight of a freight category (`notaReferenciada`: the invoice of the referenced document
    // whose accounts it takes). Answers what was added.
    QList<DistribuicaoImportacao> DistribuiCustos(qint64 notaReferenciada = 0);

    // Writes the import (entry date, emission date from the document unless given) and closes the
    // new invoice; answers its key. Fechada/ErroFechamento tell how the closing went.
    qint64 Importa(const QDate &entrada, QDate emissao = {});

    // The documents the loaded CT-e refers to, in its order (none for an NF-e).
    QList<DocumentoReferenciadoXml> DocumentosReferenciados() const;

    const XmlFornecedor &Documento() const { return m_doc; }
    const CabecalhoXml &Cabecalho() const { return m_cab; }
    QList<QString> Divergencias() const { return DivergenciasTotais(m_doc); }

    int Empresa = 0;
    int Categoria = 0;
    bool Automatico = false;    // the rows came from the entry-tax rules
    qint64 Fornecedor = 0;      // the issuer's supplier
    qint64 IdEntidade = 0;
    QString NomeEmitente, UfEmitente, UfEmpresa;
    int Natureza = 0, Enquadramento = 0;
    QList<LinhaImportacao> Linhas;
    QList<TituloImportacao> Titulos;
    QList<AdiantamentoImportacao> Adiantamentos;  // open advances of the supplier, found by Carrega
    QList<DistribuicaoImportacao> Distribuicao;
    QByteArray Xml;
    QString CnpjEmpresa;
    AssinaturaXml Assinatura;   // the document's digital signature, checked by Carrega
    bool AssinaturaAceita = false;  // it does not verify and the company accepts such documents
    // The document's authorisation: confirmed when the tax authority's key query answered it
    // authorised with this very document's digest; otherwise taken from the file's protocol, which
    // AvisoAutorizacao then says (the company asks no key query).
    bool AutorizacaoConferida = false;
    QString AvisoAutorizacao;
    // A cancellation of the key recorded from a file of its own and not confirmed by the authority:
    // the invoice is written and left open for the clerk, never closed by the import. Empty when none.
    QString CancelamentoNaoConferido;
    // A CT-e whose components do not add up to its service (TotaisEmConferencia): both figures of
    // each disagreement; the invoice is written and held open, never closed by the import. Empty
    // when none.
    QString TotaisEmAberto;
    // The company keeps a folder of trusted certificate authorities, which the signer's certificate
    // was checked against.
    bool CadeiaConfigurada = false;
    // Nothing but the file itself vouches for the document (neither the key query confirmed it nor
    // the signer's chain was checked against the company's trusted authorities): the invoice's
    // payables are written held from approval and payment under RetencaoAutorizacao, no instalment
    // approved on its own, until a person confirms the authorisation.
    bool RetidaAprovacao() const { return !AutorizacaoConferida && !Assinatura.cadeiaConferida; }

    // Documents linked to the invoice, as the category asks: purchase orders ("ano/numero"), animal
    // purchase orders, return occurrence reports, the expense contract and its instalment's due date.
    QStringList OrdensCompra;
    QList<qint64> OrdensCompraAnimais;
    QList<qint64> Boletins;
    qint64 Contrato = 0;
    QDate VencimentoParcela;

    // Asked before writing when a title's supplier is not the invoice's; no answer (or none asked
    // for, as in an unattended import) refuses the import.
    std::function<bool(const QString &)> Confirma;

    bool Fechada = false;       // the closing after the commit went through
    QString ErroFechamento;     // its message when it did not

    // Test seam: called with the name of each write inside the transaction; throwing fails it there.
    std::function<void(const QString &)> AntesDaEtapa;

private:
    // The entry-tax rules of one row for the category on the entry date (a missing one raises its message).
    void AplicaRegras(LinhaImportacao &l, int categoria, const QString &descricaoCategoria, const QDate &entrada);
    void etapa(const QString &nome) const;
    QString especie() const;      // "NFe", "CTe" or "NF", as the invoice stores it
    void ConfereAutorizacao();
    qint64 grava(const QDate &entrada, const QDate &emissao);
    qint64 notaReferenciadaFrete() const;
    TDatabase *m_db;
    XmlFornecedor m_doc;
    CabecalhoXml m_cab;
    QList<TituloImportacao> m_titulosDocumento;  // the titles the document itself gives
};

// The direction of an own CFOP against the document: an NF-e's CFOP beginning with 5 asks for an
// entry CFOP beginning with 1 (within the state), 6 for 2 (other state), 7 for 3 (export); a CT-e's
// for 1 when the issuer's state is the company's, else 2 (unless the category may carry between
// states for the company's state: `excecaoUf`). Raises `numero` + " - O CFOP informado " ... .
void ValidaCfopOperacao(TipoXml tipo, const QString &numero, const QString &cfopDe, const QString &cfopPara,
                        const QString &ufEmitente, const QString &ufEmpresa, bool excecaoUf = false);

// The material rule of a mapping row whose material is set: its name, stock and entry units (the
// supplier's unit when it is a conversion unit of the material), the conversion factor of that
// unit, its store (the material's own when it belongs to the company, else the lowest store of the
// company that keeps it) and its direct application. Raises "Material não existe ou está
// bloqueado!" (the row's material cleared) for a code without material.
void AplicaMaterial(TDatabase *database, int empresa, LinhaImportacao &linha);

// The certificate authorities company `empresa` trusts for its suppliers' signatures (the folder of
// erp_mat.nota_entrada_parametros.pasta_certificados_confiaveis); not configured without one.
CertificadosConfiaveis CertificadosConfiaveisDaEmpresa(TDatabase *database, int empresa);

// The reason an imported invoice's payables are held (erp_mat.nota_entrada.retencao_pagamento).
inline constexpr const char *RetencaoAutorizacao = "autorização não conferida";

// Whether company `empresa` has chosen to import documents whose signature does not verify
// (erp_mat.parametro_materiais.recusa_xml_assinatura_invalida = 0); without its parameter it has not.
bool AceitaAssinaturaInvalida(TDatabase *database, int empresa);
// What is said of a document imported although its signature does not verify; empty for a valid one.
QString AvisoAssinatura(const AssinaturaXml &assinatura);

// A cancellation read from a file of its own (RegistraCancelamentoXml): its key, the company's
// invoice of that key (0 when none) and whether it was already closed, and what is said of it.
struct CancelamentoXml {
    QString chave;
    qint64 nota = 0;
    bool fechada = false;
    bool conferido = false;  // the authority's key query confirmed it
    bool novo = false;       // recorded now (false: the key's cancellation was recorded before)
    QString mensagem;
};

// Reads the cancellation event of a parsed file for company `empresa` and records it; the event is
// checked as a document is (its signature and its signer, the event's author, as the company asks,
// its key, and its registration). Where the company asks the key query, the authority must give
// the key as cancelled: the cancellation is then confirmed and the document of its key refused
// wherever it is met. Otherwise the file's registration is all there is: the cancellation is
// recorded as informed, not confirmed, and an invoice of its key is held open (never closed by an
// import) for the clerk to decide. An invoice of the key already imported is named. The event is
// recorded under the key's lock (notaentrada::BloqueiaChaveAcesso), which the key's import holds
// while it writes and closes the invoice: it waits for such an import and then names the invoice
// as that left it. Raises EImportacaoXml (nothing recorded) for an event that is not a registered
// cancellation, does not pass its checks, or that the authority does not confirm.
CancelamentoXml RegistraCancelamentoXml(TDatabase *database, int empresa, const ArvoreXml &arvore);

// The cancellation recorded for the key in the company and confirmed by the authority ("" when
// none): when and which protocol.
QString CancelamentoRegistrado(TDatabase *database, int empresa, const QString &chave);
// A cancellation of the key recorded from a file and not confirmed by the authority (the company
// asks no key query): when and which protocol the file says; "" when none.
QString CancelamentoInformado(TDatabase *database, int empresa, const QString &chave);

// The access key already imported for the company: the incoming invoice's key, 0 when none.
qint64 NotaImportadaDaChave(TDatabase *database, int empresa, const QString &chave);

// An incoming invoice an import of the document of access key `chave` wrote that is open, and why:
// the import stopped between writing and closing it (its mark still on it), its closing failed
// (left with inconsistencies), or it was closed and a clerk reopened it. `nota` 0 when none.
struct NotaImportadaAbertaXml {
    enum Caso { Nenhuma, Interrompida, ComInconsistencias, Reaberta };
    qint64 nota = 0;
    Caso caso = Nenhuma;
};
NotaImportadaAbertaXml NotaImportadaAberta(TDatabase *database, int empresa, const QString &chave);

// Whether another session is importing the document of key `chave` now (writing or closing its
// invoice). When it is not, this session holds the key's import until LiberaImportacao (`livre`).
bool ImportacaoEmAndamento(TDatabase *database, const QString &chave, bool &livre);
void LiberaImportacao(TDatabase *database, const QString &chave);

// An invoice of the company, not cancelled, of the same issuer (business partner `idEntidade`, as
// supplier or client), species, series and number: its key, 0 when none.
qint64 NotaDoMesmoDocumento(TDatabase *database, int empresa, qint64 idEntidade, const QString &especie, const QString &serie,
                            const QString &numero);

}  // namespace erp::entrada::xml
