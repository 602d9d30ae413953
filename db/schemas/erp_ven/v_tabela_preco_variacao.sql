-- The products' prices on the price tables with what the table adds: the variation by quantity
-- sold. PERMITE_DESCONTO/DESCONTO and the quantity bands are not kept by this installation (no
-- discount, no band adjustment).
CREATE VIEW erp_ven.v_tabela_preco_variacao AS
  SELECT ip.sequencial_tabela_preco, ip.sequencial_produto, ip.preco, ip.preco_custo, ip.venda_liberada,
         0::integer AS permite_desconto, 0::numeric AS desconto, t.variacao_unidade_vendida
    FROM erp_ven.item_preco ip
    JOIN erp_ven.tabela_preco t ON t.sequencial_tabela_preco = ip.sequencial_tabela_preco;
