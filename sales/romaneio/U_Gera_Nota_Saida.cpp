#include "U_Gera_Nota_Saida.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Format.h"
#include "Exceptions.h"
#include "Forms.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "Strings.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_FaturamentoPublico.h"
#include "U_Gera_Nota_Saida_Item.h"
#include "U_Gera_Nota_Saida_Produto.h"
#include "DBGrids.h"
#include "TDataSource.h"
#include "U_AmbienteNFe.h"

#include <QGridLayout>
#include <QHBoxLayout>

QPointer<TF_Gera_Nota_Saida> F_Gera_Nota_Saida;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

std::unique_ptr<TQuery> Consulta(const QString &database, const QString &sql)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(database);
    q->SQL.SetText(sql);
    return q;
}

}  // namespace

namespace romaneio {

NotaGerada GravaCabecalhoNotaSaida(const NovaNotaSaida &n, const QString &database)
{
    TDatabase *db = TDatabase::DatabaseByName(database);
    TTransactionScope transacao(db);
    NotaGerada r;

    // The company's numbering row, locked until this transaction ends: every number drawn for the
    // company (provisional, per category or NF-e) waits for the one before to be stored.
    auto trava = Consulta(database, QStringLiteral("SELECT erp_mat.cria_numero_nfe(:CODIGO_EMPRESA, 'NS')"));
    trava->ParamByName("CODIGO_EMPRESA")->SetAsInteger(n.codigoEmpresa);
    trava->Open();
    auto bloqueio = Consulta(database, QStringLiteral(
        "SELECT ultimo_numero FROM erp_mat.numero_nfe WHERE codigo_empresa = :CODIGO_EMPRESA AND tipo_documento = 'NS'"
        " FOR UPDATE"));
    bloqueio->ParamByName("CODIGO_EMPRESA")->SetAsInteger(n.codigoEmpresa);
    bloqueio->Open();

    auto maior = Consulta(database, QStringLiteral(
        "SELECT coalesce(max(nota_saida), 0) AS numero FROM erp_mat.nota_saida"
        " WHERE codigo_empresa = :CODIGO_EMPRESA AND especie = :ESPECIE"
        "   AND (:SERIE::varchar IS NULL OR serie = :SERIE::varchar)"));
    const auto maiorNumero = [&](const QString &especie, const QString &serie) {
        maior->Close();
        maior->ParamByName("CODIGO_EMPRESA")->SetAsInteger(n.codigoEmpresa);
        maior->ParamByName("ESPECIE")->SetAsString(especie);
        if (serie.isNull())
            maior->ParamByName("SERIE")->Clear();
        else
            maior->ParamByName("SERIE")->SetAsString(serie);
        maior->Open();
        return maior->FieldByName("NUMERO")->AsInteger();
    };
    r.numero = maiorNumero(QStringLiteral("NF"), QString()) + 200;

    if (n.nfeProducao) {
        auto categoria = Consulta(database, QStringLiteral(
            "SELECT /*PRG #4486*/ c.gera_doc_sem_validade_fiscal, c.serie_categoria, c.especie_categoria"
            "  FROM erp_ven.categoria_pedido c"
            " WHERE c.sequencial_categoria_pedido IN (SELECT p.sequencial_categoria_pedido FROM erp_ven.pedido p"
            "                                          WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO)"
            " ORDER BY c.sequencial_categoria_pedido"));
        categoria->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(n.sequencialRomaneio);
        categoria->Open();
        if (categoria->FieldByName("GERA_DOC_SEM_VALIDADE_FISCAL")->AsInteger() != 1) {
            auto numero = Consulta(database, QStringLiteral(
                "SELECT /*PRG #4486*/ erp_mat.gerar_numero_nfe(:CODIGO_EMPRESA, 'NS') AS numero_nota"));
            numero->ParamByName("CODIGO_EMPRESA")->SetAsInteger(n.codigoEmpresa);
            numero->Open();
            r.numero = numero->FieldByName("NUMERO_NOTA")->AsInteger();
            auto parametros = Consulta(database, QStringLiteral(
                "SELECT especie, serie FROM erp_ven.parametros WHERE codigo_empresa = :CODIGO_EMPRESA"));
            parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(n.codigoEmpresa);
            parametros->Open();
            r.especie = parametros->FieldByName("ESPECIE")->AsString();
            r.serie = parametros->FieldByName("SERIE")->AsString();
        } else {
            r.especie = categoria->FieldByName("ESPECIE_CATEGORIA")->AsString();
            r.serie = categoria->FieldByName("SERIE_CATEGORIA")->AsString();
            r.numero = maiorNumero(r.especie, r.serie) + 1;
        }
    } else {
        r.especie = QStringLiteral("NF");
        auto config = Consulta(database, QStringLiteral("SELECT coalesce(max(controla_formulario), 0) AS c FROM erp.config_erp"));
        config->Open();
        r.serie = config->FieldByName("C")->AsInteger() != 0 ? QStringLiteral("-") : QStringLiteral("U");
    }

    auto seq = Consulta(database, QStringLiteral("SELECT nextval('erp_mat.sq_nota_saida') AS seq"));
    seq->Open();
    r.sequencial = seq->FieldByName("SEQ")->AsLargeInt();
    auto insere = Consulta(database, QStringLiteral(
        "INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, nota_saida, sequencial_pedido, codigo_empresa, especie, serie,"
        " data_saida, data_emissao, total_produtos, valor_total, quantidade_volumes, especie_volumes, marca, situacao,"
        " sequencial_romaneio, peso_bruto, peso_liquido, codigo_cliente, sequencial_transportadora, tipo_frete, frete,"
        " sequencial_categoria_pedido)"
        " VALUES (:SEQ, :NUMERO, :PEDIDO, :EMPRESA, :ESPECIE, :SERIE, date_trunc('day', :SAIDA::timestamp),"
        " date_trunc('day', :EMISSAO::timestamp), 0, 0, 0, :ESPECIE_VOLUMES, :MARCA, 'G', :ROMANEIO, 0, 0, :CLIENTE,"
        " :TRANSPORTADORA, 'C', 0, :CATEGORIA)"));
    insere->ParamByName("SEQ")->SetAsLargeInt(r.sequencial);
    insere->ParamByName("NUMERO")->SetAsInteger(r.numero);
    insere->ParamByName("PEDIDO")->SetAsLargeInt(n.sequencialPedido);
    insere->ParamByName("EMPRESA")->SetAsInteger(n.codigoEmpresa);
    insere->ParamByName("ESPECIE")->SetAsString(r.especie);
    insere->ParamByName("SERIE")->SetAsString(r.serie);
    insere->ParamByName("SAIDA")->SetAsString(n.saida.toString(Qt::ISODate));
    insere->ParamByName("EMISSAO")->SetAsString(n.emissao.toString(Qt::ISODate));
    insere->ParamByName("ESPECIE_VOLUMES")->SetAsString(n.especieVolumes);
    insere->ParamByName("MARCA")->SetAsString(n.marca);
    insere->ParamByName("ROMANEIO")->SetAsLargeInt(n.sequencialRomaneio);
    insere->ParamByName("CLIENTE")->SetAsInteger(n.codigoCliente);
    insere->ParamByName("TRANSPORTADORA")->SetAsVariant(n.transportadora);
    insere->ParamByName("CATEGORIA")->SetAsInteger(n.categoria);
    insere->ExecSQL();
    transacao.Commit();
    return r;
}

bool ClienteBloqueado(int codigoCliente)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT tipo FROM erp_fin.historico_bloqueio_cliente WHERE codigo_cliente = :CODIGO_CLIENTE"
        " ORDER BY data DESC, id_historico_bloqueio DESC LIMIT 1"));
    q.ParamByName("CODIGO_CLIENTE")->SetAsInteger(codigoCliente);
    q.Open();
    return q.FieldByName("TIPO")->AsString() == QStringLiteral("B");
}

}  // namespace romaneio

TF_Gera_Nota_Saida::TF_Gera_Nota_Saida(QObject *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_Gera_Nota_Saida"));
    SetCaption(QStringLiteral("Gera Nota Fiscal"));
    SpeedButton3 = new TSpeedButton(ToolBar1, QStringLiteral("SpeedButton3"), QStringLiteral("&Nova Nota"));
    b_Detalhe = new TSpeedButton(ToolBar1, QStringLiteral("b_Detalhe"), QStringLiteral("&Detalhes"));
    b_Detalhe->OnClick = Handler(this, &TF_Gera_Nota_Saida::b_DetalheClick);
    b_executa = new TSpeedButton(ToolBar1, QStringLiteral("b_executa"), QStringLiteral("&Gerar Nota"));
    b_executa->SetHint(QStringLiteral("Gerar Nota [F9]"));
    auto *painel = new QWidget(this);
    auto *g = new QGridLayout(painel);
    Edit2 = new TEdit(painel, QStringLiteral("Edit2"));
    Label4 = new TLabel(painel, QStringLiteral("Label4"));
    Edit3 = new TEdit(painel, QStringLiteral("Edit3"));
    Label7 = new TLabel(painel, QStringLiteral("Label7"));
    AdrockDateTimeEdit2 = new TDateEdit(painel, QStringLiteral("AdrockDateTimeEdit2"));
    AdrockDateTimeEdit1 = new TDateEdit(painel, QStringLiteral("AdrockDateTimeEdit1"));
    CheckBox1 = new TCheckBox(painel, QStringLiteral("CheckBox1"), QStringLiteral("Utiliza Pauta"));
    CheckBox1->SetChecked(true);
    Label8 = new TLabel(painel, QStringLiteral("Label8"));
    SpeedButton1 = new TSpeedButton(painel, QStringLiteral("SpeedButton1"), QStringLiteral("&Adiciona"));
    SpeedButton2 = new TSpeedButton(painel, QStringLiteral("SpeedButton2"), QStringLiteral("&Remove"));
    SpeedButton1->OnClick = Handler(this, &TF_Gera_Nota_Saida::SpeedButton1Click);
    int l = 0;
    for (auto [t, w, x] : {std::tuple<const char *, QWidget *, QWidget *>{"Cliente", Edit2, Label4},
                           {"Categoria Nota", Edit3, Label7},
                           {"Emissão", AdrockDateTimeEdit2, nullptr},
                           {"Saída", AdrockDateTimeEdit1, nullptr},
                           {"Número", Label8, CheckBox1}}) {
        g->addWidget(new TLabel(painel, {}, QString::fromUtf8(t)), l, 0);
        g->addWidget(w, l, 1);
        if (x)
            g->addWidget(x, l, 2);
        ++l;
    }
    g->addWidget(SpeedButton1, l, 0);
    g->addWidget(SpeedButton2, l, 1);
    ClientLayout()->addWidget(painel, 1);

    Q_Pedido = new TQuery(QStringLiteral("Q_Pedido"));
    Q_Pedido->SQL.SetText(QStringLiteral(
        "SELECT p.sequencial_pedido, p.codigo_cliente, p.sequencial_categoria_pedido, p.valor_frete, p.codigo_representante"
        "  FROM erp_ven.pedido p WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO"
        " ORDER BY p.ordem_carregamento, p.sequencial_pedido"));
    Q_Parametros = new TQuery(QStringLiteral("Q_Parametros"));
    Q_Parametros->SQL.SetText(QStringLiteral(
        "SELECT consulta_sintegra_marchant, serie, especie FROM erp_ven.parametros WHERE codigo_empresa = :CODIGO_EMPRESA"));

    Q_Item_Saida = new TQuery(QStringLiteral("Q_Item_Saida"));
    Q_Item_Saida->SQL.SetText(QStringLiteral(
        "SELECT i.id_item_saida_produto, i.sequencial_nota_saida, i.sequencial_produto, i.quantidade, i.valor_unitario,"
        "       i.tipo_unidade_medida, i.desconto, i.peso, p.codigo_produto, p.nome AS descricao_produto,"
        "       CASE i.tipo_unidade_medida WHEN 'U' THEN 'Unidade' ELSE 'Peso' END AS descricao_tipo_unidade,"
        "       round(CASE WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade ELSE i.peso END"
        "             * (i.valor_unitario - i.valor_unitario * coalesce(i.desconto, 0) / 100), 2) AS valor_total"
        "  FROM erp_ven.item_saida_produto i JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
        " WHERE i.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA ORDER BY i.id_item_saida_produto"));
    DS_Item_Saida = new TDataSource(Q_Item_Saida);
    DBGrid2 = new TDBGrid(this, QStringLiteral("DBGrid2"));
    DBGrid2->SetDataSource(DS_Item_Saida);
    for (const auto &[campo, titulo] : QList<std::pair<const char *, const char *>>{
             {"CODIGO_PRODUTO", "Produto"}, {"DESCRICAO_PRODUTO", "Descrição"}, {"DESCRICAO_TIPO_UNIDADE", "Unidade"},
             {"QUANTIDADE", "Quantidade"}, {"PESO", "Peso"}, {"VALOR_UNITARIO", "Valor Unitário"}, {"DESCONTO", "Desc (%)"},
             {"VALOR_TOTAL", "Valor Total"}})
        DBGrid2->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo))->ReadOnly = true;
    ClientLayout()->addWidget(DBGrid2, 1);
    auto *rodape = new QWidget(this);
    auto *r = new QHBoxLayout(rodape);
    r->setContentsMargins(0, 0, 0, 0);
    L_TotalPecas = new TLabel(rodape, QStringLiteral("L_TotalPecas"));
    L_TotalQuilos = new TLabel(rodape, QStringLiteral("L_TotalQuilos"));
    L_PesoDistribuido = new TLabel(rodape, QStringLiteral("L_PesoDistribuido"));
    for (auto [titulo, valor] : {std::pair<const char *, TLabel *>{"Total Peças", L_TotalPecas}, {"Total Quilos", L_TotalQuilos},
                                 {"Peso Total Distribuído", L_PesoDistribuido}}) {
        r->addWidget(new TLabel(rodape, {}, QString::fromUtf8(titulo)));
        r->addWidget(valor);
        r->addSpacing(16);
    }
    r->addStretch(1);
    ClientLayout()->addWidget(rodape);
    SpeedButton2->OnClick = Handler(this, &TF_Gera_Nota_Saida::SpeedButton2Click);
    b_executa->OnClick = Handler(this, &TF_Gera_Nota_Saida::b_executaClick);
    SpeedButton3->OnClick = Handler(this, &TF_Gera_Nota_Saida::SpeedButton3Click);
    Edit2->OnExit = Handler(this, &TF_Gera_Nota_Saida::Edit2Exit);
    Edit3->OnExit = Handler(this, &TF_Gera_Nota_Saida::Edit3Exit);
    OnClose = Handler(this, &TF_Gera_Nota_Saida::FormClose);
}

TF_Gera_Nota_Saida::~TF_Gera_Nota_Saida()
{
    delete DS_Item_Saida;
    delete Q_Item_Saida;
    delete Q_Pedido;
    delete Q_Parametros;
}

void TF_Gera_Nota_Saida::FormShow(TObject *Sender)
{
    TF_Single_Form::FormShow(Sender);
    romaneio::Faturamento *desk = romaneio::F_Faturamento();
    {
        const AmbienteNFe a = LeAmbienteNFe(desk->codigoEmpresa);
        utiliza_nfe = a.utilizaNFe;
        tipo_ambiente = a.ambiente;
    }
    Q_Pedido->Close();
    Q_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(desk->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsLargeInt());
    Q_Pedido->Open();
    b_executa->SetEnabled(!Q_Pedido->IsEmpty());
    nota_saida = peso_bruto = peso_liquido = 0;
    AdrockDateTimeEdit2->SetDate(QDateToDateTime(desk->dataFaturamento));
    AdrockDateTimeEdit1->SetDate(QDateToDateTime(desk->dataFaturamento));
    SpeedButton1->SetEnabled(false);
    SpeedButton2->SetEnabled(false);
    SpeedButton3->SetEnabled(false);
    Edit2->SetText(Q_Pedido->FieldByName("CODIGO_CLIENTE")->AsString());
    Edit2Exit(nullptr);
    Edit3->SetText(Q_Pedido->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsString());
    Edit3Exit(nullptr);
    AtualizaTotais();
}

void TF_Gera_Nota_Saida::Edit2Exit(TObject *)
{
    const QString codigo = Edit2->Text().trimmed();
    if (!codigo.isEmpty() && codigo != QStringLiteral("0"))
        Label4->SetCaption(RetornaCampo(QStringLiteral("erp_ven.entidade"), QStringLiteral("FANTASIA"),
                                        QStringLiteral("CODIGO_ENTIDADE"), codigo.toLongLong())
                               .toString());
}

void TF_Gera_Nota_Saida::Edit3Exit(TObject *)
{
    const QString codigo = Edit3->Text().trimmed();
    if (!codigo.isEmpty())
        Label7->SetCaption(RetornaCampo(QStringLiteral("erp_ven.categoria_pedido"), QStringLiteral("DESCRICAO"),
                                        QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), codigo.toLongLong())
                               .toString());
}

void TF_Gera_Nota_Saida::b_executaClick(TObject *)
{
    romaneio::Faturamento *desk = romaneio::F_Faturamento();
    if (Edit2->Text().trimmed().isEmpty() || Edit3->Text().trimmed().isEmpty()) {
        MessageDlg(U("É necessário digitar os parâmetros corretamente! "), mtError, {mbOK});
        Edit2->setFocus();
        return;
    }
    bool okCliente = false, okCategoria = false;
    const int cliente = Edit2->Text().trimmed().toInt(&okCliente);
    const int categoria = Edit3->Text().trimmed().toInt(&okCategoria);
    if (!okCliente || !okCategoria) {
        MessageDlg(U("É necessário digitar os parâmetros corretamente! "), mtError, {mbOK});
        Edit2->setFocus();
        return;
    }
    if (romaneio::ClienteBloqueado(cliente)) {
        MessageDlg(U("Não é possível realizar esta operação com um Cliente Bloqueado!"), mtError, {mbOK});
        return;
    }
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(desk->codigoEmpresa);
    Q_Parametros->Open();
    if (Q_Parametros->FieldByName("CONSULTA_SINTEGRA_MARCHANT")->AsInteger() == 1) {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT 1 FROM erp_fin.anexo_cliente a WHERE a.codigo_cliente = :CODIGO_CLIENTE"
            "   AND CASE WHEN trim(substr(a.observacao, 39, 8)) ~ '^[0-9]+$'"
            "            THEN trim(substr(a.observacao, 39, 8))::numeric END = :SEQUENCIAL_PEDIDO"));
        q.ParamByName("CODIGO_CLIENTE")->SetAsInteger(cliente);
        q.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
        q.Open();
        if (q.IsEmpty()) {
            MessageDlg(QStringLiteral("Cliente sem consulta no Sintegra para este Pedido!"), mtError, {mbOK});
            return;
        }
    }
    const QDate emissao = DateTimeToQDate(AdrockDateTimeEdit2->Date());
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT 1 FROM erp_mat.nota_saida WHERE codigo_cliente = :CODIGO_CLIENTE"
                                     " AND data_emissao::date = :DATA::date LIMIT 1"));
        q.ParamByName("CODIGO_CLIENTE")->SetAsInteger(cliente);
        q.ParamByName("DATA")->SetAsString(emissao.toString(Qt::ISODate));
        q.Open();
        if (!q.IsEmpty()
            && MessageDlg(U("Já existe Nota para o cliente nesta data! Deseja continuar?"), mtConfirmation, mbYesNo) != mrYes)
            return;
    }
    Label8->SetCaption(QString());
    romaneio::NovaNotaSaida n;
    n.sequencialRomaneio = desk->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsLargeInt();
    n.codigoEmpresa = desk->Q_Romaneio->FieldByName("CODIGO_EMPRESA")->AsInteger();
    n.codigoCliente = cliente;
    n.categoria = categoria;
    n.sequencialPedido = Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
    n.emissao = emissao;
    n.saida = DateTimeToQDate(AdrockDateTimeEdit1->Date());
    if (desk->Q_Romaneio->FindField("SEQUENCIAL_TRANSPORTADORA"))
        n.transportadora = desk->Q_Romaneio->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsVariant();
    n.nfeProducao = utiliza_nfe == 1 && tipo_ambiente == 1;
    const romaneio::NotaGerada r = romaneio::GravaCabecalhoNotaSaida(n);
    nota_saida = double(r.sequencial);
    Label8->SetCaption(QString::number(r.numero));
    SpeedButton1->SetEnabled(true);
    SpeedButton2->SetEnabled(true);
    b_executa->SetEnabled(false);
    AtivaQuery();
}

void TF_Gera_Nota_Saida::SpeedButton3Click(TObject *)
{
    romaneio::TributaNotaSaida(qint64(nota_saida));
    romaneio::Faturamento *desk = romaneio::F_Faturamento();
    peso_liquido = peso_bruto = 0;
    AdrockDateTimeEdit2->SetDate(QDateToDateTime(desk->dataFaturamento));
    AdrockDateTimeEdit1->SetDate(QDateToDateTime(desk->dataFaturamento));
    Label4->SetCaption(QString());
    Edit2->SetText(QString());
    Q_Pedido->First();
    Edit3->SetText(Q_Pedido->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsString());
    Edit3Exit(nullptr);
    SpeedButton1->SetEnabled(false);
    SpeedButton2->SetEnabled(false);
    Q_Item_Saida->Close();
    Edit2->setFocus();
    b_executa->SetEnabled(!Q_Pedido->IsEmpty());
}

void TF_Gera_Nota_Saida::FormClose(TObject *, TCloseAction &Action)
{
    if (MessageBox(QStringLiteral("Deseja Sair?"), QStringLiteral("Confirmação"), MB_YESNO | MB_DEFBUTTON2) != IDYES) {
        Action = caNone;
        return;
    }
    romaneio::Faturamento *desk = romaneio::F_Faturamento();
    const qint64 seqRomaneio = desk->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsLargeInt();
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    // Empty headers go, and a load list left without invoices is no longer billed: one
    // transaction (a savepoint inside the billing run's), so a failure leaves both as they were.
    TTransactionScope t(db);
    romaneio::TributaNotaSaida(qint64(nota_saida));
    TQuery apaga;
    apaga.SQL.SetText(QStringLiteral(
        "DELETE FROM erp_mat.nota_saida n WHERE n.sequencial_romaneio = :SEQUENCIAL_ROMANEIO"
        "   AND NOT EXISTS (SELECT 1 FROM erp_ven.item_saida_produto i WHERE i.sequencial_nota_saida = n.sequencial_nota_saida)"));
    apaga.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(seqRomaneio);
    apaga.ExecSQL();
    TQuery conta;
    conta.SQL.SetText(QStringLiteral(
        "SELECT (SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_romaneio = :R AND coalesce(situacao, 'G') NOT IN ('C', 'R'))"
        "         AS notas,"
        "       (SELECT count(*) FROM erp_ven.pedido WHERE sequencial_romaneio = :R) AS pedidos"));
    conta.ParamByName("R")->SetAsLargeInt(seqRomaneio);
    conta.Open();
    const int notas = conta.FieldByName("NOTAS")->AsInteger();
    if (notas == 0) {
        TQuery desfaz;
        desfaz.SQL.SetText(QStringLiteral("SELECT erp_ven.pkg_nota_saida__desfazer_faturamento(:SEQUENCIAL_ROMANEIO::bigint)"));
        desfaz.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(seqRomaneio);
        desfaz.ExecSQL();
    } else if (notas < conta.FieldByName("PEDIDOS")->AsInteger()) {
        t.Commit();
        MessageDlg(U("Quantidade de Notas inferior à Quantidade de Pedidos! "), mtError, {mbOK});
        Action = caNone;
        return;
    }
    t.Commit();
}

void TF_Gera_Nota_Saida::AtivaQuery()
{
    Q_Item_Saida->Close();
    Q_Item_Saida->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsLargeInt(qint64(nota_saida));
    Q_Item_Saida->Open();
    SpeedButton3->SetEnabled(!Q_Item_Saida->IsEmpty());
    AtualizaTotais();
}

void TF_Gera_Nota_Saida::AtualizaTotais()
{
    Currency pecas, quilos;
    if (Q_Item_Saida->Active()) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT coalesce(sum(quantidade), 0), coalesce(sum(peso), 0) FROM erp_ven.item_saida_produto"
                                     " WHERE sequencial_nota_saida = :N"));
        q.ParamByName("N")->SetAsLargeInt(qint64(nota_saida));
        q.Open();
        pecas = q.Fields[0]->AsCurrency();
        quilos = q.Fields[1]->AsCurrency();
    }
    L_TotalPecas->SetCaption(FormatFloat(",0.###", pecas.toDouble()));
    L_TotalQuilos->SetCaption(FormatFloat(",0.000", quilos.toDouble()));
    TQuery peso;
    peso.SQL.SetText(QStringLiteral(
        "SELECT coalesce(sum(i.peso), 0) FROM erp_ven.item_saida_produto i"
        "  JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = i.sequencial_nota_saida"
        " WHERE n.sequencial_romaneio = :R AND coalesce(n.situacao, 'G') NOT IN ('C', 'R')"));
    peso.ParamByName("R")->SetAsLargeInt(romaneio::F_Faturamento()->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsLargeInt());
    peso.Open();
    L_PesoDistribuido->SetCaption(FormatFloat(",0.00", peso.Fields[0]->AsCurrency().toDouble()));
}

bool TF_Gera_Nota_Saida::AdicionaProduto(const QString &codigoProduto, double quantidade)
{
    romaneio::Faturamento *desk = romaneio::F_Faturamento();
    const qint64 seqRomaneio = desk->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsLargeInt();
    const bool distribuido = desk->Q_Romaneio->FindField("DISTRIBUIR")
                             && desk->Q_Romaneio->FieldByName("DISTRIBUIR")->AsString() == QStringLiteral("C");
    TQuery produto;
    produto.SQL.SetText(QStringLiteral(
        "SELECT pr.sequencial_produto, i.sequencial_item_pedido, pr.codigo_unidade_medida, i.valor_unitario, i.desconto"
        "  FROM erp_ven.item_pedido i"
        "  JOIN erp_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido"
        "  JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto"
        " WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO AND pr.codigo_produto = :CODIGO_PRODUTO"
        "   AND (:DISTRIBUIDO = 1 OR EXISTS (SELECT 1 FROM erp_ven.item_pedido_lote l"
        "                                     WHERE l.sequencial_item_pedido = i.sequencial_item_pedido))"
        " ORDER BY pr.nome, i.sequencial_item_pedido LIMIT 1"));
    produto.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(seqRomaneio);
    produto.ParamByName("CODIGO_PRODUTO")->SetAsString(codigoProduto.trimmed());
    produto.ParamByName("DISTRIBUIDO")->SetAsInteger(distribuido ? 1 : 0);
    produto.Open();
    if (produto.IsEmpty()) {
        MessageDlg(U("Este produto não pertence a este pedido! "), mtError, {mbOK});
        return false;
    }
    romaneio::ItemNotaManual item;
    item.notaSaida = qint64(nota_saida);
    item.sequencialRomaneio = seqRomaneio;
    item.sequencialProduto = produto.FieldByName("SEQUENCIAL_PRODUTO")->AsLargeInt();
    item.sequencialItemPedido = produto.FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt();
    item.distribuido = distribuido;
    item.quantidade = Currency::fromDouble(quantidade);
    item.tipoUnidade = produto.FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString() == QStringLiteral("KG") ? QStringLiteral("P")
                                                                                                        : QStringLiteral("U");
    item.valorUnitario = distribuido ? Currency() : produto.FieldByName("VALOR_UNITARIO")->AsCurrency();
    item.desconto = distribuido ? Currency() : produto.FieldByName("DESCONTO")->AsCurrency();
    const int tabelaPauta = RetornaConfiguracao(QStringLiteral("tabela_pauta")).toInt();
    if (CheckBox1->Checked() && tabelaPauta != 0) {
        TQuery pauta;
        pauta.SQL.SetText(QStringLiteral(
            "SELECT ip.preco FROM erp_ven.item_preco ip JOIN erp_ven.tabela_preco t ON t.sequencial_tabela_preco = ip.sequencial_tabela_preco"
            " WHERE t.numero_tabela = :NUMERO_TABELA AND ip.sequencial_produto = :SEQUENCIAL_PRODUTO LIMIT 1"));
        pauta.ParamByName("NUMERO_TABELA")->SetAsInteger(tabelaPauta);
        pauta.ParamByName("SEQUENCIAL_PRODUTO")->SetAsLargeInt(item.sequencialProduto);
        pauta.Open();
        if (!pauta.IsEmpty())
            item.valorUnitario = pauta.FieldByName("PRECO")->AsCurrency();
    }
    item.categoria = Edit3->Text().trimmed().toInt();
    item.cliente = Edit2->Text().trimmed().toInt();
    item.freteNota = Q_Pedido->FieldByName("VALOR_FRETE")->AsCurrency();
    const romaneio::ResultadoItemNota r = romaneio::AdicionaItemNotaSaida(item);
    if (!r.erro.isEmpty()) {
        MessageDlg(r.erro, r.erro.startsWith(QStringLiteral("Quantidade")) ? mtInformation : mtError, {mbOK});
        return false;
    }
    peso_bruto += r.pesoBruto.toDouble();
    peso_liquido += r.pesoLiquido.toDouble();
    AtivaQuery();
    return true;
}

void TF_Gera_Nota_Saida::SpeedButton1Click(TObject *)
{
    auto *d = new TF_Gera_Nota_Saida_Produto(this);
    try {
        d->ShowModal();
    } catch (...) {
        delete d;
        AtivaQuery();
        throw;
    }
    delete d;
    AtivaQuery();
}

void TF_Gera_Nota_Saida::SpeedButton2Click(TObject *)
{
    if (!Q_Item_Saida->Active() || Q_Item_Saida->IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    romaneio::RemoveItemNotaSaida(Q_Item_Saida->FieldByName("ID_ITEM_SAIDA_PRODUTO")->AsLargeInt(),
                                  Q_Pedido->FieldByName("VALOR_FRETE")->AsCurrency());
    AtivaQuery();
}

void TF_Gera_Nota_Saida::b_DetalheClick(TObject *)
{
    romaneio::Faturamento *desk = romaneio::F_Faturamento();
    if (!desk)
        return;
    desk->distribuido = true;
    romaneio::TributaNotaSaida(qint64(nota_saida));
    if (!desk->ExibeNotasFaturadas) {
        MessageDlg(QStringLiteral("O painel de notas faturadas não está disponível nesta instalação."), mtWarning, {mbOK});
    } else if (b_Detalhe->Enabled()) {
        desk->ExibeNotasFaturadas(desk->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsLargeInt());
    }
    AtivaQuery();
}
