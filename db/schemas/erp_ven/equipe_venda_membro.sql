-- Agents that are members of a sales team.
CREATE TABLE erp_ven.equipe_venda_membro (
  codigo_equipe_venda  integer NOT NULL,
  codigo_representante integer NOT NULL,
  PRIMARY KEY (codigo_equipe_venda, codigo_representante)
);
