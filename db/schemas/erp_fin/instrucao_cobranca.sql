-- Collection instruction types.
CREATE TABLE erp_fin.instrucao_cobranca (
  codigo_instrucao_cobranca integer PRIMARY KEY,
  descricao                 varchar(60),
  complemento               integer,       -- 1: takes a complement
  tipo_complemento          varchar(1),    -- D date, C free text, V no value, N number
  visivel_titulo_receber    integer,       -- 1: usable on receivable titles
  necessita_aprovacao       integer,
  campo_modificacao         varchar(1),    -- T discount, L local company, I collection species, V value
  atualiza_titulo           integer,        -- 1: the instruction changes the title
  gera_remessa              integer DEFAULT 0,
  ocorrencia_plugboleto     varchar(10)    -- movement code of the boleto web API's return reading
);
