/*
 * Talks to the company's e-Doc service about NF-e and CT-e documents: it downloads their XML,
 * sends the recipient's events, uploads a supplier's file and fetches a DANFE as a PDF. The three
 * batch or upload functions configure the client through conecta and report what happens as
 * coloured log lines, while XmlNFeDaChave and DanfeDaChave configure it directly and let
 * exceptions reach the caller. Rows of erp_fis.mde_consultaretorno carry the state between calls:
 * the download reads their flags to decide whether to ask the service at all, and both the
 * download and the events write them back.
 */
#include "NotasDestinadas.h"

#include "ImportacaoXml.h"
#include "ManifestoDestinatario.h"

#include "CodificaURL.h"
#include "Exceptions.h"
#include "LeitorXmlFornecedor.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"
#include "U_eDocServico.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace erp::entrada::xml {

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Every statement of these functions is prepared here, so each runs on the database the caller
// passed. The caller binds the parameters afterwards and then picks Open or ExecSQL; the
// unique_ptr frees the query at the end of its scope.
std::unique_ptr<TQuery> consulta(TDatabase *db, const QString &sql)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(db->DatabaseName());
    q->SQL.SetText(QStringLiteral("/*PRG# 1757*/ ") + sql);
    return q;
}

// The service client of the company, or the reason it cannot be configured (as a red line).
bool conecta(int empresa, edoc::TClienteEDoc &cliente, QList<LinhaLog> &log)
{
    // A configuration failure becomes a log line instead of an exception, so callers only return
    // the log they have when this answers false.
    try {
        cliente.Configura(edoc::LerParametrosEDoc(empresa));
    } catch (const Exception &e) {
        log << LinhaLog{e.Message(), clRed};
        return false;
    }
    log << LinhaLog{QStringLiteral("Conectado no e-Doc (") + cliente.ServerURL() + QStringLiteral("). CNPJ: ") + cliente.cnpj(),
                    clBlack};
    return true;
}

// A key as the import takes it (an alphanumeric CNPJ's letters included): the one check of its form.
bool chaveValida(const QString &chave) { return ConfereFormaChaveAcesso(chave).isEmpty(); }

}  // namespace

// The code is not the item plus one: items 0 and 1 cross over (0 gives "2", 1 gives "1"), while 2
// gives "3" and 3 gives "4". Item 4 has no case of its own and takes its "1" from the default.
QString CodigoEventoManifesto(int item)
{
    switch (item) {
    case 0: return QStringLiteral("2");
    case 1: return QStringLiteral("1");
    case 2: return QStringLiteral("3");
    case 3: return QStringLiteral("4");
    default: return QStringLiteral("1");
    }
}

// Each key is handled on its own: a missing row, a failed request or an unreadable answer adds a
// red line and the loop goes on to the next key. Only a bad key count or a failed configuration
// ends the whole call early.
QList<LinhaLog> BaixaXmlDestinados(TDatabase *database, int empresa, const QStringList &chaves)
{
    QList<LinhaLog> log;
    // The count is taken on the list as received, blank entries included, and before any
    // connection is tried; 51 entries are refused even if some are blank.
    if (chaves.isEmpty() || chaves.size() > 50)
        return {{U("Selecione no mímino 1 chave e no máximo 50 chaves."), clRed}};
    edoc::TClienteEDoc cliente;
    if (!conecta(empresa, cliente, log))
        return log;
    for (const QString &bruta : chaves) {
        const QString chave = bruta.trimmed();
        if (chave.isEmpty())
            continue;
        auto estado = consulta(database, QStringLiteral(
            "SELECT xml_download, xml_exportado, arquivo_xml_invalido, lower(coalesce(tipo_consulta, 'NFE')), webservice_retorno\n"
            "  FROM erp_fis.mde_consultaretorno WHERE codigo_empresa = :E AND chave = :C"));
        estado->ParamByName(QStringLiteral("E"))->SetAsInteger(empresa);
        estado->ParamByName(QStringLiteral("C"))->SetAsString(chave);
        estado->Open();
        // The key must be listed for this company and also pass the form check before it is put
        // into the request address.
        if (estado->IsEmpty() || !chaveValida(chave)) {
            log << LinhaLog{QStringLiteral("Nenhum documento Encontrado."), clRed};
            continue;
        }
        // Only "cte" selects the CT-e route. A null tipo_consulta was already turned into 'NFE' by
        // the query, so it goes the "nfe" way, as does any other value.
        const QString tipo = estado->Fields[3]->AsString() == QLatin1String("cte") ? QStringLiteral("cte") : QStringLiteral("nfe");
        // The exported flag is looked at before the invalid one, and either of them ends the work
        // for this key without a request.
        if (estado->Fields[1]->AsString() == QLatin1String("S")) {
            log << LinhaLog{QStringLiteral("XML exportado com sucesso!"), clGreen};
            continue;
        }
        if (estado->Fields[2]->AsString() == QLatin1String("S")) {
            log << LinhaLog{U("XML não disponível!") + estado->Fields[4]->AsString(), clRed};
            continue;
        }
        log << LinhaLog{QStringLiteral("Solicitando XML a Sefaz da chave'") + chave + QStringLiteral("'. Aguarde..."), clBlue};
        QString retorno;
        try {
            retorno = cliente.Get(QStringLiteral("/DizadazAVODoz/") + tipo + QStringLiteral("/xml?ChaveNota=") + chave);
        } catch (const Exception &e) {
            log << LinhaLog{QStringLiteral("Nenhum documento Encontrado. ") + e.Message(), clRed};
            continue;
        }
        // The SQL given here must contain :E and :C. It must contain :R exactly when a non-null
        // text is passed, since a null QString means that the statement has no such parameter. The
        // text is cut to 1000 characters.
        auto marca = [&](const QString &sql, const QString &texto) {
            auto q = consulta(database, sql);
            q->ParamByName(QStringLiteral("E"))->SetAsInteger(empresa);
            q->ParamByName(QStringLiteral("C"))->SetAsString(chave);
            if (!texto.isNull())
                q->ParamByName(QStringLiteral("R"))->SetAsString(texto.left(1000));
            q->ExecSQL();
        };
        // An answer counts as readable only if it parses and its kind agrees with the one asked
        // for. Asking "cte" and getting a CTe compares true with true; asking "nfe" and getting a
        // CTe compares false with true and is rejected. A parse exception leaves the flag false,
        // so error texts of the service take the same path.
        bool legivel = false;
        try {
            const IdentificacaoXml id = IdentificaXmlFornecedor(retorno.toUtf8());
            legivel = (id.tipo == TipoXml::CTe) == (tipo == QLatin1String("cte"));
        } catch (const Exception &) {
        }
        // The stored 'S' makes later calls stop at the invalid check above, which shows the answer
        // kept in webservice_retorno rather than asking the service again.
        if (!legivel) {
            marca(QStringLiteral("UPDATE erp_fis.mde_consultaretorno SET arquivo_xml_invalido = 'S', webservice_retorno = :R\n"
                                 " WHERE codigo_empresa = :E AND chave = :C"),
                  retorno);
            log << LinhaLog{U("XML não disponível!") + retorno.left(500), clRed};
            continue;
        }
        // The XML and the flags that announce it are committed together, so the row is not left
        // marked as exported without its document in mde_xmlnfe.
        TTransactionScope transacao(database);
        // A key already present in mde_xmlnfe has its file and name replaced, so a repeated
        // download does not fail on the duplicate.
        auto grava = consulta(database, QStringLiteral(
            "INSERT INTO erp_fis.mde_xmlnfe (chave, arquivo_zip_nome, arquivo_xml) VALUES (:C, :N, :X)\n"
            "ON CONFLICT (chave) DO UPDATE SET arquivo_xml = EXCLUDED.arquivo_xml, arquivo_zip_nome = EXCLUDED.arquivo_zip_nome"));
        grava->ParamByName(QStringLiteral("C"))->SetAsString(chave);
        grava->ParamByName(QStringLiteral("N"))->SetAsString(chave + QStringLiteral(".xml"));
        grava->ParamByName(QStringLiteral("X"))->SetAsMemo(retorno);
        grava->ExecSQL();
        marca(QStringLiteral("UPDATE erp_fis.mde_consultaretorno SET xml_download = 'S', xml_exportado = 'S',\n"
                             "       arquivo_xml_invalido = 'N' WHERE codigo_empresa = :E AND chave = :C"),
              QString());
        transacao.Commit();
        log << LinhaLog{QStringLiteral("XML exportado com sucesso!"), clGreen};
    }
    return log;
}

void VerificaErroRetorno(const QString &texto, const QString &delimitador)
{
    // The uppercase copy serves only the searches, which makes them ignore case; the message
    // raised at the end is cut from the original text.
    const QString maiusculo = texto.toUpper();
    if (!maiusculo.contains(QLatin1String("EXCEPTION")))
        return;
    if (maiusculo.contains(QLatin1String("ESPDMANNFEHANDLENOTFOUNDEXCEPTION")))
        throw EImportacaoXml(QStringList{U("Nota Fiscal não encontrada! "), QStringLiteral("Por favor, verifique estes passos:"),
                                                QString(), QStringLiteral("1) Integridade do XML ( Pode estar corrompido)."),
                                                U("2) Está salvo em formato ANSI."), QStringLiteral("Caso afirmativo siga os seguintes passos:"),
                                                QStringLiteral("1) Descarte o XML enviado pelo fornecedor."),
                                                U("2) Efetue o download do XML no site da receita federal utilizando a chave de acesso da "
                                                  "nota e o Certificado Digital."),
                                                QStringLiteral("3) Salve em formato ANSI."), QStringLiteral("4) Importe novamente na pasta do edoc."),
                                                QStringLiteral("5) Tente novamente.")}
                                        .join(QStringLiteral("\r\n")));
    // Drops everything up to and including the second delimiter. With ";" as delimiter,
    // "EXCEPTION;EFoo;Falha" becomes "EFoo;Falha" and then "Falha". With a single delimiter the
    // text after it is used, with none the whole text. An empty delimiter skips the loop, because
    // searching for it would match at position 0.
    QString resto = texto;
    for (int i = 0; i < 2 && !delimitador.isEmpty(); ++i) {
        const qsizetype p = resto.indexOf(delimitador);
        if (p < 0)
            break;
        resto = resto.mid(p + delimitador.size());
    }
    throw EImportacaoXml(resto);
}

// Unlike the batch functions this one keeps no log: a refused key, a configuration failure and a
// failed request all leave as exceptions for the caller to show.
QString XmlNFeDaChave(int empresa, const QString &bruta)
{
    const QString chave = bruta.trimmed();
    if (!chaveValida(chave))
        throw EImportacaoXml(U("Informe uma chave válida! Por favor Verifique!"));
    edoc::TClienteEDoc cliente;
    cliente.Configura(edoc::LerParametrosEDoc(empresa));
    // The group and the CNPJ are encoded because a character such as "&" in them would otherwise
    // end the parameter early.
    QString texto = cliente.Get(QStringLiteral("/DizadazAVODoz/nfe/xml?ChaveNota=") + chave + QStringLiteral("&encode=true&grupo=") +
                                CodificaURL(cliente.grupo()) + QStringLiteral("&cnpj=") + CodificaURL(cliente.cnpj()));
    texto.remove(QLatin1Char('|'));
    VerificaErroRetorno(texto, cliente.delimitador());
    return texto;
}

QList<LinhaLog> CarregaXmlNoServico(int empresa, const QByteArray &xml)
{
    QList<LinhaLog> log;
    edoc::TClienteEDoc cliente;
    if (!conecta(empresa, cliente, log))
        return log;
    log << LinhaLog{QStringLiteral("Tentando importar arquivo XML para o eDoc..."), clBlue};
    QString resposta;
    try {
        // The file's bytes travel as Base64, so its own character encoding is not touched. Base64
        // can contain "+", "/" and "=", which have a meaning of their own in form data, hence the
        // second encoding.
        resposta = cliente.Post(QStringLiteral("/DizadazAVODoz/nfe/importa"),
                                {QStringLiteral("arquivo=") + CodificaURL(QString::fromLatin1(xml.toBase64()))});
    } catch (const Exception &) {
        log << LinhaLog{U("Erro na comunicação com o Manager eDOC"), clRed};
        return log;
    }
    // The service's answer is logged whatever it says; the hint to refresh the list follows only
    // if it contains "OK" in capitals.
    log << LinhaLog{resposta, clPurple};
    if (resposta.contains(QLatin1String("OK")))
        log << LinhaLog{QStringLiteral("Atualize a pesquisa (F3), e importe Notas de Entrada."), clBlue};
    return log;
}

// Blank keys are dropped before counting, unlike in BaixaXmlDestinados: 60 entries of which 15 are
// blank leave 45 and are accepted. After that each key is sent, recorded and classified in turn,
// and a failure on one does not stop the others.
QList<LinhaLog> ManifestaDestinatario(TDatabase *database, int empresa, const QStringList &chaves, int evento,
                                      const QString &justificativa, const QString &tipo)
{
    QList<LinhaLog> log;
    QStringList validas;
    for (const QString &c : chaves)
        if (!c.trimmed().isEmpty())
            validas << c.trimmed();
    if (validas.isEmpty() || validas.size() > 50)
        return {{U("Selecione no mímino 1 chave e no máximo 50 chaves."), clRed}};
    edoc::TClienteEDoc cliente;
    if (!conecta(empresa, cliente, log))
        return log;
    const bool cte = tipo.compare(QLatin1String("CTE"), Qt::CaseInsensitive) == 0;
    const QString codigo = CodigoEventoManifesto(evento);
    // The justification goes along only with a CT-e event or with items 2 and 3. For an NF-e with
    // item 0 or 1 the text is empty, both in the request and in the history.
    const QString texto = cte || evento == 2 || evento == 3 ? justificativa : QString();
    for (const QString &chave : std::as_const(validas)) {
        if (!cte) {
            log << LinhaLog{QStringLiteral("Chave: ") + chave, clBlack};
            log << LinhaLog{QStringLiteral("Enviando MDe a Sefaz..."), clBlue};
        }
        QString retorno;
        try {
            retorno = notaentrada::EnviaEventoManifesto(cliente, tipo, chave, codigo, texto);
        } catch (const Exception &e) {
            // A failed call is turned into an answer text, so it is recorded and classified by the
            // same steps as a reply from the service.
            retorno = QStringLiteral("EXCEPTION|") + e.Message();
        }
        // The history row is written before the answer is classified, so refused and failed
        // attempts are kept too.
        auto h = consulta(database, QStringLiteral(
            "INSERT INTO erp_nfe.historico_manifesto (chave_acesso, codigo_empresa, evento, usuario, justificativa, webservice_retorno)\n"
            "VALUES (:C, :E, :V, :U, :J, :R)"));
        h->ParamByName(QStringLiteral("C"))->SetAsString(chave);
        h->ParamByName(QStringLiteral("E"))->SetAsInteger(empresa);
        // A CT-e event is stored as "X" although "1" was sent, which keeps it apart from the "1"
        // of an NF-e confirmation.
        h->ParamByName(QStringLiteral("V"))->SetAsString(cte ? QStringLiteral("X") : codigo);
        h->ParamByName(QStringLiteral("U"))->SetAsString(UsuarioAtual().trimmed().toUpper().left(30));
        h->ParamByName(QStringLiteral("J"))->SetAsString(texto.left(1000));
        h->ParamByName(QStringLiteral("R"))->SetAsString(retorno.left(1000));
        h->ExecSQL();
        const notaentrada::RetornoManifesto r = notaentrada::ClassificaRetornoManifesto(retorno, cliente.delimitador());
        // Only a registered event sets the flag on the listed document; a duplicate gets just a
        // green line, and a refusal shows the service's answer in red.
        if (r == notaentrada::RetornoManifesto::Registrado) {
            auto m = consulta(database, QStringLiteral("UPDATE erp_fis.mde_consultaretorno SET cienciaoperacao_confirmada = 'S'\n"
                                                       " WHERE codigo_empresa = :E AND chave = :C"));
            m->ParamByName(QStringLiteral("E"))->SetAsInteger(empresa);
            m->ParamByName(QStringLiteral("C"))->SetAsString(chave);
            m->ExecSQL();
            log << LinhaLog{U("Operação executada com sucesso!"), clGreen};
        }
        if (r == notaentrada::RetornoManifesto::Duplicidade)
            log << LinhaLog{U("Essa operação já foi executada!"), clGreen};
        else if (r == notaentrada::RetornoManifesto::Recusado)
            log << LinhaLog{retorno, clRed};
    }
    return log;
}

QString DanfeDaChave(TDatabase *, int empresa, const QString &chave)
{
    if (!chaveValida(chave))
        throw Exception(U("Chave de acesso inválida para visualizar o DANFE: ") + chave);
    edoc::TClienteEDoc cliente;
    cliente.Configura(edoc::LerParametrosEDoc(empresa));
    // With Url=1 the answer is handled as the address of the PDF, not as its content; it is
    // trimmed because it is used as an address below. An error comes back in the same text and is
    // recognised by its first word.
    const QString endereco =
        cliente.Get(QStringLiteral("/DizadazAVODoz/nfe/imprime?ChaveNota=") + chave + QStringLiteral("&Url=1")).trimmed();
    if (endereco.startsWith(QLatin1String("EXCEPTION"), Qt::CaseInsensitive))
        throw Exception(U("DANFE não disponível no e-Doc: ") + endereco);
    static QTemporaryDir pasta;  // private to this program, removed when it ends
    // The folder is created on the first call that gets this far and shared by the later ones, so
    // its validity is tested on each call.
    if (!pasta.isValid())
        throw Exception(U("Não foi possível criar a pasta temporária do DANFE."));
    const QString arquivo = QDir(pasta.path()).filePath(edoc::NomeArquivoDocumento(chave, QStringLiteral("NF-e")) +
                                                        QStringLiteral(".pdf"));
    edoc::BaixaPdfServico(cliente.ServerURL(), endereco, arquivo, cliente.TempoLimite());
    return arquivo;
}

}  // namespace erp::entrada::xml
