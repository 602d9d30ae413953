#include "U_eDocServico.h"

#include "CodificaURL.h"
#include "Exceptions.h"
#include "TQuery.h"

#include <QFile>
#include <QStringDecoder>
#include <QUrl>

#include <memory>

namespace edoc {

namespace {

const QString kCR = QStringLiteral("\r");

QString SoDigitos(const QString &texto)
{
    QString r;
    for (const QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

// The service writes Portuguese text; it is read as UTF-8, or as Latin-1 when it is not UTF-8.
QString Texto(const QByteArray &corpo)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(corpo);
    return utf8.hasError() ? QString::fromLatin1(corpo) : texto;
}

}  // namespace

QStringList CamposResposta(const QString &linha, const QString &delim, int quantos, QString *resto, int *achados)
{
    int contados = 0;
    if (!achados)
        achados = &contados;
    QStringList campos;
    int inicio = 0;
    *achados = 0;
    resto->clear();
    while (campos.size() < quantos) {
        const int p = delim.isEmpty() ? -1 : linha.indexOf(delim, inicio);
        if (p < 0) {
            campos << linha.mid(inicio);
            ++*achados;
            while (campos.size() < quantos)
                campos << QString();
            return campos;
        }
        campos << linha.mid(inicio, p - inicio);
        ++*achados;
        inicio = p + delim.size();
    }
    *resto = linha.mid(inicio);
    ++*achados;  // something follows the last field asked for
    return campos;
}

const char *const TClienteEDoc::CaminhoConsultaNFePorChave =
    "/DizadazAVODoz/nfe/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,"
    "dtCancelamento,dtAutorizacao,numero,serie,nprotcanc&Filtro=chave=";

void ValidaParametrosEDoc(const TParametrosEDoc &p)
{
    if (p.host.trimmed().isEmpty())
        throw Exception(QStringLiteral("Atenção! Host não configurado!"));
    if (p.porta.trimmed().isEmpty())
        throw Exception(QStringLiteral("Atenção! Porta não configurada!"));
    if (p.grupo.trimmed().isEmpty())
        throw Exception(QStringLiteral("Atenção! Grupo não configurado!"));
    if (p.usuario.trimmed().isEmpty())
        throw Exception(QStringLiteral("Atenção! Usuario não configurado!"));
    if (p.senha.trimmed().isEmpty())
        throw Exception(QStringLiteral("Atenção! Senha não configurada!"));
    if (p.delimitador.isEmpty())
        throw Exception(QStringLiteral("Atenção! Delimitador não configurado!"));
}

TParametrosEDoc LerParametrosEDoc(qint64 codigoEmpresa, const QVariant &cnpj)
{
    TQuery q(QStringLiteral("Q_Parametros"));
    q.SQL.SetText(QStringLiteral(
        "SELECT p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario, p.edoc_senha, p.edoc_delimitador,\n"
        "       e.cnpj\n"
        "  FROM erp_fis.empresa e\n"
        "  LEFT JOIN erp_nfe.parametros p ON p.codigo_empresa = e.codigo_empresa\n"
        " WHERE e.codigo_empresa = :CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(codigoEmpresa);
    q.Open();
    TParametrosEDoc p;
    p.host = q.FieldByName(QStringLiteral("EDOC_HOST"))->AsString();
    p.porta = q.FieldByName(QStringLiteral("EDOC_PORTA"))->AsString();
    p.grupo = q.FieldByName(QStringLiteral("EDOC_GRUPO"))->AsString();
    p.usuario = q.FieldByName(QStringLiteral("EDOC_USUARIO"))->AsString();
    p.senha = q.FieldByName(QStringLiteral("EDOC_SENHA"))->AsString();
    p.delimitador = q.FieldByName(QStringLiteral("EDOC_DELIMITADOR"))->AsString();
    const QString doc = cnpj.isNull() ? QString() : cnpj.toString();
    p.cnpj = SoDigitos(doc.trimmed().isEmpty() ? q.FieldByName(QStringLiteral("CNPJ"))->AsString() : doc);
    q.Close();
    ValidaParametrosEDoc(p);
    return p;
}

QString MapeiaSituacaoEDoc(const QString &situacaoServico, const QString &descricaoRetorno, bool epec, TAbaEDoc aba)
{
    const QString s = situacaoServico.trimmed().toUpper();
    const QString motivo = descricaoRetorno.toUpper();
    const bool autorizado = motivo.contains(QLatin1String("AUTORIZADO"));
    QString letra = situacaoServico;
    if (s == QLatin1String("ENCERRADA"))
        letra = QStringLiteral("E");
    else if (s == QLatin1String("AUTORIZADA"))
        letra = QStringLiteral("A");
    else if (s == QLatin1String("CANCELADA"))
        letra = QStringLiteral("C");
    else if (s == QLatin1String("DENEGADA"))
        letra = QStringLiteral("G");
    else if ((s == QLatin1String("REJEITADA") || s == QLatin1String("INUTILIZADA")) && !autorizado && !epec)
        letra = QStringLiteral("D");
    else if ((s == QLatin1String("REJEITADA") || s == QLatin1String("RECEBIDA")) && (autorizado || epec))
        letra = QStringLiteral("P");
    // Reasons that mean the document may already be authorised: it must be resolved, not sent again.
    for (const char *frase : {"INDEVIDO", "EXISTE CT-E JA AUTORIZADO", "LOTE EM PROCESSAMENTO", "DUPLICIDADE"})
        if (motivo.contains(QLatin1String(frase)))
            return QStringLiteral("P");
    if (aba == TAbaEDoc::MDFe && motivo.contains(QLatin1String("POSTERIOR A DATA/HORA")))
        return QStringLiteral("P");
    return letra;
}

TClienteEDoc::TClienteEDoc()
{
    DescricaoSituacao = [](const QString &situacao) {
        TQuery q(QStringLiteral("Q_DescricaoSituacao"));
        q.SQL.SetText(QStringLiteral("SELECT substr(erp_nfe.descricao_situacao(:SITUACAO), 1, 100) AS descricao"));
        q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(situacao);
        q.Open();
        const QString r = q.Fields[0]->AsString();
        q.Close();
        return r;
    };
}

void TClienteEDoc::Configura(const TParametrosEDoc &p)
{
    ValidaParametrosEDoc(p);
    const QString host = p.host.trimmed();
    const bool comEsquema = host.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || host.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    m_serverUrl = (comEsquema ? host : QStringLiteral("https://") + host) + QLatin1Char(':') + p.porta.trimmed();
    m_delimitador = p.delimitador;
    m_grupo = p.grupo;
    m_cnpj = SoDigitos(p.cnpj);
    m_cookie = QStringLiteral("DizadazAVODoz=cnpj=%1&grupo=%2&usuario=%3&senha=%4;")
                   .arg(m_cnpj, p.grupo, p.usuario, p.senha)
                   .toUtf8();
}

QString TClienteEDoc::Envia(const QByteArray &metodo, const QString &caminho, const QByteArray &corpo) const
{
    if (m_serverUrl.isEmpty())
        throw Exception(QStringLiteral("Atenção! Parâmetros do eDoc não configurados!"));
    erp::net::HttpRequest req;
    req.method = metodo;
    req.url = QUrl(m_serverUrl + caminho, QUrl::TolerantMode);
    req.headers = {{"Cookie", m_cookie},
                   {"Accept", "*/*"},
                   {"Content-Language", "pt-br"},
                   {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
    if (!corpo.isNull())
        req.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    req.body = corpo;
    req.timeoutMs = m_tempoLimiteMs;
    req.allowPlainHttp = erp::net::PermiteHttpSemTls();
    const erp::net::HttpResponse resp = erp::net::HttpClient().send(req);
    if (!resp.ok()) {
        // The body of a failed answer may carry the service's own message.
        const QString texto = Texto(resp.body).trimmed();
        throw Exception(texto.isEmpty() ? resp.errorText : resp.errorText + QStringLiteral(": ") + texto.left(500));
    }
    return Texto(resp.body);
}

QString TClienteEDoc::Get(const QString &caminho) const
{
    return Envia("GET", caminho, QByteArray());
}

QString TClienteEDoc::Post(const QString &caminho, const QStringList &pares) const
{
    return Envia("POST", caminho, pares.join(QLatin1Char('&')).toUtf8());
}

QString TClienteEDoc::PostTexto(const QString &caminho, const QString &corpo) const
{
    QByteArray b = corpo.toUtf8();
    if (b.isNull())
        b = QByteArray("");
    return Envia("POST", caminho, b);
}

void TClienteEDoc::validaException(const QString &retorno) const
{
    if (!validaExceptionSemRetornarExcecao(retorno))
        return;
    QString resto;
    int achados = 0;
    const QStringList campos = CamposResposta(retorno, m_delimitador, 2, &resto, &achados);
    QString mensagem = campos.value(1) + QLatin1Char(' ') + resto;
    // An exception without delimiters still reports what the service said.
    if (mensagem.trimmed().isEmpty())
        mensagem = retorno.trimmed();
    throw Exception(mensagem);
}

bool TClienteEDoc::validaExceptionSemRetornarExcecao(const QString &retorno)
{
    return retorno.toUpper().contains(QLatin1String("EXCEPTION"));
}

void TClienteEDoc::validaRejeicao(const QString &retorno) const
{
    if (retorno.contains(QLatin1String("EXCEPTION")) || retorno.contains(QLatin1String("REJEICAO"), Qt::CaseInsensitive)
        || retorno.contains(QStringLiteral("Rejeição"), Qt::CaseInsensitive) || retorno.contains(QLatin1String("|102|"))) {
        QString resto;
        int achados = 0;
        CamposResposta(retorno, m_delimitador, 2, &resto, &achados);
        throw Exception(resto);
    }
}

QString TClienteEDoc::removeCDATA(const QString &retorno)
{
    QString r = retorno;
    if (r.toUpper().contains(QLatin1String("<![CDATA[<")))
        r.remove(0, 9);
    const QString linha = QStringLiteral("\\\\linedelimiter]]>");
    int p = r.indexOf(linha);
    if (p >= 0)
        r.remove(p, linha.size());
    p = r.indexOf(QLatin1String("]]>"));
    if (p >= 0)
        r.remove(p, 3);
    return r;
}

QString TClienteEDoc::extrairXmlDestinatario(const QString &resto) const
{
    const QString xml = resto.mid(9);
    const QString fim = m_aba == TAbaEDoc::CTe ? QStringLiteral("</cteProc>") : QStringLiteral("</nfeProc>");
    const int p = xml.indexOf(fim);
    return p < 0 ? xml : xml.left(p + fim.size());
}

QString TClienteEDoc::buscaDescricaoSituacao(const QString &situacao) const
{
    return DescricaoSituacao ? DescricaoSituacao(situacao).left(100) : QString();
}

TRetornoManager TClienteEDoc::lerRetornoConsulta(const QString &linhaRecebida, double idDocumento) const
{
    try {
        // One line: the line end the service may leave is not part of the last field.
        QString linha = linhaRecebida;
        while (linha.endsWith(QLatin1Char('\n')) || linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        TRetornoManager r;
        r.id_documento = idDocumento;
        // The service answers a query of a key it does not hold with nothing at all: the document
        // is not found, which the roads of send and resolve read as an empty situation.
        if (linha.trimmed().isEmpty())
            return r;
        const bool temEpec = linha.contains(QLatin1String(" EPEC "));
        QString resto;
        int achados = 0;
        const QStringList c = CamposResposta(linha, m_delimitador, 12, &resto, &achados);
        // The answer is outside input: a line without the fields up to the situation is refused.
        if (achados < 5)
            throw Exception(QStringLiteral("Resposta fora do formato esperado: ") + linha.trimmed().left(200));
        r.protocolo = c.at(0);
        r.chaveAcesso = c.at(1);
        r.digitoChaveAcesso = r.chaveAcesso.right(1);
        r.formaEmissao = r.chaveAcesso.mid(34, 1);
        r.modeloDocumento = r.chaveAcesso.mid(20, 2);
        r.EPEC = r.modeloDocumento == QLatin1String("55") && (temEpec || r.formaEmissao == QLatin1String("4"));
        r.codigoRetorno = c.at(2);
        r.descricaoRetorno = c.at(3);
        const QString situacaoServico = c.at(4);
        r.eMailEnviado = c.at(5);
        r.destinatariosEmail = c.at(6);
        r.dataCancelamento = c.at(7);
        r.dataAutorizacao = c.at(8);
        r.numero_documento = c.at(9);
        r.serie_documento = c.at(10);
        r.protocoloCancelamento = c.at(11);
        if (m_aba == TAbaEDoc::MDFe) {
            QString resto2;
            int n = 0;
            const QStringList mais = CamposResposta(resto, m_delimitador, 2, &resto2, &n);
            r.dataEncerramento = mais.at(0);
            r.protocoloEncerramento = mais.at(1);
        } else if (!resto.trimmed().isEmpty()) {
            r.xmlDestinatario = extrairXmlDestinatario(resto);
        }
        r.situacao = MapeiaSituacaoEDoc(situacaoServico, r.descricaoRetorno, r.EPEC, m_aba);
        if (!r.situacao.isEmpty())
            r.descricaoSituacao = m_aba == TAbaEDoc::NFSe ? r.situacao : buscaDescricaoSituacao(r.situacao);
        return r;
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! ") + kCR
                        + e.Message());
    }
}

TRetornoManager TClienteEDoc::consultarNFe(const QString &chave, double idDocumento) const
{
    // The key is outside input like any other query value: encoded (a key of digits is unchanged).
    const QString retorno = Get(QLatin1String(CaminhoConsultaNFePorChave) + CodificaURL(chave));
    return lerRetornoConsulta(retorno, idDocumento);
}

TRetornoManager TClienteEDoc::consultarDocumento(const QString &chave, double idDocumento) const
{
    if (m_aba == TAbaEDoc::MDFe && ConsultaMDFe)
        return ConsultaMDFe(chave, idDocumento);
    if (m_aba == TAbaEDoc::CTe && ConsultaCTe)
        return ConsultaCTe(chave, idDocumento);
    return consultarNFe(chave, idDocumento);
}

TRetornoManager TClienteEDoc::validaRetornoEnvio(double idDocumento, const QString &chave, bool consultar,
                                                 const QString &modo, const QString &retorno) const
{
    try {
        TRetornoManager r;
        r.id_documento = idDocumento;
        const QString modoSup = modo.trimmed().toUpper();
        const QString resp = retorno.toUpper();
        bool aceito = false;
        if (modoSup == QLatin1String("FS-DA"))
            aceito = resp.contains(QLatin1String("REGISTRADA")) && resp.contains(QLatin1String("999"));
        else if (modoSup == QLatin1String("CONTINGENCIA"))
            aceito = resp.contains(QLatin1String("REGISTRADA"));
        else if (modoSup == QLatin1String("DPEC"))
            aceito = resp.contains(QLatin1String("DPEC")) && resp.contains(QLatin1String("124"))
                && resp.contains(QLatin1String("RECEBIDO"));
        else if (modoSup == QLatin1String("EPEC"))
            aceito = resp.contains(QLatin1String("EPEC")) && resp.contains(QLatin1String("124"))
                && (resp.contains(QLatin1String("RECEBIDO")) || resp.contains(QLatin1String("ENVIAD")));

        const TRetornoManager lido = consultar ? consultarDocumento(chave, idDocumento)
                                               : lerRetornoConsulta(retorno, idDocumento);
        r.protocolo = lido.protocolo;
        r.chaveAcesso = lido.chaveAcesso;
        r.digitoChaveAcesso = lido.digitoChaveAcesso;
        r.codigoRetorno = lido.codigoRetorno;
        r.descricaoRetorno = lido.descricaoRetorno;
        r.situacao = lido.situacao;
        r.descricaoSituacao = lido.descricaoSituacao;
        r.eMailEnviado = lido.eMailEnviado;
        r.destinatariosEmail = lido.destinatariosEmail;
        r.descricaoFormaEmissao = lido.descricaoFormaEmissao;
        r.dataCancelamento = lido.dataCancelamento;
        r.dataAutorizacao = lido.dataAutorizacao;
        r.serie_documento = lido.serie_documento;
        r.numero_documento = lido.numero_documento;
        r.xmlDestinatario = lido.xmlDestinatario;
        r.EPEC = lido.EPEC;

        if (r.EPEC && r.codigoRetorno == QLatin1String("468"))
            r.descricaoRetorno += kCR + QStringLiteral("Por Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz "
                                                       "Nacional e Realize a Trasmissão da NFe Novamente.");
        if (aceito) {
            r.codigoRetorno = (modoSup == QLatin1String("FS-DA") || modoSup == QLatin1String("CONTINGENCIA"))
                ? QStringLiteral("999") : QStringLiteral("124");
            r.situacao = QStringLiteral("P");
            r.descricaoSituacao = QStringLiteral("Processamento");
            r.descricaoRetorno = modoSup == QLatin1String("CONTINGENCIA")
                ? QStringLiteral("MDFe emitido em Contingência")
                : QStringLiteral("NFe emitida em Contingência ") + modo;
            r.descricaoFormaEmissao = modo;
        }
        return r;
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! ") + kCR
                        + e.Message());
    }
}

QByteArray BaixaArquivoServico(const QString &base, const QString &endereco, const QString &tipo, int tempoLimiteMs,
                               std::optional<bool> permiteHttp)
{
    const QUrl url(endereco.trimmed());
    const QUrl servico(base);
    if (!url.isValid() || url.scheme() != servico.scheme() || url.host() != servico.host() || url.port() != servico.port())
        throw Exception(QStringLiteral("Endereço do ") + tipo + QStringLiteral(" fora do Manager eDoc: ")
                        + erp::net::EnderecoParaLog(url));
    erp::net::HttpRequest req;
    req.url = url;
    req.allowPlainHttp = url.scheme() == QLatin1String("http") && permiteHttp.value_or(erp::net::PermiteHttpSemTls());
    req.timeoutMs = tempoLimiteMs;
    const erp::net::HttpResponse resp = erp::net::HttpClient().send(req);
    if (!resp.ok())
        throw Exception(QStringLiteral("Falha ao baixar o ") + tipo + QStringLiteral(" do documento: ") + resp.errorText);
    return resp.body;
}

QString NomeArquivoDocumento(const QString &nome, const QString &documento)
{
    QString limpo;
    for (const QChar c : nome)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            limpo += c;
    if (limpo.isEmpty())
        throw Exception(QStringLiteral("%1 sem chave ou número para o nome do arquivo.").arg(documento));
    return limpo;
}

void BaixaPdfServico(const QString &base, const QString &endereco, const QString &arquivo, int tempoLimiteMs,
                     std::optional<bool> permiteHttp)
{
    const QByteArray corpo = BaixaArquivoServico(base, endereco, QStringLiteral("PDF"), tempoLimiteMs, permiteHttp);
    if (!corpo.startsWith("%PDF"))
        throw Exception(QStringLiteral("O Manager eDoc não devolveu um PDF."));
    QFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly) || saida.write(corpo) != corpo.size())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
}

}  // namespace edoc
