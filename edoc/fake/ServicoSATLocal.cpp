#include "ServicoSATLocal.h"

#include "DocumentosLocal.h"

#include <QMutexLocker>
#include <QRegularExpression>

namespace edoc::local {

namespace {

QString Decodifica(QByteArray valor)
{
    valor.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(valor));
}

// The value of `nome` among "name=value" lines or "&"-joined pairs (names compared in any case).
QString Valor(const QString &texto, const QString &nome)
{
    for (const QString &parte : texto.split(QRegularExpression(QStringLiteral("[\r\n&]+")))) {
        const int igual = parte.indexOf(QLatin1Char('='));
        if (igual > 0 && parte.left(igual).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return parte.mid(igual + 1);
    }
    return {};
}

// A check digit of modulo 11 over the 43 digits, weights 2 to 9 from the right.
QChar Digito(const QString &chave43)
{
    int soma = 0, peso = 2;
    for (int i = chave43.size() - 1; i >= 0; --i) {
        soma += chave43.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return QChar(u'0' + (resto < 2 ? 0 : 11 - resto));
}

}  // namespace

void TServicoSATLocal::DefineDelimitador(const QString &d) { QMutexLocker l(&m_mutex); m_delim = d; }
void TServicoSATLocal::DefineStatusVenda(const QString &s) { QMutexLocker l(&m_mutex); m_statusVenda = s; }
void TServicoSATLocal::DefineStatusCancelamento(const QString &s) { QMutexLocker l(&m_mutex); m_statusCancelamento = s; }
void TServicoSATLocal::DefineEnderecoBase(const QString &b) { QMutexLocker l(&m_mutex); m_base = b; }

QList<TVendaSAT> TServicoSATLocal::Vendas() const { QMutexLocker l(&m_mutex); return m_vendas; }
QStringList TServicoSATLocal::Impressoes() const { QMutexLocker l(&m_mutex); return m_impressoes; }

TRespostaEDoc TServicoSATLocal::Responde(const TRequisicaoEDoc &r)
{
    QMutexLocker l(&m_mutex);
    TRespostaEDoc resp;
    if (r.caminho.startsWith(QLatin1String("/arquivos/")) && r.caminho.endsWith(QLatin1String(".pdf"))) {
        // A sale's file is its receipt, drawn from the CF-e the equipment made of it.
        const QString chave = r.caminho.mid(10).chopped(4);
        resp.corpo = TServicoEDocLocal::PdfDemo();
        for (const TVendaSAT &v : std::as_const(m_vendas)) {
            if (v.chave != chave)
                continue;
            QString erro;
            resp.corpo = ExtratoCFePdf(XmlCFe(v.texto, v.chave, v.numero, v.emissao), &erro);
            if (resp.corpo.isEmpty()) {
                resp.status = 500;
                resp.corpo = (QStringLiteral("EXCEPTION") + m_delim + QStringLiteral("EspdManImpressaoException") + m_delim + erro).toUtf8();
                return resp;
            }
        }
        resp.tipo = "application/pdf";
        return resp;
    }
    bool identificado = false;
    for (const auto &h : r.cabecalhos)
        if (h.first.compare("Cookie", Qt::CaseInsensitive) == 0 && h.second.contains("DizadazAVODoz="))
            identificado = true;
    const QString excecao = QStringLiteral("EXCEPTION") + m_delim + QStringLiteral("EspdManSATException") + m_delim;
    if (!identificado) {
        resp.corpo = (excecao + QStringLiteral("Identificação ausente")).toUtf8();
        return resp;
    }
    const QString caminho = r.caminho.toLower();
    const QString consulta = Decodifica(r.consulta.toUtf8());
    if (caminho == QLatin1String("/dizadazavodoz/nfce/envia") && r.metodo == "POST") {
        const QString texto = Decodifica(r.corpo);
        const QString id = Valor(texto, QStringLiteral("IdIntegracao")).trimmed();
        if (id.isEmpty() || !texto.contains(QLatin1String("INCLUIR")) || !texto.contains(QLatin1String("SALVAR"))) {
            resp.corpo = (excecao + QStringLiteral("Documento inválido")).toUtf8();
            return resp;
        }
        const int n = ++m_sequencia;
        const QString protocolo = QStringLiteral("SAT%1").arg(n, 6, 10, QLatin1Char('0'));
        if (m_statusVenda != QLatin1String("06000")) {
            resp.corpo = (protocolo + m_delim + m_delim + m_statusVenda + m_delim + QStringLiteral("Erro na validação do CF-e"))
                             .toUtf8();
            return resp;
        }
        TVendaSAT v;
        v.idIntegracao = id;
        v.numero = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
        const QString c43 = QStringLiteral("352603111111111111115990001234%1%2").arg(v.numero).arg(n, 7, 10, QLatin1Char('0'));
        v.chave = c43 + Digito(c43);
        v.status = QStringLiteral("06000");
        v.texto = texto;
        v.emissao = QDateTime::currentDateTime();
        m_vendas.removeIf([&](const TVendaSAT &x) { return x.idIntegracao == id; });
        m_vendas << v;
        resp.corpo = (protocolo + m_delim + v.chave + m_delim + v.status + m_delim + QStringLiteral("Emitido com sucesso"))
                         .toUtf8();
        return resp;
    }
    if (caminho == QLatin1String("/dizadazavodoz/nfce/consultaoffline")) {
        const QString id = consulta.section(QStringLiteral("idintegracao="), 1).section(QLatin1Char('&'), 0, 0).trimmed();
        for (const TVendaSAT &v : std::as_const(m_vendas)) {
            if (v.idIntegracao != id)
                continue;
            const QStringList campos = {v.chave, QStringLiteral("CFe"), v.status, QStringLiteral("59"),
                                        v.emissao.toString(QStringLiteral("yyyy-MM-dd")),
                                        v.emissao.toString(QStringLiteral("HH:mm:ss")), v.numero, QString(), QString(),
                                        v.status == QLatin1String("07000") ? QStringLiteral("Cupom cancelado")
                                                                           : QStringLiteral("Emitido com sucesso"),
                                        QString()};
            resp.corpo = campos.join(m_delim).toUtf8();
            return resp;
        }
        resp.corpo = "Nenhum registro foi encontrado";
        return resp;
    }
    if (caminho == QLatin1String("/dizadazavodoz/nfce/cancela") && r.metodo == "POST") {
        const QString chave = Valor(Decodifica(r.corpo), QStringLiteral("chavenota")).trimmed();
        for (TVendaSAT &v : m_vendas) {
            if (v.chave != chave)
                continue;
            const QString protocolo = QStringLiteral("CANC%1").arg(++m_sequencia, 6, 10, QLatin1Char('0'));
            if (m_statusCancelamento == QLatin1String("07000")) {
                v.status = QStringLiteral("07000");
                v.protocoloCancelamento = protocolo;
                resp.corpo = (protocolo + m_delim + v.status + m_delim + QStringLiteral("Cupom cancelado com sucesso")).toUtf8();
            } else {
                resp.corpo = (protocolo + m_delim + m_statusCancelamento + m_delim
                              + QStringLiteral("Cancelamento fora do prazo"))
                                 .toUtf8();
            }
            return resp;
        }
        resp.corpo = (excecao + QStringLiteral("Cupom não encontrado: ") + chave).toUtf8();
        return resp;
    }
    if (caminho == QLatin1String("/dizadazavodoz/nfce/imprime")) {
        m_impressoes << consulta;
        const QString chave = Valor(consulta, QStringLiteral("ChaveNota")).trimmed();
        resp.corpo = Valor(consulta, QStringLiteral("Url")) == QLatin1String("1")
            ? (m_base + QStringLiteral("/arquivos/") + chave + QStringLiteral(".pdf")).toUtf8()
            : QByteArray("OK");
        return resp;
    }
    return {404, "Not Found"};
}

}  // namespace edoc::local
