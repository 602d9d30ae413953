#include "remessa/UnibancoRemessa.h"

#include "remessa/Cnab240Remessa.h"
#include "remessa/EscritorSequencial.h"
#include "remessa/LayoutUnibanco.h"
#include "remessa/PagforRemessa.h"
#include "remessa/RotinasLeiaute.h"

namespace bankfiles::remessa {

using cnab::Registro;
using namespace leiaute;
namespace U = unibanco;

namespace {

bool modalidadeComRegistro(const QString &m) { return em(m, {"01", "02", "03", "04", "05", "06", "07", "30", "31"}); }
QString z(const QString &v, int n) { return CompletaZerosEsquerda(v, n); }
QString ddmmaa(const QDate &d) { return digitosData(d, OrdemData::DDMMAA); }
QString ddmmaa(const std::optional<QDate> &d) { return d ? ddmmaa(*d) : QStringLiteral("301299"); }
bool vazioOuPonto(const QString &v) { return Trim(v).isEmpty() || Trim(v) == QLatin1String("."); }

}  // namespace

QStringList ValidaItemUnibanco(const LinhaDados &item)
{
    QStringList msgs;
    const QString m = Trim(ERP_TXT(item, "modalidade_pagamento"));
    if (ERP_APARADO(item, "tipo") == QLatin1String("D")) {
        const QString descricao = ERP_TXT(item, "descricao_modalidade");
        const auto bancoUnibanco = [&] {
            if (ERP_APARADO(item, "codigo_banco_fornecedor").toInt() != 409)
                msgs << QStringLiteral("Para esta modalidade %1 o banco do favorecido deve ser 409-Unibanco!").arg(descricao);
        };
        if (m == QLatin1String("02")) {
            bancoUnibanco();
            const int camara = ERP_APARADO(item, "codigo_compensacao").toInt();
            if (camara != 5 && camara != 7)
                msgs << QStringLiteral("Para esta modalidade %1 deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED!")
                            .arg(descricao);
        } else if (m == QLatin1String("03")) {
            bancoUnibanco();
            if (vazioOuPonto(ERP_TXT(item, "numero_titulo_banco")))
                msgs << QStringLiteral("É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de titulos à pagar!");
        } else if (m == QLatin1String("04")) {
            bancoUnibanco();
        }
        if (em(m, {"30", "31"}) && vazioOuPonto(ERP_TXT(item, "nosso_numero")))
            msgs << QStringLiteral("É necessário informar o \"Nosso Número\" na modalidade de pagamento!");
        if (m == QLatin1String("30")) {
            if (Copy(ERP_APARADO(item, "campo_livre"), 1, 1) == QLatin1String("5"))
                msgs << QStringLiteral("Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é uma cobrança sem registro!");
            if (ERP_VAZIO(item, "campo_livre"))
                msgs << QStringLiteral("É necessário informar o \"Campo Livre\"(25 posições) na modalidade de pagamento!");
        }
        if (m == QLatin1String("31")) {
            const std::pair<const char *, const char *> campos[] = {
                {"codigo_banco_fornecedor", "Código Banco Favorecido"}, {"digito_codigo_barra", "Dígito do Código de Barra"},
                {"fator_vencimento", "Fator de Vencimento"}, {"campo_livre", "Campo Livre"}, {"valor_documento", "Valor Documento"}};
            for (const auto &[coluna, rotulo] : campos)
                if (Trim(item.texto(QString::fromLatin1(coluna))).isEmpty())
                    msgs << QStringLiteral("É necessário informar o \"%1\" na modalidade de pagamento!").arg(QString::fromUtf8(rotulo));
        }
    }
    if (m.isEmpty())
        msgs << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    // A modality without a record would be counted in the trailer but never written.
    else if (!modalidadeComRegistro(m))
        msgs << QStringLiteral("A modalidade de pagamento %1 não é aceita no arquivo Unibanco!").arg(m);
    return msgs;
}

QString NumeroControleUnibanco(const QString &termoFavorecido, qint64 valorCentavos, const QString &operacao)
{
    // A term of up to 20 digits plus the amount, times one digit: beyond 64 bits, so in 128.
    const unsigned __int128 termo = SomenteNumeros(termoFavorecido).toULongLong();
    const unsigned __int128 op = SomenteNumeros(operacao).left(1).toUInt();
    const unsigned __int128 produto = (termo + (unsigned __int128)std::max<qint64>(0, valorCentavos)) * op;
    // The product's digits, written from the end (at most 21), with zeros to 18 on the left: the
    // 19 digits below 10^19 and those above, each part in 64 bits (a division of 128 bits is a
    // call of its own, once instead of once a digit).
    constexpr quint64 k10a19 = 10'000'000'000'000'000'000ULL;
    char16_t texto[40];
    int inicio = 40;
    const auto escreve = [&](quint64 v, int casas) {
        int n = 0;
        do {
            texto[--inicio] = char16_t(u'0' + int(v % 10));
            v /= 10;
            ++n;
        } while (v > 0 || n < casas);
    };
    const quint64 alto = quint64(produto / k10a19);
    if (alto == 0) {
        escreve(quint64(produto), 18);
    } else {
        escreve(quint64(produto % k10a19), 19);
        escreve(alto, 0);
    }
    // The 18 digits from position length − 18 (1-based): a 19-digit text without its last digit.
    const int tamanho = 40 - inicio;
    return QString(reinterpret_cast<const QChar *>(texto + inicio + std::max(0, tamanho - 19)), 18);
}

EscritorUnibanco::EscritorUnibanco(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                                   std::function<void(const QString &)> grava)
    : m_par(parametro), m_grava(std::move(grava)), m_hoje(agora.date())
{
    m_dataPagamento = DataPagamentoRemessa(pagamento);
    m_gravacao = ddmmaa(m_hoje);
    m_pagamento = ddmmaa(m_dataPagamento);
    m_agencia = Copy(ERP_APARADO(m_par, "codigo_agencia"), 1, 4);
    m_conta = Copy(ERP_APARADO(m_par, "numero_conta"), 1, 6);
    m_dvConta = Copy(ERP_APARADO(m_par, "digito_conta"), 1, 1);
    Registro h(U::kHeader);
    h.set("agencia", m_agencia)
        .set("conta", m_conta)
        .set("dv_conta", m_dvConta)
        .set("nome_empresa", nome(ERP_TXT(m_par, "razao_social_empresa"), 30))
        .set("data_gravacao", m_gravacao);
    m_grava(h.text());
}

void EscritorUnibanco::item(const LinhaDados &it)
{
    ++m_numero;
    ++registrosGerados;
    const QString m = Trim(ERP_TXT(it, "modalidade_pagamento"));
    const bool titulo = ERP_APARADO(it, "tipo") == QLatin1String("D");
    const ValoresPagfor v = ValoresTitulo(it, titulo, false, false, m_dataPagamento, m_hoje);
    const qint64 bruto = v.pagamento, acrescimo = v.acrescimo, deducao = v.desconto;
    const qint64 valor = bruto - acrescimo + deducao;
    valorPagamentoCentavos += valor;
    if (!modalidadeComRegistro(m))
        throw cnab::ErroCampo(QStringLiteral("A modalidade de pagamento %1 não é aceita no arquivo Unibanco!").arg(m));

    const int mod = numeroModalidade(m);
    const QString seq = aparado(textoInteiro(it, ERP_COLUNA("sequencial_item_pagamento")));
    const QString camara = Copy(ERP_APARADO(it, "codigo_compensacao"), 1, 1);
    // The payee's account, address and names, read by the records that write them (the tax
    // records have none of them).
    struct Favorecido {
        QString banco, agencia, cep, dv, tipoInscricao, nome, numeroTitulo;
    };
    const auto leFavorecido = [&] {
        return Favorecido{z(Copy(ERP_APARADO(it, "codigo_banco_fornecedor"), 1, 4), 4),
                          z(Copy(ERP_APARADO(it, "codigo_agencia_fornecedor"), 1, 4), 4),
                          FormataNumero8(ERP_TXT(it, "cep_fornecedor")),
                          cnab::maiusculas(RetiraCaracteresEspeciais(ERP_APARADO(it, "digito_conta_corrente"))),
                          aparadoVista(ERP_TXT(it, "tipo_pessoa_favorecido")) == u"F" ? QStringLiteral("01") : QStringLiteral("02"),
                          nome(ERP_TXT(it, "razao_social_favorecido"), 30),
                          Copy(cnab::maiusculas(RetiraCaracteresEspeciais(ERP_TXT(it, "numero_titulo"))), 1, 15)};
    };
    const auto empresa = [&](Registro &r) {
        r.set("agencia", m_agencia).set("conta", m_conta).set("dv_conta", m_dvConta).setNumero("sequencial", m_numero);
    };
    const auto operacao = [&](Registro &r, bool finalidade) {
        r.set("camara", camara).setCentavos("valor", valor);
        if (finalidade)
            r.set("finalidade", Copy(ERP_APARADO(it, "finalidade_doc"), 1, 1));
        r.set("data_gravacao", m_gravacao).set("data_pagamento", m_pagamento);
    };
    const auto controle = [&](Registro &r, const QString &termo) {
        r.set("numero_controle", NumeroControleUnibanco(termo, valor, camara));
    };

    // The payee with its address, in the credit (01) and cheque (04) details.
    const auto favorecidoComEndereco = [&](Registro &r, const Favorecido &f) {
        r.set("complemento_cep", f.cep.mid(5, 3))
            .set("banco_favorecido", f.banco)
            .set("agencia_favorecido", f.agencia)
            .set("seu_numero", seq)
            .set("nome_favorecido", f.nome)
            .set("endereco", nome(ERP_TXT(it, "endereco_fornecedor"), 30))
            .set("cidade", nome(ERP_TXT(it, "cidade_fornecedor"), 15))
            .set("estado", nome(ERP_TXT(it, "uf_fornecedor"), 2))
            .set("cep", f.cep.left(5))
            .set("numero_titulo", f.numeroTitulo)
            .set("tipo_inscricao", f.tipoInscricao)
            .set("inscricao", digitos(ERP_TXT(it, "cnpj_favorecido"), 14));
    };

    QString registro;
    if (mod == 1) {
        const Favorecido f = leFavorecido();
        const QString &banco = f.banco, &agencia = f.agencia, &cep = f.cep, &dv = f.dv;
        const QString conta = ERP_APARADO(it, "conta_corrente");
        const QString contaCampo =
            dv.size() < 2 ? z(Copy(conta, 1, 10), 10) : z(Copy(conta, 1, 9), 9) + z(Copy(dv, 1, 1), 1);
        m_termo01 = banco + agencia + contaCampo;
        Registro &r = m_registros.para(U::kDetalhe01);
        empresa(r);
        operacao(r, true);
        favorecidoComEndereco(r, f);
        r.set("conta_favorecido", contaCampo)
            .set("agencia_nome", Copy(QStringLiteral("AGENCIA ") + cnab::maiusculas(RetiraCaracteresEspeciais(ERP_TXT(it, "nome_banco_fornecedor"))), 1, 20))
            .set("cep_2", cep.left(5))
            .set("dv_agencia_favorecido", Copy(cnab::maiusculas(RetiraCaracteresEspeciais(ERP_APARADO(it, "digito_agencia_fornecedor"))), 1, 1))
            .set("dv_conta_favorecido", dv.size() < 2 ? Copy(dv, 1, 1) : dv.mid(1, 1));
        controle(r, m_termo01);
        registro = r.text();
    } else if (mod == 2 || mod == 3) {
        const Favorecido f = leFavorecido();
        const QString &banco = f.banco, &agencia = f.agencia, &dv = f.dv;
        const QString conta = z(Copy(ERP_APARADO(it, "conta_corrente"), 1, 10), 10);
        Registro &r = m_registros.para(mod == 2 ? U::kDetalhe02 : U::kDetalhe03);
        empresa(r);
        operacao(r, mod == 2);
        r.set("banco_favorecido", banco)
            .set("agencia_favorecido", agencia)
            .set("conta_favorecido", conta)
            .set("seu_numero", seq)
            .set("nome_favorecido", f.nome)
            .set("dv_conta_favorecido", Copy(dv, 1, 1));
        if (mod == 2) {
            const QString finalidade = ERP_APARADO(it, "finalidade_doc");
            r.set("numero_titulo", f.numeroTitulo)
                .set("tipo_inscricao", f.tipoInscricao)
                .set("inscricao", digitos(ERP_TXT(it, "cnpj_favorecido"), 14))
                .set("finalidade_ted", finalidade == QLatin1String("1")   ? QStringLiteral("00610")
                                       : finalidade == QLatin1String("2") ? QStringLiteral("00636")
                                       : finalidade == QLatin1String("3") ? QStringLiteral("00617")
                                       : finalidade == QLatin1String("4") ? QStringLiteral("00606")
                                                                          : QString());
        } else {
            r.set("numero_oc", Copy(SomenteNumeros(RetiraCaracteresEspeciais(ERP_TXT(it, "numero_titulo_banco"))), 1, 15))
                .set("codigo_oc", ERP_APARADO(it, "codigo_banco_fornecedor").toInt() == 409 ? QStringLiteral("77445")
                                                                                           : QStringLiteral("77500"))
                .set("vencimento", ddmmaa(it.data(ERP_COLUNA("data_vencimento_original"))))
                .set("seu_numero_2", Copy(seq, 1, 20));
        }
        controle(r, banco + agencia + conta);
        registro = r.text();
    } else if (mod == 4) {
        const Favorecido f = leFavorecido();
        Registro &r = m_registros.para(U::kDetalhe04);
        empresa(r);
        operacao(r, true);
        favorecidoComEndereco(r, f);
        controle(r, f.banco + f.agencia + QString(10, u'0'));
        registro = r.text();
    } else if (em<5, 6, 7>(mod)) {
        const cnab::Layout &layout = mod == 5 ? U::kDetalhe05 : mod == 6 ? U::kDetalhe06 : U::kDetalhe07;
        Registro &r = m_registros.para(layout);
        empresa(r);
        operacao(r, true);
        r.set("id_contribuinte", digitos(ERP_TXT(it, "id_contribuinte"), 14))
            .set("nome_contribuinte", nome(ERP_TXT(it, "nome_contribuinte"), 30))
            .set("receita", ERP_TXT(it, "codigo_receita_tributo"))
            .set("seu_numero", Copy(seq, 1, 11));
        const QString exercicio = ERP_APARADO(it, "exercicio");
        QString termo;
        if (mod == 7) {
            r.set("tipo_id", Copy(ERP_APARADO(it, "tipo_documento"), 1, 1))
                .set("periodo", Copy(exercicio, 1, 6))
                .setCentavos("valor_bruto", bruto)
                .setCentavos("deducao", deducao)
                .setCentavos("acrescimo", acrescimo);
            termo = QString(18, u'0');
        } else {
            r.set("periodo", Copy(exercicio, 1, 8))
                .setCentavos("valor_principal", valor)
                .setCentavos("multa", ERP_CENTS(it, "multa"))
                .setCentavos("juros", ERP_CENTS(it, "valor_mora"));
            if (mod == 5) {
                const qint64 receita = ERP_CENTS(it, "valor_receita_bruta_acumulada");
                r.set("tipo_id", "2")
                    .setCentavos("receita_bruta", std::max<qint64>(0, receita))
                    .setNumero("percentual", percentualSimples(valor, receita, seq));
                termo = m_termo01;  // as the layout leaves it: the last layout-01 term of the run
            } else {
                const QString tipo = ERP_APARADO(it, "tipo_contribuinte");
                const QString referencia = z(Copy(ERP_APARADO(it, "numero_referencia_tributo"), 1, 17), 17);
                r.set("tipo_id", tipo == QLatin1String("1") ? "2" : tipo == QLatin1String("2") ? "1" : "0")
                    .set("referencia", referencia)
                    .set("vencimento", it.data(ERP_COLUNA("data_vencimento_sem_formato"))
                                           ? digitosData(*it.data(ERP_COLUNA("data_vencimento_sem_formato")), OrdemData::AAAAMMDD)
                                           : QStringLiteral("18991230"));
                termo = referencia + QStringLiteral("0");
            }
        }
        controle(r, termo);
        registro = r.text();
    } else if (mod == 30) {
        Registro &r = m_registros.para(U::kDetalhe30);
        r.set("agencia", m_agencia).set("conta", m_conta).set("dv_conta", m_dvConta)
            .set("agencia_2", m_agencia).set("conta_2", m_conta).set("dv_conta_2", m_dvConta)
            .set("agencia_3", m_agencia).set("conta_3", m_conta).set("dv_conta_3", m_dvConta)
            .setNumero("sequencial", m_numero)
            .set("seu_numero", seq)
            .set("nosso_numero", Copy(ERP_APARADO(it, "nosso_numero"), 1, 11))
            .set("data_pagamento", m_pagamento)
            .set("valor_documento", Copy(QString::number(ERP_CENTS(it, "valor_documento")), 1, 13))
            .setCentavos("mora", ERP_CENTS(it, "valor_mora"))
            .setCentavos("deducao", deducao)
            .setCentavos("valor", valor)
            .setCentavos("acrescimo", acrescimo);
        registro = r.text();
    } else {  // 31
        const Favorecido f = leFavorecido();
        const QString bancoBoleto = ERP_APARADO(it, "codigo_banco_fornecedor");
        const QString codigo = z(bancoBoleto, 3) + QStringLiteral("9") + z(Copy(ERP_APARADO(it, "digito_codigo_barra"), 1, 1), 1) +
                               z(ERP_APARADO(it, "fator_vencimento"), 4) + z(QString::number(ERP_CENTS(it, "valor_documento")), 10) +
                               CompletaEspacosDireita(cnab::maiusculas(RetiraCaracteresEspeciais(ERP_TXT(it, "campo_livre"))), 25);
        Registro &r = m_registros.para(U::kDetalhe31);
        empresa(r);
        operacao(r, true);
        r.set("banco_favorecido", z(bancoBoleto, 4))
            .set("seu_numero", seq)
            .set("nome_favorecido", f.nome)
            .set("codigo_barras", codigo)
            .set("nosso_numero", ERP_TXT(it, "nosso_numero"))
            .set("numero_titulo", f.numeroTitulo)
            .set("vencimento", ddmmaa(it.data(ERP_COLUNA("data_vencimento_sem_formato"))))
            .set("agencia_favorecido", Copy(ERP_APARADO(it, "codigo_agencia_fornecedor"), 1, 5))
            .set("conta_favorecido", Copy(ERP_APARADO(it, "conta_corrente"), 1, 15));
        controle(r, z(bancoBoleto, 4) + QString(14, u'0'));
        registro = r.text();
    }
    m_grava(registro);
    valorGeradoCentavos += valor;
    ++quantidadeDetalhes;
}

void EscritorUnibanco::fecha(const QString &qtdPagamentos)
{
    ++m_numero;
    ++quantidadeDetalhes;
    ++registrosControle;
    Registro r(U::kTrailer);
    r.set("quantidade_pagamentos", Copy(Trim(qtdPagamentos), 1, 6))
        .setCentavos("valor_total", valorGeradoCentavos)
        .setNumero("quantidade_registros", m_numero)
        .setNumero("sequencial", m_numero);
    m_grava(r.text());
}

}  // namespace bankfiles::remessa
