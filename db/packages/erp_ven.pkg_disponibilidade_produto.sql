-- Sales quota of a product: what is left of the quota of the day for the company, the product and
-- the region (initial plus reallocated minus sold). The sector and the FIFO campaign are accepted
-- for the caller's signature; the quota is kept per region. NULL when no quota was set.
CREATE OR REPLACE FUNCTION erp_ven.pkg_disponibilidade_produto__estoque_disponivel_cota(
  p_codigo_empresa numeric, p_sequencial_produto numeric, p_sequencial_regiao_venda numeric,
  p_sequencial_setor_venda numeric, p_data timestamp, p_id_campanha_fifo numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT sum(coalesce(r.quantidade_inicial, 0) + coalesce(r.quantidade_realocada, 0) - coalesce(r.quantidade_vendida, 0))
    FROM erp_ven.disponibilidade_venda v
    JOIN erp_ven.disponibilidade_produto p ON p.id_disponibilidade_venda = v.id_disponibilidade_venda
    JOIN erp_ven.disponibilidade_regiao r ON r.id_disponibilidade_produto = p.id_disponibilidade_produto
   WHERE v.codigo_empresa = p_codigo_empresa AND v.data = p_data::date
     AND p.sequencial_produto = p_sequencial_produto AND r.sequencial_regiao_venda = p_sequencial_regiao_venda
$$;
