#pragma once
// The run of a remittance whose file is one header, one detail record per item and one trailer
// (PAG-FOR, Safra, ...): validate every item and stop on problems; a batch without items ends
// there silently; choose the file, write it, check it, mark the batch (by default only the batch
// account's file counter moves). An error while writing reaches the caller, the batch unchanged and
// no file left (the file is written under a temporary name and named only with the marking).
// `Escritor` has item(), fecha(), quantidadeDetalhes and valorGeradoCentavos.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include "Exceptions.h"
#include "Interacao.h"
#include "TField.h"
#include "TQuery.h"
#include "cnab/Registro.h"
#include "remessa/LinhaDados.h"
#include "remessa/PassosRemessa.h"
#include "remessa/U_RemessaPagamento.h"

namespace bankfiles::remessa {

template <class Escritor>
void GeraArquivoUnico(ParametrosRemessaPagamento &p, const QString &programa,
                      const std::function<QStringList(const LinhaDados &item)> &validaItem, bool somenteContaDoLote = true)
{
    // One record per item in a fixed order: titles, then transfers, each by item number.
    AbreItensRemessa(p, {QStringLiteral("ORDER BY V.TIPO, V.SEQUENCIAL_ITEM_PAGAMENTO")});
    IniciaExecucaoRemessa(programa);
    ValidaItensRemessa(p, validaItem);
    TestaProblemasRemessa(p);
    if (p.Q_Arquivo->IsEmpty())
        return;

    QString nomePuro;
    const QString caminho = EscolheArquivoRemessa(p, QStringLiteral(".REM"), nomePuro);
    // Written under a temporary name; the file gets its name (in upper case, the folder as
    // given) only with the marking of the batch: a file under a batch's name means "sent".
    ArquivoRemessaGravacao arquivo(CaminhoGravadoRemessa(caminho));

    p.Q_Arquivo->First();
    const LinhaDataSet pagamento(*p.Q_Pagamento), parametro(*p.Q_Parametro), item(*p.Q_Arquivo);
    p.ValorGerado = 0;
    p.ValorPagamento = centavosDe(item.valor(ERP_COLUNA("valor_total"))) / 100.0;
    QuantidadeDetalhes = 0;
    Escritor escritor(pagamento, parametro, agora(), [&](const QString &registro) { arquivo.grava(registro); });
    // An error while writing reaches the caller; the temporary file goes with `arquivo`.
    for (; !p.Q_Arquivo->Eof(); p.Q_Arquivo->Next())
        escritor.item(item);
    escritor.fecha();
    arquivo.fecha();
    QuantidadeDetalhes = double(escritor.quantidadeDetalhes);
    p.ValorGerado = escritor.valorGeradoCentavos / 100.0;
    TerminaRemessa(p, arquivo, QString(), somenteContaDoLote, nomePuro);
}

}  // namespace bankfiles::remessa
