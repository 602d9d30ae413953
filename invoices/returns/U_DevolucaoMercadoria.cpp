#include "U_DevolucaoMercadoria.h"

#include "TField.h"
#include "TQuery.h"

TDevolucaoMercadoria *F_DevolucaoMercadoria = nullptr;

void TDevolucaoMercadoria::RemoveItemAtual()
{
    if (removeItem) {
        removeItem();
        return;
    }
    if (itemAtual >= 0 && itemAtual < itens.size())
        itens.removeAt(itemAtual);
    if (itemAtual >= itens.size())
        itemAtual = 0;
}

namespace devolucao {

ParametrosFinanceiros LeParametrosFinanceiros(qint64 codigoEmpresa)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT codigo_instrucao_parcial, codigo_instrucao_integral, classificacao_sem_envio, codigo_bonificacao,\n"
        "       devolucao_outra_venda_s_envio\n"
        "  FROM erp_fin.parametros WHERE codigo_empresa = :empresa"));
    q.ParamByName(QStringLiteral("empresa"))->SetAsLargeInt(codigoEmpresa);
    q.Open();
    ParametrosFinanceiros p;
    if (q.IsEmpty())
        return p;
    p.codigoInstrucaoParcial = q.FieldByName(QStringLiteral("codigo_instrucao_parcial"))->AsInteger();
    p.codigoInstrucaoIntegral = q.FieldByName(QStringLiteral("codigo_instrucao_integral"))->AsInteger();
    p.classificacaoSemEnvio = q.FieldByName(QStringLiteral("classificacao_sem_envio"))->AsInteger();
    p.codigoBonificacao = q.FieldByName(QStringLiteral("codigo_bonificacao"))->AsInteger();
    p.devolucaoOutraVendaSemEnvio = q.FieldByName(QStringLiteral("devolucao_outra_venda_s_envio"))->AsInteger();
    return p;
}

}  // namespace devolucao
