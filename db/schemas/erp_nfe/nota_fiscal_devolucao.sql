-- The documents an invoice returns (a return invoice) or complements or adjusts: an electronic
-- document by its key (NF-e 55, CT-e 57, ...), a paper invoice (model 01) or a producer's invoice
-- (species 'NFP') by its fields. Read by the NF-e text as its referenced documents.
CREATE TABLE erp_nfe.nota_fiscal_devolucao (
  id_nota_fiscal_devolucao bigint PRIMARY KEY,
  id_nota_fiscal     bigint NOT NULL,        -- the invoice that refers to the document
  chave_acesso       varchar(44),            -- electronic documents
  modelo             varchar(2),             -- '55', '57', '01', '04', '2D', ...
  especie            varchar(5),             -- 'NFP' a producer's invoice
  serie              varchar(3),
  numero             bigint,
  data_emissao       timestamp(0),
  documento          varchar(20),            -- issuer's CNPJ or CPF (digits are taken)
  tipo_pessoa        varchar(1),             -- 'F' natural person
  inscricao_estadual varchar(20),
  uf                 varchar(2),
  situacao           varchar(1)              -- of the referenced invoice when known ('C', 'R' are left out)
);
CREATE INDEX IF NOT EXISTS nota_fiscal_devolucao_nota ON erp_nfe.nota_fiscal_devolucao (id_nota_fiscal);
