-- Stand-in of the invoice views the NF-e text reads: the electronic document of an invoice
-- (erp_nfe.nota_fiscal) with its dates as the NF-e writes them (date-time with the offset of the
-- database's time zone, erp_nfe.data_hora_nfe; no exit date-time when the document has none), its billing (erp_nfe.vw_fatura2) and its items (erp_nfe.vw_item_nfe2).
CREATE VIEW erp_nfe.vw_nfe2 AS
SELECT n.*,
       erp_nfe.data_hora_nfe(n.data_emissao) AS data_emissaoh,
       erp_nfe.data_hora_nfe(n.data_saida_entrada) AS data_saida_entradah
  FROM erp_nfe.nota_fiscal n;

CREATE VIEW erp_nfe.vw_fatura2 AS
SELECT n.id_nota_fiscal,
       n.numero_documento::text AS numero_fatura,
       d.numero_parcela,
       to_char(d.data_vencimento, 'YYYY-MM-DD') AS data_vencimento,
       d.valor AS valor_parcela,
       to_char(d.valor, 'FM999999999999990.00') AS valor_duplicata,
       to_char(sum(d.valor) OVER w + coalesce(n.valor_desconto, 0), 'FM999999999999990.00') AS valor_original,
       to_char(coalesce(n.valor_desconto, 0), 'FM999999999999990.00') AS valor_desconto,
       to_char(sum(d.valor) OVER w, 'FM999999999999990.00') AS valor_liquido
  FROM erp_nfe.nota_fiscal n
  JOIN erp_nfe.duplicata d ON d.id_nota_fiscal = n.id_nota_fiscal
WINDOW w AS (PARTITION BY n.id_nota_fiscal);

CREATE VIEW erp_nfe.vw_item_nfe2 AS
SELECT i.*,
       round(i.quantidade, 4)::text AS quantidade_t,
       round(coalesce(i.quantidade_comercial, i.quantidade), 4)::text AS quantidade_comercial_t,
       round(coalesce(i.quantidade_tributavel, i.quantidade), 4)::text AS quantidade_tributavel_t,
       round(i.valor_unitario, 10)::text AS valor_unitario_t,
       round(coalesce(i.valor_unitario_comercial, i.valor_unitario), 10)::text AS valor_unitario_comercial_t,
       round(coalesce(i.valor_unitario_tributavel, i.valor_unitario), 10)::text AS valor_unitario_tributavel_t,
       round(i.valor_total, 2)::text AS valor_total_t,
       round(i.valor_frete, 2)::text AS valor_frete_t,
       round(i.valor_seguro, 2)::text AS valor_seguro_t,
       round(i.valor_desconto, 2)::text AS valor_desconto_t,
       round(i.valor_outros, 2)::text AS valor_outros_t
  FROM erp_nfe.item_nota i;

CREATE VIEW erp_nfe.vw_comercio_exterior2 AS
SELECT c.id_nota_fiscal, c.uf_embarque, c.local_embarque
  FROM erp_nfe.comercio_exterior c;
