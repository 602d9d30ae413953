#include "U_InstrucaoTitulo.h"

#include "Exceptions.h"
#include "Format.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "DateTime.h"

#include <cmath>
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

void Chave(TQuery &q, const char *nome, qint64 valor)
{
    TParam *p = q.ParamByName(QString::fromLatin1(nome));
    if (valor > 0)
        p->SetAsLargeInt(valor);
    else
        p->SetAsString(QString());
}

}  // namespace

DefinicaoInstrucao LeInstrucao(TDatabase *db, int codigo)
{
    DefinicaoInstrucao d;
    auto q = Consulta(db, QStringLiteral(
        "SELECT descricao, campo_modificacao, tipo_complemento, complemento,"
        " erp_fin.pkg_instrucao_cobranca__permissao_usuario(codigo_instrucao_cobranca)"
        " FROM erp_fin.instrucao_cobranca WHERE codigo_instrucao_cobranca = :CODIGO"));
    q->ParamByName(QStringLiteral("CODIGO"))->SetAsInteger(codigo);
    q->Open();
    if (q->IsEmpty())
        return d;
    d.existe = true;
    d.descricao = q->Fields.Fields(0)->AsString();
    d.campoModificacao = q->Fields.Fields(1)->AsString().trimmed().toUpper();
    d.tipoComplemento = q->Fields.Fields(2)->AsString().trimmed().toUpper();
    d.complemento = !q->Fields.Fields(3)->IsNull() && q->Fields.Fields(3)->AsInteger() == 1;
    d.permitida = !q->Fields.Fields(4)->IsNull() && q->Fields.Fields(4)->AsInteger() == 1;
    return d;
}

QString RecusaInstrucao(const DefinicaoInstrucao &d, const QString &usuario)
{
    if (!d.existe)
        return QStringLiteral("Instrução cobrança inválida !");
    if (!d.permitida)
        return QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na instrução de cobrança: "
                              "\"%2\".  Por favor, verifique")
            .arg(usuario, d.descricao);
    return {};
}

QString RecusaComplemento(const QString &tipo, const QString &complemento)
{
    const QString t = complemento.trimmed();
    if (tipo == QLatin1String("D")) {
        if (!QDate::fromString(t, QStringLiteral("dd/MM/yyyy")).isValid())
            return QStringLiteral("Data inválida. Por favor, verifique!");
    } else if (tipo == QLatin1String("N")) {
        bool ok = false;
        QString n = t;
        n.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        const double v = n.toDouble(&ok);
        if (!ok || v < 0)
            return QStringLiteral("Não são permitidos valores negativos!");
    }
    return {};
}

int InstrucaoDaEspecie(const DadosDevolucao &d, const ParametrosInstrucaoDevolucao &p, bool eletronica, int atual)
{
    int codigo = atual;
    if (d.tipo == 6 || (d.tipo == 0 && d.quebraPeso))
        codigo = eletronica ? p.classificacaoComEnvio : p.classificacaoSemEnvio;
    else if ((d.tipo == 0 || d.tipo == 1) && !d.integral)
        codigo = eletronica ? p.parcial : p.parcialDeposito;
    else if (d.tipo == 0 || d.tipo == 1)
        codigo = eletronica ? p.integral : p.integralDeposito;
    if (d.tipo == 8)
        codigo = eletronica ? p.outraVendaComEnvio : p.outraVendaSemEnvio;
    return codigo;
}

double Truncar(double x)
{
    const double inteiro = std::trunc(x);
    const double fracao = x - inteiro;
    const double centavos = std::trunc(fracao * 100 + 0.0001);
    const double resto = fracao * 100 + 0.0001 - centavos;
    double r = inteiro + centavos / 100;
    if (std::trunc(resto * 10) >= 5)
        r += 0.01;
    return r;
}

QString ComplementoDevolucao(const DadosDevolucao &d, double valorAberto, double valor, double abatimento)
{
    if (d.composicao.trimmed().toUpper() == QLatin1String("O"))
        return FloatToStr(Truncar(d.descontoSobrepreco));
    if (d.controlaNumeracaoPedido != 1) {
        if (d.integral || d.tipo == 3 || d.tipo == 6) {
            const double v = d.totalDesconto2 + d.totalValorIcmsSt;
            return valorAberto >= v ? FormatFloat(QStringLiteral(",0.00"), v) : FloatToStr(valorAberto);
        }
        return FloatToStr(d.totalGeral);
    }
    const double v = abatimento + d.totalDesconto;
    return FloatToStr(valor < v ? valor - abatimento : d.totalDesconto);
}

QList<qint64> ConfirmaInstrucoes(TDatabase *db, const QList<InstrucaoPendente> &pendentes, bool devolucao,
                                 qint64 idDevolucaoPedido)
{
    QList<qint64> chaves;
    TTransactionScope tx(db);
    auto ins = Consulta(db, QStringLiteral(
        "INSERT INTO erp_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca,"
        " sequencial_titulo_receber, data, usuario, complemento, observacao, seq_conta_corrente, data_criacao)"
        " VALUES (:CHAVE, :INSTRUCAO, :TITULO, :DATA,"
        " (SELECT oid FROM pg_roles WHERE rolname = session_user), :COMPLEMENTO, :OBSERVACAO, :CONTA,"
        " localtimestamp(0))"));
    auto seq = Consulta(db, QStringLiteral("SELECT nextval('erp_fin.sq_instrucao_titulo')"));
    QString mora, multa;
    if (!devolucao) {
        auto c = Consulta(db, QStringLiteral(
            "SELECT upper(coalesce(calculo_mora, '')), upper(coalesce(calculo_multa, '')) FROM erp.config_erp LIMIT 1"));
        c->Open();
        if (!c->IsEmpty()) {
            mora = c->Fields.Fields(0)->AsString().trimmed();
            multa = c->Fields.Fields(1)->AsString().trimmed();
        }
    }
    for (const InstrucaoPendente &p : pendentes) {
        seq->Close();
        seq->Open();
        const qint64 chave = seq->Fields.Fields(0)->AsLargeInt();
        ins->ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(chave);
        ins->ParamByName(QStringLiteral("INSTRUCAO"))->SetAsInteger(p.codigoInstrucao);
        ins->ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(p.titulo);
        ins->ParamByName(QStringLiteral("DATA"))->SetAsDate(QDateToDateTime(p.data));
        ins->ParamByName(QStringLiteral("COMPLEMENTO"))->SetAsString(p.complemento);
        ins->ParamByName(QStringLiteral("OBSERVACAO"))->SetAsString(p.observacao);
        Chave(*ins, "CONTA", p.sequencialContaCorrente);
        ins->ExecSQL();
        chaves.append(chave);
        if (devolucao) {
            auto l = Consulta(db, QStringLiteral(
                "SELECT erp_ven.pkg_devolucao_pedido__relaciona_instrucao(:DEVOLUCAO, :INSTRUCAO)"));
            l->ParamByName(QStringLiteral("DEVOLUCAO"))->SetAsLargeInt(idDevolucaoPedido);
            l->ParamByName(QStringLiteral("INSTRUCAO"))->SetAsLargeInt(chave);
            l->Open();
            continue;
        }
        if (p.idEspecieCobranca <= 0)
            continue;
        // A title of origin "D" moving to a bank collection species of another bank takes that
        // species' fine and daily interest.
        auto t = Consulta(db, QStringLiteral(
            "SELECT t.valor, e.percentual_mora_diaria, e.multa FROM erp_fin.titulo_receber t, erp_fin.especie_cobranca e"
            " WHERE t.sequencial_titulo_receber = :TITULO AND e.id_especie_cobranca = :ESPECIE"
            "   AND t.data_baixa IS NULL AND t.origem = 'D' AND e.tipo = 'CO'"
            "   AND t.codigo_banco IS DISTINCT FROM e.codigo_banco"));
        t->ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(p.titulo);
        t->ParamByName(QStringLiteral("ESPECIE"))->SetAsLargeInt(p.idEspecieCobranca);
        t->Open();
        if (t->IsEmpty())
            continue;
        const double valor = t->Fields.Fields(0)->AsFloat();
        const double pMora = t->Fields.Fields(1)->AsFloat();
        const double pMulta = t->Fields.Fields(2)->AsFloat();
        auto u = Consulta(db, QStringLiteral(
            "UPDATE erp_fin.titulo_receber SET multa = :MULTA, mora_diaria = :MORA WHERE sequencial_titulo_receber = :TITULO"));
        u->ParamByName(QStringLiteral("MORA"))->SetAsFloat(mora == QLatin1String("METODO_C") ? pMora : valor * pMora / 100);
        u->ParamByName(QStringLiteral("MULTA"))->SetAsFloat(multa == QLatin1String("METODO_C") ? valor * pMulta / 100 : pMulta);
        u->ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(p.titulo);
        u->ExecSQL();
    }
    tx.Commit();
    return chaves;
}

QString PerguntaFechamentoDevolucao(TDatabase *db, const DadosDevolucao &d)
{
    if (d.controlaNumeracaoPedido != 0 || (d.tipo != 0 && d.tipo != 1) || !d.integral
        || d.composicao.trimmed().toUpper() == QLatin1String("O"))
        return {};
    auto q = Consulta(db, QStringLiteral(
        "SELECT i.complemento FROM erp_fin.instrucao_titulo i"
        " WHERE i.codigo_instrucao_cobranca = :INSTRUCAO AND i.sequencial_titulo_receber IN"
        "  (SELECT r.sequencial_titulo_receber FROM erp_fin.relacionamento_titulo_receber r"
        "    WHERE r.sequencial_pedido = :PEDIDO)"));
    q->ParamByName(QStringLiteral("INSTRUCAO"))->SetAsInteger(d.codigoInstrucaoIntegral);
    q->ParamByName(QStringLiteral("PEDIDO"))->SetAsLargeInt(d.sequencialPedido);
    q->Open();
    // The complements are written in the Brazilian form ("1.234,56" or "1234,56").
    double s = 0;
    for (; !q->Eof(); q->Next()) {
        QString n = q->Fields.Fields(0)->AsString().trimmed();
        n.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        s += n.toDouble();
    }
    if (std::llround(s * 100) == std::llround(d.totalDesconto * 100))
        return {};
    const QString f = QStringLiteral("###,###,##0.00");
    return QStringLiteral("Valor da Instrução (R$ ") + FormatFloat(f, s)
           + QStringLiteral(") não confere com o Valor Total da Devolução (R$ ") + FormatFloat(f, d.totalDesconto)
           + QStringLiteral("). Deseja Continuar!");
}

void ExcluiInstrucoesConfirmadas(TDatabase *db, const QList<qint64> &chaves)
{
    TTransactionScope tx(db);
    auto l = Consulta(db, QStringLiteral(
        "DELETE FROM erp_ven.devolucao_pedido_instrucao WHERE sequencial_instrucao_receber = :CHAVE"));
    auto q = Consulta(db, QStringLiteral(
        "DELETE FROM erp_fin.instrucao_titulo WHERE sequencial_instrucao_receber = :CHAVE"));
    for (qint64 c : chaves) {
        l->ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(c);
        l->ExecSQL();
        q->ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(c);
        q->ExecSQL();
    }
    tx.Commit();
}

}  // namespace receivables::baixa
