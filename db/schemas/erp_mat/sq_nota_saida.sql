-- Keys of the outgoing invoices.
CREATE SEQUENCE erp_mat.sq_nota_saida;
