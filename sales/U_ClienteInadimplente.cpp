#include "U_ClienteInadimplente.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"
#include "U_Login_Confirmacao.h"

namespace pedido {

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

}  // namespace

std::optional<TDebitoCliente> DebitoMaisAntigoCliente(qint64 codigoEmpresa, qint64 codigoCliente)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT d.* FROM ("
        " SELECT t.codigo_cliente, c.razao_social, t.numero_titulo::varchar AS numero,"
        "        t.data_vencimento::date AS vencimento, t.valor"
        "   FROM erp_fin.titulo_receber t"
        "   JOIN erp_fin.especie_cobranca e ON e.id_especie_cobranca = t.id_especie_cobranca AND e.tipo IN ('CO', 'CA')"
        "   JOIN erp_fin.cliente c ON c.codigo_cliente = t.codigo_cliente"
        "  WHERE t.codigo_cliente = :CLIENTE AND t.codigo_empresa_local = :EMPRESA"
        "    AND t.data_baixa IS NULL AND t.data_vencimento < current_date"
        " UNION ALL"
        " SELECT ch.codigo_cliente, c.razao_social, ch.numero_cheque::varchar, ch.vencimento::date, ch.valor"
        "   FROM erp_fin.cheque_pre ch"
        "   JOIN erp_fin.cliente c ON c.codigo_cliente = ch.codigo_cliente"
        "  WHERE ch.codigo_cliente = :CLIENTE AND ch.codigo_empresa_local = :EMPRESA AND ch.data_baixa IS NULL"
        "    AND EXISTS (SELECT 1 FROM erp_fin.movimento_cheque_pre m"
        "                  JOIN erp_fin.motivo_devolucao md ON md.codigo_motivo_devolucao = m.codigo_motivo_devolucao"
        "                 WHERE m.sequencial_cheque_pre = ch.sequencial_cheque_pre AND m.tipo = 2)"
        " ) d"
        " WHERE EXISTS (SELECT 1 FROM erp_ven.parametros p WHERE p.codigo_empresa = :EMPRESA"
        "                AND p.valida_cliente_dev_romaneio = 1)"
        " ORDER BY d.vencimento NULLS FIRST, d.numero LIMIT 1"));
    q.ParamByName(QStringLiteral("CLIENTE"))->SetAsLargeInt(codigoCliente);
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(codigoEmpresa);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    TDebitoCliente d;
    d.codigoCliente = q.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsString();
    d.razaoSocial = q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
    d.numero = q.FieldByName(QStringLiteral("NUMERO"))->AsString();
    if (!q.FieldByName(QStringLiteral("VENCIMENTO"))->IsNull())
        d.vencimento = DateTimeToQDate(q.FieldByName(QStringLiteral("VENCIMENTO"))->AsDateTime());
    d.valor = q.FieldByName(QStringLiteral("VALOR"))->AsFloat();
    return d;
}

TInclusaoCliente ValidaClienteInadimplente(qint64 codigoEmpresa, qint64 codigoCliente)
{
    TInclusaoCliente r;
    const std::optional<TDebitoCliente> debito = DebitoMaisAntigoCliente(codigoEmpresa, codigoCliente);
    if (!debito) {
        r.permitido = true;
        r.usuario = UsuarioAtual();
        r.data = DataHoraServidor();
        return r;
    }
    const QString pergunta = U("O cliente \"") + debito->codigoCliente + U(" - ") + debito->razaoSocial +
                             U("\" possui título vencido desde ") + debito->vencimento.toString(QStringLiteral("dd/MM/yyyy")) +
                             U(". Confirma a inclusão deste pedido no Romaneio?");
    if (Application->MessageBox(pergunta, U(".:Aviso:."), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return r;
    F_Login_Confirmacao = CreateForm<TF_Login_Confirmacao>(Application);
    bool conectou = false;
    QString supervisor;
    try {
        F_Login_Confirmacao->ShowModal();
        conectou = F_Login_Confirmacao->conectou;
        supervisor = F_Login_Confirmacao->current_user.trimmed().toUpper();
    } catch (...) {
        delete F_Login_Confirmacao.data();
        Abort();
    }
    delete F_Login_Confirmacao.data();
    if (!conectou)
        return r;
    // The right of the supervisor whose login was confirmed, not of a name typed.
    TQuery direito;
    direito.SQL.SetText(QStringLiteral("SELECT permite_cliente_dev_romaneio FROM erp_rh.funcionario"
                                       " WHERE upper(trim(username)) = :USUARIO"));
    direito.ParamByName(QStringLiteral("USUARIO"))->SetAsString(supervisor);
    direito.Open();
    if (direito.IsEmpty() || direito.FieldByName(QStringLiteral("PERMITE_CLIENTE_DEV_ROMANEIO"))->AsInteger() != 1) {
        Application->MessageBox(U("O usuário informado não possue permissão para incluir Cliente Inadimplente na "
                                  "Montagem de Romaneio!"),
                                U(".:Aviso:."), MB_OK | MB_ICONERROR);
        return r;
    }
    r.permitido = true;
    r.usuario = supervisor;
    r.data = DataHoraServidor();
    return r;
}

}  // namespace pedido
