-- The release bands of each user.
CREATE TABLE erp_ven.faixa_liberacao_preco_user (
  id_faixa_liberacao_preco integer NOT NULL,
  usuario                  varchar(30) NOT NULL,
  PRIMARY KEY (id_faixa_liberacao_preco, usuario)
);
