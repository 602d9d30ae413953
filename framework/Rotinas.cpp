/*
 * A set of independent text, number, date, check-digit and encoding routines that return new
 * values and leave their arguments unchanged. Character clean-up runs through one shared mapper
 * with two tables, each built on first use. The check-digit routines walk the digits with weights
 * and reduce the sum modulo 10 or 11, but they differ in what they do with a character that is not
 * a digit: most raise EConvertError, while CalculaDigitoModulo passes over it.
 */
#include "Rotinas.h"

#include <QCryptographicHash>
#include <QHash>

#include <cmath>

#include "Exceptions.h"
#include "Format.h"
#include "Math.h"
#include "Strings.h"
#include "Variants.h"

namespace {

const QChar Blank = QLatin1Char(' ');

// Value of a character that the routine reads as a digit; anything else is a conversion error,
// as reading it as a number would be.
int Digito(QChar c, const QString &texto)
{
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(texto));
    return c.unicode() - '0';
}

QString Preenche(QChar c, int quantidade)
{
    // A zero or negative count gives an empty text, so callers can pass width minus length without
    // checking that the text fits.
    return quantidade > 0 ? QString(quantidade, c) : QString();
}

// A one-for-one table of characters: the Latin-1 ones (the accented letters of names included) in
// an array (0: stays), the others hashed.
struct TabelaMapa {
    // Zero doubles as "no mapping", so a character cannot be mapped to U+0000.
    char16_t ascii[256] = {};
    QHash<char16_t, char16_t> outros;
    bool troca(char16_t c, char16_t &para) const
    {
        // The array answers for Latin-1 without hashing; only characters from 256 up pay for the
        // lookup.
        if (c < 256) {
            para = ascii[c];
            return para != 0;
        }
        const auto it = outros.constFind(c);
        if (it == outros.constEnd())
            return false;
        para = it.value();
        return true;
    }
};

// One character in, one character out. The text is copied only from the first character that
// changes: most names and numbers of a bank file have none, and come back as they are.
QString Mapeia(const QString &texto, const TabelaMapa &tabela)
{
    const qsizetype n = texto.size();
    const char16_t *de = reinterpret_cast<const char16_t *>(texto.constData());
    char16_t para = 0;
    qsizetype i = 0;
    // On leaving the loop before the end, para already holds the replacement for position i, and
    // it is written below without a second lookup.
    while (i < n && !tabela.troca(de[i], para))
        ++i;
    if (i == n)
        return texto;
    QString resultado = texto;
    // data() detaches the copy from the buffer it shares with texto; writing without that would
    // change the caller's text too.
    char16_t *d = reinterpret_cast<char16_t *>(resultado.data());
    d[i] = para;
    for (++i; i < n; ++i)
        if (tabela.troca(d[i], para))
            d[i] = para;
    return resultado;
}

void Acrescenta(TabelaMapa &tabela, const char16_t *de, char16_t para)
{
    // The list ends at its terminating zero. A character entered twice keeps the later mapping.
    for (; *de; ++de)
        if (*de < 256)
            tabela.ascii[*de] = para;
        else
            tabela.outros.insert(*de, para);
}

const TabelaMapa &TabelaAcentos()
{
    // Built once, on the first call, and only read afterwards. Capital and small letters have
    // separate entries, so case is kept.
    static const TabelaMapa tabela = [] {
        TabelaMapa t;
        Acrescenta(t, u"ÀÁÂÃÄ", u'A');
        Acrescenta(t, u"Ç", u'C');
        Acrescenta(t, u"ÈÉÊË", u'E');
        Acrescenta(t, u"ÌÍÎÏ", u'I');
        Acrescenta(t, u"Ñ", u'N');
        Acrescenta(t, u"ÒÓÔÕÖ", u'O');
        Acrescenta(t, u"ÙÚÛÜ", u'U');
        Acrescenta(t, u"àáâãä", u'a');
        Acrescenta(t, u"ç", u'c');
        Acrescenta(t, u"èéêë", u'e');
        Acrescenta(t, u"ìíîï", u'i');
        Acrescenta(t, u"ñ", u'n');
        Acrescenta(t, u"òóôõö", u'o');
        Acrescenta(t, u"ùúûü", u'u');
        return t;
    }();
    return tabela;
}

// The dot-matrix printer table. Ü ü ð × š are deliberately absent.
const TabelaMapa &TabelaEspeciais()
{
    // Unlike the accent table, this one also changes plain ASCII, turning both straight quotes
    // into blanks, and has entries above Latin-1 that land in the hash. Each replacement is one
    // character, so text length and column positions hold.
    static const TabelaMapa tabela = [] {
        TabelaMapa t;
        Acrescenta(t, u"\"'\u00A9£¤¬±¶¼½¾¿Þ÷þ\u201D\u2020\u2021", u' ');
        Acrescenta(t, u"ÀÁÂÃÄÅÆ", u'A');
        Acrescenta(t, u"¦ªàáâãäåæ", u'a');
        Acrescenta(t, u"Ç", u'C');
        Acrescenta(t, u"¢ç", u'c');
        Acrescenta(t, u"Ð", u'D');
        Acrescenta(t, u"ÈÉÊË", u'E');
        Acrescenta(t, u"èéêë", u'e');
        Acrescenta(t, u"¡ÌÍÎÏ", u'I');
        Acrescenta(t, u"ìíîï", u'i');
        Acrescenta(t, u"Ñ", u'N');
        Acrescenta(t, u"ñ", u'n');
        Acrescenta(t, u"ÒÓÔÕÖØ", u'O');
        Acrescenta(t, u"§°ºòóôõöø", u'o');
        Acrescenta(t, u"ÙÚÛ", u'U');
        Acrescenta(t, u"µùúû", u'u');
        Acrescenta(t, u"ÝŸ", u'Y');
        Acrescenta(t, u"¥ýÿ", u'y');
        Acrescenta(t, u"ß", u'b');
        Acrescenta(t, u"²", u'2');
        Acrescenta(t, u"³", u'3');
        Acrescenta(t, u"Œ", u'R');
        Acrescenta(t, u"œŠ", u'S');
        Acrescenta(t, u"Ž", u'Z');
        Acrescenta(t, u"ž", u'z');
        Acrescenta(t, u"ƒ", u'f');
        return t;
    }();
    return tabela;
}

// Modulo-10 digit of a field of the typable line (positions inicio..fim, 1-based).
int DigitoCampoLinha(const QString &linha, int inicio, int fim)
{
    int soma = 0;
    int peso = 2;
    for (int i = fim; i >= inicio; --i) {
        // Positions are 1-based and at() is 0-based, hence i - 1.
        int produto = Digito(linha.at(i - 1), linha) * peso;
        if (produto > 9)
            produto = produto / 10 + produto % 10;
        soma += produto;
        peso = peso == 2 ? 1 : 2;
    }
    // The outer modulo turns 10 into 0 when the sum is a multiple of ten; a sum of 27 gives 3.
    return (10 - soma % 10) % 10;
}

}  // namespace

// ---- Padding and trimming -------------------------------------------------------------------------

QString TiraEspacosDireita(const QString &texto)
{
    int fim = texto.size();
    // Only the blank itself is trimmed, so tabs and line breaks stay. Testing fim first keeps at()
    // in range when the text is empty or all blanks.
    while (fim > 0 && texto.at(fim - 1) == Blank)
        --fim;
    return texto.left(fim);
}

QString TiraEspacosEsquerda(const QString &texto)
{
    int inicio = 0;
    while (inicio < texto.size() && texto.at(inicio) == Blank)
        ++inicio;
    return texto.mid(inicio);
}

QString TiraEspacos(const QString &texto)
{
    return TiraEspacosEsquerda(TiraEspacosDireita(texto));
}

QString CompletaEsquerda(const QString &texto, int largura)
{
    return Preenche(Blank, largura - int(texto.size())) + TiraEspacos(texto);
}

QString CompletaDireita(const QString &texto, int largura)
{
    return TiraEspacos(texto) + Preenche(Blank, largura - int(texto.size()));
}

QString ZerosEsquerda(const QString &texto, int largura)
{
    return Preenche(QLatin1Char('0'), largura - int(texto.size())) + TiraEspacos(texto);
}

QString ReplicaCaractere(QChar caractere, int quantidade)
{
    return Preenche(caractere, quantidade);
}

QString ReplicaTexto(const QString &texto, int quantidade)
{
    return quantidade > 0 ? texto.repeated(quantidade) : QString();
}

QString Espacos(int quantidade)
{
    return Preenche(Blank, quantidade);
}

QString SomenteNumeros(const QString &texto)
{
    const auto digito = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    qsizetype i = 0;
    while (i < texto.size() && digito(texto.at(i)))
        ++i;
    if (i == texto.size())
        return texto;  // digits only: the text itself, no copy
    // Allocated at the full length, which the digits cannot exceed, and cut to the number written;
    // the tail is uninitialised until then.
    QString resultado(texto.size(), Qt::Uninitialized);
    QChar *d = resultado.data();
    qsizetype n = 0;
    for (QChar c : texto)
        if (digito(c))
            d[n++] = c;
    resultado.truncate(n);
    return resultado;
}

QString SubstituiCaractere(const QString &texto, QChar antigo, QChar novo)
{
    QString resultado = texto;
    resultado.replace(antigo, novo);
    return resultado;
}

QString ApagaTrecho(const QString &texto, int posicao, int quantidade)
{
    QString resultado = texto;
    // Works on a copy because Delete changes the text it is given.
    Delete(resultado, posicao, quantidade);
    return resultado;
}

// ---- Numbers and dates --------------------------------------------------------------------------

QString FormataNumero15(const QString &texto)
{
    // The digits without the zeros on their left, zero-filled on the left to 15 (a longer number
    // kept whole): counted first, then written into one text.
    const auto digito = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    qsizetype significativos = 0;
    for (QChar c : texto)
        if (digito(c) && (significativos > 0 || c != QLatin1Char('0')))
            ++significativos;
    const qsizetype tamanho = qMax<qsizetype>(15, significativos);
    QString r(tamanho, QLatin1Char('0'));
    // Starts writing where the significant digits fit flush right: "00120-3" has four of them
    // (1203), so eleven zeros stay in front. A text without significant digits remains fifteen
    // zeros.
    QChar *d = r.data() + (tamanho - significativos);
    bool comecou = false;
    for (QChar c : texto)
        if (digito(c) && (comecou || c != QLatin1Char('0'))) {
            comecou = true;
            *d++ = c;
        }
    return r;
}

double ConverteValor(const QString &texto, double padrao)
{
    QString numero = texto;
    // Dots are taken as thousands separators wherever they stand: "1.234,56" goes on as "1234,56".
    numero.remove(QLatin1Char('.'));
    double valor = 0;
    return TryStrToFloat(numero, valor) ? valor : padrao;
}

double Arredonda(double valor, int casas)
{
    const double fator = std::pow(10.0, casas);
    const double produto = valor * fator;
    // Beyond 2^53 a double holds no fraction, so there is nothing left to round.
    if (!std::isfinite(produto) || std::fabs(produto) >= 9007199254740992.0)
        return valor;
    // Scales up, rounds to a whole number and scales back: 1.239 with two places becomes 123.9,
    // then 124, then 1.24.
    return double(Round(produto)) / fator;
}

QVariant NvlVariant(const QVariant &valor, const QVariant &padrao)
{
    return VarIsNull(valor) ? padrao : valor;
}

QString NomeMes(int mes)
{
    static const char16_t *const nomes[] = {
        u"Janeiro", u"Fevereiro", u"Março",    u"Abril",   u"Maio",     u"Junho",
        u"Julho",   u"Agosto",    u"Setembro", u"Outubro", u"Novembro", u"Dezembro"};
    // Months count from 1; a number outside 1 to 12 gives an empty text instead of reading past
    // the table.
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromUtf16(nomes[mes - 1]);
}

TDateTime PrimeiroDiaMes(TDateTime data)
{
    int ano = 0, mes = 0, dia = 0;
    DecodeDate(data, ano, mes, dia);
    // Only year and month are carried over, so the time of day in data is dropped.
    return EncodeDate(ano, mes, 1);
}

TDataHoraDecomposta DecompoeDataHora(TDateTime dataHora)
{
    int ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0, ms = 0;
    DecodeDate(dataHora, ano, mes, dia);
    DecodeTime(dataHora, hora, minuto, segundo, ms);
    TDataHoraDecomposta r;
    r.Ano = quint16(ano);
    r.Mes = quint16(mes);
    r.Dia = quint16(dia);
    r.Hora = quint16(hora);
    r.Minuto = quint16(minuto);
    r.Segundo = quint16(segundo);
    r.Milissegundo = quint16(ms);
    return r;
}

// ---- Character clean-up ---------------------------------------------------------------------------

QString RetiraAcentos(const QString &texto)
{
    return Mapeia(texto, TabelaAcentos());
}

QString RetiraCaracteresEspeciais(const QString &texto)
{
    return Mapeia(texto, TabelaEspeciais());
}

// ---- Check digits ---------------------------------------------------------------------------------

QString CalculaModulo11(const QString &digitos, int pesoMaximo, bool formaResto)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += Digito(digitos.at(i), digitos) * peso;
        // After pesoMaximo the weights start again at 2, counted from the rightmost digit.
        if (++peso > pesoMaximo)
            peso = 2;
    }
    const int resto = soma % 11;
    // With "123" and a maximum of 9 the sum is 6 + 6 + 4 = 16, remainder 5: formaResto returns
    // "5", otherwise the result is "6". The remainder form can be "10", two characters long.
    if (formaResto)
        return QString::number(resto);
    return resto <= 1 ? QStringLiteral("0") : QString::number(11 - resto);
}

int CalculaDigitoModulo(const QString &texto, int modulo)
{
    if (modulo != 10 && modulo != 11)
        return 0;
    int soma = 0;
    int peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        const QChar c = texto.at(i);
        // Separators are skipped without using up a weight, so "12-3" gives the same digit as
        // "123".
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        const int produto = (c.unicode() - '0') * peso;
        if (modulo == 10) {
            // The product is at most 18, so adding its two digits is enough: "79" sums 9 and 7 to
            // 16, remainder 6, digit 4.
            soma += produto / 10 + produto % 10;
            peso = peso == 2 ? 1 : 2;
        } else {
            soma += produto;
            peso = peso == 9 ? 2 : peso + 1;
        }
    }
    const int resto = soma < 1 ? 0 : soma % modulo;
    if (modulo == 10)
        return resto == 0 ? 0 : 10 - resto;
    // Remainders 0 and 1 would give 11 and 10, so both become 0.
    return resto <= 1 ? 0 : 11 - resto;
}

QString CalculaDigitoAgenciaConta(const QString &numero)
{
    if (numero.size() > 7)
        throw EConvertError(
            QStringLiteral("'%1' tem mais de 7 dígitos para o dígito de agência ou conta").arg(numero));
    // The weights are tied to fixed positions, so shorter numbers are moved to the right; the
    // added zeros contribute nothing to the sum.
    const QString digitos = Preenche(QLatin1Char('0'), 7 - int(numero.size())) + numero;
    static const int pesos[7] = {2, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 7; ++i)
        soma += Digito(digitos.at(i), numero) * pesos[i];
    const int resto = soma % 11;
    return resto <= 1 ? QStringLiteral("0") : QString::number(11 - resto);
}

bool ValidaCodigoBarras(const QString &codigo)
{
    if (codigo.size() != 44)
        return false;
    int soma = 0;
    int peso = 2;
    for (int i = 44; i >= 1; --i) {
        // Position 5 is the check digit itself, so it is left out and uses up no weight.
        if (i == 5)
            continue;
        soma += Digito(codigo.at(i - 1), codigo) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // This digit is never 0: remainders 0, 1 and 10 all give 1.
    const int esperado = (resto >= 2 && resto <= 9) ? 11 - resto : 1;
    return Digito(codigo.at(4), codigo) == esperado;
}

bool ValidaLinhaDigitavel(const QString &linha)
{
    // A wrong length is reported as false, but a non-digit in a position that is read raises
    // EConvertError.
    if (linha.size() != 47)
        return false;
    // Each field is followed by its own digit: positions 1 to 9 are checked against position 10,
    // 11 to 20 against 21, and 22 to 31 against 32. Positions 33 to 47 take no part in the result.
    return DigitoCampoLinha(linha, 1, 9) == Digito(linha.at(9), linha)
        && DigitoCampoLinha(linha, 11, 20) == Digito(linha.at(20), linha)
        && DigitoCampoLinha(linha, 22, 31) == Digito(linha.at(31), linha);
}

// ---- Digest and encodings -----------------------------------------------------------------------

TSHA1Digest SHA1Texto(const QString &texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    // Hashes the low byte of each character, not UTF-8: "ç" (U+00E7) counts as the single byte E7.
    // Changing this would change the digest of accented texts.
    for (QChar c : texto)
        bytes.append(char(c.unicode() & 0xFF));
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    TSHA1Digest digest{};
    for (int i = 0; i < 20; ++i)
        digest[size_t(i)] = quint8(hash.at(i));
    return digest;
}

QString SHA1Hex(const TSHA1Digest &digest)
{
    static const char hex[] = "0123456789abcdef";
    QString resultado;
    resultado.reserve(40);
    for (quint8 b : digest) {
        // High half first, so the twenty bytes give forty characters with leading zeros kept.
        resultado += QLatin1Char(hex[b >> 4]);
        resultado += QLatin1Char(hex[b & 0x0F]);
    }
    return resultado;
}

QString Codifica6Bits(const QString &texto)
{
    // The digits come first in this alphabet and no "=" is appended, so the result is not
    // interchangeable with standard Base64.
    static const char simbolos[] =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";
    QString resultado;
    quint32 acumulador = 0;
    int bits = 0;
    for (QChar c : texto) {
        // As in SHA1Texto, only the low byte of the character goes in.
        acumulador = (acumulador << 8) | (c.unicode() & 0xFF);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            resultado += QLatin1Char(simbolos[acumulador >> bits]);
            // Clears the bits already written; otherwise the next index would run past the 64
            // symbols.
            acumulador &= (1u << bits) - 1;
        }
    }
    // The 2 or 4 bits left over are filled with zeros on the right to make a last symbol: "A"
    // (0x41) gives 16 and then 01 shifted to 16, hence "GG".
    if (bits > 0)
        resultado += QLatin1Char(simbolos[acumulador << (6 - bits)]);
    return resultado;
}
