// Documents the console prints from document models.
#include "U_eDocDocumentos.h"

#include "Dialogs.h"
#include "StdCtrls.h"
#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ImprimeDocumento.h"
#include "U_eDoc.h"

#include <QStringList>

namespace edoc {

void TDocumentosConsole::btnTermoCompromissoClick(TObject *)
{
    TF_eDoc &f = m_console;
    TQuery *atual = f.queryAtual();
    TQuery parametro;
    parametro.SQL.SetText(QStringLiteral(
        "SELECT ID_DOCUMENTO_TERMO_COMPROMISSO FROM ERP_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    parametro.ParamByName(QStringLiteral("EMPRESA"))
        ->SetAsLargeInt(atual && atual->Active() && !atual->IsEmpty()
                            ? atual->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt()
                            : 0);
    parametro.Open();
    const qint64 modelo =
        parametro.IsEmpty() ? 0 : parametro.FieldByName(QStringLiteral("ID_DOCUMENTO_TERMO_COMPROMISSO"))->AsLargeInt();
    if (modelo <= 0) {
        MessageDlg(QStringLiteral("É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros "
                                  "Comerciais aba Faturamento. Verifique!"),
                   mtWarning, {mbOK});
        Abort();
    }
    LimpaClausulaIn(1);
    f.gravaSelecaoRomaneio();
    TQuery romaneios;
    romaneios.SQL.SetText(QStringLiteral(
        "SELECT DISTINCT S.SEQUENCIAL_ROMANEIO FROM ERP_MAT.NOTA_SAIDA S\n"
        " WHERE S.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 1)\n"
        "   AND S.SEQUENCIAL_ROMANEIO IS NOT NULL ORDER BY 1"));
    romaneios.Open();
    QStringList lista;
    for (; !romaneios.Eof(); romaneios.Next())
        lista << romaneios.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString();
    if (lista.isEmpty())
        return;
    auto *documento = CreateForm<TF_ImprimeDocumento>(Application);
    struct Libera {
        TF_ImprimeDocumento *d;
        ~Libera() { d->Free(); }
    } libera{documento};
    documento->ImprimeDocumentoSemTela(modelo, {{QStringLiteral("SEQUENCIAL_ROMANEIO"), lista.join(QStringLiteral("\r\n"))}},
                                       documento->B_Visualiza);
}

}  // namespace edoc
