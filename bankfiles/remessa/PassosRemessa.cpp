/*
 * Runs the common steps around a remittance writer: check the items, write the file, finish the
 * run. A write failure travels as text from GravaArquivoRemessa() to TerminaRemessa(), where an
 * empty text means success.
 */
#include "remessa/PassosRemessa.h"

#include "Exceptions.h"
#include "TQuery.h"

namespace bankfiles::remessa {

void ValidaItensRemessa(ParametrosRemessaPagamento &p, const std::function<QStringList(const LinhaDados &item)> &validaItem)
{
    const bool validarCnpjCpf = ValidarCnpjCpfRemessa();
    // Bound to the query rather than to a row, so after each Next() the same object reads the new
    // current item.
    const LinhaDataSet item(*p.Q_Arquivo);  // one row for the walk: each column found once
    for (p.Q_Arquivo->First(); !p.Q_Arquivo->Eof(); p.Q_Arquivo->Next()) {
        const qint64 titulo = item.inteiro(ERP_COLUNA("sequencial_titulo_pagar"));
        const qint64 fornecedor = item.inteiro(ERP_COLUNA("codigo_fornecedor"));
        for (const QString &m : ValidaItemComumRemessa(p, validarCnpjCpf) + validaItem(item))
            RegistraLogRemessaPagfor(m, titulo, fornecedor);
    }
}

QString GravaArquivoRemessa(ArquivoRemessaGravacao &arquivo, const std::function<void()> &escreve)
{
    QString erro;
    try {
        escreve();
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
        // A failed close is reported only when the writing succeeded; otherwise the earlier
        // message, nearer the cause, is kept.
        if (erro.isEmpty())
            erro = e.Message();
    }
    return erro;
}

void TerminaRemessa(ParametrosRemessaPagamento &p, ArquivoRemessaGravacao &arquivo, const QString &erro,
                    bool somenteContaDoLote, const QString &nomePuro)
{
    if (!erro.isEmpty()) {
        RelataFalhaGravacaoRemessa(p, arquivo, erro);
        return;  // the batch stays unsent and no file stays behind
    }
    ValidaTamanhoLinhasRemessa(p);
    // Tested after the length check, so that errors it counts also keep the batch from being
    // marked sent.
    if (ErroRemessa == 0)
        ConcluiRemessa(p, somenteContaDoLote, arquivo, nomePuro);
}

}  // namespace bankfiles::remessa
