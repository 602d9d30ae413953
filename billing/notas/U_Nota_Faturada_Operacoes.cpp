#include "U_Nota_Faturada_Operacoes.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "Math.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"

#include <initializer_list>
#include <utility>

namespace notas {

namespace {

using Parametros = std::initializer_list<std::pair<const char *, QVariant>>;

void Liga(TQuery &q, Parametros parametros)
{
    for (const auto &[nome, valor] : parametros) {
        TParam *p = q.ParamByName(QString::fromLatin1(nome));
        switch (valor.typeId()) {
        case QMetaType::Double:
            p->SetAsFloat(valor.toDouble());
            break;
        case QMetaType::QString:
            p->SetAsString(valor.toString());
            break;
        case QMetaType::Int:
            p->SetAsInteger(valor.toInt());
            break;
        default:
            p->SetAsLargeInt(valor.toLongLong());
        }
    }
}

void Executa(const QString &sql, Parametros parametros = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    Liga(q, parametros);
    q.ExecSQL();
}

QVariant Primeiro(const QString &sql, Parametros parametros = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    Liga(q, parametros);
    q.Open();
    return q.Eof() ? QVariant() : q.FieldByName(QStringLiteral("v"))->AsVariant();
}

// An invoice under an NF-e the authority holds, or may hold (authorised, or sent and awaiting
// its answer), is neither cancelled, deleted, undone nor released here: the first such invoice
// of those `criterio` selects (a condition on erp_mat.nota_saida n) stops the action with the
// reason and what to do, before anything is written.
void RecusaNFeEmUso(const QString &criterio, Parametros parametros)
{
    const QVariant motivo = Primeiro(QStringLiteral(
        "SELECT m.v FROM (SELECT erp_nfe.nfe_impede_alteracao(n.id_nota_fiscal) AS v, n.nota_saida FROM erp_mat.nota_saida n"
        " WHERE ") + criterio + QStringLiteral(") m WHERE m.v IS NOT NULL ORDER BY m.nota_saida LIMIT 1"), parametros);
    if (!motivo.isNull() && !motivo.toString().isEmpty())
        throw Exception(motivo.toString());
}

// Runs `corpo` in a transaction of "Data_Base" (a savepoint inside the caller's one).
template <class F>
void EmTransacao(F &&corpo)
{
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    db->StartTransaction();
    try {
        corpo();
        db->Commit();
    } catch (...) {
        db->Rollback();
        throw;
    }
}

// Batches distributed to the items of an invoice (or to one item) are freed.
void LiberaLotesNota(qint64 nota)
{
    Executa(QStringLiteral("/*PRG# 4497*/ UPDATE erp_ven.item_pedido_lote SET distribuido = 0, id_item_saida_produto = NULL "
                           "WHERE distribuido = 1 AND id_item_saida_produto IN (SELECT id_item_saida_produto "
                           "FROM erp_ven.item_saida_produto WHERE sequencial_nota_saida = :NOTA)"),
            {{"NOTA", nota}});
}

void CancelaPedido(qint64 pedido, bool reimprimir)
{
    Executa(QStringLiteral("/*PRG# 4497*/ UPDATE erp_ven.pedido SET situacao = 'C', reimprimir_nota = :REIMPRIMIR "
                           "WHERE sequencial_pedido = :PEDIDO"),
            {{"REIMPRIMIR", int(reimprimir)}, {"PEDIDO", pedido}});
}

}  // namespace

QString NFeImpedeAlteracao(qint64 nota)
{
    return Primeiro(QStringLiteral("SELECT erp_nfe.nfe_impede_alteracao(n.id_nota_fiscal) AS v FROM erp_mat.nota_saida n"
                                   " WHERE n.sequencial_nota_saida = :NOTA"),
                    {{"NOTA", nota}})
        .toString();
}

void AvisaNFeImpedeAlteracao(qint64 nota)
{
    if (const QString motivo = NFeImpedeAlteracao(nota); !motivo.isEmpty()) {
        MessageDlg(motivo, mtWarning, {mbOK});
        Abort();
    }
}

bool RamoFrigorifico(const QString &ramo)
{
    return ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP");
}

void CancelaNotaSaida(const Cancelamento &c)
{
    RecusaNFeEmUso(QStringLiteral("n.sequencial_nota_saida = :NOTA"), {{"NOTA", c.sequencialNotaSaida}});
    EmTransacao([&] {
        Executa(QStringLiteral("/*PRG# 4497*/ UPDATE erp_mat.nota_saida SET observacoes_livros_fiscais = :MOTIVO "
                               "WHERE sequencial_nota_saida = :NOTA"),
                {{"MOTIVO", c.motivo}, {"NOTA", c.sequencialNotaSaida}});
        const bool pacote = RamoFrigorifico(c.ramo) || c.ramo == QLatin1String("AGRI") ||
                            c.calculoFaturamento == QLatin1String("METODO_B");
        if (pacote) {
            Executa(QStringLiteral("/*PRG# 4497*/ SELECT erp_ven.pkg_pedido__cancelar_nota_saida(:SEQUENCIAL_PEDIDO, "
                                   ":SEQUENCIAL_NOTA_SAIDA, :REIMPRIMIR_NOTA)"),
                    {{"SEQUENCIAL_PEDIDO", c.sequencialPedido}, {"SEQUENCIAL_NOTA_SAIDA", c.sequencialNotaSaida},
                     {"REIMPRIMIR_NOTA", int(c.reimprimir)}});
            if (!c.reimprimir && c.romaneioDistribui)
                LiberaLotesNota(c.sequencialNotaSaida);
        }
        if (!pacote && !c.romaneioDistribui) {
            CancelaPedido(c.sequencialPedido, c.reimprimir);
        } else if (Primeiro(QStringLiteral("/*PRG# 4497*/ SELECT 1 AS v FROM erp_mat.nota_saida WHERE sequencial_pedido = "
                                           ":SEQUENCIAL_PEDIDO AND situacao <> 'C' LIMIT 1"),
                            {{"SEQUENCIAL_PEDIDO", c.sequencialPedido}})
                       .isNull()) {
            CancelaPedido(c.sequencialPedido, c.reimprimir);
        }
    });
}

void ExcluiNotaSaida(qint64 nota, const QString &ramo, const Romaneio &romaneio)
{
    RecusaNFeEmUso(QStringLiteral("n.sequencial_nota_saida = :NOTA"), {{"NOTA", nota}});
    EmTransacao([&] {
        const bool frig = RamoFrigorifico(ramo);
        if (frig) {
            Executa(QStringLiteral("/*PRG#4492*/ DELETE FROM erp_ven.item_romaneio WHERE sequencial_romaneio = :ROMANEIO "
                                   "AND sequencial_nota_saida = :NOTA"),
                    {{"ROMANEIO", romaneio.sequencial}, {"NOTA", nota}});
            Executa(QStringLiteral("/*PRG#4492*/ DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber IN "
                                   "(SELECT sequencial_titulo_receber FROM erp_fin.relacionamento_titulo_receber "
                                   "WHERE sequencial_nota_saida = :NOTA)"),
                    {{"NOTA", nota}});
            Executa(QStringLiteral("/*PRG#4492*/ DELETE FROM erp_fin.relacionamento_titulo_receber "
                                   "WHERE sequencial_nota_saida = :NOTA"),
                    {{"NOTA", nota}});
        }
        Executa(QStringLiteral("/*PRG#4492*/ DELETE FROM erp_fis.tributacao_saida WHERE sequencial_nota_saida = :NOTA"),
                {{"NOTA", nota}});
        Executa(QStringLiteral("/*PRG#4492*/ DELETE FROM erp_mat.nota_saida WHERE sequencial_nota_saida = :NOTA"),
                {{"NOTA", nota}});
        if (frig && romaneio.Distribui())
            LiberaLotesNota(nota);
    });
}

namespace {

// The invoices the undo of an order's billing deletes.
const char *const kNotasDesfeitas =
    "n.sequencial_romaneio = :ROMANEIO AND n.sequencial_pedido = :PEDIDO AND n.situacao = 'G' AND coalesce(n.origem, ' ') <> 'M'";

}  // namespace

void AvisaNFeImpedeDesfazer(qint64 sequencialRomaneio, qint64 sequencialPedido)
{
    try {
        RecusaNFeEmUso(QLatin1String(kNotasDesfeitas), {{"ROMANEIO", sequencialRomaneio}, {"PEDIDO", sequencialPedido}});
    } catch (const Exception &e) {
        MessageDlg(e.Message(), mtWarning, {mbOK});
        Abort();
    }
}

void DesfazFaturamento(qint64 sequencialRomaneio, qint64 sequencialPedido)
{
    RecusaNFeEmUso(QLatin1String(kNotasDesfeitas), {{"ROMANEIO", sequencialRomaneio}, {"PEDIDO", sequencialPedido}});
    EmTransacao([&] {
        Executa(QStringLiteral("/*PRG#4492*/ SELECT erp_ven.pkg_nota_saida__desfazer_faturamento(:SEQ_ROMANEIO, "
                               ":SEQUENCIAL_PEDIDO)"),
                {{"SEQ_ROMANEIO", sequencialRomaneio}, {"SEQUENCIAL_PEDIDO", sequencialPedido}});
    });
}

void LiberaNotas(const QList<qint64> &notas)
{
    for (qint64 n : notas)
        RecusaNFeEmUso(QStringLiteral("n.sequencial_nota_saida = :NOTA"), {{"NOTA", n}});
    EmTransacao([&] {
        LimpaClausulaIn(0);
        for (qint64 n : notas)
            InsereClausulaIn(0, QVariant(n));
        Executa(QStringLiteral("/*PRG#4492*/ UPDATE erp_mat.nota_saida SET nota_saida = nota_saida + 1000, situacao = 'G' "
                               "WHERE sequencial_nota_saida IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)"));
    });
}

void RecalculaPesoLiquido(qint64 nota)
{
    EmTransacao([&] {
        Executa(QStringLiteral("SELECT erp_ven.pkg_nota_saida__calcula_peso_b(:NOTA)"), {{"NOTA", nota}});
    });
}

qint64 GravaPesagem(qint64 item, qint64 idPesagem, double peso, qint64 idLote, int numeroCaixa)
{
    qint64 chave = idPesagem;
    RecusaNFeEmUso(QStringLiteral("n.sequencial_nota_saida = (SELECT i.sequencial_nota_saida FROM erp_ven.item_saida_produto i"
                                  " WHERE i.id_item_saida_produto = :ITEM)"),
                   {{"ITEM", item}});
    EmTransacao([&] {
        if (chave == 0) {
            chave = ProximoSequencial(QStringLiteral("erp_ven.sq_item_saida_produto_lote"));
            Executa(QStringLiteral("INSERT INTO erp_ven.item_saida_produto_lote (id_item_saida_produto_lote, "
                                   "id_item_saida_produto, id_lote, peso, numero_caixa) VALUES (:ID, :ITEM, "
                                   "nullif(:LOTE, 0), :PESO, nullif(:CAIXA, 0))"),
                    {{"ID", chave}, {"ITEM", item}, {"LOTE", idLote}, {"PESO", peso}, {"CAIXA", numeroCaixa}});
        } else {
            Executa(QStringLiteral("UPDATE erp_ven.item_saida_produto_lote SET peso = :PESO "
                                   "WHERE id_item_saida_produto_lote = :ID"),
                    {{"PESO", peso}, {"ID", chave}});
        }
        // The net weight follows what is stored: a changed weighing counts once, at its new weight.
        Executa(QStringLiteral("SELECT erp_ven.pkg_nota_saida__calcula_peso_b(sequencial_nota_saida) "
                               "FROM erp_ven.item_saida_produto WHERE id_item_saida_produto = :ITEM"),
                {{"ITEM", item}});
    });
    return chave;
}

void ExcluiPesagem(qint64 idPesagem)
{
    RecusaNFeEmUso(QStringLiteral("n.sequencial_nota_saida = (SELECT i.sequencial_nota_saida FROM erp_ven.item_saida_produto_lote l"
                                  " JOIN erp_ven.item_saida_produto i ON i.id_item_saida_produto = l.id_item_saida_produto"
                                  " WHERE l.id_item_saida_produto_lote = :ID)"),
                   {{"ID", idPesagem}});
    EmTransacao([&] {
        const QVariant nota = Primeiro(
            QStringLiteral("SELECT i.sequencial_nota_saida AS v FROM erp_ven.item_saida_produto_lote l "
                           "JOIN erp_ven.item_saida_produto i ON i.id_item_saida_produto = l.id_item_saida_produto "
                           "WHERE l.id_item_saida_produto_lote = :ID"),
            {{"ID", idPesagem}});
        Executa(QStringLiteral("DELETE FROM erp_ven.item_saida_produto_lote WHERE id_item_saida_produto_lote = :ID"),
                {{"ID", idPesagem}});
        if (!nota.isNull())
            Executa(QStringLiteral("SELECT erp_ven.pkg_nota_saida__calcula_peso_b(:NOTA)"), {{"NOTA", nota.toLongLong()}});
    });
}

void GeraTitulos(qint64 nota, int representante, int especie, int condicao)
{
    RecusaNFeEmUso(QStringLiteral("n.sequencial_nota_saida = :NOTA"), {{"NOTA", nota}});
    EmTransacao([&] {
        Executa(QStringLiteral("SELECT erp_ven.pkg_nota_saida__gera_titulo(:NOTA, :AGENTE, :ESPECIE, :CONDICAO)"),
                {{"NOTA", nota}, {"AGENTE", representante}, {"ESPECIE", especie}, {"CONDICAO", condicao}});
    });
}

void Tributacao(qint64 nota)
{
    RecusaNFeEmUso(QStringLiteral("n.sequencial_nota_saida = :NOTA"), {{"NOTA", nota}});
    EmTransacao([&] { Executa(QStringLiteral("SELECT erp_ven.pkg_nota_saida__tributacao(:NOTA)"), {{"NOTA", nota}}); });
}

int EmiteReceituarios(qint64 agronomo, qint64 nota)
{
    int emitidas = 0;
    EmTransacao([&] {
        emitidas = Primeiro(QStringLiteral("SELECT erp_agr.pkg_emissao_receituario__imprime_receituario(:AGRONOMO, :NOTA) AS v"),
                            {{"AGRONOMO", agronomo}, {"NOTA", nota}})
                       .toInt();
    });
    return emitidas;
}

void ConfereNumeroNovaNota(TQuery &n)
{
    TField *numero = n.FieldByName(QStringLiteral("NOTA_SAIDA"));
    if (numero->IsNull())
        return;
    const QString serie = n.FieldByName(QStringLiteral("SERIE"))->AsString();
    const qint64 chave = n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt();
    Executa(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('erp_mat.nota_saida:' || coalesce(:SERIE, '')))"),
            {{"SERIE", serie}});
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT 1 FROM erp_mat.nota_saida WHERE nota_saida = :NOTA AND coalesce(serie, ' ') = "
                                 "coalesce(:SERIE, ' ') AND sequencial_nota_saida <> :CHAVE"));
    q.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(numero->AsLargeInt());
    q.ParamByName(QStringLiteral("SERIE"))->SetAsString(serie);
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(chave);
    q.Open();
    if (!q.IsEmpty())
        throw Exception(QStringLiteral("Já existe uma Nota de Saída de número %1 na série %2!").arg(numero->AsString(), serie));
}

double ValorTotalItem(bool frigorifico, bool porPeso, double quantidade, double peso, double valorUnitario,
                      double desconto)
{
    const double base = frigorifico && porPeso ? peso : quantidade;
    const double valor = base * valorUnitario - base * valorUnitario * desconto / 100.0;
    return double(Round(valor * 100)) / 100.0;
}

QString VerificaPesagens(qint64 item, bool porUnidade, double quantidade)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT count(*) AS quantidade, coalesce(sum(peso), 0) AS peso "
                                 "FROM erp_ven.item_saida_produto_lote WHERE id_item_saida_produto = :ITEM"));
    q.ParamByName(QStringLiteral("ITEM"))->SetAsLargeInt(item);
    q.Open();
    const qint64 pesagens = q.FieldByName(QStringLiteral("quantidade"))->AsLargeInt();
    if (pesagens == 0)
        return {};
    QString pesado, esperado;
    if (porUnidade) {
        pesado = FormatFloat(QStringLiteral(",0"), double(pesagens));
        esperado = FormatFloat(QStringLiteral(",0"), double(Round(quantidade)));
    } else {
        pesado = FormatFloat(QStringLiteral(",0.000"), q.FieldByName(QStringLiteral("peso"))->AsFloat());
        esperado = FormatFloat(QStringLiteral(",0.000"), quantidade);
    }
    if (pesado == esperado)
        return {};
    return QStringLiteral("O total de pesagens ( %1 ), não confere com a quantidade do item ( %2 ) !").arg(pesado, esperado);
}

}  // namespace notas
