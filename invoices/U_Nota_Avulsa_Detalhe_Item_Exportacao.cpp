#include "U_Nota_Avulsa_Detalhe_Item_Exportacao.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Nota_Avulsa_Detalhe.h"
#include "U_Nota_Avulsa_Detalhe_Item.h"
#include "U_PesquisaGlobal5.h"

#include <QGridLayout>
#include <QLabel>

QPointer<TF_Nota_Avulsa_Detalhe_item_exportacao> F_Nota_Avulsa_Detalhe_item_exportacao;

namespace {

// What an incoming line still has to export: bought less the quantities exported by issued
// stand-alone invoices and by orders that are not cancelled, for the same incoming invoice (and
// material, when `porMaterial`).
QString SaldoLinhaEntrada(bool porMaterial)
{
    const QString material = porMaterial ? QStringLiteral(" AND x.codigo_material = ie.codigo_material") : QString();
    return QStringLiteral(
               "ie.quantidade"
               " - coalesce((SELECT sum(x.quantidade_exportada) FROM erp_mat.item_nota_exportacao x"
               "    JOIN erp_mat.item_nota_servico s ON s.sequencial_item_nota_servico = x.sequencial_item_nota_servico"
               "    JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = s.sequencial_nota_saida"
               "   WHERE x.sequencial_nota_entrada = ie.sequencial_nota_entrada AND ns.situacao = 'I'%1), 0)"
               " - coalesce((SELECT sum(x.quantidade_exportada) FROM erp_ven.item_pedido_exportacao x"
               "    JOIN erp_ven.item_pedido ip ON ip.sequencial_item_pedido = x.sequencial_item_pedido"
               "    JOIN erp_ven.pedido p ON p.sequencial_pedido = ip.sequencial_pedido"
               "   WHERE x.sequencial_nota_entrada = ie.sequencial_nota_entrada AND p.situacao <> 'C'%1), 0)")
        .arg(material);
}

}  // namespace

TF_Nota_Avulsa_Detalhe_item_exportacao::TF_Nota_Avulsa_Detalhe_item_exportacao(QObject *AOwner,
                                                                               TF_Nota_Avulsa_Detalhe_Item *item)
    : TF_DetailGrid5(AOwner), Item(item)
{
    SetName(QStringLiteral("F_Nota_Avulsa_Detalhe_item_exportacao"));
    SetCaption(QString::fromUtf8("Detalhes Serviços Exportação"));
    TDataSource *ds = &item->DS_ItemExportacao;
    auto *g = new QGridLayout;
    auto edit = [&](const char *nome, const char *campo, const char *rotulo) {
        auto *e = new TDBEdit(this, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        const int l = g->rowCount();
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), l, 0);
        g->addWidget(e, l, 1);
        return e;
    };
    auto texto = [&](const char *campo, const char *rotulo) {
        auto *t = new TDBText(this, QStringLiteral("DBText_") + QString::fromLatin1(campo));
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(campo));
        const int l = g->rowCount();
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), l, 0);
        g->addWidget(t, l, 1, 1, 2);
    };
    DBEditRE = edit("DBEditRE", "NUMERO_RE", "Número R.E.");
    DBEditnota = edit("DBEditnota", "SEQUENCIAL_NOTA_ENTRADA", "Chave Nota de Entrada");
    btnNE = new TSpeedButton(this, QStringLiteral("btnNE"));
    btnNE->SetCaption(QStringLiteral("..."));
    g->addWidget(btnNE, g->rowCount() - 1, 2);
    DBEditnota->SetLookupButton(btnNE);
    DBEditQuantidade = edit("DBEditQuantidade", "QUANTIDADE_EXPORTADA", "Quantidade Exportada");
    texto("NOTA_ENTRADA", "Nota de Entrada");
    texto("SERIE", "Série");
    texto("DATA_ENTRADA", "Data de Entrada");
    texto("FORNECEDOR", "Fornecedor");
    g->setColumnStretch(1, 1);
    ClientLayout()->addLayout(g);
    btnNE->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_item_exportacao::btnNEClick);
    DBEditnota->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_item_exportacao::DBEditnotaExit);
    resize(560, 300);
}

void TF_Nota_Avulsa_Detalhe_item_exportacao::btnNEClick(TObject *)
{
    const QString produto = Item->DBEdit9->Text().trimmed();
    DBEditnota->SetFocus();
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant chave = F_PesquisaGlobal5->Open(
        QStringLiteral("/*PRG# 4488*/ SELECT n.sequencial_nota_entrada AS \"Código\", n.data_entrada AS \"Data Entrada\", "
                       "n.especie AS \"Espécie\", n.serie AS \"Série\", n.nota_entrada AS \"Documento\", "
                       "n.codigo_fornecedor || ' - ' || f.razao_social AS \"Fornecedor\", ie.quantidade AS \"Quantidade Compra\", "
                       "m.codigo_unidade_medida AS \"Unidade Medida\", %1 AS \"Saldo\" "
                       "FROM erp_mat.item_entrada ie "
                       "JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = ie.sequencial_nota_entrada "
                       "LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor "
                       "LEFT JOIN erp_mat.material m ON m.codigo_material = ie.codigo_material "
                       "WHERE left(ie.codigo_operacao, 4) IN ('1501', '2501') "
                       "AND ie.codigo_material = (SELECT codigo_material FROM erp_ven.produto WHERE codigo_produto = :PRODUTO) "
                       "AND NOT EXISTS (SELECT 1 FROM erp_mat.item_nota_exportacao x WHERE x.sequencial_item_nota_servico = :ITEM "
                       "    AND x.codigo_material = ie.codigo_material AND x.sequencial_nota_entrada = ie.sequencial_nota_entrada) "
                       "AND %1 > 0 ORDER BY n.data_entrada DESC")
            .arg(SaldoLinhaEntrada(true)),
        1, 1, 3, pgSingle, {},
        {{QStringLiteral("PRODUTO"), produto},
         {QStringLiteral("ITEM"), Item->NotaDetalhe->Q_Item_Servico.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"))->AsVariant()}});
    if (chave.isNull())
        return;
    Item->Q_ItemExportacao.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsVariant(chave);
    DBEditnotaExit(DBEditnota);
}

void TF_Nota_Avulsa_Detalhe_item_exportacao::DBEditnotaExit(TObject *)
{
    TQuery &q = Item->Q_ItemExportacao;
    TField *chave = q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    if (chave->IsNull() || (q.State() != dsEdit && q.State() != dsInsert))
        return;
    TQuery n;
    n.SQL.SetText(QStringLiteral("SELECT n.nota_entrada, n.data_entrada, n.serie, n.codigo_fornecedor || ' - ' || f.razao_social "
                                 "FROM erp_mat.nota_entrada n LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor "
                                 "WHERE n.sequencial_nota_entrada = :N AND EXISTS (SELECT 1 FROM erp_mat.item_entrada ie "
                                 "WHERE ie.sequencial_nota_entrada = n.sequencial_nota_entrada AND %1 > 0)")
                      .arg(SaldoLinhaEntrada(false)));
    n.ParamByName("N")->SetAsVariant(chave->AsVariant());
    n.Open();
    if (n.IsEmpty()) {
        MessageDlg(QString::fromUtf8("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor "
                                     "verifique!"),
                   mtWarning, {mbOK});
        Abort();
    }
    for (int i = 0; i < 4; ++i)
        q.FieldByName(QString::fromLatin1(std::array{"NOTA_ENTRADA", "DATA_ENTRADA", "SERIE", "FORNECEDOR"}[i]))
            ->SetAsVariant(n.Fields[i]->AsVariant());
}
