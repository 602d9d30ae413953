-- Every receivable title carries its local company, its commitment and its title species: the
-- receivables list and the settlement screens reach a title through all three, and a title
-- without one of them is in no list. What a writer leaves out is completed here, the same way for
-- every writer: the local company is the title's company; the commitment and the title species
-- are those of its collection species, else the entries "não informado" (code 0) below, which
-- the list shows for the clerk to correct.
INSERT INTO erp_ger.empenho (codigo_empenho, descricao, ativo)
VALUES (0, 'NÃO INFORMADO', 1)
ON CONFLICT (codigo_empenho) DO NOTHING;
INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)
VALUES (0, 'NI', 'NÃO INFORMADA')
ON CONFLICT DO NOTHING;

CREATE FUNCTION erp_fin.titulo_receber__completa() RETURNS trigger
  LANGUAGE plpgsql
AS $$
DECLARE
  v_empenho integer;
  v_especie integer;
BEGIN
  NEW.codigo_empresa_local := coalesce(NEW.codigo_empresa_local, NEW.codigo_empresa);
  IF coalesce(NEW.codigo_empenho, 0) = 0 OR coalesce(NEW.sequencial_especie_titulo, 0) = 0 THEN
    SELECT ec.codigo_empenho, ec.sequencial_especie_titulo INTO v_empenho, v_especie
      FROM erp_fin.especie_cobranca ec WHERE ec.id_especie_cobranca = NEW.id_especie_cobranca;
  END IF;
  -- 0 is "não informado": a species that knows better replaces it.
  NEW.codigo_empenho := coalesce(nullif(NEW.codigo_empenho, 0), v_empenho, 0);
  NEW.sequencial_especie_titulo := coalesce(nullif(NEW.sequencial_especie_titulo, 0), v_especie, 0);
  RETURN NEW;
END;
$$;

CREATE TRIGGER titulo_receber_completa
  BEFORE INSERT OR UPDATE OF codigo_empresa, codigo_empresa_local, codigo_empenho, sequencial_especie_titulo,
                             id_especie_cobranca
  ON erp_fin.titulo_receber
  FOR EACH ROW EXECUTE FUNCTION erp_fin.titulo_receber__completa();
