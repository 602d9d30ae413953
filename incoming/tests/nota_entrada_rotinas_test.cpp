// Tax checks of incoming items. First the decisions over plain values, as tables of cases worked
// from the rules of each code (taxed, untaxed, rate zero, deferral, transfer, special regime,
// reimbursement); then the routines on real controls bound to an item row and on codes inserted
// in a transaction the fixture rolls back, with the messages answered by the dialog script.
#include "DBCtrls.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "U_NotaEntradaRotinas.h"
#include "UiDataBaseFixture.h"

using namespace nota_entrada;

namespace {

// The literals in this file are UTF-8, and decoding them as such keeps the accents equal to those
// in the messages and the database.
QString Q(const char *utf8) { return QString::fromUtf8(utf8); }

// The decision tables compare these texts whole, so capitals and punctuation count: "Por Favor" in
// the messages about registration, "Por favor" in those about rates and values.
const char *const kIcmsNaoCadastrado = "Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!";
const char *const kIcmsAliquota = "A alíquota de ICMS deve ser maior que zero. Por favor verifique!";
const char *const kIcmsValor = "O valor de ICMS deve ser maior que zero. Por favor verifique!";
const char *const kIpiNaoCadastrado = "Código Situação Tributária de IPI não cadastrado. Por Favor verifique!";
const char *const kIpiNaoEntrada =
    "Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!";
const char *const kIpiAliquota = "A alíquota de IPI deve ser maior que zero. Por favor verifique!";
const char *const kIpiValor = "O valor de IPI deve ser maior que zero. Por favor verifique!";
// PIS and COFINS share one set of messages, so a refusal does not tell which of the two lacks its
// rate or value.
const char *const kPisNaoCadastrado = "Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!";
const char *const kPisNaoEntrada =
    "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!";
const char *const kPisAliquota = "A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!";
const char *const kPisValor = "O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!";

// A null message stands for no error at all, which is an empty list and not a list with an empty
// text.
QStringList Lista(const char *m) { return m ? QStringList{Q(m)} : QStringList(); }

// Builds a code that is registered. The unregistered case in the tables is a default-constructed
// TCodigoSituacao instead. The meaning of tipo depends on the tax: 1 is taxed in all three tables,
// while the untaxed type is 2 for ICMS, 0 for IPI and 2 for PIS/COFINS.
TCodigoSituacao Codigo(const char *operacao, int tipo, int zero = 0, int diferimento = 0)
{
    TCodigoSituacao c;
    c.cadastrado = true;
    c.operacao = Q(operacao);
    c.tipoTributacao = tipo;
    c.aliquotaZero = zero;
    c.diferimento = diferimento;
    return c;
}

// The expected switch: H enabled and kept ticked (value released), D disabled and unticked, - none.
void EsperaChave(const TDecisaoChave &d, char esperado)
{
    // When nothing is to be applied the other members have no meaning, so they are not compared.
    if (esperado == '-') {
        EXPECT_FALSE(d.aplicar);
        return;
    }
    EXPECT_TRUE(d.aplicar);
    EXPECT_EQ(d.habilitada, esperado == 'H');
    // Expecting a tick with H holds because the tables start from kMarcada. A switch that starts
    // unticked stays so even when it is allowed, which has its own test below.
    EXPECT_EQ(d.marcada, esperado == 'H');
    EXPECT_EQ(d.valorLiberado, esperado == 'H');
}

// The first member says that there is a switch, the second that it is ticked. Starting ticked
// makes the difference visible between a switch that is kept and one that is cleared.
const TChave kMarcada{true, true};

}  // namespace

// The order of the tests shows in the rows: an unregistered code stops everything, then the rate
// is looked at, then the value. With rate 0 and value 0 just the rate is reported. Deferral lifts
// the value warning, and the reimbursement category lifts both.
TEST(DecisoesNotaEntrada, SituacaoIcms)
{
    const TCodigoSituacao naoCadastrado;
    const TCodigoSituacao tributado = Codigo("", 1);
    // Differs from the taxed code by the deferral flag alone, so the two rows with rate 18 and
    // value 0 show what that flag changes.
    const TCodigoSituacao diferido = Codigo("", 1, 0, 1);
    const TCodigoSituacao isento = Codigo("", 2);
    struct Caso {
        const char *nome;
        TCodigoSituacao codigo;
        // Needed beside codigo because 090 gets its own treatment by number: the same untaxed code
        // keeps its boxes on under 090 in a transfer or special regime and loses them under 040.
        const char *cst;
        // True is the check made before a save, which tests rate and value; false is the one made
        // from the editor, which does not.
        bool valida;
        int transferencia, regime, ressarcimento;
        double aliquota, valor;
        bool resultado;
        const char *mensagem;
        // The boxes and the switch are decided apart. An untaxed code before a save on an ordinary
        // invoice leaves the boxes on (Ligar) but disables the switch (D).
        TCaixas caixas;
        // One letter read by EsperaChave: H, D or -.
        char chave;
    } casos[] = {
        {"not registered: nothing changes", naoCadastrado, "000", true, 0, 0, 0, 0, 0, false,
         kIcmsNaoCadastrado, TCaixas::Manter, '-'},
        // A taxed item with nothing to tax is refused before a save, its boxes as typed.
        {"taxed, no rate, before a save: refused", tributado, "000", true, 0, 0, 0, 0, 0, false,
         kIcmsAliquota, TCaixas::Manter, '-'},
        {"taxed, rate but no value: refused", tributado, "000", true, 0, 0, 0, 18, 0, false, kIcmsValor,
         TCaixas::Manter, '-'},
        {"taxed with deferral, no value: no warning", diferido, "051", true, 0, 0, 0, 18, 0, true,
         nullptr, TCaixas::Ligar, 'H'},
        {"reimbursement category silences the warnings", tributado, "000", true, 0, 0, 1, 0, 0, true,
         nullptr, TCaixas::Ligar, 'H'},
        {"taxed with rate and value", tributado, "000", true, 0, 0, 0, 18, 180, true, nullptr,
         TCaixas::Ligar, 'H'},
        {"taxed, from the editor: no value test", tributado, "000", false, 0, 0, 0, 0, 0, true,
         nullptr, TCaixas::Ligar, 'H'},
        {"090 on a transfer keeps the rate and the switch", isento, "090", false, 1, 0, 0, 0, 0,
         true, nullptr, TCaixas::Ligar, 'H'},
        {"090 on a transfer before a save", isento, "090", true, 1, 0, 0, 0, 0, true, nullptr,
         TCaixas::Ligar, 'H'},
        {"090 under a special regime", isento, "090", false, 0, 1, 0, 0, 0, true, nullptr,
         TCaixas::Ligar, 'H'},
        {"untaxed code on a transfer: off also before a save", isento, "040", true, 1, 0, 0, 0, 0,
         true, nullptr, TCaixas::Desligar, 'D'},
        {"untaxed code on a transfer from the editor", isento, "040", false, 1, 0, 0, 12, 0, true,
         nullptr, TCaixas::Desligar, 'D'},
        {"untaxed code from the editor, ordinary invoice", isento, "040", false, 0, 0, 0, 12, 30,
         true, nullptr, TCaixas::Desligar, 'D'},
        {"untaxed code before a save, ordinary invoice", isento, "040", true, 0, 0, 0, 12, 30, true,
         nullptr, TCaixas::Ligar, 'D'},
        {"090 on an ordinary invoice is just untaxed", isento, "090", false, 0, 0, 0, 12, 30, true,
         nullptr, TCaixas::Desligar, 'D'},
        {"untaxed before a save: no warnings without rate", isento, "040", true, 0, 0, 0, 0, 0, true,
         nullptr, TCaixas::Ligar, 'D'},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TCasoIcms caso;
        caso.cst = Q(c.cst);
        caso.validaValores = c.valida;
        caso.transferencia = c.transferencia;
        caso.regimeEspecial = c.regime;
        caso.ressarcimentoSt = c.ressarcimento;
        caso.aliquota = c.aliquota;
        caso.valor = c.valor;
        caso.chave = kMarcada;
        // A pure decision over values: no control is touched and no dialog opened, so the errors
        // come back as a list.
        const TDecisao d = DecideSituacaoIcms(c.codigo, caso);
        EXPECT_EQ(d.resultado, c.resultado);
        EXPECT_EQ(d.erros, Lista(c.mensagem));
        EXPECT_EQ(d.caixas, c.caixas);
        EsperaChave(d.chave, c.chave);
    }
}

// An exit code is refused even from the editor, before rate and value are considered. A taxed code
// at rate zero needs neither of them; from the editor its boxes go off while the switch stays
// usable.
TEST(DecisoesNotaEntrada, SituacaoIpi)
{
    struct Caso {
        const char *nome;
        TCodigoSituacao codigo;
        bool valida;
        double aliquota, valor;
        bool resultado;
        const char *mensagem;
        TCaixas caixas;
        char chave;
    } casos[] = {
        {"not registered", TCodigoSituacao(), true, 10, 5, false, kIpiNaoCadastrado, TCaixas::Manter, '-'},
        {"a code of exits", Codigo("S", 1), false, 10, 5, false, kIpiNaoEntrada, TCaixas::Manter, '-'},
        {"taxed without rate before a save", Codigo("E", 1), true, 0, 5, false, kIpiAliquota,
         TCaixas::Manter, '-'},
        {"taxed without value before a save", Codigo("E", 1), true, 10, 0, false, kIpiValor,
         TCaixas::Manter, '-'},
        {"taxed with rate and value", Codigo("E", 1), true, 10, 5, true, nullptr, TCaixas::Ligar, 'H'},
        {"taxed from the editor", Codigo("E", 1), false, 0, 0, true, nullptr, TCaixas::Ligar, 'H'},
        {"rate zero before a save needs no rate", Codigo("E", 1, 1), true, 0, 0, true, nullptr,
         TCaixas::Ligar, 'H'},
        {"rate zero from the editor: boxes off", Codigo("E", 1, 1), false, 0, 0, true, nullptr,
         TCaixas::Desligar, 'H'},
        {"untaxed from the editor", Codigo("E", 0), false, 10, 5, true, nullptr, TCaixas::Desligar, 'D'},
        {"untaxed before a save", Codigo("E", 0), true, 0, 0, true, nullptr, TCaixas::Ligar, 'D'},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // No CST goes in, unlike ICMS: the IPI decision depends on the registered code, the
        // amounts and the switch.
        TCasoIpi caso;
        caso.validaValores = c.valida;
        caso.aliquota = c.aliquota;
        caso.valor = c.valor;
        caso.chave = kMarcada;
        const TDecisao d = DecideSituacaoIpi(c.codigo, caso);
        EXPECT_EQ(d.resultado, c.resultado);
        EXPECT_EQ(d.erros, Lista(c.mensagem));
        EXPECT_EQ(d.caixas, c.caixas);
        EsperaChave(d.chave, c.chave);
    }
}

// Differs from the other two taxes in three ways. An exit code is refused but its switches are
// still laid out. Type 2 turns the boxes off before a save as well as from the editor. A taxed
// code at rate zero turns them off even before a save, where IPI leaves them on.
TEST(DecisoesNotaEntrada, SituacaoPisCofins)
{
    struct Caso {
        const char *nome;
        TCodigoSituacao codigo;
        bool valida;
        // The order is PIS rate, PIS value, COFINS rate, COFINS value, and four doubles in a row
        // give no compile error when two are swapped.
        double aliquotaPis, valorPis, aliquotaCofins, valorCofins;
        bool resultado;
        // Null also in the row of type 9, which is refused with no message, so an empty error list
        // does not by itself mean that the code was accepted.
        const char *mensagem;
        TCaixas caixas;
        // One letter for both switches, which works because they start equal. Switches in
        // different states are covered by the routine test on controls.
        char chaves;
    } casos[] = {
        {"not registered: nothing changes", TCodigoSituacao(), true, 1.65, 1, 7.6, 1, false,
         kPisNaoCadastrado, TCaixas::Manter, '-'},
        {"a code of exits still lays out the switches", Codigo("S", 1), false, 0, 0, 0, 0, false,
         kPisNaoEntrada, TCaixas::Manter, 'H'},
        {"PIS rate above zero, COFINS rate zero, before a save", Codigo("E", 1), true, 1.65, 1.65,
         0, 0, false, kPisAliquota, TCaixas::Manter, 'H'},
        {"rates but no COFINS value", Codigo("E", 1), true, 1.65, 1.65, 7.6, 0, false, kPisValor,
         TCaixas::Manter, 'H'},
        {"taxed with rates and values", Codigo("E", 1), true, 1.65, 1.65, 7.6, 7.6, true, nullptr,
         TCaixas::Ligar, 'H'},
        {"type 2 zeroes the four fields before a save", Codigo("E", 2), true, 1.65, 1.65, 7.6, 7.6,
         true, nullptr, TCaixas::Desligar, 'D'},
        {"type 2 from the editor", Codigo("E", 2), false, 1.65, 1.65, 7.6, 7.6, true, nullptr,
         TCaixas::Desligar, 'D'},
        {"taxed at rate zero needs no rates", Codigo("E", 1, 1), true, 0, 0, 0, 0, true, nullptr,
         TCaixas::Desligar, 'H'},
        {"type 3 is taxed", Codigo("E", 3), false, 0, 0, 0, 0, true, nullptr, TCaixas::Ligar, 'H'},
        {"type 3 before a save has no value test", Codigo("E", 3), true, 0, 0, 0, 0, true, nullptr,
         TCaixas::Ligar, 'H'},
        {"another type refuses without a message", Codigo("E", 9), false, 1, 1, 1, 1, false, nullptr,
         TCaixas::Manter, 'D'},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TCasoPisCofins caso;
        caso.validaValores = c.valida;
        caso.aliquotaPis = c.aliquotaPis;
        caso.valorPis = c.valorPis;
        caso.aliquotaCofins = c.aliquotaCofins;
        caso.valorCofins = c.valorCofins;
        caso.chavePis = kMarcada;
        caso.chaveCofins = kMarcada;
        const TDecisao d = DecideSituacaoPisCofins(c.codigo, caso);
        EXPECT_EQ(d.resultado, c.resultado);
        EXPECT_EQ(d.erros, Lista(c.mensagem));
        EXPECT_EQ(d.caixas, c.caixas);
        EsperaChave(d.chave, c.chaves);
        EsperaChave(d.chaveCofins, c.chaves);
    }
}

TEST(DecisoesNotaEntrada, ChavesSemMarcaENemChave)
{
    // An allowed switch that is not ticked stays unticked and the value stays computed.
    const TDecisaoChave livre = DecideChave(TChave{true, false}, true);
    EXPECT_TRUE(livre.habilitada);
    EXPECT_FALSE(livre.marcada);
    EXPECT_FALSE(livre.valorLiberado);
    // With no switch there is nothing to apply, even though the edit would be allowed.
    EXPECT_FALSE(DecideChave(TChave{}, true).aplicar);
    // The ISS switch needs base and rate above zero.
    EXPECT_TRUE(DecideChaveIss(kMarcada, 100, 5).valorLiberado);
    // Base 100 with rate 0, and then base 0 with rate 5: one zero is enough to take the switch
    // away.
    EXPECT_FALSE(DecideChaveIss(kMarcada, 100, 0).habilitada);
    EXPECT_FALSE(DecideChaveIss(kMarcada, 0, 5).marcada);
}

TEST(DecisoesNotaEntrada, CfopPelosEstadosDaNota)
{
    // A company in RS: a purchase within RS takes a "DE" CFOP (1xxx), from SP an "FE" (2xxx), from
    // abroad an "EI" (3xxx).
    const struct Caso {
        // The kind of the CFOP and the state of the other party; "EX" stands for abroad. The
        // company's own state is fixed at RS in the call below.
        const char *tipo, *parceiro;
        // The last row repeats the refused pair of "DE" from SP with freight on, and it is then
        // accepted.
        bool frete;
        // Empty means accepted. The texts are compared whole, including the space before the
        // exclamation mark in the one about abroad.
        const char *mensagem;
    } casos[] = {
        {"DE", "RS", false, ""},
        {"FE", "RS", false, "Não pode utilizar este CFOP, pois não é de Dentro do Estado!"},
        {"EI", "RS", false, "Não pode utilizar este CFOP, pois não é de Dentro do Estado!"},
        {"FE", "SP", false, ""},
        {"DE", "SP", false, "Não pode utilizar este CFOP, pois não é Fora do Estado!"},
        {"EI", "SP", false, "Não pode utilizar este CFOP, pois não é Fora do Estado!"},
        {"EI", "EX", false, ""},
        {"FE", "EX", false, "Não pode utilizar esta CFOP, pois não é Exportação/Importação !"},
        {"DE", "SP", true, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 from %2%3").arg(Q(c.tipo), Q(c.parceiro), c.frete ? " (freight)" : "").toStdString());
        EXPECT_EQ(MensagemCfopEstados(Q(c.tipo), QStringLiteral("RS"), Q(c.parceiro), c.frete), Q(c.mensagem));
    }
}

TEST(DecisoesNotaEntrada, MensagensDeCfopCreditoEPessoaFisica)
{
    // With no CFOP found the operation is not consulted, so an empty one is passed.
    EXPECT_EQ(MensagemCfopEntrada(false, {}), Q("É necessário informar um CFOP válido! Por favor verifique!"));
    // The trailing space belongs to the message; the credit messages below end with one too.
    EXPECT_EQ(MensagemCfopEntrada(true, QStringLiteral("S")), Q("O CFOP informado não é de Entrada! Por favor, verifique! "));
    EXPECT_EQ(MensagemCfopEntrada(true, QStringLiteral("E")), QString());
    // The first argument picks the wording: true speaks of the credit base, false of the credit
    // type.
    EXPECT_EQ(MensagemCreditoNaoPermitido(true, 1102), Q("Base de Crédito não permitido para o CFOP 1102! "));
    EXPECT_EQ(MensagemCreditoNaoPermitido(false, 2102), Q("Tipo de Crédito não permitido para o CFOP 2102! "));
    // Refused in a single combination: the supplier was found, is a person ("F"), and the code
    // does not permit it. A supplier that was not found is let through.
    struct Caso {
        bool encontrado;
        const char *tipo;
        int permite;
        bool permitido;
    } casos[] = {
        {true, "F", 0, false}, {true, "F", 1, true}, {true, "J", 0, true}, {false, "", 0, true},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(PermitePessoaFisica(c.encontrado, Q(c.tipo), c.permite), c.permitido) << c.tipo << c.permite;
    // The lines of this raw text are parted by a carriage return, while the dialog test further
    // down writes the same break as a line feed.
    EXPECT_EQ(MensagemPessoaFisica(QStringLiteral("70")),
              Q("Situação Tributária 70 de Pis/Cofins não permitida para pessoa física!\r"
                "Verifique o parâmetro \"Permite Lançamento para Pessoa Fisica\" no cadastro de "
                "Situação Tributária de Pis/Cofins."));
}

// ---- The routines on controls and the database -------------------------------------------------

namespace {

// Gives the routines what they have on the form: one item row in memory, a data source on it, and
// edits and check boxes bound to its fields. A test creates just the controls it needs through
// Caixa and Chave and then reads the row back through Valor and Texto.
class RotinasNotaEntrada : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        // The inserts and deletes of SetUp and of the tests come after this BEGIN and belong to
        // its transaction, so a COMMIT in a test would leave them in the database.
        Local("BEGIN");
        // Deleting first lets the insert work whether or not the database already has these codes,
        // and gives them known settings either way.
        Local("DELETE FROM erp_fis.situacao_tributaria WHERE codigo_situacao_tributaria IN ('000', '040', '090')");
        Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, codigo_tipo_tributacao, diferimento)"
              " VALUES ('000', 1, 0), ('040', 2, 0), ('090', 2, 0)");
        Local("DELETE FROM erp_fis.situacao_tributaria_ipi WHERE codigo_situacao_ipi IN ('00', '50', '49')");
        // One code for each path: 00 is taxed at rate zero, 50 belongs to exits, and 49 is taxed
        // with a rate.
        Local("INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, operacao, codigo_tipo_tributacao,"
              " tributado_aliquota_zero) VALUES ('00', 'E', 1, 1), ('50', 'S', 1, 0), ('49', 'E', 1, 0)");
        Local("DELETE FROM erp_fis.situacao_tributaria_pis_cofins WHERE codigo_situacao_pis_cofins IN ('50', '70', '01')");
        // 50 is taxed and allows a person, 70 is the type that zeroes the fields and does not
        // allow one, and 01 belongs to exits and leaves the permission NULL to test how an empty
        // value counts.
        Local("INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, operacao,"
              " codigo_tipo_tributacao, tributado_aliquota_zero, permite_pessoa_fisica)"
              " VALUES ('50', 'E', 1, 0, 1), ('70', 'E', 2, 0, 0), ('01', 'S', 1, 0, NULL)");

        // The fields have to be defined before CreateDataSet builds the row from them. They are
        // generic to the tests: the IPI and ISS tests borrow the ICMS and PIS fields, since the
        // routines act on the controls they are given.
        for (const char *nome : {"ICMS", "VALOR_ICMS_NFE", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE",
                                 "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"})
            item.FieldDefs.Add(Q(nome), ftFloat);
        for (const char *nome : {"LIBERADO_VALOR_ICMS_NFE1", "LIBERADO_VALOR_PIS_NFE1", "LIBERADO_VALOR_COFINS_NFE1"})
            item.FieldDefs.Add(Q(nome), ftString, 1);
        item.FieldDefs.Add(QStringLiteral("DESCRICAO_BASE_CREDITO"), ftString, 300);
        item.CreateDataSet();
        // Opens a new row for writing, which the SetAsFloat and SetAsString calls of the tests
        // need. The row is not posted here.
        item.Append();
        fonte.SetDataSet(&item);
    }

    // Creates the edit with janela as its parent, binds it and then gives the field its starting
    // value. The field is written after the binding so that the control follows the change as it
    // would on the form.
    TDBEdit *Caixa(const char *campo, double valor)
    {
        auto *e = new TDBEdit(&janela, Q(campo));
        e->SetDataSource(&fonte);
        e->SetDataField(Q(campo));
        item.FieldByName(Q(campo))->SetAsFloat(valor);
        return e;
    }
    // The values for ticked and unticked are set before the box is bound, so that the "1" or "0"
    // of the field is already understood when it arrives.
    TDBCheckBox *Chave(const char *campo, bool marcada)
    {
        auto *c = new TDBCheckBox(&janela, Q(campo));
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
        c->SetDataSource(&fonte);
        c->SetDataField(Q(campo));
        item.FieldByName(Q(campo))->SetAsString(marcada ? QStringLiteral("1") : QStringLiteral("0"));
        return c;
    }
    // Reads the row and not the control, which shows that what a routine did has reached the data
    // to be saved.
    double Valor(const char *campo) { return item.FieldByName(Q(campo))->AsFloat(); }
    QString Texto(const char *campo) { return item.FieldByName(Q(campo))->AsString(); }
    // The look of a value box: highlighted, black and editable when the user may type the value;
    // button-coloured, grey and read-only when it is computed. Enabled is a separate matter and is
    // not looked at here.
    static void EsperaLiberado(TDBEdit *valor, bool liberado)
    {
        EXPECT_EQ(valor->Color(), liberado ? RGB(255, 255, 174) : clBtnFace);
        EXPECT_EQ(valor->FontColor(), liberado ? clBlack : RGB(128, 128, 128));
        EXPECT_EQ(valor->ReadOnly(), !liberado);
    }

    QWidget janela;
    TDataSet item{QStringLiteral("Q_Item_Entrada")};
    TDataSource fonte;
};

}  // namespace

TEST_F(RotinasNotaEntrada, IcmsNaoCadastradoNaoMexeNasCaixas)
{
    TDBEdit *aliquota = Caixa("ICMS", 18), *valor = Caixa("VALOR_ICMS_NFE", 36);
    TDBCheckBox *chave = Chave("LIBERADO_VALOR_ICMS_NFE1", true);
    // A colour set by hand, so that any recolouring by the routine would show.
    aliquota->SetColor(clWhite);
    // The expected dialog is announced before the call that opens it.
    dialogs.expectMessage(Q(kIcmsNaoCadastrado)).withType(mtError);
    // 999 is not among the codes the fixture inserts. The arguments tell the routine, in order,
    // the code, whether this is before a save, the rate box, the transfer flag, the value box and
    // the switch; the category key comes after them as text.
    EXPECT_FALSE(ValidaSituacaoTributariaICMS(QStringLiteral("999"), false, *aliquota, 0, *valor, chave,
                                              QStringLiteral("1"), 0));
    EXPECT_EQ(aliquota->Color(), clWhite);
    EXPECT_DOUBLE_EQ(Valor("ICMS"), 18);
    EXPECT_DOUBLE_EQ(Valor("VALOR_ICMS_NFE"), 36);
    EXPECT_TRUE(chave->Checked());
}

// One row goes through three calls, and each call starts from what the one before left: off, on
// again, and then left alone. The order of the steps is therefore part of the test.
TEST_F(RotinasNotaEntrada, IcmsLigaDesligaEZeraPelasRegras)
{
    TDBEdit *aliquota = Caixa("ICMS", 12), *valor = Caixa("VALOR_ICMS_NFE", 24);
    TDBCheckBox *chave = Chave("LIBERADO_VALOR_ICMS_NFE1", true);
    // An untaxed code on an ordinary invoice, from the editor: off and zeroed, switch unticked.
    EXPECT_TRUE(ValidaSituacaoTributariaICMS(QStringLiteral("040"), false, *aliquota, 0, *valor, chave,
                                             QStringLiteral("1"), 0));
    EXPECT_FALSE(aliquota->Enabled());
    EXPECT_EQ(aliquota->Color(), clMenu);
    // Turning the boxes off also writes zero to the row: the 12 and 24 set at the start are gone.
    EXPECT_DOUBLE_EQ(Valor("ICMS"), 0);
    EXPECT_DOUBLE_EQ(Valor("VALOR_ICMS_NFE"), 0);
    EXPECT_FALSE(chave->Enabled());
    EXPECT_FALSE(chave->Checked());
    // The untick is stored in the field, not just shown, so the row would be saved as not
    // released.
    EXPECT_EQ(Texto("LIBERADO_VALOR_ICMS_NFE1"), QStringLiteral("0"));
    EsperaLiberado(valor, false);

    // 090 on a transfer invoice: the rate box on again and the switch usable; ticked, the value is
    // typed by hand.
    item.FieldByName(QStringLiteral("LIBERADO_VALOR_ICMS_NFE1"))->SetAsString(QStringLiteral("1"));
    // The line above ticks the field again because the previous call cleared it. Without that the
    // switch would be usable but unticked, and the value box would stay read-only.
    EXPECT_TRUE(ValidaSituacaoTributariaICMS(QStringLiteral("090"), false, *aliquota, 1, *valor, chave,
                                             QStringLiteral("1"), 0));
    EXPECT_TRUE(aliquota->Enabled());
    EXPECT_EQ(aliquota->Color(), clWindow);
    EXPECT_TRUE(chave->Enabled());
    EXPECT_TRUE(chave->Checked());
    EsperaLiberado(valor, true);

    // The same untaxed code before a save on an ordinary invoice leaves the values alone.
    item.FieldByName(QStringLiteral("ICMS"))->SetAsFloat(7);
    // The switch may be null. The 7 written above is a marker: it must still be there afterwards,
    // where the editor's check of the same code would have zeroed it.
    EXPECT_TRUE(ValidaSituacaoTributariaICMS(QStringLiteral("040"), true, *aliquota, 0, *valor, nullptr,
                                             QStringLiteral("1"), 0));
    EXPECT_TRUE(aliquota->Enabled());
    EXPECT_DOUBLE_EQ(Valor("ICMS"), 7);
}

TEST_F(RotinasNotaEntrada, IcmsRecusadoSemAliquotaSalvoRessarcimento)
{
    Local("DELETE FROM erp_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada IN (9101, 9102)");
    // Two categories that differ in the reimbursement flag, so the opposite results below come
    // from the category alone.
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ressarcimento_st)"
          " VALUES (9101, 'Compra', 0), (9102, 'Ressarcimento ST', 1)");
    TDBEdit *aliquota = Caixa("ICMS", 0), *valor = Caixa("VALOR_ICMS_NFE", 0);
    dialogs.expectMessage(Q(kIcmsAliquota)).withType(mtError);
    // The value is 0 as well, but one dialog is expected: the rate is tested first and ends the
    // check.
    EXPECT_FALSE(ValidaSituacaoTributariaICMS(QStringLiteral("000"), true, *aliquota, 0, *valor, nullptr,
                                              QStringLiteral("9101"), 0));
    // Reimbursement category: no warning. A key that is not a number counts as category 0.
    EXPECT_TRUE(ValidaSituacaoTributariaICMS(QStringLiteral("000"), true, *aliquota, 0, *valor, nullptr,
                                             QStringLiteral("9102"), 0));
    // With a rate in place the check gets as far as the value, which is still 0.
    item.FieldByName(QStringLiteral("ICMS"))->SetAsFloat(18);
    dialogs.expectMessage(Q(kIcmsValor)).withType(mtError);
    // Had this key been read as 9102 the call would have passed like the one before. The value
    // warning shows that the reimbursement did not apply.
    EXPECT_FALSE(ValidaSituacaoTributariaICMS(QStringLiteral("000"), true, *aliquota, 0, *valor, nullptr,
                                              QStringLiteral("9102 OR 1=1"), 0));
}

TEST_F(RotinasNotaEntrada, IpiRecusasEAliquotaZero)
{
    // The ICMS boxes stand in for the IPI ones, with a rate of 10 and no value, which is the state
    // that brings up the value warning for code 49.
    TDBEdit *aliquota = Caixa("ICMS", 10), *valor = Caixa("VALOR_ICMS_NFE", 0);
    TDBCheckBox *chave = Chave("LIBERADO_VALOR_ICMS_NFE1", false);
    dialogs.expectMessage(Q(kIpiNaoEntrada)).withType(mtError);
    EXPECT_FALSE(ValidaSituacaoTributariaIPI(QStringLiteral("50"), false, *aliquota, *valor, chave));
    dialogs.expectMessage(Q(kIpiValor)).withType(mtError);
    EXPECT_FALSE(ValidaSituacaoTributariaIPI(QStringLiteral("49"), true, *aliquota, *valor, chave));
    // A refusal leaves the boxes as they were, so the user can still type what is missing.
    EXPECT_TRUE(aliquota->Enabled());
    // Rate zero from the editor: the IPI boxes off and zeroed; the switch stays usable.
    EXPECT_TRUE(ValidaSituacaoTributariaIPI(QStringLiteral("00"), false, *aliquota, *valor, chave));
    EXPECT_FALSE(aliquota->Enabled());
    EXPECT_DOUBLE_EQ(Valor("ICMS"), 0);
    // Usable but not ticked, since it started unticked; that is why the value box is shown as
    // computed.
    EXPECT_TRUE(chave->Enabled());
    EsperaLiberado(valor, false);
    dialogs.expectMessage(Q(kIpiNaoCadastrado)).withType(mtError);
    // The quote is taken as part of the code, which is then simply one that is not registered.
    EXPECT_FALSE(ValidaSituacaoTributariaIPI(QStringLiteral("'; --"), false, *aliquota, *valor, chave));
}

TEST_F(RotinasNotaEntrada, PisCofinsTipo2ZeraETributadoRecusaSemAliquota)
{
    TDBEdit *ap = Caixa("ALIQUOTA_PERCENTUAL_PIS", 1.65), *vp = Caixa("VALOR_PIS_NFE", 1.65);
    TDBEdit *ac = Caixa("ALIQUOTA_PERCENTUAL_COFINS", 0), *vc = Caixa("VALOR_COFINS_NFE", 0);
    TDBCheckBox *cp = Chave("LIBERADO_VALOR_PIS_NFE1", true), *cc = Chave("LIBERADO_VALOR_COFINS_NFE1", false);
    dialogs.expectMessage(Q(kPisAliquota)).withType(mtError);
    // PIS is complete and COFINS has neither rate nor value; one missing rate is enough to refuse
    // the item.
    EXPECT_FALSE(ValidaSituacaoTributariaPISCOFINS(QStringLiteral("50"), true, *ap, *vp, *ac, *vc, cp, cc));
    EXPECT_DOUBLE_EQ(Valor("ALIQUOTA_PERCENTUAL_PIS"), 1.65);
    // The switches are still laid out: PIS ticked and released, COFINS computed.
    EXPECT_TRUE(cp->Enabled());
    // The two switches are followed one by one: PIS was ticked and its value is open, COFINS was
    // not and its value stays computed.
    EsperaLiberado(vp, true);
    EsperaLiberado(vc, false);

    // COFINS gets amounts above zero first, because fields that were already 0 could not show that
    // the next call zeroes them.
    item.FieldByName(QStringLiteral("ALIQUOTA_PERCENTUAL_COFINS"))->SetAsFloat(7.6);
    item.FieldByName(QStringLiteral("VALOR_COFINS_NFE"))->SetAsFloat(7.6);
    // Code 70 is type 2, so the fields are cleared even with the check before a save. An untaxed
    // ICMS code on an ordinary invoice keeps its values at that point.
    EXPECT_TRUE(ValidaSituacaoTributariaPISCOFINS(QStringLiteral("70"), true, *ap, *vp, *ac, *vc, cp, cc));
    for (const char *campo : {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"})
        EXPECT_DOUBLE_EQ(Valor(campo), 0) << campo;
    for (TDBEdit *e : {ap, vp, ac, vc})
        EXPECT_FALSE(e->Enabled());
    EXPECT_FALSE(cp->Enabled());
    EXPECT_EQ(Texto("LIBERADO_VALOR_PIS_NFE1"), QStringLiteral("0"));

    dialogs.expectMessage(Q(kPisNaoEntrada)).withType(mtError);
    // Both switches may be null here as well.
    EXPECT_FALSE(ValidaSituacaoTributariaPISCOFINS(QStringLiteral("01"), false, *ap, *vp, *ac, *vc, nullptr, nullptr));
    dialogs.expectMessage(Q(kPisNaoCadastrado)).withType(mtError);
    EXPECT_FALSE(ValidaSituacaoTributariaPISCOFINS(QStringLiteral("99"), false, *ap, *vp, *ac, *vc, cp, cc));
    // The boxes have been off since code 70, and neither of the two refusals after it turned them
    // on.
    EXPECT_FALSE(ap->Enabled()) << "a code not registered changes nothing";
}

TEST_F(RotinasNotaEntrada, CfopDeEntrada)
{
    // 9999 is deleted and not inserted again, which makes sure that it is not registered.
    Local("DELETE FROM erp_mat.natureza_operacao WHERE codigo_natureza_operacao IN (1102, 5102, 1949, 9999)");
    // 1949 has two rows, with the exit row first. One entry row among them is enough for the CFOP
    // to be accepted.
    Local("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, operacao) VALUES"
          " (1102, 'DE', 'E'), (5102, 'SA', 'S'), (1949, 'SA', 'S'), (1949, 'DE', 'E')");
    EXPECT_TRUE(ValidaCFOPEntrada(1102));
    EXPECT_TRUE(ValidaCFOPEntrada(1949)) << "registered also for entry";
    dialogs.expectMessage(Q("O CFOP informado não é de Entrada! Por favor, verifique! ")).withType(mtError);
    EXPECT_FALSE(ValidaCFOPEntrada(5102));
    dialogs.expectMessage(Q("É necessário informar um CFOP válido! Por favor verifique!")).withType(mtError);
    EXPECT_FALSE(ValidaCFOPEntrada(9999));
}

// A credit code is allowed through a row that links it to the CFOP. When the link exists its
// description is written to the given field; when it does not, the routine warns and clears that
// field.
TEST_F(RotinasNotaEntrada, CreditoPermitidoPeloCfop)
{
    // The tables are emptied completely, so the rows below are the only links there are. The link
    // tables go before the tables of codes, and the inserts follow the opposite order.
    Local("DELETE FROM erp_fis.base_credito_cfop; DELETE FROM erp_fis.base_credito_pis_cofins;"
          " DELETE FROM erp_fis.tipo_credito_cfop; DELETE FROM erp_fis.tipo_credito_pis_cofins");
    Local("INSERT INTO erp_fis.base_credito_pis_cofins VALUES (1, 'Aquisição de bens para revenda'),"
          " (2, 'Aquisição de bens utilizados como insumo'), (0, 'Sem base')");
    // Base 2 is registered but linked to 1101 alone. Its refusal for 1102 therefore comes from the
    // missing pair and not from an unknown code.
    Local("INSERT INTO erp_fis.base_credito_cfop VALUES (1102, 1), (1101, 2), (1102, 0)");
    Local("INSERT INTO erp_fis.tipo_credito_pis_cofins VALUES (101, 'Alíquota básica')");
    Local("INSERT INTO erp_fis.tipo_credito_cfop VALUES (1102, 101)");
    // Built by hand and not with Caixa, which writes a number to the field; this one holds text.
    auto *descricao = new TDBEdit(&janela, QStringLiteral("DESCRICAO_BASE_CREDITO"));
    descricao->SetDataSource(&fonte);
    descricao->SetDataField(QStringLiteral("DESCRICAO_BASE_CREDITO"));

    EXPECT_TRUE(ValidaBaseCreditoPISCOFINS(*descricao, 1102, 1));
    EXPECT_EQ(Texto("DESCRICAO_BASE_CREDITO"), Q("Aquisição de bens para revenda"));
    EXPECT_TRUE(ValidaBaseCreditoPISCOFINS(*descricao, 1102, 0)) << "code 0 is looked up like any other";
    EXPECT_EQ(Texto("DESCRICAO_BASE_CREDITO"), Q("Sem base"));
    dialogs.expectMessage(Q("Base de Crédito não permitido para o CFOP 1102! ")).withType(mtError);
    EXPECT_FALSE(ValidaBaseCreditoPISCOFINS(*descricao, 1102, 2));
    // The "Sem base" left by the call before is cleared, so a refused code does not keep the
    // description of another.
    EXPECT_EQ(Texto("DESCRICAO_BASE_CREDITO"), QString());

    EXPECT_TRUE(ValidaTipoCreditoPISCOFINS(*descricao, 1102, 101));
    EXPECT_EQ(Texto("DESCRICAO_BASE_CREDITO"), Q("Alíquota básica"));
    dialogs.expectMessage(Q("Tipo de Crédito não permitido para o CFOP 2102! ")).withType(mtError);
    EXPECT_FALSE(ValidaTipoCreditoPISCOFINS(*descricao, 2102, 101));
}

TEST_F(RotinasNotaEntrada, PisCofinsComPessoaFisica)
{
    // The supplier points to its entity, so it is deleted first and inserted last.
    Local("DELETE FROM erp_mat.fornecedor WHERE codigo_fornecedor IN (9201, 9202)");
    Local("DELETE FROM erp_ven.entidade WHERE id_entidade IN (9201, 9202)");
    // Person or company is recorded in the entity, not in the supplier. The routine has to go from
    // the supplier's code through id_entidade to reach the type.
    Local("INSERT INTO erp_ven.entidade (id_entidade, nome, tipo_entidade) VALUES"
          " (9201, 'Produtor Rural', 'F'), (9202, 'Frigorifico Ltda', 'J')");
    Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, id_entidade) VALUES"
          " (9201, 'Produtor Rural', 9201), (9202, 'Frigorifico Ltda', 9202)");
    // The same person is allowed with code 50 and refused with 70 further down, so the code's
    // permission is what makes the difference.
    EXPECT_TRUE(ValidaSituacaoPISCOFINSPessoaFisica(QStringLiteral("50"), 9201)) << "the code allows it";
    EXPECT_TRUE(ValidaSituacaoPISCOFINSPessoaFisica(QStringLiteral("70"), 9202)) << "a company";
    EXPECT_TRUE(ValidaSituacaoPISCOFINSPessoaFisica(QStringLiteral("70"), 9999)) << "unknown supplier";
    EXPECT_TRUE(ValidaSituacaoPISCOFINSPessoaFisica(QStringLiteral("98"), 9201)) << "unknown code";
    // The expected text stops before the end of the full message, so a leading part is enough for
    // the dialog script. This is a warning with its own caption, unlike the errors of the other
    // checks.
    dialogs.expectMessage(Q("Situação Tributária 70 de Pis/Cofins não permitida para pessoa física!\n"
                            "Verifique o parâmetro \"Permite Lançamento para Pessoa Fisica\""))
        .withType(mtWarning)
        .withCaption(Q("..:: Atenção ::.."));
    EXPECT_FALSE(ValidaSituacaoPISCOFINSPessoaFisica(QStringLiteral("70"), 9201));
    dialogs.expectMessage(Q("Situação Tributária 01 de Pis/Cofins")).withType(mtWarning);
    // 01 belongs to exits, yet the message is about the person: this routine looks at the
    // permission and leaves the operation to the PIS/COFINS check.
    EXPECT_FALSE(ValidaSituacaoPISCOFINSPessoaFisica(QStringLiteral("01"), 9201)) << "empty counts as 0";
}

TEST_F(RotinasNotaEntrada, LooksDosValoresLiberados)
{
    // ICMS plays the ISS base with 100 and the PIS rate plays the ISS rate with 0.
    TDBEdit *base = Caixa("ICMS", 100), *aliquota = Caixa("ALIQUOTA_PERCENTUAL_PIS", 0),
            *valor = Caixa("VALOR_ICMS_NFE", 0);
    TDBCheckBox *chave = Chave("LIBERADO_VALOR_ICMS_NFE1", true);
    valor->SetColor(clWhite);
    // Returns true although there is no switch to follow, so the result does not tell whether
    // anything was changed.
    EXPECT_TRUE(HabilitaEdicaoValorLiberado(*valor, nullptr));
    EXPECT_EQ(valor->Color(), clWhite) << "without a switch nothing changes";
    EXPECT_TRUE(HabilitaEdicaoValorLiberado(*valor, chave));
    EsperaLiberado(valor, true);

    // ISS with a rate of 0: the switch is disabled and unticked, the value computed.
    EXPECT_TRUE(HabilitaEdicaoValorISS(*base, *aliquota, *valor, chave));
    EXPECT_FALSE(chave->Enabled());
    EXPECT_FALSE(chave->Checked());
    EsperaLiberado(valor, false);
    item.FieldByName(QStringLiteral("ALIQUOTA_PERCENTUAL_PIS"))->SetAsFloat(5);
    EXPECT_TRUE(HabilitaEdicaoValorISS(*base, *aliquota, *valor, chave));
    // A rate of 5 on the base of 100 makes the switch usable again but does not bring back the
    // tick that the zero rate removed, so the value is still computed.
    EXPECT_TRUE(chave->Enabled());
    EsperaLiberado(valor, false);
    // Ticking through the field stands for the user's click, and the next call then opens the
    // value box.
    item.FieldByName(QStringLiteral("LIBERADO_VALOR_ICMS_NFE1"))->SetAsString(QStringLiteral("1"));
    EXPECT_TRUE(HabilitaEdicaoValorISS(*base, *aliquota, *valor, chave));
    EsperaLiberado(valor, true);
}
