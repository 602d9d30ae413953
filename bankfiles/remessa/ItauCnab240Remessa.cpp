#include "remessa/ItauCnab240Remessa.h"

#include "remessa/Cnab240Remessa.h"
#include "remessa/LayoutItauCnab240.h"
#include "remessa/PagforRemessa.h"
#include "remessa/RotinasLeiaute.h"

namespace bankfiles::remessa {

using cnab::Registro;
using namespace leiaute;
namespace I = itau240;

constexpr qint64 kBanco = 341;

namespace {

bool creditoOuTransferencia(int m) { return em<1, 2, 3, 5, 6, 7, 10, 41, 43, 60, 45>(m); }
bool creditoOuTransferencia(const QString &m) { return creditoOuTransferencia(numeroModalidade(m)); }
bool tributoSemCodigo(const QString &m) { return em(m, {"16", "17", "18", "22", "25", "27"}); }

bool modalidadeComRegistros(const QString &m)
{
    return creditoOuTransferencia(m) || tributoSemCodigo(m) || em(m, {"47", "13", "19", "28", "30", "31"});
}

QString z(const QString &v, int n) { return CompletaZerosEsquerda(v, n); }

}  // namespace

QString ContaFavorecidoItau(const QString &modalidade, const QString &banco, const QString &agencia, const QString &conta,
                            const QString &digito)
{
    if (modalidade == QLatin1String("45"))
        return QString(23, u' ');  // the PIX key travels in segment B
    const QString dv = Trim(digito);
    QString r = z(Trim(banco), 3);
    if (Trim(banco).toInt() == 341) {
        r += QStringLiteral("0") + z(Copy(Trim(agencia), 1, 4), 4) + QStringLiteral(" 0000000");
        if (em(modalidade, {"02", "10"}))
            r += QStringLiteral("00000 0");
        else
            r += z(Trim(conta), 5) + QStringLiteral(" ") + CompletaEspacosDireita(Copy(dv, 1, 1), 1);
    } else {
        r += z(Copy(Trim(agencia), 1, 5), 5) + QStringLiteral(" ") + z(Copy(Trim(conta), 1, 12), 12);
        r += dv.size() >= 2 ? dv.left(2) : QStringLiteral(" ") + CompletaEspacosDireita(Copy(dv, 1, 1), 1);
    }
    return r;
}

QStringList ValidaItemItau(const LinhaDados &item)
{
    return ValidaItemTituloCnab240(item, modalidadeComRegistros);
}

// ---- Writer ----

EscritorItauCnab240::EscritorItauCnab240(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                                         std::function<void(const QString &)> grava)
    : EscritorCnab240Banco(kBanco, pagamento, parametro, agora, std::move(grava))
{
}

namespace {

void empresaItau(Registro &r, const LinhaDados &par)
{
    r.set("tipo_inscricao", QString::number(par.inteiro(ERP_COLUNA("tipo_inscricao_empresa"))))
        .set("inscricao", digitos(ERP_TXT(par, "cnpj_empresa"), 14))
        .set("agencia", Copy(ERP_APARADO(par, "codigo_agencia"), 1, 5))
        .set("conta", Copy(ERP_APARADO(par, "numero_conta"), 1, 12))
        .set("dv_conta", z(cnab::maiusculas(Copy(ERP_APARADO(par, "digito_conta"), 1, 1)), 1))
        .set("nome_empresa", nome(ERP_TXT(par, "razao_social_empresa"), 30));
}

}  // namespace

void EscritorItauCnab240::cabecalhoArquivo()
{
    escreveCabecalhoArquivo(I::kHeaderArquivo, [&](Registro &r) { empresaItau(r, m_par); }, false);
}

void EscritorItauCnab240::abreLote(int numeroLote, const QString &finalidadeDoc, const QString &modalidade)
{
    iniciaLote(numeroLote, modalidade);
    m_encargosLoteCentavos = 0;
    m_abatimentosIpvaCentavos = 0;
    if (!modalidadeComRegistros(m_modalidade))
        throw cnab::ErroCampo(ModalidadeNaoAceitaCnab240(m_modalidade));
    escreveCabecalhoLote(I::kHeaderLote, z(Trim(finalidadeDoc), 2), QString(), [&](Registro &r) { empresaItau(r, m_par); });
}

void EscritorItauCnab240::item(const LinhaDados &it)
{
    const QString &m = m_modalidade;
    const int mod = numeroModalidade(m);  // compared as its number
    const ItemCnab240Banco dados = DadosItemCnab240(it);
    const QString &seq = dados.seq, &vencimento = dados.vencimento;
    const ValoresPagfor t = ValoresTitulo(it, dados.titulo, false, false, m_dataPagamento, m_agora.date());
    const qint64 bruto = t.pagamento, encargos = t.acrescimo, abatimentos = t.desconto;
    const bool valorBruto = creditoOuTransferencia(mod) || mod == 47;
    const qint64 valorItem = valorBruto ? bruto : bruto - encargos + abatimentos;
    const qint64 mora = ERP_CENTS(it, "valor_mora"), multa = ERP_CENTS(it, "multa");

    const auto segmentoB = [&]() {
        const bool pix45 = mod == 45;
        Registro b = segmentoBFavorecido(I::kSegmentoB, it, false);
        b.set("tipo_chave", pix45 ? ERP_TXT(it, "tipo_chave") : QString())
            .set("email_ou_chave", pix45 ? cnab::maiusculas(ERP_TXT(it, "chave_pix"))
                                         : nomeMapeado(opcional(it, ERP_COLUNA("email_fornecedor")), 100));
        detalhe(b.text());
    };
    const auto segmentoJ = [&]() {
        QString codigo;
        if (mod == 47)
            codigo = QString(44, u'0');
        else
            codigo = z(ERP_APARADO(it, "codigo_banco_fornecedor"), 3) + QStringLiteral("9") +
                     z(Copy(ERP_APARADO(it, "digito_codigo_barra"), 1, 1), 1) + z(ERP_APARADO(it, "fator_vencimento"), 4) +
                     z(QString::number(ERP_CENTS(it, "valor_documento")), 10) +
                     CompletaEspacosDireita(cnab::maiusculas(RetiraCaracteresEspeciais(ERP_TXT(it, "campo_livre"))), 25);
        Registro &j = m_registros.para(I::kSegmentoJ);
        controle(j);
        j.set("codigo_barras", codigo)
            .set("nome_beneficiario", nome(ERP_TXT(it, "razao_social_favorecido"), 30))
            .set("vencimento", vencimento)
            .setCentavos("valor_titulo", valorItem)
            .setCentavos("desconto", abatimentos)
            .setCentavos("acrescimos", mora + multa)
            .setData("data_pagamento", m_dataPagamento)
            .setCentavos("valor_pagamento", valorItem)
            .set("seu_numero", nome(seq, 20));
        detalhe(j.text());

        const bool qrcode = mod == 47;
        Registro &j52 = m_registros.para(qrcode ? I::kSegmentoJ52Pix : I::kSegmentoJ52);
        controle(j52);
        partesJ52(j52, it, !qrcode);  // a QR code's J-52 carries the code and the key instead of the drawer
        if (qrcode)
            j52.set("qrcode", ERP_TXT(it, "PIX_QRCODE")).set("chave_pix", ERP_TXT(it, "CHAVE_PIX"));
        detalhe(j52.text());
    };

    if (creditoOuTransferencia(mod) || mod == 47) {
        const bool pix = em<45, 47>(mod);
        Registro &a = m_registros.para(I::kSegmentoA);
        controle(a);
        a.set("camara", mod == 45 ? QStringLiteral("009") : QStringLiteral("000"))
            .set("banco_conta_favorecido",
                 ContaFavorecidoItau(m, ERP_TXT(it, "codigo_banco_fornecedor"), ERP_TXT(it, "codigo_agencia_fornecedor"),
                                     ERP_TXT(it, "conta_corrente"), ERP_TXT(it, "digito_conta_corrente")))
            .set("nome_favorecido", nome(ERP_TXT(it, "razao_social_favorecido"), 30))
            .set("seu_numero", seq)
            .set("data_pagamento", dmaOuZero(it.data(ERP_COLUNA("data_pagamento_sem_formato"))))
            .set("ispb", pix ? z(ERP_APARADO(it, "codigo_ispb"), 8) + QStringLiteral("0400000") : QString(15, u'0'))
            .setCentavos("valor_pagamento", bruto)
            .set("inscricao_favorecido", digitos(ERP_TXT(it, "cnpj_favorecido"), 14));
        detalhe(a.text());
        segmentoB();
        if (mod == 47) {
            segmentoJ();
            m_tipoSegmento = QStringLiteral("J52");
        } else {
            m_tipoSegmento = QStringLiteral("AB");
        }
    } else if (em<30, 31>(mod)) {
        segmentoJ();
        segmentoB();
        m_tipoSegmento = QStringLiteral("J52");
    } else if (em<13, 19, 28>(mod)) {
        Registro &o = m_registros.para(I::kSegmentoO);
        controle(o);
        o.set("linha_digitavel", Copy(ERP_TXT(it, "linha_digitavel_boleto"), 1, 48))
            .set("nome_concessionaria", Copy(ERP_TXT(it, "nome_contribuinte"), 1, 30))
            .set("vencimento", vencimento)
            .setCentavos("quantidade_moeda", valorItem)
            .setCentavos("valor_pagamento", valorItem)
            .setData("data_pagamento", m_dataPagamento)
            .set("seu_numero", seq);
        detalhe(o.text());
        m_tipoSegmento = QStringLiteral("O");
    } else {
        const cnab::Layout &layout = mod == 17   ? I::kSegmentoNGps
                                     : mod == 16 ? I::kSegmentoNDarf
                                     : mod == 18 ? I::kSegmentoNDarfSimples
                                     : mod == 22 ? I::kSegmentoNGare
                                                                : I::kSegmentoNIpva;
        const QString tributo = mod == 17   ? QStringLiteral("01")
                                : mod == 16 ? QStringLiteral("02")
                                : mod == 18 ? QStringLiteral("03")
                                : mod == 22 ? QStringLiteral("05")
                                : mod == 25 ? QStringLiteral("07")
                                                           : QStringLiteral("08");
        Registro &n = m_registros.para(layout);
        controle(n);
        const QString exercicio = ERP_APARADO(it, "exercicio");
        n.set("identificacao_tributo", tributo)
            .set("nome_contribuinte", nome(ERP_TXT(it, "nome_contribuinte"), 30))
            .set("seu_numero", seq)
            .set("id_contribuinte", digitos(ERP_TXT(it, "id_contribuinte"), 14))
            .setData("data_pagamento", m_dataPagamento);
        if (mod == 17) {
            n.set("codigo_pagamento", Copy(opcional(it, ERP_COLUNA("codigo_parametro_pag_inss")), 1, 4))
                .set("competencia", Copy(exercicio, 1, 6))
                .setCentavos("valor_tributo", bruto)
                .setCentavos("outras_entidades", encargos)
                .setCentavos("valor_arrecadado", valorItem);
            m_tipoSegmento = QStringLiteral("N1");
        } else {
            // One position for the taxpayer's kind: "02" (CNPJ) is written "2", not its first character.
            const QString tipoContribuinte = SomenteNumeros(ERP_TXT(it, "tipo_contribuinte"));
            n.set("tipo_contribuinte", tipoContribuinte.isEmpty() ? QString() : QString::number(tipoContribuinte.toLongLong()).right(1))
                .set("vencimento", vencimento);
            if (mod != 25 && mod != 27)
                n.set("receita", Copy(ERP_TXT(it, "codigo_receita_tributo"), 1, 4));
            if (mod == 16) {
                n.set("periodo_apuracao", Copy(exercicio, 1, 8))
                    .set("referencia", Copy(ERP_APARADO(it, "numero_referencia_tributo"), 1, 17))
                    .setCentavos("valor_principal", bruto)
                    .setCentavos("juros_encargos", encargos)
                    .setCentavos("valor_total", valorItem);
                m_tipoSegmento = QStringLiteral("N2");
            } else if (mod == 18) {
                const qint64 receita = ERP_CENTS(it, "valor_receita_bruta_acumulada");
                n.set("periodo_apuracao", Copy(exercicio, 1, 8))
                    .setCentavos("receita_bruta", std::max<qint64>(0, receita))
                    .setNumero("percentual", percentualSimples(valorItem, receita, seq))
                    .setCentavos("valor_principal", bruto)
                    .setCentavos("multa", multa)
                    .setCentavos("juros_encargos", mora)
                    .setCentavos("valor_total", valorItem);
                m_tipoSegmento = QStringLiteral("N3");
            } else if (mod == 22) {
                n.set("inscricao_estadual", digitos(opcional(it, ERP_COLUNA("inscricao_estadual_tributo")), 12))
                    .set("divida_ativa", digitos(opcional(it, ERP_COLUNA("codigo_divida_ativa")), 13))
                    .set("periodo_referencia", Copy(exercicio, 1, 6))
                    .set("numero_parcela", digitos(opcional(it, ERP_COLUNA("numero_parcela_notificacao")), 13))
                    .setCentavos("valor_receita", bruto)
                    .setCentavos("juros_encargos", mora)
                    .setCentavos("multa", multa)
                    .setCentavos("valor_total", valorItem);
                m_tipoSegmento = QStringLiteral("N5");
            } else {
                n.set("exercicio", Copy(exercicio, 1, 4))
                    .set("renavam", digitos(opcional(it, ERP_COLUNA("renavam")), 9))
                    .set("unidade_federativa", Copy(opcional(it, ERP_COLUNA("unidade_federativa")), 1, 2))
                    .set("municipio", digitos(opcional(it, ERP_COLUNA("codigo_municipio")), 5))
                    .set("placa", placa(opcional(it, ERP_COLUNA("placa"))))
                    .set("opcao_pagamento", Copy(opcional(it, ERP_COLUNA("numero_parcela_notificacao")), 1, 1))
                    .setCentavos("valor_ipva", valorItem)
                    .setCentavos("desconto", abatimentos)
                    .setCentavos("valor_total", valorItem);
                m_tipoSegmento = QStringLiteral("N_IPVA_DPVAT");
            }
        }
        detalhe(n.text());

        const bool gare = mod == 22;
        Registro b(gare ? I::kSegmentoBGare : I::kSegmentoBTributo);
        controle(b);
        enderecoFavorecido(b, it, false);
        if (gare)
            b.set("telefone", digitos(ERP_TXT(it, "fone_fornecedor"), 11))
                .setCentavos("encargos", encargos)
                .setCentavos("honorarios", ERP_CENTS(it, "valor_honorario"));
        detalhe(b.text());
        m_encargosLoteCentavos += encargos;
        if (mod == 25)
            m_abatimentosIpvaCentavos += abatimentos;
    }
    m_totalLoteCentavos += valorItem;
    valorGeradoCentavos += bruto;
}

void EscritorItauCnab240::fechaLote()
{
    const cnab::Layout &layout = m_tipoSegmento.startsWith(u'N')   ? I::kTrailerLoteN
                                 : m_tipoSegmento == QLatin1String("O") ? I::kTrailerLoteO
                                                                        : I::kTrailerLote;
    Registro r(layout);
    r.setNumero("banco", kBanco).setNumero("lote", m_lote).setNumero("quantidade_registros", m_registrosLote);
    if (m_tipoSegmento.startsWith(u'N')) {
        const qint64 outras = m_tipoSegmento == QLatin1String("N_IPVA_DPVAT") ? m_abatimentosIpvaCentavos
                              : m_tipoSegmento == QLatin1String("N1")        ? m_totalLoteCentavos
                                                                              : 0;
        r.setCentavos("somatorio_principal", m_totalLoteCentavos)
            .setCentavos("somatorio_outras", outras)
            .setCentavos("somatorio_encargos", m_encargosLoteCentavos)
            .setCentavos("somatorio_total", m_totalLoteCentavos);
    } else if (m_tipoSegmento == QLatin1String("O")) {
        r.setCentavos("somatorio_valores", m_totalLoteCentavos).setCentavos("somatorio_moeda", m_totalLoteCentavos);
    } else {
        r.setCentavos("somatorio_valores", m_totalLoteCentavos);
    }
    grava(r.text());
    ++registrosControle;
    m_registrosLote = 1;
    m_totalLoteCentavos = 0;
}

const cnab::Layout &EscritorItauCnab240::layoutTrailerArquivo() const
{
    return I::kTrailerArquivo;
}

}  // namespace bankfiles::remessa
