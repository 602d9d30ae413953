#include "retorno/U_RetornoPagamento.h"

#include <QFile>

#include "Currency.h"
#include "DateTime.h"
#include "Exceptions.h"
#include "Interacao.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "retorno/RetornoCnab240.h"

namespace bankfiles::retorno {

namespace {

class LocalizadorBanco : public Localizador {
public:
    explicit LocalizadorBanco(const QString &programa) : m_tag(programa) {}

    std::optional<ItemLocalizado> LocalizaItem(qint64 numero) override
    {
        try {
            TQuery q;
            q.SQL.Add(m_tag + QStringLiteral(" select sequencial_titulo_pagar, id_titulo_pagar_modalidade"));
            q.SQL.Add(QStringLiteral("  from erp_fin.item_pagamento_eletronico"));
            q.SQL.Add(QStringLiteral(" where sequencial_item_pagamento = :NUMERO and coalesce(retorno, ' ') <> 'O'"));
            q.ParamByName(QStringLiteral("NUMERO"))->SetAsLargeInt(numero);
            q.Open();
            if (q.IsEmpty())
                return std::nullopt;
            return ItemLocalizado{q.FieldByName(QStringLiteral("sequencial_titulo_pagar"))->AsLargeInt(),
                                  q.FieldByName(QStringLiteral("id_titulo_pagar_modalidade"))->AsLargeInt()};
        } catch (const EDatabaseError &) {
            return std::nullopt;  // a failed look-up counts as not located
        }
    }

    bool LocalizaTransferencia(qint64 numero) override
    {
        try {
            TQuery q;
            q.SQL.Add(m_tag + QStringLiteral(" select id_item_pagamento_transf from erp_fin.item_pagamento_transferencia"));
            q.SQL.Add(QStringLiteral(" where id_item_pagamento_transf = :NUMERO and coalesce(retorno, ' ') <> 'O'"));
            q.ParamByName(QStringLiteral("NUMERO"))->SetAsLargeInt(numero);
            q.Open();
            return !q.IsEmpty();
        } catch (const EDatabaseError &) {
            return false;
        }
    }

private:
    QString m_tag;
};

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

void ProcessaRetornoCnab240(Banco240 banco, const QString &programa, ParametrosRetornoPagamento &p)
{
    if (!p.Q_Retorno->Active())
        CriaQ_Retorno(*p.Q_Retorno);
    p.Q_Retorno->EmptyDataSet();
    p.ProcessaHabilitado = false;
    QFile f(p.NomeArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(p.NomeArquivo, f.errorString()));
    const QByteArray conteudo = f.readAll();
    f.close();
    if (p.AtualizaTela)
        p.AtualizaTela();

    ResultadoRetorno r;
    r.TipoRetorno = p.TipoRetorno;
    r.LegendaRetorno = p.LegendaRetorno;
    LocalizadorBanco localizador(programa);
    try {
        LeRetornoCnab240(banco, p.NomeArquivo, conteudo, localizador, r);
    } catch (const ArquivoDeRemessa &e) {
        interacao().mensagem(TipoMensagem::Aviso, e.Message());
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

void CriaQ_Retorno(TQuery &q)
{
    q.Close();
    q.FieldDefs.Clear();
    q.FieldDefs.Add(QStringLiteral("ID"), ftLargeint);
    q.FieldDefs.Add(QStringLiteral("SITUACAO"), ftString, 26);
    q.FieldDefs.Add(QStringLiteral("CGC"), ftString, 26);
    q.FieldDefs.Add(QStringLiteral("FORNECEDOR"), ftString, 26);
    q.FieldDefs.Add(QStringLiteral("BANCO"), ftLargeint);
    q.FieldDefs.Add(QStringLiteral("AGENCIA"), ftString, 26);
    q.FieldDefs.Add(QStringLiteral("DIGITO_AGENCIA"), ftString, 26);
    q.FieldDefs.Add(QStringLiteral("CONTA_CORRENTE"), ftLargeint);
    q.FieldDefs.Add(QStringLiteral("DIGITO_CONTA_CORRENTE"), ftString, 26);
    q.FieldDefs.Add(QStringLiteral("CAMPO_TOTAL"), ftString, 51);
    q.FieldDefs.Add(QStringLiteral("NUMERO_PAGAMENTO"), ftString, 26);
    q.FieldDefs.Add(QStringLiteral("VALOR_DOCUMENTO"), ftCurrency);
    q.FieldDefs.Add(QStringLiteral("VALOR_PAGAMENTO"), ftCurrency);
    q.FieldDefs.Add(QStringLiteral("TIPO_DOCUMENTO"), ftLargeint);
    q.FieldDefs.Add(QStringLiteral("FORMA_PAGAMENTO"), ftLargeint);
    q.FieldDefs.Add(QStringLiteral("DATA_VENCIMENTO"), ftDateTime);
    q.FieldDefs.Add(QStringLiteral("DATA_PAGAMENTO"), ftDateTime);
    for (const char *ir : {"IR1", "IR2", "IR3", "IR4", "IR5"})
        q.FieldDefs.Add(QString::fromLatin1(ir), ftString, 26);
    q.FieldDefs.Add(QStringLiteral("NUMERO_TITULO"), ftString, 26);
    q.FieldDefs.Add(QStringLiteral("TIPO"), ftString, 1);
    q.FieldDefs.Add(QStringLiteral("CODIGO_BANCO"), ftLargeint);
    q.FieldDefs.Add(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), ftLargeint);
    q.FieldDefs.Add(QStringLiteral("PROCESSAR"), ftLargeint);
    q.FieldDefs.Add(QStringLiteral("AGENDAMENTO"), ftLargeint);
    q.CreateDataSet();
}

