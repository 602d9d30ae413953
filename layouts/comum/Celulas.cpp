#include "Celulas.h"

#include "DateTime.h"
#include "Exceptions.h"
#include "Format.h"
#include "TDataSet.h"
#include "TField.h"
#include "TRDprint.h"

#include <algorithm>

namespace saida {

const Celula *Procura(std::span<const Celula> celulas, std::string_view nome)
{
    for (const Celula &c : celulas)
        if (c.nome == nome)
            return &c;
    return nullptr;
}

const Celula &CelulaDe(std::span<const Celula> celulas, std::string_view nome)
{
    if (const Celula *c = Procura(celulas, nome))
        return *c;
    throw Exception(QStringLiteral("O formulário não tem o campo %1.").arg(QString::fromUtf8(nome.data(), qsizetype(nome.size()))));
}

QStringList Pedacos(const QString &texto, int largura, int pecas)
{
    QStringList r;
    for (int i = 0; i < pecas && i * largura < texto.size(); ++i)
        r << texto.mid(i * largura, largura);
    return r;
}

QString AlinhaDireita(const QString &texto, int largura)
{
    return texto.size() >= largura ? texto : QString(largura - texto.size(), QLatin1Char(' ')) + texto;
}

namespace {

// `texto` without the blanks (' ') around it.
QString SemBrancos(const QString &texto)
{
    qsizetype ini = 0, fim = texto.size();
    while (ini < fim && texto.at(ini) == QLatin1Char(' '))
        ++ini;
    while (fim > ini && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    return texto.mid(ini, fim - ini);
}

}  // namespace

QString Ajusta(const Celula &c, const QString &texto, Regra regra)
{
    if (c.alinha == Alinha::Direita && regra.apara)
        return QString(std::max<qsizetype>(0, c.largura - texto.size()), QLatin1Char(' ')) + SemBrancos(texto);
    if (c.alinha == Alinha::Direita)
        return regra.moveColuna ? texto : AlinhaDireita(texto, c.largura);
    return regra.inteira || c.inteira ? texto : texto.left(c.largura);
}

void Imprime(TRDprint &rd, const Celula &c, const QString &texto, int linha, int coluna, Regra regra)
{
    const QString t = Ajusta(c, texto, regra);
    if (regra.brancos ? t.isEmpty() : t.trimmed().isEmpty())
        return;
    int x = coluna ? coluna : c.coluna;
    if (regra.moveColuna && c.alinha == Alinha::Direita)
        x += c.largura - int(t.size());
    rd.ImpF(linha ? linha : c.linha, x, t, c.estilo);
}

void ImprimeNaArea(TRDprint &rd, const Celula &c, int linha, int coluna, const QString &texto)
{
    if (linha < c.linha || linha >= c.linha + c.linhas || coluna < c.coluna || coluna >= c.coluna + c.largura)
        return;
    const QString t = texto.left(c.coluna + c.largura - coluna);
    if (!t.trimmed().isEmpty())
        rd.ImpF(linha, coluna, t, c.estilo);
}

void ImprimeNasLinhas(TRDprint &rd, const Celula &c, const QString &texto)
{
    for (int i = 0; i < c.linhas; ++i)
        Imprime(rd, c, texto.mid(i * c.largura, c.largura), c.linha + i);
}

QString DocumentoPorTipo(const QString &tipoPessoa, const QString &d)
{
    if (tipoPessoa == QLatin1String("J"))
        return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') + d.mid(8, 4) +
               QLatin1Char('-') + d.mid(12, 2);
    return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9, 2);
}

QString TextoCampo(const TDataSet &dados, const char *campo)
{
    TField *f = dados.FindField(QString::fromLatin1(campo));
    return f ? f->AsString().trimmed() : QString();
}

double ValorCampo(const TDataSet &dados, const char *campo)
{
    TField *f = dados.FindField(QString::fromLatin1(campo));
    return f ? f->AsFloat() : 0;
}

QString DataCampo(const TDataSet &dados, const char *campo)
{
    TField *f = dados.FindField(QString::fromLatin1(campo));
    return !f || f->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
}

QString SeisUltimosDigitos(double numero)
{
    const QString digitos = QString::number(qint64(numero));
    return digitos.size() > 6 ? digitos.right(6) : digitos;
}

QString Aliquota(const TField *taxa, const char *nula)
{
    return FormatFloat(QString::fromLatin1(taxa->IsNull() ? nula : "0%"), taxa->IsNull() ? 0 : taxa->AsFloat());
}

}  // namespace saida
