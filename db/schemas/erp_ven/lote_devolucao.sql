-- Return batches of the goods of occurrence reports; finished when the incoming invoice that brought
-- them back is closed or reopened. The occurrence report's incoming invoice and whether it goes
-- through physical reception.
CREATE TABLE erp_ven.lote_devolucao (
  id_lote_devolucao         bigint PRIMARY KEY,
  id_boletim_ocorrencia_dev bigint NOT NULL,
  data_fim_processo         timestamp(0),
  usuario_fim_processo      varchar(30)
);
ALTER TABLE erp_ven.boletim_ocorrencia_dev
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada bigint,
  ADD COLUMN IF NOT EXISTS gera_recepcao_fisica    integer NOT NULL DEFAULT 1;
