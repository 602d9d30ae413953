-- Export warehouses that load lists ship from or to; the layout of their physical-reception
-- return file.
CREATE TABLE erp_ven.armazem_exportacao (
  id_armazem_exportacao         integer PRIMARY KEY,
  descricao                     varchar(100),
  id_entidade                   bigint,   -- the warehouse's administrator
  id_layout_integracao_ret_fat  integer   -- erp_ven.layout_imp_registro.id_layout_integracao
);
