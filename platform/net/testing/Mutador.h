#pragma once
// Mutation of sample answers for the fuzz programs of the answer readers (tests only): from a
// fixed seed, each input is a sample of the corpus changed by a few random edits (bytes flipped,
// inserted, removed, repeated, a piece of another sample spliced in, the end cut off), with a
// bias towards the bytes that steer a reader: delimiters, line breaks, markup, entities, NUL and
// bytes that are not UTF-8. The same seed gives the same inputs, so a failure is replayed by its
// iteration number. ERP_FUZZ_ITERACOES raises the number of iterations for a longer run.
#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cstdlib>
#include <random>

namespace erp::net::testing {

class Mutador {
public:
    Mutador(QList<QByteArray> corpus, quint32 semente) : m_corpus(std::move(corpus)), m_gerador(semente) {}

    // The number of iterations of a run: `padrao` (small, for every test run) unless the
    // environment asks for more.
    static int Iteracoes(int padrao)
    {
        const int pedido = qEnvironmentVariableIntValue("ERP_FUZZ_ITERACOES");
        return pedido > 0 ? pedido : padrao;
    }

    QByteArray Proxima()
    {
        QByteArray d = m_corpus.at(Ate(m_corpus.size()));
        const int edicoes = 1 + Ate(6);
        for (int i = 0; i < edicoes; ++i)
            Edita(d);
        return d;
    }

private:
    int Ate(qsizetype n) { return n <= 0 ? 0 : int(std::uniform_int_distribution<qsizetype>(0, n - 1)(m_gerador)); }

    char Byte()
    {
        static const char kEspeciais[] = {'|', ';', ',', '\r', '\n', '<', '>', '/', '&', '"', '\'', '=', '\0',
                                          '\x7f', '\xff', '\xc3', '\xef', '\xbf', '\xbe', '[', ']', '!', '?', ':'};
        return Ate(3) == 0 ? char(Ate(256)) : kEspeciais[Ate(sizeof kEspeciais)];
    }

    void Edita(QByteArray &d)
    {
        const qsizetype n = d.size();
        switch (Ate(7)) {
        case 0:  // flip a byte
            if (n > 0) {
                const qsizetype p = Ate(n);
                d[p] = char(d[p] ^ char(1 << Ate(8)));
            }
            break;
        case 1:  // insert a steering byte
            d.insert(Ate(n + 1), Byte());
            break;
        case 2:  // remove a range
            if (n > 0) {
                const qsizetype p = Ate(n);
                d.remove(p, 1 + Ate(qMin<qsizetype>(n - p, 64)));
            }
            break;
        case 3:  // repeat a range
            if (n > 0) {
                const qsizetype p = Ate(n);
                const QByteArray pedaco = d.mid(p, 1 + Ate(qMin<qsizetype>(n - p, 64)));
                d.insert(Ate(n + 1), pedaco.repeated(1 + Ate(4)));
            }
            break;
        case 4: {  // splice a piece of another sample
            const QByteArray &outro = m_corpus.at(Ate(m_corpus.size()));
            if (!outro.isEmpty()) {
                const qsizetype p = Ate(outro.size());
                d.insert(Ate(n + 1), outro.mid(p, 1 + Ate(outro.size() - p)));
            }
            break;
        }
        case 5:  // cut the end off
            if (n > 0)
                d.truncate(Ate(n));
            break;
        default:  // overwrite a byte with a steering one
            if (n > 0)
                d[Ate(n)] = Byte();
            break;
        }
        if (d.size() > 64 * 1024)
            d.truncate(64 * 1024);
    }

    QList<QByteArray> m_corpus;
    std::mt19937 m_gerador;
};

}  // namespace erp::net::testing
