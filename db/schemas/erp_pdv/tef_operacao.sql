-- TEF card operations of a coupon receipt: 'CRT' a sale, 'CNC' its cancellation.
CREATE TABLE erp_pdv.tef_operacao (
  id_tef_operacao      bigint PRIMARY KEY,
  id_cupom_recebimento bigint NOT NULL,
  tipo_operacao        varchar(3) NOT NULL,
  data_operacao        timestamp(0)
);
