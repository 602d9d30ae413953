#include "U_Faturamento_Agrupar_Romaneios.h"

#include "Buttons.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Menus.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "U_FaturamentoPublico.h"

#include <QBoxLayout>

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
}  // namespace

TF_Faturamento_Agrupar_Romaneios::TF_Faturamento_Agrupar_Romaneios(QObject *AOwner) : TF_DetailGrid5(AOwner)
{
    SetName(QStringLiteral("F_Faturamento_Agrupar_Romaneios"));
    SetCaption(QStringLiteral("Agrupar Romaneios"));
    B_Grava->SetCaption(QStringLiteral("&Agrupar"));
    B_Sair->SetCaption(QStringLiteral("&Cancelar"));
    B_Novo->SetVisible(false);
    grdRomaneios = new TDBGrid(this, QStringLiteral("grdRomaneios"));
    if (romaneio::F_Faturamento())
        grdRomaneios->SetDataSource(romaneio::F_Faturamento()->DS_AgruparRomaneios);
    grdRomaneios->AddColumn(QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("Romaneio"));
    grdRomaneios->AddColumn(QStringLiteral("DATA_ROMANEIO"), QStringLiteral("Data"));
    grdRomaneios->AddColumn(QStringLiteral("PEDIDOS"), QStringLiteral("Pedidos"))->DisplayFormat = QStringLiteral("00");
    grdRomaneios->AddColumn(QStringLiteral("NOTAS_FISCAIS"), QStringLiteral("Notas Fiscais"))->DisplayFormat = QStringLiteral("00");
    grdRomaneios->AddColumn(QStringLiteral("PLACA_VEICULO"), QStringLiteral("Placa"));
    grdRomaneios->AddColumn(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QStringLiteral("Transportadora"));
    grdRomaneios->AddColumn(QStringLiteral("RAZAO_SOCIAL"), U("Razão Social"));
    grdRomaneios->SetReadOnly(true);
    ClientLayout()->addWidget(grdRomaneios, 1);
}

void TF_Faturamento_Agrupar_Romaneios::B_GravaClick(TObject *)
{
    TDataSource *ds = romaneio::F_Faturamento() ? romaneio::F_Faturamento()->DS_AgruparRomaneios : nullptr;
    if (!ds || !ds->DataSet() || ds->DataSet()->IsEmpty())
        return;
    if (MessageDlg(U("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TQuery q;
    TTransactionScope t(q.Database());
    // Orders of the other load lists go after the target's highest loading order (per situation
    // and company), in load-list and loading order.
    q.SQL.SetText(QStringLiteral(R"(
WITH alvo AS (SELECT min(numero)::bigint AS romaneio FROM erp.clausula_in WHERE chave = 14),
movidos AS (
  SELECT p.sequencial_pedido, p.sequencial_romaneio, p.situacao, p.codigo_empresa,
         row_number() OVER (PARTITION BY p.situacao, p.codigo_empresa
                            ORDER BY p.sequencial_romaneio, p.ordem_carregamento, p.sequencial_pedido) AS n
    FROM erp_ven.pedido p, alvo
   WHERE p.sequencial_romaneio IN (SELECT numero FROM erp.clausula_in WHERE chave = 14)
     AND p.sequencial_romaneio <> alvo.romaneio)
UPDATE erp_ven.pedido p
   SET sequencial_romaneio_anterior = m.sequencial_romaneio, sequencial_romaneio = alvo.romaneio,
       ordem_carregamento = m.n + coalesce((SELECT max(x.ordem_carregamento) FROM erp_ven.pedido x
                                             WHERE x.sequencial_romaneio = alvo.romaneio AND x.situacao = m.situacao
                                               AND x.codigo_empresa = m.codigo_empresa), 0)
  FROM movidos m, alvo
 WHERE p.sequencial_pedido = m.sequencial_pedido)"));
    q.ExecSQL();
    q.SQL.SetText(QStringLiteral(
        "UPDATE erp_mat.nota_saida SET sequencial_romaneio = (SELECT min(numero) FROM erp.clausula_in WHERE chave = 14)"
        " WHERE sequencial_romaneio IN (SELECT numero FROM erp.clausula_in WHERE chave = 14)"));
    q.ExecSQL();
    t.Commit();
    Close();
}
