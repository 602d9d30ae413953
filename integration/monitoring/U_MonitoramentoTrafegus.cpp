// Trafegus: vehicle, driver, delivery assistant and carrier found or registered, the trip inserted
// with its origin, delivery places, CT-e and invoices, put into effect and cancelled.
#include "U_IntegracaoMonitoramentoViagens.h"

#include "Exceptions.h"
#include "IntegracaoComum.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace integracao;

namespace {

// A JSON value whose object members keep their order; written indented by two blanks.
struct Json {
    enum class Tipo { Texto, Objeto, Lista } tipo = Tipo::Objeto;
    QString texto;
    QList<QPair<QString, Json>> membros;
    QList<Json> itens;

    static Json Txt(const QString &t) { Json j; j.tipo = Tipo::Texto; j.texto = t; return j; }
    static Json Lst() { Json j; j.tipo = Tipo::Lista; return j; }
    Json &add(const QString &nome, const Json &v) { membros.append({nome, v}); return *this; }
    Json &add(const QString &nome, const QString &t) { return add(nome, Txt(t)); }

    void escreve(QByteArray &out, int nivel) const
    {
        const QByteArray recuo(2 * (nivel + 1), ' ');
        const QByteArray fim(2 * nivel, ' ');
        switch (tipo) {
        case Tipo::Texto:
            out += JsonTexto(texto);
            return;
        case Tipo::Objeto:
            if (membros.isEmpty()) { out += "{}"; return; }
            out += "{\n";
            for (int i = 0; i < membros.size(); ++i) {
                out += recuo + JsonTexto(membros[i].first) + ": ";
                membros[i].second.escreve(out, nivel + 1);
                out += i + 1 < membros.size() ? ",\n" : "\n";
            }
            out += fim + "}";
            return;
        case Tipo::Lista:
            if (itens.isEmpty()) { out += "[]"; return; }
            out += "[\n";
            for (int i = 0; i < itens.size(); ++i) {
                out += recuo;
                itens[i].escreve(out, nivel + 1);
                out += i + 1 < itens.size() ? ",\n" : "\n";
            }
            out += fim + "]";
            return;
        }
    }
    QByteArray texto_() const { QByteArray out; escreve(out, 0); return out; }
};

// ISO 8601 with milliseconds and the workstation's offset: 2024-05-10T14:30:00.000-03:00.
QString DataHoraIso(const QDateTime &dt)
{
    const int offset = dt.offsetFromUtc();
    const int abs = qAbs(offset) / 60;
    return dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
        + (offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        + QStringLiteral("%1:%2").arg(abs / 60, 2, 10, QLatin1Char('0')).arg(abs % 60, 2, 10, QLatin1Char('0'));
}

// The text of the answer's top-level "error" array; null when the answer has none.
QString TextoErro(const QString &resposta)
{
    const QJsonDocument doc = QJsonDocument::fromJson(resposta.toUtf8());
    if (!doc.isObject() || !doc.object().value(QLatin1String("error")).isArray())
        return QString();
    const QString t = QString::fromUtf8(QJsonDocument(doc.object().value(QLatin1String("error")).toArray())
                                            .toJson(QJsonDocument::Compact));
    return t;
}

QString Txt(TQuery *q, const char *campo) { return q->FieldByName(QString::fromLatin1(campo))->AsString(); }

// Delivery places of the load list: the order's remittance client when set, else its client; the
// order's delivery place when it has one, else the client's address. Places in state "EX" are
// left out. The street keeps the number after a comma within 50 characters.
const QString kLugares = QStringLiteral(
    "WITH l AS (\n"
    "  SELECT p.ordem_carregamento, c.codigo_cliente,\n"
    "         substr(translate(coalesce(c.nome_fantazia, c.razao_social), 'ÇÃÕ', 'CAO'), 1, 30) AS nome_fantasia,\n"
    "         trim(translate(CASE WHEN le.sequencial_local_entrega IS NULL THEN c.endereco ELSE le.endereco END, 'ÇÃÕ', 'CAO')) AS rua,\n"
    "         trim(CASE WHEN le.sequencial_local_entrega IS NULL THEN c.numero ELSE le.numero END) AS numero,\n"
    "         substr(CASE WHEN le.sequencial_local_entrega IS NULL THEN c.cidade ELSE le.cidade END, 1, 30) AS municipio,\n"
    "         substr(CASE WHEN le.sequencial_local_entrega IS NULL THEN c.bairro ELSE le.bairro END, 1, 30) AS bairro,\n"
    "         CASE WHEN le.sequencial_local_entrega IS NULL THEN c.uf ELSE le.uf END AS estado,\n"
    "         regexp_replace(CASE WHEN le.sequencial_local_entrega IS NULL THEN c.cep ELSE le.cep END, '[^0-9]', '', 'g') AS cep,\n"
    "         substr(CASE WHEN le.sequencial_local_entrega IS NULL THEN c.latitude ELSE le.latitude END, 1, 10) AS latitude,\n"
    "         substr(CASE WHEN le.sequencial_local_entrega IS NULL THEN c.longitude ELSE le.longitude END, 1, 10) AS longitude,\n"
    "         substr(translate(c.cgc, './-', ''), 1, 14) AS cnpj,\n"
    "         cid.codigo_municipio_ibge\n"
    "    FROM erp_ven.pedido p\n"
    "    JOIN erp_fin.cliente c ON c.codigo_cliente = coalesce(p.codigo_cliente_remessa, p.codigo_cliente)\n"
    "    LEFT JOIN erp_fin.local_entrega le ON le.sequencial_local_entrega = p.sequencial_local_entrega\n"
    "    LEFT JOIN erp_fin.cidade cid\n"
    "      ON cid.codigo = CASE WHEN le.sequencial_local_entrega IS NULL THEN c.codigo_cidade ELSE le.codigo_cidade END\n"
    "   WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO AND (p.codigo_empresa = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)\n"
    "     AND coalesce(CASE WHEN le.sequencial_local_entrega IS NULL THEN c.uf ELSE le.uf END, '') <> 'EX')\n");

const QString kLocais = kLugares + QStringLiteral(
    "SELECT DISTINCT ordem_carregamento, codigo_cliente, nome_fantasia,\n"
    "       CASE WHEN length(coalesce(rua, '')) + 1 + length(coalesce(numero, '')) > 50\n"
    "            THEN substr(rua, 1, greatest(0, 49 - length(coalesce(numero, ''))))\n"
    "            ELSE coalesce(rua, '') END || ',' || coalesce(numero, '') AS endereco,\n"
    "       numero, municipio, bairro, estado, cep, latitude, longitude, cnpj, codigo_municipio_ibge AS cidade\n"
    "  FROM l ORDER BY ordem_carregamento NULLS LAST, codigo_cliente");

const QString kUltimaEntrega = kLugares + QStringLiteral(
    "SELECT codigo_cliente, nome_fantasia, rua AS endereco, numero, municipio, bairro, estado, cep, latitude,\n"
    "       longitude, cnpj, codigo_municipio_ibge AS cidade\n"
    "  FROM l ORDER BY ordem_carregamento NULLS LAST, codigo_cliente LIMIT 1");

// Authorised CT-e of the load list's invoices (of one client when :CODIGO_CLIENTE is set).
const QString kConhecimentos = QStringLiteral(
    "SELECT cte.numero_documento, cte.valor_prestacao_servico_total, cte.id_cte, min(p.ordem_carregamento) AS ordem\n"
    "  FROM erp_fis.cte cte\n"
    "  JOIN erp_fis.cte_viagem cv ON cv.id_cte_viagem = cte.id_cte_viagem\n"
    "  JOIN erp_fis.cte_viagem_pedido cvp ON cvp.id_cte_viagem = cv.id_cte_viagem\n"
    "  JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = cvp.sequencial_nota_saida\n"
    "  LEFT JOIN erp_ven.pedido p ON p.sequencial_pedido = ns.sequencial_pedido\n"
    " WHERE cte.situacao = 'A' AND ns.sequencial_romaneio = :SEQUENCIAL_ROMANEIO\n"
    "   AND (CAST(:CODIGO_CLIENTE AS bigint) IS NULL OR ns.codigo_cliente = :CODIGO_CLIENTE)\n"
    " GROUP BY cte.numero_documento, cte.valor_prestacao_servico_total, cte.id_cte\n"
    " ORDER BY ordem NULLS LAST, cte.id_cte");

const QString kNFeConhecimento = QStringLiteral(
    "SELECT nf.numero_documento AS vnfi_numero, p.numero_pedido AS vnfi_pedido, ns.valor_total AS vnfi_valor\n"
    "  FROM erp_fis.cte cte\n"
    "  JOIN erp_fis.cte_viagem_pedido cvp ON cvp.id_cte_viagem = cte.id_cte_viagem\n"
    "  JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = cvp.sequencial_nota_saida\n"
    "  JOIN erp_nfe.nota_fiscal nf ON nf.sequencial_nota = ns.sequencial_nota_saida\n"
    "  LEFT JOIN erp_ven.pedido p ON p.sequencial_pedido = ns.sequencial_pedido\n"
    " WHERE cte.id_cte = :ID_CTE AND ns.sequencial_romaneio = :SEQUENCIAL_ROMANEIO\n"
    " ORDER BY nf.numero_documento");

}  // namespace

struct TF_IntegracaoMonitoramentoViagens::Busca {
    const char *inicio;            // start line
    const char *contexto;          // resource context of a failure
    QString valor;                 // appended to the resource address
    QString descricao;             // log description
    QString chave;                 // log key
    const char *encontrado;        // found line
    TColor corEncontrado;
    const char *naoEncontrado;     // not-found line
    TColor corNaoEncontrado;
    std::function<void(const QString &codigo)> grava;    // stores the provider's code (may be empty)
    std::function<bool()> registra;                       // the registration
    const char *falhaBusca;        // red line of an error of the call
    int statusFalha;               // -1: the status read so far
    QString envioFalha;            // request text of the failure
    bool recursoLevanta = false;   // an unconfigured resource raises an error instead of the red line
};

bool TF_IntegracaoMonitoramentoViagens::BuscaTrafegus(const Busca &b, qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QString::fromUtf8(b.inicio), clBlack);
    if (b.recursoLevanta && LeRecurso(AIdAPI, ARecurso) && !m_cfg->usuario.isEmpty() && !m_cfg->senha.isEmpty()
        && m_cfg->nomeRecurso != ARecurso.toUpper()) {
        vStatusCode = 999;
        vRecurso = QString::fromUtf8(b.contexto);
        vIdentificador = QStringLiteral("Recurso Pendente");
        throw Exception(QStringLiteral("Atenção, recurso %1 não parametrizado na API %2, verifique no console de Integração.")
                            .arg(ARecurso)
                            .arg(AIdAPI));
    }
    ConfereRecurso(AIdAPI, ARecurso, QString::fromUtf8(b.contexto));
    const QString endereco = EnderecoComValor(b.valor);
    Resposta lida;
    try {
        const Resposta r = Chama("GET", endereco, "{}", lida);
        RegistraLogIntegracao(ARecurso, 2, b.descricao, r.texto, endereco, b.chave, r.status, AIdAPI);
        const QString codigo = getCamposJsonString(r.texto, QStringLiteral("codigo"));
        if (!codigo.isEmpty()) {
            exibirLog(QString::fromUtf8(b.encontrado), b.corEncontrado);
            if (b.grava)
                b.grava(codigo);
        } else {
            exibirLog(QString::fromUtf8(b.naoEncontrado), b.corNaoEncontrado);
            b.registra();
        }
    } catch (const Exception &) {
        Falha(b.statusFalha < 0 ? lida.status : b.statusFalha, QString::fromUtf8(b.contexto), b.envioFalha,
              b.descricao, QString::fromUtf8(b.falhaBusca) + lida.texto);
    }
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::BuscarVeiculoTrafegus(qint64 AIdAPI, const QString &ARecurso)
{
    const QString placa = Txt(Q_Romaneio, "PLACA_VEICULO");
    const qint64 veiculo = Q_Romaneio->FieldByName(QStringLiteral("CODIGO_VEICULO"))->AsLargeInt();
    return BuscaTrafegus(
        {"Buscando veículo", "BuscarVeiculo", placa, QStringLiteral("BuscarVeiculo Placa: ") + placa, Romaneio(),
         "Veículo encontrado, iniciando atualização do veículo", clGreen,
         "Veículo não encontrado, iniciando inclusão do veículo", clBlack,
         [veiculo](const QString &codigo) {
             Executa(kDataBase, QStringLiteral("UPDATE erp_fro.equipamento SET id_integracao_trafegus = :ID WHERE codigo_equipamento = :V"),
                     {{QStringLiteral("ID"), codigo}, {QStringLiteral("V"), veiculo}});
         },
         [this, AIdAPI] { return EnviarVeiculoTrafegus(AIdAPI, QStringLiteral("EnviarVeiculo")); },
         "Atenção! Falha na Busca de Veículo - ", 999, QString()},
        AIdAPI, ARecurso);
}

bool TF_IntegracaoMonitoramentoViagens::BuscarMotorista(qint64 AIdAPI, const QString &ARecurso)
{
    const QString entidade = Txt(Q_Romaneio, "ID_ENTIDADE_MOTORISTA");
    // Without the driver's CPF the search would ask the provider for every driver: the trip
    // cannot go without its driver, and nothing is sent.
    if (Txt(Q_Romaneio, "CPF_CNPJ_MOTORISTA").trimmed().isEmpty()) {
        exibirLog(QStringLiteral("Atenção! O romaneio %1 não tem motorista com CPF informado; a viagem não foi enviada.")
                      .arg(Romaneio()),
                  clRed);
        vErro = true;
        return true;
    }
    Busca b{"Buscando motorista", "BuscarMotorista", Txt(Q_Romaneio, "CPF_CNPJ_MOTORISTA"),
            QStringLiteral("BuscarMotorista Romaneio: ") + Romaneio(), entidade,
            "Motorista encontrado, iniciando atualização do motorista", clGreen,
            "Motorista não encontrado, iniciando inclusão do motorista", clBlack,
            [entidade](const QString &codigo) {
                Executa(kDataBase, QStringLiteral("UPDATE erp_rh.funcionario SET id_motorista_trafegus = :ID WHERE id_entidade = :E"),
                        {{QStringLiteral("ID"), codigo}, {QStringLiteral("E"), entidade}});
            },
            [this, AIdAPI] { return EnviarMotorista(AIdAPI, QStringLiteral("EnviarMotorista")); },
            "Atenção! Falha na Busca de Motorista - ", -1, QString()};
    b.recursoLevanta = true;
    return BuscaTrafegus(b, AIdAPI, ARecurso);
}

bool TF_IntegracaoMonitoramentoViagens::BuscarAjudante(qint64 AIdAPI, const QString &ARecurso)
{
    const QString entidade = Txt(Q_BuscaAjudanteRomaneio, "ID_ENTIDADE_ENTREGADOR");
    return BuscaTrafegus(
        {"Buscando Ajudante", "BuscarAjudante", Txt(Q_BuscaAjudanteRomaneio, "CPF_CNPJ_ENTREGADOR"),
         QStringLiteral("BuscarAjudante Romaneio:") + Romaneio(), entidade,
         "Ajudante encontrado, iniciando atualização do ajudante", clBlack,
         "Ajudante não encontrado, iniciando inclusão do ajudante", clGreen,
         [entidade](const QString &codigo) {
             Executa(kDataBase, QStringLiteral("UPDATE erp_rh.funcionario SET id_motorista_trafegus = :ID WHERE id_entidade = :E"),
                     {{QStringLiteral("ID"), codigo}, {QStringLiteral("E"), entidade}});
         },
         [this, AIdAPI] { return EnviarAjudante(AIdAPI, QStringLiteral("EnviarAjudante")); },
         "Atenção! Falha na Busca do Ajudante - ", -1, QStringLiteral("{}")},
        AIdAPI, ARecurso);
}

bool TF_IntegracaoMonitoramentoViagens::BuscarTransportador(qint64 AIdAPI, const QString &ARecurso)
{
    Q_InserirViagemTrafegus->Close();
    Q_InserirViagemTrafegus->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(vCodigoEmpresa);
    Q_InserirViagemTrafegus->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(qint64(vSequencialRomaneio));
    Q_InserirViagemTrafegus->Open();
    const QString documento = Txt(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR");
    return BuscaTrafegus(
        {"Buscando Transportador", "BuscarTransportador", documento,
         QStringLiteral("BuscarTransportador Romaneio: ") + Romaneio(), documento, "Transportador encontrado", clGreen,
         "Transportador não encontrado, iniciando inclusão do transportador", clGreen, nullptr,
         [this, AIdAPI] { return EnviarTransportador(AIdAPI, QStringLiteral("EnviarTransportador")); },
         "Atenção! Falha na Busca do Transportador - ", -1, QStringLiteral("{}")},
        AIdAPI, ARecurso);
}

namespace {

struct Registro {
    const char *inicio;
    const char *contexto;
    QByteArray corpo;
    const char *membro;            // the member that proves success
    QString descricao;
    QString chaveSucesso;
    QString chaveFalha;
    const char *sucesso;
    const char *falhaEnvio;        // red line of an error of the call
    enum class Erro { Lista, Busca, BuscaSemErro } erro;
    bool logSempre = false;        // a row with the status right after the answer
};

}  // namespace

// Registration of a record the provider does not know; see BuscaTrafegus for the caller.
static bool RegistraTrafegus(TF_IntegracaoMonitoramentoViagens *f, const Registro &g, qint64 AIdAPI,
                             const QString &ARecurso,
                             const std::function<QPair<int, QString>(const QByteArray &)> &posta,
                             const std::function<void(const QString &)> &grava)
{
    QPair<int, QString> r = posta(g.corpo);   // raises on an error of the call
    const QString envio = QString::fromUtf8(g.corpo);
    if (g.logSempre)
        f->RegistraLogIntegracao(ARecurso, 0, g.descricao, r.second, envio, g.chaveSucesso, r.first, AIdAPI);
    const QString codigo = TF_IntegracaoMonitoramentoViagens::getCamposJsonString(r.second, QString::fromLatin1(g.membro));
    if (!codigo.isEmpty()) {
        if (grava)
            grava(codigo);
        f->exibirLog(QString::fromUtf8(g.sucesso), clGreen);
        if (!g.logSempre)
            f->RegistraLogIntegracao(ARecurso, 0, g.descricao, r.second, envio, g.chaveSucesso, r.first, AIdAPI);
        return true;
    }
    f->RegistraLogIntegracao(ARecurso, 0, g.descricao, r.second, envio, g.chaveFalha, 999, AIdAPI);
    QString erro;
    if (g.erro == Registro::Erro::Lista) {
        erro = TextoErro(r.second);
        if (erro.isNull())
            throw Exception(r.second);   // a failure without its error list: an error of the call
    } else {
        erro = TF_IntegracaoMonitoramentoViagens::getCamposJsonString(r.second, QStringLiteral("error"));
    }
    f->exibirLog(QStringLiteral("Falha! ") + erro, clRed);
    if (g.erro != Registro::Erro::BuscaSemErro)
        f->vErro = true;
    return true;
}

#define TRAFEGUS_REGISTRO(g, grava)                                                                       \
    exibirLog(QString::fromUtf8(g.inicio), clBlack);                                                      \
    ConfereRecurso(AIdAPI, ARecurso, QString::fromUtf8(g.contexto));                                      \
    Resposta lida;                                                                                        \
    try {                                                                                                 \
        return RegistraTrafegus(this, g, AIdAPI, ARecurso,                                                \
            [&](const QByteArray &corpo) {                                                                \
                const Resposta r = Chama("POST", m_cfg->recurso, corpo, lida);                            \
                return qMakePair(r.status, r.texto);                                                      \
            }, grava);                                                                                    \
    } catch (const EAbort &) {                                                                            \
        throw;                                                                                            \
    } catch (const Exception &) {                                                                         \
        exibirLog(QString::fromUtf8(g.falhaEnvio) + lida.texto, clRed);                                   \
        Abort();                                                                                          \
    }

bool TF_IntegracaoMonitoramentoViagens::EnviarVeiculoTrafegus(qint64 AIdAPI, const QString &ARecurso)
{
    const QString placa = Txt(Q_Romaneio, "PLACA_VEICULO");
    const qint64 veiculo = Q_Romaneio->FieldByName(QStringLiteral("CODIGO_VEICULO"))->AsLargeInt();
    JsonObjeto o;
    o.texto(QStringLiteral("placa"), placa).texto(QStringLiteral("tipo_veiculo"), Txt(Q_Romaneio, "TIPO_RODADO"));
    JsonObjeto corpo;
    corpo.lista(QStringLiteral("veiculo"), {o});
    const Registro g{"Enviando veículo", "EnviarVeiculo", corpo.json(), "codigo_veiculo",
                     QStringLiteral("EnviarVeiculo Placa: ") + placa, Romaneio(), QStringLiteral("Romaneio: ") + Romaneio(),
                     "Veículo enviado com sucesso!", "Atenção! Falha no Envio de Veículo - ", Registro::Erro::Lista};
    auto grava = [veiculo](const QString &codigo) {
        Executa(kDataBase, QStringLiteral("UPDATE erp_fro.equipamento SET id_integracao_trafegus = :ID WHERE codigo_equipamento = :V"),
                {{QStringLiteral("ID"), codigo}, {QStringLiteral("V"), veiculo}});
    };
    TRAFEGUS_REGISTRO(g, grava)
}

bool TF_IntegracaoMonitoramentoViagens::EnviarMotorista(qint64 AIdAPI, const QString &ARecurso)
{
    const QString entidade = Txt(Q_Romaneio, "ID_ENTIDADE_MOTORISTA");
    JsonObjeto o;
    o.texto(QStringLiteral("cpf_motorista"), Txt(Q_Romaneio, "CPF_CNPJ_MOTORISTA")).texto(QStringLiteral("nome"), Txt(Q_Romaneio, "NOME"));
    JsonObjeto corpo;
    corpo.lista(QStringLiteral("motorista"), {o});
    const Registro g{"Enviando Motorista", "EnviarMotorista", corpo.json(), "codigo_motorista",
                     QStringLiteral("EnviarMotorista Romaneio: ") + Romaneio(), entidade, entidade,
                     "Motorista enviado com sucesso!", "Atenção! Falha no Envio do Motorista - ", Registro::Erro::Lista};
    auto grava = [entidade](const QString &codigo) {
        Executa(kDataBase, QStringLiteral("UPDATE erp_rh.funcionario SET id_motorista_trafegus = :ID WHERE id_entidade = :E"),
                {{QStringLiteral("ID"), codigo}, {QStringLiteral("E"), entidade}});
    };
    TRAFEGUS_REGISTRO(g, grava)
}

bool TF_IntegracaoMonitoramentoViagens::EnviarAjudante(qint64 AIdAPI, const QString &ARecurso)
{
    const QString entidade = Txt(Q_BuscaAjudanteRomaneio, "ID_ENTIDADE_ENTREGADOR");
    JsonObjeto o;
    o.texto(QStringLiteral("cpf_ajudante"), Txt(Q_BuscaAjudanteRomaneio, "CPF_CNPJ_ENTREGADOR"))
        .texto(QStringLiteral("nome"), Txt(Q_BuscaAjudanteRomaneio, "ENTREGADOR_NOME"));
    JsonObjeto corpo;
    corpo.lista(QStringLiteral("ajudante"), {o});
    Registro g{"Enviando ajudante", "EnviarAjudante", corpo.json(), "codigo_embarcador",
               QStringLiteral("EnviarAjudante Romaneio: ") + Romaneio(), entidade, entidade,
               "Ajudante enviado com sucesso!", "Atenção! Falha no Envio do Ajudante - ", Registro::Erro::BuscaSemErro};
    g.logSempre = true;
    auto grava = [entidade](const QString &codigo) {
        Executa(kDataBase, QStringLiteral("UPDATE erp_rh.funcionario SET id_motorista_trafegus = :ID WHERE id_entidade = :E"),
                {{QStringLiteral("ID"), codigo}, {QStringLiteral("E"), entidade}});
    };
    TRAFEGUS_REGISTRO(g, grava)
}

bool TF_IntegracaoMonitoramentoViagens::EnviarTransportador(qint64 AIdAPI, const QString &ARecurso)
{
    const QString documento = Txt(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR");
    const QString razao = Txt(Q_InserirViagemTrafegus, "RAZAO_SOCIAL");
    JsonObjeto o;
    o.texto(QStringLiteral("documento_transportador"), documento)
        .texto(QStringLiteral("tipo_pessoa"), QStringLiteral("pjur"))
        .texto(QStringLiteral("nome"), razao)
        .texto(QStringLiteral("razao_social"), razao);
    JsonObjeto corpo;
    corpo.lista(QStringLiteral("transportador"), {o});
    const Registro g{"Enviando Transportador", "EnviarTransportador", corpo.json(), "codigo_transportador",
                     QStringLiteral("EnviarTransportador Romaneio: ") + Romaneio(), documento, documento,
                     "Transportador enviado com sucesso!", "Atenção! Falha no Envio do Transportador - ", Registro::Erro::Busca};
    TRAFEGUS_REGISTRO(g, nullptr)
}

#undef TRAFEGUS_REGISTRO

// ---- the trip ------------------------------------------------------------------------------------

namespace {

Json Lugar(TQuery *q, bool origem)
{
    Json j;
    j.add(QStringLiteral("vloc_descricao"), Txt(q, "NOME_FANTASIA"))
        .add(QStringLiteral("logradouro"), Txt(q, "ENDERECO"))
        .add(QStringLiteral("complemento"), QString())
        .add(QStringLiteral("cep"), Txt(q, "CEP"))
        .add(QStringLiteral("numero"), Txt(q, "NUMERO"))
        .add(QStringLiteral("bairro"), Txt(q, "BAIRRO"))
        .add(QStringLiteral("cida_descricao_ibge"), Txt(q, "CIDADE"))
        .add(QStringLiteral("sigla_estado"), Txt(q, origem ? "UF" : "ESTADO"))
        .add(QStringLiteral("pais"), QString())
        .add(QStringLiteral("refe_latitude"), Txt(q, origem ? "REFE_LATITUDE" : "LATITUDE"))
        .add(QStringLiteral("refe_longitude"), Txt(q, origem ? "REFE_LONGITUDE" : "LONGITUDE"));
    return j;
}

Json Conhecimentos(TQuery *ctes, qint64 romaneio)
{
    Json lista = Json::Lst();
    for (ctes->First(); !ctes->Eof(); ctes->Next()) {
        Json c;
        c.add(QStringLiteral("vlco_numero"), Txt(ctes, "NUMERO_DOCUMENTO"))
            .add(QStringLiteral("vlco_valor"), Txt(ctes, "VALOR_PRESTACAO_SERVICO_TOTAL"));
        Json notas = Json::Lst();
        auto nfe = Abre(kDataBase, kNFeConhecimento,
                        {{QStringLiteral("ID_CTE"), ctes->FieldByName(QStringLiteral("ID_CTE"))->AsLargeInt()},
                         {QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio}});
        for (nfe->First(); !nfe->Eof(); nfe->Next()) {
            Json n;
            n.add(QStringLiteral("vnfi_numero"), Txt(nfe.get(), "VNFI_NUMERO"))
                .add(QStringLiteral("vnfi_pedido"), Txt(nfe.get(), "VNFI_PEDIDO"))
                .add(QStringLiteral("vnfi_valor"), Txt(nfe.get(), "VNFI_VALOR"));
            notas.itens.append(n);
        }
        c.add(QStringLiteral("notas_fiscais"), notas);
        lista.itens.append(c);
    }
    return lista;
}

}  // namespace

bool TF_IntegracaoMonitoramentoViagens::InserirViagem(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Enviando Viagem"), clBlack);
    ConfereRecurso(AIdAPI, ARecurso, QStringLiteral("InserirViagem"));
    const qint64 romaneio = qint64(vSequencialRomaneio);
    const QVariantMap chave{{QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa},
                            {QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio}};
    Q_InserirViagemTrafegus->Close();
    Q_InserirViagemTrafegus->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(vCodigoEmpresa);
    Q_InserirViagemTrafegus->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(romaneio);
    Q_InserirViagemTrafegus->Open();
    auto veiculos = Abre(kDataBase, QStringLiteral(
        "SELECT e.numero_placa AS placa, r.uf_placa FROM erp_ven.romaneio r\n"
        "  JOIN erp_fro.equipamento e ON e.codigo_equipamento = r.codigo_veiculo\n"
        " WHERE r.sequencial_romaneio = :SEQUENCIAL_ROMANEIO AND r.codigo_empresa = :CODIGO_EMPRESA"), chave);
    auto motoristas = Abre(kDataBase, QStringLiteral(
        "SELECT f.nome AS motorista_nome, ent.cpf_cnpj AS cpf_moto FROM erp_ven.romaneio r\n"
        "  JOIN erp_rh.funcionario f ON f.codigo_funcionario = r.codigo_motorista\n"
        "  LEFT JOIN erp_ven.entidade ent ON ent.id_entidade = f.id_entidade\n"
        " WHERE r.sequencial_romaneio = :SEQUENCIAL_ROMANEIO AND r.codigo_empresa = :CODIGO_EMPRESA"), chave);
    auto origem = Abre(kDataBase, QStringLiteral(
        "SELECT e.nome_fantasia, e.endereco, e.cep, e.numero, e.bairro, e.cidade, e.uf,\n"
        "       c.latitude AS refe_latitude, c.longitude AS refe_longitude, c.codigo_cliente\n"
        "  FROM erp_fis.empresa e\n"
        "  LEFT JOIN LATERAL (SELECT * FROM erp_fin.cliente c WHERE c.cgc = e.cnpj ORDER BY c.codigo_cliente LIMIT 1) c ON true\n"
        " WHERE e.codigo_empresa = :CODIGO_EMPRESA"), {{QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa}});
    auto destino = Abre(kDataBase, kUltimaEntrega, chave);
    ReabreRomaneio();

    const QDateTime agora = QDateTime::currentDateTime();
    Json viagens = Json::Lst();
    for (Q_InserirViagemTrafegus->First(); !Q_InserirViagemTrafegus->Eof(); Q_InserirViagemTrafegus->Next()) {
        TQuery *q = Q_InserirViagemTrafegus;
        Json v;
        QString valor = Txt(q, "VIAG_VALOR_CARGA");
        const int virgula = valor.indexOf(QLatin1Char(','));
        if (virgula >= 0)
            valor[virgula] = QLatin1Char('.');
        v.add(QStringLiteral("viag_codigo_externo"), Txt(q, "VIAG_CODIGO_EXTERNO"))
            .add(QStringLiteral("viag_ttra_codigo"), Txt(q, "VIAG_TTRA_CODIGO"))
            .add(QStringLiteral("viag_pgpg_codigo"), Txt(q, "VIAG_PGPG_CODIGO"))
            .add(QStringLiteral("documento_transportador"), Txt(q, "DOCUMENTO_TRANSPORTADOR"))
            .add(QStringLiteral("viag_valor_carga"), valor);
        Json lv = Json::Lst();
        for (veiculos->First(); !veiculos->Eof(); veiculos->Next())
            lv.itens.append(Json().add(QStringLiteral("placa"), Txt(veiculos.get(), "PLACA")));
        v.add(QStringLiteral("veiculos"), lv);
        Json lm = Json::Lst();
        for (motoristas->First(); !motoristas->Eof(); motoristas->Next())
            lm.itens.append(Json().add(QStringLiteral("cpf_moto"), Txt(motoristas.get(), "CPF_MOTO")));
        v.add(QStringLiteral("motoristas"), lm);
        v.add(QStringLiteral("viag_previsao_inicio"), DataHoraIso(agora.addSecs(600)))
            .add(QStringLiteral("viag_previsao_fim"), DataHoraIso(agora.addSecs(24 * 3600)))
            .add(QStringLiteral("coordenadas"), Txt(Q_Romaneio, "POLYLINE_ROTEIRIZADOR"))
            .add(QStringLiteral("origem"), Lugar(origem.get(), true));
        Json locais = Json::Lst();
        auto lugares = Abre(kDataBase, kLocais, chave);
        for (lugares->First(); !lugares->Eof(); lugares->Next()) {
            Json l = Lugar(lugares.get(), false);
            auto ctes = Abre(kDataBase, kConhecimentos,
                             {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio},
                              {QStringLiteral("CODIGO_CLIENTE"), lugares->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt()}});
            if (!ctes->IsEmpty())
                l.add(QStringLiteral("conhecimentos"), Conhecimentos(ctes.get(), romaneio));
            locais.itens.append(l);
        }
        v.add(QStringLiteral("locais"), locais);
        Json d = Lugar(destino.get(), false);
        auto primeiro = Abre(kDataBase, kConhecimentos + QStringLiteral(" LIMIT 1"),
                             {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio}, {QStringLiteral("CODIGO_CLIENTE"), QVariant()}});
        if (!primeiro->IsEmpty())
            d.add(QStringLiteral("conhecimentos"), Conhecimentos(primeiro.get(), romaneio));
        v.add(QStringLiteral("destino"), d);
        viagens.itens.append(v);
    }
    Json corpo;
    corpo.add(QStringLiteral("viagem"), viagens);
    const QByteArray body = corpo.texto_();
    const QString envio = QString::fromUtf8(body);
    const QString descricao = QStringLiteral("InserirViagem Romaneio: ") + Romaneio();

    Resposta lida;
    try {
        const Resposta r = Chama("POST", m_cfg->recurso, body, lida);
        const QString viagem = getCamposJsonString(r.texto, QStringLiteral("cod_viagem"));
        if (!viagem.isEmpty()) {
            vStatusCode = r.status;
            Executa(kDataBase, QStringLiteral(
                "UPDATE erp_ven.romaneio SET status_monitoramento = '1', id_viagem_trafegus = :VIAGEM\n"
                " WHERE sequencial_romaneio = :ROMANEIO"),
                {{QStringLiteral("VIAGEM"), viagem}, {QStringLiteral("ROMANEIO"), romaneio}});
            exibirLog(QStringLiteral("Viagem enviado com sucesso!"), clGreen);
            vViagemFaturada = true;
            RegistraLogIntegracao(ARecurso, 0, descricao, r.texto, envio, Romaneio(), r.status, AIdAPI);
            return true;
        }
        const QString erro = TextoErro(r.texto);
        if (erro.isNull())
            throw Exception(r.texto);
        exibirLog(erro, clRed);
        vErro = true;
        RegistraLogIntegracao(ARecurso, 0, descricao, r.texto, envio, Romaneio(), 999, AIdAPI);
        return true;
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &) {
        Falha(lida.status, QStringLiteral("enviarViagem"), envio, descricao,
              QStringLiteral("Atenção! Falha no Envio de Viagem - ") + lida.texto
                  + QStringLiteral(", verifique no console de integração"));
    }
    return false;
}

bool TF_IntegracaoMonitoramentoViagens::AtualizarViagem(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Efetivando Viagem"), clBlack);
    ConfereRecurso(AIdAPI, ARecurso, QStringLiteral("AtualizarViagem"));
    ReabreRomaneio();
    QString endereco;
    try {
        endereco = EnderecoComViagem();
    } catch (const Exception &e) {
        Falha(999, QStringLiteral("efetivarviagem"), QStringLiteral("{}"), QStringLiteral("Efetivando viagem Pendente"),
              QStringLiteral("Atenção! Falha na efetivação da viagem - ") + e.Message());
    }
    Resposta lida;
    try {
        const Resposta r = Chama("PUT", endereco, QByteArrayLiteral(" {\"status_viagem\": {\"id_novo_status\": 1}}"), lida);
        if (r.status == 201) {
            vStatusCode = 201;
            GravaRomaneio(QStringLiteral("status_monitoramento"), QStringLiteral("2"));
            exibirLog(QStringLiteral("Viagem Efetivada com sucesso!"), clGreen);
        } else {
            exibirLog(r.texto, clRed);
        }
        RegistraLogIntegracao(ARecurso, 0, QStringLiteral("Efetivando viagem"), r.texto, QStringLiteral("{}"), Romaneio(),
                              r.status, AIdAPI);
        return true;
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &) {
        Falha(lida.status, QStringLiteral("efetivarviagem"), QStringLiteral("{}"), QStringLiteral("Efetivando viagem Pendente"),
              QStringLiteral("Atenção! Falha na efetivação da viagem - ") + lida.texto
                  + QStringLiteral(", verifique no console de integração"));
    }
    return false;
}

bool TF_IntegracaoMonitoramentoViagens::CancelarViagem(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("CancelarViagem"), clBlack);
    ConfereRecurso(AIdAPI, ARecurso, QStringLiteral("CancelarViagem"));
    ReabreRomaneio();
    QString endereco;
    try {
        endereco = EnderecoComViagem();
    } catch (const Exception &e) {
        vStatusCode = 999;
        vRecurso = QStringLiteral("CancelarViagem");
        vJsonEnvio = QStringLiteral("{}");
        vIdentificador = QStringLiteral("Cancelamento viagem Pendente");
        exibirLog(QStringLiteral("Atenção! Falha no cancelamento da viagem - ") + e.Message(), clRed);
        return false;
    }
    Resposta lida;
    try {
        const Resposta r = Chama("PUT", endereco, QByteArrayLiteral(" {\"status_viagem\": {\"id_novo_status\": 2}}"), lida);
        if (r.status == 201) {
            vStatusCode = 201;
            GravaRomaneio(QStringLiteral("status_monitoramento"), QStringLiteral("3"));
            exibirLog(QStringLiteral("Viagem Cancelada com sucesso!"), clGreen);
        } else {
            exibirLog(r.texto, clRed);
        }
        // Every answer is logged, a refusal too: it stays pending in the integration console.
        RegistraLogIntegracao(ARecurso, 0, QStringLiteral("Cancelamento viagem"), r.texto, QStringLiteral("{}"), Romaneio(),
                              r.status, AIdAPI);
        return true;
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &) {
        vStatusCode = StatusFalha(lida.status);
        vRecurso = QStringLiteral("CancelarViagem");
        vJsonEnvio = QStringLiteral("{}");
        vIdentificador = QStringLiteral("Cancelamento viagem Pendente");
        exibirLog(QStringLiteral("Atenção! Falha no cancelamento da viagem - ") + lida.texto
                      + QStringLiteral(", verifique no console de integração"),
                  clRed);
        RegistraLogIntegracao(ARecurso, 0, vIdentificador, lida.texto, vJsonEnvio, Romaneio(), vStatusCode, AIdAPI);
    }
    return false;
}
