#include "U_CTeTransmissao.h"
#include "U_eDocSelecaoEmail.h"
#include "U_CSRT.h"
#include "U_eDocSql.h"

#include "Buttons.h"
#include "CodificaURL.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Validacoes.h"
#include "U_Preview.h"
#include "U_TX2.h"
#include "U_eDoc.h"
#include "U_eDocServico.h"

#include <QBoxLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QUrl>

namespace edoc {

namespace {

const QString kCR = QStringLiteral("\r");

// The CT-e the tabs list; the tabs differ in their WHERE.
const char *const kColunasCTe = R"SQL(
SELECT CASE WHEN C.SITUACAO IN ('P', 'D') AND NVL(K.DOCUMENTO_MANUAL, 0) = 0 THEN 1 ELSE 0 END AS SEL,
       C.ID_CTE, C.CODIGO_EMPRESA, C.ESPECIE, C.SERIE, C.NUMERO_DOCUMENTO, C.SITUACAO,
       ERP_NFE.DESCRICAO_SITUACAO(C.SITUACAO) AS SITUACAO_CTE, C.FORMA_EMISSAO, C.CHAVE_ACESSO, C.DATA_EMISSAO,
       C.NUMERO_PROTOCOLO, C.USUARIO_TRANSMISSAO, C.REMETENTE_RAZAO_SOCIAL, C.DESTINATARIO_RAZAO_SOCIAL,
       C.VALOR_PRESTACAO_SERVICO_TOTAL, K.DESCRICAO AS CATEGORIA, NVL(K.DOCUMENTO_MANUAL, 0) AS DOCUMENTO_MANUAL,
       S.NUMERO_AVERBACAO, S.SITUACAO_AVERBACAO, ERP.SO_NUMERO(C.EMITENTE_CNPJ) AS CNPJ, %1 AS ID_CTE_VIAGEM
  FROM ERP_FIS.CTE C
  LEFT JOIN ERP_FIS.CATEGORIA_CTE K ON K.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE
  LEFT JOIN LATERAL (SELECT G.NUMERO_AVERBACAO, G.SITUACAO_AVERBACAO FROM ERP_FIS.CTE_SEGURO G
                      WHERE G.ID_CTE = C.ID_CTE AND G.RESPONSAVEL_SEGURO = 4
                      ORDER BY G.ID_CTE_SEGURO LIMIT 1) S ON TRUE
)SQL";

// The selection the operations read: the CT-e of key list 1 with their parties, their freight
// letter and whether it was ever printed.
const char *const kCTeSelecionado = R"SQL(
SELECT C.ID_CTE, C.NUMERO_DOCUMENTO, C.SERIE, C.ESPECIE, C.SITUACAO, C.CHAVE_ACESSO, C.FORMA_EMISSAO, C.FECHADO,
       C.CODIGO_EMPRESA, C.TOMADOR_PAPEL, C.ID_CTE_VIAGEM_PEDIDO, C.EMITENTE_ID_ENTIDADE,
       C.REMETENTE_ID_ENTIDADE, C.REMETENTE_RAZAO_SOCIAL, C.EXPEDIDOR_ID_ENTIDADE, C.EXPEDIDOR_RAZAO_SOCIAL,
       C.RECEBEDOR_ID_ENTIDADE, C.RECEBEDOR_RAZAO_SOCIAL, C.DESTINATARIO_ID_ENTIDADE, C.DESTINATARIO_RAZAO_SOCIAL,
       C.TOMADOR_ID_ENTIDADE, C.TOMADOR_RAZAO_SOCIAL,
       NVL(K.DOCUMENTO_MANUAL, 0) AS DOCUMENTO_MANUAL,
       NVL(K.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) AS DOCUMENTO_EMITIDO_FORA_SISTEMA,
       F.SEQUENCIAL_CARTA_FRETE,
       CASE WHEN EXISTS (SELECT 1 FROM ERP_FIS.CTE_CARTA_FRETE_EMISSAO E
                          WHERE E.ID_CTE_CARTA_FRETE = F.SEQUENCIAL_CARTA_FRETE) THEN 1 ELSE 0 END AS IMPRESSA
  FROM ERP_FIS.CTE C
  LEFT JOIN ERP_FIS.CATEGORIA_CTE K ON K.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE
  LEFT JOIN LATERAL (SELECT X.SEQUENCIAL_CARTA_FRETE FROM ERP_FIS.CTE_CARTA_FRETE X WHERE X.ID_CTE = C.ID_CTE
                      ORDER BY X.SEQUENCIAL_CARTA_FRETE LIMIT 1) F ON TRUE
 WHERE C.ID_CTE IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 1)
 ORDER BY C.SERIE, C.NUMERO_DOCUMENTO
)SQL";

const QString kConsultaLote = QStringLiteral(
    "/DizadazAVODoz/cte/consulta?Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,emailtomador,dtCancelamento,"
    "dtAutorizacao,nct,serie,nprotcanc,xmlcteautorizado&Visao=TspdCTe&Filtro=lote=");
const QString kConsultaChave = QStringLiteral(
    "/DizadazAVODoz/cte/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,emailtomador,"
    "dtCancelamento,dtAutorizacao,numero,serie&Filtro=chave=");

using edoc::executa;

TDatabase *banco() { return TDatabase::DatabaseByName(QStringLiteral("Data_Base")); }

// A status write that must reach the replicated copies of the fiscal tables.
void comReplicacao(const std::function<void()> &escrita)
{
    TTransactionScope transacao(banco());
    TQuery rpl;
    rpl.SQL.SetText(QStringLiteral("SELECT ERP.PKG_RPL__ENABLE_REPLICATION_MODE()"));
    rpl.ExecSQL();
    try {
        escrita();
    } catch (...) {
        TQuery fim;
        fim.SQL.SetText(QStringLiteral("SELECT ERP.PKG_RPL__DISABLE_REPLICATION_MODE()"));
        fim.ExecSQL();
        throw;
    }
    rpl.SQL.SetText(QStringLiteral("SELECT ERP.PKG_RPL__DISABLE_REPLICATION_MODE()"));
    rpl.ExecSQL();
    transacao.Commit();
}

void cancelaNoPacote(qint64 id, const QString &tipo)
{
    TTransactionScope transacao(banco());
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT ERP_FIS.PKG_CTE__CANCELAR_CTE(:ID_CTE, LOCALTIMESTAMP(0), :TIPO)"));
    q.ParamByName(QStringLiteral("ID_CTE"))->SetAsLargeInt(id);
    q.ParamByName(QStringLiteral("TIPO"))->SetAsString(tipo);
    q.ExecSQL();
    transacao.Commit();
}

// Restores the operation buttons whatever happens.
struct Botoes {
    TF_eDoc &f;
    explicit Botoes(TF_eDoc &form) : f(form) { f.habilitaBotoesOperacao(false, false); }
    ~Botoes() { f.habilitaBotoesOperacao(true, false); }
};

// Everything after the first `marca` (and `pular` characters more); empty when absent.
QString depois(const QString &texto, const QString &marca, int pular = 0)
{
    const int p = texto.indexOf(marca);
    return p < 0 ? QString() : texto.mid(p + marca.size() + pular);
}

// The text up to `fim`, with "|" and ";" as blanks, trimmed.
QString trecho(const QString &texto, const QString &fim)
{
    const int p = fim.isEmpty() ? -1 : texto.indexOf(fim);
    QString t = p < 0 ? texto : texto.left(p);
    t.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
    return t.trimmed();
}

}  // namespace

// ---- the controller --------------------------------------------------------------------------

TControleCTe &TControleCTe::De(TF_eDoc &console)
{
    for (QObject *o : console.children())
        if (auto *c = dynamic_cast<TControleCTe *>(o))
            return *c;
    return *new TControleCTe(console);
}

TControleCTe::TControleCTe(TF_eDoc &console) : QObject(&console), f(console)
{
    setObjectName(QStringLiteral("ControleCTe"));
    Q_CTeSelecionado = new TQuery(QStringLiteral("Q_CTeSelecionado"));
    Q_CTeSelecionado->SQL.SetText(QString::fromUtf8(kCTeSelecionado));
    Q_CartaFrete = new TQuery(QStringLiteral("Q_CartaFrete"));
    Q_CartaFreteImpressa = new TQuery(QStringLiteral("Q_CartaFreteImpressa"));
    montaAbas();
}

TControleCTe::~TControleCTe()
{
    delete Q_CTeSelecionado;
    delete Q_CartaFrete;
    delete Q_CartaFreteImpressa;
}

void TControleCTe::montaAbas()
{
    const QString semViagem = QStringLiteral("NVL(C.ID_CTE_VIAGEM, 0)");
    f.Q_Cte->SQL.SetText(QString::fromUtf8(kColunasCTe).arg(semViagem) + QStringLiteral(
        " WHERE C.FECHADO = 1 AND C.ID_CTE IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 15)\n"
        " ORDER BY C.NUMERO_DOCUMENTO"));
    // The CT-e of the trips, issued by the trip's issuer: tied to a trip order of the trip or to
    // the trip itself.
    f.Q_Viagem->SQL.SetText(QString::fromUtf8(kColunasCTe).arg(QStringLiteral("V.ID_CTE_VIAGEM")) + QStringLiteral(R"SQL(
  LEFT JOIN ERP_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO
  JOIN ERP_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = NVL(VP.ID_CTE_VIAGEM, C.ID_CTE_VIAGEM)
  LEFT JOIN ERP_VEN.ENTIDADE EV ON EV.ID_ENTIDADE = V.ID_EMITENTE
 WHERE C.FECHADO = 1 AND V.ID_CTE_VIAGEM IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 14)
   AND ERP.SO_NUMERO(EV.CPF_CNPJ) = ERP.SO_NUMERO(C.EMITENTE_CNPJ)
 ORDER BY C.ESPECIE, C.SERIE, C.NUMERO_DOCUMENTO)SQL"));
    for (TQuery *q : {f.Q_Cte, f.Q_Viagem})
        q->SetCachedUpdates(true);
    for (TDBGrid *g : {f.cxGridDBTCTeAvulso, f.cxGridDBTViagem}) {
        for (auto [c, t] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"NUMERO_DOCUMENTO", "Número"}, {"SERIE", "Série"}, {"ESPECIE", "Espécie"}, {"SITUACAO_CTE", "Situação"},
                 {"DATA_EMISSAO", "Emissão"}, {"REMETENTE_RAZAO_SOCIAL", "Remetente"},
                 {"DESTINATARIO_RAZAO_SOCIAL", "Destinatário"}, {"VALOR_PRESTACAO_SERVICO_TOTAL", "Valor"},
                 {"CATEGORIA", "Categoria"}, {"NUMERO_AVERBACAO", "Averbação"}, {"CHAVE_ACESSO", "Chave de Acesso"}})
            g->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
    }
    for (TDBGrid *g : {f.cxGridDBTCTeAvulso, f.cxGridDBTViagem})
        g->OnCellClick = [this](TColumn *coluna) {
            if (coluna->FieldName == QLatin1String("SEL"))
                selecaoAlterada();
        };
    // "Averbar Seguro" under each grid.
    const auto botaoAverbar = [this](TTabSheet *aba, const char *nome) {
        auto *b = new TSpeedButton(aba, QString::fromLatin1(nome), QStringLiteral("Averbar Seguro"));
        b->SetHint(QStringLiteral("Averba o seguro da carga dos CT-e selecionados"));
        if (auto *l = qobject_cast<QBoxLayout *>(aba->layout()))
            l->addWidget(b, 0, Qt::AlignLeft);
        b->OnClick = [this](TObject *) {
            try {
                btnAverbarSeguroClick();
            } catch (const EAbort &) {
            }
        };
        return b;
    };
    btnAverbarSeguro = botaoAverbar(f.TabSheetViagem, "btnAverbarSeguro");
    btnAverbarSeguroManual = botaoAverbar(f.TabSheetCTe, "btnAverbarSeguroManual");
    // "Observações" of the trip's CT-e.
    btnObservacoesViagem = new TSpeedButton(f.TabSheetViagem, QStringLiteral("btnObservacoesViagem"), QStringLiteral("Observações"));
    if (auto *l = qobject_cast<QBoxLayout *>(f.TabSheetViagem->layout()))
        l->addWidget(btnObservacoesViagem, 0, Qt::AlignLeft);
    btnObservacoesViagem->OnClick = [this](TObject *) {
        try {
            btnObservacoesViagemClick();
        } catch (const EAbort &) {
        }
    };
}

void TControleCTe::abreAba(bool viagem)
{
    TTabSheet *aba = viagem ? f.TabSheetViagem : f.TabSheetCTe;
    for (int i = 0; i < f.PageControl1->PageCount(); ++i)
        f.PageControl1->Pages(i)->SetTabVisible(f.PageControl1->Pages(i) == aba);
    f.PageControl1->SetActivePage(aba);
    f.Panel4->SetVisible(true);
    f.btnExportaRomaneioExcel->SetVisible(false);
    f.btnDocumentos->SetVisible(true);
    for (TSpeedButton *b : {f.BtnCertificados, f.btnTermoCompromisso, f.btnComprovante, f.btnEncerra})
        b->SetVisible(false);
    f.LblDanfeDacte->SetCaption(QStringLiteral("DACTE"));
    TQuery *q = viagem ? f.Q_Viagem : f.Q_Cte;
    q->Close();
    q->Open();
    if (q->IsEmpty()) {
        MessageDlg(viagem ? QStringLiteral("Nenhum documento eletrônico a ser gerenciado")
                          : QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"),
                   mtWarning, {mbOK});
        return;
    }
    preparaServicoCTe(q, true);
    if (viagem)
        f.verificaMDFeRomaneioViagem(0, q->FieldByName(QStringLiteral("ID_CTE_VIAGEM"))->AsLargeInt());
    f.ShowModal();
}

void TControleCTe::preparaServicoCTe(TQuery *q, bool certificado)
{
    f.Servico().DefineAba(TAbaEDoc::CTe);
    f.Servico().ConsultaCTe = [this](const QString &chave, double id) { return consultarCTe(chave, qint64(id)); };
    f.setarParametrosEDoc(q->FieldByName(QStringLiteral("CNPJ"))->Value());
    if (certificado)
        f.VerificaVencimentoCertificado(QStringLiteral("cte"));
    f.carregarMotivosContingencia(f.Q_Parametros->Active() && !f.Q_Parametros->IsEmpty()
                                      ? f.Q_Parametros->FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString()
                                      : QString());
    f.vPermiteContigenciaFSDA = f.permiteContingenciaFSDA(q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
    carregarModosCTe();
}

void TControleCTe::consultaViagemRomaneio(qint64 romaneio)
{
    // The CT-e of the trip orders of the load list's invoices.
    const QString texto = QString::fromUtf8(kColunasCTe).arg(QStringLiteral("VP.ID_CTE_VIAGEM")) + QStringLiteral(R"SQL(
  JOIN ERP_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO
  JOIN ERP_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA
 WHERE C.FECHADO = 1 AND NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
 ORDER BY C.ESPECIE, C.SERIE, C.NUMERO_DOCUMENTO)SQL");
    f.Q_Viagem->Close();
    if (f.Q_Viagem->SQL.Text() != texto)
        f.Q_Viagem->SQL.SetText(texto);
    f.Q_Viagem->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(romaneio);
    f.Q_Viagem->Open();
}

void TControleCTe::gerenciarCTe() { abreAba(false); }
void TControleCTe::gerenciarViagem() { abreAba(true); }

void TControleCTe::consultarModoServico()
{
    try {
        f.Servico().Get(QStringLiteral("/DizadazAVODoz/cte/modo"));
        f.exibeFalhaComunicacao(false);
    } catch (const Exception &) {
        f.FSemControle = true;
        f.exibeFalhaComunicacao(true, QStringLiteral("Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele "
                                                     "está ativo."));
        return;
    }
    try {
        if (retornaModoCTe() == QLatin1String("CONTINGENCIA"))
            return;
    } catch (const Exception &e) {
        f.exibirLog(e.Message(), clRed);
    }
    try {
        consultarStatusServicoCTe();
    } catch (const Exception &e) {
        f.exibirLog(e.Message(), clRed);
    }
}

// ---- selection -------------------------------------------------------------------------------

void TControleCTe::gravaSelecao()
{
    const bool viagem = f.PageControl1->ActivePage() == f.TabSheetViagem;
    TQuery *q = viagem ? f.Q_Viagem : f.Q_Cte;
    TDBGrid *grade = viagem ? f.cxGridDBTViagem : f.cxGridDBTCTeAvulso;
    if (!q->Active())
        return;
    for (int row = 0; row < q->RecordCount(); ++row)
        if (grade->ValueAt(row, QStringLiteral("SEL")).toInt() == 1)
            InsereClausulaIn(1, grade->ValueAt(row, QStringLiteral("ID_CTE")).toLongLong());
}

TQuery *TControleCTe::selecionarCTe()
{
    LimpaClausulaIn(1);
    gravaSelecao();
    Q_CTeSelecionado->Close();
    Q_CTeSelecionado->Open();
    return Q_CTeSelecionado;
}

void TControleCTe::selecaoAlterada()
{
    TQuery *selecao = selecionarCTe();
    selecao->Last();
    const QString especie = selecao->IsEmpty() ? QString() : selecao->FieldByName(QStringLiteral("ESPECIE"))->AsString();
    if (especie == QLatin1String("CTe")) {
        f.habilitaBotoesOperacao(true, true);
    } else if (especie == QLatin1String("CT")) {
        f.btnImprime->SetEnabled(true);
        f.btnPreview->SetEnabled(true);
        for (TSpeedButton *b : {f.btnEnvia, f.btnResolve, f.btnCancela, f.btnEncerra, f.btnReenvia, f.btnExporta,
                                f.btnInutiliza, f.btnDocumentos, f.BtnCertificados})
            b->SetEnabled(false);
        f.btnTermoCompromisso->SetVisible(false);
    } else {
        f.habilitaBotoesOperacao(false, false);
    }
    // A CT-e issued outside the system is cancelled in the database alone.
    if (!selecao->IsEmpty() && selecao->FieldByName(QStringLiteral("DOCUMENTO_EMITIDO_FORA_SISTEMA"))->AsInteger() == 1)
        f.btnCancela->SetEnabled(true);
}

void TControleCTe::marcarLinhas(int modo)
{
    const bool viagem = f.PageControl1->ActivePage() == f.TabSheetViagem;
    TQuery *q = viagem ? f.Q_Viagem : f.Q_Cte;
    TDBGrid *grade = viagem ? f.cxGridDBTViagem : f.cxGridDBTCTeAvulso;
    if (modo != -1) {
        q->Close();
        q->Open();
    }
    if (q->IsEmpty())
        return;
    QList<QVariant> chaves;
    for (int row = 0; row < q->RecordCount(); ++row)
        chaves << grade->ValueAt(row, QStringLiteral("ID_CTE"));
    for (const QVariant &chave : chaves) {
        if (!q->Locate(QStringLiteral("ID_CTE"), chave))
            continue;
        TField *sel = q->FieldByName(QStringLiteral("SEL"));
        q->Edit();
        sel->SetAsInteger(modo == -1 ? (sel->AsInteger() == 1 ? 0 : 1) : modo);
        q->Post();
    }
    q->First();
}

void TControleCTe::remarcarSelecaoCTe(TDataSet *selecao)
{
    try {
        TQuery *atual = f.queryAtual();
        if (!atual || (atual != f.Q_Cte && atual != f.Q_Viagem))
            return;
        atual->Close();
        atual->Open();
        for (selecao->First(); !selecao->Eof(); selecao->Next()) {
            if (!atual->Locate(QStringLiteral("ID_CTE"), selecao->FieldByName(QStringLiteral("ID_CTE"))->Value()))
                continue;
            atual->Edit();
            atual->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
            atual->Post();
        }
        atual->First();
    } catch (const Exception &e) {
        f.exibirLog(e.Message(), clBlack);
    }
}

// ---- modes and status ------------------------------------------------------------------------

void TControleCTe::carregarModosCTe()
{
    f.comboModo->Items->Clear();
    f.comboModo->Items->Add(QStringLiteral("Normal"));
    f.comboModo->Items->Add(f.vPermiteContigenciaFSDA ? QStringLiteral("FS-DA") : QStringLiteral("FS-DA (Desabilitado)"));
    f.comboModo->Items->Add(QStringLiteral("SVC-RS"));
    f.comboModo->Items->Add(QStringLiteral("SVC-SP"));
    f.comboModo->SetItemIndex(-1);
}

TFormaEmissao TControleCTe::formaEmissaoCTe() const
{
    switch (f.comboModo->ItemIndex()) {
    case 1:
        return {5, QStringLiteral("FS-DA"), f.motivoContingenciaSelecionado()};
    case 2:
        return {7, QStringLiteral("SVC-RS"), f.motivoContingenciaSelecionado()};
    case 3:
        return {8, QStringLiteral("SVC-SP"), f.motivoContingenciaSelecionado()};
    default:
        return {1, QStringLiteral("Normal"), f.motivoContingenciaSelecionado()};
    }
}

void TControleCTe::consultarStatusServicoCTe()
{
    if (RetornaConfiguracao(QStringLiteral("codigo_pais_empresa")).toInt() == 5860 || !f.btnAtualizaStatus->Enabled())
        return;
    f.btnAtualizaStatus->SetEnabled(false);
    f.exibirLog(QStringLiteral("Consultando Status do Serviço..."));
    const QString retorno = f.Servico().Get(QStringLiteral("/DizadazAVODoz/cte/status"));
    if (f.verificaCertificadoVencido(retorno))
        return;
    // Hiding the failure panel enables the buttons: "Atualiza" stays off until the timer fires.
    f.btnAtualizaStatus->SetEnabled(false);
    f.Servico().validaException(retorno);
    validarStatusCTe(retorno);
    f.limparLog();
    f.TimerAtualizaStatus->SetEnabled(false);
    f.TimerAtualizaStatus->SetEnabled(true);
}

void TControleCTe::validarStatusCTe(const QString &retorno)
{
    QString t = depois(retorno.trimmed(), QStringLiteral("AMBIENTE="));
    f.lblAmbiente->SetCaption(trecho(t, QStringLiteral("MODOATUAL")));
    t = depois(t, QStringLiteral("MODOATUAL="));
    const QString inicio = t.left(10).toUpper();
    int tamanho = 0;
    if (inicio.contains(QLatin1String("NORMAL")))
        tamanho = 6;
    else if (inicio.contains(QLatin1String("FSDA")))
        tamanho = 4;
    else if (inicio.contains(QLatin1String("SVCRS")) || inicio.contains(QLatin1String("SVCSP")))
        tamanho = 5;
    const QString palavra = t.left(tamanho).trimmed();
    if (palavra.compare(QLatin1String("Normal"), Qt::CaseInsensitive) == 0)
        f.comboModo->SetItemIndex(0);
    else if (palavra == QLatin1String("FSDA"))
        f.comboModo->SetItemIndex(1);
    else if (palavra == QLatin1String("SVCRS"))
        f.comboModo->SetItemIndex(2);
    else if (palavra == QLatin1String("SVCSP"))
        f.comboModo->SetItemIndex(3);
    f.comboModo->Tag = f.comboModo->ItemIndex();
    f.GroupBoxMotivoContingencia->SetVisible(f.comboModo->ItemIndex() == 1);
    t = depois(t, QStringLiteral("SCAN="), 4);
    f.lblScan->SetCaption(trecho(t, QStringLiteral("NORMAL=")));
    t = depois(t, QStringLiteral("NORMAL="), 4);
    f.lblSefaz->SetCaption(trecho(t, QStringLiteral("[Estatística]")));
}

void TControleCTe::alterarModoCTe(const QString &modo)
{
    const QString palavra = QString(modo).remove(QLatin1Char('-')).trimmed();
    try {
        f.limparLog();
        f.exibirLog(QStringLiteral("Solicitando alteração de modo ..."));
        const QString retorno = f.Servico().Get(QStringLiteral("/DizadazAVODoz/cte/modo?Modo=")
                                                + QString::fromLatin1(QUrl::toPercentEncoding(palavra)));
        f.exibirLog(QStringLiteral("recuperando retorno ..."));
        f.Servico().validaException(retorno);
        f.validarModo(retorno);
        f.comboModo->Tag = f.comboModo->ItemIndex();
        if (f.comboModo->ItemIndex() != 1)
            consultarStatusServicoCTe();
        if (modo.toUpper() != QLatin1String("FS-DA")) {
            f.GroupBoxMotivoContingencia->SetVisible(false);
            MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para ") + modo, mtInformation, {mbOK});
        } else {
            f.GroupBoxMotivoContingencia->SetVisible(true);
            MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + modo
                           + QStringLiteral("\rInforme o Motivo da Contingência."),
                       mtInformation, {mbOK});
        }
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        MessageDlg(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r")
                       + e.Message(),
                   mtError, {mbOK});
    }
}

QString TControleCTe::retornaModoCTe()
{
    const QString retorno = f.Servico().Get(QStringLiteral("/DizadazAVODoz/cte/modo?getconfig"));
    f.Servico().validaException(retorno);
    if (!retorno.toUpper().contains(QLatin1String("MODOOPERACAO=FSDA")))
        return QStringLiteral("NORMAL");
    const QString ambiente = depois(retorno, QStringLiteral("AMBIENTE=")).left(1);
    f.lblAmbiente->SetCaption(ambiente == QLatin1String("2") ? QStringLiteral("Homologação") : QStringLiteral("Produção"));
    f.comboModo->SetItemIndex(1);
    f.comboModo->Tag = 1;
    f.GroupBoxMotivoContingencia->SetVisible(true);
    return QStringLiteral("CONTINGENCIA");
}

// ---- sending ---------------------------------------------------------------------------------

bool TControleCTe::verificaSelecaoCTe(const QString &operacao)
{
    bool resultado = true;
    const bool envio = operacao == QLatin1String("E");
    if (Q_CTeSelecionado->IsEmpty()) {
        MessageDlg(QStringLiteral("Atenção! Selecione um CTe para prosseguir! "), mtWarning, {mbOK});
        resultado = false;
    }
    bool recusado = false;
    for (Q_CTeSelecionado->First(); !Q_CTeSelecionado->Eof(); Q_CTeSelecionado->Next()) {
        const QString s = Q_CTeSelecionado->FieldByName(QStringLiteral("SITUACAO"))->AsString();
        if (s != (envio ? QLatin1String("D") : QLatin1String("P"))
            || Q_CTeSelecionado->FieldByName(QStringLiteral("FECHADO"))->AsInteger() == 0)
            recusado = true;
    }
    Q_CTeSelecionado->First();
    // On a load list's trip: the NF-e each CT-e carries must be authorised before the CT-e goes.
    QStringList notasPendentes;
    if (f.Q_VerificaFat_NFe_CTe && f.Q_VerificaFat_NFe_CTe->Active() && !f.Q_VerificaFat_NFe_CTe->IsEmpty()) {
        TQuery Q_buscaNotaporCte;
        Q_buscaNotaporCte.SQL.SetText(QStringLiteral(R"SQL(
SELECT NF.NUMERO_DOCUMENTO, NF.SITUACAO
  FROM ERP_FIS.CTE C
  JOIN ERP_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO
  JOIN ERP_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA
  JOIN ERP_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL
 WHERE C.ID_CTE = :ID_CTE
 ORDER BY NF.NUMERO_DOCUMENTO)SQL"));
        for (Q_CTeSelecionado->First(); !Q_CTeSelecionado->Eof(); Q_CTeSelecionado->Next()) {
            Q_buscaNotaporCte.Close();
            Q_buscaNotaporCte.ParamByName(QStringLiteral("ID_CTE"))
                ->SetAsLargeInt(Q_CTeSelecionado->FieldByName(QStringLiteral("ID_CTE"))->AsLargeInt());
            Q_buscaNotaporCte.Open();
            if (Q_buscaNotaporCte.IsEmpty()
                || Q_buscaNotaporCte.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A"))
                notasPendentes << QStringLiteral("CTe ") + Q_CTeSelecionado->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString()
                        + QStringLiteral(" - NFe ") + Q_buscaNotaporCte.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        }
        Q_CTeSelecionado->First();
    }
    if (recusado) {
        MessageDlg(envio ? QStringLiteral("Atenção! Somente é permitido enviar CTe fechado e em Digitação!") + kCR
                               + QStringLiteral("Utilize o botão resolver caso tenha CTe em Processamento.")
                         : QStringLiteral("Atenção! Somente é permitido resolver CTe em Processamento!") + kCR
                               + QStringLiteral("Utilize o botão enviar caso tenha CTe em Digitação."),
                   mtWarning, {mbOK});
        resultado = false;
    }
    if (envio && !notasPendentes.isEmpty()) {
        MessageDlg(QStringLiteral("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!") + kCR
                       + QStringLiteral("Verifique: ") + kCR + notasPendentes.join(kCR),
                   mtWarning, {mbOK});
        resultado = false;
    }
    if (envio && formaEmissaoCTe().codigo == 5 && f.motivoContingenciaSelecionado().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "), mtWarning, {mbOK});
        resultado = false;
    }
    return resultado;
}

void TControleCTe::enviarCTe(TQuery *selecao)
{
    VerificaPermissaoCTe();
    if (!verificaSelecaoCTe(QStringLiteral("E")))
        return;
    try {
        if (!selecao->IsEmpty())
            consultarStatusServicoCTe();
        f.limparLog();
        TRetornoManager retorno;
        enviarLoteCTe(selecao, retorno);
        f.exibirLog(QString());
        averbarSeguroCTe(selecao);
    } catch (const EAbort &) {
        remarcarSelecaoCTe(selecao);
        throw;
    } catch (const Exception &e) {
        remarcarSelecaoCTe(selecao);
        f.exibirLog(e.Message(), clRed);
    }
}

void TControleCTe::setarFormaEmissaoCTe(TCTe &cte)
{
    const TFormaEmissao modo = formaEmissaoCTe();
    cte.descricaoFormaEmissao = modo.descricao;
    executa(QStringLiteral(
                "UPDATE ERP_FIS.CTE SET FORMA_EMISSAO = :FORMA,\n"
                "       CONTINGENCIA_DATA = CASE WHEN :FORMA = 5 THEN LOCALTIMESTAMP(0) END,\n"
                "       CONTINGENCIA_JUSTIFICATIVA = CASE WHEN :FORMA = 5 THEN CAST(:MOTIVO AS varchar) END\n"
                " WHERE ID_CTE = :ID"),
            [&](TQuery &q) {
                q.ParamByName(QStringLiteral("FORMA"))->SetAsInteger(modo.codigo);
                q.ParamByName(QStringLiteral("MOTIVO"))->SetAsString(f.motivoContingenciaSelecionado());
                q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(cte.id_cte);
            },
            QStringLiteral("Problemas ao setar a forma de Emissão do CTe! "));
}

void TControleCTe::enviarLoteCTe(TQuery *selecao, TRetornoManager &retorno)
{
    if (f.consultarNumeroAutomatico(QStringLiteral("CTE")) == QLatin1String("1"))
        throw Exception(QStringLiteral("Atenção! Operação não permitida!") + kCR
                        + QStringLiteral("    O ducumento CT-e está com numeração") + kCR
                        + QStringLiteral("      automática ativa no ManagerEdoc."));
    if (!f.Q_Parametros->Active()) {
        f.Q_Parametros->Close();
        f.Q_Parametros->Open();
    }
    const QString versao = f.Q_Parametros->IsEmpty()
        ? QString() : f.Q_Parametros->FieldByName(QStringLiteral("VERSAO_CTE_MODAL"))->AsString();
    TContextoCTe contexto;
    contexto.exibirLog = [this](const QString &texto, const QColor &c) {
        f.exibirLog(texto, RGB(c.red(), c.green(), c.blue()));
    };
    contexto.csrt = LeCSRT();
    TEscritorCTe escritor(contexto);
    // Preparing one CT-e: the console's mode, processing, then its text.
    const auto prepara = [&](TCTe &cte, qint64 id, QStringList &texto) {
        cte.id_cte = id;
        setarFormaEmissaoCTe(cte);
        setarSituacaoCTeProcessamento(id);
        escritor.gerarCTeTX2(cte);
        texto << cte.CTe;
    };
    const TFormaEmissao modo = formaEmissaoCTe();
    const QString d = f.delimitador.isEmpty() ? QStringLiteral("|") : f.delimitador;

    if (versao.trimmed() != QLatin1String("4.00")) {
        f.exibirLog(QStringLiteral("Montando lote de envio CTe..."));
        QStringList lote;
        const qint64 numeroLote = gerarNumeroLoteCTe(lote, versao);
        lote << QStringLiteral("Formato=tx2");
        int adicionados = 0;
        for (selecao->First(); !selecao->Eof(); selecao->Next()) {
            const qint64 id = selecao->FieldByName(QStringLiteral("ID_CTE"))->AsLargeInt();
            const QString numero = selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
            if (!escritor.validaTagsCTe(numero, id))
                continue;
            TCTe cte;
            prepara(cte, id, lote);
            ++adicionados;
            f.exibirLog(QStringLiteral("CTe ") + numero + QStringLiteral(" adicionado ao lote."));
        }
        // A batch without any CT-e is not sent: the service would only answer with an error.
        if (adicionados == 0)
            return;
        f.exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"));
        f.Servico().validaException(f.Servico().Post(QStringLiteral("/DizadazAVODoz/cte/envia"), {CampoArquivo(lote)}));
        const QString respostas = f.Servico().Get(kConsultaLote + QString::number(numeroLote));
        selecao->Close();
        selecao->Open();
        for (const QString &linha : respostas.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts)) {
            const QString chave = linha.section(d, 1, 1).trimmed();
            if (chave.isEmpty() || !selecao->Locate(QStringLiteral("CHAVE_ACESSO"), chave))
                continue;
            const qint64 id = selecao->FieldByName(QStringLiteral("ID_CTE"))->AsLargeInt();
            try {
                const TRetornoManager r = f.Servico().validaRetornoEnvio(double(id), chave, false, modo.descricao, linha);
                tratarRetornoCTe(r, false);
                exibirRetornoCTe(r);
                retorno = r;
            } catch (const EAbort &) {
                throw;
            } catch (const Exception &e) {
                try {
                    TCTe cte;
                    cte.id_cte = id;
                    setarFormaEmissaoCTe(cte);
                } catch (const Exception &) {
                }
                f.exibirLog(e.Message(), clRed);
            }
        }
        return;
    }

    // Layout 4.00: one request per CT-e, in the order of the grid's rows.
    const bool viagem = f.PageControl1->ActivePage() == f.TabSheetViagem;
    TDBGrid *grade = viagem ? f.cxGridDBTViagem : f.cxGridDBTCTeAvulso;
    TQuery *aba = viagem ? f.Q_Viagem : f.Q_Cte;
    QStringList numeros;
    for (int row = 0; row < aba->RecordCount(); ++row)
        numeros << grade->ValueAt(row, QStringLiteral("NUMERO_DOCUMENTO")).toString();
    for (const QString &numero : numeros) {
        if (!selecao->Locate(QStringLiteral("NUMERO_DOCUMENTO"), numero))
            continue;
        const qint64 id = selecao->FieldByName(QStringLiteral("ID_CTE"))->AsLargeInt();
        TCTe cte;
        cte.chave_acesso = selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
        if (!escritor.validaTagsCTe(cte.chave_acesso, id))
            continue;  // nothing to send for it
        QStringList texto = {QStringLiteral("Formato=tx2")};
        prepara(cte, id, texto);
        f.exibirLog(QStringLiteral("CTe ") + numero + QStringLiteral(" enviado a SEFAZ."));
        f.exibirLog(QStringLiteral("CTe ") + numero + QStringLiteral(" aguardando retorno da SEFAZ"));
        f.Servico().validaException(f.Servico().Post(QStringLiteral("/DizadazAVODoz/cte/envia"), {CampoArquivo(texto)}));
        const TRetornoManager r = consultarCTe(cte.chave_acesso, id);
        if (r.situacao != QLatin1String("A"))
            continue;  // stays in processing until a resolve
        try {
            tratarRetornoCTe(r, false);
            exibirRetornoCTe(r);
            f.exibirLog(QString());
            retorno = r;
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            f.exibirLog(e.Message(), clRed);
        }
    }
}

// ---- answers and situations ------------------------------------------------------------------

void TControleCTe::tratarRetornoCTe(const TRetornoManager &retorno, bool descartar)
{
    gravarXmlCTe(retorno);
    const qint64 id = qint64(retorno.id_documento);
    const QString &s = retorno.situacao;
    if (s == QLatin1String("A")) {
        setarSituacaoCTeAutorizada(retorno);
    } else if (s == QLatin1String("G")) {
        setarSituacaoCTeDenegado(id);
    } else if (s == QLatin1String("C")) {
        setarSituacaoCTeCancelado(id, retorno.chaveAcesso, QStringLiteral("R"));
    } else if (s == QLatin1String("P")) {
        setarSituacaoCTeProcessamento(id);
    } else if (s == QLatin1String("D") && descartar) {
        descartarCTe(retorno.chaveAcesso);
        setarSituacaoCTeDigitacao(id);
    }
}

void TControleCTe::gravarXmlCTe(const TRetornoManager &retorno)
{
    QString xml = retorno.xmlDestinatario;
    if (xml.isEmpty()) {
        try {
            xml = f.Servico().Get(QStringLiteral("/DizadazAVODoz/cte/xml?ChaveNota=") + CodificaURL(retorno.chaveAcesso));
        } catch (const Exception &) {
            xml.clear();  // the authorisation stands without its XML
        }
    }
    if (TClienteEDoc::validaExceptionSemRetornarExcecao(xml))
        xml = QStringLiteral("  ");
    if (xml.isEmpty())
        return;
    executa(QStringLiteral("UPDATE ERP_FIS.CTE SET ARQUIVO_CTE = :XML WHERE ID_CTE = :ID"),
            [&](TQuery &q) {
                q.ParamByName(QStringLiteral("XML"))->SetAsMemo(xml);
                q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(retorno.id_documento));
            },
            QStringLiteral("Problemas ao setar o XML no CTe!") + kCR);
}

void TControleCTe::setarSituacaoCTeAutorizada(const TRetornoManager &retorno)
{
    if (retorno.situacao != QLatin1String("A"))
        return;
    executa(QStringLiteral(
                "UPDATE ERP_FIS.CTE SET SITUACAO = 'A', DATA_AUTORIZACAO = TO_TIMESTAMP(:DATA, 'DD/MM/YYYY HH24:MI:SS'),\n"
                "       NUMERO_PROTOCOLO = :PROTOCOLO\n"
                " WHERE ID_CTE = :ID"),
            [&](TQuery &q) {
                q.ParamByName(QStringLiteral("DATA"))->SetAsString(retorno.dataAutorizacao);
                q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(retorno.protocolo);
                q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(retorno.id_documento));
            },
            QStringLiteral("Problemas ao setar a CTe para Autorizada") + kCR);
}

void TControleCTe::setarSituacaoCTeDigitacao(qint64 id)
{
    executa(QStringLiteral("UPDATE ERP_FIS.CTE SET SITUACAO = 'D', FORMA_EMISSAO = 1 WHERE ID_CTE = :ID"),
            [id](TQuery &q) { q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id); },
            QStringLiteral("Problemas ao setar a CTe em digitação") + kCR);
}

void TControleCTe::setarSituacaoCTeProcessamento(qint64 id)
{
    executa(QStringLiteral("UPDATE ERP_FIS.CTE SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(UPPER(SESSION_USER))\n"
                           " WHERE ID_CTE = :ID"),
            [id](TQuery &q) { q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id); },
            QStringLiteral("Problemas ao setar a CTe em processamento") + kCR);
}

void TControleCTe::setarSituacaoCTeDenegado(qint64 id)
{
    comReplicacao([id] {
        TQuery q;
        q.SQL.SetText(QStringLiteral("UPDATE ERP_FIS.CTE SET SITUACAO = 'G' WHERE ID_CTE = :ID"));
        q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
        q.ExecSQL();
    });
    cancelaNoPacote(id, QStringLiteral("G"));
}

void TControleCTe::setarSituacaoCTeCancelado(qint64 id, const QString &chave, const QString &tipo)
{
    try {
        const TRetornoManager r = consultarCTe(chave, id);
        QString xml;
        recuperarXMLCancelamentoCTe(chave, xml);
        comReplicacao([&] {
            TQuery q;
            q.SQL.SetText(QStringLiteral(
                "UPDATE ERP_FIS.CTE SET SITUACAO = 'C', XML_CANCELAMENTO = :XML,\n"
                "       DATA_CANCELAMENTO = TO_TIMESTAMP(:DATA, 'DD/MM/YYYY HH24:MI:SS')\n"
                " WHERE ID_CTE = :ID"));
            q.ParamByName(QStringLiteral("XML"))->SetAsMemo(xml);
            q.ParamByName(QStringLiteral("DATA"))->SetAsString(r.dataCancelamento);
            q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
            q.ExecSQL();
        });
        if (tipo == QLatin1String("R"))
            cancelaNoPacote(id, QStringLiteral("C"));
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Problemas ao setar a CTe Cancelado") + kCR + e.Message());
    }
}

void TControleCTe::descartarCTe(const QString &chave)
{
    QString resposta;
    try {
        resposta = f.Servico().Post(QStringLiteral("/DizadazAVODoz/cte/descarta"), {QStringLiteral("chaveNota=") + CodificaURL(chave)});
        f.Servico().validaException(resposta);
    } catch (const Exception &e) {
        // A CT-e the service no longer knows needs no discarding.
        if (resposta.contains(QStringLiteral("não foi encontrad")))
            return;
        throw Exception(QStringLiteral("Problemas ao descartar CTe do Manager e-Doc!") + e.Message());
    }
}

void TControleCTe::exibirRetornoCTe(const TRetornoManager &r)
{
    const QString inicio = QStringLiteral("CTe: ") + r.numero_documento + QStringLiteral(" : Resultado: ");
    const QString longo = inicio + r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno;
    const QString &s = r.situacao;
    if (s == QLatin1String("C") || (s == QLatin1String("P") && r.descricaoFormaEmissao == QLatin1String("FS-DA")))
        f.exibirLog(inicio + r.descricaoRetorno, clGreen);
    else if (s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G"))
        f.exibirLog(longo, clRed);
    else if (s == QLatin1String("A"))
        f.exibirLog(longo, clGreen);
    else
        f.exibirLog(longo, clBlack);
}

TRetornoManager TControleCTe::consultarCTe(const QString &chave, qint64 id)
{
    const QString resposta = f.Servico().Get(kConsultaChave + CodificaURL(chave));
    return f.Servico().lerRetornoConsulta(resposta, double(id));
}

void TControleCTe::recuperarXMLCancelamentoCTe(const QString &chave, QString &xml)
{
    try {
        const QString resposta = f.Servico().Get(
            QStringLiteral("/DizadazAVODoz/cte/consulta?limite=1&Campos=xmlctecancelamento&Visao=TspdCTe&Filtro=chave=")
            + CodificaURL(chave));
        f.Servico().validaException(resposta);
        const QString resto = resposta.mid(9);
        const QString fim = QStringLiteral("</procEventoCTe>");
        const int p = resto.indexOf(fim);
        xml = p < 0 ? resto.left(15) : resto.left(p + fim.size());
    } catch (const Exception &) {
        // The cancellation stands without its event XML.
    }
}

// ---- resolving -------------------------------------------------------------------------------

void TControleCTe::resolverCTe(TQuery *selecao)
{
    f.limparLog();
    if (formaEmissaoCTe().codigo != 1) {
        MessageDlg(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), mtWarning, {mbOK});
        return;
    }
    if (!verificaSelecaoCTe(QStringLiteral("R")))
        return;
    try {
        if (!selecao->IsEmpty())
            consultarStatusServicoCTe();
        QList<QPair<qint64, QString>> documentos;
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            documentos << qMakePair(selecao->FieldByName(QStringLiteral("ID_CTE"))->AsLargeInt(),
                                    selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString());
        for (const auto &[id, chave] : documentos) {
            TRetornoManager r;
            resolverCTePorChave(id, chave, r);
            f.exibirLog(QString());
        }
        averbarSeguroCTe(selecao);
    } catch (const EAbort &) {
        remarcarSelecaoCTe(selecao);
        throw;
    } catch (const Exception &e) {
        remarcarSelecaoCTe(selecao);
        f.exibirLog(e.Message(), clRed);
    }
}

void TControleCTe::resolverCTePorChave(qint64 id, const QString &chave, TRetornoManager &retorno)
{
    try {
        f.exibirLog(QStringLiteral("Consultando CTe ..."));
        TRetornoManager r = consultarCTe(chave, id);
        static const QStringList kPendente = {QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"),
                                              QStringLiteral("ENVIADA"), QStringLiteral("REJEITADA")};
        if (kPendente.contains(r.situacao)) {
            try {
                f.exibirLog(QStringLiteral("Setando parâmetros ..."));
                f.exibirLog(QStringLiteral("Resolvendo CTe..."));
                const QString resposta = f.Servico().Post(QStringLiteral("/DizadazAVODoz/cte/resolve"),
                                                          {QStringLiteral("chaveNota=") + CodificaURL(chave)});
                if (f.verificarServicoParalisado(resposta))
                    Abort();
                f.Servico().validaException(resposta);
                r = f.Servico().validaRetornoEnvio(double(id), chave, true, QString(), QString());
            } catch (const Exception &e) {
                if (!e.Message().contains(QStringLiteral("EspdManCTeHandleNotFoundException")))
                    descartarCTe(chave);
                setarSituacaoCTeDigitacao(id);
                throw;
            }
        } else if (r.descricaoRetorno.isEmpty()) {
            r.descricaoRetorno = QStringLiteral("CTe Resolvido, faça as correções e transmita novamente");
        }
        f.exibirLog(QStringLiteral("Processando retorno..."));
        tratarRetornoCTe(r, true);
        exibirRetornoCTe(r);
        retorno = r;
    } catch (const EAbort &) {
        // The paralysed service was already reported in the log.
    } catch (const Exception &e) {
        f.exibirLog(e.Message(), clRed);
    }
}

// ---- e-mail ----------------------------------------------------------------------------------

void TControleCTe::verificaSelecaoReenviarEmailCTe(TQuery *selecao)
{
    edoc::verificaSelecaoEmail(selecao, {QStringLiteral("SITUACAO"), QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("cte(s)"),
                                   QStringLiteral("CTes"), QStringLiteral("uma CTe"), true});
}

void TControleCTe::gerenciaReenvioEmailsCte(TQuery *selecao)
{
    static const char *const kPartes[] = {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "TOMADOR"};
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const int papel = selecao->FieldByName(QStringLiteral("TOMADOR_PAPEL"))->AsInteger();
        qint64 entidade = 0;
        QString nome;
        if (papel >= 0 && papel <= 4) {
            const QString parte = QString::fromLatin1(kPartes[papel]);
            entidade = selecao->FieldByName(parte + QStringLiteral("_ID_ENTIDADE"))->AsLargeInt();
            nome = selecao->FieldByName(parte + QStringLiteral("_RAZAO_SOCIAL"))->AsString();
        }
        enviarEmailCTe(selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(), nome,
                       selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(), entidade);
    }
}

void TControleCTe::enviarEmailCTe(const QString &chave, const QString &nome, const QString &numero, qint64 idEntidade)
{
    f.exibirLog(QStringLiteral("Configurando envio de email..."));
    f.exibirLog(QStringLiteral("Carregando parâmetros..."));
    TQuery Q_email;
    Q_email.SQL.SetText(QStringLiteral(
        "SELECT DISTINCT EMAIL FROM ERP_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO_MAIL = 'FA'\n"
        " ORDER BY EMAIL"));
    Q_email.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsLargeInt(idEntidade);
    Q_email.Open();
    if (Q_email.IsEmpty()) {
        f.exibirLog(QStringLiteral("Não existe email cadastrado para destinatário: ") + nome + QStringLiteral(", cte :") + numero,
                    clRed);
        return;
    }
    for (; !Q_email.Eof(); Q_email.Next()) {
        try {
            const QStringList linhas = {
                QStringLiteral("EmailDestinatario=") + Q_email.Fields[0]->AsString(), QStringLiteral("ChaveNota=") + chave,
                QStringLiteral("EmailCCo="), QStringLiteral("EmailCC="),
                QStringLiteral("Assunto=Envio de Conhecimento Transporte Eletrônico CT-e: ") + numero,
                QStringLiteral("Texto=Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico"),
                QStringLiteral("AnexaPDF=1")};
            f.exibirLog(QStringLiteral("Enviando email..."));
            const QString resposta = f.Servico().PostTexto(QStringLiteral("/DizadazAVODoz/cte/email"),
                                                           CodificaURL(linhas.join(QStringLiteral("\r\n"))));
            f.exibirLog(QStringLiteral("Recuperando retorno..."));
            f.Servico().validaException(resposta);
            f.exibirLog(resposta + QStringLiteral("! CTe: ") + numero + QStringLiteral(" ! Destinatário :") + nome, clGreen);
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            f.habilitaBotoesOperacao(true, false);
            f.exibirLog(e.Message(), clRed);
        }
    }
}

// ---- DACTE -----------------------------------------------------------------------------------

void TControleCTe::imprimeCTe()
{
    Botoes botoes(f);
    TQuery *selecao = selecionarCTe();
    if (selecao->IsEmpty()) {
        MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), mtWarning, {mbOK});
        Abort();
    }
    QStringList naoImpressos;
    bool impresso = false;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const QString s = selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString();
        if (s == QLatin1String("A") || s == QLatin1String("C") || selecao->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() != 1) {
            f.Servico().validaException(f.Servico().Get(
                QStringLiteral("/DizadazAVODoz/cte/imprime?ChaveNota=") + CodificaURL(selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString())
                + QStringLiteral("&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1")));
            impresso = true;
        } else {
            naoImpressos << selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        }
    }
    const QString lista = naoImpressos.join(QStringLiteral(", "));
    const QString aviso = QStringLiteral("Os Documentos ") + lista
        + QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
    if (!impresso)
        MessageDlg(aviso, mtWarning, {mbOK});
    else if (!lista.isEmpty())
        MessageDlg(aviso + QStringLiteral("\rOS outros Documentos Selecionados foram impressos!"), mtWarning, {mbOK});
    else
        MessageDlg(QStringLiteral("Documentos impressos na impressora padrão!"), mtInformation, {mbOK});
}

namespace {

// The conference report of the CT-e not printed by the service: one page per CT-e of key list 5
// (ordinary CT-e) or 25 (manual documents).
class RelatorioDacteConferencia : public TRelatorio {
public:
    explicit RelatorioDacteConferencia(int chave) : m_chave(chave) {}
    QString TituloRelatorio() const override { return QStringLiteral("DACTE para Conferência"); }
    int QuantidadePaginas() override
    {
        if (!m_lido)
            Le();
        return int(m_ctes.size());
    }
    QPageLayout LayoutPagina(int) override
    {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    }
    void DesenhaPagina(QPainter &p, int pagina) override
    {
        const QStringList &linhas = m_ctes.at(pagina);
        QFont fonte = p.font();
        fonte.setPointSizeF(9);
        p.setFont(fonte);
        p.drawRect(30, 30, 734, 60);
        QFont titulo = fonte;
        titulo.setBold(true);
        titulo.setPointSizeF(12);
        p.setFont(titulo);
        p.drawText(QRect(35, 35, 724, 50), Qt::AlignCenter,
                   QStringLiteral("DACTE - Documento para Conferência\n%1/%2").arg(pagina + 1).arg(m_ctes.size()));
        p.setFont(fonte);
        int y = 100;
        for (const QString &l : linhas) {
            p.drawText(QRect(35, y, 724, 16), l);
            y += 17;
        }
    }

private:
    void Le()
    {
        m_lido = true;
        TQuery q;
        q.SQL.SetText(QStringLiteral(R"SQL(
SELECT C.ID_CTE, C.NUMERO_DOCUMENTO, C.SERIE, C.DATA_EMISSAO, C.CHAVE_ACESSO, C.EMITENTE_RAZAO_SOCIAL,
       C.REMETENTE_RAZAO_SOCIAL, C.DESTINATARIO_RAZAO_SOCIAL,
       CASE C.TOMADOR_PAPEL WHEN 0 THEN C.REMETENTE_RAZAO_SOCIAL WHEN 1 THEN C.EXPEDIDOR_RAZAO_SOCIAL
            WHEN 2 THEN C.RECEBEDOR_RAZAO_SOCIAL WHEN 3 THEN C.DESTINATARIO_RAZAO_SOCIAL ELSE C.TOMADOR_RAZAO_SOCIAL END AS TOMADOR,
       CASE C.TIPO_CTE WHEN 0 THEN 'CT-e Normal' WHEN 1 THEN 'Complemento de Valores' WHEN 2 THEN 'Anulação de Valores'
            WHEN 3 THEN 'Substitutivo' END AS TIPO,
       CASE C.TIPO_SERVICO WHEN 0 THEN 'Normal' WHEN 1 THEN 'Subcontratação' WHEN 2 THEN 'Redespacho'
            WHEN 3 THEN 'Redespacho Intermediário' WHEN 4 THEN 'Vinculado ao Multimodal' END AS SERVICO,
       C.MUNICIPIO_INICIO || ' - ' || C.UF_INICIO AS INICIO, C.MUNICIPIO_FIM || ' - ' || C.UF_FIM AS FIM,
       C.ICMS_BASE_CALCULO, C.ICMS_ALIQUOTA, C.ICMS_VALOR, C.VALOR_TOTAL_CARGA, C.VALOR_PRESTACAO_SERVICO_TOTAL,
       C.VALOR_PRESTACAO_SERV_RECEBER, ERP_NFE.DESCRICAO_SITUACAO(C.SITUACAO) AS SITUACAO
  FROM ERP_FIS.CTE C
 WHERE C.ID_CTE IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = :CHAVE)
 ORDER BY C.NUMERO_DOCUMENTO)SQL"));
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(m_chave);
        q.Open();
        const auto v = [&q](const char *c) { return FormatFloat(QStringLiteral("#,0.00"), q.FieldByName(QString::fromLatin1(c))->AsFloat()); };
        const auto t = [&q](const char *c) { return q.FieldByName(QString::fromLatin1(c))->AsString(); };
        for (; !q.Eof(); q.Next()) {
            QStringList l;
            l << QStringLiteral("Emitente: ") + t("EMITENTE_RAZAO_SOCIAL")
              << QStringLiteral("Nº %1  Série %2  Emissão: %3").arg(t("NUMERO_DOCUMENTO"), t("SERIE"),
                                                                      FormatDateTime(QStringLiteral("dd/mm/yyyy"),
                                                                                     q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime()))
              << QStringLiteral("Chave de Acesso: ") + t("CHAVE_ACESSO")
              << QStringLiteral("Tipo: %1   Serviço: %2   Situação: %3").arg(t("TIPO"), t("SERVICO"), t("SITUACAO"))
              << QStringLiteral("Início: %1   Término: %2").arg(t("INICIO"), t("FIM"))
              << QStringLiteral("Remetente: ") + t("REMETENTE_RAZAO_SOCIAL")
              << QStringLiteral("Destinatário: ") + t("DESTINATARIO_RAZAO_SOCIAL")
              << QStringLiteral("Tomador: ") + t("TOMADOR")
              << QStringLiteral("Valor da carga: %1").arg(v("VALOR_TOTAL_CARGA"))
              << QStringLiteral("Valor total do serviço: %1   A receber: %2").arg(v("VALOR_PRESTACAO_SERVICO_TOTAL"),
                                                                                 v("VALOR_PRESTACAO_SERV_RECEBER"))
              << QStringLiteral("ICMS: base %1  alíquota %2  valor %3").arg(v("ICMS_BASE_CALCULO"), v("ICMS_ALIQUOTA"),
                                                                           v("ICMS_VALOR"));
            m_ctes << l;
        }
    }
    int m_chave;
    bool m_lido = false;
    QList<QStringList> m_ctes;
};

}  // namespace

void TControleCTe::previewCTe()
{
    LimpaClausulaIn(5);
    LimpaClausulaIn(25);
    {
        Botoes botoes(f);
        try {
            TQuery *selecao = selecionarCTe();
            if (selecao->IsEmpty()) {
                MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), mtWarning, {mbOK});
            } else {
                QStringList arquivos;
                for (selecao->First(); !selecao->Eof(); selecao->Next()) {
                    const QString s = selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString();
                    const qint64 id = selecao->FieldByName(QStringLiteral("ID_CTE"))->AsLargeInt();
                    if (s == QLatin1String("A") || s == QLatin1String("C")
                        || selecao->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 5) {
                        const QString chave = selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
                        const QString arquivo =
                            f.GetNomeDiretorioTemp() + NomeArquivoDocumento(chave, QStringLiteral("CT-e")) + QStringLiteral(".pdf");
                        BaixaPdfServico(f.ServerURL,
                                        f.Servico().Get(QStringLiteral("/DizadazAVODoz/cte/imprime?ChaveNota=")
                                                        + CodificaURL(chave) + QStringLiteral("&url=1")),
                                        arquivo);
                        arquivos << arquivo;
                    } else {
                        InsereClausulaIn(selecao->FieldByName(QStringLiteral("DOCUMENTO_MANUAL"))->AsInteger() != 0 ? 25 : 5, id);
                    }
                }
                if (!arquivos.isEmpty())
                    AbreArquivo(MesclaPDFs(arquivos, QStringLiteral("Dactes") + FormatDateTime(QStringLiteral("ddmmyyyyhhnnss"), Now())
                                                         + QStringLiteral(".pdf")));
            }
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            // The PDF part does not stop the conference reports.
            f.exibirLog(e.Message(), clRed);
        }
    }
    for (int chave : {5, 25}) {
        RelatorioDacteConferencia relatorio(chave);
        if (relatorio.QuantidadePaginas() == 0)
            continue;
        Botoes botoes(f);
        auto *preview = CreateForm<TF_Preview>(&f);
        struct Libera {
            TF_Preview *p;
            ~Libera() { p->Free(); }
        } libera{preview};
        preview->Execute(&relatorio);
    }
}

}  // namespace edoc
