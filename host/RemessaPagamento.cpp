#include "RemessaPagamento.h"

#include "CheckCGC.h"
#include "CheckCPF.h"
#include "Exceptions.h"
#include "Strings.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "remessa/U_RemessaPagamento.h"

namespace {

class DialogoLinhaComando : public TOpenDialogRemessa {
public:
    explicit DialogoLinhaComando(const QString &resposta) : m_resposta(resposta) {}
    bool Execute() override
    {
        if (m_resposta.isEmpty() || m_usado)
            return false;
        m_usado = true;
        FileName = m_resposta;
        return true;
    }

private:
    QString m_resposta;
    bool m_usado = false;
};

// Items of a batch: payable-title items ("D") and account transfers ("T").
const char *const kSqlItens = R"SQL(select 'D' as tipo, i.sequencial_item_pagamento, i.sequencial_titulo_pagar, t.codigo_fornecedor,
       f.cgc as cgc_fornecedor, f.cpf as cpf_fornecedor, f.tipo_pessoa, f.razao_social as razao_social_fornecedor,
       f.endereco as endereco_fornecedor, f.bairro as bairro_fornecedor, f.cidade as cidade_fornecedor,
       f.cep as cep_fornecedor, f.uf as uf_fornecedor, f.fone as fone_fornecedor,
       t.numero_titulo, m.nosso_numero as numero_titulo_banco, t.origem, t.data_emissao, t.data_vencimento,
       t.data_vencimento as data_vencimento_sem_formato,
       coalesce(t.data_vencimento_original, t.data_vencimento) as data_vencimento_original,
       t.data_desconto, t.data_desconto as data_desconto1,
       m.data_vencimento_boleto, p.data_pagamento as data_pagamento_boleto,
       p.data_pagamento as data_pagamento_sem_formato,
       m.modalidade_pagamento, m.modalidade_pagamento as descricao_modalidade, m.tipo_documento, m.finalidade_doc,
       m.tipo_conta, m.tipo_conta as tipo_conta_titulo_pagar, m.codigo_banco_fornecedor,
       b.nome as nome_banco_fornecedor, m.codigo_ispb, m.codigo_agencia_fornecedor, m.digito_agencia_fornecedor,
       m.conta_corrente, m.digito_conta_corrente, m.codigo_compensacao,
       coalesce(nullif(trim(m.razao_social_favorecido), ''), f.razao_social) as razao_social_favorecido,
       case when fd.digitos is null then f.tipo_pessoa
            else coalesce(case length(fd.digitos) when 14 then 'J' when 11 then 'F' end, m.tipo_pessoa_favorecido,
                          f.tipo_pessoa) end as tipo_pessoa_favorecido,
       case when fd.digitos is null then coalesce(f.cgc, f.cpf) else m.cnpj_cpf_favorecido end as cnpj_favorecido,
       case when length(fd.digitos) = 11 then m.cnpj_cpf_favorecido when fd.digitos is null then f.cpf end as cpf_favorecido,
       coalesce(nullif(trim(m.razao_social_pagador), ''), e.razao_social) as razao_social_pagador,
       case when nullif(trim(m.razao_social_pagador), '') is null then 'J'
            else coalesce(m.tipo_pessoa_pagador, 'J') end as tipo_pessoa_pagador,
       case when nullif(trim(m.razao_social_pagador), '') is null then e.cnpj
            else m.cnpj_cpf_pagador end as cnpj_cpf_pagador,
       m.razao_social_sacador, m.tipo_pessoa_sacador, m.cnpj_cpf_sacador,
       m.campo_livre, m.carteira, m.nosso_numero, m.fator_vencimento, m.digito_codigo_barra,
       m.codigo_barra as codigo_barra_boleto, m.linha_digitavel as linha_digitavel_boleto, m.codigo_indice, m.moeda,
       m.valor_documento, i.valor_pagamento as valor_bruto,
       greatest(0, cast(:data_pagamento as date) - cast(t.data_vencimento as date)) * coalesce(t.valor_mora_diaria, 0) as valor_mora,
       greatest(0, cast(:data_pagamento as date) - cast(t.data_vencimento as date)) as dias_atraso,
       t.valor_mora_diaria as mora_diaria, coalesce(t.multa, 0) as multa, coalesce(t.desconto, 0) as desconto,
       coalesce(t.desconto_diario, 0) as desconto_diario, t.tipo_desconto, coalesce(t.abatimento, 0) as abatimento,
       coalesce(t.despesas, 0) as despesas, 0 as taxa_boleto, coalesce(m.valor_honorario, 0) as valor_honorario,
       coalesce(m.valor_outras_entidades, 0) as valor_outras_entidades,
       m.tipo_contribuinte, m.id_contribuinte, m.nome_contribuinte, m.codigo_receita_tributo,
       m.numero_referencia_tributo, m.exercicio, m.valor_receita_bruta_acumulada, m.pagamento_fgts,
       m.numero_lacre_conect_social, m.digito_lacre_conect_social,
       m.tipo_chave, m.chave_pix, m.pix_qrcode, m.informacao_pix, p.remessa_pix,
       m.codigo_rastreamento, m.comp_tipo_servico,
       m.unidade_federativa, m.codigo_municipio, m.placa, m.renavam, m.novo_renavam,
       m.id_fgts, m.inscricao_estadual as inscricao_estadual_tributo, m.codigo_divida_ativa,
       m.numero_parcela_notificacao, m.codigo_parametro_pag_inss, m.codigo_filial, m.finalidade_ted,
       m.indicativo_forma_pagamento, m.instrucao, m.hora_consulta_saldo, m.reconhecimento_divida,
       m.codigo_motivo_alegacao, t.observacao_pagfor
  from erp_fin.item_pagamento_eletronico i
  join erp_fin.pagamento_eletronico p on p.sequencial_pagamento = i.sequencial_pagamento
  join erp_fin.titulo_pagar t on t.sequencial_titulo_pagar = i.sequencial_titulo_pagar
  join erp_fin.titulo_pagar_modalidade m on m.id_titulo_pagar_modalidade = i.id_titulo_pagar_modalidade
  join erp_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor
  join erp_fis.empresa e on e.codigo_empresa = p.codigo_empresa
  left join erp_fin.banco b on b.codigo_banco::text = ltrim(m.codigo_banco_fornecedor, '0')
  -- the row's own favoured party counts when it carries a document
  cross join lateral (select nullif(regexp_replace(coalesce(m.cnpj_cpf_favorecido, ''), '[^0-9]', '', 'g'), '')
                      as digitos) fd
 where i.sequencial_pagamento = :sequencial_pagamento
union all
select 'T', x.id_item_pagamento_transf, 0, 0,
       e.cnpj, null, 'J', e.razao_social, e.endereco, e.bairro, e.cidade, e.cep, e.uf, null,
       null, null, null, p.data_pagamento, p.data_pagamento, p.data_pagamento, p.data_pagamento,
       null, null, null, p.data_pagamento, p.data_pagamento,
       x.modalidade_pagamento, x.modalidade_pagamento, null, x.finalidade_doc, x.tipo_conta, x.tipo_conta,
       lpad(c.codigo_banco::text, 3, '0'), b.nome, null, c.codigo_agencia, a.digito_agencia,
       c.numero_conta, c.digito, x.codigo_compensacao,
       coalesce(c.descricao, e.razao_social), 'J', e.cnpj, null,
       e.razao_social, 'J', e.cnpj, null, null, null,
       null, null, null, null, null, null, null, null, null,
       0, x.valor, 0, 0, 0, 0, 0, 0, null, 0, 0, 0, 0, 0,
       null, null, null, null, null, null, null, null, null, null,
       null, null, null, null, p.remessa_pix, null, x.comp_tipo_servico,
       null, null, null, null, null,
       null, null, null, null, null, null, null, null, null, null, null, null, null
  from erp_fin.item_pagamento_transferencia x
  join erp_fin.pagamento_eletronico p on p.sequencial_pagamento = x.sequencial_pagamento
  join erp_fis.empresa e on e.codigo_empresa = p.codigo_empresa
  join erp_fin.conta_corrente c on c.sequencial_conta_corrente = x.sequencial_conta_destino
  left join erp_fin.agencia a on a.codigo_banco = c.codigo_banco and a.codigo_agencia = c.codigo_agencia
  left join erp_fin.banco b on b.codigo_banco = c.codigo_banco
 where x.sequencial_pagamento = :sequencial_pagamento
)SQL";

// The batch number as the second key of the lock (its hash only for a number beyond 32 bits).
const char *const kChaveLote =
    "case when cast(:LOTE as bigint) between -2147483648 and 2147483647 then cast(:LOTE as int) else hashint8(:LOTE) end";

// The run's hold on a batch: a session-level advisory lock keyed by the batch table and the
// batch number (released when the run ends, or by the server when the session ends), taken only
// while the batch is still approved.
class ReservaLote {
public:
    explicit ReservaLote(qint64 lote) : m_lote(lote)
    {
        TQuery q;
        q.SQL.Add(QStringLiteral("/*PRG# 7863*/ select pg_try_advisory_lock('erp_fin.pagamento_eletronico'::regclass::oid::int,"
                                 " %1) as livre").arg(kChaveLote));
        q.ParamByName(QStringLiteral("LOTE"))->SetAsLargeInt(lote);
        q.Open();
        if (!q.FieldByName(QStringLiteral("livre"))->AsBoolean())
            throw Exception(QStringLiteral("O pagamento eletrônico %1 está sendo enviado em outra sessão. Aguarde o fim "
                                           "daquele envio; este não foi feito.")
                                .arg(lote));
        m_reservado = true;
        q.Close();
        q.SQL.Clear();
        q.SQL.Add(QStringLiteral("/*PRG# 7863*/ select count(*) as qtde from erp_fin.pagamento_eletronico"
                                 " where sequencial_pagamento = :LOTE and situacao = 'A'"));
        q.ParamByName(QStringLiteral("LOTE"))->SetAsLargeInt(lote);
        q.Open();
        if (q.FieldByName(QStringLiteral("qtde"))->AsInteger() != 1) {
            libera();
            throw Exception(QStringLiteral("Pagamento eletrônico %1 não encontrado ou não aprovado.").arg(lote));
        }
    }
    ~ReservaLote() { libera(); }

private:
    void libera() noexcept
    {
        if (!m_reservado)
            return;
        m_reservado = false;
        try {
            TQuery q;
            q.SQL.Add(QStringLiteral("/*PRG# 7863*/ select pg_advisory_unlock('erp_fin.pagamento_eletronico'::regclass::oid::int,"
                                     " %1) as livre").arg(kChaveLote));
            q.ParamByName(QStringLiteral("LOTE"))->SetAsLargeInt(m_lote);
            q.Open();
        } catch (...) {
            // A lost connection took the lock with it.
        }
    }
    qint64 m_lote;
    bool m_reservado = false;
};

}  // namespace

QString SqlArquivoRemessaPagamento()
{
    // The totals over the batch, then the outer alias V on which the writers filter.
    return QStringLiteral("/*PRG# 7863*/ select * from (select W.*, sum(W.valor_bruto) over () as valor_total,\n"
                          "       count(*) over () as qtd_pagamentos from (\n") +
           QString::fromUtf8(kSqlItens) + QStringLiteral(") W) V\n");
}

QString EnviaRemessaPagamento(qint64 sequencialPagamento, const QString &arquivoSaida,
                              const ResolveExportBanco &resolve)
{
    DialogoLinhaComando dialogo(arquivoSaida);
    return EnviaRemessaPagamento(sequencialPagamento, dialogo, resolve);
}

QString EnviaRemessaPagamento(qint64 sequencialPagamento, TOpenDialogRemessa &dialogo,
                              const ResolveExportBanco &resolve)
{
    TQuery qPagamento, qParametro, qArquivo, qRemessa, qLote;
    qPagamento.SQL.Add(QStringLiteral("/*PRG# 7863*/ select v.*, to_char(v.data_pagamento, 'YYYYMMDD') as data_pagamento_arquivo"));
    qPagamento.SQL.Add(QStringLiteral("  from erp_fin.v_pagamento_eletronico v where v.sequencial_pagamento = :SEQ and v.situacao = 'A'"));
    qPagamento.ParamByName(QStringLiteral("SEQ"))->SetAsLargeInt(sequencialPagamento);
    qPagamento.Open();
    if (qPagamento.IsEmpty())
        throw Exception(QStringLiteral("Pagamento eletrônico %1 não encontrado ou não aprovado.").arg(sequencialPagamento));

    qParametro.SQL.SetText(QStringLiteral(
        "/*PRG# 7863*/ select pp.diretorio_arquivo_remessa, pp.identificacao_empresa, pp.codigo_convenio_pagamento,\n"
        "       case when length(e.cnpj) = 11 then '01' else '02' end as tipo_inscricao_empresa, e.cnpj as cnpj_empresa,\n"
        "       e.razao_social as razao_social_empresa, b.codigo_banco, b.nome as banco, c.codigo_agencia, a.digito_agencia,\n"
        "       c.numero_conta, c.digito as digito_conta, e.endereco, e.cidade, substr(erp_so_digitos, 1, 5) as cep,\n"
        "       substr(erp_so_digitos, 6, 3) as complemento_cep, e.uf, b.versao_leiaute_arquivo_pagfor,\n"
        "       b.densidade_gravacao_pagfor, pp.conta_complementar\n"
        "  from erp_fin.parametro_pagamento_eletronico pp\n"
        "  join erp_fin.conta_corrente c on c.sequencial_conta_corrente = pp.sequencial_conta_corrente\n"
        "  join erp_fin.banco b on b.codigo_banco = c.codigo_banco\n"
        "  left join erp_fin.agencia a on a.codigo_banco = c.codigo_banco and a.codigo_agencia = c.codigo_agencia\n"
        "  join erp_fis.empresa e on e.codigo_empresa = coalesce(c.codigo_empresa, :EMPRESA)\n"
        "  cross join lateral (select regexp_replace(coalesce(e.cep, ''), '[^0-9]', '', 'g') as erp_so_digitos) d\n"
        " where pp.sequencial_conta_corrente = :CONTA"));
    qParametro.ParamByName(QStringLiteral("CONTA"))
        ->SetAsLargeInt(qPagamento.FieldByName(QStringLiteral("sequencial_conta_corrente"))->AsLargeInt());
    qParametro.ParamByName(QStringLiteral("EMPRESA"))
        ->SetAsLargeInt(qPagamento.FieldByName(QStringLiteral("codigo_empresa"))->AsLargeInt());
    qParametro.Open();

    qRemessa.SQL.SetText(QStringLiteral(
        "/*PRG# 7863*/ select coalesce(max(to_number(substr(nome_arquivo, length(nome_arquivo) - 1, 2), '99')) + 1, 0) as remessa\n"
        "  from erp_fin.pagamento_eletronico where nome_arquivo is not null and trunc(data_pagamento) = trunc(:data)\n"
        // A name chosen in the file dialog ("outro") has no number: only names ending in two digits count.
        "   and substr(nome_arquivo, length(nome_arquivo) - 1, 2) ~ '^[0-9]{2}$'"));
    qLote.SQL.SetText(QStringLiteral(
        "/*PRG# 7863*/ select finalidade_doc, modalidade_pagamento,\n"
        "       row_number() over (order by finalidade_doc, modalidade_pagamento) as numero_lote,\n"
        "       count(*) over () as qtde_lotes\n"
        "  from (select distinct m.finalidade_doc, m.modalidade_pagamento\n"
        "          from erp_fin.item_pagamento_eletronico i\n"
        "          join erp_fin.titulo_pagar_modalidade m on m.id_titulo_pagar_modalidade = i.id_titulo_pagar_modalidade\n"
        "         where i.sequencial_pagamento = :sequencial_pagamento and m.finalidade_doc is not null\n"
        "        union\n"
        "        select x.finalidade_doc, x.modalidade_pagamento from erp_fin.item_pagamento_transferencia x\n"
        "         where x.sequencial_pagamento = :sequencial_pagamento and x.finalidade_doc is not null) l\n"
        " order by finalidade_doc, modalidade_pagamento"));

    TQuery qBanco;
    qBanco.SQL.Add(QStringLiteral("/*PRG# 7863*/ select trim(remessa_pagamento_eletronico) as export from erp_fin.banco where codigo_banco = :BANCO"));
    qBanco.ParamByName(QStringLiteral("BANCO"))->SetAsLargeInt(qPagamento.FieldByName(QStringLiteral("codigo_banco"))->AsLargeInt());
    qBanco.Open();
    const QString nome = qBanco.IsEmpty() ? QString() : qBanco.FieldByName(QStringLiteral("export"))->AsString();
    using Export = void (*)(ParametrosRemessaPagamento *, void *);
    auto funcao = reinterpret_cast<Export>(nome.isEmpty() ? nullptr : resolve(nome));
    if (!funcao)
        throw Exception(QStringLiteral("O banco %1 não tem a exportação de remessa \"%2\".")
                            .arg(qPagamento.FieldByName(QStringLiteral("codigo_banco"))->AsString(), nome));

    // The batch belongs to this run until it ends: a second run of it, in any session, is
    // refused here instead of writing a second file of the same payments.
    ReservaLote reserva(sequencialPagamento);

    TCheckCGC cgc;
    TCheckCPF cpf;
    ParametrosRemessaPagamento p;
    p.Q_Pagamento = &qPagamento;
    p.Q_Parametro = &qParametro;
    p.SqlArquivo = SqlArquivoRemessaPagamento();
    p.Q_Arquivo = &qArquivo;
    p.Q_Remessa = &qRemessa;
    p.Q_Lote = &qLote;
    p.OpenDialog1 = &dialogo;
    p.CheckCGC1 = &cgc;
    p.CheckCPF1 = &cpf;
    funcao(&p, nullptr);
    return nome;
}

#include <QSqlDatabase>
#include <QTextStream>
#include <dlfcn.h>

#include "TDatabase.h"

void *ResolveExportCarregado(const QString &caminhoBiblioteca, const QString &nome)
{
    void *handle = dlopen(caminhoBiblioteca.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    void *simbolo = dlsym(handle, nome.toLatin1().constData());
    dlclose(handle);  // drops the reference RTLD_NOLOAD took; the host's own stays
    return simbolo;
}

int ExecutaRemessaLinhaComando(const QString &caminhoBiblioteca, const QSqlDatabase &conexao, qint64 lote,
                               const QString &saida)
{
    QTextStream err(stderr);
    TDatabase base(QStringLiteral("Data_Base"));
    try {
        base.Attach(conexao);
        QString nome;
        try {
            nome = EnviaRemessaPagamento(lote, saida, [&](const QString &n) {
                return ResolveExportCarregado(caminhoBiblioteca, n);
            });
        } catch (const EAbort &) {
            // stopped after its own message
        }
        // Success is a batch marked sent, whatever the writer said before.
        TQuery q;
        q.SQL.Add(QStringLiteral("/*PRG# 7863*/ select situacao from erp_fin.pagamento_eletronico where sequencial_pagamento = :LOTE"));
        q.ParamByName(QStringLiteral("LOTE"))->SetAsLargeInt(lote);
        q.Open();
        if (nome.isEmpty() || q.IsEmpty() || q.FieldByName(QStringLiteral("situacao"))->AsString() != QLatin1String("E")) {
            err << QStringLiteral("Pagamento eletrônico %1 não enviado.").arg(lote) << Qt::endl;
            return 1;
        }
        err << nome << ": concluído" << Qt::endl;
        return 0;
    } catch (const Exception &e) {
        err << e.Message() << Qt::endl;
        return 1;
    } catch (const std::exception &e) {
        err << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }
}
