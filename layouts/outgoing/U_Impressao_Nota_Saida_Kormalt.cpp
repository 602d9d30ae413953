// Kormalt's continuous forms: 66 lines at 6 lines per inch, 20 cpi. The form prints the invoice's
// own number and draws none; no titles and no amount in words. An invoice is marked printed with
// its company's billing series (a company without one stops the run) and the order's print date,
// its titles untouched.
//   - Kormalt's (160 columns): each invoice its own job, sent without dialogs straight to the
//     printer port of the invoice's billing type (erp_ven.tipo_faturamento); band of 14 lines
//     (20 to 33), the net weight column, the CAT 32/96 text on every sheet of a continued invoice;
//   - company 6's (166 columns): the printer chosen once in the print dialog, then one job per
//     invoice; band of 15 lines (20 to 34), the IPI columns, the ICMS-group notes of the
//     customer's RICMS regime and a due-date line; a seal row whose seal is "." is left out.
// A longer invoice goes on over continuation sheets (LeiauteFolhas.h) counted from the lines its
// band takes; the NCM line goes right below the last row (the carry-out line's place on the last
// sheet). The observations keep to the lines above the order's body note, the guideline lines
// start below the summary's last row, and the guideline ICMS column stands clear of the base.
#include "LeiauteFolhas.h"
#include "LeiautesNotaSaida.h"

#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Rotinas.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_Texto.h"
#include "U_Nota_Faturada.h"

#include <algorithm>

namespace saida {
namespace {

using A = Alinha;
constexpr Pagina kPaginaKormalt{66, 160, TLPP::Seis, TFonteTamanho::S20cpp};
constexpr Pagina kPaginaKormaltQuimica{66, 166, TLPP::Seis, TFonteTamanho::S20cpp};

// Band groups: 1 product, 2 text, 3 observation row, 9 and 10 the carry lines, 11 the NCM line
// below the last row. Then 12 the observations and the order's note; 15 what a closed sheet
// prints instead. Lower block: 7 the ICMS summary with 16 the guideline lines below it, or 8 the
// contract's note and exchange rate (foreign customer); 17 the guideline heading, 13 the sheet
// line, 14 the classifications below it, 18 the due dates; 19 company 6's order note, below the
// observations.
constexpr Celula kKormalt[] = {
    {"xx", 4, 1, 106, 2},
    {"numero", 4, 1, 144, 6, Expandido},
    {"natureza", 9, 1, 2, 40, Comp17},
    {"cfop", 9, 1, 49, 16},
    {"cliente", 12, 1, 2, 100},
    {"cnpj", 12, 1, 104, 18},
    {"emissao", 12, 1, 148, 10},
    {"endereco", 14, 1, 4, 85},
    {"bairro", 14, 1, 90, 33},
    {"cep", 14, 1, 124, 10},
    {"saida", 14, 1, 148, 10},
    {"cidade", 16, 1, 4, 61},
    {"fone", 16, 1, 66, 28},
    {"uf", 16, 1, 95, 2},
    {"ie", 16, 1, 106, 20},
    {"selo", 17, 1, 10, 60},
    {"item_codigo", 20, 14, 2, 7, Normal, A::Direita, 1},
    {"item_descricao", 20, 14, 12, 40, Normal, A::Esquerda, 1},
    {"item_peso", 20, 14, 58, 7, Normal, A::Direita, 1},
    {"item_classificacao", 20, 14, 70, 4, Normal, A::Esquerda, 1},
    {"item_st", 20, 14, 75, 5, Normal, A::Esquerda, 1},
    {"item_unidade", 20, 14, 81, 3, Normal, A::Esquerda, 1},
    {"item_quantidade", 20, 14, 87, 7, Normal, A::Direita, 1},
    {"item_unitario", 20, 14, 100, 10, Normal, A::Direita, 1},
    {"item_total", 20, 14, 120, 10, Normal, A::Direita, 1},
    {"item_icms", 20, 14, 136, 4, Normal, A::Esquerda, 1},
    {"texto_descricao", 20, 14, 12, 40, Normal, A::Esquerda, 2},
    {"texto_total", 20, 14, 120, 10, Normal, A::Direita, 2},
    {"obs_corpo", 20, 14, 2, 150, Normal, A::Esquerda, 3},
    {"transporte", 20, 15, 28, 34, Normal, A::Esquerda, 9},
    {"transporte_entrada", 20, 1, 10, 35, Normal, A::Esquerda, 10},
    {"ncm", 20, 15, 2, 150, Normal, A::Esquerda, 11},
    {"observacao", 34, 2, 2, 143, Normal, A::Esquerda, 12},
    {"nota_pedido", 36, 1, 2, 85, Normal, A::Esquerda, 12},
    {"cat", 36, 1, 88, 56},
    {"cat_continua", 36, 1, 12, 56, Normal, A::Esquerda, 15},
    {"observacoes", 38, 1, 40, 120},
    {"base_icms", 39, 1, 12, 14},
    {"icms", 39, 1, 44, 14},
    {"base_st", 39, 1, 80, 14},
    {"icms_st", 39, 1, 110, 14},
    {"total_produtos", 39, 1, 138, 14},
    {"frete", 41, 1, 12, 14},
    {"seguro", 41, 1, 44, 14},
    {"despesas", 41, 1, 80, 14},
    {"ipi", 41, 1, 110, 14},
    {"total_nota", 41, 1, 138, 14},
    {"transp_nome", 44, 1, 2, 96},
    {"transp_frete", 44, 1, 99, 1},
    {"placa", 44, 1, 102, 8, Comp12},
    {"transp_cnpj", 44, 1, 128, 18},
    {"transp_endereco", 46, 1, 2, 79},
    {"transp_cidade", 46, 1, 82, 37},
    {"transp_uf", 46, 1, 120, 2},
    {"transp_ie", 46, 1, 128, 20},
    {"volumes", 48, 1, 12, 7},
    {"especie", 48, 1, 20, 29},
    {"marca", 48, 1, 50, 60},
    {"peso_bruto", 48, 1, 116, 10},
    {"peso_liquido", 48, 1, 142, 10},
    {"pedido", 49, 1, 30, 30},
    {"contrato", 49, 1, 60, 40},
    {"resumo_titulo", 50, 1, 2, 70, Normal, A::Esquerda, 7},
    {"resumo_cfop", 51, 5, 2, 7, Normal, A::Direita, 7},
    {"resumo_base", 51, 5, 11, 12, Normal, A::Direita, 7},
    {"resumo_obs", 51, 5, 24, 22, Normal, A::Esquerda, 7},
    {"resumo_icms", 51, 5, 49, 12, Normal, A::Direita, 7},
    {"resumo_aliquota", 51, 5, 66, 6, Normal, A::Esquerda, 7},
    {"pauta_titulo", 52, 4, 2, 46, Normal, A::Esquerda, 17},
    {"pauta_codigo", 53, 4, 16, 7, Normal, A::Direita, 16},
    {"pauta_base", 53, 4, 28, 12, Normal, A::Direita, 16},
    {"pauta_icms", 53, 4, 41, 12, Normal, A::Direita, 16},
    {"observacao_pedido", 50, 3, 2, 73, Normal, A::Esquerda, 8},
    {"cambio", 53, 1, 2, 60, Normal, A::Esquerda, 8},
    {"folha", 56, 3, 2, 30, Normal, A::Esquerda, 13},
    {"folha_continua", 56, 1, 2, 45, Normal, A::Esquerda, 15},
    {"classificacao1", 57, 4, 2, 15, Normal, A::Esquerda, 14},
    {"classificacao2", 57, 4, 18, 15, Normal, A::Esquerda, 14},
    {"classificacao3", 57, 4, 34, 15, Normal, A::Esquerda, 14},
    {"classificacao4", 57, 4, 50, 15, Normal, A::Esquerda, 14},
    {"canhoto_cliente", 61, 1, 30, 60},
    {"canhoto_valor", 61, 1, 95, 30},
    {"local_entrega", 62, 1, 30, 70},
    {"numero_canhoto", 62, 1, 144, 6, Expandido},
};
static_assert(valido(kPaginaKormalt, kKormalt));

// Company 6's form: the header further right (the CFOP two columns right of the form's 50, where
// the nature of operation in comp17 ends), a band of 15 lines with the IPI columns and no
// weight, the notes lower, the carrier's and volumes' boxes two columns further right, the lower
// block a line lower with the due dates, the sheet line beside them.
constexpr Celula kMudancasQuimica[] = {
    {"xx", 4, 1, 108, 2},
    {"natureza", 9, 1, 5, 40, Comp17},
    {"cfop", 9, 1, 52, 16},
    {"cliente", 12, 1, 5, 98},
    {"cnpj", 12, 1, 105, 18},
    {"endereco", 14, 1, 5, 84},
    {"cidade", 16, 1, 5, 60},
    {"fone", 16, 1, 66, 29},
    {"uf", 16, 1, 96, 2},
    Fora("selo"),
    {"item_codigo", 20, 15, 6, 7, Normal, A::Direita, 1},
    {"item_descricao", 20, 15, 22, 40, Normal, A::Esquerda, 1},
    Fora("item_peso"),
    {"item_classificacao", 20, 15, 63, 4, Normal, A::Esquerda, 1},
    {"item_st", 20, 15, 67, 7, Normal, A::Esquerda, 1},
    {"item_unidade", 20, 15, 75, 3, Normal, A::Esquerda, 1},
    {"item_quantidade", 20, 15, 82, 7, Normal, A::Direita, 1},
    {"item_unitario", 20, 15, 97, 10, Normal, A::Direita, 1},
    {"item_total", 20, 15, 112, 10, Normal, A::Direita, 1},
    Fora("item_icms"),
    {"item_icms_inteiro", 20, 15, 135, 3, Normal, A::Esquerda, 1},
    {"item_ipi_aliquota", 20, 15, 142, 3, Normal, A::Esquerda, 1},
    {"item_ipi", 20, 15, 150, 14, Normal, A::Esquerda, 1},
    {"texto_descricao", 20, 15, 12, 40, Normal, A::Esquerda, 2},
    {"texto_total", 20, 15, 120, 10, Normal, A::Direita, 2},
    {"obs_corpo", 20, 15, 3, 150, Normal, A::Esquerda, 3},
    {"transporte", 20, 16, 28, 34, Normal, A::Esquerda, 9},
    {"ncm", 20, 16, 2, 150, Normal, A::Esquerda, 11},
    {"observacao", 36, 2, 3, 150, Normal, A::Esquerda, 12},
    {"nota_pedido", 37, 1, 3, 140, Normal, A::Esquerda, 19},
    Fora("cat"),
    Fora("cat_continua"),
    {"transp_nome", 44, 1, 4, 95},
    {"transp_frete", 44, 1, 100, 1},
    {"placa", 44, 1, 104, 8, Comp12},
    {"transp_endereco", 46, 1, 4, 79},
    {"transp_cidade", 46, 1, 84, 37},
    {"transp_uf", 46, 1, 122, 2},
    {"volumes", 48, 1, 12, 9},
    {"especie", 48, 1, 22, 29},
    {"marca", 48, 1, 52, 60},
    {"peso_bruto", 48, 1, 118, 10},
    {"peso_liquido", 48, 1, 144, 10},
    {"pedido", 50, 1, 30, 30},
    {"contrato", 50, 1, 60, 40},
    {"resumo_titulo", 51, 1, 3, 70, Normal, A::Esquerda, 7},
    {"resumo_cfop", 52, 4, 2, 7, Normal, A::Direita, 7},
    {"resumo_base", 52, 4, 11, 12, Normal, A::Direita, 7},
    {"resumo_obs", 52, 4, 24, 22, Normal, A::Esquerda, 7},
    {"resumo_icms", 52, 4, 49, 12, Normal, A::Direita, 7},
    {"resumo_aliquota", 52, 4, 66, 6, Normal, A::Esquerda, 7},
    {"pauta_codigo", 53, 3, 16, 7, Normal, A::Direita, 16},
    {"pauta_base", 53, 3, 28, 12, Normal, A::Direita, 16},
    {"pauta_icms", 53, 3, 41, 12, Normal, A::Direita, 16},
    {"observacao_pedido", 51, 2, 2, 73, Normal, A::Esquerda, 8},
    {"vencimentos", 56, 1, 5, 60, Normal, A::Esquerda, 18},
    {"folha", 56, 1, 66, 30, Normal, A::Esquerda, 13},
    {"folha_continua", 56, 1, 3, 45, Normal, A::Esquerda, 15},
    {"classificacao1", 57, 2, 3, 15, Normal, A::Esquerda, 14},
    {"classificacao2", 57, 2, 18, 16, Normal, A::Esquerda, 14},
    {"classificacao3", 57, 2, 34, 16, Normal, A::Esquerda, 14},
    {"classificacao4", 57, 2, 50, 15, Normal, A::Esquerda, 14},
    {"canhoto_cliente", 61, 1, 31, 60},
    {"canhoto_valor", 61, 1, 96, 30},
    {"local_entrega", 62, 1, 31, 70},
    {"numero_canhoto", 62, 1, 142, 6, Expandido},
};
constexpr auto kKormaltQuimica = sobrepoe(kKormalt, kMudancasQuimica);
static_assert(valido(kPaginaKormaltQuimica, kKormaltQuimica.celulas()));

constexpr Mascara kMascarasKormalt[] = {
    {39, 12, "******"}, {39, 44, "******"}, {39, 80, "******"}, {39, 110, "******"}, {39, 138, "******"},
    {41, 12, "******"}, {41, 44, "******"}, {41, 80, "******"}, {41, 110, "******"}, {41, 138, "******"},
    {44, 2, "****************"}, {44, 98, "**"}, {44, 102, "********"}, {44, 128, "********"},
    {46, 2, "****************"}, {46, 82, "****************"}, {46, 120, "***"}, {46, 128, "*********"},
    {48, 12, "***"}, {48, 20, "*****"}, {48, 116, "*******"}, {48, 142, "*******"},
};
static_assert(valido(kPaginaKormalt, kMascarasKormalt));

constexpr Mascara kMascarasKormaltQuimica[] = {
    {39, 12, "******"}, {39, 44, "******"}, {39, 80, "******"}, {39, 110, "******"}, {39, 138, "******"},
    {41, 12, "******"}, {41, 44, "******"}, {41, 80, "******"}, {41, 110, "******"}, {41, 138, "******"},
    {44, 4, "****************"}, {44, 100, "**"}, {44, 104, "********"}, {44, 128, "********"},
    {46, 4, "****************"}, {46, 84, "****************"}, {46, 122, "***"}, {46, 128, "*********"},
    {48, 12, "***"}, {48, 22, "*****"}, {48, 118, "*******"}, {48, 144, "*******"},
};
static_assert(valido(kPaginaKormaltQuimica, kMascarasKormaltQuimica));

constexpr const char kTituloResumo[] = "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota";

// What company 6's form does differently, beyond its cells.
struct Kormalt {
    const char *tag;           // program tag of the form's own statements
    bool portaDoFaturamento;   // the job goes to the port of the invoice's billing type
    bool observacoesSempre;    // the ICMS-group notes print whatever the products' total and the base
    bool regimeRicms;          // the notes of the customer's RICMS regime (company 6's statement)
    int larguraNotaPedido;     // characters of the order's body note
    int pedacosNotaContrato;   // lines of the foreign customer's order note
    bool vencimentos;          // the due-date line of a domestic customer
};

constexpr Kormalt kDadosKormalt{"/*PRG#6197*/", true, false, false, 85, 3, false};
constexpr Kormalt kDadosKormaltQuimica{"/*PRG#6811*/", false, true, true, 140, 2, true};

constexpr Modelo kModeloKormalt{kPaginaKormalt, kKormalt, Trabalho::PorNota, 0, 0, false, 0};
constexpr Modelo kModeloKormaltQuimica{kPaginaKormaltQuimica, kKormaltQuimica.celulas(), Trabalho::PorNotaEscolhaUnica, 0, 0, false, 0};
constexpr RodapeFiscal kRodapeKormalt{50, 52, 56, 56, true, false, kTituloResumo};
constexpr RodapeFiscal kRodapeKormaltQuimica{51, 52, 55, 56, true, false, kTituloResumo};
constexpr Folhas kFolhasKormalt{33, kMascarasKormalt, "A TRANSPORTAR....    ", "##,###,##0.00", "DE TRANSPORTE .....  ", "###,###,##0.00"};
constexpr Folhas kFolhasKormaltQuimica{34, kMascarasKormaltQuimica, "A TRANSPORTAR....    ", "##,###,##0.00", "DE TRANSPORTE .....  ",
                                       "###,###,##0.00"};

const QString kCat = QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");

class LeiauteKormalt final : public LeiauteFolhas {
public:
    LeiauteKormalt(TF_Nota_Faturada &painel, const Modelo &m, const RodapeFiscal &r, const Folhas &f, const Kormalt &k)
        : LeiauteFolhas(painel, m, r, f), k(k)
    {
    }

protected:
    std::unique_ptr<LeiauteNotaSaida> Variante(qint64 empresa) override
    {
        if (empresa == 6 && &k == &kDadosKormalt)
            return std::make_unique<LeiauteKormalt>(p, kModeloKormaltQuimica, kRodapeKormaltQuimica, kFolhasKormaltQuimica,
                                                    kDadosKormaltQuimica);
        return nullptr;
    }

    // Kormalt's job goes, without set-up or preview, to the port of the invoice's billing type:
    // 4 for the species "NS" of category 99, 5 for "NA" of category 150, 3 otherwise.
    void PreparaImpressora(TRDprint &printer) override
    {
        if (!k.portaDoFaturamento)
            return;
        const QString especie = S("ESPECIE");
        const QString categoria = S("CATEGORIA_PEDIDO_NOTA");
        const int tipo = especie == QLatin1String("NS") && categoria == QLatin1String("99")    ? 4
                         : especie == QLatin1String("NA") && categoria == QLatin1String("150") ? 5
                                                                                                 : 3;
        TQuery q;
        q.SQL.SetText(QString::fromLatin1(k.tag) + QStringLiteral(" SELECT porta_impressora FROM erp_ven.tipo_faturamento"
                                                                   " WHERE id_tipo_faturamento = :tipo_faturamento"));
        q.ParamByName(QStringLiteral("tipo_faturamento"))->SetAsInteger(tipo);
        q.Open();
        const QString porta = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("porta_impressora"))->AsString().trimmed();
        if (porta.isEmpty()) {
            MessageDlg(QStringLiteral("Não há cadastro de porta para impressão para o tipo de faturamento."), mtWarning, {mbOK});
            Abort();
        }
        printer.UsaGerenciadorImpr = false;
        printer.PortaComunicacao = porta;
        printer.OpcoesPreview.Preview = false;
    }

    bool NumeraFormulario() const override { return false; }

    void Cabecalho() override
    {
        LeiauteFolhas::Cabecalho();
        if (folhaAtual == 1) {
            p.numero_nota_inicial = numero;
            if (Tem("selo"))
                Poe("selo", LinhaSelo());
        }
    }

    void Extenso() override {}
    void Titulos() override {}

    bool Salta(TQuery &q) override
    {
        // Company 6's form leaves out the seal row of a load list sealed with ".".
        return k.regimeRicms &&
               q.FieldByName(QStringLiteral("DESCRICAO"))->AsString() == QLatin1String("NUMERO DO LACRE..........:  .");
    }

    void ItensAbertos() override { folhasNota = ContaFolhas(); }

    QString PesoItem(TQuery &q) override { return M("#####.00", q.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat()); }

    void LinhaProduto(TQuery &q) override
    {
        LeiauteFolhas::LinhaProduto(q);
        auto f = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)); };
        if (!suframa)
            Poe("item_icms_inteiro", M("#0", f("ALIQUOTA_ICMS")->AsFloat()), linha);
        Poe("item_ipi_aliquota", M("#0", f("ALIQUOTA_IPI")->AsFloat()), linha);
        Poe("item_ipi", M("###,###,##0.00", f("VALOR_IPI")->AsFloat()), linha);
    }

    // Every row adds its amount to the carried total, an observation row too.
    void LinhaObservacao(TQuery &q) override
    {
        LeiauteFolhas::LinhaObservacao(q);
        Transporta(q.FieldByName(QStringLiteral("TOTAL_ITEM"))->AsFloat());
    }

    // The NCM codes of the invoice's classifications on the line below the last row.
    void AposItens() override
    {
        TQuery q;
        AbreClassificacoes(q);
        QStringList ncm;
        for (q.First(); !q.Eof(); q.Next())
            ncm << q.FieldByName(QStringLiteral("Classificacao_Fiscal"))->AsString();
        linhaNcm = linha + 1;
        Poe("ncm", QStringLiteral("NCM: ") + ncm.join(QStringLiteral(" / ")), linhaNcm);
    }

    // The ICMS-group notes below the NCM line, as far as the line above the order's body note;
    // then that note and, on a continued invoice, the CAT 32/96 text.
    void Observacoes() override
    {
        const QString nota = NotaPedido();
        const Celula &area = C("observacao");
        int ultima = area.linha + area.linhas - 1;
        if (!nota.isEmpty())
            ultima = std::min(ultima, C("nota_pedido").linha - 1);
        TQuery &q = k.regimeRicms ? AbreObservacoesRegime() : AbreObservacoes();
        int l = std::max(area.linha, linhaNcm + 1);
        if (k.observacoesSempre || V("TOTAL_PRODUTOS") != V("BASE_ICMS"))
            for (q.First(); !q.Eof(); q.Next()) {
                const QString junto = JuntaLinhas(q.FieldByName(QStringLiteral("OBSERVACAO"))->AsString());
                for (int i = 0; i < (k.regimeRicms ? 1 : 3) && l <= ultima; ++i) {
                    const QString pedaco = junto.mid(i * area.largura, area.largura);
                    if (!pedaco.isEmpty())
                        Poe("observacao", pedaco, l++);
                }
            }
        q.Close();
        Poe("nota_pedido", nota);
        if (folhasNota > 1)
            Poe("cat", kCat);
        Poe("observacoes", S("OBSERVACOES"));
    }

    void Frete() override {}

    bool ImprimeMarca() const override
    {
        const QString especie = S("ESPECIE");
        const QString categoria = S("CATEGORIA_PEDIDO_NOTA");
        return especie != QLatin1String("NS") && especie != QLatin1String("NA") && categoria != QLatin1String("99") &&
               categoria != QLatin1String("150");
    }

    void Rodape() override
    {
        Poe("pedido", QStringLiteral("Pedido No. - ") + S("NUMERO_PEDIDO"));
        fimResumo = 0;
        int l = C("folha").linha;
        if (S("UF_CLIENTE").isEmpty()) {
            Contrato();
            NotaContrato();
            Cambio();
            l = C("folha").linha + C("folha").linhas - 1;
        } else {
            TQuery &par = p.Q_Parametros;
            if (par.IsEmpty() || par.FieldByName(QStringLiteral("PERCENTUAL_BASE"))->AsFloat() == 0)
                Resumo();
            Pauta();
            Vencimentos();
        }
        if (folhasNota > 1)
            Poe("folha", TextoFolha(folhasNota), l);
        fimResumo = Tem("vencimentos") ? C("vencimentos").linha : l;
        Classificacoes(8);
        Pe();
    }

    void FechaFolha() override
    {
        Poe("cat_continua", kCat);
        Poe("folha_continua", TextoFolha(folhaAtual) + QStringLiteral(" - Continua..."));
        Pe();
    }

    void Marca() override
    {
        TQuery s;
        s.SQL.SetText(QString::fromLatin1(k.tag) + QStringLiteral(" select controla_numeracao_nota, serie from erp_ven.parametros"
                                                                   " where codigo_empresa = :empresa"));
        s.ParamByName(QStringLiteral("empresa"))->SetAsLargeInt(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
        s.Open();
        const QString serie = s.IsEmpty() ? QString() : s.FieldByName(QStringLiteral("serie"))->AsString().trimmed();
        if (serie.isEmpty()) {
            MessageDlg(QStringLiteral("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a empresa ") +
                           S("CODIGO_EMPRESA") + QStringLiteral("."),
                       mtWarning, {mbOK});
            Abort();
        }
        MarcaComSerie(serie);
    }

private:
    QString TextoFolha(int n) const
    {
        return QStringLiteral("Folha ") + M("00", n) + QStringLiteral(" / ") + M("00", folhasNota);
    }

    // The foot of every sheet: the receipt stub and the delivery place (the stub's number goes
    // with the header).
    void Pe()
    {
        Poe("canhoto_cliente", (QStringLiteral("Cliente: ") + S("NOME_CLIENTE")).left(60));
        Poe("canhoto_valor", QStringLiteral("Valor Total: ") + M("###,###,##0.00", V("VALOR_TOTAL")));
        if (!S("FILIAL_LOCAL_ENTREGA").isEmpty())
            Poe("local_entrega", RetiraCaracteresEspeciais((QStringLiteral("Local de Entrega: ") + S("FILIAL_LOCAL_ENTREGA")).left(70)));
    }

    // The order's body note (an error reading it leaves it out).
    QString NotaPedido()
    {
        try {
            TQuery q;
            q.SQL.SetText(QString::fromLatin1(k.tag) +
                          QStringLiteral(" SELECT substr(replace(pedido.observacao_corpo_nota, chr(13), ''), 1, %1) AS observacao"
                                         " FROM erp_ven.pedido JOIN erp_mat.nota_saida ON nota_saida.sequencial_pedido = pedido.sequencial_pedido"
                                         " WHERE nota_saida.sequencial_nota_saida = :sequencial_nota_saida")
                              .arg(k.larguraNotaPedido));
            q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(V("SEQUENCIAL_NOTA_SAIDA"));
            q.Open();
            return q.IsEmpty() ? QString() : JuntaLinhas(q.FieldByName(QStringLiteral("observacao"))->AsString());
        } catch (const EDatabaseError &) {
            return {};
        }
    }

    // Company 6's notes: the ICMS group's observations of the invoice's products that apply to
    // every customer or, when the group asks for it, to customers under the RICMS regime; the
    // customer of the order for marchant or distributed load lists, else the invoice's.
    TQuery &AbreObservacoesRegime()
    {
        auto quantidade = [](TQuery &c) {
            return c.Active() && !c.IsEmpty() ? c.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() : 0;
        };
        const bool doPedido = quantidade(p.Q_VerificaMarchant) > 0 || quantidade(p.Q_VerificaDistribuicao) > 0;
        TQuery &q = p.Q_Observacao;
        q.Close();
        Consulta(q, QString::fromLatin1(k.tag) +
                        QStringLiteral(
                            " SELECT DISTINCT replace(substr(g.observacao, 1, 150), chr(13), '') AS OBSERVACAO"
                            " FROM erp_ven.item_saida_produto i"
                            " JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto"
                            " JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = i.sequencial_nota_saida"
                            " JOIN erp_ven.pedido pe ON pe.sequencial_pedido = n.sequencial_pedido"
                            " JOIN erp_fin.cliente cl ON cl.codigo_cliente = %1"
                            " JOIN erp_mat.estado e ON e.uf = cl.uf"
                            " JOIN erp_ven.item_grupo_icms g ON g.sequencial_categoria_pedido = pe.sequencial_categoria_pedido"
                            "  AND g.sequencial_grupo_icms = pr.sequencial_grupo_icms AND g.codigo_regiao_uf = e.codigo_regiao_uf"
                            " WHERE i.sequencial_nota_saida = :sequencial_nota_saida AND rtrim(g.observacao) IS NOT NULL"
                            "  AND ((g.regime_ricms_decreto_49113 = 1 AND cl.regime_ricms_decreto_49113 = 1)"
                            "   OR g.regime_ricms_decreto_49113 = 0)"
                            " ORDER BY 1")
                            .arg(doPedido ? QStringLiteral("pe.codigo_cliente") : QStringLiteral("n.codigo_cliente")));
        q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(V("SEQUENCIAL_NOTA_SAIDA"));
        q.Open();
        return q;
    }

    // Guideline prices above the sold price: the base the guideline adds (net weight times the
    // guideline price less the item's total), reduced as the ICMS group reduces it, and its ICMS.
    // The lines start below the summary's last row and end above the sheet line.
    void Pauta()
    {
        TQuery tabela;
        tabela.SQL.SetText(QString::fromLatin1(k.tag) + QStringLiteral(" SELECT C.tabela_pauta FROM erp.config_erp C"));
        tabela.Open();
        const qint64 tabelaPauta = tabela.IsEmpty() ? 0 : tabela.FieldByName(QStringLiteral("tabela_pauta"))->AsLargeInt();
        const Celula &area = C("pauta_codigo");
        const int cabecalho = std::max(rodape.linhaPauta, fimResumo + 1);
        const int ultima = std::min(area.linha + area.linhas - 1, folhasNota > 1 ? 55 : 56);
        TQuery &pauta = p.Q_VerificaPauta;
        TQuery &reducao = p.Q_VerificaReducao;
        int l = cabecalho;
        for (itens.First(); !itens.Eof() && l < ultima; itens.Next()) {
            TField *produto = itens.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"));
            if (produto->IsNull())
                continue;
            pauta.Close();
            pauta.ParamByName(QStringLiteral("sequencial_produto"))->SetAsLargeInt(produto->AsLargeInt());
            pauta.ParamByName(QStringLiteral("sequencial_tabela_preco"))->SetAsLargeInt(tabelaPauta);
            pauta.Open();
            const bool tem = !pauta.IsEmpty();
            const double preco = tem ? pauta.FieldByName(QStringLiteral("preco"))->AsFloat() : 0;
            pauta.Close();
            if (!tem || preco <= itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat())
                continue;
            reducao.Close();
            reducao.ParamByName(QStringLiteral("sequencial_produto"))->SetAsLargeInt(produto->AsLargeInt());
            reducao.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(V("SEQUENCIAL_PEDIDO"));
            reducao.Open();
            double base = itens.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat() * preco -
                          itens.FieldByName(QStringLiteral("TOTAL_ITEM"))->AsFloat();
            double icms = 0;
            if (!reducao.IsEmpty() && !reducao.FieldByName(QStringLiteral("reducao"))->IsNull() &&
                !reducao.FieldByName(QStringLiteral("aliquota"))->IsNull()) {
                base -= base * reducao.FieldByName(QStringLiteral("reducao"))->AsFloat() / 100;
                icms = base * reducao.FieldByName(QStringLiteral("aliquota"))->AsFloat() / 100;
            }
            reducao.Close();
            if (l == cabecalho)
                Poe("pauta_titulo", QStringLiteral("Pauta Fiscal:   Produto   Base Calculo   ICMS"), cabecalho);
            ++l;
            Poe("pauta_codigo", itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString(), l);
            Poe("pauta_base", M("#,###,##0.00", base), l);
            Poe("pauta_icms", M("#,###,##0.00", icms), l);
        }
    }

    // Company 6's due dates: one title's date, or " / " and each date of several titles.
    void Vencimentos()
    {
        if (!k.vencimentos)
            return;
        TQuery q;
        q.SQL.SetText(QString::fromLatin1(k.tag) +
                      QStringLiteral(" SELECT tr.data_vencimento, count(*) OVER () AS titulos"
                                     " FROM erp_fin.relacionamento_titulo_receber rtr"
                                     " JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = rtr.sequencial_nota_saida"
                                     " JOIN erp_fin.titulo_receber tr ON tr.sequencial_titulo_receber = rtr.sequencial_titulo_receber"
                                     " WHERE ns.codigo_empresa = :codigo_empresa AND ns.sequencial_nota_saida = :sequencial_nota_saida"
                                     " ORDER BY tr.data_vencimento"));
        q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsLargeInt(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
        q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(V("SEQUENCIAL_NOTA_SAIDA"));
        q.Open();
        QString texto = QStringLiteral("Data Vencimento: ");
        const bool varios = !q.IsEmpty() && q.FieldByName(QStringLiteral("titulos"))->AsInteger() > 1;
        QStringList datas;
        for (q.First(); !q.Eof(); q.Next()) {
            TField *d = q.FieldByName(QStringLiteral("data_vencimento"));
            const QString data = d->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), d->AsDateTime());
            if (!datas.contains(data))
                datas << data;
        }
        for (const QString &data : datas)
            texto += varios ? QStringLiteral(" / ") + data : data;
        Poe("vencimentos", texto);
    }

    void Contrato()
    {
        TQuery q;
        q.SQL.SetText(QString::fromLatin1(k.tag) +
                      QStringLiteral(" SELECT ERP_PCP.NUMERO_CONTRATO(N.SEQUENCIAL_NOTA_SAIDA) NUMERO_CONTRATO"
                                     " FROM ERP_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :seq_nota_saida"));
        q.ParamByName(QStringLiteral("seq_nota_saida"))->SetAsFloat(V("SEQUENCIAL_NOTA_SAIDA"));
        q.Open();
        if (!q.IsEmpty())
            Poe("contrato", q.FieldByName(QStringLiteral("NUMERO_CONTRATO"))->AsString());
    }

    // The order's note of a foreign customer, 73 characters a line.
    void NotaContrato()
    {
        TQuery q;
        q.SQL.SetText(QString::fromLatin1(k.tag) + QStringLiteral(" select replace(observacao_nota, chr(13), '') AS observacao"
                                                                   " from erp_ven.pedido where sequencial_pedido = :sequencial"));
        q.ParamByName(QStringLiteral("sequencial"))->SetAsFloat(V("SEQUENCIAL_PEDIDO"));
        q.Open();
        if (q.IsEmpty())
            return;
        const Celula &c = C("observacao_pedido");
        const QString texto = q.FieldByName(QStringLiteral("observacao"))->AsString();
        for (int i = 0; i < std::min(c.linhas, k.pedacosNotaContrato); ++i)
            Poe("observacao_pedido", texto.mid(i * c.largura, c.largura), c.linha + i);
    }

    // The exchange rate of the export order's containers.
    void Cambio()
    {
        TQuery q;
        q.SQL.SetText(QString::fromLatin1(k.tag) +
                      QStringLiteral(" SELECT 'COTACAO ' || m.descricao || ' R$' AS desc_cotacao, c.valor_taxa_cambio AS valor_cotacao"
                                     " FROM erp_ven.container_produto cp"
                                     " JOIN erp_ven.container c ON c.id_container = cp.id_container"
                                     " JOIN erp_ven.invoice i ON i.id_invoice = c.id_invoice"
                                     " JOIN erp_ven.ordem_venda o ON o.id_ordem_venda = i.id_ordem_venda"
                                     " JOIN erp_fin.indice m ON m.codigo_indice = o.codigo_moeda"
                                     " WHERE c.sequencial_pedido = :sequencial_pedido LIMIT 1"));
        q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(V("SEQUENCIAL_PEDIDO"));
        q.Open();
        if (!q.IsEmpty())
            Poe("cambio", q.FieldByName(QStringLiteral("desc_cotacao"))->AsString() +
                              M("###,###,##0.000", q.FieldByName(QStringLiteral("valor_cotacao"))->AsFloat()));
    }

    const Kormalt &k;
    int folhasNota = 1;  // sheets the invoice takes
    int linhaNcm = 0;    // line of the NCM line
};

}  // namespace
}  // namespace saida

void ImprimeNotaSaidaKormalt(TF_Nota_Faturada **painel)
{
    saida::LeiauteKormalt(**painel, saida::kModeloKormalt, saida::kRodapeKormalt, saida::kFolhasKormalt, saida::kDadosKormalt)
        .Executa();
}
