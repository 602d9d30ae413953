-- Exported quantities of a stand-alone invoice line with their export registration (R.E.): from
-- the incoming invoice of the goods (indirect export) or from the shipment that formed the
-- export lot (sequencial_nota_saida).
CREATE SEQUENCE erp_mat.sq_item_nota_exportacao;
CREATE TABLE erp_mat.item_nota_exportacao (
  id_item_nota_exportacao      bigint PRIMARY KEY,
  sequencial_item_nota_servico bigint NOT NULL,
  codigo_material              integer,
  sequencial_nota_entrada      bigint,
  sequencial_nota_saida        bigint,
  quantidade_exportada         numeric,
  numero_re                    varchar(30)
);
CREATE INDEX item_nota_exportacao_item ON erp_mat.item_nota_exportacao (sequencial_item_nota_servico);
