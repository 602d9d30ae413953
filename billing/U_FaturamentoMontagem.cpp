/*
 * Lets the user assemble a load list (romaneio) from expedited orders and release it for billing.
 * Ticked orders move from Q_PedidosExpedidos into the in-memory table Q_Pedido_RomaneioTMP, while
 * Q_RomaneioTMP holds the header row of the list. The text of edtRomaneio is the shared state:
 * "Novo" means a list that exists just in memory until it is saved, and a number means a stored
 * list, whose adds and removals go to the database at once. Choosing a list in the combo reloads
 * both tables. Saving runs the client, freight and Sefaz checks in one transaction before the list
 * is marked as expedited.
 */
#include "U_FaturamentoMontagem.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_ClienteInadimplente.h"
#include "U_ConsultaClienteSefaz.h"

#include <QPointer>

#include <QBoxLayout>
#include <QHBoxLayout>

namespace faturamento {

namespace {

// Labels and messages with accents go through here, so that their UTF-8 bytes are decoded as such;
// plain ASCII texts use QStringLiteral or fromLatin1.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Place in the order query where the NOT IN filter is put. It is written as an SQL comment, so the
// query also runs unchanged when there is nothing to exclude. The text must stay identical to the
// one inside kSqlPedidosExpedidos, or the filter finds no place to go.
const char *const kMarcador = "/*FILTRO_ADICIONADOS*/";

// Orders of any company, approved, expedited with every item, without load list.
const char *const kSqlPedidosExpedidos = R"SQL(SELECT /*PRG# 0231*/ 0 SELECIONA, X.* FROM (
SELECT P.CODIGO_EMPRESA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.DATA_EMISSAO, P.DATA_ENTREGA,
       (SELECT ROUND(COALESCE(SUM(COALESCE(NULLIF(I.QUANTIDADE_PESO, 0),
                     I.QUANTIDADE * CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN COALESCE(PR.PESO_LIQUIDO, 0) ELSE 1 END)), 0), 3)
          FROM ERP_VEN.ITEM_PEDIDO I LEFT JOIN ERP_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)::float8 PESO_TOTAL_PEDIDO,
       (SELECT COALESCE(SUM(ROUND(CASE
                 WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND PR.CODIGO_UNIDADE_MEDIDA = 'KG' THEN NVL(I.QUANTIDADE_PESO, 0)
                 WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(NULLIF(I.QUANTIDADE_EXPEDIDO, 0), I.QUANTIDADE)
                 ELSE NVL(NULLIF(I.QUANTIDADE_PESO, 0), I.QUANTIDADE) END * NVL(I.VALOR_UNITARIO, 0), 2)), 0)
          FROM ERP_VEN.ITEM_PEDIDO I LEFT JOIN ERP_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)::float8 VALOR_TOTAL,
       P.CODIGO_CLIENTE, SUBSTR(NVL(C.NOME_FANTAZIA, C.RAZAO_SOCIAL), 1, 60) NOME_CLIENTE,
       C.ENDERECO || ' - ' || C.NUMERO || ' ,' || C.CIDADE || '/' || C.UF LOCAL_ENTREGA,
       P.CODIGO_MODALIDADE_FRETE, P.SEQUENCIAL_REGIAO_VENDA, C.CIDADE, C.BAIRRO, P.ORDEM_CARREGAMENTO,
       TC.COMPOSICAO,
       (SELECT COUNT(*) FROM ERP_VEN.PEDIDO M
          JOIN ERP_FIN.REPRESENTANTE MR ON MR.CODIGO_REPRESENTANTE = M.CODIGO_REPRESENTANTE
          JOIN ERP_FIN.TIPO_COMISSAO MT ON MT.ID_TIPO_COMISSAO = MR.ID_TIPO_COMISSAO
         WHERE M.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND M.DATA_EMISSAO = P.DATA_EMISSAO
           AND M.SITUACAO IS DISTINCT FROM 'C' AND M.SEQUENCIAL_ROMANEIO IS NULL
           AND MR.CODIGO_ENTIDADE = M.CODIGO_ENTIDADE_CLIENTE AND MT.COMPOSICAO = 'R') QTDE_MARCHANT
  FROM ERP_VEN.PEDIDO P
  LEFT JOIN ERP_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  LEFT JOIN ERP_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
  LEFT JOIN ERP_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO
 WHERE P.SITUACAO = 'A' AND P.EXPEDIDO = 1 AND P.SEQUENCIAL_ROMANEIO IS NULL
   AND EXISTS (SELECT 1 FROM ERP_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)
   AND NOT EXISTS (SELECT 1 FROM ERP_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                    AND NVL(I.EXPEDIDO, 0) <> 1)
   /*FILTRO_ADICIONADOS*/
) X ORDER BY X.SEQUENCIAL_PEDIDO DESC)SQL";

// Open load lists of the company (0: all): not cancelled, no transshipment, no returned invoice,
// fewer billed orders than orders (children counted on their master, so they are not offered).
const char *const kSqlRomaneiosNaoFaturados = R"SQL(SELECT /*PRG# 0231*/ R.SEQUENCIAL_ROMANEIO,
       TO_CHAR(R.DATA, 'DD/MM/YYYY') DATA_ROMANEIO, C.PEDIDOS, SUBSTR(R.OBSERVACOES, 1, 100) OBSERVACOES, R.CODIGO_EMPRESA
  FROM ERP_VEN.ROMANEIO R
  JOIN (SELECT NVL(R2.SEQUENCIAL_ROMANEIO_MESTRE, R2.SEQUENCIAL_ROMANEIO) SEQ,
               COUNT(*) FILTER (WHERE P.SITUACAO <> 'C') PEDIDOS, COUNT(*) FILTER (WHERE P.SITUACAO = 'F') FATURADOS
          FROM ERP_VEN.ROMANEIO R2 JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R2.SEQUENCIAL_ROMANEIO
         WHERE EXISTS (SELECT 1 FROM ERP_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                        AND NVL(I.QUANTIDADE, 0) > 0)
         GROUP BY NVL(R2.SEQUENCIAL_ROMANEIO_MESTRE, R2.SEQUENCIAL_ROMANEIO)) C ON C.SEQ = R.SEQUENCIAL_ROMANEIO
 WHERE (:CODIGO_EMPRESA = 0 OR R.CODIGO_EMPRESA = :CODIGO_EMPRESA)
   AND R.SITUACAO IS DISTINCT FROM 'C' AND NVL(R.TRANSBORDO_CARGA, 0) = 0
   AND NOT EXISTS (SELECT 1 FROM ERP_VEN.PEDIDO PD WHERE PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                    AND PD.NOTA_DEVOLUCAO IS NOT NULL)
   AND C.PEDIDOS > C.FATURADOS
 ORDER BY R.DATA DESC, R.SEQUENCIAL_ROMANEIO DESC)SQL";

// The columns of the in-memory tables.
struct Coluna {
    // Must match the column name of the queries, because copiaLinha pairs fields by name.
    const char *nome;
    TFieldType tipo;
};
// Header of the list being assembled. When a stored list is loaded from SELECT R.*, the columns
// named here are the ones that reach memory, so a new field for the screen or for the final UPDATE
// has to be added here too.
const Coluna kColunasRomaneio[] = {
    {"SEQUENCIAL_ROMANEIO", ftLargeint}, {"CODIGO_EMPRESA", ftInteger}, {"DATA", ftDateTime}, {"DATA_SAIDA", ftDateTime},
    {"SEQUENCIAL_REGIAO_VENDA", ftInteger}, {"USUARIO_VISTO", ftString}, {"FRETE", ftString},
    {"CODIGO_OBJETO_CUSTO", ftInteger}, {"CODIGO_MODALIDADE_FRETE", ftInteger}, {"NUMERO_LACRE", ftString},
    {"HORARIO_LACRE", ftDateTime}, {"OBSERVACOES", ftString}, {"PLACA_VEICULO", ftString}, {"UF_PLACA", ftString},
    {"SEQUENCIAL_TRANSPORTADORA", ftInteger}, {"CODIGO_VEICULO", ftInteger}, {"CODIGO_MOTORISTA", ftInteger},
    {"CODIGO_ENTREGADOR", ftInteger}, {"CODIGO_ENTREGADOR2", ftInteger}};
// Orders of the list being assembled. COMPOSICAO and QTDE_MARCHANT of the order query are left out
// on purpose of the copy: they are read from Q_PedidosExpedidos while adding and are not needed
// afterwards.
const Coluna kColunasPedido[] = {
    {"SELECIONA", ftInteger}, {"CODIGO_EMPRESA", ftInteger}, {"SEQUENCIAL_PEDIDO", ftLargeint},
    {"NUMERO_PEDIDO", ftLargeint}, {"DATA_EMISSAO", ftDateTime}, {"DATA_ENTREGA", ftDateTime},
    {"PESO_TOTAL_PEDIDO", ftFloat}, {"VALOR_TOTAL", ftFloat}, {"CODIGO_CLIENTE", ftInteger}, {"NOME_CLIENTE", ftString},
    {"LOCAL_ENTREGA", ftString}, {"CODIGO_MODALIDADE_FRETE", ftInteger}, {"SEQUENCIAL_REGIAO_VENDA", ftInteger},
    {"CIDADE", ftString}, {"BAIRRO", ftString}, {"ORDEM_CARREGAMENTO", ftInteger}};

// Who accepted the order on the load list (the clerk, or the supervisor who allowed an overdue
// client) and when.
void registraInclusao(qint64 pedido, const QString &usuario, TDateTime data)
{
    // Overwrites the user and time that gravaPedido has just stored for the same order, so it has
    // to run after it; the other way round the supervisor's name would be replaced by the current
    // user.
    TQuery q;
    q.SQL.SetText(QStringLiteral("UPDATE ERP_VEN.PEDIDO SET USUARIO_INCLUSAO_ROMANEIO = :U, DATA_INCLUSAO_ROMANEIO = :D"
                                 " WHERE SEQUENCIAL_PEDIDO = :P"));
    q.ParamByName(QStringLiteral("U"))->SetAsString(usuario);
    q.ParamByName(QStringLiteral("D"))->SetAsDateTime(data);
    q.ParamByName(QStringLiteral("P"))->SetAsLargeInt(pedido);
    q.ExecSQL();
}

// Copies the current row of one dataset into the current row of another, matching by field name.
// Destination fields without a counterpart keep their value, and extra source fields are ignored.
// The caller must have called Append or Edit on the destination first, and must Post afterwards.
void copiaLinha(TDataSet *de, TDataSet *para)
{
    for (int i = 0; i < para->FieldCount(); ++i) {
        TField *destino = para->Fields[i];
        if (TField *origem = de->FindField(destino->FieldName()))
            destino->SetAsVariant(origem->AsVariant());
    }
}

// Reads a field as a value or as "nothing": a field that does not exist, a null and an empty
// string all come back as an invalid QVariant. This lets the callers test isValid() once and lets
// a cleared edit box be stored as NULL instead of an empty text.
QVariant valor(TDataSet *d, const char *campo)
{
    TField *f = d->FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() && !(f->DataType() == ftString && f->AsString().isEmpty()) ? f->AsVariant() : QVariant();
}

// Builds the same columns for both grids. The grid stays editable because the tick column needs
// it, so the data columns are made read-only one by one. comOrdem adds the loading order, which
// has a meaning just for orders already on the list.
void defineGrid(TDBGrid *g, bool comOrdem)
{
    g->SetOptions({dgEditing, dgTitles, dgColumnResize, dgColLines, dgRowLines, dgAlwaysShowSelection});
    TColumn *tick = g->AddColumn(QStringLiteral("SELECIONA"), QString());
    tick->CheckBox = true;
    // Ticks are the integers 1 and 0 of SELECIONA; the click handlers compare against 1.
    tick->ValueChecked = QStringLiteral("1");
    tick->ValueUnchecked = QStringLiteral("0");
    const char *const colunas[][2] = {{"SEQUENCIAL_PEDIDO", "Pedido"}, {"CODIGO_CLIENTE", "Cliente"},
                                      {"NOME_CLIENTE", "Nome Fantasia Cliente"}, {"VALOR_TOTAL", "Valor"},
                                      {"PESO_TOTAL_PEDIDO", "Peso Bruto"}, {"DATA_EMISSAO", "Emissão"},
                                      {"DATA_ENTREGA", "Entrega"}, {"LOCAL_ENTREGA", "Local de Entrega"},
                                      {"BAIRRO", "Bairro"}, {"CIDADE", "Cidade"}, {"CODIGO_MODALIDADE_FRETE", "Frete"}};
    for (const auto &c : colunas) {
        TColumn *col = g->AddColumn(QString::fromLatin1(c[0]), U(c[1]));
        col->ReadOnly = true;
    }
    // ColumnByFieldName is used without a null check, so these four fields have to stay in the
    // table above.
    g->ColumnByFieldName(QStringLiteral("VALOR_TOTAL"))->DisplayFormat = QStringLiteral(",0.00;(-,0.00)");
    g->ColumnByFieldName(QStringLiteral("PESO_TOTAL_PEDIDO"))->DisplayFormat = QStringLiteral("###,###,##0.000");
    g->ColumnByFieldName(QStringLiteral("DATA_EMISSAO"))->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    g->ColumnByFieldName(QStringLiteral("DATA_ENTREGA"))->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    if (comOrdem)
        g->AddColumn(QStringLiteral("ORDEM_CARREGAMENTO"), QStringLiteral("Ordem"))->ReadOnly = true;
}

}  // namespace

// Builds the datasets first and the controls after them, since the grids and edits are bound to
// the data sources as they are created. No query is opened here: the lists stay empty until the
// refresh methods are called. parametros is kept as a pointer and not deleted by this class, so
// its owner must keep it alive.
TMontagemRomaneio::TMontagemRomaneio(QWidget *pagina, std::function<qint64()> empresa, TQuery *parametros)
    : QObject(pagina), m_empresa(std::move(empresa)), m_parametros(parametros)
{
    Q_PedidosExpedidos = new TQuery(QStringLiteral("Q_PedidosExpedidos"));
    // Weight per item is QUANTIDADE_PESO when not zero, else the quantity, times the net weight
    // for unit 'U': 10 units of 2.5 give 25.000. Value uses another rule: 'U' products measured in
    // KG are priced by weight with no fallback, other 'U' items by the expedited quantity or, when
    // that is zero, the ordered one, and the rest by weight or quantity. So 8 expedited of 10 at
    // 3.00 give 24.00. Each item is rounded to 2 decimals before the sum.
    Q_PedidosExpedidos->SQL.SetText(QString::fromUtf8(kSqlPedidosExpedidos));
    Q_PedidosExpedidos->SetCachedUpdates(true);  // the ticks stay in memory
    // Pristine copy of the query, marker included. The refresh and CarregaRomaneio both start from
    // it, so it must be taken before any filter is put into the text.
    m_sqlPedidos = Q_PedidosExpedidos->SQL.Text();
    DS_PedidosParaRomanear = new TDataSource(Q_PedidosExpedidos);
    Q_RomaneioTMP = new TQuery(QStringLiteral("Q_RomaneioTMP"));
    // These two queries have no SQL; their structure comes from the field definitions, and
    // CreateDataSet later opens them as empty memory tables. Strings need a length, here 500 for
    // the header and 200 for the orders, and other types pass 0.
    for (const Coluna &c : kColunasRomaneio)
        Q_RomaneioTMP->FieldDefs.Add(QString::fromLatin1(c.nome), c.tipo, c.tipo == ftString ? 500 : 0);
    DS_RomaneioTMP = new TDataSource(Q_RomaneioTMP);
    Q_Pedido_RomaneioTMP = new TQuery(QStringLiteral("Q_Pedido_RomaneioTMP"));
    for (const Coluna &c : kColunasPedido)
        Q_Pedido_RomaneioTMP->FieldDefs.Add(QString::fromLatin1(c.nome), c.tipo, c.tipo == ftString ? 200 : 0);
    DS_Pedido_RomaneioTMP = new TDataSource(Q_Pedido_RomaneioTMP);
    Q_RomaneiosNaoFaturados = new TQuery(QStringLiteral("Q_RomaneiosNaoFaturados"));
    // Orders are grouped by master list, or by the list itself when it has no master. If list 50
    // has 1 order and its child 51 has 3, list 50 shows 4. With 3 of them billed, 4 > 3 keeps it
    // in the combo; at 4 of 4 it drops out. Cancelled orders and orders without any item quantity
    // are not counted.
    Q_RomaneiosNaoFaturados->SQL.SetText(QString::fromUtf8(kSqlRomaneiosNaoFaturados));

    auto *l = new QHBoxLayout(pagina);
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(new TLabel(pagina, QStringLiteral("lblPedidosExpedidos"), QStringLiteral("&Pedidos Expedidos")));
    viewPedidosExpedidos = new TDBGrid(pagina, QStringLiteral("viewPedidosExpedidos"));
    defineGrid(viewPedidosExpedidos, false);
    viewPedidosExpedidos->SetDataSource(DS_PedidosParaRomanear);
    esquerda->addWidget(viewPedidosExpedidos, 1);
    l->addLayout(esquerda, 1);
    auto *meio = new QVBoxLayout;
    btnAdicionar = new TSpeedButton(pagina, QStringLiteral("btnAdicionar"), QStringLiteral(">>"));
    btnRemover = new TSpeedButton(pagina, QStringLiteral("btnRemover"), QStringLiteral("<<"));
    meio->addStretch(1);
    meio->addWidget(btnAdicionar);
    meio->addWidget(btnRemover);
    meio->addStretch(1);
    l->addLayout(meio);
    auto *direita = new QVBoxLayout;
    auto *topo = new QHBoxLayout;
    lblNumeroRomaneio = new TLabel(pagina, QStringLiteral("lblNumeroRomaneio"), QStringLiteral("&Romaneio"));
    edtRomaneio = new TEdit(pagina, QStringLiteral("edtRomaneio"));
    // This text is more than a caption: Novo() compares it to tell a new list from a stored one.
    // The box is read-only so that the user can't change that state by typing.
    edtRomaneio->SetText(QStringLiteral("Novo"));
    edtRomaneio->SetReadOnly(true);
    ComboRomaneio = new TComboBox(pagina, QStringLiteral("ComboRomaneio"));
    ComboRomaneio->SetStyle(csDropDownList);
    btnCancelaRomaneio = new TSpeedButton(pagina, QStringLiteral("btnCancelaRomaneio"), QStringLiteral("&Cancela"));
    btnGravaRomaneio = new TSpeedButton(pagina, QStringLiteral("btnGravaRomaneio"), QStringLiteral("&Grava"));
    for (QWidget *w : std::initializer_list<QWidget *>{lblNumeroRomaneio, edtRomaneio, ComboRomaneio, btnCancelaRomaneio,
                                                       btnGravaRomaneio})
        topo->addWidget(w);
    direita->addLayout(topo);
    viewRomaneio = new TDBGrid(pagina, QStringLiteral("viewRomaneio"));
    defineGrid(viewRomaneio, true);
    viewRomaneio->SetDataSource(DS_Pedido_RomaneioTMP);
    auto *ordem = new QHBoxLayout;
    btnOrdemUp = new TSpeedButton(pagina, QStringLiteral("btnOrdemUp"), QStringLiteral("^"));
    btnOrdemDown = new TSpeedButton(pagina, QStringLiteral("btnOrdemDown"), QStringLiteral("v"));
    ordem->addWidget(viewRomaneio, 1);
    auto *setas = new QVBoxLayout;
    setas->addWidget(btnOrdemUp);
    setas->addWidget(btnOrdemDown);
    ordem->addLayout(setas);
    direita->addLayout(ordem, 1);
    auto *dados = new QHBoxLayout;
    // Creates a label and an edit bound to one column of Q_RomaneioTMP, so what the user types
    // lands in the header row without any code in between. The row still has to be posted, which
    // btnGravaRomaneioClick does.
    auto edita = [&](const char *nome, const char *campo, const char *rotulo) {
        dados->addWidget(new TLabel(pagina, QStringLiteral("lbl") + QLatin1String(nome), U(rotulo)));
        auto *e = new TDBEdit(pagina, QLatin1String(nome));
        e->SetDataSource(DS_RomaneioTMP);
        e->SetDataField(QLatin1String(campo));
        dados->addWidget(e);
        return e;
    };
    dbeLacre = edita("dbeLacre", "NUMERO_LACRE", "Lacre");
    DBEdit1 = edita("DBEdit1", "PLACA_VEICULO", "Placa Veículo / UF");
    cmbUF = edita("cmbUF", "UF_PLACA", "");
    DBEdit2 = edita("DBEdit2", "SEQUENCIAL_TRANSPORTADORA", "Transportadora");
    DBEdit7 = edita("DBEdit7", "CODIGO_VEICULO", "Veículo");
    DBEdit8 = edita("DBEdit8", "CODIGO_MOTORISTA", "Motorista");
    direita->addLayout(dados);
    l->addLayout(direita, 1);

    btnAdicionar->OnClick = [this](TObject *) { btnAdicionarClick(); };
    btnRemover->OnClick = [this](TObject *) { btnRemoverClick(); };
    btnOrdemUp->OnClick = [this](TObject *) { btnOrdemUpClick(); };
    btnOrdemDown->OnClick = [this](TObject *) { btnOrdemDownClick(); };
    btnCancelaRomaneio->OnClick = [this](TObject *) { btnCancelaRomaneioClick(); };
    btnGravaRomaneio->OnClick = [this](TObject *) { btnGravaRomaneioClick(); };
    ComboRomaneio->OnSelect = [this](TObject *) { ComboRomaneioCloseUp(); };
    // There is no order in the assembly yet, so saving, cancelling, ordering and the header edits
    // start disabled.
    HabilitaEdicaoRomaneio(false);
}

// Takes the chain apart from the screen inwards: grids let go of the sources, the sources let go
// of the queries, and the queries are deleted last. The grids belong to the page and may outlive
// this object, so they must not keep a pointer to a deleted source.
TMontagemRomaneio::~TMontagemRomaneio()
{
    viewPedidosExpedidos->SetDataSource(nullptr);
    viewRomaneio->SetDataSource(nullptr);
    for (TDataSource *ds : {DS_PedidosParaRomanear, DS_RomaneioTMP, DS_Pedido_RomaneioTMP}) {
        ds->SetDataSet(nullptr);
        delete ds;
    }
    for (TQuery *q : {Q_PedidosExpedidos, Q_RomaneioTMP, Q_Pedido_RomaneioTMP, Q_RomaneiosNaoFaturados})
        delete q;
}

// Stays true while a new list is being assembled, even after its number has been drawn: that
// number is kept in Q_RomaneioTMP and shown in the label, not in the edit.
bool TMontagemRomaneio::Novo() const { return edtRomaneio->Text() == QLatin1String("Novo"); }

// Gives the order numbers in the assembly joined by commas, such as "101,205", ready for an SQL IN
// list. A closed or empty table gives an empty string, which the caller must test, since "NOT IN (
// )" is not valid SQL.
QString TMontagemRomaneio::ListaPedidosRomaneio() const
{
    QStringList l;
    if (!Q_Pedido_RomaneioTMP->Active())
        return {};
    // The loop moves the cursor of a table the user sees in a grid, so the position is kept and
    // put back. An empty table has no row to return to, hence the test for pos > 0.
    const int pos = Q_Pedido_RomaneioTMP->RecNo();
    for (Q_Pedido_RomaneioTMP->First(); !Q_Pedido_RomaneioTMP->Eof(); Q_Pedido_RomaneioTMP->Next())
        l << QString::number(Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt());
    if (pos > 0)
        Q_Pedido_RomaneioTMP->SetRecNo(pos);
    return l.join(QLatin1Char(','));
}

// Reloads the orders on offer. Every row comes back with SELECIONA = 0, so ticks not yet acted on
// are lost.
void TMontagemRomaneio::AtualizaPedidosParaRomanear()
{
    Q_PedidosExpedidos->Close();
    // The text is reset each time because the previous refresh may have replaced the marker by an
    // older list of orders; without this, the new filter would have nowhere to go.
    Q_PedidosExpedidos->SQL.SetText(m_sqlPedidos);
    // The orders already in the assembly are not offered again (numbers of our own table).
    const QString lista = ListaPedidosRomaneio();
    if (!lista.isEmpty())
        SubstituiTextoSQL(Q_PedidosExpedidos, QString::fromLatin1(kMarcador),
                          QStringLiteral(" AND P.SEQUENCIAL_PEDIDO NOT IN ( ") + lista + QStringLiteral(" )"));
    Q_PedidosExpedidos->Open();
}

// Reloads the combo of open lists and selects the current one again. Call it after the database or
// the text of edtRomaneio has changed, as it reads both.
void TMontagemRomaneio::AtualizaRomaneiosNaoFaturados()
{
    Q_RomaneiosNaoFaturados->Close();
    // Without a company callback 0 is sent, which the query takes as all companies.
    Q_RomaneiosNaoFaturados->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(m_empresa ? m_empresa() : 0);
    Q_RomaneiosNaoFaturados->Open();
    const qint64 atual = Novo() ? 0 : edtRomaneio->Text().toLongLong();
    // m_romaneiosCombo runs parallel to the combo items: position 0 is "Novo" with the value 0,
    // and position i holds the number of the list shown at i. Both must be filled in the same
    // loop, because ComboRomaneioCloseUp turns the index back into a number through it.
    m_romaneiosCombo = {0};
    QStringList itens{QStringLiteral("Novo")};
    for (Q_RomaneiosNaoFaturados->First(); !Q_RomaneiosNaoFaturados->Eof(); Q_RomaneiosNaoFaturados->Next()) {
        m_romaneiosCombo << Q_RomaneiosNaoFaturados->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
        itens << QStringLiteral("%1 - %2 - %3 - %4")
                     .arg(Q_RomaneiosNaoFaturados->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString(),
                          Q_RomaneiosNaoFaturados->FieldByName(QStringLiteral("DATA_ROMANEIO"))->AsString(),
                          Q_RomaneiosNaoFaturados->FieldByName(QStringLiteral("PEDIDOS"))->AsString(),
                          Q_RomaneiosNaoFaturados->FieldByName(QStringLiteral("OBSERVACOES"))->AsString());
    }
    ComboRomaneio->Items->Assign(itens);
    // For a new list atual is 0, found at position 0. A number missing from the list gives -1,
    // which max turns into 0.
    ComboRomaneio->SetItemIndex(std::max(0, int(m_romaneiosCombo.indexOf(atual))));
}

// Opens the memory tables when they are closed and leaves open ones alone, so a second add keeps
// the rows already assembled. To start empty, close them first, as CarregaRomaneio does.
void TMontagemRomaneio::abreTabelas()
{
    if (!Q_RomaneioTMP->Active())
        Q_RomaneioTMP->CreateDataSet();
    if (!Q_Pedido_RomaneioTMP->Active())
        Q_Pedido_RomaneioTMP->CreateDataSet();
}

// Switches the controls that make sense just with orders in the assembly. The two transfer buttons
// and the combo are not touched, so that orders can still be added to an empty assembly.
void TMontagemRomaneio::HabilitaEdicaoRomaneio(bool habilita)
{
    for (TSpeedButton *b : {btnGravaRomaneio, btnCancelaRomaneio, btnOrdemUp, btnOrdemDown})
        b->SetEnabled(habilita);
    for (TDBEdit *e : {dbeLacre, DBEdit1, cmbUF, DBEdit2, DBEdit7, DBEdit8}) {
        e->SetEnabled(habilita);
        e->SetColor(habilita ? clWindow : clMenu);
    }
}

// Returns the cost object of the order's category, or 0 when the order has no category or the
// category has no cost object. The caller reads 0 as "leave the field null".
qint64 TMontagemRomaneio::objetoCusto(qint64 pedido)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 0231*/ C.CODIGO_OBJETO_CUSTO FROM ERP_VEN.PEDIDO P JOIN ERP_VEN.CATEGORIA_PEDIDO C"
        " ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
        " WHERE P.SEQUENCIAL_PEDIDO = :P AND C.CODIGO_OBJETO_CUSTO IS NOT NULL"));
    q.ParamByName(QStringLiteral("P"))->SetAsLargeInt(pedido);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields[0]->AsLargeInt();
}

// Links an order to a load list or, with an invalid romaneio, takes it off. An empty usuario means
// the current user. Unlinking clears list, user and time but leaves ORDEM_CARREGAMENTO as it was,
// and ordem is ignored then. It has no error handling of its own, so a database exception reaches
// the caller.
void TMontagemRomaneio::gravaPedido(qint64 pedido, const QVariant &romaneio, int ordem, const QString &usuario)
{
    TQuery q;
    if (romaneio.isValid()) {
        q.SQL.SetText(QStringLiteral(
            "UPDATE /*PRG# 0231*/ ERP_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :R, USUARIO_INCLUSAO_ROMANEIO = :U,"
            " DATA_INCLUSAO_ROMANEIO = LOCALTIMESTAMP(0), ORDEM_CARREGAMENTO = :O WHERE SEQUENCIAL_PEDIDO = :P"));
        q.ParamByName(QStringLiteral("R"))->SetAsLargeInt(romaneio.toLongLong());
        q.ParamByName(QStringLiteral("U"))->SetAsString(usuario.isEmpty() ? UsuarioAtual() : usuario);
        q.ParamByName(QStringLiteral("O"))->SetAsInteger(ordem);
    } else {
        q.SQL.SetText(QStringLiteral(
            "UPDATE /*PRG# 0231*/ ERP_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, USUARIO_INCLUSAO_ROMANEIO = NULL,"
            " DATA_INCLUSAO_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = :P"));
    }
    q.ParamByName(QStringLiteral("P"))->SetAsLargeInt(pedido);
    q.ExecSQL();
}

// Numbers the orders 1 to n in table order, closing the gaps left by removals and failed adds: 1,
// 3, 4 becomes 1, 2, 3. It changes the memory table alone; the numbers reach the database when the
// list is saved. The cursor ends on the first row.
void TMontagemRomaneio::renumera()
{
    if (!Q_Pedido_RomaneioTMP->Active() || Q_Pedido_RomaneioTMP->IsEmpty())
        return;
    int n = 0;
    for (Q_Pedido_RomaneioTMP->First(); !Q_Pedido_RomaneioTMP->Eof(); Q_Pedido_RomaneioTMP->Next()) {
        Q_Pedido_RomaneioTMP->Edit();
        Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->SetAsInteger(++n);
        Q_Pedido_RomaneioTMP->Post();
    }
    Q_Pedido_RomaneioTMP->First();
}

// Moves the ticked orders into the assembly. The keys are collected first and the rows copied
// later, since the user may still cancel at a question in between.
void TMontagemRomaneio::btnAdicionarClick()
{
    QList<qint64> marcados;
    QStringList marchant;
    if (Q_PedidosExpedidos->Active())
        for (int r = 0; r < Q_PedidosExpedidos->RecordCount(); ++r) {
            if (viewPedidosExpedidos->ValueAt(r, QStringLiteral("SELECIONA")).toInt() != 1)
                continue;
            const qint64 pedido = viewPedidosExpedidos->ValueAt(r, QStringLiteral("SEQUENCIAL_PEDIDO")).toLongLong();
            marcados << pedido;
            // COMPOSICAO and QTDE_MARCHANT are not grid columns, so the cursor is moved to the
            // ticked order and they are read from the dataset.
            Q_PedidosExpedidos->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
            // Picks orders whose representative has a commission type with composition R, when for
            // the same company and issue date some order without a load list, not cancelled, has
            // that representative itself as client.
            if (Q_PedidosExpedidos->FieldByName(QStringLiteral("COMPOSICAO"))->AsString() == QLatin1String("R")
                && Q_PedidosExpedidos->FieldByName(QStringLiteral("QTDE_MARCHANT"))->AsInteger() > 0)
                marchant << QString::number(pedido);
        }
    if (marcados.isEmpty()) {
        MessageDlg(QStringLiteral("Não foi selecionado nenhum pedido para adicionar o Romaneio."), mtWarning, {mbOK});
        Abort();
    }
    // With 3 orders ticked and 1 of them of this kind, the user is told which number will be left
    // out. Any answer but yes stops here, before the tables are opened or a number is drawn.
    if (!marchant.isEmpty() && (marchant.size() != marcados.size() || marcados.size() > 1)
        && MessageDlg(U("É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant. Ao continuar, os "
                        "pedidos ")
                          + marchant.join(QStringLiteral(", "))
                          + U(" não serão incluidos no romaneio. Deseja Continuar?"),
                      mtConfirmation, {mbYes, mbNo})
               != mrYes)
        Abort();
    abreTabelas();
    // Runs once per new list. On later adds the header row already exists, so the same number and
    // header data are kept even if the table of orders was emptied meanwhile.
    if (Novo() && Q_RomaneioTMP->IsEmpty()) {
        // The load list is created in memory from the first ticked order; its number is drawn now.
        Q_PedidosExpedidos->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), marcados.first());
        // Freight is taken from the order, else from the sales parameters of the order's company,
        // else 0. The same value then fills FRETE as text and CODIGO_MODALIDADE_FRETE as a number.
        QVariant frete = valor(Q_PedidosExpedidos, "CODIGO_MODALIDADE_FRETE");
        if (!frete.isValid()) {
            TQuery p;
            p.SQL.SetText(QStringLiteral("SELECT /*PRG# 0231*/ P.FRETE_PADRAO FROM ERP_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
            p.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
                ->SetAsLargeInt(Q_PedidosExpedidos->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
            p.Open();
            frete = p.IsEmpty() || p.Fields[0]->IsNull() ? QVariant(0) : p.Fields[0]->AsVariant();
        }
        Q_RomaneioTMP->Append();
        Q_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(ProximoSequencial(QStringLiteral("Erp_Ven.SQ_Romaneio")));
        Q_RomaneioTMP->FieldByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetAsVariant(Q_PedidosExpedidos->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsVariant());
        Q_RomaneioTMP->FieldByName(QStringLiteral("DATA"))->SetAsDateTime(DataHoraServidor());
        Q_RomaneioTMP->FieldByName(QStringLiteral("DATA_SAIDA"))
            ->SetAsVariant(Q_PedidosExpedidos->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsVariant());
        Q_RomaneioTMP->FieldByName(QStringLiteral("USUARIO_VISTO"))->SetAsString(UsuarioAtual());
        Q_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))
            ->SetAsVariant(Q_PedidosExpedidos->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->AsVariant());
        Q_RomaneioTMP->FieldByName(QStringLiteral("FRETE"))->SetAsString(frete.toString());
        Q_RomaneioTMP->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->SetAsInteger(frete.toInt());
        // Left null when there is no cost object, so that the INSERT stores NULL and not 0.
        if (const qint64 custo = objetoCusto(marcados.first()))
            Q_RomaneioTMP->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetAsLargeInt(custo);
        Q_RomaneioTMP->Post();
        lblNumeroRomaneio->SetCaption(QStringLiteral("&Romaneio  - ")
                                      + Q_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString());
    }
    const qint64 romaneio = Q_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
    TQuery m;
    m.SQL.SetText(QStringLiteral("SELECT NVL(MAX(P.ORDEM_CARREGAMENTO),0) ORDEM FROM ERP_VEN.PEDIDO P WHERE P.Sequencial_Romaneio = :Sequencial_Romaneio"));
    m.ParamByName(QStringLiteral("Sequencial_Romaneio"))->SetAsLargeInt(romaneio);
    m.Open();
    // MAX without GROUP BY always returns one row, so the field can be read without testing for
    // empty. A list not saved yet has no orders in the database and starts from 0, even with 3
    // rows in memory: two more orders get 1 and 2 for the moment, and renumera makes them 4 and 5
    // because they were appended at the end.
    int ordem = m.Fields[0]->AsInteger();
    for (qint64 pedido : marcados) {
        // Skips the orders named in the question above, and any key that can't be located any
        // more. The cursor must be on the order here, as copiaLinha copies the current row.
        if (!Q_PedidosExpedidos->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido) || marchant.contains(QString::number(pedido)))
            continue;
        ++ordem;
        Q_Pedido_RomaneioTMP->Append();
        copiaLinha(Q_PedidosExpedidos, Q_Pedido_RomaneioTMP);
        // Both fields were just filled by the copy with the source row's values, so the loading
        // order and the cleared tick have to be set after it.
        Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->SetAsInteger(ordem);
        Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("SELECIONA"))->SetAsInteger(0);
        Q_Pedido_RomaneioTMP->Post();
        // A stored list is updated straight away. If the database refuses the order, the row just
        // posted is taken out of memory again and the loop goes on with the next one, so one
        // failure does not stop the others. For a new list nothing is written until it is saved.
        if (!Novo()) {
            try {
                gravaPedido(pedido, romaneio, ordem);
            } catch (const Exception &e) {
                Q_Pedido_RomaneioTMP->Delete();
                MessageDlg(e.Message(), mtWarning, {mbOK});
            }
        }
    }
    // The memory table must be complete before the refreshes: the list of orders on offer is
    // filtered by its rows, and the combo shows order counts that the writes above may have
    // changed.
    renumera();
    AtualizaRomaneiosNaoFaturados();
    AtualizaPedidosParaRomanear();
    HabilitaEdicaoRomaneio(!Q_Pedido_RomaneioTMP->IsEmpty());
}

// Takes the ticked orders off the assembly. For a stored list each one is also unlinked in the
// database at once; for a new list the rows exist in memory alone.
void TMontagemRomaneio::btnRemoverClick()
{
    QList<qint64> marcados;
    if (Q_Pedido_RomaneioTMP->Active())
        for (int r = Q_Pedido_RomaneioTMP->RecordCount() - 1; r >= 0; --r)
            if (viewRomaneio->ValueAt(r, QStringLiteral("SELECIONA")).toInt() == 1)
                marcados << viewRomaneio->ValueAt(r, QStringLiteral("SEQUENCIAL_PEDIDO")).toLongLong();
    if (marcados.isEmpty()) {
        MessageDlg(QStringLiteral("Não foi selecionado um pedido para remover do Romaneio."), mtWarning, {mbOK});
        Abort();
    }
    for (qint64 pedido : marcados) {
        if (!Q_Pedido_RomaneioTMP->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido))
            continue;
        if (!Novo()) {
            try {
                gravaPedido(pedido, QVariant(), 0);
            } catch (const Exception &e) {
                MessageDlg(e.Message(), mtWarning, {mbOK});
            }
        }
        Q_Pedido_RomaneioTMP->Delete();
    }
    renumera();
    AtualizaRomaneiosNaoFaturados();
    AtualizaPedidosParaRomanear();
    // Removing the last order disables saving and the header edits, while the header row itself
    // stays in Q_RomaneioTMP.
    HabilitaEdicaoRomaneio(!Q_Pedido_RomaneioTMP->IsEmpty());
}

// Swaps the current order with its neighbour (in memory): the table order is the loading order.
void TMontagemRomaneio::moveOrdem(int passo)
{
    if (!Q_Pedido_RomaneioTMP->Active() || Q_Pedido_RomaneioTMP->RecordCount() < 2)
        return;
    // Positions count from 1, and a negative passo moves towards the top. On row 3 with passo -1,
    // para is 2: row 2 receives the moved order with loading order 2, and row 3 its neighbour with
    // 3. A move beyond the first or last row is ignored.
    const int de = Q_Pedido_RomaneioTMP->RecNo();
    const int para = de + passo;
    if (para < 1 || para > Q_Pedido_RomaneioTMP->RecordCount())
        return;
    auto linha = [this] {
        QVariantList v;
        for (int i = 0; i < Q_Pedido_RomaneioTMP->FieldCount(); ++i)
            v << Q_Pedido_RomaneioTMP->Fields[i]->AsVariant();
        return v;
    };
    // Writes a saved row over the current one. ORDEM_CARREGAMENTO is set after the copy, as it
    // belongs to the position and not to the order that moves.
    auto escreve = [this](const QVariantList &v, int ordem) {
        Q_Pedido_RomaneioTMP->Edit();
        for (int i = 0; i < Q_Pedido_RomaneioTMP->FieldCount(); ++i)
            Q_Pedido_RomaneioTMP->Fields[i]->SetAsVariant(v.at(i));
        Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->SetAsInteger(ordem);
        Q_Pedido_RomaneioTMP->Post();
    };
    const QVariantList movido = linha();
    Q_Pedido_RomaneioTMP->SetRecNo(para);
    // The neighbour has to be read before the first write, which overwrites it.
    const QVariantList vizinho = linha();
    escreve(movido, para);
    Q_Pedido_RomaneioTMP->SetRecNo(de);
    escreve(vizinho, de);
    // Keeps the cursor on the moved order, so that repeated clicks carry the same one further.
    Q_Pedido_RomaneioTMP->SetRecNo(para);
}

// Drops the assembly from memory and goes back to "Novo". Nothing is written to the database, so
// orders already linked to a stored list stay on it.
void TMontagemRomaneio::btnCancelaRomaneioClick()
{
    if (MessageDlg(U("Deseja cancelar a liberação do Romaneio?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    Q_RomaneioTMP->Close();
    Q_Pedido_RomaneioTMP->Close();
    lblNumeroRomaneio->SetCaption(QStringLiteral("&Romaneio"));
    edtRomaneio->SetText(QStringLiteral("Novo"));
    HabilitaEdicaoRomaneio(false);
    // Runs after the tables are closed: ListaPedidosRomaneio is then empty, no filter is applied,
    // and the orders of an unsaved list are on offer again.
    AtualizaPedidosParaRomanear();
}

// Fills both memory tables from the list named in edtRomaneio, so that text must be set first. The
// tables are closed and created again, which drops any rows they held; for "Novo" they are left
// open and empty.
void TMontagemRomaneio::CarregaRomaneio()
{
    Q_RomaneioTMP->Close();
    Q_Pedido_RomaneioTMP->Close();
    abreTabelas();
    if (Novo())
        return;
    const qint64 romaneio = edtRomaneio->Text().toLongLong();
    TQuery r;
    r.SQL.SetText(QStringLiteral("SELECT R.* FROM ERP_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :R"));
    r.ParamByName(QStringLiteral("R"))->SetAsLargeInt(romaneio);
    r.Open();
    if (!r.IsEmpty()) {
        Q_RomaneioTMP->Append();
        // SELECT R.* may bring more columns than the header table has; the copy takes the ones
        // known by name.
        copiaLinha(&r, Q_RomaneioTMP);
        Q_RomaneioTMP->Post();
    }
    TQuery p;
    p.SQL.SetText(m_sqlPedidos);
    // Reuses the order query with two pieces of its text exchanged: orders of this list that are
    // not cancelled, instead of approved orders without a list, and sorted by loading order. Both
    // search texts must match kSqlPedidosExpedidos character by character, so a change there, even
    // of spacing, has to be repeated here. The conditions on items still apply: an order needs at
    // least one item and all of them expedited. The parameter R exists only after the first
    // exchange.
    SubstituiTextoSQL(&p, QStringLiteral("P.SITUACAO = 'A' AND P.EXPEDIDO = 1 AND P.SEQUENCIAL_ROMANEIO IS NULL"),
                      QStringLiteral("P.SEQUENCIAL_ROMANEIO = :R AND P.SITUACAO IS DISTINCT FROM 'C'"));
    SubstituiTextoSQL(&p, QStringLiteral("ORDER BY X.SEQUENCIAL_PEDIDO DESC"),
                      QStringLiteral("ORDER BY X.ORDEM_CARREGAMENTO, X.SEQUENCIAL_PEDIDO"));
    p.ParamByName(QStringLiteral("R"))->SetAsLargeInt(romaneio);
    p.Open();
    for (; !p.Eof(); p.Next()) {
        Q_Pedido_RomaneioTMP->Append();
        copiaLinha(&p, Q_Pedido_RomaneioTMP);
        Q_Pedido_RomaneioTMP->Post();
    }
    Q_Pedido_RomaneioTMP->First();
}

void TMontagemRomaneio::ComboRomaneioCloseUp()
{
    lblNumeroRomaneio->SetCaption(QStringLiteral("&Romaneio"));
    const int i = ComboRomaneio->ItemIndex();
    // Index 0 is "Novo" and -1 is no selection; both lead to 0 and so to a new list.
    const qint64 romaneio = i > 0 && i < m_romaneiosCombo.size() ? m_romaneiosCombo.at(i) : 0;
    edtRomaneio->SetText(romaneio ? QString::number(romaneio) : QStringLiteral("Novo"));
    // The order matters: the load reads the text set above, the refresh excludes the orders just
    // loaded, and the last call enables editing if there are any.
    CarregaRomaneio();
    AtualizaPedidosParaRomanear();
    HabilitaEdicaoRomaneio(!Q_Pedido_RomaneioTMP->IsEmpty());
}

// Tells whether the orders of the list share one freight mode, and shows the message itself when
// they do not. It reads ERP_VEN.PEDIDO and not the memory table, so it has to run after the orders
// have been linked. Without parameters, or with the option at 0, it accepts the list.
bool TMontagemRomaneio::validaTipoFrete(qint64 romaneio)
{
    if (!m_parametros || !m_parametros->Active() || m_parametros->IsEmpty()
        || m_parametros->FieldByName(QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO"))->AsInteger() == 0)
        return true;
    TQuery q;
    // COUNT(DISTINCT) ignores nulls, so a missing freight mode is added as one more kind. Modes 1,
    // 1 and null give 1 + 1 = 2 and are refused; 1 and 1 give 1, and all null give 0 + 1 = 1, both
    // accepted. With no orders on the list MAX is null, the sum is null, and the list passes.
    q.SQL.SetText(QStringLiteral("SELECT COUNT(DISTINCT CODIGO_MODALIDADE_FRETE) + MAX(CASE WHEN CODIGO_MODALIDADE_FRETE IS NULL"
                                 " THEN 1 ELSE 0 END) REGISTROS FROM ERP_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R"));
    q.ParamByName(QStringLiteral("R"))->SetAsLargeInt(romaneio);
    q.Open();
    if (q.IsEmpty() || q.Fields[0]->IsNull() || q.Fields[0]->AsInteger() <= 1)
        return true;
    MessageDlg(U("Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete diferentes. Verifique!"),
               mtWarning, {mbOK});
    return false;
}

void TMontagemRomaneio::btnGravaRomaneioClick()
{
    if (!Q_Pedido_RomaneioTMP->Active() || Q_Pedido_RomaneioTMP->IsEmpty()) {
        MessageDlg(U("Não há pedidos selecionados."), mtWarning, {mbOK});
        Abort();
    }
    if (MessageDlg(U("Deseja liberar o Romaneio para o Faturamento?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // What the user typed in the header edits may still be pending in the row; it is posted so
    // that the values bound below include it.
    if (Q_RomaneioTMP->State() == dsEdit || Q_RomaneioTMP->State() == dsInsert)
        Q_RomaneioTMP->Post();
    HabilitaEdicaoRomaneio(false);
    try {
        TQuery q;
        // Commit is the last step of this block. A check that calls Abort, or a statement that
        // fails, leaves it by exception before that point.
        TTransactionScope t(q.Database());
        const qint64 romaneio = Q_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
        const qint64 empresaRomaneio = Q_RomaneioTMP->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
        // Binds a header column to a parameter, with empty texts and nulls both sent as NULL. The
        // statements name their parameters after the columns, so the callers pass the same name
        // twice.
        auto liga = [&](TQuery &x, const char *parametro, const char *campo) {
            const QVariant v = valor(Q_RomaneioTMP, campo);
            TParam *p = x.ParamByName(QString::fromLatin1(parametro));
            p->SetAsVariant(v.isValid() ? v : QVariant());
        };
        if (Novo()) {
            // The list row is created before any order is pointed at it. Seal, vehicle, driver and
            // notes are missing here because the UPDATE at the end writes them for new and stored
            // lists alike.
            q.SQL.SetText(QStringLiteral(
                "INSERT /*PRG# 0231*/ INTO ERP_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA,"
                " SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, CODIGO_OBJETO_CUSTO, CODIGO_MODALIDADE_FRETE, FRETE)"
                " VALUES (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, :DATA, :DATA_SAIDA, :SEQUENCIAL_REGIAO_VENDA, :USUARIO_VISTO,"
                " :CODIGO_OBJETO_CUSTO, :CODIGO_MODALIDADE_FRETE, :FRETE)"));
            for (const char *c : {"SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "DATA", "DATA_SAIDA", "SEQUENCIAL_REGIAO_VENDA",
                                  "CODIGO_OBJETO_CUSTO", "CODIGO_MODALIDADE_FRETE", "FRETE"})
                liga(q, c, c);
            q.ParamByName(QStringLiteral("USUARIO_VISTO"))->SetAsString(UsuarioAtual());
            q.ExecSQL();
            lblNumeroRomaneio->SetCaption(QStringLiteral("&Romaneio  - ") + QString::number(romaneio));
        }
        // Every order passes the overdue-client check; one refused is left out of the load list
        // (taken off it again when an earlier add had written it).
        for (Q_Pedido_RomaneioTMP->First(); !Q_Pedido_RomaneioTMP->Eof(); Q_Pedido_RomaneioTMP->Next()) {
            const qint64 seq = Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt();
            const pedido::TInclusaoCliente inclusao = pedido::ValidaClienteInadimplente(
                Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt(),
                Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt());
            if (!inclusao.permitido) {
                gravaPedido(seq, QVariant(), 0);
                continue;
            }
            // First the link with the loading order, then the user and time returned by the client
            // check, which replace the ones gravaPedido stores.
            gravaPedido(seq, romaneio, Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->AsInteger());
            registraInclusao(seq, inclusao.usuario, inclusao.data);
        }
        // Checked after the loop because the query sees the orders linked there; those refused
        // above no longer count. The message has already been shown, so the block just aborts.
        if (!validaTipoFrete(romaneio))
            Abort();
        // The clients' registry status for shipping.
        {
            QPointer<TF_ExpedicaoNovoConsultaClienteSefaz> consulta = CreateForm<TF_ExpedicaoNovoConsultaClienteSefaz>(Application);
            // Frees the form however the block is left, Abort included. It refers to the QPointer,
            // which turns null if the form is destroyed earlier, so it is not freed twice.
            struct Libera {
                QPointer<TF_ExpedicaoNovoConsultaClienteSefaz> &f;
                ~Libera() { if (f) f->Free(); }
            } libera{consulta};
            consulta->gerenciaConsultaClienteSefaz(double(romaneio));
            // The fields read from here on are results of the call above. A blocked client ends
            // the release with no way to confirm past it.
            if (consulta->bloqueado) {
                MessageDlg(U("OPERAÇÃO NÃO PERMITIDA! O Romaneio (%1) possui Cliente(s) Bloqueado(s). \r").arg(romaneio)
                               + consulta->sMsg,
                           mtError, {mbOK});
                Abort();
            }
            // Orders that could not be looked up may go on, but it takes a yes from the user and
            // then a true from validarPedidosSemConsulta, which is not called when the answer is
            // no.
            if (consulta->qtdeNaoConsultado > 0) {
                if (MessageDlg(U("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio "
                                 "para Expedição?"),
                               mtConfirmation, {mbYes, mbNo}) != mrYes
                    || !consulta->validarPedidosSemConsulta())
                    Abort();
            }
        }
        TQuery o;
        o.SQL.SetText(QStringLiteral("SELECT /*PRG# 0231*/ UTILIZA_ORDEM_ENTREGA FROM ERP_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"));
        // The parameters are those of the page's company; when it gives 0 (all companies), the
        // company of the list is used.
        o.ParamByName(QStringLiteral("E"))->SetAsLargeInt(m_empresa && m_empresa() ? m_empresa() : empresaRomaneio);
        o.Open();
        if (o.IsEmpty()) {
            MessageDlg(U("É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de vendas. "), mtWarning,
                       {mbOK});
            Abort();
        }
        if (o.Fields[0]->AsInteger() == 1) {
            // The delivery order is the reverse of the loading order.
            TQuery inv;
            // Renumbers in the database, from the values the loop above has written, so it must
            // come after it. ROW_NUMBER counts from the highest loading order down: 1, 2, 3 become
            // 3, 2, 1. Gaps left by refused orders vanish too, as 1, 3, 4 become 3, 2, 1.
            inv.SQL.SetText(QStringLiteral(
                "UPDATE /*PRG# 0231*/ ERP_VEN.PEDIDO P SET ORDEM_CARREGAMENTO = X.N FROM (SELECT SEQUENCIAL_PEDIDO,"
                " ROW_NUMBER() OVER (ORDER BY ORDEM_CARREGAMENTO DESC, SEQUENCIAL_PEDIDO DESC) N FROM ERP_VEN.PEDIDO"
                " WHERE SEQUENCIAL_ROMANEIO = :p_sequencial_romaneio) X WHERE P.SEQUENCIAL_PEDIDO = X.SEQUENCIAL_PEDIDO"));
            inv.ParamByName(QStringLiteral("p_sequencial_romaneio"))->SetAsLargeInt(romaneio);
            inv.ExecSQL();
        }
        TQuery a;
        // Marks the list as expedited and stores the header as it stands in memory. As every
        // column is assigned, a cleared edit overwrites the stored value with NULL. The plate is
        // stored in upper case.
        a.SQL.SetText(QStringLiteral(
            "UPDATE /*PRG# 4405*/ ERP_VEN.ROMANEIO SET EXPEDIDO = 1, OBSERVACOES = :OBSERVACOES, DATA = :DATA,"
            " DATA_SAIDA = :DATA_SAIDA, CODIGO_MODALIDADE_FRETE = :CODIGO_MODALIDADE_FRETE, NUMERO_LACRE = :NUMERO_LACRE,"
            " HORARIO_LACRE = :HORARIO_LACRE, SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA,"
            " CODIGO_VEICULO = :CODIGO_VEICULO, CODIGO_MOTORISTA = :CODIGO_MOTORISTA, CODIGO_ENTREGADOR = :CODIGO_ENTREGADOR,"
            " CODIGO_ENTREGADOR2 = :CODIGO_ENTREGADOR2, PLACA_VEICULO = UPPER(:PLACA_VEICULO), UF_PLACA = :UF_PLACA"
            " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
        for (const char *c : {"OBSERVACOES", "DATA", "DATA_SAIDA", "CODIGO_MODALIDADE_FRETE", "NUMERO_LACRE", "HORARIO_LACRE",
                              "SEQUENCIAL_TRANSPORTADORA", "CODIGO_VEICULO", "CODIGO_MOTORISTA", "CODIGO_ENTREGADOR",
                              "CODIGO_ENTREGADOR2", "PLACA_VEICULO", "UF_PLACA", "SEQUENCIAL_ROMANEIO"})
            liga(a, c, c);
        a.ExecSQL();
        t.Commit();
    } catch (...) {
        // The memory tables and the "Novo" text are untouched at this point, so with the controls
        // enabled again the user can correct the data and save once more. The exception goes on to
        // the caller.
        HabilitaEdicaoRomaneio(true);
        throw;
    }
    AtualizaPedidosParaRomanear();
    Q_RomaneioTMP->Close();
    Q_Pedido_RomaneioTMP->Close();
    lblNumeroRomaneio->SetCaption(QStringLiteral("&Romaneio"));
    // Set before the combo is refreshed: AtualizaRomaneiosNaoFaturados reads this text to choose
    // the selected item, and should land on "Novo" again.
    edtRomaneio->SetText(QStringLiteral("Novo"));
    AtualizaRomaneiosNaoFaturados();
    HabilitaEdicaoRomaneio(false);
}

}  // namespace faturamento
