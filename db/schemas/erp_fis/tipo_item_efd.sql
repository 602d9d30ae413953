-- Item types of the digital tax bookkeeping (EFD ICMS/IPI, register 0200).
CREATE TABLE erp_fis.tipo_item_efd (
  codigo_tipo_item_efd varchar(2) PRIMARY KEY,
  descricao            varchar(100)
);
