-- Collection instructions a client's titles carry, with their complement (the text or value the
-- instruction takes); the boleto data row of the web API reads the client's complement.
CREATE SEQUENCE erp_fin.sq_instrucao_cliente;
CREATE TABLE erp_fin.instrucao_cliente (
  sequencial_instrucao_cliente bigint PRIMARY KEY DEFAULT nextval('erp_fin.sq_instrucao_cliente'),
  codigo_cliente               integer NOT NULL,
  codigo_instrucao_cobranca    integer,
  complemento                  varchar(100)
);
CREATE INDEX instrucao_cliente_cliente ON erp_fin.instrucao_cliente (codigo_cliente);
