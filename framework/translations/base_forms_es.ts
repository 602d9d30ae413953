<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>TF_Single_Form</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Cerra la pantalla</source>
        <translation>Cerra la pantalla</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form</name>
    <message>
        <source>&amp;Legenda</source>
        <translation>&amp;Leyenda</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibe gráfico</source>
        <translation>Muestra gráfico</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibe detalhes</source>
        <translation>Muestra detalles</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprime os dados</source>
        <translation>Imprime los datos</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Mostrar detalles del ítem seleccionado</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Mostrar el gráfico de la consulta</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid2</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Desea gravar el registro?</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid</name>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA!&#xd;Usuário sem permissão para incluir registros nesta tela.</source>
        <translation>¡OPERACIÓN NO PERMITIDA!&#xd;Usuario sin permiso para incluir registros en esta pantalla.</translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA!&#xd;Usuário sem permissão para alterar registros nesta tela.</source>
        <translation>¡OPERACIÓN NO PERMITIDA!&#xd;Usuario sin permiso para modificar registros en esta pantalla.</translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA!&#xd;Usuário sem permissão para excluir registros nesta tela.</source>
        <translation>¡OPERACIÓN NO PERMITIDA!&#xd;Usuario sin permiso para borrar registros en esta pantalla.</translation>
    </message>
</context>
<context>
    <name>TCF_DetailGrid7</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edita</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>En&amp;contra</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listado</translation>
    </message>
</context>
<context>
    <name>MessageDlg</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Si</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Informacíon</translation>
    </message>
    <message>
        <source>Advertência</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Conversao</name>
    <message>
        <source>&apos;%1&apos; não é um número válido</source>
        <translation>&apos;%1&apos; no es un número válido</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido</source>
        <translation>&apos;%1&apos; no es un número entero válido</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data e hora válida</source>
        <translation>&apos;%1&apos; no es una fecha y hora válida</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; no es una fecha válida</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma hora válida</source>
        <translation>&apos;%1&apos; no es una hora válida</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor lógico válido</source>
        <translation>&apos;%1&apos; no es un valor lógico válido</translation>
    </message>
    <message>
        <source>O valor %1 é grande demais para o campo &quot;%2&quot;: no máximo %3 algarismos antes da vírgula.</source>
        <translation>El valor %1 es demasiado grande para el campo &quot;%2&quot;: como máximo %3 dígitos antes de la coma.</translation>
    </message>
</context>
<context>
    <name>ErroBanco</name>
    <message>
        <source>Erro do banco de dados ao %1.</source>
        <translation>Error de la base de datos al %1.</translation>
    </message>
    <message>
        <source>Erro do banco de dados.</source>
        <translation>Error de la base de datos.</translation>
    </message>
    <message>
        <source>Falha na conexão com o banco de dados ao %1.</source>
        <translation>Fallo en la conexión con la base de datos al %1.</translation>
    </message>
    <message>
        <source>Falha na conexão com o banco de dados.</source>
        <translation>Fallo en la conexión con la base de datos.</translation>
    </message>
    <message>
        <source>Detalhe: %1</source>
        <translation>Detalle: %1</translation>
    </message>
    <message>
        <source>abrir a conexão</source>
        <translation>abrir la conexión</translation>
    </message>
    <message>
        <source>iniciar a transação</source>
        <translation>iniciar la transacción</translation>
    </message>
    <message>
        <source>confirmar a transação</source>
        <translation>confirmar la transacción</translation>
    </message>
    <message>
        <source>desfazer a transação</source>
        <translation>deshacer la transacción</translation>
    </message>
    <message>
        <source>marcar um ponto de retorno da transação</source>
        <translation>marcar un punto de retorno de la transacción</translation>
    </message>
    <message>
        <source>preparar o comando SQL</source>
        <translation>preparar el comando SQL</translation>
    </message>
    <message>
        <source>executar o comando SQL</source>
        <translation>ejecutar el comando SQL</translation>
    </message>
    <message>
        <source>executar o comando SQL e confirmar a transação</source>
        <translation>ejecutar el comando SQL y confirmar la transacción</translation>
    </message>
</context>
</TS>
