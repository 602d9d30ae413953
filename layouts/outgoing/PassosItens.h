#pragma once
// Steps of the outgoing frames that lay out a row of the item band from a table of options.
#include <QString>

#include <functional>
#include <string_view>

class TQuery;

namespace saida {

// The columns of a product row as a form prints them: each cell's mask, and what a product sold
// by the kilogram ("KG") shows. A cell the form does not have prints nothing.
struct ColunasProduto {
    const char *codigo = "#######";   // the product code
    int descricao = 0;                // the description cut to so many characters (0: whole)
    int quilo = 0;                    // > 0: a kilo product's description cut to so many characters
                                      // and its pieces after it ("PICANHA - 010")
    const char *pesoQuilo = nullptr;  // a kilo product's net weight in "item_peso" by this mask and
                                      // its quantity left out; nullptr: the net weight in the
                                      // quantity column by its mask
    const char *quantidade = "00#.###";
    bool semQuantidadeZero = false;   // a quantity of 0 is left out
    const char *peso = nullptr;       // every product's net weight in "item_peso" (nullptr: none)
    const char *unitario = "###,###,##0.00";
    const char *icms = "#0.0";
    bool icmsSuframa = false;         // the rate printed also on an invoice with a valid SUFRAMA registration
};

// The product row `item` by `colunas`: code, description, CFOP (where the items have it),
// classification code, tax situation, unit, quantity, weight, unit price, total
// ("###,###,##0.00") and ICMS rate; `poe(celula, texto)` places a text on the row's line.
void PoeProduto(const std::function<void(std::string_view, const QString &)> &poe, TQuery &item, const ColunasProduto &colunas,
                bool suframa);

// The FROM clause of an invoice's product items with their ICMS group (item_grupo_icms) for the
// order's category and the region of the state of the customer `cliente` (n.codigo_cliente, the
// invoice's; pe.codigo_cliente, the order's): i the item, p the product, n the invoice, pe the
// order, cl the customer, e its state, g the group.
QString ItensGrupoIcms(const QString &cliente = QStringLiteral("n.codigo_cliente"));

}  // namespace saida
