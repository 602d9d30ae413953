-- Towns read by their code (a postal code's town, a client's).
CREATE INDEX IF NOT EXISTS cidade_codigo ON erp_fin.cidade (codigo);
