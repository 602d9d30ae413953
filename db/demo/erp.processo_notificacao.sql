-- Demo notification processes (e-mails queued by the title and boleto screens) with their
-- default senders, and a message template of the collection process.
INSERT INTO erp.processo_notificacao (id_processo_notificacao, descricao, remetente_default)
VALUES (1, 'Cobrança', 'cobranca@frigodemo.com.br'),
       (2, 'Compras', 'compras@frigodemo.com.br')
ON CONFLICT DO NOTHING;
INSERT INTO erp.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem)
VALUES (1, 1, 'Boleto do título <NUMERO_TITULO>',
        'Prezado cliente, segue o boleto do título <NUMERO_TITULO>. Anexos: <LISTA_ANEXO>')
ON CONFLICT DO NOTHING;
