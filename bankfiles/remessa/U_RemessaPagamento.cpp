#include "remessa/U_RemessaPagamento.h"

#include <QFile>

#include "Exceptions.h"
#include "Interacao.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"

// ---- Problem log ----

void IniciaExecucaoRemessa(const QString &programa)
{
    ProgramaRemessa = programa;
    ErroRemessa = 0;
    TQuery q;
    q.SetDatabaseName(TDatabase::DatabaseByName(QStringLiteral("Data_Base"))->Autonomous()->DatabaseName());
    q.SQL.Add(QStringLiteral("/*PRG# %1*/ select nextval('erp_fin.sq_log_remessa_pagfor') as id").arg(programa));
    q.Open();
    ExecucaoRemessa = q.FieldByName(QStringLiteral("id"))->AsLargeInt();
    q.Close();
}

void RegistraLogRemessaPagfor(const QString &observacao, qint64 sequencialTituloPagar,
                              qint64 codigoFornecedor)
{
    TQuery q;
    q.SetDatabaseName(TDatabase::DatabaseByName(QStringLiteral("Data_Base"))->Autonomous()->DatabaseName());
    q.SQL.Add(QStringLiteral("/*PRG# %1*/ insert into erp_fin.log_remessa_pagfor").arg(ProgramaRemessa));
    q.SQL.Add(QStringLiteral("  (id_execucao, sequencial_titulo_pagar, codigo_fornecedor, observacao)"));
    q.SQL.Add(QStringLiteral("values (:ID_EXECUCAO, :SEQUENCIAL_TITULO_PAGAR, :CODIGO_FORNECEDOR, :OBSERVACAO)"));
    q.ParamByName(QStringLiteral("ID_EXECUCAO"))->SetAsLargeInt(ExecucaoRemessa);
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetAsLargeInt(sequencialTituloPagar);
    q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsLargeInt(codigoFornecedor);
    q.ParamByName(QStringLiteral("OBSERVACAO"))->SetAsString(observacao);
    q.ExecSQL();
}

int ProblemasExecucaoRemessa()
{
    TQuery q;
    q.SQL.Add(QStringLiteral("/*PRG# %1*/ select count(*) as qtde from erp_fin.log_remessa_pagfor").arg(ProgramaRemessa));
    q.SQL.Add(QStringLiteral(" where id_execucao = :ID_EXECUCAO"));
    q.ParamByName(QStringLiteral("ID_EXECUCAO"))->SetAsLargeInt(ExecucaoRemessa);
    q.Open();
    return q.FieldByName(QStringLiteral("qtde"))->AsInteger();
}

void ValidaTamanhoLinhasRemessa(ParametrosRemessaPagamento &p)
{
    QFile f(ArquivoRemessa);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(ArquivoRemessa, f.errorString()));
    QList<QByteArray> linhas = f.readAll().split('\n');
    f.close();
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();  // the CR LF that ends the last record
    for (QByteArray &l : linhas)
        if (l.endsWith('\r'))
            l.chop(1);
    ContagemRemessa c;
    c.valorGerado = p.ValorGerado;
    c.valorPagamento = p.ValorPagamento;
    c.registrosControle = p.RegistrosControle;
    c.registrosGerados = p.RegistrosGerados;
    c.quantidadeDetalhes = QuantidadeDetalhes;
    const int banco = p.Q_Pagamento->FieldByName(QStringLiteral("codigo_banco"))->AsInteger();
    const QString leiaute = p.Q_Pagamento->FieldByName(QStringLiteral("LEIAUTE_PAGFOR"))->AsString();
    for (const QString &m : VerificaLinhasRemessa(linhas, banco, leiaute, c)) {
        ErroRemessa = 1;
        bankfiles::interacao().mensagem(bankfiles::TipoMensagem::Informacao, m);
    }
}

