#include "LinhasTexto.h"

#include "Celulas.h"
#include "Charset.h"

namespace saida {

QString Compoe(const TDataSet &dados, LinhaDeTrechos trechos)
{
    QString linha;
    for (const Trecho &t : trechos) {
        const QString texto = TextoColuna(dados, t.coluna);
        linha += QString(t.brancos, QLatin1Char(' '));
        if (t.largura == 0)
            linha += texto;
        else if (t.alinha == Alinha::Direita)
            linha += AlinhaDireita(texto, t.largura);
        else
            linha += texto.leftJustified(t.largura, QLatin1Char(' '), true);
    }
    return linha;
}

void TextoImpressora::Linha(const QString &texto, int controle)
{
    bytes += texto.left(controle).toLatin1() + erp::print::encodeForPrinter(texto.mid(controle), acentuacao) + "\r\n";
}

void TextoImpressora::Vazias(int n)
{
    for (int i = 0; i < n; ++i)
        Linha({});
}

void TextoImpressora::Linhas(const TDataSet &dados, std::span<const LinhaDeTrechos> linhas)
{
    for (const LinhaDeTrechos &l : linhas)
        Linha(Compoe(dados, l));
}

}  // namespace saida
