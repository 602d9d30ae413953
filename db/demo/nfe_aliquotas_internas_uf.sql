-- Demo: the internal ICMS rates and poverty funds of the states the company of Porto Alegre (RS)
-- sells to final consumers in, as each state's law gives them; the destination's share (DIFAL)
-- of such a sale reads the row in force on the invoice's date. A state not listed takes the rate
-- of its ICMS group row. The general rates first, then the beef's. SP's FECOEP (Lei 16.006/2015)
-- and MG's FEM (Lei 19.978/2011) reach only the goods those laws list, not meat; RJ's FECP rides on
-- every rate.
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

-- Fresh, chilled and frozen beef and the edible products of its slaughter (the demo's 6201 bone-in
-- and 6202 boneless, 62_pedidos.sql; the certificate road's 9701 to 9703,
-- notas_certificado_nfe.sql; the pre-printed form's 9851 and 9852, notas_avulsas_formulario.sql):
-- the destination's share of a sale to a final consumer there is worked at the burden that state
-- puts on its own internal sale of the good to such a consumer. The table takes the ids without
-- their rows, so the files load in any order.
--   São Paulo (RICMS/SP, Decreto 45.490/2000, Anexo II art. 74, I, added by Decreto 62.401/2016
--     from 01/04/2017): 11 % to a final consumer; 11,2 % from 15/01/2021 (Decreto 65.255/2020),
--     12 % from 01/04/2021 (Decreto 65.452/2020), 11 % again from 16/01/2023 (Decreto
--     67.383/2022). Before 01/04/2017 the internal sale was exempt (Anexo I art. 144, Decreto
--     54.643/2009), which a rate cannot say: no demo document is dated then.
--   Rio de Janeiro (Decreto 32.161/2002 art. 1º, cesta básica: gado and the edible products of
--     its slaughter, natural, chilled or frozen): 7 %, plus the FECP's 2 points that every rate of
--     Lei 2.657/1996 art. 14 carries (Decreto 45.607/2016 art. 1º; LC 210/2023).
--   Santa Catarina (Lei 10.297/1996 art. 19, III, "d", and its Anexo I, Seção II, item 03): 12 %.
--   Minas Gerais has no row: its reductions for beef (RICMS/MG 2023, Decreto 48.589/2023, as
--     amended by Decretos 48.911/2024 and 49.000/2025: Anexo VIII, Parte 2, art. 33) reach only
--     the internal sale of the industrialising establishment of Minas Gerais (the meat at least
--     processed there), and fresh beef was never in the basic-basket list of its Anexo IV, Parte
--     6 (RICMS/MG 2002) or Anexo II, Parte 6 (2023): a sale from RS to a consumer there bears the
--     general 18 % above.
-- São Paulo's, Rio de Janeiro's and Santa Catarina's burdens are not above the 12 % of a sale from
-- RS to them, so such a sale owes the destination no share (Rio de Janeiro still its fund).
INSERT INTO erp_ven.aliquota_interna_uf (uf, id_classificacao_fiscal, vigencia_inicial, aliquota_interna,
                                         percentual_fundo_pobreza, fundamento)
SELECT r.uf, c.id, r.vigencia, r.aliquota, r.fundo, r.fundamento
  FROM (VALUES ('SP', DATE '2017-04-01', 11, 0, 'RICMS/SP Anexo II art. 74, I (Decreto 62.401/2016): carga de 11% a consumidor final'),
               ('SP', DATE '2021-01-15', 11.2, 0, 'RICMS/SP Anexo II art. 74, I (Decreto 65.255/2020): carga de 11,2% a consumidor final'),
               ('SP', DATE '2021-04-01', 12, 0, 'RICMS/SP Anexo II art. 74, I (Decreto 65.452/2020): carga de 12% a consumidor final'),
               ('SP', DATE '2023-01-16', 11, 0, 'RICMS/SP Anexo II art. 74, I (Decreto 67.383/2022): carga de 11% a consumidor final'),
               ('RJ', DATE '2016-01-01', 7, 2, 'Decreto RJ 32.161/2002 art. 1º (cesta básica, carga de 7%); FECP Decreto 45.607/2016 art. 1º'),
               ('SC', DATE '2016-01-01', 12, 0, 'Lei SC 10.297/1996 art. 19, III, d, e Anexo I, Seção II, item 03'))
       AS r (uf, vigencia, aliquota, fundo, fundamento)
 CROSS JOIN (VALUES (6201), (6202), (9701), (9702), (9703), (9851), (9852)) AS c (id)
ON CONFLICT DO NOTHING;
