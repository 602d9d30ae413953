#pragma once
// The printed boleto: the payer's receipt ("Recibo do Pagador") above the payment slip ("Ficha
// de Compensação") in the FEBRABAN layout, one boleto per A4 page, with the bar code drawn as
// Interleaved 2 of 5 (libzint) at the standard's dimensions: narrow bar 0.254 mm, wide bars
// three times as wide, 13 mm high, a quiet zone of at least 5 mm on either side. Texts are set in
// Nimbus Sans (fonts-urw-base35; DejaVu Sans when missing): an outline font without TrueType
// hinting programs renders several times faster into PDF.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "Bancos.h"

class QPainter;

namespace erp::boleto {

struct TBoletoImpressao {
    TDadosCobranca Cobranca;
    TBoletoCalculado Calculado;       // CalculaBoleto(Cobranca)
    QString NomeBanco;
    QString LocalPagamento;
    QString Cedente;                  // beneficiary name
    QString CedenteDocumento;         // CNPJ/CPF as printed
    QString EnderecoCedente;
    QDate DataDocumento;
    QDate DataProcessamento;
    QString NumeroDocumento;
    QString EspecieDocumento = QStringLiteral("DM");
    QString Aceite = QStringLiteral("N");
    QString CarteiraImpressa;         // empty: Calculado.Carteira, else Cobranca.Carteira
    QString UsoBanco;
    qint64 DescontoCentavos = 0;
    qint64 AbatimentoCentavos = 0;    // printed with the discount in "(-) Desconto / Abatimento"
    qint64 MoraCentavos = 0;
    QString Sacado;
    QString SacadoDocumento;
    QStringList SacadoEndereco;       // up to two lines
    QString SacadorAvalista;
    QStringList Instrucoes;           // up to eight lines
};

// Draws one boleto on the painter's current page; `unidadesPorMm`: painter units per mm.
void DesenhaBoleto(QPainter &painter, const TBoletoImpressao &boleto, double unidadesPorMm);

// Writes the boletos, one per page, to a PDF file. Raises EBoleto when the file cannot be
// written or a bar code cannot be encoded.
void GeraPdfBoletos(const QList<TBoletoImpressao> &boletos, const QString &arquivo);

// Money as printed on the slip: "1.234,56".
QString FormataValor(qint64 centavos);

// The bar codes the printed documents carry (drawn from libzint, without a human-readable line).
enum class TSimbologiaBarras { Intercalado2de5, EAN13 };
// Draws `dados` as a bar code with its left edge at (xMm, yMm), in painter units of
// `unidadesPorMm`: the narrow bar `moduloMm` wide, every bar `alturaMm` high. An EAN-13 takes 12
// digits and gets its check digit computed (13 digits must end in the right one). Raises EBoleto
// when the data cannot be encoded; nothing is drawn then.
void DesenhaCodigoBarras(QPainter &painter, double unidadesPorMm, TSimbologiaBarras simbologia, const QString &dados,
                         double xMm, double yMm, double moduloMm, double alturaMm);

}  // namespace erp::boleto
