#include "ColunasLinha.h"

#include "Celulas.h"

#include "Format.h"
#include "TDataSet.h"
#include "TField.h"

namespace saida {

QString TextoColuna(const TDataSet &linha, const Coluna &c)
{
    if (c.tipo == Coluna::Tipo::Fixo)
        return QString::fromLatin1(c.campo);
    if (c.tipo == Coluna::Tipo::Campo)
        return TextoCampo(linha, c.campo);
    if (c.tipo == Coluna::Tipo::Data)
        return DataCampo(linha, c.campo);
    if (c.tipo == Coluna::Tipo::Documento)
        return DocumentoPorTipo(TextoCampo(linha, "TIPO_PESSOA"), TextoCampo(linha, c.campo));
    TField *f = linha.FindField(QString::fromLatin1(c.campo));
    switch (c.tipo) {
    case Coluna::Tipo::Numero:
        return FormatFloat(QString::fromLatin1(c.mascara), f ? f->AsFloat() : 0);
    case Coluna::Tipo::NaoNulo:
        return f && f->AsFloat() != 0 ? FormatFloat(QString::fromLatin1(c.mascara), f->AsFloat()) : QString();
    case Coluna::Tipo::Taxa:
        return !f || f->IsNull() ? FormatFloat(QString::fromLatin1(c.mascara), 0) : FormatFloat(QStringLiteral("0%"), f->AsFloat());
    default:
        return f ? f->AsString() : QString();
    }
}

void ImprimeColunas(TRDprint &rd, std::span<const Celula> celulas, const TDataSet &linha, std::span<const Coluna> colunas, int l)
{
    for (const Coluna &c : colunas)
        Imprime(rd, CelulaDe(celulas, c.celula), TextoColuna(linha, c), l);
}

}  // namespace saida
