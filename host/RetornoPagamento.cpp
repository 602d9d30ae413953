#include "RetornoPagamento.h"

#include "DateTime.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "retorno/U_RetornoPagamento.h"

QString ProcessaRetornoPagamento(int codigoBanco, const QString &arquivo, const ResolveExportBanco &resolve,
                                 ParametrosRetornoPagamento &p)
{
    TQuery qBanco;
    qBanco.SQL.Add(QStringLiteral("select trim(retorno_pagamento_eletronico) as export from erp_fin.banco where codigo_banco = :BANCO"));
    qBanco.ParamByName(QStringLiteral("BANCO"))->SetAsInteger(codigoBanco);
    qBanco.Open();
    const QString nome = qBanco.IsEmpty() ? QString() : qBanco.FieldByName(QStringLiteral("export"))->AsString();
    using Export = void (*)(ParametrosRetornoPagamento *);
    auto funcao = reinterpret_cast<Export>(nome.isEmpty() ? nullptr : resolve(nome));
    if (!funcao)
        throw Exception(QStringLiteral("O banco %1 não tem a exportação de retorno \"%2\".").arg(codigoBanco).arg(nome));
    p.NomeArquivo = arquivo;
    if (!p.Q_Retorno->Active())
        CriaQ_Retorno(*p.Q_Retorno);
    // The item of a payment modality (PAG-FOR returns name DDA boletos by their tracking code).
    TQuery qLocalizaPagamento;
    qLocalizaPagamento.SQL.Add(QStringLiteral("select sequencial_item_pagamento from erp_fin.item_pagamento_eletronico"
                                              " where id_titulo_pagar_modalidade = :id_titulo_pagar_modalidade"
                                              " order by sequencial_item_pagamento"));
    const bool proprio = !p.Q_LocalizaPagamento;
    if (proprio)
        p.Q_LocalizaPagamento = &qLocalizaPagamento;
    try {
        funcao(&p);
    } catch (...) {
        if (proprio)
            p.Q_LocalizaPagamento = nullptr;
        throw;
    }
    if (proprio)
        p.Q_LocalizaPagamento = nullptr;
    return nome;
}

QStringList ListaRetornoPagamento(const ParametrosRetornoPagamento &p)
{
    QStringList out{p.LegendaRetorno};
    TQuery &q = *p.Q_Retorno;
    for (q.First(); !q.Eof(); q.Next()) {
        auto c = [&](const char *n) { return q.FieldByName(QString::fromLatin1(n))->AsString(); };
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                   .arg(c("ID"), 4)
                   .arg(c("TIPO"))
                   .arg(c("NUMERO_PAGAMENTO"), -10)
                   .arg(c("NUMERO_TITULO"), -8)
                   .arg(c("SITUACAO"), -9)
                   .arg(q.FieldByName(QStringLiteral("VALOR_PAGAMENTO"))->DisplayText(), 12)
                   .arg(c("DATA_PAGAMENTO"), -10)
                   .arg(c("IR1") + c("IR2"), -4)
                   .arg(c("CAMPO_TOTAL"));
    }
    out << (p.ProcessaHabilitado ? QStringLiteral("Processa Retorno: habilitado") : QStringLiteral("Processa Retorno: desabilitado"));
    return out;
}

#include <QSqlDatabase>
#include <QTextStream>

int PostaRetornoPagamento(ParametrosRetornoPagamento &p)
{
    if (!p.ProcessaHabilitado)
        throw Exception(QStringLiteral("Este retorno não pode ser processado."));
    if (p.TipoRetorno == 1)
        throw Exception(QStringLiteral("O arquivo é uma confirmação de agendamento: não há pagamentos a baixar."));
    TDatabase *base = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    TQuery baixa;
    baixa.SQL.Add(QStringLiteral("select erp_fin.pkg_retorno_pagamento__baixar(:MODALIDADE, :VALOR, :DATA, session_user::varchar)"
                                 " as titulo"));
    TQuery &q = *p.Q_Retorno;
    int baixados = 0;
    const bool propria = !base->InTransaction();
    if (propria)
        base->StartTransaction();
    try {
        for (q.First(); !q.Eof(); q.Next()) {
            auto campo = [&](const char *n) { return q.FieldByName(QString::fromLatin1(n)); };
            if (campo("SITUACAO")->AsString() != QLatin1String("OK") || campo("DATA_PAGAMENTO")->IsNull()
                || campo("ID_TITULO_PAGAR_MODALIDADE")->AsLargeInt() <= 0 || campo("AGENDAMENTO")->AsInteger() == 1
                || (!campo("PROCESSAR")->IsNull() && campo("PROCESSAR")->AsInteger() != 1))
                continue;
            baixa.Close();
            baixa.ParamByName(QStringLiteral("MODALIDADE"))->SetAsLargeInt(campo("ID_TITULO_PAGAR_MODALIDADE")->AsLargeInt());
            baixa.ParamByName(QStringLiteral("VALOR"))->SetAsCurrency(campo("VALOR_PAGAMENTO")->AsCurrency());
            baixa.ParamByName(QStringLiteral("DATA"))->SetAsDateTime(campo("DATA_PAGAMENTO")->AsDateTime());
            baixa.Open();
            if (!baixa.FieldByName(QStringLiteral("titulo"))->IsNull())
                ++baixados;
        }
        baixa.Close();
        if (propria)
            base->Commit();
    } catch (...) {
        if (propria)
            base->Rollback();
        throw;
    }
    q.First();
    return baixados;
}

int ExecutaRetornoLinhaComando(const QString &caminhoBiblioteca, const QSqlDatabase &conexao, int banco,
                               const QString &arquivo, bool processa)
{
    QTextStream out(stdout), err(stderr);
    TDatabase base(QStringLiteral("Data_Base"));
    try {
        base.Attach(conexao);
        TQuery qRetorno;
        ParametrosRetornoPagamento p;
        p.Q_Retorno = &qRetorno;
        ProcessaRetornoPagamento(banco, arquivo, [&](const QString &n) { return ResolveExportCarregado(caminhoBiblioteca, n); }, p);
        for (const QString &l : ListaRetornoPagamento(p))
            out << l << Qt::endl;
        if (processa)
            out << QStringLiteral("Títulos baixados: %1").arg(PostaRetornoPagamento(p)) << Qt::endl;
        return 0;
    } catch (const EAbort &) {
        return 0;
    } catch (const Exception &e) {
        err << e.Message() << Qt::endl;
        return 1;
    } catch (const std::exception &e) {
        err << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }
}
