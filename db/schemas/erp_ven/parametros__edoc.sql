-- Sales parameters the NF-e text reads (added to the table of the same name).
ALTER TABLE erp_ven.parametros
  ADD COLUMN IF NOT EXISTS nao_enviar_transp_op_intermun integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipo_pessoa                   varchar(1) DEFAULT 'J';
