-- The first outgoing invoice of a receivable title as the title list shows it: its number,
-- species and series, and the export invoice (with its sales order) of its order's container.
CREATE TYPE erp_fin.tipo_nota_titulo_receber AS (
  numero_nota    integer,
  especie        varchar(5),
  serie          varchar(3),
  numero_invoice varchar(30),
  id_ordem_venda bigint
);
