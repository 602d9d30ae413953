-- Price-release bands: the discount a user may grant himself. TIPO_FAIXA 'V' bounds the discount
-- as a value (money), any other type as a percentage.
CREATE TABLE erp_ven.faixa_liberacao_preco (
  id_faixa_liberacao_preco integer PRIMARY KEY,
  percentual_minimo        numeric NOT NULL,
  percentual_maximo        numeric NOT NULL,
  tipo_faixa               varchar(1)
);
