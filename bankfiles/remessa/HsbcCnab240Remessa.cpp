/*
 * Writes the CNAB 240 remittance of bank 399 by filling that bank's record layouts from the query
 * rows. The frame first passes every item through the validation function, then drives the writer
 * lote by lote: open, items, close, and the file trailer at the end. The base class keeps the
 * counters, the open lote and the output function; the code here adds the bank's headers, details
 * and choice of trailers. The modality decides most of it: 30 and 31 become a segment J, the
 * others segments A and B, with a D for 34.
 */
#include "remessa/HsbcCnab240Remessa.h"

#include "remessa/Cnab240Remessa.h"
#include "remessa/LayoutHsbcCnab240.h"
#include "remessa/PagforRemessa.h"
#include "remessa/RotinasLeiaute.h"

namespace bankfiles::remessa {

using cnab::Registro;
using namespace leiaute;
namespace H = hsbc;

namespace {

constexpr qint64 kBanco = 399;

// Splits the whole layout in two: the lote header's service code, the detail segments and the lote
// trailer all follow this test, so they must keep agreeing on it.
bool boletos(const QString &m) { return m == QLatin1String("30") || m == QLatin1String("31"); }

// cnpj14: the digits as a 15-digit number, its last 14.
QString cnpj14(const QString &v) { return FormataNumero15(v).right(14); }

// The account at HSBC (its own numbering) where the queries carry one, else the account.
QString contaHsbc(const LinhaDados &r, const Coluna &hsbc, const Coluna &padrao)
{
    // A column holding only blanks counts as absent, so the ordinary account is used then too.
    const QString v = Trim(opcional(r, hsbc));
    return v.isEmpty() ? Trim(r.texto(padrao)) : v;
}

}  // namespace

// Collects messages instead of stopping at the first, so one item can report several problems; an
// empty list accepts it. An item refused here stops the run before the file is chosen, which is
// why item() writes its fields without checking them again.
QStringList ValidaItemHsbc(const LinhaDados &item)
{
    QStringList msgs;
    const QString m = modalidade2(ERP_TXT(item, "modalidade_pagamento"));
    const bool b399 = ERP_APARADO(item, "codigo_banco_fornecedor") == QLatin1String("399");
    const QString conta4 = QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    // With an empty modality the checks below don't apply, so this is the item's sole message.
    if (m.isEmpty())
        msgs << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    if (em(m, {"01", "02", "03", "05", "07", "30", "31", "34"}) && ERP_VAZIO(item, "codigo_banco_fornecedor"))
        msgs << QStringLiteral("Código banco fornecedor incorreto!");
    // "empty" without trimming: a value of blanks passes, as the layout's rule says.
    if (em(m, {"01", "30", "31"}) && b399 &&
        (ERP_TXT(item, "codigo_agencia_fornecedor").isEmpty() || ERP_VAZIO(item, "conta_corrente") ||
         ERP_TXT(item, "digito_conta_corrente").isEmpty()))
        msgs << conta4;
    // Modality 02 needs no account here because segment A writes zeros for its account and digit.
    if (m == QLatin1String("02") && ERP_VAZIO(item, "codigo_agencia_fornecedor"))
        msgs << QStringLiteral("Verifique a Agencia e dígito da Agência!");
    // Unlike 01, 30 and 31, modality 03 needs the full account whatever the payee's bank.
    if (m == QLatin1String("03") && (ERP_VAZIO(item, "codigo_agencia_fornecedor") || ERP_VAZIO(item, "conta_corrente") ||
                                     ERP_TXT(item, "digito_conta_corrente").isEmpty()))
        msgs << conta4;
    if (boletos(m) && b399 && ERP_VAZIO(item, "carteira"))
        msgs << QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!");
    if (m == QLatin1String("03") && b399 && ERP_APARADO(item, "finalidade_doc") != QLatin1String("50") &&
        ERP_VAZIO(item, "nosso_numero"))
        msgs << QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!");
    // Modalities without records in this layout would be counted without being in the file.
    if (!m.isEmpty() && !em(m, {"01", "02", "03", "05", "07", "30", "31", "34"}))
        msgs << ModalidadeNaoAceitaCnab240(m);
    return msgs;
}

// The base keeps references to the two rows, not copies, so they must outlive the writer; the
// frame declares them just before it.
EscritorHsbcCnab240::EscritorHsbcCnab240(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                                         std::function<void(const QString &)> grava)
    : EscritorCnab240Banco(kBanco, pagamento, parametro, agora, std::move(grava))
{
}

namespace {

// Shared by the file header and the lote headers, so both identify the company alike. The account
// digit is cut to one character, and the agency digits are left blank.
void empresaHsbc(Registro &r, const LinhaDados &par)
{
    r.set("tipo_inscricao", QStringLiteral("2"))
        .set("inscricao", cnpj14(ERP_TXT(par, "cnpj_empresa")))
        .set("codigo_empresa", ERP_APARADO(par, "identificacao_empresa"))
        .set("agencia", ERP_APARADO(par, "codigo_agencia"))
        .set("dv_agencia", QString())
        .set("conta", contaHsbc(par, ERP_COLUNA("numero_conta_hsbc"), ERP_COLUNA("numero_conta")))
        .set("dv_conta", Copy(cnab::maiusculas(contaHsbc(par, ERP_COLUNA("digito_conta_hsbc"), ERP_COLUNA("digito_conta"))), 1, 1))
        .set("dv_agencia_conta", QString())
        .set("nome_empresa", nome(ERP_TXT(par, "razao_social_empresa"), 30));
}

}  // namespace

void EscritorHsbcCnab240::cabecalhoArquivo()
{
    escreveCabecalhoArquivo(H::kHeaderArquivo, [&](Registro &r) {
        empresaHsbc(r, m_par);
        r.set("nome_banco", nome(ERP_TXT(m_par, "banco"), 30));
    });
}

void EscritorHsbcCnab240::abreLote(int numeroLote, const QString &finalidadeDoc, const QString &modalidade)
{
    // Must come first: it writes the file header if that is still due, restarts the lote's counts
    // and sets m_modalidade, which the next statement reads.
    iniciaLote(numeroLote, modalidade);
    escreveCabecalhoLote(H::kHeaderLote, boletos(m_modalidade) ? QStringLiteral("01") : Trim(finalidadeDoc),
                         QStringLiteral("020"), [&](Registro &r) { empresaHsbc(r, m_par); });
}

// Turns one row into its detail records and adds it to the totals. The lote must already be open,
// since its number and modality go into the records.
void EscritorHsbcCnab240::item(const LinhaDados &it)
{
    const QString m = modalidade2(ERP_TXT(it, "modalidade_pagamento"));
    const bool titulo = ERP_APARADO(it, "tipo") == QLatin1String("D");
    // Charges and deductions by the same rules as PAG-FOR's surcharge and discount.
    const ValoresPagfor v = ValoresTitulo(it, titulo, false, false, m_dataPagamento, m_agora.date());
    const qint64 encargos = v.acrescimo, abatimentos = v.desconto;
    const QString seu = ERP_APARADO(it, "sequencial_item_pagamento");
    ++m_sequencial;  // one number per payment: its A, B and D share it
    // Hides the base's method of the same name, which takes a new sequence number on every call
    // and would give A, B and D different ones.
    auto controle = [&](Registro &r) {
        r.setNumero("banco", kBanco).setNumero("lote", m_lote).setNumero("sequencial", m_sequencial);
    };
    qint64 valorItem = 0;
    if (!boletos(m_modalidade)) {
        // The value without charges: a payment of 105000 cents with 5000 of charges goes out as
        // 100000. For modality 34 the charges travel separately, in segment D.
        valorItem = v.pagamento - encargos;
        const QString dv = contaHsbc(it, ERP_COLUNA("digito_conta_corrente_hsbc"), ERP_COLUNA("digito_conta_corrente"));
        Registro a(H::kSegmentoA);
        controle(a);
        // Some modalities don't use the payee's real account: 05, 07 and 34 send agency 0, 02 and
        // 34 send account and digit 0, and 07 sends a fixed account of ones with digit 1.
        a.set("camara", nome(ERP_TXT(it, "codigo_compensacao"), 3))
            .set("banco_favorecido", ERP_APARADO(it, "codigo_banco_fornecedor"))
            .set("agencia_favorecido", em(m, {"05", "07", "34"}) ? QStringLiteral("0") : ERP_APARADO(it, "codigo_agencia_fornecedor"))
            .set("dv_agencia_favorecido", QString())
            .set("conta_favorecido", em(m, {"02", "34"}) ? QStringLiteral("0")
                                     : m == QLatin1String("07") ? QStringLiteral("111111111111")
                                                                : contaHsbc(it, ERP_COLUNA("conta_corrente_hsbc"), ERP_COLUNA("conta_corrente")))
            .set("dv_conta_favorecido", em(m, {"02", "34"}) ? QStringLiteral("0")
                                        : m == QLatin1String("07") ? QStringLiteral("1")
                                                                   : Copy(dv, 1, 1))
            .set("dv_agencia_conta_favorecido", QString())
            .set("nome_favorecido", nome(ERP_TXT(it, "razao_social_favorecido"), 30))
            .set("seu_numero", seu)
            .set("data_pagamento", dmaOuZero(it.data(ERP_COLUNA("data_vencimento_sem_formato"))))
            .setCentavos("valor_pagamento", valorItem);
        detalhe(a.text());

        // The cuts below count from 1 and skip the sixth character, expecting a separator there:
        // "01310-100" gives "01310" and "100".
        const QString cep = ERP_TXT(it, "cep_fornecedor");
        Registro b(H::kSegmentoB);
        controle(b);
        b.set("tipo_inscricao", tipoPessoa(ERP_TXT(it, "tipo_pessoa_favorecido")))
            .set("inscricao", cnpj14(ERP_TXT(it, "cnpj_favorecido")))
            .set("logradouro", cnab::maiusculas(Copy(RetiraCaracteresEspeciais(ERP_TXT(it, "endereco_fornecedor")), 1, 30)))
            .set("bairro", nomeMapeado(ERP_TXT(it, "bairro_fornecedor"), 15))
            .set("cidade", nomeMapeado(ERP_TXT(it, "cidade_fornecedor"), 20))
            .set("cep", cnab::maiusculas(Copy(cep, 1, 5)))
            .set("complemento_cep", cnab::maiusculas(Copy(cep, 7, 3)))
            .set("estado", cnab::maiusculas(ERP_TXT(it, "uf_fornecedor")));
        detalhe(b.text());

        if (m == QLatin1String("34")) {
            Registro d(H::kSegmentoD);
            controle(d);
            // The period is the due date without its day: 15032024 becomes 032024.
            d.set("inscricao_favorecido", cnpj14(ERP_TXT(it, "cnpj_favorecido")))
                .set("codigo_pagamento_inss", Trim(opcional(it, ERP_COLUNA("codigo_parametro_pag_inss"))))
                .set("competencia", dmaOuZero(it.data(ERP_COLUNA("data_vencimento"))).mid(2, 6))
                .setCentavos("valor_inss", valorItem)
                .setCentavos("atualizacao", encargos);
            detalhe(d.text());
        }
    } else {
        // Rebuilds the title's value before charges and deductions: 98000 cents paid after a
        // deduction of 2000 gives 98000 - 0 + 2000 = 100000.
        valorItem = v.pagamento - encargos + abatimentos;
        Registro j(H::kSegmentoJ);
        controle(j);
        // Deductions take precedence over charges: acrescimos is filled just when there is no
        // deduction, otherwise it goes as zero.
        j.set("banco_codigo_barras", ERP_APARADO(it, "codigo_banco_fornecedor"))
            .set("dv_codigo_barras", Copy(ERP_TXT(it, "digito_codigo_barra"), 1, 1))
            .set("fator_vencimento", ERP_APARADO(it, "fator_vencimento"))
            .setCentavos("valor_codigo_barras", ERP_CENTS(it, "valor_documento"))
            .set("campo_livre", cnab::maiusculas(RetiraCaracteresEspeciais(ERP_TXT(it, "campo_livre"))))
            .set("nome_beneficiario", nome(ERP_TXT(it, "razao_social_favorecido"), 30))
            .set("vencimento", dmaOuZero(it.data(ERP_COLUNA("data_vencimento"))))
            .setCentavos("valor_titulo", valorItem)
            .setCentavos("desconto", abatimentos > 0 ? abatimentos : 0)
            .setCentavos("acrescimos", abatimentos <= 0 && encargos > 0 ? encargos : 0)
            .setData("data_pagamento", m_dataPagamento)
            .setCentavos("valor_documento", ERP_CENTS(it, "valor_documento"))
            .set("seu_numero", nome(seu, 20));
        detalhe(j.text());
    }
    // The two totals differ on purpose of use: the lote trailer sums the values written in
    // segments A or J, while the file's counter sums what is actually paid. The title above adds
    // 100000 to the first and 98000 to the second.
    m_totalLoteCentavos += valorItem;
    valorGeradoCentavos += v.pagamento;
}

const cnab::Layout &EscritorHsbcCnab240::layoutTrailerLote() const
{
    // Reads the modality of the lote still open, so a lote has to be closed before the next one
    // starts.
    return boletos(m_modalidade) ? H::kTrailerLoteJ : H::kTrailerLote;
}

const cnab::Layout &EscritorHsbcCnab240::layoutTrailerArquivo() const
{
    // One file trailer serves every modality, replacing the base's default layout.
    return H::kTrailerArquivo;
}

}  // namespace bankfiles::remessa
