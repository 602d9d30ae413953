#include "remessa/BradescoCnab240Remessa.h"

#include "remessa/Cnab240Remessa.h"
#include "remessa/LayoutBradescoCnab240.h"
#include "remessa/RotinasLeiaute.h"

namespace bankfiles::remessa {

using cnab::Registro;
using namespace leiaute;
namespace F = cnab240;
namespace B = bradesco240;

namespace {

constexpr qint64 kBanco = 237;

bool pix(const QString &m) { return m == QLatin1String("45") || m == QLatin1String("47"); }

}  // namespace

QStringList ValidaItemBradescoCnab240(const LinhaDados &item)
{
    QStringList msgs;
    const QString m = modalidade2(ERP_TXT(item, "modalidade_pagamento"));
    const bool b237 = ERP_APARADO(item, "codigo_banco_fornecedor") == QLatin1String("237");
    msgs << confereModalidadeBradesco(item, m, {"03", "41", "43", "44"});
    // What Bradesco refuses and the file can tell beforehand: wrong check digits of an account at
    // Bradesco, a PIX transfer without its key, a PIX payment without its QR code.
    if (b237 && em(m, {"01", "02", "03", "05", "41", "43", "44", "31"}))
        msgs << confereDigitosBradesco(item, m != QLatin1String("02"));
    if (m == QLatin1String("45") && (ERP_VAZIO(item, "tipo_chave") || ERP_VAZIO(item, "chave_pix")))
        msgs << QStringLiteral("Os Campos: Tipo de Chave e Chave Pix são obrigatórios para a modalidade 45!");
    if (m == QLatin1String("47") && ERP_VAZIO(item, "pix_qrcode"))
        msgs << QStringLiteral("O Campo Pix QR-CODE é obrigatório para a modalidade 47!");
    // Modalities without records in this layout would be counted in the trailers without being
    // in the file: refused here instead.
    if (!m.isEmpty() && !em(m, {"01", "02", "03", "41", "43", "44", "45", "47", "30", "31", "11", "16", "17", "18",
                                "21", "22", "23", "24"}))
        msgs << ModalidadeNaoAceitaCnab240(m);
    return msgs;
}

// ---- Writer ----

EscritorBradescoCnab240::EscritorBradescoCnab240(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                                                 std::function<void(const QString &)> grava)
    : EscritorCnab240Banco(kBanco, pagamento, parametro, agora, std::move(grava))
{
}

void EscritorBradescoCnab240::cabecalhoArquivo()
{
    escreveCabecalhoArquivo(B::kHeaderArquivo, [&](Registro &r) {
        r.set("convenio", ERP_TXT(m_par, "codigo_convenio_pagamento"));
        empresa(r);
        r.set("reservado_banco", m_pag.inteiro(ERP_COLUNA("REMESSA_PIX")) == 1 ? QStringLiteral("PIX") : QString());
    });
}

void EscritorBradescoCnab240::abreLote(int numeroLote, const QString &finalidadeDoc, const QString &modalidade)
{
    iniciaLote(numeroLote, modalidade);
    const QString versao = VersaoLoteCnab240Modalidade(m_modalidade, {{{"01", "02", "03", "41", "43", "44", "45", "47"}, "045"},
                                                                     {{"30", "31"}, "040"},
                                                                     {{"11", "16", "17", "18", "21", "22", "23", "24"}, "012"}});
    escreveCabecalhoLote(F::kHeaderLote, Trim(finalidadeDoc), versao, [&](Registro &r) {
        r.set("convenio", Copy(ERP_TXT(m_par, "codigo_convenio_pagamento"), 1, 9)).set("forma_pagamento", QStringLiteral("01"));
        empresa(r);
    });
}

void EscritorBradescoCnab240::item(const LinhaDados &it)
{
    const QString &m = m_modalidade;
    const QString tipo = ERP_TXT(it, "tipo");
    const bool titulo = Trim(tipo) == QLatin1String("D");
    const ValoresItemCnab240 val = ValoresItemCnab240Banco(it, titulo, m_dataPagamento, m_agora.date());
    const QString seu = Trim(tipo + ERP_TXT(it, "sequencial_item_pagamento"));
    const bool ePix = pix(m);
    const QString favorecido = nome(ERP_TXT(it, "razao_social_favorecido"), 30);

    // A PIX transfer by key (45) is segments A and B; a PIX payment by QR code (47) is segments J
    // and J-52 (Bradesco's PIX layout): each payment is written once.
    if (em(m, {"01", "02", "03", "41", "43", "44", "45"})) {
        const QString bancoFornecedor = ERP_APARADO(it, "codigo_banco_fornecedor");
        QString camara = QStringLiteral("000");
        if (ePix)
            camara = QStringLiteral("009");
        else if (bancoFornecedor != QLatin1String("237") && m == QLatin1String("03"))
            camara = QStringLiteral("700");
        else if (bancoFornecedor != QLatin1String("237") && em(m, {"41", "43", "44"}))
            camara = QStringLiteral("018");
        Registro a(ePix ? B::kSegmentoAPix : B::kSegmentoA);
        controle(a);
        a.set("camara", camara);
        if (!ePix)
            contaFavorecidoA(a, it, bancoFornecedor, Copy(ERP_TXT(it, "digito_agencia_fornecedor"), 1, 1));
        const QString tipoConta = ERP_APARADO(it, "tipo_conta_titulo_pagar");
        const QString finalidade = ERP_APARADO(it, "finalidade_doc");
        a.set("nome_favorecido", favorecido)
            .set("seu_numero", seu)
            .setData("data_pagamento", m_dataPagamento)
            .setCentavos("valor_pagamento", val.v)
            .set("outras_informacoes", ePix ? ERP_TXT(it, "informacao_pix") : QString())
            .set("codigo_finalidade_doc", m == QLatin1String("03") ? CompletaZerosEsquerda(finalidade, 2) : QString())
            .set("codigo_finalidade_ted", em(m, {"41", "43", "44"}) ? CompletaZerosEsquerda(finalidade, 5) : QString())
            .set("complemento_finalidade",
                 em(m, {"03", "41", "43", "44"})
                     ? (tipoConta == QLatin1String("02") || tipoConta == QLatin1String("12") ? QStringLiteral("PP")
                                                                                             : QStringLiteral("CC"))
                     : QString());
        detalhe(a.text());

        Registro b(ePix ? B::kSegmentoBPix : B::kSegmentoB);
        controle(b);
        inscricaoFavorecido(b, it);
        if (ePix) {
            b.set("logradouro", nomeMapeado(ERP_TXT(it, "endereco_fornecedor"), 30))
                .set("tipo_chave", ERP_TXT(it, "tipo_chave"))
                .set("informacao_pix", ERP_TXT(it, "informacao_pix"))
                .set("chave_pix", ERP_TXT(it, "chave_pix"));
        } else {
            enderecoFavorecido(b, it);
            b.set("vencimento", dmaOuZero(it.data(ERP_COLUNA("data_vencimento_sem_formato"))))
                .setCentavos("valor_documento", val.v)
                .setCentavos("abatimento", ERP_CENTS(it, "abatimento"))
                .setCentavos("desconto", val.e)
                .setCentavos("mora", ERP_CENTS(it, "valor_mora"));
        }
        detalhe(b.text());
    }

    if (em(m, {"30", "31", "47"})) {
        Registro j(F::kSegmentoJ);
        controle(j);
        j.set("codigo_barras", ePix ? QStringLiteral("0")
                                    : cnab::maiusculas(RetiraCaracteresEspeciais(codigoBarrasJ(it, val.v))))
            .set("nome_beneficiario", favorecido)
            .set("vencimento", dmaOuZero(it.data(ERP_COLUNA("data_vencimento_original"))))
            .set("codigo_moeda", ERP_APARADO(it, "codigo_indice"));
        valoresJ(j, val, seu);
        detalhe(j.text());

        const cnab::Layout &layout52 = ePix ? B::kSegmentoJ52Pix47 : F::kSegmentoJ52;
        Registro j52(layout52);
        controle(j52);
        j52.set("instrucao_movimento", ePix ? QStringLiteral("01") : QStringLiteral("00"));
        partesJ52(j52, it, !ePix);
        if (ePix)
            j52.set("pix_qrcode", ERP_TXT(it, "pix_qrcode")).set("chave_pix", ERP_TXT(it, "chave_pix"));
        detalhe(j52.text());
    } else if (m == QLatin1String("11")) {
        segmentosOW(F::kSegmentoO, B::kSegmentoW, it, favorecido, val.v, seu, [&](Registro &o) {
            o.set("vencimento", dmaOuZero(it.data(ERP_COLUNA("data_vencimento_boleto"))))
                .set("data_pagamento", dmaOuZero(it.data(ERP_COLUNA("data_pagamento_boleto"))));
        });
    } else if (em(m, {"16", "17", "18", "21", "22", "23", "24"})) {
        const cnab::Layout &layout = m == QLatin1String("16")   ? F::kSegmentoNDarf
                                     : m == QLatin1String("17") ? F::kSegmentoNGps
                                     : m == QLatin1String("18") ? F::kSegmentoNDarfSimples
                                     : m == QLatin1String("21") ? B::kSegmentoNDarj
                                                                : B::kSegmentoNGare;
        Registro n(layout);
        controle(n);
        contribuinteN(n, it, seu, val.v);
        camposTributoN(n, m, it, val.v, seu, ERP_TXT(it, "numero_referencia_tributo"));
        detalhe(n.text());
    }
    somaItem(val.v);
}

}  // namespace bankfiles::remessa
