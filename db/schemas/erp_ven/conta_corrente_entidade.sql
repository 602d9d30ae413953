-- Current-account entries of an entity; DOCUMENTO is the number of the invoice that made them.
-- Purchase commission ('CG') and purchase freight ('FG') closings of an entity (TIPO) are rows too:
-- of a commission species, created at DATA_CRIACAO, calculated (ID_HISTORICO_COMISSAO_ENTIDADE) or
-- entered by hand (ORIGEM 'E'), and paid by the title of SEQUENCIAL_TITULO_PAGAR or by the incoming
-- invoice that names the row (erp_mat.nota_entrada.id_conta_corrente_entidade).
CREATE TABLE erp_ven.conta_corrente_entidade (
  sequencial_conta_corrente_entidade bigint PRIMARY KEY,
  id_entidade           bigint,
  sequencial_nota_saida bigint,
  documento             varchar(20),
  valor                 numeric,
  tipo                  varchar(2),
  sequencial_especie_comissao integer,       -- erp_fin.especie_comissao
  sequencial_titulo_pagar bigint,
  data_criacao          timestamp(0),
  id_historico_comissao_entidade bigint,
  origem                varchar(1)
);
CREATE INDEX conta_corrente_entidade_nota ON erp_ven.conta_corrente_entidade (sequencial_nota_saida);
CREATE INDEX conta_corrente_entidade_tipo ON erp_ven.conta_corrente_entidade (id_entidade, tipo);
