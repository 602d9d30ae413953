-- Technical-responsibility notes (ART) of an agronomist; prescriptions are issued under an open one.
CREATE TABLE erp_agr.agronomo_art (
  id_agronomo_art bigint PRIMARY KEY,
  id_agronomo     bigint NOT NULL,
  numero_art      numeric NOT NULL,
  encerrado       integer NOT NULL DEFAULT 0   -- 1: closed
);
CREATE INDEX agronomo_art_agronomo ON erp_agr.agronomo_art (id_agronomo);
