// WendraloNorte's, Kormalt's and Harvesto's itemised sanitary certificates: a list of item lines
// from a fixed first line, a full page closed by its footer and "CONTINUA...", after the items a
// line of asterisks and up to three observation lines cut from the memo as typed, and the footer
// once more on the last page. No totals are printed.
// WendraloNorte and Kormalt print on the print form's page (44 lines of 142 columns at 17 cpi);
// Harvesto sets its own page of 44 lines and 94 columns at 10 cpi and prints most of its fields
// in that standard font.
#include "FormularioWendralo.h"
#include "LeiauteCertificado.h"
#include "LeiautesCertificado.h"

#include "DateTime.h"
#include "Format.h"
#include "Rotinas.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_NumEdit.h"
#include "U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace certificado {
namespace {

using A = Alinha;
constexpr TEstilos Padrao{};  // the page's standard font (Imp)

// Item band: group 1 the item lines (and the mark beside the last one), group 2 the line of
// asterisks, group 3 the observation lines; the footer from line 24.
// WendraloNorte's: Wendralo's form without the page totals.
constexpr Celula kMudancasWendraloNorte[] = {
    {"continua", 11, 12, 124, 11, Comp17, A::Esquerda, 1},
    {"notas", 24, 1, 22, 28, Comp17},
    {"temperatura", 24, 1, 116, 20, Comp17},
    saida::Fora("peso_total"),
    saida::Fora("quantidade_total"),
};
constexpr auto kWendraloNorte = saida::sobrepoe(kWendralo, kMudancasWendraloNorte);
static_assert(valido(kPaginaWendralo, kWendraloNorte.celulas()));

constexpr Pagina kPaginaKormalt{44, 142, TLPP::Seis, TFonteTamanho::S17cpp};
constexpr Celula kKormalt[] = {
    {"descricao", 14, 10, 6, 63, Comp17, A::Esquerda, 1},
    // The weight right-aligned in 13, so that it ends before the quantity's column.
    {"peso", 14, 10, 70, 13, Comp17, A::Direita, 1},
    {"quantidade", 14, 10, 83, 10, Comp17, A::Direita, 1},
    {"volume", 14, 10, 102, 10, Comp17, A::Esquerda, 1},
    {"continua", 14, 10, 124, 11, Comp17, A::Esquerda, 1},
    {"asteriscos", 14, 10, 6, 73, Normal, A::Esquerda, 2},
    {"observacao", 14, 10, 6, 126, Comp17, A::Esquerda, 3},
    {"notas", 24, 1, 22, 28, Comp17},
    {"serie", 24, 1, 52, 3, Comp17},
    {"temperatura", 24, 1, 110, 30, Comp17},
    {"remetente", 26, 1, 90, 50, Comp17},
    {"marca", 27, 1, 35, 50, Comp17},
    {"consignatario", 27, 1, 90, 50, Comp17},
    {"embarcador", 28, 1, 90, 50, Comp17},
    {"placa", 29, 1, 50, 30, Comp17},
    {"destino", 29, 1, 90, 50, Comp17},
    {"hora_lacre", 30, 1, 35, 8, Comp17},
    {"lacre", 30, 1, 90, 50, Comp17},
    {"cidade", 34, 1, 55, 33, Normal},
    {"dia", 34, 1, 88, 2, Normal},
    {"mes", 34, 1, 102, 9, Normal},
    {"ano", 34, 1, 129, 2, Normal},
};
static_assert(valido(kPaginaKormalt, kKormalt));

// Harvesto's mark stands on line 22, the line under the item area (see Quebra).
constexpr Pagina kPaginaHarvesto{44, 94, TLPP::Seis, TFonteTamanho::S10cpp};
constexpr Celula kHarvesto[] = {
    {"descricao", 12, 10, 4, 50, Comp17, A::Esquerda, 1},
    {"peso", 12, 10, 55, 10, Padrao, A::Direita, 1},
    {"quantidade", 12, 10, 66, 7, Padrao, A::Direita, 1},
    {"volume", 12, 10, 78, 10, Padrao, A::Esquerda, 1},
    {"asteriscos", 12, 10, 3, 90, Padrao, A::Esquerda, 2},
    {"observacao", 12, 10, 4, 86, Padrao, A::Esquerda, 3},
    {"continua", 22, 1, 4, 11, Padrao},
    {"notas", 24, 1, 12, 30, Padrao},
    {"serie", 24, 1, 45, 3, Padrao},
    {"temperatura", 24, 1, 75, 20, Padrao},
    {"remetente", 26, 1, 18, 36, Padrao},
    {"consignatario", 26, 1, 56, 39, Padrao},
    {"sif", 27, 1, 17, 40, Padrao},
    {"firma", 28, 1, 23, 8, Padrao},
    {"embarcador", 28, 1, 56, 39, Padrao},
    {"placa", 29, 1, 18, 30, Padrao},
    {"destino", 29, 1, 53, 42, Padrao},
    {"hora_lacre", 30, 1, 24, 8, Padrao},
    {"lacre", 31, 1, 13, 40, Padrao},
    {"vias", 32, 1, 55, 10, Padrao},
    {"embarque", 34, 1, 47, 21, Comp17},
    {"dia", 34, 1, 66, 2, Padrao},
    {"mes", 34, 1, 71, 9, Padrao},
    {"ano", 34, 1, 89, 2, Padrao},
};
static_assert(valido(kPaginaHarvesto, kHarvesto));

enum class Membro { WendraloNorte, Kormalt, Harvesto };

struct Constantes {
    std::span<const Celula> celulas;
    int asteriscos;       // length of the line that closes the items
    int largura;          // observation piece width (PedacosComoDigitados)
};

const Constantes &De(Membro m)
{
    static const Constantes wendralo{kWendraloNorte.celulas(), 73, 126};
    static const Constantes kormalt{kKormalt, 73, 126};
    static const Constantes harvesto{kHarvesto, 90, 86};
    return m == Membro::WendraloNorte ? wendralo : m == Membro::Kormalt ? kormalt : harvesto;
}

class Listado {
public:
    Listado(TF_Rel_Nota_Avulsa_Certificado_Inspecao &f, Membro m) : f(f), m(m), k(De(m))
    {
        const Celula &item = Achar(k.celulas, "descricao");
        origem = item.linha;
        capacidade = item.linhas;
    }

    void Executa()
    {
        if (m == Membro::Harvesto) {
            f.RDprint1.TamanhoQteLinhas = kPaginaHarvesto.linhas;
            f.RDprint1.TamanhoQteColunas = kPaginaHarvesto.colunas;
            f.RDprint1.FonteTamanhoPadrao = kPaginaHarvesto.passo;
        }
        TDataSet &q = f.Q_Relatorio;
        lin = ultima = origem;
        q.First();
        f.Consignatario_Ini = Texto("CONSIGNATARIO");
        f.Destino_Ini = Texto("DESTINO");
        consignatario = f.Consignatario_Ini;

        while (!q.Eof()) {
            Quebra();
            ImprimeItem(f, lin, [this](std::string_view nome, int linha, const QString &texto) { Imp(nome, linha, texto); });
            q.Next();
            ultima = lin++;
            f.VerificaDiversos();
        }
        const QString memo = f.Memo1->Text();
        AsteriscosEObservacao(lin, origem, capacidade, memo, PedacosComoDigitados(memo, k.largura), k.asteriscos, [this] { Quebra(); },
                              [this](std::string_view nome, int linha, const QString &texto) { Imp(nome, linha, texto); });
        Rodape();
    }

private:
    QString Texto(const char *coluna) const { return certificado::Texto(f, coluna); }
    double Numero(const char *coluna) const { return certificado::Numero(f, coluna); }

    void Imp(std::string_view nome, int linha, const QString &texto) { ImprimeCelula(f.RDprint1, Achar(k.celulas, nome), linha, texto); }
    void Imp(std::string_view nome, const QString &texto) { Imp(nome, Achar(k.celulas, nome).linha, texto); }

    // A full page: its footer, the continuation mark and the next page. WendraloNorte and
    // Kormalt mark the last item; Harvesto marks the line under its item area, clear of the
    // line of asterisks that may follow the last item.
    void Quebra()
    {
        if (lin - origem != capacidade)
            return;
        Rodape();
        const Celula &c = Achar(k.celulas, "continua");
        Imp("continua", m == Membro::Harvesto ? c.linha : ultima, QStringLiteral("CONTINUA..."));
        f.RDprint1.Novapagina();
        lin = origem;
    }

    void Rodape()
    {
        const TDateTime hoje = Date();
        const QString diversos = QStringLiteral("DIVERSOS");
        const QString temperatura = f.edGrau1->Text() + QLatin1Char(' ') + f.edGrau2->Text();
        const QString destino = f.ImprimeDiversos ? diversos : Texto("DESTINO");
        const QString dia = FormatDateTime(QStringLiteral("dd"), hoje), mes = NomeMes(MonthOf(hoje)),
                      ano = FormatDateTime(QStringLiteral("yy"), hoje);
        switch (m) {
        case Membro::WendraloNorte:
            Imp("notas", Texto("NOTAS"));
            Imp("serie", f.edSerie->Text());
            Imp("temperatura", temperatura);
            Imp("remetente", QStringLiteral("ELMAROSA DISTRIBUIDORA LTDA"));
            Imp("consignatario", f.ImprimeDiversos ? diversos : consignatario);
            Imp("embarcador", Texto("EMBARCADOR"));
            Imp("transporte", f.edMeioTransporte->Text() + QStringLiteral(" - ") + f.edPlaca->Text());
            Imp("destino", destino);
            Imp("hora_lacre", TimeToStr(HoraLacreDigitada(f)));
            Imp("lacre", f.edNumeroLacre->Text());
            Imp("vias", FormatFloat(QStringLiteral("00"), f.edVias->Value()));
            break;
        case Membro::Kormalt:
            Imp("notas", Texto("NOTAS"));
            Imp("serie", f.edSerie->Text());
            Imp("temperatura", QStringLiteral("Temp.: ") + temperatura);
            Imp("remetente", Texto("REMETENTE"));
            Imp("marca", Texto("MARCA"));
            Imp("consignatario", f.ImprimeDiversos ? diversos : consignatario);
            Imp("embarcador", Texto("EMBARCADOR"));
            Imp("placa", f.edPlaca->Text());
            Imp("destino", destino);
            Imp("hora_lacre", TimeToStr(HoraLacreDigitada(f)));
            Imp("lacre", f.edNumeroLacre->Text());
            Imp("cidade", Texto("CIDADE") + QLatin1Char(','));
            break;
        case Membro::Harvesto:
            Imp("notas", Texto("NOTAS"));
            Imp("serie", f.edSerie->Text());
            Imp("temperatura", temperatura);
            Imp("remetente", Texto("REMETENTE"));
            Imp("consignatario", f.ImprimeDiversos ? diversos : Texto("CONSIGNATARIO"));
            Imp("sif", QStringLiteral("HARVESTO - SIF ") + Texto("SIF"));
            Imp("firma", QStringLiteral("HARVESTO"));
            Imp("embarcador", Texto("REMETENTE"));
            Imp("placa", f.edPlaca->Text());
            Imp("destino", destino);
            if (const TDateTime hora = HoraLacreDigitada(f); hora != 0)
                Imp("hora_lacre", TimeToStr(hora));
            Imp("lacre", f.edNumeroLacre->Text());
            Imp("vias", f.edVias->Text());
            Imp("embarque", Texto("PONTO_EMBARQUE"));
            break;
        }
        Imp("dia", dia);
        Imp("mes", mes);
        Imp("ano", ano);
    }

    TF_Rel_Nota_Avulsa_Certificado_Inspecao &f;
    const Membro m;
    const Constantes &k;
    int origem = 0, capacidade = 0, lin = 0, ultima = 0;
    QString consignatario;
};

}  // namespace
}  // namespace certificado

using TCertificado = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoSanitarioWendraloNorte(TCertificado **form) { certificado::Listado(**form, certificado::Membro::WendraloNorte).Executa(); }
void ImprimeCertificadoSanitarioKormalt(TCertificado **form) { certificado::Listado(**form, certificado::Membro::Kormalt).Executa(); }
void ImprimeCertificadoSanitarioHarvesto(TCertificado **form) { certificado::Listado(**form, certificado::Membro::Harvesto).Executa(); }
