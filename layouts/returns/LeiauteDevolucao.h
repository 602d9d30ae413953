#pragma once
// The frame every return-invoice layout follows. A customer return (erp_ven.devolucao_cliente)
// is documented by the company's own incoming invoice; a layout prints that invoice on the
// customer's pre-printed form (the cells of Formulario.h, shared with the customer's outgoing
// invoices where the form is the same) and records that it was printed.
//
// The run: the returns of key list 0, one page each, in one print job (the printer's set-up, or
// the screen's print dialog, once). For each return the header, the item band (products, then
// the discounts of the returned invoices), the incoming invoice's observations, the body-line
// limit, the totals, the carrier, the invoices the return refers to and the form's stub.
//
// The forms that number the return themselves draw every number of the run before the job opens
// its pages, under the lock of erp_mat.nota_saida_sequencia taken for that drawing alone
// (leiaute::NumeracaoFormulario); nothing is locked while the job is shown or printed. What a run
// writes (each return marked 'I' with its number, the company's last number moved up to it) is
// written in one transaction that is committed only when the job reached the printer (also from
// the preview), and rolled back otherwise (set-up or dialog cancelled, preview only, item limit,
// any error), the numbers drawn then given back. A return already printed or cancelled prints
// again and writes nothing.
#include "Formulario.h"
#include "NumeracaoFormulario.h"
#include "TQuery.h"

#include <QString>
#include <QStringList>

#include <span>
#include <string_view>
#include <vector>

class TF_Devolucao_Nota_Saida;
class TRDprint;

namespace devolucao {

// The selected returns' statement (key list 0): the return's and its incoming invoice's columns,
// `colunas` (the customer's, a form's own), the carrier's, the nature and ICMS, FROM d, ne, c, t, pr
// (the rural property `propriedade` names: a column, a subquery or a parameter), nat and
// `juncoes`, ordered by `ordem`.
QString MontaDevolucoes(const QString &colunas, const char *propriedade, const char *ordem, const char *juncoes = "");
// The rural property's columns in place of the customer's (registration, city, postal code, state;
// "0" for what it lacks; the customer's where there is no property).
extern const char *const kColunasPropriedade;

// The returned products of a return (:id_devolucao_cliente), the first part of the frame's item
// band: the forms without discount lines order them themselves.
extern const char *const kProdutosDevolvidos;
// Where they come from, for a form's own columns of them: the statement's FROM clause over dn, i,
// p, ns, cl, es, cf, ig (the product's ICMS-group rule) and vend (the sold invoice's first item of
// the product), without its WHERE.
QString OrigemProdutosDevolvidos();
// The rule of a product's ICMS group (ig) for an invoice's order category and its customer's
// region, as those joins of the statement over the invoice ns and the product p.
QString GrupoIcms();
// The discounts of the returned invoices (special ones left out) in the same columns, the second
// part of the band.
extern const char *const kDescontosDevolvidos;

// The forms' cell tables are written in the outgoing forms' terms.
using saida::Alinha;
using saida::Celula;
using saida::Comp12;
using saida::Comp17;
using saida::Comp20;
using saida::Expandido;
using saida::Fora;
using saida::Normal;
using Asteriscos = saida::Mascara;

// What a return leaves out of an outgoing invoices' paper that has them: the producer text, the
// SUFRAMA line and the guideline list.
inline constexpr Celula kSemPauta[] = {
    Fora("produtor"), Fora("suframa"), Fora("pauta_titulo"), Fora("pauta_cabecalho1"),
    Fora("pauta_cabecalho2"), Fora("pauta_cabecalho3"), Fora("pauta_codigo1"), Fora("pauta_codigo2"),
    Fora("pauta_codigo3"), Fora("pauta_preco1"), Fora("pauta_preco2"), Fora("pauta_preco3"),
};

// Which returns a form that numbers them itself draws a number for, and what it records. A return
// printed before never draws; one that does not draw prints the incoming invoice's number.
struct Sorteio {
    bool sorteia = false;           // the form draws numbers
    bool semControle = true;        // only where the forms are not controlled
    bool soGravando = false;        // only where the print is recorded (Grava)
    bool semTipoT = false;          // never for a return of type "T"
    bool pulaSeisZeros = false;     // none ending in six zeros
    bool gravaSorteado = true;      // a drawn number is recorded (false: as Grava says)
    bool gravaEntrada = true;       // an incoming invoice's number is recorded as Grava says (false: never)
    bool sequenciaEntrada = true;   // an incoming invoice's number recorded also moves the company's last number
};

// How the frame prints a returned product's row (LinhaProduto); a cell the form's table lacks is
// left out. Besides these: "item_classificacao" (the NCM's first five characters),
// "item_codigo_classificacao" (the short classification code), "item_cfop" (the band's nature,
// where its statement has one), "item_icms_inteiro" (the rate "#0"), "item_aliquota_ipi" (the sold
// item's IPI rate, whole with "%"), "item_ipi_produto" (the product's IPI rate "#0") and "item_ipi"
// (the sold item's IPI amount).
struct Produto {
    const char *codigo = "#######";    // the code's mask; nullptr: as stored
    int descricao = 40;                // characters of the description; 0: as its cell holds it
    const char *quantidade = "00#.###";
    const char *peso = "#,###,###.000";
    const char *icms = "#0.0";         // the rate's mask; nullptr: whole with "%" ("%" alone without a rate)
    int quilo = 0;                     // > 0: a kilo product's description cut to this many characters and
                                       // followed by " - " and its quantity ("00#.###"), its weight in place
                                       // of the quantity ("item_peso_kg" where the form has that cell)
    bool semQuantidadeZero = false;    // a zero quantity left blank
    bool semIcmsSuframa = false;       // no ICMS rate for a customer with a SUFRAMA code
};

// The row of the forms that print it as stored: the code and description as they are, the
// quantity "##0.000#", the ICMS rate as "12%".
inline constexpr Produto kProdutoPercentual{.codigo = nullptr, .descricao = 0, .quantidade = "##0.000#", .icms = nullptr};

// A form's own statement of the selected returns: MontaDevolucoes over its customer's columns
// (then the rural property's, kColunasPropriedade, where it says so).
struct Consulta {
    const char *colunas = nullptr;  // nullptr: the family's statement
    bool colunasPropriedade = false;
    const char *propriedade = "ne.id_propriedade_rural";
    const char *ordem = "ne.nota_entrada";
};

// A form's own band: its columns over the returned products (OrigemProdutosDevolvidos) and
// `juncoes`, of the current return only, then `resto` (its order, or further parts and their order).
struct Banda {
    const char *colunas = nullptr;  // nullptr: the family's band
    const char *juncoes = "";
    const char *resto = "";
};

struct Modelo {
    saida::Pagina pagina;
    std::span<const saida::Celula> celulas;
    bool dialogo = false;       // the screen's print dialog before the job instead of the printer set-up
    int limiteCorpo = 20;       // most body lines (rows and observation pieces); 0 = no limit
    bool substituicao = true;   // false: the ICMS-ST boxes show "0,00"
    int ultimaLinhaCorpo = 0;   // the body's last line above the total boxes; 0 = the line limit is enough
    bool previa = false;        // the job shows its preview before it prints
    bool setup = true;          // without the screen's print dialog: the printer's set-up first
    Sorteio sorteio{};          // the form's own numbering
    bool lotes = false;         // the print gives the returned lots' stock movements its number as their document
    Produto produto{};          // the returned products' rows
    const char *pesos = "#,##0.000";  // the carrier block's weights
    // The print marks the return printed without a number, the company's sequence left as it is,
    // unless the return or its incoming invoice was cancelled.
    bool soSituacao = false;
    Consulta consulta{};        // the selected returns' statement
    Banda banda{};              // the band's statement
};

// The model `m` on the paper of cells `celulas` (a revision of its form).
constexpr Modelo ComCelulas(Modelo m, std::span<const saida::Celula> celulas)
{
    m.celulas = celulas;
    return m;
}

class LeiauteDevolucao {
public:
    LeiauteDevolucao(TF_Devolucao_Nota_Saida &tela, TRDprint &printer, const Modelo &modelo);
    virtual ~LeiauteDevolucao();
    LeiauteDevolucao(const LeiauteDevolucao &) = delete;
    LeiauteDevolucao &operator=(const LeiauteDevolucao &) = delete;

    // Prints every selected return. The item limit ends the run with the silent abort.
    void Executa();

    // "99.999.999/9999-99" from the digits for 'J', "999.999.999-99" for anyone else.
    static QString Documento(const QString &tipoPessoa, const QString &digitos);
    // The company of the return `id` (its first returned invoice's); 0 without one.
    static qint64 EmpresaDaDevolucao(qint64 id);

protected:
    virtual void ImprimeDevolucao();
    // The header; besides the customer's cells "numero" ("000000"), "numero_seis" (the number's
    // last six digits) and "cnpj_gravado" (the document as stored).
    virtual void Cabecalho();
    virtual void Itens();
    virtual void LinhaProduto(TQuery &item);
    virtual void Observacoes();
    // The total boxes ("seguro" and "ipi_zero" always "0,00").
    virtual void Totais();
    // The carrier block ("volumes_notas": the returned invoices' volumes).
    virtual void Transportador();
    // The carrier block's document (as stored by default), weights' mask and whether the gross
    // weight prints.
    virtual QString DocumentoTransportador() const { return S("CGC_TRANSPORTADORA"); }
    virtual const char *MascaraPesos() const { return modelo.pesos; }
    virtual bool PesoBruto() const { return true; }
    // The invoices the return refers to, one on each line of "referencias" (`referencias`: how many).
    virtual void Referencias();
    virtual void Canhoto() {}
    // The statement of the selected returns (key list 0; :propriedade, when it has it, the
    // screen's rural property): by default the family's.
    virtual QString ConsultaDevolucoes() const;
    // The statement of the current return's band (parameter :id_devolucao_cliente): by default
    // the returned products, then the discounts of the returned invoices.
    virtual QString ConsultaItens() const;
    // Whether the printed return is marked with its number: by default unless it was printed or
    // cancelled before.
    virtual bool Grava() const;
    // What the run prints of the current return: its number and whether it is marked.
    struct Impressao {
        double numero = 0;
        bool grava = false;
        qint64 empresa = 0;     // the incoming invoice's company (set by the frame)
        bool sequencia = true;  // a recorded number moves the company's last number up to it
    };
    // By default as the model's Sorteio says: without it the incoming invoice's number, marked as
    // Grava says.
    virtual Impressao Prepara(leiaute::NumeracaoFormulario &numeracao);
    // True: the form draws a number for the current return, and Prepara runs under the
    // sequence's lock (for every return of the run when one of them draws). By default as the
    // model's Sorteio says.
    virtual bool Sorteia() const;
    // The company's next number for the current return, drawn under the sequence's lock (`grava`:
    // held for the print and recorded with it; `pulaSeisZeros`: none ending in six zeros).
    Impressao Proxima(leiaute::NumeracaoFormulario &numeracao, bool grava, bool pulaSeisZeros);

    // The return's own observation (its lines joined) in pieces of cell `nome`'s width, one on
    // each of the cell's lines.
    void ObservacaoDevolucao(std::string_view nome);
    // The product row of `item` on line `linha`, in the cells named `prefixo` followed by the
    // frame's ("item_" for the band's: "item_codigo", "item_descricao" ...), as Modelo::produto says.
    void PoeProduto(TQuery &item, std::string_view prefixo, int linha);
    // Places `pedacos` in cell `nome`, one on each of its lines from the first.
    void PoeLinhas(std::string_view nome, const QStringList &pedacos);
    // The first `maximo` pieces of `largura` characters of `texto` (none of an empty text).
    static QStringList Pedacos(const QString &texto, int largura, int maximo);
    // Opens `q` on `sql` with its parameter `parametro` set to `valor`.
    static void Abre(TQuery &q, const QString &sql, const char *parametro, qint64 valor);
    // Opens `itens` with ConsultaItens for the current return.
    void AbreItens();
    // Stops the run when the body went past the line limit or into the total boxes.
    void VerificaLimite() const;
    // Places `texto` in cell `nome` (by its width and alignment) on `linha` (0: the cell's line).
    void Poe(std::string_view nome, const QString &texto, int linha = 0);
    bool Tem(std::string_view nome) const;
    const saida::Celula &C(std::string_view nome) const;
    QString S(const char *campo) const;  // the return's row, as text
    double V(const char *campo) const;
    static QString M(const char *mascara, double valor);
    static QString F(TQuery &q, const char *campo);

    TF_Devolucao_Nota_Saida &tela;
    TRDprint &rd;
    const Modelo &modelo;
    TQuery devolucoes;   // the selected returns
    TQuery itens;        // the current return's band
    int linha = 0;
    int corpo = 0;
    int referencias = 0;
    double numero = 0;   // the number printed (the incoming invoice's)

    // The print recorded: the return printed, with its number.
    virtual void Marca();

private:
    void AbreDevolucoes();
    std::vector<Impressao> Numera(leiaute::NumeracaoFormulario &numeracao);
};

}  // namespace devolucao
