-- Pallets of produced boxes: where they lie and their state ('C' closed, 'I' in stock; others are
-- still being built or already gone).
CREATE TABLE erp_pcp.pallet (
  id_pallet                bigint PRIMARY KEY,
  situacao                 varchar(1),
  id_endereco_almoxarifado integer
);
