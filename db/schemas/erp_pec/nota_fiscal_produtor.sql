-- Producers' invoices (of cattle bought from rural producers), electronic (key) or on paper.
CREATE TABLE erp_pec.nota_fiscal_produtor (
  id_nota_fiscal_produtor     bigint PRIMARY KEY,
  id_entidade                 bigint,           -- the producer
  id_propriedade_rural        bigint,
  id_modelo_documento_efd     integer,
  especie                     varchar(5),
  serie                       varchar(5),
  numero_nota_fiscal_produtor bigint,
  data_emissao                timestamp(0),
  chave_acesso                varchar(44),
  valor_total                 numeric(15,2),
  situacao                    varchar(1)        -- 'C' cancelled
);
