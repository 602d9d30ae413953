#include "retorno/RetornoPagfor.h"

#include "Rotinas.h"
#include "Strings.h"
#include "cnab/Layout.h"
#include "cnab/Registro.h"
#include "retorno/LeituraRetorno.h"

namespace bankfiles::retorno {

using cnab::ReadField;

namespace {

constexpr int kTamanho = 500;

// ---- Read map (Bradesco PAG-FOR return, the positions the remittance writes) ----
constexpr ReadField kTipoRegistro{"tipo_registro", 1, 1};
constexpr ReadField kProcessamento{"tipo_processamento", 106, 1};
constexpr ReadField kTipoRetorno{"codigo_origem", 68, 1};
constexpr ReadField kQuantidade{"quantidade_registros", 2, 6};
constexpr ReadField kSequencial{"sequencial", 495, 6};

constexpr ReadField kInscricao{"inscricao", 3, 15};
constexpr ReadField kNome{"nome_fornecedor", 18, 30};
constexpr ReadField kBanco{"banco", 96, 3};
constexpr ReadField kAgencia{"agencia", 99, 5};
constexpr ReadField kDvAgencia{"dv_agencia", 104, 1};
constexpr ReadField kConta{"conta", 105, 13};
constexpr ReadField kDvConta{"dv_conta", 118, 2};
constexpr ReadField kLetra{"numero_pagamento", 120, 1};
constexpr ReadField kChaveComLetra{"numero_pagamento", 121, 15};
constexpr ReadField kChaveSemLetra{"numero_pagamento", 120, 16};
constexpr ReadField kVencimento{"vencimento", 166, 8};
constexpr ReadField kValorDocumento{"valor_documento", 195, 10, false};
constexpr ReadField kValorPagamento{"valor_pagamento", 205, 15, false};
constexpr ReadField kTipoDocumento{"tipo_documento", 250, 2};
constexpr ReadField kForma{"modalidade", 264, 2};
constexpr ReadField kEfetivacao{"data_efetivacao", 266, 8};
constexpr ReadField kOcorrencias[] = {{"informacao_retorno_1", 279, 2}, {"informacao_retorno_2", 281, 2},
                                      {"informacao_retorno_3", 283, 2}, {"informacao_retorno_4", 285, 2},
                                      {"informacao_retorno_5", 287, 2}};
constexpr ReadField kNumeroTitulo{"uso_empresa", 416, 35};

constexpr ReadField kMapa[] = {kTipoRegistro, kProcessamento, kTipoRetorno, kQuantidade, kSequencial, kInscricao,
                               kNome, kBanco, kAgencia, kDvAgencia, kConta, kDvConta, kLetra, kChaveComLetra,
                               kChaveSemLetra, kVencimento, kValorDocumento, kValorPagamento, kTipoDocumento,
                               kForma, kEfetivacao, kNumeroTitulo};
static_assert(cnab::insideRecord(kMapa, kTamanho) && cnab::insideRecord(kOcorrencias, kTamanho));

// A date written YYYYMMDD: none for zeros or blanks; a text that is no date fails when
// `obrigatoria`, else reads as none.
std::optional<QDate> dataAmd(const cnab::LinhaLida &l, const ReadField &f, bool obrigatoria)
{
    const QString s = cnab::campo(l, f);
    if (s.isEmpty() || s == QLatin1String("00000000"))
        return std::nullopt;
    const QDate d = QDate::fromString(s, QStringLiteral("yyyyMMdd"));
    if (!d.isValid() || s.size() != 8) {
        if (obrigatoria)
            falhaCampo(l, f, QStringLiteral("não é uma data"));
        return std::nullopt;
    }
    return d;
}

struct Registro {
    LinhaRetorno linha;
    QString chave;
    QString letra;
    bool rastreamento = false;  // form "30": the key is the title's DDA tracking code
    bool ok = false, comStatus = false;
};

void le(const QString &nomeArquivo, const QByteArray &conteudo, LocalizadorPagfor &localizador,
        ResultadoRetorno &resultado)
{
    // Structure: every record 500 characters, header first, transactions, trailer last
    // holding the number of records.
    const RegistrosRetorno linhas(nomeArquivo, conteudo);
    verificaEstrutura(linhas, nomeArquivo, {"PAG-FOR", kTamanho, false, kTipoRegistro, "19"},
                      [](const cnab::LinhaLida &l) { cnab::inteiro(l, kSequencial); });
    const cnab::LinhaLida &cabecalho = linhas.first();
    if (cnab::campo(cabecalho, kProcessamento) == QLatin1String("0"))
        throw ArquivoDeRemessa();
    const cnab::LinhaLida &ultima = linhas.last();
    if (linhas.size() < 2 || cnab::campo(ultima, kTipoRegistro) != QLatin1String("9"))
        falha(ultima, QStringLiteral("o arquivo termina sem o registro trailer (arquivo incompleto)"));
    if (cnab::inteiro(ultima, kQuantidade) != linhas.size())
        falha(ultima, QStringLiteral("o trailer indica %1 registros e o arquivo tem %2 (arquivo incompleto)")
                          .arg(cnab::inteiro(ultima, kQuantidade))
                          .arg(linhas.size()));

    const int tipoRetorno = int(cnab::inteiro(cabecalho, kTipoRetorno));

    // Conversion of every transaction record.
    QList<Registro> registros;
    qint64 ordinal = 0;
    for (int i = 1; i + 1 < linhas.size(); ++i) {
        const cnab::LinhaLida &l = linhas[i];
        Registro r;
        LinhaRetorno &row = r.linha;
        row.ID = ++ordinal;
        r.letra = cnab::campo(l, kLetra);
        const bool comLetra = r.letra == QLatin1String("D") || r.letra == QLatin1String("T");
        r.chave = cnab::campo(l, comLetra ? kChaveComLetra : kChaveSemLetra);
        const QString forma = cnab::campo(l, kForma);
        r.rastreamento = r.letra != QLatin1String("T") && forma == QLatin1String("30");
        row.CGC = cnab::campo(l, kInscricao).left(26);
        row.FORNECEDOR = cnab::campo(l, kNome).left(26);
        row.BANCO = numeroOuVazio(l, kBanco);
        row.AGENCIA = cnab::campo(l, kAgencia);
        row.DIGITO_AGENCIA = cnab::campo(l, kDvAgencia);
        row.CONTA_CORRENTE = numeroOuVazio(l, kConta);
        row.DIGITO_CONTA_CORRENTE = cnab::campo(l, kDvConta);
        row.CAMPO_TOTAL = ((row.BANCO ? QString::number(*row.BANCO) : QString()) + "/" + row.AGENCIA + "-" +
                           row.DIGITO_AGENCIA + "/" + (row.CONTA_CORRENTE ? QString::number(*row.CONTA_CORRENTE) : QString()) +
                           "-" + row.DIGITO_CONTA_CORRENTE)
                              .left(51);
        row.NUMERO_PAGAMENTO = r.chave.left(26);
        row.TIPO = comLetra ? r.letra : QStringLiteral("X");
        row.VALOR_DOCUMENTO_CENTAVOS = cnab::centavos(l, kValorDocumento);
        row.VALOR_PAGAMENTO_CENTAVOS = cnab::centavos(l, kValorPagamento);
        row.TIPO_DOCUMENTO = numeroOuVazio(l, kTipoDocumento);
        row.FORMA_PAGAMENTO = numeroOuVazio(l, kForma);
        leOcorrencias(l, kOcorrencias, row);
        row.NUMERO_TITULO = cnab::campo(l, kNumeroTitulo).left(26);
        row.DATA_VENCIMENTO = dataAmd(l, kVencimento, false);

        const auto algum = [&](std::initializer_list<const char *> codigos) {
            for (const char *c : codigos)
                if (temOcorrencia(row, QLatin1StringView(c)))
                    return true;
            return false;
        };
        const auto efetivacao = dataAmd(l, kEfetivacao, true);
        if (cnab::campo(l, kEfetivacao) != QLatin1String("00000000")) {
            r.comStatus = true;
            if (tipoRetorno != 1 || algum({"HF"}))
                r.ok = algum({"BW", "HF"});
            else
                r.ok = algum({"BD", "HA"});
            row.SITUACAO = r.ok ? QStringLiteral("OK") : QStringLiteral("REJEITADO");
            if (r.ok) {
                if (!efetivacao)
                    falhaCampo(l, kEfetivacao, QStringLiteral("não é uma data"));
                row.DATA_PAGAMENTO = efetivacao;
            }
        }
        registros << r;
    }

    // Look-ups and the result rows.
    resultado.TipoRetorno = tipoRetorno;
    resultado.LegendaRetorno = tipoRetorno == 1 ? QStringLiteral("Confirmação de Agendamento")
                                                : QStringLiteral("Confirmação de Pagamentos");
    bool agendadoRejeitado = false;
    for (Registro &r : registros) {
        LinhaRetorno &row = r.linha;
        qint64 numero = 0;
        const bool numerica = TryStrToInt64(r.chave, numero);
        if (r.letra == QLatin1String("T")) {
            if (!numerica || !localizador.LocalizaTransferencia(numero))
                continue;
            row.ID_TITULO_PAGAR_MODALIDADE = 0;
        } else if (!r.rastreamento) {
            const auto item = numerica ? localizador.LocalizaItem(numero) : std::nullopt;
            if (!item)
                continue;
            row.ID_TITULO_PAGAR_MODALIDADE = item->id_titulo_pagar_modalidade;
        } else {
            const auto item = localizador.LocalizaRastreamento(r.chave);
            if (!item)
                continue;
            row.ID_TITULO_PAGAR_MODALIDADE = item->id_titulo_pagar_modalidade;
            const auto pagamento = localizador.LocalizaPagamento(item->id_titulo_pagar_modalidade);
            row.NUMERO_PAGAMENTO = pagamento ? QString::number(*pagamento) : QStringLiteral("0");
        }
        if (r.comStatus && !r.ok && tipoRetorno == 1)
            agendadoRejeitado = true;
        resultado.linhas << row;
    }
    resultado.ProcessaHabilitado = tipoRetorno != 1 || agendadoRejeitado;
}

}  // namespace

void LeRetornoPagfor(const QString &nomeArquivo, const QByteArray &conteudo, LocalizadorPagfor &localizador,
                     ResultadoRetorno &resultado)
{
    executaLeitura(resultado, [&] { le(nomeArquivo, conteudo, localizador, resultado); });
}

}  // namespace bankfiles::retorno
