#include "RegrasNFe.h"

#include "TextoTx2.h"

#include <QHash>
#include <QRegularExpression>

#include <vector>

namespace edoc::regras {

namespace {

// ---- the text ------------------------------------------------------------------------------

using TCampos = edoc::local::TCamposTx2;
using TDocumento = edoc::local::TTextoTx2;

// A decimal field as an integer of 10^-escala units; absent or empty is 0. The texts write a
// point as the decimal separator.
__int128 Valor(const QString &texto, int escala)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    bool negativo = false;
    __int128 v = 0;
    int casas = -1;
    for (const QChar c : t) {
        if (c == QLatin1Char('-')) {
            negativo = true;
        } else if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            casas = 0;
        } else if (c.isDigit()) {
            if (casas >= escala)
                continue;  // beyond the scale asked
            v = v * 10 + c.digitValue();
            if (casas >= 0)
                ++casas;
        }
    }
    for (int i = qMax(casas, 0); i < escala; ++i)
        v *= 10;
    return negativo ? -v : v;
}

__int128 Centavos(const TCampos &c, const char *nome) { return Valor(c.value(QLatin1String(nome)), 2); }

QString Reais(__int128 centavos)
{
    const bool negativo = centavos < 0;
    const qint64 v = static_cast<qint64>(negativo ? -centavos : centavos);
    return (negativo ? QStringLiteral("-") : QString()) + QStringLiteral("%1.%2").arg(v / 100).arg(v % 100, 2, 10, QLatin1Char('0'));
}

QString Digitos(const QString &s)
{
    QString r;
    for (const QChar c : s)
        if (c.isDigit())
            r += c;
    return r;
}

// ---- state registrations (SINTEGRA's check-digit rules) -------------------------------------

// Sum of the digits of `s` (from `de`, `n` of them) times the weights, left to right.
int Soma(const QString &s, int de, const std::vector<int> &pesos)
{
    int soma = 0;
    for (size_t i = 0; i < pesos.size(); ++i)
        soma += s.at(de + int(i)).digitValue() * pesos[i];
    return soma;
}

// The usual modulus-11 digit: 11 minus the remainder, 0 where that gives 10 or 11.
int Modulo11(int soma)
{
    const int d = 11 - soma % 11;
    return d >= 10 ? 0 : d;
}

int Dig(const QString &s, int i) { return s.at(i).digitValue(); }

std::vector<int> Decrescentes(int de, int ate)  // de, de-1, ..., ate
{
    std::vector<int> p;
    for (int i = de; i >= ate; --i)
        p.push_back(i);
    return p;
}

// Nine digits, the last one the modulus-11 digit of the eight before, weights 9 to 2.
bool NoveDigitos(const QString &ie) { return ie.size() == 9 && Modulo11(Soma(ie, 0, Decrescentes(9, 2))) == Dig(ie, 8); }

bool IeAC(const QString &ie)
{
    if (ie.size() != 13 || !ie.startsWith(QLatin1String("01")))
        return false;
    return Modulo11(Soma(ie, 0, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == Dig(ie, 11)
           && Modulo11(Soma(ie, 0, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == Dig(ie, 12);
}

bool IeAP(const QString &ie)
{
    if (ie.size() != 9 || !ie.startsWith(QLatin1String("03")))
        return false;
    const int numero = ie.left(8).toInt();
    int p = 0, d = 0;
    if (numero >= 3000001 && numero <= 3017000) {
        p = 5;
    } else if (numero >= 3017001 && numero <= 3019022) {
        p = 9;
        d = 1;
    }
    int dv = 11 - (p + Soma(ie, 0, Decrescentes(9, 2))) % 11;
    if (dv == 10)
        dv = 0;
    else if (dv == 11)
        dv = d;
    return dv == Dig(ie, 8);
}

bool IeAM(const QString &ie)
{
    if (ie.size() != 9)
        return false;
    const int soma = Soma(ie, 0, Decrescentes(9, 2));
    const int dv = soma < 11 ? 11 - soma : Modulo11(soma);
    return dv == Dig(ie, 8);
}

// Bahia: eight or nine digits, the two last the check digits, the second computed first; modulus
// 10 or 11 by the first digit (the second of a nine-digit registration).
bool IeBA(const QString &ie)
{
    if (ie.size() != 8 && ie.size() != 9)
        return false;
    const int n = ie.size() - 2;  // digits before the check digits
    const int teste = Dig(ie, ie.size() == 8 ? 0 : 1);
    const bool mod10 = QStringLiteral("0123458").contains(QChar(u'0' + teste));
    auto digito = [mod10](int soma) {
        if (mod10) {
            const int r = soma % 10;
            return r == 0 ? 0 : 10 - r;
        }
        const int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    const int segundo = digito(Soma(ie, 0, Decrescentes(n + 1, 2)));
    if (segundo != Dig(ie, n + 1))
        return false;
    const int primeiro = digito(Soma(ie, 0, Decrescentes(n + 2, 3)) + segundo * 2);
    return primeiro == Dig(ie, n);
}

bool IeDF(const QString &ie)
{
    if (ie.size() != 13 || !ie.startsWith(QLatin1String("07")))
        return false;
    return Modulo11(Soma(ie, 0, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == Dig(ie, 11)
           && Modulo11(Soma(ie, 0, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == Dig(ie, 12);
}

bool IeGO(const QString &ie)
{
    if (ie.size() != 9 || !QStringList{"10", "11", "15", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29"}.contains(ie.left(2)))
        return false;
    const int numero = ie.left(8).toInt();
    if (numero == 11094402)
        return Dig(ie, 8) == 0 || Dig(ie, 8) == 1;
    const int r = Soma(ie, 0, Decrescentes(9, 2)) % 11;
    int dv = 11 - r;
    if (r == 0)
        dv = 0;
    else if (r == 1)
        dv = numero >= 10103105 && numero <= 10119997 ? 1 : 0;
    return dv == Dig(ie, 8);
}

bool IeMT(QString ie)
{
    if (ie.size() > 11)
        return false;
    ie = ie.rightJustified(11, QLatin1Char('0'));
    return Modulo11(Soma(ie, 0, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == Dig(ie, 10);
}

bool IeMS(const QString &ie)
{
    if (ie.size() != 9 || (!ie.startsWith(QLatin1String("28")) && !ie.startsWith(QLatin1String("50"))))
        return false;
    const int r = Soma(ie, 0, Decrescentes(9, 2)) % 11;
    const int dv = r == 0 ? 0 : (11 - r > 9 ? 0 : 11 - r);
    return dv == Dig(ie, 8);
}

// Minas Gerais: municipality (3), number (6), order (2), two check digits. The first: a zero put
// after the municipality, the twelve digits times 1, 2, 1, 2, ..., the digits of the products
// added, and the distance to the next multiple of ten; the second: modulus 11 over the twelve
// digits before it, weights 3, 2, 11 down to 2.
bool IeMG(const QString &ie)
{
    if (ie.size() != 13)
        return false;
    const QString base = ie.left(3) + QLatin1Char('0') + ie.mid(3, 8);
    int soma = 0;
    for (int i = 0; i < 12; ++i) {
        const int p = Dig(base, i) * (i % 2 == 0 ? 1 : 2);
        soma += p / 10 + p % 10;
    }
    const int primeiro = (10 - soma % 10) % 10;
    if (primeiro != Dig(ie, 11))
        return false;
    return Modulo11(Soma(ie, 0, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == Dig(ie, 12);
}

bool IePR(const QString &ie)
{
    if (ie.size() != 10)
        return false;
    return Modulo11(Soma(ie, 0, {3, 2, 7, 6, 5, 4, 3, 2})) == Dig(ie, 8)
           && Modulo11(Soma(ie, 0, {4, 3, 2, 7, 6, 5, 4, 3, 2})) == Dig(ie, 9);
}

// Pernambuco: nine digits (e-Fisco) with two modulus-11 digits, or the fourteen of the old
// register (one digit, 11 minus the remainder, less 10 when above 9).
bool IePE(const QString &ie)
{
    if (ie.size() == 9)
        return Modulo11(Soma(ie, 0, Decrescentes(8, 2))) == Dig(ie, 7) && Modulo11(Soma(ie, 0, Decrescentes(9, 2))) == Dig(ie, 8);
    if (ie.size() != 14)
        return false;
    int dv = 11 - Soma(ie, 0, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    if (dv > 9)
        dv -= 10;
    return dv == Dig(ie, 13);
}

bool IeRJ(const QString &ie)
{
    return ie.size() == 8 && Modulo11(Soma(ie, 0, {2, 7, 6, 5, 4, 3, 2})) == Dig(ie, 7);
}

bool IeRN(const QString &ie)
{
    if ((ie.size() != 9 && ie.size() != 10) || !ie.startsWith(QLatin1String("20")))
        return false;
    const int n = ie.size() - 1;
    int dv = (Soma(ie, 0, Decrescentes(n + 1, 2)) * 10) % 11;
    if (dv == 10)
        dv = 0;
    return dv == Dig(ie, n);
}

bool IeRS(const QString &ie)
{
    return ie.size() == 10 && Modulo11(Soma(ie, 0, {2, 9, 8, 7, 6, 5, 4, 3, 2})) == Dig(ie, 9);
}

// Rondônia: fourteen digits (eleven minus the remainder, less 10 from 10 on), or the nine of the
// old register whose digit covers the five after the municipality.
bool IeRO(const QString &ie)
{
    auto digito = [](int soma) {
        const int d = 11 - soma % 11;
        return d >= 10 ? d - 10 : d;
    };
    if (ie.size() == 14)
        return digito(Soma(ie, 0, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == Dig(ie, 13);
    if (ie.size() == 9)
        return digito(Soma(ie, 3, {6, 5, 4, 3, 2})) == Dig(ie, 8);
    return false;
}

bool IeRR(const QString &ie)
{
    if (ie.size() != 9 || !ie.startsWith(QLatin1String("24")))
        return false;
    return Soma(ie, 0, {1, 2, 3, 4, 5, 6, 7, 8}) % 9 == Dig(ie, 8);
}

// São Paulo: twelve digits, the ninth and the twelfth the right-hand digit of the remainder of
// their sums by 11; a rural producer "P" + thirteen digits, the ninth of them its digit.
bool IeSP(const QString &ie)
{
    if (ie.startsWith(QLatin1Char('P'))) {
        const QString n = ie.mid(1);
        return n.size() == 12 && Digitos(n) == n && Soma(n, 0, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10 == Dig(n, 8);
    }
    if (ie.size() != 12)
        return false;
    return Soma(ie, 0, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10 == Dig(ie, 8)
           && Soma(ie, 0, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10 == Dig(ie, 11);
}

// Tocantins: nine digits, or the eleven of the old register whose third and fourth digits (the
// category 01, 02, 03 or 99) stay out of the sum.
bool IeTO(const QString &ie)
{
    if (ie.size() == 9)
        return NoveDigitos(ie);
    if (ie.size() != 11 || !QStringList{"01", "02", "03", "99"}.contains(ie.mid(2, 2)))
        return false;
    return NoveDigitos(ie.left(2) + ie.mid(4));
}

// ---- the rules ------------------------------------------------------------------------------

class TConferencia {
public:
    explicit TConferencia(const TDocumento &d) : m_d(d), c(d.cab) {}

    QList<TRejeicao> rejeicoes;

    void Rejeita(int codigo, const QString &motivo, const QString &detalhe = QString())
    {
        rejeicoes << TRejeicao{codigo, QStringLiteral("Rejeição: ") + motivo, detalhe};
    }
    QString F(const char *nome) const { return c.value(QLatin1String(nome)); }

    void ChaveDeAcesso();
    void Inscricoes();
    void Destino();
    void Cfop();
    void GrupoUFDestino();
    void Totais();
    void ValoresDosItens();
    void Pagamentos();

private:
    const TDocumento &m_d;
    const TCampos &c;
};

// The key (A03, MOC 7.0 section 5, rules of the Id): the literal "NFe" (227), 44 digits whose
// last one is the modulus-11 digit of the others (253), and the concatenation of cUF, the year
// and month of dhEmi, the issuer's CNPJ (CPF padded with zeros), mod, serie, nNF, tpEmis, cNF
// and cDV (502).
void TConferencia::ChaveDeAcesso()
{
    const QString id = F("ID_A03");
    if (!id.startsWith(QLatin1String("NFe"))) {
        Rejeita(227, QStringLiteral("Erro na Chave de Acesso - Campo Id - falta a literal NFe"), id);
        return;
    }
    const QString chave = id.mid(3);
    if (chave.size() != 44 || Digitos(chave) != chave) {
        Rejeita(502, QStringLiteral("Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes"),
                id);
        return;
    }
    if (DigitoChaveAcesso(chave.left(43)) != Dig(chave, 43))
        Rejeita(253, QStringLiteral("Digito Verificador da chave de acesso composta inválida"),
                QStringLiteral("%1: dígito %2").arg(chave).arg(DigitoChaveAcesso(chave.left(43))));
    const QString emissao = F("DHEMI_B09");  // "2026-03-10T08:00:00-03:00"
    const QString aamm = emissao.size() >= 7 ? emissao.mid(2, 2) + emissao.mid(5, 2) : QString();
    const QString emitente = Digitos(F("CNPJ_C02").isEmpty() ? F("CPF_C02A") : F("CNPJ_C02"));
    struct TParte {
        const char *nome;
        int tamanho;
        QString valor;
    };
    const TParte partes[] = {{"cUF", 2, F("CUF_B02").rightJustified(2, QLatin1Char('0'))},
                             {"AAMM", 4, aamm},
                             {"CNPJ", 14, emitente.rightJustified(14, QLatin1Char('0'))},
                             {"mod", 2, F("MOD_B06").rightJustified(2, QLatin1Char('0'))},
                             {"serie", 3, F("SERIE_B07").rightJustified(3, QLatin1Char('0'))},
                             {"nNF", 9, F("NNF_B08").rightJustified(9, QLatin1Char('0'))},
                             {"tpEmis", 1, F("TPEMIS_B22")},
                             {"cNF", 8, F("CNF_B03").rightJustified(8, QLatin1Char('0'))},
                             {"cDV", 1, F("CDV_B23")}};
    QStringList diferentes;
    int posicao = 0;
    for (const TParte &p : partes) {
        if (chave.mid(posicao, p.tamanho) != p.valor)
            diferentes << QStringLiteral("%1 %2 na chave, %3 no documento").arg(QLatin1String(p.nome), chave.mid(posicao, p.tamanho), p.valor);
        posicao += p.tamanho;
    }
    if (!diferentes.isEmpty())
        Rejeita(502, QStringLiteral("Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes"),
                diferentes.join(QStringLiteral("; ")));
}

// The registrations (C17, E17; MOC 7.0): the issuer's is required (229) and valid by its state's
// rule (209); the recipient's valid (210), present for a payer (indIEDest 1, 232) and absent for
// one exempt of registration (indIEDest 2, 791).
void TConferencia::Inscricoes()
{
    const QString emitente = F("IE_C17");
    if (emitente.isEmpty())
        Rejeita(229, QStringLiteral("IE do emitente não informada"));
    else if (!InscricaoEstadualValida(F("UF_C12"), emitente))
        Rejeita(209, QStringLiteral("IE do emitente inválida"), QStringLiteral("%1 (%2)").arg(emitente, F("UF_C12")));
    const QString destinatario = F("IE_E17");
    const QString indicador = F("INDIEDEST_E16A");
    if (!destinatario.isEmpty() && !InscricaoEstadualValida(F("UF_E12"), destinatario))
        Rejeita(210, QStringLiteral("IE do destinatário inválida"), QStringLiteral("%1 (%2)").arg(destinatario, F("UF_E12")));
    if (indicador == QLatin1String("1") && destinatario.isEmpty())
        Rejeita(232, QStringLiteral("IE do destinatário não informada"));
    if (indicador == QLatin1String("2") && !destinatario.isEmpty())
        Rejeita(791, QStringLiteral("NF-e com indicação de destinatário isento de IE, com a informação da IE do destinatário"));
}

// The destination (B11a, E16a; MOC 7.0 and NT 2015.003): idDest against the states of issuer
// and recipient (727, 771, 772, 773), and an outgoing operation with a non-payer is one with a
// final consumer (696; not for operations abroad).
void TConferencia::Destino()
{
    const QString idDest = F("IDDEST_B11A");
    const QString ufDest = F("UF_E12");
    const QString ufEmit = F("UF_C12");
    if (!ufDest.isEmpty()) {
        if (idDest == QLatin1String("1") && ufDest != ufEmit)
            Rejeita(773, QStringLiteral("Operação Interna e UF de destino difere da UF do emitente"), ufEmit + QLatin1Char('/') + ufDest);
        else if (idDest == QLatin1String("2") && ufDest == QLatin1String("EX"))
            Rejeita(771, QStringLiteral("Operação Interestadual e UF de destino com EX"));
        else if (idDest == QLatin1String("2") && ufDest == ufEmit)
            Rejeita(772, QStringLiteral("Operação Interestadual e UF de destino igual à UF do emitente"), ufDest);
        else if (idDest == QLatin1String("3") && ufDest != QLatin1String("EX"))
            Rejeita(727, QStringLiteral("Operação com Exterior e UF diferente de EX"), ufDest);
    }
    if (F("TPNF_B11") == QLatin1String("1") && F("INDIEDEST_E16A") == QLatin1String("9") && F("INDFINAL_B25A") == QLatin1String("0")
        && idDest != QLatin1String("3"))
        Rejeita(696, QStringLiteral("Operação com não contribuinte deve indicar operação com consumidor final"));
}

// Each item's CFOP (I08; MOC 7.0 and NT 2013.005): its first digit says the direction (1-3
// entries, 5-7 exits: 518, 519) and the destination (1/5 within the state, 2/6 another state,
// 3/7 abroad), which agrees with idDest (731, 732, 733) and with the states (520, 521, 522, 523).
void TConferencia::Cfop()
{
    const bool saida = F("TPNF_B11") == QLatin1String("1");
    const QString idDest = F("IDDEST_B11A");
    const QString ufDest = F("UF_E12");
    const bool mesmaUF = ufDest == F("UF_C12");
    for (size_t i = 0; i < m_d.itens.size(); ++i) {
        const QString cfop = m_d.itens[i].value(QStringLiteral("CFOP_I08"));
        if (cfop.isEmpty())
            continue;
        const QString item = QStringLiteral("[nItem:%1] CFOP %2").arg(i + 1).arg(cfop);
        const QChar d = cfop.at(0);
        if (saida && QStringLiteral("123").contains(d))
            Rejeita(518, QStringLiteral("CFOP de entrada para NF-e de saída"), item);
        if (!saida && QStringLiteral("567").contains(d))
            Rejeita(519, QStringLiteral("CFOP de saída para NF-e de entrada"), item);
        const bool exterior = d == QLatin1Char('3') || d == QLatin1Char('7');
        const bool interestadual = d == QLatin1Char('2') || d == QLatin1Char('6');
        const bool interna = d == QLatin1Char('1') || d == QLatin1Char('5');
        if (exterior && idDest != QLatin1String("3"))
            Rejeita(731, QStringLiteral("CFOP de operação com Exterior e idDest <> 3"), item);
        if (interestadual && idDest != QLatin1String("2"))
            Rejeita(732, QStringLiteral("CFOP de operação interestadual e idDest <> 2"), item);
        if (interna && idDest != QLatin1String("1"))
            Rejeita(733, QStringLiteral("CFOP de operação interna e idDest <> 1"), item);
        if (ufDest.isEmpty())
            continue;
        if (exterior && ufDest != QLatin1String("EX"))
            Rejeita(520, QStringLiteral("CFOP de Operação com Exterior e UF destinatário difere de EX"), item);
        if (interna && !mesmaUF && F("INDIEDEST_E16A") == QLatin1String("1"))
            Rejeita(saida ? 521 : 522,
                    saida ? QStringLiteral("CFOP de Operação Estadual e UF do emitente difere da UF do destinatário para destinatário "
                                           "contribuinte do ICMS.")
                          : QStringLiteral("CFOP de Operação Estadual e UF emitente difere da UF remetente para remetente contribuinte "
                                           "do ICMS."),
                    item);
        if (interestadual && mesmaUF)
            Rejeita(523, QStringLiteral("CFOP não é de Operação Estadual e UF emitente igual a UF destinatário."), item);
    }
}

// The destination state's ICMS (group NA, EC 87/2015, NT 2015.003): an interstate sale to a
// final consumer who pays no ICMS carries the group on each taxed item (rule NA01-20, 694), and
// no other operation carries it (rule NA01-10, 695). Out of NA01-20, as the note lists them:
// entry documents, complementary and adjustment documents, issuers of the Simples Nacional, items
// of services (ISSQN), exempt, immune and untaxed items (CST 40, 41, 50), CFOP 6.552, 6.922 and
// 6.929, and a delivery in the issuer's own state.
void TConferencia::GrupoUFDestino()
{
    const bool devido = F("IDDEST_B11A") == QLatin1String("2") && F("INDFINAL_B25A") == QLatin1String("1")
                        && F("INDIEDEST_E16A") == QLatin1String("9");
    const bool exigido = devido && F("TPNF_B11") == QLatin1String("1") && F("FINNFE_B25") != QLatin1String("2")
                         && F("FINNFE_B25") != QLatin1String("3") && F("CRT_C21") != QLatin1String("1")
                         && (F("UF_G09").isEmpty() || F("UF_G09") != F("UF_C12"));
    for (size_t i = 0; i < m_d.itens.size(); ++i) {
        const TCampos &it = m_d.itens[i];
        const bool temGrupo = it.contains(QStringLiteral("VBCUFDEST_NA03"));
        if (temGrupo && (F("IDDEST_B11A") != QLatin1String("2") || F("INDFINAL_B25A") != QLatin1String("1"))) {
            Rejeita(695, QStringLiteral("Informado indevidamente o grupo de ICMS para a UF de destino [nItem:%1]").arg(i + 1));
            continue;
        }
        if (!exigido || temGrupo)
            continue;
        bool servico = false;
        for (auto c = it.cbegin(); c != it.cend(); ++c)
            servico = servico || c.key().endsWith(QLatin1String("_U02"));  // vBC of the ISSQN group
        const QString cst = it.value(QStringLiteral("CST_N12"));
        const QString cfop = it.value(QStringLiteral("CFOP_I08"));
        if (servico || QStringList{"40", "41", "50"}.contains(cst) || QStringList{"6552", "6922", "6929"}.contains(cfop))
            continue;
        Rejeita(694, QStringLiteral("Não informado o grupo de ICMS para a UF de destino [nItem:%1]").arg(i + 1),
                QStringLiteral("idDest 2, indFinal 1, indIEDest 9, CST %1, CFOP %2").arg(cst, cfop));
    }
}

// The totals (group W; MOC 7.0): each the sum of its items' values (531-538, 564, 601-604, 795,
// 798-800; vProd of the items that compose the total, PIS and COFINS of the items without ISSQN),
// and vNF the sum of its parts (W16-10, 610).
void TConferencia::Totais()
{
    struct TTotal {
        int codigo;
        const char *motivo;
        const char *total;
        QStringList campos;  // the item's fields added up
    };
    const std::vector<TTotal> totais = {
        {531, "Total da BC ICMS difere do somatório dos itens", "VBC_W03", {"VBC_N15"}},
        {532, "Total do ICMS difere do somatório dos itens", "VICMS_W04", {"VICMS_N17"}},
        {795, "Total do ICMS desonerado difere do somatório dos itens", "VICMSDESON_W04A", {"VICMSDESON_N28A", "VICMSDESON_N27A"}},
        {533, "Total da BC ICMS-ST difere do somatório dos itens", "VBCST_W05", {"VBCST_N21"}},
        {534, "Total do ICMS-ST difere do somatório dos itens", "VST_W06", {"VICMSST_N23"}},
        {564, "Total do Produto / Serviço difere do somatório dos itens", "VPROD_W07", {"VPROD_I11"}},
        {535, "Total do Frete difere do somatório dos itens", "VFRETE_W08", {"VFRETE_I15"}},
        {536, "Total do Seguro difere do somatório dos itens", "VSEG_W09", {"VSEG_I16"}},
        {537, "Total do Desconto difere do somatório dos itens", "VDESC_W10", {"VDESC_I17"}},
        {601, "Total do II difere do somatório dos itens", "VII_W11", {"VII_P04"}},
        {538, "Total do IPI difere do somatório dos itens", "VIPI_W12", {"VIPI_O14"}},
        {602, "Total do PIS difere do somatório dos itens sujeitos ao ICMS", "VPIS_W13", {"VPIS_Q09"}},
        {603, "Total do COFINS difere do somatório dos itens sujeitos ao ICMS", "VCOFINS_W14", {"VCOFINS_S11"}},
        {604, "Total do vOutro difere do somatório dos itens", "VOUTRO_W15", {"VOUTRO_I17A"}},
        {798, "Valor total do ICMS relativo Fundo de Combate à Pobreza (FCP) da UF de destino difere do somatório do valor dos itens",
         "VFCPUFDEST_W04C", {"VFCPUFDEST_NA13"}},
        {799, "Valor total do ICMS Interestadual da UF de destino difere do somatório dos itens", "VICMSUFDEST_W04E",
         {"VICMSUFDEST_NA15"}},
        {800, "Valor total do ICMS Interestadual da UF do remetente difere do somatório dos itens", "VICMSUFREMET_W04G",
         {"VICMSUFREMET_NA17"}},
    };
    for (const TTotal &t : totais) {
        __int128 soma = 0;
        for (const TCampos &it : m_d.itens) {
            bool servico = false;
            for (auto c = it.cbegin(); c != it.cend(); ++c)
                servico = servico || c.key().endsWith(QLatin1String("_U02"));
            if (t.codigo == 564 && it.value(QStringLiteral("INDTOT_I17B"), QStringLiteral("1")) != QLatin1String("1"))
                continue;
            if ((t.codigo == 602 || t.codigo == 603) && servico)
                continue;
            for (const QString &campo : t.campos)
                soma += Valor(it.value(campo), 2);
        }
        const __int128 total = Centavos(c, t.total);
        if (total != soma)
            Rejeita(t.codigo, QString::fromUtf8(t.motivo),
                    QStringLiteral("%1 %2, itens %3").arg(QLatin1String(t.total), Reais(total), Reais(soma)));
    }
    // vNF = vProd - vDesc - vICMSDeson + vST + vFCPST + vFrete + vSeg + vOutro + vII + vIPI
    //       + vIPIDevol + vServ (W16-10).
    const __int128 partes = Centavos(c, "VPROD_W07") - Centavos(c, "VDESC_W10") - Centavos(c, "VICMSDESON_W04A")
                            + Centavos(c, "VST_W06") + Centavos(c, "VFCPST_W06A") + Centavos(c, "VFRETE_W08")
                            + Centavos(c, "VSEG_W09") + Centavos(c, "VOUTRO_W15") + Centavos(c, "VII_W11")
                            + Centavos(c, "VIPI_W12") + Centavos(c, "VIPIDEVOL_W12A") + Centavos(c, "VSERV_W18");
    if (Centavos(c, "VNF_W16") != partes)
        Rejeita(610, QStringLiteral("Total da NF difere do somatório dos Valores compõe o valor Total da NF."),
                QStringLiteral("vNF %1, partes %2").arg(Reais(Centavos(c, "VNF_W16")), Reais(partes)));
}

// Each item's value is its quantity times its unit value, within a cent (I11-10 and I11-20; 629
// for the commercial unit, 630 for the taxable one).
void TConferencia::ValoresDosItens()
{
    for (size_t i = 0; i < m_d.itens.size(); ++i) {
        const TCampos &it = m_d.itens[i];
        const __int128 vProd = Valor(it.value(QStringLiteral("VPROD_I11")), 2) * __int128(1000000000000LL);  // 10^-14 units
        const struct {
            int codigo;
            const char *quantidade, *unitario, *motivo;
        } regras[] = {{629, "QCOM_I10", "VUNCOM_I10A",
                       "Valor do Produto difere do produto Valor Unitário de Comercialização e Quantidade Comercial"},
                      {630, "QTRIB_I14", "VUNTRIB_I14A",
                       "Valor do Produto difere do produto Valor Unitário de Tributação e Quantidade Tributável"}};
        for (const auto &r : regras) {
            if (!it.contains(QLatin1String(r.quantidade)) || !it.contains(QLatin1String(r.unitario)))
                continue;
            const __int128 produto = Valor(it.value(QLatin1String(r.quantidade)), 4) * Valor(it.value(QLatin1String(r.unitario)), 10);
            const __int128 diferenca = produto > vProd ? produto - vProd : vProd - produto;
            if (diferenca > __int128(1000000000000LL))  // one cent
                Rejeita(r.codigo, QStringLiteral("%1 [nItem:%2]").arg(QString::fromUtf8(r.motivo)).arg(i + 1),
                        QStringLiteral("%1 x %2, vProd %3")
                            .arg(it.value(QLatin1String(r.quantidade)), it.value(QLatin1String(r.unitario)),
                                 it.value(QStringLiteral("VPROD_I11"))));
        }
    }
}

// The payment means 99 "Outros" comes with its description (NT 2020.006, rule YA02a-10, 441).
void TConferencia::Pagamentos()
{
    for (const TCampos &p : m_d.pagamentos)
        if (p.value(QStringLiteral("TPAG_YA02")) == QLatin1String("99") && p.value(QStringLiteral("XPAG_YA02A")).isEmpty())
            Rejeita(441, QStringLiteral("Descrição do pagamento obrigatória para meio de pagamento 99-Outros"));
}

}  // namespace

int DigitoChaveAcesso(const QString &chave43)
{
    if (chave43.size() != 43 || Digitos(chave43) != chave43)
        return -1;
    int soma = 0, peso = 2;
    for (int i = 42; i >= 0; --i) {
        soma += Dig(chave43, i) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

bool InscricaoEstadualValida(const QString &uf, const QString &inscricao)
{
    const QString u = uf.trimmed().toUpper();
    QString ie = inscricao.trimmed().toUpper();
    ie.remove(QRegularExpression(QStringLiteral("[.\\-/ ]")));
    const bool produtorSP = u == QLatin1String("SP") && ie.startsWith(QLatin1Char('P'));
    if (ie.isEmpty() || (!produtorSP && Digitos(ie) != ie))
        return false;
    if (u == QLatin1String("AC"))
        return IeAC(ie);
    if (u == QLatin1String("AL"))
        return ie.startsWith(QLatin1String("24")) && NoveDigitos(ie);
    if (u == QLatin1String("AP"))
        return IeAP(ie);
    if (u == QLatin1String("AM"))
        return IeAM(ie);
    if (u == QLatin1String("BA"))
        return IeBA(ie);
    if (u == QLatin1String("CE") || u == QLatin1String("ES") || u == QLatin1String("PB") || u == QLatin1String("PI")
        || u == QLatin1String("SC") || u == QLatin1String("SE"))
        return NoveDigitos(ie);
    if (u == QLatin1String("DF"))
        return IeDF(ie);
    if (u == QLatin1String("GO"))
        return IeGO(ie);
    if (u == QLatin1String("MA"))
        return ie.startsWith(QLatin1String("12")) && NoveDigitos(ie);
    if (u == QLatin1String("MT"))
        return IeMT(ie);
    if (u == QLatin1String("MS"))
        return IeMS(ie);
    if (u == QLatin1String("MG"))
        return IeMG(ie);
    if (u == QLatin1String("PA"))
        return ie.startsWith(QLatin1String("15")) && NoveDigitos(ie);
    if (u == QLatin1String("PR"))
        return IePR(ie);
    if (u == QLatin1String("PE"))
        return IePE(ie);
    if (u == QLatin1String("RJ"))
        return IeRJ(ie);
    if (u == QLatin1String("RN"))
        return IeRN(ie);
    if (u == QLatin1String("RS"))
        return IeRS(ie);
    if (u == QLatin1String("RO"))
        return IeRO(ie);
    if (u == QLatin1String("RR"))
        return IeRR(ie);
    if (u == QLatin1String("SP"))
        return IeSP(ie);
    if (u == QLatin1String("TO"))
        return IeTO(ie);
    return false;
}

QList<TRejeicao> ConfereNFe(const QStringList &linhas)
{
    const TDocumento d = edoc::local::LeTextoTx2(linhas);
    if (d.cab.value(QStringLiteral("MOD_B06"), QStringLiteral("55")) != QLatin1String("55")
        || d.cab.value(QStringLiteral("VERSAO_A02")) != QLatin1String("4.00"))
        return {};
    TConferencia c(d);
    c.ChaveDeAcesso();
    c.Inscricoes();
    c.Destino();
    c.Cfop();
    c.GrupoUFDestino();
    c.ValoresDosItens();
    c.Totais();
    c.Pagamentos();
    return c.rejeicoes;
}

}  // namespace edoc::regras
