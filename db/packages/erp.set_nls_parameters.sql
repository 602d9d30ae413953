-- Stand-in of ERP.SET_NLS_PARAMETERS: the session's national-language settings. Dates are
-- read and written day first ("dd/mm/yyyy" in Oracle-style conversions).
CREATE FUNCTION erp.set_nls_parameters() RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
  PERFORM set_config('datestyle', 'ISO, DMY', false);
  PERFORM set_config('orafce.nls_date_format', 'DD/MM/YYYY', false);
END $$;
