// Nestorra's stand-alone invoice form: 86 lines of 160 columns at 8 lines per inch, 20 cpi, one
// job for the run (set-up after opening it), at most 20 body lines. The amount in words from line
// 25 with the instalments beside its last line, the item band from line 33, the totals on lines
// 56 and 59, the carrier on 63 and 65, the SIF producer line 71, the ICMS summary from line 72
// with the additional observations below it, the classifications on 77 and 78 and the receipt
// stub on 86. The lists of companies 4 and 5 print on their plants' forms.
#include "LeiauteNotaAvulsa.h"
#include "LeiautesNotaAvulsa.h"

#include "Extenso.h"
#include "Rotinas.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_Texto.h"

namespace avulsa {
namespace {

using A = Alinha;
using saida::Comp12;
using saida::Normal;
constexpr Pagina kPaginaNestorra{86, 160, TLPP::Oito, TFonteTamanho::S20cpp};

// Item band (groups: 1 the item's figures, 2 its description pieces, which begin on the
// quantity's first column when full; 3 the invoice observation, 4 the ICMS observations, 5 the
// freight text).
constexpr Celula kNestorra[] = {
    {"numero", 4, 1, 98, 6, Comp12},
    {"xx", 6, 1, 98, 2},
    {"natureza", 12, 1, 1, 40},
    {"cfop", 12, 1, 52, 16},
    {"cliente", 16, 1, 1, 94},
    {"documento", 16, 1, 96, 18},
    {"emissao", 16, 1, 140, 10},
    {"endereco", 19, 1, 1, 80},
    {"bairro", 19, 1, 83, 28},
    {"cep", 19, 1, 112, 10},
    {"saida", 19, 1, 140, 10},
    {"cidade", 21, 1, 1, 58},
    {"fone", 21, 1, 61, 26},
    {"uf", 21, 1, 89, 2},
    {"ie", 21, 1, 96, 20},
    {"hora", 21, 1, 140, 8},
    {"extenso", 25, 3, 14, 80},
    {"titulo_numero", 25, 7, 101, 20},
    {"titulo_vencimento", 25, 7, 123, 10},
    {"titulo_valor", 25, 7, 145, 10, Normal, A::Direita},
    {"item_codigo", 33, 22, 1, 7, Normal, A::Direita, 1},
    {"item_quantidade", 33, 22, 60, 7, Normal, A::Direita, 1},
    {"item_classificacao", 33, 22, 70, 4, Normal, A::Esquerda, 1},
    {"item_st", 33, 22, 76, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 33, 22, 84, 3, Normal, A::Esquerda, 1},
    {"item_peso", 33, 22, 97, 6, Normal, A::Direita, 1},
    {"item_unitario", 33, 22, 113, 10, Normal, A::Direita, 1},
    {"item_total", 33, 22, 135, 10, Normal, A::Direita, 1},
    {"item_icms", 33, 22, 149, 4, Normal, A::Esquerda, 1},
    {"item_ipi", 33, 22, 155, 4, Normal, A::Esquerda, 1},
    {"item_descricao", 33, 22, 11, 50, Normal, A::Esquerda, 2},
    {"obs_corpo", 33, 22, 11, 150, Normal, A::Esquerda, 3},
    {"obs_icms", 33, 22, 11, 143, Normal, A::Esquerda, 4},
    {"frete_texto", 33, 22, 11, 89, Normal, A::Esquerda, 5},
    {"base_icms", 56, 1, 19, 14},
    {"icms", 56, 1, 50, 14},
    {"base_st", 56, 1, 85, 14},
    {"icms_st", 56, 1, 115, 14},
    {"total_produtos", 56, 1, 145, 14},
    {"frete", 59, 1, 19, 14},
    {"seguro", 59, 1, 50, 14},
    {"despesas", 59, 1, 85, 14},
    {"ipi", 59, 1, 115, 14},
    {"total_nota", 59, 1, 145, 14},
    {"transp_nome", 63, 1, 2, 92},
    {"transp_frete", 63, 1, 95, 1},
    {"placa", 63, 1, 100, 8, Comp12},
    {"transp_cnpj", 63, 1, 126, 18},
    {"transp_endereco", 65, 1, 2, 86},
    {"transp_cidade", 65, 1, 90, 28},
    {"transp_uf", 65, 1, 120, 2},
    {"transp_ie", 65, 1, 126, 20},
    {"volumes", 68, 1, 11, 8},
    {"especie", 68, 1, 20, 30},
    {"peso_bruto", 68, 1, 120, 10},
    {"peso_liquido", 68, 1, 146, 10},
    {"produtor", 71, 1, 2, 79},
    {"resumo_cfop", 72, 5, 81, 7, Normal, A::Direita},
    {"resumo_base", 72, 5, 90, 12, Normal, A::Direita},
    {"resumo_obs", 72, 5, 103, 22},
    {"resumo_icms", 72, 5, 128, 12, Normal, A::Direita},
    {"resumo_aliquota", 72, 5, 145, 6},
    {"adicionais", 72, 10, 2, 70},
    {"classificacao1", 77, 2, 84, 16},
    {"classificacao2", 77, 2, 100, 16},
    {"classificacao3", 77, 2, 116, 16},
    {"classificacao4", 77, 2, 132, 16},
    {"canhoto_cliente", 86, 1, 36, 60},
    {"canhoto_valor", 86, 1, 104, 27},
};
static_assert(valido(kPaginaNestorra, kNestorra));

constexpr Modelo kModeloNestorra{kPaginaNestorra, kNestorra};

class LeiauteNestorra final : public LeiauteNotaAvulsa {
public:
    using LeiauteNotaAvulsa::LeiauteNotaAvulsa;

protected:
    std::unique_ptr<LeiauteNotaAvulsa> Variante(qint64 empresa) override { return LeiautePlantaNestorra(rd, empresa); }

    void ImprimeNota() override
    {
        Cabecalho();
        ExtensoETitulos();
        Itens();
        Corpo();
        Totais();
        Rodape();
    }

private:
    void Cabecalho() { PoeCabecalho(); }

    // The amount in words, one piece of 80 a line from line 25; the first instalment on the line
    // of its last piece, the next four one line down each.
    void ExtensoETitulos()
    {
        TExtenso extenso;
        extenso.SetValue(V("VALOR_TOTAL"));
        const QStringList pedacos = Pedacos(extenso.Text().toUpper(), 80, 3);
        linha = 25;
        for (int i = 0; i < pedacos.size(); ++i) {
            linha = 25 + i;
            Poe("extenso", RetiraCaracteresEspeciais(pedacos[i]), linha);
        }
        TQuery titulos;
        AbreTitulos(titulos);
        int n = 0;
        for (titulos.First(); !titulos.Eof(); titulos.Next()) {
            if (++n > 5)
                break;
            if (n > 1)
                ++linha;
            Poe("titulo_numero", S(titulos, "NUMERO_TITULO"), linha);
            Poe("titulo_vencimento", D(titulos, "DATA_VENCIMENTO"), linha);
            Poe("titulo_valor", CompletaEsquerda(M("###,###,##0.00", V(titulos, "VALOR")), 10), linha);
        }
    }

    void Itens()
    {
        TQuery itens;
        AbreItens(itens);
        BandaItens(itens, 32);
    }

    // The invoice observation (two pieces of 150), every ICMS observation (three of 143), a
    // blank line while the body is short, the CIF freight text; then the body limit.
    void Corpo() { TextosCorpo(); }

    void Totais() { PoeTotais({}); }

    void Rodape()
    {
        const qint64 empresa = qint64(V("CODIGO_EMPRESA"));
        if (empresa != 15 && !S("SIF").isEmpty())
            Poe("produtor", QStringLiteral("MERCADORIA PRODUZIDA POR ") + Produtor(empresa, S("RAZAO_SOCIAL_EMPRESA")) +
                                QStringLiteral(" SIF ") + S("SIF"));
        linha = 72 + ResumoIcms();
        for (const QString &p : Pedacos(JuntaLinhas(S("OBSERVACOES_ADICIONAIS")), 70, 2))
            Poe("adicionais", p, linha++);
        ListaClassificacoes();
        Canhoto();
    }
};

}  // namespace
}  // namespace avulsa

void ImprimeNotaAvulsaNestorra(QObject *, TRDprint *printer)
{
    avulsa::LeiauteNestorra(*printer, avulsa::kModeloNestorra).Executa();
}
