/*
 * Checks and writes the items of the generic CNAB 240 payment file, with the modality of the open
 * lote deciding which segments an item produces. ValidaItemCnab240 gathers messages without
 * stopping at the first, while the writer raises cnab::ErroCampo for what it cannot write.
 * abreLote has to run before item, because it sets the modality, lote number and sequence that the
 * records take from the base class. item builds its records on a layout, numbers them with
 * controle, hands them on with detalhe and then adds the payment to the totals. Closing the lote
 * and the file is left to EscritorCnab240Banco.
 */
#include "remessa/Cnab240Remessa.h"

#include "Rotinas.h"
#include "Strings.h"
#include "cnab/Registro.h"
#include "remessa/LayoutCnab240Pagamento.h"
#include "remessa/RotinasLeiaute.h"
#include "remessa/U_RemessaPagamento.h"

namespace bankfiles::remessa {

using cnab::Registro;
namespace L = cnab240;
using namespace leiaute;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

// A text that must be a number of at most n digits once padded (the manuals' N(n)).
QString numerico(const QString &v, int n, const char *campo)
{
    // Padding comes before the check, so "4321" with n = 9 is tested and returned as "000004321",
    // while "43-21" raises the error because of its hyphen.
    const QString t = CompletaZerosEsquerda(Trim(v), n);
    for (QChar c : t)
        if (c < u'0' || c > u'9' || t.size() > n)
            throw cnab::ErroCampo(QStringLiteral("Campo %1: valor \"%2\" não é numérico de %3 posições").arg(S(campo), v).arg(n));
    return t;
}

QDate dataObrigatoria(const LinhaDados &r, const Coluna &coluna)
{
    // A missing date stops the writing with the column's name in the message, so no record goes
    // out with an empty due date.
    const auto d = r.data(coluna);
    if (!d)
        throw cnab::ErroCampo(QStringLiteral("A coluna %1 está vazia e deveria conter uma data").arg(coluna.nome()));
    return *d;
}

// The item's own reference in the records: tipo "D" and item number 15 give "D15". The trim is
// applied to the joined text, not to the two parts.
QString seuNumero(const LinhaDados &item)
{
    return Trim(item.texto(ERP_COLUNA("tipo")) + item.texto(ERP_COLUNA("sequencial_item_pagamento")));
}

// Anything other than 16 and 17 falls to the last layout, so the caller must have limited the
// modality to 16, 17 or 18 first, as item does.
const cnab::Layout &layoutN(const QString &modalidade)
{
    if (modalidade == QLatin1String("16")) return L::kSegmentoNDarf;
    if (modalidade == QLatin1String("17")) return L::kSegmentoNGps;
    return L::kSegmentoNDarfSimples;
}

}  // namespace

// Only a single character gains the zero. An empty text stays empty, which lets the validators
// tell a blank modality from an unknown one.
QString modalidade2(const QString &modalidade)
{
    const QString m = Trim(modalidade);
    return m.size() == 1 ? QStringLiteral("0") + m : m;
}

// The checks are independent of one another, so one item can return several messages, and an empty
// list means that none of them failed. The modality is normalised first, because the comparisons
// below are all with two-digit codes.
QStringList ValidaItemCnab240(const LinhaDados &item, const LinhaDados &par)
{
    QStringList msgs;
    const QString m = modalidade2(item.texto(ERP_COLUNA("modalidade_pagamento")));
    if (m.isEmpty())
        msgs << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    if (em(m, {"01", "03", "05", "41", "43", "30", "31"}) && ERP_VAZIO(item, "codigo_banco_fornecedor"))
        msgs << QStringLiteral("Código banco fornecedor incorreto!");
    if (m == QLatin1String("02") && (ERP_VAZIO(item, "codigo_agencia_fornecedor") || ERP_VAZIO(item, "digito_agencia_fornecedor")))
        msgs << QStringLiteral("Verifique a Agencia e dígito da Agência!");
    // Transfers by these modalities need the complete account, with both check digits; one message
    // covers the four columns, whichever is missing.
    if (em(m, {"01", "03", "05", "41", "43"}) &&
        (ERP_VAZIO(item, "codigo_agencia_fornecedor") || ERP_VAZIO(item, "digito_agencia_fornecedor") ||
         ERP_VAZIO(item, "conta_corrente") || ERP_VAZIO(item, "digito_conta_corrente")))
        msgs << QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    const QString bancoFornecedor = Trim(item.texto(ERP_COLUNA("codigo_banco_fornecedor")));
    if (m == QLatin1String("31") && bancoFornecedor == QLatin1String("237") && ERP_VAZIO(item, "carteira"))
        msgs << QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!");
    if (m == QLatin1String("31")) {
        // The text that proves the bar code was read is campo_livre, except for bank 237, where
        // nosso_numero takes its place. It must be longer than four characters after trimming:
        // "1234" is refused and "12345" passes.
        const QString ref = Trim(item.texto(bancoFornecedor != QLatin1String("237") ? ERP_COLUNA("campo_livre") : ERP_COLUNA("nosso_numero")));
        if (ref.size() <= 4 || ERP_VAZIO(item, "digito_codigo_barra") || ERP_VAZIO(item, "codigo_indice"))
            msgs << QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
        if (ERP_VAZIO(item, "fator_vencimento"))
            msgs << QStringLiteral("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!");
    }
    const QString tipoDoc = Trim(item.texto(ERP_COLUNA("tipo_documento")));
    if (Trim(item.texto(ERP_COLUNA("tipo"))) == QLatin1String("D") && m == QLatin1String("01") &&
        (tipoDoc == QLatin1String("01") || tipoDoc == QLatin1String("03"))) {
        // The number is cut to ten characters first, then loses its first hyphen and its first
        // slash, and what is left must be an integer. "12345/01" becomes "1234501" and passes;
        // "NF-123" becomes "NF123" and is refused.
        QString numero = Copy(item.texto(ERP_COLUNA("numero_titulo")), 1, 10);
        if (const int p = Pos(QStringLiteral("-"), numero); p > 0)
            Delete(numero, p, 1);
        if (const int p = Pos(QStringLiteral("/"), numero); p > 0)
            Delete(numero, p, 1);
        // The parsed number is not used; only the success of the conversion matters.
        qint64 ignorado = 0;
        if (!TryStrToInt64(numero, ignorado))
            msgs << QStringLiteral("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!");
    }
    // This depends on the bank-parameter row alone, yet it is tested with the item, so the same
    // message comes back for each item while the two parameters are blank.
    if (ERP_VAZIO(par, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR") || ERP_VAZIO(par, "DENSIDADE_GRAVACAO_PAGFOR"))
        msgs << QStringLiteral("Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão preenchidos corretamente no Cadastro do Banco ") +
                    par.texto(ERP_COLUNA("codigo_banco"));
    // Modalities without records in this layout would be counted in the trailers without
    // being in the file: refused here instead.
    if (!m.isEmpty() && !em(m, {"01", "03", "05", "41", "43", "30", "31", "11", "16", "17", "18"}))
        msgs << ModalidadeNaoAceitaCnab240(m);
    return msgs;
}

// ---- Writer ----

// The records carry the bank code of the parameter row: one writer for every bank it serves.
EscritorCnab240::EscritorCnab240(const LinhaDados &pagamento, const LinhaDados &parametro,
                                 const QDateTime &agora, std::function<void(const QString &)> grava)
    : EscritorCnab240Banco(parametro.inteiro(ERP_COLUNA("codigo_banco")), pagamento, parametro, agora, std::move(grava))
{
}

// Called by the base class when the first lote starts. The bank code is set before this callback
// runs, and the generation date and time after it, so neither is set here.
void EscritorCnab240::cabecalhoArquivo()
{
    escreveCabecalhoArquivo(L::kHeaderArquivo, [&](Registro &r) {
        empresa(r);
        r.set("convenio", m_par.texto(ERP_COLUNA("codigo_convenio_pagamento")))
            .set("nome_banco", nome(m_par.texto(ERP_COLUNA("BANCO")), 30))
            .set("versao_leiaute", Trim(m_par.texto(ERP_COLUNA("VERSAO_LEIAUTE_ARQUIVO_PAGFOR"))))
            .set("densidade", Trim(m_par.texto(ERP_COLUNA("DENSIDADE_GRAVACAO_PAGFOR"))))
            .set("reservado_banco", m_pag.inteiro(ERP_COLUNA("REMESSA_PIX")) == 1 ? QStringLiteral("PIX") : QString());
    });
}

void EscritorCnab240::abreLote(int numeroLote, const QString &finalidadeDoc, const QString &modalidade)
{
    // Must come first: it writes the file header if that is still due and sets m_modalidade and
    // the lote number, which the lines below and the lote header read.
    iniciaLote(numeroLote, modalidade);

    const QString &m = m_modalidade;
    // A modality outside this table raises cnab::ErroCampo. The table is wider than what item can
    // write: "21" gets version "012" here but is refused by item.
    QString versao = VersaoLoteCnab240Modalidade(m, {{{"01", "02", "03", "05", "41", "43", "44", "45", "47"}, "045"},
                                                     {{"30", "31"}, "040"},
                                                     {{"11", "16", "17", "18", "21", "22", "23", "24"}, "012"}});
    // Only the "045" group takes the version from the parameters; lotes of titles and taxes keep
    // "040" and "012" for this bank too.
    if (m_banco == 41 && versao == QLatin1String("045"))  // Banrisul: the version of its parameters
        versao = Trim(m_par.texto(ERP_COLUNA("VERSAO_LEIAUTE_ARQUIVO_PAGFOR")));

    // The agreement code is cut to nine characters and zero-filled here, while the file header
    // takes the column as it stands: "1234567890" goes into the lote header as "123456789".
    escreveCabecalhoLote(L::kHeaderLote, Trim(finalidadeDoc), versao, [&](Registro &r) {
        empresa(r);
        r.set("convenio", numerico(Copy(Trim(m_par.texto(ERP_COLUNA("codigo_convenio_pagamento"))), 1, 9), 9, "11.1 convenio"))
            .set("forma_pagamento", em(m, {"01", "02", "03", "05", "41", "43", "44", "45", "47"}) ? QStringLiteral("01") : QString());
    });
}

// The segments follow the modality of the open lote, not the item's own column, so the caller must
// group items by modality. Records already handed over are not taken back if a later field of the
// same item raises an error.
void EscritorCnab240::item(const LinhaDados &it)
{
    const QString &m = m_modalidade;
    // e: the discounts, f: the surcharges of a title (tipo D); a transfer has neither.
    const ValoresItemCnab240 val =
        ValoresItemCnab240Banco(it, Trim(it.texto(ERP_COLUNA("tipo"))) == QLatin1String("D"), m_dataPagamento, m_agora.date());
    const QString seu = seuNumero(it);


    // A transfer takes two records, segment A and then segment B, numbered in that order.
    if (em(m, {"01", "03", "05", "41", "43"})) {
        const QString tipoConta = Trim(it.texto(ERP_COLUNA("tipo_conta_titulo_pagar")));
        Registro a(L::kSegmentoA);
        controle(a);
        contaFavorecidoA(a, it, Trim(it.texto(ERP_COLUNA("codigo_banco_fornecedor"))),
                         it.texto(ERP_COLUNA("digito_agencia_fornecedor")));
        // The complement of the purpose is the one field that looks at the item's own modality: 41
        // and 43 give "PP" for account types 02 and 12 and "CC" for the others, and other
        // modalities leave it blank.
        a.set("camara", Trim(it.texto(ERP_COLUNA("codigo_compensacao"))))
            .set("nome_favorecido", nome(it.texto(ERP_COLUNA("razao_social_favorecido")), 30))
            .set("seu_numero", seu)
            .setData("data_pagamento", m_dataPagamento)
            .setCentavos("valor_pagamento", val.v)
            .set("codigo_finalidade_doc", Trim(it.texto(ERP_COLUNA("comp_tipo_servico"))))
            .set("codigo_finalidade_ted", Trim(it.texto(ERP_COLUNA("finalidade_doc"))))
            .set("complemento_finalidade",
                 em(modalidade2(it.texto(ERP_COLUNA("modalidade_pagamento"))), {"41", "43"})
                     ? (tipoConta == QLatin1String("02") || tipoConta == QLatin1String("12") ? QStringLiteral("PP") : QStringLiteral("CC"))
                     : QString());
        detalhe(a.text());

        // segmentoBFavorecido already takes the record number, so controle is not called again
        // here; a second call would leave a gap in the sequence.
        Registro b = segmentoBFavorecido(L::kSegmentoB, it);
        b.setData("vencimento", dataObrigatoria(it, ERP_COLUNA("data_vencimento_sem_formato")));
        valoresB(b, val, it);
        detalhe(b.text());
    } else if (em(m, {"30", "31"})) {
        Registro j(L::kSegmentoJ);
        controle(j);
        // The due date here is data_vencimento_original, while segment B of a transfer uses
        // data_vencimento_sem_formato.
        j.set("codigo_barras", cnab::maiusculas(RetiraCaracteresEspeciais(codigoBarrasJ(it, val.v))))
            .set("nome_beneficiario", nome(it.texto(ERP_COLUNA("razao_social_favorecido")), 30))
            .setData("vencimento", dataObrigatoria(it, ERP_COLUNA("data_vencimento_original")))
            .set("codigo_moeda", Trim(it.texto(ERP_COLUNA("codigo_indice"))));
        valoresJ(j, val, seu);
        detalhe(j.text());

        // The J-52 is a record of its own, with its own number, so a title adds two to the detail
        // count but its value once.
        Registro j52(L::kSegmentoJ52);
        controle(j52);
        partesJ52(j52, it);
        detalhe(j52.text());
    } else if (m == QLatin1String("11")) {
        Registro o(L::kSegmentoO);
        controle(o);
        concessionariaO(o, it, nome(it.texto(ERP_COLUNA("razao_social_favorecido")), 30), val.v, seu);
        o.setData("vencimento", dataObrigatoria(it, ERP_COLUNA("data_vencimento_boleto")))
            .setData("data_pagamento", dataObrigatoria(it, ERP_COLUNA("data_pagamento_boleto")));
        detalhe(o.text());
        // The W follows its O at once, and its number is taken only when the record is really
        // written.
        if (it.inteiro(ERP_COLUNA("pagamento_fgts")) == 1) {
            Registro w(L::kSegmentoW);
            controle(w);
            w.set("lacre_conectividade", Trim(it.texto(ERP_COLUNA("numero_lacre_conect_social"))))
                .set("digito_lacre", Trim(it.texto(ERP_COLUNA("digito_lacre_conect_social"))));
            detalhe(w.text());
        }
    } else if (em(m, {"16", "17", "18"})) {
        Registro n(layoutN(m));
        controle(n);
        n.set("seu_numero", seu)
            .set("nome_contribuinte", nome(it.texto(ERP_COLUNA("nome_contribuinte")), 30))
            .setData("data_pagamento", m_dataPagamento)
            .setCentavos("valor_pagamento", val.v)
            .set("receita", it.texto(ERP_COLUNA("codigo_receita_tributo")))
            .set("tipo_inscricao_contribuinte", Trim(it.texto(ERP_COLUNA("tipo_contribuinte"))))
            .set("inscricao_contribuinte", digitos(it.texto(ERP_COLUNA("id_contribuinte")), 14))
            .set("identificacao_tributo", m);
        // The two amounts are added before the conversion to cents. Modalities 16 and 18 write the
        // sum as one field; 17 does not use it and writes valor_outras_entidades separately.
        const qint64 mora = centavosDe(it.valor(ERP_COLUNA("valor_mora")) + it.valor(ERP_COLUNA("valor_outras_entidades")));
        if (m == QLatin1String("16")) {
            n.set("periodo_apuracao", Trim(it.texto(ERP_COLUNA("exercicio"))))
                .set("referencia", it.texto(ERP_COLUNA("numero_referencia_tributo")))
                .setCentavos("valor_principal", val.v)
                .setCentavos("multa", ERP_CENTS(it, "multa"))
                .setCentavos("juros_encargos", mora)
                .setData("vencimento", dataObrigatoria(it, ERP_COLUNA("data_vencimento_sem_formato")));
        } else if (m == QLatin1String("17")) {
            n.set("competencia", Trim(it.texto(ERP_COLUNA("exercicio"))))
                .setCentavos("valor_tributo", val.v)
                .setCentavos("valor_outras_entidades", ERP_CENTS(it, "valor_outras_entidades"));
        } else {
            // The accumulated gross revenue is written as a field and is also, with the payment
            // value, the input of the percentage.
            const qint64 receita = ERP_CENTS(it, "valor_receita_bruta_acumulada");
            n.set("periodo_apuracao", Trim(it.texto(ERP_COLUNA("exercicio"))))
                .setCentavos("receita_bruta", receita)
                .setNumero("percentual", percentualSimples(val.v, receita, seu))
                .setCentavos("valor_principal", val.v)
                .setCentavos("multa", ERP_CENTS(it, "multa"))
                .setCentavos("juros_encargos", mora);
        }
        detalhe(n.text());
    } else {
        // Reached by modalities that abreLote accepts but that have no segments here, such as 02
        // or 44.
        throw cnab::ErroCampo(ModalidadeNaoAceitaCnab240(m));
    }
    // Added once per item, after its last record: a transfer of 100,00 written as A and B adds
    // 10000 cents, not 20000.
    somaItem(val.v);
}

}  // namespace bankfiles::remessa
