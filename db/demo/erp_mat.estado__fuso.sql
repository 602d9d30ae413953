-- Demo: the time zone of the states the demo companies issue from (the CT-e cancellation event
-- carries it).
INSERT INTO erp_mat.estado (uf, nome, codigo_regiao_uf, fuso_horario)
VALUES ('RS', 'Rio Grande do Sul', 'SUL', '-03:00'), ('SC', 'Santa Catarina', 'SUL', '-03:00')
ON CONFLICT (uf) DO UPDATE SET fuso_horario = EXCLUDED.fuso_horario;
