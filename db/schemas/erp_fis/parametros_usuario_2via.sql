-- Database users allowed to reprint freight letters for real (every other reprint is a draft).
CREATE TABLE erp_fis.parametros_usuario_2via (
  usuario varchar(30) PRIMARY KEY
);
