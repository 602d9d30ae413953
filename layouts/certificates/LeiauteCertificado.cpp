/*
 * Prints certificate and transit-guide forms from tables of named cells. Imprime runs one
 * Impressao, which walks the report rows, places items, observation and filler in the item area,
 * and closes each page with a block of totals and fixed fields. The current row of Q_Relatorio is
 * shared state: Texto and Numero read wherever it stands, so a row has to be printed and summed
 * before Next. The remaining functions are building blocks for layouts that run their own loop:
 * they print through a callback, and those that fill the item area move the caller's line counter
 * and leave page breaks to its quebra.
 */
#include "LeiauteCertificado.h"
#include "Celulas.h"

#include "DateTime.h"
#include "Format.h"
#include "Rotinas.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_NumEdit.h"
#include "U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include <QStringList>

#include <algorithm>

namespace certificado {
namespace {

// Trimmed of blanks and control characters at both ends, as the observation memo is read.
QString Apara(const QString &s)
{
    int ini = 0, fim = int(s.size());
    while (ini < fim && s.at(ini).unicode() <= 32)
        ++ini;
    while (fim > ini && s.at(fim - 1).unicode() <= 32)
        --fim;
    return s.mid(ini, fim - ini);
}

// State of one document's print. It holds references to the form and the model and views of the
// model's cell tables, so these must outlive it; a fresh object per document starts the totals at
// zero.
class Impressao {
public:
    Impressao(TF_Rel_Nota_Avulsa_Certificado_Inspecao &f, const Modelo &m) : f(f), m(m) {}

    void Executa()
    {
        if (m.linhasPagina > 0) {
            f.RDprint1.TamanhoQteLinhas = m.linhasPagina;
            f.RDprint1.TamanhoQteLPP = TLPP::Oito;
        }
        // The form's own check: no product, no document ("Não há produtos para imprimir!").
        const Variante &v = f.VerificaProdutoComestivelNaoComestivel() == 1 ? m.comestivel : m.naoComestivel;
        celulas = v.celulas;
        quebra = v.quebra.empty() ? v.celulas : v.quebra;
        // The observation cell defines the whole item area, so its first line and line count must
        // agree with those of the item cells.
        const Celula &obs = Achar(celulas, "observacao");
        F = obs.linha;
        N = obs.linhas;
        W = obs.largura;

        int itens = 0;
        int lin = F;
        TDataSet &q = f.Q_Relatorio;
        q.First();
        // Kept from the first row, so that every page's block names the same consignee and shipper
        // while the dataset moves on.
        consignatario = Texto("CONSIGNATARIO");
        embarcador = Texto("EMBARCADOR");
        QStringList pedacos = Pedacos(f.Memo1->Text(), W);
        // The observation's lines at the foot of the area; at least one line stays for items.
        const int k = std::min<int>(int(pedacos.size()), N - 1);

        while (!q.Eof()) {
            ++itens;
            // Example with N = 18 and two pieces (k = 2): items 1 to 16 fill F to F+15, the pieces
            // take F+16 and F+17, and item 17 finds the area full and opens page two, which can
            // hold 18 items.
            if (itens + k > N && lin >= F + N) {
                Fecha(quebra);
                lin = F;
            }
            Linha(lin);
            quantidade += Numero("QUANTIDADE");
            peso += Numero("PESO");
            q.Next();
            ++lin;
            f.VerificaDiversos();
            // True at one item count only, when the first page has just k lines left; the pieces
            // then bring lin to the area's end, which makes the next item break the page.
            if (itens == N - k && !pedacos.isEmpty())
                for (int i = 0; i < k && !pedacos.isEmpty(); ++i)
                    Observacao(lin++, pedacos.takeFirst());
        }
        // A document longer than its first page shows the observation again on its last page.
        if (itens != N - k)
            pedacos = Pedacos(f.Memo1->Text(), W);
        // Fills the last page down to its end. With N = 18, k = 2 and 20 items, page two has items
        // on F to F+3, filler on F+4 to F+15 and the pieces on F+16 and F+17. Pieces that find the
        // area full go on to a further page, whose totals are zero.
        while (!pedacos.isEmpty() || lin < F + N) {
            if (lin >= F + N) {
                Fecha(quebra);
                lin = F;
            }
            if (lin < F + N - k)
                Observacao(lin, QString(W, QLatin1Char(m.enchimento)));
            else if (!pedacos.isEmpty())
                Observacao(lin, pedacos.takeFirst());
            ++lin;
        }
        Bloco(celulas);
    }

private:
    QString Texto(const char *coluna) const { return certificado::Texto(f, coluna); }
    double Numero(const char *coluna) const { return certificado::Numero(f, coluna); }

    void Imp(const Celula &c, int linha, const QString &texto) { ImprimeCelula(f.RDprint1, c, linha, texto); }
    void Imp(std::span<const Celula> cs, std::string_view nome, const QString &texto)
    {
        // A name the form does not have is skipped, which lets one Bloco serve every form; item
        // cells go through Achar instead, where a missing cell is a fault.
        if (const Celula *c = Talvez(cs, nome))
            Imp(*c, c->linha, texto);
    }

    void Linha(int lin)
    {
        if (const Celula *c = Talvez(celulas, "codigo"))
            Imp(*c, lin, Texto("CODIGO_PRODUTO_SIF"));
        ImprimeItem(f, lin, [this](std::string_view nome, int linha, const QString &texto) { Imp(Achar(celulas, nome), linha, texto); });
    }

    void Observacao(int lin, const QString &texto)
    {
        if (!texto.isEmpty())
            Imp(Achar(celulas, "observacao"), lin, texto);
    }

    // The page's closing block, then the next page with its totals at zero.
    void Fecha(std::span<const Celula> bloco)
    {
        Bloco(bloco);
        f.RDprint1.Novapagina();
        // Totals are per page, so they may be cleared only after Bloco has printed them.
        peso = quantidade = 0;
    }

    void Bloco(std::span<const Celula> cs)
    {
        QString serie = f.edSerie->Text();
        if (m.serie == Serie::UmComoTres && serie == QLatin1String("1"))
            serie = QStringLiteral("3");
        // The typed SIF is printed as typed; the row's SIF replaces it when the model asks for
        // that or the edit holds nothing but blanks.
        const QString sif = m.sifDaLinha || TiraEspacos(f.EdtSif->Text()).isEmpty() ? Texto("SIF") : f.EdtSif->Text();
        const QString transporte = f.edMeioTransporte->Text().isEmpty() ? QStringLiteral("ROD: ") + f.edPlaca->Text()
                                                                          : f.edMeioTransporte->Text();
        // Read once, so that day, month and year come from the same date even if midnight passes
        // during the block.
        const TDateTime hoje = Date();
        const QString lacre = HoraLacre();

        // Columns read here come from the row the dataset stands on; at a break between items that
        // is already the first row of the next page.
        Imp(cs, "notas", Texto("NOTAS"));
        Imp(cs, "serie", serie);
        Imp(cs, "peso_total", FormatFloat(QStringLiteral(",0.000"), peso));
        Imp(cs, "quantidade_total", FormatFloat(QStringLiteral(",0.00"), quantidade));
        // Only the exact text "0" leaves the temperature out.
        if (f.edGrau1->Text() != QLatin1String("0"))
            Imp(cs, "temperatura", f.edGrau1->Text() + QLatin1Char(' ') + f.edGrau2->Text());
        Imp(cs, "embarque", Texto("PONTO_EMBARQUE"));
        Imp(cs, "remetente", Texto("REMETENTE"));
        Imp(cs, "firma", QString::fromUtf8(m.firma.data(), qsizetype(m.firma.size())));
        // Tested first so that the MARCA column is read only for forms that have the cell.
        if (Talvez(cs, "marca"))
            Imp(cs, "marca", Texto("MARCA"));
        Imp(cs, "consignatario", consignatario);
        Imp(cs, "sif", QStringLiteral("SIF - ") + sif);
        Imp(cs, "embarcador", embarcador);
        Imp(cs, "transporte", transporte);
        Imp(cs, "destino", Texto("DESTINO"));
        if (!lacre.isEmpty())
            Imp(cs, "hora_lacre", lacre);
        else if (!m.semLacre.empty())
            Imp(cs, "hora_lacre", QString::fromUtf8(m.semLacre.data(), qsizetype(m.semLacre.size())));
        Imp(cs, "lacre", f.edNumeroLacre->Text());
        Imp(cs, "vias", FormatFloat(QStringLiteral("00"), f.edVias->Value()));
        Imp(cs, "local", Texto("PONTO_EMBARQUE"));
        Imp(cs, "dia", FormatDateTime(QStringLiteral("dd"), hoje));
        Imp(cs, "mes", NomeMes(MonthOf(hoje)));
        Imp(cs, "ano", FormatDateTime(m.anoDoisDigitos ? QStringLiteral("yy") : QStringLiteral("yyyy"), hoje));
    }

    // The seal time in the long time format; empty when none was entered (00:00 or blank).
    QString HoraLacre() const
    {
        const QStringList partes = f.AdrockDateTimeEdit3->Text().split(QLatin1Char(':'));
        bool okH = false, okM = false;
        const int h = partes.value(0).trimmed().toInt(&okH);
        const int mi = partes.value(1).trimmed().toInt(&okM);
        // An hour alone is enough: "08" gives 08:00 and "00:15" is a valid time, while "00",
        // "24:00" and "08:75" give an empty text.
        if (!okH || (h == 0 && (!okM || mi == 0)) || h > 23 || mi > 59)
            return {};
        return TimeToStr(EncodeTime(h, okM ? mi : 0, 0, 0));
    }

    TF_Rel_Nota_Avulsa_Certificado_Inspecao &f;
    const Modelo &m;
    std::span<const Celula> celulas, quebra;
    int F = 0, N = 0, W = 0;
    double peso = 0, quantidade = 0;
    QString consignatario, embarcador;
};

}  // namespace

QStringList Pedacos(const QString &observacao, int largura)
{
    // Cuts fall at fixed multiples of `largura` and trimming comes afterwards, so words may be
    // split and short pieces are not refilled: with width 4, "ab  cd" gives "ab" and "cd". A
    // stretch of blanks yields an empty piece that still takes a line. `largura` must be positive,
    // or the loop never ends.
    QString resto = Apara(observacao);
    QStringList r;
    while (!resto.isEmpty()) {
        r << TF_Rel_Nota_Avulsa_Certificado_Inspecao::RemoveChar(Apara(resto.left(largura)));
        resto.remove(0, largura);
    }
    return r;
}

QStringList PedacosComoDigitados(const QString &memo, int largura)
{
    const int n = int(Apara(memo).size());
    // With `largura` 10 the limits are 1, 10 and 21, so a trimmed length of 22 gives three pieces.
    // The cuts themselves count the memo's leading blanks.
    const int limites[] = {1, largura, 2 * largura + 1};
    QStringList r;
    for (int i = 0; i < 3; ++i)
        if (n > limites[i])
            r << TF_Rel_Nota_Avulsa_Certificado_Inspecao::RemoveChar(Apara(memo.mid(i * largura, largura)));
    return r;
}

void AsteriscosEObservacao(int &lin, int primeira, int capacidade, const QString &memo, const QStringList &pedacos,
                           int asteriscos, const std::function<void()> &quebra, const ImprimeNaCelula &imprime)
{
    const auto cheia = [&] { return lin - primeira == capacidade; };
    if (!memo.isEmpty() || !cheia()) {
        if (cheia())
            quebra();
        // At the top of an area, as after a break, there are no items above to close off, so the
        // observation starts there without asterisks.
        if (lin != primeira)
            imprime("asteriscos", lin++, QString(asteriscos, QLatin1Char('*')));
    }
    for (const QString &pedaco : pedacos) {
        if (cheia())
            quebra();
        imprime("observacao", lin++, pedaco);
    }
}

void ObservacaoRiscada(int &lin, int primeira, int capacidade, QString texto, int largura, const std::function<void()> &quebra,
                       const ImprimeNaCelula &imprime)
{
    while (!texto.isEmpty()) {
        if (lin - primeira == capacidade)
            quebra();
        // With width 5, "ABCDEFG" prints as "ABCDE" and "FG***"; pieces are neither trimmed nor
        // cleared of line breaks.
        imprime("observacao", lin++, texto.left(largura).leftJustified(largura, QLatin1Char('*')));
        texto.remove(0, largura);
    }
    // Never breaks the page: if the area is already full, no row is added.
    while (lin - primeira < capacidade)
        imprime("observacao", lin++, QString(largura, QLatin1Char('*')));
}

QString Texto(TF_Rel_Nota_Avulsa_Certificado_Inspecao &form, const char *coluna)
{
    return form.Q_Relatorio.FieldByName(QString::fromLatin1(coluna))->AsString();
}

double Numero(TF_Rel_Nota_Avulsa_Certificado_Inspecao &form, const char *coluna)
{
    return form.Q_Relatorio.FieldByName(QString::fromLatin1(coluna))->AsFloat();
}

void ImprimeItem(TF_Rel_Nota_Avulsa_Certificado_Inspecao &form, int linha, const ImprimeNaCelula &imprime)
{
    imprime("descricao", linha, Texto(form, "DESCRICAO"));
    imprime("peso", linha, FormatFloat(QStringLiteral(",0.000"), Numero(form, "PESO")));
    imprime("quantidade", linha, FormatFloat(QStringLiteral(",0.00"), Numero(form, "QUANTIDADE")));
    imprime("volume", linha, Texto(form, "NATUREZA_VOLUME"));
}

void ItemSomado(TF_Rel_Nota_Avulsa_Certificado_Inspecao &form, int linha, const ImprimeNaCelula &imprime, Somas &somas,
                const QString &consignatario, const QString &destino)
{
    ImprimeItem(form, linha, imprime);
    somas.quantidade += Numero(form, "QUANTIDADE");
    somas.peso += Numero(form, "PESO");
    // The row's last use is above; the form's fields are set before VerificaDiversos runs.
    form.Q_Relatorio.Next();
    form.Consignatario_Ini = consignatario;
    form.Destino_Ini = destino;
    form.Total_Quantidade = somas.quantidade;
    form.Total_Peso = somas.peso;
    form.VerificaDiversos();
}

void ProximaPagina(TF_Rel_Nota_Avulsa_Certificado_Inspecao &form, Somas &somas, bool publica)
{
    form.RDprint1.Novapagina();
    somas = {};
    // Without `publica` the form still shows the finished page's sums until ItemSomado stores new
    // ones.
    if (publica) {
        form.Total_Quantidade = somas.quantidade;
        form.Total_Peso = somas.peso;
    }
}

double HoraLacreDigitada(TF_Rel_Nota_Avulsa_Certificado_Inspecao &form)
{
    const QStringList partes = form.AdrockDateTimeEdit3->Text().split(QLatin1Char(':'));
    // Text that is not a number counts as 0, so a blank edit and a typed 00:00 both return 0;
    // "06:00" returns 0.25, a fraction of a day.
    const int h = partes.value(0).trimmed().toInt(), mi = partes.value(1).trimmed().toInt();
    return h >= 0 && h < 24 && mi >= 0 && mi < 60 ? EncodeTime(h, mi, 0, 0) : TDateTime(0);
}

void Imprime(TF_Rel_Nota_Avulsa_Certificado_Inspecao &form, const Modelo &modelo)
{
    // The last page is left open after its closing block; ending the job is up to the caller.
    Impressao(form, modelo).Executa();
}

}  // namespace certificado
