#include "U_SelecaoPendentes.h"

#include "DateTime.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"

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

// Condition of the companies: the title's company (any when 0) and the collecting company.
const char *const kEmpresas =
    " AND (:EMPRESA = 0 OR t.codigo_empresa = :EMPRESA2) AND (:TODOS = 1 OR t.codigo_empresa_local = :LOCAL)";

void Empresas(TQuery &q, qint64 empresa, qint64 local, bool todos = false)
{
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresa);
    q.ParamByName(QStringLiteral("EMPRESA2"))->SetAsLargeInt(empresa);
    q.ParamByName(QStringLiteral("LOCAL"))->SetAsLargeInt(local);
    q.ParamByName(QStringLiteral("TODOS"))->SetAsInteger(todos ? 1 : 0);
}

}  // namespace

void SelecaoPendentes::DefineCriterio(Criterio c)
{
    criterio = c;
    m_chaves.clear();
}

QString SelecaoPendentes::AdicionaPorChave(TDatabase *db, qint64 chave)
{
    if (chave == 0)
        return {};
    auto q = Consulta(db, QStringLiteral("SELECT t.sequencial_titulo_receber FROM erp_fin.titulo_receber t"
                                         " WHERE t.sequencial_titulo_receber = :CHAVE AND t.data_baixa IS NULL")
                              + QString::fromLatin1(kEmpresas));
    q->ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(chave);
    Empresas(*q, empresa, local);
    q->Open();
    if (q->IsEmpty())
        return QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !");
    if (!m_chaves.contains(chave))
        m_chaves << chave;
    return {};
}

QString SelecaoPendentes::AdicionaPorNumero(TDatabase *db, const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    const bool banco = criterio == Criterio::CodigoBarras;
    auto q = Consulta(db, QStringLiteral("SELECT t.sequencial_titulo_receber FROM erp_fin.titulo_receber t WHERE ")
                              + (banco ? QStringLiteral("t.numero_titulo_banco = :TEXTO")
                                       : QStringLiteral("t.numero_titulo = :TEXTO AND t.data_baixa IS NULL"))
                              + QString::fromLatin1(kEmpresas) + QStringLiteral(" ORDER BY 1"));
    q->ParamByName(QStringLiteral("TEXTO"))->SetAsString(t);
    Empresas(*q, empresa, local);
    q->Open();
    if (q->IsEmpty())
        return banco ? QStringLiteral("Título receber inexistente nesta empresa!")
                     : QStringLiteral("Título receber inexistente nesta empresa ou já liquidado!");
    const qint64 c = q->Fields.Fields(0)->AsLargeInt();  // the first title found
    if (!m_chaves.contains(c))
        m_chaves << c;
    return {};
}

QList<qint64> SelecaoPendentes::Pendentes(TDatabase *db, qint64 codigo, int mes, const QDate &inicial,
                                          const QDate &final, QString *erro) const
{
    QList<qint64> r;
    QString condicao;
    switch (criterio) {
    case Criterio::Chave:
    case Criterio::NumeroTitulo:
    case Criterio::CodigoBarras:
        return m_chaves;
    case Criterio::Cliente:
    case Criterio::Representante:
        if (codigo == 0)
            return r;
        condicao = criterio == Criterio::Cliente ? QStringLiteral(" AND t.codigo_cliente = :CODIGO")
                                                 : QStringLiteral(" AND t.codigo_representante = :CODIGO");
        condicao += QStringLiteral(" AND (:MES = 0 OR extract(month FROM t.data_vencimento) = :MES2)");
        break;
    case Criterio::Periodo:
        if (!inicial.isValid() || !final.isValid() || final < inicial) {
            if (erro)
                *erro = QStringLiteral("Data Inicial não pode ser maior que Data Final !");
            return r;
        }
        condicao = QStringLiteral(" AND t.data_vencimento >= :INICIAL AND t.data_vencimento < :FINAL");
        break;
    }
    auto q = Consulta(db, QStringLiteral("SELECT t.sequencial_titulo_receber FROM erp_fin.titulo_receber t"
                                         " WHERE erp_fin.pkg_titulo_receber__valor_aberto(t.sequencial_titulo_receber,"
                                         " localtimestamp(0)) > 0")
                              + QString::fromLatin1(kEmpresas) + condicao
                              + QStringLiteral(" ORDER BY t.data_vencimento, t.sequencial_titulo_receber"));
    Empresas(*q, empresa, local, devolucao);
    if (criterio == Criterio::Periodo) {
        q->ParamByName(QStringLiteral("INICIAL"))->SetAsDate(QDateToDateTime(inicial));
        q->ParamByName(QStringLiteral("FINAL"))->SetAsDate(QDateToDateTime(final.addDays(1)));
    } else {
        q->ParamByName(QStringLiteral("CODIGO"))->SetAsLargeInt(codigo);
        q->ParamByName(QStringLiteral("MES"))->SetAsInteger(mes);
        q->ParamByName(QStringLiteral("MES2"))->SetAsInteger(mes);
    }
    q->Open();
    for (; !q->Eof(); q->Next())
        r << q->Fields.Fields(0)->AsLargeInt();
    return r;
}

}  // namespace receivables::baixa
