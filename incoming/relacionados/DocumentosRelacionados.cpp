/*
 * Links documents to an entry invoice and checks the producer's invoice behind one, using SQL
 * queries against the ERP schemas. The two Resolve functions turn typed invoice data into a key or
 * a refusal text; the checks for duplicates, supplier and romaneio work on keys like these, while
 * the rateio functions compare the linked amounts with the invoice total. VerificaNotaProdutor
 * stands apart: it validates typed fields and, for an NFe, the access key against the document
 * found by DocumentoDoProdutor. Refusals come back as text, with an empty string or a row count
 * meaning success, and nothing is kept between calls. InsereNotasRomaneio is the one function here
 * that writes.
 */
#include "DocumentosRelacionados.h"

#include "Format.h"
#include "TField.h"
#include "DateTime.h"
#include "Exceptions.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Validacoes.h"

namespace notaentrada {

namespace {

// Blank text becomes an empty QVariant, so the queries below that test a parameter with IS NULL
// drop that filter instead of looking for an empty string. Other text is trimmed first: " 1 "
// filters by "1".
QVariant texto(const QString &s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }

// Reads a whole number through its text form: " 42 " gives 42, while null, blank or "12a" give a
// null that still carries the LongLong type. Callers rely on isNull() to tell a missing code from
// a real 0.
QVariant inteiro(const QVariant &v)
{
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return v.isNull() || !ok ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(n);
}

// The customers of the supplier's entity, or by its code when no supplier shares their entity.
const char *kClienteDoFornecedor =
    "(c.id_entidade IN (SELECT f.id_entidade FROM erp_mat.fornecedor f WHERE f.codigo_fornecedor = :FORNECEDOR)\n"
    "  OR (c.codigo_cliente = :FORNECEDOR AND NOT EXISTS (SELECT 1 FROM erp_mat.fornecedor f2\n"
    "                                                     WHERE f2.id_entidade = c.id_entidade)))";
// Matches the carrier only through the entity it shares with the supplier; unlike the customer
// condition above, there is no fallback to an equal code. It is embedded inside IN (...), so it
// must keep returning a single column.
const char *kTransportadoraDoFornecedor =
    "SELECT t.sequencial_transportadora FROM erp_ven.transportadora t\n"
    "  JOIN erp_mat.fornecedor f ON f.id_entidade = t.id_entidade WHERE f.codigo_fornecedor = :FORNECEDOR";

}  // namespace

// Series, species and CNPJ narrow the search only when filled in, and the result carries either a
// key or a refusal. The number is compared as text, so "007" does not find invoice 7. The CNPJ is
// taken from the supplier first and from the customer when the supplier has none.
NotaResolvida ResolveNotaEntrada(qint64 nota, const QString &numero, const QString &serie, const QString &especie,
                                 const QString &cnpj)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT n.sequencial_nota_entrada, n.situacao FROM erp_mat.nota_entrada n\n"
        "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente\n"
        "  LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
        " WHERE n.nota_entrada::text = :NUMERO\n"
        "   AND (CAST(:SERIE AS varchar) IS NULL OR n.serie = :SERIE)\n"
        "   AND (CAST(:ESPECIE AS varchar) IS NULL OR n.especie = :ESPECIE)\n"
        "   AND (CAST(:CGC AS varchar) IS NULL OR coalesce(f.cgc, c.cgc) = :CGC)\n"
        "   AND (n.codigo_fornecedor IS NOT NULL OR n.codigo_cliente IS NOT NULL)\n"
        " ORDER BY 1"));
    q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero.trimmed());
    q.ParamByName(QStringLiteral("SERIE"))->SetAsVariant(texto(serie));
    q.ParamByName(QStringLiteral("ESPECIE"))->SetAsVariant(texto(especie));
    q.ParamByName(QStringLiteral("CGC"))->SetAsVariant(texto(cnpj));
    q.Open();
    NotaResolvida r;
    // The order of these tests matters: the fields are read only once exactly one row is known to
    // exist, so an ambiguous search is never settled by picking the first match. The invoice being
    // edited is then refused before its status is looked at.
    if (q.IsEmpty())
        r.recusa = QStringLiteral("A nota de entrada informada não foi localizada. Por favor, verifique os dados!");
    else if (q.RecordCount() > 1)
        r.recusa = QStringLiteral("Existe mais de uma nota de entrada cadastrada com os parametros informados. \n"
                                  "Por favor, localize a nota desejada pelo botão de pesquisa!");
    else if (q.Fields[0]->AsLargeInt() == nota)
        r.recusa = QStringLiteral("Operação não permitida! A Nota Fiscal que está sendo editada não pode ser relacionada a ela "
                                  "mesma!");
    else if (q.Fields[1]->AsString() == QLatin1String("C") || q.Fields[1]->AsString() == QLatin1String("R"))
        r.recusa = QStringLiteral("Operação não permitida! Nota Fiscal Cancelada ou Denegada!");
    else
        r.chave = q.Fields[0]->AsLargeInt();
    return r;
}

// Works like ResolveNotaEntrada but has no self-reference test, since the key belongs to another
// table than the invoice being edited. The romaneio takes the place of the CNPJ as the extra
// filter.
NotaResolvida ResolveNotaSaida(const QString &numero, const QVariant &romaneio, const QString &serie, const QString &especie)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT n.sequencial_nota_saida, n.situacao FROM erp_mat.nota_saida n\n"
        " WHERE n.nota_saida::text = :NUMERO\n"
        "   AND (CAST(:ROMANEIO AS bigint) IS NULL OR n.sequencial_romaneio = :ROMANEIO)\n"
        "   AND (CAST(:SERIE AS varchar) IS NULL OR n.serie = :SERIE)\n"
        "   AND (CAST(:ESPECIE AS varchar) IS NULL OR n.especie = :ESPECIE)\n"
        " ORDER BY 1"));
    q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero.trimmed());
    // A null or blank romaneio switches the filter off. Other text goes through toLongLong, which
    // yields 0 when it is not a number, and that 0 still filters.
    q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsVariant(romaneio.isNull() || romaneio.toString().trimmed().isEmpty()
                                                                ? QVariant()
                                                                : QVariant(romaneio.toLongLong()));
    q.ParamByName(QStringLiteral("SERIE"))->SetAsVariant(texto(serie));
    q.ParamByName(QStringLiteral("ESPECIE"))->SetAsVariant(texto(especie));
    q.Open();
    NotaResolvida r;
    if (q.IsEmpty())
        r.recusa = QStringLiteral("A nota de saída informada não foi localizada. Por favor, verifique os dados!");
    else if (q.RecordCount() > 1)
        r.recusa = QStringLiteral("Existe mais de uma nota de saída cadastrada com os parametros informados. \n"
                                  "Por favor, localize a nota desejada pelo botão de pesquisa!");
    else if (q.Fields[1]->AsString() == QLatin1String("C") || q.Fields[1]->AsString() == QLatin1String("R"))
        r.recusa = QStringLiteral("Operação não permitida! Nota Fiscal Cancelada ou Denegada!");
    else
        r.chave = q.Fields[0]->AsLargeInt();
    return r;
}

// The same table holds both kinds of link in separate columns, so entrada must agree with the
// origin of chave: equal numbers in the two columns mean different invoices.
bool DocumentoJaRelacionado(qint64 nota, bool entrada, qint64 chave)
{
    TQuery q;
    // A column name cannot be bound as a parameter, so it is put in with arg(); it comes from two
    // fixed literals, never from typed data.
    q.SQL.SetText(QStringLiteral("SELECT 1 FROM erp_mat.nota_entrada_documentos WHERE sequencial_nota_entrada = :N AND %1 = :C")
                      .arg(entrada ? QStringLiteral("nota_entrada_relacionada") : QStringLiteral("nota_saida_relacionada")));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q.ParamByName(QStringLiteral("C"))->SetAsLargeInt(chave);
    q.Open();
    return !q.IsEmpty();
}

// Returns what is left of the invoice total after the stored rateios, counting null amounts as
// zero. With a total of 1000 and links of 600 and 300 it gives 100; with 600 and 500 the
// difference is -100 and the result is 0. An unknown invoice also gives 0.
Currency ValorPendenteRelacionados(qint64 nota)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT coalesce(n.valor_total, 0) - coalesce((SELECT sum(coalesce(d.valor_rateio, 0)) FROM erp_mat.nota_entrada_documentos d\n"
        "                                               WHERE d.sequencial_nota_entrada = n.sequencial_nota_entrada), 0)\n"
        "  FROM erp_mat.nota_entrada n WHERE n.sequencial_nota_entrada = :N"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q.Open();
    const Currency v = q.IsEmpty() ? Currency() : q.Fields[0]->AsCurrency();
    return v > Currency() ? v : Currency();
}

// Adds the new amount to the other stored rows, leaving out the row being edited so that its old
// amount is not counted twice. With a total of 100 and 70 in other rows, 30 passes because
// equality is allowed, and 30.01 is refused. The total comes from the caller, so it may differ
// from the stored one.
QString ValidaValorRateio(qint64 nota, const QVariant &linha, Currency valor, Currency totalNota)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT coalesce(sum(coalesce(valor_rateio, 0)), 0) FROM erp_mat.nota_entrada_documentos\n"
                                 " WHERE sequencial_nota_entrada = :N AND id_nota_entrada_documentos IS DISTINCT FROM :L"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    // A new row has no id yet. IS DISTINCT FROM NULL is true for each row that has an id, so all
    // stored rows are summed, whereas a plain <> would give NULL and match none.
    q.ParamByName(QStringLiteral("L"))->SetAsVariant(linha.isNull() ? QVariant() : QVariant(linha.toLongLong()));
    q.Open();
    const Currency soma = q.Fields[0]->AsCurrency() + valor;
    if (soma <= totalNota)
        return QString();
    return QStringLiteral("Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ ") + CurrToStr(soma) +
           QStringLiteral(" ultrapassou o valor da nota Fiscal R$ ") + CurrToStr(totalNota) +
           QStringLiteral("! Por Favor Verifique!");
}

// Returns a condition to embed in a query that must name nota_saida as s and bind :FORNECEDOR. An
// exit invoice qualifies through the carrier of its romaneio or through its customer. The outer
// parentheses keep the OR intact when the caller joins it with AND.
QString CondicaoNotaSaidaDoFornecedor()
{
    return QStringLiteral("(EXISTS (SELECT 1 FROM erp_ven.romaneio rf WHERE rf.sequencial_romaneio = s.sequencial_romaneio\n"
                          "           AND rf.sequencial_transportadora IN (%1))\n"
                          " OR EXISTS (SELECT 1 FROM erp_fin.cliente c WHERE c.codigo_cliente = s.codigo_cliente AND %2))")
        .arg(QString::fromLatin1(kTransportadoraDoFornecedor), QString::fromLatin1(kClienteDoFornecedor));
}

// The counterpart for queries that name romaneio as r, also needing :FORNECEDOR. One exit invoice
// to a matching customer is enough to qualify the whole romaneio.
QString CondicaoRomaneioDoFornecedor()
{
    return QStringLiteral("(r.sequencial_transportadora IN (%1)\n"
                          " OR EXISTS (SELECT 1 FROM erp_mat.nota_saida s JOIN erp_fin.cliente c ON c.codigo_cliente = s.codigo_cliente\n"
                          "             WHERE s.sequencial_romaneio = r.sequencial_romaneio AND %2))")
        .arg(QString::fromLatin1(kTransportadoraDoFornecedor), QString::fromLatin1(kClienteDoFornecedor));
}

// Tests a single romaneio with the shared condition, so it agrees with any list filtered by the
// same text. A null or non-numeric supplier binds NULL, which matches nothing, and the answer is
// false.
bool RomaneioDoFornecedor(qint64 romaneio, const QVariant &fornecedor)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT 1 FROM erp_ven.romaneio r WHERE r.sequencial_romaneio = :ROMANEIO AND ") +
                  CondicaoRomaneioDoFornecedor());
    q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsLargeInt(romaneio);
    q.ParamByName(QStringLiteral("FORNECEDOR"))->SetAsVariant(inteiro(fornecedor));
    q.Open();
    return !q.IsEmpty();
}

// Returns an empty string when the link is allowed, otherwise a message naming the entry invoice
// that already holds the exit invoice. When both an exit invoice and a romaneio are given, the
// invoice decides and the romaneio is ignored.
QString RecusaRomaneioRelacionado(qint64 nota, const QVariant &categoria, const QVariant &notaSaida, const QVariant &romaneio)
{
    // A category whose flag is 1 may repeat links, so the search is skipped entirely. A null flag
    // converts to 0 and the check goes on.
    if (RetornaCampo(QStringLiteral("erp_mat.categoria_nota_entrada"), QStringLiteral("permite_relacionar_romaneio"),
                     QStringLiteral("sequencial_categoria_entrada"), categoria)
            .toInt() == 1)
        return QString();
    const QVariant chave = inteiro(notaSaida), rom = inteiro(romaneio);
    if (chave.isNull() && rom.isNull())
        return QString();
    TQuery q;
    // Links of the invoice being edited do not count, nor do those of entry invoices with status C
    // or R. The coalesce keeps invoices with a null status in the search, as NULL NOT IN (...)
    // would drop them. A romaneio also covers those that have it as master, and LIMIT 1 reports
    // just the conflict with the lowest key.
    q.SQL.SetText(QStringLiteral(
        "SELECT n.nota_entrada FROM erp_mat.nota_entrada_documentos d\n"
        "  JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = d.sequencial_nota_entrada\n"
        "  JOIN erp_mat.nota_saida s ON s.sequencial_nota_saida = d.nota_saida_relacionada\n"
        " WHERE d.sequencial_nota_entrada <> :NOTA AND coalesce(n.situacao, '') NOT IN ('C', 'R')\n"
        "   AND (CASE WHEN CAST(:CHAVE AS bigint) IS NOT NULL THEN s.sequencial_nota_saida = :CHAVE\n"
        "             ELSE s.sequencial_romaneio IN (SELECT r.sequencial_romaneio FROM erp_ven.romaneio r\n"
        "                                            WHERE r.sequencial_romaneio = :ROMANEIO OR r.sequencial_romaneio_mestre = :ROMANEIO) END)\n"
        " ORDER BY n.sequencial_nota_entrada LIMIT 1"));
    q.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(nota);
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsVariant(chave);
    q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsVariant(rom);
    q.Open();
    if (q.IsEmpty())
        return QString();
    const QString numero = q.Fields[0]->AsString();
    if (!chave.isNull())
        return QStringLiteral("Operação não permitida: A Nota Saída Informada já está lançada na Nota Entrada ") + numero +
               QStringLiteral(" !");
    return QStringLiteral("Operação não permitida: Uma ou mais Notas Saída do Romaneio ") + rom.toString() +
           QStringLiteral(" já está(ão) lançada(s) na Nota Entrada ") + numero + QStringLiteral(" !");
}

// Links in one statement the exit invoices of a romaneio and of those under it as master, and
// returns how many rows were added. Invoices already linked to this entry invoice are skipped, so
// a second call with unchanged data adds none and returns 0. Conflicts with other entry invoices
// are not tested here; RecusaRomaneioRelacionado answers that question.
int InsereNotasRomaneio(qint64 nota, qint64 romaneio)
{
    TQuery q;
    // The stored romaneio can differ from the invoice's own: an invoice on romaneio 20, whose
    // master is 10, is stored under 10 if transbordo_carga is 1, and under 20 otherwise. Sorting
    // happens in the inner query so that the sequence numbers are drawn from rows already in key
    // order.
    q.SQL.SetText(QStringLiteral(
        "INSERT INTO erp_mat.nota_entrada_documentos (id_nota_entrada_documentos, sequencial_nota_entrada,\n"
        "       nota_entrada_relacionada, nota_saida_relacionada, tipo, sequencial_romaneio)\n"
        "SELECT nextval('erp_mat.sq_nota_entrada_documentos'), :NOTA, NULL, x.sequencial_nota_saida, 'S', x.romaneio\n"
        "  FROM (SELECT s.sequencial_nota_saida,\n"
        "               CASE WHEN r.sequencial_romaneio_mestre IS NOT NULL AND r.transbordo_carga = 1\n"
        "                    THEN r.sequencial_romaneio_mestre ELSE s.sequencial_romaneio END AS romaneio\n"
        "          FROM erp_mat.nota_saida s\n"
        "          JOIN erp_ven.romaneio r ON r.sequencial_romaneio = s.sequencial_romaneio\n"
        "         WHERE (r.sequencial_romaneio = :ROMANEIO OR r.sequencial_romaneio_mestre = :ROMANEIO)\n"
        "           AND coalesce(s.situacao, '') NOT IN ('C', 'R')\n"
        "           AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada_documentos d WHERE d.sequencial_nota_entrada = :NOTA\n"
        "                              AND d.nota_saida_relacionada = s.sequencial_nota_saida)\n"
        "         ORDER BY s.sequencial_nota_saida) x"));
    q.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(nota);
    q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsLargeInt(romaneio);
    q.ExecSQL();
    return q.RowsAffected();
}

// Finds the producer's document as digits only, taking the first one filled in: the property's
// CNPJ, then the pecuarista's CPF or CNPJ as possui_cnpj tells, then the entity's own. The state
// code follows the property's CEP through city and state, and is 0 if a link in that chain is
// missing.
DocumentoProdutor DocumentoDoProdutor(const QVariant &propriedade, const QVariant &idEntidade)
{
    TQuery q;
    // Each nullif turns a text left empty after stripping non-digits into NULL, without which
    // coalesce would stop at a blank CNPJ and never reach the next source. The property is joined
    // by owner as well as by id, so another entity's property contributes neither document nor
    // state.
    q.SQL.SetText(QStringLiteral(
        "SELECT coalesce(es.codigo_orgao_sefaz, 0),\n"
        "       coalesce(nullif(regexp_replace(coalesce(p.cnpj, ''), '\\D', '', 'g'), ''),\n"
        "                nullif(regexp_replace(coalesce(CASE WHEN coalesce(pe.possui_cnpj, 0) = 0 THEN pe.cpf_cnpj ELSE pe.cnpj END, ''),\n"
        "                                      '\\D', '', 'g'), ''),\n"
        "                regexp_replace(coalesce(e.cpf_cnpj, ''), '\\D', '', 'g'))\n"
        "  FROM erp_ven.entidade e\n"
        "  LEFT JOIN erp_pec.pecuarista pe ON pe.id_entidade = e.id_entidade\n"
        "  LEFT JOIN erp_pec.propriedade_rural p ON p.id_propriedade = :PROPRIEDADE AND p.id_entidade = e.id_entidade\n"
        "  LEFT JOIN erp_fin.cep ce ON ce.cep = p.cep\n"
        "  LEFT JOIN erp_fin.cidade ci ON ci.id_cidade = ce.codigo_cidade\n"
        "  LEFT JOIN erp_mat.estado es ON es.uf = ci.uf\n"
        " WHERE e.id_entidade = :ENTIDADE"));
    q.ParamByName(QStringLiteral("PROPRIEDADE"))->SetAsVariant(inteiro(propriedade));
    q.ParamByName(QStringLiteral("ENTIDADE"))->SetAsVariant(inteiro(idEntidade));
    q.Open();
    DocumentoProdutor d;
    if (!q.IsEmpty()) {
        d.orgaoSefaz = q.Fields[0]->AsInteger();
        d.documento = q.Fields[1]->AsString();
    }
    return d;
}

// Stops at the first problem and puts its text in mensagem; an empty mensagem means the data
// passed. Ownership of the property is checked first, then the required fields, then the access
// key, which applies to NFe only.
VerificacaoNotaProdutor VerificaNotaProdutor(const NotaProdutorDigitada &n)
{
    VerificacaoNotaProdutor v;
    const QVariant codigo = inteiro(n.codigoEntidade), propriedade = inteiro(n.propriedade);
    {
        // The producer: an entity of the code related to the entity type of code 5.
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT e.id_entidade,\n"
            "       EXISTS (SELECT 1 FROM erp_pec.propriedade_rural p WHERE p.id_propriedade = :PROPRIEDADE\n"
            "                  AND p.id_entidade = e.id_entidade)\n"
            "  FROM erp_ven.entidade e\n"
            " WHERE e.codigo_entidade = :CODIGO\n"
            "   AND EXISTS (SELECT 1 FROM erp_ven.relacionamento_entidade re\n"
            "                 JOIN erp_ven.tipo_entidade t ON t.id_tipo_entidade = re.id_tipo_entidade\n"
            "                WHERE re.id_entidade = e.id_entidade AND t.codigo = 5)\n"
            " ORDER BY e.id_entidade LIMIT 1"));
        q.ParamByName(QStringLiteral("CODIGO"))->SetAsVariant(codigo);
        q.ParamByName(QStringLiteral("PROPRIEDADE"))->SetAsVariant(propriedade);
        q.Open();
        if (!q.IsEmpty())
            v.idEntidade = q.Fields[0]->AsVariant();
        // Runs only when both codes are present, leaving a missing one to the required-field
        // messages below. An unknown producer and a property of someone else give the same
        // refusal, and limpaPropriedade tells the caller to clear the field.
        if (!codigo.isNull() && !propriedade.isNull() && (q.IsEmpty() || !q.Fields[1]->AsBoolean())) {
            v.mensagem = QStringLiteral("Propriedade Rural inválida para o Pecuarista informado ! ");
            v.limpaPropriedade = true;
            return v;
        }
    }
    // The row order is the order in which the user is asked for the fields, as the loop reports
    // the first empty one. The numeric fields go through inteiro, so text that is not a number
    // counts as missing.
    const struct {
        bool vazio;
        const char *mensagem;
    } obrigatorios[] = {
        {inteiro(n.modelo).isNull(), "O modelo do documento fiscal deve ser informado ! "},
        {n.especie.trimmed().isEmpty(), "A Espécie deve ser informada ! "},
        {n.numero.trimmed().isEmpty(), "O número do documento fiscal deve ser informado ! "},
        {n.serie.trimmed().isEmpty(), "A Série deve ser informada ! "},
        {codigo.isNull(), "O Pecuarista deve ser informado ! "},
        {propriedade.isNull(), "A Propriedade Rural deve ser informada ! "},
        {!n.emissao.isValid(), "A Data de Emissão deve ser informada ! "},
    };
    for (const auto &o : obrigatorios)
        if (o.vazio) {
            v.mensagem = QString::fromUtf8(o.mensagem);
            return v;
        }
    // The comparison is exact and case-sensitive after trimming; for other species the check ends
    // here, with no key required.
    if (n.especie.trimmed() != QLatin1String("NFe"))
        return v;
    const QString chave = n.chave.trimmed();
    if (chave.isEmpty()) {
        v.mensagem = QStringLiteral("A chave de acesso deve ser informada quando espécie for NFe! ");
        return v;
    }
    const DocumentoProdutor d = DocumentoDoProdutor(propriedade, v.idEntidade);
    // A CPF stands in the key with zeros on the left, as a CNPJ of 14 digits.
    const QString documento14 = d.documento.rightJustified(14, QLatin1Char('0'));
    // mid counts from zero, so this takes characters 7 to 20 of the key. For a document
    // 12345678901 the padded form is 00012345678901, and both must be equal. A key too short to
    // hold all 14 characters gives a shorter text and is refused below.
    const QString daChave = chave.mid(6, 14);
    // Set before the key checks so that each failing exit from here on carries it; it is cleared
    // only when the validation returns no message. The refusals above return without touching it.
    v.erro = true;
    if (daChave != documento14) {
        v.mensagem = QStringLiteral("O CNPJ ") + daChave +
                     QStringLiteral(" informado na chave de acesso diverge do CNPJ cadastrado na Propriedade rural ou Entidade ") +
                     d.documento + QStringLiteral(" !");
        return v;
    }
    // The key is checked against the typed data, with the document passed unpadded. Series "001"
    // becomes 1, and a series or number that is not numeric becomes 0. A conversion error is
    // turned into an ordinary refusal, so the caller gets a message instead of that exception.
    try {
        v.mensagem = ValidaChaveAcesso(chave, d.orgaoSefaz, d.documento, QDateToDateTime(n.emissao), 55, n.serie.trimmed().toInt(),
                                       n.numero.trimmed().toInt(), QString());
    } catch (const EConvertError &) {
        v.mensagem = QStringLiteral("Chave de Acesso Inválida!\r\n");
    }
    if (v.mensagem.isEmpty())
        v.erro = false;
    return v;
}

}  // namespace notaentrada
