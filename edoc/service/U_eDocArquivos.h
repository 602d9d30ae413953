#pragma once
// Files the electronic-document service hands out: a print answer holds the address of a PDF on
// the service itself, which the console downloads before merging, opening or printing it.
#include <QString>

namespace edoc {

// Downloads the PDF at `endereco` into `arquivo`. The address must lie on the service
// (`servidor`: the client's "http(s)://host:port") and the answer must be a PDF; anything else
// raises Exception and writes nothing.
void BaixaPdfServico(const QString &servidor, const QString &endereco, const QString &arquivo);

}  // namespace edoc
