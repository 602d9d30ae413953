// The compact certificates and guides of Lorvino, Gorvanta, FanterolBeef and EscarvelAlimentos and
// ImbrosaJelvira's guide: one item line a report row, the observation inside the item area, and
// the layout's own closing block at the foot of every page.
// The certificates and four of the guides join the memo into one text after "OBS: ", print it in
// pieces padded with "*" and strike the rest of the area out with rows of "*"; ImbrosaJelvira's
// guide closes the items with one line of asterisks and prints up to three pieces cut from the memo
// as typed.
// Where a form's observation row or "CONTINUA..." would run past the page the print form sets up
// (Lorvino's and Gorvanta's 133 columns, EscarvelAlimentos' guide), the piece is cut to the page's
// width and the mark moved left so that it ends on the last column.
#include "LeiauteCertificado.h"
#include "LeiautesCertificado.h"

#include "DateTime.h"
#include "Format.h"
#include "Rotinas.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_ERP_Texto.h"
#include "U_NumEdit.h"
#include "U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include <algorithm>

namespace certificado {
namespace {

using A = Alinha;

enum class Tipo : char { Certificado, Guia, Jelvira };
enum class Cidade : char { Nenhuma, Certificado, Guia };

struct Pos {
    int linha = 0, coluna = 0;  // 0: not printed
};

// Closing-block cells, in print order.
enum Bloco {
    bNotas, bSerie, bPeso, bQuantidade, bTemperatura, bEmbarque, bRemetente, bMarca, bConsignatario, bOrigem,
    bEmbarcador, bTransporte, bDestino, bHora, bLacre, bVias, bCidade, bDia, bMes, bAno, bFirma, bEmpresa, kBlocos
};
constexpr std::string_view kNomes[kBlocos] = {
    "notas", "serie", "peso_total", "quantidade_total", "temperatura", "embarque", "remetente", "marca",
    "consignatario", "origem", "embarcador", "transporte", "destino", "hora_lacre", "lacre", "vias", "cidade",
    "dia", "mes", "ano", "firma", "empresa"};

struct Membro {
    Pagina pagina;
    Tipo tipo;
    int primeira, linhas;                          // item area
    int texto, peso, quantidade, volume;           // item columns
    int largura, observacao;                       // piece width and column
    int continua;                                  // continuation column
    int linhaContinua;                             // certificates: the mark's line when the observation breaks
    Pos bloco[kBlocos];
    Cidade cidade = Cidade::Nenhuma;
    bool totaisDaPagina = false;                   // the block shows the page sums (else the form's totals)
    int consignatario = 0;                         // when not 0, the consignee is cut to this
    std::string_view planta{};                     // default brand "SIF " + that plant's number
};

// The width a piece or mark may take from its column on the page.
constexpr int Cabe(const Pagina &p, int coluna, int largura) { return std::min(largura, p.colunas - coluna + 1); }
constexpr int Larg(const Membro &m) { return Cabe(m.pagina, m.observacao, m.largura); }
constexpr int ColunaContinua(const Membro &m) { return std::min(m.continua, m.pagina.colunas - 10); }

// The member's cells: group 1 the item lines with the mark beside the last item, group 2 the
// observation and filler rows (and ImbrosaJelvira's line of asterisks), then the closing block,
// each cell as wide as the room up to the next cell of its line.
constexpr saida::Celulas<40> Tabela(const Membro &m)
{
    saida::Celulas<40> r;
    const int fimArea = m.primeira;
    auto item = [&](std::string_view nome, int coluna, int largura, A a, TEstilos e, int grupo) {
        r.lista[r.n++] = Celula{nome, fimArea, m.linhas, coluna, largura, e, a, grupo};
    };
    item("descricao", m.texto, m.peso - m.texto, A::Esquerda, Comp17, 1);
    item("peso", m.peso, 15, A::Direita, Comp17, 1);
    item("quantidade", m.quantidade, 10, A::Direita, Comp17, 1);
    item("volume", m.volume, ColunaContinua(m) - m.volume, A::Esquerda, Comp17, 1);
    item("continua", ColunaContinua(m), 11, A::Esquerda, Comp17, 1);
    if (m.tipo == Tipo::Jelvira)
        item("asteriscos", 3, 70, A::Esquerda, Normal, 2);
    item("observacao", m.observacao, Larg(m), A::Esquerda, Comp17, m.tipo == Tipo::Jelvira ? 3 : 2);
    if (m.linhaContinua > 0)
        r.lista[r.n++] = Celula{"continua_obs", m.linhaContinua, 1, ColunaContinua(m), 11, Comp17};
    for (int i = 0; i < kBlocos; ++i) {
        const Pos p = m.bloco[i];
        if (p.linha == 0)
            continue;
        int largura = m.pagina.colunas - p.coluna + 1;
        for (int j = 0; j < kBlocos; ++j)
            if (j != i && m.bloco[j].linha == p.linha && m.bloco[j].coluna > p.coluna)
                largura = std::min(largura, m.bloco[j].coluna - p.coluna);
        if (m.linhaContinua == p.linha && ColunaContinua(m) > p.coluna)
            largura = std::min(largura, ColunaContinua(m) - p.coluna);
        A a = A::Esquerda;
        if (i == bPeso)
            largura = 15, a = A::Direita;
        if (i == bQuantidade)
            largura = m.tipo == Tipo::Certificado ? 9 : 10, a = A::Direita;
        if (i == bCidade && m.cidade == Cidade::Certificado)
            largura = 30, a = A::Direita;
        if (i == bCidade && m.cidade == Cidade::Guia)
            largura = 25;  // the town already right-aligned in 24, then ","
        const bool normal = i == bDia || i == bMes || i == bAno || (i == bCidade && m.cidade != Cidade::Certificado);
        // ImbrosaJelvira's company name takes the place of the origin when it is printed.
        const int grupo = m.tipo == Tipo::Jelvira && i == bOrigem ? 5 : m.tipo == Tipo::Jelvira && i == bEmpresa ? 6 : 0;
        r.lista[r.n++] = Celula{kNomes[i], p.linha, 1, p.coluna, largura, normal ? Normal : Comp17, a, grupo};
    }
    return r;
}

constexpr TFonteTamanho k17 = TFonteTamanho::S17cpp;

constexpr Membro kLorvinoComestivel{
    {48, 133, TLPP::Seis, k17}, Tipo::Certificado, 15, 10, 4, 72, 92, 109, 132, 4, 124, 25,
    {{25, 22}, {25, 55}, {25, 72}, {25, 92}, {25, 109}, {27, 33}, {27, 89}, {28, 33}, {28, 89}, {29, 33},
     {29, 89}, {30, 33}, {30, 89}, {31, 33}, {31, 89}, {33, 71}, {35, 62}, {35, 94}, {35, 107}, {35, 130}},
    Cidade::Certificado, false, 0, "Lorvino"};
constexpr Membro kLorvinoNaoComestivel{
    {48, 133, TLPP::Seis, k17}, Tipo::Certificado, 12, 12, 4, 76, 96, 113, 132, 4, 124, 25,
    {{25, 22}, {25, 55}, {25, 76}, {25, 96}, {25, 113}, {}, {27, 89}, {}, {28, 89}, {},
     {29, 89}, {}, {30, 89}, {31, 33}, {31, 89}, {}, {}, {35, 75}, {35, 103}, {35, 121}},
    Cidade::Nenhuma, false, 0, "Lorvino"};
constexpr Membro kGuiaLorvino{
    {48, 133, TLPP::Seis, k17}, Tipo::Guia, 15, 10, 4, 76, 96, 113, 133, 4, 124, 0,
    {{26, 19}, {26, 52}, {26, 76}, {26, 96}, {26, 113}, {28, 33}, {28, 89}, {29, 33}, {29, 89}, {30, 33},
     {30, 89}, {31, 33}, {31, 89}, {32, 33}, {32, 89}, {34, 69}, {}, {36, 94}, {36, 107}, {36, 130}},
    Cidade::Nenhuma, false, 0, "Lorvino"};
constexpr Membro kGorvanta{
    {64, 133, TLPP::Oito, k17}, Tipo::Certificado, 14, 16, 5, 76, 97, 110, 132, 5, 125, 33,
    {{31, 22}, {31, 53}, {31, 76}, {31, 97}, {31, 110}, {34, 34}, {34, 90}, {35, 34}, {35, 90}, {36, 34},
     {36, 90}, {38, 34}, {38, 90}, {39, 34}, {39, 90}, {40, 61}, {}, {44, 76}, {44, 100}, {44, 120}},
    Cidade::Nenhuma, true, 0, "Gorvanta"};
constexpr Membro kGuiaGorvanta{
    {64, 133, TLPP::Oito, k17}, Tipo::Guia, 14, 16, 5, 76, 97, 110, 132, 5, 125, 0,
    {{31, 22}, {31, 53}, {31, 76}, {31, 97}, {31, 110}, {34, 34}, {34, 90}, {35, 34}, {35, 90}, {36, 34},
     {36, 90}, {38, 34}, {38, 90}, {39, 34}, {39, 90}, {40, 61}, {44, 39}, {44, 84}, {44, 105}, {44, 130}},
    Cidade::Guia, false, 0, "Gorvanta"};
constexpr Membro kFanterol{
    {44, 136, TLPP::Seis, k17}, Tipo::Certificado, 14, 10, 5, 78, 95, 111, 132, 5, 125, 25,
    {{24, 20}, {24, 54}, {24, 78}, {24, 95}, {24, 111}, {26, 25}, {26, 93}, {27, 24}, {27, 94}, {28, 28},
     {28, 93}, {29, 25}, {29, 92}, {30, 29}, {30, 93}, {31, 61}, {}, {33, 95}, {33, 105}, {33, 134}},
    Cidade::Nenhuma, true};
constexpr Membro kGuiaFanterolComestivel{
    {63, 140, TLPP::Oito, k17}, Tipo::Guia, 16, 12, 8, 70, 90, 114, 128, 8, 125, 0,
    {{29, 32}, {29, 63}, {29, 70}, {29, 90}, {29, 114}, {31, 27}, {31, 98}, {33, 26}, {33, 103}, {35, 35},
     {35, 102}, {37, 28}, {37, 97}, {39, 36}, {39, 100}, {41, 75}, {49, 50}, {49, 92}, {49, 103}, {49, 134}},
    Cidade::Guia, false};
constexpr Membro kGuiaFanterolOutro{
    {44, 136, TLPP::Seis, k17}, Tipo::Guia, 15, 9, 8, 70, 90, 110, 128, 8, 125, 0,
    {{25, 25}, {25, 57}, {25, 70}, {25, 90}, {25, 110}, {27, 32}, {27, 92}, {28, 30}, {28, 97}, {29, 37},
     {29, 95}, {31, 30}, {31, 90}, {32, 39}, {32, 92}, {34, 78}, {36, 50}, {36, 95}, {36, 108}, {36, 134}},
    Cidade::Guia, false};
constexpr Membro kEscarvel{
    {48, 136, TLPP::Seis, k17}, Tipo::Certificado, 12, 11, 7, 75, 95, 120, 130, 7, 125, 25,
    {{24, 25}, {24, 55}, {24, 75}, {24, 95}, {24, 120}, {26, 25}, {26, 87}, {27, 23}, {27, 89}, {28, 32},
     {28, 88}, {29, 25}, {29, 84}, {30, 32}, {30, 87}, {31, 64}, {}, {34, 87}, {34, 95}, {34, 132}},
    Cidade::Nenhuma, true, 34};
constexpr Membro kGuiaEscarvel{
    {44, 136, TLPP::Seis, k17}, Tipo::Guia, 12, 12, 13, 75, 95, 119, 125, 13, 125, 0,
    {{24, 33}, {24, 64}, {24, 75}, {24, 95}, {24, 119}, {25, 36}, {25, 100}, {26, 34}, {26, 104}, {27, 44},
     {27, 102}, {28, 36}, {28, 97}, {29, 45}, {29, 101}, {30, 87}, {33, 38}, {33, 84}, {33, 95}, {33, 132}},
    Cidade::Guia, false, 34};
constexpr Membro kGuiaJelvira{
    {48, 136, TLPP::Seis, k17}, Tipo::Jelvira, 11, 12, 2, 68, 92, 108, 126, 10, 120, 0,
    {{24, 20}, {24, 50}, {24, 68}, {24, 91}, {24, 107}, {26, 21}, {26, 84}, {}, {27, 85}, {28, 22},
     {28, 84}, {29, 21}, {29, 82}, {30, 31}, {30, 82}, {31, 55}, {34, 20}, {34, 70}, {34, 90}, {34, 115},
     {27, 20}, {28, 22}},
    Cidade::Guia, false};

static_assert(valido(kLorvinoComestivel.pagina, Tabela(kLorvinoComestivel).celulas()));
static_assert(valido(kLorvinoNaoComestivel.pagina, Tabela(kLorvinoNaoComestivel).celulas()));
static_assert(valido(kGuiaLorvino.pagina, Tabela(kGuiaLorvino).celulas()));
static_assert(valido(kGorvanta.pagina, Tabela(kGorvanta).celulas()));
static_assert(valido(kGuiaGorvanta.pagina, Tabela(kGuiaGorvanta).celulas()));
static_assert(valido(kFanterol.pagina, Tabela(kFanterol).celulas()));
static_assert(valido(kGuiaFanterolComestivel.pagina, Tabela(kGuiaFanterolComestivel).celulas()));
static_assert(valido(kGuiaFanterolOutro.pagina, Tabela(kGuiaFanterolOutro).celulas()));
static_assert(valido(kEscarvel.pagina, Tabela(kEscarvel).celulas()));
static_assert(valido(kGuiaEscarvel.pagina, Tabela(kGuiaEscarvel).celulas()));
static_assert(valido(kGuiaJelvira.pagina, Tabela(kGuiaJelvira).celulas()));

class Compacto {
public:
    Compacto(TF_Rel_Nota_Avulsa_Certificado_Inspecao &f, const Membro &m) : f(f), m(m), tabela(Tabela(m)) {}

    void Executa()
    {
        TDataSet &q = f.Q_Relatorio;
        lin = ultima = m.primeira;
        q.First();
        consignatario = Texto("CONSIGNATARIO");
        if (m.consignatario > 0)
            consignatario = consignatario.left(m.consignatario);
        destino = Texto("DESTINO");

        while (!q.Eof()) {
            if (Cheia())
                Quebra(ultima);
            ItemSomado(f, lin, [this](std::string_view nome, int linha, const QString &texto) { Imp(nome, linha, texto); }, somas,
                       consignatario, destino);
            ultima = lin++;
        }
        if (m.tipo == Tipo::Jelvira)
            return ObservacaoJelvira();

        const QString memo = f.Memo1->Text();
        if (m.tipo == Tipo::Guia && !memo.isEmpty() && Cheia())
            Quebra(ultima);
        QString texto = TiraEspacos(JuntaLinhas(TiraEspacos(memo)));
        if (!texto.isEmpty())
            texto.prepend(QStringLiteral("OBS: "));
        const auto quebra = [this] {
            Totais();
            if (m.tipo == Tipo::Certificado)
                Imp("continua_obs", QStringLiteral("CONTINUA..."));
            NovaPagina();
        };
        ObservacaoRiscada(lin, m.primeira, m.linhas, texto, Larg(m), quebra,
                          [this](std::string_view nome, int linha, const QString &peca) { Imp(nome, linha, peca); });
        Totais();
    }

private:
    bool Cheia() const { return lin - m.primeira == m.linhas; }

    // The next page; the form's sums stay the document's so far (a member with the page's own
    // totals prints `somas`).
    void NovaPagina()
    {
        lin = m.primeira;
        ProximaPagina(f, somas, false);
    }

    // A full page: its closing block, the mark beside its last item and the next page.
    void Quebra(int linhaMarca)
    {
        Totais();
        Imp("continua", linhaMarca, QStringLiteral("CONTINUA..."));
        NovaPagina();
    }

    void ObservacaoJelvira()
    {
        const QString memo = f.Memo1->Text();
        AsteriscosEObservacao(lin, m.primeira, m.linhas, memo, PedacosComoDigitados(memo, 126), 70, [this] { Quebra(ultima); },
                              [this](std::string_view nome, int linha, const QString &texto) { Imp(nome, linha, texto); });
        Totais();
    }

    QString Texto(const char *coluna) const { return certificado::Texto(f, coluna); }

    // A text by the cells' one rule with the compact forms' choice: a blank one left out, a
    // left-aligned one whole.
    void Imp(std::string_view nome, int linha, const QString &texto)
    {
        if (const Celula *c = Talvez(tabela.celulas(), nome))
            saida::Imprime(f.RDprint1, *c, texto, linha, 0, saida::kRegraCertificadoCompacto);
    }
    void Imp(std::string_view nome, const QString &texto)
    {
        if (const Celula *c = Talvez(tabela.celulas(), nome))
            Imp(nome, c->linha, texto);
    }

    bool ImprimeDados() const
    {
        const TQuery &d = f.Q_Verifica_Imprime_Dados;
        return d.Active() && !d.IsEmpty() && d.FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))->AsInteger() == 1;
    }

    QString Transporte(bool dados) const
    {
        const QString meio = f.edMeioTransporte->Text(), placa = f.edPlaca->Text();
        QString t = dados ? QStringLiteral("RODOVIARIO") : QString();
        if (dados) {
            if (!TiraEspacos(meio).isEmpty())
                t += QStringLiteral(" - ") + meio;
        } else if (!TiraEspacos(meio).isEmpty()) {
            t = meio;
        }
        if (!TiraEspacos(placa).isEmpty()) {
            if (t.isEmpty())
                t = QStringLiteral("RODOVIARIO");
            t += QStringLiteral(" - ") + placa;
        }
        return t;
    }

    void Totais()
    {
        const bool dados = ImprimeDados();
        const TDateTime hoje = Date();
        const QString diversos = QStringLiteral("DIVERSOS");
        const double p = m.totaisDaPagina ? somas.peso : f.Total_Peso, qt = m.totaisDaPagina ? somas.quantidade : f.Total_Quantidade;
        const bool jelvira = m.tipo == Tipo::Jelvira;
        Imp("notas", Texto("NOTAS"));
        Imp("serie", f.edSerie->Text());
        Imp("peso_total", FormatFloat(QStringLiteral(",0.000"), p));
        Imp("quantidade_total", FormatFloat(m.tipo == Tipo::Certificado ? QStringLiteral(",0.000") : QStringLiteral(",0.00"), qt));
        Imp("temperatura", f.edGrau1->Text() + QLatin1Char(' ') + f.edGrau2->Text());
        Imp("embarque", Texto("PONTO_EMBARQUE"));
        Imp("remetente", Texto("REMETENTE"));
        QString marca = Texto("MARCA");
        if (!m.planta.empty() && TiraEspacos(marca).isEmpty())
            marca = QStringLiteral("SIF ") + TF_Rel_Nota_Avulsa_Certificado_Inspecao::SifPlanta(
                                                QString::fromLatin1(m.planta.data(), qsizetype(m.planta.size())));
        Imp("marca", marca);
        if (jelvira)
            Imp("firma", QStringLiteral("IMBROSA"));
        Imp("consignatario", f.ImprimeDiversos ? diversos : jelvira ? f.Consignatario_Ini : consignatario);
        const QString origemForm = Texto("ESTABELECIMENTO_ORIGEM") + QStringLiteral("- S.I.F ") + f.EdtSif->Text();
        if (jelvira) {
            if (dados)
                Imp("empresa", NomeEmpresa().left(35));
            else
                Imp("origem", origemForm);
        } else {
            Imp("origem", dados ? Texto("MARCA") + QStringLiteral(" - S.I.F ") + Texto("SIF") : origemForm);
        }
        Imp("embarcador", jelvira ? Texto("EMBARCADOR").left(35) : Texto("EMBARCADOR"));
        if (jelvira)
            Imp("transporte", dados ? QStringLiteral("Rodoviário - ") + f.edPlaca->Text() : f.edMeioTransporte->Text());
        else
            Imp("transporte", Transporte(dados));
        Imp("destino", f.ImprimeDiversos ? diversos : Texto("DESTINO"));
        const TDateTime hora = HoraLacreDigitada(f);
        if (hora != 0 || jelvira)
            Imp("hora_lacre", TimeToStr(hora));
        Imp("lacre", f.edNumeroLacre->Text());
        Imp("vias", FormatFloat(QStringLiteral("00"), f.edVias->Value()));
        if (m.cidade == Cidade::Certificado)
            Imp("cidade", Texto("CIDADE") + QLatin1Char(','));
        else if (m.cidade == Cidade::Guia)
            Imp("cidade", CompletaEsquerda(Texto("CIDADE"), 24) + QLatin1Char(','));
        Imp("dia", FormatDateTime(QStringLiteral("dd"), hoje));
        Imp("mes", NomeMes(MonthOf(hoje)));
        Imp("ano", FormatDateTime(QStringLiteral("yy"), hoje));
    }

    // The company of the invoice printed (ImbrosaJelvira's block, when the company prints its data).
    QString NomeEmpresa() const
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT RAZAO_SOCIAL FROM ERP_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"));
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(double(f.CodigoEmpresa));
        q.Open();
        return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
    }

    TF_Rel_Nota_Avulsa_Certificado_Inspecao &f;
    const Membro &m;
    const saida::Celulas<40> tabela;
    int lin = 0, ultima = 0;
    Somas somas;
    QString consignatario, destino;
};

void Imprime(TF_Rel_Nota_Avulsa_Certificado_Inspecao &f, const Membro &m) { Compacto(f, m).Executa(); }

// The empty-invoice check of the members that run it ("Não há produtos para imprimir!" and the
// silent abort); its value picks the variant of Lorvino's certificate.
int Produtos(TF_Rel_Nota_Avulsa_Certificado_Inspecao &f) { return f.VerificaProdutoComestivelNaoComestivel(); }

}  // namespace
}  // namespace certificado

using TCertificado = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
using namespace certificado;

void ImprimeCertificadoSanitarioLorvino(TCertificado **form)
{
    Imprime(**form, Produtos(**form) == 1 ? kLorvinoComestivel : kLorvinoNaoComestivel);
}
void ImprimeGuiaTransitoLorvino(TCertificado **form)
{
    Produtos(**form);
    Imprime(**form, kGuiaLorvino);
}
void ImprimeGuiaTransitoImbrosaJelvira(TCertificado **form) { Imprime(**form, kGuiaJelvira); }
void ImprimeCertificadoSanitarioGorvanta(TCertificado **form)
{
    Produtos(**form);
    Imprime(**form, kGorvanta);
}
void ImprimeGuiaTransitoGorvanta(TCertificado **form)
{
    Produtos(**form);
    Imprime(**form, kGuiaGorvanta);
}
void ImprimeCertificadoSanitarioFanterolBeef(TCertificado **form)
{
    Produtos(**form);
    Imprime(**form, kFanterol);
}
void ImprimeGuiaTransitoFanterolBeef(TCertificado **form)
{
    Imprime(**form, (*form)->layout_comestivel != 0 ? kGuiaFanterolComestivel : kGuiaFanterolOutro);
}
void ImprimeCertificadoSanitarioEscarvelAlimentos(TCertificado **form)
{
    Produtos(**form);
    Imprime(**form, kEscarvel);
}
void ImprimeGuiaTransitoEscarvelAlimentos(TCertificado **form) { Imprime(**form, kGuiaEscarvel); }
