-- What earlier XML imports taught, per entry category: the company's CFOP and tax situations for the
-- supplier's (DE → PARA). The next import of the same category proposes them.
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_depara_natureza_operacao;
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_depara_situacao_tributaria;
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_depara_st_ipi;
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_depara_st_pis_cofins;
CREATE TABLE IF NOT EXISTS erp_mat.depara_natureza_operacao (
  id_depara_natureza_operacao   bigint PRIMARY KEY DEFAULT nextval('erp_mat.sq_depara_natureza_operacao'),
  sequencial_categoria_entrada  integer NOT NULL,
  codigo_natureza_operacao_de   varchar(10) NOT NULL,
  codigo_natureza_operacao_para varchar(10),
  UNIQUE (sequencial_categoria_entrada, codigo_natureza_operacao_de)
);
CREATE TABLE IF NOT EXISTS erp_mat.depara_situacao_tributaria (
  id_depara_situacao_tributaria bigint PRIMARY KEY DEFAULT nextval('erp_mat.sq_depara_situacao_tributaria'),
  sequencial_categoria_entrada  integer NOT NULL,
  codigo_st_de                  varchar(4) NOT NULL,
  codigo_st_para                varchar(4),
  UNIQUE (sequencial_categoria_entrada, codigo_st_de)
);
CREATE TABLE IF NOT EXISTS erp_mat.depara_situacao_tributaria_ipi (
  id_depara_situacao_tributaria_ipi bigint PRIMARY KEY DEFAULT nextval('erp_mat.sq_depara_st_ipi'),
  sequencial_categoria_entrada      integer NOT NULL,
  codigo_situacao_ipi_de            varchar(3) NOT NULL,
  codigo_situacao_ipi_para          varchar(3),
  UNIQUE (sequencial_categoria_entrada, codigo_situacao_ipi_de)
);
CREATE TABLE IF NOT EXISTS erp_mat.depara_st_pis_cofins (
  id_depara_st_pis_cofins       bigint PRIMARY KEY DEFAULT nextval('erp_mat.sq_depara_st_pis_cofins'),
  sequencial_categoria_entrada  integer NOT NULL,
  codigo_st_pis_cofins_de       varchar(2) NOT NULL,
  codigo_st_pis_cofins_para     varchar(2),
  UNIQUE (sequencial_categoria_entrada, codigo_st_pis_cofins_de)
);
