#include "remessa/BrasilCnab240Remessa.h"

#include "remessa/Cnab240Remessa.h"
#include "remessa/LayoutBrasilCnab240.h"
#include "remessa/RotinasLeiaute.h"

namespace bankfiles::remessa {

using cnab::Registro;
using namespace leiaute;
namespace F = cnab240;
namespace B = brasil240;

QStringList ValidaItemBrasil(const LinhaDados &item)
{
    QStringList msgs;
    const QString m = modalidade2(ERP_TXT(item, "modalidade_pagamento"));
    const QString finalidade = ERP_APARADO(item, "finalidade_doc");
    if (m.isEmpty())
        msgs << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    if (ERP_APARADO(item, "tipo") == QLatin1String("D")) {
        if (m == QLatin1String("04") && finalidade != QLatin1String("30"))
            msgs << QStringLiteral("Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!");
        if (m == QLatin1String("05") && finalidade == QLatin1String("20"))
            msgs << QStringLiteral("Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!");
        if (em(m, {"30", "31"}) && finalidade != QLatin1String("98"))
            msgs << QStringLiteral("Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!");
        else if (em(m, {"30", "31"}) && ERP_VAZIO(item, "campo_livre"))
            msgs << QStringLiteral("Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!");
    }
    // Modalities without records in this layout would be counted without being in the file.
    if (!m.isEmpty() && !em(m, {"01", "02", "03", "04", "05", "10", "30", "31", "11", "16", "17", "18", "21", "22", "23", "24"}))
        msgs << ModalidadeNaoAceitaCnab240(m);
    return msgs;
}

// ---- Writer ----

EscritorBrasilCnab240::EscritorBrasilCnab240(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                                             std::function<void(const QString &)> grava)
    : EscritorCnab240Banco(1, pagamento, parametro, agora, std::move(grava))
{
}

// The company in both headers, with its agreement.
void EscritorBrasilCnab240::empresaBrasil(Registro &r) const
{
    empresa(r);
    r.set("convenio", Copy(ERP_APARADO(m_par, "codigo_convenio_pagamento"), 1, 9));
}

void EscritorBrasilCnab240::cabecalhoArquivo()
{
    escreveCabecalhoArquivo(B::kHeaderArquivo, [&](Registro &r) { empresaBrasil(r); });
}

void EscritorBrasilCnab240::abreLote(int numeroLote, const QString &finalidadeDoc, const QString &modalidade)
{
    iniciaLote(numeroLote, modalidade);
    if (!em(m_modalidade, {"01", "02", "03", "04", "05", "10", "30", "31", "11", "16", "17", "18", "21", "22", "23", "24"}))
        throw cnab::ErroCampo(ModalidadeNaoAceitaCnab240(m_modalidade));
    escreveCabecalhoLote(B::kHeaderLote, Trim(finalidadeDoc), QStringLiteral("020"), [&](Registro &r) { empresaBrasil(r); });
}

void EscritorBrasilCnab240::item(const LinhaDados &it)
{
    const QString &m = m_modalidade;
    const ItemCnab240Banco dados = DadosItemCnab240(it);
    const QString &seq = dados.seq, &vencimento = dados.vencimento;
    const ValoresItemCnab240 val = ValoresItemCnab240Banco(it, dados.titulo, m_dataPagamento, m_agora.date());
    const QString favorecido = nome(ERP_TXT(it, "razao_social_favorecido"), 30);

    if (em(m, {"01", "02", "03", "04", "05", "10"})) {
        // Clearing house: none for an account of this bank or a credit in an account; TED above
        // 5000.00, DOC below; otherwise the item's code.
        const QString bancoFornecedor = ERP_APARADO(it, "codigo_banco_fornecedor");
        const QString modalidadeItem = modalidade2(ERP_TXT(it, "modalidade_pagamento"));
        const QString compensacao = ERP_APARADO(it, "codigo_compensacao");
        QString camara;
        if (bancoFornecedor.toInt() == 1 || em(modalidadeItem, {"02", "04", "05"}))
            camara = QStringLiteral("000");
        else if (compensacao == QLatin1String("018"))
            camara = (ERP_CENTS(it, "valor_documento") >= 500000 || val.v >= 500000) ? QStringLiteral("018")
                                                                                     : QStringLiteral("700");
        else
            camara = RetiraCaracteresEspeciais(CompletaZerosEsquerda(cnab::maiusculas(Copy(compensacao, 1, 3)), 3));
        const bool ordem = m == QLatin1String("10");
        Registro a(ordem ? B::kSegmentoAOrdem : B::kSegmentoA);
        controle(a);
        a.set("camara", camara);
        if (!ordem)
            contaFavorecidoA(a, it, bancoFornecedor,
                             m == QLatin1String("03") ? QString() : Copy(ERP_TXT(it, "digito_agencia_fornecedor"), 1, 1));
        a.set("nome_favorecido", favorecido)
            .set("seu_numero", seq)
            .setData("data_pagamento", m_dataPagamento)
            .setCentavos("valor_pagamento", val.v);
        detalhe(a.text());

        Registro b = segmentoBFavorecido(B::kSegmentoB, it);
        b.set("vencimento", vencimento);
        valoresB(b, val, it);
        detalhe(b.text());
    } else if (em(m, {"30", "31"})) {
        Registro j(B::kSegmentoJ);
        controle(j);
        j.set("codigo_barras", codigoBarrasDoVencimento(it, val.v))
            .set("nome_beneficiario", favorecido)
            .set("vencimento", vencimento)
            .set("nosso_numero", ERP_TXT(it, "nosso_numero"))
            .set("codigo_moeda", ERP_APARADO(it, "codigo_indice"));
        valoresJ(j, val, nome(seq, 20));
        detalhe(j.text());

        Registro j52(F::kSegmentoJ52);
        controle(j52);
        partesJ52(j52, it);
        detalhe(j52.text());
    } else if (m == QLatin1String("11")) {
        segmentosOW(F::kSegmentoO, B::kSegmentoW, it, favorecido, val.v, nome(seq, 20),
                    [&](Registro &o) { o.set("vencimento", vencimento).setData("data_pagamento", m_dataPagamento); });
    } else {
        const cnab::Layout &layout = m == QLatin1String("16")   ? B::kSegmentoNDarf
                                     : m == QLatin1String("17") ? B::kSegmentoNGps
                                     : m == QLatin1String("18") ? B::kSegmentoNDarfSimples
                                     : m == QLatin1String("21") ? B::kSegmentoNDarj
                                                                : B::kSegmentoNGare;
        Registro n(layout);
        controle(n);
        contribuinteN(n, it, nome(seq, 20), val.v);
        n.set("receita", ERP_APARADO(it, "codigo_receita_tributo"));
        camposTributoN(n, m, it, val.v, seq, ERP_APARADO(it, "numero_referencia_tributo"));
        detalhe(n.text());
    }
    somaItem(val.v);
}

// Boleto lotes close with FEBRABAN's trailer, the others with the bank's.
const cnab::Layout &EscritorBrasilCnab240::layoutTrailerLote() const
{
    return em(m_modalidade, {"30", "31"}) ? F::kTrailerLote : B::kTrailerLote;
}

}  // namespace bankfiles::remessa
