-- Texts of a customer's pre-printed form that belong to the customer, not to the program (the
-- CNPJ of the plant where the cattle were slaughtered, a tax-post code): one row per layout
-- (its export name) and setting.
CREATE TABLE erp.leiaute_parametro (
  leiaute   varchar(100) NOT NULL,
  parametro varchar(60)  NOT NULL,
  valor     varchar(200),
  PRIMARY KEY (leiaute, parametro)
);
