#pragma once
// The forms without titles or amount in words whose notes wrap below the items (Elmarosa's and
// Wendralo's): the header of the number, nature of operation, customer and fiscal seal; product
// rows of code, description, tax situation, unit, quantity, weight, price, total and ICMS rate;
// the body observation wrapped in cell "notas" from the line after the rows, then the billing
// method's observation texts; the ICMS-ST boxes at "0,00", the order's observations among the
// totals and the carrier with the volumes and weights of the items.
#include "LeiauteNotaSaida.h"
#include "PassosLeituras.h"

#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Faturada.h"

#include <string_view>

namespace saida {

// What each of these forms sets: where its item band comes from and where its notes start.
struct Quebra {
    const char *metodo;  // the billing method (calculo_faturamento) whose items are read with Q_Item_Nota_MetodoC
    bool apara;          // the method compared without the blanks around it
    int notas[3];        // the notes' first line after fewer than 10 rows, after 11 or 12, after more;
                         // after 10 rows, the line below them
};

class LeiauteNotasQuebradas : public LeiauteNotaSaida {
public:
    LeiauteNotasQuebradas(TF_Nota_Faturada &painel, const Modelo &modelo, const Quebra &quebra)
        : LeiauteNotaSaida(painel, modelo), quebra(quebra)
    {
    }

protected:
    const Quebra &quebra;

    // The invoice's number as the form prints it.
    virtual QString NumeroImpresso() const { return M("000000", numero); }
    // The nature of operation as the form prints it.
    virtual QString Natureza() const { return S("DESCRICAO_NATUREZA_OPERACAO"); }
    // The header's cells after the customer's address (none by default).
    virtual void DepoisDoCliente() {}
    // The product code's mask.
    virtual const char *MascaraCodigo() const { return "#####"; }
    // The cell of the observation texts: "notas" goes on below the body observation, any other
    // starts on its own first line.
    virtual std::string_view CelulaObservacoes() const { return "notas"; }

    void Cabecalho() override
    {
        Poe("xx", QStringLiteral("XX"));
        Poe("numero", NumeroImpresso());
        Poe("natureza", Natureza());
        Poe("cfop", S("CODIGO_NATUREZA_OPERACAO"));
        Poe("cliente", S("NOME_ENTIDADE_CLIENTE"));
        Poe("cnpj", DocumentoCliente());
        DadosCliente();
        DepoisDoCliente();
        Poe("ie", InscricaoEstadualFormatada());
        Poe("selo", LinhaSelo());
    }

    void Extenso() override {}
    void Titulos() override {}

    QString ConsultaItens() override { return ItensDoMetodo(p, {&quebra.metodo, 1}, quebra.apara); }

    // The notes start below the rows, on a line that depends on how many there are.
    void Itens() override
    {
        LeiauteNotaSaida::Itens();
        const int n = itens.RecordCount();
        if (n != 10)
            linha = n < 10 ? quebra.notas[0] : n <= 12 ? quebra.notas[1] : quebra.notas[2];
    }

    void LinhaProduto(TQuery &q) override
    {
        auto f = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)); };
        Poe("item_codigo", M(MascaraCodigo(), f("CODIGO_PRODUTO")->AsFloat()), linha);
        Poe("item_descricao", f("DESCRICAO")->AsString(), linha);
        Poe("item_st", f("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), linha);
        Poe("item_unidade", f("CODIGO_UNIDADE_MEDIDA")->AsString(), linha);
        Poe("item_quantidade", M("00#.###", f("QUANTIDADE")->AsFloat()), linha);
        Poe("item_peso", M("#####.00", f("PESO_LIQUIDO")->AsFloat()), linha);
        Poe("item_unitario", M("###,##0.00", f("VALOR_UNITARIO")->AsFloat()), linha);
        Poe("item_total", M("###,###,##0.00", f("TOTAL_ITEM")->AsFloat()), linha);
        Poe("item_icms", M("#0", f("ALIQUOTA_ICMS")->AsFloat()), linha);
    }

    void Observacoes() override
    {
        if (!S("OBSERVACOES_CORPO").isEmpty())
            ImprimeQuebrado("notas", S("OBSERVACOES_CORPO"), linha);
        const std::string_view nome = CelulaObservacoes();
        int propria = nome == "notas" ? 0 : C(nome).linha;
        int &l = nome == "notas" ? linha : propria;
        TQuery &q = AbreObservacoes();
        for (q.First(); !q.Eof(); q.Next())
            ImprimeQuebrado(nome, q.FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), l);
        q.Close();
    }

    bool MostraSubstituicao() const override { return false; }

    void Totais() override
    {
        LeiauteNotaSaida::Totais();
        Poe("observacoes", S("OBSERVACOES"));
    }

    void Transportador() override
    {
        TransportadorIdentificacao();
        VolumesPesoNota();
    }

    // The receipt stub: the number as the form prints it, the customer, "R$ " and the total.
    void Canhoto()
    {
        Poe("canhoto_numero", NumeroImpresso());
        Poe("canhoto_cliente", S("NOME_CLIENTE"));
        Poe("canhoto_valor", QStringLiteral("R$ ") + M("###,###,##0.00", V("VALOR_TOTAL")));
    }
};

}  // namespace saida
