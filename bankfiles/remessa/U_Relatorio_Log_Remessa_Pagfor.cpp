#include "remessa/U_Relatorio_Log_Remessa_Pagfor.h"

#include "Interacao.h"
#include "TField.h"
#include "TQuery.h"
#include "remessa/U_RemessaPagamento.h"

QList<LinhaRelatorioLogRemessa> TF_Relatorio_Log_Remessa_Pagfor::Q_Relatorio(qint64 execucao)
{
    TQuery q;
    q.SQL.Add(QStringLiteral("/*PRG# %1*/ select l.sequencial_titulo_pagar, t.numero_titulo, l.codigo_fornecedor,").arg(ProgramaRemessa));
    q.SQL.Add(QStringLiteral("       f.razao_social, l.observacao"));
    q.SQL.Add(QStringLiteral("  from erp_fin.log_remessa_pagfor l"));
    q.SQL.Add(QStringLiteral("  left join erp_fin.titulo_pagar t on t.sequencial_titulo_pagar = l.sequencial_titulo_pagar"));
    q.SQL.Add(QStringLiteral("  left join erp_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor"));
    q.SQL.Add(QStringLiteral(" where l.id_execucao = :ID_EXECUCAO"));
    q.SQL.Add(QStringLiteral(" order by l.sequencial_titulo_pagar, l.observacao"));
    q.ParamByName(QStringLiteral("ID_EXECUCAO"))->SetAsLargeInt(execucao);
    q.Open();
    QList<LinhaRelatorioLogRemessa> linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        auto campo = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c))->AsString(); };
        linhas.append({campo("sequencial_titulo_pagar"), campo("numero_titulo"), campo("codigo_fornecedor"),
                       campo("razao_social"), campo("observacao")});
    }
    return linhas;
}

QStringList TF_Relatorio_Log_Remessa_Pagfor::Cabecalho() const
{
    return {Titulo(), QRLabel2, QRLabel3, QRLabel11,
            QStringLiteral("%1 %2 %3 %4").arg(QStringLiteral("Chave"), -10).arg(QStringLiteral("Título"), -20)
                .arg(QStringLiteral("Fornecedor"), -42).arg(QStringLiteral("Observação"))};
}

QStringList TF_Relatorio_Log_Remessa_Pagfor::Detalhe(const QList<LinhaRelatorioLogRemessa> &linhas)
{
    QStringList out;
    for (const LinhaRelatorioLogRemessa &l : linhas)
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(l.SEQUENCIAL_TITULO_PAGAR, -10)
                   .arg(l.NUMERO_TITULO, -20)
                   .arg(l.CODIGO_FORNECEDOR, 8)
                   .arg(l.RAZAO_SOCIAL.left(33), -33)
                   .arg(l.OBSERVACAO);
    return out;
}

void TF_Relatorio_Log_Remessa_Pagfor::Preview(qint64 execucao) const
{
    bankfiles::interacao().visualizaRelatorio(Cabecalho(), Detalhe(Q_Relatorio(execucao)));
}
