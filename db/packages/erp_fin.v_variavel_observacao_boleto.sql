-- Stand-in of the view of the variables a boleto observation may hold, each replaced when the
-- boleto is printed.
CREATE VIEW erp_fin.v_variavel_observacao_boleto (campo, significado) AS
VALUES ('<percentual mora diaria>', 'Percentual de mora diária do título'),
       ('<valor mora diaria>', 'Valor da mora diária do título'),
       ('<percentual desconto>', 'Percentual de desconto'),
       ('<valor desconto>', 'Valor do desconto'),
       ('<data desconto>', 'Data limite do desconto'),
       ('<data protesto>', 'Data do protesto'),
       ('<valor abatimento>', 'Valor do abatimento'),
       ('<dias protesto>', 'Dias para protesto');
GRANT SELECT ON erp_fin.v_variavel_observacao_boleto TO erp_user;
