#pragma once
// The run of a bank's CNAB 240 remittance on the host's queries, the same steps as the generic
// writer's (U_GeraPagamentoEletronicoCNAB240): validate every item and stop on problems, choose
// the file, write the lotes, check the file, mark the batch. `Escritor` has the generic writer's
// interface (abreLote, item, fechaLote, fechaArquivo and the counters).
//
// Outcomes: problems in the items: the problem report, "Envio do arquivo cancelado !", silent
// stop; no directory or the existing-file dialog cancelled: silent stop; an error while writing:
// the error first (alone when the file itself failed, a full disk), the batch unchanged; the check finds a
// problem: its messages, the batch unchanged; otherwise the batch is marked sent and
// "Arquivo <path> gerado !". The file is written under a temporary name and gets its own only
// with the marking (ArquivoRemessaGravacao, ConcluiRemessa): a file under a batch's name always
// means "sent".
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include "Exceptions.h"
#include "Interacao.h"
#include "Strings.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "cnab/Registro.h"
#include "remessa/LinhaDados.h"
#include "remessa/U_RemessaPagamento.h"

namespace bankfiles::remessa {

template <class Escritor>
void GeraCnab240Banco(ParametrosRemessaPagamento &p, const QString &programa,
                      const std::function<QStringList(const LinhaDados &item)> &validaItem, bool somenteContaDoLote,
                      const QString &extensao = QStringLiteral(".REM"))
{
    AbreItensRemessa(p);
    IniciaExecucaoRemessa(programa);
    p.ValorPagamento = 0;

    // Validation of every item; the batch total.
    const bool validarCnpjCpf = ValidarCnpjCpfRemessa();
    qint64 total = -1, soma = 0;
    for (p.Q_Arquivo->First(); !p.Q_Arquivo->Eof(); p.Q_Arquivo->Next()) {
        const LinhaDataSet item(*p.Q_Arquivo);
        const qint64 titulo = item.inteiro(QStringLiteral("sequencial_titulo_pagar"));
        const qint64 fornecedor = item.inteiro(QStringLiteral("codigo_fornecedor"));
        for (const QString &m : ValidaItemComumRemessa(p, validarCnpjCpf) + validaItem(item))
            RegistraLogRemessaPagfor(m, titulo, fornecedor);
        soma += centavosDe(item.valor(QStringLiteral("valor_bruto")));
        if (total < 0 && !item.nulo(QStringLiteral("valor_total")))
            total = centavosDe(item.valor(QStringLiteral("valor_total")));
    }
    TestaProblemasRemessa(p);

    QString nomePuro;
    const QString caminho = EscolheArquivoRemessa(p, extensao, nomePuro);
    // Written under a temporary name; the file gets its name (in upper case, the folder as
    // given) only with the marking of the batch.
    ArquivoRemessaGravacao arquivo(CaminhoGravadoRemessa(caminho));
    QuantidadeDetalhes = 0;
    p.RegistrosControle = p.RegistrosGerados = p.ValorGerado = 0;
    p.ValorPagamento = (total < 0 ? soma : total) / 100.0;

    const LinhaDataSet pagamento(*p.Q_Pagamento), parametro(*p.Q_Parametro);
    Escritor escritor(pagamento, parametro, agora(), [&](const QString &registro) { arquivo.grava(registro); });
    QString erro;
    try {
        TQuery *lote = p.Q_Lote;
        lote->Close();
        lote->ParamByName(QStringLiteral("sequencial_pagamento"))
            ->SetAsLargeInt(p.Q_Pagamento->FieldByName(QStringLiteral("sequencial_pagamento"))->AsLargeInt());
        lote->Open();
        int qtdeLotes = 0;
        for (lote->First(); !lote->Eof(); lote->Next()) {
            const QString finalidade = Trim(lote->FieldByName(QStringLiteral("finalidade_doc"))->AsString());
            const QString modalidade = Trim(lote->FieldByName(QStringLiteral("modalidade_pagamento"))->AsString());
            qtdeLotes = lote->FieldByName(QStringLiteral("qtde_lotes"))->AsInteger();
            escritor.abreLote(lote->FieldByName(QStringLiteral("numero_lote"))->AsInteger(), finalidade, modalidade);
            QStringList extras{QStringLiteral("WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ")};
            QList<QPair<QString, QString>> valores{{QStringLiteral("MODALIDADE_PAGAMENTO"), modalidade}};
            if (!finalidade.isEmpty()) {
                extras << QStringLiteral("  AND V.FINALIDADE_DOC = :FINALIDADE_DOC ");
                valores.append({QStringLiteral("FINALIDADE_DOC"), finalidade});
            } else {
                extras << QStringLiteral("  AND V.FINALIDADE_DOC is null ");
            }
            extras << QStringLiteral("ORDER BY V.TIPO, V.SEQUENCIAL_ITEM_PAGAMENTO");
            AbreItensRemessa(p, extras, valores);
            const LinhaDataSet item(*p.Q_Arquivo);
            for (p.Q_Arquivo->First(); !p.Q_Arquivo->Eof(); p.Q_Arquivo->Next())
                escritor.item(item);
            escritor.fechaLote();
        }
        escritor.fechaArquivo(qtdeLotes);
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

    if (!erro.isEmpty()) {
        RelataFalhaGravacaoRemessa(p, arquivo, erro);
        return;  // the batch stays unsent and no file stays behind
    }
    ValidaTamanhoLinhasRemessa(p);
    if (ErroRemessa == 0)
        ConcluiRemessa(p, somenteContaDoLote, arquivo, nomePuro);
}

}  // namespace bankfiles::remessa
