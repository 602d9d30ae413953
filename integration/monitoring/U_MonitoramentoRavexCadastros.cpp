// Ravex registrations: what an invoiced trip refers to must exist at Ravex first. "Envia Carga"
// registers a vehicle's fleet type, looks its owner up as carrier and registers the vehicle;
// "Envia Pedidos" registers an order's client type (reference group), the state and city of its
// delivery address, the client (reference point), the products, the order and its items, and
// then marks the order as integrated. Each Ravex id is stored on the object's own row as soon as
// Ravex answers it, so a repeated run sends only what is missing.
#include "U_IntegracaoMonitoramentoViagens.h"

#include "Exceptions.h"
#include "IntegracaoComum.h"
#include "TField.h"
#include "TQuery.h"

#include <QUrl>

#include <optional>

using namespace integracao;

namespace {

QString Txt(TQuery *q, const char *campo) { return q->FieldByName(QString::fromLatin1(campo))->AsString(); }
QString Ponto(TQuery *q, const char *campo) { return Txt(q, campo).replace(QLatin1Char(','), QLatin1Char('.')); }
bool Nulo(TQuery *q, const char *campo) { return q->IsEmpty() || q->FieldByName(QString::fromLatin1(campo))->IsNull(); }
QString Cod(const QString &t) { return QString::fromLatin1(QUrl::toPercentEncoding(t)); }

// Dates as Ravex reads them: ISO 8601 in UTC with milliseconds.
QString DataUtc(const char *coluna)
{
    return QStringLiteral("to_char((%1 AT TIME ZONE current_setting('TimeZone')) AT TIME ZONE 'UTC', "
                          "'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')").arg(QString::fromLatin1(coluna));
}

// The order with its client (the remittance client when set), client type and delivery place.
QString SqlPedido()
{
    return QStringLiteral(
        "SELECT p.sequencial_pedido, ") + DataUtc("p.data_entrega") + QStringLiteral(" AS data_entrega,\n"
        "       ") + DataUtc("p.data_emissao") + QStringLiteral(" AS data_emissao,\n"
        "       erp_ven.valor_pedido(p.sequencial_pedido) AS valor, p.observacao,\n"
        "       c.codigo_cliente, c.cgc, c.inscricao_estadual, c.razao_social, c.email AS e_mail, c.email AS contato,\n"
        "       substr(erp.so_numero(erp_ven.pkg_entidade__telefone_entidade(c.id_entidade)), 1, 20) AS telefone,\n"
        "       CASE WHEN le.sequencial_local_entrega IS NOT NULL\n"
        "            THEN le.endereco || CASE WHEN le.numero IS NOT NULL THEN ', ' || le.numero ELSE '' END\n"
        "            ELSE c.endereco || CASE WHEN c.numero IS NOT NULL THEN ', ' || c.numero ELSE '' END END AS endereco,\n"
        "       coalesce(CASE WHEN le.sequencial_local_entrega IS NOT NULL THEN le.bairro ELSE c.bairro END, ' ') AS bairro,\n"
        "       substr(erp.so_numero(CASE WHEN le.sequencial_local_entrega IS NOT NULL THEN le.cep ELSE c.cep END), 1, 10) AS cep,\n"
        "       coalesce(CASE WHEN le.sequencial_local_entrega IS NOT NULL THEN le.longitude ELSE c.longitude END, '0') AS longitude,\n"
        "       coalesce(CASE WHEN le.sequencial_local_entrega IS NOT NULL THEN le.latitude ELSE c.latitude END, '0') AS latitude,\n"
        "       CASE WHEN le.sequencial_local_entrega IS NOT NULL THEN le.uf ELSE c.uf END AS uf,\n"
        "       CASE WHEN le.sequencial_local_entrega IS NOT NULL THEN le.cidade ELSE c.cidade END AS cidade,\n"
        "       CASE WHEN le.sequencial_local_entrega IS NOT NULL THEN le.id_cidade_ravex ELSE c.id_cidade_ravex END AS id_cidade_ravex,\n"
        "       CASE WHEN le.sequencial_local_entrega IS NOT NULL THEN le.id_uf_ravex ELSE c.id_uf_ravex END AS id_uf_ravex,\n"
        "       CASE WHEN le.uf IS NOT NULL THEN 'localEntrega' ELSE 'cliente' END AS identificauf,\n"
        "       le.sequencial_local_entrega, tc.id_integracao_ravex AS grupoReferenciaId,\n"
        "       c.id_integracao_ravex AS pontoReferenciaId, p.id_integracao_ravex AS ped_integracao_ravex\n"
        "  FROM erp_ven.pedido p\n"
        "  JOIN erp_fin.cliente c ON c.codigo_cliente = coalesce(p.codigo_cliente_remessa, p.codigo_cliente)\n"
        "  LEFT JOIN erp_fin.tipo_cliente tc ON tc.sequencial_tipo_cliente = c.sequencial_tipo_cliente\n"
        "  LEFT JOIN erp_fin.local_entrega le ON le.sequencial_local_entrega = p.sequencial_local_entrega\n"
        " WHERE p.codigo_empresa = :CODIGO_EMPRESA AND p.sequencial_pedido = :SEQUENCIAL_PEDIDO");
}

const QString kValidaClienteRavex = QStringLiteral(
    "SELECT c.codigo_cliente, c.sequencial_tipo_cliente, c.id_integracao_ravex AS cliente_integracao_ravex,\n"
    "       tc.id_integracao_ravex AS tipo_cliente_integracao_ravex\n"
    "  FROM erp_fin.cliente c\n"
    "  LEFT JOIN erp_fin.tipo_cliente tc ON tc.sequencial_tipo_cliente = c.sequencial_tipo_cliente\n"
    " WHERE c.codigo_cliente = :CODIGO_CLIENTE");

const QString kItemPedido = QStringLiteral(
    "SELECT i.quantidade, i.valor_unitario, i.sequencial_item_pedido, i.id_integracao_ravex AS item_integracao_ravex,\n"
    "       p.id_integracao_ravex AS ped_integracao_ravex, pr.id_integracao_ravex AS prod_integracao_ravex,\n"
    "       pr.codigo_produto, pr.sequencial_produto, pr.nome AS descricao, pr.unidade_medida_indea,\n"
    "       pr.peso_bruto, pr.peso_liquido, i.valor_unitario_tabela AS preco_venda,\n"
    "       count(*) OVER () AS total_registro\n"
    "  FROM erp_ven.item_pedido i\n"
    "  JOIN erp_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido\n"
    "  JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto\n"
    " WHERE p.codigo_empresa = :CODIGO_EMPRESA AND i.sequencial_pedido = :SEQUENCIAL_PEDIDO\n"
    " ORDER BY i.sequencial_item_pedido");

// The order's gross weight: every item's weight (shipped weight of a shipped item, a unit item
// by its average stock weight, else its quantity), with two decimals and a point.
const QString kPeso = QStringLiteral(
    "SELECT to_char(coalesce(sum(CASE WHEN i.expedido = 1 AND coalesce(i.modo_embarque, ' ') <> 'b'\n"
    "                                 THEN coalesce(nullif(i.quantidade_peso, 0), i.quantidade)\n"
    "                                 WHEN i.tipo_unidade_medida = 'u'\n"
    "                                 THEN i.quantidade * coalesce(i.peso_medio_estoque, pr.peso_liquido)\n"
    "                                 ELSE i.quantidade END), 0), 'FM9999999999990.00') AS peso_bruto\n"
    "  FROM erp_ven.item_pedido i\n"
    "  JOIN erp_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido\n"
    "  LEFT JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto\n"
    " WHERE p.codigo_empresa = :CODIGO_EMPRESA AND i.sequencial_pedido = :SEQUENCIAL_PEDIDO");

// The vehicle with its fleet type and owner.
const QString kTipoVeiculo = QStringLiteral(
    "SELECT pr.cnpj_cpf, pr.id_integracao_ravex AS transportadorid, tf.id_integracao_ravex AS tipoveiculoid,\n"
    "       tf.id_integracao_ravex, e.numero_patrimonio AS frota, e.numero_placa, tf.capacidade_m3 AS peso,\n"
    "       tf.capacidade_kg AS cubagem,\n"
    "       (SELECT max(x.tara_kg) FROM erp_fro.equipamento x WHERE x.codigo_tipo = e.codigo_tipo) AS tara,\n"
    "       tf.codigo_tipo, pr.nome, pr.codigo_proprietario\n"
    "  FROM erp_fro.equipamento e\n"
    "  JOIN erp_fro.tipo_frota tf ON tf.codigo_tipo = e.codigo_tipo\n"
    "  JOIN erp_fro.proprietario pr ON pr.codigo_proprietario = e.codigo_proprietario\n"
    " WHERE e.codigo_equipamento = :CODIGO_EQUIPAMENTO");

const QString kVeiculo = QStringLiteral(
    "SELECT pr.id_integracao_ravex AS transportadorid, tf.id_integracao_ravex AS tipoveiculoid,\n"
    "       e.numero_patrimonio AS frota, e.numero_placa AS placa, tf.capacidade_m3 AS peso, tf.capacidade_kg AS cubagem,\n"
    "       e.tara_kg AS tara, CASE WHEN e.tipo_rodado IN ('02', '05') THEN 2 ELSE 3 END AS tipo_rodado,\n"
    "       pr.id_integracao_ravex, pr.codigo_proprietario, pr.cnpj_cpf, e.codigo_equipamento,\n"
    "       e.id_integracao_ravex AS equipamentoid\n"
    "  FROM erp_fro.equipamento e\n"
    "  JOIN erp_fro.tipo_frota tf ON tf.codigo_tipo = e.codigo_tipo\n"
    "  JOIN erp_fro.proprietario pr ON pr.codigo_proprietario = e.codigo_proprietario\n"
    " WHERE e.codigo_equipamento = :CODIGO_EQUIPAMENTO");

}  // namespace

// ---- frame -------------------------------------------------------------------------------------------

bool TF_IntegracaoMonitoramentoViagens::ChamaCadastro(const QByteArray &metodo, const QString &endereco,
                                                      const QByteArray &corpo, const QString &membroId, Resposta &lida,
                                                      QString &id)
{
    const Resposta r = ChamaRavex(metodo, endereco, corpo, lida, id);
    const bool aceito = r.status == 200 && getCamposJsonString(r.texto, QStringLiteral("success")) == QLatin1String("true");
    if (membroId != QLatin1String("data"))
        id = aceito ? getCamposJsonString(r.texto, membroId) : QString();
    // An accepted answer without the id is no registration: nothing could be stored.
    return aceito && !id.isEmpty();
}

void TF_IntegracaoMonitoramentoViagens::GravaIdRavex(const QString &tabela, const QString &chave, const QVariant &valorChave,
                                                     const QString &coluna, const QString &id)
{
    // Table and column names are this unit's own, never outside input.
    Executa(kDataBase, QStringLiteral("UPDATE %1 SET %2 = :ID WHERE %3 = :CHAVE").arg(tabela, coluna, chave),
            {{QStringLiteral("ID"), id}, {QStringLiteral("CHAVE"), valorChave}});
}

// What tells one registration step from another: its call, the row its id goes to, its lines
// and log row, and what a refusal means. The step's start line and resource check stay with it.
struct TF_IntegracaoMonitoramentoViagens::Cadastro {
    QString contexto{};                       // resource context of a failure
    QByteArray metodo = "POST";
    QString endereco{};
    QByteArray corpo = "{}";
    QString membroId = QStringLiteral("data");  // the answer's member holding the id
    QString tabela{}, chave{};                // the row the id is stored on
    QVariant valorChave{};
    QString coluna = QStringLiteral("id_integracao_ravex");
    QString sucesso{};                        // green line once stored (none when empty)
    std::optional<QString> descricao{};       // the log row's description (the id when unset)
    std::optional<QString> registro{};        // the log row's key (the id when unset)
    std::function<bool(const Resposta &)> recusado{};  // an answer without id; unset: a failure
    QString pendente{};                       // identifier of a failure
    QString aviso{};                          // red line of a failure, before the answer's text
    QString fimAviso = QStringLiteral(", verifique no console de integração");
    bool aborta = true;                       // a failure aborts; else it is logged and marks the run
};

bool TF_IntegracaoMonitoramentoViagens::CadastraRavex(const Cadastro &c, qint64 AIdAPI, const QString &ARecurso)
{
    const QString envio = QString::fromUtf8(c.corpo);
    Resposta lida;
    QString id;
    try {
        if (ChamaCadastro(c.metodo, c.endereco, c.corpo, c.membroId, lida, id)) {
            vStatusCode = lida.status;
            GravaIdRavex(c.tabela, c.chave, c.valorChave, c.coluna, id);
            if (!c.sucesso.isEmpty())
                exibirLog(c.sucesso, clGreen);
            RegistraLogIntegracao(ARecurso, 0, c.descricao.value_or(id), lida.texto, envio, c.registro.value_or(id),
                                  lida.status, AIdAPI);
            return true;
        }
        if (c.recusado)
            return c.recusado(lida);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &) {
    }
    const QString linha = c.aviso + lida.texto + c.fimAviso;
    if (c.aborta)
        Falha(lida.status, c.contexto, envio, c.pendente, linha);
    else
        FalhaRavex(lida, c.contexto, envio, c.pendente, linha, true);
    return false;
}

void TF_IntegracaoMonitoramentoViagens::AbrePedidoRavex()
{
    vSequencialPedido = double(vPedidoCadastro);
    m_pedido = Abre(kDataBase, SqlPedido(), {{QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa},
                                             {QStringLiteral("SEQUENCIAL_PEDIDO"), vPedidoCadastro}});
    if (m_pedido->IsEmpty()) {
        vStatusCode = 999;
        vRecurso = QStringLiteral("enviarPedido");
        vJsonEnvio.clear();
        vIdentificador = QStringLiteral("Envio de Pedido Pendente");
        exibirLog(QStringLiteral("Atenção, pedido %1 não encontrado na empresa %2.").arg(vPedidoCadastro).arg(vCodigoEmpresa),
                  clRed);
        Abort();
    }
    m_clienteRavex = Abre(kDataBase, kValidaClienteRavex,
                          {{QStringLiteral("CODIGO_CLIENTE"), m_pedido->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt()}});
    vCodigoCliente = m_clienteRavex->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat();
    vSequencialTipoCliente = m_clienteRavex->FieldByName(QStringLiteral("SEQUENCIAL_TIPO_CLIENTE"))->AsFloat();
}

void TF_IntegracaoMonitoramentoViagens::AbreItensPedidoRavex()
{
    m_itensPedido = Abre(kDataBase, kItemPedido, {{QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa},
                                                  {QStringLiteral("SEQUENCIAL_PEDIDO"), vPedidoCadastro}});
}

// ---- operations --------------------------------------------------------------------------------------

QString TF_IntegracaoMonitoramentoViagens::OperacaoEnviaCarga(qint64 AIdAPI, const QString &AIntegracao)
{
    vErro = false;
    if (!ValidaParametrizacao(AIdAPI, AIntegracao) || !Autenticacao(AIdAPI, QStringLiteral("Authenticate")))
        return QString();
    const QVariantMap chave{{QStringLiteral("CODIGO_EQUIPAMENTO"), vCodigoVeiculo}};
    m_tipoVeiculo = Abre(kDataBase, kTipoVeiculo, chave);
    if (m_tipoVeiculo->IsEmpty()) {
        // Nothing to register from: say so rather than post empty values.
        vStatusCode = 999;
        vRecurso = QStringLiteral("enviarTipoVeiculo");
        vJsonEnvio.clear();
        vIdentificador = QStringLiteral("Envio de Tipo Veículo Pendente");
        exibirLog(QStringLiteral("Atenção, veículo %1 não encontrado ou sem tipo de frota e proprietário cadastrados.")
                      .arg(vCodigoVeiculo),
                  clRed);
        Abort();
    }
    if (Nulo(m_tipoVeiculo.get(), "ID_INTEGRACAO_RAVEX") && !enviarTipoVeiculo(AIdAPI, QStringLiteral("enviarTipoVeiculo")))
        return QString();
    m_veiculo = Abre(kDataBase, kVeiculo, chave);
    vExisteTransportadora = false;
    if (!Nulo(m_tipoVeiculo.get(), "CNPJ_CPF")) {
        if (!localizarTransportadora(AIdAPI, QStringLiteral("localizarTransportadora")))
            return QString();
        if (!vExisteTransportadora)
            exibirLog(QStringLiteral("Transportadora não localizada"), clHighlight);
    }
    if (!vExisteTransportadora && Nulo(m_veiculo.get(), "EQUIPAMENTOID"))
        enviarVeiculoRavex(AIdAPI, QStringLiteral("enviarVeiculo"));
    return QString();
}

QString TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido(qint64 AIdAPI, const QString &AIntegracao)
{
    vErro = false;
    if (!ValidaParametrizacao(AIdAPI, AIntegracao) || !Autenticacao(AIdAPI, QStringLiteral("Authenticate")))
        return QString();
    if (AIntegracao != QLatin1String("X"))
        return QString();
    AbrePedidoRavex();
    if (Nulo(m_clienteRavex.get(), "TIPO_CLIENTE_INTEGRACAO_RAVEX")
        && !enviarGrupoReferencia(AIdAPI, QStringLiteral("enviarGrupoReferencia")))
        return QString();
    AbrePedidoRavex();
    if (Nulo(m_clienteRavex.get(), "CLIENTE_INTEGRACAO_RAVEX")) {
        if (!Nulo(m_pedido.get(), "ID_CIDADE_RAVEX")) {
            exibirLog(QStringLiteral("Cidade e Estado já parametrizados..."), clBlack);
        } else {
            if (Nulo(m_pedido.get(), "ID_UF_RAVEX")) {
                if (!ObterEstado(AIdAPI, QStringLiteral("obterEstado")))
                    return QString();
                // The city is looked up under the state just found.
                AbrePedidoRavex();
            }
            if (!ObterCidade(AIdAPI, QStringLiteral("obterCidade")))
                return QString();
        }
        AbrePedidoRavex();
        if (!enviarPontoReferencia(AIdAPI, QStringLiteral("enviarPontoReferencia")))
            return QString();
    }
    // Products: each one once, even when several items carry it.
    m_produtosEnviados.clear();
    AbreItensPedidoRavex();
    for (; !m_itensPedido->Eof(); m_itensPedido->Next()) {
        vSequencialProduto = m_itensPedido->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat();
        const QString produto = Txt(m_itensPedido.get(), "SEQUENCIAL_PRODUTO");
        if (!Nulo(m_itensPedido.get(), "PROD_INTEGRACAO_RAVEX") || m_produtosEnviados.contains(produto))
            continue;
        if (!enviarProdutos(AIdAPI, QStringLiteral("enviarProdutos")))
            return QString();
        m_produtosEnviados << produto;
    }
    AbrePedidoRavex();
    if (Nulo(m_pedido.get(), "PED_INTEGRACAO_RAVEX") && !enviarPedido(AIdAPI, QStringLiteral("enviarPedido")))
        return QString();
    AbreItensPedidoRavex();
    const int total = m_itensPedido->IsEmpty() ? 0 : m_itensPedido->FieldByName(QStringLiteral("TOTAL_REGISTRO"))->AsInteger();
    int contados = 0;
    for (; !m_itensPedido->Eof(); m_itensPedido->Next()) {
        ++contados;
        vSequencialItemPedido = m_itensPedido->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsFloat();
        if (Nulo(m_itensPedido.get(), "ITEM_INTEGRACAO_RAVEX") && !enviarItensPedido(AIdAPI, QStringLiteral("enviarItensPedido")))
            return QString();
    }
    if (contados != total)
        return QString();
    auto integracao = Abre(kDataBase, QStringLiteral(
        "SELECT id_pedido_integracao, situacao_integracao FROM erp_ven.pedido_integracao\n"
        " WHERE sequencial_pedido = :PEDIDO ORDER BY id_pedido_integracao NULLS LAST"),
        {{QStringLiteral("PEDIDO"), vPedidoCadastro}});
    if (integracao->IsEmpty()) {
        Executa(kDataBase, QStringLiteral(
            "INSERT INTO erp_ven.pedido_integracao (id_pedido_integracao, sequencial_pedido, situacao_pedido,\n"
            "  situacao_integracao, nome_arquivo)\n"
            "VALUES (nextval('erp_ven.sq_pedido_integracao'), :PEDIDO, 'F', 'E', 'API')"),
            {{QStringLiteral("PEDIDO"), vPedidoCadastro}});
    } else if (Txt(integracao.get(), "SITUACAO_INTEGRACAO") != QLatin1String("E")) {
        // Rows written elsewhere may lack their own key: the order's row without one is the first then.
        const QVariant id = integracao->FieldByName(QStringLiteral("ID_PEDIDO_INTEGRACAO"))->AsVariant();
        if (id.isNull())
            Executa(kDataBase, QStringLiteral(
                "UPDATE erp_ven.pedido_integracao SET situacao_integracao = 'E'\n"
                " WHERE sequencial_pedido = :PEDIDO AND id_pedido_integracao IS NULL"),
                {{QStringLiteral("PEDIDO"), vPedidoCadastro}});
        else
            Executa(kDataBase, QStringLiteral(
                "UPDATE erp_ven.pedido_integracao SET situacao_integracao = 'E' WHERE id_pedido_integracao = :ID"),
                {{QStringLiteral("ID"), id.toLongLong()}});
    }
    exibirLog(QStringLiteral("Pedido integrado com sucesso..."), clGreen);
    return QString();
}

// ---- "Envia Carga" -----------------------------------------------------------------------------------

bool TF_IntegracaoMonitoramentoViagens::enviarTipoVeiculo(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Enviando Tipo Veículo..."), clBlack);
    ConfereRecursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarTipoVeiculo"), true);
    TQuery *q = m_tipoVeiculo.get();
    JsonObjeto o;
    o.texto(QStringLiteral("nome"), Txt(q, "NOME"))
        .texto(QStringLiteral("peso"), Txt(q, "PESO"))
        .texto(QStringLiteral("cubagem"), Txt(q, "CUBAGEM"))
        .texto(QStringLiteral("tara"), Txt(q, "TARA"))
        .texto(QStringLiteral("descricao"), QString())
        .logico(QStringLiteral("ehCavalo"), false);
    return CadastraRavex({.contexto = QStringLiteral("enviarTipoVeiculo"),
                          .endereco = m_cfg->recurso,
                          .corpo = o.json(),
                          .tabela = QStringLiteral("erp_fro.tipo_frota"),
                          .chave = QStringLiteral("codigo_tipo"),
                          .valorChave = Txt(q, "CODIGO_TIPO").toLongLong(),
                          .sucesso = QStringLiteral("Tipo Veículo enviado com sucesso..."),
                          .descricao = QStringLiteral("Envio de Tipo Veículo Concluído"),
                          .registro = Txt(q, "CODIGO_TIPO"),
                          .pendente = QStringLiteral("Envio de Tipo Veículo Pendente"),
                          .aviso = QStringLiteral("Atenção! Falha no Envio do Tipo Veículo - ")},
                         AIdAPI, ARecurso);
}

bool TF_IntegracaoMonitoramentoViagens::localizarTransportadora(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Localizando Transportadora..."), clBlack);
    ConfereRecursoRavex(AIdAPI, ARecurso, QStringLiteral("localizarTransportadora"), true);
    bool achada = true;
    const bool ok = CadastraRavex(
        {.contexto = QStringLiteral("localizarTransportadora"),
         .metodo = "GET",
         .endereco = m_cfg->recurso + Cod(Txt(m_tipoVeiculo.get(), "CNPJ_CPF")),
         .membroId = QStringLiteral("id"),
         .tabela = QStringLiteral("erp_fro.proprietario"),
         .chave = QStringLiteral("codigo_proprietario"),
         .valorChave = Txt(m_veiculo.get(), "CODIGO_PROPRIETARIO").toLongLong(),
         .sucesso = QStringLiteral("Atualização Transportadora enviado com sucesso..."),
         .registro = Txt(m_veiculo.get(), "CODIGO_PROPRIETARIO"),
         .recusado =
             [&achada](const Resposta &) {
                 achada = false;
                 return true;
             },
         .pendente = QStringLiteral("Consulta de Transportadora Pendente"),
         .aviso = QStringLiteral("Atenção! Falha na Consulta da Transportadora - ")},
        AIdAPI, ARecurso);
    if (ok)
        vExisteTransportadora = achada;
    return ok;
}

bool TF_IntegracaoMonitoramentoViagens::enviarVeiculoRavex(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Enviando Veículo"), clBlack);
    ConfereRecursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarVeiculo"), true);
    TQuery *q = m_veiculo.get();
    JsonObjeto o;
    o.texto(QStringLiteral("transportadoraId"), Txt(q, "TRANSPORTADORID"))
        .texto(QStringLiteral("tipoVeiculoId"), Txt(q, "TIPOVEICULOID"))
        .texto(QStringLiteral("frota"), Txt(q, "FROTA"))
        .texto(QStringLiteral("placa"), Txt(q, "PLACA"))
        .texto(QStringLiteral("peso"), Ponto(q, "PESO"))
        .texto(QStringLiteral("cubagem"), Txt(q, "CUBAGEM"))
        .texto(QStringLiteral("tara"), Ponto(q, "TARA"))
        .texto(QStringLiteral("eixos"), Txt(q, "TIPO_RODADO"))
        .logico(QStringLiteral("spot"), false)
        .logico(QStringLiteral("estrangeiro"), false);
    return CadastraRavex({.contexto = QStringLiteral("enviarVeiculo"),
                          .endereco = m_cfg->recurso,
                          .corpo = o.json(),
                          .tabela = QStringLiteral("erp_fro.equipamento"),
                          .chave = QStringLiteral("codigo_equipamento"),
                          .valorChave = Txt(q, "CODIGO_EQUIPAMENTO").toLongLong(),
                          .sucesso = QStringLiteral("Veículo enviado com sucesso..."),
                          .registro = Txt(q, "CODIGO_EQUIPAMENTO"),
                          .pendente = QStringLiteral("Envio de Veículo Pendente"),
                          .aviso = QStringLiteral("Atenção! Falha no Envio do Veículo - ")},
                         AIdAPI, ARecurso);
}

// ---- "Envia Pedidos" ---------------------------------------------------------------------------------

bool TF_IntegracaoMonitoramentoViagens::enviarGrupoReferencia(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Enviando Tipo de Cliente..."), clBlack);
    ConfereRecursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarGrupoReferencia"), true);
    JsonObjeto o;
    o.texto(QStringLiteral("nome"), vDescricaoTipoCliente);
    return CadastraRavex({.contexto = QStringLiteral("enviarGrupoReferencia"),
                          .endereco = m_cfg->recurso,
                          .corpo = o.json(),
                          .tabela = QStringLiteral("erp_fin.tipo_cliente"),
                          .chave = QStringLiteral("sequencial_tipo_cliente"),
                          .valorChave = qint64(vSequencialTipoCliente),
                          .sucesso = QStringLiteral("Tipo de Cliente enviado com sucesso..."),
                          .descricao = QStringLiteral("Confirmação de Envio do Grupo de Referência Concluído"),
                          .pendente = QStringLiteral("Envio de Grupo de Referência Pendente"),
                          .aviso = QStringLiteral("Atenção! Falha no Envio do Grupo de Referência - ")},
                         AIdAPI, ARecurso);
}

namespace {
// Where a state or city id goes: the order's delivery place when it has a state, else the client.
struct DestinoUf {
    QString tabela, chave;
    qint64 valor = 0;
};
DestinoUf DestinoLocalizacao(TQuery *pedido)
{
    if (Txt(pedido, "IDENTIFICAUF") == QLatin1String("localEntrega") && !Nulo(pedido, "SEQUENCIAL_LOCAL_ENTREGA"))
        return {QStringLiteral("erp_fin.local_entrega"), QStringLiteral("sequencial_local_entrega"),
                pedido->FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->AsLargeInt()};
    return {QStringLiteral("erp_fin.cliente"), QStringLiteral("codigo_cliente"),
            pedido->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt()};
}
}  // namespace

// The lookup of the state or city of the order's delivery address: its Ravex id goes to the
// delivery place or the client; one not found is no failure (`naoEncontrado` is said instead).
TF_IntegracaoMonitoramentoViagens::Cadastro TF_IntegracaoMonitoramentoViagens::Localizacao(const QString &endereco,
                                                                                         const QString &coluna,
                                                                                         const QString &naoEncontrado)
{
    const DestinoUf d = DestinoLocalizacao(m_pedido.get());
    Cadastro c;
    c.metodo = "GET";
    c.endereco = endereco;
    c.membroId = QStringLiteral("id");
    c.tabela = d.tabela;
    c.chave = d.chave;
    c.valorChave = d.valor;
    c.coluna = coluna;
    c.registro = QString::number(vPedidoCadastro);
    c.recusado = [this, naoEncontrado](const Resposta &) {
        exibirLog(naoEncontrado, clHighlight);
        return true;
    };
    c.aborta = false;
    return c;
}

bool TF_IntegracaoMonitoramentoViagens::ObterEstado(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Buscando Estado..."), clBlack);
    if (!ConfereRecursoRavex(AIdAPI, ARecurso, QStringLiteral("ObterEstado"), false))
        return false;
    QString endereco = m_cfg->recurso;
    endereco.replace(QStringLiteral(":sigla"), Cod(Txt(m_pedido.get(), "UF")));
    endereco.replace(QStringLiteral(":pais"), Cod(QStringLiteral("Brasil")));
    Cadastro c = Localizacao(endereco, QStringLiteral("id_uf_ravex"), QStringLiteral("Estado não encontrada"));
    c.contexto = QStringLiteral("ObterEstado");
    c.sucesso = QStringLiteral("Estado encontrado com sucesso...");
    c.descricao = QStringLiteral("ObterEstado");
    c.pendente = QStringLiteral("Localiza ObterEstado Pendente");
    c.aviso = QStringLiteral("Atenção! Falha no ObterEstado - ");
    return CadastraRavex(c, AIdAPI, ARecurso);
}

bool TF_IntegracaoMonitoramentoViagens::ObterCidade(qint64 AIdAPI, const QString &ARecurso)
{
    if (!ConfereRecursoRavex(AIdAPI, ARecurso, QStringLiteral("obterCidade"), false))
        return false;
    exibirLog(QStringLiteral("Buscando Cidade..."), clBlack);
    QString endereco = m_cfg->recurso;
    endereco.replace(QStringLiteral(":estadoId"), Cod(Txt(m_pedido.get(), "ID_UF_RAVEX")));
    endereco.replace(QStringLiteral(":nome"), Cod(Txt(m_pedido.get(), "CIDADE")));
    Cadastro c = Localizacao(endereco, QStringLiteral("id_cidade_ravex"), QStringLiteral("Cidade não encontrada"));
    c.contexto = QStringLiteral("obterCidade");
    c.sucesso = QStringLiteral("Cidade encontrado com sucesso...");
    c.descricao = QStringLiteral("ObterCidade");
    c.pendente = QStringLiteral("Localiza ObterCidade Pendente");
    c.aviso = QStringLiteral("Atenção! Falha no ObterCidade - ");
    return CadastraRavex(c, AIdAPI, ARecurso);
}

bool TF_IntegracaoMonitoramentoViagens::enviarPontoReferencia(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Enviando Ponto de Referencia..."), clBlack);
    ConfereRecursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarPontoReferencia"), true);
    TQuery *q = m_pedido.get();
    JsonObjeto o;
    o.texto(QStringLiteral("codigo"), Txt(q, "CODIGO_CLIENTE"))
        .texto(QStringLiteral("tipoPessoa"), QStringLiteral("F"))
        .texto(QStringLiteral("cnPjCpf"), Txt(q, "CGC"))
        .texto(QStringLiteral("numeroIdentificacao"), Txt(q, "INSCRICAO_ESTADUAL"))
        .texto(QStringLiteral("nome"), Txt(q, "RAZAO_SOCIAL"))
        .texto(QStringLiteral("telefone"), Txt(q, "TELEFONE"))
        .texto(QStringLiteral("email"), Txt(q, "E_MAIL"))
        .texto(QStringLiteral("contato"), Txt(q, "E_MAIL"))
        .texto(QStringLiteral("endereco"), Txt(q, "ENDERECO"))
        .texto(QStringLiteral("complemento"), QString())
        .texto(QStringLiteral("bairro"), Txt(q, "BAIRRO"))
        .texto(QStringLiteral("cep"), Txt(q, "CEP"))
        .texto(QStringLiteral("latitude"), Txt(q, "LATITUDE"))
        .texto(QStringLiteral("longitude"), Txt(q, "LONGITUDE"))
        .texto(QStringLiteral("grupoReferenciaId"), Txt(q, "GRUPOREFERENCIAID"))
        .texto(QStringLiteral("cidadeId"), Txt(q, "ID_CIDADE_RAVEX"));
    return CadastraRavex({.contexto = QStringLiteral("enviarPontoReferencia"),
                          .endereco = m_cfg->recurso,
                          .corpo = o.json(),
                          .tabela = QStringLiteral("erp_fin.cliente"),
                          .chave = QStringLiteral("codigo_cliente"),
                          .valorChave = qint64(vCodigoCliente),
                          .sucesso = QStringLiteral("Ponto de Referência enviado com sucesso..."),
                          .descricao = QStringLiteral("Envio de Ponto de Referência Concluído"),
                          .pendente = QStringLiteral("Envio de Ponto de Referência Pendente"),
                          .aviso = QStringLiteral("Atenção! Falha no Envio do Ponto de Referência - ")},
                         AIdAPI, ARecurso);
}

bool TF_IntegracaoMonitoramentoViagens::enviarProdutos(qint64 AIdAPI, const QString &ARecurso)
{
    const QString produto = QString::number(qint64(vSequencialProduto));
    exibirLog(QStringLiteral("Enviando Produto: ") + produto, clBlack);
    ConfereRecursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarProdutos"), true);
    TQuery *q = m_itensPedido.get();
    JsonObjeto o;
    o.texto(QStringLiteral("codigo"), Txt(q, "CODIGO_PRODUTO"))
        .texto(QStringLiteral("descricao"), Txt(q, "DESCRICAO"))
        .texto(QStringLiteral("unidade"), Txt(q, "UNIDADE_MEDIDA_INDEA"))
        .texto(QStringLiteral("pesoLiquido"), Txt(q, "PESO_LIQUIDO"))
        .texto(QStringLiteral("pesoBruto"), Txt(q, "PESO_BRUTO"));
    return CadastraRavex({.contexto = QStringLiteral("enviarProdutos"),
                          .endereco = m_cfg->recurso,
                          .corpo = o.json(),
                          .tabela = QStringLiteral("erp_ven.produto"),
                          .chave = QStringLiteral("sequencial_produto"),
                          .valorChave = qint64(vSequencialProduto),
                          .sucesso = QStringLiteral("Produto: ") + produto + QStringLiteral(" enviado com sucesso!"),
                          .descricao = QStringLiteral("Envio de Produto Concluído"),
                          .registro = produto,
                          .pendente = QStringLiteral("Envio de Produto Pendente"),
                          .aviso = QStringLiteral("Atenção! Falha no Envio do Produto - "),
                          .aborta = false},
                         AIdAPI, ARecurso);
}

bool TF_IntegracaoMonitoramentoViagens::enviarPedido(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Enviando Pedido"), clBlack);
    ConfereRecursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarPedido"), true);
    auto peso = Abre(kDataBase, kPeso, {{QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa},
                                        {QStringLiteral("SEQUENCIAL_PEDIDO"), vPedidoCadastro}});
    TQuery *q = m_pedido.get();
    JsonObjeto o;
    o.texto(QStringLiteral("numero"), Txt(q, "SEQUENCIAL_PEDIDO"))
        .texto(QStringLiteral("estimativaEntrega"), Txt(q, "DATA_ENTREGA"))
        .texto(QStringLiteral("dataPedido"), Txt(q, "DATA_EMISSAO"))
        .texto(QStringLiteral("pesoBruto"), Ponto(peso.get(), "PESO_BRUTO"))
        .texto(QStringLiteral("pesoLiquido"), Ponto(peso.get(), "PESO_BRUTO"))
        .texto(QStringLiteral("valorPedido"), Ponto(q, "VALOR"))
        .texto(QStringLiteral("observacoes"), Txt(q, "OBSERVACAO"))
        .texto(QStringLiteral("unidadeId"), Q_Parametros->IsEmpty() ? QString() : Txt(Q_Parametros, "ID_EMPRESA_RAVEX"))
        .texto(QStringLiteral("pontoReferenciaId"), Txt(q, "PONTOREFERENCIAID"));
    return CadastraRavex({.contexto = QStringLiteral("enviarPedido"),
                          .endereco = m_cfg->recurso,
                          .corpo = o.json(),
                          .tabela = QStringLiteral("erp_ven.pedido"),
                          .chave = QStringLiteral("sequencial_pedido"),
                          .valorChave = vPedidoCadastro,
                          .descricao = QStringLiteral("Confirmação de Envio do Pedido Concluído"),
                          .pendente = QStringLiteral("Envio de Pedido Pendente"),
                          .aviso = QStringLiteral("Atenção! Falha no Envio do Pedido - "),
                          // The order's warning has always read so.
                          .fimAviso = QStringLiteral(", verifique no console de integração"),
                          .aborta = false},
                         AIdAPI, ARecurso);
}

bool TF_IntegracaoMonitoramentoViagens::enviarItensPedido(qint64 AIdAPI, const QString &ARecurso)
{
    const QString item = QString::number(qint64(vSequencialItemPedido));
    exibirLog(QStringLiteral("Enviando Item: ") + item, clBlack);
    ConfereRecursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarItensPedido"), true);
    TQuery *q = m_itensPedido.get();
    QString endereco = m_cfg->recurso;
    endereco.replace(QStringLiteral(":id_pedido"), Cod(Txt(q, "PED_INTEGRACAO_RAVEX")));
    JsonObjeto o;
    o.texto(QStringLiteral("quantidade"), Txt(q, "QUANTIDADE"))
        .texto(QStringLiteral("valorUnitario"), Ponto(q, "VALOR_UNITARIO"))
        .texto(QStringLiteral("produtoId"), Txt(q, "PROD_INTEGRACAO_RAVEX"));
    const QByteArray corpo = o.json();
    return CadastraRavex(
        {.contexto = QStringLiteral("enviarItensPedido"),
         .endereco = endereco,
         .corpo = corpo,
         .tabela = QStringLiteral("erp_ven.item_pedido"),
         .chave = QStringLiteral("sequencial_item_pedido"),
         .valorChave = qint64(vSequencialItemPedido),
         .sucesso = QStringLiteral("Itens do Pedido: ") + item + QStringLiteral(" enviado com sucesso..."),
         .descricao = QStringLiteral("Confirmação de Envio de Itens do Pedido Concluído"),
         .registro = item,
         // A refused item ends the run without a message; the refusal stays pending in the log.
         .recusado =
             [&](const Resposta &lida) {
                 vStatusCode = StatusFalha(lida.status);
                 vErro = true;
                 RegistraLogIntegracao(m_recursoLido, 0, QStringLiteral("Envio de Itens do Pedido Pendente"), lida.texto,
                                       QString::fromUtf8(corpo), item, vStatusCode, AIdAPI);
                 return false;
             },
         .pendente = QStringLiteral("Envio de Itens do Pedido Pendente"),
         .aviso = QStringLiteral("Atenção! Falha no Envio de Itens do Pedido - "),
         .aborta = false},
        AIdAPI, ARecurso);
}
