-- Electronic-document parameters per company: the connection to the electronic-document service.
-- edoc_usuario and edoc_senha are the service's credentials: never shown or logged.
CREATE TABLE erp_nfe.parametros (
  codigo_empresa integer PRIMARY KEY,
  edoc_host      varchar(200),   -- host name, or an address beginning with "http"/"https"
  edoc_porta     integer,
  edoc_grupo     varchar(100),
  edoc_usuario   varchar(100),
  edoc_senha     varchar(200),
  identificacao_ambiente_nfe integer   -- 1 production, 2 homologation
);
