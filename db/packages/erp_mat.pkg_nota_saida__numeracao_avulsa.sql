-- Numbering of stand-alone invoices.
--
-- The next free number of a species and series: the greatest outgoing number of the company with
-- that species (any case) and series, and the greatest number of its own incoming documents
-- (origem 'D' or 'F') with the same species and series, the larger plus 1 (1 when none). A
-- number of more than 6 digits whose last 6 digits are 0 is skipped: 1000000 becomes 1000001.
CREATE OR REPLACE FUNCTION erp_mat.pkg_nota_saida__regra_milhao(p_numero bigint) RETURNS bigint
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN length(p_numero::text) > 6 AND right(p_numero::text, 6)::bigint = 0
              THEN p_numero + 1 ELSE p_numero END
$$;

CREATE OR REPLACE FUNCTION erp_mat.pkg_nota_saida__proximo_numero(p_empresa integer, p_especie varchar, p_serie varchar)
  RETURNS bigint
  LANGUAGE sql STABLE
AS $$
  SELECT erp_mat.pkg_nota_saida__regra_milhao(greatest(
           coalesce((SELECT max(n.nota_saida) FROM erp_mat.nota_saida n
                      WHERE n.codigo_empresa = p_empresa AND upper(n.especie) = upper(p_especie)
                        AND n.serie = p_serie), 0),
           coalesce((SELECT max(e.nota_entrada) FROM erp_mat.nota_entrada e
                      WHERE e.codigo_empresa = p_empresa AND upper(e.especie) = upper(p_especie)
                        AND e.serie = p_serie AND e.origem IN ('D', 'F')), 0)) + 1)
$$;

-- The next number of species "NF" for a company that neither uses NF-e nor controls numbering:
-- its outgoing "NF" invoices (of series p_serie when given) and all its own incoming documents.
CREATE OR REPLACE FUNCTION erp_mat.pkg_nota_saida__proximo_numero_nf(p_empresa integer, p_serie varchar)
  RETURNS bigint
  LANGUAGE sql STABLE
AS $$
  SELECT erp_mat.pkg_nota_saida__regra_milhao(greatest(
           coalesce((SELECT max(n.nota_saida) FROM erp_mat.nota_saida n
                      WHERE n.codigo_empresa = p_empresa AND n.especie = 'NF'
                        AND (p_serie IS NULL OR n.serie = p_serie)), 0),
           coalesce((SELECT max(e.nota_entrada) FROM erp_mat.nota_entrada e
                      WHERE e.codigo_empresa = p_empresa AND e.origem IN ('D', 'F')), 0)) + 1)
$$;

-- Called in the save transaction of a new stand-alone invoice numbered by the rules above: locks
-- the company's species and series until the save ends and returns the number to store, which
-- is p_numero unless another invoice took it meanwhile (then the next free number). Sessions
-- saving the same species and series thus wait for each other and never store one number twice.
CREATE OR REPLACE FUNCTION erp_mat.pkg_nota_saida__reserva_numero_avulsa(
    p_empresa integer, p_especie varchar, p_serie varchar, p_numero bigint) RETURNS bigint
  LANGUAGE plpgsql
AS $$
BEGIN
  IF p_especie IS NULL OR p_serie IS NULL THEN
    RETURN p_numero;
  END IF;
  INSERT INTO erp_mat.nota_saida_numeracao (codigo_empresa, especie, serie)
  VALUES (p_empresa, upper(p_especie), p_serie)
  ON CONFLICT DO NOTHING;
  PERFORM 1 FROM erp_mat.nota_saida_numeracao
   WHERE codigo_empresa = p_empresa AND especie = upper(p_especie) AND serie = p_serie
     FOR UPDATE;
  IF p_numero IS NULL OR EXISTS (SELECT 1 FROM erp_mat.nota_saida n
                                  WHERE n.codigo_empresa = p_empresa AND upper(n.especie) = upper(p_especie)
                                    AND n.serie = p_serie AND n.nota_saida = p_numero) THEN
    RETURN erp_mat.pkg_nota_saida__proximo_numero(p_empresa, p_especie, p_serie);
  END IF;
  RETURN p_numero;
END $$;

-- ERP_MAT.GERAR_NUMERO_NFE(company, kind, series, species): the number of a category with its
-- own series and species, the next free number of that species and series, with the series
-- locked until the caller's transaction ends.
CREATE OR REPLACE FUNCTION erp_mat.gerar_numero_nfe(p_empresa integer, p_tipo varchar, p_serie varchar, p_especie varchar)
RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
  RETURN erp_mat.pkg_nota_saida__reserva_numero_avulsa(p_empresa, p_especie, p_serie, NULL);
END $$;
