-- Demo: trip expenses of the company's own freight still to be paid through an incoming invoice
-- of their supplier. DISTRIBUIDORA SERRANA LTDA (supplier 7101, of the open invoice 71001) sold
-- the pallet straps and the stretch film used on trip 99310; the item editor's "Despesa" of that
-- invoice offers both, to be taken by the item's distribution lines.
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, uf) VALUES
  (7101, 'DISTRIBUIDORA SERRANA LTDA', '67.890.123/0001-16', 'J', 'RS')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, uf, situacao, id_entidade) VALUES
  (7101, 'DISTRIBUIDORA SERRANA LTDA', 'J', '67890123000116', 'RS', 'A', 7101)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.cte_viagem_despesa (id_cte_viagem_despesa, id_cte_viagem, codigo_fornecedor, quantidade, despesa_valor) VALUES
  (99311, 99310, 7101, 12, 84.00),
  (99312, 99310, 7101, 2, 57.80)
ON CONFLICT DO NOTHING;
