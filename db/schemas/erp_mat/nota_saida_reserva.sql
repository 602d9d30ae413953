-- Numbers of the pre-printed forms drawn from the company's sequence (nota_saida_sequencia) for a
-- print job that has not ended yet, and numbers given back by a job that printed nothing. A drawn
-- number belongs to the session of its job (pid and the session's start, so a session that is
-- gone no longer holds it); a number given back has neither and is the next one drawn. A job that
-- reached the printer moves the sequence up to its numbers and removes their rows.
CREATE TABLE erp_mat.nota_saida_reserva (
  codigo_empresa integer NOT NULL,
  sequencia_nota integer NOT NULL,
  documento      varchar(40),   -- what the number was drawn for ('NS 1234', 'DV 56'); NULL once given back
  pid            integer,
  inicio_sessao  timestamptz,
  PRIMARY KEY (codigo_empresa, sequencia_nota)
);
CREATE INDEX nota_saida_reserva_documento ON erp_mat.nota_saida_reserva (documento);
