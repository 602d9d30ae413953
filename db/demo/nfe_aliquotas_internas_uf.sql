-- Demo: the internal ICMS rates and poverty funds of the states the company of Porto Alegre (RS)
-- sells to final consumers in, as each state's law gives them; the destination's share (DIFAL)
-- of such a sale reads the row in force on the invoice's date. A state not listed takes the rate
-- of its ICMS group row. The rates are the general ones: none of these states sets a fund on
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
