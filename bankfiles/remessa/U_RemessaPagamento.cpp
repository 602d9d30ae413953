#include "remessa/U_RemessaPagamento.h"

#include <QFile>
#include <QFileInfo>

#include "CheckCGC.h"
#include "CheckCPF.h"
#include "Exceptions.h"
#include "Rotinas.h"
#include "U_ERP_Consultas.h"
#include "remessa/U_Relatorio_Log_Remessa_Pagfor.h"
#include "Interacao.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TParams.h"
#include "DateTime.h"
#include "Strings.h"
#include "Variants.h"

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


// ---- Steps of a run ----


namespace {
QString tag() { return QStringLiteral("/*PRG# %1*/").arg(ProgramaRemessa); }
}  // namespace

void AbreItensRemessa(ParametrosRemessaPagamento &p, const QStringList &linhasExtras,
                      const QList<QPair<QString, QString>> &outros)
{
    TQuery *q = p.Q_Arquivo;
    q->Close();
    q->SQL.SetText(p.SqlArquivo);
    for (const QString &l : linhasExtras)
        q->SQL.Add(l);
    if (TParam *par = q->Params.FindParam(QStringLiteral("sequencial_pagamento")))
        par->SetAsLargeInt(p.Q_Pagamento->FieldByName(QStringLiteral("sequencial_pagamento"))->AsLargeInt());
    if (TParam *par = q->Params.FindParam(QStringLiteral("data_pagamento")))
        par->SetAsDateTime(p.Q_Pagamento->FieldByName(QStringLiteral("data_pagamento"))->AsDateTime());
    for (const auto &[nome, valor] : outros)
        q->ParamByName(nome)->SetAsString(valor);
    q->Open();
}

bool ValidarCnpjCpfRemessa()
{
    const QVariant v = RetornaConfiguracao(QStringLiteral("validar_cnpj_cpf"));
    return !VarIsNull(v) && v.toInt() == 1;
}

QStringList ValidaItemComumRemessa(ParametrosRemessaPagamento &p, bool validarCnpjCpf)
{
    QStringList msgs;
    TQuery *item = p.Q_Arquivo;
    if (Trim(item->FieldByName(QStringLiteral("tipo"))->AsString()) != QLatin1String("D"))
        return msgs;
    TQuery q;
    q.SQL.Add(tag() + QStringLiteral(" select data_baixa from erp_fin.titulo_pagar"));
    q.SQL.Add(QStringLiteral(" where sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR and data_baixa is not null"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetAsLargeInt(item->FieldByName(QStringLiteral("sequencial_titulo_pagar"))->AsLargeInt());
    q.Open();
    if (!q.IsEmpty())
        msgs << QStringLiteral("Título já está liquidado!");
    q.Close();
    if (!validarCnpjCpf)
        return msgs;
    q.SQL.Clear();
    q.SQL.Add(tag() + QStringLiteral(" select tipo_pessoa from erp_mat.fornecedor where codigo_fornecedor = :CODIGO_FORNECEDOR"));
    q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
        ->SetAsLargeInt(item->FieldByName(QStringLiteral("codigo_fornecedor"))->AsLargeInt());
    q.Open();
    const QString tipoPessoa = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("tipo_pessoa"))->AsString();
    const QString documento = item->FieldByName(QStringLiteral("cgc_fornecedor"))->AsString();
    if (tipoPessoa == QLatin1String("F")) {
        p.CheckCPF1->SetCPF(documento);
        if (!p.CheckCPF1->Valido())
            msgs << QStringLiteral("CPF ") + documento + QStringLiteral(" está inválido!");
    } else {
        p.CheckCGC1->SetCGC(documento);
        if (!p.CheckCGC1->Valido())
            msgs << QStringLiteral("CNPJ ") + documento + QStringLiteral(" está inválido!");
    }
    return msgs;
}

void TestaProblemasRemessa(ParametrosRemessaPagamento &p)
{
    if (ProblemasExecucaoRemessa() == 0)
        return;
    ErroRemessa = 1;
    TF_Relatorio_Log_Remessa_Pagfor relatorio;
    relatorio.QRLabel2 = QStringLiteral("Empresa: ") + p.Q_Pagamento->FieldByName(QStringLiteral("razao_social_empresa"))->AsString();
    relatorio.QRLabel3 = QStringLiteral("Data Pagamento: ") +
                         FormatDateTime(QStringLiteral("dd/mm/yyyy"), p.Q_Pagamento->FieldByName(QStringLiteral("Data_Pagamento"))->AsDateTime());
    relatorio.QRLabel11 = QStringLiteral("Número Pagamento: ") +
                          p.Q_Pagamento->FieldByName(QStringLiteral("Sequencial_Pagamento"))->AsString();
    relatorio.Preview(ExecucaoRemessa);
    bankfiles::interacao().mensagem(bankfiles::TipoMensagem::Informacao, QStringLiteral("Envio do arquivo cancelado !"));
    Abort();
}

QString EscolheArquivoRemessa(ParametrosRemessaPagamento &p, const QString &extensao, QString &nomePuro)
{
    const QString diretorio = p.Q_Parametro->IsEmpty()
                                  ? QString()
                                  : p.Q_Parametro->FieldByName(QStringLiteral("diretorio_arquivo_remessa"))->AsString();
    if (Trim(diretorio).isEmpty()) {
        bankfiles::interacao().mensagem(bankfiles::TipoMensagem::Erro,
                                        QStringLiteral("É necessário parametrizar o diretório do arquivo de remessa!"));
        Abort();
    }
    p.Q_Remessa->Close();
    p.Q_Remessa->ParamByName(QStringLiteral("data"))
        ->SetAsDateTime(p.Q_Pagamento->FieldByName(QStringLiteral("data_pagamento"))->AsDateTime());
    p.Q_Remessa->Open();
    const int remessa = p.Q_Remessa->FieldByName(QStringLiteral("remessa"))->AsInteger();
    nomePuro = NomePuroRemessa(bankfiles::agora().date(), remessa);
    QString caminho = diretorio + nomePuro + extensao;
    while (QFileInfo::exists(caminho)) {
        bankfiles::interacao().mensagem(bankfiles::TipoMensagem::Aviso,
                                        QStringLiteral("O arquivo ") + caminho +
                                            QStringLiteral(" já existe no diretório! Por favor, digite outro nome!"));
        if (!p.OpenDialog1)
            Abort();
        p.OpenDialog1->FileName = caminho;
        if (!p.OpenDialog1->Execute())
            Abort();
        caminho = p.OpenDialog1->FileName;
        nomePuro = QFileInfo(caminho).completeBaseName();
    }
    return caminho;
}

void MarcaRemessaEnviada(ParametrosRemessaPagamento &p, bool somenteContaDoLote, const QString &caminho,
                         const QString &nomePuro)
{
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    TTransactionScope transacao(db);
    TQuery q;
    q.SQL.Add(tag() + QStringLiteral(" update erp_fin.parametro_pagamento_eletronico"));
    q.SQL.Add(QStringLiteral("    set sequencial_paga_eletronico = coalesce(sequencial_paga_eletronico, 0) + 1"));
    if (somenteContaDoLote) {
        q.SQL.Add(QStringLiteral("  where sequencial_conta_corrente = :SEQUENCIAL_CONTA_CORRENTE"));
        q.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
            ->SetAsLargeInt(p.Q_Pagamento->FieldByName(QStringLiteral("sequencial_conta_corrente"))->AsLargeInt());
    }
    q.ExecSQL();
    const qint64 lote = p.Q_Pagamento->FieldByName(QStringLiteral("sequencial_pagamento"))->AsLargeInt();
    q.SQL.Clear();
    q.SQL.Add(tag() + QStringLiteral(" update erp_fin.pagamento_eletronico set nome_arquivo = :NOME_ARQUIVO"));
    q.SQL.Add(QStringLiteral("  where sequencial_pagamento = :SEQUENCIAL_PAGAMENTO"));
    q.ParamByName(QStringLiteral("NOME_ARQUIVO"))->SetAsString(nomePuro);
    q.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->SetAsLargeInt(lote);
    q.ExecSQL();
    q.SQL.Clear();
    q.SQL.Add(tag() + QStringLiteral(" update erp_fin.pagamento_eletronico set situacao = 'E'"));
    q.SQL.Add(QStringLiteral("  where sequencial_pagamento = :SEQUENCIAL_PAGAMENTO"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->SetAsLargeInt(lote);
    q.ExecSQL();
    transacao.Commit();
    bankfiles::interacao().mensagem(bankfiles::TipoMensagem::Informacao,
                                    QStringLiteral("Arquivo ") + caminho + QStringLiteral(" gerado !"));
}
