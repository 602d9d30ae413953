/*
 * Writes Banco Real's CNAB 240 payment file on top of the shared EscritorCnab240Banco, adding the
 * bank's own layouts and agreement fields. abreLote() fixes the modality of a lote, and item()
 * picks the segments from that, not from the row, so the items of one lote must share a modality.
 * Amounts come from PAG-FOR's ValoresTitulo(), rearranged by valores(). Each item adds to the
 * lote's total and to the total generated.
 */
#include "remessa/RealCnab240Remessa.h"

#include "remessa/Cnab240Remessa.h"
#include "remessa/LayoutRealCnab240.h"
#include "remessa/PagforRemessa.h"
#include "remessa/RotinasLeiaute.h"

namespace bankfiles::remessa {

using cnab::Registro;
using namespace leiaute;
namespace F = cnab240;
namespace B = real240;

constexpr qint64 kBanco = 356;

namespace {

// Surcharge and deduction by the rules of PAG-FOR's surcharge and discount; the payment value
// written is the gross value less the surcharge plus the deduction.
struct Valores {
    qint64 v = 0;        // valor_bruto
    qint64 e = 0;        // deduction
    qint64 f = 0;        // surcharge
    // Used for the payment fields and the lote's total; for a transfer it equals v.
    qint64 pagamento = 0;
};

// With both boleto flags false, the document value is always derived for a title, also for
// modality 31: gross 1000.00, deduction 20.00 and surcharge 13.00 give 1007.00. A transfer's
// document value is zero, hence the choice at the end. The braces fill the fields by position, so
// their order must match the struct.
Valores valores(const LinhaDados &item, bool titulo, const QDate &dataPagamento, const QDate &hoje)
{
    const ValoresPagfor t = ValoresTitulo(item, titulo, false, false, dataPagamento, hoje);
    return {t.pagamento, t.desconto, t.acrescimo, titulo ? t.documento : t.pagamento};
}

}  // namespace

QStringList ValidaItemReal(const LinhaDados &item)
{
    QStringList msgs;
    const QString m = modalidade2(ERP_TXT(item, "modalidade_pagamento"));
    // A blank modality is reported here because item() has no branch for it: it would fall through
    // to segments A and B.
    if (m.isEmpty())
        msgs << QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!");
    // Modality 19 has no tax fields in this layout: its records would come out 120 positions long.
    if (m == QLatin1String("19"))
        msgs << ModalidadeNaoAceitaCnab240(m);
    return msgs;
}

// ---- Writer ----

EscritorRealCnab240::EscritorRealCnab240(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                                         std::function<void(const QString &)> grava)
    : EscritorCnab240Banco(kBanco, pagamento, parametro, agora, std::move(grava))
{
}

namespace {

// What Real adds to the company's fields: agency and account as the agreement.
void empresaReal(Registro &r, const LinhaDados &par)
{
    // Copy counts from 1 and keeps at most four characters of the agency and seven of the account.
    r.set("agencia_convenio", Copy(ERP_APARADO(par, "codigo_agencia"), 1, 4))
        .set("conta_convenio", Copy(ERP_APARADO(par, "numero_conta"), 1, 7));
}

}  // namespace

void EscritorRealCnab240::cabecalhoArquivo()
{
    escreveCabecalhoArquivo(B::kHeaderArquivo, [&](Registro &r) {
        // empresaReal() runs after empresa(), so its two agreement fields are the ones that stand.
        empresa(r);
        empresaReal(r, m_par);
    });
}

void EscritorRealCnab240::abreLote(int numeroLote, const QString &finalidadeDoc, const QString &modalidade)
{
    // Must come first: the code below reads m_modalidade, not the argument.
    iniciaLote(numeroLote, modalidade);
    // Repeats the refusal of ValidaItemReal() for a caller that skipped the checks, before a lote
    // header is written.
    if (m_modalidade == QLatin1String("19"))
        throw cnab::ErroCampo(ModalidadeNaoAceitaCnab240(m_modalidade));
    // Text that is not a number becomes 0 and so takes version 030. Modalities 11, 16 to 20 and 22
    // to 27 take 010: 22 gives 010, while 21 and 31 give 030.
    const int numeroModalidade = m_modalidade.toInt();
    const bool versao010 = numeroModalidade == 11 || (numeroModalidade >= 16 && numeroModalidade <= 20) ||
                           (numeroModalidade >= 22 && numeroModalidade <= 27);
    escreveCabecalhoLote(B::kHeaderLote, Trim(finalidadeDoc), versao010 ? QStringLiteral("010") : QStringLiteral("030"),
                         [&](Registro &r) {
                             empresa(r);
                             empresaReal(r, m_par);
                         });
}

void EscritorRealCnab240::item(const LinhaDados &it)
{
    // Set by abreLote(), which therefore has to run before the first item.
    const QString &m = m_modalidade;
    const ItemCnab240Banco dados = DadosItemCnab240(it);
    const QString &seq = dados.seq, &vencimento = dados.vencimento;
    const QString favorecido = nome(ERP_TXT(it, "razao_social_favorecido"), 30);
    const Valores val = valores(it, dados.titulo, m_dataPagamento, m_agora.date());

    if (em(m, {"30", "31"})) {
        Registro j(B::kSegmentoJ);
        controle(j);
        // The bar code helper receives the gross value, while the value fields below carry the
        // adjusted payment.
        j.set("codigo_barras", codigoBarrasDoVencimento(it, val.v))
            .set("nome_beneficiario", favorecido)
            .set("vencimento", vencimento)
            .setCentavos("valor_titulo", val.pagamento)
            .setCentavos("desconto", val.e)
            .setCentavos("acrescimos", val.f)
            .setData("data_pagamento", m_dataPagamento)
            // The amount paid, the one the lote trailer adds up.
            .setCentavos("valor_pagamento", val.pagamento)
            .set("seu_numero", nome(seq, 20))
            .set("nosso_numero", ERP_TXT(it, "nosso_numero"));
        detalhe(j.text());
    } else if (m == QLatin1String("11")) {
        // The shared helper writes both segments; the callback adds the two dates to segment O.
        segmentosOW(F::kSegmentoO, B::kSegmentoW, it, favorecido, val.pagamento, nome(seq, 20),
                    [&](Registro &o) { o.set("vencimento", vencimento).setData("data_pagamento", m_dataPagamento); });
    } else if (em(m, {"16", "17", "18", "22", "23", "24", "25", "26", "27"})) {
        // The layout has to match the branch that fills the record below, since each names fields
        // of its own. Modalities 25, 26 and 27 are the ones left for the vehicle layout.
        const cnab::Layout &layout = m == QLatin1String("16")   ? B::kSegmentoNDarf
                                     : m == QLatin1String("17") ? F::kSegmentoNGps
                                     : m == QLatin1String("18") ? F::kSegmentoNDarfSimples
                                     : em(m, {"22", "23", "24"}) ? B::kSegmentoNGare
                                                                 : B::kSegmentoNVeiculo;
        Registro n(layout);
        controle(n);
        contribuinteN(n, it, nome(seq, 20), val.pagamento);
        n.set("identificacao_tributo", m);
        // Read from their columns and written separately, unlike val.f, which holds the surcharge
        // as one sum.
        const qint64 mora = ERP_CENTS(it, "valor_mora"), multa = ERP_CENTS(it, "multa");
        const QString exercicio = ERP_APARADO(it, "exercicio");
        if (m == QLatin1String("16")) {
            n.set("periodo_apuracao", Copy(exercicio, 1, 8))
                .set("referencia", ERP_APARADO(it, "numero_referencia_tributo"))
                .setCentavos("valor_principal", val.pagamento)
                .setCentavos("multa", multa)
                .setCentavos("juros_encargos", mora)
                .set("vencimento", vencimento);
        } else if (m == QLatin1String("17")) {
            // The period is cut to six characters here, against eight for modalities 16 and 18:
            // 20240531 would become 202405.
            n.set("competencia", Copy(exercicio, 1, 6))
                .setCentavos("valor_tributo", val.pagamento)
                .setCentavos("valor_outras_entidades", val.f);
        } else if (m == QLatin1String("18")) {
            // A negative revenue is written as zero, while percentualSimples receives the value as
            // read.
            const qint64 receita = ERP_CENTS(it, "valor_receita_bruta_acumulada");
            n.set("periodo_apuracao", Copy(exercicio, 1, 8))
                .setCentavos("receita_bruta", std::max<qint64>(0, receita))
                .setNumero("percentual", percentualSimples(val.pagamento, receita, seq))
                .setCentavos("valor_principal", val.pagamento)
                .setCentavos("multa", multa)
                .setCentavos("juros_encargos", mora);
        } else if (em(m, {"22", "23", "24"})) {
            camposGareN(n, it, val.pagamento, mora);
        } else {
            // The shared helper fills the vehicle fields; added here are the payment option, one
            // character, and the DPVAT mark, which is 1 for modality 26 and blank for 25 and 27.
            camposVeiculoN(n, it);
            n                .set("opcao_pagamento", Copy(opcional(it, ERP_COLUNA("numero_parcela_notificacao")), 1, 1))
                .set("indicador_dpvat", m == QLatin1String("26") ? QStringLiteral("1") : QString());
        }
        detalhe(n.text());
    } else {
        // Every modality not handled above ends here and takes two records, A with the account and
        // payment, then B with the payee's details. The order matters, as B completes the A before
        // it.
        Registro a(B::kSegmentoA);
        controle(a);
        contaFavorecidoA(a, it, ERP_APARADO(it, "codigo_banco_fornecedor"), Copy(ERP_TXT(it, "digito_agencia_fornecedor"), 1, 1));
        a.set("camara", Copy(ERP_APARADO(it, "codigo_compensacao"), 1, 3))
            .set("nome_favorecido", favorecido)
            .set("seu_numero", seq)
            .set("data_pagamento", vencimento)
            .setCentavos("valor_pagamento", val.pagamento);
        detalhe(a.text());

        Registro b = segmentoBFavorecido(B::kSegmentoB, it);
        // The helper has already filled in the payee; only the amounts are added here.
        b.setCentavos("abatimento", ERP_CENTS(it, "abatimento"))
            .setCentavos("desconto", val.e)
            .setCentavos("mora", ERP_CENTS(it, "valor_mora"))
            .setCentavos("multa", ERP_CENTS(it, "multa"));
        detalhe(b.text());
    }
    // The two totals differ on purpose of content: the lote adds the value written in the records,
    // the run the gross value. The title worked out above adds 1007.00 to the first and 1000.00 to
    // the second. An item that raises earlier adds to neither here.
    m_totalLoteCentavos += val.pagamento;
    valorGeradoCentavos += val.v;
}

}  // namespace bankfiles::remessa
