-- Stand-in of ERP_FIN.PKG_CONTA_CORRENTE, as far as the libraries call it.

-- PPL_CONTA_CORRENTE_RETORNO: the liquidation parameters of a bank account that apply to a
-- receivable title in a return: those of criterion 'T' (or none) whose carteira is the carteira
-- of the title's collection species, and those of criterion 'B' whose bank carteira is the one
-- the bank returned; in the order they were set up.
CREATE FUNCTION erp_fin.pkg_conta_corrente__ppl_conta_corrente_retorno(p_conta numeric, p_titulo numeric,
                                                                      p_carteira_banco varchar)
  RETURNS SETOF erp_fin.conta_corrente_retorno
  LANGUAGE sql STABLE
AS $$
  SELECT r.* FROM erp_fin.conta_corrente_retorno r
   WHERE r.sequencial_conta_corrente = erp.chave_inteira(p_conta)
     AND ((coalesce(r.criterio_carteira, 'T') = 'T'
           AND r.codigo_carteira = (SELECT ec.codigo_carteira FROM erp_fin.titulo_receber t
                                      JOIN erp_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca
                                     WHERE t.sequencial_titulo_receber = erp.chave_inteira(p_titulo)))
          OR (r.criterio_carteira = 'B' AND trim(r.codigo_carteira_banco) = trim(p_carteira_banco)))
   ORDER BY r.id_conta_corrente_retorno
$$;
