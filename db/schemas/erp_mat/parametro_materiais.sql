-- Materials parameters per company.
CREATE TABLE erp_mat.parametro_materiais (
  codigo_empresa             integer PRIMARY KEY,
  sequencial_especie_default integer   -- species of the payable titles of the company's invoices
);
