-- Demo: the towns of the postal codes of company 1 and of the customer of load list 8201, which
-- the NF-e text file of its invoices needs.
INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES
  (8201001, 8201001, 'Porto Alegre', 'RS', 4314902), (8201002, 8201002, 'Chapecó', 'SC', 4204202)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cep (cep, logradouro, codigo_cidade, bairro) VALUES
  ('91000-000', 'Avenida das Industrias', 8201001, 'Distrito Industrial'),
  ('89800-000', 'Rua das Flores', 8201002, 'Centro')
ON CONFLICT DO NOTHING;
