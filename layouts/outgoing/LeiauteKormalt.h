#pragma once
// The continuous forms of Kormalt (and company 6's) and of Lumbreto: 66 lines at 6 lines per inch,
// 20 cpi, each invoice its own job. The form prints the invoice's own number and draws none; no
// titles and no amount in words. An invoice is marked printed with its company's billing series
// (a company without one stops the run with a warning) and the order's print date, its titles
// untouched.
//
// A longer invoice goes on over continuation sheets (LeiauteFolhas.h) counted from the lines its
// band takes. Below the band: the NCM line right below the last row (on the last sheet it may
// take the carry-out line's place), the ICMS-group notes, the order's body note and, on a
// continued invoice, the CAT 32/96 text. The lower block is the ICMS summary with the guideline
// lines below it (or a form's notice lines) for a domestic customer, the contract, the order's
// note and the exchange rate for a foreign one; then the sheet line and the classifications.
// The guideline lines start below the summary's last row and their ICMS column stands clear of
// the base column.
#include "LeiauteFolhas.h"

class TRDprint;

namespace saida {

// What a form of the family does differently, beyond its cells.
struct Kormalt {
    const char *tag;            // program tag of the form's own statements
    bool portaDoFaturamento;    // the job goes to the port of the invoice's billing type
    bool gerenciador;           // ... through the print manager (false: written straight to the port)
    bool observacoesSempre;     // the ICMS-group notes print whatever the products' total and the base
    bool regimeRicms;           // the notes of the customer's RICMS regime (one line each)
    int larguraNotaPedido;      // characters of the order's body note
    int pedacosNotaContrato;    // lines of a foreign customer's order note
    bool vencimentos;           // the due-date line of a domestic customer
    int linhaFolha[2];          // line of the last sheet's sheet line: domestic, foreign customer
    int linhaGrade[2];          // first line of the classifications: domestic, foreign customer
    int larguraCliente;         // the stub's "Cliente: " text cut to so many characters
    const char *totalUltima;    // the stub's total on the last sheet ("Valor Total: " on the others)
    const char *avisos;         // layout whose notice lines replace the guideline lines of species
                                // "NS" of category 99 (erp.leiaute_parametro); nullptr: none
};

class LeiauteKormalt : public LeiauteFolhas {
public:
    LeiauteKormalt(TF_Nota_Faturada &painel, const Modelo &modelo, const RodapeFiscal &rodape, const Folhas &folhas,
                   const Kormalt &k);

protected:
    void PreparaImpressora(TRDprint &printer) override;
    bool NumeraFormulario() const override { return false; }
    void Cabecalho() override;
    void Extenso() override {}
    void Titulos() override {}
    bool Salta(TQuery &item) override;
    void ItensAbertos() override { folhasNota = ContaFolhas(); }
    QString PesoItem(TQuery &item) override;
    void LinhaProduto(TQuery &item) override;
    void LinhaObservacao(TQuery &item) override;
    void AposItens() override;
    void Observacoes() override;
    void Frete() override {}
    bool ImprimeMarca() const override;
    void Rodape() override;
    void FechaFolha() override;
    void Marca() override;

private:
    void Pe(bool ultima);
    QString NotaPedido();
    TQuery &AbreObservacoesRegime();
    void Pauta();
    void Avisos();
    void Vencimentos();
    void NotaContratoECambio();
    QString Sql(const char *texto) const;

    const Kormalt &k;
    int linhaNcm = 0;    // line of the NCM line
};

}  // namespace saida
