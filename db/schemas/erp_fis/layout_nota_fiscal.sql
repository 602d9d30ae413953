-- Invoice print layouts: report templates (the program's template text, stored as bytes) that
-- companies print their invoices on instead of the DANFE; an invoice finds its layout through its
-- order category (erp_ven.categoria_pedido) or its entry category (erp_mat.categoria_nota_entrada).
CREATE SEQUENCE IF NOT EXISTS erp_fis.sq_layout_nota_fiscal;
CREATE TABLE IF NOT EXISTS erp_fis.layout_nota_fiscal (
  id_layout_nota_fiscal integer PRIMARY KEY,
  descricao             varchar(100),  -- upper case; also the template's name
  layout                bytea
);
