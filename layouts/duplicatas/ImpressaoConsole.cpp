#include "ImpressaoConsole.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Exportacoes.h"
#include "U_Nota_Faturada.h"
#include "U_eDocDocumentos.h"

namespace duplicatas {

void ImprimeDuplicatasDoConsole(const QString &exportacao)
{
    TF_Nota_Faturada *painel = F_Nota_Faturada ? F_Nota_Faturada.data() : notas::CriaNotaFaturada(Application);
    QList<qint64> notas;
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 8 ORDER BY NUMERO"));
        q.Open();
        for (; !q.Eof(); q.Next())
            notas << q.Fields[0]->AsLargeInt();
    }
    LimpaClausulaIn(1);
    LimpaClausulaIn(0);
    painel->clausula_in.clear();
    for (qint64 nota : notas) {
        InsereClausulaIn(1, QVariant(nota));
        InsereClausulaIn(0, QVariant(nota));
    }
    painel->VerificouCondEspeciais = false;
    try {
        erp::shell::ChamaExportacao(exportacao, &painel);
    } catch (const ErroCarregandoDll &) {
        MessageDlg(QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"), mtError, {mbOK});
    }
}

void InstalaImpressaoConsole() { edoc::DefineImpressaoDuplicatas(&ImprimeDuplicatasDoConsole); }

}  // namespace duplicatas
