#pragma once
// The course every stand-alone invoice layout follows (invoices typed by hand, origem 'M'). The
// host lists the invoices under key 0 of erp.clausula_in and calls the layout's export with the
// owner of its queries and its printer; the run:
//
//   company         the highest company of the list; a company the layout hands to another
//                   layout (Variante) has the whole list printed there, then the silent abort
//   selection       the listed stand-alone invoices with their customer, carrier and taxes
//   page set-up     the form's page on the printer, one job for the run (Abrir, then Setup)
//   per invoice     the number, the form's cells (ImprimeNota), the body limit, the marking
//   end             Fechar
//
// Numbering forms draw each invoice's number first, before the job opens its pages, under the
// lock of erp_mat.nota_saida_sequencia taken for that drawing alone (leiaute::NumeracaoFormulario):
// the number is held for the job, the lock released before anything is shown. An invoice found
// printed ('I') when its number is drawn prints again with its own number and writes nothing.
// What the run writes (printed mark, titles renumbered, the company's last number) is written in
// one transaction that ends with the job: committed only when the job was sent to the printer,
// rolled back otherwise (set-up given up, previewed only, body limit, any error), the numbers then
// given back for the next job.
#include "Celulas.h"
#include "ColunasLinha.h"
#include "CursoNotaAvulsa.h"
#include "Formulario.h"
#include "LeiautesNotaAvulsa.h"
#include "LeiauteFolhas.h"
#include "MascarasMovidas.h"
#include "NumeracaoFormulario.h"
#include "PassosCabecalho.h"
#include "PassosTextos.h"
#include "TextosNota.h"
#include "TQuery.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <initializer_list>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QObject;
class TRDprint;

namespace avulsa {

using saida::Alinha;
using saida::Celula;
using saida::Pagina;
// The words of the forms' cell tables.
using A = saida::Alinha;
using saida::Comp12;
using saida::Comp17;
using saida::Expandido;
using saida::Fora;
using saida::Normal;

// What the outgoing invoices print on their forms and the stand-alone ones never do: a form on
// an outgoing invoice's paper takes these out first (sobrepoe(sobrepoe(base, kForaAvulsa), ...)).
inline constexpr Celula kForaAvulsa[] = {
    saida::Fora("texto_descricao"),  saida::Fora("texto_total"),      saida::Fora("obs_total"),
    saida::Fora("observacao"),       saida::Fora("marca"),            saida::Fora("pedido"),
    saida::Fora("suframa"),          saida::Fora("motorista"),        saida::Fora("pauta_titulo"),
    saida::Fora("pauta_cabecalho1"), saida::Fora("pauta_cabecalho2"), saida::Fora("pauta_cabecalho3"),
    saida::Fora("pauta_codigo1"),    saida::Fora("pauta_preco1"),     saida::Fora("pauta_codigo2"),
    saida::Fora("pauta_preco2"),     saida::Fora("pauta_codigo3"),    saida::Fora("pauta_preco3"),
};

// A form that is the table `base` with the form's `mudancas` (saida::sobrepoe) on the paper
// `pagina`. A table with a cell off the page or two cells that meet does not compile.
template <class Base, std::size_t M>
consteval auto NaFolha(const Pagina &pagina, const Base &base, const Celula (&mudancas)[M])
{
    const auto celulas = saida::sobrepoe(base, mudancas);
    if (!saida::valido(pagina, celulas.celulas()))
        throw "a cell off the page or meeting another one";
    return celulas;
}

// The same on the outgoing invoices' paper: their table without kForaAvulsa.
template <class Base, std::size_t M>
consteval auto NaFolhaDeSaida(const Pagina &pagina, const Base &base, const Celula (&mudancas)[M])
{
    return NaFolha(pagina, saida::sobrepoe(base, kForaAvulsa), mudancas);
}

// The asterisks of an outgoing form's closed sheet with boxes moved (saida::movidas), checked
// against the page the same way.
template <std::size_t N>
consteval auto MascarasNaFolha(const Pagina &pagina, const saida::Mascara (&base)[N], std::initializer_list<saida::Movida> mudancas)
{
    const auto mascaras = saida::movidas(base, mudancas);
    if (!saida::valido(pagina, std::span<const saida::Mascara>(mascaras)))
        throw "an asterisk off the page";
    return mascaras;
}

// A band that goes on over further sheets (LinhaNaBanda): a closed sheet gets "A TRANSPORTAR"
// with the subtotal on the band's next line ("transporte"), asterisks over its boxes and its foot;
// the next one its header and, with a subtotal, "DE TRANSPORTE" ("transporte_entrada").
struct Continua {
    std::span<const saida::Mascara> mascaras;
    int primeira = 0;              // a further sheet's first band line (0: item_codigo's line)
    int aposEntrada = 0;           // the same below an amount brought in (0: as primeira)
    int saida = 0;                 // lines the carry-out goes below the band's next line
    bool numeroCanhoto = false;    // a closed sheet's stub: its number in "numero_canhoto"
    bool entradaNegativa = false;  // an amount below zero is brought in too
    int ultima = 0;                // the band's last line on the first sheet (0: no last line)
    int ultimaSeguinte = 0;        // the same on further sheets (0: as on the first)
    std::span<const Celula> seguintes = {};  // further sheets' cells where they lie otherwise (NaFolha)
};

// The header's customer as registered (no rural property; blank for a customer abroad).
inline constexpr saida::CampoCliente kDadosCadastro[] = {
    {"emissao", "DATA_EMISSAO", true},  {"endereco", "ENDERECO_CADASTRO", false}, {"bairro", "BAIRRO_CADASTRO", false},
    {"cep", "CEP_CADASTRO", false},     {"saida", "DATA_SAIDA", true},            {"cidade", "CIDADE_CADASTRO", false},
    {"uf", "UF_CADASTRO", false},       {"ie", "INSCRICAO_CADASTRO", false},
};

// The description of a discount of the invoice (erp_mat.nota_saida_desconto d) by its kind, as
// the forms print it: an SQL expression.
inline constexpr const char *kDescricaoDesconto =
    "CASE d.tipo WHEN 'PR' THEN 'DESCONTO PROMOCIONAL' WHEN 'ES' THEN '(#) DESCONTO ESPECIAL' "
    "WHEN 'CO' THEN 'DESCONTO CONCEDIDO' WHEN 'TR' THEN 'DESCONTO PROMOCIONAL **' ELSE '' END";

// The headings of the ICMS rows (ResumoIcmsTitulado).
using saida::kTituloResumo;
using saida::kTituloResumoCurto;

// The course of the forms of 100 lines at 8 lines per inch, 20 cpi, that Ilvedra's, Gimbrel's and
// Celmoro's invoices print on: the unit typed on the item line, the ICMS-ST boxes 0,00, the
// weights "###.000", the additional observations in six pieces, the ICMS rows under the short
// heading.
inline constexpr Curso kCursoCemLinhas{.unidadeDoItem = true,
                                       .totais = {.substituicaoZerada = true, .mascaraPeso = "###.000"},
                                       .adicionais = 6,
                                       .tituloResumo = kTituloResumoCurto};

struct Modelo {
    Pagina pagina;
    std::span<const Celula> celulas;
    int limiteCorpo = 20;      // most body lines an invoice may use
    int linhaEmBrancoAte = 19; // a blank line before the freight text while the body uses fewer
    bool numera = false;       // the form draws the company's next number (controla_formulario 0)
    const Continua *continua = nullptr;  // the band's further sheets, where FechaFolha and AbreFolha are the frame's
    const Curso *curso = nullptr;        // the steps of the frame's own course (ImprimeNota), none: its defaults
    std::span<const Repasse> repasses = {};  // the companies other forms print (LeiautesNotaAvulsa.h)
};

class LeiauteNotaAvulsa {
public:
    LeiauteNotaAvulsa(TRDprint &printer, const Modelo &modelo);
    virtual ~LeiauteNotaAvulsa();
    LeiauteNotaAvulsa(const LeiauteNotaAvulsa &) = delete;
    LeiauteNotaAvulsa &operator=(const LeiauteNotaAvulsa &) = delete;

    // Prints the listed invoices. A refused or handed-over run ends with the silent abort.
    void Executa();

    // Text rules of the forms.
    static QString AlinhaDireita(const QString &texto, int largura);
    // `texto` cut into pieces of `largura` characters; at most `pecas` pieces, empty ones left out
    // at the end.
    static QStringList Pedacos(const QString &texto, int largura, int pecas);
    // `texto` in pieces of `larguras`, one of each while the text lasts.
    static QStringList PedacosDe(const QString &texto, std::initializer_list<int> larguras);
    // The item description as the forms print it: special characters out, lines joined.
    static QString Descricao(const QString &texto);
    // 'J': the CNPJ groups of the digits; 'E' (abroad): "00.000.000/0000-00"; else the CPF groups.
    static QString Documento(const QString &tipoPessoa, const QString &digitos);
    // CFOP 5101 as "5.101" (first character, ".", the rest).
    static QString Cfop(const QString &codigo);
    // The producer's name of the company's SIF line.
    static QString Produtor(qint64 empresa, const QString &razaoSocial);
    // A number by its mask; a field of a query as text (trimmed), as a number, as a date
    // dd/mm/yyyy ("" and 0 for a field the query lacks or a null).
    static QString M(const char *mascara, double valor);
    static QString S(TQuery &q, const char *campo);
    static double V(TQuery &q, const char *campo);
    static QString D(TQuery &q, const char *campo);

protected:
    // The layout that prints the whole list when its highest company is `empresa` (none: this one
    // or the model's Repasse).
    virtual std::unique_ptr<LeiauteNotaAvulsa> Variante(qint64 empresa);
    // True: a numbering form skips the numbers whose last six digits are zero (1000000).
    virtual bool PulaSeisZeros() const { return false; }
    // Lays out the current invoice (nota) from its header to its foot; by default the frame's
    // course (CursoNotaAvulsa.h) as the model's Curso says.
    virtual void ImprimeNota();
    // The course's body: the item band from item_codigo's line and the texts below it.
    virtual void CorpoDoCurso(const Curso &curso);

    // --- helpers -----------------------------------------------------------------------------
    // The cell `nome` of the current sheet (on further sheets the Continua's own where it has one).
    const Celula &C(std::string_view nome) const;
    bool Tem(std::string_view nome) const { return saida::Procura(modelo.celulas, nome) != nullptr; }
    // `texto` in cell `nome` by its width and alignment, on `linha` (0: the cell's own line) and,
    // when given, at `coluna` instead of the cell's column. A form without that cell prints nothing.
    void Poe(std::string_view nome, const QString &texto, int linha = 0, int coluna = 0);
    QString S(const char *campo) const;  // invoice row, as text
    double V(const char *campo) const;   // invoice row, as a number
    QString D(const char *campo) const;  // invoice row, a date as dd/mm/yyyy
    // Opens `q` with `sql` for the current invoice (parameter :nota).
    void AbreDaNota(TQuery &q, const QString &sql);
    // Places `pecas` in cell `nome`, one on each of its lines from the first.
    void PoeLinhas(std::string_view nome, const QStringList &pecas);
    // The invoice observation in pieces of obs_corpo's width, one on each of its lines (`limpa`:
    // without accents).
    void ObservacaoCorpo(bool limpa = false);
    // The column V of `sql`'s first row for the current invoice (parameter :nota).
    double SomaDaNota(const char *sql);
    // The queries of the current invoice.
    // unidadeDoItem: the unit typed on the line, not the product's weight unit.
    // porCodigo: in the order of their product codes, the lines without a product last.
    void AbreItens(TQuery &q, bool unidadeDoItem = false, bool porCodigo = false);
    void AbreTitulos(TQuery &q);
    // regimeRicms: a group row marked for the RICMS decree 49.113 regime only for a customer marked
    // so (rows not marked apply to every customer).
    void AbreObservacoesIcms(TQuery &q, bool regimeRicms = false);
    // The FROM part of a query of the invoice's items (i) with their products (p) and the ICMS
    // group rows that apply to them (g: by the order's category, the customer's (cl) region and
    // the item's tax situation), of the invoice n.
    static const char *const kItensGrupoIcms;
    void AbreTributacao(TQuery &q);
    void AbreClassificacoes(TQuery &q);
    // The customer's document and state registration of the header.
    QString DocumentoCliente() const;
    QString InscricaoCliente() const;
    // The customer's CNPJ groups for person type 'J', the CPF groups for any other (no foreign form).
    QString DocumentoCnpjCpf() const;
    // The customer's state registration in its printed form (erp.formata_rg_inscricao).
    QString InscricaoFormatada() const;
    // The carrier's CNPJ or CPF by the kind of its entity; as stored when it holds no digit or the
    // entity is neither kind.
    QString DocumentoTransportadora();
    // The CIF freight text of the body ("" when the invoice has none).
    QString TextoFrete() const;
    // The freight box: the freight of a FOB invoice, "0,00" otherwise.
    QString CaixaFrete() const;
    // The totals boxes and the carrier's block of the invoice row (OpcoesTotais).
    void PoeTotais(const OpcoesTotais &opcoes);
    // The header cells of the invoice row: number (in "numero_texto" and "numero_texto_pe" its
    // last six digits), nature and CFOP (in "cfop_codigo" as stored), the customer (in
    // "razao_cliente" its registered name; the Curso's clienteCadastrado: its document and
    // address as registered) and the dates; the exit time only on forms that have its box, the
    // workstation's time in "hora_estacao"; the foot cells rodape_fantasia, rodape_placa and
    // rodape_numero (the trade name, the plate, the number) of a paper that has them.
    void PoeCabecalho(bool horaSaida = true);
    // The header as a form prints it otherwise (PassosCabecalho.h).
    void PoeCabecalho(const OpcoesCabecalho &opcoes);
    // Of those, the customer's name, address and the dates; or (`dados`) the cells of those fields.
    void PoeCliente();
    void PoeCliente(std::span<const saida::CampoCliente> dados);
    // One body line more; more than the form allows stops the run.
    void ConfereLimite() const;

    // --- the family's steps (each form's table says where; a cell the form lacks prints nothing)
    // The item band of `itens` (opened) from the line after `antes`, one item a line: code,
    // description, quantity, classification (4), tax situation, unit (3), weight, unit price,
    // total, ICMS and IPI rates. The description in pieces of its cell's width, at most four, the
    // further pieces one line each ("descricao_segue", else "item_descricao"), each a body line;
    // `inteira`: the description whole on its line. The band ends one line below its last row.
    void BandaItens(TQuery &itens, int antes, bool inteira = false);
    // The same of the invoice's items (AbreItens) from item_codigo's line.
    void BandaItens(bool unidadeDoItem = false, bool inteira = false);
    // The figures of the current row of `itens` on `linha` (as BandaItens lays them out) and the
    // first piece of its description (OpcoesItem).
    void PoeItem(TQuery &itens, int linha, const QString &descricao, const OpcoesItem &opcoes);
    // Of those, the figures after the quantity and the weight: classification, tax situation,
    // unit, unit price, total, ICMS and IPI rates.
    void PoeValoresItem(TQuery &itens, int linha, const OpcoesItem &opcoes);
    // The invoice's total in words, upper case without special characters, in pieces of the
    // extenso cell's width, one a line from `primeira` (0: the cell's line), at most `pecas` (0: the
    // cell's lines). Returns how many (none on a form without the cell).
    int Extenso(int primeira = 0, int pecas = 0);
    // Below the items: the invoice observation in two pieces of obs_corpo's width, each ICMS
    // observation in three pieces of obs_icms's width (the further ones at "obs_icms_segue" when
    // the form has it), each piece a body line; a blank line while the body is short; the CIF
    // freight text (`linhaAposFrete`: what follows starts below it); then the body limit.
    void TextosCorpo(bool linhaAposFrete = false);
    // The invoice's ICMS rows, one a line from resumo_cfop's line (or `primeira`): nature, base,
    // observation (padded to 22), ICMS, rate. Returns how many.
    int ResumoIcms(int primeira = 0);
    // The same below their title in resumo_titulo, when there are any.
    int ResumoIcmsTitulado(const char *titulo = kTituloResumo);
    // The classification pairs ("code-NCM"), as many a line as the form has of the cells
    // classificacao1 to classificacao4, from classificacao1's line (or `primeira`), at most
    // `maximo`.
    void ListaClassificacoes(int maximo = 8, int primeira = 0);
    // The titles by due date, the n-th in the cells titulo_numero<n>, titulo_vencimento<n> and
    // titulo_valor<n> while the form has them; or those of `titulos` (opened, with the fields
    // NUMERO_TITULO, DATA_VENCIMENTO and VALOR of AbreTitulos).
    void TitulosNumerados();
    void TitulosNumerados(TQuery &titulos);
    // The titles' texts ("number  due date  value") where the paper's `posicoes` put them; titles
    // that do not fit stop the run with `demais`, nothing printed or written.
    void ParcelasCorridas(decltype(Curso::posicoesParcelas) posicoes, const char *demais);
    // The titles by due date, as many a line as `vagas`: the n-th of a line in the cells
    // titulo_numero<vaga>, titulo_vencimento<vaga> and titulo_valor<vaga>, from `primeira` (0: the
    // first slot's value cell's line) while the lines of that cell last, at most `maximo` (0: no
    // more than the lines hold).
    void TitulosPorLinha(std::initializer_list<const char *> vagas, int primeira = 0, int maximo = 0);
    // The same in the slots 1 to `vagas`.
    void TitulosPorLinha(int vagas);
    // The SIF producer line: the producer's name (Produtor) for a company with a SIF but 15, or
    // (`todaEmpresa`) the company's name for every company.
    // `outra`: a company named otherwise on this paper.
    void PoeProdutor(bool todaEmpresa = false, const Produtora &outra = Produtora{});
    // The additional observations in pieces of the adicionais cell's width from its line (or
    // `primeira`), at most `pecas`; the fifth and further ones only on the lines up to `quintaAte`
    // when given; none past the cell's last line. Returns how many.
    int PoeAdicionais(int pecas, int primeira = 0, int quintaAte = 0);
    // The same as `opcoes` say.
    int PoeAdicionais(const OpcoesAdicionais &opcoes);
    // The ICMS rows below their title (ResumoIcmsTitulado), then the additional observations from
    // the line after the rows (at least `opcoes.minimo` below resumo_cfop's line), or from their
    // cell's own line when there are none; the rows below `titulo`.
    void AdicionaisAbaixoDoResumo(OpcoesAdicionais opcoes, const char *titulo = kTituloResumo);
    // Of the foot's lists that share their lines, each below the one before (from its own cell's
    // line when the one before ends above it): the additional observations (PoeAdicionais), the
    // ICMS rows, the classifications while classificacao1's lines last.
    void ListasDoPe(int pecasAdicionais);
    // The stub's customer ("Cliente: " and the name) and total, its date of issue and number.
    void Canhoto(const OpcoesCanhoto &opcoes = {});
    // The stub's second copy: the customer's name, the number and the date of issue (via_cliente,
    // via_numero, via_emissao).
    void ViaCanhoto();
    // The invoice's items again, one a line from lista_codigo's line: code, description, weight,
    // unit price and total.
    void ListaItens();
    // The SIF producer line (Produtor, of a company with a SIF) in pieces of the dados_adicionais
    // cell's width from its line, at most three, then the additional observations below it (or
    // from the current line) in at most six.
    void DadosAdicionais();
    // The invoice observation in up to `pecasCorpo` pieces and each ICMS observation in up to
    // `pecasIcms`, pieces of the width of cell `celula`, one a line of its area from `primeira` (0:
    // its first line), each a body line; the pieces past the area's last line are left out.
    // `celulaIcms`: the ICMS observations in that cell's width on the same lines; `pecasIcms` 0:
    // the invoice observation alone.
    void ObservacoesNaArea(std::string_view celula, int primeira, int pecasCorpo, int pecasIcms, std::string_view celulaIcms = {});
    // The rows of `q` (opened), one a line from the first column's cell line (or `primeira`)
    // while that cell's lines last, each column in its cell (saida::Coluna, PassosConsulta.cpp).
    // Returns how many lines it took.
    int LinhasDaConsulta(TQuery &q, std::span<const saida::Coluna> colunas, int primeira = 0);
    // The same of the rows of `sql` for the current invoice (parameter :nota).
    int LinhasDaConsulta(const QString &sql, std::span<const saida::Coluna> colunas, int primeira = 0);

    // --- forms whose band goes on over further sheets
    // The line of the next band line (`linha`, then one lower). When the line would pass `ultima`,
    // the band's last line on this sheet, FechaFolha closes the sheet, a new page follows and
    // AbreFolha opens it, giving the line of its first band line.
    int LinhaNaBanda(int ultima);
    // By default as the model's Continua says (nothing without one), with the sheet's header
    // (CabecalhoFolha) and a closed sheet's foot (RodapeFolha).
    virtual void FechaFolha();
    virtual int AbreFolha();
    virtual void CabecalhoFolha() { PoeCabecalho(modelo.curso && modelo.curso->horaSaida); }
    // The band's last line on the current sheet (by default the model's Continua).
    virtual int Ultima() const;
    // The items of `itens`, each on the band's next line with its row (LinhaItem), its
    // description in up to `pecas` pieces of `largura`, the further ones each on the next band
    // line in item_descricao; the amounts carried. An item the options make a text line
    // (OpcoesItem::textoAlem) has its code and its description alone in item_texto.
    void ItensNaBanda(TQuery &itens, int largura, int pecas, const OpcoesItem &opcoes);
    void ItensNaBanda(TQuery &itens, int largura, int pecas) { ItensNaBanda(itens, largura, pecas, OpcoesItem{}); }
    // The same of the invoice's items with the units typed on their lines (AbreItens; `porCodigo`
    // in the order of their codes) from item_codigo's line.
    void ItensDaNotaNaBanda(int largura, int pecas, const OpcoesItem &opcoes, bool porCodigo = false);
    // An item's row on line `l`: its code as stored and PoeItem.
    virtual void LinhaItem(TQuery &itens, int l, const QString &descricao, const OpcoesItem &opcoes);
    virtual void RodapeFolha() {}
    // Each ICMS observation on the band's next lines after a blank one, in obs_icms: a piece of
    // each of `larguras` while the text lasts.
    void ObservacoesIcmsNaBanda(std::initializer_list<int> larguras);
    // The same (joined lines, no blank one) one a line from obs_icms's line (or `primeira`) while
    // its lines last; `regimeRicms` as AbreObservacoesIcms.
    void ObservacoesIcmsNaArea(std::initializer_list<int> larguras, int primeira = 0, bool regimeRicms = false);
    // `texto` at each (line, column) of the boxes of a closed sheet.
    void Asteriscos(std::span<const saida::Mascara> mascaras);
    // Fixed texts in the form's cells, each in its cell's place and styles (PassosTextos.h): a
    // closed sheet's asterisks, a foot's words.
    void PoeTextos(std::span<const TextoCelula> textos);

    TRDprint &rd;
    const Modelo &modelo;
    TQuery nota;         // the invoice row
    double numero = 0;   // the number being printed
    int linha = 0;       // current line
    int corpo = 0;       // body lines used by the current invoice
    int folha = 1;       // sheet of the current invoice (forms that go on over further sheets)
    double subtotal = 0; // of the items laid out so far, carried over to the next sheet
    // Cells of the current invoice where they lie otherwise than the model's (a form whose
    // columns move by its company's parameters), found before the model's own.
    std::span<const Celula> celulasDaNota;

private:
    const Celula *CelulaDaFolha(std::string_view nome) const;
    // What the run prints of an invoice of the selection: its number and whether it is marked.
    struct Impressao {
        qint64 chave;
        qint64 empresa;
        double numero;
        bool marca;
    };
    void Seleciona();
    void TitulosPorLinha(const std::vector<std::string> &vagas, int primeira, int maximo);
    std::vector<Impressao> Numera(leiaute::NumeracaoFormulario &numeracao);
    void Marca(const Impressao &impressao);
};

// Forms with a goods area (the item_codigo cell) and a services area (the servico cell) filled
// side by side: the goods one a line (the description's first piece of item_descricao's width,
// up to six further pieces of descricao_segue's, each a line), the services in passes of up to
// five lines once the goods are done or ten goods lines stand on the sheet (pieces of servico's
// width with its figures on its first line, the income tax withheld below its text in
// servico_irrf on forms with that cell; the Areas give other counts); a sheet that goes on ends with each
// area's subtotal ("transporte", "transporte_servico"), FechaFolhaServicos' boxes and the next
// sheet's header (Cabecalho) with the subtotals carried in ("transporte_entrada",
// "transporte_servico_entrada").
class LeiauteMercadoriasServicos : public LeiauteNotaAvulsa {
public:
    // What a form of the two areas does differently.
    struct Areas {
        OpcoesItem item{"00#.###", 4, "###,###,##0.00", "#0", "#0", "##,###.000"};  // the goods' figures
        int pecasSeguintes = 6;          // further pieces a goods description takes
        int primeiraMercadoria = 0;      // the first sheet's first goods line (0: item_codigo's, as a further sheet's)
        bool retidoComAliquota = false;  // the withheld tax's text with its rate
        std::span<const saida::Mascara> mascaras;          // a closed sheet's boxes
        std::span<const saida::Mascara> mascarasServicos = {};  // and those of an invoice with services
        bool numeroCanhoto = false;      // a closed sheet's stub with its number
        const char *numeroPe = nullptr;  // a closed sheet's foot: the number's last six digits
        // The course's observations below the goods (ObservacoesNaArea in obs_corpo): the lines
        // between them (-1: from obs_corpo's own line), the pieces of the invoice observation and
        // of each ICMS observation, the ICMS observations' own cell; whether these also take a
        // goods line each (Bandas).
        int observacoesApos = 1;
        int pecasCorpo = 2;
        int pecasIcms = 3;
        const char *celulaIcms = "";
        bool linhasObservacao = false;
        // How the two areas take their rows (Bandas): the goods lines at which the goods area is
        // full, the lines of a services pass; `esperaSempre`: the last goods row waits for more
        // than twelve services whatever the goods area holds, a services pass running in its
        // place; `porLinha`: every line of a pass counts off a service row left and a service's
        // second piece is printed past the pass's end (else each service counts once and its
        // second piece waits for the next pass); `semAcentos`: every description piece without
        // accents; the services' unit price's mask; the goods' code by `mascaraCodigo` (none: as
        // stored).
        int cheia = 10;
        int passo = 5;
        bool esperaSempre = false;
        bool porLinha = false;
        bool semAcentos = false;
        const char *mascaraUnitarioServico = "###,###,##0.00";
        const char *mascaraCodigo = nullptr;
    };
    LeiauteMercadoriasServicos(TRDprint &printer, const Modelo &modelo);
    LeiauteMercadoriasServicos(TRDprint &printer, const Modelo &modelo, const Areas &areas);

protected:
    // Both areas; `linha` then is the goods line after the last goods row, `subtotal` the goods'
    // total. `linhasObservacao`: the invoice's ICMS observations each take a goods line.
    void Bandas(bool linhasObservacao);
    // Whether the invoice has services (Bandas counts them; a form with areas of its own says so).
    virtual bool TemServicos() const { return servicos_ > 0; }
    // Whether the goods area has rows (Bandas counts them, the ICMS observations' lines among them).
    bool TemMercadorias() const { return mercadoriasTotal > 0; }
    // The query of an area's rows ('P' the goods, 'S' the services) for the current invoice
    // (parameter :nota). A row of kind 'D' (field TIPO) is a discount of the invoice: its
    // description, percentage (VALOR_UNITARIO) and value in the services area's servico_desconto
    // cells on the line below, or, when the invoice has no services, in the goods area's desconto
    // cells; it takes a line of its area.
    virtual QString ConsultaArea(char tipo) const;
    // After each services pass, before the sheet changes (nothing by default).
    virtual void PassoFeito() {}
    // The services' total ("total_servicos"), their highest ISS rate ("aliquota_iss") and the
    // invoice's ISS ("valor_iss").
    void TotaisServicos();
    // A sheet's header: the exit time on further sheets only.
    virtual void Cabecalho() { PoeCabecalho(folha > 1); }
    void CabecalhoFolha() override { Cabecalho(); }
    // The course's body: both areas, then below the goods a blank line and the invoice observation
    // (two pieces) and each ICMS observation (three) one a line of obs_corpo's area, each a body
    // line (as the Areas say); the ISS boxes of an invoice with services, the goods' total in
    // "total_mercadorias", the stub's number where a closed sheet's stub has it.
    void CorpoDoCurso(const Curso &curso) override;
    // A closed sheet's boxes (Areas).
    virtual void FechaFolhaServicos();
    // The sheet change of both areas: each area's subtotal carried out (at `linha` and
    // `linhaServico`), FechaFolhaServicos, the new page with its header and the subtotals brought
    // in on the areas' first lines.
    void TrocaFolha();

    Areas areas;
    int linhaServico = 0;          // the services area's next line
    int naFolha = 0;               // goods lines on the sheet
    double subtotalServicos = 0;   // of the services laid out so far

private:
    // A services pass once the goods area is full or the goods are done (or `forca`), then the
    // sheet change when anything is left.
    void ImprimeItens(bool forca = false);
    void Mercadoria();
    // A discount row of `q` in the cells of `celula` on line `l`: its description without accents
    // (its first `largura` characters; all below 0), percentage and value.
    void Desconto(TQuery &q, const std::string &celula, int l, qsizetype largura);
    QString Limpa(const QString &texto) const;
    int LinhaMercadorias(bool primeira) const;
    QString Retido(double irrf, double retido) const;
    bool HaMercadorias() const { return proxima < mercadoriasTotal; }
    TQuery mercadorias;
    TQuery servicos;
    int proxima = 0, mercadoriasTotal = 0, servicos_ = 0;
    int restantes = 0, estimativa = 0;
    double retido = 0;
    QString pendente;
};

// Forms whose body goes on over further sheets (the body lines of the item_codigo cell): the
// header and the stub's number on every sheet; a full sheet ends with "A TRANSPORTAR" and the
// items' subtotal on the line below the body and `mascaras` over its boxes, the next opens with
// "DE TRANSPORTE" and the subtotal on the body's first line.
class LeiauteContinuo : public LeiauteNotaAvulsa {
public:
    LeiauteContinuo(TRDprint &printer, const Modelo &modelo, std::span<const saida::Mascara> mascaras);

protected:
    void Cabecalho();
    // One body line a piece from the body's first line: each item (its code and PoeItem) with its
    // description in pieces of item_descricao's width, the invoice observation in pieces of
    // obs_corpo's, each ICMS observation in pieces of obs_icms's, the CIF freight text (on forms
    // with its cell). The items' total is carried in `subtotal`.
    void Corpo(const OpcoesItem &opcoes);
    void CorpoDoCurso(const Curso &curso) override { Corpo(curso.item); }
    void CabecalhoFolha() override { Cabecalho(); }
    void FechaFolha() override;
    int AbreFolha() override;

private:
    std::span<const saida::Mascara> mascaras;
};

}  // namespace avulsa

// The export routine `rotina` (LeiautesNotaAvulsa.h) of a form that is the frame's kind `Leiaute`
// (LeiauteNotaAvulsa or one of the kinds above) built with the form's model and the kind's further
// arguments, run on the printer; written at file scope, e.g.
//   ERP_NOTA_AVULSA(ImprimeNotaAvulsaCelmoro, avulsa::LeiauteMercadoriasServicos, avulsa::kModeloCelmoro, avulsa::kAreasCelmoro)
#define ERP_NOTA_AVULSA(rotina, Leiaute, ...) \
    void rotina(QObject *, TRDprint *printer) { Leiaute(*printer __VA_OPT__(, ) __VA_ARGS__).Executa(); }
