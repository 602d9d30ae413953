#include "ConsultaChaveSefaz.h"

#include "CodificaURL.h"
#include "Exceptions.h"
#include "HttpClient.h"
#include "Soap.h"
#include "U_eDocServico.h"

#include <QRegularExpression>
#include <QSettings>
#include <QThread>
#include <QUrl>

namespace notaentrada {

namespace {

constexpr int kTempoLimite = 30000;
const QString kNamespace = QStringLiteral("urn:U_SDM-ISDM");
const QString kAcao = QStringLiteral("urn:U_SDM-ISDM#%operationName%");

bool SoDigitos44(const QString &chave)
{
    static const QRegularExpression re(QStringLiteral("^\\d{44}$"));
    return re.match(chave).hasMatch();
}

}  // namespace

QList<NotaDestinada> ConsultaNotasDestinadas(const QString &endereco, const QString &grupo, const QString &cnpj,
                                            const QDate &inicial, const QDate &final_, const QString &chave)
{
    const QString k = chave.trimmed();
    if (!SoDigitos44(k))
        throw Exception(QStringLiteral("Chave de acesso inválida: ") + k.left(60));
    if (endereco.trimmed().isEmpty())
        throw Exception(QStringLiteral("Endereço do serviço de consulta de NF-e não configurado."));
    const QString operacao = QStringLiteral("ConsultaNotasDestinadas");
    const QList<erp::net::soap::Argument> args = {
        {QStringLiteral("grupo"), grupo},
        {QStringLiteral("cnpj"), cnpj},
        {QStringLiteral("datainicial"), inicial.toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("datafinal"), final_.toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("limit"), 50},
        {QStringLiteral("customwhere"), QStringLiteral(" chave like '") + k + QLatin1Char('\'')},
    };
    QUrl url(endereco.trimmed());
    url.setPath(url.path().endsWith(QLatin1Char('/')) ? url.path() + QStringLiteral("XmlDbWS.dll/soap/ISDM")
                                                       : url.path() + QStringLiteral("/XmlDbWS.dll/soap/ISDM"));
    const erp::net::soap::Call c = erp::net::soap::Send(url, erp::net::soap::Action(kAcao, operacao),
                                                        erp::net::soap::Envelope(kNamespace, operacao, args), kTempoLimite,
                                                        erp::net::PermiteHttpSemTls());
    if (!c.ok())
        throw Exception(c.errorText());
    if (c.reply.response.isNull())
        throw Exception(QStringLiteral("Resposta inválida do serviço de consulta de NF-e."));
    QList<NotaDestinada> notas;
    const QDomElement lista = c.reply.response.firstChildElement();
    for (const QDomElement &item : erp::net::soap::Children(lista)) {
        const QMap<QString, QString> s = erp::net::soap::Struct(item);
        if (!s.contains(QStringLiteral("chave")) || !s.contains(QStringLiteral("situacao")))
            throw Exception(QStringLiteral("Resposta inválida do serviço de consulta de NF-e."));
        notas << NotaDestinada{s.value(QStringLiteral("chave")).trimmed(), s.value(QStringLiteral("situacao")).trimmed()};
    }
    return notas;
}

ResultadoSincronismo SincronizaDocumentosDestinados(const edoc::TClienteEDoc &cliente)
{
    const QString d = cliente.delimitador();
    const QString resposta =
        cliente.Post(QStringLiteral("/DizadazAVODoz/nfe/envia"), {QStringLiteral("arquivo=") + CodificaURL(QStringLiteral("Documento=dfe"))});
    ResultadoSincronismo r;
    if (resposta.contains(QStringLiteral("138") + d)) {
        r.estado = Sincronismo::MaisDocumentos;
        r.mensagem = QStringLiteral("Existem mais documentos, por favor repita a operação.");
    } else if (resposta.contains(QStringLiteral("137") + d)) {
        r.estado = Sincronismo::Concluido;
        r.mensagem = QStringLiteral("Sincronismo OK. Não existem mais documentos para sincronizar.");
    } else if (resposta.contains(QStringLiteral("656") + d)) {
        r.estado = Sincronismo::ConsumoIndevido;
        r.mensagem = QStringLiteral("Consumo indevido, tente mais tarde.");
    } else if (resposta.contains(QStringLiteral("EXCEPTION"))) {
        r.mensagem = QString(resposta).remove(QStringLiteral("EXCEPTION,EspdAPIWebAuthenticationException,"));
    } else {
        r.mensagem = d.isEmpty() ? resposta : QString(resposta).replace(d, QStringLiteral("\n"));
    }
    return r;
}

ResultadoChave VerificaChaveAcesso(TDatabase *, qint64 empresa, const QString &chave, const QDate &emissao,
                                   const QDate &entrada, bool jaSincronizado)
{
    ResultadoChave r;
    const QString k = chave.trimmed();
    const edoc::TParametrosEDoc parametros = edoc::LerParametrosEDoc(empresa);
    const QString endereco =
        QSettings(QStringLiteral("Brumalis"), QStringLiteral("ERP")).value(QStringLiteral("NFeDestinadas/Endereco")).toString();
    const QDate inicial = emissao.isValid() && entrada.isValid() ? emissao : entrada.addDays(-15);
    auto consulta = [&] {
        return ConsultaNotasDestinadas(endereco, parametros.grupo, parametros.cnpj, inicial, entrada, k);
    };
    auto resultado = [&](const QList<NotaDestinada> &notas) {
        for (const NotaDestinada &n : notas) {
            if (n.chave != k)
                continue;
            if (n.situacao == QLatin1String("AUTORIZADA")) {
                r.erroChave = QStringLiteral("N");
                r.autorizada = true;
                r.rotulo.clear();
                r.erro.clear();
            } else {
                r.erroChave = n.situacao;
                r.rotulo = QStringLiteral("Nota Cancelada na SEFAZ!");
                r.erro = QStringLiteral("Não é permitido gravar essa Nota pois ela se encontra ") + n.situacao +
                         QStringLiteral(" na SEFAZ! Por favor, verifique!");
            }
            return true;
        }
        return false;
    };
    bool sincronizado = jaSincronizado;
    for (;;) {
        if (resultado(consulta()))
            return r;
        if (sincronizado) {
            r.erroChave = QStringLiteral("NÃO LOCALIZADA");
            r.rotulo = QStringLiteral("Nota não localizada na SEFAZ! Tente a opção Sincronizar!");
            r.erro = QStringLiteral("Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram sincronizados!\n"
                                    "Por favor, informe a Data de Entrada e Emissão da nota, verifique clicando no botão\n"
                                    "\"Sincronizar com SEFAZ\" e repita a operação! ");
            return r;
        }
        // Not there yet: the documents addressed to the company are fetched once, then asked again.
        edoc::TClienteEDoc cliente;
        cliente.Configura(parametros);
        const ResultadoSincronismo s = SincronizaDocumentosDestinados(cliente);
        sincronizado = true;
        r.sincronizou = true;
        if (s.estado != Sincronismo::MaisDocumentos && s.estado != Sincronismo::Concluido) {
            r.erroChave = QStringLiteral("NÃO LOCALIZADA");
            r.rotulo = s.mensagem;
            r.erro = s.mensagem;
            return r;
        }
        r.rotulo = s.mensagem;
    }
}

}  // namespace notaentrada
