#pragma once
// The foot most forms share in their additional-data area, each placing it by its own cells: the
// order number, the producer text, the SUFRAMA registration or else the ICMS summary and the
// guideline prices above the sold price, the tax classifications, the driver and the receipt
// stub. A form without one of these cells leaves that block out.
#include "LeiauteNotaSaida.h"

namespace saida {

// Where the foot's lists run on a form.
struct RodapeFiscal {
    int linhaResumo = 0;   // the ICMS summary starts on the line after this one
    int linhaPauta = 0;    // header line of the guideline blocks; products below it
    int ultimaPauta = 0;   // last line of a guideline block
    int linhaClassificacao = 0;  // the classification list starts on the line after this one, or
                                 // below the summary's last row when that reaches further
    bool zeraSubstituicao = false;  // the ICMS-ST boxes show "0,00"
    // Item band of the 100-line forms: a text row "." keeps its line empty but for its value,
    // and the weight column always shows the net weight.
    bool formulario100 = false;
    // The summary's heading (nullptr: the usual one).
    const char *tituloResumo = nullptr;
    // The receipt stub's labels before the customer and before the total, and the total's mask
    // (Canhoto).
    const char *rotuloCliente = "Cliente: ";
    const char *rotuloValor = "Valor Total: ";
    const char *mascaraCanhoto = "###,###,##0.00";
    // The name the producer text gives for company `empresaProdutor` (nullptr: NomeProdutor's).
    qint64 empresaProdutor = 0;
    const char *nomeProdutor = nullptr;
    int maximoClassificacoes = 0;  // most classifications the list prints (0: as many as fit)
};

class LeiauteRodapeFiscal : public LeiauteNotaSaida {
public:
    LeiauteRodapeFiscal(TF_Nota_Faturada &painel, const Modelo &modelo, const RodapeFiscal &rodape);

protected:
    void Rodape() override;
    bool LeituraAntecipada() const override { return true; }
    void AntecipaConsultas(std::vector<TQuery *> &consultas) override;
    bool MostraSubstituicao() const override { return !rodape.zeraSubstituicao; }
    void LinhaTexto(TQuery &item) override;
    QString PesoItem(TQuery &item) override;
    // The producer text ("MERCADORIA PRODUZIDA POR ... SIF ...") of the printed invoice's
    // company; empty when the company has no SIF.
    QString TextoProdutor() const;
    // The name the producer text gives for the invoice's company.
    virtual QString NomeProdutor(qint64 empresa) const;
    // The producer text in pieces of the cell's width, one a line of the cell.
    virtual void Produtor();
    void Resumo();
    // The rows of the invoice's ICMS summary (Q_Resumo), one a line after line `depois`, inside
    // the lines of the resumo_cfop box; the last line printed (`depois` when none). `vazio`: set
    // when the invoice has no summary row.
    int LinhasResumo(int depois, bool *vazio = nullptr);
    void Pauta();
    // The guideline prices of the invoice's products, their statement and values set as Pauta
    // opens them; null when the invoice has no product.
    TQuery *PreparaPrecosPauta();
    void AntecipaTotais(std::vector<TQuery *> &consultas) override;
    // The invoice's tax classifications (Codigo_Classificacao, Classificacao_Fiscal) into `q`.
    void AbreClassificacoes(TQuery &q) const;
    // Their statement and the invoice's key in `q`, as AbreClassificacoes opens it.
    void PreparaClassificacoes(TQuery &q) const;
    // The classifications in the form's columns; at most `maximo` of them (0: the form's
    // maximoClassificacoes).
    void Classificacoes(int maximo = 0);
    virtual void Motorista();
    // The receipt stub: "Cliente: " and the customer, "Valor Total: " and the invoice's total, and
    // the form number "000000" where the form has its cell.
    virtual void Canhoto();
    // The stub's cells only some forms have, after the stub's own: the issue date
    // ("canhoto_emissao"), the number once more in the additional data ("numero_rodape") and the
    // second stub (SegundoCanhoto).
    void CelulasCanhoto();
    // The second stub: the customer, "load list/number", the issue date and the invoice's
    // products (code, description, net weight, unit price, total), each product on the line of
    // its band row inside the list's lines, in the cells "canhoto2_*" and "lista_*" where the
    // form has the list.
    void SegundoCanhoto();
    // The driver of a form with the cell "motorista_documento": the load list's driver with an
    // entity, the name as registered in "motorista" (no "Motorista: ") and the entity's document in
    // "motorista_documento" (a CNPJ for kind 'J', a CPF otherwise); nothing without one.
    void MotoristaComDocumento();

    const RodapeFiscal &rodape;
    int fimResumo = 0;  // line of the summary's last row (0: none printed)

private:
    // The foot's own queries, opened for every invoice of the run: prepared after their first run.
    TQuery m_classificacoes, m_motorista, m_tabelaPauta;
    TQuery m_precosPauta;  // the guideline prices of an invoice's products, in one reading
    qint64 m_tabelaPautaLida = -1;  // the guideline price table, read at the run's first invoice
    // The SIF and name of the last company the producer text was read for.
    mutable TQuery m_empresa;
    mutable qint64 m_empresaLida = -1;
    mutable QString m_sif, m_razaoSocial;
};

}  // namespace saida

