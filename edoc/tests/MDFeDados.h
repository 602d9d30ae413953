/*
 * Supplies the SQL text that fills one manifest with everything it refers to, and two access keys
 * to compare results with. Dados() returns the text without running it, so a test has to execute
 * it before reading any of these rows. The rows are tied together by fixed ids: company 71,
 * manifest 7100, NF-e 71001, insurance 1 and payment 1. Rows that others refer to are therefore
 * inserted before those that name them. The manifest's own key is not typed in the script: an
 * update has the database compute it from the stored row.
 */
#pragma once
// One road MDF-e (id 7100) of company 71 for the MDF-e tests: loaded in Chapecó (SC), through
// PR, unloading two NF-e in São Paulo and a CT-e of another carrier in Curitiba; a traction
// vehicle of another owner and one trailer, one driver, a toll voucher, an insurance with one
// endorsement (and one blank), a freight payment on term with a PIX key, two components and
// three instalments. Technical notes 2021.001 and 2021.002 are in force, 2022.001 is not.
#include <QString>

namespace mdfe_teste {

// The manifest's key, piece by piece: 42 (SC), 2603 (March 2026), the issuer's CNPJ
// 11222333000181, model 58, series 001, number 000000015, emission type 1, code 00007100 and check
// digit 6. The modulo-11 sum is 390, which leaves 5, and 11 - 5 = 6. Changing the number, series,
// date or id in the script changes this key too.
inline const QString kChave = QStringLiteral("42260311222333000181580010000000151000071006");
// Key of NF-e 71001: model 55, series 001, number 000000701, code 00007001. Its modulo-11 sum is
// 386, which leaves 1, and a remainder of 0 or 1 gives check digit 0. The script repeats the
// literal in the nota_fiscal row, so both have to change together.
inline const QString kChaveNFe = QStringLiteral("42260311222333000181550010000007011000070010");

// The ids are fixed and the inserts have no conflict clause, so running the text twice over the
// same database would either duplicate rows or fail on a repeated key.
inline QString Dados()
{
    // Several rows are there for their edge cases. Document 1 points at the NF-e by id and has no
    // key of its own, while document 3 has a key and no id. The trailer carries owner data
    // although outro_proprietario is 0. Component type 77 is described as unknown. The instalments
    // are stored out of date order (20, 10, 30 April), and their 3 x 1000 add up to the contract's
    // 3000.
    return QStringLiteral(R"SQL(
INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, inscricao_estadual, endereco, numero, bairro,
                             cidade, cep, uf, fone, mail_faturamento_saida, codigo_municipio_ibge)
VALUES (71, 'Frigorifico Sul Ltda', 'Frigo Sul', '11222333000181', '254.123.457', 'Rua A', '10', 'Centro', 'Chapecó',
        '89800-000', 'SC', '(49) 3322-1100', 'fiscal@frigosul.example', '4204202');
INSERT INTO erp_nfe.parametros (codigo_empresa, versao_procedimento, resp_tecnico_cnpj, resp_tecnico_contato,
                                resp_tecnico_email, resp_tecnico_fone, envia_hash_resp_tecnico, id_csrt_resp_tecnico)
VALUES (71, 'ERP 1.0', '99888777000100', 'Suporte', 'suporte@erp.example', '4933220000', 0, '01');
INSERT INTO erp_fin.cidade (id_cidade, descricao, uf, codigo_municipio_ibge) VALUES
  (9101, 'CHAPECO', 'SC', 4204202), (9102, 'SAO PAULO', 'SP', 3550308), (9103, 'CURITIBA', 'PR', 4106902);
INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao) VALUES (7101, '0202.30.00', 'Carne');
INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, codigo_empresa, numero_documento, serie, chave_acesso)
VALUES (71001, 'A', 1, 71, 701, '1', '42260311222333000181550010000007011000070010');
INSERT INTO erp_fis.mdfe (id_mdfe, codigo_empresa, situacao_mdfe, numero_mdfe, serie, data_emissao, uf_inicio, uf_fim,
                          valor_carga, peso_bruto, tipo_carga, produto_predominante, id_classificacao_fiscal, rntrc,
                          informacao_complementar)
VALUES (7100, 71, 'D', 15, '1', '2026-03-10 07:30', 'SC', 'SP', 25430.50, 1500, 5, 'CARNE BOVINA CONGELADA', 7101,
        '1234567', 'Carga refrigerada');
UPDATE erp_fis.mdfe SET chave_acesso = erp_fis.pkg_mdfe__chave_acesso(id_mdfe) WHERE id_mdfe = 7100;
INSERT INTO erp_fis.mdfe_local_carregamento (id_mdfe_local_carregamento, id_mdfe, id_cidade, cep) VALUES
  (1, 7100, 9101, '89800-000'), (2, 7100, 9101, '89801-000');
INSERT INTO erp_fis.mdfe_uf_percurso (id_mdfe_uf_percurso, id_mdfe, uf) VALUES (1, 7100, 'PR');
INSERT INTO erp_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, municipio_descarregamento_id,
                                    cep_descarregamento, id_nota_fiscal, chave_acesso) VALUES
  (1, 7100, 3, 9102, '01310-100', 71001, NULL),
  (2, 7100, 1, 9103, '80010-000', NULL, '41260355444333000100570010000004561000045676'),
  (3, 7100, 3, 9102, '01001-000', NULL, '35260399888777000282550010000012341000012342');
INSERT INTO erp_fis.mdfe_lacre (id_mdfe_lacre, id_mdfe, numero_lacre) VALUES (1, 7100, 'LAC-001');
INSERT INTO erp_fis.mdfe_veiculo (id_mdfe_veiculo, id_mdfe, ordem, codigo, placa, tara, capacidade_kg, capacidade_m3,
                                  tipo_rodado, tipo_carroceria, uf, outro_proprietario, proprietario_tipo,
                                  proprietario_cpf_cnpj, proprietario_rntrc, proprietario_nome, proprietario_ie,
                                  proprietario_uf) VALUES
  (1, 7100, 1, 'V1', 'ABC1D23', 8000, 22000, 60, '03', '02', 'SC', 1, 'J', '55444333000100', '7654321',
   'Transportes Irmaos', '254000111', 'SC'),
  (2, 7100, 2, 'R1', 'XYZ9A87', 6000, 25000, 70, NULL, '02', 'SC', 0, 'J', '99999999000191', '1', 'Outro', '1', 'SC');
INSERT INTO erp_fis.mdfe_motorista (id_mdfe_motorista, id_mdfe, nome, cpf) VALUES (-1, 7100, 'JOAO DA SILVA', '12345678909');
INSERT INTO erp_fis.mdfe_vale_pedagio (id_mdfe_vale_pedagio, id_mdfe, fornecedor_cnpj, responsavel_cnpj, num_comprovante,
                                       valor, tipo, combinacao_veicular)
VALUES (1, 7100, '10111222000135', '11222333000181', '998877', 123.4, '01', '7');
INSERT INTO erp_fis.mdfe_contratante (id_mdfe_contratante, id_mdfe, cnpj, nome, numero_contrato, valor_contrato)
VALUES (1, 7100, '66777888000262', 'Atacado Centro', 'CT-9', 9000);
INSERT INTO erp_fis.mdfe_seguro (id_mdfe_seguro, id_mdfe, responsavel, responsavel_cnpj, seguradora_nome, seguradora_cnpj,
                                 numero_apolice)
VALUES (1, 7100, 4, '11222333000181', 'SEGURADORA BOA', '33444555000262', 'AP-100');
INSERT INTO erp_fis.mdfe_seguro_averbacao (id_mdfe_seguro_averbacao, id_mdfe_seguro, numero_averbacao) VALUES
  (1, 1, '0001234'), (2, 1, '  ');
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj) VALUES (7101, 'Frigorifico Sul Ltda', '11222333000181');
INSERT INTO erp_fis.mdfe_pagamento_frete (id_mdfe_pagamento_frete, id_mdfe, id_responsavel_pagamento, tipo_pagamento,
                                          valor_contrato, chave_pix, codigo_banco, agencia, digito_agencia,
                                          valor_adiantamento)
VALUES (1, 7100, 7101, 1, 3000, 'pix@frigosul.example', 1, '1234', '5', 500);
INSERT INTO erp_fis.mdfe_componentes_pag_frete (id_mdfe_componentes_pag_frete, id_mdfe_pagamento_frete, tipo_componente,
                                                valor, descricao)
VALUES (1, 1, '01', 123.40, 'Vale pedagio'), (2, 1, '77', 10, 'Desconhecido'), (3, 1, '99', 50, 'Descarga');
INSERT INTO erp_fis.mdfe_pagamento_prazo (id_mdfe_pagamento_prazo, id_mdfe_pagamento_frete, data_vencimento, valor) VALUES
  (1, 1, '2026-04-20', 1000), (2, 1, '2026-04-10', 1000), (3, 1, '2026-04-30', 1000);
INSERT INTO erp_pdv.nota_tecnica_vigencia (codigo_tecnico, versao, modelo_documento, data_vigencia) VALUES
  ('2021.001', 1.01, '58', '2022-01-01'), ('2021.002', 1.02, '58', '2022-01-01');
)SQL");
}

}  // namespace mdfe_teste
