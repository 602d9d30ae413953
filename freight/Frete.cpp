/*
 * Works out freight amounts, bill numbers and printed remark text, and moves freight bills through
 * their states in the database. The arithmetic and text functions are pure; the rest runs SQL
 * through small local helpers that bind named parameters. For titles, RegraTituloFrete first reads
 * which sides apply to a bill, the caller collects the matching dialog data, and both then go to
 * GeraNota, MarcaImpressos or LiberaEmissao. These state changes run inside EmTransacao, so the
 * database function and the status updates that follow it share one transaction. NumeroNovoFrete
 * instead relies on a transaction held by its caller.
 */
#include "Frete.h"

#include "Exceptions.h"
#include "Math.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_ERP_Texto.h"

#include <QRegularExpression>
#include <initializer_list>
#include <utility>

namespace frete {

namespace {

using Parametros = std::initializer_list<std::pair<const char *, QVariant>>;

// Binds each pair by name, written without the colon: "ID" fills :ID. Names are read as Latin-1,
// so keep them plain ASCII. The pairs live only until the calling expression ends, so the list
// must not be stored.
void Liga(TQuery &q, Parametros parametros)
{
    for (const auto &[nome, valor] : parametros)
        q.ParamByName(QString::fromLatin1(nome))->SetAsVariant(valor);
}

// For statements whose outcome is not needed. It also runs SELECTs that call a database function
// for its effects; the returned row is ignored.
void Executa(const QString &sql, Parametros parametros = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    Liga(q, parametros);
    q.ExecSQL();
}

// True when the query gives at least one row. Only the presence of a row counts, so the selected
// column is irrelevant and a join that finds no match makes the answer false.
bool Existe(const QString &sql, Parametros parametros)
{
    TQuery q;
    q.SQL.SetText(sql);
    Liga(q, parametros);
    q.Open();
    return !q.Eof();
}

template <class F>
void EmTransacao(F &&corpo)
{
    // Commit is reached only if corpo returns normally. An exception from it, such as a code
    // refused by Codigo, skips the commit and goes on to the caller.
    TTransactionScope escopo(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    corpo();
    escopo.Commit();
}

// A code typed in the title dialog: empty is null, a whole number is the number, anything else
// is refused naming the field.
QVariant Codigo(const QString &texto, const char *campo)
{
    const QString t = texto.trimmed();
    // The null carries the LongLong type, so both outcomes of this function are variants of one
    // type. Callers can thus tell a blank field (null) from a typed 0.
    if (t.isEmpty())
        return QVariant(QMetaType(QMetaType::LongLong));
    bool ok = false;
    // The whole trimmed text must convert: " 120 " gives 120, while "12,5", "12a" or a number too
    // large for 64 bits clears ok and raises the exception.
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        throw Exception(QStringLiteral("O campo %1 deve ser um código numérico: \"%2\".").arg(QString::fromUtf8(campo), t));
    return v;
}

QVariant Texto(const QString &t) { return t; }

}  // namespace

// Weight comes in kilograms and the price is per tonne, hence the division by 1000. The result is
// rounded to cents: 12500 kg at 80.00 gives 12.5 * 80 = 1000.00.
double SubtotalFrete(double pesoKg, double valorTonelada)
{
    return RoundTo(pesoKg / 1000.0 * valorTonelada, -2);
}

// The rate is a percentage, not a fraction: a base of 1000.00 at 12 gives 120.00. Rounded to cents
// like the subtotal.
double IcmsFrete(double base, double aliquota)
{
    return RoundTo(base * aliquota / 100.0, -2);
}

// Adds the components as they are, without rounding. The tax itself stays out, since this sum is
// what the total builds on.
double BaseCalculo(const Composicao &c)
{
    return c.subtotal + c.secCat + c.despesas + c.pedagio + c.outros;
}

// The tax is added only when icmsPagoTomador is set. With a base of 1000.00 and tax of 120.00 the
// total is 1120.00 with the flag and 1000.00 without it.
double TotalPrestacao(const Composicao &c)
{
    return BaseCalculo(c) + (c.icmsPagoTomador ? c.icms : 0.0);
}

// Three sources: the database generator when utilizaCte and ambiente are both 1, the highest
// stored number plus 1 when ambiente is 2, whatever utilizaCte says, and a fixed 1 for other
// combinations.
int NumeroNovoFrete(int empresa, int controlaEmpresa, int utilizaCte, int ambiente)
{
    TQuery q;
    if (utilizaCte == 1 && ambiente == 1) {
        q.SQL.SetText(QStringLiteral("/*PRG# 14960*/ SELECT erp_mat.gerar_numero_cte(:EMPRESA) AS numero"));
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
    } else if (ambiente == 2) {
        // Test environment: the highest number plus 1, drawn one session at a time (the lock lasts
        // until the caller's transaction ends, when the bill holding the number is written).
        TQuery trava;
        // The lock must be taken before the maximum is read; otherwise two sessions could read the
        // same maximum and draw the same number.
        trava.SQL.SetText(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('erp_pec.frete_ctrc.numero_ctrc'))"));
        trava.Open();
        // With CONTROLA = 1 only the given company's bills count. Otherwise the sequence is shared
        // by the companies whose controla_ctrc_empresa is 0 or null. A highest number of 41 gives
        // 42, and no bills at all gives 0 + 1 = 1.
        q.SQL.SetText(QStringLiteral(
            "/*PRG# 14960*/ SELECT coalesce(max(f.numero_ctrc), 0) + 1 AS numero FROM erp_pec.frete_ctrc f\n"
            " WHERE (:CONTROLA = 1 AND f.codigo_empresa = :EMPRESA)\n"
            "    OR (:CONTROLA <> 1 AND f.codigo_empresa IN (SELECT p.codigo_empresa FROM erp_ven.parametros p\n"
            "                                                 WHERE coalesce(p.controla_ctrc_empresa, 0) = 0))"));
        q.ParamByName(QStringLiteral("CONTROLA"))->SetAsInteger(controlaEmpresa);
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
    } else {
        return 1;
    }
    q.Open();
    // A missing row, a null read as 0 and a real 0 all end up as 1, so the function never returns
    // 0.
    const int n = q.Eof() ? 0 : q.FieldByName(QStringLiteral("numero"))->AsInteger();
    return n != 0 ? n : 1;
}

// Each break character becomes one space, so the length is kept and a CR LF pair leaves two
// spaces.
QString RemoveChar(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// Null or blank counts as the sender, the same as code 0. Text that is not a number also converts
// to 0. A numeric code outside 0 to 5 gives an empty string.
QString ResponsavelSeguro(const QVariant &responsavel)
{
    if (responsavel.isNull() || responsavel.toString().trimmed().isEmpty())
        return QStringLiteral("REMETENTE");
    switch (responsavel.toInt()) {
    case 0: return QStringLiteral("REMETENTE");
    case 1: return QStringLiteral("EXPEDIDOR");
    case 2: return QStringLiteral("RECEBEDOR");
    case 3: return QStringLiteral("DESTINATARIO");
    case 4: return QStringLiteral("EMITENTE CTE");
    case 5: return QStringLiteral("TOMADOR DO SERVICO");
    default: return {};
    }
}

QString ObservacaoImpressa(const DadosObservacao &d)
{
    QString t = RemoveChar(d.observacao);
    // The array order is the printed order. The labels carry their own spaces on both sides, and a
    // blank value drops its label too. The pointers refer to fields of d, which outlives the loop.
    const std::pair<const char *, const QString *> extras[] = {
        {" RNTRC ", &d.rntrc}, {" SEGURADORA ", &d.seguradora}, {" APOLICE ", &d.apolice}, {" AVERBACAO ", &d.averbacao}};
    for (const auto &[rotulo, valor] : extras)
        if (!valor->trimmed().isEmpty())
            t += QString::fromLatin1(rotulo) + RemoveChar(*valor);
    // The party responsible for the insurance is printed only when an insurer is given, because
    // ResponsavelSeguro returns a name even for a null code.
    if (!d.seguradora.trimmed().isEmpty())
        t += QStringLiteral(" RESPONSAVEL SEGURO ") + ResponsavelSeguro(d.responsavelSeguro);
    return JuntaLinhas(t).trimmed();
}

// Always returns seven parts: one of 54 characters, then six of 56 starting at 54, 110, 166, 222,
// 278 and 334, covering 390 characters. Past the end mid gives an empty string, so a 100-character
// text yields 54, 46 and five empty parts.
QStringList PartesObservacao(const QString &texto)
{
    QStringList partes{texto.mid(0, 54)};
    for (int i = 0; i < 6; ++i)
        partes << texto.mid(54 + 56 * i, 56);
    return partes;
}

RegraTitulo RegraTituloFrete(qint64 idFreteCtrc)
{
    // The payer is the sender when the freight is paid ("Pago"), else the recipient; documents are
    // compared by their digits.
    static const QString pagador = QStringLiteral(
        "  JOIN erp_ven.entidade pg ON pg.id_entidade = CASE WHEN f.quempaga = 0 THEN f.id_entidade_remetente\n"
        "                                                     ELSE f.id_entidade_destinatario END\n");
    // The %1 is the alias of the entity to test, pg for the payer or fe for the supplier. Apply
    // arg to this fragment before joining it to the rest of the query.
    static const QString ehEmpresa = QStringLiteral(
        "EXISTS (SELECT 1 FROM erp_fis.empresa e WHERE translate(e.cnpj, './-', '') = translate(%1.cpf_cnpj, './-', ''))");
    RegraTitulo r;
    // True when both the payer and the supplier set in the company's parameters are themselves
    // registered companies. A company without that supplier fails the join and gives false.
    r.coligada = Existe(QStringLiteral("/*PRG# 14960*/ SELECT f.id_frete_ctrc FROM erp_pec.frete_ctrc f\n") + pagador +
                            QStringLiteral("  JOIN erp_ven.parametros pr ON pr.codigo_empresa = f.codigo_empresa\n"
                                           "  JOIN erp_mat.fornecedor fo ON fo.codigo_fornecedor = pr.fornecedor_titulo_frete\n"
                                           "  JOIN erp_ven.entidade fe ON fe.id_entidade = fo.id_entidade\n"
                                           " WHERE f.id_frete_ctrc = :ID AND ") +
                            ehEmpresa.arg(QStringLiteral("pg")) + QStringLiteral(" AND ") + ehEmpresa.arg(QStringLiteral("fe")),
                        {{"ID", idFreteCtrc}});
    // Uses the same payer test negated, so it needs a payer outside the registered companies, plus
    // the company's own switch set to 1.
    r.terceiros = Existe(QStringLiteral("/*PRG# 14960*/ SELECT f.id_frete_ctrc FROM erp_pec.frete_ctrc f\n") + pagador +
                             QStringLiteral("  JOIN erp_ven.parametros pr ON pr.codigo_empresa = f.codigo_empresa\n"
                                            " WHERE f.id_frete_ctrc = :ID AND pr.gerar_receber_frete_terceiro = 1 AND NOT ") +
                             ehEmpresa.arg(QStringLiteral("pg")),
                         {{"ID", idFreteCtrc}});
    // Unlike the other three answers, this one is a general setting and does not depend on the
    // bill.
    r.gerarTitulo = RetornaConfiguracao(QStringLiteral("gerar_titulo_frete_ctrc")).toInt() == 1;
    r.incluiTituloPagar = Existe(QStringLiteral("/*PRG# 14960*/ SELECT f.id_frete_ctrc FROM erp_pec.frete_ctrc f\n"
                                                "  JOIN erp_pec.natureza_carga n ON n.id_natureza_carga = f.id_natureza_carga\n"
                                                " WHERE f.id_frete_ctrc = :ID AND n.inclui_titulo_pagar = 1"),
                                 {{"ID", idFreteCtrc}});
    return r;
}

namespace {

// Opens no transaction itself; callers wrap it in EmTransacao. Each side starts with neutral
// values (0, "0", empty text, the server's date) that are sent when the rule leaves that side out,
// so the dialog fields of an unused side are neither read nor checked.
void ExecutaGeraNota(qint64 id, const DadosTitulo &d, const RegraTitulo &regra)
{
    const TDateTime hoje = DataHoraServidor();
    QVariant objetoPagar = 0, empenhoPagar = 0, observacao = QString();
    TDateTime vencimentoPagar = hoje;
    if (regra.LadoPagar()) {
        objetoPagar = Codigo(d.objeto_custo, "Objeto de Custo do Título a Pagar");
        empenhoPagar = Codigo(d.empenho_pagar, "Conta Contábil do Título a Pagar");
        // The typed due date counts only when titles are generated; otherwise the payable side
        // keeps the server's date.
        vencimentoPagar = regra.gerarTitulo ? d.vencimento_pagar : hoje;
        observacao = d.observacao;
    }
    QVariant objetoReceber = 0, especie = QStringLiteral("0"), observacaoReceber = QString(), empenhoReceber = QStringLiteral("0");
    TDateTime vencimentoReceber = hoje;
    if (regra.LadoReceber()) {
        objetoReceber = Codigo(d.objeto_custo_receber, "Objeto de Custo do Título a Receber");
        vencimentoReceber = d.vencimento_receber;
        especie = Texto(d.especie_cobranca_receber);
        observacaoReceber = d.observacao_receber;
        empenhoReceber = Texto(d.empenho_receber);
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "/*PRG# 14960*/ SELECT erp_pec.pkg_frete_ctrc__gera_nota(:ID_FRETE_CTRC, :OBJETO_CUSTO_PAGAR, :OBSERVACAO,\n"
        "       :VENCIMENTO_PAGAR, :OBJETO_CUSTO_RECEBER, :ESPECIE_COBRANCA_RECEBER, :VENCIMENTO_RECEBER,\n"
        "       :OBSERVACAO_RECEBER, :EMPENHO_RECEBER, :EMPENHO_PAGAR)"));
    q.ParamByName(QStringLiteral("ID_FRETE_CTRC"))->SetAsLargeInt(id);
    q.ParamByName(QStringLiteral("OBJETO_CUSTO_PAGAR"))->SetAsVariant(objetoPagar);
    q.ParamByName(QStringLiteral("OBSERVACAO"))->SetAsString(observacao.toString());
    q.ParamByName(QStringLiteral("VENCIMENTO_PAGAR"))->SetAsDateTime(vencimentoPagar);
    q.ParamByName(QStringLiteral("OBJETO_CUSTO_RECEBER"))->SetAsVariant(objetoReceber);
    q.ParamByName(QStringLiteral("ESPECIE_COBRANCA_RECEBER"))->SetAsString(especie.toString());
    q.ParamByName(QStringLiteral("VENCIMENTO_RECEBER"))->SetAsDateTime(vencimentoReceber);
    q.ParamByName(QStringLiteral("OBSERVACAO_RECEBER"))->SetAsString(observacaoReceber.toString());
    q.ParamByName(QStringLiteral("EMPENHO_RECEBER"))->SetAsString(empenhoReceber.toString());
    q.ParamByName(QStringLiteral("EMPENHO_PAGAR"))->SetAsVariant(empenhoPagar);
    q.ExecSQL();
}

}  // namespace

void GeraNota(qint64 idFreteCtrc, const DadosTitulo &dados, const RegraTitulo &regra, bool imprimindo)
{
    EmTransacao([&] {
        ExecutaGeraNota(idFreteCtrc, dados, regra);
        // The status becomes 'I' in the same transaction as the note, so a failure while
        // generating the note never reaches this update.
        if (imprimindo)
            Executa(QStringLiteral("/*PRG# 14960*/ UPDATE erp_pec.frete_ctrc SET situacao = 'I' WHERE id_frete_ctrc = :ID"),
                    {{"ID", idFreteCtrc}});
    });
}

void MarcaImpressos(const QList<qint64> &fretes, const QList<DadosTitulo> &dados, const QList<RegraTitulo> &regras)
{
    EmTransacao([&] {
        // The three lists are matched by position. Where dados or regras is shorter than fretes,
        // value(i) supplies a default-constructed entry instead of failing.
        for (int i = 0; i < fretes.size(); ++i)
            GeraNota(fretes[i], dados.value(i), regras.value(i), true);
    });
}

// Generates the note as GeraNota does, but then sets liberado and situacao_cte and leaves situacao
// alone.
void LiberaEmissao(qint64 idFreteCtrc, const DadosTitulo &dados, const RegraTitulo &regra)
{
    EmTransacao([&] {
        ExecutaGeraNota(idFreteCtrc, dados, regra);
        Executa(QStringLiteral("/*PRG# 14960*/ UPDATE erp_pec.frete_ctrc SET liberado = 1, situacao_cte = 'D' "
                               "WHERE id_frete_ctrc = :ID"),
                {{"ID", idFreteCtrc}});
    });
}

// Undoes the note through the database function, then marks the bill pending and altered. The
// liberado flag is reset only on request; otherwise it keeps its value.
void VoltaPendente(qint64 idFreteCtrc, bool liberaAlteracao)
{
    EmTransacao([&] {
        Executa(QStringLiteral("SELECT erp_pec.pkg_frete_ctrc__desfazer_nota(:ID)"), {{"ID", idFreteCtrc}});
        Executa(QStringLiteral("/*PRG# 14960*/ UPDATE erp_pec.frete_ctrc SET situacao = 'P', alterado = 1 "
                               "WHERE id_frete_ctrc = :ID"),
                {{"ID", idFreteCtrc}});
        if (liberaAlteracao)
            Executa(QStringLiteral("/*PRG# 14960*/ UPDATE erp_pec.frete_ctrc SET liberado = 0 WHERE id_frete_ctrc = :ID"),
                    {{"ID", idFreteCtrc}});
    });
}

void CancelaFrete(qint64 idFreteCtrc)
{
    EmTransacao([&] { Executa(QStringLiteral("SELECT erp_pec.pkg_frete_ctrc__cancela_frete(:ID)"), {{"ID", idFreteCtrc}}); });
}

int GerarFrete(const GeracaoFrete &g)
{
    int criados = 0;
    EmTransacao([&] {
        // The call below has no parameter for the notes or orders, so their keys are placed
        // beforehand in numbered lists: 1 for notes, 0 for orders. Clearing first keeps keys from
        // an earlier use out.
        LimpaClausulaIn(1);
        for (qint64 n : g.notas)
            InsereClausulaIn(1, QVariant(n));
        if (!g.pedidos.isEmpty()) {
            LimpaClausulaIn(0);
            for (qint64 p : g.pedidos)
                InsereClausulaIn(0, QVariant(p));
        }
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT erp_pec.pkg_frete_ctrc__gerar_frete(:SEQUENCIAL_ROMANEIO, :ID_ENTIDADE_REMETENTE, :ID_PRECO_FRETE,\n"
            "       :ID_NATUREZA_CARGA, :QUEM_PAGA, :OBSERVACAO, :SEQUENCIAL_TRANSPORTADORA, :CONSIDERAR_PESO,\n"
            "       :VALOR_FRETE, :PESO_NOTA, :TIPO_FRETE) AS criados"));
        // The keys are bound as doubles, which hold whole numbers exactly only up to 2^53.
        q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(double(g.sequencialRomaneio));
        q.ParamByName(QStringLiteral("ID_ENTIDADE_REMETENTE"))->SetAsFloat(double(g.idEntidadeRemetente));
        q.ParamByName(QStringLiteral("ID_PRECO_FRETE"))->SetAsFloat(double(g.idPrecoFrete));
        q.ParamByName(QStringLiteral("ID_NATUREZA_CARGA"))->SetAsFloat(double(g.idNaturezaCarga));
        q.ParamByName(QStringLiteral("QUEM_PAGA"))->SetAsFloat(g.quemPaga);
        q.ParamByName(QStringLiteral("OBSERVACAO"))->SetAsString(g.observacao);
        q.ParamByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetAsFloat(double(g.sequencialTransportadora));
        q.ParamByName(QStringLiteral("CONSIDERAR_PESO"))->SetAsFloat(g.considerarPeso);
        q.ParamByName(QStringLiteral("VALOR_FRETE"))->SetAsFloat(g.valorFrete);
        q.ParamByName(QStringLiteral("PESO_NOTA"))->SetAsFloat(g.pesoNota);
        q.ParamByName(QStringLiteral("TIPO_FRETE"))->SetAsFloat(g.tipoFrete);
        // Open rather than ExecSQL, because the returned count is read. It is stored in a variable
        // outside the lambda so that it is returned after the commit.
        q.Open();
        criados = q.FieldByName(QStringLiteral("criados"))->AsInteger();
    });
    return criados;
}

}  // namespace frete
