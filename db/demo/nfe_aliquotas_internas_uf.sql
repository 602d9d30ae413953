-- Demo: the internal ICMS rates and poverty funds of the states the company of Porto Alegre (RS)
-- sells to final consumers in, as each state's law gives them; the destination's share (DIFAL)
-- of such a sale reads the row in force on the invoice's date. A state not listed takes the rate
-- of its ICMS group row. The general rates first, then the beef's; none of these states sets a fund on
-- meat (SP's FECOEP, Lei 16.006/2015, and MG's FEM, Lei 19.978/2011, reach only the goods those
-- laws list).
INSERT INTO erp_ven.aliquota_interna_uf (uf, id_classificacao_fiscal, vigencia_inicial, aliquota_interna,
                                         percentual_fundo_pobreza, fundamento)
VALUES
  -- São Paulo: 18 % (Lei 6.374/1989 art. 34; RICMS/SP, Decreto 45.490/2000, art. 52, I).
  ('SP', NULL, DATE '2016-01-01', 18, 0, 'Lei 6.374/1989 art. 34; RICMS/SP art. 52, I'),
  -- Minas Gerais: 18 % (Lei 6.763/1975 art. 12, I).
  ('MG', NULL, DATE '2016-01-01', 18, 0, 'Lei 6.763/1975 art. 12, I'),
  -- Rio de Janeiro: 18 % plus the 2 points of the FECP (Lei 4.056/2002, two points since
  -- Lei Complementar 167/2015); from 20/03/2024 the rate is 20 % (Lei 10.253/2023, in force 90
  -- days after its publication of 21/12/2023) and the FECP stays at 2 points (Lei Complementar
  -- 210/2023): 22 % in all, the NF-e showing 20 % and the fund's 2 % apart.
  ('RJ', NULL, DATE '2016-01-01', 18, 2, 'Lei 2.657/1996 art. 14; FECP Lei 4.056/2002 e LC 167/2015'),
  ('RJ', NULL, DATE '2024-03-20', 20, 2, 'Lei 2.657/1996 art. 14 (Lei 10.253/2023); FECP LC 210/2023'),
  -- Santa Catarina: 17 % (Lei 10.297/1996 art. 19, I); SC has instituted no poverty fund.
  ('SC', NULL, DATE '2016-01-01', 17, 0, 'Lei 10.297/1996 art. 19, I')
ON CONFLICT DO NOTHING;

-- Fresh, chilled and frozen beef and the edible products of the slaughter: SP and MG tax their
-- internal sale by a reduced burden (Convênio ICMS 89/2005), and that burden is the destination's
-- rate of a sale to their final consumer:
--   São Paulo: 12 % to a final consumer (7 % on the other internal sales), RICMS/SP (Decreto
--     45.490/2000) Anexo II, art. 74;
--   Minas Gerais: 7 %, the base of the 18 % reduced by 61,11 % (18 x 0,3889 = 7,00), RICMS/MG
--     (Decreto 43.080/2002) Anexo IV, Parte 1, item 19.
-- Both below the 12 % of a sale from RS to them, so that such a sale owes the destination nothing.
-- The classifications: the billed beef (6201 bone-in, 6202 boneless; 62_pedidos.sql), the
-- certificate road's (9701 to 9703, notas_certificado_nfe.sql) and the pre-printed form's
-- (9851, 9852, notas_avulsas_formulario.sql); the table takes the ids without their rows, so the
-- files load in any order.
INSERT INTO erp_ven.aliquota_interna_uf (uf, id_classificacao_fiscal, vigencia_inicial, aliquota_interna,
                                         percentual_fundo_pobreza, fundamento)
SELECT r.uf, c.id, DATE '2016-01-01', r.aliquota, 0, r.fundamento
  FROM (VALUES ('SP', 12, 'RICMS/SP Anexo II art. 74 (Conv. ICMS 89/2005): carga de 12% na saida interna a consumidor final'),
               ('MG', 7, 'RICMS/MG Anexo IV, Parte 1, item 19 (Conv. ICMS 89/2005): base reduzida em 61,11%, carga de 7%'))
       AS r (uf, aliquota, fundamento)
 CROSS JOIN (VALUES (6201), (6202), (9701), (9702), (9703), (9851), (9852)) AS c (id)
ON CONFLICT DO NOTHING;
