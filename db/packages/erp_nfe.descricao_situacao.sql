-- Stand-ins of ERP_NFE.DESCRICAO_SITUACAO and ERP_NFE.DESCRICAO_FORMA_EMISSAO: the texts of an
-- electronic document's situation and emission form as the document lists show them.
CREATE FUNCTION erp_nfe.descricao_situacao(p_situacao varchar)
  RETURNS varchar
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE p_situacao
           WHEN 'D' THEN 'Digitação'
           WHEN 'P' THEN 'Em Processamento'
           WHEN 'A' THEN 'Autorizada'
           WHEN 'C' THEN 'Cancelada'
           WHEN 'G' THEN 'Denegada'
           WHEN 'R' THEN 'Rejeitada'
           WHEN 'I' THEN 'Inutilizada'
           ELSE p_situacao
         END;
$$;

CREATE FUNCTION erp_nfe.descricao_forma_emissao(p_forma_emissao numeric)
  RETURNS varchar
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE p_forma_emissao
           WHEN 1 THEN 'Normal'
           WHEN 2 THEN 'Contingência FS'
           WHEN 3 THEN 'Contingência SCAN'
           WHEN 4 THEN 'Contingência DPEC'
           WHEN 5 THEN 'Contingência FS-DA'
           WHEN 6 THEN 'Contingência SVC-AN'
           WHEN 7 THEN 'Contingência SVC-RS'
           WHEN 9 THEN 'Contingência off-line NFC-e'
           ELSE CAST(p_forma_emissao AS varchar)
         END;
$$;
