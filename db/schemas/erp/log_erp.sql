-- Audit rows of sensitive actions.
CREATE TABLE erp.log_erp (
  usuario    varchar(30) NOT NULL,              -- database user, upper case
  data       timestamp(0) NOT NULL,             -- server date and time
  form       varchar(100),                      -- screen name
  action     varchar(30),                       -- "insert", "update", "delete", ...
  observacao varchar(4000)                      -- audit text
);
CREATE INDEX log_erp_data ON erp.log_erp (data);
