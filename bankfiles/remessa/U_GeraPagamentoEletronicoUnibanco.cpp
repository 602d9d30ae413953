#include "remessa/U_GeraPagamentoEletronicoUnibanco.h"

#include "Exceptions.h"
#include "Interacao.h"
#include "TQuery.h"
#include "remessa/LinhaDados.h"
#include "remessa/PassosRemessa.h"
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
    ValidaItensRemessa(p, ValidaItemUnibanco);
    TestaProblemasRemessa(p);

    QString nomePuro;
    const QString caminho = EscolheArquivoRemessa(p, QStringLiteral(".REM"), nomePuro);
    if (p.Q_Arquivo->IsEmpty())
        return;
    // Written under a temporary name; the file gets its name only with the marking of the batch.
    ArquivoRemessaGravacao arquivo(CaminhoGravadoRemessa(caminho));
    const LinhaDataSet pagamento(*p.Q_Pagamento), parametro(*p.Q_Parametro), item(*p.Q_Arquivo);
    EscritorUnibanco escritor(pagamento, parametro, agora(), [&](const QString &registro) { arquivo.grava(registro); });
    const QString erro = GravaArquivoRemessa(arquivo, [&] {
        QString qtdPagamentos;
        for (p.Q_Arquivo->First(); !p.Q_Arquivo->Eof(); p.Q_Arquivo->Next()) {
            escritor.item(item);
            qtdPagamentos = leiaute::opcional(item, ERP_COLUNA("qtd_pagamentos"));
        }
        escritor.fecha(qtdPagamentos);
        arquivo.fecha();
    });
    ContadoresRemessa(p, escritor);
    p.ValorPagamento = escritor.valorPagamentoCentavos / 100.0;
    TerminaRemessa(p, arquivo, erro, false, nomePuro);
}
