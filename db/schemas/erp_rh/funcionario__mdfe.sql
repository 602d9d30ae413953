-- The employee's function (erp.config_erp.codigo_funcao_motorista marks the drivers) and CPF.
ALTER TABLE erp_rh.funcionario
  ADD COLUMN IF NOT EXISTS codigo_funcao integer,
  ADD COLUMN IF NOT EXISTS cpf           varchar(11);
