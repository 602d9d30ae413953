/*
 * Holds what the CNAB 240 writers share: the amounts of an item, the common checks, the field
 * groups of the segments, and the opening, counting and closing of lotes and file. Control runs
 * from iniciaLote through the lote header and the details to fechaLote, and fechaArquivo ends the
 * file. Records leave through grava, which feeds the file's record count, while gravaCabecalhoLote
 * and detalhe also feed the lote's count. The trailers are filled from these counters, so a record
 * that bypasses them makes the totals disagree with the file. A derived writer supplies the file
 * header and calls somaItem once per item.
 */
#include "remessa/FrameCnab240Banco.h"

#include <algorithm>

#include "remessa/Cnab240Remessa.h"
#include "remessa/EscritorSequencial.h"
#include "remessa/LayoutCnab240Pagamento.h"
#include "remessa/RotinasLeiaute.h"

namespace bankfiles::remessa {

using cnab::Registro;
using namespace leiaute;
namespace F = cnab240;

// Amounts of an item in cents: v is the gross value, f the surcharges and e the discounts. A
// transfer returns early with v alone filled.
ValoresItemCnab240 ValoresItemCnab240Banco(const LinhaDados &item, bool titulo, const QDate &dataPagamento,
                                           const QDate &hoje)
{
    ValoresItemCnab240 r;
    const Decimos4 bruto = item.valor(ERP_COLUNA("valor_bruto"));
    r.v = centavosDe(bruto);
    if (!titulo)
        return r;
    r.f = centavosDe(item.valor(ERP_COLUNA("multa")) + item.valor(ERP_COLUNA("valor_mora")) +
                     item.valor(ERP_COLUNA("taxa_boleto")) + item.valor(ERP_COLUNA("despesas")));
    // The discounts are summed in ten-thousandths as long double and converted to cents once at
    // the end, so fractions of a cent from the parts are not lost one by one.
    long double e = item.valor(ERP_COLUNA("abatimento"));
    const auto desconto1 = item.data(ERP_COLUNA("data_desconto1"));
    // The discount holds if the payment falls on or before its limit date; the same day still
    // counts.
    if (desconto1 && *desconto1 >= dataPagamento) {
        const Decimos4 desconto = item.valor(ERP_COLUNA("desconto"));
        // For type "P" the column is a percentage, and the two divisions remove the second scale
        // and the per cent. 2% of 1.000,00 is 20000 * 10000000 / 10000 / 100 = 200000, which is
        // 20,00.
        e += ERP_APARADO(item, "tipo_desconto") == QLatin1String("P") ? (long double)desconto * bruto / 10000.0L / 100.0L
                                                                      : (long double)desconto;
    }
    const auto vencOriginal = item.data(ERP_COLUNA("data_vencimento_original"));
    // The daily discount needs a payment no later than the original due date, and its days run
    // from today, not from the payment date. With 0,50 a day and five days from today to the due
    // date, e grows by 2,50.
    if (vencOriginal && *vencOriginal >= dataPagamento && hoje < *vencOriginal)
        e += (long double)item.valor(ERP_COLUNA("desconto_diario")) * hoje.daysTo(*vencOriginal);
    r.e = centsDe(e);
    return r;
}

QString ModalidadeNaoAceitaCnab240(const QString &modalidade)
{
    return QStringLiteral("A modalidade de pagamento %1 não é aceita no arquivo CNAB 240!").arg(modalidade);
}

// The bank's layout passes in comRegistros, which tells whether it has records for a modality. The
// three content checks apply to titles (tipo D) only; the last one applies to either kind but
// skips a blank modality.
QStringList ValidaItemTituloCnab240(const LinhaDados &item, bool (*comRegistros)(const QString &modalidade))
{
    QStringList msgs;
    const QString m = modalidade2(ERP_TXT(item, "modalidade_pagamento"));
    if (ERP_APARADO(item, "tipo") == QLatin1String("D")) {
        if (m.isEmpty())
            msgs << QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!");
        if (ERP_VAZIO(item, "finalidade_doc"))
            msgs << QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!");
        if (em(m, {"13", "19", "28"}) && ERP_VAZIO(item, "linha_digitavel_boleto"))
            msgs << QStringLiteral("\"Pagamento\" obriga que seja informado a linha digitável do boleto!");
    }
    // A modality without records would be counted in the trailers but never written.
    if (!m.isEmpty() && !comRegistros(m))
        msgs << ModalidadeNaoAceitaCnab240(m);
    return msgs;
}

// A payment row without data_pagamento raises cnab::ErroCampo here, before a record has been
// handed over.
EscritorCnab240Banco::EscritorCnab240Banco(qint64 banco, const LinhaDados &pagamento, const LinhaDados &parametro,
                                           const QDateTime &agora, std::function<void(const QString &)> grava)
    : m_banco(banco), m_pag(pagamento), m_par(parametro), m_agora(agora), m_grava(std::move(grava)),
      m_dataPagamento(DataPagamentoRemessa(pagamento))
{
}

const cnab::Layout &EscritorCnab240Banco::layoutTrailerLote() const { return F::kTrailerLote; }

const cnab::Layout &EscritorCnab240Banco::layoutTrailerArquivo() const { return F::kTrailerArquivo; }

// The count grows after the callback returns, so a record whose writing throws is not counted.
// fechaArquivo relies on this count for its trailer.
void EscritorCnab240Banco::grava(const QString &registro)
{
    m_grava(registro);
    ++registrosGerados;
}

// Date and time come from the one moment given to the constructor, so they cannot disagree around
// midnight; 14:07:09 is written as "140709". Without comSequencia the sequence field is left as
// the record has it.
void EscritorCnab240Banco::geracaoArquivo(Registro &r, bool comSequencia) const
{
    r.set("data_geracao", m_agora.date().toString(QStringLiteral("ddMMyyyy")))
        .set("hora_geracao", m_agora.time().toString(QStringLiteral("HHmmss")));
    if (comSequencia)
        r.set("sequencia_arquivo", ERP_APARADO(m_pag, "numero_pagamento"));
}

void EscritorCnab240Banco::gravaCabecalhoArquivo(const Registro &r)
{
    grava(r.text());
    ++registrosControle;
}

void EscritorCnab240Banco::identificacaoLote(Registro &r, const QString &servico, const QString &versao) const
{
    r.setNumero("banco", m_banco).setNumero("lote", m_lote).set("servico", servico).set("forma_lancamento", m_modalidade);
    // An empty version leaves the field as the layout or a later callback fills it.
    if (!versao.isEmpty())
        r.set("versao_leiaute_lote", versao);
}

// The lote header counts as a control record and as a record of the lote, but takes no number from
// m_sequencial.
void EscritorCnab240Banco::gravaCabecalhoLote(const Registro &r)
{
    grava(r.text());
    ++m_registrosLote;
    ++registrosControle;
}

// Counts records, not items: an item written as two segments adds two here.
void EscritorCnab240Banco::detalhe(const QString &registro)
{
    grava(registro);
    ++quantidadeDetalhes;
    ++m_registrosLote;
}

void EscritorCnab240Banco::iniciaLote(int numeroLote, const QString &modalidade)
{
    // The file header is written with the first lote, before the lote fields below are set, so
    // cabecalhoArquivo cannot rely on m_lote or m_modalidade.
    if (!m_arquivoAberto) {
        cabecalhoArquivo();
        m_arquivoAberto = true;
    }
    m_lote = numeroLote;
    m_modalidade = modalidade2(modalidade);
    // Detail numbers start again in each lote.
    m_sequencial = 0;
    // Starts at 1 to count the lote trailer in advance. A lote with two details reaches 1 + 1
    // header + 2 = 4, which is the number its trailer has to show.
    m_registrosLote = 1;
    m_totalLoteCentavos = 0;
}

// Takes the next number of the lote, the first detail being 1. Call it once for each record that
// is written, in writing order; a call for a record that is then dropped leaves a gap.
void EscritorCnab240Banco::controle(Registro &r)
{
    r.setNumero("banco", m_banco).setNumero("lote", m_lote).setNumero("sequencial", ++m_sequencial);
}

ItemCnab240Banco DadosItemCnab240(const LinhaDados &it)
{
    // The values are matched to the fields of ItemCnab240Banco by position, so a change of order
    // there must be repeated here.
    return {ERP_APARADO(it, "tipo") == QLatin1String("D"), ERP_APARADO(it, "sequencial_item_pagamento"),
            dmaOuZero(it.data(ERP_COLUNA("data_vencimento_sem_formato")))};
}

QString VersaoLoteCnab240Modalidade(const QString &modalidade, std::initializer_list<VersaoLoteCnab240> versoes)
{
    // The first group that lists the modality wins, and no match raises an error instead of
    // writing a lote without a version.
    for (const VersaoLoteCnab240 &v : versoes)
        if (em(modalidade, v.modalidades))
            return QString::fromLatin1(v.versao);
    throw cnab::ErroCampo(ModalidadeNaoAceitaCnab240(modalidade));
}

// The callback runs between the bank code and the generation data, so the date and time set by
// geracaoArquivo come after whatever campos put in those fields.
void EscritorCnab240Banco::escreveCabecalhoArquivo(const cnab::Layout &layout,
                                                   const std::function<void(Registro &)> &campos, bool comSequencia)
{
    Registro r(layout);
    r.setNumero("banco", m_banco);
    campos(r);
    geracaoArquivo(r, comSequencia);
    gravaCabecalhoArquivo(r);
}

// campos runs after the identification, so a layout can replace what identificacaoLote set, and
// before the company's address, which is set last.
void EscritorCnab240Banco::escreveCabecalhoLote(const cnab::Layout &layout, const QString &servico,
                                                const QString &versao, const std::function<void(Registro &)> &campos)
{
    Registro r(layout);
    identificacaoLote(r, servico, versao);
    campos(r);
    enderecoEmpresa(r);
    gravaCabecalhoLote(r);
}

void EscritorCnab240Banco::empresa(Registro &r) const
{
    // The column may hold two check digits: "7x" becomes "7X" and gives "7" for the account and
    // "X" for agency and account together. A single digit leaves the second field empty.
    const QString dv = cnab::maiusculas(ERP_APARADO(m_par, "digito_conta"));
    // Agency, account and digits are cut to their field widths here, because a value that does not
    // fit its field raises cnab::ErroCampo.
    r.set("tipo_inscricao", QString::number(m_par.inteiro(ERP_COLUNA("tipo_inscricao_empresa"))))
        .set("inscricao", digitos(ERP_TXT(m_par, "cnpj_empresa"), 14))
        .set("agencia", Copy(ERP_APARADO(m_par, "codigo_agencia"), 1, 5))
        .set("dv_agencia", Copy(ERP_TXT(m_par, "digito_agencia"), 1, 1))
        .set("conta", Copy(ERP_APARADO(m_par, "numero_conta"), 1, 12))
        .set("dv_conta", Copy(dv, 1, 1))
        .set("dv_agencia_conta", Copy(dv, 2, 1))
        .set("nome_empresa", nome(ERP_TXT(m_par, "razao_social_empresa"), 30));
}

// The company's postal code and its complement come from two columns, unlike the supplier's, which
// is split from one.
void EscritorCnab240Banco::enderecoEmpresa(Registro &r) const
{
    r.set("logradouro", nome(ERP_TXT(m_par, "endereco"), 30))
        .set("cidade", nome(ERP_TXT(m_par, "cidade"), 20))
        .set("cep", ERP_APARADO(m_par, "cep"))
        .set("complemento_cep", ERP_APARADO(m_par, "complemento_cep"))
        .set("estado", nome(ERP_TXT(m_par, "uf"), 2));
}

void EscritorCnab240Banco::inscricaoFavorecido(Registro &b, const LinhaDados &it) const
{
    b.set("tipo_inscricao", tipoPessoa(ERP_TXT(it, "tipo_pessoa_favorecido")))
        .set("inscricao", digitos(ERP_TXT(it, "cnpj_favorecido"), 14));
}

void EscritorCnab240Banco::enderecoFavorecido(Registro &b, const LinhaDados &it, bool cepComComplemento) const
{
    const QString cep = FormataNumero8(ERP_TXT(it, "cep_fornecedor"));
    b.set("logradouro", nomeMapeado(ERP_TXT(it, "endereco_fornecedor"), 30))
        .set("bairro", nomeMapeado(ERP_TXT(it, "bairro_fornecedor"), 15))
        .set("cidade", nomeMapeado(ERP_TXT(it, "cidade_fornecedor"), 20))
        .set("estado", cnab::maiusculas(ERP_APARADO(it, "uf_fornecedor")));
    // Layouts differ in whether the postal code is one field or two: with the flag, "12345678" is
    // written as "12345" and "678", otherwise whole.
    if (cepComComplemento)
        b.set("cep", Copy(cep, 1, 5)).set("complemento_cep", Copy(cep, 6, 3));
    else
        b.set("cep", cep);
}

// Bank and agency digit are passed in, so the calling writer decides how they are obtained. The
// account's digit is split as in empresa: "45" gives "4" for the account and "5" for agency and
// account.
void EscritorCnab240Banco::contaFavorecidoA(Registro &a, const LinhaDados &it, const QString &banco,
                                            const QString &dvAgencia) const
{
    const QString dvConta = ERP_APARADO(it, "digito_conta_corrente");
    a.set("banco_favorecido", banco)
        .set("agencia_favorecido", ERP_APARADO(it, "codigo_agencia_fornecedor"))
        .set("dv_agencia_favorecido", dvAgencia)
        .set("conta_favorecido", ERP_APARADO(it, "conta_corrente"))
        .set("dv_conta_favorecido", Copy(dvConta, 1, 1))
        .set("dv_agencia_conta_favorecido", Copy(dvConta, 2, 1));
}

// Returns the segment B numbered but not yet written: the caller adds the values and passes it to
// detalhe. It must be called after the segment A was numbered, or the two would swap numbers.
Registro EscritorCnab240Banco::segmentoBFavorecido(const cnab::Layout &layout, const LinhaDados &it, bool cepComComplemento)
{
    Registro b(layout);
    controle(b);
    inscricaoFavorecido(b, it);
    enderecoFavorecido(b, it, cepComComplemento);
    return b;
}

void EscritorCnab240Banco::partesJ52(Registro &j52, const LinhaDados &it, bool comSacador) const
{
    // Registration numbers are formatted to 15 digits in this record, against 14 in the headers
    // and in segments B and N.
    j52.set("tipo_inscricao_pagador", tipoPessoa(ERP_TXT(it, "tipo_pessoa_pagador")))
        .set("inscricao_pagador", digitos(ERP_TXT(it, "cnpj_cpf_pagador"), 15))
        .set("nome_pagador", nomeMapeado(ERP_TXT(it, "razao_social_pagador"), 40))
        .set("tipo_inscricao_beneficiario", tipoPessoa(ERP_TXT(it, "tipo_pessoa_favorecido")))
        .set("inscricao_beneficiario", digitos(ERP_TXT(it, "cnpj_favorecido"), 15))
        .set("nome_beneficiario", nomeMapeado(ERP_TXT(it, "razao_social_favorecido"), 40));
    // The third party is optional; without it its columns are not read and its fields stay as the
    // layout leaves them.
    if (comSacador)
        j52.set("tipo_inscricao_sacador", tipoPessoa(ERP_TXT(it, "tipo_pessoa_sacador")))
            .set("inscricao_sacador", digitos(ERP_TXT(it, "cnpj_cpf_sacador"), 15))
            .set("nome_sacador", nomeMapeado(ERP_TXT(it, "razao_social_sacador"), 40));
}

// Sets no dates: the caller has to add them before the record is written, as segmentosOW does
// through its callback.
void EscritorCnab240Banco::concessionariaO(Registro &o, const LinhaDados &it, const QString &concessionaria,
                                           qint64 valor, const QString &seu) const
{
    o.set("codigo_barras", cnab::maiusculas(RetiraCaracteresEspeciais(Copy(ERP_TXT(it, "codigo_barra_boleto"), 1, 44))))
        .set("nome_concessionaria", concessionaria)
        .setCentavos("valor_pagamento", valor)
        .set("seu_numero", seu)
        .set("nosso_numero", ERP_TXT(it, "nosso_numero"));
}

// Fills the part of segment N that does not depend on the tax; camposTributoN adds the rest by
// modality.
void EscritorCnab240Banco::contribuinteN(Registro &n, const LinhaDados &it, const QString &seu, qint64 valor) const
{
    n.set("seu_numero", seu)
        .set("nome_contribuinte", nome(ERP_TXT(it, "nome_contribuinte"), 30))
        .setData("data_pagamento", m_dataPagamento)
        .setCentavos("valor_pagamento", valor)
        .set("receita", ERP_TXT(it, "codigo_receita_tributo"))
        .set("tipo_inscricao_contribuinte", Copy(ERP_APARADO(it, "tipo_contribuinte"), 1, 2))
        .set("inscricao_contribuinte", digitos(ERP_TXT(it, "id_contribuinte"), 14));
}

// One addition feeds two totals: the lote's, which restarts with the next lote, and the file's,
// which runs on.
void EscritorCnab240Banco::somaItem(qint64 valor)
{
    m_totalLoteCentavos += valor;
    valorGeradoCentavos += valor;
}

// Modalities 16, 17, 18 and 21 have branches of their own, and whatever else arrives gets the GARE
// fields, so the caller must filter the modality first.
void EscritorCnab240Banco::camposTributoN(Registro &n, const QString &m, const LinhaDados &it, qint64 valor,
                                          const QString &seu, const QString &referencia) const
{
    // Kept apart because the taxes combine them differently. With mora 1000 and outras 500,
    // modality 16 writes 1500 as interest, 17 writes 500 as other entities and 21 writes 1000 as
    // interest.
    const qint64 mora = ERP_CENTS(it, "valor_mora"), outras = ERP_CENTS(it, "valor_outras_entidades");
    const QString exercicio = ERP_APARADO(it, "exercicio");
    const QString vencimento = dmaOuZero(it.data(ERP_COLUNA("data_vencimento_sem_formato")));
    if (m == QLatin1String("16")) {
        n.set("identificacao_tributo", m)
            .set("periodo_apuracao", Copy(exercicio, 1, 8))
            .set("referencia", referencia)
            .setCentavos("valor_principal", valor)
            .setCentavos("multa", ERP_CENTS(it, "multa"))
            .setCentavos("juros_encargos", mora + outras)
            .set("vencimento", vencimento);
    } else if (m == QLatin1String("17")) {
        n.set("identificacao_tributo", m)
            .set("competencia", Copy(exercicio, 1, 6))
            .setCentavos("valor_tributo", valor)
            .setCentavos("valor_outras_entidades", outras);
    } else if (m == QLatin1String("18")) {
        const qint64 receita = ERP_CENTS(it, "valor_receita_bruta_acumulada");
        // A negative revenue is written as zero, while percentualSimples receives the amount as
        // read.
        n.set("identificacao_tributo", m)
            .set("periodo_apuracao", Copy(exercicio, 1, 8))
            .setCentavos("receita_bruta", std::max<qint64>(0, receita))
            .setNumero("percentual", percentualSimples(valor, receita, seu))
            .setCentavos("valor_principal", valor)
            .setCentavos("multa", ERP_CENTS(it, "multa"))
            .setCentavos("juros_encargos", mora + outras);
    } else if (m == QLatin1String("21")) {
        // This branch does not set identificacao_tributo, unlike the others.
        n.set("inscricao_estadual", digitos(opcional(it, ERP_COLUNA("inscricao_estadual_tributo")), 8))
            .set("documento_origem", digitos(ERP_TXT(it, "numero_titulo"), 16))
            .setCentavos("valor_principal", valor)
            .setCentavos("juros_mora", mora)
            .setCentavos("multa", ERP_CENTS(it, "multa"))
            .set("vencimento", vencimento)
            .set("periodo_parcela", Copy(exercicio, 1, 6));
    } else {
        n.set("identificacao_tributo", m);
        camposGareN(n, it, valor, mora + outras);
    }
}

// juros arrives already summed by the caller; camposTributoN passes late interest plus the other
// entities' amount.
void EscritorCnab240Banco::camposGareN(Registro &n, const LinhaDados &it, qint64 valor, qint64 juros) const
{
    n.set("vencimento", dmaOuZero(it.data(ERP_COLUNA("data_vencimento_sem_formato"))))
        .set("inscricao_estadual", digitos(opcional(it, ERP_COLUNA("inscricao_estadual_tributo")), 12))
        .set("divida_ativa", digitos(opcional(it, ERP_COLUNA("codigo_divida_ativa")), 13))
        .set("periodo_referencia", Copy(ERP_APARADO(it, "exercicio"), 1, 6))
        .set("numero_parcela", digitos(opcional(it, ERP_COLUNA("numero_parcela_notificacao")), 13))
        .setCentavos("valor_receita", valor)
        .setCentavos("juros_encargos", juros)
        .setCentavos("multa", ERP_CENTS(it, "multa"));
}

// Adds the vehicle's identification alone; record number, contributor, dates and values have to
// come from other calls.
void EscritorCnab240Banco::camposVeiculoN(Registro &n, const LinhaDados &it) const
{
    n.set("exercicio", Copy(ERP_APARADO(it, "exercicio"), 1, 4))
        .set("renavam", digitos(opcional(it, ERP_COLUNA("renavam")), 9))
        .set("unidade_federativa", Copy(opcional(it, ERP_COLUNA("unidade_federativa")), 1, 2))
        .set("municipio", digitos(opcional(it, ERP_COLUNA("codigo_municipio")), 5))
        .set("placa", placa(opcional(it, ERP_COLUNA("placa"))));
}

void EscritorCnab240Banco::valoresJ(Registro &j, const ValoresItemCnab240 &val, const QString &seu) const
{
    // The title's face value is worked back from the amount paid. With v 10000, f 200 and e 500 it
    // is 10300, and 10300 less the discount of 500 plus the surcharge of 200 gives the 10000 paid
    // again.
    j.setCentavos("valor_titulo", val.v - val.f + val.e)
        .setCentavos("desconto", val.e)
        .setCentavos("acrescimos", val.f)
        .setData("data_pagamento", m_dataPagamento)
        .setCentavos("valor_pagamento", val.v)
        .set("seu_numero", seu);
}

void EscritorCnab240Banco::valoresB(Registro &b, const ValoresItemCnab240 &val, const LinhaDados &it) const
{
    // Abatement and late interest are read from the item itself, so they are written for transfers
    // too, for which val carries no discounts or surcharges.
    b.setCentavos("valor_documento", val.v)
        .setCentavos("abatimento", ERP_CENTS(it, "abatimento"))
        .setCentavos("desconto", val.e)
        .setCentavos("mora", ERP_CENTS(it, "valor_mora"));
}

void EscritorCnab240Banco::segmentosOW(const cnab::Layout &layoutO, const cnab::Layout &layoutW, const LinhaDados &it,
                                       const QString &concessionaria, qint64 valor, const QString &seu,
                                       const std::function<void(Registro &)> &datas)
{
    Registro o(layoutO);
    controle(o);
    concessionariaO(o, it, concessionaria, valor, seu);
    // The layout's own dates go in last, before the text is taken; the O is handed over before the
    // W is numbered, which keeps numbers and writing order the same.
    datas(o);
    detalhe(o.text());
    segmentoW(layoutW, it);
}

void EscritorCnab240Banco::segmentoW(const cnab::Layout &layout, const LinhaDados &it)
{
    // Leaves before controle is called, so an item without FGTS does not use up a record number.
    if (it.inteiro(ERP_COLUNA("pagamento_fgts")) != 1)
        return;
    Registro w(layout);
    controle(w);
    w.set("receita", ERP_TXT(it, "codigo_receita_tributo"))
        .set("tipo_contribuinte", ERP_TXT(it, "tipo_contribuinte"))
        .set("id_contribuinte", letrasDigitos(ERP_TXT(it, "id_contribuinte")))
        .set("id_fgts", opcional(it, ERP_COLUNA("id_fgts")))
        .set("lacre_conectividade", ERP_APARADO(it, "numero_lacre_conect_social"))
        .set("digito_lacre", ERP_APARADO(it, "digito_lacre_conect_social"));
    detalhe(w.text());
}

void EscritorCnab240Banco::fechaLote()
{
    Registro r(layoutTrailerLote());
    r.setNumero("banco", m_banco)
        .setNumero("lote", m_lote)
        .setNumero("quantidade_registros", m_registrosLote)
        .setCentavos("somatorio_valores", m_totalLoteCentavos);
    grava(r.text());
    ++registrosControle;
    // Back to the starting state of a lote, so a total cannot carry over into the next one.
    m_registrosLote = 1;
    m_totalLoteCentavos = 0;
}

void EscritorCnab240Banco::fechaArquivo(int quantidadeLotes)
{
    // A file without lotes gets its header here if the layout wants one; otherwise the trailer
    // stands alone.
    if (!m_arquivoAberto && cabecalhoSemLotes()) {
        cabecalhoArquivo();
        m_arquivoAberto = true;
    }
    // The trailer is a control record too, counted here because grava adds to registrosGerados
    // alone.
    ++registrosControle;
    Registro r(layoutTrailerArquivo());
    // The + 1 is the trailer itself, not yet counted by grava: a file header and a lote of four
    // records make 5, and the trailer shows 6. The number of lotes is the caller's and is not
    // checked against the lotes opened.
    r.setNumero("banco", m_banco)
        .setNumero("quantidade_lotes", quantidadeLotes)
        .setNumero("quantidade_registros", registrosGerados + 1);
    grava(r.text());
}

}  // namespace bankfiles::remessa
