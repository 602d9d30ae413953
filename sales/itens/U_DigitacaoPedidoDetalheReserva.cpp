#include "U_DigitacaoPedidoDetalheReserva.h"

#include "Buttons.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Handlers.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_DigitacaoPedidoDetalhe.h"
#include "U_DigitacaoPedidoDetalheProduto.h"
#include "U_ERP_Sessao.h"

#include <QHBoxLayout>

#include <cmath>

TF_DigitacaoPedidoDetalheReservaCaixa *F_DigitacaoPedidoDetalheReservaCaixa = nullptr;
TF_DigitacaoPedidoDetalheReservaPallet *F_DigitacaoPedidoDetalheReservaPallet = nullptr;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// The free boxes of a product, with where they lie and what each counts for (its quantity for
// products moved by quantity, else one).
const char *const SqlCaixasLivres = R"(SELECT le.id_lote_entrada, le.numero_caixa, p.sequencial_produto, p.codigo_produto,
       p.nome AS descricao_produto, coalesce(le.data_impressa, le.data_etiqueta, le.data_producao) AS data_producao,
       le.data_validade, c.codigo_camara, c.id_camara, c.descricao AS descricao_camara, e.descricao AS descricao_endereco,
       pl.id_pallet, e.id_endereco_almoxarifado,
       CASE WHEN p.forma_movimentacao = 'L' THEN coalesce(le.quantidade, 0) ELSE 1 END AS quantidade
  FROM erp_pcp.lote_entrada le
  JOIN erp_ven.produto p ON p.sequencial_produto = le.sequencial_produto
  JOIN erp_pcp.pallet pl ON pl.id_pallet = le.id_pallet
  JOIN erp_mat.endereco_almoxarifado e
    ON e.id_endereco_almoxarifado = coalesce(pl.id_endereco_almoxarifado, le.id_endereco_almoxarifado)
  JOIN erp_mat.camara c ON c.id_camara = e.id_camara
  JOIN erp_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado
  LEFT JOIN erp_ven.parametros pa ON pa.codigo_empresa = a.codigo_empresa
 WHERE le.sequencial_produto = :SEQUENCIAL_PRODUTO
   AND coalesce(le.data_impressa, le.data_etiqueta, le.data_producao)
       <= localtimestamp - interval '1 hour' * coalesce(p.tempo_incubacao, 0)
   AND p.principal = 1
   AND c.nao_disponivel_venda = 0
   AND c.id_camara IS DISTINCT FROM pa.id_camara_separacao
   AND pl.situacao IN ('C', 'I')
   AND le.expedido = 0 AND le.cancelado = 0
   AND NOT EXISTS (SELECT 1 FROM erp_ven.lote_separacao_ocorrencia o WHERE o.id_pallet = pl.id_pallet AND o.data_estorno IS NULL)
   AND NOT EXISTS (SELECT 1 FROM erp_ven.item_reserva_pallet r WHERE r.id_pallet = pl.id_pallet AND r.data_cancelamento IS NULL)
   AND NOT EXISTS (SELECT 1 FROM erp_ven.item_reserva_caixa r
                    WHERE r.id_lote_entrada = le.id_lote_entrada AND r.data_cancelamento IS NULL))";

// Both selections are wrapped so that the search filter applies to what they list.
QString SqlCaixas()
{
    return QStringLiteral("SELECT 0 AS selecionado, b.* FROM (") + QString::fromUtf8(SqlCaixasLivres) + QStringLiteral(") b");
}

QString SqlPallets()
{
    return QStringLiteral(
               "SELECT 0 AS selecionado, b.id_pallet, b.id_pallet AS codigo_pallet, b.sequencial_produto, b.codigo_produto,"
               "       b.descricao_produto, b.codigo_camara, b.id_camara, b.descricao_camara, b.descricao_endereco,"
               "       b.id_endereco_almoxarifado, min(b.data_producao) AS data_producao,"
               "       min(b.data_validade) AS data_validade, sum(b.quantidade) AS quantidade,"
               "       string_agg(b.numero_caixa, ' ' ORDER BY b.numero_caixa) AS numero_caixa"
               "  FROM (")
           + QString::fromUtf8(SqlCaixasLivres)
           + QStringLiteral(") b GROUP BY b.id_pallet, b.sequencial_produto, b.codigo_produto, b.descricao_produto,"
                            " b.codigo_camara, b.id_camara, b.descricao_camara, b.descricao_endereco, b.id_endereco_almoxarifado");
}

}  // namespace

TF_DigitacaoPedidoDetalheReserva::TF_DigitacaoPedidoDetalheReserva(QObject *AOwner, TF_DigitacaoPedidoDetalheProduto *item,
                                                                   const QString &nome, const QString &titulo,
                                                                   const QString &pesquisa)
    : TF_DetailGrid5(AOwner), m_item(item)
{
    SetName(nome);
    SetCaption(titulo);
    B_Grava->SetCaption(QStringLiteral("&Reservar"));
    B_Novo->SetVisible(false);
    Novo1->SetEnabled(false);

    auto *busca = new QHBoxLayout;
    Word_Search = new TEdit(this, QStringLiteral("Word_Search"));
    B_Pesquisa = new TSpeedButton(this, QStringLiteral("B_Pesquisa"), pesquisa);
    busca->addWidget(Word_Search, 1);
    busca->addWidget(B_Pesquisa);
    ClientLayout()->addLayout(busca);

    Q_Selecao = new TQuery(QStringLiteral("Q_Selecao"));
    Q_Selecao->SetCachedUpdates(true);
    DS_Selecao = new TDataSource(Q_Selecao);
    grd_Selecao = new TDBGrid(this, QStringLiteral("grd_Selecao"));
    grd_Selecao->SetDataSource(DS_Selecao);
    TColumn *sel = grd_Selecao->AddColumn(QStringLiteral("SELECIONADO"), QString());
    sel->CheckBox = true;
    sel->ValueChecked = QStringLiteral("1");
    sel->ValueUnchecked = QStringLiteral("0");
    ClientLayout()->addWidget(grd_Selecao, 1);

    auto *marcas = new QHBoxLayout;
    b_SelecionarTodos = new TSpeedButton(this, QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = new TSpeedButton(this, QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    marcas->addWidget(b_SelecionarTodos);
    marcas->addWidget(b_DesmarcarTodos);
    marcas->addStretch(1);
    ClientLayout()->addLayout(marcas);
    FirstTabField = Word_Search;

    B_Pesquisa->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheReserva::B_PesquisaClick);
    Word_Search->OnKeyPress = [this](TObject *, QChar &key) {
        if (key == QChar('\r')) {
            key = QChar();
            B_PesquisaClick(B_Pesquisa);
        }
    };
    b_SelecionarTodos->OnClick = [this](TObject *) { MarcaTodos(1); };
    b_DesmarcarTodos->OnClick = [this](TObject *) { MarcaTodos(0); };
}

TF_DigitacaoPedidoDetalheReserva::~TF_DigitacaoPedidoDetalheReserva()
{
    delete DS_Selecao;
    delete Q_Selecao;
}

qint64 TF_DigitacaoPedidoDetalheReserva::ItemPedido() const
{
    return m_item->MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt();
}

void TF_DigitacaoPedidoDetalheReserva::Pesquisa()
{
    const QString texto = Word_Search->Text().trimmed();
    QString sql = QStringLiteral("SELECT s.* FROM (") + SQL_Original + QStringLiteral(") s");
    if (!texto.isEmpty())
        sql += QStringLiteral(" WHERE (s.numero_caixa::text LIKE :PESQUISA OR s.id_pallet::text LIKE :PESQUISA)");
    sql += QStringLiteral(" ORDER BY s.data_producao, s.descricao_endereco, s.id_pallet");
    Q_Selecao->Close();
    Q_Selecao->SQL.SetText(sql);
    if (!texto.isEmpty())
        Q_Selecao->ParamByName("PESQUISA")->SetAsString(QLatin1Char('%') + texto + QLatin1Char('%'));
    Q_Selecao->ParamByName("SEQUENCIAL_PRODUTO")->SetAsLargeInt(m_item->MainTable->FieldByName("SEQUENCIAL_PRODUTO")->AsLargeInt());
    Q_Selecao->Open();
}

void TF_DigitacaoPedidoDetalheReserva::B_PesquisaClick(TObject *) { Pesquisa(); }

void TF_DigitacaoPedidoDetalheReserva::MarcaTodos(int valor)
{
    if (!Q_Selecao->Active())
        return;
    Q_Selecao->DisableControls();
    try {
        for (Q_Selecao->First(); !Q_Selecao->Eof(); Q_Selecao->Next()) {
            Q_Selecao->Edit();
            Q_Selecao->FieldByName("SELECIONADO")->SetAsInteger(valor);
            Q_Selecao->Post();
        }
    } catch (...) {
        Q_Selecao->EnableControls();
        throw;
    }
    Q_Selecao->First();
    Q_Selecao->EnableControls();
}

void TF_DigitacaoPedidoDetalheReserva::B_SairClick(TObject *) { Close(); }

// ---- boxes -----------------------------------------------------------------------------------------

TF_DigitacaoPedidoDetalheReservaCaixa::TF_DigitacaoPedidoDetalheReservaCaixa(QObject *AOwner, TF_DigitacaoPedidoDetalheProduto *item)
    : TF_DigitacaoPedidoDetalheReserva(AOwner, item, QStringLiteral("F_DigitacaoPedidoDetalheReservaCaixa"),
                                       U("Detalhe - Seleção de Caixas"), QStringLiteral("&Pesquisar Caixa"))
{
    SQL_Original = SqlCaixas();
    grd_Selecao->AddColumn(QStringLiteral("NUMERO_CAIXA"), QStringLiteral("Caixa"))->ReadOnly = true;
    grd_Selecao->AddColumn(QStringLiteral("ID_PALLET"), QStringLiteral("Pallet"))->ReadOnly = true;
    grd_Selecao->AddColumn(QStringLiteral("DESCRICAO_CAMARA"), U("Câmara"))->ReadOnly = true;
    grd_Selecao->AddColumn(QStringLiteral("DESCRICAO_ENDERECO"), U("Endereço"))->ReadOnly = true;
    grd_Selecao->AddColumn(QStringLiteral("DATA_PRODUCAO"), U("Data Produção"))->ReadOnly = true;
    grd_Selecao->AddColumn(QStringLiteral("DATA_VALIDADE"), QStringLiteral(" Data Validade"))->ReadOnly = true;
}

TF_DigitacaoPedidoDetalheReservaCaixa::~TF_DigitacaoPedidoDetalheReservaCaixa()
{
    if (F_DigitacaoPedidoDetalheReservaCaixa == this)
        F_DigitacaoPedidoDetalheReservaCaixa = nullptr;
}

// Each ticked box is reserved by its own statement: a failure stops there, the boxes reserved
// before it stay reserved and the dialog stays open.
void TF_DigitacaoPedidoDetalheReservaCaixa::B_GravaClick(TObject *)
{
    if (MessageDlg(QStringLiteral("Deseja incluir as Caixas selecionados na reserva?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const qint64 item = ItemPedido();
    const QString usuario = UsuarioAtual();
    for (Q_Selecao->First(); !Q_Selecao->Eof(); Q_Selecao->Next()) {
        if (Q_Selecao->FieldByName("SELECIONADO")->AsInteger() != 1)
            continue;
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "INSERT INTO erp_ven.item_reserva_caixa (sequencial_item_pedido, id_lote_entrada, data_reserva, usuario_reserva)"
            " VALUES (:ITEM, :CAIXA, localtimestamp(0), :USUARIO)"));
        q.ParamByName("ITEM")->SetAsLargeInt(item);
        q.ParamByName("CAIXA")->SetAsLargeInt(Q_Selecao->FieldByName("ID_LOTE_ENTRADA")->AsLargeInt());
        q.ParamByName("USUARIO")->SetAsString(usuario);
        q.ExecSQL();
    }
    m_item->AtualizaDadosReserva();
    Close();
}

// ---- pallets ---------------------------------------------------------------------------------------

TF_DigitacaoPedidoDetalheReservaPallet::TF_DigitacaoPedidoDetalheReservaPallet(QObject *AOwner, TF_DigitacaoPedidoDetalheProduto *item)
    : TF_DigitacaoPedidoDetalheReserva(AOwner, item, QStringLiteral("F_DigitacaoPedidoDetalheReservaPallet"),
                                       U("Detalhe - Seleção de Pallet"), QStringLiteral("&Pesquisar Pallet"))
{
    SQL_Original = SqlPallets();
    grd_Selecao->AddColumn(QStringLiteral("CODIGO_PALLET"), QStringLiteral("Pallet"))->ReadOnly = true;
    grd_Selecao->AddColumn(QStringLiteral("DESCRICAO_CAMARA"), U("Câmara"))->ReadOnly = true;
    grd_Selecao->AddColumn(QStringLiteral("DESCRICAO_ENDERECO"), U("Endereço"))->ReadOnly = true;
    grd_Selecao->AddColumn(QStringLiteral("DATA_PRODUCAO"), U("Menor Data Produção"))->ReadOnly = true;
    grd_Selecao->AddColumn(QStringLiteral("DATA_VALIDADE"), QStringLiteral("Menor Data Validade"))->ReadOnly = true;
    grd_Selecao->AddColumn(QStringLiteral("QUANTIDADE"), U("Disponível"))->ReadOnly = true;
}

TF_DigitacaoPedidoDetalheReservaPallet::~TF_DigitacaoPedidoDetalheReservaPallet()
{
    if (F_DigitacaoPedidoDetalheReservaPallet == this)
        F_DigitacaoPedidoDetalheReservaPallet = nullptr;
}

// Ticked pallets are reserved in the listed order until the item's quantity (less what is already
// reserved) is covered; the last one reserves only what is still missing. A failing insert stops
// the loop; the totals are refreshed and the dialog closes in any case.
void TF_DigitacaoPedidoDetalheReservaPallet::B_GravaClick(TObject *)
{
    if (MessageDlg(QStringLiteral("Deseja incluir os Pallet's selecionados na reserva?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    struct Fim {
        TF_DigitacaoPedidoDetalheReservaPallet *f;
        ~Fim()
        {
            try {
                f->m_item->AtualizaDadosReserva();
            } catch (...) {
            }
            f->Close();
        }
    } fim{this};
    const qint64 item = ItemPedido();
    const QString usuario = UsuarioAtual();
    m_item->AtualizaDadosReserva();
    double restante = std::round(m_item->MainTable->FieldByName("QUANTIDADE")->AsFloat())
                      - std::round(m_item->Q_Reserva->FieldByName("TOTAL_RESERVA")->AsFloat());
    for (Q_Selecao->First(); !Q_Selecao->Eof() && restante > 0; Q_Selecao->Next()) {
        if (Q_Selecao->FieldByName("SELECIONADO")->AsInteger() != 1)
            continue;
        const double quantidade = Q_Selecao->FieldByName("QUANTIDADE")->AsFloat();
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "INSERT INTO erp_ven.item_reserva_pallet (sequencial_item_pedido, id_pallet, data_reserva, usuario_reserva,"
            " quantidade_reservada) VALUES (:ITEM, :PALLET, localtimestamp(0), :USUARIO, :QUANTIDADE)"));
        q.ParamByName("ITEM")->SetAsLargeInt(item);
        q.ParamByName("PALLET")->SetAsLargeInt(Q_Selecao->FieldByName("ID_PALLET")->AsLargeInt());
        q.ParamByName("USUARIO")->SetAsString(usuario);
        q.ParamByName("QUANTIDADE")->SetAsFloat(quantidade <= restante ? quantidade : restante);
        q.ExecSQL();
        restante -= std::round(quantidade);
    }
}
