-- Kinds of component of a freight payment of the MDF-e (tpComp); '99' is the free one.
CREATE OR REPLACE VIEW erp_fis.v_tipo_componente_frete (codigo, descricao) AS
VALUES ('01'::varchar(2), 'Vale Pedágio'::varchar(60)), ('02', 'Impostos, taxas e contribuições'),
       ('03', 'Despesas (bancárias, meios de pagamento, outras)'), ('99', 'Outros');
