-- Electronic fiscal documents.
CREATE TABLE erp_nfe.nota_fiscal (
  id_nota_fiscal bigint PRIMARY KEY,
  situacao       varchar(1),                  -- "A" authorised, "D" typed, "P" processing, ...
  forma_emissao  integer,                     -- 1 normal, other values contingency forms
  sequencial_nota bigint,                     -- the outgoing invoice (erp_mat.nota_saida) of the document
  tipo_documento integer,                     -- 1 outgoing invoice
  numero_documento bigint,
  especie          varchar(5),
  serie            varchar(3),
  data_emissao     timestamp(0),
  codigo_entidade_dest integer,               -- recipient entity
  nome_dest        varchar(100),
  id_modelo_documento_efd integer,            -- model (erp_fis.modelo_documento_efd); null: the category's
  reentrega        integer                    -- 1: the document re-delivers goods
);
