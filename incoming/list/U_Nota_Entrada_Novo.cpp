#include "U_Nota_Entrada_Novo.h"
#include "NotaEntradaUnica.h"
#include "ReciboNota.h"
#include "U_NFeArquivoTexto.h"
#include "U_Nota_Entrada_Impressao.h"
#include "U_Exportacoes.h"
#include "U_Nota_Entrada_ExportarXml.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TField.h"
#include "ToolEdit.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_ERP_Validacoes.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5Report.h"
#include "PesquisaNotaEntrada.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_AmbienteNFe.h"

#include <QBoxLayout>
#include <QRegularExpression>
#include <QSet>

QPointer<TF_Nota_Entrada_Novo> F_Nota_Entrada_Novo;

using namespace erp::incoming;

QString SqlNotaEntrada()
{
    return QStringLiteral(R"SQL(/* PRG# 1753 */
SELECT n.*, n.chave_acesso AS chave_acesso_nfe,
  fu.nome,
  f.razao_social AS razao_social_fornecedor, f.cgc AS cgc_fornecedor, f.uf AS uf_fornecedor,
  c.razao_social AS razao_social_cliente, c.cgc AS cgc_cliente, c.orgao_publico, c.suframa, c.data_validade_suframa,
  e.razao_social AS razao_social_empresa, e.uf AS uf_empresa,
  coalesce(nullif(e.codigo_pais, '')::integer, 55) AS codigo_pais,
  coalesce(e.deduz_icms_pis, 0) AS deduz_icms_pis, coalesce(e.deduz_icms_cofins, 0) AS deduz_icms_cofins,
  substr(cat.descricao, 1, 40) AS nome_categoria,
  coalesce(cat.obrigatorio_titulo_pagar, 0) AS obrigatorio_titulo_pagar, coalesce(cat.livro_fiscal, 0) AS livro_fiscal,
  coalesce(cat.contabilizar, 0) AS contabilizar,
  coalesce(cat.realizar_apontamento_ret_rem, 0) AS realizar_apontamento_ret_rem,
  cat.frete AS eh_frete, cat.imprime_nota_devolucao AS imprime_nota, cat.nota_complemento AS categoria_nota_complemento,
  cat.registro_88_grf, cat.credito_ciap, cat.importacao, cat.exige_ordem_compra_animais,
  cat.exige_os_mnt_aplicacao_direta, cat.devolucao,
  n.situacao AS situacao_nota,
  CASE WHEN n.data_baixa_divergencia IS NOT NULL THEN 'FECHADA'
       ELSE CASE n.situacao WHEN 'A' THEN 'ABERTA' WHEN 'C' THEN 'CANCELADA' WHEN 'R' THEN 'DENEGADA'
                 WHEN 'D' THEN 'DIVERGÊNCIAS' WHEN 'V' THEN 'ADVERTÊNCIAS' WHEN 'O' THEN 'AG. ANÁLISE'
                 WHEN 'L' THEN 'ANALISADO' ELSE 'FECHADA' END END AS descricao_situacao,
  coalesce(pr.uf, CASE WHEN f.cgc IS NULL THEN c.uf ELSE f.uf END) AS uf_cliente_fornecedor,
  CASE WHEN f.cgc IS NULL THEN n.codigo_cliente ELSE n.codigo_fornecedor END AS codigo_cliente_fornecedor,
  CASE WHEN f.cgc IS NULL THEN c.razao_social ELSE f.razao_social END AS nome_cliente_fornecedor,
  (SELECT count(*) FROM erp_mat.entrada_transferencia et
    WHERE et.sequencial_nota_entrada = n.sequencial_nota_entrada) AS transferencia,
  i.descricao AS descricao_indice,
  pr.nome AS desc_propriedade_rural,
  t.razao_social,
  coalesce(m.codigo, mc.codigo) AS codigo_modelo_documento, m.descricao AS descricao_modelo_documento,
  substr(CASE WHEN nf.id_nota_fiscal IS NOT NULL THEN erp_nfe.descricao_situacao(nf.situacao)
              ELSE CASE n.situacao WHEN 'A' THEN 'Aberta' WHEN 'C' THEN 'Cancelada' WHEN 'R' THEN 'Denegada'
                        WHEN 'D' THEN 'Divergências' WHEN 'V' THEN 'Advertências' WHEN 'O' THEN 'Ag. Análise'
                        WHEN 'L' THEN 'Analisado' ELSE 'Fechada' END END
         -- the document of a supplier whose cancellation came as a file of its own
         || CASE WHEN coalesce(n.situacao, 'A') = 'C' THEN ''
                 ELSE coalesce((SELECT CASE WHEN x.conferido = 1 THEN ' - cancelada pelo emitente'
                                            ELSE ' - cancelamento informado, não conferido' END
                                  FROM erp_mat.cancelamento_xml_fornecedor x
                                 WHERE x.codigo_empresa = n.codigo_empresa AND x.chave_acesso = n.chave_acesso), '') END
         -- an imported document whose authorisation was taken from its file, not confirmed
         || CASE WHEN n.autorizacao_xml = 'A' THEN ' - autorização não conferida na SEFAZ' ELSE '' END, 1, 255) AS desc_situacao,
  substr(CASE WHEN nf.id_nota_fiscal IS NOT NULL THEN erp_nfe.descricao_forma_emissao(coalesce(nf.forma_emissao, 1)) ELSE '' END,
         1, 255) AS desc_forma_emissao,
  coalesce(ef.tipo_entidade, ec.tipo_entidade) AS tipo_entidade,
  tp.numero_titulo, tp.valor AS valor_titulo, substr(upper(trim(kd.descricao)), 1, 250) AS descricao_contrato,
  CASE WHEN n.importada = 1 THEN 'Sim' ELSE 'Não' END AS importada_d,
  ct.numero_timbrado, ct.data_validade,
  mt.codigo_modalidade_transporte, mt.descricao_modalidade_transp, coalesce(mt.utiliza_placa, 1) AS utiliza_placa,
  co.descricao AS cid_orig_desc, cd.descricao AS cid_dest_desc,
  CASE WHEN coalesce(cat.devolucao, 0) = 1 THEN c.id_entidade ELSE f.id_entidade END AS id_entidade,
  CASE WHEN EXISTS (SELECT 1 FROM erp_ven.item_multicte mc2 WHERE mc2.cte_chave_acesso = n.chave_acesso)
       THEN 'Sim' ELSE 'Não' END AS multicte,
  ge.descricao AS descricao_empenho, oc.descricao AS descricao_objeto_custo, f.cgc_matriz,
  coalesce(e.deduz_fecp_base_pis, 0) AS deduz_fecp_base_pis, coalesce(e.deduz_fecp_base_cofins, 0) AS deduz_fecp_base_cofins,
  coalesce(f.natureza_estabelecimento, 0) AS natureza_estabelecimento,
  erp_fis.estabelecimento_industrial(n.codigo_empresa) AS estabelecimento_industrial,
  coalesce(f.liminar_excluir_icms_base_pis, 0) AS liminar_excluir_icms_base_pis,
  (SELECT 'Pedido: ' || coalesce(bp.numero_pedido::text, '') || ' - ' || CASE WHEN b.operacao = 'I' THEN 'Integral' ELSE 'Parcial' END
     FROM erp_ven.boletim_ocorrencia_dev b LEFT JOIN erp_ven.pedido bp ON bp.sequencial_pedido = b.sequencial_pedido
    WHERE b.id_boletim_ocorrencia_dev = n.id_boletim_ocorrencia_dev) AS desc_boletim,
  CASE WHEN nf.id_nota_fiscal IS NOT NULL
       THEN concat_ws(' ', nf.usuario_criacao, to_char(nf.data_criacao, 'DD/MM/YYYY hh24:mi')) END AS criacao,
  -- the recipient's last manifestation of the access key
  CASE WHEN hm.evento IN ('1', 'CO') THEN 'Sim/Confirmado' END AS mde,
  CASE hm.evento WHEN '1' THEN 'Confirmação da Operação' WHEN 'CO' THEN 'Confirmação da Operação'
                 WHEN '2' THEN 'Ciência da Operação' WHEN 'CC' THEN 'Ciência da Operação'
                 WHEN '3' THEN 'Desconhecimento' WHEN 'DO' THEN 'Desconhecimento'
                 WHEN '4' THEN 'Operação não Realizada' WHEN 'OR' THEN 'Operação não Realizada'
                 WHEN 'X' THEN 'Desacordo' END AS ultimo_evento
FROM (SELECT n.sequencial_nota_entrada
        FROM erp_mat.nota_entrada n
        LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor
        LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente
        LEFT JOIN erp_mat.categoria_nota_entrada cat ON cat.sequencial_categoria_entrada = n.sequencial_categoria_entrada
       WHERE n.sequencial_nota_entrada > 0
         AND n.origem IN ('M', 'D', 'R', 'A')
         AND n.codigo_empresa IN (SELECT codigo_empresa FROM erp.empresas_permitidas)
         AND (:CODIGO_EMPRESA = 0 OR n.codigo_empresa = :CODIGO_EMPRESA)
         AND NOT EXISTS (SELECT 1 FROM erp_ven.devolucao_cliente d WHERE d.sequencial_nota_entrada = n.sequencial_nota_entrada)
         AND (cat.sequencial_categoria_entrada IS NULL OR coalesce(cat.utiliza_permissao_usuario, 0) = 0
              OR EXISTS (SELECT 1 FROM erp_mat.categoria_entrada_usuario u
                          WHERE u.sequencial_categoria_entrada = cat.sequencial_categoria_entrada
                            AND u.usuario = upper(session_user)))
         AND ((:ABERTA = 'S' AND n.situacao = 'A') OR (:DIVERGENTE = 'S' AND n.situacao = 'D')
              OR (:ADVERTENCIA = 'S' AND n.situacao = 'V') OR (:CANCELADA = 'S' AND n.situacao = 'C')
              OR (:DENEGADA = 'S' AND n.situacao = 'R') OR (:AG_ANALISE = 'S' AND n.situacao = 'O')
              OR (:ANALISADO = 'S' AND n.situacao = 'L')
              OR (:FECHADA = 'S' AND (n.situacao = 'F' OR n.data_baixa_divergencia IS NOT NULL)))
/*FILTRO*/
/*CHAVE(I)*/ AND (:CHAVE = 0 OR n.sequencial_nota_entrada = :CHAVE) /*CHAVE(F)*/
/*DATA(I)*/ AND (n.data_entrada BETWEEN :DATA_INICIAL::date AND :DATA_FINAL::date OR :ELIMINAR_FILTRO_DATA = 1) /*DATA(F)*/
       ORDER BY n.data_entrada DESC NULLS LAST, n.sequencial_nota_entrada DESC
       LIMIT :LIMITE_LINHAS) pagina
JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = pagina.sequencial_nota_entrada
LEFT JOIN erp_rh.funcionario fu ON fu.codigo_funcionario = n.codigo_funcionario
LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor
LEFT JOIN erp_ven.entidade ef ON ef.id_entidade = f.id_entidade
LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente
LEFT JOIN erp_ven.entidade ec ON ec.id_entidade = c.id_entidade
LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = n.codigo_empresa
LEFT JOIN erp_mat.categoria_nota_entrada cat ON cat.sequencial_categoria_entrada = n.sequencial_categoria_entrada
LEFT JOIN erp_fin.indice i ON i.codigo_indice = n.codigo_indice
LEFT JOIN erp_ven.transportadora t ON t.sequencial_transportadora = n.sequencial_transportadora
LEFT JOIN erp_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = n.id_modelo_documento_efd
LEFT JOIN erp_fis.modelo_documento_efd mc ON mc.id_modelo_documento_efd = cat.id_modelo_documento_efd
LEFT JOIN erp_nfe.nota_fiscal nf ON nf.id_nota_fiscal = n.id_nota_fiscal
LEFT JOIN erp_fin.titulo_pagar tp ON tp.sequencial_titulo_pagar = n.sequencial_titulo_pagar
LEFT JOIN erp_fin.contrato kd ON kd.id_contrato = n.id_contrato
LEFT JOIN erp_fis.controle_timbrado ct ON ct.id_controle_timbrado = n.id_controle_timbrado
LEFT JOIN erp_mat.modalidade_transporte mt ON mt.id_modalidade_transporte = n.id_modalidade_transporte
LEFT JOIN erp_fin.cidade co ON co.id_cidade = n.origem_frete
LEFT JOIN erp_fin.cidade cd ON cd.id_cidade = n.destino_frete
LEFT JOIN erp_ger.empenho ge ON ge.codigo_empenho = n.codigo_empenho
LEFT JOIN erp_ger.objeto_custo oc ON oc.codigo_objeto_custo = n.codigo_objeto_custo
LEFT JOIN LATERAL (SELECT h.evento FROM erp_nfe.historico_manifesto h WHERE h.chave_acesso = n.chave_acesso
                    ORDER BY h.id_historico_manifesto DESC LIMIT 1) hm ON n.chave_acesso IS NOT NULL
LEFT JOIN LATERAL (
  SELECT p.nome, ci.uf FROM erp_ven.v_propriedade_rural p
    LEFT JOIN erp_pec.propriedade_rural pp ON pp.id_propriedade = p.id_propriedade_rural
    LEFT JOIN erp_fin.cep ce ON ce.cep = pp.cep
    LEFT JOIN erp_fin.cidade ci ON ci.id_cidade = ce.codigo_cidade
   WHERE p.id_propriedade_rural = n.id_propriedade_rural LIMIT 1) pr ON n.id_propriedade_rural IS NOT NULL
ORDER BY n.data_entrada DESC NULLS LAST, n.sequencial_nota_entrada DESC)SQL");
}

namespace {

// Columns the insert and the update write, with how a null is stored.
const char *kInsere = R"SQL(INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_fornecedor,
  codigo_empresa, nota_entrada, serie, especie, data_emissao, data_entrada, despesas_acessorias, valor_total, descontos,
  total_produtos, senha, nota_saida, origem, conferida, valor_ipi, observacoes, frete, situacao,
  sequencial_categoria_entrada, codigo_objeto_custo, codigo_empenho, documento, substituicao_icms, codigo_cliente,
  valor_servico, numero_complemento, codigo_indice, id_propriedade_rural, uf_destino, nota_complemento,
  serie_complemento, codigo_funcionario, chave_acesso, id_boletim_ocorrencia_dev, placa_veiculo, uf_placa, tipo_frete,
  id_recepcao_produto, id_modalidade_transporte, id_conta_corrente_agente, peso_bruto, peso_liquido,
  id_ordem_compra_animal, valor_imposto_importacao, id_modelo_documento_efd, especie_volumes, quantidade_volumes,
  id_controle_timbrado, forma_pagamento, importada, tipo_documentos_relacionados, rateio_manual, id_contrato,
  sequencial_titulo_pagar, vencimento_parcela, codigo_tipo_ligacao, codigo_grupo_tensao, id_conta_corrente_entidade,
  voucher, voucher_utilizado, origem_frete, destino_frete, regra_financeira_devolucao, sequencial_transportadora,
  forma_calculo_difal)
VALUES (:SEQUENCIAL_NOTA_ENTRADA, nullif(:CODIGO_FORNECEDOR, 0), :CODIGO_EMPRESA, :NOTA_ENTRADA, :SERIE, :ESPECIE,
  date_trunc('day', :DATA_EMISSAO::timestamp), date_trunc('day', :DATA_ENTRADA::timestamp),
  coalesce(:DESPESAS_ACESSORIAS, 0), :VALOR_TOTAL, coalesce(:DESCONTOS, 0), coalesce(:TOTAL_PRODUTOS, 0),
  coalesce(:SENHA, 0), :NOTA_SAIDA, :ORIGEM, coalesce(:CONFERIDA, 'N'), coalesce(:VALOR_IPI, 0), :OBSERVACOES,
  coalesce(:FRETE, 0), :SITUACAO, :SEQUENCIAL_CATEGORIA_ENTRADA, :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, :DOCUMENTO,
  coalesce(:SUBSTITUICAO_ICMS, 0), nullif(:CODIGO_CLIENTE, 0), coalesce(:VALOR_SERVICO, 0), :NUMERO_COMPLEMENTO,
  :CODIGO_INDICE, :ID_PROPRIEDADE_RURAL, :UF_DESTINO, :NOTA_COMPLEMENTO, :SERIE_COMPLEMENTO, :CODIGO_FUNCIONARIO,
  :CHAVE_ACESSO_NFE, :ID_BOLETIM_OCORRENCIA_DEV, :PLACA_VEICULO, :UF_PLACA, :TIPO_FRETE, :ID_RECEPCAO_PRODUTO,
  :ID_MODALIDADE_TRANSPORTE, :ID_CONTA_CORRENTE_AGENTE, :PESO_BRUTO, :PESO_LIQUIDO, :ID_ORDEM_COMPRA_ANIMAL,
  :VALOR_IMPOSTO_IMPORTACAO, :ID_MODELO_DOCUMENTO_EFD, :ESPECIE_VOLUMES, :QUANTIDADE_VOLUMES, :ID_CONTROLE_TIMBRADO,
  :FORMA_PAGAMENTO, :IMPORTADA, :TIPO_DOCUMENTOS_RELACIONADOS, :RATEIO_MANUAL, :ID_CONTRATO, :SEQUENCIAL_TITULO_PAGAR,
  :VENCIMENTO_PARCELA::date, :CODIGO_TIPO_LIGACAO, :CODIGO_GRUPO_TENSAO, :ID_CONTA_CORRENTE_ENTIDADE, :VOUCHER,
  :VOUCHER_UTILIZADO, :ORIGEM_FRETE, :DESTINO_FRETE, :REGRA_FINANCEIRA_DEVOLUCAO, :SEQUENCIAL_TRANSPORTADORA,
  :FORMA_CALCULO_DIFAL))SQL";

// The access key of an imported invoice or of one the company issues itself is never overwritten
// from the screen.
const char *kAltera = R"SQL(UPDATE erp_mat.nota_entrada SET codigo_fornecedor = nullif(:CODIGO_FORNECEDOR, 0),
  codigo_empresa = :CODIGO_EMPRESA, nota_entrada = :NOTA_ENTRADA, serie = :SERIE, especie = :ESPECIE,
  data_emissao = date_trunc('day', :DATA_EMISSAO::timestamp), data_entrada = date_trunc('day', :DATA_ENTRADA::timestamp),
  despesas_acessorias = coalesce(:DESPESAS_ACESSORIAS, 0), valor_total = coalesce(:VALOR_TOTAL, 0),
  descontos = coalesce(:DESCONTOS, 0), total_produtos = coalesce(:TOTAL_PRODUTOS, 0), nota_saida = :NOTA_SAIDA,
  origem = :ORIGEM, conferida = coalesce(:CONFERIDA, 'N'), valor_ipi = coalesce(:VALOR_IPI, 0),
  observacoes = :OBSERVACOES, frete = coalesce(:FRETE, 0), situacao = :SITUACAO,
  sequencial_categoria_entrada = :SEQUENCIAL_CATEGORIA_ENTRADA, codigo_objeto_custo = :CODIGO_OBJETO_CUSTO,
  codigo_empenho = :CODIGO_EMPENHO, documento = :DOCUMENTO, substituicao_icms = coalesce(:SUBSTITUICAO_ICMS, 0),
  codigo_cliente = nullif(:CODIGO_CLIENTE, 0), valor_servico = coalesce(:VALOR_SERVICO, 0),
  numero_complemento = :NUMERO_COMPLEMENTO, codigo_indice = :CODIGO_INDICE, id_propriedade_rural = :ID_PROPRIEDADE_RURAL,
  uf_destino = :UF_DESTINO, nota_complemento = :NOTA_COMPLEMENTO, serie_complemento = :SERIE_COMPLEMENTO,
  codigo_funcionario = :CODIGO_FUNCIONARIO,
  chave_acesso = CASE WHEN coalesce(:IMPRIME_NOTA, 0) = 0 AND coalesce(importada, 0) <> 1 THEN :CHAVE_ACESSO_NFE
                      ELSE chave_acesso END,
  id_boletim_ocorrencia_dev = :ID_BOLETIM_OCORRENCIA_DEV, placa_veiculo = :PLACA_VEICULO, uf_placa = :UF_PLACA,
  tipo_frete = :TIPO_FRETE, id_recepcao_produto = :ID_RECEPCAO_PRODUTO,
  id_modalidade_transporte = :ID_MODALIDADE_TRANSPORTE, id_conta_corrente_agente = :ID_CONTA_CORRENTE_AGENTE,
  peso_bruto = :PESO_BRUTO, peso_liquido = :PESO_LIQUIDO, id_ordem_compra_animal = :ID_ORDEM_COMPRA_ANIMAL,
  valor_imposto_importacao = :VALOR_IMPOSTO_IMPORTACAO, id_modelo_documento_efd = :ID_MODELO_DOCUMENTO_EFD,
  especie_volumes = :ESPECIE_VOLUMES, quantidade_volumes = :QUANTIDADE_VOLUMES,
  id_controle_timbrado = :ID_CONTROLE_TIMBRADO, forma_pagamento = :FORMA_PAGAMENTO, importada = :IMPORTADA,
  tipo_documentos_relacionados = :TIPO_DOCUMENTOS_RELACIONADOS, rateio_manual = :RATEIO_MANUAL,
  id_contrato = :ID_CONTRATO, sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR,
  vencimento_parcela = :VENCIMENTO_PARCELA::date, codigo_tipo_ligacao = :CODIGO_TIPO_LIGACAO,
  codigo_grupo_tensao = :CODIGO_GRUPO_TENSAO, id_conta_corrente_entidade = :ID_CONTA_CORRENTE_ENTIDADE,
  origem_frete = :ORIGEM_FRETE, destino_frete = :DESTINO_FRETE,
  regra_financeira_devolucao = :REGRA_FINANCEIRA_DEVOLUCAO, sequencial_transportadora = :SEQUENCIAL_TRANSPORTADORA,
  usuario_baixa_divergencia = :USUARIO_BAIXA_DIVERGENCIA, data_baixa_divergencia = :DATA_BAIXA_DIVERGENCIA,
  justificativa_baixa_divergen = :JUSTIFICATIVA_BAIXA_DIVERGEN, forma_calculo_difal = :FORMA_CALCULO_DIFAL
WHERE sequencial_nota_entrada = :OLD_SEQUENCIAL_NOTA_ENTRADA)SQL";

const char *kExclui =
    "DELETE FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = :OLD_SEQUENCIAL_NOTA_ENTRADA";

}  // namespace

namespace {
QList<TAbaNotaEntrada> &abasNotaEntrada()
{
    static QList<TAbaNotaEntrada> abas;
    return abas;
}
}  // namespace

void DefineAbaNotaEntrada(TAbaNotaEntrada aba) { abasNotaEntrada() << std::move(aba); }

TF_Nota_Entrada_Novo::TF_Nota_Entrada_Novo(QObject *AOwner) : TF_EntryGrid2(AOwner)
{
    SetName(QStringLiteral("F_Nota_Entrada_Novo"));
    SetCaption(QStringLiteral("Notas Entrada"));

    Q_Nota_Entrada.SetName(QStringLiteral("Q_Nota_Entrada"));
    Q_Nota_Entrada.SQL.SetText(SqlNotaEntrada());
    Q_Nota_Entrada.SetCachedUpdates(true);
    Upd_Nota_Entrada.InsertSQL.SetText(QString::fromUtf8(kInsere));
    Upd_Nota_Entrada.ModifySQL.SetText(QString::fromUtf8(kAltera));
    Upd_Nota_Entrada.DeleteSQL.SetText(QString::fromUtf8(kExclui));
    Q_Nota_Entrada.SetUpdateObject(&Upd_Nota_Entrada);
    DS_Nota_Entrada.SetDataSet(&Q_Nota_Entrada);
    Q_Nota_Entrada.OnNewRecord = [this](TDataSet *d) { Q_Nota_EntradaAfterInsert(d); };
    Q_Nota_Entrada.BeforePost = [this](TDataSet *d) { Q_Nota_EntradaBeforePost(d); };
    Q_Nota_Entrada.AfterPost = [this](TDataSet *d) { Q_Nota_EntradaAfterPost(d); };
    Q_Nota_Entrada.BeforeDelete = [this](TDataSet *d) { Q_Nota_EntradaBeforeDelete(d); };
    Q_Nota_Entrada.AfterOpen = [this](TDataSet *) {
        for (const char *c : {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_TOTAL", "VALOR_IPI",
                              "VALOR_SERVICO", "VALOR_TITULO"})
            if (TField *f = Q_Nota_Entrada.FindField(QString::fromLatin1(c)))
                f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
        for (const char *c : {"SUBSTITUICAO_ICMS", "PESO_BRUTO", "PESO_LIQUIDO", "QUANTIDADE_VOLUMES"})
            if (TField *f = Q_Nota_Entrada.FindField(QString::fromLatin1(c)))
                f->SetDisplayFormat(QStringLiteral(",0.00"));
    };

    Q_Empresa.SQL.SetText(QStringLiteral(
        "SELECT 0 AS codigo_empresa, '<Todas>' AS razao_social UNION ALL "
        "SELECT e.codigo_empresa, '(' || erp.codigo_empresa_texto(e.codigo_empresa) || ') ' || e.razao_social FROM erp_fis.empresa e "
        "WHERE erp.permissao_empresa(e.codigo_empresa) = 1 ORDER BY 2"));
    DS_Empresa.SetDataSet(&Q_Empresa);
    Q_NotaEntradaParametro.SQL.SetText(QStringLiteral(
        "SELECT mascara_numero_documento, permite_varias_ordens_compra, utiliza_console_divergencia "
        "FROM erp_mat.nota_entrada_parametros WHERE codigo_empresa = :CODIGO_EMPRESA"));
    Q_ConfigErp.SQL.SetText(QStringLiteral("SELECT codigo_pais_empresa, calculo_faturamento FROM erp.config_erp LIMIT 1"));
    qryFluxoEntrada.SQL.SetText(QStringLiteral("SELECT fluxo_entrada FROM erp_ven.parametros WHERE codigo_empresa = :CODIGO_EMPRESA"));

    pgPrincipal = new TPageControl(this, QStringLiteral("pgPrincipal"));
    tsNotaEntrada = new TTabSheet(pgPrincipal, QStringLiteral("tsNotaEntrada"), QStringLiteral("Notas de Entrada"));
    auto *pagina = new QVBoxLayout(tsNotaEntrada);

    auto *barra = new QHBoxLayout;
    barra->addWidget(new TLabel(tsNotaEntrada, QStringLiteral("lbEmpresa"), QStringLiteral("E&mpresa")));
    Combo_Empresa = new TDBLookupComboBox(tsNotaEntrada, QStringLiteral("Combo_Empresa"));
    Combo_Empresa->SetListSource(&DS_Empresa);
    Combo_Empresa->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    Combo_Empresa->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    Combo_Empresa->setMinimumWidth(220);
    barra->addWidget(Combo_Empresa);
    barra->addWidget(new TLabel(tsNotaEntrada, QStringLiteral("lbCampo"), QStringLiteral("&Campo")));
    ComboCampo = new TComboBox(tsNotaEntrada, QStringLiteral("ComboCampo"));
    ComboCampo->SetStyle(csDropDownList);
    for (int i = 0; i <= 4; ++i)
        ComboCampo->Items->Add(NomeCampoPesquisa(static_cast<CampoPesquisa>(i)));
    barra->addWidget(ComboCampo);
    barra->addWidget(new TLabel(tsNotaEntrada, QStringLiteral("lbOperador"), QStringLiteral("&Operador")));
    ComboOperador = new TComboBox(tsNotaEntrada, QStringLiteral("ComboOperador"));
    ComboOperador->SetStyle(csDropDownList);
    for (const char *o : {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"})
        ComboOperador->Items->Add(QString::fromUtf8(o));
    barra->addWidget(ComboOperador);
    barra->addWidget(new TLabel(tsNotaEntrada, QStringLiteral("lbConteudo"), QStringLiteral("Con&teúdo")));
    Word_Search = new TEdit(tsNotaEntrada, QStringLiteral("Word_Search"));
    Word_Search->setMinimumWidth(200);
    barra->addWidget(Word_Search, 1);
    lbEmitente = new TLabel(tsNotaEntrada, QStringLiteral("lbEmitente"));
    lbEmitente->SetVisible(false);
    btnPesquisaEmitente = new TSpeedButton(tsNotaEntrada, QStringLiteral("btnPesquisaEmitente"), QStringLiteral("..."));
    btnPesquisaEmitente->SetHint(QStringLiteral("Pesquisa o emitente"));
    btnPesquisaEmitente->SetVisible(false);
    barra->addWidget(btnPesquisaEmitente);
    barra->addWidget(lbEmitente);
    btnLocaliza = new TSpeedButton(tsNotaEntrada, QStringLiteral("btnLocaliza"));
    btnLocaliza->SetCaption(QStringLiteral("&Localiza"));
    btnLocaliza->SetHint(QStringLiteral("Localizar os registros de Notas Fiscais"));
    barra->addWidget(btnLocaliza);
    pagina->addLayout(barra);

    auto *barra2 = new QHBoxLayout;
    barra2->addWidget(new TLabel(tsNotaEntrada, QStringLiteral("lbPeriodo"), QStringLiteral("Período Entrada")));
    DataInicialEd = new TDateEdit(tsNotaEntrada, QStringLiteral("DataInicialEd"));
    DataFinalEd = new TDateEdit(tsNotaEntrada, QStringLiteral("DataFinalEd"));
    barra2->addWidget(DataInicialEd);
    barra2->addWidget(new TLabel(tsNotaEntrada, QStringLiteral("lbA"), QStringLiteral("a")));
    barra2->addWidget(DataFinalEd);
    barra2->addWidget(new TLabel(tsNotaEntrada, QStringLiteral("lbSituacao"), QStringLiteral("Situação")));
    auto caixa = [&](const char *nome, const char *texto, bool marcada) {
        auto *c = new TCheckBox(tsNotaEntrada, QString::fromLatin1(nome));
        c->SetCaption(QString::fromUtf8(texto));
        c->SetChecked(marcada);
        barra2->addWidget(c);
        return c;
    };
    CkbAbertas = caixa("CkbAbertas", "* Abertas", true);
    CkbAdvertencia = caixa("CkbAdvertencia", "* Advertências", true);
    CkbDivergentes = caixa("CkbDivergentes", "* Divergentes", true);
    CkbCanceladas = caixa("CkbCanceladas", "* Canceladas", false);
    CkbDenegadas = caixa("CkbDenegadas", "* Denegadas", false);
    CkbFechadas = caixa("CkbFechadas", "* Fechadas", false);
    ChkAgAnalise = caixa("ChkAgAnalise", "* Ag. Análise", true);
    ChkAnalisado = caixa("ChkAnalisado", "* Analisado", true);
    btnMais = new TSpeedButton(tsNotaEntrada, QStringLiteral("btnMais"));
    btnMais->SetCaption(QStringLiteral("Mais notas"));
    btnMais->SetHint(QStringLiteral("Mostra mais notas além das primeiras listadas"));
    barra2->addStretch();
    barra2->addWidget(btnMais);
    // The stored XML of the listed company's invoices written into its base folder.
    auto *btnExportarXml = new TSpeedButton(tsNotaEntrada, QStringLiteral("btnExportarXml"));
    btnExportarXml->SetCaption(QStringLiteral("Exportar XML"));
    btnExportarXml->SetHint(QStringLiteral("Exportar XML em pasta local"));
    btnExportarXml->OnClick = [this](TObject *) { AbreExportacaoXmlNotas(this, Combo_Empresa->KeyValue().toLongLong()); };
    barra2->addWidget(btnExportarXml);
    // The current invoice as a movement to a destination company.
    auto *BtnImprime1 = new TSpeedButton(tsNotaEntrada, QStringLiteral("BtnImprime1"));
    BtnImprime1->SetCaption(QStringLiteral("Nota de Entrada"));
    BtnImprime1->SetHint(QStringLiteral("Imprime a nota de entrada para uma empresa destino"));
    BtnImprime1->OnClick = [this](TObject *) {
        if (!Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty())
            return;
        auto *f = CreateForm<TF_Rel_Nota_Entrada_Unica>(
            Application, Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt());
        f->ShowModal();
        f->Free();
    };
    barra->addWidget(BtnImprime1);  // beside "Localiza": the second row is full
    // The materials receipt, after the receiving clerk confirms his login.
    auto *b_recibo = new TSpeedButton(tsNotaEntrada, QStringLiteral("b_recibo"));
    b_recibo->SetCaption(QStringLiteral("Recibo"));
    b_recibo->SetHint(QStringLiteral("Recibo Materiais"));
    b_recibo->OnClick = [this](TObject *) {
        if (Q_Nota_Entrada.Active() && !Q_Nota_Entrada.IsEmpty())
            notaentrada::ImprimeReciboNota(this, Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt());
    };
    barra->addWidget(b_recibo);
    // The current invoice through the configured layout or the NF-e emitter.
    auto *b_imprime_nota = new TSpeedButton(tsNotaEntrada, QStringLiteral("b_imprime_nota"));
    b_imprime_nota->SetCaption(QStringLiteral("Imprimir"));
    b_imprime_nota->SetHint(QStringLiteral("Imprime a nota de entrada"));
    b_imprime_nota->OnClick = [this](TObject *s) { b_imprime_notaClick(s); };
    barra->addWidget(b_imprime_nota);
    pagina->addLayout(barra2);

    cxGridNotaEntrada = new TDBGrid(tsNotaEntrada, QStringLiteral("cxGridNotaEntrada"));
    cxGridNotaEntrada->SetDataSource(&DS_Nota_Entrada);
    cxGridNotaEntrada->SetReadOnly(true);
    const std::pair<const char *, const char *> colunas[] = {
        {"CODIGO_EMPRESA", "Emp."}, {"CODIGO_MODELO_DOCUMENTO", "Mod."}, {"ESPECIE", "Esp."}, {"SERIE", "Série"},
        {"NOTA_ENTRADA", "Documento"}, {"DESC_SITUACAO", "Situação"}, {"DESC_FORMA_EMISSAO", "Modo"},
        {"NOME_CATEGORIA", "Categoria"}, {"CODIGO_CLIENTE_FORNECEDOR", "Remetente"},
        {"NOME_CLIENTE_FORNECEDOR", "Razão Social"}, {"DATA_EMISSAO", "Emissão"}, {"DATA_ENTRADA", "Entrada"},
        {"VALOR_TOTAL", "Valor Total"}, {"CHAVE_ACESSO_NFE", "Chave de Acesso"}, {"IMPORTADA_D", "Importada"},
        {"CRIACAO", "Criação"}, {"ULTIMO_EVENTO", "MDe"}, {"MULTICTE", "Multi Cte"}};
    for (const auto &[campo, titulo] : colunas)
        cxGridNotaEntrada->AddColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo));
    cxGridNotaEntrada->OnGetCellColors = [this](TObject *, int row, TColumn *, TColor &, TColor &font) {
        // The colour of the situation's legend box.
        static const QHash<QString, TColor> cores = {{"D", clRed},  {"A", clBlack},  {"F", clBlue},   {"V", clOlive},
                                                     {"C", clGray}, {"R", clMaroon}, {"O", clPurple}, {"L", clGreen}};
        font = cores.value(cxGridNotaEntrada->ValueAt(row, QStringLiteral("SITUACAO")).toString(), clBlack);
    };
    pagina->addWidget(cxGridNotaEntrada, 1);
    ClientLayout()->addWidget(pgPrincipal, 1);
    Grid = cxGridNotaEntrada;
    for (const TAbaNotaEntrada &aba : abasNotaEntrada())
        aba(*this);
    // The form's menu: the current invoice's electronic document and the search.
    PopupMenu1->Add(QStringLiteral("eDoc1"), QStringLiteral("eDoc"))->OnClick = [this](TObject *) {
        if (auto *b = findChild<TButton *>(QStringLiteral("BtneDoc")); b && b->isEnabled())
            b->Click();
    };
    PopupMenu1->Add(QStringLiteral("ImportaXML1"), QStringLiteral("Importa XML"))->OnClick = [this](TObject *s) { btnLocalizaClick(s); };

    B_Novo->OnClick = [this](TObject *s) { B_NovoClick(s); };
    btnLocaliza->OnClick = [this](TObject *s) { btnLocalizaClick(s); };
    btnMais->OnClick = [this](TObject *s) {
        LimiteLinhas *= 4;
        btnLocalizaClick(s);
    };
    ComboCampo->OnChange = [this](TObject *s) { ComboCampoCloseUp(s); };
    Word_Search->OnChange = [this](TObject *s) { Word_SearchChange(s); };
    Word_Search->OnExit = [this](TObject *s) { Word_SearchExit(s); };
    btnPesquisaEmitente->OnClick = [this](TObject *s) { btnPesquisaEmitenteClick(s); };
    Word_Search->OnKeyDown = [this](TObject *s, quint16 &Key, TShiftState) {
        if (Key == VK_RETURN && btnLocaliza->Enabled()) {
            Key = 0;
            btnLocalizaClick(s);
        }
    };
    Combo_Empresa->OnClick = [this](TObject *s) { btnLocalizaClick(s); };
    cxGridNotaEntrada->OnDblClick = [this](TObject *s) { B_AlteraClick(s); };
}

TF_Nota_Entrada_Novo::~TF_Nota_Entrada_Novo()
{
    cxGridNotaEntrada->SetDataSource(nullptr);
    if (F_Nota_Entrada_Detalhe_Novo)
        F_Nota_Entrada_Detalhe_Novo->Free();
}

void TF_Nota_Entrada_Novo::FormCreate(TObject *Sender)
{
    TF_EntryGrid2::FormCreate(Sender);
    vAtivaCadNotaEntrada = true;
    if (RetornaConfiguracao(QStringLiteral("ATIVA_NOTA_ENTRADA_UNIFICADA")).toInt() != 1) {
        vAtivaCadNotaEntrada = false;
        MessageDlg(QStringLiteral("É necessário configurar o sistema para ativar a utilização da tela! Ative o parâmetro "
                                  "\"Ativa Nota de Entrada Unificada\" nas Configurações do Sistema!\" "),
                   mtError, {mbOK});
        QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
    } else {
        SQLOriginalNotaEntrada = Q_Nota_Entrada.SQL.Text();
        MainTable = &Q_Nota_Entrada;
        F_Nota_Entrada_Detalhe_Novo = CreateForm<TF_Nota_Entrada_Detalhe_Novo>(this, this);
    }
    Q_Empresa.Open();
    qint64 empresa = Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    if (empresa <= 0)
        empresa = EmpresaAtual().toLongLong();
    Q_NotaEntradaParametro.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(empresa);
    Q_NotaEntradaParametro.Open();
    const bool console = Q_NotaEntradaParametro.FieldByName(QStringLiteral("UTILIZA_CONSOLE_DIVERGENCIA"))->AsInteger() == 1;
    ChkAgAnalise->SetVisible(console);
    ChkAnalisado->SetVisible(console);
    Q_NotaEntradaParametro.Close();
    Q_Empresa.Close();
}

void TF_Nota_Entrada_Novo::FormShow(TObject *Sender)
{
    if (!vAtivaCadNotaEntrada)
        return;
    pgPrincipal->SetActivePage(tsNotaEntrada);
    lbEmitente->SetVisible(false);
    const TDateTime hoje = DateOf(DataHoraServidor());
    DataInicialEd->SetDate(hoje - 60);
    DataFinalEd->SetDate(hoje);
    ComboCampo->SetItemIndex(0);
    ComboOperador->SetItemIndex(ComboOperador->Items->IndexOf(QStringLiteral("=")));
    Q_ConfigErp.Close();
    Q_ConfigErp.Open();
    vCalculoFaturamento = Q_ConfigErp.FieldByName(QStringLiteral("CALCULO_FATURAMENTO"))->AsString();
    Q_Empresa.Close();
    Q_Empresa.Open();
    Combo_Empresa->SetKeyValue(EmpresaAtual());
    // The base form's show opens the header query with the search as the boxes stand.
    m_criterioSql.clear();
    LimiteLinhas = kLinhasPorPagina;
    AbreQuery();
    TF_EntryGrid2::FormShow(Sender);
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT erp_mat.pkg_nota_entrada__set_nota_suprimento(1)"));
        q.Open();
    }
    qryFluxoEntrada.Close();
    qryFluxoEntrada.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetAsLargeInt(Q_Nota_Entrada.IsEmpty() ? EmpresaAtual().toLongLong()
                                                 : Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
    qryFluxoEntrada.Open();
    vFluxoEntrada = qryFluxoEntrada.IsEmpty() ? QString() : qryFluxoEntrada.FieldByName(QStringLiteral("FLUXO_ENTRADA"))->AsString();
    v_AprovacaoTituloPagar = false;
    const AmbienteNFe ambiente = LeAmbienteNFe(EmpresaAtual().toLongLong());
    utiliza_nfe = ambiente.utilizaNFe;
    tipo_ambiente = ambiente.ambiente;
    tipo_emissor = ambiente.tipoEmissor;
}

void TF_Nota_Entrada_Novo::FormDestroy(TObject *Sender)
{
    if (!vAtivaCadNotaEntrada)
        return;
    TF_EntryGrid2::FormDestroy(Sender);
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT erp_mat.pkg_nota_entrada__set_nota_suprimento(0)"));
    q.Open();
}

qint64 TF_Nota_Entrada_Novo::EmpresaEscolhida() const
{
    const QVariant v = Combo_Empresa->KeyValue();
    return v.isNull() ? EmpresaAtual().toLongLong() : v.toLongLong();
}

void TF_Nota_Entrada_Novo::AbreQuery()
{
    Q_Nota_Entrada.Close();
    Q_Nota_Entrada.SQL.SetText(SQLOriginalNotaEntrada.isEmpty() ? SqlNotaEntrada() : SQLOriginalNotaEntrada);
    SubstituiTextoSQL(&Q_Nota_Entrada, QStringLiteral("/*FILTRO*/"), m_criterioSql);
    auto p = [&](const char *nome) { return Q_Nota_Entrada.ParamByName(QString::fromLatin1(nome)); };
    p("CODIGO_EMPRESA")->SetAsLargeInt(EmpresaEscolhida());
    const bool porChave = ComboCampo->ItemIndex() == int(CampoPesquisa::ChaveAcesso) && !Word_Search->Text().trimmed().isEmpty();
    p("ELIMINAR_FILTRO_DATA")->SetAsInteger(porChave ? 1 : 0);
    auto sn = [&](TCheckBox *c) { return porChave || c->Checked() ? QStringLiteral("S") : QStringLiteral("N"); };
    p("ABERTA")->SetAsString(sn(CkbAbertas));
    p("DIVERGENTE")->SetAsString(sn(CkbDivergentes));
    p("FECHADA")->SetAsString(sn(CkbFechadas));
    p("ADVERTENCIA")->SetAsString(sn(CkbAdvertencia));
    p("CANCELADA")->SetAsString(sn(CkbCanceladas));
    p("DENEGADA")->SetAsString(sn(CkbDenegadas));
    p("AG_ANALISE")->SetAsString(ChkAgAnalise->isHidden() && !porChave ? QStringLiteral("N") : sn(ChkAgAnalise));
    p("ANALISADO")->SetAsString(ChkAnalisado->isHidden() && !porChave ? QStringLiteral("N") : sn(ChkAnalisado));
    p("CHAVE")->SetAsLargeInt(0);
    auto dataOuHoje = [](TDateEdit *e) {
        try {
            const TDateTime d = e->Date();
            if (d != 0)
                return DateTimeToQDate(d);
        } catch (const Exception &) {
        }
        return DateTimeToQDate(DataHoraServidor());
    };
    p("DATA_INICIAL")->SetAsString(dataOuHoje(DataInicialEd).toString(Qt::ISODate));
    p("DATA_FINAL")->SetAsString(dataOuHoje(DataFinalEd).toString(Qt::ISODate));
    p("LIMITE_LINHAS")->SetAsInteger(LimiteLinhas);
    if (!m_criterioSql.isEmpty())
        p("PESQUISA")->SetAsVariant(m_criterioValor);
}

void TF_Nota_Entrada_Novo::AbreNota(qint64 sequencial)
{
    AbreQuery();
    Q_Nota_Entrada.ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(sequencial);
    Q_Nota_Entrada.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(0);
    Q_Nota_Entrada.ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsInteger(1);
    for (const char *s : {"ABERTA", "DIVERGENTE", "FECHADA", "ADVERTENCIA", "CANCELADA", "DENEGADA", "AG_ANALISE", "ANALISADO"})
        Q_Nota_Entrada.ParamByName(QString::fromLatin1(s))->SetAsString(QStringLiteral("S"));
    Q_Nota_Entrada.Open();
}

void TF_Nota_Entrada_Novo::btnLocalizaClick(TObject *)
{
    const auto campo = static_cast<CampoPesquisa>(std::max(0, ComboCampo->ItemIndex()));
    const CriterioPesquisa c = CriterioNotasEntrada(campo, ComboOperador->Text(), Word_Search->Text());
    if (!c.erro.isEmpty()) {
        Application->MessageBox(c.erro, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        Word_Search->SetFocus();
        return;
    }
    m_criterioSql = c.sql;
    m_criterioValor = c.valor;
    AbreQuery();
    Q_Nota_Entrada.Open();
}

void TF_Nota_Entrada_Novo::ComboCampoCloseUp(TObject *)
{
    Word_Search->SetText(QString());
    lbEmitente->SetCaption(QString());
    const bool emitente = ComboCampo->ItemIndex() == int(CampoPesquisa::CodigoEmitente);
    lbEmitente->SetVisible(emitente);
    btnPesquisaEmitente->SetVisible(emitente);
    ComboOperador->SetItemIndex(ComboOperador->Items->IndexOf(
        ComboCampo->ItemIndex() == int(CampoPesquisa::NomeEmitente) ? QStringLiteral("Contendo") : QStringLiteral("=")));
}

void TF_Nota_Entrada_Novo::Word_SearchChange(TObject *)
{
    const bool chave = !Word_Search->Text().isEmpty() && ComboCampo->ItemIndex() == int(CampoPesquisa::ChaveAcesso);
    for (QWidget *w : std::initializer_list<QWidget *>{CkbAbertas, CkbDivergentes, CkbFechadas, CkbAdvertencia, CkbCanceladas,
                                                       CkbDenegadas, DataInicialEd, DataFinalEd})
        w->setEnabled(!chave);
}

void TF_Nota_Entrada_Novo::Word_SearchExit(TObject *)
{
    if (ComboCampo->ItemIndex() != int(CampoPesquisa::CodigoEmitente))
        return;
    // a code that is no number names no supplier (the search refuses it with its own message)
    bool numero = false;
    const qint64 codigo = Word_Search->Text().trimmed().toLongLong(&numero);
    lbEmitente->SetCaption(numero ? RetornaCampo(QStringLiteral("erp_mat.fornecedor"), QStringLiteral("razao_social"),
                                                 QStringLiteral("codigo_fornecedor"), codigo)
                                        .toString()
                                  : QString());
}

void TF_Nota_Entrada_Novo::btnPesquisaEmitenteClick(TObject *)
{
    CriaPesquisasGlobais();
    F_PesquisaGlobal5Report->parametrosPesquisa.Sql = QStringLiteral(
        "SELECT f.codigo_fornecedor AS \"Código\", f.razao_social AS \"Razão Social\", f.cgc AS \"CNPJ\" "
        "FROM erp_mat.fornecedor f");
    const std::optional<QStringList> codigos = F_PesquisaGlobal5Report->Open();
    if (!codigos || codigos->isEmpty())
        return;
    Word_Search->SetText(codigos->first());
    Word_SearchExit(Word_Search);
}

void TF_Nota_Entrada_Novo::B_NovoClick(TObject *)
{
    if (Combo_Empresa->KeyValue().toLongLong() == 0) {
        Application->MessageBox(QStringLiteral("Empresa não foi selecionada."), QStringLiteral("Informação"),
                                MB_OK | MB_ICONINFORMATION);
        Combo_Empresa->SetKeyValue(EmpresaAtual());
        Combo_Empresa->SetFocus();
        return;
    }
    if (!Q_Nota_Entrada.Active())
        btnLocalizaClick(nullptr);
    F_Nota_Entrada_Detalhe_Novo->PreparaNovo();
    F_Nota_Entrada_Detalhe_Novo->NovoRegistro(&Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::B_AlteraClick(TObject *Sender)
{
    TF_EntryGrid2::B_AlteraClick(Sender);
    if (!Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty())
        return;
    NotaGeradaImportacao = false;
    F_Nota_Entrada_Detalhe_Novo->PreparaAlteracao();
    F_Nota_Entrada_Detalhe_Novo->HabilitaFornecedorOuCliente(
        Q_Nota_Entrada.FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger() == 1);
    F_Nota_Entrada_Detalhe_Novo->AlteraRegistro(&Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::B_ExcluiClick(TObject *Sender)
{
    TF_EntryGrid2::B_ExcluiClick(Sender);
    if (!Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty())
        return;
    F_Nota_Entrada_Detalhe_Novo->ExcluiRegistro(&Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterInsert(TDataSet *DataSet)
{
    auto f = [&](const char *nome) { return DataSet->FieldByName(QString::fromLatin1(nome)); };
    f("TIPO_FRETE")->SetAsString(QStringLiteral("C"));
    f("SEQUENCIAL_NOTA_ENTRADA")->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.SQ_NOTA_ENTRADA")));
    qint64 empresa = Combo_Empresa->KeyValue().toLongLong();
    if (empresa == 0)
        empresa = EmpresaAtual().toLongLong();
    f("CODIGO_EMPRESA")->SetAsLargeInt(empresa);
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT e.razao_social, e.uf, coalesce(nullif(e.codigo_pais, '')::integer, 55) AS codigo_pais "
                                     "FROM erp_fis.empresa e WHERE e.codigo_empresa = :E"));
        q.ParamByName(QStringLiteral("E"))->SetAsLargeInt(empresa);
        q.Open();
        if (!q.IsEmpty()) {
            f("RAZAO_SOCIAL_EMPRESA")->SetAsString(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
            f("UF_EMPRESA")->SetAsString(q.FieldByName(QStringLiteral("UF"))->AsString());
            f("CODIGO_PAIS")->SetAsInteger(q.FieldByName(QStringLiteral("CODIGO_PAIS"))->AsInteger());
            if (q.FieldByName(QStringLiteral("CODIGO_PAIS"))->AsInteger() == 598)
                f("SERIE")->SetAsString(QStringLiteral("A"));
        }
    }
    f("CONFERIDA")->SetAsString(QStringLiteral("N"));
    f("DATA_ENTRADA")->SetAsDateTime(DateOf(DataHoraServidor()));
    f("SENHA")->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.SQ_Senha_Nota")));
    for (const char *c : {"SUBSTITUICAO_ICMS", "FRETE", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_SERVICO"})
        f(c)->SetAsInteger(0);
    f("SITUACAO")->SetAsString(QStringLiteral("A"));
    f("SITUACAO_NOTA")->SetAsString(QStringLiteral("A"));
    f("DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("ABERTA"));
    f("ORIGEM")->SetAsString(QStringLiteral("M"));
    f("TRANSFERENCIA")->SetAsInteger(0);
    f("CODIGO_INDICE")->SetAsInteger(1);
    f("IMPORTADA")->SetAsInteger(0);
    f("TIPO_DOCUMENTOS_RELACIONADOS")->SetAsString(QStringLiteral("NE"));
    for (const char *c : {"RATEIO_MANUAL", "VOUCHER", "VOUCHER_UTILIZADO"})
        f(c)->SetAsInteger(0);
    if (F_Nota_Entrada_Detalhe_Novo)
        F_Nota_Entrada_Detalhe_Novo->HabilitaFornecedorOuCliente(false);
}

TRetornoNFOrigem TF_Nota_Entrada_Novo::BuscaNFOrigem(TRetornoNFOrigem ref)
{
    QSet<qint64> visitadas{ref.sequencial_nota_entrada};
    for (;;) {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT n.codigo_empresa, n.sequencial_nota_entrada, n.nota_entrada, n.serie, n.nota_complemento, "
            "n.serie_complemento, CASE WHEN :DEV = 1 THEN n.codigo_cliente ELSE n.codigo_fornecedor END AS cod_cli_for "
            "FROM erp_mat.nota_entrada n WHERE n.codigo_empresa = :EMPRESA AND n.nota_entrada = :NOTA "
            "AND n.serie = :SERIE AND CASE WHEN :DEV = 1 THEN n.codigo_cliente ELSE n.codigo_fornecedor END = :PARTE "
            "ORDER BY n.sequencial_nota_entrada LIMIT 1"));
        q.ParamByName(QStringLiteral("DEV"))->SetAsInteger(ref.devolucao);
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(ref.codigo_empresa);
        q.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(ref.Nota_Complemento);
        q.ParamByName(QStringLiteral("SERIE"))->SetAsString(ref.Serie_Complemento);
        q.ParamByName(QStringLiteral("PARTE"))->SetAsLargeInt(ref.cod_cli_for);
        q.Open();
        if (q.IsEmpty())
            return ref;
        const qint64 chave = q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
        if (visitadas.contains(chave))
            return ref;  // the chain loops back: the invoice reached last is the origin
        visitadas.insert(chave);
        ref.codigo_empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
        ref.sequencial_nota_entrada = chave;
        ref.Nota_Entrada = q.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsLargeInt();
        ref.Serie = q.FieldByName(QStringLiteral("SERIE"))->AsString();
        ref.Nota_Complemento = q.FieldByName(QStringLiteral("NOTA_COMPLEMENTO"))->AsLargeInt();
        ref.Serie_Complemento = q.FieldByName(QStringLiteral("SERIE_COMPLEMENTO"))->AsString();
        ref.cod_cli_for = q.FieldByName(QStringLiteral("COD_CLI_FOR"))->AsLargeInt();
    }
}

void TF_Nota_Entrada_Novo::b_imprime_notaClick(TObject *)
{
    if (!Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty())
        return;
    {
        auto *dialogo = CreateForm<TF_Nota_Entrada_Impressao>(this, this);
        struct Libera {
            TF_Nota_Entrada_Impressao *f;
            ~Libera() { f->Free(); }
        } libera{dialogo};
        if (dialogo->ShowModal() != mrOk)
            return;
    }
    auto f = [&](const char *nome) { return Q_Nota_Entrada.FieldByName(QString::fromLatin1(nome)); };
    const qint64 nota = f("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt();
    if (utiliza_nfe == 1) {
        if (f("IMPRIME_NOTA")->AsInteger() == 1) {
            TNronf nronf{};
            nronf[1] = nota;
            auto *nfe = CreateForm<TF_NFe>(this);
            struct Libera {
                TF_NFe *f;
                ~Libera() { f->Free(); }
            } libera{nfe};
            nfe->Show();
            nfe->gerarNFe(nronf, 1, QStringLiteral("ES"), -1, 1);
        } else {
            MessageDlg(QStringLiteral("Não foi possível gerar o arquivo NF-e!\rA opção Imprime notas do cadastro de Categoria de "
                                      "nota de entrada, codigo %1, deve ser marcada.")
                           .arg(f("SEQUENCIAL_CATEGORIA_ENTRADA")->AsString()),
                       mtWarning, {mbOK});
        }
    }
    if (utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2)) {
        try {
            erp::shell::ChamaExportacao(RetornaConfiguracao(QStringLiteral("imprime_nota_entrada")).toString().trimmed(),
                                        static_cast<TF_Nota_Entrada_Novo *>(this), &RDprint1, nota);
        } catch (const ErroCarregandoDll &) {
            MessageDlg(QStringLiteral("Não foi possível executar a impressão da nota!"), mtError, {mbOK});
        }
    }
}
