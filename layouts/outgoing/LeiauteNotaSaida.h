#pragma once
// The frame every outgoing-invoice layout follows. A layout is its form (Formulario.h) and the
// steps it does differently; the frame walks the invoices handed over by the invoiced-notes
// panel and, for each one, runs the steps in this order:
//
//   selection       the invoices of key list 0 and of the panel's clausula_in, by number
//   company         the layout of the invoice's company when the layout has one (Variante)
//   page set-up     the form's page on the layout's printer
//   print job       one per invoice (Abrir, Setup) or one per run (the printer dialog first)
//   numbering       the company's next number, drawn under the lock of nota_saida_sequencia
//                   before the job's pages (leiaute::NumeracaoFormulario), the lock released
//                   with the drawing
//   Cabecalho       header cells
//   titles          renumbered after the invoice (Q_Atualiza_Titulo), then listed (Titulos)
//   Extenso         amount in words
//   Itens           item band (product, text and observation rows)
//   Observacoes     observation texts
//   Frete           the CIF freight line, then the item limit
//   Totais          tax and total boxes
//   Transportador   carrier and volumes
//   Rodape          the form's own foot blocks
//   marking         Q_Atualiza_NotaC: printed, numbered, series and species
//
// Everything an invoice writes (number, titles, marking) is written inside one transaction that
// ends when its job ends: committed only when the job was sent to the printer (also from the
// preview window), rolled back otherwise (previewed only, printer set-up or dialog cancelled,
// item limit, any error), the numbers drawn then given back for the next job. The company's last
// number moves, under the lock for those few statements, only once the job was sent: nothing of
// the sequence is locked while a job is shown. An invoice found printed ('I') when its number is
// drawn prints again with its own number and is neither numbered nor marked again (a form may
// still write its own records of the reprint, kept on the same terms).
#include "ColunasLinha.h"
#include "Formulario.h"
#include "NumeracaoFormulario.h"
#include "PreparedReuse.h"
#include "PrintTypes.h"
#include "TQuery.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class TF_Nota_Faturada;
class TField;
class TRDprint;
class TTransactionScope;

namespace saida {

enum class Trabalho {
    PorNota,      // one job per invoice, the printer set-up shown for each one
    PorExecucao,  // the printer chosen once in the panel's print dialog, one job for the run
    PorExecucaoDireta,  // one job for the run on the layout's printer as it stands
    PorNotaEscolhaUnica,  // the printer chosen once in the print dialog, then one job per invoice
};

struct Modelo {
    Pagina pagina;
    std::span<const Celula> celulas;
    Trabalho trabalho = Trabalho::PorNota;
    int limiteCorpo = 0;         // most body lines an invoice may use; 0 = no limit
    int linhaEmBrancoAte = 0;    // a blank line before the freight text while the body uses fewer lines
    bool setup = true;           // PorNota: the printer set-up before each job; PorExecucao: the
                                 // set-up instead of the print dialog (cancelled: silent abort)
    int vagasTitulos = 0;        // titles the form has room for
    bool serieUm = false;        // marked with Q_Atualiza_Nota: series '1', species and accounts untouched
};

// A line of the freight's ICMS: the freight as the base, its ICMS at the freight's rate and the
// rate, each after its label, in the cells <prefixo>base, icms and aliquota and their
// <cell>_rotulo, those the form has.
struct LinhaFreteIcms {
    std::string_view prefixo;
    const char *rotuloBase;
    const char *mascaraBase;
    const char *rotuloIcms;
    const char *mascaraIcms;
    const char *rotuloAliquota = "";
};

// The tax and total boxes that show the print row's value ("###,###,##0.00"); a box left out
// shows "0,00", as the insurance box always does.
struct CaixasTotais {
    bool observacoes = false;  // the observations box first, as stored
    bool baseIcms = true;
    bool icms = true;
    bool substituicao = true;  // the ICMS-ST base and value
    bool frete = true;
    bool despesas = true;
    bool ipi = true;
};

// How VolumesPesoNota shows the volumes' kind and the net weight.
struct OpcoesVolumes {
    bool especieGravada = false;  // the kind as stored, "DIVERSOS" without one (else by the band's last row)
    bool liquidoGravado = false;  // the stored net weight when the invoice's items have none
};

class LeiauteNotaSaida {
public:
    LeiauteNotaSaida(TF_Nota_Faturada &painel, const Modelo &modelo);
    virtual ~LeiauteNotaSaida();
    LeiauteNotaSaida(const LeiauteNotaSaida &) = delete;
    LeiauteNotaSaida &operator=(const LeiauteNotaSaida &) = delete;

    // Prints every selected invoice. A refused run ends with the silent abort (EAbort).
    void Executa();

    // The right-aligned text of the layouts: blanks before `texto` up to `largura`.
    static QString AlinhaDireita(const QString &texto, int largura);
    // The lines of `texto` wrapped at `largura` columns.
    static QStringList QuebraTexto(const QString &texto, int largura);
    // CFOP 5101 as "5.101".
    static QString Cfop(const QString &codigo);
    // "99.999.999/9999-99" for 'J', "00.000.000/0000-00" for 'E', else "999.999.999-99".
    static QString Inscricao(const QString &tipoPessoa, const QString &digitos);

protected:
    // --- steps a layout may change -------------------------------------------------------------
    // The layout that prints the invoices of company `empresa` instead of this one.
    virtual std::unique_ptr<LeiauteNotaSaida> Variante(qint64 empresa);
    virtual TRDprint &Impressora();
    // The printer of the invoice's job after the page set-up, before the job opens (a port of
    // its own); a refusal ends the run with the silent abort.
    virtual void PreparaImpressora(TRDprint &) {}
    // Lays out the current invoice: the steps from the header to the foot.
    virtual void ImprimeNota();
    virtual void Cabecalho();
    virtual void Titulos();
    virtual void Extenso();
    virtual void Itens();
    // One row of the item band: a product, text or observation row.
    virtual void Linha(TQuery &item);
    // True: the row is not part of the band (neither laid out nor counted).
    virtual bool Salta(TQuery &) { return false; }
    virtual void LinhaProduto(TQuery &item);
    virtual void LinhaTexto(TQuery &item);
    // The weight column of a product row.
    virtual QString PesoItem(TQuery &item);
    // False: the ICMS-ST boxes show "0,00".
    virtual bool MostraSubstituicao() const { return true; }
    // False: the volumes' brand is left out of the carrier block.
    virtual bool ImprimeMarca() const { return true; }
    // False: the carrier block leaves out who pays the freight.
    virtual bool ImprimeTipoFrete() const { return true; }
    virtual void LinhaObservacao(TQuery &item);
    // The band moves to its next line (a row, a further line of an observation row); forms with
    // continuation sheets break the sheet here.
    virtual void Avanca()
    {
        ++linha;
        ++corpo;
    }
    virtual void Observacoes();
    virtual void Frete();
    virtual void Totais();
    // Opens the company's parameters (Q_Parametros) and the freight price (Q_Frete) of the
    // invoice for the kind of goods of the band's last product; true when the freight box shows
    // "0,00". The band is left on its last row.
    bool PreparaTotais();
    // The freight's ICMS rate (Q_Frete as PreparaTotais opened it); 0 when it is not open or has
    // no row.
    double AliquotaFrete() const;
    // The freight's ICMS line `f` on line `linha` at the freight's rate `aliquota`; the rate "##0.00".
    void PoeLinhaFreteIcms(const LinhaFreteIcms &f, int linha, double aliquota);
    // The tax and total boxes, those of `caixas` from the print row.
    void PoeTotais(const CaixasTotais &caixas);
    virtual void Transportador();
    // The carrier's name ("O PROPRIO" when the company carries), freight kind, plate, document
    // and address; the second form prints `nome` as the name.
    void TransportadorIdentificacao();
    void TransportadorIdentificacao(const QString &nome);
    // The volumes and their kind as stored, both weights "#,##0.000".
    void VolumesPesoGravados();
    // The volumes (`zero`: also when they are 0), their kind and brand, the gross weight only
    // for a customer abroad, the net weight, "###.00".
    void VolumesPesoExportacao(bool zero);
    // The carrier's state registration, a registration "0" left out.
    QString InscricaoSemZero() const;
    // The carrier's CNPJ or CPF as the form prints it (as stored by default).
    virtual QString DocumentoTransportador() const { return S("CGC_TRANSPORTADORA"); }
    // The carrier's state registration as the form prints it (as stored by default).
    virtual QString InscricaoTransportador() const { return S("INSCRICAO_ESTADUAL_TRANSP"); }
    // The form's foot; by default the order number.
    virtual void Rodape();
    // The item band's statement (the panel's Q_Item_Nota_Frig); the band runs it in a query of
    // its own, so the panel's item queries keep their statements.
    virtual QString ConsultaItens();
    // The print query: the panel's statement with `selecao` (conditions on the invoice, alias n)
    // and the order of the invoices' numbers.
    virtual QString ConsultaNotas(const QString &selecao);

    // True: the form skips the numbers whose last six digits are zero (1000000 becomes 1000001).
    virtual bool PulaSeisZeros() const { return false; }
    // False: the form prints the invoice's own number and draws none.
    virtual bool NumeraFormulario() const { return true; }
    // Marks the printed invoice (in its transaction): Q_Atualiza_NotaC, or Q_Atualiza_Nota for
    // the forms of series '1'; the company's last number then moves up to it once the job was sent.
    virtual void Marca();
    // The default marking's statement and values, as Marca runs it.
    TQuery &PreparaMarcacao();
    // True: the default marking is asked of the server with the freight price (AntecipaTotais),
    // after the invoice's readings; only for layouts of LeituraAntecipada whose steps after the
    // totals open nothing but what was asked ahead, and that keep the default Marca.
    virtual bool MarcaComOsTotais() const { return false; }
    // An observation row's text as ImprimeObservacaoCorpo lays it out: the lines it takes.
    int LinhasObservacaoCorpo(const QString &texto, std::string_view nome = "obs_corpo") const;
    // The item query was opened for the invoice, before its first row is laid out.
    virtual void ItensAbertos() {}
    // True: the invoice's readings that follow its titles (the titles, the items and the
    // queries of AntecipaConsultas) are asked of the server together once the titles took the
    // invoice's number; only for layouts that write nothing else before their foot.
    virtual bool LeituraAntecipada() const { return false; }
    // The further queries of the layout read together with the titles and the items, their
    // statements and parameters set as their steps will open them.
    virtual void AntecipaConsultas(std::vector<TQuery *> &) {}
    // The further queries of the layout's foot read together with the freight price (Q_Frete,
    // opened by the totals once the items are read), their statements and parameters set as
    // their steps will open them; only for layouts of LeituraAntecipada.
    virtual void AntecipaTotais(std::vector<TQuery *> &) {}
    // The item query's statement and the invoice's key, as the item band opens it.
    void PreparaItens();
    // Q_Observacao's statement and the invoice's key, as AbreObservacoes opens it.
    TQuery &PreparaObservacoes();

    // --- helpers -----------------------------------------------------------------------------
    // The customer's CNPJ for a company, the CPF's form for anything else (a person, a client
    // abroad).
    QString DocumentoCliente() const;
    // The header's cells of the customer after its name and document: issue date, address,
    // district, postcode, leaving date, city, phone and state (a form without one of them
    // prints nothing there).
    void DadosCliente();
    // The customer's state registration as the database formats it for its kind and state.
    QString InscricaoEstadualFormatada() const;
    // "ESTA NF ACOMPANHA SELO FISCAL N. ..." when the invoice's company uses fiscal seals
    // (opens Q_Parametros for the company); empty otherwise.
    QString LinhaSelo();
    // A column of the company's parameters (Q_Parametros as last opened); 0 when they are not
    // open, have no row or lack the column.
    double ParametroEmpresa(const char *coluna) const;
    // A seal row (text row of type 3) on the invoice of an order the load list did not load
    // first: the load list's seal prints on its first-loaded order's invoice only.
    bool LacreDeOutraOrdem(TQuery &item) const;
    // The volumes as stored ("0" without them), their kind ("DIVERSOS" when the band's last row
    // has more than one unit), the gross weight and the net weight of the invoice's items,
    // "###.000"; `opcoes` take the kind or the net weight as stored instead.
    void VolumesPesoNota(const OpcoesVolumes &opcoes = {});
    // Opens Q_Observacao for the invoice: the observations of the billing method, or those of
    // the marchant load lists when the load list has marchant orders or distribution.
    TQuery &AbreObservacoes();
    // `texto` with its lines joined, wrapped at the width of cell `nome` and placed from line
    // `l` down, one line each, inside the cell's lines; `l` ends below the last line.
    void ImprimeQuebrado(std::string_view nome, const QString &texto, int &l);
    // The texts of `linhas` one a line in cell `nome`, from the cell's line down.
    void PoeLinhas(std::string_view nome, const QStringList &linhas);
    // The carrier's document by its person kind: a CNPJ formatted for 'J', a CPF for 'F', as
    // stored otherwise (also "." and a text without digits).
    QString DocumentoPorTipoPessoa() const;
    // The carrier's CNPJ or CPF by the kind of its entity; without an entity document, its own
    // CNPJ (empty when it has none).
    QString DocumentoDaEntidadeTransportadora() const;
    // A number whose last six digits are all zero (1000000) is taken as the next one: the form's
    // six-digit number never shows 000000.
    static double SeisDigitos(double numero);
    // Marks the invoice printed with its company's billing series (series '1' when the company
    // does not number its invoices) and stamps the order's print date; number and titles stay.
    void MarcaComSerieDaEmpresa();
    // Marks the invoice printed with series `serie` and stamps the order's print date.
    void MarcaComSerie(const QString &serie);
    // The printer port of the invoice's billing type (erp_ven.tipo_faturamento): 4 for the species
    // "NS" of category 99, 5 for "NA" of category 150, 3 otherwise. None registered: a warning and
    // the silent abort. `tag` is the program tag of the form's statement.
    QString PortaDoFaturamento(const char *tag) const;
    // A text of this customer's form kept in the configuration (erp.leiaute_parametro).
    static QString Parametro(const char *leiaute, const char *nome);
    // The same text read once for the run.
    const QString &ParametroDoLeiaute(const char *leiaute, const char *nome);
    const Celula &C(std::string_view nome) const;
    bool Tem(std::string_view nome) const;
    // Places `texto` in cell `nome` by the cell's width and alignment, on `linha` (0: the
    // cell's own line). A table without that cell prints nothing.
    void Poe(std::string_view nome, const QString &texto, int linha = 0);
    // The columns of `colunas` for the current row of `dados` (ColunasLinha.h), on `linha` (0:
    // each cell's own line).
    void PoeColunas(const TDataSet &dados, std::span<const Coluna> colunas, int linha = 0);
    // Places `texto` at (linha, coluna) inside the area of cell `nome` (a flowing list), cut at
    // the area's right edge; nothing outside its lines.
    void PoeNaArea(std::string_view nome, int linha, int coluna, const QString &texto);
    QString S(const char *campo) const;   // print row, as text
    double V(const char *campo) const;    // print row, as a number
    // A key of the print row (invoice, order, load list, carrier), bound as bigint: compared with
    // the bigint key columns through their indexes (a numeric parameter reads the whole table).
    qint64 K(const char *campo) const { return qint64(V(campo)); }
    QString D(const char *campo) const;   // print row, a date as dd/mm/yyyy
    static QString M(const char *mascara, double valor);  // FormatFloat
    // A rate as the item rows print it: "0%", or 0 by the mask `nula` when it has none.
    static QString Aliquota(const TField *taxa, const char *nula);
    // The invoice's titles take the form number (in the invoice's transaction).
    void RenumeraTitulos();
    // Q_Atualiza_Titulo's statement and values as RenumeraTitulos runs it; null when the invoice
    // is not marked (its titles keep their numbers).
    TQuery *PreparaRenumeracao();
    // Titles of the invoice (Q_Fatura) from `linha` on, one a line, at most `vagas`.
    void ListaTitulos(int linha, int vagas);
    // Titles of the invoice (Q_Fatura) side by side, as many a line as `vagas`: the n-th in the
    // cells titulo_vencimento<vaga> and titulo_valor<vaga> of its slot, from the line of the first
    // slot's value cell down while that cell's lines last.
    void TitulosLadoALado(std::span<const char *const> vagas);
    // The same with the invoice's titles of Q_TituloNota, their numbers too (PoeTituloNota: slots
    // "1", "2", ...).
    void TitulosDaNotaLadoALado(std::span<const char *const> vagas);
    // The rows of `t` from its current one, as many a line as `vagas`, from the line of the first
    // slot's cell titulo_valor<vaga> down while that cell's lines last: `poe(vaga, linha)` places
    // the current row in its slot.
    void LadoALado(TQuery &t, std::span<const char *const> vagas, const std::function<void(const QByteArray &, int)> &poe);
    // Opens the panel's Q_TituloNota on the invoice's titles.
    TQuery &AbreTitulosNota();
    // The current title of Q_TituloNota in slot `vaga` ("titulo_numero1", "titulo_vencimento1",
    // "titulo_valor1", ...) on `linha` (0: the cells' own line), its value times `fator`.
    void PoeTituloNota(int vaga, int linha = 0, double fator = 1);
    // An observation text at cell `nome`: lines joined, three lines of the
    // cell's width at most.
    virtual void ImprimeObservacao(const QString &texto, std::string_view nome = "observacao");
    // `texto` with its lines joined, in three pieces of `largura` at most, each on the current
    // line at cell `nome` and one body line.
    void ImprimePedacos(const QString &texto, std::string_view nome, int largura);
    // An observation row of the band split at carriage returns, at cell `nome`.
    void ImprimeObservacaoCorpo(const QString &texto, std::string_view nome = "obs_corpo");
    // Gives `q` the statement `sql` (when it has another) and prepares it.
    static void Consulta(TQuery &q, const QString &sql);
    // The item limit: more body lines than allowed stop the run.
    void ConfereLimite();

    TF_Nota_Faturada &p;
    TQuery &nota;              // the print row (the panel's Q_Imprime_Nota)
    const Modelo &modelo;
    TRDprint *rd = nullptr;
    int linha = 0;             // current line
    int corpo = 0;             // body lines used by the current invoice
    bool suframa = false;      // the invoice's SUFRAMA registration is valid
    double numero = 0;         // the form number being printed
    bool marca = false;        // the invoice will be marked printed
    TQuery itens;              // the item band's rows of the current invoice

private:
    void Seleciona();
    void DefinePagina(TRDprint &printer) const;
    void PreparaNota();
    // The invoice's number (drawn, typed or its own) and whether it is marked, read again under
    // the lock where the form draws numbers.
    // With `trabalho`, the job's transaction is started with the drawing (left empty when no
    // number is drawn from the sequence).
    void Numera(leiaute::NumeracaoFormulario &numeracao, std::optional<TTransactionScope> *trabalho = nullptr);
    // The invoice's electronic document holds its number (the form never renumbers it).
    bool NumeradaPeloDocumento();
    bool m_sequencia = false;  // Marca moved the company's number for the current invoice
    // The invoice laid out (ImprimeNota), then marked when it is marked (Marca).
    void ImprimeEMarca();
    bool ImprimePorNota();
    bool ImprimePorExecucao();
    // The printer dialog of a run that chooses its printer once; false when cancelled.
    bool EscolheImpressora();
    bool m_escolhida = false;
    LeiauteNotaSaida &Leiaute(qint64 empresa);
    std::map<qint64, std::unique_ptr<LeiauteNotaSaida>> m_variantes;
    // The run's invoices whose electronic document holds their number (read with the selection,
    // shared with the companies' layouts).
    std::shared_ptr<QSet<qint64>> m_numeradas;
    // The readings of the current invoice asked ahead (LeituraAntecipada); null outside a layout
    // of the invoice or once asked.
    TRunAhead *m_adiante = nullptr;
    // The same for the freight price and AntecipaTotais; null outside a layout of the invoice.
    TRunAhead *m_adianteTotais = nullptr;
    // Asks the invoice's readings ahead the first time it is called: first the titles'
    // renumbering `renumera` and their list `titulos`, when set.
    void Antecipa(TQuery *renumera, TQuery *titulos);
    qint64 m_empresaParametros = -1;  // the company whose parameters this run read into Q_Parametros
    QHash<QString, QString> m_parametrosLeiaute;  // ParametroDoLeiaute's texts, by layout and name
};

}  // namespace saida
