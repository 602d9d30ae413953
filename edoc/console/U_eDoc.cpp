#include "U_eDoc.h"
#include "U_eDocDocumentos.h"
#include "U_CSRT.h"
#include "U_eDocImpressaoLayout.h"
#include "U_eDocComprovantes.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Exportacao.h"
#include "U_ERP_Sessao.h"
#include "U_CTeTransmissao.h"
#include "U_Inutilizacao.h"
#include "U_eDocCancelamento.h"
#include "U_eDocEtapasLote.h"
#include "U_NFe.h"
#include "U_NFSe.h"
#include "U_eDocServico.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTextEdit>
#include <QVBoxLayout>

QPointer<TF_eDoc> F_eDoc;

namespace {
edoc::AbreCertificados g_certificados = nullptr;
}
void edoc::DefineCertificados(AbreCertificados abre) { g_certificados = abre; }

namespace {

const QString kSemDocumentos = QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado");

// The invoices the NF-e tabs list; the tabs differ in their WHERE.
const char *const kColunasNFe = R"SQL(
SELECT CASE WHEN N.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END AS SEL,
       N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.SERIE, N.ESPECIE, N.SITUACAO,
       ERP_NFE.DESCRICAO_SITUACAO(N.SITUACAO) AS SITUACAO_NOTA, N.FORMA_EMISSAO,
       ERP_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO) AS MODO, N.CHAVE_ACESSO, N.NUMERO_PROTOCOLO,
       N.USUARIO_TRANSMISSAO, N.NUMERO_PROTOCOLO_CANCELAMENTO, N.USUARIO_CANCELAMENTO, N.TIPO_DOCUMENTO,
       CASE WHEN N.TIPO_DOCUMENTO = 1 THEN 'Saída' ELSE 'Entrada' END AS TIPO,
       N.ID_ENTIDADE_DEST AS CODIGO_ENTIDADE_DEST, N.NOME_DEST, N.DATA_EMISSAO, N.CODIGO_EMPRESA, N.ORIGEM,
       N.SEQUENCIAL_NOTA, NVL(N.DATA_SAIDA_ENTRADA, S.DATA_SAIDA) AS DATA_SAIDA_ENTRADA,
       NVL(N.VALOR_TOTAL, S.VALOR_TOTAL) AS VALOR_TOTAL, NVL(N.PESO_BRUTO, S.PESO_BRUTO) AS PESO_BRUTO,
       S.SEQUENCIAL_PEDIDO, S.SEQUENCIAL_ROMANEIO,
       T.RAZAO_SOCIAL AS TRANSPORTADORA,
       CASE WHEN NVL(N.REENTREGA, 0) = 1 THEN 'Sim' ELSE 'Não' END AS REENTREGA
  FROM ERP_NFE.NOTA_FISCAL N
  LEFT JOIN ERP_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
  LEFT JOIN ERP_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = S.SEQUENCIAL_TRANSPORTADORA
)SQL";

// The selection the operations read: the invoices of key list 1 with what each road needs. The
// cancellation dialog keeps its per-document choices in the four zero columns (never written).
const char *const kNFeSelecionada = R"SQL(
SELECT N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.SERIE, N.ESPECIE, N.SITUACAO, N.FORMA_EMISSAO, N.CHAVE_ACESSO,
       N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, N.ID_ENTIDADE_DEST, N.NOME_DEST, N.SEQUENCIAL_NOTA,
       NVL(N.REENTREGA, 0) AS REENTREGA, S.SEQUENCIAL_PEDIDO, S.SEQUENCIAL_NOTA_SAIDA,
       NVL(P.NFE_TARJA_CANCELADA, 0) AS NFE_TARJA_CANCELADA, NVL(P.IMPRIME_DOCUMENTO_PDF, 0) AS IMPRIME_DOCUMENTO_PDF,
       (SELECT COUNT(*) FROM ERP_VEN.ITEM_PEDIDO I
         WHERE I.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO AND I.MODO_EMBARQUE = 'L') AS QTD_ITENS_LEITOR,
       CAST(0 AS bigint) AS ID_RECEPCAO_PRODUTO, CAST(0 AS bigint) AS SEQUENCIAL_PEDIDO_DESTINO,
       0 AS FINALIZADA_TRANFERENCIA_PEDIDO, 0 AS BOTAO_TRANFERENCIA_PEDIDO
  FROM ERP_NFE.NOTA_FISCAL N
  LEFT JOIN ERP_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
  LEFT JOIN ERP_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA
 WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 1)
 ORDER BY N.DATA_EMISSAO, N.SERIE, N.ESPECIE, N.NUMERO_DOCUMENTO
)SQL";

TSpeedButton *botao(QWidget *pai, QLayout *l, const char *nome, const QString &texto, const QString &dica = {})
{
    auto *b = new TSpeedButton(pai, QString::fromLatin1(nome), texto);
    if (!dica.isEmpty())
        b->SetHint(dica);
    if (l)
        l->addWidget(b);
    return b;
}

TQuery *consulta(const char *nome, const QString &sql)
{
    auto *q = new TQuery(QString::fromLatin1(nome));
    q->SQL.SetText(sql);
    return q;
}

TLabel *rotulo(QWidget *pai, const char *nome, const QString &texto = {})
{
    return new TLabel(pai, QString::fromLatin1(nome), texto);
}

void formatosExibicao(TQuery *q)
{
    for (const char *c : {"VALOR_TOTAL", "VALOR_PRESTACAO_SERVICO_TOTAL", "VALOR_PREST_SERVICO_TOTAL",
                          "VALOR_TOTAL_CARGA", "TOTAL_VALOR_MERCADORIA_TRANSP"})
        if (TField *f = q->FindField(QString::fromLatin1(c)))
            f->SetDisplayFormat(QStringLiteral("#,0.00"));
    if (TField *f = q->FindField(QStringLiteral("PESO_BRUTO")))
        f->SetDisplayFormat(QStringLiteral("#,0.000"));
    if (TField *f = q->FindField(QStringLiteral("TOTAL_QUANTIDADE_DOC")))
        f->SetDisplayFormat(QStringLiteral("#,0"));
}

TDBGrid *gradeSelecao(QWidget *pai, const char *nome, TDataSource *ds)
{
    auto *g = new TDBGrid(pai, QString::fromLatin1(nome));
    g->SetDataSource(ds);
    TColumn *sel = g->AddColumn(QStringLiteral("SEL"), QStringLiteral("Sel."));
    sel->CheckBox = true;
    sel->ValueChecked = QStringLiteral("1");
    sel->ValueUnchecked = QStringLiteral("0");
    return g;
}

}  // namespace

TF_eDoc::TF_eDoc(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_eDoc"));
    SetCaption(QStringLiteral("Gerenciador e-Doc"));
    resize(1000, m_alturaProjeto);
    m_servico = std::make_unique<edoc::TClienteEDoc>();
    // The NF-e writer, with what it reads of the console.
    gerarNFeTX2 = [this](qint64 id, QString &chave) {
        edoc::TContextoNFe contexto;
        contexto.ambiente = lblAmbiente->Caption();
        if (Q_UsuarioPreferencias->Active() && !Q_UsuarioPreferencias->IsEmpty()
            && Q_UsuarioPreferencias->FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->AsInteger() == 1
            && ComboBoxImpressoras->ItemIndex() > 0)
            contexto.impressora = Q_UsuarioPreferencias->FieldByName(QStringLiteral("IMPRESSORA"))->AsString();
        contexto.exibirLog = [this](const QString &texto, const QColor &cor) {
            exibirLog(texto, RGB(cor.red(), cor.green(), cor.blue()));
        };
        contexto.ambienteServico = [this] { return lblAmbiente->Caption(); };
        contexto.csrt = edoc::LeCSRT();  // the installation's secret: the hash of each document
        contexto.setarSituacaoNFeDigitacao = [this](int idNota) { setarSituacaoNFeDigitacao(idNota); };
        edoc::TEscritorNFe escritor(contexto);
        edoc::TNFe nfe;
        nfe.id_nota = int(id);
        escritor.gerarNFeTX2(nfe);
        chave = nfe.chave_acesso;
        return nfe.NFe;
    };

    // ---- queries ----
    Q_NFe = consulta("Q_NFe", QString::fromUtf8(kColunasNFe) + QStringLiteral(" WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
    Q_Romaneio = consulta("Q_Romaneio", QString::fromUtf8(kColunasNFe) + QStringLiteral(R"SQL(
 WHERE S.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 14)
   AND (NVL(N.REENTREGA, 0) = 0
        OR EXISTS (SELECT 1 FROM ERP_VEN.CONTROLE_PEDIDO_ENTREGAS CE
                    WHERE CE.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO
                      AND CE.SEQUENCIAL_ROMANEIO_REENTREGA = S.SEQUENCIAL_ROMANEIO))
 ORDER BY N.NUMERO_DOCUMENTO)SQL"));
    // The settlement invoices of one cattle purchase order: the own and the producer's entry
    // invoices of its settlements, once the settlement is closed or the invoice has a final answer.
    Q_OrdemCompra = consulta("Q_OrdemCompra", QString::fromUtf8(kColunasNFe) + QStringLiteral(R"SQL(
 WHERE N.ORIGEM = 'FE'
   AND EXISTS (SELECT 1 FROM ERP_PEC.ACERTO_NOTA_FISCAL AN
                 JOIN ERP_PEC.ACERTO A ON A.ID_ACERTO = AN.ID_ACERTO
                WHERE AN.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA
                  AND A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA
                  AND AN.TIPO_NOTA IN ('F', 'P')
                  AND (NVL(A.ENCERRADO, 0) = 1 OR N.SITUACAO IN ('A', 'C', 'G')))
 ORDER BY N.NUMERO_DOCUMENTO)SQL"));
    for (TQuery *q : {Q_NFe, Q_Romaneio, Q_OrdemCompra})
        q->SetCachedUpdates(true);
    Q_NFSe = consulta("Q_NFSe", QStringLiteral("SELECT 0 AS SEL, 0 AS ID_NOTA_FISCAL, 0 AS CODIGO_EMPRESA WHERE 1 = 0"));
    Q_Cte = consulta("Q_Cte", QStringLiteral("SELECT 0 AS SEL, 0 AS ID_CTE, 0 AS CODIGO_EMPRESA WHERE 1 = 0"));
    Q_Viagem = consulta("Q_Viagem", QStringLiteral("SELECT 0 AS SEL, 0 AS ID_CTE, 0 AS CODIGO_EMPRESA WHERE 1 = 0"));
    Q_MDFe = consulta("Q_MDFe", QStringLiteral("SELECT 0 AS SEL, 0 AS ID_MDFE, 0 AS CODIGO_EMPRESA WHERE 1 = 0"));
    auto fonte = [this](TQuery *q, const char *) {
        auto *ds = new TDataSource(q);
        m_fontes << ds;
        return ds;
    };
    DS_NFe = fonte(Q_NFe, "DS_NFe");
    DS_Romaneio = fonte(Q_Romaneio, "DS_Romaneio");
    DS_OrdemCompra = fonte(Q_OrdemCompra, "DS_OrdemCompra");
    DS_NFSe = fonte(Q_NFSe, "DS_NFSe");
    DS_Cte = fonte(Q_Cte, "DS_Cte");
    DS_Viagem = fonte(Q_Viagem, "DS_Viagem");
    DS_MDFe = fonte(Q_MDFe, "DS_MDFe");
    Q_Romaneio->AfterOpen = [this](TDataSet *) {
        formatosExibicao(Q_Romaneio);
        if (!Q_Romaneio->IsEmpty())
            v_sequencial_romaneio_selecionado = Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
    };
    Q_NFe->AfterOpen = [this](TDataSet *) { formatosExibicao(Q_NFe); };

    Q_NFeSelecionada = consulta("Q_NFeSelecionada", QString::fromUtf8(kNFeSelecionada));
    Q_NFeSelecionada->SetCachedUpdates(true);
    DS_NFeSelecionada = fonte(Q_NFeSelecionada, "DS_NFeSelecionada");

    Q_Parametros = consulta("Q_Parametros", QStringLiteral(R"SQL(
SELECT P.*, REGEXP_REPLACE(E.CNPJ, '[^0-9]', '', 'g') AS CNPJ, E.CIDADE, E.UF,
       CASE WHEN E.UF IN ('AC','AL','AP','DF','ES','MG','PB','RJ','RN','RO','RR','RS','SC','SE','SP','TO')
            THEN 'SVC-AN' ELSE 'SVC-RS' END AS SVC,
       NVL(P.QTD_DIAS_NOTIFICACAO, 50) AS QTD_DIAS_NOTIFICACAO_DIAS,
       NVL(F.ENVIAR_EMAIL_BOLETO, 0) AS ENVIAR_EMAIL_BOLETO
  FROM ERP_NFE.PARAMETROS P
  LEFT JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  LEFT JOIN ERP_FIN.PARAMETROS F ON F.CODIGO_EMPRESA = P.CODIGO_EMPRESA
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL"));
    Q_ParametrosVendas = consulta("Q_ParametrosVendas", QStringLiteral(R"SQL(
SELECT NVL(P.UTILIZA_NFE, 0) AS UTILIZA_NFE, NVL(P.EXIGE_RECEPCAO_CANCELAMENTO, 0) AS EXIGE_RECEPCAO_CANCELAMENTO,
       NVL(P.REALIZA_RECEPCAO_AUTO, 0) AS REALIZA_RECEPCAO_AUTO, NVL(P.PERMITE_CONTIGENCIA_FSDA, 1) AS PERMITE_CONTIGENCIA_FSDA,
       CASE WHEN NVL(P.UTILIZA_MONITORAMENTO_VIAGEM, 0) = 1 AND P.LAYOUT_INTEGRACAO = 'R' THEN 1 ELSE 0 END
         AS UTILIZA_MONITORAMENTO_VIAGEM, NVL(P.INTEGRA_SAFE_TRACE, 0) AS INTEGRA_SAFE_TRACE, P.CODIGO_EMPRESA
  FROM ERP_VEN.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL"));
    Q_UsuarioPreferencias = consulta("Q_UsuarioPreferencias", QStringLiteral(
        "SELECT ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, ID_ENTIDADE\n"
        "  FROM ERP.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = :ID_ENTIDADE"));
    UPD_UsuarioPreferencias = new TUpdateSQL;
    UPD_UsuarioPreferencias->ModifySQL.SetText(QStringLiteral(
        "UPDATE ERP.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = :UTILIZA_IMPRESSAO_EDOC, IMPRESSORA = :IMPRESSORA\n"
        " WHERE ID_USUARIO_PREFERENCIAS = :OLD_ID_USUARIO_PREFERENCIAS"));
    UPD_UsuarioPreferencias->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO ERP.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, ID_ENTIDADE)\n"
        "VALUES (:ID_USUARIO_PREFERENCIAS, :UTILIZA_IMPRESSAO_EDOC, :IMPRESSORA, :ID_ENTIDADE)"));
    Q_UsuarioPreferencias->SetCachedUpdates(true);
    Q_UsuarioPreferencias->SetUpdateObject(UPD_UsuarioPreferencias);
    Q_cancelamento = consulta("Q_cancelamento", QStringLiteral(R"SQL(
SELECT CHAVE_ACESSO, ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, JUSTIFICATIVA_CANCELAMENTO, DATA_EMISSAO,
       NVL(DATA_CANCELAMENTO, LOCALTIMESTAMP(0)) AS DATA_CANCELAMENTO_NFE
  FROM ERP_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL)SQL"));

    // ---- tabs ----
    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    TabSheetNFe = new TTabSheet(PageControl1, QStringLiteral("TabSheetNFe"), QStringLiteral("NFe"));
    TabSheetRomaneio = new TTabSheet(PageControl1, QStringLiteral("TabSheetRomaneio"), QStringLiteral("Romaneio"));
    TabSheetOrdemCompra = new TTabSheet(PageControl1, QStringLiteral("TabSheetOrdemCompra"), QStringLiteral("Ordem de Compra"));
    TabSheetNFSe = new TTabSheet(PageControl1, QStringLiteral("TabSheetNFSe"), QStringLiteral("NFSe"));
    TabSheetCTe = new TTabSheet(PageControl1, QStringLiteral("TabSheetCTe"), QStringLiteral("CTe"));
    TabSheetViagem = new TTabSheet(PageControl1, QStringLiteral("TabSheetViagem"), QStringLiteral("Viagem"));
    TabSheetMDFe = new TTabSheet(PageControl1, QStringLiteral("TabSheetMDFe"), QStringLiteral("MDFe"));
    PageControl1->OnChange = Handler(this, &TF_eDoc::PageControl1Change);
    ClientLayout()->addWidget(PageControl1, 1);

    // The NF-e tab: labelled fields of the one invoice.
    {
        auto *g = new QGridLayout(TabSheetNFe);
        int linha = 0;
        auto campo = [&](const char *nome, const QString &rotuloTexto, const char *campoBd) {
            auto *t = new TDBText(TabSheetNFe, QString::fromLatin1(nome));
            t->SetDataSource(DS_NFe);
            t->SetDataField(QString::fromLatin1(campoBd));
            g->addWidget(rotulo(TabSheetNFe, nullptr, rotuloTexto), linha, 0);
            g->addWidget(t, linha++, 1);
            return t;
        };
        campo("DBText1", QStringLiteral("ID"), "ID_NOTA_FISCAL");
        campo("DBText2", QStringLiteral("Tipo"), "TIPO");
        campo("DBText3", QStringLiteral("Documento"), "NUMERO_DOCUMENTO");
        campo("DBText5", QStringLiteral("Entidade"), "CODIGO_ENTIDADE_DEST");
        campo("DBText6", QStringLiteral("Razão Social"), "NOME_DEST");
        campo("DBText7", QStringLiteral("Data Emissão"), "DATA_EMISSAO");
        campo("DBText8", QStringLiteral("Valor"), "VALOR_TOTAL");
        DBText4 = campo("DBText4", QStringLiteral("Chave de Acesso"), "CHAVE_ACESSO");
        campo("DBText9", QStringLiteral("Situação"), "SITUACAO_NOTA");
        campo("DBText10", QStringLiteral("Modo"), "MODO");
        campo("DBText11", QStringLiteral("Protocolo"), "NUMERO_PROTOCOLO");
        campo("DBText12", QStringLiteral("Feito por"), "USUARIO_TRANSMISSAO");
        GroupCancelamento = new TGroupBox(TabSheetNFe, QStringLiteral("GroupCancelamento"), QStringLiteral("Cancelamento"));
        auto *gc = new QHBoxLayout(GroupCancelamento);
        for (const char *c : {"NUMERO_PROTOCOLO_CANCELAMENTO", "USUARIO_CANCELAMENTO"}) {
            auto *t = new TDBText(GroupCancelamento);
            t->setObjectName(QStringLiteral("DBText_") + QString::fromLatin1(c));
            t->SetDataSource(DS_NFe);
            t->SetDataField(QString::fromLatin1(c));
            gc->addWidget(t);
        }
        GroupCancelamento->SetVisible(false);
        g->addWidget(GroupCancelamento, linha++, 0, 1, 2);
        g->setRowStretch(linha, 1);
        auto *menu = new TPopupMenu(this, QStringLiteral("ppChaveAcesso"));
        auto *copiar = new TMenuItem(menu, QStringLiteral("CopiarChaveAcesso1"), QStringLiteral("Copiar Chave Acesso"));
        copiar->OnClick = Handler(this, &TF_eDoc::CopiarChaveAcesso1Click);
        DBText4->SetPopupMenu(menu);
    }
    auto abaGrade = [](TTabSheet *aba, TDBGrid *grade) {
        auto *l = new QVBoxLayout(aba);
        l->addWidget(grade, 1);
        return grade;
    };
    DBTVRomaneio = abaGrade(TabSheetRomaneio, gradeSelecao(TabSheetRomaneio, "DBTVRomaneio", DS_Romaneio));
    for (auto [c, t] : std::initializer_list<std::pair<const char *, const char *>>{
             {"NUMERO_DOCUMENTO", "Documento"}, {"SERIE", "Série"}, {"SITUACAO_NOTA", "Situação"}, {"MODO", "Modo"},
             {"DATA_SAIDA_ENTRADA", "Data Saída"}, {"NOME_DEST", "Destinatário"}, {"VALOR_TOTAL", "Valor"},
             {"PESO_BRUTO", "Peso Bruto"}, {"TRANSPORTADORA", "Transportadora"}, {"SEQUENCIAL_ROMANEIO", "Romaneio"},
             {"SEQUENCIAL_PEDIDO", "Pedido"}, {"REENTREGA", "Reentrega"}, {"CHAVE_ACESSO", "Chave de Acesso"}})
        DBTVRomaneio->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
    DBTVOrdemCompra = abaGrade(TabSheetOrdemCompra, gradeSelecao(TabSheetOrdemCompra, "DBTVOrdemCompra", DS_OrdemCompra));
    for (auto [c, t] : std::initializer_list<std::pair<const char *, const char *>>{
             {"ID_NOTA_FISCAL", "ID"}, {"TIPO", "Tipo"}, {"NUMERO_DOCUMENTO", "Documento"}, {"SERIE", "Série"},
             {"SITUACAO_NOTA", "Situação"}, {"MODO", "Modo"}, {"DATA_EMISSAO", "Data Emissão"},
             {"NOME_DEST", "Remetente"}, {"VALOR_TOTAL", "Valor"}, {"CHAVE_ACESSO", "Chave de Acesso"}})
        DBTVOrdemCompra->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
    cxGridNFSeDBTb = abaGrade(TabSheetNFSe, gradeSelecao(TabSheetNFSe, "cxGridNFSeDBTb", DS_NFSe));
    cxGridDBTCTeAvulso = abaGrade(TabSheetCTe, gradeSelecao(TabSheetCTe, "cxGridDBTCTeAvulso", DS_Cte));
    cxGridDBTViagem = abaGrade(TabSheetViagem, gradeSelecao(TabSheetViagem, "cxGridDBTViagem", DS_Viagem));
    btnDesfazerFaturamentoCTe = botao(TabSheetViagem, nullptr, "btnDesfazerFaturamentoCTe", QStringLiteral("Desfazer Manifestação"),
                                      QStringLiteral("Desfaz o faturamento dos CT-e selecionados, ainda em digitação"));
    static_cast<QBoxLayout *>(TabSheetViagem->layout())->addWidget(btnDesfazerFaturamentoCTe, 0, Qt::AlignLeft);
    btnDesfazerFaturamentoCTe->OnClick = Handler(this, &TF_eDoc::btnDesfazerFaturamentoCTeClick);
    cxGridDBTVMDFe = abaGrade(TabSheetMDFe, gradeSelecao(TabSheetMDFe, "cxGridDBTVMDFe", DS_MDFe));

    // ---- selection panel ----
    Panel4 = new TPanel(this, QStringLiteral("Panel4"));
    {
        auto *l = new QHBoxLayout(Panel4);
        l->setContentsMargins(2, 0, 2, 0);
        b_SelecionarTodos = botao(Panel4, l, "b_SelecionarTodos", QStringLiteral("Todos"), QStringLiteral("Selecionar Todos"));
        b_DesmarcarTodos = botao(Panel4, l, "b_DesmarcarTodos", QStringLiteral("Nenhum"), QStringLiteral("Desmarcar Todos"));
        b_InverterSelecao = botao(Panel4, l, "b_InverterSelecao", QStringLiteral("Inverter"), QStringLiteral("Inverter Seleção"));
        btnExportaRomaneioExcel = botao(Panel4, l, "btnExportaRomaneioExcel", QStringLiteral("Excel"), QStringLiteral("Exportar para Excel"));
        l->addStretch(1);
    }
    b_SelecionarTodos->OnClick = Handler(this, &TF_eDoc::b_SelecionarTodosClick);
    b_DesmarcarTodos->OnClick = Handler(this, &TF_eDoc::b_DesmarcarTodosClick);
    b_InverterSelecao->OnClick = Handler(this, &TF_eDoc::b_InverterSelecaoClick);
    ClientLayout()->addWidget(Panel4);

    // ---- operations panel ----
    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    {
        // Two rows, so that the window fits 1366 pixels: operations and printing, then the extras.
        auto *linhas = new QVBoxLayout(Panel1);
        linhas->setContentsMargins(2, 2, 2, 2);
        auto *l = new QHBoxLayout;
        auto *l2 = new QHBoxLayout;
        linhas->addLayout(l);
        linhas->addLayout(l2);
        auto *ops = new TGroupBox(Panel1, QStringLiteral("GroupOperacoes"), QStringLiteral("Operações"));
        auto *lo = new QHBoxLayout(ops);
        btnEnvia = botao(ops, lo, "btnEnvia", QStringLiteral("Envia"));
        btnResolve = botao(ops, lo, "btnResolve", QStringLiteral("Resolve"));
        btnCancela = botao(ops, lo, "btnCancela", QStringLiteral("Cancela"));
        btnInutiliza = botao(ops, lo, "btnInutiliza", QStringLiteral("Inutiliza"));
        btnEncerra = botao(ops, lo, "btnEncerra", QStringLiteral("Encerra"));
        btnInserirCondutor = botao(ops, lo, "btnInserirCondutor", QStringLiteral("Inserir Condutor"));
        btnDesfazer = botao(ops, lo, "btnDesfazer", QStringLiteral("Desfazer Faturamento"));
        l->addWidget(ops);
        auto *imp = new TGroupBox(Panel1, QStringLiteral("GroupImpressao"), QString());
        auto *li = new QHBoxLayout(imp);
        LblDanfeDacte = rotulo(imp, "LblDanfeDacte", QStringLiteral("DANFE"));
        li->addWidget(LblDanfeDacte);
        btnImprime = botao(imp, li, "btnImprime", QStringLiteral("Imprime"));
        btnPreview = botao(imp, li, "btnPreview", QStringLiteral("Preview"));
        l->addWidget(imp);
        auto *ext = new TGroupBox(Panel1, QStringLiteral("GroupExtras"), QStringLiteral("Extras"));
        auto *le = new QHBoxLayout(ext);
        btnReenvia = botao(ext, le, "btnReenvia", QStringLiteral("Reenvia Email"));
        btnExporta = botao(ext, le, "btnExporta", QStringLiteral("Exporta XML"));
        btnObservacoesRomaneio = botao(ext, le, "btnObservacoesRomaneio", QStringLiteral("Observações"));
        btnObservacoesCompraGado = botao(ext, le, "btnObservacoesCompraGado", QStringLiteral("Observações"));
        btnDocumentos = botao(ext, le, "btnDocumentos", QStringLiteral("Documentos"));
        BtnCertificados = botao(ext, le, "BtnCertificados", QStringLiteral("Certificados"));
        btnComprovante = botao(ext, le, "btnComprovante", QStringLiteral("Comprovantes"));
        btnTermoCompromisso = botao(ext, le, "btnTermoCompromisso", QStringLiteral("Termo Compromisso"));
        BtnMonitoramento = botao(ext, le, "BtnMonitoramento", QStringLiteral("Monitoramento"));
        l->addStretch(1);
        l2->addWidget(ext, 1);
    }
    btnObservacoesCompraGado->SetVisible(false);
    btnInserirCondutor->SetVisible(false);
    btnEncerra->SetVisible(false);
    BtnMonitoramento->SetVisible(false);
    ClientLayout()->addWidget(Panel1);
    btnEnvia->OnClick = Handler(this, &TF_eDoc::btnEnviaClick);
    btnResolve->OnClick = Handler(this, &TF_eDoc::btnResolveClick);
    btnCancela->OnClick = Handler(this, &TF_eDoc::btnCancelaClick);
    btnImprime->OnClick = Handler(this, &TF_eDoc::btnImprimeClick);
    btnPreview->OnClick = Handler(this, &TF_eDoc::btnPreviewClick);
    btnReenvia->OnClick = Handler(this, &TF_eDoc::btnReenviaClick);
    btnDesfazer->OnClick = Handler(this, &TF_eDoc::btnDesfazerClick);
    btnExporta->OnClick = Handler(this, &TF_eDoc::btnExportaClick);
    btnObservacoesRomaneio->OnClick = Handler(this, &TF_eDoc::btnObservacoesRomaneioClick);
    btnObservacoesCompraGado->OnClick = Handler(this, &TF_eDoc::btnObservacoesCompraGadoClick);
    btnEncerra->OnClick = Handler(this, &TF_eDoc::btnEncerraClick);
    btnInserirCondutor->OnClick = Handler(this, &TF_eDoc::btnInserirCondutorClick);
    // Operations whose documents and dialogs this console does not offer yet say so.
    const std::pair<TSpeedButton *, const char *> naoDisponiveis[] = {
        {btnDocumentos, "A impressão de documentos"},
        {btnComprovante, "A impressão de comprovantes"},
        {btnTermoCompromisso, "A impressão do termo de compromisso"}};
    for (const auto &[b, texto] : naoDisponiveis) {
        const QString t = QString::fromUtf8(texto);
        b->OnClick = [this, t](TObject *) { avisaDocumentoNaoDisponivel(t); };
    }
    // The load-list grid as a spreadsheet.
    btnExportaRomaneioExcel->OnClick = [this](TObject *) {
        if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
            ExportaGridExcel(DBTVRomaneio);
    };
    // The trip of the selected load lists to the SOAP monitoring service.
    BtnMonitoramento->OnClick = [this](TObject *) {
        if (MessageDlg(QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?"), mtConfirmation,
                       {mbYes, mbNo}) != mrYes)
            return;
        selecionarNFe();
        edoc::TEtapasLote(*this).integrarMonitoramentoViagem();
    };
    // The commitment term and the financial documents (printing/U_eDocDocumentos.cpp).
    btnTermoCompromisso->OnClick = [this](TObject *s) { edoc::TDocumentosConsole(*this).btnTermoCompromissoClick(s); };
    BtnCertificados->OnClick = [this](TObject *) {
        if (!g_certificados)
            return avisaDocumentoNaoDisponivel(QStringLiteral("A impressão de certificados"));
        TQuery *selecao = selecionarNFe();
        edoc::TDocumentosConsole(*this).verificaSelecaoAutorizada(selecao);
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            g_certificados();
    };
    btnDocumentos->OnClick = [this](TObject *s) { edoc::TDocumentosConsole(*this).btnDocumentosClick(s); };
    btnComprovante->OnClick = [this](TObject *s) { edoc::TComprovantesConsole(*this).btnComprovanteClick(s); };
    btnInutiliza->OnClick = [this](TObject *) {
        limparLog();
        edoc::inutilizarFacade(*this);
    };

    // ---- service panel: progress and the service's mode ----
    pnlGerenciador = new TPanel(this, QStringLiteral("pnlGerenciador"));
    {
        auto *l = new QHBoxLayout(pnlGerenciador);
        l->setContentsMargins(2, 2, 2, 2);
        GroupProgresso = new TGroupBox(pnlGerenciador, QStringLiteral("GroupProgresso"), QStringLiteral("Progresso"));
        auto *lp = new QVBoxLayout(GroupProgresso);
        RichProgresso = new QTextEdit(GroupProgresso);
        RichProgresso->setObjectName(QStringLiteral("RichProgresso"));
        RichProgresso->setReadOnly(true);
        lp->addWidget(RichProgresso);
        l->addWidget(GroupProgresso, 3);
        GroupGerenciador = new TGroupBox(pnlGerenciador, QStringLiteral("GroupGerenciador"), QStringLiteral("Gerenciador e-Doc"));
        auto *lg = new QGridLayout(GroupGerenciador);
        lblAmbiente = rotulo(GroupGerenciador, "lblAmbiente");
        LBLSituacao = rotulo(GroupGerenciador, "LBLSituacao");
        lblSefaz = rotulo(GroupGerenciador, "lblSefaz");
        lblScan = rotulo(GroupGerenciador, "lblScan");
        lg->addWidget(rotulo(GroupGerenciador, "Label1", QStringLiteral("Ambiente")), 0, 0);
        lg->addWidget(lblAmbiente, 0, 1, 1, 2);
        lg->addWidget(rotulo(GroupGerenciador, "Label2", QStringLiteral("Modo")), 1, 0);
        comboModo = new TComboBox(GroupGerenciador, QStringLiteral("comboModo"));
        comboModo->SetStyle(csDropDownList);
        comboModo->Items->Add(QStringLiteral("Normal"));
        comboModo->Items->Add(QStringLiteral("FS-DA"));
        comboModo->Items->Add(QStringLiteral("SCAN"));
        comboModo->Items->Add(QStringLiteral("EPEC"));
        lg->addWidget(comboModo, 1, 1);
        btnAtualizaStatus = botao(GroupGerenciador, nullptr, "btnAtualizaStatus", QStringLiteral("Atualiza"),
                                  QStringLiteral("Consulta e Atualiza Status Serviço"));
        lg->addWidget(btnAtualizaStatus, 1, 2);
        lg->addWidget(rotulo(GroupGerenciador, "Label3", QStringLiteral("Situação SEFAZ")), 2, 0);
        lg->addWidget(lblSefaz, 2, 1, 1, 2);
        lg->addWidget(rotulo(GroupGerenciador, "Label4", QStringLiteral("Situação SCAN")), 3, 0);
        lg->addWidget(lblScan, 3, 1, 1, 2);
        lg->addWidget(LBLSituacao, 4, 0, 1, 3);
        GroupBoxMotivoContingencia = new TGroupBox(GroupGerenciador, QStringLiteral("GroupBoxMotivoContingencia"),
                                                   QStringLiteral("Motivo Contingência"));
        auto *lm = new QVBoxLayout(GroupBoxMotivoContingencia);
        ComboBoxMotivoContingencia = new TComboBox(GroupBoxMotivoContingencia, QStringLiteral("ComboBoxMotivoContingencia"));
        ComboBoxMotivoContingencia->SetStyle(csDropDownList);
        lm->addWidget(ComboBoxMotivoContingencia);
        GroupBoxMotivoContingencia->SetVisible(false);
        lg->addWidget(GroupBoxMotivoContingencia, 5, 0, 1, 3);
        lg->addWidget(rotulo(GroupGerenciador, "Label5", QStringLiteral("Impressão")), 6, 0);
        CheckUtilizaImpressaoEdoc = new TCheckBox(GroupGerenciador, QStringLiteral("CheckUtilizaImpressaoEdoc"),
                                                  QStringLiteral("Utilizar Gerenciador eDoc"));
        lg->addWidget(CheckUtilizaImpressaoEdoc, 6, 1, 1, 2);
        ComboBoxImpressoras = new TComboBox(GroupGerenciador, QStringLiteral("ComboBoxImpressoras"));
        ComboBoxImpressoras->SetStyle(csDropDownList);
        lg->addWidget(ComboBoxImpressoras, 7, 0, 1, 3);
        l->addWidget(GroupGerenciador, 2);
        pnlStatusComunicacaoManager = new TPanel(pnlGerenciador, QStringLiteral("pnlStatusComunicacaoManager"));
        auto *lf = new QVBoxLayout(pnlStatusComunicacaoManager);
        MemoMensagemFalhaComunicacao = new TMemo(pnlStatusComunicacaoManager, QStringLiteral("MemoMensagemFalhaComunicacao"));
        MemoMensagemFalhaComunicacao->SetReadOnly(true);
        lf->addWidget(MemoMensagemFalhaComunicacao);
        pnlStatusComunicacaoManager->SetVisible(false);
        l->addWidget(pnlStatusComunicacaoManager, 5);
    }
    pnlGerenciador->setMaximumHeight(230);
    ClientLayout()->addWidget(pnlGerenciador);
    CheckUtilizaImpressaoEdoc->OnClick = Handler(this, &TF_eDoc::CheckUtilizaImpressaoEdocClick);
    ComboBoxImpressoras->OnChange = Handler(this, &TF_eDoc::ComboBoxImpressorasCloseUp);
    comboModo->OnSelect = Handler(this, &TF_eDoc::comboModoCloseUp);
    btnAtualizaStatus->OnClick = Handler(this, &TF_eDoc::btnAtualizaStatusClick);

    // ---- the print-only panel (companies without electronic invoices) ----
    Pnl_Impressao = new TPanel(this, QStringLiteral("Pnl_Impressao"));
    {
        auto *l = new QHBoxLayout(Pnl_Impressao);
        auto *ops = new TGroupBox(Pnl_Impressao, QStringLiteral("GroupOperacoesImpressao"), QStringLiteral("Operações"));
        auto *lo = new QHBoxLayout(ops);
        btnImprimeNota = botao(ops, lo, "btnImprimeNota", QStringLiteral("Imprime"));
        btnDocumentosPy = botao(ops, lo, "btnDocumentosPy", QStringLiteral("Documentos"));
        btnComprovantePy = botao(ops, lo, "btnComprovantePy", QStringLiteral("Comprovante"));
        l->addWidget(ops);
        auto *canc = new TGroupBox(Pnl_Impressao, QStringLiteral("GroupCancelamentoImpressao"), QStringLiteral("Cancelamento"));
        auto *lc = new QHBoxLayout(canc);
        BtnCancelaIntegral = botao(canc, lc, "BtnCancelaIntegral", QStringLiteral("Integral"));
        BtnCancelaFormulario = botao(canc, lc, "BtnCancelaFormulario", QStringLiteral("Formulário"));
        l->addWidget(canc);
        l->addWidget(rotulo(Pnl_Impressao, "LabelDataCertificado", QStringLiteral("Data Certificado")));
        lblInfoDataCertificado = rotulo(Pnl_Impressao, "lblInfoDataCertificado");
        l->addWidget(lblInfoDataCertificado);
        l->addStretch(1);
    }
    Pnl_Impressao->SetVisible(false);
    btnImprimeNota->OnClick = [this](TObject *s) { edoc::TImpressaoLayout(*this).btnImprimeNotaClick(s); };
    btnDocumentosPy->OnClick = [this](TObject *s) { edoc::TDocumentosConsole(*this).btnDocumentosClick(s); };
    btnComprovantePy->OnClick = [this](TObject *s) { edoc::TComprovantesConsole(*this).btnComprovanteClick(s); };
    BtnCancelaIntegral->OnClick = [this](TObject *) { cancelarImpressao(0); };
    BtnCancelaFormulario->OnClick = [this](TObject *) { cancelarImpressao(1); };
    ClientLayout()->addWidget(Pnl_Impressao);

    pnlVerificaCertificado = new TPanel(this, QStringLiteral("pnlVerificaCertificado"));
    {
        auto *l = new QHBoxLayout(pnlVerificaCertificado);
        l->setContentsMargins(2, 0, 2, 0);
        lblInfoCertificado = rotulo(pnlVerificaCertificado, "lblInfoCertificado");
        lblInfoCertificado->SetFontColor(clRed);
        lblInfoCertificado->setAlignment(Qt::AlignCenter);
        l->addWidget(lblInfoCertificado, 1);
        if (!lblInfoDataCertificado->parent())
            l->addWidget(lblInfoDataCertificado);
    }
    ClientLayout()->addWidget(pnlVerificaCertificado);
    pnlAlerta = new TPanel(this, QStringLiteral("pnlAlerta"));
    pnlAlerta->SetVisible(false);
    ClientLayout()->addWidget(pnlAlerta);

    TimerAtualizaStatus = new TTimer(this, QStringLiteral("TimerAtualizaStatus"));
    TimerAtualizaStatus->SetInterval(180000);
    TimerAtualizaStatus->OnTimer = Handler(this, &TF_eDoc::TimerAtualizaStatusTimer);
    TimerStandBy = new TTimer(this, QStringLiteral("TimerStandBy"));
    TimerStandBy->SetInterval(60000);
    TimerStandBy->SetEnabled(false);
    TimerStandBy->OnTimer = Handler(this, &TF_eDoc::TimerStandByTimer);

    OnClose = Handler(this, &TF_eDoc::FormClose);
}

TF_eDoc::~TF_eDoc()
{
    for (TQuery *q : {Q_NFe, Q_Romaneio, Q_OrdemCompra, Q_NFSe, Q_Cte, Q_Viagem, Q_MDFe, Q_NFeSelecionada, Q_Parametros,
                      Q_ParametrosVendas, Q_UsuarioPreferencias, Q_cancelamento})
        delete q;
    delete UPD_UsuarioPreferencias;
    qDeleteAll(m_fontes);
}

void TF_eDoc::FormCreate(TObject *Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    FSemControle = false;
    vParametroDataFaturamento = 0;
    vDataFaturamento.clear();
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
}

void TF_eDoc::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    pnlAlerta->SetVisible(false);
    pnlAlerta->SetEnabled(false);
    TTabSheet *ativa = PageControl1->ActivePage();
    const bool nfe = ativa == TabSheetNFe || ativa == TabSheetRomaneio || ativa == TabSheetOrdemCompra;
    if (nfe && Panel1->Visible())
        consultarModoServico();
    if (abaCTeAtiva() && Panel1->Visible())
        edoc::TControleCTe::De(*this).consultarModoServico();
    BtnCertificados->SetVisible(ativa == TabSheetNFe && Q_NFe->Active() && !Q_NFe->IsEmpty()
                                && Q_NFe->FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("A")
                                && Q_NFe->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("A"));
    TTabSheet *aba = ativa;
    btnDocumentos->SetVisible(aba == TabSheetNFe || aba == TabSheetRomaneio || aba == TabSheetViagem
                              || aba == TabSheetCTe || aba == TabSheetNFSe);
    btnTermoCompromisso->SetVisible(aba == TabSheetRomaneio);
    carregarPreferenciasImpressao();
    btnImprimeNota->SetEnabled(true);
    BtnMonitoramento->SetVisible(utilizaSistemaMonitoramento);
    HabilitarControleContingenciaEPEC(true);
    TrataIndicadoresContingencia(formaEmissaoNFe());
    if (TQuery *q = queryAtual(); nfe && q && q->Active() && !q->IsEmpty())
        vPermiteContigenciaFSDA = permiteContingenciaFSDA(q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
}

void TF_eDoc::FormClose(TObject *, TCloseAction &)
{
    gravarPreferenciasImpressao();
    limparLog();
}

// ---- entry points ----------------------------------------------------------------------------

void TF_eDoc::mostraSomenteAba(TTabSheet *aba)
{
    for (int i = 0; i < PageControl1->PageCount(); ++i)
        PageControl1->Pages(i)->SetTabVisible(PageControl1->Pages(i) == aba);
    PageControl1->SetActivePage(aba);
    Panel4->SetVisible(aba != TabSheetNFe);
    btnExportaRomaneioExcel->SetVisible(aba == TabSheetRomaneio);
}

void TF_eDoc::abreParametros(qint64 empresa)
{
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(empresa);
    Q_Parametros->Open();
    Q_ParametrosVendas->Close();
    Q_ParametrosVendas->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(empresa);
    Q_ParametrosVendas->Open();
    utilizaSistemaMonitoramento = !Q_ParametrosVendas->IsEmpty()
        && Q_ParametrosVendas->FieldByName(QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM"))->AsInteger() == 1;
    utilizaIntegracaoSafeTrace = !Q_ParametrosVendas->IsEmpty()
        && Q_ParametrosVendas->FieldByName(QStringLiteral("INTEGRA_SAFE_TRACE"))->AsInteger() == 1;
}

// The e-document switch: with electronic invoices the full console, otherwise the print panel.
void TF_eDoc::aplicaChaveEDocumento(qint64 empresa, int altura)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT NVL(UTILIZA_NFE, 0) FROM ERP_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresa);
    q.Open();
    const bool eletronico = !q.IsEmpty() && q.Fields[0]->AsInteger() == 1;
    Panel1->SetVisible(eletronico);
    pnlGerenciador->SetVisible(eletronico);
    Pnl_Impressao->SetVisible(!eletronico);
    if (eletronico) {
        pnlVerificaCertificado->SetVisible(true);
        resize(width(), altura);
    } else {
        pnlVerificaCertificado->SetVisible(false);
        BtnCancelaFormulario->SetEnabled(false);
        resize(width(), m_alturaProjeto - Panel1->sizeHint().height());
    }
}

TNFeResultado TF_eDoc::gerenciarNFe(qint64 id_nota_fiscal)
{
    TNFeResultado resultado;
    mostraSomenteAba(TabSheetNFe);
    btnComprovante->SetVisible(true);
    Q_NFe->Close();
    Q_NFe->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsLargeInt(id_nota_fiscal);
    Q_NFe->Open();
    if (Q_NFe->IsEmpty()) {
        MessageDlg(kSemDocumentos, mtWarning, {mbOK});
        return resultado;
    }
    const qint64 empresa = Q_NFe->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    abreParametros(empresa);
    GroupCancelamento->SetVisible(Q_NFe->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("C"));
    if (Panel1->isVisibleTo(this) || true) {
        aplicaChaveEDocumento(empresa, 605);
        if (Panel1->Visible()) {
            setarParametrosEDoc();
            VerificaVencimentoCertificado(QStringLiteral("nfe"));
            carregarMotivosContingencia(Q_Parametros->IsEmpty() ? QString()
                                        : Q_Parametros->FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
        }
    }
    V_ExistGuiaRecolhimento = false;
    // A settlement invoice of a cattle purchase: its order's ICMS collection guides forbid cancelling it.
    if (Q_NFe->FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("FE")) {
        TQuery ordem;
        ordem.SQL.SetText(QStringLiteral(
            "SELECT A.ID_ORDEM_COMPRA_GADO FROM ERP_PEC.ACERTO_NOTA_FISCAL AN\n"
            "  JOIN ERP_PEC.ACERTO A ON A.ID_ACERTO = AN.ID_ACERTO\n"
            " WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND A.ID_ORDEM_COMPRA_GADO IS NOT NULL"));
        ordem.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(Q_NFe->FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->AsLargeInt());
        ordem.Open();
        if (!ordem.IsEmpty())
            V_ExistGuiaRecolhimento = existeGuiaRecolhimento(ordem.Fields[0]->AsLargeInt(), empresa);
    }
    ShowModal();
    V_ExistGuiaRecolhimento = false;
    Q_NFe->Close();
    Q_NFe->Open();
    if (!Q_NFe->IsEmpty()) {
        resultado.id_nota = Q_NFe->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt();
        resultado.situacao = Q_NFe->FieldByName(QStringLiteral("SITUACAO"))->AsString();
        resultado.descricao_situacao = Q_NFe->FieldByName(QStringLiteral("SITUACAO_NOTA"))->AsString();
    }
    return resultado;
}

void TF_eDoc::gerenciarRomaneio()
{
    struct Limpa {
        ~Limpa()
        {
            try {
                LimpaClausulaIn(14);
            } catch (...) {
            }
        }
    } limpa;
    mostraSomenteAba(TabSheetRomaneio);
    btnComprovante->SetVisible(true);
    Q_Romaneio->Close();
    Q_Romaneio->Open();
    if (Q_Romaneio->IsEmpty()) {
        // Billed load lists without electronic documents: say so instead of opening nothing.
        MessageDlg(kSemDocumentos, mtWarning, {mbOK});
        return;
    }
    const qint64 empresa = Q_Romaneio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    abreParametros(empresa);
    aplicaChaveEDocumento(empresa, 600);
    if (Panel1->Visible()) {
        setarParametrosEDoc();
        VerificaVencimentoCertificado(QStringLiteral("nfe"));
        carregarMotivosContingencia(Q_Parametros->IsEmpty() ? QString()
                                    : Q_Parametros->FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    }
    // The trip and MDF-e tabs of the load list under the cursor (console/U_eDocAbasRomaneio.cpp).
    verificaViagemRomaneio(v_sequencial_romaneio_selecionado);
    verificaMDFeRomaneioViagem(v_sequencial_romaneio_selecionado, 0);
    PageControl1->SetActivePage(TabSheetRomaneio);
    ShowModal();
}

void TF_eDoc::avisaDocumentoNaoDisponivel(const QString &documento)
{
    MessageDlg(documento + QStringLiteral(" ainda não está disponível neste console."), mtInformation, {mbOK});
}

void TF_eDoc::gerenciarOrdemCompra(qint64 id_ordem_compra)
{
    mostraSomenteAba(TabSheetOrdemCompra);
    btnComprovante->SetVisible(false);
    if (TColumn *id = DBTVOrdemCompra->ColumnByFieldName(QStringLiteral("ID_NOTA_FISCAL")))
        id->SetVisible(false);
    Q_OrdemCompra->Close();
    Q_OrdemCompra->ParamByName(QStringLiteral("ID_ORDEM_COMPRA"))->SetAsLargeInt(id_ordem_compra);
    Q_OrdemCompra->Open();
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    struct Limpa {
        TF_eDoc *f;
        ~Limpa()
        {
            f->V_ValidaSigSifApuracaoFechamentoAbate = false;
            f->V_ExistGuiaRecolhimento = false;
        }
    } limpa{this};
    if (Q_OrdemCompra->IsEmpty()) {
        MessageDlg(kSemDocumentos, mtWarning, {mbOK});
        return;
    }
    const qint64 empresa = Q_OrdemCompra->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    abreParametros(empresa);
    setarParametrosEDoc();
    VerificaVencimentoCertificado(QStringLiteral("nfe"));
    carregarMotivosContingencia(Q_Parametros->IsEmpty() ? QString()
                                : Q_Parametros->FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    // A closed slaughter appraisal or the order's ICMS collection guides forbid cancelling its invoices.
    V_ValidaSigSifApuracaoFechamentoAbate = existeApuracaoSigSifFechada(id_ordem_compra);
    V_ExistGuiaRecolhimento = existeGuiaRecolhimento(id_ordem_compra, empresa);
    ShowModal();
}

void TF_eDoc::gerenciarNFSe(int chaveClausula) { edoc::TControleNFSe::De(*this).gerenciarNFSe(chaveClausula); }

void TF_eDoc::gerenciarCTe() { edoc::TControleCTe::De(*this).gerenciarCTe(); }

void TF_eDoc::gerenciarViagem() { edoc::TControleCTe::De(*this).gerenciarViagem(); }

// gerenciarMDFe: documents/U_MDFeTransmissao.cpp.

// ---- selection -------------------------------------------------------------------------------

TQuery *TF_eDoc::queryAtual() const
{
    TTabSheet *aba = PageControl1->ActivePage();
    if (aba == TabSheetNFe)
        return Q_NFe;
    if (aba == TabSheetRomaneio)
        return Q_Romaneio;
    if (aba == TabSheetOrdemCompra)
        return Q_OrdemCompra;
    if (aba == TabSheetCTe)
        return Q_Cte;
    if (aba == TabSheetViagem)
        return Q_Viagem;
    if (aba == TabSheetNFSe)
        return Q_NFSe;
    if (aba == TabSheetMDFe)
        return Q_MDFe;
    return nullptr;
}

bool TF_eDoc::abaCTeAtiva() const
{
    TTabSheet *aba = PageControl1->ActivePage();
    return aba == TabSheetCTe || (aba == TabSheetViagem && TabSheetViagem->TabVisible());
}
bool TF_eDoc::abaNFSeAtiva() const { return PageControl1->ActivePage() == TabSheetNFSe; }
bool TF_eDoc::abaMDFeAtiva() const { return PageControl1->ActivePage() == TabSheetMDFe; }
bool TF_eDoc::abaRomaneioPresente() const { return TabSheetRomaneio->TabVisible(); }

void TF_eDoc::gravaSelecaoRomaneio()
{
    V_QtdeReentradaSelecionado = 0;
    TQuery *q = Q_Romaneio;
    if (!q->Active())
        return;
    for (int row = 0; row < q->RecordCount(); ++row) {
        if (DBTVRomaneio->ValueAt(row, QStringLiteral("SEL")).toInt() != 1)
            continue;
        InsereClausulaIn(1, DBTVRomaneio->ValueAt(row, QStringLiteral("ID_NOTA_FISCAL")).toLongLong());
        if (DBTVRomaneio->ValueAt(row, QStringLiteral("REENTREGA")).toString() == QLatin1String("Sim"))
            ++V_QtdeReentradaSelecionado;
    }
}

void TF_eDoc::gravaSelecaoOrdemCompra()
{
    if (!Q_OrdemCompra->Active())
        return;
    for (int row = 0; row < Q_OrdemCompra->RecordCount(); ++row)
        if (DBTVOrdemCompra->ValueAt(row, QStringLiteral("SEL")).toInt() == 1)
            InsereClausulaIn(1, DBTVOrdemCompra->ValueAt(row, QStringLiteral("ID_NOTA_FISCAL")).toLongLong());
}

TQuery *TF_eDoc::selecionarNFe()
{
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    TTabSheet *aba = PageControl1->ActivePage();
    if (aba == TabSheetNFe) {
        if (Q_NFe->Active() && !Q_NFe->IsEmpty())
            InsereClausulaIn(1, Q_NFe->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt());
    } else if (aba == TabSheetOrdemCompra) {
        gravaSelecaoOrdemCompra();
    } else if (aba == TabSheetRomaneio) {
        gravaSelecaoRomaneio();
    } else if (aba == TabSheetNFSe) {
        edoc::TControleNFSe::De(*this).gravaSelecaoNFSeAtual();
    }
    Q_NFeSelecionada->Close();
    Q_NFeSelecionada->Open();
    return Q_NFeSelecionada;
}

void TF_eDoc::marcarLinhas(int modo)
{
    TTabSheet *aba = PageControl1->ActivePage();
    TQuery *q = nullptr;
    TDBGrid *grade = nullptr;
    QString chave;
    if (aba == TabSheetOrdemCompra) {
        q = Q_OrdemCompra, grade = DBTVOrdemCompra, chave = QStringLiteral("NUMERO_DOCUMENTO");
    } else if (aba == TabSheetRomaneio) {
        q = Q_Romaneio, grade = DBTVRomaneio, chave = QStringLiteral("ID_NOTA_FISCAL");
    } else if (abaCTeAtiva()) {
        edoc::TControleCTe::De(*this).marcarLinhas(modo);
        return;
    } else {
        return;  // the other tabs come with their documents
    }
    if (modo != -1) {
        q->Close();
        q->Open();
    }
    if (q->IsEmpty())
        return;
    q->First();
    // The grid's rows in their order, before any mark changes it.
    QList<QVariant> chaves;
    for (int row = 0; row < q->RecordCount(); ++row)
        chaves << grade->ValueAt(row, chave);
    int limite = int(chaves.size());
    const bool romaneio = aba == TabSheetRomaneio;
    if (romaneio)
        q->DisableControls();
    struct Reativa {
        TQuery *q;
        bool ativo;
        ~Reativa()
        {
            if (ativo)
                q->EnableControls();
        }
    } reativa{q, romaneio};
    if (romaneio && modo == 1 && chaves.size() > 50
        && MessageBox(QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"), QStringLiteral("Atenção"),
                      MB_YESNO | MB_ICONQUESTION) == IDYES) {
        for (q->First(); !q->Eof(); q->Next()) {
            q->Edit();
            q->FieldByName(QStringLiteral("SEL"))->SetAsInteger(0);
            q->Post();
        }
        limite = 50;
    }
    for (int i = 0; i < limite; ++i) {
        if (!q->Locate(chave, chaves[i]))
            continue;
        TField *sel = q->FieldByName(QStringLiteral("SEL"));
        int valor = modo;
        if (modo == -1)
            valor = sel->AsString() == QLatin1String("1") ? 0 : 1;
        q->Edit();
        sel->SetAsInteger(valor);
        q->Post();
    }
    q->First();
}

void TF_eDoc::b_SelecionarTodosClick(TObject *) { marcarLinhas(1); }
void TF_eDoc::b_DesmarcarTodosClick(TObject *) { marcarLinhas(0); }
void TF_eDoc::b_InverterSelecaoClick(TObject *) { marcarLinhas(-1); }

void TF_eDoc::PageControl1Change(TObject *)
{
    if (!isVisible())
        return;  // the entry points prepare their own tab
    TTabSheet *aba = PageControl1->ActivePage();
    if (aba == TabSheetRomaneio) {
        for (TSpeedButton *b : {btnComprovante, btnDocumentos, btnTermoCompromisso, btnPreview, btnExporta, btnInutiliza})
            b->SetVisible(true);
        btnEncerra->SetVisible(false);
        BtnCertificados->SetVisible(false);
        LblDanfeDacte->SetCaption(QStringLiteral("DANFE"));
        configurarBotoesAba(aba);
        Servico().DefineAba(edoc::TAbaEDoc::NFe);
        setarParametrosEDoc();
        carregarModosNFe();
        consultarStatusServico();
    } else if (aba == TabSheetViagem) {
        configurarAbaViagemRomaneio();
    } else if (aba == TabSheetMDFe) {
        configurarAbaMDFeRomaneio();
    }
}

void TF_eDoc::CopiarChaveAcesso1Click(TObject *)
{
    QApplication::clipboard()->setText(Q_NFe->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString());
}

// ---- log and buttons -------------------------------------------------------------------------

void TF_eDoc::exibirLog(const QString &texto, TColor cor)
{
    QTextCharFormat formato;
    formato.setForeground(ColorToQColor(cor));
    formato.setFontWeight(cor == clBlack ? QFont::Normal : QFont::Bold);
    QTextCursor cursor(RichProgresso->document());
    cursor.movePosition(QTextCursor::End);
    if (!RichProgresso->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(texto, formato);
    RichProgresso->setTextCursor(cursor);
    if (RichProgresso->isVisible() && RichProgresso->isEnabled())
        RichProgresso->setFocus();
    // Country 5860 shows the error lines in a box as well (only errors: a step or a success
    // line is not an error).
    if (!texto.isEmpty() && cor == clRed && RetornaConfiguracao(QStringLiteral("codigo_pais_empresa")).toInt() == 5860)
        MessageDlg(QStringLiteral("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.\r")
                       + texto,
                   mtWarning, {mbOK});
    Application->ProcessMessages();
}

void TF_eDoc::limparLog() { RichProgresso->clear(); }
QString TF_eDoc::textoLog() const { return RichProgresso->toPlainText(); }

void TF_eDoc::habilitaBotoesOperacao(bool habilitar, bool manterExtras)
{
    for (TSpeedButton *b : {btnEnvia, btnResolve, btnCancela, btnImprime, btnPreview, btnReenvia, btnExporta, btnInutiliza,
                            btnEncerra, btnAtualizaStatus, btnObservacoesRomaneio, btnDocumentos, btnTermoCompromisso,
                            btnObservacoesCompraGado, btnComprovante})
        b->SetEnabled(habilitar);
    if (manterExtras)
        for (TSpeedButton *b : {btnObservacoesRomaneio, btnDocumentos, btnTermoCompromisso, btnObservacoesCompraGado,
                                btnComprovante})
            b->SetEnabled(true);
}

void TF_eDoc::exibeFalhaComunicacao(bool exibir, const QString &mensagem)
{
    QFont fonte = MemoMensagemFalhaComunicacao->font();
    if (mensagem.size() > 99) {
        fonte.setPointSize(8);
        fonte.setBold(false);
        MemoMensagemFalhaComunicacao->setFont(fonte);
        MemoMensagemFalhaComunicacao->SetText(mensagem);
    } else {
        fonte.setPointSize(12);
        fonte.setBold(true);
        MemoMensagemFalhaComunicacao->setFont(fonte);
        MemoMensagemFalhaComunicacao->SetText(QStringLiteral("\r\n\r\n") + mensagem);
        MemoMensagemFalhaComunicacao->document()->setDefaultTextOption(QTextOption(Qt::AlignCenter));
    }
    pnlStatusComunicacaoManager->SetVisible(exibir);
    habilitaBotoesOperacao(!exibir, pnlStatusComunicacaoManager->Visible());
    GroupProgresso->SetVisible(!exibir);
    GroupGerenciador->SetVisible(!exibir);
}

bool TF_eDoc::verificaCertificadoVencido(const QString &retorno)
{
    const int pos = retorno.toUpper().indexOf(QStringLiteral("CERTIFICADO VENCIDO EM"));
    if (pos >= 0) {
        exibeFalhaComunicacao(true, QStringLiteral("Atenção! ") + retorno.mid(pos, 43));
        return true;
    }
    exibeFalhaComunicacao(false, QString());
    return false;
}

void TF_eDoc::VerificaVencimentoCertificado(const QString &tipo)
{
    lblInfoCertificado->SetCaption(QString());
    try {
        if (Q_Parametros->IsEmpty())
            throw Exception(QStringLiteral("Atenção! Host não configurado!"));
        const int aviso = Q_Parametros->FieldByName(QStringLiteral("QTD_DIAS_NOTIFICACAO_DIAS"))->AsInteger();
        const QString grupo = Q_Parametros->FieldByName(QStringLiteral("EDOC_GRUPO"))->AsString();
        const QString cnpj = Q_Parametros->FieldByName(QStringLiteral("CNPJ"))->AsString();
        const QString cidade = Q_Parametros->FieldByName(QStringLiteral("CIDADE"))->AsString();
        QString caminho = QStringLiteral("/DizadazAVODoz/") + tipo + QStringLiteral("/modo?GETVENCIMENTOCERTIFICADO&");
        if (tipo == QLatin1String("nfse"))
            caminho += QStringLiteral("nomecidade=") + QString::fromLatin1(QUrl::toPercentEncoding(cidade)) + QLatin1Char('&');
        caminho += QStringLiteral("Grupo=") + QString::fromLatin1(QUrl::toPercentEncoding(grupo)) + QStringLiteral("&CNPJ=")
            + QString::fromLatin1(QUrl::toPercentEncoding(cnpj));
        const QString retorno = Servico().Get(caminho).trimmed();
        Servico().validaException(retorno);
        if (retorno.isEmpty()) {
            lblInfoCertificado->SetCaption(QStringLiteral("Data de Validade do Certificado não encontrada!"));
            return;
        }
        lblInfoDataCertificado->SetCaption(retorno);
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT CAST(TO_TIMESTAMP(:VENCIMENTO, 'DD/MM/YYYY HH24:MI:SS') AS date) - CURRENT_DATE AS DIAS"));
        q.ParamByName(QStringLiteral("VENCIMENTO"))->SetAsString(retorno);
        q.Open();
        const int dias = q.IsEmpty() ? 0 : q.Fields[0]->AsInteger();
        if (dias > 0 && dias < aviso)
            lblInfoCertificado->SetCaption(QStringLiteral("Faltam %1 Dia(s) para vencer o Certificado Digital!").arg(dias));
        else if (dias == 0)
            lblInfoCertificado->SetCaption(QStringLiteral("O Certificado Digital Vence Hoje!"));
        else if (dias < 0)
            lblInfoCertificado->SetCaption(QStringLiteral("O Certificado Digital expirou!"));
        if (dias < aviso)
            lblInfoDataCertificado->SetFontColor(clRed);
    } catch (const Exception &e) {
        MessageDlg(QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager "
                                  "eDoc!\r")
                       + e.Message(),
                   mtError, {mbOK});
    }
}

void TF_eDoc::carregarMotivosContingencia(const QString &motivos)
{
    ComboBoxMotivoContingencia->Items->Clear();
    for (const QString &m : motivos.split(QLatin1Char(';'))) {
        const QString t = m.trimmed();
        if (!t.isEmpty())
            ComboBoxMotivoContingencia->Items->Add(t);
    }
    ComboBoxMotivoContingencia->SetItemIndex(-1);
}

void TF_eDoc::carregarModosNFSe()
{
    comboModo->Items->Clear();
    comboModo->Items->Add(QStringLiteral("Normal"));
}

void TF_eDoc::carregarModosMDFe()
{
    comboModo->Items->Clear();
    comboModo->Items->Add(QStringLiteral("Normal"));
    comboModo->Items->Add(QStringLiteral("Contingência"));
}

// ---- printing preference ---------------------------------------------------------------------

void TF_eDoc::carregarPreferenciasImpressao()
{
    ComboBoxImpressoras->Items->Clear();
    TQuery ent;
    ent.SQL.SetText(QStringLiteral(
        "SELECT ID_ENTIDADE FROM ERP_RH.FUNCIONARIO WHERE UPPER(USERNAME) = TRIM(UPPER(SESSION_USER)) LIMIT 1"));
    ent.Open();
    m_entidadeUsuario = ent.IsEmpty() ? 0 : ent.Fields[0]->AsLargeInt();
    Q_UsuarioPreferencias->Close();
    Q_UsuarioPreferencias->ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsLargeInt(m_entidadeUsuario);
    Q_UsuarioPreferencias->Open();
    const bool existe = !Q_UsuarioPreferencias->IsEmpty();
    if (!existe) {
        Q_UsuarioPreferencias->Insert();
        Q_UsuarioPreferencias->FieldByName(QStringLiteral("ID_USUARIO_PREFERENCIAS"))
            ->SetAsLargeInt(ProximoSequencial(QStringLiteral("ERP.SQ_USUARIO_PREFERENCIAS")));
    } else {
        Q_UsuarioPreferencias->Edit();
    }
    const bool usa = existe && Q_UsuarioPreferencias->FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->AsInteger() != 0;
    CheckUtilizaImpressaoEdoc->blockSignals(true);
    CheckUtilizaImpressaoEdoc->SetChecked(usa);
    CheckUtilizaImpressaoEdoc->blockSignals(false);
    if (usa)
        CheckUtilizaImpressaoEdocClick(nullptr);
    else
        ComboBoxImpressoras->SetVisible(false);
}

void TF_eDoc::CheckUtilizaImpressaoEdocClick(TObject *)
{
    if (!Q_UsuarioPreferencias->Active())
        return;
    if (!Q_UsuarioPreferencias->Modified() && Q_UsuarioPreferencias->State() == dsBrowse)
        Q_UsuarioPreferencias->Edit();
    if (CheckUtilizaImpressaoEdoc->Checked()) {
        ComboBoxImpressoras->SetVisible(true);
        Q_UsuarioPreferencias->FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->SetAsInteger(1);
        ComboBoxImpressoras->blockSignals(true);
        ComboBoxImpressoras->Items->Clear();
        ComboBoxImpressoras->Items->Add(QStringLiteral("Impressora Padrão eDoc"));
        const QString lista = Q_Parametros->Active() && !Q_Parametros->IsEmpty()
            ? Q_Parametros->FieldByName(QStringLiteral("IMPRESSORAS_EDOC"))->AsString() : QString();
        for (const QString &p : lista.split(QLatin1Char(';'))) {
            if (!p.trimmed().isEmpty())
                ComboBoxImpressoras->Items->Add(p.trimmed());
        }
        const QString atual = Q_UsuarioPreferencias->FieldByName(QStringLiteral("IMPRESSORA"))->AsString();
        const int i = ComboBoxImpressoras->Items->IndexOf(atual);
        ComboBoxImpressoras->SetItemIndex(i >= 0 ? i : 0);
        ComboBoxImpressoras->blockSignals(false);
    } else {
        ComboBoxImpressoras->Items->Clear();
        ComboBoxImpressoras->SetVisible(false);
        Q_UsuarioPreferencias->FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->SetAsInteger(0);
    }
}

void TF_eDoc::ComboBoxImpressorasCloseUp(TObject *)
{
    if (Q_UsuarioPreferencias->Active() && Q_UsuarioPreferencias->State() != dsBrowse)
        Q_UsuarioPreferencias->FieldByName(QStringLiteral("IMPRESSORA"))->SetAsString(ComboBoxImpressoras->Text());
}

void TF_eDoc::gravarPreferenciasImpressao()
{
    if (!Q_UsuarioPreferencias->Active() || m_entidadeUsuario == 0)
        return;
    if (Q_UsuarioPreferencias->State() == dsBrowse)
        Q_UsuarioPreferencias->Edit();
    if (CheckUtilizaImpressaoEdoc->Checked()) {
        Q_UsuarioPreferencias->FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->SetAsInteger(1);
        if (!ComboBoxImpressoras->Text().isEmpty())
            Q_UsuarioPreferencias->FieldByName(QStringLiteral("IMPRESSORA"))->SetAsString(ComboBoxImpressoras->Text());
    } else {
        Q_UsuarioPreferencias->FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->SetAsInteger(0);
        Q_UsuarioPreferencias->FieldByName(QStringLiteral("IMPRESSORA"))->Clear();
    }
    Q_UsuarioPreferencias->FieldByName(QStringLiteral("ID_ENTIDADE"))->SetAsLargeInt(m_entidadeUsuario);
    Q_UsuarioPreferencias->Post();
    Q_UsuarioPreferencias->ApplyUpdates();
    Q_UsuarioPreferencias->CommitUpdates();
}

QString TF_eDoc::retornaImpressoraEdoc() const
{
    if (CheckUtilizaImpressaoEdoc->Checked() && ComboBoxImpressoras->ItemIndex() > 0)
        return ComboBoxImpressoras->Text();
    return {};
}

void TF_eDoc::dadosCancelamento(const QString &justificativa, const QString &motivo, int reimprime,
                                qint64 id_recepcao_produto, qint64 sequencial_pedido_destino, bool cancelamento_nota)
{
    DadosCancelamento = {justificativa, motivo, reimprime, id_recepcao_produto, sequencial_pedido_destino, cancelamento_nota};
}
