-- Toll vouchers bought for the trip of a load list (CT-e).
CREATE SEQUENCE erp_fis.sq_romaneio_vale_pedagio;
CREATE TABLE erp_fis.romaneio_vale_pedagio (
  id_romaneio_vale_pedagio bigint PRIMARY KEY,
  sequencial_romaneio      bigint NOT NULL,
  fornecedor_cnpj          varchar(14),
  num_comprovante          varchar(20),
  responsavel_cnpj         varchar(14),
  valor                    numeric,
  tipo                     varchar(2),
  combinacao_veicular      varchar(2)
);
CREATE INDEX romaneio_vale_pedagio_rom ON erp_fis.romaneio_vale_pedagio (sequencial_romaneio);
