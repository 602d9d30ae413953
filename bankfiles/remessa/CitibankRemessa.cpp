#include "remessa/CitibankRemessa.h"

#include "remessa/EscritorSequencial.h"
#include "remessa/LayoutCitibank.h"
#include "remessa/RotinasLeiaute.h"

namespace bankfiles::remessa {

using cnab::Registro;
using namespace leiaute;
namespace L = citibank;

QStringList ValidaItemCitibank(const LinhaDados &item)
{
    QStringList msgs;
    if (ERP_APARADO(item, "tipo") == QLatin1String("D") && ERP_APARADO(item, "modalidade_pagamento") == QLatin1String("073") &&
        Trim(opcional(item, ERP_COLUNA("codigo_filial"))).isEmpty())
        msgs << QStringLiteral("Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!");
    if (ERP_VAZIO(item, "modalidade_pagamento"))
        msgs << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    return msgs;
}

EscritorCitibank::EscritorCitibank(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &,
                                   std::function<void(const QString &)> grava)
    : m_pag(pagamento), m_par(parametro), m_grava(std::move(grava)), m_pay(L::kPay)
{
    m_dataPagamento = DataPagamentoRemessa(m_pag);
    m_dataPagamentoTexto = m_dataPagamento.toString(QStringLiteral("yyMMdd"));
    m_contaDebito = Copy(ERP_APARADO(m_par, "numero_conta"), 1, 10);
}

void EscritorCitibank::item(const LinhaDados &it)
{
    if (m_quantidade.isEmpty())
        m_quantidade = Copy(ERP_APARADO(it, "qtd_pagamentos"), 1, 15);
    // The amount of a payment is the amount approved for it, the same the trailer adds up.
    const qint64 valor = ERP_CENTS(it, "valor_bruto");
    const bool citibank = ERP_APARADO(it, "codigo_banco_fornecedor") == QLatin1String("745");
    Registro &r = m_pay;
    r.reinicia();
    r.set("conta_debito", m_contaDebito)
        .set("data_pagamento", m_dataPagamentoTexto)
        .set("metodo_pagamento", Copy(ERP_APARADO(it, "codigo_compensacao"), 1, 3))
        .set("referencia", ERP_APARADO(it, "sequencial_item_pagamento"))
        .setNumero("sequencial", ++m_sequencial)
        .set("inscricao_favorecido", digitos(ERP_TXT(it, "cnpj_favorecido"), 14))
        .setCentavos("valor", valor)
        .set("tipo_documento", ERP_APARADO(it, "tipo_documento"))
        .set("nome_favorecido", nome(ERP_TXT(it, "razao_social_favorecido"), 80))
        .set("endereco", nome(ERP_TXT(it, "endereco_fornecedor"), 30))
        .set("cidade", nome(ERP_TXT(it, "cidade_fornecedor"), 15))
        .set("estado", nome(ERP_TXT(it, "uf_fornecedor"), 2))
        .set("cep", Copy(FormataNumero8(ERP_TXT(it, "cep_fornecedor")), 1, 8))
        .set("banco_favorecido", citibank ? QStringLiteral("0") : Copy(ERP_APARADO(it, "codigo_banco_fornecedor"), 1, 3))
        .set("agencia_favorecido", citibank ? QStringLiteral("0") : Copy(ERP_APARADO(it, "codigo_agencia_fornecedor"), 1, 4))
        .set("conta_favorecido", citibank ? QStringLiteral("0") : Copy(ERP_APARADO(it, "conta_corrente"), 1, 15))
        .set("conta_citibank", citibank ? Copy(ERP_APARADO(it, "conta_corrente"), 1, 10) : QStringLiteral("0"))
        .set("tipo_conta_citibank", citibank ? QStringLiteral("01") : QStringLiteral("00"))
        .set("filial", Copy(Trim(opcional(it, ERP_COLUNA("codigo_filial"))), 1, 3))
        // The typed line's digits (it is usually stored with its dots and blanks).
        .set("linha_digitavel", digitos(ERP_TXT(it, "linha_digitavel_boleto"), 50));
    m_grava(r.text());
    ++quantidadeDetalhes;
    valorGeradoCentavos += valor;
}

void EscritorCitibank::fecha()
{
    Registro r(L::kTrl);
    r.set("quantidade", m_quantidade)
        .setCentavos("total", valorGeradoCentavos)
        .set("quantidade_2", m_quantidade);
    m_grava(r.text());
}

}  // namespace bankfiles::remessa
