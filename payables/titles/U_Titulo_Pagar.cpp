#include "U_Titulo_Pagar.h"

#include "U_Listagem.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_Titulo_Pagar_Detalhe.h"
#include "U_Titulo_Pagar_Recibo.h"
#include "ReciboPagamento.h"
#include "ContextoNotaEntrada.h"
#include "U_Relatorio_Default.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QMap>

#include <algorithm>
#include <cmath>

QPointer<TF_Titulo_Pagar> F_Titulo_Pagar;

namespace {

// The search fields of the screen, in the order of the blocks CRITERIO-00 … CRITERIO-10, with
// the parameter each binds and how.
enum class TipoPesquisa { Texto, Numero, Data };
struct CampoPesquisa {
    const char *item;
    const char *parametro;
    TipoPesquisa tipo;
};
const CampoPesquisa kCampos[] = {
    {"Numero_Titulo", "NUMERO_TITULO", TipoPesquisa::Texto},
    {"Sequencial_Titulo_Pagar", "CHAVE", TipoPesquisa::Numero},
    {"Codigo_Especie", "CODIGO_ESPECIE", TipoPesquisa::Texto},
    {"Numero_Titulo_Banco", "NUMERO_TITULO_BANCO", TipoPesquisa::Texto},
    {"Favorecido", "FAVORECIDO", TipoPesquisa::Texto},
    {"Nome_Fantasia_Fornecedor", "NOME_FANTASIA", TipoPesquisa::Texto},
    {"Data_Emissao", "DATA_EMISSAO", TipoPesquisa::Data},
    {"Data_Vencimento", "DATA_VENCIMENTO", TipoPesquisa::Data},
    {"Data_Baixa", "DATA_BAIXA", TipoPesquisa::Data},
    {"Valor", "VALOR", TipoPesquisa::Numero},
    {"Código Fornecedor", "CODIGO_FORNECEDOR", TipoPesquisa::Texto},
};
const QStringList kOperadoresTexto = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
const QStringList kOperadoresValor = {"=", "<", "<=", ">", ">=", "<>"};

QStringList TodosOsBlocos()
{
    QStringList b = {"CRITERIO-A", "CRITERIO-B", "CRITERIO-C", "CRITERIO-D", "CRITERIO-F", "CRITERIO-U",
                     "CRITERIO-U2", "CRITERIO-E", "CRITERIO-R"};
    for (int i = 0; i <= 10; ++i)
        b << QStringLiteral("CRITERIO-%1").arg(i, 2, 10, QChar('0'));
    return b;
}

}  // namespace

QString SqlTituloPagar()
{
    return QStringLiteral(R"(/*PRG #4044*/
SELECT t.sequencial_titulo_pagar, t.codigo_empresa, t.codigo_empresa_local, t.codigo_fornecedor, t.codigo_cliente,
  t.codigo_favorecido, t.id_conta_corrente_entidade, t.razao_social_favorecido, t.tipo_pessoa_favorecido,
  t.cnpj_cpf_favorecido, t.sequencial_especie_titulo, t.numero_titulo, t.numero_titulo_banco, t.documento, t.origem,
  t.data_emissao, t.data_vencimento_original, t.data_vencimento, t.data_desconto, t.data_baixa, t.valor_pago,
  t.usuario_baixa, t.codigo_tipo_baixa, t.valor, t.codigo_indice, t.multa, t.valor_mora_diaria AS mora_diaria,
  t.juros_multa, t.juros_mora, t.valor_juros, t.desconto, t.tipo_desconto, t.desconto_diario, t.abatimento,
  t.despesas, t.valor_carteira, t.taxa_boleto, t.valor_documento, t.data_fechamento_cambio,
  t.valor_fechamento_cambio, t.id_contrato_cambio, t.id_contrato, t.sequencial_nota_entrada, t.codigo_objeto_custo,
  t.codigo_empenho, t.codigo_banco, t.modalidade_pagamento, t.pedido_cheque, t.situacao_aprovacao, t.codigo_usuario,
  t.usuario_criacao, t.data_criacao, t.data_integracao, t.numero_recno_dataflex, t.sequencial_tributacao_entrada,
  t.observacao_pagfor, substr(t.observacao, 1, 255) AS observacao,
  e.codigo_especie, e.descricao AS descricao_especie_titulo,
  i.descricao AS descricao_indice, i.mascara, i.cifra,
  f.razao_social AS favorecido, f.nome_fantasia AS nome_fantasia_fornecedor,
  CASE WHEN t.codigo_cliente IS NOT NULL THEN NULL ELSE f.cgc END AS cgc_fornecedor,
  CASE WHEN t.codigo_cliente IS NOT NULL THEN c.razao_social ELSE f.razao_social END AS razao_social_fornecedor,
  CASE WHEN t.codigo_cliente IS NOT NULL THEN NULL ELSE f.tipo_pessoa END AS tipo_pessoa_fornecedor,
  coalesce(t.codigo_cliente, t.codigo_fornecedor) AS codigo_cliente_fornecedor,
  fav.razao_social AS razao_favorecido, emp.razao_social AS razao_social_empresa,
  coalesce(cce.cgc_favorecido, fav.cgc) AS cgc_favorecido,
  coalesce(cce.tipo_pessoa_favorecido, fav.tipo_pessoa) AS tipo_pessoa_favorecido_cce,
  cce.codigo_banco AS codigo_banco_favorecido_cce, cce.agencia AS agencia_favorecido_cce,
  cce.digito_agencia AS digito_agencia_cce, cce.conta AS conta_favorecido_cce,
  cce.digito_conta AS digito_conta_favorecido_cce,
  CASE WHEN cce.codigo_banco IS NOT NULL THEN cce.codigo_banco || '-' || coalesce(bf.nome, '') END AS banco_fav,
  CASE WHEN cce.agencia IS NOT NULL THEN cce.agencia || '-' || coalesce(cce.digito_agencia, '') END AS codigo_agencia_fav,
  CASE WHEN cce.conta IS NOT NULL THEN cce.conta || '-' || coalesce(cce.digito_conta, '') END AS conta_corrente_fav,
  loc.razao_social AS razao_social_local, b.nome AS nome_banco,
  CASE t.situacao_aprovacao WHEN 'N' THEN 'Pendente' WHEN 'V' THEN 'Vistado' WHEN 'A' THEN 'Aprovado'
       WHEN 'R' THEN 'Não Aprovado' END
    -- held by its invoice until a person confirms the imported document's authorisation
    || coalesce(' - retido: ' || (SELECT n.retencao_pagamento FROM erp_mat.nota_entrada n
                                   WHERE n.sequencial_nota_entrada = t.sequencial_nota_entrada), '') AS situacao,
  (SELECT n.retencao_pagamento FROM erp_mat.nota_entrada n
    WHERE n.sequencial_nota_entrada = t.sequencial_nota_entrada) AS retencao_pagamento,
  CASE t.tipo_desconto WHEN 'P' THEN '%' WHEN 'V' THEN '$' END AS desc_tipo_desconto,
  t.valor AS valor_total,
  v.atualizado AS valor_liquido,
  CASE WHEN v.estrangeira THEN round(va.aberto * coalesce(v.cotacao, 0), 2) ELSE v.atualizado END
    AS valor_atualizado,
  CASE WHEN v.estrangeira THEN va.aberto ELSE v.atualizado / nullif(v.cotacao, 0) END
    AS valor_atualizado_dolar,
  v.liquidado AS valor_liquido_dolar,
  va.aberto AS valor_aberto,
  v.cotacao AS cotacao_hoje,
  CASE WHEN t.origem = 'T' AND ccb.valor_cambio IS NOT NULL THEN ccb.valor_cambio ELSE v.cotacao END AS valor_cambio,
  CASE WHEN v.estrangeira
       THEN round(t.valor * coalesce(CASE WHEN t.origem = 'T' THEN ccb.valor_cambio END, v.cotacao, 0), 2)
       ELSE t.valor END AS valor_titulo,
  to_char(:HOJE::date, 'DD/MM/YYYY') || ' - ' || coalesce(to_char(v.cotacao, 'FM9990D000'), '') AS cotacao_dia,
  apv.usuario_visto, apv.data_visto, apv.usuario_aprovacao, apv.data_aprovacao,
  apv.existe_visto, apv.existe_aprovacao,
  CASE WHEN t.data_baixa IS NULL AND EXISTS (SELECT 1 FROM erp_fin.item_pagamento_eletronico ip
       WHERE ip.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND ip.retorno IS NULL) THEN 1 ELSE 0 END AS retorno,
  (SELECT count(*) FROM erp_fin.contrato_cambio cc WHERE cc.sequencial_titulo_pagar = t.sequencial_titulo_pagar)
    AS contrato_cambio,
  t.usuario_redirecionamento, t.data_redirecionamento,
  to_char(t.data_redirecionamento, 'DD/MM/YYYY HH24:MI:SS') AS data_hora_redirecionamento,
  pgm.descricao_modalidade_pagamento, pgt.codigo_banco_pagamento, pgt.codigo_agencia_pagamento,
  pgt.numero_conta_pagamento, pgt.documento_pagamento
FROM (SELECT t.sequencial_titulo_pagar
      FROM erp_fin.titulo_pagar t
      LEFT JOIN erp_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo
      LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
-- the companies of the session read once, and the local company tested as its own column, so that
-- the page is read down the key's index instead of sorting every title that passes
WHERE t.codigo_empresa = ANY (ARRAY(SELECT codigo_empresa FROM erp.empresas_permitidas))
  AND (t.codigo_empresa_local = ANY (ARRAY(SELECT codigo_empresa FROM erp.empresas_permitidas))
       OR (t.codigo_empresa_local IS NULL AND t.codigo_empresa = ANY (ARRAY(SELECT codigo_empresa FROM erp.empresas_permitidas))))
/*CRITERIO-A(I)*/ AND t.data_baixa IS NULL /*CRITERIO-A(F)*/
/*CRITERIO-B(I)*/ AND t.data_vencimento >= :HOJE::date /*CRITERIO-B(F)*/
/*CRITERIO-C(I)*/ AND t.data_vencimento < :HOJE::date /*CRITERIO-C(F)*/
/*CRITERIO-D(I)*/ AND t.data_baixa > DATE '1500-01-01' /*CRITERIO-D(F)*/
/*CRITERIO-F(I)*/ AND (t.data_vencimento >= :HOJE::date OR t.data_baixa > DATE '1500-01-01') /*CRITERIO-F(F)*/
/*CRITERIO-U(I)*/ AND upper(t.usuario_criacao) = :USUARIO /*CRITERIO-U(F)*/
/*CRITERIO-U2(I)*/ AND EXISTS (SELECT 1 FROM erp_fin.especie_titulo_usuario eu WHERE eu.id_especie_titulo = t.sequencial_especie_titulo AND eu.usuario = :USUARIO) /*CRITERIO-U2(F)*/
/*CRITERIO-E(I)*/ AND t.codigo_empresa = :EMPRESA /*CRITERIO-E(F)*/
/*CRITERIO-R(I)*/ AND t.data_baixa IS NULL AND EXISTS (SELECT 1 FROM erp_fin.item_pagamento_eletronico ip WHERE ip.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND ip.retorno IS NULL) /*CRITERIO-R(F)*/
/*CRITERIO-00(I)*/ AND t.numero_titulo = :NUMERO_TITULO /*CRITERIO-00(F)*/
/*CRITERIO-01(I)*/ AND t.sequencial_titulo_pagar = :CHAVE /*CRITERIO-01(F)*/
/*CRITERIO-02(I)*/ AND e.codigo_especie = :CODIGO_ESPECIE /*CRITERIO-02(F)*/
/*CRITERIO-03(I)*/ AND t.numero_titulo_banco = :NUMERO_TITULO_BANCO /*CRITERIO-03(F)*/
/*CRITERIO-04(I)*/ AND f.razao_social = :FAVORECIDO /*CRITERIO-04(F)*/
/*CRITERIO-05(I)*/ AND f.nome_fantasia = :NOME_FANTASIA /*CRITERIO-05(F)*/
/*CRITERIO-06(I)*/ AND t.data_emissao::date = :DATA_EMISSAO /*CRITERIO-06(F)*/
/*CRITERIO-07(I)*/ AND t.data_vencimento::date = :DATA_VENCIMENTO /*CRITERIO-07(F)*/
/*CRITERIO-08(I)*/ AND t.data_baixa::date = :DATA_BAIXA /*CRITERIO-08(F)*/
/*CRITERIO-09(I)*/ AND t.valor = :VALOR /*CRITERIO-09(F)*/
/*CRITERIO-10(I)*/ AND t.codigo_fornecedor::text = :CODIGO_FORNECEDOR /*CRITERIO-10(F)*/
      ORDER BY t.sequencial_titulo_pagar DESC
      LIMIT :LIMITE_LINHAS) pagina
JOIN erp_fin.titulo_pagar t ON t.sequencial_titulo_pagar = pagina.sequencial_titulo_pagar
LEFT JOIN erp_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo
LEFT JOIN erp_fin.indice i ON i.codigo_indice = t.codigo_indice
LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
LEFT JOIN erp_mat.fornecedor fav ON fav.codigo_fornecedor = nullif(t.codigo_favorecido, 0)
LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = t.codigo_cliente
LEFT JOIN erp_fis.empresa emp ON emp.codigo_empresa = t.codigo_empresa
LEFT JOIN erp_fis.empresa loc ON loc.codigo_empresa = t.codigo_empresa_local
LEFT JOIN erp_fin.banco b ON b.codigo_banco = t.codigo_banco
LEFT JOIN erp_fin.conta_corrente_entidade cce ON cce.id_conta_corrente_entidade = t.id_conta_corrente_entidade
LEFT JOIN erp_fin.banco bf ON bf.codigo_banco = cce.codigo_banco
LEFT JOIN LATERAL (SELECT moeda_nacional FROM erp.config_erp LIMIT 1) cfg ON true
-- the exchange contract of the title: the one it names, else its latest (one row per title)
LEFT JOIN LATERAL (
  SELECT cc.valor_cambio FROM erp_fin.contrato_cambio cc
   WHERE cc.id_contrato_cambio = t.id_contrato_cambio
      OR (t.id_contrato_cambio IS NULL AND cc.sequencial_titulo_pagar = t.sequencial_titulo_pagar)
   ORDER BY cc.id_contrato_cambio = t.id_contrato_cambio DESC NULLS LAST, cc.data_contrato DESC NULLS LAST,
            cc.id_contrato_cambio DESC
   LIMIT 1) ccb ON true
CROSS JOIN LATERAL (
  SELECT (SELECT a.usuario FROM erp_fin.titulo_pagar_aprovacao a WHERE a.sequencial_titulo_pagar = t.sequencial_titulo_pagar
            AND a.tipo = 'V' ORDER BY a.data DESC, a.id_titulo_pagar_aprovacao DESC LIMIT 1) AS usuario_visto,
         (SELECT to_char(a.data, 'DD/MM/YYYY HH24:MI:SS') FROM erp_fin.titulo_pagar_aprovacao a
           WHERE a.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND a.tipo = 'V'
           ORDER BY a.data DESC, a.id_titulo_pagar_aprovacao DESC LIMIT 1) AS data_visto,
         (SELECT a.usuario FROM erp_fin.titulo_pagar_aprovacao a WHERE a.sequencial_titulo_pagar = t.sequencial_titulo_pagar
            AND a.tipo = 'A' ORDER BY a.data DESC, a.id_titulo_pagar_aprovacao DESC LIMIT 1) AS usuario_aprovacao,
         (SELECT to_char(a.data, 'DD/MM/YYYY HH24:MI:SS') FROM erp_fin.titulo_pagar_aprovacao a
           WHERE a.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND a.tipo = 'A'
           ORDER BY a.data DESC, a.id_titulo_pagar_aprovacao DESC LIMIT 1) AS data_aprovacao,
         (SELECT count(*) FROM erp_fin.titulo_pagar_aprovacao a
           WHERE a.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND a.tipo = 'V') AS existe_visto,
         (SELECT count(*) FROM erp_fin.titulo_pagar_aprovacao a
           WHERE a.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND a.tipo = 'A') AS existe_aprovacao) apv
CROSS JOIN LATERAL (
  SELECT erp_fin.valor_liquido_titulo_pagar(t, :HOJE::date) AS atualizado,
         coalesce(CASE WHEN t.data_baixa::date <= :HOJE::date THEN coalesce(t.valor_pago, t.valor) END, 0) AS liquidado,
         coalesce(t.codigo_indice <> cfg.moeda_nacional, false) AS estrangeira,
         CASE WHEN t.codigo_indice <> cfg.moeda_nacional
              THEN erp_fin.valor_indice(t.codigo_indice, :HOJE::date) ELSE 1 END AS cotacao) v
-- What is still open, in the title's currency (a foreign title's reais are that at today's rate).
CROSS JOIN LATERAL erp_fin.valor_aberto_titulo_pagar(t, v.atualizado, :HOJE::date) va
-- How and from where the title was paid: the one modality, bank, agency, account and document of its
-- instructions and payments, or "DIVERSAS"/"DIVERSOS" when they differ (a missing value counts as 0)
CROSS JOIN LATERAL (
  SELECT CASE WHEN count(DISTINCT m.descricao_modalidade) > 1 THEN 'DIVERSAS' ELSE max(m.descricao_modalidade) END
           AS descricao_modalidade_pagamento
    FROM erp_fin.titulo_pagar_modalidade m WHERE m.sequencial_titulo_pagar = t.sequencial_titulo_pagar) pgm
CROSS JOIN LATERAL (
  SELECT CASE WHEN count(DISTINCT coalesce(p.banco, 0)) > 1 THEN 'DIVERSOS' ELSE max(p.banco)::text END
           AS codigo_banco_pagamento,
         CASE WHEN count(DISTINCT coalesce(p.agencia, '0')) > 1 THEN 'DIVERSAS' ELSE max(p.agencia) END
           AS codigo_agencia_pagamento,
         CASE WHEN count(DISTINCT coalesce(p.conta, '0')) > 1 THEN 'DIVERSAS' ELSE max(p.conta) END
           AS numero_conta_pagamento,
         CASE WHEN count(DISTINCT coalesce(p.documento, '0')) > 1 THEN 'DIVERSOS' ELSE max(p.documento) END
           AS documento_pagamento
    FROM (SELECT coalesce(ag.codigo_banco, cc.codigo_banco) AS banco,
                 coalesce(ag.codigo_agencia, cc.codigo_agencia) AS agencia, cc.numero_conta AS conta,
                 CASE WHEN mb.sequencial_movimento_bancario IS NOT NULL
                      THEN '(' || coalesce(mb.codigo_especie_movimento, '') || ') ' || coalesce(mb.documento, '') END
                   AS documento
            FROM erp_fin.pagamento_titulo pt
            LEFT JOIN erp_fin.movimento_bancario mb ON mb.sequencial_movimento_bancario = pt.sequencial_movimento_bancario
            LEFT JOIN erp_fin.conta_corrente cc ON cc.sequencial_conta_corrente = mb.sequencial_conta_corrente
            LEFT JOIN erp_fin.agencia ag ON ag.codigo_banco = cc.codigo_banco AND ag.codigo_agencia = cc.codigo_agencia
           WHERE pt.sequencial_titulo_pagar = t.sequencial_titulo_pagar) p) pgt
ORDER BY t.sequencial_titulo_pagar DESC)");
}

namespace {

const char *kInsere = R"(INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empenho, codigo_fornecedor,
  data_emissao, data_vencimento_original, data_vencimento, valor, numero_titulo, multa, valor_mora_diaria, desconto,
  data_desconto, sequencial_especie_titulo, origem, abatimento, despesas, codigo_empresa, codigo_indice,
  numero_titulo_banco, codigo_objeto_custo, codigo_banco, desconto_diario, juros_multa, juros_mora, codigo_usuario,
  id_contrato, valor_juros, observacao, usuario_criacao, codigo_empresa_local, modalidade_pagamento,
  razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, valor_documento, valor_carteira, documento,
  taxa_boleto, tipo_desconto, sequencial_nota_entrada, data_fechamento_cambio, valor_fechamento_cambio,
  sequencial_tributacao_entrada, codigo_favorecido, observacao_pagfor, id_conta_corrente_entidade,
  id_contrato_cambio, codigo_cliente, situacao_aprovacao)
VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_EMPENHO, :CODIGO_FORNECEDOR,
  date_trunc('day', :DATA_EMISSAO::timestamp), date_trunc('day', :DATA_VENCIMENTO_ORIGINAL::timestamp),
  date_trunc('day', :DATA_VENCIMENTO::timestamp), :VALOR, :NUMERO_TITULO, coalesce(:MULTA, 0),
  coalesce(:MORA_DIARIA, 0), :DESCONTO, date_trunc('day', :DATA_DESCONTO::timestamp), :SEQUENCIAL_ESPECIE_TITULO,
  :ORIGEM, coalesce(:ABATIMENTO, 0), coalesce(:DESPESAS, 0), :CODIGO_EMPRESA, :CODIGO_INDICE,
  coalesce(:NUMERO_TITULO_BANCO, '.'), :CODIGO_OBJETO_CUSTO, :CODIGO_BANCO, coalesce(:DESCONTO_DIARIO, 0),
  coalesce(:JUROS_MULTA, 0), coalesce(:JUROS_MORA, 0), :CODIGO_USUARIO, :ID_CONTRATO, coalesce(:VALOR_JUROS, 0),
  :OBSERVACAO, :USUARIO_CRIACAO, :CODIGO_EMPRESA_LOCAL, :MODALIDADE_PAGAMENTO, :RAZAO_SOCIAL_FAVORECIDO,
  :TIPO_PESSOA_FAVORECIDO, :CNPJ_CPF_FAVORECIDO, coalesce(:VALOR_DOCUMENTO, 0), :VALOR_CARTEIRA, :DOCUMENTO,
  :TAXA_BOLETO, :TIPO_DESCONTO, :SEQUENCIAL_NOTA_ENTRADA, date_trunc('day', :DATA_FECHAMENTO_CAMBIO::timestamp),
  :VALOR_FECHAMENTO_CAMBIO, :SEQUENCIAL_TRIBUTACAO_ENTRADA, :CODIGO_FAVORECIDO, :OBSERVACAO_PAGFOR,
  :ID_CONTA_CORRENTE_ENTIDADE, :ID_CONTRATO_CAMBIO, :CODIGO_CLIENTE, 'N'))";

const char *kAltera = R"(UPDATE erp_fin.titulo_pagar SET codigo_empenho = :CODIGO_EMPENHO,
  codigo_fornecedor = :CODIGO_FORNECEDOR, data_emissao = date_trunc('day', :DATA_EMISSAO::timestamp),
  data_vencimento_original = date_trunc('day', :DATA_VENCIMENTO_ORIGINAL::timestamp),
  data_vencimento = date_trunc('day', :DATA_VENCIMENTO::timestamp), valor = :VALOR, numero_titulo = :NUMERO_TITULO,
  multa = coalesce(:MULTA, 0), valor_mora_diaria = coalesce(:MORA_DIARIA, 0), desconto = :DESCONTO,
  data_desconto = date_trunc('day', :DATA_DESCONTO::timestamp), sequencial_especie_titulo = :SEQUENCIAL_ESPECIE_TITULO,
  origem = :ORIGEM, abatimento = coalesce(:ABATIMENTO, 0), despesas = coalesce(:DESPESAS, 0),
  codigo_empresa = :CODIGO_EMPRESA, codigo_indice = :CODIGO_INDICE,
  numero_titulo_banco = coalesce(:NUMERO_TITULO_BANCO, '.'), codigo_objeto_custo = :CODIGO_OBJETO_CUSTO,
  codigo_banco = :CODIGO_BANCO, desconto_diario = coalesce(:DESCONTO_DIARIO, 0),
  juros_multa = coalesce(:JUROS_MULTA, 0), juros_mora = coalesce(:JUROS_MORA, 0), id_contrato = :ID_CONTRATO,
  valor_juros = coalesce(:VALOR_JUROS, 0), observacao = :OBSERVACAO, codigo_empresa_local = :CODIGO_EMPRESA_LOCAL,
  modalidade_pagamento = :MODALIDADE_PAGAMENTO, razao_social_favorecido = :RAZAO_SOCIAL_FAVORECIDO,
  tipo_pessoa_favorecido = :TIPO_PESSOA_FAVORECIDO, cnpj_cpf_favorecido = :CNPJ_CPF_FAVORECIDO,
  valor_documento = :VALOR_DOCUMENTO, valor_carteira = :VALOR_CARTEIRA, documento = :DOCUMENTO,
  taxa_boleto = :TAXA_BOLETO, tipo_desconto = :TIPO_DESCONTO,
  data_fechamento_cambio = date_trunc('day', :DATA_FECHAMENTO_CAMBIO::timestamp),
  valor_fechamento_cambio = coalesce(:VALOR_FECHAMENTO_CAMBIO, 0),
  sequencial_tributacao_entrada = :SEQUENCIAL_TRIBUTACAO_ENTRADA, codigo_favorecido = :CODIGO_FAVORECIDO,
  observacao_pagfor = :OBSERVACAO_PAGFOR, id_conta_corrente_entidade = :ID_CONTA_CORRENTE_ENTIDADE,
  id_contrato_cambio = :ID_CONTRATO_CAMBIO
WHERE sequencial_titulo_pagar = :OLD_SEQUENCIAL_TITULO_PAGAR)";

const char *kExclui = "DELETE FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = :OLD_SEQUENCIAL_TITULO_PAGAR";

QVariant Primeiro(const QString &sql, const QList<std::pair<QString, QVariant>> &params = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : params)
        q.ParamByName(nome)->SetAsVariant(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields[0]->AsVariant();
}

// The first column of the first row as an exact amount (0 when none or null).
Currency PrimeiroValor(const QString &sql, const QList<std::pair<QString, QVariant>> &params = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : params)
        q.ParamByName(nome)->SetAsVariant(valor);
    q.Open();
    return q.IsEmpty() ? Currency() : q.Fields[0]->AsCurrency();
}

// Whether the title has cost-distribution lines (stored, or held by the editor's dialog).
bool TemDistribuicaoCusto(qint64 titulo)
{
    return !Primeiro(QStringLiteral("SELECT 1 FROM erp_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = :T LIMIT 1"),
                     {{"T", titulo}}).isNull();
}

QDate HojeServidor()
{
    return DateTimeToQDate(DataHoraServidor());
}

[[noreturn]] void Recusa(const QString &texto, TMsgDlgType tipo = mtError)
{
    MessageDlg(texto, tipo, {mbOK});
    Abort();
}

}  // namespace

TF_Titulo_Pagar::TF_Titulo_Pagar(QObject *AOwner) : TF_EntryGrid2(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Pagar"));
    SetCaption(QStringLiteral("Título a Pagar"));

    Q_TituloPagar.SetName(QStringLiteral("Q_TituloPagar"));
    Q_TituloPagar.SQL.SetText(SqlTituloPagar());
    HabilitaCriteriosSQL(&Q_TituloPagar, TodosOsBlocos(), false);
    Q_TituloPagar.SetCachedUpdates(true);
    UpdateTituloPagar.InsertSQL.SetText(QString::fromUtf8(kInsere));
    UpdateTituloPagar.ModifySQL.SetText(QString::fromUtf8(kAltera));
    UpdateTituloPagar.DeleteSQL.SetText(QString::fromUtf8(kExclui));
    Q_TituloPagar.SetUpdateObject(&UpdateTituloPagar);
    DS_TituloPagar.SetDataSet(&Q_TituloPagar);
    Q_TituloPagar.OnNewRecord = [this](TDataSet *d) { Q_TituloPagarNewRecord(d); };
    Q_TituloPagar.BeforePost = [this](TDataSet *d) { Q_TituloPagarBeforePost(d); };
    Q_TituloPagar.BeforeDelete = [this](TDataSet *d) { Q_TituloPagarBeforeDelete(d); };
    Q_TituloPagar.AfterEdit = [this](TDataSet *d) { Q_TituloPagarAfterEdit(d); };
    sql_titulo_pagar = Q_TituloPagar.SQL.Text();

    Q_Empresa.SQL.SetText(QStringLiteral(
        "SELECT 0 AS codigo_empresa, '<Todas>' AS razao_social UNION ALL "
        "SELECT e.codigo_empresa, '(' || erp.codigo_empresa_texto(e.codigo_empresa) || ') ' || e.razao_social FROM erp_fis.empresa e "
        "WHERE e.codigo_empresa IN (SELECT codigo_empresa FROM erp.empresas_permitidas) ORDER BY 2"));
    DS_Empresa.SetDataSet(&Q_Empresa);

    auto *filtros = new QHBoxLayout;
    CB_Empresa = new TDBLookupComboBox(this, QStringLiteral("CB_Empresa"));
    CB_Empresa->SetListSource(&DS_Empresa);
    CB_Empresa->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    CB_Empresa->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    CB_Abertos = new TCheckBox(this, QStringLiteral("CB_Abertos"));
    CB_Abertos->SetCaption(QStringLiteral("Abertos"));
    CB_Abertos->SetChecked(true);
    CB_Liquidados = new TCheckBox(this, QStringLiteral("CB_Liquidados"));
    CB_Liquidados->SetCaption(QStringLiteral("Liquidados"));
    CB_Vencidos = new TCheckBox(this, QStringLiteral("CB_Vencidos"));
    CB_Vencidos->SetCaption(QStringLiteral("Vencidos"));
    CB_PagFor = new TCheckBox(this, QStringLiteral("CB_PagFor"));
    CB_PagFor->SetCaption(QStringLiteral("PagFor"));
    CB_Campo = new TComboBox(this, QStringLiteral("CB_Campo"));
    for (const CampoPesquisa &c : kCampos)
        CB_Campo->Items->Add(QString::fromUtf8(c.item));
    CB_Operador = new TComboBox(this, QStringLiteral("CB_Operador"));
    E_Pesquisa = new TEdit(this, QStringLiteral("E_Pesquisa"));
    RG_Caixa = new TRadioGroup(this, QStringLiteral("RG_Caixa"));
    RG_Caixa->Items->Add(QStringLiteral("&Maiúsculas"));
    RG_Caixa->Items->Add(QStringLiteral("Mi&núsculas"));
    RG_Caixa->Items->Add(QStringLiteral("&Idêntico"));
    RG_Caixa->SetItemIndex(0);
    B_Pesquisa = new TSpeedButton(this, QStringLiteral("B_Pesquisa"));
    B_Pesquisa->SetCaption(QStringLiteral("Pesquisa"));
    B_Mais = new TSpeedButton(this, QStringLiteral("B_Mais"));
    B_Mais->SetCaption(QStringLiteral("Mais títulos"));
    B_Mais->SetHint(QStringLiteral("Mostra mais títulos além dos primeiros listados"));
    B_Recibo = new TSpeedButton(this, QStringLiteral("B_Recibo"));
    B_Recibo->SetCaption(QStringLiteral("&Recibo"));
    B_Recibo->SetHint(QStringLiteral("Imprime o recibo de pagamento"));
    // The company and the situations on one row, the search on the next: on one row the search
    // box was squeezed to a few pixels on a 1366-pixel screen.
    for (QWidget *w : std::initializer_list<QWidget *>{CB_Empresa, CB_Abertos, CB_Liquidados, CB_Vencidos, CB_PagFor, B_Mais,
                                                      B_Recibo})
        filtros->addWidget(w);
    filtros->addStretch(1);
    auto *pesquisa = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{CB_Campo, CB_Operador, E_Pesquisa, RG_Caixa, B_Pesquisa})
        pesquisa->addWidget(w, w == E_Pesquisa ? 1 : 0);
    E_Pesquisa->setMinimumWidth(240);
    ClientLayout()->addLayout(filtros);
    ClientLayout()->addLayout(pesquisa);

    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(&DS_TituloPagar);
    DBGrid1->SetReadOnly(true);
    const std::pair<const char *, const char *> colunas[] = {
        {"CODIGO_EMPRESA", "Empresa"}, {"SEQUENCIAL_TITULO_PAGAR", "Chave"}, {"CODIGO_ESPECIE", "Espécie"},
        {"NUMERO_TITULO", "Número"}, {"CODIGO_CLIENTE_FORNECEDOR", "Fornecedor"},
        {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido"}, {"DATA_VENCIMENTO", "Vencimento"}, {"CIFRA", "Moeda"},
        {"VALOR", "Valor"}, {"SITUACAO", "Situação"}, {"RETORNO", "PagFor"}, {"VALOR_ATUALIZADO", "Valor Atualizado"},
        {"VALOR_PAGO", "Valor Pago"}, {"NUMERO_TITULO_BANCO", "Nº Título Banco"},
        {"DATA_VENCIMENTO_ORIGINAL", "Vencto Original"}, {"DATA_BAIXA", "Liquidação"},
        {"CODIGO_TIPO_BAIXA", "Tipo Baixa"}, {"DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento"},
        {"CODIGO_BANCO_PAGAMENTO", "Banco Pagamento"}, {"CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento"},
        {"NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento"}, {"DOCUMENTO_PAGAMENTO", "Documento Pagamento"}};
    for (const auto &[campo, titulo] : colunas)
        DBGrid1->AddColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo));
    // Amounts as the session writes money, whichever way the list was opened.
    for (const char *campo : {"VALOR", "VALOR_ATUALIZADO", "VALOR_PAGO"})
        DBGrid1->ColumnByFieldName(QString::fromLatin1(campo))->DisplayFormat = QStringLiteral(",0.00");
    DBGrid1->OnGetCellColors = [this](TObject *, int row, TColumn *, TColor &, TColor &font) {
        if (!DBGrid1->ValueAt(row, QStringLiteral("DATA_BAIXA")).isNull())
            return;
        const QDate venc = DBGrid1->ValueAt(row, QStringLiteral("DATA_VENCIMENTO")).toDate();
        font = (venc.isValid() && venc < HojeServidor()) ? clRed : clBlue;
    };
    ClientLayout()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    B_Print->SetEnabled(true);

    B_Novo->OnClick = [this](TObject *s) { B_NovoClick(s); };
    B_Pesquisa->OnClick = [this](TObject *s) { B_PesquisaClick(s); };
    B_Recibo->OnClick = [this](TObject *) {
        if (Q_TituloPagar.IsEmpty())
            return;
        QList<qint64> titulos = TitulosMarcados;
        if (titulos.isEmpty())
            titulos << Q_TituloPagar.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsLargeInt();
        if (!F_Titulo_Pagar_DataPagamento)
            F_Titulo_Pagar_DataPagamento = CreateForm<TF_Titulo_Pagar_DataPagamento>(this);
        ImprimeReciboPagar(titulos, Q_TituloPagar.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsLargeInt(),
                           F_Titulo_Pagar_DataPagamento);
    };
    B_Mais->OnClick = [this](TObject *) {
        LimiteLinhas *= 4;
        Pesquisa();
    };
    CB_Campo->OnChange = [this](TObject *s) { CB_CampoChange(s); };
    CB_PagFor->OnClick = [this](TObject *) {
        if (CB_PagFor->Checked()) {
            CB_Abertos->SetChecked(true);
            CB_Vencidos->SetChecked(true);
            CB_Liquidados->SetChecked(false);
        }
    };
    CB_Liquidados->OnClick = [this](TObject *) {
        if (CB_Liquidados->Checked())
            CB_PagFor->SetChecked(false);
    };
    DBGrid1->OnDblClick = [this](TObject *s) { B_AlteraClick(s); };
    CB_Campo->SetItemIndex(0);
    CB_CampoChange(nullptr);

    F_Titulo_Pagar_Detalhe = CreateForm<TF_Titulo_Pagar_Detalhe>(this, this);
}

TF_Titulo_Pagar::~TF_Titulo_Pagar()
{
    DBGrid1->SetDataSource(nullptr);
    if (F_Titulo_Pagar_Detalhe)
        F_Titulo_Pagar_Detalhe->Free();
    if (F_Titulo_Pagar_DataPagamento)
        F_Titulo_Pagar_DataPagamento->Free();
}

void TF_Titulo_Pagar::FormCreate(TObject *Sender)
{
    TF_EntryGrid2::FormCreate(Sender);
    MainTable = &Q_TituloPagar;
    v_origem = QStringLiteral("O");
    Q_BloqueiaAlteracaoTitulo.SQL.SetText(QStringLiteral("SELECT 0 AS altera_titulo_pagar"));
}

void TF_Titulo_Pagar::FormShow(TObject *Sender)
{
    Q_Empresa.Close();
    Q_Empresa.Open();
    CB_Empresa->SetKeyValue(0);
    CB_Campo->SetItemIndex(0);
    CB_CampoChange(nullptr);
    B_Recibo->SetVisible(RetornaConfiguracao(QStringLiteral("recibo_titulo_pagar")).toInt() == 1);
    titulo = 0;
    utiliza_devolucao = 0;
    v_CadastroContrato = 0;
    v_origem = QStringLiteral("T");
    Pesquisa();
    TF_EntryGrid2::FormShow(Sender);
}

void TF_Titulo_Pagar::CB_CampoChange(TObject *)
{
    const int i = CB_Campo->ItemIndex();
    const bool valor = i >= 0 && kCampos[i].tipo != TipoPesquisa::Texto;
    CB_Operador->Items->Clear();
    for (const QString &o : valor ? kOperadoresValor : kOperadoresTexto)
        CB_Operador->Items->Add(o);
    CB_Operador->SetItemIndex(0);
}

void TF_Titulo_Pagar::AbreTitulo(qint64 empresa, qint64 chave)
{
    // Keys are positive: -1 selects by key and finds none, where 0 would mean the whole list.
    AbreTitulos(empresa, chave > 0 ? chave : -1, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
}

void TF_Titulo_Pagar::AbreTitulos(qint64 empresa, qint64 chave, const QString &aberto, const QString &liquidado,
                                  const QString &vencido, int retornoPagfor)
{
    Q_TituloPagar.Close();
    HabilitaCriteriosSQL(&Q_TituloPagar, TodosOsBlocos(), false);
    const QString usuario = UsuarioAtual().trimmed().toUpper();
    QStringList blocos = {"CRITERIO-U2"};
    const QVariant ve = Primeiro(QStringLiteral("SELECT coalesce(visualizar_titulo_pagar, 0) FROM erp_rh.funcionario "
                                                "WHERE username = :USUARIO LIMIT 1"),
                                 {{"USUARIO", usuario}});
    if (ve.isNull() || ve.toInt() == 0)
        blocos << "CRITERIO-U";
    if (empresa != 0)
        blocos << "CRITERIO-E";
    if (retornoPagfor == 1)
        blocos << "CRITERIO-R";
    if (chave != 0) {
        blocos << "CRITERIO-01";
    } else {
        const QString s = aberto + liquidado + vencido;
        if (s == "SNN")
            blocos << "CRITERIO-A" << "CRITERIO-B";
        else if (s == "SSN")
            blocos << "CRITERIO-F";
        else if (s == "SNS")
            blocos << "CRITERIO-A";
        else if (s == "NSN")
            blocos << "CRITERIO-D";
        else if (s == "NSS")
            blocos << "CRITERIO-C";
        else if (s == "NNS")
            blocos << "CRITERIO-A" << "CRITERIO-C";
    }
    HabilitaCriteriosSQL(&Q_TituloPagar, blocos, true);
    if (m_pesquisaCampo >= 0 && chave == 0)
        AplicaPesquisa();
    Q_TituloPagar.ParamByName("HOJE")->SetAsDate(DateOf(DataHoraServidor()));
    Q_TituloPagar.ParamByName("USUARIO")->SetAsString(usuario);
    Q_TituloPagar.ParamByName("LIMITE_LINHAS")->SetAsInteger(LimiteLinhas);
    if (empresa != 0)
        Q_TituloPagar.ParamByName("EMPRESA")->SetAsLargeInt(empresa);
    if (chave != 0)
        Q_TituloPagar.ParamByName("CHAVE")->SetAsLargeInt(chave);
    Q_TituloPagar.Open();
    for (const char *campo : {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO",
                              "DESCONTO", "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO",
                              "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_ATUALIZADO",
                              "VALOR_ATUALIZADO_DOLAR", "VALOR_TOTAL", "VALOR_LIQUIDO_DOLAR"})
        Q_TituloPagar.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",0.00"));
    for (const char *campo : {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        Q_TituloPagar.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",0.0000"));
}

void TF_Titulo_Pagar::Pesquisa()
{
    TWaitCursor espera;
    Q_TituloPagar.Close();
    Q_TituloPagar.SQL.SetText(sql_titulo_pagar);
    m_pesquisaCampo = -1;
    const int i = CB_Campo->ItemIndex();
    const QString texto = E_Pesquisa->Text().trimmed();
    if (!texto.isEmpty() && i >= 0) {
        m_pesquisaCampo = i;
        m_pesquisaOperador = CB_Operador->Text();
        m_pesquisaTexto = RG_Caixa->ItemIndex() == 0 ? texto.toUpper()
                          : RG_Caixa->ItemIndex() == 1 ? texto.toLower() : texto;
    }
    const qint64 empresa = CB_Empresa->KeyValue().toLongLong();
    AbreTitulos(empresa, 0, CB_Abertos->Checked() ? "S" : "N", CB_Liquidados->Checked() ? "S" : "N",
                CB_Vencidos->Checked() ? "S" : "N", CB_PagFor->Checked() ? 1 : 0);
    m_pesquisaCampo = -1;
}

void TF_Titulo_Pagar::AplicaPesquisa()
{
    const int i = m_pesquisaCampo;
    const QString bloco = QStringLiteral("CRITERIO-%1").arg(i, 2, 10, QChar('0'));
    const CampoPesquisa &campo = kCampos[i];
    const QString &operador = m_pesquisaOperador;
    // the operator comes from the fixed lists of the screen, never from typed text
    const QStringList permitidos = campo.tipo == TipoPesquisa::Texto ? kOperadoresTexto : kOperadoresValor;
    if (!permitidos.contains(operador))
        Abort();
    const bool like = operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado";
    HabilitaCriteriosSQL(&Q_TituloPagar, {bloco}, true);
    QStringList linhas = Q_TituloPagar.SQL.Text().split('\n');
    for (QString &l : linhas)
        if (l.contains(QStringLiteral("/*%1(I)*/").arg(bloco)))
            l.replace(QStringLiteral(" = :"), QStringLiteral(" %1 :").arg(like ? QStringLiteral("LIKE") : operador));
    Q_TituloPagar.SQL.SetText(linhas.join('\n'));
    TParam *p = Q_TituloPagar.ParamByName(QString::fromLatin1(campo.parametro));
    QString valor = m_pesquisaTexto;
    if (operador == "Contendo")
        valor = '%' + valor + '%';
    else if (operador == "Iniciado")
        valor += '%';
    else if (operador == "Finalizado")
        valor = '%' + valor;
    switch (campo.tipo) {
    case TipoPesquisa::Texto:
        p->SetAsString(valor);
        break;
    case TipoPesquisa::Numero:
        if (QString::fromLatin1(campo.parametro) == "CHAVE")
            p->SetAsLargeInt(valor.toLongLong());
        else
            p->SetAsBCD(valor);
        break;
    case TipoPesquisa::Data:
        p->SetAsDate(StrToDate(valor));
        break;
    }
}

void TF_Titulo_Pagar::Q_TituloPagarNewRecord(TDataSet *DataSet)
{
    auto F = [DataSet](const char *nome) { return DataSet->FieldByName(QString::fromLatin1(nome)); };
    F("SEQUENCIAL_TITULO_PAGAR")->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_fin.sq_titulo_pagar")));
    const qint64 sessao = EmpresaAtual().toLongLong();
    qint64 empresa = CB_Empresa->KeyValue().toLongLong();
    if (empresa == 0)
        empresa = sessao;
    F("CODIGO_EMPRESA")->SetAsLargeInt(empresa);
    F("RAZAO_SOCIAL_EMPRESA")->SetAsString(NomeDaEmpresa(empresa));
    const QVariant localParametro = Primeiro(QStringLiteral(
        "SELECT codigo_empresa_local_tit_pagar FROM erp_fin.parametros WHERE codigo_empresa = :E"), {{"E", sessao}});
    const qint64 local = localParametro.isNull() ? sessao : localParametro.toLongLong();
    F("CODIGO_EMPRESA_LOCAL")->SetAsLargeInt(local);
    F("RAZAO_SOCIAL_LOCAL")->SetAsString(NomeDaEmpresa(local));
    F("CODIGO_USUARIO")->SetAsLargeInt(CodigoUsuarioAtual());
    F("ORIGEM")->SetAsString(QStringLiteral("D"));
    F("USUARIO_CRIACAO")->SetAsString(UsuarioAtual());
    F("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("00"));
    for (const char *campo : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                              "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                              "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        F(campo)->SetAsInteger(0);
    F("TIPO_DESCONTO")->SetAsString(QStringLiteral("P"));
    F("DESC_TIPO_DESCONTO")->SetAsString(QStringLiteral("%"));
    F("SITUACAO_APROVACAO")->SetAsString(QStringLiteral("N"));
    // the species: DUP, else TIT, else any other granted to the user
    TQuery esp;
    esp.SQL.SetText(QStringLiteral(
        "SELECT e.sequencial_especie_titulo, e.codigo_especie, e.descricao FROM erp_fin.especie_titulo e "
        "JOIN erp_fin.especie_titulo_usuario eu ON eu.id_especie_titulo = e.sequencial_especie_titulo "
        "WHERE eu.usuario = :USUARIO ORDER BY CASE e.codigo_especie WHEN 'DUP' THEN 0 WHEN 'TIT' THEN 1 ELSE 2 END, "
        "e.codigo_especie LIMIT 1"));
    esp.ParamByName("USUARIO")->SetAsString(UsuarioAtual().trimmed().toUpper());
    esp.Open();
    F("SEQUENCIAL_ESPECIE_TITULO")->SetAsLargeInt(esp.IsEmpty() ? 0 : esp.Fields[0]->AsLargeInt());
    F("CODIGO_ESPECIE")->SetAsString(esp.IsEmpty() ? QString() : esp.Fields[1]->AsString());
    F("DESCRICAO_ESPECIE_TITULO")->SetAsString(esp.IsEmpty() ? QString() : esp.Fields[2]->AsString());
    // the currency of the company (the national one of the installation)
    const QVariant moeda = RetornaConfiguracao(QStringLiteral("moeda_nacional"));
    if (!moeda.isNull()) {
        F("CODIGO_INDICE")->SetAsLargeInt(moeda.toLongLong());
        F("DESCRICAO_INDICE")->SetAsString(
            Primeiro(QStringLiteral("SELECT descricao FROM erp_fin.indice WHERE codigo_indice = :I"), {{"I", moeda}}).toString());
        F("CIFRA")->SetAsString(
            Primeiro(QStringLiteral("SELECT cifra FROM erp_fin.indice WHERE codigo_indice = :I"), {{"I", moeda}}).toString());
    }
    // a title of the incoming invoice being entered
    if (const std::optional<NotaEntradaEmContexto> nota = NotaEntradaAtual()) {
        F("SEQUENCIAL_NOTA_ENTRADA")->SetAsLargeInt(nota->SequencialNotaEntrada);
        F("CODIGO_EMPRESA")->SetAsLargeInt(nota->CodigoEmpresa);
        if (nota->CodigoFornecedor.isNull())
            F("CODIGO_CLIENTE")->SetAsVariant(nota->CodigoCliente);
        else
            F("CODIGO_FORNECEDOR")->SetAsVariant(nota->CodigoFornecedor);
        F("ORIGEM")->SetAsString(QStringLiteral("M"));
        F("VALOR")->SetAsCurrency(nota->ValorTotal);
        F("NUMERO_TITULO")->SetAsString(QString::number(nota->NotaEntrada));
        F("NUMERO_TITULO_BANCO")->SetAsString(QString::number(nota->NotaEntrada));
        TQuery especie;
        especie.SQL.SetText(QStringLiteral(
            "SELECT e.sequencial_especie_titulo, e.codigo_especie, e.descricao FROM erp_fin.especie_titulo e "
            "WHERE e.sequencial_especie_titulo = coalesce("
            "  (SELECT c.sequencial_especie_titulo FROM erp_mat.categoria_nota_entrada c "
            "    WHERE c.sequencial_categoria_entrada = :CATEGORIA),"
            "  (SELECT p.sequencial_especie_default FROM erp_mat.parametro_materiais p WHERE p.codigo_empresa = :EMPRESA))"));
        especie.ParamByName("CATEGORIA")->SetAsVariant(nota->SequencialCategoriaEntrada);
        especie.ParamByName("EMPRESA")->SetAsLargeInt(nota->CodigoEmpresa);
        especie.Open();
        if (!especie.IsEmpty()) {
            F("SEQUENCIAL_ESPECIE_TITULO")->SetAsLargeInt(especie.Fields[0]->AsLargeInt());
            F("CODIGO_ESPECIE")->SetAsString(especie.Fields[1]->AsString());
            F("DESCRICAO_ESPECIE_TITULO")->SetAsString(especie.Fields[2]->AsString());
        }
        F("RAZAO_SOCIAL_FORNECEDOR")->SetAsString(
            Primeiro(QStringLiteral("SELECT razao_social FROM erp_mat.fornecedor WHERE codigo_fornecedor = :F"),
                     {{"F", F("CODIGO_FORNECEDOR")->AsLargeInt()}}).toString());
    }
    // the issue date is the server's (the same clock as every other business date)
    F("DATA_EMISSAO")->SetAsDateTime(DateOf(DataHoraServidor()));
}

void TF_Titulo_Pagar::Q_TituloPagarBeforePost(TDataSet *DataSet)
{
    auto F = [DataSet](const char *nome) { return DataSet->FieldByName(QString::fromLatin1(nome)); };
    auto foco = [this](const char *controle) {
        if (F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->isVisible())
            F_Titulo_Pagar_Detalhe->FocaCampo(QString::fromLatin1(controle));
    };
    if (F("MODALIDADE_PAGAMENTO")->AsString().isEmpty())
        F("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("00"));
    if (F("RAZAO_SOCIAL_FORNECEDOR")->AsString().isEmpty())
        Recusa(QStringLiteral("Fornecedor inexistente ou inativo!"));
    const QVariant especie = Primeiro(
        QStringLiteral("SELECT sequencial_especie_titulo FROM erp_fin.especie_titulo WHERE codigo_especie = :C"),
        {{"C", F("CODIGO_ESPECIE")->AsString()}});
    if (especie.isNull())
        F("SEQUENCIAL_ESPECIE_TITULO")->Clear();
    else
        F("SEQUENCIAL_ESPECIE_TITULO")->SetAsLargeInt(especie.toLongLong());
    // an amount that must hold its date: the first due date
    if (F("DATA_VENCIMENTO")->IsNull()) {
        foco("DBDate_Vencimento");
        Recusa(QStringLiteral("Atenção! Informe a data de vencimento! "), mtInformation);
    }
    if (F("VALOR")->IsNull() || F("VALOR")->AsCurrency() < Currency()) {
        foco("DBEdit_Valor");
        Recusa(QStringLiteral("Valor deve ser digitado !"));
    }
    // a title of academic origin names an enrolment of its own company
    if (F("ORIGEM")->AsString() == "C") {
        bool numero = false;
        const qint64 matricula = F("DOCUMENTO")->AsString().trimmed().toLongLong(&numero);
        if (!numero || Primeiro(QStringLiteral(
                           "SELECT 1 FROM erp_acad.matricula m JOIN erp_acad.serie s ON s.id_serie = m.id_serie "
                           "JOIN erp_acad.curso c ON c.id_curso = s.id_curso "
                           "WHERE m.id_matricula = :M AND c.codigo_empresa = :E"),
                       {{"M", matricula}, {"E", F("CODIGO_EMPRESA")->AsLargeInt()}}).isNull())
            Recusa(QStringLiteral("A matrícula informada não pertence a mesma empresa do título!"));
    }
    // the longest term from issue to due date of the local company, for titles with a cost distribution
    if (TemDistribuicaoCusto(F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt())) {
        const int dias = Primeiro(QStringLiteral(
            "SELECT dias_vencimento_futuro_pagar FROM erp_fin.parametros WHERE codigo_empresa = :E"),
            {{"E", F("CODIGO_EMPRESA_LOCAL")->IsNull() ? F("CODIGO_EMPRESA")->AsLargeInt()
                                                        : F("CODIGO_EMPRESA_LOCAL")->AsLargeInt()}}).toInt();
        if (dias > 0 && !F("DATA_EMISSAO")->IsNull() && !F("DATA_VENCIMENTO")->IsNull() &&
            DateTimeToQDate(F("DATA_EMISSAO")->AsDateTime()).daysTo(DateTimeToQDate(F("DATA_VENCIMENTO")->AsDateTime())) > dias)
            Recusa(QStringLiteral("Data vencimento maior que %1 dias!").arg(dias), mtInformation);
    }
    // the shortest term from issue to due date (company, or the title's commitments), unless released
    if (!F("DATA_EMISSAO")->IsNull() && !F("DATA_VENCIMENTO")->IsNull()) {
        const qint64 local = F("CODIGO_EMPRESA_LOCAL")->IsNull() ? F("CODIGO_EMPRESA")->AsLargeInt()
                                                                  : F("CODIGO_EMPRESA_LOCAL")->AsLargeInt();
        int minimo = Primeiro(QStringLiteral("SELECT coalesce(dias_minimo_vencimento, 0) FROM erp_fin.parametros "
                                             "WHERE codigo_empresa = :E"), {{"E", local}}).toInt();
        const QVariant porEmpenho = Primeiro(QStringLiteral(
            "SELECT min(e.dias_minimo_vencimento) FROM erp_fin.custo_titulo_pagar c "
            "JOIN erp_fin.parametros p ON p.codigo_empresa = :EMPRESA "
            "JOIN erp_fin.parametros_empenho e ON e.id_parametro = p.id_parametro AND e.codigo_empenho = c.codigo_empenho "
            "WHERE c.sequencial_titulo_pagar = :T"),
            {{"EMPRESA", F("CODIGO_EMPRESA")->AsLargeInt()}, {"T", F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt()}});
        if (!porEmpenho.isNull() && porEmpenho.toInt() >= 0)
            minimo = porEmpenho.toInt();
        const qint64 dias =
            DateTimeToQDate(F("DATA_EMISSAO")->AsDateTime()).daysTo(DateTimeToQDate(F("DATA_VENCIMENTO")->AsDateTime()));
        if (minimo > 0 && dias < minimo &&
            Primeiro(QStringLiteral("SELECT erp_fin.pkg_titulo_pagar__liberacaovencimentopagar(:E, :F, :N, :U, :V)"),
                     {{"E", F("CODIGO_EMPRESA")->AsLargeInt()}, {"F", F("CODIGO_FORNECEDOR")->AsLargeInt()},
                      {"N", F("NUMERO_TITULO")->AsString()}, {"U", UsuarioAtual().trimmed().toUpper()},
                      {"V", DateTimeToQDateTime(F("DATA_VENCIMENTO")->AsDateTime())}}).toInt() == 0) {
            foco("DBDate_VencimentoOriginal");
            Recusa(QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo), mtInformation);
        }
    }
    // supplier
    if (!F("CODIGO_FORNECEDOR")->IsNull()) {
        TQuery forn;
        forn.SQL.SetText(QStringLiteral("SELECT situacao, id_entidade FROM erp_mat.fornecedor WHERE codigo_fornecedor = :C"));
        forn.ParamByName("C")->SetAsLargeInt(F("CODIGO_FORNECEDOR")->AsLargeInt());
        forn.Open();
        if (!forn.IsEmpty()) {
            if (forn.Fields[0]->AsString() == "I")
                Recusa(QStringLiteral("ATENÇÃO: Este fornecedor está inativo !"));
            if (!forn.Fields[1]->IsNull() && EntidadeAtiva(forn.Fields[1]->AsLargeInt()) == 0)
                Recusa(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro "
                                      "de Entidades! "));
        }
    }
    // a contract title pays a supply, expense or cattle contract of its supplier (or of none)
    if (F("ORIGEM")->AsString() == "T" && F("CONTRATO_CAMBIO")->AsInteger() == 0 &&
        F("ID_CONTRATO_CAMBIO")->AsLargeInt() == 0) {
        if (F("ID_CONTRATO")->AsLargeInt() == 0)
            Recusa(QStringLiteral("É necessário informar o contrato !"), mtWarning);
        if (Primeiro(QStringLiteral(
                "SELECT 1 FROM erp_fin.contrato c JOIN erp_fin.tipo_contrato tc ON tc.id_tipo_contrato = c.id_tipo_contrato "
                "WHERE c.id_contrato = :C AND tc.tipo IN ('FO', 'DP', 'CG') "
                "AND (c.codigo_fornecedor IS NULL OR c.codigo_fornecedor = :F)"),
                {{"C", F("ID_CONTRATO")->AsLargeInt()}, {"F", F("CODIGO_FORNECEDOR")->AsLargeInt()}}).isNull())
            Recusa(QStringLiteral("Este contrato não pertence a este fornecedor !"), mtWarning);
    }
    // the rebate follows the numeric complements of the title's occurrences
    const Currency abatimento = PrimeiroValor(QStringLiteral(
        "SELECT coalesce(sum(CASE WHEN h.complemento ~ '^-?[0-9]+([.,][0-9]+)?$' "
        "  THEN replace(h.complemento, ',', '.')::numeric END), 0) FROM erp_fin.historico_ocorrencia h "
        "JOIN erp_fin.ocorrencia_pagar o ON o.id_ocorrencia_pagar = h.id_ocorrencia_pagar "
        "WHERE h.sequencial_titulo_pagar = :T AND o.tipo_complemento = 'N' AND o.campo_modificacao = 'A' "
        "AND o.tipo_modificacao = 'A' AND o.atualiza_titulo = 1"),
        {{"T", F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt()}});
    if (abatimento != Currency() && F("ABATIMENTO")->AsCurrency() != abatimento)
        F("ABATIMENTO")->SetAsCurrency(abatimento);
    // companies the user may work with
    auto permitida = [](qint64 empresa) {
        return !Primeiro(QStringLiteral("SELECT 1 FROM erp.empresas_permitidas WHERE codigo_empresa = :E"),
                         {{"E", empresa}}).isNull();
    };
    if (!permitida(F("CODIGO_EMPRESA")->AsLargeInt()))
        Recusa(QStringLiteral("Empresa não permitida para este usuário! "));
    if (!F("CODIGO_EMPRESA_LOCAL")->IsNull() && !permitida(F("CODIGO_EMPRESA_LOCAL")->AsLargeInt()))
        Recusa(QStringLiteral("Local de Cobrança não permitido para este usuário! "));
    if (F("DESCONTO")->AsCurrency() != Currency() && F("DATA_DESCONTO")->IsNull()) {
        foco("DBDate_DataDesconto");
        Recusa(QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data Limite do "
                              "Desconto. Por favor, verifique!"));
    }
    const bool concedida = !Primeiro(QStringLiteral(
        "SELECT 1 FROM erp_fin.especie_titulo_usuario WHERE id_especie_titulo = :E AND usuario = :U"),
        {{"E", F("SEQUENCIAL_ESPECIE_TITULO")->AsLargeInt()}, {"U", UsuarioAtual().trimmed().toUpper()}}).isNull();
    if (!concedida) {
        foco("DBEdit_Especie");
        Recusa(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"));
    }
    F("TIPO_DESCONTO")->SetAsString(F("DESC_TIPO_DESCONTO")->AsString() == "%" ? QStringLiteral("P") : QStringLiteral("V"));
    // the favoured party can only change while the title is not approved
    if (F("CODIGO_FAVORECIDO")->AsLargeInt() <= 0) {
        F("ID_CONTA_CORRENTE_ENTIDADE")->Clear();
    } else {
        const QVariant conta = Primeiro(QStringLiteral(
            "SELECT cce.id_conta_corrente_entidade FROM erp_fin.conta_corrente_entidade cce "
            "JOIN erp_mat.fornecedor f ON f.id_entidade = cce.id_entidade "
            "JOIN erp_mat.fornecedor fav ON fav.id_entidade = cce.id_entidade_favorecido "
            "WHERE f.codigo_fornecedor = :F AND fav.codigo_fornecedor = :FAV ORDER BY cce.id_conta_corrente_entidade LIMIT 1"),
            {{"F", F("CODIGO_FORNECEDOR")->AsLargeInt()}, {"FAV", F("CODIGO_FAVORECIDO")->AsLargeInt()}});
        if (conta.isNull())
            F("ID_CONTA_CORRENTE_ENTIDADE")->Clear();
        else
            F("ID_CONTA_CORRENTE_ENTIDADE")->SetAsLargeInt(conta.toLongLong());
    }
    if (DataSet->State() == dsEdit) {
        auto norm = [](const QVariant &v) { return v.isNull() || v.toLongLong() <= 0 ? 0 : v.toLongLong(); };
        if (norm(m_favorecidoAoEditar) != norm(F("CODIGO_FAVORECIDO")->AsVariant())) {
            const QString situacao = Primeiro(QStringLiteral(
                "SELECT situacao_aprovacao FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = :T"),
                {{"T", F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt()}}).toString();
            if (situacao == "A")
                Recusa(QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso "
                                      "necessário desfaça o processo de aprovação!"));
        }
    }
}

void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(TDataSet *DataSet)
{
    m_favorecidoAoEditar = DataSet->FieldByName(QStringLiteral("CODIGO_FAVORECIDO"))->OldValue();
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete(TDataSet *DataSet)
{
    const QString origem = DataSet->FieldByName(QStringLiteral("ORIGEM"))->AsString();
    if (v_origem != "O" && (origem == "M" || origem == "T" || origem == "A" || origem == "O"))
        Recusa(QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, "
                              "Adiantamentos e Conversão por suas respectivas Telas!"),
               mtInformation);
    if (RetornaConfiguracao(QStringLiteral("aprovacao_pagamento")).toInt() == 1) {
        auto existe = [&](const char *tipo) {
            return !Primeiro(QStringLiteral("SELECT 1 FROM erp_fin.titulo_pagar_aprovacao "
                                            "WHERE sequencial_titulo_pagar = :T AND tipo = :TIPO LIMIT 1"),
                             {{"T", DataSet->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsLargeInt()},
                              {"TIPO", QString::fromLatin1(tipo)}}).isNull();
        };
        if (existe("A"))
            Recusa(QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!"), mtInformation);
        if (existe("V"))
            Recusa(QStringLiteral("Atenção! Não é permitido excluir um título já vistado!"), mtInformation);
        if (existe("R"))
            Recusa(QStringLiteral("Atenção! Não é permitido excluir um título reprovado!"), mtInformation);
    }
    // its detail rows go with it, in the same transaction
    TQuery q;
    for (const char *tabela : {"erp_fin.custo_titulo_pagar", "erp_fin.historico_ocorrencia",
                               "erp_fin.titulo_pagar_anexos", "erp_fin.titulo_pagar_modalidade"}) {
        q.SQL.SetText(QStringLiteral("DELETE FROM %1 WHERE sequencial_titulo_pagar = :T").arg(QString::fromLatin1(tabela)));
        q.ParamByName("T")->SetAsLargeInt(DataSet->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsLargeInt());
        q.ExecSQL();
    }
}

bool TF_Titulo_Pagar::habilitarDataEmissao(TDataSet *DataSet)
{
    return DataSet->State() == dsInsert &&
           DataSet->FieldByName(QStringLiteral("ORIGEM"))->AsString().startsWith('D');
}

void TF_Titulo_Pagar::B_NovoClick(TObject *)
{
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
    F_Titulo_Pagar_Detalhe->b_parcela->SetEnabled(true);
    F_Titulo_Pagar_Detalhe->NovoRegistro(&Q_TituloPagar);
}

void TF_Titulo_Pagar::B_AlteraClick(TObject *Sender)
{
    TF_EntryGrid2::B_AlteraClick(Sender);
    if (Q_TituloPagar.IsEmpty())
        return;
    // a title seen or approved stays as it is, unless the company's parameters allow altering it
    bool altera = Q_TituloPagar.FieldByName(QStringLiteral("EXISTE_APROVACAO"))->AsInteger() == 0 &&
                  Q_TituloPagar.FieldByName(QStringLiteral("EXISTE_VISTO"))->AsInteger() == 0;
    if (!altera) {
        Q_BloqueiaAlteracaoTitulo.Close();
        Q_BloqueiaAlteracaoTitulo.SQL.SetText(QStringLiteral(
            "SELECT coalesce(max(altera_titulo_pagar), 0) AS altera_titulo_pagar FROM erp_fin.parametros "
            "WHERE codigo_empresa = :EMPRESA"));
        Q_BloqueiaAlteracaoTitulo.ParamByName("EMPRESA")->SetAsLargeInt(
            Q_TituloPagar.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
        Q_BloqueiaAlteracaoTitulo.Open();
        altera = Q_BloqueiaAlteracaoTitulo.Fields[0]->AsInteger() != 0;
    }
    Log_Erp = TextoLog(true);
    if (altera) {
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
        F_Titulo_Pagar_Detalhe->b_parcela->SetEnabled(false);
        F_Titulo_Pagar_Detalhe->AlteraRegistro(&Q_TituloPagar);
    } else {
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 0;
        F_Titulo_Pagar_Detalhe->ConsultaRegistro(&Q_TituloPagar);
    }
}

void TF_Titulo_Pagar::B_ExcluiClick(TObject *Sender)
{
    TF_EntryGrid2::B_ExcluiClick(Sender);
    if (Q_TituloPagar.IsEmpty())
        return;
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
    Log_Erp = QStringLiteral("Número: ") + Q_TituloPagar.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString() +
              "; " + TextoLog(false).section(QStringLiteral("; "), 1);
    F_Titulo_Pagar_Detalhe->ExcluiRegistro(&Q_TituloPagar);
}

void TF_Titulo_Pagar::B_PesquisaClick(TObject *)
{
    Pesquisa();
}

QString TF_Titulo_Pagar::TextoLog(bool comLocal) const
{
    auto F = [this](const char *n) { return Q_TituloPagar.FieldByName(QString::fromLatin1(n)); };
    auto valor = [&](const char *n) { return FormatFloat("###,###,##0.00", F(n)->AsCurrency().toDouble()); };
    QString texto = QStringLiteral("Chave: %1; Emissao: %2; Vencimento: %3; Valor: %4; Baixa: %5; Valor Pago: %6")
                        .arg(F("SEQUENCIAL_TITULO_PAGAR")->AsString(), F("DATA_EMISSAO")->AsString(),
                             F("DATA_VENCIMENTO")->AsString(), valor("VALOR"), F("DATA_BAIXA")->AsString(),
                             valor("VALOR_PAGO"));
    if (comLocal)
        texto += QStringLiteral("; Local de cobrança: ") + F("CODIGO_EMPRESA_LOCAL")->AsString();
    return texto;
}

TF_Relatorio_Default *TF_Titulo_Pagar::MontaRelatorio()
{
    auto *r = CreateReport<TF_Relatorio_Default>(this);
    r->QRLabel1->Caption = QStringLiteral("Listagem de Títulos a Pagar");
    r->ReportTitle = r->QRLabel1->Caption;
    r->DataSet = &Q_TituloPagar;
    auto rotulo = [](TQRBand *b, const QString &texto, int left, int width) {
        auto *l = b->AddPrintable<TQRLabel>();
        l->Caption = texto;
        l->Left = left;
        l->Width = width;
        l->Height = 15;
        return l;
    };
    auto *filtros = r->AddBand(rbPageHeader, 20);
    rotulo(filtros,
           QStringLiteral("[%1] Abertos  [%2] Liquidados  [%3] Vencidos  [%4] PagFor    Empresa: %5")
               .arg(CB_Abertos->Checked() ? "X" : " ", CB_Liquidados->Checked() ? "X" : " ",
                    CB_Vencidos->Checked() ? "X" : " ", CB_PagFor->Checked() ? "X" : " ", CB_Empresa->Text()),
           1, 700);
    // A date and an amount up to millions fit their columns in the detail's font; the payee takes
    // what the band has left.
    auto *cab = r->AddBand(rbColumnHeader, 18);
    auto *det = r->AddBand(rbDetail, 16);
    const QFontMetricsF medida(erp::relatorio::FonteRelatorio(11));
    const int data = int(std::ceil(medida.horizontalAdvance(QStringLiteral("00/00/0000")))) + 4;
    const int dinheiro = int(std::ceil(medida.horizontalAdvance(QStringLiteral("0.000.000,00")))) + 4;
    struct Coluna {
        const char *titulo, *campo;
        int width;  // 0: the rest of the band
    };
    const Coluna colunas[] = {{"Emp.", "CODIGO_EMPRESA", 30},         {"Chave", "SEQUENCIAL_TITULO_PAGAR", 50},
                              {"Esp.", "CODIGO_ESPECIE", 30},         {"Número", "NUMERO_TITULO", 80},
                              {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 0}, {"Emissão", "DATA_EMISSAO", data},
                              {"Vencimento", "DATA_VENCIMENTO", data}, {"Vr. Original", "VALOR", dinheiro},
                              {"Vr. Aberto", "VALOR_ABERTO", dinheiro}, {"Vr. Atualizado", "VALOR_ATUALIZADO", dinheiro},
                              {"Vr.Pago", "VALOR_PAGO", dinheiro}};
    constexpr int espaco = 2;
    int ocupado = 1;
    for (const Coluna &c : colunas)
        ocupado += c.width + espaco;
    // A payee wider than what the portrait page leaves: the page turns to landscape (the footer's
    // right-hand items with it) rather than cut the name.
    const int favorecido = erp::relatorio::LarguraConteudo(&Q_TituloPagar, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")) + 4;
    if (det->Width() - ocupado < favorecido && r->Orientation() == poPortraitQR) {
        r->SetOrientation(poLandscapeQR);
        for (TQRPrintable *item : {static_cast<TQRPrintable *>(r->QRLabel5), static_cast<TQRPrintable *>(r->QRSysData1),
                                   static_cast<TQRPrintable *>(r->QRLabel6), static_cast<TQRPrintable *>(r->QRSysData2)})
            item->Left += 328;
    }
    const int resto = std::max(80, det->Width() - ocupado);
    QMap<QString, std::pair<int, int>> posicao;  // field -> left, width
    int left = 1;
    for (const Coluna &c : colunas) {
        const int width = c.width ? c.width : resto;
        rotulo(cab, QString::fromUtf8(c.titulo), left, width);
        auto *t = det->AddPrintable<TQRDBText>();
        t->DataField = QString::fromLatin1(c.campo);
        t->Left = left;
        t->Width = width;
        t->Height = 15;
        posicao.insert(t->DataField, {left, width});
        left += width + espaco;
    }
    // Amounts add up only within one currency: the title's value, what is open and what was paid
    // are in the title's currency; the updated value is in the national currency at the day's rate.
    struct Soma {
        QString cifra;
        Currency valor, aberto, pago;
    };
    const QVariant nacional = RetornaConfiguracao(QStringLiteral("moeda_nacional"));
    QList<Soma> moedas;  // the national currency first, then in the order they come
    Currency atualizado;
    bool estrangeira = false;
    for (Q_TituloPagar.First(); !Q_TituloPagar.Eof(); Q_TituloPagar.Next()) {
        TField *indice = Q_TituloPagar.FieldByName(QStringLiteral("CODIGO_INDICE"));
        const bool daNacional = indice->IsNull() || indice->AsString() == nacional.toString();
        estrangeira = estrangeira || !daNacional;
        QString cifra = Q_TituloPagar.FieldByName(QStringLiteral("CIFRA"))->AsString().trimmed();
        if (daNacional || cifra.isEmpty())
            cifra = daNacional ? QStringLiteral("R$") : Q_TituloPagar.FieldByName(QStringLiteral("DESCRICAO_INDICE"))->AsString();
        auto it = std::find_if(moedas.begin(), moedas.end(), [&](const Soma &m) { return m.cifra == cifra; });
        if (it == moedas.end()) {
            moedas.insert(daNacional ? 0 : moedas.size(), Soma{cifra, {}, {}, {}});
            it = std::find_if(moedas.begin(), moedas.end(), [&](const Soma &m) { return m.cifra == cifra; });
        }
        it->valor += Q_TituloPagar.FieldByName(QStringLiteral("VALOR"))->AsCurrency();
        it->aberto += Q_TituloPagar.FieldByName(QStringLiteral("VALOR_ABERTO"))->AsCurrency();
        it->pago += Q_TituloPagar.FieldByName(QStringLiteral("VALOR_PAGO"))->AsCurrency();
        atualizado += Q_TituloPagar.FieldByName(QStringLiteral("VALOR_ATUALIZADO"))->AsCurrency();
    }
    Q_TituloPagar.First();
    const auto moeda = [](Currency v) { return FormatFloat("##,##0.00", v.toDouble()); };
    // The caption of a total line, from the payee's column to the due date's.
    const int esquerdaRotulo = posicao.value(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).first;
    const auto [esqVencimento, largVencimento] = posicao.value(QStringLiteral("DATA_VENCIMENTO"));
    const int larguraRotulo = esqVencimento + largVencimento - esquerdaRotulo;
    if (!estrangeira) {
        Soma real = moedas.value(0);
        auto *total = r->AddBand(rbSummary, 20);
        auto sob = [&](const QString &texto, const char *campo) {
            const auto [l, w] = posicao.value(QString::fromLatin1(campo));
            rotulo(total, texto, l, w);
        };
        sob(QStringLiteral("Total"), "DATA_VENCIMENTO");
        sob(moeda(real.valor), "VALOR");
        sob(moeda(real.aberto), "VALOR_ABERTO");
        sob(moeda(atualizado), "VALOR_ATUALIZADO");
        sob(moeda(real.pago), "VALOR_PAGO");
        return r;
    }
    // Titles in several currencies: a total per currency, and the updated values, all converted,
    // in one total of the national currency said so.
    auto *total = r->AddBand(rbSummary, 18 * (int(moedas.size()) + 1) + 2);
    int topo = 0;
    auto linha = [&](const QString &texto, const QList<std::pair<const char *, QString>> &valores) {
        rotulo(total, texto, esquerdaRotulo, larguraRotulo)->Top = topo;
        for (const auto &[campo, v] : valores) {
            const auto [l, w] = posicao.value(QString::fromLatin1(campo));
            rotulo(total, v, l, w)->Top = topo;
        }
        topo += 18;
    };
    for (const Soma &m : moedas)
        linha(QStringLiteral("Total %1").arg(m.cifra),
              {{"VALOR", moeda(m.valor)}, {"VALOR_ABERTO", moeda(m.aberto)}, {"VALOR_PAGO", moeda(m.pago)}});
    linha(QStringLiteral("Vr. Atualizado em R$ (à cotação do dia)"), {{"VALOR_ATUALIZADO", moeda(atualizado)}});
    return r;
}

void TF_Titulo_Pagar::B_PrintClick(TObject *)
{
    if (!Q_TituloPagar.Active())
        return;
    TF_Relatorio_Default *r = MontaRelatorio();
    try {
        r->Preview();
    } catch (...) {
        r->deleteLater();
        throw;
    }
    r->deleteLater();
}
