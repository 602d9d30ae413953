#include "ConsultaChaveSefaz.h"

#include "CodificaURL.h"
#include "Exceptions.h"
#include "HttpClient.h"
#include "LeitorXmlFornecedor.h"
#include "Soap.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Validacoes.h"
#include "U_eDocServico.h"

#include <QSettings>
#include <QThread>
#include <QUrl>

namespace notaentrada {

namespace {

constexpr int kTempoLimite = 30000;
const QString kNamespace = QStringLiteral("urn:U_SDM-ISDM");
const QString kAcao = QStringLiteral("urn:U_SDM-ISDM#%operationName%");

// The document a key names, as the messages call it: its model (characters 21-22) 57 or 67 is a
// CT-e, any other an NF-e.
QString DocumentoDaChave(const QString &chave)
{
    const QStringView modelo = QStringView(chave).mid(20, 2);
    return modelo == u"57" || modelo == u"67" ? QStringLiteral("CT-e") : QStringLiteral("NF-e");
}

}  // namespace

QList<NotaDestinada> ConsultaNotasDestinadas(const QString &endereco, const QString &grupo, const QString &cnpj,
                                            const QDate &inicial, const QDate &final_, const QString &chave)
{
    const QString k = chave.trimmed();
    // Only a key of the import's form (digits, an alphanumeric CNPJ's letters, its check digit)
    // goes into the service's filter.
    if (!erp::entrada::xml::ConfereFormaChaveAcesso(k).isEmpty())
        throw Exception(QStringLiteral("Chave de acesso inválida: ") + k.left(60));
    const QString invalida = QStringLiteral("Resposta inválida do serviço de consulta de %1.").arg(DocumentoDaChave(k));
    if (endereco.trimmed().isEmpty())
        throw Exception(QStringLiteral("Endereço do serviço de consulta de %1 não configurado.").arg(DocumentoDaChave(k)));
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
        throw Exception(invalida);
    QList<NotaDestinada> notas;
    const QDomElement lista = c.reply.response.firstChildElement();
    for (const QDomElement &item : erp::net::soap::Children(lista)) {
        const QMap<QString, QString> s = erp::net::soap::Struct(item);
        if (!s.contains(QStringLiteral("chave")) || !s.contains(QStringLiteral("situacao")))
            throw Exception(invalida);
        notas << NotaDestinada{s.value(QStringLiteral("chave")).trimmed(), s.value(QStringLiteral("situacao")).trimmed(),
                               s.value(QStringLiteral("digval")).trimmed()};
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

namespace {

// The situation the tax authority's query answered for the key, for closing to read.
void RegistraSituacao(TDatabase *db, qint64 empresa, const QString &chave, const QString &situacao)
{
    if (!db)
        return;
    TQuery q;
    q.SetDatabaseName(db->DatabaseName());
    q.SQL.SetText(QStringLiteral(
        "INSERT INTO erp_nfe.situacao_chave_sefaz (chave_acesso, codigo_empresa, situacao, data_consulta)\n"
        "VALUES (:C, :E, :S, localtimestamp(0))\n"
        "ON CONFLICT (chave_acesso) DO UPDATE SET codigo_empresa = EXCLUDED.codigo_empresa, situacao = EXCLUDED.situacao,\n"
        "       data_consulta = EXCLUDED.data_consulta"));
    q.ParamByName(QStringLiteral("C"))->SetAsString(chave);
    q.ParamByName(QStringLiteral("E"))->SetAsLargeInt(empresa);
    q.ParamByName(QStringLiteral("S"))->SetAsString(situacao.left(60));
    q.ExecSQL();
}

}  // namespace

bool ConsultaChaveConfigurada(TDatabase *db, qint64 empresa)
{
    TQuery q;
    q.SetDatabaseName(db->DatabaseName());
    q.SQL.SetText(QStringLiteral("SELECT 1 FROM erp_mat.nota_entrada_parametros\n"
                                 " WHERE codigo_empresa = :E AND coalesce(consulta_chave_acesso_sefaz, 0) > 0"));
    q.ParamByName(QStringLiteral("E"))->SetAsLargeInt(empresa);
    q.Open();
    return !q.IsEmpty();
}

QString VerificaSituacaoFechamento(TDatabase *db, qint64 nota)
{
    TQuery q;
    q.SetDatabaseName(db->DatabaseName());
    q.SQL.SetText(QStringLiteral(
        "SELECT n.codigo_empresa, upper(coalesce(n.especie, '')) AS especie, trim(coalesce(n.chave_acesso, '')) AS chave,\n"
        "       n.nota_entrada, (SELECT coalesce(max(valida_situacao_ne_fechamento), 0) FROM erp.config_erp) AS valida\n"
        "  FROM erp_mat.nota_entrada n WHERE n.sequencial_nota_entrada = :N"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q.Open();
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("VALIDA"))->AsInteger() != 1 ||
        q.FieldByName(QStringLiteral("ESPECIE"))->AsString() != QLatin1String("NFE") ||
        q.FieldByName(QStringLiteral("CHAVE"))->AsString().isEmpty())
        return {};
    const QString empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString();
    const QString chave = q.FieldByName(QStringLiteral("CHAVE"))->AsString();
    TQuery s;
    s.SetDatabaseName(db->DatabaseName());
    s.SQL.SetText(QStringLiteral("SELECT erp_fis.pkg_mde__fn_situacao_chave(:E, 'NFE', :C) AS vv_retorno"));
    s.ParamByName(QStringLiteral("E"))->SetAsString(empresa);
    s.ParamByName(QStringLiteral("C"))->SetAsString(chave);
    s.Open();
    const QString resposta = s.Fields[0]->AsString();
    if (!resposta.contains(QStringLiteral("AUTORIZADA"))) {
        const qsizetype barra = resposta.lastIndexOf(QLatin1Char('|'));
        const QString situacao = barra < 0 ? QString() : resposta.mid(barra + 1);
        return QStringLiteral("Nota de Entrada ") + q.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString() +
               QStringLiteral(", Chave de Acesso ") + chave +
               QStringLiteral(" não pode ser fechada, pois encontra-se com a situação na sefaz de: ") + situacao +
               QStringLiteral("!");
    }
    TQuery m;
    m.SetDatabaseName(db->DatabaseName());
    m.SQL.SetText(QStringLiteral(
        "SELECT erp_fis.pkg_mde__manifesto_mde_individual('1', 'NFE', :C, :E, '')\n"
        " WHERE NOT EXISTS (SELECT 1 FROM erp_nfe.historico_manifesto WHERE evento IN ('1', 'CO') AND chave_acesso = :C\n"
        "                     AND coalesce(situacao, '') <> 'R')"));
    m.ParamByName(QStringLiteral("C"))->SetAsString(chave);
    m.ParamByName(QStringLiteral("E"))->SetAsString(empresa);
    m.Open();
    return {};
}

ResultadoChave VerificaChaveAcesso(TDatabase *db, qint64 empresa, const QString &chave, const QDate &emissao,
                                   const QDate &entrada, bool jaSincronizado,
                                   const std::function<void()> &aoSincronizar)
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
            RegistraSituacao(db, empresa, k, n.situacao);
            r.digVal = n.digVal;
            if (n.situacao == QLatin1String("AUTORIZADA")) {
                r.erroChave = QStringLiteral("N");
                r.autorizada = true;
                r.rotulo.clear();
                r.erro.clear();
            } else {
                r.erroChave = n.situacao;
                // A denied document is not a cancelled one: each is named as the authority has it.
                r.rotulo = n.situacao == QLatin1String("DENEGADA") ? QStringLiteral("Nota Denegada na SEFAZ!")
                                                                   : QStringLiteral("Nota Cancelada na SEFAZ!");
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
            RegistraSituacao(db, empresa, k, QStringLiteral("NÃO LOCALIZADA"));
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
        if (aoSincronizar)
            aoSincronizar();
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
