#include "retorno/RetornoUnibanco.h"

#include "Strings.h"
#include "cnab/Layout.h"
#include "cnab/Registro.h"
#include "retorno/LeituraRetorno.h"

namespace bankfiles::retorno {

using cnab::ReadField;

namespace {

constexpr int kTamanhoMaximo = 500;

constexpr ReadField kTipoRegistro{"tipo_registro", 1, 1};
constexpr ReadField kLiteralRemessa{"literal_remessa", 3, 7};
constexpr ReadField kSubtipo{"subtipo", 65, 1};

// Type 1 (registered boleto).
constexpr ReadField k1Chave{"seu_numero", 273, 10}, k1Nome{"nome_favorecido", 165, 30}, k1Banco{"banco", 215, 3},
    k1Agencia{"agencia", 195, 4}, k1Conta{"conta", 199, 6}, k1DvConta{"dv_conta", 205, 1},
    k1ValorDocumento{"valor_documento", 405, 13, false}, k1ValorPago{"valor_pago", 488, 13, false},
    k1Ocorrencia{"ocorrencia", 376, 2}, k1Vencimento{"vencimento", 399, 6}, k1Pagamento{"data_pagamento", 378, 6};
// Type 2, common.
constexpr ReadField k2Nome{"nome_favorecido", 106, 30}, k2Banco{"banco", 44, 4}, k2Valor{"valor", 66, 13},
    k2ValorBruto{"valor", 66, 13, false}, k2Ocorrencia{"ocorrencia", 376, 2};
// Type 2, sub-types 0-4, 7, 8.
constexpr ReadField k2Chave{"seu_numero", 79, 15}, k2Agencia{"agencia", 48, 4}, k2DvAgencia{"dv_agencia", 324, 1},
    k2Conta{"conta", 52, 10}, k2DvConta{"dv_conta", 325, 1}, k2Vencimento{"vencimento", 253, 6},
    k2Pagamento{"data_pagamento", 351, 6};
constexpr ReadField k2Ir[] = {{"ir1", 384, 2}, {"ir2", 386, 2}, {"ir3", 388, 2}, {"ir4", 400, 2}, {"ir5", 402, 2}};
// Type 2, sub-type 9.
constexpr ReadField k9Chave{"seu_numero", 231, 15}, k9Pagamento{"data_pagamento", 100, 6};
constexpr ReadField k9Ir[] = {{"ir1", 378, 2}, {"ir2", 380, 2}, {"ir3", 383, 2}, {"ir4", 385, 2}, {"ir5", 387, 2}};
// Type 2, sub-type 6 (taxes).
constexpr ReadField k6Chave{"seu_numero", 357, 11}, k6Nome{"nome_contribuinte", 13, 30}, k6Agencia{"agencia", 2, 4},
    k6Conta{"conta", 6, 6}, k6DvConta{"dv_conta", 12, 1}, k6Tributo{"tributo", 334, 1}, k6Vencimento{"vencimento", 351, 6};

constexpr ReadField kMapa[] = {kTipoRegistro, kLiteralRemessa, kSubtipo, k1Chave, k1Nome, k1Banco, k1Agencia, k1Conta,
                               k1DvConta, k1ValorDocumento, k1ValorPago, k1Ocorrencia, k1Vencimento, k1Pagamento, k2Nome,
                               k2Banco, k2Valor, k2ValorBruto, k2Ocorrencia, k2Chave, k2Agencia, k2DvAgencia, k2Conta,
                               k2DvConta, k2Vencimento, k2Pagamento, k2Ir[4], k9Chave, k9Pagamento, k9Ir[4], k6Chave,
                               k6Nome, k6Agencia, k6Conta, k6DvConta, k6Tributo, k6Vencimento};
static_assert(cnab::insideRecord(kMapa, kTamanhoMaximo));

// Six digits, DDMMYY or YYMMDD, years 20yy; none for "000000" or blanks; anything else that is
// not a date is an error.
std::optional<QDate> data6(const cnab::LinhaLida &l, const ReadField &f, bool anoPrimeiro)
{
    const QString s = cnab::campo(l, f);
    if (s.isEmpty() || s == QLatin1String("000000"))
        return std::nullopt;
    QDate d;
    if (s.size() == 6)
        d = anoPrimeiro ? QDate::fromString(QStringLiteral("20") + s, QStringLiteral("yyyyMMdd"))
                        : QDate::fromString(s.left(4) + QStringLiteral("20") + s.mid(4), QStringLiteral("ddMMyyyy"));
    if (!d.isValid())
        falhaCampo(l, f, QStringLiteral("não é uma data"));
    return d;
}

QString str(const std::optional<qint64> &v) { return v ? QString::number(*v) : QString(); }

struct Registro {
    LinhaRetorno linha;
    qint64 chave = 0;
    bool consultar = false;
};

void le(const QString &nomeArquivo, const QByteArray &conteudo, Localizador &localizador, ResultadoRetorno &resultado)
{
    const RegistrosRetorno linhas(nomeArquivo, conteudo);
    verificaEstrutura(linhas, nomeArquivo, {"Unibanco", kTamanhoMaximo, true, kTipoRegistro, "129"});
    if (cnab::campo(linhas.first(), kLiteralRemessa) == QLatin1String("REMESSA"))
        throw ArquivoDeRemessa();
    if (linhas.size() < 2 || cnab::campo(linhas.last(), kTipoRegistro) != QLatin1String("9"))
        falha(linhas.last(), QStringLiteral("o arquivo termina sem o registro trailer (arquivo incompleto)"));

    QList<Registro> registros;
    qint64 ordinal = 0;
    for (int i = 1; i + 1 < linhas.size(); ++i) {
        const cnab::LinhaLida &l = linhas[i];
        Registro r;
        LinhaRetorno &row = r.linha;
        row.ID = ++ordinal;
        row.TIPO = QStringLiteral("D");
        row.TIPO_DOCUMENTO = 0;
        row.CODIGO_BANCO = 409;
        std::optional<QDate> pagamento;
        bool processar = false;
        if (cnab::campo(l, kTipoRegistro) == QLatin1String("1")) {
            r.chave = cnab::inteiro(l, k1Chave);
            r.consultar = true;
            row.FORNECEDOR = cnab::campo(l, k1Nome);
            row.BANCO = numeroOuVazio(l, k1Banco);
            row.AGENCIA = cnab::campo(l, k1Agencia);
            row.CONTA_CORRENTE = numeroOuVazio(l, k1Conta);
            row.DIGITO_CONTA_CORRENTE = cnab::campo(l, k1DvConta);
            row.CAMPO_TOTAL = str(row.BANCO) + "/" + row.AGENCIA + "/" + str(row.CONTA_CORRENTE) + "-" +
                              row.DIGITO_CONTA_CORRENTE + "/" + row.FORNECEDOR;
            row.VALOR_DOCUMENTO_CENTAVOS = cnab::centavos(l, k1ValorDocumento);
            row.VALOR_PAGAMENTO_CENTAVOS = cnab::centavos(l, k1ValorPago);
            const QString ocorrencia = cnab::campo(l, k1Ocorrencia);
            processar = ocorrencia == QLatin1String("17") || ocorrencia == QLatin1String("22");
            row.DATA_VENCIMENTO = data6(l, k1Vencimento, false);
            pagamento = data6(l, k1Pagamento, false);
        } else {
            const QString subtipo = cnab::campo(l, kSubtipo);
            processar = cnab::campo(l, k2Ocorrencia) == QLatin1String("52");
            if (subtipo.size() == 1 && QStringLiteral("0123478").contains(subtipo)) {
                r.chave = cnab::inteiro(l, k2Chave);
                r.consultar = true;
                row.FORNECEDOR = cnab::campo(l, k2Nome);
                row.BANCO = numeroOuVazio(l, k2Banco);
                row.AGENCIA = cnab::campo(l, k2Agencia);
                row.DIGITO_AGENCIA = cnab::campo(l, k2DvAgencia);
                row.CONTA_CORRENTE = numeroOuVazio(l, k2Conta);
                row.DIGITO_CONTA_CORRENTE = cnab::campo(l, k2DvConta);
                row.CAMPO_TOTAL = str(row.BANCO) + "/" + row.AGENCIA + "-" + row.DIGITO_AGENCIA + "/" +
                                  str(row.CONTA_CORRENTE) + "-" + row.DIGITO_CONTA_CORRENTE;
                row.VALOR_DOCUMENTO_CENTAVOS = row.VALOR_PAGAMENTO_CENTAVOS = cnab::centavos(l, k2Valor);
                leOcorrencias(l, k2Ir, row);
                row.DATA_VENCIMENTO = data6(l, k2Vencimento, false);
                pagamento = data6(l, k2Pagamento, false);
            } else if (subtipo == QLatin1String("9")) {
                r.chave = cnab::inteiro(l, k9Chave);
                r.consultar = true;
                row.FORNECEDOR = cnab::campo(l, k2Nome);
                row.BANCO = numeroOuVazio(l, k2Banco);
                row.CAMPO_TOTAL = str(row.BANCO) + "/" + row.FORNECEDOR;
                row.VALOR_DOCUMENTO_CENTAVOS = row.VALOR_PAGAMENTO_CENTAVOS = cnab::centavos(l, k2ValorBruto);
                leOcorrencias(l, k9Ir, row);
                row.DATA_VENCIMENTO = data6(l, k2Vencimento, false);
                pagamento = data6(l, k9Pagamento, false);
            } else if (subtipo == QLatin1String("6")) {
                r.chave = cnab::inteiro(l, k6Chave);
                r.consultar = true;
                row.FORNECEDOR = cnab::campo(l, k6Nome);
                row.BANCO = 409;
                row.AGENCIA = cnab::campo(l, k6Agencia);
                row.CONTA_CORRENTE = numeroOuVazio(l, k6Conta);
                row.DIGITO_CONTA_CORRENTE = cnab::campo(l, k6DvConta);
                const QString tributo = cnab::campo(l, k6Tributo);
                row.CAMPO_TOTAL = tributo == QLatin1String("1")   ? QStringLiteral("409/DARF/") + row.FORNECEDOR
                                  : tributo == QLatin1String("2") ? QStringLiteral("409/GPS/") + row.FORNECEDOR
                                                                  : QString();
                row.VALOR_DOCUMENTO_CENTAVOS = row.VALOR_PAGAMENTO_CENTAVOS = cnab::centavos(l, k2ValorBruto);
                leOcorrencias(l, k2Ir, row);
                row.DATA_VENCIMENTO = pagamento = data6(l, k6Vencimento, true);
            }
            // Another sub-type (5, blank, ...) is never looked up.
        }
        row.PROCESSAR = processar ? 1 : 0;
        row.NUMERO_PAGAMENTO = QString::number(r.chave);
        if (pagamento) {
            if (!row.IR1.isEmpty()) {
                row.SITUACAO = QStringLiteral("REJEITADO");
            } else if (processar) {
                row.SITUACAO = QStringLiteral("OK");
                row.DATA_PAGAMENTO = pagamento;
            }
        }
        registros << r;
    }

    for (Registro &r : registros) {
        if (!r.consultar)
            continue;
        const auto item = localizador.LocalizaItem(r.chave);
        if (!item)
            continue;
        r.linha.NUMERO_TITULO = QString::number(item->sequencial_titulo_pagar);
        r.linha.ID_TITULO_PAGAR_MODALIDADE = item->id_titulo_pagar_modalidade;
        resultado.linhas << r.linha;
    }
    resultado.ProcessaHabilitado = true;
}

}  // namespace

void LeRetornoUnibanco(const QString &nomeArquivo, const QByteArray &conteudo, Localizador &localizador,
                       ResultadoRetorno &resultado)
{
    executaLeitura(resultado, [&] { le(nomeArquivo, conteudo, localizador, resultado); });
}

}  // namespace bankfiles::retorno
