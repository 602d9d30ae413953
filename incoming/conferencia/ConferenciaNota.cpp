#include "ConferenciaNota.h"
#include "ConsultaNota.h"

#include "Exceptions.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"

#include <memory>

namespace notaentrada {

const char *const kRecepcaoNaoBaixa = "Não é possível baixar divergências do tipo Recepção Física.";

ResultadoConferencia DivergenciasAbertas(TDatabase *db, qint64 nota)
{
    auto q = ConsultaDaNota(db, QStringLiteral(
        "SELECT count(*) FILTER (WHERE d.tipo = 'O'), count(*) FILTER (WHERE d.tipo = 'A'),\n"
        "       (SELECT count(*) FROM erp_mat.nota_entrada n\n"
        "         WHERE n.sequencial_nota_entrada = :N AND n.data_baixa_divergencia IS NOT NULL)\n"
        "     + (SELECT count(*) FROM (SELECT w.situacao FROM erp_mat.aprovacao_divergencia_workflow w\n"
        "                               WHERE w.sequencial_nota_entrada = :N\n"
        "                               ORDER BY w.id_aprovacao_diverg_workflow DESC LIMIT 1) u WHERE u.situacao = 'A')\n"
        "  FROM erp_mat.nota_entrada_divergencia d\n"
        " WHERE d.sequencial_nota_entrada = :N AND d.situacao <> 'R'"), nota);
    q->Open();
    ResultadoConferencia r;
    r.divergencias = q->Fields[0]->AsInteger();
    r.advertencias = q->Fields[1]->AsInteger();
    r.baixadas = q->Fields[2]->AsInteger() > 0;
    return r;
}

ResultadoConferencia ConfereNota(TDatabase *db, qint64 nota)
{
    TTransactionScope transacao(db);
    ConsultaDaNota(db, QStringLiteral("SELECT erp_mat.pkg_nota_entrada__validar_nota(:N)"), nota)->Open();
    const ResultadoConferencia r = DivergenciasAbertas(db, nota);
    // Open findings: "D" or "V"; none left: an invoice held by them is open again.
    auto u = ConsultaDaNota(db, QStringLiteral(
        "UPDATE erp_mat.nota_entrada SET situacao = :S WHERE sequencial_nota_entrada = :N AND situacao IN ('A', 'D', 'V')"),
        nota);
    u->ParamByName(QStringLiteral("S"))->SetAsString(r.Livre() ? QStringLiteral("A")
                                                     : r.divergencias > 0 ? QStringLiteral("D") : QStringLiteral("V"));
    u->ExecSQL();
    transacao.Commit();
    return r;
}

bool RecepcaoFisicaImpedeBaixa(TDatabase *db, qint64 nota)
{
    auto q = ConsultaDaNota(db, QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM erp_mat.nota_entrada_divergencia d\n"
        "                WHERE d.sequencial_nota_entrada = :N AND d.tipo_divergencia = 'RF')\n"
        "   AND (SELECT coalesce(max(versao_controle_estoque), 0) FROM erp.config_erp) = 2"), nota);
    q->Open();
    return q->Fields[0]->AsBoolean();
}

bool UsuarioPodeBaixarDivergencias(TDatabase *db, qint64 empresa, const QString &usuario)
{
    auto q = ConsultaDaNota(db, QStringLiteral(
        "SELECT 1 FROM erp_mat.parametro_materiais_usuario_cp\n"
        " WHERE codigo_empresa = :N AND upper(trim(usuario)) = :U"), empresa);
    q->ParamByName(QStringLiteral("U"))->SetAsString(usuario.trimmed().toUpper());
    q->Open();
    return !q->IsEmpty();
}

void BaixaDivergencias(TDatabase *db, qint64 nota, const QString &justificativa)
{
    if (justificativa.trimmed().isEmpty())
        throw Exception(QStringLiteral("Justificativa inválida !"));
    TTransactionScope transacao(db);
    auto q = ConsultaDaNota(db, QStringLiteral(
        "SELECT n.situacao FROM erp_mat.nota_entrada n WHERE n.sequencial_nota_entrada = :N FOR UPDATE OF n"), nota);
    q->Open();
    if (q->IsEmpty())
        throw Exception(QStringLiteral("Nota de Entrada não encontrada!"));
    if (RecepcaoFisicaImpedeBaixa(db, nota))
        throw Exception(QString::fromUtf8(kRecepcaoNaoBaixa));
    if (DivergenciasAbertas(db, nota).divergencias > 0)
        throw Exception(QStringLiteral("É necessário resolver todas as divergências do tipo \"Obrigatório!\""));
    if (q->Fields[0]->AsString() != QLatin1String("V"))
        throw Exception(QStringLiteral("Somente as advertências de uma nota sem divergências podem ser baixadas!"));
    auto u = ConsultaDaNota(db, QStringLiteral(
        "UPDATE erp_mat.nota_entrada SET usuario_baixa_divergencia = upper(session_user), data_baixa_divergencia = "
        "localtimestamp(0),\n"
        "       justificativa_baixa_divergen = :J WHERE sequencial_nota_entrada = :N"), nota);
    u->ParamByName(QStringLiteral("J"))->SetAsString(justificativa.trimmed());
    u->ExecSQL();
    transacao.Commit();
}

int FormaBaixarDivergencia(TDatabase *db, qint64 empresa)
{
    auto q = ConsultaDaNota(db, QStringLiteral(
        "SELECT coalesce(max(forma_baixar_divergencia), 0) FROM erp_mat.nota_entrada_parametros WHERE codigo_empresa = :N"),
        empresa);
    q->Open();
    return q->Fields[0]->AsInteger();
}

QString SituacaoWorkflow(TDatabase *db, qint64 nota)
{
    auto q = ConsultaDaNota(db, QStringLiteral(
        "SELECT situacao FROM erp_mat.aprovacao_divergencia_workflow WHERE sequencial_nota_entrada = :N\n"
        " ORDER BY id_aprovacao_diverg_workflow DESC LIMIT 1"), nota);
    q->Open();
    if (q->IsEmpty())
        return {};
    const QString s = q->Fields[0]->AsString();
    return s == QLatin1String("R") ? QStringLiteral("Reprovado")
         : s == QLatin1String("A") ? QStringLiteral("Aprovado")
         : s == QLatin1String("V") ? QStringLiteral("Vistado")
                                   : QStringLiteral("Pendente");
}

void SolicitaAprovacaoDivergencias(TDatabase *db, qint64 nota, const QString &justificativa)
{
    if (justificativa.trimmed().isEmpty())
        throw Exception(QStringLiteral("Justificativa inválida !"));
    TTransactionScope transacao(db);
    ConsultaDaNota(db, QStringLiteral("SELECT erp_mat.pkg_nota_entrada__validar_nota(:N)"), nota)->Open();
    const ResultadoConferencia r = DivergenciasAbertas(db, nota);
    if (r.divergencias > 0)
        throw Exception(QStringLiteral(
            "Para baixar divergências pelo workflow é necessário resolver todas as divergências do tipo \"Obrigatório!\""));
    if (r.advertencias == 0) {
        transacao.Commit();
        return;
    }
    auto i = ConsultaDaNota(db, QStringLiteral(
        "INSERT INTO erp_mat.aprovacao_divergencia_workflow (id_aprovacao_diverg_workflow, sequencial_nota_entrada, data,\n"
        "       usuario, situacao, justificativa)\n"
        "VALUES (nextval('erp_mat.sq_aprovacao_diverg_workflow'), :N, localtimestamp(0), upper(session_user), 'P', :J)"),
        nota);
    i->ParamByName(QStringLiteral("J"))->SetAsString(justificativa.trimmed());
    i->ExecSQL();
    auto u = ConsultaDaNota(db, QStringLiteral(
        "UPDATE erp_mat.nota_entrada SET justificativa_baixa_divergen = :J WHERE sequencial_nota_entrada = :N"), nota);
    u->ParamByName(QStringLiteral("J"))->SetAsString(justificativa.trimmed().left(500));
    u->ExecSQL();
    transacao.Commit();
}

void EnviaParaAnalise(TDatabase *db, qint64 nota)
{
    ConsultaDaNota(db, QStringLiteral(
        "UPDATE erp_mat.nota_entrada SET situacao_anterior = situacao, situacao = 'O'\n"
        " WHERE sequencial_nota_entrada = :N AND situacao IN ('A', 'D', 'V')"), nota)->ExecSQL();
}

void DesfazEnvioAnalise(TDatabase *db, qint64 nota)
{
    TTransactionScope transacao(db);
    auto q = ConsultaDaNota(db, QStringLiteral(
        "SELECT count(*) FROM erp_mat.nota_entrada_divergencia WHERE sequencial_nota_entrada = :N AND situacao <> 'P'"), nota);
    q->Open();
    if (q->Fields[0]->AsInteger() > 0)
        throw Exception(QStringLiteral("É necessário desfazer a Resolução no Console de Divergências Compras Suprimentos antes "
                                       "de Desfazer o Envio!"));
    ConsultaDaNota(db, QStringLiteral(
        "UPDATE erp_mat.nota_entrada SET situacao = coalesce(nullif(situacao_anterior, ''), 'A'), situacao_anterior = NULL\n"
        " WHERE sequencial_nota_entrada = :N AND situacao = 'O'"), nota)->ExecSQL();
    transacao.Commit();
}

}  // namespace notaentrada
