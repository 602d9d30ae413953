-- The documents an incoming invoice relates to: another incoming invoice (E), an outgoing invoice
-- (S), the producer's invoice of a cattle receipt (R), a producer's invoice typed by hand (P), a
-- CT-e (C), or a document named by an imported XML that was not found (I).
CREATE SEQUENCE erp_mat.sq_nota_entrada_documentos;
CREATE TABLE erp_mat.nota_entrada_documentos (
  id_nota_entrada_documentos  bigint PRIMARY KEY,
  sequencial_nota_entrada     bigint NOT NULL,
  tipo                        varchar(1),
  nota_entrada_relacionada    bigint,            -- erp_mat.nota_entrada
  nota_saida_relacionada      bigint,            -- erp_mat.nota_saida
  id_nota_fiscal_produtor     bigint,            -- erp_pec.nota_fiscal_produtor
  id_recebimento_gado         bigint,
  sequencial_romaneio         bigint,
  valor_rateio                numeric(15,2),
  id_cte                      bigint,            -- erp_fis.cte
  -- a producer's invoice typed by hand (tipo P)
  np_modelo_documento_fiscal  integer,           -- erp_fis.modelo_documento_efd
  np_especie                  varchar(5),
  np_serie                    varchar(5),
  np_numero_nota_fiscal_produtor bigint,
  np_data_emissao             date,
  np_chave_acesso             varchar(44),
  np_id_entidade              bigint,
  np_id_propriedade_rural     bigint,
  -- a document named by an imported XML that the system did not find (tipo I)
  modelo                      varchar(5),
  serie                       varchar(5),
  numero_documento            bigint,
  data_emissao                date,
  chave_acesso                varchar(44)
);
CREATE INDEX nota_entrada_documentos_nota ON erp_mat.nota_entrada_documentos (sequencial_nota_entrada);
