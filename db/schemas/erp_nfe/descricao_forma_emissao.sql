-- Texts of the emission forms of an electronic fiscal document (erp_nfe.nota_fiscal.forma_emissao).
CREATE TABLE erp_nfe.descricao_forma_emissao (
  forma_emissao integer PRIMARY KEY,
  descricao     varchar(200)
);
INSERT INTO erp_nfe.descricao_forma_emissao (forma_emissao, descricao) VALUES
  (1, 'Normal'), (2, 'Contingência FS'), (3, 'Contingência SCAN'), (4, 'Contingência DPEC'), (5, 'Contingência FS-DA');
