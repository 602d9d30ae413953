#include "U_Faturamento_Detalhe_Romaneio_Remessa.h"

#include "DBGrids.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"

#include <QBoxLayout>
#include <QLocale>

TF_Faturamento_Detalhe_Romaneio_Remessa::TF_Faturamento_Detalhe_Romaneio_Remessa(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_Faturamento_Detalhe_Romaneio_Remessa"));
    SetCaption(QStringLiteral("Detalhes Pedidos Remessa Armazenagem"));
    Q_Item_Pedido_Lote = new TQuery(QStringLiteral("Q_Item_Pedido_Lote"));
    // Totals over every box of the load list; the average per unit is 0 when nothing was counted.
    Q_Item_Pedido_Lote->SQL.SetText(QStringLiteral(
        "SELECT t.*, CASE WHEN t.quantidade_unidade = 0 THEN 0 ELSE t.peso_total / t.quantidade_unidade END AS media_peso_unidade"
        "  FROM (SELECT i.sequencial_pedido, l.id_item_pedido_lote, l.id_lote, l.peso, l.numero_caixa, l.data_producao,"
        "               l.id_item_recepcao_produto, 1 AS quantidade, pr.codigo_produto,"
        "               pr.codigo_produto || ' - ' || pr.nome AS desc_produto,"
        "               coalesce(sum(l.peso) OVER (), 0) AS peso_total, count(*) OVER () AS quantidade_unidade"
        "          FROM erp_ven.pedido p"
        "          JOIN erp_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido"
        "          JOIN erp_ven.item_pedido_lote l ON l.sequencial_item_pedido = i.sequencial_item_pedido"
        "          LEFT JOIN erp_ven.produto pr ON pr.sequencial_produto = coalesce(l.sequencial_produto, i.sequencial_produto)"
        "         WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO) t"
        " ORDER BY t.sequencial_pedido, t.codigo_produto, t.id_item_pedido_lote DESC"));
    grdItens = new TDBGrid(this, QStringLiteral("grdItens"));
    grdItens->SetDataSource(new TDataSource(Q_Item_Pedido_Lote));
    grdItens->SetReadOnly(true);
    grdItens->AddColumn(QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("Pedido"));
    grdItens->AddColumn(QStringLiteral("DESC_PRODUTO"), QStringLiteral("Produto"));
    grdItens->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"))->DisplayFormat = QStringLiteral("0");
    grdItens->AddColumn(QStringLiteral("PESO"), QStringLiteral("Peso"))->DisplayFormat = QStringLiteral("0.000");
    grdItens->AddColumn(QStringLiteral("NUMERO_CAIXA"), QStringLiteral("Número Caixa"));
    grdItens->AddColumn(QStringLiteral("DATA_PRODUCAO"), QStringLiteral("Data Produção"));
    grdItens->AddColumn(QStringLiteral("ID_LOTE"), QStringLiteral("Código Barra"));
    lblTotais = new TLabel(this, QStringLiteral("lblTotais"));
    ClientLayout()->addWidget(grdItens, 1);
    ClientLayout()->addWidget(lblTotais);
}

TF_Faturamento_Detalhe_Romaneio_Remessa::~TF_Faturamento_Detalhe_Romaneio_Remessa()
{
    delete Q_Item_Pedido_Lote;
}

void TF_Faturamento_Detalhe_Romaneio_Remessa::Abre(qint64 sequencialRomaneio)
{
    Q_Item_Pedido_Lote->Close();
    Q_Item_Pedido_Lote->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(sequencialRomaneio);
    Q_Item_Pedido_Lote->Open();
}

void TF_Faturamento_Detalhe_Romaneio_Remessa::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QString totais;
    if (Q_Item_Pedido_Lote->Active() && !Q_Item_Pedido_Lote->IsEmpty())
        totais = QStringLiteral("Quantidade: %1   Peso: %2   Média: %3")
                     .arg(Q_Item_Pedido_Lote->FieldByName("QUANTIDADE_UNIDADE")->AsInteger())
                     .arg(br.toString(Q_Item_Pedido_Lote->FieldByName("PESO_TOTAL")->AsFloat(), 'f', 3))
                     .arg(br.toString(Q_Item_Pedido_Lote->FieldByName("MEDIA_PESO_UNIDADE")->AsFloat(), 'f', 3));
    lblTotais->SetCaption(totais);
}
