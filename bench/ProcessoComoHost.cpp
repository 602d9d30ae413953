// Every benchmark program runs with its memory kept as the host's process keeps it, so that its
// figures are those the host's users meet.
#include "MemoriaProcesso.h"

namespace {

const bool ajustada = [] {
    erp::host::AjustaMemoriaDoProcesso();
    return true;
}();

}  // namespace
