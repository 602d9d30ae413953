-- Fiscal documents carried by an MDF-e. MODELO_TIPO: 1 CT-e, 2 paper CT, 3 NF-e, 4 paper NF.
-- The company's own CT-e and NF-e are linked by id; documents of others carry their key or
-- number typed on the row.
CREATE SEQUENCE erp_fis.sq_mdfe_documento;
CREATE TABLE erp_fis.mdfe_documento (
  id_mdfe_documento            bigint PRIMARY KEY,
  id_mdfe                      bigint NOT NULL,
  modelo_tipo                  integer NOT NULL,
  municipio_descarregamento_id bigint,               -- erp_fin.cidade
  cep_descarregamento          varchar(9),
  id_cte                       bigint,
  id_nota_fiscal               bigint,
  chave_acesso                 varchar(44),
  numero_documento             integer,
  serie                        varchar(3),
  data_emissao                 timestamp(0),
  valor_carga                  numeric(15,2),
  emitente_cnpj                varchar(14),
  pin_suframa                  varchar(9),
  id_entidade_destinatario     bigint                -- recipient of a document typed by hand
);
CREATE INDEX mdfe_documento_mdfe ON erp_fis.mdfe_documento (id_mdfe);
CREATE INDEX mdfe_documento_nota ON erp_fis.mdfe_documento (id_nota_fiscal);
