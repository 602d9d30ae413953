-- Stand-in of ERP_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE(invoice): the cost rows of a
-- freight invoice spread over the goods invoices it carried. This database keeps no carriage
-- shares: it writes nothing and answers how many rows it wrote.
CREATE OR REPLACE FUNCTION erp_mat.pkg_nota_entrada_custo__gera_custo_nota_frete(p_sequencial_nota numeric)
RETURNS integer LANGUAGE sql AS $$ SELECT 0 $$;
