-- Not 0: the branch is an affiliate with processes of its own, not a branch of the head company
-- (added to the table of the same name).
ALTER TABLE erp_fis.filial ADD COLUMN IF NOT EXISTS coligada integer NOT NULL DEFAULT 0;
