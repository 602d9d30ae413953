#include "U_FaturamentoRemessaFormacaoLote.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "Strings.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_NumEdit.h"
#include "U_PesquisaGlobal5.h"
#include "U_TransporteRomaneio.h"
#include "UiTypes.h"

#include <QGridLayout>

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Orders of the load list whose category sells for export from a batch-formation shipment.
const char *const SqlPedidos = R"(SELECT p.sequencial_pedido AS "Pedido", c.nome_fantazia AS "Nome Fantasia"
  FROM erp_ven.pedido p
  JOIN erp_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido
  JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente
 WHERE coalesce(cp.venda_exportacao_lote, 0) = 1
   AND p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO)";

// Quantities a batch-formation invoice item has already sent abroad: links of orders that are not
// cancelled and have no return occurrence.
const char *const SqlExportadoValido = R"((SELECT coalesce(sum(x.quantidade_exportada), 0)
     FROM erp_ven.item_pedido_exportacao x
     JOIN erp_ven.item_pedido ix ON ix.sequencial_item_pedido = x.sequencial_item_pedido
     JOIN erp_ven.pedido px ON px.sequencial_pedido = ix.sequencial_pedido
    WHERE x.sequencial_nota_saida = nf.sequencial_nota AND x.codigo_material = inf.codigo_material
      AND px.situacao <> 'C'
      AND NOT EXISTS (SELECT 1 FROM erp_ven.boletim_ocorrencia_dev b WHERE b.sequencial_pedido = px.sequencial_pedido)
      %1))";

// Batch-formation items of authorised NF-e, one row per invoice and material.
const char *const SqlItensLote = R"((SELECT i.id_nota_fiscal, i.codigo_material, max(i.unidade_medida) AS unidade_medida,
          sum(i.quantidade) AS quantidade
     FROM erp_nfe.item_nota_fiscal i
    WHERE EXISTS (SELECT 1 FROM erp_mat.natureza_operacao n
                   WHERE n.codigo_natureza_operacao = trunc(i.cfop) AND n.remessa_formacao_lote = 1)
    GROUP BY i.id_nota_fiscal, i.codigo_material))";

QString SqlItens()
{
    const QString itensLote = QString::fromUtf8(SqlItensLote);
    const QString exportadoOutros =
        QString::fromUtf8(SqlExportadoValido).arg(QStringLiteral("AND x.sequencial_item_pedido <> ip.sequencial_item_pedido"));
    const QString exportadoTotal = QString::fromUtf8(SqlExportadoValido).arg(QString());
    const QString exportadoTodos = QStringLiteral(
        "(SELECT coalesce(sum(x.quantidade_exportada), 0) FROM erp_ven.item_pedido_exportacao x"
        "  WHERE x.sequencial_nota_saida = nf.sequencial_nota AND x.codigo_material = inf.codigo_material)");
    const QString colunas = QStringLiteral(
        " CAST(coalesce(CAST(:NUMERO_RE AS varchar), repeat(' ', 30)) AS varchar(30)) AS numero_re,"
        " nf.id_nota_fiscal, nf.numero_documento, nf.nome_dest, nf.sequencial_nota AS sequencial_nota_saida,"
        " ip.sequencial_item_pedido, ip.sequencial_pedido, inf.codigo_material, pr.codigo_produto,"
        " pr.nome AS descricao_produto, inf.unidade_medida"
        "  FROM erp_ven.item_pedido ip"
        "  JOIN erp_ven.produto pr ON pr.sequencial_produto = ip.sequencial_produto"
        "  JOIN %1 inf ON inf.codigo_material = pr.codigo_material"
        "  JOIN erp_nfe.nota_fiscal nf ON nf.id_nota_fiscal = inf.id_nota_fiscal AND nf.situacao = 'A'"
        " WHERE ip.sequencial_pedido = :SEQUENCIAL_PEDIDO")
                                .arg(itensLote);
    // By the chosen invoice: what is left of it for this order item. By a typed number (no key
    // chosen): what is left of the invoice, proposing the whole order item.
    return QStringLiteral("SELECT inf.quantidade - %1 AS saldo_remessa, inf.quantidade - %1 AS qtde_exportada,")
               .arg(exportadoOutros)
         + colunas
         + QStringLiteral(" AND CAST(:ID_NOTA_FISCAL AS bigint) > 0 AND nf.id_nota_fiscal = :ID_NOTA_FISCAL"
                          " AND inf.quantidade >= %1")
               .arg(exportadoTotal)
         + QStringLiteral(" UNION ALL SELECT inf.quantidade - %1 AS saldo_remessa, ip.quantidade AS qtde_exportada,")
               .arg(exportadoTodos)
         + colunas
         + QStringLiteral(" AND coalesce(CAST(:ID_NOTA_FISCAL AS bigint), 0) <= 0 AND nf.numero_documento = :NUMERO_DOCUMENTO"
                          " AND inf.quantidade >= %1")
               .arg(exportadoTodos)
         + QStringLiteral(" ORDER BY codigo_produto, sequencial_item_pedido");
}

// Batch-formation invoices with something left to export of the order's materials.
const char *const SqlNotasLote = R"(SELECT nf.id_nota_fiscal AS "Chave", nf.data_emissao AS "Data Emissão",
       nf.especie AS "Espécie", nf.serie AS "Série", nf.numero_documento AS "Documento", nf.nome_dest AS "Cliente",
       sum(inf.quantidade) AS "Qtde Enviada", inf.unidade_medida AS "Unidade Medida"
  FROM erp_nfe.nota_fiscal nf
  JOIN %1 inf ON inf.id_nota_fiscal = nf.id_nota_fiscal
 WHERE nf.situacao = 'A'
   AND inf.quantidade >= (SELECT coalesce(sum(x.quantidade_exportada), 0) FROM erp_ven.item_pedido_exportacao x
                           WHERE x.sequencial_nota_saida = nf.sequencial_nota AND x.codigo_material = inf.codigo_material)
   AND inf.codigo_material IN (SELECT pr.codigo_material FROM erp_ven.item_pedido ip
                                 JOIN erp_ven.produto pr ON pr.sequencial_produto = ip.sequencial_produto
                                WHERE ip.sequencial_pedido = :SEQUENCIAL_PEDIDO)
 GROUP BY nf.id_nota_fiscal, nf.data_emissao, nf.especie, nf.serie, nf.numero_documento, nf.nome_dest, inf.unidade_medida
 ORDER BY nf.data_emissao DESC)";

TF_PesquisaGlobal5 *Pesquisa()
{
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    return F_PesquisaGlobal5;
}

}  // namespace

TF_FaturamentoRemessaFormacaoLote::TF_FaturamentoRemessaFormacaoLote(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_FaturamentoRemessaFormacaoLote"));
    SetCaption(U("Remessa Formação Lote"));
    B_Sair->SetCaption(QStringLiteral("&Cancelar"));
    B_Confirmar = new TSpeedButton(ToolBar1, QStringLiteral("B_Confirmar"), QStringLiteral("&Ok"));
    B_Confirmar->OnClick = Handler(this, &TF_FaturamentoRemessaFormacaoLote::B_ConfirmarClick);

    auto *p = new TPanel(this, QStringLiteral("Panel1"));
    auto *l = new QGridLayout(p);
    l->addWidget(new TLabel(p, QStringLiteral("lblRomaneio"), QStringLiteral("Romaneio")), 0, 0);
    txtRomaneio = new TLabel(p, QStringLiteral("txtRomaneio"));
    l->addWidget(txtRomaneio, 0, 1);
    l->addWidget(new TLabel(p, QStringLiteral("lblPedido"), QStringLiteral("Pedido")), 1, 0);
    edtPedido = new TNumEdit(p, QStringLiteral("edtPedido"));
    edtPedido->SetDecimals(0);
    edtPedido->SetShowSeparator(false);
    edtPedido->OnExit = Handler(this, &TF_FaturamentoRemessaFormacaoLote::edtPedidoExit);
    btnPedido = new TSpeedButton(p, QStringLiteral("btnPedido"), QStringLiteral("..."));
    btnPedido->OnClick = Handler(this, &TF_FaturamentoRemessaFormacaoLote::btnPedidoClick);
    edtPedido->SetLookupButton(btnPedido);
    txtPedido = new TLabel(p, QStringLiteral("txtPedido"));
    l->addWidget(edtPedido, 1, 1);
    l->addWidget(btnPedido, 1, 2);
    l->addWidget(txtPedido, 1, 3);
    l->addWidget(new TLabel(p, QStringLiteral("lblNFeLote"), QStringLiteral("NFe Lote")), 2, 0);
    edtNFeLote = new TNumEdit(p, QStringLiteral("edtNFeLote"));
    edtNFeLote->SetDecimals(0);
    edtNFeLote->SetShowSeparator(false);
    edtNFeLote->OnEnter = Handler(this, &TF_FaturamentoRemessaFormacaoLote::edtNFeLoteEnter);
    edtNFeLote->OnExit = Handler(this, &TF_FaturamentoRemessaFormacaoLote::edtNFeLoteExit);
    btnNFeLote = new TSpeedButton(p, QStringLiteral("btnNFeLote"), QStringLiteral("..."));
    btnNFeLote->OnClick = Handler(this, &TF_FaturamentoRemessaFormacaoLote::btnNFeLoteClick);
    edtNFeLote->SetLookupButton(btnNFeLote);
    txtNFeLote = new TLabel(p, QStringLiteral("txtNFeLote"));
    l->addWidget(edtNFeLote, 2, 1);
    l->addWidget(btnNFeLote, 2, 2);
    l->addWidget(txtNFeLote, 2, 3);
    l->addWidget(new TLabel(p, QStringLiteral("lblNumeroRE"), U("Número RE")), 3, 0);
    edtNumeroRE = new TEdit(p, QStringLiteral("edtNumeroRE"));
    edtNumeroRE->OnExit = Handler(this, &TF_FaturamentoRemessaFormacaoLote::edtNumeroREExit);
    l->addWidget(edtNumeroRE, 3, 1);
    ClientLayout()->addWidget(p);

    pnlAguarde = new TPanel(this, QStringLiteral("pnlAguarde"));
    pnlAguarde->SetCaption(U("Por favor aguarde... Localizando os dados da NFe Lote Informada"));
    pnlAguarde->SetVisible(false);
    ClientLayout()->addWidget(pnlAguarde);

    Q_Itens = new TQuery(QStringLiteral("Q_Itens"));
    Q_Itens->SQL.SetText(SqlItens());
    Q_Itens->SetCachedUpdates(true);  // edited here, written by "&Ok"
    Q_Itens->AfterOpen = [this](TDataSet *d) { Q_ItensAfterOpen(d); };
    Q_Itens->BeforePost = [this](TDataSet *d) { Q_ItensBeforePost(d); };
    DS_Itens = new TDataSource(Q_Itens);
    grdItens = new TDBGrid(this, QStringLiteral("grdItens"));
    grdItens->SetDataSource(DS_Itens);
    grdItens->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"))->ReadOnly = true;
    grdItens->AddColumn(QStringLiteral("DESCRICAO_PRODUTO"), U("Descrição"))->ReadOnly = true;
    grdItens->AddColumn(QStringLiteral("SALDO_REMESSA"), QStringLiteral("Qtde Lote"))->ReadOnly = true;
    grdItens->AddColumn(QStringLiteral("QTDE_EXPORTADA"), QStringLiteral("Qtde Exportada"));
    grdItens->AddColumn(QStringLiteral("NUMERO_RE"), U("Número RE"));
    ClientLayout()->addWidget(grdItens, 1);
}

TF_FaturamentoRemessaFormacaoLote::~TF_FaturamentoRemessaFormacaoLote()
{
    grdItens->SetDataSource(nullptr);
    delete DS_Itens;
    delete Q_Itens;
}

void TF_FaturamentoRemessaFormacaoLote::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    txtRomaneio->SetCaption(QString::number(FSequencialRomaneio));
    FSequencialPedido = FSequencialPedidoOLD = FIDNotaFiscal = FIDNotaFiscalOld = FNumeroNFe = FNumeroNFeOld = 0;
    edtPedido->SetText(QString());
    edtNFeLote->SetText(QString());
    txtPedido->SetCaption(QString());
    txtNFeLote->SetCaption(QString());
    edtNumeroRE->SetText(QString());
    edtNumeroRE->SetEnabled(false);
    Q_Itens->Close();
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT min(sequencial_pedido) AS pedido, count(*) AS pedidos FROM erp_ven.pedido"
                                 " WHERE sequencial_romaneio = :SEQUENCIAL_ROMANEIO"));
    q.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(FSequencialRomaneio);
    q.Open();
    if (q.FieldByName("PEDIDOS")->AsInteger() == 1) {
        edtPedido->SetValue(q.FieldByName("PEDIDO")->AsFloat());
        edtPedidoExit(edtPedido);
    }
}

bool TF_FaturamentoRemessaFormacaoLote::PedidoDoRomaneio(qint64 pedido, QString &nome) const
{
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(SqlPedidos) + QStringLiteral(" AND p.sequencial_pedido = :PEDIDO"));
    q.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(FSequencialRomaneio);
    q.ParamByName("PEDIDO")->SetAsLargeInt(pedido);
    q.Open();
    if (q.IsEmpty())
        return false;
    nome = q.FieldByNumber(2)->AsString();
    return true;
}

void TF_FaturamentoRemessaFormacaoLote::btnPedidoClick(TObject *)
{
    if (edtPedido->CanFocus())
        edtPedido->SetFocus();
    const QVariant escolhido = Pesquisa()->Open(QString::fromUtf8(SqlPedidos), 1, 2, 2, pgWordSearch, {},
                                                {{QStringLiteral("SEQUENCIAL_ROMANEIO"), FSequencialRomaneio}});
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    edtPedido->SetValue(escolhido.toDouble());
    edtPedidoExit(edtPedido);
}

void TF_FaturamentoRemessaFormacaoLote::edtPedidoExit(TObject *)
{
    FSequencialPedido = edtPedido->Value();
    if (FSequencialPedido <= 0) {
        txtPedido->SetCaption(QString());
        FSequencialPedidoOLD = 0;
        edtNFeLote->SetValue(0);
        edtNFeLoteExit(edtNFeLote);
        return;
    }
    QString nome;
    if (!PedidoDoRomaneio(qint64(FSequencialPedido), nome)) {
        txtPedido->SetCaption(QString());
        MessageDlg(U("Atenção! Pedido não localizado. Por favor verifique! "), mtError, {mbOK});
        FSequencialPedidoOLD = 0;
        edtNFeLote->SetValue(0);
        edtNFeLoteExit(edtNFeLote);
        Abort();
    }
    txtPedido->SetCaption(nome);
    if (FSequencialPedido != FSequencialPedidoOLD) {
        // Another order: the invoice chosen for the previous one no longer applies.
        edtNFeLote->SetValue(0);
        FIDNotaFiscal = 0;
        edtNFeLoteExit(edtNFeLote);
    }
    FSequencialPedidoOLD = FSequencialPedido;
}

void TF_FaturamentoRemessaFormacaoLote::btnNFeLoteClick(TObject *)
{
    if (FSequencialPedido <= 0) {
        MessageDlg(U("Atenção! É necessário informa o Pedido. Por favor verifique! "), mtError, {mbOK});
        if (edtPedido->CanFocus())
            edtPedido->SetFocus();
        Abort();
    }
    if (edtNFeLote->CanFocus())
        edtNFeLote->SetFocus();
    const QVariant escolhida =
        Pesquisa()->Open(QString::fromUtf8(SqlNotasLote).arg(QString::fromUtf8(SqlItensLote)), 1, 3, 2, pgWordSearch, {},
                         {{QStringLiteral("SEQUENCIAL_PEDIDO"), qint64(FSequencialPedido)}});
    if (escolhida.isNull() || !escolhida.isValid())
        return;
    FIDNotaFiscalOld = FNumeroNFe = FNumeroNFeOld = 0;
    FIDNotaFiscal = escolhida.toDouble();
    edtNFeLote->SetValue(0);  // the number comes from the chosen invoice
    edtNFeLoteExit(edtNFeLote);
}

void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteEnter(TObject *)
{
    FNumeroNFeOld = edtNFeLote->Value();
}

void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteExit(TObject *)
{
    FNumeroNFe = edtNFeLote->Value();
    if (FIDNotaFiscal == FIDNotaFiscalOld && FNumeroNFe == FNumeroNFeOld)
        return;
    // A number typed over a chosen invoice stands for itself.
    if (FIDNotaFiscal == FIDNotaFiscalOld && FNumeroNFe != FNumeroNFeOld)
        FIDNotaFiscal = 0;
    if (FIDNotaFiscal <= 0 && FNumeroNFe <= 0) {
        edtNFeLote->SetValue(0);
        txtNFeLote->SetCaption(QString());
        FIDNotaFiscalOld = FNumeroNFeOld = 0;
        Q_Itens->Close();
        edtNumeroRE->SetEnabled(false);
        return;
    }
    pnlAguarde->SetVisible(true);
    try {
        Q_Itens->Close();
        Q_Itens->ParamByName("ID_NOTA_FISCAL")->SetAsLargeInt(qint64(FIDNotaFiscal));
        Q_Itens->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(qint64(FSequencialPedido));
        Q_Itens->ParamByName("NUMERO_RE")->SetAsString(edtNumeroRE->Text().trimmed());  // empty: Null
        Q_Itens->ParamByName("NUMERO_DOCUMENTO")->SetAsLargeInt(qint64(FNumeroNFe));
        Q_Itens->Open();
    } catch (...) {
        pnlAguarde->SetVisible(false);
        throw;
    }
    pnlAguarde->SetVisible(false);
    if (Q_Itens->IsEmpty()) {
        txtNFeLote->SetCaption(QString());
        FIDNotaFiscal = FIDNotaFiscalOld = 0;
        FNumeroNFeOld = FNumeroNFe;
        MessageDlg(U("Atenção! NFe Lote não localizada ou não possuem Qtde a Serem Exportada. Por favor verifique! "), mtError,
                   {mbOK});
        Abort();
    }
    txtNFeLote->SetCaption(Q_Itens->FieldByName("NOME_DEST")->AsString());
    FIDNotaFiscal = FIDNotaFiscalOld = Q_Itens->FieldByName("ID_NOTA_FISCAL")->AsFloat();
    FNumeroNFe = FNumeroNFeOld = Q_Itens->FieldByName("NUMERO_DOCUMENTO")->AsFloat();
    edtNFeLote->SetValue(FNumeroNFe);
}

void TF_FaturamentoRemessaFormacaoLote::Q_ItensAfterOpen(TDataSet *DataSet)
{
    edtNumeroRE->SetEnabled(!DataSet->IsEmpty());
}

void TF_FaturamentoRemessaFormacaoLote::Q_ItensBeforePost(TDataSet *DataSet)
{
    QString recusa;
    if (DataSet->FieldByName("QTDE_EXPORTADA")->AsFloat() > DataSet->FieldByName("SALDO_REMESSA")->AsFloat())
        recusa = U("Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote. Por favor verifique! ");
    else if (Trim(DataSet->FieldByName("NUMERO_RE")->AsString()).isEmpty())
        recusa = U("Atenção! É obrigatório informar o Número RE. Por favor verifique! ");
    if (recusa.isEmpty())
        return;
    MessageDlg(recusa, mtError, {mbOK});
    DataSet->Cancel();
    Abort();
}

void TF_FaturamentoRemessaFormacaoLote::edtNumeroREExit(TObject *)
{
    const QString re = edtNumeroRE->Text().trimmed();
    if (re.isEmpty() || !Q_Itens->Active())
        return;
    for (Q_Itens->First(); !Q_Itens->Eof(); Q_Itens->Next()) {
        if (!Trim(Q_Itens->FieldByName("NUMERO_RE")->AsString()).isEmpty())
            continue;
        Q_Itens->Edit();
        Q_Itens->FieldByName("NUMERO_RE")->SetAsString(re);
        Q_Itens->Post();
    }
    Q_Itens->First();
}

void TF_FaturamentoRemessaFormacaoLote::B_ConfirmarClick(TObject *)
{
    auto recusa = [](const QString &texto, auto *campo) {
        MessageDlg(texto, mtError, {mbOK});
        if (campo->CanFocus())
            campo->SetFocus();
        Abort();
    };
    if (edtPedido->Value() <= 0)
        recusa(U("É obrigatório informar o Pedido."), edtPedido);
    if (edtNFeLote->Value() <= 0)
        recusa(U("É obrigatório informar a NFe Lote."), edtNFeLote);
    if (edtNumeroRE->Text().trimmed().isEmpty())
        recusa(U("É obrigatório informar o Número RE."), edtNumeroRE);
    if (!Q_Itens->Active() || Q_Itens->IsEmpty())
        recusa(U("Não existem itens para serem incluídos."), grdItens);
    if (Q_Itens->State() == dsEdit || Q_Itens->State() == dsInsert)
        Q_Itens->Post();
    QList<romaneio::ItemRemessaLote> itens;
    for (Q_Itens->First(); !Q_Itens->Eof(); Q_Itens->Next()) {
        romaneio::ItemRemessaLote i;
        i.sequencialItemPedido = Q_Itens->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt();
        i.codigoMaterial = Q_Itens->FieldByName("CODIGO_MATERIAL")->AsLargeInt();
        i.sequencialNotaSaida = Q_Itens->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsLargeInt();
        i.saldoRemessa = Q_Itens->FieldByName("SALDO_REMESSA")->AsCurrency();
        i.qtdeExportada = Q_Itens->FieldByName("QTDE_EXPORTADA")->AsCurrency();
        i.numeroRE = Q_Itens->FieldByName("NUMERO_RE")->AsString();
        itens << i;
    }
    Q_Itens->First();
    const QString falha = romaneio::GravaRemessaFormacaoLote(qint64(edtPedido->Value()), qint64(edtNFeLote->Value()),
                                                            edtNumeroRE->Text(), itens);
    if (!falha.isEmpty()) {
        MessageDlg(falha, mtError, {mbOK});
        return;
    }
    SetModalResult(mrOk);
}

namespace romaneio {

bool RomaneioVendaExportacaoLote(qint64 sequencialRomaneio)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT count(*) FROM erp_ven.pedido p"
        "  JOIN erp_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido"
        " WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO AND cp.venda_exportacao_lote = 1"));
    q.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(sequencialRomaneio);
    q.Open();
    return q.FieldByNumber(1)->AsInteger() > 0;
}

RemessaFormacaoLoteRomaneio::RemessaFormacaoLoteRomaneio()
{
    Q_ItemPedidoExportacao = new TQuery(QStringLiteral("Q_ItemPedidoExportacao"));
    Q_ItemPedidoExportacao->SQL.SetText(QStringLiteral(
        "SELECT x.id_item_pedido_exportacao, p.sequencial_pedido, c.nome_fantazia AS cliente_pedido,"
        "       nf.numero_documento, nf.serie, nf.data_emissao, nf.nome_dest, pr.codigo_produto, pr.nome AS descricao_produto,"
        "       (SELECT coalesce(sum(i.quantidade), 0) FROM erp_nfe.item_nota_fiscal i"
        "         WHERE i.id_nota_fiscal = nf.id_nota_fiscal AND i.codigo_material = x.codigo_material)"
        "     - (SELECT coalesce(sum(y.quantidade_exportada), 0) FROM erp_ven.item_pedido_exportacao y"
        "         WHERE y.sequencial_nota_saida = x.sequencial_nota_saida AND y.codigo_material = x.codigo_material"
        "           AND y.sequencial_item_pedido <> x.sequencial_item_pedido) AS quantidade_enviada,"
        "       x.quantidade_exportada, x.numero_re,"
        "       p.numero_pedido || ' - ' || coalesce(c.nome_fantazia, '') AS quebra_1_pedido,"
        "       'Formação Lote ' || ' - ' || nf.numero_documento || ' - Série: ' || coalesce(nf.serie, '')"
        "       || ' - Emissão: ' || coalesce(to_char(nf.data_emissao, 'DD/MM/YYYY'), '') || ' -  Cliente:'"
        "       || coalesce(nf.nome_dest, '') AS grupo_2_nota"
        "  FROM erp_ven.item_pedido_exportacao x"
        "  JOIN erp_ven.item_pedido ip ON ip.sequencial_item_pedido = x.sequencial_item_pedido"
        "  JOIN erp_ven.pedido p ON p.sequencial_pedido = ip.sequencial_pedido"
        "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente"
        "  JOIN erp_nfe.nota_fiscal nf ON nf.sequencial_nota = x.sequencial_nota_saida"
        "  LEFT JOIN erp_ven.produto pr ON pr.sequencial_produto = ip.sequencial_produto"
        " WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO"
        " ORDER BY p.sequencial_pedido, nf.numero_documento, pr.codigo_produto"));
    m_upd = new TUpdateSQL();
    m_upd->SQL(ukDelete).SetText(QStringLiteral(
        "DELETE FROM erp_ven.item_pedido_exportacao WHERE id_item_pedido_exportacao = :OLD_ID_ITEM_PEDIDO_EXPORTACAO"));
    Q_ItemPedidoExportacao->SetCachedUpdates(true);
    Q_ItemPedidoExportacao->SetUpdateObject(m_upd);
    DS_ItemPedidoExportacao = new TDataSource(Q_ItemPedidoExportacao);
}

RemessaFormacaoLoteRomaneio::~RemessaFormacaoLoteRomaneio()
{
    delete DS_ItemPedidoExportacao;
    delete Q_ItemPedidoExportacao;
    delete m_upd;
}

void RemessaFormacaoLoteRomaneio::Abre(qint64 sequencialRomaneio)
{
    m_romaneio = sequencialRomaneio;
    Q_ItemPedidoExportacao->Close();
    Q_ItemPedidoExportacao->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(sequencialRomaneio);
    Q_ItemPedidoExportacao->Open();
}

void RemessaFormacaoLoteRomaneio::Inclui(QObject *owner)
{
    auto *f = CreateForm<TF_FaturamentoRemessaFormacaoLote>(owner);
    f->FSequencialRomaneio = m_romaneio;
    try {
        f->ShowModal();
    } catch (...) {
        f->Free();
        Abre(m_romaneio);
        throw;
    }
    f->Free();
    Abre(m_romaneio);
}

void RemessaFormacaoLoteRomaneio::Exclui(QObject *)
{
    if (!Q_ItemPedidoExportacao->Active() || Q_ItemPedidoExportacao->IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir o registro?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    Q_ItemPedidoExportacao->Delete();
    Q_ItemPedidoExportacao->ApplyUpdates();
    Q_ItemPedidoExportacao->CommitUpdates();
}

}  // namespace romaneio
