-- Electronic fiscal documents.
CREATE TABLE erp_nfe.nota_fiscal (
  id_nota_fiscal bigint PRIMARY KEY,
  situacao       varchar(1),                  -- "A" authorised, "D" typed, "P" processing, ...
  forma_emissao  integer,                     -- 1 normal, other values contingency forms
  sequencial_nota bigint,                     -- the outgoing invoice (erp_mat.nota_saida) of the document
  tipo_documento integer                      -- 1 outgoing invoice
);
