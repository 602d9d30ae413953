#include "U_GravaBaixa.h"

#include "DateTime.h"
#include "Dialogs.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "Exceptions.h"
#include "TParams.h"

#include <QSet>

#include <memory>

namespace receivables::baixa {

namespace {

constexpr int kListaBaixa = 1;  // key list of the titles of the settlement

std::unique_ptr<TQuery> Consulta(TDatabase *db, const QString &sql)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(db->DatabaseName());
    q->SQL.SetText(sql);
    return q;
}

void Valor(TQuery &q, const char *nome, qint64 centavos)
{
    // Cents as a double of two decimals: the server's numeric keeps it to the cent.
    q.ParamByName(QString::fromLatin1(nome))->SetAsFloat(double(centavos) / 100.0);
}

void Conta(TQuery &q, const char *nome, qint64 codigo, qint64 valor)
{
    // An account is kept only for an amount that is not 0.
    TParam *p = q.ParamByName(QString::fromLatin1(nome));
    if (codigo > 0 && valor != 0)
        p->SetAsLargeInt(codigo);
    else
        p->SetAsString(QString());
}

qint64 Centavos(const TField *f) { return f->IsNull() ? 0 : receivables::baixa::Centavos(f->AsFloat()); }

struct Contas {
    qint64 ca1 = 0, ca2 = 0, cd1 = 0, cd2 = 0;
};

Contas CodigosDasContas(TDatabase *db, const Proposta &p, qint64 empresa)
{
    return {CodigoContaContabil(db, p.contaAcrescimo1, empresa), CodigoContaContabil(db, p.contaAcrescimo2, empresa),
            CodigoContaContabil(db, p.contaDesconto1, empresa), CodigoContaContabil(db, p.contaDesconto2, empresa)};
}

void ValoresDaLinha(TQuery &q, const Proposta &p, const Contas &c)
{
    q.ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(p.chave);
    q.ParamByName(QStringLiteral("TIPO"))->SetAsInteger(p.codigoTipoBaixa);
    Valor(q, "BRUTO", p.valorBruto);
    Valor(q, "LIQUIDO", p.valorLiquido);
    Valor(q, "A1", p.acrescimo1);
    Valor(q, "A2", p.acrescimo2);
    Valor(q, "D1", p.desconto1);
    Valor(q, "D2", p.desconto2);
    Conta(q, "CA1", c.ca1, p.acrescimo1);
    Conta(q, "CA2", c.ca2, p.acrescimo2);
    Conta(q, "CD1", c.cd1, p.desconto1);
    Conta(q, "CD2", c.cd2, p.desconto2);
    q.ParamByName(QStringLiteral("DATA"))->SetAsDate(QDateToDateTime(p.data));
}

}  // namespace

qint64 TotalLiquido(const QList<Proposta> &propostas)
{
    qint64 t = 0;
    for (const Proposta &p : propostas)
        t += p.valorLiquido;
    return t;
}

qint64 CodigoContaContabil(TDatabase *db, qint64 numeroConta, qint64 empresaLocal)
{
    if (numeroConta <= 0)
        return 0;
    auto q = Consulta(db, QStringLiteral(
        "SELECT min(c.codigo_conta_contabil) FROM erp_fis.conta_contabil c"
        " WHERE c.conta = :CONTA AND (c.codigo_empresa = :EMPRESA OR c.codigo_empresa IN"
        "   (SELECT f.codigo_empresa FROM erp_fis.filial f WHERE f.codigo_empresa_filial = :EMPRESA))"));
    q->ParamByName(QStringLiteral("CONTA"))->SetAsLargeInt(numeroConta);
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresaLocal);
    q->Open();
    return q->Fields.Fields(0)->IsNull() ? 0 : q->Fields.Fields(0)->AsLargeInt();
}

qint64 GravaBaixaBanco(TDatabase *db, const QList<Proposta> &propostas, MovimentoBaixa m, qint64 empresaLocal)
{
    TTransactionScope tx(db);
    if (m.chave <= 0) {
        auto s = Consulta(db, QStringLiteral("SELECT nextval('erp_fin.sq_movimento_bancario')"));
        s->Open();
        m.chave = s->Fields.Fields(0)->AsLargeInt();
    }
    {
        auto q = Consulta(db, QStringLiteral(
            "INSERT INTO erp_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, data,"
            " codigo_historico, codigo_especie_movimento, documento, origem, valor, codigo_empresa)"
            " VALUES (:MOV, :CONTA, :DATA, :HIST, :ESPECIE, :DOC, 'R', :VALOR, :EMPRESA)"));
        q->ParamByName(QStringLiteral("MOV"))->SetAsLargeInt(m.chave);
        q->ParamByName(QStringLiteral("CONTA"))->SetAsLargeInt(m.sequencialContaCorrente);
        q->ParamByName(QStringLiteral("DATA"))->SetAsDate(QDateToDateTime(m.data));
        q->ParamByName(QStringLiteral("HIST"))->SetAsInteger(m.codigoHistorico);
        q->ParamByName(QStringLiteral("ESPECIE"))->SetAsString(m.especie.trimmed());
        q->ParamByName(QStringLiteral("DOC"))->SetAsString(m.documento.trimmed());
        Valor(*q, "VALOR", TotalLiquido(propostas));
        q->ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(m.codigoEmpresa);
        q->ExecSQL();
    }
    auto q = Consulta(db, QStringLiteral(
        "INSERT INTO erp_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber,"
        " conta_acrescimo1, codigo_tipo_baixa, valor_bruto, valor_liquido, acrescimo1, acrescimo2, desconto1,"
        " desconto2, data, conta_acrescimo2, conta_desconto1, conta_desconto2)"
        " VALUES (:MOV, :TITULO, :CA1, :TIPO, :BRUTO, :LIQUIDO, :A1, :A2, :D1, :D2, :DATA, :CA2, :CD1, :CD2)"));
    for (Proposta p : propostas) {
        p.data = m.data;
        ValoresDaLinha(*q, p, CodigosDasContas(db, p, empresaLocal));
        q->ParamByName(QStringLiteral("MOV"))->SetAsLargeInt(m.chave);
        q->ExecSQL();
    }
    tx.Commit();
    return m.chave;
}

void GravaBaixaDireta(TDatabase *db, const Proposta &p, qint64 empresaLocal)
{
    TTransactionScope tx(db);
    auto q = Consulta(db, QStringLiteral(
        "INSERT INTO erp_fin.recebimento_fatura (id_recebimento_fatura, sequencial_titulo_receber, conta_acrescimo1,"
        " codigo_tipo_baixa, valor_bruto, valor_liquido, acrescimo1, acrescimo2, desconto1, desconto2, data,"
        " conta_acrescimo2, conta_desconto1, conta_desconto2, observacao, valor, acrescimo, desconto, usuario, data_criacao)"
        " VALUES (nextval('erp_fin.sq_recebimento_fatura'), :TITULO, :CA1, :TIPO, :BRUTO, :LIQUIDO, :A1, :A2, :D1, :D2,"
        " :DATA, :CA2, :CD1, :CD2, :OBS, :VALOR, :ACRESC, :DESC, upper(session_user), localtimestamp(0))"));
    ValoresDaLinha(*q, p, CodigosDasContas(db, p, empresaLocal));
    q->ParamByName(QStringLiteral("OBS"))->SetAsString(p.observacao);
    Valor(*q, "VALOR", p.valorBruto);
    Valor(*q, "ACRESC", p.acrescimo1 + p.acrescimo2);
    Valor(*q, "DESC", p.desconto1 + p.desconto2);
    q->ExecSQL();
    tx.Commit();
}

QList<TituloPendente> CarregaPendentes(TDatabase *db, const QList<qint64> &chaves, const QDate &base)
{
    LimpaClausulaIn(kListaBaixa);
    for (qint64 c : chaves)
        InsereClausulaIn(kListaBaixa, QVariant(c));
    auto q = Consulta(db, QStringLiteral(
        "SELECT t.sequencial_titulo_receber, t.codigo_empresa, t.numero_titulo, t.data_vencimento, t.codigo_cliente,"
        " (SELECT e.codigo_especie FROM erp_fin.especie_titulo e"
        "   WHERE e.sequencial_especie_titulo = t.sequencial_especie_titulo) AS codigo_especie,"
        " erp_fin.pkg_titulo_receber__valor_aberto(t.sequencial_titulo_receber, localtimestamp(0)) AS valor_aberto,"
        " erp_fin.pkg_titulo_receber__valor_multa(t.sequencial_titulo_receber, :BASE) AS valor_multa,"
        " erp_fin.pkg_titulo_receber__valor_mora(t.sequencial_titulo_receber, :BASE) AS valor_mora,"
        " erp_fin.pkg_titulo_receber__valor_atualizado(t.sequencial_titulo_receber, :BASE) AS valor_atualizado,"
        " t.data_desconto, t.desconto, t.abatimento"
        " FROM erp_fin.titulo_receber t"
        " WHERE t.sequencial_titulo_receber IN (SELECT numero FROM erp.clausula_in WHERE chave = 1)"
        " ORDER BY t.data_vencimento, t.sequencial_titulo_receber"));
    q->ParamByName(QStringLiteral("BASE"))->SetAsDate(QDateToDateTime(base.isValid() ? base : DateTimeToQDate(Date())));
    q->Open();
    QList<TituloPendente> r;
    for (; !q->Eof(); q->Next()) {
        TituloPendente t;
        t.chave = q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsLargeInt();
        t.codigoEmpresa = q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
        t.numeroTitulo = q->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString().trimmed();
        t.codigoEspecie = q->FieldByName(QStringLiteral("CODIGO_ESPECIE"))->AsString().trimmed();
        t.codigoCliente = q->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt();
        t.vencimento = DateTimeToQDate(q->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime());
        t.valorAberto = Centavos(q->FieldByName(QStringLiteral("VALOR_ABERTO")));
        t.valorMulta = Centavos(q->FieldByName(QStringLiteral("VALOR_MULTA")));
        t.valorMora = Centavos(q->FieldByName(QStringLiteral("VALOR_MORA")));
        t.valorAtualizado = Centavos(q->FieldByName(QStringLiteral("VALOR_ATUALIZADO")));
        const TField *dd = q->FieldByName(QStringLiteral("DATA_DESCONTO"));
        if (!dd->IsNull())
            t.dataDesconto = DateTimeToQDate(dd->AsDateTime());
        t.descontoPercentual = q->FieldByName(QStringLiteral("DESCONTO"))->AsFloat();
        t.abatimento = Centavos(q->FieldByName(QStringLiteral("ABATIMENTO")));
        r << t;
    }
    return r;
}

bool CarregaParametros(TDatabase *db, qint64 empresa, ParametrosBaixa &p)
{
    auto q = Consulta(db, QStringLiteral(
        "SELECT a1.conta AS ca1, a2.conta AS ca2, d1.conta AS cd1, d2.conta AS cd2,"
        " p.rec_acrescimo1_multa, p.rec_acrescimo2_multa, p.rec_acrescimo1_mora, p.rec_acrescimo2_mora,"
        " p.rec_desconto1_desconto_ate, p.rec_desconto2_desconto_ate, p.rec_desconto1_abatimento,"
        " p.rec_desconto2_abatimento"
        " FROM erp_fin.parametros p"
        " LEFT JOIN erp_fis.conta_contabil a1 ON a1.codigo_conta_contabil = p.rec_acrescimo1"
        " LEFT JOIN erp_fis.conta_contabil a2 ON a2.codigo_conta_contabil = p.rec_acrescimo2"
        " LEFT JOIN erp_fis.conta_contabil d1 ON d1.codigo_conta_contabil = p.rec_desconto1"
        " LEFT JOIN erp_fis.conta_contabil d2 ON d2.codigo_conta_contabil = p.rec_desconto2"
        " WHERE p.codigo_empresa = :EMPRESA"));
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresa);
    q->Open();
    if (q->IsEmpty())
        return false;
    auto n = [&](const char *c) { return q->FieldByName(QString::fromLatin1(c))->AsLargeInt(); };
    auto b = [&](const char *c) { return q->FieldByName(QString::fromLatin1(c))->AsInteger() == 1; };
    p.contaAcrescimo1 = n("CA1");
    p.contaAcrescimo2 = n("CA2");
    p.contaDesconto1 = n("CD1");
    p.contaDesconto2 = n("CD2");
    p.multaEmAcrescimo1 = b("REC_ACRESCIMO1_MULTA");
    p.multaEmAcrescimo2 = b("REC_ACRESCIMO2_MULTA");
    p.moraEmAcrescimo1 = b("REC_ACRESCIMO1_MORA");
    p.moraEmAcrescimo2 = b("REC_ACRESCIMO2_MORA");
    p.descontoAteEmDesconto1 = b("REC_DESCONTO1_DESCONTO_ATE");
    p.descontoAteEmDesconto2 = b("REC_DESCONTO2_DESCONTO_ATE");
    p.abatimentoEmDesconto1 = b("REC_DESCONTO1_ABATIMENTO");
    p.abatimentoEmDesconto2 = b("REC_DESCONTO2_ABATIMENTO");
    return true;
}


QString ConfereTotaisConversao(const QList<Proposta> &origens, const QList<NovoTituloConversao> &novos)
{
    if (origens.isEmpty() && novos.isEmpty())
        return QStringLiteral("Dados inválidos ! Processo Cancelado.");
    qint64 origem = 0, destino = 0;
    for (const Proposta &p : origens)
        origem += p.valorBruto;
    for (const NovoTituloConversao &n : novos)
        destino += n.valor;
    if (origem != destino)
        return QStringLiteral("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\r"
                              "Processamento Cancelado.");
    return {};
}

namespace {
qint64 Proximo(TDatabase *db, const char *sequencia)
{
    // The sequence names are the program's own constants.
    auto s = Consulta(db, QStringLiteral("SELECT nextval('%1')").arg(QString::fromLatin1(sequencia)));
    s->Open();
    return s->Fields.Fields(0)->AsLargeInt();
}

void Nulo0(TQuery &q, const char *nome, qint64 v)
{
    TParam *p = q.ParamByName(QString::fromLatin1(nome));
    if (v != 0)
        p->SetAsLargeInt(v);
    else
        p->SetAsString(QString());
}
}  // namespace

qint64 GravaConversao(TDatabase *db, const QDate &data, qint64 codigoCliente, const QList<Proposta> &origens,
                      QList<NovoTituloConversao> &novos)
{
    const QString recusa = ConfereTotaisConversao(origens, novos);
    if (!recusa.isEmpty())
        throw Exception(recusa);
    TTransactionScope tx(db);
    auto t = Consulta(db, QStringLiteral(
        "INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empenho, codigo_cliente, data_emissao,"
        " data_vencimento_original, data_vencimento, valor, numero_titulo, multa, mora_diaria, desconto,"
        " sequencial_especie_titulo, origem, codigo_representante, codigo_empresa, numero_titulo_banco, abatimento,"
        " despesas, codigo_indice, observacao, codigo_empresa_local, id_especie_cobranca, codigo_banco, data_desconto)"
        " VALUES (:CHAVE, :EMPENHO, :CLIENTE, :EMISSAO, :VENC, :VENC2, :VALOR, :NUMERO, :MULTA, :MORA, :DESCONTO, :ESPECIE, 'D',"
        " :REPRESENTANTE, :EMPRESA, :NUMERO_BANCO, 0, :DESPESAS, :INDICE, :OBS, :EMPRESA2, :COBRANCA, :BANCO, :DATA_DESCONTO)"));
    for (NovoTituloConversao &n : novos) {
        if (n.chave <= 0)
            n.chave = Proximo(db, "erp_fin.sq_titulo_receber");
        if (n.numeroTitulo.trimmed().isEmpty())
            n.numeroTitulo = QString::number(n.chave);
        t->ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(n.chave);
        Nulo0(*t, "EMPENHO", n.codigoEmpenho);
        t->ParamByName(QStringLiteral("CLIENTE"))->SetAsLargeInt(n.codigoCliente);
        t->ParamByName(QStringLiteral("EMISSAO"))->SetAsDate(QDateToDateTime(n.emissao.isValid() ? n.emissao : data));
        t->ParamByName(QStringLiteral("VENC"))->SetAsDate(
            QDateToDateTime(n.vencimentoOriginal.isValid() ? n.vencimentoOriginal : n.vencimento));
        t->ParamByName(QStringLiteral("VENC2"))->SetAsDate(QDateToDateTime(n.vencimento));
        Valor(*t, "MULTA", n.multa);
        Valor(*t, "DESPESAS", n.despesas);
        t->ParamByName(QStringLiteral("MORA"))->SetAsFloat(n.moraDiaria);
        t->ParamByName(QStringLiteral("DESCONTO"))->SetAsFloat(n.desconto);
        t->ParamByName(QStringLiteral("NUMERO_BANCO"))->SetAsString(n.numeroTituloBanco.trimmed().isEmpty()
                                                                    ? QStringLiteral(".") : n.numeroTituloBanco.trimmed());
        Nulo0(*t, "BANCO", n.codigoBanco);
        if (n.dataDesconto.isValid())
            t->ParamByName(QStringLiteral("DATA_DESCONTO"))->SetAsDate(QDateToDateTime(n.dataDesconto));
        else
            t->ParamByName(QStringLiteral("DATA_DESCONTO"))->SetAsString(QString());
        Valor(*t, "VALOR", n.valor);
        t->ParamByName(QStringLiteral("NUMERO"))->SetAsString(n.numeroTitulo);
        Nulo0(*t, "ESPECIE", n.sequencialEspecieTitulo);
        Nulo0(*t, "REPRESENTANTE", n.codigoRepresentante);
        t->ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(n.codigoEmpresa);
        t->ParamByName(QStringLiteral("EMPRESA2"))->SetAsLargeInt(n.codigoEmpresaLocal ? n.codigoEmpresaLocal : n.codigoEmpresa);
        Nulo0(*t, "INDICE", n.codigoIndice);
        t->ParamByName(QStringLiteral("OBS"))->SetAsString(n.observacao);
        Nulo0(*t, "COBRANCA", n.idEspecieCobranca);
        t->ExecSQL();
    }
    const qint64 conversao = Proximo(db, "erp_fin.sq_conversao_titulo_receber");
    {
        auto c = Consulta(db, QStringLiteral("INSERT INTO erp_fin.conversao_titulo_receber (sequencial_conversao, data,"
                                             " codigo_cliente) VALUES (:CONV, :DATA, :CLIENTE)"));
        c->ParamByName(QStringLiteral("CONV"))->SetAsLargeInt(conversao);
        c->ParamByName(QStringLiteral("DATA"))->SetAsDate(QDateToDateTime(data));
        c->ParamByName(QStringLiteral("CLIENTE"))->SetAsLargeInt(codigoCliente);
        c->ExecSQL();
    }
    // Each origin title is settled by the conversion: a settlement row of the conversion's type for
    // its open amount, which the new titles take over (no additions or deductions are received).
    {
        auto f = Consulta(db, QStringLiteral(
            "INSERT INTO erp_fin.recebimento_fatura (id_recebimento_fatura, sequencial_titulo_receber, codigo_tipo_baixa,"
            " valor_bruto, valor_liquido, acrescimo1, acrescimo2, desconto1, desconto2, data, observacao, valor, acrescimo,"
            " desconto, usuario, data_criacao)"
            " VALUES (nextval('erp_fin.sq_recebimento_fatura'), :TITULO, :TIPO, :BRUTO, :LIQUIDO, 0, 0, 0, 0, :DATA, :OBS,"
            " :VALOR, 0, 0, upper(session_user), localtimestamp(0))"));
        for (const Proposta &p : origens) {
            f->ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(p.chave);
            f->ParamByName(QStringLiteral("TIPO"))->SetAsInteger(p.codigoTipoBaixa);
            Valor(*f, "BRUTO", p.valorBruto);
            Valor(*f, "LIQUIDO", p.valorBruto);
            Valor(*f, "VALOR", p.valorBruto);
            f->ParamByName(QStringLiteral("DATA"))->SetAsDate(QDateToDateTime(data));
            f->ParamByName(QStringLiteral("OBS"))->SetAsString(QStringLiteral("Conversão %1").arg(conversao));
            f->ExecSQL();
        }
    }
    auto item = Consulta(db, QStringLiteral(
        "INSERT INTO erp_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao,"
        " sequencial_titulo_origem, sequencial_titulo_destino)"
        " VALUES (nextval('erp_fin.sq_item_conversao_receber'), :CONV, :ORIGEM, :DESTINO)"));
    item->ParamByName(QStringLiteral("CONV"))->SetAsLargeInt(conversao);
    for (const Proposta &p : origens) {
        item->ParamByName(QStringLiteral("ORIGEM"))->SetAsLargeInt(p.chave);
        item->ParamByName(QStringLiteral("DESTINO"))->SetAsString(QString());
        item->ExecSQL();
    }
    for (const NovoTituloConversao &n : novos) {
        item->ParamByName(QStringLiteral("ORIGEM"))->SetAsString(QString());
        item->ParamByName(QStringLiteral("DESTINO"))->SetAsLargeInt(n.chave);
        item->ExecSQL();
    }
    tx.Commit();
    return conversao;
}

namespace {
void Executa(TDatabase *db, const QString &sql, std::initializer_list<std::pair<const char *, qint64>> params)
{
    auto q = Consulta(db, sql);
    for (const auto &[nome, valor] : params)
        q->ParamByName(QString::fromLatin1(nome))->SetAsLargeInt(valor);
    q->ExecSQL();
}
}  // namespace

void CancelaBaixaDireta(TDatabase *db, qint64 idRecebimentoFatura)
{
    TTransactionScope tx(db);
    Executa(db, QStringLiteral("DELETE FROM erp_fin.recebimento_fatura WHERE id_recebimento_fatura = :ID"),
            {{"ID", idRecebimentoFatura}});
    tx.Commit();
}

void CancelaBaixaBanco(TDatabase *db, qint64 movimento)
{
    TTransactionScope tx(db);
    Executa(db, QStringLiteral("DELETE FROM erp_fin.recebimento_titulo WHERE sequencial_movimento_bancario = :MOV"),
            {{"MOV", movimento}});
    Executa(db, QStringLiteral("DELETE FROM erp_fin.movimento_bancario WHERE sequencial_movimento_bancario = :MOV"),
            {{"MOV", movimento}});
    tx.Commit();
}

void CancelaConversao(TDatabase *db, qint64 conversao)
{
    TTransactionScope tx(db);
    // A new title that was settled, even in part, or that has a boleto, keeps its conversion.
    auto usados = Consulta(db, QStringLiteral(
        "SELECT count(*) FROM erp_fin.item_conversao_receber i"
        " JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = i.sequencial_titulo_destino"
        " WHERE i.sequencial_conversao = :CONV"
        "   AND (t.data_baixa IS NOT NULL OR coalesce(t.valor_recebido, 0) <> 0"
        "     OR EXISTS (SELECT 1 FROM erp_fin.recebimento_fatura r WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber)"
        "     OR EXISTS (SELECT 1 FROM erp_fin.recebimento_titulo r WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber)"
        "     OR EXISTS (SELECT 1 FROM erp_fin.recebimento_titulo_cheque r"
        "                 WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber)"
        "     OR EXISTS (SELECT 1 FROM erp_fin.titulo_receber_boleto b WHERE b.sequencial_titulo_receber = t.sequencial_titulo_receber))"));
    usados->ParamByName(QStringLiteral("CONV"))->SetAsLargeInt(conversao);
    usados->Open();
    if (usados->Fields.Fields(0)->AsLargeInt() > 0)
        throw Exception(QStringLiteral("Não é possível cancelar a conversão: o(s) título(s) gerado(s) por ela"
                                       " já possui(em) baixa ou boleto."));
    usados->Close();
    // The origins open again (their settlement rows of the conversion type go), and the new
    // titles go with the conversion's items and row.
    Executa(db, QStringLiteral("DELETE FROM erp_fin.recebimento_fatura"
                               " WHERE sequencial_titulo_receber IN (SELECT i.sequencial_titulo_origem"
                               "   FROM erp_fin.item_conversao_receber i WHERE i.sequencial_conversao = :CONV)"
                               " AND codigo_tipo_baixa IN (SELECT b.codigo_tipo_baixa FROM erp_fin.tipo_baixa b WHERE b.tipo = 'V')"),
            {{"CONV", conversao}});
    Executa(db, QStringLiteral("DELETE FROM erp_fin.titulo_receber"
                               " WHERE sequencial_titulo_receber IN (SELECT i.sequencial_titulo_destino"
                               "   FROM erp_fin.item_conversao_receber i WHERE i.sequencial_conversao = :CONV)"),
            {{"CONV", conversao}});
    Executa(db, QStringLiteral("DELETE FROM erp_fin.item_conversao_receber WHERE sequencial_conversao = :CONV"),
            {{"CONV", conversao}});
    Executa(db, QStringLiteral("DELETE FROM erp_fin.conversao_titulo_receber WHERE sequencial_conversao = :CONV"),
            {{"CONV", conversao}});
    tx.Commit();
}

void RetiraTituloDoMovimento(TDatabase *db, qint64 movimento, qint64 titulo)
{
    TTransactionScope tx(db);
    Executa(db, QStringLiteral("DELETE FROM erp_fin.recebimento_titulo WHERE sequencial_movimento_bancario = :MOV"
                               " AND sequencial_titulo_receber = :TITULO"),
            {{"MOV", movimento}, {"TITULO", titulo}});
    auto s = Consulta(db, QStringLiteral("SELECT count(*) AS contador, coalesce(sum(valor_liquido), 0) AS soma"
                                         " FROM erp_fin.recebimento_titulo WHERE sequencial_movimento_bancario = :MOV"));
    s->ParamByName(QStringLiteral("MOV"))->SetAsLargeInt(movimento);
    s->Open();
    const qint64 contador = s->FieldByName(QStringLiteral("CONTADOR"))->AsLargeInt();
    const qint64 soma = Centavos(s->FieldByName(QStringLiteral("SOMA")));
    s->Close();
    if (contador <= 0) {
        Executa(db, QStringLiteral("DELETE FROM erp_fin.movimento_bancario WHERE sequencial_movimento_bancario = :MOV"),
                {{"MOV", movimento}});
    } else {
        auto u = Consulta(db, QStringLiteral("UPDATE erp_fin.movimento_bancario SET valor = :VALOR"
                                             " WHERE sequencial_movimento_bancario = :MOV"));
        Valor(*u, "VALOR", soma);
        u->ParamByName(QStringLiteral("MOV"))->SetAsLargeInt(movimento);
        u->ExecSQL();
    }
    tx.Commit();
}


PreparoBaixa PreparaBaixa(TDatabase *db, int codigoTipoBaixa, const QList<qint64> &chaves, const QDate &base,
                          qint64 empresaLocal, bool devolucaoIntegral)
{
    PreparoBaixa r;
    const QString invalida = QStringLiteral("Tipo de baixa inválida !");
    if (codigoTipoBaixa == 0) {
        r.mensagem = invalida;
        return r;
    }
    {
        auto q = Consulta(db, QStringLiteral("SELECT tipo FROM erp_fin.tipo_baixa WHERE codigo_tipo_baixa = :TIPO AND receber = 1"));
        q->ParamByName(QStringLiteral("TIPO"))->SetAsInteger(codigoTipoBaixa);
        q->Open();
        if (q->IsEmpty())
            return r;  // no such type, or not a receiving one: refused without a message
        r.tipo = q->Fields.Fields(0)->AsString().trimmed();
    }
    if (r.tipo.isEmpty())
        return r;
    if (!QStringLiteral("BCVDFN").contains(r.tipo) || r.tipo.size() != 1) {
        r.mensagem = invalida + QStringLiteral("\nSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', 'Banco',"
                                               " 'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'.");
        return r;
    }
    if (chaves.isEmpty())
        return r;
    if (QStringLiteral("DFN").contains(r.tipo) && chaves.size() > 1) {
        r.mensagem = QStringLiteral("Este tipo de baixa liquida um título por vez.");
        return r;
    }
    r.titulos = CarregaPendentes(db, chaves, base);  // key list 1 now holds the titles
    {
        auto q = Consulta(db, QStringLiteral(
            "SELECT DISTINCT t.numero_titulo FROM erp_fin.titulo_receber t"
            " JOIN erp_fin.tipo_baixa_especie_cobranca x ON x.id_especie_cobranca = t.id_especie_cobranca"
            "  AND x.codigo_tipo_baixa = :TIPO"
            " WHERE t.sequencial_titulo_receber IN (SELECT numero FROM erp.clausula_in WHERE chave = 1)"
            " ORDER BY 1"));
        q->ParamByName(QStringLiteral("TIPO"))->SetAsInteger(codigoTipoBaixa);
        q->Open();
        QStringList numeros;
        for (; !q->Eof(); q->Next())
            numeros << q->Fields.Fields(0)->AsString().trimmed();
        if (!numeros.isEmpty()) {
            r.mensagem = QStringLiteral("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): ")
                         + numeros.join(QStringLiteral(", ")) + QStringLiteral("!");
            return r;
        }
    }
    ParametrosBaixa par;
    if (!CarregaParametros(db, empresaLocal, par)) {
        r.mensagem = QStringLiteral("Atenção! É preciso configurar a tabela de parâmetros financeiros!");
        r.aviso = true;
        return r;
    }
    if (r.tipo == QLatin1String("V")) {
        QSet<qint64> clientes;
        for (const TituloPendente &t : r.titulos)
            clientes.insert(t.codigoCliente);
        if (clientes.size() > 1) {
            r.mensagem = QStringLiteral("ATENÇÃO: Os titulos devem ser do mesmo cliente !");
            return r;
        }
    }
    for (const TituloPendente &t : r.titulos) {
        Proposta p = PropoeBaixa(t, par, codigoTipoBaixa, base);
        if (devolucaoIntegral && QStringLiteral("DFN").contains(r.tipo)) {
            p.valorBruto = p.valorLiquido = p.acrescimo1 = p.acrescimo2 = p.desconto1 = p.desconto2 = 0;
            p.contaAcrescimo1 = p.contaAcrescimo2 = p.contaDesconto1 = p.contaDesconto2 = 0;
        }
        r.propostas << p;
    }
    r.ok = !r.propostas.isEmpty();
    return r;
}

}  // namespace receivables::baixa

namespace receivables::baixa {

QString ConfereTotaisCheque(const QList<Proposta> &recebimentos, const QList<ChequeBaixa> &cheques)
{
    qint64 cheque = 0;
    for (const ChequeBaixa &c : cheques)
        cheque += c.valor;
    if (FormataValor(TotalLiquido(recebimentos)) != FormataValor(cheque))
        return QStringLiteral("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\r"
                              "Processamento Cancelado.");
    return {};
}

bool PermiteNovoCheque(int recebimentos, int cheques) { return !(recebimentos > 1 && cheques > 0); }

namespace {
void Texto(TQuery &q, const char *nome, const QString &v)
{
    q.ParamByName(QString::fromLatin1(nome))->SetAsString(v.trimmed());
}
void Data(TQuery &q, const char *nome, const QDate &d)
{
    TParam *p = q.ParamByName(QString::fromLatin1(nome));
    if (d.isValid())
        p->SetAsDate(QDateToDateTime(d));
    else
        p->SetAsString(QString());
}
}  // namespace

QList<qint64> GravaBaixaCheque(TDatabase *db, const QList<Proposta> &recebimentos, QList<ChequeBaixa> &cheques,
                               const DestinoCheques &destino, qint64 empresaLocal)
{
    const QString recusa = ConfereTotaisCheque(recebimentos, cheques);
    if (!recusa.isEmpty())
        throw Exception(recusa);
    TTransactionScope tx(db);
    auto c = Consulta(db, QStringLiteral(
        "INSERT INTO erp_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, codigo_empresa_local, data, tipo_pessoa,"
        " codigo_banco, codigo_agencia, numero_conta, numero_cheque, valor, portador, codigo_especie, codigo_barra,"
        " vencimento_original, vencimento, codigo_cliente, codigo_empenho, codigo_representante, numero_cobranca,"
        " sequencial_conta_corrente)"
        " VALUES (:CHAVE, :EMPRESA, :LOCAL, :DATA, 'F', :BANCO, :AGENCIA, :CONTA, :CHEQUE, :VALOR, :PORTADOR, :ESPECIE,"
        " :BARRA, :VENC_ORIG, :VENC, :CLIENTE, :EMPENHO, :REPRESENTANTE, 0, :DEPOSITO)"));
    for (ChequeBaixa &ch : cheques) {
        if (ch.chave <= 0)
            ch.chave = Proximo(db, "erp_fin.sq_cheque_pre");
        c->ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(ch.chave);
        c->ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(destino.codigoEmpresa);
        c->ParamByName(QStringLiteral("LOCAL"))->SetAsLargeInt(destino.codigoEmpresaLocal);
        c->ParamByName(QStringLiteral("DATA"))->SetAsDate(QDateToDateTime(destino.data));
        Texto(*c, "BANCO", ch.codigoBanco);
        Texto(*c, "AGENCIA", ch.codigoAgencia);
        Texto(*c, "CONTA", ch.numeroConta);
        Texto(*c, "CHEQUE", ch.numeroCheque);
        Valor(*c, "VALOR", ch.valor);
        Texto(*c, "PORTADOR", ch.portador);
        Texto(*c, "ESPECIE", ch.codigoEspecie);
        Texto(*c, "BARRA", ch.codigoBarra);
        Data(*c, "VENC_ORIG", ch.vencimentoOriginal);
        Data(*c, "VENC", ch.vencimento);
        Nulo0(*c, "CLIENTE", ch.codigoCliente);
        Nulo0(*c, "EMPENHO", ch.codigoEmpenho);
        Nulo0(*c, "REPRESENTANTE", ch.codigoRepresentante);
        Nulo0(*c, "DEPOSITO", destino.sequencialContaCorrente);
        c->ExecSQL();
    }
    auto r = Consulta(db, QStringLiteral(
        "INSERT INTO erp_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, sequencial_titulo_receber,"
        " conta_acrescimo1, codigo_tipo_baixa, valor_bruto, valor_liquido, acrescimo1, acrescimo2, desconto1, desconto2,"
        " data, conta_acrescimo2, conta_desconto1, conta_desconto2)"
        " VALUES (:ID, :TITULO, :CA1, :TIPO, :BRUTO, :LIQUIDO, :A1, :A2, :D1, :D2, :DATA, :CA2, :CD1, :CD2)"));
    auto l = Consulta(db, QStringLiteral(
        "INSERT INTO erp_fin.link_recebimento_cheque (id_link_recebimento_cheque, id_recebimento_titulo_cheque,"
        " sequencial_cheque_pre) VALUES (nextval('erp_fin.sq_link_recebimento_cheque'), :ID, :CHEQUE)"));
    QList<qint64> ids;
    for (const Proposta &p : recebimentos) {
        const qint64 id = Proximo(db, "erp_fin.sq_recebimento_titulo_cheque");
        ValoresDaLinha(*r, p, CodigosDasContas(db, p, empresaLocal));
        r->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
        r->ExecSQL();
        for (const ChequeBaixa &ch : cheques) {
            l->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
            l->ParamByName(QStringLiteral("CHEQUE"))->SetAsLargeInt(ch.chave);
            l->ExecSQL();
        }
        ids << id;
    }
    tx.Commit();
    return ids;
}

void CancelaBaixaCheque(TDatabase *db, qint64 chequePre)
{
    TTransactionScope tx(db);
    Executa(db, QStringLiteral("SELECT erp_fin.pkg_cheque_pre__excluir(:CHEQUE)"), {{"CHEQUE", chequePre}});
    tx.Commit();
}

}  // namespace receivables::baixa

namespace receivables::baixa {

void InformaBaixaRealizada(TDatabase *db)
{
    if (db && !db->InTransaction())
        MessageDlg(QStringLiteral("Baixa realizada com sucesso."), mtInformation, {mbOK});
}

}  // namespace receivables::baixa
