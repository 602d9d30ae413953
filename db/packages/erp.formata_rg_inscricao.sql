-- ERP.FORMATA_RG_INSCRICAO: a state registration as a form prints it, by the person's kind and
-- state: 'ISENTO' when there is none, otherwise the registration as stored (the ERP keeps it
-- written with the state's separators).
CREATE OR REPLACE FUNCTION erp.formata_rg_inscricao(p_inscricao varchar, p_tipo_pessoa varchar, p_uf varchar)
  RETURNS varchar
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN coalesce(trim(p_inscricao), '') = '' THEN 'ISENTO' ELSE trim(p_inscricao) END
$$;
