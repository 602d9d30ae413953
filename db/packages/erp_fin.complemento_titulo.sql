-- Stand-in of ERP_FIN.COMPLEMENTO_TITULO: the number of the next payable title of an incoming
-- invoice. The invoice number, " a " and the last number of a range of invoices when the invoice
-- covers one, and, with the company's complement switched on (p_complemento_titulo = 1), "/" and
-- the instalment: one more than the titles the invoice has.
CREATE FUNCTION erp_fin.complemento_titulo(p_sequencial_nota_entrada numeric, p_complemento_titulo numeric,
                                           p_numero_complemento varchar)
  RETURNS varchar
  LANGUAGE plpgsql
AS $$
DECLARE
  v_numero varchar;
  v_parcela integer;
BEGIN
  SELECT n.nota_entrada::text INTO v_numero FROM erp_mat.nota_entrada n
   WHERE n.sequencial_nota_entrada = erp.chave_inteira(p_sequencial_nota_entrada);
  IF v_numero IS NULL THEN
    RETURN NULL;
  END IF;
  IF coalesce(trim(p_numero_complemento), '') <> '' THEN
    v_numero := v_numero || ' a ' || trim(p_numero_complemento);
  END IF;
  IF coalesce(p_complemento_titulo, 0) = 1 THEN
    SELECT count(*) + 1 INTO v_parcela FROM erp_fin.titulo_pagar t
     WHERE t.sequencial_nota_entrada = erp.chave_inteira(p_sequencial_nota_entrada);
    v_numero := v_numero || '/' || v_parcela::text;
  END IF;
  RETURN v_numero;
END
$$;
