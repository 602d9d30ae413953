/*
 * Runs a reader over a bank's return file and appends the rows it yields to the host's Q_Retorno.
 * ProcessaRetornoBanco loads the file into memory, lends the reader a locator that answers its
 * look-ups from the database, and collects the rows in a local result. The dataset is filled only
 * once the reader has returned, and the host's type, legend and ProcessaHabilitado are set after
 * the last row is posted.
 */
#include "retorno/FrameRetornoBanco.h"

#include <QFile>

#include "Currency.h"
#include "DateTime.h"
#include "Exceptions.h"
#include "Interacao.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "retorno/RetornoPagfor.h"
#include "retorno/U_RetornoPagamento.h"

namespace bankfiles::retorno {

namespace {

// A database error in a look-up comes back as not found, so one failed query does not by itself
// end the reading.
class LocalizadorBancoPagfor : public LocalizadorPagfor {
public:
    LocalizadorBancoPagfor(const QString &tag, TQuery *qLocalizaPagamento) : kTag(tag), m_qPagamento(qLocalizaPagamento) {}

    std::optional<ItemLocalizado> LocalizaItem(qint64 numero) override
    {
        // A null retorno must count as different from 'O': compared bare, null <> 'O' is unknown
        // in SQL and the row would drop out, while coalesce makes it ' ', which passes. Items
        // whose retorno is 'O' are not located.
        return umItem(QStringLiteral("select sequencial_titulo_pagar, id_titulo_pagar_modalidade"
                                     "  from erp_fin.item_pagamento_eletronico"
                                     " where sequencial_item_pagamento = :CHAVE and coalesce(retorno, ' ') <> 'O'"),
                      numero);
    }

    bool LocalizaTransferencia(qint64 numero) override
    {
        try {
            TQuery q;
            q.SQL.Add(kTag + QStringLiteral(" select id_item_pagamento_transf from erp_fin.item_pagamento_transferencia"));
            q.SQL.Add(QStringLiteral(" where id_item_pagamento_transf = :NUMERO and coalesce(retorno, ' ') <> 'O'"));
            q.ParamByName(QStringLiteral("NUMERO"))->SetAsLargeInt(numero);
            q.Open();
            return !q.IsEmpty();
        } catch (const EDatabaseError &) {
            return false;
        }
    }

    std::optional<ItemLocalizado> LocalizaRastreamento(const QString &codigo) override
    {
        // A boleto instructed again after a rejection: its newest instruction.
        return umItem(QStringLiteral("select sequencial_titulo_pagar, id_titulo_pagar_modalidade"
                                     "  from erp_fin.titulo_pagar_modalidade where codigo_rastreamento = :CHAVE"
                                     " order by id_titulo_pagar_modalidade desc"),
                      codigo);
    }

    std::optional<qint64> LocalizaPagamento(qint64 idTituloPagarModalidade) override
    {
        if (!m_qPagamento)
            return std::nullopt;
        try {
            // The host's query is reused from call to call, so it is closed before the new id is
            // set and runs again on Open; it stays open on return.
            m_qPagamento->Close();
            m_qPagamento->ParamByName(QStringLiteral("id_titulo_pagar_modalidade"))->SetAsLargeInt(idTituloPagarModalidade);
            m_qPagamento->Open();
            if (m_qPagamento->IsEmpty())
                return std::nullopt;
            m_qPagamento->First();
            return m_qPagamento->FieldByName(QStringLiteral("sequencial_item_pagamento"))->AsLargeInt();
        } catch (const EDatabaseError &) {
            return std::nullopt;
        }
    }

private:
    std::optional<ItemLocalizado> umItem(const QString &sql, const QVariant &chave)
    {
        try {
            TQuery q;
            q.SQL.Add(kTag + QStringLiteral(" ") + sql);
            // The key's type picks the binding: a tracking code goes as text, so "0012" keeps its
            // leading zeros, and an item number goes as a 64-bit integer.
            if (chave.typeId() == QMetaType::QString)
                q.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave.toString());
            else
                q.ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(chave.toLongLong());
            q.Open();
            if (q.IsEmpty())
                return std::nullopt;
            // Only the first row is read, so the query's order decides between several matches:
            // ids 10 and 14 under one codigo_rastreamento give 14 through the descending order.
            return ItemLocalizado{q.FieldByName(QStringLiteral("sequencial_titulo_pagar"))->AsLargeInt(),
                                  q.FieldByName(QStringLiteral("id_titulo_pagar_modalidade"))->AsLargeInt()};
        } catch (const EDatabaseError &) {
            return std::nullopt;  // a failed look-up counts as not located
        }
    }

    QString kTag;
    // Borrowed from the host, not owned; it may be null, and then LocalizaPagamento finds nothing.
    TQuery *m_qPagamento;
};

// Absence and zero differ here: an optional that holds 0 is written as 0, while one without a
// value, or an empty text, leaves the column as Append made it.
void grava(TQuery &q, const LinhaRetorno &r)
{
    auto texto = [&](const char *c, const QString &v) {
        if (!v.isEmpty())
            q.FieldByName(QString::fromLatin1(c))->SetAsString(v);
    };
    auto numero = [&](const char *c, const std::optional<qint64> &v) {
        if (v)
            q.FieldByName(QString::fromLatin1(c))->SetAsLargeInt(*v);
    };
    // Amounts stay whole cents up to this point: 12345 becomes 123.45 in the column.
    auto valor = [&](const char *c, const std::optional<qint64> &centavos) {
        if (centavos)
            q.FieldByName(QString::fromLatin1(c))->SetAsCurrency(Currency::fromCents(*centavos));
    };
    auto data = [&](const char *c, const std::optional<QDate> &d) {
        if (d)
            q.FieldByName(QString::fromLatin1(c))->SetAsDateTime(QDateToDateTime(*d));
    };
    q.Append();
    numero("ID", r.ID);
    texto("SITUACAO", r.SITUACAO);
    texto("CGC", r.CGC);
    texto("FORNECEDOR", r.FORNECEDOR);
    numero("BANCO", r.BANCO);
    texto("AGENCIA", r.AGENCIA);
    texto("DIGITO_AGENCIA", r.DIGITO_AGENCIA);
    numero("CONTA_CORRENTE", r.CONTA_CORRENTE);
    texto("DIGITO_CONTA_CORRENTE", r.DIGITO_CONTA_CORRENTE);
    texto("CAMPO_TOTAL", r.CAMPO_TOTAL);
    texto("NUMERO_PAGAMENTO", r.NUMERO_PAGAMENTO);
    valor("VALOR_DOCUMENTO", r.VALOR_DOCUMENTO_CENTAVOS);
    valor("VALOR_PAGAMENTO", r.VALOR_PAGAMENTO_CENTAVOS);
    numero("TIPO_DOCUMENTO", r.TIPO_DOCUMENTO);
    numero("FORMA_PAGAMENTO", r.FORMA_PAGAMENTO);
    data("DATA_VENCIMENTO", r.DATA_VENCIMENTO);
    data("DATA_PAGAMENTO", r.DATA_PAGAMENTO);
    texto("IR1", r.IR1);
    texto("IR2", r.IR2);
    texto("IR3", r.IR3);
    texto("IR4", r.IR4);
    texto("IR5", r.IR5);
    texto("NUMERO_TITULO", r.NUMERO_TITULO);
    texto("TIPO", r.TIPO);
    numero("CODIGO_BANCO", r.CODIGO_BANCO);
    numero("ID_TITULO_PAGAR_MODALIDADE", r.ID_TITULO_PAGAR_MODALIDADE);
    numero("PROCESSAR", r.PROCESSAR);
    numero("AGENDAMENTO", r.AGENDAMENTO);
    q.Post();
}

}  // namespace

void ProcessaRetornoBanco(ParametrosRetornoPagamento &p, const QString &tag, const LeitorRetorno &leitor)
{
    if (!p.Q_Retorno->Active())
        CriaQ_Retorno(*p.Q_Retorno);
    p.Q_Retorno->EmptyDataSet();
    p.ProcessaHabilitado = false;
    QFile f(p.NomeArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(p.NomeArquivo, f.errorString()));
    // The reader may work on views into these bytes, so the array has to live until the reader
    // returns.
    const QByteArray conteudo = f.readAll();
    f.close();
    if (p.AtualizaTela)
        p.AtualizaTela();

    // The result starts with the host's type and legend, so a reader that sets neither hands them
    // back unchanged.
    ResultadoRetorno r;
    r.TipoRetorno = p.TipoRetorno;
    r.LegendaRetorno = p.LegendaRetorno;
    LocalizadorBancoPagfor localizador(tag, p.Q_LocalizaPagamento);
    try {
        leitor(p.NomeArquivo, conteudo, localizador, r);
    } catch (const ArquivoDeRemessa &e) {
        bankfiles::interacao().mensagem(bankfiles::TipoMensagem::Aviso, e.Message());
        // Abort leaves by an exception, so no row is copied and the host's type and legend keep
        // their values.
        Abort();
    }
    for (const LinhaRetorno &linha : r.linhas)
        grava(*p.Q_Retorno, linha);
    p.Q_Retorno->First();
    p.TipoRetorno = r.TipoRetorno;
    p.LegendaRetorno = r.LegendaRetorno;
    p.ProcessaHabilitado = r.ProcessaHabilitado;
}

}  // namespace bankfiles::retorno
