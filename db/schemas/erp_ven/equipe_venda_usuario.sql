-- Users (database user names, upper case) that work with a sales team.
CREATE TABLE erp_ven.equipe_venda_usuario (
  codigo_equipe_venda integer NOT NULL,
  username            varchar(30) NOT NULL,
  visualiza_pedido_equipe integer NOT NULL DEFAULT 0,  -- 1: sees the team's orders, 0: only his own
  PRIMARY KEY (codigo_equipe_venda, username)
);
