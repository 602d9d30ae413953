#include "U_IntegracaoMonitoramentoViagens.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "IntegracaoComum.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "Strings.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "Webhooks_API_Conn.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

using namespace integracao;

QPointer<TF_IntegracaoMonitoramentoViagens> F_IntegracaoMonitoramentoViagens;

namespace {

const QString kMsgApiNaoParametrizada = QStringLiteral(
    "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros "
    "Comerciais, aba Sistema Monitoramento");
const QString kMsgLoginNaoParametrizado =
    QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração");

QString MsgRecursoNaoParametrizado(const QString &recurso, qint64 api)
{
    return QStringLiteral("Atenção, recurso %1 não parametrizado na API %2, verifique no console de Integração.")
        .arg(recurso)
        .arg(api);
}

QString PalavraTipo(int tipo)
{
    switch (tipo) {
    case 0: return QStringLiteral("INCLUSÃO");
    case 1: return QStringLiteral("ALTERAÇÃO");
    case 2: return QStringLiteral("CONSULTA");
    case 3: return QStringLiteral("EXCLUSÃO");
    default: return QStringLiteral("PATCH");
    }
}

// A JSON text read in document order (the lookup below depends on the members' order, which
// QJsonObject does not keep). Only what the lookup needs: objects, arrays and scalar texts.
struct NoJson {
    enum class Tipo { Objeto, Lista, Texto, Nulo } tipo = Tipo::Nulo;
    QString texto;                              // scalars: the value's text
    QList<QPair<QString, NoJson>> membros;      // objects, in order
    QList<NoJson> itens;                        // arrays
};

class LeitorJson {
public:
    explicit LeitorJson(const QString &t) : m_t(t) {}
    bool le(NoJson &raiz)
    {
        try {
            raiz = valor();
            espacos();
            return m_i == m_t.size();
        } catch (const Exception &) {
            return false;
        }
    }

private:
    const QString &m_t;
    int m_i = 0;
    [[noreturn]] static void erro() { throw Exception(QStringLiteral("JSON inválido")); }
    void espacos()
    {
        while (m_i < m_t.size() && m_t.at(m_i).isSpace())
            ++m_i;
    }
    QChar proximo()
    {
        espacos();
        if (m_i >= m_t.size())
            erro();
        return m_t.at(m_i);
    }
    void espera(QChar c)
    {
        if (proximo() != c)
            erro();
        ++m_i;
    }
    QString cadeia()
    {
        espera(QLatin1Char('"'));
        QString r;
        while (m_i < m_t.size()) {
            const QChar c = m_t.at(m_i++);
            if (c == QLatin1Char('"'))
                return r;
            if (c != QLatin1Char('\\')) {
                r += c;
                continue;
            }
            if (m_i >= m_t.size())
                erro();
            const QChar e = m_t.at(m_i++);
            switch (e.unicode()) {
            case 'b': r += QLatin1Char('\b'); break;
            case 'f': r += QLatin1Char('\f'); break;
            case 'n': r += QLatin1Char('\n'); break;
            case 'r': r += QLatin1Char('\r'); break;
            case 't': r += QLatin1Char('\t'); break;
            case 'u': {
                bool ok = false;
                const ushort u = m_t.mid(m_i, 4).toUShort(&ok, 16);
                if (!ok || m_i + 4 > m_t.size())
                    erro();
                r += QChar(u);
                m_i += 4;
                break;
            }
            default: r += e;
            }
        }
        erro();
    }
    NoJson valor()
    {
        NoJson n;
        const QChar c = proximo();
        if (c == QLatin1Char('{')) {
            n.tipo = NoJson::Tipo::Objeto;
            ++m_i;
            if (proximo() == QLatin1Char('}')) {
                ++m_i;
                return n;
            }
            for (;;) {
                const QString nome = cadeia();
                espera(QLatin1Char(':'));
                n.membros.append({nome, valor()});
                if (proximo() == QLatin1Char(',')) {
                    ++m_i;
                    continue;
                }
                espera(QLatin1Char('}'));
                return n;
            }
        }
        if (c == QLatin1Char('[')) {
            n.tipo = NoJson::Tipo::Lista;
            ++m_i;
            if (proximo() == QLatin1Char(']')) {
                ++m_i;
                return n;
            }
            for (;;) {
                n.itens.append(valor());
                if (proximo() == QLatin1Char(',')) {
                    ++m_i;
                    continue;
                }
                espera(QLatin1Char(']'));
                return n;
            }
        }
        if (c == QLatin1Char('"')) {
            n.tipo = NoJson::Tipo::Texto;
            n.texto = cadeia();
            return n;
        }
        // true, false, null or a number: its text as written.
        const int inicio = m_i;
        while (m_i < m_t.size() && (m_t.at(m_i).isLetterOrNumber() || QStringLiteral("+-.").contains(m_t.at(m_i))))
            ++m_i;
        const QString palavra = m_t.mid(inicio, m_i - inicio);
        if (palavra == QLatin1String("null"))
            return n;
        bool numero = false;
        palavra.toDouble(&numero);
        if (palavra != QLatin1String("true") && palavra != QLatin1String("false") && !numero)
            erro();
        n.tipo = NoJson::Tipo::Texto;
        n.texto = palavra;
        return n;
    }
};

// Depth-first search of one object; `achou` ends the whole search.
QString BuscaCampoJson(const NoJson &o, const QString &nome, bool &achou)
{
    for (const auto &[chave, v] : o.membros) {
        if (v.tipo == NoJson::Tipo::Objeto) {
            const QString r = BuscaCampoJson(v, nome, achou);
            if (achou)
                return r;
        } else if (v.tipo == NoJson::Tipo::Lista) {
            if (v.itens.isEmpty() || v.itens.first().tipo != NoJson::Tipo::Objeto)
                throw Exception(QStringLiteral("lista sem objeto"));
            const QString r = BuscaCampoJson(v.itens.first(), nome, achou);
            if (achou)
                return r;
        } else if (chave.trimmed().compare(nome, Qt::CaseInsensitive) == 0) {
            // A null is no value: the provider did not give one.
            if (v.texto.isEmpty())
                return QString();   // this object's search ends; the enclosing one goes on
            achou = true;
            return v.texto;
        }
    }
    return QString();
}

QString TextoNumero(QString texto)
{
    // The load-list number and the ids as the logs show them: no decimals for a whole number.
    bool ok = false;
    const double v = texto.toDouble(&ok);
    if (ok && v == qint64(v))
        return QString::number(qint64(v));
    return texto;
}

}  // namespace

TQuery *TF_IntegracaoMonitoramentoViagens::Consulta(const QString &nome)
{
    m_consultas.push_back(std::make_unique<TQuery>(nome));
    return m_consultas.back().get();
}

TF_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens(QObject *AOwner)
    : TForm(AOwner), m_cfg(std::make_unique<Config>())
{
    SetName(QStringLiteral("F_IntegracaoMonitoramentoViagens"));
    SetCaption(QStringLiteral("Integração Monitoramento de Viagens"));
    SetPosition(poScreenCenter);
    resize(809, 468);
    // Escape closes the console, as on the other windows.
    auto *atalhos = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
    atalhos->Add(QStringLiteral("Sair1"), {}, TextToShortCut(QStringLiteral("Esc")))->OnClick = [this](TObject *) { Close(); };
    SetPopupMenu(atalhos);

    Q_Parametros = Consulta(QStringLiteral("Q_Parametros"));
    Q_ParametrosIntegracao = Consulta(QStringLiteral("Q_ParametrosIntegracao"));
    Q_Romaneio = Consulta(QStringLiteral("Q_Romaneio"));
    Q_ValidaStatusRomaneio = Consulta(QStringLiteral("Q_ValidaStatusRomaneio"));
    Q_BuscaAjudanteRomaneio = Consulta(QStringLiteral("Q_BuscaAjudanteRomaneio"));
    Q_InserirViagemTrafegus = Consulta(QStringLiteral("Q_InserirViagemTrafegus"));

    Q_Parametros->SQL.SetText(QStringLiteral(
        "SELECT layout_integracao, id_api_carga_pathfind, id_api_carga_trafegus, codigo_pgr_padrao, id_api_ravex,\n"
        "       id_empresa_ravex, id_embarcador_ravex, frete_padrao\n"
        "  FROM erp_ven.parametros WHERE codigo_empresa = :CODIGO_EMPRESA"));
    Q_ParametrosIntegracao->SQL.SetText(QStringLiteral(
        "SELECT a.id_integracao_api, a.nome AS integracao, trim(a.dominio) AS operador, trim(a.usuario) AS usuario,\n"
        "       trim(a.senha) AS senha, trim(a.token) AS token, upper(r.nome_recurso) AS nome_recurso,\n"
        "       coalesce(a.url, '') || coalesce(r.stored_procedure, '') AS recurso, r.id_integracao_recurso,\n"
        "       r.ponteiro_integracao AS datainicial\n"
        "  FROM erp_mat.integracao_recurso r\n"
        "  JOIN erp_mat.integracao_api a ON a.id_integracao_api = r.id_integracao_api\n"
        " WHERE a.id_integracao_api = :ID_API AND upper(r.nome_recurso) = upper(:RECURSO)\n"
        " ORDER BY r.id_integracao_recurso LIMIT 1"));
    Q_Romaneio->SQL.SetText(QStringLiteral(
        "SELECT coalesce(r.id_viagem_trafegus, '0') AS id_viagem_trafegus,\n"
        "       coalesce(p.rota_monitoramento_id, '0') AS rota_monitoramento_id,\n"
        "       lpad(p.sequencial_pedido::text, 15, '0') AS sequencial_pedido,\n"
        "       coalesce(r.status_monitoramento, '0') AS status_monitoramento, r.sequencial_romaneio,\n"
        "       CASE WHEN p.rota_monitoramento_id IS NULL THEN 1 ELSE 0 END AS rota_monitoramento_pendente,\n"
        "       r.codigo_veiculo, r.codigo_motorista, replace(r.placa_veiculo, ' ', '') AS placa_veiculo,\n"
        "       CASE e.tipo_rodado WHEN '00' THEN 1 WHEN '03' THEN 2 WHEN '01' THEN 3 WHEN '04' THEN 5\n"
        "                          WHEN '05' THEN 6 WHEN '02' THEN 7 END AS tipo_rodado,\n"
        "       ent.cpf_cnpj AS cpf_cnpj_motorista, f.nome, f.id_entidade AS id_entidade_motorista,\n"
        "       f.id_motorista_trafegus, r.polyline_roteirizador\n"
        "  FROM erp_ven.romaneio r\n"
        "  LEFT JOIN erp_fro.equipamento e ON e.codigo_equipamento = r.codigo_veiculo\n"
        "  JOIN erp_ven.pedido p ON p.sequencial_romaneio = r.sequencial_romaneio\n"
        "  LEFT JOIN erp_rh.funcionario f ON f.codigo_funcionario = r.codigo_motorista\n"
        "  LEFT JOIN erp_ven.entidade ent ON ent.id_entidade = f.id_entidade\n"
        " WHERE r.codigo_empresa = :CODIGO_EMPRESA AND r.sequencial_romaneio = :SEQUENCIAL_ROMANEIO\n"
        " ORDER BY p.sequencial_pedido"));
    Q_ValidaStatusRomaneio->SQL.SetText(QStringLiteral(
        "SELECT coalesce(status_monitoramento, '0') AS status_monitoramento FROM erp_ven.romaneio\n"
        " WHERE codigo_empresa = :CODIGO_EMPRESA AND sequencial_romaneio = :SEQUENCIAL_ROMANEIO"));
    Q_BuscaAjudanteRomaneio->SQL.SetText(QStringLiteral(
        "SELECT t.razao_social, fm.nome AS motorista_nome,\n"
        "       f1.id_entidade AS id_entidade_entregador, e1.cpf_cnpj AS cpf_cnpj_entregador, f1.nome AS entregador_nome,\n"
        "       f2.id_entidade AS id_entidade_entregador2, e2.cpf_cnpj AS cpf_cnpj_entregador2, f2.nome AS entregador_nome2,\n"
        "       substr(erp_fro.descricao_equipamento(r.codigo_veiculo), 1, 100) AS descricao_veiculo,\n"
        "       CASE WHEN r.codigo_entregador IS NULL AND r.codigo_entregador2 IS NULL THEN 0 ELSE 1 END AS possui_entregador\n"
        "  FROM erp_ven.romaneio r\n"
        "  LEFT JOIN erp_ven.transportadora t ON t.sequencial_transportadora = r.sequencial_transportadora\n"
        "  LEFT JOIN erp_rh.funcionario fm ON fm.codigo_funcionario = r.codigo_motorista\n"
        "  LEFT JOIN erp_rh.funcionario f1 ON f1.codigo_funcionario = r.codigo_entregador\n"
        "  LEFT JOIN erp_ven.entidade e1 ON e1.id_entidade = f1.id_entidade\n"
        "  LEFT JOIN erp_rh.funcionario f2 ON f2.codigo_funcionario = r.codigo_entregador2\n"
        "  LEFT JOIN erp_ven.entidade e2 ON e2.id_entidade = f2.id_entidade\n"
        " WHERE r.codigo_empresa = :CODIGO_EMPRESA AND r.sequencial_romaneio = :SEQUENCIAL_ROMANEIO"));
    // The trip header: one row per load list, risk plan and carrier over the load list's invoices.
    // An interstate trip (type 2) has an invoice whose state differs from the company's.
    Q_InserirViagemTrafegus->SQL.SetText(QStringLiteral(
        "SELECT r.sequencial_romaneio AS viag_codigo_externo,\n"
        "       CASE WHEN bool_or(coalesce(ns.uf, emp.uf, '') <> coalesce(emp.uf, '')) THEN '2' ELSE '1' END AS viag_ttra_codigo,\n"
        "       par.codigo_pgr_padrao AS viag_pgpg_codigo, t.cgc AS documento_transportador, t.razao_social,\n"
        "       t.id_entidade, round(sum(coalesce(ns.valor_total, 0)), 2)::double precision AS viag_valor_carga\n"
        "  FROM erp_mat.nota_saida ns\n"
        "  JOIN erp_ven.romaneio r ON r.sequencial_romaneio = ns.sequencial_romaneio AND coalesce(r.situacao, ' ') <> 'C'\n"
        "  JOIN erp_ven.transportadora t ON t.sequencial_transportadora = r.sequencial_transportadora\n"
        "  LEFT JOIN erp_ven.parametros par ON par.codigo_empresa = r.codigo_empresa\n"
        "  LEFT JOIN erp_fis.empresa emp ON emp.codigo_empresa = r.codigo_empresa\n"
        " WHERE r.sequencial_romaneio = :SEQUENCIAL_ROMANEIO\n"
        "   AND (r.codigo_empresa = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)\n"
        " GROUP BY r.sequencial_romaneio, par.codigo_pgr_padrao, t.cgc, t.razao_social, t.id_entidade"));

    // Header, progress log and operations.
    auto *raiz = new QVBoxLayout(this);
    PanelCabecalho = new TPanel(this, QStringLiteral("PanelCabecalho"));
    auto *cab = new QHBoxLayout(PanelCabecalho);
    lbRomaneio = new TLabel(PanelCabecalho, QStringLiteral("lbRomaneio"), QStringLiteral("Romaneio:"));
    lbTransportador = new TLabel(PanelCabecalho, QStringLiteral("lbTransportador"), QStringLiteral("Transportador:"));
    lbPlaca = new TLabel(PanelCabecalho, QStringLiteral("lbPlaca"), QStringLiteral("Placa:"));
    cab->addWidget(lbRomaneio);
    cab->addWidget(lbTransportador, 1);
    cab->addWidget(lbPlaca);
    raiz->addWidget(PanelCabecalho);
    GroupBoxProgresso = new TGroupBox(this, QStringLiteral("GroupBoxProgresso"), QStringLiteral(" Progresso "));
    auto *prog = new QVBoxLayout(GroupBoxProgresso);
    memoRetorno = new QTextEdit(GroupBoxProgresso);
    memoRetorno->setObjectName(QStringLiteral("memoRetorno"));
    memoRetorno->setReadOnly(true);
    memoRetorno->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    prog->addWidget(memoRetorno);
    raiz->addWidget(GroupBoxProgresso, 1);
    GroupBoxOperacoes = new TGroupBox(this, QStringLiteral("GroupBoxOperacoes"), QStringLiteral("Operações"));
    auto *ops = new QHBoxLayout(GroupBoxOperacoes);
    btn_Envia = new TButton(GroupBoxOperacoes, QStringLiteral("btn_Envia"), QStringLiteral("Envia"));
    btnCorrige = new TButton(GroupBoxOperacoes, QStringLiteral("btnCorrige"), QStringLiteral("Resolve"));
    btnCancela = new TButton(GroupBoxOperacoes, QStringLiteral("btnCancela"), QStringLiteral("Cancela"));
    ops->addWidget(btn_Envia);
    ops->addWidget(btnCorrige);
    ops->addWidget(btnCancela);
    btnEnviaCarga = new TButton(GroupBoxOperacoes, QStringLiteral("btnEnviaCarga"), QStringLiteral("Envia Carga"));
    btnEnviaPedidos = new TButton(GroupBoxOperacoes, QStringLiteral("btnEnviaPedidos"), QStringLiteral("Envia Pedidos"));
    btnProcessaRetorno = new TButton(GroupBoxOperacoes, QStringLiteral("btnProcessaRetorno"), QStringLiteral("Processa Retorno"));
    btnCancelaRota = new TButton(GroupBoxOperacoes, QStringLiteral("btnCancelaRota"), QStringLiteral("Cancelar Rotas"));
    for (TButton *b : {btnEnviaCarga, btnEnviaPedidos, btnProcessaRetorno, btnCancelaRota}) {
        ops->addWidget(b);
        b->setVisible(false);
    }
    ops->addStretch(1);
    raiz->addWidget(GroupBoxOperacoes);

    OnShow = Handler(this, &TF_IntegracaoMonitoramentoViagens::FormShow);
    btn_Envia->OnClick = Handler(this, &TF_IntegracaoMonitoramentoViagens::btn_EnviaClick);
    btnCorrige->OnClick = Handler(this, &TF_IntegracaoMonitoramentoViagens::btnCorrigeClick);
    btnCancela->OnClick = Handler(this, &TF_IntegracaoMonitoramentoViagens::btnCancelaClick);
    btnEnviaCarga->OnClick = Handler(this, &TF_IntegracaoMonitoramentoViagens::btnEnviaCargaClick);
    btnEnviaPedidos->OnClick = Handler(this, &TF_IntegracaoMonitoramentoViagens::btnEnviaPedidosClick);
    btnProcessaRetorno->OnClick = Handler(this, &TF_IntegracaoMonitoramentoViagens::btnProcessaRetornoClick);
    btnCancelaRota->OnClick = Handler(this, &TF_IntegracaoMonitoramentoViagens::btnCancelaRotaClick);
}

TF_IntegracaoMonitoramentoViagens::~TF_IntegracaoMonitoramentoViagens() = default;

QString TF_IntegracaoMonitoramentoViagens::Romaneio() const
{
    return TextoNumero(QString::number(vSequencialRomaneio, 'f', 6));
}

QString TF_IntegracaoMonitoramentoViagens::Layout() const
{
    if (Q_Parametros->Active() && !Q_Parametros->IsEmpty())
        return Q_Parametros->FieldByName(QStringLiteral("LAYOUT_INTEGRACAO"))->AsString().trimmed().toUpper();
    return QString();
}

void TF_IntegracaoMonitoramentoViagens::ReabreRomaneio()
{
    Q_Romaneio->Close();
    Q_Romaneio->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(vCodigoEmpresa);
    Q_Romaneio->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(qint64(vSequencialRomaneio));
    Q_Romaneio->Open();
}

void TF_IntegracaoMonitoramentoViagens::GravaRomaneio(const QString &coluna, const QVariant &valor)
{
    // `coluna` is one of this screen's own column names, never outside input.
    Executa(kDataBase,
            QStringLiteral("UPDATE erp_ven.romaneio SET %1 = :VALOR WHERE sequencial_romaneio = :ROMANEIO").arg(coluna),
            {{QStringLiteral("VALOR"), valor}, {QStringLiteral("ROMANEIO"), qint64(vSequencialRomaneio)}});
}

void TF_IntegracaoMonitoramentoViagens::FormShow(TObject *)
{
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(vCodigoEmpresa);
    Q_Parametros->Open();
    const QString layout = Layout();
    auto id = [this](const char *coluna) {
        return Q_Parametros->IsEmpty() ? 0 : Q_Parametros->FieldByName(QString::fromLatin1(coluna))->AsLargeInt();
    };
    if (layout == QLatin1String("P"))
        vIdApi = id("ID_API_CARGA_PATHFIND");
    else if (layout == QLatin1String("T"))
        vIdApi = id("ID_API_CARGA_TRAFEGUS");
    else if (layout == QLatin1String("X"))
        vIdApi = id("ID_API_RAVEX");

    if (!(layout == QLatin1String("X") && vForm != QLatin1String("Faturamento"))) {
        ReabreRomaneio();
        lbRomaneio->SetCaption(QStringLiteral("Romaneio: ") + Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString());
        const QString motorista = layout == QLatin1String("P")
            ? Q_Romaneio->FieldByName(QStringLiteral("CODIGO_MOTORISTA"))->AsString()
            : Q_Romaneio->FieldByName(QStringLiteral("ID_ENTIDADE_MOTORISTA"))->AsString();
        lbTransportador->SetCaption(QStringLiteral("Transportador: ") + motorista + QStringLiteral(" - ")
                                    + Q_Romaneio->FieldByName(QStringLiteral("NOME"))->AsString());
        lbPlaca->SetCaption(QStringLiteral("Placa: ") + Q_Romaneio->FieldByName(QStringLiteral("PLACA_VEICULO"))->AsString());
    }
    if (layout == QLatin1String("T")) {
        for (TQuery *q : {Q_BuscaAjudanteRomaneio, Q_InserirViagemTrafegus}) {
            q->Close();
            q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(vCodigoEmpresa);
            q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(qint64(vSequencialRomaneio));
            q->Open();
        }
    }
}

// ---- buttons -------------------------------------------------------------------------------------

void TF_IntegracaoMonitoramentoViagens::RodaBotao(const QString &acao,
                                                  const std::function<QString(qint64, const QString &)> &operacao,
                                                  bool recursoDoEnvio)
{
    actionButton = acao;
    vRecurso.clear();
    vJsonEnvio.clear();
    vJsonRetorno.clear();
    vIdentificador.clear();
    m_recursoLido.clear();
    vOperacaoFalhou = false;
    vUltimaFalha.clear();
    try {
        operacao(vIdApi, Layout());
    } catch (const EAbort &) {
        // A step that stops the operation has already written its cause in red; the abort's own
        // text says nothing to the clerk. The log row keeps that cause.
        vOperacaoFalhou = true;
        vJsonRetorno = vUltimaFalha;
        RegistraLogIntegracao(recursoDoEnvio ? vRecurso : m_recursoLido, 0, vIdentificador, vJsonRetorno, vJsonEnvio,
                              Romaneio(), vStatusCode, vIdApi);
    } catch (const Exception &e) {
        vOperacaoFalhou = true;
        vJsonRetorno = e.Message();
        exibirLog(vJsonRetorno, clBlack);
        RegistraLogIntegracao(recursoDoEnvio ? vRecurso : m_recursoLido, 0, vIdentificador, vJsonRetorno, vJsonEnvio,
                              Romaneio(), vStatusCode, vIdApi);
    }
}

void TF_IntegracaoMonitoramentoViagens::btn_EnviaClick(TObject *)
{
    RodaBotao(QStringLiteral("Envia"), [this](qint64 api, const QString &l) { return OperacaoEnvia(api, l); }, true);
}

void TF_IntegracaoMonitoramentoViagens::btnCorrigeClick(TObject *)
{
    RodaBotao(QStringLiteral("Resolve"), [this](qint64 api, const QString &l) { return OperacaoResolve(api, l); }, false);
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaClick(TObject *)
{
    if (MessageDlg(QStringLiteral("Atenção! Confirma o cancelamento?!"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    RodaBotao(QStringLiteral("Cancela"), [this](qint64 api, const QString &l) { return OperacaoCancela(api, l); }, false);
}

void TF_IntegracaoMonitoramentoViagens::btnEnviaCargaClick(TObject *)
{
    RodaBotao(QStringLiteral("Envia Carga"), [this](qint64 api, const QString &l) { return OperacaoEnviaCarga(api, l); }, false);
}

void TF_IntegracaoMonitoramentoViagens::btnEnviaPedidosClick(TObject *)
{
    RodaBotao(QStringLiteral("Envia Pedido"), [this](qint64 api, const QString &l) { return OperacaoEnviaPedido(api, l); }, false);
}

void TF_IntegracaoMonitoramentoViagens::btnProcessaRetornoClick(TObject *)
{
    RodaBotao(QStringLiteral("Processa Retorno"),
              [this](qint64 api, const QString &l) { return OperacaoRoteirizadorRetorno(api, l); }, false);
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaRotaClick(TObject *)
{
    RodaBotao(QStringLiteral("Cancela Rota"),
              [this](qint64 api, const QString &l) { return OperacaoRoteirizadorCancelaRotas(api, l); }, false);
}

// ---- validation ----------------------------------------------------------------------------------

int TF_IntegracaoMonitoramentoViagens::StatusRomaneio()
{
    Q_ValidaStatusRomaneio->Close();
    Q_ValidaStatusRomaneio->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(vCodigoEmpresa);
    Q_ValidaStatusRomaneio->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(qint64(vSequencialRomaneio));
    Q_ValidaStatusRomaneio->Open();
    if (Q_ValidaStatusRomaneio->IsEmpty())
        return 0;
    // A letter left by the older sender is not a state of this screen: the conversion error
    // reaches the button handler.
    return StrToInt(Q_ValidaStatusRomaneio->FieldByName(QStringLiteral("STATUS_MONITORAMENTO"))->AsString().trimmed());
}

bool TF_IntegracaoMonitoramentoViagens::ValidaParametrizacao(qint64, const QString &AIntegracao)
{
    const int status = StatusRomaneio();
    bool resultado = true;
    auto recusa = [&](const QString &contexto, const QString &identificador, const QString &mensagem) {
        vStatusCode = 999;
        vRecurso = contexto;
        vJsonEnvio.clear();
        vIdentificador = identificador;
        exibirLog(mensagem, clRed);
        vErro = true;
        resultado = false;
    };
    auto nulo = [this](const char *coluna) {
        return Q_Parametros->IsEmpty() || Q_Parametros->FieldByName(QString::fromLatin1(coluna))->IsNull();
    };
    const bool P = AIntegracao == QLatin1String("P");
    const bool T = AIntegracao == QLatin1String("T");
    const bool X = AIntegracao == QLatin1String("X");
    const QString &acao = actionButton;
    const QString romaneio = Romaneio();
    const QString apiNaoEncontrada = QStringLiteral("API não encontrada");

    if (P && nulo("ID_API_CARGA_PATHFIND"))
        recusa(QStringLiteral("Parametrização"), apiNaoEncontrada, kMsgApiNaoParametrizada);
    else if (P && status != 3 && acao == QLatin1String("Cancela"))
        recusa(QStringLiteral("Validação Romaneio "), QStringLiteral("Viagem não liberada"), QStringLiteral("Atenção viagem não liberada!"));
    if (X && nulo("ID_API_RAVEX"))
        recusa(QStringLiteral("Parametrização"), apiNaoEncontrada, kMsgApiNaoParametrizada);
    if (T && nulo("ID_API_CARGA_TRAFEGUS"))
        recusa(QStringLiteral("Parametrização"), apiNaoEncontrada, kMsgApiNaoParametrizada);
    else if (T && nulo("CODIGO_PGR_PADRAO"))
        recusa(QStringLiteral("Parametrização"), QStringLiteral("Código PGR Padrão não encontrada"),
               QStringLiteral("Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. "
                              "Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento"));
    const QString ctxT = QStringLiteral("Validação Romaneio Trafegus");
    const QString ctxP = QStringLiteral("Validação Romaneio Pathfind");
    if (T && status == 1 && acao == QLatin1String("Envia"))
        recusa(ctxT, romaneio, QStringLiteral("Atenção Viagem Agendada, utilize a opção resolve!"));
    if (T && status == 3 && acao == QLatin1String("Cancela"))
        recusa(ctxT, romaneio, QStringLiteral("Atenção, Viagem Cancelada"));
    if ((P || T) && status == 0 && acao == QLatin1String("Resolve"))
        recusa(P ? ctxP : ctxT, romaneio, QStringLiteral("Atenção, viagem não enviada, utilize o botão Envia"));
    const bool enviaOuResolve = acao == QLatin1String("Envia") || acao == QLatin1String("Resolve");
    if (P && status == 3 && enviaOuResolve)
        recusa(ctxP, romaneio, QStringLiteral("Viagem Liberada"));
    if (T && status == 3 && enviaOuResolve)
        recusa(ctxT, romaneio, QStringLiteral("Atenção Viagem Cancelada"));
    if (P && status == 2 && acao == QLatin1String("Envia"))
        recusa(ctxP, romaneio, QStringLiteral("Viagem em Liberação, utilize a opção Resolve"));
    if (T && status == 2 && acao == QLatin1String("Envia"))
        recusa(ctxT, romaneio, QStringLiteral("Atenção Viagem Enviada!"));
    if (P) {
        auto semRota = Abre(kDataBase, QStringLiteral(
            "SELECT rota_monitoramento_id, sequencial_pedido FROM erp_ven.pedido\n"
            " WHERE sequencial_romaneio = :ROMANEIO AND rota_monitoramento_id IS NULL ORDER BY sequencial_pedido"),
            {{QStringLiteral("ROMANEIO"), qint64(vSequencialRomaneio)}});
        if (!semRota->IsEmpty())
            recusa(QStringLiteral("Validação Romaneio"), QStringLiteral("Pedido sem id de monitoramento"),
                   QStringLiteral("Atenção, pedido %1 não possui id de monitoramento informado ")
                       .arg(semRota->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsString()));
        if (resultado) {
            // No order has a POI: the message names the load list's first order.
            const QVariant poi = Valor(kDataBase, QStringLiteral(
                "SELECT 1 FROM erp_ven.pedido WHERE sequencial_romaneio = :ROMANEIO AND rota_monitoramento_poi IS NOT NULL LIMIT 1"),
                {{QStringLiteral("ROMANEIO"), qint64(vSequencialRomaneio)}});
            if (poi.isNull()) {
                const QString pedido = Valor(kDataBase, QStringLiteral(
                    "SELECT min(sequencial_pedido) FROM erp_ven.pedido WHERE sequencial_romaneio = :ROMANEIO"),
                    {{QStringLiteral("ROMANEIO"), qint64(vSequencialRomaneio)}}).toString();
                recusa(QStringLiteral("Validação Romaneio"), QStringLiteral("Pedido sem poi de monitoramento"),
                       QStringLiteral("Atenção, pedido %1 não possui poi de monitoramento informado ").arg(pedido));
            }
        }
    }
    return resultado;
}

// ---- configuration and authentication ------------------------------------------------------------

bool TF_IntegracaoMonitoramentoViagens::LeRecurso(qint64 AIdAPI, const QString &ARecurso)
{
    Q_ParametrosIntegracao->Close();
    Q_ParametrosIntegracao->ParamByName(QStringLiteral("ID_API"))->SetAsLargeInt(AIdAPI);
    Q_ParametrosIntegracao->ParamByName(QStringLiteral("RECURSO"))->SetAsString(ARecurso);
    Q_ParametrosIntegracao->Open();
    *m_cfg = Config();
    if (Q_ParametrosIntegracao->IsEmpty())
        return false;
    auto campo = [this](const char *c) { return Q_ParametrosIntegracao->FieldByName(QString::fromLatin1(c))->AsString(); };
    m_cfg->idApi = Q_ParametrosIntegracao->FieldByName(QStringLiteral("ID_INTEGRACAO_API"))->AsLargeInt();
    m_cfg->integracao = campo("INTEGRACAO");
    m_cfg->operador = campo("OPERADOR");
    m_cfg->usuario = campo("USUARIO");
    m_cfg->senha = campo("SENHA");
    m_cfg->token = campo("TOKEN");
    m_cfg->nomeRecurso = campo("NOME_RECURSO");
    m_cfg->recurso = campo("RECURSO");
    m_cfg->idRecurso = Q_ParametrosIntegracao->FieldByName(QStringLiteral("ID_INTEGRACAO_RECURSO"))->AsLargeInt();
    m_recursoLido = m_cfg->nomeRecurso;
    return true;
}

void TF_IntegracaoMonitoramentoViagens::ConfereRecurso(qint64 AIdAPI, const QString &ARecurso, const QString &AContexto)
{
    const bool existe = LeRecurso(AIdAPI, ARecurso);
    if (!existe || m_cfg->usuario.isEmpty() || m_cfg->senha.isEmpty()) {
        vStatusCode = 999;
        vRecurso = AContexto;
        vJsonEnvio.clear();
        vIdentificador = QStringLiteral("Autenticação Pendente");
        exibirLog(kMsgLoginNaoParametrizado, clRed);
        Abort();
    }
    if (m_cfg->nomeRecurso != ARecurso.toUpper()) {
        vStatusCode = 999;
        vRecurso = AContexto;
        vJsonEnvio.clear();
        vIdentificador = QStringLiteral("Recurso Pendente");
        exibirLog(MsgRecursoNaoParametrizado(ARecurso, AIdAPI), clRed);
        Abort();
    }
}

bool TF_IntegracaoMonitoramentoViagens::Autenticacao(qint64 AIdAPI, const QString &ARecurso)
{
    const bool existe = LeRecurso(AIdAPI, ARecurso);
    auto falhaConfig = [&](const QString &identificador, const QString &mensagem) {
        vStatusCode = 999;
        vRecurso = QStringLiteral("Authenticate");
        vJsonEnvio.clear();
        vIdentificador = identificador;
        exibirLog(mensagem, clRed);
        vErro = true;
        return false;
    };
    if (!existe || m_cfg->usuario.isEmpty() || m_cfg->senha.isEmpty())
        return falhaConfig(QStringLiteral("Autenticação Pendente"), kMsgLoginNaoParametrizado);
    if (m_cfg->nomeRecurso != ARecurso.toUpper())
        return falhaConfig(QStringLiteral("Recurso Pendente"), MsgRecursoNaoParametrizado(ARecurso, AIdAPI));

    const QString layout = Layout();
    if (layout == QLatin1String("T")) {
        m_auth = erp::net::HttpAuth::basic(m_cfg->usuario, m_cfg->senha);
        return true;
    }
    // "P" and "X": the stored token while it is valid (validity set by the last successful login).
    const QVariant valido = Valor(kDataBase, QStringLiteral(
        "SELECT trim(token) FROM erp_mat.integracao_api\n"
        " WHERE id_integracao_api = :API AND trim(token) <> '' AND validade_token >= date_trunc('second', localtimestamp)"),
        {{QStringLiteral("API"), m_cfg->idApi}});
    if (!valido.isNull()) {
        accessToken = valido.toString();
    } else {
        QByteArray corpo;
        QString envioLog;
        QByteArray tipo;
        if (layout == QLatin1String("X")) {
            QUrlQuery form;
            form.addQueryItem(QStringLiteral("password"), m_cfg->senha);
            form.addQueryItem(QStringLiteral("username"), m_cfg->usuario);
            form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("password"));
            corpo = form.query(QUrl::FullyEncoded).toUtf8();
            tipo = "application/x-www-form-urlencoded";
            envioLog = QStringLiteral("{}");
        } else {
            JsonObjeto o;
            o.texto(QStringLiteral("operationCode"), m_cfg->operador).texto(QStringLiteral("userCode"), m_cfg->usuario);
            envioLog = QString::fromUtf8(JsonObjeto(o).texto(QStringLiteral("uuid"), QString()).json());
            corpo = o.texto(QStringLiteral("uuid"), m_cfg->senha).json();
            tipo = "application/json";
        }
        Resposta r, falha;
        try {
            erp::net::HttpRequest req;
            req.method = "POST";
            req.url = QUrl(m_cfg->recurso);
            req.headers = {{"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"},
                           {"Accept-Charset", "UTF-8, *;q=0.8"},
                           {"Content-Type", tipo}};
            req.body = corpo;
            req.timeoutMs = TempoLimiteRest;
            req.allowPlainHttp = erp::net::PermiteHttpSemTls();
            const erp::net::HttpResponse resp = erp::net::HttpClient().send(req);
            r.status = resp.status;
            r.texto = QString::fromUtf8(resp.body);
            if (!resp.answered() || resp.status >= 500)
                throw Exception(resp.answered() ? r.texto : resp.errorText);
            const QJsonDocument doc = QJsonDocument::fromJson(resp.body);
            const QString membro = layout == QLatin1String("X") ? QStringLiteral("access_token") : QStringLiteral("token");
            const QJsonValue token = doc.isObject() ? doc.object().value(membro) : QJsonValue();
            if (!token.isString() || token.toString().isEmpty())
                throw Exception(r.texto);
            accessToken = token.toString();
            Executa(kDataBase, QStringLiteral(
                "UPDATE erp_mat.integracao_api SET token = :TOKEN,\n"
                "       validade_token = date_trunc('second', localtimestamp) + interval '120 minutes'\n"
                " WHERE id_integracao_api = :API"),
                {{QStringLiteral("TOKEN"), accessToken}, {QStringLiteral("API"), m_cfg->idApi}});
            RegistraLogIntegracao(ARecurso, 0, QStringLiteral("Atualização Token"), r.texto, envioLog, Romaneio(),
                                  r.status, AIdAPI);
        } catch (const Exception &e) {
            vStatusCode = r.status;
            vRecurso = QStringLiteral("Authenticate");
            vJsonEnvio = envioLog;
            vIdentificador = QStringLiteral("Validação Token Pendente");
            exibirLog(QStringLiteral("Erro ao executar ") + (r.texto.isEmpty() ? e.Message() : r.texto), clRed);
            vErro = true;
            RegistraLogIntegracao(ARecurso, 0, QStringLiteral("Atualização Token Falha"), r.texto, envioLog, Romaneio(),
                                  999, AIdAPI);
            return false;
        }
    }
    m_auth = erp::net::HttpAuth::bearer(accessToken);
    return true;
}

// ---- one call ------------------------------------------------------------------------------------

TF_IntegracaoMonitoramentoViagens::Resposta
TF_IntegracaoMonitoramentoViagens::Chama(const QByteArray &metodo, const QString &endereco, const QByteArray &corpo,
                                         Resposta &falha)
{
    erp::net::HttpRequest req;
    req.method = metodo;
    req.url = QUrl(endereco);
    req.headers = {{"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"},
                   {"Accept-Charset", "UTF-8, *;q=0.8"}};
    if (Layout() == QLatin1String("T"))
        req.headers.append(qMakePair(QByteArray("X-App-Trafegus"), monitoramento::AplicacaoTrafegus().toUtf8()));
    if (!corpo.isNull())
        req.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    req.body = corpo;
    req.auth = m_auth;
    req.timeoutMs = TempoLimiteRest;
    req.allowPlainHttp = erp::net::PermiteHttpSemTls();
    const erp::net::HttpResponse resp = erp::net::HttpClient().send(req);
    Resposta r{resp.status, QString::fromUtf8(resp.body)};
    falha = r;
    // No answer at all (the connection refused, the time out): the failure's text is its cause,
    // which the clerk's line and the log then carry.
    if (!resp.answered()) {
        falha.texto = resp.errorText;
        throw Exception(resp.errorText);
    }
    // A server failure is an error of the call; its status and answer stay for the log.
    if (resp.status >= 500)
        throw Exception(r.texto);
    return r;
}

QString TF_IntegracaoMonitoramentoViagens::EnderecoComValor(const QString &valor) const
{
    return m_cfg->recurso + QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

// The resource with the load list's trip; a load list the screen does not find, or whose trip
// has no code at the provider, has no address: the call is never sent.
QString TF_IntegracaoMonitoramentoViagens::EnderecoComViagem() const
{
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty())
        throw Exception(QStringLiteral("o romaneio %1 não foi encontrado ou não tem pedidos; nada foi enviado").arg(Romaneio()));
    const QString viagem = Q_Romaneio->FieldByName(QStringLiteral("ID_VIAGEM_TRAFEGUS"))->AsString().trimmed();
    if (viagem.isEmpty() || viagem == QLatin1String("0"))  // the load list's query reads a missing code as 0
        throw Exception(QStringLiteral("o romaneio %1 não tem o código da viagem no monitoramento; nada foi enviado")
                            .arg(Romaneio()));
    QString e = m_cfg->recurso;
    return e.replace(QStringLiteral(":id_viagem"), QString::fromLatin1(QUrl::toPercentEncoding(viagem)));
}

int TF_IntegracaoMonitoramentoViagens::StatusFalha(int lido)
{
    // A failed step is never logged as concluded, whatever status its answer carried.
    return lido >= 200 && lido <= 299 ? 999 : lido;
}

void TF_IntegracaoMonitoramentoViagens::Falha(int status, const QString &recurso, const QString &envio,
                                              const QString &identificador, const QString &linha)
{
    vStatusCode = StatusFalha(status);
    vRecurso = recurso;
    vJsonEnvio = envio;
    vIdentificador = identificador;
    exibirLog(linha, clRed);
    Abort();
}

// ---- JSON, logs ----------------------------------------------------------------------------------

QString TF_IntegracaoMonitoramentoViagens::getCamposJsonString(const QString &json, const QString &value)
{
    try {
        NoJson raiz;
        if (!LeitorJson(json).le(raiz) || raiz.tipo != NoJson::Tipo::Objeto)
            return QString();
        bool achou = false;
        return BuscaCampoJson(raiz, value, achou);
    } catch (const Exception &) {
        return QString();
    }
}

void TF_IntegracaoMonitoramentoViagens::RegistraLogIntegracao(const QString &ARecurso, int ATipo,
                                                              const QString &ADescricao, const QString &ARetorno,
                                                              const QString &AEnvio, const QString &AChave,
                                                              int AStatus, qint64 AIdApi)
{
    const QVariant recurso = Valor(kDataBase, QStringLiteral(
        "SELECT id_integracao_recurso FROM erp_mat.integracao_recurso\n"
        " WHERE id_integracao_api = :API AND upper(nome_recurso) = upper(:RECURSO)\n"
        " ORDER BY id_integracao_recurso LIMIT 1"),
        {{QStringLiteral("API"), AIdApi}, {QStringLiteral("RECURSO"), ARecurso}});
    if (recurso.isNull() || ARecurso.isEmpty())
        return;
    SituacaoIntegracao s = SituacaoPorStatus(AStatus);
    if (AStatus == 999)
        s.situacao = QStringLiteral("Integração Pendente (Falha)");
    else if (s.situacao.startsWith(QLatin1String("Conexão Recusada")))
        s.situacao = QStringLiteral("ERRO DESCONHECIDO");
    const QString identificador = ADescricao.isEmpty() ? PalavraTipo(ATipo) : ADescricao + QLatin1Char(' ') + PalavraTipo(ATipo);
    const qint64 id = Valor(kDataBase, QStringLiteral("SELECT nextval('erp_mat.sq_integracao_log')")).toLongLong();

    // Through the autonomous session: the row survives a rollback of the caller's work.
    TDatabase *autonoma = TDatabase::DatabaseByName(kDataBase)->Autonomous();
    const QString banco = autonoma->DatabaseName();
    TTransactionScope transacao(autonoma);
    Executa(banco, QStringLiteral(
        "INSERT INTO erp_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log, identificador,\n"
        "  chave, situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao)\n"
        "VALUES (:ID, :RECURSO, date_trunc('second', localtimestamp), :IDENTIFICADOR, :CHAVE, :SITUACAO, :ENVIO,\n"
        "  :RETORNO, :MENSAGEM, :RESOLVE)"),
        {{QStringLiteral("ID"), id}, {QStringLiteral("RECURSO"), recurso},
         {QStringLiteral("IDENTIFICADOR"), identificador}, {QStringLiteral("CHAVE"), AChave},
         {QStringLiteral("SITUACAO"), s.situacao}, {QStringLiteral("ENVIO"), AEnvio},
         {QStringLiteral("RETORNO"), ARetorno}, {QStringLiteral("MENSAGEM"), ARetorno.left(2000)},
         {QStringLiteral("RESOLVE"), s.resolve}});
    Executa(banco, QStringLiteral(
        "UPDATE erp_mat.integracao_recurso SET ponteiro_integracao = to_char(localtimestamp, 'DD/MM/YYYY HH24:MI:SS')\n"
        " WHERE id_integracao_recurso = :RECURSO"),
        {{QStringLiteral("RECURSO"), recurso}});
    transacao.Commit();
}

void TF_IntegracaoMonitoramentoViagens::exibirLog(const QString &texto, TColor cor)
{
    if (cor == clRed)
        vUltimaFalha = texto;
    if (LogExterno) {
        LogExterno(texto, cor);
        return;
    }
    AcrescentaLinhaLog(memoRetorno, texto + QLatin1Char('\n'), cor);
    Application->ProcessMessages();
}

// ---- operations ----------------------------------------------------------------------------------

QString TF_IntegracaoMonitoramentoViagens::OperacaoEnvia(qint64 AIdAPI, const QString &AIntegracao)
{
    vViagemFaturada = false;
    vErro = false;
    if (!ValidaParametrizacao(AIdAPI, AIntegracao) || !Autenticacao(AIdAPI, QStringLiteral("Authenticate")))
        return QString();
    auto passo = [this](bool ok) { return ok && !vErro; };
    if (AIntegracao == QLatin1String("T")) {
        if (!passo(BuscarVeiculoTrafegus(AIdAPI, QStringLiteral("BuscarVeiculo"))))
            return QString();
        if (!passo(BuscarMotorista(AIdAPI, QStringLiteral("BuscarMotorista"))))
            return QString();
        if (Q_BuscaAjudanteRomaneio->FieldByName(QStringLiteral("POSSUI_ENTREGADOR"))->AsInteger() == 1
            && !passo(BuscarAjudante(AIdAPI, QStringLiteral("BuscarAjudante"))))
            return QString();
        if (!passo(BuscarTransportador(AIdAPI, QStringLiteral("BuscarTransportador"))))
            return QString();
        if (!passo(InserirViagem(AIdAPI, QStringLiteral("InserirViagem"))))
            return QString();
        AtualizarViagem(AIdAPI, QStringLiteral("AtualizarViagem"));
    } else if (AIntegracao == QLatin1String("P")) {
        exibirLog(QStringLiteral("Integração Monitoramento de Viagens.."), clBlack);
        if (passo(ConfirmarCarregamento(AIdAPI, QStringLiteral("confirmarCarregamento"))))
            LiberarViagem(AIdAPI, QStringLiteral("consultarliberacaoViagem"));
    } else if (AIntegracao == QLatin1String("X")) {
        EnviaRavex(AIdAPI);
    }
    return QString();
}

QString TF_IntegracaoMonitoramentoViagens::OperacaoResolve(qint64 AIdAPI, const QString &AIntegracao)
{
    if (!ValidaParametrizacao(AIdAPI, AIntegracao))
        return QString();
    const int status = StatusRomaneio();
    if (!Autenticacao(AIdAPI, QStringLiteral("Authenticate")))
        return QString();
    if (AIntegracao == QLatin1String("P")) {
        if (status == 1)
            LiberarViagem(AIdAPI, QStringLiteral("liberarViagem"));
        else if (status == 2)
            ConsultarLiberacaoViagem(AIdAPI, QStringLiteral("consultaliberacaoViagem"));
    } else if (AIntegracao == QLatin1String("T")) {
        if (status == 1)
            AtualizarViagem(AIdAPI, QStringLiteral("AtualizarViagem"));
    }
    return QString();
}

QString TF_IntegracaoMonitoramentoViagens::OperacaoCancela(qint64 AIdAPI, const QString &AIntegracao)
{
    if (!ValidaParametrizacao(AIdAPI, AIntegracao))
        return QString();
    const int status = StatusRomaneio();
    if (!Autenticacao(AIdAPI, QStringLiteral("Authenticate")))
        return QString();
    if (AIntegracao == QLatin1String("P")) {
        ReverterLiberacaoViagem(AIdAPI, QStringLiteral("reverterliberacaoViagem"));
    } else if (AIntegracao == QLatin1String("T")) {
        if (status == 1 || status == 2)
            CancelarViagem(AIdAPI, QStringLiteral("cancelarViagem"));
    } else if (AIntegracao == QLatin1String("X")) {
        cancelarViagemFaturada(AIdAPI, QStringLiteral("cancelarViagemFaturada"));
    }
    return QString();
}

// ---- entry points --------------------------------------------------------------------------------

namespace monitoramento {

QString AplicacaoTrafegus()
{
    const QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    return settings.value(QStringLiteral("Monitoramento/AplicacaoTrafegus")).toString().trimmed();
}

void DefineAplicacaoTrafegus(const QString &codigo)
{
    QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    settings.setValue(QStringLiteral("Monitoramento/AplicacaoTrafegus"), codigo);
}

void AbreMonitoramentoViagens(QObject *owner, qint64 empresa, qint64 romaneio, const QString &layout)
{
    F_IntegracaoMonitoramentoViagens = CreateForm<TF_IntegracaoMonitoramentoViagens>(owner);
    TF_IntegracaoMonitoramentoViagens *f = F_IntegracaoMonitoramentoViagens;
    struct Libera {
        TF_IntegracaoMonitoramentoViagens *f;
        ~Libera() { f->Free(); }
    } libera{f};
    f->vCodigoEmpresa = empresa;
    f->vSequencialRomaneio = double(romaneio);
    if (layout == QLatin1String("X")) {
        // Ravex from the desk: no "Resolve"; "Cancela" takes its place.
        f->vForm = QStringLiteral("Faturamento");
        f->btnCorrige->setVisible(false);
    }
    f->ShowModal();
}

bool EnviaViagemSemTela(QObject *owner, qint64 empresa, qint64 romaneio,
                        const std::function<void(const QString &, TColor)> &log, QString &texto)
{
    auto *f = CreateForm<TF_IntegracaoMonitoramentoViagens>(owner);
    struct Libera {
        TF_IntegracaoMonitoramentoViagens *f;
        ~Libera() { f->Free(); }
    } libera{f};
    f->vCodigoEmpresa = empresa;
    f->vSequencialRomaneio = double(romaneio);
    f->LogExterno = log;
    f->FormShow(nullptr);
    f->btn_EnviaClick(nullptr);
    texto = f->memoRetorno->toPlainText();
    // An inserted trip whose next step failed is not a finished send.
    return f->vViagemFaturada && !f->vOperacaoFalhou;
}

}  // namespace monitoramento
