-- Stand-ins of the ERP_NFE.PKG_NOTA_FISCAL routines the document console calls.

-- VALIDAREGRATRANSPORTADORA: an invoice whose freight is not the recipient's own (modality other
-- than 9 "no transport") and that names a carrier must know the carrier's document.
CREATE FUNCTION erp_nfe.pkg_nota_fiscal__validaregratransportadora(p_id_nota numeric)
  RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v erp_nfe.nota_fiscal%ROWTYPE;
BEGIN
  SELECT * INTO v FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = p_id_nota;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Nota fiscal % não encontrada.', p_id_nota;
  END IF;
  IF coalesce(v.modalidade_frete, 9) <> 9 AND v.transp_nome IS NOT NULL
     AND coalesce(trim(v.transp_documento), '') = '' AND coalesce(v.transp_uf, '') <> 'EX' THEN
    RAISE EXCEPTION 'A transportadora % da nota % não tem CNPJ/CPF informado.', v.transp_nome, v.numero_documento;
  END IF;
END;
$$;

-- SETARFORMAEMISSAO: the emission form of an invoice, with the contingency's justification and
-- moment when it is not the normal one.
CREATE FUNCTION erp_nfe.pkg_nota_fiscal__setarformaemissao(p_id_nota numeric, p_forma_emissao numeric,
                                                          p_justificativa varchar)
  RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  UPDATE erp_nfe.nota_fiscal
     SET forma_emissao = p_forma_emissao,
         justificativa_contingencia = CASE WHEN p_forma_emissao = 1 THEN NULL ELSE p_justificativa END,
         data_contingencia = CASE WHEN p_forma_emissao = 1 THEN NULL ELSE localtimestamp(0) END
   WHERE id_nota_fiscal = p_id_nota;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Nota fiscal % não encontrada.', p_id_nota;
  END IF;
END;
$$;

-- DENEGAR_NFE_FACADE: the invoice was denied by the tax authority. A denied invoice is void: its
-- outgoing invoice loses what a cancellation takes from it (its receivable titles, so that no
-- boleto is issued for it, and its live situation).
CREATE FUNCTION erp_nfe.pkg_nota_fiscal__denegar_nfe_facade(p_id_nota numeric)
  RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  UPDATE erp_nfe.nota_fiscal SET situacao = 'G' WHERE id_nota_fiscal = p_id_nota;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Nota fiscal % não encontrada.', p_id_nota;
  END IF;
  DELETE FROM erp_fin.titulo_receber
   WHERE sequencial_nota_saida IN (SELECT s.sequencial_nota_saida FROM erp_mat.nota_saida s WHERE s.id_nota_fiscal = p_id_nota);
  UPDATE erp_mat.nota_saida SET situacao = 'C' WHERE id_nota_fiscal = p_id_nota;
END;
$$;
