#include "U_TX2.h"

#include "CodificaURL.h"
#include "TDataSet.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Texto.h"

#include <QStringEncoder>
#include <QVarLengthArray>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace edoc {

namespace {

// Nothing to join or trim: one line whose ends are neither control characters, blanks nor other
// white space (the common value, written as it came).
bool JaLimpo(const QString &v)
{
    if (v.isEmpty())
        return true;
    const auto limpa = [](QChar c) { return c.unicode() > ' ' && !c.isSpace(); };
    if (!limpa(v.front()) || !limpa(v.back()))
        return false;
    for (const QChar c : v)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return false;
    return true;
}

// Copies the leading ASCII units of `u` (n units) to `o`, one byte each; how many it copied.
qsizetype CopiaAscii(char *o, const char16_t *u, qsizetype n)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight at a time while none has a bit above the seventh: the eight packed in one step.
    const __m128i altos = _mm_set1_epi16(short(0xFF80));
    for (; i + 8 <= n; i += 8) {
        const __m128i oito = _mm_loadu_si128(reinterpret_cast<const __m128i *>(u + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(oito, altos), _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(o + i), _mm_packus_epi16(oito, oito));
    }
#endif
    for (; i < n && u[i] < 0x80; ++i)
        o[i] = char(u[i]);
    return i;
}

}  // namespace

void gerarTags(QStringList &lista, const TDataSet &query)
{
    const int n = query.FieldCount();
    if (n < 2)
        return;
    for (int i = 0; i < n - 1; ++i) {
        const TField *campo = query.Fields[i];
        if (campo->IsNull())
            continue;
        const QString nome = campo->FieldName();
        const QString valor = ValorTX2(campo->AsString());
        QString linha;
        linha.reserve(nome.size() + 1 + valor.size());
        linha.append(nome).append(QLatin1Char('=')).append(valor);
        lista.append(std::move(linha));
    }
}

QString ValorTX2(QString valor)
{
    if (!JaLimpo(valor))
        valor = JuntaLinhas(valor).trimmed();
    return valor;
}

void AcrescentaArredondado(QVarLengthArray<char, 256> &saida, QByteArrayView numero, int casas)
{
    const qsizetype n = numero.size();
    const bool negativo = n > 0 && numero[0] == '-';
    const qsizetype inicio = negativo ? 1 : 0;
    if (inicio >= n || numero[inicio] < '0' || numero[inicio] > '9') {
        saida.append(numero.data(), n);
        return;
    }
    qsizetype ponto = numero.indexOf('.');
    if (ponto < 0)
        ponto = n;
    else if (n - ponto - 1 == casas && !negativo) {  // the places asked for already: as it is
        saida.append(numero.data(), n);
        return;
    }
    // The integer digits behind a zero for a carry, then the kept places.
    QVarLengthArray<char, 48> d;
    d.append('0');
    d.append(numero.data() + inicio, ponto - inicio);
    const qsizetype inteiros = d.size();
    for (int k = 0; k < casas; ++k) {
        const qsizetype i = ponto + 1 + k;
        d.append(i < n ? numero[i] : '0');
    }
    const qsizetype seguinte = ponto + 1 + casas;
    if (seguinte < n && numero[seguinte] >= '5') {
        qsizetype i = d.size() - 1;
        while (d[i] == '9')
            d[i--] = '0';
        ++d[i];
    }
    qsizetype primeiro = 0;  // no leading zeros but the units' own
    while (primeiro < inteiros - 1 && d[primeiro] == '0')
        ++primeiro;
    bool zero = true;
    for (qsizetype i = primeiro; i < d.size() && zero; ++i)
        zero = d[i] == '0';
    if (negativo && !zero)
        saida.append('-');
    saida.append(d.data() + primeiro, inteiros - primeiro);
    saida.append('.');
    saida.append(d.data() + inteiros, d.size() - inteiros);
}

QString ArredondaDecimal(QByteArrayView numero, int casas)
{
    QVarLengthArray<char, 256> texto;
    AcrescentaArredondado(texto, numero, casas);
    return QString::fromLatin1(texto.data(), texto.size());
}

qint64 gerarNumeroLote(QStringList &lote)
{
    const qint64 numero = ProximoSequencial(QStringLiteral("erp_nfe.sq_numero_lote"));
    lote << QStringLiteral("NumLote=") + QString::number(numero);
    return numero;
}

QString TextoTX2(const QStringList &linhas)
{
    return linhas.join(QStringLiteral("\r\n"));
}

QByteArray TextoTX2Utf8(const QStringList &linhas)
{
    qsizetype unidades = 0;
    for (const QString &l : linhas)
        unidades += l.size() + 2;
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    QByteArray texto;
    texto.resize(qsizetype(utf8.requiredSpace(unidades)));
    char *fim = texto.data();
    bool primeira = true;
    for (const QString &l : linhas) {
        if (!primeira) {
            *fim++ = '\r';
            *fim++ = '\n';
        }
        primeira = false;
        char *const linha = fim;
        // A line in ASCII (nearly every one) is its own UTF-8: copied unit by unit; any other goes
        // through the encoder.
        const qsizetype n = l.size();
        if (CopiaAscii(fim, reinterpret_cast<const char16_t *>(l.constData()), n) == n) {
            fim += n;
            continue;
        }
        fim = utf8.appendToBuffer(fim, l);
        if (utf8.hasError()) {  // a broken surrogate: encoded as the joined text's toUtf8 does
            utf8.resetState();
            const QByteArray b = l.toUtf8();
            std::memcpy(linha, b.constData(), std::size_t(b.size()));
            fim = linha + b.size();
        }
    }
    texto.truncate(fim - texto.constData());
    return texto;
}

QString CampoArquivo(const QStringList &linhas)
{
    return QStringLiteral("arquivo=") + CodificaURL(TextoTX2(linhas));
}

}  // namespace edoc
