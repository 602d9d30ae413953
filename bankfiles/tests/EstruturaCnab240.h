#pragma once
// A structural check of a CNAB 240 payment file that knows only the FEBRABAN rules, none of the
// writers' tables: every record 240 positions of digits and text; the file header first and the
// file trailer last; lotes opened by a header (type 1) and closed by a trailer (type 5), numbered
// 1, 2, ... in the records' positions 4-7; details (type 3) numbered 1..n in their lote
// (positions 9-13) with a known segment; the lote trailer counting its records (18-23) and
// adding up its payment amounts (24-41); the file trailer counting lotes (18-23) and records
// (24-29); the bar codes of segments J and O with valid check digits. Run over the output of
// every CNAB 240 writer.
#include <QList>
#include <QString>
#include <QStringList>

namespace estrutura240 {

inline int digito(QChar c) { return c.unicode() - u'0'; }

inline bool soDigitos(const QString &s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return !s.isEmpty();
}

// General check digit of a 44-digit boleto bar code (position 5), FEBRABAN modulo 11.
inline int dvBoleto(const QString &c)
{
    int soma = 0, peso = 2;
    for (int i = 43; i >= 0; --i) {
        if (i == 4)
            continue;
        soma += digito(c.at(i)) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
}

// Check digit (position 4) of a 44-digit collection slip (first digit 8): modulo 10 when the
// third digit is 6 or 7, modulo 11 when it is 8 or 9.
inline int dvArrecadacao(const QString &c)
{
    const QString d = c.left(3) + c.mid(4);
    int soma = 0;
    if (c.at(2) == u'6' || c.at(2) == u'7') {
        int peso = 2;
        for (int i = int(d.size()) - 1; i >= 0; --i) {
            const int p = digito(d.at(i)) * peso;
            soma += p / 10 + p % 10;
            peso = peso == 2 ? 1 : 2;
        }
        return (10 - soma % 10) % 10;
    }
    int peso = 2;
    for (int i = int(d.size()) - 1; i >= 0; --i) {
        soma += digito(d.at(i)) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return (r == 0 || r == 1) ? 0 : 11 - r;
}

inline bool codigoDeBarrasValido(const QString &c)
{
    if (c.size() != 44 || !soDigitos(c))
        return false;
    if (c.at(0) == u'8')
        return digito(c.at(3)) == dvArrecadacao(c);
    return digito(c.at(4)) == dvBoleto(c);
}

// The amount of one detail record that the lote trailer adds up; -1 when the segment carries
// none (B, J-52, W, ... complement the record before them).
inline qint64 valorDoDetalhe(const QString &r)
{
    const QChar seg = r.at(13);
    auto num = [&](int inicio, int fim) { return r.mid(inicio - 1, fim - inicio + 1).toLongLong(); };
    if (seg == u'A')
        return num(120, 134);
    if (seg == u'J')
        return r.mid(17, 2) == QLatin1String("52") && r.at(14) == u' ' ? -1 : num(153, 167);
    if (seg == u'O')
        return num(108, 122);
    if (seg == u'N')
        return num(96, 110);
    return -1;
}

// The problems found, "linha N: ..." each; empty when the file follows the rules.
inline QStringList verifica(const QList<QString> &linhas)
{
    QStringList p;
    auto problema = [&](int i, const QString &texto) { p << QStringLiteral("linha %1: %2").arg(i + 1).arg(texto); };
    if (linhas.size() < 2) {
        p << QStringLiteral("arquivo sem header e trailer");
        return p;
    }
    const QString banco = linhas.first().left(3);
    int lotes = 0, loteAberto = 0, registrosLote = 0, sequencial = 0;
    qint64 soma = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString &l = linhas[i];
        if (l.size() != 240) {
            problema(i, QStringLiteral("registro com %1 posições").arg(l.size()));
            continue;
        }
        if (l.left(3) != banco || !soDigitos(banco))
            problema(i, QStringLiteral("código do banco \"%1\"").arg(l.left(3)));
        const QChar tipo = l.at(7);
        const QString lote = l.mid(3, 4);
        const bool primeiro = i == 0, ultimo = i + 1 == linhas.size();
        if (primeiro != (tipo == u'0') || ultimo != (tipo == u'9'))
            problema(i, QStringLiteral("registro tipo %1 fora de lugar").arg(tipo));
        switch (tipo.toLatin1()) {
        case '0':
            if (lote != QLatin1String("0000"))
                problema(i, QStringLiteral("header de arquivo com lote %1").arg(lote));
            break;
        case '1':
            if (loteAberto)
                problema(i, QStringLiteral("header de lote com o lote %1 aberto").arg(loteAberto));
            loteAberto = ++lotes;
            registrosLote = 1;
            sequencial = 0;
            soma = 0;
            if (lote.toInt() != loteAberto)
                problema(i, QStringLiteral("lote %1, esperado %2").arg(lote).arg(loteAberto));
            break;
        case '3': {
            if (!loteAberto) {
                problema(i, QStringLiteral("detalhe fora de lote"));
                break;
            }
            ++registrosLote;
            if (lote.toInt() != loteAberto)
                problema(i, QStringLiteral("detalhe do lote %1 no lote %2").arg(lote).arg(loteAberto));
            if (l.mid(8, 5).toInt() != ++sequencial)
                problema(i, QStringLiteral("sequencial no lote %1, esperado %2").arg(l.mid(8, 5)).arg(sequencial));
            const QChar seg = l.at(13);
            if (!QStringLiteral("ABCDEFGHIJNOWZ").contains(seg))
                problema(i, QStringLiteral("segmento \"%1\" desconhecido").arg(seg));
            // One amount per item: a J that follows the A and B of the same payment (a PIX
            // transfer) repeats the A's amount.
            const qint64 v = valorDoDetalhe(l);
            const QChar anterior = sequencial > 1 ? linhas[i - 1].at(13) : QChar();
            if (v >= 0 && !(seg == u'J' && (anterior == u'A' || anterior == u'B')))
                soma += v;
            if (seg == u'J' && v >= 0 && l.mid(17, 44) != QString(44, u'0') && !codigoDeBarrasValido(l.mid(17, 44)))
                problema(i, QStringLiteral("código de barras \"%1\" inválido").arg(l.mid(17, 44)));
            if (seg == u'O' && !codigoDeBarrasValido(l.mid(17, 44)))
                problema(i, QStringLiteral("código de barras \"%1\" inválido").arg(l.mid(17, 44)));
            break;
        }
        case '5':
            if (!loteAberto) {
                problema(i, QStringLiteral("trailer de lote sem lote"));
                break;
            }
            ++registrosLote;
            if (lote.toInt() != loteAberto)
                problema(i, QStringLiteral("trailer do lote %1 no lote %2").arg(lote).arg(loteAberto));
            if (l.mid(17, 6).toInt() != registrosLote)
                problema(i, QStringLiteral("trailer de lote conta %1 registros, o lote tem %2").arg(l.mid(17, 6)).arg(registrosLote));
            if (l.mid(23, 18).toLongLong() != soma)
                problema(i, QStringLiteral("trailer de lote soma %1, os detalhes somam %2").arg(l.mid(23, 18)).arg(soma));
            loteAberto = 0;
            break;
        case '9':
            if (loteAberto)
                problema(i, QStringLiteral("trailer de arquivo com o lote %1 aberto").arg(loteAberto));
            if (lote != QLatin1String("9999"))
                problema(i, QStringLiteral("trailer de arquivo com lote %1").arg(lote));
            if (l.mid(17, 6).toInt() != lotes)
                problema(i, QStringLiteral("trailer de arquivo conta %1 lotes, o arquivo tem %2").arg(l.mid(17, 6)).arg(lotes));
            if (l.mid(23, 6).toInt() != linhas.size())
                problema(i, QStringLiteral("trailer de arquivo conta %1 registros, o arquivo tem %2").arg(l.mid(23, 6)).arg(linhas.size()));
            break;
        default:
            problema(i, QStringLiteral("tipo de registro \"%1\" desconhecido").arg(tipo));
        }
    }
    return p;
}

}  // namespace estrutura240
