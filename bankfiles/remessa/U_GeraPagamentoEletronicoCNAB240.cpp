#include "remessa/U_GeraPagamentoEletronicoCNAB240.h"


#include "Exceptions.h"
#include "Interacao.h"
#include "Strings.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "cnab/Registro.h"
#include "remessa/Cnab240Remessa.h"
#include "remessa/U_RemessaPagamento.h"

using namespace bankfiles;
using namespace bankfiles::remessa;

namespace {

// Validation of every item (steps 2 to 5 of the frame). Returns the batch total (cents).
qint64 validaItens(ParametrosRemessaPagamento &p)
{
    const bool validarCnpjCpf = ValidarCnpjCpfRemessa();
    const LinhaDataSet parametro(*p.Q_Parametro);
    const LinhaMapa semParametro;
    const LinhaDados &par = p.Q_Parametro->IsEmpty() ? static_cast<const LinhaDados &>(semParametro) : parametro;
    qint64 total = -1, soma = 0;
    for (p.Q_Arquivo->First(); !p.Q_Arquivo->Eof(); p.Q_Arquivo->Next()) {
        const LinhaDataSet item(*p.Q_Arquivo);
        const qint64 titulo = item.inteiro(QStringLiteral("sequencial_titulo_pagar"));
        const qint64 fornecedor = item.inteiro(QStringLiteral("codigo_fornecedor"));
        for (const QString &m : ValidaItemComumRemessa(p, validarCnpjCpf) + ValidaItemCnab240(item, par))
            RegistraLogRemessaPagfor(m, titulo, fornecedor);
        soma += centavosDe(item.valor(QStringLiteral("valor_bruto")));
        if (total < 0 && !item.nulo(QStringLiteral("valor_total")))
            total = centavosDe(item.valor(QStringLiteral("valor_total")));
    }
    return total < 0 ? soma : total;
}

// Step 11: the records of every lote. Raises what the writer raises.
void escreveLotes(ParametrosRemessaPagamento &p, EscritorCnab240 &escritor)
{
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
        AbreItensRemessa(p, extras, valores);
        const LinhaDataSet item(*p.Q_Arquivo);
        for (p.Q_Arquivo->First(); !p.Q_Arquivo->Eof(); p.Q_Arquivo->Next())
            escritor.item(item);
        escritor.fechaLote();
    }
    escritor.fechaArquivo(qtdeLotes);
}

}  // namespace

void GeraPagamentoEletronicoCNAB240(ParametrosRemessaPagamento &p)
{
    AbreItensRemessa(p);
    IniciaExecucaoRemessa(QStringLiteral("7863"));
    p.ValorPagamento = 0;
    const qint64 totalLote = validaItens(p);
    TestaProblemasRemessa(p);

    QString nomePuro;
    const QString caminho = EscolheArquivoRemessa(p, QStringLiteral(".REM"), nomePuro);
    // Written under a temporary name; the file gets its name (in upper case, the folder as
    // given) only with the marking of the batch.
    ArquivoRemessaGravacao arquivo(CaminhoGravadoRemessa(caminho));
    QuantidadeDetalhes = 0;
    p.RegistrosControle = p.RegistrosGerados = p.ValorGerado = 0;
    p.ValorPagamento = totalLote / 100.0;

    const LinhaDataSet pagamento(*p.Q_Pagamento), parametro(*p.Q_Parametro);
    EscritorCnab240 escritor(pagamento, parametro, agora(), [&](const QString &registro) { arquivo.grava(registro); });
    QString erro;
    try {
        escreveLotes(p, escritor);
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
        ConcluiRemessa(p, false, arquivo, nomePuro);
}
