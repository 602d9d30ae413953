// Wendralo's and Dolvemar's itemised sanitary certificates and Wendralo's transit guide: 44 lines
// at 6 lines per inch and 17 cpi (the print form's design; 142 columns for the certificates, 136
// for the guide), the closing block under the items of every page with that page's totals.
// Wendralo's certificate: 12 item lines a page from line 11, "CONTINUA..." beside the last item
// of a page that goes on, after the items a line of asterisks and up to three observation lines.
// Dolvemar's certificate (the same form) and the guide (15 item lines from 12, ordered by product)
// print the observation as a block of lines at the foot of every page's item area, and after the
// last item fill the area with it and lines of "X"; Dolvemar's starts a page for every invoice
// number and always ends in the preview.
#include "FormularioWendralo.h"
#include "LeiauteCertificado.h"
#include "LeiautesCertificado.h"

#include "DateTime.h"
#include "Format.h"
#include "Rotinas.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_NumEdit.h"
#include "U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace certificado {
namespace {

using A = Alinha;
constexpr int kPrimeiraLinha = 11, kItensPagina = 12, kPedacosObservacao = 3;

// The guide: 15 item lines from line 12, its own block from line 27; the destination's
// "DIVERSOS" stands two columns further on than a destination (group 5 or 6).
constexpr Pagina kPaginaGuiaWendralo{44, 136, TLPP::Seis, TFonteTamanho::S17cpp};
constexpr Celula kGuiaWendralo[] = {
    {"descricao", 12, 15, 5, 70, Comp17, A::Esquerda, 1},
    {"peso", 12, 15, 76, 15, Comp17, A::Direita, 1},
    {"quantidade", 12, 15, 96, 9, Comp17, A::Direita, 1},
    {"volume", 12, 15, 115, 10, Comp17, A::Esquerda, 1},
    {"observacao", 12, 15, 5, 126, Comp17, A::Esquerda, 3},
    {"notas", 27, 1, 18, 22, Comp17},
    {"serie", 27, 1, 58, 3, Comp17},
    {"peso_total", 27, 1, 76, 15, Comp17, A::Direita},
    {"quantidade_total", 27, 1, 96, 9, Comp17, A::Direita},
    {"temperatura", 27, 1, 122, 14, Comp17},
    {"embarque", 29, 1, 28, 40, Comp17},
    {"remetente", 29, 1, 84, 50, Comp17},
    {"carimbo", 31, 1, 28, 15, Comp17},
    {"consignatario", 31, 1, 84, 50, Comp17},
    {"origem", 32, 1, 35, 40, Comp17},
    {"embarcador", 32, 1, 86, 50, Comp17},
    {"transporte", 34, 1, 33, 40, Comp17},
    {"destino", 34, 1, 84, 50, Comp17, A::Esquerda, 5},
    {"destino_diversos", 34, 1, 86, 8, Comp17, A::Esquerda, 6},
    {"hora_lacre", 35, 1, 35, 8, Comp17},
    {"lacre", 35, 1, 84, 50, Comp17},
    {"vias", 37, 1, 74, 4, Comp17},
    {"cidade", 39, 1, 72, 20, Comp17},
    {"dia", 39, 1, 98, 2, Normal},
    {"mes", 39, 1, 110, 9, Normal},
    {"ano", 39, 1, 128, 4, Normal},
};
static_assert(valido(kPaginaGuiaWendralo, kGuiaWendralo));

enum class Tipo { Wendralo, Dolvemar, Guia };

class Itemizado {
public:
    Itemizado(TF_Rel_Nota_Avulsa_Certificado_Inspecao &f, Tipo tipo)
        : f(f), tipo(tipo), celulas(tipo == Tipo::Guia ? std::span<const Celula>(kGuiaWendralo) : std::span<const Celula>(kWendralo)),
          primeira(tipo == Tipo::Guia ? 12 : kPrimeiraLinha), capacidade(tipo == Tipo::Guia ? 15 : kItensPagina)
    {
    }

    void Executa()
    {
        if (tipo == Tipo::Wendralo)
            Wendralo();
        else
            ComBloco();
    }

private:
    void Wendralo()
    {
        TDataSet &q = f.Q_Relatorio;
        q.First();
        consignatario = Texto("CONSIGNATARIO");
        f.Consignatario_Ini = consignatario;
        f.Destino_Ini = Texto("DESTINO");
        Remetentes();

        int lin = kPrimeiraLinha, ultima = kPrimeiraLinha;
        while (!q.Eof()) {
            if (lin - kPrimeiraLinha == kItensPagina)
                lin = Quebra(ultima);
            Item(lin);
            q.Next();
            ultima = lin++;
            f.VerificaDiversos();
        }
        // The line that closes the items, unless a full page has no observation to follow.
        const QStringList pedacos = Pedacos(f.Memo1->Text(), 126).mid(0, kPedacosObservacao);
        AsteriscosEObservacao(lin, kPrimeiraLinha, kItensPagina, f.Memo1->Text(), pedacos, 73, [&] { lin = Quebra(ultima); },
                              [this](std::string_view nome, int linha, const QString &texto) { Imp(nome, linha, texto); });
        Bloco();
    }

    // Dolvemar's certificate and the guide.
    void ComBloco()
    {
        TDataSet &q = f.Q_Relatorio;
        const QString memo = TiraEspacos(f.Memo1->Text()).isEmpty() ? QString() : f.Memo1->Text().trimmed();
        const QString bloco = memo.isEmpty() ? QString() : QString(126, QLatin1Char('*')) + QStringLiteral("Obs:") + memo;
        const int k = int((bloco.size() + 125) / 126);
        if (tipo == Tipo::Dolvemar)
            f.RDprint1.OpcoesPreview.Preview = true;
        else
            OrdenaPorProduto();
        q.First();
        consignatario = Texto("CONSIGNATARIO");
        f.Consignatario_Ini = consignatario;
        f.Destino_Ini = Texto("DESTINO");
        Remetentes();
        double nota = tipo == Tipo::Dolvemar ? StrToFloat(Texto("NOTAS")) : 0;

        int lin = primeira, ultima = primeira;
        while (!q.Eof()) {
            if (tipo == Tipo::Dolvemar && StrToFloat(Texto("NOTAS")) != nota) {
                // Every invoice on a certificate of its own.
                Bloco(FloatToStr(nota));
                lin = primeira;
                f.RDprint1.Novapagina();
                peso = quantidade = 0;
                nota = StrToFloat(Texto("NOTAS"));
            }
            if (lin - primeira == capacidade) {
                Bloco();
                lin = primeira;
                if (tipo == Tipo::Dolvemar)
                    Imp("continua", ultima, QStringLiteral("CONTINUA..."));
                f.RDprint1.Novapagina();
                peso = quantidade = 0;
            }
            Item(lin++);
            if (k > 0 && lin - primeira == capacidade - k)
                for (QString resto = bloco; !resto.isEmpty(); resto.remove(0, 126))
                    Observacao(lin++, resto);
            q.Next();
            ultima = lin;
            f.VerificaDiversos();
        }
        if (lin - primeira < capacidade && lin != primeira) {
            if (memo.isEmpty())
                Imp("observacao", lin++, QString(126, QLatin1Char('*')));
            // The observation after the last item, then lines of "X" to the foot of the area.
            for (QString resto = bloco; !memo.isEmpty() && lin - primeira < capacidade; resto.remove(0, 126))
                Observacao(lin++, resto);
        }
        Bloco();
    }

    // The first 126 characters of the block, filled up with "X".
    void Observacao(int lin, const QString &resto)
    {
        const QString linha = resto.left(126).leftJustified(126, QLatin1Char('X'));
        Imp("observacao", lin, TF_Rel_Nota_Avulsa_Certificado_Inspecao::RemoveChar(TiraEspacos(linha)));
    }

    // The guide lists the items by product code; the wrapped statement stays on the form.
    void OrdenaPorProduto()
    {
        TQuery &q = f.Q_Relatorio;
        q.Close();
        q.SQL.SetText(QStringLiteral("SELECT * FROM ( ") + q.SQL.Text() + QStringLiteral(" ) POR_PRODUTO ORDER BY PRODUTO"));
        q.Open();
    }

    void Item(int lin)
    {
        ImprimeItem(f, lin, [this](std::string_view nome, int linha, const QString &texto) { Imp(nome, linha, texto); });
        quantidade += Numero("QUANTIDADE");
        peso += Numero("PESO");
    }

    QString Texto(const char *coluna) const { return certificado::Texto(f, coluna); }
    double Numero(const char *coluna) const { return certificado::Numero(f, coluna); }
    void Imp(std::string_view nome, int linha, const QString &texto)
    {
        ImprimeCelula(f.RDprint1, Achar(celulas, nome), linha, texto);
    }
    void Imp(std::string_view nome, const QString &texto) { Imp(nome, Achar(celulas, nome).linha, texto); }

    // The plant of company 3 ("HOSTRAVA") ships under Wendralo's name and sends under its own.
    void Remetentes()
    {
        remetente = Texto("REMETENTE");
        embarcador = Texto("EMBARCADOR");
        if (remetente != QLatin1String("HOSTRAVA"))
            return;
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT RAZAO_SOCIAL FROM ERP_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3"));
        q.Open();
        remetente = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
        embarcador = QStringLiteral("FRIGORIFICO WENDRALO LTDA");
    }

    // A full page: its closing block, the mark beside its last item, and the next page.
    int Quebra(int ultima)
    {
        Bloco();
        Imp("continua", ultima, QStringLiteral("CONTINUA..."));
        f.RDprint1.Novapagina();
        peso = quantidade = 0;
        return kPrimeiraLinha;
    }

    // The closing block; `notas` in place of the row's invoice numbers when given.
    void Bloco(const QString &notas = QString())
    {
        const TDateTime hoje = Date();
        if (tipo == Tipo::Guia)
            return BlocoGuia(hoje);
        Imp("notas", notas.isNull() ? Texto("NOTAS") : notas);
        Imp("serie", f.edSerie->Text());
        Imp("peso_total", FormatFloat(QStringLiteral(",0.000"), peso));
        Imp("quantidade_total", FormatFloat(QStringLiteral(",0.00"), quantidade));
        Imp("temperatura", f.edGrau1->Text() + QLatin1Char(' ') + f.edGrau2->Text());
        Imp("remetente", remetente);
        Imp("consignatario", f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario);
        Imp("embarcador", embarcador);
        Imp("transporte", f.edMeioTransporte->Text() + QStringLiteral(" - ") + f.edPlaca->Text());
        Imp("destino", f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : Texto("DESTINO"));
        Imp("hora_lacre", HoraLacre());
        Imp("lacre", f.edNumeroLacre->Text());
        Imp("vias", FormatFloat(QStringLiteral("00"), f.edVias->Value()));
        Imp("dia", FormatDateTime(QStringLiteral("dd"), hoje));
        Imp("mes", NomeMes(MonthOf(hoje)));
        Imp("ano", FormatDateTime(QStringLiteral("yy"), hoje));
    }

    void BlocoGuia(TDateTime hoje)
    {
        const QString diversos = QStringLiteral("DIVERSOS");
        Imp("notas", Texto("NOTAS"));
        Imp("serie", f.edSerie->Text());
        Imp("temperatura", f.edGrau1->Text() + QLatin1Char(' ') + f.edGrau2->Text());
        Imp("peso_total", FormatFloat(QStringLiteral(",0.000"), peso));
        Imp("quantidade_total", FormatFloat(QStringLiteral(",0.00"), quantidade));
        Imp("embarque", Texto("PONTO_EMBARQUE"));
        Imp("remetente", remetente);
        Imp("carimbo", QStringLiteral("CARIMBO OFICIAL"));
        Imp("consignatario", f.ImprimeDiversos ? diversos : consignatario);
        Imp("origem", Texto("ESTABELECIMENTO_ORIGEM").isEmpty() ? QStringLiteral("S.I.F ") + Texto("SIF")
                                                                  : Texto("ESTABELECIMENTO_ORIGEM"));
        Imp("embarcador", embarcador);
        Imp("transporte", f.edMeioTransporte->Text());
        if (f.ImprimeDiversos)
            Imp("destino_diversos", diversos);
        else
            Imp("destino", Texto("DESTINO"));
        Imp("hora_lacre", HoraLacre());
        Imp("lacre", f.edNumeroLacre->Text() + QStringLiteral(" / S.I.F ") + Texto("SIF"));
        Imp("vias", FormatFloat(QStringLiteral("00"), f.edVias->Value()));
        Imp("cidade", Texto("CIDADE"));
        Imp("dia", FormatDateTime(QStringLiteral("dd"), hoje));
        Imp("mes", NomeMes(MonthOf(hoje)));
        Imp("ano", FormatDateTime(QStringLiteral("yyyy"), hoje));
    }

    // The seal time in the long time format, also when none was entered.
    QString HoraLacre() const { return TimeToStr(HoraLacreDigitada(f)); }

    TF_Rel_Nota_Avulsa_Certificado_Inspecao &f;
    const Tipo tipo;
    const std::span<const Celula> celulas;
    const int primeira, capacidade;
    double peso = 0, quantidade = 0;
    QString consignatario, remetente, embarcador;
};

}  // namespace
}  // namespace certificado

using TCertificado = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoSanitarioWendralo(TCertificado **form) { certificado::Itemizado(**form, certificado::Tipo::Wendralo).Executa(); }
void ImprimeCertificadoSanitarioDolvemar(TCertificado **form) { certificado::Itemizado(**form, certificado::Tipo::Dolvemar).Executa(); }
void ImprimeGuiaTransitoWendralo(TCertificado **form) { certificado::Itemizado(**form, certificado::Tipo::Guia).Executa(); }
