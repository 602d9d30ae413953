#include "retorno/RetornoSafra.h"

#include "Strings.h"
#include "cnab/Layout.h"
#include "cnab/Registro.h"
#include "retorno/LeituraRetorno.h"

namespace bankfiles::retorno {

using cnab::ReadField;

namespace {

constexpr int kTamanho = 400;

constexpr ReadField kTipoRegistro{"tipo_registro", 1, 1};
constexpr ReadField kOperacao{"operacao", 2, 1};
constexpr ReadField kSequencial{"sequencial", 395, 6};
constexpr ReadField kTipoItem{"tipo_item", 38, 1};
constexpr ReadField kNumeroItem{"numero_item", 39, 24};
constexpr ReadField kInscricao{"documento_favorecido", 63, 14};
constexpr ReadField kNumeroTitulo{"numero_documento", 80, 10};
constexpr ReadField kLetra{"tipo_pagamento", 108, 1, false};
constexpr ReadField kOcorrencia{"ocorrencia", 109, 2, false};
constexpr ReadField kTransferencia{"numero_transferencia", 121, 15};
constexpr ReadField kVencimento{"vencimento", 147, 6};
constexpr ReadField kMotivo1{"motivo_1", 166, 3};
constexpr ReadField kMotivos{"motivos", 169, 105};
constexpr ReadField kNome{"nome_favorecido", 296, 30};
// By letter.
constexpr ReadField kBancoC{"banco", 127, 3}, kAgenciaC{"agencia", 346, 7}, kContaC{"conta", 353, 10};
constexpr ReadField kBancoL{"banco", 247, 3}, kAgenciaL{"agencia", 250, 7}, kContaL{"conta", 260, 10};
constexpr ReadField kValorDocumento{"valor_documento", 153, 13};
constexpr ReadField kValorPagoL{"valor_pagamento", 218, 13};
constexpr ReadField kValorK{"valor_pagamento", 358, 13};
constexpr ReadField kPagamentoL{"data_pagamento", 385, 6};
constexpr ReadField kPagamentoK{"data_pagamento", 371, 6};

constexpr ReadField kMapa[] = {kTipoRegistro, kOperacao, kSequencial, kTipoItem, kNumeroItem, kInscricao, kNumeroTitulo,
                               kLetra, kOcorrencia, kTransferencia, kVencimento, kMotivo1, kMotivos, kNome, kBancoC,
                               kAgenciaC, kContaC, kBancoL, kAgenciaL, kContaL, kValorDocumento, kValorPagoL, kValorK,
                               kPagamentoL, kPagamentoK};
static_assert(cnab::insideRecord(kMapa, kTamanho));

// A value with two implied decimals; an empty field reads 0.
qint64 valor(const cnab::LinhaLida &l, const ReadField &f)
{
    return cnab::campo(l, f).isEmpty() ? 0 : cnab::centavos(l, f);
}

// DDMMYY, years 20yy; none for "000000" or blanks.
std::optional<QDate> dataDma(const cnab::LinhaLida &l, const ReadField &f, bool obrigatoria)
{
    const QString s = cnab::campo(l, f);
    if (s.isEmpty() || s == QLatin1String("000000"))
        return std::nullopt;
    const QDate d = s.size() == 6 ? QDate::fromString(s.left(4) + QStringLiteral("20") + s.mid(4), QStringLiteral("ddMMyyyy"))
                                  : QDate();
    if (!d.isValid()) {
        if (obrigatoria)
            falhaCampo(l, f, QStringLiteral("não é uma data"));
        return std::nullopt;
    }
    return d;
}

struct Registro {
    LinhaRetorno linha;
    bool transferencia = false, consultar = false;
    qint64 numero = 0, transferenciaNumero = 0;
    bool rejeitado = false;
};

void le(const QString &nomeArquivo, const QByteArray &conteudo, Localizador &localizador, ResultadoRetorno &resultado)
{
    const RegistrosRetorno linhas(nomeArquivo, conteudo);
    verificaEstrutura(linhas, nomeArquivo, {"Safra", kTamanho, false, kTipoRegistro, "19"});
    if (cnab::campo(linhas.first(), kOperacao) == QLatin1String("1"))
        throw ArquivoDeRemessa();
    const cnab::LinhaLida &ultima = linhas.last();
    if (linhas.size() < 2 || cnab::campo(ultima, kTipoRegistro) != QLatin1String("9"))
        falha(ultima, QStringLiteral("o arquivo termina sem o registro trailer (arquivo incompleto)"));
    if (cnab::inteiro(ultima, kSequencial) != linhas.size())
        falha(ultima, QStringLiteral("o trailer é o registro %1 e o arquivo tem %2 (arquivo incompleto)")
                          .arg(cnab::inteiro(ultima, kSequencial))
                          .arg(linhas.size()));

    static const QStringList listados{"11", "12", "13", "14", "15", "16", "19", "20", "21"};
    QList<Registro> registros;
    qint64 ordinal = 0;
    for (int i = 1; i + 1 < linhas.size(); ++i) {
        const cnab::LinhaLida &l = linhas[i];
        Registro r;
        LinhaRetorno &row = r.linha;
        row.ID = ++ordinal;
        const QString tipoItem = cnab::campo(l, kTipoItem);
        // Every item this system sends carries its kind first in "your number".
        if (tipoItem.isEmpty())
            falhaCampo(l, kTipoItem, QStringLiteral("está em branco: o registro de detalhe não tem o tipo do item (arquivo inválido)"));
        const QString letra = cnab::campo(l, kLetra);
        const QString ocorrencia = cnab::campo(l, kOcorrencia);
        if (!TryStrToInt64(cnab::campo(l, kNumeroItem), r.numero))
            r.numero = 0;  // not a number: not looked up
        r.transferencia = tipoItem == QLatin1String("T");
        if (r.transferencia) {
            r.consultar = TryStrToInt64(cnab::campo(l, kTransferencia), r.transferenciaNumero);
        } else {
            r.consultar = r.numero > 0 && letra != QLatin1String("A") &&
                          !(letra == QLatin1String("K") && ocorrencia == QLatin1String("11"));
        }
        row.CGC = cnab::campo(l, kInscricao).left(26);
        row.FORNECEDOR = cnab::campo(l, kNome).left(26);
        row.NUMERO_PAGAMENTO = QString::number(r.numero);
        row.NUMERO_TITULO = cnab::campo(l, kNumeroTitulo).left(26);
        row.TIPO_DOCUMENTO = 0;
        row.FORMA_PAGAMENTO = 0;
        std::optional<QDate> pagamento;
        const ReadField *campoPagamento = nullptr;
        if (letra == QLatin1String("C") || letra == QLatin1String("L")) {
            const bool c = letra == QLatin1String("C");
            row.BANCO = numeroOuVazio(l, c ? kBancoC : kBancoL);
            row.AGENCIA = cnab::campo(l, c ? kAgenciaC : kAgenciaL);
            row.CONTA_CORRENTE = numeroOuVazio(l, c ? kContaC : kContaL);
            row.CAMPO_TOTAL = ((row.BANCO ? QString::number(*row.BANCO) : QString()) + "/" + row.AGENCIA + "/" +
                               (row.CONTA_CORRENTE ? QString::number(*row.CONTA_CORRENTE) : QString()))
                                  .left(51);
            row.VALOR_DOCUMENTO_CENTAVOS = valor(l, kValorDocumento);
            row.VALOR_PAGAMENTO_CENTAVOS = valor(l, c ? kValorDocumento : kValorPagoL);
            if (!c)
                campoPagamento = &kPagamentoL;
        } else if (letra == QLatin1String("K")) {
            row.CAMPO_TOTAL = (QStringLiteral("/") + row.FORNECEDOR).left(51);
            row.VALOR_DOCUMENTO_CENTAVOS = row.VALOR_PAGAMENTO_CENTAVOS = valor(l, kValorK);
            campoPagamento = &kPagamentoK;
        } else {
            row.VALOR_DOCUMENTO_CENTAVOS = row.VALOR_PAGAMENTO_CENTAVOS = 0;
        }
        row.IR1 = row.IR2 = row.IR3 = row.IR4 = row.IR5 = QStringLiteral("00");
        if (listados.contains(ocorrencia)) {
            row.IR1 = ocorrencia;
            row.IR2 = cnab::campo(l, kMotivo1);
            const QString motivos = cnab::campo(l, kMotivos);
            if (!motivos.isEmpty())
                row.IR3 = motivos.mid(0, 3);
            if (motivos.size() >= 6)
                row.IR4 = motivos.mid(3, 3);
            if (motivos.size() >= 9)
                row.IR5 = motivos.mid(6, 3);
        }
        row.DATA_VENCIMENTO = dataDma(l, kVencimento, false);
        if (campoPagamento && cnab::campo(l, *campoPagamento) != QLatin1String("000000")) {
            pagamento = dataDma(l, *campoPagamento, true);
            const bool ok = temOcorrencia(row, QLatin1StringView("00"));
            row.SITUACAO = ok ? QStringLiteral("OK") : QStringLiteral("REJEITADO");
            r.rejeitado = !ok;
            if (ok)
                row.DATA_PAGAMENTO = pagamento;
        }
        row.TIPO = tipoItem;
        registros << r;
    }

    bool rejeitado = false;
    for (Registro &r : registros) {
        LinhaRetorno &row = r.linha;
        if (!r.consultar)
            continue;
        qint64 modalidade = 0;
        if (r.transferencia) {
            if (!localizador.LocalizaTransferencia(r.transferenciaNumero))
                continue;
        } else {
            const auto item = localizador.LocalizaItem(r.numero);
            if (!item)
                continue;
            modalidade = item->id_titulo_pagar_modalidade;
        }
        row.ID_TITULO_PAGAR_MODALIDADE = modalidade;
        if (modalidade == 0)
            row.TIPO = QStringLiteral("X");
        rejeitado = rejeitado || r.rejeitado;
        resultado.linhas << row;
    }
    resultado.ProcessaHabilitado = resultado.TipoRetorno != 1 || rejeitado;
}

}  // namespace

void LeRetornoSafra(const QString &nomeArquivo, const QByteArray &conteudo, Localizador &localizador,
                    ResultadoRetorno &resultado)
{
    executaLeitura(resultado, [&] { le(nomeArquivo, conteudo, localizador, resultado); });
}

}  // namespace bankfiles::retorno
