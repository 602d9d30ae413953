#include "cnab/Registro.h"

#include <cstring>

#include "Strings.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bankfiles::cnab {

namespace {

QString nome(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

// The mask of every field of a table of n fields (at most 64).
quint64 todosOsCampos(std::size_t n) { return n >= 64 ? ~quint64(0) : (quint64(1) << n) - 1; }

bool soDigitos(QStringView s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The number of a text of 1 to 18 digits (checked by the caller): no overflow.
qint64 numeroDosDigitos(QStringView s)
{
    qint64 v = 0;
    for (QChar c : s)
        v = v * 10 + (c.unicode() - u'0');
    return v;
}

// Windows-1252 code points 0x80-0x9F that differ from Latin-1.
constexpr char16_t kCp1252Alto[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString ondeLido(const LinhaLida &linha, const ReadField &f, const QString &valor)
{
    return QStringLiteral("Arquivo %1, linha %2, campo %3 (posições %4-%5): valor \"%6\"")
        .arg(linha.arquivo)
        .arg(linha.numero)
        .arg(nome(f.name))
        .arg(f.start)
        .arg(f.start + f.length - 1)
        .arg(valor);
}

}  // namespace

void Registro::enche(char16_t *d, qsizetype n, char16_t c)
{
    // Four characters a word.
    const quint64 quatro = quint64(c) * 0x0001000100010001ULL;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4)
        std::memcpy(d + i, &quatro, sizeof quatro);
    for (; i < n; ++i)
        d[i] = c;
}

void Registro::escreveConstante(int i)
{
    const Field &f = m_layout.fields[i];
    if (qsizetype(f.constant.size()) == f.width())
        std::copy(f.constant.begin(), f.constant.end(), reinterpret_cast<char16_t *>(m_buffer.data()) + (f.start - 1));
    else
        m_buffer.replace(f.start - 1, f.width(), nome(f.constant));
}

Registro::Registro(const Layout &layout) : m_layout(layout), m_buffer(layout.length, Qt::Uninitialized)
{
    enche(reinterpret_cast<char16_t *>(m_buffer.data()), m_buffer.size(), u' ');
    for (const Field &f : layout.fields) {
        if (f.constant.empty())
            continue;
        m_constantes |= quint64(1) << (&f - layout.fields.data());
        if (qsizetype(f.constant.size()) == f.width())
            std::copy(f.constant.begin(), f.constant.end(), m_buffer.data() + (f.start - 1));
        else
            m_buffer.replace(f.start - 1, f.width(), nome(f.constant));
    }
    m_cursor = proximo(-1);
}

void Registro::reinicia()
{
    // Only the constants set over need writing back: every other field is set again.
    for (quint64 postos = m_set & m_constantes & ~m_fixos; postos; postos &= postos - 1)
        escreveConstante(std::countr_zero(postos));
    m_set = m_fixos;
    m_cursor = proximo(-1);
}

int Registro::proximo(int i) const
{
    // Writers set fields in table order and leave the constants as they are: the next field
    // after `i` without a constant (a constant set over is found by the look-ups after it).
    // Found in the mask of those fields: this runs at every field set.
    const int n = int(m_layout.fields.size());
    const quint64 livres = todosOsCampos(m_layout.fields.size()) & ~m_constantes & ~m_fixos;
    // The fields after `i` (for i = 63 none: 2 << 63 is 0).
    const quint64 depois = i < 0 ? livres : livres & ~((quint64(2) << i) - 1);
    if (depois)
        return std::countr_zero(depois);
    if (livres)
        return std::countr_zero(livres);
    return i + 1 < n ? i + 1 : 0;
}

int Registro::indexOf(std::string_view name)
{
    const int n = int(m_layout.fields.size());
    // Writers set fields in table order: the field after the last one set, first.
    const auto mesmo = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && (a.data() == b.data() || std::memcmp(a.data(), b.data(), a.size()) == 0);
    };
    if (m_cursor < n && mesmo(m_layout.fields[m_cursor].name, name)) {
        const int i = m_cursor;
        m_cursor = proximo(i);
        return i;
    }
    // The place a writer's name was found at in this table before: the writers name fields by
    // literals, so the table and the text of the name are the same objects at every record.
    // A guess only, checked against the table before it is taken.
    struct Lembrado {
        const Field *tabela = nullptr;
        const char *nome = nullptr;
        int indice = 0;
    };
    thread_local Lembrado lembrados[1024];
    Lembrado &l = lembrados[((quintptr(m_layout.fields.data()) >> 4) ^ (quintptr(name.data()) >> 2)) % 1024];
    if (l.tabela == m_layout.fields.data() && l.nome == name.data() && l.indice < n &&
        m_layout.fields[l.indice].name == name) {
        m_cursor = proximo(l.indice);
        return l.indice;
    }
    for (int k = 0, i = m_cursor < n ? m_cursor : 0; k < n; ++k, i = i + 1 < n ? i + 1 : 0) {
        if (m_layout.fields[i].name == name) {  // writers set fields in table order: usually k == 0
            m_cursor = proximo(i);
            l = {m_layout.fields.data(), name.data(), i};
            return i;
        }
    }
    throw ErroCampo(QStringLiteral("Leiaute %1: campo \"%2\" não existe")
                        .arg(nome(m_layout.name), nome(name)));
}

Registro &Registros::para(const Layout &layout)
{
    for (const std::unique_ptr<Registro> &r : m_registros)
        if (&r->layout() == &layout) {
            r->reinicia();
            return *r;
        }
    m_registros.push_back(std::make_unique<Registro>(layout));
    return *m_registros.back();
}

void Registro::fail(const Field &f, const QString &value, const QString &why) const
{
    throw ErroCampo(QStringLiteral("Leiaute %1, campo %2 (%3, posições %4-%5): valor \"%6\" %7")
                        .arg(nome(m_layout.name), nome(f.id), nome(f.name))
                        .arg(f.start)
                        .arg(f.end)
                        .arg(value, why));
}

Registro &Registro::set(std::string_view name, const QString &value) { return escreve(indexOf(name), value); }

Registro &Registro::fixa(std::string_view name, const QString &value)
{
    const int i = indexOf(name);
    escreve(i, value);
    m_fixos |= quint64(1) << i;
    m_cursor = proximo(i);  // past it, now that it is kept
    return *this;
}

Registro &Registro::escreve(int i, QStringView value)
{
    const Field &f = m_layout.fields[i];
    const int w = f.width();
    QStringView v = value;
    if (v.size() > w) {
        if (!cuts(f.picture))
            fail(f, value.toString(), QStringLiteral("maior que %1 posições").arg(w));
        v.truncate(w);  // "first n characters" of the manual's table
    }
    const bool numerico = isNumeric(f.picture);
    // One pass over the value: a numeric field takes digits only (no digit is a control
    // character); any other field no control character. The message names the first fault.
    const char16_t *t = v.utf16();
    const qsizetype n = v.size();
    bool bom = true;
    qsizetype k = 0;
#if defined(__SSE2__)
    // Eight characters a step: a digit is one at most '9' that '0' is not above (unsigned
    // saturated differences of zero); a control character is one below 0x20 or, moved down by
    // 0x7F, at most 0x20.
    if (numerico) {
        const __m128i zero = _mm_set1_epi16(u'0'), nove = _mm_set1_epi16(u'9');
        for (; k + 8 <= n && bom; k += 8) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + k));
            const __m128i fora = _mm_or_si128(_mm_subs_epu16(c, nove), _mm_subs_epu16(zero, c));
            bom = _mm_movemask_epi8(_mm_cmpeq_epi16(fora, _mm_setzero_si128())) == 0xFFFF;
        }
    } else {
        const __m128i espaco = _mm_set1_epi16(0x20), del = _mm_set1_epi16(0x7F);
        for (; k + 8 <= n && bom; k += 8) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + k));
            const __m128i baixo = _mm_cmpeq_epi16(_mm_subs_epu16(espaco, c), _mm_setzero_si128());  // c >= 0x20
            const __m128i alto = _mm_subs_epu16(_mm_sub_epi16(c, del), espaco);  // 0 when c - 0x7F <= 0x20
            const __m128i fora = _mm_or_si128(_mm_andnot_si128(baixo, _mm_set1_epi16(-1)),
                                              _mm_cmpeq_epi16(alto, _mm_setzero_si128()));
            bom = _mm_movemask_epi8(fora) == 0;
        }
    }
#endif
    if (numerico) {
        for (; k < n && bom; ++k)
            bom = char16_t(t[k] - u'0') <= 9;
    } else {
        for (; k < n && bom; ++k)
            bom = t[k] >= 0x20 && (t[k] < 0x7F || t[k] > 0x9F);
    }
    if (!bom) {
        for (QChar c : v)
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
                fail(f, value.toString(), QStringLiteral("tem caractere de controle (código %1)").arg(int(c.unicode())));
        fail(f, value.toString(), QStringLiteral("não é numérico"));
    }
    // Written in place, padded by the picture. The manual's positions are 1-based and
    // inclusive; the buffer is 0-based. An empty value may have no characters at all (the null
    // text of an empty QString): nothing is copied from it.
    char16_t *destino = reinterpret_cast<char16_t *>(m_buffer.data()) + (f.start - 1);
    const qsizetype preenche = w - n;
    if (numerico) {
        enche(destino, preenche, u'0');
        if (n > 0)
            std::memcpy(destino + preenche, t, size_t(n) * sizeof(char16_t));
    } else {
        if (n > 0)
            std::memcpy(destino, t, size_t(n) * sizeof(char16_t));
        enche(destino + n, preenche, u' ');
    }
    m_set |= quint64(1) << i;
    return *this;
}

Registro &Registro::escreveNumero(int i, qint64 value)
{
    // The decimal digits of a non-negative number, as QString::number writes them.
    char16_t digitos[20];
    int inicio = 20;
    do {
        digitos[--inicio] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    return escreve(i, QStringView(digitos + inicio, 20 - inicio));
}

Registro &Registro::setNumero(std::string_view name, qint64 value)
{
    const int i = indexOf(name);
    if (value < 0)
        fail(m_layout.fields[i], QString::number(value), QStringLiteral("negativo"));
    return escreveNumero(i, value);
}

Registro &Registro::setCentavos(std::string_view name, qint64 cents)
{
    const int i = indexOf(name);
    const Field &f = m_layout.fields[i];
    if (f.decimals != 2 || !isNumeric(f.picture))
        fail(f, QString::number(cents), QStringLiteral("não é um campo de valor"));
    if (cents < 0)
        fail(f, QString::number(cents / 100.0, 'f', 2), QStringLiteral("negativo"));
    return escreveNumero(i, cents);
}

Registro &Registro::setData(std::string_view name, const QDate &date, OrdemData ordem)
{
    const int i = indexOf(name);
    const Field &f = m_layout.fields[i];
    if (!date.isValid())
        fail(f, QString(), QStringLiteral("não é uma data"));
    int ano = 0, mes = 0, dia = 0;
    date.getDate(&ano, &mes, &dia);  // one conversion of the day number
    if (ano < 1 || ano > 9999)
        fail(f, date.toString(Qt::ISODate), QStringLiteral("fora do intervalo"));
    // DDMMYYYY or YYYYMMDD, two digits at a time (divisions by constants: no division
    // instruction for a date of every record).
    char16_t texto[8];
    int p = 0;
    const auto dois = [&](int v) {
        texto[p++] = char16_t(u'0' + v / 10);
        texto[p++] = char16_t(u'0' + v % 10);
    };
    if (ordem == OrdemData::AnoMesDia) {
        dois(ano / 100), dois(ano % 100), dois(mes), dois(dia);
    } else {
        dois(dia), dois(mes), dois(ano / 100), dois(ano % 100);
    }
    return escreve(i, QStringView(texto, 8));
}

QString Registro::text() const
{
    // The first field without a constant that was not set, in the table's order: one test of
    // the masks for a record whose fields are all there.
    if (const quint64 faltam = todosOsCampos(m_layout.fields.size()) & ~m_constantes & ~m_set)
        fail(m_layout.fields[std::countr_zero(faltam)], QString(), QStringLiteral("não preenchido"));
    return m_buffer;
}

namespace {

// The byte of a character in Windows-1252; -1 when the code page has none.
int byteAnsi(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int k = 0; k < 32; ++k)
        if (kCp1252Alto[k] == c && c != 0)
            return 0x80 + k;
    return -1;
}

}  // namespace

bool naPaginaAnsi(QChar c) { return byteAnsi(c.unicode()) >= 0; }

QString maiusculas(const QString &texto) { return maiusculas(QString(texto)); }

QString maiusculas(QString &&texto)
{
    const auto capital = [](QChar c) {
        if (c.unicode() < 0x80)  // ASCII: its own capital, in the code page
            return c >= u'a' && c <= u'z' ? QChar(char16_t(c.unicode() - (u'a' - u'A'))) : c;
        const QChar m = c.toUpper();  // the simple (one-character) case mapping
        // A letter outside the code page takes its capital all the same: the file gets the
        // nearest character of that capital ("ź" -> "Ź" -> "Z").
        return naPaginaAnsi(m) || !naPaginaAnsi(c) ? m : c;
    };
    // Copied only from the first character that changes: a name already in capitals comes back
    // as it is.
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n && capital(texto.at(i)) == texto.at(i))
        ++i;
    if (i == n)
        return std::move(texto);
    QChar *d = texto.data();
    for (; i < n; ++i)
        d[i] = capital(d[i]);
    return std::move(texto);
}

QByteArray paraAnsi(const QString &text)
{
    QByteArray out;
    out.resize(text.size());
    char *o = out.data();
    const char16_t *t = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight characters at a time while they are ASCII (no bit above the seventh): each its own
    // byte, the eight packed in one step.
    const __m128i altos = _mm_set1_epi16(short(0xFF80));
    for (; i + 8 <= n; i += 8) {
        const __m128i oito = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(oito, altos), _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(o + i), _mm_packus_epi16(oito, oito));
    }
#endif
    // Four characters at a time while they are ASCII: each its own byte.
    for (; i + 4 <= n; i += 4) {
        quint64 quatro;
        std::memcpy(&quatro, t + i, sizeof quatro);
        if (quatro & 0xFF80FF80FF80FF80ULL)
            break;
        o[i] = char(t[i]);
        o[i + 1] = char(t[i + 1]);
        o[i + 2] = char(t[i + 2]);
        o[i + 3] = char(t[i + 3]);
    }
    for (; i < n; ++i) {
        const char16_t c = t[i];
        const int b = byteAnsi(c);
        if (b < 0)
            throw ErroCampo(QStringLiteral("O caractere \"%1\" (U+%2) não existe na página de código ANSI: \"%3\"")
                                .arg(QString(QChar(c)))
                                .arg(int(c), 4, 16, QChar(u'0'))
                                .arg(text.trimmed()));
        o[i] = char(b);
    }
    return out;
}

namespace {

// Nearest character of the code page for characters without one of their own and without a
// canonical or compatibility decomposition to one.
char aproximado(char32_t c)
{
    switch (c) {
    case 0x2010: case 0x2011: case 0x2012: case 0x2015: case 0x2043: case 0x2212: case 0x2E3A: case 0x2E3B:
        return '-';
    case 0x2032: case 0x201B: return '\'';
    case 0x2033: case 0x201F: return '"';
    case 0x2035: return '`';
    case 0x2044: case 0x2215: return '/';
    case 0x2216: return '\\';
    case 0x2236: return ':';
    case 0x2217: return '*';
    case 0x0141: return 'L';
    case 0x0142: return 'l';
    case 0x0110: return 'D';
    case 0x0111: return 'd';
    case 0x0126: return 'H';
    case 0x0127: return 'h';
    case 0x0131: return 'i';
    case 0x0166: return 'T';
    case 0x0167: return 't';
    case 0x0180: return 'b';
    case 0x0197: return 'I';
    case 0x01B5: return 'Z';
    case 0x01B6: return 'z';
    case 0x0248: return 'J';
    case 0x0249: return 'j';
    case 0x024C: return 'R';
    case 0x024D: return 'r';
    case 0x024E: return 'Y';
    case 0x024F: return 'y';
    }
    return 0;
}

}  // namespace

QByteArray paraAnsiAproximado(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    const char16_t *t = reinterpret_cast<const char16_t *>(text.constData());
    qsizetype i = 0;
    // Four characters at a time while they are ASCII: each its own byte.
    for (; i + 4 <= text.size(); i += 4) {
        quint64 quatro;
        std::memcpy(&quatro, t + i, sizeof quatro);
        if (quatro & 0xFF80FF80FF80FF80ULL)
            break;
        const char b[4] = {char(t[i]), char(t[i + 1]), char(t[i + 2]), char(t[i + 3])};
        out.append(b, 4);
    }
    for (; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const int b = byteAnsi(ch.unicode());
        if (b >= 0) {
            out += char(b);
            continue;
        }
        const char32_t c = ch.unicode();
        if (ch.isSurrogate()) {
            // A character outside the basic plane takes two positions of the record: "??".
            out += '?';
            continue;
        }
        if (const char a = aproximado(c)) {
            out += a;
            continue;
        }
        // The base of a decomposable character ("ā" -> "a", full-width "Ａ" -> "A", "ǅ" ->
        // first letter only when the rest are marks).
        const QString d = QString(ch).normalized(QString::NormalizationForm_KD);
        int base = -1;
        bool resto = true;
        for (qsizetype k = 0; k < d.size(); ++k) {
            if (k == 0)
                base = byteAnsi(d.at(0).unicode());
            else if (d.at(k).category() != QChar::Mark_NonSpacing)
                resto = false;
        }
        out += (base > 0 && base != '?' && resto && d != QString(ch)) ? char(base) : '?';
    }
    return out;
}

void deAnsi(QByteArrayView bytes, QString &destino)
{
    destino.resize(bytes.size());
    QChar *d = destino.data();
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    const auto um = [&](qsizetype i) {
        char16_t c = b[i];
        if (c >= 0x80 && c < 0xA0 && kCp1252Alto[c - 0x80] != 0)
            c = kCp1252Alto[c - 0x80];
        d[i] = QChar(c);
    };
    qsizetype i = 0;
    // Eight bytes at a time: where none has its high bit they are ASCII, the same code points.
    for (; i + 8 <= n; i += 8) {
        quint64 oito;
        std::memcpy(&oito, b + i, 8);
        if (oito & 0x8080808080808080ULL) {
            for (int k = 0; k < 8; ++k)
                um(i + k);
        } else {
            d[i] = QChar(char16_t(b[i]));
            d[i + 1] = QChar(char16_t(b[i + 1]));
            d[i + 2] = QChar(char16_t(b[i + 2]));
            d[i + 3] = QChar(char16_t(b[i + 3]));
            d[i + 4] = QChar(char16_t(b[i + 4]));
            d[i + 5] = QChar(char16_t(b[i + 5]));
            d[i + 6] = QChar(char16_t(b[i + 6]));
            d[i + 7] = QChar(char16_t(b[i + 7]));
        }
    }
    for (; i < n; ++i)
        um(i);
}

QString deAnsi(QByteArrayView bytes)
{
    QString out;
    deAnsi(bytes, out);
    return out;
}

QStringView vista(const LinhaLida &linha, const ReadField &f)
{
    // As Copy(texto, start, length), trimmed where the map says so.
    const qsizetype inicio = qMax(f.start, 1) - 1;
    if (f.length <= 0 || inicio >= linha.texto.size())
        return {};
    const QStringView v = QStringView(linha.texto).mid(inicio, f.length);
    return f.trim ? v.trimmed() : v;
}

QString campo(const LinhaLida &linha, const ReadField &f)
{
    const QStringView v = vista(linha, f);
    return v.isNull() ? QString() : v.toString();
}

qint64 inteiro(const LinhaLida &linha, const ReadField &f)
{
    const QStringView s = vista(linha, f);
    if (s.isEmpty() || !soDigitos(s) || s.size() > 18)
        throw ErroCampo(ondeLido(linha, f, s.toString()) + QStringLiteral(" não é um número"));
    return numeroDosDigitos(s);
}

qint64 centavos(const LinhaLida &linha, const ReadField &f)
{
    const QStringView s = vista(linha, f);  // an untrimmed field refuses blanks
    if (s.isEmpty() || !soDigitos(s) || s.size() > 18)
        throw ErroCampo(ondeLido(linha, f, s.toString()) + QStringLiteral(" não é um valor"));
    return numeroDosDigitos(s);
}

std::optional<QDate> dataOpcional(const LinhaLida &linha, const ReadField &f)
{
    const QStringView s = vista(linha, f);
    if (s.size() != 8 || !soDigitos(s) || s == QLatin1String("00000000"))
        return std::nullopt;
    // DDMMYYYY, eight digits: a day the month does not have is no date.
    const auto n = [&s](int de, int ate) {
        int v = 0;
        for (int i = de; i < ate; ++i)
            v = v * 10 + (s.at(i).unicode() - u'0');
        return v;
    };
    const QDate d(n(4, 8), n(2, 4), n(0, 2));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QDate data(const LinhaLida &linha, const ReadField &f)
{
    const auto d = dataOpcional(linha, f);
    if (!d)
        throw ErroCampo(ondeLido(linha, f, campo(linha, f)) + QStringLiteral(" não é uma data"));
    return *d;
}

}  // namespace bankfiles::cnab
