-- The freight modalities of the NF-e (modFrete): 0 sender, 1 receiver, 2 third party, 3 own
-- transport of the sender, 4 own transport of the receiver, 9 no freight.
CREATE TABLE erp_fis.modalidade_frete_nfe (
  codigo_modalidade_frete integer PRIMARY KEY,
  descricao               varchar(100) NOT NULL
);
