-- Service components a CT-e's freight is made of (freight weight, toll, GRIS, ...), each named by
-- the material (service) it is billed as.
CREATE TABLE erp_fis.cte_componente_transporte (
  id_cte_componente_transporte bigint PRIMARY KEY,
  codigo_material              integer NOT NULL,   -- erp_mat.material
  descricao                    varchar(100)
);
