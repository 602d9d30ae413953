#include "remessa/SantanderCnab240Remessa.h"

#include "remessa/Cnab240Remessa.h"
#include "remessa/LayoutSantanderCnab240.h"
#include "remessa/PagforRemessa.h"
#include "remessa/RotinasLeiaute.h"

namespace bankfiles::remessa {

using cnab::Registro;
using namespace leiaute;
namespace F = cnab240;
namespace S = santander240;

constexpr qint64 kBanco = 33;

namespace {

// The modalities this layout has records for.
bool modalidadeComRegistros(const QString &m)
{
    return em(m, {"01", "03", "05", "10", "20", "35", "30", "31", "11", "16", "17", "18", "22", "23", "24", "25", "26", "27"});
}

// The payment value is the gross value; the surcharge and the discount (titles only) give the
// nominal value: payment − surcharge + discount.
struct Valores {
    qint64 pagamento = 0;
    qint64 acrescimo = 0;
    qint64 nominal = 0;
};

Valores valores(const LinhaDados &item, bool titulo, const QDate &dataPagamento, const QDate &hoje)
{
    const ValoresPagfor t = ValoresTitulo(item, titulo, false, false, dataPagamento, hoje);
    return {t.pagamento, t.acrescimo, t.pagamento - t.acrescimo + t.desconto};
}

// The agreement code of the bank parameters; the general payment agreement where the Santander
// one is not given.
QString convenio(const LinhaDados &par)
{
    const QString c = Trim(opcional(par, ERP_COLUNA("codigo_convenio_santander")));
    return c.isEmpty() ? Trim(opcional(par, ERP_COLUNA("codigo_convenio_pagamento"))) : c;
}

}  // namespace

QStringList ValidaItemSantander(const LinhaDados &item)
{
    return ValidaItemTituloCnab240(item, modalidadeComRegistros);
}

// ---- Writer ----

EscritorSantanderCnab240::EscritorSantanderCnab240(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                                                   std::function<void(const QString &)> grava)
    : EscritorCnab240Banco(kBanco, pagamento, parametro, agora, std::move(grava))
{
    m_identificacaoEmpresa = ERP_APARADO(m_par, "identificacao_empresa");
    m_hora = m_agora.time().toString(QStringLiteral("HHmm"));
}

namespace {

// Positions 18-102 of both headers.
void empresaSantander(Registro &r, const LinhaDados &par)
{
    r.set("tipo_inscricao", QString::number(par.inteiro(ERP_COLUNA("tipo_inscricao_empresa"))))
        .set("inscricao", digitos(ERP_TXT(par, "cnpj_empresa"), 14))
        .set("convenio", convenio(par))
        .set("agencia", Copy(ERP_APARADO(par, "codigo_agencia"), 1, 5))
        .set("dv_agencia", cnab::maiusculas(Copy(ERP_APARADO(par, "digito_agencia"), 1, 1)))
        .set("conta", Copy(ERP_APARADO(par, "numero_conta"), 1, 12))
        .set("dv_conta", cnab::maiusculas(Copy(ERP_APARADO(par, "digito_conta"), 1, 1)))
        .set("nome_empresa", nome(ERP_TXT(par, "razao_social_empresa"), 30));
}

}  // namespace

void EscritorSantanderCnab240::cabecalhoArquivo()
{
    escreveCabecalhoArquivo(S::kHeaderArquivo, [&](Registro &r) { empresaSantander(r, m_par); });
}

void EscritorSantanderCnab240::abreLote(int numeroLote, const QString &finalidadeDoc, const QString &modalidade)
{
    iniciaLote(numeroLote, modalidade);
    m_finalidade = Trim(finalidadeDoc);
    if (!modalidadeComRegistros(m_modalidade))
        throw cnab::ErroCampo(ModalidadeNaoAceitaCnab240(m_modalidade));
}

// Written before the lote's first item: a lote without items has only its trailer.
void EscritorSantanderCnab240::cabecalhoLote()
{
    const QString &m = m_modalidade;
    const QString versao = em(m, {"01", "03", "05", "10", "20"}) ? QStringLiteral("031")
                           : em(m, {"35", "30", "31"})          ? QStringLiteral("030")
                                                                : QStringLiteral("010");
    escreveCabecalhoLote(S::kHeaderLote, m_finalidade, versao, [&](Registro &r) { empresaSantander(r, m_par); });
}

void EscritorSantanderCnab240::item(const LinhaDados &it)
{
    if (m_sequencial == 0)
        cabecalhoLote();
    const QString &m = m_modalidade;
    const ItemCnab240Banco dados = DadosItemCnab240(it);
    const QString &seq = dados.seq, &vencimento = dados.vencimento;
    const Valores val = valores(it, dados.titulo, m_dataPagamento, m_agora.date());
    const QString dataItem = dmaOuZero(it.data(ERP_COLUNA("data_pagamento_sem_formato")));

    // Segment B after A and after N: the payee's address and the title's values.
    const auto segmentoB = [&]() {
        Registro b = segmentoBFavorecido(S::kSegmentoB, it, false);
        b.set("vencimento", vencimento)
            .setCentavos("valor_documento", val.nominal)
            .setCentavos("abatimento", ERP_CENTS(it, "abatimento"))
            .setCentavos("desconto", ERP_CENTS(it, "desconto"))
            .setCentavos("mora", ERP_CENTS(it, "valor_mora"))
            .setCentavos("multa", ERP_CENTS(it, "multa"))
            .set("hora", m_hora);
        detalhe(b.text());
    };

    if (em(m, {"01", "03", "05", "10", "20"})) {
        const QString dvConta = ERP_APARADO(it, "digito_conta_corrente");
        Registro a(S::kSegmentoA);
        controle(a);
        a.set("camara", ERP_APARADO(it, "codigo_compensacao"))
            .set("banco_favorecido", ERP_APARADO(it, "codigo_banco_fornecedor"))
            .set("agencia_favorecido", Copy(ERP_APARADO(it, "codigo_agencia_fornecedor"), 1, 5))
            .set("conta_favorecido", Copy(ERP_APARADO(it, "conta_corrente"), 1, 12))
            .set("dv_conta_favorecido", Copy(dvConta, 1, 1))
            .set("dv_agencia_conta_favorecido", Copy(dvConta, 2, 1))
            .set("nome_favorecido", nome(ERP_TXT(it, "razao_social_favorecido"), 30))
            .set("seu_numero", seq)
            .set("data_pagamento", dataItem)
            .setCentavos("valor_pagamento", val.pagamento)
            .set("nosso_numero", ERP_APARADO(it, "nosso_numero"))
            .setCentavos("valor_real", val.pagamento)
            .set("outras_informacoes", opcional(it, ERP_COLUNA("observacao_pagfor")));
        detalhe(a.text());
        segmentoB();
    } else if (m == QLatin1String("35")) {
        // Nine positions for the agreement: its last nine digits (the company's code at the bank).
        if (!m_convenioI)
            m_convenioI = SomenteNumeros(convenio(m_par));
        if (!m_nomeEmpresaI)
            m_nomeEmpresaI = nome(ERP_TXT(m_par, "razao_social_empresa"), 40);
        const QString &conv = *m_convenioI;
        Registro i(S::kSegmentoI);
        controle(i);
        i.set("nome_empresa", *m_nomeEmpresaI)
            .setCentavos("valor", val.nominal)
            .setData("data_pagamento", m_dataPagamento)
            .set("seu_numero", nome(seq, 20))
            .set("identificacao_empresa", m_identificacaoEmpresa)
            .set("convenio", conv.right(9));
        detalhe(i.text());
    } else if (em(m, {"30", "31"})) {
        Registro j(S::kSegmentoJ);
        controle(j);
        j.set("codigo_barras", Copy(ERP_APARADO(it, "codigo_barra_boleto"), 1, 44))
            .set("nome_beneficiario", Copy(ERP_TXT(it, "razao_social_favorecido"), 1, 30))
            .set("vencimento", vencimento)
            .setCentavos("valor_titulo", val.nominal)
            .setCentavos("desconto", 0)
            .setCentavos("acrescimos", 0)
            .set("data_pagamento", dataItem)
            .setCentavos("valor_pagamento", val.pagamento)
            .setCentavos("valor_nominal", val.nominal)
            .set("seu_numero", nome(seq, 20))
            .set("identificacao_empresa", m_identificacaoEmpresa);
        detalhe(j.text());

        Registro j52(F::kSegmentoJ52);
        controle(j52);
        if (!m_bancoJ52)
            m_bancoJ52 = ERP_APARADO(m_par, "codigo_banco");
        j52.set("banco", *m_bancoJ52);
        partesJ52(j52, it);
        detalhe(j52.text());
    } else if (m == QLatin1String("11")) {
        Registro o(S::kSegmentoO);
        controle(o);
        o.set("codigo_barras", Copy(ERP_APARADO(it, "codigo_barra_boleto"), 1, 44))
            .set("nome_concessionaria", Copy(ERP_TXT(it, "nome_contribuinte"), 1, 30))
            .set("vencimento", vencimento)
            .setData("data_pagamento", m_dataPagamento)
            .setCentavos("valor_pagamento", val.pagamento)
            .set("seu_numero", nome(seq, 20))
            .set("identificacao_empresa", m_identificacaoEmpresa);
        detalhe(o.text());
    } else {
        const cnab::Layout &layout = m == QLatin1String("16")    ? S::kSegmentoNDarf
                                     : m == QLatin1String("17")  ? S::kSegmentoNGps
                                     : m == QLatin1String("18")  ? S::kSegmentoNDarfSimples
                                     : em(m, {"22", "23", "24"}) ? S::kSegmentoNGare
                                                                 : S::kSegmentoNVeiculo;
        Registro n(layout);
        controle(n);
        const QString tipoContribuinte = m == QLatin1String("17") ? digitos(ERP_TXT(it, "tipo_contribuinte"), 2)
                                                                  : Copy(ERP_APARADO(it, "tipo_contribuinte"), 1, 2);
        n.set("seu_numero", nome(seq, 20))
            .set("identificacao_empresa", m_identificacaoEmpresa)
            .set("nome_contribuinte", Copy(ERP_TXT(it, "nome_contribuinte"), 1, 30))
            .setData("data_pagamento", m_dataPagamento)
            .setCentavos("valor_pagamento", val.pagamento)
            .set("receita", ERP_TXT(it, "codigo_receita_tributo"))
            .set("tipo_inscricao_contribuinte", tipoContribuinte)
            .set("inscricao_contribuinte", digitos(ERP_TXT(it, "id_contribuinte"), 14))
            .set("identificacao_tributo", m);
        const qint64 mora = ERP_CENTS(it, "valor_mora"), multa = ERP_CENTS(it, "multa");
        const QString exercicio = ERP_APARADO(it, "exercicio");
        if (m == QLatin1String("17")) {
            n.set("competencia", Copy(exercicio, 1, 6))
                .setCentavos("valor_tributo", val.pagamento)
                .setCentavos("valor_outras_entidades", val.acrescimo);
        } else if (m == QLatin1String("16")) {
            n.setData("periodo_apuracao", m_dataPagamento)
                .set("referencia", ERP_APARADO(it, "numero_referencia_tributo"))
                .setCentavos("valor_principal", val.pagamento)
                .setCentavos("multa", 0)
                .setCentavos("juros_encargos", val.acrescimo)
                .set("vencimento", vencimento);
        } else if (m == QLatin1String("18")) {
            const qint64 receita = ERP_CENTS(it, "valor_receita_bruta_acumulada");
            n.setData("periodo_apuracao", m_dataPagamento)
                .setCentavos("receita_bruta", std::max<qint64>(0, receita))
                .setNumero("percentual", percentualSimples(val.nominal, receita, seq))
                .setCentavos("valor_principal", val.pagamento)
                .setCentavos("multa", multa)
                .setCentavos("juros_encargos", mora);
        } else if (em(m, {"22", "23", "24"})) {
            camposGareN(n, it, val.pagamento, mora);
        } else {
            camposVeiculoN(n, it);
            n                .set("opcao_pagamento", m == QLatin1String("25")
                                            ? Copy(opcional(it, ERP_COLUNA("numero_parcela_notificacao")), 1, 1)
                                            : QStringLiteral("5"))
                .set("indicador", m == QLatin1String("26") ? QStringLiteral("1") : QString())
                .set("novo_renavam", digitos(opcional(it, ERP_COLUNA("novo_renavam")), 12));
        }
        detalhe(n.text());
        segmentoB();
    }
    somaItem(val.pagamento);
}

const cnab::Layout &EscritorSantanderCnab240::layoutTrailerArquivo() const
{
    return S::kTrailerArquivo;
}

}  // namespace bankfiles::remessa
