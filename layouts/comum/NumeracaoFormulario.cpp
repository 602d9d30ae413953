#include "NumeracaoFormulario.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "PreparedReuse.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "Trabalho.h"

#include <QDebug>

#include <algorithm>

namespace leiaute {

namespace {

bool Esgotado(const EDatabaseError &e) { return e.SqlState() == QLatin1String("55P03"); }

// A refused lock: the workstation is told and the run ends.
[[noreturn]] void Recusa()
{
    MessageDlg(NumeracaoFormulario::Ocupada(), mtWarning, {mbOK});
    Abort();
}

}  // namespace

NumeracaoFormulario::~NumeracaoFormulario()
{
    try {
        Devolve();
    } catch (const std::exception &e) {
        qWarning() << "Numeração dos formulários: números não devolvidos:" << e.what();
    }
}

QString NumeracaoFormulario::Ocupada()
{
    return QStringLiteral("A numeração das notas está em uso por outra estação. Aguarde alguns instantes e imprima novamente.");
}

void NumeracaoFormulario::Trava()
{
    // A lock refused is undone by the statement's own savepoint: the caller's transaction stays
    // as it was, and nothing is held while the message is shown.
    try {
        Banco()->Execute(QStringLiteral("SELECT erp_mat.pkg_numeracao_formulario__trava()"));
    } catch (const EDatabaseError &e) {
        if (!Esgotado(e))
            throw;
        Recusa();
    }
}

void NumeracaoFormulario::Sorteia(const std::function<void()> &passo)
{
    const std::size_t antes = m_reservas.size();
    TTransactionScope transacao(Banco());
    m_sorteando = true;
    try {
        Trava();
        passo();
    } catch (...) {
        m_sorteando = false;
        transacao.Rollback();
        m_reservas.resize(antes);  // rolled back with the transaction
        throw;
    }
    m_sorteando = false;
    transacao.Commit();
}

double NumeracaoFormulario::Proximo(qint64 empresa, const QString &documento, bool reserva, bool saltaMilhao,
                                    const QString &descricao)
{
    if (!m_sorteando)
        throw Exception(QStringLiteral("Número de formulário pedido fora do sorteio."));
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT erp_mat.pkg_numeracao_formulario__proximo(:empresa, :documento, :reserva, :milhao) AS numero"));
    q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(int(empresa));
    q.ParamByName(QStringLiteral("documento"))->SetAsString(documento);
    q.ParamByName(QStringLiteral("reserva"))->SetAsBoolean(reserva);
    q.ParamByName(QStringLiteral("milhao"))->SetAsBoolean(saltaMilhao);
    q.Open();
    const qint64 numero = q.FieldByName(QStringLiteral("NUMERO"))->AsLargeInt();
    q.Close();
    Guarda(empresa, numero, reserva, descricao);
    return double(numero);
}

void NumeracaoFormulario::Guarda(qint64 empresa, qint64 numero, bool reserva, const QString &descricao)
{
    if (numero < 0) {
        MessageDlg(descricao + QStringLiteral(" está sendo impressa em outra estação. Aguarde o fim daquela impressão."), mtWarning,
                   {mbOK});
        Abort();
    }
    const bool minha = std::any_of(m_reservas.begin(), m_reservas.end(),
                                   [&](const Reserva &r) { return r.empresa == empresa && r.numero == numero; });
    if (reserva && !minha)
        m_reservas.push_back({empresa, numero});
}

double NumeracaoFormulario::SorteiaNota(qint64 nota, qint64 empresa, const QString &documento, bool saltaMilhao,
                                        const QString &descricao, bool &impressa, std::optional<TTransactionScope> *trabalho)
{
    // One statement: outside a transaction the lock ends with it, inside the caller's it is kept
    // as Sorteia's would be; a refused lock is undone by the statement's own savepoint.
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT p_impressa AS impressa, p_numero AS numero"
                                 " FROM erp_mat.pkg_numeracao_formulario__sorteia_nota(:nota, :empresa, :documento, :milhao)"));
    q.ParamByName(QStringLiteral("nota"))->SetAsLargeInt(nota);
    q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(int(empresa));
    q.ParamByName(QStringLiteral("documento"))->SetAsString(documento);
    q.ParamByName(QStringLiteral("milhao"))->SetAsBoolean(saltaMilhao);
    try {
        if (trabalho)
            trabalho->emplace(Banco(), q);
        else
            q.Open();
    } catch (const EDatabaseError &e) {
        if (!Esgotado(e))
            throw;
        Recusa();
    }
    impressa = q.FieldByName(QStringLiteral("IMPRESSA"))->AsBoolean();
    const double numero = q.FieldByName(QStringLiteral("NUMERO"))->AsFloat();
    q.Close();
    if (!impressa)
        Guarda(empresa, qint64(numero), true, descricao);
    return numero;
}

void NumeracaoFormulario::Confirma(qint64 empresa, double numero, TTransactionScope *grava)
{
    const qint64 n = qint64(numero);
    // Under the lock again: the job is printed, so the write-back waits its turn (asked again
    // while another workstation keeps the lock) instead of leaving a printed form unrecorded. A
    // refused attempt is undone by the statement's own savepoint.
    for (;;) {
        try {
            TQuery q;
            q.SQL.SetText(QStringLiteral("SELECT erp_mat.pkg_numeracao_formulario__confirma(:empresa, :numero)"));
            q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(int(empresa));
            q.ParamByName(QStringLiteral("numero"))->SetAsLargeInt(n);
            if (grava)
                ExecSQLAndCommit(q, *grava);
            else
                q.ExecSQL();
            break;
        } catch (const EDatabaseError &e) {
            if (!Esgotado(e))
                throw;
            if (MessageDlg(QStringLiteral("A numeração das notas está em uso por outra estação e a impressão ainda não foi gravada. "
                                          "Tentar gravar novamente?"),
                           mtConfirmation, {mbYes, mbNo}) != mrYes)
                throw;
        }
    }
    m_reservas.erase(std::remove_if(m_reservas.begin(), m_reservas.end(),
                                    [&](const Reserva &r) { return r.empresa == empresa && r.numero == n; }),
                     m_reservas.end());
}

void NumeracaoFormulario::Devolve()
{
    if (m_reservas.empty())
        return;
    std::vector<Reserva> reservas;
    reservas.swap(m_reservas);
    TTransactionScope transacao(Banco());
    try {
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT erp_mat.pkg_numeracao_formulario__devolve(:empresa, :numero)"));
    // Given back from the highest down, so that a job alone leaves no row behind.
    std::sort(reservas.begin(), reservas.end(), [](const Reserva &a, const Reserva &b) { return a.numero > b.numero; });
    for (const Reserva &r : reservas) {
        q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(int(r.empresa));
        q.ParamByName(QStringLiteral("numero"))->SetAsLargeInt(r.numero);
        q.ExecSQL();
    }
    } catch (const EDatabaseError &e) {
        if (!Esgotado(e))
            throw;
        // Held until this session ends; the next drawing after that takes them again.
        qWarning() << "Numeração dos formulários: números não devolvidos, a numeração está em uso por outra estação";
        return;
    }
    transacao.Commit();
}

void DesisteNoLimite(TRDprint &rd, TTransactionScope &transacao, NumeracaoFormulario &numeracao,
                     const std::function<void()> &restaura)
{
    rd.Abortar();
    transacao.Rollback();
    numeracao.Devolve();
    if (restaura)
        restaura();
    MessageDlg(QStringLiteral("A nota possui mais itens que o permitido!"), mtInformation, {mbOK});
}

}  // namespace leiaute
