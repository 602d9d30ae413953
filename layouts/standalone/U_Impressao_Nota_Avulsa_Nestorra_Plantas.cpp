// The forms of Nestorra's plants, to which the Nestorra layouts hand the lists of their companies.
#include "LeiauteNotaAvulsa.h"
#include "LeiautesNotaAvulsa.h"

namespace avulsa {

std::unique_ptr<LeiauteNotaAvulsa> LeiautePlantaNestorra(TRDprint &, qint64) { return nullptr; }

}  // namespace avulsa
