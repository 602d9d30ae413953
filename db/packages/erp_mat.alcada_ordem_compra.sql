-- Stand-ins of ERP_MAT.TIPO_ALCADA and ERP_MAT.SEQUENCIAL_ALCADA: the approval level of a purchase
-- order (its type, N or E, and its sequence), as the order records them.
CREATE OR REPLACE FUNCTION erp_mat.tipo_alcada(p_ano numeric, p_numero numeric) RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT o.tipo_alcada FROM erp_mat.ordem_compra o WHERE o.ano_ordem_compra = p_ano AND o.numero_ordem_compra = p_numero
$$;
CREATE OR REPLACE FUNCTION erp_mat.sequencial_alcada(p_ano numeric, p_numero numeric) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT o.sequencial_alcada FROM erp_mat.ordem_compra o WHERE o.ano_ordem_compra = p_ano AND o.numero_ordem_compra = p_numero
$$;
