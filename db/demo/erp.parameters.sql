INSERT INTO erp.parameters (name) VALUES ('Demonstração');
