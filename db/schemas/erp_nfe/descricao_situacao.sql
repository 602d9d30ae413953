-- Texts of the situations of an electronic fiscal document (erp_nfe.nota_fiscal.situacao).
CREATE TABLE erp_nfe.descricao_situacao (
  situacao  varchar(1) PRIMARY KEY,
  descricao varchar(200)
);
INSERT INTO erp_nfe.descricao_situacao (situacao, descricao) VALUES
  ('D', 'Digitação'), ('P', 'Processamento'), ('A', 'Autorizada'), ('G', 'Denegada'), ('C', 'Cancelada'),
  ('R', 'Rejeitada');
