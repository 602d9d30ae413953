-- Settlement types refused for a collection species.
CREATE TABLE erp_fin.tipo_baixa_especie_cobranca (
  codigo_tipo_baixa   integer NOT NULL,
  id_especie_cobranca integer NOT NULL,
  PRIMARY KEY (codigo_tipo_baixa, id_especie_cobranca)
);
