#include "U_FaturamentoImpressao.h"
#include "U_Ordem_Entrega.h"

#include "Bancos.h"
#include "U_ERP_Texto.h"
#include "Buttons.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "ToolEdit.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_ERP_Validacoes.h"
#include "U_Exportacoes.h"
#include "U_Faturamento.h"
#include "U_Faturamento_Impressao_Parametros.h"
#include "U_MensagemNossoNumero.h"
#include "U_NumEdit.h"

#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>

namespace faturamento {

namespace {


// ",0.00": thousands with "." and two decimals with ",".
QString formataMilhar(double v)
{
    QString s = QString::number(std::abs(v), 'f', 2);
    QString inteiro = s.section(QLatin1Char('.'), 0, 0), dec = s.section(QLatin1Char('.'), 1, 1);
    for (int i = int(inteiro.size()) - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return (v < 0 ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char(',') + dec;
}

qint64 centavos(double v) { return qRound64(v * 100.0); }

}  // namespace

QString SubstituiNumeroNota(const QString &texto, const QString &nota)
{
    return QString(texto).replace(QStringLiteral("<numero nota>"), nota);
}

QString SubstituiNumeroPedido(const QString &texto, const QString &pedido)
{
    return QString(texto).replace(QStringLiteral("<numero pedido>"), pedido);
}

QString SubstituiCodigoClienteAgente(const QString &texto, const QString &cliente, const QString &agente)
{
    return QString(texto).replace(QStringLiteral("<codigo cliente>"), cliente).replace(QStringLiteral("<codigo agente>"), agente);
}

QString SubstituiValorAbatimento(const QString &texto, double valor, bool &encontrou)
{
    encontrou = texto.contains(QStringLiteral("<valor abatimento>"));
    const QString frase = valor > 0
        ? QStringLiteral(" Conceder Abatimento de R$") + formataMilhar(valor) + QStringLiteral(" sobre o Valor do Título")
        : QString();
    return QString(texto).replace(QStringLiteral("<valor abatimento>"), frase);
}

QString SubstituiValorMulta(const QString &texto, double valor)
{
    return QString(texto).replace(QStringLiteral("<valor_multa>"), QString::number(valor, 'g', 15));
}

QString CarteiraBoleto(int b, const QString &carteiraImpressao, const QString &metodo, int cobrancaRegistrada,
                       int tipoCobrancaCarteira)
{
    if (carteiraImpressao.trimmed().isEmpty()) {
        if (b == 453)
            return QStringLiteral("CS-46");
        if (b == 422 && metodo == QLatin1String("METODO_H"))
            return QStringLiteral("02");
        if (b == 399)
            return cobrancaRegistrada == 1 ? QStringLiteral("CSB") : QStringLiteral("CNR");
        if (b == 741)
            return QStringLiteral("19");
        // The wallet the bank's rules make of the account's code (Santander's "005" is 101,
        // Bradesco's "9" is 09), as the bar code carries it: the boleto prints its computed one.
        return QString();
    }
    if (b == 741)
        return QStringLiteral("19");
    if (b == 399 && tipoCobrancaCarteira == 0)
        return cobrancaRegistrada == 1 ? QStringLiteral("CSB") : QStringLiteral("CNR");
    return carteiraImpressao;
}

erp::boleto::TBoletoImpressao MontaBoletoLaser(const TituloBoletoLaser &t, const RegrasBoletoLaser &regras)
{
    using namespace erp::boleto;
    TBoletoImpressao b;  // new for every title
    const QString metodo = regras.metodoFaturamento;
    TDadosCobranca &d = b.Cobranca;
    d.Banco = QString::number(t.banco);
    d.Agencia = t.agencia;
    d.DigitoAgencia = t.digitoAgencia;
    d.Conta = t.conta;
    d.DigitoConta = t.digitoConta;
    d.CodigoCedente = t.codigoCedente;
    d.DigitoCedente = t.digitoCedente;
    d.Convenio = t.convenio;
    d.NossoNumero = t.nossoNumero;
    // Banco do Brasil: an our-number that carries the agreement (17 characters: 7 of agreement;
    // 11: 6) gives the agreement; the rest is the sequence.
    if (t.banco == 1 && t.nossoNumero.size() > 10) {
        const int n = t.nossoNumero.size() == 17 ? 7 : 6;
        d.Convenio = t.nossoNumero.left(n);
        d.NossoNumero = t.nossoNumero.mid(n);
    }
    d.Vencimento = t.vencimento;
    d.ValorCentavos = centavos(t.valor);
    d.CobrancaRegistrada = t.cobrancaRegistrada == 1;
    b.CarteiraImpressa = CarteiraBoleto(t.banco, t.carteiraImpressao, metodo, t.cobrancaRegistrada, t.tipoCobrancaCarteira);
    d.Carteira = t.carteira.isEmpty() ? b.CarteiraImpressa : t.carteira;
    b.Calculado = CalculaBoleto(d);
    b.NomeBanco = t.nomeBanco;
    b.LocalPagamento = t.localPagamento;
    if (b.LocalPagamento.trimmed().isEmpty())
        b.LocalPagamento = t.banco == 341 ? QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ") : t.cidade;
    b.Cedente = t.nomeCedente;
    b.CedenteDocumento = FormataCpfCnpj(t.cnpjCedente);
    b.EnderecoCedente = t.enderecoCedente;
    b.DataDocumento = t.emissao;
    b.DataProcessamento = DateTimeToQDate(Date());
    b.NumeroDocumento = t.numeroTitulo;
    b.Aceite = t.aceite == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    const QString especie = t.especieBoleto.trimmed();
    b.EspecieDocumento = especie.isEmpty() ? QStringLiteral("DM") : especie;
    if (metodo != QLatin1String("METODO_H") && metodo != QLatin1String("METODO_E"))
        b.DescontoCentavos = centavos(t.valorDesconto);
    // Interest: an amount a day, or a percentage of the value a day.
    b.MoraCentavos = regras.calculoMora == QLatin1String("METODO_C") ? centavos(t.valor * t.moraDiaria / 100.0)
                                                                      : centavos(t.moraDiaria);
    b.Sacado = t.nomeCliente;
    b.SacadoDocumento = t.tipoInscricao != QLatin1String("F") ? FormataCpfCnpj(t.cnpjCliente) : t.cnpjCliente;
    if (!t.endereco.isEmpty() || !t.bairro.isEmpty())
        b.SacadoEndereco << (t.endereco + (t.bairro.isEmpty() ? QString() : QStringLiteral(" - ") + t.bairro));
    b.SacadoEndereco << QStringLiteral("%1 %2 %3").arg(t.cep.left(8), t.cidade, t.uf.left(2)).trimmed();

    // Instructions.
    bool escreveuObservacao = false;
    bool observacaoComAbatimento = false;
    if (!t.observacao.isNull() && !t.observacao.isEmpty()) {
        if (t.bancoCorrespondente != QLatin1String("320"))
            b.Instrucoes << QStringLiteral("  ");
        QString obs = SubstituiNumeroNota(t.observacao, t.notaSaida);
        obs = SubstituiNumeroPedido(obs, t.pedido);
        obs = SubstituiCodigoClienteAgente(obs, t.codigoCliente, t.codigoAgente);
        obs = SubstituiValorAbatimento(obs, t.descontoAbatimento, observacaoComAbatimento);
        obs = SubstituiValorMulta(obs, t.valorMulta);
        b.Instrucoes << obs;
        escreveuObservacao = true;
    }
    if (metodo == QLatin1String("METODO_B") && t.empresaLocal == 1) {
        b.Instrucoes.clear();
        b.Instrucoes << QStringLiteral("  ")
                     << (t.valor > 300 ? QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO")
                                       : QStringLiteral("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"))
                     << QStringLiteral("  ") << QStringLiteral("C.N.P.J./CEDENTE - ") + t.cnpjCedente << QStringLiteral("  ");
        if (!escreveuObservacao)
            b.Instrucoes << QStringLiteral("  ") << QStringLiteral("  ");
        b.Instrucoes << QStringLiteral("(") + t.codigoClienteRepresentante + QStringLiteral(") (NF: ") + t.notaSaida
                            + QStringLiteral(")");
    } else if (metodo != QLatin1String("METODO_E") || escreveuObservacao) {
        if (metodo == QLatin1String("METODO_H") && t.banco == 107) {
            b.EspecieDocumento = QStringLiteral("FAT");
            b.Instrucoes << QStringLiteral("Após o vencimento cobrar R$") + formataMilhar(t.valor * t.multa)
                                + QStringLiteral(" diários, referentes a mora.")
                         << QStringLiteral("Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
        }
    } else if (t.banco == 453) {
        b.EspecieDocumento = QStringLiteral("FAT");
        b.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + QString::number(t.multa, 'g', 15) + QStringLiteral("%")
                     << QStringLiteral("Sujeito a protesto apos 05 dias do vencimento");
    } else if (t.bancoCorrespondente != QLatin1String("320")) {
        b.EspecieDocumento = QStringLiteral("FAT");
        b.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + QString::number(t.multa, 'g', 15) + QStringLiteral("%")
                     << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento")
                     << QStringLiteral("***Ordem de pagamento nao quita o boleto***");
    }
    // The abatement box: the instructions' abatement, unless the observation already said it,
    // and under METODO_H/E the title's discount, which those billings grant as an abatement.
    if (regras.descontoAbatimento && !observacaoComAbatimento && t.descontoAbatimento > 0)
        b.AbatimentoCentavos += centavos(t.descontoAbatimento);
    if (metodo == QLatin1String("METODO_H") || metodo == QLatin1String("METODO_E")) {
        if (t.valorDesconto > 0)
            b.AbatimentoCentavos += centavos(t.valorDesconto);
    }
    // The drawer: printed for a correspondent bank's title or when the account asks for it.
    if (!t.bancoCorrespondente.isEmpty() || t.imprimeSacadorAvalista == 1) {
        QStringList sacador;
        if (!t.sacadorAvalista.trimmed().isEmpty())
            sacador << t.sacadorAvalista.trimmed();
        if (!t.cnpjCedente.trimmed().isEmpty())
            sacador << QStringLiteral("CNPJ/CPF: ") + FormataCpfCnpj(t.cnpjCedente);
        b.SacadorAvalista = sacador.join(QStringLiteral(" - "));
    }
    while (b.Instrucoes.size() > 8)
        b.Instrucoes.removeLast();
    return b;
}

void DadosCedenteCorrespondente(TituloBoletoLaser &t, const RegrasBoletoLaser &regras)
{
    if (t.bancoCorrespondente != QLatin1String("320"))
        return;
    int empresa = t.empresaLocal;
    if (regras.metodoFaturamento == QLatin1String("METODO_E") && (empresa == 1 || empresa == 2))
        empresa += 2;
    TQuery q(QStringLiteral("Q_DadosCedente"));
    q.SQL.SetText(QStringLiteral("SELECT /*PRG# 4405*/ razao_social AS cedente, cnpj AS cgc, endereco, cep, bairro, cidade, uf"
                                 "  FROM erp_fis.empresa WHERE codigo_empresa = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
    q.Open();
    if (q.IsEmpty())
        return;
    auto c = [&q](const char *n) { return q.FieldByName(QString::fromLatin1(n))->AsString().trimmed(); };
    t.nomeCedente = c("CEDENTE");
    t.cnpjCedente = c("CGC");
    QString cep = c("CEP");
    cep.remove(QLatin1Char('-'));
    QStringList partes;
    for (const QString &p : {c("ENDERECO"), cep.left(8), c("BAIRRO")})
        if (!p.isEmpty())
            partes << p;
    QString cidade = c("CIDADE");
    if (!c("UF").isEmpty())
        cidade += QLatin1Char('/') + c("UF").left(2);
    if (!cidade.isEmpty())
        partes << cidade;
    t.enderecoCedente = partes.join(QStringLiteral(" - "));
}

}  // namespace faturamento

// ---- the desk's print buttons ----------------------------------------------------------------------

namespace {

// The refresh timer stays off while printing and comes back as configured, however the print ends.
struct ReligaTimer {
    TF_Faturamento *f;
    explicit ReligaTimer(TF_Faturamento *desk) : f(desk) { f->Timer1->SetEnabled(false); }
    ~ReligaTimer()
    {
        if (f->Q_Parametros->Active() && !f->Q_Parametros->IsEmpty()
            && f->Q_Parametros->FieldByName(QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO"))->AsInteger() == 1)
            f->Timer1->SetEnabled(true);
    }
};

QString listaNotas(const QList<qint64> &notas)
{
    QStringList l;
    for (qint64 n : notas)
        l << QString::number(n);
    return QLatin1Char('{') + l.join(QLatin1Char(',')) + QLatin1Char('}');
}

// The open receivable titles of collection species 'CO' of the invoices, for the bank (0 = any):
// the columns the pre-printed forms and the laser boleto read.
const char *const kSqlTitulosBoleto = R"SQL(
SELECT T.*, ROUND(T.VALOR * NVL(T.DESCONTO, 0) / 100, 2) VALOR_DESCONTO, ROUND(T.VALOR * NVL(T.MULTA, 0) / 100, 2) VALOR_MULTA
  FROM (SELECT DISTINCT ON (TR.SEQUENCIAL_TITULO_RECEBER)
               CAST(:NUMERO_PRIMEIRO_BOLETO AS numeric) NUMERO_PRIMEIRO_BOLETO,
               TR.SEQUENCIAL_TITULO_RECEBER, TR.NUMERO_TITULO, TR.DATA_EMISSAO,
               CASE WHEN EC.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN NVL(TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO)
                    ELSE TR.DATA_VENCIMENTO END DATA_VENCIMENTO,
               CASE WHEN NVL(TR.CODIGO_INDICE, 1) <> 1
                    THEN ROUND(TR.VALOR * ERP_FIN.VALOR_INDICE(TR.CODIGO_INDICE, CAST(:DATA_BASE AS timestamp)), 2)
                    ELSE TR.VALOR END VALOR,
               TR.DESCONTO, TR.DATA_DESCONTO, NVL(TR.MORA_DIARIA, 0) MORA_DIARIA, NVL(TR.MULTA, EC.MULTA) MULTA,
               NVL(TR.CODIGO_EMPRESA_LOCAL, TR.CODIGO_EMPRESA) EMPRESA_LOCAL, TR.CODIGO_CLIENTE, TR.CODIGO_REPRESENTANTE,
               TR.CODIGO_CLIENTE || '/' || TR.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE,
               CL.RAZAO_SOCIAL, CL.RAZAO_SOCIAL NOME_CLIENTE, CL.CGC CNPJ_CLIENTE,
               CL.RAZAO_SOCIAL || ', ' || NVL(CL.CGC, '') NOME_CGC_CLIENTE, NVL(CL.TIPO_PESSOA, 'J') TIPO_INSCRICAO,
               NVL(CL.ENDERECO_COBRANCA, CL.ENDERECO) ENDERECO, NVL(CL.BAIRRO_COBRANCA, CL.BAIRRO) BAIRRO,
               NVL(CL.CEP_COBRANCA, CL.CEP) CEP, NVL(CL.CIDADE_COBRANCA, CL.CIDADE) CIDADE, NVL(CL.UF_COBRANCA, CL.UF) UF,
               E.CNPJ, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
               COALESCE(TR.CODIGO_BANCO, C.CODIGO_BANCO) CODIGO_BANCO, B.NOME NOME_BANCO,
               NVL(BCOR.LOCAL_PAGAMENTO, B.LOCAL_PAGAMENTO) LOCAL_PAGAMENTO,
               NVL(EC.VALOR_MINIMO_PARCELA, 0) VALOR_MINIMO_BOLETO, NVL(B.TAXA, 0) TAXA_ADICIONAL,
               CAST(' ' AS varchar) INSTRUCAO, CAST(' ' AS varchar) OBSERVACAO_ESPECIE, NVL(EC.PERCENTUAL_MORA_DIARIA, 0) / 100 MORA,
               CA.CODIGO_CARTEIRA CARTEIRA, CA.CARTEIRA_IMPRESSAO, CA.ESPECIE_BOLETO, NVL(CA.TIPO_COBRANCA, 0) TIPO_COBRANCA_CARTEIRA,
               C.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT, C.NOME NOME_CEDENTE, C.NUMERO_CONTA, C.DIGITO DIGITO_CONTA,
               C.CODIGO_AGENCIA, A.DIGITO_AGENCIA, C.CODIGO_CEDENTE, C.DIGITO_CEDENTE, C.CODIGO_EMPRESA_BANCO,
               C.CARTEIRA_COBRANCA, NVL(C.ACEITE_COBRANCA, 'N') ACEITE_COBRANCA,
               NVL(EC.COBRANCA_REGISTRADA, 1) COBRANCA_REGISTRADA, TR.BANCO_CORRESPONDENTE, TR.SEQ_CONTA_CORRESPONDENTE,
               CASE WHEN CCOR.SEQUENCIAL_CONTA_CORRENTE IS NOT NULL THEN CCOR.IMPRIME_SACADOR_AVALISTA
                    ELSE C.IMPRIME_SACADOR_AVALISTA END IMPRIME_SACADOR_AVALISTA,
               CASE WHEN CCOR.SEQUENCIAL_CONTA_CORRENTE IS NOT NULL THEN CCOR.SACADOR_AVALISTA
                    ELSE C.SACADOR_AVALISTA END SACADOR_AVALISTA,
               CASE WHEN C.UTILIZA_OBSERVACAO_BOLETO = 1 AND NULLIF(TRIM(REGEXP_REPLACE(C.OBSERVACAO_BOLETO, '[\r\n]', '', 'g')), '') IS NOT NULL
                    THEN C.OBSERVACAO_BOLETO ELSE B.OBSERVACAO_BOLETO END OBSERVACAO_BOLETO,
               COALESCE((SELECT SUM(CAST(REPLACE(REPLACE(IT.COMPLEMENTO, ' ', ''), ',', '.') AS numeric))
                           FROM ERP_FIN.INSTRUCAO_TITULO IT
                           JOIN ERP_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA
                          WHERE IT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER
                            AND IC.CAMPO_MODIFICACAO = 'A' AND IC.TIPO_COMPLEMENTO = 'N'
                            AND IT.COMPLEMENTO ~ '^\s*[0-9]+([.,][0-9]+)?\s*$'), 0) DESCONTO_ABATIMENTO,
               N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA, RT.SEQUENCIAL_PEDIDO
          FROM ERP_FIN.TITULO_RECEBER TR
          JOIN ERP_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER
          JOIN ERP_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA
          JOIN ERP_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA AND EC.TIPO = 'CO'
          LEFT JOIN ERP_FIN.CARTEIRA CA ON CA.CODIGO_CARTEIRA = EC.CODIGO_CARTEIRA
          LEFT JOIN ERP_FIN.BANCO BT ON BT.CODIGO_BANCO = TR.CODIGO_BANCO
          LEFT JOIN ERP_FIN.CONTA_CORRENTE C
                 ON C.SEQUENCIAL_CONTA_CORRENTE = COALESCE(TR.SEQUENCIAL_CONTA_CORRENTE, BT.SEQUENCIAL_CONTA_CORRENTE)
          LEFT JOIN ERP_FIN.BANCO B ON B.CODIGO_BANCO = COALESCE(TR.CODIGO_BANCO, C.CODIGO_BANCO)
          LEFT JOIN ERP_FIN.BANCO BCOR ON BCOR.CODIGO_BANCO = TR.BANCO_CORRESPONDENTE
          LEFT JOIN ERP_FIN.CONTA_CORRENTE CCOR ON CCOR.SEQUENCIAL_CONTA_CORRENTE = TR.SEQ_CONTA_CORRESPONDENTE
          LEFT JOIN ERP_FIN.AGENCIA A ON A.CODIGO_BANCO = C.CODIGO_BANCO AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA
          LEFT JOIN ERP_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = TR.CODIGO_CLIENTE
          LEFT JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TR.CODIGO_EMPRESA
         WHERE TR.DATA_BAIXA IS NULL
           AND N.SEQUENCIAL_NOTA_SAIDA = ANY(CAST(:NOTAS AS bigint[]))
           AND (CAST(:BANCO AS integer) = 0 OR COALESCE(TR.CODIGO_BANCO, C.CODIGO_BANCO) = CAST(:BANCO AS integer))
         ORDER BY TR.SEQUENCIAL_TITULO_RECEBER, N.SEQUENCIAL_NOTA_SAIDA) T
 ORDER BY T.NUMERO_TITULO
)SQL";


}  // namespace

namespace faturamento {

QString SqlTitulosBoleto() { return QString::fromLatin1(kSqlTitulosBoleto); }

TituloBoletoLaser TituloBoletoDaLinha(TDataSet &titulos, const RegrasBoletoLaser &regras)
{
    auto s = [&](const char *c) { return titulos.FieldByName(QString::fromLatin1(c))->AsString().trimmed(); };
    auto v = [&](const char *c) { return titulos.FieldByName(QString::fromLatin1(c))->AsFloat(); };
    auto dt = [&](const char *c) {
        TField *f = titulos.FieldByName(QString::fromLatin1(c));
        return f->IsNull() ? QDate() : DateTimeToQDate(f->AsDateTime());
    };
    TituloBoletoLaser t;
    t.titulo = titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsLargeInt();
    t.banco = titulos.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsInteger();
    t.nomeBanco = s("NOME_BANCO");
    t.localPagamento = s("LOCAL_PAGAMENTO");
    t.cidade = s("CIDADE");
    t.carteira = s("CARTEIRA").isEmpty() ? s("CARTEIRA_COBRANCA") : s("CARTEIRA");
    t.carteiraImpressao = s("CARTEIRA_IMPRESSAO");
    t.cobrancaRegistrada = titulos.FieldByName(QStringLiteral("COBRANCA_REGISTRADA"))->AsInteger();
    t.tipoCobrancaCarteira = titulos.FieldByName(QStringLiteral("TIPO_COBRANCA_CARTEIRA"))->AsInteger();
    t.numeroTitulo = s("NUMERO_TITULO");
    t.emissao = dt("DATA_EMISSAO");
    t.vencimento = dt("DATA_VENCIMENTO");
    t.dataDesconto = dt("DATA_DESCONTO");
    t.valor = v("VALOR");
    t.valorDesconto = v("VALOR_DESCONTO");
    t.moraDiaria = v("MORA_DIARIA");
    t.multa = v("MULTA");
    t.valorMulta = v("VALOR_MULTA");
    t.descontoAbatimento = v("DESCONTO_ABATIMENTO");
    t.empresaLocal = titulos.FieldByName(QStringLiteral("EMPRESA_LOCAL"))->AsInteger();
    t.nomeCedente = s("NOME_CEDENTE").isEmpty() ? s("RAZAO_SOCIAL_EMPRESA") : s("NOME_CEDENTE");
    t.cnpjCedente = s("CNPJ");
    t.aceite = s("ACEITE_COBRANCA");
    t.especieBoleto = s("ESPECIE_BOLETO");
    t.agencia = s("CODIGO_AGENCIA");
    t.digitoAgencia = s("DIGITO_AGENCIA");
    t.conta = s("NUMERO_CONTA");
    t.digitoConta = s("DIGITO_CONTA");
    t.codigoCedente = s("CODIGO_CEDENTE");
    t.digitoCedente = s("DIGITO_CEDENTE");
    t.convenio = s("CODIGO_EMPRESA_BANCO");
    t.nomeCliente = s("NOME_CLIENTE");
    t.cnpjCliente = s("CNPJ_CLIENTE");
    t.tipoInscricao = s("TIPO_INSCRICAO");
    t.endereco = s("ENDERECO");
    t.bairro = s("BAIRRO");
    t.cep = s("CEP");
    t.uf = s("UF");
    t.bancoCorrespondente = s("BANCO_CORRESPONDENTE");
    DadosCedenteCorrespondente(t, regras);
    t.sacadorAvalista = s("SACADOR_AVALISTA");
    t.imprimeSacadorAvalista = titulos.FieldByName(QStringLiteral("IMPRIME_SACADOR_AVALISTA"))->AsInteger();
    t.observacao = titulos.FieldByName(QStringLiteral("OBSERVACAO_BOLETO"))->IsNull() ? QString() : s("OBSERVACAO_BOLETO");
    t.notaSaida = s("NOTA_SAIDA");
    t.pedido = s("SEQUENCIAL_PEDIDO");
    t.codigoCliente = s("CODIGO_CLIENTE");
    t.codigoAgente = s("CODIGO_REPRESENTANTE");
    t.codigoClienteRepresentante = s("CODIGO_CLIENTE_REPRESENTANTE");
    return t;
}

void ConfereCarteiraBoletoLaser(const TituloBoletoLaser &t, const RegrasBoletoLaser &regras)
{
    const QString impressa = CarteiraBoleto(t.banco, t.carteiraImpressao, regras.metodoFaturamento, t.cobrancaRegistrada,
                                            t.tipoCobrancaCarteira);
    const QString motivo = erp::boleto::MotivoBancoSemRegraBoleto(QString::number(t.banco),
                                                                  t.carteira.isEmpty() ? impressa : t.carteira);
    if (!motivo.isEmpty())
        throw erp::boleto::EBoleto(motivo);
}

QString GeraNossoNumeroTitulo(qint64 titulo)
{
    TQuery q(QStringLiteral("Q_GeraNossoNumero"));
    {
        TTransactionScope t(q.Database());
        q.SQL.SetText(QStringLiteral("SELECT erp_fin.pkg_titulo_receber__geranossonumero(:p_sequencial_titulo_receber)"));
        q.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetAsLargeInt(titulo);
        q.Open();
        q.Close();
        t.Commit();
    }
    return RetornaCampo(QStringLiteral("ERP_FIN.TITULO_RECEBER"), QStringLiteral("NUMERO_TITULO_BANCO"),
                        QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo)
        .toString();
}

}  // namespace faturamento

void TF_Faturamento::b_imprime_boletoClick(TObject *)
{
    ReligaTimer religa(this);
    if (!PerguntaFaixaImpressao(true))
        return;
    TF_Faturamento_Impressao_Parametros *d = F_Faturamento_Impressao_Parametros;
    const QString metodo = d->Metodo_Impressao;
    const QList<qint64> notasFaixa = NotasDaFaixaImpressao();
    if (notasFaixa.isEmpty()) {
        MessageDlg(QStringLiteral("Não há boletos a serem impressos !"), mtInformation, {mbOK});
        Abort();
    }
    QString sql = QString::fromLatin1(kSqlTitulosBoleto);
    // Load lists with marchant clients bill one title per invoice: the invoice's number and total.
    const bool marchant = Q_Romaneio->Active() && !Q_Romaneio->IsEmpty()
        && (Q_Romaneio->FieldByName(QStringLiteral("MARCHANT"))->AsInteger() > 0
            || Q_Romaneio->FieldByName(QStringLiteral("DISTRIBUIR"))->AsString() == QLatin1String("C"));
    if (marchant && metodo == QLatin1String("L"))
        sql.replace(QStringLiteral("TR.NUMERO_TITULO, TR.DATA_EMISSAO"),
                    QStringLiteral("CAST(N.NOTA_SAIDA AS varchar) NUMERO_TITULO, TR.DATA_EMISSAO"))
            .replace(QStringLiteral("ELSE TR.VALOR END VALOR"), QStringLiteral("ELSE NVL(N.VALOR_TOTAL, TR.VALOR) END VALOR"));
    TQuery *titulos = metodo == QLatin1String("L") ? Q_Impressao_Boleto_Laser : Q_Impressao_Boleto;
    titulos->Close();
    titulos->SQL.SetText(sql);
    titulos->ParamByName(QStringLiteral("NUMERO_PRIMEIRO_BOLETO"))->SetAsFloat(metodo == QLatin1String("L") ? 0 : d->boleto_1->Value());
    titulos->ParamByName(QStringLiteral("BANCO"))->SetAsInteger(int(d->CurrencyEdit1->Value()));
    titulos->ParamByName(QStringLiteral("DATA_BASE"))->SetAsDateTime(d->AdrockDateTimeEdit1->IsEmpty() ? DataHoraServidor()
                                                                                                       : d->AdrockDateTimeEdit1->Date());
    titulos->ParamByName(QStringLiteral("NOTAS"))->SetAsString(listaNotas(notasFaixa));
    titulos->Open();
    if (titulos->IsEmpty()) {
        MessageDlg(QStringLiteral("Não há boletos a serem impressos para este banco!"), mtError, {mbOK});
        Abort();
    }
    if (metodo != QLatin1String("L")) {
        for (titulos->First(); !titulos->Eof(); titulos->Next())
            if (titulos->FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->IsNull()) {
                MessageDlg(QStringLiteral("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"),
                           mtError, {mbOK});
                Abort();
            }
        titulos->First();
        TQuery p(QStringLiteral("Q_ProcedureBoleto"));
        p.SQL.SetText(QStringLiteral(
            "select /*PRG# 4405*/ PROCEDURE_IMPRIME_BOLETO   from ERP_FIN.BANCO  where CODIGO_BANCO = :CODIGO_BANCO"));
        p.ParamByName(QStringLiteral("CODIGO_BANCO"))->SetAsInteger(titulos->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsInteger());
        p.Open();
        const QString exportacao = p.IsEmpty() ? QString() : p.Fields[0]->AsString().trimmed();
        try {
            erp::shell::ChamaExportacao(exportacao, titulos, RDprint.get());
        } catch (const ErroCarregandoDll &) {
            Application->MessageBox(QStringLiteral("Não foi possível executar a impressão de boletos do banco"),
                                    QStringLiteral("Erro na impressão"), MB_OK | MB_ICONWARNING);
        }
        return;
    }

    // Laser.
    titulos->First();
    if (!NotaLiberadaImpressaoBoletos(titulos->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt()))
        return;
    faturamento::RegrasBoletoLaser regras;
    regras.metodoFaturamento = RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString().trimmed();
    regras.calculoMora = RetornaConfiguracao(QStringLiteral("calculo_mora")).toString().trimmed();
    if (TField *f = Q_Parametros->Active() && !Q_Parametros->IsEmpty()
            ? Q_Parametros->FindField(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")) : nullptr)
        regras.descontoAbatimento = f->AsInteger() == 1;
    QList<erp::boleto::TBoletoImpressao> boletos;
    const QString arquivo = DiretorioTemporario() + QStringLiteral("Boletos_%1.pdf")
                                                        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    // The boletos made so far go to the printer, also when a later title stops the run: their
    // our-numbers are already kept.
    auto imprime = [&] {
        if (boletos.isEmpty())
            return;
        erp::boleto::GeraPdfBoletos(boletos, arquivo);
        UltimoArquivoBoletos = arquivo;
        if (!ImprimeArquivo(arquivo))
            MessageDlg(QStringLiteral("Os boletos foram gerados, mas não puderam ser enviados à impressora: ") + arquivo,
                       mtWarning, {mbOK});
    };
    try {
        for (titulos->First(); !titulos->Eof(); titulos->Next()) {
            faturamento::TituloBoletoLaser t = faturamento::TituloBoletoDaLinha(*titulos, regras);
            // A boleto the bank's rules refuse draws no our-number; the one drawn is kept before the
            // boleto is drawn, and the range is checked after.
            faturamento::ConfereCarteiraBoletoLaser(t, regras);
            t.nossoNumero = GeraNossoNumeroTitulo(t.titulo);
            const bool correspondente = !titulos->FieldByName(QStringLiteral("BANCO_CORRESPONDENTE"))->IsNull();
            AcabouFaixaNN(correspondente ? titulos->FieldByName(QStringLiteral("BANCO_CORRESPONDENTE"))->AsVariant()
                                         : titulos->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsVariant(),
                          correspondente ? titulos->FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))->AsVariant()
                                         : titulos->FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->AsVariant());
            boletos << faturamento::MontaBoletoLaser(t, regras);
        }
    } catch (...) {
        imprime();
        throw;
    }
    imprime();
}

QString TF_Faturamento::GeraNossoNumeroTitulo(qint64 titulo) { return faturamento::GeraNossoNumeroTitulo(titulo); }

void TF_Faturamento::b_ordem_entregaClick(TObject *)
{
    ReligaTimer religa(this);
    if (!PerguntaFaixaImpressao(false))
        return;
    const QList<qint64> notasFaixa = NotasDaFaixaImpressao();
    LimpaClausulaIn(0);
    if (notasFaixa.isEmpty()) {
        MessageDlg(QStringLiteral("Não há ordens de entrega a serem impressas !"), mtInformation, {mbOK});
        Abort();
    }
    for (qint64 nota : notasFaixa)
        InsereClausulaIn(0, QVariant(nota));
    notas::MostraOrdemEntrega();
}
