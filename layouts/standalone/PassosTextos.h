#pragma once
// Fixed texts a form prints in its cells: the asterisks over the boxes of a closed sheet, the
// words of its foot.
#include <string_view>

namespace avulsa {

struct TextoCelula {
    std::string_view celula;
    std::string_view texto;
};

}  // namespace avulsa
