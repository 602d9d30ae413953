#include "Bancos.h"

#include <functional>
#include <map>

namespace erp::boleto {

namespace {

// 11 - (S mod 11) with weights 2..pesoMaximo from the right; `seDezOuOnze` stands for 10 and 11.
int digito11(const QString &digitos, int pesoMaximo, int seDezOuOnze)
{
    int d = 11 - SomaPesos(digitos, pesoMaximo) % 11;
    return d >= 10 ? seDezOuOnze : d;
}

QString n(int d) { return QString::number(d); }

QString codigo3(const QString &banco)
{
    return Digitos(banco.trimmed(), 3, QStringLiteral("Código do banco"));
}

// The wallet as typed on the collection account, trimmed. It is made of digits only: a letter is
// never dropped to leave a shorter number, which would print another wallet.
QString carteiraDigitada(const TDadosCobranca &d, const QString &banco3)
{
    const QString c = d.Carteira.trimmed();
    for (QChar ch : c)
        if (!ch.isDigit() || ch.unicode() >= 128)
            throw EBoleto(QStringLiteral("A Carteira \"%1\" da conta de cobrança do banco %2 tem caracteres que não são "
                                         "dígitos: o código de barras leva a carteira só com números. Corrija a "
                                         "Carteira da conta: o boleto não foi gerado.")
                              .arg(c, banco3));
    return c;
}

// How a bank's free field carries the wallet: its width, the one-character codes the bank's
// remittance file gives some wallets, which accounts are sometimes set up with, and, where the
// bank's public rule lists them, its wallets. The boleto carries the wallet such a code stands for
// (Santander: "4" is 102, "5" is 101, "6" is 201, also typed "004", "005", "006"; Fibra and Banco
// Industrial: "D" is 110, "6" is 121, and Banco Industrial's "4" is 110 as well; Daycoval: "6" is
// 121). Bradesco's wallets are two-digit numbers and its manual reads "9" as wallet 09: a shorter
// wallet is padded with zeros there; elsewhere a short code names another wallet (Santander's "5"
// is 101, never 005) or none, and is refused.
struct CarteiraDoBanco {
    int largura;
    std::map<QString, QString> codigos;
    QString nota;        // the codes, as the refusal names them
    bool letraPorCodigo;  // the bank's codes include letters: any other text is refused by its size
    bool completaComZeros = false;  // a shorter number is the wallet padded with zeros
    QStringList carteiras = {};     // the bank's wallets; empty: any number of the width
    // A number written with leading zeros is a shorter code, never a wallet of the width: it is
    // the wallet its code stands for, or refused ("07" is the code 7, not a wallet 07).
    bool zeroEsquerdaEhCodigo = false;
};

// Only a bank whose own documents list its wallets has its list here: Santander (its collection
// manual's 101, 102 and 201, with the remittance codes "4", "5" and "6" of its CNAB layout).
// Banco do Brasil's boleto manual ("Especificações Técnicas para Confecção de Boleto") gives the
// wallet as the two-digit field at the end of the free field, the wallet of the account's
// agreement, without a closed list (wallets such as 13 are in use beside 11, 12, 15 to 18, 31 and
// 51): its width is checked. Its CNAB 240 layout's
// one-digit wallet codes are kinds of collection: 7 is wallet 17 ("Cobrança Direta Especial"), 1
// to 4 each stand for more than one wallet (11 or 12, 11, 17 or 31, 11, 17 or 51) and are refused,
// in any spelling. Bradesco's boleto manual gives the wallet as a two-digit field of the free
// field, the wallet the bank assigned to the account (25, "Sem Registro - Emissão na Internet", as
// any other): only its width is checked there, as for Itaú (three digits) and Sicoob (one).
const CarteiraDoBanco *carteiraDoBanco(const QString &banco3)
{
    static const CarteiraDoBanco bradesco{2, {}, {}, false, true};
    static const std::map<QString, CarteiraDoBanco> m = {
        {QStringLiteral("001"), {2, {{QStringLiteral("7"), QStringLiteral("17")}},
                                 QStringLiteral(" (o código de remessa \"7\" vale a carteira 17; os códigos 1 a 4 são "
                                                "modalidades de cobrança, não carteiras)"),
                                 false, false, {}, true}},
        {QStringLiteral("033"), {3, {{QStringLiteral("4"), QStringLiteral("102")}, {QStringLiteral("5"), QStringLiteral("101")},
                                     {QStringLiteral("6"), QStringLiteral("201")}},
                                 QStringLiteral(" (os códigos de remessa \"4\", \"5\" e \"6\" valem as carteiras 102, 101 e 201)"),
                                 false, false, {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("201")}}},
        {QStringLiteral("107"), bradesco},
        {QStringLiteral("237"), bradesco},
        {QStringLiteral("741"), bradesco},
        {QStringLiteral("341"), {3, {}, {}, false}},
        {QStringLiteral("756"), {1, {}, {}, false}},
        {QStringLiteral("224"), {3, {{QStringLiteral("D"), QStringLiteral("110")}, {QStringLiteral("6"), QStringLiteral("121")}},
                                 QStringLiteral(" (os códigos de remessa \"D\" e \"6\" valem as carteiras 110 e 121)"), true}},
        {QStringLiteral("604"), {3, {{QStringLiteral("D"), QStringLiteral("110")}, {QStringLiteral("4"), QStringLiteral("110")},
                                     {QStringLiteral("6"), QStringLiteral("121")}},
                                 QStringLiteral(" (os códigos de remessa \"D\" ou \"4\" e \"6\" valem as carteiras 110 e 121)"), true}},
        {QStringLiteral("707"), {3, {{QStringLiteral("6"), QStringLiteral("121")}},
                                 QStringLiteral(" (o código de remessa \"6\" vale a carteira 121)"), true}},
        {QStringLiteral("246"), {3, {}, {}, true}},
        {QStringLiteral("643"), {3, {}, {}, true}},
    };
    const auto it = m.find(banco3);
    return it == m.end() ? nullptr : &it->second;
}

QString digitosPorExtenso(int n)
{
    switch (n) {
    case 1: return QStringLiteral("um dígito");
    case 2: return QStringLiteral("dois dígitos");
    default: return QStringLiteral("três dígitos");
    }
}

// The wallet the bank's free field carries, exactly as wide as the bank's: a remittance code, in
// any spelling of its number ("5", "05", "005"), is read as the wallet it stands for; a shorter
// number is padded where the bank's rule reads it so; an empty wallet, one of another width, or
// one the bank's listed wallets do not hold is refused (printed, it would be a wallet the bank
// does not have).
QString carteira(const TDadosCobranca &d)
{
    const QString banco = codigo3(d.Banco);
    const CarteiraDoBanco *regra = carteiraDoBanco(banco);
    if (!regra)
        return d.Carteira.trimmed();
    const QString typed = d.Carteira.trimmed();
    const QString extenso = digitosPorExtenso(regra->largura);
    if (typed.isEmpty())
        throw EBoleto(QStringLiteral("A Carteira da conta de cobrança do banco %1 não foi informada: o código de barras "
                                     "deste banco leva a carteira com %2%3. Informe a Carteira da conta: o boleto não "
                                     "foi gerado.")
                          .arg(banco, extenso, regra->nota));
    QString c = typed.toUpper();
    const auto codigo = regra->codigos.find(c);
    if (codigo != regra->codigos.end())
        return codigo->second;
    if (!regra->letraPorCodigo)
        carteiraDigitada(d, banco);
    bool digitos = true;
    for (QChar ch : c)
        digitos = digitos && ch.isDigit() && ch.unicode() < 128;
    if (digitos) {
        // A remittance code written with any leading zeros is the same code ("005" and "0005" are
        // Santander's 5, wallet 101; "07" is Banco do Brasil's 7, wallet 17).
        qsizetype zeros = 0;
        while (zeros < c.size() - 1 && c.at(zeros) == QLatin1Char('0'))
            ++zeros;
        const auto alias = regra->codigos.find(c.mid(zeros));
        if (zeros > 0 && alias != regra->codigos.end())
            return alias->second;
        if (zeros > 0 && regra->zeroEsquerdaEhCodigo && c.size() <= regra->largura)
            throw EBoleto(QStringLiteral("A Carteira \"%1\" da conta de cobrança do banco %2 não é uma carteira de boleto: "
                                         "o código de barras deste banco leva a carteira com %3, sem zeros à esquerda%4. "
                                         "Corrija a Carteira da conta: o boleto não foi gerado.")
                              .arg(typed, banco, extenso, regra->nota));
        if (regra->completaComZeros && c.size() < regra->largura)
            c = c.rightJustified(regra->largura, QLatin1Char('0'));
    }
    if (!digitos || c.size() != regra->largura)
        throw EBoleto(QStringLiteral("A Carteira \"%1\" da conta de cobrança do banco %2 não é uma carteira de boleto: "
                                     "o código de barras deste banco leva a carteira com %3%4. Corrija a Carteira da "
                                     "conta: o boleto não foi gerado.")
                          .arg(typed, banco, extenso, regra->nota));
    if (!regra->carteiras.isEmpty() && !regra->carteiras.contains(c))
        throw EBoleto(QStringLiteral("A Carteira \"%1\" da conta de cobrança do banco %2 não é uma carteira de boleto: "
                                     "as carteiras deste banco são %3%4. Corrija a Carteira da conta: o boleto não foi "
                                     "gerado.")
                          .arg(typed, banco, regra->carteiras.join(QStringLiteral(", ")), regra->nota));
    return c;
}

struct Regra {
    QString CampoLivre, Digito, NossoNumeroImpresso, AgenciaCodigo, Carteira;
};

QString agenciaConta(const TDadosCobranca &d)
{
    QString t = d.Agencia;
    if (!d.DigitoAgencia.isEmpty())
        t += QLatin1Char('-') + d.DigitoAgencia;
    t += QLatin1Char('/') + d.Conta;
    if (!d.DigitoConta.isEmpty())
        t += QLatin1Char('-') + d.DigitoConta;
    return t;
}

// Banco do Brasil: the layout follows the agreement's length.
Regra bancoDoBrasil(const TDadosCobranca &d)
{
    QString conv;
    for (QChar c : d.Convenio)
        if (c.isDigit())
            conv += c;
    QString seq;
    for (QChar c : d.NossoNumero)
        if (c.isDigit())
            seq += c;
    while (seq.size() > 1 && seq.startsWith(QLatin1Char('0')))
        seq.remove(0, 1);
    const QString cart = carteira(d);
    const QString ag = Digitos(d.Agencia, 4, QStringLiteral("Agência"));
    const QString conta = Digitos(d.Conta, 8, QStringLiteral("Conta"));
    Regra r;
    r.AgenciaCodigo = agenciaConta(d);
    r.Carteira = cart;
    if (conv.size() == 7 || conv.size() == 8) {
        // "000000", then agreement and sequence making the 17-digit our-number, then the wallet.
        const QString nn = conv + Digitos(d.NossoNumero, 17 - conv.size(), QStringLiteral("Nosso número"));
        r.CampoLivre = QStringLiteral("000000") + nn + cart;
        r.NossoNumeroImpresso = nn;
    } else if (conv.size() == 6 && seq.size() > 5) {
        const QString nn = Digitos(d.NossoNumero, 17, QStringLiteral("Nosso número"));
        r.CampoLivre = conv + nn + QStringLiteral("21");
        r.NossoNumeroImpresso = nn;
    } else if (conv.size() == 6 || conv.size() == 4) {
        const QString nn = conv + Digitos(d.NossoNumero, 11 - conv.size(), QStringLiteral("Nosso número"));
        r.Digito = DigitoNossoNumeroBB(nn);
        r.CampoLivre = nn + ag + conta + cart;
        r.NossoNumeroImpresso = nn + QLatin1Char('-') + r.Digito;
    } else {
        throw EBoleto(QStringLiteral("Convênio do Banco do Brasil deve ter 4, 6, 7 ou 8 dígitos: \"%1\"").arg(d.Convenio));
    }
    return r;
}

// Banestes: the "chave ASBACE" closes the free field with a modulo-10 and a modulo-11 digit.
Regra banestes(const TDadosCobranca &d)
{
    const QString nn = Digitos(d.NossoNumero, 8, QStringLiteral("Nosso número"));
    const QString conta = Digitos(d.Conta + d.DigitoConta, 11, QStringLiteral("Conta"));
    const QString tipo = d.Carteira.trimmed().size() == 1 ? carteiraDigitada(d, QStringLiteral("021"))
                                                 : QString(d.CobrancaRegistrada ? QStringLiteral("4") : QStringLiteral("2"));
    const QString base = nn + conta + tipo + QStringLiteral("021");
    int d1 = Modulo10(base);
    int resto = 0;
    for (;;) {
        resto = SomaPesos(base + n(d1), 7) % 11;
        if (resto != 1)
            break;
        d1 = (d1 + 1) % 10;
    }
    const int d2 = resto == 0 ? 0 : 11 - resto;
    Regra r;
    r.CampoLivre = base + n(d1) + n(d2);
    r.Digito = DigitoNossoNumeroBanestes(nn);
    r.NossoNumeroImpresso = nn + QLatin1Char('-') + r.Digito;
    r.AgenciaCodigo = agenciaConta(d);
    return r;
}

Regra santander(const TDadosCobranca &d)
{
    const QString ced = Digitos(d.CodigoCedente, 7, QStringLiteral("Código do beneficiário"));
    const QString nn = Digitos(d.NossoNumero, 12, QStringLiteral("Nosso número"));
    Regra r;
    r.Digito = DigitoNossoNumeroSantander(nn);
    r.Carteira = carteira(d);
    r.CampoLivre = QStringLiteral("9") + ced + nn + r.Digito + QStringLiteral("0") + r.Carteira;
    r.NossoNumeroImpresso = nn + QLatin1Char('-') + r.Digito;
    r.AgenciaCodigo = d.Agencia + QLatin1Char('/') + ced;
    return r;
}

// Caixa (SIGCB): our-number of 17 digits, modality (1 registered, 2 not) and "4" (issued by
// the beneficiary) first.
Regra caixa(const TDadosCobranca &d)
{
    const QString ced = Digitos(d.CodigoCedente, 6, QStringLiteral("Código do beneficiário"));
    QString nn = Digitos(d.NossoNumero, 17, QStringLiteral("Nosso número"));
    if (nn.left(2) == QStringLiteral("00"))
        nn = (d.CobrancaRegistrada ? QStringLiteral("14") : QStringLiteral("24")) + nn.mid(2);
    const QString dvCed = n(digito11(ced, 9, 0));
    const QString base = ced + dvCed + nn.mid(2, 3) + nn.at(0) + nn.mid(5, 3) + nn.at(1) + nn.mid(8, 9);
    Regra r;
    r.CampoLivre = base + n(digito11(base, 9, 0));
    r.Digito = DigitoNossoNumeroCaixa(nn);
    r.NossoNumeroImpresso = nn + QLatin1Char('-') + r.Digito;
    r.AgenciaCodigo = d.Agencia + QLatin1Char('/') + ced + QLatin1Char('-') + dvCed;
    return r;
}

// Bradesco's layout: agency, wallet, our-number, account, "0".
Regra bradesco(const TDadosCobranca &d)
{
    const QString cart = carteira(d);
    const QString nn = Digitos(d.NossoNumero, 11, QStringLiteral("Nosso número"));
    Regra r;
    r.Carteira = cart;
    r.Digito = DigitoNossoNumeroBradesco(cart, nn);
    r.CampoLivre = Digitos(d.Agencia, 4, QStringLiteral("Agência")) + cart + nn +
                   Digitos(d.Conta, 7, QStringLiteral("Conta")) + QStringLiteral("0");
    r.NossoNumeroImpresso = cart + QLatin1Char('/') + nn + QLatin1Char('-') + r.Digito;
    r.AgenciaCodigo = agenciaConta(d);
    return r;
}

// Itaú wallets whose free field carries the document number and the client code the bank
// assigns (12 positions instead of agency and account).
bool carteiraItauComDocumento(const QString &carteira3)
{
    static const QStringList l = {QStringLiteral("106"), QStringLiteral("107"), QStringLiteral("122"),
                                  QStringLiteral("142"), QStringLiteral("143"), QStringLiteral("195"),
                                  QStringLiteral("196"), QStringLiteral("198")};
    return l.contains(carteira3);
}

Regra itau(const TDadosCobranca &d)
{
    const QString cart = carteira(d);
    const QString nn = Digitos(d.NossoNumero, 8, QStringLiteral("Nosso número"));
    const QString ag = Digitos(d.Agencia, 4, QStringLiteral("Agência"));
    const QString conta = Digitos(d.Conta, 5, QStringLiteral("Conta"));
    Regra r;
    r.Carteira = cart;
    r.Digito = DigitoNossoNumeroItau(ag, conta, cart, nn);
    if (carteiraItauComDocumento(cart)) {
        // Wallet, our-number, document number (7), client code (5), their modulo-10 digit, "0".
        QString cliente;
        for (QChar c : d.CodigoCedente)
            if (c.isDigit() && c.unicode() < 128)
                cliente += c;
        if (cliente.isEmpty() || cliente.count(QLatin1Char('0')) == cliente.size())
            throw EBoleto(QStringLiteral("A carteira %1 do Itaú exige o código do cliente dado pelo banco (Código do "
                                         "Cedente da conta), que não foi informado: o boleto não foi gerado.")
                              .arg(cart));
        QString documento;
        for (QChar c : d.NumeroDocumento)
            if (c.isDigit() && c.unicode() < 128)
                documento += c;
        if (documento.size() > 7)
            throw EBoleto(QStringLiteral("A carteira %1 do Itaú leva no código de barras o número do documento com até "
                                         "7 dígitos; o Número do Título \"%2\" tem %3: o boleto não foi gerado.")
                              .arg(cart, d.NumeroDocumento)
                              .arg(documento.size()));
        const QString base = cart + nn + documento.rightJustified(7, QLatin1Char('0')) +
                             Digitos(cliente, 5, QStringLiteral("Código do cliente"));
        r.CampoLivre = base + n(Modulo10(base)) + QStringLiteral("0");
    } else {
        r.CampoLivre = cart + nn + r.Digito + ag + conta + n(Modulo10(ag + conta)) + QStringLiteral("000");
    }
    r.NossoNumeroImpresso = cart + QLatin1Char('/') + nn + QLatin1Char('-') + r.Digito;
    r.AgenciaCodigo = ag + QLatin1Char('/') + conta + QLatin1Char('-') + n(Modulo10(ag + conta));
    return r;
}

// HSBC: registered collection (CSB) and non-registered (CNR, with the Julian due date).
Regra hsbc(const TDadosCobranca &d)
{
    Regra r;
    if (d.CobrancaRegistrada) {
        const QString nn = Digitos(d.NossoNumero, 10, QStringLiteral("Nosso número"));
        r.Digito = n(digito11(nn, 7, 0));
        r.CampoLivre = nn + r.Digito + Digitos(d.Agencia, 4, QStringLiteral("Agência")) +
                       Digitos(d.Conta + d.DigitoConta, 7, QStringLiteral("Conta")) + QStringLiteral("001");
        r.NossoNumeroImpresso = nn + r.Digito;
        r.AgenciaCodigo = agenciaConta(d);
        return r;
    }
    const QString ced = Digitos(d.CodigoCedente, 7, QStringLiteral("Código do beneficiário"));
    const QString nn = Digitos(d.NossoNumero, 13, QStringLiteral("Nosso número"));
    const QString juliano = d.Vencimento.isValid()
        ? QStringLiteral("%1%2").arg(d.Vencimento.dayOfYear(), 3, 10, QLatin1Char('0')).arg(d.Vencimento.year() % 10)
        : QStringLiteral("0000");
    r.CampoLivre = ced + nn + juliano + QStringLiteral("2");
    const QString dv1 = n(digito11(nn, 9, 0));
    const QString tipo = d.Vencimento.isValid() ? QStringLiteral("4") : QStringLiteral("5");
    qint64 soma = (nn + dv1 + tipo).toLongLong() + ced.toLongLong();
    if (d.Vencimento.isValid())
        soma += d.Vencimento.toString(QStringLiteral("ddMMyy")).toLongLong();
    const QString dv2 = n(digito11(QString::number(soma), 9, 0));
    r.Digito = dv1 + tipo + dv2;
    r.NossoNumeroImpresso = nn + r.Digito;
    r.AgenciaCodigo = ced;
    return r;
}

Regra safra(const TDadosCobranca &d)
{
    const QString nn = Digitos(d.NossoNumero, 8, QStringLiteral("Nosso número"));
    Regra r;
    r.Digito = DigitoNossoNumeroSafra(nn);
    r.CampoLivre = QStringLiteral("7") + Digitos(d.Agencia + d.DigitoAgencia, 5, QStringLiteral("Agência")) +
                   Digitos(d.Conta + d.DigitoConta, 9, QStringLiteral("Conta")) + nn + r.Digito +
                   QStringLiteral("2");
    r.NossoNumeroImpresso = nn + QLatin1Char('-') + r.Digito;
    r.AgenciaCodigo = agenciaConta(d);
    return r;
}

// Daycoval wallets whose our-number digit covers wallet and our-number only, not the agency.
bool carteiraDaycovalSemAgencia(const QString &carteira3)
{
    static const QStringList l = {
        QStringLiteral("104"), QStringLiteral("105"), QStringLiteral("112"), QStringLiteral("113"), QStringLiteral("116"),
        QStringLiteral("117"), QStringLiteral("119"), QStringLiteral("126"), QStringLiteral("131"), QStringLiteral("134"),
        QStringLiteral("135"), QStringLiteral("136"), QStringLiteral("145"), QStringLiteral("147"), QStringLiteral("150"),
        QStringLiteral("166"), QStringLiteral("168"), QStringLiteral("212")};
    return l.contains(carteira3);
}

// Daycoval (707), Fibra (224), Banco Industrial (604), ABC Brasil (246) and Pine (643): agency,
// wallet, the operation code the bank gives the account, our-number, and the modulo-10 digit of
// agency, wallet and our-number (of wallet and our-number only for some Daycoval wallets).
Regra agenciaCarteiraOperacao(const TDadosCobranca &d)
{
    const QString ag = Digitos(d.Agencia, 4, QStringLiteral("Agência"));
    const QString banco = codigo3(d.Banco);
    const QString cart = carteira(d);
    const bool convenio = banco == QLatin1String("246") || banco == QLatin1String("643");
    const QString campo = convenio ? QStringLiteral("Convênio Pagamento") : QStringLiteral("Operação");
    const QString op = Digitos(d.Operacao, 7, campo);
    if (op.count(QLatin1Char('0')) == op.size())
        throw EBoleto(QStringLiteral("O banco %1 exige no código de barras o código de operação da conta (%2 nos "
                                     "parâmetros de cobrança), que não foi informado: o boleto não foi gerado.")
                          .arg(banco, campo));
    const QString nn = Digitos(d.NossoNumero, 10, QStringLiteral("Nosso número"));
    const bool semAgencia = banco == QLatin1String("707") && carteiraDaycovalSemAgencia(cart);
    Regra r;
    r.Digito = n(Modulo10((semAgencia ? QString() : ag) + cart + nn));
    r.CampoLivre = ag + cart + op + nn + r.Digito;
    r.NossoNumeroImpresso = nn + QLatin1Char('-') + r.Digito;
    r.AgenciaCodigo = agenciaConta(d);
    r.Carteira = cart;
    return r;
}

Regra sicoob(const TDadosCobranca &d)
{
    const QString coop = Digitos(d.Agencia, 4, QStringLiteral("Cooperativa"));
    const QString cliente = Digitos(d.CodigoCedente + d.DigitoCedente, 7, QStringLiteral("Código do cliente"));
    const QString nn = Digitos(d.NossoNumero, 7, QStringLiteral("Nosso número"));
    const QString modalidade = Digitos(d.Convenio.isEmpty() ? QStringLiteral("01") : d.Convenio, 2, QStringLiteral("Modalidade"));
    Regra r;
    r.Digito = DigitoNossoNumeroSicoob(coop, cliente.rightJustified(10, QLatin1Char('0')), nn);
    r.Carteira = carteira(d);
    r.CampoLivre = r.Carteira + coop + modalidade + cliente + nn + r.Digito +
                   QStringLiteral("%1").arg(d.Parcela, 3, 10, QLatin1Char('0'));
    r.NossoNumeroImpresso = nn + QLatin1Char('-') + r.Digito;
    r.AgenciaCodigo = coop + QLatin1Char('/') + cliente;
    return r;
}

const std::map<QString, std::function<Regra(const TDadosCobranca &)>> &regras()
{
    static const std::map<QString, std::function<Regra(const TDadosCobranca &)>> m = {
        {QStringLiteral("001"), bancoDoBrasil}, {QStringLiteral("021"), banestes},
        {QStringLiteral("033"), santander},     {QStringLiteral("104"), caixa},
        {QStringLiteral("107"), bradesco},      {QStringLiteral("741"), bradesco},
        {QStringLiteral("237"), bradesco},      {QStringLiteral("341"), itau},
        {QStringLiteral("399"), hsbc},          {QStringLiteral("422"), safra},
        {QStringLiteral("756"), sicoob},       {QStringLiteral("224"), agenciaCarteiraOperacao},
        {QStringLiteral("246"), agenciaCarteiraOperacao}, {QStringLiteral("643"), agenciaCarteiraOperacao},
        {QStringLiteral("604"), agenciaCarteiraOperacao}, {QStringLiteral("707"), agenciaCarteiraOperacao},
    };
    return m;
}

// The drawn our-number as the bank fields take it: digits only, not all zeros.
void exigeNossoNumero(const QString &nossoNumero)
{
    const QString nn = nossoNumero.trimmed();
    bool digitos = !nn.isEmpty();
    bool zero = true;
    for (QChar c : nn) {
        digitos = digitos && c.isDigit() && c.unicode() < 128;
        zero = zero && c == QLatin1Char('0');
    }
    if (!digitos || zero)
        throw EBoleto(QStringLiteral("Nosso Número em branco ou Inválido (%1)").arg(nossoNumero));
}

}  // namespace

namespace {

// The refusal of the account's wallet as the bank's rule reads it, checked before an our-number
// is drawn: for every bank whose free field carries the wallet, one that is empty, has letters, or
// is not as wide as the bank's and is no remittance code of the bank; Banestes' one-character
// type when it is not a digit. Empty when the wallet serves.
QString motivoCarteira(const QString &banco3, const QString &carteiraConta)
{
    TDadosCobranca d;
    d.Banco = banco3;
    d.Carteira = carteiraConta;
    try {
        if (banco3 == QLatin1String("021")) {
            if (d.Carteira.trimmed().size() == 1)
                carteiraDigitada(d, banco3);
        } else {
            carteira(d);
        }
    } catch (const EBoleto &e) {
        return e.Message();
    }
    return {};
}

}  // namespace

QString MotivoBancoSemRegraBoleto(const QString &banco)
{
    QString b;
    for (QChar c : banco.trimmed())
        if (c.isDigit() && c.unicode() < 128)
            b += c;
    b = b.rightJustified(3, QLatin1Char('0'));
    // China Construction Bank (ex-BicBanco) collects through a correspondent bank: the bar code of
    // its titles is the correspondent's, under the correspondent's code, never under 320.
    if (b == QLatin1String("320"))
        return QStringLiteral("O banco 320 não emite boletos com o próprio código: os boletos de suas cobranças saem "
                              "com o código e as regras do banco correspondente que ele indica. Boletos desta conta "
                              "não são gerados aqui; cadastre a cobrança na conta do banco correspondente ou emita "
                              "os boletos pelo banco.");
    // Banco Rural: the layout of the free field is published, the rule of the our-number's check
    // digit is not, and a wrong digit is a boleto the bank refuses or does not credit.
    if (b == QLatin1String("453"))
        return QStringLiteral("O banco 453 publica o leiaute do campo livre do código de barras, mas não a regra do "
                              "dígito do nosso número: boletos desta conta não são gerados aqui, porque um dígito "
                              "errado faz o banco recusar ou não creditar o pagamento. Peça ao banco a regra do "
                              "dígito ou emita os boletos pelo banco.");
    return {};
}

QString MotivoBancoSemRegraBoleto(const QString &banco, const QString &carteira)
{
    const QString motivo = MotivoBancoSemRegraBoleto(banco);
    if (!motivo.isEmpty())
        return motivo;
    QString b;
    for (QChar c : banco.trimmed())
        if (c.isDigit() && c.unicode() < 128)
            b += c;
    b = b.rightJustified(3, QLatin1Char('0'));
    if (!regras().count(b))
        return {};
    return motivoCarteira(b, carteira);
}

bool NossoNumeroVazio(const QString &nossoNumero)
{
    const QString nn = nossoNumero.trimmed();
    return nn.isEmpty() || nn == QLatin1String(".") || nn == QLatin1String("-");
}

QStringList BancosSuportados()
{
    QStringList l;
    for (const auto &[k, v] : regras())
        l << (k == QStringLiteral("001") ? QStringLiteral("1") : k);
    return l;
}

QString BancoImpresso(const QString &banco)
{
    const QString b = codigo3(banco);
    return (b == QStringLiteral("107") || b == QStringLiteral("741")) ? QStringLiteral("237") : b;
}

TBoletoCalculado CalculaBoleto(const TDadosCobranca &dados)
{
    if (dados.Banco.trimmed().isEmpty())
        throw EBoleto(QStringLiteral("Banco da conta de cobrança não informado"));
    const QString b = codigo3(dados.Banco);
    const QString semRegra = MotivoBancoSemRegraBoleto(b);
    if (!semRegra.isEmpty())
        throw EBoleto(semRegra);
    const auto it = regras().find(b);
    if (it == regras().end())
        throw EBoleto(QStringLiteral("Banco %1 sem regra de boleto").arg(dados.Banco));
    exigeNossoNumero(dados.NossoNumero);
    const Regra r = it->second(dados);
    if (r.CampoLivre.size() != 25)
        throw EBoleto(QStringLiteral("Campo livre do banco %1 com %2 dígitos").arg(b).arg(r.CampoLivre.size()));
    TBoletoCalculado c;
    c.BancoImpresso = BancoImpresso(b);
    c.DigitoBanco = n(digito11(c.BancoImpresso, 9, 0));
    c.CampoLivre = r.CampoLivre;
    c.DigitoNossoNumero = r.Digito;
    c.NossoNumeroImpresso = r.NossoNumeroImpresso;
    c.AgenciaCodigoCedente = r.AgenciaCodigo;
    c.Carteira = r.Carteira;
    c.CodigoBarras = MontaCodigoBarras(c.BancoImpresso, FatorVencimento(dados.Vencimento),
                                       dados.ValorCentavos, r.CampoLivre);
    c.LinhaDigitavel = LinhaDigitavel(c.CodigoBarras);
    return c;
}

QString DigitoNossoNumeroBradesco(const QString &carteira2, const QString &nossoNumero11)
{
    const int resto = SomaPesos(carteira2 + nossoNumero11, 7) % 11;
    if (resto == 0)
        return QStringLiteral("0");
    if (resto == 1)
        return QStringLiteral("P");
    return n(11 - resto);
}

QString DigitoNossoNumeroBB(const QString &nossoNumero)
{
    // Weights 9, 8, ..., 2 from the right; the remainder is the digit, 10 printed as "X".
    int soma = 0;
    int peso = 9;
    for (qsizetype i = nossoNumero.size() - 1; i >= 0; --i) {
        soma += nossoNumero.at(i).digitValue() * peso;
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int resto = soma % 11;
    return resto == 10 ? QStringLiteral("X") : n(resto);
}

QString DigitoNossoNumeroSantander(const QString &nossoNumero12)
{
    const int resto = SomaPesos(nossoNumero12, 9) % 11;
    return resto < 2 ? QStringLiteral("0") : n(11 - resto);
}

QString DigitoNossoNumeroSafra(const QString &nossoNumero8)
{
    // Remainder 0 gives 1 and remainder 1 gives 0.
    const int resto = SomaPesos(nossoNumero8, 9) % 11;
    if (resto == 0)
        return QStringLiteral("1");
    if (resto == 1)
        return QStringLiteral("0");
    return n(11 - resto);
}

QString DigitoNossoNumeroBanestes(const QString &nossoNumero8)
{
    // Two modulo-11 digits, weights 2 to 9: the second over the our-number and the first digit.
    const int d1 = digito11(nossoNumero8, 9, 0);
    return n(d1) + n(digito11(nossoNumero8 + n(d1), 9, 0));
}

QString DigitoNossoNumeroCaixa(const QString &nossoNumero17)
{
    return n(digito11(nossoNumero17, 9, 0));
}

QString DigitoNossoNumeroItau(const QString &agencia4, const QString &conta5, const QString &carteira3,
                              const QString &nossoNumero8)
{
    static const QStringList soCarteira = {QStringLiteral("126"), QStringLiteral("131"), QStringLiteral("146"),
                                          QStringLiteral("150"), QStringLiteral("168")};
    if (soCarteira.contains(carteira3))
        return n(Modulo10(carteira3 + nossoNumero8));
    return n(Modulo10(agencia4 + conta5 + carteira3 + nossoNumero8));
}

QString DigitoNossoNumeroSicoob(const QString &cooperativa4, const QString &cliente10, const QString &nossoNumero7)
{
    static const int pesos[4] = {3, 1, 9, 7};
    const QString s = cooperativa4 + cliente10 + nossoNumero7;
    int soma = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        soma += s.at(i).digitValue() * pesos[i % 4];
    const int resto = soma % 11;
    return resto < 2 ? QStringLiteral("0") : n(11 - resto);
}

}  // namespace erp::boleto
