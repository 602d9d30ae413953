#include "remessa/U_GeraPagamentoEletronicoUnibanco.h"

#include "Exceptions.h"
#include "Interacao.h"
#include "TQuery.h"
#include "remessa/LinhaDados.h"
#include "remessa/U_RemessaPagamento.h"
#include "remessa/RotinasLeiaute.h"
#include "remessa/UnibancoRemessa.h"

void GeraPagamentoEletronicoUnibanco(ParametrosRemessaPagamento &p)
{
    using namespace bankfiles;
    using namespace bankfiles::remessa;
    // One record per item in a fixed order: titles, then transfers, each by item number.
    AbreItensRemessa(p, {QStringLiteral("ORDER BY V.TIPO, V.SEQUENCIAL_ITEM_PAGAMENTO")});
    IniciaExecucaoRemessa(QStringLiteral("7968"));
    const bool validarCnpjCpf = ValidarCnpjCpfRemessa();
    for (p.Q_Arquivo->First(); !p.Q_Arquivo->Eof(); p.Q_Arquivo->Next()) {
        const LinhaDataSet item(*p.Q_Arquivo);
        const qint64 titulo = item.inteiro(QStringLiteral("sequencial_titulo_pagar"));
        const qint64 fornecedor = item.inteiro(QStringLiteral("codigo_fornecedor"));
        for (const QString &m : ValidaItemComumRemessa(p, validarCnpjCpf) + ValidaItemUnibanco(item))
            RegistraLogRemessaPagfor(m, titulo, fornecedor);
    }
    TestaProblemasRemessa(p);

    QString nomePuro;
    const QString caminho = EscolheArquivoRemessa(p, QStringLiteral(".REM"), nomePuro);
    if (p.Q_Arquivo->IsEmpty())
        return;
    // Written under a temporary name; the file gets its name only with the marking of the batch.
    ArquivoRemessaGravacao arquivo(CaminhoGravadoRemessa(caminho));
    const LinhaDataSet pagamento(*p.Q_Pagamento), parametro(*p.Q_Parametro), item(*p.Q_Arquivo);
    QString erro;
    EscritorUnibanco escritor(pagamento, parametro, agora(), [&](const QString &registro) { arquivo.grava(registro); });
    try {
        QString qtdPagamentos;
        for (p.Q_Arquivo->First(); !p.Q_Arquivo->Eof(); p.Q_Arquivo->Next()) {
            escritor.item(item);
            qtdPagamentos = leiaute::opcional(item, QStringLiteral("qtd_pagamentos"));
        }
        escritor.fecha(qtdPagamentos);
        arquivo.fecha();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        erro = e.Message();
    } catch (const std::exception &e) {
        erro = QString::fromUtf8(e.what());
    }
    try {
        arquivo.fecha();
    } catch (const Exception &e) {
        if (erro.isEmpty())
            erro = e.Message();
    }
    QuantidadeDetalhes = double(escritor.quantidadeDetalhes);
    p.RegistrosControle = double(escritor.registrosControle);
    p.RegistrosGerados = double(escritor.registrosGerados);
    p.ValorGerado = escritor.valorGeradoCentavos / 100.0;
    p.ValorPagamento = escritor.valorPagamentoCentavos / 100.0;

    if (!erro.isEmpty()) {
        RelataFalhaGravacaoRemessa(p, arquivo, erro);
        return;  // the batch stays unsent and no file stays behind
    }
    ValidaTamanhoLinhasRemessa(p);
    if (ErroRemessa == 0)
        ConcluiRemessa(p, false, arquivo, nomePuro);
}
