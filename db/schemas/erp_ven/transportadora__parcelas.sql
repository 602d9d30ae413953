-- Instalment rules of a carrier's freight invoices: each rule gives the share (percentage) and
-- the days after the entry date of one instalment; CRITERIO_APROVACAO_PARCELAS 'S' approves the
-- first instalment of a rule of several at once.
ALTER TABLE erp_ven.transportadora ADD COLUMN IF NOT EXISTS id_transp_parametros_regras integer;
ALTER TABLE erp_ven.transportadora ADD COLUMN IF NOT EXISTS criterio_aprovacao_parcelas varchar(1);
CREATE TABLE erp_ven.transp_parametros_parcelas (
  id_transp_parametros_regras integer NOT NULL,
  numero                      integer NOT NULL,
  percentual                  numeric(7,4) NOT NULL,
  dias_vencimento             integer NOT NULL,
  PRIMARY KEY (id_transp_parametros_regras, numero)
);
