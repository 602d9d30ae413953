-- Demo: what earlier XML imports taught for the entry categories 7001 (purchases of supplies and
-- packaging) and 7003 (freight documents): the supplier EMBALAGENS PAULISTA's product codes of
-- materials 7001 and 7002, its CFOP and tax situations, and the freight rows of a CT-e (its whole
-- freight and FRETE PESO) as material 7006 and its toll (PEDAGIO) as material 8901. With them the
-- demo NF-e xml/nfe400-embalagens-paulista-01.xml imports from the list's "Importação XML" tab
-- without typing a PARA code. Self-contained (no row here needs another file).
INSERT INTO erp_mat.material_fornecedor (sequencial_material_fornecedor, codigo_fornecedor, codigo_material, descricao,
                                         codigo_unidade_medida, codigo_material_fornecedor)
VALUES (89001, 7001, 7001, 'BANDEJA DE ISOPOR 22X15', 'UN', 'BAND-22X15'),
       (89002, 7001, 7002, 'FILME PVC 30CM', 'RL', 'PVC-30')
ON CONFLICT (sequencial_material_fornecedor) DO UPDATE SET codigo_material_fornecedor = EXCLUDED.codigo_material_fornecedor;
INSERT INTO erp_mat.depara_natureza_operacao (sequencial_categoria_entrada, codigo_natureza_operacao_de, codigo_natureza_operacao_para)
VALUES (7001, '6101', '2101'), (7001, '5101', '1101'), (7003, '6353', '2353'), (7003, '5353', '1353')
ON CONFLICT (sequencial_categoria_entrada, codigo_natureza_operacao_de) DO NOTHING;
INSERT INTO erp_mat.depara_situacao_tributaria (sequencial_categoria_entrada, codigo_st_de, codigo_st_para)
VALUES (7001, '000', '000'), (7001, '020', '000'), (7003, '00', '000')
ON CONFLICT (sequencial_categoria_entrada, codigo_st_de) DO NOTHING;
INSERT INTO erp_mat.depara_situacao_tributaria_ipi (sequencial_categoria_entrada, codigo_situacao_ipi_de, codigo_situacao_ipi_para)
VALUES (7001, '053', '03'), (7001, '050', '00'), (7001, '049', '03')
ON CONFLICT (sequencial_categoria_entrada, codigo_situacao_ipi_de) DO NOTHING;
INSERT INTO erp_mat.depara_st_pis_cofins (sequencial_categoria_entrada, codigo_st_pis_cofins_de, codigo_st_pis_cofins_para)
VALUES (7001, '01', '50'), (7001, '06', '70')
ON CONFLICT (sequencial_categoria_entrada, codigo_st_pis_cofins_de) DO NOTHING;
-- The toll a carrier charges as a component of its CT-e.
INSERT INTO erp_mat.material (codigo_material, descricao, codigo_unidade_medida) VALUES (8901, 'PEDÁGIO', 'UN')
ON CONFLICT (codigo_material) DO NOTHING;
INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (7001, 1, 'ALMOXARIFADO DE INSUMOS')
ON CONFLICT (codigo_almoxarifado) DO UPDATE SET
  codigo_empresa = coalesce(EXCLUDED.codigo_empresa, almoxarifado.codigo_empresa),
  descricao = coalesce(EXCLUDED.descricao, almoxarifado.descricao);
INSERT INTO erp_mat.estoque (codigo_almoxarifado, codigo_material, quantidade) VALUES (7001, 8901, 0)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.parametro_import_xml_cte (sequencial_categoria_entrada, material_descricao_de, codigo_material, unidade_medida,
                                              cst_icms, aliquota_icms, cst_ipi, aliquota_ipi, cst_pis_cofins, aliquota_pis,
                                              aliquota_cofins)
VALUES (7003, 'FRETE', 7006, 'UN', '000', 12, '03', 0, '50', 1.65, 7.6),
       (7003, 'FRETE PESO', 7006, 'UN', '000', 12, '03', 0, '50', 1.65, 7.6),
       (7003, 'PEDAGIO', 8901, 'UN', '000', 12, '03', 0, '50', 1.65, 7.6)
ON CONFLICT (sequencial_categoria_entrada, material_descricao_de) DO NOTHING;
-- The same NF-e as the tax authority reports it addressed to company 1 (the "Importação XML" tab),
-- not yet manifested nor downloaded.
INSERT INTO erp_fis.mde_consultaretorno (id_mdeconsultaretorno, codigo_empresa, chave, serie, nnf, situacao_nfe, cnpj_emitente,
                                         nome_emitente, valor_total, dhemi, tipo_consulta)
VALUES (89001, 1, '35251212345678000195550010000043211000043210', '1', 4321, 'AUTORIZADA', '12345678000195',
        'EMBALAGENS PAULISTA LTDA', 940.00, TIMESTAMP '2025-12-20 09:00:00', 'NFE')
ON CONFLICT (id_mdeconsultaretorno) DO NOTHING;
SELECT setval('erp_mat.sq_material_fornecedor', greatest((SELECT max(sequencial_material_fornecedor) FROM erp_mat.material_fornecedor),
                                                          (SELECT last_value FROM erp_mat.sq_material_fornecedor)));
-- The units of measure the imported items are entered in.
INSERT INTO erp_mat.unidade_medida (codigo_unidade_medida, descricao)
VALUES ('UN', 'Unidade'), ('RL', 'Rolo'), ('KG', 'Quilograma'), ('PC', 'Peça'), ('CX', 'Caixa'), ('LT', 'Litro')
ON CONFLICT (codigo_unidade_medida) DO NOTHING;

-- The demo's supplier files are unsigned (and the copies of the public files written for the demo no
-- longer verify once addressed to the company): the demo company has chosen to import them, and the
-- import says so for each of them.
INSERT INTO erp_mat.parametro_materiais (codigo_empresa, recusa_xml_assinatura_invalida) VALUES (1, 0)
ON CONFLICT (codigo_empresa) DO UPDATE SET recusa_xml_assinatura_invalida = 0;
