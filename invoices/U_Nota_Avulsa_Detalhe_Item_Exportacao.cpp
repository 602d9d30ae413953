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
    const char *const campos[] = {"NOTA_ENTRADA", "DATA_ENTRADA", "SERIE", "FORNECEDOR"};
    for (int i = 0; i < 4; ++i)
        q.FieldByName(QString::fromLatin1(campos[i]))->SetAsVariant(n.Fields[i]->AsVariant());
}

// ---- shipments of an export lot ----------------------------------------------------------------

QPointer<TF_NotaAvulsaDetalheItemExportacaoRemessa> F_NotaAvulsaDetalheItemExportacaoRemessa;

namespace {

// The items of authorised shipments of a lot-formation CFOP that no export row references yet,
// with what each still has for export (grouped by the caller when it wants one row per shipment).
const char *const kItensRemessaLote =
    "FROM erp_nfe.nota_fiscal nf "
    "JOIN erp_mat.nota_saida n ON n.id_nota_fiscal = nf.id_nota_fiscal "
    "JOIN erp_nfe.item_nota i ON i.id_nota_fiscal = nf.id_nota_fiscal "
    "JOIN erp_ven.produto p ON p.codigo_produto = i.codigo_produto "
    "LEFT JOIN erp_mat.material m ON m.codigo_material = p.codigo_material "
    "WHERE nf.situacao = 'A' "
    "AND left(i.cfop, 4) IN (SELECT CAST(o.codigo_natureza_operacao AS varchar) FROM erp_mat.natureza_operacao o "
    "                        WHERE coalesce(o.remessa_formacao_lote, 0) = 1) "
    "AND NOT EXISTS (SELECT 1 FROM erp_mat.item_nota_exportacao x JOIN erp_mat.nota_saida s "
    "                ON s.sequencial_nota_saida = x.sequencial_nota_saida WHERE s.id_nota_fiscal = nf.id_nota_fiscal) "
    "AND erp_mat.pkg_nota_saida__saldo_produto_ns_exp_lote(n.sequencial_nota_saida, p.codigo_material, 0) > 0 ";

}  // namespace

TF_NotaAvulsaDetalheItemExportacaoRemessa::TF_NotaAvulsaDetalheItemExportacaoRemessa(QObject *AOwner,
                                                                                     TF_Nota_Avulsa_Detalhe_Item *item)
    : TF_DetailGrid5(AOwner), Item(item)
{
    SetName(QStringLiteral("F_NotaAvulsaDetalheItemExportacaoRemessa"));
    SetCaption(QString::fromUtf8("Detalhes Serviços Exportação"));
    TDataSource *ds = &item->ds_ItemExportacaoSaida;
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
    DBEditnota = edit("DBEditnota", "SEQUENCIAL_NOTA_SAIDA", "Chave Nota de Saída");
    btnNE = new TSpeedButton(this, QStringLiteral("btnNE"));
    btnNE->SetCaption(QStringLiteral("..."));
    g->addWidget(btnNE, g->rowCount() - 1, 2);
    DBEditnota->SetLookupButton(btnNE);
    DBEditQuantidade = edit("DBEditQuantidade", "QUANTIDADE_EXPORTADA", "Quantidade Exportada");
    texto("NOTA_SAIDA", "Nota de Saída");
    texto("SERIE", "Série");
    texto("DATA_EMISSAO", "Data Emissão");
    texto("CLIENTE", "Cliente");
    g->setColumnStretch(1, 1);
    ClientLayout()->addLayout(g);
    btnNE->OnClick = Handler(this, &TF_NotaAvulsaDetalheItemExportacaoRemessa::btnNEClick);
    DBEditnota->OnExit = Handler(this, &TF_NotaAvulsaDetalheItemExportacaoRemessa::DBEditnotaExit);
    resize(560, 300);
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::FormShow(TObject *Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    vOldSequencialNotaSaida = Item->Q_ItemExportacaoSaida.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::btnNEClick(TObject *)
{
    DBEditnota->SetFocus();
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant chave = F_PesquisaGlobal5->Open(
        QStringLiteral("/*PRG# 4488*/ SELECT n.sequencial_nota_saida AS \"Chave\", nf.data_emissao AS \"Data Emissão\", "
                       "n.especie AS \"Espécie\", nf.serie AS \"Série\", nf.numero_documento AS \"Documento\", "
                       "nf.nome_dest AS \"Cliente\", sum(erp_mat.pkg_nota_saida__saldo_produto_ns_exp_lote(n.sequencial_nota_saida, "
                       "p.codigo_material, 0)) AS \"Qtde Lote\", max(m.codigo_unidade_medida) AS \"Unidade Medida\" ")
            + QString::fromLatin1(kItensRemessaLote)
            + QStringLiteral("GROUP BY n.sequencial_nota_saida, nf.data_emissao, n.especie, nf.serie, nf.numero_documento, "
                             "nf.nome_dest ORDER BY nf.data_emissao DESC"),
        1, 1, 3, pgSingle);
    if (chave.isNull())
        return;
    Item->Q_ItemExportacaoSaida.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsVariant(chave);
    DBEditnotaExit(DBEditnota);
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::DBEditnotaExit(TObject *)
{
    TQuery &q = Item->Q_ItemExportacaoSaida;
    if (q.State() != dsEdit && q.State() != dsInsert)
        return;
    TField *chave = q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    if (chave->IsNull()) {
        for (const char *c : {"NOTA_SAIDA", "DATA_EMISSAO", "SERIE", "CLIENTE"})
            q.FieldByName(QString::fromLatin1(c))->Clear();
        return;
    }
    if (chave->AsFloat() == vOldSequencialNotaSaida)
        return;
    TQuery n;
    n.SQL.SetText(QStringLiteral("SELECT nf.numero_documento, nf.data_emissao, nf.serie, nf.nome_dest, "
                                 "erp_mat.pkg_nota_saida__saldo_produto_ns_exp_lote(n.sequencial_nota_saida, p.codigo_material, 0) ")
                  + QString::fromLatin1(kItensRemessaLote) + QStringLiteral("AND n.sequencial_nota_saida = :N ORDER BY i.numero_item"));
    n.ParamByName("N")->SetAsVariant(chave->AsVariant());
    n.Open();
    if (n.IsEmpty()) {
        MessageDlg(QString::fromUtf8("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor "
                                     "verifique!"),
                   mtWarning, {mbOK});
        Abort();
    }
    const char *const campos[] = {"NOTA_SAIDA", "DATA_EMISSAO", "SERIE", "CLIENTE", "QUANTIDADE_LOTE"};
    for (int i = 0; i < 5; ++i)
        q.FieldByName(QString::fromLatin1(campos[i]))->SetAsVariant(n.Fields[i]->AsVariant());
}
