-- Outgoing invoices.
CREATE TABLE erp_mat.nota_saida (
  sequencial_nota_saida bigint PRIMARY KEY,
  codigo_empresa        integer,
  numero_nota           integer,
  id_nota_fiscal        bigint,             -- its electronic document (erp_nfe.nota_fiscal)
  sequencial_pedido     bigint,
  situacao              varchar(1)            -- "C" cancelled
);
