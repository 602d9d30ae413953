-- Kinds of credit analysis of a client (`erp_fin.cliente.forma_analise_credito`); kind 2 is the
-- outside credit supplier, whose logo the order editor shows beside the client's credit.
CREATE TABLE erp_fin.tipo_analise_credito (
  id_tipo_analise_credito integer PRIMARY KEY,
  descricao               varchar(60),
  supplier_logotipo       bytea          -- the supplier's logo (JPEG or PNG)
);
