#include "U_PlugBoletoCedente.h"

namespace plugboleto {

namespace {

const QString kErroSincronizacao = QStringLiteral("Houve um erro ao Sincronizar a Conta e Convênio com o PlugBoleto:");

// Every apostrophe is removed from the body's text before it is sent.
QByteArray SemApostrofo(QByteArray texto) { return texto.replace('\'', QByteArray()); }

QString DetalheResposta(const QJsonObject &resposta, const QByteArray &corpo)
{
    for (const char *membro : {"_mensagem", "mensagem"}) {
        const QJsonValue m = resposta.value(QLatin1String(membro));
        if (m.isString() && !m.toString().isEmpty())
            return m.toString();
    }
    const QJsonValue erro = resposta.value(QStringLiteral("_dados")).toObject().value(QStringLiteral("_erro"));
    if (!erro.isUndefined() && !erro.isNull())
        return TextoMembro(erro);
    return QString::fromUtf8(corpo);
}

TRegistroPlugBoleto Registra(const TClientePlugBoleto &cliente, const QByteArray &corpo, const QUrl &urlNovo,
                              const QUrl &urlExistente, const QString &idExistente, const QString &coluna)
{
    const bool novo = idExistente.trimmed().isEmpty();
    const TRespostaPlugBoleto r = cliente.Envia(novo ? "POST" : "PUT", novo ? urlNovo : urlExistente, SemApostrofo(corpo));
    if (r.erroHttp())
        throw Exception(kErroSincronizacao + r.texto());
    if (!novo) {
        const QJsonDocument d = QJsonDocument::fromJson(r.corpo);
        const QJsonValue status = d.object().value(QStringLiteral("_status"));
        if (d.isObject() && status.isString() && status.toString() != QLatin1String("sucesso"))
            throw Exception(kErroSincronizacao + r.texto());
        return {idExistente.trimmed(), r.texto()};
    }
    const QString prefixo = QStringLiteral("Ocorreu um erro ao salvar o %1, Verifique: ").arg(coluna);
    QJsonObject resposta;
    try {
        resposta = LeObjetoResposta(r.corpo);
    } catch (const Exception &e) {
        throw Exception(prefixo + e.Message());
    }
    if (resposta.value(QStringLiteral("_status")).toString() != QLatin1String("sucesso"))
        throw Exception(prefixo + DetalheResposta(resposta, r.corpo));
    const QJsonValue id = resposta.value(QStringLiteral("_dados")).toObject().value(QStringLiteral("id"));
    bool ok = false;
    const qint64 numero = id.isDouble() ? qint64(id.toDouble()) : id.toString().trimmed().toLongLong(&ok);
    if ((id.isDouble() && (numero <= 0 || double(numero) != id.toDouble())) || (!id.isDouble() && (!ok || numero <= 0)))
        throw Exception(prefixo + QStringLiteral("a resposta não trouxe o id. ") + r.texto());
    return {QString::number(numero), r.texto()};
}

}  // namespace

QByteArray MontaJsonConta(const TContaPlugBoleto &c)
{
    TObjetoJson o;
    o.Adiciona(QStringLiteral("ContaCodigoBanco"), c.codigoBanco)
        .Adiciona(QStringLiteral("ContaNumero"), c.numero)
        .Adiciona(QStringLiteral("ContaAgencia"), c.agencia)
        .Adiciona(QStringLiteral("ContaNumeroDV"), c.numeroDV)
        .Adiciona(QStringLiteral("ContaTipo"), QStringLiteral("CORRENTE"))
        .Adiciona(QStringLiteral("ContaCodigoBeneficiario"), c.codigoBeneficiario)
        .Adiciona(QStringLiteral("ContaCodigoEmpresa"), c.codigoEmpresa);
    return SemApostrofo(o.Texto());
}

QString PadraoCnab(int layoutRemessa)
{
    switch (layoutRemessa) {
    case 0: return QStringLiteral("240");
    case 1: return QStringLiteral("400");
    case 2: return QStringLiteral("444");
    case 3: return QStringLiteral("240");
    default: throw Exception(QStringLiteral("Layout de remessa %1 sem padrão CNAB para o PlugBoleto.").arg(layoutRemessa));
    }
}

QByteArray MontaJsonConvenio(const TConvenioPlugBoleto &c)
{
    TObjetoJson o;
    o.Adiciona(QStringLiteral("ConvenioNumero"), c.numero)
        .Adiciona(QStringLiteral("ConvenioDescricao"), c.descricao)
        .Adiciona(QStringLiteral("ConvenioCarteira"), c.carteira.trimmed().isEmpty() ? QStringLiteral("0") : c.carteira)
        .Adiciona(QStringLiteral("ConvenioEspecie"), QStringLiteral("R$"))
        .Adiciona(QStringLiteral("ConvenioPadraoCNAB"), PadraoCnab(c.layoutRemessa))
        .Adiciona(QStringLiteral("ConvenioNumeroRemessa"), c.numeroRemessa)
        .Adiciona(QStringLiteral("ConvenioReiniciarDiariamente"), false)
        .Adiciona(QStringLiteral("Conta"), double(c.conta));
    return SemApostrofo(o.Texto());
}

TRegistroPlugBoleto RegistraConta(const TClientePlugBoleto &cliente, const TContaPlugBoleto &conta, const QString &idExistente)
{
    const auto &cfg = cliente.Configuracao();
    const QUrl existente = idExistente.trimmed().isEmpty() ? QUrl() : UrlConta(cfg, idExistente);
    return Registra(cliente, MontaJsonConta(conta), UrlContas(cfg), existente, idExistente, QStringLiteral("ID_CONTA_PLUGBOLETO"));
}

TRegistroPlugBoleto RegistraConvenio(const TClientePlugBoleto &cliente, const TConvenioPlugBoleto &convenio, const QString &idExistente)
{
    const auto &cfg = cliente.Configuracao();
    if (convenio.conta <= 0)
        throw Exception(QStringLiteral("A conta corrente ainda não foi sincronizada com o PlugBoleto."));
    const QUrl existente = idExistente.trimmed().isEmpty() ? QUrl() : UrlConvenio(cfg, idExistente);
    return Registra(cliente, MontaJsonConvenio(convenio), UrlConvenios(cfg), existente, idExistente,
                    QStringLiteral("ID_CONVENIO_PLUGBOLETO"));
}

QString TextoSincronizacao(const TRegistroPlugBoleto &conta, const TRegistroPlugBoleto &convenio)
{
    return conta.resposta + QStringLiteral("     ") + convenio.resposta;
}

}  // namespace plugboleto
