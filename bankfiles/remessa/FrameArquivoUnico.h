#pragma once
// The run of a remittance whose file is one header, one detail record per item and one trailer
// (PAG-FOR, Safra, ...): validate every item and stop on problems; a batch without items ends
// there silently; choose the file, write it, check it, mark the batch (by default only the batch
// account's file counter moves). An error while writing reaches the caller, the batch unchanged.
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
#include "remessa/U_RemessaPagamento.h"

namespace bankfiles::remessa {

template <class Escritor>
void GeraArquivoUnico(ParametrosRemessaPagamento &p, const QString &programa,
                      const std::function<QStringList(const LinhaDados &item)> &validaItem, bool somenteContaDoLote = true)
{
    // One record per item in a fixed order: titles, then transfers, each by item number.
    AbreItensRemessa(p, {QStringLiteral("ORDER BY V.TIPO, V.SEQUENCIAL_ITEM_PAGAMENTO")});
    IniciaExecucaoRemessa(programa);
    const bool validarCnpjCpf = ValidarCnpjCpfRemessa();
    for (p.Q_Arquivo->First(); !p.Q_Arquivo->Eof(); p.Q_Arquivo->Next()) {
        const LinhaDataSet item(*p.Q_Arquivo);
        const qint64 titulo = item.inteiro(QStringLiteral("sequencial_titulo_pagar"));
        const qint64 fornecedor = item.inteiro(QStringLiteral("codigo_fornecedor"));
        for (const QString &m : ValidaItemComumRemessa(p, validarCnpjCpf) + validaItem(item))
            RegistraLogRemessaPagfor(m, titulo, fornecedor);
    }
    TestaProblemasRemessa(p);
    if (p.Q_Arquivo->IsEmpty())
        return;

    QString nomePuro;
    const QString caminho = EscolheArquivoRemessa(p, QStringLiteral(".REM"), nomePuro);
    const QFileInfo info(caminho);
    ArquivoRemessa = QDir(info.path()).filePath(info.fileName().toUpper());
    QFile arquivo(ArquivoRemessa);
    // NewOnly: a file that appeared since the name was chosen is never overwritten.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw Exception(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(ArquivoRemessa, arquivo.errorString()));

    p.Q_Arquivo->First();
    const LinhaDataSet pagamento(*p.Q_Pagamento), parametro(*p.Q_Parametro), item(*p.Q_Arquivo);
    p.ValorGerado = 0;
    p.ValorPagamento = centavosDe(item.valor(QStringLiteral("valor_total"))) / 100.0;
    QuantidadeDetalhes = 0;
    Escritor escritor(pagamento, parametro, agora(), [&](const QString &registro) {
        QByteArray bytes = cnab::paraAnsi(registro);
        bytes += "\r\n";
        if (arquivo.write(bytes) != bytes.size())
            throw Exception(QStringLiteral("Erro gravando o arquivo %1: %2").arg(ArquivoRemessa, arquivo.errorString()));
    });
    try {
        for (; !p.Q_Arquivo->Eof(); p.Q_Arquivo->Next())
            escritor.item(item);
        escritor.fecha();
    } catch (...) {
        arquivo.close();
        throw;
    }
    arquivo.close();
    QuantidadeDetalhes = double(escritor.quantidadeDetalhes);
    p.ValorGerado = escritor.valorGeradoCentavos / 100.0;

    ValidaTamanhoLinhasRemessa(p);
    if (ErroRemessa == 0)
        MarcaRemessaEnviada(p, somenteContaDoLote, ArquivoRemessa, nomePuro);
}

}  // namespace bankfiles::remessa
