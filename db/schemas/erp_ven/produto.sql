-- Products sold: the columns the card checkout reads.
CREATE TABLE erp_ven.produto (
  codigo_produto        bigint PRIMARY KEY,
  descricao             varchar(100),
  peso_liquido          numeric(15,3),
  tipo_unidade_medida   varchar(1),      -- 'U': sold by the unit
  codigo_unidade_medida varchar(6),
  codigo_unidade_peso   varchar(6),
  codigo_material       bigint           -- the product's material (erp_mat.material)
);
