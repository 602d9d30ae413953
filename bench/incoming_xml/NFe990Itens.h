#pragma once
// The supplier NF-e of 990 items (about 800 KB, every item with its ICMS, IPI, PIS and COFINS
// groups) that the XML benchmarks read and import: issuer 12345678000190 (SC), recipient
// 98765432000110 (RS), products MAT1 to MAT990 of CFOP 6101, ICMS 000, IPI 50, PIS/COFINS 01.
// NFeDeItens(n) is the same document with n items (MAT1 to MATn), its totals those of n items;
// its parties, number and day may be others (PartesNFe), the key made of them.
#include "AmostrasXmlDemo.h"

#include <QByteArray>

namespace erp::bench {

constexpr int kItens = 990;

// Cents as the document writes an amount: "12177.00".
inline QByteArray Valor(qint64 centavos)
{
    return QByteArray::number(centavos / 100) + '.' + QByteArray::number(centavos % 100).rightJustified(2, '0');
}

// The parties, number and day of the document; its access key is made of them with its check digit.
struct PartesNFe {
    QByteArray uf = "43";  // cUF
    QByteArray emitente = "12345678000190", ufEmitente = "SC";
    QByteArray destinatario = "98765432000110", ufDestinatario = "RS";
    int numero = 123;
    QByteArray dia = "2024-01-05";         // yyyy-mm-dd
    QByteArray vencimento = "2024-02-05";  // of the one instalment
    // A Signature beside infNFe, as the issuer's is, over the key's Id (its values made up: the
    // reader takes the signed part's canonical form all the same, and the check finds it does not
    // verify).
    bool assinatura = false;
    // The protocol bound to the document (its digVal the digest of its infNFe, as the authority's
    // is): what the import takes as the authorisation. Without it the protocol has no digVal.
    bool protocoloVinculado = true;
};

// The 44 digits of an NF-e key: state, year and month, issuer, model 55, series 1, number, normal
// emission, the number as the numeric code, and the modulo-11 check digit (weights 2 to 9 from the
// right; a remainder of 0 or 1 gives 0).
inline QByteArray ChaveNFe(const PartesNFe &p)
{
    const QByteArray n = QByteArray::number(p.numero);
    const QByteArray semDigito = p.uf + p.dia.mid(2, 2) + p.dia.mid(5, 2) + p.emitente + "55001" + n.rightJustified(9, '0') + "1" +
                                 n.rightJustified(8, '0');
    int soma = 0, peso = 2;
    for (qsizetype i = semDigito.size() - 1; i >= 0; --i) {
        soma += (semDigito[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return semDigito + QByteArray::number(resto < 2 ? 0 : 11 - resto);
}

inline QByteArray NFeDeItens(int itens, const PartesNFe &p = {})
{
    const QByteArray chave = ChaveNFe(p), numero = QByteArray::number(p.numero);
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
                   "<infNFe versao=\"4.00\" Id=\"NFe" + chave + "\">"
                   "<ide><cUF>" + p.uf + "</cUF><cNF>" + numero.rightJustified(8, '0') + "</cNF><natOp>VENDA</natOp><mod>55</mod>"
                   "<serie>1</serie><nNF>" + numero + "</nNF><dhEmi>" + p.dia + "T10:00:00-03:00</dhEmi><tpEmis>1</tpEmis><cDV>"
                   + chave.right(1) + "</cDV></ide>"
                   "<emit><CNPJ>" + p.emitente + "</CNPJ><xNome>Fornecedor de Insumos</xNome>"
                   "<enderEmit><UF>" + p.ufEmitente + "</UF></enderEmit></emit>"
                   "<dest><CNPJ>" + p.destinatario + "</CNPJ><xNome>Frigorifico</xNome><enderDest><UF>" + p.ufDestinatario
                   + "</UF></enderDest></dest>\n";
    for (int i = 1; i <= itens; ++i) {
        x += QByteArray("<det nItem=\"") + QByteArray::number(i) + "\"><prod><cProd>MAT" + QByteArray::number(i)
            + "</cProd><cEAN>SEM GTIN</cEAN><xProd>Insumo de embalagem numero " + QByteArray::number(i)
            + "</xProd><NCM>39232190</NCM><CFOP>6101</CFOP><uCom>UN</uCom><qCom>10.0000</qCom>"
              "<vUnCom>1.2300000000</vUnCom><vProd>12.30</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib>"
              "<qTrib>10.0000</qTrib><vUnTrib>1.2300000000</vUnTrib><indTot>1</indTot></prod><imposto>"
              "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>12.30</vBC><pICMS>12.00</pICMS>"
              "<vICMS>1.48</vICMS></ICMS00></ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>12.30</vBC>"
              "<pIPI>5.00</pIPI><vIPI>0.62</vIPI></IPITrib></IPI><PIS><PISAliq><CST>01</CST><vBC>12.30</vBC>"
              "<pPIS>1.65</pPIS><vPIS>0.20</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>12.30</vBC>"
              "<pCOFINS>7.60</pCOFINS><vCOFINS>0.93</vCOFINS></COFINSAliq></COFINS></imposto></det>\n";
    }
    // Per item: goods and ICMS base 12.30, ICMS 1.48, IPI 0.62, PIS 0.20, COFINS 0.93; the invoice's
    // total is goods plus IPI (990 items: 12177.00 + 613.80 = 12790.80), in one instalment.
    const qint64 n = itens;
    const QByteArray total = Valor(n * 1292);
    x += "<total><ICMSTot><vBC>" + Valor(n * 1230) + "</vBC><vICMS>" + Valor(n * 148) + "</vICMS><vProd>"
         + Valor(n * 1230) + "</vProd><vFrete>0.00</vFrete><vDesc>0.00</vDesc><vIPI>" + Valor(n * 62)
         + "</vIPI><vPIS>" + Valor(n * 20)
         + "</vPIS><vCOFINS>" + Valor(n * 93) + "</vCOFINS><vOutro>0.00</vOutro><vNF>" + total + "</vNF></ICMSTot></total>"
           "<transp><modFrete>0</modFrete></transp><cobr><dup><nDup>001</nDup><dVenc>" + p.vencimento + "</dVenc>"
           "<vDup>" + total + "</vDup></dup></cobr></infNFe>"
         + (p.assinatura ? "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
                           "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
                           "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"#NFe" + chave
                               + "\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
                                 "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
                                 "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue>"
                                 "AAAAAAAAAAAAAAAAAAAAAAAAAAA=</DigestValue></Reference></SignedInfo><SignatureValue>AAAA"
                                 "</SignatureValue><KeyInfo><X509Data><X509Certificate>AAAA</X509Certificate></X509Data>"
                                 "</KeyInfo></Signature>"
                           : QByteArray())
         + "</NFe><protNFe versao=\"4.00\"><infProt><chNFe>"
         + chave + "</chNFe><nProt>135250000000001</nProt>" + (p.protocoloVinculado ? "<digVal>-</digVal>" : "")
         + "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>\n";
    return p.protocoloVinculado ? erp::entrada::xml::ComProtocoloVinculado(x) : x;
}

// What the reader's benchmark reads: the document as an authorised supplier file comes, signed and
// with its protocol bound to it, so that the canonical forms of its infNFe and SignedInfo are taken
// as the clerk's import takes them.
inline QByteArray NFe990Itens()
{
    PartesNFe p;
    p.assinatura = true;
    return NFeDeItens(kItens, p);
}

}  // namespace erp::bench
