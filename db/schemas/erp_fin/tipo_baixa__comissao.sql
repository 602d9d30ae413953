-- 2: settling a receivable title with this type moves its agents' commission to the titles a
-- conversion creates from it.
ALTER TABLE erp_fin.tipo_baixa ADD COLUMN IF NOT EXISTS gerar_estorno_comissao integer;
