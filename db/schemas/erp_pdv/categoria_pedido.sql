-- Order categories of the point of sale, with the sales intermediary (marketplace) they use.
CREATE TABLE erp_pdv.categoria_pedido (
  sequencial_categoria_pedido integer PRIMARY KEY,
  descricao                   varchar(60),
  utiliza_intermediador       integer,
  cnpj_intermediador          varchar(14),
  identificacao_perfil        varchar(60)
);
