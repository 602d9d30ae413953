// Bank rules of the boleto. Expected values are written out: the digit examples are the ones
// the banks' and FEBRABAN's public manuals print; the full bar codes and lines were worked out
// by hand from the same rules, field by field, outside this code.
#include "Bancos.h"

#include <gtest/gtest.h>

using namespace erp::boleto;

namespace {

TDadosCobranca dados(const char *banco)
{
    TDadosCobranca d;
    d.Banco = QString::fromLatin1(banco);
    d.Vencimento = QDate(2026, 1, 15);
    d.ValorCentavos = 123456;
    return d;
}

struct Caso {
    const char *nome;
    TDadosCobranca entrada;
    const char *campoLivre, *digito, *codigoBarras, *linha;
};

std::vector<Caso> casos()
{
    std::vector<Caso> v;
    auto add = [&](const char *nome, TDadosCobranca d, const char *cl, const char *dg, const char *cb, const char *ld) {
        v.push_back({nome, d, cl, dg, cb, ld});
    };
    {   auto d = dados("1"); d.Convenio = "1234567"; d.NossoNumero = "89"; d.Carteira = "18";
        d.Agencia = "1584"; d.Conta = "210169";
        add("bb_convenio7", d, "0000001234567000000008918", "", "00191132700001234560000001234567000000008918", "00190000090123456700400000089185113270000123456"); }
    {   auto d = dados("1"); d.Convenio = "123456"; d.NossoNumero = "12"; d.Carteira = "18";
        d.Agencia = "1584"; d.Conta = "210169";
        add("bb_convenio6", d, "1234560001215840021016918", "2", "00193132700001234561234560001215840021016918", "00191234546000121584100210169181313270000123456"); }
    {   auto d = dados("001"); d.Convenio = "1234"; d.NossoNumero = "5678"; d.Carteira = "18";
        d.Agencia = "1584"; d.Conta = "210169";
        add("bb_convenio4", d, "1234000567815840021016918", "5", "00191132700001234561234000567815840021016918", "00191234050056781584000210169181113270000123456"); }
    {   auto d = dados("021"); d.NossoNumero = "12345"; d.Conta = "1234567"; d.DigitoConta = "8";
        add("banestes", d, "0001234500012345678402139", "52", "02194132700001234560001234500012345678402139", "02190001223450001234856784021398413270000123456"); }
    {   auto d = dados("033"); d.CodigoCedente = "1234567"; d.NossoNumero = "566612457800"; d.Carteira = "101";
        add("santander", d, "9123456756661245780020101", "2", "03394132700001234569123456756661245780020101", "03399123475675666124757800201014413270000123456"); }
    {   auto d = dados("104"); d.CodigoCedente = "123456"; d.NossoNumero = "19"; d.Agencia = "1234";
        add("caixa_sigcb", d, "1234560000100040000000196", "7", "10497132700001234561234560000100040000000196", "10491234566000010004400000001966713270000123456"); }
    {   auto d = dados("237"); d.Agencia = "1234"; d.Carteira = "19"; d.NossoNumero = "2"; d.Conta = "12345";
        add("bradesco", d, "1234190000000000200123450", "8", "23796132700001234561234190000000000200123450", "23791234139000000000102001234505613270000123456"); }
    {   auto d = dados("107"); d.Agencia = "1234"; d.Carteira = "09"; d.NossoNumero = "77"; d.Conta = "12345";
        add("bbm_como_237", d, "1234090000000007700123450", "1", "23793132700001234561234090000000007700123450", "23791234059000000000177001234507313270000123456"); }
    {   auto d = dados("741"); d.Agencia = "1234"; d.Carteira = "19"; d.NossoNumero = "1234"; d.Conta = "54321";
        add("ribeirao_preto_como_237", d, "1234190000000123400543210", "4", "23794132700001234561234190000000123400543210", "23791234139000000012634005432108413270000123456"); }
    {   auto d = dados("341"); d.Agencia = "0057"; d.Conta = "12345"; d.Carteira = "110"; d.NossoNumero = "12345678";
        add("itau", d, "1101234567880057123457000", "8", "34197132700001234561101234567880057123457000", "34191101213456788005871234570001713270000123456"); }
    {   auto d = dados("341"); d.Agencia = "0057"; d.Conta = "12345"; d.Carteira = "126"; d.NossoNumero = "12345678";
        add("itau_carteira_126", d, "1261234567850057123457000", "5", "34194132700001234561261234567850057123457000", "34191261273456785005171234570001413270000123456"); }
    {   auto d = dados("399"); d.NossoNumero = "12345"; d.Agencia = "0123"; d.Conta = "123456"; d.DigitoConta = "7";
        add("hsbc_csb", d, "0000012345501231234567001", "5", "39999132700001234560000012345501231234567001", "39990000071234550123812345670017913270000123456"); }
    {   auto d = dados("399"); d.CobrancaRegistrada = false; d.CodigoCedente = "1234567"; d.NossoNumero = "1234";
        add("hsbc_cnr", d, "1234567000000000123401562", "343", "39993132700001234561234567000000000123401562", "39991234526700000000901234015624313270000123456"); }
    {   auto d = dados("422"); d.Agencia = "1234"; d.Conta = "12345678"; d.DigitoConta = "9"; d.NossoNumero = "1234";
        add("safra", d, "7012341234567890000123432", "3", "42291132700001234567012341234567890000123432", "42297012324123456789300001234327113270000123456"); }
    {   auto d = dados("756"); d.Agencia = "3069"; d.CodigoCedente = "22"; d.DigitoCedente = "5"; d.NossoNumero = "3";
        d.Carteira = "1";
        add("sicoob", d, "1306901000022500000035001", "5", "75694132700001234561306901000022500000035001", "75691306980100002250700000350017413270000123456"); }
    {   auto d = dados("1"); d.Convenio = "12387989"; d.NossoNumero = "777700168"; d.Carteira = "18";
        d.Agencia = "1584"; d.Conta = "210169";
        add("bb_convenio8", d, "0000001238798977770016818", "", "00191132700001234560000001238798977770016818", "00190000090123879897777700168188113270000123456"); }
    // Agency, wallet, operation code, our-number and the modulo-10 digit of agency, wallet and
    // our-number: 707 and 224 take the account's operation code, 246 and 643 its payment agreement.
    {   auto d = dados("707"); d.Agencia = "0001"; d.Carteira = "121"; d.Operacao = "1234567"; d.NossoNumero = "654321";
        d.Vencimento = QDate(2025, 5, 5); d.ValorCentavos = 199990;
        add("daycoval_publicado", d, "0001121123456700006543212", "2", "70791107200001999900001121123456700006543212", "70790001182112345670500065432122110720000199990"); }
    {   auto d = dados("707"); d.Agencia = "0100"; d.Carteira = "121"; d.Operacao = "42"; d.NossoNumero = "9";
        add("daycoval", d, "0100121000004200000000094", "4", "70791132700001234560100121000004200000000094", "70790100182100000420600000000943113270000123456"); }
    {   auto d = dados("224"); d.Agencia = "0001"; d.Carteira = "121"; d.Operacao = "7654321"; d.NossoNumero = "42";
        add("fibra", d, "0001121765432100000000425", "5", "22491132700001234560001121765432100000000425", "22490001142176543210500000004259113270000123456"); }
    {   auto d = dados("246"); d.Agencia = "0001"; d.Carteira = "110"; d.Operacao = "0012345"; d.NossoNumero = "137";
        add("abc_brasil", d, "0001110001234500000001376", "6", "24691132700001234560001110001234500000001376", "24690001171000123450800000013763113270000123456"); }
    {   auto d = dados("643"); d.Agencia = "0002"; d.Carteira = "112"; d.Operacao = "98765"; d.NossoNumero = "1234";
        add("pine", d, "0002112009876500000012345", "5", "64393132700001234560002112009876500000012345", "64390002141200987650400000123455313270000123456"); }
    // Wallets set up as the remittance file's code print the boleto wallet the code stands for:
    // Fibra "D" 110 and "6" 121 (ACBr, ACBrBancoFibra.pas, DefineCarteira), Banco Industrial "D" or
    // "4" 110 and "6" 121 (ACBr, ACBrBancoIndustrialBrasil.pas, DefineCarteira), Daycoval "6" 121
    // (laravel-boleto, Boleto/Banco/Daycoval.php: wallet 6 prints 121). The free field is then that
    // of the wallet itself: "6" gives the same digits as the Fibra and Daycoval cases above.
    // Fibra "D": digit of 0001 110 0000000042, products from the right 4+4+0+1+2+1 = 12, 10 - 2 = 8.
    {   auto d = dados("224"); d.Agencia = "0001"; d.Carteira = "6"; d.Operacao = "7654321"; d.NossoNumero = "42";
        add("fibra_remessa_6", d, "0001121765432100000000425", "5", "22491132700001234560001121765432100000000425", "22490001142176543210500000004259113270000123456"); }
    {   auto d = dados("224"); d.Agencia = "0001"; d.Carteira = "D"; d.Operacao = "7654321"; d.NossoNumero = "42";
        add("fibra_remessa_D", d, "0001110765432100000000428", "8", "22493132700001234560001110765432100000000428", "22490001141076543210800000004283313270000123456"); }
    {   auto d = dados("707"); d.Agencia = "0100"; d.Carteira = "6"; d.Operacao = "42"; d.NossoNumero = "9";
        add("daycoval_remessa_6", d, "0100121000004200000000094", "4", "70791132700001234560100121000004200000000094", "70790100182100000420600000000943113270000123456"); }
    // Daycoval: for wallets 104, 105, 112, 113, 116, 117, 119, 126, 131, 134, 135, 136, 145, 147, 150,
    // 166, 168 and 212 the our-number digit is the modulo 10 of wallet and our-number only, for the
    // others of agency, wallet and our-number (ACBr, ACBrBancoDaycoval.pas, CalcularDigitoVerificador).
    // Wallet 112, our-number 0000000099: 18 -> 9, 9, then 2x2, 1, 1x2: 25, digit 5 (with the agency
    // 0001 it would be 26, digit 4). Wallet 121, agency 0001: 9 + 9 + 2 + 2 + 2 + 1 = 25, digit 5
    // (without the agency 24, digit 6).
    {   auto d = dados("707"); d.Agencia = "0001"; d.Carteira = "112"; d.Operacao = "0101010"; d.NossoNumero = "0000000099";
        add("daycoval_112_sem_agencia", d, "0001112010101000000000995", "5", "70796132700001234560001112010101000000000995", "70790001181201010100900000009951613270000123456"); }
    {   auto d = dados("707"); d.Agencia = "0001"; d.Carteira = "121"; d.Operacao = "0101010"; d.NossoNumero = "0000000099";
        add("daycoval_121_com_agencia", d, "0001121010101000000000995", "5", "70795132700001234560001121010101000000000995", "70790001182101010100000000009951513270000123456"); }
    // Banco Industrial (604): agency (4), wallet (3), the account's operation code (7), our-number
    // (10) and the modulo 10 of agency, wallet and our-number (ACBr, ACBrBancoIndustrialBrasil.pas,
    // DefineCampoLivreCodigoBarras and CalcularDigitoVerificador): 0001 121 0000000042 gives
    // 4 + 4 + 2 + 2 + 2 + 1 = 15, digit 5; wallet 110 (from "D" or "4") gives 8 as for Fibra.
    {   auto d = dados("604"); d.Agencia = "0001"; d.Carteira = "121"; d.Operacao = "1234567"; d.NossoNumero = "42";
        add("industrial", d, "0001121123456700000000425", "5", "60491132700001234560001121123456700000000425", "60490001172112345670500000004259113270000123456"); }
    for (const char *c : {"6", "D", "4"}) {
        auto d = dados("604"); d.Agencia = "0001"; d.Carteira = c; d.Operacao = "1234567"; d.NossoNumero = "42";
        if (QByteArray(c) == "6")
            add("industrial_remessa_6", d, "0001121123456700000000425", "5", "60491132700001234560001121123456700000000425", "60490001172112345670500000004259113270000123456");
        else
            add(QByteArray(c) == "D" ? "industrial_remessa_D" : "industrial_remessa_4", d, "0001110123456700000000428", "8",
                "60492132700001234560001110123456700000000428", "60490001171012345670800000004283213270000123456");
    }
    // Itaú wallets with the document number and the client code: wallet, our-number, document (7),
    // client (5), the modulo-10 digit of those, "0".
    {   auto d = dados("341"); d.Agencia = "0810"; d.Conta = "53678"; d.Carteira = "196"; d.NossoNumero = "00258281";
        d.NumeroDocumento = "1234567"; d.CodigoCedente = "12345"; d.Vencimento = QDate(2004, 9, 5); d.ValorCentavos = 13500;
        add("itau_196_publicado", d, "1960025828112345671234550", "3", "34191252500000135001960025828112345671234550", "34191960052582811234956712345505125250000013500"); }
    struct { const char *carteira, *nn, *doc, *cl, *dg, *cb, *ld; } itau[] = {
        {"106", "12345670", "100", "1061234567000001005432180", "3", "34197132700001234561061234567000001005432180", "34191061293456700000410054321806713270000123456"},
        {"107", "12345671", "0000111", "1071234567100001115432110", "9", "34191132700001234561071234567100001115432110", "34191071273456710000211154321100113270000123456"},
        {"122", "12345672", "122", "1221234567200001225432150", "6", "34193132700001234561221234567200001225432150", "34191221263456720000012254321503313270000123456"},
        {"142", "12345673", "000133", "1421234567300001335432180", "2", "34191132700001234561421234567300001335432180", "34191421243456730000813354321807113270000123456"},
        {"143", "12345674", "144", "1431234567400001445432110", "8", "34196132700001234561431234567400001445432110", "34191431223456740000614454321101613270000123456"},
        {"195", "12345675", "15/5", "1951234567500001555432140", "5", "34195132700001234561951234567500001555432140", "34191951223456750000315554321404513270000123456"},
        {"196", "12345676", "166", "1961234567600001665432170", "1", "34192132700001234561961234567600001665432170", "34191961203456760000116654321708213270000123456"},
        {"198", "12345677", "177", "1981234567700001775432180", "5", "34198132700001234561981234567700001775432180", "34191981263456770000917754321804813270000123456"},
    };
    for (const auto &i : itau) {
        auto d = dados("341"); d.Agencia = "0057"; d.Conta = "12345"; d.Carteira = i.carteira; d.NossoNumero = i.nn;
        d.NumeroDocumento = i.doc; d.CodigoCedente = "54321";
        add(i.carteira, d, i.cl, i.dg, i.cb, i.ld);
    }
    {   auto d = dados("237"); d.Agencia = "1234"; d.Carteira = "19"; d.NossoNumero = "2"; d.Conta = "12345";
        d.Vencimento = QDate(2025, 2, 22); d.ValorCentavos = 100;
        add("fator_apos_22_02_2025", d, "1234190000000000200123450", "8", "23792100000000001001234190000000000200123450", "23791234139000000000102001234505210000000000100"); }
    {   auto d = dados("237"); d.Agencia = "1234"; d.Carteira = "19"; d.NossoNumero = "2"; d.Conta = "12345";
        d.Vencimento = QDate(); d.ValorCentavos = 100;
        add("sem_vencimento", d, "1234190000000000200123450", "8", "23791000000000001001234190000000000200123450", "23791234139000000000102001234505100000000000100"); }
    return v;
}

}  // namespace

TEST(BoletoBancos, CadaBancoMontaCampoLivreDigitoCodigoELinha)
{
    for (const Caso &c : casos()) {
        SCOPED_TRACE(c.nome);
        const TBoletoCalculado r = CalculaBoleto(c.entrada);
        EXPECT_EQ(r.CampoLivre, QString::fromLatin1(c.campoLivre));
        EXPECT_EQ(r.DigitoNossoNumero, QString::fromLatin1(c.digito));
        EXPECT_EQ(r.CodigoBarras, QString::fromLatin1(c.codigoBarras));
        EXPECT_EQ(r.LinhaDigitavel, QString::fromLatin1(c.linha));
        EXPECT_EQ(LinhaDigitavelParaCodigo(r.LinhaDigitavel), r.CodigoBarras);
    }
}

TEST(BoletoBancos, TodoBancoDaCobrancaTemRegra)
{
    for (const char *b : {"1", "021", "033", "104", "107", "741", "341", "399", "422", "756"})
        EXPECT_TRUE(BancosSuportados().contains(QString::fromLatin1(b))) << b;
    EXPECT_EQ(BancoImpresso("107"), "237");
    EXPECT_EQ(BancoImpresso("741"), "237");
    EXPECT_EQ(BancoImpresso("1"), "001");
}

TEST(BoletoBancos, DigitosDosExemplosDosManuais)
{
    EXPECT_EQ(DigitoNossoNumeroBradesco("19", "00000000002"), "8");
    EXPECT_EQ(DigitoNossoNumeroSantander("566612457800"), "2");
    EXPECT_EQ(DigitoNossoNumeroItau("0057", "12345", "110", "12345678"), "8");
    // Bradesco prints "P" for remainder 1 and "0" for remainder 0.
    EXPECT_EQ(DigitoNossoNumeroBradesco("19", "00000000001"), "P");  // sum 67, remainder 1
    EXPECT_EQ(DigitoNossoNumeroBradesco("19", "00000000006"), "0");  // sum 77, remainder 0
    // Bank-code digits printed beside the codes.
    struct { const char *b, *dv, *carteira; } bancos[] = {{"1", "9", "18"}, {"237", "2", "09"}, {"341", "7", "109"},
                                                          {"033", "7", "101"}, {"104", "0", ""}, {"399", "9", ""},
                                                          {"756", "0", "1"}, {"021", "3", ""}};
    for (const auto &b : bancos) {
        auto d = dados(b.b);
        d.Agencia = "1234"; d.Conta = "12345"; d.CodigoCedente = "123456"; d.NossoNumero = "1"; d.Carteira = b.carteira;
        d.Convenio = QString::fromLatin1(b.b) == "1" ? "1234567" : "";
        EXPECT_EQ(CalculaBoleto(d).DigitoBanco, QString::fromLatin1(b.dv)) << b.b;
    }
}

TEST(BoletoBancos, FatorDeVencimentoComVirada)
{
    struct { QDate d; const char *f; } casos[] = {
        {QDate(2000, 7, 3), "1000"},  {QDate(2000, 7, 4), "1001"},  {QDate(2002, 5, 1), "1667"},
        {QDate(2010, 11, 17), "4789"}, {QDate(2025, 2, 21), "9999"}, {QDate(2025, 2, 22), "1000"},
        {QDate(2025, 2, 23), "1001"}, {QDate(), "0000"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FatorVencimento(c.d), QString::fromLatin1(c.f)) << c.d.toString().toStdString();
    EXPECT_THROW(FatorVencimento(QDate(2000, 7, 2)), EBoleto);
}

TEST(BoletoBancos, LinhaDigitavelRecusaDigitoErrado)
{
    const QString linha = "23791234139000000000102001234505613270000123456";
    EXPECT_EQ(FormataLinhaDigitavel(linha), "23791.23413 90000.000001 02001.234505 6 13270000123456");
    EXPECT_EQ(LinhaDigitavelParaCodigo("23791.23413 90000.000001 02001.234505 6 13270000123456"),
              "23796132700001234561234190000000000200123450");
    QString campo = linha;
    campo[12] = QLatin1Char('1');  // second field changed, its digit no longer matches
    EXPECT_THROW(LinhaDigitavelParaCodigo(campo), EBoleto);
    QString geral = linha;
    geral[32] = QLatin1Char('5');
    EXPECT_THROW(LinhaDigitavelParaCodigo(geral), EBoleto);
    EXPECT_THROW(LinhaDigitavelParaCodigo(linha.left(46)), EBoleto);
}

TEST(BoletoBancos, DadosQueNaoCabemSaoRecusados)
{
    auto d = dados("237");
    d.Agencia = "1234"; d.Conta = "12345"; d.Carteira = "09";
    d.NossoNumero = "123456789012";  // 12 digits, Bradesco holds 11
    EXPECT_THROW(CalculaBoleto(d), EBoleto);
    d.NossoNumero = "1";
    d.ValorCentavos = 10000000000LL;
    EXPECT_THROW(CalculaBoleto(d), EBoleto);
    d.ValorCentavos = 100;
    d.Banco = "999";
    EXPECT_THROW(CalculaBoleto(d), EBoleto);
    auto bb = dados("1");
    bb.Convenio = "12345";
    bb.NossoNumero = "1";
    EXPECT_THROW(CalculaBoleto(bb), EBoleto);
}

// Bank 320 issues under its correspondent bank's code and bank 453 publishes its free field but
// not its our-number digit: neither gets a boleto, and the message says which of the two it is.
TEST(BoletoBancos, BancoSemRegraERecusadoComOMotivoVerdadeiro)
{
    struct { const char *banco, *motivo; } casos[] = {
        {"320", "O banco 320 não emite boletos com o próprio código"},
        {"453", "O banco 453 publica o leiaute do campo livre do código de barras, mas não a regra do dígito do nosso número"},
    };
    for (const auto &c : casos) {
        auto d = dados(c.banco);
        d.Agencia = "4321"; d.Carteira = "121"; d.NossoNumero = "12345"; d.Conta = "7654"; d.Operacao = "1234567";
        EXPECT_FALSE(BancosSuportados().contains(QString::fromLatin1(c.banco))) << c.banco;
        try {
            CalculaBoleto(d);
            ADD_FAILURE() << c.banco << " must be refused";
        } catch (const EBoleto &e) {
            EXPECT_EQ(e.Message(), MotivoBancoSemRegraBoleto(QString::fromLatin1(c.banco)));
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.motivo))) << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains(QStringLiteral("não tem regra de boleto publicada"))) << c.banco;
        }
    }
    EXPECT_TRUE(MotivoBancoSemRegraBoleto("237").isEmpty());
    EXPECT_FALSE(MotivoBancoSemRegraBoleto(" 453").isEmpty());
    for (const char *b : {"224", "246", "604", "643", "707", " 707", " 604"}) {
        EXPECT_TRUE(MotivoBancoSemRegraBoleto(QString::fromLatin1(b)).isEmpty()) << b;
        EXPECT_TRUE(BancosSuportados().contains(QString::fromLatin1(b).trimmed())) << b;
    }
    for (const char *c : {"106", "107", "122", "142", "143", "195", "196", "198", "109"})
        EXPECT_TRUE(MotivoBancoSemRegraBoleto("341", QString::fromLatin1(c)).isEmpty()) << c;
}

// The wallet a remittance code stands for is the one printed in the "Carteira" box and before
// the our-number; a wallet typed as three digits prints as typed.
TEST(BoletoBancos, CarteiraDoCodigoDeRemessaEImpressa)
{
    struct { const char *banco, *carteira, *impressa; } casos[] = {
        {"224", "6", "121"}, {"224", "D", "110"}, {"224", "d", "110"}, {"604", "4", "110"}, {"604", "D", "110"},
        {"604", "6", "121"}, {"707", "6", "121"}, {"707", " 112 ", "112"}, {"246", "110", "110"},
    };
    for (const auto &c : casos) {
        auto d = dados(c.banco);
        d.Agencia = "0001"; d.Carteira = c.carteira; d.Operacao = "1234567"; d.NossoNumero = "42";
        const TBoletoCalculado r = CalculaBoleto(d);
        EXPECT_EQ(r.Carteira, QString::fromLatin1(c.impressa)) << c.banco << " " << c.carteira;
        EXPECT_EQ(r.CampoLivre.mid(4, 3), QString::fromLatin1(c.impressa)) << c.banco << " " << c.carteira;
    }
}

// A wallet is never read by dropping what is not a digit: "D" of Daycoval (no such remittance
// code there) was the wallet 000, "6" of Pine 006, "A9" of Bradesco 09. Each is refused, and
// the message names the wallet of the collection account.
TEST(BoletoBancos, CarteiraQueNaoEDaRegraDoBancoERecusada)
{
    struct { const char *banco, *carteira, *trecho; } casos[] = {
        {"707", "D", "com três dígitos (o código de remessa \"6\" vale a carteira 121)"},
        {"707", "1A2", "com três dígitos"},
        {"224", "09", "com três dígitos (os códigos de remessa \"D\" e \"6\" valem as carteiras 110 e 121)"},
        {"224", "X", "com três dígitos"},
        {"604", "5", "com três dígitos (os códigos de remessa \"D\" ou \"4\" e \"6\" valem as carteiras 110 e 121)"},
        {"643", "6", "com três dígitos."},
        {"246", "D", "com três dígitos."},
        {"707", "1210", "com três dígitos"},
        {"237", "A9", "tem caracteres que não são dígitos"},
        {"341", "1O9", "tem caracteres que não são dígitos"},
        {"033", "1-01", "tem caracteres que não são dígitos"},
        {"1", "1S", "tem caracteres que não são dígitos"},
        {"756", "A", "tem caracteres que não são dígitos"},
        {"021", "A", "tem caracteres que não são dígitos"},
    };
    for (const auto &c : casos) {
        auto d = dados(c.banco);
        d.Agencia = "0001"; d.Conta = "12345"; d.Carteira = c.carteira; d.Operacao = "1234567"; d.NossoNumero = "42";
        d.Convenio = QString::fromLatin1(c.banco) == "1" ? "1234567" : ""; d.CodigoCedente = "1234567";
        try {
            CalculaBoleto(d);
            ADD_FAILURE() << c.banco << " wallet \"" << c.carteira << "\" must be refused";
        } catch (const EBoleto &e) {
            const QString m = e.Message();
            EXPECT_TRUE(m.startsWith(QStringLiteral("A Carteira \"%1\" da conta de cobrança do banco ")
                                         .arg(QString::fromLatin1(c.carteira).trimmed())))
                << c.banco << ": " << m.toStdString();
            EXPECT_TRUE(m.contains(QString::fromUtf8(c.trecho))) << c.banco << ": " << m.toStdString();
            EXPECT_TRUE(m.contains(QStringLiteral("o boleto não foi gerado"))) << m.toStdString();
            // The same refusal before an our-number is drawn for the title.
            EXPECT_EQ(MotivoBancoSemRegraBoleto(QString::fromLatin1(c.banco), QString::fromLatin1(c.carteira)), m);
        }
    }
    // Wallets the rules take, and wallets of banks whose free field carries none.
    struct { const char *banco, *carteira; } aceitas[] = {
        {"224", "6"}, {"224", "D"}, {"604", "4"}, {"707", "6"}, {"707", "112"}, {"246", "110"}, {"643", "112"},
        {"237", "09"}, {"341", "109"}, {"1", "17"}, {"756", "1"}, {"033", "5"}, {"021", "4"}, {"021", "CS"},
        {"021", ""}, {"399", "CSB"}, {"399", "CNR"}, {"104", "SR"}, {"104", ""}, {"422", "02"}, {"422", ""}};
    for (const auto &a : aceitas)
        EXPECT_TRUE(MotivoBancoSemRegraBoleto(QString::fromLatin1(a.banco), QString::fromLatin1(a.carteira)).isEmpty())
            << a.banco << " " << a.carteira;
}

// The wallet as typed on the account, bank by bank. A remittance code the bank's rule gives a
// wallet is read as that wallet (Santander's "4", "5" and "6" are its boleto wallets 102, 101 and
// 201) and printed as it; any other wallet shorter than the bank's is refused, never padded with
// zeros ("5" of Santander was 005, "1" of Bradesco 01, "7" of Banco do Brasil 07), and so is an
// empty one (the five banks with an operation code printed it as 121). The bar codes were worked
// field by field from each bank's layout: Santander "9", beneficiary (7), our-number (12) and its
// digit, IOS "0", wallet (3); Banco do Brasil "000000", agreement (7), sequence (10), wallet (2);
// Bradesco agency, wallet (2), our-number (11), account (7), "0"; Itaú wallet (3), our-number (8),
// its modulo-10 digit, agency, account, their modulo-10 digit, "000"; then the general digit
// (modulo 11) over bank, currency, factor 1327 of 15/01/2026, value 1.234,56 and free field.
TEST(BoletoBancos, CarteiraDigitadaPorBanco)
{
    struct {
        const char *banco, *carteira;
        const char *impressa;  // nullptr: refused
        const char *codigoBarras;
        const char *trecho;    // of the refusal
    } casos[] = {
        {"033", "5", "101", "03394132700001234569123456756661245780020101", nullptr},
        {"033", " 4 ", "102", "03392132700001234569123456756661245780020102", nullptr},
        {"033", "6", "201", "03391132700001234569123456756661245780020201", nullptr},
        {"033", "101", "101", "03394132700001234569123456756661245780020101", nullptr},
        {"033", "201", "201", "03391132700001234569123456756661245780020201", nullptr},
        // The remittance codes written with leading zeros are the same codes: "005" is 101, not a
        // wallet 005 the bank does not have.
        {"033", "005", "101", "03394132700001234569123456756661245780020101", nullptr},
        {"033", "004", "102", "03392132700001234569123456756661245780020102", nullptr},
        {"033", "006", "201", "03391132700001234569123456756661245780020201", nullptr},
        {"033", "05", "101", "03394132700001234569123456756661245780020101", nullptr},
        // Bradesco's wallets are two-digit numbers: "6" and "9" are 06 and 09. Free field: agency
        // 1234, wallet 06, our-number 00000000002, account 0012345, "0"; the general digit over
        // 2379, factor 1327, value 0000123456 and that field, weights 2..9 from the right: the sum
        // is 457, 457 mod 11 = 6, 11 - 6 = 5. For 09 the sum is 472, mod 11 = 10, digit 1.
        {"237", "6", "06", "23795132700001234561234060000000000200123450", nullptr},
        {"237", "9", "09", "23791132700001234561234090000000000200123450", nullptr},
        {"237", "09", "09", "23791132700001234561234090000000000200123450", nullptr},
        {"107", " 9 ", "09", "23791132700001234561234090000000000200123450", nullptr},
        {"1", "17", "17", "00192132700001234560000001234567000000008917", nullptr},
        // Banco do Brasil's remittance code 7 is its wallet 17 in every spelling of the code.
        {"1", "7", "17", "00192132700001234560000001234567000000008917", nullptr},
        {"1", "07", "17", "00192132700001234560000001234567000000008917", nullptr},
        {"1", "007", "17", "00192132700001234560000001234567000000008917", nullptr},
        // Bradesco's wallet is any two-digit number the bank assigned: 25 (the published case
        // 237-nb-1, "Sem Registro - Emissão na Internet") and 07; "1" is padded to 01. Free field
        // agency 1234, the wallet, our-number 00000000002, account 0012345, "0"; general digit
        // over 2379, factor 1327, value 0000123456 and that field, weights 2..9 from the right:
        // 25: sum 464, mod 11 = 2, digit 9; 07: sum 462, mod 11 = 0, 11 - 0 = 11, digit 1; 01: sum
        // 432, mod 11 = 3, digit 8.
        {"237", "25", "25", "23799132700001234561234250000000000200123450", nullptr},
        {"741", "07", "07", "23791132700001234561234070000000000200123450", nullptr},
        {"237", "1", "01", "23798132700001234561234010000000000200123450", nullptr},
        {"237", "09", "09", "23791132700001234561234090000000000200123450", nullptr},
        {"341", "109", "109", "34191132700001234561091234567800057123457000", nullptr},
        {"033", "1", nullptr, nullptr, "A Carteira \"1\" da conta de cobrança do banco 033 não é uma carteira de boleto: o código "
                                       "de barras deste banco leva a carteira com três dígitos (os códigos de remessa \"4\", "
                                       "\"5\" e \"6\" valem as carteiras 102, 101 e 201)"},
        {"033", "10", nullptr, nullptr, "A Carteira \"10\" da conta de cobrança do banco 033 não é uma carteira de boleto"},
        {"033", "0101", nullptr, nullptr, "A Carteira \"0101\" da conta de cobrança do banco 033 não é uma carteira de boleto"},
        // A three-digit wallet is no Bradesco wallet.
        {"237", "009", nullptr, nullptr, "A Carteira \"009\" da conta de cobrança do banco 237 não é uma carteira de boleto: o "
                                         "código de barras deste banco leva a carteira com dois dígitos."},
        // Three digits, but not a Santander wallet; nor is a one-digit wallet that is no code.
        {"033", "103", nullptr, nullptr, "A Carteira \"103\" da conta de cobrança do banco 033 não é uma carteira de boleto: as "
                                         "carteiras deste banco são 101, 102, 201 (os códigos de remessa \"4\", \"5\" e \"6\" "
                                         "valem as carteiras 102, 101 e 201)"},
        {"033", "007", nullptr, nullptr, "A Carteira \"007\" da conta de cobrança do banco 033 não é uma carteira de boleto: as "
                                         "carteiras deste banco são 101, 102, 201"},
        // Banco do Brasil's wallet is the two-digit wallet of the account's agreement, whatever its
        // number: 13 and 99 print as they are. Its CNAB 240 codes 1 to 4 each stand for more than
        // one wallet (a kind of collection): refused in any spelling, as a zero-led "05" that is
        // no code at all. Free field 000000, agreement 1234567, our-number 0000000089, the
        // wallet; general digit over the 43 digits, weights 2..9 from the right: the wallet 17
        // row's sum is 526 (mod 11 = 9, digit 2); the wallet's two digits weigh 3 and 2, so 13:
        // 526 - 17 + 9 = 518, mod 11 = 1, 11 - 1 = 10, digit 1; 99: 526 - 17 + 45 = 554, mod 11 =
        // 4, digit 7.
        {"1", "13", "13", "00191132700001234560000001234567000000008913", nullptr},
        {"1", "99", "99", "00197132700001234560000001234567000000008999", nullptr},
        {"1", "04", nullptr, nullptr, "A Carteira \"04\" da conta de cobrança do banco 001 não é uma carteira de boleto: o "
                                      "código de barras deste banco leva a carteira com dois dígitos, sem zeros à esquerda "
                                      "(o código de remessa \"7\" vale a carteira 17; os códigos 1 a 4 são modalidades de "
                                      "cobrança, não carteiras)."},
        {"1", "01", nullptr, nullptr, "A Carteira \"01\" da conta de cobrança do banco 001 não é uma carteira de boleto"},
        {"1", "004", nullptr, nullptr, "A Carteira \"004\" da conta de cobrança do banco 001 não é uma carteira de boleto"},
        {"1", "05", nullptr, nullptr, "A Carteira \"05\" da conta de cobrança do banco 001 não é uma carteira de boleto"},
        {"1", "00", nullptr, nullptr, "A Carteira \"00\" da conta de cobrança do banco 001 não é uma carteira de boleto"},
        {"1", "1", nullptr, nullptr, "A Carteira \"1\" da conta de cobrança do banco 001 não é uma carteira de boleto: o código "
                                     "de barras deste banco leva a carteira com dois dígitos (o código de remessa \"7\" vale "
                                     "a carteira 17; os códigos 1 a 4 são modalidades de cobrança, não carteiras)."},
        {"1", "017", nullptr, nullptr, "A Carteira \"017\" da conta de cobrança do banco 001 não é uma carteira de boleto"},
        {"341", "9", nullptr, nullptr, "A Carteira \"9\" da conta de cobrança do banco 341 não é uma carteira de boleto: o código "
                                       "de barras deste banco leva a carteira com três dígitos."},
        {"756", "01", nullptr, nullptr, "A Carteira \"01\" da conta de cobrança do banco 756 não é uma carteira de boleto: o "
                                        "código de barras deste banco leva a carteira com um dígito."},
        {"033", "", nullptr, nullptr, "A Carteira da conta de cobrança do banco 033 não foi informada"},
        {"1", "  ", nullptr, nullptr, "A Carteira da conta de cobrança do banco 001 não foi informada"},
        {"237", "", nullptr, nullptr, "A Carteira da conta de cobrança do banco 237 não foi informada"},
        {"341", "", nullptr, nullptr, "A Carteira da conta de cobrança do banco 341 não foi informada"},
        {"756", "", nullptr, nullptr, "A Carteira da conta de cobrança do banco 756 não foi informada"},
        {"224", "", nullptr, nullptr, "A Carteira da conta de cobrança do banco 224 não foi informada"},
        {"246", "", nullptr, nullptr, "A Carteira da conta de cobrança do banco 246 não foi informada"},
        {"604", "", nullptr, nullptr, "A Carteira da conta de cobrança do banco 604 não foi informada"},
        {"643", "", nullptr, nullptr, "A Carteira da conta de cobrança do banco 643 não foi informada"},
        {"707", "", nullptr, nullptr, "A Carteira da conta de cobrança do banco 707 não foi informada"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " \"" + c.carteira + "\"");
        auto d = dados(c.banco);
        d.Carteira = c.carteira;
        d.Agencia = "1234"; d.Conta = "12345"; d.Operacao = "1234567";
        const QString banco = QString::fromLatin1(c.banco);
        if (banco == "033") {
            d.CodigoCedente = "1234567"; d.NossoNumero = "566612457800";
        } else if (banco == "1") {
            d.Convenio = "1234567"; d.NossoNumero = "89";
        } else if (banco == "341") {
            d.Agencia = "0057"; d.NossoNumero = "12345678";
        } else {
            d.CodigoCedente = "22"; d.NossoNumero = "2";
        }
        if (c.impressa) {
            EXPECT_TRUE(MotivoBancoSemRegraBoleto(banco, QString::fromLatin1(c.carteira)).isEmpty());
            const TBoletoCalculado r = CalculaBoleto(d);
            EXPECT_EQ(r.Carteira, QString::fromLatin1(c.impressa));
            EXPECT_EQ(r.CodigoBarras, QString::fromLatin1(c.codigoBarras));
            continue;
        }
        try {
            CalculaBoleto(d);
            ADD_FAILURE() << "must be refused";
        } catch (const EBoleto &e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.trecho))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral("o boleto não foi gerado."))) << e.Message().toStdString();
            // The refusal comes before an our-number is drawn for the title, in the same words.
            EXPECT_EQ(MotivoBancoSemRegraBoleto(banco, QString::fromLatin1(c.carteira)), e.Message());
        }
    }
}

// What the banks with an operation code and the Itaú wallets with a document number cannot do
// without: the message names the field the clerk must fill.
TEST(BoletoBancos, CampoQueFaltaOuNaoCabeENomeado)
{
    auto operacao = [](const char *banco, const char *op) {
        auto d = dados(banco); d.Agencia = "0001"; d.Carteira = "121"; d.NossoNumero = "1"; d.Operacao = op; return d; };
    auto itau = [](const char *doc, const char *cliente) {
        auto d = dados("341"); d.Agencia = "0057"; d.Conta = "12345"; d.Carteira = "196"; d.NossoNumero = "1";
        d.NumeroDocumento = doc; d.CodigoCedente = cliente; return d; };
    struct { const char *nome; TDadosCobranca d; const char *trecho; } casos[] = {
        {"daycoval_sem_operacao", operacao("707", ""), "Operação"},
        {"fibra_operacao_zero", operacao("224", "0000000"), "Operação"},
        {"abc_sem_convenio", operacao("246", ""), "Convênio Pagamento"},
        {"pine_convenio_longo", operacao("643", "12345678"), "Convênio Pagamento com mais de 7 dígitos"},
        {"daycoval_nosso_numero_longo", [&] { auto d = operacao("707", "1"); d.NossoNumero = "12345678901"; return d; }(),
         "Nosso número com mais de 10 dígitos"},
        {"itau_sem_cliente", itau("1234567", ""), "código do cliente"},
        {"itau_cliente_zero", itau("1234567", "00000"), "código do cliente"},
        {"itau_cliente_longo", itau("1234567", "123456"), "Código do cliente com mais de 5 dígitos"},
        {"itau_documento_longo", itau("12345678", "12345"), "Número do Título \"12345678\" tem 8"},
        {"itau_documento_com_barra_longo", itau("1234567/1", "12345"), "Número do Título \"1234567/1\" tem 8"},
    };
    for (const auto &c : casos) {
        try {
            CalculaBoleto(c.d);
            ADD_FAILURE() << c.nome << " must be refused";
        } catch (const EBoleto &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.trecho))) << c.nome << ": " << e.Message().toStdString();
        }
    }
    // A wallet with agency and account needs neither.
    auto d = itau("12345678", "");
    d.Carteira = "109";
    EXPECT_NO_THROW(CalculaBoleto(d));
    // An empty document number is zeros, as the bank reads a title without one.
    EXPECT_EQ(CalculaBoleto(itau("", "12345")).CampoLivre.mid(11, 7), "0000000");
}

// The our-number as drawn: blank, a screen's placeholder, anything but digits, or zero is
// refused instead of being read as zeros.
TEST(BoletoBancos, NossoNumeroSemDigitosOuComOutrosCaracteresERecusado)
{
    for (const char *nn : {"", " ", ".", "-", "12.3", "12-3", "A1", "0", "00000", "1 2", "１２"}) {
        auto d = dados("237");
        d.Agencia = "1234"; d.Carteira = "09"; d.Conta = "12345";
        d.NossoNumero = QString::fromUtf8(nn);
        try {
            CalculaBoleto(d);
            ADD_FAILURE() << "\"" << nn << "\" must be refused";
        } catch (const EBoleto &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Nosso Número em branco ou Inválido (%1)").arg(QString::fromUtf8(nn)));
        }
    }
    auto d = dados("237");
    d.Agencia = "1234"; d.Carteira = "09"; d.Conta = "12345"; d.NossoNumero = " 0012 ";
    EXPECT_EQ(CalculaBoleto(d).CampoLivre, "1234090000000001200123450");
    for (const char *vazio : {"", "  ", ".", " - "})
        EXPECT_TRUE(NossoNumeroVazio(QString::fromLatin1(vazio))) << vazio;
    for (const char *numero : {"1", "0", "..", "A"})
        EXPECT_FALSE(NossoNumeroVazio(QString::fromLatin1(numero))) << numero;
}

// Each bank's our-number digit where modulo 11 leaves 0, 1 and 10, as the bank's own rule
// reads (inputs chosen for their remainders, digits worked out by hand).
TEST(BoletoBancos, DigitoDoNossoNumeroNosRestosZeroUmEDez)
{
    auto bb = [](const char *nn) { auto d = dados("1"); d.Convenio = "1234"; d.Agencia = "1584"; d.Conta = "210169";
                                   d.Carteira = "18"; d.NossoNumero = nn; return d; };
    auto bradesco = [](const char *nn) { auto d = dados("237"); d.Agencia = "1234"; d.Carteira = "09";
                                         d.Conta = "12345"; d.NossoNumero = nn; return d; };
    auto santander = [](const char *nn) { auto d = dados("033"); d.CodigoCedente = "1234567"; d.NossoNumero = nn;
                                          d.Carteira = "101"; return d; };
    auto caixa = [](const char *nn) { auto d = dados("104"); d.CodigoCedente = "123456"; d.Agencia = "1234";
                                      d.NossoNumero = QStringLiteral("14") + nn; return d; };
    auto hsbc = [](const char *nn) { auto d = dados("399"); d.Agencia = "0123"; d.Conta = "123456";
                                     d.DigitoConta = "7"; d.NossoNumero = nn; return d; };
    auto safra = [](const char *nn) { auto d = dados("422"); d.Agencia = "1234"; d.Conta = "12345678";
                                      d.DigitoConta = "9"; d.NossoNumero = nn; return d; };
    auto banestes = [](const char *nn) { auto d = dados("021"); d.Conta = "1234567"; d.DigitoConta = "8";
                                         d.NossoNumero = nn; return d; };
    auto sicoob = [](const char *nn) { auto d = dados("756"); d.Agencia = "3069"; d.CodigoCedente = "22";
                                       d.DigitoCedente = "5"; d.Carteira = "1"; d.NossoNumero = nn; return d; };
    struct { const char *nome; TDadosCobranca d; const char *digito; } casos[] = {
        // Bradesco, wallet 09: remainder 0 -> 0, 1 -> P, 10 -> 1.
        {"bradesco_resto0", bradesco("7"), "0"}, {"bradesco_resto1", bradesco("2"), "P"},
        {"bradesco_resto10", bradesco("1"), "1"},
        // Banco do Brasil, agreement of 4: the remainder is the digit, 10 printed X.
        {"bb_resto0", bb("7"), "0"}, {"bb_resto1", bb("1"), "1"}, {"bb_resto10", bb("2"), "X"},
        // Santander, Caixa, HSBC: remainders 0 and 1 -> 0, 10 -> 1.
        {"santander_resto0", santander("14"), "0"}, {"santander_resto1", santander("6"), "0"},
        {"santander_resto10", santander("5"), "1"},
        {"caixa_resto0", caixa("000000000000003"), "0"}, {"caixa_resto1", caixa("000000000000009"), "0"},
        {"caixa_resto10", caixa("000000000000008"), "1"},
        {"hsbc_resto0", hsbc("14"), "0"}, {"hsbc_resto1", hsbc("6"), "0"}, {"hsbc_resto10", hsbc("5"), "1"},
        // Safra: remainder 0 -> 1, 1 -> 0, 10 -> 1.
        {"safra_resto0", safra("14"), "1"}, {"safra_resto1", safra("6"), "0"}, {"safra_resto10", safra("5"), "1"},
        // Banestes: two digits, each remainder 0 and 1 -> 0; the second over the first.
        {"banestes_resto0", banestes("14"), "06"}, {"banestes_resto1", banestes("6"), "04"},
        {"banestes_resto10", banestes("5"), "15"},
        // Sicoob, weights 3 1 9 7: remainders 0 and 1 -> 0, 10 -> 1.
        {"sicoob_resto0", sicoob("1"), "0"}, {"sicoob_resto1", sicoob("5"), "0"}, {"sicoob_resto10", sicoob("8"), "1"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CalculaBoleto(c.d).DigitoNossoNumero, QString::fromLatin1(c.digito)) << c.nome;
}

// Published cases: Safra (agency 0040-0, account 00027824-7, our-number 26173001, remainder 0)
// and Banestes (our-number 69240101 prints -68).
TEST(BoletoBancos, ExemplosPublicadosSafraEBanestes)
{
    auto s = dados("422");
    s.Agencia = "0040"; s.DigitoAgencia = "0"; s.Conta = "00027824"; s.DigitoConta = "7"; s.NossoNumero = "26173001";
    const TBoletoCalculado safra = CalculaBoleto(s);
    EXPECT_EQ(safra.CampoLivre, "7004000002782472617300112");
    EXPECT_EQ(safra.DigitoNossoNumero, "1");
    EXPECT_EQ(DigitoNossoNumeroSafra("26173001"), "1");
    EXPECT_EQ(LinhaDigitavelParaCodigo(safra.LinhaDigitavel), safra.CodigoBarras);

    EXPECT_EQ(DigitoNossoNumeroBanestes("69240101"), "68");
    auto b = dados("021");
    b.Conta = "1234567"; b.DigitoConta = "8"; b.NossoNumero = "69240101";
    EXPECT_EQ(CalculaBoleto(b).NossoNumeroImpresso, "69240101-68");
}
