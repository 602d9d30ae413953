-- Kinds of occurrence of a payable title.
CREATE TABLE erp_fin.ocorrencia_pagar (
  id_ocorrencia_pagar integer PRIMARY KEY,
  descricao           varchar(60),
  complemento         integer,       -- 1: the occurrence takes a complement
  tipo_complemento    varchar(1),    -- D date, C pre-filled by campo_modificacao, V none, N number, U text
  campo_modificacao   varchar(1),    -- U title number, R bank number, G none, A rebate
  tipo_modificacao    varchar(1),
  atualiza_titulo     integer,       -- 1: the occurrence changes title data
  usuarios_permitidos varchar(500)   -- upper-case user names separated by ";"; empty: everyone
);
