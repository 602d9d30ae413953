#include "ServicoEDocLocal.h"

#include "DanfeLocal.h"
#include "DocumentosLocal.h"
#include "RegrasNFe.h"

#include <QMutexLocker>
#include <QRegularExpression>
#include <QUrl>

namespace edoc::local {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// A form or query value: "+" is a blank, then percent-decoding.
QString Decodifica(QByteArray valor)
{
    valor.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(valor));
}

// Pairs of a query or form text, names in lower case; a name without "=" is a flag with an empty
// value. `ordem` receives the names in the order they came.
QMap<QString, QString> Pares(const QByteArray &texto, QStringList *ordem = nullptr)
{
    QMap<QString, QString> pares;
    for (const QByteArray &item : texto.split('&')) {
        if (item.isEmpty())
            continue;
        const int igual = item.indexOf('=');
        const QString nome = Decodifica(igual < 0 ? item : item.left(igual)).trimmed().toLower();
        const QString valor = igual < 0 ? QString() : Decodifica(item.mid(igual + 1));
        if (!pares.contains(nome)) {
            pares.insert(nome, valor);
            if (ordem)
                *ordem << nome;
        }
    }
    return pares;
}

// A form body: name=value pairs, or one encoded text of name=value lines (e-mail, export).
QMap<QString, QString> Formulario(const QByteArray &corpo)
{
    if (corpo.contains('=') || corpo.contains('&'))
        return Pares(corpo);
    QMap<QString, QString> pares;
    for (const QString &linha : Decodifica(corpo).split(QRegularExpression(QStringLiteral("\r?\n")))) {
        const int igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0)
            pares.insert(linha.left(igual).trimmed().toLower(), linha.mid(igual + 1));
    }
    return pares;
}

// The authority's clock (Brasília), not this machine's zone.
QString Agora()
{
    return QDateTime::currentDateTimeUtc().toOffsetFromUtc(kOffsetAutorizador).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// The service's name of a kind of document in its exception names ("EspdManCTeHandleNotFound...").
QString NomeTipo(const QString &tipo)
{
    if (tipo == QLatin1String("cte"))
        return QStringLiteral("CTe");
    if (tipo == QLatin1String("nfe"))
        return QStringLiteral("NFe");
    return tipo.toUpper();
}

// The CT-e of a send: each runs from its "incluirCTe" line to the next one (its blocks and
// recipient e-mail line included); the key is the value "CTe" + 44 digits of its identification
// field. The batch number comes from the header's "idLote=" (none for a CT-e sent alone).
QList<TDocumentoEDoc> DocumentosCTe(const QStringList &linhas, QString *lote)
{
    QList<TDocumentoEDoc> docs;
    QStringList corpo;
    const QRegularExpression id(QStringLiteral("^CTe([0-9]{44})$"), QRegularExpression::CaseInsensitiveOption);
    const auto fecha = [&] {
        if (docs.isEmpty() || corpo.isEmpty())
            return;
        docs.last().texto = corpo.join(kCRLF);
        corpo.clear();
    };
    for (const QString &linha : linhas) {
        if (linha.startsWith(QLatin1String("idLote="), Qt::CaseInsensitive))
            *lote = linha.mid(7).trimmed();
        if (linha.compare(QLatin1String("incluirCTe"), Qt::CaseInsensitive) == 0) {
            fecha();
            TDocumentoEDoc d;
            d.tipo = QStringLiteral("cte");
            docs << d;
        }
        if (docs.isEmpty())
            continue;
        corpo << linha;
        TDocumentoEDoc &atual = docs.last();
        const int igual = linha.indexOf(QLatin1Char('='));
        const QString nome = igual > 0 ? linha.left(igual).toUpper() : QString();
        const QString valor = igual > 0 ? linha.mid(igual + 1) : QString();
        if (const auto m = id.match(valor); m.hasMatch() && atual.chave.isEmpty())
            atual.chave = m.captured(1);
        else if (nome == QLatin1String("NCT_12"))
            atual.numero = valor;
        else if (nome == QLatin1String("SERIE_11"))
            atual.serie = valor;
        else if (nome == QLatin1String("EMAILDESTINATARIO"))
            atual.emails = valor;
    }
    fecha();
    for (TDocumentoEDoc &d : docs) {
        if (d.numero.isEmpty() && d.chave.size() == 44)
            d.numero = QString::number(d.chave.mid(25, 9).toLongLong());
        if (d.serie.isEmpty() && d.chave.size() == 44)
            d.serie = QString::number(d.chave.mid(22, 3).toInt());
    }
    return docs;
}

}  // namespace

TServicoEDocLocal::TServicoEDocLocal()
{
    for (const char *t : {"nfe", "nfce", "cte", "mdfe", "nfse"})
        m_modo.insert(QLatin1String(t), QStringLiteral("Normal"));
    m_ambiente = QStringLiteral("Homologação");
    m_vencimento = QDateTime::currentDateTime().addYears(1);
}

void TServicoEDocLocal::DefineCredenciais(const QString &cnpj, const QString &grupo, const QString &usuario,
                                          const QString &senha)
{
    QMutexLocker l(&m_mutex);
    m_cnpj = cnpj;
    m_grupo = grupo;
    m_usuario = usuario;
    m_senha = senha;
    m_autentica = true;
}

void TServicoEDocLocal::DefineDelimitador(const QString &delimitador) { QMutexLocker l(&m_mutex); m_delim = delimitador; }
void TServicoEDocLocal::DefineDesfecho(TDesfecho desfecho) { QMutexLocker l(&m_mutex); m_desfecho = desfecho; }
void TServicoEDocLocal::DefineDesfechoChave(const QString &chave, TDesfecho desfecho)
{
    QMutexLocker l(&m_mutex);
    m_desfechoChave.insert(chave, desfecho);
}
void TServicoEDocLocal::DefineDesfechosChave(const QString &chave, const QList<TDesfecho> &desfechos)
{
    QMutexLocker l(&m_mutex);
    m_desfechosChave.insert(chave, desfechos);
}
void TServicoEDocLocal::DefineAtrasoMs(int ms) { QMutexLocker l(&m_mutex); m_atrasoMs = ms; }
void TServicoEDocLocal::DefineModo(const QString &tipo, const QString &modo) { QMutexLocker l(&m_mutex); m_modo.insert(tipo, modo); }
void TServicoEDocLocal::DefineNumeroAutomatico(bool ativo) { QMutexLocker l(&m_mutex); m_numeroAutomatico = ativo; }
void TServicoEDocLocal::RecusaProximoEvento(const QString &motivo) { QMutexLocker l(&m_mutex); m_recusaEvento = motivo; }
void TServicoEDocLocal::RecusaCancelamento(const QString &chave, const QString &cstat, const QString &motivo)
{
    QMutexLocker l(&m_mutex);
    m_recusaCancelamento.insert(chave, qMakePair(cstat, motivo));
}
void TServicoEDocLocal::DefineAmbiente(const QString &ambiente) { QMutexLocker l(&m_mutex); m_ambiente = ambiente; }
void TServicoEDocLocal::DefineCscNFCe(const QString &id, const QString &csc)
{
    QMutexLocker l(&m_mutex);
    m_cscId = id;
    m_csc = csc;
}
void TServicoEDocLocal::DefineVencimentoCertificado(const QDateTime &v) { QMutexLocker l(&m_mutex); m_vencimento = v; }
void TServicoEDocLocal::DefineEnderecoBase(const QString &base) { QMutexLocker l(&m_mutex); m_base = base; }

std::optional<TDocumentoEDoc> TServicoEDocLocal::Documento(const QString &chave) const
{
    QMutexLocker l(&m_mutex);
    const auto it = m_documentos.constFind(chave);
    if (it == m_documentos.cend())
        return std::nullopt;
    return *it;
}

QList<TDocumentoEDoc> TServicoEDocLocal::Documentos() const
{
    QMutexLocker l(&m_mutex);
    QList<TDocumentoEDoc> r;
    for (const QString &c : m_ordem)
        if (m_documentos.contains(c))
            r << m_documentos.value(c);
    return r;
}

void TServicoEDocLocal::EsqueceIntegracao(const QString &idIntegracao)
{
    QMutexLocker l(&m_mutex);
    for (TDocumentoEDoc &d : m_documentos)
        if (d.idIntegracao == idIntegracao)
            d.idIntegracao.clear();
}

int TServicoEDocLocal::QuantidadeEnvios() const { QMutexLocker l(&m_mutex); return m_envios; }

void TServicoEDocLocal::DefineDocumentoDestinado(const QString &chave, const QByteArray &xml)
{
    QMutexLocker l(&m_mutex);
    m_destinados.insert(chave, xml);
}

void TServicoEDocLocal::RegistraDocumento(const TDocumentoEDoc &documento)
{
    QMutexLocker l(&m_mutex);
    if (!m_documentos.contains(documento.chave))
        m_ordem << documento.chave;
    m_documentos.insert(documento.chave, documento);
}

QStringList TServicoEDocLocal::Manifestos(const QString &chave) const
{
    QMutexLocker l(&m_mutex);
    return m_manifestos.value(chave);
}

void TServicoEDocLocal::Limpa()
{
    QMutexLocker l(&m_mutex);
    m_documentos.clear();
    m_destinados.clear();
    m_manifestos.clear();
    m_ordem.clear();
    m_desfechoChave.clear();
    m_desfechosChave.clear();
    m_recusaCancelamento.clear();
    m_perdeResposta.clear();
    m_inutilizadas.clear();
    m_envios = 0;
}

QByteArray TServicoEDocLocal::PdfDemo()
{
    return QByteArrayLiteral("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                             "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                             "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\n"
                             "trailer<</Root 1 0 R>>\n%%EOF\n");
}

QString TServicoEDocLocal::XmlAutorizado(const TDocumentoEDoc &d) const
{
    // A document the service received as text is kept as the XML written from it.
    if (!d.texto.trimmed().isEmpty()) {
        if (d.tipo == QLatin1String("nfe") || d.tipo == QLatin1String("nfce"))
            return XmlNFeProc(d, TCscNFCe{m_cscId, m_csc});
        if (d.tipo == QLatin1String("cte"))
            return XmlCTeProc(d);
        if (d.tipo == QLatin1String("mdfe"))
            return XmlMDFeProc(d);
    }
    if (d.tipo == QLatin1String("cte"))
        return QStringLiteral("<cteProc versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe><infCte "
                              "Id=\"CTe%1\" versao=\"3.00\"><ide><serie>%2</serie><nCT>%3</nCT></ide></infCte></CTe>"
                              "<protCTe versao=\"3.00\"><infProt><chCTe>%1</chCTe><nProt>%4</nProt><cStat>%5</cStat>"
                              "<xMotivo>%6</xMotivo></infProt></protCTe></cteProc>")
            .arg(d.chave, d.serie, d.numero, d.protocolo, d.cstat, d.motivo);
    return QStringLiteral("<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe "
                          "Id=\"NFe%1\" versao=\"4.00\"><ide><serie>%2</serie><nNF>%3</nNF></ide></infNFe></NFe>"
                          "<protNFe versao=\"4.00\"><infProt><chNFe>%1</chNFe><nProt>%4</nProt><cStat>%5</cStat>"
                          "<xMotivo>%6</xMotivo></infProt></protNFe></nfeProc>")
        .arg(d.chave, d.serie, d.numero, d.protocolo, d.cstat, d.motivo);
}

QString TServicoEDocLocal::Excecao(const QString &nome, const QString &mensagem) const
{
    return QStringLiteral("EXCEPTION") + m_delim + nome + m_delim + mensagem;
}

TDesfecho TServicoEDocLocal::DesfechoDe(const QString &chave) const
{
    if (const auto vez = m_desfechosChave.constFind(chave); vez != m_desfechosChave.cend() && !vez->isEmpty())
        return vez->first();
    return m_desfechoChave.value(chave, m_desfecho);
}

TDesfecho TServicoEDocLocal::ProximoDesfecho(const QString &chave)
{
    const TDesfecho des = DesfechoDe(chave);
    if (auto vez = m_desfechosChave.find(chave); vez != m_desfechosChave.end() && vez->size() > 1)
        vez->removeFirst();
    return des;
}

void TServicoEDocLocal::Aplica(TDocumentoEDoc &d, TDesfecho desfecho)
{
    d.desfecho = desfecho;
    const auto protocolo = [this] { return QStringLiteral("1352600%1").arg(++m_sequencia, 8, 10, QLatin1Char('0')); };
    // The authority judges an NF-e by its validation rules before it authorises or denies it: the
    // first rule it breaks is the answer.
    if (d.tipo == QLatin1String("nfe")
        && (desfecho == TDesfecho::Autorizada || desfecho == TDesfecho::Lenta || desfecho == TDesfecho::Denegada)) {
        const QList<regras::TRejeicao> r = regras::ConfereNFe(d.texto.split(QRegularExpression(QStringLiteral("\r?\n"))));
        if (!r.isEmpty()) {
            d.situacao = QStringLiteral("REJEITADA");
            d.cstat = QString::number(r.first().codigo);
            d.motivo = r.first().motivo;
            d.protocolo.clear();
            return;
        }
    }
    switch (desfecho) {
    case TDesfecho::Autorizada:
    case TDesfecho::Lenta:
        d.situacao = QStringLiteral("AUTORIZADA");
        d.cstat = QStringLiteral("100");
        // The authority's own text of each document (cStat 100): SEFAZ for NF-e and NFC-e, the
        // CT-e and MDF-e authorisers for theirs.
        d.motivo = d.tipo == QLatin1String("cte")    ? QStringLiteral("Autorizado o uso do CT-e")
                   : d.tipo == QLatin1String("mdfe") ? QStringLiteral("Autorizado o uso do MDF-e")
                                                     : QStringLiteral("Autorizado o uso da NF-e");
        d.protocolo = protocolo();
        d.dtAutorizacao = Agora();
        break;
    case TDesfecho::Denegada:
        d.situacao = QStringLiteral("DENEGADA");
        d.cstat = QStringLiteral("302");
        d.motivo = QStringLiteral("Uso Denegado: Irregularidade fiscal do destinatario");
        d.protocolo = protocolo();
        d.dtAutorizacao = Agora();
        break;
    case TDesfecho::Rejeitada:
        d.situacao = QStringLiteral("REJEITADA");
        d.cstat = QStringLiteral("225");
        d.motivo = QStringLiteral("Rejeicao: Falha no Schema XML da NFe");
        d.protocolo.clear();
        break;
    case TDesfecho::Processando:
    case TDesfecho::LinhaMalformada:
    case TDesfecho::Excecao:
    case TDesfecho::SemResposta:
        d.situacao = QStringLiteral("ENVIADA");
        d.cstat = QStringLiteral("105");
        d.motivo = QStringLiteral("Lote em processamento");
        d.protocolo.clear();
        break;
    }
}

void TServicoEDocLocal::CancelaDocumento(const QString &chave)
{
    QMutexLocker l(&m_mutex);
    auto it = m_documentos.find(chave);
    if (it == m_documentos.end())
        return;
    it->situacao = QStringLiteral("CANCELADA");
    it->nprotcanc = QStringLiteral("1352600%1").arg(++m_sequencia, 8, 10, QLatin1Char('0'));
    it->dtCancelamento = Agora();
    it->cstat = QStringLiteral("135");
    it->motivo = QStringLiteral("Evento registrado e vinculado a NF-e");
}

void TServicoEDocLocal::PerdeRespostaDe(const QString &operacao)
{
    QMutexLocker l(&m_mutex);
    m_perdeResposta << operacao.toLower();
}

TRespostaEDoc TServicoEDocLocal::Responde(const TRequisicaoEDoc &r)
{
    TRespostaEDoc resp = RespondeServico(r);
    QMutexLocker l(&m_mutex);
    const QString operacao = r.caminho.section(QLatin1Char('/'), -2).toLower();
    if (r.metodo == "POST" && m_perdeResposta.removeOne(operacao)) {
        resp.semResposta = true;
        resp.corpo.clear();
    }
    return resp;
}

TRespostaEDoc TServicoEDocLocal::RespondeServico(const TRequisicaoEDoc &r)
{
    QMutexLocker l(&m_mutex);
    TRespostaEDoc resp;
    if (r.caminho.startsWith(QLatin1String("/arquivos/"))) {
        if (r.caminho.endsWith(QLatin1String(".pdf"))) {
            // An authorised document's file is its print, drawn from its XML: the DANFE of an
            // NF-e, the DACTE of a CT-e, the DAMDFE of an MDF-e, the receipt of an NFC-e.
            const QString chave = r.caminho.mid(10).chopped(4);
            const auto it = m_documentos.constFind(chave);
            if (it != m_documentos.cend() && !it->texto.trimmed().isEmpty()
                && QStringList{QStringLiteral("nfe"), QStringLiteral("cte"), QStringLiteral("mdfe"), QStringLiteral("nfce")}.contains(it->tipo)
                && QStringList{QStringLiteral("AUTORIZADA"), QStringLiteral("CANCELADA"), QStringLiteral("ENCERRADA")}.contains(it->situacao)) {
                QString erro;
                const QString xml = XmlAutorizado(*it);
                resp.corpo = it->tipo == QLatin1String("cte")    ? DactePdf(xml, &erro)
                             : it->tipo == QLatin1String("mdfe") ? DamdfePdf(xml, &erro)
                             : it->tipo == QLatin1String("nfce") ? DanfeNFCePdf(xml, &erro)
                                                                 : DanfePdf(xml, &erro);
                if (resp.corpo.isEmpty()) {
                    resp.status = 500;
                    resp.corpo = Excecao(QStringLiteral("EspdManImpressaoException"), erro).toUtf8();
                    return resp;
                }
            } else {
                resp.corpo = PdfDemo();
            }
            resp.tipo = "application/pdf";
        } else {
            // The NFS-e export's file names the numbers it was asked for ("nfse-601.xml").
            const QString nome = r.caminho.mid(r.caminho.lastIndexOf(QLatin1Char('/')) + 1);
            resp.corpo = (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFSe arquivo=\"") + nome.toHtmlEscaped()
                          + QStringLiteral("\"/>")).toUtf8();
            resp.tipo = "text/xml; charset=utf-8";
        }
        return resp;
    }
    const QString prefixo = QStringLiteral("/DizadazAVODoz/");
    if (!r.caminho.startsWith(prefixo, Qt::CaseInsensitive))
        return {404, "Not Found"};
    const QStringList partes = r.caminho.mid(prefixo.size()).toLower().split(QLatin1Char('/'), Qt::SkipEmptyParts);

    // Identification: the cookie, checked when credentials are set.
    QByteArray cookie;
    for (const auto &h : r.cabecalhos)
        if (h.first.compare("Cookie", Qt::CaseInsensitive) == 0)
            cookie = h.second;
    const int inicio = cookie.indexOf("DizadazAVODoz=");
    if (inicio < 0) {
        resp.corpo = Excecao(QStringLiteral("EspdManAutenticacaoException"),
                             QStringLiteral("Identificação do emitente ausente")).toUtf8();
        return resp;
    }
    QByteArray valor = cookie.mid(inicio + 14);
    const int fim = valor.indexOf(';');
    if (fim >= 0)
        valor = valor.left(fim);
    const QMap<QString, QString> id = Pares(valor);
    m_cnpjRequisicao = id.value(QStringLiteral("cnpj"));
    if (m_autentica && (id.value(QStringLiteral("cnpj")) != m_cnpj || id.value(QStringLiteral("grupo")) != m_grupo
                        || id.value(QStringLiteral("usuario")) != m_usuario || id.value(QStringLiteral("senha")) != m_senha)) {
        resp.corpo = Excecao(QStringLiteral("EspdManAutenticacaoException"),
                             QStringLiteral("Usuário, senha, grupo ou CNPJ inválidos")).toUtf8();
        return resp;
    }

    if (partes.size() == 1 && partes.at(0) == QLatin1String("printmanager")) {
        resp.corpo = "OK";
        return resp;
    }
    if (partes.size() < 2)
        return {404, "Not Found"};
    const QString tipo = partes.at(0);
    const QString op = partes.at(1);
    QStringList ordem;
    const QMap<QString, QString> q = Pares(r.consulta.toUtf8(), &ordem);
    const QMap<QString, QString> form = Formulario(r.corpo);
    const bool post = r.metodo == "POST";

    if (tipo == QLatin1String("nfse") && post
        && (op == QLatin1String("resolve") || op == QLatin1String("descarta") || op == QLatin1String("cancela")))
        return NFSe(op, form, r.corpo);
    if (op == QLatin1String("envia") && post)
        return Envia(tipo, r);
    if (op == QLatin1String("consulta"))
        return Consulta(tipo, q, ordem);
    if (op == QLatin1String("resolve") && post)
        return Resolve(tipo, form);
    if (op == QLatin1String("descarta") && post)
        return Descarta(tipo, form);
    if (op == QLatin1String("cancela") && post)
        return Cancela(tipo, form);
    if (op == QLatin1String("modo"))
        return Modo(tipo, q, ordem);
    if (op == QLatin1String("status")) {
        return Status(tipo);
    }
    // A file loaded by hand: held as a document addressed to the company, by its key (whose
    // issuer's CNPJ may be alphanumeric).
    if (op == QLatin1String("importa") && post) {
        const QByteArray xml = QByteArray::fromBase64(form.value(QStringLiteral("arquivo")).toLatin1());
        const auto m = QRegularExpression(QStringLiteral("Id=\"(?:NFe|CTe)(\\d{6}[0-9A-Z]{12}\\d{26})\"")).match(QString::fromUtf8(xml));
        if (!m.hasMatch()) {
            resp.corpo = Excecao(QStringLiteral("EspdManXmlInvalidoException"), QStringLiteral("Arquivo XML inválido")).toUtf8();
            return resp;
        }
        m_destinados.insert(m.captured(1), xml);
        resp.corpo = (QStringLiteral("OK") + m_delim + m.captured(1)).toUtf8();
        return resp;
    }
    if (op == QLatin1String("manifesta") && post) {
        const QString chave = form.value(QStringLiteral("chavenota"));
        const QString evento = form.value(QStringLiteral("evento"));
        if (!m_destinados.contains(chave)) {
            resp.corpo = Excecao(QStringLiteral("EspdManNFeHandleNotFoundException"),
                                 QStringLiteral("Documento não encontrado: ") + chave).toUtf8();
            return resp;
        }
        QStringList &eventos = m_manifestos[chave];
        if (eventos.contains(evento)) {
            resp.corpo = (QStringLiteral("REJEITADA") + m_delim + QStringLiteral("573") + m_delim
                          + QStringLiteral("Rejeicao: Duplicidade de evento")).toUtf8();
            return resp;
        }
        eventos << evento;
        resp.corpo = (QStringLiteral("AUTORIZADA") + m_delim + QStringLiteral("135") + m_delim
                      + QStringLiteral("Evento registrado e vinculado a NF-e")).toUtf8();
        return resp;
    }
    if (op == QLatin1String("xml") && m_destinados.contains(q.value(QStringLiteral("chavenota")))) {
        resp.corpo = m_destinados.value(q.value(QStringLiteral("chavenota")));
        resp.tipo = "text/xml; charset=utf-8";
        return resp;
    }
    if (op == QLatin1String("xml")) {
        const QString chave = q.value(QStringLiteral("chavenota"));
        const auto it = m_documentos.constFind(chave);
        resp.corpo = (it == m_documentos.cend()
                              || !QStringList{QStringLiteral("AUTORIZADA"), QStringLiteral("CANCELADA"),
                                              QStringLiteral("ENCERRADA")}.contains(it->situacao)
                          ? Excecao(QStringLiteral("EspdManNFeHandleNotFoundException"),
                                    QStringLiteral("Documento não encontrado: ") + chave)
                          : XmlAutorizado(*it))
                         .toUtf8();
        return resp;
    }
    if (op == QLatin1String("imprime")) {
        QString chave = q.value(QStringLiteral("chavenota"));
        if (chave.isEmpty())
            chave = q.value(QStringLiteral("numrps"));
        if (tipo != QLatin1String("nfse") && !m_documentos.contains(chave) && !m_destinados.contains(chave)) {
            resp.corpo = Excecao(QStringLiteral("EspdManNFeHandleNotFoundException"),
                                 QStringLiteral("Documento não encontrado: ") + chave).toUtf8();
            return resp;
        }
        resp.corpo = q.value(QStringLiteral("url")) == QLatin1String("1")
            ? (m_base + QStringLiteral("/arquivos/") + chave + QStringLiteral(".pdf")).toUtf8()
            : QByteArray("OK");
        return resp;
    }
    if (op == QLatin1String("email") && post) {
        QString dest = form.value(QStringLiteral("emaildestinatario"));
        if (dest.isEmpty())
            dest = form.value(QStringLiteral("emailtomador"));
        resp.corpo = (QStringLiteral("OK,E-mail enviado para ") + dest).toUtf8();
        return resp;
    }
    if (op == QLatin1String("inutiliza") && post) {
        // The same range of the same issuer voided again is refused as the authority does.
        QStringList faixa{tipo};
        for (auto it = form.cbegin(); it != form.cend(); ++it)
            if (it.key() != QLatin1String("justificativa") && it.key() != QLatin1String("arquivo"))
                faixa << it.key() + QLatin1Char('=') + it.value();
        const QString chave = faixa.join(QLatin1Char('&'));
        if (m_inutilizadas.contains(chave)) {
            resp.corpo = (m_delim + QStringLiteral("563") + m_delim
                          + QStringLiteral("Rejeicao: Ja existe pedido de Inutilizacao com a mesma faixa de inutilizacao"))
                             .toUtf8();
            return resp;
        }
        m_inutilizadas << chave;
        resp.corpo = (QStringLiteral("1352600%1").arg(++m_sequencia, 8, 10, QLatin1Char('0')) + m_delim
                      + QStringLiteral("102") + m_delim + QStringLiteral("Inutilizacao de numero homologado"))
                         .toUtf8();
        return resp;
    }
    if ((op == QLatin1String("encerra") || op == QLatin1String("inccond")) && post) {
        const QString chave = form.value(QStringLiteral("chavenota"));
        auto it = m_documentos.find(chave);
        if (it == m_documentos.end()) {
            resp.corpo = Excecao(QStringLiteral("EspdManMDFeHandleNotFoundException"),
                                 QStringLiteral("Documento não encontrado: ") + chave).toUtf8();
            return resp;
        }
        if (!m_recusaEvento.isEmpty()) {
            resp.corpo = Excecao(QStringLiteral("EspdManMDFeException"), m_recusaEvento).toUtf8();
            m_recusaEvento.clear();
            return resp;
        }
        // Events are accepted for authorised MDF-e only, as the tax authority does.
        if (it->situacao != QLatin1String("AUTORIZADA")) {
            resp.corpo = Excecao(QStringLiteral("EspdManMDFeException"),
                                 QStringLiteral("Rejeicao: MDF-e nao autorizado")).toUtf8();
            return resp;
        }
        if (op == QLatin1String("encerra")) {
            it->situacao = QStringLiteral("ENCERRADA");
            it->cstat = QStringLiteral("132");
            it->motivo = QStringLiteral("Encerramento de MDF-e homologado");
            it->dtEncerramento = Agora();
            it->nprotenc = QStringLiteral("1352600%1").arg(++m_sequencia, 8, 10, QLatin1Char('0'));
        }
        resp.corpo = (QStringLiteral("OK") + m_delim + QStringLiteral("Evento registrado e vinculado a MDF-e")).toUtf8();
        return resp;
    }
    if (op == QLatin1String("consultaoffline")) {
        resp.corpo = "Nenhum registro foi encontrado";
        return resp;
    }
    if (op == QLatin1String("exportaxml") && post) {
        const QString inicial = form.value(QStringLiteral("ninicial")), final_ = form.value(QStringLiteral("nfinal"));
        resp.corpo = (m_base + QStringLiteral("/arquivos/nfse-") + QString::fromLatin1(QUrl::toPercentEncoding(inicial))
                      + (final_ == inicial ? QString() : QStringLiteral("-") + QString::fromLatin1(QUrl::toPercentEncoding(final_)))
                      + QStringLiteral(".xml"))
                         .toUtf8();
        return resp;
    }
    return {404, "Not Found"};
}

void TServicoEDocLocal::DefineDistribuicaoDFe(const QString &cstat, const QString &motivo)
{
    QMutexLocker l(&m_mutex);
    m_dfeCstat = cstat;
    m_dfeMotivo = motivo;
}

int TServicoEDocLocal::QuantidadeDistribuicoes() const
{
    QMutexLocker l(&m_mutex);
    return m_distribuicoes;
}

TRespostaEDoc TServicoEDocLocal::Envia(const QString &tipo, const TRequisicaoEDoc &r)
{
    TRespostaEDoc resp;
    const QMap<QString, QString> form = Formulario(r.corpo);
    const QString texto = form.value(QStringLiteral("arquivo"));
    if (tipo == QLatin1String("nfe") && texto.trimmed() == QLatin1String("Documento=dfe")) {
        ++m_distribuicoes;
        if (aoDistribuir)
            aoDistribuir();
        resp.corpo = (m_dfeCstat + m_delim + m_dfeMotivo).toUtf8();
        return resp;
    }
    ++m_envios;
    const QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r?\n")));
    if (tipo == QLatin1String("nfse"))
        return EnviaNFSe(linhas);
    QString lote;
    QList<TDocumentoEDoc> recebidos;
    // NFC-e keyed in offline contingency: registered by the service, sent to the authority later,
    // unless the text tells it to ignore its mode.
    QStringList offline;
    TDocumentoEDoc atual;
    bool dentro = false;
    QStringList corpoDoc;
    for (const QString &linha : linhas) {
        if (linha.startsWith(QLatin1String("NumLote="), Qt::CaseInsensitive))
            lote = linha.mid(8).trimmed();
        if (linha == QLatin1String("INCLUIR")) {
            dentro = true;
            atual = TDocumentoEDoc{};
            atual.tipo = tipo;
            corpoDoc.clear();
        }
        if (dentro)
            corpoDoc << linha;
        if (dentro) {
            const int igual = linha.indexOf(QLatin1Char('='));
            const QString nome = igual > 0 ? linha.left(igual).toUpper() : QString();
            const QString valor = igual > 0 ? linha.mid(igual + 1) : QString();
            if (nome == QLatin1String("ID_A03"))
                atual.chave = QString(valor).remove(QRegularExpression(QStringLiteral("^[A-Za-z]+")));  // NFe, NFCE, NFE
            else if (nome == QLatin1String("TPEMIS_B22") && valor == QLatin1String("9") && tipo == QLatin1String("nfce"))
                offline << atual.chave;
            else if (nome == QLatin1String("NNF_B08"))
                atual.numero = valor;
            else if (nome == QLatin1String("SERIE_B07"))
                atual.serie = valor;
            else if (nome == QLatin1String("EMAILDESTINATARIO") || nome == QLatin1String("EMAILCCO"))
                atual.emails += (atual.emails.isEmpty() ? QString() : QStringLiteral(",")) + valor;
        }
        if (linha == QLatin1String("SALVAR") && dentro) {
            dentro = false;
            atual.texto = corpoDoc.join(kCRLF);
            recebidos << atual;
        }
    }
    // MDF-e: one document per "incluirenviMDFe" block, its key in ID_3 ("MDFe" + key).
    if (tipo == QLatin1String("mdfe")) {
        for (const QString &linha : linhas) {
            const int igual = linha.indexOf(QLatin1Char('='));
            const QString nome = igual > 0 ? linha.left(igual).toUpper() : linha.trimmed().toUpper();
            const QString valor = igual > 0 ? linha.mid(igual + 1) : QString();
            if (nome == QLatin1String("INCLUIRENVIMDFE")) {
                recebidos << TDocumentoEDoc{};
                recebidos.last().tipo = tipo;
            } else if (recebidos.isEmpty()) {
                continue;
            } else if (nome == QLatin1String("IDLOTE")) {
                lote = valor.trimmed();
            } else if (nome == QLatin1String("ID_3")) {
                recebidos.last().chave = valor.startsWith(QLatin1String("MDFe"), Qt::CaseInsensitive) ? valor.mid(4) : valor;
            } else if (nome == QLatin1String("NMDF_10")) {
                recebidos.last().numero = valor;
            } else if (nome == QLatin1String("SERIE_9")) {
                recebidos.last().serie = valor;
            }
            recebidos.last().texto += linha + kCRLF;
        }
    }
    if (tipo == QLatin1String("cte"))
        recebidos = DocumentosCTe(linhas, &lote);
    // Other kinds: one document per access key found in the text.
    if (recebidos.isEmpty() && tipo != QLatin1String("cte")) {
        QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("(?<![0-9])[0-9]{44}(?![0-9])")).globalMatch(texto);
        QStringList vistas;
        while (it.hasNext()) {
            const QString chave = it.next().captured(0);
            if (vistas.contains(chave))
                continue;
            vistas << chave;
            TDocumentoEDoc d;
            d.tipo = tipo;
            d.chave = chave;
            d.numero = QString::number(chave.mid(25, 9).toLongLong());
            d.serie = QString::number(chave.mid(22, 3).toInt());
            d.texto = texto;
            recebidos << d;
        }
    }
    if (recebidos.isEmpty()) {
        resp.corpo = Excecao(QStringLiteral("EspdManNFeException"), QStringLiteral("Nenhum documento no lote")).toUtf8();
        return resp;
    }
    for (const TDocumentoEDoc &d : recebidos) {
        if (d.chave.size() != 44) {
            resp.corpo = Excecao(QStringLiteral("EspdManNFeException"),
                                 QStringLiteral("Chave de acesso inválida: ") + d.chave).toUtf8();
            return resp;
        }
        const TDesfecho des = DesfechoDe(d.chave);
        if (des == TDesfecho::Excecao) {
            resp.corpo = Excecao(QStringLiteral("EspdManNFeException"),
                                 QStringLiteral("Falha ao assinar o documento ") + d.chave).toUtf8();
            return resp;
        }
        if (des == TDesfecho::SemResposta) {
            resp.semResposta = true;
            return resp;
        }
        if (des == TDesfecho::Lenta)
            resp.atrasoMs = qMax(resp.atrasoMs, m_atrasoMs);
    }
    QStringList resposta;
    for (TDocumentoEDoc d : recebidos) {
        const auto anterior = m_documentos.constFind(d.chave);
        if (anterior != m_documentos.cend())
            d.envios = anterior->envios;
        else
            m_ordem << d.chave;
        d.lote = lote;
        ++d.envios;
        Aplica(d, ProximoDesfecho(d.chave));
        if (offline.contains(d.chave) && !texto.contains(QLatin1String("ignorarmodo=true"))) {
            d.situacao = QStringLiteral("REGISTRADA");
            d.cstat = QStringLiteral("999");
            d.motivo = QStringLiteral("Documento registrado em contingencia offline");
            d.protocolo.clear();
            d.dtAutorizacao.clear();
        }
        m_documentos.insert(d.chave, d);
        resposta << lote + m_delim + d.chave + m_delim + d.situacao;
    }
    resp.corpo = resposta.join(kCRLF).toUtf8();
    return resp;
}

QString TServicoEDocLocal::Linha(const TDocumentoEDoc &d, const QStringList &campos) const
{
    if (d.desfecho == TDesfecho::LinhaMalformada)
        return QStringLiteral("Falha interna do Manager eDoc ao montar a resposta");
    QStringList v;
    const bool autorizada = d.situacao == QLatin1String("AUTORIZADA");
    for (const QString &campoOriginal : campos) {
        const QString c = campoOriginal.trimmed().toLower();
        if (c == QLatin1String("nprotenvio") || c == QLatin1String("nprotocolo"))
            v << d.protocolo;
        else if (c == QLatin1String("handle") && !d.handle.isEmpty())
            v << d.handle;
        else if (c == QLatin1String("idintegracao") && !d.idIntegracao.isEmpty())
            v << d.idIntegracao;
        else if (c == QLatin1String("chave") || c == QLatin1String("handle") || c == QLatin1String("idintegracao"))
            v << d.chave;
        else if (c == QLatin1String("cstat"))
            v << d.cstat;
        else if (c == QLatin1String("xmotivo") || c == QLatin1String("motivo"))
            v << d.motivo;
        else if (c == QLatin1String("situacao"))
            v << d.situacao;
        else if (c == QLatin1String("envemail"))
            v << (autorizada && !d.emails.isEmpty() ? QStringLiteral("S") : QStringLiteral("N"));
        else if (c == QLatin1String("email") || c == QLatin1String("emailtomador"))
            v << (autorizada ? d.emails : QString());
        else if (c == QLatin1String("dtcancelamento"))
            v << d.dtCancelamento;
        else if (c == QLatin1String("dtautorizacao"))
            v << d.dtAutorizacao;
        else if (c == QLatin1String("nnf") || c == QLatin1String("numero") || c == QLatin1String("nct")
                 || c == QLatin1String("nmdf") || c == QLatin1String("nrps"))
            v << d.numero;
        else if (c == QLatin1String("serie"))
            v << d.serie;
        else if (c == QLatin1String("nprotcanc"))
            v << d.nprotcanc;
        else if (c == QLatin1String("nlote"))
            v << d.lote;
        else if (c == QLatin1String("xmldestinatario") || c == QLatin1String("xmlcteautorizado") || c == QLatin1String("xml"))
            v << (autorizada || d.situacao == QLatin1String("CANCELADA")
                      ? QStringLiteral("<![CDATA[") + XmlAutorizado(d) + QStringLiteral("]]>") : QString());
        else if (c == QLatin1String("xmlctecancelamento"))
            v << (d.situacao == QLatin1String("CANCELADA")
                      ? QStringLiteral("<![CDATA[<procEventoCTe versao=\"3.00\"><eventoCTe><chCTe>%1</chCTe></eventoCTe>"
                                       "<retEventoCTe><nProt>%2</nProt></retEventoCTe></procEventoCTe>]]>").arg(d.chave, d.nprotcanc)
                      : QString());
        else if (c == QLatin1String("xmlcancdestinatario"))
            v << (d.situacao == QLatin1String("CANCELADA")
                      ? QStringLiteral("<![CDATA[<procCancNFe versao=\"4.00\"><retCancNFe><chNFe>%1</chNFe><nProt>%2</nProt>"
                                       "</retCancNFe></procCancNFe>]]>").arg(d.chave, d.nprotcanc)
                      : QString());
        else if (c == QLatin1String("dtencerramento"))
            v << d.dtEncerramento;
        else if (c == QLatin1String("nprotenc"))
            v << d.nprotenc;
        else
            v << QString();  // any unknown field
    }
    return v.join(m_delim);
}

TRespostaEDoc TServicoEDocLocal::Consulta(const QString &tipo, const QMap<QString, QString> &q, const QStringList &)
{
    TRespostaEDoc resp;
    const QStringList campos = q.value(QStringLiteral("campos")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Filtro: conditions "name=value" joined by " and ".
    QMap<QString, QString> filtro;
    for (const QString &cond : q.value(QStringLiteral("filtro")).split(QRegularExpression(QStringLiteral("\\s+and\\s+"),
                                                                                           QRegularExpression::CaseInsensitiveOption))) {
        const int igual = cond.indexOf(QLatin1Char('='));
        if (igual > 0)
            filtro.insert(cond.left(igual).trimmed().toLower(), cond.mid(igual + 1).trimmed());
    }
    const int limite = q.value(QStringLiteral("limite")).toInt();
    QStringList linhas;
    for (const QString &chave : m_ordem) {
        const auto it = m_documentos.constFind(chave);
        if (it == m_documentos.cend())
            continue;
        const TDocumentoEDoc &d = *it;
        const bool mesmoTipo = d.tipo == tipo || (d.tipo.startsWith(QLatin1String("nf")) && tipo.startsWith(QLatin1String("nf"))
                                                  && d.tipo != QLatin1String("nfse") && tipo != QLatin1String("nfse"));
        if (!mesmoTipo)
            continue;
        bool ok = !filtro.isEmpty();
        for (auto f = filtro.cbegin(); f != filtro.cend() && ok; ++f) {
            if (f.key() == QLatin1String("lote"))
                ok = d.lote == f.value();
            else if (f.key() == QLatin1String("handle") && !d.handle.isEmpty())
                ok = d.handle == f.value();
            else if (f.key() == QLatin1String("idintegracao") && !d.idIntegracao.isEmpty())
                ok = d.idIntegracao == f.value();
            else if (f.key() == QLatin1String("cnpj") && !d.cnpj.isEmpty())
                ok = d.cnpj == f.value();
            else if (f.key() == QLatin1String("chave") || f.key() == QLatin1String("handle") || f.key() == QLatin1String("idintegracao"))
                ok = d.chave == f.value();
            else if (f.key() == QLatin1String("situacao"))
                ok = d.situacao.compare(f.value(), Qt::CaseInsensitive) == 0;
            else if (f.key() == QLatin1String("nrps"))
                ok = d.numero == f.value();
            else if (f.key() == QLatin1String("serie"))
                ok = d.serie == f.value();
        }
        if (!ok)
            continue;
        linhas << Linha(d, campos);
        if (limite > 0 && linhas.size() >= limite)
            break;
    }
    if (linhas.isEmpty() && tipo == QLatin1String("nfse"))
        linhas << QStringLiteral("NENHUM REGISTRO ENCONTRADO");
    resp.corpo = linhas.join(kCRLF).toUtf8();
    return resp;
}

TRespostaEDoc TServicoEDocLocal::Resolve(const QString &tipo, const QMap<QString, QString> &form)
{
    TRespostaEDoc resp;
    const QString chave = form.value(QStringLiteral("chavenota"));
    auto it = m_documentos.find(chave);
    if (it == m_documentos.end()) {
        resp.corpo = Excecao(QStringLiteral("EspdMan%1HandleNotFoundException").arg(NomeTipo(tipo)),
                             QStringLiteral("Documento não encontrado: ") + chave).toUtf8();
        return resp;
    }
    const TDesfecho des = DesfechoDe(chave);
    if (des == TDesfecho::Excecao) {
        resp.corpo = Excecao(QStringLiteral("EspdManNFeException"), QStringLiteral("Falha ao consultar a SEFAZ")).toUtf8();
        return resp;
    }
    if (des == TDesfecho::SemResposta) {
        resp.semResposta = true;
        return resp;
    }
    ++it->resolucoes;
    const QString s = it->situacao;
    if (s == QLatin1String("ENVIADA") || s == QLatin1String("RECEBIDA") || s == QLatin1String("REGISTRADA") || s.isEmpty())
        Aplica(*it, ProximoDesfecho(chave));
    if (des == TDesfecho::Lenta)
        resp.atrasoMs = m_atrasoMs;
    resp.corpo = (QStringLiteral("OK") + m_delim + QStringLiteral("Documento resolvido: ") + it->situacao).toUtf8();
    return resp;
}

TRespostaEDoc TServicoEDocLocal::Descarta(const QString &, const QMap<QString, QString> &form)
{
    TRespostaEDoc resp;
    QString chave = form.value(QStringLiteral("chavenota"));
    if (chave.isEmpty())
        chave = form.value(QStringLiteral("handle"));
    if (!m_documentos.contains(chave)) {
        resp.corpo = Excecao(QStringLiteral("EspdManNFeHandleNotFoundException"),
                             QStringLiteral("Documento não foi encontrado: ") + chave).toUtf8();
        return resp;
    }
    m_documentos.remove(chave);
    m_ordem.removeAll(chave);
    resp.corpo = (QStringLiteral("OK") + m_delim + QStringLiteral("Documento descartado")).toUtf8();
    return resp;
}

TRespostaEDoc TServicoEDocLocal::Cancela(const QString &tipo, const QMap<QString, QString> &form)
{
    TRespostaEDoc resp;
    const QString chave = form.value(QStringLiteral("chavenota"));
    const bool cte = tipo == QLatin1String("cte");
    // A CT-e cancellation event carries the issuer's time zone ("-03:00").
    if (cte && !QRegularExpression(QStringLiteral("^[+-]\\d\\d:\\d\\d$")).match(form.value(QStringLiteral("fuso"))).hasMatch()) {
        resp.corpo = Excecao(QStringLiteral("EspdManCTeException"), QStringLiteral("Rejeicao: Fuso horario invalido")).toUtf8();
        return resp;
    }
    auto it = m_documentos.find(chave);
    if (it == m_documentos.end()) {
        resp.corpo = Excecao(QStringLiteral("EspdManNFeHandleNotFoundException"),
                             QStringLiteral("Documento não encontrado: ") + chave).toUtf8();
        return resp;
    }
    if (form.value(QStringLiteral("justificativa")).trimmed().size() < 15) {
        resp.corpo = Excecao(QStringLiteral("EspdManNFeException"),
                             QStringLiteral("Rejeicao: Justificativa deve ter no minimo 15 caracteres")).toUtf8();
        return resp;
    }
    if (it->situacao != QLatin1String("AUTORIZADA") && it->situacao != QLatin1String("CANCELADA")) {
        resp.corpo = Excecao(QStringLiteral("EspdManNFeException"),
                             QStringLiteral("Rejeicao: NF-e nao autorizada nao pode ser cancelada")).toUtf8();
        return resp;
    }
    if (const auto recusa = m_recusaCancelamento.constFind(chave); recusa != m_recusaCancelamento.cend()) {
        resp.corpo = (m_delim + recusa->first + m_delim + recusa->second).toUtf8();
        return resp;
    }
    // A second cancellation event of the same document is refused by the tax authority.
    if (it->situacao == QLatin1String("CANCELADA")) {
        resp.corpo = Excecao(cte ? QStringLiteral("EspdManCTeException") : QStringLiteral("EspdManNFeException"),
                             QStringLiteral("Rejeicao: Duplicidade de evento")).toUtf8();
        return resp;
    }
    if (it->situacao == QLatin1String("AUTORIZADA")) {
        it->situacao = QStringLiteral("CANCELADA");
        it->nprotcanc = QStringLiteral("1352600%1").arg(++m_sequencia, 8, 10, QLatin1Char('0'));
        it->dtCancelamento = Agora();
        it->cstat = QStringLiteral("135");
        it->motivo = cte ? QStringLiteral("Evento registrado e vinculado a CT-e")
                         : QStringLiteral("Evento registrado e vinculado a NF-e");
    }
    resp.corpo = (it->nprotcanc + m_delim + QStringLiteral("135") + m_delim + it->motivo).toUtf8();
    return resp;
}

TRespostaEDoc TServicoEDocLocal::Modo(const QString &tipo, const QMap<QString, QString> &q, const QStringList &)
{
    TRespostaEDoc resp;
    QString texto;
    if (q.contains(QStringLiteral("getvencimentocertificado"))) {
        texto = m_vencimento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    } else if (q.contains(QStringLiteral("getconfig"))) {
        texto = QStringLiteral("NumeroAutomatico=%1\r\nMODOOPERACAO=%2\r\nAMBIENTE=%3")
                    .arg(m_numeroAutomatico ? 1 : 0)
                    .arg(m_modo.value(tipo).toUpper())
                    .arg(m_ambiente.startsWith(QLatin1Char('H')) ? 2 : 1);
    } else if (q.contains(QStringLiteral("modo"))) {
        const QString modo = q.value(QStringLiteral("modo")).trimmed();
        static const QStringList validos = {QStringLiteral("NORMAL"), QStringLiteral("FSDA"), QStringLiteral("FS"),
                                            QStringLiteral("SVCAN"), QStringLiteral("SVCRS"), QStringLiteral("SVCSP"),
                                            QStringLiteral("EPEC"), QStringLiteral("DPEC"), QStringLiteral("SCAN"),
                                            QStringLiteral("CONTINGENCIA"), QStringLiteral("1"), QStringLiteral("10")};
        if (!validos.contains(modo.toUpper())) {
            resp.corpo = Excecao(QStringLiteral("EspdManException"), QStringLiteral("Modo inválido: ") + modo).toUtf8();
            return resp;
        }
        m_modo.insert(tipo, modo);
        texto = QStringLiteral("OK") + m_delim + QStringLiteral("Modo de emissão alterado para ") + modo;
    } else if (q.contains(QStringLiteral("imprimirunidadetributada"))) {
        texto = QStringLiteral("OK") + m_delim + QStringLiteral("ImprimirUnidadeTributada=")
            + q.value(QStringLiteral("imprimirunidadetributada"));
    } else {
        texto = QStringLiteral("OK") + m_delim + QStringLiteral("Modo atual: ") + m_modo.value(tipo);
    }
    resp.corpo = texto.toUtf8();
    return resp;
}

TRespostaEDoc TServicoEDocLocal::Status(const QString &tipo)
{
    TRespostaEDoc resp;
    QString texto;
    if (m_vencimento < QDateTime::currentDateTime())
        texto = QStringLiteral("CERTIFICADO VENCIDO EM ") + m_vencimento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
            + m_delim;
    int documentos = 0;
    for (const TDocumentoEDoc &d : std::as_const(m_documentos))
        if (d.tipo == tipo)
            ++documentos;
    texto += QStringLiteral("AMBIENTE=%1|MODOATUAL=%2|SCAN=107|Serviço SVC em Operação|NORMAL=107|Serviço em Operação|"
                            "[Estatística]\r\nDocumentos=%3")
                 .arg(m_ambiente, m_modo.value(tipo))
                 .arg(documentos);
    resp.corpo = texto.toUtf8();
    return resp;
}

// NFS-e: one RPS per "INCLUIRRPS" ... "SALVARRPS" block (generic or Birigui field names). Each RPS
// gets a handle; the answer has one line per RPS, "<handle>|<integration id>|<situation>", or the
// service's "already exists" exception for an RPS of the same issuer, number and series it still
// holds.
TRespostaEDoc TServicoEDocLocal::EnviaNFSe(const QStringList &linhas)
{
    TRespostaEDoc resp;
    QList<TDocumentoEDoc> recebidos;
    bool dentro = false;
    QStringList corpo;
    for (const QString &linha : linhas) {
        const QString comando = linha.trimmed().toUpper();
        if (comando == QLatin1String("INCLUIRRPS")) {
            dentro = true;
            recebidos << TDocumentoEDoc{};
            recebidos.last().tipo = QStringLiteral("nfse");
            recebidos.last().cnpj = m_cnpjRequisicao;
            corpo.clear();
        }
        if (!dentro || recebidos.isEmpty())
            continue;
        corpo << linha;
        recebidos.last().texto = corpo.join(kCRLF);
        const int igual = linha.indexOf(QLatin1Char('='));
        const QString nome = igual > 0 ? linha.left(igual).toUpper() : QString();
        const QString valor = igual > 0 ? linha.mid(igual + 1) : QString();
        TDocumentoEDoc &d = recebidos.last();
        if (nome == QLatin1String("NUMERORPS") || nome == QLatin1String("NUMERORT"))
            d.numero = valor;
        else if (nome == QLatin1String("SERIERPS") || nome == QLatin1String("CODIGOSERIERT"))
            d.serie = valor;
        else if (nome == QLatin1String("IDINTEGRACAO"))
            d.idIntegracao = valor;
        else if (nome == QLatin1String("EMAILDESTINATARIO"))
            d.emails = valor;
    }
    if (recebidos.isEmpty()) {
        resp.corpo = Excecao(QStringLiteral("EspdManNFeException"), QStringLiteral("Nenhum documento no lote")).toUtf8();
        return resp;
    }
    for (const TDocumentoEDoc &d : recebidos) {
        const TDesfecho des = DesfechoDe(d.idIntegracao);
        if (des == TDesfecho::Excecao) {
            resp.corpo = Excecao(QStringLiteral("EspdManNFSeException"),
                                 QStringLiteral("Falha ao assinar o RPS ") + d.numero).toUtf8();
            return resp;
        }
        if (des == TDesfecho::SemResposta) {
            resp.semResposta = true;
            return resp;
        }
    }
    QStringList resposta;
    for (TDocumentoEDoc d : recebidos) {
        bool existe = false;
        for (const TDocumentoEDoc &o : std::as_const(m_documentos))
            existe = existe || (o.tipo == d.tipo && o.cnpj == d.cnpj && o.numero == d.numero && o.serie == d.serie);
        if (existe) {
            resposta << Excecao(QStringLiteral("EspdManNFSeJaExiste"),
                                QStringLiteral("O RPS rps(%1) série(%2) já existe no Manager eDoc").arg(d.numero, d.serie));
            continue;
        }
        d.handle = QString::number(++m_sequencia);
        d.chave = QStringLiteral("NFSE") + d.handle;
        d.envios = 1;
        Aplica(d, DesfechoDe(d.idIntegracao));
        m_ordem << d.chave;
        m_documentos.insert(d.chave, d);
        resposta << d.handle + m_delim + d.idIntegracao + m_delim + d.situacao;
    }
    resp.corpo = resposta.join(kCRLF).toUtf8();
    return resp;
}

TRespostaEDoc TServicoEDocLocal::NFSe(const QString &op, const QMap<QString, QString> &form, const QByteArray &corpo)
{
    TRespostaEDoc resp;
    auto porHandle = [this](const QString &handle) { return m_documentos.find(QStringLiteral("NFSE") + handle.trimmed()); };
    if (op == QLatin1String("resolve")) {
        // Plain lines: "NomeCidade=..." and "Handle=...".
        QString handle;
        for (const QString &linha : QString::fromUtf8(corpo).split(QRegularExpression(QStringLiteral("\r?\n"))))
            if (linha.startsWith(QLatin1String("Handle="), Qt::CaseInsensitive))
                handle = linha.mid(7);
        auto it = porHandle(handle);
        if (it == m_documentos.end()) {
            resp.corpo = Excecao(QStringLiteral("EspdManNFSeHandleNotFoundException"),
                                 QStringLiteral("RPS não encontrado: ") + handle).toUtf8();
            return resp;
        }
        ++it->resolucoes;
        if (it->situacao != QLatin1String("AUTORIZADA") && it->situacao != QLatin1String("CANCELADA"))
            Aplica(*it, TDesfecho::Autorizada);
        resp.corpo = (QStringLiteral("OK") + m_delim + QStringLiteral("RPS resolvido")).toUtf8();
        return resp;
    }
    if (op == QLatin1String("descarta")) {
        auto it = porHandle(form.value(QStringLiteral("handle")));
        if (it == m_documentos.end()) {
            resp.corpo = Excecao(QStringLiteral("EspdManNFSeHandleNotFoundException"),
                                 QStringLiteral("RPS não foi encontrado: ") + form.value(QStringLiteral("handle"))).toUtf8();
            return resp;
        }
        m_ordem.removeAll(it->chave);
        m_documentos.erase(it);
        resp.corpo = (QStringLiteral("OK") + m_delim + QStringLiteral("RPS descartado")).toUtf8();
        return resp;
    }
    // cancela: by the integration id of the issuer.
    for (auto it = m_documentos.begin(); it != m_documentos.end(); ++it) {
        if (it->tipo != QLatin1String("nfse") || it->idIntegracao != form.value(QStringLiteral("idintegracao")))
            continue;
        if (it->situacao != QLatin1String("AUTORIZADA")) {
            resp.corpo = Excecao(QStringLiteral("EspdManNFSeException"),
                                 QStringLiteral("Rejeicao: NFS-e nao autorizada nao pode ser cancelada")).toUtf8();
            return resp;
        }
        it->situacao = QStringLiteral("CANCELADA");
        it->nprotcanc = QStringLiteral("1352600%1").arg(++m_sequencia, 8, 10, QLatin1Char('0'));
        it->dtCancelamento = Agora();
        resp.corpo = (it->nprotcanc + m_delim + QStringLiteral("135") + m_delim
                      + QStringLiteral("Cancelamento de NFS-e homologado")).toUtf8();
        return resp;
    }
    resp.corpo = Excecao(QStringLiteral("EspdManNFSeHandleNotFoundException"),
                         QStringLiteral("RPS não encontrado: ") + form.value(QStringLiteral("idintegracao"))).toUtf8();
    return resp;
}

}  // namespace edoc::local
