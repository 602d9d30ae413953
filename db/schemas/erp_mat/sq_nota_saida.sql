-- Keys of the outgoing invoices.
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_nota_saida;
