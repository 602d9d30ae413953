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
-- The recipients and carriers of the demo's documents have the address the NF-e needs (street,
-- number, district, town with its IBGE code, postal code), and the billing parameters name the
-- NF-e environment (2, homologation) as the electronic-document parameters do.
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
VALUES (5101, 'S', 'VENDA DE PRODUCAO DO ESTABELECIMENTO'), (6101, 'S', 'VENDA DE PRODUCAO DO ESTABELECIMENTO')
ON CONFLICT DO NOTHING;

-- The groups, also those the pre-printed forms' demo products name (8201, 8202, 9851), so that
-- the stand-alone item editor finds each product's group.
INSERT INTO erp_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao)
VALUES (6201, 'CARNES', 'Carnes bovinas frescas ou refrigeradas'), (6202, 'EMBUTIDOS', 'Enchidos e embutidos de carne'),
       (8201, 'DIFERIDO', 'Carnes com ICMS diferido parcialmente'), (8202, 'CARNES SC', 'Carnes - vendas em Santa Catarina'),
       (9851, 'AVULSA SC', 'Produtos das notas avulsas de Santa Catarina')
ON CONFLICT (sequencial_grupo_icms) DO NOTHING;
UPDATE erp_ven.produto SET sequencial_grupo_icms = CASE WHEN sequencial_produto IN (6204, 6303) THEN 6202 ELSE 6201 END
 WHERE (sequencial_produto BETWEEN 6201 AND 6204 OR sequencial_produto BETWEEN 6301 AND 6303)
   AND sequencial_grupo_icms IS NULL;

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

-- The towns of the recipients.
INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES
  (6201, 6201, 'SAO PAULO', 'SP', 3550308), (6202, 6202, 'PORTO ALEGRE', 'RS', 4314902),
  (6203, 6203, 'BELO HORIZONTE', 'MG', 3106200), (8061, 8061, 'CAXIAS DO SUL', 'RS', 4305108),
  (8062, 8062, 'FLORIANOPOLIS', 'SC', 4205407)
ON CONFLICT (id_cidade) DO NOTHING;
INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('95020-000', 8061), ('88015-530', 8062) ON CONFLICT DO NOTHING;

-- The clients' addresses (the same the demo's NF-e of load list 8006 were written with).
UPDATE erp_fin.cliente c
   SET endereco = coalesce(nullif(trim(c.endereco), ''), a.endereco), numero = coalesce(nullif(trim(c.numero), ''), a.numero),
       bairro = coalesce(nullif(trim(c.bairro), ''), a.bairro), cidade = coalesce(nullif(trim(c.cidade), ''), a.cidade),
       codigo_cidade = coalesce(c.codigo_cidade, a.codigo_cidade), cep = coalesce(nullif(trim(c.cep), ''), a.cep)
  FROM (VALUES (6201, 'Avenida Paulista', '1578', 'Bela Vista', 'São Paulo', 6201, '01310-100'),
               (6202, 'Rua dos Andradas', '1001', 'Centro Histórico', 'Porto Alegre', 6202, '90010-150'),
               (6203, 'Avenida Assis Brasil', '3500', 'Jardim Lindóia', 'Porto Alegre', 6202, '90010-150'),
               (6204, 'Avenida Borges de Medeiros', '2105', 'Praia de Belas', 'Porto Alegre', 6202, '90010-150'),
               (6205, 'Rua da Bahia', '905', 'Centro', 'Belo Horizonte', 6203, '30110-000'),
               (8061, 'Rua Sinimbu', '1200', 'Centro', 'Caxias do Sul', 8061, '95020-000'),
               (8062, 'Rua Bocaiuva', '45', 'Centro', 'Florianópolis', 8062, '88015-530'))
       a (cliente, endereco, numero, bairro, cidade, codigo_cidade, cep)
 WHERE c.codigo_cliente = a.cliente;
UPDATE erp_ven.entidade e SET cep = c.cep
  FROM erp_fin.cliente c
 WHERE c.codigo_cliente IN (8061, 8062) AND e.id_entidade = c.id_entidade AND e.cep IS NULL;

-- The carriers' addresses and registrations.
UPDATE erp_ven.transportadora t
   SET endereco = coalesce(nullif(trim(t.endereco), ''), a.endereco), numero = coalesce(nullif(trim(t.numero), ''), a.numero),
       bairro = coalesce(nullif(trim(t.bairro), ''), a.bairro), cidade = coalesce(nullif(trim(t.cidade), ''), a.cidade),
       uf = coalesce(nullif(trim(t.uf), ''), a.uf),
       inscricao_estadual = coalesce(nullif(trim(t.inscricao_estadual), ''), a.ie)
  FROM (VALUES (8001, 'Avenida das Industrias', '1500', 'Distrito Industrial', 'Porto Alegre', 'RS', '1234567890'),
               (8002, 'Rodovia BR 116, km 10', 'S/N', 'Industrial', 'Canoas', 'RS', '0960012345'))
       a (transportadora, endereco, numero, bairro, cidade, uf, ie)
 WHERE t.sequencial_transportadora = a.transportadora;

UPDATE erp_ven.parametros SET identificacao_ambiente_nfe = 2 WHERE codigo_empresa = 1 AND identificacao_ambiente_nfe IS NULL;
