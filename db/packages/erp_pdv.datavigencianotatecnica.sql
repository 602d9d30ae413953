-- Stand-in of ERP_PDV.DATAVIGENCIANOTATECNICA: the date from which technical note CODTECNICO at
-- VERSAO is in force for a company, document model and environment letter (P production, H
-- homologation); the most specific row of erp_pdv.nota_tecnica_vigencia wins. Null when the note
-- is not registered (never in force).
CREATE FUNCTION erp_pdv.datavigencianotatecnica(p_codtecnico varchar, p_empresa numeric,
                                                p_modelo_documento varchar, p_versao numeric,
                                                p_ambiente varchar)
  RETURNS timestamp
  LANGUAGE plpgsql STABLE
AS $$
BEGIN
  -- PL/pgSQL keeps the plan of the reading for the session: a document asks this many times.
  RETURN (SELECT v.data_vigencia
            FROM erp_pdv.nota_tecnica_vigencia v
           WHERE v.codigo_tecnico = p_codtecnico
             AND v.versao = p_versao
             AND (v.codigo_empresa IS NULL OR v.codigo_empresa = p_empresa)
             AND (v.modelo_documento IS NULL OR v.modelo_documento = p_modelo_documento)
             AND (v.ambiente IS NULL OR v.ambiente = upper(substr(p_ambiente, 1, 1)))
           ORDER BY (v.codigo_empresa IS NULL), (v.modelo_documento IS NULL), (v.ambiente IS NULL)
           LIMIT 1);
END;
$$;
