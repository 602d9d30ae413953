// The compact layouts whose item area ends in a line of asterisks and up to three observation
// lines, the print form's block printing everything below it:
// - Quelvar's certificate: 44 lines at 6 lines per inch and 17 cpi (the print form's design, 142
//   columns), 10 item lines from line 12 (under METODO_C from 13, every column 10 further left),
//   the form's certificate block from line 23;
// - Kestrado's transit guide: 51 lines of 136 columns at 6 lines per inch and 17 cpi, 10 item lines
//   from line 14, observation lines of 119 characters (each begins with the last character of the
//   one before), the form's Kestrado block from line 24;
// - Imbrosa's transit guide: 44 lines of 136 columns at 6 lines per inch and 17 cpi, the form's
//   Imbrosa block below. Under METODO_C 12 item lines from line 11, every column further left;
//   otherwise from line 12, and the area ends on line 22, where the form's block begins on line 23,
//   so that a full page holds 11 items. There the observation lines, at column 15, are cut to the
//   page's 122 remaining columns (three pieces of 122 characters cut from the memo as typed);
//   under METODO_C they keep their 126 from column 10.
#include "LeiauteCertificado.h"
#include "LeiautesCertificado.h"

#include "Format.h"
#include "Rotinas.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace certificado {
namespace {

using A = Alinha;
constexpr Pagina kPaginaQuelvar{44, 142, TLPP::Seis, TFonteTamanho::S17cpp};

// Item band: group 1 items and the continuation mark beside the last one, group 2 the line of
// asterisks, group 3 the observation.
constexpr Celula kQuelvar[] = {
    {"descricao", 12, 10, 15, 60, Comp17, A::Esquerda, 1},
    {"peso", 12, 10, 76, 15, Comp17, A::Direita, 1},
    {"quantidade", 12, 10, 97, 10, Comp17, A::Direita, 1},
    {"volume", 12, 10, 113, 10, Comp17, A::Esquerda, 1},
    {"continua", 12, 10, 125, 11, Comp17, A::Esquerda, 1},
    {"separador", 12, 10, 15, 70, Normal, A::Esquerda, 2},
    {"observacao", 12, 10, 15, 126, Comp17, A::Esquerda, 3},
};
static_assert(valido(kPaginaQuelvar, kQuelvar));
constexpr Celula kQuelvarMetodoC[] = {
    {"descricao", 13, 10, 5, 60, Comp17, A::Esquerda, 1},
    {"peso", 13, 10, 66, 15, Comp17, A::Direita, 1},
    {"quantidade", 13, 10, 87, 10, Comp17, A::Direita, 1},
    {"volume", 13, 10, 103, 10, Comp17, A::Esquerda, 1},
    {"continua", 13, 10, 115, 11, Comp17, A::Esquerda, 1},
    {"separador", 13, 10, 5, 70, Normal, A::Esquerda, 2},
    {"observacao", 13, 10, 5, 126, Comp17, A::Esquerda, 3},
};
static_assert(valido(kPaginaQuelvar, kQuelvarMetodoC));
// Kestrado: every continuation mark beside the last item at column 122, the column of its page
// breaks between items (a mark further left would cover the item's weight or quantity).
constexpr Pagina kPaginaKestrado{51, 136, TLPP::Seis, TFonteTamanho::S17cpp};
constexpr Celula kKestrado[] = {
    {"descricao", 14, 10, 5, 60, Comp17, A::Esquerda, 1},
    {"peso", 14, 10, 70, 15, Comp17, A::Direita, 1},
    {"quantidade", 14, 10, 86, 10, Comp17, A::Direita, 1},
    {"volume", 14, 10, 110, 10, Comp17, A::Esquerda, 1},
    {"continua", 14, 10, 122, 11, Comp17, A::Esquerda, 1},
    {"separador", 14, 10, 5, 74, Normal, A::Esquerda, 2},
    {"observacao", 14, 10, 12, 119, Comp17, A::Esquerda, 3},
};
static_assert(valido(kPaginaKestrado, kKestrado));

// Imbrosa: item band as Quelvar's.
constexpr Pagina kPaginaImbrosa{44, 136, TLPP::Seis, TFonteTamanho::S17cpp};

// Item band: group 1 items and the continuation mark beside the last one, group 2 the line of
// asterisks, group 3 the observation (its width the piece width).
constexpr Celula kImbrosa[] = {
    {"descricao", 12, 11, 15, 60, Comp17, A::Esquerda, 1},
    {"peso", 12, 11, 76, 15, Comp17, A::Direita, 1},
    {"quantidade", 12, 11, 97, 10, Comp17, A::Direita, 1},
    {"volume", 12, 11, 113, 10, Comp17, A::Esquerda, 1},
    {"continua", 12, 11, 125, 11, Comp17, A::Esquerda, 1},
    {"separador", 12, 11, 15, 70, Normal, A::Esquerda, 2},
    {"observacao", 12, 11, 15, 122, Comp17, A::Esquerda, 3},
};
static_assert(valido(kPaginaImbrosa, kImbrosa));
constexpr Celula kImbrosaMetodoC[] = {
    {"descricao", 11, 12, 10, 60, Comp17, A::Esquerda, 1},
    {"peso", 11, 12, 71, 15, Comp17, A::Direita, 1},
    {"quantidade", 11, 12, 92, 10, Comp17, A::Direita, 1},
    {"volume", 11, 12, 108, 10, Comp17, A::Esquerda, 1},
    {"continua", 11, 12, 120, 11, Comp17, A::Esquerda, 1},
    {"separador", 11, 12, 10, 70, Normal, A::Esquerda, 2},
    {"observacao", 11, 12, 10, 126, Comp17, A::Esquerda, 3},
};
static_assert(valido(kPaginaImbrosa, kImbrosaMetodoC));

enum class Membro { Quelvar, Kestrado, Imbrosa };

class Compacto {
public:
    Compacto(TF_Rel_Nota_Avulsa_Certificado_Inspecao &f, Membro membro)
        : f(f), membro(membro), celulas(Celulas(membro)), F(Achar(celulas, "descricao").linha),
          N(Achar(celulas, "descricao").linhas)
    {
    }

    void Executa()
    {
        TDataSet &q = f.Q_Relatorio;
        q.First();
        const QString consignatario = Texto("CONSIGNATARIO"), destino = Texto("DESTINO");
        int lin = F;
        while (!q.Eof()) {
            if (lin - F == N)
                lin = Quebra();
            ItemSomado(f, lin, [this](std::string_view nome, int linha, const QString &texto) { Imp(nome, linha, texto); }, somas,
                       consignatario, destino);
            ultima = lin++;
        }
        if (lin - F == N) {
            if (!f.Memo1->Text().isEmpty())
                lin = Quebra();
        } else {
            const Celula &separador = Achar(celulas, "separador");
            Imp("separador", lin++, QString(separador.largura, QLatin1Char('*')));
        }
        for (const QString &pedaco : Observacao()) {
            if (lin - F == N)
                lin = Quebra();
            Imp("observacao", lin++, pedaco);
        }
        Bloco();
    }

private:
    static std::span<const Celula> Celulas(Membro membro)
    {
        if (membro == Membro::Kestrado)
            return kKestrado;
        const bool metodoC = RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_C");
        if (membro == Membro::Imbrosa)
            return metodoC ? std::span<const Celula>(kImbrosaMetodoC) : std::span<const Celula>(kImbrosa);
        return metodoC ? std::span<const Celula>(kQuelvarMetodoC) : std::span<const Celula>(kQuelvar);
    }

    // Up to three observation lines, each printed as soon as it holds a character the lines
    // before did not (so a one-character note and the last character of a long one are kept).
    QStringList Observacao() const
    {
        if (membro == Membro::Quelvar)
            return Pedacos(f.Memo1->Text(), 126).mid(0, 3);
        if (membro == Membro::Imbrosa)
            return PedacosComoDigitados(f.Memo1->Text(), Achar(celulas, "observacao").largura);
        const QString texto = f.Memo1->Text().trimmed();
        QStringList r;
        // (first character, characters the lines before cover): 1-119, 119-237, 238-356.
        const std::pair<int, int> linhas[] = {{0, 0}, {118, 119}, {237, 237}};
        for (const auto &[inicio, antes] : linhas)
            if (texto.size() > antes)
                r << TF_Rel_Nota_Avulsa_Certificado_Inspecao::RemoveChar(TiraEspacos(texto.mid(inicio, 119)));
        return r;
    }

    void Bloco()
    {
        if (membro == Membro::Kestrado)
            f.ImprimeTotaisGuiaTransitoKestrado();
        else if (membro == Membro::Imbrosa)
            f.ImprimeTotaisGuiaTransitoImbrosa();
        else
            f.ImprimeTotaisCertificadoSanitario();
    }

    QString Texto(const char *coluna) const { return certificado::Texto(f, coluna); }
    void Imp(std::string_view nome, int linha, const QString &texto) { ImprimeCelula(f.RDprint1, Achar(celulas, nome), linha, texto); }
    // The block of the full page, the mark beside its last item, the next page; the form's sums
    // follow the new page at once (a page without items shows none).
    int Quebra()
    {
        Bloco();
        Imp("continua", ultima, QStringLiteral("CONTINUA..."));
        ProximaPagina(f, somas, true);
        return F;
    }

    TF_Rel_Nota_Avulsa_Certificado_Inspecao &f;
    const Membro membro;
    const std::span<const Celula> celulas;
    const int F, N;
    int ultima = 0;
    Somas somas;
};

}  // namespace
}  // namespace certificado

void ImprimeCertificadoSanitarioQuelvar(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form)
{
    certificado::Compacto(**form, certificado::Membro::Quelvar).Executa();
}
void ImprimeGuiaTransitoKestrado(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form)
{
    certificado::Compacto(**form, certificado::Membro::Kestrado).Executa();
}
void ImprimeGuiaTransitoImbrosa(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form)
{
    certificado::Compacto(**form, certificado::Membro::Imbrosa).Executa();
}
