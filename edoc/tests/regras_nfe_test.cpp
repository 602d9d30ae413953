// The tax authority's validation rules of an NF-e that depend only on the document: the state
// registrations by SINTEGRA's check-digit rule of each state, the access key, and a small sale
// from Rio Grande do Sul to São Paulo bent one rule at a time, each bend answered with its
// rejection code. The local document service refuses such a document with the same code and
// text instead of authorising it.
#include "RegrasNFe.h"
#include "ServicoEDocLocal.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

using edoc::regras::ConfereNFe;
using edoc::regras::InscricaoEstadualValida;

namespace {

// One registration of each state, as SINTEGRA's pages give them to show each state's rule
// (punctuation as published), and the same with one check digit changed.
struct TInscricao {
    const char *uf;
    const char *valida;
    const char *digitoTrocado;
};
const TInscricao kInscricoes[] = {
    {"AC", "01.004.823/001-12", "01.004.823/001-13"},
    {"AL", "240000048", "240000049"},
    {"AP", "030123459", "030123458"},
    {"AM", "99.999.999-0", "99.999.999-1"},
    {"BA", "123456-63", "123456-64"},         // eight digits, modulus 10
    {"BA", "612345-57", "612345-58"},         // eight digits, modulus 11
    {"BA", "1000003-06", "1000003-07"},       // nine digits
    {"CE", "06000001-5", "06000001-6"},
    {"DF", "07300001001-09", "07300001001-08"},
    {"ES", "99999999-0", "99999999-1"},
    {"GO", "10.987.654-7", "10.987.654-8"},
    {"MA", "12000038-5", "12000038-6"},
    {"MT", "0013000001-9", "0013000001-8"},
    {"MS", "28000000-6", "28000000-7"},       // 2 x 9 + 8 x 8 = 82, 82 mod 11 = 5, 11 - 5 = 6
    {"MG", "062.307.904/0081", "062.307.904/0082"},
    {"PA", "15-999999-5", "15-999999-6"},
    {"PB", "06000001-5", "06000001-6"},
    {"PR", "123.45678-50", "123.45678-51"},
    {"PE", "0321418-40", "0321418-41"},       // e-Fisco
    {"PE", "18.1.001.0000004-9", "18.1.001.0000004-8"},  // the old register
    {"PI", "01234567-9", "01234567-8"},
    {"RJ", "99.999.99-3", "99.999.99-4"},
    {"RN", "20.040.040-1", "20.040.040-2"},
    {"RN", "20.0.040.040-0", "20.0.040.040-1"},
    {"RS", "224/3658792", "224/3658793"},
    {"RO", "0000000062521-3", "0000000062521-4"},
    {"RO", "101.62521-3", "101.62521-4"},     // the old register
    {"RR", "24006628-1", "24006628-2"},
    {"SC", "251.040.852", "251.040.853"},
    {"SP", "110.042.490.114", "110.042.490.115"},
    {"SP", "P-01100424.3/002", "P-01100424.4/002"},  // rural producer
    {"SE", "27123456-3", "27123456-4"},
    {"TO", "29.01.022783-6", "29.01.022783-7"},
};

TEST(RegrasNFeInscricao, EachStatesRuleAcceptsItsExampleAndRefusesAChangedDigit)
{
    for (const TInscricao &c : kInscricoes) {
        SCOPED_TRACE(std::string(c.uf) + " " + c.valida);
        EXPECT_TRUE(InscricaoEstadualValida(QLatin1String(c.uf), QLatin1String(c.valida)));
        EXPECT_FALSE(InscricaoEstadualValida(QLatin1String(c.uf), QLatin1String(c.digitoTrocado)));
    }
}

TEST(RegrasNFeInscricao, WrongStateSizePrefixOrTextIsRefused)
{
    // RS: 123456789 x 2,9,8,7,6,5,4,3,2 = 202, 202 mod 11 = 4, 11 - 4 = 7: 1234567897, never the
    // demo's old 1234567890.
    EXPECT_TRUE(InscricaoEstadualValida(QStringLiteral("RS"), QStringLiteral("1234567897")));
    EXPECT_FALSE(InscricaoEstadualValida(QStringLiteral("RS"), QStringLiteral("1234567890")));
    EXPECT_FALSE(InscricaoEstadualValida(QStringLiteral("SC"), QStringLiteral("2243658792")));   // RS's example in SC
    EXPECT_FALSE(InscricaoEstadualValida(QStringLiteral("AL"), QStringLiteral("250000048")));    // AL starts 24
    EXPECT_FALSE(InscricaoEstadualValida(QStringLiteral("SP"), QStringLiteral("11004249011")));  // one digit short
    EXPECT_FALSE(InscricaoEstadualValida(QStringLiteral("MG"), QStringLiteral("ISENTO")));
    EXPECT_FALSE(InscricaoEstadualValida(QStringLiteral("XX"), QStringLiteral("251040852")));
    EXPECT_FALSE(InscricaoEstadualValida(QStringLiteral("RS"), QString()));
}

TEST(RegrasNFeChave, CheckDigitOfTheFirst43Digits)
{
    // 4326031122233300018155001000001102110061102 times 2, 3, ..., 9, 2, ... from the right adds
    // up to 389; 389 mod 11 = 4; 11 - 4 = 7.
    EXPECT_EQ(edoc::regras::DigitoChaveAcesso(QStringLiteral("4326031122233300018155001000001102110061102")), 7);
    EXPECT_EQ(edoc::regras::DigitoChaveAcesso(QStringLiteral("432603112223330001815500100000110211006110")), -1);
}

// A sale of 10 kg at 70.00 from Rio Grande do Sul to a supermarket of São Paulo that pays ICMS:
// 700.00, ICMS at 12 % (between states of the South and Southeast) 84.00, PIS at 1.65 % 11.55,
// COFINS at 7.6 % 53.20, paid by boleto. The key is that of its parts, check digit 7 (above).
const char *const kVenda = R"(INCLUIR
VERSAO_A02=4.00
ID_A03=NFe43260311222333000181550010000011021100611027
CUF_B02=43
CNF_B03=10061102
NATOP_B04=VENDA
MOD_B06=55
SERIE_B07=1
NNF_B08=1102
DHEMI_B09=2026-03-10T08:00:00-03:00
TPNF_B11=1
IDDEST_B11A=2
CMUNFG_B12=4314902
TPEMIS_B22=1
CDV_B23=7
TPAMB_B24=2
FINNFE_B25=1
INDFINAL_B25A=0
INDPRES_B25B=9
CNPJ_C02=11222333000181
UF_C12=RS
IE_C17=1234567897
CRT_C21=3
CNPJ_E02=45723174000110
INDIEDEST_E16A=1
UF_E12=SP
IE_E17=110042490114
VBC_W03=700.00
VICMS_W04=84.00
VICMSDESON_W04A=0.00
VBCST_W05=0
VST_W06=0
VFCPST_W06A=0.00
VPROD_W07=700.00
VFRETE_W08=0
VSEG_W09=0
VDESC_W10=0
VII_W11=0
VIPI_W12=0
VIPIDEVOL_W12A=0.00
VPIS_W13=11.55
VCOFINS_W14=53.20
VOUTRO_W15=0
VNF_W16=700.00
INCLUIRITEM
NITEM_H02=1
CFOP_I08=6101
UCOM_I09=KG
QCOM_I10=10.0000
VUNCOM_I10A=70.0000000000
VPROD_I11=700.00
UTRIB_I13=KG
QTRIB_I14=10.0000
VUNTRIB_I14A=70.0000000000
INDTOT_I17B=1
ORIG_N11=0
CST_N12=00
MODBC_N13=3
VBC_N15=700.00
PICMS_N16=12.0000
VICMS_N17=84.00
CST_Q06=01
VBC_Q07=700.00
PPIS_Q08=1.6500
VPIS_Q09=11.55
CST_S06=01
VBC_S07=700.00
PCOFINS_S08=7.6000
VCOFINS_S11=53.20
SALVARITEM
INCLUIRPARTE=YA
TPAG_YA02=15
VPAG_YA03=700.00
SALVARPARTE=YA
SALVAR)";

// The sale with fields set (an empty value removes the field). A field it lacks goes into the
// item when its group is the item's (I, N, NA, Q, S), into the payment for YA, else into the
// document.
QStringList Venda(const QList<QPair<QString, QString>> &campos)
{
    QStringList linhas = QString::fromUtf8(kVenda).split(QLatin1Char('\n'));
    for (const auto &[nome, valor] : campos) {
        const auto it = std::find_if(linhas.begin(), linhas.end(), [&](const QString &l) { return l.startsWith(nome + QLatin1Char('=')); });
        if (it != linhas.end()) {
            if (valor.isEmpty())
                linhas.erase(it);
            else
                *it = nome + QLatin1Char('=') + valor;
            continue;
        }
        const QString grupo = nome.section(QLatin1Char('_'), 1).remove(QRegularExpression(QStringLiteral("\\d.*$")));
        const bool doItem = QStringList{"I", "N", "NA", "Q", "S"}.contains(grupo);
        const QString antes = doItem                          ? QStringLiteral("SALVARITEM")
                              : grupo == QLatin1String("YA") ? QStringLiteral("SALVARPARTE=YA")
                                                             : QStringLiteral("INCLUIRITEM");
        linhas.insert(linhas.indexOf(antes), nome + QLatin1Char('=') + valor);
    }
    return linhas;
}

QList<int> Codigos(const QStringList &linhas)
{
    QList<int> r;
    for (const edoc::regras::TRejeicao &j : ConfereNFe(linhas))
        if (!r.contains(j.codigo))
            r << j.codigo;
    std::sort(r.begin(), r.end());
    return r;
}

using TCampos = QList<QPair<QString, QString>>;
const TCampos kNaoContribuinte = {{"INDIEDEST_E16A", "9"}, {"IE_E17", ""}, {"INDFINAL_B25A", "1"}, {"CFOP_I08", "6108"}};
// São Paulo's internal rate of 18 %: the destination's share (700.00 x (18 % - 12 %)) is 42.00.
const TCampos kGrupoUFDestino = {{"VBCUFDEST_NA03", "700.00"},  {"VBCFCPUFDEST_NA04", "700.00"}, {"PFCPUFDEST_NA05", "0.0000"},
                                 {"PICMSUFDEST_NA07", "18.0000"}, {"PICMSINTER_NA09", "12.00"},   {"PICMSINTERPART_NA11", "100.0000"},
                                 {"VFCPUFDEST_NA13", "0.00"},    {"VICMSUFDEST_NA15", "42.00"},   {"VICMSUFREMET_NA17", "0.00"},
                                 {"VFCPUFDEST_W04C", "0.00"},    {"VICMSUFDEST_W04E", "42.00"},   {"VICMSUFREMET_W04G", "0.00"}};
const TCampos kVendaInterna = {{"UF_E12", "RS"}, {"IE_E17", "2243658792"}, {"IDDEST_B11A", "1"}, {"CFOP_I08", "5101"}};

TEST(RegrasNFeDocumento, EachRuleBentAloneGetsItsRejection)
{
    ASSERT_EQ(Codigos(Venda({})), QList<int>()) << "the sale itself breaks no rule";
    struct TCaso {
        const char *nome;
        TCampos campos;
        QList<int> codigos;
    };
    const QList<TCaso> casos = {
        // The key: its own check digit (7, not 0) and the document's cDV then differ from it.
        {"key's check digit", {{"ID_A03", "NFe43260311222333000181550010000011021100611020"}}, {253, 502}},
        {"cNF other than the key's", {{"CNF_B03", "10061103"}}, {502}},
        {"issued in another month than the key's", {{"DHEMI_B09", "2026-04-01T08:00:00-03:00"}}, {502}},
        {"series other than the key's", {{"SERIE_B07", "2"}}, {502}},
        {"key without the literal NFe", {{"ID_A03", "43260311222333000181550010000011021100611027"}}, {227}},
        // The registrations.
        {"issuer's registration with a wrong check digit", {{"IE_C17", "1234567890"}}, {209}},
        {"issuer without registration", {{"IE_C17", ""}}, {229}},
        {"recipient's registration with a wrong check digit", {{"IE_E17", "110042490115"}}, {210}},
        {"payer without registration", {{"IE_E17", ""}}, {232}},
        {"exempt of registration with a registration", {{"INDIEDEST_E16A", "2"}}, {791}},
        // Final consumer and recipient's indicator; the destination state's share.
        {"non-payer not a final consumer", {{"INDIEDEST_E16A", "9"}, {"IE_E17", ""}}, {696}},
        {"interstate sale to a non-payer without the destination's group", kNaoContribuinte, {694}},
        {"the same with the group", kNaoContribuinte + kGrupoUFDestino, {}},
        {"the same of an exempt item",
         kNaoContribuinte + TCampos{{"CST_N12", "40"}, {"MODBC_N13", ""}, {"VBC_N15", ""}, {"PICMS_N16", ""}, {"VICMS_N17", ""},
                                    {"VBC_W03", "0.00"}, {"VICMS_W04", "0.00"}},
         {}},
        {"the destination's group on a sale within the state", kVendaInterna + kGrupoUFDestino, {695}},
        // CFOP, idDest and the states.
        {"CFOP of an entry on a sale", {{"CFOP_I08", "2101"}}, {518}},
        {"CFOP within the state to another state's payer", {{"CFOP_I08", "5101"}}, {521, 733}},
        {"interstate CFOP within the state", kVendaInterna + TCampos{{"CFOP_I08", "6101"}}, {523, 732}},
        {"internal operation to another state", {{"IDDEST_B11A", "1"}}, {732, 773}},
        {"interstate operation within the state", kVendaInterna + TCampos{{"IDDEST_B11A", "2"}}, {733, 772}},
        // Totals.
        {"vNF a cent above its parts", {{"VNF_W16", "700.01"}}, {610}},
        {"ICMS total not its items'", {{"VICMS_W04", "84.01"}}, {532}},
        {"product total not its items'", {{"VPROD_W07", "699.99"}, {"VNF_W16", "699.99"}}, {564}},
        {"PIS total not its items'", {{"VPIS_W13", "11.56"}}, {602}},
        {"freight total without items' freight", {{"VFRETE_W08", "25.00"}, {"VNF_W16", "725.00"}}, {535}},
        // 10 x 70.00 = 700.00: 700.02 is two cents off, for both units; 700.01 is within a cent.
        {"item value not quantity times price",
         {{"VPROD_I11", "700.02"}, {"VPROD_W07", "700.02"}, {"VNF_W16", "700.02"}}, {629, 630}},
        {"item value within a cent", {{"VPROD_I11", "700.01"}, {"VPROD_W07", "700.01"}, {"VNF_W16", "700.01"}}, {}},
        // Payment means.
        {"payment 99 without its description", {{"TPAG_YA02", "99"}}, {441}},
        {"payment 99 with its description", {{"TPAG_YA02", "99"}, {"XPAG_YA02A", "Permuta"}}, {}},
        // An NFC-e is judged by other rules.
        {"NFC-e", {{"MOD_B06", "65"}, {"VNF_W16", "1.00"}}, {}},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Codigos(Venda(c.campos)), c.codigos);
    }
}

TEST(RegrasNFeDocumento, RejectionNamesTheRuleTheItemAndTheValues)
{
    const QList<edoc::regras::TRejeicao> r = ConfereNFe(Venda(kNaoContribuinte));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.first().codigo, 694);
    EXPECT_EQ(r.first().motivo, QStringLiteral("Rejeição: Não informado o grupo de ICMS para a UF de destino [nItem:1]"));
    const QList<edoc::regras::TRejeicao> v = ConfereNFe(Venda({{"VNF_W16", "700.01"}}));
    ASSERT_EQ(v.size(), 1);
    EXPECT_EQ(v.first().detalhe, QStringLiteral("vNF 700.01, partes 700.00"));
}

// The local service: a send of the sale is authorised; bent, it is rejected with the rule's
// code and text, also when the next answer was to be a denial.
TEST(RegrasNFeServicoLocal, DocumentBreakingARuleIsRejectedWithItsCode)
{
    using edoc::local::TDesfecho;
    edoc::local::TServicoEDocLocal servico;
    const auto envia = [&](const QStringList &nfe) {
        edoc::local::TRequisicaoEDoc r;
        r.metodo = "POST";
        r.caminho = QStringLiteral("/DizadazAVODoz/nfe/envia");
        r.cabecalhos << qMakePair(QByteArray("Cookie"), QByteArray("DizadazAVODoz=cnpj=11222333000181&grupo=g&usuario=u&senha=s;"));
        r.corpo = "arquivo=" + QUrl::toPercentEncoding((QStringList{QStringLiteral("NumLote=1")} + nfe).join(QStringLiteral("\r\n")));
        servico.Responde(r);
        return servico.Documento(QStringLiteral("43260311222333000181550010000011021100611027"));
    };
    auto d = envia(Venda({}));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->situacao, QStringLiteral("AUTORIZADA"));
    EXPECT_EQ(d->cstat, QStringLiteral("100"));

    d = envia(Venda(kNaoContribuinte));
    EXPECT_EQ(d->situacao, QStringLiteral("REJEITADA"));
    EXPECT_EQ(d->cstat, QStringLiteral("694"));
    EXPECT_EQ(d->motivo, QStringLiteral("Rejeição: Não informado o grupo de ICMS para a UF de destino [nItem:1]"));
    EXPECT_TRUE(d->protocolo.isEmpty());

    servico.DefineDesfecho(TDesfecho::Denegada);
    d = envia(Venda({{"TPAG_YA02", "99"}}));
    EXPECT_EQ(d->situacao, QStringLiteral("REJEITADA"));
    EXPECT_EQ(d->cstat, QStringLiteral("441"));
    EXPECT_EQ(d->motivo, QStringLiteral("Rejeição: Descrição do pagamento obrigatória para meio de pagamento 99-Outros"));
}

}  // namespace
