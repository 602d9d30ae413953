-- Stand-in of ERP_VEN.PKG_ENTIDADE: contact data of an entity.

-- The entity's phone (its "fone"); null for an unknown entity.
CREATE FUNCTION erp_ven.pkg_entidade__telefone_entidade(p_id_entidade bigint) RETURNS text
  LANGUAGE sql STABLE
AS $$ SELECT fone FROM erp_ven.entidade WHERE id_entidade = p_id_entidade $$;
