#include "retorno/RetornoHsbc.h"

#include "Strings.h"
#include "cnab/Layout.h"
#include "cnab/Registro.h"
#include "retorno/LeituraRetorno.h"

namespace bankfiles::retorno {

using cnab::ReadField;

namespace {

constexpr ReadField kTipoRegistro{"tipo_registro", 8, 1};
constexpr ReadField kTipoRetorno{"tipo_retorno", 181, 1, false};
constexpr ReadField kServico{"servico", 10, 2};
constexpr ReadField kForma{"forma_lancamento", 12, 2};
constexpr ReadField kSegmento{"segmento", 14, 1};
constexpr ReadField kBancoArquivo{"banco", 1, 3};
constexpr ReadField kOcorrencia{"ocorrencias", 231, 2};
constexpr ReadField kQuantidadeRegistros{"quantidade_registros", 24, 6};
constexpr ReadField kCodigoRemessa{"codigo_remessa_retorno", 143, 1};

struct Mapa {
    ReadField chave, fornecedor, banco, agencia, conta, digitoConta, inteiro, centavos, vencimento, pagamento;
    bool cincoPartes;
};
constexpr ReadField nada{"", 1, 0};
constexpr Mapa kA{{"seu_numero", 74, 16}, {"nome_favorecido", 44, 30}, {"banco_favorecido", 21, 3},
                  {"agencia_favorecido", 24, 5}, {"conta_favorecido", 30, 12}, {"dv_conta_favorecido", 42, 1},
                  {"valor_pagamento", 122, 11}, {"valor_pagamento_centavos", 133, 2}, {"data_pagamento", 94, 8},
                  {"data_pagamento", 94, 8}, true};
constexpr Mapa kJ{{"seu_numero", 183, 20}, {"nome_beneficiario", 62, 30}, {"banco_codigo_barras", 18, 3}, nada, nada, nada,
                  {"valor_documento", 155, 11}, {"valor_documento_centavos", 166, 2}, {"vencimento", 92, 8},
                  {"data_pagamento", 145, 8}, false};
constexpr ReadField kChaveTransferencia{"seu_numero", 74, 16};

struct Registro {
    LinhaRetorno linha;
    QString chave;
    bool transferencia = false, ok = false, comStatus = false;
};

void le(const QString &nomeArquivo, const QByteArray &conteudo, Localizador &localizador, ResultadoRetorno &resultado)
{
    verificaRegistros240(nomeArquivo, conteudo, QStringLiteral("tipo de registro \"%1\" desconhecido"));
    const RegistrosRetorno linhas(nomeArquivo, conteudo);
    if (linhas.isEmpty())
        throw ErroRetorno(QStringLiteral("Arquivo %1: vazio").arg(nomeArquivo));
    const cnab::LinhaLida &ultima = linhas.last();
    if (cnab::campo(ultima, kTipoRegistro) != QLatin1String("9"))
        falha(ultima, QStringLiteral("o arquivo termina sem o registro trailer de arquivo (arquivo incompleto)"));
    if (cnab::inteiro(ultima, kQuantidadeRegistros) != linhas.size())
        falha(ultima, QStringLiteral("o trailer indica %1 registros e o arquivo tem %2 (arquivo incompleto)")
                          .arg(cnab::inteiro(ultima, kQuantidadeRegistros))
                          .arg(linhas.size()));
    if (cnab::campo(linhas.first(), kTipoRegistro) == QLatin1String("0") &&
        cnab::campo(linhas.first(), kCodigoRemessa) == QLatin1String("1"))
        throw ArquivoDeRemessa();
    const int tipoRetorno = int(cnab::inteiro(linhas.first(), kTipoRetorno));

    QList<Registro> registros;
    QString tipoLote;
    std::optional<qint64> tipoDocumento, forma;
    qint64 ordinal = 0;
    for (int i = 1; i < linhas.size(); ++i) {
        const cnab::LinhaLida &l = linhas[i];
        const QString tipo = cnab::campo(l, kTipoRegistro);
        if (tipo == QLatin1String("1")) {
            const QString servico = cnab::campo(l, kServico);
            tipoLote = servico == QLatin1String("50") ? QStringLiteral("T") : QStringLiteral("D");
            tipoDocumento = numeroOuVazio(l, kServico);
            forma = numeroOuVazio(l, kForma);
            continue;
        }
        if (tipo != QLatin1String("3"))
            continue;
        // A detail belongs to the lote opened before it; without one it has no kind.
        if (tipoLote.isEmpty())
            falha(l, QStringLiteral("registro de detalhe antes de qualquer header de lote (arquivo inválido)"));
        const QString seg = cnab::campo(l, kSegmento);
        if (seg != QLatin1String("A") && seg != QLatin1String("J"))
            continue;
        const Mapa &m = seg == QLatin1String("A") ? kA : kJ;
        Registro r;
        LinhaRetorno &row = r.linha;
        row.ID = ++ordinal;
        r.transferencia = tipoLote == QLatin1String("T");
        r.chave = cnab::campo(l, r.transferencia ? kChaveTransferencia : m.chave);
        row.NUMERO_PAGAMENTO = cnab::campo(l, m.chave).left(26);
        row.FORNECEDOR = cnab::campo(l, m.fornecedor).left(26);
        row.BANCO = numeroOuVazio(l, m.banco);
        if (m.cincoPartes) {
            row.AGENCIA = cnab::campo(l, m.agencia);
            row.CONTA_CORRENTE = numeroOuVazio(l, m.conta);
            row.DIGITO_CONTA_CORRENTE = cnab::campo(l, m.digitoConta);
            row.CAMPO_TOTAL = ((row.BANCO ? QString::number(*row.BANCO) : QString()) + "/" + row.AGENCIA + "-/" +
                               (row.CONTA_CORRENTE ? QString::number(*row.CONTA_CORRENTE) : QString()) + "-" +
                               row.DIGITO_CONTA_CORRENTE)
                                  .left(51);
        } else {
            row.CAMPO_TOTAL = ((row.BANCO ? QString::number(*row.BANCO) : QString()) + "/" + row.FORNECEDOR).left(51);
        }
        const qint64 valor = cnab::inteiro(l, m.inteiro) * 100 + cnab::inteiro(l, m.centavos);
        row.VALOR_DOCUMENTO_CENTAVOS = row.VALOR_PAGAMENTO_CENTAVOS = valor;
        row.DATA_VENCIMENTO = cnab::dataOpcional(l, m.vencimento);
        row.TIPO = tipoLote;
        row.TIPO_DOCUMENTO = tipoDocumento;
        row.FORMA_PAGAMENTO = forma;
        row.IR1 = cnab::campo(l, kOcorrencia);
        row.CODIGO_BANCO = numeroOuVazio(l, kBancoArquivo);
        if (cnab::campo(l, m.pagamento) != QLatin1String("00000000")) {
            r.comStatus = true;
            r.ok = row.IR1 == QLatin1String(tipoRetorno == 1 ? "BD" : "00");
            row.SITUACAO = r.ok ? QStringLiteral("OK") : QStringLiteral("REJEITADO");
            if (r.ok)
                row.DATA_PAGAMENTO = cnab::data(l, m.pagamento);
        }
        registros << r;
    }

    resultado.TipoRetorno = tipoRetorno;
    resultado.LegendaRetorno = tipoRetorno == 1 ? QStringLiteral("Consistência de Arquivo")
                                                : QStringLiteral("Confirmação de Pagamentos");
    bool rejeitado = false;
    for (Registro &r : registros) {
        LinhaRetorno &row = r.linha;
        qint64 numero = 0;
        if (!TryStrToInt64(r.chave, numero))
            continue;  // not a number: not located
        if (r.transferencia) {
            if (!localizador.LocalizaTransferencia(numero))
                continue;
            row.NUMERO_TITULO = QString::number(numero);
            row.ID_TITULO_PAGAR_MODALIDADE = 0;
        } else {
            const auto item = localizador.LocalizaItem(numero);
            if (!item)
                continue;
            row.NUMERO_TITULO = QString::number(item->sequencial_titulo_pagar);
            row.ID_TITULO_PAGAR_MODALIDADE = item->id_titulo_pagar_modalidade;
        }
        rejeitado = rejeitado || (r.comStatus && !r.ok && tipoRetorno == 1);
        resultado.linhas << row;
    }
    resultado.ProcessaHabilitado = tipoRetorno != 1 || rejeitado;
}

}  // namespace

void LeRetornoHsbc(const QString &nomeArquivo, const QByteArray &conteudo, Localizador &localizador,
                   ResultadoRetorno &resultado)
{
    executaLeitura(resultado, [&] { le(nomeArquivo, conteudo, localizador, resultado); });
}

}  // namespace bankfiles::retorno
