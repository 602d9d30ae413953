#pragma once
// A list a form prints from the rows of a query, one row a line: each column a field of the row
// in its cell, as text or by a mask with a text after it (LeiauteNotaAvulsa::LinhasDaConsulta).
#include <string_view>

namespace avulsa {

struct ColunaConsulta {
    std::string_view celula;
    const char *campo;
    const char *mascara = nullptr;  // the field as a number by this mask (none: as text)
    const char *depois = "";        // a text after the number
};

}  // namespace avulsa
