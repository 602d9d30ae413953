-- Trip orders: one transport order of a trip, from which one CT-e is made (erp_fis.cte
-- .id_cte_viagem_pedido). SEQUENCIAL_NOTA_SAIDA is the outgoing invoice carried, when the
-- company carries its own invoices. The freight-letter values (insurance, toll) and the taxes
-- withheld from the subcontracted owner are deducted on the freight letter.
-- EMISSOR_DOC_ANTERIOR_PAPEL: issuer of the previous documents (0 sender ... 4 other taker).
CREATE SEQUENCE erp_fis.sq_cte_viagem_pedido;
CREATE TABLE erp_fis.cte_viagem_pedido (
  id_cte_viagem_pedido           bigint PRIMARY KEY,
  id_cte_viagem                  bigint NOT NULL,
  id_categoria_cte               bigint,
  sequencial_nota_saida          bigint,
  registro_ciot                  varchar(12),
  carta_frete_seguro_valor       numeric(15,2),
  carta_frete_pedagio_valor      numeric(15,2),
  valor_inss_subcontratado       numeric(15,2),
  valor_sest_senat_subcontratado numeric(15,2),
  valor_irrf_subcontratado       numeric(15,2),
  emissor_doc_anterior_papel     integer
);
CREATE INDEX cte_viagem_pedido_viagem ON erp_fis.cte_viagem_pedido (id_cte_viagem);
CREATE INDEX cte_viagem_pedido_nota ON erp_fis.cte_viagem_pedido (sequencial_nota_saida);
