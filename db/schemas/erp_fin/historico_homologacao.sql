-- Changes of boleto homologation keys (tipo "B": written by boleto generation).
CREATE SEQUENCE erp_fin.sq_historico_homologacao;
CREATE TABLE erp_fin.historico_homologacao (
  id_historico_homologacao  bigint PRIMARY KEY,
  sequencial_conta_corrente integer,
  id_especie_cobranca       integer,
  tipo                      varchar(1),
  sequencial_titulo_receber bigint,
  usuario                   varchar(30),
  data                      timestamp(0)
);
