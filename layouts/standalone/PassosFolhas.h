#pragma once
// What a closed sheet of a form that goes on over further sheets holds over its boxes.
#include <string_view>

namespace avulsa {

// Asterisks in a cell of the form in place of its value (a closed sheet's totals and carrier).
struct AsteriscoCelula {
    std::string_view celula;
    std::string_view texto;
};

}  // namespace avulsa
