-- Demo: what the tax authority reads in every NF-e company 1 (Porto Alegre, RS) issues.
--
-- ICMS groups of the demo's products, by order category and destination region, with the rates
-- of the public rule for an issuer in Rio Grande do Sul (domestic goods, origin 0, CST 00):
--   within RS: the state's internal rate, 17 %, CFOP 5101;
--   to the South and Southeast but Espírito Santo (SC, PR, SP, MG, RJ): 12 % (Senate Resolution
--   22/1989), CFOP 6101;
--   to the North, Northeast, Centre-West and Espírito Santo: 7 % (same resolution), CFOP 6101.
-- (The 4 % of Senate Resolution 13/2012 is for imported goods, which the demo does not sell.)
-- The regions are the issuer's: Rio Grande do Sul is a region of its own, so that its internal
-- sales are told apart from the sales to its neighbours.
--
-- The billing parameters name the NF-e environment (2, homologation) as the electronic-document
-- parameters do. (The recipients' and carriers' addresses are in the files that make them.)
INSERT INTO erp_mat.estado (uf, nome, codigo_regiao_uf) VALUES
  ('RS', 'Rio Grande do Sul', 'RS'), ('SC', 'Santa Catarina', 'SUL'), ('PR', 'Paraná', 'SUL'),
  ('SP', 'São Paulo', 'SUDESTE'), ('MG', 'Minas Gerais', 'SUDESTE'), ('RJ', 'Rio de Janeiro', 'SUDESTE'),
  ('ES', 'Espírito Santo', 'N_NE_CO_ES'), ('MS', 'Mato Grosso do Sul', 'N_NE_CO_ES'),
  ('MT', 'Mato Grosso', 'N_NE_CO_ES'), ('GO', 'Goiás', 'N_NE_CO_ES'), ('DF', 'Distrito Federal', 'N_NE_CO_ES'),
  ('BA', 'Bahia', 'N_NE_CO_ES'), ('SE', 'Sergipe', 'N_NE_CO_ES'), ('AL', 'Alagoas', 'N_NE_CO_ES'),
  ('PE', 'Pernambuco', 'N_NE_CO_ES'), ('PB', 'Paraíba', 'N_NE_CO_ES'), ('RN', 'Rio Grande do Norte', 'N_NE_CO_ES'),
  ('CE', 'Ceará', 'N_NE_CO_ES'), ('PI', 'Piauí', 'N_NE_CO_ES'), ('MA', 'Maranhão', 'N_NE_CO_ES'),
  ('PA', 'Pará', 'N_NE_CO_ES'), ('AP', 'Amapá', 'N_NE_CO_ES'), ('AM', 'Amazonas', 'N_NE_CO_ES'),
  ('RR', 'Roraima', 'N_NE_CO_ES'), ('AC', 'Acre', 'N_NE_CO_ES'), ('RO', 'Rondônia', 'N_NE_CO_ES'),
  ('TO', 'Tocantins', 'N_NE_CO_ES')
ON CONFLICT (uf) DO UPDATE SET codigo_regiao_uf = EXCLUDED.codigo_regiao_uf;

INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao)
VALUES (6101, 'FE', 'VENDA DE PRODUCAO DO ESTABELECIMENTO')
ON CONFLICT DO NOTHING;

-- The groups (the products name theirs, 62_pedidos.sql and 63_integracao.sql), also those the
-- pre-printed forms' demo products name (8201, 8202, 9851), so that the stand-alone item editor
-- finds each product's group.
INSERT INTO erp_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao)
VALUES (6201, 'CARNES', 'Carnes bovinas frescas ou refrigeradas'), (6202, 'EMBUTIDOS', 'Enchidos e embutidos de carne'),
       (8201, 'DIFERIDO', 'Carnes com ICMS diferido parcialmente'), (8202, 'CARNES SC', 'Carnes - vendas em Santa Catarina'),
       (9851, 'AVULSA SC', 'Produtos das notas avulsas de Santa Catarina')
ON CONFLICT (sequencial_grupo_icms) DO NOTHING;
-- Sales categories of company 1: the typed orders (621), the load lists' orders (8001) and the
-- stand-alone NF-e invoices (8206).
INSERT INTO erp_ven.item_grupo_icms (sequencial_categoria_pedido, codigo_regiao_uf, sequencial_grupo_icms,
                                     codigo_situacao_tributaria, codigo_natureza_operacao, aliquota_icms, aliquota_reducao)
SELECT c.categoria, r.regiao, g.grupo, '000', r.cfop, r.aliquota, 0
  FROM (VALUES (621), (8001), (8206)) c (categoria),
       (VALUES ('RS', 5101, 17), ('SUL', 6101, 12), ('SUDESTE', 6101, 12), ('N_NE_CO_ES', 6101, 7)) r (regiao, cfop, aliquota),
       (VALUES (6201), (6202)) g (grupo)
 WHERE NOT EXISTS (SELECT 1 FROM erp_ven.item_grupo_icms i
                    WHERE i.sequencial_categoria_pedido = c.categoria AND i.codigo_regiao_uf = r.regiao
                      AND i.sequencial_grupo_icms = g.grupo);

-- The towns of the recipients of load list 8006 and their postal codes.
INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES
  (8061, 8061, 'CAXIAS DO SUL', 'RS', 4305108), (8062, 8062, 'FLORIANOPOLIS', 'SC', 4205407)
ON CONFLICT (id_cidade) DO NOTHING;
INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('95020-000', 8061), ('88015-530', 8062) ON CONFLICT DO NOTHING;

INSERT INTO erp_ven.parametros (codigo_empresa, identificacao_ambiente_nfe) VALUES (1, 2)
ON CONFLICT (codigo_empresa) DO UPDATE SET identificacao_ambiente_nfe = 2;
