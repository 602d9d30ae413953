// NF-e transmission from the console: "Envia" writes the selected invoices as one TX2 batch,
// posts it, reads the batch's answers once and records each invoice's state; "Resolve" finishes
// the invoices left in processing by asking the service for each key. The situation of
// erp_nfe.nota_fiscal moves D -> P (before anything is sent) -> A, G, C, P or back to D.
#include "U_eDoc.h"
#include "U_eDocSql.h"

#include "Buttons.h"
#include "CodificaURL.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_CTeTransmissao.h"
#include "U_NFe.h"
#include "U_NFSe.h"
#include "U_TX2.h"
#include "U_eDocArquivoExpedicao.h"
#include "U_eDocBoletos.h"
#include "U_eDocEtapasLote.h"
#include "U_eDocVendasCartao.h"
#include "U_eDocServico.h"

#include <QRegularExpression>
#include <QSet>

namespace {

const QString kConsultaLote = QStringLiteral(
    "/DizadazAVODoz/nfe/consulta?Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,"
    "dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario&Visao=TspdNFe&Filtro=lote=");

using edoc::executa;

// Restores the operation buttons whatever happens.
struct Botoes {
    TF_eDoc *f;
    explicit Botoes(TF_eDoc *form) : f(form) { f->habilitaBotoesOperacao(false, false); }
    ~Botoes() { f->habilitaBotoesOperacao(true, false); }
};

}  // namespace

// ---- buttons ---------------------------------------------------------------------------------

void TF_eDoc::btnEnviaClick(TObject *)
{
    validaDataFaturamentoRomaneio();
    if (FSemControle) {
        MessageDlg(QStringLiteral("Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle."),
                   mtWarning, {mbOK});
        Abort();
    }
    Botoes botoes(this);
    if (abaMDFeAtiva()) {
        enviarMDFeFacade(selecionarMDFe());
        return;
    }
    if (abaCTeAtiva()) {
        edoc::TControleCTe &cte = edoc::TControleCTe::De(*this);
        cte.enviarCTe(cte.selecionarCTe());
        return;
    }
    if (abaNFSeAtiva()) {
        edoc::TControleNFSe &nfse = edoc::TControleNFSe::De(*this);
        nfse.enviarNFSeFacade(nfse.selecionarNFSe());
        return;
    }
    enviarNFeFacade(selecionarNFe());
    if (abaRomaneioPresente()) {
        EnviarEmailTransportadora(selecionarNFe());
        edoc::TArquivoExpedicao(*this).enviarArquivoExpedicao(selecionarNFe());
    }
}

void TF_eDoc::btnResolveClick(TObject *)
{
    validaDataFaturamentoRomaneio();
    if (FSemControle) {
        MessageDlg(QStringLiteral("Atenção! \"Não poder ser efetuado o Evento de Resolver\"! Processo sem Controle."),
                   mtWarning, {mbOK});
        Abort();
    }
    Botoes botoes(this);
    if (abaMDFeAtiva()) {
        resolverMDFeFacade(selecionarMDFe());
        return;
    }
    if (abaCTeAtiva()) {
        edoc::TControleCTe &cte = edoc::TControleCTe::De(*this);
        cte.resolverCTe(cte.selecionarCTe());
        return;
    }
    if (abaNFSeAtiva()) {
        edoc::TControleNFSe &nfse = edoc::TControleNFSe::De(*this);
        nfse.resolverNFSeFacade(nfse.selecionarNFSe());
        return;
    }
    resolverNFeFacade(selecionarNFe());
}

// ---- the selection check ---------------------------------------------------------------------

bool TF_eDoc::verificaSelecaoNFe(const QString &operacao)
{
    bool resultado = true;
    if (Q_NFeSelecionada->IsEmpty()) {
        MessageDlg(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "), mtWarning, {mbOK});
        resultado = false;
    }
    if (operacao == QLatin1String("E") && Q_NFeSelecionada->RecordCount() >= 51) {
        MessageDlg(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 NFe´s"), mtWarning, {mbOK});
        return false;
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT NUMERO_DOCUMENTO FROM ERP_NFE.NOTA_FISCAL\n"
        " WHERE ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 1)\n"
        "   AND NVL(SITUACAO, ' ') <> CASE WHEN :OPERACAO = 'E' THEN 'D' ELSE 'P' END"));
    q.ParamByName(QStringLiteral("OPERACAO"))->SetAsString(operacao);
    q.Open();
    if (!q.IsEmpty()) {
        MessageDlg(operacao == QLatin1String("E")
                       ? QStringLiteral("Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver "
                                        "caso tenha NFe em Processamento.")
                       : QStringLiteral("Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão "
                                        "enviar caso tenha NFe em Digitação."),
                   mtWarning, {mbOK});
        resultado = false;
    }
    if (operacao == QLatin1String("E") && formaEmissaoNFe().codigo != 1 && motivoContingenciaSelecionado().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "), mtWarning, {mbOK});
        resultado = false;
    }
    return resultado;
}

// ---- sending ---------------------------------------------------------------------------------

void TF_eDoc::enviarNFeFacade(TQuery *selecao)
{
    if (!verificaSelecaoNFe(QStringLiteral("E")))
        return;
    try {
        if (!selecao->IsEmpty())
            consultarStatusServicoNFe();
        limparLog();
        edoc::TEtapasLote etapas(*this);
        if (abaRomaneioPresente()) {
            etapas.validarPreAutorizacoesSupplierPay();
            // Invoices whose card payment does not hold are left out of the batch.
            if (edoc::TVendasCartao(*this).validarVendasCartao(selecao) == 0) {
                remarcarSelecaoNFe(selecao);
                return;
            }
        }
        enviarLoteNFe(selecao);
        if (abaRomaneioPresente()) {
            etapas.enviarFaturamentoSupplierPay();
            etapas.solicitarBoletosSupplierPay();
            etapas.capturarVendasCartao();
        }
        exibirLog(QString());
        edoc::TBoletosConsole(*this).gerenciaBoletos(selecao);
        remarcarSelecaoNFe(selecao);
        etapas.integrarMonitoramentoViagem();
        etapas.integrarSafeTrace();
        etapas.integrarTrafegus();
    } catch (const EAbort &) {
        remarcarSelecaoNFe(selecao);
        throw;
    } catch (const Exception &e) {
        remarcarSelecaoNFe(selecao);
        exibirLog(QString(), clRed);
        exibirLog(e.Message(), clRed);
    }
}

void TF_eDoc::enviarLoteNFe(TQuery *selecao)
{
    if (consultarNumeroAutomatico(QStringLiteral("NFE")) == QLatin1String("1"))
        throw Exception(QStringLiteral("Atenção! Operação não permitida!\r    O ducumento NF-e está com numeração\r"
                                       "      automática ativa no ManagerEdoc."));
    if (PageControl1->ActivePage() == TabSheetOrdemCompra) {
        // An order's entry invoice goes out before its return invoice, never in the same batch.
        int saidas = 0, entradas = 0;
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            (selecao->FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsInteger() == 1 ? saidas : entradas)++;
        if (saidas > 0 && entradas > 0) {
            MessageDlg(QStringLiteral("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!"),
                       mtError, {mbOK});
            return;
        }
    }
    if (!gerarNFeTX2)
        throw Exception(QStringLiteral("Atenção! O gerador do arquivo da NF-e não está disponível."));
    const TFormaEmissao modo = formaEmissaoNFe();
    exibirLog(QStringLiteral("Montando lote de envio NFe..."));
    QStringList lote;
    const qint64 numeroLote = edoc::gerarNumeroLote(lote);
    lote << QStringLiteral("Formato=tx2");
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const qint64 id = selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt();
        if (selecao->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1)
            setarFormaEmissaoNFe(id, modo.codigo);
        setarSituacaoNFeProcessamento(id);
        validaRegraTransportadora(id);
        atualizarNumeracaoNFe(selecao);
        QString chave;
        lote << gerarNFeTX2(id, chave);
        exibirLog(QStringLiteral("NFe %1 adicionado ao lote.").arg(selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString()));
    }
    exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"));
    Servico().validaException(Servico().Post(QStringLiteral("/DizadazAVODoz/nfe/envia"), {edoc::CampoArquivo(lote)}));
    exibirLog(QStringLiteral("Processando retorno..."));
    const QString retorno = Servico().Get(kConsultaLote + QString::number(numeroLote));
    const QString d = delimitador.isEmpty() ? QStringLiteral("|") : delimitador;
    QSet<qint64> respondidas;
    for (const QString &linha : retorno.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts)) {
        // The access key is the second field of the line.
        const QStringList campos = linha.split(d);
        const QString chave = campos.size() < 3 ? QString() : campos.at(1).trimmed();
        if (chave.isEmpty() || !selecao->Locate(QStringLiteral("CHAVE_ACESSO"), chave)) {
            exibirLog(QStringLiteral("Retorno do lote %1 sem chave de acesso de uma NFe do lote: %2").arg(numeroLote).arg(linha.left(200)),
                      clRed);
            continue;
        }
        const qint64 id = selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt();
        respondidas.insert(id);
        const edoc::TRetornoManager r = Servico().validaRetornoEnvio(double(id), chave, false, modo.descricao, linha);
        tratarRetornoNFe(r, true);
        exibirRetornoDocumento(r, QStringLiteral("NFe"));
    }
    // An invoice the answer does not name stays in processing: say so, so that it is resolved.
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        if (!respondidas.contains(selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt()))
            exibirLog(QStringLiteral("NFe %1 sem retorno no lote %2: permanece Em Processamento. Utilize o botão Resolver.")
                          .arg(selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString())
                          .arg(numeroLote),
                      clRed);
    }
}

void TF_eDoc::enviarNFeIgnorandoModo(qint64 id, const QString &chave)
{
    exibirLog(QStringLiteral("Envio NFe..."));
    QStringList lote;
    const qint64 numeroLote = edoc::gerarNumeroLote(lote);
    lote << QStringLiteral("Formato=tx2");
    setarSituacaoNFeProcessamento(id);
    QString chaveGerada;
    lote << gerarNFeTX2(id, chaveGerada);
    lote << QStringLiteral("ignorarmodo=true");
    exibirLog(QStringLiteral("Enviando NFe...aguardando retorno da SEFAZ"));
    Servico().validaException(Servico().Post(QStringLiteral("/DizadazAVODoz/nfe/envia"), {edoc::CampoArquivo(lote)}));
    exibirLog(QStringLiteral("Processando retorno..."));
    const QString retorno = Servico().Get(kConsultaLote + QString::number(numeroLote));
    const QString primeira = retorno.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts).value(0);
    const edoc::TRetornoManager r =
        Servico().validaRetornoEnvio(double(id), chave, false, formaEmissaoNFe().descricao, primeira);
    tratarRetornoNFe(r, false);
    exibirRetornoDocumento(r, QStringLiteral("NFe"));
}

void TF_eDoc::tratarRetornoNFe(const edoc::TRetornoManager &retorno, bool emLote)
{
    const qint64 id = qint64(retorno.id_documento);
    const QString &s = retorno.situacao;
    if (s == QLatin1String("A")) {
        setarSituacaoNFeAutorizada(retorno);
        gravarXmlNFe(retorno);
    } else if (s == QLatin1String("G")) {
        setarSituacaoNFeDenegada(id);
    } else if (s == QLatin1String("C")) {
        setarSituacaoNFeCancelada(id, retorno.chaveAcesso, retorno.protocoloCancelamento, retorno.dataCancelamento, true);
    } else if (s == QLatin1String("P")) {
        setarSituacaoNFeProcessamento(id);
        validaRegraTransportadora(id);
        if (retorno.EPEC && emLote) {
            descartarNFe(retorno.chaveAcesso);
            enviarNFeIgnorandoModo(id, retorno.chaveAcesso);
        }
    } else if (s == QLatin1String("D")) {
        descartarNFe(retorno.chaveAcesso);
        setarSituacaoNFeDigitacao(id);
        setarFormaEmissaoNFe(id, 1);
    }
}

void TF_eDoc::exibirRetornoDocumento(const edoc::TRetornoManager &r, const QString &documento)
{
    const QString inicio = documento + QStringLiteral(": ") + r.numero_documento + QStringLiteral(" : ");
    const QString comCodigo = inicio + QStringLiteral("Código ") + r.codigoRetorno.trimmed() + QStringLiteral("  ")
        + r.descricaoRetorno;
    static const QStringList kContingencia = {QStringLiteral("FS-DA"), QStringLiteral("DPEC"), QStringLiteral("SCAN"),
                                              QStringLiteral("EPEC")};
    if (r.situacao == QLatin1String("C")
        || (r.situacao == QLatin1String("P") && kContingencia.contains(r.descricaoFormaEmissao)))
        exibirLog(inicio + r.descricaoRetorno, clGreen);
    else if (r.situacao == QLatin1String("P") || r.situacao == QLatin1String("D") || r.situacao == QLatin1String("G"))
        exibirLog(comCodigo, clRed);
    else if (r.situacao != QLatin1String("A"))
        exibirLog(comCodigo, clBlack);
    else
        exibirLog(inicio + r.descricaoRetorno, clGreen);
}

// ---- resolving -------------------------------------------------------------------------------

void TF_eDoc::resolverNFeFacade(TQuery *Q_Notas)
{
    limparLog();
    if (formaEmissaoNFe().codigo != 1) {
        MessageDlg(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), mtWarning, {mbOK});
        return;
    }
    if (!verificaSelecaoNFe(QStringLiteral("R")))
        return;
    try {
        if (!Q_Notas->IsEmpty())
            consultarStatusServicoNFe();
        for (Q_Notas->First(); !Q_Notas->Eof(); Q_Notas->Next()) {
            const qint64 id = Q_Notas->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt();
            const QString chave = Q_Notas->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed();
            if (!chave.isEmpty()) {
                resolverNFe(id, chave);
            } else {
                exibirLog(QStringLiteral("Resolvendo NFe..."));
                setarSituacaoNFeDigitacao(id);
                exibirLog(QStringLiteral("NFe Resolvida!!"));
            }
            exibirLog(QString());
        }
        remarcarSelecaoNFe(Q_Notas);
        // The steps a failure left for a later resolve.
        edoc::TEtapasLote etapas(*this);
        etapas.enviarFaturamentoSupplierPay();
        etapas.solicitarBoletosSupplierPay();
        etapas.capturarVendasCartao();
        for (Q_Notas->First(); !Q_Notas->Eof(); Q_Notas->Next())
            etapas.solicitarCancelamentoSupplierPay(Q_Notas->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt());
    } catch (const EAbort &) {
        remarcarSelecaoNFe(Q_Notas);
        throw;
    } catch (const Exception &e) {
        remarcarSelecaoNFe(Q_Notas);
        exibirLog(e.Message(), clRed);
    }
}

void TF_eDoc::resolverNFe(qint64 id, const QString &chave)
{
    try {
        exibirLog(QStringLiteral("Consultando NFe ..."));
        edoc::TRetornoManager r = Servico().consultarNFe(chave, double(id));
        static const QStringList kPendente = {QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"),
                                              QStringLiteral("ENVIADA"), QStringLiteral("RECEBIDA")};
        if (kPendente.contains(r.situacao)) {
            exibirLog(QStringLiteral("Setando parâmetros ..."));
            exibirLog(QStringLiteral("Resolvendo NFe..."));
            try {
                Servico().validaException(Servico().Post(QStringLiteral("/DizadazAVODoz/nfe/resolve"),
                                                         {QStringLiteral("chaveNota=") + CodificaURL(chave)}));
            } catch (const Exception &e) {
                if (!e.Message().contains(QStringLiteral("EspdManNFeHandleNotFoundException"))
                    && !e.Message().toUpper().contains(QStringLiteral("CERTIFICADO VENCIDO"))) {
                    descartarNFe(chave);
                    setarFormaEmissaoNFe(id, 1);
                }
                setarSituacaoNFeDigitacao(id);
                throw;
            }
            r = Servico().validaRetornoEnvio(double(id), chave, true, QString(), QString());
        }
        exibirLog(QStringLiteral("Processando retorno..."));
        tratarRetornoNFe(r, true);
        exibirRetornoDocumento(r, QStringLiteral("NFe"));
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        exibirLog(e.Message(), clRed);
    }
}

void TF_eDoc::descartarNFe(const QString &chave)
{
    try {
        Servico().validaException(Servico().Post(QStringLiteral("/DizadazAVODoz/nfe/descarta"),
                                                 {QStringLiteral("chaveNota=") + CodificaURL(chave)}));
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Problemas ao descartar NFe do Manager e-Doc!") + e.Message());
    }
}

// ---- the situation writers -------------------------------------------------------------------

void TF_eDoc::setarSituacaoNFeProcessamento(qint64 id)
{
    executa(QStringLiteral("UPDATE ERP_NFE.NOTA_FISCAL SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(UPPER(SESSION_USER))\n"
                           " WHERE ID_NOTA_FISCAL = :ID"),
            [id](TQuery &q) { q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id); },
            QStringLiteral("Problemas ao setar a NFe em processamento\r"));
}

void TF_eDoc::setarSituacaoNFeDigitacao(qint64 id)
{
    executa(QStringLiteral("UPDATE ERP_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = :ID"),
            [id](TQuery &q) { q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id); },
            QStringLiteral("Problemas ao setar a NFe em digitação\r"));
}

void TF_eDoc::setarSituacaoNFeAutorizada(const edoc::TRetornoManager &r)
{
    if (r.situacao != QLatin1String("A"))
        return;
    executa(QStringLiteral(
                "UPDATE ERP_NFE.NOTA_FISCAL SET SITUACAO = 'A',\n"
                "       DATA_AUTORIZACAO = TO_TIMESTAMP(:DATA, 'DD/MM/YYYY HH24:MI:SS'), NUMERO_PROTOCOLO = :PROTOCOLO\n"
                " WHERE ID_NOTA_FISCAL = :ID"),
            [&r](TQuery &q) {
                q.ParamByName(QStringLiteral("DATA"))->SetAsString(r.dataAutorizacao);
                q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(r.protocolo);
                q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(r.id_documento));
            },
            QStringLiteral("Problemas ao setar a NFe para Autorizada\r"));
    // A stand-alone invoice closed and awaiting emission ('G') is emitted ('I') once its NF-e is
    // authorised, as its certificate and transit guide require.
    executa(QStringLiteral("UPDATE ERP_MAT.NOTA_SAIDA SET SITUACAO = 'I'\n"
                           " WHERE ID_NOTA_FISCAL = :ID AND ORIGEM = 'M' AND SITUACAO = 'G'"),
            [&r](TQuery &q) { q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(r.id_documento)); },
            QStringLiteral("Problemas ao setar a NFe para Autorizada\r"));
}

void TF_eDoc::setarSituacaoNFeDenegada(qint64 id)
{
    executa(QStringLiteral("SELECT ERP_NFE.PKG_NOTA_FISCAL__DENEGAR_NFE_FACADE(:ID)"),
            [id](TQuery &q) { q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id); },
            QStringLiteral("Problemas ao setar a situação da NFe para Denegada!\r"));
}

void TF_eDoc::setarFormaEmissaoNFe(qint64 id, int forma)
{
    const QString motivo = motivoContingenciaSelecionado();
    executa(QStringLiteral("SELECT ERP_NFE.PKG_NOTA_FISCAL__SETARFORMAEMISSAO(:P_ID_NOTA, :P_FORMA_EMISSAO, :P_JUSTIFICATIVA)"),
            [&](TQuery &q) {
                q.ParamByName(QStringLiteral("P_ID_NOTA"))->SetAsLargeInt(id);
                q.ParamByName(QStringLiteral("P_FORMA_EMISSAO"))->SetAsInteger(forma);
                q.ParamByName(QStringLiteral("P_JUSTIFICATIVA"))->SetAsString(motivo);
            },
            QStringLiteral("Problemas ao setar a forma de Emissão para Contingência! "));
}

void TF_eDoc::validaRegraTransportadora(qint64 id) { edoc::TEscritorNFe::validaRegraTransportadora(int(id)); }

void TF_eDoc::gravarXmlNFe(const edoc::TRetornoManager &r)
{
    QString xml = r.xmlDestinatario;
    if (xml.isEmpty())
        xml = Servico().Get(QStringLiteral("/DizadazAVODoz/nfe/xml?ChaveNota=") + CodificaURL(r.chaveAcesso));
    if (xml.toUpper().contains(QStringLiteral("EXCEPTION")))
        xml = QStringLiteral("  ");
    executa(QStringLiteral("UPDATE ERP_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :XML WHERE ID_NOTA_FISCAL = :ID"),
            [&](TQuery &q) {
                q.ParamByName(QStringLiteral("XML"))->SetAsString(xml);
                q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(r.id_documento));
            },
            QString());
}

void TF_eDoc::atualizarNumeracaoNFe(TQuery *selecao)
{
    const qint64 id = selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt();
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO FROM ERP_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"));
    q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
    q.Open();
    if (q.IsEmpty())
        return;
    auto copia = [&q](TDataSet *destino) {
        destino->Edit();
        for (const char *c : {"NUMERO_DOCUMENTO", "SERIE", "CHAVE_ACESSO"})
            destino->FieldByName(QString::fromLatin1(c))->SetValue(q.FieldByName(QString::fromLatin1(c))->Value());
        destino->Post();
    };
    if (TQuery *atual = queryAtual(); atual && atual != selecao && atual->Active()) {
        const int rec = atual->RecNo();
        if (atual->Locate(QStringLiteral("ID_NOTA_FISCAL"), id))
            copia(atual);
        if (rec > 0 && rec <= atual->RecordCount())
            atual->SetRecNo(rec);
    }
    copia(selecao);
    Application->ProcessMessages();
}

void TF_eDoc::remarcarSelecaoNFe(TQuery *selecao)
{
    try {
        TQuery *atual = queryAtual();
        if (!atual || atual == Q_NFeSelecionada)
            return;
        atual->Close();
        atual->Open();
        for (selecao->First(); !selecao->Eof(); selecao->Next()) {
            if (!atual->Locate(QStringLiteral("ID_NOTA_FISCAL"), selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value()))
                continue;
            atual->Edit();
            atual->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
            atual->Post();
            if (atual == Q_NFe && atual->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("C"))
                GroupCancelamento->SetVisible(true);
        }
        atual->First();
    } catch (const Exception &e) {
        exibirLog(e.Message(), clBlack);
    }
}

void TF_eDoc::consultarXmlCancelamentoDestinatario(const QString &chave, QString &xml)
{
    try {
        const QString retorno = Servico().Get(
            QStringLiteral("/DizadazAVODoz/nfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdNFe&Filtro=chave=")
            + CodificaURL(chave));
        Servico().validaException(retorno);
        const QString resto = retorno.mid(9);
        const QString fim = QStringLiteral("</procCancNFe>");
        const int p = resto.indexOf(fim);
        xml = p < 0 ? resto : resto.left(p + fim.size());
    } catch (const Exception &) {
        // The cancellation stands without the addressee's XML.
    }
}
