-- Stand-in of ERP_MAT.CNPJ: 'S' when the text is a CNPJ whose check digits are right, 'N'
-- otherwise. The text may carry the mask characters ".", "/", "-" and blanks; fewer than 14
-- digits are padded with zeros on the left; fourteen equal digits are not a CNPJ.
CREATE FUNCTION erp_mat.cnpj(p_cnpj varchar) RETURNS varchar
  LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
  v_digitos varchar;
  v_soma    integer;
  v_peso    integer;
  v_dv      integer;
BEGIN
  v_digitos := translate(coalesce(p_cnpj, ''), './- ', '');
  IF v_digitos = '' OR v_digitos !~ '^[0-9]{1,14}$' THEN
    RETURN 'N';
  END IF;
  v_digitos := lpad(v_digitos, 14, '0');
  IF v_digitos = repeat(substr(v_digitos, 1, 1), 14) THEN
    RETURN 'N';
  END IF;
  -- Two check digits: modulo 11, weights 2 to 9 from the right.
  FOR n IN 12..13 LOOP
    v_soma := 0;
    v_peso := 2;
    FOR i IN REVERSE n..1 LOOP
      v_soma := v_soma + substr(v_digitos, i, 1)::integer * v_peso;
      v_peso := CASE WHEN v_peso = 9 THEN 2 ELSE v_peso + 1 END;
    END LOOP;
    v_dv := CASE WHEN v_soma % 11 < 2 THEN 0 ELSE 11 - v_soma % 11 END;
    IF substr(v_digitos, n + 1, 1)::integer <> v_dv THEN
      RETURN 'N';
    END IF;
  END LOOP;
  RETURN 'S';
END $$;
