#include "U_Devolucao_Nota_Saida.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "TField.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_Exportacoes.h"

TF_Devolucao_Nota_Saida *F_Devolucao_Nota_Saida = nullptr;

TF_Devolucao_Nota_Saida::TF_Devolucao_Nota_Saida()
{
    Q_Devolucao.SQL.SetText(QStringLiteral(
        "SELECT d.id_devolucao_cliente, d.situacao, d.numero_nota_entrada, coalesce(d.id_propriedade_rural, 0) id_propriedade_rural,"
        " ne.nota_entrada, ne.codigo_empresa"
        " FROM erp_ven.devolucao_cliente d JOIN erp_mat.nota_entrada ne ON ne.sequencial_nota_entrada = d.sequencial_nota_entrada"
        " WHERE (d.id_devolucao_cliente = :id OR (:id = 0 AND coalesce(d.situacao, ' ') NOT IN ('I', 'C')))"
        " ORDER BY d.id_devolucao_cliente"));
}

void TF_Devolucao_Nota_Saida::AbreDevolucoes(qint64 id)
{
    Q_Devolucao.Close();
    Q_Devolucao.ParamByName(QStringLiteral("id"))->SetAsLargeInt(id);
    Q_Devolucao.Open();
}

void TF_Devolucao_Nota_Saida::b_imprime_notaClick()
{
    if (!Q_Devolucao.Active() || Q_Devolucao.Eof()) {
        MessageDlg(QStringLiteral("Selecione a devolução a imprimir!"), mtInformation, {mbOK});
        return;
    }
    const QString leiaute = RetornaConfiguracao(QStringLiteral("imprime_nota_devolucao")).toString().trimmed();
    if (leiaute.isEmpty()) {
        MessageDlg(QStringLiteral("Não há leiaute de nota de devolução configurado!"), mtWarning, {mbOK});
        return;
    }
    const qint64 atual = Q_Devolucao.FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsLargeInt();
    id_propriedade = Q_Devolucao.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->AsFloat();
    LimpaClausulaIn(0);
    InsereClausulaIn(0, QVariant(atual));
    try {
        erp::shell::ChamaExportacao(leiaute, this, &RDprint1);
    } catch (const EAbort &) {
        // a layout that handed the run to another, or stopped it, ends so; what was printed is kept
    } catch (const ErroCarregandoDll &) {
        MessageDlg(QStringLiteral("Não foi possível executar a impressão da nota de devolução!"), mtError, {mbOK});
    }
    Q_Devolucao.Close();
    Q_Devolucao.Open();
    Q_Devolucao.Locate(QStringLiteral("ID_DEVOLUCAO_CLIENTE"), QVariant(atual));
}
