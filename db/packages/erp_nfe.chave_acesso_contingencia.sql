-- Stand-in of ERP_NFE.CHAVE_ACESSO_CONTINGENCIA: the 36-digit contingency (FS-DA) data key of an
-- NF-e: state code, emission mode, the recipient's CNPJ or CPF (14 digits), the total in cents
-- (14 digits), ICMS own and retained flags (1 there is, 2 there is not), the day of issue and
-- the modulus-11 check digit. Null when the invoice is unknown.
CREATE FUNCTION erp_nfe.chave_acesso_contingencia(p_id_nota_fiscal bigint)
  RETURNS varchar
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_base varchar;
  v_soma integer := 0;
  v_peso integer := 2;
  v_dv integer;
BEGIN
  SELECT lpad(erp.codigo_uf_ibge(e.uf)::text, 2, '0') || coalesce(n.forma_emissao, 5)::text
         || lpad(regexp_replace(coalesce(n.dest_documento, ''), '[^0-9]', '', 'g'), 14, '0')
         || lpad(round(coalesce(n.valor_total, 0) * 100)::bigint::text, 14, '0')
         || '2' || '2' || to_char(n.data_emissao, 'DD')
    INTO v_base
    FROM erp_nfe.nota_fiscal n JOIN erp_fis.empresa e ON e.codigo_empresa = n.codigo_empresa
   WHERE n.id_nota_fiscal = p_id_nota_fiscal;
  IF v_base IS NULL THEN
    RETURN NULL;
  END IF;
  FOR i IN REVERSE length(v_base)..1 LOOP
    v_soma := v_soma + substr(v_base, i, 1)::integer * v_peso;
    v_peso := CASE WHEN v_peso = 9 THEN 2 ELSE v_peso + 1 END;
  END LOOP;
  v_dv := 11 - (v_soma % 11);
  IF v_dv >= 10 THEN
    v_dv := 0;
  END IF;
  RETURN v_base || v_dv::text;
END;
$$;
