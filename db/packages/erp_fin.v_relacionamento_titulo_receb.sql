-- ERP_FIN.V_RELACIONAMENTO_TITULO_RECEB: the document a receivable title came from
-- (numero_documento: the outgoing invoice's number).
CREATE VIEW erp_fin.v_relacionamento_titulo_receb AS
  SELECT r.sequencial_titulo_receber, r.sequencial_nota_saida, r.sequencial_pedido,
         n.numero_nota::text AS numero_documento
    FROM erp_fin.relacionamento_titulo_receber r
    LEFT JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = r.sequencial_nota_saida;
