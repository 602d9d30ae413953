-- Stand-in of ERP.COMPLETAR_IE: a state registration as documents carry it: "ISENTO" stays
-- "ISENTO"; otherwise its digits (NULL when it has none). The state and the person type are the
-- database's to use for the states' check-digit rules; the stand-in keeps the digits as typed.
CREATE FUNCTION erp.completar_ie(p_inscricao varchar, p_uf varchar, p_tipo_pessoa varchar)
  RETURNS varchar
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN upper(trim(p_inscricao)) = 'ISENTO' THEN 'ISENTO'
              ELSE nullif(regexp_replace(coalesce(p_inscricao, ''), '[^0-9]', '', 'g'), '') END
$$;
