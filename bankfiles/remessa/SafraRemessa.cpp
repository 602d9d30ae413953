#include "remessa/SafraRemessa.h"

#include "remessa/LayoutSafra.h"
#include "remessa/PagforRemessa.h"
#include "remessa/RotinasLeiaute.h"

namespace bankfiles::remessa {

using cnab::Registro;
using namespace leiaute;
namespace L = safra;

namespace {

QString dma(const std::optional<QDate> &d) { return d ? digitosData(*d, OrdemData::DDMMAA) : QString(); }

}  // namespace

QStringList ValidaItemSafra(const LinhaDados &item)
{
    QStringList msgs;
    if (ERP_VAZIO(item, "modalidade_pagamento"))
        msgs << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    return msgs;
}

FormaSafra FormaPagamentoSafra(const QString &modalidade)
{
    const QString m = Trim(modalidade);
    if (!m.isEmpty() && QStringLiteral("CC, DOC, TED").contains(m))
        return FormaSafra::Conta;
    if (!m.isEmpty() && QStringLiteral("CHQ").contains(m))
        return FormaSafra::Cheque;
    return FormaSafra::Boleto;
}

EscritorSafra::EscritorSafra(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                             std::function<void(const QString &)> grava)
    : EscritorSequencial(pagamento, parametro, agora, std::move(grava))
{
}

void EscritorSafra::cabecalho()
{
    Registro r(L::kHeader);
    r.set("codigo_empresa", Copy(ERP_APARADO(m_par, "identificacao_empresa"), 1, 8))
        .set("agencia", Copy(ERP_APARADO(m_par, "codigo_agencia"), 1, 7))
        .set("nome_empresa", nome(ERP_TXT(m_par, "razao_social_empresa"), 30))
        .set("banco", Copy(ERP_APARADO(m_par, "codigo_banco"), 1, 3))
        .set("nome_banco", nome(ERP_TXT(m_par, "BANCO"), 15))
        .set("data_gravacao", m_agora.date().toString(QStringLiteral("ddMMyy")))
        .set("numero_remessa", Copy(ERP_APARADO(m_pag, "numero_pagamento"), 1, 6));
    grava(r.text());
}

void EscritorSafra::item(const LinhaDados &it)
{
    abre();
    const QString modalidade = ERP_APARADO(it, "modalidade_pagamento");
    const FormaSafra forma = FormaPagamentoSafra(modalidade);
    const QString tipo = ERP_TXT(it, "tipo");
    const bool titulo = Trim(tipo) == QLatin1String("D");
    const bool cobranca = modalidade == QLatin1String("COB") || modalidade == QLatin1String("CAB");
    // D (deductions) and E (charges) as the PAG-FOR rules give them; face value V - E + D.
    const ValoresPagfor v = ValoresTitulo(it, titulo, cobranca, false, m_dataPagamento, m_agora.date());

    const bool fornecedor = it.nulo(ERP_COLUNA("razao_social_favorecido"));
    const QString pessoa = fornecedor ? ERP_APARADO(it, "tipo_pessoa") : ERP_APARADO(it, "tipo_pessoa_favorecido");
    // The payee's document: the digits of its CPF or CNPJ, 14 positions.
    const QString documento = pessoa == QLatin1String("F")
                                  ? (fornecedor ? ERP_TXT(it, "cpf_fornecedor") : ERP_TXT(it, "cpf_favorecido"))
                                  : (fornecedor ? ERP_TXT(it, "cgc_fornecedor") : ERP_TXT(it, "cnpj_favorecido"));
    const QString favorecido =
        nome(fornecedor ? ERP_TXT(it, "razao_social_fornecedor") : ERP_TXT(it, "razao_social_favorecido"), 30);
    const QString agenciaEmpresa = Copy(ERP_APARADO(m_par, "codigo_agencia"), 1, 7);

    Registro &r = m_registros.para(forma == FormaSafra::Conta ? L::kConta : forma == FormaSafra::Cheque ? L::kCheque : L::kBoleto);
    r.set("tipo_inscricao", QString::number(m_par.inteiro(ERP_COLUNA("tipo_inscricao_empresa"))))
        .set("inscricao", digitos(ERP_TXT(m_par, "cnpj_empresa"), 14))
        .set("codigo_empresa", Copy(ERP_APARADO(m_par, "identificacao_empresa"), 1, 8))
        .set("agencia_empresa", agenciaEmpresa)
        .set("seu_numero", Trim(tipo) + CompletaZerosEsquerda(ERP_APARADO(it, "sequencial_item_pagamento"), 24))
        .set("documento_favorecido", Copy(CompletaZerosEsquerda(SomenteNumeros(documento), 14), 1, 14))
        .set("tipo_documento", RetiraCaracteresEspeciais(cnab::maiusculas(ERP_TXT(it, "tipo_documento"))))
        .set("numero_documento", numeroDocumento(ERP_TXT(it, "numero_titulo")))
        .set("tipo_pessoa", forma == FormaSafra::Conta ? (pessoa == QLatin1String("F") ? QStringLiteral("1")
                                                                                      : QStringLiteral("2"))
                                                       : QString())
        .set("forma_pagamento", SomenteNumeros(opcional(it, ERP_COLUNA("indicativo_forma_pagamento"))))
        .set("titulo", ERP_APARADO(it, "sequencial_titulo_pagar"))
        .set("vencimento", dma(it.data(ERP_COLUNA("data_vencimento_sem_formato"))))
        .setCentavos("valor_nominal", forma == FormaSafra::Boleto && titulo ? v.documento : v.pagamento)
        .set("modalidade", Copy(modalidade, 1, 3));
    if (forma == FormaSafra::Conta) {
        r.set("banco_favorecido", ERP_APARADO(it, "codigo_banco_fornecedor"))
            .set("agencia_favorecido", Copy(ERP_APARADO(it, "codigo_agencia_fornecedor"), 1, 7))
            .set("conta_favorecido", Copy(ERP_APARADO(it, "conta_corrente"), 1, 10))
            .set("agencia_debito", agenciaEmpresa)
            .set("ispb", Copy(ERP_APARADO(it, "codigo_ispb"), 1, 8));
    } else if (forma == FormaSafra::Boleto) {
        const QString banco = Copy(ERP_APARADO(it, "codigo_banco_fornecedor"), 1, 3);
        r.set("banco_favorecido", banco)
            .set("agencia_debito", agenciaEmpresa)
            .set("nosso_numero", Copy(ERP_APARADO(it, "nosso_numero"), 16, 16))
            .set("banco_titulo", banco)
            .setCentavos("deducoes", v.desconto)
            .set("codigo_barras", Copy(ERP_TXT(it, "codigo_barra_boleto"), 1, 44))
            .setCentavos("acrescimos", v.acrescimo);
        acrescimosCentavos += v.acrescimo;
        deducoesCentavos += v.desconto;
    }
    r.set("nome_favorecido", favorecido)
        .set("data_pagamento", dma(it.data(ERP_COLUNA("data_pagamento_sem_formato"))))
        .setCentavos("valor_pagamento", v.pagamento);
    if (forma == FormaSafra::Conta)
        r.set("dv_agencia_favorecido", Copy(ERP_TXT(it, "digito_agencia_fornecedor"), 1, 1));
    r.setNumero("sequencial", proximoSequencial());
    gravaDetalhe(r, v.pagamento);
}

void EscritorSafra::fecha()
{
    abre();
    Registro r(L::kTrailer);
    r.setCentavos("total", valorGeradoCentavos)
        .setCentavos("total_acrescimos", acrescimosCentavos)
        .setCentavos("total_deducoes", deducoesCentavos)
        .setCentavos("total_2", valorGeradoCentavos)
        .setNumero("sequencial", proximoSequencial());
    grava(r.text());
}

}  // namespace bankfiles::remessa
