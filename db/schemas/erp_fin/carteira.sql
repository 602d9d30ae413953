-- Carteiras (collection portfolios).
CREATE SEQUENCE erp_fin.sq_carteira;
CREATE TABLE erp_fin.carteira (
  codigo_carteira    integer PRIMARY KEY,
  tipo_cobranca      integer,
  imprime_boleto     integer,
  descricao          varchar(100),
  carteira_impressao varchar(10),
  carteira_remessa   varchar(10),
  dias_protesto      integer,
  instrucao_1        varchar(10),
  instrucao_2        varchar(10),
  dias_devolucao     integer,
  variacao           varchar(10),
  especie_boleto     varchar(10),
  prefixo_boleto     varchar(20)
);
