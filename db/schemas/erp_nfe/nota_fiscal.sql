-- Electronic fiscal documents.
CREATE TABLE erp_nfe.nota_fiscal (
  id_nota_fiscal bigint PRIMARY KEY,
  situacao       varchar(1),                  -- "A" authorised, "D" typed, "P" processing, ...
  forma_emissao  integer                      -- 1 normal, other values contingency forms
);
