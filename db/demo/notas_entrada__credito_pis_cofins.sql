-- PIS/COFINS credit types and bases of incoming items (the EFD-Contribuicoes tables of credit
-- types and bases) and which of them each entry CFOP allows.
INSERT INTO erp_fis.tipo_credito_pis_cofins (codigo_credito, descricao) VALUES
  (101, 'Crédito vinculado à receita tributada no mercado interno - Alíquota Básica'),
  (106, 'Crédito vinculado à receita tributada no mercado interno - Presumido da Agroindústria'),
  (199, 'Crédito vinculado à receita tributada no mercado interno - Outros')
ON CONFLICT (codigo_credito) DO UPDATE SET descricao = EXCLUDED.descricao;

INSERT INTO erp_fis.base_credito_pis_cofins (codigo_credito, descricao) VALUES
  (1, 'Aquisição de bens para revenda'),
  (2, 'Aquisição de bens utilizados como insumo'),
  (3, 'Aquisição de serviços utilizados como insumo'),
  (9, 'Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado (crédito sobre encargos de depreciação)'),
  (10, 'Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado (crédito com base no valor de aquisição)'),
  (12, 'Devolução de vendas sujeitas à incidência não-cumulativa'),
  (13, 'Outras operações com direito a crédito'),
  (18, 'Estoque de abertura de bens')
ON CONFLICT (codigo_credito) DO UPDATE SET descricao = EXCLUDED.descricao;

INSERT INTO erp_fis.tipo_credito_cfop (codigo_natureza_operacao, codigo_tipo_credito) VALUES
  (1101, 101), (2101, 101), (1101, 106), (2101, 106), (1102, 101), (2102, 101),
  (1551, 101), (2551, 101), (1202, 101), (2202, 101), (1949, 199), (2949, 199)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fis.base_credito_cfop (codigo_natureza_operacao, codigo_base_credito) VALUES
  (1101, 2), (2101, 2), (1102, 1), (2102, 1), (1126, 3), (2126, 3),
  (1551, 9), (2551, 9), (1551, 10), (2551, 10), (1202, 12), (2202, 12), (1949, 13), (2949, 13)
ON CONFLICT DO NOTHING;
