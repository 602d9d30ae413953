#include "U_eDocContingenciaEPEC.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Exportacao.h"
#include "U_eDoc.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QTextEdit>
#include <QVBoxLayout>

QPointer<TF_eDocContingenciaEPEC> F_eDocContingenciaEPEC;

namespace {

const char *const kNotas = R"SQL(
SELECT CASE WHEN N.SITUACAO IN ('P', 'D', 'R') THEN 1 ELSE 0 END AS SEL,
       NVL(M.CODIGO, '55') AS MODELO, N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO,
       ERP_NFE.DESCRICAO_SITUACAO(N.SITUACAO) AS SITUACAO_NOTA, ERP_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO) AS MODO,
       N.CATEGORIA, N.ID_ENTIDADE_DEST, E.CODIGO_ENTIDADE AS CODIGO_ENTIDADE_DEST, N.NOME_DEST, N.DATA_EMISSAO,
       N.DATA_SAIDA_ENTRADA, N.VALOR_TOTAL, N.USUARIO_CRIACAO || ' ' || TO_CHAR(N.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS') AS CRIACAO,
       N.ID_NOTA_FISCAL, N.CHAVE_ACESSO, N.SITUACAO, N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, N.FORMA_EMISSAO, N.PESO_BRUTO,
       N.NOME_DEST AS RAZAO,
       COUNT(CASE WHEN N.SITUACAO IN ('R', 'P') THEN 1 END) OVER () AS QTD_ERROS,
       COUNT(CASE WHEN N.SITUACAO = 'A' THEN 1 END) OVER () AS QTD_AUTORIZADOS,
       COUNT(*) OVER () AS QTD_TOTAL
  FROM ERP_NFE.NOTA_FISCAL N
  LEFT JOIN ERP_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD
  LEFT JOIN ERP_VEN.ENTIDADE E ON E.ID_ENTIDADE = N.ID_ENTIDADE_DEST
 WHERE N.FORMA_EMISSAO = 4
   AND (N.SITUACAO IN ('P', 'R') OR N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 2))
 ORDER BY N.NUMERO_DOCUMENTO)SQL";

// The items of the source document of an invoice, by its origin: the id column, the table and
// the column that links them to the invoice's source document.
struct ItensOrigem {
    const char *origens;
    const char *sql;
    const char *tabela;
};
const ItensOrigem kItens[] = {
    {"F", "SELECT ID_ITEM_SAIDA_PRODUTO FROM ERP_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
     "erp_ven.item_saida_produto"},
    {"A", "SELECT SEQUENCIAL_ITEM_NOTA_SERVICO FROM ERP_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
     "erp_mat.item_nota_servico"},
    {"ES", "SELECT SEQUENCIAL_ITEM_ENTRADA FROM ERP_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
     "erp_mat.item_entrada"},
    {"FEA,FE", "SELECT ID_ITEM_ESPECIE_NOTA FROM ERP_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
     "erp_pec.item_especie_nota"},
    {"FEM,FE", "SELECT ID_ITEM_DESCRICAO_NOTA FROM ERP_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
     "erp_pec.item_descricao_nota"},
    {"DS",
     "SELECT I.ID_DEVOLUCAO_CLIENTE_ITEM FROM ERP_VEN.DEVOLUCAO_CLIENTE_ITEM I\n"
     "  JOIN ERP_VEN.DEVOLUCAO_CLIENTE_NOTA DN ON DN.ID_DEVOLUCAO_CLIENTE_NOTA = I.ID_DEVOLUCAO_CLIENTE_NOTA\n"
     "  JOIN ERP_VEN.DEVOLUCAO_CLIENTE D ON D.ID_DEVOLUCAO_CLIENTE = DN.ID_DEVOLUCAO_CLIENTE\n"
     " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
     "erp_ven.devolucao_cliente_item"},
    {"DE",
     "SELECT I.ID_ITEM_NOTA_DEVOLUCAO FROM ERP_PEC.ITEM_NOTA_DEVOLUCAO I\n"
     "  JOIN ERP_MAT.ENTRADA_NOTA_DEVOLUCAO EN ON EN.ID_ENTRADA_NOTA_DEVOLUCAO = I.ID_ENTRADA_NOTA_DEVOLUCAO\n"
     "  JOIN ERP_MAT.NOTA_DEVOLUCAO ND ON ND.ID_NOTA_DEVOLUCAO = EN.ID_NOTA_DEVOLUCAO\n"
     " WHERE ND.SEQUENCIAL_NOTA_SAIDA = :NOTA",
     "erp_pec.item_nota_devolucao"},
};

void executa(const QString &sql, const std::function<void(TQuery &)> &parametros)
{
    TQuery q;
    q.SQL.SetText(sql);
    parametros(q);
    q.ExecSQL();
}

TSpeedButton *botao(QWidget *pai, QLayout *l, const char *nome, const QString &texto, const QString &dica = {})
{
    auto *b = new TSpeedButton(pai, QString::fromLatin1(nome), texto);
    if (!dica.isEmpty())
        b->SetHint(dica);
    if (l)
        l->addWidget(b);
    return b;
}

}  // namespace

TF_eDocContingenciaEPEC::TF_eDocContingenciaEPEC(QObject *AOwner) : TF_DetailGrid5(AOwner)
{
    SetName(QStringLiteral("F_eDocContingenciaEPEC"));
    SetCaption(QStringLiteral("Documentos em Contingência EPEC não Autorizados"));
    B_Grava->SetCaption(QStringLiteral("&Transmitir"));
    B_Grava->SetHint(QStringLiteral("Transmitir NFe"));
    B_Novo->SetVisible(false);
    b_Resolver = botao(ToolBar1, nullptr, "b_Resolver", QStringLiteral("&Resolver"), QStringLiteral("Resolver NFe"));
    b_localiza = botao(ToolBar1, nullptr, "b_localiza", QStringLiteral("&Localiza"), QStringLiteral("Localizar NFe"));
    B_Grava2 = botao(ToolBar1, nullptr, "B_Grava2", QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"));
    B_Sair->SetHint(QStringLiteral("Fechar a janela"));

    Q_Nota = new TQuery(QStringLiteral("Q_Nota"));
    Q_Nota->SQL.SetText(QString::fromUtf8(kNotas));
    // The ticks live in memory only: the update object writes nothing.
    UPD_Nota = new TUpdateSQL;
    Q_Nota->SetCachedUpdates(true);
    Q_Nota->SetUpdateObject(UPD_Nota);
    Q_Nota->AfterOpen = [this](TDataSet *) { Q_NotaAfterOpen(); };
    Q_Nota->AfterScroll = [this](TDataSet *) { Q_NotaAfterScroll(); };
    DS_Nota = new TDataSource(Q_Nota);

    auto *contadores = new QWidget(this);
    auto *lc = new QHBoxLayout(contadores);
    lc->setContentsMargins(2, 2, 2, 2);
    lblTransmQTD = new TLabel(contadores, QStringLiteral("lblTransmQTD"));
    lblAutorizadosQTD = new TLabel(contadores, QStringLiteral("lblAutorizadosQTD"));
    lblErrosQTD = new TLabel(contadores, QStringLiteral("lblErrosQTD"));
    lc->addWidget(new TLabel(contadores, QStringLiteral("Label1"), QStringLiteral("Documentos Enviados:")));
    lc->addWidget(lblTransmQTD);
    lc->addWidget(new TLabel(contadores, QStringLiteral("Label2"), QStringLiteral("Autorizados:")));
    lc->addWidget(lblAutorizadosQTD);
    lc->addWidget(new TLabel(contadores, QStringLiteral("Label3"), QStringLiteral("Com Erro:")));
    lc->addWidget(lblErrosQTD);
    lc->addStretch(1);
    ClientLayout()->addWidget(contadores);

    auto *meio = new QWidget(this);
    auto *lm = new QHBoxLayout(meio);
    lm->setContentsMargins(0, 0, 0, 0);
    cxGridNFeTB = new TDBGrid(meio, QStringLiteral("cxGridNFeTB"));
    cxGridNFeTB->SetDataSource(DS_Nota);
    TColumn *sel = cxGridNFeTB->AddColumn(QStringLiteral("SEL"), QString());
    sel->CheckBox = true;
    sel->ValueChecked = QStringLiteral("1");
    sel->ValueUnchecked = QStringLiteral("0");
    for (auto [c, t] : std::initializer_list<std::pair<const char *, const char *>>{
             {"MODELO", "Mod."}, {"ESPECIE", "Esp."}, {"SERIE", "Serie "}, {"NUMERO_DOCUMENTO", "Documento"},
             {"ID_NOTA_FISCAL", "Chave"}, {"MODO", "Modo "}, {"SITUACAO_NOTA", "Situação"},
             {"CODIGO_ENTIDADE_DEST", "Destinatário"}, {"NOME_DEST", "Razão Social"}, {"DATA_EMISSAO", "Emissão"},
             {"DATA_SAIDA_ENTRADA", "Saída/Entrada"}, {"VALOR_TOTAL", "Valor Total"}, {"CATEGORIA", "Categoria "},
             {"CRIACAO", "Usuário Criação"}, {"CHAVE_ACESSO", "Chave de Acesso"}})
        cxGridNFeTB->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
    lm->addWidget(cxGridNFeTB, 1);
    auto *lateral = new QVBoxLayout;
    b_SelecionarTodos = botao(meio, lateral, "b_SelecionarTodos", QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = botao(meio, lateral, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = botao(meio, lateral, "b_InverterSelecao", QStringLiteral("Inverter Seleção"));
    btnExportaRomaneioExcel = botao(meio, lateral, "btnExportaRomaneioExcel", QStringLiteral("Exportar para Excel"));
    btnExportaRomaneioExcel->SetVisible(false);
    lateral->addStretch(1);
    lm->addLayout(lateral);
    ClientLayout()->addWidget(meio, 1);

    auto *progresso = new QGroupBox(QStringLiteral("Progresso"), this);
    progresso->setObjectName(QStringLiteral("GroupProgresso"));
    auto *lp = new QVBoxLayout(progresso);
    RichProgresso = new QTextEdit(progresso);
    RichProgresso->setObjectName(QStringLiteral("RichProgresso"));
    RichProgresso->setReadOnly(true);
    lp->addWidget(RichProgresso);
    progresso->setMaximumHeight(160);
    ClientLayout()->addWidget(progresso);

    b_Resolver->OnClick = Handler(this, &TF_eDocContingenciaEPEC::b_ResolverClick);
    b_localiza->OnClick = Handler(this, &TF_eDocContingenciaEPEC::b_localizaClick);
    B_Grava2->OnClick = Handler(this, &TF_eDocContingenciaEPEC::B_GravaClick);
    b_SelecionarTodos->OnClick = Handler(this, &TF_eDocContingenciaEPEC::b_SelecionarTodosClick);
    b_DesmarcarTodos->OnClick = Handler(this, &TF_eDocContingenciaEPEC::b_DesmarcarTodosClick);
    b_InverterSelecao->OnClick = Handler(this, &TF_eDocContingenciaEPEC::b_InverterSelecaoClick);
    btnExportaRomaneioExcel->OnClick = Handler(this, &TF_eDocContingenciaEPEC::btnExportaRomaneioExcelClick);
    resize(1100, 600);
}

TF_eDocContingenciaEPEC::~TF_eDocContingenciaEPEC()
{
    delete DS_Nota;
    delete Q_Nota;
    delete UPD_Nota;
}

void TF_eDocContingenciaEPEC::FormCreate(TObject *Sender)
{
    TF_DetailGrid5::FormCreate(Sender);
    vEnviandoSefaz = false;
    qtdEnvio = 0;
    LimpaClausulaIn(2);
}

void TF_eDocContingenciaEPEC::FormShow(TObject *Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    Q_Nota->Close();
    Q_Nota->Open();
}

QString TF_eDocContingenciaEPEC::textoLog() const { return RichProgresso->toPlainText(); }

void TF_eDocContingenciaEPEC::atualizaContadores()
{
    const int total = Q_Nota->Active() && !Q_Nota->IsEmpty() ? Q_Nota->FieldByName(QStringLiteral("QTD_TOTAL"))->AsInteger() : 0;
    lblTransmQTD->SetCaption(QStringLiteral("%1 / %2").arg(qtdEnvio).arg(total));
}

void TF_eDocContingenciaEPEC::Q_NotaAfterOpen()
{
    atualizaContadores();
    const bool linhas = !Q_Nota->IsEmpty();
    lblAutorizadosQTD->SetCaption(linhas ? Q_Nota->FieldByName(QStringLiteral("QTD_AUTORIZADOS"))->AsString() : QStringLiteral("0"));
    lblErrosQTD->SetCaption(linhas ? Q_Nota->FieldByName(QStringLiteral("QTD_ERROS"))->AsString() : QStringLiteral("0"));
}

void TF_eDocContingenciaEPEC::Q_NotaAfterScroll()
{
    if (!vEnviandoSefaz)
        return;
    const int total = Q_Nota->IsEmpty() ? 0 : Q_Nota->FieldByName(QStringLiteral("QTD_TOTAL"))->AsInteger();
    qtdEnvio = qMin(qtdEnvio + 1, total);
    atualizaContadores();
}

void TF_eDocContingenciaEPEC::b_localizaClick(TObject *)
{
    Q_Nota->Close();
    Q_Nota->Open();
}

void TF_eDocContingenciaEPEC::B_SairClick(TObject *Sender)
{
    TF_DetailGrid5::B_SairClick(Sender);
    Close();
}

void TF_eDocContingenciaEPEC::btnExportaRomaneioExcelClick(TObject *)
{
    if (Q_Nota->Active() && !Q_Nota->IsEmpty())
        ExportaGridExcel(cxGridNFeTB);
}

void TF_eDocContingenciaEPEC::b_SelecionarTodosClick(TObject *) { marcarNotasEPEC(1); }
void TF_eDocContingenciaEPEC::b_DesmarcarTodosClick(TObject *) { marcarNotasEPEC(0); }
void TF_eDocContingenciaEPEC::b_InverterSelecaoClick(TObject *) { marcarNotasEPEC(2); }

void TF_eDocContingenciaEPEC::marcarNotasEPEC(int valor)
{
    if (!Q_Nota->Active()) {
        Q_Nota->Close();
        Q_Nota->Open();
    }
    Q_Nota->First();
    // The ids in the grid's order, before any tick changes it.
    QList<QVariant> ids;
    for (int row = 0; row < Q_Nota->RecordCount(); ++row)
        ids << cxGridNFeTB->ValueAt(row, QStringLiteral("ID_NOTA_FISCAL"));
    for (const QVariant &id : ids) {
        if (!Q_Nota->Locate(QStringLiteral("ID_NOTA_FISCAL"), id))
            continue;
        TField *sel = Q_Nota->FieldByName(QStringLiteral("SEL"));
        const int novo = valor == 2 ? (sel->AsInteger() == 1 ? 0 : 1) : valor;
        Q_Nota->Edit();
        sel->SetAsInteger(novo);
        Q_Nota->Post();
    }
    Q_Nota->First();
}

void TF_eDocContingenciaEPEC::habilitarControlesEPEC(bool habilitar)
{
    for (TSpeedButton *b : {B_Grava, B_Grava2, b_Resolver, b_localiza, B_Sair, b_SelecionarTodos, b_DesmarcarTodos,
                            b_InverterSelecao})
        b->SetEnabled(habilitar);
    cxGridNFeTB->SetReadOnly(!habilitar);
}

void TF_eDocContingenciaEPEC::exibirLogEPEC(const QString &texto, const QColor &cor)
{
    QTextCharFormat formato;
    formato.setForeground(cor);
    formato.setFontWeight(cor == QColor(Qt::black) ? QFont::Normal : QFont::Bold);
    QTextCursor cursor(RichProgresso->document());
    cursor.movePosition(QTextCursor::End);
    if (!RichProgresso->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(texto, formato);
    RichProgresso->setTextCursor(cursor);
}

void TF_eDocContingenciaEPEC::copiarLogConsole()
{
    RichProgresso->clear();
    if (F_eDoc)
        RichProgresso->setHtml(F_eDoc->RichProgresso->toHtml());
    RichProgresso->setFocus();
}

void TF_eDocContingenciaEPEC::B_GravaClick(TObject *) { transmitirNotasEPEC(false); }
void TF_eDocContingenciaEPEC::b_ResolverClick(TObject *) { transmitirNotasEPEC(true); }

void TF_eDocContingenciaEPEC::transmitirNotasEPEC(bool regenerar)
{
    // Regenerating rewrites the invoices' data in the database: only a user who may change
    // records on this screen does it.
    if (regenerar) {
        LeDireitos();
        if (NO_Update) {
            MessageDlg(QStringLiteral("OPERAÇÃO NÃO PERMITIDA!\rUsuário sem permissão para alterar registros nesta tela."),
                       mtWarning, {mbOK});
            Abort();
        }
    }
    habilitarControlesEPEC(false);
    vEnviandoSefaz = true;
    struct Fim {
        TF_eDocContingenciaEPEC *d;
        ~Fim()
        {
            d->habilitarControlesEPEC(true);
            d->vEnviandoSefaz = false;
            d->RichProgresso->setFocus();
        }
    } fim{this};
    if (!Q_Nota->Active()) {
        Q_Nota->Close();
        Q_Nota->Open();
    }
    Q_Nota->First();
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    for (; !Q_Nota->Eof(); Q_Nota->Next()) {
        if (Q_Nota->FieldByName(QStringLiteral("SEL"))->AsInteger() != 1)
            continue;
        const qint64 id = Q_Nota->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt();
        if (regenerar)
            gerarNFeNovamente(id);
        InsereClausulaIn(1, id);
        InsereClausulaIn(2, id);
    }
    qtdEnvio = 0;
    RichProgresso->clear();
    exibirLogEPEC(QStringLiteral("Aguarde o processamento em vermelho"), Qt::red);
    // Only the ticked invoices are resolved: the console's selection (key list 1) is the list.
    F_eDoc->Q_NFeSelecionada->Close();
    F_eDoc->Q_NFeSelecionada->Open();
    Q_Nota->First();
    F_eDoc->resolverNFeFacade(F_eDoc->Q_NFeSelecionada);
    const int total = Q_Nota->IsEmpty() ? 0 : Q_Nota->FieldByName(QStringLiteral("QTD_TOTAL"))->AsInteger();
    qtdEnvio = qMin(F_eDoc->Q_NFeSelecionada->RecordCount(), total);
    atualizaContadores();
    copiarLogConsole();
    exibirLogEPEC(QStringLiteral("Processo Concluído"), Qt::black);
}

void TF_eDocContingenciaEPEC::gerarNFeNovamente(qint64 id)
{
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    TTransactionScope transacao(db);
    executa(QStringLiteral("SELECT ERP.PKG_RPL__ENABLE_REPLICATION_MODE()"), [](TQuery &) {});
    // The session leaves replication mode whatever happens.
    struct Desliga {
        ~Desliga()
        {
            try {
                executa(QStringLiteral("SELECT ERP.PKG_RPL__DISABLE_REPLICATION_MODE()"), [](TQuery &) {});
            } catch (const Exception &) {
            }
        }
    } desliga;
    TQuery nota;
    nota.SQL.SetText(QStringLiteral("SELECT SEQUENCIAL_NOTA, ORIGEM FROM ERP_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"));
    nota.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
    nota.Open();
    const QVariant sequencial = nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->Value();
    const QString origem = nota.FieldByName(QStringLiteral("ORIGEM"))->AsString().trimmed();
    executa(QStringLiteral("SELECT ERP_NFE.PKG_NOTA_FISCAL__GERAR_NFE(:SEQUENCIAL, :ORIGEM, 1)"), [&](TQuery &q) {
        q.ParamByName(QStringLiteral("SEQUENCIAL"))->SetAsLargeInt(sequencial.toLongLong());
        q.ParamByName(QStringLiteral("ORIGEM"))->SetAsString(origem);
    });
    for (const ItensOrigem &itens : kItens) {
        if (!QString::fromLatin1(itens.origens).split(QLatin1Char(',')).contains(origem))
            continue;
        TQuery existe;
        existe.SQL.SetText(QStringLiteral("SELECT TO_REGCLASS(:TABELA) IS NOT NULL"));
        existe.ParamByName(QStringLiteral("TABELA"))->SetAsString(QString::fromLatin1(itens.tabela));
        existe.Open();
        if (!existe.Fields[0]->AsBoolean())
            continue;  // no document of that kind here
        TQuery q;
        q.SQL.SetText(QString::fromLatin1(itens.sql));
        q.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(sequencial.toLongLong());
        q.Open();
        for (; !q.Eof(); q.Next())
            executa(QStringLiteral("SELECT ERP_NFE.PKG_ITEM_NOTA__GERAR_ITEM_NFE(:ITEM, :ORIGEM, 1)"), [&](TQuery &g) {
                g.ParamByName(QStringLiteral("ITEM"))->SetAsLargeInt(q.Fields[0]->AsLargeInt());
                g.ParamByName(QStringLiteral("ORIGEM"))->SetAsString(origem);
            });
    }
    transacao.Commit();
}
