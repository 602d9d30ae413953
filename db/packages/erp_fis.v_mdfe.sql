-- Stand-in of ERP_FIS.V_MDFE: the MDF-e with its issuer, its vehicles (1 the traction vehicle,
-- 2 to 4 the trailers), the counts of the documents it carries and the first loading and last
-- unloading postal codes, flattened into one row.
CREATE VIEW erp_fis.v_mdfe AS
SELECT m.*,
       regexp_replace(e.cnpj, '[^0-9]', '', 'g') AS emitente_cnpj, e.inscricao_estadual AS emitente_ie,
       e.razao_social AS emitente_nome, e.nome_fantasia AS emitente_fantasia, e.endereco AS emitente_logradouro,
       e.numero AS emitente_numero, e.complemento AS emitente_complemento, e.bairro AS emitente_bairro,
       e.codigo_municipio_ibge AS emitente_municipio_codigo, e.cidade AS emitente_municipio,
       e.cep AS emitente_cep, e.uf AS emitente_uf, erp.codigo_uf_ibge(e.uf) AS emitente_uf_codigo_ibge,
       e.fone AS emitente_fone, e.mail_faturamento_saida AS emitente_email,
       v1.codigo AS veiculo1_codigo, v1.placa AS veiculo1_placa, v1.tara AS veiculo1_tara,
       v1.capacidade_kg AS veiculo1_capacidade_kg, v1.capacidade_m3 AS veiculo1_capacidade_m3,
       v1.tipo_rodado AS veiculo1_tipo_rodado, v1.tipo_carroceria AS veiculo1_tipo_carroceria, v1.uf AS veiculo1_uf,
       v1.outro_proprietario AS veiculo1_outro_proprietario, v1.proprietario_tipo AS veiculo1_proprietario_tipo,
       v1.proprietario_cpf_cnpj AS veiculo1_proprietario_cpf_cnpj, v1.proprietario_rntrc AS veiculo1_proprietario_rntrc,
       v1.proprietario_nome AS veiculo1_proprietario_nome, v1.proprietario_ie AS veiculo1_proprietario_ie,
       v1.proprietario_uf AS veiculo1_proprietario_uf,
       v2.codigo AS veiculo2_codigo, v2.placa AS veiculo2_placa, v2.tara AS veiculo2_tara,
       v2.capacidade_kg AS veiculo2_capacidade_kg, v2.capacidade_m3 AS veiculo2_capacidade_m3,
       v2.tipo_carroceria AS veiculo2_tipo_carroceria, v2.uf AS veiculo2_uf,
       v2.outro_proprietario AS veiculo2_outro_proprietario, v2.proprietario_tipo AS veiculo2_proprietario_tipo,
       v2.proprietario_cpf_cnpj AS veiculo2_proprietario_cpf_cnpj, v2.proprietario_rntrc AS veiculo2_proprietario_rntrc,
       v2.proprietario_nome AS veiculo2_proprietario_nome, v2.proprietario_ie AS veiculo2_proprietario_ie,
       v2.proprietario_uf AS veiculo2_proprietario_uf,
       v3.codigo AS veiculo3_codigo, v3.placa AS veiculo3_placa, v3.tara AS veiculo3_tara,
       v3.capacidade_kg AS veiculo3_capacidade_kg, v3.capacidade_m3 AS veiculo3_capacidade_m3,
       v3.tipo_carroceria AS veiculo3_tipo_carroceria, v3.uf AS veiculo3_uf,
       v3.outro_proprietario AS veiculo3_outro_proprietario, v3.proprietario_tipo AS veiculo3_proprietario_tipo,
       v3.proprietario_cpf_cnpj AS veiculo3_proprietario_cpf_cnpj, v3.proprietario_rntrc AS veiculo3_proprietario_rntrc,
       v3.proprietario_nome AS veiculo3_proprietario_nome, v3.proprietario_ie AS veiculo3_proprietario_ie,
       v3.proprietario_uf AS veiculo3_proprietario_uf,
       v4.codigo AS veiculo4_codigo, v4.placa AS veiculo4_placa, v4.tara AS veiculo4_tara,
       v4.capacidade_kg AS veiculo4_capacidade_kg, v4.capacidade_m3 AS veiculo4_capacidade_m3,
       v4.tipo_carroceria AS veiculo4_tipo_carroceria, v4.uf AS veiculo4_uf,
       v4.outro_proprietario AS veiculo4_outro_proprietario, v4.proprietario_tipo AS veiculo4_proprietario_tipo,
       v4.proprietario_cpf_cnpj AS veiculo4_proprietario_cpf_cnpj, v4.proprietario_rntrc AS veiculo4_proprietario_rntrc,
       v4.proprietario_nome AS veiculo4_proprietario_nome, v4.proprietario_ie AS veiculo4_proprietario_ie,
       v4.proprietario_uf AS veiculo4_proprietario_uf,
       (SELECT count(*) FROM erp_fis.mdfe_documento d WHERE d.id_mdfe = m.id_mdfe AND d.modelo_tipo = 1) AS qtd_cte,
       (SELECT count(*) FROM erp_fis.mdfe_documento d WHERE d.id_mdfe = m.id_mdfe AND d.modelo_tipo = 2) AS qtd_ct,
       (SELECT count(*) FROM erp_fis.mdfe_documento d WHERE d.id_mdfe = m.id_mdfe AND d.modelo_tipo = 3) AS qtd_nfe,
       (SELECT count(*) FROM erp_fis.mdfe_documento d WHERE d.id_mdfe = m.id_mdfe AND d.modelo_tipo = 4) AS qtd_nf,
       (SELECT count(*) FROM erp_fis.mdfe_documento d WHERE d.id_mdfe = m.id_mdfe) AS total_quantidade_doc,
       (SELECT l.cep FROM erp_fis.mdfe_local_carregamento l WHERE l.id_mdfe = m.id_mdfe
         ORDER BY l.id_mdfe_local_carregamento LIMIT 1) AS cep_carregamento,
       (SELECT d.cep_descarregamento FROM erp_fis.mdfe_documento d WHERE d.id_mdfe = m.id_mdfe
         ORDER BY d.id_mdfe_documento DESC LIMIT 1) AS cep_descarregamento
  FROM erp_fis.mdfe m
  LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = m.codigo_empresa
  LEFT JOIN erp_fis.mdfe_veiculo v1 ON v1.id_mdfe = m.id_mdfe AND v1.ordem = 1
  LEFT JOIN erp_fis.mdfe_veiculo v2 ON v2.id_mdfe = m.id_mdfe AND v2.ordem = 2
  LEFT JOIN erp_fis.mdfe_veiculo v3 ON v3.id_mdfe = m.id_mdfe AND v3.ordem = 3
  LEFT JOIN erp_fis.mdfe_veiculo v4 ON v4.id_mdfe = m.id_mdfe AND v4.ordem = 4;
