-- Materials (stock items) with their item type of the digital tax bookkeeping (EFD).
CREATE TABLE erp_mat.material (
  codigo_material     bigint PRIMARY KEY,
  descricao           varchar(100),
  codigo_tipo_item_efd varchar(2)
);
