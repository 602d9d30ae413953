-- Service activity codes of electronic service invoices (NFS-e).
CREATE TABLE erp_mat.codigo_atividade (
  codigo_atividade varchar(20) PRIMARY KEY,
  descricao        varchar(200)
);
