-- Stand-in of ERP_FIN.PKG_TITULO_RECEBER, as far as the libraries call it.

-- FormataNumeroTituloReceber: the title number (trimmed), the separator and the instalment, the
-- instalment written with the format (a TO_CHAR number mask) when one is given, else as a plain
-- whole number. Null parts count as empty.
CREATE FUNCTION erp_fin.pkg_titulo_receber__formatanumerotituloreceber(
    p_codigo_empresa numeric, p_numero_titulo varchar, p_parcela numeric,
    p_separador varchar, p_formato varchar) RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(trim(p_numero_titulo), '')
      || coalesce(p_separador, '')
      || coalesce(CASE WHEN coalesce(p_formato, '') = '' THEN trunc(p_parcela)::bigint::text
                       ELSE trim(to_char(p_parcela, p_formato)) END, '')
$$;
