-- Reasons of returned sales. QUEBRA_PESO 1: a weight loss; CONFIRMAR_MOTIVO 1: confirmed at the
-- physical reception of the goods; the behaviour columns below ATIVO are kept by the database's
-- return routines.
CREATE SEQUENCE erp_ven.sq_motivo_devolucao_venda;
CREATE TABLE erp_ven.motivo_devolucao_venda (
  codigo_motivo_devolucao_venda integer PRIMARY KEY,
  descricao                     varchar(100),
  quebra_peso                   integer NOT NULL DEFAULT 0,
  confirmar_motivo              integer NOT NULL DEFAULT 1,
  id_setor_ocorrencia_devolucao integer,
  ativo                         integer NOT NULL DEFAULT 1,
  gera_entrada_estoque          integer,
  efetua_abatimento_titulo      integer,
  codigo_baixa_devolucao        integer,
  deduzir_cota_venda            integer,
  gera_debito_comissao_agente   integer,
  instrucao_cobranca_com_envio  integer,
  instrucao_cobranca_sem_envio  integer
);
