// The forms of Nestorra's plants, to which the Nestorra layouts hand the lists of their companies:
// Ranfila (company 4) and Quadrelo (company 5), both 96 lines of 150 columns at 8 lines per inch,
// 20 cpi, one job for the run, at most 20 body lines, each invoice under its own number. The two
// forms differ in their positions, in the instalments they have room for (five and four) and in
// Ranfila's lower part: a stub of the invoice on lines 66 and 70 and a second list of its items
// from line 72 (Quadrelo's stub is line 64).
#include "LeiauteNotaAvulsa.h"
#include "LeiautesNotaAvulsa.h"

#include "Rotinas.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_Texto.h"

namespace avulsa {
namespace {

using A = Alinha;
using saida::Comp12;
using saida::Normal;
constexpr Pagina kPaginaPlanta{96, 150, TLPP::Oito, TFonteTamanho::S20cpp};

// Where a plant's running blocks start: the line before the first item, the SIF producer line
// (the ICMS summary and the classifications start at their cells' lines).
struct Posicoes {
    int itens;
    int produtor;
};

// Item band groups: 1 the item's figures, 2 the invoice observation, 3 the ICMS observation's
// first piece, 4 its further pieces, 5 the freight text, 6 the description's further pieces.
constexpr Celula kRanfila[] = {
    {"xx", 3, 1, 87, 2},
    {"numero", 3, 1, 120, 6, Comp12},
    {"natureza", 8, 1, 5, 40},
    {"cfop", 8, 1, 48, 16},
    {"cliente", 11, 1, 5, 86},
    {"cnpj", 11, 1, 92, 18},
    {"emissao", 11, 1, 123, 10},
    {"endereco", 13, 1, 5, 75},
    {"bairro", 13, 1, 81, 22},
    {"cep", 13, 1, 104, 10},
    {"saida", 13, 1, 123, 10},
    {"cidade", 15, 1, 5, 55},
    {"fone", 15, 1, 61, 21},
    {"uf", 15, 1, 83, 2},
    {"ie", 15, 1, 92, 20},
    {"hora", 15, 1, 123, 8},
    {"titulo1_numero", 17, 1, 12, 25}, {"titulo1_vencimento", 17, 1, 38, 10}, {"titulo1_valor", 17, 1, 57, 14},
    {"titulo2_numero", 17, 1, 79, 24}, {"titulo2_vencimento", 17, 1, 104, 10}, {"titulo2_valor", 17, 1, 123, 14},
    {"titulo3_numero", 18, 1, 12, 25}, {"titulo3_vencimento", 18, 1, 38, 10}, {"titulo3_valor", 18, 1, 57, 14},
    {"titulo4_numero", 18, 1, 79, 24}, {"titulo4_vencimento", 18, 1, 104, 10}, {"titulo4_valor", 18, 1, 123, 14},
    {"titulo5_numero", 19, 1, 79, 24}, {"titulo5_vencimento", 19, 1, 104, 10}, {"titulo5_valor", 19, 1, 123, 14},
    {"item_codigo", 22, 20, 6, 7, Normal, A::Direita, 1},
    {"item_descricao", 22, 20, 16, 50, Normal, A::Esquerda, 1},
    {"item_quantidade", 22, 20, 68, 7, Normal, A::Direita, 1},
    {"item_st", 22, 20, 78, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 22, 20, 82, 3, Normal, A::Esquerda, 1},
    {"item_peso", 22, 20, 91, 6, Normal, A::Direita, 1},
    {"item_unitario", 22, 20, 104, 12, Normal, A::Direita, 1},
    {"item_total", 22, 20, 122, 10, Normal, A::Direita, 1},
    {"item_icms", 22, 20, 134, 5, Normal, A::Esquerda, 1},
    {"obs_corpo", 22, 20, 16, 122, Normal, A::Esquerda, 2},
    {"obs_icms", 22, 20, 16, 122, Normal, A::Esquerda, 3},
    {"obs_icms_segue", 22, 20, 11, 122, Normal, A::Esquerda, 4},
    {"frete_texto", 22, 20, 16, 89, Normal, A::Esquerda, 5},
    {"descricao_segue", 22, 20, 16, 50, Normal, A::Esquerda, 6},
    {"base_icms", 43, 1, 21, 14},
    {"icms", 43, 1, 46, 14},
    {"base_st", 43, 1, 75, 14},
    {"icms_st", 43, 1, 101, 14},
    {"total_produtos", 43, 1, 126, 14},
    {"frete", 45, 1, 21, 14},
    {"seguro", 45, 1, 46, 14},
    {"despesas", 45, 1, 75, 14},
    {"ipi", 45, 1, 101, 14},
    {"total_nota", 45, 1, 126, 14},
    {"transp_nome", 48, 1, 5, 83},
    {"transp_frete", 48, 1, 89, 1},
    {"placa", 48, 1, 92, 8, Comp12},
    {"transp_cnpj", 48, 1, 120, 18},
    {"transp_endereco", 50, 1, 5, 68},
    {"transp_cidade", 50, 1, 74, 27},
    {"transp_uf", 50, 1, 102, 2},
    {"transp_ie", 50, 1, 120, 20},
    {"volumes", 52, 1, 11, 20},
    {"especie", 52, 1, 32, 30},
    {"peso_bruto", 52, 1, 100, 10},
    {"peso_liquido", 52, 1, 120, 10},
    // Producer pieces and additional observations from line 55 (without a SIF they begin where
    // the body ended).
    {"dados_adicionais", 55, 8, 5, 48},
    {"resumo_cfop", 55, 7, 54, 7, Normal, A::Direita},
    {"resumo_base", 55, 7, 63, 12, Normal, A::Direita},
    {"resumo_obs", 55, 7, 76, 20},  // 20 characters of the row, padded with blanks to 22
    {"resumo_icms", 55, 7, 96, 11, Normal, A::Direita},
    {"resumo_aliquota", 55, 7, 111, 6},
    {"classificacao1", 62, 2, 54, 16},
    {"classificacao2", 62, 2, 70, 16},
    {"classificacao3", 62, 2, 86, 16},
    {"classificacao4", 62, 2, 102, 16},
    {"canhoto_emissao", 66, 1, 20, 10},
    {"canhoto_cliente", 66, 1, 36, 52},
    {"canhoto_valor", 66, 1, 90, 27},
    {"canhoto_numero", 66, 1, 118, 6, Comp12},
    {"via_cliente", 70, 1, 11, 52},
    {"via_numero", 70, 1, 75, 6},
    {"via_emissao", 70, 1, 114, 10},
    {"lista_codigo", 72, 25, 9, 7, Normal, A::Direita},
    {"lista_descricao", 72, 25, 17, 50},
    {"lista_peso", 72, 25, 101, 6, Normal, A::Direita},
    {"lista_unitario", 72, 25, 108, 12, Normal, A::Direita},
    {"lista_total", 72, 25, 122, 10, Normal, A::Direita},
};
static_assert(valido(kPaginaPlanta, kRanfila));

constexpr Celula kQuadrelo[] = {
    {"xx", 2, 1, 85, 2},
    {"numero", 2, 1, 120, 6, Comp12},
    {"natureza", 7, 1, 5, 40},
    {"cfop", 7, 1, 47, 16},
    {"cliente", 10, 1, 5, 110},
    {"cnpj", 11, 1, 88, 18},
    {"emissao", 11, 1, 123, 10},
    {"endereco", 12, 1, 5, 110},
    {"bairro", 13, 1, 81, 21},
    {"cep", 13, 1, 103, 10},
    {"saida", 13, 1, 123, 10},
    {"cidade", 14, 1, 5, 110},
    {"fone", 15, 1, 61, 19},
    {"uf", 15, 1, 81, 2},
    {"ie", 15, 1, 92, 20},
    {"hora", 15, 1, 123, 8},
    {"titulo1_numero", 17, 1, 12, 25}, {"titulo1_vencimento", 17, 1, 38, 10}, {"titulo1_valor", 17, 1, 57, 14},
    {"titulo2_numero", 17, 1, 79, 24}, {"titulo2_vencimento", 17, 1, 104, 10}, {"titulo2_valor", 17, 1, 123, 14},
    {"titulo3_numero", 18, 1, 12, 25}, {"titulo3_vencimento", 18, 1, 38, 10}, {"titulo3_valor", 18, 1, 57, 14},
    {"titulo4_numero", 18, 1, 79, 24}, {"titulo4_vencimento", 18, 1, 104, 10}, {"titulo4_valor", 18, 1, 123, 14},
    // The band's last two of its 20 lines fall on the totals' lines 39 and 40 (declared up to 38).
    {"item_codigo", 21, 18, 6, 7, Normal, A::Direita, 1},
    {"item_descricao", 21, 18, 16, 50, Normal, A::Esquerda, 1},
    {"item_quantidade", 21, 18, 72, 7, Normal, A::Direita, 1},
    {"item_st", 21, 18, 83, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 21, 18, 87, 3, Normal, A::Esquerda, 1},
    {"item_peso", 21, 18, 91, 6, Normal, A::Direita, 1},
    {"item_unitario", 21, 18, 100, 12, Normal, A::Direita, 1},
    {"item_total", 21, 18, 118, 10, Normal, A::Direita, 1},
    {"item_icms", 21, 18, 133, 5, Normal, A::Esquerda, 1},
    {"obs_corpo", 21, 18, 16, 122, Normal, A::Esquerda, 2},
    {"obs_icms", 21, 18, 16, 122, Normal, A::Esquerda, 3},
    {"obs_icms_segue", 21, 18, 11, 122, Normal, A::Esquerda, 4},
    {"frete_texto", 21, 18, 16, 89, Normal, A::Esquerda, 5},
    {"descricao_segue", 21, 18, 16, 50, Normal, A::Esquerda, 6},
    {"base_icms", 39, 1, 21, 14},
    {"icms", 39, 1, 46, 14},
    {"base_st", 39, 1, 75, 14},
    {"icms_st", 39, 1, 101, 14},
    {"total_produtos", 39, 1, 126, 14},
    {"frete", 41, 1, 21, 14},
    {"seguro", 41, 1, 46, 14},
    {"despesas", 41, 1, 75, 14},
    {"ipi", 41, 1, 101, 14},
    {"total_nota", 41, 1, 126, 14},
    {"transp_nome", 44, 1, 5, 110},
    {"transp_frete", 45, 1, 89, 1},
    {"placa", 45, 1, 91, 8, Comp12},
    {"transp_cnpj", 45, 1, 120, 18},
    {"transp_endereco", 46, 1, 5, 110},
    {"transp_cidade", 47, 1, 74, 27},
    {"transp_uf", 47, 1, 102, 2},
    {"transp_ie", 47, 1, 120, 20},
    {"volumes", 48, 1, 11, 20},
    {"especie", 48, 1, 32, 30},
    {"peso_bruto", 49, 1, 100, 10},
    {"peso_liquido", 49, 1, 120, 10},
    {"dados_adicionais", 51, 8, 5, 48},
    {"resumo_cfop", 52, 7, 54, 7, Normal, A::Direita},
    {"resumo_base", 52, 7, 63, 12, Normal, A::Direita},
    {"resumo_obs", 52, 7, 76, 20},
    {"resumo_icms", 52, 7, 96, 11, Normal, A::Direita},
    {"resumo_aliquota", 52, 7, 111, 6},
    {"classificacao1", 59, 2, 54, 16},
    {"classificacao2", 59, 2, 70, 16},
    {"classificacao3", 59, 2, 86, 16},
    {"classificacao4", 59, 2, 102, 16},
    {"canhoto_emissao", 64, 1, 20, 10},
    {"canhoto_cliente", 64, 1, 36, 52},
    {"canhoto_valor", 64, 1, 90, 27},
    {"canhoto_numero", 64, 1, 118, 6, Comp12},
};
static_assert(valido(kPaginaPlanta, kQuadrelo));

constexpr Modelo kModeloRanfila{kPaginaPlanta, kRanfila};
constexpr Modelo kModeloQuadrelo{kPaginaPlanta, kQuadrelo};
constexpr Posicoes kPosicoesRanfila{21, 55};
constexpr Posicoes kPosicoesQuadrelo{20, 51};

class LeiautePlanta final : public LeiauteNotaAvulsa {
public:
    LeiautePlanta(TRDprint &printer, const Modelo &m, const Posicoes &posicoes, int titulos, bool segundaLista)
        : LeiauteNotaAvulsa(printer, m), pos(posicoes), vagas(titulos), lista(segundaLista)
    {
    }

protected:
    void ImprimeNota() override
    {
        Cabecalho();
        Titulos();
        Itens();
        Corpo();
        Totais();
        DadosAdicionais();
        Rodape();
    }

private:
    void Cabecalho() { PoeCabecalho(); }

    void Titulos()
    {
        TQuery titulos;
        AbreTitulos(titulos);
        int n = 0;
        for (titulos.First(); !titulos.Eof() && n < vagas; titulos.Next()) {
            const std::string vaga = "titulo" + std::to_string(++n);
            Poe(vaga + "_numero", S(titulos, "NUMERO_TITULO"));
            Poe(vaga + "_vencimento", D(titulos, "DATA_VENCIMENTO"));
            Poe(vaga + "_valor", CompletaEsquerda(M("###,###,##0.00", V(titulos, "VALOR")), 10));
        }
    }

    void Itens()
    {
        AbreItens(itens);
        BandaItens(itens, pos.itens);
    }

    // What follows the body starts below the freight text.
    void Corpo() { TextosCorpo(true); }

    void Totais() { PoeTotais({}); }

    // The SIF producer text from its line (without a SIF, from where the body ended), the
    // additional observations below it, in pieces of 48; the ICMS summary rows beside them.
    void DadosAdicionais()
    {
        if (!S("SIF").isEmpty()) {
            linha = pos.produtor;
            const QString produtor = JuntaLinhas(QStringLiteral("MERCADORIA PRODUZIDA POR ") +
                                                 Produtor(qint64(V("CODIGO_EMPRESA")), S("RAZAO_SOCIAL_EMPRESA")) +
                                                 QStringLiteral(" SIF ") + S("SIF"));
            for (const QString &p : Pedacos(produtor, 48, 3))
                Poe("dados_adicionais", p, linha++);
        }
        if (!S("OBSERVACOES_ADICIONAIS").isEmpty())
            for (const QString &p : Pedacos(JuntaLinhas(S("OBSERVACOES_ADICIONAIS")), 48, 6))
                Poe("dados_adicionais", p, linha++);
        ResumoIcms();
        ListaClassificacoes();
    }

    void Rodape()
    {
        Poe("canhoto_emissao", D("DATA_EMISSAO"));
        Canhoto();
        Poe("canhoto_numero", M("000000", numero));
        if (!lista)
            return;
        Poe("via_cliente", S("NOME_CLIENTE").left(52));
        Poe("via_numero", M("000000", numero));
        Poe("via_emissao", D("DATA_EMISSAO"));
        int l = 71;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            ++l;
            Poe("lista_codigo", S(itens, "CODIGO_PRODUTO"), l);
            Poe("lista_descricao", Descricao(itens.FieldByName(QStringLiteral("DESCRICAO"))->AsString()).left(50), l);
            Poe("lista_peso", M("#####.00", V(itens, "PESO")), l);
            Poe("lista_unitario", M("###,###,##0.0000", V(itens, "VALOR_UNITARIO")), l);
            Poe("lista_total", M("###,###,##0.00", V(itens, "VALOR_TOTAL")), l);
        }
    }

    const Posicoes &pos;
    int vagas;
    bool lista;
    TQuery itens;
};

}  // namespace

std::unique_ptr<LeiauteNotaAvulsa> LeiautePlantaNestorra(TRDprint &printer, qint64 empresa)
{
    if (empresa == 4)
        return std::make_unique<LeiautePlanta>(printer, kModeloRanfila, kPosicoesRanfila, 5, true);
    if (empresa == 5)
        return std::make_unique<LeiautePlanta>(printer, kModeloQuadrelo, kPosicoesQuadrelo, 4, false);
    return nullptr;
}

}  // namespace avulsa

void ImprimeNotaAvulsaNestorraRanfila(QObject *, TRDprint *printer)
{
    avulsa::LeiautePlantaNestorra(*printer, 4)->Executa();
}

void ImprimeNotaAvulsaNestorraQuadrelo(QObject *, TRDprint *printer)
{
    avulsa::LeiautePlantaNestorra(*printer, 5)->Executa();
}
