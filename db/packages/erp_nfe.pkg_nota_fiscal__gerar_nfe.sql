-- Stand-ins of ERP_NFE.PKG_NOTA_FISCAL.GERAR_NFE and ERP_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE: the
-- electronic document of an invoice (and of each item) rebuilt from its source document, which
-- the EPEC dialog asks for before transmitting an invoice again. The database owns what is
-- rebuilt; the stand-ins check that the source exists and refuse otherwise.
CREATE OR REPLACE FUNCTION erp_nfe.pkg_nota_fiscal__gerar_nfe(p_sequencial_nota bigint, p_origem varchar,
                                                              p_modo integer) RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  IF p_origem IN ('F', 'A', 'DE') AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_saida WHERE sequencial_nota_saida = p_sequencial_nota) THEN
    RAISE EXCEPTION 'Nota fiscal de origem % não encontrada para gerar a NF-e.', p_sequencial_nota;
  END IF;
  IF p_origem IN ('ES', 'FE', 'FEA', 'FEM', 'DS')
     AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial_nota) THEN
    RAISE EXCEPTION 'Nota fiscal de origem % não encontrada para gerar a NF-e.', p_sequencial_nota;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION erp_nfe.pkg_item_nota__gerar_item_nfe(p_item bigint, p_origem varchar, p_modo integer)
  RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  IF p_item IS NULL THEN
    RAISE EXCEPTION 'Item de origem não informado para gerar o item da NF-e.';
  END IF;
END $$;
