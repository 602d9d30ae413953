// The console's MDF-e tab: the manifests of billed load lists handed over in key list 16. "Envia"
// writes the selected MDF-e as one TX2 batch and records each answer; "Resolve" finishes those
// left in processing; "Encerra" closes authorised MDF-e at the end of the trip and "Inserir
// Condutor" adds a driver on the road. The situation of erp_fis.mdfe moves D -> P -> A, G, C, P
// or back to D; A -> E when the closing is accepted.
#include "U_eDoc.h"
#include "U_CSRT.h"
#include "U_eDocSql.h"

#include "Buttons.h"
#include "CodificaURL.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_MDFe.h"
#include "U_PesquisaGlobal5.h"
#include "U_TX2.h"
#include "U_eDocCancelamento.h"
#include "U_eDocServico.h"

#include <QLayout>
#include <QRegularExpression>

namespace {

const QString kCamposConsulta = QStringLiteral(
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,"
    "dtencerramento,nprotenc");

// The MDF-e of the tab's grid: those of key list 16 that are complete, or (unticked) those of
// the load list's master load list, or of the load list itself, or of a trip.
const char *const kMDFe = R"SQL(
SELECT %1 AS SEL, V.ID_MDFE, V.NUMERO_MDFE, V.SERIE, V.SITUACAO_MDFE AS SITUACAO,
       ERP_FIS.PKG_MDFE__DESCRICAO_SITUACAO(V.SITUACAO_MDFE) AS DESCRICAO_SITUACAO,
       ERP_FIS.PKG_MDFE__DESCRICAO_FORMA_EMISSAO(V.FORMA_EMISSAO) AS MODO, V.FORMA_EMISSAO,
       V.DATA_EMISSAO, V.SEQUENCIAL_ROMANEIO, V.VEICULO1_PLACA AS PLACA, V.UF_INICIO, V.UF_FIM,
       V.VALOR_CARGA AS VALOR_TOTAL_CARGA, V.PESO_BRUTO, V.TOTAL_QUANTIDADE_DOC, V.CHAVE_ACESSO,
       V.NUMERO_PROTOCOLO, V.EMITENTE_CNPJ, V.CODIGO_EMPRESA
  FROM ERP_FIS.V_MDFE V
 WHERE %2
 ORDER BY V.NUMERO_MDFE)SQL";
const char *const kMDFeClausula =
    "V.ID_MDFE IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 16)\n   AND V.SITUACAO_FECHAMENTO = 'F'";
const char *const kMDFeRomaneioViagem = R"SQL((:ROMANEIO <> 0 AND V.SEQUENCIAL_ROMANEIO =
          NVL((SELECT R.SEQUENCIAL_ROMANEIO_MESTRE FROM ERP_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO), :ROMANEIO))
    OR (:VIAGEM <> 0 AND V.ID_CTE_VIAGEM = :VIAGEM))SQL";

// The selected MDF-e (key list 1) with what the operations read.
const char *const kMDFeSelecionado = R"SQL(
SELECT V.*, V.SITUACAO_MDFE AS SITUACAO, V.NUMERO_MDFE AS NUMERO_DOCUMENTO,
       ERP_FIS.PKG_MDFE__DESCRICAO_SITUACAO(V.SITUACAO_MDFE) AS DESCRICAO_SITUACAO,
       ERP_FIS.PKG_MDFE__DESCRICAO_FORMA_EMISSAO(V.FORMA_EMISSAO) AS MODO,
       CASE V.TIPO_EMITENTE WHEN 1 THEN 'Prestador de serviço de transporte' ELSE 'Carga própria' END
         AS DESCRICAO_TIPO_EMITENTE,
       TO_CHAR(V.DATA_AUTORIZACAO, 'YYYY-MM-DD"T"HH24:MI:SS') AS DATA_HORA_EVENTO
  FROM ERP_FIS.V_MDFE V
 WHERE V.ID_MDFE IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 1)
 ORDER BY V.NUMERO_MDFE)SQL";

// Closing data of one MDF-e: the closing place is the issuer's own municipality.
const char *const kEncerramento = R"SQL(
SELECT V.ID_MDFE, V.DATA_ENCERRAMENTO, V.SITUACAO_MDFE, V.CHAVE_ACESSO, V.EMITENTE_CNPJ AS CNPJ,
       erp_nfe.data_hora_nfe(LOCALTIMESTAMP(0)) AS DATA_HORA_EVENTO,
       TO_CHAR(COALESCE(V.DATA_ENCERRAMENTO, LOCALTIMESTAMP(0)), 'YYYY-MM-DD') AS DATA_ENCERRAMENTO_MDFE,
       V.NUMERO_PROTOCOLO, V.EMITENTE_UF_CODIGO_IBGE, V.EMITENTE_MUNICIPIO_CODIGO, V.NUMERO_MDFE
  FROM ERP_FIS.V_MDFE V
 WHERE V.ID_MDFE = :ID_MDFE)SQL";

TDatabase *DataBase() { return TDatabase::DatabaseByName(QStringLiteral("Data_Base")); }

// Restores the operation buttons whatever happens.
struct Botoes {
    TF_eDoc *f;
    explicit Botoes(TF_eDoc *form) : f(form) { f->habilitaBotoesOperacao(false, false); }
    ~Botoes() { f->habilitaBotoesOperacao(true, false); }
};

using edoc::executa;

// The same, between the replication-mode switches (the writes the replicated copies must see);
// the mode is switched off again on failure.
void executaReplicado(const QString &sql, const std::function<void(TQuery &)> &parametros, const QString &prefixo)
{
    try {
        TTransactionScope transacao(DataBase());
        TQuery rpl;
        rpl.SQL.SetText(QStringLiteral("SELECT erp.pkg_rpl__enable_replication_mode()"));
        rpl.ExecSQL();
        try {
            TQuery q;
            q.SQL.SetText(sql);
            parametros(q);
            q.ExecSQL();
        } catch (...) {
            TQuery off;
            off.SQL.SetText(QStringLiteral("SELECT erp.pkg_rpl__disable_replication_mode()"));
            off.ExecSQL();
            throw;
        }
        rpl.SQL.SetText(QStringLiteral("SELECT erp.pkg_rpl__disable_replication_mode()"));
        rpl.ExecSQL();
        transacao.Commit();
    } catch (const Exception &e) {
        throw Exception(prefixo + e.Message());
    }
}

QStringList linhas(const QString &texto)
{
    return texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
}

// A body value the service reads from a form: encoded, so that a name with "&" or "=" (a
// driver's, a reason) cannot add or overwrite fields.
QString valor(const QString &v) { return CodificaURL(v); }

}  // namespace

// ---- the tab -----------------------------------------------------------------------------------

void TF_eDoc::gerenciarMDFe()
{
    mostraSomenteAba(TabSheetMDFe);
    for (TSpeedButton *b : {btnEncerra, btnPreview, btnExporta})
        b->SetVisible(true);
    for (TSpeedButton *b : {btnInserirCondutor, btnComprovante, btnInutiliza, btnDocumentos, btnTermoCompromisso,
                            BtnCertificados})
        b->SetVisible(false);
    // The driver inclusion and the complementary information have their own buttons on this tab.
    btnInserirCondutor->SetVisible(true);
    btnDesfazer->SetVisible(false);
    btnObservacoesRomaneio->SetVisible(false);
    Servico().DefineAba(edoc::TAbaEDoc::MDFe);
    LblDanfeDacte->SetCaption(QStringLiteral("DAMDFE"));
    configurarAbaMDFe(false);
    Q_MDFe->Close();
    Q_MDFe->Open();
    if (Q_MDFe->IsEmpty()) {
        MessageDlg(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"), mtWarning, {mbOK});
        return;
    }
    setarParametrosEDoc(Q_MDFe->FieldByName(QStringLiteral("EMITENTE_CNPJ"))->AsString());
    VerificaVencimentoCertificado(QStringLiteral("mdfe"));
    carregarMotivosContingencia(Q_Parametros->IsEmpty() ? QString()
                                : Q_Parametros->FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    carregarModosMDFe();
    ShowModal();
}

void TF_eDoc::configurarAbaMDFe(bool romaneioViagem)
{
    if (!btnObservacaoMDFe) {
        btnObservacaoMDFe = new TSpeedButton(btnObservacoesRomaneio->parentWidget(), QStringLiteral("btnObservacaoMDFe"),
                                             QStringLiteral("Observações"));
        if (QLayout *l = btnObservacoesRomaneio->parentWidget()->layout())
            l->addWidget(btnObservacaoMDFe);
        btnObservacaoMDFe->OnClick = Handler(this, &TF_eDoc::btnObservacaoMDFeClick);
        btnObservacaoMDFe->SetVisible(PageControl1->ActivePage() == TabSheetMDFe);
    }
    Q_MDFe->Close();
    if (Q_MDFe->SQL.Text().indexOf(QLatin1String("V_MDFE")) < 0) {
        Q_MDFe->SetCachedUpdates(true);
        for (auto [c, t] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"NUMERO_MDFE", "Documento"}, {"SERIE", "Série"}, {"DESCRICAO_SITUACAO", "Situação"}, {"MODO", "Modo"},
                 {"DATA_EMISSAO", "Emissão"}, {"SEQUENCIAL_ROMANEIO", "Romaneio"}, {"PLACA", "Placa"},
                 {"UF_INICIO", "UF Início"}, {"UF_FIM", "UF Fim"}, {"TOTAL_QUANTIDADE_DOC", "Documentos"},
                 {"VALOR_TOTAL_CARGA", "Valor Carga"}, {"PESO_BRUTO", "Peso Bruto"}, {"CHAVE_ACESSO", "Chave de Acesso"}})
            cxGridDBTVMDFe->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
    }
    const QString texto = QString::fromUtf8(kMDFe).arg(romaneioViagem ? QStringLiteral("0") : QStringLiteral("1"),
                                                        QString::fromUtf8(romaneioViagem ? kMDFeRomaneioViagem : kMDFeClausula));
    if (Q_MDFe->SQL.Text() != texto)
        Q_MDFe->SQL.SetText(texto);
}

TQuery *TF_eDoc::selecionarMDFe()
{
    if (!Q_MDFeSelecionado) {
        Q_MDFeSelecionado = new TQuery(QStringLiteral("Q_MDFeSelecionado"));
        Q_MDFeSelecionado->SQL.SetText(QString::fromUtf8(kMDFeSelecionado));
        Q_MDFeSelecionado->SetCachedUpdates(true);
        TQuery *q = Q_MDFeSelecionado;
        connect(this, &QObject::destroyed, [q] { delete q; });
    }
    LimpaClausulaIn(1);
    if (Q_MDFe->Active())
        for (int row = 0; row < Q_MDFe->RecordCount(); ++row)
            if (cxGridDBTVMDFe->ValueAt(row, QStringLiteral("SEL")).toInt() == 1)
                InsereClausulaIn(1, cxGridDBTVMDFe->ValueAt(row, QStringLiteral("ID_MDFE")).toLongLong());
    Q_MDFeSelecionado->Close();
    Q_MDFeSelecionado->Open();
    return Q_MDFeSelecionado;
}

void TF_eDoc::remarcarSelecaoMDFe(TQuery *selecao)
{
    try {
        Q_MDFe->Close();
        Q_MDFe->Open();
        // Every row starts checked: only the selection stays checked.
        for (Q_MDFe->First(); !Q_MDFe->Eof(); Q_MDFe->Next()) {
            Q_MDFe->Edit();
            Q_MDFe->FieldByName(QStringLiteral("SEL"))->SetAsInteger(0);
            Q_MDFe->Post();
        }
        for (selecao->First(); !selecao->Eof(); selecao->Next()) {
            if (!Q_MDFe->Locate(QStringLiteral("ID_MDFE"), selecao->FieldByName(QStringLiteral("ID_MDFE"))->Value()))
                continue;
            Q_MDFe->Edit();
            Q_MDFe->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
            Q_MDFe->Post();
        }
        Q_MDFe->First();
    } catch (const Exception &e) {
        exibirLog(e.Message(), clBlack);
    }
}

// ---- modes and status --------------------------------------------------------------------------

TFormaEmissao TF_eDoc::formaEmissaoMDFe() const
{
    if (comboModo->ItemIndex() == 1)
        return {2, QStringLiteral("CONTINGENCIA"), motivoContingenciaSelecionado()};
    return {1, QStringLiteral("NORMAL"), {}};
}

void TF_eDoc::consultarStatusServicoMDFe()
{
    if (!btnAtualizaStatus->Enabled())
        return;
    btnAtualizaStatus->SetEnabled(false);
    exibirLog(QStringLiteral("Consultando Status do Serviço..."));
    const QString retorno = Servico().Get(QStringLiteral("/DizadazAVODoz/mdfe/status"));
    if (!verificaCertificadoVencido(retorno)) {
        btnAtualizaStatus->SetEnabled(false);
        Servico().validaException(retorno);
        validarStatusMDFe(retorno);
        limparLog();
        TimerAtualizaStatus->SetEnabled(false);
        TimerAtualizaStatus->SetEnabled(true);
    }
}

void TF_eDoc::validarStatusMDFe(const QString &retorno)
{
    QString t = retorno;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t = t.trimmed();
    auto depois = [](const QString &texto, const QString &marca, int pular = 0) {
        const int p = texto.indexOf(marca);
        return p < 0 ? QString() : texto.mid(p + marca.size() + pular);
    };
    auto trecho = [](QString texto, const QString &fim) {
        const int p = texto.indexOf(fim);
        if (p >= 0)
            texto = texto.left(p);
        texto.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
        return texto.trimmed();
    };
    t = depois(t, QStringLiteral("AMBIENTE="));
    lblAmbiente->SetCaption(trecho(t, QStringLiteral("MODOATUAL")));
    t = depois(t, QStringLiteral("MODOATUAL="));
    const int tamanho = t.left(10).contains(QLatin1String("NORMAL"), Qt::CaseInsensitive) ? 6 : 12;
    const QString palavra = t.left(tamanho).trimmed();
    comboModo->SetItemIndex(palavra.compare(QLatin1String("Normal"), Qt::CaseInsensitive) == 0 ? 0 : 1);
    GroupBoxMotivoContingencia->SetVisible(comboModo->ItemIndex() == 1);
    comboModo->Tag = comboModo->ItemIndex();
    t = depois(t, QStringLiteral("NORMAL="), 4);
    lblSefaz->SetCaption(trecho(t, QStringLiteral("[Estatística]")));
}

void TF_eDoc::alterarModoMDFe(const QString &modo)
{
    try {
        limparLog();
        exibirLog(QStringLiteral("Solicitando alteração de modo ..."));
        const QString retorno = Servico().Get(QStringLiteral("/DizadazAVODoz/mdfe/modo?Modo=") + valor(modo));
        exibirLog(QStringLiteral("recuperando retorno ..."));
        Servico().validaException(retorno);
        validarModo(retorno);
        comboModo->Tag = comboModo->ItemIndex();
        if (modo != QLatin1String("NORMAL")) {
            GroupBoxMotivoContingencia->SetVisible(true);
            MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência \rInforme o Motivo da "
                                      "Contingência."),
                       mtInformation, {mbOK});
        } else {
            GroupBoxMotivoContingencia->SetVisible(false);
            MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Normal"), mtInformation, {mbOK});
        }
    } catch (const Exception &e) {
        MessageDlg(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r")
                       + e.Message(),
                   mtError, {mbOK});
        btnAtualizaStatus->SetEnabled(true);
        consultarStatusServicoMDFe();
    }
}

// ---- sending -----------------------------------------------------------------------------------

bool TF_eDoc::verificaSelecaoMDFe(const QString &operacao)
{
    bool resultado = true;
    if (Q_MDFeSelecionado->IsEmpty()) {
        MessageDlg(QStringLiteral("Atenção! Selecione um MDFe para prosseguir! "), mtWarning, {mbOK});
        resultado = false;
    }
    const bool envio = operacao == QLatin1String("E");
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT ID_MDFE FROM ERP_FIS.MDFE\n"
        " WHERE ID_MDFE IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 1) AND SITUACAO_MDFE <> :SITUACAO"));
    q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(envio ? QStringLiteral("D") : QStringLiteral("P"));
    q.Open();
    if (!q.IsEmpty()) {
        MessageDlg(envio ? QStringLiteral("Atenção! Somente é permitido enviar MDFe em Digitação!\rUtilize o botão resolver "
                                          "caso tenha MDFe em Processamento.")
                         : QStringLiteral("Atenção! Somente é permitido resolver MDFe em Processamento!\rUtilize o botão "
                                          "enviar caso tenha MDFe em Digitação."),
                   mtWarning, {mbOK});
        resultado = false;
    }
    if (envio && formaEmissaoMDFe().codigo == 2 && motivoContingenciaSelecionado().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "), mtWarning, {mbOK});
        resultado = false;
    }
    return resultado;
}

void TF_eDoc::enviarMDFeFacade(TQuery *selecao)
{
    // The invoices of each selected MDF-e's load list must be authorised, cancelled or in
    // contingency (an invoice typed in contingency waits for its own send).
    TQuery notas;
    notas.SQL.SetText(QStringLiteral(
        "SELECT 1 FROM ERP_MAT.NOTA_SAIDA S JOIN ERP_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL\n"
        " WHERE S.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NVL(N.SITUACAO, ' ') NOT IN ('A', 'T', 'C')\n"
        "   AND NOT (N.SITUACAO = 'D' AND N.FORMA_EMISSAO = 2)"));
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        if (selecao->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->IsNull())
            continue;
        notas.Close();
        notas.ParamByName(QStringLiteral("ROMANEIO"))->SetAsLargeInt(
            selecao->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt());
        notas.Open();
        if (!notas.IsEmpty()) {
            MessageDlg(QStringLiteral("Atenção! Não foi possível transmitir MDFe: Documento ")
                           + selecao->FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString()
                           + QStringLiteral("\rPossui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência."),
                       mtWarning, {mbOK});
            Abort();
        }
    }
    if (!verificaSelecaoMDFe(QStringLiteral("E")))
        return;
    try {
        if (!selecao->IsEmpty())
            consultarStatusServicoMDFe();
        limparLog();
        enviarLoteMDFe(selecao);
        exibirLog(QString());
        remarcarSelecaoMDFe(selecao);
    } catch (const EAbort &) {
        remarcarSelecaoMDFe(selecao);
        throw;
    } catch (const Exception &e) {
        remarcarSelecaoMDFe(selecao);
        exibirLog(e.Message(), clRed);
    }
}

void TF_eDoc::enviarLoteMDFe(TQuery *selecao)
{
    if (consultarNumeroAutomatico(QStringLiteral("MDFE")) == QLatin1String("1"))
        throw Exception(QStringLiteral("Atenção! Operação não permitida!\r    O ducumento MDF-e está com numeração\r"
                                       "      automática ativa no ManagerEdoc."));
    const QString modo = formaEmissaoMDFe().descricao;
    exibirLog(QStringLiteral("Montando lote de envio MDFe..."));
    const qint64 numeroLote = edoc::TEscritorMDFe::gerarNumeroLoteMDFe();
    edoc::TContextoMDFe contexto;
    contexto.ambiente = lblAmbiente->Caption();
    contexto.csrt = edoc::LeCSRT();
    contexto.exibirLog = [this](const QString &texto, const QColor &c) { exibirLog(texto, RGB(c.red(), c.green(), c.blue())); };
    edoc::TEscritorMDFe escritor(contexto);
    QStringList lote{QStringLiteral("Formato=tx2")};
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        edoc::TMDFe mdfe;
        mdfe.id_mdfe = selecao->FieldByName(QStringLiteral("ID_MDFE"))->AsLargeInt();
        setarFormaEmissaoMDFe(mdfe);
        setarSituacaoMDFeProcessamento(mdfe.id_mdfe);
        escritor.gerarMDFeTX2(mdfe, numeroLote);
        lote << mdfe.MDFe;
        exibirLog(QStringLiteral("MDFe ") + selecao->FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString()
                  + QStringLiteral(" adicionado ao lote."));
    }
    exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"));
    const QString retorno = Servico().Post(QStringLiteral("/DizadazAVODoz/mdfe/envia"), {edoc::CampoArquivo(lote)});
    Servico().validaException(retorno);

    const QString d = delimitador.isEmpty() ? QStringLiteral("|") : delimitador;
    // Each key of the answer is asked of the service once; the answers are then recorded.
    QList<QPair<QString, QString>> respostas;
    for (const QString &linhaLida : linhas(retorno)) {
        QString linha = linhaLida;
        // A contingency answer ("999") starts with the key; the others with the batch.
        if (!linha.contains(QLatin1String("999")) && !linha.toUpper().contains(QStringLiteral("CONTINGÊNCIA"))) {
            const int p = linha.indexOf(d);
            linha = p < 0 ? QString() : linha.mid(p + d.size());
        }
        const int p = linha.indexOf(d);
        const QString chave = (p < 0 ? linha : linha.left(p)).trimmed();
        if (chave.isEmpty())
            continue;
        try {
            respostas << qMakePair(chave, consultaMDFePorChave(chave));
        } catch (const Exception &e) {
            exibirLog(e.Message(), clRed);
        }
    }
    for (const auto &[chave, linha] : std::as_const(respostas)) {
        if (!selecao->Locate(QStringLiteral("CHAVE_ACESSO"), chave))
            continue;
        edoc::TMDFe mdfe;
        mdfe.id_mdfe = selecao->FieldByName(QStringLiteral("ID_MDFE"))->AsLargeInt();
        try {
            edoc::TRetornoManager r = Servico().validaRetornoEnvio(double(mdfe.id_mdfe), chave, false, modo, linha);
            const edoc::TRetornoManager lido = Servico().lerRetornoConsulta(linha, double(mdfe.id_mdfe));
            r.dataEncerramento = lido.dataEncerramento;
            r.protocoloEncerramento = lido.protocoloEncerramento;
            tratarRetornoMDFe(r, false);
            exibirRetornoMDFe(r);
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            try {
                setarFormaEmissaoMDFe(mdfe);
            } catch (const Exception &) {
            }
            exibirLog(e.Message(), clRed);
        }
    }
}

void TF_eDoc::setarFormaEmissaoMDFe(edoc::TMDFe &mdfe)
{
    const TFormaEmissao forma = formaEmissaoMDFe();
    mdfe.descricaoFormaEmissao = forma.descricao;
    executa(QStringLiteral(
                "UPDATE ERP_FIS.MDFE SET FORMA_EMISSAO = :FORMA,\n"
                "       CONTINGENCIA_DATA = CASE WHEN :FORMA = 2 THEN LOCALTIMESTAMP(0) END,\n"
                "       CONTINGENCIA_JUSTIFICATIVA = CASE WHEN :FORMA = 2 THEN CAST(:MOTIVO AS varchar) END\n"
                " WHERE ID_MDFE = :ID"),
            [&](TQuery &q) {
                q.ParamByName(QStringLiteral("FORMA"))->SetAsInteger(forma.codigo);
                q.ParamByName(QStringLiteral("MOTIVO"))->SetAsString(motivoContingenciaSelecionado());
                q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(mdfe.id_mdfe);
            },
            QStringLiteral("Problemas ao setar a forma de Emissão do MDFe! "));
}

void TF_eDoc::setarSituacaoMDFeProcessamento(qint64 id)
{
    executa(QStringLiteral("UPDATE ERP_FIS.MDFE SET SITUACAO_MDFE = 'P', USUARIO_TRANSMISSAO = TRIM(UPPER(SESSION_USER))\n"
                           " WHERE ID_MDFE = :ID"),
            [id](TQuery &q) { q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id); },
            QStringLiteral("Problemas ao setar a MDFe em processamento\r"));
}

QString TF_eDoc::consultaMDFePorChave(const QString &chave)
{
    setarParametrosEDoc(Q_MDFe->Active() && !Q_MDFe->IsEmpty()
                            ? Q_MDFe->FieldByName(QStringLiteral("EMITENTE_CNPJ"))->AsString() : QString());
    Servico().DefineAba(edoc::TAbaEDoc::MDFe);
    return Servico().Get(QStringLiteral("/DizadazAVODoz/mdfe/consulta?limite=1&Campos=") + kCamposConsulta
                         + QStringLiteral("&Filtro=chave=") + valor(chave));
}

edoc::TRetornoManager TF_eDoc::consultarMDFe(const QString &chave, qint64 id)
{
    return Servico().lerRetornoConsulta(consultaMDFePorChave(chave), double(id));
}

// ---- the answers -------------------------------------------------------------------------------

void TF_eDoc::tratarRetornoMDFe(const edoc::TRetornoManager &r, bool resolvendo)
{
    const qint64 id = qint64(r.id_documento);
    gravarXmlMDFe(r);
    const QString &s = r.situacao;
    if (s == QLatin1String("E"))
        setarSituacaoMDFeEncerrada(r);
    else if (s == QLatin1String("A"))
        setarSituacaoMDFeAutorizada(r);
    else if (s == QLatin1String("G"))
        setarSituacaoMDFeDenegado(id);
    else if (s == QLatin1String("C"))
        setarSituacaoMDFeCancelado(r.chaveAcesso, id);
    else if (s == QLatin1String("P"))
        setarSituacaoMDFeProcessamento(id);
    else if (s == QLatin1String("D") && resolvendo) {
        setarSituacaoMDFeDigitacao(id);
        descartarMDFe(r.chaveAcesso);
    }
}

void TF_eDoc::gravarXmlMDFe(const edoc::TRetornoManager &r)
{
    QString xml = r.xmlDestinatario;
    if (xml.isEmpty()) {
        try {
            xml = Servico().Get(QStringLiteral("/DizadazAVODoz/mdfe/consulta?limite=1&Campos=xml&Visao=TspdMDFe&Filtro=chave=")
                                + valor(r.chaveAcesso));
        } catch (const Exception &) {
            xml.clear();
        }
    }
    if (edoc::TClienteEDoc::validaExceptionSemRetornarExcecao(xml))
        xml.clear();
    xml = edoc::TClienteEDoc::removeCDATA(xml.trimmed());
    if (xml.isEmpty())
        return;
    executa(QStringLiteral("UPDATE ERP_FIS.MDFE SET ARQUIVO_MDFE = :XML WHERE ID_MDFE = :ID"),
            [&](TQuery &q) {
                q.ParamByName(QStringLiteral("XML"))->SetAsString(xml);
                q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(r.id_documento));
            },
            QStringLiteral("Problemas ao setar o XML no MDFe!\r"));
}

void TF_eDoc::setarSituacaoMDFeAutorizada(const edoc::TRetornoManager &r)
{
    if (r.situacao != QLatin1String("A"))
        return;
    executa(QStringLiteral("UPDATE ERP_FIS.MDFE SET SITUACAO_MDFE = 'A',\n"
                           "       DATA_AUTORIZACAO = TO_TIMESTAMP(:DATA, 'DD/MM/YYYY HH24:MI:SS'), NUMERO_PROTOCOLO = :PROTOCOLO\n"
                           " WHERE ID_MDFE = :ID"),
            [&r](TQuery &q) {
                q.ParamByName(QStringLiteral("DATA"))->SetAsString(r.dataAutorizacao);
                q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(r.protocolo);
                q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(r.id_documento));
            },
            QStringLiteral("Problemas ao setar a MDFe para Autorizada\r"));
}

void TF_eDoc::setarSituacaoMDFeEncerrada(const edoc::TRetornoManager &r)
{
    if (r.situacao != QLatin1String("E"))
        return;
    executa(QStringLiteral("UPDATE ERP_FIS.MDFE SET SITUACAO_MDFE = 'E',\n"
                           "       DATA_ENCERRAMENTO = TO_TIMESTAMP(:DATA, 'DD/MM/YYYY HH24:MI:SS'),\n"
                           "       NUMERO_PROTOCOLO_ENCERRAMENTO = :PROTOCOLO, USUARIO_ENCERRAMENTO = UPPER(SESSION_USER)\n"
                           " WHERE ID_MDFE = :ID"),
            [&r](TQuery &q) {
                q.ParamByName(QStringLiteral("DATA"))->SetAsString(r.dataEncerramento);
                q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(r.protocoloEncerramento);
                q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(r.id_documento));
            },
            QStringLiteral("Problemas ao setar a MDFe para Encerrada\r"));
}

QString TF_eDoc::consultarXmlCancelamentoMDFe(const QString &chave)
{
    try {
        const QString retorno = Servico().Get(
            QStringLiteral("/DizadazAVODoz/mdfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdMDFe&Filtro=chave=")
            + valor(chave));
        Servico().validaException(retorno);
        const QString resto = retorno.mid(9);
        const QString fim = QStringLiteral("</procCancMDFe>");
        const int p = resto.indexOf(fim);
        return p < 0 ? QString() : resto.left(p + fim.size());
    } catch (const Exception &) {
        return {};
    }
}

void TF_eDoc::setarSituacaoMDFeCancelado(const QString &chave, qint64 id)
{
    const QString xml = consultarXmlCancelamentoMDFe(chave);
    QString data;
    try {
        data = consultarMDFe(chave, id).dataCancelamento;
    } catch (const Exception &) {
        data.clear();
    }
    executaReplicado(QStringLiteral("UPDATE ERP_FIS.MDFE SET SITUACAO_MDFE = 'C', USUARIO_CANCELAMENTO = UPPER(SESSION_USER),\n"
                                    "       XML_CANCELAMENTO = :XML,\n"
                                    "       DATA_CANCELAMENTO = TO_TIMESTAMP(:DATA, 'DD/MM/YYYY HH24:MI:SS')\n"
                                    " WHERE ID_MDFE = :ID"),
                     [&](TQuery &q) {
                         q.ParamByName(QStringLiteral("XML"))->SetAsString(xml);
                         q.ParamByName(QStringLiteral("DATA"))->SetAsString(data);
                         q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
                     },
                     QStringLiteral("Problemas ao setar a MDFe Cancelado\r"));
}

void TF_eDoc::setarSituacaoMDFeDenegado(qint64 id)
{
    executaReplicado(QStringLiteral("UPDATE ERP_FIS.MDFE SET SITUACAO_MDFE = 'G' WHERE ID_MDFE = :ID"),
                     [id](TQuery &q) { q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id); }, QString());
}

void TF_eDoc::setarSituacaoMDFeDigitacao(qint64 id)
{
    executa(QStringLiteral("UPDATE ERP_FIS.MDFE SET SITUACAO_MDFE = 'D', FORMA_EMISSAO = 1 WHERE ID_MDFE = :ID"),
            [id](TQuery &q) { q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id); },
            QStringLiteral("Problemas ao setar a MDFe em digitação\r"));
}

void TF_eDoc::exibirRetornoMDFe(const edoc::TRetornoManager &r)
{
    const QString inicio = QStringLiteral("MDFe: ") + r.numero_documento + QStringLiteral(" : Resultado: ");
    const QString &s = r.situacao;
    if (s == QLatin1String("C") || (s == QLatin1String("P") && r.descricaoFormaEmissao == QLatin1String("CONTINGENCIA"))) {
        exibirLog(inicio + r.descricaoRetorno, clGreen);
        return;
    }
    const QString texto = inicio + r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno;
    if (s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G"))
        exibirLog(texto, clRed);
    else if (s == QLatin1String("A") || s == QLatin1String("E"))
        exibirLog(texto, clGreen);
    else
        exibirLog(texto, clBlack);
}

// ---- resolving ---------------------------------------------------------------------------------

void TF_eDoc::resolverMDFeFacade(TQuery *selecao)
{
    limparLog();
    if (formaEmissaoMDFe().codigo != 1) {
        MessageDlg(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), mtWarning, {mbOK});
        return;
    }
    if (!verificaSelecaoMDFe(QStringLiteral("R")))
        return;
    try {
        if (!selecao->IsEmpty())
            consultarStatusServicoMDFe();
        for (selecao->First(); !selecao->Eof(); selecao->Next()) {
            resolverMDFe(selecao->FieldByName(QStringLiteral("ID_MDFE"))->AsLargeInt(),
                         selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed());
            exibirLog(QString());
        }
        remarcarSelecaoMDFe(selecao);
    } catch (const EAbort &) {
        remarcarSelecaoMDFe(selecao);
        throw;
    } catch (const Exception &e) {
        remarcarSelecaoMDFe(selecao);
        exibirLog(e.Message(), clRed);
    }
}

void TF_eDoc::resolverMDFe(qint64 id, const QString &chave)
{
    try {
        exibirLog(QStringLiteral("Consultando MDFe ..."));
        edoc::TRetornoManager r = consultarMDFe(chave, id);
        static const QStringList kPendente = {QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"),
                                              QStringLiteral("ENVIADA"), QStringLiteral("REJEITADA")};
        if (kPendente.contains(r.situacao)) {
            exibirLog(QStringLiteral("Setando parâmetros ..."));
            exibirLog(QStringLiteral("Resolvendo MDFe..."));
            try {
                Servico().validaException(Servico().Post(QStringLiteral("/DizadazAVODoz/mdfe/resolve"),
                                                         {QStringLiteral("chaveNota=") + valor(chave)}));
            } catch (const Exception &e) {
                setarSituacaoMDFeDigitacao(id);
                // A document the service does not know is not discarded (either name of the
                // service's "not found" exception).
                if (!e.Message().contains(QLatin1String("EspdManCTeHandleNotFoundException"))
                    && !e.Message().contains(QLatin1String("EspdManMDFeHandleNotFoundException")))
                    descartarMDFe(chave);
                throw;
            }
            const QString linha = consultaMDFePorChave(chave);
            const edoc::TRetornoManager lido = Servico().lerRetornoConsulta(linha, double(id));
            r = Servico().validaRetornoEnvio(double(id), chave, false, QString(), linha);
            r.dataEncerramento = lido.dataEncerramento;
            r.protocoloEncerramento = lido.protocoloEncerramento;
        } else if (r.descricaoRetorno.isEmpty()) {
            r.descricaoRetorno = QStringLiteral("MDFe Resolvido, faça as correções e transmita novamente");
        }
        exibirLog(QStringLiteral("Processando retorno..."));
        tratarRetornoMDFe(r, true);
        exibirRetornoMDFe(r);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        exibirLog(e.Message(), clRed);
    }
}

void TF_eDoc::descartarMDFe(const QString &chave)
{
    try {
        Servico().validaException(Servico().Post(QStringLiteral("/DizadazAVODoz/mdfe/descarta"),
                                                 {QStringLiteral("chaveNota=") + valor(chave)}));
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Problemas ao descartar MDFe do Manager e-Doc!") + e.Message());
    }
}

// ---- closing -----------------------------------------------------------------------------------

void TF_eDoc::btnEncerraClick(TObject *)
{
    if (FSemControle) {
        MessageDlg(QStringLiteral("Atenção! \"Não poder ser efetuado o Encerramento do Documento Fiscal\"! Processo sem "
                                  "Controle."),
                   mtWarning, {mbOK});
        Abort();
    }
    encerrarFacade();
}

void TF_eDoc::encerrarFacade()
{
    if (!abaMDFeAtiva())
        return;
    if (MessageDlg(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    limparLog();
    Botoes botoes(this);
    TQuery *selecao = selecionarMDFe();
    try {
        gerenciaEncerramentoMDFe(selecao);
    } catch (const EAbort &) {
        remarcarSelecaoMDFe(selecao);
        throw;
    } catch (const Exception &e) {
        remarcarSelecaoMDFe(selecao);
        exibirLog(QString(), clRed);
        exibirLog(e.Message(), clRed);
    }
}

void TF_eDoc::gerenciaEncerramentoMDFe(TQuery *selecao)
{
    consultarStatusServicoMDFe();
    QList<qint64> ids;
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        ids << selecao->FieldByName(QStringLiteral("ID_MDFE"))->AsLargeInt();
    for (qint64 id : std::as_const(ids))
        encerrarMDFe(id);
    remarcarSelecaoMDFe(selecao);
}

void TF_eDoc::encerrarMDFe(qint64 id)
{
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(kEncerramento));
    q.ParamByName(QStringLiteral("ID_MDFE"))->SetAsLargeInt(id);
    q.Open();
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString() != QLatin1String("A")) {
        MessageDlg(QStringLiteral("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!"), mtWarning,
                   {mbOK});
        return;
    }
    const QString chave = q.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
    exibirLog(QStringLiteral("Configurando Encerramento..."));
    TTransactionScope transacao(DataBase());
    try {
        exibirLog(QStringLiteral("Carregando dados Encerramento..."));
        const QStringList corpo = {
            QStringLiteral("ChaveNota=") + valor(chave),
            QStringLiteral("DHEvento=") + valor(q.FieldByName(QStringLiteral("DATA_HORA_EVENTO"))->AsString()),
            QStringLiteral("NumProtocolo=") + valor(q.FieldByName(QStringLiteral("NUMERO_PROTOCOLO"))->AsString()),
            QStringLiteral("SequenciaEvento=1"),
            QStringLiteral("DataEncerramento=") + valor(q.FieldByName(QStringLiteral("DATA_ENCERRAMENTO_MDFE"))->AsString()),
            QStringLiteral("CodUfEncerramento=") + valor(q.FieldByName(QStringLiteral("EMITENTE_UF_CODIGO_IBGE"))->AsString()),
            QStringLiteral("CodMunicipioEncerramento=")
                + valor(q.FieldByName(QStringLiteral("EMITENTE_MUNICIPIO_CODIGO"))->AsString())};
        exibirLog(QStringLiteral("Recebendo Retorno..."));
        try {
            Servico().validaException(Servico().Post(QStringLiteral("/DizadazAVODoz/mdfe/encerra"), corpo));
        } catch (const Exception &falha) {
            // The answer was lost, or the closing was refused because an earlier request whose
            // answer was lost had closed it: what the service holds decides.
            edoc::TRetornoManager r;
            try {
                r = consultarMDFe(chave, id);
            } catch (const Exception &) {
                throw falha;
            }
            if (r.situacao != QLatin1String("E"))
                throw falha;
            exibirLog(QStringLiteral("O encerramento ficou sem resposta válida (%1); o serviço registra a MDFe como encerrada.")
                          .arg(falha.Message()),
                      clRed);
            transacao.Commit();
            setarSituacaoMDFeEncerrada(r);
            exibirRetornoMDFe(r);
            return;
        }
        exibirLog(QStringLiteral("Processando retorno..."));
        transacao.Commit();
        const edoc::TRetornoManager r = consultarMDFe(chave, id);
        setarSituacaoMDFeEncerrada(r);
        exibirRetornoMDFe(r);
    } catch (const Exception &e) {
        MessageDlg(QStringLiteral("Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada em "
                                  "vermelho no campo \"Progresso\" !"),
                   mtError, {mbOK});
        transacao.Rollback();
        throw;
    }
}

// ---- driver inclusion --------------------------------------------------------------------------

void TF_eDoc::btnInserirCondutorClick(TObject *)
{
    if (FSemControle) {
        MessageDlg(QStringLiteral("Atenção! \"Não poder ser efetuada a Inclusão de Condutor\"! Processo sem Controle."),
                   mtWarning, {mbOK});
        Abort();
    }
    selecionarMDFe();
    inserirCondutorMDFe();
}

QVariant TF_eDoc::pesquisarCondutor()
{
    const QString sql = QStringLiteral(
        "SELECT F.CODIGO_FUNCIONARIO AS \"Código\", F.CPF AS \"CPF\", F.NOME AS \"Nome\"\n"
        "  FROM ERP_RH.FUNCIONARIO F\n"
        " WHERE F.CODIGO_FUNCAO = (SELECT CODIGO_FUNCAO_MOTORISTA FROM ERP.CONFIG_ERP LIMIT 1)");
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    return F_PesquisaGlobal5->Open(sql, 1, 3, 3, pgWordSearch, QStringLiteral("Código"));
}

void TF_eDoc::inserirCondutorMDFe()
{
    const QVariant codigo = pesquisarCondutor();
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty())
        return;
    TQuery condutor(QStringLiteral("Q_DadosCondutorMDFe"));
    condutor.SQL.SetText(QStringLiteral(
        "SELECT E.ID_ENTIDADE, NVL(F.CPF, E.CPF_CNPJ) AS CPF_CNPJ, NVL(E.NOME, F.NOME) AS NOME\n"
        "  FROM ERP_RH.FUNCIONARIO F LEFT JOIN ERP_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
        " WHERE F.CODIGO_FUNCIONARIO = :CODIGO"));
    condutor.ParamByName(QStringLiteral("CODIGO"))->SetAsLargeInt(codigo.toLongLong());
    condutor.Open();
    exibirLog(QStringLiteral("Configurando a Inserção do Condutor..."));
    if (condutor.IsEmpty()) {
        exibirLog(QStringLiteral("Condutor ") + codigo.toString() + QStringLiteral(" não localizado..."), clRed);
        return;
    }
    Botoes botoes(this);
    TQuery *selecao = Q_MDFeSelecionado;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const qint64 id = selecao->FieldByName(QStringLiteral("ID_MDFE"))->AsLargeInt();
        if (selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A")) {
            MessageDlg(QStringLiteral("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação "
                                      "\"Autorizada\"!"),
                       mtWarning, {mbOK});
            limparLog();
            return;
        }
        // A driver the MDF-e names already is not sent again (by CPF, whatever its punctuation).
        {
            TQuery ja;
            ja.SQL.SetText(QStringLiteral("SELECT 1 FROM ERP_FIS.MDFE_MOTORISTA WHERE ID_MDFE = :ID_MDFE\n"
                                          "   AND ERP.SO_NUMERO(CPF) = ERP.SO_NUMERO(CAST(:CPF AS text)) LIMIT 1"));
            ja.ParamByName(QStringLiteral("ID_MDFE"))->SetAsLargeInt(id);
            ja.ParamByName(QStringLiteral("CPF"))->SetAsString(condutor.FieldByName(QStringLiteral("CPF_CNPJ"))->AsString());
            ja.Open();
            if (!ja.IsEmpty()) {
                const QString aviso = QStringLiteral("Condutor ") + condutor.FieldByName(QStringLiteral("NOME"))->AsString()
                                      + QStringLiteral(" já incluído na MDFe ")
                                      + selecao->FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString() + QStringLiteral("!");
                exibirLog(aviso, clRed);
                MessageDlg(QStringLiteral("Atenção! ") + aviso, mtWarning, {mbOK});
                continue;
            }
        }
        exibirLog(QStringLiteral("Configurando a Inserção do Condutor..."));
        TTransactionScope transacao(DataBase());
        {
            // The event's time is the server's current time, as the other events of the MDF-e send it.
            TQuery agora;
            agora.SQL.SetText(QStringLiteral(
                "SELECT erp_nfe.data_hora_nfe(LOCALTIMESTAMP(0))"));
            agora.Open();
            exibirLog(QStringLiteral("Carregando dados Condutor..."));
            const QStringList corpo = {
                QStringLiteral("ChaveNota=") + valor(selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString()),
                QStringLiteral("DHEvento=") + valor(agora.Fields[0]->AsString()),
                QStringLiteral("NumProtocolo=") + valor(selecao->FieldByName(QStringLiteral("NUMERO_PROTOCOLO"))->AsString()),
                QStringLiteral("SequenciaEvento=1"), QStringLiteral("Documento=ICO"),
                QStringLiteral("NomeCondutor=") + valor(condutor.FieldByName(QStringLiteral("NOME"))->AsString()),
                QStringLiteral("CPFCondutor=") + valor(condutor.FieldByName(QStringLiteral("CPF_CNPJ"))->AsString())};
            exibirLog(QStringLiteral("Recebendo Retorno..."));
            Servico().validaException(Servico().Post(QStringLiteral("/DizadazAVODoz/mdfe/inccond"), corpo));
            gravarCondutorMDFe(&condutor, id);
            transacao.Commit();
        }
        // The service took the event and the driver is recorded: the clerk is told which, on which MDF-e.
        exibirLog(QStringLiteral("Condutor ") + condutor.FieldByName(QStringLiteral("NOME"))->AsString()
                      + QStringLiteral(" incluído na MDFe ") + selecao->FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString()
                      + QStringLiteral("!"),
                  clGreen);
    }
}

void TF_eDoc::gravarCondutorMDFe(TQuery *condutor, qint64 id)
{
    if (!condutor || condutor->IsEmpty())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "INSERT INTO ERP_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, ID_ENTIDADE, NOME, CPF)\n"
        "VALUES (NEXTVAL('ERP_FIS.SQ_MDFE_MOTORISTA'), :ID_MDFE, :ID_ENTIDADE, :NOME, :CPF)"));
    q.ParamByName(QStringLiteral("ID_MDFE"))->SetAsLargeInt(id);
    q.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetValue(condutor->FieldByName(QStringLiteral("ID_ENTIDADE"))->Value());
    q.ParamByName(QStringLiteral("NOME"))->SetAsString(condutor->FieldByName(QStringLiteral("NOME"))->AsString());
    q.ParamByName(QStringLiteral("CPF"))->SetAsString(condutor->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString());
    q.ExecSQL();
}

// ---- cancellation ------------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoCancelamentoMDFe(TQuery *selecao)
{
    if (F_eDocCancelamento)
        F_eDocCancelamento->validaReimpressao(QStringLiteral("0"));
    QStringList numeros;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const QString s = selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString();
        if (s != QLatin1String("A") && s != QLatin1String("E"))
            numeros << selecao->FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString();
    }
    if (!numeros.isEmpty()) {
        MessageDlg(QStringLiteral("Não é permitido o cancelamento da(s) MDFe(s) ") + numeros.join(QLatin1Char(','))
                       + QStringLiteral(" pois somente é permitido o cancelamento de MDFe Autorizadas! "),
                   mtWarning, {mbOK});
        Abort();
    }
    if (selecao->IsEmpty()) {
        MessageDlg(QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! "), mtWarning, {mbOK});
        Abort();
    }
}

void TF_eDoc::cancelarMDFeFacade()
{
    TQuery *selecao = selecionarMDFe();
    verificaSelecaoCancelamentoMDFe(selecao);
    if (MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) MDFe(s)?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    edoc::TSessaoCancelamento sessao(*this);
    habilitaBotoesOperacao(false, false);
    try {
        gerenciaCancelamentoMDFe(selecao);
    } catch (const EAbort &) {
        remarcarSelecaoMDFe(selecao);
        throw;
    } catch (const Exception &e) {
        remarcarSelecaoMDFe(selecao);
        exibirLog(QString(), clRed);
        exibirLog(e.Message(), clRed);
    }
}

void TF_eDoc::gerenciaCancelamentoMDFe(TQuery *selecao)
{
    F_eDocCancelamento->MemoJustificativaCancelamento->Clear();
    F_eDocCancelamento->validaReimpressao(QStringLiteral("0"));
    F_eDocCancelamento->ShowModal();
    if (!DadosCancelamento.cancelamento_nota)
        return;
    consultarStatusServicoMDFe();
    QList<qint64> ids;
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        ids << selecao->FieldByName(QStringLiteral("ID_MDFE"))->AsLargeInt();
    for (qint64 id : std::as_const(ids))
        cancelarMDFe(id);
    remarcarSelecaoMDFe(selecao);
}

void TF_eDoc::cancelarMDFe(qint64 id)
{
    TQuery q(QStringLiteral("Q_CancelamentoMDFe"));
    q.SQL.SetText(QStringLiteral(
        "SELECT V.ID_MDFE, V.JUSTIFICATIVA_CANCELAMENTO, V.DATA_CANCELAMENTO, V.SITUACAO_MDFE, V.CHAVE_ACESSO,\n"
        "       V.EMITENTE_CNPJ AS CNPJ, COALESCE(V.DATA_CANCELAMENTO, LOCALTIMESTAMP(0)) AS DATA_CANCELAMENTO_MDFE,\n"
        "       erp_nfe.data_hora_nfe(LOCALTIMESTAMP(0)) AS DATA_HORA_EVENTO\n"
        "  FROM ERP_FIS.V_MDFE V WHERE V.ID_MDFE = :ID_MDFE"));
    q.ParamByName(QStringLiteral("ID_MDFE"))->SetAsLargeInt(id);
    q.Open();
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString() != QLatin1String("A")) {
        MessageDlg(QStringLiteral("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!"), mtWarning,
                   {mbOK});
        return;
    }
    // In processing at once: a refused cancellation leaves it there until a resolve reads it.
    setarSituacaoMDFeProcessamento(id);
    exibirLog(QStringLiteral("Configurando Cancelamento..."));
    TTransactionScope transacao(DataBase());
    try {
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."));
        const QStringList corpo = {
            QStringLiteral("ChaveNota=") + valor(q.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString()),
            QStringLiteral("Justificativa=") + valor(DadosCancelamento.justificativa),
            QStringLiteral("DHEvento=") + valor(q.FieldByName(QStringLiteral("DATA_HORA_EVENTO"))->AsString())};
        exibirLog(QStringLiteral("Recebendo Retorno..."));
        const QString retorno = Servico().Post(QStringLiteral("/DizadazAVODoz/mdfe/cancela"), corpo);
        Servico().validaException(retorno);
        validaRetornoCancelamentoMDFe(retorno, id);
        transacao.Commit();
    } catch (const Exception &e) {
        transacao.Rollback();
        throw Exception(e.Message());
    }
}

void TF_eDoc::validaRetornoCancelamentoMDFe(const QString &retorno, qint64 id)
{
    const QString d = delimitador.isEmpty() ? QStringLiteral("|") : delimitador;
    const QStringList campos = retorno.trimmed().split(d);
    const QString protocolo = campos.value(0).trimmed();
    const QString codigo = campos.value(1).trimmed();
    const QString texto = campos.mid(2).join(d);
    if (codigo != QLatin1String("135"))
        throw Exception(texto.isEmpty() ? retorno : texto);
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "UPDATE ERP_FIS.MDFE SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO, JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA,\n"
        "       USUARIO_CANCELAMENTO = TRIM(UPPER(SESSION_USER)), SITUACAO_MDFE = 'C'\n"
        " WHERE ID_MDFE = :ID"));
    q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(protocolo);
    q.ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(DadosCancelamento.justificativa);
    q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
    q.ExecSQL();
    exibirLog(QString(), clGreen);
    exibirLog(texto, clGreen);
}
