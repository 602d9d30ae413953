-- The company's order report model, added to the table of the same name: "B" prints every order
-- of the company on the "B" model (one order a page); empty: the layout chosen on screen.
ALTER TABLE erp_ven.parametros
  ADD COLUMN IF NOT EXISTS modelo_impressao_pedido varchar(1);
