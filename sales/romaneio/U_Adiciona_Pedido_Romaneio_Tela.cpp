#include "U_Adiciona_Pedido_Romaneio_Tela.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Format.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Adiciona_Pedido_Romaneio.h"
#include "U_DigitacaoPedido.h"
#include "U_NumEdit.h"
#include "U_PesquisaGlobal5.h"
#include "U_ERP_Sessao.h"
#include "C_Consult_Form5.h"
#include "DateTime.h"
#include "ToolEdit.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include <algorithm>

QPointer<TF_AdicionaPedidoRomaneio> F_AdicionaPedidoRomaneio;
QPointer<TF_AdicionaPedidoRomaneioCarregamento> F_AdicionaPedidoRomaneioCarregamento;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

const char *const SqlPedidos = R"(SELECT /*PRG# 0231*/ p.sequencial_pedido, p.numero_pedido, p.data_emissao, p.data_entrega,
       p.codigo_cliente, p.codigo_empresa, c.nome_fantazia AS fantasia, c.razao_social AS razao_social_cliente,
       CASE WHEN c.id_entidade = r.id_entidade THEN tc.composicao END AS composicao,
       (SELECT count(*) FROM erp_ven.pedido m
          JOIN erp_fin.representante rm ON rm.codigo_representante = m.codigo_representante
          JOIN erp_fin.tipo_comissao tm ON tm.id_tipo_comissao = rm.id_tipo_comissao
          JOIN erp_fin.cliente cm ON cm.codigo_cliente = m.codigo_cliente
         WHERE tm.composicao = 'R' AND cm.id_entidade = rm.id_entidade AND m.codigo_empresa = p.codigo_empresa
           AND m.data_emissao = p.data_emissao AND m.situacao <> 'C' AND m.sequencial_romaneio IS NULL) AS qtde_marchant
  FROM erp_ven.pedido p
  JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente
  LEFT JOIN erp_fin.representante r ON r.codigo_representante = p.codigo_representante
  LEFT JOIN erp_fin.tipo_comissao tc ON tc.id_tipo_comissao = r.id_tipo_comissao
 WHERE p.sequencial_romaneio IS NULL AND p.situacao NOT IN ('C', 'R', 'E') AND p.fechado = 1
   AND p.codigo_empresa = :CODIGO_EMPRESA
   AND (:FILTRO_REGIAO = 1 AND (:SEQUENCIAL_REGIAO_VENDA = 0 OR p.sequencial_regiao_venda = :SEQUENCIAL_REGIAO_VENDA)
        OR :FILTRO_REGIAO = 0 AND (:CODIGO_EQUIPE_VENDA = '0' OR p.codigo_equipe_venda::text = :CODIGO_EQUIPE_VENDA))
   AND (:FILTRAR_DATA = 0 OR p.data_emissao BETWEEN :DATA AND :DATA_FINAL)
   AND NVL(p.situacao_sintegra, 'X') NOT IN ('N', 'B')
   AND EXISTS (SELECT 1 FROM erp_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido)
   AND (:VISUALIZA_PEDIDOS_USUARIO = 0 OR p.usuario_digitacao = upper(session_user))
/*FILTRO_PEDIDOS*/
/*FILTRO_ENTREGA*/
/* Clausula ORDER BY */
 ORDER BY p.sequencial_pedido, p.data_emissao)";

const QString MarcaFiltroPedidos = QStringLiteral("/*FILTRO_PEDIDOS*/");
const QString MarcaFiltroEntrega = QStringLiteral("/*FILTRO_ENTREGA*/");

// The delivery-date variant of an available-orders text: the order list's listed orders give way
// to the delivery-date range (the emission period always applies there).
QString SqlFiltroEntrega(const QString &base)
{
    QStringList linhas = base.split(QLatin1Char('\n'));
    for (QString &l : linhas) {
        if (l.contains(MarcaFiltroPedidos))
            l = MarcaFiltroPedidos;
        else if (l.contains(MarcaFiltroEntrega))
            l = QStringLiteral(" AND p.data_entrega BETWEEN :DATA_INICIAL_FILTRO AND :DATA_FINAL_FILTRO ") + MarcaFiltroEntrega;
    }
    return linhas.join(QLatin1Char('\n'));
}

// Marchant orders already on a load list.
int MarchantNoRomaneio(const QString &romaneio)
{
    TQuery m;
    m.SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 0231*/ count(*) AS quantidade FROM erp_ven.pedido p"
        "  JOIN erp_fin.representante r ON r.codigo_representante = p.codigo_representante"
        "  JOIN erp_fin.tipo_comissao t ON t.id_tipo_comissao = r.id_tipo_comissao"
        "  JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente"
        " WHERE p.sequencial_romaneio = :R AND t.composicao = 'R' AND c.id_entidade = r.id_entidade"));
    m.ParamByName("R")->SetAsLargeInt(romaneio.toLongLong());
    m.Open();
    return m.FieldByName("QUANTIDADE")->AsInteger();
}

const char *const SqlPedidoRomaneio = R"(SELECT /*PRG# 0231*/ p.sequencial_pedido, p.numero_pedido, p.ordem_carregamento,
       p.data_emissao, p.codigo_cliente, p.codigo_empresa, p.situacao, c.nome_fantazia AS fantasia,
       c.razao_social AS razao_social_cliente,
       (SELECT count(*) FROM erp_ven.pedido x WHERE x.sequencial_romaneio = p.sequencial_romaneio) AS quantidade_registros,
       (SELECT count(*) FROM erp_ven.item_pedido_lote l JOIN erp_ven.item_pedido i ON i.sequencial_item_pedido = l.sequencial_item_pedido
          JOIN erp_ven.pedido x ON x.sequencial_pedido = i.sequencial_pedido
         WHERE x.sequencial_romaneio = p.sequencial_romaneio) AS qdte_expedido
  FROM erp_ven.pedido p
  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente
 WHERE p.codigo_empresa = :CODIGO_EMPRESA AND p.sequencial_romaneio = :ROMANEIO
 ORDER BY CASE WHEN coalesce(p.ordem_carregamento, 0) = 0 THEN 9999 ELSE p.ordem_carregamento END, p.numero_pedido)";

const char *const MarchantCada = " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ";

}  // namespace

void TF_AdicionaPedidoRomaneio::rdgNomeSocialRazaoSocialPropertiesChange()
{
    const bool razao = rdgNomeSocialRazaoSocial->ItemIndex() == 1;
    for (TDBGrid *g : {DBGrid1, DBGrid2}) {
        TColumn *c = g->ColumnByFieldName(razao ? QStringLiteral("FANTASIA") : QStringLiteral("RAZAO_SOCIAL_CLIENTE"));
        if (!c)
            continue;
        c->FieldName = razao ? QStringLiteral("RAZAO_SOCIAL_CLIENTE") : QStringLiteral("FANTASIA");
        c->SetTitle(razao ? U("Razão Social") : QStringLiteral("Nome Fantasia"));
        g->RefreshColumns();
    }
}

TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_AdicionaPedidoRomaneio"));
    SetCaption(QStringLiteral("Adiciona Pedido ao Romaneio"));
    b_enviar = new TSpeedButton(ToolBar1, QStringLiteral("b_enviar"), U("&Enviar Expedição"));
    b_Romaneio = new TSpeedButton(ToolBar1, QStringLiteral("b_Romaneio"), QStringLiteral("Romaneio"));
    b_Romaneio->SetEnabled(false);
    b_Romaneio->OnClick = Handler(this, &TF_AdicionaPedidoRomaneio::b_RomaneioClick);
    auto *corpo = new QWidget(this);
    auto *h = new QHBoxLayout(corpo);
    Q_Pedidos = new TQuery(QStringLiteral("Q_Pedidos"));
    Q_Pedidos->SQL.SetText(QString::fromUtf8(SqlPedidos));
    Q_Pedido_Romaneio = new TQuery(QStringLiteral("Q_Pedido_Romaneio"));
    Q_Pedido_Romaneio->SQL.SetText(QString::fromUtf8(SqlPedidoRomaneio));
    DS_Pedidos = new TDataSource(Q_Pedidos);
    DS_Pedido_Romaneio = new TDataSource(Q_Pedido_Romaneio);
    DBGrid1 = new TDBGrid(corpo, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Pedidos);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setToolTip(U("Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"));
    for (const auto &[campo, titulo] : QList<std::pair<const char *, const char *>>{
             {"NUMERO_PEDIDO", "Pedido"}, {"DATA_EMISSAO", "Emissão"}, {"DATA_ENTREGA", "Entrega"}, {"CODIGO_CLIENTE", "Código"},
             {"FANTASIA", "Nome Fantasia"}})
        DBGrid1->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    auto *botoes = new QWidget(corpo);
    auto *v = new QVBoxLayout(botoes);
    b_Adiciona = new TSpeedButton(botoes, QStringLiteral("b_Adiciona"), QStringLiteral(">"));
    b_Adiciona_Todos = new TSpeedButton(botoes, QStringLiteral("b_Adiciona_Todos"), QStringLiteral(">>"));
    b_Remove = new TSpeedButton(botoes, QStringLiteral("b_Remove"), QStringLiteral("<"));
    b_Remove_Todos = new TSpeedButton(botoes, QStringLiteral("b_Remove_Todos"), QStringLiteral("<<"));
    b_Sobe = new TSpeedButton(botoes, QStringLiteral("b_Sobe"), QString::fromUtf8("\u25B2"));
    b_Desce = new TSpeedButton(botoes, QStringLiteral("b_Desce"), QString::fromUtf8("\u25BC"));
    for (QWidget *b : {b_Adiciona, b_Adiciona_Todos, b_Remove, b_Remove_Todos, b_Sobe, b_Desce})
        v->addWidget(b);
    GroupBox2 = new TGroupBox(corpo, QStringLiteral("GroupBox2"), QStringLiteral("Romaneio"));
    auto *g2 = new QVBoxLayout(GroupBox2);
    DBGrid2 = new TDBGrid(GroupBox2, QStringLiteral("DBGrid2"));
    DBGrid2->SetDataSource(DS_Pedido_Romaneio);
    DBGrid2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (const auto &[campo, titulo] : QList<std::pair<const char *, const char *>>{
             {"ORDEM_CARREGAMENTO", "Ord."}, {"NUMERO_PEDIDO", "Pedido"}, {"DATA_EMISSAO", "Emissão"}, {"CODIGO_CLIENTE", "Código"},
             {"FANTASIA", "Nome Fantasia"}})
        DBGrid2->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    Label4 = new TLabel(GroupBox2, QStringLiteral("Label4"), QStringLiteral("0"));
    Label5 = new TLabel(GroupBox2, QStringLiteral("Label5"), QStringLiteral("0.000"));
    Edit1 = new TEdit(GroupBox2, QStringLiteral("Edit1"));
    g2->addWidget(DBGrid2, 1);
    g2->addWidget(Label4);
    g2->addWidget(Label5);
    g2->addWidget(new TLabel(GroupBox2, {}, U("Observações")));
    g2->addWidget(Edit1);
    auto *esquerda = new QWidget(corpo);
    auto *ve = new QVBoxLayout(esquerda);
    auto *filtros = new QWidget(esquerda);
    auto *hf = new QHBoxLayout(filtros);
    chkMeusPedidos = new TCheckBox(filtros, QStringLiteral("chkMeusPedidos"), QStringLiteral("Visualizar Somente  meus Pedidos"));
    CHK_FiltroData = new TCheckBox(filtros, QStringLiteral("CHK_FiltroData"), QStringLiteral("Data Entrega"));
    DataInicialFiltro = new TDateEdit(filtros, QStringLiteral("DataInicialFiltro"));
    DataFinalFiltro = new TDateEdit(filtros, QStringLiteral("DataFinalFiltro"));
    B_Filtrar = new TSpeedButton(filtros, QStringLiteral("B_Filtrar"), QStringLiteral("Filtrar"));
    // the clients by their trade name (at start) or by their corporate name, in both grids
    rdgNomeSocialRazaoSocial = new TRadioGroup(filtros, QStringLiteral("rdgNomeSocialRazaoSocial"), U("Identificar clientes por"));
    rdgNomeSocialRazaoSocial->Items->Add(QStringLiteral("Nome Fantasia"));
    rdgNomeSocialRazaoSocial->Items->Add(U("Razão Social"));
    rdgNomeSocialRazaoSocial->SetColumns(2);
    rdgNomeSocialRazaoSocial->SetItemIndex(0);
    rdgNomeSocialRazaoSocial->OnClick = [this](TObject *) { rdgNomeSocialRazaoSocialPropertiesChange(); };
    for (QWidget *w : std::initializer_list<QWidget *>{chkMeusPedidos, CHK_FiltroData, DataInicialFiltro, DataFinalFiltro, B_Filtrar,
                                                      rdgNomeSocialRazaoSocial})
        hf->addWidget(w);
    ve->addWidget(filtros);
    LblSemPedidos = new TLabel(esquerda, QStringLiteral("LblSemPedidos"), QString());
    LblSemPedidos->setWordWrap(true);
    LblSemPedidos->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    LblSemPedidos->setVisible(false);
    ve->addWidget(LblSemPedidos);
    ve->addWidget(DBGrid1, 1);
    h->addWidget(esquerda, 1);
    h->addWidget(botoes);
    h->addWidget(GroupBox2, 1);
    ClientLayout()->addWidget(corpo, 1);

    b_Adiciona->OnClick = Handler(this, &TF_AdicionaPedidoRomaneio::b_AdicionaClick);
    b_Adiciona_Todos->OnClick = Handler(this, &TF_AdicionaPedidoRomaneio::b_Adiciona_TodosClick);
    b_Remove->OnClick = Handler(this, &TF_AdicionaPedidoRomaneio::b_RemoveClick);
    b_Remove_Todos->OnClick = Handler(this, &TF_AdicionaPedidoRomaneio::b_Remove_TodosClick);
    b_enviar->OnClick = Handler(this, &TF_AdicionaPedidoRomaneio::b_EnviarClick);
    b_Sobe->OnClick = Handler(this, &TF_AdicionaPedidoRomaneio::b_SobeClick);
    b_Desce->OnClick = Handler(this, &TF_AdicionaPedidoRomaneio::b_DesceClick);
    B_Filtrar->OnClick = Handler(this, &TF_AdicionaPedidoRomaneio::B_FiltrarClick);
    QObject::connect(chkMeusPedidos, &QCheckBox::clicked, this, [this] { chkMeusPedidosClick(chkMeusPedidos); });
    QObject::connect(CHK_FiltroData, &QCheckBox::clicked, this, [this] { CHK_FiltroDataClick(CHK_FiltroData); });
    DBGrid1->OnTitleClick = [this](TColumn *c) { CliqueTitulo(c); };
    Q_Pedido_Romaneio->AfterScroll = [this](TDataSet *) { Q_Pedido_RomaneioAfterScroll(); };
    DataInicialFiltro->SetEnabled(false);
    DataFinalFiltro->SetEnabled(false);
    B_Filtrar->SetEnabled(false);
    b_Sobe->SetEnabled(false);
    b_Desce->SetEnabled(false);
    OnClose = Handler(this, &TF_AdicionaPedidoRomaneio::FormClose);
}

TF_AdicionaPedidoRomaneio::~TF_AdicionaPedidoRomaneio()
{
    delete DS_Pedidos;
    delete DS_Pedido_Romaneio;
    delete Q_Pedidos;
    delete Q_Pedido_Romaneio;
}

QList<qint64> TF_AdicionaPedidoRomaneio::Selecionados(TDBGrid *grid, TQuery *query)
{
    QList<int> linhas;
    if (grid->selectionModel())
        for (const QModelIndex &i : grid->selectionModel()->selectedRows())
            linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    QList<qint64> chaves;
    const int atual = query->RecNo();
    for (int l : linhas) {
        query->First();
        query->MoveBy(l);
        chaves << query->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
    }
    if (atual > 0) {
        query->First();
        query->MoveBy(atual - 1);
    }
    return chaves;
}

void TF_AdicionaPedidoRomaneio::AbrePedidos()
{
    Q_Pedidos->Close();
    Q_Pedidos->ParamByName("CODIGO_EMPRESA")->SetAsLargeInt(codigoEmpresa);
    Q_Pedidos->ParamByName("FILTRO_REGIAO")->SetAsInteger(vFiltro_digitacao_pedido == QStringLiteral("R") ? 1 : 0);
    Q_Pedidos->ParamByName("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(RegVenda);
    Q_Pedidos->ParamByName("CODIGO_EQUIPE_VENDA")->SetAsString(EqpVenda.trimmed().isEmpty() ? QStringLiteral("0") : EqpVenda.trimmed());
    Q_Pedidos->ParamByName("DATA")->SetAsString(DATA.toString(Qt::ISODate));
    Q_Pedidos->ParamByName("DATA_FINAL")->SetAsString(DATA_FINAL.toString(Qt::ISODate));
    Q_Pedidos->ParamByName("VISUALIZA_PEDIDOS_USUARIO")->SetAsInteger(chkMeusPedidos->Checked() ? 1 : 0);
    Q_Pedidos->Open();
    b_Adiciona->SetEnabled(!Q_Pedidos->IsEmpty());
    b_Adiciona_Todos->SetEnabled(!Q_Pedidos->IsEmpty());
    LblSemPedidos->SetCaption(Q_Pedidos->IsEmpty() ? MotivoSemPedidos() : QString());
    LblSemPedidos->setVisible(Q_Pedidos->IsEmpty());
}

QString TF_AdicionaPedidoRomaneio::MotivoSemPedidos()
{
    // The same candidates as the available orders: the company's orders not on a load list, of
    // the order list's orders when it sent them, else of the emission period.
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 0231*/ count(*) FILTER (WHERE p.situacao = 'E' AND p.fechado = 1 AND i.itens > 0) AS pendentes,"
        "       count(*) FILTER (WHERE p.situacao NOT IN ('C', 'R', 'F') AND p.fechado <> 1) AS abertos,"
        "       count(*) FILTER (WHERE p.situacao NOT IN ('C', 'R', 'F') AND i.itens = 0) AS sem_itens,"
        "       count(*) FILTER (WHERE p.situacao NOT IN ('C', 'R', 'F') AND NVL(p.situacao_sintegra, 'X') IN ('N', 'B'))"
        "         AS sintegra,"
        "       count(*) FILTER (WHERE p.situacao = 'R') AS reprovados"
        "  FROM erp_ven.pedido p"
        " CROSS JOIN LATERAL (SELECT count(*) AS itens FROM erp_ven.item_pedido x"
        "                      WHERE x.sequencial_pedido = p.sequencial_pedido) i"
        " WHERE p.sequencial_romaneio IS NULL AND p.codigo_empresa = :CODIGO_EMPRESA"
        "   AND (:POR_LISTA = 1 AND EXISTS (SELECT 1 FROM erp.clausula_in c WHERE c.chave = 2 AND c.numero = p.sequencial_pedido)"
        "        OR :POR_LISTA = 0 AND p.data_emissao BETWEEN :DATA AND :DATA_FINAL)"));
    q.ParamByName("CODIGO_EMPRESA")->SetAsLargeInt(codigoEmpresa);
    q.ParamByName("POR_LISTA")->SetAsInteger(filtrarData == 0 ? 1 : 0);
    q.ParamByName("DATA")->SetAsString(DATA.toString(Qt::ISODate));
    q.ParamByName("DATA_FINAL")->SetAsString(DATA_FINAL.toString(Qt::ISODate));
    q.Open();
    QStringList motivos;
    const auto conta = [&](const char *campo, const char *texto) {
        const int n = q.FieldByName(QLatin1String(campo))->AsInteger();
        if (n > 0)
            motivos << U(texto).arg(n);
    };
    conta("PENDENTES", "%1 pedido(s) fechado(s) aguardando aprovação (situação Pendente)");
    conta("ABERTOS", "%1 pedido(s) ainda não fechado(s)");
    conta("SEM_ITENS", "%1 pedido(s) sem itens");
    conta("SINTEGRA", "%1 pedido(s) com o cliente bloqueado ou não consultado no Sintegra");
    conta("REPROVADOS", "%1 pedido(s) reprovado(s)");
    const QString cabeca = filtrarData == 0 ? U("Nenhum dos pedidos listados pode entrar no romaneio")
                                            : U("Nenhum pedido de %1 a %2 pode entrar no romaneio")
                                                  .arg(DATA.toString(QStringLiteral("dd/MM/yyyy")),
                                                       DATA_FINAL.toString(QStringLiteral("dd/MM/yyyy")));
    if (motivos.isEmpty())
        return cabeca + U(": só entram pedidos aprovados, fechados, com itens e fora de outro romaneio.");
    return cabeca + QStringLiteral(": ") + motivos.join(QStringLiteral("; ")) + QLatin1Char('.');
}

void TF_AdicionaPedidoRomaneio::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    existe_romaneio = 0;
    TQuery lista;
    lista.SQL.SetText(QStringLiteral("select max(1) filtrar_por_pedido from erp.clausula_in where chave = 2 "));
    lista.Open();
    const bool porLista = lista.FieldByName("FILTRAR_POR_PEDIDO")->AsInteger() == 1;
    if (porLista) {
        for (int i = 0; i < Q_Pedidos->SQL.Count(); ++i)
            if (Q_Pedidos->SQL[i].contains(QStringLiteral("/*FILTRO_PEDIDOS*/")))
                Q_Pedidos->SQL.SetStrings(i, QStringLiteral(
                    " AND EXISTS (SELECT 1 FROM ERP.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = P.SEQUENCIAL_PEDIDO) ")
                    + MarcaFiltroPedidos);
    }
    FSQLRomaneio = Q_Pedidos->SQL.Text();
    filtrarData = porLista ? 0 : 1;
    Q_Pedidos->ParamByName("FILTRAR_DATA")->SetAsInteger(filtrarData);
    // Users who may see only their own orders cannot untick the box.
    chkMeusPedidos->SetChecked(visualizaPedidosUsuario == 1);
    chkMeusPedidos->SetEnabled(visualizaPedidosUsuario != 1);
    DataInicialFiltro->SetEnabled(CHK_FiltroData->Checked());
    DataFinalFiltro->SetEnabled(CHK_FiltroData->Checked());
    B_Filtrar->SetEnabled(CHK_FiltroData->Checked());
    AbrePedidos();
    FechaRomaneio();
    AtualizaBotaoRomaneio();
}

void TF_AdicionaPedidoRomaneio::AtualizaBotaoRomaneio()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG# 0231*/ 1 FROM erp_ven.romaneio WHERE usuario_visto = :USUARIO AND expedido = 0 LIMIT 1"));
    q.ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    q.Open();
    b_Romaneio->SetVisible(!q.IsEmpty());
    b_Romaneio->SetEnabled(!q.IsEmpty());
}

void TF_AdicionaPedidoRomaneio::b_RomaneioClick(TObject *)
{
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    TValoresParametros parametros{{QStringLiteral("USUARIO"), UsuarioAtual()}};
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG# 0231*/ sequencial_romaneio AS \"Romaneio\", data AS \"Data\" FROM erp_ven.romaneio"
                       " WHERE usuario_visto = :USUARIO AND expedido = 0 ORDER BY 1"),
        1, 1, 1, pgWordSearch, QString(), parametros);
    if (escolhido.isNull() || !escolhido.isValid() || escolhido.toString().trimmed().isEmpty())
        return;
    if (!romaneio::VerificaPermissaoRoteirizacao(escolhido.toLongLong()))
        return;
    sequencial_romaneio = QString::number(escolhido.toLongLong());
    if (qobject_cast<TF_AdicionaPedidoRomaneioCarregamento *>(this))
        existe_romaneio = 1;
    AbreRomaneio();
    AtualizaPeso();
    HabilitaBotoesRoteirizacao();
}

void TF_AdicionaPedidoRomaneio::AbreRomaneio()
{
    Q_Pedido_Romaneio->Close();
    Q_Pedido_Romaneio->ParamByName("CODIGO_EMPRESA")->SetAsLargeInt(codigoEmpresa);
    Q_Pedido_Romaneio->ParamByName("ROMANEIO")->SetAsLargeInt(sequencial_romaneio.toLongLong());
    Q_Pedido_Romaneio->Open();
    GroupBox2->SetCaption(QStringLiteral(" Romaneio Número - ") + sequencial_romaneio);
    Label4->SetCaption(Q_Pedido_Romaneio->IsEmpty() ? QStringLiteral("0")
                                                    : Q_Pedido_Romaneio->FieldByName("QUANTIDADE_REGISTROS")->AsString());
    const bool semLotes = Q_Pedido_Romaneio->IsEmpty() || Q_Pedido_Romaneio->FieldByName("QDTE_EXPEDIDO")->AsInteger() <= 0;
    b_Remove->SetEnabled(!Q_Pedido_Romaneio->IsEmpty() && semLotes);
    b_Remove_Todos->SetEnabled(!Q_Pedido_Romaneio->IsEmpty() && semLotes);
    Q_Pedido_RomaneioAfterScroll();
    B_Sair->SetEnabled(false);
    b_enviar->SetEnabled(true);
}

void TF_AdicionaPedidoRomaneio::FechaRomaneio()
{
    Q_Pedido_Romaneio->Close();
    sequencial_romaneio.clear();
    GroupBox2->SetCaption(QStringLiteral("Romaneio"));
    Label4->SetCaption(QStringLiteral("0"));
    Label5->SetCaption(QStringLiteral("0.000"));
    B_Sair->SetEnabled(true);
    b_enviar->SetEnabled(false);
    b_Remove->SetEnabled(false);
    b_Remove_Todos->SetEnabled(false);
    b_Sobe->SetEnabled(false);
    b_Desce->SetEnabled(false);
}

void TF_AdicionaPedidoRomaneio::Adiciona(const QList<qint64> &chaves)
{
    QList<romaneio::PedidoRomaneio> marchant, outros;
    for (qint64 k : chaves) {
        if (!Q_Pedidos->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), k))
            continue;
        const romaneio::PedidoRomaneio p{k, Q_Pedidos->FieldByName("CODIGO_EMPRESA")->AsLargeInt(),
                                         Q_Pedidos->FieldByName("CODIGO_CLIENTE")->AsLargeInt()};
        const bool ehMarchant = Q_Pedidos->FieldByName("COMPOSICAO")->AsString() == QStringLiteral("R")
                                && Q_Pedidos->FieldByName("QTDE_MARCHANT")->AsInteger() > 0;
        (ehMarchant ? marchant : outros) << p;
    }
    QStringList listaMarchant;
    for (const auto &m : marchant)
        listaMarchant << QString::number(m.sequencialPedido) + QStringLiteral(", ");
    const QString aviso = U(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os pedidos: ")
                          + listaMarchant.join(QString()) + U("não serão incluidos no romaneio!");
    QList<romaneio::PedidoRomaneio> incluir;
    if (!Q_Pedido_Romaneio->Active()) {
        switch (romaneio::ClassificaMarchant(int(marchant.size()), int(outros.size()))) {
        case romaneio::RegraMarchant::Recusa:
            MessageDlg(U(MarchantCada), mtError, {mbOK});
            return;
        case romaneio::RegraMarchant::SemMarchant:
            MessageDlg(aviso, mtInformation, {mbOK});
            incluir = outros;
            break;
        case romaneio::RegraMarchant::SoMarchant:
            incluir = marchant;
            break;
        case romaneio::RegraMarchant::Todos:
            incluir = outros;
            break;
        }
        if (alterarPedidos == 1 && MessageDlg(U("Deseja gerar um novo romaneio? "), mtConfirmation, mbYesNo) != mrYes) {
            if (!EscolheRomaneio())
                return;
        } else {
            sequencial_romaneio = QString::number(romaneio::CriaRomaneio(incluir.first().sequencialPedido));
        }
    } else {
        if (MarchantNoRomaneio(sequencial_romaneio) > 0) {
            MessageDlg(U("O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! "), mtInformation, {mbOK});
            return;
        }
        if (!marchant.isEmpty()) {
            MessageDlg(aviso, mtInformation, {mbOK});
            if (outros.isEmpty())
                return;
        }
        incluir = outros;
    }
    const qint64 romaneioAtual = sequencial_romaneio.toLongLong();
    if (existe_romaneio == 1) {
        // A list chosen in the selection dialog: the orders continue after its highest loading order.
        TQuery maior;
        maior.SQL.SetText(QStringLiteral("SELECT coalesce(max(ordem_carregamento), 0) AS ordem FROM erp_ven.pedido"
                                         " WHERE sequencial_romaneio = :R"));
        maior.ParamByName("R")->SetAsLargeInt(romaneioAtual);
        maior.Open();
        int ordem = maior.FieldByName("ORDEM")->AsInteger();
        TQuery u;
        u.SQL.SetText(QStringLiteral("update /*PRG# 0231*/ erp_ven.pedido set ordem_carregamento = :ordem_carregamento"
                                     " where sequencial_pedido = :sequencial_pedido "));
        for (const auto &p : incluir) {
            u.ParamByName("ordem_carregamento")->SetAsInteger(++ordem);
            u.ParamByName("sequencial_pedido")->SetAsLargeInt(p.sequencialPedido);
            u.ExecSQL();
        }
    }
    romaneio::IncluiPedidosRomaneio(romaneioAtual, incluir);
    if (existe_romaneio == 0)
        romaneio::RenumeraOrdemCarregamento(romaneioAtual);
    AbrePedidos();
    AbreRomaneio();
    AtualizaPeso();
}

bool TF_AdicionaPedidoRomaneio::EscolheRomaneio()
{
    auto *d = new TF_DigitacaoPedidoSelecionaRomaneio(this, this);
    d->vFiltroDigitacaoPedido = vFiltro_digitacao_pedido;
    int cancelou = 1;
    try {
        d->ShowModal();
        cancelou = d->cancela;
    } catch (...) {
        delete d;
        throw;
    }
    delete d;
    if (cancelou == 1 || existe_romaneio != 1)
        return false;  // cancelled, or closed by the window frame
    if (!romaneio::VerificaPermissaoRoteirizacao(sequencial_romaneio.toLongLong()))
        return false;
    HabilitaBotoesRoteirizacao();
    if (MarchantNoRomaneio(sequencial_romaneio) > 0) {
        MessageDlg(U(MarchantCada), mtError, {mbOK});
        return false;
    }
    return true;
}

void TF_AdicionaPedidoRomaneio::AtualizaPeso()
{
    TQuery peso;
    peso.SQL.SetText(QStringLiteral("SELECT coalesce(sum(erp_ven.calcula_peso_itens_pedido(p.sequencial_pedido)), 0) AS peso"
                                    " FROM erp_ven.pedido p WHERE p.sequencial_romaneio = :R"));
    peso.ParamByName("R")->SetAsLargeInt(sequencial_romaneio.toLongLong());
    peso.Open();
    Label5->SetCaption(FormatFloat(QStringLiteral("###,###,##0.000"), peso.FieldByName("PESO")->AsFloat()) + QStringLiteral(" KG"));
}

QList<romaneio::PedidoRomaneio> TF_AdicionaPedidoRomaneio::Classifica(const QList<qint64> &chaves, int &marchant)
{
    QList<romaneio::PedidoRomaneio> todos;
    marchant = 0;
    for (qint64 k : chaves) {
        if (!Q_Pedidos->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), k))
            continue;
        todos << romaneio::PedidoRomaneio{k, Q_Pedidos->FieldByName("CODIGO_EMPRESA")->AsLargeInt(),
                                          Q_Pedidos->FieldByName("CODIGO_CLIENTE")->AsLargeInt()};
        if (Q_Pedidos->FieldByName("COMPOSICAO")->AsString() == QStringLiteral("R")
            && Q_Pedidos->FieldByName("QTDE_MARCHANT")->AsInteger() > 0)
            ++marchant;
    }
    return todos;
}

void TF_AdicionaPedidoRomaneio::b_AdicionaClick(TObject *)
{
    const QList<qint64> chaves = Selecionados(DBGrid1, Q_Pedidos);
    if (chaves.isEmpty()) {
        MessageDlg(U("Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"), mtError, {mbOK});
        return;
    }
    Adiciona(chaves);
}

void TF_AdicionaPedidoRomaneio::b_Adiciona_TodosClick(TObject *)
{
    AbrePedidos();
    QList<qint64> chaves;
    for (Q_Pedidos->First(); !Q_Pedidos->Eof(); Q_Pedidos->Next())
        chaves << Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
    if (!chaves.isEmpty())
        Adiciona(chaves);  // the same attach as ">", overdue-client check and inclusion user included
}

void TF_AdicionaPedidoRomaneio::b_RemoveClick(TObject *)
{
    const QList<qint64> chaves = Selecionados(DBGrid2, Q_Pedido_Romaneio);
    if (!romaneio::RemovePedidosRomaneio(sequencial_romaneio.toLongLong(), chaves))
        return;
    AbrePedidos();
    AbreRomaneio();
    if (Q_Pedido_Romaneio->IsEmpty()) {
        FechaRomaneio();
        b_Romaneio->SetEnabled(false);
        b_Romaneio->SetVisible(false);
    }
}

void TF_AdicionaPedidoRomaneio::b_Remove_TodosClick(TObject *)
{
    QList<qint64> chaves;
    for (Q_Pedido_Romaneio->First(); !Q_Pedido_Romaneio->Eof(); Q_Pedido_Romaneio->Next())
        chaves << Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
    if (!chaves.isEmpty() && !romaneio::RemovePedidosRomaneio(sequencial_romaneio.toLongLong(), chaves))
        return;
    AbrePedidos();
    FechaRomaneio();
    b_Romaneio->SetEnabled(false);
    b_Romaneio->SetVisible(false);
}

void TF_AdicionaPedidoRomaneio::b_EnviarClick(TObject *Sender)
{
    // The clerk's click is confirmed, as closing the screen asks before it sends (that question
    // was answered already when the close sends).
    if (Sender && MessageDlg(U("Deseja enviar o romaneio gerado para expedição ?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    // The order list's check shows its own message.
    if (digitacaoPedido && !digitacaoPedido->ValidaTipoFretePedidoRomaneio(sequencial_romaneio.toLongLong()))
        return;
    if (!romaneio::ConsultaClientesSefazExpedicao(sequencial_romaneio.toLongLong(), this))
        return;
    const qint64 enviado = sequencial_romaneio.toLongLong();
    if (!romaneio::EnviaExpedicao(enviado, codigoEmpresa, Edit1->Text()))
        return;
    // The clerk is told the load list went, before the screen clears it.
    MessageDlg(QStringLiteral("Romaneio %1 enviado para a expedição.").arg(enviado), mtInformation, {mbOK});
    FechaRomaneio();
    AtualizaBotaoRomaneio();
    Edit1->SetText(QString());
}

void TF_AdicionaPedidoRomaneio::FormClose(TObject *, TCloseAction &Action)
{
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty())
        return;
    if (MessageDlg(U("Deseja enviar o romaneio gerado para expedição ?"), mtConfirmation, mbYesNo) == mrYes)
        b_EnviarClick(nullptr);
    else
        b_Remove_TodosClick(nullptr);
    if (Q_Pedido_Romaneio->Active())
        Action = caNone;  // a refusal keeps the screen with its load list
}

void TF_AdicionaPedidoRomaneio::Q_Pedido_RomaneioAfterScroll()
{
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty()) {
        b_Sobe->SetEnabled(false);
        b_Desce->SetEnabled(false);
        return;
    }
    const bool semLotes = Q_Pedido_Romaneio->FieldByName("QDTE_EXPEDIDO")->AsInteger() <= 0;
    b_Remove->SetEnabled(semLotes);
    b_Remove_Todos->SetEnabled(semLotes);
    TQuery maior;
    maior.SQL.SetText(QStringLiteral("select /*PRG# 0231*/ max(ordem_carregamento) ordem from erp_ven.pedido"
                                     " where sequencial_romaneio = :romaneio"));
    maior.ParamByName("romaneio")->SetAsLargeInt(sequencial_romaneio.toLongLong());
    maior.Open();
    const int ordem = Q_Pedido_Romaneio->FieldByName("ORDEM_CARREGAMENTO")->AsInteger();
    b_Sobe->SetEnabled(ordem != 1);
    b_Desce->SetEnabled(ordem != maior.FieldByName("ORDEM")->AsInteger());
}

void TF_AdicionaPedidoRomaneio::ReposicionaRegistro(qint64 pedido)
{
    AbreRomaneio();
    Q_Pedido_Romaneio->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
    Q_Pedido_RomaneioAfterScroll();
}

void TF_AdicionaPedidoRomaneio::MoveOrdem(bool adianta)
{
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty())
        return;
    const qint64 pedido = Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
    TQuery q;
    q.SQL.SetText(adianta ? QStringLiteral("SELECT /*PRG# 0231*/ erp_ven.pkg_pedido__adianta_ordem_carregamento("
                                           "CAST(:SEQUENCIAL_ROMANEIO AS bigint), CAST(:SEQUENCIAL_PEDIDO AS bigint))")
                          : QStringLiteral("SELECT /*PRG# 0231*/ erp_ven.pkg_pedido__retarda_ordem_carregamento("
                                           "CAST(:SEQUENCIAL_ROMANEIO AS bigint), CAST(:SEQUENCIAL_PEDIDO AS bigint))"));
    q.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(sequencial_romaneio.toLongLong());
    q.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(pedido);
    q.ExecSQL();
    ReposicionaRegistro(pedido);
}

void TF_AdicionaPedidoRomaneio::b_SobeClick(TObject *) { MoveOrdem(true); }

void TF_AdicionaPedidoRomaneio::b_DesceClick(TObject *) { MoveOrdem(false); }

void TF_AdicionaPedidoRomaneio::chkMeusPedidosClick(TObject *)
{
    // Back to the text of show time: the order list's listed orders still apply.
    Q_Pedidos->SQL.SetText(FSQLRomaneio);
    Q_Pedidos->ParamByName("FILTRAR_DATA")->SetAsInteger(filtrarData);
    AbrePedidos();
    AtualizaBotaoRomaneio();
}

void TF_AdicionaPedidoRomaneio::CHK_FiltroDataClick(TObject *)
{
    const bool marcado = CHK_FiltroData->Checked();
    if (marcado) {
        DataInicialFiltro->SetDate(::Date());
        DataFinalFiltro->SetDate(::Date());
    } else {
        DataInicialFiltro->Clear();
        DataFinalFiltro->Clear();
    }
    DataInicialFiltro->SetEnabled(marcado);
    DataFinalFiltro->SetEnabled(marcado);
    B_Filtrar->SetEnabled(marcado);
}

void TF_AdicionaPedidoRomaneio::B_FiltrarClick(TObject *)
{
    if (CHK_FiltroData->Checked()) {
        const TDateTime inicio = DataInicialFiltro->Date(), fim = DataFinalFiltro->Date();
        if (inicio == 0 || fim == 0) {
            MessageDlg(U("Informe o período de entrega."), mtError, {mbOK});
            return;
        }
        Q_Pedidos->SQL.SetText(SqlFiltroEntrega(FSQLRomaneio));
        Q_Pedidos->ParamByName("FILTRAR_DATA")->SetAsInteger(1);
        Q_Pedidos->ParamByName("DATA_INICIAL_FILTRO")->SetAsString(DateTimeToQDate(inicio).toString(Qt::ISODate));
        Q_Pedidos->ParamByName("DATA_FINAL_FILTRO")->SetAsString(DateTimeToQDate(fim).toString(Qt::ISODate));
    } else {
        Q_Pedidos->SQL.SetText(FSQLRomaneio);
        Q_Pedidos->ParamByName("FILTRAR_DATA")->SetAsInteger(filtrarData);
    }
    AbrePedidos();
}

void TF_AdicionaPedidoRomaneio::CliqueTitulo(TColumn *Column)
{
    if (Column)
        OrdenaConsultaPorCampo(Q_Pedidos, Column->FieldName);
}

// ---- the loading-order variant ----------------------------------------------------------------------

TF_AdicionaPedidoRomaneioCarregamento::TF_AdicionaPedidoRomaneioCarregamento(QObject *AOwner) : TF_AdicionaPedidoRomaneio(AOwner)
{
    SetName(QStringLiteral("F_AdicionaPedidoRomaneioCarregamento"));
    SetCaption(QStringLiteral("-"));
    // Orders on no load list and not cancelled (closed or not), always within the period; the
    // order list's listed orders do not restrict this screen.
    QString sql = Q_Pedidos->SQL.Text();
    sql.replace(QStringLiteral("/*PRG# 0231*/"), QStringLiteral("/*PRG# 6544*/"));
    sql.replace(QStringLiteral("p.situacao NOT IN ('C', 'R', 'E') AND p.fechado = 1"), QStringLiteral("p.situacao <> 'C'"));
    sql.replace(QStringLiteral("(:FILTRAR_DATA = 0 OR p.data_emissao BETWEEN :DATA AND :DATA_FINAL)"),
                QStringLiteral("(:FILTRAR_DATA = :FILTRAR_DATA AND p.data_emissao BETWEEN :DATA AND :DATA_FINAL)"));
    sql.replace(QStringLiteral("/*FILTRO_PEDIDOS*/\n"), QString());
    sql.remove(QStringLiteral("/*FILTRO_PEDIDOS*/"));
    Q_Pedidos->SQL.SetText(sql);
    OnClose = Handler(this, &TF_AdicionaPedidoRomaneioCarregamento::FormCloseCarregamento);
}

void TF_AdicionaPedidoRomaneioCarregamento::FormCloseCarregamento(TObject *, TCloseAction &Action)
{
    if (Q_Pedido_Romaneio->Active() && !Q_Pedido_Romaneio->IsEmpty())
        Action = caNone;
}

void TF_AdicionaPedidoRomaneioCarregamento::Adiciona(const QList<qint64> &chaves)
{
    int marchant = 0;
    const QList<romaneio::PedidoRomaneio> pedidos = Classifica(chaves, marchant);
    if (romaneio::ClassificaMarchantCarregamento(marchant, int(pedidos.size()) - marchant) == romaneio::RegraMarchant::Recusa) {
        MessageDlg(U(MarchantCada), mtError, {mbOK});
        return;
    }
    const bool novo = !Q_Pedido_Romaneio->Active();
    if (novo) {
        if (alterarPedidos == 1 && MessageDlg(U("Deseja gerar um novo romaneio? "), mtConfirmation, mbYesNo) != mrYes)
            return;
        sequencial_romaneio = QString::number(romaneio::CriaRomaneio(pedidos.first().sequencialPedido));
    }
    const qint64 romaneioAtual = sequencial_romaneio.toLongLong();
    QList<qint64> chavesPedidos;
    for (const auto &p : pedidos)
        chavesPedidos << p.sequencialPedido;
    const QString objeto = romaneio::ValidaObjetoCustoRomaneio(chavesPedidos, romaneioAtual);
    if (!objeto.isEmpty()) {
        MessageDlg(objeto, mtError, {mbOK});
        AbreRomaneio();
        return;
    }
    TQuery maior;
    maior.SQL.SetText(QStringLiteral("SELECT /*PRG# 6544*/ coalesce(max(ordem_carregamento), 0) AS ordem FROM erp_ven.pedido"
                                     " WHERE sequencial_romaneio = :R"));
    maior.ParamByName("R")->SetAsLargeInt(romaneioAtual);
    maior.Open();
    // One loading order for the whole call: the highest on the list plus the orders of the call.
    const int ordem = maior.FieldByName("ORDEM")->AsInteger() + int(pedidos.size());
    const QList<qint64> incluidos = romaneio::IncluiPedidosRomaneio(romaneioAtual, pedidos, ordem);
    if (existe_romaneio == 0) {
        if (novo) {
            romaneio::RenumeraOrdemCarregamento(romaneioAtual);
        } else if (!incluidos.isEmpty()) {
            QStringList ids;
            for (qint64 k : incluidos)
                ids << QString::number(k);
            TQuery u;
            u.SQL.SetText(QStringLiteral(
                "update /*PRG# 6544*/ erp_ven.pedido set ordem_carregamento = (SELECT count(*) FROM erp_ven.pedido x"
                " WHERE x.sequencial_romaneio = :R) where sequencial_pedido = ANY (string_to_array(:LISTA, ',')::bigint[])"));
            u.ParamByName("R")->SetAsLargeInt(romaneioAtual);
            u.ParamByName("LISTA")->SetAsString(ids.join(QLatin1Char(',')));
            u.ExecSQL();
        }
    }
    AbrePedidos();
    AbreRomaneio();
    AtualizaPeso();
}

// ---- the selection dialog ------------------------------------------------------------------------------

TF_DigitacaoPedidoSelecionaRomaneio::TF_DigitacaoPedidoSelecionaRomaneio(QObject *AOwner, TF_AdicionaPedidoRomaneio *tela)
    : TF_Single_Form5(AOwner), m_tela(tela)
{
    SetName(QStringLiteral("F_DigitacaoPedidoSelecionaRomaneio"));
    SetCaption(QStringLiteral("Selecione o Romaneio"));
    B_Sair->SetCaption(QStringLiteral("&Ok"));
    SpeedButton3 = new TSpeedButton(ToolBar1, QStringLiteral("SpeedButton3"), QStringLiteral("&Cancel"));
    SpeedButton3->OnClick = Handler(this, &TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton3Click);
    NumEdit1 = new TNumEdit(this, QStringLiteral("NumEdit1"));
    NumEdit1->SetDecimals(0);
    ClientLayout()->addWidget(new TLabel(this, {}, QStringLiteral("Romaneio")));
    SpeedButton1 = new TSpeedButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("..."));
    SpeedButton1->OnClick = Handler(this, &TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton1Click);
    auto *linha = new QHBoxLayout;
    linha->addWidget(NumEdit1, 1);
    linha->addWidget(SpeedButton1);
    ClientLayout()->addLayout(linha);
}

QString TF_DigitacaoPedidoSelecionaRomaneio::SqlRomaneios() const
{
    // Open load lists (no seal, at most 90 days old) whose creator belongs to the same region or
    // sales team.
    if (vFiltroDigitacaoPedido == QStringLiteral("R"))
        return QStringLiteral(
            "SELECT /*PRG# 0274*/ DISTINCT r.sequencial_romaneio AS \"Romaneio\", r.data AS \"Data\","
            "       rv.nome AS \"Região de Venda\""
            "  FROM erp_ven.romaneio r"
            "  JOIN erp_fin.regiao_usuario u ON u.sequencial_regiao_venda = r.sequencial_regiao_venda AND u.usuario = r.usuario_visto"
            "  LEFT JOIN erp_fin.regiao_venda rv ON rv.sequencial_regiao_venda = r.sequencial_regiao_venda"
            " WHERE r.numero_lacre IS NULL AND r.data >= current_date - 90");
    return QStringLiteral(
        "SELECT /*PRG# 0274*/ DISTINCT r.sequencial_romaneio AS \"Romaneio\", r.data AS \"Data\","
        "       e.descricao AS \"Equipe de Venda\""
        "  FROM erp_ven.romaneio r"
        "  JOIN erp_ven.pedido p ON p.sequencial_romaneio = r.sequencial_romaneio"
        "  JOIN erp_ven.equipe_venda_usuario u ON u.codigo_equipe_venda = p.codigo_equipe_venda AND u.username = r.usuario_visto"
        "  LEFT JOIN erp_ven.equipe_venda e ON e.codigo_equipe_venda = p.codigo_equipe_venda"
        " WHERE r.numero_lacre IS NULL AND r.data >= current_date - 90");
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton1Click(TObject *)
{
    NumEdit1->setFocus();
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhido = F_PesquisaGlobal5->Open(SqlRomaneios(), 1, 1, 1, pgWordSearch);
    if (escolhido.isValid() && !escolhido.isNull())
        NumEdit1->SetValue(escolhido.toDouble());
}

void TF_DigitacaoPedidoSelecionaRomaneio::B_SairClick(TObject *)
{
    TQuery q;
    q.SQL.SetText(SqlRomaneios() + QStringLiteral(" AND r.sequencial_romaneio = :sequencial_romaneio"));
    q.ParamByName("sequencial_romaneio")->SetAsLargeInt(qint64(NumEdit1->Value()));
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(U("Atenção! Romaneio não encontrado."), mtInformation, {mbOK});
        return;
    }
    m_tela->sequencial_romaneio = QString::number(qint64(NumEdit1->Value()));
    m_tela->existe_romaneio = 1;
    cancela = 0;
    SetModalResult(mrOk);
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton3Click(TObject *)
{
    cancela = 1;
    SetModalResult(mrCancel);
}

void TF_AdicionaPedidoRomaneio::HabilitaBotoesRoteirizacao()
{
    const bool bloqueia = !sequencial_romaneio.isEmpty() && romaneio::VerificaRoteirizacao(sequencial_romaneio.toLongLong()).bloqueia();
    for (TSpeedButton *b : {b_Adiciona_Todos, b_Adiciona, b_Remove_Todos, b_Remove, b_Sobe, b_Desce})
        b->SetEnabled(!bloqueia);
}
