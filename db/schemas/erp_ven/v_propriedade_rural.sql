-- Rural properties of the business partners as the sales screens list them.
CREATE VIEW erp_ven.v_propriedade_rural AS
  SELECT p.id_propriedade AS id_propriedade_rural, p.id_entidade, p.inscricao_produtor AS inscricao,
         p.descricao AS nome, trim(concat_ws(' ', p.endereco, p.numero)) AS endereco
    FROM erp_pec.propriedade_rural p;
