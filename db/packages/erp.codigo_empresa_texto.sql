-- ERP.CODIGO_EMPRESA_TEXTO: a company's code as the lists name the company, "(01) Razão social":
-- at least two digits, zero-padded, and every digit of a longer code (9920 stays 9920; a fixed
-- two-digit mask would cut it to "99" or print "##").
CREATE FUNCTION erp.codigo_empresa_texto(p_codigo bigint) RETURNS text
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT lpad(p_codigo::text, greatest(2, length(p_codigo::text)), '0')
$$;
