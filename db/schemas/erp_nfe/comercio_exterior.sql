-- Foreign trade of an export invoice: the state and the place where the goods leave the country.
CREATE TABLE erp_nfe.comercio_exterior (
  id_nota_fiscal  bigint PRIMARY KEY,
  uf_embarque     varchar(2),
  local_embarque  varchar(60)
);
