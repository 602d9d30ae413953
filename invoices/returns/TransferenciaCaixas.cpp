#include "TransferenciaCaixas.h"

#include "ArquivoSegredo.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"

#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <memory>

namespace devolucao {

std::function<void(const char *etapa)> g_etapaTransferencia;

namespace {
// Central moves prepared inside a goods return's transaction, settled when the return ends.
QStringList g_centralPendentes;
}  // namespace

namespace {

const QString kLocal = QStringLiteral("Data_Base");
const QString kMaster = QStringLiteral("MASTER");

void Etapa(const char *nome)
{
    if (g_etapaTransferencia)
        g_etapaTransferencia(nome);
}

std::unique_ptr<TQuery> Consulta(const QString &banco, const QString &sql)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(banco);
    q->SQL.SetText(sql);
    return q;
}

// Statements that end or settle a transaction run outside the data layer's statement wrapping.
void Comando(const QString &banco, const QString &sql)
{
    TDatabase *db = TDatabase::DatabaseByName(banco);
    QSqlQuery q(db->Handle());
    if (!q.exec(sql))
        throw EDatabaseError(q.lastError().databaseText(), EDatabaseError::Kind::Transaction);
}

void Replicacao(const QString &banco, bool ligar)
{
    Consulta(banco, ligar ? QStringLiteral("SELECT erp.pkg_rpl__enable_replication_mode()")
                          : QStringLiteral("SELECT erp.pkg_rpl__disable_replication_mode()"))
        ->ExecSQL();
}

const char *kSqlCaixas =
    "SELECT l.id_item_pedido_lote, l.sequencial_item_pedido, l.numero_caixa, l.sequencial_produto,\n"
    "       substr(lpad(p.codigo_produto::text, 8, '0') || ' - ' || p.nome, 1, 250) AS produto,\n"
    "       l.peso, l.data_producao, l.quantidade, i.sequencial_produto AS produto_pedido,\n"
    "       (SELECT max(e.codigo_sif) FROM erp_pcp.lote_entrada e WHERE e.numero_caixa = l.numero_caixa) AS codigo_sif,\n"
    "       l.sequencial_produto AS produto_expedido\n"
    "  FROM erp_ven.item_pedido_lote l\n"
    "  JOIN erp_ven.item_pedido i ON i.sequencial_item_pedido = l.sequencial_item_pedido\n"
    "  LEFT JOIN erp_ven.produto p ON p.sequencial_produto = l.sequencial_produto\n"
    "  LEFT JOIN erp_ven.produto pi ON pi.sequencial_produto = i.sequencial_produto\n"
    " WHERE i.sequencial_pedido = :sequencial_pedido\n"
    "   AND (CAST(:codigo_produto AS bigint) = 0 OR pi.codigo_produto = CAST(:codigo_produto AS bigint)::text)\n"
    " ORDER BY l.numero_caixa, l.id_item_pedido_lote";

// The items of an order that can take a box of the given product: an item of that product, or
// one whose product has it as a component, one or two levels down.
const char *kSqlItemDestino =
    "SELECT i.sequencial_item_pedido\n"
    "  FROM erp_ven.item_pedido i\n"
    " WHERE i.sequencial_pedido = :sequencial_pedido\n"
    "   AND (CAST(:sequencial_item_pedido AS bigint) = 0 OR i.sequencial_item_pedido = :sequencial_item_pedido)\n"
    "   AND (i.sequencial_produto = :sequencial_produto_expedido\n"
    "        OR EXISTS (SELECT 1 FROM erp_ven.composicao c\n"
    "                    WHERE c.sequencial_produto = i.sequencial_produto\n"
    "                      AND c.sequencial_produto_filho = :sequencial_produto_expedido)\n"
    "        OR EXISTS (SELECT 1 FROM erp_ven.composicao c\n"
    "                     JOIN erp_ven.composicao n ON n.sequencial_produto = c.sequencial_produto_filho\n"
    "                    WHERE c.sequencial_produto = i.sequencial_produto\n"
    "                      AND n.sequencial_produto_filho = :sequencial_produto_expedido))\n"
    " ORDER BY i.sequencial_item_pedido";

// Copy of a box as it arrives on the other site: a new key there, the target item, the
// bookkeeping of the sending site cleared.
const char *kSqlInsereCopia =
    "INSERT INTO erp_ven.item_pedido_lote\n"
    "SELECT (jsonb_populate_record(NULL::erp_ven.item_pedido_lote,\n"
    "          (CAST(:linha AS jsonb) - 'sequencial_conta_corrente' - 'data_devolucao'\n"
    "             - 'id_item_recepcao_produto' - 'id_item_saida_produto' - 'conta_corrente_cancelada')\n"
    "          || jsonb_build_object('id_item_pedido_lote', nextval('erp_ven.sq_item_pedido_lote'),\n"
    "                                'sequencial_item_pedido', CAST(:seq_item_pedido_destino AS bigint),\n"
    "                                'liberado', 1, 'usuario_criacao', upper(session_user)))).*";

QString LinhaDaCaixa(const QString &banco, qint64 id)
{
    auto q = Consulta(banco, QStringLiteral("SELECT to_jsonb(l)::text AS linha FROM erp_ven.item_pedido_lote l "
                                            "WHERE l.id_item_pedido_lote = :id"));
    q->ParamByName("id")->SetAsLargeInt(id);
    q->Open();
    if (q->IsEmpty())
        throw Exception(QString::fromUtf8("A caixa %1 não foi encontrada.").arg(id));
    return q->FieldByName("linha")->AsString();
}

void MudaItemDaCaixa(const QString &banco, qint64 id, qint64 item)
{
    auto q = Consulta(banco, QStringLiteral("UPDATE erp_ven.item_pedido_lote SET sequencial_item_pedido = :item "
                                            "WHERE id_item_pedido_lote = :id"));
    q->ParamByName("item")->SetAsLargeInt(item);
    q->ParamByName("id")->SetAsLargeInt(id);
    q->ExecSQL();
    auto c = Consulta(banco, QStringLiteral("SELECT erp_ven.pkg_item_pedido_lote__atualiza_consist_item_recepcao(:id)"));
    c->ParamByName("id")->SetAsLargeInt(id);
    c->ExecSQL();
}

void CopiaCaixa(const QString &de, const QString &para, qint64 id, qint64 item)
{
    const QString linha = LinhaDaCaixa(de, id);
    auto ins = Consulta(para, QString::fromUtf8(kSqlInsereCopia));
    ins->ParamByName("linha")->SetAsMemo(linha);
    ins->ParamByName("seq_item_pedido_destino")->SetAsLargeInt(item);
    ins->ExecSQL();
    Etapa(para == kLocal ? "escrita_local" : "escrita_central");
    auto del = Consulta(de, QStringLiteral("DELETE FROM erp_ven.item_pedido_lote WHERE id_item_pedido_lote = :id"));
    del->ParamByName("id")->SetAsLargeInt(id);
    del->ExecSQL();
    Etapa(de == kLocal ? "escrita_local" : "escrita_central");
}

// The move block of one box for the pair of links.
void MoveCaixa(const Movimento &m, qint64 id, qint64 item)
{
    const QString origem = BancoDoLink(m.linkOrigem);
    const QString destino = BancoDoLink(m.linkDestino);
    if (origem == destino) {
        MudaItemDaCaixa(origem, id, item);
        Etapa(origem == kLocal ? "escrita_local" : "escrita_central");
        return;
    }
    CopiaCaixa(origem, destino, id, item);
}

void AtualizaItem(const QString &banco, qint64 item, bool marcaExpedido)
{
    if (marcaExpedido) {
        auto u = Consulta(banco, QStringLiteral("UPDATE erp_ven.item_pedido SET expedido = 1 WHERE sequencial_item_pedido = :item"));
        u->ParamByName("item")->SetAsLargeInt(item);
        u->ExecSQL();
    }
    auto q = Consulta(banco, QStringLiteral("SELECT erp_ven.pkg_item_pedido_lote__atualiza_item_pedido(:item)"));
    q->ParamByName("item")->SetAsLargeInt(item);
    q->ExecSQL();
}

void RemoveConsistencia(const QString &numeroCaixa, double pedidoOrigem)
{
    auto cat = Consulta(kLocal, QStringLiteral(
        "SELECT c.gera_consistencia_entrada FROM erp_ven.categoria_pedido c\n"
        "  JOIN erp_ven.pedido p ON p.sequencial_categoria_pedido = c.sequencial_categoria_pedido\n"
        " WHERE p.sequencial_pedido = :PedidoOrigem"));
    cat->ParamByName("PedidoOrigem")->SetAsFloat(pedidoOrigem);
    cat->Open();
    if (cat->IsEmpty() || cat->FieldByName("gera_consistencia_entrada")->AsInteger() != 1)
        return;
    auto del = Consulta(kLocal, QStringLiteral(
        "DELETE FROM erp_ven.consistencia_item_recepcao WHERE numero_caixa = :numero_caixa AND sequencial_pedido = :pedido"));
    del->ParamByName("numero_caixa")->SetAsString(numeroCaixa);
    del->ParamByName("pedido")->SetAsFloat(pedidoOrigem);
    del->ExecSQL();
}

// The last move of a box between the two orders, in either direction, is undone by the move
// back: its row goes. Otherwise a row records this move.
void ControleEtiqueta(const QString &numeroCaixa, double origem, double destino)
{
    auto q = Consulta(kLocal, QStringLiteral(
        "SELECT id_controle_etiqueta, sequencial_pedido_origem, sequencial_pedido_destino\n"
        "  FROM erp_ven.controle_etiqueta WHERE numero_caixa = :numero_caixa\n"
        " ORDER BY id_controle_etiqueta LIMIT 1"));
    q->ParamByName("numero_caixa")->SetAsString(numeroCaixa);
    q->Open();
    if (!q->IsEmpty()) {
        const double a = q->FieldByName("sequencial_pedido_origem")->AsFloat();
        const double b = q->FieldByName("sequencial_pedido_destino")->AsFloat();
        if ((a == origem && b == destino) || (a == destino && b == origem)) {
            auto del = Consulta(kLocal, QStringLiteral("DELETE FROM erp_ven.controle_etiqueta WHERE id_controle_etiqueta = :id"));
            del->ParamByName("id")->SetAsLargeInt(q->FieldByName("id_controle_etiqueta")->AsLargeInt());
            del->ExecSQL();
            return;
        }
    }
    auto ins = Consulta(kLocal, QStringLiteral(
        "INSERT INTO erp_ven.controle_etiqueta (id_controle_etiqueta, numero_caixa, sequencial_pedido_origem,\n"
        "       sequencial_pedido_destino, data_transferencia, usuario_transferencia)\n"
        "VALUES (nextval('erp_ven.sq_controle_etiqueta'), :numero_caixa, :origem, :destino, localtimestamp(0),\n"
        "        upper(session_user))"));
    ins->ParamByName("numero_caixa")->SetAsString(numeroCaixa);
    ins->ParamByName("origem")->SetAsFloat(origem);
    ins->ParamByName("destino")->SetAsFloat(destino);
    ins->ExecSQL();
}

[[noreturn]] void Recusa(const char *texto) { throw Exception(QString::fromUtf8(texto)); }

void ApagaDecisao(const QString &gid)
{
    auto d = Consulta(kLocal, QStringLiteral("DELETE FROM erp_ven.transferencia_caixa_central WHERE identificador = :gid"));
    d->ParamByName("gid")->SetAsString(gid);
    d->ExecSQL();
}

}  // namespace

// The database that holds the rows of a link: the central site's for "REMOTO" when one is
// configured, else this one.
QString BancoDoLink(const QString &link)
{
    if (link == kLinkRemoto) {
        const QString central = SiteCentral();
        if (!central.isEmpty())
            return central;
    }
    return kLocal;
}

QString SqlCaixasDoPedido() { return QString::fromUtf8(kSqlCaixas); }

namespace {

const rtl::NomeSegredo kSenhaCentral{QStringLiteral("a senha do site central"),
                                     QStringLiteral("da senha do site central")};

QString ArquivoSenhaCentral(const QSettings &s)
{
    return rtl::ArquivoSegredo(s, QStringLiteral("ERP-SiteCentral.senha"));
}

}  // namespace

QString SenhaSiteCentral()
{
    QSettings s(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    const QString arquivo = ArquivoSenhaCentral(s);
    s.beginGroup(QStringLiteral("SiteCentral"));
    return rtl::LeSegredo(s, QStringLiteral("Senha"), arquivo, kSenhaCentral);
}

void GravaSenhaSiteCentral(const QString &senha)
{
    QSettings s(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    rtl::GravaSegredo(ArquivoSenhaCentral(s), senha, kSenhaCentral);
    s.remove(QStringLiteral("SiteCentral/Senha"));
}

QString SiteCentral()
{
    if (TDatabase *db = TDatabase::FindDatabase(kMaster); db && db->Connected())
        return kMaster;
    const QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    const QString servidor = settings.value(QStringLiteral("SiteCentral/Servidor")).toString().trimmed();
    if (servidor.isEmpty())
        return {};
    TDatabase *db = TDatabase::FindDatabase(kMaster);
    if (!db)
        db = new TDatabase(kMaster);  // lives with the process, like the host's connection
    db->Params.Clear();
    db->Params.Add(QStringLiteral("SERVER NAME=") + servidor);
    db->Params.Add(QStringLiteral("USER NAME=") + settings.value(QStringLiteral("SiteCentral/Usuario")).toString());
    db->Params.Add(QStringLiteral("PASSWORD=") + SenhaSiteCentral());
    db->Open();
    return kMaster;
}

QString LocalizaPedido(double pedido, bool aceitaFaturado, bool recusaCancelado, QString *cliente)
{
    const QString sql = QStringLiteral(
        "SELECT c.razao_social, p.codigo_empresa FROM erp_ven.pedido p\n"
        "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
        " WHERE p.sequencial_pedido = :sequencial_pedido\n"
        "   AND (CAST(:aceita_faturado AS integer) = 1 OR p.situacao <> 'F')\n"
        "   AND (CAST(:recusa_cancelado AS integer) = 0 OR p.situacao <> 'C')");
    QStringList sites{kLocal};
    if (const QString central = SiteCentral(); !central.isEmpty())
        sites << central;
    for (const QString &banco : sites) {
        auto q = Consulta(banco, sql);
        q->ParamByName("sequencial_pedido")->SetAsFloat(pedido);
        q->ParamByName("aceita_faturado")->SetAsInteger(aceitaFaturado ? 1 : 0);
        q->ParamByName("recusa_cancelado")->SetAsInteger(recusaCancelado ? 1 : 0);
        q->Open();
        if (!q->IsEmpty()) {
            if (cliente)
                *cliente = q->FieldByName("razao_social")->AsString();
            return banco == kLocal ? kLinkLocal : kLinkRemoto;
        }
    }
    return {};
}

QList<Caixa> CaixasDoPedido(double pedido, qint64 codigoProduto, const QString &link)
{
    ResolvePendentesSiteCentralSePossivel();
    auto q = Consulta(BancoDoLink(link), QString::fromUtf8(kSqlCaixas));
    q->ParamByName("sequencial_pedido")->SetAsFloat(pedido);
    q->ParamByName("codigo_produto")->SetAsLargeInt(codigoProduto);
    q->Open();
    QList<Caixa> caixas;
    for (q->First(); !q->Eof(); q->Next()) {
        Caixa c;
        c.idItemPedidoLote = q->FieldByName("id_item_pedido_lote")->AsLargeInt();
        c.sequencialItemPedido = q->FieldByName("sequencial_item_pedido")->AsLargeInt();
        c.numeroCaixa = q->FieldByName("numero_caixa")->AsString();
        c.produtoExpedido = q->FieldByName("produto_expedido")->AsLargeInt();
        c.produto = q->FieldByName("produto")->AsString();
        caixas << c;
    }
    return caixas;
}

int ResolvePendentesSiteCentral()
{
    const QString central = SiteCentral();
    if (central.isEmpty())
        return 0;
    auto pendentes = Consulta(central, QStringLiteral(
        "SELECT gid FROM pg_prepared_xacts WHERE database = current_database() AND gid LIKE 'erp_caixa_%'"));
    pendentes->Open();
    int resolvidas = 0;
    for (pendentes->First(); !pendentes->Eof(); pendentes->Next()) {
        const QString gid = pendentes->FieldByName("gid")->AsString();
        if (g_centralPendentes.contains(gid))
            continue;  // decided by this session's goods return when it ends
        // The move that prepared it holds this lock until its local transaction ends: while it
        // does, the decision is not taken yet.
        auto trava = Consulta(kLocal, QStringLiteral("SELECT pg_try_advisory_lock(hashtext(:gid)) AS livre"));
        trava->ParamByName("gid")->SetAsString(gid);
        trava->Open();
        if (!trava->FieldByName("livre")->AsBoolean())
            continue;
        auto solta = Consulta(kLocal, QStringLiteral("SELECT pg_advisory_unlock(hashtext(:gid))"));
        solta->ParamByName("gid")->SetAsString(gid);
        solta->Open();
        auto decisao = Consulta(kLocal, QStringLiteral(
            "SELECT 1 FROM erp_ven.transferencia_caixa_central WHERE identificador = :gid"));
        decisao->ParamByName("gid")->SetAsString(gid);
        decisao->Open();
        // The identifier is our own ("erp_caixa_" and a UUID), read back from the server.
        Comando(central, (decisao->IsEmpty() ? QStringLiteral("ROLLBACK PREPARED '%1'")
                                             : QStringLiteral("COMMIT PREPARED '%1'")).arg(gid));
        ++resolvidas;
    }
    // Decision rows whose central side is settled are done with.
    auto feitas = Consulta(kLocal, QStringLiteral("SELECT identificador FROM erp_ven.transferencia_caixa_central"));
    feitas->Open();
    for (feitas->First(); !feitas->Eof(); feitas->Next()) {
        const QString gid = feitas->FieldByName("identificador")->AsString();
        auto ainda = Consulta(central, QStringLiteral("SELECT 1 FROM pg_prepared_xacts WHERE gid = :gid"));
        ainda->ParamByName("gid")->SetAsString(gid);
        ainda->Open();
        if (ainda->IsEmpty())
            ApagaDecisao(gid);
    }
    return resolvidas;
}

int ResolvePendentesSiteCentralSePossivel()
{
    try {
        return ResolvePendentesSiteCentral();
    } catch (const std::exception &e) {
        qWarning("Transferências pendentes no site central não resolvidas agora: %s", e.what());
        return -1;
    }
}

ResultadoMovimento TransferirCaixasPedido(const Movimento &m, const QList<Caixa> &caixas)
{
    if (caixas.isEmpty())
        Recusa("Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !");
    if (m.pedidoOrigem == 0)
        Recusa("É necessário selecionar o pedido onde se encontram as etiquetas !");
    if (m.pedidoDestino == 0)
        Recusa("É necessário selecionar o pedido para onde serão movidas as etiquetas !");
    // An order whose field was never checked has no site: nothing could be moved.
    const auto valido = [](const QString &l) { return l == kLinkLocal || l == kLinkRemoto; };
    if (!valido(m.linkOrigem) || !valido(m.linkDestino))
        Recusa("Os pedidos de origem e destino precisam ser informados e validados antes da transferência.");
    if (!m.devolucao && !m.cancelamento) {
        auto q = Consulta(kLocal, QStringLiteral("SELECT situacao FROM erp_ven.pedido WHERE sequencial_pedido = :pedido"));
        q->ParamByName("pedido")->SetAsFloat(m.pedidoOrigem);
        q->Open();
        if (!q->IsEmpty() && q->FieldByName("situacao")->AsString() == QLatin1String("F"))
            Recusa("Não é permitido exportar caixas de Pedidos já Faturados!");
    }

    const QString central = SiteCentral();
    ResolvePendentesSiteCentral();
    const QString bancoOrigem = BancoDoLink(m.linkOrigem);
    const QString bancoDestino = BancoDoLink(m.linkDestino);
    const bool doisSites = !central.isEmpty() && (bancoOrigem == central || bancoDestino == central);
    const bool entreSites = bancoOrigem != bancoDestino;
    TDatabase *local = TDatabase::DatabaseByName(kLocal);
    TDatabase *master = doisSites ? TDatabase::DatabaseByName(central) : nullptr;
    const QString gid = QStringLiteral("erp_caixa_") + QUuid::createUuid().toString(QUuid::WithoutBraces);

    ResultadoMovimento r;
    QList<qint64> itensOrigem, itensDestino;
    bool preparada = false;
    // Inside a goods return the return's transaction decides: the move is one level of it.
    const bool daDevolucao = m.devolucao && local->InTransaction();
    if (!local->InTransaction() || daDevolucao)
        local->StartTransaction();
    if (master)
        master->StartTransaction();
    try {
        // The replication mode is on, on the sites the block writes, for the block's duration.
        QStringList replicados;
        if (entreSites)
            replicados << kLocal << central;
        else if (bancoOrigem != kLocal)
            replicados << central;
        for (const QString &b : replicados)
            Replicacao(b, true);
        try {
            auto alvo = Consulta(bancoDestino, QString::fromUtf8(kSqlItemDestino));
            QString ultimoFaltante;
            for (const Caixa &c : caixas) {
                alvo->Close();
                alvo->ParamByName("sequencial_produto_expedido")->SetAsLargeInt(c.produtoExpedido);
                alvo->ParamByName("sequencial_pedido")->SetAsFloat(m.pedidoDestino);
                alvo->ParamByName("sequencial_item_pedido")->SetAsFloat(m.itemDestino);
                alvo->Open();
                if (alvo->IsEmpty()) {
                    if (r.produtosFaltantes.isEmpty())
                        r.produtosFaltantes = QString::fromUtf8(
                            "Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos.\r");
                    if (c.produto != ultimoFaltante)
                        r.produtosFaltantes += (ultimoFaltante.isEmpty() ? QString() : QStringLiteral("\r")) + c.produto;
                    ultimoFaltante = c.produto;
                    continue;
                }
                const qint64 item = alvo->FieldByName("sequencial_item_pedido")->AsLargeInt();
                MoveCaixa(m, c.idItemPedidoLote, item);
                if (!itensOrigem.contains(c.sequencialItemPedido))
                    itensOrigem << c.sequencialItemPedido;
                if (!itensDestino.contains(item))
                    itensDestino << item;
                RemoveConsistencia(c.numeroCaixa, m.pedidoOrigem);
                ControleEtiqueta(c.numeroCaixa, m.pedidoOrigem, m.pedidoDestino);
                r.caixasMovidas << c.numeroCaixa;
            }
            if (m.linkOrigem == kLinkLocal && !m.devolucao && !m.cancelamento)
                for (qint64 item : itensOrigem)
                    AtualizaItem(kLocal, item, false);
            for (qint64 item : itensDestino)
                AtualizaItem(bancoDestino, item, true);
        } catch (...) {
            for (const QString &b : replicados) {
                try { Replicacao(b, false); } catch (...) {}
            }
            throw;
        }
        for (const QString &b : replicados)
            Replicacao(b, false);

        if (master) {
            auto d = Consulta(kLocal, QStringLiteral("INSERT INTO erp_ven.transferencia_caixa_central (identificador) VALUES (:gid)"));
            d->ParamByName("gid")->SetAsString(gid);
            d->ExecSQL();
            auto trava = Consulta(kLocal, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(:gid))"));
            trava->ParamByName("gid")->SetAsString(gid);
            trava->Open();
            Etapa("preparacao");
            Comando(central, QStringLiteral("PREPARE TRANSACTION '%1'").arg(gid));
            preparada = true;
        }
        Etapa("confirmacao_local");
        if (daDevolucao) {
            local->Commit();
            if (master)
                g_centralPendentes << gid;
            return r;
        }
        while (local->InTransaction())
            local->Commit();
    } catch (const Exception &e) {
        if (daDevolucao)
            local->Rollback();
        else
            while (local->InTransaction())
                local->Rollback();
        if (master) {
            if (preparada) {
                try { Comando(central, QStringLiteral("ROLLBACK PREPARED '%1'").arg(gid)); } catch (...) {}
            } else {
                master->Rollback();
            }
        }
        throw Exception(e.Message());
    }
    if (master) {
        // The local commit decided: the central side follows now or, failing that, at the next move.
        try {
            Etapa("confirmacao_central");
            Comando(central, QStringLiteral("COMMIT PREPARED '%1'").arg(gid));
            ApagaDecisao(gid);
        } catch (const Exception &) {
            // Another workstation settling pending moves may have committed it first.
            bool pendente = true;
            try {
                auto q = Consulta(central, QStringLiteral("SELECT 1 FROM pg_prepared_xacts WHERE gid = :gid"));
                q->ParamByName("gid")->SetAsString(gid);
                q->Open();
                pendente = !q->IsEmpty();
            } catch (const Exception &) {
            }
            if (!pendente) {
                try { ApagaDecisao(gid); } catch (const Exception &) {}
                return r;
            }
            throw Exception(QString::fromUtf8(
                "A transferência foi gravada, mas a confirmação no site central ficou pendente; "
                "ela será concluída na próxima transferência."));
        }
    }
    return r;
}

}  // namespace devolucao

namespace devolucao {

void ConcluiCentralPendentes(bool confirma)
{
    const QStringList gids = g_centralPendentes;
    g_centralPendentes.clear();
    const QString central = SiteCentral();
    if (central.isEmpty())
        return;
    for (const QString &gid : gids) {
        try {
            // The identifier is our own ("erp_caixa_" and a UUID).
            Comando(central, (confirma ? QStringLiteral("COMMIT PREPARED '%1'") : QStringLiteral("ROLLBACK PREPARED '%1'"))
                                 .arg(gid));
            if (confirma)
                ApagaDecisao(gid);
        } catch (const Exception &) {
            // Left to ResolvePendentesSiteCentral, which decides from the local decision row.
        }
    }
}

bool PedidoComComposto(double pedido, const QString &link)
{
    auto q = Consulta(BancoDoLink(link), QStringLiteral(
        "SELECT 1 FROM erp_ven.item_pedido i\n"
        "  JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto\n"
        " WHERE i.sequencial_pedido = :pedido\n"
        "   AND (p.romaneio_composicao = 1 OR erp_mat.composicao_virtual(p.codigo_material) = 1)\n"
        " LIMIT 1"));
    q->ParamByName("pedido")->SetAsFloat(pedido);
    q->Open();
    return !q->IsEmpty();
}

bool PedidoComSimilar(double pedido, const QString &link)
{
    auto q = Consulta(BancoDoLink(link), QStringLiteral(
        "SELECT 1 FROM erp_ven.item_pedido i\n"
        " WHERE i.sequencial_pedido = :pedido\n"
        "   AND EXISTS (SELECT 1 FROM erp_ven.grupo_produto g\n"
        "                WHERE g.sequencial_produto = i.sequencial_produto\n"
        "                   OR g.produto_substituido = i.sequencial_produto)\n"
        " LIMIT 1"));
    q->ParamByName("pedido")->SetAsFloat(pedido);
    q->Open();
    return !q->IsEmpty();
}

bool PedidoComCompostoOuSimilar(double pedido, const QString &link)
{
    return PedidoComComposto(pedido, link) || PedidoComSimilar(pedido, link);
}

bool TransferenciaFinalizada(double origem, const QString &link, bool compostoOuSimilar)
{
    if (compostoOuSimilar) {
        auto itens = Consulta(BancoDoLink(link), QStringLiteral(
            "SELECT 1 FROM erp_ven.item_pedido WHERE sequencial_pedido = :pedido LIMIT 1"));
        itens->ParamByName("pedido")->SetAsFloat(origem);
        itens->Open();
        if (itens->IsEmpty())
            return false;
    }
    return CaixasDoPedido(origem, 0, link).isEmpty();
}

bool DesfazerTransferencia(double origem, double destino, QString *erro, QString *faltantes)
{
    if (origem == 0 || destino == 0)
        return true;
    const QString linkOrigem = LocalizaPedido(origem, true, false);
    const QString linkDestino = LocalizaPedido(destino, false, true);
    if (PedidoComCompostoOuSimilar(origem, linkOrigem)) {
        auto q = Consulta(kLocal, QStringLiteral(
            "SELECT 1 FROM erp_ven.item_pedido_lote l\n"
            "  JOIN erp_ven.item_pedido i ON i.sequencial_item_pedido = l.sequencial_item_pedido\n"
            " WHERE i.sequencial_pedido = :pedido LIMIT 1"));
        q->ParamByName("pedido")->SetAsFloat(destino);
        q->Open();
        if (q->IsEmpty())
            return true;
        if (erro)
            *erro = QString::fromUtf8(
                "Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição\" "
                "de todos os Pedidos de Destino");
        return false;
    }
    const QList<Caixa> caixas = CaixasDoPedido(destino, 0, linkDestino);
    if (caixas.isEmpty())
        return true;
    Movimento m;
    m.pedidoOrigem = destino;
    m.pedidoDestino = origem;
    m.linkOrigem = linkDestino;
    m.linkDestino = linkOrigem;
    m.cancelamento = true;
    const ResultadoMovimento r = TransferirCaixasPedido(m, caixas);
    if (faltantes)
        *faltantes = r.produtosFaltantes;
    return true;
}

}  // namespace devolucao
