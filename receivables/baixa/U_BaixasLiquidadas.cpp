#include "U_BaixasLiquidadas.h"

#include "DateTime.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_GravaBaixa.h"

#include <memory>

namespace receivables::baixa {

namespace {

std::unique_ptr<TQuery> Consulta(TDatabase *db, const QString &sql)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(db->DatabaseName());
    q->SQL.SetText(sql);
    return q;
}

qint64 Cents(const TField *f) { return f->IsNull() ? 0 : Centavos(f->AsFloat()); }
qint64 N(TQuery &q, const char *c) { return q.FieldByName(QString::fromLatin1(c))->AsLargeInt(); }

// The title conditions every selection shares (the origin title for conversions).
const char *kTitulo = " AND (:EMPRESA = 0 OR t.codigo_empresa = :EMPRESA) AND t.codigo_empresa_local = :LOCAL";

}  // namespace

BaixaLiquidada::Tipo BaixaLiquidada::tipo() const
{
    if (movimento != 0)
        return Banco;
    if (cheque != 0)
        return Cheque;
    if (titulo != 0)
        return Direta;
    return Conversao;
}

QList<BaixaLiquidada> ListaBaixas(TDatabase *db, const FiltroBaixas &f)
{
    const QString titulo = QString::fromLatin1(kTitulo);
    const QString periodo = QStringLiteral(" >= :INICIO AND %1 < :FIM");
    auto q = Consulta(db, QStringLiteral(
        "SELECT * FROM ("
        // direct settlements
        " SELECT f.data::date AS data, f.codigo_tipo_baixa, 'T I T'::text AS especie, t.numero_titulo::text AS documento,"
        "  f.valor_liquido AS valor, f.id_recebimento_fatura AS recebimento_fatura, f.sequencial_titulo_receber AS titulo,"
        "  0::bigint AS movimento, 0::bigint AS cheque, b.descricao::text AS historico"
        " FROM erp_fin.recebimento_fatura f"
        " JOIN erp_fin.tipo_baixa b ON b.codigo_tipo_baixa = f.codigo_tipo_baixa AND b.receber = 1 AND coalesce(b.tipo, '') <> 'V'"
        " JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = f.sequencial_titulo_receber"
        " WHERE f.data") + periodo.arg(QStringLiteral("f.data")) + titulo + QStringLiteral(
        "  AND erp_fin.pkg_tipo_baixa__permissao_usuario(f.codigo_tipo_baixa) = 1"
        " UNION"
        // bank movements
        " SELECT DISTINCT date_trunc('day', m.data)::date, r.codigo_tipo_baixa, m.codigo_especie_movimento::text,"
        "  m.documento::text, m.valor, 0::bigint, 0::bigint, m.sequencial_movimento_bancario::bigint, 0::bigint, h.descricao::text"
        " FROM erp_fin.recebimento_titulo r"
        " JOIN erp_fin.tipo_baixa b ON b.codigo_tipo_baixa = r.codigo_tipo_baixa AND b.receber = 1"
        " JOIN erp_fin.movimento_bancario m ON m.sequencial_movimento_bancario = r.sequencial_movimento_bancario"
        " LEFT JOIN erp_fin.historico_bancario h ON h.codigo_historico_bancario = m.codigo_historico"
        " JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber"
        " WHERE r.data") + periodo.arg(QStringLiteral("r.data")) + titulo + QStringLiteral(
        "  AND erp_fin.pkg_tipo_baixa__permissao_usuario(r.codigo_tipo_baixa) = 1"
        " UNION"
        // post-dated cheques
        " SELECT DISTINCT date_trunc('day', c.data)::date, r.codigo_tipo_baixa, 'P R E', c.numero_cheque::text, c.valor,"
        "  0, 0, 0, c.sequencial_cheque_pre, b.descricao::text"
        " FROM erp_fin.recebimento_titulo_cheque r"
        " JOIN erp_fin.link_recebimento_cheque l ON l.id_recebimento_titulo_cheque = r.id_recebimento_titulo_cheque"
        " JOIN erp_fin.cheque_pre c ON c.sequencial_cheque_pre = l.sequencial_cheque_pre"
        " JOIN erp_fin.tipo_baixa b ON b.codigo_tipo_baixa = r.codigo_tipo_baixa AND b.receber = 1"
        " JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber"
        " WHERE r.data") + periodo.arg(QStringLiteral("r.data")) + titulo + QStringLiteral(
        "  AND erp_fin.pkg_tipo_baixa__permissao_usuario(r.codigo_tipo_baixa) = 1"
        " UNION"
        // conversions, by the settlement rows of type V of their origin titles
        " SELECT DISTINCT v.data::date, f.codigo_tipo_baixa, 'CONV.', v.sequencial_conversao::text,"
        "  (SELECT coalesce(sum(d.valor), 0) FROM erp_fin.item_conversao_receber i2"
        "    JOIN erp_fin.titulo_receber d ON d.sequencial_titulo_receber = i2.sequencial_titulo_destino"
        "   WHERE i2.sequencial_conversao = v.sequencial_conversao),"
        "  v.sequencial_conversao, 0, 0, 0, 'CONVERSÃO DE TÍTULOS'"
        " FROM erp_fin.conversao_titulo_receber v"
        " JOIN erp_fin.item_conversao_receber i ON i.sequencial_conversao = v.sequencial_conversao"
        " JOIN erp_fin.recebimento_fatura f ON f.sequencial_titulo_receber = i.sequencial_titulo_origem"
        " JOIN erp_fin.tipo_baixa b ON b.codigo_tipo_baixa = f.codigo_tipo_baixa AND b.receber = 1 AND b.tipo = 'V'"
        " JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = i.sequencial_titulo_origem"
        " WHERE v.data") + periodo.arg(QStringLiteral("v.data")) + titulo + QStringLiteral(
        "  AND erp_fin.pkg_tipo_baixa__permissao_usuario(f.codigo_tipo_baixa) = 1"
        ") x WHERE (:TIPO = 0 OR x.codigo_tipo_baixa = :TIPO)"
        " ORDER BY x.data, x.especie, x.documento"));
    q->ParamByName(QStringLiteral("INICIO"))->SetAsDate(QDateToDateTime(f.inicio));
    q->ParamByName(QStringLiteral("FIM"))->SetAsDate(QDateToDateTime(f.fim.addDays(1)));
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(f.empresa);
    q->ParamByName(QStringLiteral("LOCAL"))->SetAsLargeInt(f.local);
    q->ParamByName(QStringLiteral("TIPO"))->SetAsInteger(f.codigoTipoBaixa);
    q->Open();
    QList<BaixaLiquidada> r;
    for (; !q->Eof(); q->Next()) {
        BaixaLiquidada b;
        b.data = DateTimeToQDate(q->FieldByName(QStringLiteral("DATA"))->AsDateTime());
        b.codigoTipoBaixa = q->FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA"))->AsInteger();
        b.especie = q->FieldByName(QStringLiteral("ESPECIE"))->AsString().trimmed();
        b.documento = q->FieldByName(QStringLiteral("DOCUMENTO"))->AsString().trimmed();
        b.historico = q->FieldByName(QStringLiteral("HISTORICO"))->AsString();
        b.valor = Cents(q->FieldByName(QStringLiteral("VALOR")));
        b.recebimentoFatura = N(*q, "RECEBIMENTO_FATURA");
        b.titulo = N(*q, "TITULO");
        b.movimento = N(*q, "MOVIMENTO");
        b.cheque = N(*q, "CHEQUE");
        r << b;
    }
    return r;
}

QList<TituloBaixado> TitulosDaBaixa(TDatabase *db, const BaixaLiquidada &b)
{
    QString origem, chave, condicao;
    switch (b.tipo()) {
    case BaixaLiquidada::Direta:
        origem = QStringLiteral("erp_fin.recebimento_fatura");
        chave = QStringLiteral("w.id_recebimento_fatura");
        condicao = QStringLiteral("w.id_recebimento_fatura = :CHAVE");
        break;
    case BaixaLiquidada::Banco:
        origem = QStringLiteral("erp_fin.recebimento_titulo");
        chave = QStringLiteral("w.sequencial_movimento_bancario");
        condicao = QStringLiteral("w.sequencial_movimento_bancario = :CHAVE");
        break;
    case BaixaLiquidada::Cheque:
        origem = QStringLiteral("erp_fin.recebimento_titulo_cheque");
        chave = QStringLiteral("w.id_recebimento_titulo_cheque");
        condicao = QStringLiteral("w.id_recebimento_titulo_cheque IN (SELECT l.id_recebimento_titulo_cheque"
                                  " FROM erp_fin.link_recebimento_cheque l WHERE l.sequencial_cheque_pre = :CHAVE)");
        break;
    case BaixaLiquidada::Conversao:
        origem = QStringLiteral("erp_fin.recebimento_fatura");
        chave = QStringLiteral("w.id_recebimento_fatura");
        condicao = QStringLiteral("w.sequencial_titulo_receber IN (SELECT i.sequencial_titulo_origem"
                                  " FROM erp_fin.item_conversao_receber i WHERE i.sequencial_conversao = :CHAVE)"
                                  " AND w.codigo_tipo_baixa IN (SELECT codigo_tipo_baixa FROM erp_fin.tipo_baixa WHERE tipo = 'V')");
        break;
    }
    auto q = Consulta(db, QStringLiteral(
        "SELECT e.codigo_especie, t.numero_titulo, w.sequencial_titulo_receber, t.codigo_cliente,"
        " substr(c.razao_social, 1, 40) AS descricao, w.valor_bruto, w.valor_liquido, w.acrescimo1, w.acrescimo2,"
        " w.desconto1, w.desconto2, w.codigo_tipo_baixa, w.data, %1 AS chave_linha,"
        " a1.conta AS ca1, a2.conta AS ca2, d1.conta AS cd1, d2.conta AS cd2"
        " FROM %2 w"
        " JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = w.sequencial_titulo_receber"
        " LEFT JOIN erp_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo"
        " LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = t.codigo_cliente"
        " LEFT JOIN erp_fis.conta_contabil a1 ON a1.codigo_conta_contabil = w.conta_acrescimo1"
        " LEFT JOIN erp_fis.conta_contabil a2 ON a2.codigo_conta_contabil = w.conta_acrescimo2"
        " LEFT JOIN erp_fis.conta_contabil d1 ON d1.codigo_conta_contabil = w.conta_desconto1"
        " LEFT JOIN erp_fis.conta_contabil d2 ON d2.codigo_conta_contabil = w.conta_desconto2"
        " WHERE %3 ORDER BY e.codigo_especie, t.numero_titulo").arg(chave, origem, condicao));
    qint64 k = 0;
    switch (b.tipo()) {
    case BaixaLiquidada::Direta: k = b.recebimentoFatura; break;
    case BaixaLiquidada::Banco: k = b.movimento; break;
    case BaixaLiquidada::Cheque: k = b.cheque; break;
    case BaixaLiquidada::Conversao: k = b.recebimentoFatura; break;
    }
    q->ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(k);
    q->Open();
    QList<TituloBaixado> r;
    for (; !q->Eof(); q->Next()) {
        TituloBaixado t;
        t.codigoEspecie = q->FieldByName(QStringLiteral("CODIGO_ESPECIE"))->AsString().trimmed();
        t.numeroTitulo = q->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString().trimmed();
        t.titulo = N(*q, "SEQUENCIAL_TITULO_RECEBER");
        t.cliente = N(*q, "CODIGO_CLIENTE");
        t.sacado = q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        t.chaveLinha = N(*q, "CHAVE_LINHA");
        Proposta &p = t.linha;
        p.chave = t.titulo;
        p.codigoTipoBaixa = q->FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA"))->AsInteger();
        p.valorBruto = Cents(q->FieldByName(QStringLiteral("VALOR_BRUTO")));
        p.valorLiquido = Cents(q->FieldByName(QStringLiteral("VALOR_LIQUIDO")));
        p.acrescimo1 = Cents(q->FieldByName(QStringLiteral("ACRESCIMO1")));
        p.acrescimo2 = Cents(q->FieldByName(QStringLiteral("ACRESCIMO2")));
        p.desconto1 = Cents(q->FieldByName(QStringLiteral("DESCONTO1")));
        p.desconto2 = Cents(q->FieldByName(QStringLiteral("DESCONTO2")));
        p.contaAcrescimo1 = N(*q, "CA1");
        p.contaAcrescimo2 = N(*q, "CA2");
        p.contaDesconto1 = N(*q, "CD1");
        p.contaDesconto2 = N(*q, "CD2");
        if (!q->FieldByName(QStringLiteral("DATA"))->IsNull())
            p.data = DateTimeToQDate(q->FieldByName(QStringLiteral("DATA"))->AsDateTime());
        r << t;
    }
    return r;
}

void CancelaBaixa(TDatabase *db, const BaixaLiquidada &b)
{
    switch (b.tipo()) {
    case BaixaLiquidada::Direta: CancelaBaixaDireta(db, b.recebimentoFatura); break;
    case BaixaLiquidada::Banco: CancelaBaixaBanco(db, b.movimento); break;
    case BaixaLiquidada::Cheque: CancelaBaixaCheque(db, b.cheque); break;
    case BaixaLiquidada::Conversao: CancelaConversao(db, b.recebimentoFatura); break;
    }
}

bool RetiraTituloDaBaixa(TDatabase *db, qint64 movimento, qint64 titulo)
{
    TTransactionScope tx(db);
    RetiraTituloDoMovimento(db, movimento, titulo);
    auto u = Consulta(db, QStringLiteral("UPDATE erp_fin.titulo_receber SET valor_recebido = 0, codigo_tipo_baixa = NULL,"
                                         " data_baixa = NULL, usuario_baixa = NULL WHERE sequencial_titulo_receber = :TITULO"));
    u->ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(titulo);
    u->ExecSQL();
    auto s = Consulta(db, QStringLiteral("SELECT count(*) FROM erp_fin.movimento_bancario WHERE sequencial_movimento_bancario = :MOV"));
    s->ParamByName(QStringLiteral("MOV"))->SetAsLargeInt(movimento);
    s->Open();
    const bool apagado = s->Fields.Fields(0)->AsLargeInt() == 0;
    s->Close();
    tx.Commit();
    return apagado;
}

void CorrigeContas(TDatabase *db, const BaixaLiquidada &b, const TituloBaixado &t, const Proposta &contas,
                   qint64 empresaLocal)
{
    QString tabela, condicao;
    switch (b.tipo()) {
    case BaixaLiquidada::Direta:
    case BaixaLiquidada::Conversao:
        tabela = QStringLiteral("erp_fin.recebimento_fatura");
        condicao = QStringLiteral("id_recebimento_fatura = :CHAVE");
        break;
    case BaixaLiquidada::Banco:
        tabela = QStringLiteral("erp_fin.recebimento_titulo");
        condicao = QStringLiteral("sequencial_movimento_bancario = :CHAVE AND sequencial_titulo_receber = :TITULO");
        break;
    case BaixaLiquidada::Cheque:
        tabela = QStringLiteral("erp_fin.recebimento_titulo_cheque");
        condicao = QStringLiteral("id_recebimento_titulo_cheque = :CHAVE");
        break;
    }
    TTransactionScope tx(db);
    auto u = Consulta(db, QStringLiteral("UPDATE %1 SET conta_acrescimo1 = :CA1, conta_acrescimo2 = :CA2,"
                                         " conta_desconto1 = :CD1, conta_desconto2 = :CD2 WHERE %2").arg(tabela, condicao));
    auto conta = [&](const char *nome, qint64 numero) {
        const qint64 codigo = CodigoContaContabil(db, numero, empresaLocal);
        TParam *p = u->ParamByName(QString::fromLatin1(nome));
        if (codigo > 0)
            p->SetAsLargeInt(codigo);
        else
            p->SetAsString(QString());
    };
    conta("CA1", contas.contaAcrescimo1);
    conta("CA2", contas.contaAcrescimo2);
    conta("CD1", contas.contaDesconto1);
    conta("CD2", contas.contaDesconto2);
    u->ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(t.chaveLinha);
    if (b.tipo() == BaixaLiquidada::Banco)
        u->ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(t.titulo);
    u->ExecSQL();
    tx.Commit();
}

}  // namespace receivables::baixa
