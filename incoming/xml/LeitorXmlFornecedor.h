#pragma once
// Reader of the supplier's XML documents that the incoming invoices import: the NF-e of layouts
// 2.00, 3.10 and 4.00 and the CT-e of layouts 1.04, 2.00, 3.00 and 4.00, read into plain structures
// (an element an older layout does not have gives an empty text). Every value is kept as
// the document's own text (decimal point, no thousands separator; an element the document does
// not have gives an empty text); ValorXml converts an amount into Currency where a caller needs
// the number. The reader checks what it reads: the decimal elements are checked as decimal texts
// (a bad one is an error naming the element and its line), the required elements must be there.
//
// The input is outside data, parsed once into an ArvoreXml (ArvoreXml.h), which refuses what is
// hostile in it before anything of it is read.
//
// Accepted wrappings: the authorised process (nfeProc, cteProc), the bare document (NFe, CTe)
// and an NF-e inside a sending batch (enviNFe); `autorizado` says whether the authorisation
// protocol (protNFe, protCTe) came with it.
#include "ArvoreXml.h"
#include "Currency.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>


namespace erp::entrada::xml {

enum class TipoXml { NFe, CTe };

// What the version probe tells of a document: its kind and the `versao` of infNFe/infCte.
struct IdentificacaoXml {
    TipoXml tipo = TipoXml::NFe;
    QString versao;
    QString chaveAcesso = {};  // the Id of infNFe/infCte without its "NFe"/"CTe" prefix
};

// ICMS group of an NF-e item or of a CT-e. `grupo` is the group's element name ("ICMS20",
// "ICMSSN102", "ICMSOutraUF"); `conhecido` is false for a group this reader does not know (its
// name is kept, its outputs stay empty) so that the import can refuse it instead of taking it
// as untaxed. Each element of the group has its own output.
struct IcmsXml {
    QString grupo;
    bool conhecido = false;
    QString cst;              // orig followed by CST ("0" and "20" give "020"); the CSOSN alone for
                              // the Simples Nacional groups; the CST alone for a CT-e
    QString origem;           // orig
    QString aliquota;         // pICMS (CT-e ICMSOutraUF: pICMSOutraUF)
    QString base;             // vBC (vBCOutraUF)
    QString valor;            // vICMS (vICMSOutraUF)
    QString reducao;          // pRedBC (pRedBCOutraUF)
    QString aliquotaSt;       // pICMSST
    QString baseSt;           // vBCST
    QString valorSt;          // vICMSST
    QString reducaoSt;        // pRedBCST
    QString valorDesonerado;  // vICMSDeson
    QString aliquotaCreditoSn;  // pCredSN
    QString valorCreditoSn;     // vCredICMSSN
    QString baseStRetido;       // vBCSTRet
    QString aliquotaStRetido;   // pST (NF-e), pICMSSTRet (CT-e)
    QString valorStRetido;      // vICMSSTRet
    QString valorCredito;       // vCred (CT-e)
};

// IPI, PIS or COFINS group of an NF-e item: `grupo` is the element found ("IPITrib", "IPINT",
// "PISAliq", "PISNT", "PISOutr", "PISQtde", ...), empty when the item has none of them.
struct TributoXml {
    QString grupo;
    QString cst;
    QString aliquota;  // pIPI, pPIS, pCOFINS
    QString base;      // vBC
    QString valor;     // vIPI, vPIS, vCOFINS
};

struct ItemNFeXml {
    QString numero;  // det/@nItem
    QString codigo, descricao, cfop, unidade;  // cProd, xProd, CFOP, uCom
    QString quantidade, valorUnitario, valorProduto;  // qCom, vUnCom, vProd
    QString valorFrete, valorDesconto, valorOutros;   // vFrete, vDesc, vOutro
    QString valorSeguro;                             // vSeg: the item's share of the insurance
    IcmsXml icms;
    TributoXml ipi, pis, cofins;
    QString valorImpostoImportacao;  // imposto/II/vII
    QString indicadorTotal;          // prod/indTot: "1" the item's vProd makes the total, "0" it does not
    QString tipoOperacaoVeiculo;     // prod/veicProd/tpOp ("2": direct billing of a new vehicle)
    QString valorFcp;                // the ICMS group's vFCP
    QString valorFcpSt;              // the ICMS group's vFCPST
    QString valorFcpStRetido;        // the ICMS group's vFCPSTRet
    QString valorIpiDevolvido;       // impostoDevol/IPI/vIPIDevol
    bool issqn = false;              // a service: imposto/ISSQN present (its vProd is ISSQNtot's, not ICMSTot's)
    QString issqnBase, issqnValor;   // imposto/ISSQN/vBC, vISSQN
};

// cobr/dup of an NF-e and of a CT-e (CT-e: infCTeNorm/cobr/dup).
struct DuplicataXml {
    QString numero;      // nDup
    QString vencimento;  // dVenc as in the document (yyyy-mm-dd)
    QString valor;       // vDup
};

struct TotaisNFeXml {  // total/ICMSTot
    QString vBC, vICMS, vICMSDeson, vFCP, vBCST, vST, vFCPST, vFCPSTRet, vProd, vFrete, vSeg, vDesc, vII, vIPI,
        vIPIDevol, vPIS, vCOFINS, vOutro, vNF;
    QString vServ;  // total/ISSQNtot/vServ
    bool issqnTot = false;                        // total/ISSQNtot present
    QString vBCIss, vIss, vPisServ, vCofinsServ;  // total/ISSQNtot/vBC, vISS, vPIS, vCOFINS
};

struct NFeXml {
    QString id;           // infNFe/@Id as it stands ("NFe" followed by the 44 digits)
    QString chaveAcesso;  // the 44 digits (Id without its "NFe" prefix)
    QString uf, tipoEmissao, codigoNumerico, digito;  // ide/cUF, tpEmis, cNF, cDV: the parts the key repeats
    QString dhEmi;        // ide/dhEmi as it stands (ide/dEmi in layout 2.00)
    QString numero, serie, modelo, naturezaOperacao;  // ide/nNF, serie, mod, natOp
    QString emitenteDocumento, emitenteNome, emitenteUf;  // emit/CNPJ or emit/CPF, xNome, enderEmit/UF
    QString destinatarioDocumento, destinatarioNome, destinatarioUf;
    TotaisNFeXml totais;
    QString modalidadeFrete;  // transp/modFrete
    QString pesoBruto, pesoLiquido, especieVolumes;  // of the last transp/vol
    QString placa, ufTransportadora;  // transp/veicTransp/placa, transp/transporta/UF
    QString numeroFatura, valorOriginalFatura, valorDescontoFatura, valorLiquidoFatura;  // cobr/fat
    QList<DuplicataXml> duplicatas;
    QList<ItemNFeXml> itens;
};

struct ComponenteCTeXml {  // vPrest/Comp
    QString nome;   // xNome
    QString valor;  // vComp
};

// A paper invoice a CT-e carried (rem/infNF in layout 1.04, infCTeNorm/infDoc/infNF later).
struct NotaPapelXml {
    QString modelo, serie, numero;  // mod, serie, nDoc
    QString dataEmissao;            // dEmi as in the document (yyyy-mm-dd)
    QString valor;                  // vNF
};

struct CTeXml {
    QString id;           // infCte/@Id as it stands
    QString chaveAcesso;  // characters 4 to 47 of a 47-character Id, else the Id whole
    QString uf, tipoEmissao, codigoNumerico, digito;  // ide/cUF, tpEmis, cCT, cDV
    QString dhEmi;
    QString numero, serie, modelo, cfop, naturezaOperacao;  // ide/nCT, serie, mod, CFOP, natOp
    QString municipioInicio, municipioFim, ufInicio, ufFim;  // ide/cMunIni, cMunFim, UFIni, UFFim
    QString tomador;           // ide/toma3/toma (toma03 up to 2.00) or ide/toma4/toma ("0" sender ... "4" another)
    QString tomadorDocumento;  // the payer's CNPJ/CPF (toma4's own, or the party that toma3 names)
    QString emitenteDocumento, emitenteNome, emitenteUf;
    QString remetenteDocumento, expedidorDocumento, recebedorDocumento;
    QString destinatarioDocumento, destinatarioNome;
    QString valorPrestacao, valorReceber;  // vPrest/vTPrest, vRec
    QList<ComponenteCTeXml> componentes;
    IcmsXml icms;  // imp/ICMS
    QString numeroFatura, valorOriginalFatura, valorDescontoFatura, valorLiquidoFatura;  // infCTeNorm/cobr/fat
    QList<DuplicataXml> duplicatas;       // infCTeNorm/cobr/dup
    QList<QString> nfesReferenciadas;     // infCTeNorm/infDoc/infNFe/chave, rem/infNFe/chave (1.04)
    QList<NotaPapelXml> notasPapel;       // rem/infNF, else infCTeNorm/infDoc/infNF
    QList<QString> ctesComplementados;    // infCteComp/chCTe (chave in older layouts)
};

// The tax authority's answer that came with the document: protNFe/infProt or protCTe/infProt.
struct ProtocoloXml {
    bool presente = false;
    QString chave;      // chNFe, chCTe
    QString situacao;   // cStat
    QString motivo;     // xMotivo
    QString numero;     // nProt
    QString digVal;     // digVal: the authority's copy of the digest of the document it authorised
    // digVal is the digest (SHA-1, or SHA-256) of the document's infNFe / infCte as it stands in the
    // file: the protocol is the one given to this very document, not typed beside it.
    bool vinculado = false;
    // Why the protocol's own signature does not verify, when it carries one that does not (the
    // import then takes it as no protocol); empty otherwise.
    QString assinaturaInvalida;
};

struct XmlFornecedor {
    TipoXml tipo = TipoXml::NFe;
    QString versao;        // infNFe/@versao, infCte/@versao
    bool autorizado = false;  // the document came with its authorisation protocol
    ProtocoloXml protocolo;
    bool eventoCancelamento = false;  // a cancellation event (110111) of its key came with it
    // The file's own digests of its infNFe / infCte (base64 SHA-1 and SHA-256, the forms a digVal
    // takes), which the authority's copy of the document must have.
    QString resumoSha1, resumoSha256;
    NFeXml nfe;            // when tipo is NFe
    CTeXml cte;            // when tipo is CTe
};

// What the document's protocol says of it.
enum class SituacaoAutorizacao {
    Autorizado,     // cStat 100 or 150
    Cancelado,      // cStat 101, 151, 155, or a cancellation event of the key came with it
    Denegado,       // cStat 110, 301, 302, 303
    SemProtocolo,   // no protocol: only the tax authority's query can tell
    Outra           // any other answer, or a protocol of another key
};
// An authorisation (cStat 100 or 150 of the document's key) counts only from a protocol bound to the
// document (ProtocoloXml::vinculado); one that is not bound is no protocol: SemProtocolo, as for a
// bare document. Cancelled, denied or another key's answers refuse whether bound or not.
SituacaoAutorizacao SituacaoDoDocumento(const XmlFornecedor &doc);

// The form of an access key, whatever document it names: 44 characters, digits except the first
// twelve of the issuer's CNPJ (positions 7 to 18, which may hold the capital letters of an
// alphanumeric CNPJ), and its check digit (modulo 11, weights 2 to 9 from the right, each
// character's value its code less 48). Empty when the key has that form; otherwise why not, in
// Portuguese. Every place that takes a key typed, stored or received checks it with this.
QString ConfereFormaChaveAcesso(QStringView chave);

// A cancellation (event 110111) the authority distributes as a file of its own: procEventoNFe (the
// issuer's signed evento and the authority's retEvento), procEventoCTe (eventoCTe, retEventoCTe), or
// the evento alone.
struct EventoCancelamentoXml {
    TipoXml tipo = TipoXml::NFe;
    QString id;                     // infEvento/@Id: "ID" + 110111 + the key + nSeqEvento
    QString chave;                  // infEvento/chNFe (chCTe)
    QString autor;                  // infEvento/CNPJ (CPF): who cancels
    QString dataEvento;             // dhEvento
    QString sequencia;              // nSeqEvento
    QString protocoloAutorizacao;   // detEvento/nProt: the authorisation it cancels
    QString justificativa;          // detEvento/xJust
    QString situacaoRegistro, motivoRegistro, protocoloRegistro;  // retEvento/infEvento cStat, xMotivo, nProt
    // The authority's answer registers the event for this key and type (cStat 135, 136 or 155).
    bool registrado = false;
};

// Whether the parsed file is an event rather than a document (root procEventoNFe, procEventoCTe,
// evento or eventoCTe).
bool EhEventoXml(const ArvoreXml &arvore);
// Reads a cancellation event; an event of another type, of another namespace or without its
// required elements raises EXmlFornecedor.
EventoCancelamentoXml LeEventoCancelamento(const ArvoreXml &arvore);
// The event's key as a document's is checked: its form (ConfereFormaChaveAcesso), the model of its
// kind (55, 57), the issuer in the key the event's author, and the event's Id made of the type, the
// key and the sequence. Empty when it agrees; otherwise why not.
QString ConfereChaveEvento(const EventoCancelamentoXml &evento);

// The access key against the document: its form (ConfereFormaChaveAcesso) and its parts equal to
// the document's state (cUF), year and month of issue, issuer's CNPJ or CPF, model, series, number,
// emission type, numeric code and check digit (cDV). Empty when it agrees; otherwise what does not,
// in Portuguese, one reason after the other.
QString ConfereChaveAcesso(const XmlFornecedor &doc);

// The key the document's own parts make (cUF, year and month of issue, issuer, model, series,
// number, emission type, numeric code) with its check digit: what a key of that document must be.
QString ChaveDasPartes(const XmlFornecedor &doc);

// Which document and layout version the bytes hold (kind by the root element, version by
// infNFe/@versao or infCte/@versao). Raises EXmlFornecedor for what cannot be read at all.
IdentificacaoXml IdentificaXmlFornecedor(const QByteArray &xml);
IdentificacaoXml IdentificaXmlFornecedor(const ArvoreXml &arvore);

// The layout versions the reader reads, oldest first.
QStringList LeiautesNFeLidos();  // "2.00", "3.10", "4.00"
QStringList LeiautesCTeLidos();  // "1.04", "2.00", "3.00", "4.00"

// Reads an NF-e or a CT-e of one of those layouts; any other version, a malformed document or a missing
// required element raises EXmlFornecedor with a message for the user.
XmlFornecedor LeXmlFornecedor(const QByteArray &xml);
XmlFornecedor LeXmlFornecedor(const ArvoreXml &arvore);

// A decimal text of the document as Currency: an empty text is 0; beyond four decimals the
// value is rounded half away from zero at the fourth. Raises EConvertError for a text that is not
// a decimal of the layout (up to 14 digits, an optional "." with up to 10 decimals, an optional
// leading "-").
Currency ValorXml(const QString &texto);

// "yyyy-mm-dd..." (dhEmi, dVenc) as a date; an invalid date for a text that does not start so.
QDate DataXml(const QString &texto);
// The same as "dd/mm/yyyy" (characters 9-10, 6-7 and 1-4 of the text).
QString DataXmlBrasileira(const QString &texto);

// Disagreements between a document's own totals, to the cent, as the tax authority checks them
// (MOC NF-e, rejections 531 to 538, 564, 601 to 604, 610, 795, 859, 861 to 863): for an NF-e
// ICMSTot's vBC, vICMS, vICMSDeson, vFCP, vBCST, vST, vFCPST, vFCPSTRet and vProd against the sums
// of the items of goods that make the total (indTot 1; the services, with an ISSQN group, are
// ISSQNtot's), vFrete, vSeg, vDesc, vIPI, vIPIDevol, vII and vOutro
// against the sums of all its items, vPIS and vCOFINS against the sums of the items subject to the
// ICMS (those with an ICMS group), and vNF against the layout's sum (vProd - vDesc - vICMSDeson +
// vST + vFCPST + vFrete + vSeg + vOutro + vII + vIPI + vIPIDevol + the services' vServ); for a
// services' ISSQNtot, where present, against its items with an ISSQN group (vServ of those that
// make the total, vBC, vISS, vPIS, vCOFINS: the authority's rejections 605 to 609); for a
// CT-e, the components against vTPrest and (layout 3.00 on) vRec not above vTPrest. One line per disagreement, in
// Portuguese, naming the total and both figures; empty when the totals agree. The document is
// reported, never corrected.
QList<QString> DivergenciasTotais(const XmlFornecedor &doc);
// Of those, the ones the authority refuses a document for, which an import refuses too: all but
// vNF where the authority does not apply its rule (an import, CFOP 3xxx, is not checked; a direct
// billing of new vehicles leaves vST and vFCPST out; a vNF that does not subtract vICMSDeson is
// accepted). Of a CT-e of layout 3.00 or later: vRec above vTPrest (its rejection 531).
QList<QString> TotaisRecusados(const XmlFornecedor &doc);
// Of a CT-e, the disagreements the authority does not refuse but an import does not book unseen:
// the components (vPrest/Comp) that do not add up to vTPrest. The invoice is written and held open
// for the clerk, these lines said in the import's log and on its form. Empty for an NF-e.
QList<QString> TotaisEmConferencia(const XmlFornecedor &doc);

// The header of the import form taken from a document: the NF-e's values, or the CT-e's with
// the values a freight document does not have as "0". Texts as in the document; `valorTotal` is
// the total as a number.
struct CabecalhoXml {
    QString chaveAcesso;  // the 44 digits
    QString dataEmissao;  // dd/mm/yyyy
    QString numeroNota, serie, especie;  // especie: the model code ("55", "57" for a CT-e)
    QString despesasAcessorias, valorTotal, descontos, totalProdutos, valorServico, valorIpi, valorIpiNota,
        valorFrete, substituicaoIcms;
    QString pesoBruto, pesoLiquido, especieVolumes, placaTransporte, ufTransportadora;
    QString modalidadeFrete;  // "C" (CIF: transp/modFrete 0), "F" otherwise; empty for a CT-e
    QString municipioOrigem, municipioDestino, ufInicio, ufFim;  // CT-e only
    QString cnpjEmitente, cnpjDestinatario;  // CNPJ, or CPF when there is no CNPJ
    Currency valorTotalNumero;
};
CabecalhoXml CabecalhoDoXml(const XmlFornecedor &doc);

// A document that a CT-e references, as far as its 44-digit access key tells: model (characters
// 21-22), series (23-25) and number (26-34, without its leading zeros).
struct DocumentoPelaChave {
    QString modelo, serie, numero;
};
DocumentoPelaChave DocumentoDaChave(const QString &chave);

}  // namespace erp::entrada::xml
