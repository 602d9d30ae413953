-- Incoming invoices.
CREATE TABLE erp_mat.nota_entrada (
  sequencial_nota_entrada bigint PRIMARY KEY,
  codigo_empresa          integer,
  codigo_indice           integer,           -- currency index of the invoice's amounts
  codigo_fornecedor       integer,
  nota_entrada            integer,           -- the invoice number
  valor_total             numeric(15,2),
  origem                  varchar(1),        -- 'M' entered in materials
  data_entrada            date,
  especie                 varchar(5),
  serie                   varchar(5),
  situacao                varchar(1),        -- 'F' closed, 'C' cancelled
  codigo_cliente          integer,           -- the client of returned goods
  sequencial_categoria_entrada integer,
  data_emissao            date
);
