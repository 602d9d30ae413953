-- Boleto bar-code layouts of a bank: how a bar code or typed line splits into fields.
CREATE SEQUENCE erp_fin.sq_tipo_codbar;
CREATE TABLE erp_fin.tipo_codbar (
  id_tipo_codbar      integer PRIMARY KEY,
  codigo_banco        integer NOT NULL,
  descricao           varchar(60),
  codigo_barra_padrao integer           -- 1: the bank's default layout (one per bank)
);
CREATE INDEX tipo_codbar_banco ON erp_fin.tipo_codbar (codigo_banco);
