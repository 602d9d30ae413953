// ZIP reading (through the central directory) and writing with zlib.
#include "U_PacoteOdt.h"

#include "Exceptions.h"

#include <QtEndian>

#include <zlib.h>

namespace edoc::odt {

namespace {

// Both readers take the two or four bytes at offset `p` as little-endian whatever the host's byte
// order. They do no bounds check: LePacote tests that the fixed part of a record fits before it
// reads the fields.
quint16 u16(const QByteArray &b, qsizetype p) { return qFromLittleEndian<quint16>(b.constData() + p); }
quint32 u32(const QByteArray &b, qsizetype p) { return qFromLittleEndian<quint32>(b.constData() + p); }

void poe16(QByteArray &b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}
void poe32(QByteArray &b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

[[noreturn]] void invalido() { throw Exception(QStringLiteral("O modelo do documento não é um arquivo do OpenOffice válido.")); }

// Unpacks one member in a single call. The negative window bits select raw deflate data, since ZIP
// members carry no zlib header or checksum.
QByteArray inflaCru(const QByteArray &dados, quint32 tamanho)
{
    QByteArray saida(qsizetype(tamanho), Qt::Uninitialized);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        invalido();
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    // The buffer has exactly the size the directory states, so a longer stream cannot reach
    // Z_STREAM_END and a shorter one fails the total_out test.
    if (r != Z_STREAM_END || z.total_out != tamanho)
        invalido();
    return saida;
}

QByteArray deflaCru(const QByteArray &dados)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Exception(QStringLiteral("Falha ao compactar o documento."));
    // deflateBound gives the worst-case size for these settings, so one deflate call with Z_FINISH
    // is enough; the buffer is cut to the real length afterwards.
    QByteArray saida(qsizetype(deflateBound(&z, uLong(dados.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = deflate(&z, Z_FINISH);
    deflateEnd(&z);
    if (r != Z_STREAM_END)
        throw Exception(QStringLiteral("Falha ao compactar o documento."));
    saida.truncate(qsizetype(z.total_out));
    return saida;
}

}  // namespace

TMembros LePacote(const QByteArray &zip)
{
    // The end-of-central-directory record: the last "PK\5\6" within the final 64 KiB.
    qsizetype fim = -1;
    // The record has 22 fixed bytes followed by a comment of at most 65535, hence the start and
    // the limit of the search. Input shorter than 22 bytes makes `p` negative and is refused
    // below.
    for (qsizetype p = zip.size() - 22; p >= 0 && p >= zip.size() - 22 - 65535; --p)
        if (u32(zip, p) == 0x06054b50) {
            fim = p;
            break;
        }
    if (fim < 0)
        invalido();
    const quint16 total = u16(zip, fim + 10);
    qsizetype p = u32(zip, fim + 16);
    TMembros membros;
    for (int i = 0; i < total; ++i) {
        if (p + 46 > zip.size() || u32(zip, p) != 0x02014b50)
            invalido();
        const quint16 metodo = u16(zip, p + 10);
        // The sizes come from the central directory because a local header may hold zeros when the
        // archive was written as a stream.
        const quint32 compactado = u32(zip, p + 20), tamanho = u32(zip, p + 24);
        const quint16 lenNome = u16(zip, p + 28), lenExtra = u16(zip, p + 30), lenComent = u16(zip, p + 32);
        const quint32 local = u32(zip, p + 42);
        const QString nome = QString::fromUtf8(zip.mid(p + 46, lenNome));
        p += 46 + lenNome + lenExtra + lenComent;
        if (qsizetype(local) + 30 > zip.size() || u32(zip, local) != 0x04034b50)
            invalido();
        // The local header has name and extra lengths of its own, which may differ from the
        // central ones, so the data start is computed from these.
        const qsizetype inicio = local + 30 + u16(zip, local + 26) + u16(zip, local + 28);
        // Tested explicitly because mid() would silently return a shortened member.
        if (inicio + qsizetype(compactado) > zip.size())
            invalido();
        const QByteArray dados = zip.mid(inicio, compactado);
        if (metodo == 0)
            membros << qMakePair(nome, dados);
        else if (metodo == 8)
            membros << qMakePair(nome, inflaCru(dados, tamanho));
        else
            invalido();
    }
    return membros;
}

QByteArray GravaPacote(const TMembros &membros)
{
    TMembros ordem = membros;
    // Office programs recognise the type from the start of the archive: with "mimetype" first,
    // stored and without extra field, its content begins at byte 30 + 8 = 38. The other members
    // keep their relative order.
    for (qsizetype i = 0; i < ordem.size(); ++i)
        if (ordem.at(i).first == QLatin1String("mimetype") && i > 0)
            ordem.move(i, 0);
    QByteArray zip, central;
    for (const auto &[nome, dados] : ordem) {
        const bool guardado = nome == QLatin1String("mimetype");
        const QByteArray corpo = guardado ? dados : deflaCru(dados);
        const QByteArray nomeUtf8 = nome.toUtf8();
        // ZIP wants the checksum of the uncompressed content, so it is taken from `dados` and not
        // from `corpo`.
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(dados.constData()), uInt(dados.size())));
        // Offset of this member's local header, taken before anything is appended; the central
        // entry points back to it.
        const quint32 local = quint32(zip.size());
        // Writes the local or the central header. One routine serves both because the shared
        // fields must agree; the order of the calls is the byte layout.
        auto cabecalho = [&](QByteArray &b, bool centralDir) {
            poe32(b, centralDir ? 0x02014b50 : 0x04034b50);
            if (centralDir)
                poe16(b, 20);         // made by
            poe16(b, 20);             // needed
            poe16(b, 0x0800);         // UTF-8 names
            poe16(b, guardado ? 0 : 8);
            poe16(b, 0);              // time
            // Packed as year - 1980, month and day: 0 * 512 + 1 * 32 + 1 = 33 = 0x21. Being fixed,
            // it keeps the output independent of the clock.
            poe16(b, 0x21);           // date 1980-01-01
            poe32(b, crc);
            poe32(b, quint32(corpo.size()));
            poe32(b, quint32(dados.size()));
            poe16(b, quint16(nomeUtf8.size()));
            poe16(b, 0);              // extra
            if (centralDir) {
                poe16(b, 0);          // comment
                poe16(b, 0);          // disk
                poe16(b, 0);          // internal attributes
                poe32(b, 0);          // external attributes
                poe32(b, local);
            }
            b.append(nomeUtf8);
        };
        cabecalho(zip, false);
        zip.append(corpo);
        cabecalho(central, true);
    }
    const quint32 inicioCentral = quint32(zip.size());
    zip.append(central);
    poe32(zip, 0x06054b50);
    poe16(zip, 0);
    poe16(zip, 0);
    // Entries on this disk and entries in total, equal because the archive has one part.
    poe16(zip, quint16(ordem.size()));
    poe16(zip, quint16(ordem.size()));
    poe32(zip, quint32(central.size()));
    poe32(zip, inicioCentral);
    poe16(zip, 0);
    return zip;
}

}  // namespace edoc::odt
