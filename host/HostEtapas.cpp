#include "HostEtapas.h"

#include "DateTime.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

ResultadoEtapa Recusa(const QString &mensagem) { return {false, mensagem}; }

// A number as the clerk types it ("183,4", "183.4", "1.250,5" is refused as ambiguous): the
// canonical text PostgreSQL reads as numeric, without the zeros that end its decimals ("4,00" as
// the screen proposes it is 4), or nothing when it is not a number. Empty stays empty.
std::optional<QString> Numero(const QString &digitado)
{
    const QString t = digitado.trimmed();
    if (t.isEmpty())
        return QString();
    static const QRegularExpression re(QStringLiteral("^\\d+([.,]\\d+)?$"));
    if (!re.match(t).hasMatch())
        return std::nullopt;
    QString r = t;
    r.replace(QLatin1Char(','), QLatin1Char('.'));
    if (r.contains(QLatin1Char('.'))) {
        while (r.endsWith(QLatin1Char('0')))
            r.chop(1);
        if (r.endsWith(QLatin1Char('.')))
            r.chop(1);
    }
    return r;
}

// Runs `passos` in one transaction of the host's connection; a failed statement rolls all back
// and its database text reaches the clerk after what was being done.
class Transacao {
public:
    Transacao(QSqlDatabase &c, QString acao) : m_c(c), m_acao(std::move(acao)) {}
    // False when another screen holds a transaction open on the connection (its work is not ours
    // to commit).
    bool Inicia(QString *erro)
    {
        QSqlQuery q(m_c);
        if (q.exec(QStringLiteral("SELECT now() <> statement_timestamp()")) && q.next() && q.value(0).toBool()) {
            *erro = QStringLiteral("Não foi possível %1: há uma transação aberta por outra tela. Conclua-a e tente de novo.")
                        .arg(m_acao);
            return false;
        }
        if (!m_c.transaction()) {
            *erro = QStringLiteral("Não foi possível %1: %2").arg(m_acao, m_c.lastError().text());
            return false;
        }
        m_aberta = true;
        return true;
    }
    // Prepares and runs `sql` with `valores`; false (and the transaction rolled back) on error.
    bool Executa(QSqlQuery &q, const QString &sql, const QVariantList &valores, QString *erro)
    {
        q = QSqlQuery(m_c);
        if (!q.prepare(sql)) {
            Falha(q, erro);
            return false;
        }
        for (const QVariant &v : valores)
            q.addBindValue(v);
        if (!q.exec()) {
            Falha(q, erro);
            return false;
        }
        return true;
    }
    bool Conclui(QString *erro)
    {
        m_aberta = false;
        if (m_c.commit())
            return true;
        *erro = QStringLiteral("Não foi possível %1: %2").arg(m_acao, m_c.lastError().text());
        m_c.rollback();
        return false;
    }
    ~Transacao()
    {
        if (m_aberta)
            m_c.rollback();
    }

private:
    void Falha(const QSqlQuery &q, QString *erro)
    {
        const QSqlError e = q.lastError();
        *erro = QStringLiteral("Não foi possível %1: %2").arg(m_acao, e.databaseText().isEmpty() ? e.text() : e.databaseText());
        if (m_aberta)
            m_c.rollback();
        m_aberta = false;
    }
    QSqlDatabase &m_c;
    QString m_acao;
    bool m_aberta = false;
};

}  // namespace

ResultadoEtapa AprovaPedido(QSqlDatabase &conexao, qint64 sequencialPedido)
{
    Transacao t(conexao, QStringLiteral("aprovar o pedido"));
    QString erro;
    if (!t.Inicia(&erro))
        return Recusa(erro);
    QSqlQuery q;
    // The order locked while it is checked and approved.
    if (!t.Executa(q,
                   QStringLiteral("SELECT p.numero_pedido, p.situacao, p.fechado, coalesce(p.situacao_sintegra, ' '),"
                                  "       (SELECT count(*) FROM erp_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido"
                                  "           AND coalesce(i.rotulo, ' ') <> 'CANCELADO')"
                                  "  FROM erp_ven.pedido p WHERE p.sequencial_pedido = ? FOR UPDATE"),
                   {sequencialPedido}, &erro))
        return Recusa(erro);
    if (!q.next())
        return Recusa(QStringLiteral("O pedido %1 não existe.").arg(sequencialPedido));
    const QString numero = q.value(0).toString();
    const QString situacao = q.value(1).toString();
    if (situacao != QLatin1String("E")) {
        static const QHash<QString, QString> nomes = {{QStringLiteral("A"), QStringLiteral("já está aprovado")},
                                                      {QStringLiteral("C"), QStringLiteral("está cancelado")},
                                                      {QStringLiteral("F"), QStringLiteral("já foi faturado")},
                                                      {QStringLiteral("R"), QStringLiteral("foi reprovado")}};
        return Recusa(QStringLiteral("O pedido %1 %2: só um pedido pendente é aprovado.")
                          .arg(numero, nomes.value(situacao, QStringLiteral("não está pendente"))));
    }
    if (q.value(2).toInt() != 1)
        return Recusa(QStringLiteral("O pedido %1 não está fechado: feche-o na digitação de pedidos antes de aprová-lo.").arg(numero));
    if (q.value(4).toInt() == 0)
        return Recusa(QStringLiteral("O pedido %1 não tem itens.").arg(numero));
    const QString sintegra = q.value(3).toString().trimmed();
    if (sintegra == QLatin1String("B") || sintegra == QLatin1String("N"))
        return Recusa(QStringLiteral("O cliente do pedido %1 está %2 no Sintegra: o pedido não é aprovado.")
                          .arg(numero, sintegra == QLatin1String("B") ? QStringLiteral("bloqueado") : QStringLiteral("sem consulta")));

    // The price release of every item waiting for one, at the item's price.
    if (!t.Executa(q,
                   QStringLiteral("INSERT INTO erp_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente,"
                                  "  codigo_representante, sequencial_tabela_preco, sequencial_condicao_pagamento, sequencial_produto,"
                                  "  preco_anterior, preco_liberado, data_vencimento, sequencial_item_pedido, usuario)"
                                  " SELECT nextval('erp_ven.sq_liberacao_preco'), p.codigo_empresa, p.codigo_cliente,"
                                  "        p.codigo_representante, p.sequencial_tabela_preco, p.sequencial_condicao_pagamento,"
                                  "        i.sequencial_produto, i.valor_unitario_minimo, i.valor_unitario, current_date,"
                                  "        i.sequencial_item_pedido, upper(session_user)"
                                  "   FROM erp_ven.item_pedido i JOIN erp_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido"
                                  "  WHERE i.sequencial_pedido = ? AND coalesce(i.rotulo, ' ') <> 'CANCELADO'"
                                  "    AND i.valor_unitario < i.valor_unitario_minimo"
                                  "    AND NOT EXISTS (SELECT 1 FROM erp_ven.liberacao_preco l"
                                  "                     WHERE l.sequencial_item_pedido = i.sequencial_item_pedido"
                                  "                       AND l.preco_liberado <= i.valor_unitario)"),
                   {sequencialPedido}, &erro))
        return Recusa(erro);
    const int liberados = q.numRowsAffected();
    if (!t.Executa(q,
                   QStringLiteral("UPDATE erp_ven.pedido SET situacao = 'A', data_alteracao = localtimestamp(0)"
                                  " WHERE sequencial_pedido = ?"),
                   {sequencialPedido}, &erro))
        return Recusa(erro);
    if (!t.Conclui(&erro))
        return Recusa(erro);
    return {true, liberados > 0 ? QStringLiteral("Pedido %1 aprovado; %2 preço(s) liberado(s).").arg(numero).arg(liberados)
                                : QStringLiteral("Pedido %1 aprovado.").arg(numero)};
}

ResultadoEtapa ExpedeRomaneio(QSqlDatabase &conexao, const Expedicao &e)
{
    const QString placa = e.placa.trimmed().toUpper();
    const QString uf = e.ufPlaca.trimmed().toUpper();
    if (placa.isEmpty() || uf.size() != 2)
        return Recusa(QStringLiteral("Informe a placa do veículo e a UF da placa."));
    static const QList<int> modalidades = {0, 1, 2, 3, 4, 9};
    if (!modalidades.contains(e.modalidadeFrete))
        return Recusa(QStringLiteral("Modalidade de frete inválida: %1.").arg(e.modalidadeFrete));
    Transacao t(conexao, QStringLiteral("expedir o romaneio"));
    QString erro;
    if (!t.Inicia(&erro))
        return Recusa(erro);
    QSqlQuery q;
    if (!t.Executa(q, QStringLiteral("SELECT coalesce(situacao, ' ') FROM erp_ven.romaneio WHERE sequencial_romaneio = ? FOR UPDATE"),
                   {e.romaneio}, &erro))
        return Recusa(erro);
    if (!q.next())
        return Recusa(QStringLiteral("O romaneio %1 não existe.").arg(e.romaneio));
    if (q.value(0).toString() == QLatin1String("C"))
        return Recusa(QStringLiteral("O romaneio %1 está cancelado.").arg(e.romaneio));
    if (e.transportadora != 0) {
        if (!t.Executa(q, QStringLiteral("SELECT 1 FROM erp_ven.transportadora WHERE sequencial_transportadora = ?"),
                       {e.transportadora}, &erro))
            return Recusa(erro);
        if (!q.next())
            return Recusa(QStringLiteral("A transportadora %1 não existe.").arg(e.transportadora));
    }
    // The items of the approved orders, locked.
    if (!t.Executa(q,
                   QStringLiteral("SELECT i.sequencial_item_pedido, i.tipo_unidade_medida, i.quantidade, p.numero_pedido"
                                  "  FROM erp_ven.item_pedido i JOIN erp_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido"
                                  " WHERE p.sequencial_romaneio = ? AND p.situacao = 'A' AND coalesce(i.rotulo, ' ') <> 'CANCELADO'"
                                  " ORDER BY i.sequencial_item_pedido FOR UPDATE OF i"),
                   {e.romaneio}, &erro))
        return Recusa(erro);
    struct Linha {
        qint64 item;
        QString quantidade, peso;
    };
    QList<Linha> linhas;
    while (q.next()) {
        const qint64 item = q.value(0).toLongLong();
        const bool peso = q.value(1).toString() != QLatin1String("U");
        const QString ordenado = q.value(2).toString();
        ItemExpedido digitado;
        for (const ItemExpedido &d : e.itens)
            if (d.sequencialItemPedido == item)
                digitado = d;
        const std::optional<QString> quantidade = Numero(digitado.quantidade), kg = Numero(digitado.peso);
        if (!quantidade || !kg)
            return Recusa(QStringLiteral("Pedido %1, item %2: quantidade ou peso não é um número.").arg(q.value(3).toString()).arg(item));
        Linha l{item, quantidade->isEmpty() ? (peso ? QStringLiteral("1") : ordenado) : *quantidade, *kg};
        if (l.peso.isEmpty()) {
            if (!peso)
                return Recusa(QStringLiteral("Pedido %1, item %2: informe o peso expedido das unidades.")
                                  .arg(q.value(3).toString()).arg(item));
            l.peso = ordenado;
        }
        linhas << l;
    }
    if (linhas.isEmpty())
        return Recusa(QStringLiteral("O romaneio %1 não tem pedido aprovado com itens a expedir.").arg(e.romaneio));
    for (const Linha &l : linhas)
        if (!t.Executa(q,
                       QStringLiteral("UPDATE erp_ven.item_pedido SET expedido = 1, quantidade_expedido = CAST(? AS numeric),"
                                      " quantidade_peso = CAST(? AS numeric) WHERE sequencial_item_pedido = ?"),
                       {l.quantidade, l.peso, l.item}, &erro))
            return Recusa(erro);
    if (!t.Executa(q,
                   QStringLiteral("UPDATE erp_ven.pedido SET expedido = 1 WHERE sequencial_romaneio = ? AND situacao = 'A'"),
                   {e.romaneio}, &erro))
        return Recusa(erro);
    const int pedidos = q.numRowsAffected();
    if (!t.Executa(q,
                   QStringLiteral("UPDATE erp_ven.romaneio SET placa_veiculo = ?, uf_placa = ?, codigo_modalidade_frete = ?,"
                                  " sequencial_transportadora = ? WHERE sequencial_romaneio = ?"),
                   {placa, uf, e.modalidadeFrete, e.transportadora != 0 ? QVariant(e.transportadora) : QVariant(QMetaType(QMetaType::LongLong)),
                    e.romaneio},
                   &erro))
        return Recusa(erro);
    if (!t.Conclui(&erro))
        return Recusa(erro);
    return {true, QStringLiteral("Romaneio %1 expedido: %2 pedido(s), %3 item(ns).").arg(e.romaneio).arg(pedidos).arg(linhas.size())};
}

// What the bank pays of a title in a batch: its open value on the payment day (fine and interest
// still owed, what was paid of the face left out) in reais, a title in another currency at its
// index's rate of that day (null without one). Takes the payment day twice.
const char *const kValorLote =
    "round(erp_fin.pkg_titulo_pagar__valor_aberto(t.sequencial_titulo_pagar, CAST(? AS timestamp))"
    "      * CASE WHEN t.codigo_indice IS NULL"
    "               OR t.codigo_indice = coalesce((SELECT c.moeda_nacional FROM erp.config_erp c LIMIT 1), 1) THEN 1"
    "             ELSE nullif(erp_fin.valor_indice(t.codigo_indice, CAST(? AS timestamp)), 0) END, 2)";

ResultadoEtapa FormaLotePagamento(QSqlDatabase &conexao, qint64 conta, const QDate &data, const QList<qint64> &titulos, qint64 *lote)
{
    if (titulos.isEmpty())
        return Recusa(QStringLiteral("Marque os títulos do lote."));
    if (!data.isValid())
        return Recusa(QStringLiteral("Informe a data de pagamento."));
    Transacao t(conexao, QStringLiteral("formar o lote de pagamento"));
    QString erro;
    if (!t.Inicia(&erro))
        return Recusa(erro);
    QSqlQuery q;
    if (!t.Executa(q,
                   QStringLiteral("SELECT c.codigo_empresa, c.codigo_banco FROM erp_fin.conta_corrente c"
                                  "  JOIN erp_fin.parametro_pagamento_eletronico p ON p.sequencial_conta_corrente = c.sequencial_conta_corrente"
                                  " WHERE c.sequencial_conta_corrente = ?"),
                   {conta}, &erro))
        return Recusa(erro);
    if (!q.next())
        return Recusa(QStringLiteral("A conta %1 não tem parâmetros de pagamento eletrônico.").arg(conta));
    const QVariant empresa = q.value(0), banco = q.value(1);
    // Each title: open, not in a batch waiting for its answer, with its instruction at the bank.
    QList<QPair<qint64, qint64>> itens;  // title, instruction
    for (qint64 titulo : titulos) {
        if (!t.Executa(q,
                       QStringLiteral("SELECT t.numero_titulo, t.data_baixa IS NOT NULL,"
                                      "       EXISTS (SELECT 1 FROM erp_fin.item_pagamento_eletronico i"
                                      "                WHERE i.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND i.retorno IS NULL),"
                                      "       (SELECT max(m.id_titulo_pagar_modalidade) FROM erp_fin.titulo_pagar_modalidade m"
                                      "         WHERE m.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND m.codigo_banco = ?), ") +
                           QLatin1String(kValorLote) +
                           QStringLiteral(", n.retencao_pagamento, n.nota_entrada"
                                          "  FROM erp_fin.titulo_pagar t"
                                          "  LEFT JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = t.sequencial_nota_entrada"
                                          " WHERE t.sequencial_titulo_pagar = ? FOR UPDATE OF t"),
                       {banco, data.toString(Qt::ISODate), data.toString(Qt::ISODate), titulo}, &erro))
            return Recusa(erro);
        if (!q.next())
            return Recusa(QStringLiteral("O título %1 não existe.").arg(titulo));
        const QString numero = q.value(0).toString();
        if (q.value(1).toBool())
            return Recusa(QStringLiteral("O título %1 já está baixado.").arg(numero));
        if (q.value(2).toBool())
            return Recusa(QStringLiteral("O título %1 já está num lote de pagamento sem retorno.").arg(numero));
        if (q.value(3).isNull())
            return Recusa(QStringLiteral("O título %1 não tem dados de pagamento no banco %2 da conta.").arg(numero, banco.toString()));
        if (q.value(4).isNull())
            return Recusa(QStringLiteral("O título %1 está em outra moeda e não há cotação do seu índice em %2: o valor a pagar "
                                         "em reais não pode ser calculado.")
                              .arg(numero, data.toString(QStringLiteral("dd/MM/yyyy"))));
        // A payable held by its invoice (an imported document nobody has vouched for) is paid only
        // once a person confirms it in the title's editor.
        if (!q.value(5).isNull() && !q.value(5).toString().isEmpty())
            return Recusa(QStringLiteral("O título %1 está retido (%2 na nota de entrada %3): confirme a autorização no título a pagar "
                                         "antes de pagá-lo.")
                              .arg(numero, q.value(5).toString(), q.value(6).toString()));
        itens << qMakePair(titulo, q.value(3).toLongLong());
    }
    if (!t.Executa(q, QStringLiteral("SELECT nextval('erp_fin.sq_pagamento_eletronico')"), {}, &erro) || !q.next())
        return Recusa(erro);
    const qint64 chave = q.value(0).toLongLong();
    if (!t.Executa(q,
                   QStringLiteral("INSERT INTO erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,"
                                  " sequencial_conta_corrente, data_pagamento, situacao, remessa_pix, usuario, data_cadastro)"
                                  " VALUES (?, ?, ?, ?, CAST(? AS date), 'A', 0, upper(session_user), localtimestamp(0))"),
                   {chave, chave, empresa, conta, data.toString(Qt::ISODate)}, &erro))
        return Recusa(erro);
    for (const auto &[titulo, modalidade] : itens)
        if (!t.Executa(q,
                       QStringLiteral("INSERT INTO erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,"
                                      " sequencial_titulo_pagar, id_titulo_pagar_modalidade, valor_pagamento)"
                                      " SELECT nextval('erp_fin.sq_item_pagamento_eletronico'), ?, t.sequencial_titulo_pagar, ?, ") +
                           QLatin1String(kValorLote) +
                           QStringLiteral("   FROM erp_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = ?"),
                       {chave, modalidade, data.toString(Qt::ISODate), data.toString(Qt::ISODate), titulo}, &erro))
            return Recusa(erro);
    if (!t.Conclui(&erro))
        return Recusa(erro);
    if (lote)
        *lote = chave;
    return {true, QStringLiteral("Lote de pagamento %1 formado com %2 título(s).").arg(chave).arg(itens.size())};
}

// ---- screens ---------------------------------------------------------------------------------

namespace {

QTableWidget *Grade(QWidget *pai, const QStringList &titulos, const char *nome)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->setVisible(false);
    // Each column as wide as its title from the start, before any row comes to widen it.
    g->resizeColumnsToContents();
    return g;
}

// An amount as the database writes a numeric ("1234.5") in the screen's language: "1.234,50".
// A quantity of the database's numeric text as the screen writes it: thousands grouped, the decimal
// comma, two decimals at least and the stored ones beyond ("25.5" is "25,50", "1234.125" "1.234,125").
QString Quantidade(const QString &numerico)
{
    QString t = numerico.trimmed();
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    QString decimais = ponto < 0 ? QString() : t.mid(ponto + 1);
    while (decimais.size() > 2 && decimais.endsWith(QLatin1Char('0')))
        decimais.chop(1);
    QString inteiro = ponto < 0 ? t : t.left(ponto);
    const bool negativo = inteiro.startsWith(QLatin1Char('-'));
    if (negativo)
        inteiro.remove(0, 1);
    if (inteiro.isEmpty())
        inteiro = QStringLiteral("0");
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    const QString casas = (decimais + QStringLiteral("00")).left(std::max<qsizetype>(2, decimais.size()));
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char(',') + casas;
}

QString Dinheiro(const QString &numerico)
{
    QString t = numerico.trimmed();
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo)
        t.remove(0, 1);
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    QString inteiro = ponto < 0 ? t : t.left(ponto);
    QString centavos = ponto < 0 ? QString() : t.mid(ponto + 1);
    centavos = (centavos + QStringLiteral("00")).left(2);  // the amounts shown are stored with two decimals
    if (inteiro.isEmpty())
        inteiro = QStringLiteral("0");
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char(',') + centavos;
}

QTableWidgetItem *Celula(const QVariant &v, bool editavel = false)
{
    auto *c = new QTableWidgetItem(v.toString());
    // An amount as the session writes it ("22.511,50") lines up on the right.
    static const QRegularExpression valor(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2,}$"));
    if (valor.match(c->text()).hasMatch())
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (!editavel)
        c->setFlags(c->flags() & ~Qt::ItemIsEditable);
    return c;
}

// A message of a step under the step's title; the box as wide as its title, which the window's
// frame would otherwise elide ("Aprova… Pedidos").
void Mensagem(QWidget *pai, QMessageBox::Icon icone, const QString &texto)
{
    QMessageBox box(icone, pai->windowTitle(), texto, QMessageBox::Ok, pai);
    const int largura = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + 160;
    if (auto *g = qobject_cast<QGridLayout *>(box.layout()))
        g->addItem(new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), g->rowCount(), 0, 1, g->columnCount());
    box.exec();
}

// Fills `g` with the rows of `sql`; false with a message box when the query fails.
bool Preenche(QWidget *pai, QSqlDatabase &conexao, QTableWidget *g, const QString &sql, const QVariantList &valores,
              const std::function<void(int linha, const QSqlQuery &)> &extra = {})
{
    g->setRowCount(0);
    QSqlQuery q(conexao);
    q.prepare(sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        Mensagem(pai, QMessageBox::Critical, QStringLiteral("Não foi possível ler os dados: %1").arg(q.lastError().databaseText()));
        return false;
    }
    while (q.next()) {
        const int l = g->rowCount();
        g->insertRow(l);
        for (int c = 0; c < g->columnCount() && c < q.record().count(); ++c)
            g->setItem(l, c, Celula(q.value(c)));
        if (extra)
            extra(l, q);
    }
    g->resizeColumnsToContents();
    return true;
}

void Informa(QWidget *pai, const ResultadoEtapa &r)
{
    Mensagem(pai, r.ok ? QMessageBox::Information : QMessageBox::Warning, r.mensagem);
}

}  // namespace

void MostraAprovacaoPedido(QWidget *parent, QSqlDatabase &conexao)
{
    QDialog d(parent);
    d.setObjectName(QStringLiteral("HostAprovacaoPedido"));
    d.setWindowTitle(QStringLiteral("Aprovação de Pedidos"));
    auto *v = new QVBoxLayout(&d);
    v->addWidget(new QLabel(QStringLiteral("Pedidos fechados aguardando aprovação (situação Pendente):"), &d));
    QTableWidget *g = Grade(&d, {QStringLiteral("Chave"), QStringLiteral("Pedido"), QStringLiteral("Empresa"), QStringLiteral("Emissão"),
                                 QStringLiteral("Cliente"), QStringLiteral("Valor"), QStringLiteral("Aguardando Liberação de Preço")},
                            "GrdPedidos");
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    v->addWidget(g, 1);
    auto *botoes = new QDialogButtonBox(&d);
    QPushButton *aprovar = botoes->addButton(QStringLiteral("&Aprovar"), QDialogButtonBox::ActionRole);
    aprovar->setObjectName(QStringLiteral("BtnAprovar"));
    botoes->addButton(QStringLiteral("&Fechar"), QDialogButtonBox::RejectRole);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    v->addWidget(botoes);
    // The value is the order's as its editor computes it: each item at what it is charged by (a
    // box of a product weighed in kilograms at its weight), the cancelled ones left out.
    auto recarrega = [&] {
        Preenche(&d, conexao, g,
                 QStringLiteral("SELECT p.sequencial_pedido, p.numero_pedido, p.codigo_empresa, to_char(p.data_emissao, 'DD/MM/YYYY'),"
                                "       p.codigo_cliente || ' - ' || coalesce(c.razao_social, ''),"
                                "       erp_ven.valor_pedido(p.sequencial_pedido)::text,"
                                "       erp_ven.pkg_item_pedido__aguardando_liberacao_preco(p.sequencial_pedido)"
                                "  FROM erp_ven.pedido p LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente"
                                " WHERE p.situacao = 'E' AND p.fechado = 1"
                                "   AND EXISTS (SELECT 1 FROM erp_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido)"
                                " ORDER BY p.data_emissao, p.numero_pedido"),
                 {}, [&](int l, const QSqlQuery &q) { g->setItem(l, 5, Celula(Dinheiro(q.value(5).toString()))); });
        aprovar->setEnabled(g->rowCount() > 0);
        if (g->rowCount() > 0)
            g->selectRow(0);
    };
    QObject::connect(aprovar, &QPushButton::clicked, &d, [&] {
        const int l = g->currentRow();
        if (l < 0)
            return;
        Informa(&d, AprovaPedido(conexao, g->item(l, 0)->text().toLongLong()));
        recarrega();
    });
    recarrega();
    d.resize(900, 420);
    d.exec();
}

void MostraExpedicaoRomaneio(QWidget *parent, QSqlDatabase &conexao)
{
    QDialog d(parent);
    d.setObjectName(QStringLiteral("HostExpedicaoRomaneio"));
    d.setWindowTitle(QStringLiteral("Expedição de Romaneio"));
    auto *v = new QVBoxLayout(&d);
    auto *f = new QFormLayout;
    auto *romaneio = new QLineEdit(&d);
    romaneio->setObjectName(QStringLiteral("EdtRomaneio"));
    auto *localiza = new QPushButton(QStringLiteral("&Localizar"), &d);
    localiza->setObjectName(QStringLiteral("BtnLocaliza"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(romaneio);
    linha->addWidget(localiza);
    f->addRow(QStringLiteral("Romaneio"), linha);
    auto *placa = new QLineEdit(&d);
    placa->setObjectName(QStringLiteral("EdtPlaca"));
    placa->setMaxLength(10);
    f->addRow(QStringLiteral("Placa do veículo"), placa);
    auto *uf = new QLineEdit(&d);
    uf->setObjectName(QStringLiteral("EdtUF"));
    uf->setMaxLength(2);
    f->addRow(QStringLiteral("UF da placa"), uf);
    auto *transportadora = new QLineEdit(&d);
    transportadora->setObjectName(QStringLiteral("EdtTransportadora"));
    f->addRow(QStringLiteral("Transportadora (código)"), transportadora);
    auto *modalidade = new QComboBox(&d);
    modalidade->setObjectName(QStringLiteral("CmbModalidade"));
    for (const auto &[codigo, texto] : {std::pair{0, "0 - Por conta do emitente (CIF)"}, std::pair{1, "1 - Por conta do destinatário (FOB)"},
                                        std::pair{2, "2 - Por conta de terceiros"}, std::pair{3, "3 - Transporte próprio do remetente"},
                                        std::pair{4, "4 - Transporte próprio do destinatário"}, std::pair{9, "9 - Sem frete"}})
        modalidade->addItem(QString::fromUtf8(texto), codigo);
    f->addRow(QStringLiteral("Modalidade do frete"), modalidade);
    v->addLayout(f);
    v->addWidget(new QLabel(QStringLiteral("Itens dos pedidos aprovados (quantidade e peso expedidos):"), &d));
    QTableWidget *g = Grade(&d, {QStringLiteral("Item"), QStringLiteral("Pedido"), QStringLiteral("Produto"), QStringLiteral("Unidade"),
                                 QStringLiteral("Quantidade Pedida"), QStringLiteral("Quantidade Expedida"), QStringLiteral("Peso Expedido (kg)")},
                            "GrdItens");
    v->addWidget(g, 1);
    auto *botoes = new QDialogButtonBox(&d);
    QPushButton *expedir = botoes->addButton(QStringLiteral("&Expedir"), QDialogButtonBox::ActionRole);
    expedir->setObjectName(QStringLiteral("BtnExpedir"));
    expedir->setEnabled(false);
    botoes->addButton(QStringLiteral("&Fechar"), QDialogButtonBox::RejectRole);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    v->addWidget(botoes);
    QObject::connect(romaneio, &QLineEdit::textChanged, expedir, [expedir, g] {
        expedir->setEnabled(false);
        g->setRowCount(0);
    });
    QObject::connect(localiza, &QPushButton::clicked, &d, [&] {
        bool ok = false;
        const qint64 r = romaneio->text().trimmed().toLongLong(&ok);
        if (!ok) {
            Mensagem(&d, QMessageBox::Warning, QStringLiteral("Informe o número do romaneio."));
            return;
        }
        QSqlQuery c(conexao);
        c.prepare(QStringLiteral("SELECT placa_veiculo, uf_placa, sequencial_transportadora, codigo_modalidade_frete"
                                 "  FROM erp_ven.romaneio WHERE sequencial_romaneio = ?"));
        c.addBindValue(r);
        if (!c.exec() || !c.next()) {
            Mensagem(&d, QMessageBox::Warning, QStringLiteral("O romaneio %1 não existe.").arg(r));
            return;
        }
        placa->setText(c.value(0).toString());
        uf->setText(c.value(1).toString());
        transportadora->setText(c.value(2).isNull() ? QString() : c.value(2).toString());
        const int m = modalidade->findData(c.value(3).isNull() ? 0 : c.value(3).toInt());
        modalidade->setCurrentIndex(m < 0 ? 0 : m);
        // Units propose the ordered count and wait for their weight; weight items propose both.
        Preenche(&d, conexao, g,
                 QStringLiteral("SELECT i.sequencial_item_pedido, p.numero_pedido, coalesce(pr.codigo_produto || ' - ' || pr.nome, ''),"
                                "       CASE WHEN i.tipo_unidade_medida = 'U' THEN 'Unidade' ELSE 'Peso' END,"
                                "       i.quantidade, i.tipo_unidade_medida"
                                "  FROM erp_ven.item_pedido i JOIN erp_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido"
                                "  LEFT JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto"
                                " WHERE p.sequencial_romaneio = ? AND p.situacao = 'A' AND coalesce(i.rotulo, ' ') <> 'CANCELADO'"
                                " ORDER BY i.sequencial_item_pedido"),
                 {r}, [&](int l, const QSqlQuery &q) {
                     const bool unidade = q.value(5).toString() == QLatin1String("U");
                     // The proposals with the decimal comma and two decimals at least, as quantities
                     // are written, ungrouped, as the clerk types over them ("25,50").
                     const QString pedida = QString(Quantidade(q.value(4).toString())).remove(QLatin1Char('.'));
                     g->setItem(l, 4, Celula(Quantidade(q.value(4).toString())));
                     g->setItem(l, 5, Celula(unidade ? pedida : QStringLiteral("1,00"), true));
                     g->setItem(l, 6, Celula(unidade ? QString() : pedida, true));
                 });
        expedir->setEnabled(g->rowCount() > 0);
        if (g->rowCount() == 0)
            Mensagem(&d, QMessageBox::Warning,
                                 QStringLiteral("O romaneio %1 não tem pedido aprovado com itens a expedir.").arg(r));
    });
    QObject::connect(expedir, &QPushButton::clicked, &d, [&] {
        Expedicao e;
        e.romaneio = romaneio->text().trimmed().toLongLong();
        e.placa = placa->text();
        e.ufPlaca = uf->text();
        bool ok = true;
        e.transportadora = transportadora->text().trimmed().isEmpty() ? 0 : transportadora->text().trimmed().toLongLong(&ok);
        if (!ok) {
            Mensagem(&d, QMessageBox::Warning, QStringLiteral("Código de transportadora inválido."));
            return;
        }
        e.modalidadeFrete = modalidade->currentData().toInt();
        for (int l = 0; l < g->rowCount(); ++l) {
            auto texto = [&](int c) { return g->item(l, c) ? g->item(l, c)->text() : QString(); };
            e.itens << ItemExpedido{g->item(l, 0)->text().toLongLong(), texto(5), texto(6)};
        }
        const ResultadoEtapa r = ExpedeRomaneio(conexao, e);
        Informa(&d, r);
        if (r.ok)
            d.accept();
    });
    d.resize(900, 480);
    d.exec();
}

void MostraFormacaoLote(QWidget *parent, QSqlDatabase &conexao)
{
    QDialog d(parent);
    d.setObjectName(QStringLiteral("HostFormacaoLote"));
    d.setWindowTitle(QStringLiteral("Formação de Lote de Pagamento"));
    auto *v = new QVBoxLayout(&d);
    auto *f = new QFormLayout;
    auto *conta = new QComboBox(&d);
    conta->setObjectName(QStringLiteral("CmbConta"));
    {
        QSqlQuery q(conexao);
        if (q.exec(QStringLiteral("SELECT c.sequencial_conta_corrente, c.codigo_banco, c.codigo_agencia, c.numero_conta,"
                                  "       coalesce(c.descricao, c.nome, ''), c.codigo_empresa"
                                  "  FROM erp_fin.conta_corrente c"
                                  "  JOIN erp_fin.parametro_pagamento_eletronico p ON p.sequencial_conta_corrente = c.sequencial_conta_corrente"
                                  " ORDER BY c.codigo_empresa, c.codigo_banco, c.sequencial_conta_corrente")))
            while (q.next())
                conta->addItem(QStringLiteral("%1 - banco %2, ag. %3, conta %4 %5 (empresa %6)")
                                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                        q.value(4).toString(), q.value(5).toString()),
                               q.value(0));
    }
    f->addRow(QStringLiteral("Conta pagadora"), conta);
    auto *data = new QDateEdit(DateTimeToQDate(Date()), &d);
    data->setObjectName(QStringLiteral("EdtDataPagamento"));
    data->setCalendarPopup(true);
    data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("Data de pagamento"), data);
    v->addLayout(f);
    v->addWidget(new QLabel(QStringLiteral("Títulos em aberto com dados de pagamento no banco da conta (marque os do lote):"), &d));
    QTableWidget *g = Grade(&d, {QStringLiteral("Chave"), QStringLiteral("Título"), QStringLiteral("Fornecedor"), QStringLiteral("Vencimento"),
                                 QStringLiteral("Valor"), QStringLiteral("Modalidade"), QStringLiteral("Retido")},
                            "GrdTitulos");
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(g, 1);
    auto *botoes = new QDialogButtonBox(&d);
    QPushButton *formar = botoes->addButton(QStringLiteral("F&ormar Lote"), QDialogButtonBox::ActionRole);
    formar->setObjectName(QStringLiteral("BtnFormar"));
    botoes->addButton(QStringLiteral("&Fechar"), QDialogButtonBox::RejectRole);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    v->addWidget(botoes);
    auto recarrega = [&] {
        Preenche(&d, conexao, g,
                 QStringLiteral("SELECT t.sequencial_titulo_pagar, t.numero_titulo, t.codigo_fornecedor || ' - ' || coalesce(f.razao_social, ''),"
                                "       to_char(t.data_vencimento, 'DD/MM/YYYY'),"
                                "       (t.valor - coalesce(t.valor_pago, 0))::text, max(m.modalidade_pagamento),"
                                "       coalesce(max(n.retencao_pagamento), '')"
                                "  FROM erp_fin.titulo_pagar t"
                                "  JOIN erp_fin.titulo_pagar_modalidade m ON m.sequencial_titulo_pagar = t.sequencial_titulo_pagar"
                                "  JOIN erp_fin.conta_corrente c ON c.codigo_banco = m.codigo_banco AND c.codigo_empresa = t.codigo_empresa"
                                "  LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor"
                                "  LEFT JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = t.sequencial_nota_entrada"
                                " WHERE c.sequencial_conta_corrente = ? AND t.data_baixa IS NULL"
                                "   AND NOT EXISTS (SELECT 1 FROM erp_fin.item_pagamento_eletronico i"
                                "                    WHERE i.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND i.retorno IS NULL)"
                                " GROUP BY t.sequencial_titulo_pagar, t.numero_titulo, t.codigo_fornecedor, f.razao_social,"
                                "          t.data_vencimento, t.valor, t.valor_pago"
                                " ORDER BY t.data_vencimento, t.sequencial_titulo_pagar"),
                 {conta->currentData()}, [&](int l, const QSqlQuery &q) {
                     g->setItem(l, 4, Celula(Dinheiro(q.value(4).toString())));
                     g->item(l, 0)->setFlags(g->item(l, 0)->flags() | Qt::ItemIsUserCheckable);
                     g->item(l, 0)->setCheckState(Qt::Unchecked);
                 });
        formar->setEnabled(g->rowCount() > 0);
    };
    QObject::connect(conta, &QComboBox::currentIndexChanged, &d, [&] { recarrega(); });
    QObject::connect(formar, &QPushButton::clicked, &d, [&] {
        QList<qint64> titulos;
        for (int l = 0; l < g->rowCount(); ++l)
            if (g->item(l, 0)->checkState() == Qt::Checked)
                titulos << g->item(l, 0)->text().toLongLong();
        Informa(&d, FormaLotePagamento(conexao, conta->currentData().toLongLong(), data->date(), titulos));
        recarrega();
    });
    recarrega();
    d.resize(900, 460);
    d.exec();
}
