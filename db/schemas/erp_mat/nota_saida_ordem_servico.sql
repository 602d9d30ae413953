-- Service orders and containers carried by a stand-alone invoice.
CREATE SEQUENCE erp_mat.sq_nota_saida_ordem_servico;
CREATE TABLE erp_mat.nota_saida_ordem_servico (
  id_nota_saida_ordem_servico bigint PRIMARY KEY,
  sequencial_nota_saida       bigint NOT NULL,
  numero_os                   varchar(30),
  numero_container            varchar(30),
  tipo_container              varchar(10)
);
CREATE INDEX nota_saida_ordem_servico_nota ON erp_mat.nota_saida_ordem_servico (sequencial_nota_saida);
