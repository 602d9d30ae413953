#include "U_PlugBoletoRemessa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace plugboleto {

namespace {

TRespostaPlugBoleto Exige(const TRespostaPlugBoleto &r, const QString &onde)
{
    if (r.erroHttp())
        throw Exception(QStringLiteral("Erro HTTP %1 %2: %3").arg(r.status).arg(onde, r.texto()));
    return r;
}

QString Texto(const QJsonObject &o, const char *membro) { return TextoMembro(o.value(QLatin1String(membro))); }

bool Nulo(const QString &t) { return t.trimmed().isEmpty() || t.trimmed() == QLatin1String("null"); }

}  // namespace

QString NomeRemessaAutomatica(qint64 sequencialRemessa) { return QStringLiteral("Remessa Automatica %1").arg(sequencialRemessa); }

QString NomeArquivoSeguro(const QString &nome)
{
    QString base = nome.trimmed();
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = base.section(QLatin1Char('/'), -1);
    if (base.size() > 1 && base.at(1) == QLatin1Char(':'))
        base = base.mid(2);
    // Kept character by character: a pattern match gives up on text that is not valid UTF-16
    // (a lone surrogate) and would leave it whole.
    QString limpo;
    for (QChar c : std::as_const(base)) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'.' || u == u'_' ||
            u == u'-')
            limpo += c;
    }
    base = limpo;
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    if (base.isEmpty())
        throw Exception(QStringLiteral("Nome de arquivo de remessa inválido: %1").arg(nome));
    const QString ext = QFileInfo(base).suffix().toLower();
    if (ext != QLatin1String("txt") && ext != QLatin1String("rem"))
        base += QStringLiteral(".txt");
    return base;
}

TResultadoRemessa TrataRetornoRemessaPlugBoleto(const QByteArray &resposta, const QString &pasta)
{
    TResultadoRemessa res;
    const QJsonObject dados = LeObjetoResposta(resposta).value(QStringLiteral("_dados")).toObject();
    const QJsonArray sucesso = dados.value(QStringLiteral("_sucesso")).toArray();
    const QJsonArray falha = dados.value(QStringLiteral("_falha")).toArray();
    if (!sucesso.isEmpty()) {
        for (const QJsonValue &v : sucesso) {
            const QJsonObject o = v.toObject();
            TArquivoRemessa a;
            a.nome = NomeArquivoSeguro(Texto(o, "arquivo"));
            const auto decodificado = QByteArray::fromBase64Encoding(o.value(QStringLiteral("remessa")).toString().toLatin1(),
                                                                     QByteArray::AbortOnBase64DecodingErrors);
            if (!decodificado)
                throw Exception(QStringLiteral("O arquivo de remessa %1 devolvido pelo PlugBoleto não pôde ser lido.").arg(a.nome));
            a.texto = *decodificado;
            const QString situacao = Texto(o, "situacao").toUpper();
            a.situacao = situacao == QLatin1String("GERADA") ? QStringLiteral("G") : situacao == QLatin1String("FALHA") ? QStringLiteral("F") : QStringLiteral("E");
            a.mensagem = o.value(QStringLiteral("mensagem")).toString();
            if (!pasta.isEmpty()) {
                a.caminho = QDir(pasta).filePath(a.nome);
                QFile f(a.caminho);
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(a.texto + "\r\n") != a.texto.size() + 2)
                    throw Exception(QStringLiteral("Não foi possível gravar o arquivo de remessa %1.").arg(a.caminho));
                res.pasta = QDir::toNativeSeparators(QDir(pasta).absolutePath()) + QDir::separator();
            }
            res.arquivos << a;
        }
    } else {
        for (const QJsonValue &v : falha) {
            const QJsonObject o = v.toObject();
            res.erros << Texto(o, "idintegracao") + Texto(o, "_erro");
        }
    }
    return res;
}

TResultadoRemessa EnviaRemessaPlugBoleto(const TClientePlugBoleto &cliente, const QStringList &ids, int tipo, const QString &pasta)
{
    if (tipo != 0 && tipo != 1)
        throw Exception(QStringLiteral("Tipo de remessa PlugBoleto inválido: %1").arg(tipo));
    if (ids.isEmpty())
        throw Exception(QStringLiteral("Nenhum boleto registrado no PlugBoleto para a remessa."));
    const auto &cfg = cliente.Configuracao();
    const TRespostaPlugBoleto boletos = Exige(cliente.Envia("GET", UrlBoletos(cfg, ids)), QStringLiteral("na remessa do PlugBoleto"));
    LeObjetoResposta(boletos.corpo);  // the situations are read without further effect
    QJsonArray corpo;
    for (const QString &id : ids)
        corpo.append(QString(id).remove(QLatin1Char('"')));
    const TRespostaPlugBoleto r =
        Exige(cliente.Envia("POST", UrlRemessasLote(cfg), EscreveValorJson(corpo)), QStringLiteral("na remessa do PlugBoleto"));
    if (tipo == 1) {
        TResultadoRemessa res;
        res.automatica = true;
        return res;
    }
    return TrataRetornoRemessaPlugBoleto(r.corpo, pasta);
}

QString EnviaArquivoRetornoPlugBoleto(const TClientePlugBoleto &cliente, const QByteArray &arquivo)
{
    TObjetoJson o;
    o.Adiciona(QStringLiteral("Arquivo"), QString::fromLatin1(arquivo.toBase64()));
    const TRespostaPlugBoleto r = cliente.Envia("POST", UrlRetornos(cliente.Configuracao()), o.Texto());
    if (r.erroHttp())
        throw Exception(QStringLiteral("Ocorreu o Erro ") + r.texto());
    QString token;
    try {
        token = LeProtocoloResposta(r.corpo);
    } catch (const Exception &) {
    }
    if (token.isEmpty())
        throw Exception(QStringLiteral("Ocorreu o Erro ") + r.texto());
    return token;
}

TResultadoRetorno ConsultaRetornoPlugBoleto(const TClientePlugBoleto &cliente, const QString &token, const QDate &hoje)
{
    if (token.trimmed().isEmpty())
        throw Exception(QStringLiteral("O retorno ainda não foi enviado ao PlugBoleto (sem token)."));
    const auto &cfg = cliente.Configuracao();
    const TRespostaPlugBoleto r = Exige(cliente.Envia("GET", UrlRetornoToken(cfg, token)), QStringLiteral("ao consultar o retorno no PlugBoleto"));
    const QJsonObject dados = LeObjetoResposta(r.corpo).value(QStringLiteral("_dados")).toObject();
    const QJsonArray titulos = dados.value(QStringLiteral("titulos")).toArray();
    const QJsonArray naoConciliados = dados.value(QStringLiteral("titulosNaoConciliados")).toArray();
    if (titulos.isEmpty() && naoConciliados.isEmpty())
        throw Exception(QStringLiteral("Ocorreu um Erro ao Tentar Consultar o Arquivo ") + dados.value(QStringLiteral("mensagem")).toString() +
                        QStringLiteral(" "));
    const QString hojeTexto = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    TResultadoRetorno res;
    for (const QJsonValue &v : titulos) {
        TTituloConciliado t;
        t.idIntegracao = Texto(v.toObject(), "idIntegracao").remove(QLatin1Char('\''));
        const TRespostaPlugBoleto b = cliente.Envia("GET", UrlBoletos(cfg, {t.idIntegracao}));
        if (b.erroHttp()) {
            res.ignorados << t.idIntegracao;
            continue;
        }
        const QJsonArray boletos = LeObjetoResposta(b.corpo).value(QStringLiteral("_dados")).toArray();
        if (boletos.isEmpty()) {
            res.ignorados << t.idIntegracao;
            continue;
        }
        t.boleto = boletos.first().toObject();
        if (Nulo(Texto(t.boleto, "PagamentoData")))
            t.boleto.insert(QStringLiteral("PagamentoData"), hojeTexto);
        const QJsonArray movimentos = t.boleto.value(QStringLiteral("TituloMovimentos")).toArray();
        t.comMovimentos = !movimentos.isEmpty();
        for (const QJsonValue &m : movimentos) {
            const QJsonObject o = m.toObject();
            TMovimentoRetorno mov{Texto(o, "codigo"), RemoveAcento(o.value(QStringLiteral("mensagem")).toString()), Texto(o, "data"),
                                  Texto(o, "taxa")};
            if (mov.taxa == QLatin1String("0,00") || Nulo(mov.taxa))
                mov.taxa.clear();
            if (Nulo(mov.data))
                mov.data.clear();
            t.movimentos << mov;
        }
        if (!t.comMovimentos)
            t.movimentos << TMovimentoRetorno{QStringLiteral("2"), QStringLiteral("Entrada Confirmada"), hojeTexto, {}};
        res.conciliados << t;
    }
    for (const QJsonValue &v : naoConciliados) {
        const QJsonObject o = v.toObject();
        TTituloNaoConciliado t;
        const QJsonArray ocorrencias = o.value(QStringLiteral("Ocorrencias")).toArray();
        t.ocorrencia = ocorrencias.isEmpty() ? QString() : TextoMembro(ocorrencias.first());
        t.codigoMovimento = Texto(o, "CodigoMovimento");
        t.nossoNumero = Texto(o, "TituloNossoNumero");
        t.valorPago = Texto(o, "PagamentoValorPago");
        t.pagamentoData = Texto(o, "PagamentoData");
        t.pagamentoRealizado = Texto(o, "PagamentoRealizado");
        t.pagamentoDataCredito = Texto(o, "PagamentoDataCredito");
        t.numeroDocumento = Texto(o, "TituloNumeroDocumento");
        t.valorTaxaCobranca = Texto(o, "PagamentoValorTaxaCobranca");
        t.identificacaoEmpresa = Texto(o, "TituloIdentificacaoEmpresa");
        res.naoConciliados << t;
    }
    return res;
}

double NumeroRetorno(const QString &texto)
{
    QString t = texto.trimmed();
    if (Nulo(t))
        return 0;
    if (t.contains(QLatin1Char(',')))
        t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(texto));
    return v;
}

QDate DataRetorno(const QString &texto)
{
    const QString t = texto.trimmed();
    if (Nulo(t))
        return {};
    for (const char *f : {"dd/MM/yyyy", "yyyy-MM-dd", "dd-MM-yyyy"}) {
        const QDate d = QDate::fromString(t.left(10), QLatin1String(f));
        if (d.isValid())
            return d;
    }
    throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(texto));
}

QList<TLinhaDados> LinhasTituloConciliado(const TTituloConciliado &t)
{
    const QJsonObject &b = t.boleto;
    QList<TLinhaDados> linhas;
    const bool liquidado = Texto(b, "PagamentoRealizado") == QLatin1String("true") && Texto(b, "situacao") == QLatin1String("LIQUIDADO");
    const QDate pagamento = DataRetorno(Texto(b, "PagamentoData"));
    const QDate credito = Nulo(Texto(b, "PagamentoDataCredito")) ? pagamento : DataRetorno(Texto(b, "PagamentoDataCredito"));
    auto texto = [&](const char *m) { return Nulo(Texto(b, m)) ? QString() : Texto(b, m); };
    for (const TMovimentoRetorno &m : t.movimentos) {
        TLinhaDados l;
        l.Define("CODIGO_EMPRESA_BANCO", QVariant());
        l.Define("EXECUTA_MOV_BANCARIO", liquidado ? 1 : 0);
        l.Define("EXECUTA_RET_INSTRUCAO", 1);
        for (const char *zero : {"ATUALIZA_NOSSO_NUMERO", "REJEITADO", "PROCESSADO", "VALOR_ENCARGOS", "VALOR_BRUTO", "SELECIONA"})
            l.Define(QLatin1String(zero), 0);
        l.Define("VALOR_PAGO", NumeroRetorno(Texto(b, "PagamentoValorPago")));
        l.Define("VALOR_TITULO", NumeroRetorno(Texto(b, "TituloValor")));
        l.Define("VALOR_DESPESA", NumeroRetorno(Texto(b, "PagamentoValorOutrasDespesas")));
        l.Define("VALOR_ACRESCIMO", NumeroRetorno(Texto(b, "TituloValorJuros")));
        l.Define("VALOR_DESCONTO", NumeroRetorno(Texto(b, "TituloValorDesconto")));
        l.Define("COMPLEMENTO", m.taxa);
        l.Define("SEU_NUMERO", texto("TituloNossoNumeroImpressao"));
        l.Define("NOSSO_NUMERO", texto("TituloNossoNumero"));
        l.Define("NUMERO_TITULO", texto("TituloNumeroDocumento"));
        l.Define("NUMERO_CONTA_CORRENTE", texto("CedenteConta"));
        l.Define("DIGITO_CONTA_CORRENTE", texto("CedenteContaNumeroDV"));
        l.Define("NUMERO_AGENCIA", texto("CedenteAgencia"));
        l.Define("DIGITO_AGENCIA", texto("CedenteAgenciaDV"));
        l.Define("DATA_OPERACAO", pagamento);
        l.Define("DATA_CREDITO", credito);
        l.Define("CARTEIRA_TITULO", texto("CedenteCarteira"));
        l.Define("OCORRENCIA_PLUGBOLETO", m.codigo);
        l.Define("DESCRICAO_OCORRENCIA", m.mensagem);
        l.Define("DATA_MOVIMENTO", m.data.isEmpty() ? DataRetorno(Texto(b, "TituloDataEmissao")) : DataRetorno(m.data));
        linhas << l;
    }
    return linhas;
}

TLinhaDados LinhaTituloNaoConciliado(const TTituloNaoConciliado &t)
{
    TLinhaDados l;
    l.Define("CODIGO_EMPRESA_BANCO", QVariant());
    l.Define("COMPLEMENTO", QVariant());
    for (const char *zero : {"REJEITADO", "PROCESSADO", "VALOR_ENCARGOS", "VALOR_ACRESCIMO", "VALOR_DESCONTO", "VALOR_BRUTO", "SELECIONA",
                             "ATUALIZA_NOSSO_NUMERO"})
        l.Define(QLatin1String(zero), 0);
    l.Define("EXECUTA_RET_INSTRUCAO", 1);
    l.Define("EXECUTA_MOV_BANCARIO", t.pagamentoRealizado == QLatin1String("true") ? 1 : 0);
    l.Define("VALOR_PAGO", NumeroRetorno(t.valorPago));
    l.Define("VALOR_DESPESA", NumeroRetorno(t.valorTaxaCobranca));
    l.Define("SEU_NUMERO", Nulo(t.identificacaoEmpresa) ? QString() : t.identificacaoEmpresa);
    l.Define("NOSSO_NUMERO", t.nossoNumero);
    l.Define("NUMERO_TITULO", Nulo(t.numeroDocumento) ? QString() : t.numeroDocumento);
    bool ok = false;
    const int codigo = t.codigoMovimento.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(t.codigoMovimento));
    l.Define("CODIGO_OCORRENCIA", codigo);
    l.Define("DESCRICAO_OCORRENCIA", t.ocorrencia);
    const QDate pagamento = DataRetorno(t.pagamentoData);
    l.Define("DATA_MOVIMENTO", pagamento);
    l.Define("DATA_OPERACAO", pagamento);
    l.Define("DATA_CREDITO", Nulo(t.pagamentoDataCredito) ? pagamento : DataRetorno(t.pagamentoDataCredito));
    l.Define("CONCILIADO", QStringLiteral("N"));
    return l;
}

}  // namespace plugboleto
