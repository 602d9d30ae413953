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

-- The same with the kind of document whose situation it is: 'NF' an electronic document (as
-- above), 'NS' an outgoing invoice's own situation (erp_mat.nota_saida.situacao: 'P' open,
-- 'D' with divergences, 'G' being issued, 'I' printed, 'C' cancelled, 'R' denied).
CREATE FUNCTION erp_nfe.descricao_situacao(p_situacao varchar, p_tipo varchar)
  RETURNS varchar
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN p_tipo = 'NS' THEN
           CASE p_situacao
             WHEN 'P' THEN 'Aberta'
             WHEN 'D' THEN 'Divergente'
             WHEN 'G' THEN 'Em Emissão'
             WHEN 'I' THEN 'Impressa'
             WHEN 'C' THEN 'Cancelada'
             WHEN 'R' THEN 'Denegada'
             ELSE p_situacao
           END
         ELSE erp_nfe.descricao_situacao(p_situacao)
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
