-- Why an invoice whose electronic document is `p_id_nota_fiscal` may not be reopened or changed,
-- in the words shown to the clerk; null when it may. An authorised NF-e is what the authority
-- holds: the invoice stays as it is, and is corrected by cancelling the NF-e first or by a
-- correction letter. One sent and still in processing (its answer pending or lost) may be
-- authorised as it was sent: the invoice waits until "Resolve" records the answer.
CREATE OR REPLACE FUNCTION erp_nfe.nfe_impede_alteracao(p_id_nota_fiscal bigint) RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT CASE n.situacao
           WHEN 'A' THEN format('A NF-e %s desta nota fiscal está autorizada: a nota não pode ser reaberta nem alterada. '
                                'Para corrigi-la, cancele a NF-e primeiro ou emita uma carta de correção.',
                                n.numero_documento)
           WHEN 'P' THEN format('A NF-e %s desta nota fiscal está em processamento: a nota não pode ser reaberta nem '
                                'alterada até que o "Resolve" do gerenciador eDoc registre a resposta da SEFAZ. Se '
                                'ela for autorizada, cancele a NF-e primeiro ou emita uma carta de correção.',
                                n.numero_documento)
         END::varchar
    FROM erp_nfe.nota_fiscal n
   WHERE n.id_nota_fiscal = p_id_nota_fiscal
$$;
