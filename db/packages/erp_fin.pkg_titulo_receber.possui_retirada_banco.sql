-- 1 when the title carries the company's bank-withdrawal instruction (the sales parameter
-- codigo_instrucao_cancelamento), else 0.
CREATE FUNCTION erp_fin.pkg_titulo_receber__possui_retirada_banco(p_sequencial_titulo_receber numeric)
  RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN EXISTS (
           SELECT 1
             FROM erp_fin.titulo_receber t
             JOIN erp_ven.parametros p ON p.codigo_empresa = t.codigo_empresa
             JOIN erp_fin.instrucao_titulo it ON it.sequencial_titulo_receber = t.sequencial_titulo_receber
                                            AND it.codigo_instrucao_cobranca = p.codigo_instrucao_cancelamento
            WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber)
         THEN 1 ELSE 0 END
$$;
