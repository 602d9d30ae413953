/*
 * Checks the tax codes and CFOP of an invoice item and lays out the boxes that depend on them. A
 * tax check first gathers the item's values from the controls and the code's row from the
 * database, then passes both to a Decide function that touches neither, and last applies the
 * returned decision to the controls. Reading everything before applying matters, because applying
 * can set rates and values to 0 and untick switches. The CFOP, credit and natural-person checks
 * are simpler: one query, then a message if the result is refused.
 */
#include "U_NotaEntradaRotinas.h"

#include "DBCtrls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "TField.h"
#include "TQuery.h"

namespace nota_entrada {

namespace {

// The messages are grouped by tax, and within a group they stand in the order in which the checks
// test for them.
const QString kIcmsNaoCadastrado = QStringLiteral(
    "Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!");
const QString kIcmsAliquota = QStringLiteral(
    "A alíquota de ICMS deve ser maior que zero. Por favor verifique!");
const QString kIcmsValor = QStringLiteral(
    "O valor de ICMS deve ser maior que zero. Por favor verifique!");
const QString kIpiNaoCadastrado = QStringLiteral(
    "Código Situação Tributária de IPI não cadastrado. Por Favor verifique!");
const QString kIpiNaoEntrada = QStringLiteral(
    "Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!");
const QString kIpiAliquota = QStringLiteral(
    "A alíquota de IPI deve ser maior que zero. Por favor verifique!");
const QString kIpiValor = QStringLiteral(
    "O valor de IPI deve ser maior que zero. Por favor verifique!");
const QString kPisNaoCadastrado = QStringLiteral(
    "Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!");
const QString kPisNaoEntrada = QStringLiteral(
    "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!");
// Shared by PIS and COFINS: it is shown when either rate is missing and does not tell which one.
const QString kPisAliquota = QStringLiteral(
    "A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!");
const QString kPisValor = QStringLiteral(
    "O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!");

// Governs the PIS/COFINS boxes and switches only. The test for missing rates and values asks for
// type 1 alone, so a type 3 code passes it even with a rate of 0.
bool Tributado(int tipo) { return tipo == 1 || tipo == 3; }

}  // namespace

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be private to this source, as the messages above are.
const QString kTituloAtencao = QStringLiteral("..:: Atenção ::..");

// The tick survives only if it was there and is allowed: ticked and allowed gives a released
// value, ticked and not allowed gives an unticked, disabled switch. An allowed switch that was not
// ticked stays unticked; it is never ticked from here.
TDecisaoChave DecideChave(TChave chave, bool permitida)
{
    TDecisaoChave d;
    // The default decision has aplicar false, which makes AplicaChave leave the value box alone
    // too.
    if (!chave.presente)
        return d;
    d.aplicar = true;
    d.habilitada = permitida;
    d.marcada = permitida && chave.marcada;
    d.valorLiberado = d.marcada;
    return d;
}

TDecisao DecideSituacaoIcms(const TCodigoSituacao &codigo, const TCasoIcms &caso)
{
    TDecisao d;
    // An early return leaves caixas at Manter and the switch decision unapplied, so a refusal
    // changes no control.
    if (!codigo.cadastrado) {
        d.resultado = false;
        d.erros << kIcmsNaoCadastrado;
        return d;
    }
    const int t = codigo.tipoTributacao;
    // Either flag alone is enough to make the case special.
    const bool especial = caso.transferencia == 1 || caso.regimeEspecial == 1;
    // In a special case code 090 is treated like a taxed one, whatever its type: boxes on and
    // switch allowed.
    const bool caso090 = especial && caso.cst == QLatin1String("090");

    // The test before a save: a taxed ICMS without its rate or value is refused, so that the item
    // is not stored as taxed with nothing to tax.
    if (caso.validaValores && caso.ressarcimentoSt == 0 && t == 1) {
        // At most one message results, the rate's before the value's. With deferral a value of 0
        // is accepted, but the rate is still required: rate 18 and value 0 passes if diferimento
        // is 1 and is refused if it is 0.
        if (!(caso.aliquota > 0))
            d.erros << kIcmsAliquota;
        else if (!(caso.valor > 0) && codigo.diferimento == 0)
            d.erros << kIcmsValor;
        if (!d.erros.isEmpty()) {
            d.resultado = false;
            return d;
        }
    }

    // Type 1 never switches off. For other types an ordinary item is switched off when the tax
    // field is left, but not in the test before a save, so the save does not zero its fields. A
    // special item is switched off in both situations unless its code is 090. For example, type 2
    // with code 041 and transferencia 1 gives Desligar even with validaValores true.
    const bool desliga = t != 1
        && ((!caso.validaValores && !especial) || (especial && caso.cst != QLatin1String("090")));
    d.caixas = desliga ? TCaixas::Desligar : TCaixas::Ligar;
    d.chave = DecideChave(caso.chave, t == 1 || caso090);
    return d;
}

TDecisao DecideSituacaoIpi(const TCodigoSituacao &codigo, const TCasoIpi &caso)
{
    TDecisao d;
    // Starts as refused, so each early return below refuses with boxes and switch untouched; only
    // a code that passes every test reaches the line that sets true.
    d.resultado = false;
    if (!codigo.cadastrado) {
        d.erros << kIpiNaoCadastrado;
        return d;
    }
    if (codigo.operacao != QLatin1String("E")) {
        d.erros << kIpiNaoEntrada;
        return d;
    }
    const int t = codigo.tipoTributacao;
    // A code taxed at rate zero is exempt from this test, since its rate and value are expected to
    // be 0.
    if (caso.validaValores && t == 1 && codigo.aliquotaZero == 0) {
        if (!(caso.aliquota > 0)) {
            d.erros << kIpiAliquota;
            return d;
        }
        if (!(caso.valor > 0)) {
            d.erros << kIpiValor;
            return d;
        }
    }
    d.resultado = true;
    // With validaValores the result is Ligar for every type, so the test before a save does not
    // zero the fields. When the field is left, type 1 with aliquotaZero 0 switches on, while type
    // 1 with aliquotaZero 1 or type 2 switches off.
    d.caixas = ((t == 1 && codigo.aliquotaZero != 1) || caso.validaValores) ? TCaixas::Ligar
                                                                            : TCaixas::Desligar;
    // Looks at the type only: a type 1 code at rate zero has its rate box switched off but keeps
    // its switch allowed.
    d.chave = DecideChave(caso.chave, t == 1);
    return d;
}

// Unlike the IPI decision, a refusal after the code was found does not return early: the chain
// settles result and boxes, and the two switches are decided in any case. The order of the
// branches counts, since the first that matches wins.
TDecisao DecideSituacaoPisCofins(const TCodigoSituacao &codigo, const TCasoPisCofins &caso)
{
    TDecisao d;
    if (!codigo.cadastrado) {
        d.resultado = false;
        d.erros << kPisNaoCadastrado;
        return d;
    }
    const int t = codigo.tipoTributacao;
    const int z = codigo.aliquotaZero;
    // This and the next two branches leave caixas at Manter, so the rates and values the user has
    // to correct are kept.
    if (codigo.operacao != QLatin1String("E")) {
        d.resultado = false;
        d.erros << kPisNaoEntrada;
    } else if (caso.validaValores && t == 1 && z == 0
               && (!(caso.aliquotaPis > 0) || !(caso.aliquotaCofins > 0))) {
        d.resultado = false;
        d.erros << kPisAliquota;
    } else if (caso.validaValores && t == 1 && z == 0
               && (!(caso.valorPis > 0) || !(caso.valorCofins > 0))) {
        d.resultado = false;
        // Rate zero is tested before the taxed types, so a type 3 code with aliquotaZero 1 is
        // switched off here rather than on below.
        d.erros << kPisValor;
    } else if (t == 2 || z == 1) {
        d.caixas = TCaixas::Desligar;
    } else if (Tributado(t)) {
        d.caixas = TCaixas::Ligar;
    } else {
        // Reached for example by type 0, which is also what an empty type column reads as.
        d.resultado = false;
    }
    // Both switches follow the same code but keep their own ticks, so one value can be released
    // while the other is not.
    d.chave = DecideChave(caso.chavePis, Tributado(t));
    d.chaveCofins = DecideChave(caso.chaveCofins, Tributado(t));
    return d;
}

// A base of 100 with a rate of 0 already disallows the switch, which unticks it and locks the
// value.
TDecisaoChave DecideChaveIss(TChave chave, double base, double aliquota)
{
    return DecideChave(chave, base > 0 && aliquota > 0);
}

// The tests run from same state to abroad to other state. With company SP and partner SP, FE gets
// the first message; with partner EX, FE gets the second; with partner RJ, DE gets the third.
QString MensagemCfopEstados(const QString &tipoNatureza, const QString &ufEmpresa, const QString &ufParceiro, bool frete)
{
    if (frete)
        return {};
    if (ufEmpresa == ufParceiro && tipoNatureza != QLatin1String("DE"))
        return QStringLiteral("Não pode utilizar este CFOP, pois não é de Dentro do Estado!");
    if (ufParceiro == QLatin1String("EX") && tipoNatureza != QLatin1String("EI"))
        return QStringLiteral("Não pode utilizar esta CFOP, pois não é Exportação/Importação !");
    // EX is left out here because it also differs from the company's state; without that, a
    // correct EI nature would be refused as not FE.
    if (ufEmpresa != ufParceiro && tipoNatureza != QLatin1String("FE") && ufParceiro != QLatin1String("EX"))
        return QStringLiteral("Não pode utilizar este CFOP, pois não é Fora do Estado!");
    return {};
}

QString MensagemCfopEntrada(bool cadastrado, const QString &operacao)
{
    if (!cadastrado)
        return QStringLiteral("É necessário informar um CFOP válido! Por favor verifique!");
    if (operacao != QLatin1String("E"))
        return QStringLiteral("O CFOP informado não é de Entrada! Por favor, verifique! ");
    return {};
}

QString MensagemCreditoNaoPermitido(bool base, qint64 cfop)
{
    return (base ? QStringLiteral("Base de Crédito não permitido para o CFOP ")
                 : QStringLiteral("Tipo de Crédito não permitido para o CFOP "))
        + QString::number(cfop) + QStringLiteral("! ");
}

// When no row was found the answer is yes, so an unknown supplier or code is not refused by this
// check.
bool PermitePessoaFisica(bool encontrado, const QString &tipoEntidade, int permitePessoaFisica)
{
    return !(encontrado && tipoEntidade == QLatin1String("F") && permitePessoaFisica == 0);
}

QString MensagemPessoaFisica(const QString &cst)
{
    return QStringLiteral("Situação Tributária ") + cst
        + QStringLiteral(" de Pis/Cofins não permitida para pessoa física!\r"
                         "Verifique o parâmetro \"Permite Lançamento para Pessoa Fisica\" no "
                         "cadastro de Situação Tributária de Pis/Cofins.");
}

// ---- Reading -----------------------------------------------------------------------------------

namespace {

// Serves all three taxes, so each query must return the four columns read below under these names
// and take one parameter called CODIGO. When no row is found the default struct goes back with
// cadastrado false, which the decisions test first.
TCodigoSituacao LeCodigo(const QString &sql, const QString &cst)
{
    TQuery q;
    q.SQL.Add(sql);
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(cst);
    q.Open();
    TCodigoSituacao c;
    if (q.IsEmpty())
        return c;
    c.cadastrado = true;
    c.operacao = q.FieldByName(QStringLiteral("OPERACAO"))->AsString();
    c.tipoTributacao = q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger();
    c.aliquotaZero = q.FieldByName(QStringLiteral("TRIBUTADO_ALIQUOTA_ZERO"))->AsInteger();
    c.diferimento = q.FieldByName(QStringLiteral("DIFERIMENTO"))->AsInteger();
    return c;
}

}  // namespace

TCodigoSituacao LeSituacaoIcms(const QString &cst)
{
    // The constant columns fill the places this tax does not use: DecideSituacaoIcms reads neither
    // operacao nor aliquotaZero.
    return LeCodigo(QStringLiteral(
        "SELECT /*PRG #1757*/ NULL::varchar AS operacao, coalesce(codigo_tipo_tributacao, 0) AS codigo_tipo_tributacao,"
        " 0 AS tributado_aliquota_zero, coalesce(diferimento, 0) AS diferimento"
        " FROM erp_fis.situacao_tributaria WHERE codigo_situacao_tributaria = :CODIGO"), cst);
}

TCodigoSituacao LeSituacaoIpi(const QString &cst)
{
    return LeCodigo(QStringLiteral(
        "SELECT /*PRG #1757*/ operacao, coalesce(codigo_tipo_tributacao, 0) AS codigo_tipo_tributacao,"
        " coalesce(tributado_aliquota_zero, 0) AS tributado_aliquota_zero, 0 AS diferimento"
        " FROM erp_fis.situacao_tributaria_ipi WHERE codigo_situacao_ipi = :CODIGO"), cst);
}

TCodigoSituacao LeSituacaoPisCofins(const QString &cst)
{
    return LeCodigo(QStringLiteral(
        "SELECT /*PRG #1757*/ operacao, coalesce(codigo_tipo_tributacao, 0) AS codigo_tipo_tributacao,"
        " coalesce(tributado_aliquota_zero, 0) AS tributado_aliquota_zero, 0 AS diferimento"
        " FROM erp_fis.situacao_tributaria_pis_cofins WHERE codigo_situacao_pis_cofins = :CODIGO"), cst);
}

int LeRessarcimentoSt(const QString &categoria)
{
    bool ok = false;
    // Surrounding blanks are dropped, so " 12 " becomes 12. Text such as "12a" or an empty one
    // fails to convert and is looked up as key 0.
    qint64 chave = categoria.trimmed().toLongLong(&ok);
    if (!ok)
        chave = 0;
    TQuery q;
    q.SQL.Add(QStringLiteral("SELECT /*PRG #1757*/ coalesce(ressarcimento_st, 0) AS ressarcimento_st"
                             " FROM erp_mat.categoria_nota_entrada"
                             " WHERE sequencial_categoria_entrada = :CATEGORIA"));
    q.ParamByName(QStringLiteral("CATEGORIA"))->SetAsLargeInt(chave);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("RESSARCIMENTO_ST"))->AsInteger();
}

// ---- Applying ----------------------------------------------------------------------------------

namespace {

// A box without a field counts as 0, which the tests before a save treat as a missing rate or
// value.
double Valor(const TDBEdit &caixa)
{
    const TField *f = caixa.Field();
    return f ? f->AsFloat() : 0;
}

void Zera(TDBEdit &caixa)
{
    if (TField *f = caixa.Field())
        f->SetAsFloat(0);
}

// Turns the optional control into plain values, so the decisions never handle a pointer.
TChave Chave(const TDBCheckBox *chave)
{
    TChave c;
    if (chave) {
        c.presente = true;
        c.marcada = chave->Checked();
    }
    return c;
}

// Used for PIS/COFINS, where the value boxes are switched along with the rate boxes; AplicaTaxa
// switches only the rate box and leaves the value box's look to the switch.
void AplicaCaixas(TCaixas caixas, std::initializer_list<TDBEdit *> lista)
{
    if (caixas == TCaixas::Manter)
        return;
    for (TDBEdit *e : lista) {
        AplicaCaixa(*e, caixas == TCaixas::Ligar);
        if (caixas == TCaixas::Desligar)
            Zera(*e);
    }
}

void Mostra(const QStringList &erros)
{
    for (const QString &m : erros)
        MessageDlg(m, mtError, TMsgDlgButtons{mbOK}, 0);
}

// The messages, then (unless refused) the rate box and the switch of a tax with one rate: switched
// off, rate and value are 0 and the rate box disabled.
bool AplicaTaxa(const TDecisao &d, TDBEdit &aliquota, TDBEdit &valor, TDBCheckBox *chave)
{
    // The messages come before the test of the result, so a refusal is explained before the caller
    // gets false.
    Mostra(d.erros);
    if (!d.resultado)
        return false;
    if (d.caixas != TCaixas::Manter)
        AplicaCaixa(aliquota, d.caixas == TCaixas::Ligar);
    if (d.caixas == TCaixas::Desligar) {
        Zera(aliquota);
        Zera(valor);
    }
    // Comes after the zeroing and does not undo it: the switch decides the value box's colours and
    // whether it can be typed in, not its content.
    AplicaChave(d.chave, chave, valor);
    return true;
}

}  // namespace

void AplicaCaixa(TControlBase &caixa, bool ligada)
{
    caixa.SetEnabled(ligada);
    caixa.SetColor(ligada ? clCaixaLigada : clCaixaDesligada);
}

// The box is made read-only, not disabled, so its enabled state stays as AplicaCaixa or the caller
// left it.
void AplicaValorLiberado(TDBEdit &valor, bool liberado)
{
    valor.SetColor(liberado ? clValorLiberado : clValorNaoLiberado);
    valor.SetFontColor(liberado ? clFonteValorLiberado : clFonteValorNaoLiberado);
    valor.SetReadOnly(!liberado);
}

void AplicaChave(const TDecisaoChave &decisao, TDBCheckBox *chave, TDBEdit &valor)
{
    if (!decisao.aplicar || !chave)
        return;
    chave->SetEnabled(decisao.habilitada);
    // Only ever unticks. ValueUnchecked may hold several values separated by semicolons, of which
    // the first is the one stored: "0;N" would write "0". The field is written first and the
    // control's own state follows, which also covers a switch without a field.
    if (!decisao.marcada && chave->Checked()) {
        // Unticked through its field, as the user would (the item is in edit).
        if (TField *f = chave->Field())
            f->SetAsString(chave->ValueUnchecked().split(QLatin1Char(';')).first());
        chave->SetChecked(false);
    }
    AplicaValorLiberado(valor, decisao.valorLiberado);
}

}  // namespace nota_entrada

using namespace nota_entrada;

// Takes the switch as it stands and adjusts only the value box; it never unticks or disables the
// switch.
bool HabilitaEdicaoValorLiberado(TDBEdit &valor, TDBCheckBox *chave)
{
    if (chave)
        AplicaValorLiberado(valor, chave->Checked());
    return true;
}

// Base and rate are only read. When the switch is no longer allowed the value becomes read-only
// but keeps its amount, as nothing here sets it to 0.
bool HabilitaEdicaoValorISS(TDBEdit &base, TDBEdit &aliquota, TDBEdit &valor, TDBCheckBox *chave)
{
    AplicaChave(DecideChaveIss(Chave(chave), Valor(base), Valor(aliquota)), chave, valor);
    return true;
}

// Runs two queries, one for the category and one for the code. The code's text is also kept in the
// case, because the decision compares it with 090 itself.
bool ValidaSituacaoTributariaICMS(const QString &cst, bool validaValores, TDBEdit &aliquota,
                                  int transferencia, TDBEdit &valor, TDBCheckBox *chave,
                                  const QString &categoria, int regimeEspecial)
{
    TCasoIcms caso;
    caso.cst = cst;
    caso.validaValores = validaValores;
    caso.transferencia = transferencia;
    caso.regimeEspecial = regimeEspecial;
    caso.ressarcimentoSt = LeRessarcimentoSt(categoria);
    caso.aliquota = Valor(aliquota);
    caso.valor = Valor(valor);
    caso.chave = Chave(chave);
    const TDecisao d = DecideSituacaoIcms(LeSituacaoIcms(cst), caso);
    return AplicaTaxa(d, aliquota, valor, chave);
}

// Needs no category and no special case: the code's row, the two boxes and the switch settle the
// result.
bool ValidaSituacaoTributariaIPI(const QString &cst, bool validaValores, TDBEdit &aliquota,
                                 TDBEdit &valor, TDBCheckBox *chave)
{
    TCasoIpi caso;
    caso.validaValores = validaValores;
    caso.aliquota = Valor(aliquota);
    caso.valor = Valor(valor);
    caso.chave = Chave(chave);
    const TDecisao d = DecideSituacaoIpi(LeSituacaoIpi(cst), caso);
    return AplicaTaxa(d, aliquota, valor, chave);
}

bool ValidaSituacaoTributariaPISCOFINS(const QString &cst, bool validaValores,
                                       TDBEdit &aliquotaPis, TDBEdit &valorPis,
                                       TDBEdit &aliquotaCofins, TDBEdit &valorCofins,
                                       TDBCheckBox *chavePis, TDBCheckBox *chaveCofins)
{
    TCasoPisCofins caso;
    caso.validaValores = validaValores;
    caso.aliquotaPis = Valor(aliquotaPis);
    caso.valorPis = Valor(valorPis);
    caso.aliquotaCofins = Valor(aliquotaCofins);
    caso.valorCofins = Valor(valorCofins);
    caso.chavePis = Chave(chavePis);
    caso.chaveCofins = Chave(chaveCofins);
    // Kept in its own variable because the result alone does not tell the refusals apart: an
    // unregistered code stops before any control is touched, while the others go on to set the
    // switches. For that reason AplicaTaxa, which stops at every refusal, is not used here.
    const TCodigoSituacao codigo = LeSituacaoPisCofins(cst);
    const TDecisao d = DecideSituacaoPisCofins(codigo, caso);
    Mostra(d.erros);
    if (!codigo.cadastrado)
        return false;
    // Must run before the two AplicaChave calls. Both set the colour of the value boxes, and the
    // look chosen by the switch has to be the last one; without a switch the colour set here
    // stays.
    AplicaCaixas(d.caixas, {&aliquotaPis, &valorPis, &aliquotaCofins, &valorCofins});
    AplicaChave(d.chave, chavePis, valorPis);
    AplicaChave(d.chaveCofins, chaveCofins, valorCofins);
    return d.resultado;
}

bool ValidaCFOPEntrada(qint64 cfop)
{
    // A CFOP may be registered for several kinds of nature; one of entry makes it an entry CFOP.
    TQuery q;
    // The sort puts an entry row first, then other operations, then rows without one, so a single
    // row is enough: with rows 'S' and 'E' the 'E' row is returned.
    q.SQL.Add(QStringLiteral("SELECT /*PRG #1757*/ codigo_natureza_operacao, operacao"
                             " FROM erp_mat.natureza_operacao"
                             " WHERE codigo_natureza_operacao = :CFOP"
                             " ORDER BY (operacao = 'E') DESC NULLS LAST LIMIT 1"));
    q.ParamByName(QStringLiteral("CFOP"))->SetAsLargeInt(cfop);
    q.Open();
    // Without a row the operation passed is empty, but the missing registration is tested first
    // and gives its own message.
    const QString m = MensagemCfopEntrada(!q.IsEmpty(), q.IsEmpty() ? QString()
                                              : q.FieldByName(QStringLiteral("OPERACAO"))->AsString());
    if (m.isEmpty())
        return true;
    MessageDlg(m, mtError, TMsgDlgButtons{mbOK}, 0);
    return false;
}

namespace {

// One routine for both kinds of credit, which differ only in their tables. A row comes back only
// if the credit exists and is linked to the CFOP, so an unknown credit and one not allowed give
// the same refusal.
bool ValidaCredito(bool base, TDBFieldControl &descricao, qint64 cfop, qint64 codigoCredito)
{
    TQuery q;
    if (base)
        q.SQL.Add(QStringLiteral(
            "SELECT /*PRG #1757*/ t.codigo_credito AS \"Código\", t.descricao AS \"Descrição\""
            " FROM erp_fis.base_credito_pis_cofins t"
            " JOIN erp_fis.base_credito_cfop tc ON t.codigo_credito = tc.codigo_base_credito"
            " WHERE tc.codigo_natureza_operacao = :CFOP AND t.codigo_credito = :CREDITO"
            " ORDER BY t.codigo_credito"));
    else
        q.SQL.Add(QStringLiteral(
            "SELECT /*PRG #1757*/ t.codigo_credito AS \"Código\", t.descricao AS \"Descrição\""
            " FROM erp_fis.tipo_credito_pis_cofins t"
            " JOIN erp_fis.tipo_credito_cfop tc ON t.codigo_credito = tc.codigo_tipo_credito"
            " WHERE tc.codigo_natureza_operacao = :CFOP AND t.codigo_credito = :CREDITO"
            " ORDER BY t.codigo_credito"));
    // Both queries use the same parameter names and the same aliases, so binding and reading are
    // shared; a name changed in one must be changed in the other.
    q.ParamByName(QStringLiteral("CFOP"))->SetAsLargeInt(cfop);
    q.ParamByName(QStringLiteral("CREDITO"))->SetAsLargeInt(codigoCredito);
    q.Open();
    TField *campo = descricao.Field();
    if (!q.IsEmpty()) {
        // A control without a field is still validated; only the description is not stored.
        if (campo)
            campo->SetAsString(q.FieldByName(QStringLiteral("Descrição"))->AsString());
        return true;
    }
    // Cleared before the message opens, so the old description is not on display behind it.
    if (campo)
        campo->SetAsString(QString());
    MessageDlg(MensagemCreditoNaoPermitido(base, cfop), mtError, TMsgDlgButtons{mbOK}, 0);
    return false;
}

}  // namespace

bool ValidaTipoCreditoPISCOFINS(TDBFieldControl &descricao, qint64 cfop, qint64 codigoCredito)
{
    return ValidaCredito(false, descricao, cfop, codigoCredito);
}

bool ValidaBaseCreditoPISCOFINS(TDBFieldControl &descricao, qint64 cfop, qint64 codigoCredito)
{
    return ValidaCredito(true, descricao, cfop, codigoCredito);
}

bool ValidaSituacaoPISCOFINSPessoaFisica(const QString &cst, qint64 codigoFornecedor)
{
    TQuery q;
    // The cross join yields a row only when the supplier, its entity and the code all exist; if
    // one is missing the result is empty and the check passes.
    q.SQL.Add(QStringLiteral(
        "SELECT /*PRG #1757*/ e.tipo_entidade, coalesce(s.permite_pessoa_fisica, 0) AS permite_pessoa_fisica"
        " FROM erp_mat.fornecedor f"
        " JOIN erp_ven.entidade e ON e.id_entidade = f.id_entidade"
        " CROSS JOIN erp_fis.situacao_tributaria_pis_cofins s"
        " WHERE f.codigo_fornecedor = :FORNECEDOR AND s.codigo_situacao_pis_cofins = :CODIGO"));
    q.ParamByName(QStringLiteral("FORNECEDOR"))->SetAsLargeInt(codigoFornecedor);
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(cst);
    q.Open();
    const bool encontrado = !q.IsEmpty();
    // The placeholders for an empty result only avoid reading fields without a row; encontrado
    // false decides the answer by itself.
    if (PermitePessoaFisica(encontrado,
                            encontrado ? q.FieldByName(QStringLiteral("TIPO_ENTIDADE"))->AsString() : QString(),
                            encontrado ? q.FieldByName(QStringLiteral("PERMITE_PESSOA_FISICA"))->AsInteger() : 0))
        return true;
    Application->MessageBox(MensagemPessoaFisica(cst), kTituloAtencao, MB_OK | MB_ICONWARNING);
    return false;
}
