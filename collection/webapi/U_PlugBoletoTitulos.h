#pragma once
// What the boleto operations keep on the titles (shared connection "Data_Base"): the integration
// id and remittance type of an included boleto, and the PDFs fetched by the status query.
#include "U_PlugBoletoBoletos.h"

namespace plugboleto {

// ID_INTEGRACAO_PLUGBOLETO and TIPO_REMESSA of the title.
void GravaIdIntegracaoTitulo(const QString &id, qint64 titulo, const QString &tipoRemessa);
// TIPO_REMESSA of the account ("" when none).
QString LeTipoRemessaConta(qint64 contaCorrente);
// Stores the id of every included boleto of an include, with its account's remittance type.
void GravaIdsIncluidos(const TResultadoInclusao &inclusao);

// True when ERP_FIN.TITULO_RECEBER_BOLETO holds no row of the title.
bool TituloSemBoletoArmazenado(qint64 titulo);
// One row of ERP_FIN.TITULO_RECEBER_BOLETO: key from ERP_FIN.SQ_TITULO_RECEBER_BOLETO, the PDF,
// the session's user, the server's time, ORIGEM 'M' ("FINANCEIRO") / 'A' ("GESTAO_VENDAS") / null,
// the justification (null for another origin).
void GravaBoletoTitulo(const TBoletoPdf &boleto, const QString &origem, const QString &justificativa);
// The PDFs of a status query by module: "E-DOC" stores a title's first PDF only;
// "TITULOS_RECEBER" stores a PDF unless it is the same as the title's newest stored one; any
// other module stores nothing. Returns how many rows were written.
int ArmazenaBoletos(const TResultadoConsulta &consulta, const QString &origem, const QString &modulo, const QString &justificativa);

// Lookups of the return reading.
// The first title whose NUMERO_TITULO_BANCO is the nosso numero (any bank); 0 when none.
qint64 TituloPorNumeroBanco(const QString &nossoNumero);
// The title of a nosso numero at a bank: first by digits only (NUMERO_TITULO_BANCO reduced to its
// digits equals the nosso numero reduced the same way, bank as CODIGO_BANCO or
// BANCO_CORRESPONDENTE), then by the exact text with CODIGO_BANCO; 0 when none.
qint64 LocalizaTituloPorNossoNumero(const QString &nossoNumero, int banco);
// CODIGO_INSTRUCAO_COBRANCA of the movement code; none raises
// "Verifique em Codigo Instrucao Cobranca, a Ocorrencia do Plug Boleto".
int CodigoInstrucaoPorOcorrencia(const QString &codigoMovimento);
// DESPESAS of the title.
void AtualizaDespesasTitulo(double valor, qint64 titulo);

}  // namespace plugboleto
