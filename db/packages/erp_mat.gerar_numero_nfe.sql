-- ERP_MAT.CRIA_NUMERO_NFE(company, kind): the company's counter row of the kind, created when
-- missing; returns the last number it holds. A new counter starts after the company's highest invoice of the series its billing
-- parameters name (of every series when they name none), whatever the invoices' species and
-- origin, so a counter created late never gives a number that was already given.
CREATE OR REPLACE FUNCTION erp_mat.cria_numero_nfe(p_empresa integer, p_tipo varchar)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  v_serie varchar;
BEGIN
  -- The company's invoices are read only when the counter is missing: a counter that exists is
  -- never changed here, and reading them for every number made each invoice of a billing cost
  -- as much as all the company's invoices before it.
  IF NOT EXISTS (SELECT 1 FROM erp_mat.numero_nfe WHERE codigo_empresa = p_empresa AND tipo_documento = p_tipo) THEN
    SELECT pr.serie INTO v_serie FROM erp_ven.parametros pr WHERE pr.codigo_empresa = p_empresa;
    INSERT INTO erp_mat.numero_nfe (codigo_empresa, tipo_documento, ultimo_numero)
    SELECT p_empresa, p_tipo, coalesce(max(n.nota_saida), 0)
      FROM erp_mat.nota_saida n
     WHERE n.codigo_empresa = p_empresa
       AND (v_serie IS NULL OR n.serie = v_serie)
    ON CONFLICT (codigo_empresa, tipo_documento) DO NOTHING;
  END IF;
  RETURN (SELECT ultimo_numero FROM erp_mat.numero_nfe WHERE codigo_empresa = p_empresa AND tipo_documento = p_tipo);
END $$;

-- ERP_MAT.RESERVA_NUMEROS_NFE(company, kind, quantity): the next `quantity` NF-e numbers in one
-- step; returns the first, the others follow it. The counter row is locked until the caller's
-- transaction ends.
CREATE OR REPLACE FUNCTION erp_mat.reserva_numeros_nfe(p_empresa integer, p_tipo varchar, p_quantidade integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  v integer;
BEGIN
  PERFORM erp_mat.cria_numero_nfe(p_empresa, p_tipo);
  UPDATE erp_mat.numero_nfe SET ultimo_numero = ultimo_numero + p_quantidade
   WHERE codigo_empresa = p_empresa AND tipo_documento = p_tipo
  RETURNING ultimo_numero - p_quantidade + 1 INTO v;
  RETURN v;
END $$;

-- ERP_MAT.GERAR_NUMERO_NFE(company, kind): the next NF-e number. The counter row is locked until
-- the caller's transaction ends.
CREATE OR REPLACE FUNCTION erp_mat.gerar_numero_nfe(p_empresa integer, p_tipo varchar)
RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
  RETURN erp_mat.reserva_numeros_nfe(p_empresa, p_tipo, 1);
END $$;
