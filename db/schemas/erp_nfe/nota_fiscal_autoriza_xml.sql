-- Parties allowed to download the XML of an invoice (CNPJ of 14 digits or a CPF).
CREATE TABLE erp_nfe.nota_fiscal_autoriza_xml (
  id_nota_fiscal bigint NOT NULL,
  documento      varchar(14) NOT NULL
);
