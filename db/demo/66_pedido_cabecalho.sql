-- Demo: ports of origin for export orders, and a commercial section of a client that brings its
-- own price table.
INSERT INTO erp_ven.porto (sequencial_porto, descricao, uf) VALUES
  (1, 'Porto de Santos', 'SP'), (2, 'Porto de Paranaguá', 'PR'), (3, 'Porto de Rio Grande', 'RS')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.secao_comercial (id_secao_comercial, descricao) VALUES (6601, 'Açougue'), (6602, 'Frios')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.secao_comercial_cliente (id_secao_comercial, codigo_cliente, sequencial_tabela_preco)
SELECT 6601, 6201, 621 WHERE EXISTS (SELECT 1 FROM erp_fin.cliente WHERE codigo_cliente = 6201)
ON CONFLICT DO NOTHING;
