#pragma once
// The statements of the freight-bill list: its main query and update statements.
#include <QString>

namespace frete::sql {

// The list: an outer select around the real one, so that an opener may append a WHERE on the
// output columns (the billing desk appends the load list).
inline const QString kFretes = QStringLiteral(
    "SELECT * FROM (/*PRG# 5128*/\n"
    "SELECT f.id_frete_ctrc, f.codigo_empresa, f.numero_ctrc, f.serie, date_trunc('day', f.data_emissao) AS data_emissao,\n"
    "       f.data_retorno, f.data_previsao_entrega, f.situacao, f.liberado, f.situacao_cte, f.alterado,\n"
    "       f.usuario_alteracao, f.data_inclusao, f.usuario_inclusao, f.usuario_cancelamento,\n"
    "       f.id_entidade_remetente, f.id_entidade_destinatario, f.id_entidade_consignatario,\n"
    "       coalesce(f.propriedade_rural_remetente, 0) AS propriedade_rural_remetente,\n"
    "       coalesce(f.propriedade_rural_destinatario, 0) AS propriedade_rural_destinatario,\n"
    "       f.id_propriedade_remetente, f.id_propriedade_destinatario, f.endereco_destinatario, f.cidade_destinatario,\n"
    "       f.uf_destinatario, f.endereco_consignatario, f.cidade_consignatario, f.uf_consignatario, f.quempaga,\n"
    "       f.id_cidade_coleta, f.id_cidade_entrega, f.id_cidade_placa, f.uf_placa AS uf_placa_v, f.marca_veiculo,\n"
    "       f.placa, f.placa_carreta, f.codigo_veiculo, f.codigo_motorista, f.transportadora, f.tipo_viagem,\n"
    "       f.id_viagem_transportadora, f.id_natureza_carga, f.qtde_volumes, f.especie, f.peso_fatura, f.m3_litros,\n"
    "       f.total_fatura, f.unidade_medida, f.sequencial_nota_saida,\n"
    "       coalesce(f.nota_saida_transportada, ns.nota_saida, 0) AS nota_saida_transportada,\n"
    "       f.serie_nf_transportada, f.emissao_nf_transportada, f.total_nf_transportada, f.modelo_nf_transportada,\n"
    "       f.nota_propria, f.codigo_frete, f.tipo_preco, f.id_preco_frete, f.empresa_origem_frete, f.peso_frete,\n"
    "       round(f.valor_subtotal, 2) AS valor_subtotal, f.valor_sec_cat, f.valor_despesas, f.valor_pedagio,\n"
    "       f.valor_outros, round(f.valor_total, 2) AS valor_total, round(f.base_calculo, 2) AS base_calculo,\n"
    "       f.aliquota, f.valor_icms, f.aliquota_reducao, f.situacao_tributacao_icms,\n"
    "       trim(CASE WHEN f.codigo_natureza_operacao = trunc(f.codigo_natureza_operacao)\n"
    "                 THEN to_char(f.codigo_natureza_operacao, '9999')\n"
    "                 ELSE to_char(f.codigo_natureza_operacao, '9999.9') END) AS codigo_natureza_operacao,\n"
    "       f.numero_rntrc, f.seguradora, f.numero_apolice, f.averbacao, f.responsavel_seguro, f.tipo_conhecimento,\n"
    "       f.tipo_servico, f.tipo_frete, f.observacao, f.sequencial_nota_entrada, f.sequencial_nota_saida_frete,\n"
    "       rem.nome AS nome_remetente, rem.endereco || ' ' || rem.numero AS end_remetente, rem.cidade AS cid_remetente,\n"
    "       rem.uf AS uf_remetente, rem.cpf_cnpj AS cpf_cnpj_remetente, rem.rg_inscricao AS rg_insc_remetente,\n"
    "       des.nome AS nome_destinatario, des.endereco || ' ' || des.numero AS end_destin, des.cidade AS cid_destin,\n"
    "       des.uf AS uf_destin, des.cpf_cnpj AS cpf_cnpj_destinatario, des.rg_inscricao AS rg_insc_destinatario,\n"
    "       con.nome AS nome_consignatario, con.cpf_cnpj AS cpf_cnpj_consignatario,\n"
    "       con.rg_inscricao AS rg_insc_consignatario,\n"
    "       col.descricao AS cidade_coleta, col.uf AS uf_coleta, ent.descricao AS cidade_entrega, ent.uf AS uf_entrega,\n"
    "       pla.descricao AS cidade_placa, pla.uf AS uf_placa,\n"
    "       ns.codigo_empresa AS empresa_nota, ns.nota_saida, ns.sequencial_romaneio,\n"
    "       nat.descricao AS descricao_natureza,\n"
    "       CASE f.quempaga WHEN 0 THEN 'Pago' WHEN 1 THEN 'A Pagar' WHEN 3 THEN 'Pago por' END AS pago_pagar,\n"
    "       CASE f.unidade_medida WHEN 0 THEN 'M3' WHEN 1 THEN 'KG' WHEN 2 THEN 'TON' WHEN 3 THEN 'UNIDADE'\n"
    "                             WHEN 4 THEN 'LITROS' END AS descricao_unidade,\n"
    "       tr.razao_social AS razao_social_transportadora, tr.endereco AS endereco_transportadora,\n"
    "       tr.cidade AS cidade_transportadora, tr.cgc AS cgc_transportadora, tr.telefone AS telefone_transportadora,\n"
    // the driver's licence is kept nowhere here: no CNH
    "       mot.nome AS nome_motorista, NULL::varchar AS cnh_motorista, coalesce(mot.cpf, me.cpf_cnpj) AS cpf_motorista,\n"
    "       me.rg_inscricao AS rg_motorista, me.fone AS fone_motorista,\n"
    "       substr(erp_fro.descricao_equipamento(f.codigo_veiculo), 1, 30) AS descricao_veiculo\n"
    "  FROM erp_pec.frete_ctrc f\n"
    "  JOIN erp_ven.entidade rem ON rem.id_entidade = f.id_entidade_remetente\n"
    "  JOIN erp_ven.entidade des ON des.id_entidade = f.id_entidade_destinatario\n"
    "  LEFT JOIN erp_ven.entidade con ON con.id_entidade = f.id_entidade_consignatario\n"
    "  JOIN erp_pec.natureza_carga nat ON nat.id_natureza_carga = f.id_natureza_carga\n"
    "  LEFT JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = f.sequencial_nota_saida\n"
    "  LEFT JOIN erp_fin.cidade pla ON pla.id_cidade = f.id_cidade_placa\n"
    "  JOIN erp_fin.cidade col ON col.id_cidade = f.id_cidade_coleta\n"
    "  JOIN erp_fin.cidade ent ON ent.id_cidade = f.id_cidade_entrega\n"
    "  LEFT JOIN erp_fis.situacao_tributaria st ON st.codigo_situacao_tributaria = f.situacao_tributacao_icms\n"
    "  LEFT JOIN erp_ven.transportadora tr ON tr.sequencial_transportadora = f.transportadora\n"
    "  LEFT JOIN erp_rh.funcionario mot ON mot.codigo_funcionario = f.codigo_motorista\n"
    "  LEFT JOIN erp_ven.entidade me ON me.id_entidade = mot.id_entidade\n"
    "  LEFT JOIN erp_fro.equipamento eq ON eq.codigo_equipamento = f.codigo_veiculo\n"
    " WHERE f.codigo_empresa = :EMPRESA\n"
    "   AND f.situacao IN (:PENDENTES, :IMPRESSOS, :CANCELADOS)\n"
    "   AND f.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
    " ORDER BY f.numero_ctrc, f.data_emissao) x\n");

// The columns an insert and a change write (besides the key; LIBERADO only on insert).
#define FRETE_COLUNAS_COMUNS                                                                               \
    "codigo_empresa, numero_ctrc, serie, data_emissao, data_retorno, data_previsao_entrega, situacao_cte, "  \
    "id_entidade_remetente, id_entidade_destinatario, id_entidade_consignatario, propriedade_rural_remetente, " \
    "propriedade_rural_destinatario, id_propriedade_remetente, id_propriedade_destinatario, "                \
    "endereco_destinatario, cidade_destinatario, uf_destinatario, endereco_consignatario, cidade_consignatario, " \
    "uf_consignatario, quempaga, id_cidade_coleta, id_cidade_entrega, id_cidade_placa, uf_placa, marca_veiculo, " \
    "placa, placa_carreta, codigo_veiculo, codigo_motorista, transportadora, tipo_viagem, id_viagem_transportadora, " \
    "id_natureza_carga, qtde_volumes, especie, peso_fatura, m3_litros, total_fatura, unidade_medida, "            \
    "sequencial_nota_saida, nota_saida_transportada, serie_nf_transportada, emissao_nf_transportada, "           \
    "total_nf_transportada, modelo_nf_transportada, nota_propria, codigo_frete, tipo_preco, id_preco_frete, "    \
    "empresa_origem_frete, peso_frete, valor_subtotal, valor_sec_cat, valor_despesas, valor_pedagio, valor_outros, " \
    "valor_total, base_calculo, aliquota, valor_icms, aliquota_reducao, situacao_tributacao_icms, "              \
    "codigo_natureza_operacao, numero_rntrc, seguradora, numero_apolice, averbacao, responsavel_seguro, "        \
    "tipo_conhecimento, tipo_servico, tipo_frete, observacao"

inline const QString kInsereFrete = QStringLiteral(
    "/*PRG# 14960*/ INSERT INTO erp_pec.frete_ctrc (id_frete_ctrc, liberado, " FRETE_COLUNAS_COMUNS ")\n"
    "VALUES (:ID_FRETE_CTRC, :LIBERADO, :CODIGO_EMPRESA, :NUMERO_CTRC, :SERIE, date_trunc('day', CAST(:DATA_EMISSAO AS timestamp)),\n"
    "  :DATA_RETORNO, :DATA_PREVISAO_ENTREGA, :SITUACAO_CTE, :ID_ENTIDADE_REMETENTE, :ID_ENTIDADE_DESTINATARIO,\n"
    "  :ID_ENTIDADE_CONSIGNATARIO, coalesce(:PROPRIEDADE_RURAL_REMETENTE, 0), coalesce(:PROPRIEDADE_RURAL_DESTINATARIO, 0),\n"
    "  :ID_PROPRIEDADE_REMETENTE, :ID_PROPRIEDADE_DESTINATARIO, :ENDERECO_DESTINATARIO, :CIDADE_DESTINATARIO,\n"
    "  :UF_DESTINATARIO, :ENDERECO_CONSIGNATARIO, :CIDADE_CONSIGNATARIO, :UF_CONSIGNATARIO, :QUEMPAGA,\n"
    "  :ID_CIDADE_COLETA, :ID_CIDADE_ENTREGA, :ID_CIDADE_PLACA, :UF_PLACA_V, :MARCA_VEICULO, :PLACA, :PLACA_CARRETA,\n"
    "  :CODIGO_VEICULO, :CODIGO_MOTORISTA, :TRANSPORTADORA, :TIPO_VIAGEM, :ID_VIAGEM_TRANSPORTADORA,\n"
    "  :ID_NATUREZA_CARGA, :QTDE_VOLUMES, :ESPECIE, :PESO_FATURA, :M3_LITROS, :TOTAL_FATURA, :UNIDADE_MEDIDA,\n"
    "  :SEQUENCIAL_NOTA_SAIDA, nullif(:NOTA_SAIDA_TRANSPORTADA, 0), :SERIE_NF_TRANSPORTADA, :EMISSAO_NF_TRANSPORTADA,\n"
    "  :TOTAL_NF_TRANSPORTADA, :MODELO_NF_TRANSPORTADA, :NOTA_PROPRIA, coalesce(:CODIGO_FRETE, 0), :TIPO_PRECO,\n"
    "  :ID_PRECO_FRETE, :EMPRESA_ORIGEM_FRETE, :PESO_FRETE, coalesce(:VALOR_SUBTOTAL, 0), coalesce(:VALOR_SEC_CAT, 0),\n"
    "  coalesce(:VALOR_DESPESAS, 0), coalesce(:VALOR_PEDAGIO, 0), coalesce(:VALOR_OUTROS, 0), coalesce(:VALOR_TOTAL, 0),\n"
    "  coalesce(:BASE_CALCULO, 0), coalesce(:ALIQUOTA, 0), coalesce(:VALOR_ICMS, 0), :ALIQUOTA_REDUCAO,\n"
    "  :SITUACAO_TRIBUTACAO_ICMS, trunc(CAST(:CODIGO_NATUREZA_OPERACAO AS numeric)), :NUMERO_RNTRC, :SEGURADORA,\n"
    "  :NUMERO_APOLICE, :AVERBACAO, :RESPONSAVEL_SEGURO, :TIPO_CONHECIMENTO, :TIPO_SERVICO, :TIPO_FRETE, :OBSERVACAO)");

inline const QString kAlteraFrete = QStringLiteral(
    "/*PRG# 14960*/ UPDATE erp_pec.frete_ctrc SET (alterado, usuario_alteracao, " FRETE_COLUNAS_COMUNS ") =\n"
    " (:ALTERADO, :USUARIO_ALTERACAO, :CODIGO_EMPRESA, :NUMERO_CTRC, :SERIE, :DATA_EMISSAO, :DATA_RETORNO,\n"
    "  :DATA_PREVISAO_ENTREGA, :SITUACAO_CTE, :ID_ENTIDADE_REMETENTE, :ID_ENTIDADE_DESTINATARIO,\n"
    "  :ID_ENTIDADE_CONSIGNATARIO, :PROPRIEDADE_RURAL_REMETENTE, :PROPRIEDADE_RURAL_DESTINATARIO,\n"
    "  :ID_PROPRIEDADE_REMETENTE, :ID_PROPRIEDADE_DESTINATARIO, :ENDERECO_DESTINATARIO, :CIDADE_DESTINATARIO,\n"
    "  :UF_DESTINATARIO, :ENDERECO_CONSIGNATARIO, :CIDADE_CONSIGNATARIO, :UF_CONSIGNATARIO, :QUEMPAGA,\n"
    "  :ID_CIDADE_COLETA, :ID_CIDADE_ENTREGA, :ID_CIDADE_PLACA, :UF_PLACA_V, :MARCA_VEICULO, :PLACA, :PLACA_CARRETA,\n"
    "  :CODIGO_VEICULO, :CODIGO_MOTORISTA, :TRANSPORTADORA, :TIPO_VIAGEM, :ID_VIAGEM_TRANSPORTADORA,\n"
    "  :ID_NATUREZA_CARGA, :QTDE_VOLUMES, :ESPECIE, :PESO_FATURA, :M3_LITROS, :TOTAL_FATURA, :UNIDADE_MEDIDA,\n"
    "  :SEQUENCIAL_NOTA_SAIDA, nullif(:NOTA_SAIDA_TRANSPORTADA, 0), :SERIE_NF_TRANSPORTADA, :EMISSAO_NF_TRANSPORTADA,\n"
    "  :TOTAL_NF_TRANSPORTADA, :MODELO_NF_TRANSPORTADA, :NOTA_PROPRIA, coalesce(:CODIGO_FRETE, 0), :TIPO_PRECO,\n"
    "  :ID_PRECO_FRETE, :EMPRESA_ORIGEM_FRETE, :PESO_FRETE, :VALOR_SUBTOTAL, :VALOR_SEC_CAT, :VALOR_DESPESAS,\n"
    "  :VALOR_PEDAGIO, :VALOR_OUTROS, :VALOR_TOTAL, :BASE_CALCULO, :ALIQUOTA, :VALOR_ICMS, :ALIQUOTA_REDUCAO,\n"
    "  :SITUACAO_TRIBUTACAO_ICMS, trunc(CAST(:CODIGO_NATUREZA_OPERACAO AS numeric)), :NUMERO_RNTRC, :SEGURADORA,\n"
    "  :NUMERO_APOLICE, :AVERBACAO, :RESPONSAVEL_SEGURO, :TIPO_CONHECIMENTO, :TIPO_SERVICO, :TIPO_FRETE, :OBSERVACAO)\n"
    " WHERE id_frete_ctrc = :OLD_ID_FRETE_CTRC");

#undef FRETE_COLUNAS_COMUNS

inline const QString kExcluiFrete =
    QStringLiteral("/*PRG# 14960*/ DELETE FROM erp_pec.frete_ctrc WHERE id_frete_ctrc = :OLD_ID_FRETE_CTRC");

}  // namespace frete::sql
