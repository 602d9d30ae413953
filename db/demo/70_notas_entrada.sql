-- Demo: incoming invoices of company 1 in every situation (open, divergences, warnings, awaiting
-- analysis, analysed, closed, cancelled, denied), of the four kinds of entry category: purchases
-- from two suppliers, a customer's return, a carrier's freight document and a service. Their
-- taxation lines are generated from the items at the end.
INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico, especie_padrao, serie_padrao)
VALUES (7001, '01', 'Nota Fiscal modelo 1/1A', 0, 'NF', '1'),
       (7055, '55', 'Nota Fiscal Eletrônica', 1, 'NFe', '1'),
       (7057, '57', 'Conhecimento de Transporte Eletrônico', 1, 'CTe', '1')
ON CONFLICT (id_modelo_documento_efd) DO UPDATE SET
  codigo = coalesce(EXCLUDED.codigo, modelo_documento_efd.codigo),
  descricao = coalesce(EXCLUDED.descricao, modelo_documento_efd.descricao),
  eletronico = coalesce(EXCLUDED.eletronico, modelo_documento_efd.eletronico),
  especie_padrao = coalesce(EXCLUDED.especie_padrao, modelo_documento_efd.especie_padrao),
  serie_padrao = coalesce(EXCLUDED.serie_padrao, modelo_documento_efd.serie_padrao);
INSERT INTO erp_mat.estado (uf, nome, codigo_regiao_uf, codigo_orgao_sefaz)
VALUES ('SP', 'São Paulo', 'SUDESTE', 35), ('RS', 'Rio Grande do Sul', 'SUL', 43)
ON CONFLICT (uf) DO UPDATE SET codigo_orgao_sefaz = EXCLUDED.codigo_orgao_sefaz;
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao) VALUES
  (2101, 'FE', 'COMPRA PARA INDUSTRIALIZACAO', 'E'), (1101, 'DE', 'COMPRA PARA INDUSTRIALIZACAO', 'E'),
  (1202, 'DE', 'DEVOLUCAO DE VENDA', 'E'), (1353, 'DE', 'AQUISICAO DE SERVICO DE TRANSPORTE', 'E'),
  (1933, 'DE', 'AQUISICAO DE SERVICO TRIBUTADO PELO ISSQN', 'E')
ON CONFLICT (codigo_natureza_operacao, tipo_natureza) DO UPDATE SET
  descricao = coalesce(EXCLUDED.descricao, natureza_operacao.descricao),
  operacao = coalesce(EXCLUDED.operacao, natureza_operacao.operacao);
INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao) VALUES
  ('000', 'Tributada integralmente', 1), ('040', 'Isenta', 2), ('090', 'Outras', 3)
ON CONFLICT (codigo_situacao_tributaria) DO UPDATE SET
  descricao = coalesce(EXCLUDED.descricao, situacao_tributaria.descricao),
  codigo_tipo_tributacao = coalesce(EXCLUDED.codigo_tipo_tributacao, situacao_tributaria.codigo_tipo_tributacao);
INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao, operacao) VALUES
  ('03', 'Entrada não tributada', 'E'), ('00', 'Entrada com recuperação de crédito', 'E')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao, codigo_tipo_tributacao) VALUES
  ('70', 'Operação de aquisição sem direito a crédito', 'E', 2), ('50', 'Operação com direito a crédito', 'E', 1)
ON CONFLICT DO NOTHING;

INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, uf) VALUES
  (7001, 'EMBALAGENS PAULISTA LTDA', '12.345.678/0001-95', 'J', 'SP'),
  (7002, 'SAL E TEMPEROS GAÚCHOS LTDA', '23.456.789/0001-95', 'J', 'RS'),
  (7003, 'TRANSPORTES SERRA GAÚCHA LTDA', '34.567.890/0001-30', 'J', 'RS'),
  (7004, 'AÇOUGUE BRASA NOVA LTDA', '45.678.901/0001-75', 'J', 'RS'),
  (7005, 'MANUTENÇÃO FRIO SUL LTDA', '56.789.012/0001-00', 'J', 'RS')
ON CONFLICT (id_entidade) DO UPDATE SET nome = coalesce(EXCLUDED.nome, entidade.nome),
  cpf_cnpj = coalesce(EXCLUDED.cpf_cnpj, entidade.cpf_cnpj),
  tipo_entidade = coalesce(EXCLUDED.tipo_entidade, entidade.tipo_entidade),
  uf = coalesce(EXCLUDED.uf, entidade.uf);
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, uf, situacao, id_entidade) VALUES
  (7001, 'EMBALAGENS PAULISTA LTDA', 'J', '12345678000195', 'SP', 'A', 7001),
  (7002, 'SAL E TEMPEROS GAÚCHOS LTDA', 'J', '23456789000195', 'RS', 'A', 7002),
  (7003, 'TRANSPORTES SERRA GAÚCHA LTDA', 'J', '34567890000130', 'RS', 'A', 7003),
  (7005, 'MANUTENÇÃO FRIO SUL LTDA', 'J', '56789012000100', 'RS', 'A', 7005)
ON CONFLICT (codigo_fornecedor) DO UPDATE SET
  razao_social = coalesce(EXCLUDED.razao_social, fornecedor.razao_social),
  tipo_pessoa = coalesce(EXCLUDED.tipo_pessoa, fornecedor.tipo_pessoa),
  cgc = coalesce(EXCLUDED.cgc, fornecedor.cgc), uf = coalesce(EXCLUDED.uf, fornecedor.uf),
  situacao = coalesce(EXCLUDED.situacao, fornecedor.situacao),
  id_entidade = coalesce(EXCLUDED.id_entidade, fornecedor.id_entidade);
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cgc, uf, id_entidade, tipo_pessoa) VALUES
  (7004, 'AÇOUGUE BRASA NOVA LTDA', '45678901000175', 'RS', 7004, 'J')
ON CONFLICT DO NOTHING;

-- Entry categories: purchase, customer return, freight, service.
INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, devolucao,
                                            frete, livro_fiscal, estoque, obrigatorio_ordem_compra, credita_icms)
VALUES (7001, 'COMPRA DE INSUMOS E EMBALAGENS', 7055, 1, 0, 0, 1, 1, 0, 1),
       (7002, 'DEVOLUÇÃO DE VENDA DE CLIENTE', 7055, 1, 1, 0, 1, 1, 0, 1),
       (7003, 'CONHECIMENTO DE FRETE', 7057, 1, 0, 1, 1, 0, 0, 1),
       (7004, 'SERVIÇOS DE MANUTENÇÃO', 7001, 1, 0, 0, 1, 0, 0, 0)
ON CONFLICT (sequencial_categoria_entrada) DO UPDATE SET
  descricao = coalesce(EXCLUDED.descricao, categoria_nota_entrada.descricao),
  id_modelo_documento_efd = coalesce(EXCLUDED.id_modelo_documento_efd, categoria_nota_entrada.id_modelo_documento_efd),
  ativa = coalesce(EXCLUDED.ativa, categoria_nota_entrada.ativa),
  devolucao = coalesce(EXCLUDED.devolucao, categoria_nota_entrada.devolucao),
  frete = coalesce(EXCLUDED.frete, categoria_nota_entrada.frete),
  livro_fiscal = coalesce(EXCLUDED.livro_fiscal, categoria_nota_entrada.livro_fiscal),
  estoque = coalesce(EXCLUDED.estoque, categoria_nota_entrada.estoque),
  obrigatorio_ordem_compra = coalesce(EXCLUDED.obrigatorio_ordem_compra, categoria_nota_entrada.obrigatorio_ordem_compra),
  credita_icms = coalesce(EXCLUDED.credita_icms, categoria_nota_entrada.credita_icms);

INSERT INTO erp_mat.material (codigo_material, descricao, codigo_unidade_medida) VALUES
  (7001, 'BANDEJA DE ISOPOR 22X15', 'UN'), (7002, 'FILME PVC 30CM', 'RL'), (7003, 'SAL GROSSO', 'KG'),
  (7004, 'PICANHA BOVINA RESFRIADA', 'KG'), (7005, 'SERVIÇO DE MANUTENÇÃO DE CÂMARA FRIA', 'UN'),
  (7006, 'FRETE DE INSUMOS', 'UN')
ON CONFLICT (codigo_material) DO UPDATE SET
  descricao = coalesce(EXCLUDED.descricao, material.descricao),
  codigo_unidade_medida = coalesce(EXCLUDED.codigo_unidade_medida, material.codigo_unidade_medida);
INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (7001, 1, 'ALMOXARIFADO DE INSUMOS')
ON CONFLICT (codigo_almoxarifado) DO UPDATE SET
  codigo_empresa = coalesce(EXCLUDED.codigo_empresa, almoxarifado.codigo_empresa),
  descricao = coalesce(EXCLUDED.descricao, almoxarifado.descricao);
INSERT INTO erp_mat.estoque (codigo_almoxarifado, codigo_material, quantidade)
SELECT 7001, m, 0 FROM unnest(ARRAY[7001, 7002, 7003, 7004, 7005, 7006]) m
ON CONFLICT DO NOTHING;

-- The invoices: (key, number, supplier, customer, category, model, situation, entry date, products, discount, expenses).
INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, codigo_cliente, nota_entrada,
                                  serie, especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada,
                                  id_modelo_documento_efd, total_produtos, descontos, despesas_acessorias, frete, valor_ipi,
                                  substituicao_icms, valor_servico, valor_total, codigo_indice, conferida, tipo_frete, senha,
                                  importada, chave_acesso, observacoes, data_baixa_divergencia, situacao_anterior)
SELECT v.chave, 1, v.fornecedor, v.cliente, v.numero, '1', v.especie, v.situacao, 'M', v.entrada - 1, v.entrada, v.categoria,
       v.modelo, v.produtos, v.desconto, v.despesas, 0, 0, 0, v.servico, v.produtos - v.desconto + v.despesas + v.servico, 1,
       'N', 'C', v.chave, 0,
       -- The key as typed below carries the issuer's state, CNPJ, model, series, number, emission type
       -- and code; its year and month and its check digit are those of the day of issue, so the demo
       -- stays valid on whatever day it is loaded.
       CASE WHEN v.chave_acesso IS NOT NULL THEN
         erp_nfe.chave_acesso_nfe(CASE left(v.chave_acesso, 2) WHEN '35' THEN 'SP' ELSE 'RS' END, v.entrada - 1,
                                  substr(v.chave_acesso, 7, 14), substr(v.chave_acesso, 21, 2),
                                  substr(v.chave_acesso, 23, 3), substr(v.chave_acesso, 26, 9)::bigint,
                                  substr(v.chave_acesso, 35, 1)::integer, substr(v.chave_acesso, 36, 8)::bigint)
       END,
       v.obs, NULL::timestamp, v.anterior
  FROM (VALUES
    (70001::bigint, 10101, 7001, NULL::integer, 7001, 7055, 'NFe', 'A', current_date - 1, 1500.00::numeric, 15.00::numeric,
     0.00::numeric, 0.00::numeric, '35261212345678000195550010000101011000101010', 'Embalagens do mês', NULL),
    (70002, 10102, 7001, NULL, 7001, 7055, 'NFe', 'D', current_date - 3, 820.50, 0, 10.00, 0,
     '35261212345678000195550010000101021000101020', 'Quantidade recebida diverge do pedido', NULL),
    (70003, 2201, 7002, NULL, 7001, 7055, 'NFe', 'V', current_date - 5, 380.00, 0, 0, 0,
     '43261223456789000195550010000022011000022014', NULL, NULL),
    (70004, 2202, 7002, NULL, 7001, 7055, 'NFe', 'O', current_date - 7, 640.00, 0, 0, 0,
     '43261223456789000195550010000022021000022020', 'Enviada para análise do fiscal', 'D'),
    (70005, 2203, 7002, NULL, 7001, 7055, 'NFe', 'L', current_date - 9, 210.00, 0, 0, 0,
     '43261223456789000195550010000022031000022035', NULL, 'D'),
    (70006, 55012, NULL, 7004, 7002, 7055, 'NFe', 'F', current_date - 12, 1134.90, 0, 0, 0,
     '43261245678901000175550010000550121000550120', 'Devolução de 15 kg de picanha', NULL),
    (70007, 8801, 7003, NULL, 7003, 7057, 'CTe', 'C', current_date - 15, 0, 0, 0, 450.00,
     '43261234567890000130570010000088011000088018', 'Frete cancelado pelo transportador', NULL),
    (70008, 10103, 7001, NULL, 7001, 7055, 'NFe', 'R', current_date - 20, 95.00, 0, 0, 0,
     '35261212345678000195550010000101031000101030', 'Uso denegado na SEFAZ', NULL),
    (70009, 311, 7005, NULL, 7004, 7001, 'NF', 'A', current_date - 2, 0, 0, 0, 780.00, NULL,
     'Manutenção preventiva das câmaras', NULL)
  ) v(chave, numero, fornecedor, cliente, categoria, modelo, especie, situacao, entrada, produtos, desconto, despesas, servico,
      chave_acesso, obs, anterior)
ON CONFLICT DO NOTHING;
-- A freight document names the cities it carried between.
INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES
  (7001, 7001, 'CAXIAS DO SUL', 'RS', 4305108), (7002, 7002, 'PORTO ALEGRE', 'RS', 4314902)
ON CONFLICT (id_cidade) DO UPDATE SET codigo = coalesce(EXCLUDED.codigo, cidade.codigo),
  descricao = coalesce(EXCLUDED.descricao, cidade.descricao), uf = coalesce(EXCLUDED.uf, cidade.uf),
  codigo_municipio_ibge = coalesce(EXCLUDED.codigo_municipio_ibge, cidade.codigo_municipio_ibge);
UPDATE erp_mat.nota_entrada SET origem_frete = 7001, destino_frete = 7002, sequencial_transportadora = NULL
 WHERE sequencial_nota_entrada = 70007 AND origem_frete IS NULL;

-- Items: their values add up to the invoice's products (or services), the discount and expenses
-- spread to the cent with the remainder on the largest item.
INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, codigo_almoxarifado,
                                  quantidade, quantidade_und, unidade_entrada, valor_unitario_item, valor_mercadoria, valor_total,
                                  desconto_nota, despesas_acessorias, acrescimo_nota, codigo_operacao, situacao_tributaria,
                                  base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe, situacao_tributaria_ipi,
                                  situacao_tributaria_pis, situacao_tributaria_cofins, credita_icms, credita_ipi,
                                  tributacao_alterada_manual, valor_iss, aliquota_iss, base_calculo_iss, valor_unitario)
VALUES
  -- 70001: 1000.00 + 500.00, discount 15.00: 10.00 and 5.00
  (700011, 70001, 7001, 7001, 4000, 4000, 'UN', 0.25, 1000.00, 1000.00, 10.00, 0, 0, '2101', '000', 990.00, 12, 118.80,
   '03', '70', '70', 1, 0, 0, 0, 0, 0, 0.2178),
  (700012, 70001, 7002, 7001, 50, 50, 'RL', 10.00, 500.00, 500.00, 5.00, 0, 0, '2101', '000', 495.00, 12, 59.40,
   '03', '70', '70', 1, 0, 0, 0, 0, 0, 8.7120),
  -- 70002: 820.50 in one item, expenses 10.00
  (700021, 70002, 7002, 7001, 82.05, 82.05, 'RL', 10.00, 820.50, 820.50, 0, 10.00, 10.00, '2101', '000', 830.50, 12, 99.66,
   '03', '70', '70', 1, 0, 0, 0, 0, 0, 8.9054),
  (700031, 70003, 7003, 7001, 400, 400, 'KG', 0.95, 380.00, 380.00, 0, 0, 0, '1101', '040', 0, 0, 0,
   '03', '70', '70', 1, 0, 0, 0, 0, 0, 0.95),
  (700041, 70004, 7003, 7001, 640, 640, 'KG', 1.00, 640.00, 640.00, 0, 0, 0, '1101', '000', 640.00, 17, 108.80,
   '03', '70', '70', 1, 0, 0, 0, 0, 0, 0.83),
  (700051, 70005, 7003, 7001, 210, 210, 'KG', 1.00, 210.00, 210.00, 0, 0, 0, '1101', '000', 210.00, 17, 35.70,
   '03', '70', '70', 1, 0, 0, 0, 0, 0, 0.83),
  (700061, 70006, 7004, 7001, 15, 15, 'KG', 75.66, 1134.90, 1134.90, 0, 0, 0, '1202', '000', 1134.90, 12, 136.19,
   '03', '70', '70', 1, 0, 0, 0, 0, 0, 66.5107),
  (700071, 70007, 7006, 7001, 1, 1, 'UN', 450.00, 450.00, 450.00, 0, 0, 0, '1353', '000', 450.00, 12, 54.00,
   '03', '70', '70', 1, 0, 0, 0, 0, 0, 396.00),
  (700081, 70008, 7001, 7001, 380, 380, 'UN', 0.25, 95.00, 95.00, 0, 0, 0, '2101', '000', 95.00, 12, 11.40,
   '03', '70', '70', 1, 0, 0, 0, 0, 0, 0.22),
  (700091, 70009, 7005, 7001, 1, 1, 'UN', 780.00, 780.00, 780.00, 0, 0, 0, '1933', '090', 0, 0, 0,
   '03', '70', '70', 0, 0, 0, 39.00, 5, 780.00, 780.00)
ON CONFLICT DO NOTHING;
SELECT erp_mat.pkg_tributacao_entrada__gera_tributacao_item(n)
  FROM unnest(ARRAY[70001, 70002, 70003, 70004, 70005, 70006, 70007, 70008, 70009]::bigint[]) n
 WHERE NOT EXISTS (SELECT 1 FROM erp_mat.tributacao_entrada t WHERE t.sequencial_nota_entrada = n);

-- Taxes withheld at source on services, with their withholding codes; the maintenance service
-- invoice withholds income tax (1.5 % of 780.00 = 11.70, code 1708), a line typed by the user.
INSERT INTO erp_fis.tipo_imposto (tipo_imposto, descricao, entrada, retencao_fonte, incluir_dirf, especie_retencao) VALUES
  (12, 'IRRF', 1, 1, 1, 'IRRF'), (13, 'INSS Retido', 1, 1, 0, 'INSS')
ON CONFLICT (tipo_imposto) DO UPDATE SET entrada = 1, retencao_fonte = 1, incluir_dirf = EXCLUDED.incluir_dirf,
  especie_retencao = EXCLUDED.especie_retencao;
INSERT INTO erp_fis.pais_tipo_imposto (codigo_pais, tipo_imposto, saida) VALUES ('55', 12, 0), ('55', 13, 0)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.tipo_retencao_irrf (id_tipo_retencao_irrf, codigo_retencao, descricao) VALUES
  (7001, 1708, 'Remuneração de serviços profissionais prestados por pessoa jurídica')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.tipo_imposto_ret_permitido (tipo_imposto, id_tipo_retencao_irrf) VALUES (12, 7001) ON CONFLICT DO NOTHING;
UPDATE erp_mat.categoria_nota_entrada SET conta_debito = 1 WHERE sequencial_categoria_entrada = 7004;
INSERT INTO erp_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto, codigo_tipo_tributacao,
                                        codigo_natureza_operacao, base_calculo, aliquota, imposto_creditado, destacado,
                                        id_tipo_retencao_irrf, liberado_imposto_creditado, origem)
VALUES (700091, 70009, 12, 1, 1933, 780.00, 1.5, 11.70, 0, 7001, 0, 'M')
ON CONFLICT DO NOTHING;

-- Energy invoices: the connection types and voltage groups of the fiscal books, and the
-- company's defaults (three-phase, group B1).
INSERT INTO erp_fis.tipo_ligacao (codigo, descricao) VALUES (1, 'Monofásico'), (2, 'Bifásico'), (3, 'Trifásico')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.grupo_tensao (codigo, descricao) VALUES
  (1, 'A1 - Alta Tensão (230kV ou mais)'), (2, 'A2 - Alta Tensão (88 a 138kV)'), (3, 'A3 - Alta Tensão (69kV)'),
  (4, 'A3a - Alta Tensão (30kV a 44kV)'), (5, 'A4 - Alta Tensão (2,3kV a 25kV)'), (6, 'AS - Alta Tensão Subterrâneo'),
  (7, 'B1 - Residencial'), (8, 'B1 - Residencial Baixa Renda'), (9, 'B2 - Rural'), (10, 'B2 - Cooperativa de Eletrificação Rural'),
  (11, 'B2 - Serviço Público de Irrigação'), (12, 'B3 - Demais Classes'), (13, 'B4a - Iluminação Pública - rede de distribuição'),
  (14, 'B4b - Iluminação Pública - bulbo de lâmpada')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico)
VALUES (7006, '06', 'Nota Fiscal/Conta de Energia Elétrica', 0)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.parametro_materiais (codigo_empresa, codigo_tipo_ligacao, codigo_grupo_tensao) VALUES (1, 3, 12)
ON CONFLICT (codigo_empresa) DO UPDATE SET codigo_tipo_ligacao = EXCLUDED.codigo_tipo_ligacao,
                                           codigo_grupo_tensao = EXCLUDED.codigo_grupo_tensao;

-- Transport modalities the editor's transport tab offers (road asks for the vehicle's plate).
INSERT INTO erp_mat.modalidade_transporte (id_modalidade_transporte, codigo_modalidade_transporte, descricao_modalidade_transp,
                                           utiliza_placa)
VALUES (7001, 1, 'RODOVIÁRIO', 1), (7002, 2, 'FERROVIÁRIO', 0), (7003, 3, 'AQUAVIÁRIO', 0)
ON CONFLICT DO NOTHING;
-- The NF-e's freight modalities (modFrete).
INSERT INTO erp_fis.modalidade_frete_nfe (codigo_modalidade_frete, descricao)
VALUES (0, 'Por conta do Remetente (CIF)'), (1, 'Por conta do Destinatário (FOB)'), (2, 'Por conta de Terceiros'),
       (3, 'Próprio por conta do Remetente'), (4, 'Próprio por conta do Destinatário'), (9, 'Sem Ocorrência de Transporte')
ON CONFLICT DO NOTHING;
