// Imbrosa's compact transit guide: 44 lines of 136 columns at 6 lines per inch and 17 cpi, the item
// area closed by a line of asterisks and up to three observation lines, the print form's Imbrosa
// block printing everything below it. Under METODO_C 12 item lines from line 11, every column
// further left; otherwise from line 12, and the area ends on line 22, where the form's block begins
// on line 23, so that a full page holds 11 items. There the observation lines, at column 15, are
// cut to the page's 122 remaining columns (three pieces of 122 characters); under METODO_C they
// keep their 126 from column 10.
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

class GuiaImbrosa {
public:
    explicit GuiaImbrosa(TF_Rel_Nota_Avulsa_Certificado_Inspecao &f)
        : f(f),
          celulas(RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_C")
                      ? std::span<const Celula>(kImbrosaMetodoC)
                      : std::span<const Celula>(kImbrosa)),
          F(Achar(celulas, "descricao").linha), N(Achar(celulas, "descricao").linhas)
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
            ImprimeItem(f, lin, [this](std::string_view nome, int linha, const QString &texto) { Imp(nome, linha, texto); });
            quantidade += Numero("QUANTIDADE");
            peso += Numero("PESO");
            q.Next();
            ultima = lin++;
            // What the form's block prints: the first row's consignee, this page's sums.
            f.Consignatario_Ini = consignatario;
            f.Destino_Ini = destino;
            Somas();
            f.VerificaDiversos();
        }
        const QString memo = f.Memo1->Text();
        if (lin - F == N) {
            if (!memo.isEmpty())
                lin = Quebra();
        } else {
            Imp("separador", lin++, QString(70, QLatin1Char('*')));
        }
        // Up to three pieces of the memo as typed; the thresholds use its trimmed length, so a
        // one-character note is not printed.
        for (const QString &pedaco : PedacosComoDigitados(memo, Achar(celulas, "observacao").largura)) {
            if (lin - F == N)
                lin = Quebra();
            Imp("observacao", lin++, pedaco);
        }
        f.ImprimeTotaisGuiaTransitoImbrosa();
    }

private:
    QString Texto(const char *coluna) const { return f.Q_Relatorio.FieldByName(QString::fromLatin1(coluna))->AsString(); }
    double Numero(const char *coluna) const { return f.Q_Relatorio.FieldByName(QString::fromLatin1(coluna))->AsFloat(); }
    void Imp(std::string_view nome, int linha, const QString &texto) { ImprimeCelula(f.RDprint1, Achar(celulas, nome), linha, texto); }
    void Somas()
    {
        f.Total_Quantidade = quantidade;
        f.Total_Peso = peso;
    }
    // The block of the full page, the mark beside its last item, the next page; the form's sums
    // follow the new page at once.
    int Quebra()
    {
        f.ImprimeTotaisGuiaTransitoImbrosa();
        Imp("continua", ultima, QStringLiteral("CONTINUA..."));
        f.RDprint1.Novapagina();
        peso = quantidade = 0;
        Somas();
        return F;
    }

    TF_Rel_Nota_Avulsa_Certificado_Inspecao &f;
    const std::span<const Celula> celulas;
    const int F, N;
    int ultima = 0;
    double peso = 0, quantidade = 0;
};

}  // namespace
}  // namespace certificado

void ImprimeGuiaTransitoImbrosa(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form) { certificado::GuiaImbrosa(**form).Executa(); }
