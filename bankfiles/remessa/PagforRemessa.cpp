/*
 * Checks the items of a PAG-FOR remittance, works out their amounts in cents and writes the
 * records. EscritorPagfor::item() turns one row into a transaction record: the modality's number
 * decides which columns the helper functions read, and ValoresTitulo() supplies the amounts. One
 * record object serves all items, so each call resets it before filling it. item() and fecha()
 * both begin with abre(), which puts the header first; fecha() comes last, because its trailer
 * carries the total of the items.
 */
#include "remessa/PagforRemessa.h"

#include "Rotinas.h"
#include "Strings.h"
#include "cnab/Registro.h"
#include "remessa/Cnab240Remessa.h"
#include "remessa/LayoutPagfor.h"
#include "remessa/RotinasLeiaute.h"
#include "remessa/U_RemessaPagamento.h"

namespace bankfiles::remessa {

using cnab::Registro;
namespace L = pagfor;
using namespace leiaute;

namespace {

// A date as YYYYMMDD; none: zeros.
void ymd(Registro &r, std::string_view campo, const std::optional<QDate> &d)
{
    if (d)
        r.setData(campo, *d, Registro::OrdemData::AnoMesDia);
    else
        r.set(campo, QString());
}

bool bancoBradesco(const LinhaDados &item) { return ERP_APARADO(item, "codigo_banco_fornecedor") == QLatin1String("237"); }

QString esquerda(const QString &v, int n, QChar enchimento = QChar(u' '))
{
    // Fills on the right up to n characters. Text of n characters or more comes back uncut, so a
    // part with a fixed width is cut with Copy first.
    return v.size() >= n ? v : v + QString(n - v.size(), enchimento);
}


}  // namespace

QString CpfPagfor(const QString &cpf)
{
    const QString d = SomenteNumeros(cpf);
    if (d.size() == 15)
        return d;
    // The digits zero-filled to 11 on the left (a longer text keeps its first 11); the first nine,
    // four zeros, the two after them. Written into one text.
    const qsizetype n = d.size();
    // Missing digits count as zeros on the left. With the ten digits 1234567890, n is 10 and
    // position 0 maps to -1, hence '0', while position 1 maps to the first digit; the result is
    // 012345678 0000 90. Text without digits gives fifteen zeros.
    const auto digito = [&](qsizetype i) {  // the i-th of the 11 positions
        const qsizetype desde = n < 11 ? i - (11 - n) : i;
        return desde >= 0 && desde < n ? d.at(desde) : QChar(u'0');
    };
    QString r(15, QChar(u'0'));
    QChar *t = r.data();
    for (qsizetype i = 0; i < 9; ++i)
        t[i] = digito(i);
    t[13] = digito(9);
    t[14] = digito(10);
    return r;
}

// Collects every problem of the item instead of stopping at the first; an empty list lets it
// through. The flag given to confereDigitosBradesco is false for modality 02 alone, whose record
// gets a zero account in conta().
QStringList ValidaItemPagfor(const LinhaDados &item)
{
    QStringList msgs;
    const QString m = modalidade2(ERP_TXT(item, "modalidade_pagamento"));
    const bool b237 = bancoBradesco(item);
    msgs << confereModalidadeBradesco(item, m, {"03", "07", "08"});
    // A modality without a place in this layout would leave the record without a bank and
    // complementary information: refused here instead of writing a file the bank refuses.
    if (!m.isEmpty() && !em(m, {"01", "02", "03", "05", "07", "08", "30", "31"}))
        msgs << QStringLiteral("A modalidade de pagamento %1 não é aceita no arquivo PAGFOR!").arg(m);
    // What Bradesco refuses and the file can tell beforehand: wrong check digits of an account at
    // Bradesco, a DOC/TED that does not say whether the payee is another holder or the same one.
    if (b237 && em(m, {"01", "02", "03", "05", "07", "08", "31"}))
        msgs << leiaute::confereDigitosBradesco(item, m != QLatin1String("02"));
    // informacoes() opens the complementary information of these modalities with the first letter
    // of campo_livre. Lower case passes, since the letter is raised to upper case there too.
    if (em(m, {"03", "07", "08"})) {
        const QString tipo = Copy(ERP_APARADO(item, "campo_livre"), 1, 1).toUpper();
        if (tipo != QLatin1String("C") && tipo != QLatin1String("D"))
            msgs << QStringLiteral("Informe o tipo do DOC/TED: C (outro titular) ou D (mesmo titular)!");
    }
    return msgs;
}

namespace {

// Only modality 31 is treated as a boleto typed from its bar code, and it then also takes its
// document value from there.
ValoresPagfor valores(const LinhaDados &item, const QString &m, bool titulo, const QDate &dataPagamento,
                      const QDate &hoje)
{
    return ValoresTitulo(item, titulo, m == QLatin1String("31"), m == QLatin1String("31"), dataPagamento, hoje);
}

}  // namespace

// Amounts are worked out in ten-thousandths and turned into cents at the end. Surcharge and
// discount are each the sum of two slots, a + b and c + d, and which values get a slot depends on
// what else is filled in. The discount dates are compared with dataPagamento, while the days of
// the daily discount are counted from hoje.
ValoresPagfor ValoresTitulo(const LinhaDados &item, bool titulo, bool boletoComCodigo, bool documentoDoBoleto,
                            const QDate &dataPagamento, const QDate &hoje)
{
    ValoresPagfor r;
    const Decimos4 bruto = item.valor(ERP_COLUNA("valor_bruto"));
    r.pagamento = centavosDe(bruto);
    if (!titulo)
        return r;  // transfers: document value, discount and surcharge zero
    const Decimos4 valorDocumento = boletoComCodigo ? item.valor(ERP_COLUNA("valor_documento")) : 0;
    // Checked before the other columns are read: whatever expenses, fine or discount the row has,
    // they stay at zero here.
    if (boletoComCodigo && valorDocumento == 0) {
        r.documento = documentoDoBoleto ? 0 : r.pagamento;
        return r;  // a boleto without document value: no discount and no surcharge
    }

    // Expenses take the first slot and leave one for a late title's fine or, without a fine, its
    // interest. Expenses 5.00, fine 10.00 and interest 3.00 give 15.00; without the expenses, fine
    // and interest both enter and give 13.00. When dias_atraso is zero, only expenses count.
    Decimos4 a = item.valor(ERP_COLUNA("despesas")), b = 0;
    if (item.valor(ERP_COLUNA("dias_atraso")) > 0) {
        const Decimos4 multa = item.valor(ERP_COLUNA("multa"));
        if (a == 0) {
            a = multa;
            b = item.valor(ERP_COLUNA("valor_mora"));
        } else if (multa > 0) {
            b = multa;
        } else if (item.valor(ERP_COLUNA("mora_diaria")) > 0) {
            b = item.valor(ERP_COLUNA("valor_mora"));
        }
    }
    const Decimos4 descontoValor = item.valor(ERP_COLUNA("desconto"));
    // With type P the column holds a percentage, otherwise an amount. Both factors are in
    // ten-thousandths, so one division by 10000 restores the scale and the one by 100 applies the
    // percentage: 2% of 1000.00 is 20000 * 10000000 / 10000 / 100 = 200000, or 20.00.
    const auto desconto = [&]() -> long double {
        if (em(ERP_APARADO(item, "tipo_desconto"), {"P"}))
            return (long double)descontoValor * bruto / 10000.0L / 100.0L;
        return descontoValor;
    };
    const auto desconto1 = item.data(ERP_COLUNA("data_desconto1"));
    // A discount that ends on the payment date itself still counts; without a date there is none.
    const bool descontoVale = desconto1 && *desconto1 >= dataPagamento;
    const Decimos4 descontoDiario = item.valor(ERP_COLUNA("desconto_diario"));
    // The original due date is read only when there is a daily discount. diario() dereferences it,
    // so it may be called only when diarioVale is true.
    std::optional<QDate> vencOriginal;
    if (descontoDiario > 0)
        vencOriginal = item.data(ERP_COLUNA("data_vencimento_original"));
    const bool diarioVale = vencOriginal && *vencOriginal >= dataPagamento;
    const auto diario = [&]() -> long double {
        // 0.50 a day, three days before the original due date, gives 1.50; once that date is
        // behind hoje the count stops at zero.
        return (long double)std::max<qint64>(0, hoje.daysTo(*vencOriginal)) * descontoDiario;
    };
    // A rebate takes the first slot and leaves room for one more value: the discount if it is
    // valid and above zero, else the daily discount. Rebate 10.00, discount 5.00 and daily 2.00
    // give 15.00; without the rebate, discount and daily discount add up to 7.00.
    long double c = std::max<Decimos4>(0, item.valor(ERP_COLUNA("abatimento"))), d = 0;
    if (c == 0) {
        if (descontoVale)
            c = desconto();
        if (diarioVale)
            d = diario();
    } else if (descontoVale && descontoValor > 0) {
        d = desconto();
    } else if (diarioVale) {
        d = diario();
    }
    // Negative sums are written as zero, and this must happen before the document value is derived
    // from them.
    r.desconto = std::max<qint64>(0, centsDe(c + d));
    r.acrescimo = std::max<qint64>(0, centsDe((long double)a + b));
    // The derived value keeps payment = document - discount + surcharge: a payment of 1000.00 with
    // discount 20.00 and surcharge 13.00 needs a document of 1007.00. A bar code's value is taken
    // as it stands instead.
    r.documento = documentoDoBoleto ? centavosDe(valorDocumento) : r.pagamento - r.acrescimo + r.desconto;
    return r;
}

// Gives the amounts of an item without a writer. item() calls ValoresTitulo() itself with the same
// conditions, so a change to the flags or to the "D" test belongs in both places.
ValoresPagfor CalculaValoresPagfor(const LinhaDados &item, const QDate &dataPagamento, const QDate &hoje)
{
    return valores(item, modalidade2(ERP_TXT(item, "modalidade_pagamento")), ERP_APARADO(item, "tipo") == QLatin1String("D"),
                   dataPagamento, hoje);
}

// ---- Writer ----

namespace {

// The parts of a transaction record, in the order of their fields.

void aparadoEm(Registro &r, std::string_view campo, const LinhaDados &it, const Coluna &coluna)
{
    r.set(campo, aparado(it.texto(coluna)));
}

// The payee: the supplier, or the favoured party when the item names one.
void favorecido(Registro &r, const LinhaDados &it)
{
    // The test is for null, so an empty but non-null name already selects the favoured party's
    // columns. Name, kind and number of inscription must all follow this one choice, or the record
    // would mix two payees.
    const bool fornecedor = it.nulo(ERP_COLUNA("razao_social_favorecido"));
    // Anything other than F, a blank included, is written as a company with its CNPJ.
    const bool fisica =
        aparadoVista(it.texto(fornecedor ? ERP_COLUNA("tipo_pessoa") : ERP_COLUNA("tipo_pessoa_favorecido"))) == u"F";
    r.set("tipo_inscricao", fisica ? QStringLiteral("1") : QStringLiteral("2"));
    if (fisica)
        r.set("inscricao", CpfPagfor(it.texto(fornecedor ? ERP_COLUNA("cpf_fornecedor") : ERP_COLUNA("cpf_favorecido"))));
    else
        r.set("inscricao", FormataNumero15(it.texto(fornecedor ? ERP_COLUNA("cgc_fornecedor") : ERP_COLUNA("cnpj_favorecido"))));
    r.set("nome_fornecedor",
          nome(it.texto(fornecedor ? ERP_COLUNA("razao_social_fornecedor") : ERP_COLUNA("razao_social_favorecido")), 30));
    // Address and CEP are read for the supplier only; a favoured party goes with a blank address
    // and a zero CEP, not with the supplier's.
    if (fornecedor) {
        r.set("endereco", nomeMapeado(ERP_TXT(it, "endereco_fornecedor"), 40))
            .set("cep", Copy(FormataNumero8(ERP_TXT(it, "cep_fornecedor")), 1, 8));
    } else {
        r.set("endereco", QString()).set("cep", QStringLiteral("00000000"));
    }
}

// The account block.
void conta(Registro &r, const LinhaDados &it, int mod, bool b237)
{
    // For modality 31 the account is written only when the supplier's bank is 237; at another bank
    // it falls to the zeros of the last branch.
    if (em<1, 3, 5, 7, 8>(mod) || (mod == 31 && b237)) {
        aparadoEm(r, "agencia", it, ERP_COLUNA("codigo_agencia_fornecedor"));
        r.set("dv_agencia", ERP_TXT(it, "digito_agencia_fornecedor"));
        aparadoEm(r, "conta", it, ERP_COLUNA("conta_corrente"));
        aparadoEm(r, "dv_conta", it, ERP_COLUNA("digito_conta_corrente"));
    } else if (mod == 2) {
        // Modality 2 names the agency only and leaves the account at zero.
        aparadoEm(r, "agencia", it, ERP_COLUNA("codigo_agencia_fornecedor"));
        r.set("dv_agencia", CompletaZerosEsquerda(ERP_TXT(it, "digito_agencia_fornecedor"), 1))
            .set("conta", QStringLiteral("0"))
            .set("dv_conta", QString());
    } else {
        r.set("agencia", QStringLiteral("0")).set("dv_agencia", QString()).set("conta", QStringLiteral("0")).set("dv_conta", QString());
    }
}

// Due date, issue date and the discount deadline. The deadline goes with a discount only, and
// never before the payment date: the bank refuses a discount whose deadline has passed, and a
// deadline beside a zero discount.
void datas(Registro &r, const LinhaDados &it, bool comDesconto, const QDate &dataPagamento)
{
    const std::optional<QDate> vencimento = it.data(ERP_COLUNA("data_vencimento"));
    ymd(r, "vencimento", vencimento);
    ymd(r, "emissao", it.data(ERP_COLUNA("data_emissao")));
    if (comDesconto) {
        // The deadline falls back from data_desconto to the due date and then to the payment date.
        // A deadline of 10 May with payment on 12 May is written as 12 May.
        auto limite = it.data(ERP_COLUNA("data_desconto"));
        if (!limite)
            limite = vencimento;
        if (!limite || *limite < dataPagamento)
            limite = dataPagamento;
        ymd(r, "data_limite_desconto", limite);
    } else {
        r.set("data_limite_desconto", QStringLiteral("0"));
    }
}

// The document's kind and number: a title's own for a credit in account (01 and 03 numbered),
// any other title a bill (04), a transfer 01.
void documento(Registro &r, const LinhaDados &it, bool titulo, int mod, const QString &numeroTitulo)
{
    // The type is read only for a title with modality 1 and stays empty otherwise. That is why a
    // transfer, though written as 01, gets number 0: the test for a number looks at this text, not
    // at the value written.
    const QString tipoDocumento = titulo && mod == 1 ? ERP_APARADO(it, "tipo_documento") : QString();
    const bool numerado = em(tipoDocumento, {"01", "03"});
    r.set("tipo_documento", !titulo ? QStringLiteral("01") : mod != 1 ? QStringLiteral("04") : tipoDocumento);
    if (numerado)
        r.set("numero_documento", RetiraCaracteresEspeciais(numeroDocumento(numeroTitulo)));
    else
        r.set("numero_documento", QStringLiteral("0"));
}

// The complementary information of the modality.
QString informacoes(const LinhaDados &it, int mod, bool b237)
{
    if (mod == 2)
        return cnab::maiusculas(Copy(RetiraCaracteresEspeciais(opcional(it, ERP_COLUNA("instrucao"))), 1, 40));
    // Parts have fixed places, so a blank one is filled up rather than left out, or the next would
    // shift. Here the widths are 1 + 6 + 2 + 2 = 11, for example C 000000 01 01.
    if (em<3, 7, 8>(mod))
        return esquerda(cnab::maiusculas(Copy(RetiraCaracteresEspeciais(ERP_TXT(it, "campo_livre")), 1, 1)), 1) + QStringLiteral("000000") +
               CompletaZerosEsquerda(ERP_APARADO(it, "finalidade_doc"), 2) +
               CompletaZerosEsquerda(ERP_APARADO(it, "tipo_conta_titulo_pagar"), 2);
    // 25 characters of campo_livre, then the check digit and the index code, one each: 27 in all,
    // with blanks for what is missing.
    if (mod == 31)
        return esquerda(cnab::maiusculas(Copy(ERP_TXT(it, "campo_livre"), 1, 25)), 25) +
               esquerda(Copy(ERP_TXT(it, "digito_codigo_barra"), 1, 1), 1) + esquerda(Copy(ERP_TXT(it, "codigo_indice"), 1, 1), 1);
    // The same first 26 places as modality 31, then currency, debt recognition and allegation
    // reason. At bank 237 modality 30 gets no complementary information.
    if (mod == 30 && !b237)
        return esquerda(cnab::maiusculas(Copy(RetiraCaracteresEspeciais(ERP_TXT(it, "campo_livre")), 1, 25)), 25) +
               esquerda(Copy(ERP_TXT(it, "digito_codigo_barra"), 1, 1), 1) + esquerda(Copy(ERP_TXT(it, "moeda"), 1, 1), 1) +
               esquerda(opcional(it, ERP_COLUNA("reconhecimento_divida")), 2) + esquerda(opcional(it, ERP_COLUNA("codigo_motivo_alegacao")), 4);
    return {};
}

// The account kind, for credits in account and transfers only.
void tipoConta(Registro &r, const LinhaDados &it, int mod)
{
    // Other modalities leave the text empty and so write 0, whatever tipo_conta holds.
    const QString tipo = em<1, 5>(mod) ? SomenteNumeros(ERP_TXT(it, "tipo_conta")) : QString();
    r.setNumero("tipo_conta", !tipo.isEmpty() ? tipo.toLongLong() : 0);
}

}  // namespace

EscritorPagfor::EscritorPagfor(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                               std::function<void(const QString &)> grava)
    : EscritorSequencial(pagamento, parametro, agora, std::move(grava)), m_transacao(L::kTransacao)
{
    // The date text prepared in the payment row wins; the payment date is used only when that
    // column is blank. Both values stay the same for the whole file.
    m_efetivacao = ERP_APARADO(m_pag, "data_pagamento_arquivo");
    if (m_efetivacao.isEmpty())
        m_efetivacao = m_dataPagamento.toString(QStringLiteral("yyyyMMdd"));
    m_contaComplementar = SomenteNumeros(opcional(m_par, ERP_COLUNA("conta_complementar")));
}

void EscritorPagfor::cabecalho()
{
    // Date and time come from the one m_agora that item() also uses as today's date, so a run that
    // crosses midnight stays consistent.
    Registro r(L::kHeader);
    r.set("codigo_comunicacao", ERP_APARADO(m_par, "identificacao_empresa"))
        .set("inscricao", FormataNumero15(ERP_TXT(m_par, "cnpj_empresa")))
        .set("nome_empresa", nome(ERP_TXT(m_par, "razao_social_empresa"), 40))
        .set("numero_remessa", ERP_APARADO(m_pag, "numero_pagamento"))
        .set("data_gravacao", m_agora.date().toString(QStringLiteral("yyyyMMdd")))
        .set("hora_gravacao", m_agora.time().toString(QStringLiteral("HHmmss")));
    grava(r.text());
}

void EscritorPagfor::item(const LinhaDados &it)
{
    abre();
    // Each column read once; the modality compared as its number.
    const QString m = modalidade2(ERP_TXT(it, "modalidade_pagamento"));
    const int mod = numeroModalidade(m);
    const QString tipo = ERP_TXT(it, "tipo");
    const bool titulo = aparadoVista(tipo) == u"D";
    const QString numeroTitulo = ERP_TXT(it, "numero_titulo");
    const QString bancoFornecedor = ERP_APARADO(it, "codigo_banco_fornecedor");
    const bool b237 = em(bancoFornecedor, {"237"});
    const ValoresPagfor v = ValoresTitulo(it, titulo, mod == 31, mod == 31, m_dataPagamento, m_agora.date());

    Registro &r = m_transacao;
    // The reset keeps one item's values from reaching the next. The fields set with fixa are
    // written for the first item only and must survive later resets, so a value that differs
    // between items must not be put there.
    r.reinicia();
    if (!m_fixados) {
        r.fixa("data_efetivacao", m_efetivacao).fixa("conta_complementar", m_contaComplementar);
        m_fixados = true;
    }
    favorecido(r, it);
    // Modalities 1, 2 and 5 write 237 whatever bank the supplier row names; b237 still reflects
    // the supplier's own bank.
    r.set("banco", em<1, 2, 5>(mod) ? QStringLiteral("237") : bancoFornecedor);
    conta(r, it, mod, b237);

    const bool carteiraBradesco = mod == 31 && b237;
    // Modality 30 is identified by its tracking code, the others by the item's sequential number.
    if (mod == 30)
        aparadoEm(r, "numero_pagamento", it, ERP_COLUNA("codigo_rastreamento"));
    else
        r.set("numero_pagamento", aparado(textoInteiro(it, ERP_COLUNA("sequencial_item_pagamento"), tipo)));
    // Portfolio and bank number go only with modality 31 at bank 237; otherwise both are zero.
    if (carteiraBradesco) {
        aparadoEm(r, "carteira", it, ERP_COLUNA("carteira"));
        aparadoEm(r, "nosso_numero", it, ERP_COLUNA("nosso_numero"));
    } else {
        r.set("carteira", QStringLiteral("0")).set("nosso_numero", QStringLiteral("0"));
    }
    // The deadline depends on the discount as calculated, not on the columns: one that has expired
    // or rounds to zero cents writes no deadline.
    datas(r, it, v.desconto > 0, m_dataPagamento);
    if (mod == 31)
        aparadoEm(r, "fator_vencimento", it, ERP_COLUNA("fator_vencimento"));
    else
        r.set("fator_vencimento", QStringLiteral("0"));
    r.setCentavos("valor_documento", titulo ? v.documento : 0)
        .setCentavos("valor_pagamento", v.pagamento)
        .setCentavos("valor_desconto", v.desconto)
        .setCentavos("valor_acrescimo", v.acrescimo);
    documento(r, it, titulo, mod, numeroTitulo);
    r.set("modalidade", m);
    r.set("tipo_movimento", mod == 30 ? QStringLiteral("5") : QStringLiteral("0"))
        .set("horario_consulta_saldo", Copy(SomenteNumeros(opcional(it, ERP_COLUNA("hora_consulta_saldo"))), 1, 4));
    r.set("informacoes_complementares", informacoes(it, mod, b237));
    r.set("uso_empresa", aparado(RetiraCaracteresEspeciais(numeroTitulo)))
        .set("codigo_lancamento", aparadoVista(ERP_TXT(it, "origem")) == u"L" ? QStringLiteral("298") : QStringLiteral("0"));
    tipoConta(r, it, mod);
    r.setNumero("sequencial", proximoSequencial());
    gravaDetalhe(r, v.pagamento);
}

void EscritorPagfor::fecha()
{
    // Called here as well, so that a file without items still has its header before the trailer.
    abre();
    Registro r(L::kTrailer);
    r.setNumero("quantidade_registros", proximoSequencial())
        .setCentavos("total_valores", valorGeradoCentavos)
        .setNumero("sequencial", proximoSequencial());
    grava(r.text());
}

}  // namespace bankfiles::remessa
