/*
 * Turns a load list into a trip message for a SOAP monitoring service, sends or cancels that trip,
 * and records the answer on the load list's row. The two entry points run in the same order: read
 * the company's parameters, build a tree of TObjetoSoap and TCampoSoap, make the call, then save
 * if asked. One tree feeds two writers, the envelope that goes to the service and a readable copy
 * for storage, which differ in dates, password and unfilled fields. Nothing is kept in memory
 * between calls; the lasting state is the database and one namespace setting. Failures below the
 * entry points travel as Exception and end there as a message for the caller.
 */
#include "U_IntegracaoMonitoramento.h"

#include "Exceptions.h"
#include "Forms.h"
#include "HttpClient.h"
#include "IntegracaoComum.h"
#include "Soap.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"

#include <QDateTime>
#include <QSettings>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>
#include <QXmlStreamWriter>

#include <cmath>

using namespace integracao;

namespace monitoramento {

namespace {

// The SOAP 1.1 envelope namespace. AbreEnvelope writes Envelope and Body in it, so a service that
// speaks SOAP 1.2 would not recognise these messages.
const QString kEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kXsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
constexpr int kTempoLimite = 60000;

// Decimal text: general format, at most 15 significant digits, no trailing zeros, a point.
QString TextoDecimal(double v)
{
    // NaN and the infinities have no decimal notation in XML Schema, so they become zero before
    // any formatting.
    if (!std::isfinite(v))
        return QStringLiteral("0");
    QString t = QString::number(v, 'g', 15);
    // The general format switches to an exponent below 0.0001 and from 1e15 up, and an XML Schema
    // decimal allows none. The fixed form replaces it and loses its padding: 0.00001 comes first
    // as "1e-05", then as "0.000010000000000", and leaves as "0.00001".
    if (t.contains(QLatin1Char('e'))) {
        t = QString::number(v, 'f', 15);
        // Zeros may be cut only behind a decimal point; without this test a whole number such as
        // 1000 would shrink to 1.
        if (t.contains(QLatin1Char('.'))) {
            while (t.endsWith(QLatin1Char('0')))
                t.chop(1);
            if (t.endsWith(QLatin1Char('.')))
                t.chop(1);
        }
    }
    // A tiny negative such as -1e-20 has only zeros in 15 decimals and is stripped down to "-0";
    // the sign is dropped so that it reads as plain zero.
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// One decimal, halves away from zero ("0.0").
QString UmaDecimal(double v) { return QString::number(std::round(v * 10.0) / 10.0, 'f', 1); }

// Relabels the clock reading as UTC without shifting it: the text 14:00 becomes 14:00 UTC,
// whatever the machine's zone. The database texts made with kIso carry no offset, so parsing alone
// would take them as local time. Text that does not parse gives an invalid date, which later
// prints as an empty string.
QDateTime ComoUtc(const QString &iso)
{
    QDateTime d = QDateTime::fromString(iso, Qt::ISODate);
    d.setTimeSpec(Qt::UTC);
    return d;
}

// The value as the service receives it and as the copies show it.
QString TextoServico(const TCampoSoap &c)
{
    switch (c.tipo) {
    // The stored digits go out unchanged with milliseconds and a Z added, so 08:30:00 is sent as
    // 08:30:00.000Z. The copy shows the same value moved to local time.
    case TCampoSoap::DataHora: return ComoUtc(c.valor).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
    // Logical fields are held as "1" or "0" by TObjetoSoap::logico; anything other than "1", the
    // empty text included, reads as false.
    case TCampoSoap::Logico: return c.valor == QLatin1String("1") ? QStringLiteral("true") : QStringLiteral("false");
    default: return c.valor;
    }
}

// The readable form used by GeraXMLEnvelopeMonitoramento. Dates are converted from UTC to the
// machine's zone, so a value of 14:00 shows as 11:00 on a machine three hours behind UTC. Unfilled
// fields still get a text here: "0" for an integer, "False" for a logical, empty for the others.
// In the copy an unfilled integer therefore looks the same as a real zero.
QString TextoCopia(const TCampoSoap &c)
{
    switch (c.tipo) {
    case TCampoSoap::DataHora:
        return c.preenchido ? ComoUtc(c.valor).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
    case TCampoSoap::Decimal: return c.preenchido ? c.valor : QString();
    case TCampoSoap::Logico: return c.valor == QLatin1String("1") ? QStringLiteral("True") : QStringLiteral("False");
    case TCampoSoap::Inteiro: return c.preenchido ? c.valor : QStringLiteral("0");
    default: return c.valor;
    }
}

// The fields of an object under the current element: the service's form (`servico`, unfilled
// fields left out) or the copy's (every field).
void EscreveCampos(QXmlStreamWriter &w, const QString &ns, const TObjetoSoap &o, bool servico)
{
    for (const TCampoSoap &c : o.campos) {
        // What counts is the filled mark, not the text: a filled field with empty text is still
        // sent as an empty element. The skip applies at every depth, since the recursion below
        // hands on the same `servico`.
        if (servico && !c.preenchido)
            continue;
        // A list becomes one element with the field's name, holding one element per item named
        // after the item's own type, for example Entregas around several Entrega. The recursion
        // then writes the item's fields, which may hold lists of their own. An empty list still
        // writes its outer element.
        if (c.tipo == TCampoSoap::Lista) {
            w.writeStartElement(ns, c.nome);
            for (const TObjetoSoap &item : c.itens) {
                w.writeStartElement(ns, item.tipo);
                EscreveCampos(w, ns, item, servico);
                w.writeEndElement();
            }
            w.writeEndElement();
            continue;
        }
        w.writeTextElement(ns, c.nome, servico ? TextoServico(c) : TextoCopia(c));
    }
}

// Leaves Envelope and Body open on purpose; the caller writes the operation inside them and closes
// everything with writeEndDocument. It writes no XML declaration, which the callers put in front
// as kDeclaracao.
void AbreEnvelope(QXmlStreamWriter &w)
{
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    // The three declarations come before the first start element because the writer attaches them
    // to the element opened next. They land on Envelope and hold for the whole message.
    w.writeNamespace(kEnv, QStringLiteral("soap"));
    w.writeNamespace(kXsd, QStringLiteral("xsd"));
    w.writeNamespace(kXsi, QStringLiteral("xsi"));
    w.writeStartElement(kEnv, QStringLiteral("Envelope"));
    w.writeStartElement(kEnv, QStringLiteral("Body"));
}

// The parameters of the company's SOAP road; false when the road is off.
struct Parametros {
    // Filled by LeParametros alone. The first three are needed for any call and are checked there;
    // codigoCancelamento is used by the cancellation, as its Anomalia field.
    QString url, usuario, senha, codigoCancelamento;
};

// Has three outcomes, so a caller must test both the result and the message. False means the road
// is off, and `mensagem` is left as it was. True with a message means it is on but a parameter is
// missing; true without one means the call can go ahead. The message has to be empty on entry,
// because this function does not clear it.
bool LeParametros(qint64 empresa, Parametros &p, QString &mensagem)
{
    auto q = Abre(kDataBase, QStringLiteral(
        "SELECT utiliza_monitoramento_viagem, trim(web_service_url) AS web_service_url,\n"
        "       trim(web_service_usuario) AS web_service_usuario, web_service_senha, codigo_cancelamento,\n"
        "       upper(trim(layout_integracao)) AS layout_integracao\n"
        "  FROM erp_ven.parametros WHERE codigo_empresa = :EMPRESA"),
        {{QStringLiteral("EMPRESA"), empresa}});
    // A company without a parameter row is treated like one with the feature switched off. The
    // layout was trimmed and upper-cased by the query, so " r" matches as well.
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM"))->AsInteger() != 1
        || q->FieldByName(QStringLiteral("LAYOUT_INTEGRACAO"))->AsString() != QLatin1String("R"))
        return false;
    p.url = q->FieldByName(QStringLiteral("WEB_SERVICE_URL"))->AsString();
    p.usuario = q->FieldByName(QStringLiteral("WEB_SERVICE_USUARIO"))->AsString();
    // Unlike the URL and the user, the password is read untrimmed, since blanks may belong to it.
    // A password made only of blanks therefore counts as filled in the test below.
    p.senha = q->FieldByName(QStringLiteral("WEB_SERVICE_SENHA"))->AsString();
    p.codigoCancelamento = q->FieldByName(QStringLiteral("CODIGO_CANCELAMENTO"))->AsString();
    // Reports the first gap only, in the order URL, user, password. A user with all three missing
    // sees the messages one at a time.
    if (p.url.isEmpty())
        mensagem = QStringLiteral("URL do webservice não está parametrizado!");
    else if (p.usuario.isEmpty())
        mensagem = QStringLiteral("O Usuário do webservice não está parametrizado!");
    else if (p.senha.isEmpty())
        mensagem = QStringLiteral("A Senha do webservice não está parametrizado!");
    return true;
}

// One call: the answer's Retorno, or Exception with the transport error, the SOAP fault or the
// reason the body is not the operation's answer. The error texts never carry the request.
TRetornoSoap Chama(const Parametros &p, TServico servico, const TObjetoSoap &parametros)
{
    const QString ns = NamespaceRavexSoap();
    const QString operacao = NomeServico(servico);
    QString acao = ns;
    // The SOAP action is the namespace, one slash and the operation name. Cutting the trailing
    // slashes first makes namespaces with and without a final slash give the same action: both
    // "urn:x" and "urn:x/" lead to "urn:x/ImportarViagem". The envelope still receives `ns`
    // exactly as configured, because there the text has to match the service's namespace character
    // by character.
    while (acao.endsWith(QLatin1Char('/')))
        acao.chop(1);
    acao += QLatin1Char('/') + operacao;
    const erp::net::soap::Call c = erp::net::soap::Send(QUrl(p.url), acao.toUtf8(),
                                                        EnvelopeServico(servico, ns, p.usuario, p.senha, parametros),
                                                        kTempoLimite, erp::net::PermiteHttpSemTls());
    // The checks run from the outermost layer inwards. Without an answer there is neither status
    // nor body to look at, so the transport error must be dealt with first.
    if (!c.http.answered())
        throw Exception(c.http.errorText);
    // An unreadable body with a status other than 200 is usually a web server's error page, so the
    // status says more than the parser: a 404 with an HTML page reports "HTTP 404". With status
    // 200 the parse error is the only clue and is reported instead.
    if (!c.reply.wellFormed)
        throw Exception(c.http.status != 200 ? QStringLiteral("HTTP %1").arg(c.http.status) : c.reply.parseError);
    // Tested before the status because SOAP 1.1 over HTTP delivers faults with status 500; the
    // other way round, the service's own explanation would be lost behind "HTTP 500". The fault
    // code steps in when the fault has no text.
    if (c.reply.fault)
        throw Exception(c.reply.faultString.isEmpty() ? c.reply.faultCode : c.reply.faultString);
    // Reached with a well-formed body that is no fault. Even then just 200 is accepted, so a 202
    // also ends as an error.
    if (c.http.status != 200)
        throw Exception(QStringLiteral("HTTP %1").arg(c.http.status));
    QDomElement resposta = c.reply.response;
    // The answer's fields normally sit in an element named after the operation, such as
    // ImportarViagemResult. When it is absent, they are looked for directly under the response
    // element.
    QDomElement resultado = erp::net::soap::Child(resposta, operacao + QStringLiteral("Result"));
    if (resultado.isNull())
        resultado = resposta;
    const QDomElement id = erp::net::soap::Child(resultado, QStringLiteral("Id"));
    bool ok = false;
    TRetornoSoap r;
    r.Id = id.text().trimmed().toInt(&ok);
    // The Id is the proof that this is the operation's answer: it must be present and a whole
    // number, so "57" passes while "57a" or an empty element raises. Zero and negative numbers
    // pass too, because they are valid answers; whether they mean acceptance is decided in the
    // Grava functions.
    if (id.isNull() || !ok)
        throw Exception(QStringLiteral("Resposta do serviço de monitoramento sem o Id da viagem (%1)")
                            .arg(resposta.isNull() ? QStringLiteral("corpo vazio") : resposta.tagName()));
    // The two texts are optional. A missing element simply gives an empty string, unlike the Id
    // above.
    r.Mensagem = erp::net::soap::Child(resultado, QStringLiteral("Mensagem")).text();
    r.Identificador = erp::net::soap::Child(resultado, QStringLiteral("Identificador")).text();
    return r;
}

QString Txt(TQuery *q, const char *c) { return q->FieldByName(QString::fromLatin1(c))->AsString(); }
// Reads through text so that either decimal mark works: "12,5" and "12.5" both give 12.5, which
// matters for the latitude and longitude kept as text. The text must carry no thousands separator.
// Empty or unreadable text gives 0 and raises nothing.
double Num(TQuery *q, const char *c)
{
    QString t = Txt(q, c).trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}
// Reads 64-bit values, the width used for load list, invoice and order keys throughout.
qint64 Int(TQuery *q, const char *c) { return q->FieldByName(QString::fromLatin1(c))->AsLargeInt(); }

// The load lists of the trip: the load list itself unless its cargo travels on trans-shipment
// load lists, and those trans-shipment load lists.
const QString kRomaneios = QStringLiteral(
    "SELECT r.sequencial_romaneio FROM erp_ven.romaneio r\n"
    " WHERE r.sequencial_romaneio = :ROMANEIO AND coalesce(r.possui_romaneio_transbordo, 0) = 0\n"
    "UNION\n"
    "SELECT t.sequencial_romaneio FROM erp_ven.romaneio t\n"
    " WHERE t.sequencial_romaneio_mestre = :ROMANEIO AND t.transbordo_carga = 1");

// The invoices of the trip: issued, of orders not cancelled.
QString NotasDaViagem()
{
    // Returns a query meant to be embedded as a subquery, so every statement built from it must
    // bind ROMANEIO. Stops, invoices and both estimates share this one text and so agree on which
    // invoices belong to the trip. The coalesce on the order's status matters: comparing NULL with
    // 'C' is not true in SQL, and orders without a status would drop out.
    return QStringLiteral(
        "SELECT ns.*, p.ordem_carregamento, p.sequencial_local_entrega, p.codigo_cliente AS cliente_pedido,\n"
        "       p.codigo_representante, coalesce(p.data_entrega, ns.data_saida) AS estimativa\n"
        "  FROM erp_mat.nota_saida ns\n"
        "  JOIN erp_ven.pedido p ON p.sequencial_pedido = ns.sequencial_pedido\n"
        " WHERE ns.sequencial_romaneio IN (") + kRomaneios + QStringLiteral(")\n"
        "   AND ns.situacao = 'I' AND coalesce(p.situacao, ' ') <> 'C'");
}

// A to_char pattern with its own SQL quotes, ready to be joined into a statement. It yields the
// form ComoUtc parses. Being fixed in width and running from year to second, its results also sort
// as plain text in time order, which PreencheViagemMonitoramento relies on when it compares
// estimates.
const QString kIso = QStringLiteral("'YYYY-MM-DD\"T\"HH24:MI:SS'");

}  // namespace

// ---- message objects -------------------------------------------------------------------------------

QString NomeServico(TServico servico)
{
    // This name is the operation element, the end of the SOAP action and the stem of the Result
    // and Response elements, so a change here alters all of them. Any value other than
    // CancelarViagem is treated as the import.
    return servico == CancelarViagem ? QStringLiteral("CancelarViagem") : QStringLiteral("ImportarViagem");
}

namespace {
// Fields count as filled unless told otherwise. Filled means "write the element", even when the
// text is empty.
TCampoSoap Campo(const QString &nome, TCampoSoap::Tipo tipo, const QString &valor, bool preenchido = true)
{
    TCampoSoap c;
    c.nome = nome;
    c.tipo = tipo;
    c.valor = valor;
    c.preenchido = preenchido;
    return c;
}
}  // namespace

// This and the following methods append one field and return the object, so calls can be chained.
// The order of the calls is the order of the elements in the XML. Names are not checked for
// duplicates; a repeated name writes the element twice.
TObjetoSoap &TObjetoSoap::texto(const QString &nome, const QString &valor)
{
    campos.push_back(Campo(nome, TCampoSoap::Texto, valor));
    return *this;
}
TObjetoSoap &TObjetoSoap::inteiro(const QString &nome, qint64 valor)
{
    campos.push_back(Campo(nome, TCampoSoap::Inteiro, QString::number(valor)));
    return *this;
}
TObjetoSoap &TObjetoSoap::decimal(const QString &nome, double valor)
{
    campos.push_back(Campo(nome, TCampoSoap::Decimal, TextoDecimal(valor)));
    return *this;
}
// Takes a number already formatted, for fields whose trailing zero must survive: UmaDecimal's
// "10.0" stays as it is here, while decimal() would write 10.
TObjetoSoap &TObjetoSoap::decimalTexto(const QString &nome, const QString &texto)
{
    campos.push_back(Campo(nome, TCampoSoap::Decimal, texto));
    return *this;
}
TObjetoSoap &TObjetoSoap::dataHora(const QString &nome, const QString &valorIso)
{
    // An empty date marks the field as unfilled, so callers can pass a NULL database date straight
    // through. The service then gets no element, and the copy shows an empty one.
    campos.push_back(Campo(nome, TCampoSoap::DataHora, valorIso, !valorIso.isEmpty()));
    return *this;
}
TObjetoSoap &TObjetoSoap::logico(const QString &nome, bool valor)
{
    campos.push_back(Campo(nome, TCampoSoap::Logico, valor ? QStringLiteral("1") : QStringLiteral("0")));
    return *this;
}
// Declares a field with no value. The service does not receive it, but the copy lists it, and
// there `tipoCampo` decides the text shown. It must be a valid TCampoSoap::Tipo value, as it is
// cast without a check.
TObjetoSoap &TObjetoSoap::naoPreenchido(const QString &nome, int tipoCampo)
{
    campos.push_back(Campo(nome, TCampoSoap::Tipo(tipoCampo), QString(), false));
    return *this;
}
// Takes the vector by value so that callers can move a finished list in without copying the tree
// below it. The field is marked as filled even when the list is empty, so its element still goes
// to the service.
TObjetoSoap &TObjetoSoap::lista(const QString &nome, std::vector<TObjetoSoap> itens)
{
    TCampoSoap c = Campo(nome, TCampoSoap::Lista, QString());
    c.itens = std::move(itens);
    campos.push_back(std::move(c));
    return *this;
}
// Exact, case-sensitive search that returns the first match, or nullptr when there is none. The
// pointer leads into `campos`, and appending another field may invalidate it.
const TCampoSoap *TObjetoSoap::campo(const QString &nome) const
{
    for (const TCampoSoap &c : campos)
        if (c.nome == nome)
            return &c;
    return nullptr;
}

// Puts the service's answer into the same tree form as the requests, so that one writer can
// produce both copies. The type name set here does not appear in a response copy, which names that
// element after the operation.
TObjetoSoap ObjetoRetorno(const TRetornoSoap &r)
{
    TObjetoSoap o;
    o.tipo = QStringLiteral("Retorno");
    o.inteiro(QStringLiteral("Id"), r.Id).texto(QStringLiteral("Mensagem"), r.Mensagem)
        .texto(QStringLiteral("Identificador"), r.Identificador);
    return o;
}

// Reads the setting on each call, so a change made with DefineNamespaceRavexSoap applies from the
// next message on without a restart. A missing or blank setting falls back to the default
// namespace of ASP.NET web services.
QString NamespaceRavexSoap()
{
    const QSettings s(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    const QString ns = s.value(QStringLiteral("Monitoramento/NamespaceRavexSoap")).toString().trimmed();
    return ns.isEmpty() ? QStringLiteral("http://tempuri.org/") : ns;
}

// Storing an empty text restores the default, since the reader treats blank as not set.
void DefineNamespaceRavexSoap(const QString &ns)
{
    QSettings s(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    s.setValue(QStringLiteral("Monitoramento/NamespaceRavexSoap"), ns);
}

// ---- envelopes --------------------------------------------------------------------------------------

namespace {
// Put in front by hand, because the writers never call writeStartDocument. The encoding it states
// holds true, as QXmlStreamWriter writes UTF-8 into a byte array.
const QByteArray kDeclaracao = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
}

// Builds the bytes that are really sent, with the true password and without the unfilled fields.
// ObjetoRetorno and the readable copies do not pass through here.
QByteArray EnvelopeServico(TServico servico, const QString &ns, const QString &usuario, const QString &senha,
                           const TObjetoSoap &parametros)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    AbreEnvelope(w);
    w.writeStartElement(NomeServico(servico));
    // Must follow the operation's start element directly: it puts the operation itself in `ns` and
    // makes it the default for everything inside. The child elements, written with the same `ns`,
    // then need no prefix; declared later, the writer would have to invent one.
    w.writeDefaultNamespace(ns);
    w.writeTextElement(ns, QStringLiteral("Login"), usuario);
    w.writeTextElement(ns, QStringLiteral("Senha"), senha);
    // The import wraps its data in one element named after the object's type, Viagem, next to
    // Login and Senha. The cancellation takes its parameters as direct children of the operation,
    // so that object needs no type name.
    if (servico == ImportarViagem) {
        w.writeStartElement(ns, parametros.tipo);
        EscreveCampos(w, ns, parametros, true);
        w.writeEndElement();
    } else {
        EscreveCampos(w, ns, parametros, true);
    }
    // Closes every element still open, here the operation, Body and Envelope.
    w.writeEndDocument();
    return kDeclaracao + out;
}

// Builds the readable copy that is shown and stored, not what travels. The password is written as
// an empty element, so `usuario` is the only credential in the text. Unfilled fields are listed
// and dates appear in local time. For a response neither Login nor Senha is written and `usuario`
// is ignored.
QString GeraXMLEnvelopeMonitoramento(const TObjetoSoap &objeto, const QString &usuario, TServico servico, bool resposta,
                                     const QString &ns)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    AbreEnvelope(w);
    const QString operacao = NomeServico(servico) + (resposta ? QStringLiteral("Response") : QString());
    w.writeStartElement(operacao);
    w.writeDefaultNamespace(ns);
    if (!resposta) {
        // The user and an empty password, in no namespace.
        for (const auto &[nome, valor] : {std::pair{QStringLiteral("Login"), usuario}, std::pair{QStringLiteral("Senha"), QString()}}) {
            w.writeStartElement(nome);
            w.writeDefaultNamespace(QString());
            w.writeCharacters(valor);
            w.writeEndElement();
        }
    }
    // In a response copy the inner element repeats the outer name: ImportarViagemResponse holds
    // another ImportarViagemResponse with the answer's fields. A request copy uses the object's
    // type instead. For that reason objects copied as a request need `tipo` set.
    w.writeStartElement(ns, resposta ? operacao : objeto.tipo);
    EscreveCampos(w, ns, objeto, false);
    w.writeEndDocument();
    return QString::fromUtf8(kDeclaracao + out);
}

// ---- the trip from the database ---------------------------------------------------------------------

TObjetoSoap PreencheViagemMonitoramento(qint64 romaneio)
{
    // Every query about the trip starts from this one binding; the stop queries below extend a
    // copy of it.
    const QVariantMap chave{{QStringLiteral("ROMANEIO"), romaneio}};
    // The inner joins make company, sales region, postcode city and commercial parameters
    // mandatory: if one is missing, no row comes back and the check below raises. Weighing and
    // driver are left joins, so a trip without them is still sent. The lateral subquery takes one
    // city per postcode; without its LIMIT, a postcode listed under several cities would return
    // several rows.
    auto cab = Abre(kDataBase, QStringLiteral(
        "SELECT r.sequencial_romaneio, emp.cnpj, r.sequencial_transportadora, cid.codigo_municipio_ibge,\n"
        "       rv.sequencial_regiao_venda, rv.nome AS regiao, par.temperatura_minima, par.temperatura_maxima,\n"
        "       f.nome AS motorista, r.placa_veiculo, ent.fone AS fone_motorista, par.tipo_monitoramento,\n"
        "       pe.peso_bruto::double precision AS peso\n"
        "  FROM erp_ven.romaneio r\n"
        "  JOIN erp_fis.empresa emp ON emp.codigo_empresa = r.codigo_empresa\n"
        "  JOIN erp_fin.regiao_venda rv ON rv.sequencial_regiao_venda = r.sequencial_regiao_venda\n"
        "  JOIN LATERAL (SELECT c.codigo_cidade FROM erp_fin.cep c WHERE erp.so_numero(c.cep) = erp.so_numero(emp.cep)\n"
        "                 ORDER BY c.codigo_cidade LIMIT 1) cep ON true\n"
        "  JOIN erp_fin.cidade cid ON cid.codigo = cep.codigo_cidade\n"
        "  JOIN erp_ven.parametros par ON par.codigo_empresa = r.codigo_empresa\n"
        "  LEFT JOIN erp_pec.pesagem pe ON pe.id_pesagem = r.id_pesagem\n"
        "  LEFT JOIN erp_rh.funcionario f ON f.codigo_funcionario = r.codigo_motorista\n"
        "  LEFT JOIN erp_ven.entidade ent ON ent.id_entidade = f.id_entidade\n"
        " WHERE r.sequencial_romaneio = :ROMANEIO"),
        chave);
    if (cab->IsEmpty())
        throw Exception(QStringLiteral("O romaneio %1 não tem os dados da viagem: verifique a região de venda do romaneio, "
                                       "o CEP da empresa e os parâmetros comerciais.")
                            .arg(romaneio));

    // The latest delivery estimate of the trip's invoices (the order's delivery date, else the
    // invoice's departure).
    const QString estimativaViagem = Valor(kDataBase, QStringLiteral("SELECT to_char(max(n.estimativa), ") + kIso
                                                          + QStringLiteral(") FROM (") + NotasDaViagem() + QStringLiteral(") n"),
                                           chave).toString();

    // One stop per delivery place, or per customer for orders without one.
    auto paradas = Abre(kDataBase, QStringLiteral(
        "SELECT max(n.ordem_carregamento) AS sequencia, n.cliente_pedido,\n"
        "       coalesce(n.sequencial_local_entrega, 0) AS local_entrega,\n"
        "       max(CASE WHEN le.sequencial_local_entrega IS NULL THEN c.cgc ELSE le.codigo_local END) AS codigo,\n"
        "       max(c.razao_social) AS referencia,\n"
        "       max(coalesce(nullif(trim(CASE WHEN le.sequencial_local_entrega IS NULL THEN c.latitude ELSE le.latitude END), ''), '0')) AS latitude,\n"
        "       max(coalesce(nullif(trim(CASE WHEN le.sequencial_local_entrega IS NULL THEN c.longitude ELSE le.longitude END), ''), '0')) AS longitude,\n"
        "       max(CASE WHEN le.sequencial_local_entrega IS NULL THEN coalesce(c.endereco, '') || ' ' || coalesce(c.numero, '')\n"
        "                ELSE coalesce(le.endereco, '') || ' ' || coalesce(le.numero, '') END) AS endereco,\n"
        "       max(CASE WHEN le.sequencial_local_entrega IS NULL THEN c.bairro ELSE le.bairro END) AS bairro,\n"
        "       max(CASE WHEN le.sequencial_local_entrega IS NULL THEN c.cidade ELSE le.cidade END) AS cidade\n"
        "  FROM (") + NotasDaViagem() + QStringLiteral(") n\n"
        "  JOIN erp_fin.cliente c ON c.codigo_cliente = n.cliente_pedido\n"
        "  LEFT JOIN erp_fin.local_entrega le ON le.sequencial_local_entrega = n.sequencial_local_entrega\n"
        " GROUP BY n.cliente_pedido, coalesce(n.sequencial_local_entrega, 0)\n"
        " ORDER BY 1 NULLS FIRST, 2, 3"),
        chave);

    // The invoices of a stop; an order without a sales representative still has its invoice sent.
    const QString sqlNotas = QStringLiteral(
        "SELECT n.sequencial_nota_saida, n.sequencial_pedido, n.ordem_carregamento, n.nota_saida, n.serie,\n"
        "       c.razao_social, n.peso_bruto::double precision AS peso_bruto,\n"
        "       n.peso_liquido::double precision AS peso_liquido, n.valor_total::double precision AS valor_total,\n"
        "       coalesce(n.observacoes_corpo, '') || ' ' || coalesce(n.observacoes_adicionais, '') AS observacoes,\n"
        "       n.codigo_representante, rep.razao_social AS nome_vendedor, rep.fone AS fone_vendedor,\n"
        "       rep.e_mail AS email_vendedor\n"
        "  FROM (") + NotasDaViagem() + QStringLiteral(") n\n"
        "  JOIN erp_fin.cliente c ON c.codigo_cliente = n.cliente_pedido\n"
        "  LEFT JOIN erp_fin.representante rep ON rep.codigo_representante = n.codigo_representante\n"
        " WHERE CASE WHEN :LOCAL <> 0 THEN n.sequencial_local_entrega = :LOCAL\n"
        "            ELSE n.sequencial_local_entrega IS NULL AND n.cliente_pedido = :CLIENTE END\n"
        " ORDER BY n.sequencial_nota_saida");
    // Has the same stop filter as sqlNotas, and the two must change together, or an estimate would
    // cover other invoices than those listed. LOCAL 0 stands for "no delivery place", as coalesced
    // in the stops query. A customer 7 with orders for place 3 and orders without a place gets two
    // stops, (3, 7) and (0, 7), and the second finds just the invoices whose place is NULL.
    const QString sqlEstimativaNotas = QStringLiteral("SELECT to_char(max(x.estimativa), ") + kIso + QStringLiteral(
        ") FROM (SELECT n.* FROM (") + NotasDaViagem() + QStringLiteral(") n\n"
        " WHERE CASE WHEN :LOCAL <> 0 THEN n.sequencial_local_entrega = :LOCAL\n"
        "            ELSE n.sequencial_local_entrega IS NULL AND n.cliente_pedido = :CLIENTE END) x");
    // The unit is the one on the invoice item, or the product's own when the item has none or its
    // description is empty. The ordering by item key fixes the Sequencia numbers given below.
    const QString sqlItens = QStringLiteral(
        "SELECT pr.codigo_produto, pr.nome AS descricao, coalesce(nullif(um.descricao, ''), up.descricao) AS unidade,\n"
        "       i.quantidade::double precision AS quantidade, i.valor_unitario::double precision AS valor_unitario,\n"
        "       i.peso::double precision AS peso, i.sequencial_produto\n"
        "  FROM erp_ven.item_saida_produto i\n"
        "  JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto\n"
        "  LEFT JOIN erp_mat.unidade_medida um ON um.codigo_unidade_medida = i.codigo_unidade_medida\n"
        "  LEFT JOIN erp_mat.unidade_medida up ON up.codigo_unidade_medida = pr.codigo_unidade_medida\n"
        " WHERE i.sequencial_nota_saida = :NOTA\n"
        " ORDER BY i.id_item_saida_produto");
    // The lots of a product on the invoice's order: dates, lot weight, shipped gross weight and tares.
    const QString sqlLotes = QStringLiteral(
        "WITH itens AS (SELECT ip.* FROM erp_ven.item_pedido ip\n"
        "                 JOIN erp_ven.pedido p ON p.sequencial_pedido = ip.sequencial_pedido\n"
        "                WHERE ip.sequencial_pedido = :PEDIDO AND ip.sequencial_produto = :PRODUTO\n"
        "                  AND coalesce(p.situacao, ' ') <> 'C'),\n"
        "     lotes AS (SELECT ipl.peso, le.data_producao, le.data_validade, le.tara_total, le.quantidade\n"
        "                 FROM itens ip\n"
        "                 JOIN erp_ven.item_pedido_lote ipl ON ipl.sequencial_item_pedido = ip.sequencial_item_pedido\n"
        "                 LEFT JOIN erp_pcp.lote_entrada le ON le.id_lote_entrada::text = ipl.id_lote)\n"
        "SELECT (SELECT to_char(min(l.data_producao), ") + kIso + QStringLiteral(") FROM lotes l) AS fabricado,\n"
        "       (SELECT to_char(min(l.data_validade), ") + kIso + QStringLiteral(") FROM lotes l) AS validade,\n"
        "       (SELECT coalesce(sum(l.peso), 0) FROM lotes l)::double precision AS peso_lote,\n"
        "       (SELECT coalesce(sum(CASE WHEN upper(coalesce(ip.modo_embarque, '')) = 'B' THEN coalesce(ip.quantidade_peso_bruto, 0)\n"
        "                                 ELSE coalesce(ip.quantidade_peso, 0)\n"
        "                                      + CASE WHEN pr.tipo_classificacao = 'CCO' THEN 0\n"
        "                                             ELSE (coalesce(pr.embalagem_individual, 0) * coalesce(pr.quantidade_embalagem, 0)\n"
        "                                                   + coalesce(emb.peso, 0) + coalesce(pr.tara_producao, 0))\n"
        "                                                  * coalesce(ip.quantidade_faturar, 0) END END), 0)\n"
        "          FROM itens ip)::double precision AS peso_expedido,\n"
        "       (SELECT coalesce(sum(l.tara_total), 0) FROM lotes l)::double precision AS tara1,\n"
        "       (SELECT coalesce(sum(coalesce(l.quantidade, 0) * coalesce(pr.embalagem_individual, 0) + coalesce(emb.peso, 0)\n"
        "                            + coalesce(pr.embalagem_coletiva, 0)), 0) FROM lotes l)::double precision AS tara2\n"
        "  FROM erp_ven.produto pr\n"
        "  LEFT JOIN erp_ven.embalagem emb ON emb.sequencial_embalagem = pr.sequencial_embalagem\n"
        " WHERE pr.sequencial_produto = :PRODUTO");

    // Taken once, so all items of the message count their remaining validity from the same moment,
    // however long the queries take.
    const QDateTime agora = QDateTime::currentDateTime();
    std::vector<TObjetoSoap> entregas;
    double valorViagem = 0;
    QString inicioViagem, fimViagem;
    // Works from the outside in, from stop to invoice to item to lots, but builds from the inside
    // out: each level fills a vector and moves it into its parent when complete. The totals are
    // gathered on the way, which is why the Viagem object can be put together only after this
    // loop.
    for (; !paradas->Eof(); paradas->Next()) {
        // Copied from `chave` rather than started empty, because both stop queries embed
        // NotasDaViagem and still need ROMANEIO.
        QVariantMap chaveParada = chave;
        chaveParada.insert(QStringLiteral("LOCAL"), Int(paradas.get(), "LOCAL_ENTREGA"));
        chaveParada.insert(QStringLiteral("CLIENTE"), Int(paradas.get(), "CLIENTE_PEDIDO"));
        // The latest estimate among this stop's own invoices. It goes on the invoices, while the
        // stop itself carries the estimate of the whole trip.
        const QString estimativaNotas = Valor(kDataBase, sqlEstimativaNotas, chaveParada).toString();
        auto notas = Abre(kDataBase, sqlNotas, chaveParada);
        std::vector<TObjetoSoap> notasFiscais;
        double pesoParada = 0, valorParada = 0;
        for (; !notas->Eof(); notas->Next()) {
            std::vector<TObjetoSoap> itens;
            auto linhas = Abre(kDataBase, sqlItens, {{QStringLiteral("NOTA"), Int(notas.get(), "SEQUENCIAL_NOTA_SAIDA")}});
            // Restarts with each invoice, so the items of every invoice count from 1.
            int sequencia = 0;
            for (; !linhas->Eof(); linhas->Next()) {
                // The outer row of this query comes from the product, and the lots are summed in
                // subqueries. A product without lots therefore still gives one row, with zero
                // weights and NULL dates, and needs no check for an empty result.
                auto lote = Abre(kDataBase, sqlLotes, {{QStringLiteral("PEDIDO"), Int(notas.get(), "SEQUENCIAL_PEDIDO")},
                                                       {QStringLiteral("PRODUTO"), Int(linhas.get(), "SEQUENCIAL_PRODUTO")}});
                const double pesoLote = Num(lote.get(), "PESO_LOTE");
                const double tara1 = Num(lote.get(), "TARA1");
                // Lot weight plus tare, when lots have a weight; otherwise the shipped gross
                // weight worked out from the order items. The recorded tare goes first and the one
                // calculated from packaging replaces it at zero. A lot weight of 100 with TARA1 3
                // gives 103; with TARA1 0 and TARA2 4.5 it gives 104.5.
                const double bruto = pesoLote == 0 ? Num(lote.get(), "PESO_EXPEDIDO")
                                                   : pesoLote + (tara1 != 0 ? tara1 : Num(lote.get(), "TARA2"));
                // The earliest validity among the lots, empty when none has one; then ValidoAte is
                // left out and DiasValidade is 0. The division cuts toward zero: 36 hours ahead
                // gives 1, 12 hours ago gives 0 and 36 hours ago gives -1. A 0 can thus mean less
                // than a day either way or no date at all.
                const QString validade = Txt(lote.get(), "VALIDADE");
                // Whole days from now until the validity, truncated.
                const qint64 dias = validade.isEmpty() ? 0 : agora.msecsTo(ComoUtc(validade).toLocalTime()) / 86400000;
                TObjetoSoap item;
                item.tipo = QStringLiteral("Item");
                item.inteiro(QStringLiteral("Sequencia"), ++sequencia)
                    .texto(QStringLiteral("Codigo"), Txt(linhas.get(), "CODIGO_PRODUTO"))
                    .texto(QStringLiteral("Descricao"), Txt(linhas.get(), "DESCRICAO"))
                    .texto(QStringLiteral("Unidade"), Txt(linhas.get(), "UNIDADE"))
                    .decimal(QStringLiteral("Quantidade"), Num(linhas.get(), "QUANTIDADE"))
                    .decimal(QStringLiteral("ValorUnitario"), Num(linhas.get(), "VALOR_UNITARIO"))
                    .decimal(QStringLiteral("PesoUnitario"), Num(linhas.get(), "PESO"))
                    .decimal(QStringLiteral("PesoTotalLiquido"), Num(linhas.get(), "PESO"))
                    .decimal(QStringLiteral("PesoTotalBruto"), bruto)
                    .decimal(QStringLiteral("PesoLiquidoUnitario"), 0)
                    .decimal(QStringLiteral("CubagemUnitaria"), 0)
                    .dataHora(QStringLiteral("ValidoAte"), validade)
                    .dataHora(QStringLiteral("FabricadoEm"), Txt(lote.get(), "FABRICADO"))
                    .texto(QStringLiteral("Lote"), QStringLiteral(" "))
                    .inteiro(QStringLiteral("DiasValidade"), dias);
                itens.push_back(std::move(item));
            }
            // Weight and value come from the invoice header, not from the sum of its items, and
            // these same figures build the stop and trip totals.
            const double peso = Num(notas.get(), "PESO_BRUTO");
            const double valor = Num(notas.get(), "VALOR_TOTAL");
            TObjetoSoap nf;
            nf.tipo = QStringLiteral("NotaFiscal");
            nf.inteiro(QStringLiteral("Sequencia"), Int(notas.get(), "ORDEM_CARREGAMENTO"))
                .texto(QStringLiteral("Numero"), Txt(notas.get(), "NOTA_SAIDA"))
                .inteiro(QStringLiteral("Serie"), Txt(notas.get(), "SERIE").trimmed().toLongLong())   // 0 for a lettered series
                .texto(QStringLiteral("TipoOperacao"), QStringLiteral("E"))
                .texto(QStringLiteral("Referencia"), Txt(notas.get(), "RAZAO_SOCIAL"))
                .dataHora(QStringLiteral("EstimativaInicio"), estimativaNotas)
                .dataHora(QStringLiteral("EstimativaFim"), estimativaNotas)
                .decimal(QStringLiteral("Peso"), peso)
                .decimal(QStringLiteral("PesoLiquido"), Num(notas.get(), "PESO_LIQUIDO"))
                .decimal(QStringLiteral("Cubagem"), 0)
                .decimal(QStringLiteral("Valor"), valor)
                .texto(QStringLiteral("Observacoes"), Txt(notas.get(), "OBSERVACOES"))
                .texto(QStringLiteral("CodigoVendedor"), Txt(notas.get(), "CODIGO_REPRESENTANTE"))
                .texto(QStringLiteral("NomeVendedor"), Txt(notas.get(), "NOME_VENDEDOR"))
                .texto(QStringLiteral("FoneVendedor"), Txt(notas.get(), "FONE_VENDEDOR"))
                .texto(QStringLiteral("EmailVendedor"), Txt(notas.get(), "EMAIL_VENDEDOR"));
            // A single space is a filled value, so these elements do reach the service.
            // naoPreenchido would leave them out of the message.
            for (const char *c : {"CodigoPromotor", "CodigoSupervisor", "CodigoGerente", "NomeSupervisor", "FoneSupervisor",
                                  "EmailSupervisor", "NomePromotor", "FonePromotor", "EmailPromotor", "NomeGerente",
                                  "FoneGerente", "EmailGerente"})
                nf.texto(QString::fromLatin1(c), QStringLiteral(" "));
            // The unfilled fields at the end add nothing to the request; they are there so that
            // the copy lists them.
            nf.inteiro(QStringLiteral("DivisaoEmpresarial"), 1)
                .lista(QStringLiteral("Itens"), std::move(itens))
                .naoPreenchido(QStringLiteral("IdVendedor"), TCampoSoap::Inteiro)
                .naoPreenchido(QStringLiteral("IdPromotor"), TCampoSoap::Inteiro)
                .naoPreenchido(QStringLiteral("IdGerente"), TCampoSoap::Inteiro)
                .naoPreenchido(QStringLiteral("NumeroOrdem"), TCampoSoap::Texto)
                .naoPreenchido(QStringLiteral("QtdCaixas"), TCampoSoap::Inteiro)
                .naoPreenchido(QStringLiteral("OrdemEspecial"), TCampoSoap::Logico)
                .naoPreenchido(QStringLiteral("NumeroPedido"), TCampoSoap::Texto);
            notasFiscais.push_back(std::move(nf));
            pesoParada += peso;
            valorParada += valor;
            // Summed from the unrounded invoice values, not from the stops' rounded texts. Two
            // stops of 10.04 are each written as "10.0", while the trip's 20.08 is written as
            // "20.1", so the stops shown need not add up to the trip.
            valorViagem += valor;
        }
        TObjetoSoap e;
        e.tipo = QStringLiteral("Entrega");
        // The stop's sequence is the highest loading order among its invoices. Peso and Valor use
        // UmaDecimal and so keep one decimal even for whole numbers, while the invoices below
        // carry their figures in full.
        e.inteiro(QStringLiteral("Sequencia"), Int(paradas.get(), "SEQUENCIA"))
            .texto(QStringLiteral("Codigo"), Txt(paradas.get(), "CODIGO"))
            .texto(QStringLiteral("Referencia"), Txt(paradas.get(), "REFERENCIA"))
            .decimal(QStringLiteral("Latitude"), Num(paradas.get(), "LATITUDE"))
            .decimal(QStringLiteral("Longitude"), Num(paradas.get(), "LONGITUDE"))
            .dataHora(QStringLiteral("EstimativaInicio"), estimativaViagem)
            .dataHora(QStringLiteral("EstimativaFim"), estimativaViagem)
            .decimalTexto(QStringLiteral("Peso"), UmaDecimal(pesoParada))
            .decimal(QStringLiteral("Cubagem"), 0)
            .decimalTexto(QStringLiteral("Valor"), UmaDecimal(valorParada))
            .texto(QStringLiteral("Endereco"), Txt(paradas.get(), "ENDERECO"))
            .texto(QStringLiteral("Bairro"), Txt(paradas.get(), "BAIRRO"))
            .texto(QStringLiteral("Cidade"), Txt(paradas.get(), "CIDADE"))
            .naoPreenchido(QStringLiteral("TipoCliente"), TCampoSoap::Texto)
            .naoPreenchido(QStringLiteral("QtdCaixas"), TCampoSoap::Inteiro)
            .naoPreenchido(QStringLiteral("TempoEntrega"), TCampoSoap::Inteiro);
        for (const char *c : {"IniRecebManha", "FimRecebManha", "IniRecebTarde", "FimRecebTarde"})
            e.naoPreenchido(QString::fromLatin1(c), TCampoSoap::Texto);
        e.lista(QStringLiteral("NotasFiscais"), std::move(notasFiscais));
        // Keeps the earliest and latest estimate by comparing text, which works because kIso sorts
        // in time order. An empty estimate does not replace a known start. Since the estimate is
        // the trip's own, both ends take the same value; with no stops they stay empty and the
        // trip's two dates are not sent.
        if (inicioViagem.isEmpty() || (!estimativaViagem.isEmpty() && estimativaViagem < inicioViagem))
            inicioViagem = estimativaViagem;
        if (estimativaViagem > fimViagem)
            fimViagem = estimativaViagem;
        entregas.push_back(std::move(e));
    }

    TObjetoSoap v;
    v.tipo = QStringLiteral("Viagem");
    TQuery *c = cab.get();
    // The load list number serves as the trip's identifier at the service.
    // CancelaViagemMonitoramento depends on this when it turns the identifier back into the key of
    // the row to update.
    v.texto(QStringLiteral("Identificador"), Txt(c, "SEQUENCIAL_ROMANEIO"))
        .dataHora(QStringLiteral("EstimativaInicio"), inicioViagem)
        .dataHora(QStringLiteral("EstimativaFim"), fimViagem)
        .inteiro(QStringLiteral("IdCliente"), 0)
        .inteiro(QStringLiteral("IdEmbarcador"), 0)
        .inteiro(QStringLiteral("IdUnidade"), 0)
        .inteiro(QStringLiteral("IdCooperativa"), 0)
        .texto(QStringLiteral("CNPJUnidade"), Txt(c, "CNPJ"))
        .inteiro(QStringLiteral("IdTransportadora"), Int(c, "SEQUENCIAL_TRANSPORTADORA"))
        .texto(QStringLiteral("CodigoOrigem"), Txt(c, "CODIGO_MUNICIPIO_IBGE"))
        .texto(QStringLiteral("Origem"), QStringLiteral(" "))
        .texto(QStringLiteral("CodigoDestino"), Txt(c, "SEQUENCIAL_REGIAO_VENDA"))
        .texto(QStringLiteral("Destino"), Txt(c, "REGIAO"))
        .inteiro(QStringLiteral("TemperaturaMinima"), Int(c, "TEMPERATURA_MINIMA"))
        .inteiro(QStringLiteral("TemperaturaMaxima"), Int(c, "TEMPERATURA_MAXIMA"))
        .texto(QStringLiteral("Produto"), QStringLiteral(" "))
        .texto(QStringLiteral("Observacoes"), QStringLiteral(" "))
        .texto(QStringLiteral("Motorista"), Txt(c, "MOTORISTA"))
        .texto(QStringLiteral("Placa"), Txt(c, "PLACA_VEICULO"))
        .texto(QStringLiteral("FoneMotorista"), Txt(c, "FONE_MOTORISTA"))
        .texto(QStringLiteral("Tipo"), Txt(c, "TIPO_MONITORAMENTO"))
        .decimal(QStringLiteral("Peso"), Num(c, "PESO"))
        .decimalTexto(QStringLiteral("Valor"), UmaDecimal(valorViagem))
        .decimal(QStringLiteral("Cubagem"), 0)
        .inteiro(QStringLiteral("ViagemPrioritaria"), 0)
        .lista(QStringLiteral("Entregas"), std::move(entregas))
        .naoPreenchido(QStringLiteral("NumeroOrdemCarregamento"), TCampoSoap::Texto)
        .naoPreenchido(QStringLiteral("QtdCaixas"), TCampoSoap::Inteiro)
        .naoPreenchido(QStringLiteral("PossuiOrdemEspecial"), TCampoSoap::Logico)
        .naoPreenchido(QStringLiteral("InicioCarregamento"), TCampoSoap::DataHora)
        .naoPreenchido(QStringLiteral("FimCarregamento"), TCampoSoap::DataHora)
        .naoPreenchido(QStringLiteral("InicioPreFrio"), TCampoSoap::DataHora);
    return v;
}

// ---- send and cancel --------------------------------------------------------------------------------

void EnviaViagemMonitoramento(qint64 empresa, qint64 romaneio, bool grava, QString &xmlEnvio, QString &xmlRetorno,
                              int &protocolo, QString &mensagem)
{
    // All results are reset first, so an early return or a failure leaves no values from an
    // earlier call. A `protocolo` of -1 means that no answer was obtained, as distinct from a zero
    // sent by the service.
    xmlEnvio.clear();
    xmlRetorno.clear();
    mensagem.clear();
    protocolo = -1;
    Parametros p;
    try {
        // Ends without a call in two cases. If the road is off, everything stays empty and the
        // caller has nothing to show; if a parameter is missing, `mensagem` says which.
        if (!LeParametros(empresa, p, mensagem) || !mensagem.isEmpty())
            return;
        const TObjetoSoap viagem = PreencheViagemMonitoramento(romaneio);
        // Made before the call, so the caller still has the request's copy when the call fails. It
        // takes the service URL as its namespace, while the message sent takes the configured one.
        xmlEnvio = GeraXMLEnvelopeMonitoramento(viagem, p.usuario, ImportarViagem, false, p.url);
        const TRetornoSoap r = Chama(p, ImportarViagem, viagem);
        // Rebuilt from the three fields that Chama extracted, so anything else in the service's
        // answer does not appear in the stored copy.
        xmlRetorno = GeraXMLEnvelopeMonitoramento(ObjetoRetorno(r), QString(), ImportarViagem, true, p.url);
        protocolo = r.Id;
        mensagem = QString::number(r.Id) + QStringLiteral(" - ") + r.Mensagem;
        // Runs inside the try: an Exception raised while saving becomes the failure message, but
        // `protocolo` already holds the service's Id. A caller can tell from it that the service
        // did answer.
        if (grava)
            GravaEnvioMonitoramento(xmlEnvio, xmlRetorno, protocolo, romaneio);
    } catch (const EAbort &) {
        // An abort goes on to the caller instead of becoming a message. This handler has to stand
        // before the one for Exception, which would otherwise catch it.
        throw;
    } catch (const Exception &e) {
        mensagem = QStringLiteral("Falha no envio do XML. Erro: ") + e.Message();
    }
}

// Follows the same course and the same result rules as the sending, but gives back no copy of the
// request. `idViagem` is the service's number for the trip, and `identificador` must be the load
// list number, because it also selects the row to update.
void CancelaViagemMonitoramento(int idViagem, const QString &identificador, const QString &cnpj, qint64 empresa,
                                bool grava, QString &xmlRetorno, int &protocolo, QString &mensagem)
{
    xmlRetorno.clear();
    mensagem.clear();
    protocolo = -1;
    Parametros p;
    try {
        if (!LeParametros(empresa, p, mensagem) || !mensagem.isEmpty())
            return;
        TObjetoSoap parametros;
        parametros.inteiro(QStringLiteral("IdViagem"), idViagem)
            .texto(QStringLiteral("Identificador"), identificador)
            .texto(QStringLiteral("Cnpj"), cnpj)
            .texto(QStringLiteral("Anomalia"), p.codigoCancelamento);
        const TRetornoSoap r = Chama(p, CancelarViagem, parametros);
        xmlRetorno = GeraXMLEnvelopeMonitoramento(ObjetoRetorno(r), QString(), CancelarViagem, true, p.url);
        protocolo = r.Id;
        mensagem = QString::number(r.Id) + QStringLiteral(" - ") + r.Mensagem;
        // The number recorded here decides whether anything is written:
        // GravaCancelamentoMonitoramento ignores zero and negative answers.
        if (grava)
            GravaCancelamentoMonitoramento(protocolo, identificador.trimmed().toLongLong());
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        mensagem = QStringLiteral("Falha no envio do XML. Erro: ") + e.Message();
    }
}

// Stores both copies whatever the answer was; a positive protocol decides the rest. With 57 the
// row gets status 'A', the time, the user and protocol 57. With 0 it gets 'P', and the CASE
// expressions without ELSE set those three columns to NULL, so a refused new sending also clears
// the marks of an earlier accepted one.
void GravaEnvioMonitoramento(const QString &xmlEnvio, const QString &xmlRetorno, int protocolo, qint64 romaneio)
{
    const bool aceito = protocolo > 0;
    Executa(kDataBase, QStringLiteral(
        "UPDATE erp_ven.romaneio SET xml_envio_monitoramento = :ENVIO, xml_retorno_monitoramento = :RETORNO,\n"
        "       status_monitoramento = :STATUS,\n"
        "       data_envio_monitoramento = CASE WHEN :ACEITO = 1 THEN date_trunc('second', localtimestamp) END,\n"
        "       usuario_envio_monitoramento = CASE WHEN :ACEITO = 1 THEN CAST(:USUARIO AS varchar) END,\n"
        "       protocolo_envio_moni = CASE WHEN :ACEITO = 1 THEN CAST(:PROTOCOLO AS integer) END\n"
        " WHERE sequencial_romaneio = :ROMANEIO"),
        {{QStringLiteral("ENVIO"), xmlEnvio}, {QStringLiteral("RETORNO"), xmlRetorno},
         {QStringLiteral("STATUS"), aceito ? QStringLiteral("A") : QStringLiteral("P")},
         {QStringLiteral("ACEITO"), aceito ? 1 : 0}, {QStringLiteral("USUARIO"), UsuarioAtual()},
         {QStringLiteral("PROTOCOLO"), protocolo}, {QStringLiteral("ROMANEIO"), romaneio}});
}

// A refused cancellation leaves the row untouched, so the trip keeps its earlier status. An
// accepted one changes the status and records who cancelled and when; the copies, protocol and
// date of the sending remain.
void GravaCancelamentoMonitoramento(int protocolo, qint64 romaneio)
{
    if (protocolo <= 0)
        return;
    Executa(kDataBase, QStringLiteral(
        "UPDATE erp_ven.romaneio SET status_monitoramento = 'C',\n"
        "       data_cancelamento_moni = date_trunc('second', localtimestamp), usuario_cancelamento_moni = :USUARIO\n"
        " WHERE sequencial_romaneio = :ROMANEIO"),
        {{QStringLiteral("USUARIO"), UsuarioAtual()}, {QStringLiteral("ROMANEIO"), romaneio}});
}

// Accepts a null log, so the send and cancel steps can report progress without a window.
void AdicionaLogMonitoramento(QTextEdit *log, const QString &texto, TColor cor)
{
    if (!log)
        return;
    AcrescentaLinhaLog(log, texto, cor);
    // Focus is taken only by a visible log that accepts it, so a hidden or passive one does not
    // pull the cursor away from the user's field.
    if (log->isVisible() && log->focusPolicy() != Qt::NoFocus)
        log->setFocus();
    // Paints at once and then lets waiting events run, so the line is visible even if the caller
    // goes straight on to a long operation. Processing events also means that clicks and timers
    // can run inside this call, so callers must be ready to be entered again.
    log->repaint();
    Application->ProcessMessages();
}

}  // namespace monitoramento
