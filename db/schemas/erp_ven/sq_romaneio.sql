-- Keys of the load lists (erp_ven.romaneio).
CREATE SEQUENCE IF NOT EXISTS erp_ven.sq_romaneio;
