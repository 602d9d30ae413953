#pragma once
// The return-invoice forms that number the return invoice themselves: where the forms are not
// controlled (config_erp.controla_formulario = 0) a return whose incoming invoice is not printed
// yet takes the company's next invoice number, under the sequence's lock; otherwise the incoming
// invoice's own number. The incoming invoice's state decides whether the print is recorded.
//
// Their page: the number without leading zeros at the top and on the stub, the returned products
// only (no discount lines), the return's own observation on one line up to 120 characters (a
// longer one goes on with its 151st character on the next line), the volumes always 0, the
// weights without thousands, and the incoming invoice's taxed ICMS rows in a band of their own.
// Cells beyond the frame's: "numero_simples", "observacao_resto", "volumes_constante",
// "peso_bruto_simples", "peso_liquido_simples", "tributos_titulo", the band "tributo_*" and
// "numero_canhoto"; the item band starts at "item_descricao"'s line.
#include "LeiauteDevolucao.h"

namespace devolucao {

struct Numeracao {
    const char *mascaraAliquota;   // the item's ICMS rate
    bool canceladaGrava;           // an incoming invoice cancelled ('C') is recorded too
};

class LeiauteDevolucaoNumerada : public LeiauteDevolucao {
public:
    LeiauteDevolucaoNumerada(TF_Devolucao_Nota_Saida &tela, TRDprint &printer, const Modelo &modelo, const Numeracao &numeracao);

protected:
    void ImprimeDevolucao() override;
    bool Grava() const override;
    Impressao Prepara(leiaute::NumeracaoFormulario &numeracao) override;
    bool Sorteia() const override;
    void Cabecalho() override;
    void Itens() override;
    void LinhaProduto(TQuery &item) override;
    void Observacoes() override;
    void Transportador() override;
    void Tributos();

private:
    const Numeracao &numeracao;
};

}  // namespace devolucao
