-- Boleto homologation of a collection species on a bank account: one row per pair. A row means
-- the account may print boletos of the species (also while homologado is 0, during the
-- homologation itself); chave_boleto holds the scrambled snapshot of the boleto parameters.
CREATE TABLE erp_fin.homologacao_boleto (
  id_homologacao_boleto     bigint PRIMARY KEY,
  id_especie_cobranca       integer NOT NULL,
  sequencial_conta_corrente integer NOT NULL,
  versao_patch              varchar(30),
  homologado                integer,          -- 1 homologated, 0 or NULL in homologation
  chave_boleto              varchar(4000),
  data_chave_boleto         timestamp(0),
  usuario_chave_boleto      varchar(30),
  versao_chave_boleto       integer
);
CREATE INDEX homologacao_boleto_especie_conta
  ON erp_fin.homologacao_boleto (id_especie_cobranca, sequencial_conta_corrente);
