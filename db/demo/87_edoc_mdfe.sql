-- The MDF-e of billed load list 8006 (its two invoices unloaded in Caxias do Sul and
-- Florianópolis), as the billing run creates it, with the road data the console sends: loading
-- in Porto Alegre, a seal, the company's insurance and the freight paid on term by PIX (or the
-- bank account, before the technical note of PIX payments is in force).
INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES
  (8701, 8701, 'PORTO ALEGRE', 'RS', 4314902), (8702, 8702, 'CAXIAS DO SUL', 'RS', 4305108),
  (8703, 8703, 'FLORIANOPOLIS', 'SC', 4205407)
ON CONFLICT DO NOTHING;
DO $$ BEGIN PERFORM erp_fis.pkg_mdfe__faturar_mdfe_romaneio(8006, 1); END $$;
-- The issuer's state and key from the demo company's own data (this file may load before the
-- company's row: nothing here reads it).
UPDATE erp_fis.mdfe SET uf_inicio = 'RS', uf_fim = 'SC', tipo_carga = 5, produto_predominante = 'CARNE BOVINA RESFRIADA',
       rntrc = '12345678',
       chave_acesso = erp_nfe.chave_acesso_nfe('RS', coalesce(data_emissao, data_criacao), '11222333000181', '58',
                                               coalesce(serie, '1'), numero_mdfe, forma_emissao, id_mdfe)
 WHERE sequencial_romaneio = 8006;
UPDATE erp_ven.romaneio r SET id_mdfe = m.id_mdfe FROM erp_fis.mdfe m
 WHERE m.sequencial_romaneio = 8006 AND r.sequencial_romaneio = 8006;
-- The truck: tare, capacity, wheels (truck) and body (closed box); its driver.
UPDATE erp_fis.mdfe_veiculo v SET tara = 8500, capacidade_kg = 14000, capacidade_m3 = 60, tipo_rodado = '03',
       tipo_carroceria = '02', uf = coalesce(v.uf, 'RS'), codigo = coalesce(v.codigo, 'V8006')
  FROM erp_fis.mdfe m WHERE m.id_mdfe = v.id_mdfe AND m.sequencial_romaneio = 8006 AND v.ordem = 1;
INSERT INTO erp_fis.mdfe_motorista (id_mdfe_motorista, id_mdfe, nome, cpf)
SELECT nextval('erp_fis.sq_mdfe_motorista'), m.id_mdfe, 'CARLOS MOTORISTA DEMO', '52998224725'
  FROM erp_fis.mdfe m
 WHERE m.sequencial_romaneio = 8006 AND NOT EXISTS (SELECT 1 FROM erp_fis.mdfe_motorista d WHERE d.id_mdfe = m.id_mdfe);
-- The freight's payer: the company itself.
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj) VALUES (8706, 'Frigorífico Demonstração Ltda', '11222333000181')
ON CONFLICT DO NOTHING;
UPDATE erp_fis.mdfe_documento d
   SET municipio_descarregamento_id = c.id_cidade, cep_descarregamento = n.dest_cep
  FROM erp_nfe.nota_fiscal n, erp_fin.cidade c
 WHERE n.id_nota_fiscal = d.id_nota_fiscal AND c.codigo_municipio_ibge::text = n.dest_codigo_municipio
   AND d.id_mdfe = (SELECT id_mdfe FROM erp_fis.mdfe WHERE sequencial_romaneio = 8006);
INSERT INTO erp_fis.mdfe_local_carregamento (id_mdfe_local_carregamento, id_mdfe, id_cidade, cep)
SELECT nextval('erp_fis.sq_mdfe_local_carregamento'), id_mdfe, 8701, '90010-000' FROM erp_fis.mdfe WHERE sequencial_romaneio = 8006;
INSERT INTO erp_fis.mdfe_lacre (id_mdfe_lacre, id_mdfe, numero_lacre)
SELECT nextval('erp_fis.sq_mdfe_lacre'), id_mdfe, 'LAC-8006' FROM erp_fis.mdfe WHERE sequencial_romaneio = 8006;
INSERT INTO erp_fis.mdfe_seguro (id_mdfe_seguro, id_mdfe, responsavel, responsavel_cnpj, seguradora_nome, seguradora_cnpj,
                                 numero_apolice)
SELECT nextval('erp_fis.sq_mdfe_seguro'), id_mdfe, 1, '11222333000181', 'SEGURADORA DEMO', '33444555000262', 'AP-8006'
  FROM erp_fis.mdfe WHERE sequencial_romaneio = 8006;
INSERT INTO erp_fis.mdfe_pagamento_frete (id_mdfe_pagamento_frete, id_mdfe, id_responsavel_pagamento, tipo_pagamento,
                                          valor_contrato, chave_pix, codigo_banco, agencia)
SELECT nextval('erp_fis.sq_mdfe_pagamento_frete'), id_mdfe, 8706, 1, 1800, 'frete@frigodemo.example', 1, '1234'
  FROM erp_fis.mdfe WHERE sequencial_romaneio = 8006;
INSERT INTO erp_fis.mdfe_componentes_pag_frete (id_mdfe_componentes_pag_frete, id_mdfe_pagamento_frete, tipo_componente,
                                                valor, descricao)
SELECT nextval('erp_fis.sq_mdfe_componentes_pag_frete'), f.id_mdfe_pagamento_frete, '99', 1800, 'Frete peso'
  FROM erp_fis.mdfe_pagamento_frete f JOIN erp_fis.mdfe m ON m.id_mdfe = f.id_mdfe
 WHERE m.sequencial_romaneio = 8006
   AND NOT EXISTS (SELECT 1 FROM erp_fis.mdfe_componentes_pag_frete c WHERE c.id_mdfe_pagamento_frete = f.id_mdfe_pagamento_frete);
INSERT INTO erp_fis.mdfe_pagamento_prazo (id_mdfe_pagamento_prazo, id_mdfe_pagamento_frete, data_vencimento, valor)
SELECT nextval('erp_fis.sq_mdfe_pagamento_prazo'), f.id_mdfe_pagamento_frete, DATE '2026-12-30' + 30 * g, 900
  FROM erp_fis.mdfe_pagamento_frete f JOIN erp_fis.mdfe m ON m.id_mdfe = f.id_mdfe, generate_series(0, 1) g
 WHERE m.sequencial_romaneio = 8006;
