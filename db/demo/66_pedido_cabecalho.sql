-- Demo: ports of origin for export orders, and a commercial section of a client that brings its
-- own price table.
INSERT INTO erp_ven.porto (sequencial_porto, descricao, uf) VALUES
  (1, 'Porto de Santos', 'SP'), (2, 'Porto de Paranaguá', 'PR'), (3, 'Porto de Rio Grande', 'RS')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.secao_comercial (id_secao_comercial, descricao) VALUES (6601, 'Açougue'), (6602, 'Frios')
ON CONFLICT DO NOTHING;
-- Client 6201 and price table 621 are the sales orders' (62_pedidos.sql).
INSERT INTO erp_ven.secao_comercial_cliente (id_secao_comercial, codigo_cliente, sequencial_tabela_preco)
VALUES (6601, 6201, 621) ON CONFLICT DO NOTHING;
