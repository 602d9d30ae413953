-- Keys of incoming invoices, their items and taxation lines, and the invoices' passwords.
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_nota_entrada START 1000000;
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_senha_nota;
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_item_entrada START 1000000;
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_tributacao_entrada START 1000000;
